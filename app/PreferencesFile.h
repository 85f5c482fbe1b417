// The preferences window's side of the preferences file, and its language list.
//
// "Preferences.vmn" holds the five header lines of a document: lines 1 to 4 the
// default document settings, line 5 "Velmoran " followed by the version, the
// language code and the text size, each followed by "*". The preferences window
// keeps lines 1 to 4 as they stand and renews line 5, with no line ending after
// it; every reader of the file accepts a last line without one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/FolderItem.h"
#include "framework/ui/SaveFile.h"

namespace app {

// The line ending written after each line of the preferences file.
inline constexpr std::string_view kPreferencesLineEnd = "\n";

// "Velmoran " + version + "*" + language + "*" + size + "*".
std::string PreferencesLine5(std::string_view version, std::string_view language, int32_t textSize);

// Rewrites `file` as its first four lines (a line the file lacks is empty),
// each followed by `lineEnd`, then `line5` with no line ending; whatever followed
// line 4 is dropped. Lines read back without their endings ("\n", "\r\n" or
// "\r"). False, and nothing written, when the file is missing or cannot be read
// or replaced; the file is replaced whole, never left half-written. `why`, when
// given, says why a file that is there was not rewritten (None when it was, or
// when there is no file to rewrite).
bool RewriteLine5(const fw::FolderItem& file, std::string_view line5,
                  std::string_view lineEnd = kPreferencesLineEnd, fw::WriteFailure* why = nullptr);

// The OK button's save: line 5 from Globals (version, language, text size)
// into the preferences file of the application folder.
bool EnregistrerChangements(const fw::FolderItem& appFolder, fw::WriteFailure* why = nullptr);

// One row of the preferences window's language menu.
struct LanguageRow {
    std::string_view Text;  // the row as shown
    std::string_view Code;  // the language code that choosing it stores
};

// The twelve rows, in menu order.
const std::array<LanguageRow, 12>& LanguageRows();

// The code that choosing a row stores: the row's text up to its first blank,
// compared ignoring letter case with the twelve language words. Nothing for a
// row that matches none (the code then stays as it was).
std::optional<std::string_view> LanguageCodeForRow(std::string_view rowText);

// The text size that the size field's text asks for: its whole-number value
// (the empty text gives 0), kept within 0..99 as the field's two digits allow.
int32_t TextSizeFromField(std::string_view fieldText);

}  // namespace app
