/*
 * Turns the grid's selection into the columns and records an exchange covers, and walks those
 * records on the dataset. GridExchangeRange stores the selection kind and columns, plus either the
 * marked bookmarks or the rectangle's top and bottom bookmarks. RangeBookmarks resolves that into
 * one bookmark list before any callback runs, and ForEachRecord then visits each entry that is
 * still valid. WithRecordPositionSaved wraps such walks so the record that was current comes back
 * afterwards.
 */
#include "dbgrid/exchange/gridexchangerange.h"

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/selection/dbgridselection.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"

// Filters by each column's data index rather than its place among the visible columns, so Left and
// Right are index bounds, both inclusive.
TColumnsLtList VisibleColumnsBetween(const TCustomDBGridLt& Grid, int Left, int Right)
{
    TColumnsLtList columns;
    for (TColumnLt* column : Grid.VisibleColumns())
        if (column->Index() >= Left && column->Index() <= Right)
            columns.Add(column);
    return columns;
}

TField* ColumnValueField(const TColumnLt& Column)
{
    TField* field = Column.BoundField();
    // For a lookup field, the field named by its KeyFields in the field's own dataset is returned
    // instead; a lookup field with no dataset gives nullptr.
    if (field && field->Lookup())
        return field->DataSet() ? field->DataSet()->FindField(field->KeyFields()) : nullptr;
    return field;
}

TField* EditableColumnField(TColumnLt& Column)
{
    if (!Column.CanEditValue(false))
        return nullptr;
    TField* field = ColumnValueField(Column);
    TDataSet* dataSet = field ? field->DataSet() : nullptr;
    if (!dataSet || !dataSet->CanModify())
        return nullptr;
    // Edit is called before the state is checked; the field is returned only when the dataset ends
    // up in dsEdit or dsInsert, so the caller can assign to it directly.
    dataSet->Edit();
    return dataSet->State() == dsEdit || dataSet->State() == dsInsert ? field : nullptr;
}

TGridExchangeRangeLt GridExchangeRange(TCustomDBGridLt& Grid, bool ForAll)
{
    TGridExchangeRangeLt range;
    const TDBGridLtSelection& selection = *Grid.Selection();
    // ForAll overrides the selection kind, so the whole grid is taken even when nothing is
    // selected.
    range.Kind = ForAll ? gstAll : selection.SelectionType();
    switch (range.Kind) {
    case gstNon: break;
    case gstRecordBookmarks:
        range.Columns = Grid.VisibleColumns();
        for (int i = 0; i < selection.Rows()->BookmarkCount(); ++i)
            range.Bookmarks.push_back(selection.Rows()->BookmarkAt(i));
        break;
    case gstRectangle:
        // Only the corner bookmarks are kept here; the rows between them are gathered later,
        // against the dataset, by RangeBookmarks.
        range.Columns = VisibleColumnsBetween(Grid, selection.Rect()->LeftCol(), selection.Rect()->RightCol());
        range.TopRow = selection.Rect()->TopRow();
        range.BottomRow = selection.Rect()->BottomRow();
        break;
    case gstColumns: range.Columns = *selection.ColumnList(); break;
    case gstAll: range.Columns = Grid.VisibleColumns(); break;
    }
    return range;
}

std::vector<std::string> RecordsFromCurrent(TDataSet& DataSet)
{
    std::vector<std::string> bookmarks;
    if (DataSet.IsEmpty())
        return bookmarks;
    bookmarks.push_back(DataSet.Bookmark());
    // Walks with Next until Eof, so the dataset is left past its last record.
    for (DataSet.Next(); !DataSet.Eof(); DataSet.Next())
        bookmarks.push_back(DataSet.Bookmark());
    return bookmarks;
}

namespace {
std::vector<std::string> RangeBookmarks(TDataSet& DataSet, const TGridExchangeRangeLt& Range)
{
    std::vector<std::string> bookmarks;
    switch (Range.Kind) {
    case gstNon: break;
    case gstRecordBookmarks: bookmarks = Range.Bookmarks; break;
    case gstRectangle:
        // An invalid top bookmark yields no records. Otherwise collection stops at the record
        // equal to BottomRow, or runs to the end when none matches, for example when the bottom
        // row lies above the top one; equal top and bottom give one record.
        if (!DataSet.BookmarkValid(Range.TopRow))
            break;
        for (DataSet.GotoBookmark(Range.TopRow); !DataSet.Eof(); DataSet.Next()) {
            bookmarks.push_back(DataSet.Bookmark());
            if (DataSet.CompareBookmarks(bookmarks.back(), Range.BottomRow) == 0)
                break;
        }
        break;
    case gstColumns:
    case gstAll:
        // Columns and the whole grid both start from the first record.
        DataSet.First();
        bookmarks = RecordsFromCurrent(DataSet);
        break;
    }
    return bookmarks;
}
} // namespace

void ForEachRecord(TDataSet& DataSet, const std::vector<std::string>& Bookmarks, const std::function<bool()>& Proc)
{
    for (const std::string& bookmark : Bookmarks)
        if (DataSet.BookmarkValid(bookmark)) {
            DataSet.GotoBookmark(bookmark);
            if (!Proc())
                return;
        }
}

void ForEachRangeRecord(TDataSet& DataSet, const TGridExchangeRangeLt& Range, const std::function<bool()>& Proc)
{
    ForEachRecord(DataSet, RangeBookmarks(DataSet, Range), Proc);
}

void WithRecordPositionSaved(TDataSet& DataSet, const std::function<void()>& Proc)
{
    const std::string bookmark = DataSet.Bookmark();
    // goBack runs after success and before the rethrow alike; when the saved record is gone, the
    // dataset stays where Proc left it.
    const auto goBack = [&] {
        if (DataSet.BookmarkValid(bookmark))
            DataSet.GotoBookmark(bookmark);
    };
    try {
        Proc();
    } catch (...) {
        goBack();
        throw;
    }
    goBack();
}
