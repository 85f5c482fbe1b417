#include "engine/ConversionBezier.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bezier/BezierCurve.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "engine/PieceDrawers.h"
#include "framework/core/Text.h"

namespace {

using CourbeDeBrin::ColonneX;
using CourbeDeBrin::EstAncre;

constexpr int kD = Trait::kDecalageEdition;

struct Point {
    double x = 0, y = 0;
};

// The picture's pixels on the canvas: picture point p stands at
// zoom x (p + pan).
struct Repere {
    double zoom, dx, dy;
    explicit Repere(const CanvasImageState& c)
        : zoom(c.EffectiveZoom()), dx(static_cast<double>(c.DeltaX)), dy(static_cast<double>(c.DeltaY)) {}
    Point VersCanvas(Point p) const { return {zoom * (p.x + dx), zoom * (p.y + dy)}; }
};

bool EstAller(std::string_view direction) { return fw::SameText(direction, "aller"); }

// A table that has the edit columns (the median methods make every table so).
bool AColonnesEdition(const DoubleArray2D& t) { return t.Ubound2() >= Trait::kOrientation; }

// The edited position of the trait point whose x base column is cx.
Point Edite(const DoubleArray2D& t, int r, int cx) {
    return {t(r, cx) + t(r, cx + kD), t(r, cx + 1) + t(r, cx + 1 + kD)};
}

void Ajouter(BezierCurve& c, Point p) { c.add1PointOnly(p.x, p.y, 2); }

// Shown with its tangents of the given type (anchor), or a hidden tangent point.
void Attributs(BezierPoint& p, bool ancre, int32_t typeTangentes) {
    if (ancre) {
        p.PointVisible = 1;
        p.TypeTangentes = typeTangentes;
        p.TypePoint = 0;
    } else {
        p.TypePoint = 1;
    }
}

// The offset of one coordinate after the curve point that stands for it
// moved from `construit` (where the building put it, on the canvas) to
// `actuel`: the offset it had plus the move, in picture pixels.
double NouveauDecalage(double ancien, double actuel, double construit, double zoom) {
    return ancien + (actuel - construit) / zoom;
}

void Repeindre(DocumentModel& doc) {
    if (doc.Hooks.CanvasRepaint) doc.Hooks.CanvasRepaint();
}

const BezierCurve* Courbe(const DocumentModel& doc, int i) {
    const auto& courbes = doc.CanvasImage1.ArrayBezierCurves;
    return i >= 1 && i < static_cast<int>(courbes.size()) ? courbes[static_cast<size_t>(i)].get() : nullptr;
}

// The rows r .. r + n - 1 of the strands in turn, as column 29 of each
// strand's first row gives them, for strands 1 to `NombreBandesDifferentes`
// and as far as the table holds them: f(i, r, n) for each.
template <class F>
void PourChaqueBrin(DocumentModel& doc, F&& f) {
    const DoubleArray2D& t = doc.ArrayStringBandelettes;
    const int lignes = t.Ubound1();
    int r = 1, n = 0;
    for (int i = 1; i <= doc.NombreBandesDifferentes; ++i) {
        r += n;
        if (r > lignes) return;
        n = fw::ToInt32(t(r, Trait::kLongueurBande));
        // A count of 0 would start the next strand on this row again.
        if (n < 1 || n > lignes - r + 1) return;
        f(i, r, n);
        doc.BackgroundTask();
    }
}

// ---- The strand curves ----------------------------------------------------------------

// The rank of every row (from index 1) among the rows of its corner, in table order.
std::vector<int> RangsParCoin(const DoubleArray2D& t) {
    std::vector<int> rangs(static_cast<size_t>(std::max(t.Ubound1(), 0)) + 1, 0);
    std::unordered_map<EditionsBezier::Coin, int, EditionsBezier::HashCoin> vus;
    for (int r = 1; r <= t.Ubound1(); ++r) rangs[static_cast<size_t>(r)] = vus[CoinDuTrait(t, r)]++;
    return rangs;
}

void ConstruireBrins(DocumentModel& doc) {
    // With one colour per loop off, the computation leaves the rows in corner
    // order: the strands are numbered here so that each gets its curve.
    if (!doc.ListeParametresCouleursBooleanWindow[1]) IndividualisationBandelettes(doc);
    auto& courbes = doc.CanvasImage1.ArrayBezierCurves;
    courbes.assign(1, nullptr);
    auto placement = std::make_shared<PlacementDesBrins>();
    placement->courbes.resize(1);
    DoubleArray2D& t = doc.ArrayStringBandelettes;
    if (AColonnesEdition(t)) {
        const Repere repere(doc.CanvasImage1);
        placement->zoom = repere.zoom;
        const std::vector<int> rangs = RangsParCoin(t);
        PourChaqueBrin(doc, [&](int, int r, int n) {
            auto courbe = std::make_shared<BezierCurve>();
            courbes.push_back(courbe);
            courbe->clear();
            courbe->EpaisseurTrait = doc.LargeurBande;
            courbe->CouleurTrait = doc.CouleurFond;
            courbe->CouleurFond = courbe->CouleurTrait;
            courbe->FermetureCourbe = 1;
            courbe->ContoursVectorises = 1;
            PlacementDesBrins::Courbe& place = placement->courbes.emplace_back();
            place.courbe = courbe;
            auto placer = [&](int ligne, bool enAvant) {
                place.traits.push_back({CoinDuTrait(t, ligne), rangs[static_cast<size_t>(ligne)], enAvant});
            };
            t(r, Trait::kOrientation) = 1;
            placer(r, true);
            for (int m = 1; m <= 7; ++m) {
                Ajouter(*courbe, repere.VersCanvas(Edite(t, r, ColonneX(m, true))));
                Attributs(courbe->points[static_cast<size_t>(m)], EstAncre(m), 1);
            }
            // Where the curve ends so far, in the picture's pixels.
            Point fin = Edite(t, r, ColonneX(7, true));
            for (int k = 1; k < n; ++k) {
                const int ligne = r + k;
                const Point p0 = Edite(t, ligne, ColonneX(1, true));
                const bool enAvant = std::abs(fin.x - p0.x) < 2 && std::abs(fin.y - p0.y) < 2;
                t(ligne, Trait::kOrientation) = enAvant ? 1 : -1;
                placer(ligne, enAvant);
                // The trait's first point is the curve's last one.
                for (int m = 2; m <= 7; ++m) {
                    Ajouter(*courbe, repere.VersCanvas(Edite(t, ligne, ColonneX(m, enAvant))));
                    Attributs(courbe->points[static_cast<size_t>(6 * k + m)], EstAncre(m), 1);
                }
                fin = Edite(t, ligne, ColonneX(7, enAvant));
                doc.BackgroundTask();
            }
            place.x.reserve(courbe->points.size());
            place.y.reserve(courbe->points.size());
            for (const BezierPoint& p : courbe->points) {
                place.x.push_back(p.x);
                place.y.push_back(p.y);
            }
        });
    }
    doc.BrinsDesCourbesBezier = std::move(placement);
    Repeindre(doc);
}

void StockerBrins(DocumentModel& doc) {
    DoubleArray2D& t = doc.ArrayStringBandelettes;
    PlacementDesBrins* placement = doc.BrinsDesCourbesBezier.get();
    if (!placement || !AColonnesEdition(t)) return;
    // The rows of every corner as the table holds them now, in table order.
    std::unordered_map<EditionsBezier::Coin, std::vector<int>, EditionsBezier::HashCoin> lignesDuCoin;
    for (int r = 1; r <= t.Ubound1(); ++r) lignesDuCoin[CoinDuTrait(t, r)].push_back(r);
    const auto& courbes = doc.CanvasImage1.ArrayBezierCurves;
    const double zoom = placement->zoom;
    for (size_t i = 1; i < placement->courbes.size() && i < courbes.size(); ++i) {
        PlacementDesBrins::Courbe& place = placement->courbes[i];
        BezierCurve* courbe = courbes[i].get();
        const int n = static_cast<int>(place.traits.size());
        if (!courbe || place.courbe.lock().get() != courbe || courbe->UBound() < 6 * n + 1 ||
            static_cast<int>(place.x.size()) < 6 * n + 2)
            continue;
        for (int k = 0; k < n; ++k) {
            const PlacementDesBrins::TraitPlace& trait = place.traits[static_cast<size_t>(k)];
            const auto it = lignesDuCoin.find(trait.coin);
            if (it == lignesDuCoin.end() || trait.rang >= static_cast<int>(it->second.size())) continue;
            const int ligne = it->second[static_cast<size_t>(trait.rang)];
            for (int m = 1; m <= 7; ++m) {
                const int cx = ColonneX(m, trait.enAvant);
                const size_t q = static_cast<size_t>(6 * k + m);
                const BezierPoint& p = courbe->points[q];
                t(ligne, cx + kD) = NouveauDecalage(t(ligne, cx + kD), p.x, place.x[q], zoom);
                t(ligne, cx + 1 + kD) = NouveauDecalage(t(ligne, cx + 1 + kD), p.y, place.y[q], zoom);
            }
            doc.BackgroundTask();
        }
        // What is stored is the new starting point: storing again without a
        // move changes nothing.
        for (size_t q = 1; q < place.x.size(); ++q) {
            place.x[q] = courbe->points[q].x;
            place.y[q] = courbe->points[q].y;
        }
        doc.BackgroundTask();
    }
}

// ---- The earlier half-trait curves -------------------------------------------------------

// The x base columns of the four points of each half, in curve order.
constexpr int kDemiA[4] = {1, 3, 11, 9};
constexpr int kDemiB[4] = {9, 13, 7, 5};

// The one-character link code whose character code the cell holds (none
// for a cell that holds no character).
std::string CodeDeLien(double cellule) {
    const char code = CodeDuMorceau(cellule);
    return code ? std::string(1, code) : std::string();
}

void ConstruireDemiTraits(DocumentModel& doc) {
    IndividualisationBandelettes(doc);
    auto& courbes = doc.CanvasImage1.ArrayBezierCurves;
    courbes.assign(1, nullptr);
    const DoubleArray2D& t = doc.ArrayStringBandelettes;
    if (AColonnesEdition(t)) {
        const Repere repere(doc.CanvasImage1);
        const int n = t.Ubound1();
        for (int i = 1; i <= n; ++i) {
            const std::string code =
                Dessus_Dessous(doc, CodeDeLien(t(i, Trait::kCodeArrivee)), CodeDeLien(t(i, Trait::kCodeDepart)));
            auto demi = [&](const int (&colonnes)[4]) {
                auto c = std::make_shared<BezierCurve>();
                courbes.push_back(c);
                c->clear();
                c->EpaisseurTrait = 1.0;
                for (int m = 1; m <= 4; ++m) {
                    Ajouter(*c, repere.VersCanvas(Edite(t, i, colonnes[m - 1])));
                    Attributs(c->points[static_cast<size_t>(m)], m == 1 || m == 4, 2);
                }
                c->NumeroPoint1 = fw::ToInt32(t(i, Trait::kPointArrivee));
                c->NumeroPoint2 = fw::ToInt32(t(i, Trait::kPointCoin));
                c->NumeroPoint3 = fw::ToInt32(t(i, Trait::kPointDepart));
                c->NumeroBande = fw::ToInt32(t(i, Trait::kBande));
                c->NumeroBandelette = fw::ToInt32(t(i, Trait::kRang));
                c->NombreBandelettes = fw::ToInt32(t(i, Trait::kLongueurBande));
                return c;
            };
            const auto a = demi(kDemiA);
            const auto b = demi(kDemiB);
            if (code.size() == 2) {
                a->PositionDessusDessous = code[0] == '1' ? 1 : -1;
                b->PositionDessusDessous = code[1] == '1' ? 1 : -1;
            }
            doc.BackgroundTask();
        }
    }
    Repeindre(doc);
}

void StockerDemiTraits(DocumentModel& doc) {
    DoubleArray2D& t = doc.ArrayStringBandelettes;
    if (!AColonnesEdition(t)) return;
    const Repere repere(doc.CanvasImage1);
    const int n = t.Ubound1();
    for (int i = 1; i <= n; ++i) {
        const BezierCurve* a = Courbe(doc, 2 * i - 1);
        const BezierCurve* b = Courbe(doc, 2 * i);
        if (a && b && a->UBound() >= 4 && b->UBound() >= 4) {
            // Pm is read from half A; its copy at the start of half B is not.
            const std::pair<const BezierCurve*, int> sources[7] = {{a, 1}, {a, 2}, {a, 3}, {a, 4},
                                                                   {b, 2}, {b, 3}, {b, 4}};
            const int colonnes[7] = {1, 3, 11, 9, 13, 7, 5};
            for (int s = 0; s < 7; ++s) {
                const int cx = colonnes[s];
                const BezierPoint& p = sources[s].first->points[static_cast<size_t>(sources[s].second)];
                const Point construit = repere.VersCanvas(Edite(t, i, cx));
                t(i, cx + kD) = NouveauDecalage(t(i, cx + kD), p.x, construit.x, repere.zoom);
                t(i, cx + 1 + kD) = NouveauDecalage(t(i, cx + 1 + kD), p.y, construit.y, repere.zoom);
            }
        }
        doc.BackgroundTask();
    }
}

}  // namespace

void InitialisationArrayBezierCurves1(DocumentModel& doc, std::string_view direction) {
    if (EstAller(direction)) ConstruireBrins(doc);
    else StockerBrins(doc);
}

std::string Dessus_Dessous(const DocumentModel& doc, std::string_view codeA, std::string_view codeB) {
    // The drawers' rule, but for "R" and "S", which it places only while an
    // export recomputes.
    const PlacementsDemiTraits p = RegleDessusDessous(codeA, codeB);
    std::string resultat;
    if (p.a != Placement::Aucun && (doc.ModeExport || !fw::SameText(codeA, "R")))
        resultat += p.a == Placement::Dessus ? '1' : '0';
    if (p.b != Placement::Aucun && (doc.ModeExport || !fw::SameText(codeB, "S")))
        resultat += p.b == Placement::Dessus ? '1' : '0';
    return resultat;
}

void InitialisationArrayBezierCurves(DocumentModel& doc, std::string_view direction) {
    if (EstAller(direction)) ConstruireDemiTraits(doc);
    else StockerDemiTraits(doc);
}
