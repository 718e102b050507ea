// The grid's editor on a word-wrapped column of a grid with multi-line
// rows: a multi-line window, Up and Down between its lines, typed Russian
// text reaching the field, and a picture of it.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/rtl/strutils.h"
#include "tests/dbgrid/editor/inplaceeditgrid.h"

namespace {
// Types Text (Russian letters included) one character at a time.
void TypeText(QWidget* Widget, const QString& Text)
{
    // Each QChar is one UTF-16 unit, sent as the text of a press and a release with
    // Qt::Key_unknown, so the editor takes it as typed text rather than as a mapped key.
    for (const QChar ch : Text) {
        QTest::sendKeyEvent(QTest::Press, Widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, Widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Several short words wrap over more than one line in the 70-pixel column; as a UTF-8 literal it
// has more bytes than letters, so caret positions use Utf8Length.
const char* const kWrapped = "синий свет на сцене";

// The programme grid with three-line rows and a narrow, wrapped note column.
struct TWrapGrid : TProgrammeGrid {
    TWrapGrid()
    {
        // Three text lines per row; the first test shows the editor is multi-line only while rows
        // have more than one line.
        Grid->SetRowLines(3);
        Column(cNote)->SetWordWrap(true);
        Column(cNote)->SetWidth(70);
        Table->Edit();
        Note->SetAsString(kWrapped);
        Table->Post();
    }
};
} // namespace

TEST(DBGridWordWrap, TheEditorOfAWrappedColumnIsMultiLineOnlyInMultiLineRows)
{
    TWrapGrid f;
    TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cNote);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->WordWrap());
    EXPECT_TRUE(editor->IsMultiLine());
    EXPECT_EQ(editor->Text(), kWrapped);
    // Two or more lines shows that the text really wrapped in the narrow column.
    EXPECT_GE(editor->LineCount(), 2);
    EXPECT_TRUE(editor->Focused());

    // Another column, and a grid of one-line rows, get the one-line window.
    editor = f.EditColumn(TProgrammeGrid::cValue);
    EXPECT_FALSE(editor->WordWrap());
    EXPECT_FALSE(editor->IsMultiLine());
    EXPECT_TRUE(editor->Focused());
    editor = f.EditColumn(TProgrammeGrid::cNote);
    EXPECT_TRUE(editor->IsMultiLine());
    // The editor is closed before the row lines change, so the next EditColumn opens it under
    // one-line rows.
    f.Grid->SetEditorMode(false);
    f.Grid->SetRowLines(0);
    editor = f.EditColumn(TProgrammeGrid::cNote);
    EXPECT_FALSE(editor->IsMultiLine());
    EXPECT_EQ(editor->Text(), kWrapped);
}

TEST(DBGridWordWrap, UpAndDownMoveBetweenLinesAndReachTheGridAtTheEnds)
{
    TWrapGrid f;
    // With the editor always shown, Up and Down reach the editor first; the end of the test shows
    // them going to the grid without this option.
    f.Grid->SetOptions(f.Grid->Options() + TDBGridOptions{dgAlwaysShowEditor});
    struct Case {
        const char* Name;
        bool AllSelected;
        bool OnFirstLine;   // else on the last line
        Qt::Key Key;
        bool ReachesGrid;
    };
    const Case cases[] = {
        {"down from the first line", false, true, Qt::Key_Down, false},
        {"down from the last line", false, false, Qt::Key_Down, true},
        {"up from the last line", false, false, Qt::Key_Up, false},
        {"up from the first line", false, true, Qt::Key_Up, true},
        {"down with all selected", true, true, Qt::Key_Down, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        // Up cases start on the second record so that moving up has a record to reach; Down cases
        // start on the first.
        f.Table->First();
        if (k.Key == Qt::Key_Up)
            f.Table->Next();
        // Writes the wrapped text into whichever record is current, so both starting records give
        // a multi-line editor.
        f.Table->Edit();
        f.Note->SetAsString(kWrapped);
        f.Table->Post();
        TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cNote);
        ASSERT_TRUE(editor->IsMultiLine());
        const int lines = editor->LineCount();
        ASSERT_GE(lines, 2);
        if (k.AllSelected) {
            editor->SelectAll();
        } else {
            editor->SetSelStart(k.OnFirstLine ? 1 : Utf8Length(kWrapped) - 1);
            ASSERT_EQ(editor->CaretLine(), k.OnFirstLine ? 0 : lines - 1);
        }
        // A changed record number means the key left the editor and moved the grid.
        const int recNo = f.Table->RecNo();
        QTest::keyClick(editor->Widget(), k.Key);
        EXPECT_EQ(f.Table->RecNo() != recNo, k.ReachesGrid);
        if (!k.ReachesGrid) {
            EXPECT_EQ(editor->CaretLine(), k.Key == Qt::Key_Down ? 1 : lines - 2);
        }
    }

    // Without an editor that is always shown the keys go to the grid.
    f.Grid->SetOptions(f.Grid->Options() - TDBGridOptions{dgAlwaysShowEditor});
    f.Table->First();
    TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cNote);
    editor->SetSelStart(1);
    QTest::keyClick(editor->Widget(), Qt::Key_Down);
    EXPECT_EQ(f.Table->RecNo(), 2);
}

TEST(DBGridWordWrap, TypedRussianTextOfSeveralLinesArrivesInTheField)
{
    TWrapGrid f;
    f.Grid->SetOptions(f.Grid->Options() + TDBGridOptions{dgAlwaysShowEditor});
    TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cNote);
    editor->SelectAll();
    const QString typed = QString::fromUtf8("ёлка в огнях, звёзды");
    TypeText(editor->Widget(), typed);
    ASSERT_EQ(editor->Text(), typed.toStdString());
    EXPECT_GE(editor->LineCount(), 2);
    // With everything selected, Down leaves the editor, as in the last Up/Down case; going to
    // record 2 and back then shows the typed text stored in the field.
    editor->SelectAll();
    QTest::keyClick(editor->Widget(), Qt::Key_Down);
    EXPECT_EQ(f.Table->RecNo(), 2);
    f.Table->First();
    EXPECT_EQ(f.Note->AsString(), typed.toStdString());
}

TEST(DBGridWordWrap, TheWrappedEditorShowsItsLinesOverTheCell)
{
    TWrapGrid f;
    TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cNote);
    editor->SetSelStart(0);
    editor->Repaint();
    f.Grid->Repaint();
    const QImage image = OnScreen(*editor);
    image.save("wrapped_inplace_editor.png");
    // Text ink in the first and in the second line of the cell.
    const TRect ink = InkBounds(image, editor->Color());
    ASSERT_FALSE(IsRectEmpty(ink));
    TCanvas canvas;
    canvas.SetFont(editor->Font());
    // TextHeight of "Wg" covers one line with ascent and descent; ink taller than that plus 2
    // pixels spans at least two lines.
    EXPECT_GT(ink.Height(), canvas.TextHeight("Wg") + 2) << "the text takes more than one line";
    EXPECT_LE(ink.Right, editor->Width());
}

TEST(DBGridWordWrap, CtrlEnterBreaksTheLineOnlyInAWrappedEditor)
{
    struct Case {
        const char* Name;
        bool Wrapped;
        Qt::KeyboardModifiers Modifiers;
        const char* Text;   // the editor's text after the key, the caret after "синий"
    };
    const Case cases[] = {
        {"Ctrl+Enter in a wrapped editor", true, Qt::ControlModifier, "синий\n свет"},
        {"Enter in a wrapped editor", true, Qt::NoModifier, "синий свет"},
        {"Ctrl+Enter in a one-line editor", false, Qt::ControlModifier, "синий свет"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        // A fresh fixture per case, so no key from an earlier case is in the text.
        TWrapGrid f;
        f.Column(TProgrammeGrid::cNote)->SetWordWrap(k.Wrapped);
        f.Table->Edit();
        f.Note->SetAsString("синий свет");
        f.Table->Post();
        TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cNote);
        ASSERT_EQ(editor->IsMultiLine(), k.Wrapped);
        // Position 5 is right after the first five-letter word, before the space, so the break
        // goes between the word and the space.
        editor->SetSelStart(5);
        editor->SetSelLength(0);
        QTest::keyClick(editor->Widget(), Qt::Key_Return, k.Modifiers);
        EXPECT_EQ(editor->Text(), k.Text);
        // Plain Enter leaves the text as it was, and only the text is checked for it.
        if (k.Modifiers == Qt::NoModifier)
            continue;
        if (k.Wrapped) {
            // 5 plus the one inserted break character.
            EXPECT_EQ(editor->SelStart(), 6) << "the caret follows the line break";
        } else {
            EXPECT_EQ(editor->SelStart(), 5) << "the caret stays";
            EXPECT_EQ(editor->SelLength(), 0) << "nothing that the next letter would replace";
        }
        // The text is what the record keeps.
        f.Grid->SetEditorMode(false);
        f.Table->CheckBrowseMode();
        EXPECT_EQ(f.Note->AsString(), k.Text);
    }
}
