// WindowWeavingLoom: the weave editor. A fixed window of 260 x 361 pixels
// with the 24 x 24 grid `CanvasArmure` of the weave pattern, the picture of
// warp and weft `Canvas1` above the weft combo `ComboBoxTrame` (cells per
// row, left) and the warp combo `ComboBoxChaine` (rows, right), and the Apply
// button `BevelButton1`.
//
// The editor works on its own copy of the pattern (fabric/Armure.h,
// EditeurArmure): a click on a cell of the block toggles it with its repeats,
// a new count makes the pattern the checkerboard of the new counts. Apply
// writes the pattern into `Globals::ArmureTissus` and closes the window;
// closing it with its close box leaves the stored pattern as it was. Whether
// the last showing ended with Apply is `Applique()`: the document builds its
// braid only then.
//
// One window at a time: `Instance()` gives the open editor or makes a new
// one, which opens on the stored pattern.
#pragma once

#include <memory>

#include "dialogs/ControlesDialogues.h"
#include "fabric/Armure.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/StandardControls.h"
#include "framework/ui/Window.h"

class WindowWeavingLoom : public fw::Window {
public:
    WindowWeavingLoom();

    // The open editor, or a new one.
    static std::shared_ptr<WindowWeavingLoom> Instance();

    // The grid: shows its picture and takes the presses on its cells.
    class Grille : public fw::Canvas {
    public:
        explicit Grille(fw::Window& window) : fw::Canvas(window) {}
        std::function<void(Grille&)> Open;
        std::function<bool(Grille&, int x, int y)> MouseDown;
        void Event_Open() override {
            if (Open) Open(*this);
        }
        bool Event_MouseDown(int x, int y) override { return MouseDown ? MouseDown(*this, x, y) : false; }
    };

    Grille& CanvasArmure() { return mCanvasArmure; }
    ControlesDialogues::ComboBox& ComboBoxChaine() { return mComboBoxChaine; }
    ControlesDialogues::ComboBox& ComboBoxTrame() { return mComboBoxTrame; }
    fw::PushButton& BevelButton1() { return mBevelButton1; }
    ControlesDialogues::Toile& Canvas1() { return mCanvas1; }

    const Armure::EditeurArmure& Editeur() const { return mEditeur; }
    // True once Apply has written the pattern.
    bool Applique() const { return mApplique; }

    // ---- Handlers ----------------------------------------------------------------
    void CanvasArmure_Open(Grille& canvas);
    bool CanvasArmure_MouseDown(Grille& canvas, int x, int y);
    void ComboBoxChaine_Open(ControlesDialogues::ComboBox& combo);
    void ComboBoxTrame_Open(ControlesDialogues::ComboBox& combo);
    void ComboBoxChaine_Change(ControlesDialogues::ComboBox& combo);
    void ComboBoxTrame_Change(ControlesDialogues::ComboBox& combo);
    void BevelButton1_Action();
    void Canvas1_Paint(ControlesDialogues::Toile& canvas, fw::Graphics& g);
    void Event_Open() override;

    // Draws the whole grid from the pattern being edited.
    void DessinerArmure();
    // Shows `compte` in the combo when its text reads another count.
    void MontrerLeCompte(ControlesDialogues::ComboBox& combo, int32_t compte);
    // The button's caption and the window's title in the current language.
    void LocalisationWindowWeavingloom();

private:
    // Repaints cell (cx, cy) of the block (from 0) and its repeats.
    void DessinerCase(Armure::CaseBloc c);

    Armure::EditeurArmure mEditeur;
    bool mApplique = false;
    // Set while the program itself writes the combos' texts: no count change.
    bool mTexteDuProgramme = false;

    Grille mCanvasArmure{*this};
    ControlesDialogues::ComboBox mComboBoxChaine{*this};
    ControlesDialogues::ComboBox mComboBoxTrame{*this};
    fw::PushButton mBevelButton1{*this};
    ControlesDialogues::Toile mCanvas1{*this};
};
