// The classic outline construction over many traits and over traits of many
// sub-piece bands: every trait's pieces are those of the trait computed
// alone, in trait order, whatever the number of traits, sub-pieces and bands.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ContoursTestSupport.h"

namespace {

using namespace contours_test;

constexpr double kPi = 3.141592653589793;

struct Fixture {
    EngineDoc e;
    DocumentModel& doc = e.doc;
    Fixture(int divisions, int bandes, bool afficherCoins) {
        e.Points({{0, 0}, {100, 0}, {100, -100}});
        doc.ListeParametresCourbeBooleanWindow.fill(false);
        doc.ListeParametresCourbeBooleanWindow[2] = afficherCoins;
        doc.ListeParametresCouleursBooleanWindow[1] = false;
        doc.TypeEntrelacs = "arrondi";
        doc.NbDivisions = divisions;
        doc.NombreBandesDegrade = bandes;
        doc.LargeurBande = 10;
        doc.NombreBandesDifferentes = 1;
        doc.AngleLimiteCoin = 150.0 * kPi / 180;
        doc.AngleTangenteCoin = 3 * kPi / 4;
    }
};

// Trait n: a curved trait moved by n, its codes and corner angle varying
// with n (every fifth a corner wider than the limit).
TraitManuel Trait(int n) {
    static const char kCodes[] = "12334RSTUVW";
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
    t.angle = n % 5 == 4 ? 170 : 60 + n % 90;
    return t;
}

// The pieces of the run, split by trait.
struct ParTrait {
    std::vector<std::vector<PieceContour>> contours;
    std::vector<std::vector<PieceMediane>> medianes;
};
ParTrait Separer(const Releve& r, int traits) {
    ParTrait p;
    p.contours.resize(static_cast<size_t>(traits) + 1);
    p.medianes.resize(static_cast<size_t>(traits) + 1);
    int dernier = 0;
    for (const auto& c : r.contours) {
        EXPECT_GE(c.trait, dernier) << "pieces in trait order";
        dernier = c.trait;
        p.contours[static_cast<size_t>(c.trait)].push_back(c);
    }
    for (const auto& m : r.medianes) p.medianes[static_cast<size_t>(m.trait)].push_back(m);
    return p;
}

TEST(ContoursClassiquesBlocs, EachTraitGivesThePiecesItGivesAlone) {
    struct Cas {
        const char* nom;
        int traits, divisions, bandes;
        bool afficherCoins;
    };
    const Cas cas[] = {
        {"many plain traits", 300, 0, 1, false},
        {"wide corners shown", 90, 1, 3, true},
        {"many sub-piece bands a trait", 20, 8, 15, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Fixture f(c.divisions, c.bandes, c.afficherCoins);
        std::vector<TraitManuel> traits;
        for (int n = 0; n < c.traits; ++n) traits.push_back(Trait(n));
        EcrireTraits(f.doc, traits);
        const ParTrait tous = Separer(Executer(f.doc), c.traits);
        // The layers hold what the traits alone put there, together.
        int formes = 0;
        auto compter = [](const DocumentModel& d) {
            return d.BandelettesContourDessusGroup2D->Count() + d.BandelettesContourDessousGroup2D->Count() +
                   d.BandelettesFondDessusGroup2D->Count() + d.BandelettesFondDessousGroup2D->Count() +
                   d.BandelettesDessusGroup2D->Count() + d.BandelettesDessousGroup2D->Count();
        };
        for (int n = 0; n < c.traits; ++n) {
            Fixture seul(c.divisions, c.bandes, c.afficherCoins);
            EcrireTraits(seul.doc, {traits[static_cast<size_t>(n)]});
            const Releve r = Executer(seul.doc);
            formes += compter(seul.doc);
            const auto& contours = tous.contours[static_cast<size_t>(n) + 1];
            const auto& medianes = tous.medianes[static_cast<size_t>(n) + 1];
            ASSERT_EQ(contours.size(), r.contours.size()) << "trait " << n + 1;
            ASSERT_EQ(medianes.size(), r.medianes.size()) << "trait " << n + 1;
            for (size_t k = 0; k < contours.size(); ++k) {
                ASSERT_EQ(contours[k].m, r.contours[k].m) << "trait " << n + 1 << " piece " << k;
                ASSERT_EQ(contours[k].sousMorceau, r.contours[k].sousMorceau);
                ASSERT_EQ(contours[k].bande, r.contours[k].bande);
            }
            for (size_t k = 0; k < medianes.size(); ++k)
                ASSERT_EQ(medianes[k].m, r.medianes[k].m) << "trait " << n + 1 << " median " << k;
        }
        EXPECT_EQ(compter(f.doc), formes);
        // A fifth of the traits are wide corners, left out unless shown.
        size_t montres = 0;
        for (int n = 1; n <= c.traits; ++n) montres += !tous.medianes[static_cast<size_t>(n)].empty();
        EXPECT_EQ(montres, c.afficherCoins ? size_t(c.traits) : size_t(c.traits - c.traits / 5));
    }
}

TEST(ContoursClassiquesBlocs, ATraitOfVeryManyBandsCarriesEveryBandToTheEnd) {
    // 256 sub-pieces of 130 bands: more than one computation holds at once.
    Fixture f(8, 130, true);
    EcrireTraits(f.doc, {Trait(1)});
    const Releve r = Executer(f.doc);
    ASSERT_EQ(r.contours.size(), 256u * 130u);
    ASSERT_EQ(r.medianes.size(), 256u);
    for (size_t k = 130; k < r.contours.size(); ++k) {
        const PieceContour& apres = r.contours[k];
        const PieceContour& avant = r.contours[k - 130];
        ASSERT_EQ(apres.sousMorceau, avant.sousMorceau + 1);
        ASSERT_EQ(apres.bande, avant.bande);
        for (auto [debut, fin] : {std::pair{1, 7}, std::pair{9, 15}, std::pair{17, 23}, std::pair{25, 31}}) {
            ASSERT_EQ(apres.m[debut], avant.m[fin]) << "sub-piece " << apres.sousMorceau << " band " << apres.bande;
            ASSERT_EQ(apres.m[debut + 1], avant.m[fin + 1]);
        }
    }
    // Each median half starts where the one before ended.
    for (size_t k = 1; k < r.medianes.size(); ++k) {
        EXPECT_EQ(r.medianes[k].A().p0.x, r.medianes[k - 1].A().p3.x);
        EXPECT_EQ(r.medianes[k].B().p0.y, r.medianes[k - 1].B().p3.y);
    }
    // The last sub-piece closes every band at the middle.
    for (size_t k = r.contours.size() - 130; k < r.contours.size(); ++k) {
        EXPECT_EQ(r.contours[k].m[7], r.contours[k].m[23]);
        EXPECT_EQ(r.contours[k].m[16], r.contours[k].m[32]);
    }
}

}  // namespace
