// The drawing a document shows when it opens is the drawing that every later
// redraw with the same settings gives: Apply recomputes it, and so does the
// recompute of an export. The first redraw of a document computes on the
// graph where the file puts it and then shifts the graph and the drawing by
// whole grid steps when the drawing reaches negative coordinates; the later
// ones compute on the shifted graph. A construction that follows rounding
// noise draws something else there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentDefaults.h"
#include "document/DocumentFile.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "document/ui/PanneauxRegles.h"
#include "export/ExportCommandes.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Shapes.h"
#include "render/Redraw.h"
#include "tests/engine/DessinsPropresSupport.h"

namespace {

// A document window's document without its window: the redraw driver
// plugged in over a canvas, the colour refresh the readers call.
struct Fenetre {
    DocumentModel doc;
    Fenetre() {
        OpenWithoutPreferences(doc);
        // Undo snapshots of this process's own, apart from the other test processes'.
        doc.Title = "Premier dessin " + std::to_string(getpid());
        VueCanvas v;
        v.Largeur = [] { return 1200; };
        v.Hauteur = [] { return 800; };
        BrancherRedessin(doc, v);
        doc.Hooks.RafraichirCouleurs = [](DocumentModel& d) { PanneauxRegles::RafraichirCouleurs(d, false); };
    }
    ~Fenetre() { UndoHistory::Nettoyer_Fichiers_Temporaires(doc); }
};

using Forme = std::vector<double>;

// The shapes of the six strand layers where they are drawn (each layer's
// position and scale applied): per layer its size, then its shapes in an
// order of their own (the export draws the traits in the strands' order).
// A curve gives its order and its points (a straight piece has no controls).
std::vector<Forme> Formes(const DocumentModel& doc) {
    std::vector<Forme> out;
    for (const auto* calque : {&doc.BandelettesContourDessousGroup2D, &doc.BandelettesContourDessusGroup2D,
                               &doc.BandelettesFondDessousGroup2D, &doc.BandelettesFondDessusGroup2D,
                               &doc.BandelettesDessousGroup2D, &doc.BandelettesDessusGroup2D}) {
        if (!*calque) {
            out.push_back({-1});
            continue;
        }
        const fw::Group2D& g = **calque;
        out.push_back({static_cast<double>(g.Items.size())});
        auto courbe = [&](const fw::CurveShape& c, Forme& f) {
            f.push_back(c.Order);
            const double points[4][2] = {
                {c.X, c.Y}, {c.X2, c.Y2}, {c.ControlX[0], c.ControlY[0]}, {c.ControlX[1], c.ControlY[1]}};
            for (int k = 0; k < (c.Order < 2 ? 2 : 4); ++k) {
                f.push_back(g.X + g.Scale * points[k][0]);
                f.push_back(g.Y + g.Scale * points[k][1]);
            }
        };
        std::vector<Forme> formes;
        for (const auto& item : g.Items) {
            Forme f;
            if (item->Kind() == fw::ShapeKind::Curve)
                courbe(static_cast<const fw::CurveShape&>(*item), f);
            else if (item->Kind() == fw::ShapeKind::Figure)
                for (const fw::CurveShape& c : static_cast<const fw::FigureShape&>(*item).Segments) courbe(c, f);
            formes.push_back(std::move(f));
        }
        // Ordered on values rounded to a thousandth, so that rounding noise
        // does not reorder them.
        std::sort(formes.begin(), formes.end(), [](const Forme& a, const Forme& b) {
            for (size_t k = 0; k < std::min(a.size(), b.size()); ++k)
                if (std::round(a[k] * 1000) != std::round(b[k] * 1000)) return a[k] < b[k];
            return a.size() < b.size();
        });
        out.insert(out.end(), formes.begin(), formes.end());
    }
    return out;
}

// The largest difference between two drawings, in pixels; infinite when
// they do not hold the same shapes.
double Ecart(const std::vector<Forme>& a, const std::vector<Forme>& b) {
    if (a.size() != b.size()) return INFINITY;
    double ecart = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return INFINITY;
        for (size_t k = 0; k < a[i].size(); ++k) ecart = std::max(ecart, std::fabs(a[i][k] - b[i][k]));
    }
    return ecart;
}

// The cases whose construction still follows rounding noise: opening draws
// them otherwise than Apply. Mend, then take the case out: a listed case that
// draws the same fails the test.
const std::pair<const char*, const char*> kOuverturesDifferentes[] = {
    {"dent205", "Alhambra"},
    {"dent205", "Voronoï"},
};

TEST(PremierDessin, ApplyAndTheExportRecomputeDrawWhatTheDocumentOpensWith) {
    int decales = 0;
    for (const char* nom : {"dead", "dent176", "dent205", "diag", "poly", "rand", "sharp", "shift1", "shiftP", "walls"})
        for (const dessins_propres::Methode& m : dessins_propres::Methodes()) {
            SCOPED_TRACE(std::string(nom) + ", " + m.nom);
            Fenetre f;
            const std::string chemin = std::string(VM_DONNEES_ENGINE) + "/" + nom + ".vmn";
            ASSERT_TRUE(DocumentFile::OuvrirDocumentDepuisTexte(
                f.doc, dessins_propres::AvecMethode(dessins_propres::LireTexte(chemin), m.nom),
                fw::FolderItem(std::filesystem::path(chemin))));
            const std::vector<Forme> ouverture = Formes(f.doc);
            ASSERT_GT(ouverture.size(), 6u) << "nothing drawn";
            decales += f.doc.DecalageX > 0 || f.doc.DecalageY > 0;
            PanneauxRegles::RafraichirEcran(f.doc);  // Apply
            const std::vector<Forme> applique = Formes(f.doc);
            RecalculExport(f.doc);
            const std::vector<Forme> exporte = Formes(f.doc);

            bool connu = false;
            for (auto [n, methode] : kOuverturesDifferentes)
                connu = connu || (std::string_view(n) == nom && std::string_view(methode) == m.nom);
            EXPECT_LT(Ecart(applique, exporte), 1e-6) << "the export recomputes another drawing than Apply";
            if (connu)
                EXPECT_GT(Ecart(ouverture, applique), 1e-6)
                    << "opening and Apply draw the same now: remove it from kOuverturesDifferentes";
            else
                EXPECT_LT(Ecart(ouverture, applique), 1e-6) << "Apply draws another drawing than opening";
        }
    // Some documents reach into negative coordinates: their graph is shifted
    // after the first drawing.
    EXPECT_GT(decales, 0);
}

}  // namespace
