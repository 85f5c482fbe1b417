// The Bezier editing of the strands in the document window: the hidden
// toggle has its handler, its curves are drawn over the canvas and dragged
// with the mouse, and the progress window shows while the drawing is
// computed again after the editing, then closes.
#include <cmath>

#include "DocumentUiFixture.h"
#include "app/ui/WindowMessage.h"
#include "engine/MedianLines.h"
#include "framework/core/Text.h"

namespace doctest {
namespace {

void Click(ClasseCanvasImage& c, int x, int y) {
    c.Event_MouseDown(x, y);
    c.Event_MouseUp(x, y);
}

// Whether the progress window is open and shown.
bool ProgressionVisible() {
    auto m = WindowMessage::Ouverte();
    return m && m->Visible();
}

TEST_F(DocumentUiTest, TheHiddenBezierToggleEditsTheStrandsWithTheProgressWindowShownWhileTheyAreRedrawn) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& c = *w->CanvasImage1();
    // A square of crossings, clicked in with the palette's tools.
    for (auto [x, y] : {std::pair{60, 60}, {120, 60}, {120, 120}, {60, 120}}) Click(c, x, y);
    w->CanvasLiaison(5)->Event_MouseDown(3, 3);
    for (auto [a, b] : {std::pair{std::pair{60, 60}, std::pair{120, 60}}, {{120, 60}, {120, 120}},
                        {{120, 120}, {60, 120}}, {{60, 120}, {60, 60}}}) {
        Click(c, a.first, a.second);
        Click(c, b.first, b.second);
    }
    ASSERT_GT(d.ArrayStringBandelettes.Ubound1(), 0);

    ClassBouton& bouton = *w->BoutonBezier();
    EXPECT_FALSE(bouton.Visible()) << "the window never shows it";
    EXPECT_TRUE(bouton.Enabled()) << "its handler is set";

    // At each report the window takes, whether it is up.
    std::vector<bool> pendant;
    auto rapport = d.Hooks.Progress;
    d.Hooks.Progress = [&](std::string_view caption, int bar, bool always) {
        rapport(caption, bar, always);
        if (always || Globals::AfficherBarreDeProgression) pendant.push_back(ProgressionVisible());
    };

    bouton.Event_MouseDown(5, 5);
    ASSERT_TRUE(d.BoutonBezier.EtatBouton);
    EXPECT_EQ(d.CanvasImage1.ModeActif, "BezierCurve");
    const auto& courbes = d.CanvasImage1.ArrayBezierCurves;
    ASSERT_EQ(static_cast<int>(courbes.size()), d.NombreBandesDifferentes + 1);
    EXPECT_TRUE(pendant.empty()) << "the redraw before the editing reports only on the switch";
    EXPECT_FALSE(ProgressionVisible());

    // The curves are drawn over the canvas: an anchor's mark shows there.
    const BezierPoint& ancre = courbes[1]->points[4];
    const int32_t ax = fw::ToInt32(std::round(ancre.x)), ay = fw::ToInt32(std::round(ancre.y));
    fw::Picture vue(c.Width(), c.Height());
    c.DessinImage_g(vue.Graphics());
    bool cadre = false;
    for (int y = ay - 3; y <= ay + 3; ++y)
        for (int x = ax - 3; x <= ax + 3; ++x) cadre = cadre || vue.Pixel(x, y) == fw::Color(20, 20, 200);
    EXPECT_TRUE(cadre) << "the anchor's frame";

    // A drag of that anchor, then the toggle released.
    c.Event_MouseDown(ax, ay);
    c.Event_MouseDrag(ax + 5, ay + 3);
    c.Event_MouseUp(ax + 5, ay + 3);
    bouton.Event_MouseDown(5, 5);
    ASSERT_FALSE(d.BoutonBezier.EtatBouton);
    EXPECT_FALSE(d.CanvasImage1.DessinCourbeDeBezier);
    ASSERT_FALSE(pendant.empty());
    for (bool v : pendant) EXPECT_TRUE(v) << "shown at every report";
    EXPECT_FALSE(ProgressionVisible()) << "closed when the redraw ends";
    bool decale = false;
    for (int r = 1; r <= d.ArrayStringBandelettes.Ubound1(); ++r)
        decale = decale || d.ArrayStringBandelettes(r, 40) != 0;
    EXPECT_TRUE(decale) << "the drag is stored";

    // With the process-wide switch on, every redraw shows it and closes it.
    pendant.clear();
    Globals::AfficherBarreDeProgression = true;
    d.ModeRefreshRedessinerLeFond = true;
    d.RequestRedraw();
    Globals::AfficherBarreDeProgression = false;
    ASSERT_FALSE(pendant.empty());
    for (bool v : pendant) EXPECT_TRUE(v);
    EXPECT_FALSE(ProgressionVisible());
}

}  // namespace
}  // namespace doctest
