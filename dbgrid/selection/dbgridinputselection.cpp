// The selection as keys and the mouse drive it: Shift with the arrows and
// clicks extends rows or a rectangle, Ctrl toggles rows, a press on the
// bottom strip of a title selects columns, dragging extends the selection
// and scrolls while the mouse is outside the data area.
#include <algorithm>
#include <cstdlib>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/selection/dbgridselection.h"
#include "platform/data/dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/qtsignals.h"

namespace {
// The first interval of the drag's auto-scroll timer.
constexpr unsigned kFirstScrollInterval = 60;
// A row or rectangle drag moves at most this many records per tick.
constexpr int kMaxScrollRecords = 8;
// The height of the strip at the bottom of a title that selects columns.
constexpr int kColumnSelectStrip = 5;

int Sign(int Value)
{
    // Gives -1, 0 or 1; e.g. Sign(-7) is -1, used as a one-record step.
    return (Value > 0) - (Value < 0);
}
} // namespace

bool TCustomDBGridLt::SelectsRows(bool InIndicator) const
{
    // Rows are selected from the indicator column, in row-select mode, or whenever rectangles are
    // not allowed; otherwise selection is a rectangle.
    return InIndicator || FOptions.Contains(dgRowSelect) || !FAllowedSelections.Contains(gstRectangle);
}

void TCustomDBGridLt::ClearSelectionForMove(TShiftState Shift)
{
    FKeySelecting = false;
    // Only an unshifted move clears, and only with dghClearSelection; ending FKeySelecting makes
    // the next Shift-move take a new anchor.
    if (FOptionsLt.Contains(dghClearSelection) && !Shift.Contains(ssShift))
        Selection()->Clear();
}

void TCustomDBGridLt::ExtendSelectionByRecords(int Distance)
{
    TDataSet* dataSet = FDataLink->DataSet();
    // Rectangle mode: unless a rectangle is already active, a Select with false sets its start at
    // the current cell, then one with true extends it to the record reached.
    if (!SelectsRows(false)) {
        TDBGridLtSelectionRect* rect = Selection()->Rect();
        if (Selection()->SelectionType() != gstRectangle)
            rect->Select(SelectedIndex(), dataSet->Bookmark(), false);
        MoveDataSetBy(Distance);
        rect->Select(SelectedIndex(), dataSet->Bookmark(), true);
        return;
    }
    // Rows: the anchor stays selected; stepping away from it selects the
    // row reached, stepping back towards it deselects the row left.
    TBookmarkListLt* rows = Selection()->Rows();
    const int step = Sign(Distance);
    for (int left = std::abs(Distance); left > 0; --left) {
        bool addAfter = true;
        // The first step of a Shift-move makes the current row the anchor and selects it.
        if (!FKeySelecting) {
            FKeySelectionAnchor = rows->CurrentBookmark();
            rows->SelectCurrentRow(true);
            FKeySelecting = true;
        } else {
            // addAfter is false only when the step moves back towards the anchor: e.g. anchor row
            // 5, current row 7, step -1 gives a compare sign of 1, equal to -step, so row 7 is
            // deselected before moving to 6; at the anchor the sign is 0, so it stays selected.
            addAfter = Sign(rows->CompareBookmarks(rows->CurrentBookmark(), FKeySelectionAnchor)) != -step;
            if (!addAfter)
                rows->SelectCurrentRow(false);
        }
        // MoveBy gives 0 at either end of the dataset; the row reached is still selected before
        // the loop stops.
        const bool moved = FDataLink->MoveBy(step) != 0;
        if (addAfter)
            rows->SelectCurrentRow(true);
        if (!moved)
            break;
    }
}

void TCustomDBGridLt::GoToColumn(int RawCol, TShiftState Shift)
{
    // Shift extends a rectangle only with multi-select, rectangle mode and a ready data link; any
    // other column move is a plain focus change.
    const bool extend =
        Shift.Contains(ssShift) && FOptions.Contains(dgMultiSelect) && !SelectsRows(false) && DataLinkReady();
    if (!extend) {
        ClearSelectionForMove(Shift);
        FocusCell(RawCol, Row(), true, true);
        return;
    }
    TDBGridLtSelectionRect* rect = Selection()->Rect();
    // A column move keeps the record, so the same bookmark serves both corners.
    const std::string bookmark = FDataLink->DataSet()->Bookmark();
    if (Selection()->SelectionType() != gstRectangle)
        rect->Select(SelectedIndex(), bookmark, false);
    FocusCell(RawCol, Row(), true, true);
    rect->Select(SelectedIndex(), bookmark, true);
}

// ---- clicks ----------------------------------------------------------------------

bool TCustomDBGridLt::ExtendRowSelectionByClick(TShiftState Shift, const TGridCoordLt& Cell)
{
    // Handles only Shift-clicks with multi-select on the indicator or in row-select mode; any
    // other click gives false.
    if (!Shift.Contains(ssShift) || !FOptions.Contains(dgMultiSelect) ||
        !(Cell.X < FIndicatorOffset || FOptions.Contains(dgRowSelect)))
        return false;
    TBookmarkListLt* rows = Selection()->Rows();
    // The starting row is selected too, then each row walked to the clicked one; e.g. from grid
    // row 4 to 7 rows 4 to 7 end up selected, fewer if the dataset ends.
    rows->SelectCurrentRow(true);
    const int step = Sign(Cell.Y - Row());
    for (int left = std::abs(Cell.Y - Row()); left > 0; --left) {
        if (FDataLink->MoveBy(step) == 0)
            break;
        rows->SelectCurrentRow(true);
    }
    return true;
}

void TCustomDBGridLt::SelectByClick(TMouseButton Button, TShiftState Shift, const TGridCoordLt& Cell)
{
    FKeySelecting = false;
    const bool inIndicator = Cell.X < FIndicatorOffset;
    const bool multi = FOptions.Contains(dgMultiSelect);
    const bool rowsMode = multi && SelectsRows(inIndicator);
    const bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
    TBookmarkListLt* rows = Selection()->Rows();
    // A press on a selected row (where rows are selected, or anywhere on a
    // grid that drags itself) waits: a move drags the rows, a release
    // without one is a click on the selection.
    if ((rowsMode || FAutoDragPress) && !shift && Selection()->SelectionType() == gstRecordBookmarks &&
        rows->IsCurrentRowSelected()) {
        // The press stays pending until ReleaseOnSelectedRow clears this flag or a move drags the
        // rows.
        FClickedSelectedRow = true;
        return;
    }
    const std::string bookmark = FDataLink->DataSet()->Bookmark();
    const int dataCol = RawToDataColumn(Cell.X);
    bool kept = false;
    if (!ctrl && !shift && FOptionsLt.Contains(dghClearSelection)) {
        // A right-click on a cell already selected keeps the selection and ends here; any other
        // plain click clears it first.
        kept = Button == mbRight && Selection()->IsCellSelected(dataCol, bookmark);
        if (!kept)
            Selection()->Clear();
    }
    // Only left presses with multi-select go on to start a selection drag.
    if (Button != mbLeft || kept || !multi)
        return;
    if (!rowsMode) {
        // Shift extends the rectangle to the clicked cell; without Shift the click starts a new
        // one.
        Selection()->Rect()->Select(SelectedIndex(), bookmark, shift);
        FDragMode = TDragModeLt::RectSelect;
        return;
    }
    if (!shift) {
        // Ctrl, or a grid that does not clear on click, toggles the row; a plain click in a
        // clearing grid selects it.
        const bool toggle = ctrl || !FOptionsLt.Contains(dghClearSelection);
        rows->SelectCurrentRow(toggle ? !rows->IsCurrentRowSelected() : true);
    }
    // The row's state after the click decides what the drag does to each row it passes: select or
    // deselect.
    FDragSelects = rows->IsCurrentRowSelected();
    FDragMode = TDragModeLt::RowSelect;
}

bool TCustomDBGridLt::OnColumnSelectStrip(int X, int Y, int& RawCol) const
{
    RawCol = -1;
    // Column selection needs gstColumns allowed, titles shown, no row-select mode and run time.
    if (!FAllowedSelections.Contains(gstColumns) || FOptions.Contains(dgRowSelect) || !FOptions.Contains(dgTitles) ||
        Designing())
        return false;
    const TGridCoordLt cell = MouseToCell(X, Y);
    // Only the bottom kColumnSelectStrip pixels of a data column's title count; e.g. a title whose
    // bottom is 24 accepts Y from 19 on.
    if (cell.Y != 0 || cell.X < FIndicatorOffset || cell.X >= ColCount() ||
        RawToDataColumn(cell.X) >= FColumns->Count() || Y < CellBounds(cell.X, 0).Bottom - kColumnSelectStrip)
        return false;
    int sizing = -1;
    // A column-sizing border takes precedence over the strip.
    if (OnColumnSizingBorder(X, Y, sizing))
        return false;
    RawCol = cell.X;
    return true;
}

bool TCustomDBGridLt::OnRowSelectIndicator(int X, int Y) const
{
    if (!FOptions.Contains(dgMultiSelect) || FIndicatorOffset == 0)
        return false;
    const TGridCoordLt cell = MouseToCell(X, Y);
    // Any row from the first data row down, within the indicator columns.
    return cell.X >= 0 && cell.X < FIndicatorOffset && cell.Y >= FTitleOffset && cell.Y < RowCount();
}

void TCustomDBGridLt::SelectColumnByClick(TShiftState Shift, int RawCol)
{
    TColumnLt* column = FColumns->Items(RawToDataColumn(RawCol));
    TDBGridLtSelectionCols* columns = Selection()->ColumnList();
    // Shift extends the column selection to this column, Ctrl toggles it, a plain click selects
    // it; each starts a column drag.
    if (Shift.Contains(ssShift))
        columns->ShiftSelectTo(column);
    else if (Shift.Contains(ssCtrl))
        columns->ToggleColumn(column);
    else
        columns->SelectColumn(column, false);
    FDragMode = TDragModeLt::ColSelect;
}

void TCustomDBGridLt::DragColumnSelectionTo(int X)
{
    int dx = 0, dy = 0;
    // Outside the data area the timer scrolls and extends; it starts at kFirstScrollInterval and
    // DataAutoScroll then adapts the interval.
    if (OutsideDataArea(X, 0, dx, dy)) {
        if (!FDataScrollTimer.Running()) {
            FDataScrollTimer.SetOnTimer([this] { Guarded(this, [this] { DataAutoScroll(); }); });
            FDataScrollTimer.Start(kFirstScrollInterval);
        }
        return;
    }
    FDataScrollTimer.Stop();
    // Inside the data area the column under the mouse, in logical coordinates, joins the selection
    // directly.
    ExtendColumnSelectionTo(HorzAxis().CellAt(LogicalX(X)));
}

void TCustomDBGridLt::ExtendColumnSelectionTo(int RawCol)
{
    // Indicator columns and raw columns past the column list are ignored.
    if (RawCol >= FIndicatorOffset && RawToDataColumn(RawCol) < FColumns->Count())
        Selection()->ColumnList()->ShiftSelectTo(FColumns->Items(RawToDataColumn(RawCol)));
}

void TCustomDBGridLt::ReleaseOnSelectedRow(TShiftState Shift)
{
    FClickedSelectedRow = false;
    // FDragStart is where the press happened: Ctrl toggles that row when rows are clicked into the
    // selection, otherwise a clearing grid drops the whole selection.
    const bool inIndicator = MouseToCell(FDragStart.X, FDragStart.Y).X < FIndicatorOffset;
    if (Shift.Contains(ssCtrl) && (FOptions.Contains(dgRowSelect) || inIndicator))
        Selection()->Rows()->SelectCurrentRow(!Selection()->Rows()->IsCurrentRowSelected());
    else if (FOptionsLt.Contains(dghClearSelection))
        Selection()->Clear();
}

// ---- dragging --------------------------------------------------------------------

void TCustomDBGridLt::ExtendDragSelection(int Records, int Columns)
{
    TDataSet* dataSet = FDataLink->DataSet();
    // A row drag gives every row it enters the same state, FDragSelects, moving one record at a
    // time so none is skipped.
    if (FDragMode == TDragModeLt::RowSelect) {
        TBookmarkListLt* rows = Selection()->Rows();
        const int step = Sign(Records);
        for (int left = std::abs(Records); left > 0; --left) {
            if (FDataLink->MoveBy(step) == 0)
                break;
            rows->SelectCurrentRow(FDragSelects);
        }
        return;
    }
    // A rectangle drag jumps with one MoveBy and clamps the column to the data columns, then
    // extends the rectangle to the new cell.
    if (Records != 0)
        FDataLink->MoveBy(Records);
    if (Columns != 0)
        FocusCell(std::clamp(Col() + Columns, FIndicatorOffset, ColCount() - 1), Row(), true, true);
    Selection()->Rect()->Select(SelectedIndex(), dataSet->Bookmark(), true);
}

bool TCustomDBGridLt::OutsideDataArea(int X, int Y, int& DistanceX, int& DistanceY) const
{
    // The frozen columns are part of the data area: a drag down them selects.
    const TGridAxisLt h = HorzAxis(), v = VertAxis();
    // Distances are signed pixels: negative before the frozen boundary, positive from the grid
    // boundary on, e.g. Y 305 with GridBoundary 300 gives 6; column drags ignore Y and row drags
    // ignore X.
    X = LogicalX(X);
    DistanceY = 0;
    if (FDragMode != TDragModeLt::ColSelect)
        DistanceY = Y < v.FrozenBoundary ? Y - v.FrozenBoundary : Y >= v.GridBoundary ? Y - v.GridBoundary + 1 : 0;
    DistanceX = 0;
    if (FDragMode == TDragModeLt::RectSelect || FDragMode == TDragModeLt::ColSelect)
        DistanceX = X < h.FrozenBoundary ? X - h.FrozenBoundary : X >= h.GridBoundary ? X - h.GridBoundary + 1 : 0;
    return DistanceX != 0 || DistanceY != 0;
}

void TCustomDBGridLt::DragSelectionTo(int X, int Y)
{
    int dx = 0, dy = 0;
    if (OutsideDataArea(X, Y, dx, dy)) {
        if (!FDataScrollTimer.Running()) {
            FDataScrollTimer.SetOnTimer([this] { Guarded(this, [this] { DataAutoScroll(); }); });
            FDataScrollTimer.Start(kFirstScrollInterval);
        }
        return;
    }
    FDataScrollTimer.Stop();
    const TGridCoordLt cell = MouseToCell(X, Y);
    // Title rows and positions past the last row change nothing.
    if (cell.Y < FTitleOffset || cell.Y >= RowCount())
        return;
    // Only rectangle drags follow the mouse across columns; row drags track only the record.
    const int columns = FDragMode == TDragModeLt::RectSelect && cell.X >= FIndicatorOffset ? cell.X - Col() : 0;
    if (cell.Y != Row() || columns != 0)
        ExtendDragSelection(cell.Y - Row(), columns);
}

void TCustomDBGridLt::DataAutoScroll()
{
    int dx = 0, dy = 0;
    const bool columns = FDragMode == TDragModeLt::ColSelect;
    // The timer stops itself once the drag has ended, the data link is not ready (column drags
    // don't need it) or the mouse is back inside.
    if (FDragMode == TDragModeLt::None || !(columns || DataLinkReady()) ||
        !OutsideDataArea(FDragMouse.X, FDragMouse.Y, dx, dy)) {
        FDataScrollTimer.Stop();
        return;
    }
    const int distance = std::max(std::abs(dx), std::abs(dy));
    if (columns) {
        // One column a tick towards the mouse, the one scrolled in joining.
        ScrollRequest(false, dx < 0 ? scLineUp : scLineDown, 0);
        const TGridAxisLt h = HorzAxis();
        ExtendColumnSelectionTo(dx < 0 ? h.FirstShown : h.LastShown);
    } else if (FDragMode == TDragModeLt::RecordMoving) {
        // Record moving scrolls a row at a time and moves its line along.
        ScrollRequest(true, dy < 0 ? scLineUp : scLineDown, 0);
        TrackRecordMoving(FDragMouse.X, FDragMouse.Y);
    } else {
        // Records per tick grow with distance as dy / 6, at most kMaxScrollRecords: 30 px gives 5,
        // 60 px gives 8, under 6 px none; sideways it moves one column.
        ExtendDragSelection(Sign(dy) * std::min(kMaxScrollRecords, std::abs(dy) / 6), Sign(dx));
    }
    // The interval shrinks with distance and stops at 0: 200 - 15 * distance for records, so 10 px
    // gives 50; column drags take 10 per pixel.
    const unsigned interval = static_cast<unsigned>(std::max(0, 200 - (columns ? 10 : 15) * distance));
    if (FDataScrollTimer.Interval() != interval)
        FDataScrollTimer.SetInterval(interval);
}

// ---- deleting ----------------------------------------------------------------------

void TCustomDBGridLt::DeleteRecordsConfirmed()
{
    TDataSet* dataSet = FDataLink->DataSet();
    // Needs a modifiable dataset with a record and deleting allowed.
    if (!CanModifyDataSet() || dataSet->IsEmpty() || !FAllowedOperations.Contains(alopDeleteLt))
        return;
    TBookmarkListLt* rows = Selection()->Rows();
    const int marked = rows->BookmarkCount();
    // Two or more marked rows get the plural question; Cancel ends without deleting.
    if (FOptions.Contains(dgConfirmDelete) &&
        MessageDlg(marked >= 2 ? "Delete all selected records?" : "Delete record?", mtConfirmation, mbOKCancel, 0) ==
            mrCancel)
        return;
    // With no rows marked the current record is deleted instead.
    if (marked > 0)
        rows->DeleteRecords();
    else
        dataSet->Delete();
}
