// Every graph a designer draws, in every construction method, comes out
// clean: the checks of DessinsPropresSupport.h over families of graphs (the
// documents of tests/engine/data, square grids, grids with a point a few
// pixels off their border, the polygon tool's rosettes, free-hand plane
// graphs, dead ends, walls and crossing shifts) times the eight methods; the
// documents and the free-hand graphs also at the other band widths designers
// draw with (a case "rand, bands 18"), and some families at the other
// crossing angles ("rand, crossing 60") and, in the pen nib, at other nib
// angles ("rand, nib 0").
//
// A case the construction still draws wrong is listed in kDefautsConnus with
// the check it fails: it must go on failing that check (a listed case that
// passes fails the test, so that the list only shrinks), and every other case
// must pass every check.
//
// To look at what the checks flag: VM_DESSINS_PROPRES_IMAGES=<folder> writes
// each case as <folder>/<case>_<method>.svg (and .png when rsvg-convert is
// there) with its faults ringed in red and listed in <case>_<method>.txt;
// VM_DESSINS_PROPRES_CAS=<text> keeps the cases whose "<case>_<method>"
// holds the text.
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "DessinsPropresSupport.h"
#include "engine/MedianCommon.h"
#include "engine/OutilsContours.h"
#include "graph/GenerateursFormes.h"
#include "graph/PatronsSolides.h"
#include "graph/ShapeGenerators.h"

namespace {

using namespace dessins_propres;

std::string Donnee(const char* nom) { return std::string(VM_DONNEES_ENGINE) + "/" + nom + ".vmn"; }

// ---- Families -------------------------------------------------------------------------

// The blank-separated words of a text.
std::vector<std::string> Mots(const char* texte) {
    std::vector<std::string> mots;
    std::istringstream s(texte);
    for (std::string m; s >> m;) mots.push_back(m);
    return mots;
}

struct Famille {
    std::string nom;
    // Opens the case in the method given: the document's settings (bands 30
    // wide, outlines 1.2, corners shown) and its graph.
    std::function<void(EngineDoc&, const Methode&)> ouvrir;
    // Drawn as well at every width of kLargeursDesDessinateurs: the graphs a
    // designer draws by hand and the documents, whose crowded corners and
    // crossings a band of another width meets at other places.
    bool aToutesLesLargeurs = false;
    // Drawn as well at every crossing angle of kAnglesDesDessinateurs.
    bool aTousLesAngles = false;
    // Drawn as well at the widths of kLargeursDUsine up to this one: the
    // graphs drawn at the factory's bands of 10, with a narrower band, and
    // a wider one where their faces leave it room.
    double largeursDUsineJusqua = 0;
    // Where given, drawn in these methods alone (blank-separated): a graph
    // kept for a fault of those methods, at settings where the faces are too
    // thin for the others' bands (faults measured on the families at those
    // widths).
    std::string seulementEn = {};
};

planes::Graph Grille(int lignes, int colonnes) {
    std::mt19937 rng(1);
    return planes::Grid(lignes, colonnes, 90, rng, 1.0, 80, 80);
}

// The point of row r, column c of a grid of `colonnes` columns moved by (dx, dy).
planes::Graph Deplace(planes::Graph g, int colonnes, int r, int c, double dx, double dy) {
    auto& p = g.points[static_cast<size_t>(r * colonnes + c)];
    p.first += dx;
    p.second += dy;
    return g;
}

// The polygon tool's rosette of n sides about (400, 400), sides of about 90,
// joined to its centre; with a ring, a second polygon 90 further out, each of
// its points joined to the rosette's point in front of it.
void Rosette(DocumentModel& doc, int n, bool anneau) {
    DocumentFile::RemplacerPoints(doc, {});
    for (auto& b : doc.CanvasLiaison) b.EtatBouton = false;
    doc.CanvasLiaison[5].EtatBouton = true;  // links "1"
    doc.DessinerUnPolygone = true;
    const double rayon = 45 / std::sin(M_PI / n);
    doc.CheckBoxRelierAuCentre.Value = true;
    DessinPolygoneCentre(doc, 0, 400, 400, 0, 400 + rayon, 400, n);
    if (!anneau) return;
    doc.CheckBoxRelierAuCentre.Value = false;
    DessinPolygoneCentre(doc, 0, 400, 400, 0, 400 + rayon + 90, 400, n);
    const GraphTable& g = doc.ListBoxPointsGraphe;
    auto rayonDe = [&](int p) { return std::hypot(g.X(p - 1) - 400, g.Y(p - 1) - 400); };
    for (int p = 1; p <= g.ListCount(); ++p) {
        if (std::fabs(rayonDe(p) - rayon) > 1) continue;
        int proche = 0;
        double d = 1e300;
        for (int q = 1; q <= g.ListCount(); ++q) {
            const double dq = std::hypot(g.X(q - 1) - g.X(p - 1), g.Y(q - 1) - g.Y(p - 1));
            if (std::fabs(rayonDe(q) - rayon - 90) < 1 && dq < d) {
                d = dq;
                proche = q;
            }
        }
        if (proche) WriteLink(doc, p, proche, '1');
    }
}

// A free-hand plane graph: n points at least `ecart` apart in a square of
// side `cote`, joined by the shortest links (up to 2.6 x `ecart`) that cross
// no other and make no corner narrower than `angleMin` degrees with a link
// already there.
planes::Graph MainLevee(int n, double cote, double ecart, double angleMin, uint32_t graine) {
    std::mt19937 rng(graine);
    std::uniform_real_distribution<double> coord(100, 100 + cote);
    planes::Graph g;
    for (int essai = 0; essai < 20000 && static_cast<int>(g.points.size()) < n; ++essai) {
        const std::pair<double, double> p{coord(rng), coord(rng)};
        bool libre = true;
        for (auto q : g.points) libre = libre && std::hypot(p.first - q.first, p.second - q.second) >= ecart;
        if (libre) g.points.push_back(p);
    }
    const int m = static_cast<int>(g.points.size());
    auto longueur = [&](int a, int b) {
        return std::hypot(g.points[a - 1].first - g.points[b - 1].first, g.points[a - 1].second - g.points[b - 1].second);
    };
    std::vector<std::tuple<double, int, int>> candidats;
    for (int a = 1; a <= m; ++a)
        for (int b = a + 1; b <= m; ++b)
            if (longueur(a, b) < 2.6 * ecart) candidats.emplace_back(longueur(a, b), a, b);
    std::sort(candidats.begin(), candidats.end());
    auto direction = [&](int de, int vers) {
        return std::atan2(g.points[vers - 1].second - g.points[de - 1].second,
                          g.points[vers - 1].first - g.points[de - 1].first);
    };
    auto ouvert = [&](int p, int q) {  // every corner at p that the link p-q makes
        for (auto [a, b] : g.links) {
            const int autre = a == p ? b : b == p ? a : 0;
            if (!autre) continue;
            double e = std::fabs(direction(p, q) - direction(p, autre));
            if (e > M_PI) e = 2 * M_PI - e;
            if (e < angleMin * M_PI / 180) return false;
        }
        return true;
    };
    for (auto [l, a, b] : candidats)
        if (planes::Free(g, {a, b}) && ouvert(a, b) && ouvert(b, a)) g.links.emplace_back(a, b);
    return g;
}

// The free-hand graph g with each link taken out at the odds `part`, but one
// whose taking out would leave a point on no link: faces merged across the
// gaps, points of degree two, dead ends, pieces apart, as a designer's graph
// has them.
planes::Graph Eclaircie(planes::Graph g, double part, uint32_t graine) {
    std::mt19937 rng(graine);
    std::bernoulli_distribution oter(part);
    std::map<int, int> degres;
    for (auto [a, b] : g.links) ++degres[a], ++degres[b];
    std::vector<std::pair<int, int>> gardes;
    for (auto [a, b] : g.links)
        if (oter(rng) && degres[a] > 1 && degres[b] > 1)
            --degres[a], --degres[b];
        else
            gardes.emplace_back(a, b);
    g.links = std::move(gardes);
    return g;
}

// A document at the factory settings (bands 10), as the sample document of
// a solid's net opens, its graph left empty, the polygon tool's links "1"
// pressed.
void OuvrirAuxReglagesDUsine(EngineDoc& e, const Methode& m) {
    DocumentFile::OuvrirDocumentDepuisTexte(e.doc, AvecMethode(PatronsSolides::TexteEchantillon(0), m.nom),
                                            fw::FolderItem(std::filesystem::path("Tetraedron.vmn")));
    DocumentFile::RemplacerPoints(e.doc, {});
    for (auto& b : e.doc.CanvasLiaison) b.EtatBouton = false;
    e.doc.CanvasLiaison[5].EtatBouton = true;  // links "1"
}

// A patch of the triangular grid at its 30 step: `lignes` rows of
// `colonnes` points, every other row half a step along.
planes::Graph GrilleTriangulaire(int lignes, int colonnes) {
    planes::Graph g;
    const double pas = 30, hauteur = pas * std::sqrt(3.0) / 2;
    for (int r = 0; r < lignes; ++r)
        for (int c = 0; c < colonnes; ++c) g.points.emplace_back(100 + c * pas + (r % 2) * pas / 2, 100 + r * hauteur);
    auto point = [colonnes](int r, int c) { return r * colonnes + c + 1; };
    for (int r = 0; r < lignes; ++r)
        for (int c = 0; c < colonnes; ++c) {
            if (c + 1 < colonnes) g.links.emplace_back(point(r, c), point(r, c + 1));
            if (r + 1 == lignes) continue;
            // The row below lies half a step right of an even row, left of an odd one.
            const int gauche = r % 2 ? c : c - 1, droite = gauche + 1;
            if (gauche >= 0) g.links.emplace_back(point(r, c), point(r + 1, gauche));
            if (droite < colonnes) g.links.emplace_back(point(r, c), point(r + 1, droite));
        }
    return g;
}

// Opens the document `gabarit` (its settings) with the graph g, every link of
// code `code`, and the crossing shifts given.
Famille AvecGraphe(std::string nom, planes::Graph g, const char* gabarit = "dent176",
                   std::function<char(int, int)> code = {}, double delta = 0, double deltaP = 0) {
    return {nom, [g, gabarit, code, delta, deltaP](EngineDoc& e, const Methode& m) {
                Ouvrir(e, Donnee(gabarit), m.nom);
                DocumentFile::RemplacerPoints(e.doc, {});
                e.Points(g.points);
                for (auto [a, b] : g.links) WriteLink(e.doc, a, b, code ? code(a, b) : '1');
                e.doc.DeltaCroisement = delta;
                e.doc.DeltaCroisementP = deltaP;
            }};
}

// The graph g at the factory settings, every link of code "1".
Famille AuxReglagesDUsine(std::string nom, planes::Graph g) {
    return {nom, [g = std::move(g)](EngineDoc& e, const Methode& m) {
                OuvrirAuxReglagesDUsine(e, m);
                e.Points(g.points);
                for (auto [a, b] : g.links) WriteLink(e.doc, a, b, '1');
            }};
}

// The family f drawn at a crossing angle of `degres`, and with bands
// `largeur` wide where one is given.
Famille AuxCroisements(Famille f, int degres, double largeur = 0) {
    f.ouvrir = [ouvrir = f.ouvrir, degres, largeur](EngineDoc& e, const Methode& m) {
        ouvrir(e, m);
        e.doc.AngleCroisement = degres * M_PI / 180;
        if (largeur > 0) e.doc.LargeurBande = largeur;
    };
    return f;
}

// A free-hand knot as free-hand 1 (25 points, corners down to 35 degrees,
// the "rand" settings), the share `part` of its links taken out, its
// crossings shifted `delta` along the links, drawn in `methodes` alone.
Famille Decalee(std::string nom, uint32_t graine, double part, double delta, std::string methodes) {
    planes::Graph g = MainLevee(25, 700, 110, 35, graine);
    if (part > 0) g = Eclaircie(g, part, graine);
    Famille f = AvecGraphe(std::move(nom), std::move(g), "rand", {}, delta, 0);
    f.seulementEn = std::move(methodes);
    return f;
}

// The band widths designers draw with at the factory's scale (bands 10 on
// sides of 30 to 60). (Not 12 on the triangles of side 30 of the triangular
// grid and of the vertex figures that have them: the circle inside their
// crossing points is 8.7 px across, where three bands of 12 cannot pass; nor
// on the small free-hand graphs, whose faces are crowded at 10 already.)
constexpr double kLargeursDUsine[] = {7, 12};

const std::vector<Famille>& Familles() {
    static const std::vector<Famille> familles = [] {
        std::vector<Famille> f;
        // The documents of tests/engine/data, bands 30 wide on a 90 step:
        //   dead     6 x 6 grid with 9 links taken out and a tail: dead ends,
        //            merged faces, a straight border point of degree 2;
        //   dent176  3 x 5 grid, its top middle point 3 above the border (184 degrees);
        //   dent205  the same point moved in until the inner angle is 205 degrees;
        //   diag     5 x 5 grid with diagonals in 11 of its 16 squares;
        //   poly     a regular octagon joined to its centre;
        //   rand     a free-hand plane graph of 24 points, bands 24 wide;
        //   sharp    a 15 degree triangle joined to a row of squares (links of
        //            600 and 150 meeting at nearly flat corners);
        //   shift1   6 x 6 grid, DeltaCroisement 0.3;
        //   shiftP   6 x 6 grid of links "2", DeltaCroisementP 0.3;
        //   walls    6 x 6 grid with walls "3" and "4" and two links "2".
        for (const char* nom : {"dead", "dent176", "dent205", "diag", "poly", "rand", "sharp", "shift1", "shiftP",
                                "walls"})
            f.push_back({nom, [nom](EngineDoc& e, const Methode& m) { Ouvrir(e, Donnee(nom), m.nom); }, true, true});
        f.push_back(AvecGraphe("grid 3x5", Grille(3, 5)));
        f.push_back(AvecGraphe("grid 6x6", Grille(6, 6)));
        f.back().aTousLesAngles = true;
        // A point of the border a few pixels out, or in.
        f.push_back(AvecGraphe("grid 4x6, top point 2 out", Deplace(Grille(4, 6), 6, 0, 2, 0, -2)));
        f.push_back(AvecGraphe("grid 4x6, top point 5 out", Deplace(Grille(4, 6), 6, 0, 3, 0, -5)));
        f.push_back(AvecGraphe("grid 4x6, left point 4 out", Deplace(Grille(4, 6), 6, 2, 0, -4, 0)));
        f.push_back(AvecGraphe("grid 4x6, top point 3 in", Deplace(Grille(4, 6), 6, 0, 2, 0, 3)));
        for (int n : {8, 12, 16, 24})
            for (bool anneau : {false, true})
                f.push_back({"rosette " + std::to_string(n) + (anneau ? " with a ring" : ""),
                             [n, anneau](EngineDoc& e, const Methode& m) {
                                 Ouvrir(e, Donnee("dent176"), m.nom);
                                 Rosette(e.doc, n, anneau);
                             },
                             false, true});
        // Free-hand graphs with bands 24 wide, as rand.vmn.
        f.push_back(AvecGraphe("free-hand 1", MainLevee(22, 700, 110, 25, 11), "rand"));
        f.push_back(AvecGraphe("free-hand 2", MainLevee(30, 800, 100, 30, 29), "rand"));
        // A large one, 328 points over 2200 px: among its many triangles,
        // some of corners near 25 degrees whose crossing points leave a
        // circle only a few pixels wider than half a band of 24.
        f.push_back(AvecGraphe("free-hand 3", MainLevee(400, 2200, 100, 25, 11), "rand"));
        for (size_t k = f.size() - 3; k < f.size(); ++k) f[k].aToutesLesLargeurs = true;
        for (size_t k = f.size() - 3; k + 1 < f.size(); ++k) f[k].aTousLesAngles = true;
        // No corner under 35 degrees, points 110 apart: its faces leave
        // room for bands of 24.
        // Round its border points, loops between links of unlike lengths,
        // whose halves leave their middle point at unlike angles to the
        // line from their corner point.
        f.push_back(AvecGraphe("free-hand 6", MainLevee(25, 700, 110, 35, 146), "rand"));
        // Another such: round its border points 5 and 19, loops that turn
        // unevenly.
        f.push_back(AvecGraphe("free-hand 7", MainLevee(25, 700, 110, 35, 23), "rand"));
        // Another such: at its point 13, the star tip of the outer face's
        // corner of 102 degrees lies 12.2 px from its crossing on link 5-13,
        // where the strand it crosses bends by 40 degrees (the chord of the
        // corner of 42 degrees on the other side leaves 85 degrees off the
        // link), the outer corner of its band reaching past the tip.
        f.push_back(AvecGraphe("free-hand 14", MainLevee(25, 700, 110, 35, 19), "rand"));
        // Corners down to 30 degrees: at its border point 13, a corner of
        // 171.6 degrees between links of 199 and 248 px, beside the loop round
        // border point 25.
        f.push_back(AvecGraphe("free-hand 8", MainLevee(25, 700, 110, 30, 36), "rand"));
        // And round its border point 5, of 274.7 degrees, a loop beside the
        // point's corner of 40 degrees across link 5-20.
        f.push_back(AvecGraphe("free-hand 9", MainLevee(25, 700, 110, 30, 158), "rand"));
        // And round its point 3, the chord of a corner of 32 degrees crossed
        // at one end by a strand that bends there by 52 degrees, its outer
        // corner on the chord's line, and at the other by a chord whose level
        // change lies past its tip, its band reaching over the first chord's
        // tip.
        f.push_back(AvecGraphe("free-hand 10", MainLevee(25, 700, 110, 30, 144), "rand"));
        // And a corner of 31 degrees at point 22 whose trait leaves its
        // crossing on link 8-22 89 degrees off its chord and reaches link
        // 22-25 21 degrees off it: the whole turn comes right after the
        // first crossing.
        f.push_back(AvecGraphe("free-hand 11", MainLevee(25, 700, 110, 30, 117), "rand"));
        // Another such at its point 22, leaving link 20-22 76 degrees off
        // its chord and reaching link 16-22 26 degrees off it.
        f.push_back(AvecGraphe("free-hand 12", MainLevee(25, 700, 110, 30, 64), "rand"));
        // No corner under 35 degrees: at its point 22, a corner of 51 degrees
        // between links of 110 and 283 px, whose line bends both ways, beside
        // a corner of 37 degrees across the long link. Drawn at every
        // crossing angle: at 30 degrees, in zellige, that trait's half ending
        // on link 4-22 leaves its middle point on a leg along its tangent,
        // 10.4 px from an end of the level change of the 37 degree corner's
        // trait, which its curve passes 11.05 px from: the cut, clear of the
        // curve's band by a hundredth of a pixel, lay inside the polygon's.
        f.push_back(AvecGraphe("free-hand 13", MainLevee(25, 700, 110, 35, 91), "rand"));
        f.back().aTousLesAngles = true;
        // And at its border point 24 a corner of 33.6 degrees between links
        // of 193 and 128 px, whose trait runs between the loop round the
        // point (its outer corner of 271.8 degrees) across link 14-24 and
        // the trait of the triangle's corner 19, which crosses it on link
        // 19-24: the loop turns hard past its crossing. At corner 14 of
        // that triangle (39.6 degrees) Interpolation's trait leaves link
        // 14-24 nearly along it, beside the half across the link, which
        // runs on nearly straight from the corner of 197 degrees there.
        f.push_back(AvecGraphe("free-hand 16", MainLevee(25, 700, 110, 30, 62), "rand"));
        // And round its border point 22, a corner of 282 degrees between
        // links of 134 and 245 px: the loop's long half leaves its crossing
        // on a long leg and comes into the tip on a short one, and the edge
        // inside it, fitted to its offset beside the loop's other half, is
        // drawn once the two meet.
        f.push_back(AvecGraphe("free-hand 17", MainLevee(25, 700, 110, 30, 12), "rand"));
        // And across its link 21-23, between the triangles 20-21-23 and
        // 21-22-23 (corners of 43 and 48 degrees at its ends), one strand
        // crossing at 88 degrees and the other at 45 leaning the other way,
        // both steeper than half a right angle.
        f.push_back(AvecGraphe("free-hand 18", MainLevee(25, 700, 110, 30, 39), "rand"));
        // Corners down to 25 degrees: at its point 10, a corner of 26.8
        // degrees whose trait passes under the strand across link 10-21 and
        // changes level at its middle point, in the face that the half on top
        // enters too: that half's first leg runs 31 px along its tangent,
        // where its curve bends away from the trait.
        f.push_back(AvecGraphe("free-hand 19", MainLevee(25, 700, 110, 25, 188), "rand"));
        // And in its triangle 8-12-20, the chord of the corner of 29.6
        // degrees at point 12 leaves its crossing on link 8-12 beside the
        // star tip of the corner of 111 degrees at point 8, 12.2 px from the
        // chord's line: the bands lie on each other past the tip.
        f.push_back(AvecGraphe("free-hand 20", MainLevee(25, 700, 110, 25, 67), "rand"));
        // Corners down to 40 degrees: at its point 20, the star tip of the
        // corner of 102 degrees between links 3-20 and 20-22 lies 12.8 px
        // from its crossing on link 20-22, beyond the crossed band's 12, and
        // its halves turn there by 10 degrees: the mitre's near end lies
        // 0.4 px inside that band.
        f.push_back(AvecGraphe("free-hand 21", MainLevee(25, 700, 110, 40, 76), "rand"));
        // Corners down to 35 degrees, drawn at every crossing angle: at a
        // crossing angle of 30 degrees, the star tip of the corner of 59
        // degrees at its point 2 lies 13.9 px from its crossing on link 2-4,
        // beyond the crossed band, and its halves turn there by 61 degrees:
        // its mitre slants across the band, its near end inside that band.
        f.push_back(AvecGraphe("free-hand 22", MainLevee(25, 700, 110, 35, 39), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 30 degrees, drawn at every crossing angle: at 60
        // degrees, in Voronoï, the chord of the corner of 30 degrees at its
        // point 13 keeps its tip at its middle, clear of the strands it
        // crosses drawn on to their tips; the outline moves its level change
        // towards its crossing on link 13-17, where the strand it crosses
        // bends by 40 degrees, to 0.22 px short of that strand's outer
        // corner.
        f.push_back(AvecGraphe("free-hand 23", MainLevee(25, 700, 110, 30, 187), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 30 degrees, drawn at every crossing angle: at 60
        // degrees, in zellige, the trait of the corner of 31 degrees at its
        // point 12, in the triangle 9-12-24 (corners of 31, 36 and 113
        // degrees), is reshaped to a cut 12 px from its crossing on link 9-12,
        // where its short half's polygon turns: the section there lies at 5
        // degrees to the edge of the band crossing that link, its end 0.6 px
        // inside that band, whose edge crosses it 7 px from its end.
        f.push_back(AvecGraphe("free-hand 24", MainLevee(25, 700, 110, 30, 155), "rand"));
        f.back().aTousLesAngles = true;
        // Likewise another knot's corner of 31 degrees at its point 2, in the
        // triangle 2-5-24 (corners of 31, 36 and 113 degrees).
        f.push_back(AvecGraphe("free-hand 24b", MainLevee(25, 700, 110, 30, 194), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 30 degrees, drawn at every crossing angle: at 60
        // degrees, in zellige, its trait 99, cut 0.02 px short of the depth a
        // trait is reshaped for inside the curve of trait 57's half crossing
        // its end, ended an edge 0.1 px past it inside that half's polygon:
        // trait 27, which it crosses at its other end, had a cut 1.7 px deep,
        // less than that, and kept it from being measured against the
        // polygons.
        f.push_back(AvecGraphe("free-hand 59", MainLevee(25, 700, 110, 30, 51), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 30 degrees, drawn at every crossing angle: at 30
        // degrees, in Interpolation, the trait of the corner of 30.7 degrees at
        // its point 23, in the triangle 6-23-24, crosses link 23-24 29 degrees
        // off it beside the loop round the point's outer corner of 276 degrees,
        // which leaves that crossing 14 degrees off the link, along it: the two
        // meet at 43 degrees, past the crossing angle, and their bands lie on
        // each other beside the trait's level change, 27 px from the crossing.
        f.push_back(AvecGraphe("free-hand 25", MainLevee(25, 700, 110, 30, 113), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, drawn at every crossing angle: at 60
        // degrees, in the star methods, the chord of the corner of 42 degrees
        // at its point 15 slides its tip to 12.68 px from its crossing on
        // link 15-23, clear of the outer corner of the strand that bends
        // there; the chord of the corner of 43 degrees at point 23, on that
        // strand, slides its own tip after, and the strand's corner comes to
        // stand past the first tip.
        f.push_back(AvecGraphe("free-hand 26", MainLevee(25, 700, 110, 35, 5), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 30 degrees, drawn at every crossing angle: at 60
        // degrees, in Voronoï, the chord of the corner of 31 degrees at its
        // point 2 slides its tip, and the outlines then move the crossed
        // strands' level changes so that it must leave its chord; the place
        // clear of the crossed bands lies 11.3 px from its crossing on link
        // 2-13, short of the outer corner of the strand bending there.
        f.push_back(AvecGraphe("free-hand 27", MainLevee(25, 700, 110, 30, 200), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees at a crossing angle of 50 degrees: in
        // Alhambra, the chord of the corner of 40 degrees at its point 8
        // slides its tip to 12.87 px from its crossing on link 8-15, clear of
        // the strand crossed there and its outer corner; the chord of the
        // corner of 39 degrees at point 15, on that strand, slides its own
        // tip after and turns the strand, whose corner comes to stand past
        // the first tip, and no place along the chord is clear of both by the
        // margin the tips keep.
        f.push_back(AuxCroisements(AvecGraphe("free-hand 28", MainLevee(25, 700, 110, 35, 137), "rand"), 50));
        // Corners down to 35 degrees, at bands 30 and a crossing angle of 60
        // degrees: in the star methods, the chord of the corner of 38 degrees
        // at its point 20 slides its tip clear of the outer corner of the
        // strand bending at its crossing on link 16-20; the chord of the
        // corner of 41 degrees at point 16, on that strand, leaves its chord
        // later, on the second look at the slid tips, and the strand's
        // corner comes to stand past the first tip.
        f.push_back(AuxCroisements(AvecGraphe("free-hand 29", MainLevee(25, 700, 110, 35, 142), "rand"), 60, 30));
        f.back().seulementEn = "Alhambra Voronoï";
        // Corners down to 35 degrees at a crossing angle of 60 degrees: in
        // the star methods, the corner of 156 degrees of the outer face at
        // its point 19, which lies 36 px inside the line of its neighbours
        // (links of 240 and 135 px), has its tip held 98 px out from its
        // chord, and its band reaches 4.06 band widths past the graph's
        // points, level with the corner beside it (3.89): the box check,
        // which let a point run out past a corner only from 180 degrees,
        // flagged the tip the rays give.
        f.push_back(AuxCroisements(AvecGraphe("free-hand 136", MainLevee(25, 700, 110, 35, 110), "rand"), 60));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: faces merged across the gaps, with the
        // loops round their points of degree two facing each other, and two
        // dead ends.
        f.push_back(AvecGraphe("free-hand 30", Eclaircie(MainLevee(25, 700, 110, 35, 1), 0.25, 1), "rand"));
        f.back().aTousLesAngles = true;
        // Likewise, another such knot: at its point 2, the leaf of a dead end
        // faces the loop round point 23 (a corner of 267 degrees) across a
        // face merged over a gap, their median lines 21.4 px apart, their
        // curves turning hard there.
        f.push_back(AvecGraphe("free-hand 31", Eclaircie(MainLevee(25, 700, 110, 35, 166), 0.25, 166), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, two links in five taken out: dead ends
        // side by side at point 6, the corner of 35 degrees between the
        // links to points 1 and 15, where the strands at the dead end's
        // crossing on link 1-6 both cross it steep.
        f.push_back(AvecGraphe("free-hand 32", Eclaircie(MainLevee(25, 700, 110, 35, 90), 0.4, 90), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: in Encapsulation, the tip of the loop round
        // its point 6, of degree two (a corner of 303 degrees between links
        // 6-11 and 6-22), reaches into the merged face, and the mitre of its
        // band there, 25 px past its middle point, came to 0.34 w from the
        // line of the loop round point 3 across the face, whose legs lie
        // farther than a band from the tip's own.
        f.push_back(AvecGraphe("free-hand 33", Eclaircie(MainLevee(25, 700, 110, 35, 12), 0.25, 12), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, a quarter of the links taken out: in
        // Encapsulation, the loop round its point 2, of degree two (a corner
        // of 296 degrees between links 1-2 and 2-6), drawn in away from the
        // band across the gap until its middle point came 3.5 px from that
        // point, was mitred on the line from the point through its middle
        // point, which lay along its first half's last leg: the mitre's inner
        // end fell 0.62 w from the other half's median line.
        f.push_back(AvecGraphe("free-hand 34", Eclaircie(MainLevee(25, 700, 110, 35, 67), 0.25, 67), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: at 60 degrees, in the star methods, the
        // loops round dead end 24 and round the outer corner of 289 degrees
        // of point 3, of degree two, at the far ends of links 2-24 and 2-3,
        // run into each other in the face beyond the corner between those
        // links, where their rays cross, and both stop round their points.
        f.push_back(AvecGraphe("free-hand 35", Eclaircie(MainLevee(25, 700, 110, 35, 37), 0.25, 37), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, four links in ten taken out: point 10
        // has two dead ends, 13 and 21, whose links meet at 35 degrees; in
        // the star methods their loops run into each other beyond the
        // corner between the two links, and both stop round their points; in
        // Encapsulation, drawn in away from each other, they passed 0.29 and
        // 0.27 w inside their points.
        f.push_back(AvecGraphe("free-hand 36", Eclaircie(MainLevee(25, 700, 110, 35, 111), 0.4, 111), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: at 30 degrees, in the star methods, the
        // loop round the outer corner of 303 degrees of point 24, of degree
        // two, is drawn smaller, and its ray end on link 7-24 comes to stand
        // beyond its tip's tangent.
        f.push_back(AvecGraphe("free-hand 37", Eclaircie(MainLevee(25, 700, 110, 35, 80), 0.25, 80), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 30 degrees, a quarter of the links taken out:
        // beside the dead end of point 9, the corner of 32 degrees at point
        // 13 between links 13-25 and 9-13 (117 and 190 px), in a face merged
        // across a gap. In Interpolation its narrow trait, drawn the classic
        // way at its crossing on link 13-25, ran onto link 9-13 and along the
        // dead end's loop. In the methods that reshape a trait, that trait
        // (a chord of 55 px crossing a long strand at a shallow angle) had no
        // cut clear of both bands (an edge 4.5 px inside the long strand's)
        // and, in a face that is no triangle, was not reshaped: a stub of its
        // outline showed on the band on top.
        f.push_back(AvecGraphe("free-hand 38", Eclaircie(MainLevee(25, 700, 110, 30, 169), 0.25, 169), "rand"));
        // Likewise another such knot: the trait of the corner of 32 degrees
        // at its point 18 (links 18-22 and 5-18, points 5 and 22 not
        // linked), cut with an edge 2.7 px inside the band crossing it.
        f.push_back(AvecGraphe("free-hand 42", Eclaircie(MainLevee(25, 700, 110, 30, 31), 0.25, 31), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: in zellige, the loop round the dead end at
        // its point 22 leaves its crossing on link 15-22 beside the trait of
        // the corner of 46 degrees at point 15, into whose far half its polygon
        // runs; its half on that side, its inner controls drawn in to a tenth,
        // turned back by 88 degrees 1.7 px from its middle point, and its
        // band's inner edge folded back across the band, 2 px from its line.
        f.push_back(AvecGraphe("free-hand 39", Eclaircie(MainLevee(25, 700, 110, 35, 81), 0.25, 81), "rand"));
        f.back().aTousLesAngles = true;
        // Likewise at the dead end at point 22 of another knot, whose half
        // beside the corner of 38 degrees at point 7 lay under that trait's
        // level change: drawn in to a fifth, it turned back by 86 degrees
        // 5.2 px from its middle point.
        f.push_back(AvecGraphe("free-hand 40", Eclaircie(MainLevee(25, 700, 110, 35, 150), 0.25, 150), "rand"));
        f.back().aTousLesAngles = true;
        // Likewise another knot, at the crossing angle of 45 degrees: in
        // zellige, the loop round the dead end at its point 24 and the loop
        // of the corner of 247 degrees at point 8, 113 px away across their
        // merged face, run out to their polygons' first controls, whose bands
        // met while the curves keep clear of each other; drawing the two
        // traits smaller did not part them.
        f.push_back(AvecGraphe("free-hand 41", Eclaircie(MainLevee(25, 700, 110, 35, 184), 0.25, 184), "rand"));
        // Corners down to 30 degrees, a quarter of the links taken out: in
        // Encapsulation, the links of the loop of 288 degrees of its trait 28
        // make unlike angles with the corner's line (sines of 0.82 and 0.29),
        // and the mitre's ends, on that line at their mean distance from the
        // two tangents, brought an edge of the loop to 0.30 w from its median.
        f.push_back(AvecGraphe("free-hand 43", Eclaircie(MainLevee(25, 700, 110, 30, 117), 0.25, 117), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: in zellige, the polygons of the loop round
        // the dead end at its point 24 (link 21-24, 200 px) and of the loop
        // of the corner of 304 degrees at point 2, of degree two, run into
        // each other across their merged face with their first controls;
        // drawn in to half size about its crossing, the dead end's loop
        // ended its middle point 25 px short of point 24, its band over it.
        f.push_back(AvecGraphe("free-hand 44", Eclaircie(MainLevee(25, 700, 110, 35, 17), 0.25, 17), "rand"));
        f.back().aTousLesAngles = true;
        // Likewise another knot: in zellige, the loop of the corner of 266
        // degrees at its point 16, of degree two (links 16-22 and 16-25),
        // drawn in away from the loop of 308 degrees round point 13 to the
        // scale that brings its middle point in to point 16 along its line,
        // came with the straight tip of its polygon 0.02 w from the point.
        f.push_back(AvecGraphe("free-hand 45", Eclaircie(MainLevee(25, 700, 110, 35, 171), 0.25, 171), "rand"));
        // Corners down to 35 degrees, four links in ten taken out: in
        // Encapsulation, the loop round the dead end at its point 9 (link
        // 9-20), drawn in away from the trait of the corner of 139 degrees
        // at point 14 (links 14-20 and 2-14) beside it, passed 0.43 w inside
        // its point.
        f.push_back(AvecGraphe("free-hand 47", Eclaircie(MainLevee(25, 700, 110, 35, 101), 0.4, 101), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: at 60 degrees, in Encapsulation, the tip of
        // the loop round the dead end at its point 4 (link 4-21) points across
        // its face at the trait of the corner of 188 degrees at point 6, whose
        // line passes 61 px from point 4; drawn in away from it, the loop
        // passed 0.18 w inside its point, and the loop round the dead end at
        // point 19 (link 15-19), drawn in likewise, within 0.01 w of its own.
        f.push_back(AvecGraphe("free-hand 48", Eclaircie(MainLevee(25, 700, 110, 35, 134), 0.25, 134), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, four links in ten taken out: the loop
        // round dead end 21 crosses link 13-21 at the far end of the trait of
        // the corner of 35 degrees at point 13, its line running on beside
        // that trait's middle. In the pen nib the trait's level change was
        // measured against the chords of the loop's line, which lay 3 px
        // off its curve along the nib, and its edge ended inside the loop's
        // band.
        f.push_back(AvecGraphe("free-hand 53", Eclaircie(MainLevee(25, 700, 110, 35, 1), 0.4, 1), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: likewise at 60 degrees, the loop round
        // dead end 10 crossing link 10-15 at the far end of the trait of the
        // corner of 42 degrees at point 15.
        f.push_back(AvecGraphe("free-hand 54", Eclaircie(MainLevee(25, 700, 110, 35, 5), 0.25, 5), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: at 60 degrees, the trait of the corner of
        // 42 degrees at its point 17 crosses, on link 1-17, the loop round the
        // outer corner of 302 degrees of point 1, of degree two. Cut clear of
        // the chords of that loop's line, it changed level with an edge 0.45 w
        // from the loop's median line, inside its band (arrondi, celtique).
        f.push_back(AvecGraphe("free-hand 57", Eclaircie(MainLevee(25, 700, 110, 35, 132), 0.25, 132), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: at 60 degrees, in zellige, the trait of the
        // corner of 177 degrees at its point 14 (links 10-14 and 3-14) has
        // its polygon drawn in away from its neighbours' down to a tenth,
        // its leg into its middle point kept for its band's inner edge to
        // turn at the control; kept 2.6635 px where its turn of 25 degrees
        // needed 2.6647, the inner edge folded back across the cut there.
        f.push_back(AvecGraphe("free-hand 65", Eclaircie(MainLevee(25, 700, 110, 35, 198), 0.25, 198), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 30 degrees, a quarter of the links taken out: in
        // Interpolation, the trait of the corner of 32 degrees at point 3
        // (links 3-16 and 1-3) leaves its crossing 59 degrees off its chord
        // and 9 at the other end, turning on a radius of 0.39 band right
        // after it; with the rule's short control there its band's edge
        // ended inside the band crossing it.
        f.push_back(AvecGraphe("free-hand 71", Eclaircie(MainLevee(25, 700, 110, 30, 74), 0.25, 74), "rand"));
        // Corners down to 35 degrees, drawn at every crossing angle: at 60
        // degrees, in Encapsulation, the loop of the corner of 234 degrees
        // at its point 18 (links 1-18 and 11-18) comes into its tip 82
        // degrees off the corner's line and leaves it 45 degrees off (a
        // ratio of 1.37 between the sines): its band's outer end, on that
        // line half the band beside the tangent it came in along, lay 0.36 w
        // beside the other, and the outer edge of its second half ran in to
        // it 0.36 w from its median.
        f.push_back(AvecGraphe("free-hand 75", MainLevee(25, 700, 110, 35, 6), "rand"));
        f.back().aTousLesAngles = true;
        // Likewise with a quarter of the links taken out: the loops of the
        // corners of 228 and 237 degrees at points 24 and 25, either end of
        // the long link 24-25 (ratios of 1.35 and 1.38).
        f.push_back(AvecGraphe("free-hand 76", Eclaircie(MainLevee(25, 700, 110, 35, 135), 0.25, 135), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, four tenths of the links taken out: in
        // Interpolation, the loop round the outer corner of 281 degrees of
        // point 7 (links 7-11, 7-16 and 7-21) went round its point crossing
        // link 7-11 at 3/8 of the crossing angle, its line 5 px off the
        // link's, and the trait of the corner of 37 degrees at point 7, in
        // the triangle 7-11-21, changed level with an edge 1.5 px inside that
        // loop's band.
        f.push_back(AvecGraphe("free-hand 81", Eclaircie(MainLevee(25, 700, 110, 35, 158), 0.4, 158), "rand"));
        // Corners down to 35 degrees, four tenths of the links taken out: in
        // Interpolation, the corner of 35 degrees at point 6, between the dead
        // ends of points 12 and 13 (links of 115 and 189 px): the loop round
        // point 12, crossing link 6-12 at the crossing angle, ran 7 degrees off
        // link 6-13, 33 px from it, and the corner's trait, between the two,
        // changed level 16.7 px from the loop's line.
        f.push_back(AvecGraphe("free-hand 101", Eclaircie(MainLevee(25, 700, 110, 35, 157), 0.4, 157), "rand"));
        // Corners down to 30 degrees, a quarter of the links taken out: in
        // arrondi and celtique, the loop round the dead end at point 10 (link
        // 10-16), whose tip turns ten times tighter than its start, passes
        // the trait of the corner of 92 degrees at point 9 (links 9-14 and
        // 9-24) 0.93 w from its line. Its outer edge, the half's control
        // polygon moved out, its middle point at w/2, cut in before that
        // middle and ran out 0.045 w beyond w/2 after it, 0.39 w from the
        // corner trait's line.
        f.push_back(AvecGraphe("free-hand 141", Eclaircie(MainLevee(25, 700, 110, 30, 183), 0.25, 183), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out: in
        // zellige, the loop of the corner of 260 degrees at its point 6, of
        // degree two (links 6-19 and 6-23), faces the trait of the corner of
        // 148 degrees at point 8 (links 2-8 and 5-8) across their merged
        // face; the control next to the corner trait's middle lay 0.7 px
        // from the loop's polygon, by the control next to the loop's middle,
        // 17.9 px from it: drawing the first controls in, which leaves those
        // two where they are, did not part the bands.
        f.push_back(AvecGraphe("free-hand 72", Eclaircie(MainLevee(25, 700, 110, 35, 173), 0.25, 173), "rand"));
        // Likewise another knot, drawn at every crossing angle: at 60
        // degrees, the loops of the corner of 247 degrees at its point 16 and
        // of the corner of 282 degrees round point 23, of degree two, 114 px
        // apart across their merged face.
        f.push_back(AvecGraphe("free-hand 73", Eclaircie(MainLevee(25, 700, 110, 35, 97), 0.25, 97), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: at 60 degrees, the loop round the dead end
        // at its point 13 (link 13-17, 173 px) lies between two strands of
        // its merged face; drawn in away from both, in the curve drawers, to
        // 0.6 of its size, its middle point came 8.6 px short of its point.
        f.push_back(AvecGraphe("free-hand 87", Eclaircie(MainLevee(25, 700, 110, 35, 14), 0.25, 14), "rand"));
        f.back().aTousLesAngles = true;
        // The knot of free-hand 45 at a crossing angle of 60 degrees: the
        // loop round its point 9, of degree two (a corner of 318 degrees
        // between links 3-9 and 9-11), reaches across its merged face to
        // the trait of the corner of 103 degrees at point 18 (links 11-18
        // and 10-18), whose line it crosses twice. Drawn in away from each
        // other, the trait to half size and the loop to 0.7, the tenth above
        // the scale that brings its middle point in to point 9 (0.65), their
        // lines still lay 0.87 w apart, and both went back to their first
        // drawing.
        f.push_back(AuxCroisements(
            AvecGraphe("free-hand 88", Eclaircie(MainLevee(25, 700, 110, 35, 171), 0.25, 171), "rand"), 60));
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: at 60 degrees, in Alhambra, the rays of the
        // corner of 59.8 degrees at point 1 (links 1-24 and 1-25, of 274 and
        // 115 px) run within a degree of parallel, pointing at each other from
        // either side of the chord. Taken as not meeting, the trait turned at
        // the arriving ray's end and its half B left its crossing on link
        // 1-25 62 degrees off its ray, 2 degrees from the loop round the
        // outer corner of 218 degrees at point 25, and its edge came out on
        // the far side of that band.
        f.push_back(AvecGraphe("free-hand 90", Eclaircie(MainLevee(25, 700, 110, 35, 74), 0.25, 74), "rand"));
        f.back().aTousLesAngles = true;
        // Corners down to 35 degrees, a quarter of the links taken out, drawn
        // at every crossing angle: at 60 degrees, in zellige, the loop round
        // the outer corner of 245 degrees of its point 24, of degree two,
        // crosses on link 1-24 the trait of the corner of 43 degrees at
        // point 1, and the mitre of its band where its polygon turns
        // reached past that trait's level change, onto its far half's band,
        // while the level change's ends lay clear of the polygon's lines.
        f.push_back(AvecGraphe("free-hand 74", Eclaircie(MainLevee(25, 700, 110, 35, 31), 0.25, 31), "rand"));
        f.back().aTousLesAngles = true;
        // Likewise another knot at a crossing angle of 60 degrees: the half
        // of its trait 3 crossing trait 62, drawn in to six tenths, cleared
        // with its lines that trait's level change, but the mitre of its band
        // at its first control lay past it, on the far half's band.
        f.push_back(AuxCroisements(
            AvecGraphe("free-hand 93", Eclaircie(MainLevee(25, 700, 110, 35, 118), 0.25, 118), "rand"), 60));
        // Corners down to 30 degrees, a quarter of the links taken out: in
        // Encapsulation, the trait of the corner of 32 degrees at point 1
        // (links 1-24 and 1-9, points 9 and 24 not linked) was cut at 0.688
        // of its parameter with an edge 2.12 px inside the band crossing it,
        // within a hundredth of a band of the 2.16 px a trait is reshaped
        // for, and its band as drawn ended just past its crossing band's
        // edge.
        f.push_back(AvecGraphe("free-hand 97", Eclaircie(MainLevee(25, 700, 110, 30, 14), 0.25, 14), "rand"));
        // Corners down to 35 degrees, a quarter of the links taken out, at a
        // crossing angle of 60 degrees: in Encapsulation, the loops round the
        // dead ends at points 6 and 25, whose links leave point 3 45 degrees
        // apart (128 and 161 px), face each other across their merged face;
        // drawn in to nine tenths, their lines kept 0.91 of a band apart,
        // and the outer edge of the loop round point 25, fitted to its
        // half's offset, ran 0.04 of a band outside it, into the other band.
        f.push_back(AuxCroisements(
            AvecGraphe("free-hand 103", Eclaircie(MainLevee(25, 700, 110, 35, 54), 0.25, 54), "rand"), 60));
        // Likewise another knot: the loop round the dead end at point 15
        // (link 5-15, 237 px) and the loop round the outer corner of 265
        // degrees of point 22 (links 12-22 and 22-23) across the face from
        // it, their lines 0.91 of a band apart, were taken as clear, and
        // the dead end's outer edge ran 0.04 of a band outside its offset.
        f.push_back(AuxCroisements(
            AvecGraphe("free-hand 104", Eclaircie(MainLevee(25, 700, 110, 35, 182), 0.25, 182), "rand"), 60));
        // Corners down to 35 degrees, a quarter of the links taken out, at a
        // crossing angle of 30 degrees: in Interpolation, the loop round the
        // dead end at point 14, whose tip turns far tighter than its start,
        // passes within 0.12 w of the trait of the corner of 86 degrees at
        // point 25. Its outer edge, the half's control polygon moved out,
        // both ends at w/2, ran out 0.08 w beyond w/2 round the tip, with a
        // visible kink there, 0.38 w from that trait's line.
        f.push_back(AuxCroisements(
            AvecGraphe("free-hand 147", Eclaircie(MainLevee(25, 700, 110, 35, 195), 0.25, 195), "rand"), 30));
        // Corners down to 35 degrees, a quarter of the links taken out, at a
        // crossing angle of 60 degrees: in zellige, the traits of the corners
        // of 170 and 99 degrees at points 5 and 24 (links 5-22 and 5-9, 9-24
        // and 22-24) face each other across their merged face. Drawn in to
        // 0.9 they kept clear of each other, but went back to their first
        // drawing, their bands overlapping, with the loop round the dead end
        // at point 13: it ran into the second by that trait's crossing, and,
        // drawn in to half size, still into the loop of the corner of 313
        // degrees at point 22.
        f.push_back(AuxCroisements(
            AvecGraphe("free-hand 110", Eclaircie(MainLevee(25, 700, 110, 35, 42), 0.25, 42), "rand"), 60));
        // Likewise another knot at a crossing angle of 60 degrees: in
        // zellige, the polygon of the loop of the corner of 228 degrees at
        // its point 5 (links 5-23 and 5-12) turns by 30 degrees at the
        // control 3.2 px before its middle point on its half B; moved out to
        // the inner edge, that last leg ran back 0.07 px from the middle
        // point, along half A's, and the inner edge touched itself there.
        f.push_back(AuxCroisements(
            AvecGraphe("free-hand 112", Eclaircie(MainLevee(25, 700, 110, 35, 107), 0.25, 107), "rand"), 60));
        // Corners down to 30 degrees, a quarter of the links taken out: in
        // zellige, the polygon of the loop round the dead end at its point 25
        // (link 15-25) turns by 87 degrees at the control 8 px before its
        // middle point; moved out to the loop's inner edge, that last leg
        // ended before it started and ran back 3.4 px into the band.
        f.push_back(AvecGraphe("free-hand 113", Eclaircie(MainLevee(25, 700, 110, 30, 56), 0.25, 56), "rand"));
        // Likewise another knot: the loop round the dead end at point 15
        // (link 6-15), its polygon turning by 85 degrees at the control 7.7 px
        // before its middle point, ran back 3.3 px.
        f.push_back(AvecGraphe("free-hand 114", Eclaircie(MainLevee(25, 700, 110, 30, 153), 0.25, 153), "rand"));
        // Corners down to 25 degrees: in its triangle 8-15-24 (corners of 123,
        // 29 and 28 degrees, its crossing points leaving a circle of radius
        // 12.56 px, 0.56 px more than half a band), the star tip of the
        // corner of 123 degrees at point 8, its rays meeting beyond its
        // chord, runs into the crossing on the long side (link 15-24, 198
        // px), where the star tip of the border corner of 178 degrees at
        // point 15 (links 15-24 and 4-15) starts. In the star methods that
        // tip gave way as well: drawn in to 0.31 about its crossing points,
        // it kept them where they were and laid its halves down to 15
        // degrees off the link, and the chord of the corner of 29 degrees at
        // point 15, which runs on into it there, had no place for its level
        // change, on the chord or off it into its corner: it changed level
        // inside the band of the corner of 123 degrees, its far half on that
        // band.
        f.push_back(AvecGraphe("free-hand 124", MainLevee(25, 700, 110, 25, 84), "rand"));
        // Likewise another knot's triangle 9-16-25 (corners of 27, 125 and 28
        // degrees, a circle of radius 12.39 px): the tip of the corner of 125
        // degrees at point 16 runs into the crossing on link 9-25 (202 px),
        // where the star tip of the border corner of 173 degrees at point 9
        // starts.
        f.push_back(AvecGraphe("free-hand 125", MainLevee(25, 700, 110, 25, 132), "rand"));
        // A knot with corners down to 20 degrees: in Encapsulation, the trait
        // of the corner of 22 degrees at point 7, 55 px long, changes level
        // between the loop round that point (a corner of 224 degrees, drawn
        // out to its tip) and the trait of the corner of 117 degrees at point
        // 20. Its cut ended an edge 4.08 px inside the loop's band as that
        // band's chords run, 2.51 px as it is drawn; every shape clear of
        // the chords bent tighter than the trait, and it changed level with
        // that edge inside the loop's band.
        f.push_back(AvecGraphe("free-hand 143", MainLevee(25, 700, 110, 20, 142), "rand"));
        // Corners down to 20 degrees: in zellige, the halves of traits 10 and
        // 108 turn at their first controls, 1.0 and 0.9 px from their
        // crossings; moved out to the inner side of that turn, each first
        // control lay behind its crossing, and the edge's first leg ran back
        // along the edge of the half that runs on through the crossing, its
        // start 0.34 w from its own half's middle leg.
        f.push_back(AvecGraphe("free-hand 111", MainLevee(25, 700, 110, 20, 12), "rand"));
        // Likewise other knots: traits 82 and 113 (first legs 1.0 px, edges
        // 0.35 w from their halves), 23 and 43 (0.9 and 1.0 px), 2 and 90,
        // 82 and 88, and the half B of trait 88 (first leg 1.0 px, its edge
        // 2B 0.35 w from its half).
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{{"free-hand 115", 132},
                                                                               {"free-hand 116", 169},
                                                                               {"free-hand 119", 174},
                                                                               {"free-hand 120", 183},
                                                                               {"free-hand 121", 4}})
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 20, graine), "rand"));
        // Corners down to 20 degrees: its triangle 8-9-21 (corners of 23, 134
        // and 23 degrees, links of 114, 117 and 212 px) has its crossing
        // points leave a circle of radius 10.92 px, under half a band. The
        // wide corner's trait, at point 9, drawn in to about its chord,
        // crosses link 9-21 at some 23 degrees, beside the chord of the
        // corner at point 21. In the star methods that chord found no place
        // off it, up its corner, whose edges' ends lay a margin clear of the
        // strands crossed at both ends, at the steps it was looked for (at
        // best 0.523 w from them, 12.56 px): it stayed on its chord, its band
        // on the band of the wide corner's trait, and changed level inside
        // it.
        f.push_back(AvecGraphe("free-hand 130", MainLevee(25, 700, 110, 20, 106), "rand"));
        f.back().seulementEn = "Alhambra Voronoï";
        // Likewise another knot's triangle 7-18-24 (corners of 22, 23 and 136
        // degrees, links of 114, 118 and 214 px, a circle of radius 10.51 px).
        f.push_back(AvecGraphe("free-hand 132", MainLevee(25, 700, 110, 20, 135), "rand"));
        f.back().seulementEn = "Alhambra Voronoï";
        // The first free-hand graph with every link "2": each strand turns
        // back at every link, the pen nib's strands with them.
        f.push_back(AvecGraphe("free-hand 1 of links 2", MainLevee(22, 700, 110, 25, 11), "rand",
                               [](int, int) { return '2'; }));
        f.back().aTousLesAngles = true;
        // Free-hand graphs drawn at the factory settings (bands 10), points
        // 40 apart over 360 px: links of 40 to 104 px, as a designer sets
        // points down with the mouse on a small knot.
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{{"free-hand 4", 201}, {"free-hand 5", 207}})
            f.push_back(AuxReglagesDUsine(nom, MainLevee(40, 360, 40, 25, graine)));
        for (size_t k = f.size() - 2; k < f.size(); ++k) f[k].largeursDUsineJusqua = 7;
        // Likewise with corners down to 35 degrees and a quarter of the links
        // taken out: in zellige, the loop round its dead end 32 (link 3-32,
        // 93 px), drawn in to half size, passed 0.46 w beyond its point, and
        // the loop round point 26, of degree two (links 26-30 and 10-26),
        // 0.04 w inside its own.
        f.push_back(AuxReglagesDUsine("free-hand 46", Eclaircie(MainLevee(40, 360, 40, 35, 113), 0.25, 113)));
        f.back().largeursDUsineJusqua = 7;
        // Likewise at the factory settings, a quarter of the links taken out,
        // corners down to 35 degrees: in Encapsulation, the loop round the
        // dead end at its point 12 (link 1-12) faces the loop round the outer
        // corner of 291 degrees of point 7, of degree two, across their merged
        // face; drawn in to half its size, it passed 0.95 w inside its point.
        f.push_back(AuxReglagesDUsine("free-hand 49", Eclaircie(MainLevee(40, 360, 40, 35, 163), 0.25, 163)));
        // Likewise with corners down to 35 degrees: in Interpolation, the
        // trait of the corner of 43 degrees at point 9 leaves its crossing
        // on link 9-15 24 degrees off its chord and comes into the one on
        // link 9-12 70 degrees off it, turning there on a radius of 0.26
        // band with the rule's short control: its band's inner edge came
        // within 0.37 w of its line.
        f.push_back(AuxReglagesDUsine("free-hand 50", MainLevee(40, 360, 40, 35, 167)));
        // Likewise with corners down to 35 degrees: in zellige, its trait
        // 110, cut 0.01 px short of the depth a trait is reshaped for inside
        // the curve of trait 88's half crossing its end, ended an edge 0.1 px
        // past it inside that half's polygon, kept from that measure by the
        // cut of trait 106, 0.5 px deep (as free-hand 59).
        f.push_back(AuxReglagesDUsine("free-hand 60", MainLevee(40, 360, 40, 35, 134)));
        // Likewise with corners down to 35 degrees, a quarter of the links
        // taken out: in zellige, the half of trait 77 drawn in to four tenths
        // cleared with its lines the level change of trait 114, which it
        // crosses, but the mitre of its band at a control lay past it; drawn
        // in to three tenths it clears it, the inner edge of its band folding
        // 0.1 w at its middle point.
        f.push_back(AuxReglagesDUsine("free-hand 94", Eclaircie(MainLevee(40, 360, 40, 35, 53), 0.25, 53)));
        // Likewise with corners down to 35 degrees, a quarter of the links
        // taken out: the trait of the corner of 35 degrees at its point 14,
        // between links 14-40 and 14-32, point 32 a dead end. Cut at its
        // middle, clear of the chords of the dead end's loop, it changed level
        // with an edge 0.44 w from the loop's median line, inside its band
        // (arrondi, celtique).
        f.push_back(AuxReglagesDUsine("free-hand 56", Eclaircie(MainLevee(40, 360, 40, 35, 12), 0.25, 12)));
        // Likewise at the factory settings, a quarter of the links taken out,
        // corners down to 35 degrees: in Encapsulation, the loop round a
        // point of degree two of a corner of 299, 321 and 306 degrees (point
        // 9, links 4-9 and 9-17; point 14, links 5-14 and 14-31; point 24,
        // links 4-24 and 24-28) has its frame tip 55 to 60 px beyond its
        // point, links there being some 40 px, over the bands of the corners
        // across its merged face; drawn in to half size it still lay on them.
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 62", 15}, {"free-hand 63", 87}, {"free-hand 64", 27}})
            f.push_back(AuxReglagesDUsine(nom, Eclaircie(MainLevee(40, 360, 40, 35, graine), 0.25, graine)));
        // Likewise with corners down to 35 degrees and a quarter of the links
        // taken out: in zellige, the trait of the corner of 37 degrees at its
        // point 26 (links 2-26 and 23-26, points 2 and 23 not linked) was cut
        // with an edge 1.05 px inside the band crossing link 2-26, where
        // 0.65 px is allowed, and, in a face that is no triangle, not
        // reshaped.
        f.push_back(AuxReglagesDUsine("free-hand 68", Eclaircie(MainLevee(40, 360, 40, 35, 197), 0.25, 197)));
        // Likewise with corners down to 35 degrees and a quarter of the links
        // taken out: in Encapsulation, the trait of the corner of 130 degrees
        // at point 13 (links 13-40 and 9-13), drawn in to half size away from
        // the loop round point 36, of degree two, turned tighter beside its
        // crossing on link 9-13 and came over the level change of the trait
        // of the corner of 35 degrees there (links 9-13 and 13-16), whose
        // edge then ended 0.42 w from its line.
        f.push_back(AuxReglagesDUsine("free-hand 78", Eclaircie(MainLevee(40, 360, 40, 35, 147), 0.25, 147)));
        // taken out: in zellige, the loop round the dead end at point 17 (link
        // 14-17) leaves its crossing beside the trait of the corner of 39
        // degrees at point 14 (links 14-17 and 14-22), which changes level 9.3
        // px from it. Drawn in until its band kept clear of that trait's
        // cross-section there, its half turned away at its first control,
        // 5.2 px from the crossing, and the mitre of its band lay 0.02 px past
        // the cross-section, 0.38 w from the line of the trait's far half.
        f.push_back(AuxReglagesDUsine("free-hand 84", Eclaircie(MainLevee(40, 360, 40, 35, 43), 0.25, 43)));
        // Likewise with corners down to 35 degrees and a quarter of the links
        // taken out: in arrondi and celtique, as in free-hand 141, the loop
        // round the dead end at point 38 (link 23-38) passes the trait of the
        // corner of 180 degrees at point 28 (links 16-28 and 19-28) 0.91 w
        // from its line, and its outer edge ran out to 0.40 w from it.
        f.push_back(AuxReglagesDUsine("free-hand 142", Eclaircie(MainLevee(40, 360, 40, 35, 92), 0.25, 92)));
        // Likewise with corners down to 35 degrees: in Interpolation, the
        // trait of the corner of 36 degrees at point 4 (links 4-25 and 4-15),
        // 20 px long, leaves its crossing on link 4-25 54 degrees off the
        // strand across it, whose band lies along it for half its length; its
        // cut went against the band crossing its other end square (the trait
        // of the corner of 53 degrees at point 4), the section along that
        // band's edge, its end 0.4 px outside it, and the half past it lay on
        // that band (also with a quarter of the links taken out, seed 169).
        f.push_back(AuxReglagesDUsine("free-hand 117", MainLevee(40, 360, 40, 35, 169)));
        // Likewise: the trait of the corner of 47 degrees at point 5 (links
        // 5-32 and 5-37), 20 px long, leaves link 5-37 56 degrees off the
        // trait of the corner of 85 degrees at point 37; cut 5.4 px from its
        // crossing on link 5-32, which the trait of the corner of 80 degrees
        // at point 5 crosses nearly square, its half past the cut lay on that
        // band, whose edge crossed the section 3.2 px from its median line.
        f.push_back(AuxReglagesDUsine("free-hand 118", MainLevee(40, 360, 40, 35, 156)));
        // Likewise with a quarter of the links taken out: in Interpolation,
        // the trait of the corner of 37 degrees at point 2, 20 px long, turns
        // tightly beside the flat corner of 187 degrees across its face, not
        // a triangle; its cut ended the inner edge of its under half 1.29 px
        // inside the band of the strand crossing it at link 2-23, and it was
        // not reshaped, as it would have been in a triangle.
        f.push_back(AuxReglagesDUsine("free-hand 126", Eclaircie(MainLevee(40, 360, 40, 35, 177), 0.25, 177)));
        // The graphs the generators draw, at the factory settings (bands 10)
        // on the generators' own sizes: the sample documents of the solids'
        // nets (sides of 60), a patch of the triangular grid at its step, the
        // vertex figures of the tilings (the ring of polygons about a point,
        // sides of 30) and fractal polygons (sides of 300 split down to 75
        // or so).
        for (size_t i = 0; i < PatronsSolides::kSolides.size(); ++i) {
            const std::string fichier(PatronsSolides::kSolides[i].Fichier);
            f.push_back({"net " + fichier.substr(0, fichier.find('.')), [i, fichier](EngineDoc& e, const Methode& m) {
                             DocumentFile::OuvrirDocumentDepuisTexte(
                                 e.doc, AvecMethode(PatronsSolides::TexteEchantillon(static_cast<int>(i)), m.nom),
                                 fw::FolderItem(std::filesystem::path(fichier)));
                         }});
            f.back().largeursDUsineJusqua = 12;
            f.back().aTousLesAngles = true;
        }
        f.push_back(AuxReglagesDUsine("triangular grid", GrilleTriangulaire(7, 8)));
        f.back().largeursDUsineJusqua = 7;
        f.back().aTousLesAngles = true;
        for (std::string_view type : GenerateursFormes::kConfigurationsSommet) {
            f.push_back({"vertex figure " + std::string(type), [type](EngineDoc& e, const Methode& m) {
                             OuvrirAuxReglagesDUsine(e, m);
                             e.doc.CanvasSommet.EtatBouton = true;
                             e.doc.DessinerUnPolygone = false;
                             e.Points({{300, 300}, {330, 300}});
                             std::string cotes(type);
                             std::replace(cotes.begin(), cotes.end(), '.', ';');
                             DessinSommet(e.doc, 300, 300, 330, 300, cotes);
                         }});
            // (12 where the figure has no triangle.)
            const bool triangle = ("." + std::string(type) + ".").find(".3.") != std::string::npos;
            f.back().largeursDUsineJusqua = triangle ? 7 : 12;
            f.back().aTousLesAngles = true;
        }
        for (auto [n, niveaux] : std::vector<std::pair<int, int>>{{3, 2}, {4, 2}, {5, 1}, {6, 1}}) {
            f.push_back({"fractal " + std::to_string(n) + ", " + std::to_string(niveaux) + (niveaux > 1 ? " levels" : " level"),
                         [n = n, niveaux = niveaux](EngineDoc& e, const Methode& m) {
                             OuvrirAuxReglagesDUsine(e, m);
                             e.doc.DessinerUnPolygone = true;
                             e.Points({{200, 200}, {500, 200}});
                             e.doc.NbIterationsSierpinski = niveaux;
                             e.doc.CompteurRecursif = 0;
                             DessinPolygoneFractalSierpinski(e.doc, 200, 200, 500, 200, n);
                         }});
            f.back().largeursDUsineJusqua = 12;
            f.back().aTousLesAngles = true;
        }
        {
            // A grid with links taken out and tails hung on: dead ends.
            std::mt19937 rng(7);
            planes::Graph g = planes::Grid(5, 6, 90, rng, 0.8, 80, 80);
            const int n = static_cast<int>(g.points.size());
            g.points.push_back({80 + 5 * 90 + 90, 80 + 90});
            g.links.emplace_back(12, n + 1);
            g.points.push_back({80 + 2 * 90, 80 - 90});
            g.links.emplace_back(3, n + 2);
            f.push_back(AvecGraphe("grid 5x6 with dead ends", g));
        }
        f.push_back(AvecGraphe("grid 5x5 with walls", Grille(5, 5), "dent176", [](int a, int b) {
            return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
        }));
        // Free-hand graphs with those walls, corners down to 35 degrees. The
        // star methods draw a wall as a crossing of code "1", but their
        // outlines followed the strands through the crossings by the graph's
        // code, and at a wall took none to go on: a strand that bends at its
        // crossing on a wall had its two halves' bands end square to each,
        // apart, and the half underneath was not cut along the band on top.
        //   175: in Alhambra the strand of the traits of the corners of 44
        //        and 229 degrees at points 4 and 24 bends 8 degrees on the
        //        wall 4-24 (code "4"), its ends apart; in Voronoï the half
        //        underneath on the wall 9-19 (code "4"), of a strand bending
        //        12 degrees there, came out on the far side of the band on
        //        top, itself bent 24 degrees.
        //   176: in Alhambra, on the wall 12-23 (code "3"), the strand on top
        //        bends 23 degrees, and the edge of the straight half
        //        underneath (trait 51) ended inside its band.
        //   177: in Alhambra, on the wall 2-23 (code "3"), the strand of
        //        traits 98 and 5 bends 23 degrees under that of traits 94 and
        //        8, trait 8 turning at its tip just past the crossing: the
        //        corner of trait 98's end stood out past the band on top,
        //        into trait 8's other half, and the band on top ended inside
        //        the band underneath.
        //   178: in Voronoï, on the wall 17-25 (code "4"), the half
        //        underneath (trait 98) of a strand bending 10 degrees ran a
        //        sliver of its band out past the band on top, bent 17
        //        degrees, 0.6 w from its median line 34 px past the crossing.
        //   179: in Voronoï, on the wall 2-13 (code "3"), both strands bend,
        //        38 and 33 degrees, each from a corner of 38 or 36 degrees
        //        to one of 57 or 63: their ends stood out up to 0.65 w from
        //        their median lines, into each other's bands.
        // (176 to 179 in the star methods alone: the other methods draw the
        // walls as walls, and fail on these graphs on their own account.)
        for (auto [nom, graine, methodes] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
                 {"free-hand 175", 43, ""},
                 {"free-hand 176", 15, "Alhambra Voronoï"},
                 {"free-hand 177", 111, "Alhambra Voronoï"},
                 {"free-hand 178", 31, "Alhambra Voronoï"},
                 {"free-hand 179", 131, "Alhambra Voronoï"}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = methodes;
        }
        // The same walls on free-hand knots 7, 15 and 19 (free-hand 245 to
        // 247), in interpolation: a strand crosses a transverse wall at its
        // own point, 0.75 w from the link's middle towards the end it turns
        // round (CoeffLargeurBandeT 1.5), at its own angle, and bends round
        // that end right after. The bands' edges started on the link's line
        // where the median's tangent line, moved out w/2, meets it (w/2 over
        // the sine from the crossing point), past the point where the
        // median had bent away: 0.61 to 0.71 w off their median lines there
        // and along the edges' first legs (on 246 the outer edges of the two
        // strands of link 21-24 met in one point at its middle). They start
        // where the cut comes w/2 from the median line of the two halves
        // that meet there, along that line. (245 in interpolation alone: the
        // other methods fail on that knot on their own account.)
        for (auto [nom, graine, methodes] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
                 {"free-hand 245", 7, "Interpolation"}, {"free-hand 246", 15, ""}, {"free-hand 247", 19, ""}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = methodes;
        }
        // Knots of the same kind drawn by zellige: on the inner side of a
        // half that turns tighter than half the band just past a wall, the
        // edges of the two halves start together past the fold of the first
        // sub-piece's offset, and that edge's polygon ran out into the band
        // and back, a spike 0.28 w from its median line (trait 96 of
        // free-hand 257), 0.29 w (trait 41 of free-hand 258).
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 257", 1}, {"free-hand 258", 23}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "zellige";
        }
        // The same on the far side of a longitudinal wall (code "4"), where
        // the inner edges' start lay behind the first controls and moved onto
        // them: the edge's first leg had no length, its middle leg ran back
        // against its half's and its last leg turned back past the start to
        // the end, a spike 0.21 w from its median line (trait 49 of
        // free-hand 339; free-hand 340 alike).
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 339", 12}, {"free-hand 340", 29}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "zellige";
        }
        // Knots of the same kind drawn by arrondi and celtique: a half that
        // leaves a wall along it and turns straight back to its middle point
        // has a long first leg and a short last one. Its outer edge, its
        // control polygon moved out round that turn, could not have its
        // middle brought to w/2 (its last leg would have had to turn back),
        // and ran out 0.70 w from its median line (trait 26 of free-hand
        // 341, traits 45 and 47 there 0.66 and 0.68 w), 0.61 and 0.62 w
        // (traits 16 and 45 of free-hand 342). (In arrondi and celtique
        // alone: zellige fails on these knots on its own account.)
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 341", 11}, {"free-hand 342", 61}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "arrondi celtique";
        }
        // Edges of no first leg, as there, whose end lies ahead of the
        // start: the edge folded along its middle leg, out past its end and
        // back. Where the inner
        // edges of the trait's two halves cross on that fold, the middle's
        // cut takes it away; elsewhere its tip lay inside the bands, a spike
        // 0.07 w from its median line (trait 6 of free-hand 301), 0.16 w
        // (trait 76 of free-hand 302).
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 301", 3}, {"free-hand 302", 13}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "zellige";
        }
        // The same in arrondi and celtique: at a wall the strand's two halves
        // leave its crossing point in line, square to the cut, and the edges
        // start on the cut w/2 either side. Where a half turns tighter than
        // half the band just past the wall, the offset on the inner side
        // folds back across the cut: the inner edge from the cut, inside
        // that half's band, ran on into it and back, a spike 0.30 w from the
        // median line (trait 92 of free-hand 304), 0.35 w (trait 35 of
        // free-hand 305). It starts where the two halves' offsets meet past
        // the fold.
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 304", 35}, {"free-hand 305", 52}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "arrondi celtique";
        }
        // Where the half from the wall is about as long as the band is wide
        // (0.8 to 1.0 w along it), the two inner offsets cross only past its
        // middle point, on its trait's other half, and the inner edge from
        // the cut still ran into the band and back: 0.19 w from the median
        // line at trait 62 of free-hand 285, 0.35 w at trait 65 of 286, 0.30
        // w at trait 97 of 287, and the bands beside those ends ran into
        // each other's. Each strand is followed on along the rest of its
        // trait; the edge of the short half is then that point alone, the
        // other half's edge is cut there. At trait 62 of 285 (and at trait
        // 97 of 287) the end from the outer edge's start to that point left
        // both halves on one side: the outer start turns onto the line from
        // it through the wall's point. (In free-hand 288 the edge 1B of
        // trait 32 so became a point, 0.23 w into the band before; the check
        // read the rounding of its trace as a loop of 0.11 w.)
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 285", 2}, {"free-hand 286", 7}, {"free-hand 287", 8}, {"free-hand 288", 184}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "arrondi celtique";
        }
        // The same ends in zellige, whose straight drawer met no offset past
        // the middle point: where the half from the wall is about as long as
        // the band is wide, the middle's cut left a backwards piece of the
        // inner edge inside the band at the wall, 0.16 w from the median line
        // (trait 13 of free-hand 307), 0.29 w (trait 44 of 309), 0.32 w
        // (trait 102 of 310), and the bands on either side of the wall ran
        // into each other's. The fold
        // search follows each strand on along the rest of its trait there
        // too; the short half's edge is that point alone, the edge across
        // the wall starts at it on its polygon, and the outer edges' start
        // alone moves, its first leg running on straight to its control.
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 307", 10}, {"free-hand 309", 25}, {"free-hand 310", 27}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "zellige";
        }
        // And where that end from the outer edges' start to the point past
        // the middle already passes the wall's point with the two halves on
        // either side of it, so that the outer start stays: the meeting was
        // dropped with it, and the inner edges across the wall met on the
        // cut in a stub inside the bands, the band across the wall running
        // into it 0.40 w from its median line (traits 50 and 65 at
        // (554.9, 367.0) in free-hand 346, traits 8 and 9 at (414.7, 598.2)
        // in 347). Such a meeting is taken too. And an inner edge from a
        // wall folded back to a tip 0.18 w from its median line (trait 36 at
        // (554.0, 246.2) in free-hand 348), 0.15 w (trait 89 at (299.6,
        // 478.5) in 349), its first leg under two pixels long and running on
        // the half's way, past the fold: it runs straight from its start to
        // its end, as where that leg has no length. And where the other
        // half's edge ends at the point past the middle, it was cut there as
        // a cubic: its polygon's controls moved in off its corners, and the
        // leg between them ran in across the corner where the half turns a
        // right angle at its control, 0.34 w from the median line (trait 33
        // at (521.6, 514.9) in free-hand 350). It is cut on its polygon.
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 346", 7},
                 {"free-hand 347", 24},
                 {"free-hand 348", 8},
                 {"free-hand 349", 169},
                 {"free-hand 350", 173}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "zellige";
        }
        // Knots of the same kind at bands 20, in Encapsulation: round the
        // dead end at the end of a longitudinal wall (code "4": point 19 of
        // link 2-19 in free-hand 325, point 20 of link 8-20 in free-hand
        // 326) the two halves run along both sides of the link and curve in
        // to the tip nearer than the band, their inner offsets meeting well
        // short of it. The inner end of the mitred tip, half the band beside
        // the two end tangents, lay 0.35 w from both median lines (traits 80
        // and 77). (Neither in interpolation, nor 325 in zellige: they fail
        // on these knots on their own account.)
        for (auto [nom, graine, methodes] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
                 {"free-hand 325", 83, "arrondi celtique plume Encapsulation Alhambra Voronoï"},
                 {"free-hand 326", 174, "arrondi celtique zellige plume Encapsulation Alhambra Voronoï"}}) {
            Famille murs = AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            });
            murs.ouvrir = [ouvrir = murs.ouvrir](EngineDoc& e, const Methode& m) {
                ouvrir(e, m);
                e.doc.LargeurBande = 20;
            };
            f.push_back(murs);
            f.back().seulementEn = methodes;
        }
        // The same walls in Encapsulation, which started no edge at a wall
        // where the classic outlines do: the inner edge from the cut ran on
        // into the band past the fold and back, 0.36 w from its median line
        // at trait 83 of free-hand 289, 0.26 w at trait 96 of 303, 0.30 w at
        // trait 92 of 306, and in 289 and 303 the bands beside those ends ran
        // into each other's. Its edges start at walls as the classic ones
        // do, where the halves' offsets meet past the fold, or past the
        // short half's middle point. (Not in zellige nor interpolation,
        // which fail on 289 and 303 on their own account.)
        for (auto [nom, graine, methodes] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
                 {"free-hand 289", 22, "arrondi celtique plume Encapsulation Alhambra Voronoï"},
                 {"free-hand 303", 51, "arrondi celtique plume Encapsulation Alhambra Voronoï"},
                 {"free-hand 306", 35, nullptr}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            if (methodes) f.back().seulementEn = methodes;
        }
        // And drawn by interpolation: where the strand bends tighter than
        // half the band right at a wall's point, the edge on the inside of
        // the bend started on the cut inside the band and hooked back from
        // there, 0.31 w from its median line at the transverse wall of trait
        // 9 of free-hand 318, 0.36 w at the longitudinal wall of trait 2 of
        // 319, 0.35 w at that of trait 91 of 322. It starts where the offsets
        // of the two halves that meet at the wall cross past the fold. On 320
        // and 321 (traits 30 and 101, 0.36 w and 0.27 w) the cut crosses the
        // median line aslant, and the end from the outer edge's start to that
        // point left both halves on one side: the outer start turns onto the
        // line from it through the crossing point. (322 in interpolation
        // alone: the pen nib fails on that knot on its own account.)
        for (auto [nom, graine, methodes] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
                 {"free-hand 318", 149, ""},
                 {"free-hand 319", 193, ""},
                 {"free-hand 320", 54, ""},
                 {"free-hand 321", 198, ""},
                 {"free-hand 322", 1, "Interpolation"}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = methodes;
        }
        // The same where the half from the wall is shorter than the fold
        // needs: the two offsets cross only past its middle point, on along
        // the rest of its trait, and the search that stopped at the half's
        // end left the inner edge on the cut, hooked 0.17 w from its median
        // line (trait 14 of free-hand 292), 0.30 w (trait 65 of free-hand
        // 293). That point is then the half's edge alone, and the trait's
        // other half's edge ends there. (In interpolation alone: the other
        // methods fail on these knots on their own account.)
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 292", 9}, {"free-hand 293", 14}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = "Interpolation";
        }
        // The same walls where a strand runs round the outside of a point
        // between two longitudinal walls "4": both halves reach the corner
        // along lines 18 px off the links (CoeffLargeurBandeL 1.5), and the
        // tip lay out at its own length (a quarter of the two half links),
        // about twice as far: the median line bent away from the point off
        // each wall before it turned round it. Trait 45 of free-hand 361,
        // round point 11 (268.5 degrees, links 17-11 and 11-3), its tip 37.3
        // px out, bent 17 degrees the wrong way off each wall and turned back
        // by 122 degrees between; trait 35 of 362 round point 9 (220.4
        // degrees, a tip 39.0 px out, blended with the halved cubic), by 52
        // degrees; trait 22 of 363 round point 5 (311.7 degrees, 38.9 px), by
        // 146 degrees (arrondi, celtique, pen nib: their shared median line).
        // The tip comes in to the walls' offset, its tangents up to the
        // walls' lines. (363 not in interpolation, which fails on that knot
        // on its own account.)
        for (auto [nom, graine, methodes] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
                 {"free-hand 361", 162, ""},
                 {"free-hand 362", 69, ""},
                 {"free-hand 363", 25, "arrondi celtique zellige plume Encapsulation Alhambra Voronoï"}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
            f.back().seulementEn = methodes;
        }
        // And where the strand crosses the wall's link aslant and bends, not
        // tighter than half the band, towards the cut on one side: the edge
        // on that side started on the cut inside the band, and the edges of
        // the two traits across the wall met there in a notch, 0.35 w from
        // the median line (trait 7 of free-hand 351; 0.34 w at trait 84),
        // 0.36 w (trait 86 of free-hand 352); at trait 93 of 352 an edge so
        // started ran out to 0.61 w from the median line along its half. The
        // whole cut lies within the band on that side: both edges of such an
        // end start square to the median line at the crossing point, w/2 off
        // it.
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 351", 29}, {"free-hand 352", 107}})
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand", [](int a, int b) {
                return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
            }));
        // Drawn by interpolation, a third of the links "2" shifted sideways
        // 0.15: the strand runs on through such a link's point in line, into
        // the half of the trait at the link's other point, as across a
        // longitudinal wall, and where it bends tighter than half the band
        // there the inner edge started on the cut inside the band and hooked
        // back, 0.27 w from its median line (trait 24 of free-hand 294; 0.27
        // w and 0.34 w at traits 15 and 100), 0.37 w (trait 43 of free-hand
        // 295). (In interpolation alone, as above.)
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 294", 3}, {"free-hand 295", 7}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand",
                                   [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0, 0.15));
            f.back().seulementEn = "Interpolation";
        }
        // The same knots drawn by the star methods: at such a point the
        // strand folds back sharper than 60 degrees (42 degrees between
        // traits 48 and 100 of free-hand 371, 35 between traits 15 and 43 of
        // free-hand 372), both bands end on the one square cut, laid on each
        // other, and the inner edges of the two traits first meet only past
        // the short half's middle point (its half there is 0.98 w and 1.17 w
        // long): each inner edge ran on inside the other band, round that
        // middle point into its trait's next half, 0.34 w and 0.35 w from
        // that median line, and the short trait's edge showed across the
        // long one's band. Both inner edges now end where they meet, as at
        // a V, and the fold's end runs along the cut between the outer
        // edges.
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 371", 3}, {"free-hand 372", 7}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand",
                                   [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0, 0.15));
            f.back().seulementEn = "Alhambra Voronoï";
        }
        f.push_back(AvecGraphe("grid 5x5 shifted 0.15", Grille(5, 5), "dent176", {}, 0.15, 0));
        f.push_back(AvecGraphe("grid 5x5 of 2 shifted 0.15", Grille(5, 5), "dent176",
                               [](int, int) { return '2'; }, 0, 0.15));
        // A free-hand knot with a third of its links "2" shifted sideways
        // 0.3, bands 10. Where the two traits that turn back at such a
        // crossing curve in towards each other, the inner edges started
        // where the edge lines meet the link's perpendicular, w / (2 cos 45)
        // from the crossing point: on link 11-16 the half of the trait round
        // point 11, hardly longer than the band is wide, passes 0.3 w from
        // there, and its inner edge came into the band (arrondi, celtique).
        f.push_back(AuxCroisements(AvecGraphe("free-hand 220", MainLevee(25, 700, 110, 35, 56), "rand",
                                              [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0, 0.3),
                                   45, 10));
        f.back().seulementEn = "arrondi celtique Encapsulation";
        // The same kind of knot, bands 10, its links "2" shifted sideways 0.3.
        // The shift brings the crossing points of a narrow corner towards each
        // other, off both links, while the controls keep the lengths the
        // corner's sides give them: in free-hand 332 the trait round the 45
        // degree corner at point 7 (links 7-8 and 7-11), its crossing points
        // 16 px apart and its controls reaching past where its tangents meet,
        // crossed itself and curled round the wrong way, 7.4 w from its
        // corner's point on the far side (arrondi, celtique, zellige, pen nib);
        // in free-hand 333 the trait round the 56 degree corner at point 12
        // (links 12-3 and 12-21) bent one way between two bends the other, a
        // dent of 48 degrees (arrondi, celtique, pen nib). Encapsulation's
        // traits of narrow corners take the same controls, and did the same.
        for (auto [nom, graine, methodes] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
                 {"free-hand 332", 18, "arrondi celtique zellige plume Encapsulation"},
                 {"free-hand 333", 9, "arrondi celtique plume Encapsulation"}}) {
            f.push_back(AuxCroisements(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand",
                                                  [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0,
                                                  0.3),
                                       45, 10));
            f.back().seulementEn = methodes;
        }
        // The same links "2" shifted sideways 0.15, bands 14. Where a trait's
        // half from such a crossing is about as short as the band is wide,
        // the two inner offsets of the V cross only past its middle point,
        // on the trait's other half, and the inner edges kept their start
        // where the edge lines meet: a stub into the band, 0.35 w from the
        // median line at trait 83 in free-hand 283, trait 48 in free-hand
        // 284 (arrondi, celtique).
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{{"free-hand 283", 13},
                                                                                {"free-hand 284", 52}}) {
            f.push_back(AuxCroisements(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand",
                                                  [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0,
                                                  0.15),
                                       45, 14));
            f.back().seulementEn = "arrondi celtique";
        }
        // The same links "2" shifted sideways 0.3, where such a start past
        // the middle point of a trait is found on its other half: that
        // half's edge was left where it comes nearest to the point at its own
        // start (free-hand 290, a quarter of the links taken out, bands 12:
        // trait 20 round the V at (722.9, 543.8)), or where the trait's other
        // end finds one on the same side too (free-hand 291, bands 16: the
        // short trait 95 between the V's at (486.5, 387.7) and (501.4,
        // 373.8)), and the trait kept its inner edge's start while the other
        // trait of the V started its own at the point: the two bands did not
        // join (arrondi, celtique), and the edge kept was a stub into the
        // band, 0.35 w from the median line. (Where both ends of the short
        // trait so start on one side, the bands of its two neighbours lie on
        // each other beside it, and elsewhere in free-hand 291 two narrow
        // faces leave the bands no room.)
        for (auto [nom, graine, part, largeur] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 290", 18, 0.25, 12}, {"free-hand 291", 33, 0, 16}}) {
            planes::Graph g = MainLevee(25, 700, 110, 35, graine);
            if (part > 0) g = Eclaircie(g, part, graine);
            Famille c = AvecGraphe(nom, std::move(g), "rand",
                                   [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0, 0.3);
            c.ouvrir = [ouvrir = c.ouvrir, largeur](EngineDoc& e, const Methode& m) {
                ouvrir(e, m);
                e.doc.LargeurBande = largeur;
            };
            f.push_back(std::move(c));
            f.back().seulementEn = "arrondi celtique";
        }
        // Such a start past the middle point of a trait, where the end from
        // the outer edges' start to it passes s 0.117 w off (free-hand 323, a
        // quarter of the links taken out, shifted sideways 0.15, bands 20:
        // trait 56 round the V at (433.4, 168.4)) or 0.120 w off (free-hand
        // 324, shifted sideways 0.3, bands 16: trait 38 round the V at
        // (742.1, 413.6)), under the eighth of the band within which that end
        // is moved onto s. The outer start moves by more, 0.126 and 0.129 w
        // (its share of the move), and that was read as the end's offset: the
        // V was left, and the inner edge kept its stub into the band, 0.27 and
        // 0.32 w from the median line (arrondi, celtique).
        for (auto [nom, graine, cote, largeur] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 323", 105, 0.15, 20}, {"free-hand 324", 77, 0.3, 16}}) {
            Famille c = AvecGraphe(nom, Eclaircie(MainLevee(25, 700, 110, 35, graine), 0.25, graine), "rand",
                                   [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0, cote);
            c.ouvrir = [ouvrir = c.ouvrir, largeur](EngineDoc& e, const Methode& m) {
                ouvrir(e, m);
                e.doc.LargeurBande = largeur;
            };
            f.push_back(std::move(c));
            f.back().seulementEn = "arrondi celtique";
        }
        // The same links "2" shifted sideways 0.15, bands 24, where the check
        // misread the band on top. In free-hand 335 the inner edges of the V
        // of traits 45 and 90 at (107.7, 328.5) start where their offsets
        // meet, past the middle point of trait 90, on top at both its ends:
        // the start of half A of trait 45, underneath, lies on the edge of
        // that band, w/2 from its median line, but only half B's line was
        // taken for the band on top (arrondi, celtique). In the pen nib, the
        // two strands of such a crossing turn back at their points 24.3 px
        // (free-hand 336, trait 77 at (686.8, 398.5)) and 28.8 px apart
        // (free-hand 337, trait 96 at (313.1, 544.5)): the other strand's band
        // was drawn on a whole width past its point along its tangent, where
        // it turns back into its other half, and the level change of the half
        // beside it lay inside that band that is not drawn.
        for (auto [nom, graine, methodes] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
                 {"free-hand 335", 668, "arrondi celtique"},
                 {"free-hand 336", 121, "plume"},
                 {"free-hand 337", 94, "plume"}}) {
            f.push_back(AvecGraphe(nom, MainLevee(25, 700, 110, 35, graine), "rand",
                                   [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0, 0.15));
            f.back().seulementEn = methodes;
        }
        // The same links "2" shifted sideways 0.3, bands 16, in
        // Encapsulation: trait 90 is mitred round the border point at (143,
        // 106), a corner of 309 degrees, and its half B runs in to the mitre
        // through an S (a first leg of 129 px, a turn of 135 degrees one way,
        // then 88 back). Its edges, that half's control polygon moved out,
        // bulged out of the band through the last bend: the inner one 0.67 w
        // from the median line, the outer one past 0.6 w. (Arrondi, celtique
        // and interpolation fail on this knot on their own account.)
        {
            Famille c = AvecGraphe("free-hand 308", MainLevee(25, 700, 110, 35, 238), "rand",
                                   [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }, 0, 0.3);
            c.ouvrir = [ouvrir = c.ouvrir](EngineDoc& e, const Methode& m) {
                ouvrir(e, m);
                e.doc.LargeurBande = 16;
            };
            f.push_back(std::move(c));
            f.back().seulementEn = "zellige plume Encapsulation Alhambra Voronoï";
        }
        // Free-hand knots with their crossings shifted along the links. In
        // zellige, at DeltaCroisement 0.3, the traits round the corners of 40
        // degrees at points 21 and 25 (triangle 6-21-25) turn tight into
        // their middle points: on the inner side an edge's middle leg, moved
        // out, runs back, and the lines of its first and last legs meet 0.6
        // px past the end it shares with the other half's edge. Cut there,
        // its last leg ran back from there to that end, over the other edge:
        // a spike, a loop of 0.18 w to the check.
        f.push_back(AvecGraphe("free-hand 155", MainLevee(25, 700, 110, 35, 165), "rand", {}, 0.3, 0));
        f.back().seulementEn = "zellige";
        // Corners down to 35 degrees, the crossings shifted along the links
        // by 0.15 (free-hand 160, 161), by 0.3 (162, 163), and by 0.15 with
        // a quarter of the links taken out (164), in interpolation: the
        // strands round each point crossed the links at the crossing angle,
        // leaning along them, where the rule's chain ran flatter, and the
        // bands, cut on the links' lines w/2 over the sine from the
        // crossings, ran up to 0.69 w off their lines where these curved
        // away right after (on free-hand 160, the corner of 35 degrees at
        // point 5 left link 5-8 at 45 degrees, its outer edge 0.62 w off
        // its line); the edges of halves on top ended inside the other
        // strand's band beside the links, those of halves underneath
        // started outside the band on top, and on free-hand 160 and 164
        // bands ran into each other's away from the crossings. (Drawn in
        // interpolation alone: the other methods' shifted crossings fail on
        // these knots in ways of their own.)
        f.push_back(AvecGraphe("free-hand 160", MainLevee(25, 700, 110, 35, 18), "rand", {}, 0.15, 0));
        f.back().seulementEn = "Interpolation";
        f.push_back(AvecGraphe("free-hand 161", MainLevee(25, 700, 110, 35, 23), "rand", {}, 0.15, 0));
        f.back().seulementEn = "Interpolation";
        f.push_back(AvecGraphe("free-hand 162", MainLevee(25, 700, 110, 35, 2), "rand", {}, 0.3, 0));
        f.back().seulementEn = "Interpolation";
        f.push_back(AvecGraphe("free-hand 163", MainLevee(25, 700, 110, 35, 3), "rand", {}, 0.3, 0));
        f.back().seulementEn = "Interpolation";
        f.push_back(
            AvecGraphe("free-hand 164", Eclaircie(MainLevee(25, 700, 110, 35, 1), 0.25, 1), "rand", {}, 0.15, 0));
        f.back().seulementEn = "Interpolation";
        // The same knots, the crossings shifted by 0.3 (free-hand 200 to
        // 202) and by 0.15 with a quarter of the links taken out (203, 204),
        // in interpolation: where a strand round its point turns tighter
        // than w/2 right at the link it crosses square, the two inner edges
        // that meet there started at one point w/2 along the link, inside
        // the fold of the offsets, and met in a notch 0.29 to 0.36 w from the
        // median line; they start where the offsets cross past the fold.
        for (auto [nom, graine, part, delta] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 200", 24, 0, 0.3}, {"free-hand 201", 51, 0, 0.3}, {"free-hand 202", 101, 0, 0.3},
                 {"free-hand 203", 2, 0.25, 0.15}, {"free-hand 204", 27, 0.25, 0.15}}) {
            f.push_back(Decalee(nom, graine, part, delta, "Interpolation"));
        }
        // The same knots, the crossings shifted by 0.3 (free-hand 235, 236),
        // by 0.15 (237), and by 0.15 with a quarter of the links taken out
        // (238, 239), in interpolation: the trait round a point at a corner
        // near flat (166 to 181 degrees: round point 10 of free-hand 235,
        // between links 1-10 and 10-23) crossed its links square with the
        // rule's control, a share of a chord that runs along them, and ran
        // close along its links, turning round into the crossing tighter
        // than w/2; its inner edge folded there, 0.27 to 0.35 w from the
        // median line. It now leaves on the arc about its point.
        for (auto [nom, graine, part, delta] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 235", 4, 0, 0.3}, {"free-hand 236", 13, 0, 0.3}, {"free-hand 237", 1, 0, 0.15},
                 {"free-hand 238", 3, 0.25, 0.15}, {"free-hand 239", 35, 0.25, 0.15}}) {
            f.push_back(Decalee(nom, graine, part, delta, "Interpolation"));
        }
        // The same knots, the crossings shifted by 0.3 (free-hand 366, 367),
        // in interpolation: every dead end's loop crosses itself at its
        // link's shifted point, 1.4 times its radius from the end point
        // (twice unshifted), and its halves turn round the side of the loop
        // tighter. Its edges start on the cut along the link there, not w/2
        // from the halves' ends, and were left out of the fit of their
        // control legs: the outer edge ran out 0.607 w from the median line
        // before the tip (free-hand 366: trait 1 at (844.9, 759.7); the same
        // 0.607 w at each of the 39 such loops of 200 knots).
        for (auto [nom, graine] :
             std::vector<std::pair<const char*, uint32_t>>{{"free-hand 366", 1}, {"free-hand 367", 20}}) {
            f.push_back(Decalee(nom, graine, 0, 0.3, "Interpolation"));
        }
        // Full free-hand knots (corners down to 35 degrees, bands 24) with
        // their crossings shifted 0.15 along the links, in the pen nib: the
        // two strands of a link leave it at their own points, square to it,
        // their points 0.15 of the link apart, less than a band on most
        // links, and run on side by side into the face. Each trait's cut
        // looked at the other strand's band only up to the middle of that
        // strand's trait, and the other trait's cut, clear of this one up to
        // its own middle, lay past its middle: this trait changed level
        // inside the other's band, where both lay on one level (free-hand
        // 165: 8 traits so; 166: 8). On 167 the trait of the corner of 36
        // degrees at point 20 now changes level a step from its own point on
        // link 16-20, the band of the strand leaving link 6-20 lying beside it
        // up to its other end; the join check read that half, a pixel long,
        // as turning back there. With a quarter of the links taken out: 168
        // and 169.
        for (auto [nom, graine, part] : std::vector<std::tuple<const char*, uint32_t, double>>{
                 {"free-hand 165", 17, 0}, {"free-hand 166", 141, 0}, {"free-hand 167", 6, 0},
                 {"free-hand 168", 48, 0.25}, {"free-hand 169", 178, 0.25}}) {
            f.push_back(Decalee(nom, graine, part, 0.15, "plume"));
        }
        // The same knots further on from such a link, in the pen nib: the two
        // strands leave it 17 to 23 px apart on bands of 24, part, and come
        // together again further into the face, their bands grazing a quarter
        // of a band deep. No cut of the trait beside the other strand was
        // clear of that band and of its own strand's turn at its other end,
        // and where none is, each edge ends on its own at a step clear of the
        // bands of both ends: it counted as clear once it had left a band,
        // and the edge nearer the other strand ended where the trait had come
        // back into that band, changing level inside it (free-hand 230: trait
        // 101, at its middle, 2.4 px inside the band of trait 92; 231: trait
        // 44; 232: traits 53, 56 and 73). With a quarter of the links taken
        // out: 233 and 234.
        for (auto [nom, graine, part] : std::vector<std::tuple<const char*, uint32_t, double>>{
                 {"free-hand 230", 1, 0}, {"free-hand 231", 2, 0}, {"free-hand 232", 4, 0},
                 {"free-hand 233", 13, 0.25}, {"free-hand 234", 28, 0.25}}) {
            f.push_back(Decalee(nom, graine, part, 0.15, "plume"));
        }
        // The same knots, in the pen nib, where a strand runs round a point
        // with one link and turns back at its own shifted point on that link:
        // one trait leaves that point and comes back to it, its two halves
        // the only ones there, and the band's end along the nib's segment
        // was left open, a half's partner being looked for among the other
        // rows only (free-hand 311: trait 87 at (241.0, 691.5), shifted 0.15;
        // 312 with a quarter of the links taken out; 313 shifted 0.3).
        for (auto [nom, graine, part, delta] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 311", 200, 0, 0.15}, {"free-hand 312", 104, 0.25, 0.15},
                 {"free-hand 313", 200, 0, 0.3}}) {
            f.push_back(Decalee(nom, graine, part, delta, "plume"));
        }
        // The same knots, in the pen nib, where a strand passes its own
        // shifted point 0.7 to 10 degrees off the nib's direction, both its
        // halves bending one way: across the nib it comes farthest not at
        // the point but at a tip of one half, 0.7 to 4.1 px from it, where
        // that half's line turns through the nib's direction and the pen
        // turns back. The half's two branches do not part by a band within
        // it, so it is cut at the tip in two parts with no triangle, and the
        // other half runs on to the other side: nothing outlined the tip's
        // segment, and the fill met the background along it, beside the
        // point (free-hand 314: traits 60 and 61 at (341.1, 679.9), shifted
        // 0.15, the tip 1.0 px off; 315 with a quarter of the links taken
        // out, trait 65 leaving its own point and coming back to it, the tip
        // 4.1 px off; 316 with walls, traits 35 and 50 at (545.0, 628.4);
        // 317 with a third of the links "2" shifted sideways 0.15, traits 4
        // and 59 at (119.8, 193.0)).
        for (auto [nom, graine, part, delta] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 314", 31, 0, 0.15}, {"free-hand 315", 55, 0.25, 0.15}}) {
            f.push_back(Decalee(nom, graine, part, delta, "plume"));
        }
        f.push_back(AvecGraphe("free-hand 316", MainLevee(25, 700, 110, 35, 1), "rand", [](int a, int b) {
            return (a + b) % 5 == 0 ? '3' : (a + b) % 7 == 0 ? '4' : '1';
        }));
        f.back().seulementEn = "plume";
        f.push_back(AvecGraphe(
            "free-hand 317", MainLevee(25, 700, 110, 35, 8), "rand",
            [](int a, int b) { return (a * 7 + b) % 3 == 0 ? '2' : '1'; }, 0, 0.15));
        f.back().seulementEn = "plume";
        // The same knots, the crossings shifted along the links by 0.15
        // (free-hand 240), by 0.3 (241), and by 0.15 with a quarter of the
        // links taken out (242), in Alhambra and Voronoï: at its own shifted
        // point the strand folds back sharper than 60 degrees (the link
        // pairs as a transverse wall), and both its traits are cut square
        // across the fold, their bands on the one side of the cut. The star
        // outlines stroke band edges only, and the fold's end was left open
        // (free-hand 240: traits 67 and 69 at point (794.6, 262.5)); it has
        // an outline piece of its own along the cut.
        for (auto [nom, graine, part, delta] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 240", 2, 0, 0.15}, {"free-hand 241", 5, 0, 0.3}, {"free-hand 242", 5, 0.25, 0.15}}) {
            f.push_back(Decalee(nom, graine, part, delta, "Alhambra Voronoï"));
        }
        // The same knots, shifted 0.3 (free-hand 329) and 0.15 (330), in
        // Alhambra and Voronoï, where a straight trait changes level beside
        // the strand's own shifted point: the trait's next half there, across
        // the link, was taken for a strand crossed at that point and drawn
        // back a band's width past it, into the trait's own face, where no
        // band is. To keep clear of it the tip left its chord for the corner,
        // and so did the tip of the trait on the other side of the link: the
        // two halves of the turn ran on each other from the point to their
        // tips, and each trait's band ran into the other's far half
        // (free-hand 329: traits 3 and 4 round point 1, on either side of
        // link 1-21, their tips sent 5.6 px apart; in Voronoï the same).
        for (auto [nom, graine, delta] : std::vector<std::tuple<const char*, uint32_t, double>>{
                 {"free-hand 329", 2, 0.3}, {"free-hand 330", 166, 0.15}}) {
            f.push_back(Decalee(nom, graine, 0, delta, "Alhambra Voronoï"));
        }
        // Free-hand graphs as free-hand 1 (corners down to 35 degrees, a
        // quarter of the links taken out in the last two), their crossings
        // shifted along the links by 0.15 (0.3 in free-hand 152): the strand
        // turns at each crossing point, the link's line the turn's mitre, and
        // the edges on the inside of the turn started where the edge lines
        // along the two halves' first legs meet on it, their controls moved
        // with that start. Where a half curves (a corner whose half comes back
        // towards that start, the loop round a dead end), its inner edge came
        // within a third of the band of it there, or carried the start's
        // shift round the turn and cut in to it further on: traits 44, 32 and
        // 45 at 0.33, 0.36 and 0.35 w in free-hand 150 to 152, the loops of
        // traits 12 and 56 at 0.35 w in free-hand 153 and 154 (arrondi,
        // celtique).
        for (auto [nom, graine, part, decalage] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 150", 14, 0, 0.15},
                 {"free-hand 151", 118, 0, 0.15},
                 {"free-hand 152", 104, 0, 0.3},
                 {"free-hand 153", 102, 0.25, 0.15},
                 {"free-hand 154", 109, 0.25, 0.15}}) {
            f.push_back(Decalee(nom, graine, part, decalage, "arrondi celtique"));
        }
        // The same, where the offsets of the two halves meet off the link's
        // line: the line from the outer edges' start to that point passed s
        // nearer than the halves part there, both their ends on one side of
        // it, and the inner edges kept their start on the link's line, too
        // near (or too far from) the half that curves in: traits 101, 85, 85
        // and 64 at 0.34, 0.36, 0.35 and 0.34 w in free-hand 195 to 198,
        // trait 57 at 0.60 w in free-hand 199 (arrondi, celtique).
        for (auto [nom, graine, part, decalage] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 195", 1, 0, 0.15},
                 {"free-hand 196", 5, 0, 0.15},
                 {"free-hand 197", 10, 0, 0.3},
                 {"free-hand 198", 38, 0, 0.3},
                 {"free-hand 199", 67, 0.25, 0.15}}) {
            f.push_back(Decalee(nom, graine, part, decalage, "arrondi celtique"));
        }
        // The same, where the outer edges' start turned about s onto the line
        // from that point through s: the halves leave s alike on both sides
        // of the link's line, so that start, a quarter of the band off it where
        // the point lies 20 degrees off that line, came too far from one half
        // and took the other's edge too near it: traits 39 and 36 at 0.62 and
        // 0.34 w in free-hand 215, 47 and 49 at 0.62 and 0.36 w in free-hand
        // 216, 99 and 101 at 0.62 and 0.35 w in free-hand 217, trait 41 at
        // 0.62 w in free-hand 218 (arrondi, celtique, Encapsulation), trait
        // 18 at 0.62 w in free-hand 219 (shifted 0.3, Encapsulation).
        for (auto [nom, graine, part, decalage, methodes] :
             std::vector<std::tuple<const char*, uint32_t, double, double, const char*>>{
                 {"free-hand 215", 4, 0, 0.15, "arrondi celtique Encapsulation"},
                 {"free-hand 216", 11, 0, 0.15, "arrondi celtique Encapsulation"},
                 {"free-hand 217", 72, 0, 0.15, "arrondi celtique Encapsulation"},
                 {"free-hand 218", 17, 0.25, 0.15, "arrondi celtique Encapsulation"},
                 {"free-hand 219", 12, 0, 0.3, "Encapsulation"}}) {
            f.push_back(Decalee(nom, graine, part, decalage, methodes));
        }
        // At DeltaCroisement 0.3, where the strand turns back round a shifted
        // crossing point and a half then bends tighter than the band is wide,
        // the edge on the outside of that bend (the inside of the V at the
        // crossing) took the controls of the median line's rest and so its
        // legs, too short for an offset there: a flat bump into the band,
        // 0.36 w from the median line at trait 85 in free-hand 261, 0.37 w
        // at trait 72 in free-hand 262 (arrondi, celtique).
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{{"free-hand 261", 5},
                                                                                {"free-hand 262", 37}}) {
            f.push_back(Decalee(nom, graine, 0, 0.3, "arrondi celtique"));
        }
        // The same bend where its offset folds before the middle point: the
        // edges follow the true offsets to where they meet, but that fit was
        // kept only where the edges stray less from half a band, and the
        // outer corner of the band's square end at the crossing, w/2 off the
        // median line drawn on past the crossing but 0.7 w from the half's
        // start, strayed most before the fit and after it: the edge kept its
        // controls and hooked into the band at the middle point, 0.37 w from
        // the median line at trait 101 in free-hand 297, 0.36 w at trait 44
        // in free-hand 298, 0.36 and 0.33 w at traits 38 and 86 (half B) in
        // free-hand 299 (arrondi, celtique).
        for (auto [nom, graine] : std::vector<std::pair<const char*, uint32_t>>{
                 {"free-hand 297", 1}, {"free-hand 298", 14}, {"free-hand 299", 20}}) {
            f.push_back(Decalee(nom, graine, 0, 0.3, "arrondi celtique"));
        }
        // The same where the two inner offsets meet only at the middle
        // point's mitre, their common end: one half bends tighter than w/2
        // just before it, and its own offset folds back across itself within
        // a twenty-fourth of the band of that end. The fit looked for where
        // the two offsets cross and found none, and the edge kept the half's
        // controls, a hook 0.36 w from the median line at trait 89 in
        // free-hand 300 (arrondi, celtique).
        f.push_back(Decalee("free-hand 300", 47, 0, 0.3, "arrondi celtique"));
        // The same at the straight drawers: zellige's inner edges at such a
        // crossing started at the mitre on the link, then ran to their first
        // controls on the middle legs moved out; where a half's first leg is
        // short against that reach the control lay behind the start, and the
        // edge's first leg ran back into the band, a spike 0.21 to 0.36 w off
        // its half (traits 14 and 72 of free-hand 210 at 0.30 and 0.31 w,
        // trait 25 of free-hand 212 at 0.36 w); they start where the two
        // halves' polygons moved out meet.
        for (auto [nom, graine, part, decalage] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 210", 15, 0, 0.15},
                 {"free-hand 211", 129, 0, 0.15},
                 {"free-hand 212", 105, 0, 0.3},
                 {"free-hand 213", 11, 0.25, 0.15},
                 {"free-hand 214", 90, 0.25, 0.15}}) {
            f.push_back(Decalee(nom, graine, part, decalage, "zellige"));
        }
        // Knots of the same kind drawn by Encapsulation (the crossings
        // shifted by 0.15, 0.3 in free-hand 192, a quarter of the
        // links taken out in free-hand 193 and 194): its edges on the inside
        // of the turn at a shifted crossing started where the edge lines along
        // the two halves' first legs meet on the link, as the classic edges
        // did, and where a half curves came within 0.35, 0.26, 0.29 and 0.37
        // w of it (traits 48, 90, 45, 66 in free-hand 190 to 193), or stood
        // off it by 0.60 w (trait 4 in free-hand 194).
        for (auto [nom, graine, part, decalage] : std::vector<std::tuple<const char*, uint32_t, double, double>>{
                 {"free-hand 190", 60, 0, 0.15},
                 {"free-hand 191", 74, 0, 0.15},
                 {"free-hand 192", 158, 0, 0.3},
                 {"free-hand 193", 31, 0.25, 0.15},
                 {"free-hand 194", 88, 0.25, 0.15}}) {
            f.push_back(Decalee(nom, graine, part, decalage, "Encapsulation"));
        }
        // Free-hand knots with corners down to 35 degrees whose links of
        // (7a + b) % 3 == 0 are crossings "2" (no shift), the others "1": a
        // trait between crossings of the two senses keeps its level, on top
        // at both or under at both, and has no level change to cut (it is
        // halved at its middle, and nothing is reshaped for its cut to clear
        // the bands crossing it). In a thin face its band lies on the other
        // trait's beyond its middle as at their crossing, the one on top
        // there still on top, which the overlap check took for bands lying
        // on each other: in arrondi, celtique and Encapsulation, trait 11 (on
        // top at its crossings on links 3-14 and 3-6) over trait 23 (under
        // at both) in the triangle of points 3, 6 and 14, trait 23's edge
        // 0.398 w from trait 11's line just before its middle;
        f.push_back(AvecGraphe("free-hand 185", MainLevee(25, 700, 110, 35, 12), "rand",
                               [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }));
        // in those three, zellige and Interpolation, trait 61 (on top at
        // both its crossings) over trait 4 (under at both) beyond their
        // crossing on link 1-16, edges 0.38 to 0.40 w from the other's line,
        // and in zellige trait 43 (on top at both) over the half of trait 51
        // under after its level change, 0.36 w;
        f.push_back(AvecGraphe("free-hand 186", MainLevee(25, 700, 110, 35, 19), "rand",
                               [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }));
        // in arrondi, celtique, zellige and Encapsulation, trait 65 (on top
        // at both) over trait 14 (under at both), which passes under it
        // along their thin face, trait 14's edge 0.36 w from trait 65's line;
        f.push_back(AvecGraphe("free-hand 187", MainLevee(25, 700, 110, 35, 25), "rand",
                               [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }));
        // and with a quarter of the links taken out, in the same five
        // methods, the half of trait 10 on top before its level change over
        // trait 75 (under at both), 0.37 w from its line in the curve
        // methods, 0.35 w in zellige.
        f.push_back(AvecGraphe("free-hand 188", Eclaircie(MainLevee(25, 700, 110, 35, 58), 0.25, 58), "rand",
                               [](int a, int b) { return (7 * a + b) % 3 == 0 ? '2' : '1'; }));
        // Pieces of rand.vmn drawn alone: each of its 34 triangles, with its
        // settings (bands 24). Round the outside of such a piece the strands
        // loop round its points, the loops round its narrow corners' points
        // coming back along the links beside the inner traits.
        for (const auto& [a, b, c] : std::vector<std::tuple<int, int, int>>{
                 {1, 11, 20}, {1, 11, 23}, {1, 15, 22}, {1, 15, 23}, {1, 20, 24}, {1, 22, 24}, {2, 3, 7},
                 {2, 3, 13}, {2, 4, 6}, {2, 4, 12}, {2, 6, 7}, {2, 12, 14}, {2, 13, 14}, {3, 7, 10},
                 {3, 9, 10}, {3, 9, 13}, {4, 6, 8}, {4, 8, 22}, {4, 12, 17}, {4, 17, 22}, {5, 18, 22},
                 {5, 15, 22}, {5, 15, 23}, {6, 7, 21}, {7, 10, 21}, {8, 18, 22}, {9, 13, 16}, {12, 14, 24},
                 {12, 17, 24}, {13, 14, 19}, {13, 16, 19}, {14, 19, 20}, {14, 20, 24}, {17, 22, 24}})
            f.push_back({"triangle " + std::to_string(a) + "-" + std::to_string(b) + "-" + std::to_string(c) + " of rand",
                         [a = a, b = b, c = c](EngineDoc& e, const Methode& m) {
                             Ouvrir(e, Donnee("rand"), m.nom);
                             const GraphTable& g = e.doc.ListBoxPointsGraphe;
                             planes::Graph piece;
                             for (int p : {a, b, c}) piece.points.emplace_back(g.X(p - 1), g.Y(p - 1));
                             piece.links = {{1, 2}, {2, 3}, {1, 3}};
                             RemplacerGraphe(e, piece, '1');
                         }});
        return f;
    }();
    return familles;
}

// The band widths designers draw with, on a grid step of 30 to 90.
constexpr double kLargeursDesDessinateurs[] = {18, 24, 30, 36};

// The crossing angles designers set in the curves panel, degrees (the
// documents' own is 45).
constexpr int kAnglesDesDessinateurs[] = {30, 60};

// The pen nib's angles designers set in the curves panel, degrees (the
// documents' own is 45): the flat pen, its line across the links of the
// grids (both traits leaving a shifted crossing there lie equally far off
// it), the calligrapher's 30, square to no link of a grid nor of a rosette
// of 8, and 15 and 75, the nib nearly along the links of the grids, where
// the bands of their traits running along a link are hairlines. (The pen
// nib's drawing at 90 or 60 is the mirror of that at 0 or 30 on the grids.)
// Drawn in the pen nib only, the one method that reads it.
constexpr int kPlumesDesDessinateurs[] = {0, 15, 30, 75};

// A case of the check: a family at its document's band width, crossing angle
// and nib angle, or at another width of kLargeursDesDessinateurs or
// kLargeursDUsine (`largeur`, 0 for the document's own), or at another angle
// of kAnglesDesDessinateurs (`angle`, 0 for the document's own), or in the
// pen nib alone at another nib angle of kPlumesDesDessinateurs (`plume`, -1
// for the document's own).
struct Cas {
    size_t famille;
    double largeur;
    double largeurDuDocument;
    int angle = 0;
    int plume = -1;
    // "rand", "rand, bands 18", "rand, crossing 60", "rand, nib 0".
    std::string Nom() const {
        return Familles()[famille].nom + (largeur > 0 ? ", bands " + fw::Str(largeur) : std::string()) +
               (angle > 0 ? ", crossing " + std::to_string(angle) : std::string()) +
               (plume >= 0 ? ", nib " + std::to_string(plume) : std::string());
    }
    // Whether the case is drawn in the method m.
    bool DessineEn(const Methode& m) const {
        const std::string& seulement = Familles()[famille].seulementEn;
        if (!seulement.empty()) {
            const std::vector<std::string> mots = Mots(seulement.c_str());
            if (std::find(mots.begin(), mots.end(), m.nom) == mots.end()) return false;
        }
        return plume < 0 || std::string_view(m.nom) == "plume";
    }
    void Ouvrir(EngineDoc& e, const Methode& m) const {
        Familles()[famille].ouvrir(e, m);
        if (largeur > 0) e.doc.LargeurBande = largeur;
        if (angle > 0) e.doc.AngleCroisement = angle * M_PI / 180;
        if (plume >= 0) e.doc.AnglePLume = plume * M_PI / 180;
    }
    // What the checks let pass: the corner loops, wide corners and star tips
    // reach past the graph's points by lengths of the graph (its links, the
    // tip length), not of the band: with narrower bands than the document's,
    // the drawing may reach as far as with the document's own.
    Tolerances LesTolerances() const {
        Tolerances tol;
        if (largeur > 0 && largeur < largeurDuDocument) tol.cadre *= largeurDuDocument / largeur;
        return tol;
    }
};

const std::vector<Cas>& LesCas() {
    static const std::vector<Cas> cas = [] {
        std::vector<Cas> c;
        for (size_t f = 0; f < Familles().size(); ++f) {
            EngineDoc e;
            Familles()[f].ouvrir(e, Methodes().front());
            const double propre = e.doc.LargeurBande;
            c.push_back({f, 0, propre});
            if (Familles()[f].aToutesLesLargeurs)
                for (double w : kLargeursDesDessinateurs)
                    if (w != propre) c.push_back({f, w, propre});
            for (double w : kLargeursDUsine)
                if (w <= Familles()[f].largeursDUsineJusqua && w != propre) c.push_back({f, w, propre});
            if (Familles()[f].aTousLesAngles)
                for (int a : kAnglesDesDessinateurs)
                    if (std::fabs(a * M_PI / 180 - e.doc.AngleCroisement) > 1e-9) c.push_back({f, 0, propre, a});
            if (Familles()[f].aTousLesAngles)
                for (int a : kPlumesDesDessinateurs)
                    if (std::fabs(a * M_PI / 180 - e.doc.AnglePLume) > 1e-9) c.push_back({f, 0, propre, 0, a});
        }
        return c;
    }();
    return cas;
}

// ---- The faults not mended yet -----------------------------------------------------------------

struct DefautConnu {
    const char* famille;   // the case's name: "rand", "rand, bands 18"
    const char* methodes;  // the methods that fail, blank-separated
    Verification verification;
};

using V = Verification;

// Each case the construction still draws wrong, with the check it fails.
// Mend, then take the case out: a listed case that passes fails the test.
// What they are:
//   - bands 36 on the documents' 90 px step: the traits at diag's 45-degree
//     corners have no level change clear of the bands crossing them (the
//     circle inside the three median lines of its triangles is 16.1 px
//     round, under half a band; the pen nib ends its two edges apart
//     there); in the pen nib, at walls' corners between two
//     walls "3" whose wall points (half a band from the corner point) lie on
//     one line along the nib, 25.5 px apart, the nib's segments there, 36
//     long, lie on each other over 10.5 px: each segment's end there lies
//     7.5 px (0.21 w) from the other trait's wall point, a point of its
//     median line whatever line it takes, and both bands leave their
//     segments towards one side of that line (the corner point's, where
//     their other ends lie), on each other beside it (with lines leaving
//     square to the walls, over a sliver up to 5.3 px deep);
//   - bands 30 and 36 on the free-hand graphs (links of 100 to 250 px,
//     corners down to 22 degrees): faces too thin for the bands, which lie
//     on each other and change level inside each other;
//   - the large free-hand graph at its own bands of 24: zellige at the one
//     triangle (traits 1001, 1125, 1786; links of 106, 110 and 192 px)
//     whose points leave a circle inside of radius 22.97 px, under the
//     band's 24, where its straight bands lie on each other beside the
//     crossings;
//   - a small free-hand graph at the factory bands of 10: its triangle of
//     links 40, 53 and 76 px (corners of 30, 41 and 109 degrees), whose
//     crossing points leave a circle 11.9 px across, 1.2 bands, where three
//     bands lie on each other beside the crossing on its longest link
//     (arrondi, celtique and Encapsulation draw it clean, trait 90 there
//     reshaped against the bands as they are drawn; Alhambra and Voronoï
//     draw it clean, and its triangle of links 46, 49 and 85 px whose
//     crossing points leave a circle 10.1 px across, about the band);
//   - free-hand 291 (links "2" shifted sideways 0.3, bands 16), kept for its
//     joins: the bands of the two traits beside its short trait 95 lie on
//     each other there, as do those of traits 16 and 50 and of traits 32
//     and 77 beside narrow faces (arrondi, celtique).
const DefautConnu kDefautsConnus[] = {
    {"diag, bands 36", "arrondi celtique zellige Encapsulation Interpolation Alhambra Voronoï", V::Dessous},
    {"diag, bands 36", "arrondi celtique zellige Encapsulation Interpolation Alhambra Voronoï", V::Chevauchement},
    {"rand, bands 30", "zellige Alhambra Voronoï", V::Dessous},
    {"rand, bands 30", "arrondi celtique zellige Encapsulation Interpolation Alhambra Voronoï", V::Chevauchement},
    {"rand, bands 36", "arrondi celtique zellige plume Encapsulation Interpolation Alhambra Voronoï", V::Dessous},
    {"rand, bands 36", "arrondi celtique zellige plume Encapsulation Interpolation Alhambra Voronoï", V::Chevauchement},
    {"walls, bands 36", "plume", V::Chevauchement},
    {"free-hand 1, bands 36", "arrondi celtique zellige Encapsulation Interpolation", V::Dessous},
    {"free-hand 1, bands 36", "arrondi celtique zellige Encapsulation Interpolation", V::Chevauchement},
    {"free-hand 2, bands 36", "arrondi celtique zellige Encapsulation Interpolation Alhambra Voronoï", V::Dessous},
    {"free-hand 2, bands 36", "arrondi celtique zellige Encapsulation Interpolation Alhambra Voronoï", V::Chevauchement},
    {"free-hand 3", "zellige", V::Chevauchement},
    {"free-hand 5", "zellige Interpolation", V::Dessous},
    {"free-hand 5", "Interpolation", V::Chevauchement},
    {"free-hand 3, bands 30", "arrondi celtique zellige plume Encapsulation Interpolation Alhambra Voronoï", V::Dessous},
    {"free-hand 3, bands 30", "arrondi celtique zellige plume Encapsulation Interpolation Alhambra Voronoï",
     V::Chevauchement},
    {"free-hand 3, bands 36", "arrondi celtique zellige plume Encapsulation Interpolation Alhambra Voronoï", V::Dessous},
    {"free-hand 3, bands 36", "arrondi celtique zellige plume Encapsulation Interpolation Alhambra Voronoï",
     V::Chevauchement},
    {"free-hand 291", "arrondi celtique", V::Largeur},
    {"free-hand 291", "arrondi celtique", V::Chevauchement},
};

bool Connu(const std::string& famille, const char* methode, Verification v) {
    for (const DefautConnu& d : kDefautsConnus)
        if (famille == d.famille && d.verification == v)
            for (const std::string& m : Mots(d.methodes))
                if (m == methode) return true;
    return false;
}

std::string Liste(const std::vector<Defaut>& defauts) {
    std::string t;
    for (size_t k = 0; k < defauts.size() && k < 6; ++k) t += "\n    " + defauts[k].texte;
    if (defauts.size() > 6) t += "\n    ... (" + std::to_string(defauts.size()) + " in all)";
    return t;
}

class DessinsPropres : public ::testing::TestWithParam<size_t> {};

TEST_P(DessinsPropres, EveryMethodDrawsTheGraphCleanly) {
    const Cas& ce = LesCas()[GetParam()];
    const std::string nom = ce.Nom();
    const char* images = std::getenv("VM_DESSINS_PROPRES_IMAGES");
    const char* filtre = std::getenv("VM_DESSINS_PROPRES_CAS");
    for (const Methode& m : Methodes()) {
        if (!ce.DessineEn(m)) continue;
        SCOPED_TRACE(nom + ", " + m.nom);
        EngineDoc e;
        ce.Ouvrir(e, m);
        const Dessin d = Construire(e.doc, m);
        ASSERT_FALSE(d.releve.contours.empty()) << "nothing drawn";
        std::vector<Defaut> tous;
        for (Verification v : kVerifications) {
            const std::vector<Defaut> defauts = Verifier(d, v, ce.LesTolerances());
            tous.insert(tous.end(), defauts.begin(), defauts.end());
            if (Connu(nom, m.nom, v))
                EXPECT_FALSE(defauts.empty()) << "the " << NomVerification(v) << " check passes now on " << nom
                                              << " in " << m.nom << ": remove it from the known faults";
            else
                EXPECT_TRUE(defauts.empty()) << nom << " in " << m.nom << " fails the " << NomVerification(v)
                                             << " check:" << Liste(defauts);
        }
        const std::string cas = nom + "_" + m.nom;
        if (images && (!filtre || cas.find(filtre) != std::string::npos)) {
            std::filesystem::create_directories(images);
            EcrireImage(d, tous, std::string(images) + "/" + cas + ".svg");
            std::ofstream liste(std::string(images) + "/" + cas + ".txt");
            for (const Defaut& f : tous) liste << NomVerification(f.verification) << ": " << f.texte << "\n";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Familles, DessinsPropres, ::testing::Range<size_t>(0, LesCas().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string nom;
                             for (char c : LesCas()[info.param].Nom())
                                 nom += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return nom;
                         });

// Opens the family named `nom` in the method `methode`, its bands `largeur`
// wide (0: the document's own); false when no family has that name.
bool OuvrirLaFamille(EngineDoc& e, const std::string& nom, const char* methode, double largeur) {
    for (const Famille& f : Familles())
        if (f.nom == nom) {
            f.ouvrir(e, MethodeNommee(methode));
            if (largeur > 0) e.doc.LargeurBande = largeur;
            return true;
        }
    return false;
}

// Where no cut of a trait between its over and under halves lies clear of
// the bands crossing it at both ends, the cut goes where it reaches least
// into them: on rand the level change of trait 2 (a 36 degree corner between
// two crowded crossings) ends its edges outside both crossing bands only
// between the steps of the search. The straight drawers draw the halves'
// control polygons, which change with the cut: on the rosettes of 16 they
// took the middle cut's, whose edges end across the bands crossing the
// traits at the spokes, unless the polygon were let change by half a band.
// The pen nib's band is swept along the nib: on the large free-hand graph
// trait 1761, a short trait running across the nib, reached with its middle
// cross-section over its own link into the band of the trait across it,
// which the middle cut was not measured against. On free-hand 2 at bands
// 36, traits 17 and 109 (short traits between two crowded crossings) have no
// cut clear of both bands, and the edges that end apart clear the band at
// the start only a few steps from it and the band at the end only past the
// middle, beyond a quarter of the trait from the least deep cut. On rand at
// bands 36 the inner edge of trait 98 lies inside the band crossing it at
// its end nearly all along, and near its start comes out of it by less than
// an outline's width, but as far as a cut may reach in the other methods
// without a reshape: that edge ends there (so on the large free-hand graph
// at bands 30 and 36, traits 731, 192 and 715).
TEST(DessinsPropres, TheLevelChangeEndsItsEdgesOutsideTheCrossingBands) {
    const struct {
        const char* famille;
        const char* methode;
        int trait;  // 0: every trait
        double largeur = 0;  // the band width (0: the document's)
    } cas[] = {
        {"rand", "arrondi", 2},  {"rand", "celtique", 2}, {"rand", "zellige", 2}, {"rand", "Encapsulation", 2},
        {"rosette 16", "zellige", 0}, {"rosette 16 with a ring", "zellige", 0}, {"free-hand 3", "plume", 1761},
        {"free-hand 2", "plume", 17, 36}, {"free-hand 2", "plume", 109, 36}, {"rand", "plume", 98, 36},
        {"free-hand 3", "plume", 731, 30}, {"free-hand 3", "plume", 192, 36}, {"free-hand 3", "plume", 715, 36},
        // Traits of thin faces of a free-hand graph that already bend at
        // about half a band: their level change needs a slightly tighter bend.
        {"free-hand 3", "zellige", 62}, {"free-hand 3", "zellige", 166}, {"free-hand 3", "zellige", 410},
        // Traits drawn the classic way at both crossings whose cut, measured
        // on the chords of the lines round it, ends its edges all but as deep
        // as a trait is reshaped for: Interpolation reshapes them as the
        // classic methods do.
        {"free-hand 3", "Interpolation", 715}, {"free-hand 3", "Interpolation", 996},
        // Traits drawn the classic way at both crossings whose middle's
        // cross-section, clear of the traits round the same face, ends inside
        // the band of a half across a link running on beside them into the
        // thin face: Interpolation takes their middle only where it keeps out
        // of that band too, as the classic methods do.
        {"free-hand 3", "Interpolation", 1400}, {"free-hand 3", "Interpolation", 1408},
        {"free-hand 3", "Interpolation", 1718, 30}, {"free-hand 3", "Interpolation", 1389, 36},
        {"rand", "Interpolation", 27, 36},
        // Traits reshaped whose first shape found ends the edges within a
        // hundredth of a band of the depth searched for: past it on the
        // curves drawn (and on zellige's polygons).
        {"free-hand 3", "Interpolation", 192}, {"free-hand 3", "Interpolation", 1620},
        {"free-hand 3", "zellige", 1620},
        // A trait of zellige whose crossing strand is drawn as the polygons
        // of one trait halved at its middle and of another cut at 0.28 of
        // its parameter: its level change is measured against both as drawn.
        {"free-hand 3", "zellige", 996},
        // Traits whose cut, clear of the lines round them as recorded, is
        // crossed by the band of a trait reshaped for its own cut (1819 over
        // 1821, 277 over 276, 1800 over 1796): cut again against it as drawn.
        {"free-hand 3", "arrondi", 1821, 36}, {"free-hand 3", "zellige", 276, 36},
        {"free-hand 3", "Encapsulation", 276, 36}, {"free-hand 3", "Interpolation", 1796, 36},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.famille) + ", " + c.methode + ", trait " + std::to_string(c.trait));
        EngineDoc e;
        ASSERT_TRUE(OuvrirLaFamille(e, c.famille, c.methode, c.largeur));
        const Dessin d = Construire(e.doc, MethodeNommee(c.methode));
        std::vector<Defaut> dedans;
        for (const Defaut& f : VerifierDessous(d))
            if ((c.trait == 0 || f.trait == c.trait) && f.texte.find("ends inside the other band") != std::string::npos)
                dedans.push_back(f);
        EXPECT_TRUE(dedans.empty()) << Liste(dedans);
    }
}

// Where the strand crossing a trait runs on through the crossing and curves
// away from the trait, its band past the crossing is its other half's own,
// not its tangent drawn on: on rand at bands 36, trait 40 (a 22 degree
// corner of a triangle 1.28 bands wide inside) and trait 69 (33 degrees,
// 1.20 bands) change level clear of the strands crossing them, where
// measured against the tangents drawn on trait 40 found no cut nor shape
// (its edge ended a tenth of a band inside the band crossing it, the notch
// of an outline ending there) and trait 69 took a shape whose cut lay on
// the edge of the band crossing its other end (that band's outline ran
// across its half past the cut). (Zellige measures the strands as it draws
// them, the control polygons of their halves.)
TEST(DessinsPropres, ALevelChangeIsMeasuredAgainstTheCrossingStrandAsItCurvesAway) {
    for (const char* methode : {"arrondi", "celtique", "zellige", "Encapsulation"}) {
        SCOPED_TRACE(methode);
        EngineDoc e;
        ASSERT_TRUE(OuvrirLaFamille(e, "rand", methode, 36));
        const Dessin d = Construire(e.doc, MethodeNommee(methode));
        std::vector<Defaut> defauts;
        for (const Defaut& f : VerifierDessous(d))
            if (f.trait == 40 || f.trait == 69) defauts.push_back(f);
        for (const Defaut& f : VerifierChevauchement(d))
            for (int t : {40, 69})
                if (f.trait == t || f.texte.find("into trait " + std::to_string(t) + " ") != std::string::npos)
                    defauts.push_back(f);
        EXPECT_TRUE(defauts.empty()) << Liste(defauts);
    }
}

// Interpolation beside the thin triangles of the free-hand graphs at bands
// 36, in triangles wide enough for their bands (inscribed circles 1.1 and
// 1.2 bands round): the level changes of these traits lie clear of the
// bands crossing them, and those bands keep off them. On free-hand 2 the
// crossing on link 5-23 was drawn the classic way for the thin triangle
// 5-23-26 beside it, whose traits gained nothing from it, and sent trait 90
// (the 33 degree corner of the triangle 5-19-23, which the rule drew with a
// clear level change) across its chord into the band at that crossing: its
// level change came to lie on the edge of the band of traits 68 and 89. On
// free-hand 3, trait 1796 was cut clear of trait 1800 as the rule drew it,
// before 1800 was reshaped, and ended an edge inside its band as drawn.
TEST(DessinsPropres, InterpolationChangesLevelClearOfTheBandsInTheWideTrianglesOfCrowdedGraphs) {
    const struct {
        const char* famille;
        std::vector<int> dessous, chevauchement;  // traits with no fault of the under or overlap check
    } cas[] = {
        {"free-hand 2", {90}, {68, 89}},
        {"free-hand 3", {1796}, {1796}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.famille);
        EngineDoc e;
        ASSERT_TRUE(OuvrirLaFamille(e, c.famille, "Interpolation", 36));
        const Dessin d = Construire(e.doc, MethodeNommee("Interpolation"));
        std::vector<Defaut> lesLeurs;
        for (const Defaut& f : VerifierDessous(d))
            if (std::find(c.dessous.begin(), c.dessous.end(), f.trait) != c.dessous.end()) lesLeurs.push_back(f);
        for (const Defaut& f : VerifierChevauchement(d))
            if (std::find(c.chevauchement.begin(), c.chevauchement.end(), f.trait) != c.chevauchement.end())
                lesLeurs.push_back(f);
        EXPECT_TRUE(lesLeurs.empty()) << Liste(lesLeurs);
    }
}

// Star traits of the large free-hand graph in faces wide enough for the band
// that ran into the bands about them, each listed with the faults it had:
//   - straight traits whose level change lies just past the tip, the edge of
//     the half running on through the tip drawn as a control polygon that
//     ran past its end into the next band and back (Alhambra 380 at bands
//     30, 1833 at bands 36);
//   - chords whose level change, where the outline placed it, lay short of
//     the outer corner of a strand bending at one of its crossings, that
//     corner standing in the band of the half that had changed level: their
//     tips leave the chord (Voronoï at bands 36).
TEST(DessinsPropres, StarTraitsInWideFacesKeepClearOfTheBandsAboutThem) {
    const struct {
        const char* methode;
        double largeur;
        std::vector<int> traits;
    } cas[] = {
        {"Alhambra", 30, {380}},
        {"Alhambra", 36, {1833}},
        {"Voronoï", 36, {1240, 1262, 915, 61, 1732, 1498}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.methode) + ", bands " + std::to_string(static_cast<int>(c.largeur)));
        EngineDoc e;
        ASSERT_TRUE(OuvrirLaFamille(e, "free-hand 3", c.methode, c.largeur));
        const Dessin d = Construire(e.doc, MethodeNommee(c.methode));
        std::vector<Defaut> touchent;
        for (Verification v : {Verification::Chevauchement, Verification::Dessous})
            for (const Defaut& f : Verifier(d, v))
                for (int t : c.traits)
                    if (f.trait == t || f.texte.find("into trait " + std::to_string(t) + " half") != std::string::npos)
                        touchent.push_back(f);
        EXPECT_TRUE(touchent.empty()) << Liste(touchent);
    }
}

// A thin triangle of a free-hand graph (corners of 125, 27 and 28 degrees,
// 54 high, as on the left of rand): the traits of its two narrow corners
// cross on its long side, below the obtuse corner, and the obtuse corner's
// trait runs along that side between the crossings on the short ones.
planes::Graph TriangleMince() {
    planes::Graph g;
    g.points = {{380, 466}, {448, 371}, {409, 259}};
    g.links = {{1, 2}, {2, 3}, {3, 1}};
    return g;
}

// Another thin triangle of rand (corners of 120, 34 and 26 degrees, its
// long side 225 px).
planes::Graph TriangleMinceLong() {
    planes::Graph g;
    g.points = {{495, 182}, {409, 259}, {272, 214}};
    g.links = {{1, 2}, {2, 3}, {3, 1}};
    return g;
}

struct TriangleNomme {
    const char* quoi;
    planes::Graph triangle;
};

// The two thin triangles of rand above, named by their corners.
std::vector<TriangleNomme> TrianglesMinces() {
    return {{"125, 28, 27 degrees", TriangleMince()}, {"120, 34, 26 degrees", TriangleMinceLong()}};
}

// The triangle of the points `points` of g (in that order) drawn alone.
planes::Graph TriangleDe(const planes::Graph& g, std::array<int, 3> points) {
    planes::Graph t;
    for (int p : points) t.points.push_back(g.points[static_cast<size_t>(p - 1)]);
    t.links = {{1, 2}, {2, 3}, {3, 1}};
    return t;
}

// The points `points` of g (in that order) and the links of g between them.
planes::Graph PieceDe(const planes::Graph& g, const std::vector<int>& points) {
    planes::Graph piece;
    for (int p : points) piece.points.push_back(g.points[static_cast<size_t>(p - 1)]);
    auto rang = [&](int p) { return static_cast<int>(std::find(points.begin(), points.end(), p) - points.begin()) + 1; };
    for (auto [a, b] : g.links)
        if (rang(a) <= static_cast<int>(points.size()) && rang(b) <= static_cast<int>(points.size()))
            piece.links.emplace_back(rang(a), rang(b));
    return piece;
}

// The triangle (or another piece of a graph) drawn alone in a document set
// as rand.vmn, in method m, with bands `largeur` (0: the document's, 24).
Dessin DessinDuTriangle(EngineDoc& e, const planes::Graph& triangle, const Methode& m, double largeur = 0) {
    AvecGraphe("triangle", triangle, "rand").ouvrir(e, m);
    if (largeur > 0) e.doc.LargeurBande = largeur;
    return Construire(e.doc, m);
}

// The thin triangle (or another, `triangle`) drawn with bands `largeur` in
// method m, and the overlap faults where the obtuse corner's trait inside
// it (the strands outside go round its corners in loops of their own) or a
// band it runs into is named.
std::vector<Defaut> ChevauchementsDeLObtus(double largeur, const Methode& m,
                                           const planes::Graph& triangle = TriangleMince()) {
    EngineDoc e;
    const Dessin d = DessinDuTriangle(e, triangle, m, largeur);
    int obtus = 0;
    for (const TraitDessine& t : d.traits)
        if (t.angle > 90 && t.angle < 180) obtus = t.ligne;
    EXPECT_NE(obtus, 0);
    std::vector<Defaut> defauts;
    for (const Defaut& f : VerifierChevauchement(d))
        if (f.trait == obtus || f.texte.find("into trait " + std::to_string(obtus) + " ") != std::string::npos)
            defauts.push_back(f);
    return defauts;
}

// A star tip beside a crossing, its half to it shorter than the band is
// wide (two triangles of free-hand 2, in Alhambra): the band of its
// other half ends on the mitre's line through the tip, and the band that
// crosses the short half there passes just beyond that line, clear of it
// (not within half a width of the tip all round).
TEST(DessinsPropres, TheOverlapCheckCutsAStarTipsBandAlongItsMitre) {
    const struct {
        const char* quoi;
        planes::Graph graphe;
        std::array<int, 3> points;
        double largeur;
    } cas[] = {
        {"free-hand 2, points 20, 17, 29", MainLevee(30, 800, 100, 30, 29), {20, 17, 29}, 24},
        {"free-hand 2, points 1, 20, 29", MainLevee(30, 800, 100, 30, 29), {1, 20, 29}, 18},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        EngineDoc e;
        const Dessin d = DessinDuTriangle(e, TriangleDe(c.graphe, c.points), MethodeNommee("Alhambra"), c.largeur);
        const std::vector<Defaut> defauts = VerifierChevauchement(d);
        EXPECT_TRUE(defauts.empty()) << Liste(defauts);
    }
}

// A straight trait of the star methods changes level where its band has
// left the bands of the strands it crosses at its ends. Where such a strand
// bends at the crossing (its traits' tips drawn straight or smaller), it is
// cut on the line halving the bend, and its band reaches back past the
// crossing no further than the bend's mitre. Taken as reaching a whole band
// back, it pushed the level change of the trait beside it further along,
// until that trait's band ran into the band of the next trait of the face:
// on free-hand 2 at bands 30, the triangle of points 4, 13 and 15 (three
// chords round a circle 2 px wider than half a band), where the strand that
// trait 15 crosses at point 13's link bends by 60 degrees into the face of
// points 4, 13 and 5 beside it (traits 15 and 55 of the whole graph: the
// edge of 55 ran 0.36 w from the median line of 15).
TEST(DessinsPropres, AStraightTraitChangesLevelBesideABendingStrandWithoutCrowdingTheNextTrait) {
    const planes::Graph piece = PieceDe(MainLevee(30, 800, 100, 30, 29), {4, 13, 15, 5});
    for (const char* methode : {"Alhambra", "Voronoï"})
        for (Verification v : {V::Dessous, V::Chevauchement}) {
            SCOPED_TRACE(std::string(methode) + ", " + NomVerification(v));
            EngineDoc e;
            const std::vector<Defaut> defauts = Verifier(DessinDuTriangle(e, piece, MethodeNommee(methode), 30), v);
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
}

// A thin triangle's obtuse corner whose rays meet beyond its chord: the
// triangle of points 174, 318 and 195 of the large free-hand graph (corners
// of 126, 27 and 26 degrees, a circle of 22.97 px inside) at its bands of
// 24, drawn alone. The chords of its two narrow corners leave the
// crossings on the obtuse corner's links some 23 degrees off its strand;
// with its star tip drawn in to a fifth, 3 px beyond its chord, towards
// them, neither found a place for its level change clear of its band, and
// both changed level inside it, their bands running 0.39 w from its median
// line and its own band 0.26 w from theirs. Its tip now goes through its
// chord into its corner, and both chords leave their line into their own
// corners, clear of it.
TEST(DessinsPropres, AThinTrianglesObtuseStarTipPassesItsChordToMakeRoomForTheNarrowCorners) {
    const planes::Graph triangle = TriangleDe(MainLevee(400, 2200, 100, 25, 11), {174, 318, 195});
    for (const char* methode : {"Alhambra", "Voronoï"})
        for (Verification v : {V::Dessous, V::Chevauchement}) {
            SCOPED_TRACE(std::string(methode) + ", " + NomVerification(v));
            EngineDoc e;
            const std::vector<Defaut> defauts = Verifier(DessinDuTriangle(e, triangle, MethodeNommee(methode)), v);
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
}

// A narrow corner's chord with no place for its level change: in the thin
// triangle of points 5, 23 and 26 of free-hand 2 (corners of 46, 37 and 97
// degrees) at bands 30, the chord of the 37 degree corner, 51 px long,
// leaves one crossing at 46 degrees to the chord beside it, whose band it
// leaves only some 35 px on, and meets at the other a strand that bends
// there, whose outer corner reaches 21 px along it: it changed level inside
// the band crossing it, and its half beyond ran 0.34 w from the other
// chord's median line. Crossing no strand flatter than 30 degrees, it stayed
// on the chord; its tip now leaves the chord into its corner, as where a
// chord crosses flatter, and the strands cross it steeper. (The triangle is
// drawn with the faces round it, which give the bending strand.)
TEST(DessinsPropres, ANarrowCornersChordWithNoRoomForItsLevelChangeLeavesTheChord) {
    const planes::Graph piece = PieceDe(MainLevee(30, 800, 100, 30, 29), {5, 23, 26, 19, 4, 28, 21});
    const Point2D coin{piece.points[1].first, piece.points[1].second};  // point 23
    for (const char* methode : {"Alhambra", "Voronoï"}) {
        SCOPED_TRACE(methode);
        EngineDoc e;
        const Dessin d = DessinDuTriangle(e, piece, MethodeNommee(methode), 30);
        for (Verification v : {V::Dessous, V::Chevauchement}) {
            const std::vector<Defaut> defauts = Verifier(d, v);
            EXPECT_TRUE(defauts.empty()) << NomVerification(v) << ":" << Liste(defauts);
        }
        // The 37 degree corner's tip (at point 23, between points 5 and 26)
        // off the chord, within the triangle of its crossing points and its
        // corner point.
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        auto cote = [](Point2D a, Point2D b, Point2D q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
        int pointes = 0;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            const int j = static_cast<int>(t(r, Trait::kPointArrivee)), k = static_cast<int>(t(r, Trait::kPointDepart));
            if (t(r, Trait::kPointCoin) != 2 || !((j == 1 && k == 3) || (j == 3 && k == 1))) continue;
            ++pointes;
            const Point2D p0{t(r, 1), t(r, 2)}, pm{t(r, 9), t(r, 10)}, p1{t(r, 5), t(r, 6)};
            EXPECT_GT(std::fabs(cote(p0, p1, pm)) / Distance(p0, p1), 1);
            EXPECT_GT(cote(p0, p1, pm) * cote(p0, p1, coin), 0);
            EXPECT_GT(cote(p0, coin, pm) * cote(p0, coin, p1), 0);
            EXPECT_GT(cote(p1, coin, pm) * cote(p1, coin, p0), 0);
        }
        EXPECT_EQ(pointes, 1);
    }
}

// A chord's level change clear of the outer corner of a strand that bends
// where it crosses the chord: in Voronoï, round the triangle of points 10, 19
// and 22 of free-hand 1 (corners of 99, 45 and 37 degrees) at bands 36, the
// chords of the two narrow corners meet at the crossing on the long side the
// strand of the two chords of the face below, which bends there by some 20
// degrees. Its band's outer corner, the mitre of its edges, reaches 18.3 px
// from the crossing along each chord; the places whose band ends cleared the
// bent band's two edges lay 17.5 px on: the level changed in front of the
// corner, which then stood over the chord's other half (0.37 w from its
// median line). A clear place now lies past the corner.
TEST(DessinsPropres, AChordChangesLevelPastTheOuterCornerOfAStrandBendingAcrossIt) {
    const planes::Graph piece = PieceDe(MainLevee(22, 700, 110, 25, 11), {10, 19, 22, 9, 7});
    EngineDoc e;
    const Dessin d = DessinDuTriangle(e, piece, MethodeNommee("Voronoï"), 36);
    for (Verification v : {V::Dessous, V::Chevauchement}) {
        const std::vector<Defaut> defauts = Verifier(d, v);
        EXPECT_TRUE(defauts.empty()) << NomVerification(v) << ":" << Liste(defauts);
    }
}

// A chord's tip that leaves its chord keeps clear of the outer corner of a
// strand that bends where it crosses the chord, whichever strand is on top
// there: round the triangle of points 10, 19 and 22 of free-hand 1 with
// every link "2", at a crossing angle of 60 degrees, the chord of the
// 45-degree corner left it to a tip 11.9 px from the crossing on the long
// side, over the strand of the 37-degree corner's chord and the face
// below, which bends there by 50 degrees; that strand's cut, underneath,
// stood its outer corner 8.8 px from the median line of the chord's far
// half (only the corners of strands on top were looked at).
TEST(DessinsPropres, AChordsTipKeepsClearOfTheCornerOfAStrandBendingUnderIt) {
    const Famille f = AvecGraphe("a piece of free-hand 1 of links 2",
                                 PieceDe(MainLevee(22, 700, 110, 25, 11), {10, 19, 22, 9, 7}), "rand",
                                 [](int, int) { return '2'; });
    for (const char* methode : {"Alhambra", "Voronoï"}) {
        SCOPED_TRACE(methode);
        EngineDoc e;
        f.ouvrir(e, MethodeNommee(methode));
        e.doc.AngleCroisement = 60 * M_PI / 180;
        const std::vector<Defaut> defauts = Verifier(Construire(e.doc, MethodeNommee(methode)), V::Chevauchement);
        EXPECT_TRUE(defauts.empty()) << Liste(defauts);
    }
}

// A strand that turns round a grid point between two transverse walls "3"
// passes through the wall points, which lie the walls document's spacing
// (1.5 half bands) from the links' middles: with bands 36 on its 90 step,
// half a band from the point. The walls' controls, as long as the corner's,
// reached past where the two ends' tangents meet: the line turned the other
// way at both ends and the band folded on its inner side, its edge running
// across the wall into the next band. The turn is now round about the point.
TEST(DessinsPropres, ATurnBetweenTwoWallsHalfABandFromItsPointStaysRound) {
    std::mt19937 rng(1);
    const planes::Graph g = planes::Grid(3, 3, 90, rng, 1.0, 80, 80);
    // The links from the middle point to its right and lower neighbours.
    const Famille f = AvecGraphe("walls round a point", g, "walls",
                                 [](int a, int b) { return a == 5 && (b == 6 || b == 8) ? '3' : '1'; });
    for (const char* methode : {"arrondi", "celtique", "zellige", "plume", "Encapsulation"}) {
        EngineDoc e;
        f.ouvrir(e, MethodeNommee(methode));
        e.doc.LargeurBande = 36;
        const Dessin d = Construire(e.doc, MethodeNommee(methode));
        for (Verification v : {V::Largeur, V::Mediane, V::Chevauchement}) {
            SCOPED_TRACE(std::string(methode) + ", " + NomVerification(v));
            const std::vector<Defaut> defauts = Verifier(d, v);
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
    }
}

// Every check passes on the drawing d.
void PasseToutesLesVerifications(const Dessin& d) {
    for (Verification v : kVerifications) {
        SCOPED_TRACE(NomVerification(v));
        const std::vector<Defaut> defauts = Verifier(d, v);
        EXPECT_TRUE(defauts.empty()) << Liste(defauts);
    }
}

// Two triangles of the first free-hand graph, drawn alone, on their common
// link of 158 px, with the crossings shifted along the links by 0.15 (with
// rand.vmn's settings, bands 24): the two strands cross that link at points
// of their own 24 px apart, a band, and run on side by side into each face.
// In the pen nib the trait that reaches the link at one point changed level
// inside the band of the other strand's half round the same face, which
// leaves the link at the other point: the edge of the half on top ended
// across that band. Every check passes.
TEST(DessinsPropres, APenNibLevelChangeBesideAShiftedCrossingClearsTheOtherStrand) {
    planes::Graph g;
    g.points = {{147.815, 565.304}, {299.136, 610.153}, {235.881, 748.398}, {334.318, 451.241}};
    g.links = {{1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}};
    const Famille f = AvecGraphe("two triangles of free-hand 1, shifted 0.15", g, "rand", {}, 0.15, 0);
    EngineDoc e;
    f.ouvrir(e, MethodeNommee("plume"));
    PasseToutesLesVerifications(Construire(e.doc, MethodeNommee("plume")));
}

// The vertex figures with dodecagons at a crossing angle of 60, in
// interpolation: at each dodecagon's point of two links (150 degrees inside)
// the inner trait, which goes through its tip so as not to cover its point,
// left its crossings steeply past the tip and came back into it, bending one
// way then the other.
TEST(DessinsPropres, InterpolationTraitsInsideADodecagonTurnOneWayAtASteepCrossingAngle) {
    for (const char* type : {"3.12.12", "4.6.12", "3.4.3.12", "3.3.4.12"}) {
        SCOPED_TRACE(type);
        const auto f = std::find_if(Familles().begin(), Familles().end(),
                                    [&](const Famille& x) { return x.nom == std::string("vertex figure ") + type; });
        ASSERT_NE(f, Familles().end());
        EngineDoc e;
        f->ouvrir(e, MethodeNommee("Interpolation"));
        e.doc.AngleCroisement = 60 * M_PI / 180;
        PasseToutesLesVerifications(Construire(e.doc, MethodeNommee("Interpolation")));
    }
}

// A point of degree 2 on the border of a 3 x 3 grid on a 90 step (its link
// into the grid taken out), moved `dehors` out: its two traits both run from
// the crossing of one of its links to that of the other, in a lens about it,
// and each changes level at its middle. At a flat point with bands 36 their
// lines lay 34.4 px apart there, nearer than a band, and each level change
// lay inside the other band (dead at bands 36, its point 2). Their controls
// are lengthened until the two middles lie a band and an outline apart.
TEST(DessinsPropres, TheTwoTraitsRoundAPointOfDegreeTwoChangeLevelOutsideEachOthersBand) {
    const struct {
        double dehors;
        double largeur;
    } cas[] = {{0, 36}, {2, 36}, {-2, 36}, {6, 40}, {-6, 40}};
    for (const auto& c : cas) {
        std::mt19937 rng(1);
        planes::Graph g = planes::Grid(3, 3, 90, rng, 1.0, 80, 80);
        std::erase(g.links, std::pair<int, int>{2, 5});
        g.points[1].second -= c.dehors;
        const Famille f = AvecGraphe("point of degree 2", g, "dead");
        for (const char* methode : {"arrondi", "celtique", "zellige", "Encapsulation"}) {
            SCOPED_TRACE(std::string(methode) + ", " + fw::Str(c.dehors) + " out, bands " + fw::Str(c.largeur));
            EngineDoc e;
            f.ouvrir(e, MethodeNommee(methode));
            e.doc.LargeurBande = c.largeur;
            const std::vector<Defaut> defauts = VerifierDessous(Construire(e.doc, MethodeNommee(methode)));
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
    }
}

// A star median's chord with no clear place for its level change keeps its
// tip where the outline may still find one; the strands crossed at its ends
// change level where the outline puts them, which may lie past their tips.
// Judged with their bands ending at their tips, the chord kept its tip, and
// the outline then had no place for it: on free-hand 2 at bands 36 in
// Voronoï, trait 39's level change lay inside trait 38's band and the two
// ran into each other; on free-hand 3 at bands 30, trait 350 ran into 349
// (and, in Voronoï, 969). Judged with the bands as the outline draws them,
// these chords leave the chord into their corners; so does one whose only
// place has its ends as deep in the crossed bands as the outline lets them
// at the last (free-hand 1 at bands 36 in Alhambra: trait 77, where trait
// 40's band reaches past 40's tip, an end 0.04 of a band inside it).
TEST(DessinsPropres, AChordKeepsItsTipOnlyWhereTheOutlineCanStillChangeItsLevelThere) {
    const struct {
        const char* famille;
        const char* methode;
        double largeur;
        std::array<int, 3> traits;
    } cas[] = {
        {"free-hand 1", "Alhambra", 36, {77, 77, 77}},
        {"free-hand 2", "Voronoï", 36, {38, 39, 39}},
        {"free-hand 3", "Alhambra", 30, {349, 350, 969}},
        {"free-hand 3", "Voronoï", 30, {349, 350, 969}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.famille) + ", " + c.methode);
        EngineDoc e;
        ASSERT_TRUE(OuvrirLaFamille(e, c.famille, c.methode, c.largeur));
        const Dessin d = Construire(e.doc, MethodeNommee(c.methode));
        std::vector<Defaut> lesLeurs;
        for (Verification v : {Verification::Dessous, Verification::Chevauchement})
            for (const Defaut& f : Verifier(d, v))
                for (int t : c.traits)
                    if (f.texte.find("trait " + std::to_string(t) + " ") != std::string::npos) {
                        lesLeurs.push_back(f);
                        break;
                    }
        EXPECT_TRUE(lesLeurs.empty()) << Liste(lesLeurs);
    }
}

// Thin triangles of the free-hand graphs drawn alone with bands 30, each
// with a narrow corner whose trait ran beside the trait across the face, a
// band and less away from it (on free-hand 1, traits 26 and 92 of the
// triangle 7-18-22, 29 px apart): no cross-section of it was clear of the
// bands crossing it, its level change lying 3 to 5 px inside the band on top.
// The circle inside the median chords of each is 17 to 19 px round, over
// half a band: the traits whose level change lies that deep are reshaped,
// their controls lengthened or shortened along their own directions (in
// Interpolation once it has drawn the crossings of its thin faces by its
// own rules: on triangle 10-15-19 a level change was left inside the band
// on top).
TEST(DessinsPropres, ANarrowCornerOfAThinTriangleChangesLevelClearOfTheBandsAcrossIt) {
    const struct {
        const char* quoi;
        planes::Graph graphe;
        std::array<int, 3> points;
        const char* methodes;
    } cas[] = {
        {"free-hand 1, triangle 7-18-22", MainLevee(22, 700, 110, 25, 11), {7, 18, 22}, "arrondi celtique zellige Interpolation"},
        {"free-hand 1, triangle 10-15-19", MainLevee(22, 700, 110, 25, 11), {10, 15, 19}, "arrondi celtique zellige Interpolation"},
        // (Zellige still draws one level change of it inside a crossing band.)
        {"free-hand 2, triangle 10-11-27", MainLevee(30, 800, 100, 30, 29), {10, 11, 27}, "arrondi celtique"},
    };
    for (const auto& c : cas) {
        const planes::Graph triangle = TriangleDe(c.graphe, c.points);
        // (Encapsulation draws a triangle alone with outlines of its own
        // round the outside: its faces in the graphs are in the check.)
        for (const std::string& methode : Mots(c.methodes)) {
            SCOPED_TRACE(std::string(c.quoi) + ", " + methode);
            EngineDoc e;
            const std::vector<Defaut> defauts =
                VerifierDessous(DessinDuTriangle(e, triangle, MethodeNommee(methode), 30));
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
    }
}

// A reshaped trait takes the shape found for it before when it is drawn
// again as it was, among the same lines and settings, and only then: after
// each edit of what the search reads (a point of the reshaped triangle
// 10-15-19 moved, the outlines' width, the band width, the crossings moved
// off the crossing points) the redraw gives bit for bit the table a first
// drawing of the edited document gives with nothing kept (on a thread that
// never drew, everything kept let go before and after it).
// An edit of a document, named.
struct EditionNommee {
    const char* quoi;
    std::function<void(DocumentModel&)> editer;
};

// Point p of the document's graph moved by (dx, dy).
void Deplacer(DocumentModel& d, int p, double dx, double dy) {
    GraphTable& t = d.ListBoxPointsGraphe;
    t.SetCell(p - 1, 0, fw::Str(t.X(p - 1) + dx));
    t.SetCell(p - 1, 1, fw::Str(t.Y(p - 1) + dy));
}

TEST(DessinsPropres, AReshapeIsTakenAgainOnlyForTheSameTraitAmongTheSameLines) {
    const planes::Graph g = MainLevee(22, 700, 110, 25, 11);
    const EditionNommee editions[] = {
        {"nothing", [](DocumentModel&) {}},
        {"point 15 moved", [](DocumentModel& d) { Deplacer(d, 15, 0.6, -0.4); }},
        {"outlines 0.5 wide", [](DocumentModel& d) { d.LargeurContours = 0.5; }},
        {"outlines 4 wide", [](DocumentModel& d) { d.LargeurContours = 4; }},
        {"bands 31", [](DocumentModel& d) { d.LargeurBande = 31; }},
        {"crossings shifted", [](DocumentModel& d) { d.DeltaCroisement = 0.1; }},
    };
    for (const char* nom : {"Encapsulation", "Interpolation"}) {
        const Methode& m = MethodeNommee(nom);
        for (const auto& edition : editions) {
            SCOPED_TRACE(std::string(nom) + ", " + edition.quoi);
            median_detail::OublierLesTraitsGardes();
            std::vector<uint64_t> attendu;
            std::thread([&] {
                EngineDoc neuf;
                AvecGraphe("free-hand 1", g, "rand").ouvrir(neuf, m);
                neuf.doc.LargeurBande = 30;
                edition.editer(neuf.doc);
                Construire(neuf.doc, m);
                attendu = median_test::BitsDuTableau(neuf.doc.ArrayStringBandelettes);
            }).join();
            median_detail::OublierLesTraitsGardes();
            EngineDoc suivi;
            AvecGraphe("free-hand 1", g, "rand").ouvrir(suivi, m);
            suivi.doc.LargeurBande = 30;
            Construire(suivi.doc, m);
            edition.editer(suivi.doc);
            Construire(suivi.doc, m);
            EXPECT_EQ(median_test::BitsDuTableau(suivi.doc.ArrayStringBandelettes), attendu);
        }
    }
}

// A trait whose cut is placed again against a reshaped trait crossing it
// (free-hand 3 at bands 36: trait 1821, crossed by 1819, reshaped) gives on
// a redraw what a first drawing gives, whether the reshaped trait and its
// cut were kept from the last run (a point far off moved) or computed again
// (point 71 of trait 1819's corner moved), in arrondi, which keeps its
// traits and their cuts from one run to the next.
TEST(DessinsPropres, ACutPlacedAgainAfterAReshapeIsTheSameOnARedraw) {
    const Methode& m = MethodeNommee("arrondi");
    const EditionNommee editions[] = {
        {"point 1 moved", [](DocumentModel& d) { Deplacer(d, 1, 0.7, -0.5); }},
        {"point 71 moved", [](DocumentModel& d) { Deplacer(d, 71, -0.6, 0.4); }},
    };
    std::vector<std::vector<uint64_t>> attendus;
    for (size_t k = 0; k < std::size(editions); ++k) {
        median_detail::OublierLesTraitsGardes();
        std::thread([&] {
            EngineDoc neuf;
            ASSERT_TRUE(OuvrirLaFamille(neuf, "free-hand 3", m.nom, 36));
            for (size_t e = 0; e <= k; ++e) editions[e].editer(neuf.doc);
            Construire(neuf.doc, m);
            attendus.push_back(median_test::BitsDuTableau(neuf.doc.ArrayStringBandelettes));
        }).join();
    }
    ASSERT_EQ(attendus.size(), std::size(editions));
    median_detail::OublierLesTraitsGardes();
    EngineDoc suivi;
    ASSERT_TRUE(OuvrirLaFamille(suivi, "free-hand 3", m.nom, 36));
    Construire(suivi.doc, m);
    for (size_t k = 0; k < std::size(editions); ++k) {
        SCOPED_TRACE(editions[k].quoi);
        editions[k].editer(suivi.doc);
        Construire(suivi.doc, m);
        EXPECT_EQ(median_test::BitsDuTableau(suivi.doc.ArrayStringBandelettes), attendus[k]);
    }
}

// A 6 x 6 grid on a 30 step with the diagonal of one square in its middle,
// bands 10 wide with outlines of 0.25 (the redraw benchmark's grid and
// edit): the diagonal makes two triangles of corners 45, 45 and 90 degrees.
planes::Graph GrilleAvecUneDiagonale() {
    planes::Graph g;
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) g.points.push_back({60.0 + c * 30, 60.0 + r * 30});
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) {
            const int p = r * 6 + c + 1;
            if (c + 1 < 6) g.links.push_back({p, p + 1});
            if (r + 1 < 6) g.links.push_back({p, p + 6});
        }
    g.links.push_back({15, 22});
    return g;
}
void OuvrirGrilleAvecUneDiagonale(EngineDoc& e, const Methode& m) {
    AvecGraphe("grid with a diagonal", GrilleAvecUneDiagonale()).ouvrir(e, m);
    e.doc.LargeurBande = 10;
    e.doc.LargeurContours = 0.25;
}

// In a thin triangle the crossing angle sends the traits of the corners
// across their chords into the triangle, where the three bands lie on each
// other: beside the diagonal, six traits ended their level changes inside the
// bands crossing them and ran into each other's bands (edges 0.34 to 0.40 w
// from the other median line; on free-hand 2 at bands 30, trait 88 of the
// 37-degree corner of the triangle 5-23-26 changed level 4.5 px inside a
// band, which no lengths of its controls mended). The crossings of such
// triangles are turned, and their traits change level clear of the bands
// crossing them (in Interpolation too, whose crossings there are drawn the
// classic way once turned: unturned, the same six traits changed level
// inside the bands crossing them).
TEST(DessinsPropres, TheTrianglesOfAGridSquaresDiagonalChangeLevelClearOfEachOther) {
    for (const char* methode : {"arrondi", "celtique", "zellige", "Encapsulation", "Interpolation"}) {
        SCOPED_TRACE(methode);
        EngineDoc e;
        OuvrirGrilleAvecUneDiagonale(e, MethodeNommee(methode));
        const Dessin d = Construire(e.doc, MethodeNommee(methode));
        for (Verification v : {V::Dessous, V::Chevauchement, V::Largeur, V::Recoupement, V::Jonction}) {
            SCOPED_TRACE(NomVerification(v));
            const std::vector<Defaut> defauts = Verifier(d, v);
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
    }
}

// The grid with diagonals at bands 36: its plain squares (110 px) are too
// narrow for their four crossings, and no method changes level clear of the
// bands there. Interpolation's chain sent the four traits of a square askew,
// ending the edges of their level changes deep inside the crossing bands at
// crossings where the classic lines keep them out; drawn the classic way
// there, its level changes are inside the bands at no crossing, and by no
// more traits at one, where arrondi's are not.
TEST(DessinsPropres, InterpolationChangesLevelInsideTheBandsOfACrowdedSquareNoMoreThanTheClassicLines) {
    auto parCroisement = [](const char* methode) {
        EngineDoc e;
        EXPECT_TRUE(OuvrirLaFamille(e, "diag", methode, 36));
        const Dessin d = Construire(e.doc, MethodeNommee(methode));
        std::map<std::string, int> n;
        for (const Defaut& f : VerifierDessous(d)) {
            const size_t a = f.texte.find("at the crossing ("), b = f.texte.find(')', a);
            if (a != std::string::npos && b != std::string::npos) ++n[f.texte.substr(a, b - a)];
        }
        return n;
    };
    const std::map<std::string, int> classiques = parCroisement("arrondi");
    ASSERT_FALSE(classiques.empty()) << "the squares are no longer crowded: this case shows nothing";
    for (const auto& [croisement, n] : parCroisement("Interpolation")) {
        const auto it = classiques.find(croisement);
        EXPECT_LE(n, it == classiques.end() ? 0 : it->second) << croisement;
    }
}

// The points of g less than `rayon` from `centre`, with the links between them.
planes::Graph Morceau(const planes::Graph& g, Point2D centre, double rayon) {
    planes::Graph m;
    std::vector<int> numero(g.points.size() + 1, 0);
    for (size_t p = 0; p < g.points.size(); ++p)
        if (std::hypot(g.points[p].first - centre.x, g.points[p].second - centre.y) < rayon) {
            m.points.push_back(g.points[p]);
            numero[p + 1] = static_cast<int>(m.points.size());
        }
    for (auto [a, b] : g.links)
        if (numero[static_cast<size_t>(a)] && numero[static_cast<size_t>(b)])
            m.links.emplace_back(numero[static_cast<size_t>(a)], numero[static_cast<size_t>(b)]);
    return m;
}

// A chord whose tip stays for the outline to change its level where it
// finds a place is weighed again once every tip is placed: a chord crossed
// at its end, placed after it, may have slid its tip towards it and taken
// that place. Voronoï at bands 36: on free-hand 2, the chord round point 4
// in face 4-26-28 (trait 18) changed level 0.04 w inside the band of the
// chord round point 28 (trait 115), which slid towards the crossing after;
// on free-hand 3, about (2030, 220), the chord of a narrow corner (trait
// 1697) changed level inside a crossed band and ran into the next trait's.
// Weighed again, they leave the chord into the corner, clear. A tip raised
// then keeps off the far halves of the traits crossed at its ends: about
// (1150, 845) on free-hand 3 the chord round point 134 between points 204
// and 290, raised without that, lay on the chord of the next face round
// the same point past its tip (0.28 w from its median line).
TEST(DessinsPropres, AChordLeftForTheOutlineIsWeighedAgainOnceTheChordsItCrossesArePlaced) {
    const struct {
        const char* quoi;
        planes::Graph graphe;
        Point2D centre;  // the faces looked at: the faults within `rayon` of it
        double rayon;
        std::vector<Verification> verifications;
    } cas[] = {
        {"free-hand 2, face 4-26-28", MainLevee(30, 800, 100, 30, 29), {743, 838}, 60, {V::Dessous, V::Chevauchement}},
        {"free-hand 3 about (2000, 200)", Morceau(MainLevee(400, 2200, 100, 25, 11), {2000, 200}, 200), {2030, 220},
         45, {V::Dessous, V::Chevauchement}},
        // (A level change there still ends inside a crossed band, as before.)
        {"free-hand 3 about (1160, 850)", Morceau(MainLevee(400, 2200, 100, 25, 11), {1160, 850}, 300), {1150, 845},
         30, {V::Chevauchement}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.quoi);
        EngineDoc e;
        const Dessin d = DessinDuTriangle(e, c.graphe, MethodeNommee("Voronoï"), 36);
        for (Verification v : c.verifications) {
            std::vector<Defaut> proches;
            for (const Defaut& f : Verifier(d, v))
                if (Distance(f.ou, c.centre) < c.rayon) proches.push_back(f);
            EXPECT_TRUE(proches.empty()) << NomVerification(v) << ":" << Liste(proches);
        }
    }
}

// Pieces of free-hand 3 (bands 24) about a thin triangle whose crossings
// Interpolation draws the classic way (a narrow corner's line bends one way
// then the other): there, unturned, the obtuse corner's trait changed level
// inside the band crossing it and the traits beside it ran into its band
// (edges 0.38 to 0.40 w from its median line), as in the classic methods
// before they turned such crossings. Turned as theirs, they draw clean.
TEST(DessinsPropres, AThinTrianglesCrossingsDrawnTheClassicWayTurnInInterpolation) {
    const planes::Graph g = MainLevee(400, 2200, 100, 25, 11);
    for (const Point2D centre : {Point2D{1060, 1175}, Point2D{1149, 1721}})
        for (const char* methode : {"arrondi", "Interpolation"}) {
            SCOPED_TRACE(std::string(methode) + " about (" + fw::Str(centre.x) + ", " + fw::Str(centre.y) + ")");
            const Methode& m = MethodeNommee(methode);
            EngineDoc e;
            AvecGraphe("piece of free-hand 3", Morceau(g, centre, 200), "rand").ouvrir(e, m);
            const Dessin d = Construire(e.doc, m);
            for (Verification v : {V::Dessous, V::Chevauchement}) {
                const std::vector<Defaut> defauts = Verifier(d, v);
                EXPECT_TRUE(defauts.empty()) << NomVerification(v) << Liste(defauts);
            }
        }
}

// Where a crossing is turned, all four traits at it turn with it (the same
// turn, at most 20 degrees): each strand runs on through it smoothly and the
// two strands still cross at twice the crossing angle; and the band of every
// trait starts square to its median line there, as at a crossing not turned
// (the outlines once set the ends at the crossing angle off the link, and a
// turned crossing's bands started askew across their median lines).
TEST(DessinsPropres, ATurnedCrossingKeepsItsStrandsSmoothAndItsBandsSquare) {
    const struct {
        const char* quoi;
        std::function<void(EngineDoc&, const Methode&)> ouvrir;
        const char* methodes;
    } cas[] = {
        {"free-hand 2, bands 30",
         [](EngineDoc& e, const Methode& m) {
             AvecGraphe("free-hand 2", MainLevee(30, 800, 100, 30, 29), "rand").ouvrir(e, m);
             e.doc.LargeurBande = 30;
         },
         "arrondi zellige Encapsulation"},
        {"grid with a diagonal", OuvrirGrilleAvecUneDiagonale, "arrondi zellige Encapsulation Interpolation"},
        {"free-hand 1, bands 30",
         [](EngineDoc& e, const Methode& m) {
             AvecGraphe("free-hand 1", MainLevee(22, 700, 110, 25, 11), "rand").ouvrir(e, m);
             e.doc.LargeurBande = 30;
         },
         "Interpolation"},
        {"rand, bands 36",
         [](EngineDoc& e, const Methode& m) {
             Ouvrir(e, Donnee("rand"), m.nom);
             e.doc.LargeurBande = 36;
         },
         "Interpolation"},
    };
    for (const auto& c : cas)
        for (const std::string& methode : Mots(c.methodes)) {
            SCOPED_TRACE(std::string(c.quoi) + ", " + methode);
            EngineDoc e;
            c.ouvrir(e, MethodeNommee(methode));
            const Dessin d = Construire(e.doc, MethodeNommee(methode));
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            const double w = e.doc.LargeurBande;
            // Each trait end: its crossing point, the direction its median
            // leaves it in and the turn of its crossing, by crossing point.
            struct Bout {
                Point2D s, d;
                double tour;
            };
            std::map<std::pair<int64_t, int64_t>, std::vector<Bout>> parPoint;
            int tournes = 0;
            for (int r = 1; r <= t.Ubound1(); ++r)
                for (int fin : {0, 1}) {
                    const Point2D s{t(r, fin ? 5 : 1), t(r, fin ? 6 : 2)}, k{t(r, fin ? 7 : 3), t(r, fin ? 8 : 4)};
                    const double l = Distance(s, k), tour = t(r, fin ? Trait::kTourDepart : Trait::kTourArrivee);
                    tournes += tour != 0;
                    EXPECT_LE(std::fabs(tour), 20 * M_PI / 180 + 1e-12);
                    if (!(l > 0)) continue;
                    const Point2D d1{(k.x - s.x) / l, (k.y - s.y) / l};
                    parPoint[{std::llround(s.x * 1e6), std::llround(s.y * 1e6)}].push_back({s, d1, tour});
                    // The band's edges start w/2 either side of s, square to d1.
                    for (const auto* p : d.traits[static_cast<size_t>(r)].pieces) {
                        if (p->sousMorceau != 1 || p->bande != 0) continue;
                        for (int bord : {1, 2}) {
                            const Point2D e0 = BordDe(*p, fin ? Demi::B : Demi::A, bord).debut;
                            const Point2D v{e0.x - s.x, e0.y - s.y};
                            EXPECT_NEAR(v.x * d1.x + v.y * d1.y, 0, 1e-6 * w) << "trait " << r << ", end " << fin;
                            EXPECT_NEAR(Distance(e0, s), w / 2, 1e-6 * w) << "trait " << r << ", end " << fin;
                        }
                    }
                }
            EXPECT_GT(tournes, 0);
            for (const auto& [cle, bouts] : parPoint) {
                if (bouts.size() != 4 || bouts[0].tour == 0) continue;
                for (const Bout& b : bouts) {
                    EXPECT_EQ(b.tour, bouts[0].tour);
                    // The strand's other trait leaves the other way; the other
                    // strand's two square to it.
                    int suite = 0, travers = 0;
                    for (const Bout& o : bouts) {
                        const double cosinus = b.d.x * o.d.x + b.d.y * o.d.y;
                        suite += cosinus < -1 + 1e-9;
                        travers += std::fabs(cosinus - std::cos(2 * e.doc.AngleCroisement)) < 1e-9 ||
                                   std::fabs(cosinus + std::cos(2 * e.doc.AngleCroisement)) < 1e-9;
                    }
                    EXPECT_EQ(suite, 1) << "at (" << b.s.x << ", " << b.s.y << ")";
                    EXPECT_EQ(travers, 2) << "at (" << b.s.x << ", " << b.s.y << ")";
                }
            }
        }
}

// A crossing is turned only in a triangle whose traits it mends: not where
// every trait has a clear cut (the diagonals of diag at bands 30, the thin
// faces of the rosettes, the triangles of free-hand 1 at bands 24), nor
// where turning leaves some trait without one (the rosette's spokes in
// Interpolation: the triangles on either side ask opposite turns, which
// cancel, and the rule keeps drawing them; once the rounding alone left a
// few of them a turn, drawn the classic way, and the rosette lost its
// symmetry), and not in the pen nib, which keeps its crossings (free-hand 2
// at bands 30); nor in Interpolation where the crossings of its thin faces
// drawn by its own rules leave every trait a clear cut (free-hand 2; at
// bands 30 its strands that cross steeply cross there, and some of its
// triangles' traits need the turn).
TEST(DessinsPropres, NoCrossingTurnsWhereTheTrianglesTraitsHaveRoom) {
    const struct {
        const char* famille;
        const char* methodes;
    } cas[] = {
        {"diag", "arrondi Encapsulation"},
        {"rosette 24 with a ring", "arrondi Encapsulation"},
        {"free-hand 1", "arrondi Encapsulation"},
        {"rosette 8", "Interpolation"},
        {"free-hand 2, bands 30", "plume"},
        {"free-hand 2", "Interpolation"},
    };
    for (const auto& c : cas)
        for (const std::string& methode : Mots(c.methodes)) {
            SCOPED_TRACE(std::string(c.famille) + ", " + methode);
            const Cas* ce = nullptr;
            for (const Cas& k : LesCas())
                if (k.Nom() == c.famille) ce = &k;
            ASSERT_TRUE(ce);
            EngineDoc e;
            ce->Ouvrir(e, MethodeNommee(methode));
            Construire(e.doc, MethodeNommee(methode));
            const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
            int tournes = 0;
            for (int r = 1; r <= t.Ubound1(); ++r)
                tournes += t(r, Trait::kTourArrivee) != 0 || t(r, Trait::kTourDepart) != 0;
            EXPECT_EQ(tournes, 0);
        }
}

// At a crossing angle of 60 degrees the two traits leaving a crossing into a
// triangle of a grid square's diagonal (diag at bands 30: its crossing
// points leave a circle 16.1 px round) leave it 60 degrees apart, and no
// turn of the crossings gave their level changes room. The crossings of
// those triangles are lowered towards 45 degrees, and only those: a link
// that is a side of no triangle keeps the crossing angle; nor are they
// lowered the whole way where less leaves every trait a clear cut. So are
// Alhambra's straight rays there, where the trait of the square corner
// stood beyond its chord, its band on the two others: lowered no further
// than keeps the tips' bands clear of them.
TEST(DessinsPropres, ThinTrianglesAtASteepCrossingAngleLowerOnlyTheirCrossingsAndNoFurtherThanNeeded) {
    for (const char* methode : {"arrondi", "Encapsulation", "Alhambra"}) {
        SCOPED_TRACE(methode);
        EngineDoc e;
        ASSERT_TRUE(OuvrirLaFamille(e, "diag", methode, 0));
        e.doc.AngleCroisement = 60 * M_PI / 180;
        Construire(e.doc, MethodeNommee(methode));
        const GraphTable& g = e.doc.ListBoxPointsGraphe;
        auto cote = [&](int a, int b) {
            for (int c = 1; c <= g.ListCount(); ++c)
                if (c != a && c != b && g.LinkCode(a, c) != '0' && g.LinkCode(b, c) != '0') return true;
            return false;
        };
        const DoubleArray2D& t = e.doc.ArrayStringBandelettes;
        int abaisses = 0, libres = 0;
        for (int r = 1; r <= t.Ubound1(); ++r) {
            const int j = static_cast<int>(t(r, Trait::kPointArrivee)), i = static_cast<int>(t(r, Trait::kPointCoin));
            const int k = static_cast<int>(t(r, Trait::kPointDepart));
            for (const auto& [tour, a, b] :
                 {std::tuple{t(r, Trait::kTourArrivee), j, i}, std::tuple{t(r, Trait::kTourDepart), i, k}}) {
                SCOPED_TRACE("trait " + std::to_string(r) + ", link " + std::to_string(a) + "-" + std::to_string(b));
                EXPECT_LT(std::fabs(tour), 15 * M_PI / 180 - 1e-6);
                if (!cote(a, b)) {
                    EXPECT_EQ(tour, 0);
                    ++libres;
                }
                abaisses += tour != 0;
            }
        }
        EXPECT_GT(abaisses, 0);
        EXPECT_GT(libres, 0);
    }
}

// A 4 x 4 grid on a 90 step, its crossings shifted 0.3 towards the corner
// points, as shift1.vmn, with bands 36 wide, in method m: the faults of the
// check v.
std::vector<Defaut> GrilleDecalee36(const Methode& m, Verification v) {
    EngineDoc e;
    AvecGraphe("grid 4x4 shifted 0.3", Grille(4, 4), "shift1", {}, 0.3, 0).ouvrir(e, m);
    e.doc.LargeurBande = 36;
    return Verifier(Construire(e.doc, m), v);
}

// Where the crossings are shifted, the strand turns at the crossing point
// two traits share, and the straight drawers cut both ends on the line that
// halves the turn: on the inner side that line meets the edge's short line
// past its first control, and the controls, moved with the start, lay
// beyond both ends, the polygon drawing a spur either side (a loop in the
// star methods' edge at the border, whiskers crossing at every point in
// zellige). Such an edge runs straight from its start to its end.
TEST(DessinsPropres, AShortEdgeCutOnABendAtAShiftedCrossingHasNoSpurs) {
    const struct {
        const char* methode;
        Verification verification;
    } cas[] = {{"Alhambra", V::Recoupement}, {"Voronoï", V::Recoupement}, {"zellige", V::Chevauchement}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.methode);
        const std::vector<Defaut> defauts = GrilleDecalee36(MethodeNommee(c.methode), c.verification);
        EXPECT_TRUE(defauts.empty()) << Liste(defauts);
    }
}

// Round an outer corner of a grid whose crossings are shifted towards the
// corner points, the crossing's control kept the length of half the link
// while the crossing point came nearer the corner point: the curve ran out
// past the tip and turned back onto it within a few pixels, and the band's
// inner side folded beside the corner point (a notch at bands 30, the inner
// edge within 0.36 w of the median line at 36). The control comes in with
// its crossing point.
TEST(DessinsPropres, TheLoopRoundAShiftedGridCornerKeepsItsWidth) {
    for (const char* methode : {"arrondi", "celtique"}) {
        SCOPED_TRACE(methode);
        const std::vector<Defaut> defauts = GrilleDecalee36(MethodeNommee(methode), V::Largeur);
        EXPECT_TRUE(defauts.empty()) << Liste(defauts);
    }
}

// Two traits that cross on one link may lie on each other beyond it: in the
// thin triangle with bands 30, too wide for the three bands, the obtuse
// corner's band lies on those of the two narrow corners' traits beside their
// crossing on the long side, with the halves that did not meet it at its
// own crossings (both on top, or both underneath: both outlines show across
// both bands). The overlap check sees them.
TEST(DessinsPropres, TheOverlapCheckSeesTraitsThatCrossLyingOnEachOtherBeyondTheirCrossing) {
    const std::vector<Defaut> defauts = ChevauchementsDeLObtus(30, MethodeNommee("arrondi"));
    EXPECT_FALSE(defauts.empty());
}

// A trait between crossings of the two senses keeps its level, and its band
// may lie on the other trait's beyond their crossing as it does there, the
// one on top there still on top (free-hand 185, in the thin triangle of
// points 3, 6 and 14: trait 11, on top at both its crossings, over trait 23,
// under at both, beyond trait 11's middle). Not halves at other levels:
// trait 11's half A taken as under after a level change lies on trait 23,
// under too, both outlines showing.
TEST(DessinsPropres, TheOverlapCheckLetsATraitThatKeepsItsLevelLieOnTheOtherAsAtTheirCrossing) {
    const struct {
        const char* quoi;
        int trait;  // (0: none changed)
        Demi demi;
        Placement place;
        bool defaut;
    } cas[] = {
        {"as drawn", 0, Demi::A, Placement::Aucun, false},
        {"trait 23 on top after a level change", 23, Demi::B, Placement::Dessus, false},
        {"trait 11 under after a level change", 11, Demi::A, Placement::Dessous, true},
    };
    const Methode& m = MethodeNommee("arrondi");
    for (const auto& c : cas) {
        EngineDoc e;
        AvecGraphe("free-hand 185", MainLevee(25, 700, 110, 35, 12), "rand", [](int a, int b) {
            return (7 * a + b) % 3 == 0 ? '2' : '1';
        }).ouvrir(e, m);
        Dessin d = Construire(e.doc, m);
        ASSERT_GT(d.traits.size(), 23u);
        ASSERT_EQ(d.traits[11].placeA, Placement::Dessus);
        ASSERT_EQ(d.traits[11].placeB, Placement::Dessus);
        ASSERT_EQ(d.traits[23].placeA, Placement::Dessous);
        ASSERT_EQ(d.traits[23].placeB, Placement::Dessous);
        if (c.trait) (c.demi == Demi::A ? d.traits[static_cast<size_t>(c.trait)].placeA
                                        : d.traits[static_cast<size_t>(c.trait)].placeB) = c.place;
        bool defaut = false;
        for (const Defaut& f : VerifierChevauchement(d)) defaut = defaut || f.trait == 23 || f.trait == 11;
        EXPECT_EQ(defaut, c.defaut) << c.quoi;
    }
}

// The obtuse corner's crossing controls, tilted by the crossing angle, point
// below its chord, towards the long side: drawn back to half the crossing
// points' height only, its trait sagged onto the narrow corners' bands, and
// the halves on top of both showed their outlines across each other in a
// thin lens (bands 24, the document's, and 18). Its controls now keep what
// lets its middle clear the bands crossing on the long side (Interpolation
// takes the classic controls at such a triangle's crossings).
TEST(DessinsPropres, TheObtuseCornerOfAThinTriangleKeepsOffTheCrossingAcrossItsFace) {
    for (double largeur : {18.0, 24.0})
        for (const char* methode : {"arrondi", "celtique", "Encapsulation", "Interpolation"}) {
            SCOPED_TRACE(std::string(methode) + ", bands " + fw::Str(largeur));
            const std::vector<Defaut> defauts = ChevauchementsDeLObtus(largeur, MethodeNommee(methode));
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
}

// In a thin triangle whose crossing points leave a circle about a band wide
// (free-hand 3, points 61, 62 and 165: corners of 121, 30 and 29 degrees), the
// obtuse corner's trait lies a band width from the crossing on the long side,
// where the narrow corners' traits cross. Its controls, kept at 9/10 of its
// crossing points' height above that side, let its middle dip towards that
// crossing: the edges of the three bands ran into each other's bands there.
TEST(DessinsPropres, TheObtuseCornerOfAThinTriangleLeavesRoomForTheCrossingOnTheLongSide) {
    const planes::Graph mince = TriangleDe(MainLevee(400, 2200, 100, 25, 11), {61, 62, 165});
    const struct {
        const char* quoi;
        planes::Graph triangle;
        double largeur;
    } cas[] = {
        {"free-hand 3, points 61, 62, 165, bands 24", mince, 24},
        {"free-hand 3, points 61, 62, 165, bands 23", mince, 23},
        // (Room enough already: it stays clear.)
        {"rand's 120, 34, 26 degrees, bands 28", TriangleMinceLong(), 28},
    };
    for (const auto& c : cas)
        for (const char* methode : {"arrondi", "celtique", "Encapsulation", "Interpolation"}) {
            SCOPED_TRACE(std::string(c.quoi) + ", " + methode);
            EngineDoc e;
            const Dessin d = DessinDuTriangle(e, c.triangle, MethodeNommee(methode), c.largeur);
            const std::vector<Defaut> defauts = VerifierChevauchement(d);
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
}

// The star methods' tip of a thin triangle's obtuse corner, where the rays
// meet 18 px from the crossing on the long side, laid its band on the four
// there (the narrow corners' traits and the loops round the outside of their
// points), none of which it crosses. Every trait of a triangle has a link
// in common with the others, and no such trait was ever drawn smaller.
TEST(DessinsPropres, TheStarTipOfAThinTrianglesObtuseCornerKeepsOffTheCrossingOnTheLongSide) {
    for (const TriangleNomme& t : TrianglesMinces())
        for (const char* methode : {"Alhambra", "Voronoï"}) {
            SCOPED_TRACE(std::string(t.quoi) + ", " + methode);
            const std::vector<Defaut> defauts = ChevauchementsDeLObtus(24, MethodeNommee(methode), t.triangle);
            EXPECT_TRUE(defauts.empty()) << Liste(defauts);
        }
}

// The star methods' tip of a thin triangle's obtuse corner (120 degrees, of
// free-hand 3, bands 18) whose rays meet a band width from the crossing on
// the long side, but beside the half of a narrow corner's trait that runs
// along that side from there: its band lay on that half's band, short of
// where it passes to the other half. It is drawn in until it keeps clear.
TEST(DessinsPropres, TheStarTipOfAThinTrianglesObtuseCornerKeepsOffTheHalvesAlongTheLongSide) {
    const planes::Graph triangle = TriangleDe(MainLevee(400, 2200, 100, 25, 11), {140, 230, 245});
    for (const char* methode : {"Alhambra", "Voronoï"}) {
        SCOPED_TRACE(methode);
        const std::vector<Defaut> defauts = ChevauchementsDeLObtus(18, MethodeNommee(methode), triangle);
        EXPECT_TRUE(defauts.empty()) << Liste(defauts);
    }
}

// Round a thin triangle drawn alone, the loops round the outside of its
// points start at the crossings where the obtuse corner's star tip, drawn
// in, runs into the others' bands. Drawn smaller about those crossings, a
// loop clears nothing there: it only folded onto its links, its tip back
// over its point or inside the triangle. The loops keep the rays' own
// drawing, as with bands too thin to run into anything, while the star tip
// is drawn in.
TEST(DessinsPropres, TheLoopsRoundAThinTrianglesPointsKeepTheirSizeWhenItsStarTipIsDrawnIn) {
    const planes::Graph g = MainLevee(400, 2200, 100, 25, 11);
    const struct {
        std::array<int, 3> points;
        double largeur;
    } cas[] = {{{174, 318, 195}, 18}, {{174, 318, 195}, 24}, {{140, 230, 245}, 24}};
    for (const auto& c : cas)
        for (const char* methode : {"Alhambra", "Voronoï"}) {
            SCOPED_TRACE(std::string(methode) + ", points " + std::to_string(c.points[0]) + ", " +
                         std::to_string(c.points[1]) + ", " + std::to_string(c.points[2]) + ", bands " +
                         fw::Str(c.largeur));
            const planes::Graph triangle = TriangleDe(g, c.points);
            EngineDoc fine, large;
            DessinDuTriangle(fine, triangle, MethodeNommee(methode), 2);
            DessinDuTriangle(large, triangle, MethodeNommee(methode), c.largeur);
            const DoubleArray2D& a = fine.doc.ArrayStringBandelettes;
            const DoubleArray2D& b = large.doc.ArrayStringBandelettes;
            ASSERT_EQ(a.Ubound1(), b.Ubound1());
            int boucles = 0, pointes = 0;
            for (int r = 1; r <= a.Ubound1(); ++r) {
                ASSERT_EQ(a(r, Trait::kLigneCoin), b(r, Trait::kLigneCoin));
                const double angle = a(r, Trait::kAngle);
                if (angle > 90 && angle < 180) {
                    // The obtuse corner's tip, drawn in.
                    ++pointes;
                    EXPECT_GT(Distance({a(r, 9), a(r, 10)}, {b(r, 9), b(r, 10)}), 1) << "row " << r;
                }
                if (angle <= 180) continue;
                ++boucles;
                for (int col = 1; col <= 13; col += 2)
                    EXPECT_LT(Distance({a(r, col), a(r, col + 1)}, {b(r, col), b(r, col + 1)}), 1e-9)
                        << "row " << r << ", column " << col;
            }
            EXPECT_EQ(boucles, 3);
            EXPECT_EQ(pointes, 1);
        }
}

// Encapsulation held the frame tips of the loops round the outside of a
// thin triangle's narrow points (326 to 338 degrees) within two frame
// distances of the point, some 15 px off the links: the loops' sides ran
// along the links onto the bands of the narrow corners' traits inside, which
// keep into their corners up to the links (and changed level inside the
// loops' bands).
TEST(DessinsPropres, TheLoopsRoundAThinTrianglesNarrowPointsKeepOffTheTraitsInside) {
    const Methode& m = MethodeNommee("Encapsulation");
    for (const TriangleNomme& t : TrianglesMinces()) {
        SCOPED_TRACE(t.quoi);
        EngineDoc e;
        const Dessin d = DessinDuTriangle(e, t.triangle, m);
        for (Verification v : {V::Chevauchement, V::Dessous}) {
            const std::vector<Defaut> defauts = Verifier(d, v);
            EXPECT_TRUE(defauts.empty()) << NomVerification(v) << ":" << Liste(defauts);
        }
    }
}

// Zellige draws the halves' control polygons: in the thin triangle the half
// of each narrow corner's trait that starts on the long side leaves it at
// the crossing angle, towards the obtuse corner's trait, and turns back
// along the long side at its first control, where the mitre of its band
// reached into the obtuse corner's band (bands 24, the document's, and 18).
// Its controls are drawn in until its band keeps clear.
TEST(DessinsPropres, TheNarrowCornersPolygonsOfAThinTriangleKeepOffTheObtuseCornersBand) {
    for (double largeur : {18.0, 24.0}) {
        SCOPED_TRACE("bands " + fw::Str(largeur));
        const std::vector<Defaut> defauts = ChevauchementsDeLObtus(largeur, MethodeNommee("zellige"));
        EXPECT_TRUE(defauts.empty()) << Liste(defauts);
    }
}

// The straight drawers draw each half as its control polygon, which strays
// from the curve towards its controls: two halves that leave one crossing
// into the same face must not cross again (there is no level change there,
// and the band underneath would come out on the far side of the one on top).
TEST(DessinsPropres, TheStraightHalvesLeavingACrossingDoNotCrossAgain) {
    for (const char* nom : {"rosette 16", "rosette 16 with a ring", "rosette 8", "rosette 12", "grid 5x5 shifted 0.15"}) {
        SCOPED_TRACE(nom);
        const Famille* famille = nullptr;
        for (const Famille& f : Familles())
            if (f.nom == nom) famille = &f;
        ASSERT_TRUE(famille);
        EngineDoc e;
        famille->ouvrir(e, MethodeNommee("zellige"));
        const Dessin d = Construire(e.doc, MethodeNommee("zellige"));
        int croisees = 0, paires = 0;
        for (const std::vector<BoutDeDemi>& point : BoutsParPoint(d))
            for (size_t x = 0; x < point.size(); ++x)
                for (size_t y = x + 1; y < point.size(); ++y) {
                    if (point[x].t == point[y].t) continue;
                    ++paires;
                    const std::vector<Point2D>& u = point[x].Mediane();
                    const std::vector<Point2D>& v = point[y].Mediane();
                    bool croise = false;
                    for (size_t i = 0; i + 1 < u.size() && !croise; ++i)
                        for (size_t j = 0; j + 1 < v.size() && !croise; ++j) {
                            double s = 0, t = 0;
                            croise = (i > 0 || j > 0) &&
                                     outils_contours::CroisementDeSegments(u[i], u[i + 1], v[j], v[j + 1], s, t);
                        }
                    croisees += croise;
                }
        EXPECT_GT(paires, 0);
        EXPECT_EQ(croisees, 0) << "of " << paires << " pairs of halves leaving one crossing";
    }
}

// ---- The checks find the faults they are made for ----------------------------------------

// A clean drawing with one piece spoiled the way a construction goes wrong:
// the check named finds it on the spoiled trait, which passed before.
struct Abime {
    const char* quoi;
    const char* methode;
    Verification verification;
    // Spoils the pieces of a trait both of whose halves are drawn, whose
    // corner is the square grid's 90 degrees (a straight band); w the band's width.
    std::function<void(contours_test::PieceContour&, contours_test::PieceMediane&, double w)> abimer;
    // 0: on the 3 x 5 grid; n: on the rosette of n sides, at a corner round
    // its centre (in Voronoï a chord, whose strands bend at its crossings).
    int rosette = 0;
    // Not 0: on the 3 x 5 grid of links "2" with DeltaCroisementP this, at
    // a trait whose half A runs along the pen's 45 degree nib (a hairline).
    double decalageP = 0;
    // Not 0: at a trait whose corner is of this angle (degrees) instead, its
    // half A under and its half B over.
    double angle = 0;
};

bool LeLongDuNib(const std::vector<Point2D>& p) {
    if (p.size() < 2) return false;
    const double dx = p.back().x - p.front().x, dy = p.back().y - p.front().y;
    return std::fabs(dx - dy) < 0.05 * std::hypot(dx, dy);
}

// The unit vector from a to b.
Point2D Vers(Point2D a, Point2D b) {
    const double d = Distance(a, b);
    return {(b.x - a.x) / d, (b.y - a.y) / d};
}

// Moves the two controls of edge `premier` (an element of the record: 1, 9, 17, 25) by v.
void DeplacerControles(MorceauContour& m, int premier, Point2D v) {
    for (int k : {premier + 2, premier + 4}) {
        m[k] += v.x;
        m[k + 1] += v.y;
    }
}

TEST(DessinsPropres, EachCheckFindsTheFaultItIsMadeFor) {
    // Edge 1 lies on one side of the band, edge 2 on the other: the way out
    // of the band on edge 1's side, at the start of half A.
    auto dehors = [](const contours_test::PieceContour& p) { return Vers(p.bord2A().debut, p.bord1A().debut); };
    // The corner's point of the trait spoiled.
    Point2D coin;
    const Abime cas[] = {
        {"a bulge: edge 1A pushed out by half a width", "arrondi", V::Largeur,
         [&](auto& p, auto&, double w) {
             const Point2D n = dehors(p);
             DeplacerControles(p.m, 1, {n.x * w / 2, n.y * w / 2});
         }},
        {"a notch: edge 1A pulled in to the median line", "arrondi", V::Largeur,
         [&](auto& p, auto&, double w) {
             const Point2D n = dehors(p);
             DeplacerControles(p.m, 1, {-n.x * w * 0.6, -n.y * w * 0.6});
         }},
        {"a spike: edge 1A drawn out twenty widths", "Alhambra", V::Cadre,
         [&](auto& p, auto&, double w) {
             const Point2D n = dehors(p);
             DeplacerControles(p.m, 1, {n.x * 20 * w, n.y * 20 * w});
         }},
        {"a spike past a corner short of flat, where a point may run out a little: edge 1A drawn out twenty "
         "widths at the centre of a rosette of 3",
         "Alhambra", V::Cadre,
         [&](auto& p, auto&, double w) {
             const Point2D n = dehors(p);
             DeplacerControles(p.m, 1, {n.x * 20 * w, n.y * 20 * w});
         },
         3},
        {"a loop in edge 2B", "arrondi", V::Recoupement,
         [](auto& p, auto&, double) {
             // Controls past the far end and back behind the start, off to one side.
             const Point2D a{p.m[25], p.m[26]}, b{p.m[31], p.m[32]};
             const Point2D n{-(b.y - a.y) / 2, (b.x - a.x) / 2};
             p.m[27] = b.x + (b.x - a.x) + n.x, p.m[28] = b.y + (b.y - a.y) + n.y;
             p.m[29] = a.x - (b.x - a.x) + n.x, p.m[30] = a.y - (b.y - a.y) + n.y;
         }},
        {"edge 1A crossing edge 2A", "zellige", V::Recoupement,
         [&](auto& p, auto&, double w) {
             const Point2D n = dehors(p);
             DeplacerControles(p.m, 1, {-n.x * 1.5 * w, -n.y * 1.5 * w});
         }},
        {"the band underneath ending short of the band on top", "arrondi", V::Dessous,
         [&](auto& p, auto&, double w) {
             const Point2D u = Vers({p.m[17], p.m[18]}, {p.m[23], p.m[24]});  // along half B
             for (int k : {17, 25}) p.m[k] += u.x * w, p.m[k + 1] += u.y * w;
         }},
        {"edge 1B of the band underneath swinging back across the band on top to its far side", "arrondi",
         V::Dessous,
         [&](auto& p, auto&, double w) {
             const Point2D u = Vers({p.m[17], p.m[18]}, {p.m[23], p.m[24]});  // along half B
             DeplacerControles(p.m, 17, {-u.x * 2 * w, -u.y * 2 * w});
         }},
        {"half A changing level beside its crossing: the ends of its edges drawn back there", "Encapsulation",
         V::Dessous,
         [](auto& p, auto&, double) {
             for (int debut : {1, 9})
                 for (int c : {0, 1}) p.m[debut + 6 + c] = p.m[debut + c] + (p.m[debut + 6 + c] - p.m[debut + c]) / 10;
         }},
        {"half A of the pen nib changing level at its crossing point: the ends of its edges drawn back there",
         "plume", V::Dessous,
         [](auto& p, auto&, double) {
             const Point2D s{(p.m[1] + p.m[9]) / 2, (p.m[2] + p.m[10]) / 2};
             for (int debut : {1, 9}) p.m[debut + 6] = s.x, p.m[debut + 7] = s.y;
         }},
        {"half B of the pen nib changing level on the crossing strand's line, three fifths of a width into the "
         "grid from its crossing point",
         "plume", V::Dessous,
         [](auto& p, auto&, double w) {
             // On the grid the strands run straight, one across the nib and
             // the other along it (a hairline): from half B's crossing point
             // square to half B lies the line of the crossing strand's half
             // that leaves into the grid, farther than the other half's
             // band reaches along the nib.
             const Point2D s{(p.m[17] + p.m[25]) / 2, (p.m[18] + p.m[26]) / 2};
             const Point2D t = Vers({p.m[17], p.m[18]}, {p.m[19], p.m[20]});
             const Point2D q{s.x - t.y * w * 0.6, s.y + t.x * w * 0.6};
             for (int debut : {17, 25}) p.m[debut + 6] = q.x, p.m[debut + 7] = q.y;
         }},
        {"edge 1A starting a tenth of a width off", "celtique", V::Jonction,
         [&](auto& p, auto&, double w) {
             const Point2D n = dehors(p);
             p.m[1] += n.x * w / 10, p.m[2] += n.y * w / 10;
         }},
        {"at a shifted crossing point of a grid of links '2', the pen nib's hairline half A turned a right angle "
         "onto the side of the band it runs on from",
         "plume", V::Jonction,
         [](auto& p, auto& m, double) {
             // Each shifted point joins a band across the nib to a hairline
             // along it; half A's controls and middle point turned a quarter
             // turn round its link end, and its edges' with them round their
             // starts: two bands across the nib, one side.
             auto tourner = [](auto& valeurs, int debut) {
                 for (int c = debut + 2; c <= debut + 6; c += 2) {
                     const double dx = valeurs[c] - valeurs[debut], dy = valeurs[c + 1] - valeurs[debut + 1];
                     valeurs[c] = valeurs[debut] + dy, valeurs[c + 1] = valeurs[debut + 1] - dx;
                 }
             };
             tourner(m.m, 1);
             tourner(p.m, 1);
             tourner(p.m, 9);
         },
         0, 0.3},
        {"on the border of a grid of links '2' shifted sideways, where the strand changes level at the kink of "
         "its shifted point: edge 1A of the half underneath starting half a width out",
         "arrondi", V::Dessous,
         [&](auto& p, auto&, double w) {
             const Point2D n = dehors(p);
             p.m[1] += n.x * w / 2, p.m[2] += n.y * w / 2;
         },
         0, 0.3, 180},
        {"edge 1A bulging two widths out, into the next band", "arrondi", V::Chevauchement,
         [&](auto& p, auto&, double w) {
             const Point2D n = dehors(p);
             DeplacerControles(p.m, 1, {n.x * 2 * w, n.y * 2 * w});
         }},
        {"half A changing level beside a crossing where both strands bend: the ends of its edges drawn back there",
         "Voronoï", V::Dessous,
         [](auto& p, auto&, double) {
             for (int debut : {1, 9})
                 for (int c : {0, 1}) p.m[debut + 6 + c] = p.m[debut + c] + (p.m[debut + 6 + c] - p.m[debut + c]) / 10;
         },
         8},
        {"half A changing level beside a crossing round the rosette's centre, where the strand it crosses curves "
         "away: the ends of its edges drawn back there",
         "arrondi", V::Dessous,
         [](auto& p, auto&, double) {
             for (int debut : {1, 9})
                 for (int c : {0, 1}) p.m[debut + 6 + c] = p.m[debut + c] + (p.m[debut + 6 + c] - p.m[debut + c]) / 10;
         },
         8},
        {"a trait squashed onto its corner's point, as a loop drawn in until its band runs over the point: its middle "
         "moved just past the point",
         "zellige", V::Trou,
         [&](auto&, auto& m, double) {
             // The middle point and the second controls of both halves,
             // reflected through the corner's point and drawn in to a fifth.
             for (int k : {5, 7, 13, 15}) {
                 m.m[k] = coin.x + (coin.x - m.m[k]) / 5;
                 m.m[k + 1] = coin.y + (coin.y - m.m[k + 1]) / 5;
             }
         }},
        {"a median line waving in half A", "plume", V::Mediane,
         [](auto&, auto& m, double) {
             const Point2D a{m.m[1], m.m[2]}, b{m.m[7], m.m[8]};
             const Point2D n{-(b.y - a.y) / 3, (b.x - a.x) / 3};
             m.m[3] = a.x + (b.x - a.x) / 3 + n.x, m.m[4] = a.y + (b.y - a.y) / 3 + n.y;
             m.m[5] = a.x + 2 * (b.x - a.x) / 3 - n.x, m.m[6] = a.y + 2 * (b.y - a.y) / 3 - n.y;
         }},
    };
    for (const Abime& c : cas) {
        SCOPED_TRACE(c.quoi);
        EngineDoc e;
        Ouvrir(e, Donnee("dent176"), c.methode);
        if (c.rosette) {
            Rosette(e.doc, c.rosette, false);
        } else {
            DocumentFile::RemplacerPoints(e.doc, {});
            const planes::Graph g = Grille(3, 5);
            e.Points(g.points);
            for (auto [a, b] : g.links) WriteLink(e.doc, a, b, c.decalageP != 0 ? '2' : '1');
            e.doc.DeltaCroisementP = c.decalageP;
        }
        Dessin d = Construire(e.doc, MethodeNommee(c.methode));
        ASSERT_TRUE(Verifier(d, c.verification).empty());
        // The first trait round an inner point of the grid (or round the rosette's centre).
        const double angle = c.angle != 0 ? c.angle : c.rosette ? 360.0 / c.rosette : 90;
        const TraitDessine* t = nullptr;
        for (const TraitDessine& u : d.traits)
            if (!t && std::fabs(u.angle - angle) < 1e-6 && !u.pieces.empty() &&
                (c.decalageP != 0 && c.angle == 0 ? u.placeA != Placement::Aucun && u.placeB != Placement::Aucun &&
                                        LeLongDuNib(u.medianeA)
                 : c.angle != 0 ? u.placeA == Placement::Dessous && u.placeB == Placement::Dessus
                                  : u.placeA == Placement::Dessus && u.placeB == Placement::Dessous))
                t = &u;
        ASSERT_TRUE(t);
        const int ligne = t->ligne;
        contours_test::PieceContour* piece = nullptr;
        contours_test::PieceMediane* mediane = nullptr;
        for (auto& p : d.releve.contours)
            if (p.trait == ligne && p.sousMorceau == 1 && p.bande == 0) piece = &p;
        for (auto& p : d.releve.medianes)
            if (p.trait == ligne && p.sousMorceau == 1) mediane = &p;
        ASSERT_TRUE(piece && mediane);
        coin = t->coin;
        c.abimer(*piece, *mediane, d.largeur);
        // Nor is a pen's end drawn at the spoiled half's link end: its
        // piece goes with the half's shape.
        const Point2D debut = t->medianeA.front();
        std::erase_if(d.releve.contours, [&](const contours_test::PieceContour& p) {
            return p.sousMorceau == 0 && (Distance(p.bord1A().fin, debut) < 1e-6 || Distance(p.bord1B().fin, debut) < 1e-6);
        });
        Assembler(d, e.doc);
        const std::vector<Defaut> defauts = Verifier(d, c.verification);
        ASSERT_FALSE(defauts.empty());
        bool surLeTrait = false;
        for (const Defaut& f : defauts) surLeTrait = surLeTrait || f.trait == ligne || c.verification == V::Cadre;
        EXPECT_TRUE(surLeTrait) << Liste(defauts);
    }
}

// The hole check sees a band's fill closed across the hole of a loop, its
// edges all within the band: round a dead end of dead.vmn, with bands 12
// wide and one sub-piece a half, the edges of both halves on the point's
// side made points at their starts (as an edge is made a point where the
// offsets of a strand back beside itself meet across a loop's hole). Each
// half's fill is then closed by the cut from its other edge's end at the
// middle point, across the hole, to the dead end's crossing. The other
// checks see nothing new (every edge point stays in its band, and the two
// points lie at the crossing, beside each other), and neither does the hole
// check's test of the median line: only its test of the fill.
TEST(DessinsPropres, ABandsFillClosedAcrossTheHoleOfItsLoopIsAHoleFault) {
    const Verification autres[] = {V::Largeur, V::Recoupement, V::Chevauchement, V::Mediane};
    for (const char* methode : {"arrondi", "Interpolation", "zellige"}) {
        SCOPED_TRACE(methode);
        EngineDoc e;
        Ouvrir(e, Donnee("dead"), methode);
        e.doc.NbDivisions = 0;
        e.doc.LargeurBande = 12;
        Dessin d = Construire(e.doc, MethodeNommee(methode));
        ASSERT_TRUE(Verifier(d, V::Trou).empty()) << Liste(Verifier(d, V::Trou));
        std::map<Verification, size_t> avant;
        for (Verification v : autres) avant[v] = Verifier(d, v).size();
        const TraitDessine* boucle = nullptr;
        for (const TraitDessine& t : d.traits)
            if (!boucle && t.ImpasseDeBout() && t.placeA != Placement::Aucun && t.placeB != Placement::Aucun &&
                !t.pieces.empty())
                boucle = &t;
        ASSERT_TRUE(boucle);
        const int ligne = boucle->ligne;
        const Point2D coin = boucle->coin;
        contours_test::PieceContour* piece = nullptr;
        for (auto& p : d.releve.contours)
            if (p.trait == ligne && p.bande == 0 && p.sousMorceau == 1) piece = &p;
        ASSERT_TRUE(piece);
        // The edges on the dead end's point's side: nearer to it at the middle point.
        auto interieur = [&](int a, int b) {
            const double da = Distance({piece->m[a + 6], piece->m[a + 7]}, coin);
            return da < Distance({piece->m[b + 6], piece->m[b + 7]}, coin) ? a : b;
        };
        const int a = interieur(1, 9), b = interieur(17, 25);
        const Point2D s{piece->m[a], piece->m[a + 1]}, sb{piece->m[b], piece->m[b + 1]};
        for (int k = 1; k <= 3; ++k) {
            piece->m[a + 2 * k] = s.x, piece->m[a + 2 * k + 1] = s.y;
            piece->m[b + 2 * k] = sb.x, piece->m[b + 2 * k + 1] = sb.y;
        }
        Assembler(d, e.doc);
        for (Verification v : autres)
            EXPECT_EQ(Verifier(d, v).size(), avant[v]) << NomVerification(v) << ":" << Liste(Verifier(d, v));
        const std::vector<Defaut> trous = Verifier(d, V::Trou);
        ASSERT_EQ(trous.size(), 1u) << Liste(trous);
        EXPECT_EQ(trous[0].trait, ligne) << trous[0].texte;
    }
}

// A band runs on past its link end along the tangent of its median line, not
// along the first leg of the line as sampled, which turns off the tangent
// where the curve bends hard (a few pixels off a band's width away).
TEST(DessinsPropres, AMedianLineRunsOnPastItsEndsAlongItsTangents) {
    struct Cas {
        const char* quoi;
        ModuleExportIllustrator::Cubic a, b;  // halves A and B, from their link ends
    };
    const Cas cas[] = {
        {"both halves bending hard at their ends", {{0, 0}, {40, 0}, {60, 40}, {60, 80}},
         {{120, 0}, {80, 0}, {60, 40}, {60, 80}}},
        {"a first control on the end point", {{0, 0}, {0, 0}, {30, 60}, {60, 80}},
         {{120, 0}, {90, 10}, {70, 60}, {60, 80}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Dessin d;
        d.methode = &MethodeNommee("arrondi");
        MorceauMedian m{};
        contours_classiques::PoserMorceauMedian(m, c.a, c.b, fw::Color(), '1', '1');
        d.releve.medianes.push_back({1, 1, m});
        EngineDoc e;
        e.doc.ArrayStringBandelettes.Redim(1, Trait::kDerniereColonne);
        Assembler(d, e.doc);
        const TraitDessine& t = d.traits[1];
        const std::vector<Point2D> p = MedianeProlongee(t, 30);
        ASSERT_EQ(p.size(), t.mediane.size() + 2);
        auto surLaTangente = [](Point2D prolonge, const ModuleExportIllustrator::Cubic& h) {
            Point2D vers = h.p1;
            if (Distance(vers, h.p0) < 1e-9) vers = h.p2;
            const double l = Distance(h.p0, vers);
            const Point2D attendu{h.p0.x + (h.p0.x - vers.x) / l * 30, h.p0.y + (h.p0.y - vers.y) / l * 30};
            EXPECT_NEAR(prolonge.x, attendu.x, 1e-9);
            EXPECT_NEAR(prolonge.y, attendu.y, 1e-9);
        };
        surLaTangente(p.front(), c.a);
        surLaTangente(p.back(), c.b);
    }
}

// The under check tells the side of the band on top where the half
// underneath runs: a point beyond a hard corner of the line on top (the
// point of a zellige or star loop just past a crossing at 30 degrees), past
// the line of the leg before it, lies on the corner's outer side, as the
// half's body does, whichever way the line runs.
TEST(DessinsPropres, APointBeyondAHardCornerOfALineLiesOnTheCornersOuterSide) {
    std::vector<Point2D> ligne = {{0, 0}, {10, 10}, {14, 0}};
    const Point2D auDela{21, 19}, dehors{2, 6};
    for (int sens = 0; sens < 2; ++sens) {
        SCOPED_TRACE(sens);
        EXPECT_NEAR(std::fabs(CoteDe(auDela, ligne)), Distance(auDela, ligne[1]), 1e-9);
        EXPECT_EQ(CoteDe(auDela, ligne) > 0, CoteDe(dehors, ligne) > 0);
        std::reverse(ligne.begin(), ligne.end());
    }
}

TEST(DessinsPropres, EveryKnownFaultNamesACaseOfTheTable) {
    std::map<std::string, const Cas*> familles;
    for (const Cas& c : LesCas()) familles[c.Nom()] = &c;
    std::set<std::tuple<std::string, std::string, int>> vus;
    for (const DefautConnu& d : kDefautsConnus) {
        EXPECT_TRUE(familles.count(d.famille)) << d.famille;
        EXPECT_FALSE(Mots(d.methodes).empty()) << d.famille;
        for (const std::string& nom : Mots(d.methodes)) {
            bool methode = false;
            for (const Methode& m : Methodes()) methode = methode || nom == m.nom;
            EXPECT_TRUE(methode) << nom;
            // (A case at another nib angle is drawn in the pen nib alone.)
            if (methode && familles.count(d.famille)) {
                EXPECT_TRUE(familles[d.famille]->DessineEn(MethodeNommee(nom))) << d.famille << " is not drawn in " << nom;
            }
            EXPECT_TRUE(vus.insert({d.famille, nom, static_cast<int>(d.verification)}).second)
                << d.famille << ", " << nom << ", " << NomVerification(d.verification) << " is listed twice";
        }
    }
}

}  // namespace
