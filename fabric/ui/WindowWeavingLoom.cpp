/*
 * Builds the weave window and routes its control events to mEditeur, whose answers decide how much
 * of the grid picture is drawn again. A press on the grid goes through Clic to DessinerCase, which
 * repaints one cell and its repeats in the existing backdrop, while a change of count goes through
 * MontrerLeCompte to DessinerArmure, which makes a new picture. The pattern is copied in from
 * Globals::ArmureTissus at construction and again when the canvas opens. It goes back only in
 * BevelButton1_Action.
 */
#include "fabric/ui/WindowWeavingLoom.h"

#include <QWidget>
#include <cmath>

#include "app/Globals.h"
#include "app/Translation.h"
#include "app/ui/InterfacePictures.h"
#include "app/ui/Placement.h"
#include "framework/core/BackgroundTask.h"
#include "framework/core/Text.h"
#include "framework/ui/Graphics.h"
#include "framework/ui/Picture.h"

namespace {

// A weak reference, so it never keeps the window alive; once the last owner lets go, lock() gives
// null and Instance builds another.
std::weak_ptr<WindowWeavingLoom> gOuverte;

constexpr int kLargeur = 260, kHauteur = 361;

// Qt::NoFocus stops a click from taking the keyboard focus away from the two combos; a control
// without a widget is skipped.
void SansFocus(fw::Control& c) {
    if (QWidget* w = c.Widget()) w->setFocusPolicy(Qt::NoFocus);
}

void ReglerCombo(ControlesDialogues::ComboBox& combo, const char* nom, int left, int top) {
    combo.Name = nom;
    combo.SetBounds(left, top, 100, 20);
    combo.SetTextSize(ControlesDialogues::TailleEcran(12));
    combo.AddRow("2");
    // ReglerCombo runs before TextChanged is assigned, so a text change raised by this selection
    // finds no handler and leaves the pattern in mEditeur alone.
    combo.SetListIndex(0);
}

}  // namespace

WindowWeavingLoom::WindowWeavingLoom()
    : fw::Window(fw::WindowFrame::Modal), mEditeur(Globals::ArmureTissus) {
    Resizable = false;
    ZoomIcon = false;
    SetTitle("Armure");
    SetBounds(Left(), Top(), kLargeur, kHauteur);
    // Centring comes after SetBounds so that it works from the final size.
    CentreOnMainScreen(*this);

    mCanvasArmure.Name = "CanvasArmure";
    mCanvasArmure.SetBounds(10, 10, Armure::kTailleImageGrille, Armure::kTailleImageGrille);
    SansFocus(mCanvasArmure);
    mCanvasArmure.Open = [this](Grille& c) { CanvasArmure_Open(c); };
    mCanvasArmure.MouseDown = [this](Grille& c, int x, int y) { return CanvasArmure_MouseDown(c, x, y); };

    ReglerCombo(mComboBoxChaine, "ComboBoxChaine", 149, 303);
    mComboBoxChaine.Open = [this](ControlesDialogues::ComboBox& c) { ComboBoxChaine_Open(c); };
    mComboBoxChaine.TextChanged = [this](ControlesDialogues::ComboBox& c) { ComboBoxChaine_Change(c); };
    ReglerCombo(mComboBoxTrame, "ComboBoxTrame", 10, 304);
    mComboBoxTrame.Open = [this](ControlesDialogues::ComboBox& c) { ComboBoxTrame_Open(c); };
    mComboBoxTrame.TextChanged = [this](ControlesDialogues::ComboBox& c) { ComboBoxTrame_Change(c); };

    mBevelButton1.Name = "BevelButton1";
    mBevelButton1.SetBounds(10, 336, 239, 22);
    mBevelButton1.SetCaption("Appliquer");
    SansFocus(mBevelButton1);
    mBevelButton1.OnAction = [this] { BevelButton1_Action(); };

    mCanvas1.Name = "Canvas1";
    mCanvas1.SetBounds(10, 256, Armure::kTailleImageGrille, 40);
    SansFocus(mCanvas1);
    mCanvas1.SetBackdrop(InterfacePictures::DessinChaineTrame());
    mCanvas1.Paint = [this](ControlesDialogues::Toile& c, fw::Graphics& g) { Canvas1_Paint(c, g); };
}

std::shared_ptr<WindowWeavingLoom> WindowWeavingLoom::Instance() {
    // IsOpen is tested as well because someone may still hold a window that has been closed, and
    // such a window must not be handed out again.
    if (auto ouverte = gOuverte.lock(); ouverte && ouverte->IsOpen()) return ouverte;
    auto nouvelle = std::make_shared<WindowWeavingLoom>();
    gOuverte = nouvelle;
    return nouvelle;
}

// ---- Opening ---------------------------------------------------------------------------

void WindowWeavingLoom::CanvasArmure_Open(Grille&) {
    // Copies the stored pattern again, so a pattern stored between construction and opening is the
    // one edited.
    mEditeur = Armure::EditeurArmure(Globals::ArmureTissus);
    DessinerArmure();
}

void WindowWeavingLoom::ComboBoxChaine_Open(ControlesDialogues::ComboBox& combo) {
    // Row "2" is already there from ReglerCombo, so the list runs from 2 to kCasesGrille.
    for (int k = 3; k <= Armure::kCasesGrille; ++k) combo.AddRow(fw::Str(k));
}

void WindowWeavingLoom::ComboBoxTrame_Open(ControlesDialogues::ComboBox& combo) {
    for (int k = 3; k <= Armure::kCasesGrille; ++k) combo.AddRow(fw::Str(k));
}

void WindowWeavingLoom::Event_Open() {
    // The combos show the stored counts; writing them is no count change,
    // which would replace the stored pattern by a checkerboard.
    mTexteDuProgramme = true;
    mComboBoxChaine.SetText(fw::Str(mEditeur.NombreCasesV));
    mComboBoxTrame.SetText(fw::Str(mEditeur.NombreCasesH));
    mTexteDuProgramme = false;
    LocalisationWindowWeavingloom();
}

void WindowWeavingLoom::LocalisationWindowWeavingloom() {
    ModuleTraduction::TraductionFenetre();
    mBevelButton1.SetCaption(ModuleTraduction::Word(103));
    SetTitle(ModuleTraduction::Word(104));
}

// ---- The grid -------------------------------------------------------------------------

void WindowWeavingLoom::DessinerArmure() {
    using namespace Armure;
    // Drawing goes into a new picture that becomes the backdrop only at the end, so a repaint
    // during DoEvents does not show a half-drawn grid.
    auto image = fw::Picture::New(kTailleImageGrille, kTailleImageGrille, 32, kFondGrille);
    fw::Graphics& g = image->Graphics();
    g.AntiAlias = false;
    for (int i = 1; i <= kCasesGrille; ++i) {
        for (int j = 1; j <= kCasesGrille; ++j) {
            g.ForeColor = mEditeur.CouleurCase(i, j);
            g.FillRect((i - 1) * kPasGrille, (j - 1) * kPasGrille, kPasGrille, kPasGrille);
            fw::DoEvents();
        }
        fw::DoEvents();
    }
    // The lines must follow the cells, because each fill covers its whole square, including the
    // pixel row and column where a line runs.
    g.ForeColor = kLignes;
    g.PenWidth = g.PenHeight = 1;
    // One more line than there are cells: the last value of k closes the grid's far edge.
    for (int k = 0; k <= kCasesGrille; ++k) {
        g.DrawLine(0, k * kPasGrille, image->Width(), k * kPasGrille);
        fw::DoEvents();
    }
    for (int k = 0; k <= kCasesGrille; ++k) {
        g.DrawLine(k * kPasGrille, 0, k * kPasGrille, image->Height());
        fw::DoEvents();
    }
    mCanvasArmure.SetBackdrop(image);
}

void WindowWeavingLoom::DessinerCase(Armure::CaseBloc c) {
    using namespace Armure;
    fw::PicturePtr image = mCanvasArmure.Backdrop();
    // Without a backdrop there is nothing to patch, so the whole grid is drawn.
    if (!image) return DessinerArmure();
    fw::Graphics& g = image->Graphics();
    g.AntiAlias = false;
    const int h = mEditeur.NombreCasesH, v = mEditeur.NombreCasesV;
    // Division rounded up gives the block copies needed to cover the grid, the last one possibly
    // cut off. With 24 cells and h = 5, (24 + 4) / 5 gives 5 copies; block column cx = 4 then
    // lands on grid columns 5, 10, 15, 20 and 25, and the test below drops 25. Neither count may
    // be 0 here.
    const int copiesH = (kCasesGrille + h - 1) / h, copiesV = (kCasesGrille + v - 1) / v;
    for (int a = 0; a < copiesH; ++a) {
        for (int b = 0; b < copiesV; ++b) {
            // Block cells count from 0 and grid cells from 1, hence the added 1.
            const int i = c.cx + 1 + h * a, j = c.cy + 1 + v * b;
            if (i > kCasesGrille || j > kCasesGrille) continue;
            g.ForeColor = mEditeur.CouleurCase(i, j);
            // Starting one pixel in and filling one pixel less spares the grid lines, which are
            // not drawn again here.
            g.FillRect((i - 1) * kPasGrille + 1, (j - 1) * kPasGrille + 1, kPasGrille - 1, kPasGrille - 1);
            fw::DoEvents();
        }
        fw::DoEvents();
    }
    mCanvasArmure.SetBackdrop(image);
}

bool WindowWeavingLoom::CanvasArmure_MouseDown(Grille&, int x, int y) {
    // An empty answer from Clic leaves the picture untouched.
    if (const auto c = mEditeur.Clic(x, y)) DessinerCase(*c);
    return false;
}

// ---- The counts -------------------------------------------------------------------------

void WindowWeavingLoom::ComboBoxChaine_Change(ControlesDialogues::ComboBox& combo) {
    if (mTexteDuProgramme) return;
    mEditeur.ChangementChaine(combo.Text());
    // The count is read back from mEditeur rather than from the text, since the editor may have
    // settled on another one; the call must therefore follow ChangementChaine.
    MontrerLeCompte(combo, mEditeur.NombreCasesV);
    DessinerArmure();
}

void WindowWeavingLoom::ComboBoxTrame_Change(ControlesDialogues::ComboBox& combo) {
    if (mTexteDuProgramme) return;
    mEditeur.ChangementTrame(combo.Text());
    MontrerLeCompte(combo, mEditeur.NombreCasesH);
    DessinerArmure();
}

void WindowWeavingLoom::MontrerLeCompte(ControlesDialogues::ComboBox& combo, int32_t compte) {
    // A count typed beyond the grid (or below 0) is used bounded: the combo
    // then shows the count in use. An empty text, on the way to a new
    // count, stays as it is.
    if (fw::ToInt32(fw::Val(combo.Text())) == compte) return;
    // The flag keeps this SetText from re-entering the change handler that called this method.
    mTexteDuProgramme = true;
    combo.SetText(fw::Str(compte));
    mTexteDuProgramme = false;
}

// ---- Apply and the explanatory picture -----------------------------------------------

void WindowWeavingLoom::BevelButton1_Action() {
    // The pattern and mApplique are both written before Close, so code that runs on closing
    // already finds the new pattern and a true Applique().
    Globals::ArmureTissus = mEditeur.Texte();
    mApplique = true;
    Close();
}

void WindowWeavingLoom::Canvas1_Paint(ControlesDialogues::Toile& canvas, fw::Graphics& g) {
    g.ForeColor = fw::Color(0, 0, 0);
    g.PenWidth = g.PenHeight = 1;
    // The frame is painted over the canvas at each Paint, which leaves the picture obtained from
    // InterfacePictures unmarked.
    g.DrawRect(0, 0, canvas.Width(), canvas.Height());
}
