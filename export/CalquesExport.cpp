#include "export/CalquesExport.h"

#include <algorithm>
#include <cmath>

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "engine/MedianLines.h"
#include "framework/core/Text.h"
#include "geometry/ModuleDessin.h"

namespace CalquesExport {

namespace {
using ModuleDessin::AngleTrigonometrique;
using ModuleDessin::Point2D;
using ModuleDessin::RotationXY;
constexpr double kPi = ModuleDessin::Pi;

// Point n of the graph (from 1) on the page; false when the table has no such point.
bool PointDuGraphe(const DocumentModel& doc, int n, Point2D& p) {
    const GraphTable& t = doc.ListBoxPointsGraphe;
    if (n < 1 || n > t.ListCount()) return false;
    p = {t.X(n - 1) - doc.OrigineXDocument, t.Y(n - 1) - doc.OrigineYDocument};
    return true;
}

// A point "x*y" of the dual-graph matrix, on the page.
Point2D PointDual(const DocumentModel& doc, std::string_view cellule) {
    return {fw::Val(fw::NthFieldView(cellule, "*", 1)) - doc.OrigineXDocument,
            fw::Val(fw::NthFieldView(cellule, "*", 2)) - doc.OrigineYDocument};
}
}  // namespace

void SegmentsDuLien(char code, double px, double py, double qx, double qy, std::vector<Segment>& out) {
    const char c = code >= 'a' && code <= 'z' ? static_cast<char>(code - 'a' + 'A') : code;
    static constexpr fw::Color kRouge{255, 0, 0}, kBleu{50, 50, 250}, kVert{0, 255, 0}, kVertDemi{0, 200, 0},
        kJaune{255, 255, 0};
    double decalage = 0;
    switch (c) {
        case '1': case '2': break;
        case '3': decalage = 1.570795; break;
        case '4': case 'V': case 'W': decalage = 0; break;
        case 'R': decalage = kPi / 4; break;
        case 'S': decalage = 3 * kPi / 4; break;
        case 'T': case 'U': decalage = kPi / 2; break;
        default: return;
    }
    out.push_back({px, py, qx, qy, 0.5, c == '2' ? kBleu : kRouge});
    if (c == '1' || c == '2') return;
    const double mx = (px + qx) / 2, my = (py + qy) / 2;
    const double theta = AngleTrigonometrique(px, py, qx, qy) + decalage;
    const Point2D a = RotationXY(mx, my, mx + 8, my, theta), b = RotationXY(mx, my, mx - 8, my, theta);
    auto trait = [&](Point2D de, Point2D vers, fw::Color couleur) {
        out.push_back({de.x, de.y, vers.x, vers.y, 1, couleur});
    };
    const Point2D m{mx, my};
    switch (c) {
        case '3': case '4': trait(a, b, kVert); break;
        case 'R': case 'S': trait(a, b, kJaune); break;
        case 'T': case 'V': trait(a, m, kVertDemi); trait(b, m, kJaune); break;
        case 'U': case 'W': trait(b, m, kVertDemi); trait(a, m, kJaune); break;
        default: break;
    }
}

std::vector<CarreOmbre> CarresDesOmbres(const DocumentModel& doc) {
    std::vector<CarreOmbre> carres;
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    const GraphTable& graphe = doc.ListBoxPointsGraphe;
    for (int r = 1; r <= coins.Count(); ++r) {
        const Corner& coin = coins.Row(r);
        const int j = coin.arriving, i = coin.corner;
        const char c = graphe.LinkCode(j, i);
        if (c != '1' && c != '2') continue;
        Point2D a, b;
        if (!PointDuGraphe(doc, j, a) || !PointDuGraphe(doc, i, b)) continue;
        const Point2D m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const double alpha = AngleTrigonometrique(a.x, a.y, b.x, b.y);
        const double d = c == '1' ? doc.DeltaCroisement : doc.DeltaCroisementP;
        const Point2D croisement{((1 - d) * a.x + (1 + d) * b.x) / 2, ((1 - d) * a.y + (1 + d) * b.y) / 2};
        const double D = std::sqrt((m.x - croisement.x) * (m.x - croisement.x) + (m.y - croisement.y) * (m.y - croisement.y));
        Point2D centre;
        double angle;
        if (c == '1') {
            const double t4 = TestAngle(coin.angle * kPi / 180);
            const double g5 = coin.acrossArriving > 0 && coin.acrossArriving <= coins.Count()
                                  ? coins.Row(coin.acrossArriving).angle
                                  : 0;
            const double t5 = TestAngle(g5 * kPi / 180);
            const double theta = doc.ListeParametresCourbeBooleanWindow[1] ? (t4 + t5) / 2 : t4;
            const double s = D * std::tan(theta);
            centre = RotationXY(m.x, m.y, m.x + s, m.y, alpha + kPi / 2);
            angle = alpha + doc.AngleCroisement;
        } else {
            centre = RotationXY(m.x, m.y, m.x + D, m.y, alpha);
            angle = alpha + kPi - doc.AngleCroisement;
        }
        carres.push_back({centre.x, centre.y, angle});
    }
    return carres;
}

std::vector<Segment> SegmentsDuGrapheDual(const DocumentModel& doc) {
    std::vector<Segment> segments;
    if (doc.StringPointsGrapheDual.empty()) return segments;
    for (std::string_view ligne : fw::SplitFields(doc.StringPointsGrapheDual, "/")) {
        const std::vector<std::string_view> cellules = fw::SplitFields(ligne, ";");
        auto cellule = [&](size_t n) { return n <= cellules.size() ? cellules[n - 1] : std::string_view(); };
        auto ajouter = [&](Point2D p, Point2D q) { segments.push_back({p.x, p.y, q.x, q.y, 0, {}}); };
        if (!fw::SameText(cellule(1), "Exterieur")) {
            ajouter(PointDual(doc, cellule(3)), PointDual(doc, cellule(4)));
            continue;
        }
        const Point2D p3 = PointDual(doc, cellule(3)), p4 = PointDual(doc, cellule(4)), p5 = PointDual(doc, cellule(5));
        ajouter(p3, p4);
        ajouter(p4, p5);
        const std::string_view points = cellule(2);
        Point2D a, b, c;
        const bool aOk = PointDuGraphe(doc, fw::ToInt32(fw::Val(fw::NthFieldView(points, "*", 1))), a);
        const bool bOk = PointDuGraphe(doc, fw::ToInt32(fw::Val(fw::NthFieldView(points, "*", 2))), b);
        const bool cOk = PointDuGraphe(doc, fw::ToInt32(fw::Val(fw::NthFieldView(points, "*", 3))), c);
        if (aOk && bOk) ajouter({(a.x + b.x) / 2, (a.y + b.y) / 2}, p3);
        if (bOk && cOk) ajouter({(b.x + c.x) / 2, (b.y + c.y) / 2}, p5);
    }
    return segments;
}

std::vector<double> CellulesDuRecord(std::string_view record) {
    std::vector<double> v;
    for (std::string_view c : fw::SplitFields(record, ";")) v.push_back(fw::Val(c));
    return v;
}

std::string Libelle(std::string_view francais, std::string_view anglais, std::string_view espagnol,
                    std::string_view gallois) {
    const std::string& langue = Globals::LangueCompilation;
    if (fw::SameText(langue, "french")) return std::string(francais);
    if (fw::SameText(langue, "english")) return std::string(anglais);
    if (fw::SameText(langue, "spanish")) return std::string(espagnol);
    if (fw::SameText(langue, "cymraeg")) return std::string(gallois);
    return {};
}

bool CotesDroits(const DocumentModel& doc) {
    const std::string& methode = doc.ListeParametresCourbeStringWindow[1];
    return fw::SameText(methode, "alhambra") || fw::SameText(methode, "zellige") ||
           fw::SameText(methode, "Voronoï");
}

ParcoursBrins::ParcoursBrins(const DocumentModel& doc) : doc_(doc), bandes_(std::max(doc.NombreBandesDegrade, 0)) {
    const DoubleArray2D& traits = doc.ArrayStringBandelettes;
    const int n = traits.Ubound1();
    if (traits.Ubound2() < Trait::kLongueurBande) return;
    int premier = 1, longueur = 0;
    for (int s = 1; s <= doc.NombreBandesIndependantes; ++s) {
        premier += longueur;
        if (premier > n) break;
        longueur = std::clamp(fw::ToInt32(traits(premier, Trait::kLongueurBande)), 0, n - premier + 1);
        brins_.push_back({s, premier, longueur});
    }
}

std::vector<int> ParcoursBrins::Reunion(const std::vector<int>& a, const std::vector<int>& b, int derniere) const {
    std::vector<int> r;
    r.reserve(a.size() + b.size());
    for (const std::vector<int>* v : {&a, &b})
        for (int row : *v)
            if (row >= 1 && row <= derniere) r.push_back(row);
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

std::vector<int> ParcoursBrins::LignesMedian(int t) const {
    const int derniere = doc_.ArrayTraitsMedian.Ubound1();
    const auto& lignes = doc_.LignesExportParTrait;
    if (lignes.empty()) {
        std::vector<int> r;
        for (int row : {2 * t - 1, 2 * t})
            if (row >= 1 && row <= derniere) r.push_back(row);
        return r;
    }
    if (t < 1 || t >= static_cast<int>(lignes.size())) return {};
    const auto& l = lignes[static_cast<size_t>(t)];
    return Reunion(l.medianA, l.medianB, derniere);
}

std::vector<int> ParcoursBrins::LignesContour(int t, int bande) const {
    if (bande < 0 || bande >= bandes_) return {};
    const int derniere = doc_.ArrayTraitsContourFond.Ubound1();
    const auto& lignes = doc_.LignesExportParTrait;
    if (lignes.empty()) {
        std::vector<int> r;
        const int premiere = 2 * bandes_ * (t - 1) + 2 * bande + 1;
        for (int row : {premiere, premiere + 1})
            if (row >= 1 && row <= derniere) r.push_back(row);
        return r;
    }
    if (t < 1 || t >= static_cast<int>(lignes.size())) return {};
    const auto& l = lignes[static_cast<size_t>(t)];
    std::vector<int> toutes = Reunion(l.contourA, l.contourB, derniere);
    // The ordering puts the trait's rows band after band, the same number in
    // each; rows that cannot be shared out so all count as the widest band.
    if (toutes.size() % static_cast<size_t>(bandes_) != 0) return bande == 0 ? toutes : std::vector<int>{};
    const size_t parBande = toutes.size() / static_cast<size_t>(bandes_);
    const auto debut = toutes.begin() + static_cast<std::ptrdiff_t>(parBande * static_cast<size_t>(bande));
    return std::vector<int>(debut, debut + static_cast<std::ptrdiff_t>(parBande));
}

std::vector<int> ParcoursBrins::LignesMedianDuBrin(const Brin& b) const {
    std::vector<int> r;
    for (int t = b.premierTrait; t < b.premierTrait + b.nombreTraits; ++t) {
        const std::vector<int> l = LignesMedian(t);
        r.insert(r.end(), l.begin(), l.end());
    }
    return r;
}

}  // namespace CalquesExport
