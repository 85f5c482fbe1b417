// The trait table's row filler and reset, the angle helpers and the record of
// the export rows emitted per trait.
#include <cmath>

#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "engine/PieceDrawers.h"

double TestAngle(double x) {
    constexpr double demiPi = 1.5707963267948966;
    constexpr double pi = 3.141592653589793;
    constexpr double quartPi = 0.7853981633974483;
    if (x <= demiPi) return demiPi - x / 2.0;
    if (x <= pi) return (((0.1546 * std::pow(x, 3.0)) + (-0.6686 * std::pow(x, 2.0))) + (0.48 * x)) + 1.0818;
    return quartPi;
}

double Inversion(double x, double y, double cx, double cy, double /*r*/, int n) {
    const double dx = x - cx, dy = y - cy;
    const double q = std::pow(dx, 2.0) + std::pow(dy, 2.0);
    // The centre has no image at a finite distance: it stays where it is.
    if (q == 0) return n == 1 ? cx : cy;
    return n == 1 ? (100 * dx) / q + cx : (100 * dy) / q + cy;
}

void RemplissageLigneArrayStringBandelette(DocumentModel& doc, int r, int q) {
    const Corner& c = doc.ArrayStringPointsDessin.Row(q);
    RemplissageLigneArrayStringBandelette(doc, r, q, c.code, c.leavingCode);
}

void RemplissageLigneArrayStringBandelette(DocumentModel& doc, int r, int q, char codeA, char codeB) {
    DoubleArray2D& t = doc.ArrayStringBandelettes;
    const Corner& c = doc.ArrayStringPointsDessin.Row(q);
    t(r, Trait::kCodeArrivee) = static_cast<unsigned char>(codeA);
    t(r, Trait::kPointArrivee) = c.arriving;
    t(r, Trait::kPointCoin) = c.corner;
    t(r, Trait::kPointDepart) = c.leaving;
    t(r, Trait::kCodeDepart) = static_cast<unsigned char>(codeB);
    t(r, Trait::kLigneCoin) = q;
}

void NettoyageBandelettes(DocumentModel& doc) {
    // One fixed width for every trait table: the rows that the median methods
    // append have columns 0 to 46.
    doc.ArrayStringBandelettes.Redim(0, Trait::kDerniereColonne);
    doc.LignesExportParTrait.clear();
}

namespace median_detail {

MarqueExport Marque(const DocumentModel& doc) {
    return {doc.ArrayTraitsMedian.Ubound1(), doc.ArrayTraitsContourFond.Ubound1()};
}

void Enregistrer(DocumentModel& doc, int trait, char codeA, char codeB, MarqueExport avant) {
    if (!doc.ModeExport || trait < 1) return;
    const MarqueExport apres = Marque(doc);
    if (apres.median <= avant.median && apres.contour <= avant.contour) return;
    auto& lignes = doc.LignesExportParTrait;
    if (static_cast<int>(lignes.size()) <= trait) lignes.resize(static_cast<size_t>(trait) + 1);
    DocumentModel::LignesExportTrait& l = lignes[static_cast<size_t>(trait)];
    const PlacementsDemiTraits p = RegleDessusDessous(codeA, codeB);
    // A drawer appends half A's row before half B's; a half placed nowhere
    // appends none. Rows beyond the two go with half B.
    auto repartir = [&](int de, int a, std::vector<int>& demiA, std::vector<int>& demiB) {
        for (int row = de + 1; row <= a; ++row) {
            const bool premier = row == de + 1;
            if (premier && p.a != Placement::Aucun) demiA.push_back(row);
            else demiB.push_back(row);
        }
    };
    repartir(avant.median, apres.median, l.medianA, l.medianB);
    repartir(avant.contour, apres.contour, l.contourA, l.contourB);
}

}  // namespace median_detail
