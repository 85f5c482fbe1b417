// The document counter and the naming of document windows.
//
// Every document window made in the process draws the next number from the
// counter, with or without a file, and no number is ever given back. A new
// document is named "Untitled Document" followed directly by its number; a
// window made on a file is named after the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"

namespace DocumentController {

// The numbers drawn so far in this process.
inline int32_t mDocumentCount = 0;

// Adds one to the counter and returns the new value: 1, 2, 3 and on.
int32_t NextDocumentNumber();

}  // namespace DocumentController

namespace app {

inline constexpr std::string_view kUntitledDocument = "Untitled Document";

// "Untitled Document" followed by the number, with no blank between.
std::string UntitledTitle(int32_t number);

// What the document-window base class keeps: the document's name and file,
// and an edited state that nothing in the program changes.
class DocumentWindowState {
public:
    // Draws a document number; the name is "Untitled Document" and that number,
    // or, given a file (not nil), the file's display name. With a file,
    // `loadDocument` runs (with the loading flag set) and the change count is
    // then reset.
    explicit DocumentWindowState(const fw::FolderItem& file = {},
                                 const std::function<void(const fw::FolderItem&)>& loadDocument = {});

    const std::string& DocumentName() const { return mDocumentName; }
    // The window's file could not be read: it becomes a new document, named
    // "Untitled Document" and its own number.
    void ForgetFile();
    // The document's file; nil for a new document.
    const fw::FolderItem& File() const { return mFile; }
    int32_t DocumentNumber() const { return mNumber; }

    // Nothing while a document loads; 0 resets the count, any other value adds
    // to it; the edited flag then tells whether the count is not 0.
    void UpdateChangeCount(int32_t n);
    void SetDocumentEdited(bool edited) { mIsEdited = edited; }
    bool IsDocumentEdited() const { return mIsEdited; }
    int32_t ChangeCount() const { return mChangeCount; }

private:
    std::string mDocumentName;
    fw::FolderItem mFile;
    int32_t mNumber = 0;
    int32_t mChangeCount = 0;
    bool mIsEdited = false;
    bool mLoadingDocument = false;
};

}  // namespace app
