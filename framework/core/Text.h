// Text functions used throughout Velmoran.
//
// Texts are UTF-8 std::strings. Positions and lengths (InStr, Mid, Left,
// Right, Len) count bytes: every text whose positions matter (link strings,
// numbers, table cells, keywords) is ASCII. Case-insensitive comparison folds
// Unicode letters too ("VORONOÏ" equals "voronoï").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// ---- Numbers and text ------------------------------------------------------

// The default number-to-text conversion: the shortest text that reads back to
// the same double, C locale whatever the process locale ("45", "67.5",
// "-0.25", "1e+20"). -0 is written "0"; a non-finite value is written "0".
std::string Str(double value);
std::string Str(int value);
std::string Str(long long value);

// Text-to-number: the leading number of the text (blanks, sign, digits, point,
// exponent), C locale. The empty text, or a text that starts with no number,
// gives 0. A magnitude beyond the double range gives +-DBL_MAX. Never throws.
double Val(std::string_view text);

// Real to whole number ("made whole"): truncation toward zero, NaN gives 0,
// values beyond the Int32 range clamp.
int32_t ToInt32(double value);

// ---- Fields ----------------------------------------------------------------

// Number of fields of `text` cut at `sep`: a text holding the separator k
// times has k + 1 fields. The empty text has one (empty) field. An empty
// separator gives 1.
int CountFields(std::string_view text, std::string_view sep);

// Field `n` (from 1) of `text` cut at `sep`, exactly as it stands; the empty
// text when n is outside 1..CountFields.
std::string NthField(std::string_view text, std::string_view sep, int n);
std::string_view NthFieldView(std::string_view text, std::string_view sep, int n);

// All fields at once (CountFields of them). For loops over every field.
std::vector<std::string_view> SplitFields(std::string_view text, std::string_view sep);

// ---- Substrings (1-based byte positions) -----------------------------------

// Position (from 1) of the first occurrence of `what` in `text` at or after
// `start`; 0 when absent. An empty `what` gives `start` (clamped to 1).
int InStr(std::string_view text, std::string_view what, int start = 1);
// The same, ignoring letter case.
int InStrNoCase(std::string_view text, std::string_view what, int start = 1);

// Mid(text, start, length): `length` bytes from position `start` (from 1); a
// negative length takes the rest. Out-of-range parts are simply cut off.
std::string Mid(std::string_view text, int start, int length = -1);
std::string Left(std::string_view text, int count);
std::string Right(std::string_view text, int count);
inline int Len(std::string_view text) { return static_cast<int>(text.size()); }

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);
std::string Trim(std::string_view text);

// ---- Letter case -----------------------------------------------------------

// Lower-case fold of a whole text (Latin, Greek and Cyrillic letters).
std::string FoldCase(std::string_view text);
// Comparison ignoring letter case, Unicode letters included.
bool SameText(std::string_view a, std::string_view b);
// Ordering ignoring letter case (for sorted lists of names).
int CompareNoCase(std::string_view a, std::string_view b);

// ---- UTF-8 helpers ----------------------------------------------------------

// Number of Unicode characters (code points) of a UTF-8 text.
int CharCount(std::string_view text);
// True when `text` is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// The character that starts at byte `i` of a UTF-8 text, `i` moved past it;
// an ill-formed byte is a character of its own (a value above U+10FFFF).
char32_t NextChar(std::string_view text, size_t& i);

}  // namespace fw
