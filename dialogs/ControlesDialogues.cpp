/*
 * Wraps Qt widgets and painted canvases as the dialogs' controls. The combo box and the radio
 * button create their Qt widget in the constructor, hand it to AttachWidget and get it back
 * through a static cast in View, so a widget of another type must not be attached to them. Qt
 * signals and canvas presses end in std::function members, which are tested before the call, so an
 * unbound event does nothing.
 */
#include "dialogs/ControlesDialogues.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QScreen>
#include <QWidget>

#include "framework/ui/Graphics.h"

namespace ControlesDialogues {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

void PointSize(QWidget* w, double size) {
    if (!w || size <= 0) return;
    QFont f = w->font();
    f.setPointSizeF(TailleEcran(size));
    w->setFont(f);
}

// A radio button whose click only ever selects it.
class Radio : public QRadioButton {
public:
    // Qt would otherwise uncheck the other radio buttons of the same parent whenever one is
    // selected.
    Radio() { setAutoExclusive(false); }

protected:
    // Qt's default toggles the state, which without auto-exclusion would let a second click clear
    // the button.
    void nextCheckState() override {
        if (!isChecked()) setChecked(true);
    }
};

}  // namespace

double TailleEcran(double taille) {
    if (taille <= 0) return 0;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const double dpi = ecran ? ecran->logicalDotsPerInchY() : 72.0;
    // Qt draws p points as p * dpi / 72 pixels, and this is the inverse: 12 pixels at 96 dpi need
    // 9 points. Without a screen the 72 above leaves the size unchanged.
    return dpi > 0 ? taille * 72.0 / dpi : taille;
}

void CouleurDeFond(fw::TextField& champ, fw::Color fond) {
    if (QLineEdit* e = champ.View()) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(fond.r, fond.g, fond.b));
        p.setColor(QPalette::Text, Qt::black);
        e->setPalette(p);
    }
}

void OrdreTabulation(std::initializer_list<fw::Control*> ordre) {
    QWidget* avant = nullptr;
    for (fw::Control* c : ordre) {
        QWidget* w = c ? c->Widget() : nullptr;
        // A null control or one without a widget is left out and its neighbours are linked: A,
        // null, C makes C follow A.
        if (!w) continue;
        if (avant) QWidget::setTabOrder(avant, w);
        avant = w;
    }
}

// ---- Rectangle -----------------------------------------------------------------------

Rectangle::Rectangle(fw::Window& window) : fw::Canvas(window) {}

void Rectangle::Event_Paint(fw::Graphics& g) {
    const int w = Width(), h = Height();
    g.ForeColor = FillColor;
    g.FillRect(0, 0, w, h);
    if (BorderWidth <= 0) return;
    const int b = BorderWidth;
    g.ForeColor = TopLeftColor;
    g.FillRect(0, 0, w, b);
    g.FillRect(0, 0, b, h);
    // Painted after the top and left sides, so the top right and bottom left corners take this
    // colour.
    g.ForeColor = BottomRightColor;
    g.FillRect(0, h - b, w, b);
    g.FillRect(w - b, 0, b, h);
}

// ---- Picture canvas ----------------------------------------------------------------

Toile::Toile(fw::Window& window) : fw::Canvas(window) {}

// ---- Combo box -----------------------------------------------------------------------

ComboBox::ComboBox(fw::Window& window) : fw::Control(window) {
    auto* c = new QComboBox();
    c->setEditable(true);
    // Typed text must not become a row on Enter, nor be completed from the list while typing.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    QObject::connect(c, &QComboBox::editTextChanged, c, [this](const QString&) {
        if (TextChanged) TextChanged(*this);
    });
    AttachWidget(c);
}

QComboBox* ComboBox::View() const { return static_cast<QComboBox*>(Widget()); }

void ComboBox::AddRow(const std::string& text) {
    if (QComboBox* c = View()) {
        // Adding a row to an empty list would choose it and change the text.
        const QString keep = c->currentText();
        const bool vide = c->count() == 0;
        c->addItem(Q(text));
        if (!vide && c->currentText() != keep) c->setEditText(keep);
    }
}

int ComboBox::ListCount() const { return View() ? View()->count() : 0; }

std::string ComboBox::List(int row) const {
    if (!View() || row < 0 || row >= View()->count()) return {};
    return View()->itemText(row).toStdString();
}

// Qt keeps the current index while the user edits the text, so the index counts only as long as
// the text still equals that row's. Choosing row 2 and then typing another letter gives -1.
int ComboBox::ListIndex() const {
    QComboBox* c = View();
    if (!c) return -1;
    const int i = c->currentIndex();
    return i >= 0 && c->itemText(i) == c->currentText() ? i : -1;
}

// A row out of range is ignored. The text is set along with the index, so that ListIndex reports
// this row even if the text had been edited before.
void ComboBox::SetListIndex(int row) {
    if (QComboBox* c = View(); c && row >= 0 && row < c->count()) {
        c->setCurrentIndex(row);
        c->setEditText(c->itemText(row));
    }
}

std::string ComboBox::Text() const { return View() ? View()->currentText().toStdString() : std::string(); }

// Qt emits editTextChanged only when the text differs, so the equal case calls the handler
// directly and the other leaves it to the signal.
void ComboBox::SetText(const std::string& text) {
    QComboBox* c = View();
    if (!c) return;
    if (c->currentText() == Q(text)) {
        // The same text: the change is raised all the same.
        if (TextChanged) TextChanged(*this);
        return;
    }
    c->setEditText(Q(text));
}

void ComboBox::SetTextSize(double size) { PointSize(View(), size); }

// ---- Radio button ----------------------------------------------------------------------

RadioButton::RadioButton(fw::Window& window) : fw::Control(window) {
    auto* r = new Radio();
    // Qt emits clicked for the user's clicks and for click(), but not for setChecked, which is why
    // SetValue stays silent. It is emitted for an already selected button too, so Action must
    // tolerate a repeat.
    QObject::connect(r, &QRadioButton::clicked, r, [this](bool) {
        if (Action) Action(*this);
    });
    AttachWidget(r);
}

QRadioButton* RadioButton::View() const { return static_cast<QRadioButton*>(Widget()); }

void RadioButton::SetCaption(const std::string& caption) {
    mCaption = caption;
    if (QRadioButton* r = View()) r->setText(Q(caption));
}

void RadioButton::SetTextSize(double size) { PointSize(View(), size); }

bool RadioButton::Value() const { return View() && View()->isChecked(); }

void RadioButton::SetValue(bool selected) {
    if (QRadioButton* r = View()) r->setChecked(selected);
}

// Goes through click() so that the selection and Action follow the same path as a real click; Qt
// ignores it on a disabled button.
void RadioButton::Push() {
    if (QRadioButton* r = View()) r->click();
}

// ---- UpDownArrows ------------------------------------------------------------------------

void UpDownArrows::Event_Paint(fw::Graphics& g) {
    const int w = Width(), h = Height();
    g.ForeColor = fw::Color(230, 230, 230);
    g.FillRect(0, 0, w, h);
    g.ForeColor = fw::Color(120, 120, 120);
    g.DrawRect(0, 0, w, h);
    g.DrawLine(0, h / 2, w - 1, h / 2);
    g.ForeColor = fw::Color(0, 0, 0);
    const int cx = w / 2;
    // Three x, y pairs follow the leading 0: the tip, then the two base corners. With h = 24 the
    // upper triangle spans rows 3 to 9 and the lower one rows 15 to 21.
    g.FillPolygon({0, cx, 3, cx - 3, h / 2 - 3, cx + 4, h / 2 - 3});
    g.FillPolygon({0, cx, h - 3, cx - 3, h / 2 + 3, cx + 4, h / 2 + 3});
}

bool UpDownArrows::Event_MouseDown(int /*x*/, int y) {
    // The halving is in integers: at height 25 the limit is 12, and row 12, where the dividing
    // line is drawn, counts as the lower half.
    if (y < Height() / 2) {
        if (Up) Up(*this);
    } else if (Down) {
        Down(*this);
    }
    return false;
}

}  // namespace ControlesDialogues
