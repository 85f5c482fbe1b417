/*
 * Connects the application's events and menu commands to the windows, folders and recent items
 * they act on. The constructor installs the menu bar and the handlers; Event_Open then prepares
 * the folders and loads the recent items, which Event_Close saves. New and opened documents both
 * get their window from MakeDocumentWindow, which needs the factory to be set first and remembers
 * the window through a weak pointer.
 */
#include "app/ui/App.h"

#include "app/AppFolders.h"
#include "app/FileTypes.h"
#include "app/Globals.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/RecentItemsMenu.h"
#include "app/ui/WAbout.h"
#include "app/ui/WPreferences.h"
#include "app/ui/WindowMenu.h"
#include "framework/ui/Dialogs.h"

// The handlers capture `this`, so they are valid only as long as this object lives.
App::App(int& argc, char** argv) : fw::Application(argc, argv) {
    Version = Globals::VersionLogiciel;
    SetMenuBar(MenuBar1::Shared());
    AddMenuHandler("AppleAboutApplication", [this] { return _AppleAboutApplication_Action(); });
    AddMenuHandler("EditPreferences", [this] { return _EditPreferences_Action(); });
    AddMenuHandler("FileNew", [this] { return _FileNew_Action(); });
    AddMenuHandler("FileOpen", [this] { return _FileOpen_Action(); });
    AddMenuHandler("HelpApplicationHelp", [this] { return _HelpApplicationHelp_Action(); });
    AddMenuHandler("WindowBringAllToFront", [this] { return _WindowBringAllToFront_Action(); });
    AddMenuHandler("FileSave", [this] { return _FileSave_Action(); });
    AddMenuHandler("FileQuit", [this] { return _FileQuit_Action(); });
}

// The dynamic_cast gives null both when there is no application object and when it is of another
// class.
App* App::Instance() { return dynamic_cast<App*>(fw::Application::Instance()); }

// ---- Events -----------------------------------------------------------------------

void App::Creation_DossierTemporaire() {
    const fw::FolderItem appFolder = fw::ApplicationFolder();
    // The folders the program keeps beside it are made when missing.
    app::EnsureApplicationFolders(appFolder);
    Dossier_Temporaire = app::TemporaryFolder(appFolder);
}

// Works out the folder afresh instead of reading Dossier_Temporaire, so it does not depend on that
// field having been set.
void App::Nettoyage() { app::Nettoyage(app::TemporaryFolder(fw::ApplicationFolder())); }

// The folders are made first, because the later steps work in them or beside them.
void App::Event_Open() {
    Creation_DossierTemporaire();
    app::ReprendreEcritures(fw::ApplicationFolder());
    Nettoyage();
    RecentItemsMenu::Load(fw::ApplicationFolder());
}

std::shared_ptr<DocumentWindow> App::MakeDocumentWindow(const fw::FolderItem& file) {
    // Without a factory the result is null, and mLast is then cleared too; both callers test for
    // it.
    std::shared_ptr<DocumentWindow> w = mFactory ? mFactory(file) : nullptr;
    mLast = w;
    return w;
}

void App::Event_NewDocument() {
    if (std::shared_ptr<DocumentWindow> w = MakeDocumentWindow({})) w->Show();
}

// The window is shown before it reads the file, and the file enters the recent items only after a
// successful read.
void App::Event_OpenDocument(const fw::FolderItem& file) {
    if (file.IsNil()) return;
    std::shared_ptr<DocumentWindow> w = MakeDocumentWindow(file);
    if (!w) return;
    w->Show();
    // A file that cannot be opened leaves an untitled window, and stays out of
    // Open Recent; the window has said why.
    if (!w->OuvrirDocument(file)) {
        w->ForgetDocumentFile();
        return;
    }
    RecentItemsMenu::Add(file);
}

void App::Event_Close() { RecentItemsMenu::Save(fw::ApplicationFolder()); }

// ---- Menu handlers ------------------------------------------------------------------

bool App::_AppleAboutApplication_Action() {
    WAbout::Instance()->Show(true);
    return false;
}

bool App::_EditPreferences_Action() {
    WPreferences::Instance()->Show();
    return false;
}

bool App::_FileNew_Action() {
    NewDocument();
    return false;
}

bool App::_FileOpen_Action() {
    fw::OpenDialog dialog;
    dialog.PromptText = kOpenPrompt;
    dialog.Filter = {FileTypeVelmoran::Text()};
    const fw::FolderItem file = dialog.ShowModal();
    // A nil item means that no file was chosen, so nothing is opened.
    if (file.IsNil()) return true;
    OpenDocument(file);
    return false;
}

bool App::_HelpApplicationHelp_Action() {
    const std::string& language = Globals::LangueCompilation;
    const fw::FolderItem manual = app::FindManual(fw::ApplicationFolder(), language);
    if (!manual.IsNil()) {
        fw::Launch(manual);
    } else {
        // Without a manual for the language, the user gets a help message in its place.
        fw::MsgBox(app::HelpMessage(language));
    }
    return false;
}

bool App::_WindowBringAllToFront_Action() {
    WindowMenuManager::BringAllToFront();
    return false;
}

bool App::_FileSave_Action() {
    // A document window in front saves through its own handler.
    return false;
}

bool App::_FileQuit_Action() {
    Quit(0);
    return true;
}
