/*
 * Formats the fifth line of the preferences file, swaps it in behind the four lines already there,
 * and turns the preferences window's row and size texts into values that line can store.
 * EnregistrerChangements joins the first two steps and takes its values from Globals, so the new
 * language and text size must be in Globals before it runs. The row and size functions only
 * compute a result; storing it is left to the caller.
 */
#include "app/PreferencesFile.h"

#include <algorithm>

#include "app/AppFolders.h"
#include "app/Globals.h"
#include "framework/core/Streams.h"
#include "framework/core/Text.h"
#include "framework/ui/SaveFile.h"

namespace app {

// Version "1.0", language "english" and size 12 give "Velmoran 1.0*english*12*". Nothing is
// escaped, so neither text may contain '*'.
std::string PreferencesLine5(std::string_view version, std::string_view language, int32_t textSize) {
    std::string line = "Velmoran ";
    line += version;
    line += '*';
    line += language;
    line += '*';
    line += std::to_string(textSize);
    line += '*';
    return line;
}

bool RewriteLine5(const fw::FolderItem& file, std::string_view line5, std::string_view lineEnd,
                  fw::WriteFailure* why) {
    if (why) *why = fw::WriteFailure::None;
    if (!file.Exists()) return false;
    if (file.IsFolder()) {
        if (why) *why = fw::WriteFailure::InTheWay;
        return false;
    }
    // Declared outside the block below, which ends the reader's life before ReplaceFile works on
    // the same path.
    std::string out;
    {
        auto in = fw::TextInputStream::Open(file);
        if (!in) {
            if (why) *why = fw::WriteFailure::Other;
            return false;
        }
        for (int line = 1; line <= 4; ++line) {
            out += in->ReadLine();  // the empty text past the end
            out += lineEnd;
        }
    }
    out += line5;
    const fw::WriteFailure failure = fw::ReplaceFile(file, out);
    if (why) *why = failure;
    return failure == fw::WriteFailure::None;
}

bool EnregistrerChangements(const fw::FolderItem& appFolder, fw::WriteFailure* why) {
    return RewriteLine5(PreferencesFile(appFolder),
                        PreferencesLine5(Globals::VersionLogiciel, Globals::LangueCompilation, Globals::TaillePolice),
                        kPreferencesLineEnd, why);
}

const std::array<LanguageRow, 12>& LanguageRows() {
    // Each code must match an entry of LanguageCodes() in app/Translation.cpp, letter case aside,
    // or LanguageIndex gives 0 for it. The first word of each text must also appear in the word
    // table of LanguageCodeForRow.
    static constexpr std::array<LanguageRow, 12> kRows = {{
        {"brezhoneg (trugarez d'an troer)", "brezhoneg"},
        {"česky (díky překladateli)", "česky"},
        {"cymraeg (diolch i'r cyfieithydd)", "cymraeg"},
        {"deutsch (Dank an die zwei Übersetzer)", "deutsch"},
        {"english", "english"},
        {"español", "spanish"},
        {"français", "french"},
        {"hungarian  (köszönet a fordítónak)", "hungarian"},
        {"italiano (grazie al traduttore)", "italiano"},
        {"polski (podziękowania dla tłumacza)", "polish"},
        {"romanian  (mulțumiri traducătorului)", "romanian"},
        {"russian  (спасибо переводчику)", "russian"},
    }};
    return kRows;
}

std::optional<std::string_view> LanguageCodeForRow(std::string_view rowText) {
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"English", "english"},     {"Français", "french"},   {"Español", "spanish"},  {"Cymraeg", "cymraeg"},
        {"Russian", "russian"},     {"česky", "česky"},       {"Deutsch", "deutsch"},  {"brezhoneg", "brezhoneg"},
        {"italiano", "italiano"},   {"polski", "polish"},     {"hungarian", "hungarian"}, {"romanian", "romanian"},
    };
    // "polski (podziękowania ...)" is cut to "polski", which gives "polish". Without a blank, find
    // returns npos and substr keeps the whole text.
    const std::string_view key = rowText.substr(0, rowText.find(' '));
    for (const auto& [word, code] : kWords)
        if (fw::SameText(key, word)) return code;
    return std::nullopt;
}

int32_t TextSizeFromField(std::string_view fieldText) {
    return std::clamp<int32_t>(fw::ToInt32(fw::Val(fieldText)), 0, 99);
}

}  // namespace app
