// Kolam dots, glue tabs, control points, formwork and the teaching overlay.
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/SurfaceDessin.h"
#include "render/Layers.h"

namespace {

// Coordinates stay real until they are drawn, so offsets such as - 2 or - l / 2 are applied before
// the conversion.
int32_t P(double v) { return fw::ToInt32(v); }

// ---- Piece records ------------------------------------------------------------

// The records of a record string: its "/"-separated fields but the last.
std::vector<std::string_view> Records(std::string_view records) {
    std::vector<std::string_view> r = fw::SplitFields(records, "/");
    // Each record ends with "/", so "a/b/" splits into a, b and an empty field, which goes. A text
    // without the closing "/" would lose its last record.
    if (!r.empty()) r.pop_back();
    return r;
}

// Start point, two control points, end point: the order in which AjouterTraces writes the eight
// numbers of a curve.
struct Cubique {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
};

// Coordinates `premier` .. `premier` + 7 of a record's fields (from 1).
Cubique LireCubique(const std::vector<std::string_view>& champs, int premier) {
    double v[8];
    for (int k = 0; k < 8; ++k) {
        const size_t i = static_cast<size_t>(premier + k - 1);
        // A short record is read without failing: its missing coordinates become 0.
        v[k] = i < champs.size() ? fw::Val(champs[i]) : 0.0;
    }
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

constexpr fw::Color kPoignee{121, 121, 255};
constexpr fw::Color kBlanc{255, 255, 255};
constexpr fw::Color kCoffrage{200, 50, 50};

// The handle lines come first so that the squares on the end points and the ovals on the control
// points cover their tips; the outlines of the squares go on last, over their white fill.
void Figure(SurfaceDessin& g, const Cubique& c) {
    g.SetPenWidth(1);
    g.SetPenHeight(1);
    g.SetForeColor(kPoignee);
    g.DrawLine(P(c.x0), P(c.y0), P(c.x1), P(c.y1));
    g.DrawLine(P(c.x2), P(c.y2), P(c.x3), P(c.y3));
    g.SetForeColor(kBlanc);
    g.FillRect(P(c.x0 - 2), P(c.y0 - 2), 4, 4);
    g.FillRect(P(c.x3 - 2), P(c.y3 - 2), 4, 4);
    g.SetForeColor(kPoignee);
    g.FillOval(P(c.x1 - 1), P(c.y1 - 1), 4, 4);
    g.FillOval(P(c.x2 - 1), P(c.y2 - 1), 4, 4);
    g.DrawRect(P(c.x0 - 2), P(c.y0 - 2), 4, 4);
    g.DrawRect(P(c.x3 - 2), P(c.y3 - 2), 4, 4);
}

// ---- Records of a layer's shapes ----------------------------------------------------

void AjouterNombre(std::string& out, double v) {
    out += fw::Str(v);
    out += ';';
}

// Walks a shape recursively and appends one record per curve. The offset and scale passed in are
// those of the groups above, already combined, so a curve only applies them once to each
// coordinate.
void AjouterTraces(std::string& out, const fw::Object2D& forme, double ox, double oy, double echelle) {
    auto x = [&](double v) { return ox + echelle * v; };
    auto y = [&](double v) { return oy + echelle * v; };
    switch (forme.Kind()) {
        case fw::ShapeKind::Curve: {
            const auto& c = static_cast<const fw::CurveShape&>(forme);
            // Any order other than 1 or 2 keeps the end points as controls, which makes the cubic
            // a straight line.
            double c1x = c.X, c1y = c.Y, c2x = c.X2, c2y = c.Y2;
            if (c.Order == 2) {
                c1x = c.ControlX[0];
                c1y = c.ControlY[0];
                c2x = c.ControlX[1];
                c2y = c.ControlY[1];
            } else if (c.Order == 1) {
                // The cubic of a quadratic: controls two thirds of the way to its control point.
                c1x = (c.X + 2 * c.ControlX[0]) / 3;
                // For example, a start of 0, a control of 30 and an end of 60 give cubic controls
                // at 20 and 40.
                c1y = (c.Y + 2 * c.ControlY[0]) / 3;
                c2x = (c.X2 + 2 * c.ControlX[0]) / 3;
                c2y = (c.Y2 + 2 * c.ControlY[0]) / 3;
            }
            for (double v : {x(c.X), y(c.Y), x(c1x), y(c1y), x(c2x), y(c2y), x(c.X2), y(c.Y2)}) AjouterNombre(out, v);
            out += '/';
            break;
        }
        case fw::ShapeKind::Figure:
            for (const fw::CurveShape& s : static_cast<const fw::FigureShape&>(forme).Segments)
                AjouterTraces(out, s, ox, oy, echelle);
            break;
        case fw::ShapeKind::Group: {
            const auto& g = static_cast<const fw::Group2D&>(forme);
            // The group's transform is combined with the one above it: a group at X 3 with scale
            // 0.5, inside one at X 10 with scale 2, passes on the offset 10 + 2 * 3 = 16 and the
            // scale 1.
            for (const auto& item : g.Items)
                if (item) AjouterTraces(out, *item, x(g.X), y(g.Y), echelle * g.Scale);
            break;
        }
    }
}

// ---- Teaching overlay ------------------------------------------------------------

constexpr fw::Color kVert{0, 255, 0};
constexpr fw::Color kRouge{255, 0, 0};
constexpr fw::Color kJaune{255, 255, 0};
constexpr fw::Color kNoir{0, 0, 0};

struct Pt {
    double x, y;
};

// The 5-pixel box starts 2 before the point, so the mark is centred on it. Filled and outlined
// marks share the same box, which lets a black outline fit over a coloured fill. RechercheExtrema
// keeps 3 pixels around the teaching points, so a larger mark needs a larger margin there.
void Point(SurfaceDessin& g, Pt p, bool carre, bool rempli) {
    const int32_t x = P(p.x - 2), y = P(p.y - 2);
    if (carre)
        rempli ? g.FillRect(x, y, 5, 5) : g.DrawRect(x, y, 5, 5);
    else
        rempli ? g.FillOval(x, y, 5, 5) : g.DrawOval(x, y, 5, 5);
}
void Ligne(SurfaceDessin& g, Pt a, Pt b) { g.DrawLine(P(a.x), P(a.y), P(b.x), P(b.y)); }

}  // namespace

void DessinDesPointsDuGraphe(DocumentModel& doc, SurfaceDessin& g) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    for (int r = 0; r < t.ListCount(); ++r) {
        // The link string read as a number is not 0 exactly when its first
        // character other than "0" is a digit.
        const std::vector<int>& liens = t.Links(r + 1);
        // Links takes a row counted from 1 and gives character positions counted from 1, while
        // Cell, X and Y take the row from 0. A point without links falls back to '0' and gets no
        // dot.
        const char premier = liens.empty() ? '0' : t.Cell(r, 2)[static_cast<size_t>(liens.front()) - 1];
        if (premier != '0' && std::isdigit(static_cast<unsigned char>(premier))) {
            const double l = doc.LargeurTraitMedian;
            g.SetForeColor(doc.CouleurTraitMedian);
            g.FillOval(P(t.X(r) - l / 2), P(t.Y(r) - l / 2), P(l), P(l));
        }
        doc.BackgroundTask();
    }
}

// Draws a glue tab as three sides of a trapezoid on the edge from the arriving point to the corner
// point. RechercheExtrema repeats this geometry to size the picture, so a change of shape must be
// made in both places.
void DessinDesLanguettesArray(DocumentModel& doc, SurfaceDessin& g) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    for (int r = 1; r <= coins.Ubound1(); ++r) {
        const Corner& c = coins.Row(r);
        const int j = c.arriving, i = c.corner, k = c.leaving;
        // A tab is drawn when the corner's two neighbours are not linked, or when its angle
        // exceeds the limit. The limit is in radians and the table's angle in degrees: 120 degrees
        // becomes about 2.09, which is over a limit of 1.5.
        const bool ouvert = t.LinkCode(j, k) == '0' || doc.AngleLimiteCoin < c.angle * 3.141592653589793 / 180;
        if (ouvert) {
            const double xj = t.X(j - 1), yj = t.Y(j - 1), xi = t.X(i - 1), yi = t.Y(i - 1);
            const double l = std::sqrt((xi - xj) * (xi - xj) + (yi - yj) * (yi - yj));
            const double jambe = 0.2 * l;
            const double alpha = ModuleDessin::AngleTrigonometrique(xj, yj, xi, yi);
            // The legs leave the edge at 45 and 135 degrees to its direction, so they lean towards
            // each other on the same side. On an edge of 100 each leg is 20 long and the outer
            // side about 71.7.
            const auto a = ModuleDessin::RotationXY(xj, yj, xj + jambe, yj, alpha + 0.7853981633974483);
            const auto b = ModuleDessin::RotationXY(xi, yi, xi + jambe, yi, alpha + 2.356194490192345);
            g.SetForeColor(fw::Color(0, 0, 0));
            g.DrawLine(P(xi), P(yi), P(b.x), P(b.y));
            g.DrawLine(P(b.x), P(b.y), P(a.x), P(a.y));
            g.DrawLine(P(a.x), P(a.y), P(xj), P(yj));
        }
        doc.BackgroundTask();
    }
}

void DessinDesPointsDeControleNew(DocumentModel& doc, std::string_view records, SurfaceDessin& g) {
    for (std::string_view record : Records(records)) {
        const std::vector<std::string_view> champs = fw::SplitFields(record, ";");
        Figure(g, LireCubique(champs, 1));
        // A second cubic starts at field 9. A record of one curve as AjouterTraces writes it
        // splits into nine fields, the last one empty, so it stops at the first figure.
        if (champs.size() >= 16) Figure(g, LireCubique(champs, 9));
        doc.BackgroundTask();
    }
}

// Joins the four points of a curve in sequence, including the line between the two controls that
// Figure leaves out. Only the first eight numbers of a record are used.
void DessinDesCoffragesNew(DocumentModel& doc, std::string_view records, SurfaceDessin& g) {
    for (std::string_view record : Records(records)) {
        const Cubique c = LireCubique(fw::SplitFields(record, ";"), 1);
        g.SetPenWidth(1);
        g.SetPenHeight(1);
        g.SetForeColor(kCoffrage);
        g.DrawLine(P(c.x0), P(c.y0), P(c.x1), P(c.y1));
        g.DrawLine(P(c.x1), P(c.y1), P(c.x2), P(c.y2));
        g.DrawLine(P(c.x2), P(c.y2), P(c.x3), P(c.y3));
        doc.BackgroundTask();
    }
}

std::string TracesDuCalque(const fw::Group2D* calque) {
    std::string out;
    // The walk starts from the identity transform; the layer's own position and scale are applied
    // by the group case.
    if (calque) AjouterTraces(out, *calque, 0, 0, 1);
    return out;
}

// Marks the points of each strand row that the chosen curve parameter acts on. The button number
// and the side of the angle limit on which the row falls select the marks; a row that matches no
// case draws nothing.
void Dessin_Pedagogique_Courbes(DocumentModel& doc, SurfaceDessin& g) {
    // Converted to degrees to compare with the table: a limit of 1.5 radians is about 85.9.
    const double limite = doc.AngleLimiteCoin * 180 / 3.141592653589793;
    const int numero = doc.NumeroBoutonParametreCourbe;
    const DoubleArray2D& traits = doc.ArrayStringBandelettes;
    const GraphTable& t = doc.ListBoxPointsGraphe;
    g.SetForeColor(kJaune);
    if (traits.Ubound2() < Trait::kPointCoin) return;
    for (int i = 1; i <= traits.Ubound1(); ++i) {
        // A point takes two neighbouring columns, x then y, so the seven points below fill columns
        // 1 to 14, the same ones DecalerTraits shifts with the graph.
        auto pt = [&](int colonne) { return Pt{traits(i, colonne), traits(i, colonne + 1)}; };
        const Pt p0 = pt(1), c1 = pt(3), p1 = pt(5), c4 = pt(7), pm = pt(9), c2 = pt(11), c3 = pt(13);
        const bool auDela = limite < traits(i, Trait::kAngle);
        // Buttons 6 and 1 show the same marks on opposite sides of the limit; an angle equal to
        // the limit counts as not beyond it.
        if ((auDela && numero == 6) || (!auDela && numero == 1)) {
            g.SetForeColor(kVert);
            Ligne(g, p0, c1);
            Point(g, c1, false, true);
            Point(g, p0, true, true);
            Ligne(g, p1, c4);
            Point(g, c4, false, true);
            Point(g, p1, true, true);
            // The outlines come after all the fills and lines, so that no coloured line crosses
            // them.
            g.SetForeColor(kNoir);
            Point(g, c1, false, false);
            Point(g, c4, false, false);
            Point(g, p0, true, false);
            Point(g, p1, true, false);
        } else if (auDela && (numero == 7 || numero == 8)) {
            g.SetForeColor(kRouge);
            Ligne(g, c2, pm);
            Point(g, c2, false, true);
            Ligne(g, c3, pm);
            Point(g, c3, false, true);
            Point(g, pm, true, true);
            g.SetForeColor(kNoir);
            Point(g, c2, false, false);
            Point(g, c3, false, false);
            Point(g, pm, true, false);
        } else if (auDela && numero == 9) {
            // The table holds the corner's point number as a real number counted from 1, hence the
            // conversion and the - 1 for the graph's rows.
            const int n = fw::ToInt32(traits(i, Trait::kPointCoin));
            const Pt coin{t.X(n - 1), t.Y(n - 1)};
            g.SetForeColor(kJaune);
            Ligne(g, coin, pm);
            Point(g, pm, false, true);
            g.SetForeColor(kNoir);
            Point(g, pm, false, false);
        }
        doc.BackgroundTask();
    }
}
