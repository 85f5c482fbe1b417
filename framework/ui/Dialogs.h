// The standard dialogs and the desktop's services: message box, open and
// save dialogs, the colour picker, and opening a file or an address with the
// desktop's default application. Each dialog is application-modal and
// returns when the user has answered.
#pragma once

#include <string>
#include <vector>

#include "framework/core/Color.h"
#include "framework/core/FolderItem.h"
#include "framework/ui/SaveFile.h"

namespace fw {

// A message with an OK button.
void MsgBox(const std::string& text);

// Choosing a file to open. Filter: the file types offered (all files when
// empty). ShowModal gives nil when the user cancels.
struct OpenDialog {
    std::string Title;
    std::string PromptText;
    std::vector<FileType> Filter;
    FolderItem InitialDirectory;
    FolderItem ShowModal() const;
};

// Choosing where to save. The first extension of the first file type is
// added to a name typed without one; replacing an existing file is
// confirmed by the dialog. Nil when the user cancels.
struct SaveAsDialog {
    std::string Title;
    std::string PromptText;
    std::string SuggestedFileName;
    std::vector<FileType> Filter;
    FolderItem InitialDirectory;
    FolderItem ShowModal() const;
};

// The colour picker, starting from `colour`; true (and `colour` set) when
// the user chose one.
bool SelectColor(Color& colour, const std::string& prompt);

class Picture;

// What became of a file the user was asked for: not chosen (the dialog was
// cancelled), written, or not written and why.
struct ExportResult {
    bool Cancelled = false;
    WriteFailure Failure = WriteFailure::None;
    bool Written() const { return !Cancelled && Failure == WriteFailure::None; }
};

// The picture export: the save dialog lets the user choose the file's name,
// place and format (PNG, JPEG or BMP, by the extension), then the picture is
// written through the program's writer (SaveFile.h), so that a picture it
// replaces stays whole until the new one is.
ExportResult ExportPicture(const Picture& picture);

// Opens the file, or the address, with the desktop's default application.
bool Launch(const FolderItem& file);
bool ShowURL(const std::string& url);

// The dialog filter text for these types: "text (*.vmN *.vmn *.VMN)" ...
// (each extension also in small and capital letters, since names on this
// platform are case-sensitive).
std::string FilterText(const std::vector<FileType>& types);

}  // namespace fw
