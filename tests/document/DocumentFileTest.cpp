/*
 * Checks how a knot document is turned into text and read back, through a save to disk, an open, a
 * style import or a picture import. A document text is five header lines of star-separated fields,
 * each ended by its own "Fin n ligne" mark, then one line per point with its two coordinates and a
 * string of link codes. Tests usually fill one window's model, write it, read the text into a
 * second window and compare the two. Language, font size and weave pattern are globals shared by
 * the windows, so tests that touch them hold a guard. The later tests follow what surrounds the
 * text: redraws, messages, the undo history with its snapshot files, and closing.
 */
#include "document/DocumentFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "document/DocumentPicture.h"
#include "framework/core/Text.h"

namespace {

using filetest::AppFolder;
using filetest::GlobalsGuard;
using filetest::Window;
namespace df = DocumentFile;

constexpr double kPi = 3.141592653589793;

// One digit per flag, so that several flags can be joined into one comparable text: three true
// flags give "111".
std::string B(bool v) { return v ? "1" : "0"; }
// Same "red/green/blue" form as the colour fields of the file, so a colour of {10, 20, 30} can be
// compared directly with the written "10/20/30".
std::string C(fw::Color c) { return fw::Str(c.Red()) + "/" + fw::Str(c.Green()) + "/" + fw::Str(c.Blue()); }

// Stands in for the save dialog: it ignores the proposed name and returns the given file. The item
// is captured by value because the function outlives this call. An empty item plays a cancelled
// dialog.
df::DialogueEnregistrement Choose(const fw::FolderItem& f) {
    return [f](std::string_view) { return f; };
}

// Field n of line `line` (from 1) of a document text.
std::string FieldOf(const std::string& text, int line, int n) {
    // Both numbers count from 1, as in the case table. A line that is not there makes at() throw,
    // which fails the test instead of reading past the end.
    const auto lines = df::DecouperLignes(text);
    return fw::NthField(lines.at(static_cast<size_t>(line - 1)), "*", n);
}

// One field of the header: how the written document gets its value, the text
// written, and the property (as text) that reading the file must give back.
struct FieldCase {
    int line, field;
    // Null when the value does not come from a setter of its own: the test has already put it
    // there by other means, or the writer supplies it.
    std::function<void(DocumentModel&)> set;
    std::string text;
    // Null when only the written text is checked and nothing is compared after reading.
    std::function<std::string(const DocumentModel&)> get;
    // What `get` gives after reading, when it is not what it gives on the
    // written document (values that reading derives).
    std::string readBack = {};
};

// Table behind the header test. The setters all run on one document before a single save, so the
// cases are not independent: two fields may show the same flag, and a new setter must not undo the
// value an earlier one has set.
std::vector<FieldCase> EveryField(const fw::FolderItem& picture) {
    // Builds the setter and getter of a number from a pointer to member. Pointer and value are
    // captured by copy, because the lambdas are called after this function has returned.
    auto real = [](double DocumentModel::*p, double v) {
        return std::pair<std::function<void(DocumentModel&)>, std::function<std::string(const DocumentModel&)>>{
            [p, v](DocumentModel& d) { d.*p = v; }, [p](const DocumentModel& d) { return fw::Str(d.*p); }};
    };
    // Same pair for one entry of the display flag list, chosen by its index n, which differs from
    // the field number in the file.
    auto aff = [](int n, bool v) {
        return std::pair<std::function<void(DocumentModel&)>, std::function<std::string(const DocumentModel&)>>{
            [n, v](DocumentModel& d) { d.ListeParametresAffichageWindow[n] = v; },
            [n](const DocumentModel& d) { return B(d.ListeParametresAffichageWindow[n]); }};
    };
    std::vector<FieldCase> cases;
    auto addReal = [&](int field, double DocumentModel::*p, double v, std::string text) {
        auto [set, get] = real(p, v);
        cases.push_back({1, field, set, text, get});
    };
    auto addAff = [&](int field, int n, bool v) {
        auto [set, get] = aff(n, v);
        // The format writes true with a capital and false without: "True" but "false". The
        // expected text has to keep that difference.
        cases.push_back({1, field, set, v ? "True" : "false", get});
    };
    // The name field comes from the file chosen at the save, so there is nothing to set on the
    // model.
    cases.push_back({1, 1, nullptr, "Knot.vmn", nullptr});
    // The test adds two points before saving, which gives the count 2. After reading, the count is
    // that of the rows really added.
    cases.push_back(
        {1, 2, nullptr, "2", [](const DocumentModel& d) { return fw::Str(d.ListBoxPointsGraphe.ListCount()); }});
    addReal(3, &DocumentModel::LargeurBande, 12.5, "12.5");
    addReal(4, &DocumentModel::LargeurContours, 0.75, "0.75");
    addReal(5, &DocumentModel::LargeurTraitMedian, 1.5, "1.5");
    addReal(6, &DocumentModel::AngleCroisement, 0.6, "0.6");
    addReal(7, &DocumentModel::CoeffCotesPetitAngle, 0.7, "0.7");
    addReal(8, &DocumentModel::CoeffCotesGrandAngle, 1.25, "1.25");
    addReal(9, &DocumentModel::CoeffPointes, 1.1, "1.1");
    addReal(10, &DocumentModel::CoeffLongueurPointeCoin, 0.9, "0.9");
    addReal(11, &DocumentModel::AngleLimiteCoin, 2.5, "2.5");
    addReal(12, &DocumentModel::AngleTangenteCoin, 1.2, "1.2");
    addReal(13, &DocumentModel::CoeffLargeurBandeL, 1.75, "1.75");
    addReal(14, &DocumentModel::CoeffTangenteL, 0.8, "0.8");
    cases.push_back({1, 15, [](DocumentModel& d) { d.NbDivisions = 3; }, "3",
                     [](const DocumentModel& d) { return fw::Str(d.NbDivisions); }});
    cases.push_back({1, 16, [](DocumentModel& d) { d.DessinPointsDeControle = true; }, "True",
                     [](const DocumentModel& d) { return B(d.DessinPointsDeControle); }});
    cases.push_back({1, 17, [](DocumentModel& d) { d.DessinCoffrages = true; }, "True",
                     [](const DocumentModel& d) { return B(d.DessinCoffrages); }});
    cases.push_back({1, 18,
                     [](DocumentModel& d) {
                         d.CouleurFond = {10, 20, 30};
                     },
                     "10/20/30", [](const DocumentModel& d) { return C(d.CouleurFond); }});
    cases.push_back({1, 19,
                     [](DocumentModel& d) {
                         d.CouleurContour = {40, 50, 60};
                     },
                     "40/50/60", [](const DocumentModel& d) { return C(d.CouleurContour); }});
    cases.push_back({1, 20,
                     [](DocumentModel& d) {
                         d.CouleurTraitMedian = {70, 80, 90};
                     },
                     "70/80/90", [](const DocumentModel& d) { return C(d.CouleurTraitMedian); }});
    // Reading also copies the grid step into the settings list. The written document has just
    // PasDuReseau set, so its own getter text would not match and the expected "45 45" is spelled
    // out.
    cases.push_back({1, 21, [](DocumentModel& d) { d.PasDuReseau = 45; }, "45",
                     [](const DocumentModel& d) {
                         return fw::Str(d.PasDuReseau) + " " + fw::Str(d.ListeParametresGrilleDoubleWindow[1]);
                     },
                     "45 45"});
    // The grid type and its four flags are separate on the model, so the setter changes both. The
    // getter joins them: with flag 2 as the one flag on, the text is "triangulaire10100".
    cases.push_back({1, 22,
                     [](DocumentModel& d) {
                         d.TypeGrille = "triangulaire1";
                         d.ListeParametresGrilleBooleanWindow[2] = true;
                     },
                     "triangulaire1",
                     [](const DocumentModel& d) {
                         std::string s = d.TypeGrille;
                         for (int i = 1; i <= 4; ++i) s += B(d.ListeParametresGrilleBooleanWindow[i]);
                         return s;
                     }});
    // Reading stores the type in two places, the property and entry 1 of the curve texts. The
    // written document has just the first one set, hence the explicit read-back text. The accented
    // letter also checks that non-ASCII text passes unchanged.
    cases.push_back(
        {1, 23, [](DocumentModel& d) { d.TypeEntrelacs = "Voronoï"; }, "Voronoï",
         [](const DocumentModel& d) { return d.TypeEntrelacs + "|" + d.ListeParametresCourbeStringWindow[1]; },
         "Voronoï|Voronoï"});
    addAff(24, 1, false);
    // Fields 25 and 33 both carry this flag. It is set here, and the case of field 33 relies on
    // it.
    cases.push_back({1, 25, [](DocumentModel& d) { d.ListeParametresGrilleBooleanWindow[5] = true; }, "True",
                     [](const DocumentModel& d) { return B(d.ListeParametresGrilleBooleanWindow[5]); }});
    // Reading this flag must bring the controls along: the button state and the visibility of the
    // sliders follow it, so three flags are expected on from one field.
    cases.push_back({1, 26, [](DocumentModel& d) { d.ListeParametresCouleursBooleanWindow[1] = true; }, "True",
                     [](const DocumentModel& d) {
                         return B(d.ListeParametresCouleursBooleanWindow[1]) + B(d.Canvas1CouleurParBoucle.EtatBouton) +
                                B(d.CurseursCouleurParBoucleVisibles);
                     },
                     "111"});
    cases.push_back({1, 27, [](DocumentModel& d) { d.ListeParametresCourbeBooleanWindow[3] = true; }, "True",
                     [](const DocumentModel& d) { return B(d.ListeParametresCourbeBooleanWindow[3]); }});
    // The model holds radians and the file whole degrees: 30 * pi / 180 is written as "30", and
    // reading converts it back.
    addReal(28, &DocumentModel::AnglePLume, 30 * kPi / 180, "30");
    addReal(29, &DocumentModel::DeltaCroisement, 2.5, "2.5");
    addAff(30, 3, false);
    addAff(31, 4, false);
    addAff(32, 5, false);
    // No setter: the flag was already turned on by the case of field 25.
    cases.push_back(
        {1, 33, nullptr, "True", [](const DocumentModel& d) { return B(d.ListeParametresGrilleBooleanWindow[5]); }});
    addAff(34, 7, true);
    addAff(35, 8, true);
    addAff(36, 9, true);
    addAff(37, 12, false);  // while the control-point flag of field 16 is on
    addAff(38, 13, true);
    addAff(39, 14, false);  // while the formwork flag of field 17 is on
    addAff(40, 15, true);
    cases.push_back({1, 41, [](DocumentModel& d) { d.ListeParametresCourbeBooleanWindow[1] = true; }, "True",
                     [](const DocumentModel& d) { return B(d.ListeParametresCourbeBooleanWindow[1]); }});
    addReal(42, &DocumentModel::AngleLimiteVoronoi, 1.2, "1.2");
    // The band count also positions its slider on reading, so the 4 of the file must appear twice.
    cases.push_back({1, 43, [](DocumentModel& d) { d.NombreBandesDegrade = 4; }, "4",
                     [](const DocumentModel& d) {
                         return fw::Str(d.NombreBandesDegrade) + " " +
                                fw::Str(d.CanvasSliderNbBandesDegrade.ValeurCurseurM);
                     },
                     "4 4"});
    cases.push_back({1, 44,
                     [](DocumentModel& d) {
                         d.CouleurFondCanvas = {1, 2, 3};
                     },
                     "1/2/3", [](const DocumentModel& d) { return C(d.CouleurFondCanvas); }});
    cases.push_back({1, 45, [](DocumentModel& d) { d.PopupMenuTypeEntrelacsText = "Kolam 1"; }, "Kolam 1",
                     [](const DocumentModel& d) { return d.PopupMenuTypeEntrelacsText; }});
    addReal(46, &DocumentModel::DeltaCroisementP, 3.5, "3.5");
    addReal(47, &DocumentModel::CoeffLargeurBandeT, 2.25, "2.25");
    addReal(48, &DocumentModel::CoeffTangenteT, 0.5, "0.5");
    addAff(49, 2, true);
    cases.push_back({1, 50, [](DocumentModel&) { Globals::ArmureTissus = "1;0;1;/0;1;0;/"; }, "1;0;1;/0;1;0;/",
                     [](const DocumentModel&) { return Globals::ArmureTissus; }});
    cases.push_back({1, 51, [](DocumentModel& d) { d.ListeParametresCourbeBooleanWindow[4] = true; }, "True",
                     [](const DocumentModel& d) { return B(d.ListeParametresCourbeBooleanWindow[4]); }});
    addReal(52, &DocumentModel::AngleOndulation, 0.4, "0.4");
    // Showing the picture needs the flag and its enabled state. Reading field 53 sets both,
    // provided the picture of field 54 can be opened.
    cases.push_back({1, 53, [](DocumentModel& d) { d.ListeParametresAffichageWindow[10] = true; }, "True",
                     [](const DocumentModel& d) {
                         return B(d.ListeParametresAffichageWindow[10]) +
                                B(d.ListeParametresAffichageEnabledWindow[10]);
                     },
                     "11"});
    // The getter joins the path and whether a picture is loaded, so a path that reads back without
    // its picture does not pass. The file item is captured by value for the later call.
    cases.push_back({1, 54,
                     [picture](DocumentModel& d) {
                         d.ImageImportee = OuvrirImageDocument(picture);
                         d.CheminImageImportee = picture.Path();
                     },
                     picture.Path(),
                     [](const DocumentModel& d) { return d.CheminImageImportee + B(d.ImageImportee != nullptr); }});
    addAff(55, 17, false);
    addAff(56, 11, false);

    cases.push_back({2, 1, [](DocumentModel& d) { d.ListeCouleursBoucles = "0.1 0.2 0.3/"; }, "0.1 0.2 0.3/",
                     [](const DocumentModel& d) { return d.ListeCouleursBoucles; }});
    const struct {
        int first;
        fw::Color DocumentModel::*p;
        fw::Color c;
    } ramps[] = {{2, &DocumentModel::CouleurPolygonesEntrelacsStart, {11, 12, 13}},
                 {5, &DocumentModel::CouleurPolygonesEntrelacsEnd, {14, 15, 16}},
                 {8, &DocumentModel::CouleurPolygonesGrapheStart, {17, 18, 19}},
                 {11, &DocumentModel::CouleurPolygonesGrapheEnd, {20, 21, 22}}};
    for (const auto& r : ramps) {
        // Copies for the lambdas: the table is local to this function, and a captured reference to
        // its row would dangle once the function returns.
        const auto p = r.p;
        const fw::Color c = r.c;
        const int parts[3] = {c.Red(), c.Green(), c.Blue()};
        // The three cases of a colour share one setter for the whole colour, and running it three
        // times gives the same result. What differs is the field and the component expected in it.
        for (int k = 0; k < 3; ++k)
            cases.push_back({2, r.first + k, [p, c](DocumentModel& d) { d.*p = c; }, fw::Str(parts[k]),
                             [p](const DocumentModel& d) { return C(d.*p); }});
    }
    cases.push_back({2, 14, [](DocumentModel& d) { d.ListeCouleursBouclesTM = "0.4 0.5 0.6/"; }, "0.4 0.5 0.6/",
                     [](const DocumentModel& d) { return d.ListeCouleursBouclesTM; }});
    cases.push_back({2, 15, [](DocumentModel& d) { d.ListeCouleursBouclesC = "0.7 0.8 0.9/"; }, "0.7 0.8 0.9/",
                     [](const DocumentModel& d) { return d.ListeCouleursBouclesC; }});
    cases.push_back(
        {2, 16, [](DocumentModel& d) { d.ListeCouleursBouclesDegradesBandes = "0.1 0.2 0.3;0.4 0.5 0.6;/"; },
         "0.1 0.2 0.3;0.4 0.5 0.6;/", [](const DocumentModel& d) { return d.ListeCouleursBouclesDegradesBandes; }});
    // The property is a fraction while its slider counts in hundredths: 0.37 must place the slider
    // at 37. The next two values are percentages already and go to their sliders unchanged.
    cases.push_back({3, 1, [](DocumentModel& d) { d.PourcentageTeinte = 0.37; }, "0.37",
                     [](const DocumentModel& d) {
                         return fw::Str(d.PourcentageTeinte) + " " + fw::Str(d.CanvasSliderT.ValeurCurseurM);
                     },
                     "0.37 37"});
    cases.push_back({3, 2, [](DocumentModel& d) { d.PourcentageSaturation = 30; }, "30",
                     [](const DocumentModel& d) {
                         return fw::Str(d.PourcentageSaturation) + " " + fw::Str(d.CanvasSliderL.ValeurCurseurM);
                     },
                     "30 30"});
    cases.push_back({3, 3, [](DocumentModel& d) { d.PourcentageLuminosite = 80; }, "80",
                     [](const DocumentModel& d) {
                         return fw::Str(d.PourcentageLuminosite) + " " + fw::Str(d.CanvasSliderS.ValeurCurseurM);
                     },
                     "80 80"});
    cases.push_back({3, 4, [](DocumentModel& d) { d.HarmonieChoisie = 2; }, "2",
                     [](const DocumentModel& d) { return fw::Str(d.HarmonieChoisie); }});
    // The program name and version come from the writer, not from the model, so this text has to
    // change with the version number.
    cases.push_back({5, 1, nullptr, "Velmoran 2.1.0", nullptr});
    cases.push_back({5, 2, [](DocumentModel&) { Globals::LangueCompilation = "česky"; }, "česky", nullptr});
    cases.push_back({5, 3, [](DocumentModel&) { Globals::TaillePolice = 12; }, "12", nullptr});
    return cases;
}

// One round trip with the whole table. The file text is checked field by field first, then a
// second window reads the same file and its properties are compared. A field written in the wrong
// place therefore shows up even if writer and reader agree on the mistake.
TEST(DocumentFile, EveryHeaderFieldIsWrittenAndReadBack) {
    AppFolder app;
    GlobalsGuard globals;
    const fw::FolderItem picture = app.Write("pictures/back.bmp", filetest::BmpBytes());
    // Checked first because the case of field 54 needs a picture that can be decoded; otherwise a
    // bad test picture would look like a fault of the reader.
    ASSERT_NE(OuvrirImageDocument(picture), nullptr);
    const auto cases = EveryField(picture);

    Window a("Knot.vmn");
    a.AddPoint(30, 60);
    a.AddPoint(90, 60, true);
    // The setters run before the save, so the fields are written side by side with mostly unusual
    // values, and a shift by one field gives visible mismatches.
    for (const auto& c : cases)
        if (c.set) c.set(a.doc);
    const fw::FolderItem file = app.Item("Knot.vmn");
    ASSERT_TRUE(df::EnregistrerDocument_2(a.doc, "SaveAs", Choose(file)));
    const std::string text = app.Read("Knot.vmn");
    for (const auto& c : cases)
        EXPECT_EQ(FieldOf(text, c.line, c.field), c.text) << "line " << c.line << " field " << c.field;
    EXPECT_EQ(df::DecouperLignes(text).at(3), "Fin 4 ligne");

    Globals::ArmureTissus = "0;/";
    Window b;
    ASSERT_TRUE(df::OuvrirDocument(b.doc, file));
    EXPECT_TRUE(b.messages.empty());
    for (const auto& c : cases)
        if (c.get) {
            // An empty readBack means that reading must reproduce what the written document gives.
            // Otherwise the explicit text is used, for the properties that reading fills in
            // besides the one written.
            EXPECT_EQ(c.get(b.doc), c.readBack.empty() ? c.get(a.doc) : c.readBack)
                << "line " << c.line << " field " << c.field;
        }
    EXPECT_EQ(b.Graph(), a.Graph());
}

// Readers find a value by counting stars, so the number of separators must not depend on the
// content. An empty value still keeps its place between two stars.
TEST(DocumentFile, LinesHoldTheirFieldsWhateverTheValues) {
    AppFolder app;
    Window w("Knot.vmn");
    for (const std::string& empty : {std::string(), std::string("x")}) {
        w.doc.ListeCouleursBoucles = empty;
        w.doc.PopupMenuTypeEntrelacsText = empty;
        const std::string text = df::TexteDocument(w.doc, "Knot.vmn");
        const auto lines = df::DecouperLignes(text);
        ASSERT_EQ(lines.size(), 5u) << "a document without points is its five header lines";
        const int stars[] = {56, 16, 4, 0, 3};
        const char* ends[] = {"Fin 1 ligne", "Fin 2 ligne", "Fin 3 ligne", "Fin 4 ligne", "Fin 5 ligne"};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(fw::CountFields(lines[k], "*") - 1, stars[k]) << "line " << k + 1;
            EXPECT_EQ(fw::NthField(lines[k], "*", stars[k] + 1), ends[k]) << "line " << k + 1;
        }
        EXPECT_EQ(fw::NthField(lines[0], "*", 2), "0");
        EXPECT_EQ(fw::NthField(lines[0], "*", 54), "") << "no picture, no path";
        // Two fields written from one flag, so they have to agree.
        EXPECT_EQ(fw::NthField(lines[0], "*", 25), fw::NthField(lines[0], "*", 33));
    }
    w.AddPoint(1.5, -2, false);
    w.AddPoint(3, 4, true);
    const auto lines = df::DecouperLignes(df::TexteDocument(w.doc, "Knot.vmn"));
    ASSERT_EQ(lines.size(), 7u);
    // A point line is x, y, then one link code per point of the graph, closed by a slash. The
    // second point was added with a link to the first: code 2 of the first row and code 1 of the
    // second are both 1.
    EXPECT_EQ(lines[5], "1.5*-2*01*/");
    EXPECT_EQ(lines[6], "3*4*10*/");
}

// The point lines of a document are compared with a given text and must match to the last
// character, line endings included. No points corresponds to the empty text, not to an empty line.
TEST(DocumentFile, PointLinesAreComparedWithATextAsTheFileWritesThem) {
    AppFolder app;
    Window w("Knot.vmn");
    EXPECT_TRUE(df::LignesPointsEgales(w.doc, "")) << "no point, no line";
    EXPECT_FALSE(df::LignesPointsEgales(w.doc, "\n"));
    w.AddPoint(1.5, -2, false);
    w.AddPoint(3, 4, true);
    w.AddPoint(7, 8, false);
    const std::string texte = df::TexteDocument(w.doc, "Knot.vmn");
    // The full text starts with the header for the same name, so cutting off the length of the
    // header leaves just the point lines.
    const std::string lignes = texte.substr(df::EnteteDocument(w.doc, "Knot.vmn").size());
    // Fixes the layout that the replacements below count on: positions 0 to 2 hold "1.5", and
    // position 9 holds the last of the three link codes.
    ASSERT_EQ(lignes.substr(0, 12), "1.5*-2*010*/");
    struct Cas {
        const char* nom;
        std::string texte;
        bool egales;
    };
    // Each variant departs from the true lines in one way. Replacing position 9 turns "010" into
    // "011", a link from point 1 to point 3. The last point line starts with the last 7 of the
    // text, so cutting there drops that line.
    const Cas cas[] = {
        {"the same lines", lignes, true},
        {"one link changed", std::string(lignes).replace(9, 1, "1"), false},
        {"one coordinate changed", std::string(lignes).replace(0, 3, "1.6"), false},
        {"the last line missing", lignes.substr(0, lignes.rfind('7')), false},
        {"one more line", lignes + "9*9*000*/\n", false},
        {"without the last line ending", lignes.substr(0, lignes.size() - 1), false},
        {"with a line ending more", lignes + "\n", false},
        {"nothing", "", false},
    };
    for (const Cas& k : cas) EXPECT_EQ(df::LignesPointsEgales(w.doc, k.texte), k.egales) << k.nom;
}

TEST(DocumentFile, PenNibAngleIsStoredInWholeDegrees) {
    // Full turns are removed and the sign is kept. 3 pi is 540 degrees, less 360 gives 180; 7
    // radians are about 401.07 degrees, so 401 and then 41; a quarter turn backwards stays -90.
    const struct {
        double radians;
        int32_t degrees;
    } cases[] = {{kPi / 2, 90}, {kPi / 4, 45}, {3 * kPi, 180}, {7, 41}, {-kPi / 2, -90}, {0, 0}, {2 * kPi, 0}};
    for (const auto& c : cases) EXPECT_EQ(df::AnglePlumeEnDegres(c.radians), c.degrees) << c.radians;
    // Whole degrees read back (degrees x pi / 180) store the same degrees again,
    // for every angle, so saving an opened document never loses a degree.
    for (int d = -720; d <= 720; ++d) EXPECT_EQ(df::AnglePlumeEnDegres(d * kPi / 180), d % 360) << d;
}

// A star would end the field, so it is written as %2A. The percent sign needs its own code, %25:
// without it a name that really contains "%2A" would come back with a star.
TEST(DocumentFile, NamesInFieldsAreEncodedSoThatTheyReadBack) {
    const struct {
        const char* name;
        const char* field;
    } cases[] = {
        {"Knot.vmn", "Knot.vmn"}, {"a*b.vmn", "a%2Ab.vmn"}, {"100%.vmn", "100%25.vmn"}, {"%2A*", "%252A%2A"}, {"", ""},
        {"50% off", "50%25 off"}};
    for (const auto& c : cases) {
        EXPECT_EQ(df::EncoderNom(c.name), c.field);
        EXPECT_EQ(df::DecoderNom(c.field), c.name);
    }
    // Hexadecimal letters are accepted in either case, so "%2a" becomes a star, while the final
    // percent sign has no digits after it and is kept.
    EXPECT_EQ(df::DecoderNom("%2a%"), "*%") << "a lone or unknown % stays";
}

// The star is in the file name and in a folder of the picture path, the two places where a user's
// file system can bring one in. The test therefore needs a file system that allows stars in names,
// which Windows does not.
TEST(DocumentFile, StarsInTheFileNameAndThePicturePathKeepTheFieldsInPlace) {
    AppFolder app;
    const fw::FolderItem picture = app.Write("pic*s/back.bmp", filetest::BmpBytes());
    Window a;
    a.AddPoint(10, 20);
    a.doc.ImageImportee = OuvrirImageDocument(picture);
    a.doc.CheminImageImportee = picture.Path();
    a.doc.ListeParametresAffichageWindow[10] = true;
    const fw::FolderItem file = app.Item("a*b.vmn");
    ASSERT_TRUE(df::EnregistrerDocument_2(a.doc, "SaveAs", Choose(file)));
    const std::string text = app.Read("a*b.vmn");
    EXPECT_EQ(fw::CountFields(df::DecouperLignes(text)[0], "*"), 57);
    EXPECT_EQ(FieldOf(text, 1, 1), "a%2Ab.vmn");

    Window b;
    ASSERT_TRUE(df::OuvrirDocument(b.doc, file));
    EXPECT_EQ(b.doc.Title, "a*b.vmn");
    EXPECT_EQ(b.doc.CheminImageImportee, picture.Path());
    EXPECT_NE(b.doc.ImageImportee, nullptr);
    EXPECT_TRUE(b.doc.ListeParametresAffichageWindow[10]);
    EXPECT_TRUE(b.messages.empty());
    // The width is field 3, right after the name and the count. An unescaped star in the name
    // would push another value into it.
    EXPECT_EQ(b.doc.LargeurBande, a.doc.LargeurBande);
}

// Opening must lose nothing that writing shows. The numbers, such as 1/3 and coordinates with
// tenths, are chosen because doubles cannot hold them exactly: their text has to read back to a
// number that prints the same again.
TEST(DocumentFile, SaveOpenAndSaveAgainGiveTheSameBytes) {
    AppFolder app;
    GlobalsGuard globals;
    Globals::LangueCompilation = "česky";
    Window a;
    a.doc.TypeEntrelacs = "Voronoï";
    a.doc.PopupMenuTypeEntrelacsText = "Kolam 1";
    a.doc.AnglePLume = 33 * kPi / 180;
    a.doc.LargeurBande = 1.0 / 3;
    a.doc.ListeParametresCouleursBooleanWindow[1] = true;
    a.doc.ListeParametresCourbeBooleanWindow[3] = true;
    a.doc.ListeCouleursBouclesDegradesBandes = "0.5 0.5 0.5;0.25 0.5 1;/";
    a.doc.NombreBandesDegrade = 1;
    // The odd indexes carry the link argument, which gives three separate pairs: points 1-2, 3-4
    // and 5-6.
    for (int i = 0; i < 6; ++i) a.AddPoint(30 * i + 0.1, 17 * i - 0.3, i % 2 == 1);
    const fw::FolderItem file = app.Item("Knot.vmn");
    ASSERT_TRUE(df::EnregistrerDocument_2(a.doc, "SaveAs", Choose(file)));
    const std::string first = app.Read("Knot.vmn");

    Window b;
    ASSERT_TRUE(df::OuvrirDocument(b.doc, file));
    // No dialog is passed: the window took its file when it opened the document, so a plain save
    // goes back to the same path. The earlier bytes are kept in first because this save overwrites
    // them.
    ASSERT_TRUE(df::EnregistrerDocument_2(b.doc, "Save"));
    EXPECT_EQ(app.Read("Knot.vmn"), first);
}

TEST(DocumentFile, ReadersTakeEveryLineEnding) {
    AppFolder app;
    Window a;
    a.AddPoint(1.5, 2);
    a.AddPoint(3, 4, true);
    a.doc.LargeurBande = 6.5;
    const std::string text = df::TexteDocument(a.doc, "K.vmn");
    // The text is written with line feeds, and replacing them gives the two other endings. The
    // lone carriage return has no line feed to split on.
    for (const char* ending : {"\r\n", "\r"}) {
        Window b;
        ASSERT_TRUE(df::OuvrirDocument(b.doc, app.Write("K.vmn", fw::ReplaceAll(text, "\n", ending))));
        EXPECT_EQ(b.Graph(), a.Graph());
        EXPECT_EQ(b.doc.LargeurBande, 6.5);
    }
    // A last line without its ending is a line like the others.
    Window c;
    // Drops just the final line feed, so the last point line is complete but unterminated.
    ASSERT_TRUE(df::OuvrirDocument(c.doc, app.Write("K.vmn", text.substr(0, text.size() - 1))));
    EXPECT_EQ(c.Graph(), a.Graph());
}

// When a field is empty, the reader may use a fixed value, take over a related setting or leave
// the property alone. The window is filled with other values before opening, to tell these
// outcomes apart.
TEST(DocumentFile, EmptyLateFieldsTakeTheirDefaults) {
    AppFolder app;
    GlobalsGuard globals;
    Window a;
    a.doc.DeltaCroisement = 2.5;
    a.doc.CoeffLargeurBandeL = 1.75;
    const std::string text = df::TexteDocument(a.doc, "Old.vmn");
    const auto lines = df::DecouperLignes(text);
    // Line 1 cut after field 41, as files of older versions end.
    std::string line1;
    // Each copied field is followed by its star, so field 42 is empty and the line has no end
    // mark. The reader has to cope with both.
    for (int n = 1; n <= 41; ++n) line1 += fw::NthField(lines[0], "*", n) + "*";
    const fw::FolderItem file =
        app.Write("Old.vmn", line1 + "\n" + std::string(lines[1]) + "\n" + std::string(lines[2]) +
                                 "\nFin 4 ligne\nVelmoran 2.0*english*9*Fin 5 ligne\n");
    Window b;
    // Values that differ from the defaults checked below. A property that still shows one of them
    // afterwards was left alone, as happens with CoeffTangenteT.
    b.doc.CoeffTangenteT = 0.125;
    b.doc.ImageImportee = OuvrirImageDocument(app.Write("p.bmp", filetest::BmpBytes()));
    b.doc.ListeParametresAffichageWindow[10] = true;
    b.doc.ListeParametresAffichageWindow[11] = false;
    b.doc.ListeParametresAffichageWindow[17] = false;
    Globals::ArmureTissus = "1;/";
    ASSERT_TRUE(df::OuvrirDocument(b.doc, file));
    EXPECT_EQ(b.doc.AngleLimiteVoronoi, 1.5882496193148399);
    EXPECT_EQ(b.doc.NombreBandesDegrade, 1);
    EXPECT_EQ(b.doc.CouleurFondCanvas, fw::Color(200, 20, 0));
    // These two come from the file itself: DeltaCroisementP takes the 2.5 of DeltaCroisement, and
    // CoeffLargeurBandeT takes the 1.75 of CoeffLargeurBandeL.
    EXPECT_EQ(b.doc.DeltaCroisementP, 2.5);
    EXPECT_EQ(b.doc.CoeffLargeurBandeT, 1.75);
    EXPECT_EQ(b.doc.CoeffTangenteT, 0.125);
    EXPECT_EQ(Globals::ArmureTissus, "0;1;/1;0;/");
    EXPECT_EQ(b.doc.AngleOndulation, 0.3490658503988659);
    EXPECT_FALSE(b.doc.ListeParametresAffichageWindow[10]);
    EXPECT_EQ(b.doc.CheminImageImportee, "");
    EXPECT_NE(b.doc.ImageImportee, nullptr) << "the picture is left as it was";
    EXPECT_TRUE(b.doc.ListeParametresAffichageWindow[17]);
    EXPECT_TRUE(b.doc.ListeParametresAffichageWindow[11]);
}

TEST(DocumentFile, TheMajorVersionIsTheNumberBeforeTheFirstPoint) {
    // The number must follow a space and may have several digits: 10.1 gives 10, not 1. Without
    // the space, or without digits after it, the result is 0.
    const struct {
        const char* line5;
        int major;
    } cases[] = {{"Velmoran 1.9*english*9*Fin 5 ligne", 1},
                 {"Velmoran 2.0*english*9*Fin 5 ligne", 2},
                 {"Velmoran 10.1*french*9*", 10},
                 {"Velmoran 2.1.0*", 2},
                 {"", 0},
                 {"Velmoran2.1.0*english", 0},
                 {"Velmoran *x", 0}};
    for (const auto& c : cases) EXPECT_EQ(df::VersionMajeure(c.line5), c.major) << c.line5;
}

// A version-1 document made by hand: the fields up to 41, three linked points.
std::string VersionOneDocument(const std::string& points, int count) {
    // The count is written as given and not matched to the points, so callers can ask for a
    // document whose count is wrong.
    std::string l1 = "Tri.vmn*" + std::to_string(count) +
                     "*8*0.5*1*0.785*0.8*1*1*1*3.15*1.57*1.5*1*2*false*false*189/227/140*0/0/0*28/28/101*30*"
                     "carree*celtique*True*True*false*false*45*0*True*True*True*True*false*false*false*false*false*"
                     "false*false*false*";
    return l1 +
           "\n*10*20*30*40*50*60*70*80*90*100*110*120***Fin 2 ligne\n1*0*0*1*Fin 3 ligne\nFin 4 ligne\n"
           "Velmoran 1.5*french*9*Fin 5 ligne\n" +
           points;
}

TEST(DocumentFile, AVersionOneDocumentOpens) {
    AppFolder app;
    GlobalsGuard globals;
    const fw::FolderItem file = app.Write("Tri.vmn", VersionOneDocument("0*0*011*/\n60*0*101*/\n30*52*110*/\n", 3));
    Window w;
    ASSERT_TRUE(df::OuvrirDocument(w.doc, file));
    EXPECT_EQ(w.Graph(), (std::vector<std::string>{"0;0;011", "60;0;101", "30;52;110"}));
    EXPECT_EQ(w.doc.Title, "Tri.vmn");
    EXPECT_EQ(w.doc.FichierOuvert, file.Path());
    EXPECT_EQ(w.doc.LargeurBande, 8);
    EXPECT_EQ(w.doc.NbDivisions, 2);
    EXPECT_EQ(w.doc.TypeEntrelacs, "celtique");
    EXPECT_EQ(w.doc.ListeParametresCourbeStringWindow[1], "celtique");
    // The file holds 45 degrees; the tolerance allows for the rounding of the conversion to
    // radians.
    EXPECT_NEAR(w.doc.AnglePLume, kPi / 4, 1e-15);
    EXPECT_TRUE(w.doc.ListeParametresGrilleBooleanWindow[1]);
    EXPECT_EQ(w.doc.CouleurPolygonesGrapheEnd, fw::Color(100, 110, 120));
    EXPECT_EQ(w.doc.HarmonieChoisie, 1);
    EXPECT_EQ(w.doc.AngleLimiteVoronoi, 1.5882496193148399);
    EXPECT_TRUE(w.doc.ListeParametresAffichageWindow[11]);
    EXPECT_EQ(w.redraws, 1);
    EXPECT_TRUE(w.doc.ModeRefreshNouveauGraphe);
    EXPECT_TRUE(w.messages.empty());
}

// Opening a file into a window that has points merges the two graphs. Link codes are positions in
// the list of points, so they have to be moved when rows come before them.
TEST(DocumentFile, PointsAreAppendedAfterTheRowsAlreadyThere) {
    AppFolder app;
    const fw::FolderItem file = app.Write("Tri.vmn", VersionOneDocument("0*0*011*/\n60*0*101*/\n30*52*110*/\n", 3));
    Window w;
    w.AddPoint(5, 5);
    w.AddPoint(7, 7, true);
    ASSERT_TRUE(df::OuvrirDocument(w.doc, file));
    // The two old rows get three zeros at the end, one per new point: "01" becomes "01000". The
    // new rows get two zeros in front: "011" becomes "00011". No link joins the old points to the
    // new ones.
    EXPECT_EQ(w.Graph(),
              (std::vector<std::string>{"5;5;01000", "7;7;10000", "0;0;00011", "60;0;00101", "30;52;00110"}));
}

// A document directly in the 3D folder opens with its title but without a file path, so a later
// plain save asks where to write instead of replacing the sample. A folder below it does not count
// as the sample folder.
TEST(DocumentFile, ADocumentOfTheSampleFolderHasNoFileOfItsOwn) {
    AppFolder app;
    const std::string doc = VersionOneDocument("", 0);
    const struct {
        const char* where;
        bool keepsFile;
    } cases[] = {{"Velmoran Preferences/3D/Cube.vmn", false},
                 {"Velmoran Preferences/3D/more/Cube.vmn", true},
                 {"elsewhere/Cube.vmn", true}};
    for (const auto& c : cases) {
        const fw::FolderItem file = app.Write(c.where, doc);
        Window w;
        ASSERT_TRUE(df::OuvrirDocument(w.doc, file));
        EXPECT_EQ(w.doc.FichierOuvert.empty(), !c.keepsFile) << c.where;
        EXPECT_EQ(w.doc.Title, "Cube.vmn");
    }
}

// A picture that is gone does not stop the opening. The document is read, one message names the
// path, and the display flag is turned off and disabled.
TEST(DocumentFile, AMissingPictureIsReportedInTheInterfaceLanguage) {
    AppFolder app;
    GlobalsGuard globals;
    Window a;
    a.doc.ImageImportee = OuvrirImageDocument(app.Write("gone.bmp", filetest::BmpBytes()));
    a.doc.CheminImageImportee = app.Item("gone.bmp").Path();
    a.doc.ListeParametresAffichageWindow[10] = true;
    const std::string text = df::TexteDocument(a.doc, "K.vmn");
    // The picture had to exist while the document was built, and must be gone before the document
    // is opened.
    std::filesystem::remove(app.Path() / "gone.bmp");
    const fw::FolderItem file = app.Write("K.vmn", text);
    const std::string p = a.doc.CheminImageImportee;
    // The language is matched without regard to case, and an unknown or empty one gets the English
    // message. The texts are compared exactly, down to the space that ends the Spanish one.
    const struct {
        const char* language;
        std::string message;
    } cases[] = {{"french", "Image " + p + " introuvable"},    {"english", "Picture " + p + " not found"},
                 {"SPANISH", "Imagen " + p + " no trouvada "}, {"cymraeg", "Lliun " + p + " not found"},
                 {"deutsch", "Picture " + p + " not found"},   {"", "Picture " + p + " not found"}};
    for (const auto& c : cases) {
        Globals::LangueCompilation = c.language;
        Window b;
        ASSERT_TRUE(df::OuvrirDocument(b.doc, file));
        EXPECT_EQ(b.messages, std::vector<std::string>{c.message}) << c.language;
        EXPECT_FALSE(b.doc.ListeParametresAffichageWindow[10]);
        EXPECT_FALSE(b.doc.ListeParametresAffichageEnabledWindow[10]);
        EXPECT_EQ(b.doc.CheminImageImportee, p) << "the path is written again by the next save";
    }
}

// Damaged files: each opens as far as it can be read, with a message saying
// what was not read, or is refused with a message and leaves the window as it
// was.
TEST(DocumentFile, DamagedFilesOpenAsFarAsTheyCanBeReadOrAreRefused) {
    AppFolder app;
    GlobalsGuard globals;
    Window good;
    good.AddPoint(10, 10);
    good.AddPoint(20, 20, true);
    good.doc.LargeurBande = 7;
    const std::string whole = df::TexteDocument(good.doc, "Good.vmn");
    // More points than the reader accepts. The count agrees with the lines present, so the refusal
    // comes from the size and not from a mismatch.
    std::string manyLines = VersionOneDocument("", 12000);
    for (int i = 0; i < 12000; ++i) manyLines += "1*1*0*/\n";

    // Link codes are made symmetric, with the row of the earlier point deciding. Cutting six
    // characters removes the codes of the second point, yet "10" comes back from the "01" of the
    // first. In the wrong-length case "0123456" is cut to "012"; its 1 and 2 become the first
    // codes of rows 2 and 3, and the 1 in row 3 is dropped because row 2 has nothing there. The
    // explicit length 17 keeps the zero bytes in the binary text.
    const struct {
        const char* name;
        std::string content;
        bool opens;
        std::vector<std::string> graph;
    } cases[] = {
        {"truncated in line 2", whole.substr(0, whole.find("Fin 1 ligne") + 20), true, {}},
        {"truncated in a point line", whole.substr(0, whole.size() - 6), true, {"10;10;01", "20;20;10"}},
        {"garbage fields", "abc*def*ghi*\n\x01\x02*zz\n", true, {}},
        {"count above the lines present", VersionOneDocument("1*2*0*/\n3*4*0*/\n", 50), true, {"1;2;00", "3;4;00"}},
        {"negative count", VersionOneDocument("1*2*0*/\n", -4), true, {"1;2;0"}},
        {"link strings of the wrong length",
         VersionOneDocument("1*1*0123456*/\n2*2**/\n3*3*01*/\n", 3),
         true,
         {"1;1;012", "2;2;100", "3;3;200"}},
        {"coordinates that are no numbers",
         VersionOneDocument("abc*1.5e*0*/\n*-*0*/\n1e300*-7E-1*0*/\n", 3),
         true,
         {"0;1.5;000", "0;0;000", "1e+09;-7E-1;000"}},
        {"more points than a document may hold", manyLines, false, {"10;10;01", "20;20;10"}},
        {"empty file", "", false, {"10;10;01", "20;20;10"}},
        {"binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR*", 17), false, {"10;10;01", "20;20;10"}},
        {"text without fields", "hello\nworld\n", false, {"10;10;01", "20;20;10"}},
    };
    for (const auto& c : cases) {
        const fw::FolderItem file = app.Write("bad.vmn", c.content);
        Window w("Before.vmn");
        // Refused files are opened into a window that already has two linked points, so that a
        // graph emptied or extended by a failed opening would show.
        if (!c.opens) {
            w.AddPoint(10, 10);
            w.AddPoint(20, 20, true);
        }
        const double width = w.doc.LargeurBande;
        EXPECT_EQ(df::OuvrirDocument(w.doc, file), c.opens) << c.name;
        EXPECT_EQ(w.Graph(), c.graph) << c.name;
        // Exactly one message in both outcomes: what could not be read, or why the file was
        // refused.
        EXPECT_EQ(w.messages.size(), 1u) << c.name;
        if (!c.opens) {
            EXPECT_EQ(w.doc.Title, "Before.vmn") << c.name;
            EXPECT_EQ(w.doc.LargeurBande, width) << c.name;
            // The refusal must come before the model is touched: no redraw, and title and width as
            // they were.
            EXPECT_EQ(w.redraws, 0) << c.name;
        }
    }
}

TEST(DocumentFile, ValuesReadFromFilesAreBounded) {
    AppFolder app;
    GlobalsGuard globals;
    // Some values are limited to the nearest bound, others replaced by a default. Divisions stay
    // within 0 to 8 and bands within 1 to 15, and a colour of 300/-5/12 becomes 255/0/12. A grid
    // step of 0 or 1e12 gives 30, and a faulty weave is replaced as a whole. "CELTIQUE" keeps its
    // capitals.
    const struct {
        int field;
        const char* text;
        std::function<std::string(const DocumentModel&)> get;
        std::string expected;
    } cases[] = {
        {15, "99999999999", [](const DocumentModel& d) { return fw::Str(d.NbDivisions); }, "8"},
        {15, "-3", [](const DocumentModel& d) { return fw::Str(d.NbDivisions); }, "0"},
        {21, "0", [](const DocumentModel& d) { return fw::Str(d.PasDuReseau); }, "30"},
        {21, "1e12", [](const DocumentModel& d) { return fw::Str(d.PasDuReseau); }, "30"},
        {22, "hexagonal", [](const DocumentModel& d) { return d.TypeGrille; }, "carree"},
        {22, "SansGrille",
         [](const DocumentModel& d) {
             std::string s = d.TypeGrille;
             for (int i = 1; i <= 4; ++i) s += B(d.ListeParametresGrilleBooleanWindow[i]);
             return s;
         },
         "SansGrille0001"},
        {23, "", [](const DocumentModel& d) { return d.TypeEntrelacs + "|" + d.ListeParametresCourbeStringWindow[1]; },
         "arrondi|arrondi"},
        {23, "CELTIQUE", [](const DocumentModel& d) { return d.TypeEntrelacs; }, "CELTIQUE"},
        {43, "100000", [](const DocumentModel& d) { return fw::Str(d.NombreBandesDegrade); }, "15"},
        {43, "0", [](const DocumentModel& d) { return fw::Str(d.NombreBandesDegrade); }, "1"},
        {44, "300/-5/12", [](const DocumentModel& d) { return C(d.CouleurFondCanvas); }, "255/0/12"},
        {50, "2;x;/", [](const DocumentModel&) { return Globals::ArmureTissus; }, "0;1;/1;0;/"},
    };
    for (const auto& c : cases) {
        Window a;
        std::string text = df::TexteDocument(a.doc, "B.vmn");
        auto lines = df::DecouperLignes(text);
        std::string line1;
        for (int n = 1; n <= 57; ++n)
            line1 += (n == c.field ? std::string(c.text) : fw::NthField(lines[0], "*", n)) + (n < 57 ? "*" : "");
        const std::string rest = text.substr(lines[0].size());
        Window b;
        ASSERT_TRUE(df::OuvrirDocument(b.doc, app.Write("B.vmn", line1 + rest)));
        EXPECT_EQ(c.get(b.doc), c.expected) << "field " << c.field << " = " << c.text;
    }
    // Line 3: the harmony is one of the three.
    Window a;
    a.doc.HarmonieChoisie = 7;
    Window b;
    ASSERT_TRUE(df::OuvrirDocument(b.doc, app.Write("H.vmn", df::TexteDocument(a.doc, "H.vmn"))));
    EXPECT_EQ(b.doc.HarmonieChoisie, 1);
}

TEST(DocumentFile, OpeningRunsTheColourRefreshThenOneFullRedraw) {
    AppFolder app;
    Window a;
    a.AddPoint(1, 1);
    const fw::FolderItem file = app.Write("K.vmn", df::TexteDocument(a.doc, "K.vmn"));
    Window w;
    std::vector<std::string> calls;
    // Stands in for a colour refresh that asks for a redraw itself. This accounts for the second
    // of the three calls expected below.
    w.doc.Hooks.RafraichirCouleurs = [&](DocumentModel& d) {
        calls.push_back("colours rows=" + fw::Str(d.ListBoxPointsGraphe.ListCount()));
        d.RequestRedraw();
    };
    // The window's own hook is kept and called from the wrapper, so that its redraw work still
    // takes place. It has to be copied first, since the next statement replaces it.
    auto redraw = w.doc.Hooks.DessinDesEntrelacs;
    w.doc.Hooks.DessinDesEntrelacs = [&](DocumentModel& d, std::string_view mode) {
        calls.push_back(std::string("redraw ") + std::string(mode) + " " + B(d.ModeRefreshRedessinerLeFond) +
                        B(d.ModeRefreshNouveauGraphe) + B(d.ModeRefreshMemeGrapheNouveauxParametres) + B(d.ModeExport));
        redraw(d, mode);
    };
    // Turned on beforehand to show that opening clears it: the last digit of "1110" is this flag,
    // after the three refresh flags that must be on.
    w.doc.ModeExport = true;
    ASSERT_TRUE(df::OuvrirDocument(w.doc, file));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "colours rows=1") << "the colour refresh runs on the merged graph";
    EXPECT_EQ(calls[2], "redraw ImageBuffer 1110") << "then a full redraw, not an export";
    EXPECT_EQ(w.doc.CompteurUndoRedo, 1) << "the two redraws of one document record one state";
    EXPECT_EQ(w.doc.PointeurUndoRedo, 1);
}

// ---- Saving ------------------------------------------------------------------

TEST(DocumentFile, SaveAsksForAFileOnlyWhenTheWindowHasNone) {
    AppFolder app;
    Window w;
    w.AddPoint(1, 1);
    std::vector<std::string> asked;
    fw::FolderItem answer = app.Item("First.vmn");
    // Captures by reference, so changing answer later changes what the dialog returns, and asked
    // counts how often it was opened.
    auto dialog = [&](std::string_view proposed) {
        asked.emplace_back(proposed);
        return answer;
    };
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "Save", dialog));
    EXPECT_EQ(asked, std::vector<std::string>{"NewFile.vmn"});
    EXPECT_EQ(w.doc.FichierOuvert, app.Item("First.vmn").Path());
    EXPECT_EQ(w.doc.Title, "First.vmn");
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "save", dialog));
    EXPECT_EQ(asked.size(), 1u) << "a window with a file saves without asking";

    answer = app.Item("Second.vmn");
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "SAVEAS", dialog));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(w.doc.Title, "Second.vmn");
    EXPECT_EQ(FieldOf(app.Read("Second.vmn"), 1, 1), "Second.vmn");
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "Save", dialog));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(w.doc.FichierOuvert, app.Item("Second.vmn").Path());

    // An unknown or empty mode is refused before a dialog opens, so the count of questions stays
    // at 2.
    EXPECT_FALSE(df::EnregistrerDocument_2(w.doc, "Enregistrer", dialog));
    EXPECT_FALSE(df::EnregistrerDocument_2(w.doc, "", dialog));
    EXPECT_EQ(asked.size(), 2u);
}

TEST(DocumentFile, ACompletedSaveEndsTheHistoryAndACancelledOneChangesNothing) {
    AppFolder app;
    Window w("Knot.vmn");
    w.doc.FichierOuvert = app.Item("Knot.vmn").Path();
    // A redraw after a new point records one state and writes one snapshot file, so three rounds
    // give three of each.
    for (int i = 0; i < 3; ++i) {
        w.AddPoint(i, i);
        w.doc.RequestRedraw();
    }
    ASSERT_EQ(w.doc.CompteurUndoRedo, 3);
    ASSERT_EQ(app.Snapshots().size(), 3u);

    // The empty item means a cancelled dialog. The history, the snapshots and the title must still
    // be there, since the work is unsaved.
    EXPECT_FALSE(df::EnregistrerDocument_2(w.doc, "SaveAs", [](std::string_view) { return fw::FolderItem(); }));
    EXPECT_EQ(w.doc.CompteurUndoRedo, 3);
    EXPECT_EQ(w.doc.Title, "Knot.vmn");
    EXPECT_EQ(app.Snapshots().size(), 3u);
    EXPECT_FALSE(app.Exists("Knot.vmn"));

    // Removes the snapshot of state 2 by hand, so the clean-up after the save meets a missing file
    // between two present ones.
    std::filesystem::remove(app.Path() / ".DossierTemp" / UndoHistory::NomEtat(w.doc, 2));
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "SaveAs", Choose(app.Item("Other.vmn"))));
    EXPECT_TRUE(app.Snapshots().empty()) << "a missing snapshot does not keep the others";
    EXPECT_EQ(w.doc.CompteurUndoRedo, 0);
    EXPECT_EQ(w.doc.PointeurUndoRedo, 0);
    EXPECT_EQ(w.doc.Title, "Other.vmn");
}

// Three situations in turn: a locked target, an unrelated file with a similar name next to the
// document, and a target folder that does not exist. The history may be dropped after a successful
// save, not after a failed one, as it still holds the unsaved steps.
TEST(DocumentFile, AFailedSaveKeepsThePreviousFileTheHistoryAndSaysSo) {
    AppFolder app;
    Window w;
    w.AddPoint(1, 1);
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "SaveAs", Choose(app.Item("Knot.vmn"))));
    const std::string before = app.Read("Knot.vmn");
    w.AddPoint(2, 2);
    w.doc.RequestRedraw();
    ASSERT_EQ(w.doc.CompteurUndoRedo, 1);
    // A locked document is not replaced: the save fails and says why.
    namespace fs = std::filesystem;
    // Replaces the permissions by read-only. On POSIX systems a rename over such a file succeeds
    // when the folder is writable, so a save that swaps files has to look at the lock of the file
    // itself.
    fs::permissions(app.Path() / "Knot.vmn", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(df::EnregistrerDocument_2(w.doc, "Save"));
    EXPECT_EQ(app.Read("Knot.vmn"), before);
    EXPECT_EQ(w.messages, std::vector<std::string>{"The document could not be saved as \"Knot.vmn\". The file is "
                                                   "locked: it is read-only. The previous file is kept."});
    EXPECT_EQ(w.doc.CompteurUndoRedo, 1) << "the history is kept";
    EXPECT_EQ(app.Snapshots().size(), 1u);
    // Adds the write permission again, so that the next save can replace the file.
    fs::permissions(app.Path() / "Knot.vmn", fs::perms::owner_write, fs::perm_options::add);

    // A file of the user's beside the document, whatever its name, is no
    // working file of the save: it stays as it is.
    app.Write("Knot.vmn.new", before.substr(0, 40));
    // No lock now, so the save goes through: the count in field 2 is 2, the point added after the
    // first save included.
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "Save"));
    EXPECT_EQ(fw::NthField(df::DecouperLignes(app.Read("Knot.vmn"))[0], "*", 2), "2");
    EXPECT_EQ(app.Read("Knot.vmn.new"), before.substr(0, 40));

    // A folder that is gone: the save fails, the window keeps its file.
    const std::string file = w.doc.FichierOuvert;
    EXPECT_FALSE(df::EnregistrerDocument_2(w.doc, "SaveAs", Choose(app.Item("missing/K.vmn"))));
    EXPECT_EQ(w.doc.FichierOuvert, file);
    ASSERT_EQ(w.messages.size(), 2u);
    // There was no file there: nothing is said to be kept.
    EXPECT_EQ(w.messages[1], "The document could not be saved as \"K.vmn\". The folder does not exist.");
}

// With this writer a save under another name is a copy: the window keeps its title, its file and
// its history. A plain save to the window's own file does end the history.
TEST(DocumentFile, TheOlderWriterSavesAsWithoutTakingTheFile) {
    AppFolder app;
    Window w("A.vmn");
    w.doc.FichierOuvert = app.Item("A.vmn").Path();
    w.AddPoint(1, 1);
    w.doc.RequestRedraw();
    ASSERT_TRUE(df::EnregistrerDocument_1(w.doc, "saveas", Choose(app.Item("B.vmn"))));
    // The name field follows the target file, not the title, which is still "A.vmn".
    EXPECT_EQ(FieldOf(app.Read("B.vmn"), 1, 1), "B.vmn");
    EXPECT_EQ(w.doc.Title, "A.vmn");
    EXPECT_EQ(w.doc.FichierOuvert, app.Item("A.vmn").Path());
    EXPECT_EQ(w.doc.CompteurUndoRedo, 1);
    ASSERT_TRUE(df::EnregistrerDocument_1(w.doc, "Save"));
    EXPECT_EQ(w.doc.CompteurUndoRedo, 0);
    // For the same document and target both writers write the same text.
    const std::string older = app.Read("A.vmn");
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "Save"));
    EXPECT_EQ(app.Read("A.vmn"), older);
}

// This mode writes the current state as a snapshot without a dialog. Title and history stay
// unchanged, because it is part of the undo history and not a save by the user.
TEST(DocumentFile, TheSnapshotModeWritesTheStateOfThePointer) {
    AppFolder app;
    Window w("Knot.vmn");
    w.AddPoint(1, 1);
    // Set directly, without redraws, so the snapshot folder holds just the file written by the
    // next call. The pointer supplies the number at the end of its name.
    w.doc.PointeurUndoRedo = w.doc.CompteurUndoRedo = 4;
    ASSERT_TRUE(df::EnregistrerDocument_2(w.doc, "FichierTemporaire"));
    const std::string name = ".Temp_Knot.vmn_" + fw::Str(w.doc.NumeroDocument) + "_4.vmn";
    EXPECT_EQ(app.Snapshots(), std::vector<std::string>{name});
    // The snapshot names itself in field 1, as a document saved under that name would.
    EXPECT_EQ(FieldOf(app.Read(".DossierTemp/" + name), 1, 1), name);
    EXPECT_EQ(w.doc.Title, "Knot.vmn");
    EXPECT_EQ(w.doc.CompteurUndoRedo, 4);
}

// ---- Style, one text, picture ---------------------------------------------------

TEST(DocumentFile, ImportingAStyleChangesTheSettingsAndNotTheGraph) {
    AppFolder app;
    GlobalsGuard globals;
    Window source;
    source.AddPoint(100, 100);
    source.doc.LargeurBande = 22;
    source.doc.TypeEntrelacs = "zellige";
    source.doc.PopupMenuTypeEntrelacsText = "Kolam 1";
    source.doc.ListeParametresCouleursBooleanWindow[1] = true;
    source.doc.ListeParametresAffichageWindow[10] = true;
    source.doc.ListeParametresAffichageWindow[11] = true;
    source.doc.NombreBandesDegrade = 3;
    const fw::FolderItem file = app.Write("Style.vmn", df::TexteDocument(source.doc, "Style.vmn"));

    Window w("Mine.vmn");
    w.AddPoint(1, 2);
    w.doc.FichierOuvert = "/somewhere/Mine.vmn";
    const auto graph = w.Graph();
    EXPECT_FALSE(df::ImporterUnStyle(w.doc, fw::FolderItem())) << "a cancelled dialog does nothing";
    EXPECT_EQ(w.redraws, 0);
    ASSERT_TRUE(df::ImporterUnStyle(w.doc, file));
    EXPECT_EQ(w.Graph(), graph);
    EXPECT_EQ(w.doc.Title, "Mine.vmn");
    EXPECT_EQ(w.doc.FichierOuvert, "/somewhere/Mine.vmn");
    EXPECT_EQ(w.doc.LargeurBande, 22);
    EXPECT_EQ(w.doc.TypeEntrelacs, "zellige");
    EXPECT_EQ(w.doc.ListeParametresCourbeStringWindow[1], "zellige");
    EXPECT_EQ(w.doc.PopupMenuTypeEntrelacsText, "Kolam 1");
    EXPECT_TRUE(w.doc.ListeParametresCouleursBooleanWindow[1]);
    // Flags 10 and 11 are on in the source and off here, so these two are not taken over with the
    // style.
    EXPECT_FALSE(w.doc.ListeParametresAffichageWindow[10]);
    EXPECT_FALSE(w.doc.ListeParametresAffichageWindow[11]);
    EXPECT_EQ(w.doc.ComboBoxNbBandesDegradeText, "3");
    EXPECT_EQ(w.doc.NombreBandesDegrade, 3);
    EXPECT_EQ(w.redraws, 1);
    // The background and the parameters have to be drawn again, but the graph is the same one, so
    // it is not announced as new.
    EXPECT_TRUE(w.doc.ModeRefreshRedessinerLeFond);
    EXPECT_FALSE(w.doc.ModeRefreshNouveauGraphe);
    EXPECT_TRUE(w.doc.ModeRefreshMemeGrapheNouveauxParametres);

    // A file without document content is refused with one message, and the width imported before
    // stays at 22.
    EXPECT_FALSE(df::ImporterUnStyle(w.doc, app.Write("x.txt", "no document here")));
    EXPECT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.doc.LargeurBande, 22);
}

// The same format read from a string in memory. In contrast to opening a file, which appends, this
// replaces the points already in the window.
TEST(DocumentFile, ADocumentInOneTextReplacesTheGraph) {
    AppFolder app;
    GlobalsGuard globals;
    Window source;
    source.AddPoint(10, 20);
    source.AddPoint(30, 40, true);
    source.doc.LargeurBande = 9;
    source.doc.ListeCouleursBoucles = "0.1 0.2 0.3/";
    source.doc.ListeParametresAffichageWindow[11] = false;
    source.doc.ListeParametresCourbeBooleanWindow[4] = true;
    // The name contains a star and the word that also occurs in the end marks, so a reader that
    // cuts the text at "ligne" or at an unescaped star would fail here.
    const std::string text = df::TexteDocument(source.doc, "lignes*ligne.vmn");

    Window w;
    for (int i = 0; i < 5; ++i) w.AddPoint(i, i);
    w.doc.ListeParametresAffichageWindow[11] = true;
    df::OuvrirDocumentInterne(w.doc, text);
    EXPECT_EQ(w.doc.Title, "lignes*ligne.vmn") << "the letters \"ligne\" in the name cut nothing";
    EXPECT_EQ(w.Graph(), source.Graph());
    EXPECT_EQ(w.doc.LargeurBande, 9);
    EXPECT_EQ(w.doc.ListeCouleursBoucles, "0.1 0.2 0.3/") << "no line break reaches a field";
    EXPECT_TRUE(w.doc.ListeParametresCourbeBooleanWindow[4]);
    EXPECT_TRUE(w.doc.ListeParametresAffichageWindow[11]) << "field 56 is not read";
    EXPECT_EQ(w.redraws, 1);

    // A count above the records present reads the records there are; an empty
    // text empties the title and the graph.
    std::string more = text;
    // The first "*2*" in the text is the point count, which follows the name directly. It now
    // claims 9 points while two are present.
    more.replace(more.find("*2*"), 3, "*9*");
    df::OuvrirDocumentInterne(w.doc, more);
    EXPECT_EQ(w.Graph().size(), 2u);
    // Link codes come out as a document reader leaves them: only the format's,
    // no point linked to itself, both ends alike.
    std::string codes = text;
    // Row 1 changes from "01" to "1X". Its first code would link the point to itself and is
    // dropped, and X is no code of the format. Row 1 then has no link to point 2, so the code in
    // row 2 is cleared as well.
    codes.replace(codes.find("*01*/"), 5, "*1X*/");
    df::OuvrirDocumentInterne(w.doc, codes);
    EXPECT_EQ(w.Graph(), (std::vector<std::string>{"10;20;00", "30;40;00"}));
    df::OuvrirDocumentInterne(w.doc, "");
    EXPECT_EQ(w.doc.Title, "");
    EXPECT_TRUE(w.Graph().empty());
}

// A picture counts as imported once it has been decoded. Path, display flag and enabled flag are
// then set together and one redraw follows; a cancelled dialog changes nothing.
TEST(DocumentFile, ImportingAPicture) {
    AppFolder app;
    const fw::FolderItem a = app.Write("a.bmp", filetest::BmpBytes());
    const fw::FolderItem b = app.Write("b.bmp", filetest::BmpBytes());
    Window w;
    EXPECT_FALSE(df::ImporterUneImage(w.doc, fw::FolderItem()));
    EXPECT_EQ(w.redraws, 0);
    EXPECT_EQ(w.doc.ImageImportee, nullptr);

    ASSERT_TRUE(df::ImporterUneImage(w.doc, a));
    EXPECT_EQ(w.doc.CheminImageImportee, a.Path());
    EXPECT_TRUE(w.doc.ListeParametresAffichageWindow[10]);
    EXPECT_TRUE(w.doc.ListeParametresAffichageEnabledWindow[10]);
    EXPECT_EQ(w.redraws, 1);
    // The user may have hidden the picture; importing another one must show it again.
    w.doc.ListeParametresAffichageWindow[10] = false;
    ASSERT_TRUE(df::ImporterUneImage(w.doc, b));
    EXPECT_EQ(w.doc.CheminImageImportee, b.Path());
    EXPECT_TRUE(w.doc.ListeParametresAffichageWindow[10]);

    // A file that is no picture keeps the picture the window has.
    const auto picture = w.doc.ImageImportee;
    // Refused with a message, without a redraw: the count stays at the 2 of the successful
    // imports, and a save still writes the path of the earlier picture.
    EXPECT_FALSE(df::ImporterUneImage(w.doc, app.Write("notes.txt", "not a picture")));
    EXPECT_EQ(w.doc.ImageImportee, picture);
    EXPECT_EQ(w.doc.CheminImageImportee, b.Path());
    EXPECT_TRUE(w.doc.ListeParametresAffichageWindow[10]);
    EXPECT_EQ(w.messages.size(), 1u);
    EXPECT_EQ(w.redraws, 2);
    EXPECT_EQ(FieldOf(df::TexteDocument(w.doc, "K.vmn"), 1, 54), b.Path());
}

// The window may close after a completed save or an explicit "don't save". A cancelled dialog or a
// failed save keeps it open with its history, as the user would otherwise lose the work.
TEST(DocumentFile, ClosingNeverLosesWork) {
    const struct {
        const char* what;
        app::SaveAnswer answer;
        const char* target;  // what the save dialog gives: a file, "" for a cancel
        bool closes, snapshotsLeft, saved;
    } cases[] = {
        {"save", app::SaveAnswer::Save, "Knot.vmn", true, false, true},
        {"save, dialog cancelled", app::SaveAnswer::Save, "", false, true, false},
        {"save that fails", app::SaveAnswer::Save, "missing/Knot.vmn", false, true, false},
        {"don't save", app::SaveAnswer::DontSave, "Knot.vmn", true, false, false},
        {"cancel", app::SaveAnswer::Cancel, "Knot.vmn", false, true, false},
    };
    for (const auto& c : cases) {
        AppFolder app;
        Window w;
        w.AddPoint(1, 1);
        // Two points with a redraw after each record two states, the number that must remain when
        // the window stays open.
        w.doc.RequestRedraw();
        w.AddPoint(2, 2);
        w.doc.RequestRedraw();
        // An empty target becomes an empty item, the sign of a cancelled dialog.
        // "missing/Knot.vmn" lies in a folder that does not exist, which makes the save fail.
        const fw::FolderItem target = *c.target ? app.Item(c.target) : fw::FolderItem();
        EXPECT_EQ(df::FermerApresQuestion(w.doc, c.answer, Choose(target)), c.closes) << c.what;
        // Closing removes the snapshots, also when the user chose not to save. They remain in the
        // cases where the window stays open.
        EXPECT_EQ(!app.Snapshots().empty(), c.snapshotsLeft) << c.what;
        EXPECT_EQ(app.Exists("Knot.vmn"), c.saved) << c.what;
        if (!c.closes) {
            EXPECT_EQ(w.doc.CompteurUndoRedo, 2) << "the window keeps its history: " << c.what;
        }
    }
}

}  // namespace
