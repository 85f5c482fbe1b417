// The outline constructions fill in again the shapes of their last run that
// no one else holds: the layers are those a first run makes, and what
// someone still holds of the last run is left as it was.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "ContoursTestSupport.h"
#include "engine/ContoursEncapsulation.h"
#include "engine/ContoursEtoiles.h"
#include "engine/StageDrivers.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;

void Parametrer(DocumentModel& doc, const char* methode, double largeur) {
    doc.ListeParametresCourbeBooleanWindow.fill(false);
    doc.ListeParametresCouleursBooleanWindow[1] = false;
    doc.TypeEntrelacs = methode;
    doc.NbDivisions = 1;
    doc.NombreBandesDegrade = 2;
    doc.LargeurBande = largeur;
    doc.NombreBandesDifferentes = 1;
    doc.AngleLimiteCoin = 150.0 * kPi / 180;
    doc.AngleTangenteCoin = 3 * kPi / 4;
}

std::vector<TraitManuel> Traits(int nombre) {
    static const char kCodes[] = "12334RSTUVW";
    std::vector<TraitManuel> traits;
    for (int n = 0; n < nombre; ++n) {
        const double d = 3.0 * n;
        TraitManuel t;
        t.p0 = {50 + d, 0};
        t.c1 = {65 + d, -12.0 - n % 7};
        t.c2 = {80 + d, -22};
        t.pm = {88 + d, -30.0 + n % 3};
        t.c3 = {92 + d, -36};
        t.c4 = {98 + d, -42.0 - n % 5};
        t.p1 = {100 + d, -50};
        t.codeA = kCodes[n % 11];
        t.codeB = kCodes[(n * 7 + 3) % 11];
        t.angle = 60 + n % 80;
        traits.push_back(t);
    }
    return traits;
}

// Every value of a shape, its segments' too, in one list.
std::vector<double> Valeurs(const fw::Object2D& s) {
    std::vector<double> v = {static_cast<double>(s.Kind()), s.X, s.Y, s.BorderWidth, s.Border, s.Fill,
                             double(s.BorderColor.r), double(s.BorderColor.g), double(s.BorderColor.b),
                             double(s.FillColor.r), double(s.FillColor.g), double(s.FillColor.b)};
    auto courbe = [&v](const fw::CurveShape& c) {
        for (double x : {double(c.Order), c.X, c.Y, c.X2, c.Y2, c.ControlX[0], c.ControlX[1], c.ControlY[0],
                         c.ControlY[1], c.BorderWidth, c.Border, double(c.BorderColor.r), double(c.FillColor.g)})
            v.push_back(x);
    };
    if (s.Kind() == fw::ShapeKind::Curve) courbe(static_cast<const fw::CurveShape&>(s));
    if (s.Kind() == fw::ShapeKind::Figure) {
        const auto& f = static_cast<const fw::FigureShape&>(s);
        v.push_back(static_cast<double>(f.Segments.size()));
        for (const auto& seg : f.Segments) courbe(seg);
    }
    return v;
}

std::vector<std::shared_ptr<fw::Group2D>*> Calques(DocumentModel& d) {
    return {&d.BandelettesDessusGroup2D,        &d.BandelettesDessousGroup2D,
            &d.BandelettesContourDessusGroup2D, &d.BandelettesContourDessousGroup2D,
            &d.BandelettesFondDessusGroup2D,    &d.BandelettesFondDessousGroup2D};
}

std::vector<std::vector<double>> Contenu(const fw::Group2D& calque) {
    std::vector<std::vector<double>> c;
    for (const auto& item : calque.Items) c.push_back(item ? Valeurs(*item) : std::vector<double>{});
    return c;
}

// The layers of a run that has no last run, on a document of its own.
std::vector<std::vector<std::vector<double>>> PremiereFois(const char* methode, double largeur,
                                                           const std::vector<TraitManuel>& traits) {
    EngineDoc e;
    e.Points({{0, 0}, {100, 0}, {100, -100}});
    Parametrer(e.doc, methode, largeur);
    EcrireTraits(e.doc, traits);
    Executer(e.doc);
    std::vector<std::vector<std::vector<double>>> calques;
    for (auto* c : Calques(e.doc)) calques.push_back(Contenu(**c));
    return calques;
}

TEST(ReprisesDeFormes, ASecondRunGivesTheLayersOfAFirstOne) {
    // From one method and width to another: straight outlines have three
    // segments an edge where curved ones have one, so a figure filled in
    // again must not keep the segments it had.
    struct Cas {
        const char* nom;
        const char *avant, *apres;
        double largeurAvant, largeurApres;
        int traitsAvant, traitsApres;
    };
    const Cas cas[] = {
        {"the same drawing again", "arrondi", "arrondi", 10, 10, 40, 40},
        {"a wider band", "arrondi", "arrondi", 10, 14, 40, 40},
        {"straight after curved", "arrondi", "zellige", 10, 10, 40, 40},
        {"curved after straight", "zellige", "arrondi", 10, 10, 40, 40},
        {"more traits than before", "arrondi", "arrondi", 10, 10, 15, 40},
        {"fewer traits than before", "arrondi", "arrondi", 10, 10, 40, 15},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EngineDoc e;
        e.Points({{0, 0}, {100, 0}, {100, -100}});
        Parametrer(e.doc, c.avant, c.largeurAvant);
        EcrireTraits(e.doc, Traits(c.traitsAvant));
        Executer(e.doc);
        std::set<const fw::Object2D*> anciennes;
        for (auto* calque : Calques(e.doc))
            for (const auto& item : (*calque)->Items) anciennes.insert(item.get());

        Parametrer(e.doc, c.apres, c.largeurApres);
        EcrireTraits(e.doc, Traits(c.traitsApres));
        Executer(e.doc);
        const auto attendu = PremiereFois(c.apres, c.largeurApres, Traits(c.traitsApres));
        const auto calques = Calques(e.doc);
        size_t reprises = 0, total = 0;
        for (size_t k = 0; k < calques.size(); ++k) {
            EXPECT_EQ(Contenu(**calques[k]), attendu[k]) << "layer " << k;
            for (const auto& item : (*calques[k])->Items) {
                reprises += anciennes.count(item.get());
                ++total;
            }
        }
        // The shapes are those of the last run, as far as they go.
        EXPECT_EQ(reprises, std::min(total, anciennes.size()));
    }
}

// A grid of 18 x 18 points, 40 apart, every link "1" (1,224 traits: the
// passes draw them in two blocks), with its median lines drawn in `mediane`
// and its outlines in `contour`, bands `largeur` wide.
void Grille(EngineDoc& e, const char* mediane, const char* contour, double largeur) {
    constexpr int n = 18;
    std::vector<std::pair<double, double>> points;
    std::vector<std::tuple<int, int, char>> liens;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            points.push_back({40.0 * x, 40.0 * y});
            const int p = n * y + x + 1;
            if (x < n - 1) liens.push_back({p, p + 1, '1'});
            if (y < n - 1) liens.push_back({p, p + n, '1'});
        }
    e.Points(points);
    e.Links(liens);
    e.doc.ListeParametresCourbeStringWindow[1] = mediane;
    e.doc.TypeEntrelacs = contour;
    e.doc.NbDivisions = 1;
    e.doc.NombreBandesDegrade = 2;
    e.doc.LargeurBande = largeur;
    A_0_CalculsNouveauGraphe(e.doc);
    B_0_CalculsNouvellesCourbes(e.doc);
}

TEST(ReprisesDeFormes, EveryOutlinePassGivesTheLayersOfAFirstRun) {
    // Each pass drawn again over the median lines of a grid at a wider band
    // (more shapes in some layers, other values in all), against the same
    // pass drawn once into empty layers; and drawn so (its traits drawn
    // side by side), against the same pass drawn trait after trait (as it
    // is while an observer looks at its pieces).
    struct Cas {
        const char *mediane, *contour;
        Construction construction;
    };
    const Cas cas[] = {
        {"Encapsulation", "Encapsulation", contours_encapsulation::CalculContoursEncapsulation},
        {"Interpolation", "plume", contours_encapsulation::CalculContoursPlume},
        {"Alhambra", "Alhambra",
         [](DocumentModel& d, const contours_classiques::ObservateurContours& o) {
             contours_etoiles::CalculContoursEtoiles(d, contours_etoiles::Methode::Hankin, o);
         }},
        {"Voronoï", "Voronoï",
         [](DocumentModel& d, const contours_classiques::ObservateurContours& o) {
             contours_etoiles::CalculContoursEtoiles(d, contours_etoiles::Methode::Voronoi, o);
         }},
        {"arrondi", "zellige", contours_classiques::CalculContoursZellige},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.contour);
        EngineDoc e;
        Grille(e, c.mediane, c.contour, 10);
        c.construction(e.doc, {});
        std::set<const fw::Object2D*> anciennes;
        for (auto* calque : Calques(e.doc))
            for (const auto& item : (*calque)->Items) anciennes.insert(item.get());
        e.doc.LargeurBande = 14;
        c.construction(e.doc, {});

        auto premiereFois = [&](EngineDoc& p, const contours_classiques::ObservateurContours& o) {
            Grille(p, c.mediane, c.contour, 10);
            for (auto* calque : Calques(p.doc)) *calque = std::make_shared<fw::Group2D>();
            p.doc.LargeurBande = 14;
            c.construction(p.doc, o);
        };
        EngineDoc premiere, enOrdre;
        premiereFois(premiere, {});
        Releve releve;
        premiereFois(enOrdre, releve.Observateur());
        EXPECT_FALSE(releve.contours.empty());

        const auto calques = Calques(e.doc), attendus = Calques(premiere.doc), unParUn = Calques(enOrdre.doc);
        size_t reprises = 0, total = 0;
        for (size_t k = 0; k < calques.size(); ++k) {
            EXPECT_EQ(Contenu(**calques[k]), Contenu(**attendus[k])) << "layer " << k;
            EXPECT_EQ(Contenu(**unParUn[k]), Contenu(**attendus[k])) << "layer " << k << ", trait after trait";
            for (const auto& item : (*calques[k])->Items) {
                reprises += anciennes.count(item.get());
                ++total;
            }
        }
        EXPECT_GT(e.doc.ArrayStringBandelettes.Ubound1(), 1024);
        // (Drawn side by side, each thread takes the last run's shapes a run
        // at a time: a few of the last run's may be left over.)
        EXPECT_GT(reprises, std::min(total, anciennes.size()) * 3 / 4);
    }
}

TEST(ReprisesDeFormes, WhatSomeoneStillHoldsOfTheLastRunIsLeftAsItWas) {
    EngineDoc e;
    e.Points({{0, 0}, {100, 0}, {100, -100}});
    Parametrer(e.doc, "arrondi", 10);
    EcrireTraits(e.doc, Traits(30));
    Executer(e.doc);
    // A whole layer, and one shape of each other layer.
    const std::shared_ptr<fw::Group2D> calqueGarde = e.doc.BandelettesFondDessusGroup2D;
    const auto contenuGarde = Contenu(*calqueGarde);
    std::vector<std::shared_ptr<fw::Object2D>> formesGardees;
    std::vector<std::vector<double>> valeursGardees;
    for (auto* calque : Calques(e.doc)) {
        if (*calque == calqueGarde || (*calque)->Items.empty()) continue;
        formesGardees.push_back((*calque)->Items[(*calque)->Items.size() / 2]);
        valeursGardees.push_back(Valeurs(*formesGardees.back()));
    }
    ASSERT_EQ(formesGardees.size(), 5u);

    Parametrer(e.doc, "arrondi", 16);
    Executer(e.doc);
    EXPECT_EQ(Contenu(*calqueGarde), contenuGarde);
    for (size_t k = 0; k < formesGardees.size(); ++k) EXPECT_EQ(Valeurs(*formesGardees[k]), valeursGardees[k]) << k;
    // The new layers are right all the same.
    const auto attendu = PremiereFois("arrondi", 16, Traits(30));
    const auto calques = Calques(e.doc);
    for (size_t k = 0; k < calques.size(); ++k) EXPECT_EQ(Contenu(**calques[k]), attendu[k]) << "layer " << k;
}

}  // namespace
