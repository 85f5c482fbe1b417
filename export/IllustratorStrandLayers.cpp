/*
 * Writes the strand layers of the Illustrator export: fills, outlines and median lines. The public
 * functions each pick a label, a display switch and an under or over form, then hand over to
 * CalquesDeBandes (one layer per strand and band) or CalquesMedians (one per strand). Those two
 * look up the rows of each strand, open a layer, write its rows as paths and close it. Fond and
 * Contour draw one row of ArrayTraitsContourFond, while CalquesMedians draws ArrayTraitsMedian
 * itself. The tables are only read, so they must be filled and ordered beforehand.
 */
#include "export/IllustratorStrandLayers.h"

#include <algorithm>
#include <string>

#include "export/GraphLayerGeometry.h"
#include "export/IllustratorLayerSupport.h"
#include "export/IllustratorPrimitives.h"
#include "export/StrandExportRows.h"

using namespace ModuleExportIllustrator;
using calques_ai::Libelle;
using calques_ai::Page;

namespace {

using Pt = PointDeBord;

// Point m (from 1) of row r: columns 2m - 1 and 2m, on the Illustrator page.
Pt Point(const DoubleArray2D& t, int r, int m, const Page& page) {
    // Point 3, for instance, is read from columns 5 and 6. Column 0 stays outside this numbering
    // because it holds the mark tested by Dessus.
    return {page.XCanevas(t(r, 2 * m - 1)), page.YCanevas(t(r, 2 * m))};
}

// Reads red, green and blue from three columns in a row. In the fill table the eight points end at
// column 16, so the fill colour takes 17 to 19 and the outline colour 20 to 22; in the median
// table four points end at column 8 and the colour starts at 9.
fw::Color Couleur(const DoubleArray2D& t, int r, int colonne) {
    return fw::Color::RGB(fw::ToInt32(t(r, colonne)), fw::ToInt32(t(r, colonne + 1)),
                          fw::ToInt32(t(r, colonne + 2)));
}

// The mark is a flag stored as a double, hence the exact comparison; a row with any value but 1 is
// not an over row.
bool Dessus(const DoubleArray2D& t, int r) { return t(r, 0) == 1.0; }

// The layers of one kind of band rows: one per strand and band, named
// "<label> <strand>_<band>", holding the rows that pass the filter.
template <class EcrireLigne>
void CalquesDeBandes(DocumentModel& doc, fw::TextOutputStream& s, const std::string& libelle, bool visible,
                     bool seulementDessus, EcrireLigne&& ecrire) {
    const DoubleArray2D& t = doc.ArrayTraitsContourFond;
    const std::vector<LignesExportBande> bandes = LignesExportDesBandes(doc);
    // A negative band count is taken as zero, and then no layer is written at all.
    const int nombreBandes = std::max(doc.NombreBandesDegrade, 0);
    for (size_t i = 0; i < bandes.size(); ++i) {
        for (int c = 0; c < nombreBandes; ++c) {
            // Strands are numbered from 1 but bands from 0, so the first band of the second strand
            // is named "<label> 2_0".
            EcritureDebutCalqueAI(s, libelle + " " + std::to_string(i + 1) + "_" + fw::Str(static_cast<double>(c)),
                                  visible ? 1 : 0);
            // The two lists run in parallel: joints[k] describes how the ends of row lignes[k]
            // meet their neighbours.
            const auto [lignes, joints] = LignesEtJointsDuFond(t, bandes[i], c, nombreBandes, seulementDessus);
            for (size_t k = 0; k < lignes.size(); ++k) {
                // A row that fails the filter is skipped without leaving the loop, so k keeps rows
                // and joints in step.
                if (!seulementDessus || Dessus(t, lignes[k])) ecrire(t, lignes[k], c, joints[k]);
                doc.BackgroundTask();
            }
            EcritureFinCalqueAI(s);
            doc.BackgroundTask();
        }
        doc.BackgroundTask();
    }
}

// A closed filled path round the half's outline: its first edge, across to
// the second edge's far end, the second edge backwards, and back; its ends
// meet the pieces against them as the SVG fill rows do.
void Fond(DocumentModel& doc, fw::TextOutputStream& s, const DoubleArray2D& t, int r, const JointsDuMorceau& joints) {
    const Page page(doc);
    const fw::Color c = Couleur(t, r, 17);
    const bool droit = GeometrieCalques::CotesDroits(doc);
    // The page conversion is passed in as a function, so the contour already holds page points and
    // the callbacks below write them unchanged.
    const ContourDeFond contour = ContourDuFond(t, r, droit, joints, [&](double x, double y) {
        return Pt{page.XCanevas(x), page.YCanevas(y)};
    });
    EcrireContourDeFond(
        contour,
        [&](const Pt& a, const Pt& b, bool premier, bool dernier) {
            // `dernier` is given twice, as the end of the path and as its closing, so the outline
            // is closed exactly with its last piece. Stroke and fill share one colour.
            EcritureSegmentAI(s, a.x, a.y, b.x, b.y, 0.2, c, c, true, premier, dernier, dernier, 1, 0);
        },
        [&](const Pt& a, const TronconDeFond& m, bool premier, bool dernier) {
            // The primitive takes the end point before the second control point: start, c1, fin,
            // c2.
            EcritureCourbeBezier2PointsControleAI(s, a.x, a.y, m.c1.x, m.c1.y, m.fin.x, m.fin.y, m.c2.x, m.c2.y, 0.2, c,
                                                  c, true, premier, dernier, dernier, 1, 0);
        });
}

// The two edges of the half, each an open stroked path.
void Contour(DocumentModel& doc, fw::TextOutputStream& s, const DoubleArray2D& t, int r) {
    const Page page(doc);
    // Sized 9 so that the indices match the point numbers 1 to 8; p[0] is not used.
    Pt p[9];
    for (int m = 1; m <= 8; ++m) p[m] = Point(t, r, m, page);
    const fw::Color c = Couleur(t, r, 20);
    const double w = doc.LargeurContours;
    if (GeometrieCalques::CotesDroits(doc)) {
        // Each edge is three segments through four points. The path opens at n = 0 and ends at n =
        // 2, so the first edge runs 1-2, 2-3, 3-4. The second is walked from 8 down to 5, whereas
        // the cubic form below draws it from 5 to 8.
        static constexpr int kBords[2][4] = {{1, 2, 3, 4}, {8, 7, 6, 5}};
        for (const auto& bord : kBords)
            for (int n = 0; n < 3; ++n) {
                const Pt a = p[bord[n]], b = p[bord[n + 1]];
                EcritureSegmentAI(s, a.x, a.y, b.x, b.y, w, c, c, false, n == 0, n == 2, false, 2, 1);
            }
        return;
    }
    // Points 2 and 3 are the control points, and the end point 4 is passed between them as the
    // primitive expects.
    EcritureCourbeBezier2PointsControleAI(s, p[1].x, p[1].y, p[2].x, p[2].y, p[4].x, p[4].y, p[3].x, p[3].y, w, c,
                                          c, false, true, true, false, 2, 2);
    EcritureCourbeBezier2PointsControleAI(s, p[5].x, p[5].y, p[6].x, p[6].y, p[8].x, p[8].y, p[7].x, p[7].y, w, c,
                                          c, false, true, true, false, 2, 2);
}

// The layers of median lines: one per strand, "<label> <strand>".
// `dessous`: the strand as one path, or one per stretch between the gaps its
// halves without a side leave, closed when it comes back to its start; else
// every over half a path of its own (every segment, with straight pieces).
void CalquesMedians(DocumentModel& doc, fw::TextOutputStream& s, const std::string& libelle, bool dessous) {
    const DoubleArray2D& t = doc.ArrayTraitsMedian;
    const Page page(doc);
    const bool visible = doc.ListeParametresAffichageWindow[3];
    const double w = doc.LargeurTraitMedian;
    const bool droits = GeometrieCalques::CotesDroits(doc);
    // The document's own twist switch gives straight pieces their join.
    const int32_t jointureDroite = doc.ListeParametresCourbeBooleanWindow[4] ? 2 : 1;
    const std::vector<LignesExportBande> bandes = LignesExportDesBandes(doc);
    for (size_t i = 0; i < bandes.size(); ++i) {
        EcritureDebutCalqueAI(s, libelle + " " + std::to_string(i + 1), visible ? 1 : 0);
        std::vector<int> lignes;
        for (const LignesExportTraitBande& trait : bandes[i].traits)
            for (int r : trait.median)
                if (dessous || Dessus(t, r)) lignes.push_back(r);
        // CheminsDuBrin works on the rows in the order gathered here and says for each where a
        // path starts, ends and closes.
        std::vector<MorceauDeChemin> chemin = CheminsDuBrin(t, lignes);
        // The over form drops that chaining: each row becomes an open path that both starts and
        // ends with itself.
        if (!dessous)
            for (MorceauDeChemin& m : chemin) m = {m.ligne, true, true, false};
        for (const MorceauDeChemin& morceau : chemin) {
            const int r = morceau.ligne;
            Pt p[5];
            for (int m = 1; m <= 4; ++m) p[m] = Point(t, r, m, page);
            const fw::Color c = Couleur(t, r, 9);
            const bool premier = morceau.nouveau, dernier = morceau.dernier, ferme = morceau.ferme;
            if (droits) {
                // In the under form a row's three segments stay in one path, which may open only
                // at k = 1 and end or close only at k = 3, so that it can run on into the next
                // row. In the over form each segment opens and ends its own path.
                for (int k = 1; k <= 3; ++k)
                    EcritureSegmentAI(s, p[k].x, p[k].y, p[k + 1].x, p[k + 1].y, w, c, c, false,
                                      dessous ? premier && k == 1 : true, dessous ? dernier && k == 3 : true,
                                      ferme && k == 3, 2, jointureDroite);
            } else {
                EcritureCourbeBezier2PointsControleAI(s, p[1].x, p[1].y, p[2].x, p[2].y, p[4].x, p[4].y, p[3].x,
                                                      p[3].y, w, c, c, false, premier, dernier, ferme, 2, 2);
            }
            doc.BackgroundTask();
        }
        EcritureFinCalqueAI(s);
        doc.BackgroundTask();
    }
}

}  // namespace

// Passing false keeps all rows, over halves included. The band number given to the lambda is not
// needed, as the colour comes from the row.
void EcritureFondBandelettesDessousAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesDeBandes(doc, s, Libelle("Fonds dessous", "Strip below", "Strip below"),
                    doc.ListeParametresAffichageWindow[5], false,
                    [&](const DoubleArray2D& t, int r, int, const JointsDuMorceau& j) { Fond(doc, s, t, r, j); });
}

void EcritureFondBandelettesDessusAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesDeBandes(doc, s, Libelle("Fonds dessus", "Strip above", "Strip above"),
                    doc.ListeParametresAffichageWindow[5], true,
                    [&](const DoubleArray2D& t, int r, int, const JointsDuMorceau& j) { Fond(doc, s, t, r, j); });
}

// Outlines ignore the joints: their edges run between the row's own points, unlike the fills.
void EcritureContourBandelettesDessousAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesDeBandes(doc, s, Libelle("Contour dessous", "Outline below", "Outline below"),
                    doc.ListeParametresAffichageWindow[4], false,
                    [&](const DoubleArray2D& t, int r, int, const JointsDuMorceau&) { Contour(doc, s, t, r); });
}

void EcritureContourBandelettesDessusAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesDeBandes(doc, s, Libelle("Contour dessus", "Outline above", "Outline above"),
                    doc.ListeParametresAffichageWindow[4], true,
                    [&](const DoubleArray2D& t, int r, int, const JointsDuMorceau&) { Contour(doc, s, t, r); });
}

void EcritureTraitMedianDessousAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesMedians(doc, s, Libelle("Trait median dessous", "Middle line below", "Middle line below"), true);
}

// Passing false selects the over rows and leaves them unchained.
void EcritureTraitMedianDessusAINew_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    CalquesMedians(doc, s, Libelle("Trait median dessus", "Middle line above", "Middle line above"), false);
}
