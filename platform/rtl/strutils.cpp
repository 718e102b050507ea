/*
 * Supplies string helpers over UTF-8 std::string. A strict decoder and an encoder serve the
 * conversions, length, copy and validity checks. Case-insensitive comparison, prefix test and
 * replace fold each code point with Qt and order ё with е, while the plain variants trim, case,
 * compare and quote byte by byte in ASCII. Malformed input is never rejected by these routines,
 * only mapped to U+FFFD, one per bad sequence. Pos and Utf8Copy count positions from 1.
 */
#include "platform/rtl/strutils.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at s[pos] and moves pos past it. A malformed
// sequence yields U+FFFD and consumes its longest valid-looking prefix (at
// least one byte), so decoding always advances and resynchronises on the next
// possible lead byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos)
{
    // Bytes below 0x80 stand for themselves. Continuation bytes 0x80-0xBF and the leads C0, C1 and
    // F5-FF reach the final else and give U+FFFD after one byte.
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80)
        return lead;

    int length = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // overlong forms
        else if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;  // overlong forms
        else if (lead == 0xF4)
            high = 0x8F;  // above U+10FFFF
    } else {
        return kReplacementChar;
    }

    // Each continuation byte adds six bits, and only the first one's range is narrowed by low and
    // high; e.g. C3 A9 gives (0x03 << 6) | 0x29 = U+00E9. A bad or missing byte stops the loop
    // with pos left on it, so it is decoded afresh: E0 80 yields U+FFFD after E0 alone.
    for (int i = 1; i < length; ++i) {
        if (pos >= s.size())
            return kReplacementChar;
        const auto next = static_cast<unsigned char>(s[pos]);
        if (next < low || next > high)
            return kReplacementChar;
        code = (code << 6) | (next & 0x3F);
        ++pos;
        low = 0x80;
        high = 0xBF;
    }
    return code;
}

void EncodeUtf8(char32_t code, std::string& out)
{
    // Surrogates and values above U+10FFFF cannot be encoded and are written as U+FFFD.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = kReplacementChar;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::u32string Folded(std::string_view s)
{
    std::u32string result = Utf8ToUtf32(s);
    for (char32_t& c : result)
        c = QChar::toCaseFolded(c);
    return result;
}

// Where a folded letter sorts: ё (U+0451) with е, not after я; every other
// code point where it stands.
char32_t SortedAs(char32_t c)
{
    return c == U'\u0451' ? U'\u0435' : c;
}

// Folded strings in the order of the Russian alphabet: ё counts as е, and
// only strings that are otherwise equal go by the first ё against е (е first).
int CompareInRussianOrder(const std::u32string& a, const std::u32string& b)
{
    // tie keeps only the first place where ё and е differ, and it decides only when no other
    // letter differs and the lengths are equal. ёж against еж gives 1, ёа against еб gives -1 (а
    // before б), and ё against еа gives -1 from the length.
    int tie = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (SortedAs(a[i]) != SortedAs(b[i]))
            return SortedAs(a[i]) < SortedAs(b[i]) ? -1 : 1;
        if (tie == 0 && a[i] != b[i])
            tie = a[i] < b[i] ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return tie;
}

QString ToQString(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Every control byte and the space count as blank; bytes of multibyte UTF-8 sequences are at least
// 0x80 and never do.
bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string AnsiUpperCase(const std::string& s)
{
    // Uses Qt's Unicode case mapping, so non-ASCII letters change too, unlike UpperCase and
    // LowerCase.
    return ToQString(s).toUpper().toStdString();
}

std::string AnsiLowerCase(const std::string& s)
{
    return ToQString(s).toLower().toStdString();
}

int AnsiCompareText(const std::string& s1, const std::string& s2)
{
    return CompareInRussianOrder(Folded(s1), Folded(s2));
}

int AnsiCompareStr(const std::string& s1, const std::string& s2)
{
    const int folded = AnsiCompareText(s1, s2);
    if (folded != 0)
        return folded;
    // Equal but for case, code point by code point: the first difference
    // decides, lower case first.
    const std::u32string a = Utf8ToUtf32(s1);
    const std::u32string b = Utf8ToUtf32(s2);
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i])
            continue;
        // At the first differing code point a lower-case one sorts before any other, so a comes
        // before A; two that are both lower or both not lower compare by value.
        if (QChar::isLower(a[i]) != QChar::isLower(b[i]))
            return QChar::isLower(a[i]) ? -1 : 1;
        return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

bool AnsiSameText(const std::string& s1, const std::string& s2)
{
    return AnsiCompareText(s1, s2) == 0;
}

bool AnsiSameStr(const std::string& s1, const std::string& s2)
{
    return AnsiCompareStr(s1, s2) == 0;
}

bool AnsiStartsText(const std::string& subText, const std::string& text)
{
    const std::u32string prefix = Folded(subText);
    const std::u32string whole = Folded(text);
    // Folding maps each code point to exactly one, so the sizes compare directly in code points.
    return whole.size() >= prefix.size() && whole.compare(0, prefix.size(), prefix) == 0;
}

std::string AnsiQuotedStr(const std::string& s, char quote)
{
    std::string result;
    result.reserve(s.size() + 2);
    result += quote;
    for (const char c : s) {
        // Each quote inside is doubled: it's with quote ' becomes 'it''s'.
        result += c;
        if (c == quote)
            result += quote;
    }
    result += quote;
    return result;
}

std::string AnsiExtractQuotedStr(std::string_view text, std::size_t& pos, char quote)
{
    if (pos >= text.size() || text[pos] != quote)
        return {};
    std::string result;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == quote) {
            // A doubled quote stands for one quote, and a single one closes the text with pos
            // moved past it: from 'it''s' rest at 0 the result is it's with pos 7. Without a
            // closing quote, everything to the end is returned and pos equals the size.
            if (pos + 1 < text.size() && text[pos + 1] == quote) {
                result += quote;
                pos += 2;
                continue;
            }
            ++pos;
            return result;
        }
        result += text[pos++];
    }
    return result;
}

std::string AnsiDequotedStr(const std::string& s, char quote)
{
    std::size_t pos = 0;
    std::string result = AnsiExtractQuotedStr(s, pos, quote);
    // Text that was not fully quoted comes back as it was: no opening quote,
    // or no closing quote at the end.
    const bool enclosed = s.size() >= 2 && s.front() == quote && s.back() == quote;
    // For abc nothing is extracted and pos stays 0; for 'abc pos reaches the end with no closing
    // quote; both return s. For '' the text is enclosed, so the empty result is returned.
    if ((result.empty() || pos == s.size()) && !s.empty() && !enclosed)
        return s;
    return result;
}

std::string QuotedStr(const std::string& s)
{
    return AnsiQuotedStr(s, '\'');
}

std::string Trim(const std::string& s)
{
    return TrimLeft(TrimRight(s));
}

std::string TrimLeft(const std::string& s)
{
    const auto first = std::find_if_not(s.begin(), s.end(), IsBlank);
    return std::string(first, s.end());
}

std::string TrimRight(const std::string& s)
{
    const auto last = std::find_if_not(s.rbegin(), s.rend(), IsBlank);
    return std::string(s.begin(), last.base());
}

std::string UpperCase(const std::string& s)
{
    std::string result = s;
    std::transform(result.begin(), result.end(), result.begin(), AsciiUpper);
    return result;
}

std::string LowerCase(const std::string& s)
{
    std::string result = s;
    std::transform(result.begin(), result.end(), result.begin(), AsciiLower);
    return result;
}

int CompareText(const std::string& s1, const std::string& s2)
{
    // Compares bytes after ASCII upper-casing and returns their difference, or the length
    // difference when one string is a prefix of the other; bytes above 0x7F compare unchanged.
    const std::size_t common = std::min(s1.size(), s2.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto c1 = static_cast<unsigned char>(AsciiUpper(s1[i]));
        const auto c2 = static_cast<unsigned char>(AsciiUpper(s2[i]));
        if (c1 != c2)
            return c1 - c2;
    }
    return static_cast<int>(s1.size()) - static_cast<int>(s2.size());
}

bool SameText(const std::string& s1, const std::string& s2)
{
    return CompareText(s1, s2) == 0;
}

std::string IntToStr(int64_t value)
{
    return std::to_string(value);
}

std::string IntToHex(int64_t value, int digits)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    // Works on the 64-bit two's-complement bits, so -1 gives sixteen F digits. Digits are
    // collected lowest first, padded, then reversed: 255 with digits 4 gives FF, then FF00, then
    // 00FF. digits pads but never truncates.
    auto bits = static_cast<uint64_t>(value);
    std::string result;
    do {
        result += kHexDigits[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    if (digits > static_cast<int>(result.size()))
        result.append(static_cast<std::size_t>(digits) - result.size(), '0');
    std::reverse(result.begin(), result.end());
    return result;
}

std::string StringReplace(const std::string& s, const std::string& oldPattern,
                          const std::string& newPattern, TReplaceFlags flags)
{
    // An empty pattern replaces nothing, and s comes back unchanged.
    if (oldPattern.empty())
        return s;
    const bool all = flags.Contains(rfReplaceAll);

    // The byte ranges [first, last) of the matches, in order.
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    if (!flags.Contains(rfIgnoreCase)) {
        // Each search resumes after the previous match, so matches never overlap: aaa with pattern
        // aa gives one match.
        for (std::size_t at = s.find(oldPattern); at != std::string::npos;
             at = s.find(oldPattern, at + oldPattern.size())) {
            matches.emplace_back(at, at + oldPattern.size());
            if (!all)
                break;
        }
    } else {
        // Folded code points of s with the byte offset each one starts at,
        // plus the end offset.
        std::u32string codes;
        // offsets has one entry per decoded code point plus the end, so offsets[at +
        // pattern.size()] exists even for a match ending at the last code point and maps it back
        // to a byte range of s.
        std::vector<std::size_t> offsets;
        for (std::size_t pos = 0; pos < s.size();) {
            offsets.push_back(pos);
            codes += QChar::toCaseFolded(DecodeUtf8(s, pos));
        }
        offsets.push_back(s.size());
        const std::u32string pattern = Folded(oldPattern);
        for (std::size_t at = codes.find(pattern); at != std::u32string::npos;
             at = codes.find(pattern, at + pattern.size())) {
            matches.emplace_back(offsets[at], offsets[at + pattern.size()]);
            if (!all)
                break;
        }
    }

    // The bytes between matches are copied unchanged from s, not from the folded text, so only the
    // matched ranges differ from s.
    std::string result;
    std::size_t copied = 0;
    for (const auto& [first, last] : matches) {
        result.append(s, copied, first - copied);
        result += newPattern;
        copied = last;
    }
    result.append(s, copied, std::string::npos);
    return result;
}

std::string StringOfChar(char ch, int count)
{
    return count > 0 ? std::string(static_cast<std::size_t>(count), ch) : std::string();
}

int Pos(const std::string& sub, const std::string& s)
{
    // Returns a 1-based byte index, with 0 both for no match and for an empty sub.
    if (sub.empty())
        return 0;
    const std::size_t at = s.find(sub);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::u32string Utf8ToUtf32(std::string_view s)
{
    std::u32string result;
    result.reserve(s.size());
    for (std::size_t pos = 0; pos < s.size();)
        result += DecodeUtf8(s, pos);
    return result;
}

std::string Utf32ToUtf8(std::u32string_view s)
{
    std::string result;
    result.reserve(s.size());
    for (const char32_t code : s)
        EncodeUtf8(code, result);
    return result;
}

int Utf8Length(std::string_view s)
{
    int count = 0;
    // Counts decode steps, so each malformed sequence counts as one character.
    for (std::size_t pos = 0; pos < s.size(); ++count)
        DecodeUtf8(s, pos);
    return count;
}

std::string Utf8Copy(std::string_view s, int index, int count)
{
    // index is 1-based, and values below 1 count as 1. Characters taken are re-encoded, so
    // malformed ones come out as EF BF BD.
    index = std::max(index, 1);
    std::string result;
    std::size_t pos = 0;
    for (int skipped = 1; skipped < index && pos < s.size(); ++skipped)
        DecodeUtf8(s, pos);
    for (int taken = 0; taken < count && pos < s.size(); ++taken)
        EncodeUtf8(DecodeUtf8(s, pos), result);
    return result;
}

bool IsValidUtf8(std::string_view s)
{
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t start = pos;
        if (DecodeUtf8(s, pos) == kReplacementChar) {
            // A genuine U+FFFD is three bytes; a malformed sequence is not.
            if (s.substr(start, pos - start) != "\xEF\xBF\xBD")
                return false;
        }
    }
    return true;
}
