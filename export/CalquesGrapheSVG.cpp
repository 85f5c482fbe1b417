// The graph layers of the SVG export.
#include <cmath>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "export/CalquesExport.h"
#include "export/CalquesSVG.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"
#include "geometry/ModuleDessin.h"

using namespace ModuleExportSVG;
using CalquesExport::Libelle;

namespace {

constexpr fw::Color kNoir{0, 0, 0};
constexpr fw::Color kBlanc{255, 255, 255};
constexpr fw::Color kRouge{255, 0, 0};
constexpr double kPi = ModuleDessin::Pi;

int32_t Visible(bool montre) { return montre ? 1 : 0; }

double PageX(const DocumentModel& doc, double x) { return x - doc.OrigineXDocument; }
double PageY(const DocumentModel& doc, double y) { return y - doc.OrigineYDocument; }

// The colour of an "h;s;v" record.
fw::Color CouleurHSV(std::string_view record) {
    return fw::Color::HSV(fw::Val(fw::NthFieldView(record, ";", 1)), fw::Val(fw::NthFieldView(record, ";", 2)),
                          fw::Val(fw::NthFieldView(record, ";", 3)));
}

// Record i (from 1) of a list split at "/", or the empty record.
std::string_view Record(const std::vector<std::string_view>& records, size_t i) {
    return i >= 1 && i <= records.size() ? records[i - 1] : std::string_view();
}

}  // namespace

// ---- Background, links, points -----------------------------------------------------------

void EcritureRectangleFondSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Fond", "Background", "Background"), 1, 1);
    // The drawing's page, wherever the page of this file starts.
    const double cx = doc.XDocument - doc.OrigineXDocument + doc.LargeurDocument / 2;
    const double cy = doc.YDocument - doc.OrigineYDocument + doc.HauteurDocument / 2;
    EcritureRectangleSVG(s, cx, cy, doc.LargeurDocument, doc.HauteurDocument, 0, 0.5, kNoir, doc.CouleurFondCanvas,
                         true, 100, 0);
    EcritureFinCalqueSVG(s);
}

void EcritureGraphe2SVG(DocumentModel& doc, fw::TextOutputStream& s) {
    const auto& aff = doc.ListeParametresAffichageWindow;
    EcritureDebutCalqueSVG(s, Libelle("Graphe", "Graph", "Graph", "Graph"), 1, Visible(aff[1] || aff[7]));
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const int n = t.ListCount();
    std::vector<CalquesExport::Segment> segments;
    for (int r = 0; r < n; ++r) {
        // The linked positions of the row's string, ascending: each pair once,
        // from its lower row.
        for (int q : t.Links(r + 1)) {
            const int sRow = q - 1;
            if (sRow <= r || sRow >= n) continue;
            segments.clear();
            CalquesExport::SegmentsDuLien(t.LinkCode(r + 1, q), PageX(doc, t.X(r)), PageY(doc, t.Y(r)),
                                          PageX(doc, t.X(sRow)), PageY(doc, t.Y(sRow)), segments);
            for (const auto& g : segments)
                EcritureSegmentSVG(s, g.x1, g.y1, g.x2, g.y2, g.largeur, g.couleur, doc.CouleurFond, false, true, true,
                                   false, 1, 1);
        }
        doc.BackgroundTask();
    }
    EcritureFinCalqueSVG(s);
}

void EcritureGraphe1SVG(DocumentModel& doc, fw::TextOutputStream& s) {
    const auto& aff = doc.ListeParametresAffichageWindow;
    EcritureDebutCalqueSVG(s, Libelle("Points du graphe", "Graph points", "Graph points", "Graph points"), 1,
                           Visible(aff[1] || aff[7]));
    const GraphTable& t = doc.ListBoxPointsGraphe;
    for (int r = 0; r < t.ListCount(); ++r) {
        EcritureCercleSVG(s, PageX(doc, t.X(r)), PageY(doc, t.Y(r)), 2, 0.25, kNoir, kRouge, true);
        doc.BackgroundTask();
    }
    EcritureFinCalqueSVG(s);
}

// ---- Faces and regions ---------------------------------------------------------------------

void EcriturePolygonesGrapheSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Polygones graphe", "Graph polygons", "Graph polygons"), 1,
                           Visible(doc.ListeParametresAffichageWindow[9]));
    const std::vector<std::string_view> faces = fw::SplitFields(doc.ListePolygones, "/");
    const std::vector<std::string_view> couleurs = fw::SplitFields(doc.ListeCouleursPolygonesGraphe, "/");
    // The field after the last "/" is no face.
    for (size_t i = 1; i < faces.size(); ++i) {
        const fw::Color c = CouleurHSV(Record(couleurs, i));
        const std::vector<double> cellules = CalquesExport::CellulesDuRecord(faces[i - 1]);
        const size_t v = cellules.size() / 2;
        // A record of fewer than two vertices (the empty record that stands
        // first when no outer face was found) encloses nothing.
        if (v < 2) continue;
        auto sommet = [&](size_t p) {
            auto cell = [&](size_t k) { return k >= 1 && k <= cellules.size() ? cellules[k - 1] : 0.0; };
            return ModuleDessin::Point2D{PageX(doc, cell(2 * p - 1)), PageY(doc, cell(2 * p))};
        };
        auto cote = [&](size_t de, size_t vers, bool premier, bool dernier) {
            const auto a = sommet(de), b = sommet(vers);
            EcritureSegmentSVG(s, a.x, a.y, b.x, b.y, 0.5, c, c, true, premier, dernier, dernier, 1, 1);
        };
        cote(1, 2, true, false);
        for (size_t p = 2; p + 1 <= v; ++p) cote(p, p + 1, false, false);
        cote(v, 1, false, true);
    }
    EcritureFinCalqueSVG(s);
}

void EcriturePolygonesEntrelacsSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Polygones entrelacs", "Knots polygons", "Knots polygons"), 1,
                           Visible(doc.ListeParametresAffichageWindow[8]));
    const bool droit = CalquesExport::CotesDroits(doc);
    const std::vector<std::string_view> regions = fw::SplitFields(doc.ListePolygonesEntrelacs, "/");
    const std::vector<std::string_view> couleurs = fw::SplitFields(doc.ListeCouleursPolygonesEntrelacs, "/");
    for (size_t i = 1; i < regions.size(); ++i) {
        const fw::Color c = CouleurHSV(Record(couleurs, i));
        const std::vector<double> cellules = CalquesExport::CellulesDuRecord(regions[i - 1]);
        const size_t n = cellules.empty() ? 0 : (cellules.size() - 1) / 2;
        auto pt = [&](size_t p) {
            auto cell = [&](size_t k) { return k >= 1 && k <= cellules.size() ? cellules[k - 1] : 0.0; };
            return ModuleDessin::Point2D{PageX(doc, cell(2 * p - 1)), PageY(doc, cell(2 * p))};
        };
        bool premier = true;
        auto segment = [&](ModuleDessin::Point2D a, ModuleDessin::Point2D b, bool dernier) {
            EcritureSegmentSVG(s, a.x, a.y, b.x, b.y, 0.5, c, c, true, premier, dernier, dernier, 1, 1);
            premier = false;
        };
        if (n < 7) {
            // A record of fewer points than one trait (the four points a star
            // method leaves when the regions are not recognised): the polygon
            // through its points.
            if (n < 2) continue;
            for (size_t p = 1; p < n; ++p) segment(pt(p), pt(p + 1), false);
            segment(pt(n), pt(1), true);
            continue;
        }
        auto cote = [&](size_t a) {
            if (droit) {
                segment(pt(a), pt(a + 1), false);
                segment(pt(a + 1), pt(a + 2), false);
                segment(pt(a + 2), pt(a + 3), false);
            } else {
                const auto p0 = pt(a), c1 = pt(a + 1), c2 = pt(a + 2), p3 = pt(a + 3);
                EcritureCourbeBezier2PointsControleSVG(s, p0.x, p0.y, c1.x, c1.y, p3.x, p3.y, c2.x, c2.y, 0.5, c, c,
                                                       true, premier, false, false, 1, 1);
                premier = false;
            }
        };
        cote(1);
        cote(4);
        for (size_t k = 2; 7 * k <= n; ++k) {
            const auto fin = pt(7 * k - 7), debut = pt(7 * k - 6);
            if (debut.x != fin.x || debut.y != fin.y) segment(fin, debut, false);
            cote(7 * k - 6);
            cote(7 * k - 3);
        }
        segment(pt(n), pt(1), true);
    }
    EcritureFinCalqueSVG(s);
}

// ---- Dual graph ---------------------------------------------------------------------------

void EcritureGrapheDualSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Graphe dual", "Dual graph", "Dual graph"), 0,
                           Visible(doc.ListeParametresAffichageWindow[2]));
    const fw::Color trait = doc.CouleurFondCanvas == kBlanc ? kNoir : kBlanc;
    for (const CalquesExport::Segment& g : CalquesExport::SegmentsDuGrapheDual(doc)) {
        EcritureSegmentSVG(s, g.x1, g.y1, g.x2, g.y2, 0.5, trait, kBlanc, false, true, true, false, 1, 1);
        doc.BackgroundTask();
    }
    EcritureFinCalqueSVG(s);
}

// ---- Shadows ---------------------------------------------------------------------------------

void EcritureOmbresPortees3SVGNew(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Ombres", "Shadows", "Sombras"), 1, 0);
    for (const CalquesExport::CarreOmbre& c : CalquesExport::CarresDesOmbres(doc))
        EcritureRectangleSVG(s, c.cx, c.cy, doc.LargeurBande, doc.LargeurBande, c.angle, 0, kNoir, kNoir, true, 0.5, 1);
    EcritureFinCalqueSVG(s);
}

void EcritureOmbresPortees3SVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Ombres", "Shadows", "Sombras"), 1, 0);
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const std::string& coins = doc.StringPointsDessin;
    const std::vector<std::string_view> lignes =
        coins.empty() ? std::vector<std::string_view>{} : fw::SplitFields(coins, "/");
    for (std::string_view ligne : lignes) {
        const std::vector<std::string_view> cellules = fw::SplitFields(ligne, ";");
        auto cellule = [&](size_t n) { return n <= cellules.size() ? cellules[n - 1] : std::string_view(); };
        const int j = fw::ToInt32(fw::Val(fw::NthFieldView(cellule(1), "*", 1)));
        const int i = fw::ToInt32(fw::Val(fw::NthFieldView(cellule(3), "*", 1)));
        // Rows that name no point of the graph are left out.
        if (j < 1 || j > t.ListCount() || i < 1 || i > t.ListCount()) continue;
        const char c = t.LinkCode(j, i);
        if (c != '1' && c != '2') continue;
        const double ax = PageX(doc, t.X(j - 1)), ay = PageY(doc, t.Y(j - 1));
        const double bx = PageX(doc, t.X(i - 1)), by = PageY(doc, t.Y(i - 1));
        const double mx = (ax + bx) / 2, my = (ay + by) / 2;
        const double alpha = ModuleDessin::AngleTrigonometrique(ax, ay, bx, by);
        const double t4 = TestAngle(fw::Val(cellule(4)) * kPi / 180), t5 = TestAngle(fw::Val(cellule(5)) * kPi / 180);
        const double d = c == '1' ? doc.DeltaCroisement : doc.DeltaCroisementP;
        const double cx = ((1 - d) * ax + (1 + d) * bx) / 2, cy = ((1 - d) * ay + (1 + d) * by) / 2;
        const double D = std::sqrt((mx - cx) * (mx - cx) + (my - cy) * (my - cy));
        ModuleDessin::Point2D centre;
        double angle;
        if (c == '1') {
            const double phi = doc.ListeParametresCourbeBooleanWindow[1] ? (t4 + t5) / 2 : t4;
            centre = ModuleDessin::RotationXY(mx, my, mx + D * std::tan(phi), my, alpha + kPi / 2);
            angle = alpha + doc.AngleCroisement;
        } else {
            centre = ModuleDessin::RotationXY(mx, my, mx + D, my, alpha);
            angle = alpha + kPi - doc.AngleCroisement;
        }
        EcritureRectangleSVG(s, centre.x, centre.y, doc.LargeurBande, doc.LargeurBande, angle, 0, kNoir, kNoir, true,
                             0.5, 1);
    }
    EcritureFinCalqueSVG(s);
}

// ---- Glue tabs ----------------------------------------------------------------------------

void EcritureLanguettesSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Languettes", "Languettes", "Languettes", "Languettes"), 1,
                           Visible(doc.ListeParametresAffichageWindow[11]));
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& t = doc.ListBoxPointsGraphe;
    for (int r = 1; r <= coins.Count(); ++r) {
        const Corner& coin = coins.Row(r);
        const int j = coin.arriving, i = coin.corner, k = coin.leaving;
        if (j < 1 || j > t.ListCount() || i < 1 || i > t.ListCount()) continue;
        const char c = t.LinkCode(j, k);
        if (!(c == '0' || doc.AngleLimiteCoin < coin.angle * kPi / 180)) continue;
        const double jx = PageX(doc, t.X(j - 1)), jy = PageY(doc, t.Y(j - 1));
        const double ix = PageX(doc, t.X(i - 1)), iy = PageY(doc, t.Y(i - 1));
        const double cote = 0.2 * std::sqrt((ix - jx) * (ix - jx) + (iy - jy) * (iy - jy));
        const double alpha = ModuleDessin::AngleTrigonometrique(jx, jy, ix, iy);
        const auto p1 = ModuleDessin::RotationXY(jx, jy, jx + cote, jy, alpha + 0.7853981633974483);
        const auto p2 = ModuleDessin::RotationXY(ix, iy, ix + cote, iy, alpha + 2.356194490192345);
        EcritureSegmentSVG(s, ix, iy, p2.x, p2.y, 0.5, kNoir, kBlanc, false, true, true, true, 1, 1);
        EcritureSegmentSVG(s, p2.x, p2.y, p1.x, p1.y, 0.5, kNoir, kBlanc, false, true, true, true, 1, 1);
        EcritureSegmentSVG(s, p1.x, p1.y, jx, jy, 0.5, kNoir, kBlanc, false, true, true, true, 1, 1);
    }
    EcritureFinCalqueSVG(s);
}

// ---- Kolam dots and the pattern tile -----------------------------------------------------

void EcriturePointsDuGrapheSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Points du graphe", "Points of graph", "Points of graph"), 1, 1);
    const GraphTable& t = doc.ListBoxPointsGraphe;
    for (int r = 0; r < t.ListCount(); ++r) {
        // A dot where the link string, read as a number, is not 0: a code
        // "1" to "4" before any letter code, as on screen.
        const std::string& liens = t.Cell(r, 2);
        const size_t premier = liens.find_first_not_of('0');
        if (premier == std::string::npos || liens[premier] < '1' || liens[premier] > '9') continue;
        EcritureCercleSVG(s, PageX(doc, t.X(r)), PageY(doc, t.Y(r)), doc.LargeurTraitMedian / 2, 0,
                          doc.CouleurTraitMedian, doc.CouleurTraitMedian, true);
    }
    EcritureFinCalqueSVG(s);
}

void EcritureRectangleMotifSVG(DocumentModel& doc, fw::TextOutputStream& s) {
    EcritureDebutCalqueSVG(s, Libelle("Rectangle motif", "Pattern rectangle", "Pattern rectangle"), 1, 0);
    double x = 0, y = 0, w = 0, h = 0;
    bool tuile = false;
    if (Globals::PatternReduit) {
        w = Globals::PatternReduit->Width();
        h = Globals::PatternReduit->Height();
        x = doc.LeftSelection;
        y = doc.TopSelection;
        tuile = true;
    } else if (Globals::Pattern) {
        w = Globals::Pattern->Width();
        h = Globals::Pattern->Height();
        x = fw::Val(fw::NthFieldView(doc.MotifTissusCoinHautGauche, ";", 1));
        y = fw::Val(fw::NthFieldView(doc.MotifTissusCoinHautGauche, ";", 2));
        tuile = true;
    }
    if (tuile)
        EcritureRectangleSVG(s, PageX(doc, x + w / 2), PageY(doc, y + h / 2), w, h, 0, 0.25, kNoir, kBlanc, false, 100,
                             0);
    EcritureFinCalqueSVG(s);
}
