// The data grid in tree mode: a dataset that offers IMemTableLt and shows a
// tree gives the grid its rows (every row of the tree, scrolled by the
// engine), the current row and the row each cell paints. The first visible
// column shows the tree: 18 pixels a level of lines and the node's sign,
// which a press or the *, + and - keys turn; the wheel scrolls the rows.
#include <algorithm>

#include <QGuiApplication>

#include "dbcontrols/treeglyphs.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "platform/data/dataset.h"

namespace {
// The glyphs of PaintTreeGlyph: a box with a minus, its plus twin three
// kinds on, and the lines-only kinds.
constexpr int kBoxLinesAboveBelow = 0;
constexpr int kBoxLineAbove = 1;
constexpr int kBoxLineBelow = 2;
constexpr int kPlusOffset = 3;
constexpr int kLeafAboveBelow = 6;
constexpr int kLeafAbove = 7;
constexpr int kLeafBelow = 8;
constexpr int kLineThrough = 9;

int NodeGlyph(bool HasChildren, bool Expanded, bool Above, bool Below)
{
    if (!HasChildren)
        return Above && Below ? kLeafAboveBelow : Below && !Above ? kLeafBelow : kLeafAbove;
    const int box = Above && Below ? kBoxLinesAboveBelow : Below && !Above ? kBoxLineBelow : kBoxLineAbove;
    return Expanded ? box : box + kPlusOffset;
}
} // namespace

void TCustomDBGridLt::RefreshTreeTable()
{
    TDataSet* dataSet = FDataLink->DataSet();
    if (dataSet && dataSet->ComponentState().Contains(csDestroying))
        dataSet = nullptr;
    FMemTable = Supports<IMemTableLt>(dataSet);
    FMemTableDataSet = FMemTable ? dataSet : nullptr;
}

IMemTableLt* TCustomDBGridLt::TreeTable() const
{
    if (!FMemTable || !FDataLink->Active() || FDataLink->DataSet() != FMemTableDataSet)
        return nullptr;
    return FMemTable->GetTreeViewModeActive() ? FMemTable : nullptr;
}

int TCustomDBGridLt::DataRowCount() const
{
    if (IMemTableLt* tree = TreeTable())
        return tree->InstantReadRowCount();
    return FDataLink->RecordCount();
}

int TCustomDBGridLt::CurrentDataRow() const
{
    if (IMemTableLt* tree = TreeTable())
        return tree->GetInstantReadCurRow();
    return FDataLink->ActiveRecord();
}

int TCustomDBGridLt::FirstShownDataRow() const
{
    return TreeMode() ? FirstShownRow() - FTitleOffset : 0;
}

int TCustomDBGridLt::ShownDataRowCount() const
{
    if (!TreeMode())
        return FDataLink->RecordCount();
    return std::max(0, std::min(VisibleDataRowCount(), DataRowCount() - FirstShownDataRow()));
}

TColumnLt* TCustomDBGridLt::TreeColumn() const
{
    return FVisibleColumns.Count() > 0 ? FVisibleColumns.Items(0) : nullptr;
}

int TCustomDBGridLt::TreeIndent(const TColumnLt* Column, int DataRow) const
{
    IMemTableLt* tree = TreeTable();
    if (!tree || !Column || Column != TreeColumn() || DataRow < 0 || DataRow >= tree->InstantReadRowCount())
        return 0;
    return tree->GetRowNodeLevel(DataRow) * kTreeLevelWidth;
}

void TCustomDBGridLt::DrawTreeIndent(TCanvas& Canvas, const TRect& Rect, int DataRow, TColor Background)
{
    IMemTableLt* tree = TreeTable();
    Canvas.Brush()->SetColor(Background);
    Canvas.FillRect(Rect);
    if (!tree)
        return;
    const int level = tree->GetRowNodeLevel(DataRow);
    Canvas.SaveState();
    Canvas.IntersectClipRect(Rect);
    // The lines keep showing on the current cell's shadow colour.
    Canvas.Pen()->SetColor(ColorToRGB(Background) == ColorToRGB(clBtnShadow) ? clBtnFace : clBtnShadow);
    // From the node's own slot leftwards: its sign, then a line through
    // every slot whose ancestor has siblings still to come.
    int node = DataRow;
    for (int slot = level; slot >= 1 && node >= 0; --slot) {
        const TRect r{Rect.Left + (slot - 1) * kTreeLevelWidth, Rect.Top, Rect.Left + slot * kTreeLevelWidth,
                      Rect.Bottom};
        const bool last = tree->GetRowNodeIsLast(node);
        if (slot == level) {
            const bool above = DataRow > 0;
            PaintTreeGlyph(&Canvas, r, NodeGlyph(tree->GetRowNodeHasChildren(node), tree->GetRowNodeExpanded(node),
                                                 above, !last),
                           false, 1.0, 1.0, false);
        } else if (!last) {
            PaintTreeGlyph(&Canvas, r, kLineThrough, false, 1.0, 1.0, false);
        }
        node = tree->GetRowNodeParentRow(node);
    }
    Canvas.RestoreState();
}

TRect TCustomDBGridLt::TreeIndentRect(int DataRow) const
{
    TColumnLt* column = TreeColumn();
    const int indent = TreeIndent(column, DataRow);
    if (indent <= 0)
        return {};
    const int raw = ColumnToRaw(column);
    TRect cell = CellBounds(raw, DataRow + FTitleOffset);
    if (IsRectEmpty(cell))
        return {};
    if (CellIs3D(GetCellType(raw, DataRow + FTitleOffset), RawToDataColumn(raw)))
        InflateRect(cell, -1, -1);
    return {cell.Left, cell.Top, std::min(cell.Right, cell.Left + indent), cell.Bottom};
}

bool TCustomDBGridLt::ChangeTreeNode(int DataRow, int Expand)
{
    IMemTableLt* tree = TreeTable();
    if (!tree || DataRow < 0 || DataRow >= tree->InstantReadRowCount() || !tree->GetRowNodeHasChildren(DataRow))
        return false;
    const bool expanded = tree->GetRowNodeExpanded(DataRow);
    const bool wanted = Expand < 0 ? !expanded : Expand > 0;
    if (wanted == expanded)
        return true;
    // The rows change under the record: what the editor holds is posted
    // first, and a record that refuses it keeps the node as it is (the
    // error passes on).
    FDataLink->DataSet()->CheckBrowseMode();
    tree->SetRowNodeExpanded(DataRow, wanted);
    return true;
}

bool TCustomDBGridLt::TreeNodeClick(int DataRow, int X)
{
    const TRect indent = TreeIndentRect(DataRow);
    if (IsRectEmpty(indent) || X < indent.Right - kTreeLevelWidth || X >= indent.Right)
        return false;
    return ChangeTreeNode(DataRow, -1);
}

bool TCustomDBGridLt::TreeKeyDown(unsigned Key, TShiftState Shift)
{
    FTreeKeyCharPending = false;
    if (!TreeMode() || !Shift.Empty() || (Key != VK_MULTIPLY && Key != VK_ADD && Key != VK_SUBTRACT) ||
        !(QGuiApplication::keyboardModifiers() & Qt::KeypadModifier))
        return false;
    if (!ChangeTreeNode(CurrentDataRow(), Key == VK_MULTIPLY ? -1 : Key == VK_ADD ? 1 : 0))
        return false;
    // The key's character follows; it has done its work.
    FTreeKeyCharPending = true;
    return true;
}

bool TCustomDBGridLt::TreeKeyPress(char32_t Key)
{
    const bool treeChar = Key == U'*' || Key == U'+' || Key == U'-';
    if (FTreeKeyCharPending) {
        FTreeKeyCharPending = false;
        if (treeChar)
            return true;
    }
    if (!treeChar || !TreeMode() || SelectedColumn() != TreeColumn())
        return false;
    ChangeTreeNode(CurrentDataRow(), Key == U'*' ? -1 : Key == U'+' ? 1 : 0);
    return true;
}

bool TCustomDBGridLt::TreeMouseWheel(int Notches, const TMessage& Message)
{
    if (!TreeMode())
        return false;
    const TShiftState shift = MouseShiftState(LoWord(Message.WParam));
    const TPoint mouse = ScreenToClient(TPoint{static_cast<int16_t>(LoWord(Message.LParam)),
                                               static_cast<int16_t>(HiWord(Message.LParam))});
    const TMouseWheelUpDownEvent& event = Notches < 0 ? FOnMouseWheelDown : FOnMouseWheelUp;
    if (event) {
        bool handled = false;
        event(this, shift, mouse, handled);
        if (handled)
            return true;
    }
    const int step = shift.Contains(ssCtrl) ? VisibleDataRowCount() : 1;
    if (shift.Contains(ssShift))
        FDataLink->DataSet()->MoveBy(-Notches * step);
    else
        SetFirstShownRow(FirstShownRow() - Notches * step);
    return true;
}

int TCustomDBGridLt::TreeMovingLevel(int ToDataRow, int X)
{
    IMemTableLt* tree = TreeTable();
    const TColumnLt* column = TreeColumn();
    if (!tree || !column)
        return 0;
    // Between its neighbours a node may be no deeper than one below the
    // node above, and no shallower than the node below (which would else
    // become its child); within that the mouse's slot decides.
    const int count = tree->InstantReadRowCount();
    const int deepest = ToDataRow > 0 ? tree->GetRowNodeLevel(ToDataRow - 1) + 1 : 1;
    const int shallowest = std::min(deepest, ToDataRow < count ? tree->GetRowNodeLevel(ToDataRow) : 1);
    const int left = CellBounds(ColumnToRaw(column), FirstShownRow()).Left;
    const int slot = 1 + std::max(0, X - left) / kTreeLevelWidth;
    return std::clamp(slot, shallowest, deepest);
}
