// The curve-parameter panel as the window builds it: the value labels before
// and after the window opens, and the eye button, which switches the teaching
// overlay of the curve parameters without redrawing, the mouse over a row
// naming the parameter that the overlay shows.
#include <QEnterEvent>
#include <QImage>

#include "DocumentUiFixture.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

// Opens document windows through the shared fixture, sends them synthetic enter, leave and press
// events, and reads back the model, the labels and the drawn image. Valeur builds a label's name
// from its number, 1 to 15. Entrer and Sortir act as the pointer, setting and clearing
// NumeroBoutonParametreCourbe. The overlay test joins the parts: the hover picks the parameter,
// the eye button switches the state, and only an explicit redraw makes the change visible.
fw::Label* Valeur(WDocument& w, int i) {
    return dynamic_cast<fw::Label*>(w.FindControl("StaticTextParametreCourbe" + std::to_string(i)));
}

TEST_F(DocumentUiTest, TheValueLabelsShowThreeUntilTheWindowOpens) {
    WDocument w;  // made, not shown
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(Valeur(w, i)->Text(), "3") << i;
    auto ouverte = NewDocument();
    const DocumentModel& d = ouverte->Document();
    EXPECT_EQ(Valeur(*ouverte, 1)->Text(), fw::Str(d.LargeurBande));
    EXPECT_EQ(Valeur(*ouverte, 5)->Text(), "045°");
    EXPECT_EQ(Valeur(*ouverte, 13)->Text(), "090°");
}

void Entrer(fw::Control& c) {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), c.Widget()->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(c.Widget(), &e);
}
void Sortir(fw::Control& c) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(c.Widget(), &e);
}

TEST_F(DocumentUiTest, TheMouseOverACurveRowNamesTheParameterTheOverlayShows) {
    auto w = NewDocument();
    const DocumentModel& d = w->Document();
    const struct {
        fw::Control* controle;
        // Zero means no parameter is named, so it is the value expected after leaving, not a case
        // of its own.
        int32_t numero;
    } cases[] = {{w->CanvasParametre4(), 1}, {w->CanvasParametre5(), 1}, {w->Canvas5112(), 1},
                 {w->Canvas5113(), 1},       {w->CanvasParametre6(), 6}, {w->CanvasParametre7(), 7},
                 {w->CanvasParametre8(), 8}, {w->CanvasParametre9(), 9}};
    for (const auto& c : cases) {
        Entrer(*c.controle);
        EXPECT_EQ(d.NumeroBoutonParametreCourbe, c.numero) << c.controle->Name;
        Sortir(*c.controle);
        EXPECT_EQ(d.NumeroBoutonParametreCourbe, 0) << c.controle->Name;
    }
    // The other rows name nothing.
    for (fw::Control* c : {static_cast<fw::Control*>(w->CanvasParametre1()), static_cast<fw::Control*>(w->Canvas51()),
                           static_cast<fw::Control*>(w->Canvas5114())}) {
        Entrer(*c);
        EXPECT_EQ(d.NumeroBoutonParametreCourbe, 0) << c->Name;
    }
}

TEST_F(DocumentUiTest, TheEyeButtonSwitchesTheTeachingOverlayAtTheNextRedraw) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    for (const char* p : {"90", "210"}) AddGraphPoint(d, p, "120");
    AddGraphPoint(d, "150", "220");
    WriteLink(d, 1, 2, '1');
    WriteLink(d, 2, 3, '1');
    WriteLink(d, 3, 1, '1');
    int redessins = 0;
    // The init capture copies the real hook before the assignment replaces it, so each redraw is
    // counted and still drawn.
    d.Hooks.DessinDesEntrelacs = [&, redessin = d.Hooks.DessinDesEntrelacs](DocumentModel& m, std::string_view mode) {
        ++redessins;
        redessin(m, mode);
    };
    auto dessiner = [&] {
        d.ModeRefreshRedessinerLeFond = true;
        d.ModeRefreshNouveauGraphe = true;
        d.ModeRefreshMemeGrapheNouveauxParametres = true;
        d.RequestRedraw();
        // A deep copy is needed, since later redraws change the picture being compared.
        return d.CanvasImage1.ImageFond->Image().copy();
    };
    const QImage sans = dessiner();
    // No leave event follows, so the parameter stays named to the end; the last comparison thus
    // also shows that the hover alone draws nothing.
    Entrer(*w->CanvasParametre4());  // the small-angle coefficient

    ClassBouton& oeil = *w->CanvasDessinInfo();
    ASSERT_TRUE(oeil.Enabled());
    controls_test::Press(oeil, 10, 10);
    EXPECT_TRUE(d.CanvasDessinInfo.EtatBouton);
    EXPECT_EQ(oeil.Width(), 30);  // the pressed look
    EXPECT_EQ(redessins, 1);      // the click draws nothing
    const QImage avec = dessiner();
    EXPECT_NE(avec, sans);

    controls_test::Press(oeil, 10, 10);
    EXPECT_FALSE(d.CanvasDessinInfo.EtatBouton);
    EXPECT_EQ(oeil.Width(), 28);
    // The two explicit redraws so far account for both counts; the second click adds none.
    EXPECT_EQ(redessins, 2);
    EXPECT_EQ(dessiner(), sans);
}

}  // namespace
}  // namespace doctest
