// A column's filter: parsing the typed text, finding the key of a listed
// value, the shown text, the list's fields and values, and the published
// record.
#include "dbgrid/filter/columnfilterlt.h"

#include "dbcontrols/fieldvaluelistlt.h"
#include "dbcontrols/ltinterfaces.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/controlsdisabled.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/fieldkinds.h"
#include "dbgrid/filter/filterexprtext.h"
#include "platform/data/datasource.h"
#include "platform/rtl/classbuilder.h"

// Reads the list source's values and keys each time it opens.
class TSTColumnFilterLt::TListLink : public TDataLink {
public:
    explicit TListLink(TSTColumnFilterLt* Filter) : FFilter(Filter) {}

protected:
    // Values are read only when the link becomes active. Closing the source leaves both lists as
    // they are.
    void ActiveChanged() override
    {
        if (Active())
            FFilter->ReadListValues();
    }

private:
    TSTColumnFilterLt* FFilter;
};

LT_IMPLEMENT_CLASS(TSTColumnFilterLt, TPersistent)
{
    using F = TSTColumnFilterLt;
    P.Property("DataField", &F::DataField, &F::SetDataField);
    P.Property("KeyField", &F::KeyField, &F::SetKeyField);
    P.Property("ListField", &F::ListField, &F::SetListField);
    P.Property("ListSource", &F::ListSource, &F::SetListSource);
    // Visible's default of 1 matches FVisible's initial true.
    P.Property("Visible", &F::Visible, &F::SetVisible).Default(1);
}

namespace {
// No field gives fetOtherLt. String and memo types give text; AutoInc, Largeint and any
// IsNumericType type give numbers; date and time types give dates; anything else gives other.
TSTFilterExpressionTypeLt ExpressionTypeOf(const TField* Field)
{
    if (!Field)
        return fetOtherLt;
    const TFieldType type = Field->DataType();
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
        return fetStringLt;
    case ftAutoInc:
    case ftLargeint:
        return fetNumberLt;
    default:
        break;
    }
    if (IsNumericType(type))
        return fetNumberLt;
    return IsDateTimeType(type) ? fetDateTimeLt : fetOtherLt;
}
} // namespace

TSTColumnFilterLt::TSTColumnFilterLt(TColumnLt* Column)
    : FColumn(Column), FListValues(std::make_unique<TStringList>()), FListKeys(std::make_unique<TStringList>()),
      FListLink(std::make_unique<TListLink>(this))
{
    // When the list source is freed, the cached value list, which may still be bound to that
    // source's dataset, is dropped with it.
    FListSource.SetOnFreed([this] { FValueList.reset(); });
}

TSTColumnFilterLt::~TSTColumnFilterLt()
{
    // The link leaves its data source before the members are destroyed.
    FListLink->SetDataSource(nullptr);
}

TCustomDBGridLt* TSTColumnFilterLt::Grid() const
{
    return FColumn ? FColumn->OwnerGrid() : nullptr;
}

TField* TSTColumnFilterLt::ColumnField() const
{
    return FColumn ? FColumn->BoundField() : nullptr;
}

TField* TSTColumnFilterLt::LookupField() const
{
    TField* field = ColumnField();
    return field && field->Lookup() ? field : nullptr;
}

TDataSource* TSTColumnFilterLt::ListSource() const
{
    return FListSource.Get();
}

void TSTColumnFilterLt::SetListSource(TDataSource* Value)
{
    if (Value == FListSource.Get())
        return;
    // The value list may be bound to the old source's dataset, so it is reset before the link
    // follows the new source.
    FValueList.reset();
    FListSource.Set(Value);
    FListLink->SetDataSource(Value);
}

void TSTColumnFilterLt::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    // Only a real change reaches the column.
    if (FColumn)
        FColumn->ColumnChanged(false);
}

void TSTColumnFilterLt::SetFilterText(const std::string& Value)
{
    // The text is parsed first and all state is assigned only afterwards, so a parse error leaves
    // the text, expression and keys as they were.
    TSTFilterExpressionLt expression;
    const std::string keyField = FilterKeyField();
    TField* target = nullptr;
    // The target field is looked up in the grid's dataset, so its type decides how the text is
    // parsed. Without that field, the column's bound field is used instead.
    if (TCustomDBGridLt* grid = Grid(); grid && grid->DataSource() && grid->DataSource()->DataSet())
        target = grid->DataSource()->DataSet()->FindField(TargetFieldName());
    // With a key field the text is a listed value, whatever the key's type.
    expression.ExpressionType = keyField.empty() ? ExpressionTypeOf(target ? target : ColumnField()) : fetStringLt;
    ParseFilterText(Value, expression);
    Variant keys = Variant::Null();
    // With a key field, the whole typed text is looked up in the list's shown field and the parsed
    // expression is replaced. A found key gives IN, with the keys as FirstOperand; an unfound text
    // gives IS NULL; an empty text gives no filter. The typed null tests are kept as parsed.
    // Example: "Moscow" found with key 7 gives FilterKeys 7 and the dataset filter ([CityId] = 7)
    // on a target field CityId.
    if (!keyField.empty() && expression.Operator1 != foIsNullLt && expression.Operator1 != foIsNotNullLt) {
        const TDataSet* list = FilterListDataSet();
        if (!Value.empty() && list && list->Active())
            keys = list->Lookup(FilterListField(), Variant(Value), keyField);
        expression = TSTFilterExpressionLt();
        expression.ExpressionType = fetStringLt;
        if (!keys.IsNull()) {
            expression.Operator1 = foInLt;
            expression.Operand1 = Variant(Value);
        } else if (!Value.empty()) {
            expression.Operator1 = foIsNullLt;
        }
    }
    FExpression = expression;
    FFilterKeys = keys;
    FFilterText = Value;
    if (TCustomDBGridLt* grid = Grid())
        grid->FilterTextChanged(this);
}

void TSTColumnFilterLt::Clear()
{
    FFilterKeys = Variant::Null();
    SetFilterText(std::string());
}

std::string TSTColumnFilterLt::DisplayFilterText() const
{
    if (FExpression.Operator1 == foNoneLt)
        return {};
    // With a list source and keys, the keys themselves are shown: one key as its text, or several
    // joined by commas. Otherwise the parsed expression is turned back into text.
    if (ListSource() && !FFilterKeys.IsNull()) {
        if (!FFilterKeys.IsArray())
            return FFilterKeys.AsString();
        std::string text;
        for (int i = FFilterKeys.LowBound(); i <= FFilterKeys.HighBound(); ++i)
            text += (i > FFilterKeys.LowBound() ? "," : "") + FilterValueText(Variant(FFilterKeys[i].AsString()));
        return text;
    }
    return FilterExpressionText(FExpression);
}

bool TSTColumnFilterLt::HasDropDown() const
{
    if (ListSource())
        return true;
    const TCustomDBGridLt* grid = Grid();
    const TDataSource* source = grid ? grid->DataSource() : nullptr;
    return source && Supports<IMemTableLt>(source->DataSet());
}

std::string TSTColumnFilterLt::TargetFieldName() const
{
    // DataField wins. A lookup column otherwise filters on its KeyFields in the grid's dataset,
    // not on the looked-up value.
    if (!FDataField.empty())
        return FDataField;
    if (const TField* lookup = LookupField())
        return lookup->KeyFields();
    return FColumn ? FColumn->FieldName() : std::string();
}

std::string TSTColumnFilterLt::FilterKeyField() const
{
    // The settings win over the lookup field's. When both are missing, the name is empty.
    if (!FKeyField.empty())
        return FKeyField;
    const TField* lookup = LookupField();
    return lookup ? lookup->LookupKeyFields() : std::string();
}

std::string TSTColumnFilterLt::FilterListField() const
{
    if (!FListField.empty())
        return FListField;
    const TField* lookup = LookupField();
    return lookup ? lookup->LookupResultField() : std::string();
}

TDataSet* TSTColumnFilterLt::FilterListDataSet() const
{
    // A set list source is used even when it has no dataset; the lookup dataset is then not tried.
    if (ListSource())
        return ListSource()->DataSet();
    const TField* lookup = LookupField();
    return lookup ? lookup->LookupDataSet() : nullptr;
}

Variant TSTColumnFilterLt::FirstOperand() const
{
    // Without a key field, the parsed operand is used. With one, the keys found in SetFilterText
    // are used, so the dataset is filtered on keys rather than on the shown text.
    return FilterKeyField().empty() ? FExpression.Operand1 : FFilterKeys;
}

IMemTableDataFieldValueListLt* TSTColumnFilterLt::ValueList()
{
    const TCustomDBGridLt* grid = Grid();
    if (!grid || !grid->DataLinkActive())
        return nullptr;
    // With a list source, ListField names the field and falls back to the column's field. Without
    // one, only the grid's own in-memory dataset serves, always with the column's field.
    TDataSet* list = ListSource() ? ListSource()->DataSet() : nullptr;
    std::string field = FListField.empty() && FColumn ? FColumn->FieldName() : FListField;
    if (!ListSource()) {
        list = grid->DataSource()->DataSet();
        if (!Supports<IMemTableLt>(list))
            return nullptr;
        field = FColumn ? FColumn->FieldName() : std::string();
    }
    if (!list || !list->Active())
        return nullptr;
    // The value list is created once and rebound on every call, so it follows a changed dataset or
    // field.
    if (!FValueList)
        FValueList = std::make_unique<TDatasetFieldValueListLt>();
    FValueList->BindDataSet(list);
    FValueList->BindField(field);
    return FValueList.get();
}

void TSTColumnFilterLt::ReadListValues()
{
    TDataSet* list = FListLink->DataSet();
    // This needs the link's dataset and both field names. The shown and key texts are added in
    // step, so index i of one list matches index i of the other.
    if (!list || FListField.empty() || FKeyField.empty())
        return;
    const TField* shown = list->FieldByName(FListField);
    const TField* key = list->FieldByName(FKeyField);
    // Controls stay disabled while the cursor walks the list, and the cursor is left on the first
    // record.
    TControlsDisabled disabled(list);
    for (list->First(); !list->Eof(); list->Next()) {
        FListValues->Add(shown->Text());
        FListKeys->Add(key->Text());
    }
    list->First();
}

void TSTColumnFilterLt::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TSTColumnFilterLt*>(Source);
    // Any other source goes to the base Assign. Visible and ListSource go through their setters,
    // so the column is told of a change and the link and value list follow. The field names are
    // copied plainly.
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    FDataField = source->FDataField;
    SetVisible(source->FVisible);
    FKeyField = source->FKeyField;
    FListField = source->FListField;
    SetListSource(source->ListSource());
}
