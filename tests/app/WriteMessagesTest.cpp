/*
 * Checks the messages shown when a file cannot be written. Raison words the cause in the current
 * language, and the other functions put it behind a sentence that says what failed. The language
 * comes from Globals at the time of the call, so each test sets it first and holds a guard to give
 * it back.
 */
#include "app/WriteMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "TestSupport.h"
#include "app/Globals.h"
#include "app/Translation.h"

namespace {

using fw::WriteFailure;

// Holds the reasons that have a text. None is left out because its text is empty; a new reason has
// to be added here to be covered.
constexpr WriteFailure kReasons[] = {WriteFailure::ReadOnlyFile,  WriteFailure::ReadOnlyFolder,
                                     WriteFailure::MissingFolder, WriteFailure::InTheWay,
                                     WriteFailure::FolderIsAFile, WriteFailure::DiskFull,
                                     WriteFailure::Other};

TEST(WriteMessages, EachLanguageHasItsOwnTextForEveryReason) {
    apptest::GlobalsGuard guard;
    // Collects the texts across the languages: 7 reasons in 12 languages must leave 84 members, so
    // a text left untranslated in one language shows as a smaller set.
    std::set<std::string> all;
    for (std::string_view code : ModuleTraduction::LanguageCodes()) {
        Globals::LangueCompilation = std::string(code);
        std::set<std::string> reasons;
        for (WriteFailure why : kReasons) {
            const std::string text = WriteMessages::Raison(why);
            EXPECT_FALSE(text.empty()) << code;
            reasons.insert(text);
            all.insert(text);
        }
        EXPECT_EQ(reasons.size(), std::size(kReasons)) << code << ": two reasons read the same";
        EXPECT_EQ(WriteMessages::Raison(WriteFailure::None), "") << code;
    }
    // Twelve languages, each in words of its own.
    EXPECT_EQ(all.size(), std::size(kReasons) * ModuleTraduction::kLanguageCount);
}

TEST(WriteMessages, TheMessagesSayWhatWhyAndWhatIsKeptInTheLanguage) {
    apptest::GlobalsGuard guard;
    // The messages are held as functions because the language is set only in the loop below; plain
    // strings would be built here, before that. The flag true adds the sentence on the kept file.
    // An unknown language such as "elvish" gets English, unlike the translation table, which gives
    // empty texts.
    const struct {
        const char* language;
        std::function<std::string()> message;
        const char* expected;
    } cases[] = {
        {"english", [] { return WriteMessages::DocumentNonEnregistre("Knot.vmn", WriteFailure::DiskFull, true); },
         "The document could not be saved as \"Knot.vmn\". The disk is full. The previous file is kept."},
        {"english", [] { return WriteMessages::DocumentNonEnregistre("Knot.vmn", WriteFailure::MissingFolder, false); },
         "The document could not be saved as \"Knot.vmn\". The folder does not exist."},
        {"FRENCH", [] { return WriteMessages::DocumentNonEnregistre("Nœud.vmn", WriteFailure::ReadOnlyFile, true); },
         "Le document n'a pas pu être enregistré dans \"Nœud.vmn\". Le fichier est verrouillé : il est en lecture "
         "seule. Le fichier précédent est conservé."},
        {"deutsch", [] { return WriteMessages::ExportNonEcrit("a.svg", WriteFailure::ReadOnlyFolder); },
         "Die Datei \"a.svg\" konnte nicht geschrieben werden. In den Ordner kann nicht geschrieben werden."},
        {"česky", [] { return WriteMessages::PreferencesNonEnregistrees(WriteFailure::DiskFull); },
         "Předvolby nelze uložit. Disk je plný."},
        {"polish", [] { return WriteMessages::HistoriqueIndisponible(WriteFailure::Other); },
         "Cofanie i ponawianie są niedostępne: nie można zapisać stanów dokumentu. System zgłosił błąd podczas "
         "zapisu. Dokument pozostaje bez zmian."},
        {"elvish", [] { return WriteMessages::ExportNonEcrit("a.ai", WriteFailure::InTheWay); },
         "The file \"a.ai\" could not be written. A folder or a special file already has this name."},
    };
    for (const auto& c : cases) {
        Globals::LangueCompilation = c.language;
        EXPECT_EQ(c.message(), c.expected) << c.language;
    }
}

}  // namespace
