/*
 * Lets the user choose one of four grid types and whether the grid is shown, and keeps the choice
 * in the grid palettes of Globals. The type is stored twice, as four booleans and as a text code;
 * Initialisation reads both and lets a known code decide, while MiseAJourParametres writes both
 * from the radio buttons. Choisir keeps the buttons exclusive and sets the show box to suit the
 * choice. The grid step has a combo box that is never made visible here, yet its value is loaded
 * and saved with the rest.
 */
#include "dialogs/WindowGrille.h"

#include <QPalette>
#include <QRadioButton>
#include <array>

#include "app/Globals.h"
#include "app/Translation.h"
#include "framework/core/Text.h"

namespace {

// Does not own the dialog, so it expires when the last owner releases it.
std::weak_ptr<WindowGrille> gOuverte;

// Caption used only until Localisation puts the translated words in place.
constexpr const char* kSansTitre = "Sans_titre";

}  // namespace

WindowGrille::WindowGrille() : DialogueParametres(219, 267, "Grille") {
    using ControlesDialogues::TailleEcran;
    mComboBoxPasDuReseau.Name = "ComboBoxPasDuReseau";
    // Placed above the top edge as well as hidden. The box must still exist, because it carries
    // the grid step from Initialisation to MiseAJourParametres.
    mComboBoxPasDuReseau.SetBounds(119, -43, 80, 20);
    mComboBoxPasDuReseau.SetVisible(false);
    mComboBoxPasDuReseau.SetTextSize(11);
    mComboBoxPasDuReseau.AddRow("10");
    mComboBoxPasDuReseau.SetListIndex(0);
    mComboBoxPasDuReseau.Open = [this](ControlesDialogues::ComboBox& c) { ComboBoxPasDuReseau_Open(c); };

    // One row of the set-up table: the button by reference, so the member itself is configured,
    // and its handler as a pointer to member.
    struct Radio {
        ControlesDialogues::RadioButton& r;
        const char* nom;
        int top;
        void (WindowGrille::*action)(ControlesDialogues::RadioButton&);
    };
    const std::array<Radio, 4> radios{{
        {mRadioButtonGrilleCarree, "RadioButtonGrilleCarree", 39, &WindowGrille::RadioButtonGrilleCarree_Action},
        {mRadioButtonGrilleTriangle1, "RadioButtonGrilleTriangle1", 68,
         &WindowGrille::RadioButtonGrilleTriangle1_Action},
        {mRadioButtonGrilleTriangle2, "RadioButtonGrilleTriangle2", 97,
         &WindowGrille::RadioButtonGrilleTriangle2_Action},
        {mRadioButtonSansGrille, "RadioButtonSansGrille", 126, &WindowGrille::RadioButtonSansGrille_Action},
    }};
    for (const Radio& x : radios) {
        x.r.Name = x.nom;
        x.r.SetBounds(28, x.top, 160, 20);
        x.r.SetCaption(kSansTitre);
        x.r.SetTextSize(9);
        // The Qt widget is reached directly to make the caption white; the test skips this when
        // there is no widget.
        if (QRadioButton* q = x.r.View()) {
            QPalette p = q->palette();
            p.setColor(QPalette::WindowText, Qt::white);
            q->setPalette(p);
        }
        // The handler pointer is copied, so the lambda does not depend on x or the table, which
        // are gone when the constructor returns but the buttons live on.
        auto action = x.action;
        x.r.Action = [this, action](ControlesDialogues::RadioButton& r) { (this->*action)(r); };
    }
    mRadioButtonGrilleCarree.SetValue(true);

    ReglerCheckBox(mCheckBoxAfficherGrille, "CheckBoxAfficherGrille", 28, 153, 160, 20, kSansTitre, 9);
    mCheckBoxAfficherGrille.SetValue(true);

    ReglerLabel(mStaticText1, "StaticText1", 20, -43, 110, 20, "Pas du r\xC3\xA9seau", 9);
    mStaticText1.SetVisible(false);

    CreerBarre();
}

std::shared_ptr<WindowGrille> WindowGrille::Instance() { return InstanceDe(gOuverte); }
std::shared_ptr<WindowGrille> WindowGrille::Ouverte() { return OuverteDe(gOuverte); }

void WindowGrille::ComboBoxPasDuReseau_Open(ControlesDialogues::ComboBox& combo) {
    for (const char* pas : {"20", "30", "40", "50", "60"}) combo.AddRow(pas);
}

// Sets all four buttons by comparing addresses, so exactly one ends up on whatever their earlier
// state. The show box follows the choice, but the user can still change it afterwards.
void WindowGrille::Choisir(ControlesDialogues::RadioButton& choisi, bool afficher) {
    for (ControlesDialogues::RadioButton* r : {&mRadioButtonGrilleCarree, &mRadioButtonGrilleTriangle1,
                                               &mRadioButtonGrilleTriangle2, &mRadioButtonSansGrille})
        r->SetValue(r == &choisi);
    mCheckBoxAfficherGrille.SetValue(afficher);
}

void WindowGrille::RadioButtonGrilleCarree_Action(ControlesDialogues::RadioButton& r) {
    // Acts only for a button that is now on. A call for one being switched off, perhaps by Choisir
    // itself, must not select it again.
    if (r.Value()) Choisir(r, true);
}
void WindowGrille::RadioButtonGrilleTriangle1_Action(ControlesDialogues::RadioButton& r) {
    if (r.Value()) Choisir(r, true);
}
void WindowGrille::RadioButtonGrilleTriangle2_Action(ControlesDialogues::RadioButton& r) {
    if (r.Value()) Choisir(r, true);
}
void WindowGrille::RadioButtonSansGrille_Action(ControlesDialogues::RadioButton& r) {
    // Choosing no grid also unticks the show box; the three real grids tick it.
    if (r.Value()) Choisir(r, false);
}

void WindowGrille::Localisation() {
    using ModuleTraduction::Word;
    SetTitle(Word(53));
    mStaticText1.SetText(Word(54));
    mRadioButtonGrilleCarree.SetCaption(Word(55));
    mRadioButtonGrilleTriangle2.SetCaption(Word(56));
    mRadioButtonGrilleTriangle1.SetCaption(Word(57));
    mRadioButtonSansGrille.SetCaption(Word(58));
    mCheckBoxAfficherGrille.SetCaption(Word(59));
    const double taille = ControlesDialogues::TailleEcran(Globals::TaillePolice);
    // Radio buttons take the unconverted size, while the label and the check box take the result
    // of TailleEcran, as in the constructor.
    mRadioButtonGrilleCarree.SetTextSize(Globals::TaillePolice);
    mRadioButtonGrilleTriangle1.SetTextSize(Globals::TaillePolice);
    mRadioButtonGrilleTriangle2.SetTextSize(Globals::TaillePolice);
    mRadioButtonSansGrille.SetTextSize(Globals::TaillePolice);
    mStaticText1.SetTextSize(taille);
    mCheckBoxAfficherGrille.SetTextSize(taille);
}

// Loads the booleans first, then lets the text code override the radio buttons. The show box and
// the grid step are not affected by the code.
void WindowGrille::Initialisation() {
    namespace G = Globals::GrilleBoolean;
    const auto& b = Globals::ListeParametresGrilleBooleanPalette;
    mRadioButtonGrilleCarree.SetValue(b[G::GrilleCarree]);
    mRadioButtonGrilleTriangle1.SetValue(b[G::GrilleTriangle1]);
    mRadioButtonGrilleTriangle2.SetValue(b[G::GrilleTriangle2]);
    mRadioButtonSansGrille.SetValue(b[G::SansGrille]);
    mCheckBoxAfficherGrille.SetValue(b[G::AfficherGrille]);
    mComboBoxPasDuReseau.SetText(fw::Str(Globals::ListeParametresGrilleDoublePalette[Globals::GrilleDouble::PasDuReseau]));

    const std::string& code = Globals::ListeParametresGrilleStringPalette[Globals::GrilleString::TypeGrille];
    const std::array<std::pair<const char*, ControlesDialogues::RadioButton*>, 4> codes{{
        {"carree", &mRadioButtonGrilleCarree},
        {"triangulaire1", &mRadioButtonGrilleTriangle1},
        {"triangulaire2", &mRadioButtonGrilleTriangle2},
        {"SansGrille", &mRadioButtonSansGrille},
    }};
    // With the code "triangulaire2" and the boolean for the square grid set, only the second
    // triangle button ends up on. A code that matches none of the four leaves the buttons as the
    // booleans set them.
    for (const auto& [texte, radio] : codes) {
        if (fw::SameText(code, texte)) {
            for (const auto& autre : codes) autre.second->SetValue(autre.second == radio);
            break;
        }
    }
}

// Writes both forms of the grid type from the same buttons, so they agree the next time
// Initialisation reads them.
void WindowGrille::MiseAJourParametres() {
    namespace G = Globals::GrilleBoolean;
    auto& b = Globals::ListeParametresGrilleBooleanPalette;
    b[G::GrilleCarree] = mRadioButtonGrilleCarree.Value();
    b[G::GrilleTriangle1] = mRadioButtonGrilleTriangle1.Value();
    b[G::GrilleTriangle2] = mRadioButtonGrilleTriangle2.Value();
    b[G::SansGrille] = mRadioButtonSansGrille.Value();
    b[G::AfficherGrille] = mCheckBoxAfficherGrille.Value();
    Globals::ListeParametresGrilleDoublePalette[Globals::GrilleDouble::PasDuReseau] =
        fw::Val(mComboBoxPasDuReseau.Text());
    std::string& code = Globals::ListeParametresGrilleStringPalette[Globals::GrilleString::TypeGrille];
    // The codes must be spelled as in the table of Initialisation. If no button is on, the stored
    // code stays as it was; if several were on, the last test that succeeds would decide.
    if (mRadioButtonGrilleCarree.Value()) code = "carree";
    if (mRadioButtonGrilleTriangle1.Value()) code = "triangulaire1";
    if (mRadioButtonGrilleTriangle2.Value()) code = "triangulaire2";
    if (mRadioButtonSansGrille.Value()) code = "SansGrille";
}
