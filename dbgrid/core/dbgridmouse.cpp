// The data grid's mouse: title buttons and sort marking, clicks on data
// cells (moving the dataset, selecting, stepping check-box and image
// cells), live column sizing, the double click that fits a column, and the
// cursor over sizing borders and the strips that select columns and rows.
#include <algorithm>
#include <cstdlib>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/gridimageslt.h"
#include "dbgrid/engine/inplaceedit.h"
#include "platform/data/field.h"
#include "platform/rtl/clocks.h"
#include "platform/ui/menus.h"

namespace {
// How far a held title button moves before it becomes a column move.
constexpr int kTitleMoveThreshold = 3;
// The width of a column border's sizing zone in the titles.
constexpr int kSizingZone = 7;
} // namespace

// Hit-tests the title rows for a column's right border. On a hit, RawCol is set to the raw column
// whose edge lies under X and the result is true; on a miss it stays -1.
bool TCustomDBGridLt::OnColumnSizingBorder(int X, int Y, int& RawCol) const
{
    RawCol = -1;
    // Sizing needs the resize option or design time, at least one title row, and some rows at all.
    if (!(FOptions.Contains(dgColumnResize) || Designing()) || FTitleOffset == 0 || RowCount() == 0)
        return false;
    X = LogicalX(X);
    const TGridAxisLt v = VertAxis();
    // Only points above the vertical axis's fixed boundary qualify, so a point in the data rows is
    // never on a sizing border.
    if (Y < 0 || Y >= v.FixedBoundary)
        return false;
    const TGridAxisLt h = HorzAxis();
    const int line = GridLineWidth();
    // The zone is never narrower than a grid line, so thick lines stay grabbable.
    const int zone = std::max(kSizingZone, line);
    // The scan starts past the indicator, so the indicator's edge is never offered. When zones
    // overlap, the leftmost column found wins.
    for (int raw = FIndicatorOffset; raw < ColCount(); ++raw) {
        const int start = h.CellStart(raw);
        // Columns with a negative start are skipped and report no border.
        if (start < 0)
            continue;
        const int border = start + h.Extent(raw);
        // The zone sits around the border. With kSizingZone 7 and a 1-pixel line, from is border-3
        // and zone is 7, so X from border-3 to border+3 hits. With a 9-pixel line, (7-9)/2
        // truncates to -1, so X from border+1 to border+9 hits.
        const int from = border - (kSizingZone - line) / 2;
        if (X >= from && X < from + zone) {
            RawCol = raw;
            return true;
        }
    }
    return false;
}

// Sets the width during traced sizing from the mouse's logical x minus FSizingStart, never below
// 1.
void TCustomDBGridLt::SizeColumnLive(int X)
{
    int width = std::max(1, LogicalX(X) - FSizingStart);
    // With auto-fit widths, the width is capped so this column and every column right of it still
    // fit the client extent. With ClientExtent 500, the column starting at 100 and 250 to its
    // right, the cap is 150, and it is never below 1.
    if (FAutoFitColWidths) {
        const TGridAxisLt h = HorzAxis();
        int right = 0;
        for (int raw = FSizingCol + 1; raw < ColCount(); ++raw)
            right += h.Span(raw);
        width = std::min(width, std::max(1, h.ClientExtent - h.CellStart(FSizingCol) - right));
    }
    // Nothing is set if no column maps to the sizing column.
    if (TColumnLt* column = FColumns->Items(RawToDataColumn(FSizingCol)))
        column->SetWidth(width);
}

// Collects the columns a border double click should fit. These are the selected columns when whole
// columns are selected, every visible column when all is selected, and none otherwise. The clicked
// column is then added once if absent.
TColumnsLtList TCustomDBGridLt::ColumnsToFit(TColumnLt* Clicked) const
{
    TColumnsLtList list;
    if (Selection()->SelectionType() == gstColumns) {
        for (TColumnLt* column : *Selection()->ColumnList())
            list.Add(column);
    } else if (Selection()->SelectionType() == gstAll) {
        for (TColumnLt* column : FVisibleColumns)
            list.Add(column);
    }
    if (list.IndexOf(Clicked) < 0)
        list.Add(Clicked);
    return list;
}

// ---- titles ------------------------------------------------------------------------

void TCustomDBGridLt::CheckTitleButton(int ACol, bool& Enabled)
{
    // An out-of-range index disables the button without asking the handler.
    if (ACol < 0 || ACol >= FColumns->Count()) {
        Enabled = false;
        return;
    }
    // The handler may overwrite Enabled; with no handler the caller's value stands.
    if (FOnCheckButton)
        FOnCheckButton(this, ACol, FColumns->Items(ACol), Enabled);
}

void TCustomDBGridLt::TitleBtnClick(int ACol, TColumnLt* Column)
{
    if (FOnTitleBtnClick)
        FOnTitleBtnClick(this, ACol, Column);
}

void TCustomDBGridLt::TitleClick(TColumnLt* Column)
{
    if (FOnTitleClick)
        FOnTitleClick(Column);
}

void TCustomDBGridLt::CellClick(TColumnLt* Column)
{
    if (FOnCellClick)
        FOnCellClick(Column);
}

void TCustomDBGridLt::DoSortMarkingChanged()
{
    if (FOnSortMarkingChanged)
        FOnSortMarkingChanged(this);
}

// Fires a sort-marking change held back by Ctrl-clicks. The flag is cleared first, so a held
// change is announced at most once.
void TCustomDBGridLt::AnnounceHeldSortMarking()
{
    if (!FSortChangePending)
        return;
    FSortChangePending = false;
    DoSortMarkingChanged();
}

// Presses a title button only outside design time, for a real column, and when the column's
// TitleButton setting, as the check handler may change it, allows it.
void TCustomDBGridLt::PressTitle(const TGridCoordLt& Cell)
{
    const int dataCol = RawToDataColumn(Cell.X);
    if (dataCol < 0 || dataCol >= FColumns->Count() || Designing())
        return;
    bool enabled = FColumns->Items(dataCol)->Title()->TitleButton();
    CheckTitleButton(dataCol, enabled);
    if (!enabled)
        return;
    // The raw column is kept so ReleaseTitle, MouseMove and CancelMouseOperation can repaint that
    // title cell and act on it.
    FPressedTitleCol = Cell.X;
    FTitleButtonDown = true;
    RepaintCell(Cell.X, Cell.Y);
}

void TCustomDBGridLt::ReleaseTitle(TShiftState Shift, const TGridCoordLt& Cell)
{
    // The press state is read and cleared first, so every early return below leaves no title
    // pressed.
    const int pressed = FPressedTitleCol;
    const bool down = FTitleButtonDown;
    FPressedTitleCol = -1;
    FTitleButtonDown = false;
    if (pressed < 0)
        return;
    RepaintCell(pressed, 0);
    // A click counts only if the button is still down and the release is on the same column within
    // the title rows. MouseMove clears the down flag when the press turns into a column move.
    if (!down || Cell.X != pressed || Cell.Y < 0 || Cell.Y >= FTitleOffset)
        return;
    const int dataCol = RawToDataColumn(pressed);
    TColumnLt* column = FColumns->Items(dataCol);
    TitleBtnClick(dataCol, column);
    if (!FOptionsLt.Contains(dghAutoSortMarking))
        return;
    const bool ctrl = Shift.Contains(ssCtrl);
    // Ctrl adds to other columns' markers only when multi-sort marking is on; otherwise the marker
    // advances alone.
    column->Title()->AdvanceSortMarker(ctrl && FOptionsLt.Contains(dghMultiSortMarking));
    Invalidate();
    // A Ctrl-click holds the event so several Ctrl-clicks can be announced together through
    // AnnounceHeldSortMarking. A plain click announces at once and drops any held change.
    if (ctrl) {
        FSortChangePending = true;
        return;
    }
    FSortChangePending = false;
    DoSortMarkingChanged();
}

// ---- the mouse -----------------------------------------------------------------------

void TCustomDBGridLt::CancelMouseOperation()
{
    // Ends whatever press is in progress. A record move is ended with false, and all press and
    // drag state is reset so the next MouseDown starts clean.
    if (FDragMode == TDragModeLt::RecordMoving)
        EndRecordMoving(false);
    FDragMode = TDragModeLt::None;
    FDataScrollTimer.Stop();
    FMovingColumn = nullptr;
    FCheckCellDown = {-1, -1};
    FClickedSelectedRow = false;
    FRowDragPending = false;
    if (FPressedTitleCol >= 0)
        RepaintCell(FPressedTitleCol, 0);
    FPressedTitleCol = -1;
    FTitleButtonDown = false;
}

// Routes a press by priority: double click, sizing border, column-select strip, filter row,
// titles, tree nodes, record moving, then data cells. Each branch passes the press to an
// ancestor's MouseDown before it returns.
void TCustomDBGridLt::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!Designing() && CanFocus()) {
        // The filter editor, while open, takes the focus back: it counts.
        SetFocus();
        // If the grid did not get the focus, the press is dropped and the mouse capture released.
        if (!IsActiveControl() && !FilterEditorFocused()) {
            ReleaseCapture();
            return;
        }
    }
    FDragStart = FDragMouse = {X, Y};
    if (Button == mbLeft)
        RememberMouseDown(ClientToScreen(TPoint{X, Y}), static_cast<int>(GetTickCount()));
    FCheckCellDown = {-1, -1};
    FClickedSelectedRow = false;
    FRowDragPending = false;
    const TGridCoordLt cell = MouseToCell(X, Y);
    const bool dataCell = cell.X >= FIndicatorOffset && cell.Y >= FTitleOffset && cell.Y < RowCount();
    const bool titleCell = cell.Y >= 0 && cell.Y < FTitleOffset;
    if (FInplaceSearching && dataCell)
        StopInplaceSearch();
    if (FilterEditMode() && cell.Y != FilterRow())
        HideFilterEditor();

    // A left double click fits columns when it lands on a sizing border with
    // dghDblClickOptimizeColWidth. Otherwise, on a check or image cell whose column steps on
    // double click, it moves to that record and steps the value, backwards with Shift.
    if (Button == mbLeft && Shift.Contains(ssDouble)) {
        HideEditor();
        int sized = -1;
        const bool optimise = FOptionsLt.Contains(dghDblClickOptimizeColWidth) && OnColumnSizingBorder(X, Y, sized);
        if (optimise) {
            OptimizeColsWidth(ColumnsToFit(FColumns->Items(RawToDataColumn(sized))));
        } else if (dataCell && IsCheckOrImageCell(cell.X) &&
                   FColumns->Items(RawToDataColumn(cell.X))->DblClickNextVal() && DataLinkReady()) {
            if (cell.Y != Row())
                FDataLink->MoveBy(cell.Y - Row());
            FocusCell(cell.X, Row(), true, true);
            StepCellValue(!Shift.Contains(ssShift));
        }
        // DblClick is not raised when the double click fitted columns.
        if (!optimise)
            TCustomControl::DblClick();
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }

    int sizingCol = -1;
    if (Button == mbLeft && OnColumnSizingBorder(X, Y, sizingCol)) {
        // Pending edits go into the record before any width changes.
        if (DataLinkReady())
            FDataLink->UpdateRecord();
        if (FOptionsLt.Contains(dghTraceColSizing)) {
            FDragMode = TDragModeLt::ColSizing;
            FSizingCol = sizingCol;
            // The width follows the mouse as it stood off the border.
            FSizingStart = LogicalX(X) - HorzAxis().Extent(sizingCol);
            TCustomControl::MouseDown(Button, Shift, X, Y);
        } else {
            TCustomGridLt::MouseDown(Button, Shift, X, Y);
        }
        return;
    }

    int selectedCol = -1;
    if (Button == mbLeft && OnColumnSelectStrip(X, Y, selectedCol)) {
        SelectColumnByClick(Shift, selectedCol);
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }

    // A left click on a filter cell opens that column's filter editor instead of selecting.
    if (Button == mbLeft && cell.Y == FilterRow() && cell.X >= FIndicatorOffset) {
        TColumnLt* column = FColumns->Items(RawToDataColumn(cell.X));
        if (HasFilterCell(column)) {
            ShowFilterEditor(column);
            TCustomControl::MouseDown(Button, Shift, X, Y);
            return;
        }
    }

    if (titleCell) {
        if (Button == mbLeft && cell.X >= FIndicatorOffset) {
            PressTitle(cell);
            // A pressed title button keeps the press from the base grid, so no column move starts
            // until MouseMove sees the threshold passed.
            if (FTitleButtonDown) {
                TCustomControl::MouseDown(Button, Shift, X, Y);
                return;
            }
        }
        if (FOptions.Contains(dgColumnResize) || Designing()) {
            // With multi-select, a left click on the indicator's title clears any selection, or
            // selects all when nothing is selected.
            if (Button == mbLeft && cell.X < FIndicatorOffset && FOptions.Contains(dgMultiSelect) &&
                DataLinkReady() && FAllowedSelections.Contains(gstAll)) {
                if (Selection()->SelectionType() != gstNon)
                    Selection()->Clear();
                else
                    Selection()->SelectAll();
            }
            if (DataLinkReady())
                FDataLink->UpdateRecord();
            const int movedFrom = cell.X;
            // The column and its index are kept so MouseUp can tell whether the base grid's drag
            // moved it.
            FMovingColumn = movedFrom >= FIndicatorOffset ? FColumns->Items(RawToDataColumn(movedFrom)) : nullptr;
            FMovingColumnIndex = FMovingColumn ? FMovingColumn->Index() : -1;
            // The base grid always gets a left press, so a right press in the titles can also
            // start a column move.
            TCustomGridLt::MouseDown(mbLeft, Shift - TShiftState{ssRight} + TShiftState{ssLeft}, X, Y);
            return;
        }
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }

    if (Button == mbLeft && cell.Y >= FTitleOffset && TreeNodeClick(cell.Y - FTitleOffset, X)) {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (Button == mbLeft && StartRecordMoving(Shift, cell)) {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (cell.Y >= FTitleOffset && cell.X >= 0 && DataLinkReady()) {
        ClickDataCell(Button, Shift, cell);
        if (Button == mbLeft && !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl))
            PressPaintedEditButton(cell, X);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomDBGridLt::ClickDataCell(TMouseButton Button, TShiftState Shift, const TGridCoordLt& Cell)
{
    // This is read before the dataset moves: a second click on the current cell opens the editor.
    const bool wasCurrent = Cell.X == Col() && Cell.Y == Row();
    FDataLink->UpdateRecord();
    HideEditor();
    // When the click extends a row selection the dataset stays put; otherwise it moves by the row
    // difference. From row 5, a click on row 8 is MoveBy(3).
    if (!ExtendRowSelectionByClick(Shift, Cell) && Cell.Y != Row())
        FDataLink->MoveBy(Cell.Y - Row());
    if (Cell.X >= FIndicatorOffset)
        FocusCell(Cell.X, Row(), true, true);
    SelectByClick(Button, Shift, Cell);
    // A drag of selected rows may start only from a click on a selected row with FAutoDragPress
    // set.
    FRowDragPending = FClickedSelectedRow && FAutoDragPress;
    // Check and image cells that do not step on double click step on release instead. The cell is
    // kept for MouseUp to compare, and no editor is shown.
    if (Button == mbLeft && IsCheckOrImageCell(Cell.X) &&
        !FColumns->Items(RawToDataColumn(Cell.X))->DblClickNextVal()) {
        FCheckCellDown = Cell;
        return;
    }
    if (Cell.X >= FIndicatorOffset && (wasCurrent || FOptions.Contains(dgAlwaysShowEditor)))
        ShowEditor();
}

void TCustomDBGridLt::MouseMove(TShiftState Shift, int X, int Y)
{
    FDragMouse = {X, Y};
    // Moving more than 3 pixels along either axis turns a press on a selected row into a drag.
    if (FRowDragPending &&
        (std::abs(X - FDragStart.X) > kTitleMoveThreshold || std::abs(Y - FDragStart.Y) > kTitleMoveThreshold)) {
        // The selected rows are dragged; the release is the drag's.
        FRowDragPending = false;
        FClickedSelectedRow = false;
        BeginDrag(true);
        return;
    }
    // A held title button moved past the threshold becomes a column move. The press is replayed to
    // the base grid at the original point.
    if (FTitleButtonDown && FOptions.Contains(dgColumnResize) &&
        (std::abs(X - FDragStart.X) > kTitleMoveThreshold || std::abs(Y - FDragStart.Y) > kTitleMoveThreshold)) {
        const int pressed = FPressedTitleCol;
        FTitleButtonDown = false;
        FPressedTitleCol = -1;
        RepaintCell(pressed, 0);
        FMovingColumn = FColumns->Items(RawToDataColumn(pressed));
        FMovingColumnIndex = FMovingColumn->Index();
        TCustomGridLt::MouseDown(mbLeft, TShiftState{ssLeft}, FDragStart.X, FDragStart.Y);
    }
    switch (FDragMode) {
    case TDragModeLt::ColSizing:
        SizeColumnLive(X);
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    case TDragModeLt::RowSelect:
    case TDragModeLt::RectSelect:
        DragSelectionTo(X, Y);
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    case TDragModeLt::ColSelect:
        DragColumnSelectionTo(X);
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    case TDragModeLt::RecordMoving:
        TrackRecordMoving(X, Y);
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    default:
        break;
    }
    TCustomGridLt::MouseMove(Shift, X, Y);
}

TCursor TCustomDBGridLt::MouseCursor(int X, int Y, TGridStateLt Sizing) const
{
    int raw = -1;
    // Any sizing state, or a point on a border, shows a split cursor, vertical only for row
    // sizing.
    if (Sizing != gsNormal || OnColumnSizingBorder(X, Y, raw))
        return Sizing == gsRowSizing ? crVSplit : crHSplit;
    if (OnColumnSelectStrip(X, Y, raw))
        return GridCursorNumber(gcDownLt);
    // The row-selection cursor points at the data: leftwards when mirrored.
    if (OnRowSelectIndicator(X, Y))
        return GridCursorNumber(GridMirrored() ? gcLeftLt : gcRightLt);
    return crDefault;
}

bool TCustomDBGridLt::PopupColumnMenu(const TGridCoordLt& Cell, int X, int Y)
{
    // Only title and data cells of real columns can pop a column's menu.
    if (Cell.X < FIndicatorOffset || Cell.Y < 0 || Cell.Y >= RowCount())
        return false;
    const TDBGridCellTypeLt type = GetCellType(Cell.X, Cell.Y);
    if (type.RowPart != crpTitleLt && type.RowPart != crpDataLt)
        return false;
    const int dataCol = RawToDataColumn(Cell.X);
    if (dataCol >= FColumns->Count())
        return false;
    TPopupMenu* menu = FColumns->Items(dataCol)->PopupMenu();
    // Without a menu, or with AutoPopup off, the caller falls back to ContextPopup.
    if (!menu || !menu->AutoPopup())
        return false;
    const TPoint at = ClientToScreen(TPoint{X, Y});
    menu->SetPopupComponent(this);
    menu->Popup(at.X, at.Y);
    return true;
}

void TCustomDBGridLt::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TGridCoordLt cell = MouseToCell(X, Y);
    // The drag mode is read before it is cleared, so the right ending runs below.
    const TDragModeLt mode = FDragMode;
    FDragMode = TDragModeLt::None;
    FRowDragPending = false;
    FDataScrollTimer.Stop();
    const bool sizingEnded = mode == TDragModeLt::ColSizing || GridState() == gsColSizing;
    // A record move is committed unless the press was on a selected row.
    if (mode == TDragModeLt::RecordMoving)
        EndRecordMoving(!FClickedSelectedRow);
    if (FClickedSelectedRow)
        ReleaseOnSelectedRow(Shift);
    ReleaseTitle(Shift, cell);
    // Column moving is judged after the base grid's MouseUp, which may have reordered the columns.
    TCustomGridLt::MouseUp(Button, Shift, X, Y);
    const bool moved = FMovingColumn && FMovingColumn->Index() != FMovingColumnIndex;
    FMovingColumn = nullptr;
    FMovingColumnIndex = -1;
    const TGridCoordLt checkCell = FCheckCellDown;
    FCheckCellDown = {-1, -1};
    // A right release that ended no sizing and no move shows the column's menu, or else the
    // context popup.
    if (Button == mbRight && !sizingEnded && !moved) {
        if (!PopupColumnMenu(cell, X, Y))
            ContextPopup(TPoint{X, Y});
        return;
    }
    if (Button != mbLeft || sizingEnded || moved || cell.X < FIndicatorOffset)
        return;
    const int dataCol = RawToDataColumn(cell.X);
    if (dataCol >= FColumns->Count())
        return;
    TColumnLt* column = FColumns->Items(dataCol);
    // A title click excludes the filter row. A data click steps a check or image value only when
    // released on the cell that was pressed.
    if (cell.Y >= 0 && cell.Y < FTitleOffset && cell.Y != FilterRow()) {
        TitleClick(column);
    } else if (cell.Y >= FTitleOffset && cell.Y < RowCount()) {
        CellClick(column);
        if (cell == checkCell && DataLinkReady())
            StepCellValue(!Shift.Contains(ssShift));
    }
}
