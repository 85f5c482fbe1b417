/*
 * Opens the display settings dialog on a given palette, works its boxes and buttons, and checks
 * what comes back in the globals. Each test fills the 18-element palette array, where elements 1
 * to 17 stand for boxes 1 to 17, before the dialog is shown, because the boxes are expected to
 * show it at once. OK is then expected to write the boxes back and raise the apply flag, and
 * Cancel to leave the palette alone.
 */
#include <array>

#include "dialogs/WindowAffichage.h"
#include "tests/dialogs/DialogsTestSupport.h"

namespace {

using dialogstest::DialogueTest;
using dialogstest::Presser;

class DisplayDialog : public DialogueTest {
protected:
    std::shared_ptr<WindowAffichage> Ouvrir(const std::array<bool, 18>& palette) {
        Globals::ListeParametresAffichagePalette = palette;
        auto d = WindowAffichage::Instance();
        d->Show();
        return d;
    }
    // Element 0 has no box and stays false here and in Tout, so whole arrays can be compared with
    // ==; a palette with element 0 set would not match.
    static std::array<bool, 18> Cases(WindowAffichage& d) {
        std::array<bool, 18> v{};
        for (int i = 1; i <= 17; ++i) v[i] = d.Case(i).Value();
        return v;
    }
    static std::array<bool, 18> Tout(bool valeur) {
        std::array<bool, 18> v{};
        for (int i = 1; i <= 17; ++i) v[i] = valeur;
        return v;
    }
};

TEST_F(DisplayDialog, OpensShowingThePaletteAndOkWritesEveryBoxBack) {
    // Patterns that the rules would alter if they ran while loading.
    std::array<bool, 18> alternes{};
    // Ticks the odd boxes: graph only (7) is then on together with layers 3, 5, 9 and 13, which
    // its rule would untick.
    for (int i = 1; i <= 17; ++i) alternes[i] = i % 2 == 1;
    std::array<bool, 18> queLeGraphe = Tout(true);
    queLeGraphe[1] = false;
    for (const auto& palette : {Tout(false), Tout(true), alternes, queLeGraphe}) {
        // Lowered on each pass, so that a raised flag can only come from this pass's OK.
        Globals::AppliquerParametresPalette = false;
        auto d = Ouvrir(palette);
        EXPECT_EQ(Cases(*d), palette);
        Presser(d->CanvasCadreSelectionOK());
        EXPECT_TRUE(Globals::AppliquerParametresPalette);
        EXPECT_EQ(Globals::ListeParametresAffichagePalette, palette);
    }
}

TEST_F(DisplayDialog, BoxesOneSixTenAndFifteenAreFixedAndSixteenHidden) {
    auto d = Ouvrir(Tout(false));
    for (int i = 1; i <= 17; ++i) {
        // Box 16 is expected enabled although it is hidden: being fixed and being hidden are
        // separate states.
        const bool fixe = i == 1 || i == 6 || i == 10 || i == 15;
        EXPECT_EQ(d->Case(i).Enabled(), !fixe) << i;
        EXPECT_EQ(d->Case(i).Visible(), i != 16) << i;
    }
    EXPECT_EQ(d->Width(), 468);
    EXPECT_EQ(d->Height(), 401);
    EXPECT_EQ(d->CanvasCadreSelectionOK().Left(), 418);
    EXPECT_EQ(d->CanvasCadreSelectionCancel().Left(), 389);
    EXPECT_EQ(d->Rectangle1().Top(), 351);
    EXPECT_EQ(d->CheckBoxAntiAliasing().Top(), 100);
    d->Close();
}

TEST_F(DisplayDialog, GraphOnlyAndTheStrandLayersExcludeEachOther) {
    // Every enabled box ticked, then graph only: the strand layers, control
    // points and formwork go, the graph comes, the rest stays.
    std::array<bool, 18> palette = Tout(true);
    // Boxes 1 and 7 start unticked so that the rule's effect on both shows: afterwards each must
    // be ticked.
    palette[1] = false;
    palette[7] = false;
    auto d = Ouvrir(palette);
    d->CheckBoxAfficherQueLeGraphe().SetValue(true);
    std::array<bool, 18> attendu = Tout(true);
    for (int j : {3, 4, 5, 8, 9, 12, 13, 14}) attendu[j] = false;
    EXPECT_EQ(Cases(*d), attendu);
    // Unticking graph only restores nothing.
    d->CheckBoxAfficherQueLeGraphe().SetValue(false);
    attendu[7] = false;
    EXPECT_EQ(Cases(*d), attendu);
    // Each strand layer unticks graph only; the control points and formwork do not.
    for (int i : {3, 4, 5, 8, 9, 12, 13, 14}) {
        d->CheckBoxAfficherQueLeGraphe().SetValue(true);
        d->Case(i).SetValue(true);
        const bool exclut = i != 12 && i != 13 && i != 14;
        EXPECT_EQ(d->CheckBoxAfficherQueLeGraphe().Value(), !exclut) << i;
        // Unticking a layer leaves graph only as it is.
        d->CheckBoxAfficherQueLeGraphe().SetValue(true);
        d->Case(i).SetValue(false);
        EXPECT_TRUE(d->CheckBoxAfficherQueLeGraphe().Value()) << i;
        d->CheckBoxAfficherQueLeGraphe().SetValue(false);
    }
    // OK writes the graph switch ticked by the rule although its box is fixed.
    d->CheckBoxAfficherQueLeGraphe().SetValue(true);
    Presser(d->CanvasCadreSelectionOK());
    EXPECT_TRUE(Globals::ListeParametresAffichagePalette[1]);
    EXPECT_TRUE(Globals::ListeParametresAffichagePalette[7]);
    // The hidden box 16 keeps its loaded value through OK.
    EXPECT_TRUE(Globals::ListeParametresAffichagePalette[16]);
}

TEST_F(DisplayDialog, CancelKeepsThePaletteAndCaptionsFollowTheLanguage) {
    std::array<bool, 18> palette = Tout(false);
    palette[3] = palette[16] = true;
    auto d = Ouvrir(palette);
    EXPECT_EQ(d->Title(), "Display");
    EXPECT_EQ(d->CheckBoxAfficherGraphe().Caption(), "Display point graph");
    EXPECT_EQ(d->CheckBoxAntiAliasing().Caption(), "Anti-aliasing");
    // Edits made before Cancel, so that an unchanged palette proves they were dropped.
    d->CheckBoxAfficherQueLeGraphe().SetValue(true);
    d->CheckBoxAfficherGrapheDual().SetValue(true);
    Presser(d->CanvasCadreSelectionCancel());
    EXPECT_FALSE(Globals::AppliquerParametresPalette);
    EXPECT_EQ(Globals::ListeParametresAffichagePalette, palette);

    Langue("french");
    Globals::TaillePolice = 14;
    auto e = Ouvrir(palette);
    EXPECT_EQ(e->Title(), ModuleTraduction::Word(61));
    EXPECT_NE(e->Title(), "Display");
    for (int i = 1; i <= 17; ++i) {
        // Word 61 is the title and box i takes word 61 + i, so box 17 shows word 78.
        EXPECT_EQ(e->Case(i).Caption(), ModuleTraduction::Word(61 + i)) << i;
        EXPECT_DOUBLE_EQ(e->Case(i).Widget()->font().pointSizeF(), ControlesDialogues::TailleEcran(14)) << i;
    }
    e->Close();
}

}  // namespace
