#include "app/PreferencesFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/AppFolders.h"
#include "app/Globals.h"
#include "framework/core/Text.h"

namespace fs = std::filesystem;

namespace app {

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

namespace {

// The first `count` lines of `text` without their endings; missing lines are empty.
std::vector<std::string> FirstLines(std::string_view text, int count) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (static_cast<int>(lines.size()) < count && pos < text.size()) {
        const size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(pos));
            pos = text.size();
            break;
        }
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    lines.resize(static_cast<size_t>(count));
    return lines;
}

}  // namespace

bool RewriteLine5(const fs::path& file, std::string_view line5, std::string_view lineEnd) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    std::string content;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::ostringstream buffer;
        buffer << in.rdbuf();
        if (in.bad()) return false;
        content = buffer.str();
    }
    std::string out;
    for (const std::string& line : FirstLines(content, 4)) {
        out += line;
        out += lineEnd;
    }
    out += line5;

    fs::path temporary = file;
    temporary += ".new";
    {
        std::ofstream o(temporary, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        o.write(out.data(), static_cast<std::streamsize>(out.size()));
        o.close();
        if (!o) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool EnregistrerChangements(const fs::path& appFolder) {
    return RewriteLine5(PreferencesFile(appFolder),
                        PreferencesLine5(Globals::VersionLogiciel, Globals::LangueCompilation, Globals::TaillePolice));
}

const std::array<LanguageRow, 12>& LanguageRows() {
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
    const std::string_view key = rowText.substr(0, rowText.find(' '));
    for (const auto& [word, code] : kWords)
        if (fw::SameText(key, word)) return code;
    return std::nullopt;
}

int32_t TextSizeFromField(std::string_view fieldText) {
    return std::clamp<int32_t>(fw::ToInt32(fw::Val(fieldText)), 0, 99);
}

}  // namespace app
