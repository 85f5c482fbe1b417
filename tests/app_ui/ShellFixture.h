// What the shell's tests share: an application object on a scratch
// application folder, a document window whose undo state and closing the
// test sets, and a way to answer the save-changes dialog while it is shown.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Globals.h"
#include "app/MenuModel.h"
#include "app/RecentItems.h"
#include "app/ui/App.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/WindowSauverOuiNon.h"
#include "tests/app/TestSupport.h"

namespace shelltest {

class TestDocument : public DocumentWindow {
public:
    // Binds, as the full document window does, a handler to each of the
    // names it serves; each handler notes its name and returns false.
    explicit TestDocument(const fw::FolderItem& file = {}) : DocumentWindow(file) {
        for (const char* item :
             {"FileSave", "FileSaveAs", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "EditDeselectAll",
              "FileSavePreferences", "EditUndo", "EditRedo", "WindowPreview", "ExportAI", "ExportSVG",
              "ExportPicture", "ExportSVGGimp", "ExportSVGPattern", "ExportSVGPatternGimp", "ImportPicture",
              "ImportStyle", "Export3D"})
            AddMenuHandler(item, [this, item] {
                Log.push_back(item);
                return false;
            });
    }

    app::DocumentMenuState State;
    bool History = false;
    bool SaveSucceeds = true;
    int Saves = 0, Deletions = 0, Opens = 0, Reads = 0;
    std::vector<std::string> Log;

    bool HasUndoHistory() const override { return History; }
    bool SaveForClose() override {
        ++Saves;
        return SaveSucceeds;
    }
    void DeleteUndoSnapshots() override { ++Deletions; }
    bool OuvrirDocument(const fw::FolderItem&) override {
        ++Reads;
        return ReadSucceeds;
    }
    bool ReadSucceeds = true;
    void Open() override {
        ++Opens;
        Log.push_back("open");
    }
    void EnableMenuItems() override {
        Log.push_back("enable");
        MenuItems::Apply(app::DocumentEnabling(State));
    }
};

// An App on a fresh application folder, making TestDocument windows. Every
// window still open at the end is closed without questions.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        fw::SetApplicationFolder(fw::FolderItem(folder.Path()));
        RecentItems::Items.Clear();
        Globals::LangueCompilation = "english";
        app = std::make_unique<App>(argc, argv);
        app->QuitOnLastWindowClosed = false;
        app->SetDocumentFactory([this](const fw::FolderItem& file) {
            auto w = std::make_shared<TestDocument>(file);
            made.push_back(w);
            return w;
        });
    }
    ~ShellTest() override {
        for (int i = fw::Application::WindowCount() - 1; i >= 0; --i)
            if (fw::Window* w = fw::Application::WindowAt(i)) {
                if (auto* doc = dynamic_cast<TestDocument*>(w)) doc->History = false;
                w->Close();
            }
        for (auto& w : made)
            if (w) {
                w->History = false;
                w->Close();
            }
        made.clear();
        QCoreApplication::processEvents();
        app.reset();
        RecentItems::Items.Clear();
        fw::SetApplicationFolder(fw::FolderItem());
    }

    std::shared_ptr<TestDocument> NewDocument() {
        app->NewDocument();
        return made.back();
    }

    std::filesystem::path Path(const std::string& relative) const { return folder.Path() / relative; }

    apptest::GlobalsGuard globals;
    apptest::ScratchFolder folder;
    int argc = 1;
    char name[8] = "shell";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<App> app;
    std::vector<std::shared_ptr<TestDocument>> made;
};

// Runs `act` on the save-changes dialog once it is shown (modally), keeping
// the question it asked.
inline void AnswerSaveDialog(std::function<void(WindowSauverOuiNon&)> act, std::string* question = nullptr) {
    QTimer::singleShot(0, [act = std::move(act), question] {
        std::shared_ptr<WindowSauverOuiNon> d = WindowSauverOuiNon::Instance();
        if (question) *question = d->StaticText1().Text();
        act(*d);
    });
}

}  // namespace shelltest
