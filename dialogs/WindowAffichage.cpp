/*
 * Shows the display switches as check boxes and turns the boxes back into switches on OK. The
 * constructor builds the boxes from one table, Initialisation loads them from the exchange array
 * with the exclusion rules held off, and CheckBox_Action applies those rules to later changes.
 * MiseAJourParametres then copies the boxes to the array as they stand.
 */
#include "dialogs/WindowAffichage.h"

#include "app/Globals.h"
#include "app/Translation.h"

namespace {

// A weak pointer does not keep a closed dialog alive; InstanceDe builds another once this one has
// expired or is no longer open.
std::weak_ptr<WindowAffichage> gOuverte;

// The boxes in their order of creation: switch, name, left, top, ticked,
// enabled, visible.
struct CaseSpec {
    // The number is the index in mCases and in the exchange array, and the offset of the caption.
    // The table must hold each number from 1 to Globals::Affichage::Count, or the loops over
    // Case(i) meet a null pointer.
    int i;
    const char* nom;
    int left, top;
    // `coche` is a starting state that Initialisation overwrites; `active` and `visible` are not
    // touched again here.
    bool coche, active, visible;
};
constexpr CaseSpec kCases[] = {
    {1, "CheckBoxAfficherGraphe", 10, 17, true, false, true},
    {2, "CheckBoxAfficherGrapheDual", 10, 39, false, true, true},
    {3, "CheckBoxAfficherTraitMedian", 10, 61, true, true, true},
    {4, "CheckBoxAfficherContours", 10, 83, true, true, true},
    {5, "CheckBoxAfficherFond", 10, 105, true, true, true},
    {6, "CheckBoxAfficherLaGrille", 10, 127, true, false, true},
    {7, "CheckBoxAfficherQueLeGraphe", 10, 149, false, true, true},
    {8, "CheckBoxAfficherPolygonesEntrelacs", 10, 171, false, true, true},
    {9, "CheckBoxAfficherPolygonesGraphe", 10, 193, false, true, true},
    {12, "CheckBoxAfficherPointsControleTraitMedian", 10, 269, false, true, true},
    {13, "CheckBoxAfficherPointsControleTraitsContour", 10, 291, false, true, true},
    {14, "CheckBoxAfficherCoffrage", 10, 312, false, true, true},
    {15, "CheckBoxAfficherNumerotationPoints", 238, 17, true, false, true},
    {16, "CheckBoxAffichageRapide", 241, 78, true, true, false},
    {10, "CheckBoxAfficherImage", 10, 215, false, false, true},
    {17, "CheckBoxAntiAliasing", 241, 100, true, true, true},
    {11, "CheckBoxAfficherLanguettes", 10, 237, false, true, true},
};

}  // namespace

WindowAffichage::WindowAffichage() : DialogueParametres(468, 401, "Couleurs") {
    ReglerSeparateur(mRectangle4, "Rectangle4", 0, 261, 468, 3);
    ReglerSeparateur(mRectangle2, "Rectangle2", 226, 0, 3, 351);
    // The caption and text size given here are placeholders until Localisation replaces them.
    for (const CaseSpec& c : kCases) {
        auto box = std::make_unique<fw::CheckBox>(*this);
        ReglerCheckBox(*box, c.nom, c.left, c.top, 210, 20, "Sans_titre", 9);
        box->SetValue(c.coche);
        box->SetEnabled(c.active);
        box->SetVisible(c.visible);
        mCases[static_cast<size_t>(c.i)] = std::move(box);
    }
    // The rules are bound once every box exists (a box set by code raises its change).
    for (int i = 1; i <= Globals::Affichage::Count; ++i) Case(i).OnAction = [this, i] { CheckBox_Action(i); };
    CreerBarre();
}

std::shared_ptr<WindowAffichage> WindowAffichage::Instance() { return InstanceDe(gOuverte); }
std::shared_ptr<WindowAffichage> WindowAffichage::Ouverte() { return OuverteDe(gOuverte); }

void WindowAffichage::CheckBox_Action(int i) {
    // Unticking a box triggers no rule. This test also ends the chain: ticking 7 unticks 3, whose
    // own change comes back here with Value() false and returns.
    if (mChargement || !Case(i).Value()) return;
    switch (i) {
        case 3:
        case 4:
        case 5:
        case 8:
        case 9:
            Case(7).SetValue(false);
            break;
        case 7:
            for (int j : {3, 4, 5, 8, 9, 12, 13, 14}) Case(j).SetValue(false);
            // The nested change of box 1 falls into the default case, so box 7 stays ticked.
            Case(1).SetValue(true);
            break;
        default:
            break;
    }
}

void WindowAffichage::Localisation() {
    using ModuleTraduction::Word;
    SetTitle(Word(61));
    // Word 61 is the title and the captions follow it: box 1 takes word 62, box 17 word 78.
    for (int i = 1; i <= Globals::Affichage::Count; ++i) Case(i).SetCaption(Word(61 + i));
    const double taille = ControlesDialogues::TailleEcran(Globals::TaillePolice);
    for (int i = 1; i <= Globals::Affichage::Count; ++i) Case(i).SetTextSize(taille);
}

void WindowAffichage::Initialisation() {
    // Without this guard the rules would alter the switches while they load: with 3 and 7 both on,
    // setting box 7 would untick box 3 again.
    mChargement = true;
    for (int i = 1; i <= Globals::Affichage::Count; ++i)
        Case(i).SetValue(Globals::ListeParametresAffichagePalette[static_cast<size_t>(i)]);
    mChargement = false;
}

void WindowAffichage::MiseAJourParametres() {
    for (int i = 1; i <= Globals::Affichage::Count; ++i)
        Globals::ListeParametresAffichagePalette[static_cast<size_t>(i)] = Case(i).Value();
}
