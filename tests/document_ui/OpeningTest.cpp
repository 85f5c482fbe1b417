// Opening a document window: without a preferences file it holds exactly the
// factory values and the values of every open; with one, the file's settings,
// except what every open sets. The floating controls are out of view, the
// create-point tool is pressed, the swatches show their colours, the curve
// labels the parameters, and the canvas has a picture from the start.
#include <cmath>
#include <string>
#include <variant>

#include "DocumentUiFixture.h"
#include "app/ui/InterfacePictures.h"
#include "document/Preferences.h"
#include "framework/core/Text.h"

namespace doctest {
namespace {

using Value = std::variant<double, int32_t, bool, std::string>;

// Turns a value into text so that one loop can compare doubles, integers, flags and strings alike.
// A variant holds one alternative at a time, so the order of the tests does not matter, and the
// last line can take the string outright because the other three are ruled out. Strings get
// quotes: the text "1" does not pass for the number 1, and an empty string still shows in a
// failure message.
std::string Show(const Value& v) {
    if (auto* d = std::get_if<double>(&v)) return fw::Str(*d);
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    return "\"" + std::get<std::string>(v) + "\"";
}

// Writes a colour as a hash sign and two upper-case hex digits per channel, so Color(10, 20, 30)
// gives #0A141E. The seven characters and the closing zero fill the eight bytes exactly; with
// channels in 0 to 255 nothing is cut off.
std::string Hex(fw::Color c) {
    char s[8];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", c.r, c.g, c.b);
    return s;
}

TEST_F(DocumentUiTest, WithoutPreferencesEveryValueIsTheFactoryOne) {
    auto w = NewDocument();
    const DocumentModel& d = w->Document();
    const struct {
        const char* name;
        // The string entries in the table are spelled std::string(...) on purpose. Under the first
        // C++17 rules for variant a bare literal would turn into the bool alternative, since
        // pointer to bool is a built-in conversion and is preferred to building a string. Likewise
        // int32_t{0} and 10.0 name the alternative they mean.
        Value actual, expected;
    } values[] = {
        // Curve parameters.
        {"LargeurBande", d.LargeurBande, 10.0},
        {"LargeurContours", d.LargeurContours, 0.25},
        {"LargeurTraitMedian", d.LargeurTraitMedian, 1.0},
        {"AngleCroisement", d.AngleCroisement, 0.7853981633974483},
        {"CoeffCotesPetitAngle", d.CoeffCotesPetitAngle, 0.8},
        {"AngleLimiteCoin", d.AngleLimiteCoin, 3.159045946109736},
        {"CoeffCotesGrandAngle", d.CoeffCotesGrandAngle, 1.0},
        {"CoeffPointes", d.CoeffPointes, 1.0},
        {"CoeffLongueurPointeCoin", d.CoeffLongueurPointeCoin, 1.0},
        {"AngleTangenteCoin", d.AngleTangenteCoin, 1.5707963267948966},
        {"DeltaCroisement", d.DeltaCroisement, 0.0},
        {"DeltaCroisementP", d.DeltaCroisementP, 0.0},
        {"CoeffLargeurBandeT", d.CoeffLargeurBandeT, 1.5},
        {"CoeffTangenteT", d.CoeffTangenteT, 1.0},
        {"CoeffLargeurBandeL", d.CoeffLargeurBandeL, 1.5},
        {"CoeffTangenteL", d.CoeffTangenteL, 1.0},
        {"AngleOndulation", d.AngleOndulation, 0.3490658503988659},
        {"AnglePLume", d.AnglePLume, 0.7853981633974483},
        {"AngleLimiteVoronoi", d.AngleLimiteVoronoi, 1.5882496193148399},
        {"NbDivisions", d.NbDivisions, int32_t{0}},
        {"LongueurTangenteCoin", d.LongueurTangenteCoin, 17.0},
        {"TypeEntrelacs", d.TypeEntrelacs, std::string("arrondi")},
        {"median method", d.ListeParametresCourbeStringWindow[1], std::string("arrondi")},
        {"DessinPointsDeControle", d.DessinPointsDeControle, false},
        {"DessinCoffrages", d.DessinCoffrages, false},
        // Colours and loop colours.
        {"CouleurFond", Hex(d.CouleurFond), std::string("#BDE38C")},
        {"CouleurContour", Hex(d.CouleurContour), std::string("#000000")},
        {"CouleurTraitMedian", Hex(d.CouleurTraitMedian), std::string("#1C1C65")},
        {"CouleurFondCanvas", Hex(d.CouleurFondCanvas), std::string("#404C7F")},
        {"CouleurGrille", Hex(d.CouleurGrille), std::string("#C8C8C8")},
        {"CouleurPolygonesGrapheStart", Hex(d.CouleurPolygonesGrapheStart), Hex(fw::Color::HSV(0.1, 0.7, 0.7))},
        {"CouleurPolygonesGrapheEnd", Hex(d.CouleurPolygonesGrapheEnd), Hex(fw::Color::HSV(0.3, 0.7, 0.7))},
        {"CouleurPolygonesEntrelacsStart", Hex(d.CouleurPolygonesEntrelacsStart), Hex(fw::Color::HSV(0.2, 0.7, 0.7))},
        {"CouleurPolygonesEntrelacsEnd", Hex(d.CouleurPolygonesEntrelacsEnd), Hex(fw::Color::HSV(0.8, 0.7, 0.7))},
        {"HarmonieChoisie", d.HarmonieChoisie, int32_t{1}},
        {"PourcentageTeinte", d.PourcentageTeinte, 1.0},
        {"PourcentageSaturation", d.PourcentageSaturation, 0.0},
        {"PourcentageLuminosite", d.PourcentageLuminosite, 0.0},
        {"NombreBandesDegrade", d.NombreBandesDegrade, int32_t{1}},
        {"ListeCouleursBoucles", d.ListeCouleursBoucles, std::string()},
        {"ListeCouleursBouclesTM", d.ListeCouleursBouclesTM, std::string()},
        {"ListeCouleursBouclesC", d.ListeCouleursBouclesC, std::string()},
        {"ListeCouleursBouclesDegradesBandes", d.ListeCouleursBouclesDegradesBandes, std::string()},
        // Grid.
        {"PasDuReseau", d.PasDuReseau, int32_t{30}},
        {"grid step copy", d.ListeParametresGrilleDoubleWindow[1], 30.0},
        {"TypeGrille", d.TypeGrille, std::string("carree")},
        {"AngleOrientationGrille", d.AngleOrientationGrille, int32_t{0}},
        // Tools, selection, flags, undo.
        {"AucunLienChoisi", d.AucunLienChoisi, true},
        {"PremierPointChoisi", d.PremierPointChoisi, false},
        {"NbCotesPolygone", d.NbCotesPolygone, int32_t{3}},
        {"TypeSommet", d.TypeSommet, std::string("4;4;4;4")},
        {"NbIterationsSierpinski", d.NbIterationsSierpinski, int32_t{1}},
        {"Saut", d.Saut, int32_t{0}},
        {"TypePolygone", d.TypePolygone, int32_t{0}},
        {"DessinerUnPolygone", d.DessinerUnPolygone, false},
        {"SelectionNonVide", d.SelectionNonVide, false},
        {"SelectionCopieNonVide", d.SelectionCopieNonVide, false},
        {"ModeRefreshRedessinerLeFond", d.ModeRefreshRedessinerLeFond, true},
        {"ModeRefreshNouveauGraphe", d.ModeRefreshNouveauGraphe, true},
        {"ModeRefreshMemeGrapheNouveauxParametres", d.ModeRefreshMemeGrapheNouveauxParametres, true},
        {"ModeExport", d.ModeExport, false},
        {"ExportAllLayers", d.ExportAllLayers, true},
        {"CompteurUndoRedo", d.CompteurUndoRedo, int32_t{0}},
        {"graph rows", d.ListBoxPointsGraphe.ListCount(), int32_t{0}},
        // Process-wide interface settings.
        {"LangueCompilation", Globals::LangueCompilation, std::string("english")},
        {"TaillePolice", Globals::TaillePolice, int32_t{9}},
    };
    // EXPECT lets the loop run on after a mismatch, so a single run reports every value that
    // differs, each under its name.
    for (const auto& v : values) EXPECT_EQ(Show(v.actual), Show(v.expected)) << v.name;

    // Display switches 1, 3, 4, 5, 6, 16 and 17; curve switch 2 only; no grid switch.
    for (int i = 1; i <= 17; ++i) {
        // The switches are numbered from 1, and slot 0 of the list is left out of the check.
        // Switches 2 and 7 to 15 must be off, so a switch turned on by mistake fails as surely as
        // one left off.
        const bool on = i == 1 || i == 3 || i == 4 || i == 5 || i == 6 || i == 16 || i == 17;
        EXPECT_EQ(d.ListeParametresAffichageWindow[static_cast<size_t>(i)], on) << "display switch " << i;
    }
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(d.ListeParametresCourbeBooleanWindow[static_cast<size_t>(i)], i == 2) << "curve switch " << i;
        EXPECT_FALSE(d.ListeParametresGrilleBooleanWindow[static_cast<size_t>(i)]) << "grid switch " << i;
    }
}

TEST_F(DocumentUiTest, OpeningShowsTheDocumentInItsControls) {
    auto w = NewDocument();
    const DocumentModel& d = w->Document();

    // The create-point tool pressed, every other tool released.
    for (int i = 0; i < 16; ++i) {
        // The pressed state exists twice, in the window's button and in the document's record of
        // it. Both are checked because a change that updates just one would leave the picture of
        // the tools and the stored state at odds.
        EXPECT_EQ(w->CanvasLiaison(i)->EtatBouton(), i == 0) << "tool " << i;
        EXPECT_EQ(d.CanvasLiaison[static_cast<size_t>(i)].EtatBouton, i == 0) << "tool state " << i;
    }
    // The floating controls out of view.
    EXPECT_EQ(w->OvalDeuxiemePointSelectionne()->Left(), -10);
    EXPECT_EQ(w->CanvasMobile()->Left(), -100);
    EXPECT_EQ(w->CanvasMobile()->Top(), -100);
    EXPECT_EQ(w->CanvasSelection()->Top(), -100);
    // The swatches show their colours.
    EXPECT_EQ(w->RectangleCouleurCanvas1()->FillColor(), d.CouleurFondCanvas);
    // The swatches are compared with the document's own colours, not with fixed values: what
    // counts here is that control and document agree. The factory colours themselves are pinned
    // down by the test before.
    EXPECT_EQ(w->RectangleCouleurPolygonesGrapheStart()->FillColor(), d.CouleurPolygonesGrapheStart);
    EXPECT_EQ(w->RectangleCouleurPolygonesGrapheEnd()->FillColor(), d.CouleurPolygonesGrapheEnd);
    EXPECT_EQ(w->RectangleCouleurPolygonesEntrelacsStart()->FillColor(), d.CouleurPolygonesEntrelacsStart);
    EXPECT_EQ(w->RectangleCouleurPolygonesEntrelacsEnd()->FillColor(), d.CouleurPolygonesEntrelacsEnd);
    // The hidden band-count box shows the band count.
    EXPECT_EQ(w->ComboBoxNbBandesDegrade()->Text(), "1");
    // The fifteen entries match the band-count slider further down, which runs from 1 to 15. A
    // change to one range needs the same change to the other.
    EXPECT_EQ(w->ComboBoxNbBandesDegrade()->ListCount(), 15);
    // The value labels.
    const char* labels[] = {nullptr, "10", "0.25", "1", "0.8", "045°", "0", "0", "1.5",
                            "1.5",   "1",  "1",    "1", "090°", "1",   "1"};
    // The null at index 0 lets the index equal the number in the control's name. Labels 5 and 13
    // show angles, kept in radians, as whole degrees padded to three digits: 0.7853981633974483
    // reads "045°" and 1.5707963267948966 reads "090°". The cast result is used at once, so these
    // names must stay those of labels in the window.
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(dynamic_cast<fw::Label*>(w->FindControl("StaticTextParametreCourbe" + std::to_string(i)))->Text(),
                  labels[i])
            << "curve label " << i;
    // The rotation label is not padded, unlike the curve angles: "0°", not "000°". The grid label
    // reads "100%" at the factory step of 30, while its slider stands at 60, so the three figures
    // cannot be compared directly.
    const struct {
        const char* label;
        const char* text;
    } texts[] = {{"StaticTextAngleRotation", "0°"}, {"StaticTextNbCotesPolygone", "3"}, {"StaticTextsaut", "0"},
                 {"StaticTextSierpinski", "1"},     {"StaticTextNbBandesDegrade", "1"}, {"StaticTextPasDuReseau", "100%"}};
    for (const auto& t : texts) EXPECT_EQ(dynamic_cast<fw::Label*>(w->FindControl(t.label))->Text(), t.text) << t.label;
    // The sliders' working ranges: the middle cursor alone, at its value.
    const struct {
        SliderTroisCurseursState state;
        // A range may shrink to a single value: CanvasSliderSaut goes from 0 to 0. CanvasSliderS
        // and CanvasSliderL start at 1, the bottom of their range, not at 0.
        int32_t minimum, maximum, value;
    } sliders[] = {{d.CanvasSliderAngleRotation, 0, 180, 0}, {d.CanvasSliderNbCotesPolygone, 3, 50, 3},
                   {d.CanvasSliderSaut, 0, 0, 0},            {d.CanvasSliderSierpinski, 1, 5, 1},
                   {d.CanvasSliderNbBandesDegrade, 1, 15, 1}, {d.CanvasSliderT, -400, 400, 100},
                   {d.CanvasSliderS, 1, 100, 1},              {d.CanvasSliderL, 1, 100, 1},
                   {d.CanvasSliderPasDuReseau, 6, 300, 60}};
    for (const auto& s : sliders) {
        EXPECT_EQ(s.state.Contrainte, 4);
        EXPECT_EQ(s.state.Minimum, s.minimum);
        EXPECT_EQ(s.state.Maximum, s.maximum);
        EXPECT_EQ(s.state.ValeurCurseurM, s.value);
    }
    // Fifteen vertex configurations, the first chosen.
    EXPECT_EQ(w->PopupMenuTypeSommet()->ListCount(), 15);
    // The menu writes the configuration with dots, while the document's TypeSommet holds the same
    // one with semicolons, "4;4;4;4". List counts from 0, so entry 14 is the last of the fifteen.
    EXPECT_EQ(w->PopupMenuTypeSommet()->Text(), "4.4.4.4");
    EXPECT_EQ(w->PopupMenuTypeSommet()->List(14), "3.3.3.3.6");
    // Every picture button has its picture.
    for (fw::Control* c : w->Controls())
        if (auto* b = dynamic_cast<ClassBouton*>(c)) {
            // The loop goes through the window's controls by type instead of by a list of names,
            // so a button added later is covered without a change here.
            EXPECT_NE(b->ImageFond, nullptr) << b->Name << " " << b->Index;
        }
}

TEST_F(DocumentUiTest, TheCanvasHasItsPictureFromTheStart) {
    auto w = NewDocument();
    const fw::PicturePtr& image = w->Document().CanvasImage1.ImageFond;
    // ASSERT stops the test here, because the lines below read through the pointer.
    ASSERT_NE(image, nullptr);
    // The picture may be larger than the canvas but must cover it, hence "at least" and not
    // "equal".
    EXPECT_GE(image->Width(), w->CanvasImage1()->Width());
    EXPECT_GE(image->Height(), w->CanvasImage1()->Height());
    // The middle pixel tells a painted picture from one that was merely allocated: with no points
    // in the document, the canvas background must show there.
    EXPECT_EQ(image->Pixel(image->Width() / 2, image->Height() / 2), w->Document().CouleurFondCanvas);
    // So Copy and Export Picture find a picture before the first redraw.
    bool exported = false;
    // The hook stands in for the real export and returns a default result. The flag turns true
    // only if the action reaches the hook with a picture as wide as the canvas image; an action
    // that gives up for lack of a picture leaves it false.
    w->ExportImage = [&](const fw::Picture& p) {
        exported = p.Width() == image->Width();
        return fw::ExportResult{};
    };
    w->_ExportPicture_Action();
    EXPECT_TRUE(exported);
}

// Language and font size belong to the process, not to a document. Both are set before the window
// opens, to values other than the factory's "english" and 9, so a window that put the factory
// values back would be noticed.
TEST_F(DocumentUiTest, ALanguageChosenInThisRunOutlivesAWindowWithoutPreferences) {
    Globals::LangueCompilation = "french";
    Globals::TaillePolice = 12;
    auto w = NewDocument();
    EXPECT_EQ(Globals::LangueCompilation, "french");
    EXPECT_EQ(Globals::TaillePolice, 12);
    // The caption and its size show that the two settings reached a control, beyond the globals
    // merely keeping their values.
    EXPECT_EQ(w->StaticText27()->Text(), "Polygones");
    EXPECT_EQ(w->StaticText27()->TextSize(), 12);
}

TEST_F(DocumentUiTest, ThePreferencesGiveTheSettingsButNotWhatEveryOpenSets) {
    {
        // A window's settings saved as the preferences.
        auto first = NewDocument();
        DocumentModel& d = first->Document();
        // Each value set here differs from what a window without preferences has, for example 14
        // against 10 for the width and 3 against 1 for the harmony. So the second window shows for
        // each one whether the file or the opening decided it.
        d.LargeurBande = 14;
        d.CouleurFondCanvas = fw::Color(10, 20, 30);
        d.HarmonieChoisie = 3;
        d.ListeParametresAffichageWindow[16] = false;
        d.ListeParametresCourbeBooleanWindow[2] = false;
        d.ListeCouleursBoucles = "0.5 0.5 0.5/";
        Globals::LangueCompilation = "french";
        // Without a saved file the second window would just show factory values, and the checks
        // below would fail for the wrong reason, so the test stops here.
        ASSERT_TRUE(Preferences::EnregistrerPreferences(d));
        first->Close();
    }
    // The language goes back to English before the second window opens. A French result below can
    // then come only from the preferences, not from the global left over by the first window.
    Globals::LangueCompilation = "english";
    auto w = NewDocument();
    const DocumentModel& d = w->Document();
    EXPECT_EQ(d.LargeurBande, 14);
    EXPECT_EQ(d.CouleurFondCanvas, fw::Color(10, 20, 30));
    EXPECT_EQ(w->RectangleCouleurCanvas1()->FillColor(), fw::Color(10, 20, 30));
    EXPECT_EQ(w->StaticTextParametreCourbe1()->Text(), "14");
    EXPECT_EQ(Globals::LangueCompilation, "french");
    EXPECT_EQ(w->StaticText27()->Text(), "Polygones");
    // The file wins over the open values; every open sets these.
    EXPECT_EQ(d.HarmonieChoisie, 3);
    // The file holds false for these two switches and a colour for the loop list, yet the window
    // has them on and the list empty: for these the opening has the last word.
    EXPECT_TRUE(d.ListeParametresAffichageWindow[16]);
    EXPECT_TRUE(d.ListeParametresCourbeBooleanWindow[2]);
    EXPECT_EQ(d.ListeCouleursBoucles, "");
    EXPECT_TRUE(w->CanvasLiaison(0)->EtatBouton());
}

TEST_F(DocumentUiTest, ADocumentWithOneColourPerLoopShowsItsSliders) {
    const std::filesystem::path file = Path("loops.vmn");
    {
        auto source = NewDocument();
        source->Document().ListeParametresCouleursBooleanWindow[1] = true;
        // A new document has no file yet, so saving asks for one; this answer replaces the dialog.
        // It refers to the path by reference, which holds because the path outlives the source
        // window's scope.
        source->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(file); };
        source->_FileSave_Action();
        ASSERT_TRUE(std::filesystem::exists(file));
        // Saved as the preferences too: a new window still hides the sliders.
        ASSERT_TRUE(Preferences::EnregistrerPreferences(source->Document()));
        source->Close();
    }
    auto fresh = NewDocument();
    // The casts give the list one element type, which a braced list in a range-for needs when the
    // controls are of different classes.
    for (fw::Control* c : {static_cast<fw::Control*>(fresh->StaticText10()), static_cast<fw::Control*>(fresh->CanvasSliderT()),
                           static_cast<fw::Control*>(fresh->CanvasSliderL())})
        EXPECT_FALSE(c->Visible()) << c->Name << " in a new window";
    // Its button shows the switch of the preferences, face and look alike.
    EXPECT_TRUE(fresh->Canvas1CouleurParBoucle()->EtatBouton());
    // This compares pointers, not pixels, so InterfacePictures has to hand out the same picture
    // object at each call.
    EXPECT_EQ(fresh->Canvas1CouleurParBoucle()->ImageFond, InterfacePictures::Bouton1CouleurParBoucleOn());

    // The same switch now comes from a document instead of the preferences, and this time the
    // sliders and their captions must appear. What the button shows is the same in both cases; the
    // visibility is what differs.
    app->OpenDocument(fw::FolderItem(file));
    auto w = made.back();
    EXPECT_TRUE(w->Canvas1CouleurParBoucle()->EtatBouton());
    EXPECT_EQ(w->Canvas1CouleurParBoucle()->ImageFond, InterfacePictures::Bouton1CouleurParBoucleOn());
    for (fw::Control* c : {static_cast<fw::Control*>(w->StaticText10()), static_cast<fw::Control*>(w->StaticText11()),
                           static_cast<fw::Control*>(w->StaticText12()), static_cast<fw::Control*>(w->CanvasSliderT()),
                           static_cast<fw::Control*>(w->CanvasSliderS()), static_cast<fw::Control*>(w->CanvasSliderL())})
        EXPECT_TRUE(c->Visible()) << c->Name << " in the opened document";
}


// A document whose angles are far beyond a turn (a damaged or hand-edited
// file) opens, draws, and its labels show the angles held to their bound.
TEST_F(DocumentUiTest, EnormousAnglesInADocumentOpenWithBoundedLabels) {
    struct Cas {
        double croisement, tangente;
        const char* texteCroisement;
        const char* texteTangente;
    };
    // Past the bound a label stops at 1e15 degrees with the angle's sign: 1e17 radians would be
    // about 5.7e18 degrees. For 1e308 the value in degrees exceeds what a double can hold, and the
    // label reads "000°" instead of the bound. An angle of 7 radians is about 401.07 degrees and
    // reads "401°": labels do not wrap at a full turn.
    for (const Cas& c : {Cas{1e300, -1e300, "1000000000000000°", "-1000000000000000°"},
                         Cas{1e17, -4e16, "1000000000000000°", "-1000000000000000°"},
                         Cas{1e308, 7.0, "000°", "401°"}}) {
        const std::filesystem::path file = Path("angles.vmn");
        {
            auto source = NewDocument();
            source->Document().AngleCroisement = c.croisement;
            source->Document().AngleTangenteCoin = c.tangente;
            source->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(file); };
            source->_FileSave_Action();
            ASSERT_TRUE(std::filesystem::exists(file));
            source->Close();
        }
        auto w = NewDocument();
        w->OuvrirDocument(fw::FolderItem(file));
        // The bound applies to the label alone. The document keeps the angle exactly as saved, so
        // the value must pass through the file without losing a digit.
        EXPECT_EQ(w->Document().AngleCroisement, c.croisement);
        EXPECT_EQ(w->StaticTextParametreCourbe5()->Text(), c.texteCroisement) << c.croisement;
        EXPECT_EQ(w->StaticTextParametreCourbe13()->Text(), c.texteTangente) << c.tangente;
        w->Close();
    }
}
}  // namespace
}  // namespace doctest
