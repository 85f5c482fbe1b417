// The file of one export: written under a working name beside its place and
// moved there once complete. When it cannot be created, written or moved,
// the working file is removed, whatever stood at the chosen place stays as it
// was, and the user is told (the document's message hook).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"
#include "framework/core/Streams.h"

class DocumentModel;

class FichierExport {
public:
    FichierExport(DocumentModel& doc, const fw::FolderItem& fichier);
    ~FichierExport();
    FichierExport(const FichierExport&) = delete;
    FichierExport& operator=(const FichierExport&) = delete;

    // True when the working file could be created.
    bool Ouvert() const { return static_cast<bool>(flux_); }
    // The stream of the working file (only while Ouvert()).
    fw::TextOutputStream& Flux() { return *flux_; }
    // Closes the file and puts it in its place; true when the export is
    // complete. Says so to the user otherwise. Called once; the destructor
    // calls it when nobody did.
    bool Terminer();

private:
    DocumentModel& doc_;
    fw::FolderItem fichier_, travail_;
    std::unique_ptr<fw::TextOutputStream> flux_;
    bool termine_ = false;
};

// The message of an export that could not be written, in the interface
// language (French for "french", English for every other language).
std::string MessageExportImpossible(std::string_view nom);
