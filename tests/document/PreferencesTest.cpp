/*
 * Writes one window's settings to the preferences file, reads them into another window and checks
 * what arrives, what stays and what a bad file does. Two lists of settings drive the main test:
 * their setters fill the first window, and their getters turn values into text, so one comparison
 * serves every type. Some settings live in Globals, not in the document, so the expected texts
 * must be read before the globals are changed for the second window. Bad file contents are then
 * tried one by one, and the document text, globals and redraw count show whether anything was
 * applied.
 */
#include "document/Preferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "app/PreferencesFile.h"
#include "document/DocumentFile.h"
#include "framework/core/Text.h"

namespace {

using filetest::AppFolder;
using filetest::GlobalsGuard;
using filetest::Window;

const std::string kPrefs = "Velmoran Preferences/Preferences.vmn";

std::string B(bool v) { return v ? "1" : "0"; }

// The tests compare only the texts that get returns, so it must give different texts for different
// values. Either function may ignore the document and work on Globals.
struct Setting {
    const char* name;
    std::function<void(DocumentModel&)> set;
    std::function<std::string(const DocumentModel&)> get;
};

// Settings that the preferences carry to the next window.
std::vector<Setting> Carried() {
    // The values have to differ from those of a new window, or the comparison would pass without
    // any reading: LargeurBande starts at 10 and becomes 14.5 here.
    return {
        {"LargeurBande", [](DocumentModel& d) { d.LargeurBande = 14.5; },
         [](const DocumentModel& d) { return fw::Str(d.LargeurBande); }},
        {"CoeffTangenteL", [](DocumentModel& d) { d.CoeffTangenteL = 0.3; },
         [](const DocumentModel& d) { return fw::Str(d.CoeffTangenteL); }},
        {"NbDivisions", [](DocumentModel& d) { d.NbDivisions = 2; },
         [](const DocumentModel& d) { return fw::Str(d.NbDivisions); }},
        {"colours",
         [](DocumentModel& d) {
             d.CouleurFond = {1, 2, 3}, d.CouleurFondCanvas = {4, 5, 6};
         },
         [](const DocumentModel& d) {
             return fw::Str(int(d.CouleurFond.ToInt())) + fw::Str(int(d.CouleurFondCanvas.ToInt()));
         }},
        {"grid",
         [](DocumentModel& d) {
             d.PasDuReseau = 40, d.TypeGrille = "triangulaire2";
             d.ListeParametresGrilleBooleanWindow[3] = true;
         },
         [](const DocumentModel& d) {
             return fw::Str(d.PasDuReseau) + d.TypeGrille + B(d.ListeParametresGrilleBooleanWindow[3]);
         }},
        {"interlace type",
         [](DocumentModel& d) { d.TypeEntrelacs = d.ListeParametresCourbeStringWindow[1] = "Voronoï"; },
         [](const DocumentModel& d) { return d.TypeEntrelacs + d.ListeParametresCourbeStringWindow[1]; }},
        {"own switches 26, 27, 41, 51",
         [](DocumentModel& d) {
             d.ListeParametresCouleursBooleanWindow[1] = true;
             d.ListeParametresCourbeBooleanWindow[1] = true;
             d.ListeParametresCourbeBooleanWindow[3] = true;
             d.ListeParametresCourbeBooleanWindow[4] = true;
         },
         [](const DocumentModel& d) {
             // The four switches are joined in one text, "1111" after the setter, so a single lost
             // switch shows as a 0 in its place.
             return B(d.ListeParametresCouleursBooleanWindow[1]) + B(d.ListeParametresCourbeBooleanWindow[1]) +
                    B(d.ListeParametresCourbeBooleanWindow[3]) + B(d.ListeParametresCourbeBooleanWindow[4]);
         }},
        {"AnglePLume", [](DocumentModel& d) { d.AnglePLume = 0.5235987755982988; },
         [](const DocumentModel& d) { return fw::Str(d.AnglePLume); }},
        {"display switches",
         [](DocumentModel& d) {
             // One switch goes on and the other off, giving "10", so a reader that left both at
             // the same value would be caught.
             d.ListeParametresAffichageWindow[9] = true, d.ListeParametresAffichageWindow[17] = false;
         },
         [](const DocumentModel& d) {
             return B(d.ListeParametresAffichageWindow[9]) + B(d.ListeParametresAffichageWindow[17]);
         }},
        {"late fields",
         [](DocumentModel& d) { d.AngleOndulation = 0.7, d.CoeffTangenteT = 0.2, d.NombreBandesDegrade = 5; },
         [](const DocumentModel& d) {
             return fw::Str(d.AngleOndulation) + fw::Str(d.CoeffTangenteT) + fw::Str(d.NombreBandesDegrade);
         }},
        {"weave", [](DocumentModel&) { Globals::ArmureTissus = "1;1;/0;0;/"; },
         [](const DocumentModel&) { return Globals::ArmureTissus; }},
        {"line 2",
         [](DocumentModel& d) {
             d.ListeCouleursBoucles = "0.5 0.5 0.5/", d.CouleurPolygonesGrapheEnd = {9, 8, 7};
         },
         [](const DocumentModel& d) {
             return d.ListeCouleursBoucles + fw::Str(int(d.CouleurPolygonesGrapheEnd.ToInt()));
         }},
        {"line 3",
         [](DocumentModel& d) { d.PourcentageTeinte = 0.25, d.PourcentageSaturation = 12, d.HarmonieChoisie = 3; },
         [](const DocumentModel& d) {
             return fw::Str(d.PourcentageTeinte) + fw::Str(d.PourcentageSaturation) + fw::Str(d.HarmonieChoisie);
         }},
        {"language and text size",
         [](DocumentModel&) { Globals::LangueCompilation = "deutsch", Globals::TaillePolice = 12; },
         [](const DocumentModel&) { return Globals::LangueCompilation + fw::Str(Globals::TaillePolice); }},
    };
}

// Settings that stay with the window that reads the preferences.
std::vector<Setting> Kept() {
    // The main test compares these with what the second window held before the read, so the
    // setters must give the first window something else.
    return {
        {"style name", [](DocumentModel& d) { d.PopupMenuTypeEntrelacsText = "Kolam 1"; },
         [](const DocumentModel& d) { return d.PopupMenuTypeEntrelacsText; }},
        {"picture switch and path",
         [](DocumentModel& d) {
             d.ListeParametresAffichageWindow[10] = true;
             d.CheminImageImportee = "/pictures/p.png";
         },
         [](const DocumentModel& d) { return B(d.ListeParametresAffichageWindow[10]) + d.CheminImageImportee; }},
        {"tabs", [](DocumentModel& d) { d.ListeParametresAffichageWindow[11] = true; },
         [](const DocumentModel& d) { return B(d.ListeParametresAffichageWindow[11]); }},
        {"title and file", [](DocumentModel& d) { d.Title = "Saved.vmn", d.FichierOuvert = "/x/Saved.vmn"; },
         [](const DocumentModel& d) { return d.Title + d.FichierOuvert; }},
    };
}

TEST(Preferences, SavedSettingsAreTheNextWindowsStartSettings) {
    AppFolder app;
    GlobalsGuard globals;
    Window a;
    // The point is there to be left out: if saving wrote the graph too, the file would have more
    // than the five header lines.
    a.AddPoint(3, 4);
    for (const auto& s : Carried()) s.set(a.doc);
    // The kept settings are changed in the source window as well; otherwise a value carried over
    // by mistake could not be told from one left alone.
    for (const auto& s : Kept()) s.set(a.doc);
    ASSERT_TRUE(Preferences::EnregistrerPreferences(a.doc));

    const std::string text = app.Read(kPrefs);
    const auto lines = DocumentFile::DecouperLignes(text);
    ASSERT_EQ(lines.size(), 5u) << "the header alone, no point line";
    EXPECT_EQ(fw::CountFields(lines[0], "*"), 56) << "55 fields, then the end mark";
    EXPECT_EQ(fw::NthField(lines[0], "*", 56), "Fin 1 ligne");
    // The title set through Kept() was "Saved.vmn", but field 1 holds the name of the preferences
    // file.
    EXPECT_EQ(fw::NthField(lines[0], "*", 1), "Preferences.vmn");
    EXPECT_EQ(fw::NthField(lines[0], "*", 2), "0");
    EXPECT_EQ(fw::NthField(lines[0], "*", 53), "");
    EXPECT_EQ(fw::NthField(lines[0], "*", 54), "");
    EXPECT_EQ(lines[4], "Velmoran 2.1.0*deutsch*12*");

    // The order matters: the getters for the weave, the language and the text size read Globals,
    // so they must run before the next lines overwrite those. The new values then prove that what
    // matches later came from the file.
    std::vector<std::string> carried;
    for (const auto& s : Carried()) carried.push_back(s.get(a.doc));
    Globals::LangueCompilation = "english";
    Globals::TaillePolice = 9;
    Globals::ArmureTissus = "0;/";
    Window b;
    std::vector<std::string> kept;
    // The second window's own values are noted before the read, because these must remain, not
    // those of the first window.
    for (const auto& s : Kept()) kept.push_back(s.get(b.doc));
    ASSERT_TRUE(Preferences::LecturePreferences(b.doc));
    for (size_t i = 0; i < Carried().size(); ++i) EXPECT_EQ(Carried()[i].get(b.doc), carried[i]) << Carried()[i].name;
    for (size_t i = 0; i < Kept().size(); ++i) EXPECT_EQ(Kept()[i].get(b.doc), kept[i]) << Kept()[i].name;
    EXPECT_EQ(b.doc.ListBoxPointsGraphe.ListCount(), 0);
    EXPECT_EQ(b.redraws, 1) << "the empty document is drawn with the settings read";
    // The redraw after the read must not become an undo state, so the window still starts with an
    // empty history.
    EXPECT_EQ(b.doc.CompteurUndoRedo, 0);
    EXPECT_TRUE(b.messages.empty());
}

TEST(Preferences, ThePreferencesWindowsLine5IsRead) {
    AppFolder app;
    GlobalsGuard globals;
    Window a;
    a.doc.LargeurBande = 17;
    ASSERT_TRUE(Preferences::EnregistrerPreferences(a.doc));
    ASSERT_TRUE(app::RewriteLine5(app.Item(kPrefs), app::PreferencesLine5("2.1.0", "french", 14)));
    Globals::LangueCompilation = "english";
    Window b;
    ASSERT_TRUE(Preferences::LecturePreferences(b.doc));
    EXPECT_EQ(Globals::LangueCompilation, "french");
    EXPECT_EQ(Globals::TaillePolice, 14);
    EXPECT_EQ(b.doc.LargeurBande, 17);
}

TEST(Preferences, ADamagedOrMissingFileChangesNothing) {
    AppFolder app;
    GlobalsGuard globals;
    Globals::LangueCompilation = "english";
    Window source;
    // A width other than a new window's makes a file that was applied halfway visible in the
    // comparison below.
    source.doc.LargeurBande = 33;
    const std::string good = DocumentFile::EntetePreferences(source.doc);
    const auto lines = DocumentFile::DecouperLignes(good);
    auto join = [&](std::vector<std::string> l) {
        std::string s;
        for (const auto& x : l) s += x + "\n";
        return s;
    };
    const std::string l1(lines[0]), l2(lines[1]), l3(lines[2]), l4(lines[3]), l5(lines[4]);
    const struct {
        const char* what;
        std::string content;
    } cases[] = {
        {"three lines", join({l1, l2, l3})},
        {"a line cut short", join({l1.substr(0, 80), l2, l3, l4, l5})},
        {"garbage", "\x7f\x45LF\x02\x01*****\n\n\n\n\n"},
        {"empty", ""},
        {"an unknown language", join({l1, l2, l3, l4, "Velmoran 2.1.0*klingon*9*"})},
        {"no text size", join({l1, l2, l3, l4, "Velmoran 2.1.0*english*"})},
        {"no line 4 mark", join({l1, l2, l3, "", l5})},
    };
    for (const auto& c : cases) {
        app.Write(kPrefs, c.content);
        // The globals are set again for each case, since a value leaked by one case would
        // otherwise fail the later ones too.
        Globals::LangueCompilation = "english";
        Globals::TaillePolice = 9;
        Window w;
        // The text is made with the same title "x" before and after, so a change to any field it
        // contains is caught without listing the fields.
        const std::string before = DocumentFile::TexteDocument(w.doc, "x");
        EXPECT_FALSE(Preferences::LecturePreferences(w.doc)) << c.what;
        EXPECT_EQ(DocumentFile::TexteDocument(w.doc, "x"), before) << c.what;
        EXPECT_EQ(Globals::LangueCompilation, "english") << c.what;
        EXPECT_EQ(Globals::TaillePolice, 9) << c.what;
        // A refusal has to come before the redraw that a successful read makes.
        EXPECT_EQ(w.redraws, 0) << c.what;
    }
    // The whole file reads; point lines after it are ignored.
    app.Write(kPrefs, good + "1*2*0*/\n");
    Window w;
    EXPECT_TRUE(Preferences::LecturePreferences(w.doc));
    EXPECT_EQ(w.doc.LargeurBande, 33);
    EXPECT_EQ(w.doc.ListBoxPointsGraphe.ListCount(), 0);

    std::filesystem::remove_all(app.Path() / "Velmoran Preferences");
    Window none;
    EXPECT_FALSE(Preferences::LecturePreferences(none.doc));
}

TEST(Preferences, SavingMakesTheFolderAndReportsAFailure) {
    AppFolder app;
    Window w;
    ASSERT_FALSE(app.Exists("Velmoran Preferences"));
    EXPECT_TRUE(Preferences::EnregistrerPreferences(w.doc));
    EXPECT_TRUE(app.Exists(kPrefs));
    std::filesystem::remove_all(app.Path() / "Velmoran Preferences");
    // A plain file now has the folder's name, so the folder cannot be made and the save must fail.
    app.Write("Velmoran Preferences", "a file in the folder's place");
    EXPECT_FALSE(Preferences::EnregistrerPreferences(w.doc));
    // The count covers both saves, so the one that succeeded must have been silent.
    EXPECT_EQ(w.messages.size(), 1u);
}

}  // namespace
