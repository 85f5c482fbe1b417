/*
 * Checks the translated texts from the constant strings up to what the windows and the menu bar
 * receive. Each constant packs the wording of twelve languages into fields divided by semicolons.
 * A language code gives an index from 1 to 12, the index picks a field, and the fields make up the
 * table or the menu captions. Index 0 is the answer for an unknown code and leads to empty texts,
 * apart from the parts added after a field is picked. The tests that go through the global
 * language setting hold a GlobalsGuard, because the table and the settings outlive a test.
 */
#include "app/Translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "TestSupport.h"
#include "app/Globals.h"
#include "app/MenuModel.h"
#include "framework/core/Text.h"

namespace {

using namespace ModuleTraduction;

// Both ends belong to the gap, so a loop over it has to run with <=.
bool Unused(int k) { return k >= kFirstUnusedEntry && k <= kLastUnusedEntry; }

// Ordered by language index less one: index 3 is Spanish at position 2. The names serve failure
// messages only and are not the codes that LanguageIndex accepts.
const char* const kLanguageNames[] = {"French", "English", "Spanish",   "Welsh",     "Russian",   "Czech",
                                      "German", "Breton",  "Italian",   "Polish",    "Hungarian", "Romanian"};

// ---- Language codes ----------------------------------------------------------

TEST(LanguageIndex, CodesCompareIgnoringCaseButNotBlanks) {
    // The index counts from 1, and 0 means that no code matched. "ČESKY" gives 6 like "česky", so
    // the case folding has to reach beyond ASCII, while "cesky" gives 0 because accents count. A
    // blank before or after the word is enough to miss.
    const struct {
        const char* code;
        int index;
    } cases[] = {
        {"french", 1},  {"english", 2},   {"English", 2},   {"ENGLISH", 2},    {"spanish", 3},   {"cymraeg", 4},
        {"russian", 5}, {"česky", 6},     {"ČESKY", 6},     {"deutsch", 7},    {"brezhoneg", 8}, {"Italiano", 9},
        {"italiano", 9}, {"polish", 10},  {"hungarian", 11}, {"romanian", 12}, {"english ", 0},  {" english", 0},
        {"", 0},        {"cesky", 0},     {"français", 0},  {"NewLanguage", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageIndex(c.code), c.index) << '"' << c.code << '"';
}

// Field 13 does exist in the text, as the end marker, yet index 13 must give nothing. The range
// check therefore belongs to LanguageField and cannot be left to the number of fields found.
TEST(LanguageField, OnlyTheTwelveLanguagesSelectAField) {
    const std::string text(EntryText(0));
    EXPECT_EQ(LanguageField(text, 0), "");
    EXPECT_EQ(LanguageField(text, 13), "");
    EXPECT_EQ(LanguageField(text, -1), "");
    // The blank at the end is part of the text: a picked field is not trimmed.
    EXPECT_EQ(LanguageField(text, 12), "Limba ");
}

// ---- The constant texts --------------------------------------------------------

TEST(TranslationTexts, EveryEntryHasThirteenWellFormedFields) {
    // Twelve languages and the closing marker make thirteen fields. A semicolon typed inside one
    // translation would make fourteen and shift every language after it by one, which the count
    // and the check of the last field both catch.
    for (int k = 0; k < kEntryCount; ++k) {
        const std::string_view text = EntryText(k);
        // An unused entry is wholly empty, without even its semicolons, so it has to leave the
        // loop before the fields are counted.
        if (Unused(k)) {
            EXPECT_TRUE(text.empty()) << k;
            continue;
        }
        EXPECT_TRUE(fw::IsValidUtf8(text)) << k;
        // Stops the test at the first wrong count, since the checks by field number below would
        // then report the wrong languages.
        ASSERT_EQ(fw::CountFields(text, ";"), 13) << "entry " << k;
        EXPECT_EQ(fw::NthField(text, ";", 13), " NewLanguage ") << k;
        for (int i = 1; i <= kLanguageCount; ++i) {
            const std::string field = fw::NthField(text, ";", i);
            // Trimmed first, so that a field of blanks counts as missing too.
            EXPECT_FALSE(fw::Trim(field).empty()) << "entry " << k << ", " << kLanguageNames[i - 1];
            EXPECT_EQ(field.find("New language"), std::string::npos) << "entry " << k << ", " << kLanguageNames[i - 1];
        }
    }
    // One step outside the range at either end gives an empty text, so callers need no check of
    // their own.
    EXPECT_TRUE(EntryText(-1).empty());
    EXPECT_TRUE(EntryText(kEntryCount).empty());
}

TEST(TranslationTexts, EntriesGivenInEveryLanguage) {
    // The expected texts keep their blanks at the end, as in "Jazyk ", because the comparison is
    // exact.
    const char* const entry0[] = {"Langues", "Languages", "Linguas", "Leithoedd", "Язык ",  "Jazyk ",
                                  "Sprachen ", "Yezhoù ", "Lingua ", "Języki ",    "Nyelv ", "Limba "};
    // Entry 7 as designed where it already carries both captions.
    const std::pair<int, const char*> entry7[] = {
        {1, "Points && Liens"},    {2, "Points && Links"}, {3, "Puntos && aparejos"},
        {4, "Pwyntiau && Dolenni"}, {5, "Точки &&Сплетения"}, {7, "Punkte  && Knoten "},
        {8, "Poentoù && Liammoù "},
    };
    // Entry 80 as designed where it is a question that the name completes.
    const std::pair<int, const char*> entry80[] = {
        {1, "Voulez-vous enregistrer les modifications apportées au document "},
        {2, "Save the changes to document "},
        {4, "Cadw newidiadau i'r ddogfen "},
        {5, " Сохранить изменения в документе "},
        {7, "Änderungen am Dokument speichern "},
        {9, "Resitra i cambiamenti al documento "},
        {10, "Zapisać zmiany w dokumencie "},
        {11, "Változtatások elmentése dokumentumba "},
        {12, "Salvează modificările în document "},
    };
    for (int i = 1; i <= kLanguageCount; ++i) EXPECT_EQ(LanguageField(EntryText(0), i), entry0[i - 1]) << i;
    // Each pair carries its own language index because the list has gaps: 6 and 9 to 12 are left
    // out here. The form of entry 7 in those languages is checked by
    // EntrySevenCarriesTwoCaptionsInEveryLanguage.
    for (auto [i, text] : entry7) EXPECT_EQ(LanguageField(EntryText(7), i), text) << i;
    for (auto [i, text] : entry80) EXPECT_EQ(LanguageField(EntryText(80), i), text) << i;
}

TEST(TranslationTexts, PopupRowsOfTheInterlaceTypesDifferInEveryLanguage) {
    for (int i = 1; i <= kLanguageCount; ++i) {
        // Equal rows fall together in the set, so nine rows from entries 43 to 51 must leave nine
        // members. The rows go in untrimmed, so two that differ only in blanks would count as
        // different.
        std::set<std::string> rows;
        for (int k = 43; k <= 51; ++k) {
            const std::string row = LanguageField(EntryText(k), i);
            rows.insert(row);
            // Spanish entry 44 is the one row without a blank at its end; its exact text is
            // checked after the loop.
            if (!(i == 3 && k == 44)) {
                EXPECT_TRUE(row.ends_with(' ')) << kLanguageNames[i - 1] << " row " << k;
            }
        }
        EXPECT_EQ(rows.size(), 9u) << kLanguageNames[i - 1];
    }
    EXPECT_EQ(LanguageField(EntryText(44), 3), "Esquinas puntiagudas");
}

TEST(TranslationTexts, SaveDialogTextsAreDistinctInEveryLanguage) {
    // The question and the three buttons (don't save, cancel, save).
    for (int i = 1; i <= kLanguageCount; ++i) {
        std::set<std::string> texts;
        // Trimmed before the comparison, so that two buttons that differ only by a blank at the
        // end count as the same text.
        for (int k : {80, 106, 82, 83}) texts.insert(fw::Trim(LanguageField(EntryText(k), i)));
        EXPECT_EQ(texts.size(), 4u) << kLanguageNames[i - 1];
        // The question ends in a blank; the name and " ?" are appended to it, so
        // it holds no question mark of its own.
        const std::string question = LanguageField(EntryText(80), i);
        // Without this blank the opening quote of the name would touch the last word of the
        // question.
        EXPECT_TRUE(question.ends_with(' ')) << kLanguageNames[i - 1];
        EXPECT_EQ(question.find('?'), std::string::npos) << kLanguageNames[i - 1];
    }
}

TEST(TranslationTexts, EntrySevenCarriesTwoCaptionsInEveryLanguage) {
    for (int i = 1; i <= kLanguageCount; ++i) {
        const std::string text = LanguageField(EntryText(kPointsLinksEntry), i);
        // Two fields mean exactly one "&&". None would leave the second caption empty, and a
        // second one would make the place of the split ambiguous.
        ASSERT_EQ(fw::CountFields(text, "&&"), 2) << kLanguageNames[i - 1] << ": " << text;
        auto [points, links] = SplitPointsLinks(text);
        EXPECT_FALSE(fw::Trim(points).empty()) << kLanguageNames[i - 1];
        EXPECT_FALSE(fw::Trim(links).empty()) << kLanguageNames[i - 1];
    }
}

TEST(SplitPointsLinks, SplitsAtTheDoubleAmpersand) {
    // A single ampersand does not split: the whole text becomes the first caption and the second
    // stays empty. The blanks around the separator stay with their halves, so "Points && Links"
    // gives "Points " and " Links".
    const struct {
        const char* text;
        const char* points;
        const char* links;
    } cases[] = {
        {"Points && Links", "Points ", " Links"},
        {"Punkte  && Knoten ", "Punkte  ", " Knoten "},
        {"Points & Links", "Points & Links", ""},
        {"", "", ""},
        {"&&", "", ""},
    };
    for (const auto& c : cases) {
        auto [points, links] = SplitPointsLinks(c.text);
        EXPECT_EQ(points, c.points) << c.text;
        EXPECT_EQ(links, c.links) << c.text;
    }
}

// ---- The table ---------------------------------------------------------------

TEST(TranslationTable, HoldsTheLanguagesTexts) {
    const auto english = BuildTable(2, "Doc");
    // The size is settled before the entries are read by position, as operator[] on a vector does
    // not check its range.
    ASSERT_EQ(english.size(), 108u);
    EXPECT_EQ(english[0], "Languages");
    EXPECT_EQ(english[21], "H");
    EXPECT_EQ(english[22], "S");
    EXPECT_EQ(english[23], "V");
    EXPECT_EQ(english[43], "Rounded corners ");
    EXPECT_EQ(english[99], "Export  picture");
    const auto french = BuildTable(1, "Doc");
    EXPECT_EQ(french[107], "Saut");
    EXPECT_EQ(french[82], "Annuler ");
    EXPECT_EQ(french[23], "L");
    // Starts at 0 so that an unknown language is covered as well: it too must give a table of full
    // size, or positions would no longer match entries.
    for (int index = 0; index <= kLanguageCount; ++index) {
        const auto table = BuildTable(index, "Doc");
        ASSERT_EQ(table.size(), 108u);
        for (int k = kFirstUnusedEntry; k <= kLastUnusedEntry; ++k) EXPECT_EQ(table[k], "") << index << ' ' << k;
        // The marker of field 13 must not reach the table under any index.
        for (const std::string& entry : table) EXPECT_EQ(entry.find("NewLanguage"), std::string::npos);
    }
}

TEST(TranslationTable, QuestionQuotesTheDocumentName) {
    // The question is the language's field, the name in quotes and " ?". For index 2 and an empty
    // name this is "Save the changes to document " followed by two quotes and " ?". Index 0 has no
    // field, so its question begins at the quote.
    const struct {
        int index;
        const char* name;
        const char* question;
    } cases[] = {
        {2, "Untitled Document3", "Save the changes to document \"Untitled Document3\" ?"},
        {2, "", "Save the changes to document \"\" ?"},
        {1, "knot.vmn", "Voulez-vous enregistrer les modifications apportées au document \"knot.vmn\" ?"},
        {3, "a", "¿Desea guardar los cambios en el documento \"a\" ?"},
        {0, "a", "\"a\" ?"},
    };
    for (const auto& c : cases) EXPECT_EQ(BuildTable(c.index, c.name)[kQuestionEntry], c.question);
}

TEST(TranslationTable, UnknownLanguageGivesEmptyTextsButTheQuestion) {
    const auto table = BuildTable(0, "T");
    // The question is left out here because the quoted name is added even when the language has no
    // text.
    for (int k = 0; k < kEntryCount; ++k)
        if (k != kQuestionEntry) {
            EXPECT_EQ(table[k], "") << k;
        }
    EXPECT_EQ(table[kQuestionEntry], "\"T\" ?");
}

TEST(TranslationTable, TraductionFenetreFollowsTheCurrentLanguageAndName) {
    apptest::GlobalsGuard guard;
    // An empty table stands for the time before the first translation; Word must answer for
    // position 0 without reading it.
    WordsLocalisazion.clear();
    EXPECT_EQ(Word(0), "");  // nothing before the first call

    Globals::LangueCompilation = "French";
    Globals::NomDocumentActif = "X";
    TraductionFenetre();
    ASSERT_EQ(WordsLocalisazion.size(), 108u);
    EXPECT_EQ(Word(0), "Langues");
    EXPECT_EQ(Word(80), "Voulez-vous enregistrer les modifications apportées au document \"X\" ?");
    // The second call has to replace the table. If it appended, the size would go from 108 to 216
    // and the copies would differ.
    const auto first = WordsLocalisazion;
    TraductionFenetre();
    EXPECT_EQ(WordsLocalisazion, first);

    // Changing the settings alone does not alter the table; the new language and name show after
    // the next TraductionFenetre.
    Globals::LangueCompilation = "deutsch";
    Globals::NomDocumentActif = "Y";
    TraductionFenetre();
    EXPECT_EQ(Word(0), "Sprachen ");
    EXPECT_EQ(Word(80), "Änderungen am Dokument speichern \"Y\" ?");
    EXPECT_EQ(Word(-1), "");
    // 108 is the first position past the end, as the table runs from 0 to 107.
    EXPECT_EQ(Word(108), "");
}

// ---- Menu captions -------------------------------------------------------------

TEST(MenuCaptionTexts, EveryCaptionHasThirteenWellFormedFields) {
    for (const MenuCaption& c : MenuCaptionTexts()) {
        EXPECT_TRUE(fw::IsValidUtf8(c.text)) << c.item;
        ASSERT_EQ(fw::CountFields(c.text, ";"), 13) << c.item;
        EXPECT_EQ(fw::NthField(c.text, ";", 13), " NewLanguage ") << c.item;
        for (int i = 1; i <= kLanguageCount; ++i) {
            const std::string field = LanguageField(c.text, i);
            EXPECT_FALSE(fw::Trim(field).empty()) << c.item << ", " << kLanguageNames[i - 1];
            // Only the numbers of opening and closing brackets are compared, which finds a caption
            // cut short inside a remark such as "(full drawing for GIMP)".
            EXPECT_EQ(std::count(field.begin(), field.end(), '('), std::count(field.begin(), field.end(), ')'))
                << c.item << ", " << kLanguageNames[i - 1] << ": " << field;
        }
    }
}

// Every title and item of the menu bar's layout.
std::map<std::string_view, const app::MenuItemSpec*> LayoutItems() {
    // The keys and the pointers refer to the layout's own items, so the layout has to outlive this
    // map.
    std::map<std::string_view, const app::MenuItemSpec*> items;
    for (const app::MenuSpec& menu : app::MenuBarLayout()) {
        items[menu.Title.Name] = &menu.Title;
        for (const app::MenuItemSpec& item : menu.Items) items[item.Name] = &item;
    }
    return items;
}

// Works in both directions: each caption must name an existing item that is no separator, and each
// such item must have a caption. A new menu item without its caption therefore fails here.
TEST(MenuCaptionTexts, CaptionEveryNamedItemOfTheBarOnce) {
    const auto items = LayoutItems();
    std::set<std::string_view> captioned;
    for (const MenuCaption& c : MenuCaptionTexts()) {
        // insert gives false in second when the name was there already, which means that an item
        // has two captions.
        EXPECT_TRUE(captioned.insert(c.item).second) << c.item;
        auto it = items.find(c.item);
        // Has to stop the test, since the iterator is dereferenced next.
        ASSERT_NE(it, items.end()) << c.item;
        EXPECT_FALSE(it->second->IsSeparator()) << c.item;
    }
    for (const auto& [name, item] : items)
        if (!item->IsSeparator()) {
            EXPECT_TRUE(captioned.count(name)) << name;
        }
}

TEST(MenuCaptionTexts, ItemsOfOneMenuReadDifferentlyInEveryLanguage) {
    for (int i = 1; i <= kLanguageCount; ++i) {
        std::map<std::string_view, std::string> caption;
        for (auto& [item, text] : MenuCaptions(i)) caption[item] = text;
        for (const app::MenuSpec& menu : app::MenuBarLayout()) {
            // A new set for each menu: two menus may use the same caption, two items of one menu
            // may not.
            std::set<std::string> seen;
            for (const app::MenuItemSpec& item : menu.Items) {
                if (item.IsSeparator()) continue;
                EXPECT_TRUE(seen.insert(fw::Trim(caption[item.Name])).second)
                    << kLanguageNames[i - 1] << ": " << item.Name << " reads like another item: " << caption[item.Name];
            }
        }
    }
}

TEST(MenuCaptions, PickTheLanguagesField) {
    auto find = [](int index, std::string_view item) {
        for (auto& [name, text] : MenuCaptions(index))
            if (name == item) return text;
        // Tells an item that is not in the list from one whose caption is empty, as the captions
        // of index 0 are.
        return std::string("<missing>");
    };
    // Index 0 still gives " beta !" for Export3D, which shows that this ending is added after the
    // field is picked. The other rows for that item carry it behind their own wording.
    const struct {
        int index;
        const char* item;
        const char* caption;
    } cases[] = {
        {2, "FileOpen", "Open"},
        {2, "FileSaveAs", "Save as"},
        {2, "EditPreferences", "Preferences"},
        {2, "Export3D", "XML Format (full drawing for Blender) beta !"},
        {2, "AppleAboutApplication", "About Velmoran"},
        {1, "WindowMinimize", "Placer dans le Dock"},
        {1, "WindowZoom", "Agrandir/réduire"},
        {7, "FileMenu", "Datei "},
        {6, "FileNew", "Nový  "},
        {6, "ExportAI", " Formát Illustrator 8 "},
        {5, "EditUndo", "Отменить"},
        {5, "EditDeselectAll", "Снять выделение"},
        {3, "EditUndo", "Undo"},
        {3, "ExportSVGGimp", "SVG Formato (por completo para GIMP)"},
        {4, "ExportSVGGimp", "Fformat SVG (full drawing for GIMP)"},
        {4, "Export3D", "Fformat XML (full drawing for Blender) beta !"},
        {5, "ExportSVG", "Формат SVG"},
        {5, "ExportSVGPattern", "Формат SVG (только выделение)"},
        {8, "ExportSVGPatternGimp", "Furmad SVG (dibab hepken evit GIMP) "},
        {0, "FileMenu", ""},
        {0, "Export3D", " beta !"},
    };
    for (const auto& c : cases) EXPECT_EQ(find(c.index, c.item), c.caption) << c.index << ' ' << c.item;
    EXPECT_EQ(MenuCaptions(0).size(), 36u);
}

TEST(TraductionMenu, HandsEveryNamedItemItsCaption) {
    apptest::GlobalsGuard guard;
    std::map<std::string, std::string> bar;
    std::vector<std::string> order;
    // Keeps the order of the calls and the last caption for each item. Equal sizes of the two
    // after the first run show that no item was handed over twice.
    auto set = [&](std::string_view item, std::string caption) {
        order.emplace_back(item);
        bar[std::string(item)] = std::move(caption);
    };

    Globals::LangueCompilation = "English";
    TraductionMenu(set);
    ASSERT_EQ(order.size(), 36u);
    EXPECT_EQ(bar.size(), 36u) << "each item once";
    EXPECT_EQ(order.front(), "AppleAboutApplication");
    EXPECT_EQ(bar["FileOpen"], "Open");
    EXPECT_EQ(bar["Export3D"], "XML Format (full drawing for Blender) beta !");
    for (const auto& [item, caption] : bar) {
        EXPECT_FALSE(item.starts_with("UntitledSeparator") || item.starts_with("UntitledMenu")) << item;
        EXPECT_NE(caption, "-") << item;
    }

    Globals::LangueCompilation = "french";
    TraductionMenu(set);
    EXPECT_EQ(bar["FileMenu"], "Fichier");
    EXPECT_EQ(bar["Export3D"], "Format XML pour Blender beta !");

    // The map still holds the French captions here, so an empty "FileMenu" shows that the item was
    // handed an empty text and not passed over.
    Globals::LangueCompilation = "klingon";
    TraductionMenu(set);
    EXPECT_EQ(bar["FileMenu"], "");
    EXPECT_EQ(bar["Export3D"], " beta !");
    TraductionMenu({});  // no receiver: nothing happens
}

}  // namespace
