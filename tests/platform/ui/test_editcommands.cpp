// An edit's editing commands arrive as one message each, however the user
// asks for them: keys, the context menu, a drop. A read-only window offers
// none that change the text; a masked edit keeps to its mask.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <functional>
#include <vector>

#include "controltesting.h"
#include "edittesting.h"
#include "platform/ui/maskedit.h"
#include "platform/ui/stdctrls.h"

namespace {

// An edit that tells which editing commands reached it.
class TCommandEdit : public TMaskEdit {
public:
    using TMaskEdit::TMaskEdit;
    // Records each message numbered from WM_CUT through WM_UNDO, then passes it on, so the edit
    // still carries out the command being recorded.
    void Dispatch(TMessage& Message) override
    {
        if (Message.Msg >= WM_CUT && Message.Msg <= WM_UNDO)
            Commands.push_back(Message.Msg);
        TMaskEdit::Dispatch(Message);
    }
    std::vector<uint32_t> Commands;
};

// Each test gets a shown form with one focused edit, because the keys and menu choices go to the
// focused widget.
class EditCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        Form = std::make_unique<TForm>(nullptr);
        Edit = new TCommandEdit(Form.get());
        Edit->SetParent(Form.get());
        Edit->SetBounds(10, 10, 150, 21);
        ShowForm(*Form, 200, 60);
        Edit->SetFocus();
        // Focus arrives through the event loop, so SetUp waits for it. ASSERT stops the test if
        // the edit never gets it.
        ASSERT_TRUE(WaitUntil([this] { return Edit->Focused(); }));
    }

    // The edit's widget is cast to a QLineEdit, whose keys and context menu the cases drive.
    QLineEdit* Line() const { return static_cast<QLineEdit*>(Edit->Widget()); }

    std::unique_ptr<TForm> Form;
    TCommandEdit* Edit = nullptr;
};

TEST_F(EditCommands, KeysMenuAndDropsSendOneMessageAndDoTheCommand)
{
    // One way of asking: the selection to set first, the single message it must send, and the
    // resulting text and clipboard.
    struct {
        const char* Name;
        std::function<void(QWidget*)> Ask;
        int SelStart, SelLength;
        uint32_t Command;
        const char* Text;        // the edit's text afterwards, from "abcd"
        const char* Clipboard;   // the clipboard afterwards ("x" before)
    } cases[] = {
        {"Ctrl+V", [](QWidget* W) { QTest::keyClick(W, Qt::Key_V, Qt::ControlModifier); }, 4, 0, WM_PASTE, "abcdx", "x"},
        {"Shift+Insert", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Insert, Qt::ShiftModifier); }, 0, 1, WM_PASTE,
         "xbcd", "x"},
        {"Ctrl+X", [](QWidget* W) { QTest::keyClick(W, Qt::Key_X, Qt::ControlModifier); }, 1, 2, WM_CUT, "ad", "bc"},
        {"Shift+Delete", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Delete, Qt::ShiftModifier); }, 0, 2, WM_CUT,
         "cd", "ab"},
        {"Ctrl+C", [](QWidget* W) { QTest::keyClick(W, Qt::Key_C, Qt::ControlModifier); }, 2, 2, WM_COPY, "abcd",
         "cd"},
        {"Ctrl+Insert", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Insert, Qt::ControlModifier); }, 0, 1, WM_COPY,
         "abcd", "a"},
        {"menu paste", [](QWidget* W) { EXPECT_TRUE(ChooseFromContextMenu(W, "edit-paste")); }, 1, 1, WM_PASTE,
         "axcd", "x"},
        {"menu cut", [](QWidget* W) { EXPECT_TRUE(ChooseFromContextMenu(W, "edit-cut")); }, 3, 1, WM_CUT, "abc", "d"},
        {"menu copy", [](QWidget* W) { EXPECT_TRUE(ChooseFromContextMenu(W, "edit-copy")); }, 0, 4, WM_COPY, "abcd",
         "abcd"},
        {"menu delete", [](QWidget* W) { EXPECT_TRUE(ChooseFromContextMenu(W, "edit-delete")); }, 1, 3, WM_CLEAR,
         "a", "x"},
        {"drop", [](QWidget* W) { EXPECT_TRUE(DropText(W, "yz", QPoint(2, 5))); }, 2, 2, WM_PASTE, "yzabcd", "x"},
    };
    // Each case starts from text "abcd" and clipboard "x". Ctrl+X at start 1, length 2 cuts "bc",
    // leaving "ad" and putting "bc" on the clipboard. Menu delete at 1, length 3 leaves "a" and
    // does not touch the clipboard.
    for (const auto& c : cases) {
        Edit->SetText("abcd");
        QApplication::clipboard()->setText("x");
        Edit->SetSelStart(c.SelStart);
        Edit->SetSelLength(c.SelLength);
        Edit->Commands.clear();
        // The drop inserts "yz" where it lands, at x 2 before the first character, not at the
        // selection 2..4, which gives "yzabcd".
        c.Ask(Line());
        // Exactly one message per ask, so no command is lost or counted twice.
        EXPECT_EQ(Edit->Commands, std::vector<uint32_t>{c.Command}) << c.Name;
        EXPECT_EQ(Edit->Text(), c.Text) << c.Name;
        EXPECT_EQ(QApplication::clipboard()->text().toStdString(), c.Clipboard) << c.Name;
    }

    // Undo, by key and from the menu, takes the last change back.
    Edit->SetText("abcd");
    Edit->SetSelStart(4);
    QTest::keyClicks(Line(), "e");
    Edit->Commands.clear();
    QTest::keyClick(Line(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit->Text(), "abcd");
    QTest::keyClicks(Line(), "f");
    EXPECT_TRUE(ChooseFromContextMenu(Line(), "edit-undo"));
    EXPECT_EQ(Edit->Text(), "abcd");
    EXPECT_EQ(Edit->Commands, (std::vector<uint32_t>{WM_UNDO, WM_UNDO}));
}

TEST_F(EditCommands, AReadOnlyWindowOffersOnlyCopyingAndRefusesDrops)
{
    Edit->SetText("abcd");
    Edit->SetReadOnly(true);
    QApplication::clipboard()->setText("x");
    Edit->SelectAll();
    // A read-only edit's menu offers no paste, cut, delete or undo, so ChooseFromContextMenu
    // reports false for each.
    for (const char* command : {"edit-paste", "edit-cut", "edit-delete", "edit-undo"})
        EXPECT_FALSE(ChooseFromContextMenu(Line(), command)) << command;
    EXPECT_FALSE(DropText(Line(), "yz"));
    // Neither the key nor PasteFromClipboard changes the text.
    QTest::keyClick(Line(), Qt::Key_V, Qt::ControlModifier);
    Edit->PasteFromClipboard();
    EXPECT_EQ(Edit->Text(), "abcd");
    // Copy stays available and copies the whole selection.
    EXPECT_TRUE(ChooseFromContextMenu(Line(), "edit-copy"));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "abcd");
}

TEST_F(EditCommands, AMaskedEditTypesWhatIsPastedOrDroppedThroughItsMask)
{
    Edit->SetEditMask("00/00;1;_");   // '/' shows the date separator, '.'
    Edit->SetText("");
    // The x is not a digit, so only 1, 2, 3 and 4 fill the mask's places, which gives "12.34".
    QApplication::clipboard()->setText("12x34");
    Edit->SetSelStart(0);
    EXPECT_TRUE(ChooseFromContextMenu(Line(), "edit-paste"));
    EXPECT_EQ(Edit->EditText(), "12.34");
    Edit->SetSelStart(0);
    Edit->SetSelLength(2);
    // Deleting the first two places blanks them with '_' and keeps the separator and the rest
    // where they were.
    EXPECT_TRUE(ChooseFromContextMenu(Line(), "edit-delete"));
    EXPECT_EQ(Edit->EditText(), "__.34");
    Edit->SetSelStart(0);
    // The dropped digits fill the blank places from the start.
    EXPECT_TRUE(DropText(Line(), "98", QPoint(2, 5)));
    EXPECT_EQ(Edit->EditText(), "98.34");
}

// The menu's choice reaches the edit with the focus and the selection where
// they were: opening the menu neither leaves nor enters the edit. Runs on
// the X server; the offscreen platform activates the menu's window.
TEST_F(EditCommands, TheMenuLeavesTheFocusAndTheSelectionAlone)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the offscreen platform activates every window it shows";
    int enters = 0, exits = 0;
    Edit->SetOnEnter([&](TObject*) { ++enters; });
    Edit->SetOnExit([&](TObject*) { ++exits; });
    Edit->SetText("abcd");
    Edit->SetSelStart(2);
    Edit->SetSelLength(1);
    QApplication::clipboard()->setText("x");
    // The paste replaces the one selected character "c" with "x".
    EXPECT_TRUE(ChooseFromContextMenu(Line(), "edit-paste"));
    EXPECT_EQ(Edit->Text(), "abxd");
    // No OnEnter or OnExit fired while the menu was open.
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(Edit->Focused());
}

} // namespace
