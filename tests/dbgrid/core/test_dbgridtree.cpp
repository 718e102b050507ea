// The data grid in tree mode over an in-memory tree: its rows and painted
// records come through the tree interface, the tree column shows the
// indent with its lines and signs (read from a grab of the grid).
#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

#include "dbcontrols/popuplistboxlt.h"
#include "dbgrid/core/colcellparamslt.h"
#include "dbgrid/editor/dbgridinplaceedit.h"
#include "dbgrid/filter/dbgridltfinddlg.h"
#include "dbgrid/filter/inplacefilteredit.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/sysmetrics.h"
#include "tests/dbgrid/core/treegridtesting.h"

namespace {
QRgb Rgb(TColor Color)
{
    return ToQColor(ColorToRGB(Color)).rgb() & 0xFFFFFFu;
}

bool PixelIs(const QImage& Image, int X, int Y, TColor Color)
{
    return (Image.pixel(X, Y) & 0xFFFFFFu) == Rgb(Color);
}

// Pixels of R darker than mid grey: text.
int InkPixels(const QImage& Image, const TRect& R)
{
    int count = 0;
    for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, Image.height()); ++y)
        for (int x = std::max(R.Left, 0); x < std::min(R.Right, Image.width()); ++x)
            count += qGray(Image.pixel(x, y)) < 100 ? 1 : 0;
    return count;
}

// The leftmost column of R holding text ink, -1 when none.
int FirstInkColumn(const QImage& Image, const TRect& R)
{
    for (int x = R.Left; x < R.Right; ++x)
        if (InkPixels(Image, TRect{x, R.Top, x + 1, R.Bottom}) > 0)
            return x;
    return -1;
}
} // namespace

TEST(DBGridTree, RowsAndPaintedRecordsComeFromTheTree)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    ASSERT_TRUE(g.TreeMode());
    // Six rows shown: Лампа 3 stays under its collapsed node.
    EXPECT_EQ(g.DataRowCount(), 6);
    EXPECT_EQ(g.RowCount(), g.TitleRowCount() + 6);
    f.Tree->MoveBy(3);
    std::vector<std::string> seen;
    g.SetOnGetCellParams([&](TObject*, TColumnLt* Column, TFont*, TColor&, TGridDrawState) {
        if (Column->FieldName() == "NAME")
            seen.push_back(f.CurrentName());
    });
    Grab(g);
    EXPECT_EQ(seen, (std::vector<std::string>{"Огни", "Левый", "Лампа 1", "Лампа 2", "Правый", "Звук"}));
    // Painting left the tree on its current row with nothing entered.
    EXPECT_EQ(f.CurrentName(), "Лампа 2");
    EXPECT_EQ(f.Tree->OpenInstantReads(), 0);
    EXPECT_EQ(g.Row(), f.GridRow(3));
    EXPECT_EQ(g.CurrentDataRow(), 3);

    // The tree view off: the same dataset is a plain one, every node a row.
    f.Tree->SetTreeViewMode(false);
    EXPECT_FALSE(g.TreeMode());
    EXPECT_EQ(g.TreeIndent(g.TreeColumn(), 0), 0);
    EXPECT_EQ(g.DataRowCount(), g.DataLink()->RecordCount());
    EXPECT_EQ(g.RowCount(), g.TitleRowCount() + 7);
    f.Tree->SetTreeViewMode(true);
    EXPECT_EQ(g.TreeIndent(g.TreeColumn(), 2), 3 * TCustomDBGridLt::kTreeLevelWidth);
}

// The picture saved here (tree_indent_gallery.png in the test's folder)
// shows expanded and collapsed nodes, leaves and a selected row.
TEST(DBGridTree, IndentLinesSignsAndSelectionOnPixels)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    g.SetStyle(nullptr);
    g.SetOptions(g.Options() + TDBGridOptions{dgMultiSelect});
    f.Tree->MoveBy(2);
    g.SelectedRows()->SelectCurrentRow(true);
    f.Tree->MoveBy(2);
    const QImage image = Grab(g);
    EXPECT_TRUE(image.save("tree_indent_gallery.png"));

    const int w = TCustomDBGridLt::kTreeLevelWidth;
    for (int row : {0, 1, 3, 5}) {
        const TRect indent = g.TreeIndentRect(row);
        const TRect cell = f.TreeCell(row);
        SCOPED_TRACE(row);
        EXPECT_EQ(indent.Width(), f.Tree->GetRowNodeLevel(row) * w);
        // The text stands right of the indent; the only ink inside it is
        // a sign's bar, in the node's own slot.
        const TRect text{indent.Right, cell.Top, cell.Right, cell.Bottom};
        EXPECT_GT(InkPixels(image, text), 10);
        EXPECT_EQ(InkPixels(image, TRect{cell.Left, cell.Top, indent.Right - w, cell.Bottom}), 0);
        EXPECT_EQ(InkPixels(image, TRect{indent.Right - w, cell.Top, indent.Right, cell.Bottom}) > 0,
                  f.Tree->GetRowNodeHasChildren(row));
    }
    // Through the sign's centre a plus has a vertical bar, a minus not.
    const auto barInk = [&](int Row) {
        const TRect indent = g.TreeIndentRect(Row);
        const int cx = indent.Right - w / 2;
        return InkPixels(image, TRect{cx, indent.Top, cx + 1, indent.Bottom});
    };
    EXPECT_GE(barInk(4), 3);   // Правый, collapsed
    EXPECT_LE(barInk(1), 1);   // Левый, expanded
    EXPECT_LE(barInk(0), 1);   // Огни, expanded
    // The dotted line of Огни runs down slot 1 beside Лампа 2 (its
    // children's rows) and ends at Звук, its last sibling.
    const auto dotsInSlot = [&](int Row, int Slot) {
        const TRect r = g.TreeIndentRect(Row);
        const int cx = r.Left + (Slot - 1) * w + w / 2;
        int dots = 0;
        for (int x = cx - 1; x <= cx + 1; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                dots += PixelIs(image, x, y, clBtnShadow) ? 1 : 0;
        return dots;
    };
    EXPECT_GT(dotsInSlot(3, 1), 3);
    EXPECT_GT(dotsInSlot(3, 2), 3);   // Левый has Правый after it
    // The selected row's indent lies on the selection colour, the others
    // on the cell's own.
    const TRect selected = g.TreeIndentRect(2);
    EXPECT_TRUE(PixelIs(image, selected.Left + 2, selected.Top + 2, clHighlight));
    const TRect plain = g.TreeIndentRect(3);
    EXPECT_TRUE(PixelIs(image, plain.Left + 2, plain.Top + 2, g.Color()));
}

TEST(DBGridTree, PressBesideTheSignTurnsTheNode)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    // Правый (row 4, depth 2) is collapsed: a press on its sign opens it.
    f.Click(f.SignCentre(4, 2));
    EXPECT_EQ(f.Tree->TreeText(), "Огни:1 Левый:2 Лампа 1:3 Лампа 2:3 Правый:2 Лампа 3:3 Звук:1");
    EXPECT_EQ(g.DataRowCount(), 7);
    EXPECT_EQ(g.RowCount(), g.TitleRowCount() + 7);
    EXPECT_TRUE(f.Tree->GetRowNodeExpanded(4));
    // The press turned the node and moved nothing.
    EXPECT_EQ(f.CurrentName(), "Огни");
    // The same press closes it again.
    f.Click(f.SignCentre(4, 2));
    EXPECT_FALSE(f.Tree->GetRowNodeExpanded(4));
    EXPECT_EQ(g.DataRowCount(), 6);

    // A press left of the node's own slot, or on a leaf's slot, is a plain
    // click: it makes the row current and turns nothing.
    f.Click(f.SignCentre(4, 1));
    EXPECT_EQ(f.CurrentName(), "Правый");
    EXPECT_FALSE(f.Tree->GetRowNodeExpanded(4));
    f.Click(f.SignCentre(2, 3));
    EXPECT_EQ(f.CurrentName(), "Лампа 1");
    EXPECT_EQ(g.DataRowCount(), 6);

    // Closing the node above the current record makes the node current.
    f.Click(f.SignCentre(1, 2));
    EXPECT_EQ(g.DataRowCount(), 4);
    EXPECT_EQ(f.CurrentName(), "Левый");
    EXPECT_EQ(g.Row(), f.GridRow(1));
}

TEST(DBGridTree, KeypadKeysAndTypedSignsTurnTheNode)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    f.Tree->MoveBy(4);   // Правый, collapsed
    struct TCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool ExpandedAfter;
    };
    const TCase cases[] = {
        {Qt::Key_Plus, Qt::KeypadModifier, true},      {Qt::Key_Plus, Qt::KeypadModifier, true},
        {Qt::Key_Minus, Qt::KeypadModifier, false},    {Qt::Key_Asterisk, Qt::KeypadModifier, true},
        {Qt::Key_Asterisk, Qt::KeypadModifier, false}, {Qt::Key_Plus, Qt::NoModifier, true},
        {Qt::Key_Asterisk, Qt::NoModifier, false},     {Qt::Key_Asterisk, Qt::NoModifier, true},
        {Qt::Key_Minus, Qt::NoModifier, false},
    };
    for (const TCase& c : cases) {
        f.Key(c.Key, c.Modifiers);
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(f.Tree->GetRowNodeExpanded(4), c.ExpandedAfter);
        EXPECT_EQ(g.DataRowCount(), c.ExpandedAfter ? 7 : 6);
        // The key's character went nowhere: no editor holds it.
        EXPECT_FALSE(g.EditorMode());
        EXPECT_EQ(f.Tree->State(), dsBrowse);
    }
    // On another column a typed sign is text for the editor, while the
    // keypad's keys still turn the node.
    g.SetSelectedIndex(1);
    f.Key(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(f.Tree->GetRowNodeExpanded(4));
    f.Key(Qt::Key_Minus);
    EXPECT_TRUE(f.Tree->GetRowNodeExpanded(4));
    ASSERT_TRUE(g.EditorMode());
    EXPECT_EQ(g.InplaceEditor()->Text(), "-");
    f.Key(Qt::Key_Escape);
    // A leaf has nothing to turn.
    g.SetSelectedIndex(0);
    f.Tree->First();
    f.Tree->MoveBy(2);
    f.Key(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(g.DataRowCount(), 7);
}

TEST(DBGridTree, EditorTextStartsAfterTheIndentThatTheGridPaints)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    f.Tree->MoveBy(3);   // Лампа 2, depth 3
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(g.EditorMode());
    auto* editor = dynamic_cast<TDBGridInplaceEdit*>(g.InplaceEditor());
    ASSERT_NE(editor, nullptr);
    const int indent = 3 * TCustomDBGridLt::kTreeLevelWidth;
    EXPECT_GE(editor->TextRect().Left, indent + 1);
    const QImage image = Grab(g);
    const TRect cell = f.TreeCell(3);
    // The indent under the editor shows the tree's lines, its text stands
    // beside it.
    int dots = 0;
    for (int x = cell.Left; x < cell.Left + indent; ++x)
        for (int y = cell.Top; y < cell.Bottom; ++y)
            dots += PixelIs(image, x, y, clBtnShadow) ? 1 : 0;
    EXPECT_GT(dots, 6);
    EXPECT_GE(FirstInkColumn(image, TRect{cell.Left, cell.Top + 2, cell.Right, cell.Bottom - 2}), cell.Left + indent);
    // On Левый the editor covers its sign: a press there, in the editor,
    // turns the node.
    f.Key(Qt::Key_Escape);
    f.Tree->Prior();
    f.Tree->Prior();   // Левый
    f.Key(Qt::Key_F2);
    ASSERT_TRUE(g.EditorMode());
    const QPoint sign = f.SignCentre(1, 2);
    QTest::mouseClick(editor->Widget(), Qt::LeftButton, Qt::NoModifier,
                      editor->Widget()->mapFrom(g.Widget(), sign));
    EXPECT_FALSE(f.Tree->GetRowNodeExpanded(1));
    EXPECT_EQ(g.DataRowCount(), 4);
}

// A node turned while the editor holds typed text: the text is posted
// first; a record that refuses it keeps the node as it is.
TEST(DBGridTree, TurningANodePostsTheTypedTextFirst)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    std::vector<std::string> shown;
    TApplication::SetMessageBoxHook([&](const std::string& Text, const std::string&, unsigned) {
        shown.push_back(Text);
        return IDOK;
    });
    f.Tree->MoveBy(1);   // Левый, expanded
    const auto typeAndTurn = [&](const char* Text) {
        f.Key(Qt::Key_F2);
        ASSERT_TRUE(g.EditorMode());
        g.InplaceEditor()->SelectAll();
        QTest::keyClicks(g.InplaceEditor()->Widget(), Text);
        ASSERT_EQ(f.Tree->State(), dsEdit);
        // The press on the sign, which the editor covers.
        QWidget* editor = g.InplaceEditor()->Widget();
        QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, editor->mapFrom(g.Widget(), f.SignCentre(1, 2)));
    };
    typeAndTurn("Left row");
    EXPECT_FALSE(f.Tree->GetRowNodeExpanded(1));
    EXPECT_EQ(f.Tree->State(), dsBrowse);
    EXPECT_EQ(f.CurrentName(), "Left row");
    EXPECT_EQ(f.Tree->TreeText(), "Огни:1 Left row:2 Лампа 1:3 Лампа 2:3 Правый:2 Лампа 3:3 Звук:1");
    EXPECT_TRUE(shown.empty());

    f.Tree->SetBeforePost([](TDataSet*) { throw Exception("refused"); });
    typeAndTurn("Left side");
    TApplication::SetMessageBoxHook(nullptr);
    EXPECT_EQ(shown, std::vector<std::string>{"refused"});
    EXPECT_FALSE(f.Tree->GetRowNodeExpanded(1)) << "the node stays as it was";
    EXPECT_EQ(g.DataRowCount(), 4);
    EXPECT_EQ(f.Tree->State(), dsEdit);
    EXPECT_EQ(g.InplaceEditor()->Text(), "Left side");
}

TEST(DBGridTree, WidthFittingCountsEachRowsIndent)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    g.SetOptionsLt(g.OptionsLt() + TDBGridLtOptions{dghDblClickOptimizeColWidth});
    f.Tree->MoveBy(1);
    TCanvas canvas;
    canvas.Font()->Assign(g.Columns()->Items(0)->Font());
    const int w = TCustomDBGridLt::kTreeLevelWidth;
    // Лампа 1 at depth 3 needs the most room; Огни has the longest text.
    const int tree = std::max(4 + 3 * w + canvas.TextWidth("Лампа 1"), 4 + w + canvas.TextWidth("Огни"));
    const int flat = 4 + std::max(canvas.TextWidth("Лампа 1"), canvas.TextWidth("Правый"));
    const QPoint border{f.TreeCell(0).Right, g.CellBounds(1, 0).Top + 4};
    QTest::mouseDClick(g.Widget(), Qt::LeftButton, {}, border);
    EXPECT_EQ(g.Columns()->Items(0)->Width(), tree);
    EXPECT_EQ(f.CurrentName(), "Левый");
    // Without the tree view the same text needs no indent.
    f.Tree->SetTreeViewMode(false);
    QTest::mouseDClick(g.Widget(), Qt::LeftButton, {}, QPoint{f.TreeCell(0).Right, border.y()});
    EXPECT_GE(g.Columns()->Items(0)->Width(), flat);
    EXPECT_LT(g.Columns()->Items(0)->Width(), tree);
}

namespace {
// Drags the current row by its indicator to the upper or lower quarter of
// a data row, the mouse ending over the tree column's slot Slot.
void DragCurrentRowTo(TTreeGrid& F, int DataRow, bool Lower, int Slot)
{
    TDBGridLt& g = *F.Grid;
    const TRect indicator = g.CellBounds(0, g.Row());
    const TRect target = F.TreeCell(DataRow);
    const int quarter = target.Height() / 4;
    const QPoint from{(indicator.Left + indicator.Right) / 2, (indicator.Top + indicator.Bottom) / 2};
    const QPoint to{target.Left + (Slot - 1) * TCustomDBGridLt::kTreeLevelWidth + 5,
                    Lower ? target.Bottom - quarter : target.Top + quarter};
    QWidget* w = g.Widget();
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}
} // namespace

TEST(DBGridTree, RecordMovingPassesTheDepthUnderTheMouse)
{
    struct TCase {
        const char* Name;
        int From;   // data row dragged
        int To;     // data row under the mouse
        bool Lower;
        int Slot;   // the tree column's slot under the mouse
        int ToRecNo;
        int TreeLevel;
    };
    const TCase cases[] = {
        // Between Лампа 1 and Лампа 2 nothing shallower than Лампа 2 fits.
        {"among the lamps", 5, 2, true, 1, 4, 3},
        {"deeper than the lamps", 5, 3, false, 3, 4, 3},
        // Below the last row anything from a root to a child of Звук.
        {"after the last row as a root", 1, 5, true, 1, 7, 1},
        {"after the last row as a child", 1, 5, true, 2, 7, 2},
        {"no deeper than a child of the row above", 1, 5, true, 4, 7, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTreeGrid f;
        f.Grid->SetOptionsLt(f.Grid->OptionsLt() + TDBGridLtOptions{dghRecordMoving});
        std::vector<std::pair<int, int>> drops;
        f.Grid->SetOnMoveRecords([&](TObject*, TBMListLt* List, int ToRecNo, int TreeLevel, bool CheckOnly) {
            EXPECT_EQ(List->BookmarkCount(), 1);
            if (!CheckOnly)
                drops.emplace_back(ToRecNo, TreeLevel);
            return true;
        });
        f.Tree->MoveBy(c.From);
        DragCurrentRowTo(f, c.To, c.Lower, c.Slot);
        EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{c.ToRecNo, c.TreeLevel}}));
    }
}

TEST(DBGridTree, DefaultRecordMoveGoesThroughTheTree)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    g.SetOptionsLt(g.OptionsLt() + TDBGridLtOptions{dghRecordMoving});
    // Звук goes among the lamps, at their depth.
    f.Tree->MoveBy(5);
    DragCurrentRowTo(f, 2, true, 3);
    EXPECT_EQ(f.Tree->TreeText(), "Огни:1 Левый:2 Лампа 1:3 Звук:3 Лампа 2:3 Правый:2 Лампа 3:3");
    EXPECT_EQ(f.CurrentName(), "Звук");
    EXPECT_EQ(g.Row(), f.GridRow(3));
    // Левый goes to the end as a root, its lamps with it, one level up.
    f.Tree->First();
    f.Tree->Next();
    DragCurrentRowTo(f, 5, true, 1);
    EXPECT_EQ(f.Tree->TreeText(), "Огни:1 Правый:2 Лампа 3:3 Левый:1 Лампа 1:2 Звук:2 Лампа 2:2");
    EXPECT_EQ(f.CurrentName(), "Левый");
    // A node cannot go inside its own subtree: the tree refuses and nothing
    // moves.
    const std::string before = f.Tree->TreeText();
    DragCurrentRowTo(f, 3, true, 2);
    EXPECT_EQ(f.Tree->TreeText(), before);
    EXPECT_EQ(g.RecordMovingTarget(), -1);
}

namespace {
// One wheel turn over the grid's centre, as the window system delivers it.
void Wheel(TDBGridLt& Grid, int Delta, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QWidget* w = Grid.Widget();
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(w, &event);
}
} // namespace

TEST(DBGridTree, WheelScrollsTheRowsAndShiftMovesTheRecord)
{
    TTreeGrid f(320, 100);
    TDBGridLt& g = *f.Grid;
    f.Tree->SetRowNodeExpanded(4, true);   // seven rows, fewer shown
    const int page = g.VisibleDataRowCount();
    ASSERT_LT(page, 6);
    const int top = g.FirstShownRow();
    // Plain notches scroll the rows; the record stays.
    Wheel(g, -120);
    EXPECT_EQ(g.FirstShownRow(), top + 1);
    EXPECT_EQ(f.CurrentName(), "Огни");
    Wheel(g, 120);
    EXPECT_EQ(g.FirstShownRow(), top);
    // Ctrl scrolls a page, until the last row shows at the bottom.
    Wheel(g, -120, Qt::ControlModifier);
    EXPECT_EQ(g.FirstShownRow(), std::min(top + page, g.RowCount() - page));
    EXPECT_EQ(f.CurrentName(), "Огни");
    Wheel(g, 120, Qt::ControlModifier);
    EXPECT_EQ(g.FirstShownRow(), top);
    // Shift moves the record, Ctrl+Shift a page of records.
    Wheel(g, -120, Qt::ShiftModifier);
    EXPECT_EQ(f.CurrentName(), "Левый");
    Wheel(g, -120, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(f.Tree->RecNo(), 2 + page);
    EXPECT_EQ(g.Row(), f.GridRow(1 + page));
    Wheel(g, 120, Qt::ShiftModifier);
    EXPECT_EQ(f.Tree->RecNo(), 1 + page);

    // A handled OnMouseWheelDown stops the grid; OnMouseWheelUp hears the
    // turns up with their keys.
    std::vector<std::string> heard;
    g.SetOnMouseWheelDown([&](TObject* Sender, TShiftState Shift, const TPoint&, bool& Handled) {
        EXPECT_EQ(Sender, &g);
        heard.push_back(Shift.Contains(ssShift) ? "down+shift" : "down");
        Handled = true;
    });
    g.SetOnMouseWheelUp([&](TObject*, TShiftState, const TPoint& MousePos, bool&) {
        EXPECT_EQ(MousePos.X, g.Width() / 2);
        heard.push_back("up");
    });
    const int recNo = f.Tree->RecNo();
    const int shownTop = g.FirstShownRow();
    Wheel(g, -120, Qt::ShiftModifier);
    Wheel(g, -120);
    EXPECT_EQ(f.Tree->RecNo(), recNo);
    EXPECT_EQ(g.FirstShownRow(), shownTop);
    Wheel(g, 120, Qt::ShiftModifier);
    EXPECT_EQ(f.Tree->RecNo(), recNo - 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"down+shift", "down", "up"}));
}

TEST(DBGridTree, VerticalBarShowsTheRowsScrolled)
{
    TTreeGrid f(320, 100);
    TDBGridLt& g = *f.Grid;
    f.Tree->SetRowNodeExpanded(4, true);
    TScrollBar* bar = g.VertScrollBarControl();
    ASSERT_TRUE(bar->Visible());
    EXPECT_EQ(bar->Position(), 0);
    // A line down scrolls the rows, not the record.
    g.ScrollRequest(true, scLineDown, 0);
    EXPECT_EQ(g.FirstShownRow(), g.TitleRowCount() + 1);
    EXPECT_GT(bar->Position(), 0);
    EXPECT_EQ(f.CurrentName(), "Огни");
    g.ScrollRequest(true, scBottom, 0);
    EXPECT_EQ(bar->Position(), bar->Max());
    EXPECT_EQ(f.CurrentName(), "Огни");
}

TEST(DBGridTree, FilterCellsDropAListDownInTreeMode)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    g.STFilter()->SetVisible(true);
    TColumnLt* quantity = g.Columns()->Items(1);
    EXPECT_TRUE(quantity->STFilter()->HasDropDown());
    g.ShowFilterEditor(quantity);
    TInplaceFilterEditLt* editor = g.FilterEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->EditButton()->Visible());
    EXPECT_TRUE(editor->DropDownBox()->Sizable());
    editor->DropDown();
    TStrings* items = editor->Items();
    ASSERT_GE(items->Count(), 4);
    EXPECT_EQ(items->Strings(items->Count() - 4), "(Пустые)");
    EXPECT_EQ(items->Strings(items->Count() - 1), "(Очистить фильтр)");
    editor->PopupList()->SetItemIndex(items->IndexOf("(Не пустые)"));
    editor->CloseUp(true);
    EXPECT_EQ(editor->Text(), "<>Null");
    g.HideFilterEditor();

    // The same table shown flat still gives the values of its fields.
    f.Tree->SetTreeViewMode(false);
    EXPECT_TRUE(quantity->STFilter()->HasDropDown());
    g.ShowFilterEditor(quantity);
    editor = g.FilterEditor();
    EXPECT_TRUE(editor->EditButton()->Visible());
    editor->DropDown();
    items = editor->Items();
    ASSERT_GE(items->Count(), 5);
    EXPECT_EQ(items->Strings(0), "0") << "the quantities first, then the special items";
    EXPECT_EQ(items->Strings(items->Count() - 4), "(Пустые)");
    editor->CloseUp(false);
    g.HideFilterEditor();
}

TEST(DBGridTree, FindDialogOffersTheTreeRange)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    f.Key(Qt::Key_F, Qt::ControlModifier);
    TDBGridLtFindDlg* dialog = DBGridLtFindDlg();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Visible());
    EXPECT_TRUE(dialog->lblTreeFindRange->Visible());
    EXPECT_TRUE(dialog->dbcTreeFindRange->Visible());
    EXPECT_EQ(dialog->dbcTreeFindRange->Items()->Strings(0), "Во всех ветвях");
    EXPECT_GE(dialog->ClientHeight(), dialog->dbcTreeFindRange->Top() + dialog->dbcTreeFindRange->Height());
    // The label's words are on the picture of the dialog.
    QApplication::processEvents();
    const QImage image = dialog->Widget()->grab().toImage();
    const TRect label{dialog->lblTreeFindRange->Left(), dialog->lblTreeFindRange->Top(),
                      dialog->lblTreeFindRange->Left() + dialog->lblTreeFindRange->Width(),
                      dialog->lblTreeFindRange->Top() + dialog->lblTreeFindRange->Height()};
    EXPECT_GT(InkPixels(image, label), 20);
    // The search walks the tree's rows.
    dialog->cbText->SetText("Лампа 2");
    QTest::mouseClick(dialog->bFind->Widget(), Qt::LeftButton);
    EXPECT_EQ(f.CurrentName(), "Лампа 2");
    EXPECT_EQ(g.Row(), f.GridRow(3));

    // Over the same dataset shown flat the range is gone again.
    dialog->Close();
    f.Tree->SetTreeViewMode(false);
    g.SetFocus();
    f.Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(dialog->Visible());
    EXPECT_FALSE(dialog->lblTreeFindRange->Visible());
    EXPECT_FALSE(dialog->dbcTreeFindRange->Visible());
    EXPECT_EQ(dialog->ClientHeight(), dialog->dbcTreeFindRange->Top());
    delete dialog;
}

TEST(DBGridTree, CtrlKeysGoToTheRowsOnScreen)
{
    TTreeGrid f(320, 100);
    TDBGridLt& g = *f.Grid;
    f.Tree->SetRowNodeExpanded(4, true);
    const int page = g.VisibleDataRowCount();
    g.SetFirstShownRow(g.FirstShownRow() + 2);
    f.Tree->MoveBy(3);   // on screen, third row shown
    f.Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(f.Tree->RecNo(), 2 + page);
    EXPECT_EQ(g.FirstShownRow(), f.GridRow(2));
    f.Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(f.Tree->RecNo(), 3);
}

TEST(DBGridTree, ToolTipsMeasureTheTextBesideTheIndent)
{
    TTreeGrid f;
    TDBGridLt& g = *f.Grid;
    TColumnLt* name = g.Columns()->Items(0);
    name->SetToolTips(true);
    TCanvas canvas;
    canvas.Font()->Assign(name->Font());
    // Wide enough for Лампа 1 without its indent, too narrow with it.
    name->SetWidth(canvas.TextWidth("Лампа 1") + 3 * TCustomDBGridLt::kTreeLevelWidth - 10);
    EXPECT_EQ(g.CellToolTipText(g.IndicatorOffset(), f.GridRow(2)), "Лампа 1");
    EXPECT_EQ(g.CellToolTipText(g.IndicatorOffset(), f.GridRow(5)), "");
    EXPECT_EQ(f.Tree->OpenInstantReads(), 0);
}
