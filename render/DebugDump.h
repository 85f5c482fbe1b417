// The diagnostic dump of the engine's working tables to a text file.
#pragma once

#include <string>

#include "document/DocumentFile.h"

class DocumentModel;

// The text of the dump: for the corner table `ArrayStringPointsDessin`, the
// trait table `ArrayStringBandelettes` and the export tables
// `ArrayTraitsMedian` and `ArrayTraitsContourFond`, in that order, three
// heading lines (21 hyphens, the table's name, 21 hyphens), one line per row
// from row 1 holding " / " and the cell for every column (from column 1, from
// column 0 - the over/under sign - for the export tables), then two empty
// lines after the corner table and one after each other table. Reals are
// written by fw::Str. Lines end with "\n".
std::string TexteDebugage(const DocumentModel& doc);

// The name the save dialog proposes: "*TestDebug ", the window title (path
// separators and control characters made "_") and ".txt".
std::string NomProposeDebugage(const DocumentModel& doc);

// Asks the save dialog (file type "application/text") for a file and writes
// the dump into it, replacing any file of that name. A cancelled dialog writes
// nothing; a file that cannot be written is reported through the Message
// hook. True when the file was written.
bool TestDebugage(DocumentModel& doc, const DocumentFile::DialogueEnregistrement& dialogue);
