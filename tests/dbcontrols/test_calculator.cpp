/*
 * Tests the calculator control. Key sequences are fed one character at a time through
 * HandleCalcKey, and the same paths are then driven by mouse clicks, Qt key and wheel events, the
 * clipboard and the settings' decimal separator. Each test gets a new form that owns one
 * calculator parented to it. The table-driven tests press C before every case, so no result, error
 * or pending operator carries over from the case before. The last tests check the button layout,
 * the border's effect on it, and the description the buttons are read from.
 */
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dbcontrols/calculatorlt.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/floatformat.h"
#include "platform/ui/application.h"
#include "platform/ui/clipbrd.h"
#include "tests/platform/ui/controltesting.h"

namespace {

class Calculator : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        Form = std::make_unique<TForm>(nullptr);
        Calc = new TCalculatorLt(Form.get());
        Calc->SetParent(Form.get());
    }

    // Each character is passed on as a calculator key, so in the cases "\r", "\b", "\x1b", "\x03"
    // and "\x16" act as Enter, Backspace, Esc, copy and paste.
    void Keys(const std::u32string& Keys)
    {
        for (const char32_t k : Keys)
            Calc->HandleCalcKey(k);
    }

    std::unique_ptr<TForm> Form;
    TCalculatorLt* Calc = nullptr;
};

TEST_F(Calculator, KeySequencesGiveTheirDisplay)
{
    struct {
        std::u32string Keys;
        const char* Display;
        TCalcStatusLt Status;
    } cases[] = {
        {U"", "0", csValidLt},
        {U"2+3=", "5", csValidLt},
        {U"2+3=4", "4", csEnteringLt},   // a digit after a result starts a new number
        {U"2+3\r", "5", csValidLt},      // Enter computes as '='
        {U"3*4+2=", "14", csValidLt},    // each operator applies the pending one
        {U"7-10=", "-3", csValidLt},
        {U"0-5=", "-5", csValidLt},
        {U"9/4=", "2.25", csValidLt},
        {U"200+10%", "220", csValidLt},  // 10 % of 200 added
        {U"200-10%", "180", csValidLt},
        {U"50*10%", "5", csValidLt},
        {U"50/10%", "500", csValidLt},
        {U"50%", "50", csValidLt},       // no pending operation: the display stays
        {U"5+=", "5", csValidLt},        // an operator right after another keeps the display
        {U"1/0=", "Error", csErrorLt},
        {U"1/0=7+", "Error", csErrorLt}, // every key but C is ignored
        {U"1/0=7C", "0", csValidLt},
        {U"1/0=\x1b", "0", csValidLt},
        {U"12c", "0", csValidLt},        // keys count in upper case
        {U"12+\x1b", "0", csValidLt},
        {U"1234567890123456", "123456789012345", csEnteringLt},
        {U"1234567890123456I", "-123456789012345", csEnteringLt},
        {U"12345678901234I5", "-123456789012345", csEnteringLt},
        {U"007", "7", csEnteringLt},
        {U"1.5.2", "1.52", csEnteringLt},
        {U",5", "0.5", csEnteringLt},
        {U"2+.", "0.", csEnteringLt},
        {U"5I", "-5", csEnteringLt},
        {U"5I\b", "0", csEnteringLt},    // a minus and one digit go together
        {U"123\b\b", "1", csEnteringLt},
        {U"7\b", "0", csEnteringLt},
        {U"9S", "3", csValidLt},
        {U"2S", "1.4142135623731", csValidLt},
        {U"4IS", "Error", csErrorLt},
        {U"4R", "0.25", csValidLt},
        {U"0R", "Error", csErrorLt},
        {U"1/3=", "0.333333333333333", csValidLt},
        {U"A", "0", csValidLt},          // the Cancel button's key does nothing here
    };
    for (const auto& c : cases) {
        Calc->HandleCalcKey(U'C');
        Keys(c.Keys);
        EXPECT_EQ(Calc->DisplayText(), c.Display) << std::string(c.Keys.begin(), c.Keys.end());
        EXPECT_EQ(Calc->Status(), c.Status) << std::string(c.Keys.begin(), c.Keys.end());
    }
}

// After an error the value reads 0. "C12*" stores 12 as the operand with * pending, and C resets
// them to '=' and 0.
TEST_F(Calculator, DisplayValueIsZeroInErrorAndCarriesIntoTheNextOperation)
{
    Keys(U"6/0=");
    EXPECT_EQ(Calc->DisplayValue(), 0);
    Keys(U"C12*");
    EXPECT_EQ(Calc->PendingOperator(), U'*');
    EXPECT_EQ(Calc->Operand(), 12);
    Keys(U"C");
    EXPECT_EQ(Calc->PendingOperator(), U'=');
    EXPECT_EQ(Calc->Operand(), 0);
}

// "=" shows only while an operator waits and a new entry has begun ("2+" stays Ok, "2+3" and
// "2*3\b" show "="); a result, an error or a percent returns the caption to Ok.
TEST_F(Calculator, EqualsCaptionShowsWhetherEnterComputes)
{
    struct {
        std::u32string Keys;
        const char* Caption;
    } cases[] = {
        {U"", "Ok"},   {U"2", "Ok"},      {U"2+", "Ok"},   {U"2+3", "="},
        {U"2+3=", "Ok"}, {U"7-5", "="},   {U"2+3%", "Ok"}, {U"2*3\b", "="},
        {U"1/0=", "Ok"},
        {U"0-5", "Ok"}, {U"-5", "Ok"},     // no "=" for an operation on 0
    };
    for (const auto& c : cases) {
        Calc->HandleCalcKey(U'C');
        Keys(c.Keys);
        EXPECT_EQ(Calc->EqualButton()->Caption(), c.Caption) << std::string(c.Keys.begin(), c.Keys.end());
    }
}

TEST_F(Calculator, ResultsThatAreNotFiniteShowTheError)
{
    // The pasted text's spaces are trimmed; 1E308 × 2 overflows, and the result that is not finite
    // is shown as Error.
    Clipboard()->SetAsText(" 1E308 ");
    Keys(U"\x16*2=");
    EXPECT_EQ(Calc->DisplayText(), "Error");
    EXPECT_EQ(Calc->Status(), csErrorLt);
}

TEST_F(Calculator, BackspaceNeverLeavesAnExponentWithoutDigits)
{
    Keys(U"0.000015I");
    ASSERT_EQ(Calc->DisplayText(), "-1.5E-5");
    ASSERT_EQ(Calc->Status(), csEnteringLt);
    Keys(U"\b");
    EXPECT_EQ(Calc->DisplayText(), "-1.5");
    Keys(U"+2=");
    EXPECT_EQ(Calc->DisplayText(), "0.5");
}

TEST_F(Calculator, CopiesAndPastesThroughTheClipboard)
{
    Keys(U"12.5");
    // "\x03" copies the display text to the clipboard as it is shown.
    Keys(U"\x03");
    EXPECT_EQ(Clipboard()->AsText(), "12.5");
    Clipboard()->SetAsText("  -3.25\n");
    Keys(U"\x16");
    EXPECT_EQ(Calc->DisplayText(), "-3.25");
    // A text that is no number raises the conversion error and keeps the
    // display, in the middle of an entry too; from the event loop the
    // application shows it.
    Clipboard()->SetAsText("abc");
    // Called directly, the conversion error comes out of HandleCalcKey to the caller.
    EXPECT_THROW(Keys(U"\x16"), EConvertError);
    EXPECT_EQ(Calc->DisplayText(), "-3.25");
    Keys(U"C7");
    Clipboard()->SetAsText("1,2,3");
    std::vector<std::string> shown;
    // The hook records the message box text and answers 1 in place of showing a box.
    TApplication::SetMessageBoxHook([&](const std::string& Text, const std::string&, unsigned) {
        shown.push_back(Text);
        return 1;
    });
    // Ctrl+V sent as a Qt key event takes the event-loop path, so the message is recorded by the
    // hook, and the entry 7 and its entering status remain.
    QTest::sendKeyEvent(QTest::Click, Calc->Widget(), Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    TApplication::SetMessageBoxHook(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"'1,2,3' is not a valid floating point value"});
    EXPECT_EQ(Calc->DisplayText(), "7");
    EXPECT_EQ(Calc->Status(), csEnteringLt);

    // A pasted number is the operand of a pending operator.
    Keys(U"C5+");
    Clipboard()->SetAsText("3");
    // The pasted 3 becomes the second operand, so 5 + 3 = 8.
    Keys(U"\x16=");
    EXPECT_EQ(Calc->DisplayText(), "8");
}

TEST_F(Calculator, DecimalSeparatorOfTheSettingsIsUsed)
{
    // FormatSettings is global; it is restored before the assertion, so a failing check cannot
    // leave "," set for later tests.
    const std::string saved = FormatSettings.DecimalSeparator;
    FormatSettings.DecimalSeparator = ",";
    // Both "." and "," enter the decimal point, so 1.5 + 1.25 is computed; the result 2.75 is
    // shown with the set separator.
    Keys(U"1.5+1,25=");
    const std::string display = Calc->DisplayText();
    FormatSettings.DecimalSeparator = saved;
    EXPECT_EQ(display, "2,75");
}

TEST_F(Calculator, ButtonsAndKeysReachTheCalculator)
{
    Form->Show();
    // Button clicks by caption, then typed keys, then Delete.
    auto click = [this](const char* Caption) {
        for (int tag = 1; tag <= CalcButtonCountLt; ++tag)
            if (Calc->Button(tag)->Caption() == Caption) {
                QTest::mouseClick(Calc->Button(tag)->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
                return;
            }
        FAIL() << Caption;
    };
    // Traced: 12.5, then backspace gives 12., +/- makes it -12., * stores -12, and 4% takes 4 % of
    // -12, which is -0.48.
    for (const char* caption : {"1", "2", ".", "5", "<-", "+/-", "*", "4", "%"})
        click(caption);
    EXPECT_EQ(Calc->DisplayText(), "-0.48");
    click("C");
    // 9 sqrt gives 3, and 3 - 7 = gives -4.
    for (const char* caption : {"9", "sqrt", "-", "7", "="})
        click(caption);
    EXPECT_EQ(Calc->DisplayText(), "-4") << "\"=\" is the equals button's caption while it computes";
    // After a result the caption is Ok again, and clicking it leaves the display unchanged.
    click("Ok");
    EXPECT_EQ(Calc->DisplayText(), "-4");
    click("4");
    click("1/x");
    EXPECT_EQ(Calc->DisplayText(), "0.25");

    // Typed characters reach the calculator as keys; Return computes 8/2, and Delete then clears
    // the display and the pending operator.
    QTest::keyClicks(Calc->Widget(), "8/2");
    QTest::keyClick(Calc->Widget(), Qt::Key_Return);
    EXPECT_EQ(Calc->DisplayText(), "4");
    QTest::keyClick(Calc->Widget(), Qt::Key_Delete);
    EXPECT_EQ(Calc->DisplayText(), "0");
    EXPECT_EQ(Calc->PendingOperator(), U'=');
}

TEST_F(Calculator, EscCAndDeleteClearAnErrorFromTheKeyboardAndTheButton)
{
    Form->Show();
    struct {
        const char* Name;
        std::function<void()> Clear;
    } ways[] = {
        {"Esc", [this] { QTest::keyClick(Calc->Widget(), Qt::Key_Escape); }},
        {"c typed", [this] { QTest::keyClicks(Calc->Widget(), "c"); }},
        {"Delete", [this] { QTest::keyClick(Calc->Widget(), Qt::Key_Delete); }},
        {"C button", [this] { QTest::mouseClick(Calc->Button(6)->Widget(), Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    // For each way the test first reaches an error, checks that typing "7+" leaves "Error" in
    // place, clears it, and then checks that 6+2 computes normally again.
    for (const auto& way : ways) {
        Keys(U"C5*1/0=");
        ASSERT_EQ(Calc->Status(), csErrorLt) << way.Name;
        QTest::keyClicks(Calc->Widget(), "7+");
        ASSERT_EQ(Calc->DisplayText(), "Error") << way.Name;
        way.Clear();
        EXPECT_EQ(Calc->Status(), csValidLt) << way.Name;
        EXPECT_EQ(Calc->DisplayText(), "0") << way.Name;
        EXPECT_EQ(Calc->PendingOperator(), U'=') << way.Name;
        EXPECT_EQ(Calc->Operand(), 0) << way.Name;
        QTest::keyClicks(Calc->Widget(), "6+2");
        QTest::keyClick(Calc->Widget(), Qt::Key_Return);
        EXPECT_EQ(Calc->DisplayText(), "8") << way.Name;
    }
}

TEST_F(Calculator, WheelStepsTheDisplayByOne)
{
    Form->Show();
    Keys(U"5");
    // A vertical wheel event with the given angle delta; each 120 step changes the display by one.
    auto wheel = [this](int Delta) {
        QPoint at(2, 2);
        QWheelEvent e(at, Calc->Widget()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Calc->Widget(), &e);
    };
    wheel(120);
    wheel(120);
    EXPECT_EQ(Calc->DisplayText(), "7");
    wheel(-120);
    EXPECT_EQ(Calc->DisplayText(), "6");
    // 5, then R gives 0.2, then 0 starts a new entry, and R on it is 1/0, an error; the wheel does
    // not step an error display.
    Keys(U"R0R");
    wheel(120);
    EXPECT_EQ(Calc->DisplayText(), "Error");
}

TEST_F(Calculator, LaysOutItsButtonsInTheFrame)
{
    // The height follows the width at about 127 to 200.
    const int plain = Calc->Width();
    EXPECT_NEAR(Calc->Height(), 127.0 * plain / 200, 1.0) << "the layout keeps its proportions";
    TSpeedButtonLt* equal = Calc->EqualButton();
    // The equals button has tag 23 and spans more than two ordinary buttons.
    EXPECT_EQ(equal->Tag(), 23);
    EXPECT_GT(equal->Width(), 2 * Calc->Button(1)->Width());
    for (int tag = 1; tag <= CalcButtonCountLt; ++tag) {
        TSpeedButtonLt* b = Calc->Button(tag);
        EXPECT_EQ(b->Style(), ebsGlyphLt);
        EXPECT_TRUE(b->Active());
        EXPECT_TRUE(b->Flat());
        EXPECT_LE(b->Left() + b->Width(), Calc->Width()) << b->Caption();
        EXPECT_LE(b->Top() + b->Height(), Calc->Height()) << b->Caption();
    }
    const int left = Calc->Button(1)->Left();
    // A single border adds 2 pixels on each side: the outer width grows by 4, every button shifts
    // right by 2, and the client width stays the same.
    Calc->SetBorderStyle(bsSingle);
    EXPECT_EQ(Calc->Width(), plain + 4);
    EXPECT_EQ(Calc->Button(1)->Left(), left + 2);
    EXPECT_EQ(Calc->ClientWidth(), plain);
}

TEST_F(Calculator, IsReadFromItsDescription)
{
    // Caption, colour and key of a few buttons, found by their names.
    const struct {
        const char* Name;
        const char* Caption;
        TColor Color;
        char32_t Key;
    } cases[] = {
        {"sp7", "7", clBlue, U'7'},          {"spDivide", "/", clRed, U'/'},
        {"spSqrt", "sqrt", clBlue, U'S'},    {"spCancel", "Cancel", clRed, U'A'},
        {"spBackspace", "<-", clRed, U'\b'}, {"spEqual", "Ok", clRed, U'='},
    };
    for (const auto& c : cases) {
        // Buttons are found by their component names, and their captions, font colours and tags
        // must match the description.
        const auto* button = dynamic_cast<TSpeedButtonLt*>(Calc->FindComponent(c.Name));
        ASSERT_NE(button, nullptr) << c.Name;
        EXPECT_EQ(button->Caption(), c.Caption);
        EXPECT_EQ(button->Font()->Color(), c.Color) << c.Name;
        // A tag links a button to its key through KeyOfTag, and Button(tag) finds the same button
        // again from that tag.
        EXPECT_EQ(TCalculatorLt::KeyOfTag(button->Tag()), c.Key) << c.Name;
        EXPECT_EQ(Calc->Button(button->Tag()), button);
    }
    EXPECT_EQ(Calc->TextBox()->Parent(), Calc->DisplayPanel());
    EXPECT_EQ(Calc->Color(), clBtnFace);
    // Cancel is a pixel taller than its row, and as wide as the column.
    EXPECT_EQ(Calc->Button(12)->Height(), Calc->Button(11)->Height() + 1);
    EXPECT_EQ(Calc->Button(12)->Width(), Calc->Button(6)->Width());

    // The buttons' handler comes from the description.
    Calc->Button(8)->Click();
    EXPECT_EQ(Calc->DisplayText(), "5");

    // Calculators keep no name of their description, so several share an owner.
    auto* second = new TCalculatorLt(Form.get());
    EXPECT_EQ(second->Name(), "");
    // The second calculator builds the same set of child components without any name clash under
    // the shared owner.
    EXPECT_EQ(second->ComponentCount(), Calc->ComponentCount());
}

} // namespace
