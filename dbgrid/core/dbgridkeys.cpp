// The data grid's keyboard: moving through the dataset and its columns,
// inserting, appending and deleting records, the Ctrl shortcuts and the
// keys of a check-box or image cell.
#include <algorithm>

#include <QApplication>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/engine/inplaceedit.h"
#include "platform/data/field.h"
#include "platform/ui/keys.h"

namespace {
TShiftState KeyModifiers(TShiftState Shift)
{
    // Keeps only Shift, Alt and Ctrl, so the equality tests in KeyDown ignore any other flags in
    // the state.
    return Shift * TShiftState{ssShift, ssAlt, ssCtrl};
}
} // namespace

bool TCustomDBGridLt::DataLinkReady() const
{
    return FDataLink->Active() && FDataLink->DataSet();
}

bool TCustomDBGridLt::CanModifyDataSet() const
{
    const TDataSet* dataSet = FDataLink->DataSet();
    // dataSet is dereferenced only after DataLinkReady has confirmed that it is non-null.
    return DataLinkReady() && dataSet->CanModify() && !FReadOnly;
}

bool TCustomDBGridLt::CanAppendRecord() const
{
    return CanModifyDataSet() && FOptions.Contains(dgEditing) && FAllowedOperations.Contains(alopAppendLt);
}

// ---- records --------------------------------------------------------------------

void TCustomDBGridLt::MoveRecord(int Distance, TShiftState Shift, bool Select)
{
    if (Distance == 0)
        return;
    // Shift with multi-select extends the selection by Distance records instead of moving the
    // dataset.
    if (Select && Shift.Contains(ssShift) && FOptions.Contains(dgMultiSelect)) {
        ExtendSelectionByRecords(Distance);
        return;
    }
    ClearSelectionForMove(Shift);
    MoveDataSetBy(Distance);
}

void TCustomDBGridLt::MoveDataSetBy(int Distance)
{
    TDataSet* dataSet = FDataLink->DataSet();
    // Distances of kWholeDataSet or more jump to the last or first record instead of stepping.
    if (Distance >= kWholeDataSet)
        dataSet->Last();
    else if (Distance <= -kWholeDataSet)
        dataSet->First();
    else
        FDataLink->MoveBy(Distance);
}

void TCustomDBGridLt::NextRecord(TShiftState Shift, bool Select)
{
    TDataSet* dataSet = FDataLink->DataSet();
    // An inserted record nobody typed into is cancelled rather than left behind by moving on. At
    // Eof the insert is kept and the method returns.
    if (dataSet->State() == dsInsert && !dataSet->Modified() && !FDataLink->IsCellModified()) {
        if (dataSet->Eof())
            return;
        dataSet->Cancel();
    } else {
        MoveRecord(1, Shift, Select);
    }
    // Moving past the last record starts an append when modifying, editing and appending are all
    // allowed.
    if (dataSet->Eof() && CanAppendRecord())
        dataSet->Append();
}

void TCustomDBGridLt::PriorRecord(TShiftState Shift, bool Select)
{
    TDataSet* dataSet = FDataLink->DataSet();
    // Moving up from an untouched inserted record cancels it instead of moving.
    if (dataSet->State() == dsInsert && !dataSet->Modified() && !FDataLink->IsCellModified())
        dataSet->Cancel();
    else
        MoveRecord(-1, Shift, Select);
}

void TCustomDBGridLt::InsertRecord()
{
    if (!CanModifyDataSet() || !FOptions.Contains(dgEditing))
        return;
    ClearSelectionForMove({});
    // Insert is preferred; a grid allowed only to append adds the record at the end.
    if (FAllowedOperations.Contains(alopInsertLt))
        FDataLink->DataSet()->Insert();
    else if (FAllowedOperations.Contains(alopAppendLt))
        FDataLink->DataSet()->Append();
}

void TCustomDBGridLt::CopyValueFromRecordAbove()
{
    TColumnLt* column = SelectedColumn();
    TField* field = column ? column->BoundField() : nullptr;
    // ActiveRecord 0 is the top buffered row, which has no row above it to copy from.
    if (!field || FDataLink->ActiveRecord() == 0 || !column->CanEditValue(false))
        return;
    TDataSet* dataSet = FDataLink->DataSet();
    const bool lookup = field->Lookup();
    // A lookup field is copied through its key fields rather than its own name.
    const std::string names = lookup ? field->KeyFields() : field->FieldName();
    const int current = FDataLink->ActiveRecord();
    // The active record is moved up only to read the values. It is put back before writing, so the
    // write goes to the current record.
    FDataLink->SetActiveRecord(current - 1);
    const Variant above = dataSet->FieldValues(names);
    FDataLink->SetActiveRecord(current);
    if (!column->CanEditValue(true))
        return;
    dataSet->SetFieldValues(names, above);
    ClearSelectionForMove({});
    ShowEditor();
    if (InplaceEditor())
        InplaceEditor()->SelectAll();
}

void TCustomDBGridLt::ClearField()
{
    TColumnLt* column = SelectedColumn();
    TField* field = column ? column->BoundField() : nullptr;
    // Required fields are never cleared.
    if (!field || field->Required() || !column->CanEditValue(true))
        return;
    field->Clear();
}

bool TCustomDBGridLt::IsCheckOrImageCell(int RawCol) const
{
    const int i = RawToDataColumn(RawCol);
    // Row-select mode, and positions outside the columns (indicator included), count as plain
    // cells.
    if (FOptions.Contains(dgRowSelect) || i < 0 || i >= FColumns->Count())
        return false;
    const TColumnKindLt kind = FColumns->Items(i)->ColumnKind();
    return kind == ckCheckBoxesLt || kind == ckKeyImagesLt;
}

void TCustomDBGridLt::StepCellValue(bool Forward)
{
    if (TColumnLt* column = SelectedColumn())
        column->StepValue(Forward ? 1.0 : -1.0);
}

// ---- columns ------------------------------------------------------------------------

void TCustomDBGridLt::FocusCell(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    if (ACol == Col() || !DataLinkReady() || FInLayout) {
        TCustomGridLt::FocusCell(ACol, ARow, MoveAnchor, Show);
        return;
    }
    // Clamped to the data columns; hidden columns are passed over in the
    // direction of travel (back the other way at the far end).
    const int first = FIndicatorOffset, last = ColCount() - 1;
    const int step = ACol < Col() ? -1 : 1;
    const auto shown = [this](int Raw) { return ColWidths(Raw) > 0; };
    // Example: data columns 1 to 5, Col 2, ACol 3, with 3, 4 and 5 hidden. Walking forward runs
    // off at 6, so the walk restarts at 3 going back and stops at 2. That equals Col, so nothing
    // moves.
    int target = std::clamp(ACol, first, last);
    while (target >= first && target <= last && !shown(target))
        target += step;
    if (target < first || target > last) {
        target = std::clamp(ACol, first, last);
        while (target >= first && target <= last && !shown(target))
            target -= step;
        // With every data column hidden there is nothing to focus.
        if (target < first || target > last)
            return;
    }
    if (target == Col())
        return;
    const int before = Col();
    ColExit();
    // If an OnColExit handler moved the column itself, its move wins and this call gives up.
    if (Col() != before)
        return;
    if (!FOptions.Contains(dgAlwaysShowEditor))
        HideEditor();
    // What was typed goes into the field of the column being left.
    if (FDataLink->Editing())
        FDataLink->UpdateRecord();
    TCustomGridLt::FocusCell(target, ARow, MoveAnchor, Show);
    // With dgAlwaysShowEditor the editor reopens in the new column, except over check-box and
    // image cells.
    if (FOptions.Contains(dgAlwaysShowEditor) && !IsCheckOrImageCell(Col()))
        ShowEditor();
    ColEnter();
    StopInplaceSearch();
}

void TCustomDBGridLt::TabToNextCell(bool Forward)
{
    const int start = Col();
    int col = start;
    // Running off either end wraps to the other end on the next or prior record. Arriving back at
    // the start column without finding a tab stop ends the search, which can leave the record
    // changed.
    for (;;) {
        col += Forward ? 1 : -1;
        if (col >= ColCount()) {
            NextRecord({}, false);
            col = FIndicatorOffset;
        } else if (col < FIndicatorOffset) {
            PriorRecord({}, false);
            col = ColCount() - 1;
        }
        if (col == start)
            return;
        if (TabStops(col)) {
            FocusCell(col, Row(), true, true);
            return;
        }
    }
}

void TCustomDBGridLt::ColEnter()
{
    if (Focused() || (InplaceEditor() && InplaceEditor()->Focused()))
        UpdateIme();
    if (FOnColEnter)
        FOnColEnter(this);
}

void TCustomDBGridLt::ColExit()
{
    if (FOnColExit)
        FOnColExit(this);
}

// ---- the keys -------------------------------------------------------------------------

bool TCustomDBGridLt::CtrlKeyDown(unsigned& Key, TShiftState Shift)
{
    const bool shift = Shift.Contains(ssShift);
    switch (Key) {
    case VK_PRIOR:
    case VK_UP:
        // Ctrl+Up and Ctrl+PgUp go to the first shown row. The distance is relative: first shown 0
        // and current 4 gives -4.
        MoveRecord(FirstShownDataRow() - CurrentDataRow(), Shift, true);
        return true;
    case VK_NEXT:
    case VK_DOWN:
        // Ctrl+Down and Ctrl+PgDn go to the last shown row: first shown 0, 10 shown and current 4
        // gives 0 + 10 - 1 - 4 = 5.
        MoveRecord(FirstShownDataRow() + ShownDataRowCount() - 1 - CurrentDataRow(), Shift, true);
        return true;
    case VK_HOME:
        MoveRecord(-kWholeDataSet, Shift, true);
        return true;
    case VK_END:
        MoveRecord(kWholeDataSet, Shift, true);
        return true;
    case VK_LEFT:
        GoToColumn(FIndicatorOffset, {});
        return true;
    case VK_RIGHT:
        GoToColumn(ColCount() - 1, {});
        return true;
    case VK_DELETE:
        // Ctrl+Shift+Delete is consumed without deleting anything.
        if (!shift)
            DeleteRecordsConfirmed();
        return true;
    case 'A':
        RunEditAction(geaSelectAllLt);
        return true;
    default:
        return false;
    }
}

bool TCustomDBGridLt::PlainKeyDown(unsigned& Key, TShiftState Shift)
{
    const bool shift = Shift.Contains(ssShift);
    switch (Key) {
    case VK_TAB:
        // Alt+Tab is left unhandled.
        if (Shift.Contains(ssAlt))
            return false;
        TabToNextCell(!shift);
        return true;
    case VK_RETURN:
        if (!FOptionsLt.Contains(dghEnterAsTab))
            return false;
        TabToNextCell(!shift);
        return true;
    case VK_ESCAPE:
        // The editor goes first: hiding it stores its text into the cell,
        // which the reset then takes back.
        if (!FOptions.Contains(dgAlwaysShowEditor))
            SetEditorMode(false);
        FDataLink->Reset();
        ClearSelectionForMove({});
        CancelMouseOperation();
        Perform(WM_CANCELMODE);
        return true;
    case VK_PRIOR:
        // Page Up and Page Down step by the number of buffered rows.
        MoveRecord(-FDataLink->BufferCount(), Shift, true);
        return true;
    case VK_NEXT:
        MoveRecord(FDataLink->BufferCount(), Shift, true);
        return true;
    case VK_HOME:
    case VK_END: {
        const bool toEnd = Key == VK_END;
        // Home and End move across columns when there is more than one data column and no row
        // select; otherwise they go to the first or last record.
        if (ColCount() - FIndicatorOffset > 1 && !FOptions.Contains(dgRowSelect))
            GoToColumn(toEnd ? ColCount() - 1 : FIndicatorOffset, Shift);
        else
            MoveRecord(toEnd ? kWholeDataSet : -kWholeDataSet, Shift, true);
        return true;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        const int step = Key == VK_LEFT ? -1 : 1;
        // In row-select mode Left and Right scroll the shown columns, never before the first
        // non-fixed one.
        if (FOptions.Contains(dgRowSelect))
            SetFirstShownCol(std::max(FixedCols(), FirstShownCol() + step));
        else
            GoToColumn(Col() + step, Shift);
        return true;
    }
    case VK_UP:
        PriorRecord(Shift, true);
        return true;
    case VK_DOWN:
        NextRecord(Shift, true);
        return true;
    case VK_INSERT:
        if (!shift)
            InsertRecord();
        return true;
    case VK_DELETE:
        // Delete clears only a check-box or image cell, but the key is consumed everywhere.
        if (!shift && IsCheckOrImageCell(Col()))
            ClearField();
        return true;
    case VK_F2:
        SetEditorMode(true);
        return true;
    default:
        return false;
    }
}

void TCustomDBGridLt::KeyDown(unsigned& Key, TShiftState Shift)
{
    // The key handler runs first and may zero Key. The context-menu key is checked even when the
    // data link is not ready.
    RaiseKeyDown(Key, Shift);
    if (Key != 0 && ContextPopupKeyDown(Key, Shift)) {
        Key = 0;
        return;
    }
    if (!DataLinkReady() || !CanGridAcceptKey(Key, Shift) || Key == 0)
        return;
    const TShiftState modifiers = KeyModifiers(Shift);
    // Ctrl+VK_OEM_7 with no other modifier copies the value of the record above.
    if (modifiers == TShiftState{ssCtrl} && Key == VK_OEM_7) {
        CopyValueFromRecordAbove();
        Key = 0;
        return;
    }
    // Each handler in turn may claim the key, in the order search, find, filter row, clipboard,
    // tree; the first one that does stops the rest.
    if (InplaceSearchKeyDown(Key, modifiers) || FindKeyDown(Key, modifiers) || FilterRowKeyDown(Key, modifiers) ||
        ClipboardKeyDown(Key, modifiers) || TreeKeyDown(Key, modifiers)) {
        Key = 0;
        return;
    }
    // Mirrored, Left and Right change places.
    unsigned key = Key;
    // Only the local copy is swapped, so Key keeps its original value unless it is zeroed.
    if (GridMirrored() && (key == VK_LEFT || key == VK_RIGHT))
        key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    // Any state that includes Ctrl, Ctrl+Shift among them, goes to CtrlKeyDown. Handled keys are
    // zeroed so nothing else acts on them.
    const bool handled = Shift.Contains(ssCtrl) ? CtrlKeyDown(key, Shift) : PlainKeyDown(key, Shift);
    if (handled)
        Key = 0;
}

void TCustomDBGridLt::KeyUp(unsigned& Key, TShiftState Shift)
{
    TCustomGridLt::KeyUp(Key, Shift);
    // Releasing Ctrl calls AnnounceHeldSortMarking, as DoExit also does.
    if (Key == VK_CONTROL)
        AnnounceHeldSortMarking();
}

bool TCustomDBGridLt::FocusLeftGrid() const
{
    // True only when the focus widget maps to a control that is neither the grid nor inside it; no
    // focused control gives false.
    const TControl* focused = FindControl(QApplication::focusWidget());
    return focused && focused != this && !ContainsControl(focused);
}

void TCustomDBGridLt::DoExit()
{
    // The filter editor is hidden only when the focus leaves the grid entirely, not when it moves
    // to a control inside it.
    if (FocusLeftGrid())
        HideFilterEditor();
    AnnounceHeldSortMarking();
    // In row-select mode the whole current row is repainted.
    if (FOptions.Contains(dgRowSelect))
        RepaintRow(Row());
    if (DataLinkReady()) {
        try {
            // What the editor shows is the cell's text from here on.
            const TGridCoordLt editing = EditorPos();
            if (editing.X >= 0 && editing.Y >= 0 && InplaceEditor())
                SetEditText(editing.X, editing.Y, InplaceEditor()->Text());
            TDataSet* dataSet = FDataLink->DataSet();
            // With dgCancelOnExit an untouched inserted record is cancelled; in every other case
            // the record is updated from the grid.
            if (FOptions.Contains(dgCancelOnExit) && dataSet->State() == dsInsert && !dataSet->Modified() &&
                !FDataLink->IsCellModified())
                dataSet->Cancel();
            else
                FDataLink->UpdateRecord();
        } catch (...) {
            // The record refused the text: the focus comes back to the
            // editor that still shows it.
            if (CanFocus())
                SetFocus();
            // The exception is rethrown, so the base DoExit is skipped when the record refuses the
            // text.
            throw;
        }
    }
    TCustomGridLt::DoExit();
}
