// The footer rows of an export: sums and counts accumulated over the
// exported records, other footers as the grid shows them.
#include <cmath>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/exchange/gridexport.h"
#include "dbgrid/footers/columnfooterlt.h"
#include "platform/data/datasource.h"
#include "platform/data/fields.h"
#include "platform/rtl/floatformat.h"
#include "platform/rtl/formatsettings.h"

namespace {

// A non-empty footer field name wins, and an empty one falls back to the column's field; gives
// nullptr when the column has no owning grid, data source or dataset, or when the name is not
// found.
TField* FooterField(const TColumnFooterLt& Footer, const TColumnLt& Column)
{
    const TDataSet* dataSet =
        Column.OwnerGrid() && Column.OwnerGrid()->DataSource() ? Column.OwnerGrid()->DataSource()->DataSet() : nullptr;
    if (!dataSet)
        return nullptr;
    return dataSet->FindField(Footer.FieldName().empty() ? Column.FieldName() : Footer.FieldName());
}

// Formats a sum as the field would show it: by its DisplayFormat when set, otherwise by data type.
// Integer types are rounded with llround, so 12.5 gives 13. Float types use the currency or
// general format by the field's Currency flag and Precision. BCD types go through Currency.
// Anything else uses FloatToStr.
std::string FormattedSum(const TField& Field, double Value)
{
    const auto* numeric = dynamic_cast<const TNumericField*>(&Field);
    const std::string format = numeric ? numeric->DisplayFormat() : std::string();
    const auto currencyText = [&](bool Currency, int Precision) {
        return Currency ? FloatToStrF(Value, TFloatFormat::ffCurrency, Precision, FormatSettings.CurrencyDecimals)
                        : FloatToStrF(Value, TFloatFormat::ffGeneral, Precision, 0);
    };
    switch (Field.DataType()) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc:
        return format.empty() ? std::to_string(std::llround(Value)) : FormatFloat(format, Value);
    case ftFloat: case ftCurrency:
        if (!format.empty())
            return FormatFloat(format, Value);
        if (const auto* number = dynamic_cast<const TFloatField*>(&Field))
            return currencyText(number->Currency(), number->Precision());
        return FloatToStr(Value);
    case ftBCD: case ftFMTBcd:
        if (!format.empty())
            return FormatCurr(format, Currency(Value));
        if (const auto* number = dynamic_cast<const TBCDField*>(&Field))
            return number->Currency() ? CurrToStrF(Currency(Value), TFloatFormat::ffCurrency,
                                                   FormatSettings.CurrencyDecimals)
                                      : CurrToStrF(Currency(Value), TFloatFormat::ffGeneral, number->Precision());
        return FloatToStr(Value);
    default:
        return FloatToStr(Value);
    }
}

} // namespace

void TDBGridLtExport::AccumulateFooters()
{
    // Runs once per exported record. The flat index is footer * columns + i, so with 3 columns,
    // footer row 1 and column 2 give index 5.
    const int columns = FExpCols.Count();
    for (int footer = 0; footer < FDBGrid->FooterRowCount(); ++footer)
        for (int i = 0; i < columns; ++i) {
            const TColumnLt& column = *FExpCols.Items(i);
            const TColumnFooterLt& columnFooter = *column.FooterOfRow(footer);
            Currency& value = FFooterValues[static_cast<std::size_t>(footer * columns + i)];
            // A count adds one per record whatever the field holds, while a sum skips null values
            // and fields that cannot be found. Other footer types stay at zero and take the grid's
            // own text in FooterText.
            if (columnFooter.ValueType() == fvtCount) {
                value += Currency(1);
            } else if (columnFooter.ValueType() == fvtSum) {
                const TField* field = FooterField(columnFooter, column);
                if (field && !field->IsNull())
                    value += Currency(field->AsFloat());
            }
        }
}

std::string TDBGridLtExport::FooterText(int FooterNo, int ColIndex)
{
    TColumnLt& column = *FExpCols.Items(ColIndex);
    const TColumnFooterLt& footer = *column.FooterOfRow(FooterNo);
    const double value = FFooterValues[static_cast<std::size_t>(FooterNo * FExpCols.Count() + ColIndex)].ToDouble();
    switch (footer.ValueType()) {
    case fvtSum: {
        const TField* field = FooterField(footer, column);
        // A sum whose field is not found shows as empty text.
        return field ? FormattedSum(*field, value) : std::string();
    }
    // A count prints as a plain number: 42 records give "42".
    case fvtCount: return FloatToStr(value);
    // Other footer types ask the grid, so their text does not follow the exported records alone.
    default: return FDBGrid->GetFooterValue(FooterNo, &column);
    }
}

void TDBGridLtExport::FillFooterCell(int FooterNo, int ColIndex, TFooterCellLt& Cell)
{
    TColumnLt* column = FExpCols.Items(ColIndex);
    const TColumnFooterLt& footer = *column->FooterOfRow(FooterNo);
    Cell.Font.Assign(footer.Font());
    Cell.Background = footer.Color();
    Cell.Alignment = footer.Alignment();
    Cell.Text = FooterText(FooterNo, ColIndex);
    // The grid's handler gets the column's data index and may change the font, background,
    // alignment and text already filled in.
    FDBGrid->DoGetFooterParams(column->Index(), FooterNo, column, &Cell.Font, Cell.Background, Cell.Alignment, {},
                               Cell.Text);
}

void TDBGridLtExport::PutFooter(const TColumnsLtList& Columns, int FooterNo)
{
    for (int i = 0; i < Columns.Count(); ++i) {
        // A fresh cell per column keeps one column's font and text from carrying into the next.
        TFooterCellLt cell;
        FillFooterCell(FooterNo, i, cell);
        PutFooterCell(i, FooterNo, cell.Text, cell.Alignment, cell.Background, &cell.Font, Columns.Items(i));
    }
}
