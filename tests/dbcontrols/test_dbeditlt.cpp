// The data-aware edit base: its value cycle unbound and bound to a client
// dataset, what keys may change, Esc and the drop-down shortcut, the
// buttons' layout, the height, the required mark and in-place hosting.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "dbcontrols/dbeditlt.h"
#include "dbcontrols/buttonpaint.h"
#include "dbcontrols/mrulistboxlt.h"
#include "dbcontrols/sizegriplt.h"
#include "platform/data/clientdataset.h"
#include "platform/data/fields.h"
#include "platform/rtl/clocks.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "platform/ui/beep.h"
#include "platform/ui/forms.h"
#include "platform/ui/hintwindow.h"
#include "platform/ui/imglist.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdactns.h"
#include "platform/ui/sysmetrics.h"
#include "tests/dbcontrols/popuptesting.h"
#include "tests/dbcontrols/tablefields.h"
#include "tests/platform/ui/edittesting.h"

namespace {

// Fixture for the unbound editor: each test gets a fresh form holding one TCustomDBEditLt with no
// data source, so its value lives in FieldLink()->UnboundValue().
class EditBase : public ::testing::Test {
protected:
    // TestApplication() is called before any form is built. The editor is created with Form as its
    // owner and parent and sized 200x21.
    void SetUp() override
    {
        TestApplication();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(100, 100, 320, 200);
        Edit = new TCustomDBEditLt(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 200, 21);
        // Records the editor's text at every OnChange, in order, so tests can check both how many
        // changes fired and what text each one saw.
        Edit->SetOnChange([this](TObject*) { Changes.push_back(Edit->Text()); });
    }

    // Making the form the active window lets SetFocus land. processEvents delivers the focus
    // change before Focused() is checked. Tests that type or click call this first.
    void ShowFocused()
    {
        Form->Show();
        QApplication::setActiveWindow(Form->Widget());
        Edit->SetFocus();
        QApplication::processEvents();
        ASSERT_TRUE(Edit->Focused());
    }

    // static_cast does no check. Line() is used only while the editor is single-line; the
    // word-wrap test talks to Widget() directly.
    QLineEdit* Line() const { return static_cast<QLineEdit*>(Edit->Widget()); }

    std::vector<std::string> Changes;   // outlives the form: freeing the data source empties the editor
    // Members are destroyed in reverse order of declaration, so Form and everything it owns goes
    // before Changes. An OnChange fired during teardown still finds the vector alive.
    std::unique_ptr<TForm> Form;
    // Not owned here: Form, its owner, frees it.
    TCustomDBEditLt* Edit = nullptr;
};

// SetText stores the text as the value in one step. OnChange fires once with the new text, and
// both Modified flags end false because nothing is pending. The window stays read-only, because
// only a key puts the editor into editing.
TEST_F(EditBase, SettingTextPostsItOnceAndLeavesTheWindowReadOnly)
{
    Edit->SetText("abc");
    EXPECT_EQ(Changes, (std::vector<std::string>{"abc"})) << "one OnChange";
    EXPECT_EQ(Edit->FieldLink()->UnboundValue().AsString(), "abc");
    EXPECT_EQ(Edit->Value().AsString(), "abc");
    EXPECT_FALSE(Edit->Modified());
    EXPECT_FALSE(Edit->FieldLink()->Modified());
    EXPECT_TRUE(Line()->isReadOnly()) << "read-only until a key starts editing";
}

// The handler appends "!" while the post is running. The test expects one call, not a recursive
// second post, and expects the stored value to be the handler's "x!", because Handled stays false
// and the editor stores the text as it then stands.
TEST_F(EditBase, TextSetInsideOnUpdateDataIsNotPostedAgain)
{
    int updates = 0;
    Edit->SetOnUpdateData([&](TObject*, bool& Handled) {
        ++updates;
        Edit->SetText(Edit->Text() + "!");
        Handled = false;
    });
    Edit->SetText("x");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Edit->FieldLink()->UnboundValue().AsString(), "x!");
    EXPECT_EQ(Edit->Text(), "x!");
}

// "kept" is stored before the refusing handler is installed. The later failure then has a stored
// value to fall back to, and the exception still reaches the caller.
TEST_F(EditBase, AFailingPostShowsTheStoredValueAgainAndRaises)
{
    Edit->SetText("kept");
    Edit->SetOnUpdateData([](TObject*, bool&) { throw Exception("refused"); });
    EXPECT_THROW(Edit->SetText("lost"), Exception);
    EXPECT_EQ(Edit->Text(), "kept");
    EXPECT_EQ(Edit->FieldLink()->UnboundValue().AsString(), "kept");
    EXPECT_FALSE(Edit->Posting()) << "the posting flag is cleared on the error path";
}

// Each case names whether the editor is read-only, the key sent and the text expected afterwards.
TEST_F(EditBase, KeysChangeTheTextOnlyWhenNotReadOnly)
{
    struct TCase {
        const char* Name;
        bool ReadOnly;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Expected;
    };
    const TCase cases[] = {
        {"letter", false, Qt::Key_Q, Qt::NoModifier, "abcq"},
        {"letter read-only", true, Qt::Key_Q, Qt::NoModifier, "abc"},
        {"backspace", false, Qt::Key_Backspace, Qt::NoModifier, "ab"},
        {"backspace read-only", true, Qt::Key_Backspace, Qt::NoModifier, "abc"},
        {"delete at start", false, Qt::Key_Delete, Qt::NoModifier, "bc"},
        {"delete read-only", true, Qt::Key_Delete, Qt::NoModifier, "abc"},
    };
    ShowFocused();
    // Every case first resets the editor to a writable "abc", so a read-only case leaves nothing
    // behind for the next one.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Edit->SetReadOnly(false);
        Edit->SetText("abc");
        Edit->SetReadOnly(c.ReadOnly);
        // Delete needs the caret at 0 to remove 'a' ("bc"). The other keys act at the end,
        // position 3: a letter appends ("abcq") and Backspace removes 'c' ("ab").
        Edit->SetSelStart(c.Key == Qt::Key_Delete ? 0 : 3);
        QTest::keyClick(Line(), c.Key, c.Modifiers);
        EXPECT_EQ(Edit->Text(), c.Expected);
    }
}

TEST_F(EditBase, LettersBeyondLatin1StartEditingToo)
{
    ShowFocused();
    // Each event has key code 0 and carries only its text. The editor must therefore start editing
    // from the text alone, and both letters append to give "жΩ".
    for (const char* letter : {"ж", "Ω"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(letter));
        QApplication::sendEvent(Line(), &press);
    }
    EXPECT_EQ(Edit->Text(), "жΩ");
}

// The second TEdit gives the focus somewhere to go when leaving the editor.
TEST_F(EditBase, TypingThenLeavingPostsTheTypedText)
{
    auto other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(10, 50, 100, 21);
    ShowFocused();
    QTest::keyClicks(Line(), "hi");
    EXPECT_EQ(Edit->Text(), "hi");
    // Typing changes only the window text. The value stays null until the focus leaves.
    EXPECT_TRUE(Edit->FieldLink()->UnboundValue().IsNull()) << "nothing posted while typing";
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(Edit->FieldLink()->UnboundValue().AsString(), "hi");
    EXPECT_TRUE(Line()->isReadOnly()) << "saving ends the editing";
}

// CM_WANTSPECIALKEY answers 0 while nothing is typed, so Esc falls through to the form. After "er"
// is typed (making "older") the editor claims Esc. Esc restores "old", selects all 3 characters
// and releases Esc again.
TEST_F(EditBase, EscRevertsTypedTextAndIsWantedOnlyWhileModified)
{
    Edit->SetText("old");
    ShowFocused();
    EXPECT_EQ(Edit->Perform(CM_WANTSPECIALKEY, VK_ESCAPE), 0) << "an unchanged editor leaves Esc to the dialog";
    Edit->SetSelStart(3);
    QTest::keyClicks(Line(), "er");
    EXPECT_EQ(Edit->Text(), "older");
    EXPECT_NE(Edit->Perform(CM_WANTSPECIALKEY, VK_ESCAPE), 0);
    QTest::keyClick(Line(), Qt::Key_Escape);
    EXPECT_EQ(Edit->Text(), "old");
    EXPECT_EQ(Edit->SelLength(), 3) << "all selected";
    EXPECT_EQ(Edit->Perform(CM_WANTSPECIALKEY, VK_ESCAPE), 0);
}

// Alt+Down opens the drop-down even while the edit button is hidden. The button is then shown to
// check that its presses toggle the open state.
TEST_F(EditBase, AltDownOpensAHiddenDropDownAndTheButtonClosesIt)
{
    ShowFocused();
    ASSERT_FALSE(Edit->EditButton()->Visible());
    QTest::keyClick(Line(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(Edit->DroppedDown());

    Edit->EditButton()->SetVisible(true);
    // Index 0 of ButtonControls belongs to the main EditButton, as the layout test below also
    // relies on. The clicks aim at the centre of its control.
    TEditButtonControlLt* button = Edit->ButtonControls()[0].EditButtonControl;
    ASSERT_TRUE(Edit->DroppedDown());
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(button->Width() / 2, button->Height() / 2));
    EXPECT_FALSE(Edit->DroppedDown()) << "a press on the button of an open drop-down closes it";
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(button->Width() / 2, button->Height() / 2));
    EXPECT_TRUE(Edit->DroppedDown()) << "the next press opens it again";
}

// The popup hook stands in for a real menu. It counts each time the menu would open and returns no
// chosen item.
TEST_F(EditBase, ButtonMenuOpensOnceAndASecondPressOnlyClosesIt)
{
    auto* menu = new TPopupMenu(Form.get());
    int popups = 0;
    TPopupMenu::SetPopupHook([&](TPopupMenu*, int, int) -> TMenuItem* {
        ++popups;
        return nullptr;
    });
    Edit->EditButton()->SetVisible(true);
    Edit->EditButton()->SetDropdownMenu(menu);
    ShowFocused();
    TEditButtonControlLt* button = Edit->ButtonControls()[0].EditButtonControl;
    const QPoint mid(button->Width() / 2, button->Height() / 2);
    // The first press opens the menu: count 1.
    QTest::mousePress(button->Widget(), Qt::LeftButton, {}, mid);
    EXPECT_EQ(popups, 1);
    QTest::mouseRelease(button->Widget(), Qt::LeftButton, {}, mid);
    // The menu's closing press arrives before the marker is delivered.
    QTest::mousePress(button->Widget(), Qt::LeftButton, {}, mid);
    EXPECT_EQ(popups, 1) << "the press that closes the menu does not reopen it";
    QTest::mouseRelease(button->Widget(), Qt::LeftButton, {}, mid);
    // Delivering the queued events lets the marker arrive. Only then does a press open the menu
    // again, bringing the count to 2.
    QApplication::processEvents();
    QTest::mousePress(button->Widget(), Qt::LeftButton, {}, mid);
    EXPECT_EQ(popups, 2);
    QTest::mouseRelease(button->Widget(), Qt::LeftButton, {}, mid);
    // The hook is removed and pending events are flushed, so later tests see real menus and no
    // leftover events.
    TPopupMenu::SetPopupHook(nullptr);
    QApplication::processEvents();
}

// One layout case: the look, plus the visibility of each extra button added after the main one.
struct TLayoutCase {
    const char* Name;
    bool Flat;
    std::vector<bool> ExtraVisible;   // the EditButtons items
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const TLayoutCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// Reuses EditBase's SetUp; GetParam() supplies the case.
class EditBaseLayout : public EditBase, public ::testing::WithParamInterface<TLayoutCase> {};

// The expected layout is rebuilt by walking from the outermost button inward, starting at the
// inner client right edge. Each button's right edge must meet x. A hidden button keeps its place
// with width 0. A visible flat button has a 1-pixel line just left of it, and x then moves past
// that line.
TEST_P(EditBaseLayout, ButtonsRunFromTheTextOutwardWithLinesOnlyBesideVisibleFlatButtons)
{
    const TLayoutCase& c = GetParam();
    Edit->SetFlat(c.Flat);
    Edit->EditButton()->SetVisible(true);
    for (const bool visible : c.ExtraVisible) {
        TEditButtonLt* b = Edit->EditButtons()->Add();
        b->SetVisible(visible);
    }
    Form->Show();
    QApplication::processEvents();
    const TEditButtonControlList& list = Edit->ButtonControls();
    // One record per button, the main one plus each added one, hidden ones included.
    ASSERT_EQ(list.size(), 1 + c.ExtraVisible.size());
    // Flat buttons have their own computed width. Classic buttons are as wide as a vertical scroll
    // bar.
    const int expectedWidth = c.Flat ? ComputeFlatButtonWidth() : GetSystemMetrics(SM_CXVSCROLL);
    int x = Edit->InnerClientRect().Right;
    int total = 0;
    // Counting down with n-- > 0 visits size-1 to 0 and stops without wrapping the unsigned index.
    for (std::size_t n = list.size(); n-- > 0;) {
        // n == 0 is the main button, made visible above. Extra button n is entry n-1 of
        // ExtraVisible.
        const bool visible = n == 0 || c.ExtraVisible[n - 1];
        const TEditButtonControlRec& rec = list[n];
        SCOPED_TRACE(n);
        EXPECT_EQ(rec.EditButtonControl->Width(), visible ? expectedWidth : 0);
        EXPECT_EQ(rec.EditButtonControl->Left() + rec.EditButtonControl->Width(), x) << "next to its outer neighbour";
        x = rec.EditButtonControl->Left();
        const bool line = visible && c.Flat;
        EXPECT_EQ(rec.ButtonLine->Visible(), line);
        if (line) {
            EXPECT_EQ(rec.ButtonLine->Width(), 1);
            EXPECT_EQ(rec.ButtonLine->Left(), x - 1) << "the line on the button's text side";
            x -= 1;
        }
        // Example with flat width w: FlatTwoExtra gives three visible buttons at w+1 each, total
        // 3w+3. In FlatHiddenMiddle the hidden button adds 0, so the total is 2w+2. The text area
        // must end exactly total pixels left of the inner client right edge.
        total += (visible ? expectedWidth : 0) + (line ? 1 : 0);
    }
    EXPECT_EQ(Edit->ButtonsWidth(), total);
    EXPECT_EQ(Edit->TextAreaRect().Right, Edit->InnerClientRect().Right - total);
}

// The name generator turns each case into its Name, giving test names such as
// Looks/EditBaseLayout.ButtonsRun....../FlatHiddenMiddle.
INSTANTIATE_TEST_SUITE_P(Looks, EditBaseLayout,
                         ::testing::Values(TLayoutCase{"FlatTwoExtra", true, {true, true}},
                                           TLayoutCase{"ClassicTwoExtra", false, {true, true}},
                                           TLayoutCase{"FlatHiddenMiddle", true, {false, true}}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The focus starts on another control so the flat border starts inactive. Each trigger is then
// applied and removed on its own.
TEST_F(EditBase, TheFlatBorderLightsUpWithFocusHoverOrAlwaysShowBorder)
{
    auto other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(10, 50, 100, 21);
    Edit->SetFlat(true);
    Edit->EditButton()->SetVisible(true);
    Form->Show();
    QApplication::setActiveWindow(Form->Widget());
    other->SetFocus();
    QApplication::processEvents();
    const TEditButtonControlRec& main = Edit->ButtonControls()[0];
    // The editor's border, the main button's active state and its line colour must all agree:
    // clBtnFace when active, the editor's own Color when not. Passing __LINE__ makes a failure
    // name the call that failed.
    auto expectActive = [&](bool Active, int Line) {
        SCOPED_TRACE(Line);
        EXPECT_EQ(Edit->BorderActive(), Active);
        EXPECT_EQ(main.EditButtonControl->Active(), Active);
        EXPECT_EQ(main.ButtonLine->Pen()->Color(), Active ? clBtnFace : Edit->Color());
    };
    expectActive(false, __LINE__);
    Edit->Perform(CM_MOUSEENTER);
    expectActive(true, __LINE__);
    Edit->Perform(CM_MOUSELEAVE);
    expectActive(false, __LINE__);
    Edit->SetAlwaysShowBorder(true);
    expectActive(true, __LINE__);
    // AlwaysShowBorder is cleared again before focusing, so the next true comes from the focus
    // alone.
    Edit->SetAlwaysShowBorder(false);
    ShowFocused();
    expectActive(true, __LINE__);
    other->SetFocus();
    QApplication::processEvents();
    expectActive(false, __LINE__);
}

// Expected heights are the font's "Wg" text height plus a margin that depends on the look: 6 for
// plain, 8 for 3D, 4 for flat, 6 for flat 3D.
TEST_F(EditBase, HeightFollowsTheFontAndTheTallerImage)
{
    TCanvas canvas;
    canvas.SetFont(Edit->Font());
    const int text = canvas.TextHeight("Wg");
    struct TCase {
        bool Ctl3D;
        bool Flat;
        int Factor;
    };
    // The first case changes the look, so the height is fitted anew.
    for (const TCase c : {TCase{false, false, 6}, TCase{true, false, 8}, TCase{false, true, 4}, TCase{true, true, 6}}) {
        SCOPED_TRACE(c.Factor);
        Edit->SetCtl3D(c.Ctl3D);
        Edit->SetFlat(c.Flat);
        // Asking for 50 must be undone by AutoSize back to the fitted height.
        Edit->SetHeight(50);
        EXPECT_EQ(Edit->Height(), c.Factor + text) << "AutoSize keeps the fitted height";
    }
    auto* images = new TImageList(Form.get());
    // The image is 20 pixels taller than the text. The last look set was flat 3D, with margin 6,
    // so the height becomes 6 + text + 20.
    images->SetSize(16, text + 20);
    Edit->EditImage()->SetImages(images);
    Edit->EditImage()->SetVisible(true);
    EXPECT_EQ(Edit->Height(), 6 + text + 20);
    // The image area is the image's 16 pixels plus 4, and the text area starts that 20 pixels in
    // from the inner client left edge.
    EXPECT_EQ(Edit->ImageWidth(), 16 + 4);
    EXPECT_EQ(Edit->TextAreaRect().Left, Edit->InnerClientRect().Left + 20);
    Edit->EditImage()->SetUseImageHeight(false);
    // With UseImageHeight off the image no longer counts, and the height returns to the text-based
    // 6 + text.
    EXPECT_EQ(Edit->Height(), 6 + text);
}

// An empty value with HighlightRequired set makes the mark due. The painted window is then grabbed
// to find the mark.
TEST_F(EditBase, RequiredMarkShowsOnAnEmptyValueUntilACharacterIsTyped)
{
    Edit->SetHighlightRequired(true);
    ShowFocused();
    EXPECT_TRUE(Edit->RequiredMarkDue());
    Form->Widget()->repaint();
    const QImage before = Edit->Widget()->grab().toImage();
    const TRect area = Edit->TextAreaRect();
    // The sampled row is two pixels above the inner bottom. Samples run from Left+2 to Right-4,
    // which is Width-5 pixels.
    const int y = Edit->InnerClientRect().Bottom - 2;
    int red = 0;
    for (int x = area.Left + 2; x < area.Right - 3; ++x)
        red += before.pixelColor(x, y) == QColor(Qt::red);
    // Example: a 100-pixel text area gives 95 samples, and more than 31 must be pure red. A dotted
    // line passes this; an absent mark does not.
    EXPECT_GT(red, (area.Width() - 5) / 3) << "a dotted red line";

    QTest::keyClick(Line(), Qt::Key_A);
    EXPECT_FALSE(Edit->RequiredMarkDue());

    bool asked = false;
    // This handler is installed after typing and forces the mark on. RequiredMarkDue becomes true
    // again although the text is not empty.
    Edit->SetOnCheckDrawRequiredState([&](TObject*, bool& Draw) {
        asked = true;
        Draw = true;
    });
    EXPECT_TRUE(Edit->RequiredMarkDue()) << "the handler decides last";
    EXPECT_TRUE(asked);
}

// At 80 pixels wide, only the long text is clipped.
TEST_F(EditBase, TooltipsShowOnlyClippedTextAtTheBottomLeft)
{
    Edit->SetWidth(80);
    Edit->SetTooltips(true);
    // The explicit TControl:: qualification reads the base control's ShowHint flag, which Tooltips
    // switches on.
    EXPECT_TRUE(Edit->TControl::ShowHint()) << "the window shows hints for the tool tips";
    struct TCase {
        const char* Text;
        bool Shown;
    };
    for (const TCase c : {TCase{"short", false}, TCase{"a text far too long for eighty pixels", true}}) {
        SCOPED_TRACE(c.Text);
        Edit->SetText(c.Text);
        THintInfo info;
        info.HintControl = Edit;
        info.HintStr = "the control's own hint";
        // CM_HINTSHOW returns 0 when the hint may be shown. For clipped text the editor replaces
        // HintStr with its text and places the hint at the editor's bottom-left corner in screen
        // coordinates.
        const LRESULT refused = Edit->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(refused == 0, c.Shown);
        if (c.Shown) {
            EXPECT_EQ(info.HintStr, c.Text);
            const TPoint corner = Edit->ClientToScreen(TPoint{0, Edit->Height()});
            EXPECT_EQ(info.HintPos.X, corner.X);
            EXPECT_EQ(info.HintPos.Y, corner.Y);
        }
    }
}

// An editor whose value is the number typed, as the number edit's is.
class TNumberProbe : public TCustomDBEditLt {
public:
    explicit TNumberProbe(TComponent* AOwner) : TCustomDBEditLt(AOwner) {}

protected:
    Variant CurrentValue() const override
    {
        const std::string text = Text();
        return text.empty() ? Variant::Null() : Variant(std::stod(text));
    }
};

// The image index comes from the numeric value rounded to the nearest integer: 2.6 gives 3 and
// -7.2 gives -7. Values outside int's range, 1e12 and -1e300, give -1.
TEST_F(EditBase, ANumericValuePicksTheImageAndAnOutOfRangeOneLeavesItAlone)
{
    auto* images = new TImageList(Form.get());
    images->SetSize(8, 8);
    auto* edit = new TNumberProbe(Form.get());
    edit->SetParent(Form.get());
    edit->EditImage()->SetImages(images);
    edit->EditImage()->SetVisible(true);
    struct TCase {
        const char* Text;
        int Index;
    };
    for (const TCase c : {TCase{"2.6", 3}, TCase{"1e12", -1}, TCase{"-7.2", -7}, TCase{"-1e300", -1}}) {
        SCOPED_TRACE(c.Text);
        edit->SetText(c.Text);
        EXPECT_EQ(edit->EditImage()->ImageIndex(), c.Index);
    }
    // The handler runs after the editor's own choice. For "1" it turns index 1 into 11.
    edit->SetOnGetImageIndex([](TObject*, int& Index) { Index += 10; });
    edit->SetText("1");
    EXPECT_EQ(edit->EditImage()->ImageIndex(), 11) << "the handler has the last word";
}

// A holder that claims keys before the editor does.
class TKeyHolder : public TPanel, public IInplaceEditHolderLt {
public:
    explicit TKeyHolder(TComponent* AOwner) : TPanel(AOwner) {}
    bool AllowEditorModify(TWinControl*) override { return AllowModify; }
    // Reports the stored press, then moves LastDown far outside the editor. A press is therefore
    // reported only once; the second double-click check relies on this.
    void GetLastMouseDown(TPoint& ScreenPos, int& Time) override
    {
        ScreenPos = LastDown;
        Time = LastDownTime;
        LastDown = TPoint{-1000, -1000};
    }
    void EditorMessage(TWinControl*, TMessage&) override {}
    void EditorKeyDown(TWinControl*, unsigned& Key, TShiftState) override
    {
        if (Key == VK_DOWN)
            Key = 0;
    }
    void EditorKeyPress(TWinControl*, char32_t& Key) override
    {
        if (Key == U'z')
            Key = 0;
    }
    void EditorKeyUp(TWinControl*, unsigned&, TShiftState) override {}
    bool AllowModify = true;
    TPoint LastDown{-1000, -1000};
    int LastDownTime = 0;
};

// A host must implement IInplaceEditHolderLt. A plain panel is refused with an exception, and the
// editor stays out of in-place mode.
TEST_F(EditBase, InplaceHolderMustHostAndSeesKeysFirst)
{
    auto* panel = new TPanel(Form.get());
    try {
        Edit->SetInplaceEditHolder(panel);
        FAIL() << "a plain panel cannot host";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "InplaceEditHolder have to support IInplaceEditHolderLt interface");
    }
    EXPECT_FALSE(Edit->InplaceMode());

    auto* holder = new TKeyHolder(Form.get());
    holder->SetParent(Form.get());
    Edit->SetInplaceEditHolder(holder);
    ShowFocused();
    QTest::keyClicks(Line(), "xzy");
    EXPECT_EQ(Edit->Text(), "xy") << "the holder swallowed z";
    // Alt+Down does not open the drop-down, because EditorKeyDown clears VK_DOWN without looking
    // at the shift state.
    QTest::keyClick(Line(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_FALSE(Edit->DroppedDown()) << "the holder swallowed Alt+Down";

    // With AllowModify false the host keeps the editor read-only, so the typed "q" is lost.
    holder->AllowModify = false;
    Edit->SetText("");
    QTest::keyClicks(Line(), "q");
    EXPECT_EQ(Edit->Text(), "") << "the holder keeps the editor read-only";

    int doubleClicks = 0;
    Edit->SetOnDblClick([&](TObject*) { ++doubleClicks; });
    // The host reports a press at the same screen point as the coming click, timed now. The
    // editor's own press then counts as the second click of a double click.
    holder->LastDown = Edit->ClientToScreen(TPoint{20, 5});
    holder->LastDownTime = static_cast<int>(GetTickCount());
    QTest::mousePress(Line(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseRelease(Line(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(doubleClicks, 1) << "the press that follows the holder's press is a double click";
    // By now the host reports the far-away point, so this press is an ordinary single click.
    QTest::mousePress(Line(), Qt::LeftButton, {}, QPoint(20, 5));
    QTest::mouseRelease(Line(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(doubleClicks, 1) << "the holder reports its press once";

    // An empty rectangle hides the editor. A real one shows it and moves it there, so Left becomes
    // 5.
    Edit->PlaceAt(TRect{0, 0, 0, 0});
    EXPECT_FALSE(Edit->Visible());
    Edit->PlaceAt(TRect{5, 5, 105, 26});
    EXPECT_TRUE(Edit->Visible());
    EXPECT_EQ(Edit->Left(), 5);
}

// The key-press handler is where an application refuses what the user
// would put in: the commands that change the text pass it as their keys.
TEST_F(EditBase, AKeyPressHandlerThatDiscardsTheKeysRefusesEveryEditingCommand)
{
    Edit->SetText("abc");
    // Setting Key to 0 discards every character, including the text that paste, cut, delete and
    // drop pass as keys.
    Edit->SetOnKeyPress([](TObject*, char32_t& Key) { Key = 0; });
    ShowFocused();
    QApplication::clipboard()->setText("x");
    struct {
        const char* Name;
        std::function<void()> Ask;
    } cases[] = {
        {"Ctrl+V", [this] { QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [this] { QTest::keyClick(Line(), Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Ctrl+X", [this] { QTest::keyClick(Line(), Qt::Key_X, Qt::ControlModifier); }},
        {"Shift+Delete", [this] { QTest::keyClick(Line(), Qt::Key_Delete, Qt::ShiftModifier); }},
        {"menu paste", [this] { ChooseFromContextMenu(Line(), "edit-paste"); }},
        {"menu cut", [this] { ChooseFromContextMenu(Line(), "edit-cut"); }},
        {"menu delete", [this] { ChooseFromContextMenu(Line(), "edit-delete"); }},
        {"drop", [this] { DropText(Line(), "yz"); }},
        {"paste from code", [this] { Edit->PasteFromClipboard(); }},
    };
    for (const auto& c : cases) {
        // Everything is selected before each command, so any command that got through would
        // visibly replace or remove "abc".
        Edit->SelectAll();
        c.Ask();
        EXPECT_EQ(Edit->Text(), "abc") << c.Name;
    }
    // The only recorded change is the SetText from code at the start. No refused command fired
    // OnChange.
    EXPECT_EQ(Changes, std::vector<std::string>{"abc"}) << "only the text set from code";
}

// Fixture bound to a one-record client dataset: NAME (string, size 8) = "lamp", COUNT (integer) =
// 3, POWER (float, display format "0.00 W") = 2.5. POWER is built by hand so its display format
// can be set before the dataset is created. Each test picks its own DataField.
class BoundEdit : public EditBase {
protected:
    void SetUp() override
    {
        EditBase::SetUp();
        Table = new TClientDataSet(Form.get());
        Name = AddTableField<TStringField>(Table, "NAME", 8);
        Count = AddTableField<TIntegerField>(Table, "COUNT");
        Power = new TFloatField(Form.get());
        Power->SetFieldName("POWER");
        Power->SetDisplayFormat("0.00 W");
        Power->SetDataSet(Table);
        Table->CreateDataSet();
        Table->Append();
        Name->SetAsString("lamp");
        Count->SetAsInteger(3);
        Power->SetAsFloat(2.5);
        Table->Post();
        Source = new TDataSource(Form.get());
        Source->SetDataSet(Table);
        Edit->SetDataSource(Source);
    }
    TClientDataSet* Table = nullptr;
    TStringField* Name = nullptr;
    TIntegerField* Count = nullptr;
    TFloatField* Power = nullptr;
    TDataSource* Source = nullptr;
};

// Unfocused, the editor shows the field's display text, "2.50 W". Focused, it shows the field's
// edit text, which has no unit. Leaving brings the display text back, and the table never leaves
// browse state.
TEST_F(BoundEdit, FocusShowsTheEditTextAndLeavingTheDisplayText)
{
    Edit->SetDataField("POWER");
    EXPECT_EQ(Edit->Text(), "2.50 W");
    auto other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(10, 50, 100, 21);
    ShowFocused();
    EXPECT_EQ(Edit->Text(), Power->Text());
    EXPECT_EQ(Edit->Text().find('W'), std::string::npos);
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(Edit->Text(), "2.50 W");
    EXPECT_EQ(Table->State(), dsBrowse) << "showing a value edits nothing";
}

// A string field sets MaxLength to its size, 8. Typing "s" at the end puts the table into edit,
// and leaving posts "lamps".
TEST_F(BoundEdit, ShowsTheFieldTypingEditsTheRecordAndLeavingPostsIt)
{
    Edit->SetDataField("NAME");
    EXPECT_EQ(Edit->Text(), "lamp");
    EXPECT_EQ(Edit->MaxLength(), 8) << "a string field gives its size";
    EXPECT_TRUE(Line()->isReadOnly());
    auto other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(10, 50, 100, 21);
    ShowFocused();
    Edit->SetSelStart(4);
    QTest::keyClicks(Line(), "s");
    EXPECT_EQ(Table->State(), dsEdit);
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(Name->AsString(), "lamps");
}

// The context menu offers its editing commands while the table browses
// (the window is read-only until editing starts); each starts editing first.
TEST_F(BoundEdit, ContextMenuCommandsStartEditingFirst)
{
    Edit->SetDataField("NAME");
    ShowFocused();
    struct {
        const char* Command;
        int SelStart, SelLength;
        const char* Text;
    } cases[] = {
        {"edit-paste", 4, 0, "lamps"},
        {"edit-cut", 0, 2, "mp"},
        {"edit-delete", 1, 2, "lp"},
    };
    for (const auto& c : cases) {
        // Cancel throws away the previous case's edit. The asserts confirm browse state, a
        // read-only window and "lamp" before the next command.
        Table->Cancel();
        ASSERT_EQ(Table->State(), dsBrowse);
        ASSERT_TRUE(Line()->isReadOnly());
        ASSERT_EQ(Edit->Text(), "lamp");
        QApplication::clipboard()->setText("s");
        Edit->SetSelStart(c.SelStart);
        Edit->SetSelLength(c.SelLength);
        EXPECT_TRUE(ChooseFromContextMenu(Line(), c.Command)) << c.Command;
        EXPECT_EQ(Table->State(), dsEdit) << c.Command;
        EXPECT_EQ(Edit->Text(), c.Text) << c.Command;
    }
    // Undo after the last case removes the delete and brings back "lamp".
    EXPECT_TRUE(ChooseFromContextMenu(Line(), "edit-undo"));
    EXPECT_EQ(Edit->Text(), "lamp");
    Table->Cancel();

    // Read-only, or on a field that cannot change, nothing is offered.
    Edit->SetReadOnly(true);
    Edit->SelectAll();
    for (const char* command : {"edit-paste", "edit-cut", "edit-delete"})
        EXPECT_FALSE(ChooseFromContextMenu(Line(), command)) << command;
    Edit->SetReadOnly(false);
    Name->SetReadOnly(true);
    Edit->SelectAll();
    EXPECT_FALSE(ChooseFromContextMenu(Line(), "edit-paste"));
    EXPECT_EQ(Table->State(), dsBrowse);
}

// An action that works on data sources.
class TDataSourceAction : public TAction {
public:
    using TAction::TAction;
    bool HandlesTarget(TObject* Target) override { return dynamic_cast<TDataSource*>(Target) != nullptr; }
    void ExecuteTarget(TObject* Target) override { Executed = Target; }
    void UpdateTarget(TObject* Target) override { Updated = Target; }
    TObject* Executed = nullptr;
    TObject* Updated = nullptr;
};

// The standard edit actions, bound to a menu, work on the focused editor
// (starting editing where they change the text); an action the editor does
// not take itself reaches its data link.
TEST_F(BoundEdit, EditActionsWorkOnTheFocusedEditorAndOthersReachTheDataLink)
{
    Edit->SetDataField("NAME");
    auto* actions = new TActionList(Form.get());
    auto* paste = new TEditPaste(Form.get());
    auto* copy = new TEditCopy(Form.get());
    auto* cut = new TEditCut(Form.get());
    auto* selectAll = new TEditSelectAll(Form.get());
    auto* onSource = new TDataSourceAction(Form.get());
    // Every action joins one list; the menu item is bound to paste only.
    for (TContainedAction* action : std::initializer_list<TContainedAction*>{paste, copy, cut, selectAll, onSource})
        action->SetActionList(actions);
    auto* item = new TMenuItem(Form.get());
    item->SetAction(paste);
    ShowFocused();
    ASSERT_TRUE(Line()->isReadOnly());

    QApplication::clipboard()->setText("s");
    Edit->SetSelStart(4);
    paste->Update();
    // Paste is offered although the window is read-only and the table browses. Clicking the menu
    // item starts editing and pastes at 4, giving "lamps".
    EXPECT_TRUE(paste->Enabled()) << "offered while the table browses";
    item->Click();
    EXPECT_EQ(Table->State(), dsEdit);
    EXPECT_EQ(Edit->Text(), "lamps");
    EXPECT_TRUE(selectAll->Execute());
    EXPECT_EQ(Edit->SelLength(), 5);
    EXPECT_TRUE(copy->Execute());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "lamps");
    // Posting returns the table to browse, so the cut below must start editing again on its own.
    // Cutting the first 4 of "lamps" leaves "s".
    Table->Post();
    Edit->SetSelStart(0);
    Edit->SetSelLength(4);
    cut->Update();
    EXPECT_TRUE(cut->Enabled());
    EXPECT_TRUE(cut->Execute());
    EXPECT_EQ(Table->State(), dsEdit);
    EXPECT_EQ(Edit->Text(), "s");

    // The editor handles none of this action itself, so both update and execute reach the data
    // source the editor is linked to.
    onSource->Update();
    EXPECT_EQ(onSource->Updated, Source);
    EXPECT_TRUE(onSource->Execute());
    EXPECT_EQ(onSource->Executed, Source);
}

// Narrow and tall, with an extra flat button, so wrapped text and button placement can both be
// checked. The text rectangle is saved before switching so it can be compared afterwards.
TEST_F(BoundEdit, WordWrapMakesAMultiLineWindowThatKeepsButtonsAndPostsTypedText)
{
    Edit->SetDataField("NAME");
    Edit->SetBounds(10, 10, 45, 60);
    Edit->EditButtons()->Add();
    Edit->SetFlat(true);
    const TRect editRect = Edit->EditRect();
    auto other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(10, 100, 100, 21);
    Edit->SetWordWrap(true);
    ASSERT_TRUE(Edit->IsMultiLine());
    EXPECT_EQ(Edit->Text(), "lamp");
    EXPECT_FALSE(Edit->Modified()) << "a new window changes nothing";
    EXPECT_EQ(Table->State(), dsBrowse);
    EXPECT_EQ(Edit->EditRect(), editRect) << "the text keeps clear of the buttons";
    // The button controls are reparented to the editor's current window after the switch.
    for (const auto& pair : Edit->ButtonControls())
        EXPECT_EQ(pair.EditButtonControl->Widget()->parentWidget(), Edit->Widget());
    ShowFocused();

    Edit->SelectAll();
    // Eight characters, the NAME field's size. Each is sent as a press and release with
    // Key_unknown and only the text, straight to the multi-line window. The space lets the two
    // words wrap.
    const QString typed = QString::fromUtf8("свет вкл");
    for (const QChar ch : typed) {
        QTest::sendKeyEvent(QTest::Press, Edit->Widget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, Edit->Widget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    EXPECT_EQ(Edit->Text(), typed.toStdString());
    EXPECT_GE(Edit->LineCount(), 2) << "the two words wrap in the narrow window";
    EXPECT_EQ(Table->State(), dsEdit);
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(Name->AsString(), typed.toStdString());

    // Switching back to single-line keeps the posted text.
    Edit->SetWordWrap(false);
    EXPECT_FALSE(Edit->IsMultiLine());
    EXPECT_EQ(Edit->Text(), typed.toStdString());
}

// On the integer field, 'x' is refused with one beep of type 0, and '5' goes in after the '3',
// giving "35". The previous beep hook is restored right after typing.
TEST_F(BoundEdit, ARefusedCharacterBeepsAndIsDropped)
{
    Edit->SetDataField("COUNT");
    std::vector<unsigned> beeps;
    const TMessageBeepHook old = SetMessageBeepHook([&](unsigned Type) { beeps.push_back(Type); });
    ShowFocused();
    Edit->SetSelStart(1);
    QTest::keyClicks(Line(), "x5");
    SetMessageBeepHook(old);
    EXPECT_EQ(Edit->Text(), "35");
    EXPECT_EQ(beeps, (std::vector<unsigned>{0}));
}

// "12" converts and posts to the field. "twelve" fails: SetText throws, and the editor shows the
// field's value, 12, again.
TEST_F(BoundEdit, SettingTextPostsToTheFieldAndAFailingPostRevertsToIt)
{
    Edit->SetDataField("COUNT");
    Edit->SetText("12");
    EXPECT_EQ(Count->AsInteger(), 12);
    EXPECT_THROW(Edit->SetText("twelve"), Exception);
    EXPECT_EQ(Edit->Text(), "12") << "the field's value is shown again";
}

} // namespace

namespace {

// Counts occurrences that may overlap, because each search restarts one position past the last
// hit. For example, "aa" occurs 2 times in "aaa".
int Occurrences(const std::string& Text, const std::string& Part)
{
    int n = 0;
    for (std::size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
        ++n;
    return n;
}

// One editor is left at its defaults and the other gets a mask, text and the flat look. The form
// is written to text, then read back into a new form.
TEST(EditBaseDescription, StoresTextOnlyUnboundAndTheMaskOnlyWhenAssigned)
{
    TestApplication();
    TForm form(nullptr);
    form.SetName("EditForm");
    auto* plain = new TCustomDBEditLt(&form);
    plain->SetName("edPlain");
    plain->SetParent(&form);
    auto* masked = new TCustomDBEditLt(&form);
    masked->SetName("edMasked");
    masked->SetParent(&form);
    masked->SetEditMask("00:00;1;_");
    masked->SetText("12:34");
    masked->SetFlat(true);

    const std::string text = WriteComponentToText(form);
    // Each count is 1 because only the masked editor has a mask or a non-empty text. The plain
    // editor's empty text writes nothing.
    EXPECT_EQ(Occurrences(text, "EditMask"), 1) << text;
    EXPECT_EQ(Occurrences(text, "Text = "), 1) << "an empty text is not stored\n" << text;
    // Both windows are read-only at the window level, but that state never appears among the
    // written properties.
    EXPECT_EQ(Occurrences(text, "ReadOnly"), 0) << "the window's own read-only state is not the property\n" << text;

    TForm copy(nullptr);
    ReadComponentFromText(copy, text, "copy");
    auto* read = dynamic_cast<TCustomDBEditLt*>(copy.FindComponent("edMasked"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->EditMask(), "00:00;1;_");
    EXPECT_EQ(read->Text(), "12:34");
    EXPECT_TRUE(read->Flat());
    // Reading the text back also stores it as the unbound value.
    EXPECT_EQ(read->FieldLink()->UnboundValue().AsString(), "12:34") << "the loaded text is the value";
}

} // namespace

namespace {

// Fixture with an active MRU list of four items. "Alto" checks case handling, and "beta" matches
// nothing that starts with "al".
class EditBaseMRU : public EditBase {
protected:
    void SetUp() override
    {
        EditBase::SetUp();
        Edit->MRUList()->SetActive(true);
        for (const char* item : {"alpha", "alps", "beta", "Alto"})
            Edit->MRUList()->Items()->Add(item);
    }
    // Returns the items shown in the popup, or an empty vector when it is closed, so an empty
    // result also means "not open".
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> items;
        if (Edit->MRUListDroppedDown())
            for (int i = 0; i < Edit->MRUPopup()->Items()->Count(); ++i)
                items.push_back(Edit->MRUPopup()->Items()->Get(i));
        return items;
    }
};

TEST_F(EditBaseMRU, TypingOffersMatchingItemsAndEnterTakesTheChosenOne)
{
    ShowFocused();
    QTest::keyClicks(Line(), "al");
    // "al" matches three items with case ignored, in the order they were added.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"alpha", "alps", "Alto"})) << "not case-sensitive by default";
    const TRect area = Edit->EditRect();
    EXPECT_EQ(Edit->MRUPopup()->Width(), area.Width()) << "as wide as the text area";
    EXPECT_EQ(Edit->MRUPopup()->Left(), Edit->ClientToScreen(TPoint{area.Left, 0}).X);

    QTest::keyClick(Line(), Qt::Key_P);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"alpha", "alps"})) << "refilled while typing";
    // The selection starts at -1, so the first Down selects "alpha" and the second selects "alps".
    QTest::keyClick(Line(), Qt::Key_Down);
    QTest::keyClick(Line(), Qt::Key_Down);
    EXPECT_EQ(Edit->MRUPopup()->ItemIndex(), 1) << "arrows move in the list, not the caret";
    // While the list is open the editor claims Enter. Enter closes the list and takes the selected
    // item.
    EXPECT_NE(Edit->Perform(CM_WANTSPECIALKEY, VK_RETURN), 0);
    QTest::keyClick(Line(), Qt::Key_Return);
    EXPECT_FALSE(Edit->MRUListDroppedDown());
    EXPECT_EQ(Edit->Text(), "alps");
}

TEST_F(EditBaseMRU, CharactersSharingTheArrowCodesAreTypedWhileTheListIsOpen)
{
    // In Windows virtual-key terms, '&' (38) and '(' (40) share their codes with VK_UP and
    // VK_DOWN. Typed while the list is open, they must enter the text and must not move the
    // selection.
    Edit->MRUList()->Items()->Add("a(&)!\"");
    ShowFocused();
    QTest::keyClicks(Line(), "a(&)!\"");
    EXPECT_EQ(Edit->Text(), "a(&)!\"");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a(&)!\""}));
    EXPECT_EQ(Edit->MRUPopup()->ItemIndex(), -1) << "no character moved the selection";
}

TEST_F(EditBaseMRU, EscDiscardsEmptyTextClosesAndBackspaceOnEmptyOffersAll)
{
    // Case-sensitive, so "al" no longer matches "Alto".
    Edit->MRUList()->SetCaseSensitive(true);
    ShowFocused();
    QTest::keyClicks(Line(), "al");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"alpha", "alps"}));
    QTest::keyClick(Line(), Qt::Key_Down);
    QTest::keyClick(Line(), Qt::Key_Escape);
    EXPECT_FALSE(Edit->MRUListDroppedDown());
    EXPECT_EQ(Edit->Text(), "al") << "Esc in the list keeps the typed text";

    // Backspace to "a" reopens the list. Backspace to "" closes it. Backspace on empty text opens
    // it with every item, in the order added.
    QTest::keyClick(Line(), Qt::Key_Backspace);
    EXPECT_TRUE(Edit->MRUListDroppedDown());
    QTest::keyClick(Line(), Qt::Key_Backspace);
    EXPECT_FALSE(Edit->MRUListDroppedDown()) << "an empty text closes the list";
    QTest::keyClick(Line(), Qt::Key_Backspace);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"alpha", "alps", "beta", "Alto"}));
}

TEST_F(EditBaseMRU, LeavingAddsThePostedTextAndAResizeIsKept)
{
    auto other = new TEdit(Form.get());
    other->SetParent(Form.get());
    other->SetBounds(10, 50, 100, 21);
    ShowFocused();
    QTest::keyClicks(Line(), "be");
    ASSERT_TRUE(Edit->MRUListDroppedDown());
    TMRUListboxLt* popup = Edit->MRUPopup();
    TSizeGripLt* grip = popup->SizeGrip();
    // Dragging down by two item heights should add rows, and dragging right by 30 widens the list.
    const int x = grip->Width() / 2, y = grip->Height() / 2, dy = 2 * popup->ItemHeight();
    const int widthBefore = popup->Width();
    // Messages go straight to the grip: press, move while the button is held, release.
    grip->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
    grip->Perform(WM_MOUSEMOVE, MK_LBUTTON, MakeLParam(x + 30, y + dy));
    grip->Perform(WM_LBUTTONUP, 0, MakeLParam(x + 30, y + dy));
    ASSERT_GT(popup->Width(), widthBefore) << "the grip resized the list";
    // The drag is saved back into the MRU list's Rows and PopupWidth.
    EXPECT_EQ(Edit->MRUList()->Rows(), 3);
    EXPECT_EQ(Edit->MRUList()->PopupWidth(), popup->Width());

    // "bex" matches nothing. Leaving closes the list and posts the text, which becomes the last
    // item.
    QTest::keyClick(Line(), Qt::Key_X);
    other->SetFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Edit->MRUListDroppedDown());
    const TStrings* items = Edit->MRUList()->Items();
    EXPECT_EQ(items->Get(items->Count() - 1), "bex") << "the posted text is the newest item";
}

} // namespace
