// Document windows: their titles, the Window menu, Zoom, and closing, which
// never loses work.
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>
#include <set>

#include "ShellFixture.h"
#include "app/DialogTexts.h"
#include "app/ui/WindowMenu.h"

namespace {

namespace fs = std::filesystem;

using shelltest::AnswerSaveDialog;
using shelltest::ShellTest;
using shelltest::TestDocument;

// Returns the texts of the Window menu items that follow the one named "UntitledMenu0", in menu
// order. The result is empty if nothing follows it or it is not found, so callers that use back()
// need at least one window entry.
std::vector<std::string> WindowEntries() {
    std::vector<std::string> out;
    fw::MenuItem* menu = MenuItems::WindowMenu();
    bool below = false;
    for (int i = 0; i < menu->Count(); ++i) {
        // Tested before the flag is set, so the marker item itself is left out.
        if (below) out.push_back(menu->Item(i)->Text());
        if (menu->Item(i)->Name == "UntitledMenu0") below = true;
    }
    return out;
}

TEST_F(ShellTest, TitlesCountUpAndAreNeverGivenBack) {
    // The counter is shared by all document windows and is not assumed to start at zero, so every
    // expected number is relative to it. With 4 here, the windows below get 5, 6, 7, 8 and 9.
    const int32_t before = DocumentController::mDocumentCount;
    auto first = NewDocument();
    auto second = NewDocument();
    EXPECT_EQ(first->Title(), "Untitled Document" + std::to_string(before + 1));
    EXPECT_EQ(second->Title(), "Untitled Document" + std::to_string(before + 2));
    first->Close();
    // The first window is closed by now, yet its number is not handed out again: this one gets
    // before + 3, not before + 1.
    auto third = NewDocument();
    EXPECT_EQ(third->Title(), "Untitled Document" + std::to_string(before + 3));

    // A window on a file draws a number too, and carries the file's name.
    apptest::WriteFile(Path("Celtic knot.vmn"), "x");
    app->OpenDocument(fw::FolderItem(Path("Celtic knot.vmn")));
    auto opened = made.back();
    EXPECT_EQ(opened->Title(), "Celtic knot.vmn");
    EXPECT_EQ(opened->DocumentNumber(), before + 4);
    EXPECT_EQ(opened->Reads, 1) << "the window reads its file once shown";
    // The jump to before + 5 confirms that the file's window used up before + 4, although its
    // title does not show it.
    EXPECT_EQ(NewDocument()->Title(), "Untitled Document" + std::to_string(before + 5));

    std::set<std::string> titles;
    for (auto& w : made)
        if (w->DocumentFile().IsNil()) {
            // insert reports false in second when the title is already in the set, so any repeated
            // title fails here. Windows on files are skipped, since they carry the file's name.
            EXPECT_TRUE(titles.insert(w->Title()).second) << w->Title();
        }
}

TEST_F(ShellTest, OpeningRaisesTheChainWithTheWindowMenuEntryFirst) {
    auto doc = NewDocument();
    EXPECT_EQ(doc->Opens, 1);
    // The newest window's entry is the last one. Adding it belongs to opening, unlike renaming and
    // closing, which show in the menu only after an update.
    EXPECT_EQ(WindowEntries().back(), doc->Title()) << "the entry exists when the subclass opens";
}

TEST_F(ShellTest, WindowMenuListsWindowsInOrderAndDropsClosedOnes) {
    auto a = NewDocument();
    auto b = NewDocument();
    auto c = NewDocument();
    fw::Application::UpdateMenus();
    EXPECT_EQ(WindowEntries(), (std::vector<std::string>{a->Title(), b->Title(), c->Title()}));

    // Titles follow at the next update; a closed window's entry goes then.
    b->SetTitle("Renamed.vmn");
    a->Close();
    // The closed window still has its entry until the update below, which both removes it and
    // picks up the new title.
    EXPECT_EQ(WindowEntries().size(), 3u) << "nothing happens at once";
    fw::Application::UpdateMenus();
    EXPECT_EQ(WindowEntries(), (std::vector<std::string>{"Renamed.vmn", c->Title()}));

    // A hidden window keeps its entry; choosing an entry brings it to the front.
    b->Hide();
    fw::Application::UpdateMenus();
    EXPECT_EQ(WindowEntries().size(), 2u);
    fw::MenuItem* menu = MenuItems::WindowMenu();
    // The menu ends with the entries of b and c, so the last but one belongs to b, the hidden
    // window.
    fw::Application::ChooseMenuItem(*menu->Item(menu->Count() - 2));
    EXPECT_EQ(fw::Application::FrontWindow(), b.get());
    EXPECT_TRUE(menu->Item(menu->Count() - 2)->Enabled());
}

TEST_F(ShellTest, BringAllToFrontKeepsTheOrder) {
    auto a = NewDocument();
    auto b = NewDocument();
    auto c = NewDocument();
    a->Show();  // order now a, c, b
    std::vector<fw::Window*> before;
    // Index 0 is the front window, so the list runs from front to back.
    for (int i = 0; i < fw::Application::WindowCount(); ++i) before.push_back(fw::Application::WindowAt(i));
    fw::Application::ChooseMenuItem(*MenuItems::WindowBringAllToFront());
    std::vector<fw::Window*> after;
    for (int i = 0; i < fw::Application::WindowCount(); ++i) after.push_back(fw::Application::WindowAt(i));
    EXPECT_EQ(after, before);
    // Equal lists alone would not show that a was raised beforehand; this makes sure the order
    // kept is a, c, b and not the order of creation.
    EXPECT_EQ(after.front(), a.get());
}

TEST_F(ShellTest, ZoomFillsTheScreenAndGivesTheBoundsBack) {
    auto doc = NewDocument();
    // Explicit bounds give the second Zoom exact numbers to restore.
    doc->SetBounds(100, 120, 500, 400);
    ASSERT_FALSE(doc->IsZoomed());
    fw::Application::ChooseMenuItem(*MenuItems::WindowZoom());
    EXPECT_TRUE(doc->IsZoomed());
    const auto screen = WindowMenuManager::Screens().at(static_cast<size_t>(WindowMenuManager::FindBestScreen(*doc)));
    EXPECT_EQ(doc->Left(), screen.Available.Left);
    // The window's top may lie below the top of the usable area, so it gets only a lower limit and
    // the bottom edge is checked exactly. For an area starting at 25 and 775 high, a window with
    // its top at 50 must be 750 high.
    EXPECT_GE(doc->Top(), screen.Available.Top);
    EXPECT_EQ(doc->Width(), screen.Available.Width);
    EXPECT_EQ(doc->Top() + doc->Height(), screen.Available.Top + screen.Available.Height)
        << "down to the bottom of the usable area";
    // The same command undoes itself: on a zoomed window it restores the bounds saved by the first
    // call.
    fw::Application::ChooseMenuItem(*MenuItems::WindowZoom());
    EXPECT_FALSE(doc->IsZoomed());
    EXPECT_EQ((std::vector<int>{doc->Left(), doc->Top(), doc->Width(), doc->Height()}),
              (std::vector<int>{100, 120, 500, 400}));
}

TEST_F(ShellTest, MinimizeCollapsesTheFrontDocumentWindow) {
    auto doc = NewDocument();
    fw::Application::ChooseMenuItem(*MenuItems::WindowMinimize());
    // Lets Qt deliver pending window events before the minimized state is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(doc->IsMinimized());
    EXPECT_TRUE(doc->IsOpen());
}

// ---- Closing --------------------------------------------------------------------

enum class Answer { None, DontSave, Cancel, Save, CloseBox };

// Answers the dialog as a user would. CloseBox closes it without pushing a button, so the caller
// must cope with a dialog that gave no answer; None leaves it alone.
void Press(WindowSauverOuiNon& d, Answer a) {
    switch (a) {
        case Answer::DontSave: d.PushButton1().Push(); break;
        case Answer::Cancel: d.PushButton2().Push(); break;
        case Answer::Save: d.PushButton3().Push(); break;
        case Answer::CloseBox: d.Close(); break;
        case Answer::None: break;
    }
}

TEST_F(ShellTest, CloseDecisionsKeepWork) {
    // A window with history closes only after "don't save" or a save that succeeds, and deletions
    // is 1 in just those rows. In the last row the save is tried once and fails, so the window
    // stays open and nothing is deleted.
    const struct {
        const char* what;
        bool history;
        Answer answer;
        bool saveSucceeds;
        bool closed;
        int saves, deletions;
    } cases[] = {
        {"no history", false, Answer::None, true, true, 0, 0},
        {"don't save", true, Answer::DontSave, true, true, 0, 1},
        {"cancel", true, Answer::Cancel, true, false, 0, 0},
        {"dialog closed without a button", true, Answer::CloseBox, true, false, 0, 0},
        {"save", true, Answer::Save, true, true, 1, 1},
        {"save cancelled or failed", true, Answer::Save, false, false, 1, 0},
    };
    // Both ways of closing run through the whole table, so they must ask the same question and
    // reach the same outcome.
    for (bool fileClose : {true, false}) {
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (fileClose ? ", File > Close" : ", close box");
            auto doc = NewDocument();
            const std::string title = doc->Title();
            doc->History = c.history;
            doc->SaveSucceeds = c.saveSucceeds;
            std::string question;
            bool asked = false;
            // The answer is arranged before closing, because the dialog appears and is answered
            // within the close call; the checks follow directly after it.
            if (c.answer != Answer::None)
                AnswerSaveDialog(
                    [&, answer = c.answer](WindowSauverOuiNon& d) {
                        // Set through a reference to a local of this iteration, as is the
                        // question, so the dialog must be answered before the iteration ends.
                        asked = true;
                        Press(d, answer);
                    },
                    &question);
            if (fileClose)
                fw::Application::ChooseMenuItem(*MenuItems::FileClose());
            else
                doc->Close();
            EXPECT_EQ(!doc->IsOpen(), c.closed) << what;
            EXPECT_EQ(asked, c.answer != Answer::None) << what;
            EXPECT_EQ(doc->Saves, c.saves) << what;
            EXPECT_EQ(doc->Deletions, c.deletions) << what;
            if (asked) {
                EXPECT_EQ(question, "Save the changes to document \"" + title + "\" ?") << what;
            }
            // Instance may hand out a fresh dialog here, so its mere existence proves nothing;
            // what counts is that none is both open and visible.
            EXPECT_FALSE(WindowSauverOuiNon::Instance()->IsOpen() && WindowSauverOuiNon::Instance()->Visible())
                << what << ": the dialog is gone";
            // Windows kept open by their row are closed here. Without history the close asks
            // nothing, so no answer has to be arranged and no window is left for the next row.
            doc->History = false;
            doc->Close();
        }
    }
}

TEST_F(ShellTest, QuittingAsksAndCancelKeepsTheApplicationRunning) {
    auto kept = NewDocument();
    kept->History = true;
    AnswerSaveDialog([](WindowSauverOuiNon& d) { d.PushButton2().Push(); });
    // Quit reports false when a window refuses to close, and that window stays open with its
    // history intact for the second attempt.
    EXPECT_FALSE(app->Quit(0));
    EXPECT_TRUE(kept->IsOpen());

    AnswerSaveDialog([](WindowSauverOuiNon& d) { d.PushButton1().Push(); });
    EXPECT_TRUE(app->Quit(0));
    EXPECT_FALSE(kept->IsOpen());
    // One deletion over both attempts: the cancelled one dropped nothing.
    EXPECT_EQ(kept->Deletions, 1);
}

// Without a window there is no menu bar on these platforms, so the
// application quits whenever its last window closes, however it closed; in
// particular after File > Close saved the last document. Quitting writes the
// recent-items file, which tells that it happened.
TEST_F(ShellTest, TheApplicationQuitsWhenItsLastWindowCloses) {
    const struct {
        const char* what;
        int windows;
        bool history, fileClose;
        bool quits;
    } cases[] = {
        {"close box, no history", 1, false, false, true},
        {"File > Close, no history", 1, false, true, true},
        {"File > Close, saved", 1, true, true, true},
        {"close box, saved", 1, true, false, true},
        {"one of two windows closed", 2, true, true, false},
    };
    app->Event_Open();
    const fs::path recent = Path("Velmoran Preferences/Velmoran Recent Items");
    apptest::WriteFile(Path("a.vmn"), "x");
    for (const auto& c : cases) {
        app->QuitOnLastWindowClosed = true;  // the application's own setting
        // Removed before each row, so that finding the file afterwards means this row's closing
        // made the application quit.
        fs::remove(recent);
        std::vector<std::shared_ptr<TestDocument>> docs;
        for (int i = 0; i < c.windows; ++i) {
            app->OpenDocument(fw::FolderItem(Path("a.vmn")));
            docs.push_back(made.back());
        }
        // Only the last window opened is closed. In the two-window row the other stays, so the
        // count is 1 and the application must keep running.
        auto doc = docs.back();
        doc->History = c.history;
        if (c.history) AnswerSaveDialog([](WindowSauverOuiNon& d) { Press(d, Answer::Save); });
        if (c.fileClose)
            fw::Application::ChooseMenuItem(*MenuItems::FileClose());
        else
            doc->Close();
        // The quit checks below mean something only if the window really closed, so a refusal ends
        // the test here.
        ASSERT_FALSE(doc->IsOpen()) << c.what;
        // Quitting may go through posted events, and handling one can post another, hence several
        // rounds.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(fs::exists(recent), c.quits) << c.what;
        EXPECT_EQ(fw::Application::WindowCount() == 0, c.quits) << c.what;
        // Switched off before the clean-up, or closing the remaining window of the two-window row
        // would itself count as the last one closing.
        app->QuitOnLastWindowClosed = false;
        for (auto& d : docs) d->Close();
        QCoreApplication::processEvents();
    }
}

TEST_F(ShellTest, SaveChangesDialogAnswersAndReturnKey) {
    Globals::LangueCompilation = "english";
    Globals::NomDocumentActif = "Knot.vmn";
    // The answers must match, letter for letter, the strings the dialog stores in
    // Globals::SauverOuiNon. Return gives the same answer as the third button.
    const struct {
        int button;  // 0: Return
        const char* answer;
    } cases[] = {{1, "Ne pas enregistrer"}, {2, "Annuler"}, {3, "Enregister"}, {0, "Enregister"}};
    for (const auto& c : cases) {
        // Starts from a value that differs from every expected answer, from "Annuler" by its first
        // letter, so a button that stored nothing would be noticed.
        Globals::SauverOuiNon = "annuler";
        auto d = WindowSauverOuiNon::Instance();
        d->Show();
        EXPECT_EQ(d->PushButton1().Caption(), "Don't save");
        EXPECT_EQ(d->PushButton3().Caption(), "Save");
        EXPECT_EQ(d->StaticText1().Text(), "Save the changes to document \"Knot.vmn\" ?");
        EXPECT_EQ(WindowSauverOuiNon::Instance(), d) << "one dialog at a time";
        switch (c.button) {
            case 1: d->PushButton1().Push(); break;
            case 2: d->PushButton2().Push(); break;
            case 3: d->PushButton3().Push(); break;
            default: {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                // sendEvent delivers at once and does not take ownership, so the event can live on
                // the stack and the answer is ready for the checks below.
                QCoreApplication::sendEvent(d->ContentWidget(), &press);
            }
        }
        EXPECT_EQ(Globals::SauverOuiNon, c.answer);
        EXPECT_FALSE(d->IsOpen());
        // d still holds the closed dialog, so its address cannot be reused and different pointers
        // really mean different dialogs.
        EXPECT_NE(WindowSauverOuiNon::Instance(), d) << "the next use makes a fresh dialog";
    }
    // A language outside the table: empty captions, the question is the quoted name.
    Globals::LangueCompilation = "klingon";
    auto d = WindowSauverOuiNon::Instance();
    d->Show();
    EXPECT_EQ(d->StaticText1().Text(), "\"Knot.vmn\" ?");
    EXPECT_EQ(d->PushButton2().Caption(), "");
    // Closed without a button, so that no open dialog is left behind for a later test.
    d->Close();
}

}  // namespace
