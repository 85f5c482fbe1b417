// Redraws that repaint only what changed: after every edit the picture is
// the one a redraw painting everything anew makes, pixel for pixel; and the
// comparison of two display lists that finds where they differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RenderTestSupport.h"
#include "app/Globals.h"
#include "framework/ui/Graphics.h"
#include "render/ListeAffichage.h"

namespace {

// The first pixel where two pictures differ, as text; empty when they are the same.
std::string Difference(const fw::Picture& a, const fw::Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return "sizes " + std::to_string(a.Width()) + "x" + std::to_string(a.Height()) + " and " +
               std::to_string(b.Width()) + "x" + std::to_string(b.Height());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.Pixel(x, y) == b.Pixel(x, y)) || a.Alpha(x, y) != b.Alpha(x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

// A random graph on a grid of cells 30 pixels apart, edited at random as the
// user edits it, each edit redrawn.
class Editeur {
public:
    Editeur(DocRendu& r, unsigned graine, int colonnes, int lignes)
        : r_(r), hasard_(graine), colonnes_(colonnes), lignes_(lignes) {}

    int Points() const { return r_.doc.ListBoxPointsGraphe.ListCount(); }

    // Points on about half the nodes, linked to some of their right, lower
    // and lower-right neighbours with random codes.
    void Construire() {
        for (int j = 0; j < lignes_; ++j)
            for (int i = 0; i < colonnes_; ++i)
                if (Tirer(2) == 0) r_.Point(X(i), Y(j));
        const int n = Points();
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                if (Voisins(a, b) && Tirer(3) != 0) r_.Lien(a, b, Code());
    }

    // One random edit, redrawn. Its name, for the messages.
    std::string Editer() {
        // As a press of a tool button, the edit starts with no first point.
        r_.doc.PremierPointChoisi = false;
        const int affichages = r_.affichages;
        std::string nom = Edition();
        // An edit that was refused drew nothing: a redraw shows what it left.
        if (r_.affichages == affichages) r_.Redessiner();
        return nom;
    }

private:
    std::string Edition() {
        const int n = Points();
        switch (n < 4 ? 0 : Tirer(6)) {
            case 0: {  // a point on a free node
                const auto [i, j] = NoeudLibre();
                if (i < 0) return "nothing";
                r_.Point(X(i), Y(j));
                r_.Redessiner();
                return "add a point";
            }
            case 1: {  // a point moved to a free node
                const auto [i, j] = NoeudLibre();
                if (i < 0) return "nothing";
                const int p = 1 + Tirer(n);
                r_.Outil(2);
                ClickOnOvalPointGraphe(r_.doc, p);
                TestPointGrilleCarree(r_.doc, X(i), Y(j));
                return "move point " + std::to_string(p);
            }
            case 2: {  // a point erased
                const int p = 1 + Tirer(n);
                r_.Outil(1);
                ClickOnOvalPointGraphe(r_.doc, p);
                return "erase point " + std::to_string(p);
            }
            case 3:  // a link erased
            case 4:  // a link drawn, or its code changed
            case 5: {
                const auto [a, b] = PaireVoisine();
                if (a < 0) return "nothing";
                const int outil = Tirer(6) == 3 ? 4 : Code();
                r_.Lien(a, b, outil);
                return "link " + std::to_string(a) + "-" + std::to_string(b) + " with tool " + std::to_string(outil);
            }
        }
        return "nothing";
    }

    int Tirer(int n) { return std::uniform_int_distribution<int>(0, n - 1)(hasard_); }
    // A link tool: the codes "1", "3", "R", "T", "V", "2", "4", "S", "U", "W".
    int Code() { return 5 + Tirer(10); }
    int32_t X(int i) const { return 60 + 30 * i; }
    int32_t Y(int j) const { return 60 + 30 * j; }
    std::pair<double, double> Position(int p) const {
        const GraphTable& t = r_.doc.ListBoxPointsGraphe;
        return {t.X(p - 1), t.Y(p - 1)};
    }
    bool Voisins(int a, int b) const {
        const auto [xa, ya] = Position(a);
        const auto [xb, yb] = Position(b);
        const double dx = std::abs(xa - xb), dy = std::abs(ya - yb);
        return (dx == 30 && dy == 0) || (dx == 0 && dy == 30) || (dx == 30 && dy == 30 && (xb - xa) * (yb - ya) > 0);
    }
    std::pair<int, int> NoeudLibre() {
        std::set<std::pair<double, double>> pris;
        for (int p = 1; p <= Points(); ++p) pris.insert(Position(p));
        for (int essai = 0; essai < 20; ++essai) {
            const int i = Tirer(colonnes_), j = Tirer(lignes_);
            if (!pris.count({X(i), Y(j)})) return {i, j};
        }
        return {-1, -1};
    }
    std::pair<int, int> PaireVoisine() {
        const int n = Points();
        for (int essai = 0; essai < 50; ++essai) {
            const int a = 1 + Tirer(n), b = 1 + Tirer(n);
            if (a != b && Voisins(a, b)) return {a, b};
        }
        return {-1, -1};
    }

    DocRendu& r_;
    std::mt19937 hasard_;
    int colonnes_, lignes_;
};

// The picture a redraw painting everything anew makes of the document as it
// stands (with nothing computed again: a second computation may change what
// the first left); the document's kept pictures and the canvas's picture stay
// as they were for the next edit.
fw::PicturePtr ImageEntiere(DocRendu& r) {
    auto memoire = std::move(r.doc.MemoireDuRedessin);
    auto fond = r.doc.CanvasImage1.ImageFond;
    r.doc.MemoireDuRedessin.reset();
    r.doc.ModeRefreshRedessinerLeFond = true;
    DessinDesEntrelacsSansCalcul(r.doc, r.Vue());
    fw::PicturePtr entiere = r.doc.CanvasImage1.ImageFond;
    r.doc.MemoireDuRedessin = std::move(memoire);
    r.doc.CanvasImage1.ImageFond = std::move(fond);
    return entiere;
}

TEST(RepeintPartiel, ChaqueEditionDonneLImageDUnRedessinEntier) {
    struct Cas {
        const char* nom;
        unsigned graine;
        int colonnes, lignes;
        std::vector<int> interrupteurs;  // display switches turned on besides the factory ones
        bool lisse;                      // anti-aliasing
        bool grille;                     // the grid drawn
    };
    const Cas cas[] = {
        {"factory display", 1, 9, 6, {}, true, false},
        {"point numbers, dual graph, control points", 2, 8, 6, {2, 12, 13, 15}, true, false},
        {"graph faces, regions, formwork, no anti-aliasing", 3, 7, 5, {8, 9, 14}, false, false},
        {"tabs and grid", 4, 9, 6, {11}, true, true},
    };
    for (const Cas& c : cas) {
        DocRendu r;
        r.largeur = 420;
        r.hauteur = 320;
        for (int k : c.interrupteurs) r.doc.ListeParametresAffichageWindow[static_cast<size_t>(k)] = true;
        r.doc.ListeParametresGrilleBooleanWindow[5] = c.grille;
        r.doc.ListeParametresAffichageWindow[17] = c.lisse;
        Editeur e(r, c.graine, c.colonnes, c.lignes);
        e.Construire();
        r.Redessiner();
        int partiels = 0;
        for (int k = 0; k < 40; ++k) {
            const std::string edition = e.Editer();
            ASSERT_TRUE(r.doc.CanvasImage1.ImageFond);
            const double part = PartRepeinte(r.doc);
            if (part > 0 && part < 1) ++partiels;
            const fw::PicturePtr partielle = r.doc.CanvasImage1.ImageFond;
            const fw::PicturePtr entiere = ImageEntiere(r);
            ASSERT_EQ(Difference(*partielle, *entiere), "")
                << c.nom << ", edit " << k << " (" << edition << "), repainted share " << part;
        }
        EXPECT_GT(partiels, 10) << c.nom << ": most edits repaint a part of the picture";
    }
}

// The pattern tile an edit leaves, brought up to date where the picture
// changed, is the tile a redraw painting everything cuts; a tile held
// elsewhere is never changed under its holder.
TEST(RepeintPartiel, LeMotifDUneEditionEstCeluiDUnRedessinEntier) {
    for (const bool selection : {false, true}) {
        DocRendu r;
        r.largeur = 420;
        r.hauteur = 320;
        Editeur e(r, 7, 9, 6);
        e.Construire();
        if (selection) {
            r.doc.SelectionNonVide = true;
            r.doc.LeftSelection = 70;
            r.doc.TopSelection = 50;
            r.doc.LargeurSelection = 150;
            r.doc.HauteurSelection = 120;
        }
        r.Redessiner();
        int enPlace = 0;
        for (int k = 0; k < 30; ++k) {
            const fw::Picture* avant = Globals::Pattern.get();
            const std::string edition = e.Editer();
            fw::PicturePtr motif = Globals::Pattern;
            ASSERT_TRUE(motif);
            if (motif.get() == avant) ++enPlace;
            ImageEntiere(r);
            ASSERT_TRUE(Globals::Pattern);
            ASSERT_EQ(Difference(*motif, *Globals::Pattern), "") << "edit " << k << " (" << edition << ")";
            Globals::Pattern = std::move(motif);
        }
        EXPECT_GT(enPlace, 10) << "most edits bring the tile up to date in place";

        // A tile someone else holds is left as it is: the edit cuts a new one.
        const fw::PicturePtr tenu = Globals::Pattern;
        const fw::PicturePtr copie = tenu->Clone();
        e.Editer();
        EXPECT_EQ(Difference(*tenu, *copie), "");

        // A redraw that paints everything (another background) writes the
        // whole tile, into the same one when no one else holds it.
        for (const bool tenir : {false, true}) {
            const fw::PicturePtr tenu2 = tenir ? Globals::Pattern : nullptr;
            const fw::PicturePtr copie2 = tenir ? tenu2->Clone() : nullptr;
            const fw::Picture* avant = Globals::Pattern.get();
            r.doc.CouleurFondCanvas = tenir ? fw::Color(250, 240, 200) : fw::Color(200, 220, 250);
            r.Redessiner();
            ASSERT_EQ(PartRepeinte(r.doc), 1);
            fw::PicturePtr motif = Globals::Pattern;
            EXPECT_EQ(motif.get() == avant, !tenir) << (tenir ? "held" : "not held");
            ImageEntiere(r);
            EXPECT_EQ(Difference(*motif, *Globals::Pattern), "") << (tenir ? "held" : "not held");
            Globals::Pattern = std::move(motif);
            if (tenir) {
                EXPECT_EQ(Difference(*tenu2, *copie2), "") << "a held tile is never changed";
            }
        }
    }
}

bool Couvre(const std::vector<fw::Graphics::Rect>& zones, int x, int y) {
    for (const auto& z : zones)
        if (x >= z.x && x < z.x + z.w && y >= z.y && y < z.y + z.h) return true;
    return false;
}

TEST(ZonesChangees, CeQuiPartCeQuiArriveEtCeQuiChangeDOrdre) {
    using E = fw::Graphics::Footprint;
    // Four items far apart on a picture of 400 x 200 pixels (B and B2 overlap).
    const E a{11, {10, 10, 20, 20}}, b{22, {100, 10, 20, 20}}, b2{23, {105, 15, 20, 20}}, c{33, {200, 100, 20, 20}};
    const E a2{12, {10, 10, 20, 20}};  // a with another colour
    struct Cas {
        const char* nom;
        std::vector<E> avant, apres;
        std::vector<std::pair<int, int>> couverts, libres;
    };
    const Cas cas[] = {
        {"the same items", {a, b, c}, {a, b, c}, {}, {{15, 15}, {105, 15}, {205, 105}}},
        {"one item changed", {a, b, c}, {a2, b, c}, {{15, 15}, {29, 29}}, {{105, 15}, {205, 105}}},
        {"one item gone", {a, b, c}, {a, c}, {{105, 15}}, {{15, 15}, {205, 105}}},
        {"one item new", {a, c}, {a, b, c}, {{105, 15}}, {{15, 15}, {205, 105}}},
        {"two overlapping items swapped", {a, b, b2, c}, {a, b2, b, c}, {{110, 20}}, {{15, 15}, {205, 105}}},
        {"one item moved to the end", {a, b, c}, {b, c, a}, {{15, 15}}, {{105, 15}, {205, 105}}},
        {"one of two copies gone", {a, a, c}, {a, c}, {{15, 15}}, {{205, 105}}},
        {"everything new", {}, {a, b, c}, {{15, 15}, {105, 15}, {205, 105}}, {{300, 180}}},
    };
    for (const Cas& k : cas) {
        double part = -1;
        const auto zones = ZonesChangees(k.avant, k.apres, 400, 200, part);
        for (auto [x, y] : k.couverts) EXPECT_TRUE(Couvre(zones, x, y)) << k.nom << " (" << x << ", " << y << ")";
        for (auto [x, y] : k.libres) EXPECT_FALSE(Couvre(zones, x, y)) << k.nom << " (" << x << ", " << y << ")";
        EXPECT_EQ(zones.empty(), part == 0) << k.nom;
        EXPECT_LT(part, 0.2) << k.nom;
        for (const auto& z : zones) {
            EXPECT_TRUE(z.x >= 0 && z.y >= 0 && z.x + z.w <= 400 && z.y + z.h <= 200) << k.nom << ": inside the picture";
        }
    }

    // Many more new items than the last list held, none of them known.
    std::vector<E> beaucoup;
    for (int i = 0; i < 500; ++i) beaucoup.push_back({1000u + static_cast<uint64_t>(i), {(i % 40) * 10, (i / 40) * 10, 4, 4}});
    double part = 0;
    const auto zones = ZonesChangees({a}, beaucoup, 400, 200, part);
    EXPECT_TRUE(Couvre(zones, 15, 15) && Couvre(zones, 391, 121));
    EXPECT_GT(part, 0.5);
}

// Long lists of small items spread over a large picture, as a redraw's
// layers are, with edits of every kind: the items that are not in both lists
// as often are always covered, and a local edit repaints little, whether the
// lists part for a few items or for more than the matching looks ahead.
TEST(ZonesChangees, LongListsWithEditsOfEveryKind) {
    using E = fw::Graphics::Footprint;
    constexpr int kW = 2000, kH = 2000;
    auto item = [](uint64_t h) {
        const int k = static_cast<int>(h % 10000);
        return E{h, {(k % 100) * 20, (k / 100) * 20, 6, 6}};
    };
    std::vector<E> base;
    for (uint64_t h = 1; h <= 6000; ++h) base.push_back(item(h));
    struct Cas {
        const char* nom;
        std::function<void(std::vector<E>&)> edition;
        bool local;  // repaints under a tenth of the picture
    };
    const Cas cas[] = {
        {"nothing changed", [](std::vector<E>&) {}, true},
        {"three new items in the middle", [&](std::vector<E>& l) {
             l.insert(l.begin() + 3000, {item(7001), item(7002), item(7003)});
         }, true},
        {"five items gone", [](std::vector<E>& l) { l.erase(l.begin() + 100, l.begin() + 105); }, true},
        {"an item changed in each of six layers", [&](std::vector<E>& l) {
             for (int k = 0; k < 6; ++k) l[static_cast<size_t>(k * 1000 + 500)] = item(8000 + k);
         }, true},
        {"more new items in a row than the matching looks ahead", [&](std::vector<E>& l) {
             std::vector<E> nouveaux;
             for (uint64_t h = 0; h < 700; ++h) nouveaux.push_back(item(9000 + h % 100 + 100000 * (h + 1)));
             l.insert(l.begin() + 2000, nouveaux.begin(), nouveaux.end());
         }, true},
        {"an item moved far", [](std::vector<E>& l) {
             const E e = l[10];
             l.erase(l.begin() + 10);
             l.insert(l.begin() + 5000, e);
         }, true},
        {"every other item changed", [&](std::vector<E>& l) {
             for (size_t k = 0; k < l.size(); k += 2) l[k] = item(l[k].hash + 20000);
         }, false},
        {"the list reversed", [](std::vector<E>& l) { std::reverse(l.begin(), l.end()); }, false},
    };
    for (const Cas& k : cas) {
        std::vector<E> apres = base;
        k.edition(apres);
        double part = -1;
        const auto zones = ZonesChangees(base, apres, kW, kH, part);
        // The items of each hash that one list holds more of than the other.
        std::map<uint64_t, int> solde;
        for (const E& e : base) ++solde[e.hash];
        for (const E& e : apres) --solde[e.hash];
        int manquants = 0;
        for (const E& e : base)
            if (solde[e.hash] != 0 && !Couvre(zones, e.box.x + 3, e.box.y + 3)) ++manquants;
        for (const E& e : apres)
            if (solde[e.hash] != 0 && !Couvre(zones, e.box.x + 3, e.box.y + 3)) ++manquants;
        EXPECT_EQ(manquants, 0) << k.nom;
        if (k.local) {
            EXPECT_LT(part, 0.1) << k.nom;
        }
        if (std::string(k.nom) == "nothing changed") {
            EXPECT_TRUE(zones.empty());
        }
        if (std::string(k.nom) == "the list reversed") {
            EXPECT_GT(part, 0.5) << "every item but one out of order";
        }
    }
}

}  // namespace
