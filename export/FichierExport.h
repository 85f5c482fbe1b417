// The file of one export, written through the one writer of the program
// (framework/ui/SaveFile.h): nothing reaches the chosen place until the whole
// export is written, and then it takes the old file's place at once. When it
// cannot be written, whatever stood at the chosen place stays as it was, and
// the user is told why (the document's message hook).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"
#include "framework/core/Streams.h"
#include "framework/ui/SaveFile.h"

class DocumentModel;

class FichierExport {
public:
    FichierExport(DocumentModel& doc, const fw::FolderItem& fichier);
    ~FichierExport();
    FichierExport(const FichierExport&) = delete;
    FichierExport& operator=(const FichierExport&) = delete;

    // True when the file could be started.
    bool Ouvert() const { return fichier_.IsOpen(); }
    // The stream of the export (only while Ouvert()).
    fw::TextOutputStream& Flux() { return *flux_; }
    // Completes the file and puts it in its place; true when the export is
    // complete. Says why to the user otherwise. Called once; the destructor
    // calls it when nobody did.
    bool Terminer();

private:
    DocumentModel& doc_;
    std::string nom_;
    fw::SaveFile fichier_;
    std::unique_ptr<fw::TextOutputStream> flux_;
    bool termine_ = false;
};
