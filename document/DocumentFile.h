// The document file: five header lines (`EnteteDocument`) and one line per
// point (`LignePoint`), shared by documents, undo snapshots and the
// preferences file; the writers and readers of the document window.
//
// Layout. Each header line is a run of fields, each followed by "*", closed by
// its end mark "Fin 1 ligne" ... "Fin 5 ligne" (line 4 has no field). Line 1
// has 56 fields (the document's settings), line 2 sixteen (loop colours and
// polygon colours), line 3 four (colour-panel percentages and harmony), line 5
// three (the program's "Velmoran " and version, language, text size). A point
// line is X, Y and the link string, each followed by "*", then "/". Reals are
// written with fw::Str, whole numbers in decimal, flags "True" or "false",
// line-1 colours "r/g/b", line-2 colours as three fields. Lines end with "\n";
// the readers take "\n", "\r\n" and "\r".
//
// Two fields hold names that the user chooses: line 1 field 1 (the file's own
// name) and field 54 (the backdrop picture's path). In those two, "%" is
// written "%25" and "*" "%2A", so that no name can shift the fields after it;
// the readers turn them back.
//
// Reading. The readers take regular files only, of at most kMaxFileBytes. The
// header lines are found by their end marks, not by their places, so that a
// missing line leaves the others where they belong; blank lines are passed
// over. One parse applies a header to a document; each reader states what it
// takes (see Lecteur). Values read from files are bounded before use:
// `NbDivisions` 0..8, the grid step 1..1000, the band count 1..15, the harmony
// 1..3, the point count to the point lines present and to kMaxPoints, a
// coordinate that is no number to its leading number, a coordinate beyond
// kMaxCoordinate to that bound, link strings to one code per point.
//
// Every operation is one of the document window's, taking its document. What
// needs a dialog takes the dialog's answer (a file, nil when cancelled) or a
// function that shows it. Problems the user must see go to the document's
// Message hook; redraws go through DocumentModel::RequestRedraw.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DialogTexts.h"
#include "document/GraphTable.h"
#include "framework/core/FolderItem.h"

class DocumentModel;

namespace DocumentFile {

// The most points a document may hold: the graph's own bound, which every
// edit keeps (GraphTable::kMaxPoints).
inline constexpr int kMaxPoints = GraphTable::kMaxPoints;
// The largest file the readers take.
inline constexpr int64_t kMaxFileBytes = 256ll * 1024 * 1024;
// Coordinates read from a file are kept within +-kMaxCoordinate: far beyond
// what the editor makes (points are placed on a canvas of at most 8192 pixels
// plus its pan, and the grid step scales them at most from 1 to 1000), so
// that every document the program writes reads back unchanged, and well
// within the whole numbers that pixel positions take.
inline constexpr double kMaxCoordinate = 1e9;

// ---- Text forms ----------------------------------------------------------------

// The whole degrees stored for the pen-nib angle: the angle times 180 divided
// by pi, rounded to the nearest whole number, then the remainder of its
// division by 360 with the sign of the angle (pi/4 gives 45, -pi/2 gives -90,
// 7 radians 41). Rounding makes an angle read back from its degrees store the
// same degrees again.
int32_t AnglePlumeEnDegres(double radians);

// The form of a name inside a field ("%" -> "%25", "*" -> "%2A") and back.
std::string EncoderNom(std::string_view name);
std::string DecoderNom(std::string_view field);

// Header lines 1 to 5 of the document, each ended by "\n". `nomFichier` is
// the name written in line 1 field 1 (it is encoded there).
std::string EnteteDocument(const DocumentModel& doc, std::string_view nomFichier);
// The header of the preferences file: the document's header lines with the
// preferences' differences (line 1 field 1 "Preferences.vmn", field 2 "0",
// fields 53 and 54 empty, no field 56; no end mark after line 5's fields).
std::string EntetePreferences(const DocumentModel& doc);
// The point line of a row: "X*Y*links*/".
std::string LignePoint(const DocumentModel& doc, int row);
// The whole document file: the header, then one point line per row.
std::string TexteDocument(const DocumentModel& doc, std::string_view nomFichier);
// Whether `texte` is exactly the point lines TexteDocument ends with (each
// "X*Y*links*/" and "\n"), without building them all.
bool LignesPointsEgales(const DocumentModel& doc, std::string_view texte);

// ---- Reading a file -------------------------------------------------------------

// The lines of a text, without their endings ("\n", "\r\n" or "\r"); a text
// that ends with a line ending has no empty line after it.
std::vector<std::string_view> DecouperLignes(std::string_view text);

// How reading a file went, and why it could not be read.
enum class Lecture { Ok, Absent, LienMort, BoucleDeLiens, Dossier, PasUnFichierOrdinaire, AccesRefuse, Illisible, TropGrand };
// The whole content of a regular file, at most kMaxFileBytes: a FIFO, a
// device or a socket is never read.
Lecture LireFichier(const fw::FolderItem& file, std::string& content);

// The major version of a document: the second blank-separated field of line
// 5, up to its first ".", read as a number (0 when there is none). Version 2
// is this layout; version 1 files lack fields 42 to 56.
int VersionMajeure(std::string_view line5);

// ---- The header parse ----------------------------------------------------------------

// Who applies a header, and so which fields reach the document:
//   Document     opening a file (both versions): every field, the backdrop
//                picture loaded (with its message when missing), the band
//                count and colour sliders placed.
//   Preferences  a new window's start settings: no picture (53, 54), no tabs
//                (56), no style name (45); the sliders are left as they are.
//   Etat         an undo or redo snapshot: every field as a document, the
//                sliders placed; the document's own switches come back.
//   Texte        a document held in one text: no picture path (54), no tabs
//                (56), the sliders left as they are.
//   Style        importing another document's style: no picture (53, 54), no
//                tabs (56); the band count goes to the hidden combo box.
// Every reader sets the outline method `TypeEntrelacs` and the median method
// from field 23, and the window's own colour-per-loop, tangling and torsion
// switches from fields 26, 27 and 51 (the colour-per-loop button and the
// three colour sliders follow that switch).
enum class Lecteur { Document, Preferences, Etat, Texte, Style };

// Applies header lines 1, 2 and 3 (each a line without its ending) to the
// document, field by field in field order. Line 1 field 2 (the point count) and
// the lines after 3 are the caller's.
void AppliquerEntete(DocumentModel& doc, std::string_view ligne1, std::string_view ligne2, std::string_view ligne3,
                     Lecteur lecteur);

// The coordinate text a cell keeps: the text itself when it is a number within
// kMaxCoordinate, else the text of its leading number, bounded.
std::string CoordonneeLue(std::string_view text);

// The point count that line 1 field 2 asks for, bounded to `present` (the
// point records the text holds) and to 0 below.
int NombreDePointsLus(std::string_view ligne1, int present);

// Replaces the graph table by the given point records (X, Y, link string);
// link strings are brought to one code of the format per point as a document
// reader brings them (codes the format does not have and links of a point to
// itself dropped, then, if anything was mended, the two ends of every link
// made to agree).
struct PointLu {
    std::string_view X, Y, Liens;
};
void RemplacerPoints(DocumentModel& doc, const std::vector<PointLu>& points);

// ---- The readers ------------------------------------------------------------------

// Opening a file into the window. The document's file and title become f and
// its name, the header is applied, the points are appended after the rows
// already there (old and new points unlinked), then the colour refresh
// (RafraichirCouleurs hook) and a full redraw. Files of both major versions
// are read alike: the older files lack the late fields, which take their
// defaults. A file directly inside the sample folder "3D" leaves the window
// without a file. False, with a message saying why and the window untouched,
// for a file that cannot be read (missing, a dangling link or a loop of
// links, a folder, a pipe or a device, no permission, too large), is no
// document or holds more than kMaxPoints points.
//
// A damaged document opens as far as it can be read, and one message says
// what was not: the points read of those the file means, the header lines
// missing, the lines read only in part or left out, the link codes that the
// format does not have and the links of a point to itself (both dropped), the
// links whose two ends then disagreed (the lower-numbered point's code wins,
// as the graph's check does). A point line that cannot be read takes its
// position out of every link string, unless the lines read are already every
// point the file means. The window then has no file of its own, so that Save
// asks where to save and the damaged file stays as it is.
bool OuvrirDocument(DocumentModel& doc, const fw::FolderItem& f);

// The same, from the file's content already read; `f` names the file.
bool OuvrirDocumentDepuisTexte(DocumentModel& doc, std::string_view content, const fw::FolderItem& f);

// A whole document held in one text: the title from line 1 field 1, the
// header, the graph replaced by the text's point records, a full redraw. The
// text, read without its line breaks (and NULs), is cut at the header lines'
// end marks and the point records at "/".
void OuvrirDocumentInterne(DocumentModel& doc, std::string_view text);

// Import Style: header lines 1 to 3 of the chosen file applied as a style
// (graph, picture, title and file untouched), then a redraw of the same graph
// with new parameters. Nil (dialog cancelled) does nothing. False, with a
// message, for a file that cannot be read or is no document.
bool ImporterUnStyle(DocumentModel& doc, const fw::FolderItem& f);

// Import a picture: the chosen file becomes the backdrop picture, its absolute
// path `CheminImageImportee`, display switch 10 and its availability on, and
// the drawing is redrawn. Nil (dialog cancelled) does nothing. A file that is
// no picture changes nothing and is reported. True when a picture was taken.
bool ImporterUneImage(DocumentModel& doc, const fw::FolderItem& f);

// ---- The writers ---------------------------------------------------------------------

// The save dialog: shows `nomPropose` and gives the chosen file, nil when the
// user cancels.
using DialogueEnregistrement = std::function<fw::FolderItem(std::string_view nomPropose)>;

// The document writer, by mode (letter case ignored):
//   "Save"      the document's file, or the dialog's choice when it has none;
//   "SaveAs"    always the dialog's choice;
//   "FichierTemporaire"  the undo snapshot of state `PointeurUndoRedo`.
// A save writes the whole file beside the old one and renames it over it, so
// an interrupted save leaves the former version. Only once the file is
// written does a save end the undo history (the window's snapshots deleted,
// both counters 0) and take the file: `FichierOuvert` and the title become the
// file and its name. A cancelled dialog changes nothing; a failed write
// changes nothing and is reported. True when the file was written. Any other
// mode does nothing.
bool EnregistrerDocument_2(DocumentModel& doc, std::string_view mode, const DialogueEnregistrement& dialogue = {});
// The older writer: the same, except that "SaveAs" writes the chosen file and
// leaves the document's file, title and undo history as they were.
bool EnregistrerDocument_1(DocumentModel& doc, std::string_view mode, const DialogueEnregistrement& dialogue = {});

// The name the save dialog proposes.
inline constexpr std::string_view kNomPropose = "NewFile.vmn";

// ---- Closing -----------------------------------------------------------------------

// The close paths after the save-changes question, which is asked only while
// the window has undo history: "Enregister" saves (mode "Save") and, once the
// document is written, the window's snapshots are deleted; "Ne pas
// enregistrer" deletes them; "Annuler" keeps everything. True when the window
// may close. A save that is cancelled or fails keeps the window open with its
// history (the failure has been reported).
bool FermerApresQuestion(DocumentModel& doc, app::SaveAnswer reponse, const DialogueEnregistrement& dialogue = {});

}  // namespace DocumentFile
