// Loop colours by harmony and gradient-band colours.
#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/CurveRoutines.h"
#include "engine/StageDrivers.h"

namespace {

// Runs the engine's loop-colouring calls on a test document and checks the text lists they leave
// there. A loop's colour is "hue saturation value" closed by "/", and a gradient entry is a row of
// such colours, each closed by ";", before its "/". The helpers turn this text back into numbers
// or colours. The lists carry state from call to call, since an entry already present is kept. So
// tests clear them where fresh colours are expected, and leave or hand-edit them where keeping is
// the point.
struct Hsv {
    double h, s, v;
};

// Entry i (from 1) of a list split at "/", as hue, saturation and value.
Hsv EntryOf(const std::string& list, int i) {
    const std::string e = fw::NthField(list, "/", i);
    return {fw::Val(fw::NthField(e, " ", 1)), fw::Val(fw::NthField(e, " ", 2)), fw::Val(fw::NthField(e, " ", 3))};
}

// Counts the closing slashes, not the fields, so an entry left open does not count: "0 1 1" gives
// 0 and "0 1 1/" gives 1.
int Entries(const std::string& list) {
    int n = 0;
    for (char c : list) n += c == '/';
    return n;
}

// A base colour whose hue, saturation and value read back as given (to the
// 8-bit rounding of the channels).
fw::Color Base(double h, double s, double v) { return fw::Color::HSV(h, s, v); }

}  // namespace

// The expected hues are whole degrees with the fraction dropped. Under harmony 1 the four loops
// lie 22.5 degrees apart, so 22.5 reads 22 and 67.5 reads 67. Under harmony 2 they step down by
// 7.5: 36, 28.5, 21. Under harmony 3 they share the circle evenly; the third would be 60, but the
// floating-point sum falls just short and drops to 59.
TEST(LoopColours, HarmoniesGiveTheWorkedHues) {
    struct Cas {
        int harmony;
        double t;
        int loops;
        fw::Color base;
        std::vector<int> degrees;
    } cas[] = {
        {1, 1, 4, Base(0, 1, 1), {0, 22, 45, 67}},
        {2, 1, 3, fw::Color(255, 153, 0), {36, 28, 21}},  // hue 0.1: 36 degrees
        {2, 1, 2, Base(0, 1, 1), {0, 352}},               // hue 0 wraps through 1
        {3, 5, 3, fw::Color(0, 255, 255), {180, 300, 59}}, // hue 0.5; T not read
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.harmony);
        EngineDoc e;
        DocumentModel& d = e.doc;
        d.HarmonieChoisie = c.harmony;
        d.PourcentageTeinte = c.t;
        // With both offsets at zero, saturation and value must come back as those of the base
        // colour, which the checks below rely on.
        d.PourcentageSaturation = 0;
        d.PourcentageLuminosite = 0;
        d.NombreBandesDifferentes = c.loops;
        d.NombreBandesDegrade = 1;
        // One base for fill, median line and outline lets a single row of expected hues serve all
        // three lists.
        d.CouleurFond = d.CouleurTraitMedian = d.CouleurContour = c.base;
        d.ListeCouleursBoucles.clear();
        d.ListeCouleursBouclesTM.clear();
        d.ListeCouleursBouclesC.clear();
        d.ListeCouleursBouclesDegradesBandes.clear();
        B_3_ColorisationDesBouclesArray1(d);
        for (const std::string* list : {&d.ListeCouleursBoucles, &d.ListeCouleursBouclesTM, &d.ListeCouleursBouclesC}) {
            // A wrong count ends the test here, before entries that may not exist are parsed.
            ASSERT_EQ(Entries(*list), c.loops);
            for (int i = 1; i <= c.loops; ++i) {
                const Hsv h = EntryOf(*list, i);
                EXPECT_NEAR(h.h * 360, c.degrees[i - 1], 1e-9) << i;
                // Compared with what the base colour reads back, not with the figures it was made
                // from, because its channels are already rounded to 8 bits.
                EXPECT_NEAR(h.s, c.base.Saturation(), 1e-12);
                EXPECT_NEAR(h.v, c.base.Value(), 1e-12);
            }
        }
        EXPECT_EQ(Entries(d.ListeCouleursBouclesDegradesBandes), c.loops);
        // The strips show the loops: stripe i of the fill strip is loop i's colour.
        const int w = d.CanvasPaletteFond.Width() / c.loops;
        for (int i = 1; i <= c.loops; ++i) {
            const Hsv h = EntryOf(d.ListeCouleursBoucles, i);
            EXPECT_EQ(d.CanvasPaletteFond.Pixel(w * (i - 1), 0), fw::Color::HSV(h.h, h.s, h.v));
        }
    }
}

TEST(LoopColours, OffsetsAndUnknownHarmonies) {
    EngineDoc e;
    DocumentModel& d = e.doc;
    d.NombreBandesDifferentes = 2;
    d.NombreBandesDegrade = 1;
    d.CouleurFond = fw::Color(255, 128, 128);  // saturation about 0.5
    d.PourcentageTeinte = 1;
    d.PourcentageSaturation = 30;
    d.PourcentageLuminosite = -10;
    for (int harmony : {1, 2, 3, 0, 4}) {
        SCOPED_TRACE(harmony);
        d.HarmonieChoisie = harmony;
        // The document is reused for every harmony, so without clearing, the entries of the
        // previous one would be kept and checked again.
        d.ListeCouleursBoucles.clear();
        d.ListeCouleursBouclesTM.clear();
        d.ListeCouleursBouclesC.clear();
        d.ListeCouleursBouclesDegradesBandes.clear();
        B_3_ColorisationDesBouclesArray1(d);
        if (harmony == 0 || harmony == 4) {
            EXPECT_EQ(d.ListeCouleursBoucles, "");
            continue;
        }
        const Hsv h = EntryOf(d.ListeCouleursBoucles, 1);
        const double s = d.CouleurFond.Saturation(), v = d.CouleurFond.Value();
        // An offset counts double: 30 percent adds 0.6 and -10 percent takes off 0.2. The base
        // saturation is 127/255, about 0.498, so the entry holds about 1.098. Harmony 3 ignores
        // both offsets.
        EXPECT_DOUBLE_EQ(h.s, harmony == 3 ? s : s + 0.6);  // not held to 1
        EXPECT_DOUBLE_EQ(h.v, harmony == 3 ? v : v - 0.2);
    }
}

// The steps build on each other: each call starts from the lists the previous one left, so their
// order matters.
TEST(LoopColours, OnlyLoopsWithoutAnEntryGetOne) {
    EngineDoc e;
    DocumentModel& d = e.doc;
    d.HarmonieChoisie = 3;
    d.NombreBandesDegrade = 2;
    d.CouleurFond = d.CouleurTraitMedian = d.CouleurContour = fw::Color(255, 0, 0);
    d.ListeCouleursBoucles.clear();
    d.ListeCouleursBouclesTM.clear();
    d.ListeCouleursBouclesC.clear();
    d.ListeCouleursBouclesDegradesBandes.clear();
    d.NombreBandesDifferentes = 3;
    B_3_ColorisationDesBouclesArray1(d);
    const std::string first = d.ListeCouleursBoucles, firstGradient = d.ListeCouleursBouclesDegradesBandes;
    // Runs without a change leave every list as it is.
    for (int run = 0; run < 3; ++run) B_3_ColorisationDesBouclesArray1(d);
    EXPECT_EQ(d.ListeCouleursBoucles, first);
    EXPECT_EQ(d.ListeCouleursBouclesDegradesBandes, firstGradient);
    // The user's edit of entry 2 stays; a fourth loop gets the colour of loop
    // index 3 (of 4), not loop 1's.
    d.ListeCouleursBoucles = "0 1 1/0.5 0.5 0.5/0.3 1 1/";
    d.NombreBandesDifferentes = 4;
    B_3_ColorisationDesBouclesArray1(d);
    ASSERT_EQ(Entries(d.ListeCouleursBoucles), 4);
    EXPECT_EQ(fw::NthField(d.ListeCouleursBoucles, "/", 2), "0.5 0.5 0.5");
    // Harmony 3 from hue 0 puts index 3 of 4 at 3/4 of the circle, 270 degrees; a restart at loop
    // 1's colour would read 0.
    EXPECT_NEAR(EntryOf(d.ListeCouleursBoucles, 4).h * 360, 270, 1e-9);
    EXPECT_EQ(Entries(d.ListeCouleursBouclesTM), 4);
    EXPECT_EQ(Entries(d.ListeCouleursBouclesDegradesBandes), 4);
    // An unfinished last entry is closed before the next one.
    d.ListeCouleursBouclesC = "0 1 1";
    B_3_ColorisationDesBouclesArray1(d);
    // The open text counted as no entry before the call; closing it and adding loops 2 to 4 makes
    // four.
    EXPECT_EQ(Entries(d.ListeCouleursBouclesC), 4);
    EXPECT_EQ(fw::NthField(d.ListeCouleursBouclesC, "/", 1), "0 1 1");
    // No loop: nothing.
    d.NombreBandesDifferentes = 0;
    d.ListeCouleursBoucles.clear();
    B_3_ColorisationDesBouclesArray1(d);
    EXPECT_EQ(d.ListeCouleursBoucles, "");
}

// ---- Gradient bands -----------------------------------------------------------

namespace {

std::string EntryText(fw::Color c) {
    return fw::Str(c.Hue()) + " " + fw::Str(c.Saturation()) + " " + fw::Str(c.Value()) + "/";
}

std::vector<fw::Color> Cells(const std::string& list, int entry) {
    std::vector<fw::Color> out;
    const std::string e = fw::NthField(list, "/", entry);
    // Each cell ends with ";", so the split yields one empty field after the last cell, and the
    // strict comparison leaves it out. "0.2 1 1;0.2 1 0.5;" has three fields but two cells.
    for (int j = 1; j < fw::CountFields(e, ";"); ++j) {
        const std::string cell = fw::NthField(e, ";", j);
        out.push_back(fw::Color::HSV(fw::Val(fw::NthField(cell, " ", 1)), fw::Val(fw::NthField(cell, " ", 2)),
                                     fw::Val(fw::NthField(cell, " ", 3))));
    }
    return out;
}

}  // namespace

// Cell j, from 0, lies j/bands of the way from fill to median colour, channel by channel in RGB,
// so the median colour itself is not reached. With 3 bands, red goes 200, 133.3, 66.7 and is cut
// to 200, 133, 66.
TEST(GradientBands, BlendFromTheFillTowardsTheMedianColour) {
    const fw::Color a(200, 100, 0), b(0, 0, 240);
    struct Cas {
        int bands;
        std::vector<fw::Color> cells;
    } cas[] = {
        {4, {fw::Color(200, 100, 0), fw::Color(150, 75, 60), fw::Color(100, 50, 120), fw::Color(50, 25, 180)}},
        {1, {fw::Color(200, 100, 0)}},
        {2, {fw::Color(200, 100, 0), fw::Color(100, 50, 120)}},
        {3, {fw::Color(200, 100, 0), fw::Color(133, 66, 80), fw::Color(66, 33, 160)}},  // fractions dropped
        {0, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bands);
        EngineDoc e;
        DocumentModel& d = e.doc;
        d.NombreBandesDegrade = c.bands;
        d.NombreBandesDifferentes = 2;
        d.ListeCouleursBoucles = EntryText(a);  // loop 2 has no entry: black
        d.ListeCouleursBouclesTM = EntryText(b) + EntryText(b);
        d.ListeCouleursBouclesDegradesBandes.clear();
        CalculListeCouleursBouclesDegradesBandes(d);
        // Holds for zero bands too: each loop still gets its closing "/", with no cells before it.
        ASSERT_EQ(Entries(d.ListeCouleursBouclesDegradesBandes), 2);
        EXPECT_EQ(Cells(d.ListeCouleursBouclesDegradesBandes, 1), c.cells);
        const std::vector<fw::Color> second = Cells(d.ListeCouleursBouclesDegradesBandes, 2);
        // With zero bands the vector is empty, and reading its first element would be undefined.
        if (c.bands > 0) {
            EXPECT_EQ(second[0], fw::Color(0, 0, 0));
        }
    }
}

TEST(GradientBands, EntriesAreKeptAndMadeAgainOnlyForAnotherBandCount) {
    EngineDoc e;
    DocumentModel& d = e.doc;
    d.NombreBandesDegrade = 2;
    d.NombreBandesDifferentes = 1;
    // Three colours are ready while only one loop is asked for: the loop count, not the length of
    // this list, decides how many gradient entries are made.
    d.ListeCouleursBoucles = "0 1 1/0.5 1 1/0.7 1 1/";
    d.ListeCouleursBouclesTM = "0 0 0/0 0 0/0 0 0/";
    d.ListeCouleursBouclesDegradesBandes = "0.2 1 1;0.2 1 0.5;/";  // the user's edit of loop 1
    CalculListeCouleursBouclesDegradesBandes(d);
    EXPECT_EQ(d.ListeCouleursBouclesDegradesBandes, "0.2 1 1;0.2 1 0.5;/");
    // Three loops: entries for loops 2 and 3 only, from their own colours.
    d.NombreBandesDifferentes = 3;
    CalculListeCouleursBouclesDegradesBandes(d);
    ASSERT_EQ(Entries(d.ListeCouleursBouclesDegradesBandes), 3);
    EXPECT_EQ(fw::NthField(d.ListeCouleursBouclesDegradesBandes, "/", 1), "0.2 1 1;0.2 1 0.5;");
    // The first cell is the unblended fill colour, so it shows which loop the entry was made from.
    EXPECT_EQ(Cells(d.ListeCouleursBouclesDegradesBandes, 3)[0], fw::Color::HSV(0.7, 1, 1));
    // Running again adds nothing.
    const std::string kept = d.ListeCouleursBouclesDegradesBandes;
    CalculListeCouleursBouclesDegradesBandes(d);
    EXPECT_EQ(d.ListeCouleursBouclesDegradesBandes, kept);
    // Another band count: every entry is made again.
    d.NombreBandesDegrade = 3;
    CalculListeCouleursBouclesDegradesBandes(d);
    ASSERT_EQ(Entries(d.ListeCouleursBouclesDegradesBandes), 3);
    // Three cells plus the empty field after the last ";".
    EXPECT_EQ(fw::CountFields(fw::NthField(d.ListeCouleursBouclesDegradesBandes, "/", 1), ";"), 4);
    // Hue 0 comes from the loop's own colour; the edited 0.2 is lost when the band count changes.
    EXPECT_EQ(Cells(d.ListeCouleursBouclesDegradesBandes, 1)[0], fw::Color::HSV(0, 1, 1));
    // No loops: nothing is added.
    d.ListeCouleursBouclesDegradesBandes.clear();
    d.NombreBandesDifferentes = 0;
    CalculListeCouleursBouclesDegradesBandes(d);
    EXPECT_EQ(d.ListeCouleursBouclesDegradesBandes, "");
}

TEST(GradientBands, TheCurveStageKeepsTheListsBounded) {
    // One colour for all loops: every redraw writes the three lists afresh and
    // the gradient list keeps its single entry.
    EngineDoc e;
    DocumentModel& d = e.doc;
    d.ListeParametresAffichageWindow[3] = true;
    d.ListeParametresCouleursBooleanWindow[1] = false;
    d.NombreBandesDegrade = 3;
    d.ListeCouleursBouclesDegradesBandes.clear();
    e.Points({{100, 100}, {200, 100}, {150, 180}});
    e.Links({{1, 2, '1'}, {2, 3, '1'}, {3, 1, '1'}});
    A_0_CalculsNouveauGraphe(d);
    // Repeated on purpose: a list that grew by one entry per redraw would hold four by now.
    for (int run = 0; run < 4; ++run) B_0_CalculsNouvellesCourbes(d);
    EXPECT_EQ(Entries(d.ListeCouleursBouclesDegradesBandes), 1);
    // One colour per loop: the loop lists follow the strand count (one strand).
    d.ListeParametresCouleursBooleanWindow[1] = true;
    d.HarmonieChoisie = 1;
    // The gradient list is not cleared along with these three, so it enters the second half with
    // its one entry and must still have just one at the end.
    d.ListeCouleursBoucles.clear();
    d.ListeCouleursBouclesTM.clear();
    d.ListeCouleursBouclesC.clear();
    for (int run = 0; run < 4; ++run) B_0_CalculsNouvellesCourbes(d);
    EXPECT_EQ(d.NombreBandesDifferentes, 1);
    EXPECT_EQ(Entries(d.ListeCouleursBoucles), 1);
    EXPECT_EQ(Entries(d.ListeCouleursBouclesDegradesBandes), 1);
}
