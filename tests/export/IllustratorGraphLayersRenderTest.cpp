// The graph layers of an Illustrator export - the faces of the graph, the
// regions of the interlace, the dual graph, the Kolam dots and the frame of
// the pattern tile - written by the export command and painted by
// Ghostscript: each shape in its colour at its place on the page, read back
// from the document's own lists as the layer's rules give them. The strand
// layers and the graph's links and points are off, so that each layer paints
// alone over the background.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "IllustratorTestSupport.h"
#include "app/Globals.h"
#include "document/DocumentDefaults.h"
#include "document/DocumentModel.h"
#include "export/ExportCommandes.h"
#include "framework/core/Text.h"
#include "framework/ui/Picture.h"
#include "graph/GraphModel.h"
#include "render/Redraw.h"

namespace {

constexpr fw::Color kArrierePlan{64, 76, 127};
constexpr fw::Color kBlanc{255, 255, 255};
constexpr fw::Color kNoir{0, 0, 0};
constexpr fw::Color kMediane{200, 40, 90};

struct XY {
    double x, y;
};

// The "/"-records of a list and the `sep`-fields of a record as numbers.
std::vector<std::string> Enregistrements(const std::string& liste) {
    std::vector<std::string> r;
    const int n = fw::CountFields(liste, "/");
    for (int i = 1; i < n; ++i) r.push_back(fw::NthField(liste, "/", i));
    return r;
}
std::vector<double> Nombres(const std::string& enregistrement, const char* sep) {
    std::vector<double> r;
    const int n = fw::CountFields(enregistrement, sep);
    for (int i = 1; i <= n; ++i) {
        const std::string f = fw::NthField(enregistrement, sep, i);
        if (!f.empty()) r.push_back(fw::Val(f));
    }
    return r;
}
XY PointDeCellule(const std::string& cellule) {
    return {fw::Val(fw::NthField(cellule, "*", 1)), fw::Val(fw::NthField(cellule, "*", 2))};
}

// An n x n grid of points `pas` apart from (60, 60), linked right and down
// with code "1", drawn once on a canvas of 400 x 360 without its graph, grid,
// strands or anti-aliasing.
struct Dessin {
    DocumentModel doc;
    std::filesystem::path fichier = ai_test::NouveauFichier(".ai");
    int n;

    explicit Dessin(int cote = 4, int pas = 40, const std::function<void(Dessin&)>& plus = nullptr) : n(cote) {
        Globals::LangueCompilation = "english";
        Globals::Pattern.reset();
        Globals::PatternReduit.reset();
        OpenWithoutPreferences(doc);
        doc.Title = "Graphe.vmn";
        doc.CouleurFondCanvas = kArrierePlan;
        doc.CouleurTraitMedian = kMediane;
        doc.CouleurPolygonesGrapheStart = fw::Color(230, 40, 40);
        doc.CouleurPolygonesGrapheEnd = fw::Color(40, 40, 230);
        doc.CouleurPolygonesEntrelacsStart = fw::Color(40, 220, 40);
        doc.CouleurPolygonesEntrelacsEnd = fw::Color(220, 220, 40);
        auto& aff = doc.ListeParametresAffichageWindow;
        for (int s : {1, 2, 3, 4, 5, 6, 8, 9, 16, 17}) aff[static_cast<size_t>(s)] = false;
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) Point(60 + i * pas, 60 + j * pas);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const int p = j * n + i + 1;
                if (i + 1 < n) Lier(p, p + 1, '1');
                if (j + 1 < n) Lier(p, p + n, '1');
            }
        if (plus) plus(*this);
        VueCanvas vue;
        vue.Largeur = [] { return 400; };
        vue.Hauteur = [] { return 360; };
        vue.Afficher = [] {};
        BrancherRedessin(doc, vue);
        doc.ModeRefreshRedessinerLeFond = doc.ModeRefreshNouveauGraphe = true;
        doc.ModeRefreshMemeGrapheNouveauxParametres = true;
        doc.RequestRedraw();
    }

    // A new point, linked to nothing.
    void Point(double x, double y) { AddGraphPoint(doc, fw::Str(x), fw::Str(y)); }
    void Lier(int a, int b, char code) {
        doc.ListBoxPointsGraphe.SetLinkCode(a, b, code);
        doc.ListBoxPointsGraphe.SetLinkCode(b, a, code);
    }
    XY Sommet(int p) const { return {doc.ListBoxPointsGraphe.X(p - 1), doc.ListBoxPointsGraphe.Y(p - 1)}; }

    void Exporter() {
        ExportFormatIllustratorAllAI8(doc,
                                      [&](std::string_view, const fw::FileType&) { return fw::FolderItem(fichier); });
        ASSERT_TRUE(std::filesystem::exists(fichier));
    }
};

// Ghostscript's page of an exported file. Picture pixel (x, y) shows the
// canvas point (x + OrigineXDocument, y + OrigineYDocument).
struct Page {
    fw::PicturePtr image;
    double ox = 0, oy = 0;
    int w = 0, h = 0;

    bool Rendre(const DocumentModel& doc, const std::filesystem::path& ai) {
        ox = doc.OrigineXDocument;
        oy = doc.OrigineYDocument;
        w = static_cast<int>(std::ceil(doc.LargeurDocument));
        h = static_cast<int>(std::ceil(doc.HauteurDocument));
        const std::filesystem::path png = ai_test::NouveauFichier(".png");
        const ai_test::RenduGhostscript r = ai_test::RenduAI(ai, png, w, h);
        EXPECT_TRUE(r.reussi) << r.messages;
        if (!r.reussi) return false;
        image = fw::Picture::Open(fw::FolderItem(png));
        return image && image->Width() == w && image->Height() == h;
    }
    // The colour painted at canvas point p; black outside the page.
    fw::Color En(XY p) const {
        const int x = static_cast<int>(std::floor(p.x - ox)), y = static_cast<int>(std::floor(p.y - oy));
        if (x < 0 || y < 0 || x >= w || y >= h) return kNoir;
        return image->Pixel(x, y);
    }
    // The canvas point two pixels inside the page's top left corner.
    XY Coin() const { return {ox + 2.5, oy + 2.5}; }
    // Whether the canvas point lies on the page, `marge` pixels inside it.
    bool Dedans(XY p, double marge) const {
        return p.x - ox >= marge && p.y - oy >= marge && p.x - ox <= w - marge && p.y - oy <= h - marge;
    }
    // Whether colour c is painted within a pixel of canvas point p.
    bool Pres(XY p, fw::Color c) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (En({p.x + dx, p.y + dy}) == c) return true;
        return false;
    }
};

XY Centre(const std::vector<double>& coordonnees) {
    XY c{0, 0};
    const size_t n = coordonnees.size() / 2;
    for (size_t i = 0; i < n; ++i) {
        c.x += coordonnees[2 * i] / static_cast<double>(n);
        c.y += coordonnees[2 * i + 1] / static_cast<double>(n);
    }
    return c;
}

fw::Color CouleurHSV(const std::string& enregistrement) {
    const std::vector<double> c = Nombres(enregistrement, ";");
    return c.size() >= 3 ? fw::Color::HSV(c[0], c[1], c[2]) : kNoir;
}

// ---- Faces and regions ------------------------------------------------------------

// Each face of the graph painted in its own colour of the ramp inside it
// (the outer face, first of the list, lies under the others), the page
// outside the graph in the background colour.
TEST(CalquesGrapheAIRendu, GraphFacesInTheirColours) {
    VM_OUTILS_REQUIS("gs");
    Dessin d;
    d.doc.ListeParametresAffichageWindow[9] = true;
    d.Exporter();
    Page page;
    ASSERT_TRUE(page.Rendre(d.doc, d.fichier));
    const std::vector<std::string> faces = Enregistrements(d.doc.ListePolygones);
    const std::vector<std::string> couleurs = Enregistrements(d.doc.ListeCouleursPolygonesGraphe);
    ASSERT_EQ(faces.size(), 10u) << "the outer face and the nine squares";
    ASSERT_EQ(couleurs.size(), faces.size());
    std::set<std::string> teintes;
    for (size_t i = 1; i < faces.size(); ++i) {
        const std::vector<double> sommets = Nombres(faces[i], ";");
        ASSERT_EQ(sommets.size(), 8u) << i;
        const fw::Color c = CouleurHSV(couleurs[i]);
        teintes.insert(fw::Str(c.r) + "," + fw::Str(c.g) + "," + fw::Str(c.b));
        const XY m = Centre(sommets);
        // The middle of the face and a point near each of its corners.
        EXPECT_EQ(page.En(m), c) << "face " << i + 1;
        for (size_t k = 0; k < 4; ++k) {
            const XY s{sommets[2 * k], sommets[2 * k + 1]};
            const XY coin{s.x + (m.x - s.x) * 0.15, s.y + (m.y - s.y) * 0.15};
            EXPECT_EQ(page.En(coin), c) << "face " << i + 1 << ", corner " << k + 1;
        }
    }
    EXPECT_GE(teintes.size(), 5u) << "a ramp of colours";
    for (XY dehors : {XY{45, 45}, XY{195, 45}, XY{45, 195}, XY{195, 195}})
        EXPECT_EQ(page.En(dehors), kArrierePlan) << dehors.x << "," << dehors.y;
}

// Each region of the interlace painted in its own colour around its middle.
TEST(CalquesGrapheAIRendu, InterlaceRegionsInTheirColours) {
    VM_OUTILS_REQUIS("gs");
    for (const char* methode : {"arrondi", "zellige"}) {
        SCOPED_TRACE(methode);
        Dessin d(4, 40, [&](Dessin& x) { x.doc.ListeParametresCourbeStringWindow[1] = x.doc.TypeEntrelacs = methode; });
        d.doc.ListeParametresAffichageWindow[8] = true;
        d.Exporter();
        Page page;
        ASSERT_TRUE(page.Rendre(d.doc, d.fichier));
        const std::vector<std::string> regions = Enregistrements(d.doc.ListePolygonesEntrelacs);
        const std::vector<std::string> couleurs = Enregistrements(d.doc.ListeCouleursPolygonesEntrelacs);
        ASSERT_GE(regions.size(), 16u) << "one around each point at least";
        ASSERT_EQ(couleurs.size(), regions.size());
        // The regions around the points: each holds its point.
        int autourDesPoints = 0;
        for (int p = 1; p <= d.n * d.n; ++p) {
            const XY s = d.Sommet(p);
            size_t proche = 0;
            double meilleur = 1e9;
            for (size_t i = 0; i < regions.size(); ++i) {
                const XY m = Centre(Nombres(regions[i], ";"));
                const double e = std::hypot(m.x - s.x, m.y - s.y);
                if (e < meilleur) meilleur = e, proche = i;
            }
            if (meilleur > 12) continue;
            ++autourDesPoints;
            EXPECT_EQ(page.En(s), CouleurHSV(couleurs[proche])) << "point " << p;
        }
        EXPECT_EQ(autourDesPoints, d.n * d.n);
        // Every region shows its colour at its middle.
        for (size_t i = 0; i < regions.size(); ++i)
            EXPECT_TRUE(page.Pres(Centre(Nombres(regions[i], ";")), CouleurHSV(couleurs[i]))) << "region " << i + 1;
        EXPECT_EQ(page.En(page.Coin()), kArrierePlan);
    }
}

// ---- Dual graph --------------------------------------------------------------------

// The segments of the dual graph's rows: an interior row its edge, an
// exterior row its two frame segments and its two spokes from the midpoints
// of its links.
std::vector<std::pair<XY, XY>> SegmentsDuDual(const Dessin& d) {
    std::vector<std::pair<XY, XY>> r;
    const std::string& t = d.doc.StringPointsGrapheDual;
    const int lignes = fw::CountFields(t, "/");
    for (int l = 1; l <= lignes; ++l) {
        const std::string row = fw::NthField(t, "/", l);
        if (row.empty()) continue;
        const XY p3 = PointDeCellule(fw::NthField(row, ";", 3)), p4 = PointDeCellule(fw::NthField(row, ";", 4));
        if (!fw::SameText(fw::NthField(row, ";", 1), "Exterieur")) {
            r.push_back({p3, p4});
            continue;
        }
        const XY p5 = PointDeCellule(fw::NthField(row, ";", 5));
        const std::string abc = fw::NthField(row, ";", 2);
        const XY a = d.Sommet(fw::ToInt32(fw::Val(fw::NthField(abc, "*", 1))));
        const XY b = d.Sommet(fw::ToInt32(fw::Val(fw::NthField(abc, "*", 2))));
        const XY c = d.Sommet(fw::ToInt32(fw::Val(fw::NthField(abc, "*", 3))));
        r.push_back({p3, p4});
        r.push_back({p4, p5});
        r.push_back({{(a.x + b.x) / 2, (a.y + b.y) / 2}, p3});
        r.push_back({{(b.x + c.x) / 2, (b.y + c.y) / 2}, p5});
    }
    return r;
}

// Every segment stroked along its length, white on a coloured background
// and black on white; the graph's points, which no segment passes, stay in
// the background colour.
TEST(CalquesGrapheAIRendu, DualGraphAlongItsSegments) {
    VM_OUTILS_REQUIS("gs");
    const struct {
        fw::Color fond, trait;
    } cas[] = {{kArrierePlan, kBlanc}, {kBlanc, kNoir}};
    for (const auto& c : cas) {
        SCOPED_TRACE(fw::Str(c.fond.r));
        Dessin d(4, 40, [&](Dessin& x) {
            x.doc.CouleurFondCanvas = c.fond;
            x.doc.ListeParametresAffichageWindow[2] = true;
        });
        d.Exporter();
        Page page;
        ASSERT_TRUE(page.Rendre(d.doc, d.fichier));
        const std::vector<std::pair<XY, XY>> segments = SegmentsDuDual(d);
        // An edge across each of the 24 links (to the outer point beyond the
        // twelve of the outer face), and four segments for each of those twelve.
        ASSERT_EQ(segments.size(), 24u + 4u * 12u);
        // The page holds the strands' box: the frame beyond it is cut off.
        int vus = 0;
        for (const auto& [a, b] : segments)
            for (double t : {0.2, 0.5, 0.8}) {
                const XY p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
                if (!page.Dedans(p, 2)) continue;
                ++vus;
                EXPECT_TRUE(page.Pres(p, c.trait)) << a.x << "," << a.y << " to " << b.x << "," << b.y << " at " << t;
            }
        EXPECT_GT(vus, 60);
        for (int p = 1; p <= d.n * d.n; ++p) EXPECT_EQ(page.En(d.Sommet(p)), c.fond) << "point " << p;
    }
}

// ---- Kolam dots ---------------------------------------------------------------------

// A dot of the median colour and width on each point whose first link has a
// digit code; none on a point without links, nor on one whose first link
// has a letter code.
TEST(CalquesGrapheAIRendu, KolamDotsOnTheLinkedPoints) {
    VM_OUTILS_REQUIS("gs");
    Dessin d(3, 40, [](Dessin& x) {
        x.doc.PopupMenuTypeEntrelacsText = "Kolam 1";
        x.doc.LargeurTraitMedian = 10;
        x.Point(80, 80);    // 10: no link
        x.Point(120, 120);  // 11: its only link, to point 9, is an "R"
        x.Lier(9, 11, 'R');
    });
    d.Exporter();
    Page page;
    ASSERT_TRUE(page.Rendre(d.doc, d.fichier));
    for (int p = 1; p <= 9; ++p) {
        const XY s = d.Sommet(p);
        for (XY q : {s, XY{s.x + 3, s.y}, XY{s.x, s.y - 3}}) EXPECT_EQ(page.En(q), kMediane) << "point " << p;
        // Of the width of the median line: nothing 8 units away.
        EXPECT_EQ(page.En({s.x + 8, s.y}), kArrierePlan) << "point " << p;
    }
    for (int p : {10, 11}) EXPECT_EQ(page.En(d.Sommet(p)), kArrierePlan) << "point " << p;
}

// ---- Pattern tile -------------------------------------------------------------------

// The exported file with the visible flag of the layer named `nom` set.
std::filesystem::path AvecCalqueVisible(const std::filesystem::path& ai, const std::string& nom) {
    std::vector<std::string> l = ai_test::Lignes(ai_test::Lire(ai));
    for (size_t k = 0; k + 2 < l.size(); ++k)
        if (l[k] == "%AI5_BeginLayer" && l[k + 2] == "(" + nom + ") Ln" && !l[k + 1].empty() && l[k + 1][0] == '0')
            l[k + 1][0] = '1';
    const std::filesystem::path sortie = ai_test::NouveauFichier(".ai");
    std::ofstream out(sortie, std::ios::binary);
    for (const std::string& s : l) out << s << "\n";
    return sortie;
}

// The frame of the tile at its corner with its size: hidden, so Ghostscript
// leaves it out; shown, a black frame there and nothing inside. The whole
// tile sits at the corner of the points' box the last full redraw recorded,
// even after a point moved without a redraw; a reduced tile at the
// selection's corner.
TEST(CalquesGrapheAIRendu, PatternTileFrameAtItsCorner) {
    VM_OUTILS_REQUIS("gs");
    const struct {
        const char* nom;
        std::function<void(Dessin&)> avant;
        double x, y, w, h;
    } cas[] = {
        {"whole tile", nullptr, 60, 60, 120, 120},
        {"whole tile, a point moved since", [](Dessin& d) { d.doc.ListBoxPointsGraphe.SetCell(15, 0, "230"); }, 60,
         60, 120, 120},
        {"reduced tile", [](Dessin& d) {
             Globals::PatternReduit = fw::Picture::New(50, 30, 32);
             d.doc.LeftSelection = 70;
             d.doc.TopSelection = 100;
         }, 70, 100, 50, 30},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dessin d;
        if (c.avant) c.avant(d);
        d.Exporter();
        Page cache, montre;
        ASSERT_TRUE(cache.Rendre(d.doc, d.fichier));
        ASSERT_TRUE(montre.Rendre(d.doc, AvecCalqueVisible(d.fichier, "Pattern rectangle")));
        std::vector<XY> bords;
        for (double t : {0.25, 0.5, 0.75}) {
            bords.push_back({c.x + t * c.w, c.y});
            bords.push_back({c.x + t * c.w, c.y + c.h});
            bords.push_back({c.x, c.y + t * c.h});
            bords.push_back({c.x + c.w, c.y + t * c.h});
        }
        for (XY p : bords) {
            EXPECT_TRUE(montre.Pres(p, kNoir)) << p.x << "," << p.y;
            EXPECT_FALSE(cache.Pres(p, kNoir)) << p.x << "," << p.y;
        }
        // Nothing inside the frame nor just outside it.
        for (XY p : {XY{c.x + c.w / 2, c.y + c.h / 2}, XY{c.x + 3, c.y + 3}, XY{c.x - 3, c.y + c.h / 2},
                     XY{c.x + c.w + 3, c.y + c.h / 2}, XY{c.x + c.w / 2, c.y + c.h + 3}})
            EXPECT_EQ(montre.En(p), kArrierePlan) << p.x << "," << p.y;
    }
}

}  // namespace
