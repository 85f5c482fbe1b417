// The messages that the document files, the preferences and the undo history
// show the user, in the interface language `Globals::LangueCompilation`
// (letter case ignored). The missing-picture message has its four texts
// (French, English, Spanish, Welsh); the others are in French for "french" and
// in English for every other language. What a failed write says is in
// app/WriteMessages.h.
#pragma once

#include <string>
#include <string_view>

namespace DocumentMessages {

// The backdrop picture `path` named by a document cannot be found. The
// languages without a text of their own get the English one.
std::string ImageIntrouvable(std::string_view path);

// The file `name` could not be read (missing, unreadable).
std::string FichierIllisible(std::string_view name);
// The file `name` holds no document.
std::string PasUnDocument(std::string_view name);
// The file `name` is larger, or holds more points, than a document may.
std::string DocumentTropGrand(std::string_view name);
// The file `name` chosen as backdrop is no picture.
std::string PasUneImage(std::string_view name);
// The undo snapshot of the state to show (undo or redo) is missing.
std::string EtatIntrouvable();

}  // namespace DocumentMessages
