// The tiling button opens the tiling window modally and springs back when it
// closes; the whole-fabric drawing shows the document's layers tiled in it.
#include <QTimer>

#include "DocumentUiFixture.h"
#include "fabric/ui/WindowTissus.h"
#include "framework/ui/Picture.h"
#include "graph/GraphModel.h"
#include "tests/controls/ControlsTestSupport.h"

namespace doctest {
namespace {

// Holds the two shared tile pointers from construction and puts them back on destruction, so a
// test can install its own tile and still leave early on a failed ASSERT. Declared before the
// window, it is destroyed after it.
struct TuilesGardees {
    std::shared_ptr<fw::Picture> motif = Globals::Pattern, reduit = Globals::PatternReduit;
    ~TuilesGardees() {
        Globals::Pattern = motif;
        Globals::PatternReduit = reduit;
    }
};

TEST_F(DocumentUiTest, TheTilingButtonShowsTheTilingWindowModallyAndSpringsBack) {
    TuilesGardees garde;
    auto w = NewDocument();
    ClassBouton* bouton = w->CanvasTiling();
    ASSERT_TRUE(bouton->Enabled());
    Globals::Pattern = fw::Picture::New(40, 30, 32, fw::Color(0, 128, 0));
    const int points = w->Document().ListBoxPointsGraphe.ListCount();
    bool vue = false, modale = false, enfonce = false;
    std::string titre;
    fw::Color apercu;
    // Queued before the click because the modal window keeps the click from returning: the timer
    // fires inside that window's event loop. Results go into locals, since the window is gone when
    // the expectations run.
    QTimer::singleShot(0, [&] {
        auto fenetre = WindowTissus::Ouverte();
        vue = fenetre != nullptr;
        if (!fenetre) return;
        modale = fenetre->Widget()->isModal();
        enfonce = bouton->EtatBouton();
        titre = fenetre->Title();
        // With a 40 x 30 tile, pixel (45, 35) lies past the first copy in both directions, so
        // green here needs the tile to be repeated.
        apercu = fenetre->CanvasTissus().Backdrop()->Pixel(45, 35);
        // Ends the modal loop; without it the click below would not return.
        fenetre->Close();
    });
    controls_test::Press(*bouton, 10, 10);
    controls_test::Release(*bouton, 10, 10);
    EXPECT_TRUE(vue);
    EXPECT_TRUE(modale);
    EXPECT_TRUE(enfonce) << "pressed while the window is shown";
    EXPECT_EQ(titre, "Fabric");
    EXPECT_EQ(apercu, fw::Color(0, 128, 0));
    EXPECT_FALSE(bouton->EtatBouton()) << "released once it has closed";
    EXPECT_EQ(WindowTissus::Ouverte(), nullptr);
    EXPECT_EQ(w->Document().ListBoxPointsGraphe.ListCount(), points) << "the document is not touched";
}

TEST_F(DocumentUiTest, TheWholeFabricIsDrawnIntoTheTilingWindowsCanvas) {
    TuilesGardees garde;
    auto w = NewDocument();
    DocumentModel& doc = w->Document();
    // The extremes are x 100 to 300 and y 20 to 200, giving the corners "100;20" and "300;200"
    // expected below; no point sits on the second.
    for (auto [x, y] : {std::pair{"100", "20"}, {"300", "20"}, {"200", "200"}}) AddGraphPoint(doc, x, y);
    // With every display flag off, the pixel read later is expected to be plain background colour.
    for (auto& a : doc.ListeParametresAffichageWindow) a = false;
    doc.CouleurFondCanvas = fw::Color(1, 2, 3);
    const auto motif = fw::Picture::New(5, 5);
    Globals::Pattern = motif;
    w->DessinerLeTissusEnEntier();
    auto fenetre = WindowTissus::Ouverte();
    ASSERT_TRUE(fenetre);
    EXPECT_TRUE(fenetre->Visible());
    // Not being modal, the window is still open after the call, so it is read directly and closed
    // by the test.
    EXPECT_FALSE(fenetre->Widget()->isModal());
    const fw::PicturePtr image = fenetre->CanvasTissus().Backdrop();
    EXPECT_EQ(image->Width(), fenetre->CanvasTissus().Width());
    EXPECT_EQ(image->Height(), fenetre->CanvasTissus().Height());
    EXPECT_EQ(image->Pixel(250, 100), fw::Color(1, 2, 3));
    EXPECT_EQ(doc.MotifTissusCoinHautGauche, "100;20");
    EXPECT_EQ(doc.MotifTissusCoinBasDroit, "300;200");
    EXPECT_EQ(Globals::Pattern, motif) << "the shared tile is not touched";
    fenetre->Close();
}

}  // namespace
}  // namespace doctest
