// The colours dialog's rules without its window: the drag text as a drop
// reads it, the rewriting of the loop-colour lists by a cell edit, the
// painting of the strips and ramps against worked pixels, the band-count
// text, the steppers and the harmony buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "dialogs/CouleursDialogue.h"

namespace {

namespace CD = CouleursDialogue;

const fw::Color kRouge{255, 0, 0}, kBlanc{255, 255, 255}, kNoir{0, 0, 0};

TEST(ColoursDialogRules, ADropReadsAnyTextAsAColourAndKnowsItsOwnSource) {
    struct Cas {
        const char* texte;
        fw::Color couleur;
        const char* source;
    };
    const Cas cas[] = {
        {"255;128;0;RectangleCouleurPolygonesGrapheEnd", {255, 128, 0}, "RectangleCouleurPolygonesGrapheEnd"},
        {"12;34;56;CanvasPaletteFond", {12, 34, 56}, "CanvasPaletteFond"},
        {"hello", {0, 0, 0}, ""},               // a foreign word: black
        {"7;x;9", {7, 0, 9}, ""},               // a non-numeric field reads 0
        {"300;-5;12.7;A;B", {255, 0, 12}, "A"},  // kept within 0..255, made whole
        {"", {0, 0, 0}, ""},
    };
    for (const Cas& c : cas) {
        const CD::Glisse g = CD::LireGlisser(c.texte);
        EXPECT_EQ(g.Couleur, c.couleur) << c.texte;
        EXPECT_EQ(g.Source, c.source) << c.texte;
    }
    EXPECT_EQ(CD::TexteGlisser({255, 128, 0}, "RectangleCouleurPolygonesGrapheEnd"),
              "255;128;0;RectangleCouleurPolygonesGrapheEnd");
    EXPECT_TRUE(CD::DeLuiMeme(CD::LireGlisser("1;2;3;rectanglecouleurFOND"), "RectangleCouleurFond"));
    EXPECT_FALSE(CD::DeLuiMeme(CD::LireGlisser("1;2;3;RectangleCouleurContour"), "RectangleCouleurFond"));
    EXPECT_FALSE(CD::DeLuiMeme(CD::LireGlisser("1;2;3"), ""));  // an empty source is nobody
}

TEST(ColoursDialogRules, APlainCellEditChangesThatEntryOnly) {
    struct Cas {
        const char* liste;
        int k;
        const char* attendu;
    };
    const Cas cas[] = {
        {"A/B/C/", 2, "A/T/C/"}, {"A/B/C/", 1, "T/B/C/"}, {"A/B/C/", 3, "A/B/T/"},
        {"A/B/C/", 4, "A/B/C/T/"},      // one past the end: appended
        {"A/B/C/", 6, "A/B/C///T/"},    // further: the gap as empty entries
        {"A/B/C/", 0, "A/B/C/"},        // no cell
        {"A/B/C", 3, "A/B/T/"},         // an unfinished last entry counts
        {"", 1, "T/"}, {"", 2, "/T/"},
    };
    for (const Cas& c : cas) EXPECT_EQ(CD::RemplacerChamp(c.liste, c.k, "T"), c.attendu) << c.liste << " @" << c.k;
    // Repeated edits never grow the list.
    std::string l = "A/B/C/";
    for (int i = 0; i < 5; ++i) l = CD::RemplacerChamp(l, 2, "T");
    EXPECT_EQ(l, "A/T/C/");
}

TEST(ColoursDialogRules, AGradientCellEditReshapesTheListToLoopsTimesBands) {
    struct Cas {
        const char* liste;
        int boucles, bandes, k, b;
        const char* attendu;
    };
    const Cas cas[] = {
        {"X1;X2;X3;/Y1;Y2;Y3;/", 2, 3, 2, 2, "X1;X2;X3;/Y1;T;Y3;/"},
        {"X1;X2;X3;/", 2, 3, 2, 3, "X1;X2;X3;/;;T;/"},
        {"X1;X2;X3;/Y1;Y2;Y3;/Z1;/", 2, 2, 1, 1, "T;X2;/Y1;Y2;/"},  // surplus dropped
        {"X1;X2;X3;/Y1;Y2;Y3;/", 2, 3, 3, 2, "X1;X2;X3;/Y1;Y2;Y3;/"},  // beyond the loops: reshaped only
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CD::RemplacerCelluleDegrade(c.liste, c.boucles, c.bandes, c.k, c.b, "T"), c.attendu) << c.liste;
}

TEST(ColoursDialogRules, AFillEditAlsoWritesTheFirstGradientCellOfItsLoop) {
    EXPECT_EQ(CD::RemplacerFondDegrade("X1;X2;X3;/Y1;Y2;Y3;/", 3, 2, "T"), "X1;X2;X3;/T;Y2;Y3;/");
    EXPECT_EQ(CD::RemplacerFondDegrade("X1;X2;X3;/Y1;/", 3, 2, "T"), "X1;X2;X3;/T;;;/");  // padded
    EXPECT_EQ(CD::RemplacerFondDegrade("X1;X2;/", 2, 2, "T"), "X1;X2;/T;;/");            // extended
    EXPECT_EQ(CD::RemplacerFondDegrade("X1;X2;/", 2, 0, "T"), "X1;X2;/");
}

TEST(ColoursDialogRules, AnEntryIsTheColoursHueSaturationAndValue) {
    for (fw::Color c : {fw::Color(255, 0, 0), fw::Color(12, 200, 90), fw::Color(255, 255, 255), fw::Color(0, 0, 0)})
        EXPECT_EQ(CD::CouleurEntree(CD::EntreeDe(c)), c);
    EXPECT_EQ(CD::EntreeDe(kRouge), "0 1 1");
    EXPECT_EQ(CD::CouleurEntree("0 0 1"), kBlanc);
    EXPECT_EQ(CD::CouleurEntree("0.5 1"), kNoir);  // the missing value reads 0
}

fw::Color Px(const fw::PicturePtr& p, int x, int y = 0) { return p->Pixel(x, y); }

TEST(ColoursDialogRules, APlainStripShowsOneCellPerLoopOnTheLastLoopsColour) {
    auto p = fw::Picture::New(179, 20);
    // N = 3, entries red and white, no third: the third cell and the
    // remainder are black.
    CD::PeindreBande(*p, "0 1 1/0 0 1/", 3);
    EXPECT_EQ(Px(p, 0), kRouge);
    EXPECT_EQ(Px(p, 58, 19), kRouge);
    EXPECT_EQ(Px(p, 59), kBlanc);
    EXPECT_EQ(Px(p, 117), kBlanc);
    EXPECT_EQ(Px(p, 118), kNoir);
    EXPECT_EQ(Px(p, 178), kNoir);
    // N = 2 with three entries: the third is never read, the remainder
    // column 178 is entry 2's.
    CD::PeindreBande(*p, "0 1 1/0 0 1/0 0 0/", 2);
    EXPECT_EQ(Px(p, 88), kRouge);
    EXPECT_EQ(Px(p, 89), kBlanc);
    EXPECT_EQ(Px(p, 178), kBlanc);
    // The empty list paints black; no loop (or more loops than pixels) never fails.
    CD::PeindreBande(*p, "", 3);
    EXPECT_EQ(Px(p, 100), kNoir);
    CD::PeindreBande(*p, "0 1 1/", 0);
    EXPECT_EQ(Px(p, 178), kRouge);
    CD::PeindreBande(*p, "0 0 1/0 0 1/", 500);
    EXPECT_EQ(Px(p, 0), kNoir);  // the whole strip in entry 500's colour (missing)
}

TEST(ColoursDialogRules, TheGradientGridShowsBandsTwoOnOfEachLoop) {
    auto p = fw::Picture::New(179, 63);
    const fw::Color fond(10, 20, 30);
    // N = 2, R = 4: columns of 89, rows of 21; cell j of loop i is red for
    // loop 1 and white for loop 2 at band 3, black elsewhere.
    CD::PeindreDegrade(*p, "0 0 0;0 1 1;0 1 1;0 1 1;/0 0 0;0 0 0;0 0 1;0 0 0;/", 2, 4, fond);
    EXPECT_EQ(Px(p, 0, 0), kRouge);
    EXPECT_EQ(Px(p, 88, 62), kRouge);
    EXPECT_EQ(Px(p, 89, 20), kNoir);
    EXPECT_EQ(Px(p, 89, 21), kBlanc);
    EXPECT_EQ(Px(p, 178, 41), kBlanc);
    EXPECT_EQ(Px(p, 178, 62), kNoir);  // the last row reaches the bottom: no ground left
    // N = 40: the fortieth column covers 156..163, the rest is ground.
    CD::PeindreDegrade(*p, "", 40, 3, fond);
    EXPECT_EQ(Px(p, 163, 0), kNoir);
    EXPECT_EQ(Px(p, 164, 0), fond);
    EXPECT_EQ(Px(p, 178, 62), fond);
    // One band: nothing but ground; no loop never fails.
    CD::PeindreDegrade(*p, "0 1 1;0 1 1;/", 1, 1, fond);
    EXPECT_EQ(Px(p, 0, 0), fond);
    CD::PeindreDegrade(*p, "0 1 1;0 1 1;/", 0, 2, fond);
    EXPECT_EQ(Px(p, 178, 62), kRouge);
}

TEST(ColoursDialogRules, ARampMovesLinearlyInHueSaturationAndValueWithoutReachingTheEnd) {
    const fw::Color gris(90, 90, 90);
    auto p = fw::Picture::New(121, 20);
    CD::PeindreRampe(*p, gris, gris);
    for (int x : {0, 60, 120}) EXPECT_EQ(Px(p, x, 10), gris);

    // Hue 0.9 to hue 0.1, full saturation and value: through cyan, no wrap
    // through red. Column 120 lies 120/121 of the way: hue 0.1066, so green
    // 163 against the end colour's 153.
    const fw::Color debut = fw::Color::HSV(0.9, 1, 1), fin = fw::Color::HSV(0.1, 1, 1);
    EXPECT_EQ(debut, fw::Color(255, 0, 153));
    EXPECT_EQ(fin, fw::Color(255, 153, 0));
    CD::PeindreRampe(*p, debut, fin);
    EXPECT_EQ(Px(p, 0), debut);
    const fw::Color milieu = Px(p, 60);
    EXPECT_LT(milieu.r, 10);
    EXPECT_GT(milieu.g, 240);
    EXPECT_GT(milieu.b, 240);
    const fw::Color dernier = Px(p, 120);
    EXPECT_EQ(dernier.r, 255);
    EXPECT_LE(std::abs(dernier.g - 163), 1);
    EXPECT_EQ(dernier.b, 0);
    EXPECT_NE(dernier, fin);
}

TEST(ColoursDialogRules, TheBandCountTextGivesAtLeastOne) {
    struct Cas {
        const char* texte;
        int bandes;
    };
    for (const Cas& c : {Cas{"15", 15}, Cas{"2", 2}, Cas{"40", 40}, Cas{"7.9", 7}, Cas{"1", 1}, Cas{"0", 1},
                         Cas{"", 1}, Cas{"abc", 1}, Cas{"-3", 1}})
        EXPECT_EQ(CD::BandesDuTexte(c.texte), c.bandes) << c.texte;
}

TEST(ColoursDialogRules, TheSteppersStepTheirSettingWithinTheirLowerBounds) {
    struct Cas {
        const char* fleches;
        int avant;
        bool haut;
        int apres;
    };
    const Cas cas[] = {
        {"UpDownArrows7", 0, false, 0}, {"UpDownArrows7", 1, false, 0}, {"UpDownArrows7", 0, true, 1},
        {"UpDownArrows6", 3, false, 2}, {"UpDownArrows6", 0, false, 0}, {"UpDownArrows6", 41, true, 42},
        {"UpDownArrows5", 10, false, 9}, {"UpDownArrows5", 9, false, 9}, {"UpDownArrows5", 9, true, 10},
        // The fine hue steps on a whole number: the integer part of v - 0.1
        // lowers a hue of 1 or more by one; v + 0.1 keeps it.
        {"UpDownArrows4", 5, false, 4}, {"UpDownArrows4", 0, false, 0}, {"UpDownArrows4", 5, true, 5},
        {"UpDownArrows3", 1, false, 0}, {"UpDownArrows3", 0, false, 0}, {"UpDownArrows3", 3, true, 3},
    };
    for (const Cas& c : cas) {
        const CD::Stepper* s = CD::StepperDe(c.fleches);
        ASSERT_NE(s, nullptr) << c.fleches;
        CD::Reglages r;
        r.*s->Valeur = c.avant;
        EXPECT_EQ(CD::Appuyer(*s, r, c.haut), c.avant != c.apres) << c.fleches;
        EXPECT_EQ(r.*s->Valeur, c.apres) << c.fleches << " " << c.avant << (c.haut ? " up" : " down");
    }
    EXPECT_EQ(CD::StepperDe("UpDownArrows8"), nullptr);
    // Saturation and lightness steppers are not crossed.
    EXPECT_EQ(CD::StepperDe("UpDownArrows7")->Valeur, &CD::Reglages::PourcentageSaturation);
    EXPECT_EQ(CD::StepperDe("UpDownArrows6")->Valeur, &CD::Reglages::PourcentageLuminosite);
}

TEST(ColoursDialogRules, TheHarmonyButtonsGiveOneThreeAndTwoAndTwoOfThemResetTheSettings) {
    CD::Reglages r{1, 7, 4, 5};
    CD::Choisir(*CD::HarmonieDe("BevelButton4"), r);
    EXPECT_EQ(r.HarmonieChoisie, 2);
    EXPECT_EQ(r.PourcentageTeinte, 7);
    EXPECT_EQ(r.PourcentageSaturation, 4);
    EXPECT_EQ(r.PourcentageLuminosite, 5);
    CD::Choisir(*CD::HarmonieDe("BevelButton3"), r);
    EXPECT_EQ(r.HarmonieChoisie, 3);
    EXPECT_EQ(r.PourcentageTeinte, 1);
    EXPECT_EQ(r.PourcentageSaturation, 0);
    EXPECT_EQ(r.PourcentageLuminosite, 0);
    r = {3, 7, 4, 5};
    CD::Choisir(*CD::HarmonieDe("BevelButton2"), r);
    EXPECT_EQ(r.HarmonieChoisie, 1);
    EXPECT_EQ(r.PourcentageTeinte, 1);
    EXPECT_EQ(CD::HarmonieDe("BevelButton5"), nullptr);
}

}  // namespace
