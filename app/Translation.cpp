/*
 * Turns a language code into an index and uses that index to pick one field from each multilingual
 * text. TraductionFenetre fills the shared table that Word reads, so it must run before Word can
 * return any text, and again whenever the language or the active document's name changes. Menu
 * captions are built afresh on each call and bypass that table. MessageIn works from its own array
 * of texts and fills in arguments.
 */
#include "app/Translation.h"

#include "app/Globals.h"
#include "framework/core/Text.h"

namespace ModuleTraduction {

const std::array<std::string_view, kLanguageCount>& LanguageCodes() {
    // The order is binding: position i here is field i + 1 of every translatable text and element
    // i of every MessageTexts. The capital in "Italiano" does no harm, as LanguageIndex ignores
    // case.
    static constexpr std::array<std::string_view, kLanguageCount> kCodes = {
        "french", "english", "spanish",   "cymraeg", "russian",   "česky",
        "deutsch", "brezhoneg", "Italiano", "polish", "hungarian", "romanian",
    };
    return kCodes;
}

int LanguageIndex(std::string_view code) {
    const auto& codes = LanguageCodes();
    for (int i = 0; i < kLanguageCount; ++i)
        if (fw::SameText(code, codes[i])) return i + 1;
    return 0;
}

std::string LanguageField(std::string_view text, int index) {
    if (index < 1 || index > kLanguageCount) return {};
    return fw::NthField(text, ";", index);
}

std::string MessageIn(const MessageTexts& texts, std::string_view code,
                      std::initializer_list<std::string_view> args) {
    const int index = LanguageIndex(code);
    // Index 1 reads element 0; an unknown code, index 0, falls back to element 1, English.
    const std::string_view text = texts[static_cast<size_t>(index >= 1 ? index - 1 : 1)];
    std::string out;
    out.reserve(text.size() + 64);
    for (size_t i = 0; i < text.size(); ++i) {
        // "%0" and a '%' ending the text are copied as they stand. Inserted arguments are not
        // scanned again, so a "%1" inside a document name survives.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const size_t k = static_cast<size_t>(text[i + 1] - '1');
            if (k < args.size()) out += *(args.begin() + k);
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> BuildTable(int index, std::string_view documentName) {
    std::vector<std::string> table(kEntryCount);
    for (int k = 0; k < kEntryCount; ++k) {
        // Skipped entries remain as empty strings, so entry 94 and those after it keep their
        // numbers.
        if (k >= kFirstUnusedEntry && k <= kLastUnusedEntry) continue;
        table[k] = LanguageField(EntryText(k), index);
    }
    // With index 0 the field is empty, and a document named Plan gives just "Plan" ? with its
    // quotes.
    std::string& question = table[kQuestionEntry];
    question += '"';
    question += documentName;
    question += "\" ?";
    return table;
}

void TraductionFenetre() {
    // The old table is replaced, so references obtained from Word before this call must not be
    // used afterwards.
    WordsLocalisazion = BuildTable(LanguageIndex(Globals::LangueCompilation), Globals::NomDocumentActif);
}

const std::string& Word(int k) {
    // Static because Word returns a reference, which must outlive the call.
    static const std::string kEmpty;
    if (k < 0 || static_cast<size_t>(k) >= WordsLocalisazion.size()) return kEmpty;
    return WordsLocalisazion[static_cast<size_t>(k)];
}

std::pair<std::string, std::string> SplitPointsLinks(std::string_view entry7) {
    return {fw::NthField(entry7, "&&", 1), fw::NthField(entry7, "&&", 2)};
}

std::vector<std::pair<std::string_view, std::string>> MenuCaptions(int index) {
    std::vector<std::pair<std::string_view, std::string>> captions;
    captions.reserve(kMenuCaptionCount);
    for (const MenuCaption& c : MenuCaptionTexts()) {
        std::string text = LanguageField(c.text, index);
        if (c.item == "Export3D") text += kExport3DSuffix;
        captions.emplace_back(c.item, std::move(text));
    }
    return captions;
}

void TraductionMenu(const std::function<void(std::string_view item, std::string caption)>& setCaption) {
    // Calling an empty std::function would throw.
    if (!setCaption) return;
    for (auto& [item, text] : MenuCaptions(LanguageIndex(Globals::LangueCompilation))) setCaption(item, std::move(text));
}

}  // namespace ModuleTraduction
