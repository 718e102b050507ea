/*
 * Drives an export through the virtual Put methods in a fixed order: prefix, optional title row,
 * one record per range record with the footer values accumulated after it, the footer rows, then
 * the suffix. The selection is fixed first, and an empty one writes nothing. FillCellParams fills
 * the single shared FColCellParams that PutRecord hands to each PutDataCell.
 */
#include "dbgrid/exchange/gridexport.h"

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/controlsdisabled.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/exchange/gridexchangerange.h"
#include "platform/data/datasource.h"
#include "platform/rtl/streams.h"

void TDBGridLtExport::SaveToStream(TStream& Stream, bool ForAll)
{
    TGridExchangeRangeLt range = GridExchangeRange(*FDBGrid, ForAll);
    if (range.Kind == gstNon)
        return;
    TDataSet* dataSet = FDBGrid->DataSource() ? FDBGrid->DataSource()->DataSet() : nullptr;
    FStream = &Stream;
    FExpCols = std::move(range.Columns);
    // One zeroed Currency per footer row and export column, indexed footer * column count +
    // column.
    FFooterValues.assign(static_cast<std::size_t>(FDBGrid->FooterRowCount() * FExpCols.Count()), Currency());
    const auto putAll = [&] {
        PutPrefix();
        if (FDBGrid->Options().Contains(dgTitles))
            PutTitle(FExpCols);
        // Only an active dataset contributes records; an inactive one still gets the titles, the
        // zeroed footers and the prefix and suffix.
        if (dataSet && dataSet->Active())
            ForEachRangeRecord(*dataSet, range, [&] {
                PutRecord(FExpCols);
                AccumulateFooters();
                return true;
            });
        for (int footer = 0; footer < FDBGrid->FooterRowCount(); ++footer)
            PutFooter(FExpCols, footer);
        PutSuffix();
    };
    // Without a dataset the output is still written, with no controls to disable and no record to
    // restore.
    if (!dataSet)
        return putAll();
    // Held for the rest of the call, so it covers both the walk and the return to the saved
    // record.
    const TControlsDisabled disabled(dataSet);
    WithRecordPositionSaved(*dataSet, putAll);
}

void TDBGridLtExport::SaveToFile(const std::string& FileName, bool ForAll)
{
    TFileStream file(FileName, fmCreate);
    SaveToStream(file, ForAll);
}

void TDBGridLtExport::WriteString(const std::string& Text)
{
    FStream->WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

void TDBGridLtExport::FillCellParams(TColumnLt* Column)
{
    TColCellParamsLt& params = FColCellParams;
    params.Row = -1;
    params.Col = -1;
    params.State = {};
    params.Font->Assign(Column->Font());
    params.Background = Column->Color();
    params.Alignment = Column->Alignment();
    params.ImageIndex = Column->CellImageIndex();
    params.Text = Column->CellText();
    params.CheckState = Column->CheckState();
    params.ReadOnly = Column->ReadOnly();
    if (FDBGrid->OnGetCellParams())
        FDBGrid->OnGetCellParams()(FDBGrid, Column, params.Font.get(), params.Background, params.State);
    if (Column->OnGetCellParams())
        Column->OnGetCellParams()(Column, false, &params);
    // The background is reset to the column's colour after both handlers have run, so a colour
    // they set never reaches the exported cell.
    params.Background = Column->Color();
}

void TDBGridLtExport::PutRecord(const TColumnsLtList& Columns)
{
    for (TColumnLt* column : Columns) {
        FillCellParams(column);
        PutDataCell(column, &FColCellParams);
    }
}
