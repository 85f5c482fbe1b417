#include "document/UndoHistory.h"

#include <algorithm>
#include <vector>

#include "app/AppFolders.h"
#include "document/DocumentFile.h"
#include "document/DocumentMessages.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"

namespace UndoHistory {

namespace {

constexpr size_t kMaxTitleBytes = 150;

// The document whose undo or redo is redrawing; that redraw records nothing.
const DocumentModel* gRestauration = nullptr;

bool LettreNonAscii(char32_t c) {
    return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x370 && c <= 0x3FF && c != 0x37E) ||
           (c >= 0x400 && c <= 0x4FF);
}

// One UTF-8 character of `s` at `i`: its code point and byte length; an
// ill-formed byte gives length 1 and no code point.
std::pair<char32_t, size_t> Caractere(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return {0xFFFD, 1};
    char32_t c = len == 1 ? b : b & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + k]);
        if ((cont >> 6) != 0x2) return {0xFFFD, 1};
        c = (c << 6) | (cont & 0x3F);
    }
    return {c, len};
}

// The title as it enters snapshot names.
std::string TitreSur(std::string_view title) {
    std::string out;
    for (size_t i = 0; i < title.size() && out.size() < kMaxTitleBytes;) {
        const auto [c, len] = Caractere(title, i);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
                          c == '.' || c == '_' || c == '-' || LettreNonAscii(c);
        if (keep)
            out.append(title.substr(i, len));
        else
            out += '_';
        i += len;
    }
    return out;
}

std::string NomPour(std::string_view title, int32_t numero, int k) {
    return std::string(app::kSnapshotPrefix) + TitreSur(title) + "_" + fw::Str(numero) + "_" + fw::Str(k) + ".vmn";
}

// The document text without its line 5 (version, language, text size: the
// program's, not the document's).
std::string_view Avant5(std::string_view text) {
    size_t at = 0;
    for (int k = 0; k < 4 && at != std::string_view::npos; ++k) {
        at = text.find('\n', at);
        if (at != std::string_view::npos) ++at;
    }
    return at == std::string_view::npos ? text : text.substr(0, at);
}
std::string_view Apres5(std::string_view text) {
    const size_t start = Avant5(text).size();
    const size_t end = text.find('\n', start);
    return end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
}

// Whether the document differs from the state it shows.
bool EtatModifie(const DocumentModel& doc) {
    if (doc.PointeurUndoRedo < 1) return true;
    std::string stored;
    if (DocumentFile::LireFichier(FichierEtat(doc, doc.PointeurUndoRedo), stored) != DocumentFile::Lecture::Ok)
        return true;
    const std::string current = DocumentFile::TexteDocument(doc, NomEtat(doc, doc.PointeurUndoRedo));
    return Avant5(stored) != Avant5(current) || Apres5(stored) != Apres5(current);
}

// Records the document as the newest state: the counter and the pointer
// advance and the snapshot is written; a failed write takes them back.
bool Enregistrer(DocumentModel& doc) {
    doc.CutRedoBranch();
    doc.CompteurUndoRedo = doc.PointeurUndoRedo + 1;
    doc.PointeurUndoRedo = doc.CompteurUndoRedo;
    if (EcrireEtat(doc, doc.PointeurUndoRedo)) return true;
    --doc.CompteurUndoRedo;
    --doc.PointeurUndoRedo;
    return false;
}

// Before an undo or a redo: an edit that no redraw recorded becomes a state.
void EnregistrerModification(DocumentModel& doc) {
    if (doc.CompteurUndoRedo < 1 || doc.PointeurUndoRedo < 1) return;
    if (EtatModifie(doc)) Enregistrer(doc);
}

// Reads state k and redraws it without recording it.
bool Restaurer(DocumentModel& doc, int k) {
    if (!LireEtat(doc, k)) {
        if (doc.Hooks.Message) doc.Hooks.Message(DocumentMessages::EtatIntrouvable());
        return false;
    }
    doc.PointeurUndoRedo = k;
    doc.ModeExport = false;
    doc.ModeRefreshRedessinerLeFond = true;
    doc.ModeRefreshNouveauGraphe = true;
    doc.ModeRefreshMemeGrapheNouveauxParametres = true;
    const DocumentModel* before = gRestauration;
    gRestauration = &doc;
    doc.RequestRedraw();
    gRestauration = before;
    // The redraw may fill what the curve stage computes (the colours of loops
    // that had none): that is state k as shown, not an edit. Keep it in the
    // snapshot, so that the next undo or redo does not take it for one.
    if (EtatModifie(doc)) EcrireEtat(doc, k);
    return true;
}

}  // namespace

fw::FolderItem DossierEtats() { return app::TemporaryFolder(fw::ApplicationFolder()); }

std::string NomEtat(const DocumentModel& doc, int k) { return NomPour(doc.Title, doc.NumeroDocument, k); }

fw::FolderItem FichierEtat(const DocumentModel& doc, int k) { return DossierEtats().Child(NomEtat(doc, k)); }

bool EcrireEtat(DocumentModel& doc, int k) {
    const fw::FolderItem folder = DossierEtats();
    if (folder.IsNil() || !folder.CreateAsFolder()) return false;
    const std::string name = NomEtat(doc, k);
    return app::ReplaceFileContents(folder.Child(name), DocumentFile::TexteDocument(doc, name));
}

bool LireEtat(DocumentModel& doc, int k) {
    std::string content;
    if (DocumentFile::LireFichier(FichierEtat(doc, k), content) != DocumentFile::Lecture::Ok) return false;
    const std::vector<std::string_view> lines = DocumentFile::DecouperLignes(content);
    auto line = [&](size_t n) { return n <= lines.size() ? lines[n - 1] : std::string_view(); };
    DocumentFile::AppliquerEntete(doc, line(1), line(2), line(3), DocumentFile::Lecteur::Etat);
    const int present = static_cast<int>(lines.size()) - 5;
    const int n = std::min(DocumentFile::NombreDePointsLus(line(1), present), DocumentFile::kMaxPoints);
    std::vector<DocumentFile::PointLu> points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const std::string_view l = lines[static_cast<size_t>(5 + i)];
        points.push_back({fw::NthFieldView(l, "*", 1), fw::NthFieldView(l, "*", 2), fw::NthFieldView(l, "*", 3)});
    }
    DocumentFile::RemplacerPoints(doc, points);
    return true;
}

void SupprimerEtat(const DocumentModel& doc, int k) { FichierEtat(doc, k).Delete(); }

bool PrendreInstantane(DocumentModel& doc) { return EtapeInstantane(doc) == Instantane::Enregistre; }

Instantane EtapeInstantane(DocumentModel& doc) {
    if (gRestauration == &doc) return Instantane::Aucun;
    // A redraw that changed nothing records nothing, at the newest state as
    // behind it: an undo always shows a different document.
    if (doc.PointeurUndoRedo >= 1 && !EtatModifie(doc)) return Instantane::Inchange;
    return Enregistrer(doc) ? Instantane::Enregistre : Instantane::Aucun;
}

void TerminerInstantane(DocumentModel& doc, Instantane etape) {
    if (etape == Instantane::Aucun || gRestauration == &doc || doc.PointeurUndoRedo < 1) return;
    if (EtatModifie(doc)) EcrireEtat(doc, doc.PointeurUndoRedo);
}

void RestaurerEtatPrecedent(DocumentModel& doc) {
    EnregistrerModification(doc);
    if (doc.PointeurUndoRedo <= 1) return;
    Restaurer(doc, doc.PointeurUndoRedo - 1);
}

void RestaurerEtatSuivant(DocumentModel& doc) {
    EnregistrerModification(doc);
    if (doc.PointeurUndoRedo >= doc.CompteurUndoRedo) return;
    Restaurer(doc, doc.PointeurUndoRedo + 1);
}

void Nettoyer_Fichiers_Temporaires(DocumentModel& doc) {
    for (int k = 1; k <= doc.CompteurUndoRedo; ++k) {
        SupprimerEtat(doc, k);
        doc.BackgroundTask();
    }
}

void TerminerHistorique(DocumentModel& doc) {
    Nettoyer_Fichiers_Temporaires(doc);
    doc.CompteurUndoRedo = 0;
    doc.PointeurUndoRedo = 0;
}

void RenommerEtats(DocumentModel& doc, std::string_view ancienTitre) {
    if (TitreSur(ancienTitre) == TitreSur(doc.Title)) return;
    const fw::FolderItem folder = DossierEtats();
    for (int k = 1; k <= doc.CompteurUndoRedo; ++k) {
        const fw::FolderItem old = folder.Child(NomPour(ancienTitre, doc.NumeroDocument, k));
        if (old.Exists()) old.MoveFileTo(folder.Child(NomEtat(doc, k)));
        doc.BackgroundTask();
    }
}

void BrancherHistorique(DocumentModel& doc) {
    doc.Hooks.DeleteUndoState = [&doc](int k) { SupprimerEtat(doc, k); };
}

}  // namespace UndoHistory
