// The grid-step slider: its track gives the steps 6 to 300, its label the step
// as a whole percentage of 60 pixels; the release rescales the drawing by the
// new step over the old one and draws it again without recomputing; nothing
// but the slider moves the slider or writes its label.
#include <cmath>

#include "DocumentUiFixture.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

// Presses the slider on its cursor, drags it to x and releases it there.
void Glisser(ClassCanvasSliderTroisCurseursH& k, int x) {
    const int depart = k.State().xCurseurMilieu;
    controls_test::Press(k, depart, 7);
    controls_test::Drag(k, x, 7);
    controls_test::Release(k, x, 7);
}

TEST_F(DocumentUiTest, TheGridStepSliderGivesTheSteps6To300) {
    auto w = NewDocument();
    ClassCanvasSliderTroisCurseursH& k = *w->CanvasSliderPasDuReseau();
    const DocumentModel& d = w->Document();
    EXPECT_TRUE(k.Enabled());
    EXPECT_EQ(k.State().ValeurCurseurM, 60);
    EXPECT_EQ(w->StaticTextPasDuReseau()->Text(), "100%");
    const struct {
        int x;
        int32_t step;
        const char* label;
    } cases[] = {
        {k.Width() + 40, 300, "500%"},  // beyond the right end
        {k.Width() - 1, 300, "500%"},
        {-40, 6, "10%"},  // beyond the left end
        {0, 6, "10%"},
    };
    for (const auto& c : cases) {
        Glisser(k, c.x);
        EXPECT_EQ(d.PasDuReseau, c.step) << "dragged to " << c.x;
        EXPECT_EQ(k.State().ValeurCurseurM, c.step) << "dragged to " << c.x;
        EXPECT_EQ(w->StaticTextPasDuReseau()->Text(), c.label) << "dragged to " << c.x;
    }
    // Between the ends the step is the slider's value, one value per pixel.
    int32_t precedent = 6;
    for (int x = 1; x < k.Width() - 1; ++x) {
        Glisser(k, x);
        EXPECT_EQ(d.PasDuReseau, k.State().ValeurCurseurM) << x;
        EXPECT_GE(d.PasDuReseau, precedent) << x;
        EXPECT_LE(d.PasDuReseau, 300) << x;
        precedent = d.PasDuReseau;
    }
}

TEST_F(DocumentUiTest, TheGridStepShowsAsAWholePercentageOf60Pixels) {
    auto w = NewDocument();
    ClassCanvasSliderTroisCurseursH& k = *w->CanvasSliderPasDuReseau();
    const struct {
        int32_t step;
        const char* label;
    } cases[] = {{6, "10%"},   {7, "12%"},   {30, "50%"},   {45, "75%"},  {59, "98%"},
                 {60, "100%"}, {61, "102%"}, {299, "498%"}, {300, "500%"}};
    for (const auto& c : cases) {
        k.State().ValeurCurseurM = c.step;
        w->CanvasSliderPasDuReseau_MouseDragInduviduel(k);
        EXPECT_EQ(w->Document().PasDuReseau, c.step);
        EXPECT_EQ(w->StaticTextPasDuReseau()->Text(), c.label) << c.step;
    }
}

TEST_F(DocumentUiTest, TheReleaseRescalesTheDrawingWithoutRecomputingIt) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ASSERT_EQ(d.PasDuReseau, 30);
    AddGraphPoint(d, "30", "60");
    AddGraphPoint(d, "90", "60");
    WriteLink(d, 1, 2, '1');
    d.ModeRefreshRedessinerLeFond = d.ModeRefreshNouveauGraphe = d.ModeRefreshMemeGrapheNouveauxParametres = true;
    d.RequestRedraw();
    int calculs = 0, sansCalcul = 0;
    d.Hooks.DessinDesEntrelacs = [&, redessin = d.Hooks.DessinDesEntrelacs](DocumentModel& m, std::string_view mode) {
        ++calculs;
        redessin(m, mode);
    };
    w->RedessinSansCalcul = [&, redessin = w->RedessinSansCalcul](DocumentModel& m) {
        ++sansCalcul;
        redessin(m);
    };
    const double largeur = d.LargeurBande;
    d.CanvasImage1.DeltaX = 12;

    // A press and a release without a drag scale by 1, the pan set back.
    ClassCanvasSliderTroisCurseursH& k = *w->CanvasSliderPasDuReseau();
    controls_test::Press(k, k.State().xCurseurMilieu, 7);
    controls_test::Release(k, k.State().xCurseurMilieu, 7);
    EXPECT_EQ(d.PasDuReseauOld, 30);
    EXPECT_EQ(d.PasDuReseau, 30);
    EXPECT_EQ(d.ListBoxPointsGraphe.Cell(1, 0), "90");
    EXPECT_EQ(d.CanvasImage1.DeltaX, 0);
    EXPECT_EQ(sansCalcul, 1);

    // The first drag takes the slider's value: the drawing grows with it.
    Glisser(k, fw::ToInt32(std::lround(k.ConversionValuePosition(60))));
    const int32_t pas = d.PasDuReseau;
    ASSERT_GT(pas, 50);
    ASSERT_LT(pas, 70);
    const double r = pas / 30.0;
    EXPECT_EQ(d.PasDuReseauOld, 30);
    EXPECT_DOUBLE_EQ(d.ListBoxPointsGraphe.X(0), 30 * r);
    EXPECT_DOUBLE_EQ(d.ListBoxPointsGraphe.Y(1), 60 * r);
    EXPECT_DOUBLE_EQ(d.LargeurBande, largeur * r);
    // The curve panel shows the scaled band width.
    EXPECT_EQ(w->StaticTextParametreCourbe1()->Text(), fw::Str(largeur * r));
    EXPECT_EQ(sansCalcul, 2);
    EXPECT_EQ(calculs, 0);
}

TEST_F(DocumentUiTest, OpeningADocumentMovesNeitherTheSliderNorItsLabel) {
    const std::filesystem::path file = Path("step45.vmn");
    {
        auto source = NewDocument();
        source->Document().PasDuReseau = 45;
        source->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(file); };
        source->_FileSave_Action();
        ASSERT_TRUE(std::filesystem::exists(file));
        source->Close();
    }
    auto w = NewDocument();
    ClassCanvasSliderTroisCurseursH& k = *w->CanvasSliderPasDuReseau();
    Glisser(k, k.Width() + 10);
    ASSERT_EQ(w->Document().PasDuReseau, 300);
    w->OuvrirDocument(fw::FolderItem(file));
    EXPECT_EQ(w->Document().PasDuReseau, 45);
    EXPECT_EQ(k.State().ValeurCurseurM, 300);
    EXPECT_EQ(w->StaticTextPasDuReseau()->Text(), "500%");
}

}  // namespace
}  // namespace doctest
