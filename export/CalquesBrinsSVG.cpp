// The strand layers of the SVG export: fills, outlines and median lines, under
// and over, one layer per strand (and per gradient band for fills and
// outlines), from the combined export tables in strand order.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentModel.h"
#include "export/CalquesExport.h"
#include "export/CalquesSVG.h"
#include "export/GraphLayerGeometry.h"
#include "export/StrandExportRows.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/Text.h"

using namespace ModuleExportSVG;
using CalquesExport::Libelle;

namespace {

using P = PointDeBord;

// Point k (1 to 8) of an outline row, or point k (1 to 4) of a median row, on the page.
P PointDeLigne(const DocumentModel& doc, const DoubleArray2D& t, int row, int k) {
    // A row holds its over flag in column 0, then x and y in pairs: point 3 is read from columns 5
    // and 6. So k must start at 1, because 0 would ask for column -1. Subtracting the document
    // origin turns table coordinates into page coordinates.
    return {t(row, 2 * k - 1) - doc.OrigineXDocument, t(row, 2 * k) - doc.OrigineYDocument};
}

// Red, green and blue lie in three neighbouring columns starting at `colonne`. The callers pass 17
// for the fill and 20 for the outline of an outline row, and 9 for a median row, just after its
// four points in columns 1 to 8.
fw::Color CouleurDeLigne(const DoubleArray2D& t, int row, int colonne) {
    return fw::Color::RGB(fw::ToInt32(t(row, colonne)), fw::ToInt32(t(row, colonne + 1)),
                          fw::ToInt32(t(row, colonne + 2)));
}

bool Dessus(const DoubleArray2D& t, int row) { return t(row, 0) == 1; }

int32_t Visible(bool montre) { return montre ? 1 : 0; }

// ---- Fills -----------------------------------------------------------------------------

void MorceauFond(DocumentModel& doc, fw::TextOutputStream& s, int row, bool droit, int,
                 const JointsDuMorceau& joints) {
    const DoubleArray2D& t = doc.ArrayTraitsContourFond;
    const fw::Color c = CouleurDeLigne(t, row, 17);
    // The lambda moves points to the page while the contour is built, so the two writers below use
    // its coordinates as they are. `joints` must be the entry that belongs to this same row.
    const ContourDeFond contour = ContourDuFond(t, row, droit, joints, [&](double x, double y) {
        return P{x - doc.OrigineXDocument, y - doc.OrigineYDocument};
    });
    EcrireContourDeFond(
        contour,
        [&](const P& a, const P& b, bool premier, bool dernier) {
            // Stroke and fill share one colour, so the 0.2 stroke shows no separate edge.
            // `dernier` is passed twice: the last piece both ends the path and closes it.
            EcritureSegmentSVG(s, a.x, a.y, b.x, b.y, 0.2, c, c, true, premier, dernier, dernier, 1, 0);
        },
        [&](const P& a, const TronconDeFond& m, bool premier, bool dernier) {
            EcritureCourbeBezier2PointsControleSVG(s, a.x, a.y, m.c1.x, m.c1.y, m.fin.x, m.fin.y, m.c2.x, m.c2.y, 0.2,
                                                   c, c, true, premier, dernier, dernier, 1, 0);
        });
}

// ---- Outlines ------------------------------------------------------------------------------

void MorceauContour(DocumentModel& doc, fw::TextOutputStream& s, int row, bool droit, int, const JointsDuMorceau&) {
    const DoubleArray2D& t = doc.ArrayTraitsContourFond;
    // Index 0 stays unused so that p[k] is point k of the row. Points 1 to 4 run along one edge
    // and 5 to 8 along the other.
    P p[9];
    for (int k = 1; k <= 8; ++k) p[k] = PointDeLigne(doc, t, row, k);
    const fw::Color c = CouleurDeLigne(t, row, 20);
    const double w = doc.LargeurContours;
    if (droit) {
        // Writes one edge as a single open path of three segments: the first carries the start
        // flag, the third the end flag, and the middle one neither, so the three stay joined.
        auto bord = [&](int a, int b, int c2, int d) {
            EcritureSegmentSVG(s, p[a].x, p[a].y, p[b].x, p[b].y, w, c, c, false, true, false, false, 2, 1);
            EcritureSegmentSVG(s, p[b].x, p[b].y, p[c2].x, p[c2].y, w, c, c, false, false, false, false, 2, 1);
            EcritureSegmentSVG(s, p[c2].x, p[c2].y, p[d].x, p[d].y, w, c, c, false, false, true, false, 2, 1);
        };
        bord(1, 2, 3, 4);
        // The second edge is written from point 8 back to 5, while the curved form below runs from
        // 5 to 8. The path is open and unfilled, so the direction does not alter the line drawn.
        bord(8, 7, 6, 5);
        return;
    }
    // The curve writer takes start, first control point, end, second control point, hence the
    // order 1, 2, 4, 3. Each edge is one complete path, so the start and end flags are both true.
    EcritureCourbeBezier2PointsControleSVG(s, p[1].x, p[1].y, p[2].x, p[2].y, p[4].x, p[4].y, p[3].x, p[3].y, w, c, c,
                                           false, true, true, false, 2, 2);
    EcritureCourbeBezier2PointsControleSVG(s, p[5].x, p[5].y, p[6].x, p[6].y, p[8].x, p[8].y, p[7].x, p[7].y, w, c, c,
                                           false, true, true, false, 2, 2);
}

// One layer per strand and band, with `morceau` for each row drawn.
template <class Morceau>
void CalquesParBande(DocumentModel& doc, fw::TextOutputStream& s, const std::string& libelle, bool visible,
                     bool dessusSeulement, Morceau&& morceau) {
    const std::vector<LignesExportBande> brins = LignesExportDesBandes(doc);
    const bool droit = GeometrieCalques::CotesDroits(doc);
    // A negative band count becomes 0, in which case no layer is written at all.
    const int bandes = std::max(doc.NombreBandesDegrade, 0);
    const DoubleArray2D& t = doc.ArrayTraitsContourFond;
    for (size_t b = 0; b < brins.size(); ++b) {
        for (int bande = 0; bande < bandes; ++bande) {
            // Strands are numbered from 1 and bands from 0: two strands with three bands give six
            // layers, from 1_0 to 2_2. A layer is opened even when none of its rows will be drawn.
            EcritureDebutCalqueSVG(s, libelle + " " + std::to_string(b + 1) + "_" + fw::Str(bande), 1, Visible(visible));
            const auto [lignes, joints] = LignesEtJointsDuFond(t, brins[b], bande, bandes, dessusSeulement);
            // `lignes` and `joints` run in parallel, so a row that is skipped must still advance
            // k; otherwise later rows would be drawn with another row's joints.
            for (size_t k = 0; k < lignes.size(); ++k)
                if (!dessusSeulement || Dessus(t, lignes[k])) morceau(doc, s, lignes[k], droit, bande, joints[k]);
            EcritureFinCalqueSVG(s);
            doc.BackgroundTask();
        }
    }
}

// ---- Median lines ------------------------------------------------------------------------

struct StyleMedian {
    double largeur;
    bool droit;
    int32_t joinDroit;
};

StyleMedian Style(const DocumentModel& doc) {
    // Straight pieces join round with the torsion option of this document.
    return {doc.LargeurTraitMedian, GeometrieCalques::CotesDroits(doc), doc.ListeParametresCourbeBooleanWindow[4] ? 2 : 1};
}

// The median rows of a strand, trait after trait.
std::vector<int> LignesMedian(const LignesExportBande& brin) {
    std::vector<int> r;
    for (const LignesExportTraitBande& trait : brin.traits) r.insert(r.end(), trait.median.begin(), trait.median.end());
    return r;
}

// The pieces of median row `row`, continuing the open path (`premier` for
// the path's first piece, `dernier` and `ferme` for its last).
void MorceauMedian(DocumentModel& doc, fw::TextOutputStream& s, int row, const StyleMedian& st, bool premier,
                   bool dernier, bool ferme) {
    const DoubleArray2D& t = doc.ArrayTraitsMedian;
    const P p0 = PointDeLigne(doc, t, row, 1), c1 = PointDeLigne(doc, t, row, 2), c2 = PointDeLigne(doc, t, row, 3),
            p3 = PointDeLigne(doc, t, row, 4);
    const fw::Color c = CouleurDeLigne(t, row, 9);
    if (st.droit) {
        // The straight form is a broken line through the two control points, not a chord from p0
        // to p3. The flags are split over it: `premier` goes to the first segment, `dernier` and
        // `ferme` to the third.
        EcritureSegmentSVG(s, p0.x, p0.y, c1.x, c1.y, st.largeur, c, c, false, premier, false, false, 2, st.joinDroit);
        EcritureSegmentSVG(s, c1.x, c1.y, c2.x, c2.y, st.largeur, c, c, false, false, false, false, 2, st.joinDroit);
        EcritureSegmentSVG(s, c2.x, c2.y, p3.x, p3.y, st.largeur, c, c, false, false, dernier, ferme, 2, st.joinDroit);
    } else {
        EcritureCourbeBezier2PointsControleSVG(s, p0.x, p0.y, c1.x, c1.y, p3.x, p3.y, c2.x, c2.y, st.largeur, c, c, false,
                                               premier, dernier, ferme, 2, 2);
    }
}

}  // namespace

void EcritureFondBandelettesDessousSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesParBande(doc, s, Libelle("Fonds dessous", "Strip below", "Strip below"), doc.ListeParametresAffichageWindow[5],
                    false, MorceauFond);
}

void EcritureFondBandelettesDessusSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesParBande(doc, s, Libelle("Fonds dessus", "Strip above", "Strip above"), doc.ListeParametresAffichageWindow[5],
                    true, MorceauFond);
}

void EcritureContourBandelettesDessousSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesParBande(doc, s, Libelle("Contour dessous", "Outline below", "Outline below"),
                    doc.ListeParametresAffichageWindow[4], false, MorceauContour);
}

void EcritureContourBandelettesDessusSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesParBande(doc, s, Libelle("Contour dessus", "Outline above", "Outline above"),
                    doc.ListeParametresAffichageWindow[4], true, MorceauContour);
}

void EcritureTraitMedianDessousSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    const std::vector<LignesExportBande> brins = LignesExportDesBandes(doc);
    const StyleMedian st = Style(doc);
    const std::string libelle = Libelle("Trait median dessous", "Middle line below", "Middle line below");
    const DoubleArray2D& t = doc.ArrayTraitsMedian;
    for (size_t b = 0; b < brins.size(); ++b) {
        EcritureDebutCalqueSVG(s, libelle + " " + std::to_string(b + 1), 1, Visible(doc.ListeParametresAffichageWindow[3]));
        // One path along the strand, a new sub-path at each gap.
        const std::vector<MorceauDeChemin> chemin = CheminsDuBrin(t, LignesMedian(brins[b]));
        for (size_t n = 0; n < chemin.size(); ++n) {
            const MorceauDeChemin& m = chemin[n];
            // The first piece opens the path itself, so a move is written from the second piece
            // on, and only where CheminsDuBrin marks a break. It goes to the row's own start point
            // and does not begin a separate path.
            if (n > 0 && m.nouveau) {
                const P depart = PointDeLigne(doc, t, m.ligne, 1);
                EcritureDeplacementSVG(s, depart.x, depart.y);
            }
            // With three pieces, n = 0 starts the path, n = 2 ends it and n = 1 does neither, even
            // if a move came before it. `ferme` comes from the piece, not from its position.
            MorceauMedian(doc, s, m.ligne, st, n == 0, n + 1 == chemin.size(), m.ferme);
        }
        EcritureFinCalqueSVG(s);
        doc.BackgroundTask();
    }
}

void EcritureTraitMedianDessusSVGNew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    const std::vector<LignesExportBande> brins = LignesExportDesBandes(doc);
    const StyleMedian st = Style(doc);
    const std::string libelle = Libelle("Trait median dessus", "Middle line above", "Middle line above");
    const DoubleArray2D& t = doc.ArrayTraitsMedian;
    for (size_t b = 0; b < brins.size(); ++b) {
        EcritureDebutCalqueSVG(s, libelle + " " + std::to_string(b + 1), 1, Visible(doc.ListeParametresAffichageWindow[3]));
        for (int row : LignesMedian(brins[b])) {
            // Dropping rows one by one breaks the strand's continuity, so unlike the under layer,
            // each kept row is drawn as paths of its own.
            if (!Dessus(t, row)) continue;
            if (st.droit) {
                // Three paths of one segment each.
                const fw::Color c = CouleurDeLigne(t, row, 9);
                P q[5];
                for (int k = 1; k <= 4; ++k) q[k] = PointDeLigne(doc, t, row, k);
                for (int k = 1; k <= 3; ++k)
                    EcritureSegmentSVG(s, q[k].x, q[k].y, q[k + 1].x, q[k + 1].y, st.largeur, c, c, false, true, true,
                                       false, 2, st.joinDroit);
            } else {
                // Both flags true make the row a complete path in one call; it stays open.
                MorceauMedian(doc, s, row, st, true, true, false);
            }
        }
        EcritureFinCalqueSVG(s);
        doc.BackgroundTask();
    }
}
