/*
 * Converts between numbers and text, cuts texts into fields and substrings, and compares or
 * searches UTF-8 without regard to letter case. The functions keep no state between calls, and
 * positions going in or out are bytes, counted from 1 except in NextChar. The case-blind functions
 * share one path: Decode takes a character and advances the index, Fold lowers it, and Encode
 * writes it back where a folded text is needed. Field functions returning views point into the
 * caller's text, which must outlive them.
 */
#include "framework/core/Text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace fw {

// ---- Numbers and text ------------------------------------------------------

std::string Str(double value) {
    // The comparison with 0.0 is also true for -0, which to_chars would otherwise write as "-0".
    if (!std::isfinite(value) || value == 0.0) return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the length comes from res.ptr.
    return std::string(buf, res.ptr);
}

std::string Str(int value) { return std::to_string(value); }
std::string Str(long long value) { return std::to_string(value); }

// Scans by hand to find where the number ends, then gives just that stretch to from_chars. "
// -12.5abc" skips two blanks, notes the minus, converts "12.5" and returns -12.5.
double Val(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers while "." or a lone
    // sign gives 0.
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < n && text[j] >= '0' && text[j] <= '9') {
            while (j < n && text[j] >= '0' && text[j] <= '9') ++j;
            // The exponent is taken in only here, once a digit is confirmed; "2em" therefore reads
            // as 2 instead of failing.
            i = j;
        }
    }
    // from_chars refuses a leading '+' in the exponent: copy and normalise.
    std::string number(text.substr(start, i - start));
    if (auto p = number.find("e+"); p != std::string::npos) number.erase(p + 1, 1);
    else if (auto q = number.find("E+"); q != std::string::npos) number.erase(q + 1, 1);
    double value = 0.0;
    auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec == std::errc::result_out_of_range) {
        // Either overflow or underflow: tell them apart by the exponent sign.
        auto e = number.find_first_of("eE");
        bool tiny = e != std::string::npos && number.size() > e + 1 && number[e + 1] == '-';
        // "1e400" becomes DBL_MAX and "1e-400" becomes 0; the sign is applied afterwards.
        value = tiny ? 0.0 : DBL_MAX;
    } else if (res.ec != std::errc()) {
        value = 0.0;
    }
    if (negative) value = -value;
    // Turns -0 into plain 0, as for "-0" or a tiny negative number.
    return value == 0.0 ? 0.0 : value;
}

int32_t ToInt32(double value) {
    if (std::isnan(value)) return 0;
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined behaviour. NaN has to go first, since it would pass both comparisons as
    // false.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);  // truncation toward zero
}

// ---- Fields ----------------------------------------------------------------

int CountFields(std::string_view text, std::string_view sep) {
    if (sep.empty()) return 1;
    int count = 1;
    size_t pos = 0;
    while ((pos = text.find(sep, pos)) != std::string_view::npos) {
        ++count;
        // Jumps over the whole separator, so matches never overlap: "aaa" cut at "aa" has two
        // fields, the empty text and "a". NthFieldView and SplitFields advance the same way, which
        // keeps their field numbers in step with this count.
        pos += sep.size();
    }
    return count;
}

// Walks past n - 1 separators from the start on each call. For "a,b,,d" and n = 3, begin goes 0,
// 2, 4 and the next comma is also at 4, giving an empty field. An absent field looks the same as
// an empty one; CountFields tells them apart.
std::string_view NthFieldView(std::string_view text, std::string_view sep, int n) {
    if (n < 1) return {};
    if (sep.empty()) return n == 1 ? text : std::string_view{};
    size_t begin = 0;
    for (int k = 1; k < n; ++k) {
        size_t pos = text.find(sep, begin);
        if (pos == std::string_view::npos) return {};
        begin = pos + sep.size();
    }
    size_t end = text.find(sep, begin);
    if (end == std::string_view::npos) end = text.size();
    return text.substr(begin, end - begin);
}

std::string NthField(std::string_view text, std::string_view sep, int n) {
    return std::string(NthFieldView(text, sep, n));
}

std::vector<std::string_view> SplitFields(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> out;
    if (sep.empty()) {
        out.push_back(text);
        return out;
    }
    size_t begin = 0;
    for (;;) {
        size_t pos = text.find(sep, begin);
        if (pos == std::string_view::npos) {
            // After a trailing separator begin equals text.size(), which substr allows, so "a,"
            // yields "a" and an empty last field.
            out.push_back(text.substr(begin));
            return out;
        }
        out.push_back(text.substr(begin, pos - begin));
        begin = pos + sep.size();
    }
}

// ---- Substrings --------------------------------------------------------------

int InStr(std::string_view text, std::string_view what, int start) {
    if (start < 1) start = 1;
    // A start one past the last byte is still accepted, so an empty `what` can be found at the
    // very end; anything further gives 0.
    if (static_cast<size_t>(start - 1) > text.size()) return 0;
    if (what.empty()) return start;
    size_t pos = text.find(what, static_cast<size_t>(start - 1));
    return pos == std::string_view::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string Mid(std::string_view text, int start, int length) {
    // A start below 1 moves to 1 without shortening the length: Mid("hello", -1, 2) is "he".
    if (start < 1) start = 1;
    size_t b = static_cast<size_t>(start - 1);
    if (b >= text.size() || length == 0) return {};
    if (length < 0) return std::string(text.substr(b));
    return std::string(text.substr(b, static_cast<size_t>(length)));
}

std::string Left(std::string_view text, int count) {
    if (count <= 0) return {};
    return std::string(text.substr(0, static_cast<size_t>(count)));
}

std::string Right(std::string_view text, int count) {
    if (count <= 0) return {};
    size_t c = static_cast<size_t>(count);
    // Without this test the unsigned subtraction below would wrap around for a count longer than
    // the text.
    if (c >= text.size()) return std::string(text);
    return std::string(text.substr(text.size() - c));
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
    // An empty `what` would match at every position without moving begin, and the loop would never
    // end.
    if (what.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t begin = 0;
    for (;;) {
        size_t pos = text.find(what, begin);
        if (pos == std::string_view::npos) {
            out.append(text.substr(begin));
            return out;
        }
        out.append(text.substr(begin, pos - begin));
        out.append(with);
        // The search resumes in the source text after the match, so inserted text is never
        // searched again: replacing "a" with "aa" in "ba" gives "baa".
        begin = pos + what.size();
    }
}

std::string Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

// ---- UTF-8 and letter case -----------------------------------------------------

namespace {

// Decodes one code point at `i`; an ill-formed byte decodes as itself (U+FFFD
// would merge distinct bytes, and comparisons must stay exact).
char32_t Decode(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The bounds test comes first, so a sequence cut short by the end of the text falls through to
    // the raw-byte case.
    auto cont = [&](size_t k) {
        return k < s.size() && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    if (c < 0x80) { ++i; return c; }
    if ((c & 0xE0) == 0xC0 && cont(i + 1)) {
        // The lead byte gives the high bits and each following byte six more: C3 89 becomes (3 <<
        // 6) | 9 = 0xC9.
        char32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
        i += 2;
        return cp;
    }
    if ((c & 0xF0) == 0xE0 && cont(i + 1) && cont(i + 2)) {
        char32_t cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 2]) & 0x3F);
        i += 3;
        return cp;
    }
    if ((c & 0xF8) == 0xF0 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
        char32_t cp = ((c & 0x07) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 12) |
                      ((static_cast<unsigned char>(s[i + 2]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(s[i + 3]) & 0x3F);
        i += 4;
        return cp;
    }
    ++i;
    return 0x110000u + c;  // outside Unicode: a raw byte, kept distinct
}

void Encode(char32_t cp, std::string& out) {
    // Undoes the raw-byte offset from Decode, so an ill-formed byte passes through FoldCase
    // unchanged.
    if (cp >= 0x110000u) { out.push_back(static_cast<char>(cp - 0x110000u)); return; }
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Simple lower-case mapping for the scripts of the twelve interface languages.
char32_t Fold(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x137) return c | 1;             // pairs: even upper, odd lower
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;  // odd upper, even lower
    if (c >= 0x14A && c <= 0x177) return c | 1;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c >= 0x200 && c <= 0x233 && c != 0x220 && c != 0x221) return c | 1;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489) &&
        !(c >= 0x4C0 && c <= 0x4CF))
        return c | 1;
    if (c >= 0x1E00 && c <= 0x1EFF) return c | 1;  // Latin Extended Additional (Welsh ẁ ẃ ẅ ỳ)
    return c;
}

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) Encode(Fold(Decode(text, i)), out);
    return out;
}

bool SameText(std::string_view a, std::string_view b) {
    // The plain ASCII start of both texts (most of the texts compared, the
    // names of settings) byte by byte, the rest character by character.
    size_t i = 0;
    while (i < a.size() && i < b.size()) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        // The combined value has its high bit set if either byte does, so one test covers both
        // texts.
        if ((x | y) >= 0x80) break;
        if (Fold(x) != Fold(y)) return false;
        ++i;
    }
    // Up to here both texts advanced in step through ASCII alone, so i is a character boundary in
    // each. From now on they need separate indexes, as characters may differ in byte length.
    size_t j = i;
    while (i < a.size() && j < b.size()) {
        if (Fold(Decode(a, i)) != Fold(Decode(b, j))) return false;
    }
    // Both texts must be used up; otherwise "abc" would equal "abcd".
    return i == a.size() && j == b.size();
}

// Orders by folded code point, not by the rules of a language: "é" (0xE9) comes after "z" (0x7A).
// When one text is the start of the other, the shorter comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = Fold(Decode(a, i)), y = Fold(Decode(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i == a.size() && j == b.size()) return 0;
    return i == a.size() ? -1 : 1;
}

int InStrNoCase(std::string_view text, std::string_view what, int start) {
    // Positions are those of the original text: fold character by character.
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) > text.size()) return 0;
    if (what.empty()) return start;
    const std::string needle = FoldCase(what);
    std::string piece;
    size_t p = static_cast<size_t>(start - 1);
    while (p < text.size()) {
        size_t i = p;
        piece.clear();
        while (i < text.size() && piece.size() < needle.size()) Encode(Fold(Decode(text, i)), piece);
        if (piece == needle) return static_cast<int>(p) + 1;
        // Stepping p through the unfolded text keeps the result a position in it: searching "ÀB"
        // for "b" moves p from 0 to 2 and returns 3.
        Decode(text, p);  // next character
    }
    return 0;
}

int CharCount(std::string_view text) {
    int n = 0;
    size_t i = 0;
    while (i < text.size()) {
        Decode(text, i);
        ++n;
    }
    return n;
}

// The caller must make sure that i is below text.size(), because Decode reads that byte without
// checking.
char32_t NextChar(std::string_view text, size_t& i) { return Decode(text, i); }

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // A length of 0 marks a byte that cannot start a character, such as a stray continuation
        // byte.
        size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > text.size()) return false;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Smallest code point allowed for each length, indexed by len. It rejects overlong forms:
        // C0 80 decodes to 0, below the 0x80 required of two bytes.
        static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace fw
