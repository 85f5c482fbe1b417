#include "export/FichierExport.h"

#include "app/Globals.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"

std::string MessageExportImpossible(std::string_view nom) {
    if (fw::SameText(Globals::LangueCompilation, "french"))
        return "Le fichier \"" + std::string(nom) + "\" n'a pas pu être écrit.";
    return "The file \"" + std::string(nom) + "\" could not be written.";
}

FichierExport::FichierExport(DocumentModel& doc, const fw::FolderItem& fichier) : doc_(doc), fichier_(fichier) {
    const fw::FolderItem dossier = fichier.Parent();
    if (fichier.IsNil() || fichier.IsFolder() || !dossier.IsFolder()) return;
    travail_ = dossier.Child(fichier.Name() + ".new");
    if (travail_.IsNil()) return;
    flux_ = fw::TextOutputStream::Create(travail_);
}

FichierExport::~FichierExport() {
    if (!termine_) Terminer();
}

bool FichierExport::Terminer() {
    if (termine_) return false;
    termine_ = true;
    bool ok = static_cast<bool>(flux_);
    if (flux_) {
        ok = flux_->Close() && ok;
        flux_.reset();
        ok = ok && travail_.MoveFileTo(fichier_);
    }
    if (!ok) {
        if (!travail_.IsNil() && travail_.Exists()) travail_.Delete();
        if (doc_.Hooks.Message) doc_.Hooks.Message(MessageExportImpossible(fichier_.Name()));
    }
    return ok;
}
