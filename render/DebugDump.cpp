/*
 * Builds the whole dump as one string in memory, then hands it to a file the user picks. The
 * heading and real-table helpers append to that same string, so the order of the calls is the
 * order of the text. Only the saving step touches the disk or reports a failure.
 */
#include "render/DebugDump.h"

#include "app/WriteMessages.h"
#include "document/DocumentModel.h"
#include "framework/core/Text.h"
#include "framework/ui/SaveFile.h"

namespace {

const char* const kTirets = "---------------------";

void Entete(std::string& out, const char* nom) {
    out += kTirets;
    out += '\n';
    out += nom;
    out += '\n';
    out += kTirets;
    out += '\n';
}

// Row 0 is skipped in every table; the first column is the caller's choice, because the export
// tables keep a value in column 0.
void TableReels(std::string& out, const DoubleArray2D& t, int premiereColonne) {
    for (int r = 1; r <= t.Ubound1(); ++r) {
        for (int c = premiereColonne; c <= t.Ubound2(); ++c) {
            out += " / ";
            out += fw::Str(t(r, c));
        }
        out += '\n';
    }
}

}  // namespace

std::string TexteDebugage(const DocumentModel& doc) {
    std::string out;
    Entete(out, "ArrayStringPointsDessin");
    const CornerTable& coins = doc.ArrayStringPointsDessin;
    for (int r = 1; r <= coins.Ubound1(); ++r) {
        for (int c = 1; c <= coins.Ubound2(); ++c) {
            out += " / ";
            out += coins.Cell(r, c);
        }
        out += '\n';
    }
    out += "\n\n";
    Entete(out, "ArrayStringBandelettes");
    TableReels(out, doc.ArrayStringBandelettes, 1);
    out += '\n';
    Entete(out, "ArrayTraitsMedian");
    TableReels(out, doc.ArrayTraitsMedian, 0);
    out += '\n';
    Entete(out, "ArrayTraitsContourFond");
    TableReels(out, doc.ArrayTraitsContourFond, 0);
    out += '\n';
    return out;
}

std::string NomProposeDebugage(const DocumentModel& doc) {
    std::string titre = doc.Title;
    // The cast to unsigned keeps the bytes of accented UTF-8 letters, which a signed char would
    // make negative and so below 0x20. "a/b:c" gives "*TestDebug a_b_c.txt".
    for (char& c : titre)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
    return "*TestDebug " + titre + ".txt";
}

bool TestDebugage(DocumentModel& doc, const DocumentFile::DialogueEnregistrement& dialogue) {
    if (!dialogue) return false;
    const fw::FolderItem f = dialogue(NomProposeDebugage(doc));
    if (f.IsNil()) return false;
    // Read before the replacement, so that the message can tell whether a file was already there.
    const bool previous = f.Exists() && !f.IsFolder();
    const fw::WriteFailure why = fw::ReplaceFile(f, TexteDebugage(doc));
    if (why == fw::WriteFailure::None) return true;
    if (doc.Hooks.Message) doc.Hooks.Message(WriteMessages::DocumentNonEnregistre(f.Name(), why, previous));
    return false;
}
