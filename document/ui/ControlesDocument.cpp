/*
 * Gives the document window its controls, some wrapping a Qt widget and some painted on a canvas.
 * A wrapping control makes its widget in the constructor, hands it to AttachWidget and gets it
 * back through View. Events go out through optional handlers such as Action and TextChanged,
 * tested before each call. Text sizes pass through TailleEcran on the way to the font. ListBox
 * shows a copy of its table's cells, taken when it is refreshed while visible.
 */
#include "document/ui/ControlesDocument.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTableWidget>

#include "document/GraphTable.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"

namespace ControlesDocument {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A missing widget or a size of 0 or less leaves the font as it is, since Qt accepts only point
// sizes above 0.
void PointSize(QWidget* w, double size) {
    if (!w || size <= 0) return;
    QFont f = w->font();
    f.setPointSizeF(TailleEcran(size));
    w->setFont(f);
}

// Hands the key presses of a combo box's field to its KeyDown handler.
class KeyFilter : public QObject {
public:
    // The combo box widget is the parent, so Qt deletes the filter with it. It must therefore be
    // attached before the filter is made.
    explicit KeyFilter(ComboBox& box) : QObject(box.View()), box_(box) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !box_.KeyDown) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Both Enter keys reach the handler as "\r". Other keys give their text, which is empty
        // for keys such as Shift.
        const bool finDeLigne = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const std::string text = finDeLigne ? std::string(1, '\r') : k->text().toStdString();
        // True from the handler swallows the key press, and the field never receives it; false
        // lets the field treat it as usual.
        return box_.KeyDown(box_, text);
    }

private:
    ComboBox& box_;
};

}  // namespace

// Qt turns points into pixels by the screen's logical resolution; this scaling cancels that, so a
// size counts as pixels. At 96 dpi, 12 becomes 12 * 72 / 96 = 9 points, which Qt draws 12 pixels
// high. Without a screen the size is unchanged.
double TailleEcran(double taille) {
    if (taille <= 0) return 0;
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const double dpi = ecran ? ecran->logicalDotsPerInchY() : 72.0;
    return dpi > 0 ? taille * 72.0 / dpi : taille;
}

// ---- StaticText ----------------------------------------------------------------------

void StaticText::ApplyUnderline() {
    // The setters below call this after the base class has done its part, so the underline holds
    // even if that part replaces the font.
    if (QLabel* l = View()) {
        QFont f = l->font();
        f.setUnderline(mUnderline);
        l->setFont(f);
    }
}

void StaticText::SetUnderline(bool underline) {
    mUnderline = underline;
    ApplyUnderline();
}

void StaticText::SetTextSize(double size) {
    // The size as asked for is kept; only the base class receives the scaled one.
    mTaille = size;
    fw::Label::SetTextSize(TailleEcran(size));
    ApplyUnderline();
}

void StaticText::SetTextColor(fw::Color c) {
    fw::Label::SetTextColor(c);
    ApplyUnderline();
}

void StaticText::SetTextAlign(fw::TextAlign align) {
    fw::Label::SetTextAlign(align);
    ApplyUnderline();
}

void StaticText::SetMultiline(bool multiline) {
    fw::Label::SetMultiline(multiline);
    ApplyUnderline();
}

// ---- Rectangle -----------------------------------------------------------------------

Rectangle::Rectangle(fw::Window& window) : fw::Canvas(window) {}

void Rectangle::SetFillColor(fw::Color c) {
    mFill = c;
    Refresh();
}

void Rectangle::Event_Open() {
    if (Open) Open(*this);
}

// The border is painted over the fill, inside the bounds. The bottom and right strips come last,
// so their colour takes the top right and bottom left corners. With a 100 by 20 rectangle and a
// border of 2, they start at y 18 and x 98.
void Rectangle::Event_Paint(fw::Graphics& g) {
    const int w = Width(), h = Height();
    g.ForeColor = mFill;
    g.FillRect(0, 0, w, h);
    if (BorderWidth <= 0) return;
    const int b = BorderWidth;
    g.ForeColor = HasTopLeftColor ? TopLeftColor : BorderColor;
    g.FillRect(0, 0, w, b);
    g.FillRect(0, 0, b, h);
    g.ForeColor = HasBottomRightColor ? BottomRightColor : BorderColor;
    g.FillRect(0, h - b, w, b);
    g.FillRect(w - b, 0, b, h);
}

bool Rectangle::Event_MouseDown(int x, int y) { return MouseDown ? MouseDown(*this, x, y) : false; }

void Rectangle::Event_MouseUp(int x, int y) {
    if (MouseUp) MouseUp(*this, x, y);
}

// ---- Oval ----------------------------------------------------------------------------

Oval::Oval(fw::Window& window) : fw::Canvas(window) { EraseBackground = false; }

void Oval::Event_Paint(fw::Graphics& g) {
    g.ForeColor = FillColor;
    g.FillOval(0, 0, Width(), Height());
    if (BorderWidth > 0) {
        g.ForeColor = BorderColor;
        g.PenWidth = g.PenHeight = BorderWidth;
        g.DrawOval(0, 0, Width(), Height());
    }
}

// ---- BevelButton ---------------------------------------------------------------------

BevelButton::BevelButton(fw::Window& window) : fw::Control(window) {
    auto* b = new QPushButton();
    // Qt toggles a checkable button before it emits clicked, so Action already reads the new state
    // from Value.
    b->setCheckable(true);
    // Keeps the Enter key in a dialog from pressing this button.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this](bool) {
        if (Action) Action(*this);
    });
    AttachWidget(b);
}

QPushButton* BevelButton::View() const { return static_cast<QPushButton*>(Widget()); }

void BevelButton::SetCaption(const std::string& caption) {
    mCaption = caption;
    // Qt takes a single "&" as the mark of a shortcut letter, so "A & B" is passed as "A && B" to
    // be shown as written. mCaption keeps the plain text.
    if (QPushButton* b = View()) b->setText(Q(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

bool BevelButton::Value() const { return View() && View()->isChecked(); }

// setChecked does not emit clicked, so a value set by the program does not run Action.
void BevelButton::SetValue(bool pressed) {
    if (QPushButton* b = View()) b->setChecked(pressed);
}

void BevelButton::SetTextSize(double size) {
    mTextSize = size;
    PointSize(View(), size);
}

void BevelButton::SetTextColor(fw::Color c) {
    if (QPushButton* b = View()) {
        // A changed copy of the button's palette goes back, so its other colours stay.
        QPalette pal = b->palette();
        pal.setColor(QPalette::ButtonText, QColor(c.r, c.g, c.b));
        b->setPalette(pal);
    }
}

// ---- ComboBox ------------------------------------------------------------------------

ComboBox::ComboBox(fw::Window& window) : fw::Control(window) {
    auto* c = new QComboBox();
    c->setEditable(true);
    // Pressing Enter in the field must not add the typed text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    // This signal comes for typing, for a chosen row and for setEditText alike, so TextChanged
    // also runs for changes made by the program.
    QObject::connect(c, &QComboBox::editTextChanged, c, [this](const QString&) {
        if (TextChanged) TextChanged(*this);
    });
    AttachWidget(c);
    if (c->lineEdit()) c->lineEdit()->installEventFilter(new KeyFilter(*this));
}

QComboBox* ComboBox::View() const { return static_cast<QComboBox*>(Widget()); }

void ComboBox::AddRow(const std::string& text) {
    if (QComboBox* c = View()) {
        // Adding a row to an empty list would choose it and change the text.
        QString keep = c->currentText();
        c->addItem(Q(text));
        // Restores the text only when the new row replaced it, which avoids a needless call. When
        // it did, TextChanged can run for the replacement and again for the restoring.
        if (c->currentText() != keep) c->setEditText(keep);
    }
}

int ComboBox::ListCount() const { return View() ? View()->count() : 0; }

std::string ComboBox::List(int row) const {
    if (!View() || row < 0 || row >= View()->count()) return {};
    return View()->itemText(row).toStdString();
}

std::string ComboBox::Text() const { return View() ? View()->currentText().toStdString() : std::string(); }

void ComboBox::SetText(const std::string& text) {
    QComboBox* c = View();
    if (!c) return;
    if (c->currentText() == Q(text)) {
        // The same text: the platform raises the change all the same.
        if (TextChanged) TextChanged(*this);
        return;
    }
    // Qt signals this change itself and the constructor's connection runs TextChanged; a direct
    // call here would run it twice.
    c->setEditText(Q(text));
}

void ComboBox::SetTextSize(double size) { PointSize(View(), size); }

// ---- UpDownArrows --------------------------------------------------------------------


// ---- ListBox -------------------------------------------------------------------------

ListBox::ListBox(fw::Window& window) : fw::Control(window) {
    auto* t = new QTableWidget();
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setShowGrid(false);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->verticalHeader()->hide();
    // The cells are copies that the next Refresh overwrites, so typing into them would change
    // nothing in the table behind.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AttachWidget(t);
}

QTableWidget* ListBox::View() const { return static_cast<QTableWidget*>(Widget()); }

void ListBox::SetColumns(const std::vector<std::string>& headings, const std::string& widths) {
    mHeadings = headings;
    mWidths = widths;
    QTableWidget* t = View();
    if (!t) return;
    // The column count must be set before the labels, because Qt ignores labels beyond the
    // existing columns.
    t->setColumnCount(static_cast<int>(headings.size()));
    QStringList labels;
    for (const std::string& h : headings) labels << Q(h);
    t->setHorizontalHeaderLabels(labels);
    // HasHeading is read here, so it must be set before this call to count.
    t->horizontalHeader()->setVisible(HasHeading);
    const int n = fw::CountFields(widths, ",");
    // Fields count from 1 and Qt columns from 0: "40,60" gives column 0 a width of 40 and column 1
    // a width of 60. Surplus widths are ignored, and columns without one keep theirs.
    for (int i = 1; i <= n && i <= ColumnCount(); ++i) t->setColumnWidth(i - 1, fw::ToInt32(fw::Val(fw::NthField(widths, ",", i))));
}

std::string ListBox::Heading(int column) const {
    if (column < 0 || column >= ColumnCount()) return {};
    return mHeadings[static_cast<size_t>(column)];
}

void ListBox::SetVisible(bool visible) {
    fw::Control::SetVisible(visible);
    // Refresh does nothing while the list is hidden, so changes made meanwhile are caught up here,
    // once the base class has made it visible.
    if (visible) Refresh();
}

void ListBox::Refresh() {
    QTableWidget* t = View();
    if (!t || !mTable) return;
    // The table is filled only while it is shown: the graph table itself is the data.
    if (!Visible()) return;
    const int rows = mTable->ListCount();
    // Rows beyond the new count are dropped with their items. In the rows that stay, setItem
    // deletes the old item and takes ownership of the new one. The column loop stops at the
    // smaller of the two counts, so a list may show fewer columns than the table has.
    t->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < ColumnCount() && c < GraphTable::kColumnCount; ++c)
            t->setItem(r, c, new QTableWidgetItem(Q(mTable->Cell(r, c))));
    fw::Control::Refresh();
}

}  // namespace ControlesDocument
