// The control kinds of the document window that the framework's standard set
// lacks: the framed rectangle, the oval, the bevel button, the combo box, the
// up/down arrows, the list box that holds the graph table, the plain canvas
// with its events as handlers, and a label that keeps its underline.
//
// Each raises its events through std::function members that the window binds
// (empty: nothing happens), as the program's own control classes do.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/ControlesDialogues.h"
#include "framework/core/Color.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/DragDrop.h"
#include "framework/ui/StandardControls.h"

class GraphTable;
class QComboBox;
class QPushButton;
class QTableWidget;

namespace ControlesDocument {

// The window's text sizes are those of its design, whose points are screen
// pixels: the point size that gives text of `taille` pixels on this screen.
double TailleEcran(double taille);

// ---- Label ---------------------------------------------------------------------------

// A label that can be underlined; the underline stays when the text size or
// the style changes.
class StaticText : public fw::Label {
public:
    using fw::Label::Label;

    bool Underline() const { return mUnderline; }
    void SetUnderline(bool underline);
    // The size in the design's points (see TailleEcran).
    void SetTextSize(double size);
    double TextSize() const { return mTaille; }
    void SetTextColor(fw::Color c);
    void SetTextAlign(fw::TextAlign align);
    void SetMultiline(bool multiline);

    std::function<void(StaticText&)> Open;
    void Event_Open() override {
        if (Open) Open(*this);
    }

private:
    void ApplyUnderline();
    bool mUnderline = false;
    double mTaille = 0;
};

// ---- Popup menu ----------------------------------------------------------------------

class PopupMenu : public fw::PopupMenu {
public:
    using fw::PopupMenu::PopupMenu;

    std::function<void(PopupMenu&)> Open;
    void Event_Open() override {
        if (Open) Open(*this);
    }
};

// ---- Rectangle -----------------------------------------------------------------------

// A filled rectangle with a border BorderWidth pixels wide: its top and left
// sides in TopLeftColor, its bottom and right sides in BottomRightColor, each
// falling back on BorderColor when not given.
class Rectangle : public fw::Canvas {
public:
    explicit Rectangle(fw::Window& window);

    fw::Color FillColor() const { return mFill; }
    void SetFillColor(fw::Color c);
    int BorderWidth = 1;
    fw::Color BorderColor{0, 0, 0};
    bool HasTopLeftColor = false, HasBottomRightColor = false;
    fw::Color TopLeftColor{0, 0, 0}, BottomRightColor{0, 0, 0};

    // Events for the window.
    std::function<void(Rectangle&)> Open;
    std::function<bool(Rectangle&, int, int)> MouseDown;
    std::function<void(Rectangle&, int, int)> MouseUp;
    // A text dropped on it (once it accepts dropped text).
    std::function<void(Rectangle&, fw::DragItem&)> DropObject;

    void Event_Open() override;
    void Event_Paint(fw::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_DropObject(fw::DragItem& item, int) override {
        if (DropObject) DropObject(*this, item);
    }

private:
    fw::Color mFill{255, 255, 255};
};

// ---- Oval ----------------------------------------------------------------------------

class Oval : public fw::Canvas {
public:
    explicit Oval(fw::Window& window);

    fw::Color FillColor{255, 255, 255};
    int BorderWidth = 1;
    fw::Color BorderColor{0, 0, 0};

    void Event_Paint(fw::Graphics& g) override;
};

// ---- Plain canvas ----------------------------------------------------------------------

class Toile : public fw::Canvas {
public:
    using fw::Canvas::Canvas;

    std::function<void(Toile&)> Open;
    std::function<void(Toile&, fw::Graphics&)> Paint;
    std::function<bool(Toile&, int, int)> MouseDown;
    std::function<void(Toile&, int, int)> MouseUp;
    // A text dropped on it (once it accepts dropped text).
    std::function<void(Toile&, fw::DragItem&)> DropObject;

    void Event_Open() override {
        if (Open) Open(*this);
    }
    void Event_Paint(fw::Graphics& g) override {
        if (Paint) Paint(*this, g);
    }
    bool Event_MouseDown(int x, int y) override { return MouseDown ? MouseDown(*this, x, y) : false; }
    void Event_MouseUp(int x, int y) override {
        if (MouseUp) MouseUp(*this, x, y);
    }
    void Event_DropObject(fw::DragItem& item, int) override {
        if (DropObject) DropObject(*this, item);
    }
};

// ---- Bevel button ----------------------------------------------------------------------

// A button with a caption that stays pressed when clicked (a click flips its
// value) and raises Action.
class BevelButton : public fw::Control {
public:
    explicit BevelButton(fw::Window& window);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    bool Value() const;
    // Sets the value without raising Action.
    void SetValue(bool pressed);
    void SetTextSize(double size);
    double TextSize() const { return mTextSize; }
    void SetTextColor(fw::Color c);

    std::function<void(BevelButton&)> Action;

    QPushButton* View() const;

private:
    std::string mCaption;
    double mTextSize = 0;
};

// ---- Combo box -------------------------------------------------------------------------

// An editable text with a list of rows. Setting the text from code raises
// TextChanged as typing does.
class ComboBox : public fw::Control {
public:
    explicit ComboBox(fw::Window& window);

    void AddRow(const std::string& text);
    int ListCount() const;
    std::string List(int row) const;
    std::string Text() const;
    void SetText(const std::string& text);
    void SetTextSize(double size);

    std::function<void(ComboBox&)> Open;
    std::function<void(ComboBox&)> TextChanged;
    // The key's text; true takes the key.
    std::function<bool(ComboBox&, const std::string&)> KeyDown;

    void Event_Open() override {
        if (Open) Open(*this);
    }

    QComboBox* View() const;
};

// ---- Up/down arrows --------------------------------------------------------------------

using UpDownArrows = ControlesDialogues::UpDownArrows;

// ---- List box --------------------------------------------------------------------------

// A list of rows and columns over a GraphTable; it shows the table's cells
// when it is shown or refreshed.
class ListBox : public fw::Control {
public:
    explicit ListBox(fw::Window& window);

    void SetTable(GraphTable* table) { mTable = table; }
    GraphTable* Table() const { return mTable; }

    int ColumnCount() const { return static_cast<int>(mHeadings.size()); }
    void SetColumns(const std::vector<std::string>& headings, const std::string& widths);
    std::string Heading(int column) const;
    std::string ColumnWidths() const { return mWidths; }
    bool HasHeading = true;

    void SetVisible(bool visible) override;
    void Refresh() override;

    QTableWidget* View() const;

private:
    GraphTable* mTable = nullptr;
    std::vector<std::string> mHeadings;
    std::string mWidths;
};

}  // namespace ControlesDocument
