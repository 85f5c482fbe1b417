// The regular and star polygons of the two polygon tools, and the fractal
// polygons built from them (graph/GenerateursFormes.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentModel.h"
#include "framework/core/Shapes.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/GenerateursFormes.h"
#include "graph/GraphModel.h"

namespace GenerateursFormes {

Etoile EtoilePour(int n, int saut) {
    if (n < 1) return {0, 0, 0};
    const int64_t pas = (saut < 0 ? 0 : int64_t{saut}) + 1;
    int reste = static_cast<int>(pas % n);
    if (reste == 0) reste = n;
    int a = n, b = reste;
    while (b != 0) {
        const int t = a % b;
        a = b;
        b = t;
    }
    return {reste - 1, a, n / a};
}

double RapportSierpinski(int n) {
    double somme = 1;
    for (int j = 1; j <= n / 4; ++j) somme += std::cos(2.0 * ModuleDessin::Pi * j / n);
    return 1.0 / (2.0 * somme);
}

int NiveauxSierpinskiPossibles(int n) {
    if (n < kMinCotes || n > kMaxCotes) return 0;
    int niveaux = 0;
    int64_t sommets = n;
    while (sommets * n <= kMaxSommetsSierpinski) {
        sommets *= n;
        ++niveaux;
    }
    return niveaux;
}

int NiveauxSierpinskiDessines(int n, int64_t demandes) {
    return static_cast<int>(std::clamp<int64_t>(demandes, 0, NiveauxSierpinskiPossibles(n)));
}

}  // namespace GenerateursFormes

namespace {

using ModuleDessin::Point2D;
using namespace GenerateursFormes;

struct Ligne {
    std::vector<Point2D> sommets;
    Point2D centre;
};

// The first `lignes` rows of a builder's text (rows ended by "/", or one row
// without it), each row's first `sommets` vertices and its centre, which
// follows the row's n vertices.
std::vector<Ligne> LireLignes(std::string_view texte, int n, int lignes, int sommets) {
    std::vector<Ligne> out;
    const std::vector<std::string_view> rangees = fw::SplitFields(texte, "/");
    for (std::string_view rangee : rangees) {
        if (static_cast<int>(out.size()) >= lignes) break;
        const std::vector<std::string_view> champs = fw::SplitFields(rangee, ";");
        if (static_cast<int>(champs.size()) < 2 * n + 2) continue;
        Ligne l;
        l.sommets.reserve(static_cast<size_t>(sommets));
        for (int j = 0; j < sommets; ++j)
            l.sommets.push_back({fw::Val(champs[2 * j]), fw::Val(champs[2 * j + 1])});
        l.centre = {fw::Val(champs[2 * n]), fw::Val(champs[2 * n + 1])};
        out.push_back(std::move(l));
    }
    return out;
}

double Echelle(const DocumentModel& doc) {
    const double e = doc.EchelleGenerateurs;
    return std::isfinite(e) && e > 0 ? e : 1;
}

int PointsDistincts(const DocumentModel& doc, std::vector<int> numeros) {
    const int count = doc.ListBoxPointsGraphe.ListCount();
    std::erase_if(numeros, [count](int p) { return p < 1 || p > count; });
    std::sort(numeros.begin(), numeros.end());
    return static_cast<int>(std::unique(numeros.begin(), numeros.end()) - numeros.begin());
}

// The face record, its grey colour record and its figure, in canvas pixels.
void InscrireFace(DocumentModel& doc, const Ligne& l) {
    const double e = Echelle(doc);
    std::string& liste = doc.ListePolygones;
    for (const Point2D& p : l.sommets) {
        liste += fw::Str(p.x / e);
        liste += ';';
        liste += fw::Str(p.y / e);
        liste += ';';
    }
    liste += '/';
    doc.ListeCouleursPolygonesGraphe += "0;0;" + fw::Str(kGrisFace / 255.0) + "/";

    fw::FigureShape figure;
    figure.BorderColor = fw::Color(0, 0, 0);
    figure.FillColor = fw::Color(kGrisFace, kGrisFace, kGrisFace);
    // Single precision, as the figures of the faces are drawn; the figure
    // closes itself from the last vertex back to the first.
    auto f = [e](double v) { return static_cast<double>(static_cast<float>(v / e)); };
    for (size_t j = 0; j + 1 < l.sommets.size(); ++j) {
        const Point2D& a = l.sommets[j];
        const Point2D& b = l.sommets[j + 1];
        figure.Append(fw::CurveShape::Line(f(a.x), f(a.y), f(b.x), f(b.y)));
    }
    auto groupe = std::make_shared<fw::Group2D>();
    groupe->Append(figure);
    doc.PolygonesGroup2D = std::move(groupe);
}

// One polygon of a row: its vertices found or added in order (vertices 1 and
// 2 given as points `premier` and `second` when `imposes`), then its centre
// when the box is ticked; its face record; its ring and its spokes.
void PlacerLigne(DocumentModel& doc, const Ligne& l, bool imposes = false, int premier = 0, int second = 0) {
    const size_t m = l.sommets.size();
    if (m == 0) return;
    std::vector<int> numeros(m);
    for (size_t j = 0; j < m; ++j) {
        if (imposes && j < 2)
            numeros[j] = j == 0 ? premier : second;
        else
            numeros[j] = TestSansGrille(doc, l.sommets[j].x, l.sommets[j].y);
        doc.BackgroundTask();
    }
    int centre = 0;
    if (doc.CheckBoxRelierAuCentre.Value) centre = TestSansGrille(doc, l.centre.x, l.centre.y);

    if (PointsDistincts(doc, numeros) >= 3) InscrireFace(doc, l);

    for (size_t j = 0; j + 1 < m; ++j) {
        LiaisonEntreDeuxPoints(doc, numeros[j], numeros[j + 1]);
        doc.BackgroundTask();
    }
    LiaisonEntreDeuxPoints(doc, numeros[0], numeros[m - 1]);
    if (doc.CheckBoxRelierAuCentre.Value && centre > 0) {
        for (size_t j = 0; j < m; ++j) {
            LiaisonEntreDeuxPoints(doc, numeros[j], centre);
            doc.BackgroundTask();
        }
    }
}

using Constructeur = std::string (*)(int, double, double, double, double, int);

// The rows of a polygon tool: the builder's rows for the document's star
// step, each distinct star polygon once.
void DessinLignes(DocumentModel& doc, Constructeur construire, double x1, double y1, double x2, double y2, int n) {
    if (n < kMinCotes || n > kMaxCotes) return;
    const Etoile etoile = EtoilePour(n, doc.Saut);
    const std::string texte = construire(n, x1, y1, x2, y2, etoile.Saut);
    for (const Ligne& l : LireLignes(texte, n, etoile.Polygones, etoile.Sommets)) {
        PlacerLigne(doc, l);
        doc.BackgroundTask();
    }
}

// The vertices V1 = P1, V2 = P2, V3 .. Vn of the plain polygon on P1 -> P2.
std::vector<Point2D> SommetsSurCote(int n, double x1, double y1, double x2, double y2) {
    std::vector<Ligne> l = LireLignes(ModuleDessin::CalculPolygoneRegulier2_old(n, x1, y1, x2, y2), n, 1, n);
    return l.empty() ? std::vector<Point2D>() : std::move(l.front().sommets);
}

// One level of the fractal polygon: a leaf when no level is left, else the n
// children in the corners, each on its corner's edge towards the next vertex.
void Diviser(DocumentModel& doc, double x1, double y1, double x2, double y2, int n, int niveaux) {
    if (niveaux <= 0) {
        DessinPolygone(doc, 0, x1, y1, 0, x2, y2, n);
        return;
    }
    ++doc.CompteurRecursif;
    const std::vector<Point2D> v = SommetsSurCote(n, x1, y1, x2, y2);
    const double r = RapportSierpinski(n);
    const size_t count = v.size();
    for (size_t i = 0; i < count; ++i) {
        const Point2D a = v[i], b = v[(i + 1) % count];
        Diviser(doc, a.x, a.y, a.x + r * (b.x - a.x), a.y + r * (b.y - a.y), n, niveaux - 1);
        doc.BackgroundTask();
    }
    --doc.CompteurRecursif;
}

}  // namespace

void DessinPolygone(DocumentModel& doc, int, double x1, double y1, int, double x2, double y2, int n) {
    DessinLignes(doc, ModuleDessin::CalculPolygoneRegulier2, x1, y1, x2, y2, n);
}

void DessinPolygoneCentre(DocumentModel& doc, int, double x1, double y1, int, double x2, double y2, int n) {
    DessinLignes(doc, ModuleDessin::CalculPolygoneRegulier_Centre_Sommet, x1, y1, x2, y2, n);
}

void DessinPolygoneRayon(DocumentModel& doc, int i1, double x1, double y1, int i2, double x2, double y2, int n) {
    if (n < kMinCotes || n > kMaxCotes) return;
    const std::vector<Ligne> l = LireLignes(ModuleDessin::CalculPolygoneRegulier2_old(n, x1, y1, x2, y2), n, 1, n);
    if (!l.empty()) PlacerLigne(doc, l.front(), true, i1, i2);
}

void DessinPolygoneFractalSierpinski(DocumentModel& doc, double x1, double y1, double x2, double y2, int n) {
    if (n < kMinCotes || n > kMaxCotes) return;
    Diviser(doc, x1, y1, x2, y2, n,
            NiveauxSierpinskiDessines(n, int64_t{doc.NbIterationsSierpinski} - doc.CompteurRecursif));
}
