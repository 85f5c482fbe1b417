// The regions of the interlace: the ring of median traits around every point.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/DocumentModel.h"
#include "engine/FaceRecords.h"
#include "engine/Faces.h"
#include "framework/core/Text.h"

namespace {

using faces::Canonique;
using faces::PointTexte;

uint64_t Cle(int a, int b) { return (uint64_t{static_cast<uint32_t>(a)} << 32) | static_cast<uint32_t>(b); }

// Trait-table columns of the seven points of a trait in path order: start,
// first control, second control, middle, third control, fourth control, end.
constexpr int kColonnesX[7] = {1, 3, 11, 9, 13, 7, 5};
constexpr int kPointsParTrait = 7;

struct Trait {
    int arrivee = 0, coin = 0, depart = 0;  // columns 17, 18, 19
};

enum Etat : uint8_t { Neuve, EnCours, Fermee, Ouverte };

}  // namespace

void B_1_ReconnaissancePolygonesEntrelacsNewArray(DocumentModel& doc) {
    const DoubleArray2D& table = doc.ArrayStringBandelettes;
    const int n = table.Ubound2() >= 19 ? table.Ubound1() : 0;

    std::vector<Trait> traits(static_cast<size_t>(n) + 1);
    for (int r = 1; r <= n; ++r)
        traits[r] = {fw::ToInt32(table(r, 17)), fw::ToInt32(table(r, 18)), fw::ToInt32(table(r, 19))};
    // The rows of every (corner point, arriving point), chained in table order.
    std::unordered_map<uint64_t, int> premiereLigne;
    premiereLigne.reserve(static_cast<size_t>(n) * 2);
    std::vector<int> ligneSuivante(static_cast<size_t>(n) + 1, 0);
    for (int r = n; r >= 1; --r) {
        int& tete = premiereLigne[Cle(traits[r].coin, traits[r].arrivee)];
        ligneSuivante[r] = tete;
        tete = r;
    }
    // The first row other than `exclue` that turns about `coin` arriving from `arrivee`.
    auto premiereAutre = [&](int coin, int arrivee, int exclue) {
        const auto it = premiereLigne.find(Cle(coin, arrivee));
        for (int l = it == premiereLigne.end() ? 0 : it->second; l != 0; l = ligneSuivante[l])
            if (l != exclue) return l;
        return 0;
    };

    std::vector<std::vector<PointTexte>> regions;
    faces::MarchesConnues connues;
    std::vector<uint8_t> etat(static_cast<size_t>(n) + 1, Neuve);
    std::vector<int> marche;
    for (int r = 1; r <= n; ++r) {
        doc.BackgroundTask();
        if (etat[r] != Neuve) continue;
        const Trait& t0 = traits[r];
        marche.assign(1, r);
        etat[r] = EnCours;
        bool fermee = false;
        if (t0.arrivee == t0.depart) {
            // A point with a single link: its one trait is its region.
            fermee = n >= 2;
        } else {
            for (int suivant = t0.depart;;) {
                const int y = premiereAutre(t0.coin, suivant, r);
                if (y == 0 || etat[y] == Ouverte) break;  // the ring stays open: no region
                if (etat[y] != Neuve) {
                    // The walk would come round without reaching its start
                    // again: it closes with the traits it has gathered.
                    fermee = true;
                    break;
                }
                etat[y] = EnCours;
                marche.push_back(y);
                if (traits[y].depart == t0.arrivee) {
                    fermee = true;
                    break;
                }
                suivant = traits[y].depart;
            }
        }
        for (int x : marche) etat[x] = fermee ? Fermee : Ouverte;
        if (!fermee) continue;

        std::vector<PointTexte> points;
        points.reserve(marche.size() * kPointsParTrait);
        for (int x : marche)
            for (int c : kColonnesX) points.push_back({Canonique(table(x, c)), Canonique(table(x, c + 1))});
        if (connues.Ajouter(points)) regions.push_back(std::move(points));
    }

    std::string& liste = doc.ListePolygonesEntrelacs;
    liste.clear();
    for (const auto& points : regions) {
        for (const PointTexte& p : points) {
            liste += fw::Str(p.x);
            liste += ';';
            liste += fw::Str(p.y);
            liste += ';';
        }
        liste += '/';
    }

    doc.PolygonesEntrelacsGroup2D = std::make_shared<fw::Group2D>();
    doc.ListeCouleursPolygonesEntrelacs.clear();
    const int nbRegions = static_cast<int>(regions.size());
    if (nbRegions == 0) return;
    const std::string& methode = doc.ListeParametresCourbeStringWindow[1];
    const bool droits =
        fw::SameText(methode, "Alhambra") || fw::SameText(methode, "Zellige") || fw::SameText(methode, "Voronoï");
    const faces::Rampe rampe(doc.CouleurPolygonesEntrelacsStart, doc.CouleurPolygonesEntrelacsEnd, nbRegions);
    for (int i = 1; i <= nbRegions; ++i) {
        const faces::Teinte teinte = rampe.Item(i);
        fw::FigureShape figure;
        figure.BorderColor = fw::Color(0, 0, 0);
        figure.FillColor = faces::CouleurTeinte(teinte);
        doc.ListeCouleursPolygonesEntrelacs += faces::TexteTeinte(teinte);
        const std::vector<PointTexte>& p = regions[i - 1];
        for (size_t t = 0; t + kPointsParTrait <= p.size(); t += kPointsParTrait) {
            const PointTexte* q = &p[t];
            if (droits) {
                for (int s = 0; s < kPointsParTrait - 1; ++s)
                    figure.Append(fw::CurveShape::Line(q[s].x, q[s].y, q[s + 1].x, q[s + 1].y));
            } else {
                figure.Append(fw::CurveShape::Cubic(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y));
                figure.Append(fw::CurveShape::Cubic(q[3].x, q[3].y, q[4].x, q[4].y, q[5].x, q[5].y, q[6].x, q[6].y));
            }
        }
        // A ring that does not end where it began gets its closing side.
        const PointTexte& premier = p.front();
        const PointTexte& dernier = p.back();
        if (!(premier == dernier)) figure.Append(fw::CurveShape::Line(premier.x, premier.y, dernier.x, dernier.y));
        doc.PolygonesEntrelacsGroup2D->Append(figure);
        doc.BackgroundTask();
    }
}
