// The calculator's keys: entry, the four operations with percent, the
// one-operand functions, clearing and the clipboard.
#include <cmath>

#include "dbcontrols/calculatorlt.h"
#include "platform/rtl/floatformat.h"
#include "platform/rtl/strutils.h"
#include "platform/ui/clipbrd.h"

namespace {

// Turns single key codes into calculator actions. HandleCalcKey upper-cases the key, sends
// separators and digits to the display-editing helpers and the other keys to operators, clearing,
// sign, reciprocal, square root and the clipboard, then refreshes the Ok/= caption. FStatus,
// FOperator and FOperand hold the state between keys. While a result is shown, the first digit
// restarts the number through StartEntry. ApplyOperator computes only when a number is being
// entered, combining FOperand with the display under the pending operator, and then stores the new
// operator with the displayed value. An error status swallows every key except C and Esc.
constexpr char32_t kCtrlC = 3, kBackspace = 8, kEnter = 13, kCtrlV = 22, kEscape = 27;
// The number of digits an entry accepts; AppendDigit adds one to the length limit when the text
// starts with a minus.
constexpr std::size_t kMaxDigits = 15;
constexpr const char* kErrorText = "Error";

bool IsArithmetic(char32_t Op)
{
    return Op == U'*' || Op == U'+' || Op == U'-' || Op == U'/';
}

// Only ASCII letters are folded, so 'c', 'r', 's' and 'i' act like their capitals.
char32_t UpperCase(char32_t Key)
{
    return Key >= U'a' && Key <= U'z' ? Key - U'a' + U'A' : Key;
}

} // namespace

void TCalculatorLt::HandleCalcKey(char32_t Key)
{
    Key = UpperCase(Key);
    // While "Error" is shown, any other key only refreshes the caption and leaves the error
    // display as it is.
    if (FStatus == csErrorLt && Key != U'C' && Key != kEscape) {
        UpdateEqualCaption();
        return;
    }
    const std::string& separator = FormatSettings.DecimalSeparator;
    // '.' and ',' always count as the separator, and so does the locale's separator when it is one
    // byte; AppendSeparator always appends the locale's separator.
    const bool isSeparator = Key == U'.' || Key == U',' ||
                             (separator.size() == 1 && Key == static_cast<unsigned char>(separator[0]));
    if (isSeparator) {
        AppendSeparator();
    } else if (Key >= U'0' && Key <= U'9') {
        AppendDigit(Key);
    } else {
        switch (Key) {
        case kCtrlC: Clipboard()->SetAsText(DisplayText()); break;
        case kBackspace: Backspace(); break;
        case kEnter:
        case U'%':
        case U'*':
        case U'+':
        case U'-':
        case U'/':
        case U'=': ApplyOperator(Key); break;
        case kCtrlV: Paste(); break;
        case kEscape:
        case U'C': Clear(); break;
        case U'I': SetDisplayValue(-DisplayValue()); break;
        case U'R': {
            // Resetting to valid makes the result count as a result. After S on 4 the display
            // shows 2, and typing 5 then gives "5", not "25".
            FStatus = csValidLt;
            const double value = DisplayValue();
            // Zero shows the error instead of an infinite result.
            if (value == 0)
                ShowError();
            else
                SetDisplayValue(1 / value);
            break;
        }
        case U'S': {
            FStatus = csValidLt;
            const double value = DisplayValue();
            // A negative value shows the error instead of the not-a-number result of sqrt.
            if (value < 0)
                ShowError();
            else
                SetDisplayValue(std::sqrt(value));
            break;
        }
        default: break;
        }
    }
    UpdateEqualCaption();
}

void TCalculatorLt::Paste()
{
    if (!Clipboard()->HasFormat(CF_TEXT))
        return;
    // A text that is no number raises the conversion error; the display stays.
    const double value = StrToFloat(Trim(Clipboard()->AsText()));
    // A pasted number counts as typed: a pending operator takes it.
    SetDisplayValue(value);
    // If SetDisplayValue showed the error, the status is no longer valid and stays as it is.
    if (FStatus == csValidLt)
        FStatus = csEnteringLt;
}

void TCalculatorLt::StartEntry()
{
    // Only the first key after a result resets the display to "0"; during entry or an error it
    // does nothing.
    if (FStatus != csValidLt)
        return;
    FStatus = csEnteringLt;
    FTextBox->SetCaption("0");
}

void TCalculatorLt::AppendSeparator()
{
    StartEntry();
    const std::string& separator = FormatSettings.DecimalSeparator;
    const std::string text = DisplayText();
    // A second separator is ignored, so "3.5" stays "3.5".
    if (text.find(separator) == std::string::npos)
        FTextBox->SetCaption(text + separator);
}

void TCalculatorLt::AppendDigit(char32_t Digit)
{
    StartEntry();
    std::string text = DisplayText();
    // The lone "0" is dropped so that typing 7 gives "7", not "07".
    if (text == "0")
        text.clear();
    // For "-123" the limit is 16 characters, so the minus does not count as a digit. Text in
    // exponent form takes no more digits.
    const std::size_t limit = !text.empty() && text[0] == '-' ? kMaxDigits + 1 : kMaxDigits;
    if (text.find('E') == std::string::npos && text.size() < limit)
        text += static_cast<char>(Digit);
    FTextBox->SetCaption(text.empty() ? "0" : text);
}

void TCalculatorLt::Backspace()
{
    StartEntry();
    std::string text = DisplayText();
    // Removing the last digit, or the digit after a minus, leaves "0" rather than an empty text or
    // "-".
    if (text.size() == 1 || (text.size() == 2 && text[0] == '-')) {
        FTextBox->SetCaption("0");
        return;
    }
    text.pop_back();
    // An exponent without its digits does not read as a number: it goes too.
    while (!text.empty() && (text.back() == 'E' || text.back() == '+' || text.back() == '-'))
        text.pop_back();
    FTextBox->SetCaption(text.empty() ? "0" : text);
}

void TCalculatorLt::ApplyOperator(char32_t Key)
{
    // Operators pressed one after another only replace the pending one, so 8 + * 2 = gives 16.
    if (FStatus == csEnteringLt) {
        FStatus = csValidLt;
        double x = DisplayValue();
        // Under * or / the entered number becomes a fraction. Under + or - it becomes that percent
        // of the operand: 200 + 10 % gives x = 20 and shows 220.
        if (Key == U'%') {
            if (FOperator == U'*' || FOperator == U'/')
                x = x / 100;
            else if (FOperator == U'+' || FOperator == U'-')
                x = FOperand * x / 100;
        }
        // With '=' or Enter pending, the entered number stays on the display unchanged.
        switch (FOperator) {
        case U'*': SetDisplayValue(FOperand * x); break;
        case U'+': SetDisplayValue(FOperand + x); break;
        case U'-': SetDisplayValue(FOperand - x); break;
        case U'/':
            // After a division by zero the error is shown, and FOperand below reads 0, because
            // DisplayValue gives 0 in the error state.
            if (x == 0)
                ShowError();
            else
                SetDisplayValue(FOperand / x);
            break;
        default: break;
        }
    }
    // The key becomes pending with the display as its first operand; after '=' or Enter this only
    // records them.
    FOperator = Key;
    FOperand = DisplayValue();
}

void TCalculatorLt::Clear()
{
    FStatus = csValidLt;
    SetDisplayValue(0);
    FOperator = U'=';
    FOperand = 0;
}

void TCalculatorLt::ShowError()
{
    FStatus = csErrorLt;
    FTextBox->SetCaption(kErrorText);
}

// "=" while Enter would compute: a number is being entered for a pending
// operation on an operand other than 0.
void TCalculatorLt::UpdateEqualCaption()
{
    const bool computes = FStatus == csEnteringLt && FOperand != 0 && IsArithmetic(FOperator);
    EqualButton()->SetCaption(computes ? "=" : "Ok");
}

bool TCalculatorLt::OperationPending() const
{
    // Unlike UpdateEqualCaption, this does not check whether FOperand is 0.
    return FStatus == csEnteringLt && IsArithmetic(FOperator);
}
