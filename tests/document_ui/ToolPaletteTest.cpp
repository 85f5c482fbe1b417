// The point and link tool palette: its table (index, tool, picture, link code,
// key, place) agrees with the layout, with the key that presses a tool, with
// the link a tool writes and with what the create-point and hand tools do; a
// click on a tool leaves it the only one pressed, in the document and in the
// buttons' looks.
#include "DocumentUiFixture.h"
#include "app/ui/InterfacePictures.h"
#include "document/ui/PaletteLiaison.h"
#include "framework/core/Text.h"
#include "graph/EditingTools.h"
#include "graph/GraphModel.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

using PaletteLiaison::Element;
using PaletteLiaison::Outil;

std::string Id(const Element& e) { return "CanvasLiaison(" + std::to_string(e.Index) + ")"; }

void PresserSeul(DocumentModel& d, int index) {
    for (BoutonState& b : d.CanvasLiaison) b.EtatBouton = false;
    d.CanvasLiaison[static_cast<size_t>(index)].EtatBouton = true;
}

TEST(ToolPalette, SixteenElementsByIndexAndNoOther) {
    ASSERT_EQ(PaletteLiaison::Elements().size(), 16u);
    for (int i = 0; i < 16; ++i) {
        ASSERT_NE(PaletteLiaison::ParIndex(i), nullptr);
        EXPECT_EQ(PaletteLiaison::ParIndex(i)->Index, i);
    }
    EXPECT_EQ(PaletteLiaison::ParIndex(-1), nullptr);
    EXPECT_EQ(PaletteLiaison::ParIndex(16), nullptr);
}

TEST(ToolPalette, EachElementStandsWhereTheLayoutPutsItWithAPictureOfTheProgram) {
    for (const Element& e : PaletteLiaison::Elements()) {
        const WDocumentLayout::ControleSpec* s = WDocumentLayout::Trouver("CanvasLiaison", e.Index);
        ASSERT_NE(s, nullptr) << Id(e);
        EXPECT_EQ(s->Type, WDocumentLayout::Genre::ClassBouton) << Id(e);
        EXPECT_EQ(s->Visible, e.Visible) << Id(e);
        EXPECT_EQ(s->Parent, e.Region) << Id(e);
        EXPECT_EQ(s->Width, 30) << Id(e);
        // A hidden element lies wholly below the window.
        if (!e.Visible) {
            EXPECT_GT(s->Top, WDocumentLayout::kHauteur) << Id(e);
        }
        EXPECT_NE(InterfacePictures::FindSlot(e.Image), nullptr) << Id(e) << " " << e.Image;
    }
    // The shown tools, from the left: the hand, three point tools, erase link
    // and the four link kinds; the selection frame heads the selection row.
    const int ordre[] = {15, 0, 1, 2, 4, 5, 10, 6, 11};
    for (size_t i = 1; i < std::size(ordre); ++i)
        EXPECT_LT(WDocumentLayout::Trouver("CanvasLiaison", ordre[i - 1])->Left,
                  WDocumentLayout::Trouver("CanvasLiaison", ordre[i])->Left);
    EXPECT_GT(WDocumentLayout::Trouver("CanvasLiaison", 3)->Left, WDocumentLayout::Trouver("StaticText20")->Left);
}

TEST(ToolPalette, TheKeyOfAToolPressesItAloneWhateverItsCase) {
    for (const Element& e : PaletteLiaison::Elements()) {
        if (e.Cle.empty()) continue;
        for (std::string cle : {std::string(e.Cle), fw::FoldCase(e.Cle)}) {
            DocumentModel d;
            d.CanvasLiaison[15].EtatBouton = true;  // the hand is not among the keyed tools
            d.CanvasLiaison[static_cast<size_t>((e.Index + 1) % 15)].EtatBouton = true;
            ActivationBouton(d, cle);
            for (int i = 0; i < 15; ++i)
                EXPECT_EQ(d.CanvasLiaison[static_cast<size_t>(i)].EtatBouton, i == e.Index) << cle << ", tool " << i;
            EXPECT_TRUE(d.CanvasLiaison[15].EtatBouton) << cle;
        }
    }
    // Only the hand has no key.
    int sansCle = 0;
    for (const Element& e : PaletteLiaison::Elements()) sansCle += e.Cle.empty();
    EXPECT_EQ(sansCle, 1);
    EXPECT_TRUE(PaletteLiaison::ParIndex(15)->Cle.empty());
}

TEST(ToolPalette, ALinkDrawnWithAToolGetsItsCode) {
    for (const Element& e : PaletteLiaison::Elements()) {
        DocumentModel d;
        d.ListeParametresAffichageWindow[16] = true;  // no redraw
        AddGraphPoint(d, "10", "10");
        AddGraphPoint(d, "50", "10");
        WriteLink(d, 1, 2, '3');
        PresserSeul(d, e.Index);
        EXPECT_EQ(d.PressedLinkCode(), e.Code ? std::string(1, e.Code) : std::string()) << Id(e);
        LiaisonEntreDeuxPoints(d, 1, 2);
        const char attendu = e.Code ? e.Code : '3';  // a tool without a code leaves the link
        EXPECT_EQ(d.ListBoxPointsGraphe.Cell(0, 2), std::string("0") + attendu) << Id(e);
        EXPECT_EQ(d.ListBoxPointsGraphe.Cell(1, 2), std::string(1, attendu) + "0") << Id(e);
        EXPECT_EQ(e.Code != 0, e.Type == Outil::Lien || e.Type == Outil::EffacerLien) << Id(e);
    }
}

TEST(ToolPalette, OnlyTheCreatePointToolAddsAPointAndTheHandPans) {
    for (const Element& e : PaletteLiaison::Elements()) {
        DocumentModel d;
        PresserSeul(d, e.Index);
        TestSansGrille(d, 100, 100);
        EXPECT_EQ(d.ListBoxPointsGraphe.ListCount(), e.Type == Outil::CreerPoint ? 1 : 0) << Id(e);

        DocumentModel m;
        CanvasLiaison_MouseDown_Individuel(m, e.Index);
        EXPECT_EQ(m.CanvasImage1.ModeActif, e.Type == Outil::Main ? "Main" : "") << Id(e);
    }
}

TEST_F(DocumentUiTest, AClickOnAToolLeavesItTheOnlyOnePressed) {
    auto w = NewDocument();
    const DocumentModel& d = w->Document();
    // Every element wears the picture of its row.
    for (const Element& e : PaletteLiaison::Elements()) {
        ClassBouton* b = w->CanvasLiaison(e.Index);
        ASSERT_NE(b, nullptr) << Id(e);
        EXPECT_EQ(b->Visible(), e.Visible) << Id(e);
        EXPECT_EQ(b->ImageFond, InterfacePictures::FindSlot(e.Image)->Get()) << Id(e);
    }
    auto seulPresse = [&](int k, const std::string& quand) {
        for (int i = 0; i < 16; ++i) {
            const ClassBouton* b = w->CanvasLiaison(i);
            EXPECT_EQ(d.CanvasLiaison[static_cast<size_t>(i)].EtatBouton, i == k) << quand << ", tool " << i;
            // Pressed the button has its face's size, released 2 pixels less.
            EXPECT_EQ(b->Width(), i == k ? 30 : 28) << quand << ", look of tool " << i;
        }
    };
    seulPresse(0, "at opening");
    // Clicks as the user makes them, the last on the tool already pressed.
    for (int k : {5, 15, 3, 10, 1, 2, 6, 11, 4, 0, 0}) {
        controls_test::Press(*w->CanvasLiaison(k), 10, 10);
        controls_test::Release(*w->CanvasLiaison(k), 10, 10);
        seulPresse(k, "after a click on tool " + std::to_string(k));
    }
}

}  // namespace
}  // namespace doctest
