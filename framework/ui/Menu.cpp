/*
 * Keeps a tree of menu items and mirrors it in Qt actions, submenus and menu bars. The tree is the
 * source: setters store a value first, then Sync copies the item's state to its QAction once there
 * is one. Qt objects are made on first demand, and making an item's action also makes those of its
 * whole subtree, so ShowIn on the root brings up everything below it. From then on Insert and
 * Remove change the tree and the Qt side together. Choosing an item and opening a menu are both
 * passed on to Application.
 */
#include "framework/ui/Menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

#include "framework/core/Text.h"
#include "framework/ui/Application.h"

namespace fw {

// Guarded pointers: each reads as null once Qt has destroyed its object. The item deletes its
// action and menu, while the bars are only noted so that later changes to the children reach them.
struct MenuItem::QtSide {
    QPointer<QAction> action;
    QPointer<QMenu> menu;
    std::vector<QPointer<QMenuBar>> bars;
};

MenuItem::MenuItem(std::string name, std::string text, std::string shortcut)
    : Name(std::move(name)), mText(std::move(text)), mShortcut(std::move(shortcut)), q(std::make_unique<QtSide>()) {}

// Children are shared and may outlive this item, so their plain back pointers are cleared first.
MenuItem::~MenuItem() {
    for (auto& child : mChildren)
        if (child && child->mParent == this) child->mParent = nullptr;
    // Qt objects go with Qt: after the application has ended they are left.
    if (QCoreApplication::instance()) {
        delete q->menu.data();
        delete q->action.data();
    }
}

void MenuItem::SetText(std::string text) {
    mText = std::move(text);
    Sync();
}

void MenuItem::SetKeyboardShortcut(std::string shortcut) {
    mShortcut = std::move(shortcut);
    Sync();
}

void MenuItem::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    Sync();
}

void MenuItem::SetChecked(bool checked) {
    if (mChecked == checked) return;
    mChecked = checked;
    Sync();
}

void MenuItem::SetRole(MenuRole role) {
    mRole = role;
    Sync();
}

MenuItem* MenuItem::Item(int index) const {
    return index >= 0 && index < Count() ? mChildren[static_cast<size_t>(index)].get() : nullptr;
}

MenuItemPtr MenuItem::ItemPtr(int index) const {
    return index >= 0 && index < Count() ? mChildren[static_cast<size_t>(index)] : nullptr;
}

void MenuItem::Append(MenuItemPtr child) { Insert(Count(), std::move(child)); }

// A null child, the item itself or one of its ancestors is refused without a sign; a cycle would
// make Find and ForEach run without end.
void MenuItem::Insert(int index, MenuItemPtr child) {
    if (!child || child.get() == this) return;
    for (MenuItem* up = mParent; up; up = up->mParent)
        if (up == child.get()) return;  // an item cannot hold its own menu
    if (child->mParent) child->mParent->Remove(child.get());
    // Clamped only after the child has left its old menu, which may be this one. With A, B, C,
    // Insert(3, A) first leaves B, C, so 3 becomes 2 and the result is B, C, A.
    index = std::clamp(index, 0, Count());
    child->mParent = this;
    mChildren.insert(mChildren.begin() + index, child);

    // With nothing built yet there is nothing to update: Action, Menu and ShowIn read mChildren
    // when they are first called.
    if (q->action || q->menu || !q->bars.empty()) {
        // The next sibling's action marks the place; null, for a last child, makes Qt append.
        QAction* before = index + 1 < Count() ? mChildren[static_cast<size_t>(index + 1)]->Action() : nullptr;
        QAction* action = child->Action();
        // Called rather than read, because a first child turns a plain item into a submenu here,
        // and one detached by Remove is attached again.
        if (q->menu || q->action) Menu()->insertAction(before, action);
        for (auto& bar : q->bars)
            if (bar) bar->insertAction(before, action);
    }
}

void MenuItem::Remove(int index) {
    if (index < 0 || index >= Count()) return;
    // This reference keeps the child alive past the erase, which may drop the last other one.
    MenuItemPtr child = mChildren[static_cast<size_t>(index)];
    mChildren.erase(mChildren.begin() + index);
    child->mParent = nullptr;
    if (child->q->action) {
        if (q->menu) q->menu->removeAction(child->q->action);
        for (auto& bar : q->bars)
            if (bar) bar->removeAction(child->q->action);
    }
    // Without children the item becomes a plain, choosable one again. The QMenu is kept for the
    // next Insert.
    if (mChildren.empty() && q->action && q->menu) q->action->setMenu(static_cast<QMenu*>(nullptr));
}

void MenuItem::Remove(MenuItem* child) {
    for (int i = 0; i < Count(); ++i)
        if (mChildren[static_cast<size_t>(i)].get() == child) {
            Remove(i);
            return;
        }
}

void MenuItem::Close() {
    if (mParent) mParent->Remove(this);
}

// Where names repeat, the first in depth-first order wins.
MenuItem* MenuItem::Find(std::string_view name) {
    if (Name == name) return this;
    for (auto& child : mChildren)
        if (MenuItem* hit = child->Find(name)) return hit;
    return nullptr;
}

void MenuItem::ForEach(const std::function<void(MenuItem&)>& visit) {
    // Over a copy: a visit may take items out of their menus.
    auto self = weak_from_this().lock();
    visit(*this);
    // Copied after the visit, so children that visiting this item added or removed are taken into
    // account; changes made while the children are visited are not.
    std::vector<MenuItemPtr> children = mChildren;
    for (auto& child : children) child->ForEach(visit);
}

// ---- Qt side ---------------------------------------------------------------------

namespace {

QString Caption(const std::string& text) {
    // An "&" is shown as it stands, not taken as a mnemonic.
    return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

QAction* MenuItem::Action() {
    if (!q->action) {
        // Stored before the calls below, since Sync does nothing without an action and Menu
        // attaches the submenu to it.
        q->action = new QAction();
        QObject::connect(q->action, &QAction::triggered, q->action, [this] {
            // Keep the item alive while its command runs; it may leave its menu.
            auto self = weak_from_this().lock();
            Application::ChooseMenuItem(*this);
        });
        Sync();
        SyncChildren();
    }
    return q->action;
}

QMenu* MenuItem::Menu() {
    if (!q->menu) {
        q->menu = new QMenu();
        QObject::connect(q->menu, &QMenu::aboutToShow, q->menu, [] { Application::UpdateMenus(); });
        q->menu->setTitle(Caption(mText));
        for (auto& child : mChildren) q->menu->addAction(child->Action());
    }
    if (q->action && q->action->menu() != q->menu) q->action->setMenu(q->menu.data());
    return q->menu;
}

// A leaf gets no QMenu, as an action with a menu opens it instead of being a command.
void MenuItem::SyncChildren() {
    if (!mChildren.empty()) Menu();
}

void MenuItem::Sync() {
    if (!q->action) return;
    QAction* a = q->action;
    // A separator shows as a line only (some styles would draw its text too).
    a->setText(IsSeparator() ? QString() : Caption(mText));
    a->setSeparator(IsSeparator());
    a->setShortcut(QKeySequence(QString::fromStdString(PortableShortcut(mShortcut)), QKeySequence::PortableText));
    // Key equivalents are carried out by the application's key handling,
    // after the menu update; the action shows them only.
    a->setShortcutContext(Qt::WidgetShortcut);
    a->setEnabled(mEnabled);
    // Qt flips a checkable action when it is triggered; an unchecked item is left uncheckable, so
    // choosing it sets no tick.
    a->setCheckable(mChecked);
    a->setChecked(mChecked);
    switch (mRole) {
        case MenuRole::About: a->setMenuRole(QAction::AboutRole); break;
        case MenuRole::Preferences: a->setMenuRole(QAction::PreferencesRole); break;
        case MenuRole::Quit: a->setMenuRole(QAction::QuitRole); break;
        // Set explicitly, because Qt's default role guesses from the text and may move an item on
        // macOS.
        case MenuRole::None: a->setMenuRole(QAction::NoRole); break;
    }
    if (q->menu) q->menu->setTitle(Caption(mText));
}

void MenuItem::ShowIn(QMenuBar* bar) {
    if (!bar) return;
    q->bars.erase(std::remove_if(q->bars.begin(), q->bars.end(), [](const QPointer<QMenuBar>& b) { return !b; }),
                  q->bars.end());
    // Noted once per bar; showing the item again in the same bar just refills it.
    if (std::find(q->bars.begin(), q->bars.end(), bar) == q->bars.end()) q->bars.emplace_back(bar);
    bar->clear();
    for (auto& child : mChildren) bar->addAction(child->Action());
}

// ---- Key equivalents -------------------------------------------------------------

std::string PortableShortcut(std::string_view text) {
    std::string s = Trim(text);
    if (s.empty()) return {};
    std::string key, mods;
    // A final "++" means the plus key itself: "Cmd++" gives key "+" and modifiers "Cmd". A single
    // trailing plus, as in "Cmd+", leaves the key empty and is rejected below.
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, "++") == 0) {
        key = "+";
        mods = s.substr(0, s.size() - 2);
    } else if (size_t plus = s.rfind('+'); plus != std::string::npos) {
        key = s.substr(plus + 1);
        mods = s.substr(0, plus);
    } else {
        key = s;
    }
    if (key.empty()) return {};

    bool ctrl = false, alt = false, shift = false;
    for (std::string_view m : SplitFields(mods, "+")) {
        std::string t = Trim(m);
        // Only a text without modifiers may give a blank field; in "Cmd+ +N" the blank one counts
        // as unknown and the result is empty.
        if (t.empty() && mods.empty()) continue;
        if (SameText(t, "cmd") || SameText(t, "command") || SameText(t, "ctrl") || SameText(t, "control"))
            ctrl = true;
        else if (SameText(t, "option") || SameText(t, "opt") || SameText(t, "alt"))
            alt = true;
        else if (SameText(t, "shift"))
            shift = true;
        else
            return {};
    }
    // Let Qt read the key on its own, then compose.
    QKeySequence keyOnly(QString::fromStdString(key), QKeySequence::PortableText);
    // Qt can read several chords from one text; exactly one is accepted.
    if (keyOnly.count() != 1) return {};
    QKeyCombination combination = keyOnly[0];
    if (combination.key() == Qt::Key_unknown || combination.keyboardModifiers() != Qt::NoModifier) return {};
    Qt::KeyboardModifiers m;
    if (ctrl) m |= Qt::ControlModifier;
    if (alt) m |= Qt::AltModifier;
    if (shift) m |= Qt::ShiftModifier;
    // "Shift+Option+n" arrives as key N with Alt and Shift set, and comes out as "Alt+Shift+N"
    // whatever order they were written in.
    QKeySequence full(QKeyCombination(m, combination.key()));
    return full.toString(QKeySequence::PortableText).toStdString();
}

}  // namespace fw
