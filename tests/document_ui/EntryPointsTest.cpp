// The side-panel controls whose subsystem is not in place: each event goes to
// an entry point named after its control and event; a control stays disabled,
// takes no click and shows dimmed while none of its entry points is set, and
// is enabled, with its events reaching the entry points, once one is.
#include <QImage>
#include <QPushButton>
#include <QWidget>
#include <set>

#include "DocumentUiFixture.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

// The common entry points as a test leaves them.
struct EntreesGardees {
    // EntreesCommunes is shared by all windows, so changes would leak into later tests. The copy
    // is taken on construction and written back by the destructor, which also runs when an ASSERT
    // leaves the test early.
    EntreesPanneaux avant = WDocument::EntreesCommunes();
    ~EntreesGardees() { WDocument::EntreesCommunes() = avant; }
};

bool EnAttente(std::string_view nom) {
    // Compares names only, so a control that exists under several indexes is matched as one.
    for (const WDocumentLayout::EnAttente& e : WDocumentLayout::ControlesEnAttente())
        if (e.Nom == nom) return true;
    return false;
}

// The controls that have at least one entry point set.
std::set<std::string, std::less<>> Servis(const EntreesPanneaux& entrees) {
    // The transparent comparator lets callers look up e.Controle without building a string first.
    std::set<std::string, std::less<>> servis;
    // A control with several events appears once per entry point; the set merges them, so a single
    // defined one is enough to count the control as served.
    for (const EntreesPanneaux::Entree& e : entrees.Liste())
        if (e.Definie) servis.insert(std::string(e.Controle));
    return servis;
}

TEST(SidePanelEntryPoints, EachIsNamedAfterAControlOfTheWindowThatWaitsForIt) {
    // A default-constructed set must be wholly empty; handlers are present only where something
    // assigns them.
    for (const EntreesPanneaux::Entree& e : EntreesPanneaux().Liste()) EXPECT_FALSE(e.Definie) << e.Nom;
    // The entry points every window starts with: a control waits exactly
    // while none of its entry points is set.
    std::set<std::string> noms;
    const std::vector<EntreesPanneaux::Entree> liste = WDocument::EntreesCommunes().Liste();
    const std::set<std::string, std::less<>> servis = Servis(WDocument::EntreesCommunes());
    // Guards against a short or empty list, with which the loop below would pass while checking
    // little or nothing.
    EXPECT_GT(liste.size(), 80u);
    for (const EntreesPanneaux::Entree& e : liste) {
        // insert reports false in second when the name is already there, which exposes a
        // duplicate.
        EXPECT_TRUE(noms.insert(e.Nom).second) << e.Nom << " twice";
        // rfind with position 0 can match only at the start, so this is a prefix test:
        // "CanvasTissage_MouseDown_Individuel" must begin with "CanvasTissage_".
        EXPECT_EQ(e.Nom.rfind(std::string(e.Controle) + "_", 0), 0u) << e.Nom;
        // The second lookup, with index 0, is for controls that exist as an indexed set, such as
        // CanvasPolygone.
        EXPECT_TRUE(WDocumentLayout::Trouver(e.Controle) || WDocumentLayout::Trouver(e.Controle, 0)) << e.Nom;
        const bool servi = servis.count(e.Controle) > 0;
        // Checked in both directions: setting a handler obliges the maintainer to take the control
        // off the waiting list, and removing a control's last handler obliges them to put it back.
        EXPECT_EQ(EnAttente(e.Controle), !servi)
            << e.Controle << (servi ? " has its handler and is still listed as waiting"
                                    : " has no handler yet and is not listed as waiting");
    }
    // Samples the exact spellings, which are not uniform: some names have "MouseDown_Individuel"
    // and others "MousedownIndividuel". Tidying one of them would break this check.
    for (const char* nom : {"CanvasTissage_MouseDown_Individuel", "CanvasPolygone_MouseDown_Individuel",
                            "BoutonCourbe_MouseDown_Individuel", "Canvas51_MousedownIndividuel",
                            "CanvasSliderT_MouseUpIndividuel", "RectangleCouleurCanvas1_MouseUp",
                            "PushButtonAppliquer_Action", "ComboBoxNbBandesDegrade_KeyDown"})
        EXPECT_EQ(noms.count(nom), 1u) << nom;
}

TEST_F(DocumentUiTest, AControlWithoutItsHandlerTakesNoClickAndShowsDimmed) {
    // The weaving button, its handler taken away for the test.
    EntreesGardees garde;
    // Cleared before the window is made, so that the window opens with the handler already
    // missing.
    WDocument::EntreesCommunes().CanvasTissage_MouseDown_Individuel = nullptr;
    auto w = NewDocument();
    // Reads the window's own entry points rather than the common ones, since those decide what
    // this window enables.
    const std::set<std::string, std::less<>> servis = Servis(w->Entrees);
    // Matching by name over all the controls reaches each index of an indexed control, not just
    // the first.
    for (const EntreesPanneaux::Entree& e : w->Entrees.Liste())
        for (fw::Control* c : w->Controls())
            if (c->Name == e.Controle && !servis.count(e.Controle)) {
                EXPECT_FALSE(c->Enabled()) << c->Name << " " << c->Index;
            }

    ClassBouton* tissage = w->CanvasTissage();
    controls_test::Press(*tissage, 10, 10);
    EXPECT_FALSE(tissage->EtatBouton());
    // 28 is the width of the released look, so the refused press has changed neither the state nor
    // the picture.
    EXPECT_EQ(tissage->Width(), 28);

    // On screen a disabled canvas is veiled by the window's background; an
    // enabled one shows its surface as it is.
    auto montre = [](fw::Canvas& c, int x, int y) {
        // grab renders the widget as it appears on screen, disabled veil included, while PaintNow
        // below gives the canvas's own surface without it.
        const QImage image = c.Widget()->grab().toImage();
        const QColor p = image.pixelColor(x, y);
        return fw::Color(static_cast<uint8_t>(p.red()), static_cast<uint8_t>(p.green()), static_cast<uint8_t>(p.blue()));
    };
    auto surface = [](fw::Canvas& c, int x, int y) { return c.PaintNow().Pixel(x, y); };
    auto luminosite = [](fw::Color c) { return c.Red() + c.Green() + c.Blue(); };
    // The point (14, 14) is the middle of a button 28 pixels wide, away from its border.
    const fw::Color brute = surface(*tissage, 14, 14), voilee = montre(*tissage, 14, 14);
    EXPECT_NE(voilee, brute);
    // The channels are summed, so 3 * 25 is the sum for a colour with 25 in each. The veil must
    // bring the pixel nearer to that sum, a test that holds whether the bare pixel was lighter or
    // darker.
    EXPECT_LT(std::abs(luminosite(voilee) - 3 * 25), std::abs(luminosite(brute) - 3 * 25));
    // The enabled button is the counter-check: without it, a difference caused by grabbing alone
    // could pass for the veil.
    ClassBouton* loupe = w->BoutonZoom();
    ASSERT_TRUE(loupe->Enabled());
    EXPECT_EQ(montre(*loupe, 14, 14), surface(*loupe, 14, 14));
}

TEST_F(DocumentUiTest, OnceItsEntryPointIsSetAControlIsEnabledAndReachesIt) {
    // The handlers below capture local variables by reference, so they must be out of the common
    // set before a later test opens a window.
    EntreesGardees garde;
    std::vector<std::string> appels;
    auto noter = [&](std::string quoi) { appels.push_back(std::move(quoi)); };
    // Everything is assigned here, ahead of NewDocument, so that the window opens with these
    // controls enabled.
    EntreesPanneaux& e = WDocument::EntreesCommunes();
    // Logs the state the handler sees; the expected "pressed" shows that the button changes state
    // before its handler is called.
    e.CanvasTissage_MouseDown_Individuel = [&](WDocument&, ClassBouton& b) {
        noter(std::string("tissage ") + (b.EtatBouton() ? "pressed" : "released"));
    };
    // One handler serves every button of the set, so the index it receives is the only way to tell
    // them apart.
    e.CanvasPolygone_MouseDown_Individuel = [&](WDocument&, ClassBouton& b) { noter("polygone " + std::to_string(b.Index)); };
    e.CanvasSliderNbBandesDegrade_MouseDragInduviduel = [&](WDocument&, ClassCanvasSliderTroisCurseursH& k) {
        noter("bandes " + std::to_string(k.State().ValeurCurseurM));
    };
    e.CanvasSliderNbBandesDegrade_MouseUpIndividuel = [&](WDocument&, ClassCanvasSliderTroisCurseursH&) { noter("bandes up"); };
    e.Canvas5114_MousedownIndividuel = [&](WDocument&, ClassCanvasUpDownArrowsV& a) {
        noter("5114 " + std::to_string(a.State().Etat));
    };
    e.CanvasPaletteFond_MouseDown = [&](WDocument&, ControlesDocument::Toile&, int x, int) {
        noter("palette down " + std::to_string(x));
        // Returning true takes the press, which is what lets the release reach the MouseUp
        // handler.
        return true;
    };
    e.CanvasPaletteFond_MouseUp = [&](WDocument&, ControlesDocument::Toile&, int x, int) {
        noter("palette up " + std::to_string(x));
    };
    e.RectangleCouleurCanvas1_MouseDown = [&](WDocument&, ControlesDocument::Rectangle&, int, int) {
        noter("ecran down");
        return false;  // not taken: no release follows
    };
    // Set only to prove that it stays silent: the press is declined above, so "ecran up" must not
    // appear in the list.
    e.RectangleCouleurCanvas1_MouseUp = [&](WDocument&, ControlesDocument::Rectangle&, int, int) { noter("ecran up"); };
    e.CheckBoxSierpinski_Action = [&](WDocument& w, fw::CheckBox& k) {
        // Writes "ticked" only if both the control and the model already hold the new value, so
        // the model must be updated before the action runs.
        noter(std::string("sierpinski ") + (k.Value() && w.Document().CheckBoxSierpinski.Value ? "ticked" : "?"));
    };
    e.PopupMenuTypeSommet_Change = [&](WDocument&, ControlesDocument::PopupMenu& p) { noter("sommet " + p.Text()); };
    e.PushButtonAppliquer_Action = [&](WDocument&, fw::PushButton&) { noter("appliquer"); };
    e.BevelButton3_Action = [&](WDocument&, ControlesDocument::BevelButton&) { noter("harmonie 2"); };
    e.UpDownArrows5_Up = [&](WDocument&, ControlesDocument::UpDownArrows&) { noter("teinte up"); };
    e.UpDownArrows5_Down = [&](WDocument&, ControlesDocument::UpDownArrows&) { noter("teinte down"); };
    e.ComboBoxNbBandesDegrade_KeyDown = [&](WDocument&, ControlesDocument::ComboBox&, const std::string& touche) {
        noter("touche " + touche);
        return false;
    };

    auto w = NewDocument();
    for (fw::Control* c : {static_cast<fw::Control*>(w->CanvasTissage()), static_cast<fw::Control*>(w->CanvasPolygone(0)),
                           static_cast<fw::Control*>(w->CanvasPolygone(1)),
                           static_cast<fw::Control*>(w->CanvasSliderNbBandesDegrade()),
                           static_cast<fw::Control*>(w->Canvas5114()), static_cast<fw::Control*>(w->CanvasPaletteFond()),
                           static_cast<fw::Control*>(w->RectangleCouleurCanvas1()),
                           static_cast<fw::Control*>(w->PushButtonAppliquer())})
        EXPECT_TRUE(c->Enabled()) << c->Name << " " << c->Index;
    // The three parameter-dialog buttons, the colours button, the tiling
    // button and the (hidden) Bezier button have theirs.
    for (fw::Control* c : {static_cast<fw::Control*>(w->CanvasTiling()), static_cast<fw::Control*>(w->BoutonBezier()),
                           static_cast<fw::Control*>(w->BoutonCourbe()),
                           static_cast<fw::Control*>(w->BoutonParametresAffichage()),
                           static_cast<fw::Control*>(w->BoutonGrille()), static_cast<fw::Control*>(w->BoutonCouleurs())})
        EXPECT_TRUE(c->Enabled()) << c->Name;

    using namespace controls_test;
    // The calls from here on follow the order of the expected list, so moving one means moving its
    // entry too.
    Press(*w->CanvasTissage(), 10, 10);
    Press(*w->CanvasPolygone(1), 10, 10);
    ClassCanvasSliderTroisCurseursH& bandes = *w->CanvasSliderNbBandesDegrade();
    // Grabs the middle cursor where it currently stands, then drags it to the right edge, where
    // its value is 15. A single "bandes 15" is expected, so the press alone must not call the drag
    // handler.
    Press(bandes, bandes.State().xCurseurMilieu, 7);
    Drag(bandes, bandes.Width(), 7);
    Release(bandes, bandes.Width(), 7);
    // A press near the top selects the upper arrow, logged as state 1; the release must add no
    // entry.
    Press(*w->Canvas5114(), 7, 2);
    Release(*w->Canvas5114(), 7, 2);
    Press(*w->CanvasPaletteFond(), 40, 5);
    Release(*w->CanvasPaletteFond(), 40, 5);
    Press(*w->RectangleCouleurCanvas1(), 5, 5);
    Release(*w->RectangleCouleurCanvas1(), 5, 5);
    // Setting a value from code raises the same event as a user's change, so the tick box and the
    // menu need no mouse.
    w->CheckBoxSierpinski()->SetValue(true);
    w->PopupMenuTypeSommet()->SetListIndex(3);
    w->PushButtonAppliquer()->Push();
    w->BevelButton3()->View()->click();
    // Only y differs between these two calls: 2 falls on the up arrow and 20 on the down arrow.
    w->UpDownArrows5()->Event_MouseDown(5, 2);
    w->UpDownArrows5()->Event_MouseDown(5, 20);
    ControlesDocument::ComboBox& combo = *w->ComboBoxNbBandesDegrade();
    combo.KeyDown(combo, "\r");

    // Comparing the whole list checks the order and the absence of extra calls as well as the
    // presence of each one.
    EXPECT_EQ(appels, (std::vector<std::string>{"tissage pressed", "polygone 1", "bandes 15", "bandes up", "5114 1",
                                                "palette down 40", "palette up 40", "ecran down",
                                                "sierpinski ticked", "sommet 3.12.12", "appliquer", "harmonie 2",
                                                "teinte up", "teinte down", "touche \r"}));
}

}  // namespace
}  // namespace doctest
