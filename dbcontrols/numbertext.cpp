/*
 * Converts between the text a number editor shows and the value it holds, under the separators of
 * a TFormatSettings. Typed text is first brought to the settings' separators, then judged while
 * typing (characters allowed, fraction length, sign against the range); the value is clamped and
 * rounded to the decimal places, and the edit and display formats are derived from the field's
 * display format. The functions keep no state between calls.
 */
#include "dbcontrols/numbertext.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/rtl/floatformat.h"
#include "platform/rtl/strutils.h"

namespace {
bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// Rounds to an integer with ties to the even neighbour; false when the
// result does not fit a signed 64-bit integer.
bool RoundHalfEven(long double X, long double& Result)
{
    // kLimit is the largest signed 64-bit value; the negated test also rejects NaN, since any
    // comparison with NaN is false.
    constexpr long double kLimit = 9223372036854775807.0L;
    if (!(std::fabs(X) <= kLimit))
        return false;
    // nearbyintl rounds in the current mode, so the mode is set to nearest (ties to even: 2.5
    // gives 2, 3.5 gives 4) and restored, leaving callers' mode unchanged.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    Result = std::nearbyintl(X);
    std::fesetround(mode);
    return true;
}
} // namespace

std::string NormalizeNumberText(const std::string& Text, const TFormatSettings& Settings)
{
    // Empty or all-space text gives an empty string; only spaces are trimmed, at both ends.
    const std::size_t first = Text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::string s = Text.substr(first, Text.find_last_not_of(' ') - first + 1);
    const std::string& decimal = Settings.DecimalSeparator;
    const std::string& thousand = Settings.ThousandSeparator;
    // Thousand separators go first, then any '.' or ',' that is neither separator becomes the
    // decimal separator: with decimal ',' and thousand '.', "1.234,5" gives "1234,5"; with decimal
    // ',' and thousand ' ', "1.5" gives "1,5". Equal separators remove nothing.
    if (decimal != thousand)
        s = StringReplace(s, thousand, "", rfReplaceAll);
    for (const char* c : {".", ","})
        if (decimal != c && thousand != c)
            s = StringReplace(s, c, decimal, rfReplaceAll);
    return s;
}

std::string InsertThousands(const std::string& S, bool Thousands, const TFormatSettings& Settings)
{
    // The sign is split off so no separator follows it.
    std::string sign;
    std::string rest = S;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        sign = rest.substr(0, 1);
        rest.erase(0, 1);
    }
    // end is the integer part's length, up to the first exponent letter or decimal separator,
    // clamped to the size when neither occurs. "-1234567.5" with ',' thousands gives end 7 and
    // separators before i 1 and 4: "-1,234,567.5".
    std::size_t end = rest.find_first_of("Ee");
    if (!Settings.DecimalSeparator.empty())
        end = std::min(end, rest.find(Settings.DecimalSeparator));
    end = std::min(end, rest.size());
    std::string result = sign;
    for (std::size_t i = 0; i < end; ++i) {
        // Groups of three counted from the right, each but the leftmost
        // after a separator.
        if (Thousands && i > 0 && (end - i) % 3 == 0)
            result += Settings.ThousandSeparator;
        result += rest[i];
    }
    result.append(rest, end);
    return result;
}

// Each character must be a digit, a sign, E/e or the decimal separator, so thousand separators and
// spaces fail before any conversion.
bool IsNumberText(const std::string& Text, double& X, const TFormatSettings& Settings)
{
    const std::string& decimal = Settings.DecimalSeparator;
    for (std::size_t i = 0; i < Text.size();) {
        const char c = Text[i];
        if (IsDigit(c) || c == '+' || c == '-' || c == 'E' || c == 'e') {
            ++i;
        } else if (!decimal.empty() && Text.compare(i, decimal.size(), decimal) == 0) {
            i += decimal.size();
        } else {
            return false;
        }
    }
    // A lone sign counts as 0 so a signed number can be started.
    if (Text == "+" || Text == "-") {
        X = 0;
        return true;
    }
    return TextToFloat(Text, X, Settings);
}

// The fraction (after the decimal separator, up to an exponent letter) is counted in UTF-8
// characters: with 2 places, "1.234" is refused.
bool NumberTextAcceptable(const std::string& Text, unsigned DecimalPlaces, double MinValue, double MaxValue,
                          const TFormatSettings& Settings)
{
    const std::string& decimal = Settings.DecimalSeparator;
    const std::size_t point = decimal.empty() ? std::string::npos : Text.find(decimal);
    if (point != std::string::npos) {
        const std::string after = Text.substr(point + decimal.size());
        const std::string fraction = after.substr(0, after.find_first_of("Ee"));
        if (static_cast<unsigned>(Utf8Length(fraction)) > DecimalPlaces)
            return false;
    }
    if (Text.empty())
        return true;
    double x = 0;
    if (!IsNumberText(Text, x, Settings))
        return false;
    // A leading '-' is refused only when MinValue >= 0 and MaxValue > 0, for example a range of 0
    // to 100.
    return !(MinValue >= 0 && MaxValue > 0 && Text[0] == '-');
}

// Max > Min clamps both ways; equal bounds, and inverted pairs with neither end 0, leave X
// unclamped. Min 5, Max 0 keeps only the lower bound 5; Min 0, Max -3 only the upper bound -3.
long double LimitNumber(long double X, long double MinValue, long double MaxValue, unsigned DecimalPlaces)
{
    if (MaxValue > MinValue) {
        if (X < MinValue)
            X = MinValue;
        if (X > MaxValue)
            X = MaxValue;
    } else if (MaxValue < MinValue) {
        // An inverted pair with one end 0 keeps only its other bound.
        if (MaxValue == 0) {
            if (X < MinValue)
                X = MinValue;
        } else if (MinValue == 0) {
            if (X > MaxValue)
                X = MaxValue;
        }
    }
    // More than 37 places skips rounding. Otherwise X is scaled by 10^places and rounded half to
    // even: 0.125 at 2 places gives 12.5, then 12, then 0.12.
    if (DecimalPlaces > 37)
        return X;
    long double scale = 1;
    for (unsigned i = 0; i < DecimalPlaces; ++i)
        scale *= 10;
    long double rounded = 0;
    // A scaled value beyond 64-bit range, or NaN, is returned clamped but unrounded.
    if (!RoundHalfEven(X * scale, rounded))
        return X;
    return rounded / scale;
}

// No format with Currency gives ",#." and CurrencyDecimals zeros (2 gives ",#.00"). Otherwise only
// '#', '0', ',' and '.' of the first section stay: "#,##0.00 'kg';(#,##0.00)" gives "#,##0.00",
// and "0.00E+00" gives "0.00".
std::string NumberEditFormat(const std::string& DisplayFormat, bool Currency, const TFormatSettings& Settings)
{
    if (DisplayFormat.empty() && Currency)
        return ",#." + std::string(static_cast<std::size_t>(std::max(Settings.CurrencyDecimals, 0)), '0');
    std::string format;
    char quote = 0;
    for (std::size_t i = 0; i < DisplayFormat.size(); ++i) {
        const char c = DisplayFormat[i];
        if (quote) {
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            break;
        } else if (c == 'E' || c == 'e') {
            // The exponent is not edited: its sign and digits go with it.
            std::size_t next = i + 1;
            if (next < DisplayFormat.size() && (DisplayFormat[next] == '+' || DisplayFormat[next] == '-'))
                ++next;
            while (next < DisplayFormat.size() && DisplayFormat[next] == '0')
                ++next;
            i = next - 1;
        } else if (c == '#' || c == '0' || c == ',' || c == '.') {
            format += c;
        }
    }
    return format;
}

// Null and Unassigned show empty text; a display format comes first, then currency format with 15
// significant digits, then the general form.
std::string NumberDisplayText(const Variant& Value, const std::string& DisplayFormat, bool Currency,
                              const TFormatSettings& Settings)
{
    if (Value.IsNull() || Value.IsEmpty())
        return {};
    const double x = Value.AsDouble();
    if (!DisplayFormat.empty())
        return FormatFloat(DisplayFormat, x, Settings);
    if (Currency)
        return FloatToStrF(x, TFloatFormat::ffCurrency, 15, Settings.CurrencyDecimals, Settings);
    return FloatToStr(x, Settings);
}
