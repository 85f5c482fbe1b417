// The 3-D export: every strand's median line as one closed cubic Bezier
// curve in space, at height +1 where the strand passes over and -1 where it
// passes under.
#include <vector>

#include "document/DocumentModel.h"
#include "export/StrandExportRows.h"
#include "export/ExportCommandes.h"
#include "export/FichierExport.h"
#include "export/ModuleExportSVG.h"
#include "framework/core/Streams.h"
#include "framework/core/Text.h"

namespace {

double Hauteur(const DoubleArray2D& t, int row) { return t(row, 0) == 1 ? 1 : -1; }

// The heights of one median row's control point at its start, control point
// at its end and end point.
struct HauteursDeLigne {
    double c1 = 0, c2 = 0, fin = 0;
};

// The heights along one trait whose median rows are `lignes` (in travel
// order). With the trait's two halves in as many rows each, the height runs
// over the entry half from the height of its first row to that of the
// trait's last row, as the cubic of heights (s0, s0, s1, s1) does over the
// half, cut where the rows are cut; the exit half keeps the last row's
// height. With one row per half this is: the first control point at the
// first row's height, everything after it at the second row's. A trait whose
// halves are not both there keeps each row at its own height.
void HauteursDuTrait(const DoubleArray2D& t, const std::vector<int>& lignes, std::vector<HauteursDeLigne>& out) {
    out.clear();
    const size_t m = lignes.size();
    if (m == 0) return;
    if (m % 2 != 0) {
        for (int row : lignes) {
            const double z = Hauteur(t, row);
            out.push_back({z, z, z});
        }
        return;
    }
    const double s0 = Hauteur(t, lignes.front()), s1 = Hauteur(t, lignes.back());
    const size_t demi = m / 2;
    // z(u) = s0 + (s1 - s0)(3u^2 - 2u^3) over the entry half, u from 0 to 1.
    auto z = [&](double u) { return s0 + (s1 - s0) * (3 * u * u - 2 * u * u * u); };
    auto dz = [&](double u) { return (s1 - s0) * (6 * u - 6 * u * u); };
    for (size_t k = 0; k < demi; ++k) {
        const double a = static_cast<double>(k) / static_cast<double>(demi);
        const double b = static_cast<double>(k + 1) / static_cast<double>(demi);
        const double pas = (b - a) / 3;
        out.push_back({z(a) + pas * dz(a), z(b) - pas * dz(b), z(b)});
    }
    for (size_t k = 0; k < demi; ++k) out.push_back({s1, s1, s1});
}

}  // namespace

void EcritureTraitMedianDessus_3D_BandeContinue(DocumentModel& doc, fw::TextOutputStream& s) {
    using ModuleExportSVG::EcritureCourbeBezier2PointsControle_3D;
    const DoubleArray2D& t = doc.ArrayTraitsMedian;
    // Page coordinates, centred on the page box: the origin first, then half the page.
    auto X = [&](int row, int col) { return (t(row, col) - doc.OrigineXDocument) - doc.LargeurDocument / 2; };
    auto Y = [&](int row, int col) { return (t(row, col) - doc.OrigineYDocument) - doc.HauteurDocument / 2; };

    s.WriteLine("<Knots>");
    const std::vector<LignesExportBande> brins = LignesExportDesBandes(doc);
    std::vector<HauteursDeLigne> hauteurs;
    for (size_t b = 0; b < brins.size(); ++b) {
        ModuleExportSVG::Numero_Courbe_Fermee = static_cast<int32_t>(b + 1);
        bool premier = true;
        int premiereLigne = 0;
        double derniereHauteur = 0;
        for (const LignesExportTraitBande& trait : brins[b].traits) {
            const std::vector<int>& lignes = trait.median;
            HauteursDuTrait(t, lignes, hauteurs);
            for (size_t n = 0; n < lignes.size(); ++n) {
                const int row = lignes[n];
                const HauteursDeLigne& z = hauteurs[n];
                if (premier) premiereLigne = row;
                EcritureCourbeBezier2PointsControle_3D(s, X(row, 1), Y(row, 2), z.c1, X(row, 3), Y(row, 4), z.c1,
                                                       X(row, 7), Y(row, 8), z.fin, X(row, 5), Y(row, 6), z.c2,
                                                       premier, false);
                premier = false;
                derniereHauteur = z.fin;
            }
            doc.BackgroundTask();
        }
        // A strand without a row has no curve.
        if (premier) continue;
        // The closing: the right handle of the last point is the control point
        // at the start of the strand's first row, at the height the strand
        // ends with.
        EcritureCourbeBezier2PointsControle_3D(s, X(premiereLigne, 1), Y(premiereLigne, 2), derniereHauteur,
                                               X(premiereLigne, 3), Y(premiereLigne, 4), derniereHauteur, 0, 0, 0, 0,
                                               0, 0, false, true);
        doc.BackgroundTask();
    }
    s.WriteLine("</Knots>");
}

void ExportFormat_3D(DocumentModel& doc, const DialogueExport& dialogue) {
    const fw::FolderItem fichier = dialogue ? dialogue(NomExportPropose(doc.Title, ".xml"), TypeFichier3D()) : fw::FolderItem();
    if (fichier.IsNil()) return;
    FichierExport f(doc, fichier);
    if (f.Ouvert()) {
        if (doc.ListeParametresAffichageWindow[7]) {
            // A document that shows only its graph has no strand to write: a
            // file without curves.
            f.Flux().WriteLine("<Knots>");
            f.Flux().WriteLine("</Knots>");
        } else {
            doc.ArrayTraitsContourFondDessous.Redim(0, 22);
            doc.ArrayTraitsContourFondDessus.Redim(0, 22);
            doc.ArrayTraitsMedianDessous.Redim(0, 11);
            doc.ArrayTraitsMedianDessus.Redim(0, 11);
            RecalculExport(doc);
            CalculLargeurHauteurDocumentNew(doc);
            EcritureTraitMedianDessus_3D_BandeContinue(doc, f.Flux());
        }
    }
    f.Terminer();
    doc.ModeExport = false;
}
