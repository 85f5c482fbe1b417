// App: Velmoran's application object. Start-up (main) registers the three
// file types, makes the App, whose constructor installs the shared menu bar
// MenuBar1 and binds the eight application-level menu handlers, registers the
// document-window factory and runs the event loop.
//
// Events: Open makes the folders beside the application that are missing,
// cleans the temporary folder of old undo snapshots and loads the recent
// items; NewDocument makes and shows an untitled document window;
// OpenDocument makes and shows a window on the file, has it read the file and
// puts the file at the top of Open Recent (a file that cannot be opened leaves
// the window untitled and does not enter Open Recent); Close writes the recent
// items.
//
// The application object makes every document window, through the factory
// (the full document window registers its own).
#pragma once

#include <functional>
#include <memory>

#include "app/ui/DocumentWindow.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/Application.h"

class App : public fw::Application {
public:
    App(int& argc, char** argv);

    // The application object; null when it is not an App.
    static App* Instance();

    // Makes the document window of a new document (nil) or of a file.
    using DocumentFactory = std::function<std::shared_ptr<DocumentWindow>(const fw::FolderItem& file)>;
    void SetDocumentFactory(DocumentFactory factory) { mFactory = std::move(factory); }

    void Event_Open() override;
    void Event_NewDocument() override;
    void Event_OpenDocument(const fw::FolderItem& file) override;
    void Event_Close() override;

    // ---- Application-level menu handlers ---------------------------------------
    bool _AppleAboutApplication_Action();
    bool _EditPreferences_Action();
    bool _FileNew_Action();
    bool _FileOpen_Action();
    bool _HelpApplicationHelp_Action();
    bool _WindowBringAllToFront_Action();
    bool _FileSave_Action();
    bool _FileQuit_Action();

    // Steps of the Open event.
    void Creation_DossierTemporaire();
    void Nettoyage();

    // The temporary folder ".DossierTemp" of the application folder.
    fw::FolderItem Dossier_Temporaire;

    // The document window made last by NewDocument or OpenDocument.
    std::shared_ptr<DocumentWindow> LastDocumentWindow() const { return mLast.lock(); }

private:
    std::shared_ptr<DocumentWindow> MakeDocumentWindow(const fw::FolderItem& file);

    DocumentFactory mFactory;
    std::weak_ptr<DocumentWindow> mLast;
};

// The open-file dialog's prompt.
inline constexpr const char* kOpenPrompt = " Choose a .vmn file,please.";
