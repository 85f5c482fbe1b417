/*
 * Checks the framework's text helpers on literal inputs: numbers to text and back, fields,
 * substrings, case folding and UTF-8. Where a test runs a table through a loop, it streams the
 * input or its text into the message, so a failing row names itself. The tests depend on each
 * other for nothing, but the round-trip test changes the process-wide C locale and has to set it
 * back.
 */
#include "framework/core/Text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Read in both directions: Str must turn value into text, and Val must turn text into value.
struct StrCase {
    double value;
    const char* text;
};

TEST(NumberText, ShortestFormWithoutTrailingZeros) {
    const StrCase cases[] = {
        {45, "45"},          {67.5, "67.5"},     {-0.25, "-0.25"}, {1e20, "1e+20"},
        {-0.0, "0"},         {0.0, "0"},         {30, "30"},       {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},          {-1e-7, "-1e-07"}, {123456789012, "123456789012"},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::Str(c.value), c.text) << c.value;
}

// Val reads "nan" and "inf" as 0 too, so both directions agree.
TEST(NumberText, NonFiniteIsWrittenAsZero) {
    EXPECT_EQ(fw::Str(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(fw::Str(-std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(fw::Str(std::nan("")), "0");
}

TEST(NumberText, RoundTripsEveryDoubleWhateverTheLocale) {
    // A decimal-comma locale must not leak into the form.
    const char* locales[] = {"fr_FR.UTF-8", "de_DE.UTF-8", "C.UTF-8"};
    const char* chosen = nullptr;
    // setlocale returns null for a locale that is not installed, so the first one present wins.
    // With none present the current locale stays and the loop below still runs.
    for (const char* l : locales)
        if (std::setlocale(LC_ALL, l)) { chosen = l; break; }
    std::mt19937_64 rng(42);
    std::vector<double> values = {DBL_MAX, -DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(),
                                  1e308, -1e-308, 5e-324, 0.1 + 0.2, 1.0, -1.0};
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach every order of magnitude, subnormals included. Patterns whose
        // exponent bits are all ones are infinity or NaN, which Str writes as 0, so they are left
        // out.
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
    }
    std::uniform_real_distribution<double> coord(-5000, 5000);
    for (int i = 0; i < 20000; ++i) values.push_back(coord(rng));
    for (double d : values) {
        std::string s = fw::Str(d);
        EXPECT_EQ(s.find_first_of(" *;/,"), std::string::npos) << s;
        EXPECT_EQ(fw::Val(s), d) << s;
        // from_chars ignores the locale and shares nothing with Val, so matching errors in Str and
        // Val cannot cancel out.
        double reference = 0;
        std::from_chars(s.data(), s.data() + s.size(), reference);
        EXPECT_EQ(reference, d) << s;
    }
    std::setlocale(LC_ALL, "C");
    (void)chosen;
}

// An unfinished exponent is dropped, so "1e+" gives 1. Overflow stops at DBL_MAX instead of
// infinity, and underflow gives 0.
TEST(NumberText, ValTakesTheLeadingNumber) {
    const StrCase cases[] = {
        {0, ""},        {0, "abc"},   {12, "12abc"},  {-3.5, "-3.5*7"}, {0.5, ".5"},     {4, "+4"},
        {1e3, "1e3x"},  {1, "1e"},    {1, "1e+"},     {250, "2.5e+2"},  {7, "  7"},      {0, "-"},
        {0, "."},       {0, "e5"},    {10, "10;20"},  {0, "nan"},       {0, "inf"},      {-0.001, "-1E-3"},
        {DBL_MAX, "1e999"},           {0, "1e-999"},  {45, "45 90"},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::Val(c.text), c.value) << '"' << c.text << '"';
}

// Truncation goes towards zero: -49.99999999999999 becomes -49, not -50. Values beyond the int32
// range stop at its limits, since a plain cast of them is undefined in C++.
TEST(NumberText, MadeWholeTruncatesAndClamps) {
    const std::pair<double, int32_t> cases[] = {
        {26.5, 26}, {-0.7, 0}, {-49.99999999999999, -49}, {86.6, 86}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
        {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), INT32_MAX}, {-3.9999, -3},
    };
    for (auto [v, w] : cases) EXPECT_EQ(fw::ToInt32(v), w) << v;
}

// The count is the separators plus one, so empty text has one field. NthField returns "" both for
// an empty field and for an index out of range.
TEST(Fields, CountAndNth) {
    EXPECT_EQ(fw::CountFields("", "/"), 1);
    EXPECT_EQ(fw::CountFields("a/b/", "/"), 3);
    EXPECT_EQ(fw::CountFields("a**b", "**"), 2);
    EXPECT_EQ(fw::NthField("a;b;c", ";", 2), "b");
    EXPECT_EQ(fw::NthField("a;b;", ";", 3), "");
    EXPECT_EQ(fw::NthField("a;b", ";", 0), "");
    EXPECT_EQ(fw::NthField("a;b", ";", 3), "");
    EXPECT_EQ(fw::NthField("x 1 y", " ", 3), "y");
    auto all = fw::SplitFields("1;2;/3", ";");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2], "/3");
}

TEST(Substrings, PositionsFromOne) {
    EXPECT_EQ(fw::InStr("abcabc", "c"), 3);
    // The search starts at position 4, but the result still counts from the start of the text.
    EXPECT_EQ(fw::InStr("abcabc", "c", 4), 6);
    EXPECT_EQ(fw::InStr("abc", "z"), 0);
    EXPECT_EQ(fw::InStr("abc", "c", 9), 0);
    EXPECT_EQ(fw::Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(fw::Mid("abcdef", 5), "ef");
    EXPECT_EQ(fw::Mid("abcdef", 9, 2), "");
    EXPECT_EQ(fw::Left("abc", 5), "abc");
    EXPECT_EQ(fw::Right("abc", 2), "bc");
    EXPECT_EQ(fw::ReplaceAll("a*b*c", "*", "--"), "a--b--c");
}

TEST(LetterCase, FoldsUnicodeLetters) {
    const std::pair<const char*, const char*> same[] = {
        {"VORONOÏ", "voronoï"}, {"ČESKY", "česky"}, {"Italiano", "italiano"}, {"ŁÓDŹ", "łódź"},
        {"ŐRÜLT", "őrült"},     {"ȘȚ", "șț"},       {"РУССКИЙ", "русский"},   {"ЁЖ", "ёж"},
        {".TEMP_", ".temp_"},   {"Annuler", "annuler"},
    };
    for (auto [a, b] : same) EXPECT_TRUE(fw::SameText(a, b)) << a << " / " << b;
    EXPECT_FALSE(fw::SameText("voronoi", "voronoï"));
    EXPECT_FALSE(fw::SameText("abc", "abcd"));
    EXPECT_EQ(fw::InStrNoCase("xxVoronoÏ", "voronoï"), 3);
    EXPECT_EQ(fw::InStrNoCase("abc", "C"), 3);
    // Compared by bytes, "Banana" would come first, as 'B' is 66 and 'a' is 97.
    EXPECT_LT(fw::CompareNoCase("apple", "Banana"), 0);
}

TEST(Utf8, ValidityAndCount) {
    EXPECT_TRUE(fw::IsValidUtf8("česky Русский"));
    EXPECT_FALSE(fw::IsValidUtf8("\xC3"));
    // C0 80 is an overlong form of the zero character, which UTF-8 forbids.
    EXPECT_FALSE(fw::IsValidUtf8("\xC0\x80"));
    EXPECT_EQ(fw::CharCount("česky"), 5);
}

}  // namespace
