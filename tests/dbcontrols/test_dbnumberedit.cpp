// The number edit on a form: value and text, typing, stepping with keys,
// wheel and buttons, the calculator, paste, bound to a client table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include "dbcontrols/calculatorlt.h"
#include "dbcontrols/dbnumberedit.h"
#include "dbcontrols/popupcalculatorlt.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdactns.h"
#include "platform/ui/stdctrls.h"
#include "tests/platform/ui/controltesting.h"
#include "tests/platform/ui/edittesting.h"
#include "tests/support/patience.h"

namespace {

// Turns a value into a string that can be compared: "Null" for a null value, otherwise
// std::to_string of the double, which always prints six decimals. For example, 16 becomes
// "16.000000", which is why the case tables write their wanted values in that form.
std::string ValueText(const Variant& V)
{
    return V.IsNull() ? "Null" : std::to_string(V.AsDouble());
}

// Each test gets a form holding the number edit under test and a plain TEdit, Other, which exists
// so focus can be moved away from the number edit. Changes records the editor's text at every
// OnChange, so a test can count changes and see what was shown.
class NumberEditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 300, 200);
        Edit = new TDBNumberEditLt(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 120, 21);
        Other = new TEdit(Form.get());
        Other->SetParent(Form.get());
        Other->SetBounds(10, 60, 100, 21);
        // Reads Text() inside the handler, so each entry is the text as it stood when that change
        // fired. Tests clear Changes before the step they check.
        Edit->SetOnChange([this](TObject*) { Changes.push_back(Edit->Text()); });
    }

    void TearDown() override
    {
        // The hook set by CollectMessages is a static that captures this fixture. Clearing it
        // before the form goes keeps a later message from calling into a destroyed fixture.
        TApplication::SetMessageBoxHook(nullptr);
        Form.reset();
    }

    // From here on, the messages the application shows go to Messages.
    void CollectMessages()
    {
        TestApplication();
        // Every message is recorded by its text only; caption and flags are ignored. Returning 1
        // answers the box, so no dialog waits for input.
        TApplication::SetMessageBoxHook([this](const std::string& Text, const std::string&, unsigned) {
            Messages.push_back(Text);
            return 1;
        });
    }

    // The order matters: the window must be exposed, then active, before SetFocus can take effect.
    // processEvents then delivers the focus-in, so the editor switches to its focused text. An
    // ASSERT failing here returns only from this helper, not from the test.
    void ShowAndFocus()
    {
        Form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Widget(), kPatienceMs));
        // The window system grants the activation when it gets to it: a
        // loaded X server may not have done so by the next event pass.
        Form->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Widget(), kPatienceMs));
        Edit->SetFocus();
        QApplication::processEvents();
    }

    // Moving focus to Other is how the tests trigger the editor's focus-out handling, which they
    // expect to post and reformat. processEvents lets those focus events run before the checks
    // that follow.
    void Leave()
    {
        Other->SetFocus();
        QApplication::processEvents();
    }

    // Builds a wheel event with angle delta (0, Delta) at local point (5, 5); 120 is one notch on
    // the usual scale. The event is sent straight to the line edit, so no real pointer or
    // window-system delivery is involved.
    void Wheel(int Delta)
    {
        const QPoint at(5, 5);
        QWheelEvent wheel(at, Line()->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Line(), &wheel);
    }

    // Assumes the editor's widget is a QLineEdit. Keys, caret and text are driven through it.
    QLineEdit* Line() const { return static_cast<QLineEdit*>(Edit->Widget()); }

    std::unique_ptr<TForm> Form;
    TDBNumberEditLt* Edit = nullptr;
    TEdit* Other = nullptr;
    std::vector<std::string> Changes;
    std::vector<std::string> Messages;
};

// ---- value, text, formats

TEST_F(NumberEditFixture, AValueFromCodeIsShownPostedAndNeitherLimitedNorRounded)
{
    // A fresh editor holds Null, shows an empty text and is right-justified.
    EXPECT_TRUE(Edit->Value().IsNull());
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_EQ(Edit->Alignment(), taRightJustify);
    Edit->SetMinValue(1);
    Edit->SetMaxValue(16);
    // 20.125 lies outside the range 1..16 yet is kept as is. A value set from code is neither
    // clamped nor rounded, unlike a typed one.
    Edit->SetValue(Variant(20.125));
    EXPECT_EQ(Edit->Value().AsDouble(), 20.125);
    EXPECT_EQ(Edit->Text(), "20.125");
    EXPECT_EQ(Edit->FieldLink()->UnboundValue().AsDouble(), 20.125) << "posted at once";
    // One SetValue gives exactly one OnChange.
    EXPECT_EQ(Changes.size(), 1u);
    Edit->SetValue(Variant::Null());
    EXPECT_TRUE(Edit->Value().IsNull());
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_TRUE(Edit->FieldLink()->UnboundValue().IsNull());
}

TEST_F(NumberEditFixture, DisplayFormatShowsUnfocusedAndItsEditFormatFocused)
{
    struct Case {
        const char* DisplayFormat;
        double Value;
        const char* Unfocused;
        const char* Focused;
    };
    // Unfocused shows the display format. Focused keeps the grouping but drops the quoted literal:
    // "#,##0.0 'W'" gives "1,234.5 W", then "1,234.5". An empty format shows the plain number.
    const Case cases[] = {
        {"0.00", 3, "3.00", "3.00"},
        {"#,##0.0 'W'", 1234.5, "1,234.5 W", "1,234.5"},
        {"", 0.5, "0.5", "0.5"},
    };
    ShowAndFocus();
    for (const Case& c : cases) {
        // Focus is moved away first, so SetValue lands while the editor shows its display format;
        // refocusing then switches to the focused text.
        Leave();
        Edit->SetDisplayFormat(c.DisplayFormat);
        Edit->SetValue(Variant(c.Value));
        EXPECT_EQ(Edit->Text(), c.Unfocused) << c.DisplayFormat;
        Edit->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(Edit->Text(), c.Focused) << c.DisplayFormat;
        EXPECT_EQ(Edit->Value().AsDouble(), c.Value) << "showing does not change the value";
    }
}

TEST_F(NumberEditFixture, ATextFromCodeIsParsedAndANonNumberRaisesKeepingTheValue)
{
    Edit->SetMinValue(1);
    Edit->SetMaxValue(16);
    // Unlike SetValue, a text from code is clamped: "20" with maximum 16 gives the value 16, and
    // 16 is posted.
    Edit->SetText("20");
    EXPECT_EQ(Edit->Value().AsDouble(), 16);
    EXPECT_EQ(Edit->FieldLink()->UnboundValue().AsDouble(), 16);
    // "abc" raises EConvertError but changes neither the value nor the posted value. The editor
    // then shows the posted value again rather than the rejected text.
    EXPECT_THROW(Edit->SetText("abc"), EConvertError);
    EXPECT_EQ(Edit->Value().AsDouble(), 16);
    EXPECT_EQ(Edit->FieldLink()->UnboundValue().AsDouble(), 16);
    EXPECT_NE(Edit->Text(), "abc") << "the posted value is shown again";
}

// ---- typing

TEST_F(NumberEditFixture, TypingChecksEachCharacterAndParsesTheText)
{
    struct Case {
        double Min, Max;
        unsigned Places;
        const char* DisplayFormat;
        const char* Typed;
        const char* WantText;
        const char* WantValue;   // as ValueText
        const char* WantAfterLeaving;
    };
    // Each row is typed into a blank editor. In the rows with bounds 0, 0 the tests expect values
    // above 0 to pass unclamped. WantText is the text while still focused; WantAfterLeaving is the
    // reformatted text after focus leaves.
    const Case cases[] = {
        {1, 16, 2, "", "20", "20", "16.000000", "16"},           // the value is clamped, the text kept
        {1, 16, 2, "", "-5", "5", "5.000000", "5"},              // no minus in a positive range
        {0, 0, 2, "", "1.2345", "1.23", "1.230000", "1.23"},     // a third decimal is refused
        {0, 0, 2, "", "3,5", "3.5", "3.500000", "3.5"},          // ',' is the decimal separator
        {0, 0, 0, "", "7.5", "7.", "7.000000", "7"},
        {0, 0, 2, "", "-", "-", "0.000000", "0"},
        {1, 16, 2, "", "+", "+", "1.000000", "1"},              // a sign alone is 0, clamped
        {-16, -1, 2, "", "-", "-", "-1.000000", "-1"},
        {0, 0, 2, "", "1a2b", "12", "12.000000", "12"},
        {0, 0, 2, "#,##0", "1234567", "1,234,567", "1234567.000000", "1,234,567"},
    };
    ShowAndFocus();
    for (const Case& c : cases) {
        // Clearing to Null first means each row's characters are typed into an empty text,
        // whatever the previous row left.
        Edit->SetValue(Variant::Null());
        Edit->SetMinValue(c.Min);
        Edit->SetMaxValue(c.Max);
        Edit->SetDecimalPlaces(c.Places);
        Edit->SetDisplayFormat(c.DisplayFormat);
        // Refocusing after changing the settings makes the editor show its focused text under the
        // new format before typing starts.
        Edit->SetFocus();
        QApplication::processEvents();
        QTest::keyClicks(Line(), c.Typed);
        EXPECT_EQ(Edit->Text(), c.WantText) << c.Typed;
        EXPECT_EQ(ValueText(Edit->Value()), c.WantValue) << c.Typed;
        // Holds even when grouping inserts separators while typing: for "1234567" the caret ends
        // after the 7 of "1,234,567".
        EXPECT_EQ(Edit->SelStart(), Line()->text().size()) << c.Typed << ": the caret stays after the last digit";
        Leave();
        EXPECT_EQ(Edit->Text(), c.WantAfterLeaving) << c.Typed;
        EXPECT_EQ(ValueText(Edit->FieldLink()->UnboundValue()), c.WantValue) << c.Typed;
    }
}

// The caret at 2 in "1,234" sits just after the comma. The first Backspace does not delete the
// comma; it moves the caret to 1. The second deletes the 1, and the regrouped "234" has no
// separator.
TEST_F(NumberEditFixture, BackspaceStepsOverAThousandSeparatorAndDeletingAllGivesNull)
{
    Edit->SetDisplayFormat("#,##0");
    ShowAndFocus();
    QTest::keyClicks(Line(), "1234");
    ASSERT_EQ(Edit->Text(), "1,234");
    Edit->SetSelStart(2);
    QTest::keyClick(Line(), Qt::Key_Backspace);
    EXPECT_EQ(Edit->Text(), "1,234");
    EXPECT_EQ(Edit->SelStart(), 1);
    QTest::keyClick(Line(), Qt::Key_Backspace);
    EXPECT_EQ(Edit->Text(), "234");
    EXPECT_EQ(Edit->Value().AsDouble(), 234);
    Edit->SelectAll();
    QTest::keyClick(Line(), Qt::Key_Delete);
    // Deleting every character leaves Null, not 0.
    EXPECT_TRUE(Edit->Value().IsNull());
}

TEST_F(NumberEditFixture, APasteThatIsNoNumberBringsTheTextBack)
{
    ShowAndFocus();
    QTest::keyClicks(Line(), "12");
    QApplication::clipboard()->setText("abc");
    // The clipboard holds "abc" while the text is "12". The paste is refused, the text stays "12"
    // and the whole text is selected, so SelLength is 2.
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit->Text(), "12");
    EXPECT_EQ(Edit->Value().AsDouble(), 12);
    EXPECT_EQ(Edit->SelLength(), 2) << "all selected";
    QApplication::clipboard()->setText("5");
    // The "12" is still selected, so the accepted paste of "5" replaces it entirely.
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit->Text(), "5");
    EXPECT_EQ(Edit->Value().AsDouble(), 5);
}

// Digits typed past the largest double are dropped like any other
// character that would leave no number: no error, the value the largest
// text gives.
TEST_F(NumberEditFixture, TypingStopsAtTheLargestNumber)
{
    CollectMessages();
    ShowAndFocus();
    // 400 nines are typed. 308 nines is still below the largest double (about 1.8e308), while a
    // 309th digit would pass it, so the text stops at 308.
    QTest::keyClicks(Line(), QString(400, '9'));
    const std::string largest(308, '9');
    EXPECT_EQ(Edit->Text(), largest);
    EXPECT_EQ(Edit->Value().AsDouble(), std::stod(largest));
    // gtest streams the failure message only when the check fails, so front() is only read when
    // Messages is non-empty.
    EXPECT_TRUE(Messages.empty()) << Messages.size() << " errors, the first: " << Messages.front().substr(0, 40);
}

// A long paste is grouped as a short one: two million digits (leading
// zeros keep it a number) get their separators in one pass.
TEST_F(NumberEditFixture, ALongPasteIsGroupedAtOnce)
{
    Edit->SetDisplayFormat("#,##0");
    ShowAndFocus();
    const std::size_t digits = 2'000'000;
    // 1,999,999 zeros followed by a 5, so the digits read as the number 5.
    QApplication::clipboard()->setText(QString(static_cast<qsizetype>(digits - 1), '0') + "5");
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    const std::string text = Edit->Text();
    // 2,000,000 digits = 3 × 666,666 + 2, so the first group has two digits and there are 666,666
    // separators, for a length of 2,666,666. Hence the text starts "00,00" and ends ",005".
    EXPECT_EQ(text.size(), digits + (digits - 1) / 3);
    EXPECT_EQ(text.substr(0, 5), "00,00");
    EXPECT_EQ(text.substr(text.size() - 4), ",005");
    EXPECT_EQ(Edit->Value().AsDouble(), 5);
    EXPECT_EQ(Edit->SelStart(), Line()->text().size()) << "the caret stays after the last digit";
}

// Every way a text enters the editor meets the same check: a text that
// would not read as a number is refused without a word, the value stays and
// nothing is posted; a number goes in. Also run on the X server.
TEST_F(NumberEditFixture, EveryWayATextEntersIsCheckedTheSameWay)
{
    CollectMessages();
    auto* actions = new TActionList(Form.get());
    auto* pasteAction = new TEditPaste(Form.get());
    pasteAction->SetActionList(actions);
    int updates = 0;
    // Counts OnUpdateData calls; the loop expects exactly one per accepted text, at leaving, and
    // none for a refused one.
    Edit->SetOnUpdateData([&](TObject*, bool&) { ++updates; });

    struct Path {
        const char* Name;
        std::function<void(const QString&)> Enter;
        std::vector<std::string> Refused;   // texts the path brings that are refused
        const char* Accepted;               // "12" brought this way gives this text
        bool SelectsAll;                    // a refusal selects the whole text
    };
    // Beyond the largest double, however the digits come.
    const std::vector<std::string> refusedPastes = {"16abc", std::string(309, '9'),
                                                    "1" + std::string(62, '0') + "E300"};
    // Wraps a trigger so each paste path first puts Text on the clipboard, then runs its own way
    // of pasting; the paths differ only in that trigger.
    const auto paste = [](const std::function<void()>& How) {
        return [How](const QString& Text) {
            QApplication::clipboard()->setText(Text);
            How();
        };
    };
    // Typing checks each character on its own, so only "abc" is refused there and nothing gets
    // selected. Every paste path brings the whole text at once and selects all on refusal. A drop
    // inserts at the drop point instead of replacing the selection, giving "512".
    const Path paths[] = {
        {"typed", [this](const QString& Text) { QTest::keyClicks(Line(), Text); }, {"abc"}, "12", false},
        {"Ctrl+V", paste([this] { QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier); }), refusedPastes, "12",
         true},
        {"Shift+Insert", paste([this] { QTest::keyClick(Line(), Qt::Key_Insert, Qt::ShiftModifier); }),
         refusedPastes, "12", true},
        {"context menu", paste([this] { EXPECT_TRUE(ChooseFromContextMenu(Line(), "edit-paste")); }),
         refusedPastes, "12", true},
        {"edit action", paste([pasteAction] { EXPECT_TRUE(pasteAction->Execute()); }), refusedPastes, "12", true},
        // Dropped at the end of the text, after the 5.
        {"drop", [this](const QString& Text) { DropText(Line(), Text, QPoint(Line()->width() - 3, 5)); },
         refusedPastes, "512", true},
    };
    ShowAndFocus();
    for (const Path& path : paths) {
        // The offscreen platform activates the menu's window, taking the
        // focus away: the menu's row runs on the X server.
        if (QGuiApplication::platformName() == "offscreen" && std::string(path.Name) == "context menu")
            continue;
        std::vector<std::pair<std::string, bool>> texts;   // and whether it is accepted
        for (const std::string& refused : path.Refused)
            texts.emplace_back(refused, false);
        texts.emplace_back("12", true);
        for (const auto& [text, accepted] : texts) {
            // Only the first 12 characters of the text go into the label, which keeps failure
            // output short for the 309-digit text.
            const std::string name = std::string(path.Name) + ", " + text.substr(0, 12);
            // Each attempt starts from the value 5, focused and fully selected, with the change
            // list and update count cleared, so the checks see only this one entry.
            Edit->SetValue(Variant(5.0));
            Edit->SetFocus();
            QApplication::processEvents();
            Edit->SelectAll();
            Changes.clear();
            updates = 0;
            path.Enter(QString::fromStdString(text));
            if (accepted) {
                EXPECT_EQ(Edit->Text(), path.Accepted) << name;
                EXPECT_EQ(Edit->Value().AsDouble(), std::stod(path.Accepted)) << name;
            } else {
                EXPECT_EQ(Edit->Text(), "5") << name;
                EXPECT_EQ(Edit->Value().AsDouble(), 5) << name;
                EXPECT_TRUE(Changes.empty()) << name;
                if (path.SelectsAll) {
                    // After a refused text the whole "5" is selected, so SelLength is 1.
                    EXPECT_EQ(Edit->SelLength(), 1) << name;
                }
                EXPECT_TRUE(Edit->Focused()) << name;
            }
            Leave();
            // Leaving posts only when a text was accepted. A refused text posts nothing, and the
            // field keeps 5.
            EXPECT_EQ(updates, accepted ? 1 : 0) << name << ": posted";
            EXPECT_EQ(Edit->FieldLink()->UnboundValue().AsDouble(), accepted ? std::stod(path.Accepted) : 5) << name;
        }
    }
    // Streamed only on failure, so front() is never read on an empty vector.
    EXPECT_TRUE(Messages.empty()) << Messages.front().substr(0, 80);
}

// Deleting and undoing cannot leave a text that is no number either.
TEST_F(NumberEditFixture, NoEditLeavesATextThatIsNoNumber)
{
    ShowAndFocus();
    QApplication::clipboard()->setText("1e5");
    // "1e5" is accepted as 100000 in exponent form.
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Edit->Text(), "1e5");
    // Each single deletion that would leave "1e" or "e5" is refused, because neither reads as a
    // number. Only deleting everything is allowed, and it gives Null.
    QTest::keyClick(Line(), Qt::Key_Backspace);
    EXPECT_EQ(Edit->Text(), "1e5") << "1e is no number";
    Edit->SetSelStart(0);
    QTest::keyClick(Line(), Qt::Key_Delete);
    EXPECT_EQ(Edit->Text(), "1e5") << "e5 is no number";
    Edit->SelectAll();
    QTest::keyClick(Line(), Qt::Key_Delete);
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_TRUE(Edit->Value().IsNull());
    // Undo brings back "1e5", and the value follows the restored text.
    QTest::keyClick(Line(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit->Text(), "1e5");
    EXPECT_EQ(Edit->Value().AsDouble(), 100000);
}

// A number edit left blank holds Null: stepping starts from the increment,
// leaving posts Null and shows nothing; nothing raises.
TEST_F(NumberEditFixture, ABlankEditHoldsNullAndStepsFromTheIncrement)
{
    Edit->SetDisplayFormat("0.00");
    Edit->SetValue(Variant(3.0));
    ShowAndFocus();
    Edit->SelectAll();
    QTest::keyClick(Line(), Qt::Key_Delete);
    EXPECT_EQ(Edit->Text(), "");
    EXPECT_TRUE(Edit->Value().IsNull());
    // Leaving a blank editor posts Null and shows nothing, even with the "0.00" format.
    Leave();
    EXPECT_TRUE(Edit->FieldLink()->UnboundValue().IsNull());
    EXPECT_EQ(Edit->Text(), "");
    Edit->SetFocus();
    QApplication::processEvents();
    // No increment is set here; stepping up from Null gives 1.
    QTest::keyClick(Line(), Qt::Key_Up);
    EXPECT_EQ(Edit->Value().AsDouble(), 1);
}

// ---- stepping

TEST_F(NumberEditFixture, UpDownAndTheWheelStepWithinTheRange)
{
    // Start "" means a Null value, and Key 0 means the step comes from the wheel with the Wheel
    // delta. All rows run against the range 1..100.
    struct Step {
        double Increment;
        const char* Start;   // "" for Null
        Qt::Key Key;         // 0: the wheel
        int Wheel;
        const char* WantValue;
    };
    const Step steps[] = {
        {1, "1", Qt::Key_Down, 0, "1.000000"},      // held at the lower bound
        {1, "1", Qt::Key_Up, 0, "2.000000"},
        {1, "100", Qt::Key_Up, 0, "100.000000"},
        {1, "", Qt::Key_Up, 0, "1.000000"},         // from Null: Increment either way
        {1, "", Qt::Key_Down, 0, "1.000000"},
        {0, "5", Qt::Key_Up, 0, "5.000000"},        // no increment: nothing
        {0.25, "5", Qt::Key_Down, 0, "4.750000"},
        {1, "5", Qt::Key(0), 120, "6.000000"},
        {1, "5", Qt::Key(0), -120, "4.000000"},
    };
    Edit->SetMinValue(1);
    Edit->SetMaxValue(100);
    ShowAndFocus();
    for (const Step& s : steps) {
        Edit->SetIncrement(s.Increment);
        // *s.Start is false only for the empty string, which stands for Null here.
        Edit->SetValue(*s.Start ? Variant(std::stod(s.Start)) : Variant::Null());
        if (s.Key)
            QTest::keyClick(Line(), s.Key);
        else
            Wheel(s.Wheel);
        EXPECT_EQ(ValueText(Edit->Value()), s.WantValue) << s.Start << " " << s.Key << " " << s.Wheel;
    }
    Edit->SetIncrement(1);
    Edit->SetValue(Variant(5.0));
    QTest::keyClick(Line(), Qt::Key_Up);
    // After Up from 5 the text "6" is selected, so SelLength is 1.
    EXPECT_EQ(Edit->SelLength(), 1) << "the stepped text is selected";
    // Read-only, neither the key nor the wheel moves 6.
    Edit->SetReadOnly(true);
    QTest::keyClick(Line(), Qt::Key_Up);
    Wheel(120);
    EXPECT_EQ(Edit->Value().AsDouble(), 6) << "a read-only editor does not step";
}

TEST_F(NumberEditFixture, TheUpDownButtonStepsWithItsHalvesAndAltDownStepsDownOnce)
{
    Edit->EditButton()->SetStyle(ebsUpDownLt);
    Edit->EditButton()->SetVisible(true);
    Edit->SetMinValue(1);
    Edit->SetMaxValue(16);
    Edit->SetValue(Variant(8.0));
    ShowAndFocus();
    // The editor's first button control, which here has the up-down style.
    TEditButtonControlLt* button = Edit->ButtonControls()[0].EditButtonControl;
    ASSERT_TRUE(button->Visible());
    // y = 2 lies in the upper half and Height() − 3 in the lower half: upper steps up, lower steps
    // down. Hence 8 → 9, then two lower clicks give 7.
    const QPoint top(button->Width() / 2, 2);
    const QPoint bottom(button->Width() / 2, button->Height() - 3);
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, top);
    EXPECT_EQ(Edit->Value().AsDouble(), 9);
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, bottom);
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, bottom);
    EXPECT_EQ(Edit->Value().AsDouble(), 7);
    // With the up-down style, Alt+Down steps down once (7 → 6) and does not open the calculator.
    QTest::keyClick(Line(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Edit->Value().AsDouble(), 6);
    EXPECT_FALSE(Edit->CalculatorVisible());
}

// ---- calculator

TEST_F(NumberEditFixture, AltDownOpensTheCalculatorWhoseResultIsTakenOnEnter)
{
    ShowAndFocus();
    std::vector<bool> closeUps;
    // Records the Accept flag of every close-up, so the test can check there is exactly one and
    // that it accepted.
    Edit->AfterCloseUp = [&](TObject*, bool Accept) { closeUps.push_back(Accept); };
    QTest::keyClick(Line(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Edit->CalculatorVisible()) << "the hidden drop-down button still opens it";
    TPopupCalculatorLt* calculator = Edit->CalculatorPopup();
    EXPECT_TRUE(calculator->Visible());
    EXPECT_EQ(calculator->DisplayValue(), 0) << "opened on Null";
    // While the calculator is open, keys typed into the line edit go to it; the editor's value
    // stays Null.
    QTest::keyClicks(Line(), "12+3");
    EXPECT_TRUE(Edit->Value().IsNull()) << "the keys went to the calculator";
    // The first Return computes 12+3 and leaves the calculator open. The second closes it and
    // takes 15 as the value.
    QTest::keyClick(Line(), Qt::Key_Return);   // '=' computes
    EXPECT_TRUE(Edit->CalculatorVisible());
    EXPECT_EQ(calculator->DisplayValue(), 15);
    QTest::keyClick(Line(), Qt::Key_Return);   // "Ok" closes accepting
    EXPECT_FALSE(Edit->CalculatorVisible());
    EXPECT_FALSE(calculator->Visible());
    EXPECT_EQ(ValueText(Edit->Value()), "15.000000");
    EXPECT_EQ(Edit->Text(), "15");
    ASSERT_EQ(closeUps.size(), 1u);
    EXPECT_TRUE(closeUps[0]);

    Leave();
    Edit->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(Line(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(Edit->CalculatorVisible());
    // Reopened, the calculator starts from the current value, 15. Escape then discards the typed
    // 9.
    EXPECT_EQ(calculator->DisplayValue(), 15) << "opened on the value";
    QTest::keyClicks(Line(), "9");
    QTest::keyClick(Line(), Qt::Key_Escape);
    EXPECT_FALSE(Edit->CalculatorVisible());
    EXPECT_EQ(Edit->Value().AsDouble(), 15) << "Esc discards";
}

TEST_F(NumberEditFixture, AnErrorInTheCalculatorLeavesTheValueAndAPressElsewhereClosesIt)
{
    Edit->SetValue(Variant(4.0));
    ShowAndFocus();
    // DropDown opens the calculator from code. "1/0=" puts it in its error status.
    Edit->DropDown();
    QTest::keyClicks(Line(), "1/0=");
    ASSERT_EQ(Edit->CalculatorPopup()->Status(), csErrorLt);
    // Even an accepting close-up keeps 4 while the calculator shows an error.
    Edit->CloseUp(true);
    EXPECT_EQ(Edit->Value().AsDouble(), 4);

    Edit->DropDown();
    ASSERT_TRUE(Edit->CalculatorVisible());
    // A press on another control closes the calculator without changing the value.
    QTest::mouseClick(Other->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Edit->CalculatorVisible());
    EXPECT_EQ(Edit->Value().AsDouble(), 4);
}

// ---- bound

class BoundNumberEdit : public NumberEditFixture {
protected:
    void SetUp() override
    {
        NumberEditFixture::SetUp();
        // Table has a float field SPEED with display format "0.0 '%'" and range 1..100. The first
        // row holds 12.5 and the second has no speed. First() puts the table on the 12.5 row
        // before the editor is bound.
        Table = new TClientDataSet(Form.get());
        Speed = new TFloatField(Form.get());
        Speed->SetFieldName("SPEED");
        Speed->SetDisplayFormat("0.0 '%'");
        Speed->SetMinValue(1);
        Speed->SetMaxValue(100);
        Speed->SetDataSet(Table);
        Table->CreateDataSet();
        Table->Append();
        Speed->SetAsFloat(12.5);
        Table->Post();
        Table->Append();
        Table->Post();   // a second row without a speed
        Table->First();
        Source = new TDataSource(Form.get());
        Source->SetDataSet(Table);
        Edit->SetDataSource(Source);
        Edit->SetDataField("SPEED");
    }
    TClientDataSet* Table = nullptr;
    TFloatField* Speed = nullptr;
    TDataSource* Source = nullptr;
};

TEST_F(BoundNumberEdit, TakesFormatAndRangeFromTheFieldAndPostsTypedValues)
{
    // Display format, range and edit format all come from the field. The edit format "0.0" is the
    // display format without its quoted literal.
    EXPECT_EQ(Edit->Text(), "12.5 %");
    EXPECT_EQ(Edit->MinValue(), 1);
    EXPECT_EQ(Edit->MaxValue(), 100);
    EXPECT_EQ(Edit->EditFormat(), "0.0");
    ShowAndFocus();
    EXPECT_EQ(Edit->Text(), "12.5");
    EXPECT_EQ(Table->State(), dsBrowse);
    Edit->SelectAll();
    QTest::keyClicks(Line(), "250");
    // Typing puts the table into edit state. 250 is clamped to the field's maximum of 100, and
    // leaving writes 100 to the field.
    EXPECT_EQ(Table->State(), dsEdit);
    EXPECT_EQ(Edit->Value().AsDouble(), 100);
    Leave();
    EXPECT_EQ(Speed->AsFloat(), 100);
    EXPECT_EQ(Edit->Text(), "100.0 %");

    Table->Post();
    // On the second row the field is Null, so the editor shows nothing.
    Table->Next();
    EXPECT_TRUE(Edit->Value().IsNull());
    EXPECT_EQ(Edit->Text(), "");
    Edit->SetFocus();
    QApplication::processEvents();
    // Stepping up from Null gives 1, which is both the increment and the field's minimum here.
    QTest::keyClick(Line(), Qt::Key_Up);
    Leave();
    EXPECT_EQ(Speed->AsFloat(), 1) << "stepped from Null to the increment";
    // A Null set from code reaches the field at once, with no need to leave.
    Edit->SetValue(Variant::Null());
    EXPECT_TRUE(Speed->IsNull());
}

// A text field whose value is no number: bound, scrolled, posted by the
// table itself and typed into, the editor never raises.
TEST_F(NumberEditFixture, BoundToATextThatIsNoNumberShowsItAndNeverRaises)
{
    auto* table = new TClientDataSet(Form.get());
    auto* code = new TStringField(Form.get());
    code->SetFieldName("CODE");
    code->SetSize(10);
    code->SetDataSet(table);
    auto* note = new TStringField(Form.get());
    note->SetFieldName("NOTE");
    note->SetSize(10);
    note->SetDataSet(table);
    table->CreateDataSet();
    // CODE holds "abc" in the first row and "12.5" in the second. NOTE exists so the table can be
    // edited without touching CODE.
    for (const char* value : {"abc", "12.5"}) {
        table->Append();
        code->SetAsString(value);
        table->Post();
    }
    table->First();
    auto* source = new TDataSource(Form.get());
    source->SetDataSet(table);

    EXPECT_NO_THROW(Edit->SetDataSource(source));
    EXPECT_NO_THROW(Edit->SetDataField("CODE"));
    // Bound to a text that is no number, the editor shows the raw text and holds Null. The "12.5"
    // row reads as a number.
    EXPECT_EQ(Edit->Text(), "abc");
    EXPECT_TRUE(Edit->Value().IsNull());
    EXPECT_NO_THROW(table->Next());
    EXPECT_EQ(Edit->Value().AsDouble(), 12.5);
    EXPECT_NO_THROW(table->Prior());
    EXPECT_EQ(Edit->Text(), "abc");

    // The table's own edit and post leave the text as it is.
    EXPECT_NO_THROW(table->Edit());
    note->SetAsString("n");
    EXPECT_NO_THROW(table->Post());
    // Posting the row after editing NOTE leaves CODE as "abc". The editor does not write a
    // converted value back.
    EXPECT_EQ(code->AsString(), "abc");

    // Focused, it shows the same; a typed letter is refused, digits replace it.
    ShowAndFocus();
    EXPECT_EQ(Edit->Text(), "abc");
    Edit->SelectAll();
    // With "abc" selected, "x" is refused and the text stays "abc". A digit then replaces the
    // selection.
    QTest::keyClicks(Line(), "x");
    EXPECT_EQ(Edit->Text(), "abc");
    QTest::keyClicks(Line(), "7");
    EXPECT_EQ(Edit->Text(), "7");
    EXPECT_NO_THROW(Leave());
    // Leaving posts the typed "7" into the text field as the string "7".
    EXPECT_EQ(code->AsString(), "7");
}

} // namespace
