// The canvas editing tools in the document window: the palette, the canvas and
// the modification buttons reach the tools, and the floating controls never
// take a click meant for the canvas.
#include <QWidget>

#include "DocumentUiFixture.h"
#include "graph/EditingTools.h"

namespace doctest {
namespace {

// A click on the drawing canvas at canvas position (x, y), as the canvas gets it.
void Click(ClasseCanvasImage& c, int x, int y) {
    c.Event_MouseDown(x, y);
    c.Event_MouseUp(x, y);
}

TEST_F(DocumentUiTest, ThePaletteAndTheCanvasEditTheGraph) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& c = *w->CanvasImage1();
    ASSERT_TRUE(c.Enabled());
    // Two points on the square grid with the create-point tool of a new window.
    Click(c, 61, 59);
    Click(c, 119, 61);
    ASSERT_EQ(d.ListBoxPointsGraphe.ListCount(), 2);
    EXPECT_EQ(d.ListBoxPointsGraphe.Cell(1, 0), "120");
    // The crossing tool from its button, then the two points.
    w->CanvasLiaison(5)->Event_MouseDown(3, 3);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(d.CanvasLiaison[static_cast<size_t>(i)].EtatBouton, i == 5) << i;
        EXPECT_EQ(w->CanvasLiaison(i)->EtatBouton(), i == 5) << i;
    }
    Click(c, 60, 60);
    Click(c, 120, 60);
    EXPECT_EQ(d.ListBoxPointsGraphe.Cell(0, 2), "01");
    EXPECT_EQ(d.ListBoxPointsGraphe.Cell(1, 2), "10");
}

TEST_F(DocumentUiTest, TheHoverMarkerLetsTheClickThroughToTheCanvas) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& c = *w->CanvasImage1();
    Click(c, 90, 90);
    ASSERT_EQ(d.ListBoxPointsGraphe.ListCount(), 1);
    c.Event_MouseMove(90, 90);
    ControlesDocument::Oval& marker = *w->OvalDeuxiemePointSelectionne();
    ASSERT_EQ(marker.Left(), c.Left() + 90 - 3);
    ASSERT_EQ(marker.Top(), c.Top() + 90 - 3);
    // What a click at the point finds under it: the canvas, not the marker.
    QWidget* content = c.Widget()->parentWidget();
    QWidget* under = content->childAt(c.Left() + 90, c.Top() + 90);
    ASSERT_NE(under, nullptr);
    EXPECT_TRUE(under == c.Widget() || c.Widget()->isAncestorOf(under));
    for (fw::Control* f : {static_cast<fw::Control*>(w->CanvasSelection()), static_cast<fw::Control*>(w->CanvasMobile()),
                           static_cast<fw::Control*>(&marker)})
        EXPECT_TRUE(f->Widget()->testAttribute(Qt::WA_TransparentForMouseEvents)) << f->Name;
}

TEST_F(DocumentUiTest, SelectAllAndAModificationButtonMoveThePoints) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& c = *w->CanvasImage1();
    Click(c, 60, 60);
    Click(c, 120, 90);
    w->_EditSelectAll_Action();
    ASSERT_TRUE(d.SelectionNonVide);
    fw::Application::UpdateMenus();
    ASSERT_TRUE(w->CanvasModification(3)->Enabled());
    w->CanvasModification(3)->Event_MouseDown(3, 3);
    EXPECT_EQ(d.ListBoxPointsGraphe.Cell(0, 0), "61");
    EXPECT_EQ(d.ListBoxPointsGraphe.Cell(1, 0), "121");
    EXPECT_FALSE(d.SelectionNonVide);
    EXPECT_TRUE(w->CanvasModification(3)->EtatBouton()) << "the last one pressed shows pressed";
}

}  // namespace
}  // namespace doctest
