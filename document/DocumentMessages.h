// The messages that the document files, the preferences and the undo history
// show the user, in the interface language `Globals::LangueCompilation`
// (letter case ignored). The missing-picture message has its four texts
// (French, English, Spanish, Welsh); the messages of reading and opening are
// in the twelve interface languages; the others are in French for "french"
// and in English for every other language. A language without a text of its
// own gets the English one. What a failed write says is in app/WriteMessages.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DocumentMessages {

// The backdrop picture `path` named by a document cannot be found. The
// languages without a text of their own get the English one.
std::string ImageIntrouvable(std::string_view path);

// The file `name` chosen as backdrop is no picture.
std::string PasUneImage(std::string_view name);
// The undo snapshot of the state to show (undo or redo) is missing.
std::string EtatIntrouvable();

// ---- Reading and opening ------------------------------------------------------------
// The twelve-language messages of the readers and of the point bound. Names
// are shown between double quotes.

// Why the file `name` cannot be opened.
std::string FichierAbsent(std::string_view name);
std::string LienMort(std::string_view name);
std::string BoucleDeLiens(std::string_view name);
std::string EstUnDossier(std::string_view name);
std::string PasUnFichierOrdinaire(std::string_view name);
std::string AccesRefuse(std::string_view name);
std::string FichierIllisible(std::string_view name);  // any other failure
std::string PasUnDocument(std::string_view name);
// The file is larger than the readers take (`megaOctets` MB).
std::string DocumentTropGrand(std::string_view name, int64_t megaOctets);
// The document holds `points` points, more than a graph may (`maximum`).
std::string TropDePoints(std::string_view name, int64_t points, int maximum);
// An edit that would take the graph beyond `maximum` points was not made.
std::string LimiteDePoints(int maximum);

// What reading a damaged document could not read. Lists of line numbers are
// numbers of the file's lines, from 1.
struct Degats {
    int PointsLus = 0;
    int PointsAttendus = 0;               // PointsLus < PointsAttendus: points lost
    bool CompteFaux = false;              // the header's count is not the point lines'
    std::string CompteAnnonce;            // the header's count as it stands
    int LignesDePoints = 0;               // the point lines of the file
    std::vector<int> LignesEnTeteAbsentes;  // header lines 1 to 3 not found
    std::vector<int> LignesAbimees;       // read as far as they go
    std::vector<int> LignesIllisibles;    // left out
    int CodesInconnus = 0;                // link codes dropped
    int LiensSurSoi = 0;                  // links of a point to itself dropped
    int LiensDesaccordes = 0;             // links whose two ends were made to agree
    bool Aucun() const;
};
// The report of a damaged document `name`, closing with the note that Save
// will ask for a file.
std::string DocumentEndommage(std::string_view name, const Degats& degats);

}  // namespace DocumentMessages
