/*
 * Wraps one Qt widget per control: each constructor creates the widget, connects its change signal
 * where it has one and hands it to AttachWidget, and View() casts Widget() back to the concrete
 * type. Methods check that pointer first, so a control without its widget ignores changes and
 * answers with an empty or default value. Qt signals come back as Event_ calls, whether a user or
 * code made the change, except where a QSignalBlocker holds them back. Text crosses the boundary
 * as UTF-8, and text area positions as code points, which the index helpers translate to and from
 * Qt's UTF-16 positions. TabPanel also tracks the controls placed on its tabs and hides those of
 * the other tabs.
 */
#include "framework/ui/StandardControls.h"

#include "framework/ui/Window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

namespace fw {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "\r\n" and "\r" become "\n".
QString WithLineFeeds(const std::string& s) {
    QString t = Q(s);
    // Pairs go first: with the lone "\r" replaced first, "a\r\nb" would turn into "a\n\nb" and
    // gain an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Starts from the application's font; an empty family, the family "System" and a size of zero or
// less each keep the application's value. Bold and italic are set either way.
QFont FontFor(const TextStyle& style) {
    QFont f = QApplication::font();
    if (!style.TextFont.empty() && style.TextFont != "System") f.setFamily(Q(style.TextFont));
    if (style.TextSize > 0) f.setPointSizeF(style.TextSize);
    f.setBold(style.Bold);
    f.setItalic(style.Italic);
    return f;
}

// A size of zero or less goes back to the application's point size; the rest of the widget's font
// is kept. Null is accepted so that callers can pass View() straight in.
void SetPointSize(QWidget* w, double size) {
    if (!w) return;
    QFont f = w->font();
    f.setPointSizeF(size > 0 ? size : QApplication::font().pointSizeF());
    w->setFont(f);
}

// Gives the horizontal flag alone; callers combine it with a vertical one.
Qt::Alignment AlignmentFor(TextAlign a) {
    switch (a) {
        case TextAlign::Center: return Qt::AlignHCenter;
        case TextAlign::Right: return Qt::AlignRight;
        case TextAlign::Left: break;
    }
    return Qt::AlignLeft;
}

// Code points <-> UTF-16 positions of a text.
int Utf16Index(const QString& text, int codePoints) {
    // Steps over one code point at a time, two units for a surrogate pair: in "a", an emoji, "b",
    // code point 2 is at UTF-16 index 3. A count past the end stops at the text's size, a negative
    // one gives 0, and an unpaired surrogate counts as one code point.
    int i = 0;
    while (codePoints > 0 && i < text.size()) {
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        --codePoints;
    }
    return i;
}

// Counts the code points that begin before `utf16`. An index inside a surrogate pair counts the
// whole pair: in "a", an emoji, "b", both 2 and 3 give 2.
int CodePointIndex(const QString& text, int utf16) {
    int n = 0;
    for (int i = 0; i < utf16 && i < text.size(); ++n)
        i += (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
    return n;
}

int CodePointCount(const QString& text) { return CodePointIndex(text, static_cast<int>(text.size())); }

}  // namespace

// ---- Label ------------------------------------------------------------------------

Label::Label(Window& window) : Control(window) {
    auto* l = new QLabel();
    // By default QLabel guesses from the content whether it is rich text; fixed to plain text, a
    // "<b>" is shown as typed.
    l->setTextFormat(Qt::PlainText);
    AttachWidget(l);
    Apply();
}

// The cast is unchecked and holds because the constructor attaches a QLabel; a null Widget() stays
// null through it. The View() of each other control rests on the same pairing with its
// constructor.
QLabel* Label::View() const { return static_cast<QLabel*>(Widget()); }

// Writes the whole stored state to the widget, so a setter needs no more than to change its field
// and call this.
void Label::Apply() {
    QLabel* l = View();
    if (!l) return;
    l->setText(WithLineFeeds(mText));
    l->setFont(FontFor(mStyle));
    l->setWordWrap(mMultiline);
    // Several lines start at the top of the label's box; a single line is centred in its height.
    l->setAlignment(AlignmentFor(mAlign) | (mMultiline ? Qt::AlignTop : Qt::AlignVCenter));
    // Until a colour has been set, the label keeps the text colour of its palette.
    if (mHasColor) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(mColor.r, mColor.g, mColor.b));
        l->setPalette(pal);
    }
}

// mText keeps the text as given, line ends included; the widget gets the converted copy. Nothing
// else depends on the text, so a full Apply() is not needed.
void Label::SetText(const std::string& text) {
    mText = text;
    if (QLabel* l = View()) l->setText(WithLineFeeds(mText));
}

void Label::SetStyle(const TextStyle& style) {
    mStyle = style;
    Apply();
}

void Label::SetTextSize(double size) {
    mStyle.TextSize = size;
    Apply();
}

void Label::SetTextColor(Color c) {
    mColor = c;
    mHasColor = true;
    Apply();
}

void Label::SetTextAlign(TextAlign align) {
    mAlign = align;
    Apply();
}

void Label::SetMultiline(bool multiline) {
    mMultiline = multiline;
    Apply();
}

// ---- Push button ------------------------------------------------------------------

PushButton::PushButton(Window& window) : Control(window) {
    auto* b = new QPushButton();
    // In a dialog a push button is auto-default by itself and would answer Enter when focused;
    // here SetDefault decides that.
    b->setAutoDefault(false);
    // The widget is both sender and context, so the lambda, which holds `this`, is disconnected
    // when the widget goes.
    QObject::connect(b, &QPushButton::clicked, b, [this] { Event_Action(); });
    AttachWidget(b);
}

QPushButton* PushButton::View() const { return static_cast<QPushButton*>(Widget()); }

void PushButton::SetCaption(const std::string& caption) {
    mCaption = caption;
    // An "&" is shown as it stands.
    if (QPushButton* b = View()) b->setText(Q(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void PushButton::SetTextSize(double size) { SetPointSize(View(), size); }

namespace {

// Return and Enter reach a window's default button, Escape its cancel
// button, when the control that has the focus leaves the key alone.
class ButtonKeys : public QObject {
public:
    ButtonKeys(PushButton* button, QObject* parent) : QObject(parent), button_(button) {}

protected:
    // Returning true ends the key's journey here; false lets it go on to other filters and to the
    // window itself. Default() and Cancel() are read at each key press, so changing either flag
    // takes effect without touching the filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* e = static_cast<QKeyEvent*>(event);
        // The Enter key of the number pad carries KeypadModifier and must still count; with Shift,
        // Ctrl or another modifier held, the key is left alone.
        if (e->modifiers() & ~(Qt::KeypadModifier)) return false;
        const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
        const bool escape = e->key() == Qt::Key_Escape;
        if ((enter && button_->Default()) || (escape && button_->Cancel())) {
            // A disabled or hidden button does not swallow the key, so another button's filter on
            // the same window can still take it.
            if (!button_->Enabled() || !button_->Visible()) return false;
            button_->Push();
            return true;
        }
        return false;
    }

private:
    PushButton* button_;
};

}  // namespace

// Installs at most one filter per widget, with the "vmKeys" property as the mark, so SetDefault
// and SetCancel may both call this and one filter serves both roles. Without a window to watch it
// returns before setting the mark, and a later call tries again.
void PushButton::WatchKeys() {
    QPushButton* b = View();
    if (!b || b->property("vmKeys").toBool()) return;
    QWidget* top = ParentWindow() ? ParentWindow()->Widget() : nullptr;
    if (!top) return;
    // The filter lives with the button's widget and goes with it.
    top->installEventFilter(new ButtonKeys(this, b));
    b->setProperty("vmKeys", true);
}

// Clearing the flag leaves the filter installed; it finds Default() false and lets Enter pass.
void PushButton::SetDefault(bool isDefault) {
    mDefault = isDefault;
    if (QPushButton* b = View()) b->setDefault(isDefault);
    if (isDefault) WatchKeys();
}

void PushButton::SetCancel(bool isCancel) {
    mCancel = isCancel;
    if (isCancel) WatchKeys();
}

// Raises the action directly instead of through Qt's click, so the clicked connection does not run
// and Event_Action is called once. The widget's state is checked besides the control's own flag
// because Qt also reports a widget as disabled when a parent is.
void PushButton::Push() {
    if (QPushButton* b = View(); b && !b->isEnabled()) return;
    if (!Enabled()) return;
    Event_Action();
}

// ---- Check box --------------------------------------------------------------------

CheckBox::CheckBox(Window& window) : Control(window) {
    auto* c = new QCheckBox();
    QObject::connect(c, &QCheckBox::toggled, c, [this](bool) { Event_Action(); });
    AttachWidget(c);
}

QCheckBox* CheckBox::View() const { return static_cast<QCheckBox*>(Widget()); }

void CheckBox::SetCaption(const std::string& caption) {
    mCaption = caption;
    if (QCheckBox* c = View()) c->setText(Q(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void CheckBox::SetTextSize(double size) { SetPointSize(View(), size); }

bool CheckBox::Value() const { return View() && View()->isChecked(); }

// A real change emits toggled and so raises Event_Action, as a user's click does; setting the
// value the box already has raises nothing.
void CheckBox::SetValue(bool checked) {
    if (QCheckBox* c = View()) c->setChecked(checked);
}

// ---- Popup menu -------------------------------------------------------------------

PopupMenu::PopupMenu(Window& window) : Control(window) {
    auto* c = new QComboBox();
    c->setEditable(false);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [this](int) { Event_Change(); });
    AttachWidget(c);
}

QComboBox* PopupMenu::View() const { return static_cast<QComboBox*>(Widget()); }

void PopupMenu::AddRow(const std::string& text) {
    QComboBox* c = View();
    if (!c) return;
    const QSignalBlocker block(c);  // filling the menu chooses nothing
    // QComboBox chooses the first row added to an empty menu by itself. Putting the earlier index
    // back keeps a menu without a choice at -1.
    const int chosen = c->currentIndex();
    c->addItem(Q(text));
    c->setCurrentIndex(chosen);
}

void PopupMenu::AddSeparator() {
    if (QComboBox* c = View()) {
        const QSignalBlocker block(c);
        // A separator takes a row number of its own: after "One", a separator and "Two",
        // ListCount() is 3 and "Two" is row 2.
        c->insertSeparator(c->count());
    }
}

void PopupMenu::DeleteAllRows() {
    if (QComboBox* c = View()) {
        // Emptying the menu moves the current index to -1, which would otherwise raise
        // Event_Change.
        const QSignalBlocker block(c);
        c->clear();
    }
}

int PopupMenu::ListCount() const { return View() ? View()->count() : 0; }

std::string PopupMenu::List(int row) const {
    QComboBox* c = View();
    if (!c || row < 0 || row >= c->count()) return {};
    return c->itemText(row).toStdString();
}

int PopupMenu::ListIndex() const { return View() ? View()->currentIndex() : -1; }

// A row outside the list means no choice, -1. Signals are not blocked here, so an index that
// really changes raises Event_Change.
void PopupMenu::SetListIndex(int row) {
    QComboBox* c = View();
    if (!c) return;
    if (row < -1 || row >= c->count()) row = -1;
    c->setCurrentIndex(row);
}

void PopupMenu::SetTextSize(double size) { SetPointSize(View(), size); }

// ---- Text field -------------------------------------------------------------------

TextField::TextField(Window& window) : Control(window) {
    auto* e = new QLineEdit();
    // textChanged, unlike textEdited, also fires for changes made by code, so SetText and
    // Backspace raise the event too, and Type raises it for each character it adds.
    QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString&) { Event_TextChange(); });
    AttachWidget(e);
}

QLineEdit* TextField::View() const { return static_cast<QLineEdit*>(Widget()); }

std::string TextField::Text() const { return View() ? View()->text().toStdString() : std::string(); }

void TextField::SetText(const std::string& text) {
    QLineEdit* e = View();
    if (!e) return;
    QString t = Q(text);
    // QLineEdit does not hold setText to the validator, so the mask is checked here. A text that
    // cannot fit empties the field instead of leaving the old text; one that is merely incomplete
    // is let through.
    if (const QValidator* v = e->validator()) {
        int pos = 0;
        if (v->validate(t, pos) == QValidator::Invalid) t.clear();
    }
    e->setText(t);
}

// Turns the mask into a regular expression for a validator. For "##:##", the ":" first writes out
// the two pending digits, then itself as an optional character, and the end writes the last two:
// "^[0-9]{0,2}\:?[0-9]{0,2}$". Both "12:34" and "1234" fit.
void TextField::SetMask(const std::string& mask) {
    mMask = mask;
    QLineEdit* e = View();
    if (!e) return;
    if (mask.empty()) {
        e->setValidator(nullptr);
        return;
    }
    // Each "#" is an optional digit; any other character stands for itself.
    QString pattern = QStringLiteral("^");
    int digits = 0;
    // Writes a run of "#" as one group and resets the count; with no digits pending it adds
    // nothing.
    auto flush = [&] {
        if (digits) pattern += QStringLiteral("[0-9]{0,%1}").arg(digits);
        digits = 0;
    };
    for (QChar ch : Q(mask)) {
        if (ch == QLatin1Char('#')) {
            ++digits;
        } else {
            flush();
            pattern += QRegularExpression::escape(QString(ch)) + QLatin1Char('?');
        }
    }
    // A mask that ends in "#" still has its last run pending.
    flush();
    pattern += QLatin1Char('$');
    // setValidator takes no ownership, so the line edit is made the validator's parent and deletes
    // it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
    // Text from before that does not fit the new mask is dropped. Each part of the pattern is
    // optional, so the empty field always fits.
    if (!e->hasAcceptableInput()) e->clear();
}

void TextField::SetReadOnly(bool readOnly) {
    if (QLineEdit* e = View()) e->setReadOnly(readOnly);
}

void TextField::SetBorder(bool border) {
    if (QLineEdit* e = View()) e->setFrame(border);
}

void TextField::SetTextSize(double size) { SetPointSize(View(), size); }

void TextField::SetTextAlign(TextAlign align) {
    if (QLineEdit* e = View()) e->setAlignment(AlignmentFor(align) | Qt::AlignVCenter);
}

// Appends the characters one by one at the end, as if typed. One that the mask refuses is skipped
// and the rest go on: with "##-##", typing "12a34" leaves "1234", the "-" being optional.
void TextField::Type(const std::string& text) {
    QLineEdit* e = View();
    if (!e || e->isReadOnly()) return;
    for (QChar ch : Q(text)) {
        // Moves the caret to the end and drops the selection, which insert would otherwise
        // replace. The text is read afresh in each round because Event_TextChange has run in
        // between.
        e->end(false);
        QString next = e->text() + ch;
        int pos = static_cast<int>(next.size());
        if (const QValidator* v = e->validator(); v && v->validate(next, pos) == QValidator::Invalid) continue;
        e->insert(QString(ch));
    }
}

// Removes the last character wherever the caret was. The selection is dropped first, or backspace
// would delete that instead.
void TextField::Backspace() {
    QLineEdit* e = View();
    if (!e || e->isReadOnly() || e->text().isEmpty()) return;
    e->end(false);
    e->backspace();
}

// ---- Text area --------------------------------------------------------------------

TextArea::TextArea(Window& window) : Control(window) {
    auto* t = new QTextEdit();
    // Pasted text loses its formatting; formats come from AppendText and the SetSel methods.
    t->setAcceptRichText(false);
    t->setLineWrapMode(QTextEdit::WidgetWidth);
    QObject::connect(t, &QTextEdit::textChanged, t, [this] { Event_TextChange(); });
    AttachWidget(t);
}

QTextEdit* TextArea::View() const { return static_cast<QTextEdit*>(Widget()); }

std::string TextArea::Text() const { return View() ? View()->toPlainText().toStdString() : std::string(); }

void TextArea::SetText(const std::string& text) {
    if (QTextEdit* t = View()) {
        t->setPlainText(WithLineFeeds(text));
        // setPlainText leaves the caret at the start; this puts it behind the text.
        t->moveCursor(QTextCursor::End);
    }
}

void TextArea::AppendText(const std::string& text, double size, bool bold, bool italic) {
    QTextEdit* t = View();
    if (!t || text.empty()) return;
    // A separate cursor does the insertion, so the text goes to the end wherever the user's caret
    // or selection is.
    QTextCursor c(t->document());
    c.movePosition(QTextCursor::End);
    QTextCharFormat f;
    // The size is fixed in the text's format even when it comes from the widget's font, so a later
    // SetTextSize does not resize this text.
    f.setFontPointSize(size > 0 ? size : t->font().pointSizeF());
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(italic);
    c.insertText(WithLineFeeds(text), f);
}

int TextArea::SelStart() const {
    QTextEdit* t = View();
    if (!t) return 0;
    // Cursor positions count one for each paragraph break, and toPlainText writes one "\n" for it,
    // so a position in the document is also an index into this string.
    return CodePointIndex(t->toPlainText(), t->textCursor().selectionStart());
}

int TextArea::SelLength() const {
    QTextEdit* t = View();
    if (!t) return 0;
    const QTextCursor c = t->textCursor();
    const QString text = t->toPlainText();
    // Both ends are converted before subtracting: a selection of "a" and an emoji is 3 UTF-16
    // units long but gives 2.
    return CodePointIndex(text, c.selectionEnd()) - CodePointIndex(text, c.selectionStart());
}

// Places the caret and drops the selection, so it must come before SetSelLength. A start outside
// the text, negative ones included, means the end: 99 in "abc" becomes 3.
void TextArea::SetSelStart(int start) {
    QTextEdit* t = View();
    if (!t) return;
    const QString text = t->toPlainText();
    const int count = CodePointCount(text);
    if (start < 0 || start > count) start = count;
    QTextCursor c = t->textCursor();
    c.setPosition(Utf16Index(text, start));
    t->setTextCursor(c);
}

// Keeps the selection's start and moves its end, cut to the text: with start 3 in a text of five,
// a length of 10 ends at 5 and selects two. A negative length counts as 0.
void TextArea::SetSelLength(int length) {
    QTextEdit* t = View();
    if (!t) return;
    const QString text = t->toPlainText();
    QTextCursor c = t->textCursor();
    const int start = CodePointIndex(text, c.selectionStart());
    const int end = std::clamp(start + std::max(0, length), start, CodePointCount(text));
    // The first call sets the anchor, the second moves the caret alone; without KeepAnchor nothing
    // would be selected.
    c.setPosition(Utf16Index(text, start));
    c.setPosition(Utf16Index(text, end), QTextCursor::KeepAnchor);
    t->setTextCursor(c);
}

std::string TextArea::SelText() const {
    QTextEdit* t = View();
    if (!t) return {};
    QString s = t->textCursor().selectedText();
    // Qt marks paragraph breaks in selectedText with U+2029 instead of a line feed.
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return s.toStdString();
}

namespace {

// The format of the selection: that of its first character, or of the
// character after the caret.
QTextCharFormat SelectionFormat(QTextEdit* t) {
    QTextCursor c = t->textCursor();
    QTextCursor probe(t->document());
    probe.setPosition(c.selectionStart());
    // charFormat describes the character before the cursor, so the probe steps past the one
    // wanted. characterCount includes the final paragraph mark: "abc" counts 4, and at position 3
    // there is nothing to step over, so the format at the end is used.
    if (probe.position() < t->document()->characterCount() - 1) probe.movePosition(QTextCursor::NextCharacter);
    return probe.charFormat();
}

double SizeOf(const QTextCharFormat& f, const QTextEdit* t) {
    // A format without a size of its own reports 0; such text is drawn in the widget's size.
    double s = f.fontPointSize();
    return s > 0 ? s : t->font().pointSizeF();
}

// Merging changes just the properties set in `f`, so making text bold keeps its size and slant.
// Without a selection, the merged format applies to what is typed next.
void MergeSelection(QTextEdit* t, const QTextCharFormat& f) {
    QTextCursor c = t->textCursor();
    if (c.hasSelection()) c.mergeCharFormat(f);
    t->mergeCurrentCharFormat(f);
}

}  // namespace

double TextArea::SelTextSize() const { return View() ? SizeOf(SelectionFormat(View()), View()) : 0; }

void TextArea::SetSelTextSize(double size) {
    QTextEdit* t = View();
    if (!t) return;
    QTextCharFormat f;
    f.setFontPointSize(size > 0 ? size : t->font().pointSizeF());
    MergeSelection(t, f);
}

// Heavier weights than Bold count as bold too. In a mixed selection the first character decides.
bool TextArea::SelBold() const { return View() && SelectionFormat(View()).fontWeight() >= QFont::Bold; }

void TextArea::SetSelBold(bool bold) {
    if (QTextEdit* t = View()) {
        QTextCharFormat f;
        f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        MergeSelection(t, f);
    }
}

bool TextArea::SelItalic() const { return View() && SelectionFormat(View()).fontItalic(); }

void TextArea::SetSelItalic(bool italic) {
    if (QTextEdit* t = View()) {
        QTextCharFormat f;
        f.setFontItalic(italic);
        MergeSelection(t, f);
    }
}

namespace {

// Finds the format as SelectionFormat does, but at an index in code points. A negative index reads
// the first character; one past the end is cut to the end.
QTextCharFormat FormatAt(const QTextEdit* t, int index) {
    const QString text = t->toPlainText();
    QTextCursor probe(t->document());
    probe.setPosition(std::min(Utf16Index(text, index), static_cast<int>(text.size())));
    if (probe.position() < t->document()->characterCount() - 1) probe.movePosition(QTextCursor::NextCharacter);
    return probe.charFormat();
}

}  // namespace

double TextArea::TextSizeAt(int index) const { return View() ? SizeOf(FormatAt(View(), index), View()) : 0; }

bool TextArea::BoldAt(int index) const { return View() && FormatAt(View(), index).fontWeight() >= QFont::Bold; }

// The number, from 0, of the paragraph at the top left of the visible part. A paragraph wrapped
// over several rows counts once.
int TextArea::ScrollPosition() const {
    QTextEdit* t = View();
    if (!t) return 0;
    QTextCursor top = t->cursorForPosition(QPoint(0, 0));
    return top.blockNumber();
}

void TextArea::SetScrollPosition(int line) {
    QTextEdit* t = View();
    if (!t) return;
    if (line <= 0) {
        t->verticalScrollBar()->setValue(0);
        return;
    }
    // Lines are paragraphs, numbered as in ScrollPosition; a number past the last one means the
    // last paragraph.
    QTextBlock block = t->document()->findBlockByNumber(line);
    if (!block.isValid()) block = t->document()->lastBlock();
    QTextCursor c(block);
    const QTextCursor keep = t->textCursor();
    t->setTextCursor(c);
    t->ensureCursorVisible();
    t->setTextCursor(keep);
}

void TextArea::SetReadOnly(bool readOnly) {
    if (QTextEdit* t = View()) t->setReadOnly(readOnly);
}

bool TextArea::ReadOnly() const { return View() && View()->isReadOnly(); }

void TextArea::SetBorder(bool border) {
    if (QTextEdit* t = View()) t->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TextArea::SetTextSize(double size) { SetPointSize(View(), size); }

// The colour goes into the palette and not into the text's formats, so text already there changes
// too, including that from AppendText, whose format sets no colour.
void TextArea::SetTextColor(Color c) {
    if (QTextEdit* t = View()) {
        QPalette pal = t->palette();
        pal.setColor(QPalette::Text, QColor(c.r, c.g, c.b));
        t->setPalette(pal);
    }
}

void TextArea::SetBackColor(Color c) {
    if (QTextEdit* t = View()) {
        QPalette pal = t->palette();
        pal.setColor(QPalette::Base, QColor(c.r, c.g, c.b));
        t->setPalette(pal);
    }
}

void TextArea::SetScrollBars(bool vertical, bool horizontal) {
    if (QTextEdit* t = View()) {
        t->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        t->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Text wrapped to the widget's width leaves nothing to scroll sideways, so asking for the
        // horizontal bar also turns wrapping off.
        t->setLineWrapMode(horizontal ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    }
}

// ---- Progress bar -----------------------------------------------------------------

ProgressBar::ProgressBar(Window& window) : Control(window) {
    auto* p = new QProgressBar();
    p->setRange(0, 100);
    // A new QProgressBar has no value yet and reports -1; this starts it at 0.
    p->setValue(0);
    p->setTextVisible(false);
    AttachWidget(p);
}

QProgressBar* ProgressBar::View() const { return static_cast<QProgressBar*>(Widget()); }

int ProgressBar::Maximum() const { return View() ? View()->maximum() : 0; }

// A negative maximum is taken as 0, and Qt shows the range 0 to 0 as a busy indicator.
void ProgressBar::SetMaximum(int maximum) {
    if (QProgressBar* p = View()) {
        p->setRange(0, std::max(0, maximum));
        p->setValue(std::clamp(p->value(), 0, p->maximum()));
    }
}

int ProgressBar::Value() const { return View() ? std::max(0, View()->value()) : 0; }

void ProgressBar::SetValue(int value) {
    // QProgressBar ignores a value outside its range; clamped, 120 of 100 shows a full bar.
    if (QProgressBar* p = View()) p->setValue(std::clamp(value, 0, p->maximum()));
}

// ---- Tab panel --------------------------------------------------------------------

TabPanel::TabPanel(Window& window) : Control(window) {
    auto* t = new QTabWidget();
    QObject::connect(t, &QTabWidget::currentChanged, t, [this](int) {
        // The controls are switched before the event, so that its handler finds those of the new
        // tab in place.
        ShowCurrentTab();
        Event_Change();
    });
    AttachWidget(t);
}

TabPanel::~TabPanel() = default;

QTabWidget* TabPanel::View() const { return static_cast<QTabWidget*>(Widget()); }

void TabPanel::AddTab(const std::string& caption) {
    if (QTabWidget* t = View()) {
        // The first tab added becomes current and would raise Event_Change. With the signal
        // blocked, the connected lambda does not run either, hence the ShowCurrentTab call below.
        const QSignalBlocker block(t);
        t->addTab(new QWidget(), Q(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    }
    ShowCurrentTab();
}

int TabPanel::TabCount() const { return View() ? View()->count() : 0; }

std::string TabPanel::Caption(int tab) const {
    QTabWidget* t = View();
    if (!t || tab < 0 || tab >= t->count()) return {};
    // Undoes the doubling done when the caption was set: "A&B" is held as "A&&B" and returned as
    // "A&B".
    return t->tabText(tab).replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
}

void TabPanel::SetCaption(int tab, const std::string& caption) {
    QTabWidget* t = View();
    if (!t || tab < 0 || tab >= t->count()) return;
    t->setTabText(tab, Q(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void TabPanel::SetTextSize(double size) {
    if (QTabWidget* t = View()) SetPointSize(t->tabBar(), size);
}

int TabPanel::Value() const { return View() ? View()->currentIndex() : -1; }

void TabPanel::SetValue(int tab) {
    QTabWidget* t = View();
    if (!t || tab < 0 || tab >= t->count()) return;
    t->setCurrentIndex(tab);
}

// Puts a control on a tab, or moves it there when it has been placed before, so each control has
// one entry. mPlaced keeps a bare pointer that ShowCurrentTab follows, so a placed control must
// still exist whenever tabs change.
void TabPanel::Place(Control& control, int tab) {
    if (&control == this) return;
    auto it = std::find_if(mPlaced.begin(), mPlaced.end(), [&](const auto& p) { return p.first == &control; });
    if (it != mPlaced.end())
        it->second = tab;
    else
        mPlaced.emplace_back(&control, tab);
    // The control is not made a child of the tab's page, so it is lifted above its sibling widgets
    // to keep them from covering it.
    if (QWidget* w = control.Widget()) w->raise();
    ShowCurrentTab();
}

int TabPanel::TabOf(const Control& control) const {
    for (const auto& [c, tab] : mPlaced)
        if (c == &control) return tab;
    return -1;
}

// Runs after each change of tabs or placements. A control placed on a tab that does not exist yet
// stays hidden until that tab is current; without tabs Value() is -1, which hides controls placed
// on tab 0 and up.
void TabPanel::ShowCurrentTab() {
    const int current = Value();
    for (auto& [control, tab] : mPlaced) control->SetHiddenByContainer(tab != current);
}

}  // namespace fw
