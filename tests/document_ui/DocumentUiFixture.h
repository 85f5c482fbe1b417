// What the document window's tests share: an application object on a scratch
// application folder (so no preferences file is found unless a test writes
// one), document windows made by it, and the means to answer the window's
// dialogs while they are shown.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/RecentItems.h"
#include "app/ui/App.h"
#include "app/ui/WindowSauverOuiNon.h"
#include "document/ui/WDocument.h"
#include "tests/app/TestSupport.h"

namespace doctest {

class DocumentUiTest : public ::testing::Test {
protected:
    DocumentUiTest() {
        // The interface pictures come from the build's Resources folder.
        const fw::FolderItem resources = fw::ResourcesFolder();
        std::error_code ec;
        std::filesystem::create_directory_symlink(resources.NativePath(), folder.Path() / "Resources", ec);
        fw::SetApplicationFolder(fw::FolderItem(folder.Path()));
        RecentItems::Items.Clear();
        Globals::LangueCompilation.clear();
        Globals::TaillePolice = 9;
        app = std::make_unique<App>(argc, argv);
        app->QuitOnLastWindowClosed = false;
        app->SetDocumentFactory([this](const fw::FolderItem& file) {
            auto w = std::make_shared<WDocument>(file);
            w->Document().Hooks.Message = [this](std::string_view text) { messages.emplace_back(text); };
            made.push_back(w);
            return w;
        });
    }
    ~DocumentUiTest() override {
        for (auto& w : made)
            if (w) {
                w->Document().CompteurUndoRedo = 0;
                w->Document().PointsHorsHistorique = false;
                w->Close();
            }
        made.clear();
        QCoreApplication::processEvents();
        app.reset();
        RecentItems::Items.Clear();
        fw::SetApplicationFolder(fw::FolderItem());
    }

    // A new document window, shown (its controls and itself opened).
    std::shared_ptr<WDocument> NewDocument() {
        app->NewDocument();
        return made.back();
    }

    std::filesystem::path Path(const std::string& relative) const { return folder.Path() / relative; }

    apptest::GlobalsGuard globals;
    apptest::ScratchFolder folder;
    int argc = 1;
    char name[12] = "documentui";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<App> app;
    std::vector<std::shared_ptr<WDocument>> made;
    std::vector<std::string> messages;
};

// Runs `act` on the save-changes dialog once it is shown modally.
inline void AnswerSaveDialog(std::function<void(WindowSauverOuiNon&)> act) {
    QTimer::singleShot(0, [act = std::move(act)] { act(*WindowSauverOuiNon::Instance()); });
}

}  // namespace doctest
