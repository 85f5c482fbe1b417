// The over/under rule and the outline and median piece drawers: shapes, layers,
// export rows and median text records of worked records.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/PieceDrawers.h"

namespace {

// ---- Over/under rule ---------------------------------------------------------

// Rows: code A; columns: code B, both in the order of kCodes. '+' over, '-'
// under, '.' none.
constexpr char kCodes[] = "01234RSTUVW";
// clang-format off
const char* const kDemiA[] = {
    "...........",  // 0
    "+++++++++++",  // 1
    "-----------",  // 2
    "+++++++++++",  // 3
    "+++++++++++",  // 4
    "+-+--++++++",  // R: under when B is 1, 3 or 4
    "...........",  // S
    "+++++++++++",  // T
    "+++++++++++",  // U
    "+++++++++++",  // V
    "+++++++++++",  // W
};
// Half B follows its own code in every column but one. Codes 0 and R place nothing, 2 lies over,
// and 1, 3, 4 and T to W lie under whatever A is. Only column S looks at A: it is over when A is
// 1, 3 or 4 and under otherwise, which makes those three rows differ from the rest.
const char* const kDemiB[] = {
    ".-+--.-----",  // 0
    ".-+--.+----",  // 1: S over
    ".-+--.-----",  // 2
    ".-+--.+----",  // 3
    ".-+--.+----",  // 4
    ".-+--.-----",  // R
    ".-+--.-----",  // S
    ".-+--.-----",  // T
    ".-+--.-----",  // U
    ".-+--.-----",  // V
    ".-+--.-----",  // W
};
// clang-format on

char Signe(Placement p) { return p == Placement::Dessus ? '+' : p == Placement::Dessous ? '-' : '.'; }
// Digits and other characters pass through unchanged, so for a pair such as 1 and 2 the three
// spellings tried below are the same, and only the letter codes exercise the folding of case.
char Minuscule(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Walks all 121 pairs against the two tables, in three spellings and through both overloads of the
// rule. A change to the rule has to be made in the tables as well, at row A and column B.
TEST(RegleDessusDessous, EveryPairOfCodesInEitherLetterCase) {
    for (int a = 0; a < 11; ++a) {
        for (int b = 0; b < 11; ++b) {
            const char ca = kCodes[a], cb = kCodes[b];
            SCOPED_TRACE(std::string("codes ") + ca + " " + cb);
            // The third spelling mixes the cases, so a rule that folded case for only one of the
            // two codes, or only when both are small, would fail on pairs such as r with S.
            for (auto [x, y] : {std::pair{ca, cb}, std::pair{Minuscule(ca), Minuscule(cb)}, std::pair{Minuscule(ca), cb}}) {
                const PlacementsDemiTraits p = RegleDessusDessous(x, y);
                EXPECT_EQ(Signe(p.a), kDemiA[a][b]);
                EXPECT_EQ(Signe(p.b), kDemiB[a][b]);
                // The text overload must give the same placements as the character overload for
                // texts of one character; longer and empty texts are tried in the next test.
                const PlacementsDemiTraits t = RegleDessusDessous(std::string(1, x), std::string(1, y));
                EXPECT_EQ(Signe(t.a), kDemiA[a][b]);
                EXPECT_EQ(Signe(t.b), kDemiB[a][b]);
            }
        }
    }
}

// An unknown code removes only its own half: the other half is still placed by its own code. With
// X and 1, half A gets nothing while half B still goes under.
TEST(RegleDessusDessous, UnknownCodesPlaceNothing) {
    struct Cas {
        std::string a, b;
        char attenduA, attenduB;
    };
    // A text counts as a code only when it is exactly one known character. With 13 and S, the
    // first text must not be read by its leading 1: half A gets nothing, and S goes under because
    // A is none of 1, 3 and 4. With 3 and 34, half A is over and half B gets nothing.
    const Cas cas[] = {
        {"X", "1", '.', '-'}, {"1", "X", '+', '.'}, {"5", "9", '.', '.'},
        {"", "2", '.', '+'},  // an empty text is no code
        {"R", "", '+', '.'},  // and is not one of 1, 3, 4
        {"13", "S", '.', '-'},
        {"3", "34", '+', '.'},
        {std::string(1, '\0'), "S", '.', '-'},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE("\"" + c.a + "\" \"" + c.b + "\"");
        const PlacementsDemiTraits p = RegleDessusDessous(c.a, c.b);
        EXPECT_EQ(Signe(p.a), c.attenduA);
        EXPECT_EQ(Signe(p.b), c.attenduB);
    }
}

// Records hold their codes as doubles, so the conversion has to cope with any number. Whatever
// does not fit a character gives the null character, which the rule treats as no code.
TEST(RegleDessusDessous, RecordValuesBecomeCodes) {
    EXPECT_EQ(CodeDuMorceau('1'), '1');
    EXPECT_EQ(CodeDuMorceau('S' + 0.7), 'S');  // made whole by truncation
    EXPECT_EQ(CodeDuMorceau(0), '\0');
    // 49 is the character 1, so a conversion that dropped the sign would wrongly find a code here.
    EXPECT_EQ(CodeDuMorceau(-49), '\0');
    // 300 is beyond an eight-bit character and would wrap to 44, a comma, if it were simply cast.
    EXPECT_EQ(CodeDuMorceau(300), '\0');
    // Converting so large a double to an integer type is undefined in C++, so the range has to be
    // tested before the cast and not after it.
    EXPECT_EQ(CodeDuMorceau(1e300), '\0');
}

// ---- Records -------------------------------------------------------------------

// Distinct coordinates, so that any element taken for another shows.
MorceauMedian Median(char codeA, char codeB) {
    // Elements 1 to 8 are the cubic of half A and 9 to 16 that of half B, as x, y pairs; 17 to 19
    // are the colour and 20 and 21 the two codes. Element 9 is 165.25 and element 16 is 216. Steps
    // of 7.25 are exact in binary, so the tests can compare doubles with plain equality. Element 0
    // stays 0 and is not used.
    MorceauMedian m{};
    for (int k = 1; k <= 16; ++k) m[k] = 100 + 7.25 * k;
    m[17] = 12;
    m[18] = 34;
    m[19] = 200;
    m[20] = codeA;
    m[21] = codeB;
    return m;
}

// Each half has two edges of eight elements: 1 to 8 and 9 to 16 for half A, 17 to 24 and 25 to 32
// for half B. Then come the fill colour in 33 to 35 and the codes in 36 and 37. The values run
// from 53.5 to 162 without repeats.
MorceauContour Contour(char codeA, char codeB) {
    MorceauContour m{};
    for (int k = 1; k <= 32; ++k) m[k] = 50 + 3.5 * k;
    m[33] = 10;
    m[34] = 20;
    m[35] = 30;
    m[36] = codeA;
    m[37] = codeB;
    return m;
}

// A document with the six layers the drawers fill: median, outline and fill, each over and under.
// The pen widths and the outline colour differ from one another and from the record colours, so a
// drawer that takes the wrong setting is caught.
struct Doc : EngineDoc {
    Doc() {
        doc.BandelettesDessusGroup2D = std::make_shared<fw::Group2D>();
        doc.BandelettesDessousGroup2D = std::make_shared<fw::Group2D>();
        doc.BandelettesContourDessusGroup2D = std::make_shared<fw::Group2D>();
        doc.BandelettesContourDessousGroup2D = std::make_shared<fw::Group2D>();
        doc.BandelettesFondDessusGroup2D = std::make_shared<fw::Group2D>();
        doc.BandelettesFondDessousGroup2D = std::make_shared<fw::Group2D>();
        doc.LargeurTraitMedian = 2.5;
        doc.LargeurContours = 0.75;
        doc.CouleurContour = fw::Color(7, 8, 9);
    }
};

// The kind is checked before the cast, because the static cast itself verifies nothing. The
// reference is to the shape the group returned, so the group must outlive its use.
const fw::CurveShape& Courbe(const fw::Group2D& g, int i) {
    const fw::Object2D* o = g.Item(i);
    EXPECT_NE(o, nullptr);
    EXPECT_EQ(o->Kind(), fw::ShapeKind::Curve);
    return *static_cast<const fw::CurveShape*>(o);
}

const fw::FigureShape& Figure(const fw::Group2D& g, int i) {
    const fw::Object2D* o = g.Item(i);
    EXPECT_NE(o, nullptr);
    EXPECT_EQ(o->Kind(), fw::ShapeKind::Figure);
    return *static_cast<const fw::FigureShape*>(o);
}

// The curve's points as x, y pairs: start, controls (cubic only), end.
std::vector<double> Points(const fw::CurveShape& c) {
    std::vector<double> p = {c.X, c.Y};
    // A cubic gives eight values and a straight segment four, so comparing with an expected list
    // also catches a curve of the wrong order.
    if (c.Order == 2) p.insert(p.end(), {c.ControlX[0], c.ControlY[0], c.ControlX[1], c.ControlY[1]});
    p.insert(p.end(), {c.X2, c.Y2});
    return p;
}

// The order of the indices is the order of the result, which lets a test spell out a curve drawn
// backwards: 15, 16, 13, 14, 11, 12, 9, 10 keeps each x, y pair together while reversing the four
// points. The size parameter lets it serve both kinds of record.
template <size_t N>
std::vector<double> Elements(const std::array<double, N>& m, std::initializer_list<int> indices) {
    std::vector<double> out;
    for (int k : indices) out.push_back(m[k]);
    return out;
}

// Column 0 is included, so an expected row starts with its sign, or with 0 for a side table.
std::vector<double> Ligne(const DoubleArray2D& t, int row) {
    std::vector<double> out;
    for (int c = 0; c <= t.Ubound2(); ++c) out.push_back(t(row, c));
    return out;
}

std::vector<double> Concat(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- Median piece drawers ----------------------------------------------------------

TEST(MedianPieceDrawers, CurvedDrawerPlacesOneCubicPerHalfAndExportsItsRows) {
    Doc d;
    d.doc.ModeExport = true;
    const MorceauMedian m = Median('1', '1');
    // By the rule, code 1 on both links puts half A over and half B under, so each layer and each
    // side table receives exactly one half.
    B_4_CalculTraitsContours2Array(d.doc, m);

    // The drawer also leaves the record's colour in the document, taken from elements 17 to 19.
    EXPECT_EQ(d.doc.CouleurTraitMedian, fw::Color(12, 34, 200));
    ASSERT_EQ(d.doc.BandelettesDessusGroup2D->Count(), 1);
    ASSERT_EQ(d.doc.BandelettesDessousGroup2D->Count(), 1);
    const fw::CurveShape& a = Courbe(*d.doc.BandelettesDessusGroup2D, 0);
    const fw::CurveShape& b = Courbe(*d.doc.BandelettesDessousGroup2D, 0);
    EXPECT_EQ(a.Order, 2);
    EXPECT_EQ(Points(a), Elements(m, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Points(b), Elements(m, {9, 10, 11, 12, 13, 14, 15, 16}));
    for (const fw::CurveShape* c : {&a, &b}) {
        EXPECT_EQ(c->BorderColor, fw::Color(12, 34, 200));
        EXPECT_EQ(c->BorderWidth, 2.5);
    }

    const DoubleArray2D& t = d.doc.ArrayTraitsMedian;
    ASSERT_EQ(t.Ubound1(), 2);
    // A median row is the sign, eight coordinates and three colour values, twelve columns in all.
    // The sign is 1 for a half that lies over and -1 for one that lies under.
    EXPECT_EQ(Ligne(t, 1), Concat({1}, Concat(Elements(m, {1, 2, 3, 4, 5, 6, 7, 8}), {12, 34, 200})));
    EXPECT_EQ(Ligne(t, 2), Concat({-1}, Concat(Elements(m, {9, 10, 11, 12, 13, 14, 15, 16}), {12, 34, 200})));
    ASSERT_EQ(d.doc.ArrayTraitsMedianDessus.Ubound1(), 1);
    ASSERT_EQ(d.doc.ArrayTraitsMedianDessous.Ubound1(), 1);
    // The side tables carry the same values but keep 0 in column 0, since the table itself already
    // tells the side.
    EXPECT_EQ(Ligne(d.doc.ArrayTraitsMedianDessus, 1), Concat({0}, Concat(Elements(m, {1, 2, 3, 4, 5, 6, 7, 8}), {12, 34, 200})));
    EXPECT_EQ(Ligne(d.doc.ArrayTraitsMedianDessous, 1), Concat({0}, Concat(Elements(m, {9, 10, 11, 12, 13, 14, 15, 16}), {12, 34, 200})));
    EXPECT_TRUE(d.doc.TraitsMedianDessus.empty());  // the curved drawer writes no text record
}

// The straight drawer replaces each cubic by the three segments through its four points, while its
// exported rows remain those of the cubic. Both drawers therefore run on one record and are
// compared with each other.
TEST(MedianPieceDrawers, StraightTwinDrawsTheControlPolygonWithTheCurvedEndsAndRows) {
    Doc curved, straight;
    curved.doc.ModeExport = straight.doc.ModeExport = true;
    const MorceauMedian m = Median('1', '1');
    B_4_CalculTraitsContours2Array(curved.doc, m);
    B_4_CalculTraitsContoursHankin2Array(straight.doc, m);

    for (bool dessus : {true, false}) {
        const fw::Group2D& c = *(dessus ? curved.doc.BandelettesDessusGroup2D : curved.doc.BandelettesDessousGroup2D);
        const fw::Group2D& s = *(dessus ? straight.doc.BandelettesDessusGroup2D : straight.doc.BandelettesDessousGroup2D);
        ASSERT_EQ(s.Count(), 3);
        const std::vector<double> cubic = Points(Courbe(c, 0));
        for (int k = 0; k < 3; ++k) {
            // The cubic's list holds four points as eight values. For k = 1 the slice is values 2
            // to 5, the two control points, so the middle segment joins the controls.
            const fw::CurveShape& seg = Courbe(s, k);
            EXPECT_EQ(seg.Order, 0);
            // Segment k runs from point k to point k + 1 of the cubic.
            EXPECT_EQ(Points(seg), std::vector<double>(cubic.begin() + 2 * k, cubic.begin() + 2 * k + 4));
            EXPECT_EQ(seg.BorderColor, fw::Color(12, 34, 200));
            EXPECT_EQ(seg.BorderWidth, 2.5);
        }
    }
    // There is still one row per half, not one per drawn segment: six segments, two rows.
    ASSERT_EQ(straight.doc.ArrayTraitsMedian.Ubound1(), 2);
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(Ligne(straight.doc.ArrayTraitsMedian, r), Ligne(curved.doc.ArrayTraitsMedian, r));
}

// Each placed half gives one shape when curved and three when straight, plus one row when
// exporting. In these cases a text record appears only when the straight drawer exports and code B
// is S in either case; it goes to the side where half B lies.
TEST(MedianPieceDrawers, PlacementDecidesLayersRowsAndTextRecords) {
    struct Cas {
        char codeA, codeB;
        bool droit, exportation;
        int dessus, dessous;        // shapes per layer
        std::vector<double> signes; // column 0 of the combined rows
        bool texteDessus, texteDessous;
    };
    // For T and s, half A is over and half B under, since T is none of 1, 3 and 4; hence three
    // shapes on each side, signs 1 and -1, and the text record on the under side. For S and 2,
    // half A is not placed, and S as code A brings no text record.
    const Cas cas[] = {
        {'0', '0', false, true, 0, 0, {}, false, false},
        {'2', '4', false, true, 0, 2, {-1, -1}, false, false},
        {'3', '2', false, true, 2, 0, {1, 1}, false, false},
        {'R', 'R', false, true, 1, 0, {1}, false, false},
        {'1', '1', false, false, 1, 1, {}, false, false},
        {'1', 'S', false, true, 2, 0, {1, 1}, false, false},  // curved: never a text record
        {'3', 'S', true, true, 6, 0, {1, 1}, true, false},
        {'T', 's', true, true, 3, 3, {1, -1}, false, true},
        {'1', 'S', true, false, 6, 0, {}, false, false},
        {'S', '2', true, true, 3, 0, {1}, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("codes ") + c.codeA + " " + c.codeB + (c.droit ? " straight" : " curved") +
                     (c.exportation ? " export" : ""));
        Doc d;
        d.doc.ModeExport = c.exportation;
        // Text already present shows that a record is appended and does not replace what earlier
        // pieces wrote.
        d.doc.TraitsMedianDessus = "earlier/";
        const MorceauMedian m = Median(c.codeA, c.codeB);
        (c.droit ? B_4_CalculTraitsContoursHankin2Array : B_4_CalculTraitsContours2Array)(d.doc, m);
        EXPECT_EQ(d.doc.CouleurTraitMedian, fw::Color(12, 34, 200));
        EXPECT_EQ(d.doc.BandelettesDessusGroup2D->Count(), c.dessus);
        EXPECT_EQ(d.doc.BandelettesDessousGroup2D->Count(), c.dessous);
        std::vector<double> signes;
        // Rows are read from 1 because row 0 of these tables is kept empty; with nothing exported
        // the loop does not run and the list stays empty.
        for (int r = 1; r <= d.doc.ArrayTraitsMedian.Ubound1(); ++r) signes.push_back(d.doc.ArrayTraitsMedian(r, 0));
        EXPECT_EQ(signes, c.signes);
        // The record is half B, elements 9 to 16, separated by semicolons, then the colour joined
        // by number signs and a closing slash. Element 12 is 100 + 7.25 * 12, written as 187
        // without decimals.
        const std::string record = "165.25;172.5;179.75;187;194.25;201.5;208.75;216;12#34#200/";
        EXPECT_EQ(d.doc.TraitsMedianDessus, c.texteDessus ? "earlier/" + record : "earlier/");
        EXPECT_EQ(d.doc.TraitsMedianDessous, c.texteDessous ? record : "");
    }
}

TEST(MedianPieceDrawers, AMissingLayerReceivesNothingAndTheRestIsDrawn) {
    Doc d;
    d.doc.ModeExport = true;
    // With its layer gone, half A cannot be drawn, yet its row must still be exported: the export
    // depends on the placement and not on the layer being there.
    d.doc.BandelettesDessusGroup2D.reset();
    B_4_CalculTraitsContours2Array(d.doc, Median('1', '1'));
    EXPECT_EQ(d.doc.BandelettesDessusGroup2D, nullptr);
    EXPECT_EQ(d.doc.BandelettesDessousGroup2D->Count(), 1);
    EXPECT_EQ(d.doc.ArrayTraitsMedian.Ubound1(), 2);
}

// ---- Outline piece drawers ---------------------------------------------------------

TEST(OutlinePieceDrawers, CurvedDrawerDrawsEdgesAndFillAndExportsInTraitDirection) {
    Doc d;
    d.doc.ModeExport = true;
    const MorceauContour m = Contour('1', '1');
    B_4_CalculTraitsContours1Array(d.doc, m);

    struct Cote {
        std::shared_ptr<fw::Group2D> contour, fond;
        // The second edge is expected backwards, from its last point to its first, so that the two
        // edges run around the piece: for half A out along elements 1 to 8, across the open end,
        // and back from 15, 16 to 9, 10.
        std::vector<double> bord1, bord2;  // expected edge curves as drawn
    };
    const Cote cotes[] = {
        {d.doc.BandelettesContourDessusGroup2D, d.doc.BandelettesFondDessusGroup2D,
         Elements(m, {1, 2, 3, 4, 5, 6, 7, 8}), Elements(m, {15, 16, 13, 14, 11, 12, 9, 10})},
        {d.doc.BandelettesContourDessousGroup2D, d.doc.BandelettesFondDessousGroup2D,
         Elements(m, {17, 18, 19, 20, 21, 22, 23, 24}), Elements(m, {31, 32, 29, 30, 27, 28, 25, 26})},
    };
    for (const Cote& c : cotes) {
        ASSERT_EQ(c.contour->Count(), 2);
        ASSERT_EQ(c.fond->Count(), 1);
        const fw::CurveShape& e1 = Courbe(*c.contour, 0);
        const fw::CurveShape& e2 = Courbe(*c.contour, 1);
        EXPECT_EQ(Points(e1), c.bord1);
        EXPECT_EQ(Points(e2), c.bord2);
        for (const fw::CurveShape* e : {&e1, &e2}) {
            EXPECT_EQ(e->Order, 2);
            EXPECT_EQ(e->BorderColor, fw::Color(7, 8, 9));
            EXPECT_EQ(e->BorderWidth, 0.75);
        }
        const fw::FigureShape& f = Figure(*c.fond, 0);
        // The figure's own border colour comes neither from the record nor from the document's
        // outline colour; only the fill colour is the record's.
        EXPECT_EQ(f.BorderColor, fw::Color(255, 128, 0));
        EXPECT_EQ(f.FillColor, fw::Color(10, 20, 30));
        EXPECT_TRUE(f.OpenSidesAreJoints) << "the band's next pieces lie against its ends";
        // The figure holds just the two long edges. Its two ends are left open, and no outline is
        // drawn across them.
        ASSERT_EQ(f.Count(), 2);
        EXPECT_EQ(Points(f.Segments[0]), c.bord1);
        EXPECT_EQ(Points(f.Segments[1]), c.bord2);
    }

    const DoubleArray2D& t = d.doc.ArrayTraitsContourFond;
    ASSERT_EQ(t.Ubound1(), 2);
    const std::vector<double> couleurs = {10, 20, 30, 7, 8, 9};
    EXPECT_EQ(Ligne(t, 1), Concat({1}, Concat(Elements(m, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), couleurs)));
    // In the record, half B runs from the far link to the middle, so both its edges are turned
    // round here: 23, 24 down to 17, 18, then 31, 32 down to 25, 26. Row 1 followed by row 2 then
    // runs along the trait from one link to the other. Drawing keeps the record's direction for
    // the first edge, so the two orders must not be mixed up.
    EXPECT_EQ(Ligne(t, 2), Concat({-1}, Concat(Elements(m, {23, 24, 21, 22, 19, 20, 17, 18, 31, 32, 29, 30, 27, 28, 25, 26}),
                                              couleurs)));
    // The side tables hold the same values with column 0 left at 0.
    std::vector<double> dessus = Ligne(t, 1), dessous = Ligne(t, 2);
    dessus[0] = dessous[0] = 0;
    EXPECT_EQ(Ligne(d.doc.ArrayTraitsContourFondDessus, 1), dessus);
    EXPECT_EQ(Ligne(d.doc.ArrayTraitsContourFondDessous, 1), dessous);
}

// The side where a trait's two halves meet is marked on each half's fill
// figure (its first open side; the closing side, at the link, is a plain
// joint): where the band changes level, which half lies beneath, and whether
// the band turns there.
TEST(OutlinePieceDrawers, TheSideWhereTheHalvesMeetIsMarked) {
    struct Cas {
        const char* nom;
        char codeA, codeB;
        bool tournant;  // the halves meet at a quarter turn (a star tip), else in line
        bool seRejoignent;
        fw::JointSide a, b;
    };
    // The first value has neither a change of level nor a turn, and is also expected where the
    // halves do not touch. The second is a turn without a change of level.
    const fw::JointSide pareil{}, coude{fw::JointSide::Same, true};
    const Cas cas[] = {
        {"over to under", '1', '1', false, true, {fw::JointSide::Above, false}, {fw::JointSide::Beneath, false}},
        {"under to over", '2', '2', false, true, {fw::JointSide::Beneath, false}, {fw::JointSide::Above, false}},
        {"over all along", '1', '2', false, true, pareil, pareil},
        {"star tip, over to under", '1', '1', true, true, {fw::JointSide::Above, true}, {fw::JointSide::Beneath, true}},
        {"star tip, under all along", '2', '3', true, true, coude, coude},
        // Pieces of a divided trait: the halves' pieces do not meet.
        {"halves apart", '1', '1', false, false, pareil, pareil},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        MorceauContour m = Contour(c.codeA, c.codeB);
        // Writes a straight edge as a cubic with its controls at the thirds: from x = 0 to x = 10
        // they lie at 10/3 and 20/3. The eight values fill one edge of the record, starting at the
        // given element.
        auto poser = [&](int premier, double x0, double y0, double x3, double y3) {
            const double v[8] = {x0, y0, (2 * x0 + x3) / 3, (2 * y0 + y3) / 3, (x0 + 2 * x3) / 3, (y0 + 2 * y3) / 3, x3, y3};
            for (int k = 0; k < 8; ++k) m[premier + k] = v[k];
        };
        // Half A along x from the link to the middle at x = 10, band 4 wide;
        // half B from the trait's far end to the middle.
        poser(1, 0, 0, 10, 0);
        // At a star tip the inner edge stops at x = 6. Half A then ends on the slanting side from
        // (10, 0) to (6, 4), and half B, coming down between x = 6 and x = 10, ends on that same
        // side, so the halves do meet.
        poser(9, 0, 4, c.tournant ? 6 : 10, 4);
        // A gap of 2 puts the end of half B at x = 12 while half A ends at x = 10. The codes still
        // change level, but with no common side nothing may be marked.
        const double decale = c.seRejoignent ? 0 : 2;
        if (c.tournant) {
            poser(17, 10, 20, 10, 0);
            poser(25, 6, 20, 6, 4);
        } else {
            poser(17, 20, 0, 10 + decale, 0);
            poser(25, 20, 4, 10 + decale, 4);
        }
        Doc d;
        B_4_CalculTraitsContours1Array(d.doc, m);
        const PlacementsDemiTraits place = RegleDessusDessous(c.codeA, c.codeB);
        const fw::Group2D& dessus = *d.doc.BandelettesFondDessusGroup2D;
        const fw::Group2D& dessous = *d.doc.BandelettesFondDessousGroup2D;
        // Counts the figures already taken from each layer, under first and over second. For codes
        // 2 and 3 both halves lie under, so half A is item 0 and half B item 1; for 1 and 1 each
        // is item 0 of its own layer.
        int pris[2] = {0, 0};
        for (int demi = 0; demi < 2; ++demi) {
            const bool estDessus = (demi == 0 ? place.a : place.b) == Placement::Dessus;
            const fw::FigureShape& f = Figure(estDessus ? dessus : dessous, pris[estDessus]++);
            EXPECT_TRUE(f.OpenSidesAreJoints);
            // Side 0 is the open side after the first edge, which ends in the middle for either
            // half; side 1 closes the figure at the link and must stay unmarked even when the
            // level changes.
            EXPECT_EQ(f.JointSides[0], demi == 0 ? c.a : c.b) << "half " << demi;
            EXPECT_EQ(f.JointSides[1], fw::JointSide()) << "half " << demi;
        }
    }
}

TEST(OutlinePieceDrawers, StraightTwinDrawsSixSegmentsAndTheCurvedRows) {
    Doc curved, straight;
    curved.doc.ModeExport = straight.doc.ModeExport = true;
    // Both halves in one layer also test the order of the shapes: everything of half A must come
    // before half B.
    const MorceauContour m = Contour('2', '3');  // half A under, half B under
    B_4_CalculTraitsContours1Array(curved.doc, m);
    B_4_CalculTraitsContoursHankin1Array(straight.doc, m);

    EXPECT_EQ(straight.doc.BandelettesContourDessusGroup2D->Count(), 0);
    const fw::Group2D& s = *straight.doc.BandelettesContourDessousGroup2D;
    const fw::Group2D& c = *curved.doc.BandelettesContourDessousGroup2D;
    ASSERT_EQ(s.Count(), 12);
    ASSERT_EQ(c.Count(), 4);
    ASSERT_EQ(straight.doc.BandelettesFondDessousGroup2D->Count(), 2);
    for (int half = 0; half < 2; ++half) {
        for (int edge = 0; edge < 2; ++edge) {
            const std::vector<double> cubic = Points(Courbe(c, 2 * half + edge));
            for (int k = 0; k < 3; ++k) {
                // Two halves of two edges of three segments give twelve shapes. Half 1, edge 1,
                // segment 0 is shape 9 here and belongs to cubic 3 of the curved drawing.
                const fw::CurveShape& seg = Courbe(s, 6 * half + 3 * edge + k);
                EXPECT_EQ(seg.Order, 0);
                EXPECT_EQ(Points(seg), std::vector<double>(cubic.begin() + 2 * k, cubic.begin() + 2 * k + 4));
                EXPECT_EQ(seg.BorderColor, fw::Color(7, 8, 9));
            }
        }
        const fw::FigureShape& f = Figure(*straight.doc.BandelettesFondDessousGroup2D, half);
        ASSERT_EQ(f.Count(), 6);
        // The fill follows the same six segments in the same order as the outline, so the second
        // edge runs backwards here too.
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Points(f.Segments[k]), Points(Courbe(s, 6 * half + k)));
        EXPECT_EQ(f.FillColor, fw::Color(10, 20, 30));
        EXPECT_TRUE(f.OpenSidesAreJoints);
    }
    ASSERT_EQ(straight.doc.ArrayTraitsContourFond.Ubound1(), 2);
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(Ligne(straight.doc.ArrayTraitsContourFond, r), Ligne(curved.doc.ArrayTraitsContourFond, r));
}

TEST(OutlinePieceDrawers, PlacementDecidesLayersAndRows) {
    struct Cas {
        char codeA, codeB;
        bool exportation;
        int dessus, dessous;  // outline shapes per layer (2 per half)
        std::vector<double> signes;
    };
    // A half that is placed adds two outline shapes and, when exporting, one row. With 0 and R
    // neither half is placed, so there are no shapes and no rows; with 3 and S both lie over,
    // giving four shapes in one layer.
    const Cas cas[] = {
        {'0', '2', true, 2, 0, {1}},
        {'S', '2', true, 2, 0, {1}},
        {'3', 'S', true, 4, 0, {1, 1}},  // half B over, after half A
        {'0', 'R', true, 0, 0, {}},
        {'1', '1', false, 2, 2, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string("codes ") + c.codeA + " " + c.codeB);
        Doc d;
        d.doc.ModeExport = c.exportation;
        const MorceauContour m = Contour(c.codeA, c.codeB);
        B_4_CalculTraitsContours1Array(d.doc, m);
        EXPECT_EQ(d.doc.BandelettesContourDessusGroup2D->Count(), c.dessus);
        EXPECT_EQ(d.doc.BandelettesContourDessousGroup2D->Count(), c.dessous);
        std::vector<double> signes;
        for (int r = 1; r <= d.doc.ArrayTraitsContourFond.Ubound1(); ++r) signes.push_back(d.doc.ArrayTraitsContourFond(r, 0));
        EXPECT_EQ(signes, c.signes);
        // Each placed half has one fill figure for its two edges, so twice the fills must equal
        // the outline shapes of that layer.
        EXPECT_EQ(d.doc.BandelettesFondDessusGroup2D->Count() * 2, c.dessus);
        EXPECT_EQ(d.doc.BandelettesFondDessousGroup2D->Count() * 2, c.dessous);
    }
    // Code B "S" after "3": half B's over row carries piece B in half B's order.
    Doc d;
    d.doc.ModeExport = true;
    const MorceauContour m = Contour('3', 'S');
    B_4_CalculTraitsContours1Array(d.doc, m);
    ASSERT_EQ(d.doc.ArrayTraitsContourFond.Ubound1(), 2);
    // Columns 1, 3 and 16 are enough to tell the turned order from the record's own: they hold
    // elements 23, 21 and 26, where an unturned half B would give 17, 19 and 32.
    EXPECT_EQ(d.doc.ArrayTraitsContourFond(2, 1), m[23]);
    EXPECT_EQ(d.doc.ArrayTraitsContourFond(2, 3), m[21]);
    EXPECT_EQ(d.doc.ArrayTraitsContourFond(2, 16), m[26]);
    EXPECT_EQ(d.doc.ArrayTraitsContourFondDessus.Ubound1(), 2);
}

// ---- Export tables ---------------------------------------------------------------------

TEST(ExportTraitTables, SidesGoToTheirTablesAndEveryRowToTheCombinedOne) {
    Doc d;
    // The 22 values are sixteen coordinates and six colour values, and the 11 of a median row are
    // eight coordinates and three colour values. Each value is derived from its position, so one
    // written to a neighbouring column shows.
    std::array<double, 22> contour{};
    for (int k = 0; k < 22; ++k) contour[k] = k + 1;
    std::array<double, 11> median{};
    for (int k = 0; k < 11; ++k) median[k] = 0.5 * (k + 1);
    // The side's name is matched whatever its letter case. A name that is neither side still gets
    // a row in the combined table, with sign -1, but none in a side table: hence four combined
    // rows, two over and one under.
    for (const char* cote : {"Dessus", "dessous", "DESSUS", "ailleurs"}) {
        B_4_1_AjouterLigne_ArrayTraitsContourFond(d.doc, cote, contour);
        B_4_1_AjouterLigne_ArrayTraitsMedian(d.doc, cote, median);
    }
    EXPECT_EQ(d.doc.ArrayTraitsContourFond.Ubound1(), 4);
    EXPECT_EQ(d.doc.ArrayTraitsContourFondDessus.Ubound1(), 2);
    EXPECT_EQ(d.doc.ArrayTraitsContourFondDessous.Ubound1(), 1);
    EXPECT_EQ(d.doc.ArrayTraitsMedian.Ubound1(), 4);
    EXPECT_EQ(d.doc.ArrayTraitsMedianDessus.Ubound1(), 2);
    EXPECT_EQ(d.doc.ArrayTraitsMedianDessous.Ubound1(), 1);
    // The leading 0 is a filler that lines the signs up with the rows, which are counted from 1.
    const double signes[] = {0, 1, -1, 1, -1};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(d.doc.ArrayTraitsContourFond(r, 0), signes[r]);
        EXPECT_EQ(d.doc.ArrayTraitsMedian(r, 0), signes[r]);
        for (int k = 1; k <= 22; ++k) EXPECT_EQ(d.doc.ArrayTraitsContourFond(r, k), k);
        for (int k = 1; k <= 11; ++k) EXPECT_EQ(d.doc.ArrayTraitsMedian(r, k), 0.5 * k);
    }
    for (const DoubleArray2D* t : {&d.doc.ArrayTraitsContourFondDessus, &d.doc.ArrayTraitsContourFondDessous})
        for (int r = 0; r <= t->Ubound1(); ++r) EXPECT_EQ((*t)(r, 0), 0);
    EXPECT_EQ(d.doc.ArrayTraitsMedianDessous(1, 11), 5.5);
    for (int k = 0; k <= 22; ++k) EXPECT_EQ(d.doc.ArrayTraitsContourFond(0, k), 0);  // row 0 stays empty
}

}  // namespace
