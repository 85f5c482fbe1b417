// The Braidwork button of a document window, pressed as a user presses it:
// the weave editor opens, a cell is clicked, Apply puts the braid of the new
// pattern on the canvas, and one Undo brings the drawing before back.
#include <QTimer>
#include <string>
#include <vector>

#include "IntegrationFixture.h"
#include "app/ui/MenuBar1.h"
#include "fabric/ui/WindowWeavingLoom.h"
#include "framework/ui/Application.h"

namespace integration {
namespace {

struct ArmureGardee {
    std::string avant = Globals::ArmureTissus;
    ~ArmureGardee() { Globals::ArmureTissus = avant; }
};

std::vector<std::string> Graphe(const DocumentModel& d) {
    std::vector<std::string> l;
    for (int i = 0; i < d.ListBoxPointsGraphe.ListCount(); ++i)
        l.push_back(d.ListBoxPointsGraphe.Cell(i, 0) + "," + d.ListBoxPointsGraphe.Cell(i, 1) + " " +
                    d.ListBoxPointsGraphe.Cell(i, 2));
    return l;
}

// What the editor shows while it is open, and what the test does in it.
struct Editeur {
    std::string titre;
    bool ouvert = false;
};

// Presses the Braidwork button; while the editor is shown, `agir` runs on it.
Editeur PresserTissage(WDocument& w, const std::function<void(WindowWeavingLoom&)>& agir) {
    Editeur vu;
    QTimer::singleShot(0, [&] {
        std::shared_ptr<WindowWeavingLoom> e = WindowWeavingLoom::Instance();
        vu.ouvert = e->IsOpen() && e->Visible();
        vu.titre = e->Title();
        agir(*e);
    });
    Clic(w.CanvasTissage()->Widget(), 10, 10);
    return vu;
}

class Tissage : public FenetreTest {
protected:
    ArmureGardee garde;
};

}  // namespace

TEST_F(Tissage, ApplyPutsTheBraidOnTheCanvasAndOneUndoTakesItAway) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& c = *w->CanvasImage1();
    ASSERT_TRUE(w->CanvasTissage()->Enabled());
    Noeud(*w, 3);
    const QImage avant = Vue(c);
    const std::vector<std::string> grapheAvant = Graphe(d);

    Globals::ArmureTissus = "1;1;0;0;/0;1;1;0;/0;0;1;1;/1;0;0;1;/";  // 2/2 twill
    const Editeur vu = PresserTissage(*w, [](WindowWeavingLoom& e) {
        // The top-left cell cleared, then Apply, both by Qt mouse events.
        Clic(e.CanvasArmure().Widget(), 5, 5);
        Clic(e.BevelButton1().Widget(), 100, 10);
    });
    EXPECT_TRUE(vu.ouvert);
    EXPECT_EQ(vu.titre, "Braidwork");
    EXPECT_EQ(Globals::ArmureTissus, "0;1;0;0;/0;1;1;0;/0;0;1;1;/1;0;0;1;/");
    EXPECT_FALSE(w->CanvasTissage()->EtatBouton());

    // The braid: 13 points, 16 diagonals, drawn.
    EXPECT_EQ(d.ListBoxPointsGraphe.ListCount(), 13);
    EXPECT_EQ(d.TypeEntrelacs, "zellige");
    const QImage tresse = Vue(c);
    CaptureFenetre(*w, "braid-window");
    Capture(tresse, "braid");
    EXPECT_GT(PixelsDifferents(tresse, avant), 2000);
    // The bands cover the crossings of the field, inside the lattice.
    long bandes = 0;
    for (int y = 60; y <= 180; ++y)
        for (int x = 60; x <= 180; ++x)
            if (Pres(tresse.pixel(x, y), Teinte::Fond)) ++bandes;
    EXPECT_GT(bandes, 3000);
    // The palette shows the tool the braid left active: a crossing tool.
    EXPECT_TRUE(w->CanvasLiaison(5)->EtatBouton() || w->CanvasLiaison(10)->EtatBouton());
    EXPECT_FALSE(w->CanvasLiaison(0)->EtatBouton());

    fw::Application::UpdateMenus();
    ASSERT_TRUE(MenuItems::EditUndo()->Enabled());
    fw::Application::ChooseMenuItem(*MenuItems::EditUndo());
    EXPECT_EQ(Graphe(d), grapheAvant);
    const QImage defait = Vue(c);
    Capture(defait, "braid-undone");
    EXPECT_EQ(PixelsDifferents(defait, avant), 0);
}

TEST_F(Tissage, TheCloseBoxChangesNeitherThePatternNorTheDrawing) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    Noeud(*w, 3);
    const QImage avant = Vue(*w->CanvasImage1());
    const std::vector<std::string> grapheAvant = Graphe(d);
    const int etats = d.CompteurUndoRedo;
    Globals::ArmureTissus = "0;1;/1;0;/";
    const Editeur vu = PresserTissage(*w, [](WindowWeavingLoom& e) {
        Clic(e.CanvasArmure().Widget(), 5, 5);
        e.Close();
    });
    EXPECT_TRUE(vu.ouvert);
    EXPECT_EQ(Globals::ArmureTissus, "0;1;/1;0;/");
    EXPECT_EQ(Graphe(d), grapheAvant);
    EXPECT_EQ(d.CompteurUndoRedo, etats);
    EXPECT_EQ(PixelsDifferents(Vue(*w->CanvasImage1()), avant), 0);
    EXPECT_FALSE(w->CanvasTissage()->EtatBouton());
}

}  // namespace integration
