/*
 * Converts the document's graph, its text lists and its corner table into plain shapes: polygons,
 * curves, segments, squares and points with their colours. The functions only read the document
 * and hand back new values. Coordinates are given relative to OrigineXDocument and
 * OrigineYDocument, so the page origin must be set before the shapes are asked for. Small helpers
 * split the lists and shift the points; faces and regions find their colours by position in a
 * parallel list.
 */
#include "export/GraphLayerGeometry.h"

#include <cmath>
#include <string_view>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"

namespace GeometrieCalques {

namespace {

using ModuleDessin::Pi;

// The records of a "/"-ended list: its fields but the last.
std::vector<std::string_view> Enregistrements(std::string_view liste) {
    // The ending "/" yields one empty field after the last record: "a/b/" splits into "a", "b" and
    // "", and the last is dropped. A list without its ending "/" would lose a real record. The
    // views point into the caller's text, which must outlive them.
    std::vector<std::string_view> r = fw::SplitFields(liste, "/");
    r.pop_back();
    return r;
}

// The colour of HSV record i (from 0) of a colour list; black when missing.
fw::Color CouleurHSV(const std::vector<std::string_view>& couleurs, size_t i) {
    if (i >= couleurs.size()) return fw::Color::HSV(0, 0, 0);
    const std::vector<std::string_view> c = fw::SplitFields(couleurs[i], ";");
    // A missing cell counts as 0, so a record cut short still gives a colour.
    auto cellule = [&](size_t n) { return n < c.size() ? fw::Val(c[n]) : 0.0; };
    return fw::Color::HSV(cellule(0), cellule(1), cellule(2));
}

// The points of a record of "x;y;" cells, less the export origin.
std::vector<Point2D> Points(std::string_view record, const DocumentModel& doc) {
    const std::vector<std::string_view> c = fw::SplitFields(record, ";");
    // The halving drops a cell without a partner: "10;20;30;40;" splits into five cells, the last
    // one empty, and gives two points.
    std::vector<Point2D> p(c.size() / 2);
    for (size_t n = 0; n < p.size(); ++n)
        p[n] = {fw::Val(c[2 * n]) - doc.OrigineXDocument, fw::Val(c[2 * n + 1]) - doc.OrigineYDocument};
    return p;
}

// Point n (from 1) of the graph, less the export origin.
Point2D PointDuGraphe(const DocumentModel& doc, int n) {
    // Point numbers start at 1 and table rows at 0. Nothing is checked here, so a number read from
    // a list or a table goes through Existe first.
    return {doc.ListBoxPointsGraphe.X(n - 1) - doc.OrigineXDocument,
            doc.ListBoxPointsGraphe.Y(n - 1) - doc.OrigineYDocument};
}

bool Existe(const DocumentModel& doc, int n) { return n >= 1 && n <= doc.ListBoxPointsGraphe.ListCount(); }

Point2D Milieu(Point2D a, Point2D b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

// ---- Faces --------------------------------------------------------------------

std::vector<Face> FacesDuGraphe(const DocumentModel& doc) {
    const std::vector<std::string_view> faces = Enregistrements(doc.ListePolygones);
    const std::vector<std::string_view> couleurs = Enregistrements(doc.ListeCouleursPolygonesGraphe);
    std::vector<Face> r;
    r.reserve(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        std::vector<Point2D> sommets = Points(faces[i], doc);
        // A skipped face does not shift the colours of the next ones, since CouleurHSV is asked
        // with the position in the list and not in the result.
        if (sommets.size() < 2) continue;
        r.push_back({CouleurHSV(couleurs, i), std::move(sommets)});
    }
    return r;
}

// ---- Regions ------------------------------------------------------------------

bool CotesDroits(const DocumentModel& doc) {
    const std::string& m = doc.ListeParametresCourbeStringWindow[1];
    // These three styles have their region sides drawn as straight lines; any other text gives
    // curves.
    return fw::SameText(m, "alhambra") || fw::SameText(m, "zellige") || fw::SameText(m, "Voronoï");
}

std::vector<Region> RegionsDeLEntrelacs(const DocumentModel& doc) {
    const std::vector<std::string_view> regions = Enregistrements(doc.ListePolygonesEntrelacs);
    const std::vector<std::string_view> couleurs = Enregistrements(doc.ListeCouleursPolygonesEntrelacs);
    const bool droits = CotesDroits(doc);
    std::vector<Region> r;
    r.reserve(regions.size());
    for (size_t i = 0; i < regions.size(); ++i) {
        const std::vector<Point2D> p = Points(regions[i], doc);
        if (p.size() < 2) continue;
        Region region{CouleurHSV(couleurs, i), {}};
        std::vector<Piece>& pieces = region.pieces;
        // A straight piece keeps the four-point form of a curve by repeating its ends as the
        // middle points.
        auto droit = [&](Point2D a, Point2D b) { pieces.push_back({false, a, a, b, b}); };
        // The side through points a..a+3 (from 0).
        auto cote = [&](size_t a) {
            // The same four points serve both ways: three straight lines through them, or one
            // curve from the first to the last with the middle two as its control points.
            if (droits) {
                for (size_t n = a; n < a + 3; ++n) droit(p[n], p[n + 1]);
            } else {
                pieces.push_back({true, p[a], p[a + 1], p[a + 2], p[a + 3]});
            }
        };
        // Seven points make one trait of two sides that share the middle point: 0 to 3, then 3 to
        // 6. With 16 points there are two traits, with sides starting at 0, 3, 7 and 10, and
        // points 14 and 15 are joined by straight lines. With fewer than 7 points there is no
        // trait and the whole region is straight.
        const size_t traits = p.size() / 7;
        for (size_t k = 0; k < traits; ++k) {
            const size_t debut = 7 * k;
            // Joins two traits only when the end of one and the start of the next differ, by exact
            // comparison, so that the outline has no gap and no piece without length.
            if (k > 0 && (p[debut].x != p[debut - 1].x || p[debut].y != p[debut - 1].y))
                droit(p[debut - 1], p[debut]);
            cote(debut);
            cote(debut + 3);
        }
        // Points beyond the whole traits: straight on from the last one.
        for (size_t n = 7 * traits; n < p.size(); ++n)
            if (n > 0) droit(p[n - 1], p[n]);
        // Closes the outline. It is added even when the last point is already the first.
        droit(p.back(), p.front());
        r.push_back(std::move(region));
    }
    return r;
}

// ---- Dual graph -----------------------------------------------------------------

fw::Color CouleurDuGrapheDual(const DocumentModel& doc) {
    // Black on a white canvas, white on any other colour.
    return doc.CouleurFondCanvas == fw::Color(255, 255, 255) ? fw::Color(0, 0, 0) : fw::Color(255, 255, 255);
}

std::vector<Segment> SegmentsDuGrapheDual(const DocumentModel& doc) {
    std::vector<Segment> r;
    if (doc.StringPointsGrapheDual.empty()) return r;
    auto point = [&](std::string_view cellule) {
        return Point2D{fw::Val(fw::NthFieldView(cellule, "*", 1)) - doc.OrigineXDocument,
                       fw::Val(fw::NthFieldView(cellule, "*", 2)) - doc.OrigineYDocument};
    };
    for (std::string_view ligne : fw::SplitFields(doc.StringPointsGrapheDual, "/")) {
        if (ligne.empty()) continue;
        const std::vector<std::string_view> c = fw::SplitFields(ligne, ";");
        // Cells count from 1 here, and one beyond the end reads as empty text instead of running
        // past the vector.
        auto cellule = [&](size_t n) { return n <= c.size() ? c[n - 1] : std::string_view(); };
        // Any record not marked "Exterieur" is one segment between the "x*y" points of cells 3 and
        // 4.
        if (!fw::SameText(cellule(1), "Exterieur")) {
            r.push_back({point(cellule(3)), point(cellule(4))});
            continue;
        }
        const Point2D p3 = point(cellule(3)), p4 = point(cellule(4)), p5 = point(cellule(5));
        // Cell 2 of an outer record names three graph points. With "4*7*9", the middle of 4 and 7
        // is joined to the point of cell 3, and the middle of 7 and 9 to that of cell 5.
        const int a = fw::ToInt32(fw::Val(fw::NthFieldView(cellule(2), "*", 1)));
        const int b = fw::ToInt32(fw::Val(fw::NthFieldView(cellule(2), "*", 2)));
        const int cc = fw::ToInt32(fw::Val(fw::NthFieldView(cellule(2), "*", 3)));
        r.push_back({p3, p4});
        r.push_back({p4, p5});
        // A number outside the graph drops only the segment that needs it; the two drawn through
        // cells 3, 4 and 5 remain.
        if (Existe(doc, a) && Existe(doc, b)) r.push_back({Milieu(PointDuGraphe(doc, a), PointDuGraphe(doc, b)), p3});
        if (Existe(doc, b) && Existe(doc, cc))
            r.push_back({Milieu(PointDuGraphe(doc, b), PointDuGraphe(doc, cc)), p5});
    }
    return r;
}

// ---- Drop shadows ----------------------------------------------------------------

std::vector<Carre> CarresDesOmbres(const DocumentModel& doc) {
    std::vector<Carre> r;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    for (int row = 1; row <= coins.Count(); ++row) {
        const Corner& coin = coins.Row(row);
        const int j = coin.arriving, i = coin.corner;
        if (!Existe(doc, j) || !Existe(doc, i)) continue;
        const char code = doc.ListBoxPointsGraphe.LinkCode(j, i);
        // Only links with code '1' or '2' cast a shadow. Skipped rows leave no place in the
        // result, so its positions do not match those of the corner table.
        if (code != '1' && code != '2') continue;
        const Point2D a = PointDuGraphe(doc, j), b = PointDuGraphe(doc, i), m = Milieu(a, b);
        // The corner angles in degrees: this corner's, and the one across the
        // arriving link (0 when there is none).
        const double g4 = coin.angle;
        const double g5 = coin.acrossArriving > 0 && coin.acrossArriving <= coins.Count()
                              ? coins.Row(coin.acrossArriving).angle
                              : 0.0;
        const double t4 = TestAngle(g4 * Pi / 180), t5 = TestAngle(g5 * Pi / 180);
        const double alpha = ModuleDessin::AngleTrigonometrique(a.x, a.y, b.x, b.y);
        const double d = code == '1' ? doc.DeltaCroisement : doc.DeltaCroisementP;
        // Moves from the middle of the link towards b by the share d of half its length: with a at
        // x = 0, b at x = 100 and d = 0.2, c is at x = 60 and the distance to the middle is 10.
        const Point2D c{((1 - d) * a.x + (1 + d) * b.x) / 2, ((1 - d) * a.y + (1 + d) * b.y) / 2};
        const double distance = std::sqrt((m.x - c.x) * (m.x - c.x) + (m.y - c.y) * (m.y - c.y));
        Carre carre;
        if (code == '1') {
            const double theta = doc.ListeParametresCourbeBooleanWindow[1] ? (t4 + t5) / 2 : t4;
            // The offset grows with the tangent of the corner angle: a distance of 10 at 45
            // degrees gives 10.
            const double s = distance * std::tan(theta);
            carre.centre = ModuleDessin::RotationXY(m.x, m.y, m.x + s, m.y, alpha + ModuleDessin::DemiPi);
            carre.angle = alpha + doc.AngleCroisement;
        } else {
            // With code '2' the offset follows the direction of the link, whereas code '1' adds
            // DemiPi to it.
            carre.centre = ModuleDessin::RotationXY(m.x, m.y, m.x + distance, m.y, alpha);
            carre.angle = alpha + Pi - doc.AngleCroisement;
        }
        r.push_back(carre);
    }
    return r;
}

// ---- Links and marks ------------------------------------------------------------------

std::vector<Trait> TraitsDuGraphe(const DocumentModel& doc) {
    const GraphTable& g = doc.ListBoxPointsGraphe;
    const int n = g.ListCount();
    const fw::Color rouge(255, 0, 0), bleu(50, 50, 250), vert(0, 255, 0), vertSombre(0, 200, 0),
        jaune(255, 255, 0);
    std::vector<Trait> r;
    for (int p = 1; p <= n; ++p) {
        for (int q : g.Links(p)) {
            // A link listed at both of its ends is taken from the lower number only, so 2 to 5 is
            // drawn at p = 2 and skipped at p = 5. Numbers beyond the table are skipped too.
            if (q <= p || q > n) continue;
            char code = g.LinkCode(p, q);
            if (code >= 'a' && code <= 'z') code = static_cast<char>(code - 'a' + 'A');
            static constexpr std::string_view kCodes = "1234RSTUVW";
            // An unknown code draws nothing, not even the line of the link. Lower-case letters
            // were raised just above to match this list.
            if (kCodes.find(code) == std::string_view::npos) continue;
            const Point2D a = PointDuGraphe(doc, p), b = PointDuGraphe(doc, q), m = Milieu(a, b);
            r.push_back({a, b, code == '2' ? bleu : rouge, 0.5});
            if (code == '1' || code == '2') continue;
            // The turn of the mark away from the link's direction: 0 lays it along the link, Pi /
            // 2 across it.
            double theta = 0;
            switch (code) {
                case '3': theta = 1.570795; break;
                case 'R': theta = Pi / 4; break;
                case 'S': theta = 3 * Pi / 4; break;
                case 'T': case 'U': theta = Pi / 2; break;
                default: theta = 0; break;  // "4", "V", "W"
            }
            const double alpha = ModuleDessin::AngleTrigonometrique(a.x, a.y, b.x, b.y);
            // The mark reaches 8 to each side of the middle, whatever the length of the link. On a
            // level link from (0, 0) to (100, 0), code '4' runs from (58, 0) to (42, 0).
            const Point2D plus = ModuleDessin::RotationXY(m.x, m.y, m.x + 8, m.y, alpha + theta);
            const Point2D moins = ModuleDessin::RotationXY(m.x, m.y, m.x - 8, m.y, alpha + theta);
            switch (code) {
                case '3': case '4': r.push_back({plus, moins, vert, 1}); break;
                case 'R': case 'S': r.push_back({plus, moins, jaune, 1}); break;
                // These marks are two halves meeting at the middle. 'T' and 'V' have the dark
                // green half on the plus side; 'U' and 'W' swap the colours.
                case 'T': case 'V':
                    r.push_back({plus, m, vertSombre, 1});
                    r.push_back({moins, m, jaune, 1});
                    break;
                default:  // "U", "W"
                    r.push_back({moins, m, vertSombre, 1});
                    r.push_back({plus, m, jaune, 1});
                    break;
            }
        }
    }
    return r;
}

// ---- Points -------------------------------------------------------------------------

bool GrapheAffiche(const DocumentModel& doc) {
    return doc.ListeParametresAffichageWindow[1] || doc.ListeParametresAffichageWindow[7];
}

std::vector<Point2D> PointsDuGraphe(const DocumentModel& doc) {
    std::vector<Point2D> r(static_cast<size_t>(doc.ListBoxPointsGraphe.ListCount()));
    for (size_t n = 0; n < r.size(); ++n) r[n] = PointDuGraphe(doc, static_cast<int>(n) + 1);
    return r;
}

std::vector<Point2D> PointsKolam(const DocumentModel& doc) {
    const GraphTable& g = doc.ListBoxPointsGraphe;
    std::vector<Point2D> r;
    for (int p = 1; p <= g.ListCount(); ++p) {
        const std::vector<int>& liens = g.Links(p);
        if (liens.empty()) continue;
        // The first link alone decides: a point is kept when that link's code is a digit from '1'
        // to '9', whatever the codes of its other links. The test above ensures that there is a
        // first one.
        const char premier = g.LinkCode(p, liens.front());
        if (premier >= '1' && premier <= '9') r.push_back(PointDuGraphe(doc, p));
    }
    return r;
}

// ---- Pattern tile ------------------------------------------------------------------

bool CadreDuMotif(const DocumentModel& doc, Cadre& cadre) {
    double x = 0, y = 0;
    const fw::Picture* tuile = nullptr;
    // The reduced tile wins when both are present. Each tile has its own corner: the selection's
    // for this one, the "x;y" text of MotifTissusCoinHautGauche for the full one. The pointer is
    // only borrowed from Globals.
    if (Globals::PatternReduit) {
        tuile = Globals::PatternReduit.get();
        x = doc.LeftSelection;
        y = doc.TopSelection;
    } else if (Globals::Pattern) {
        tuile = Globals::Pattern.get();
        x = fw::Val(fw::NthFieldView(doc.MotifTissusCoinHautGauche, ";", 1));
        y = fw::Val(fw::NthFieldView(doc.MotifTissusCoinHautGauche, ";", 2));
    } else {
        // The caller's frame is left as it was.
        return false;
    }
    cadre.largeur = tuile->Width();
    cadre.hauteur = tuile->Height();
    // The frame is placed by its centre, not its corner: a corner at x = 30, a width of 40 and an
    // origin of 10 give 30 + 20 - 10 = 40.
    cadre.centre = {x + cadre.largeur / 2 - doc.OrigineXDocument, y + cadre.hauteur / 2 - doc.OrigineYDocument};
    return true;
}

}  // namespace GeometrieCalques
