/*
 * Drives the undo history through test windows and checks both its counters and its snapshot files
 * on disk. A redraw request records the document as a new state when something has changed;
 * PointeurUndoRedo is the state on show and CompteurUndoRedo the newest one. Undo and redo first
 * record an edit not yet recorded, then load the neighbouring state and redraw. State() condenses
 * counters and graph into one text for comparison. Some tests remove files, block the folder or
 * simulate write errors, to check that the counters and the shown graph still agree.
 */
#include "document/UndoHistory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "document/DocumentFile.h"
#include "framework/core/Text.h"
#include "framework/ui/SaveFile.h"

namespace {

using filetest::AppFolder;
using filetest::GlobalsGuard;
using filetest::Window;

// The history and the graph in one text: "pointer/counter:x1,x2,...".
std::string State(const Window& w) {
    // After three edits and one undo this gives "2/3:10,20": state 2 of 3 is on show, with points
    // at x 10 and 20.
    std::string s = fw::Str(w.doc.PointeurUndoRedo) + "/" + fw::Str(w.doc.CompteurUndoRedo) + ":";
    const GraphTable& t = w.doc.ListBoxPointsGraphe;
    // The comma goes before each point but the first, so an empty graph ends in the colon, as in
    // "0/0:".
    for (int r = 0; r < t.ListCount(); ++r) s += (r ? "," : "") + t.Cell(r, 0);
    return s;
}

// Runs the actions of `script`, one letter each, and gives the state after each:
//   E  an edit that redraws (a new point, linked to the last one)
//   N  an edit that does not redraw (a new point)
//   Z  a redraw with nothing changed (the window enlarged)
//   P  a setting of the header changed and redrawn (the outline width)
//   U  Edit > Undo         R  Edit > Redo
//   S  File > Save
std::vector<std::string> RunScript(AppFolder& app, const std::string& script) {
    Window w("Knot.vmn");
    std::vector<std::string> states;
    int edits = 0;
    for (char action : script) {
        switch (action) {
            case 'E':
                // x comes from a count that undo does not turn back, so no two points of a script
                // are alike: in "EEEUUE" the last edit gives 40, not 20 again.
                w.AddPoint(10 * ++edits, 5, true);
                w.doc.RequestRedraw();
                break;
            case 'N':
                // Without a redraw request nothing is recorded here; the next undo or redo has to
                // notice the new point itself.
                w.AddPoint(10 * ++edits, 5);
                break;
            case 'Z':
                w.doc.RequestRedraw();
                break;
            case 'P':
                w.doc.LargeurContours += 1;
                w.doc.RequestRedraw();
                break;
            case 'U':
                UndoHistory::RestaurerEtatPrecedent(w.doc);
                break;
            case 'R':
                UndoHistory::RestaurerEtatSuivant(w.doc);
                break;
            case 'S':
                DocumentFile::EnregistrerDocument_2(w.doc, "SaveAs",
                                                    [&](std::string_view) { return app.Item("Knot.vmn"); });
                break;
        }
        states.push_back(State(w));
        // The snapshot files are exactly the states 1 to the counter.
        std::vector<std::string> expected;
        // The names are asked for with the current title and counter. After a save the counter is
        // 0, so the expected list is empty and no snapshot may remain.
        for (int k = 1; k <= w.doc.CompteurUndoRedo; ++k) expected.push_back(UndoHistory::NomEtat(w.doc, k));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(app.Snapshots(), expected) << script << " after " << states.size() << " actions";
        EXPECT_TRUE(w.messages.empty()) << script;
    }
    return states;
}

// Each case lists the State() text after every letter of its script. In "EENUR" the third point is
// not recorded until U, which first writes it as state 3 and then steps back, giving 2/3. In
// "EEUNRU" the R writes the new point as state 2 in place of the old one and has nowhere further
// to go, giving 2/2.
TEST(UndoHistory, ActionSequencesGiveTheStatesAUserExpects) {
    const struct {
        const char* what;
        const char* script;
        std::vector<std::string> states;
    } cases[] = {
        {"every redrawn edit is a state", "EEE", {"1/1:10", "2/2:10,20", "3/3:10,20,30"}},
        {"undo walks back to state 1, redo forward to the newest",
         "EEEUUURRRR",
         {"1/1:10", "2/2:10,20", "3/3:10,20,30", "2/3:10,20", "1/3:10", "1/3:10", "2/3:10,20", "3/3:10,20,30",
          "3/3:10,20,30", "3/3:10,20,30"}},
        {"an edit after an undo drops the later states and is recorded",
         "EEEUUEUR",
         {"1/1:10", "2/2:10,20", "3/3:10,20,30", "2/3:10,20", "1/3:10", "2/2:10,40", "1/2:10", "2/2:10,40"}},
        {"an edit that did not redraw is recorded before the undo",
         "EENUR",
         {"1/1:10", "2/2:10,20", "2/2:10,20,30", "2/3:10,20", "3/3:10,20,30"}},
        {"an edit that did not redraw after an undo is recorded before the redo, which then has nothing to do",
         "EEUNRU",
         {"1/1:10", "2/2:10,20", "1/2:10", "1/2:10,30", "2/2:10,30", "1/2:10"}},
        {"a redraw that changes nothing after an undo keeps the way forward",
         "EEEUZR",
         {"1/1:10", "2/2:10,20", "3/3:10,20,30", "2/3:10,20", "2/3:10,20", "3/3:10,20,30"}},
        {"a redraw that changes nothing at the newest state records nothing", "EZEZU",
         {"1/1:10", "1/1:10", "2/2:10,20", "2/2:10,20", "1/2:10"}},
        {"a setting changed with the same points is a state", "EPZPU",
         {"1/1:10", "2/2:10", "2/2:10", "3/3:10", "2/3:10"}},
        {"a save ends the history; the next redraw starts it again",
         "EESEUR",
         {"1/1:10", "2/2:10,20", "0/0:10,20", "1/1:10,20,30", "1/1:10,20,30", "1/1:10,20,30"}},
        {"nothing to undo before the second state", "UEU", {"0/0:", "1/1:10", "1/1:10"}},
    };
    for (const auto& c : cases) {
        AppFolder app;
        EXPECT_EQ(RunScript(app, c.script), c.states) << c.what;
    }
}

// A name joins the title, the document number and the state number. Characters such as / * : ? in
// the title become underscores, so the file stays directly inside .DossierTemp whatever the title
// looks like.
TEST(UndoHistory, SnapshotNamesAreSafeAndBelongToOneWindow) {
    AppFolder app;
    Window a("Knot.vmn");
    const std::string n = fw::Str(a.doc.NumeroDocument);
    const struct {
        const char* title;
        std::string name;
    } cases[] = {
        {"Knot.vmn", ".Temp_Knot.vmn_" + n + "_3.vmn"},
        {"Untitled Document2", ".Temp_Untitled Document2_" + n + "_3.vmn"},
        {"../../etc/passwd", ".Temp_.._.._etc_passwd_" + n + "_3.vmn"},
        {"a*b:c?.vmn", ".Temp_a_b_c_.vmn_" + n + "_3.vmn"},
        {"Nœud é-Ж €1.vmn", ".Temp_Nœud é-Ж _1.vmn_" + n + "_3.vmn"},
        {"", ".Temp__" + n + "_3.vmn"},
    };
    for (const auto& c : cases) {
        a.doc.Title = c.title;
        EXPECT_EQ(UndoHistory::NomEtat(a.doc, 3), c.name) << c.title;
        EXPECT_EQ(UndoHistory::FichierEtat(a.doc, 3).Parent().Path(), app.Item(".DossierTemp").Path());
    }
    a.doc.Title = std::string(400, 'x');
    EXPECT_LT(UndoHistory::NomEtat(a.doc, 3).size(), 200u) << "a long title still gives a name the disk takes";
    Window b("Knot.vmn");
    a.doc.Title = "Knot.vmn";
    EXPECT_NE(UndoHistory::NomEtat(a.doc, 1), UndoHistory::NomEtat(b.doc, 1));
}

// The windows record in turns and use x values far apart, so a state read from the other window's
// file would show at once in State().
TEST(UndoHistory, TwoWindowsOnFilesOfTheSameNameKeepSeparateHistories) {
    AppFolder app;
    Window a("Knot.vmn"), b("Knot.vmn");
    a.AddPoint(1, 1);
    a.doc.RequestRedraw();
    b.AddPoint(500, 500);
    b.doc.RequestRedraw();
    a.AddPoint(2, 2, true);
    a.doc.RequestRedraw();
    b.AddPoint(600, 600, true);
    b.doc.RequestRedraw();
    UndoHistory::RestaurerEtatPrecedent(a.doc);
    UndoHistory::RestaurerEtatPrecedent(b.doc);
    EXPECT_EQ(State(a), "1/2:1");
    EXPECT_EQ(State(b), "1/2:500");
    UndoHistory::RestaurerEtatSuivant(a.doc);
    EXPECT_EQ(State(a), "2/2:1,2");
    UndoHistory::Nettoyer_Fichiers_Temporaires(a.doc);
    EXPECT_EQ(app.Snapshots().size(), 2u) << "closing one window leaves the other's states";
    UndoHistory::RestaurerEtatSuivant(b.doc);
    EXPECT_EQ(State(b), "2/2:500,600");
}

TEST(UndoHistory, UndoAndRedoRestoreTheDocumentsOwnSettings) {
    AppFolder app;
    GlobalsGuard globals;
    Window w;
    w.AddPoint(1, 1);
    w.doc.TypeEntrelacs = w.doc.ListeParametresCourbeStringWindow[1] = "arrondi";
    w.doc.RequestRedraw();
    // These changes lie between the first and the second recorded state, so undo has to turn each
    // of them back and redo has to bring them in again.
    w.doc.ListeParametresCouleursBooleanWindow[1] = true;
    w.doc.ListeParametresCourbeBooleanWindow[3] = true;
    w.doc.ListeParametresCourbeBooleanWindow[4] = true;
    w.doc.ListeParametresAffichageWindow[11] = true;
    w.doc.TypeEntrelacs = w.doc.ListeParametresCourbeStringWindow[1] = "celtique";
    w.doc.PopupMenuTypeEntrelacsText = "Kolam 1";
    w.doc.LargeurBande = 20;
    w.doc.RequestRedraw();
    Globals::ListeParametresCourbeBooleanPalette[3] = true;

    UndoHistory::RestaurerEtatPrecedent(w.doc);
    EXPECT_FALSE(w.doc.ListeParametresCouleursBooleanWindow[1]);
    // The test does not set the button state or the slider visibility itself; restoring has to
    // bring both in line with the colour switch.
    EXPECT_FALSE(w.doc.Canvas1CouleurParBoucle.EtatBouton);
    EXPECT_FALSE(w.doc.CurseursCouleurParBoucleVisibles);
    EXPECT_FALSE(w.doc.ListeParametresCourbeBooleanWindow[3]);
    EXPECT_FALSE(w.doc.ListeParametresCourbeBooleanWindow[4]);
    EXPECT_FALSE(w.doc.ListeParametresAffichageWindow[11]);
    EXPECT_EQ(w.doc.TypeEntrelacs, "arrondi");
    EXPECT_EQ(w.doc.ListeParametresCourbeStringWindow[1], "arrondi");
    EXPECT_EQ(w.doc.PopupMenuTypeEntrelacsText, "");
    EXPECT_EQ(w.doc.LargeurBande, 10);
    EXPECT_TRUE(Globals::ListeParametresCourbeBooleanPalette[3]) << "another window's dialog values stay";

    UndoHistory::RestaurerEtatSuivant(w.doc);
    EXPECT_TRUE(w.doc.ListeParametresCouleursBooleanWindow[1]);
    EXPECT_TRUE(w.doc.Canvas1CouleurParBoucle.EtatBouton);
    EXPECT_TRUE(w.doc.CurseursCouleurParBoucleVisibles);
    EXPECT_TRUE(w.doc.ListeParametresCourbeBooleanWindow[3]);
    EXPECT_TRUE(w.doc.ListeParametresCourbeBooleanWindow[4]);
    EXPECT_TRUE(w.doc.ListeParametresAffichageWindow[11]);
    EXPECT_EQ(w.doc.TypeEntrelacs, "celtique");
    EXPECT_EQ(w.doc.PopupMenuTypeEntrelacsText, "Kolam 1");
    EXPECT_EQ(w.doc.LargeurBande, 20);
    // There are still two states: neither the undo nor the redo has recorded one of its own.
    EXPECT_EQ(State(w), "2/2:1");
}

TEST(UndoHistory, RestoringReplacesTheGraphAndRedrawsOnceWithoutRecording) {
    AppFolder app;
    Window w;
    for (int i = 0; i < 3; ++i) w.AddPoint(i, i, true);
    w.doc.RequestRedraw();
    // State 2 has seven points against three in state 1, so rows or link columns left over from
    // the larger graph would show after the undo.
    for (int i = 3; i < 7; ++i) w.AddPoint(i, i, true);
    w.doc.ListeParametresAffichageWindow[7] = false;
    w.doc.RequestRedraw();
    // The selection is made after the last record. The unchanged snapshot count below shows that
    // undo does not take it for an edit.
    w.doc.ListBoxPointsGraphe.SetCell(0, 3, GraphTable::kSelectionMark);
    const int redraws = w.redraws, taken = w.snapshotsTaken;
    // Both flags get the opposite of what must hold after a restore, so the checks below cannot
    // pass by chance.
    w.doc.ModeExport = true;
    w.doc.ModeRefreshNouveauGraphe = false;
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    EXPECT_EQ(w.redraws, redraws + 1);
    EXPECT_EQ(w.snapshotsTaken, taken);
    EXPECT_FALSE(w.doc.ModeExport);
    EXPECT_TRUE(w.doc.ModeRefreshNouveauGraphe);
    // A row reads x;y;links with one digit for each point: 101 in the second row means linked to
    // the first and third points, not to itself.
    EXPECT_EQ(w.Graph(), (std::vector<std::string>{"0;0;010", "1;1;101", "2;2;010"}));
    EXPECT_FALSE(w.doc.ListBoxPointsGraphe.IsSelected(0));
}

TEST(UndoHistory, AMissingSnapshotIsReportedAndLeavesTheHistoryAsItWas) {
    AppFolder app;
    Window w("Knot.vmn");
    for (int i = 1; i <= 3; ++i) {
        w.AddPoint(10 * i, 5, true);
        w.doc.RequestRedraw();
    }
    // State 3 is on show, so state 2 is the file this undo needs. When it cannot be read, the
    // pointer must stay at 3.
    std::filesystem::remove(app.Path() / ".DossierTemp" / UndoHistory::NomEtat(w.doc, 2));
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    EXPECT_EQ(State(w), "3/3:10,20,30");
    EXPECT_EQ(w.messages.size(), 1u);

    // Redo towards a missing state: the same.
    Window v("Other.vmn");
    for (int i = 1; i <= 3; ++i) {
        v.AddPoint(10 * i, 5, true);
        v.doc.RequestRedraw();
    }
    UndoHistory::RestaurerEtatPrecedent(v.doc);
    std::filesystem::remove(app.Path() / ".DossierTemp" / UndoHistory::NomEtat(v.doc, 3));
    UndoHistory::RestaurerEtatSuivant(v.doc);
    EXPECT_EQ(State(v), "2/3:10,20");
    EXPECT_EQ(v.messages.size(), 1u);
}

TEST(UndoHistory, ASnapshotThatCannotBeWrittenLeavesTheCounters) {
    AppFolder app;
    app.Write(".DossierTemp", "a file where the folder should be");
    Window w;
    w.AddPoint(1, 1);
    w.doc.RequestRedraw();
    // The point is in the graph but no state is counted: the counters may move only when the
    // snapshot has been written.
    EXPECT_EQ(State(w), "0/0:1");
    // The folder is made when it is missing.
    std::filesystem::remove(app.Path() / ".DossierTemp");
    // Nothing was edited since the failed attempt, yet this redraw records state 1, because the
    // point is still unrecorded.
    w.doc.RequestRedraw();
    EXPECT_EQ(State(w), "1/1:1");
    EXPECT_TRUE(app.Exists(".DossierTemp"));
}

// Snapshots that stop being written (a full disk) after two recorded states:
// an undo or a redo that cannot first record the edit on show does not leave
// it, and says once that undo is not available; nothing is lost, and once the
// snapshots are written again the history goes on from where it was.
TEST(UndoHistory, AnUndoThatCannotRecordTheShownEditKeepsItAndSaysSoOnce) {
    AppFolder app;
    GlobalsGuard globals;
    Globals::LangueCompilation = "english";
    Window w("Knot.vmn");
    auto edit = [&](double x) {
        w.AddPoint(x, 5, true);
        w.doc.RequestRedraw();
    };
    edit(10);
    edit(20);
    ASSERT_EQ(State(w), "2/2:10,20");

    // Snapshot writes now fail as on a full disk, until the call with 0 ends it.
    fw::SimulateWriteFailure(ENOSPC);
    edit(30);
    EXPECT_EQ(State(w), "2/2:10,20,30") << "the edit is shown, not recorded";
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    EXPECT_EQ(State(w), "2/2:10,20,30") << "the undo does not leave the edit";
    EXPECT_EQ(w.messages, std::vector<std::string>{"Undo and redo are not available: the states of the document "
                                                   "cannot be recorded. The disk is full. The document is left as "
                                                   "it is."});
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    UndoHistory::RestaurerEtatSuivant(w.doc);
    EXPECT_EQ(State(w), "2/2:10,20,30");
    EXPECT_EQ(w.messages.size(), 1u) << "said once";
    fw::SimulateWriteFailure(0);

    // Written again: one undo takes back the last edit, one redo brings it back.
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    // The undo first writes the waiting edit as state 3 and then steps back to 2, hence 2/3 and
    // not 1/2.
    EXPECT_EQ(State(w), "2/3:10,20");
    UndoHistory::RestaurerEtatSuivant(w.doc);
    EXPECT_EQ(State(w), "3/3:10,20,30");

    // Behind the newest state: an edit whose snapshot fails drops none of the
    // later states, and the redo that cannot record it keeps it.
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    ASSERT_EQ(State(w), "1/3:10");
    fw::SimulateWriteFailure(ENOSPC);
    edit(40);
    // The edit cannot be written as a new state 2, so the old states 2 and 3 and the counter are
    // left alone. Dropping them before a successful write would lose the way forward with nothing
    // in its place.
    EXPECT_EQ(State(w), "1/3:10,40");
    EXPECT_EQ(app.Snapshots().size(), 3u) << "the later states stay";
    UndoHistory::RestaurerEtatSuivant(w.doc);
    EXPECT_EQ(State(w), "1/3:10,40");
    EXPECT_EQ(w.messages.size(), 2u) << "said again: snapshots were written in between";
    fw::SimulateWriteFailure(0);
    // Once written, the edit after the undo is a state of its own, as always.
    edit(50);
    // The point at 40 was never written, so it enters the new state 2 together with 50. The old
    // states 2 and 3 go now that the write has succeeded.
    EXPECT_EQ(State(w), "2/2:10,40,50");
    EXPECT_EQ(app.Snapshots().size(), 2u);
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    EXPECT_EQ(State(w), "1/2:10");
}

TEST(UndoHistory, ClosingDeletesTheWindowsSnapshotsAndCuttingDeletesTheLaterOnes) {
    AppFolder app;
    Window w;
    for (int i = 1; i <= 4; ++i) {
        w.AddPoint(i, i);
        w.doc.RequestRedraw();
    }
    app.Write(".DossierTemp/other.txt", "kept");
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    w.doc.CutRedoBranch();
    EXPECT_EQ(State(w), "2/2:1,2");
    // Cutting at state 2 of 4 removes files 3 and 4. Snapshots() also lists other.txt, so three
    // names are left.
    EXPECT_EQ(app.Snapshots().size(), 3u);
    // State 1 is already gone when the cleanup runs; it has to carry on and still delete state 2.
    std::filesystem::remove(app.Path() / ".DossierTemp" / UndoHistory::NomEtat(w.doc, 1));
    UndoHistory::Nettoyer_Fichiers_Temporaires(w.doc);
    EXPECT_EQ(app.Snapshots(), std::vector<std::string>{"other.txt"});
    EXPECT_EQ(State(w), "2/2:1,2") << "the counters stay";
}

TEST(UndoHistory, ATitleChangeKeepsTheHistory) {
    AppFolder app;
    Window w("Before.vmn");
    w.AddPoint(1, 1);
    w.doc.RequestRedraw();
    w.AddPoint(2, 2);
    w.doc.RequestRedraw();
    Window other;
    other.AddPoint(7, 7);
    // Opening a text into the window replaces graph and title together and is recorded like an
    // edit, as state 3.
    DocumentFile::OuvrirDocumentInterne(w.doc, DocumentFile::TexteDocument(other.doc, "After.vmn"));
    EXPECT_EQ(w.doc.Title, "After.vmn");
    EXPECT_EQ(State(w), "3/3:7");
    // Snapshot names contain the title, and states 1 and 2 were recorded under "Before.vmn"; undo
    // must still find state 2 after the change.
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    EXPECT_EQ(State(w), "2/3:1,2");
    EXPECT_TRUE(w.messages.empty());
}

// Undo needs a state before the one on show, so it starts at state 2. Redo needs the pointer below
// the counter, as with 4 of 5.
TEST(UndoHistory, MenuEnabling) {
    EXPECT_FALSE(UndoHistory::UndoDisponible(1));
    EXPECT_TRUE(UndoHistory::UndoDisponible(2));
    EXPECT_TRUE(UndoHistory::RedoDisponible(4, 5));
    EXPECT_FALSE(UndoHistory::RedoDisponible(5, 5));
}

}  // namespace

namespace {

// The curve stage fills the loop colours of loops that have none, after the
// snapshot of the redraw was taken: an undo back to a state without colours
// redraws and fills them. That is the state as shown, not an edit, so the next
// redo must still find the later state.
TEST(UndoHistory, ColoursFilledByTheRedrawAfterAnUndoAreNotAnEdit) {
    AppFolder app;
    Window w;
    auto record = w.doc.Hooks.DessinDesEntrelacs;
    w.doc.Hooks.DessinDesEntrelacs = [record](DocumentModel& d, std::string_view mode) {
        record(d, mode);
        if (d.ListeCouleursBoucles.empty()) d.ListeCouleursBoucles = "0.2 0.5 0.9/";
    };
    w.AddPoint(0, 0);
    w.AddPoint(30, 0, true);
    w.doc.LargeurBande = 10;
    w.doc.RequestRedraw();
    w.doc.LargeurBande = 20;
    w.doc.RequestRedraw();
    ASSERT_EQ(w.doc.CompteurUndoRedo, 2);
    // State 1 was recorded before the first fill, so this undo brings back an empty colour list
    // and its redraw fills it again.
    UndoHistory::RestaurerEtatPrecedent(w.doc);
    EXPECT_EQ(w.doc.LargeurBande, 10);
    // If that fill counted as an edit, the redo would first record it as a new state 2, drop the
    // old one and stay at width 10.
    UndoHistory::RestaurerEtatSuivant(w.doc);
    EXPECT_EQ(w.doc.LargeurBande, 20);
    EXPECT_EQ(w.doc.PointeurUndoRedo, 2);
    EXPECT_EQ(w.doc.CompteurUndoRedo, 2);
}

}  // namespace
