// The data grid's filter row: its cells, its editor over a filter cell, the
// editor's list of values and special items, storing the typed text into the
// column filters and applying them through the data service.
#include <QWidget>

#include "dbcontrols/fieldvaluelistlt.h"
#include "dbcontrols/ltinterfaces.h"
#include "dbgrid/core/celltextdrawing.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/gridstylelt.h"
#include "dbgrid/filter/columnfilterlt.h"
#include "dbgrid/filter/filterrowcolor.h"
#include "dbgrid/filter/griddataservice.h"
#include "dbgrid/filter/inplacefilteredit.h"
#include "platform/data/datasource.h"
#include "platform/rtl/stringlist.h"

namespace {
// Width of the drop-down list when the column's filter has no stored width (zero or less), as used
// in FillFilterEditor.
constexpr int kFilterListWidth = 100;
// Row count of the drop-down list when the filter stores none.
constexpr int kFilterListRows = 17;

// The list's values; reading them walks its dataset, which goes back to
// the record it was on (the grid's own dataset keeps its current record).
TStrings* ValueStringsKeepingRecord(IMemTableDataFieldValueListLt& Values)
{
    // Only a list backed by a dataset can move a record. Any other list, and an inactive or empty
    // dataset, is read directly.
    const auto* list = dynamic_cast<const TDatasetFieldValueListLt*>(&Values);
    TDataSet* dataSet = list ? list->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty())
        return Values.ValueStrings();
    // The position is taken before ValueStrings walks the records. It is restored only while it is
    // still valid and the walk left the dataset somewhere else.
    const std::string bookmark = dataSet->Bookmark();
    TStrings* strings = Values.ValueStrings();
    if (dataSet->BookmarkValid(bookmark) && dataSet->Bookmark() != bookmark)
        dataSet->GotoBookmark(bookmark);
    return strings;
}
} // namespace

// The filter row is shown or hidden as a whole, so the count is only ever 0 or 1.
int TCustomDBGridLt::FilterRowCount() const
{
    return FSTFilter->Visible() ? 1 : 0;
}

// A cell exists only when the row, the column and the column's own filter are all visible; a null
// column has none.
bool TCustomDBGridLt::HasFilterCell(const TColumnLt* Column) const
{
    return FSTFilter->Visible() && Column && Column->Visible() && Column->STFilter()->Visible();
}

std::string TCustomDBGridLt::FilterCellText(const TColumnLt* Column) const
{
    return Column ? Column->STFilter()->FilterText() : std::string();
}

// Columns out of range and columns without a filter cell get a plain fill in the fixed color. The
// others get the filter background derived from the fixed color, blue text in the grid's font, and
// the column's alignment, with left as the default.
void TCustomDBGridLt::DrawFilterCell(int DataCol, const TRect& Rect, TGridDrawState)
{
    TCanvas& canvas = *Canvas();
    const TColumnLt* column = DataCol >= 0 && DataCol < FColumns->Count() ? FColumns->Items(DataCol) : nullptr;
    if (!column || !HasFilterCell(column)) {
        canvas.Brush()->SetColor(FixedColor());
        canvas.FillRect(Rect);
        return;
    }
    canvas.Brush()->SetColor(FilterRowBackground(FixedColor()));
    canvas.Font()->Assign(Font());
    canvas.Font()->SetColor(clBlue);
    DrawCellText(&canvas, Rect, true, 2, 2, FilterCellText(column), ShownAlignment(column, taLeftJustify), tlTop,
                 false, true, 0, 0);
}

// Returns null when there is no editor, when the editor is hidden, or when the stored index is
// outside the current column range.
TColumnLt* TCustomDBGridLt::FilterEditColumn() const
{
    if (!FFilterEdit || !FFilterEdit->Visible() || FFilterEditIndex < 0 || FFilterEditIndex >= FColumns->Count())
        return nullptr;
    return FColumns->Items(FFilterEditIndex);
}

// Builds the hidden editor, parented to the grid and styled like the filter cells, so that
// ShowFilterEditor can reuse it.
TInplaceFilterEditLt* TCustomDBGridLt::CreateFilterEditor()
{
    auto* edit = new TInplaceFilterEditLt(this);
    edit->SetVisible(false);
    edit->SetParent(this);
    IInplaceEditorLt* inplace = edit;
    inplace->SetInplaceEditHolder(this);
    inplace->SetBorderStyle(bsNone);
    inplace->SetFont(Font());
    inplace->GetFont()->SetColor(clBlue);
    inplace->SetColor(FilterRowBackground(FixedColor()));
    edit->SetFlat(Flat());
    // Enter is zeroed before the filter is applied, so the key never reaches the text.
    inplace->SetOnKeyPress([this](TObject*, char32_t& Key) {
        if (Key == U'\r') {
            Key = 0;
            ApplyFilter();
        }
    });
    // The editor's focus leaving for a control outside the grid leaves the
    // filter row, as the grid's own exit does.
    inplace->SetOnExit([this](TObject*) {
        if (FocusLeftGrid())
            HideFilterEditor();
    });
    return edit;
}

// Opens the editor over Column's filter cell. A column without a filter cell is ignored.
void TCustomDBGridLt::ShowFilterEditor(TColumnLt* Column)
{
    if (!HasFilterCell(Column))
        return;
    // An active dataset is brought to browse mode first, so pending record edits are settled
    // before the filter takes focus.
    if (TDataSet* dataSet = LocateDataSet(); dataSet && dataSet->Active())
        dataSet->CheckBrowseMode();
    // The editor is created on first use and kept for every later show.
    if (!FFilterEdit) {
        FFilterEdit = CreateFilterEditor();
        FFilterEdit->SetSubComponent(true);
    }
    // When the editor moves from one filter cell to another, the text typed in the old cell is
    // kept in that cell's filter.
    if (FilterEditColumn() && FilterEditColumn() != Column)
        StoreFilterEditorText();
    // The data cell editor is hidden, so only one editor is on screen.
    HideEditor();
    // The index first: an editor still open elsewhere follows the scroll to
    // the new cell rather than closing.
    FFilterEditIndex = Column->Index();
    // Fixed columns are never scrolled. Any other column is scrolled into view on the current row
    // before the editor is placed.
    const int raw = ColumnToRaw(Column);
    if (raw >= FixedCols())
        ScrollToShow(raw, Row());
    // The editor is filled before it is placed and focused. Its whole text is then selected, so
    // typing replaces it.
    FillFilterEditor(Column);
    PlaceFilterEditor();
    FFilterEdit->SetFocus();
    FFilterEdit->SelectAll();
}

// Does nothing without an editor, with a stale column index, or without a filter row position. The
// editor sits one pixel in from the cell's left edge.
void TCustomDBGridLt::PlaceFilterEditor()
{
    if (!FFilterEdit || FFilterEditIndex < 0 || FFilterEditIndex >= FColumns->Count() || FilterRow() < 0)
        return;
    TRect cell = CellBounds(ColumnToRaw(FColumns->Items(FFilterEditIndex)), FilterRow());
    ++cell.Left;
    FFilterEdit->PlaceAt(cell);
}

// The open editor moves with its cell when the grid scrolls or the columns
// change; once its cell is gone from the screen it closes, keeping its text.
void TCustomDBGridLt::FollowFilterEditor()
{
    const TColumnLt* column = FilterEditColumn();
    if (!column)
        return;
    // A hidden filter, or a cell rectangle that is empty because it is scrolled out of view,
    // closes the editor through DropFilterEditor.
    if (!HasFilterCell(column) || IsRectEmpty(CellBounds(ColumnToRaw(column), FilterRow()))) {
        DropFilterEditor();
        return;
    }
    PlaceFilterEditor();
}

// Rebuilds the editor for Column: it clears the old items and text, shows the button and the list
// handlers only for a filter with a drop-down, then loads the filter's text. The handlers capture
// filter, so they must be set again or cleared on every move.
void TCustomDBGridLt::FillFilterEditor(TColumnLt* Column)
{
    TSTColumnFilterLt* filter = Column->STFilter();
    const TStringList noItems;
    FFilterEdit->SetItems(&noItems);
    FFilterEdit->Clear();
    const bool dropDown = filter->HasDropDown();
    FFilterEdit->EditButton()->SetVisible(dropDown);
    if (dropDown) {
        FFilterEdit->DropDownBox()->SetSizable(true);
        FFilterEdit->DropDownBox()->SetWidth(filter->DropDownWidth() > 0 ? filter->DropDownWidth()
                                                                         : kFilterListWidth);
        FFilterEdit->DropDownBox()->SetRows(filter->DropDownRows() > 0 ? filter->DropDownRows() : kFilterListRows);
        // Items are fetched on each request, so they follow the current data. Sort items are
        // offered when auto sort marking is on and the column title acts as a button.
        FFilterEdit->ItemsRequest = [this, filter](TObject*) {
            IMemTableDataFieldValueListLt* values = filter->ValueList();
            const bool sorting = OptionsLt().Contains(dghAutoSortMarking) && filter->Column()->Title()->TitleButton();
            FFilterEdit->SetFilterItems(values ? ValueStringsKeepingRecord(*values) : nullptr, sorting);
        };
        // A special item is handled by FilterItemChosen and not accepted as text. A cancelled
        // close-up counts as a plain value and is left alone.
        FFilterEdit->BeforeCloseUp = [this, filter](TObject*, bool& Accept) {
            const TFilterSpecialItemLt special =
                Accept ? FFilterEdit->SpecialItem(FFilterEdit->PopupList()->ItemIndex()) : fsiValueLt;
            if (special == fsiValueLt)
                return;
            Accept = false;
            FilterItemChosen(special);
        };
        // The list's size, as the user left it, is saved in the filter, so the next open uses it.
        FFilterEdit->SetOnCloseUp([this, filter](TObject*, bool& Accept) {
            filter->SetDropDownWidth(FFilterEdit->DropDownBox()->Width());
            filter->SetDropDownRows(FFilterEdit->DropDownBox()->Rows());
            // An accepted value is applied at once only when the grid's style asks for it.
            if (Accept && FilterEditMode() && FilterApplyOnCloseUp())
                ApplyFilter();
        });
    } else {
        // Without a drop-down every list handler is cleared, so no handler from a previous column
        // can fire.
        FFilterEdit->ItemsRequest = nullptr;
        FFilterEdit->BeforeCloseUp = nullptr;
        FFilterEdit->SetOnCloseUp(nullptr);
    }
    FFilterEdit->SetText(filter->FilterText());
}

// Carries out a special list item for the edited column; this does nothing without an open editor.
void TCustomDBGridLt::FilterItemChosen(int Code)
{
    TColumnLt* column = FilterEditColumn();
    if (!column)
        return;
    // A sort item first clears every column's sort marker, so only this column ends up marked.
    if (Code == fsiSortDownLt || Code == fsiSortUpLt)
        for (int i = 0; i < FColumns->Count(); ++i)
            FColumns->Items(i)->Title()->SetSortMarker(smNoneLt);
    switch (Code) {
    // These items only set the text. The filter is applied below, and only if the style asks for
    // it.
    case fsiEmptyLt: FFilterEdit->SetText("=Null"); break;
    case fsiNotEmptyLt: FFilterEdit->SetText("<>Null"); break;
    case fsiAllLt: FFilterEdit->SetText(std::string()); break;
    case fsiClearLt:
        // Whatever was typed goes with the other filters.
        FFilterEdit->SetText(std::string());
        // The editor is hidden before clearing, so its now-empty text is what gets stored.
        // ClearFilters then resets every column inside one update.
        HideFilterEditor();
        ClearFilters();
        Invalidate();
        ApplyFilter();
        return;
    case fsiSortDownLt:
    case fsiSortUpLt:
        column->Title()->SetSortMarker(Code == fsiSortDownLt ? smDownLt : smUpLt);
        // Sorting returns without applying the filter.
        ApplySorting();
        return;
    default: return;
    }
    // Otherwise the new text waits until the operator applies it, for example with Enter.
    if (FilterApplyOnCloseUp())
        ApplyFilter();
}

bool TCustomDBGridLt::FilterApplyOnCloseUp() const
{
    // Without a style, nothing is applied automatically.
    return FStyle && FStyle->FilterApplyOnCloseUp();
}

void TCustomDBGridLt::HideFilterEditor()
{
    // Nothing happens while the filters are inside an update (ClearFilters opens one) or when no
    // editor is shown.
    if (FSTFilter->UpdateCount() > 0 || !FFilterEdit || !FFilterEdit->Visible())
        return;
    // The text goes into its filter before the editor goes, so a text that
    // does not parse stays in the editor for the operator to mend.
    try {
        StoreFilterEditorText();
    } catch (...) {
        if (FFilterEdit->CanFocus())
            FFilterEdit->SetFocus();
        // The exception is raised again after focus returns, so the caller sees the failure while
        // the editor stays open.
        throw;
    }
    CloseFilterEditor();
}

// Unlike HideFilterEditor, this closes first and stores the text afterwards. The editor therefore
// goes away even if storing the text throws.
void TCustomDBGridLt::DropFilterEditor()
{
    if (FSTFilter->UpdateCount() > 0 || !FFilterEdit || !FFilterEdit->Visible())
        return;
    TColumnLt* column = FilterEditColumn();
    CloseFilterEditor();
    if (column)
        column->STFilter()->SetFilterText(FFilterEdit->Text());
}

// The column is read before hiding, because FilterEditColumn returns null once the editor is
// invisible. The cell is repainted with its stored text, and the data editor returns if the grid
// always shows it.
void TCustomDBGridLt::CloseFilterEditor()
{
    const TColumnLt* column = FilterEditColumn();
    FFilterEdit->HideEditor();
    if (column)
        RepaintCell(ColumnToRaw(column), FilterRow());
    if (FOptions.Contains(dgAlwaysShowEditor))
        ShowEditor();
}

// True only when the edit widget itself is its window's focus widget.
bool TCustomDBGridLt::FilterEditorFocused() const
{
    if (!FilterEditMode())
        return false;
    const QWidget* widget = FFilterEdit->Widget();
    return widget->window()->focusWidget() == widget;
}

void TCustomDBGridLt::KeepFocusInFilterEditor()
{
    if (FilterEditMode() && FFilterEdit->CanFocus())
        FFilterEdit->SetFocus();
}

// While the editor has focus, the message is passed on to it and marked handled with Result 1, so
// the grid does not act on it.
bool TCustomDBGridLt::FilterEditorTakesWheel(TMessage& Message)
{
    if (!FilterEditorFocused())
        return false;
    FFilterEdit->Perform(Message.Msg, Message.WParam, Message.LParam);
    Message.Result = 1;
    return true;
}

// Writes the editor's text into the edited column's filter. Without an open editor this does
// nothing.
void TCustomDBGridLt::StoreFilterEditorText()
{
    if (TColumnLt* column = FilterEditColumn())
        column->STFilter()->SetFilterText(FFilterEdit->Text());
}

void TCustomDBGridLt::ClearFilters()
{
    // The raised update count also blocks HideFilterEditor and DropFilterEditor. EndUpdate runs on
    // both the normal path and the exception path, so the count never stays raised.
    FSTFilter->BeginUpdate();
    try {
        for (int i = 0; i < FColumns->Count(); ++i)
            FColumns->Items(i)->STFilter()->Clear();
    } catch (...) {
        FSTFilter->EndUpdate();
        throw;
    }
    FSTFilter->EndUpdate();
}

// Called when a filter's text changes: the grid is repainted, and an open editor on that filter's
// column gets the new text. Equal text is not written again.
void TCustomDBGridLt::FilterTextChanged(TSTColumnFilterLt* Filter)
{
    Invalidate();
    if (FilterEditColumn() == Filter->Column() && FFilterEdit->Text() != Filter->FilterText())
        FFilterEdit->SetText(Filter->FilterText());
}

// Stores the editor's text, then calls the OnApplyFilter handler if one is set. Otherwise the data
// service filters the grid while the applying and layout flags are set.
void TCustomDBGridLt::ApplyFilter()
{
    StoreFilterEditorText();
    const int left = FirstShownCol();
    // Runs on success and on failure. It clears the flags, puts back the first shown column if it
    // is still in range (a left of 3 is not restored once ColCount is 3 or less), re-places the
    // editor and repaints.
    auto restore = [this, left] {
        FApplyingFilter = false;
        FInLayout = false;
        if (left >= FixedCols() && left < ColCount())
            SetFirstShownCol(left);
        if (FilterEditMode())
            PlaceFilterEditor();
        Invalidate();
    };
    try {
        if (FOnApplyFilter) {
            FOnApplyFilter(this);
        } else {
            FApplyingFilter = true;
            FInLayout = true;
            DBGridLtDataService().FilterGrid(this);
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Sorting goes only through the data service; unlike filtering, it has no handler hook.
void TCustomDBGridLt::ApplySorting()
{
    DBGridLtDataService().SortGrid(this);
}

void TCustomDBGridLt::RememberMouseDown(const TPoint& ScreenPos, int Time)
{
    FLastMouseDownPos = ScreenPos;
    FLastMouseDownTime = Time;
}

// Every editor is allowed to modify.
bool TCustomDBGridLt::AllowEditorModify(TWinControl*)
{
    return true;
}

// Reading the stored mouse-down resets its time to 0, so only the first read after a press gets
// the real time.
void TCustomDBGridLt::GetLastMouseDown(TPoint& ScreenPos, int& Time)
{
    ScreenPos = FLastMouseDownPos;
    Time = FLastMouseDownTime;
    FLastMouseDownTime = 0;
}

// These editor callbacks do nothing here.
void TCustomDBGridLt::EditorMessage(TWinControl*, TMessage&) {}

void TCustomDBGridLt::EditorKeyPress(TWinControl*, char32_t&) {}

void TCustomDBGridLt::EditorKeyUp(TWinControl*, unsigned&, TShiftState) {}
