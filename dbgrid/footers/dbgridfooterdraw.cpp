// The data grid's footer rows: each column's footer for the row, its text
// (a sum, average or count of the sum list, a field's value or a fixed
// text), the footer handlers and the highlight of selected columns.
#include "dbgrid/core/celltextdrawing.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "platform/data/dataset.h"
#include "platform/data/fields.h"
#include "platform/rtl/floatformat.h"

namespace {
// An aggregate in the footer's format, else the field's, else the field
// type's own (currency with two decimals).
std::string FormatAggregate(Currency Value, const std::string& DisplayFormat, const TField* Field)
{
    // The footer's own DisplayFormat wins over any field setting, even for a currency field.
    if (!DisplayFormat.empty())
        return FormatFloat(DisplayFormat, Value.ToDouble());
    // Only numeric fields carry a display format or a currency flag; any other field, or no field
    // at all, falls through to the plain currency text.
    if (const auto* numeric = dynamic_cast<const TNumericField*>(Field)) {
        if (!numeric->DisplayFormat().empty())
            return FormatFloat(numeric->DisplayFormat(), Value.ToDouble());
        const auto* floating = dynamic_cast<const TFloatField*>(Field);
        // A float field flagged as currency is formatted with ffCurrency and two decimals.
        if (floating && floating->Currency())
            return CurrToStrF(Value, TFloatFormat::ffCurrency, 2);
    }
    return CurrToStr(Value);
}
} // namespace

std::string TCustomDBGridLt::GetFooterValue(int Row, TColumnLt* Column)
{
    const TColumnFooterLt* footer = Column->FooterOfRow(Row);
    TDataSet* dataSet = FDataLink->DataSet();
    // The footer of the given row decides the text; fvtNon and any unlisted value end with an
    // empty string.
    switch (footer->ValueType()) {
    case fvtSum:
    case fvtAvg: {
        const TDBSum* sum = footer->SumItem();
        // A sum or average footer without a sum item shows "0" rather than an empty cell.
        if (!sum)
            return "0";
        // The footer's own field, else the column's field, picks the format; e.g. a footer with no
        // field under a column of Price is formatted as Price.
        const std::string& name = footer->FieldName().empty() ? Column->FieldName() : footer->FieldName();
        const TField* field = dataSet && !name.empty() ? dataSet->FindField(name) : nullptr;
        return FormatAggregate(sum->SumValue(), footer->DisplayFormat(), field);
    }
    case fvtCount: {
        const TDBSum* sum = footer->SumItem();
        // A count arrives as a currency, so its raw scaled value is divided by Currency::Scale,
        // dropping any fraction; a raw value of 3 * Scale gives 3.
        const int64_t count = sum ? sum->SumValue().Raw() / Currency::Scale : 0;
        return footer->DisplayFormat().empty() ? std::to_string(count)
                                               : FormatFloat(footer->DisplayFormat(), static_cast<double>(count));
    }
    case fvtFieldValue: {
        // A field value needs an active data link; otherwise, or when no field of that name
        // exists, the cell is empty.
        const TField* field = dataSet && FDataLink->Active() ? dataSet->FindField(footer->FieldName()) : nullptr;
        return field ? field->DisplayText() : std::string();
    }
    case fvtStaticText: return footer->Value();
    case fvtNon: break;
    }
    return {};
}

bool TCustomDBGridLt::DrawFooterCellAt(int DataCol, int FooterRow, const TRect& CellRect, const TRect& Rect,
                                       TGridDrawState State, int DX, int DY)
{
    TCanvas& canvas = *Canvas();
    // A column index outside the column list, such as the area right of the last column, is only
    // filled with the footer colour and reported as not highlighted.
    TColumnLt* column = DataCol >= 0 && DataCol < FColumns->Count() ? FColumns->Items(DataCol) : nullptr;
    if (!column) {
        canvas.Brush()->SetColor(FFooterColor);
        canvas.FillRect(Rect);
        return false;
    }
    const TColumnFooterLt* footer = column->FooterOfRow(FooterRow);
    TColor background = footer->Color();
    canvas.Font()->Assign(footer->Font());
    bool highlighted = false;
    // Without default drawing, the text, the parameter handler and the highlight are skipped, so
    // the result is false and only DrawFooterCell paints.
    if (DefaultDrawing()) {
        TAlignment alignment = footer->Alignment();
        std::string text = GetFooterValue(FooterRow, column);
        DoGetFooterParams(DataCol, FooterRow, column, canvas.Font(), background, alignment, State, text);
        const TDBGridCellTypeLt cell{ccpDataColLt, DataCol, crpFooterLt, FooterRow};
        // The highlight is decided after the handler has set colour and font, so a selected
        // column's colours are applied over the handler's.
        highlighted = HighlightNoDataCellColor(cell, DataCol, IsColumnSelected(DataCol), canvas.Font(), background);
        canvas.Brush()->SetColor(background);
        DrawCellText(&canvas, Rect, true, DX, DY, text, ShownAlignment(column, alignment), tlTop, footer->WordWrap(),
                     footer->EndEllipsis(), 0, 0);
    }
    // Runs whether or not the default text was drawn, and after it, so its output lies on top.
    DrawFooterCell(DataCol, FooterRow, column, CellRect, State);
    return highlighted;
}
