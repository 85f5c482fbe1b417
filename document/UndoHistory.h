// The undo history of a document window.
//
// A state is a whole document file, the snapshot, in the folder ".DossierTemp"
// beside the application. Two counters of the document say which states exist
// and which one it shows: `CompteurUndoRedo`, the newest state (states 1 to it
// have snapshots; 0: no history), and `PointeurUndoRedo`, the state shown, with
// 0 <= pointer <= counter. The history holds nothing else in memory.
//
// Snapshot names: ".Temp_", the window title with every character other than
// letters, digits, blank, ".", "_" and "-" replaced by "_", "_", the
// document's NumeroDocument, "_", the state number, ".vmn". Two windows with
// the same title thus never share a snapshot; the start-up clean-up deletes
// every ".Temp_" file left behind.
//
// How the history moves:
//   - The redraw drivers call PrendreInstantane at the start of a redraw. It
//     records an edit only: when the document differs from the state shown, the
//     later states (if any) are dropped and the edit becomes the newest state;
//     an unchanged document (a resize, a second redraw of one edit) records
//     nothing and keeps the way forward.
//   - Undo and Redo first record an edit that no redraw has recorded yet (the
//     same test), so no step of the history discards a change; then they read
//     the state before or after the one shown and redraw without recording.
//   - A completed save ends the history (TerminerHistorique); closing the
//     window deletes its snapshots (Nettoyer_Fichiers_Temporaires).
//   - A snapshot that cannot be written leaves both counters as they were; a
//     snapshot that cannot be read is reported and leaves the history and the
//     document as they were.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"

class DocumentModel;

namespace UndoHistory {

// The folder of the snapshots, ".DossierTemp" beside the application.
fw::FolderItem DossierEtats();
// The file name of state k of the document, and its file.
std::string NomEtat(const DocumentModel& doc, int k);
fw::FolderItem FichierEtat(const DocumentModel& doc, int k);

// Writes the document as the snapshot of state k (the snapshot's own name in
// line 1 field 1), replacing any earlier one; the folder is made when it is
// missing. True when the whole file was written.
bool EcrireEtat(DocumentModel& doc, int k);
// Applies the snapshot of state k to the document: its header (the undo
// reader, DocumentFile::Lecteur::Etat) and its points in place of the graph.
// No redraw. False, and nothing changed, when the snapshot cannot be read.
bool LireEtat(DocumentModel& doc, int k);
// Deletes the snapshot of state k; a missing one is passed over.
void SupprimerEtat(DocumentModel& doc, int k);

// Waits for the snapshot in writing, if any. False when it could not be
// written: a state it made is then taken back (both counters one lower).
bool AttendreEcriture(DocumentModel& doc);

// The snapshot step of the redraw drivers (see above). True when a state was
// recorded. The drivers call it where their rule asks for a snapshot (their
// drawing gate passed; for the two computing drivers, a graph with at least
// one point and display switch 7 off); the redraw of an undo or a redo
// records nothing.
bool PrendreInstantane(DocumentModel& doc);

// The snapshot step with its outcome, for a driver that finishes it:
// Enregistre, the edit became the newest state (both counters advanced; its
// snapshot is written by TerminerInstantane, which the driver must call);
// Inchange, the document was already the state shown; Aucun, nothing is
// shown from the history for this redraw (the redraw of an undo or a redo).
enum class Instantane { Aucun, Enregistre, Inchange };
Instantane EtapeInstantane(DocumentModel& doc);
// The end of a redraw that took the snapshot step. What the redraw itself
// changes in the document (the graph stage's repairs and the overlapping links
// it removes, the shift of a drawing that left the canvas, the colours given
// to new loops) is part of the state it shows, not a later edit: when the step
// left the document as the state shown (Enregistre or Inchange), that state's
// snapshot is written again if the document no longer matches it. Otherwise an
// undo would first record the redrawn document as a state of its own and then
// show a state that redraws to the same picture. The snapshot is built from
// the document and written on the writer's thread: the call returns once it
// has started, and the caller may then only read the document (paint it)
// until AttendreLecture returns.
void TerminerInstantane(DocumentModel& doc, Instantane etape);
// Waits until the snapshot in writing has taken what it needs of the
// document, which may then change again.
void AttendreLecture(DocumentModel& doc);

// Edit > Undo and Edit > Redo.
void RestaurerEtatPrecedent(DocumentModel& doc);
void RestaurerEtatSuivant(DocumentModel& doc);
// The menu items' enabling: Undo while the pointer is at 2 or more, Redo while
// it is below the counter.
inline bool UndoDisponible(int32_t pointeur) { return pointeur >= 2; }
inline bool RedoDisponible(int32_t pointeur, int32_t compteur) { return pointeur < compteur; }

// Deletes the snapshots of states 1 to the counter (the window closes); the
// counters stay.
void Nettoyer_Fichiers_Temporaires(DocumentModel& doc);
// Ends the history: the snapshots deleted and both counters 0 (a save).
void TerminerHistorique(DocumentModel& doc);
// The title changed from `ancienTitre`: the snapshots move to the new names.
void RenommerEtats(DocumentModel& doc, std::string_view ancienTitre);

// Plugs the deletion of snapshots into the document's hook DeleteUndoState,
// through which DocumentModel::CutRedoBranch drops the later states. The
// window calls it once, when it makes its document.
void BrancherHistorique(DocumentModel& doc);

}  // namespace UndoHistory
