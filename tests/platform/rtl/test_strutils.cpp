/*
 * Tests the string routines. The Ansi* versions treat text as UTF-8 and map, compare and match
 * Cyrillic letters, placing Ё with Е. UpperCase, LowerCase, SameText and CompareText change only
 * ASCII letters. The file also covers quoting, trimming, integer formatting, StringReplace flags
 * and byte-based Pos. It checks UTF-8 and UTF-32 conversion, where malformed bytes become U+FFFD.
 */
#include "platform/rtl/strutils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// Maps a compare result to -1, 0 or 1, since the tests check only its sign.
int SignOf(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

TEST(StrUtils, UnicodeCaseMapping)
{
    struct Case {
        std::string lower;
        std::string upper;
    };
    const Case cases[] = {
        {"hello, world 42", "HELLO, WORLD 42"},
        {"привет, мир", "ПРИВЕТ, МИР"},
        {"ёлка и щука", "ЁЛКА И ЩУКА"},
        {"mixed текст 7", "MIXED ТЕКСТ 7"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(AnsiUpperCase(c.lower), c.upper);
        // Each case is checked in both directions, so each direction has to invert the other.
        EXPECT_EQ(AnsiLowerCase(c.upper), c.lower);
    }
}

TEST(StrUtils, AsciiCaseRoutinesLeaveOtherLettersAlone)
{
    EXPECT_EQ(UpperCase("abc привет"), "ABC привет");
    EXPECT_EQ(LowerCase("ABC ПРИВЕТ"), "abc ПРИВЕТ");
    EXPECT_TRUE(SameText("Hello", "hELLO"));
    // SameText ignores case only for ASCII, so differently cased Cyrillic words differ.
    EXPECT_FALSE(SameText("привет", "ПРИВЕТ"));
    EXPECT_LT(CompareText("apple", "BANANA"), 0);
    // The first three letters match without regard to case, so the longer string is greater.
    EXPECT_GT(CompareText("abcd", "ABC"), 0);
    EXPECT_EQ(CompareText("", ""), 0);
}

TEST(StrUtils, AnsiComparisons)
{
    struct Case {
        std::string a;
        std::string b;
        int text;  // sign of AnsiCompareText
        int str;   // sign of AnsiCompareStr
    };
    const Case cases[] = {
        // A byte comparison would put the capital Б (U+0411) before а (U+0430).
        {"альфа", "Бета", -1, -1},
        {"БЕТА", "бета", 0, 1},
        {"Ёж", "ёж", 0, 1},
        // Ё sorts with Е, not after Я; Е goes first where that is all that differs.
        {"Ёлка", "Яблоня", -1, -1},
        {"Ежевика", "Ёлка", -1, -1},
        {"Ёлка", "Ель", -1, -1},
        {"ёж", "Ежевика", -1, -1},
        {"Еж", "Ёж", -1, -1},
        {"еж", "Ёж", -1, -1},
        {"Ёж", "Жук", -1, -1},
        {"a", "A", 0, -1},
        {"A", "b", -1, -1},
        {"Aa", "ab", -1, -1},
        {"abc", "ABD", -1, -1},
        {"b", "A", 1, 1},
        {"", "a", -1, -1},
        {"same", "same", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " vs " + c.b);
        // Swapping the arguments must flip the sign, which checks both orders with one table.
        EXPECT_EQ(SignOf(AnsiCompareText(c.a, c.b)), c.text);
        EXPECT_EQ(SignOf(AnsiCompareText(c.b, c.a)), -c.text);
        EXPECT_EQ(SignOf(AnsiCompareStr(c.a, c.b)), c.str);
        EXPECT_EQ(SignOf(AnsiCompareStr(c.b, c.a)), -c.str);
        // The Same* functions must agree with a zero result from the matching compare.
        EXPECT_EQ(AnsiSameText(c.a, c.b), c.text == 0);
        EXPECT_EQ(AnsiSameStr(c.a, c.b), c.str == 0);
    }
}

TEST(StrUtils, AnsiStartsText)
{
    EXPECT_TRUE(AnsiStartsText("ПРИ", "привет"));
    EXPECT_TRUE(AnsiStartsText("", "anything"));
    EXPECT_TRUE(AnsiStartsText("Hello", "hello"));
    // The whole prefix must match, so a prefix longer than the text fails, and so does a piece
    // found inside it.
    EXPECT_FALSE(AnsiStartsText("приветы", "привет"));
    EXPECT_FALSE(AnsiStartsText("рив", "привет"));
}

TEST(StrUtils, QuotingAndDequoting)
{
    EXPECT_EQ(QuotedStr("it's"), "'it''s'");
    EXPECT_EQ(QuotedStr(""), "''");
    EXPECT_EQ(AnsiQuotedStr("say \"hi\"", '"'), "\"say \"\"hi\"\"\"");

    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"'abc'", "abc"},
        {"'it''s'", "it's"},
        {"''", ""},
        {"abc", "abc"},     // not quoted
        {"'abc", "'abc"},   // never closed
        {"'ab'cd", "ab"},   // text after the closing quote is dropped
        {"", ""},
        {"'при''вет'", "при'вет"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(AnsiDequotedStr(c.input, '\''), c.expected);
    }
    // "'" quotes to "''''" and must dequote back to a single quote.
    for (const std::string s : {"", "plain", "a'b''c'", "'"})
        EXPECT_EQ(AnsiDequotedStr(QuotedStr(s), '\''), s);
}

TEST(StrUtils, ExtractQuotedStrAdvancesPastClosingQuote)
{
    const std::string text = "x'a''b'rest";
    std::size_t pos = 0;
    // pos points at 'x', not a quote, so the result is empty and pos stays 0.
    EXPECT_EQ(AnsiExtractQuotedStr(text, pos, '\''), "");
    EXPECT_EQ(pos, 0u);
    pos = 1;
    // From index 1, "'a''b'" gives a'b, and pos moves to index 7, the 'r' just after the closing
    // quote.
    EXPECT_EQ(AnsiExtractQuotedStr(text, pos, '\''), "a'b");
    EXPECT_EQ(text.substr(pos), "rest");
}

TEST(StrUtils, Trimming)
{
    const std::string s = " \t\r\n a b \x01 ";
    EXPECT_EQ(Trim(s), "a b");
    // \x01 is below ' ', so trimming removes it like whitespace, as Trim shows.
    EXPECT_EQ(TrimLeft(s), "a b \x01 ");
    EXPECT_EQ(TrimRight(s), " \t\r\n a b");
    EXPECT_EQ(Trim("   "), "");
    // Bytes of multi-byte characters are above ' ' and stay, even a
    // no-break space.
    EXPECT_EQ(Trim("\xC2\xA0мир\xC2\xA0"), "\xC2\xA0мир\xC2\xA0");
}

TEST(StrUtils, IntegerToText)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-1234), "-1234");
    // The most negative value prints in full.
    EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");

    struct Case {
        int64_t value;
        int digits;
        std::string expected;
    };
    const Case cases[] = {
        {255, 4, "00FF"},
        {0x1A2B, 2, "1A2B"},
        {0, 0, "0"},
        {-1, 2, "FFFFFFFFFFFFFFFF"},
        {INT64_MIN, 1, "8000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntToHex(c.value, c.digits), c.expected) << c.value;
}

TEST(StrUtils, StringReplace)
{
    struct Case {
        std::string s, oldPattern, newPattern;
        TReplaceFlags flags;
        std::string expected;
    };
    const Case cases[] = {
        {"aXbXc", "X", "-", {}, "a-bXc"},
        {"aXbXc", "X", "-", rfReplaceAll, "a-b-c"},
        {"aXbxc", "x", "-", rfReplaceAll, "aXb-c"},
        {"aXbxc", "x", "-", rfReplaceAll | rfIgnoreCase, "a-b-c"},
        {"Привет и ПРИВЕТ", "привет", "hi", rfReplaceAll | rfIgnoreCase, "hi и hi"},
        {"Привет и ПРИВЕТ", "привет", "hi", rfIgnoreCase, "hi и ПРИВЕТ"},
        {"ёЁё", "Ё", "е", rfReplaceAll | rfIgnoreCase, "еее"},
        {"aaa", "aa", "b", rfReplaceAll, "ba"},
        {"a", "a", "aa", rfReplaceAll, "aa"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"abc", "z", "x", rfReplaceAll, "abc"},
        {"", "a", "x", rfReplaceAll, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s + " / " + c.oldPattern);
        EXPECT_EQ(StringReplace(c.s, c.oldPattern, c.newPattern, c.flags), c.expected);
    }
}

TEST(StrUtils, StringOfCharAndPos)
{
    EXPECT_EQ(StringOfChar('-', 3), "---");
    EXPECT_EQ(StringOfChar('-', 0), "");
    // A negative count gives an empty string.
    EXPECT_EQ(StringOfChar('-', -2), "");

    // Pos is 1-based and returns 0 when the substring is absent or empty.
    EXPECT_EQ(Pos("b", "abcb"), 2);
    EXPECT_EQ(Pos("abc", "abc"), 1);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("abcd", "abc"), 0);
    // "привет " is 6 two-byte letters and a space, 13 bytes in all, so "мир" starts at byte 14.
    EXPECT_EQ(Pos("мир", "привет мир"), 14);  // byte position
}

TEST(StrUtils, Utf8ConversionOfValidText)
{
    // The four characters take 1, 2, 3 and 4 bytes.
    const std::string text = "aё€\xF0\x9F\x98\x80";
    const std::u32string codes = {U'a', U'ё', U'€', char32_t(0x1F600)};
    EXPECT_EQ(Utf8ToUtf32(text), codes);
    EXPECT_EQ(Utf32ToUtf8(codes), text);
    EXPECT_EQ(Utf8Length(text), 4);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));  // U+FFFD itself
    EXPECT_TRUE(IsValidUtf8(""));
}

TEST(StrUtils, MalformedUtf8BecomesReplacementCharacters)
{
    constexpr char32_t R = 0xFFFD;
    struct Case {
        std::string input;
        std::u32string expected;
    };
    const Case cases[] = {
        {"\xFF", {R}},
        {"a\xC3", {U'a', R}},                            // truncated at the end
        {"\xE2\x82x", {R, U'x'}},                        // truncated in the middle
        {"\xC0\xAF", {R, R}},                            // overlong '/'
        {"\xE0\x80\xAF", {R, R, R}},                     // overlong, three bytes
        {"\xED\xA0\x80", {R, R, R}},                     // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},              // above U+10FFFF
        {"\x80\x80", {R, R}},                            // stray continuation bytes
        {"\xD0\xBF\xD0", {U'п', R}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        EXPECT_EQ(Utf8ToUtf32(c.input), c.expected);
        // Utf8Length counts each replacement as one character.
        EXPECT_EQ(Utf8Length(c.input), static_cast<int>(c.expected.size()));
        EXPECT_FALSE(IsValidUtf8(c.input));
        // Decoding and then encoding again always yields valid UTF-8.
        EXPECT_TRUE(IsValidUtf8(Utf32ToUtf8(Utf8ToUtf32(c.input))));
    }
    // Surrogates and values above U+10FFFF are encoded as U+FFFD.
    EXPECT_EQ(Utf32ToUtf8(std::u32string{char32_t(0xD800), char32_t(0x110000)}),
              "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(AnsiUpperCase("a\xFF"), "A\xEF\xBF\xBD");
}

TEST(StrUtils, Utf8Copy)
{
    struct Case {
        std::string s;
        int index, count;
        std::string expected;
    };
    const Case cases[] = {
        {"привет", 2, 3, "рив"},
        {"привет", 0, 2, "пр"},
        {"привет", 5, 10, "ет"},
        {"привет", 7, 1, ""},
        {"привет", 1, 0, ""},
        {"привет", 1, -1, ""},
        {"a\xFF" "b", 1, 3, "a\xEF\xBF\xBD" "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s + " " + std::to_string(c.index) + "," + std::to_string(c.count));
        EXPECT_EQ(Utf8Copy(c.s, c.index, c.count), c.expected);
    }
}

}  // namespace
