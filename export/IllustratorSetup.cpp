// The document set-up section of every Illustrator 8 export: the switches and
// initialisations of the procedure sets, then the default resources of the
// blank template - one gradient, six tiling patterns, the swatch palette and
// the plug-in group records. No layer refers to them; they reach every
// document as its swatches.
//
// The section is fixed text. The pattern tiles are built here from their
// geometry (rings, bands, octagons, hexagons) and written with at most four
// decimals, so the lines come out the same on every call.
#include <cmath>
#include <string>
#include <vector>

#include "export/IllustratorPrologParts.h"

namespace ModuleExportIllustrator {

namespace {

// Shortest decimal form with at most four decimals: no exponent, no trailing
// zeros, "0.4" rather than ".4". The values written are never negative.
std::string N(double v) {
    const long long dixMilliemes = std::llround(v * 10000.0);
    std::string s = std::to_string(dixMilliemes / 10000);
    long long reste = dixMilliemes % 10000;
    if (reste != 0) {
        std::string f = std::to_string(reste);
        f.insert(0, 4 - f.size(), '0');
        while (f.back() == '0') f.pop_back();
        s += '.';
        s += f;
    }
    return s;
}

std::string P(double x, double y) { return N(x) + " " + N(y); }

struct Point {
    double x, y;
};

// One layer of a pattern tile: its colour (CMYK text, used for fill and
// stroke), its line width and the lines of its paths.
struct CouchePatron {
    std::string cmyk;
    double largeur = 1;
    std::vector<std::string> chemins;
};

struct Patron {
    std::string nom;     // as written in the definition (escaped)
    std::string boite;   // left bottom right top
    std::vector<CouchePatron> couches;
};

// A closed polygon: start, one straight segment per further vertex and one
// back to the start, then the paint line.
void Polygone(std::vector<std::string>& out, const std::vector<Point>& sommets, const char* segment,
              const char* peinture) {
    out.push_back(P(sommets[0].x, sommets[0].y) + " m");
    for (size_t n = 1; n <= sommets.size(); ++n) {
        const Point& q = sommets[n % sommets.size()];
        out.push_back(P(q.x, q.y) + " " + segment);
    }
    out.push_back(peinture);
}

// ---- The six tiles ----------------------------------------------------------

// Nine rings of radius 18, each four quarter arcs from its point of greatest x
// through its points of least y, least x and greatest y.
Patron AnneauxAzur() {
    Patron p{"Anneaux azur", "22.5 22.5 58.5 58.5", {}};
    CouchePatron c{"0.9255 0.5961 0 0", 1.75, {}};
    const double r = 18, q = r * 4.0 / 3.0 * std::tan(3.141592653589793 / 8.0);
    const Point centres[] = {{22.5, 58.5}, {22.5, 22.5}, {22.5, 40.5}, {40.5, 58.5}, {40.5, 22.5},
                             {40.5, 40.5}, {58.5, 58.5}, {58.5, 22.5}, {58.5, 40.5}};
    for (const Point& o : centres) {
        const double x = o.x, y = o.y;
        c.chemins.push_back(P(x + r, y) + " m");
        c.chemins.push_back(P(x + r, y - q) + " " + P(x + q, y - r) + " " + P(x, y - r) + " c");
        c.chemins.push_back(P(x - q, y - r) + " " + P(x - r, y - q) + " " + P(x - r, y) + " c");
        c.chemins.push_back(P(x - r, y + q) + " " + P(x - q, y + r) + " " + P(x, y + r) + " c");
        c.chemins.push_back(P(x + q, y + r) + " " + P(x + r, y + q) + " " + P(x + r, y) + " c");
        c.chemins.push_back("s");
    }
    p.couches.push_back(c);
    return p;
}

// A band over the full height of the 1..73 square: up its left side, which
// waves about `gauche`, across the top, down its right side, which waves about
// `droite`, and back along the bottom. Each wavy side is ten cubics, smooth
// ("c") but for the last ("C").
std::vector<std::string> BandeOndulee(double gauche, double droite, double amplitude) {
    std::vector<std::string> out;
    constexpr int kOndes = 10;
    const double pas = 72.0 / kOndes, tiers = pas / 3.0;
    auto x = [&](double base, int i) { return base + (i % 2 ? amplitude : -amplitude); };
    auto y = [&](int i) { return 1.0 + pas * i; };
    out.push_back(P(x(gauche, 0), y(0)) + " m");
    for (int i = 0; i < kOndes; ++i)
        out.push_back(P(x(gauche, i), y(i) + tiers) + " " + P(x(gauche, i + 1), y(i + 1) - tiers) + " " +
                      P(x(gauche, i + 1), y(i + 1)) + (i + 1 < kOndes ? " c" : " C"));
    out.push_back(P(x(droite, kOndes), y(kOndes)) + " L");
    for (int i = kOndes; i > 0; --i)
        out.push_back(P(x(droite, i), y(i) - tiers) + " " + P(x(droite, i - 1), y(i - 1) + tiers) + " " +
                      P(x(droite, i - 1), y(i - 1)) + (i > 1 ? " c" : " C"));
    out.push_back(P(x(gauche, 0), y(0)) + " L");
    out.push_back("f");
    return out;
}

Patron Camouflage() {
    Patron p{"Camouflage", "1 1 73 73", {}};
    CouchePatron fond{"0.6039 0.1608 0.8824 0.0235", 1, {}};
    Polygone(fond.chemins, {{1, 1}, {1, 73}, {73, 73}, {73, 1}}, "L", "f");
    CouchePatron bande{"0.5294 0.3961 0.8941 0.2039", 1, {}};
    Polygone(bande.chemins, {{18.5449, 1}, {18.5449, 73}, {46.7832, 73}, {46.7832, 1}}, "L", "f");
    CouchePatron gauche{"0.2039 0.1137 0.7843 0", 1, BandeOndulee(6, 24, 2.5)};
    CouchePatron droite{"0.851 0.2784 0.8784 0.1647", 1, BandeOndulee(48, 66, 3)};
    p.couches = {fond, bande, gauche, droite};
    return p;
}

// Regular octagons of side s with horizontal, vertical and diagonal sides, two
// above each other with a square gap between them and a third beside them,
// touching both along diagonal sides; a piece of a fourth on the left, cut
// along the line through the left ends of its top and bottom sides; squares of
// side s in the gaps. Sized to the tile's height: four apothems and one side.
Patron CarrelageMediterraneen() {
    Patron p{"Carrelage m\\216diterran\\216en", "4.9482 11.5332 39.291 45.8818", {}};
    const double gauche = 4.9482, bas = 11.5332, haut = 45.8818;
    const double s = (haut - bas) / (3 + 2 * std::sqrt(2.0));
    const double a = s * (1 + std::sqrt(2.0)) / 2;  // apothem
    const double d = (2 * a + s) / 2;                // half the distance of stacked octagons
    const double xA = gauche + s / 2, x1 = xA + d, x3 = x1 + d;
    const double y1 = bas + a, y2 = y1 + 2 * d, yM = y1 + d;
    auto octogone = [&](double cx, double cy) {
        return std::vector<Point>{{cx - s / 2, cy + a}, {cx + s / 2, cy + a}, {cx + a, cy + s / 2},
                                  {cx + a, cy - s / 2}, {cx + s / 2, cy - a}, {cx - s / 2, cy - a},
                                  {cx - a, cy - s / 2}, {cx - a, cy + s / 2}};
    };
    const std::string blanc = "0 0 0 0", bleu = "0.9255 0.5961 0 0";
    const std::vector<Point> morceau{{xA - s / 2, yM + a}, {xA + s / 2, yM + a}, {xA + a, yM + s / 2},
                                     {xA + a, yM - s / 2}, {xA + s / 2, yM - a}, {xA - s / 2, yM - a}};
    for (const std::vector<Point>& forme : {morceau, octogone(x1, y1), octogone(x1, y2), octogone(x3, yM)}) {
        CouchePatron rempli{blanc, 0.3, {}}, trace{bleu, 0.3, {}};
        Polygone(rempli.chemins, forme, "L", "f");
        Polygone(trace.chemins, forme, "L", "s");
        p.couches.push_back(rempli);
        p.couches.push_back(trace);
    }
    CouchePatron carres{"0.8941 0.5725 0 0", 1, {}};
    const Point centres[] = {{xA, y1}, {xA, y2}, {x1, yM}, {x3, y1}, {x3, y2}};
    for (const Point& c : centres)
        Polygone(carres.chemins,
                 {{c.x - s / 2, c.y - s / 2}, {c.x - s / 2, c.y + s / 2}, {c.x + s / 2, c.y + s / 2},
                  {c.x + s / 2, c.y - s / 2}},
                 "L", "f");
    p.couches.push_back(carres);
    return p;
}

// Seven honeycomb cells (hexagons with two vertical sides) in rows of two,
// three and two, each drawn with a smaller hexagon about the same centre.
Patron NidDAbeille() {
    Patron p{"Nid d\\325abeille", "12.9819 14.6548 65.8066 60.6758", {}};
    const double cx = (12.9819 + 65.8066) / 2, cy = (14.6548 + 60.6758) / 2;
    const double r = 9, w = r * std::sqrt(3.0) / 2, rangee = 1.5 * r;
    auto hexagone = [](double x, double y, double rayon) {
        const double v = rayon * std::sqrt(3.0) / 2;
        return std::vector<Point>{{x, y + rayon},     {x + v, y + rayon / 2}, {x + v, y - rayon / 2},
                                  {x, y - rayon},     {x - v, y - rayon / 2}, {x - v, y + rayon / 2}};
    };
    // Bottom right, bottom left, middle left, middle right, middle centre,
    // top left, top right.
    const Point cellules[] = {{cx + w, cy - rangee}, {cx - w, cy - rangee}, {cx - 2 * w, cy},
                              {cx + 2 * w, cy},      {cx, cy},              {cx - w, cy + rangee},
                              {cx + w, cy + rangee}};
    for (const Point& c : cellules) {
        CouchePatron grande{"0.3412 0.9608 0.8627 0.4", 2, {}}, petite{"0 0.6941 0.702 0", 0.5, {}};
        Polygone(grande.chemins, hexagone(c.x, c.y, r), "L", "s");
        Polygone(petite.chemins, hexagone(c.x, c.y, r * 2 / 3), "L", "s");
        p.couches.push_back(grande);
        p.couches.push_back(petite);
    }
    return p;
}

// Four triangles joining the sides of the square (1, 1)-(19.5, 19.5) to its centre.
Patron Pyramides() {
    Patron p{"Pyramides", "1 1 19.5 19.5", {}};
    const Point o{10.25, 10.25};
    const struct {
        const char* cmyk;
        Point a, b;
    } triangles[] = {{"0.1922 0.1412 0.1412 0", {1, 19.5}, {19.5, 19.5}},
                     {"0.7255 0.5529 0.549 0.4314", {19.5, 1}, {1, 1}},
                     {"0.3843 0.2863 0.2824 0", {1, 1}, {1, 19.5}},
                     {"0.5765 0.4353 0.4353 0.1137", {19.5, 19.5}, {19.5, 1}}};
    for (const auto& t : triangles) {
        CouchePatron c{t.cmyk, 1, {}};
        Polygone(c.chemins, {t.a, o, t.b}, "l", "f");
        p.couches.push_back(c);
    }
    return p;
}

// One line stroked twice, wide and narrow.
Patron RayuresDeLaJungle() {
    Patron p{"Rayures de la jungle", "37 19 73 55", {}};
    for (const auto& [cmyk, largeur] :
         {std::pair<const char*, double>{"0.8431 0.1529 0.8667 0.0353", 18}, {"0.3412 0 0.6314 0", 9}})
        p.couches.push_back({cmyk, largeur, {"37 37 m", "73 37 l", "S"}});
    return p;
}

void Definition(std::vector<std::string>& out, const Patron& p) {
    out.push_back("%AI3_BeginPattern: (" + p.nom + ")");
    out.push_back("(" + p.nom + ") " + p.boite + " [");
    out.push_back("%AI3_Tile");
    for (const CouchePatron& c : p.couches) {
        out.push_back("(0 O 0 R " + c.cmyk + " k");
        out.push_back(" " + c.cmyk + " K");
        out.push_back(") @");
        out.push_back("(");
        out.push_back("%AI6_BeginPatternLayer");
        out.push_back("0 J 0 j " + N(c.largeur) + " w 4 M []0 d");
        out.push_back("0 XR");
        out.insert(out.end(), c.chemins.begin(), c.chemins.end());
        out.push_back("%AI6_EndPatternLayer");
        out.push_back(") &");
    }
    out.push_back("] E");
    out.push_back("%AI3_EndPattern");
}

// The names of the palette's swatches, escaped as in the pattern definitions
// so that every swatch names its pattern byte for byte.
constexpr const char* kNomsPalette[] = {
    "Anneaux azur", "Camouflage", "Carrelage m\\216diterran\\216en", "Nid d\\325abeille", "Pyramides",
    "Rayures de la jungle",
};

std::vector<std::string> Construire() {
    std::vector<std::string> out = {
        "%%BeginSetup",
        "userdict /_useSmoothShade true put",
        "userdict /_aicmykps false put",
        "userdict /_forceToCMYK false put",
        "Adobe_level2_AI5 /initialize get exec",
        "Adobe_cshow /initialize get exec",
        "Adobe_Illustrator_AI5_vars Adobe_Illustrator_AI5 AGM_Gradient /initializeAI get exec",
        "Adobe_Illustrator_AI5_vars Adobe_Illustrator_AI5 Adobe_pattern_AI5 /initialize get exec",
        "Adobe_ColorImage_AI6 /initialize get exec",
        "Adobe_shading_AI8 /initialize get exec",
        "Adobe_Illustrator_AI5 /initialize get exec",
        // The gradient: a ramp from 255 down to 0, two grey stops.
        "%AI5_Begin_NonPrinting",
        "Np",
        "1 Bn",
        "%AI5_BeginGradient: (Unnamed gradient 1)",
        "(Unnamed gradient 1) 0 2 Bd",
        "[",
        "<",
    };
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int ligne = 0; ligne < 7; ++ligne) {
        std::string l;
        for (int n = 0; n < 40; ++n) {
            const int v = 255 - (ligne * 40 + n);
            if (v < 0) break;
            l += kHex[v / 16];
            l += kHex[v % 16];
        }
        out.push_back(l);
    }
    out.insert(out.end(), {">", "0 %_Br", "[", "0 0 50 100 %_BS", "%_0 0 50 100 Bs", "1 0 50 0 %_BS",
                           "%_1 0 50 0 Bs", "BD", "%AI5_EndGradient", "%AI5_End_NonPrinting--"});

    out.push_back("%AI5_Begin_NonPrinting");
    out.push_back("Np");
    for (const Patron& p :
         {AnneauxAzur(), Camouflage(), CarrelageMediterraneen(), NidDAbeille(), Pyramides(), RayuresDeLaJungle()})
        Definition(out, p);
    out.push_back("%AI5_End_NonPrinting--");

    out.insert(out.end(), {"%AI5_Begin_NonPrinting", "Np", "%AI5_End_NonPrinting--"});

    out.insert(out.end(), {"%AI5_BeginPalette", "0 0 Pb", "1 1 1 1 ([Rep\\216rage]) 0 Xs", "([Rep\\216rage]) Pc"});
    for (const char* nom : kNomsPalette) {
        out.push_back(std::string("(") + nom + ") 0 0 1 1 0 0 0 0 0 [1 0 0 1 0 0] p");
        out.push_back(std::string("(") + nom + ") Pc");
    }
    out.insert(out.end(), {"PB", "%AI5_EndPalette"});

    out.insert(out.end(), {"%AI5_Begin_NonPrinting", "Np"});
    static constexpr const char* kGroupes[] = {
        "(Adobe PatternOnPath Brush Tool) (Module externe Adobe Forme de motif) (Forme artistique)",
        "(Adobe ArtOnPath Brush Tool) (Module externe Forme artistique Adobe) (Forme artistique)",
        "(Adobe Scatter Brush Tool) (Module externe Adobe Forme diffuse) (Forme diffuse)",
        "(Adobe Flare Plugin) (Flare) (Flare)",
        "(Adobe Calligraphic Brush Tool) (Module externe Forme calligraphique Adobe) (Forme calligraphique)",
        "(Adobe Symbolism) (Adobe Symbolism) (Symbolisme)",
        "(Adobe Path Blends) (Module externe D\\216grad\\216 de formes Adobe) (D\\216grad\\216s)",
        "(Adobe Deform Plugin) (Module externe Adobe Enveloppe) (Enveloppe et d\\216formation)",
        "(Pathfinder Suite) (Forme compos\\216e Adobe) (Pathfinder Suite)",
    };
    for (const char* g : kGroupes) {
        out.push_back("%AI8_PluginGroupInfo");
        out.push_back(g);
    }
    out.push_back("%AI5_End_NonPrinting--");
    out.push_back("%%EndSetup");
    return out;
}

}  // namespace

const std::vector<std::string>& LignesSectionReglagesAI8() {
    static const std::vector<std::string> lignes = Construire();
    return lignes;
}

}  // namespace ModuleExportIllustrator
