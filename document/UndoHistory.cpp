#include "document/UndoHistory.h"

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

#include "app/AppFolders.h"
#include "app/WriteMessages.h"
#include "document/DocumentFile.h"
#include "document/DocumentMessages.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "framework/ui/SaveFile.h"

namespace UndoHistory {

// A document's snapshot in writing, on a thread of its own, and the text of
// the state the document shows as it was last written or read, so that
// telling an edit from an unchanged document reads no file.
struct Ecritures {
    std::thread fil;
    // The write in progress: its state, whether it made that state (the
    // counters go back when it fails) and, once the thread is done, whether
    // the whole file was written, or why not.
    int etat = 0;
    bool nouvelEtat = false;
    bool reussie = true;
    fw::WriteFailure echec = fw::WriteFailure::None;
    // A new state made behind the newest one: the counter before it, and the
    // snapshots of the later states it drops, deleted once it is written (a
    // write that fails leaves the history whole).
    int ancienCompteur = 0;
    std::vector<fw::FolderItem> aLacher;
    // Whether the user was told that undo and redo cannot be used (said once,
    // until a snapshot is written again).
    bool indisponibleDit = false;
    // The name and text of the state shown; empty name: not known.
    std::string nomConnu, texteConnu;
    // Ready once the write in progress has read what it needs of the document.
    std::future<void> lu;

    ~Ecritures() {
        if (fil.joinable()) fil.join();
    }
};

namespace {

Ecritures& Ecrivain(DocumentModel& doc) {
    if (!doc.EcrituresUndo) doc.EcrituresUndo = std::make_shared<Ecritures>();
    return *doc.EcrituresUndo;
}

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

bool MemesEtats(std::string_view a, std::string_view b) { return Avant5(a) == Avant5(b) && Apres5(a) == Apres5(b); }

// The text of the state the document shows, from memory when it is known;
// false when it cannot be read.
bool TexteEtatMontre(DocumentModel& doc, std::string& texte, const std::string*& connu) {
    const Ecritures& e = Ecrivain(doc);
    if (!e.nomConnu.empty() && e.nomConnu == NomEtat(doc, doc.PointeurUndoRedo)) {
        connu = &e.texteConnu;
        return true;
    }
    connu = &texte;
    return DocumentFile::LireFichier(FichierEtat(doc, doc.PointeurUndoRedo), texte) == DocumentFile::Lecture::Ok;
}

// Whether the document, as `current` (its text under the shown state's
// name), differs from the state it shows.
bool EtatModifie(DocumentModel& doc, const std::string& current) {
    if (doc.PointeurUndoRedo < 1) return true;
    std::string lu;
    const std::string* stored = nullptr;
    if (!TexteEtatMontre(doc, lu, stored)) return true;
    return !MemesEtats(*stored, current);
}
// The same without building the document's text: its header is compared,
// then its point lines one at a time.
bool EtatModifie(DocumentModel& doc) {
    if (doc.PointeurUndoRedo < 1) return true;
    std::string lu;
    const std::string* stored = nullptr;
    if (!TexteEtatMontre(doc, lu, stored)) return true;
    const std::string entete = DocumentFile::EnteteDocument(doc, NomEtat(doc, doc.PointeurUndoRedo));
    if (Avant5(entete) != Avant5(*stored)) return true;
    // What follows line 5: the rest of the header (nothing, as it is written
    // now), then the point lines.
    const std::string_view reste = Apres5(entete), suite = Apres5(*stored);
    if (suite.substr(0, reste.size()) != reste) return true;
    return !DocumentFile::LignesPointsEgales(doc, suite.substr(reste.size()));
}

// Makes the document the newest state: the counter and the pointer advance;
// its snapshot is written next. The later states that it drops are deleted
// only once that snapshot is written.
void Avancer(DocumentModel& doc) {
    AttendreEcriture(doc);
    Ecritures& e = Ecrivain(doc);
    e.ancienCompteur = doc.CompteurUndoRedo;
    e.aLacher.clear();
    for (int k = doc.PointeurUndoRedo + 2; k <= doc.CompteurUndoRedo; ++k) e.aLacher.push_back(FichierEtat(doc, k));
    doc.CompteurUndoRedo = doc.PointeurUndoRedo + 1;
    doc.PointeurUndoRedo = doc.CompteurUndoRedo;
}

// Writes a snapshot (on the writer's thread); the folder is made when missing.
fw::WriteFailure EcrireInstantane(const fw::FolderItem& folder, const fw::FolderItem& fichier, std::string_view texte) {
    if (folder.IsNil()) return fw::WriteFailure::MissingFolder;
    folder.CreateAsFolder();  // when it cannot be made, the write says why
    // Snapshots are deleted at the next start: no need to wait for the disk.
    return fw::ReplaceFile(fichier, texte, fw::Durability::Scratch);
}

// The end of a write on the writer's thread: its outcome, and the later
// states that a new state drops once it is written.
void FinEcriture(Ecritures& e, fw::WriteFailure echec) {
    e.echec = echec;
    e.reussie = echec == fw::WriteFailure::None;
    if (!e.reussie || !e.nouvelEtat) return;
    for (const fw::FolderItem& f : e.aLacher) f.Delete();
    e.aLacher.clear();
}

// Starts writing `texte` as the snapshot of state k on the writer's thread.
// `nouvelEtat`: the write makes state k, which a failure takes back.
void LancerEcriture(DocumentModel& doc, int k, std::string texte, bool nouvelEtat) {
    AttendreEcriture(doc);
    Ecritures& e = Ecrivain(doc);
    const fw::FolderItem folder = DossierEtats();
    const fw::FolderItem fichier = folder.IsNil() ? fw::FolderItem() : folder.Child(NomEtat(doc, k));
    e.nomConnu = NomEtat(doc, k);
    e.texteConnu = std::move(texte);
    e.etat = k;
    e.nouvelEtat = nouvelEtat;
    if (!nouvelEtat) e.aLacher.clear();
    e.reussie = false;
    e.fil = std::thread([&e, folder, fichier] { FinEcriture(e, EcrireInstantane(folder, fichier, e.texteConnu)); });
}

// Records the document as the newest state and writes its snapshot at once;
// a failed write gives the history back as it was.
bool Enregistrer(DocumentModel& doc) {
    Avancer(doc);
    LancerEcriture(doc, doc.PointeurUndoRedo,
                   DocumentFile::TexteDocument(doc, NomEtat(doc, doc.PointeurUndoRedo)), true);
    return AttendreEcriture(doc);
}

// Before an undo or a redo: an edit that no redraw recorded becomes a state.
// False when it could not be recorded: the document must then stay as it is,
// since no state holds it. The user is told once, until a snapshot is
// written again.
bool EnregistrerModification(DocumentModel& doc) {
    if (doc.CompteurUndoRedo < 1 || doc.PointeurUndoRedo < 1) return true;
    if (!EtatModifie(doc) || Enregistrer(doc)) return true;
    Ecritures& e = Ecrivain(doc);
    if (!e.indisponibleDit && doc.Hooks.Message) doc.Hooks.Message(WriteMessages::HistoriqueIndisponible(e.echec));
    e.indisponibleDit = true;
    return false;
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
    std::string texte = DocumentFile::TexteDocument(doc, NomEtat(doc, k));
    if (EtatModifie(doc, texte)) LancerEcriture(doc, k, std::move(texte), false);
    return true;
}

}  // namespace

fw::FolderItem DossierEtats() { return app::TemporaryFolder(fw::ApplicationFolder()); }

std::string NomEtat(const DocumentModel& doc, int k) { return NomPour(doc.Title, doc.NumeroDocument, k); }

fw::FolderItem FichierEtat(const DocumentModel& doc, int k) { return DossierEtats().Child(NomEtat(doc, k)); }

bool AttendreEcriture(DocumentModel& doc) {
    if (!doc.EcrituresUndo || !doc.EcrituresUndo->fil.joinable()) return true;
    Ecritures& e = *doc.EcrituresUndo;
    e.fil.join();
    e.lu = std::future<void>();
    if (e.reussie) {
        e.indisponibleDit = false;
        return true;
    }
    // Nothing of the failed write is known any more; a new state that could
    // not be written is no state, and the states it would have dropped stay.
    e.nomConnu.clear();
    e.texteConnu.clear();
    e.aLacher.clear();
    if (e.nouvelEtat && doc.CompteurUndoRedo == e.etat && doc.PointeurUndoRedo == e.etat) {
        doc.PointeurUndoRedo = e.etat - 1;
        doc.CompteurUndoRedo = std::max(e.ancienCompteur, doc.PointeurUndoRedo);
    }
    e.reussie = true;
    return false;
}

bool EcrireEtat(DocumentModel& doc, int k) {
    LancerEcriture(doc, k, DocumentFile::TexteDocument(doc, NomEtat(doc, k)), false);
    return AttendreEcriture(doc);
}

bool LireEtat(DocumentModel& doc, int k) {
    AttendreEcriture(doc);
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
    // The document now is state k as the file holds it.
    Ecritures& e = Ecrivain(doc);
    e.nomConnu = NomEtat(doc, k);
    e.texteConnu = std::move(content);
    return true;
}

void SupprimerEtat(DocumentModel& doc, int k) {
    AttendreEcriture(doc);
    Ecritures& e = Ecrivain(doc);
    if (e.nomConnu == NomEtat(doc, k)) e.nomConnu.clear();
    FichierEtat(doc, k).Delete();
}

bool PrendreInstantane(DocumentModel& doc) {
    const Instantane etape = EtapeInstantane(doc);
    if (etape != Instantane::Enregistre) return false;
    TerminerInstantane(doc, etape);
    return AttendreEcriture(doc);
}

Instantane EtapeInstantane(DocumentModel& doc) {
    AttendreEcriture(doc);
    if (gRestauration == &doc) return Instantane::Aucun;
    // A redraw that changed nothing records nothing, at the newest state as
    // behind it: an undo always shows a different document.
    if (doc.PointeurUndoRedo >= 1 && !EtatModifie(doc)) return Instantane::Inchange;
    Avancer(doc);
    return Instantane::Enregistre;
}

void TerminerInstantane(DocumentModel& doc, Instantane etape) {
    AttendreEcriture(doc);
    if (etape == Instantane::Aucun || gRestauration == &doc || doc.PointeurUndoRedo < 1) return;
    // The thread builds the text of the document, which the redraw's
    // painting leaves as it is (AttendreLecture ends that), then writes it
    // for a new state, or when it differs from the state shown.
    Ecritures& e = Ecrivain(doc);
    const int k = doc.PointeurUndoRedo;
    const bool nouvel = etape == Instantane::Enregistre;
    const std::string nom = NomEtat(doc, k);
    const fw::FolderItem folder = DossierEtats();
    const fw::FolderItem fichier = folder.IsNil() ? fw::FolderItem() : folder.Child(nom);
    // The state shown as known (the thread reads its file when it is not).
    const bool connu = e.nomConnu == nom;
    std::string montre = connu && !nouvel ? std::move(e.texteConnu) : std::string();
    e.etat = k;
    e.nouvelEtat = nouvel;
    if (!nouvel) e.aLacher.clear();
    e.reussie = false;
    e.nomConnu.clear();
    std::promise<void> lecture;
    e.lu = lecture.get_future();
    e.fil = std::thread([&e, &doc, nom, folder, fichier, nouvel, connu, montre = std::move(montre),
                         lecture = std::move(lecture)]() mutable {
        std::string texte = DocumentFile::TexteDocument(doc, nom);
        lecture.set_value();
        const bool montreLu =
            nouvel || connu || DocumentFile::LireFichier(fichier, montre) == DocumentFile::Lecture::Ok;
        const bool ecrire = nouvel || !montreLu || !MemesEtats(montre, texte);
        e.nomConnu = nom;
        if (!ecrire) {
            e.texteConnu = std::move(montre);
            e.reussie = true;
            return;
        }
        e.texteConnu = std::move(texte);
        FinEcriture(e, EcrireInstantane(folder, fichier, e.texteConnu));
    });
}

void AttendreLecture(DocumentModel& doc) {
    if (doc.EcrituresUndo && doc.EcrituresUndo->lu.valid()) doc.EcrituresUndo->lu.wait();
}

void RestaurerEtatPrecedent(DocumentModel& doc) {
    AttendreEcriture(doc);
    if (!EnregistrerModification(doc)) return;
    if (doc.PointeurUndoRedo <= 1) return;
    Restaurer(doc, doc.PointeurUndoRedo - 1);
}

void RestaurerEtatSuivant(DocumentModel& doc) {
    AttendreEcriture(doc);
    if (!EnregistrerModification(doc)) return;
    if (doc.PointeurUndoRedo >= doc.CompteurUndoRedo) return;
    Restaurer(doc, doc.PointeurUndoRedo + 1);
}

void Nettoyer_Fichiers_Temporaires(DocumentModel& doc) {
    AttendreEcriture(doc);
    Ecrivain(doc).nomConnu.clear();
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
    AttendreEcriture(doc);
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
