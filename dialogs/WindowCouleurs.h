// WindowCouleurs: the colours dialog. It edits a working copy of a
// document's colours held in eighteen properties: the fill, median-line,
// outline and screen colours, the two ends of the graph-face and
// interlace-region ramps, the harmony with its three settings, the loop and
// band counts and the four loop-colour lists. It works on
// Globals::ListeParametresCouleurs{Color,Integer,String,Boolean}Palette.
//
// Initialisation copies the arrays into the properties and shows them in the
// swatches and the four palette strips; OK (MiseAJourParametres) writes the
// properties back; Cancel writes nothing. Every handler works on the
// properties and the controls alone. Colours move between strips and swatches
// as colour drag texts "r;g;b;source".
//
// The dialog's captions are not translated.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/DialogueParametres.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/StandardControls.h"

class QObject;
class QPushButton;

namespace ControlesCouleurs {

// A canvas whose press, release, drop and paint go to its owner. Open()
// runs when the window opens.
class Toile : public fw::Canvas {
public:
    explicit Toile(fw::Window& window) : fw::Canvas(window) {}

    std::function<void(Toile&)> Open;
    std::function<void(Toile&, fw::Graphics&)> Paint;
    std::function<bool(Toile&, int x, int y)> MouseDown;
    std::function<void(Toile&, int x, int y)> MouseUp;
    std::function<void(Toile&, fw::DragItem&, int action)> DropObject;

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
    void Event_DropObject(fw::DragItem& item, int action) override {
        if (DropObject) DropObject(*this, item, action);
    }
};

// A swatch: a filled rectangle with a one-pixel black border, with the same
// events.
class Nuancier : public ControlesDialogues::Rectangle {
public:
    explicit Nuancier(fw::Window& window) : ControlesDialogues::Rectangle(window) {}

    std::function<void(Nuancier&)> Open;
    std::function<bool(Nuancier&, int x, int y)> MouseDown;
    std::function<void(Nuancier&, int x, int y)> MouseUp;
    std::function<void(Nuancier&, fw::DragItem&, int action)> DropObject;

    // Sets the fill and repaints.
    void SetFillColor(fw::Color c);

    void Event_Open() override {
        if (Open) Open(*this);
    }
    bool Event_MouseDown(int x, int y) override { return MouseDown ? MouseDown(*this, x, y) : false; }
    void Event_MouseUp(int x, int y) override {
        if (MouseUp) MouseUp(*this, x, y);
    }
    void Event_DropObject(fw::DragItem& item, int action) override {
        if (DropObject) DropObject(*this, item, action);
    }
};

using UpDownArrows = ControlesDialogues::UpDownArrows;

// A sticky bevel button: a click presses it and it stays pressed until code
// releases it; each click raises Action. SetValue raises nothing.
class BevelButton : public fw::Control {
public:
    explicit BevelButton(fw::Window& window);

    std::string Caption() const { return mCaption; }
    void SetCaption(const std::string& caption);
    void SetTextSize(double size);
    bool Value() const;
    void SetValue(bool pressed);
    // Clicks the button as the user would.
    void Push();

    std::function<void(BevelButton&)> Action;

    QPushButton* View() const;

private:
    std::string mCaption;
};

}  // namespace ControlesCouleurs

class WindowCouleurs : public DialogueParametres {
public:
    using Toile = ControlesCouleurs::Toile;
    using Nuancier = ControlesCouleurs::Nuancier;
    using UpDownArrows = ControlesCouleurs::UpDownArrows;
    using BevelButton = ControlesCouleurs::BevelButton;

    WindowCouleurs();
    ~WindowCouleurs() override;

    // The open colours dialog, or a new one.
    static std::shared_ptr<WindowCouleurs> Instance();
    // The open colours dialog; null when none is open.
    static std::shared_ptr<WindowCouleurs> Ouverte();

    // The colour picker the dialog opens: the colour to start from and the
    // prompt; true, with the colour, when the user chose one. The framework's
    // picker unless a test puts its own.
    static std::function<bool(fw::Color& couleur, const std::string& invite)>& SelecteurCouleur();

    // ---- The working copy, in its declared order ------------------------------------------
    int32_t NombreBandesDifferentes = 0;
    std::string ListeCouleursBouclesC;
    fw::Color CouleurTraitMedian;
    std::string ListeCouleursBoucles;
    std::string ListeCouleursBouclesTM;
    std::string ListeCouleursBouclesDegradesBandes;
    int32_t NombreBandesDegrade = 0;
    fw::Color CouleurFond;
    int32_t HarmonieChoisie = 0;
    int32_t PourcentageTeinte = 0;
    int32_t PourcentageSaturation = 0;
    int32_t PourcentageLuminosite = 0;
    fw::Color CouleurFondCanvas;
    fw::Color CouleurPolygonesGrapheStart;
    fw::Color CouleurPolygonesGrapheEnd;
    fw::Color CouleurPolygonesEntrelacsEnd;
    fw::Color CouleurPolygonesEntrelacsStart;
    fw::Color CouleurContour;

    // ---- Controls -----------------------------------------------------------------------------
    ControlesDialogues::Rectangle& Rectangle2() { return *mRectangle2; }
    ControlesDialogues::Rectangle& Rectangle3() { return *mRectangle3; }
    Toile& CanvasPaletteContour() { return *mCanvasPaletteContour; }
    Toile& Canvas1() { return *mCanvas1; }
    Nuancier& RectangleCouleurTraitMedian() { return *mRectangleCouleurTraitMedian; }
    Toile& Canvas2() { return *mCanvas2; }
    Toile& CanvasPaletteTraitMedian() { return *mCanvasPaletteTraitMedian; }
    Toile& CanvasPaletteDegradesBandes() { return *mCanvasPaletteDegradesBandes; }
    Toile& CanvasPaletteFond() { return *mCanvasPaletteFond; }
    Nuancier& RectangleCouleurFond() { return *mRectangleCouleurFond; }
    Toile& Canvas3() { return *mCanvas3; }
    fw::CheckBox& CheckBox1CouleurParBoucle() { return *mCheckBox1CouleurParBoucle; }
    BevelButton& BevelButton3() { return *mBevelButton3; }
    BevelButton& BevelButton4() { return *mBevelButton4; }
    BevelButton& BevelButton2() { return *mBevelButton2; }
    Toile& CanvasCercleChromatique() { return *mCanvasCercleChromatique; }
    fw::Label& StaticText12() { return *mStaticText12; }
    UpDownArrows& UpDownArrows7() { return *mUpDownArrows7; }
    UpDownArrows& UpDownArrows6() { return *mUpDownArrows6; }
    fw::Label& StaticText11() { return *mStaticText11; }
    UpDownArrows& UpDownArrows5() { return *mUpDownArrows5; }
    UpDownArrows& UpDownArrows4() { return *mUpDownArrows4; }
    UpDownArrows& UpDownArrows3() { return *mUpDownArrows3; }
    fw::Label& StaticText10() { return *mStaticText10; }
    Nuancier& RectangleCouleurCanvas1() { return *mRectangleCouleurCanvas1; }
    fw::Label& StaticText4() { return *mStaticText4; }
    Nuancier& RectangleCouleurPolygonesGrapheEnd() { return *mRectangleCouleurPolygonesGrapheEnd; }
    fw::Label& StaticText5() { return *mStaticText5; }
    Toile& CanvasCouleurPolygonesGraphe() { return *mCanvasCouleurPolygonesGraphe; }
    Nuancier& RectangleCouleurPolygonesGrapheStart() { return *mRectangleCouleurPolygonesGrapheStart; }
    Nuancier& RectangleCouleurPolygonesEntrelacsEnd() { return *mRectangleCouleurPolygonesEntrelacsEnd; }
    Toile& CanvasCouleurPolygonesEntrelacs() { return *mCanvasCouleurPolygonesEntrelacs; }
    Nuancier& RectangleCouleurPolygonesEntrelacsStart() { return *mRectangleCouleurPolygonesEntrelacsStart; }
    fw::Label& StaticText6() { return *mStaticText6; }
    ControlesDialogues::ComboBox& ComboBoxNbBandesDegrade() { return *mComboBoxNbBandesDegrade; }
    fw::Label& StaticText7() { return *mStaticText7; }
    Nuancier& RectangleCouleurContour() { return *mRectangleCouleurContour; }
    fw::TextArea& EditField1() { return *mEditField1; }

    // ---- Palette strips ---------------------------------------------------------------------
    // Paints `canvas` from `liste`: the gradient grid for CanvasPaletteDegradesBandes,
    // a plain strip for any other; appends its trace to EditField1.
    void ColorisationCanvasPalette(Toile& canvas, const std::string& liste);
    // A press: a drag of the colour under the mouse.
    bool PaletteMouseDown(Toile& strip, int x, int y);
    void CanvasPaletteFond_MouseUp(Toile& strip, int x, int y);
    void CanvasPaletteTraitMedian_MouseUp(Toile& strip, int x, int y);
    void CanvasPaletteContour_MouseUp(Toile& strip, int x, int y);
    void CanvasPaletteDegradesBandes_MouseUp(Toile& strip, int x, int y);

    // ---- Gradient previews ------------------------------------------------------------------
    // Paints the ramp from `debut` to `fin` over the canvas's own surface.
    void DegradeCanvas(Toile& canvas, fw::Color debut, fw::Color fin);

    // ---- Loop colouring -------------------------------------------------------------------------
    void CheckBox1CouleurParBoucle_Action(fw::CheckBox& box);
    void BevelButton_Action(BevelButton& b);
    void UpDownArrows_Click(UpDownArrows& a, bool haut);
    // The combo's key: an end of line empties the lists; always false.
    bool ComboBoxNbBandesDegrade_KeyDown(ControlesDialogues::ComboBox& combo, const std::string& key);
    void ComboBoxNbBandesDegrade_TextChanged(ControlesDialogues::ComboBox& combo);
    void ComboBoxNbBandesDegrade_Open(ControlesDialogues::ComboBox& combo);

    void MiseAJourParametres() override;
    void Initialisation() override;
    void Localisation() override;

    // The four loop-colour lists emptied (fill, outline, median line, gradient).
    void ViderListes();

private:
    // The swatches' family: the property each shows.
    struct Membre;
    const Membre* MembreDe(const Nuancier& n) const;
    fw::Color& Propriete(const Membre& m);
    bool NuancierMouseDown(Nuancier& n);
    void NuancierMouseUp(Nuancier& n, int x, int y);
    void NuancierDrop(Nuancier& n, fw::DragItem& item);
    void RedessinerRampe(const Membre& m);
    void Tracer(const std::string& texte);
    // Whether the release lies on the strip's picture, and the colour there.
    bool CouleurSous(Toile& strip, int x, int y, fw::Color& c) const;
    // The picker on `depart`; the chosen colour when it differs.
    bool Choisir(fw::Color depart, fw::Color& choisie) const;

    std::unique_ptr<ControlesDialogues::Rectangle> mRectangle2, mRectangle3;
    std::unique_ptr<Toile> mCanvasPaletteContour, mCanvas1;
    std::unique_ptr<Nuancier> mRectangleCouleurTraitMedian;
    std::unique_ptr<Toile> mCanvas2, mCanvasPaletteTraitMedian, mCanvasPaletteDegradesBandes, mCanvasPaletteFond;
    std::unique_ptr<Nuancier> mRectangleCouleurFond;
    std::unique_ptr<Toile> mCanvas3;
    std::unique_ptr<fw::CheckBox> mCheckBox1CouleurParBoucle;
    std::unique_ptr<BevelButton> mBevelButton3, mBevelButton4, mBevelButton2;
    std::unique_ptr<Toile> mCanvasCercleChromatique;
    std::unique_ptr<fw::Label> mStaticText12;
    std::unique_ptr<UpDownArrows> mUpDownArrows7, mUpDownArrows6;
    std::unique_ptr<fw::Label> mStaticText11;
    std::unique_ptr<UpDownArrows> mUpDownArrows5, mUpDownArrows4, mUpDownArrows3;
    std::unique_ptr<fw::Label> mStaticText10;
    std::unique_ptr<Nuancier> mRectangleCouleurCanvas1;
    std::unique_ptr<fw::Label> mStaticText4;
    std::unique_ptr<Nuancier> mRectangleCouleurPolygonesGrapheEnd;
    std::unique_ptr<fw::Label> mStaticText5;
    std::unique_ptr<Toile> mCanvasCouleurPolygonesGraphe;
    std::unique_ptr<Nuancier> mRectangleCouleurPolygonesGrapheStart, mRectangleCouleurPolygonesEntrelacsEnd;
    std::unique_ptr<Toile> mCanvasCouleurPolygonesEntrelacs;
    std::unique_ptr<Nuancier> mRectangleCouleurPolygonesEntrelacsStart;
    std::unique_ptr<fw::Label> mStaticText6;
    std::unique_ptr<ControlesDialogues::ComboBox> mComboBoxNbBandesDegrade;
    std::unique_ptr<fw::Label> mStaticText7;
    std::unique_ptr<Nuancier> mRectangleCouleurContour;
    std::unique_ptr<fw::TextArea> mEditField1;
    std::unique_ptr<QObject> mFiltreTouches;
};
