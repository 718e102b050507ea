/*
 * Drives an import into the grid's dataset. LoadFromStream chooses the records and columns to
 * fill, then calls the format's GetPrefix once, GetRecord for each record and GetSuffix once. A
 * format hands its values over through WriteColumnValue. The stream, the end-of-data flag and the
 * ignore-all answer are held in the object for one load, so a format may call ReadRest only after
 * LoadFromStream has set the stream. A record that a format reports as not whole, or that throws,
 * is cancelled instead of posted.
 */
#include "dbgrid/exchange/gridimport.h"

#include <algorithm>
#include <climits>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/controlsdisabled.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/exchange/gridexchangerange.h"
#include "dbgrid/selection/dbgridselection.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

void TDBGridLtImport::LoadFromStream(TStream& Stream, bool ForAll)
{
    // Without an active dataset nothing is read, and the stream and flags keep their previous
    // values.
    TDataSet* dataSet = FDBGrid->DataSource() ? FDBGrid->DataSource()->DataSet() : nullptr;
    if (!dataSet || !dataSet->Active())
        return;
    FStream = &Stream;
    FEos = false;
    FIgnoreAll = false;
    // ForAll clears the selection and moves to the first record and first visible column, so the
    // load starts at the top-left cell instead of at the selection.
    if (ForAll) {
        FDBGrid->Selection()->Clear();
        dataSet->First();
        if (FDBGrid->VisibleColumns().Count() > 0)
            FDBGrid->SetSelectedIndex(FDBGrid->VisibleColumns().Items(0)->Index());
    }
    TGridExchangeRangeLt range = GridExchangeRange(*FDBGrid, false);
    // Both states are taken before any record is written. A record being inserted means new
    // records go in at the cursor, and a cursor at Eof means they are appended.
    const bool inserting = dataSet->State() == dsInsert;
    const bool appending = dataSet->Eof();
    const auto readRecord = [&] {
        if (FEos || !ReadWholeRecord(*dataSet, range.Columns))
            return false;
        dataSet->CheckBrowseMode();
        return !FEos;
    };
    const auto readAll = [&] {
        // With no range, the columns run from the selected column to the last visible one.
        if (range.Kind == gstNon)
            range.Columns = VisibleColumnsBetween(*FDBGrid, FDBGrid->SelectedIndex(), INT_MAX);
        GetPrefix();
        if (range.Kind == gstNon && inserting) {
            ReadNewRecords(*dataSet, range.Columns, appending);
        } else if (range.Kind == gstNon) {
            // The current record first, even when the cursor got there
            // by going past the end; then those after it, as they stand
            // before anything is written.
            ForEachRecord(*dataSet, RecordsFromCurrent(*dataSet), readRecord);
            // Data left over after the last existing record becomes appended records, but only
            // when the grid allows appending.
            if (FDBGrid->AllowedOperations().Contains(alopAppendLt))
                ReadNewRecords(*dataSet, range.Columns, true);
        } else if (!(inserting && range.Kind == gstRecordBookmarks)) {
            // A range fills only its own records. A bookmark range met during an insert fills
            // none, although the prefix and suffix are still read.
            ForEachRangeRecord(*dataSet, range, readRecord);
        }
        GetSuffix();
    };
    // Controls stay disabled until the load returns or throws. The record position is kept around
    // the load only when no insert is in progress.
    const TControlsDisabled disabled(dataSet);
    if (inserting)
        readAll();
    else
        WithRecordPositionSaved(*dataSet, readAll);
}

void TDBGridLtImport::LoadFromFile(const std::string& FileName, bool ForAll)
{
    // The file is open only for this call, and fmShareDenyWrite stops others from writing to it
    // while it is read.
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file, ForAll);
}

std::string TDBGridLtImport::ReadRest()
{
    // Reads from the current position to the end. The size is clamped at zero, and the string is
    // then cut to the count that Read actually returned.
    std::string bytes(static_cast<std::size_t>(std::max<int64_t>(FStream->Size() - FStream->Position(), 0)), '\0');
    bytes.resize(static_cast<std::size_t>(FStream->Read(bytes.data(), static_cast<int64_t>(bytes.size()))));
    return bytes;
}

bool TDBGridLtImport::ReadWholeRecord(TDataSet& DataSet, const TColumnsLtList& Columns)
{
    // A record that fails, whether by exception or by coming up short, is cancelled, so a
    // half-filled record is never posted.
    bool whole = false;
    try {
        whole = GetRecord(Columns);
    } catch (...) {
        DataSet.Cancel();
        throw;
    }
    if (!whole)
        DataSet.Cancel();
    return whole;
}

void TDBGridLtImport::ReadNewRecords(TDataSet& DataSet, const TColumnsLtList& Columns, bool Appending)
{
    // Each pass opens a new record and posts it only when it is whole. A short last record is
    // cancelled and ends the loop.
    while (!FEos) {
        if (Appending)
            DataSet.Append();
        else
            DataSet.Insert();
        if (!ReadWholeRecord(DataSet, Columns))
            return;
        DataSet.Post();
        // After an Insert, the cursor moves past the posted record before the next Insert.
        if (!Appending)
            DataSet.Next();
    }
}

void TDBGridLtImport::WriteColumnValue(TColumnLt& Column, const std::function<void(TField& Field)>& Assign)
{
    TField* field = EditableColumnField(Column);
    if (!field)
        return;
    try {
        Assign(*field);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& E) {
        // A failed assignment skips only this value. Yes goes on, All goes on and silences later
        // errors for the rest of this load, and No aborts the whole import.
        if (FIgnoreAll)
            return;
        const int answer = MessageDlg("Ошибка при вставки значения:\n" + E.Message() + "\n\nИгнорировать ошибку?",
                                      mtError, {mbYes, mbNo, mbAll}, 0);
        if (answer == mrNo)
            Abort();
        if (answer == mrAll)
            FIgnoreAll = true;
    }
}
