/*
 * Builds the common frame of the parameter dialogs and carries the user's answer back through
 * Globals. The constructor sizes and centres the window, a derived dialog calls CreerBarre to add
 * the two answer buttons, and Event_Open then fills captions and values. A press on OK has the
 * derived dialog write its controls to the exchange arrays before the flag goes up; Cancel lowers
 * the flag and leaves the arrays alone. The free functions at the end give labels, check boxes and
 * separators their shared look.
 */
#include "dialogs/DialogueParametres.h"

#include <QCheckBox>
#include <QPalette>
#include <QWidget>

#include "app/Globals.h"
#include "app/ui/InterfacePictures.h"
#include "app/ui/Placement.h"

namespace {

const fw::Color kGris{102, 102, 102};
const fw::Color kBarre{25, 25, 25};

}  // namespace

DialogueParametres::DialogueParametres(int largeur, int hauteur, const std::string& titre)
    : fw::Window(fw::WindowFrame::Modal), mLargeur(largeur), mHauteur(hauteur) {
    Resizable = false;
    ZoomIcon = false;
    // A floating window with a title bar, a close box and a minimise box, and
    // no zoom box.
    if (QWidget* fenetre = Widget())
        fenetre->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    MinWidth = 64;
    MinHeight = 64;
    SetTitle(titre);
    SetBackColor(kGris);
    // Left() and Top() are passed back unchanged: this call sets the size, and the centring after
    // it works on that final size.
    SetBounds(Left(), Top(), largeur, hauteur);
    CentreOnMainScreen(*this);
}

// The accessors Rectangle1(), CanvasCadreSelectionOK() and CanvasCadreSelectionCancel()
// dereference pointers that stay null until this has run.
void DialogueParametres::CreerBarre() {
    mRectangle1 = std::make_unique<ControlesDialogues::Rectangle>(*this);
    mRectangle1->Name = "Rectangle1";
    mRectangle1->SetBounds(0, mHauteur - 50, mLargeur, 50);
    mRectangle1->FillColor = kBarre;
    mRectangle1->TopLeftColor = kBarre;
    mRectangle1->BottomRightColor = kBarre;

    mOK = std::make_unique<ClassBouton>(*this);
    mCancel = std::make_unique<ClassBouton>(*this);
    struct Bouton {
        ClassBouton& b;
        const char* nom;
        int left;
    };
    // Places are measured from the bottom right corner. In a window of 448 x 504 the bar starts at
    // 454, Cancel stands at (369, 464) and OK at (398, 464); 30-pixel buttons set 29 apart share
    // one pixel column.
    for (const Bouton& x : {Bouton{*mCancel, "CanvasCadreSelectionCancel", mLargeur - 79},
                            Bouton{*mOK, "CanvasCadreSelectionOK", mLargeur - 50}}) {
        x.b.Name = x.nom;
        x.b.SetBounds(x.left, mHauteur - 40, 30, 30);
        x.b.EraseBackground = true;
    }
    mOK->Open_Individuel = [this](ClassBouton& b) { CanvasCadreSelectionOK_Open_Individuel(b); };
    mOK->MouseDown_Individuel = [this](ClassBouton& b) { CanvasCadreSelectionOK_MouseDown_Individuel(b); };
    mCancel->Open_Individuel = [this](ClassBouton& b) { CanvasCadreSelectionCancel_Open_Individuel(b); };
    mCancel->MouseDown_Individuel = [this](ClassBouton& b) { CanvasCadreSelectionCancel_MouseDown_Individuel(b); };
}

void DialogueParametres::CanvasCadreSelectionOK_Open_Individuel(ClassBouton& bouton) {
    bouton.ImageFondMasqueOff = InterfacePictures::Fond_ClassBouton_MasqueOff_30px();
    bouton.ImageFondMasqueOn = InterfacePictures::Fond_ClassBouton_MasqueOn_30px();
    bouton.ImageFond = InterfacePictures::BoutonOK();
}

void DialogueParametres::CanvasCadreSelectionCancel_Open_Individuel(ClassBouton& bouton) {
    bouton.ImageFondMasqueOff = InterfacePictures::Fond_ClassBouton_MasqueOff_30px();
    bouton.ImageFondMasqueOn = InterfacePictures::Fond_ClassBouton_MasqueOn_30px();
    bouton.ImageFond = InterfacePictures::BoutonCancel();
}

void DialogueParametres::CanvasCadreSelectionOK_MouseDown_Individuel(ClassBouton&) {
    // Arrays first, then the flag, then Close: by the time the dialog shuts, whoever sees the flag
    // True finds the new values in place.
    MiseAJourParametres();
    Globals::AppliquerParametresPalette = true;
    Close();
}

void DialogueParametres::CanvasCadreSelectionCancel_MouseDown_Individuel(ClassBouton&) {
    Globals::AppliquerParametresPalette = false;
    Close();
}

void DialogueParametres::Event_Open() {
    Localisation();
    Initialisation();
}

void ReglerLabel(fw::Label& label, const std::string& nom, int left, int top, int width, int height,
                 const std::string& texte, double taille) {
    label.Name = nom;
    label.SetBounds(left, top, width, height);
    label.SetText(texte);
    label.SetTextColor(fw::Color(255, 255, 255));
    label.SetTextAlign(fw::TextAlign::Left);
    label.SetMultiline(false);
    // A size of 0 or less leaves the label's own text size; ReglerCheckBox has no such test and
    // applies what it is given.
    if (taille > 0) label.SetTextSize(ControlesDialogues::TailleEcran(taille));
}

void ReglerCheckBox(fw::CheckBox& box, const std::string& nom, int left, int top, int width, int height,
                    const std::string& texte, double taille) {
    box.Name = nom;
    box.SetBounds(left, top, width, height);
    box.SetCaption(texte);
    box.SetTextSize(ControlesDialogues::TailleEcran(taille));
    if (QCheckBox* c = box.View()) {
        // The palette is copied, changed in one role and set back, so the other colours of the box
        // stay as they were.
        QPalette p = c->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        c->setPalette(p);
    }
}

void ReglerSeparateur(ControlesDialogues::Rectangle& r, const std::string& nom, int left, int top, int width,
                      int height) {
    r.Name = nom;
    r.SetBounds(left, top, width, height);
    r.FillColor = fw::Color(255, 255, 255);
    // The border takes the window's back colour and so melts into the ground.
    r.TopLeftColor = kGris;
    r.BottomRightColor = kGris;
}
