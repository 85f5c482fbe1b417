// The faces of the graph and the outer face.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/FaceRecords.h"
#include "engine/Faces.h"
#include "framework/core/Text.h"

namespace {

using faces::Canonique;
using faces::PointTexte;

uint64_t Cle(int a, int b) { return (uint64_t{static_cast<uint32_t>(a)} << 32) | static_cast<uint32_t>(b); }

struct FaceGraphe {
    std::vector<int> points;          // corner points in walk order
    std::vector<PointTexte> coords;   // their coordinates as the texts hold them
    double cx = 0, cy = 0;            // the mean of the coordinates
};

PointTexte PointDuGraphe(const GraphTable& g, int p) { return {Canonique(g.X(p - 1)), Canonique(g.Y(p - 1))}; }

// Twice the signed area of a closed polygon, summed side by side about the
// centre: above zero for a walk clockwise on the screen.
double SommeAires(const std::vector<PointTexte>& c, double cx, double cy) {
    double s = 0;
    const size_t n = c.size();
    for (size_t j = 0; j < n; ++j) {
        const PointTexte& a = c[j];
        const PointTexte& b = c[(j + 1) % n];
        s += (a.x - cx) * (b.y - cy) - (a.y - cy) * (b.x - cx);
    }
    return s;
}

// The faces as the corner table gives them, in the order of the rows that
// list them.
std::vector<FaceGraphe> ParcoursDesFaces(DocumentModel& doc) {
    const CornerTable& t = doc.ArrayStringPointsDessin;
    const GraphTable& g = doc.ListBoxPointsGraphe;
    const int n = t.Count();

    // The row of every directed link j -> i (the first in table order).
    std::unordered_map<uint64_t, int> ligneDuLien;
    ligneDuLien.reserve(static_cast<size_t>(n) * 2);
    for (int r = 1; r <= n; ++r) ligneDuLien.emplace(Cle(t.Row(r).arriving, t.Row(r).corner), r);
    // The row that follows row x along its face: the one of its leaving link.
    auto suivante = [&](int x) {
        const Corner& c = t.Row(x);
        const auto it = ligneDuLien.find(Cle(c.corner, c.leaving));
        return it == ligneDuLien.end() ? 0 : it->second;
    };
    auto impasse = [&](int x) { return t.Row(x).arriving == t.Row(x).leaving; };

    std::vector<FaceGraphe> liste;
    faces::MarchesConnues connues;
    std::vector<uint8_t> vue(static_cast<size_t>(n) + 1, 0);
    std::vector<int> marche;
    for (int r = 1; r <= n; ++r) {
        doc.BackgroundTask();
        if (vue[r]) continue;
        if (impasse(r)) {
            // A dead end starts no walk, except the walk out and back along a
            // link whose two ends have no other link.
            const int s = suivante(r);
            if (s == 0 || s == r || vue[s] || !impasse(s) || suivante(s) != r) continue;
        }
        marche.assign(1, r);
        vue[r] = 1;
        bool fermee = false;
        for (int x = r;;) {
            const int y = suivante(x);
            if (y == r) {
                fermee = true;
                break;
            }
            if (y == 0) break;  // no row goes on: the walk records nothing
            if (vue[y]) {
                // The walk would come round without reaching its start again
                // (a table in which two links lead on to the same link): it
                // closes with the rows it has gathered.
                fermee = true;
                break;
            }
            vue[y] = 1;
            marche.push_back(y);
            x = y;
        }
        if (!fermee) continue;

        FaceGraphe f;
        f.points.reserve(marche.size());
        f.coords.reserve(marche.size());
        for (int x : marche) {
            const int p = t.Row(x).arriving;
            f.points.push_back(p);
            f.coords.push_back(PointDuGraphe(g, p));
        }
        if (!connues.Ajouter(f.coords)) continue;
        double sx = 0, sy = 0;
        for (const PointTexte& p : f.coords) {
            sx += p.x;
            sy += p.y;
        }
        const double nb = static_cast<double>(f.coords.size());
        f.cx = Canonique(sx / nb);
        f.cy = Canonique(sy / nb);
        liste.push_back(std::move(f));
    }
    return liste;
}

// Index (from 0) of the last face whose area sum is above zero; -1 for none.
int FaceExterieure(const std::vector<FaceGraphe>& liste) {
    int w = -1;
    for (size_t i = 0; i < liste.size(); ++i)
        if (SommeAires(liste[i].coords, liste[i].cx, liste[i].cy) > 0) w = static_cast<int>(i);
    return w;
}

void EcrireListes(DocumentModel& doc, const std::vector<FaceGraphe>& liste) {
    std::string& coords = doc.ListePolygones;
    std::string& numeros = doc.NumerosDesPointsPolygonesGraphe;
    coords.clear();
    numeros.clear();
    for (const FaceGraphe& f : liste) {
        for (const PointTexte& p : f.coords) {
            coords += fw::Str(p.x);
            coords += ';';
            coords += fw::Str(p.y);
            coords += ';';
        }
        coords += '/';
        for (int p : f.points) {
            numeros += fw::Str(p);
            numeros += '*';
        }
        for (size_t k = 0; k < 2; ++k) {
            numeros += fw::Str(f.points[k % f.points.size()]);
            numeros += '*';
        }
        numeros += ';';
        numeros += fw::Str(f.cx);
        numeros += '*';
        numeros += fw::Str(f.cy);
        numeros += '/';
    }
}

void ColorierEtDessiner(DocumentModel& doc, const std::vector<FaceGraphe>& liste) {
    doc.PolygonesGroup2D = std::make_shared<fw::Group2D>();
    doc.ListeCouleursPolygonesGraphe.clear();
    const int nbFaces = static_cast<int>(liste.size());
    if (nbFaces == 0) return;
    const faces::Rampe rampe(doc.CouleurPolygonesGrapheStart, doc.CouleurPolygonesGrapheEnd, nbFaces);
    for (int i = 1; i <= nbFaces; ++i) {
        const faces::Teinte teinte = rampe.Item(i);
        fw::FigureShape figure;
        figure.BorderColor = fw::Color(0, 0, 0);
        figure.FillColor = faces::CouleurTeinte(teinte);
        doc.ListeCouleursPolygonesGraphe += faces::TexteTeinte(teinte);
        const std::vector<PointTexte>& c = liste[i - 1].coords;
        const size_t n = c.size();
        for (size_t j = 0; j + 1 < n; ++j) figure.Append(fw::CurveShape::Line(c[j].x, c[j].y, c[j + 1].x, c[j + 1].y));
        figure.Append(fw::CurveShape::Line(c[n - 1].x, c[n - 1].y, c[0].x, c[0].y));
        doc.PolygonesGroup2D->Append(figure);
        doc.BackgroundTask();
    }
}

}  // namespace

void B_1_ReconnaissancePolygonesGrapheNewArray(DocumentModel& doc) {
    std::vector<FaceGraphe> liste = ParcoursDesFaces(doc);
    const int w = FaceExterieure(liste);
    if (w > 0) std::rotate(liste.begin(), liste.begin() + w, liste.begin() + w + 1);
    EcrireListes(doc, liste);
    ColorierEtDessiner(doc, liste);
}

void CalculPolygoneFrontiere(DocumentModel& doc) {
    const GraphTable& g = doc.ListBoxPointsGraphe;
    const std::vector<std::string_view> numeros = fw::SplitFields(doc.NumerosDesPointsPolygonesGraphe, "/");
    const int nbFaces = static_cast<int>(numeros.size()) - 1;
    int w = 0;
    for (int i = 1; i <= nbFaces; ++i) {
        const std::string_view fiche = numeros[i - 1];
        const std::string_view centre = fw::NthFieldView(fiche, ";", 2);
        const double cx = fw::Val(fw::NthFieldView(centre, "*", 1));
        const double cy = fw::Val(fw::NthFieldView(centre, "*", 2));
        const std::vector<std::string_view> points = fw::SplitFields(fw::NthFieldView(fiche, ";", 1), "*");
        const int m = static_cast<int>(points.size());
        double s = 0;
        for (int j = 1; j <= m - 3; ++j) {
            const int a = fw::ToInt32(fw::Val(points[j - 1]));
            const int b = fw::ToInt32(fw::Val(points[j]));
            s += (g.X(a - 1) - cx) * (g.Y(b - 1) - cy) - (g.Y(a - 1) - cy) * (g.X(b - 1) - cx);
        }
        if (s > 0) w = i;
        doc.BackgroundTask();
    }
    if (w == 0) return;

    const std::vector<std::string_view> coords = fw::SplitFields(doc.ListePolygones, "/");
    auto reordonner = [&](const std::vector<std::string_view>& fiches) {
        auto fiche = [&](int k) { return k <= static_cast<int>(fiches.size()) ? fiches[k - 1] : std::string_view(); };
        std::string out;
        out += fiche(w);
        out += '/';
        for (int k = 1; k <= nbFaces; ++k) {
            if (k == w) continue;
            out += fiche(k);
            out += '/';
        }
        return out;
    };
    std::string nouveauxNumeros = reordonner(numeros);
    std::string nouvellesCoords = reordonner(coords);
    doc.NumerosDesPointsPolygonesGraphe = std::move(nouveauxNumeros);
    doc.ListePolygones = std::move(nouvellesCoords);
}
