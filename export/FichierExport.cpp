/*
 * Feeds the text of an export through a stream into a save file and commits it once, by Terminer
 * or else by the destructor.
 */
#include "export/FichierExport.h"

#include "app/WriteMessages.h"
#include "document/DocumentModel.h"

FichierExport::FichierExport(DocumentModel& doc, const fw::FolderItem& fichier)
    : doc_(doc), nom_(fichier.Name()), fichier_(fichier) {
    flux_ = fw::TextOutputStream::Over([this](std::string_view text) { return fichier_.Write(text); });
}

FichierExport::~FichierExport() {
    if (!termine_) Terminer();
}

bool FichierExport::Terminer() {
    if (termine_) return false;
    termine_ = true;
    // Closed before Commit so that the save file has received the whole text.
    flux_->Close();
    const fw::WriteFailure why = fichier_.Commit();
    if (why != fw::WriteFailure::None && doc_.Hooks.Message)
        doc_.Hooks.Message(WriteMessages::ExportNonEcrit(nom_, why));
    return why == fw::WriteFailure::None;
}
