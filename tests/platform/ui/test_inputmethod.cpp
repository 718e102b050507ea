// Input methods: committed text arrives as typed characters, a composition
// start is announced once, and ImeMode turns into the widget's input-method
// switch and hints when the control has the focus.
#include <gtest/gtest.h>

#include <memory>

#include <QWidget>

#include "controltesting.h"
#include "platform/ui/stdctrls.h"
#include "tests/support/inputmethodevents.h"

namespace {

// A control that paints itself and takes characters as messages.
class TCharTaker : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    // Code points taken from WM_CHAR, one per message.
    std::u32string Chars;
    // How many WM_IME_STARTCOMPOSITION messages arrived.
    int Compositions = 0;
    // WM_CHAR is consumed here and not passed on. Every other message is counted if it starts a
    // composition and then handed to the base class.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg == WM_CHAR) {
            Chars += static_cast<char32_t>(Message.WParam);
            return;
        }
        Compositions += Message.Msg == WM_IME_STARTCOMPOSITION;
        TCustomControl::Dispatch(Message);
    }
};

class InputMethodForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        Form = std::make_unique<TForm>(nullptr);
        Edit = new TEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 150, 21);
        Taker = new TCharTaker(Form.get());
        Taker->SetParent(Form.get());
        Taker->SetBounds(10, 50, 150, 40);
        // TabStop lets the taker hold the focus, so characters and mode changes can be aimed at
        // it.
        Taker->SetTabStop(true);
        ShowForm(*Form, 300, 200);
    }
    std::unique_ptr<TForm> Form;
    TEdit* Edit = nullptr;
    TCharTaker* Taker = nullptr;
};

TEST_F(InputMethodForm, CommittedTextArrivesAsTypedCharactersAndTheEditShowsWhatItsHandlerLeft)
{
    std::u32string pressed;
    // Sees each committed character as a key press. Setting Key to 0 for x drops that character
    // from the edit.
    Edit->SetOnKeyPress([&](TObject*, char32_t& Key) {
        pressed += Key;
        if (Key == U'x')
            Key = 0;
    });
    Edit->SetFocus();
    // Three committed characters give three key presses, and the edit's text lacks the x the
    // handler cleared.
    CommitInputMethodText(Edit->Widget(), QString::fromUtf8("Жxé"));
    EXPECT_EQ(pressed, U"Жxé");
    EXPECT_EQ(Edit->Text(), "Жé");
    // Untouched by the handler, the window takes the text as it came.
    CommitInputMethodText(Edit->Widget(), QString::fromUtf8("ё"));
    EXPECT_EQ(Edit->Text(), "Жéё");

    // The taker receives the same characters as WM_CHAR messages, as its Chars shows.
    CommitInputMethodText(Taker->Widget(), QString::fromUtf8("Жé"));
    EXPECT_EQ(Taker->Chars, U"Жé");
}

TEST_F(InputMethodForm, ACompositionIsAnnouncedOnceWhenItStarts)
{
    // Two composition updates in a row count as a single start.
    ComposeInputMethodText(Taker->Widget(), "e");
    ComposeInputMethodText(Taker->Widget(), QString::fromUtf8("é"));
    EXPECT_EQ(Taker->Compositions, 1);
    // Committing ends the composition, so the next update starts a second one. Only the committed
    // é reaches Chars.
    CommitInputMethodText(Taker->Widget(), QString::fromUtf8("é"));
    ComposeInputMethodText(Taker->Widget(), "a");
    EXPECT_EQ(Taker->Compositions, 2);
    EXPECT_EQ(Taker->Chars, U"é");
}

// The expected widget state for one ImeMode: whether input methods are enabled, and whether the
// Latin hint is set.
struct TModeCase {
    TImeMode Mode;
    bool Enabled;
    bool PreferLatin;
};

TEST_F(InputMethodForm, ImeModeBecomesTheWindowsSwitchAndHintsWhenTheControlHasTheFocus)
{
    QWidget* w = Edit->Widget();
    // The hints the widget has before any mode is applied, for comparison after imDontCare.
    const Qt::InputMethodHints own = w->inputMethodHints();
    ASSERT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled));
    Taker->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return Taker->Focused(); }));
    // Set while the taker holds the focus, so the edit's widget is not changed yet.
    Edit->SetImeMode(imDisable);
    EXPECT_TRUE(w->testAttribute(Qt::WA_InputMethodEnabled)) << "applied with the focus, not before";
    // imDisable turns input methods off. imClose, imSAlpha and imAlpha keep them on with the Latin
    // hint. The other modes keep them on without it.
    const TModeCase cases[] = {
        {imDisable, false, false}, {imClose, true, true},      {imSAlpha, true, true},  {imAlpha, true, true},
        {imOpen, true, false},     {imHira, true, false},      {imKata, true, false},   {imChinese, true, false},
        {imHanguel, true, false},  {imDontCare, true, false},
    };
    // The mode is set while the taker has the focus and checked after the edit takes it, so each
    // case tests that gaining the focus applies the mode.
    for (const TModeCase& c : cases) {
        Taker->SetFocus();
        Edit->SetImeMode(c.Mode);
        Edit->SetFocus();
        ASSERT_TRUE(WaitUntil([&] { return Edit->Focused(); }));
        EXPECT_EQ(w->testAttribute(Qt::WA_InputMethodEnabled), c.Enabled) << c.Mode;
        EXPECT_EQ(bool(w->inputMethodHints() & Qt::ImhPreferLatin), c.PreferLatin) << c.Mode;
    }
    EXPECT_EQ(w->inputMethodHints(), own) << "imDontCare leaves the window as it is by itself";

    // A control that takes no text is not given an input method by a mode.
    Taker->SetImeMode(imOpen);
    Taker->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return Taker->Focused(); }));
    EXPECT_FALSE(Taker->Widget()->testAttribute(Qt::WA_InputMethodEnabled));
}

TEST(ImeSettings, AreReadFromADescriptionAndWrittenBack)
{
    TestApplication();
    const char* const text = R"(object ImeForm: TForm
  Caption = 'Ime'
  object edtName: TEdit
    Left = 8
    Top = 8
    ImeMode = imSHanguel
    ImeName = 'Hangul (ibus)'
  end
end
)";
    TForm form(nullptr);
    ReadComponentFromText(form, text, "ImeForm");
    auto* edit = dynamic_cast<TEdit*>(form.FindComponent("edtName"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->ImeMode(), imSHanguel);
    EXPECT_EQ(edit->ImeName(), "Hangul (ibus)");
    // The form's ImeMode, absent from the text, reads as imDontCare.
    EXPECT_EQ(form.ImeMode(), imDontCare);
    ExpectRoundTrip<TForm>(text);
}

} // namespace
