/*
 * Gives document windows their title, menu handlers and closing question, and lets a subclass act
 * after the base on opening and menu updates. Both ways of closing go through AskToClose, which
 * talks to the dialog through the globals SauverOuiNon and NomDocumentActif. EmptyDocumentWindow
 * adds the size, zoom, default language and menu state of a fresh document.
 */
#include "app/ui/DocumentWindow.h"

#include "app/DialogTexts.h"
#include "app/Globals.h"
#include "app/MenuModel.h"
#include "app/Translation.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/WindowSauverOuiNon.h"

DocumentWindow::DocumentWindow(const fw::FolderItem& file) : WindowMenuWindow(fw::WindowFrame::Document), mState(file) {
    SetMenuBar(MenuBar1::Shared());
    SetTitle(mState.DocumentName());
    AddMenuHandler("FileClose", [this] { return _FileClose_Action(); });
    AddMenuHandler("WindowMinimize", [this] { return _WindowMinimize_Action(); });
    AddMenuHandler("WindowZoom", [this] { return _WindowZoom_Action(); });
}

bool DocumentWindow::_FileClose_Action() {
    FileCloseIndividuel();
    return false;
}

bool DocumentWindow::OuvrirDocument(const fw::FolderItem&) { return true; }

// The title was taken from the file at construction, so it has to be set again once mState has
// dropped the file.
void DocumentWindow::ForgetDocumentFile() {
    mState.ForgetFile();
    SetTitle(mState.DocumentName());
}

void DocumentWindow::FileCloseIndividuel() {
    if (!AskToClose()) return;
    // Must be set before Close(), or Event_CancelClose would put the same question a second time.
    OptionClose = true;
    Close();
}

bool DocumentWindow::Event_CancelClose(bool /*appQuitting*/) {
    if (OptionClose) return false;  // File > Close has asked already
    return !AskToClose();
}

bool DocumentWindow::AskToClose() {
    if (!HasUndoHistory()) return true;
    // Preset before the dialog opens, so that an answer left from an earlier question is not read
    // as this one's.
    Globals::SauverOuiNon = std::string(app::kAnswerPreset);
    Globals::NomDocumentActif = Title();
    std::shared_ptr<WindowSauverOuiNon> dialog = WindowSauverOuiNon::Instance();
    dialog->ShowModal();
    dialog->Close();  // gone whatever closed the modal show
    switch (app::ReadSaveAnswer(Globals::SauverOuiNon)) {
        case app::SaveAnswer::DontSave:
            DeleteUndoSnapshots();
            return true;
        case app::SaveAnswer::Save:
            // Returns before the snapshots are deleted, so a failed or cancelled save keeps the
            // undo history usable.
            if (!SaveForClose()) return false;
            DeleteUndoSnapshots();
            return true;
        case app::SaveAnswer::Cancel:
            break;
    }
    return false;
}

void DocumentWindow::WindowOpen() { Open(); }

void DocumentWindow::WindowEnableMenuItems() {
    // The base enabling comes first, so that what the subclass sets in EnableMenuItems prevails.
    MenuItems::Apply(app::DocumentWindowBaseEnabling(IsDocumentEdited()));
    EnableMenuItems();
}

// ---- EmptyDocumentWindow ------------------------------------------------------------

EmptyDocumentWindow::EmptyDocumentWindow(const fw::FolderItem& file) : DocumentWindow(file) {
    ZoomIcon = true;
    MaxWidth = 32000;
    MaxHeight = 32000;
    SetBackColor(fw::Color(255, 255, 255));
    SetBounds(60, 80, 900, 640);
}

void EmptyDocumentWindow::Open() {
    WindowMenuManager::Zoom(*this);
    // Without preferences a document window starts in English at size 9.
    if (Globals::LangueCompilation.empty()) {
        Globals::LangueCompilation = "english";
        Globals::TaillePolice = 9;
    }
    ModuleTraduction::TraductionMenu();
    ModuleTraduction::TraductionFenetre();
}

void EmptyDocumentWindow::EnableMenuItems() {
    ModuleTraduction::TraductionMenu();
    ModuleTraduction::TraductionFenetre();
    MenuItems::Apply(app::DocumentEnabling(app::DocumentMenuState{}));
}
