// Links, points and point numbers of the graph.
#include <cctype>
#include <string>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/GraphDisplay.h"
#include "graph/SurfaceDessin.h"

namespace {

constexpr fw::Color kRouge{255, 0, 0};
constexpr fw::Color kBleu{50, 50, 250};
constexpr fw::Color kVertMarque{0, 200, 0};
constexpr fw::Color kJaune{255, 255, 0};
constexpr fw::Color kBlanc{255, 255, 255};
constexpr fw::Color kNoir{0, 0, 0};
constexpr fw::Color kVertSelection{0, 255, 0};

constexpr double kDemiMarque = 8;

// How a link code is drawn: the line's colour, the mark's angle offset from
// the link's direction and how the mark is laid.
enum class Marque {
    Aucune,
    Barre,          // one bar E+ to E-, in `couleur1`
    DemiPlusMoins,  // `couleur1` from E+ to M, then `couleur2` from E- to M
    DemiMoinsPlus,  // `couleur1` from E- to M, then `couleur2` from E+ to M
};
struct Style {
    bool valide = false;
    fw::Color ligne = kRouge;
    double decalage = 0;
    Marque marque = Marque::Aucune;
    fw::Color couleur1 = kVertMarque, couleur2 = kVertMarque;
};

Style StyleDuCode(char code) {
    const unsigned char u = static_cast<unsigned char>(code);
    const char c = u < 0x80 ? static_cast<char>(std::toupper(u)) : code;
    constexpr double pi = ModuleDessin::Pi;
    switch (c) {
        case '1': return {true, kRouge, 0, Marque::Aucune};
        case '2': return {true, kBleu, 0, Marque::Aucune};
        case '3': return {true, kRouge, pi / 2, Marque::Barre, kVertMarque};
        case '4': return {true, kRouge, 0, Marque::Barre, kVertMarque};
        case 'R': return {true, kRouge, pi / 4, Marque::Barre, kJaune};
        case 'S': return {true, kRouge, 3 * pi / 4, Marque::Barre, kJaune};
        case 'T': return {true, kRouge, pi / 2, Marque::DemiPlusMoins, kVertMarque, kJaune};
        case 'U': return {true, kRouge, pi / 2, Marque::DemiMoinsPlus, kVertMarque, kJaune};
        case 'V': return {true, kRouge, 0, Marque::DemiPlusMoins, kVertMarque, kBlanc};
        case 'W': return {true, kRouge, 0, Marque::DemiMoinsPlus, kVertMarque, kBlanc};
        default: return {};
    }
}

int32_t P(double v) { return fw::ToInt32(v); }

void Ligne(SurfaceDessin& g, double x1, double y1, double x2, double y2) { g.DrawLine(P(x1), P(y1), P(x2), P(y2)); }

void DessinerLien(SurfaceDessin& g, const Style& st, double px, double py, double qx, double qy) {
    g.SetForeColor(st.ligne);
    Ligne(g, px, py, qx, qy);
    if (st.marque == Marque::Aucune) return;
    const double mx = (px + qx) / 2, my = (py + qy) / 2;
    const double theta = ModuleDessin::AngleTrigonometrique(px, py, qx, qy) + st.decalage;
    const ModuleDessin::Point2D plus = ModuleDessin::RotationXY(mx, my, mx + kDemiMarque, my, theta);
    const ModuleDessin::Point2D moins = ModuleDessin::RotationXY(mx, my, mx - kDemiMarque, my, theta);
    g.SetPenWidth(3);
    g.SetPenHeight(3);
    switch (st.marque) {
        case Marque::Barre:
            g.SetForeColor(st.couleur1);
            Ligne(g, plus.x, plus.y, moins.x, moins.y);
            break;
        case Marque::DemiPlusMoins:
            g.SetForeColor(st.couleur1);
            Ligne(g, plus.x, plus.y, mx, my);
            g.SetForeColor(st.couleur2);
            Ligne(g, moins.x, moins.y, mx, my);
            break;
        case Marque::DemiMoinsPlus:
            g.SetForeColor(st.couleur1);
            Ligne(g, moins.x, moins.y, mx, my);
            g.SetForeColor(st.couleur2);
            Ligne(g, plus.x, plus.y, mx, my);
            break;
        case Marque::Aucune:
            break;
    }
    g.SetPenWidth(1);
    g.SetPenHeight(1);
}

}  // namespace

void DessinDuGraphe(DocumentModel& doc, SurfaceDessin& g) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    const int n = t.ListCount();

    // Links: for each point, the positions of its own link string that hold a
    // code and lie beyond its own number (the pairs i < j), in ascending order.
    for (int i = 0; i < n; ++i) {
        const int p = i + 1;
        for (int q : t.Links(p)) {
            if (q <= p || q > n) continue;
            const Style st = StyleDuCode(t.LinkCode(p, q));
            if (!st.valide) continue;
            DessinerLien(g, st, t.X(i), t.Y(i), t.X(q - 1), t.Y(q - 1));
        }
        doc.BackgroundTask();
    }

    // Points, over every link.
    for (int r = 0; r < n; ++r) {
        // Linked: the link string differs from the zero string of n points.
        const bool lie = static_cast<int>(t.Cell(r, 2).size()) != n || !t.Links(r + 1).empty();
        const fw::Color fond = t.IsSelected(r) ? kVertSelection : lie ? kRouge : kJaune;
        const int32_t x = P(t.X(r) - 3), y = P(t.Y(r) - 3);
        g.SetForeColor(fond);
        g.FillOval(x, y, 7, 7);
        g.SetForeColor(kNoir);
        g.SetPenWidth(1);
        g.SetPenHeight(1);
        g.DrawOval(x, y, 7, 7);
        doc.BackgroundTask();
    }
    g.SetPenWidth(1);
    g.SetPenHeight(1);
}

void NumerotationDesPoints(DocumentModel& doc, SurfaceDessin& g) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    g.SetForeColor(kNoir);
    for (int r = 0; r < t.ListCount(); ++r) {
        g.DrawText(fw::Str(r + 1), P(t.X(r) + 8), P(t.Y(r) + 8));
        doc.BackgroundTask();
    }
}
