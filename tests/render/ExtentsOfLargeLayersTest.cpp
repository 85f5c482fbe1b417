// The extents of layers of thousands of shapes, measured in runs: every item
// counts wherever it stands in its layer, with its layer's move and scale and
// its margins.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "framework/core/Shapes.h"
#include "render/Redraw.h"

namespace {

// `count` short lines inside [100, 199] x [100, 199], with one cubic that
// reaches up to y = -30 (its control points to -40) at item `cubique` and a
// line out to x = 450 at item `loin`.
std::shared_ptr<fw::Group2D> Calque(int count, int cubique, int loin, double largeur, double bord) {
    auto g = std::make_shared<fw::Group2D>();
    for (int i = 0; i < count; ++i) {
        fw::CurveShape c = fw::CurveShape::Line(100 + i % 100, 100 + (i / 100) % 100, 101 + i % 99, 100 + i % 100);
        if (i == cubique) c = fw::CurveShape::Cubic(0, 0, 0, -40, 100, -40, 100, 0);
        if (i == loin) c = fw::CurveShape::Line(400, 150, 450, 150);
        c.BorderWidth = largeur;
        c.Border = bord;
        g->Append(c);
    }
    return g;
}

TEST(EtendueDesGrandsCalques, ChaqueFormeCompteOuQuElleSoit) {
    struct Cas {
        const char* nom;
        int affichage;       // the display switch of the layer
        bool contour;        // an outline layer (else a fill layer)
        bool pointsControle; // switch 13: 2 pixels more around the outlines
        int count, cubique, loin;
        const char* attendu;
    };
    // The layer moves by 5 and doubles: the cubic's top at y = -60, the far
    // line's end at x = 905, the short lines up to y = 398. Fill layers have
    // no border margin; outlines of width 2, doubled, have 2 pixels around,
    // 4 with the control-point marks.
    const Cas cas[] = {
        {"fills, extremes in later runs", 5, false, false, 5000, 3500, 4800, "5;-60;905;398;"},
        {"fills, extremes in the first and the last item", 5, false, false, 3000, 0, 2999, "5;-60;905;398;"},
        {"outlines with control points", 4, true, true, 4100, 4099, 1025, "1;-64;909;402;"},
        {"outlines alone", 4, true, false, 2500, 1024, 2048, "3;-62;907;400;"},
    };
    for (const Cas& c : cas) {
        DocumentModel doc;
        OpenWithoutPreferences(doc);
        for (auto& a : doc.ListeParametresAffichageWindow) a = false;
        doc.ListeParametresAffichageWindow[c.affichage] = true;
        doc.ListeParametresAffichageWindow[13] = c.pointsControle;
        auto calque = Calque(c.count, c.cubique, c.loin, 2, c.contour ? 100 : 0);
        calque->X = 5;
        calque->Scale = 2;
        (c.contour ? doc.BandelettesContourDessusGroup2D : doc.BandelettesFondDessousGroup2D) = calque;
        EXPECT_EQ(RechercheExtrema(doc), c.attendu) << c.nom;
    }
}

}  // namespace
