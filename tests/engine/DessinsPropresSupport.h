// The check that a drawing comes out clean, for every construction method:
// the pieces the outline construction hands to the drawers are recorded and
// their edges, drawn as the drawers draw them (cubics, or the control
// polygons of the straight drawers), are measured against the median lines:
//   - width: every edge point of a band lies half the band's width from its
//     trait's median line (with the mitre a bend of the median line needs);
//   - box: the drawing stays within a few band widths of the graph's points;
//   - self-crossing: the outline of a band never crosses itself;
//   - under: at every crossing the edges of the band underneath start under
//     the band on top and come out of it on their own side only, and each
//     band leaves the other before it changes level;
//   - join: the outlines of the two halves that meet at a crossing join;
//   - median: a median line never turns back between two turns the other way;
//   - overlap: two bands overlap only where they cross;
//   - hole: the trait of each corner turns round the corner's point, not
//     over it (a loop squashed onto its point), and no band's fill is closed
//     across a hole (every point it paints lies in its band).
// Each check gives the faults it finds, with what each check lets pass
// (Tolerances) and the methods' own nature left out: the pen nib's band thins
// to a hairline along its nib, Voronoï bends the strand at the crossings of a
// narrow corner, the straight drawers draw the median's control polygon.
// `EcrireImage` draws a case with its faults ringed, for looking at them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ContoursTestSupport.h"
#include "MedianTestSupport.h"
#include "PlaneGraphs.h"
#include "document/DocumentFile.h"
#include "engine/ContoursEncapsulation.h"
#include "engine/ContoursEtoiles.h"
#include "engine/StageDrivers.h"
#include "framework/core/FolderItem.h"
#include "framework/core/Text.h"

namespace dessins_propres {

using contours_classiques::Bord;
using contours_test::Releve;
using ModuleDessin::Point2D;

// ---- The eight methods ------------------------------------------------------------

struct Methode {
    const char* nom;  // the median method and the interlace type, as the documents name them
    bool droit;       // drawn by the straight drawers (control polygons)
    bool plume;       // the pen nib: the band thins to a hairline along the nib, where its edges meet
    bool coude;       // Voronoï: the strand bends at the crossings of a narrow corner
    // A corner wider than AngleLimiteCoin runs out to a tip, where its line
    // turns (Encapsulation, Interpolation).
    bool pointes = false;
    // Encapsulation: the tip is held within two frame distances (the grid
    // step) of its point.
    bool pointesDuCadre = false;
};

inline const std::vector<Methode>& Methodes() {
    static const std::vector<Methode> m = {
        {"arrondi", false, false, false},      {"celtique", false, false, false},
        {"zellige", true, false, false},       {"plume", false, true, false},
        {"Encapsulation", false, false, false, true, true}, {"Interpolation", false, false, false, true},
        {"Alhambra", true, false, false},      {"Voronoï", true, false, true}};
    return m;
}

inline const Methode& MethodeNommee(std::string_view nom) {
    for (const Methode& m : Methodes())
        if (nom == m.nom) return m;
    ADD_FAILURE() << "no method " << nom;
    return Methodes().front();
}

// ---- Documents --------------------------------------------------------------------

// A document text with its method (line 1, fields 23 and 45) replaced.
inline std::string AvecMethode(std::string_view texte, std::string_view methode) {
    const size_t fin = texte.find('\n');
    std::vector<std::string> champs;
    const std::string_view ligne1 = texte.substr(0, fin);
    size_t debut = 0;
    while (debut <= ligne1.size()) {
        const size_t etoile = ligne1.find('*', debut);
        if (etoile == std::string_view::npos) {
            champs.emplace_back(ligne1.substr(debut));
            break;
        }
        champs.emplace_back(ligne1.substr(debut, etoile - debut));
        debut = etoile + 1;
    }
    // champs[k - 1] is field k.
    if (champs.size() > 45) {
        champs[22] = methode;
        champs[44] = methode;
    } else {
        ADD_FAILURE() << "line 1 holds " << champs.size() << " fields";
    }
    std::string ligne;
    for (size_t k = 0; k < champs.size(); ++k) ligne += champs[k] + (k + 1 < champs.size() ? "*" : "");
    return ligne + std::string(fin == std::string_view::npos ? std::string_view() : texte.substr(fin));
}

inline std::string LireTexte(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Opens the document file with the method given (as the window opens a file).
inline bool Ouvrir(EngineDoc& e, const std::string& chemin, std::string_view methode) {
    const std::string texte = LireTexte(chemin);
    if (texte.empty()) {
        ADD_FAILURE() << "cannot read " << chemin;
        return false;
    }
    return DocumentFile::OuvrirDocumentDepuisTexte(e.doc, AvecMethode(texte, methode),
                                                   fw::FolderItem(std::filesystem::path(chemin)));
}

// The document's graph replaced by g, every link of code `code`.
inline void RemplacerGraphe(EngineDoc& e, const planes::Graph& g, char code) {
    DocumentFile::RemplacerPoints(e.doc, {});
    e.Points(g.points);
    for (auto [a, b] : g.links) WriteLink(e.doc, a, b, code);
}

// ---- The recorded drawing ------------------------------------------------------------

// The graph stage and the curve stage of the document as it stands, with the
// pieces of the method's outline construction recorded.
inline Releve Dessiner(DocumentModel& doc) {
    A_0_CalculsNouveauGraphe(doc);
    Releve releve;
    const contours_classiques::ObservateurContours o = releve.Observateur();
    CurveStageRoutines r;
    r.B_4_CalculTraitsContoursArray = [&](DocumentModel& d) { contours_classiques::CalculContoursClassiques(d, o); };
    r.B_4_CalculTraitsContoursPlumeArray = [&](DocumentModel& d) { contours_encapsulation::CalculContoursPlume(d, o); };
    r.B_4_CalculTraitsContoursEncapsulationArray = [&](DocumentModel& d) {
        contours_encapsulation::CalculContoursEncapsulation(d, o);
    };
    r.B_4_CalculTraitsContoursHankinArray = [&](DocumentModel& d) {
        contours_etoiles::CalculContoursEtoiles(d, contours_etoiles::Methode::Hankin, o);
    };
    r.B_4_CalculTraitsContoursVoronoiArray = [&](DocumentModel& d) {
        contours_etoiles::CalculContoursEtoiles(d, contours_etoiles::Methode::Voronoi, o);
    };
    B_0_CalculsNouvellesCourbes(doc, r);
    return releve;
}

// ---- Geometry ------------------------------------------------------------------------------

inline double Distance(Point2D a, Point2D b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline Point2D Entre(Point2D a, Point2D b, double u) { return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u}; }

// An edge or a median half as it is drawn, as a polyline from its start: the
// cubic at 16 steps, or its control polygon with every leg cut in 4.
inline std::vector<Point2D> Trace(const Bord& b, bool droit) {
    std::vector<Point2D> pts;
    if (droit) {
        const Point2D c[4] = {b.debut, b.controle1, b.controle2, b.fin};
        pts.push_back(c[0]);
        for (int leg = 0; leg < 3; ++leg)
            for (int s = 1; s <= 4; ++s) pts.push_back(Entre(c[leg], c[leg + 1], s / 4.0));
    } else {
        for (int s = 0; s <= 16; ++s) pts.push_back(contours_test::PointBord(b, s / 16.0));
    }
    return pts;
}

inline Bord Renverse(const Bord& b) { return {b.fin, b.controle2, b.controle1, b.debut}; }

// Distance from q to the segment ab, and where its foot lies (0 at a, 1 at b).
inline double DistanceSegment(Point2D q, Point2D a, Point2D b, double& u) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    u = l2 > 0 ? std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    return Distance(q, Entre(a, b, u));
}

// The turn of a polyline at vertex k (0 for a straight run), radians: between
// the legs that arrive at it and leave it, passing over legs of no length (a
// median line drawn through its controls repeats a control where it lies on
// a corner: the turn there is that of the legs on either side).
inline double Virage(const std::vector<Point2D>& p, size_t k) {
    if (k == 0 || k + 1 >= p.size()) return 0;
    size_t avant = k - 1, apres = k + 1;
    while (avant > 0 && Distance(p[avant], p[k]) < 1e-9) --avant;
    while (apres + 1 < p.size() && Distance(p[apres], p[k]) < 1e-9) ++apres;
    if (Distance(p[avant], p[k]) < 1e-9 || Distance(p[apres], p[k]) < 1e-9) return 0;
    const double a1 = std::atan2(p[k].y - p[avant].y, p[k].x - p[avant].x);
    const double a2 = std::atan2(p[apres].y - p[k].y, p[apres].x - p[k].x);
    double d = std::fabs(a2 - a1);
    if (d > M_PI) d = 2 * M_PI - d;
    return d;
}

// How far a point may lie from a polyline for a band of half-width 1: 1 along
// a leg, 1 / cos(turn / 2) beyond a vertex where the polyline turns (the mitre).
struct Eloignement {
    double distance = 1e300;
    double mitre = 1;
};
// How far a point lies from a polyline along the line through it in the
// direction `axe` (a unit vector): the distance to the nearest place where the
// polyline crosses that line (1e300 where it does not). The pen nib's band is
// its median line swept along the nib: a point lies inside it less than a
// half-width from its median line this way.
inline double EloignementLeLong(Point2D q, const std::vector<Point2D>& p, Point2D axe) {
    double plusPres = 1e300;
    auto travers = [&](Point2D r) { return (r.x - q.x) * axe.y - (r.y - q.y) * axe.x; };
    auto leLong = [&](Point2D r) { return (r.x - q.x) * axe.x + (r.y - q.y) * axe.y; };
    for (size_t k = 1; k < p.size(); ++k) {
        // (A polyline along the line itself, to rounding, lies on it.)
        double s0 = travers(p[k - 1]), s1 = travers(p[k]);
        if (std::fabs(s0) < 1e-6) s0 = 0;
        if (std::fabs(s1) < 1e-6) s1 = 0;
        if ((s0 > 0 && s1 > 0) || (s0 < 0 && s1 < 0)) continue;
        const double l0 = leLong(p[k - 1]), l1 = leLong(p[k]);
        const double l = s0 == s1 ? std::min(std::fabs(l0), std::fabs(l1)) : std::fabs(l0 + (l1 - l0) * s0 / (s0 - s1));
        plusPres = std::min(plusPres, l);
    }
    return plusPres;
}

inline Eloignement EloignementPolyligne(Point2D q, const std::vector<Point2D>& p) {
    Eloignement e;
    for (size_t k = 1; k < p.size(); ++k) {
        double u = 0;
        const double d = DistanceSegment(q, p[k - 1], p[k], u);
        if (d < e.distance - 1e-9) {
            e.distance = d;
            e.mitre = 1;
        }
        if (d < e.distance + 1e-9 && (u <= 0 || u >= 1)) {
            const double v = std::min(Virage(p, u <= 0 ? k - 1 : k), M_PI * 0.9);
            e.mitre = std::max(e.mitre, 1 / std::cos(v / 2));
        }
    }
    return e;
}

// ---- Strands, traits, bands -------------------------------------------------------------

enum class Demi { A, B };
inline Demi Autre(Demi d) { return d == Demi::A ? Demi::B : Demi::A; }

// What the check needs of one trait: its median line as drawn, from P0
// through Pm to P1, where each half is placed, and its outline pieces.
struct TraitDessine {
    int ligne = 0;
    double angle = 0;  // the corner's angle, degrees
    double portee = 0; // the distance from the corner's point to the farther crossing
    double porteeCourte = 0;  // and to the nearer one
    Point2D coin{std::nan(""), std::nan("")};  // the corner's point (not a number when not known)
    // The links (point numbers, the smaller first) where half A and half B start.
    std::pair<int, int> lienA, lienB;
    const std::pair<int, int>& Lien(Demi d) const { return d == Demi::A ? lienA : lienB; }
    std::vector<Point2D> mediane;            // P0 .. Pm .. P1
    std::vector<Point2D> medianeA, medianeB;  // each from its link end to Pm
    const std::vector<Point2D>& Mediane(Demi d) const { return d == Demi::A ? medianeA : medianeB; }
    // The unit directions in which each half's median line would run on back
    // past its link end: its tangent there, reversed (0, 0 when unknown).
    Point2D arriereA, arriereB;
    const Point2D& Arriere(Demi d) const { return d == Demi::A ? arriereA : arriereB; }
    Placement placeA = Placement::Aucun, placeB = Placement::Aucun;
    std::vector<const contours_test::PieceContour*> pieces;  // by band, then sub-piece
    // The pen nib's ends (sub-piece 0): where the strand turns back at its
    // half B's link end, the nib's segment there, by band.
    std::vector<const contours_test::PieceContour*> bouts;
    Placement Place(Demi d) const { return d == Demi::A ? placeA : placeB; }
    // Both halves start at the same crossing: the trait turns at a dead end.
    bool ImpasseDeBout() const {
        return !medianeA.empty() && !medianeB.empty() && Distance(medianeA.front(), medianeB.front()) < 1e-9;
    }
};

// A drawing: the recorded pieces and, for each trait row, what the checks
// read of them (pointers into `releve`: a drawing is moved, never copied).
struct Dessin {
    Dessin() = default;
    Dessin(const Dessin&) = delete;
    Dessin& operator=(const Dessin&) = delete;
    Dessin(Dessin&&) = default;
    Dessin& operator=(Dessin&&) = default;

    const Methode* methode = nullptr;
    Releve releve;
    std::vector<TraitDessine> traits;  // index: trait row
    int sousMorceaux = 1;
    int bandes = 1;
    double largeur = 0;  // LargeurBande
    double limiteVoronoi = 0;  // AngleLimiteVoronoi, degrees
    double anglePlume = 0;     // AnglePLume, radians
    double limiteCoin = 0;     // AngleLimiteCoin, degrees
    // How far an Encapsulation tip may lie from its corner point: two frame
    // distances (PasDuReseau x CoeffLongueurPointeCoin).
    double porteeDesPointes = 0;
    // A corner drawn out to a tip.
    bool Pointe(const TraitDessine& t) const { return methode->pointes && t.angle > limiteCoin; }
    double LargeurDeBande(int bande) const { return (largeur / bandes) * (bandes - bande); }
    // Voronoï bends the strand at the crossings of a corner no wider than
    // its limit: the ends of the two halves that meet there need not match.
    bool Coude(const TraitDessine& t) const { return methode->coude && t.angle <= limiteVoronoi; }
    // The graph's points with a link.
    std::vector<Point2D> points;
};

// A trait's pieces, then its pen's ends.
inline std::vector<const contours_test::PieceContour*> PiecesEtBouts(const TraitDessine& t) {
    std::vector<const contours_test::PieceContour*> tous = t.pieces;
    tous.insert(tous.end(), t.bouts.begin(), t.bouts.end());
    return tous;
}

// Edge `bord` (1 or 2) of half d of a piece.
inline Bord BordDe(const contours_test::PieceContour& p, Demi d, int bord) {
    if (d == Demi::A) return bord == 1 ? p.bord1A() : p.bord2A();
    return bord == 1 ? p.bord1B() : p.bord2B();
}

// The traits of the drawing from its recorded pieces (again, after the
// pieces have been changed) and from the document's trait table and graph.
inline void Assembler(Dessin& d, const DocumentModel& doc) {
    d.points.clear();
    d.traits.clear();
    d.sousMorceaux = 1 << std::clamp<int>(doc.NbDivisions, 0, 8);
    d.bandes = std::max<int>(doc.NombreBandesDegrade, 1);
    d.largeur = doc.LargeurBande;
    d.anglePlume = doc.AnglePLume;
    d.limiteVoronoi = doc.AngleLimiteVoronoi * 180 / M_PI;
    d.limiteCoin = doc.AngleLimiteCoin * 180 / M_PI;
    d.porteeDesPointes = d.methode && d.methode->pointesDuCadre ? 2 * doc.PasDuReseau * doc.CoeffLongueurPointeCoin : 0;
    const GraphTable& g = doc.ListBoxPointsGraphe;
    for (int p = 0; p < g.ListCount(); ++p)
        if (!g.Links(p + 1).empty()) d.points.push_back({g.X(p), g.Y(p)});
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const int lignes = table.Ubound1();
    d.traits.resize(static_cast<size_t>(std::max(lignes, 0)) + 1);
    std::vector<std::vector<const contours_test::PieceMediane*>> medianes(d.traits.size());
    for (const auto& p : d.releve.medianes)
        if (p.trait >= 1 && p.trait <= lignes) medianes[static_cast<size_t>(p.trait)].push_back(&p);
    for (const auto& p : d.releve.contours)
        if (p.trait >= 1 && p.trait <= lignes)
            (p.sousMorceau == 0 ? d.traits[static_cast<size_t>(p.trait)].bouts
                                : d.traits[static_cast<size_t>(p.trait)].pieces)
                .push_back(&p);
    for (size_t r = 1; r < d.traits.size(); ++r) {
        TraitDessine& t = d.traits[r];
        t.ligne = static_cast<int>(r);
        t.angle = table(static_cast<int>(r), Trait::kAngle);
        {
            const int j = fw::ToInt32(table(static_cast<int>(r), Trait::kPointArrivee));
            const int i = fw::ToInt32(table(static_cast<int>(r), Trait::kPointCoin));
            const int k = fw::ToInt32(table(static_cast<int>(r), Trait::kPointDepart));
            t.lienA = {std::min(j, i), std::max(j, i)};
            t.lienB = {std::min(i, k), std::max(i, k)};
        }
        if (const int i = fw::ToInt32(table(static_cast<int>(r), Trait::kPointCoin)); i >= 1 && i <= g.ListCount()) {
            const Point2D coin{g.X(i - 1), g.Y(i - 1)};
            t.coin = coin;
            t.porteeCourte = 1e300;
            for (int c : {1, 5}) {
                const double l = Distance(coin, {table(static_cast<int>(r), c), table(static_cast<int>(r), c + 1)});
                t.portee = std::max(t.portee, l);
                t.porteeCourte = std::min(t.porteeCourte, l);
            }
            if (!(t.porteeCourte < 1e300)) t.porteeCourte = 0;
        }
        auto& ms = medianes[r];
        if (ms.empty()) continue;
        std::sort(ms.begin(), ms.end(), [](auto* a, auto* b) { return a->sousMorceau < b->sousMorceau; });
        std::sort(t.pieces.begin(), t.pieces.end(), [](auto* a, auto* b) {
            return a->bande != b->bande ? a->bande < b->bande : a->sousMorceau < b->sousMorceau;
        });
        const PlacementsDemiTraits place =
            RegleDessusDessous(CodeDuMorceau(ms.front()->m[20]), CodeDuMorceau(ms.front()->m[21]));
        t.placeA = place.a;
        t.placeB = place.b;
        // The tangent at a link end: towards the first control point that is
        // not the end itself (the straight drawers draw that first leg too).
        auto arriere = [](const ModuleExportIllustrator::Cubic& c) {
            for (Point2D q : {c.p1, c.p2, c.p3}) {
                const double l = Distance(c.p0, q);
                if (l > 1e-9) return Point2D{(c.p0.x - q.x) / l, (c.p0.y - q.y) / l};
            }
            return Point2D{0, 0};
        };
        t.arriereA = arriere(ms.front()->A());
        t.arriereB = arriere(ms.front()->B());
        for (const auto* p : ms) {
            for (auto [demi, cubique] : {std::pair{&t.medianeA, p->A()}, std::pair{&t.medianeB, p->B()}}) {
                std::vector<Point2D> s = Trace(Bord{cubique.p0, cubique.p1, cubique.p2, cubique.p3}, d.methode->droit);
                if (!demi->empty()) s.erase(s.begin());
                demi->insert(demi->end(), s.begin(), s.end());
            }
        }
        t.mediane = t.medianeA;
        t.mediane.insert(t.mediane.end(), t.medianeB.rbegin() + 1, t.medianeB.rend());
    }
}

// The graph stage and the curve stage of the document in method m, recorded.
inline Dessin Construire(DocumentModel& doc, const Methode& m) {
    Dessin d;
    d.methode = &m;
    d.releve = Dessiner(doc);
    Assembler(d, doc);
    return d;
}

// ---- Faults ----------------------------------------------------------------------------

enum class Verification { Largeur, Cadre, Recoupement, Dessous, Jonction, Mediane, Chevauchement, Trou };

inline const char* NomVerification(Verification v) {
    switch (v) {
        case Verification::Largeur: return "width";
        case Verification::Cadre: return "box";
        case Verification::Recoupement: return "self-crossing";
        case Verification::Dessous: return "under";
        case Verification::Jonction: return "join";
        case Verification::Mediane: return "median";
        case Verification::Chevauchement: return "overlap";
        case Verification::Trou: return "hole";
    }
    return "?";
}

struct Defaut {
    Verification verification;
    int trait = 0;
    Point2D ou;
    double ecart = 0;  // how far past what is allowed, in band widths
    std::string texte;
};

// How much each check lets pass, in band widths.
struct Tolerances {
    double largeurAuDela = 0.10;  // edge point beyond half the width (and the mitre)
    double largeurEnDeca = 0.13;  // edge point nearer than half the width
    double cadre = 4;             // drawing beyond the graph's points
    double dessous = 0.04;        // under edge outside the band on top
    double boucle = 0.1;          // the largest loop a border may make
    double jonction = 0.02;       // the gap between the outlines of two traits that join
    // How far from an edge a point of a pen's end outlined by its hairline
    // may lie: about the outlines' width (1.2 at bands of 24).
    double boutDePlume = 0.05;
    double creux = 3;             // the largest turn back of a median line, degrees
    double coude = 0.25;          // how far apart the ends of two halves may lie at a Voronoï bend
    double chevauchement = 0.1;   // how far an edge may run into another band away from their crossings
    double trou = 0.05;           // how near a trait's median line may pass its corner's point
    double couverte = 0.02;       // how far outside the pen nib's band its median line may run
};

// The median line of a trait drawn on past its two ends along their tangents,
// by `l`: a band's edges start beside its crossing point, on the crossing's
// line when it is shifted. (Without a known tangent, along the line's last
// leg at that end: a sampled curve's leg turns off its tangent by a few
// degrees, which puts the line drawn on a few pixels off where the band runs.)
inline std::vector<Point2D> MedianeProlongee(const TraitDessine& t, double l) {
    std::vector<Point2D> p = t.mediane;
    if (p.size() < 2) return p;
    auto prolonger = [l](Point2D bout, Point2D avant, Point2D arriere) {
        if (arriere.x != 0 || arriere.y != 0) return Point2D{bout.x + arriere.x * l, bout.y + arriere.y * l};
        const double d = Distance(bout, avant);
        if (d <= 0) return bout;
        return Point2D{bout.x + (bout.x - avant.x) / d * l, bout.y + (bout.y - avant.y) / d * l};
    };
    size_t k = 1;
    while (k + 1 < p.size() && Distance(p[0], p[k]) < 1e-9) ++k;
    const Point2D debut = prolonger(p[0], p[k], t.arriereA);
    k = p.size() - 2;
    while (k > 0 && Distance(p.back(), p[k]) < 1e-9) --k;
    const Point2D fin = prolonger(p.back(), p[k], t.arriereB);
    p.insert(p.begin(), debut);
    p.push_back(fin);
    return p;
}

// Every edge point of every placed half lies w/2 from the trait's median line:
// not further than w/2 (times the mitre of a bend) from the whole line drawn
// on past its ends, nor nearer than w/2 to its own half's line (the two
// halves of a loop that turns back on itself may overlap). The pen nib's
// band narrows along its nib: only the first holds there; but its fill
// covers its median line (each point of the line lies inside a piece of the
// trait's outermost band, or within `tol.couverte` of its outline), the band
// being the line swept along the nib.
inline std::vector<Defaut> VerifierLargeur(const Dessin& d, const Tolerances& tol = {}) {
    std::vector<Defaut> defauts;
    for (const TraitDessine& t : d.traits) {
        if (t.mediane.size() < 2) continue;
        const std::vector<Point2D> mediane = MedianeProlongee(t, d.largeur);
        double pire = 0;
        Defaut defaut{Verification::Largeur, t.ligne, {}, 0, ""};
        if (d.methode->plume) {
            std::vector<std::vector<Point2D>> pieces;
            for (const auto* p : PiecesEtBouts(t))
                for (Demi demi : {Demi::A, Demi::B}) {
                    if (p->bande != 0 || t.Place(demi) == Placement::Aucun) continue;
                    std::vector<Point2D> contour = Trace(BordDe(*p, demi, 1), false);
                    const std::vector<Point2D> autre = Trace(BordDe(*p, demi, 2), false);
                    contour.insert(contour.end(), autre.rbegin(), autre.rend());
                    pieces.push_back(std::move(contour));
                }
            for (Demi demi : {Demi::A, Demi::B}) {
                if (t.Place(demi) == Placement::Aucun) continue;
                for (Point2D q : t.Mediane(demi)) {
                    double loin = 1e300;
                    for (const std::vector<Point2D>& p : pieces) {
                        if (contours_test::Dedans(q, p)) {
                            loin = 0;
                            break;
                        }
                        std::vector<Point2D> ferme = p;
                        ferme.push_back(p.front());
                        loin = std::min(loin, EloignementPolyligne(q, ferme).distance);
                    }
                    const double ecart = loin / d.largeur - tol.couverte;
                    if (ecart > pire) {
                        pire = ecart;
                        defaut.ou = q;
                        defaut.ecart = ecart;
                        defaut.texte = "trait " + std::to_string(t.ligne) + (demi == Demi::A ? " half A" : " half B") +
                                       ": its median line runs " + fw::Str(loin / d.largeur) +
                                       " w outside its band at (" + fw::Str(q.x) + ", " + fw::Str(q.y) + ")";
                    }
                }
            }
        }
        for (const auto* p : PiecesEtBouts(t)) {
            const double w = d.LargeurDeBande(p->bande);
            for (Demi demi : {Demi::A, Demi::B}) {
                if (t.Place(demi) == Placement::Aucun) continue;
                for (int bord : {1, 2})
                    for (Point2D q : Trace(BordDe(*p, demi, bord), d.methode->droit)) {
                        const Eloignement e = EloignementPolyligne(q, mediane);
                        const double au_dela = (e.distance - e.mitre * w / 2) / d.largeur - tol.largeurAuDela;
                        double en_deca = -1;
                        // (An end of its own, sub-piece 0, runs across the
                        // band, from its edges to its median line.)
                        if (!d.methode->plume && p->sousMorceau != 0) {
                            const Eloignement propre =
                                EloignementPolyligne(q, t.Mediane(demi));
                            en_deca = (w / 2 - propre.distance) / d.largeur - tol.largeurEnDeca;
                        }
                        const double ecart = std::max(au_dela, en_deca);
                        if (ecart > pire) {
                            pire = ecart;
                            defaut.ou = q;
                            defaut.ecart = ecart;
                            defaut.texte = "trait " + std::to_string(t.ligne) + " band " + std::to_string(p->bande) +
                                           " edge " + std::to_string(bord) + (demi == Demi::A ? "A" : "B") +
                                           (au_dela >= en_deca ? " too far from" : " too near") +
                                           " its median line: " + fw::Str(e.distance / w) + " w (mitre " +
                                           fw::Str(e.mitre) + ") at (" + fw::Str(q.x) + ", " + fw::Str(q.y) + ")";
                        }
                    }
            }
        }
        if (pire > 0) defauts.push_back(defaut);
    }
    return defauts;
}

// The drawing's box (every edge point of a placed half) stays within
// `tol.cadre` band widths of the box of the graph's points (and of the loop a
// strand makes round the point of a sharp corner).
inline std::vector<Defaut> VerifierCadre(const Dessin& d, const Tolerances& tol = {}) {
    std::vector<Defaut> defauts;
    if (d.points.empty()) return defauts;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (Point2D p : d.points) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    Defaut pire{Verification::Cadre, 0, {}, 0, ""};
    for (const TraitDessine& t : d.traits) {
        // Round the point of a sharp corner the strand makes a loop that
        // grows with the links: up to their half length at a corner of 360
        // degrees, nothing at 270.
        // Past a flat corner (of 180 degrees, or wider) the strand runs out
        // to a point between its two crossings (the star methods' rays, the
        // straight drawers' corners): at the documents' crossing angle,
        // about as far as the nearer crossing lies from the corner's point.
        // Short of flat, where a corner of the outer face turns into the
        // graph, the point runs out of it the same way, the less the
        // narrower the corner: nothing at 90 degrees. (Counted from 180
        // degrees only, a star tip at 60 degrees in such a corner of 156
        // degrees, between links of 240 and 135 px, reached 4.06 band widths
        // past the points, 4 px past the corner beside it, which reached
        // 3.89; the tips' height changes with the corner, not at a half
        // turn.) An Encapsulation tip reaches out by its own
        // distance. These are lengths of the graph, not of the band; the
        // band's own margin comes on top.
        double boucle = t.portee * std::clamp((t.angle - 270) / 90, 0.0, 1.0);
        boucle = std::max(boucle, t.porteeCourte * std::clamp((t.angle - 90) / 90, 0.0, 1.0));
        if (d.Pointe(t)) boucle = std::max(boucle, d.porteeDesPointes);
        for (const auto* p : PiecesEtBouts(t))
            for (Demi demi : {Demi::A, Demi::B}) {
                if (t.Place(demi) == Placement::Aucun) continue;
                for (int bord : {1, 2})
                    for (Point2D q : Trace(BordDe(*p, demi, bord), d.methode->droit)) {
                        const double dehors = std::max({x0 - q.x, q.x - x1, y0 - q.y, q.y - y1});
                        const double ecart =
                            std::isfinite(dehors) ? (dehors - boucle) / d.largeur - tol.cadre : 1e300;
                        if (ecart > pire.ecart) {
                            pire.trait = t.ligne;
                            pire.ou = q;
                            pire.ecart = ecart;
                            pire.texte = "trait " + std::to_string(t.ligne) + " reaches " +
                                         (std::isfinite(dehors) ? fw::Str(dehors / d.largeur) : std::string("infinity")) +
                                         " band widths past the graph's points at (" + fw::Str(q.x) + ", " + fw::Str(q.y) + ")";
                        }
                    }
            }
    }
    if (pire.ecart > 0) defauts.push_back(pire);
    return defauts;
}

// The two borders of band `bande` of a trait as drawn, each from the link
// end of half A through the middle to the link end of half B (a half placed
// nowhere is left out).
// (In the pen nib, with `sauts`, the legs from the end of one piece's edge to
// the start of the next where the two do not meet: past the tip of a fold,
// where the strand runs back across the nib, its sides change over, and the
// edge moved one way along the nib goes on as the other.)
inline std::vector<Point2D> Bordure(const Dessin& d, const TraitDessine& t, int bande, int bord,
                                    std::vector<size_t>* sauts = nullptr) {
    std::vector<Point2D> pts;
    auto ajouter = [&](const std::vector<Point2D>& s) {
        if (!sauts) {
            pts.insert(pts.end(), s.begin() + (pts.empty() || s.empty() ? 0 : 1), s.end());
            return;
        }
        if (!pts.empty() && !s.empty() && Distance(pts.back(), s.front()) > 1e-6 * d.largeur)
            sauts->push_back(pts.size());
        // (A pen nib's edge that is a point, at a fold's tip, adds no leg.)
        for (Point2D q : s)
            if (pts.empty() || Distance(pts.back(), q) > 1e-9 * d.largeur) pts.push_back(q);
    };
    if (t.placeA != Placement::Aucun)
        for (const auto* p : t.pieces)
            if (p->bande == bande) ajouter(Trace(BordDe(*p, Demi::A, bord), d.methode->droit));
    if (t.placeB != Placement::Aucun)
        for (auto it = t.pieces.rbegin(); it != t.pieces.rend(); ++it)
            if ((*it)->bande == bande) ajouter(Trace(Renverse(BordDe(**it, Demi::B, bord)), d.methode->droit));
    return pts;
}

// The size of the loop a polyline makes between its legs i and j: the
// diagonal of the box of its points from i - 1 to j.
inline double TailleBoucle(const std::vector<Point2D>& p, size_t i, size_t j) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (size_t k = i - 1; k <= j && k < p.size(); ++k)
        x0 = std::min(x0, p[k].x), y0 = std::min(y0, p[k].y), x1 = std::max(x1, p[k].x), y1 = std::max(y1, p[k].y);
    return std::hypot(x1 - x0, y1 - y0);
}

// Two legs within 10 degrees of parallel: where a border runs back along
// itself it crosses itself in a line, which shows nothing.
inline bool PresqueParalleles(Point2D a, Point2D b, Point2D c, Point2D d) {
    const double ux = b.x - a.x, uy = b.y - a.y, vx = d.x - c.x, vy = d.y - c.y;
    return std::fabs(ux * vy - uy * vx) < std::sin(10 * M_PI / 180) * std::hypot(ux, uy) * std::hypot(vx, vy);
}

// No border of a band crosses the other border of the band (the pen nib's
// borders meet where its band thins to a hairline along the nib; a trait that
// turns at a dead end crosses itself where it starts) or makes a loop larger
// than `tol.boucle` band widths.
inline std::vector<Defaut> VerifierRecoupement(const Dessin& d, const Tolerances& tol = {}) {
    std::vector<Defaut> defauts;
    for (const TraitDessine& t : d.traits) {
        if (t.pieces.empty()) continue;
        Defaut pire{Verification::Recoupement, t.ligne, {}, 0, ""};
        for (int bande = 0; bande < d.bandes; ++bande) {
            std::vector<size_t> sauts[2];
            const bool plume = d.methode->plume;
            const std::vector<Point2D> bords[2] = {Bordure(d, t, bande, 1, plume ? &sauts[0] : nullptr),
                                                   Bordure(d, t, bande, 2, plume ? &sauts[1] : nullptr)};
            auto saut = [&](int bord, size_t i) {
                return std::find(sauts[bord].begin(), sauts[bord].end(), i) != sauts[bord].end();
            };
            // Where half B's part of a border begins.
            const size_t demiB = t.placeA == Placement::Aucun || t.placeB == Placement::Aucun
                                     ? bords[0].size()
                                     : bords[0].size() / 2;
            for (int a = 0; a < 2; ++a)
                for (int b = a; b < 2; ++b) {
                    if (a != b && d.methode->plume) continue;
                    const std::vector<Point2D>& u = bords[a];
                    const std::vector<Point2D>& v = bords[b];
                    // (A leg of no length crosses nothing: an edge that is a
                    // point, where a band past a middle point starts at the
                    // point the offsets meet, is traced as such legs, their
                    // directions given by the rounding alone.)
                    auto nul = [&](const std::vector<Point2D>& p, size_t k) {
                        return Distance(p[k - 1], p[k]) <= 1e-9 * d.largeur;
                    };
                    for (size_t i = 1; i < u.size(); ++i)
                        for (size_t j = a == b ? i + 2 : 1; j < v.size(); ++j) {
                            if (saut(a, i) || saut(b, j) || nul(u, i) || nul(v, j) ||
                                !contours_test::SegmentsSeCroisent(u[i - 1], u[i], v[j - 1], v[j]) ||
                                PresqueParalleles(u[i - 1], u[i], v[j - 1], v[j]))
                                continue;
                            // A trait that turns at a dead end crosses itself where it starts.
                            if (t.ImpasseDeBout() && (i <= demiB) != (j <= demiB)) continue;
                            const double taille = a == b ? TailleBoucle(u, i, j) / d.largeur : 1e300;
                            const double ecart = a == b ? taille - tol.boucle : 1;
                            if (ecart <= pire.ecart) continue;
                            pire.ou = u[i];
                            pire.ecart = ecart;
                            pire.texte = "trait " + std::to_string(t.ligne) + " band " + std::to_string(bande) +
                                         ": edge " + std::to_string(a + 1) +
                                         (a == b ? " makes a loop of " + fw::Str(taille) + " w" : " crosses edge 2") +
                                         " at (" + fw::Str(u[i].x) + ", " + fw::Str(u[i].y) + ")";
                        }
                }
        }
        if (pire.ecart > 0) defauts.push_back(pire);
    }
    return defauts;
}

// Signed distance of q from a polyline: above 0 on the left of its
// direction as seen on the screen (y down), from the nearest leg. (Where the
// nearest point is a corner between two legs, q lies in the wedge beyond it,
// nearer to neither leg than to the other: its side is taken from the line
// that halves the corner, the same whichever way the polyline runs.)
inline double CoteDe(Point2D q, const std::vector<Point2D>& p) {
    double meilleure = 1e300, cote = 0;
    for (size_t k = 1; k < p.size(); ++k) {
        double u = 0;
        const double dist = DistanceSegment(q, p[k - 1], p[k], u);
        if (dist < meilleure) {
            meilleure = dist;
            Point2D a = p[k - 1], b = p[k];
            const size_t coin = u >= 1 && k + 1 < p.size() ? k : u <= 0 && k > 1 ? k - 1 : 0;
            if (coin > 0) {
                // (Passing over legs of no length, as Virage does.)
                const Point2D v = p[coin];
                size_t avant = coin - 1, apres = coin + 1;
                while (avant > 0 && Distance(p[avant], v) < 1e-9) --avant;
                while (apres + 1 < p.size() && Distance(p[apres], v) < 1e-9) ++apres;
                const double l0 = Distance(p[avant], v), l1 = Distance(v, p[apres]);
                if (l0 >= 1e-9 && l1 >= 1e-9) {
                    a = v;
                    b = {v.x + (v.x - p[avant].x) / l0 + (p[apres].x - v.x) / l1,
                         v.y + (v.y - p[avant].y) / l0 + (p[apres].y - v.y) / l1};
                }
            }
            const double c = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            cote = c < 0 ? dist : -dist;
        }
    }
    return cote;
}

// The link end of a placed half.
struct BoutDeDemi {
    const TraitDessine* t;
    Demi demi;
    Point2D s;
    Placement Place() const { return t->Place(demi); }
    const std::vector<Point2D>& Mediane() const { return t->Mediane(demi); }
};

// The link ends of the placed halves, gathered by the point where they lie:
// the ends where one band runs on into the next.
inline std::vector<std::vector<BoutDeDemi>> BoutsParPoint(const Dessin& d) {
    std::vector<BoutDeDemi> bouts;
    for (const TraitDessine& t : d.traits) {
        if (t.medianeA.empty() || t.medianeB.empty() || t.pieces.empty()) continue;
        for (Demi demi : {Demi::A, Demi::B})
            if (t.Place(demi) != Placement::Aucun)
                bouts.push_back({&t, demi, t.Mediane(demi).front()});
    }
    std::sort(bouts.begin(), bouts.end(), [](const BoutDeDemi& a, const BoutDeDemi& b) { return a.s.x < b.s.x; });
    const double pres = 1e-6 * std::max(d.largeur, 1.0);
    std::vector<std::vector<BoutDeDemi>> points;
    std::vector<bool> pris(bouts.size(), false);
    for (size_t i = 0; i < bouts.size(); ++i) {
        if (pris[i]) continue;
        points.emplace_back();
        for (size_t j = i; j < bouts.size() && bouts[j].s.x - bouts[i].s.x <= pres; ++j)
            if (!pris[j] && Distance(bouts[j].s, bouts[i].s) <= pres) {
                pris[j] = true;
                points.back().push_back(bouts[j]);
            }
    }
    return points;
}

// The link ends of the placed halves on links of code "1" or "2", gathered
// by link: the halves that meet at one crossing (whose strands cross the link
// at two points apart when the crossing is shifted).
inline std::vector<std::vector<BoutDeDemi>> BoutsParLien(const Dessin& d) {
    std::map<std::pair<int, int>, std::vector<BoutDeDemi>> liens;
    for (const TraitDessine& t : d.traits) {
        if (t.medianeA.empty() || t.medianeB.empty() || t.pieces.empty()) continue;
        const contours_test::PieceContour& p = *t.pieces.front();
        for (Demi demi : {Demi::A, Demi::B}) {
            const char code = CodeDuMorceau(p.m[demi == Demi::A ? 36 : 37]);
            if (t.Place(demi) == Placement::Aucun || (code != '1' && code != '2')) continue;
            liens[t.Lien(demi)].push_back({&t, demi, t.Mediane(demi).front()});
        }
    }
    std::vector<std::vector<BoutDeDemi>> out;
    for (auto& [lien, bouts] : liens) out.push_back(std::move(bouts));
    return out;
}

// The mitre of a strand that runs along one half into the crossing point
// and on into the other, kinked there: 1 / cos(turn / 2), the turn taken
// between the two halves' tangents reversed at the point, `avant` and
// `apres` (1 where one is not known).
inline double MitreDuCoude(Point2D avant, Point2D apres) {
    if ((avant.x == 0 && avant.y == 0) || (apres.x == 0 && apres.y == 0)) return 1;
    const double virage = std::acos(std::clamp(-(avant.x * apres.x + avant.y * apres.y), -1.0, 1.0));
    return 1 / std::cos(std::min(virage, M_PI * 0.9) / 2);
}

// At every crossing (the link ends of code "1" or "2" where halves of both
// levels meet):
//   - each half of a trait that changes level at its middle leaves the
//     other strand's band before it ends: the ends of its edges at its
//     middle point lie outside that band (else the band changes level while
//     the two still overlap, and the outlines of both cross each other's
//     band; a trait on the same level at both ends, between a crossing of
//     one sense and one of the other, runs on unbroken there);
//   - each edge of a half underneath starts under the band on top (within
//     half its width of its median line) and, near the crossing, comes out
//     of it on its own half's side only.
inline std::vector<Defaut> VerifierDessous(const Dessin& d, const Tolerances& tol = {}) {
    using Bout = BoutDeDemi;
    const double w = d.largeur;
    // A half's median line drawn on back past its crossing (by l).
    auto prolongee = [&](const Bout& b, double l) {
        TraitDessine seul;
        seul.mediane = b.Mediane();
        seul.arriereA = b.t->Arriere(b.demi);
        std::vector<Point2D> p = MedianeProlongee(seul, l);
        p.pop_back();
        return p;
    };
    // How far the band of half b reaches back past its crossing, where the
    // other half `suite` of its strand goes on from the same point: not at
    // all when the strand runs on in line, `suite`'s own band being there
    // (and looked at as well); drawn on straight, it would stand for a band
    // that is not drawn wherever `suite` curves away. Where it bends there by more
    // than a couple of degrees (a Voronoï chord), b's band is cut near the
    // crossing and `suite`'s band takes over: cut on the line that halves the
    // bend, it reaches past the crossing by w/2 tan(bend/2) at its outer
    // edge. Drawn on by a whole width it would stand for a band that is not
    // drawn, running off the strand's bend into the half that crosses it.
    // The pen nib's two halves meet on the nib's segment through the crossing
    // and its band is the median line swept along the nib: past the crossing
    // the band is `suite`'s own, however it curves on, and b's reaches no
    // further (drawn on along its tangent it would stand for a band that is
    // not drawn where the strand curves away).
    auto portee = [&](const Bout& b, const Bout* suite) {
        if (!suite || Distance(suite->s, b.s) > 1e-6 * std::max(w, 1.0)) return w;
        if (d.methode->plume) return 0.0;
        const Point2D u = b.t->Arriere(b.demi), v = suite->t->Arriere(suite->demi);
        if ((u.x == 0 && u.y == 0) || (v.x == 0 && v.y == 0)) return w;
        const double coude = std::acos(std::clamp(-(u.x * v.x + u.y * v.y), -1.0, 1.0));
        return coude < 2 * M_PI / 180 ? 0.0 : std::min(w, w / 2 * std::tan(coude / 2));
    };
    std::vector<Defaut> defauts;
    std::vector<bool> signale(d.traits.size(), false);
    for (const std::vector<Bout>& point : BoutsParLien(d)) {
        std::vector<const Bout*> ici;
        for (const Bout& b : point) ici.push_back(&b);
        std::vector<const Bout*> dessus, dessous;
        for (const Bout* b : ici) (b->Place() == Placement::Dessus ? dessus : dessous).push_back(b);
        if (dessus.empty() || dessous.empty()) continue;
        const Point2D s = point.front().s;
        // The band on top through s, when both its halves are there. (At a
        // shifted crossing the two halves on top start at two points apart:
        // each is the half of another strand, which changes level there, and
        // joined they make a line that neither band follows.)
        std::vector<Point2D> dessusLigne;
        if (dessus.size() == 2 && Distance(dessus[0]->s, dessus[1]->s) < 1e-6 * std::max(w, 1.0)) {
            dessusLigne = dessus[0]->Mediane();
            std::reverse(dessusLigne.begin(), dessusLigne.end());
            const std::vector<Point2D>& second = dessus[1]->Mediane();
            dessusLigne.insert(dessusLigne.end(), second.begin() + 1, second.end());
        }
        // The half that the strand of half o runs on into at the crossing:
        // the other half of its level, where all four meet at one point; at a
        // shifted crossing, the one other half at o's own point, where that
        // strand changes level (the other half of its level there is the
        // other strand's, which starts at the other point).
        auto SaSuite = [&](const Bout* o) -> const Bout* {
            const std::vector<const Bout*>& niveau = o->Place() == Placement::Dessus ? dessus : dessous;
            const Bout* autre = niveau.size() == 2 ? niveau[niveau[0] == o ? 1 : 0] : nullptr;
            if (!autre || Distance(autre->s, o->s) < 1e-6 * std::max(w, 1.0)) return autre;
            const Bout* suite = nullptr;
            for (const Bout* x : ici)
                if (x != o && Distance(x->s, o->s) < 1e-6 * std::max(w, 1.0)) {
                    if (suite) return autre;
                    suite = x;
                }
            return suite ? suite : autre;
        };
        // A Voronoï bend at the crossing: its ends need not meet the other band's edges.
        bool coude = false, impasse = false;
        for (const Bout* b : ici) coude = coude || d.Coude(*b->t), impasse = impasse || b->t->ImpasseDeBout();
        // Where a dead-end loop crosses itself the band on top turns into the loop: no side to tell.
        if (impasse) dessusLigne.clear();
        for (const Bout* h : ici) {
            const TraitDessine& t = *h->t;
            if (signale[static_cast<size_t>(t.ligne)]) continue;
            auto signaler = [&](Point2D q, std::string texte) {
                signale[static_cast<size_t>(t.ligne)] = true;
                defauts.push_back({Verification::Dessous, t.ligne, q, 1,
                                   "trait " + std::to_string(t.ligne) + (h->demi == Demi::A ? " half A" : " half B") +
                                       (h->Place() == Placement::Dessus ? " (over)" : " (under)") + " at the crossing (" +
                                       fw::Str(s.x) + ", " + fw::Str(s.y) + "): " + texte});
            };
            // The other strand's halves at the crossing (not those of this
            // trait: a trait that turns at a dead end meets itself there;
            // nor, where the crossing is shifted, the half that this one
            // runs on into at its own point, changing level there: its
            // own strand).
            int aSonPoint = 0;
            for (const Bout* o : ici) aSonPoint += Distance(o->s, h->s) < 1e-6 * std::max(w, 1.0);
            std::vector<std::vector<Point2D>> autres, tous;
            // How much further than half a width the band on top reaches
            // from each line of `tous`: where the strand itself changes level
            // at its point, kinked (a crossing "2" shifted sideways), the half
            // before the kink is cut on the line halving it and reaches the
            // kink's mitre there, as the half after it does. (The pen nib's
            // band has no mitre: it is the median line swept along the nib.)
            std::vector<double> mitres;
            const std::vector<const Bout*>& autreBrin = h->Place() == Placement::Dessus ? dessous : dessus;
            for (const Bout* o : autreBrin) {
                tous.push_back(prolongee(*o, w));
                const bool suite = aSonPoint == 2 && Distance(o->s, h->s) < 1e-6 * std::max(w, 1.0);
                mitres.push_back(suite && !d.methode->plume ? MitreDuCoude(o->t->Arriere(o->demi), t.Arriere(h->demi)) : 1.0);
                if (o->t != h->t && !suite) {
                    const Bout* sa = SaSuite(o);
                    autres.push_back(prolongee(*o, portee(*o, sa)));
                    // At a shifted crossing that strand changes level at its
                    // own point: the half it runs on into there, on this
                    // half's level, is the other strand's band too (from
                    // that point on).
                    if (sa && sa->Place() != o->Place() && sa->t != h->t) autres.push_back(prolongee(*sa, 0));
                }
            }
            // In the pen nib, at the strand's own point, the half it runs on
            // into, whatever its level: where the pen sweeps both back over
            // each other (both leaving on one side of the nib's line), a
            // level change inside the other half's band shows the edges of
            // the half on top across its fill. (Elsewhere the two bands part
            // at the point: the strand's band is cut on the line halving its
            // kink there.)
            if (d.methode->plume && aSonPoint == 2)
                for (const Bout* o : ici)
                    if (o != h && o->t != h->t && Distance(o->s, h->s) < 1e-6 * std::max(w, 1.0))
                        autres.push_back(prolongee(*o, portee(*o, h)));
            // (The pen nib's band is its median line swept along the nib.)
            const Point2D nib{std::cos(d.anglePlume + M_PI / 2), -std::sin(d.anglePlume + M_PI / 2)};
            auto dans = [&](const std::vector<std::vector<Point2D>>& bandes, Point2D q, double marge) {
                for (const auto& o : bandes)
                    if ((d.methode->plume ? EloignementLeLong(q, o, nib) : EloignementPolyligne(q, o).distance) < marge)
                        return true;
                return false;
            };
            const contours_test::PieceContour* dernier = nullptr;
            for (const auto* p : t.pieces)
                if (p->bande == 0 && (!dernier || p->sousMorceau > dernier->sousMorceau)) dernier = p;
            for (int bord : {1, 2}) {
                if (t.placeA == t.placeB) break;
                const Point2D fin = BordDe(*dernier, h->demi, bord).fin;
                if (dans(autres, fin, w / 2 - tol.dessous * w)) {
                    signaler(fin, "edge " + std::to_string(bord) + " ends inside the other band");
                    break;
                }
            }
            if (signale[static_cast<size_t>(t.ligne)] || h->Place() != Placement::Dessous) continue;
            const double limite = w / 2 + (coude ? tol.coude : tol.dessous) * w;
            // The side of the band on top where the half underneath runs.
            double corps = 0;
            if (!dessusLigne.empty())
                for (Point2D q : h->Mediane())
                    if (std::fabs(CoteDe(q, dessusLigne)) > limite + tol.dessous * w) {
                        corps = CoteDe(q, dessusLigne);
                        break;
                    }
            // Whether q lies under the band on top of line k of `tous`: within
            // half a width of that half's line drawn back past the crossing,
            // or past its trait's middle point, where that band runs on into
            // the trait's other half: all along it where that half is on top
            // too, else up to the cut where the band changes level, the line
            // through the ends of its edges at the middle point. (That cut
            // need not be square to the median line: where the inner offsets
            // of a V meet only past the middle point, the inner edge runs on
            // to there, and the band on top with it.)
            auto sousLeDessusDe = [&](Point2D q, size_t k) {
                auto loin = [&](const std::vector<Point2D>& l) {
                    return d.methode->plume ? EloignementLeLong(q, l, nib) : EloignementPolyligne(q, l).distance;
                };
                if (loin(tous[k]) < limite * mitres[k]) return true;
                const Bout& o = *autreBrin[k];
                const TraitDessine& u = *o.t;
                if (u.mediane.size() < 2 || loin(u.mediane) >= limite) return false;
                if (u.Place(Autre(o.demi)) == o.Place()) return true;
                const contours_test::PieceContour* milieu = nullptr;
                for (const auto* p : u.pieces)
                    if (p->bande == 0 && (!milieu || p->sousMorceau > milieu->sousMorceau)) milieu = p;
                const std::vector<Point2D>& m = o.Mediane();
                size_t k0 = m.size() - 1;
                while (k0 > 0 && Distance(m[k0], m.back()) < 1e-9) --k0;
                if (!milieu || Distance(m[k0], m.back()) < 1e-9) return false;
                const Point2D e1 = BordDe(*milieu, o.demi, 1).fin, e2 = BordDe(*milieu, o.demi, 2).fin;
                const double l = Distance(e1, e2);
                if (l < 1e-9) return false;
                auto cote = [&](Point2D a, Point2D b) { return ((e2.x - e1.x) * (b.y - a.y) - (e2.y - e1.y) * (b.x - a.x)) / l; };
                const double c = cote(e1, q);
                return (c > 0) == (cote(m.back(), m[k0]) > 0) || std::fabs(c) <= tol.dessous * w;
            };
            for (const auto* p : t.pieces) {
                for (int bord : {1, 2}) {
                    const std::vector<Point2D> pts = Trace(BordDe(*p, h->demi, bord), d.methode->droit);
                    bool sousLeDessus = false;
                    for (size_t k = 0; k < tous.size() && !sousLeDessus; ++k) sousLeDessus = sousLeDessusDe(pts.front(), k);
                    if (p->sousMorceau == 1 && !sousLeDessus) {
                        signaler(pts.front(), "edge " + std::to_string(bord) + " starts outside the band on top");
                        break;
                    }
                    for (Point2D q : pts) {
                        if (corps == 0 || Distance(q, s) >= 3 * w) continue;
                        const double c = CoteDe(q, dessusLigne);
                        if (std::fabs(c) > limite && (c > 0) != (corps > 0)) {
                            signaler(q, "edge " + std::to_string(bord) + " comes out on the far side of the band on top");
                            break;
                        }
                    }
                    if (signale[static_cast<size_t>(t.ligne)]) break;
                }
                if (signale[static_cast<size_t>(t.ligne)]) break;
            }
        }
    }
    return defauts;
}

// The strands run on through their crossings: at the link end of every
// placed half another placed half ends, the edges of one of those start at
// the same two points as its own, in every band, and it runs on from there on
// the other side of their common end (no band is cut off, shifted or turned
// back at a crossing).
inline std::vector<Defaut> VerifierJonction(const Dessin& d, const Tolerances& tol = {}) {
    using Bout = BoutDeDemi;
    const double w = d.largeur;
    // Whether the edges of both halves start at the same two points, band by band.
    // The side of the line u1 -> u2 on which half h runs on from its link
    // end (past a half shorter than that, along its trait's other half: a
    // pen nib's trait may change level a step from its crossing point, and
    // its band runs on from there).
    auto cote = [&](const Bout& h, Point2D u1, Point2D u2) {
        const std::vector<Point2D>& suite = h.t->Mediane(h.demi == Demi::A ? Demi::B : Demi::A);
        std::vector<Point2D> ligne = h.Mediane();
        ligne.insert(ligne.end(), suite.rbegin(), suite.rend());
        for (Point2D q : ligne)
            if (Distance(q, h.s) > 0.05 * w) return (u2.x - u1.x) * (q.y - u1.y) - (u2.y - u1.y) * (q.x - u1.x);
        return 0.0;
    };
    // Whether the edges of halves a and b, their ends of their own among
    // them, run along all of the segment u1 -> u2.
    auto borde = [&](const Bout& a, const Bout& b, Point2D u1, Point2D u2) {
        std::vector<std::vector<Point2D>> bords;
        for (const Bout* h : {&a, &b})
            for (const auto* c : PiecesEtBouts(*h->t))
                for (Demi demi : {Demi::A, Demi::B})
                    for (int bord : {1, 2}) bords.push_back(Trace(BordDe(*c, demi, bord), d.methode->droit));
        constexpr int kEchantillons = 10;
        for (int k = 1; k < kEchantillons; ++k) {
            const double u = static_cast<double>(k) / kEchantillons;
            const Point2D q{u1.x + (u2.x - u1.x) * u, u1.y + (u2.y - u1.y) * u};
            bool pres = false;
            for (const std::vector<Point2D>& trace : bords)
                pres = pres || (trace.size() > 1 && EloignementPolyligne(q, trace).distance < tol.boutDePlume * w);
            if (!pres) return false;
        }
        return true;
    };
    // Whether the edges of both halves start at the same two points, band by band.
    auto joints = [&](const Bout& a, const Bout& b, bool seuls) {
        const double l = (d.Coude(*a.t) || d.Coude(*b.t) ? tol.coude : tol.jonction) * w;
        for (const auto* p : a.t->pieces) {
            if (p->sousMorceau != 1) continue;
            const contours_test::PieceContour* q = nullptr;
            for (const auto* c : b.t->pieces)
                if (c->sousMorceau == 1 && c->bande == p->bande) q = c;
            if (!q) return false;
            const Point2D e1 = BordDe(*p, a.demi, 1).debut, e2 = BordDe(*p, a.demi, 2).debut;
            const Point2D f1 = BordDe(*q, b.demi, 1).debut, f2 = BordDe(*q, b.demi, 2).debut;
            if (!((Distance(e1, f1) < l && Distance(e2, f2) < l) || (Distance(e1, f2) < l && Distance(e2, f1) < l))) {
                // A star method's fold whose inner edges meet as at a V (where
                // the inner edge of the short half meets the other trait's
                // only past its middle point): the two halves, the only ones
                // ending there, start their inner edges at one point, on the
                // same side of the fold's square cut, which runs through the
                // crossing point from one outer edge's start to the other's
                // and is outlined along all of it.
                if (!seuls) return false;
                std::optional<std::pair<Point2D, Point2D>> dehors;
                if (Distance(e1, f1) < l) dehors = {e2, f2};
                else if (Distance(e1, f2) < l) dehors = {e2, f1};
                else if (Distance(e2, f1) < l) dehors = {e1, f2};
                else if (Distance(e2, f2) < l) dehors = {e1, f1};
                if (!dehors) return false;
                const auto [o1, o2] = *dehors;
                double u = 0;
                if (!(Distance(o1, o2) > l) || DistanceSegment(a.s, o1, o2, u) >= l) return false;
                if ((cote(a, o1, o2) > 0) != (cote(b, o1, o2) > 0) || !borde(a, b, o1, o2)) return false;
                continue;
            }
            // One band runs on from the other across their common end: a
            // band that turns back there shows its end with no outline. (A
            // strand that turns back at a shifted crossing point, where the
            // two are the only halves ending, not two strands crossing, ends
            // there, a pen nib's on the nib's segment, a star method's on the
            // square cut of its fold: that end counts as outlined where the
            // edges of the two traits, their ends of their own among them,
            // run along all of it, a hairline's along the nib or the end's
            // own.)
            if (p->bande == 0 && Distance(e1, e2) > l) {
                const bool memeCote = (cote(a, e1, e2) > 0) == (cote(b, e1, e2) > 0);
                if (memeCote && !(seuls && borde(a, b, e1, e2))) return false;
            }
        }
        return true;
    };
    std::vector<Defaut> defauts;
    std::vector<bool> signale(d.traits.size(), false);
    for (const std::vector<Bout>& point : BoutsParPoint(d))
        for (const Bout& a : point) {
            if (signale[static_cast<size_t>(a.t->ligne)]) continue;
            bool jointe = false;
            for (const Bout& b : point) jointe = jointe || (&b != &a && joints(a, b, point.size() == 2));
            if (jointe) continue;
            signale[static_cast<size_t>(a.t->ligne)] = true;
            defauts.push_back({Verification::Jonction, a.t->ligne, a.s, 1,
                               "trait " + std::to_string(a.t->ligne) + (a.demi == Demi::A ? " half A" : " half B") +
                                   " at (" + fw::Str(a.s.x) + ", " + fw::Str(a.s.y) + "): " +
                                   (point.size() > 1 ? "no band that ends there joins its outline"
                                                     : "no other band ends there")});
        }
    return defauts;
}

// How far a line turns back between two turns the other way, in degrees
// (0 for a line that bends one way or makes one S-bend), and where.
inline double RetourDUneLigne(const std::vector<Point2D>& p, Point2D* ouRetour = nullptr) {
    // The runs of turns one way, in degrees, with where each one turns most.
    std::vector<std::pair<double, Point2D>> tours;
    for (size_t k = 1; k + 1 < p.size(); ++k) {
        const double ax = p[k].x - p[k - 1].x, ay = p[k].y - p[k - 1].y;
        const double bx = p[k + 1].x - p[k].x, by = p[k + 1].y - p[k].y;
        if (std::hypot(ax, ay) < 1e-9 || std::hypot(bx, by) < 1e-9) continue;
        const double v = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * 180 / M_PI;
        if (std::fabs(v) < 0.05) continue;
        if (!tours.empty() && (tours.back().first > 0) == (v > 0))
            tours.back().first += v;
        else
            tours.push_back({v, p[k]});
    }
    // Runs of less than two degrees are the noise of a nearly straight
    // line: they go, and the runs on both sides of one join.
    for (bool encore = true; encore;) {
        encore = false;
        for (size_t k = 0; k < tours.size(); ++k)
            if (std::fabs(tours[k].first) < 2) {
                tours.erase(tours.begin() + static_cast<std::ptrdiff_t>(k));
                if (k > 0 && k < tours.size() && (tours[k - 1].first > 0) == (tours[k].first > 0)) {
                    tours[k - 1].first += tours[k].first;
                    tours.erase(tours.begin() + static_cast<std::ptrdiff_t>(k));
                }
                encore = true;
                break;
            }
    }
    double pire = 0;
    Point2D ou;
    for (size_t k = 1; k + 1 < tours.size(); ++k)
        if (std::fabs(tours[k].first) > pire) {
            pire = std::fabs(tours[k].first);
            ou = tours[k].second;
        }
    if (ouRetour) *ouRetour = ou;
    return pire;
}

// The median line of a trait never turns back between two turns the other
// way (a dent in a line that bends one way, or a hump in a straight one): an
// S-bend is a single change of the way it turns.
inline std::vector<Defaut> VerifierMediane(const Dessin& d, const Tolerances& tol = {}) {
    std::vector<Defaut> defauts;
    // The straight drawers draw the control polygon, which may zigzag where
    // the curve does not.
    if (d.methode->droit) return defauts;
    for (const TraitDessine& t : d.traits) {
        Point2D ou;
        double pire = 0;
        if (d.Pointe(t)) {
                // A tip turns the line back at its point: each half, from its
            // crossing to the tip, is looked at alone.
            for (Demi demi : {Demi::A, Demi::B}) {
                Point2D la;
                const double retour = RetourDUneLigne(t.Mediane(demi), &la);
                if (retour > pire) pire = retour, ou = la;
            }
        } else {
            pire = RetourDUneLigne(t.mediane, &ou);
        }
        if (pire > tol.creux)
            defauts.push_back({Verification::Mediane, t.ligne, ou, (pire - tol.creux) / 90,
                               "the median line of trait " + std::to_string(t.ligne) + " turns back by " +
                                   fw::Str(std::round(pire * 10) / 10) + " degrees between two turns the other way"});
    }
    return defauts;
}

// Whether two traits have a crossing in common: a link where both start (a
// trait meets itself).
inline bool SeRencontrent(const TraitDessine& a, const TraitDessine& b) {
    return &a == &b || a.lienA == b.lienA || a.lienA == b.lienB || a.lienB == b.lienA || a.lienB == b.lienB;
}
// Whether two halves meet at a crossing: halves of one trait, or halves that
// start on the same link (where they cross, or one runs on from the other).
inline bool SeRencontrent(const TraitDessine& a, Demi da, const TraitDessine& b, Demi db) {
    return &a == &b || a.Lien(da) == b.Lien(db);
}

// The unit direction in which a median line (from its link end to the
// middle point) reaches its middle point, along its last leg of some length
// (0, 0 without one).
inline Point2D ArriveeAuMilieu(const std::vector<Point2D>& mediane) {
    if (mediane.size() < 2) return {0, 0};
    const Point2D m = mediane.back();
    size_t k = mediane.size() - 2;
    while (k > 0 && Distance(mediane[k], m) < 1e-9) --k;
    const double l = Distance(mediane[k], m);
    if (!(l > 1e-9)) return {0, 0};
    return {(m.x - mediane[k].x) / l, (m.y - mediane[k].y) / l};
}

// Whether q lies past the middle point end of a half's median line (from its
// link end to the middle point), on the side of the trait's other half
// `autre` (from its own link end to the same point): beyond the line where
// the band passes from one half to the other, which halves the turn between
// their last legs there (square to the line where it runs on straight, the
// line of the mitre at a star tip, whose bands are cut along it).
inline bool AuDelaDuMilieu(Point2D q, const std::vector<Point2D>& mediane, const std::vector<Point2D>& autre) {
    const Point2D d = ArriveeAuMilieu(mediane);
    if (d.x == 0 && d.y == 0) return false;
    const Point2D e = ArriveeAuMilieu(autre);
    Point2D n{d.x - e.x, d.y - e.y};
    // (Halves that fold back onto each other: square to the last leg.)
    if (std::hypot(n.x, n.y) < 1e-6) n = d;
    const Point2D m = mediane.back();
    return (q.x - m.x) * n.x + (q.y - m.y) * n.y > 0;
}

// Whether half da of trait a and half db of trait b lie at the levels of two
// halves of theirs that cross each other at the point of a link they share
// (both start there, one on top, the other under: not where one runs on
// from the other, nor at a crossing shifted apart or a wall's two points).
inline bool ANiveauDuCroisement(const TraitDessine& a, Demi da, const TraitDessine& b, Demi db) {
    for (Demi ca : {Demi::A, Demi::B})
        for (Demi cb : {Demi::A, Demi::B}) {
            if (a.Lien(ca) != b.Lien(cb) || a.Place(ca) == b.Place(cb) || a.Place(ca) != a.Place(da) ||
                b.Place(cb) != b.Place(db) || a.Mediane(ca).empty() || b.Mediane(cb).empty())
                continue;
            const Point2D p = a.Mediane(ca).front(), q = b.Mediane(cb).front();
            if (Distance(p, q) <= 1e-9 * std::max(1.0, std::fabs(p.x) + std::fabs(p.y))) return true;
        }
    return false;
}

// Two bands overlap only where they cross: no edge of a half's band runs
// into the band of another half (within half its width of its median line,
// less `tol.chevauchement`), unless the two meet at a crossing (where they
// cross, or one runs on from the other; how they leave each other there the
// under check sees). A band that overlaps another elsewhere has no over or
// under there: both outlines show across both bands. Two traits that cross
// on one link may overlap beyond it with the halves that did not meet there
// (in a thin face, the half of one on top at the crossing and the half of
// the other that is on top after its level change): the band of such a
// half is taken as cut at its middle point, where the trait's other half,
// which met the first at the crossing, runs on, as the drawing cuts it:
// square to a line that runs on straight, along the mitre at a star tip
// (AuDelaDuMilieu). A trait between crossings of the two senses ("1" and
// "2") keeps its level over both halves and has no level change to cut:
// its band lies on, or under, the other trait's as at their crossing all
// the way, and halves that lie at the levels of the two that crossed there
// overlap as that crossing does (ANiveauDuCroisement). (The pen nib's band,
// its median line swept along the nib, changes level along the nib or at
// each edge's own end: there the two traits are left to the under check.)
inline std::vector<Defaut> VerifierChevauchement(const Dessin& d, const Tolerances& tol = {}) {
    struct Demie {
        const TraitDessine* t;
        Demi demi;
        const std::vector<Point2D>* mediane;
    };
    std::vector<Demie> demies;
    for (const TraitDessine& t : d.traits)
        for (Demi demi : {Demi::A, Demi::B})
            if (t.Place(demi) != Placement::Aucun && !t.pieces.empty() && t.Mediane(demi).size() > 1)
                demies.push_back({&t, demi, &t.Mediane(demi)});
    const double w = d.largeur, limite = w / 2 - tol.chevauchement * w;
    if (!(w > 0)) return {};
    // The legs of every half in the cells of a grid of side w that their
    // boxes touch.
    std::map<std::pair<int64_t, int64_t>, std::vector<std::pair<size_t, size_t>>> cases;
    auto cellule = [w](double v) { return static_cast<int64_t>(std::floor(v / w)); };
    for (size_t h = 0; h < demies.size(); ++h) {
        const std::vector<Point2D>& m = *demies[h].mediane;
        for (size_t k = 1; k < m.size(); ++k) {
            if (!std::isfinite(m[k].x) || !std::isfinite(m[k].y) || !std::isfinite(m[k - 1].x) ||
                !std::isfinite(m[k - 1].y))
                continue;
            const int64_t x0 = cellule(std::min(m[k - 1].x, m[k].x)), x1 = cellule(std::max(m[k - 1].x, m[k].x));
            const int64_t y0 = cellule(std::min(m[k - 1].y, m[k].y)), y1 = cellule(std::max(m[k - 1].y, m[k].y));
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > 10000) continue;  // a spike the other checks report
            for (int64_t x = x0; x <= x1; ++x)
                for (int64_t y = y0; y <= y1; ++y) cases[{x, y}].push_back({h, k});
        }
    }
    std::vector<Defaut> defauts;
    std::vector<bool> signale(d.traits.size(), false);
    for (size_t h = 0; h < demies.size(); ++h) {
        const Demie& a = demies[h];
        if (signale[static_cast<size_t>(a.t->ligne)]) continue;
        // The edges of the widest band of the half.
        std::vector<Point2D> bords;
        for (const auto* p : a.t->pieces)
            if (p->bande == 0)
                for (int bord : {1, 2}) {
                    const std::vector<Point2D> pts = Trace(BordDe(*p, a.demi, bord), d.methode->droit);
                    bords.insert(bords.end(), pts.begin(), pts.end());
                }
        for (Point2D q : bords) {
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
            for (int64_t x = cellule(q.x) - 1; x <= cellule(q.x) + 1 && !signale[static_cast<size_t>(a.t->ligne)]; ++x)
                for (int64_t y = cellule(q.y) - 1; y <= cellule(q.y) + 1; ++y) {
                    const auto it = cases.find({x, y});
                    if (it == cases.end()) continue;
                    for (auto [g, k] : it->second) {
                        const Demie& b = demies[g];
                        if (SeRencontrent(*a.t, a.demi, *b.t, b.demi)) continue;
                        double u = 0;
                        const double dist = DistanceSegment(q, (*b.mediane)[k - 1], (*b.mediane)[k], u);
                        if (dist >= limite) continue;
                        if (SeRencontrent(*a.t, *b.t) &&
                            (d.methode->plume || ANiveauDuCroisement(*a.t, a.demi, *b.t, b.demi) ||
                             AuDelaDuMilieu(q, *b.mediane, b.t->Mediane(Autre(b.demi)))))
                            continue;
                        signale[static_cast<size_t>(a.t->ligne)] = true;
                        defauts.push_back({Verification::Chevauchement, a.t->ligne, q, (limite - dist) / w,
                                           "trait " + std::to_string(a.t->ligne) +
                                               (a.demi == Demi::A ? " half A" : " half B") + " runs into trait " +
                                               std::to_string(b.t->ligne) + (b.demi == Demi::A ? " half A" : " half B") +
                                               " away from a crossing: its edge " + fw::Str(dist / w) +
                                               " w from that median line at (" + fw::Str(q.x) + ", " + fw::Str(q.y) +
                                               ")"});
                        break;
                    }
                    if (signale[static_cast<size_t>(a.t->ligne)]) break;
                }
            if (signale[static_cast<size_t>(a.t->ligne)]) break;
        }
    }
    return defauts;
}

// How far q lies outside the band of half-width h about a polyline (0 or
// less inside it): the band is every leg's strip, and beyond every vertex
// where the polyline turns, within the mitre there (h / cos(turn / 2)), the
// wedge between the two legs' normals at the vertex. (Not only the nearest
// leg's or vertex's: a straight drawer's band past a hairpin of its control
// polygon runs out to the mitre's tip, across the strip of a leg that ends
// a few pixels before it.)
inline double HorsDeLaBande(Point2D q, const std::vector<Point2D>& p, double h) {
    double hors = 1e300;
    for (size_t k = 1; k < p.size(); ++k) {
        double u = 0;
        hors = std::min(hors, DistanceSegment(q, p[k - 1], p[k], u) - h);
    }
    for (size_t k = 1; k + 1 < p.size(); ++k) {
        const double v = Virage(p, k);
        if (v <= 0) continue;
        // (Passing over legs of no length, as Virage does.)
        size_t avant = k - 1, apres = k + 1;
        while (avant > 0 && Distance(p[avant], p[k]) < 1e-9) --avant;
        while (apres + 1 < p.size() && Distance(p[apres], p[k]) < 1e-9) ++apres;
        const Point2D a = p[avant], c = p[k], b = p[apres];
        if ((q.x - c.x) * (c.x - a.x) + (q.y - c.y) * (c.y - a.y) < 0) continue;
        if ((q.x - c.x) * (b.x - c.x) + (q.y - c.y) * (b.y - c.y) > 0) continue;
        hors = std::min(hors, Distance(q, c) - h / std::cos(std::min(v, M_PI * 0.9) / 2));
    }
    return hors;
}

// Every graph point lies in a hole between the bands: the strands cross at
// the links, and the trait of each corner turns round the corner's point,
// which lies on the corner's side of its median line, far enough from it
// that the strand does not run over the point. (The trait runs from the
// crossing on the arriving link to the one on the leaving link within the
// corner's angle, which the trait table measures round the same way at
// every corner: the point lies on the right of the line as seen on the
// screen. The side cannot be told from the line's tangents at the
// crossings: a crossing shifted sideways may leave the point across the
// tangent there.) A loop squashed onto its point (drawn in until the band
// runs over it) brings its median line onto the point or past it. How near
// the line may come in a clean drawing:
//   - a narrow corner: its trait leaves each crossing, c from the point, at
//     the crossing angle a to the link and bends away from the point,
//     keeping beyond its tangents there, near c sin a from it (a third of c
//     and more in the check's drawings, up to corners of 150 degrees);
//   - a flatter or wider corner, whose loop turns round the point on the
//     outside, bows out by what each construction gives its turn, a length
//     of the graph and not of the band. At a flat corner (180 degrees: a
//     border point, a straight point of degree two) the band may well cover
//     the point: arrondi's loop at a crossing angle of 30 degrees passes
//     0.39 w from it, Interpolation's flat turns 0.15 c (2.3 px on the
//     triangular grid's bands of 10, 3.3 px or 0.11 w at dead.vmn's straight
//     points of degree two); so may a wall's turn, half a band from its
//     point, and an Encapsulation tip at its fixed distance. (The star
//     methods' loops drawn smaller keep their points half a band inside.)
// So the band's fill is no measure, but its median line is: the closest of
// the constructions' own turns keep 0.11 w and more, and a line within half
// of that, `tol.trou` (0.05 w), runs over the point. (Only the trait's own
// corner is looked at: a band that reaches over the point of another corner
// lies on the bands round that point, which the overlap check sees.)
// A band's fill, though, never reaches across a hole (the area outside
// every band, inside a loop): every point it paints lies in its trait's band,
// by `tol.largeurAuDela`, or no further out than the farthest point of the
// piece's own outline (where the width check already sees its edges out).
// Its edges may all lie in the band and the fill still cross a hole: each
// piece is filled inside its two edges and the cuts that close them at its
// ends, and where one edge ends short (where the offsets of a strand back
// beside itself meet across a loop's hole), the cut from the other edge's
// end runs across the hole, which neither the width check nor the median
// line's test sees. The fill is sampled on a grid of a tenth of the band,
// at the points that its outline winds round (as it is painted), and
// measured against the whole median line drawn on past its ends.
inline std::vector<Defaut> VerifierTrou(const Dessin& d, const Tolerances& tol = {}) {
    std::vector<Defaut> defauts;
    const double w = d.largeur;
    if (!(w > 0)) return defauts;
    for (const TraitDessine& t : d.traits) {
        if (t.pieces.empty() || t.mediane.size() < 2 || !std::isfinite(t.coin.x)) continue;
        const double ecart = -CoteDe(t.coin, t.mediane);
        if (ecart >= tol.trou * w) continue;
        defauts.push_back({Verification::Trou, t.ligne, t.coin, tol.trou - ecart / w,
                           "the median line of trait " + std::to_string(t.ligne) + " passes " +
                               fw::Str(std::fabs(ecart) / w) + " w from its corner's point at (" + fw::Str(t.coin.x) +
                               ", " + fw::Str(t.coin.y) + ")" +
                               (ecart < 0 ? ", on the far side: its loop does not turn round it" : "")});
    }
    const double pas = w / 10;
    for (const TraitDessine& t : d.traits) {
        if (t.mediane.size() < 2) continue;
        const std::vector<Point2D> mediane = MedianeProlongee(t, w);
        Defaut pire{Verification::Trou, t.ligne, {}, 0, ""};
        for (const auto* p : PiecesEtBouts(t)) {
            const double l = d.LargeurDeBande(p->bande);
            // How far q lies outside the band, in band widths.
            auto dehors = [&](Point2D q) { return HorsDeLaBande(q, mediane, l / 2) / w; };
            for (Demi demi : {Demi::A, Demi::B}) {
                if (t.Place(demi) == Placement::Aucun) continue;
                std::vector<Point2D> contour = Trace(BordDe(*p, demi, 1), d.methode->droit);
                const std::vector<Point2D> autre = Trace(Renverse(BordDe(*p, demi, 2)), d.methode->droit);
                contour.insert(contour.end(), autre.begin(), autre.end());
                double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300, bord = 0;
                bool fini = true;
                for (Point2D q : contour) {
                    fini = fini && std::isfinite(q.x) && std::isfinite(q.y);
                    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
                }
                if (!fini || x1 - x0 > 100 * w || y1 - y0 > 100 * w) continue;  // a spike the other checks report
                for (Point2D q : contour) bord = std::max(bord, dehors(q));
                // Row by row, where the outline crosses the row (with the
                // way it crosses it), then the points between whose winding
                // is not 0.
                std::vector<std::pair<double, int>> coupes;
                for (double y = (std::floor(y0 / pas) + 0.5) * pas; y < y1; y += pas) {
                    coupes.clear();
                    for (size_t k = 0; k < contour.size(); ++k) {
                        const Point2D a = contour[k], b = contour[(k + 1) % contour.size()];
                        if ((a.y <= y) == (b.y <= y)) continue;
                        coupes.push_back({a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), a.y <= y ? 1 : -1});
                    }
                    std::sort(coupes.begin(), coupes.end());
                    int tours = 0;
                    for (size_t k = 0; k + 1 < coupes.size(); ++k) {
                        tours += coupes[k].second;
                        if (tours == 0) continue;
                        for (double x = (std::ceil(coupes[k].first / pas - 0.5) + 0.5) * pas; x < coupes[k + 1].first;
                             x += pas) {
                            const Point2D q{x, y};
                            const double loin = dehors(q);
                            const double ecartFond = loin - std::max(bord, 0.0) - tol.largeurAuDela;
                            if (!(ecartFond > pire.ecart)) continue;
                            pire.ou = q;
                            pire.ecart = ecartFond;
                            pire.texte = "trait " + std::to_string(t.ligne) + " band " + std::to_string(p->bande) +
                                         (demi == Demi::A ? " half A" : " half B") + ": its fill covers (" +
                                         fw::Str(q.x) + ", " + fw::Str(q.y) + "), " + fw::Str(loin) +
                                         " w out of its band (its outline " + fw::Str(std::max(bord, 0.0)) +
                                         " w): it is closed across a hole";
                        }
                    }
                }
            }
        }
        if (pire.ecart > 0) defauts.push_back(pire);
    }
    return defauts;
}

// Every check of a drawing, with its faults.
inline std::vector<Defaut> Verifier(const Dessin& d, Verification v, const Tolerances& tol = {}) {
    switch (v) {
        case Verification::Largeur: return VerifierLargeur(d, tol);
        case Verification::Cadre: return VerifierCadre(d, tol);
        case Verification::Recoupement: return VerifierRecoupement(d, tol);
        case Verification::Dessous: return VerifierDessous(d, tol);
        case Verification::Jonction: return VerifierJonction(d, tol);
        case Verification::Mediane: return VerifierMediane(d, tol);
        case Verification::Chevauchement: return VerifierChevauchement(d, tol);
        case Verification::Trou: return VerifierTrou(d, tol);
    }
    return {};
}
inline constexpr Verification kVerifications[] = {
    Verification::Largeur,  Verification::Cadre,   Verification::Recoupement,  Verification::Dessous,
    Verification::Jonction, Verification::Mediane, Verification::Chevauchement, Verification::Trou};

// ---- Looking at a case ------------------------------------------------------------------

// The drawing as an SVG file, painted as the layers are (under fills, under
// outlines, under median lines, then the same over), the graph's points as
// grey dots and every fault as a red ring (its text in the ring's title),
// the under fills a little darker than the over ones, each trait's row
// number at its middle point, the whole at `echelle`; then, when rsvg-convert is there, a PNG beside it
// (the same name, ".png"). Returns the PNG's path, or the SVG's without one.
inline std::string EcrireImage(const Dessin& d, const std::vector<Defaut>& defauts, const std::string& chemin,
                               double echelle = 2) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    auto etendre = [&](Point2D p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    for (Point2D p : d.points) etendre(p);
    // A drawing that runs far out is shown up to a few band widths past the graph.
    const double marge = 6 * d.largeur;
    const double gx0 = x0 - marge, gy0 = y0 - marge, gx1 = x1 + marge, gy1 = y1 + marge;
    for (const TraitDessine& t : d.traits)
        for (const auto* p : t.pieces)
            for (Demi demi : {Demi::A, Demi::B})
                for (int bord : {1, 2})
                    for (Point2D q : Trace(BordDe(*p, demi, bord), d.methode->droit))
                        etendre({std::clamp(q.x, gx0, gx1), std::clamp(q.y, gy0, gy1)});
    if (x0 > x1) x0 = y0 = 0, x1 = y1 = 1;
    x0 -= d.largeur, y0 -= d.largeur, x1 += d.largeur, y1 += d.largeur;
    std::ostringstream s;
    s.precision(10);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << (x1 - x0) * echelle << "\" height=\""
      << (y1 - y0) * echelle << "\" viewBox=\"" << x0 << " " << y0 << " " << x1 - x0 << " " << y1 - y0 << "\">\n"
      << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << x1 - x0 << "\" height=\"" << y1 - y0
      << "\" fill=\"rgb(64,76,127)\"/>\n";
    auto chemin_de = [&](const std::vector<Point2D>& pts, bool ferme) {
        std::ostringstream c;
        c.precision(10);
        for (size_t k = 0; k < pts.size(); ++k) c << (k ? " L " : "M ") << pts[k].x << " " << pts[k].y;
        if (ferme) c << " Z";
        return c.str();
    };
    for (Placement cote : {Placement::Dessous, Placement::Dessus}) {
        for (int couche = 0; couche < 3; ++couche)
            for (const TraitDessine& t : d.traits) {
                for (Demi demi : {Demi::A, Demi::B}) {
                    if (t.Place(demi) != cote) continue;
                    if (couche == 2) {
                        s << "<path d=\"" << chemin_de(t.Mediane(demi), false)
                          << "\" fill=\"none\" stroke=\"rgb(28,28,101)\" stroke-width=\"0.6\"/>\n";
                        continue;
                    }
                    for (const auto* p : PiecesEtBouts(t)) {
                        const std::vector<Point2D> b1 = Trace(BordDe(*p, demi, 1), d.methode->droit);
                        const std::vector<Point2D> b2 = Trace(Renverse(BordDe(*p, demi, 2)), d.methode->droit);
                        if (couche == 0) {
                            std::vector<Point2D> f = b1;
                            f.insert(f.end(), b2.begin(), b2.end());
                            // Under halves a little darker, so that the levels show.
                            const double k = cote == Placement::Dessous ? 0.8 : 1;
                            s << "<path d=\"" << chemin_de(f, true) << "\" fill=\"rgb(" << p->m[33] * k << ","
                              << p->m[34] * k << "," << p->m[35] * k << ")\" stroke=\"none\"/>\n";
                        } else {
                            for (const auto* b : {&b1, &b2})
                                s << "<path d=\"" << chemin_de(*b, false)
                                  << "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.2\"/>\n";
                        }
                    }
                }
            }
    }
    // Each trait's row number at its middle point.
    for (const TraitDessine& t : d.traits)
        if (!t.medianeA.empty())
            s << "<text x=\"" << t.medianeA.back().x << "\" y=\"" << t.medianeA.back().y
              << "\" font-size=\"6\" fill=\"rgb(160,0,160)\">" << t.ligne << "</text>\n";
    for (Point2D p : d.points) s << "<circle cx=\"" << p.x << "\" cy=\"" << p.y << "\" r=\"2\" fill=\"grey\"/>\n";
    for (const Defaut& f : defauts) {
        if (!std::isfinite(f.ou.x) || !std::isfinite(f.ou.y)) continue;
        s << "<circle cx=\"" << std::clamp(f.ou.x, x0, x1) << "\" cy=\"" << std::clamp(f.ou.y, y0, y1)
          << "\" r=\"" << d.largeur / 3 << "\" fill=\"none\" stroke=\"red\" stroke-width=\"2\"><title>"
          << NomVerification(f.verification) << ": " << f.texte << "</title></circle>\n";
    }
    s << "</svg>\n";
    {
        std::ofstream f(chemin);
        f << s.str();
    }
    std::string png = chemin;
    if (png.size() > 4 && png.substr(png.size() - 4) == ".svg") png.resize(png.size() - 4);
    png += ".png";
    const std::string commande = "rsvg-convert -o '" + png + "' '" + chemin + "' 2>/dev/null";
    return std::system(commande.c_str()) == 0 ? png : chemin;
}

}  // namespace dessins_propres
