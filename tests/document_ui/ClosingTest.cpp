// Closing a document window, by its close box or by File > Close, with real
// undo snapshots on disk and real saves: a window closes only when it has no
// history, when the user discards it, or once its document is written. In no
// case does work go without the user's word: a cancel, a dismissed question,
// a cancelled or failed save keep the window with its history.
#include <string>

#include "DocumentUiFixture.h"
#include "app/ui/MenuBar1.h"
#include "document/UndoHistory.h"
#include "framework/ui/Application.h"
#include "graph/GraphModel.h"

namespace doctest {
namespace {

enum class Answer { None, DontSave, Cancel, Save, Dismiss };
enum class SaveDialog { Chosen, Cancelled, Fails };

TEST_F(DocumentUiTest, EveryCloseDecisionKeepsWork) {
    const struct {
        const char* what;
        int counter;
        Answer answer;
        SaveDialog save;
        bool closed, written, snapshotsKept, failureReported;
    } cases[] = {
        {"no history", 0, Answer::None, SaveDialog::Chosen, true, false, false, false},
        {"don't save", 2, Answer::DontSave, SaveDialog::Chosen, true, false, false, false},
        {"cancel", 2, Answer::Cancel, SaveDialog::Chosen, false, false, true, false},
        {"question dismissed", 2, Answer::Dismiss, SaveDialog::Chosen, false, false, true, false},
        {"save", 2, Answer::Save, SaveDialog::Chosen, true, true, false, false},
        {"save, dialog cancelled", 2, Answer::Save, SaveDialog::Cancelled, false, false, true, false},
        {"save fails", 2, Answer::Save, SaveDialog::Fails, false, false, true, true},
    };
    int n = 0;
    for (bool fileClose : {false, true}) {
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (fileClose ? ", File > Close" : ", close box");
            auto w = NewDocument();
            DocumentModel& d = w->Document();
            d.ListBoxPointsGraphe.AddRow("30");
            d.ListBoxPointsGraphe.SetCell(0, 1, "60");
            d.ListBoxPointsGraphe.SetCell(0, 2, "0");
            for (int k = 1; k <= c.counter; ++k) ASSERT_TRUE(UndoHistory::EcrireEtat(d, k)) << what;
            d.CompteurUndoRedo = d.PointeurUndoRedo = c.counter;

            const std::filesystem::path target =
                c.save == SaveDialog::Fails ? Path("no such folder/doc.vmn") : Path("doc" + std::to_string(++n) + ".vmn");
            bool saveAsked = false;
            w->DialogueEnregistrement = [&](std::string_view) {
                saveAsked = true;
                return c.save == SaveDialog::Cancelled ? fw::FolderItem() : fw::FolderItem(target);
            };
            bool asked = false;
            if (c.answer != Answer::None)
                AnswerSaveDialog([&, answer = c.answer](WindowSauverOuiNon& dialog) {
                    asked = true;
                    switch (answer) {
                        case Answer::DontSave: dialog.PushButton1().Push(); break;
                        case Answer::Cancel: dialog.PushButton2().Push(); break;
                        case Answer::Save: dialog.PushButton3().Push(); break;
                        default: dialog.Close(); break;
                    }
                });
            messages.clear();
            if (fileClose) {
                fw::Application::UpdateMenus();
                fw::Application::ChooseMenuItem(*MenuItems::FileClose());
            } else {
                w->Close();
            }

            EXPECT_EQ(asked, c.answer != Answer::None) << what;
            EXPECT_EQ(!w->IsOpen(), c.closed) << what;
            EXPECT_EQ(saveAsked, c.answer == Answer::Save) << what;
            EXPECT_EQ(std::filesystem::exists(target), c.written) << what;
            for (int k = 1; k <= c.counter; ++k)
                EXPECT_EQ(UndoHistory::FichierEtat(d, k).Exists(), c.snapshotsKept) << what << ", snapshot " << k;
            if (c.snapshotsKept) {
                EXPECT_EQ(d.CompteurUndoRedo, c.counter) << what << ": the history stays";
            }
            EXPECT_EQ(!messages.empty(), c.failureReported) << what;
            // Nothing lost: an open window, a written file or the user's "don't save".
            EXPECT_TRUE(w->IsOpen() || c.written || c.counter == 0 || c.answer == Answer::DontSave) << what;
            d.CompteurUndoRedo = 0;
            UndoHistory::Nettoyer_Fichiers_Temporaires(d);
            w->Close();
        }
    }
}

// Points placed without a redraw leave no undo state; they are work all the
// same, and closing asks before it drops them.
TEST_F(DocumentUiTest, PointsPlacedWithoutARedrawAreKeptByClosing) {
    for (bool fileClose : {false, true}) {
        const std::string what = fileClose ? "File > Close" : "close box";
        auto w = NewDocument();
        DocumentModel& d = w->Document();
        d.ListeParametresAffichageWindow[16] = true;  // fast display: no redraw for a point
        TestSansGrille(d, 100, 100);
        TestSansGrille(d, 160, 100);
        ASSERT_EQ(d.ListBoxPointsGraphe.ListCount(), 2) << what;
        ASSERT_EQ(d.CompteurUndoRedo, 0) << what;
        int asked = 0;
        AnswerSaveDialog([&](WindowSauverOuiNon& dialog) {
            ++asked;
            dialog.PushButton2().Push();  // Cancel
        });
        auto fermer = [&] {
            if (fileClose) {
                fw::Application::UpdateMenus();
                fw::Application::ChooseMenuItem(*MenuItems::FileClose());
            } else {
                w->Close();
            }
        };
        fermer();
        EXPECT_EQ(asked, 1) << what;
        ASSERT_TRUE(w->IsOpen()) << what;
        EXPECT_EQ(d.ListBoxPointsGraphe.ListCount(), 2) << what;

        // Saved, the points are in the file: closing asks nothing more.
        const std::filesystem::path target = Path(fileClose ? "points2.vmn" : "points1.vmn");
        w->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(target); };
        w->_FileSave_Action();
        ASSERT_TRUE(std::filesystem::exists(target)) << what;
        fermer();
        EXPECT_EQ(asked, 1) << what;
        EXPECT_FALSE(w->IsOpen()) << what;
    }
}

TEST_F(DocumentUiTest, AFileClosedAfterSavingIsTheDocument) {
    auto w = NewDocument();
    DocumentModel& d = w->Document();
    d.ListBoxPointsGraphe.AddRow("90");
    d.ListBoxPointsGraphe.SetCell(0, 1, "120");
    d.ListBoxPointsGraphe.SetCell(0, 2, "0");
    d.LargeurBande = 13;
    ASSERT_TRUE(UndoHistory::EcrireEtat(d, 1));
    d.CompteurUndoRedo = d.PointeurUndoRedo = 1;
    const std::filesystem::path target = Path("kept.vmn");
    w->DialogueEnregistrement = [&](std::string_view) { return fw::FolderItem(target); };
    AnswerSaveDialog([](WindowSauverOuiNon& dialog) { dialog.PushButton3().Push(); });
    w->Close();
    ASSERT_FALSE(w->IsOpen());

    // Opened again, it is the same document.
    app->OpenDocument(fw::FolderItem(target));
    auto again = made.back();
    EXPECT_EQ(again->Title(), "kept.vmn");
    EXPECT_EQ(again->Document().LargeurBande, 13);
    EXPECT_EQ(again->StaticTextParametreCourbe1()->Text(), "13");
    ASSERT_EQ(again->Document().ListBoxPointsGraphe.ListCount(), 1);
    EXPECT_EQ(again->Document().ListBoxPointsGraphe.Cell(0, 0), "90");
}

}  // namespace
}  // namespace doctest
