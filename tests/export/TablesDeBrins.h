// The export tables of the layer tests, laid out as the export recompute
// leaves them in the plain layout (no rows recorded per trait): strands of
// given lengths, two median rows and 2 x `bandes` outline rows per trait.
#pragma once

#include <string>
#include <vector>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"

namespace export_test {

struct TablesDeBrins {
    DocumentModel doc;
    int traits = 0;  // the traits of all the strands
    int bandes = 0;  // the gradient bands

    // The English interface; every trait row holds its strand's length, the
    // median and outline tables are sized and left empty.
    TablesDeBrins(const std::vector<int>& longueurs, int bandesDegrade) : bandes(bandesDegrade) {
        Globals::LangueCompilation = "english";
        for (int n : longueurs) traits += n;
        doc.NombreBandesIndependantes = static_cast<int>(longueurs.size());
        doc.NombreBandesDegrade = bandes;
        doc.ArrayStringBandelettes.Redim(traits, 46);
        int t = 1;
        for (int n : longueurs)
            for (int k = 0; k < n; ++k) doc.ArrayStringBandelettes(t++, Trait::kLongueurBande) = n;
        doc.ArrayTraitsMedian.Redim(2 * traits, 11);
        doc.ArrayTraitsContourFond.Redim(2 * bandes * traits, 22);
    }

    // Every outline row r: its sixteen numbers r * 100 + k, over and under in
    // turn, column 17 at 255 and column 22 at `colonne22`.
    void RemplirContours(double colonne22) {
        for (int row = 1; row <= 2 * bandes * traits; ++row) {
            std::vector<double> p;
            for (int k = 0; k < 16; ++k) p.push_back(row * 100 + k);
            Ecrire(doc.ArrayTraitsContourFond, row, p);
            doc.ArrayTraitsContourFond(row, 0) = row % 2 == 0 ? 1 : -1;
            doc.ArrayTraitsContourFond(row, 17) = 255;
            doc.ArrayTraitsContourFond(row, 22) = colonne22;
        }
    }

    // Columns 1, 2 ... of a row.
    static void Ecrire(DoubleArray2D& t, int row, const std::vector<double>& v) {
        for (size_t k = 0; k < v.size(); ++k) t(row, static_cast<int>(k) + 1) = v[k];
    }
};

}  // namespace export_test
