// The Bezier editing of the strands in a document window, read back from
// what the canvas shows: the knot drawn with the tools, the hidden toggle
// pressed (nothing in the window shows it), the drawing veiled behind the
// curves, an anchor dragged with Qt mouse events, and the editing ended by a
// polygon button and by a tool of the palette, each keeping the edit.
#include <cmath>
#include <string>

#include "IntegrationFixture.h"
#include "engine/MedianLines.h"
#include "framework/core/Text.h"

namespace integration {
namespace {

// A press at (x0, y0), a move with the button held to (x1, y1) and the release
// there, in the widget's pixels.
void Glisser(QWidget* w, int x0, int y0, int x1, int y1) {
    auto envoyer = [w](QEvent::Type type, int x, int y, Qt::MouseButton bouton, Qt::MouseButtons boutons) {
        const QPointF local(x + 0.5, y + 0.5);
        QMouseEvent e(type, local, QPointF(w->mapToGlobal(local.toPoint())), bouton, boutons, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    envoyer(QEvent::MouseButtonPress, x0, y0, Qt::LeftButton, Qt::LeftButton);
    envoyer(QEvent::MouseMove, (x0 + x1) / 2, (y0 + y1) / 2, Qt::NoButton, Qt::LeftButton);
    envoyer(QEvent::MouseMove, x1, y1, Qt::NoButton, Qt::LeftButton);
    envoyer(QEvent::MouseButtonRelease, x1, y1, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

bool Proche(QRgb c, int r, int g, int b, int tolerance) {
    return std::abs(qRed(c) - r) <= tolerance && std::abs(qGreen(c) - g) <= tolerance &&
           std::abs(qBlue(c) - b) <= tolerance;
}

// A colour seen through the veil: white over it, let through by the
// mid-grey mask (128 parts of 255).
int Voile(int v) { return (255 * 128 + v * 127 + 127) / 255; }

class EditionBezierFenetre : public FenetreTest {
protected:
    std::string Outils(WDocument& w) {
        std::string s;
        for (int i = 0; i <= 4; ++i) s += w.CanvasEditionBezier(i)->Visible() ? '1' : '0';
        return s;
    }
    // The hidden toggle pressed, as its own click does.
    void Basculer(WDocument& w) { w.BoutonBezier()->Event_MouseDown(5, 5); }
    // The row of the outer corner at the knot's top left point (60, 60).
    int LignePointe(const DocumentModel& d) {
        const DoubleArray2D& t = d.ArrayStringBandelettes;
        for (int r = 1; r <= t.Ubound1(); ++r)
            if (fw::ToInt32(t(r, Trait::kPointCoin)) == 1 && t(r, Trait::kAngle) > 180) return r;
        return -1;
    }
    // The curve point that stands for trait row r's point m.
    const BezierPoint& Point(const DocumentModel& d, int r, int m) {
        const DoubleArray2D& t = d.ArrayStringBandelettes;
        const int brin = fw::ToInt32(t(r, Trait::kBande)), k = fw::ToInt32(t(r, Trait::kRang)) - 1;
        return d.CanvasImage1.ArrayBezierCurves[static_cast<size_t>(brin)]->points[static_cast<size_t>(6 * k + m)];
    }
};

TEST_F(EditionBezierFenetre, TheDrawingIsVeiledBehindTheCurvesUntilAnotherToolEndsTheEditingWithTheEditKept) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    ClasseCanvasImage& c = *w->CanvasImage1();
    Noeud(*w);
    Affichage(*w, 1, false);  // the knot without the graph
    const QImage avant = Vue(c);
    EXPECT_EQ(Outils(*w), "00000") << "hidden when the window opens";
    ASSERT_TRUE(Pres(avant.pixel(20, 20), Teinte::ArrierePlan));

    Basculer(*w);
    ASSERT_TRUE(d.BoutonBezier.EtatBouton);
    EXPECT_EQ(Outils(*w), "11111");
    EXPECT_GE(w->CanvasEditionBezier(0)->Top(), w->Height()) << "shown, below the window's lower edge";
    const QImage pendant = Vue(c);
    Capture(pendant, "bezier-editing");
    CaptureFenetre(*w, "bezier-editing-window");
    // The canvas written to a picture file and read back.
    const std::string fichier = Path("bezier-editing.png").string();
    ASSERT_TRUE(pendant.save(QString::fromStdString(fichier)));
    const QImage relue = QImage(QString::fromStdString(fichier)).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(PixelsDifferents(pendant, relue), 0);

    // Around the knot the background through the veil; the curves on top:
    // an anchor's mark, and the curve's band in the fill colour, unveiled.
    const QRgb arriere = Rgb(Teinte::ArrierePlan);
    EXPECT_TRUE(Proche(pendant.pixel(20, 20), Voile(qRed(arriere)), Voile(qGreen(arriere)), Voile(qBlue(arriere)), 3))
        << std::hex << pendant.pixel(20, 20);
    EXPECT_TRUE(Proche(pendant.pixel(c.Width() - 30, c.Height() - 30), Voile(qRed(arriere)), Voile(qGreen(arriere)),
                       Voile(qBlue(arriere)), 3));
    const int r = LignePointe(d);
    ASSERT_GT(r, 0);
    const BezierPoint pointe = Point(d, r, 4);
    const int ax = fw::ToInt32(std::round(pointe.x)), ay = fw::ToInt32(std::round(pointe.y));
    int marques = 0;
    for (int y = ay - 3; y <= ay + 3; ++y)
        for (int x = ax - 3; x <= ax + 3; ++x) marques += Proche(pendant.pixel(x, y), 20, 20, 200, 0);
    EXPECT_GT(marques, 0) << "the anchor's frame";
    // Half-way along the trait from its start, a little off the median line.
    const BezierPoint& c1 = Point(d, r, 2);
    const BezierPoint& p0 = Point(d, r, 1);
    EXPECT_TRUE(Pres(pendant.pixel(fw::ToInt32((p0.x + c1.x) / 2 + 2), fw::ToInt32((p0.y + c1.y) / 2 + 2)),
                     Teinte::Fond, 12))
        << "the curve's band";

    // The tip pulled 10 pixels up and left, then a polygon tool chosen.
    Glisser(c.Widget(), ax, ay, ax - 10, ay - 10);
    ASSERT_NEAR(Point(d, r, 4).x, ax - 10, 0.5) << "the anchor followed the mouse";
    Clic(w->CanvasPolygone(0)->Widget(), 3, 3);
    EXPECT_FALSE(d.BoutonBezier.EtatBouton);
    EXPECT_EQ(Outils(*w), "00000");
    EXPECT_FALSE(d.CanvasImage1.DessinMasque);
    EXPECT_NE(d.CanvasImage1.ModeActif, "BezierCurve");
    const QImage apres = Vue(c);
    Capture(apres, "bezier-left-by-a-polygon-button");
    EXPECT_TRUE(Pres(apres.pixel(20, 20), Teinte::ArrierePlan)) << "no veil";
    EXPECT_TRUE(Pres(avant.pixel(ax - 10, ay - 10), Teinte::ArrierePlan));
    EXPECT_FALSE(Pres(apres.pixel(ax - 10, ay - 10), Teinte::ArrierePlan, 12)) << "the strand reaches the dragged tip";
    const int r2 = LignePointe(d);
    ASSERT_GT(r2, 0);
    EXPECT_NEAR(d.ArrayStringBandelettes(r2, 40), ax - 10 - pointe.x, 1e-9);
    EXPECT_NEAR(d.ArrayStringBandelettes(r2, 41), ay - 10 - pointe.y, 1e-9);

    // Again, ended by the palette's create-point tool: the first edit stays.
    Basculer(*w);
    EXPECT_EQ(Outils(*w), "11111");
    EXPECT_NEAR(Point(d, LignePointe(d), 4).x, ax - 10, 1e-9) << "the curve starts where the edit left it";
    Outil(*w, 0);
    EXPECT_EQ(Outils(*w), "00000");
    EXPECT_FALSE(d.CanvasImage1.DessinMasque);
    EXPECT_EQ(d.CanvasImage1.ModeActif, "");
    EXPECT_NEAR(d.ArrayStringBandelettes(LignePointe(d), 40), ax - 10 - pointe.x, 1e-9);
    EXPECT_FALSE(Pres(Vue(c).pixel(ax - 10, ay - 10), Teinte::ArrierePlan, 12));
}

}  // namespace
}  // namespace integration
