// The control kinds of the parameter dialogs that the framework's standard set
// lacks: the framed rectangle (separators and the button bar), the picture
// canvas that frames its picture, the editable combo box and the radio
// button. Their events are std::function members that the dialog binds.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "framework/core/Color.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Control.h"
#include "framework/ui/StandardControls.h"

class QComboBox;
class QRadioButton;
class QWidget;

namespace ControlesDialogues {

// The dialogs' text sizes are those of their design, whose points are screen
// pixels: the point size that gives text of `taille` pixels on this screen.
double TailleEcran(double taille);

// Sets the background colour of a text field (the text stays black).
void CouleurDeFond(fw::TextField& champ, fw::Color fond);
// Sets the keyboard order: each control after the one before it.
void OrdreTabulation(std::initializer_list<fw::Control*> ordre);

// ---- Rectangle -----------------------------------------------------------------------

// A filled rectangle with a border BorderWidth pixels wide: top and left sides
// in TopLeftColor, bottom and right sides in BottomRightColor.
class Rectangle : public fw::Canvas {
public:
    explicit Rectangle(fw::Window& window);

    fw::Color FillColor{255, 255, 255};
    int BorderWidth = 1;
    fw::Color TopLeftColor{0, 0, 0};
    fw::Color BottomRightColor{0, 0, 0};

    void Event_Paint(fw::Graphics& g) override;
};

// ---- Picture canvas ----------------------------------------------------------------

// A canvas that shows its backdrop picture and raises Paint over it.
class Toile : public fw::Canvas {
public:
    explicit Toile(fw::Window& window);

    std::function<void(Toile&, fw::Graphics&)> Paint;
    void Event_Paint(fw::Graphics& g) override {
        if (Paint) Paint(*this, g);
    }
};

// ---- Combo box -----------------------------------------------------------------------

// An editable text with a list of rows. Setting the text from code raises
// TextChanged as typing does.
class ComboBox : public fw::Control {
public:
    explicit ComboBox(fw::Window& window);

    void AddRow(const std::string& text);
    int ListCount() const;
    std::string List(int row) const;
    // The chosen row (-1 when the text is not a row's own choice).
    int ListIndex() const;
    void SetListIndex(int row);
    std::string Text() const;
    void SetText(const std::string& text);
    void SetTextSize(double size);

    std::function<void(ComboBox&)> Open;
    std::function<void(ComboBox&)> TextChanged;

    void Event_Open() override {
        if (Open) Open(*this);
    }

    QComboBox* View() const;
};

// ---- Up/down arrows --------------------------------------------------------------------

// A pair of arrows: a press in the upper half raises Up, in the lower half Down.
class UpDownArrows : public fw::Canvas {
public:
    explicit UpDownArrows(fw::Window& window) : fw::Canvas(window) {}

    std::function<void(UpDownArrows&)> Up;
    std::function<void(UpDownArrows&)> Down;

    void Event_Paint(fw::Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
};

// ---- Radio button ----------------------------------------------------------------------

// A radio button that is no member of an automatic group: the dialog keeps its
// buttons apart in its handlers. A click on a button that is not selected
// selects it and raises Action; a click on the selected one changes nothing.
// Setting the value from code raises nothing.
class RadioButton : public fw::Control {
public:
    explicit RadioButton(fw::Window& window);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    void SetTextSize(double size);
    bool Value() const;
    void SetValue(bool selected);
    // Clicks the button as the user would.
    void Push();

    std::function<void(RadioButton&)> Action;

    QRadioButton* View() const;

private:
    std::string mCaption;
};

}  // namespace ControlesDialogues
