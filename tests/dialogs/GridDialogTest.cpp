/*
 * Checks the grid dialog against the three global arrays that it loads from and saves to: five
 * switches, a step and a grid code. A test fills the arrays with Remplir, then opens a dialog with
 * Ouvrir, pushes radio buttons or edits the controls, and leaves by OK, Cancel or the close box.
 * The order matters, since the dialog is expected to show the arrays as they stood when it opened.
 * Only OK may change them, and the apply flag tells the caller which button ended the dialog.
 */
#include <array>

#include "dialogs/WindowGrille.h"
#include "tests/dialogs/DialogsTestSupport.h"

namespace {

using dialogstest::DialogueTest;
using dialogstest::Presser;

// One state of the three arrays. Elements 1 to 4 are the radio buttons in the order that Radios
// returns them (square, triangular 1, triangular 2, no grid), and element 5 is the display box.
struct Grille {
    std::array<bool, 5> b;  // elements 1..5
    double pas;
    std::string code;
};

// The global arrays are used from index 1 while `b` starts at 0, hence the shift: b[4] goes to
// element 5, the display box.
void Remplir(const Grille& g) {
    for (int i = 1; i <= 5; ++i) Globals::ListeParametresGrilleBooleanPalette[i] = g.b[i - 1];
    Globals::ListeParametresGrilleDoublePalette[1] = g.pas;
    Globals::ListeParametresGrilleStringPalette[1] = g.code;
}

std::shared_ptr<WindowGrille> Ouvrir() {
    auto d = WindowGrille::Instance();
    d->Show();
    return d;
}

std::array<bool, 4> Radios(WindowGrille& d) {
    return {d.RadioButtonGrilleCarree().Value(), d.RadioButtonGrilleTriangle1().Value(),
            d.RadioButtonGrilleTriangle2().Value(), d.RadioButtonSansGrille().Value()};
}

class GridDialog : public DialogueTest {};

TEST_F(GridDialog, OpensShowingTheArraysAndOkCarriesEveryElementBack) {
    struct Cas {
        const char* quoi;
        Grille entree;
        std::array<bool, 4> radios;  // shown
        bool afficher;
        Grille sortie;  // after OK
    };
    // The code, not switches 1 to 4, picks the radio button, and OK makes both agree. "CaRReE"
    // with no switch set selects the square grid whatever the case of its letters, and comes back
    // as "carree" with element 1 set. With "triangulaire2" over element 1, the result is element 3
    // alone beside the display switch. Steps 45, 300 and 6 are not among the 10 to 60 that the
    // list offers, yet must survive unchanged.
    const Cas cas[] = {
        {"square grid", {{true, false, false, false, true}, 30, "carree"}, {true, false, false, false}, true,
         {{true, false, false, false, true}, 30, "carree"}},
        {"code in capitals", {{false, false, false, false, true}, 60, "CaRReE"}, {true, false, false, false}, true,
         {{true, false, false, false, true}, 60, "carree"}},
        {"the code wins over element 1", {{true, false, false, false, true}, 45, "triangulaire2"},
         {false, false, true, false}, true, {{false, false, true, false, true}, 45, "triangulaire2"}},
        {"a grid that is not shown", {{false, true, false, false, false}, 20, "triangulaire1"},
         {false, true, false, false}, false, {{false, true, false, false, false}, 20, "triangulaire1"}},
        {"no grid", {{false, false, false, true, false}, 300, "SansGrille"}, {false, false, false, true}, false,
         {{false, false, false, true, false}, 300, "SansGrille"}},
        {"unknown code, no switch", {{false, false, false, false, true}, 6, ""}, {false, false, false, false}, true,
         {{false, false, false, false, true}, 6, ""}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Remplir(c.entree);
        Globals::AppliquerParametresPalette = false;
        auto d = Ouvrir();
        EXPECT_EQ(Radios(*d), c.radios);
        EXPECT_EQ(d->CheckBoxAfficherGrille().Value(), c.afficher);
        // The step box and its label are hidden, but OK still carries the step through, as the
        // check of the double array below shows.
        EXPECT_FALSE(d->ComboBoxPasDuReseau().Visible());
        EXPECT_FALSE(d->StaticText1().Visible());
        Presser(d->CanvasCadreSelectionOK());
        EXPECT_FALSE(d->IsOpen());
        EXPECT_TRUE(Globals::AppliquerParametresPalette);
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(Globals::ListeParametresGrilleBooleanPalette[i], c.sortie.b[i - 1]) << i;
        EXPECT_EQ(Globals::ListeParametresGrilleDoublePalette[1], c.sortie.pas);
        EXPECT_EQ(Globals::ListeParametresGrilleStringPalette[1], c.sortie.code);
    }
}

TEST_F(GridDialog, ChoosingAGridTicksTheDisplayBoxAndNoGridUnticksIt) {
    Remplir({{true, false, false, false, true}, 30, "carree"});
    auto d = Ouvrir();
    d->RadioButtonSansGrille().Push();
    EXPECT_EQ(Radios(*d), (std::array<bool, 4>{false, false, false, true}));
    EXPECT_FALSE(d->CheckBoxAfficherGrille().Value());
    d->RadioButtonGrilleTriangle1().Push();
    EXPECT_EQ(Radios(*d), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_TRUE(d->CheckBoxAfficherGrille().Value());
    // A click on the selected button keeps it selected.
    d->RadioButtonGrilleTriangle1().Push();
    EXPECT_TRUE(d->RadioButtonGrilleTriangle1().Value());
    // The box may then be changed freely; OK stores it whatever the grid.
    d->RadioButtonSansGrille().Push();
    d->CheckBoxAfficherGrille().SetValue(true);
    Presser(d->CanvasCadreSelectionOK());
    // "No grid" and "display the grid" may be stored together: the radio buttons set the box only
    // at the moment they are pushed.
    EXPECT_TRUE(Globals::ListeParametresGrilleBooleanPalette[4]);
    EXPECT_TRUE(Globals::ListeParametresGrilleBooleanPalette[5]);
    EXPECT_EQ(Globals::ListeParametresGrilleStringPalette[1], "SansGrille");
    EXPECT_EQ(Globals::ListeParametresGrilleDoublePalette[1], 30);
}

TEST_F(GridDialog, CancelAndTheCloseBoxWriteNothing) {
    const Grille g{{false, false, true, false, true}, 40, "triangulaire2"};
    Remplir(g);
    // Raised beforehand, so that the check after Cancel proves that Cancel lowers the flag itself.
    Globals::AppliquerParametresPalette = true;
    auto d = Ouvrir();
    d->RadioButtonSansGrille().Push();
    d->ComboBoxPasDuReseau().SetText("0");
    Presser(d->CanvasCadreSelectionCancel());
    EXPECT_FALSE(d->IsOpen());
    EXPECT_FALSE(Globals::AppliquerParametresPalette);
    EXPECT_EQ(Globals::ListeParametresGrilleStringPalette[1], "triangulaire2");
    EXPECT_EQ(Globals::ListeParametresGrilleDoublePalette[1], 40);
    EXPECT_TRUE(Globals::ListeParametresGrilleBooleanPalette[3]);
    EXPECT_FALSE(Globals::ListeParametresGrilleBooleanPalette[4]);

    // The close box: nothing written, the flag as the last button left it.
    auto e = Ouvrir();
    // `d` still holds the first dialog here, so the two addresses cannot be equal through reuse of
    // freed memory.
    EXPECT_NE(e, d);  // a closed dialog is gone: every showing is a new one
    e->RadioButtonSansGrille().Push();
    e->Close();
    EXPECT_FALSE(Globals::AppliquerParametresPalette);
    EXPECT_EQ(Globals::ListeParametresGrilleStringPalette[1], "triangulaire2");
}

TEST_F(GridDialog, CaptionsFollowTheLanguageAndTheStepListIsFilled) {
    Remplir({{true, false, false, false, true}, 30, "carree"});
    struct Cas {
        const char* langue;
        const char* titre;
        const char* carree;
        const char* vertical;  // the second triangular button
        const char* afficher;
    };
    for (const Cas& c : {Cas{"english", "Grid", "square grid", "Triangular grid (vertical)", "Display the grid"},
                         Cas{"french", "Grille", nullptr, nullptr, nullptr}}) {
        Langue(c.langue);
        auto d = Ouvrir();
        EXPECT_EQ(d->Title(), ModuleTraduction::Word(53));
        EXPECT_EQ(d->RadioButtonGrilleCarree().Caption(), ModuleTraduction::Word(55));
        // The word numbers cross over: the second triangular button takes word 56 and the first
        // takes word 57.
        EXPECT_EQ(d->RadioButtonGrilleTriangle2().Caption(), ModuleTraduction::Word(56));
        EXPECT_EQ(d->RadioButtonGrilleTriangle1().Caption(), ModuleTraduction::Word(57));
        EXPECT_EQ(d->RadioButtonSansGrille().Caption(), ModuleTraduction::Word(58));
        EXPECT_EQ(d->StaticText1().Text(), ModuleTraduction::Word(54));
        // A null `carree` means that the language has no literal captions to compare beyond the
        // title; the others are then checked against the translation table alone.
        if (c.carree) {
            EXPECT_EQ(d->Title(), c.titre);
            EXPECT_EQ(d->RadioButtonGrilleCarree().Caption(), c.carree);
            EXPECT_EQ(d->RadioButtonGrilleTriangle2().Caption(), c.vertical);
            EXPECT_EQ(d->CheckBoxAfficherGrille().Caption(), c.afficher);
        } else {
            EXPECT_EQ(d->Title(), c.titre);
        }
        ControlesDialogues::ComboBox& pas = d->ComboBoxPasDuReseau();
        // Stops the test on a wrong count, before the loop asks for rows 0 to 5, which must read
        // "10" to "60".
        ASSERT_EQ(pas.ListCount(), 6);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(pas.List(i), std::to_string(10 * (i + 1)));
        EXPECT_EQ(pas.Text(), "30");
        d->Close();
    }
}

TEST_F(GridDialog, FrameBarAndButtonsSitAtTheBottom) {
    auto d = Ouvrir();
    EXPECT_EQ(d->Width(), 219);
    EXPECT_EQ(d->Height(), 267);
    EXPECT_EQ(d->BackColor(), fw::Color(102, 102, 102));
    // The distances match those of the display dialog: the bar begins 50 pixels above the bottom
    // (267 - 217), OK lies 50 from the right edge (219 - 169) and Cancel 29 to the left of OK.
    EXPECT_EQ(d->Rectangle1().Top(), 217);
    EXPECT_EQ(d->CanvasCadreSelectionCancel().Left(), 140);
    EXPECT_EQ(d->CanvasCadreSelectionOK().Left(), 169);
    EXPECT_EQ(d->CanvasCadreSelectionOK().Top(), 227);
    // Opened released: its picture less 2 pixels.
    ASSERT_TRUE(d->CanvasCadreSelectionOK().ImageFond);
    EXPECT_EQ(d->CanvasCadreSelectionOK().Width(), d->CanvasCadreSelectionOK().ImageFond->Width() - 2);
    EXPECT_FALSE(d->CanvasCadreSelectionOK().EtatBouton());
    d->Close();
}

}  // namespace
