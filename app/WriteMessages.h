// What the program tells the user when a file could not be written, in the
// interface language Globals::LangueCompilation (letter case ignored): each
// text in the twelve languages, English for a language the program does not
// know. Every message says what was not written and why.
#pragma once

#include <string>
#include <string_view>

#include "framework/ui/SaveFile.h"

namespace WriteMessages {

// Why the file was not written, one sentence ("The disk is full."); the empty
// text for WriteFailure::None.
std::string Raison(fw::WriteFailure why);
// The same in the language `langue`.
std::string Raison(fw::WriteFailure why, std::string_view langue);

// The document could not be saved as `name`, why, and, when a file of that
// name was there before, that it is kept.
std::string DocumentNonEnregistre(std::string_view name, fw::WriteFailure why, bool previousKept);
// The preferences could not be saved, and why.
std::string PreferencesNonEnregistrees(fw::WriteFailure why);
// The exported file `name` could not be written, and why.
std::string ExportNonEcrit(std::string_view name, fw::WriteFailure why);
// Undo and redo cannot be used because the states of the document cannot be
// recorded (why), and the document stays as it is.
std::string HistoriqueIndisponible(fw::WriteFailure why);

}  // namespace WriteMessages
