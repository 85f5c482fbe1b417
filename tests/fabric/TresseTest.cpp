// The braid of a weave pattern, built into a document without a window: the
// lattice and its coded diagonals, the settings and tile corners it writes,
// the interlace the engine draws from it (over and under at every crossing as
// the pattern's cell says, as many strands as the medial link has
// components), and the braid as one edit of the undo history.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "app/Globals.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "document/UndoHistory.h"
#include "engine/StageDrivers.h"
#include "fabric/Armure.h"
#include "fabric/Tresse.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"
#include "graph/GraphModel.h"
#include "tests/app/TestSupport.h"
#include "tests/fabric/ArmuresDeTest.h"
#include "tests/support/ExportTables.h"
#include "tests/support/MedialLink.h"

namespace {

// The weave pattern as the test found it.
struct ArmureGardee {
    std::string avant = Globals::ArmureTissus;
    ~ArmureGardee() { Globals::ArmureTissus = avant; }
};

struct Document {
    ArmureGardee garde;
    DocumentModel doc;
    int redessins = 0;
    Document() {
        OpenWithoutPreferences(doc);
        doc.Hooks.DessinDesEntrelacs = [this](DocumentModel&, std::string_view) { ++redessins; };
    }
    // As the weaving button does it: the drawing recorded, the pattern
    // applied, the braid built.
    void Tresser(const std::string& armure) {
        Tresse::EnregistrerDessinEnCours(doc);
        Globals::ArmureTissus = armure;
        Tresse::DessinerLeTissu(doc);
    }
    const GraphTable& T() const { return doc.ListBoxPointsGraphe; }
};

struct Modele {
    const char* nom;
    armures_test::Rangs rangs;
};
const Modele kToile{"plain", armures_test::kToile};
const Modele kSerge{"2/2 twill", armures_test::kSerge};
const Modele kSatin{"5-shaft satin", armures_test::kSatin};
Modele Damier(int v, int h) { return {"checkerboard", armures_test::Damier(v, h)}; }
using armures_test::TexteDe;

// A link: its two points (p < q) and its code.
using Lien = std::tuple<int, int, char>;
std::vector<Lien> Liens(const GraphTable& t) {
    std::vector<Lien> out;
    for (int p = 1; p <= t.ListCount(); ++p)
        for (int q : t.Links(p))
            if (q > p) out.emplace_back(p, q, t.LinkCode(p, q));
    return out;
}

}  // namespace

// ---- The lattice and its links ------------------------------------------------------

TEST(Braid, PointsAndLinksOfSmallPatterns) {
    struct Cas {
        const char* armure;
        std::vector<std::pair<double, double>> points;
        std::vector<Lien> liens;
    };
    const Cas cas[] = {
        {"0;1;/1;0;/",
         {{60, 60}, {120, 60}, {90, 90}, {60, 120}, {120, 120}},
         {{1, 3, '2'}, {2, 3, '2'}, {3, 4, '2'}, {3, 5, '2'}}},
        {"1;1;/1;1;/",
         {{60, 60}, {120, 60}, {90, 90}, {60, 120}, {120, 120}},
         {{1, 3, '1'}, {2, 3, '2'}, {3, 4, '2'}, {3, 5, '1'}}},
        {"0;1;0;/1;0;1;/",
         {{60, 60}, {120, 60}, {90, 90}, {150, 90}, {60, 120}, {120, 120}},
         {{1, 3, '2'}, {2, 3, '2'}, {2, 4, '2'}, {3, 5, '2'}, {3, 6, '2'}, {4, 6, '2'}}},
        // No row: one lattice row; no "/": V = 0 with H = 3.
        {"", {{60, 60}}, {}},
        {"0;1;0;", {{60, 60}, {120, 60}}, {}},
        // Rows without cells: a point on each odd lattice row, no link.
        {"///", {{60, 60}, {60, 120}}, {}},
        // One cell a row: a zigzag.
        {"1;/0;/1;/", {{60, 60}, {90, 90}, {60, 120}, {90, 150}}, {{1, 2, '1'}, {2, 3, '1'}, {3, 4, '1'}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.armure);
        Document d;
        d.Tresser(c.armure);
        ASSERT_EQ(d.T().ListCount(), static_cast<int>(c.points.size()));
        for (size_t k = 0; k < c.points.size(); ++k) {
            EXPECT_EQ(d.T().Cell(static_cast<int>(k), 0), fw::Str(c.points[k].first)) << "point " << k + 1;
            EXPECT_EQ(d.T().Cell(static_cast<int>(k), 1), fw::Str(c.points[k].second)) << "point " << k + 1;
        }
        EXPECT_EQ(Liens(d.T()), c.liens);
        // Every link string has one character per point.
        for (int r = 0; r < d.T().ListCount(); ++r) EXPECT_EQ(d.T().Cell(r, 2).size(), c.points.size());
    }
}

TEST(Braid, EachDiagonalCarriesTheCodeOfItsCell) {
    // Diagonal c of pattern row i has its midpoint at (45 + 30 c, 75 + 30 (i - 1))
    // and descends to the right when i + c is even: a set cell codes it "1"
    // descending to the right and "2" to the left, a clear cell the reverse.
    const Modele cas[] = {kToile,         kSerge,        kSatin,        Damier(24, 24), Damier(3, 7),
                          {"one", {"1"}}, {"ragged", {"101", "1", "0110"}}, {"all set 3 x 4", {"1111", "1111", "1111"}}};
    for (const Modele& a : cas) {
        SCOPED_TRACE(a.nom);
        Document d;
        d.Tresser(TexteDe(a.rangs));
        const Armure::LectureTresse lecture(TexteDe(a.rangs));
        const int v = lecture.Rangs(), h = lecture.Cases(), n = h / 2 + 1;
        // Points: (V + 1) n for H odd; the even rows one fewer for H even.
        const int points = h % 2 ? (v + 1) * n : (v + 2) / 2 * n + (v + 1) / 2 * (n - 1);
        EXPECT_EQ(d.T().ListCount(), points);
        const std::vector<Lien> liens = Liens(d.T());
        ASSERT_EQ(static_cast<int>(liens.size()), v * h);
        std::map<std::pair<int, int>, char> parMilieu;  // (2 x, 2 y) of the midpoint
        for (auto [p, q, code] : liens) {
            const double dx = d.T().X(q - 1) - d.T().X(p - 1), dy = d.T().Y(q - 1) - d.T().Y(p - 1);
            EXPECT_EQ(std::abs(dx), 30) << p << "-" << q;
            EXPECT_EQ(dy, 30) << p << "-" << q;
            const int mx = static_cast<int>(d.T().X(p - 1) + d.T().X(q - 1));
            const int my = static_cast<int>(d.T().Y(p - 1) + d.T().Y(q - 1));
            parMilieu[{mx, my}] = code;
        }
        for (int i = 1; i <= v; ++i)
            for (int c = 1; c <= h; ++c) {
                const auto it = parMilieu.find({2 * (45 + 30 * c), 2 * (75 + 30 * (i - 1))});
                ASSERT_NE(it, parMilieu.end()) << "no diagonal for cell " << i << "," << c;
                const bool droite = (i + c) % 2 == 0;
                const bool pleine = lecture.Pleine(i, c);
                EXPECT_EQ(it->second, pleine == droite ? '1' : '2') << "cell " << i << "," << c;
            }
    }
}

TEST(Braid, ReplacesTheGraphAndWritesTheSettingsOfABraid) {
    Document d;
    DocumentModel& m = d.doc;
    for (auto [x, y] : {std::pair{300, 300}, std::pair{400, 300}, std::pair{400, 420}}) AddGraphPoint(m, fw::Str(x), fw::Str(y));
    WriteLink(m, 1, 2, '3');
    m.AngleLimiteCoin = 1.25;
    m.LargeurBande = 40;
    m.ListeParametresCourbeStringWindow[1] = "arrondi";
    m.TypeEntrelacs = "celtique";
    m.PremierPointChoisi = true;
    m.CanvasLiaison[2].EtatBouton = true;  // the move tool, with a first point
    m.CanvasSelection = {200, 300, 50, 60};
    d.Tresser(TexteDe(kSerge.rangs));

    EXPECT_EQ(d.T().ListCount(), 13);  // H = 4: rows of 3, 2, 3, 2, 3
    EXPECT_EQ(d.T().X(0), 60);
    EXPECT_EQ(m.PasDuReseau, 60);
    EXPECT_EQ(m.LargeurBande, 25);
    EXPECT_EQ(m.LargeurContours, 0.5);
    EXPECT_EQ(m.LargeurTraitMedian, 0.5);
    EXPECT_EQ(m.AngleCroisement, 3.141592653589793 / 4);
    EXPECT_EQ(m.CoeffCotesPetitAngle, 0.8);
    EXPECT_EQ(m.CoeffCotesGrandAngle, 1.6);
    EXPECT_EQ(m.CoeffPointes, 1);
    EXPECT_EQ(m.CoeffLongueurPointeCoin, 2);
    EXPECT_EQ(m.AngleTangenteCoin, 3.141592653589793 / 2);
    EXPECT_EQ(m.DeltaCroisement, 0);
    EXPECT_EQ(m.DeltaCroisementP, 0);
    EXPECT_TRUE(m.ListeParametresCourbeBooleanWindow[2]);
    EXPECT_EQ(m.ListeParametresCourbeStringWindow[1], "zellige");
    EXPECT_EQ(m.TypeEntrelacs, "zellige");
    EXPECT_EQ(m.AngleLimiteCoin, 1.25);  // not a braid setting
    EXPECT_FALSE(m.PremierPointChoisi);
    EXPECT_EQ(m.CanvasSelection.Left, -100);
    EXPECT_EQ(m.CanvasSelection.Top, -100);
    // The last diagonal (row 4, cell 4, set, descending to the right) leaves
    // the crossing "1" tool pressed, and only it.
    for (int k = 0; k < 15; ++k) EXPECT_EQ(m.CanvasLiaison[static_cast<size_t>(k)].EtatBouton, k == 5) << k;
    // However many links, one redraw.
    EXPECT_EQ(d.redessins, 1);
    EXPECT_TRUE(m.ModeRefreshRedessinerLeFond && m.ModeRefreshNouveauGraphe && m.ModeRefreshMemeGrapheNouveauxParametres);
}

TEST(Braid, TileCornersOfTheLattice) {
    // Top left (60, 60); bottom right (n 60, 30 V + 60), the box of the
    // lattice for H even.
    struct Cas {
        const char* armure;
        const char* bas;
    };
    for (const Cas& c : {Cas{"0;1;/1;0;/", "120;120"}, Cas{"0;1;0;/1;0;1;/", "120;120"},
                         Cas{"1;0;0;0;0;/0;0;1;0;0;/0;0;0;0;1;/", "180;150"}, Cas{"", "60;60"}}) {
        Document d;
        d.Tresser(c.armure);
        EXPECT_EQ(d.doc.MotifTissusCoinHautGauche, "60;60") << c.armure;
        EXPECT_EQ(d.doc.MotifTissusCoinBasDroit, c.bas) << c.armure;
    }
}

TEST(Braid, WithoutAnyLinkTheCreatePointToolStaysPressed) {
    Document d;
    d.Tresser("///");
    for (int k = 0; k < 15; ++k) EXPECT_EQ(d.doc.CanvasLiaison[static_cast<size_t>(k)].EtatBouton, k == 0) << k;
}

// ---- The interlace drawn from the braid -------------------------------------------------

namespace {

// Which strand passes over at every crossing, from the pieces of median line
// that the engine exports: a piece that starts or ends at the crossing
// leaves it along the strand it belongs to (vertically or horizontally).
struct Croisement {
    int dessusVerticaux = 0, dessusHorizontaux = 0, dessousVerticaux = 0, dessousHorizontaux = 0;
};

void Releve(const DoubleArray2D& t, bool dessus, std::map<std::pair<int, int>, Croisement>& croisements) {
    for (int r = 1; r <= t.Ubound1(); ++r) {
        const double pts[4][2] = {{t(r, 1), t(r, 2)}, {t(r, 3), t(r, 4)}, {t(r, 5), t(r, 6)}, {t(r, 7), t(r, 8)}};
        for (int bout : {0, 3}) {
            const double x = pts[bout][0], y = pts[bout][1];
            // The crossings lie at the link midpoints (45 + 30 c, 75 + 30 (i - 1)).
            const double c = (x - 45) / 30, i = (y - 75) / 30;
            if (std::abs(c - std::round(c)) > 0.02 || std::abs(i - std::round(i)) > 0.02) continue;
            auto it = croisements.find({static_cast<int>(std::round(i)) + 1, static_cast<int>(std::round(c))});
            if (it == croisements.end()) continue;
            // Its direction: the first point of the piece away from the crossing.
            double dx = 0, dy = 0;
            for (int k = 1; k < 4 && std::hypot(dx, dy) < 0.5; ++k) {
                const int autre = bout == 0 ? k : 3 - k;
                dx = pts[autre][0] - x;
                dy = pts[autre][1] - y;
            }
            if (std::hypot(dx, dy) < 0.5) continue;
            const bool vertical = std::abs(dy) > std::abs(dx);
            Croisement& k = it->second;
            (dessus ? (vertical ? k.dessusVerticaux : k.dessusHorizontaux)
                    : (vertical ? k.dessousVerticaux : k.dessousHorizontaux))++;
        }
    }
}

// The braid drawn as the redraw's curve stage draws it for an export.
struct Entrelacs : Document {
    explicit Entrelacs(const std::string& armure) {
        Tresser(armure);
        doc.ListeParametresAffichageWindow[3] = true;
        doc.ListeParametresCouleursBooleanWindow[1] = true;  // strands are numbered
        A_0_CalculsNouveauGraphe(doc);
        export_tables::Vider(doc);
        doc.ModeExport = true;
        B_0_CalculsNouvellesCourbes(doc);
        doc.ModeExport = false;
    }
};

}  // namespace

TEST(BraidInterlace, AtEveryCrossingTheCellSaysWhichStrandIsOver) {
    // A set cell puts the horizontal strand over the vertical one, a clear
    // cell under it, at every cell of every pattern.
    for (const Modele& a : {kToile, kSerge, kSatin, Damier(3, 5), Modele{"mixed", {"110", "011", "111", "000"}}}) {
        SCOPED_TRACE(a.nom);
        const std::string texte = TexteDe(a.rangs);
        Entrelacs e(texte);
        const Armure::LectureTresse lecture(texte);
        std::map<std::pair<int, int>, Croisement> croisements;
        for (int i = 1; i <= lecture.Rangs(); ++i)
            for (int c = 1; c <= lecture.Cases(); ++c) croisements[{i, c}] = {};
        Releve(e.doc.ArrayTraitsMedianDessus, true, croisements);
        Releve(e.doc.ArrayTraitsMedianDessous, false, croisements);
        for (const auto& [cellule, k] : croisements) {
            const auto [i, c] = cellule;
            SCOPED_TRACE("cell " + std::to_string(i) + "," + std::to_string(c));
            // Two strands cross there, one over and one under.
            const bool horizontalDessus = lecture.Pleine(i, c);
            EXPECT_GT(horizontalDessus ? k.dessusHorizontaux : k.dessusVerticaux, 0);
            EXPECT_EQ(horizontalDessus ? k.dessusVerticaux : k.dessusHorizontaux, 0);
            EXPECT_GT(horizontalDessus ? k.dessousVerticaux : k.dessousHorizontaux, 0);
            EXPECT_EQ(horizontalDessus ? k.dessousHorizontaux : k.dessousVerticaux, 0);
        }
    }
}

TEST(BraidInterlace, AsManyStrandsAsTheMedialLinkHasComponents) {
    for (const Modele& a :
         {kToile, kSerge, kSatin, Damier(24, 24), Damier(4, 7), Damier(6, 9), Modele{"one cell", {"1"}}}) {
        SCOPED_TRACE(a.nom);
        Entrelacs e(TexteDe(a.rangs));
        const int composantes = medial_link::MedialComponents(e.T());
        EXPECT_GT(composantes, 0);
        EXPECT_EQ(e.doc.NombreBandesDifferentes, composantes);
        EXPECT_EQ(e.doc.NombreBandesIndependantes, composantes);
    }
}

// ---- One edit of the undo history ------------------------------------------------------

namespace {

// A document whose redraws take the undo snapshot, as the redraw driver does,
// with its snapshots in a scratch folder.
struct Historique : Document {
    apptest::ScratchFolder dossier;
    Historique() {
        fw::SetApplicationFolder(fw::FolderItem(dossier.Path()));
        doc.Title = "Tresse";
        doc.Hooks.DessinDesEntrelacs = [this](DocumentModel& m, std::string_view) {
            ++redessins;
            if (m.ListBoxPointsGraphe.ListCount() > 0) UndoHistory::PrendreInstantane(m);
        };
        UndoHistory::BrancherHistorique(doc);
    }
    ~Historique() {
        UndoHistory::Nettoyer_Fichiers_Temporaires(doc);
        fw::SetApplicationFolder(fw::FolderItem());
    }
    void Point(double x, double y) { AddGraphPoint(doc, fw::Str(x), fw::Str(y)); }
    // A point placed and the drawing redrawn: a new state.
    void Etat(double x, double y) {
        Point(x, y);
        doc.RequestRedraw();
    }
    std::vector<std::string> Points() const {
        std::vector<std::string> out;
        for (int r = 0; r < T().ListCount(); ++r) out.push_back(T().Cell(r, 0) + "," + T().Cell(r, 1) + " " + T().Cell(r, 2));
        return out;
    }
};

}  // namespace

TEST(BraidHistory, OneUndoBringsBackTheDrawingBefore) {
    Historique h;
    h.Point(100, 100);
    h.Point(200, 100);
    WriteLink(h.doc, 1, 2, '1');
    h.doc.RequestRedraw();  // state 1
    const std::vector<std::string> avant = h.Points();
    h.Tresser("0;1;/1;0;/");
    EXPECT_EQ(h.doc.CompteurUndoRedo, 2);
    EXPECT_EQ(h.doc.PointeurUndoRedo, 2);
    const std::vector<std::string> tresse = h.Points();
    UndoHistory::RestaurerEtatPrecedent(h.doc);
    EXPECT_EQ(h.Points(), avant);
    UndoHistory::RestaurerEtatSuivant(h.doc);
    EXPECT_EQ(h.Points(), tresse);
}

TEST(BraidHistory, TheBraidCutsTheRedoBranch) {
    Historique h;
    h.Etat(100, 100);
    const std::vector<std::string> un = h.Points();
    h.Etat(200, 200);
    h.Etat(300, 200);
    UndoHistory::RestaurerEtatPrecedent(h.doc);
    UndoHistory::RestaurerEtatPrecedent(h.doc);
    ASSERT_EQ(h.doc.PointeurUndoRedo, 1);
    h.Tresser("1;/");
    EXPECT_EQ(h.doc.CompteurUndoRedo, 2);
    EXPECT_EQ(h.doc.PointeurUndoRedo, 2);
    EXPECT_FALSE(UndoHistory::FichierEtat(h.doc, 3).Exists());
    UndoHistory::RestaurerEtatPrecedent(h.doc);
    EXPECT_EQ(h.Points(), un);
}

TEST(BraidHistory, AnEditNoRedrawRecordedIsKeptBeforeTheBraid) {
    // Points placed with fast display on reach no snapshot of their own: the
    // braid records them first, so that undo finds them.
    Historique h;
    h.Etat(100, 100);
    h.Point(150, 100);
    const std::vector<std::string> avant = h.Points();
    h.Tresser("0;1;/1;0;/");
    EXPECT_EQ(h.doc.CompteurUndoRedo, 3);
    UndoHistory::RestaurerEtatPrecedent(h.doc);
    EXPECT_EQ(h.Points(), avant);
}
