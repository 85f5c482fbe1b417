// The tiling window as a user reaches it: a knot drawn with the tools, then a
// click on the Tiling/Fabric button, which shows the window with the knot's
// tile repeated over its canvas; the paint pot used on it repaints every copy.
#include <QTimer>

#include "IntegrationFixture.h"
#include "fabric/ui/WindowTissus.h"

namespace integration {
namespace {

// The pixels of the canvas's view that differ from the tile laid by the
// tiling rule, with the first copy's red frame.
long EcartsAuPavage(const QImage& vue, const fw::Picture& tuile) {
    const int w = tuile.Width(), h = tuile.Height();
    long n = 0;
    for (int y = 0; y < vue.height(); ++y)
        for (int x = 0; x < vue.width(); ++x) {
            const bool cadre = x < w && y < h && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
            const fw::Color c = cadre ? fw::Color(255, 0, 0) : tuile.Pixel(x % w, y % h);
            if ((vue.pixel(x, y) & 0xffffff) != (qRgb(c.r, c.g, c.b) & 0xffffff)) ++n;
        }
    return n;
}

QImage VueToile(fw::Canvas& c) {
    QApplication::processEvents();
    return c.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(FenetreTest, TheTilingButtonShowsTheKnotTiledInTheFabricWindow) {
    auto w = NewDocument();
    Noeud(*w);
    ASSERT_TRUE(Globals::Pattern) << "the redraws cut the tile";
    const std::shared_ptr<fw::Picture> tuile = Globals::Pattern;
    EXPECT_EQ(tuile->Width(), 120);
    EXPECT_EQ(tuile->Height(), 120);
    long fond = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if (Pres(qRgb(tuile->Pixel(x, y).r, tuile->Pixel(x, y).g, tuile->Pixel(x, y).b), Teinte::Fond)) ++fond;
    EXPECT_GT(fond, 1000) << "the tile holds the knot's bands";

    std::string titre;
    long ecarts = -1, ecartsApres = -1;
    fw::Color peint;
    QTimer::singleShot(0, [&] {
        auto f = WindowTissus::Ouverte();
        if (!f) return;
        titre = f->Title();
        ecarts = EcartsAuPavage(VueToile(f->CanvasTissus()), *tuile);
        Capture(f->Widget()->grab().toImage(), "tissu");
        // The paint pot, from the tool strip, on the knot's background in
        // the third copy: the area takes the swatch's colour in every copy.
        f->RectangleCouleur().SetFillColor(fw::Color(250, 200, 0));
        Clic(f->BevelButtonPotDePeinture().Widget(), 5, 5);
        Clic(f->CanvasTissus().Widget(), 240 + 2, 2);
        peint = tuile->Pixel(2, 2);
        ecartsApres = EcartsAuPavage(VueToile(f->CanvasTissus()), *tuile);
        Capture(f->Widget()->grab().toImage(), "tissu-peint");
        f->Close();
    });
    Clic(w->CanvasTiling()->Widget(), 10, 10);
    EXPECT_EQ(titre, "Fabric");
    EXPECT_EQ(ecarts, 0) << "the preview is the knot's tile laid edge to edge, the first copy framed";
    EXPECT_EQ(peint, fw::Color(250, 200, 0));
    EXPECT_EQ(ecartsApres, 0) << "every copy shows the repainted tile";
    EXPECT_FALSE(w->CanvasTiling()->EtatBouton());
}

}  // namespace
}  // namespace integration
