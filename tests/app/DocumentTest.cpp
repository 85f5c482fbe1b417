/*
 * Checks the numbering and naming of document windows and their count of changes. The numbers come
 * from one counter shared by the whole process, so the tests compare with an earlier value and
 * don't expect a fixed start.
 */
#include "app/DocumentController.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using app::DocumentWindowState;

TEST(DocumentTitles, CountUpAndAreNeverGivenBack) {
    std::set<std::string> titles;
    int32_t last = 0;
    for (int i = 0; i < 5; ++i) {
        auto window = std::make_unique<DocumentWindowState>();
        const int32_t n = window->DocumentNumber();
        // The first number depends on which tests ran before, so only the later ones are checked
        // against their predecessor.
        if (i > 0) {
            EXPECT_EQ(n, last + 1);
        }
        last = n;
        EXPECT_EQ(window->DocumentName(), "Untitled Document" + std::to_string(n));
        EXPECT_TRUE(titles.insert(window->DocumentName()).second);
        // the window closes here; its number is not used again
    }
}

TEST(DocumentTitles, AWindowOnAFileTakesItsNameAndUsesANumber) {
    const int32_t before = DocumentController::mDocumentCount;
    const fw::FolderItem file = fw::FolderItem::FromPath("/docs/Celtic knot.vmn");
    std::vector<fw::FolderItem> loaded;
    DocumentWindowState opened(file, [&](const fw::FolderItem& f) { loaded.push_back(f); });
    EXPECT_EQ(opened.DocumentName(), "Celtic knot.vmn");
    EXPECT_EQ(opened.File(), file);
    EXPECT_EQ(loaded, std::vector<fw::FolderItem>{file});
    DocumentWindowState fresh;
    // The window on a file took before + 1 although its title doesn't show it, so the next window
    // gets before + 2.
    EXPECT_EQ(fresh.DocumentNumber(), before + 2);
    EXPECT_EQ(fresh.DocumentName(), app::UntitledTitle(before + 2));
    EXPECT_TRUE(fresh.File().IsNil());
}

TEST(DocumentTitles, UntitledHasNoBlankBeforeItsNumber) {
    EXPECT_EQ(app::UntitledTitle(1), "Untitled Document1");
    EXPECT_EQ(app::UntitledTitle(12), "Untitled Document12");
}

TEST(EditedState, ChangeCountAndFlag) {
    // Updates add up, except that 0 resets the count: 5 then 0 gives 0 and not edited. At the top
    // of the range the count stays at 2147483647, since adding 1 would overflow.
    const struct {
        std::vector<int32_t> updates;
        int32_t count;
        bool edited;
    } cases[] = {
        {{}, 0, false},
        {{1}, 1, true},
        {{1, 2}, 3, true},
        {{3, -3}, 0, false},
        {{5, 0}, 0, false},
        {{2147483647, 1}, 2147483647, true},
    };
    for (const auto& c : cases) {
        DocumentWindowState w;
        for (int32_t n : c.updates) w.UpdateChangeCount(n);
        EXPECT_EQ(w.ChangeCount(), c.count);
        EXPECT_EQ(w.IsDocumentEdited(), c.edited);
    }
}

}  // namespace
