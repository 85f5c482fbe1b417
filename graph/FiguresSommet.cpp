// The vertex figures: the regular polygons that meet at one vertex of a
// tiling, fanned around the first clicked point; and the square tiling of the
// selection frame made of them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"
#include "graph/GenerateursFormes.h"
#include "graph/GraphModel.h"

namespace {

void AjouterPoint(std::string& texte, double x, double y) {
    texte += fw::Str(x);
    texte += ';';
    texte += fw::Str(y);
    texte += ';';
}

// Runs `f` on the graph table scaled by 100, as the second click runs the
// generators: the points that were there come back with their own texts, the
// new ones at a hundredth of the coordinates they were made at.
template <class F>
void SurTableCentuplee(DocumentModel& doc, F&& f) {
    GraphTable& t = doc.ListBoxPointsGraphe;
    const int avant = t.ListCount();
    std::vector<std::string> textes(2 * static_cast<size_t>(avant));
    std::vector<double> valeurs(2 * static_cast<size_t>(avant));
    for (int row = 0; row < avant; ++row) {
        for (int col = 0; col < 2; ++col) {
            const size_t k = 2 * static_cast<size_t>(row) + static_cast<size_t>(col);
            textes[k] = t.Cell(row, col);
            valeurs[k] = (col == 0 ? t.X(row) : t.Y(row)) * 100;
            t.SetCell(row, col, fw::Str(valeurs[k]));
        }
        doc.BackgroundTask();
    }
    const double echelle = doc.EchelleGenerateurs;
    doc.EchelleGenerateurs = echelle * 100;
    EditionBornee(doc, f);  // the whole tiling, or nothing beyond the graph's bound
    doc.EchelleGenerateurs = echelle;
    for (int row = 0; row < t.ListCount(); ++row) {
        for (int col = 0; col < 2; ++col) {
            const size_t k = 2 * static_cast<size_t>(row) + static_cast<size_t>(col);
            const double v = col == 0 ? t.X(row) : t.Y(row);
            if (row < avant && v == valeurs[k])
                t.SetCell(row, col, textes[k]);
            else
                t.SetCell(row, col, fw::Str(v / 100));
        }
        doc.BackgroundTask();
    }
}

// The most squares of the tiling along one side of the frame.
constexpr int kMaxPasPavage = 100;

}  // namespace

std::string DessinSommet(DocumentModel& doc, double x1, double y1, double x2, double y2, std::string_view type) {
    const std::vector<std::string_view> champs = fw::SplitFields(type, ";");
    std::string resultat;
    AjouterPoint(resultat, x1, y1);
    AjouterPoint(resultat, x2, y2);
    const int p1 = TestSansGrille(doc, x1, y1);
    double qx = x2, qy = y2;
    for (std::string_view champ : champs) {
        const int q = TestSansGrille(doc, qx, qy);
        const double v = fw::Val(champ);
        // Only whole side counts in the generators' range place a polygon;
        // the fan goes on from the same edge after any other field.
        const int n = fw::ToInt32(v);
        if (v == n && n >= GenerateursFormes::kMinCotes && n <= GenerateursFormes::kMaxCotes) {
            DessinPolygone(doc, p1, x1, y1, q, qx, qy, n);
            // The next edge ends at P1's other neighbour in the plain polygon.
            const std::string texte = ModuleDessin::CalculPolygoneRegulier2_old(n, x1, y1, qx, qy);
            const std::vector<std::string_view> f = fw::SplitFields(texte, ";");
            const size_t c = f.size();
            if (c >= 5) {
                qx = fw::Val(f[c - 5]);
                qy = fw::Val(f[c - 4]);
            }
        }
        AjouterPoint(resultat, qx, qy);
        doc.BackgroundTask();
    }
    return resultat;
}

void DessinPavage_4_4_4_4(DocumentModel& doc) {
    auto cellule = [&](int j) {
        return fw::Val(ModuleDessin::MatriceLectureElementIJ(doc.CadreSelection, 1, j, "/", ";"));
    };
    const double x1 = cellule(1), y1 = cellule(2), x2 = cellule(3), y2 = cellule(4);
    if (doc.AucunLienChoisi) {
        for (int i = 0; i < 15; ++i) doc.CanvasLiaison[static_cast<size_t>(i)].EtatBouton = i == 5;
    }
    const double s = doc.PasDuReseau;
    if (!(s > 0)) return;
    doc.PremierPointX = x1;
    doc.PremierPointY = y1;
    doc.DeuxiemePointX = x1;
    doc.DeuxiemepointY = y1 + s;
    auto pas = [&](double d) { return std::min(fw::ToInt32(std::round(d / s)), kMaxPasPavage + 2); };
    const int rx = pas(x2 - x1), ry = pas(y2 - y1);
    SurTableCentuplee(doc, [&] {
        for (int j = 0; j <= rx - 2; ++j) {
            for (int m = 0; m <= ry - 2; ++m) {
                if (doc.LimitePointsAtteinte) return;  // taken back as a whole
                const double px = x1 + 2 * j * s, py = y1 + 2 * m * s;
                doc.PremierPointX = px;
                doc.PremierPointY = py;
                doc.DeuxiemePointX = px;
                doc.DeuxiemepointY = py + s;
                TestSansGrille(doc, px * 100, py * 100);
                TestSansGrille(doc, px * 100, (py + s) * 100);
                DessinSommet(doc, px * 100, py * 100, px * 100, (py + s) * 100, "4;4;4;4");
                doc.BackgroundTask();
            }
            doc.BackgroundTask();
        }
    });
}
