// DocumentWindow: the base of the document windows. It names each window
// ("Untitled Document" and the next document number, or the file's display
// name), shows the shared menu bar, binds the handlers every document window
// has (File > Close, Window > Minimize, Window > Zoom), passes the open and
// menu-update events on to its subclass after its own work, and closes the
// window without ever losing work: a window that holds undo history asks
// through the save-changes dialog first, and only "Ne pas enregistrer" or a
// successful save let it close.
//
// Event chain: WindowMenuWindow (Window-menu entry; Minimize and Zoom), then
// this class (Close, Save and Save As), then the subclass's Open /
// EnableMenuItems: the most derived class acts last and its settings win.
//
// Windows are made by the application object (App), with std::make_shared.
#pragma once

#include <cstdint>
#include <string>

#include "app/DocumentController.h"
#include "app/ui/WindowMenu.h"
#include "framework/core/FolderItem.h"

class DocumentWindow : public WindowMenuWindow {
public:
    // A window on `file`, or a new document when `file` is nil. The window is
    // made hidden; whoever made it shows it.
    explicit DocumentWindow(const fw::FolderItem& file = {});

    const std::string& DocumentName() const { return mState.DocumentName(); }
    // The file given when the window was made; nil for a new document.
    const fw::FolderItem& DocumentFile() const { return mState.File(); }
    int32_t DocumentNumber() const { return mState.DocumentNumber(); }

    // The edited state (nothing in the program marks a document edited).
    void UpdateChangeCount(int32_t n) { mState.UpdateChangeCount(n); }
    void SetDocumentEdited(bool edited) { mState.SetDocumentEdited(edited); }
    bool IsDocumentEdited() const { return mState.IsDocumentEdited(); }
    bool CanClose() const { return true; }

    // File > Close: raises FileCloseIndividuel; false.
    bool _FileClose_Action();

    // Reads `file` into the window once it is shown (the application object
    // calls it right after showing a window made on a file); false, the user
    // told why, when the file could not be opened. The base has no document
    // content and reads nothing.
    virtual bool OuvrirDocument(const fw::FolderItem& file);
    // The file given could not be opened: the window stays as a new, untitled
    // document ("Untitled Document" and its number) without a file.
    virtual void ForgetDocumentFile();

    // True once the window has asked and decided to close (File > Close), so
    // that the close itself does not ask again.
    bool OptionClose = false;

    // The framework's question before the window closes (close box, File >
    // Close, quitting): true keeps the window open.
    bool Event_CancelClose(bool appQuitting) final;

    // The save-changes question for a window with undo history: the answer
    // of the dialog, acted on. True when the window may close: no history,
    // "Ne pas enregistrer" (the snapshots deleted), or "Enregister" with a
    // save that succeeded (the snapshots deleted). "Annuler", a dialog closed
    // without a button, and a save that is cancelled or fails keep the window
    // and its history.
    bool AskToClose();

protected:
    // ---- Events raised for the subclass, after this class's work ------------
    virtual void Open() {}
    virtual void EnableMenuItems() {}
    // File > Close. The default asks (AskToClose) and closes the window when
    // the answer lets it.
    virtual void FileCloseIndividuel();

    // ---- What closing needs of the document ---------------------------------
    // Whether the window holds undo history (its undo counter is not 0).
    virtual bool HasUndoHistory() const { return false; }
    // Saves the document for "Enregister"; false when the save was cancelled
    // or failed (the saver tells the user of a failure).
    virtual bool SaveForClose() { return false; }
    // Deletes the window's undo snapshot files.
    virtual void DeleteUndoSnapshots() {}

private:
    void WindowOpen() final;
    void WindowEnableMenuItems() final;

    app::DocumentWindowState mState;
};

// The document window that File > New and File > Open make until the full
// document window takes its place: the shared menu bar, a zoom box, the
// window's title and Window-menu entry, and the menu enabling and captions of
// a fresh document (no undo history, no points). It opens zoomed.
class EmptyDocumentWindow : public DocumentWindow {
public:
    explicit EmptyDocumentWindow(const fw::FolderItem& file = {});

protected:
    void Open() override;
    void EnableMenuItems() override;
};
