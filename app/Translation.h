// ModuleTraduction: the twelve interface languages, the translation table of
// the windows' captions and messages, and the menu captions.
//
// Every translatable text is one constant of thirteen fields separated by ";":
// the twelve languages in the order of LanguageCodes() (French, English,
// Spanish, Welsh, Russian, Czech, German, Breton, Italian, Polish, Hungarian,
// Romanian), then " NewLanguage ", a place for a further language that no
// index selects. A field is taken exactly as it stands, blanks included.
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ModuleTraduction {

// ---- Languages ---------------------------------------------------------------

constexpr int kLanguageCount = 12;

// The language codes by index: element i - 1 is the code of index i.
const std::array<std::string_view, kLanguageCount>& LanguageCodes();

// The index (1..12) of a language code, compared ignoring letter case (Unicode
// letters too: "ČESKY" is Czech, "italiano" is Italian); blanks count. Any
// other code, the empty one included, gives 0.
int LanguageIndex(std::string_view code);

// Field `index` of a thirteen-field text; the empty text for index 0 (or any
// index outside 1..12: field 13 is never selected).
std::string LanguageField(std::string_view text, int index);

// ---- Messages ----------------------------------------------------------------

// A message in the twelve languages, in the order of LanguageCodes().
using MessageTexts = std::array<std::string_view, kLanguageCount>;

// The message in the language `code`, English for a code the program does not
// know, with "%1" to "%9" standing for the arguments in their order (an
// argument that is not given leaves nothing).
std::string MessageIn(const MessageTexts& texts, std::string_view code,
                      std::initializer_list<std::string_view> args = {});

// ---- Translation table -------------------------------------------------------

constexpr int kEntryCount = 108;          // entries 0..107
constexpr int kQuestionEntry = 80;        // save-changes question, built with the document name
constexpr int kFirstUnusedEntry = 84;     // entries 84..93 hold no text
constexpr int kLastUnusedEntry = 93;
constexpr int kPointsLinksEntry = 7;      // two captions joined by "&&"

// The constant text of entry k (thirteen fields); the empty text for the
// unused entries 84..93 and for k outside 0..107.
std::string_view EntryText(int k);

// The table for one language index and document name: entry k is field
// `index` of entry k's text; entry 80 is its field, a double quote, the
// document name, a double quote and " ?"; entries 84..93 are empty.
std::vector<std::string> BuildTable(int index, std::string_view documentName);

// The translation table of the current language: empty until the first
// TraductionFenetre, then always 108 entries.
inline std::vector<std::string> WordsLocalisazion;

// Rebuilds WordsLocalisazion whole from Globals::LangueCompilation and
// Globals::NomDocumentActif.
void TraductionFenetre();

// Entry k of the table, or the empty text when the table does not hold it
// (before the first TraductionFenetre).
const std::string& Word(int k);

// The two captions that entry 7 carries, split at "&&": the points label's
// text and the links label's text ("Points " and " Links" in English). A text
// without "&&" gives the whole text and the empty text.
std::pair<std::string, std::string> SplitPointsLinks(std::string_view entry7);

// ---- Menu captions -----------------------------------------------------------

constexpr int kMenuCaptionCount = 36;
// Appended to the 3-D export's caption in every language.
constexpr std::string_view kExport3DSuffix = " beta !";

struct MenuCaption {
    std::string_view item;  // item name in the menu bar
    std::string_view text;  // thirteen fields
};
// The 36 captioned items in the order in which they are set.
const std::array<MenuCaption, kMenuCaptionCount>& MenuCaptionTexts();

// The caption of each of the 36 items for one language index, in table order
// (Export3D with its suffix). Index 0 gives empty captions (Export3D: " beta !").
std::vector<std::pair<std::string_view, std::string>> MenuCaptions(int index);

// Hands the caption of each of the 36 items, in the language of
// Globals::LangueCompilation, to `setCaption` (item name, caption), in table
// order. The application's menu bar applies them through TraductionMenu()
// (app/ui/MenuBar1.h); nothing else of the bar is touched.
void TraductionMenu(const std::function<void(std::string_view item, std::string caption)>& setCaption);

}  // namespace ModuleTraduction
