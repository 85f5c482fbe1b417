// The classic outlines of whole graphs, after the graph stage, the classic
// median lines and the strands: band edges at half the band's width from
// straight median pieces, the two edges of a band apart and every outline
// closing where its strand closes (these two, and finite outlines, for the
// older zellige construction too).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "ContoursGraphesSupport.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;

bool Alignes(const Cubic& c) {
    const double l = Distance(c.p0, c.p3);
    return l > 1e-6 && DistanceALaDroite(c.p1, c.p0, c.p3) < 1e-9 && DistanceALaDroite(c.p2, c.p0, c.p3) < 1e-9;
}

const Reglages kReglages[] = {{0, 1, 10}, {2, 1, 10}, {0, 3, 12}, {2, 3, 9}, {1, 2, 20}};

// The classic construction and the older zellige one, which share their
// trait steps.
const struct {
    const char* nom;
    Construction construction;
} kConstructions[] = {{"classic", contours_classiques::CalculContoursClassiques},
                      {"older zellige", contours_classiques::CalculContoursZellige}};

TEST(ContoursDesGraphes, EdgesOfStraightPiecesLieHalfTheBandWidthFromTheMedian) {
    std::mt19937 rng(7);
    const planes::Graph grille = planes::Grid(5, 6, 30, rng);
    for (const Reglages& r : kReglages) {
        SCOPED_TRACE("NbDivisions " + std::to_string(r.divisions) + ", bands " + std::to_string(r.bandes));
        EngineDoc e;
        const Releve releve = EtageDesCourbes(e, grille, '1', r);
        const DoubleArray2D& table = e.doc.ArrayStringBandelettes;
        int droits = 0;
        for (const PieceContour& p : releve.contours) {
            if (table(p.trait, Trait::kAngle) * kPi / 180 > e.doc.AngleLimiteCoin) continue;  // tilted at Pm
            const PieceMediane* m = nullptr;
            for (const auto& q : releve.medianes)
                if (q.trait == p.trait && q.sousMorceau == p.sousMorceau) m = &q;
            ASSERT_TRUE(m);
            const double demi = LargeurDeBande(r, p.bande) / 2;
            for (auto [piece, bords] : {std::pair{m->A(), std::pair{p.bord1A(), p.bord2A()}},
                                        std::pair{m->B(), std::pair{p.bord1B(), p.bord2B()}}}) {
                if (!Alignes(piece)) continue;
                ++droits;
                for (const Bord& b : {bords.first, bords.second})
                    for (Point2D q : {b.debut, b.controle1, b.controle2, b.fin})
                        EXPECT_NEAR(DistanceALaDroite(q, piece.p0, piece.p3), demi, 1e-9)
                            << "trait " << p.trait << " sub-piece " << p.sousMorceau << " band " << p.bande;
                // Edge 1 on the left of the travel, edge 2 on the right.
                const Point2D u{piece.p3.x - piece.p0.x, piece.p3.y - piece.p0.y};
                auto cote = [&](Point2D q) { return u.x * (q.y - piece.p0.y) - u.y * (q.x - piece.p0.x); };
                const bool pieceB = piece.p0.x == m->B().p0.x && piece.p0.y == m->B().p0.y;
                // Travel runs along A towards Pm and along B away from it.
                const double gauche = pieceB ? 1 : -1;
                EXPECT_GT(cote(bords.first.fin) * gauche, 0);
                EXPECT_LT(cote(bords.second.fin) * gauche, 0);
            }
        }
        // The 90-degree corners of the grid give straight traits.
        EXPECT_GT(droits, 40);
    }
}

TEST(ContoursDesGraphes, TheTwoEdgesOfABandNeverCross) {
    std::mt19937 rng(11);
    const planes::Graph graphes[] = {planes::Grid(6, 6, 30, rng), planes::Grid(5, 7, 40, rng, 0.8),
                                     planes::Triangulation(5, 60, rng)};
    for (const auto& k : kConstructions)
        for (const planes::Graph& g : graphes)
            for (char code : {'1', '2'})
                for (const Reglages& r : kReglages) {
                    SCOPED_TRACE(std::string(k.nom) + ", code " + code + ", NbDivisions " +
                                 std::to_string(r.divisions) + ", bands " + std::to_string(r.bandes));
                    EngineDoc e;
                    const Releve releve = EtageDesCourbes(e, g, code, r, k.construction);
                    const int traits = e.doc.ArrayStringBandelettes.Ubound1();
                    ASSERT_GT(traits, 0);
                    ExpectBordsSepares(releve, traits, r);
                }
}

// Every outline joins the next one of its strand, band for band.
TEST(ContoursDesGraphes, EveryOutlineClosesWhereItsStrandCloses) {
    std::mt19937 rng(5);
    const std::vector<CasGraphe> cas = GraphesDesBrins(rng);
    for (const auto& k : kConstructions)
        for (const CasGraphe& c : cas)
            for (const Reglages& r : kReglages) {
                SCOPED_TRACE(std::string(k.nom) + ", " + c.nom + ", NbDivisions " + std::to_string(r.divisions) +
                             ", bands " + std::to_string(r.bandes));
                EngineDoc e;
                const Releve releve = EtageDesCourbes(e, c.g, c.code, r, k.construction);
                EXPECT_GT(ExpectContoursJoints(releve, e.doc.ArrayStringBandelettes, r), 10);
            }
}

TEST(ContoursDesGraphes, GeneratedGraphsGiveFiniteOutlines) {
    std::mt19937 rng(3);
    for (int n = 0; n < 4; ++n) {
        const planes::Graph g = planes::RandomPlane(40, rng);
        for (const auto& k : kConstructions)
            for (char code : {'1', '2', '3', '4'}) {
                SCOPED_TRACE(std::string(k.nom) + ", code " + code);
                EngineDoc e;
                e.doc.AngleTangenteCoin = 3 * kPi / 4;
                const Releve releve = EtageDesCourbes(e, g, code, {2, 2, 14, true, true}, k.construction);
                ASSERT_FALSE(releve.contours.empty());
                for (const PieceContour& p : releve.contours)
                    for (int v = 1; v <= 37; ++v) ASSERT_TRUE(std::isfinite(p.m[v]));
                for (const PieceMediane& p : releve.medianes)
                    for (int v = 1; v <= 21; ++v) ASSERT_TRUE(std::isfinite(p.m[v]));
            }
    }
}

// An export's recompute with the outlines shown, then the strand ordering.
struct Export {
    EngineDoc e;
    Releve releve;
};
void ExportOrdonne(Export& x, const planes::Graph& g, char code, const Reglages& r) {
    x.e.doc.ModeExport = true;
    x.releve = EtageDesCourbes(x.e, g, code, r);
    RangementOrdonneArrayTraitMedian_Contour(x.e.doc);
    x.e.doc.ModeExport = false;
}

using median_test::At;
using median_test::Dist;
using median_test::Pt;

// Outline row r has at its end `bout` (0: its start, columns 1, 2 and 9, 10;
// 1: its end, columns 7, 8 and 15, 16) the two edge points that row s has at
// its end `boutS`, in either order.
bool MemeBout(const DoubleArray2D& c, int r, int bout, int s, int boutS) {
    const Pt a1 = At(c, r, bout ? 7 : 1), a2 = At(c, r, bout ? 15 : 9);
    const Pt b1 = At(c, s, boutS ? 7 : 1), b2 = At(c, s, boutS ? 15 : 9);
    constexpr double eps = 1e-6;
    return (Dist(a1, b1) < eps && Dist(a2, b2) < eps) || (Dist(a1, b2) < eps && Dist(a2, b1) < eps);
}

// The median rows of the strand turn at row r's end: the direction from its
// second control to its end and that from row s's start to its first control
// differ.
bool Coude(const DoubleArray2D& m, int r, int s) {
    const Pt a = At(m, r, 5), b = At(m, r, 7), p = At(m, s, 1), q = At(m, s, 3);
    const double ux = b.x - a.x, uy = b.y - a.y, vx = q.x - p.x, vy = q.y - p.y;
    const double l = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (l == 0) return false;
    return std::fabs(ux * vy - uy * vx) / l > 1e-6 || ux * vx + uy * vy < 0;
}

// Every strand owns 2 x (pieces per half) median rows per trait, which run as
// one closed chain in the direction of travel, turning nowhere; and 2 x bands
// x (pieces per half) outline rows per trait, band after band, the rows of
// each band following the strand piece by piece: each shares one end with the
// row before it and the other with the row after it, and lies along the
// median row of the same rank.
void ExpectChains(const Export& x, const Reglages& r) {
    const DocumentModel& d = x.e.doc;
    const DoubleArray2D& m = d.ArrayTraitsMedian;
    const DoubleArray2D& c = d.ArrayTraitsContourFond;
    const int pieces = 2 << r.divisions;  // rows of one trait in one band
    int traitsAvant = 0, ruptures = 0, coudes = 0, rupturesContours = 0, decalages = 0;
    const std::vector<median_test::Strand> brins = median_test::Strands(d.ArrayStringBandelettes);
    ASSERT_FALSE(brins.empty());
    for (const median_test::Strand& s : brins) {
        const int longueur = s.last - s.first + 1;
        const int first = traitsAvant * pieces + 1, last = first + longueur * pieces - 1;
        ASSERT_LE(last, m.Ubound1());
        for (int row = first; row <= last; ++row) {
            const int next = row < last ? row + 1 : first;
            ruptures += Dist(At(m, row, 7), At(m, next, 1)) > 1e-6;
            coudes += Coude(m, row, next);
        }
        for (int b = 0; b < r.bandes; ++b) {
            // The rows of band b along the strand, and the median row of each.
            std::vector<int> rangs, medianes;
            for (int t = 0; t < longueur; ++t)
                for (int p = 0; p < pieces; ++p) {
                    rangs.push_back(((traitsAvant + t) * r.bandes + b) * pieces + p + 1);
                    medianes.push_back((traitsAvant + t) * pieces + p + 1);
                }
            ASSERT_LE(rangs.back(), c.Ubound1());
            const size_t n = rangs.size();
            for (size_t i = 0; i < n; ++i) {
                const int avant = rangs[(i + n - 1) % n], row = rangs[i], apres = rangs[(i + 1) % n];
                bool suit = false;
                for (int entree : {0, 1})
                    suit = suit || ((MemeBout(c, row, entree, avant, 0) || MemeBout(c, row, entree, avant, 1)) &&
                                    (MemeBout(c, row, 1 - entree, apres, 0) || MemeBout(c, row, 1 - entree, apres, 1)));
                rupturesContours += !suit;
                auto milieu = [&](int col1, int col2) {
                    const Pt p = At(c, row, col1), q = At(c, row, col2);
                    return Pt{(p.x + q.x) / 2, (p.y + q.y) / 2};
                };
                const Pt debut = At(m, medianes[i], 1), fin = At(m, medianes[i], 7);
                const Pt bout0 = milieu(1, 9), bout1 = milieu(7, 15);
                const bool surLaMediane = (Dist(bout0, debut) < 1e-6 && Dist(bout1, fin) < 1e-6) ||
                                          (Dist(bout0, fin) < 1e-6 && Dist(bout1, debut) < 1e-6);
                decalages += !surLaMediane;
            }
        }
        traitsAvant += longueur;
    }
    EXPECT_EQ(traitsAvant * pieces, m.Ubound1());
    EXPECT_EQ(traitsAvant * pieces * r.bandes, c.Ubound1());
    EXPECT_EQ(c.Ubound1(), static_cast<int>(x.releve.contours.size()) * 2);
    EXPECT_EQ(ruptures, 0);
    EXPECT_EQ(coudes, 0);
    EXPECT_EQ(rupturesContours, 0);
    EXPECT_EQ(decalages, 0);
}

TEST(ContoursDesGraphes, ExportRowsOfOutlinedStrandsFormChains) {
    std::mt19937 rng(9);
    // Two points and their link: one strand of two dead ends, whose crossings
    // all lie on the one link; and a path of three links.
    const planes::Graph lien{{{100, 100}, {160, 130}}, {{1, 2}}};
    const planes::Graph chemin{{{100, 100}, {150, 100}, {190, 140}, {190, 200}}, {{1, 2}, {2, 3}, {3, 4}}};
    struct Cas {
        const char* nom;
        planes::Graph g;
        char code;
    } cas[] = {
        {"4 x 5 grid", planes::Grid(4, 5, 40, rng), '1'},
        {"5 x 5 grid, code 2", planes::Grid(5, 5, 30, rng), '2'},
        {"sparse grid with dead ends", planes::Grid(6, 6, 30, rng, 0.75), '1'},
        {"triangulation", planes::Triangulation(5, 60, rng), '1'},
        {"one link", lien, '1'},
        {"path", chemin, '2'},
    };
    const Reglages reglages[] = {{0, 2, 10}, {1, 1, 10}, {1, 3, 12}, {2, 2, 10}, {3, 1, 8}, {3, 2, 14}};
    for (const Cas& k : cas)
        for (const Reglages& r : reglages) {
            SCOPED_TRACE(std::string(k.nom) + ", NbDivisions " + std::to_string(r.divisions) + ", bands " +
                         std::to_string(r.bandes));
            Export x;
            ExportOrdonne(x, k.g, k.code, r);
            ExpectChains(x, r);
        }
    // The largest subdivision.
    Export x;
    ExportOrdonne(x, planes::Grid(3, 3, 40, rng, 0.8), '1', {8, 2, 10});
    ExpectChains(x, {8, 2, 10});
}

// With whole halves, ordering by the rows each trait recorded gives the very
// tables that the plain layout (two median rows and two outline rows per band
// and trait, by position) gives, bit for bit; with the outlines off too.
TEST(ContoursDesGraphes, WholeHalvesOrderAsThePlainLayout) {
    std::mt19937 rng(21);
    struct Cas {
        const char* nom;
        planes::Graph g;
        char code;
        int bandes;
        bool contours;
    } cas[] = {
        {"4 x 5 grid", planes::Grid(4, 5, 40, rng), '1', 2, true},
        {"sparse grid with dead ends", planes::Grid(6, 6, 30, rng, 0.75), '1', 3, true},
        {"triangulation, code 2", planes::Triangulation(5, 60, rng), '2', 1, true},
        {"grid, median lines alone", planes::Grid(5, 4, 30, rng, 0.8), '1', 2, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EngineDoc e;
        DocumentModel& d = e.doc;
        d.ListeParametresAffichageWindow[4] = c.contours;
        d.ListeParametresAffichageWindow[5] = c.contours;
        d.ModeExport = true;
        EtageDesCourbes(e, c.g, c.code, {0, c.bandes, 10});
        d.ModeExport = false;
        ASSERT_GT(d.ArrayTraitsMedian.Ubound1(), 0);
        ASSERT_EQ(d.ArrayTraitsContourFond.Ubound1() > 0, c.contours);
        ASSERT_FALSE(d.LignesExportParTrait.empty());
        const DoubleArray2D median = d.ArrayTraitsMedian, contour = d.ArrayTraitsContourFond;
        RangementOrdonneArrayTraitMedian_Contour(d);
        const DoubleArray2D parTrait = d.ArrayTraitsMedian, contourParTrait = d.ArrayTraitsContourFond;
        d.ArrayTraitsMedian = median;
        d.ArrayTraitsContourFond = contour;
        d.LignesExportParTrait.clear();
        RangementOrdonneArrayTraitMedian_Contour(d);
        int differences = 0, deplacees = 0;
        for (int r = 1; r <= median.Ubound1(); ++r)
            for (int col = 0; col <= 11; ++col) {
                differences += parTrait(r, col) != d.ArrayTraitsMedian(r, col);
                deplacees += parTrait(r, col) != median(r, col);
            }
        for (int r = 1; r <= contour.Ubound1(); ++r)
            for (int col = 0; col <= 22; ++col)
                differences += contourParTrait(r, col) != d.ArrayTraitsContourFond(r, col);
        EXPECT_EQ(differences, 0);
        EXPECT_GT(deplacees, 0);
    }
}

}  // namespace

// A redraw draws the pieces of many traits side by side; its layers are those
// the drawers give piece after piece in trait order (as they do for an
// observer), shape for shape, whatever the settings, and again when the next
// run fills in the shapes of the last one.
TEST(ContoursDesGraphes, PiecesDrawnSideBySideGiveTheLayersOfTraitOrder) {
    std::mt19937 rng(11);
    const planes::Graph g = planes::RandomPlane(60, rng);
    struct Cas {
        Reglages r;
        const char* methode;
        bool torsion;
    };
    for (const Cas& c : {Cas{{0, 1, 10, false}, "arrondi", false}, Cas{{1, 3, 14, true}, "arrondi", false},
                         Cas{{0, 2, 12, false}, "zellige", true}}) {
        EngineDoc serie, aPart;
        for (EngineDoc* e : {&serie, &aPart}) {
            planes::Load(*e, g, '1');
            e->doc.ListeParametresCouleursBooleanWindow[1] = true;
            e->doc.ListeParametresCourbeBooleanWindow[4] = c.torsion;
            e->doc.TypeEntrelacs = c.methode;
            e->doc.NbDivisions = c.r.divisions;
            e->doc.NombreBandesDegrade = c.r.bandes;
            e->doc.LargeurBande = c.r.largeur;
            e->doc.ListeParametresCourbeBooleanWindow[3] = c.r.entortillement;
            A_0_CalculsNouveauGraphe(e->doc);
        }
        CurveStageRoutines observee;
        observee.B_4_CalculTraitsContoursArray = [](DocumentModel& d) {
            contours_classiques::ObservateurContours o;
            o.median = [](int, int, const MorceauMedian&) {};
            contours_classiques::CalculContoursClassiques(d, o);
        };
        B_0_CalculsNouvellesCourbes(serie.doc, observee);
        const std::vector<std::string> attendu = Calques(serie.doc);
        ASSERT_GT(serie.doc.BandelettesFondDessusGroup2D->Items.size(), 100u) << c.methode;
        for (int passe = 0; passe < 2; ++passe) {
            B_0_CalculsNouvellesCourbes(aPart.doc);
            const std::vector<std::string> obtenu = Calques(aPart.doc);
            for (size_t k = 0; k < attendu.size(); ++k)
                EXPECT_EQ(obtenu[k], attendu[k]) << c.methode << " layer " << k << " run " << passe;
        }
        EXPECT_EQ(aPart.doc.CouleurContour, serie.doc.CouleurContour);
        EXPECT_EQ(aPart.doc.CouleurTraitMedian, serie.doc.CouleurTraitMedian);
        EXPECT_EQ(aPart.doc.LargeurContours, serie.doc.LargeurContours);
    }
}

// A run takes the shapes of the traits whose inputs are those of a trait of
// the last run, and draws the others: after edits of every kind (a point
// moved, a link added, erased or given another code, a point erased, the
// whole drawing shifted, a setting of every trait changed, loop colours
// switched and the fill and outline colours changed, an export run in between, nothing
// changed) its layers are those
// of a run that draws every trait, shape for shape.
TEST(ContoursDesGraphes, RunsAfterEditsGiveTheLayersOfARunThatDrawsEverything) {
    std::mt19937 rng(5);
    const planes::Graph g = planes::RandomPlane(70, rng);
    for (const char* methode : {"arrondi", "zellige"}) {
        EngineDoc suivi, neuf;
        for (EngineDoc* e : {&suivi, &neuf}) {
            planes::Load(*e, g, '1');
            e->doc.TypeEntrelacs = methode;
            e->doc.NbDivisions = 1;
            e->doc.NombreBandesDegrade = 2;
            B_0_CalculsNouvellesCourbes(e->doc);
        }
        std::mt19937 choix(17);
        const std::string noms[] = {"point moved", "link added",      "link erased",    "link code changed",
                                    "point erased", "drawing shifted", "band width",     "colours",
                                    "export run",   "nothing changed"};
        for (int k = 0; k < 40; ++k) {
            const int sorte = k % 10;
            const int n = suivi.doc.ListBoxPointsGraphe.ListCount();
            const int a = std::uniform_int_distribution<int>(1, n)(choix);
            const int b = std::uniform_int_distribution<int>(1, n)(choix);
            const std::vector<int> liens = suivi.doc.ListBoxPointsGraphe.Links(a);
            for (EngineDoc* e : {&suivi, &neuf}) {
                DocumentModel& d = e->doc;
                GraphTable& t = d.ListBoxPointsGraphe;
                switch (sorte) {
                    case 0:
                        t.SetCell(a - 1, 0, fw::Str(t.X(a - 1) + 3));
                        t.SetCell(a - 1, 1, fw::Str(t.Y(a - 1) - 2));
                        break;
                    case 1:
                        if (a != b) WriteLink(d, a, b, '1');
                        break;
                    case 2:
                        if (!liens.empty() && liens.front() != a) WriteLink(d, a, liens.front(), '0');
                        break;
                    case 3:
                        if (!liens.empty() && liens.front() != a) WriteLink(d, a, liens.front(), k % 3 ? '2' : '3');
                        break;
                    case 4:
                        if (n > 20) EraseGraphPoint(d, a);
                        break;
                    case 5:
                        DecalagePointsGraphe(d, 30, 0);
                        break;
                    case 6:
                        d.LargeurBande += 1;
                        break;
                    case 7:
                        d.ListeParametresCouleursBooleanWindow[1] = !d.ListeParametresCouleursBooleanWindow[1];
                        d.CouleurFond = fw::Color(static_cast<uint8_t>(20 * k), 200, 90);
                        d.CouleurContour = fw::Color(10, static_cast<uint8_t>(20 * k), 40);
                        break;
                    case 8:
                        d.ModeExport = true;
                        A_0_CalculsNouveauGraphe(d);
                        B_0_CalculsNouvellesCourbes(d);
                        d.ModeExport = false;
                        break;
                    default:
                        break;
                }
                A_0_CalculsNouveauGraphe(d);
                // The reference forgets what its last run kept.
                if (e == &neuf) d.MemoireDesContours.reset();
                B_0_CalculsNouvellesCourbes(d);
            }
            ASSERT_GT(neuf.doc.BandelettesFondDessusGroup2D->Items.size() +
                          neuf.doc.BandelettesFondDessousGroup2D->Items.size(),
                      50u);
            const auto obtenu = Calques(suivi.doc), attendu = Calques(neuf.doc);
            for (size_t c = 0; c < attendu.size(); ++c)
                ASSERT_EQ(obtenu[c], attendu[c]) << methode << ", edit " << k << " (" << noms[sorte] << "), layer " << c;
        }
    }
}
