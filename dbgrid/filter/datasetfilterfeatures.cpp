/*
 * Turns the grid's column filters into one dataset filter string and applies it. Each column's
 * parsed expression becomes a condition on its target field in brackets, and constants are written
 * as numbers or as quoted text. The conditions of different columns are joined with "and". Columns
 * with no filter, or whose target field the dataset lacks, add nothing.
 */
#include "dbgrid/filter/datasetfilterfeatures.h"

#include <charconv>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/filter/columnfilterlt.h"
#include "platform/data/datasource.h"
#include "platform/rtl/floatformat.h"
#include "platform/rtl/strutils.h"

namespace {
// A date or time as the shortest fixed-point text that reads back as the
// same number: the fraction of a time of day needs up to 17 digits, and
// with fewer an "=" or IN on it matches nothing.
std::string DateTimeText(double Value)
{
    // The buffer has room for any finite double in fixed notation, which takes up to about 330
    // characters for the smallest values.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed);
    return std::string(text, written.ptr);
}

std::string ConstantText(const Variant& Value)
{
    switch (Value.VarType()) {
    case TVarType::varDate: return DateTimeText(Value.AsDouble());
    case TVarType::varDouble:
    case TVarType::varInteger:
    case TVarType::varInt64:
    case TVarType::varCurrency:
        // Numbers go through FloatToStr with a default-constructed TFormatSettings. All other
        // types are quoted with single quotes by AnsiQuotedStr.
        return FloatToStr(Value.AsDouble(), TFormatSettings{});
    default:
        return AnsiQuotedStr(Value.AsString(), '\'');
    }
}

std::string LikePattern(const Variant& Value)
{
    const std::string text = Value.AsString();
    // Text without % is matched anywhere: abc becomes '%abc%', while a%c is used as typed.
    return AnsiQuotedStr(text.find('%') == std::string::npos ? "%" + text + "%" : text, '\'');
}

std::string ListText(const std::string& Field, const Variant& Values)
{
    // A single value gives one equality. An array gives equalities joined by "or", so [1,2] on [F]
    // gives ([F] = 1 or [F] = 2).
    if (!Values.IsArray())
        return "(" + Field + " = " + ConstantText(Values) + ")";
    std::string text;
    for (int i = Values.LowBound(); i <= Values.HighBound(); ++i)
        text += (i > Values.LowBound() ? " or " : "") + Field + " = " + ConstantText(Values[i]);
    return "(" + text + ")";
}

std::string SingleConditionText(const std::string& Field, uint8_t Operator, const Variant& Operand)
{
    static const char* const kCompare[] = {"", "=", "<>", ">", "<", ">=", "<="};
    switch (Operator) {
    case foEqualLt:
    case foNotEqualLt:
    case foGreaterLt:
    case foLessLt:
    case foGreaterOrEqualLt:
    case foLessOrEqualLt:
        // kCompare is indexed by the operator's own value, so foEqualLt through foLessOrEqualLt
        // must have the values 1 to 6 in the listed order.
        return Field + " " + kCompare[Operator] + " " + ConstantText(Operand);
    case foLikeLt: return Field + " like " + LikePattern(Operand);
    case foNotLikeLt: return "not (" + Field + " like " + LikePattern(Operand) + ")";
    case foInLt: return ListText(Field, Operand);
    case foNotInLt: return "not " + ListText(Field, Operand);
    case foIsNullLt: return Field + " is null";
    case foIsNotNullLt: return Field + " is not null";
    default: return {};
    }
}

// A comparison with a list of values holds for any of them; a negative one
// (<>, NOT LIKE) for none of them.
std::string ConditionText(const std::string& Field, uint8_t Operator, const Variant& Operand)
{
    // Only operators from foEqualLt to foNotLikeLt with an array operand are spread over the
    // items. For example, = with [1,2] gives ([F] = 1 or [F] = 2), while <> gives ([F] <> 1 and
    // [F] <> 2).
    if (Operator < foEqualLt || Operator > foNotLikeLt || !Operand.IsArray())
        return SingleConditionText(Field, Operator, Operand);
    const bool negative = Operator == foNotEqualLt || Operator == foNotLikeLt;
    std::string text;
    for (int i = Operand.LowBound(); i <= Operand.HighBound(); ++i)
        text += (i > Operand.LowBound() ? (negative ? " and " : " or ") : "") +
                SingleConditionText(Field, Operator, Operand[i]);
    return "(" + text + ")";
}

std::string ColumnFilterExpression(const TSTColumnFilterLt& Filter, const TDataSet& DataSet)
{
    const TSTFilterExpressionLt& e = Filter.ParsedExpression();
    const std::string name = Filter.TargetFieldName();
    if (e.Operator1 == foNoneLt || !DataSet.FindField(name))
        return {};
    const std::string field = "[" + name + "]";
    std::string text = ConditionText(field, e.Operator1, Filter.FirstOperand());
    // The second condition always uses Operand2 as parsed, never the keys.
    if (e.Relation != foNoneLt)
        text += (e.Relation == foAndLt ? " and " : " or ") + ConditionText(field, e.Operator2, e.Operand2);
    return "(" + text + ")";
}
} // namespace

std::string GridColumnsFilterExpression(const TCustomDBGridLt& Grid)
{
    const TDataSet* dataSet = Grid.DataSource() ? Grid.DataSource()->DataSet() : nullptr;
    if (!dataSet)
        return {};
    std::string text;
    for (int i = 0; i < Grid.Columns()->Count(); ++i) {
        const std::string column = ColumnFilterExpression(*Grid.Columns()->Items(i)->STFilter(), *dataSet);
        if (!column.empty())
            text += (text.empty() ? "" : " and ") + column;
    }
    return text;
}

void TDataSetFilterFeaturesLt::ApplyFilter(TCustomDBGridLt* Grid, TDataSet* DataSet, bool)
{
    const std::string text = GridColumnsFilterExpression(*Grid);
    // Filtering is switched off before the text changes and switched back on only for a non-empty
    // text, so an empty filter leaves the dataset unfiltered.
    DataSet->SetFiltered(false);
    DataSet->SetFilter(text);
    DataSet->SetFiltered(!text.empty());
}
