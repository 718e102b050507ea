// The column's settings: explicit flags and their defaults, binding, font,
// widths, lists, copying and the published record.
#include "dbgrid/core/columnlt.h"

#include <algorithm>

#include "dbcontrols/extravaluerow.h"
#include "dbgrid/core/colcellparamslt.h"
#include "dbgrid/core/columndefvalueslt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/fontfollow.h"
#include "dbgrid/lookup/columndropdownboxlt.h"
#include "dbgrid/lookup/popupdatagridlt.h"
#include "platform/data/fields.h"
#include "platform/rtl/classbuilder.h"
#include "platform/ui/imglist.h"
#include "platform/ui/menus.h"

namespace {
// Stored only when the flag is set and the value differs from its default. For example, a width
// flagged explicit but equal to DefaultWidth is not written, so after loading the column follows
// the default again.
template <class T, auto Flag, auto Get, auto Default>
bool StoredWhenExplicit(const TObject& o)
{
    const T& c = static_cast<const T&>(o);
    return c.IsExplicit(Flag) && (c.*Get)() != (c.*Default)();
}

// Stored whenever the flag is set, even when the value equals what the default would give, so an
// explicit choice survives loading.
template <class T, auto Flag>
bool StoredWhenFlagged(const TObject& o)
{
    return static_cast<const T&>(o).IsExplicit(Flag);
}

// One default-constructed font, built on first call and shared by every column that has no grid to
// take a font from.
const TFont& StandaloneFont()
{
    static const TFont font;
    return font;
}
} // namespace

LT_IMPLEMENT_CLASS(TColumnLt, TCollectionItem) {}

// Every property reads and writes through TColumnLt members. The Default values given here match
// the fields' initial values in the header: AutoFitColWidth true, DropDownRows 7,
// NotInKeyListIndex -1, Increment 1.0 and Visible true.
LT_IMPLEMENT_CLASS(TDBGridColumnLt, TColumnLt)
{
    using C = TColumnLt;
    P.Property("Alignment", &C::Alignment, &C::SetAlignment)
        .StoredIf(StoredWhenExplicit<C, cevAlignment, &C::Alignment, &C::DefaultAlignment>);
    P.Property("AlwaysShowEditButton", &C::AlwaysShowEditButton, &C::SetAlwaysShowEditButton)
        .StoredIf(StoredWhenFlagged<C, cevAlwaysShowEditButton>);
    P.Property("AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown).StoredIf(StoredWhenFlagged<C, cevAutoDropDown>);
    P.Property("AutoFitColWidth", &C::AutoFitColWidth, &C::SetAutoFitColWidth).Default(1);
    P.Property("BiDiMode", &C::BiDiMode, &C::SetBiDiMode).StoredIf(StoredWhenFlagged<C, cevBiDiMode>);
    P.Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle).Default(cbsAuto);
    P.Property("Checkboxes", &C::Checkboxes, &C::SetCheckboxes).StoredIf(StoredWhenFlagged<C, cevCheckboxes>);
    P.Property("Color", &C::Color, &C::SetColor)
        .Idents(ColorIdents())
        .StoredIf(StoredWhenExplicit<C, cevColor, &C::Color, &C::DefaultColor>);
    P.Property("DblClickNextVal", &C::DblClickNextVal, &C::SetDblClickNextVal)
        .StoredIf(StoredWhenFlagged<C, cevDblClickNextVal>);
    P.Property("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat);
    P.Property("DropDownBox", &C::DropDownBox, &C::SetDropDownBox);
    P.Property("DropDownRows", &C::DropDownRows, &C::SetDropDownRows).Default(7);
    P.Property("DropDownShowTitles", &C::DropDownShowTitles, &C::SetDropDownShowTitles)
        .StoredIf(StoredWhenFlagged<C, cevDropDownShowTitles>);
    P.Property("DropDownSizing", &C::DropDownSizing, &C::SetDropDownSizing)
        .StoredIf(StoredWhenFlagged<C, cevDropDownSizing>);
    P.Property("DropDownSpecRow", &C::DropDownSpecRow, &C::SetDropDownSpecRow);
    P.Property("DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth).Default(0);
    P.Property("EditMask", &C::EditMask, &C::SetEditMask);
    P.Property("EndEllipsis", &C::EndEllipsis, &C::SetEndEllipsis).StoredIf(StoredWhenFlagged<C, cevEndEllipsis>);
    P.Property("FieldName", &C::FieldName, &C::SetFieldName);
    P.Property("Footer", &C::Footer, &C::SetFooter);
    P.Property("Footers", &C::Footers, &C::SetFooters);
    // FontEdited sets the font's flag on any change to the font that is not made while the grid's
    // font is being copied in.
    P.Property("Font", &C::Font, &C::SetFont).StoredIf(StoredWhenFlagged<C, cevFont>);
    P.Property("HideDuplicates", &C::HideDuplicates, &C::SetHideDuplicates).Default(0);
    P.Property("HighlightRequired", &C::HighlightRequired, &C::SetHighlightRequired)
        .StoredIf(StoredWhenFlagged<C, cevHighlightRequired>);
    P.Property("ImageList", &C::ImageList, &C::SetImageList);
    P.Property("ImeMode", &C::ImeMode, &C::SetImeMode)
        .StoredIf(StoredWhenExplicit<C, cevImeMode, &C::ImeMode, &C::DefaultImeMode>);
    P.Property("ImeName", &C::ImeName, &C::SetImeName)
        .StoredIf(StoredWhenExplicit<C, cevImeName, &C::ImeName, &C::DefaultImeName>);
    P.Property("Increment", &C::Increment, &C::SetIncrement).DefaultFloat(1.0);
    P.Property("KeyList", &C::KeyList, &C::SetKeyList);
    P.Property("Layout", &C::Layout, &C::SetLayout).StoredIf(StoredWhenFlagged<C, cevLayout>);
    P.Property("LookupDisplayFields", &C::LookupDisplayFields, &C::SetLookupDisplayFields)
        .StoredIf(StoredWhenExplicit<C, cevLookupDisplayFields, &C::LookupDisplayFields,
                                     &C::DefaultLookupDisplayFields>);
    P.Property("MaxWidth", &C::MaxWidth, &C::SetMaxWidth).Default(0);
    P.Property("MinWidth", &C::MinWidth, &C::SetMinWidth).Default(0);
    P.Property("NotInKeyListIndex", &C::NotInKeyListIndex, &C::SetNotInKeyListIndex).Default(-1);
    P.Property("PickList", &C::PickList, &C::SetPickList);
    P.Property("PopupMenu", &C::PopupMenu, &C::SetPopupMenu);
    P.Property("STFilter", &C::STFilter, &C::SetSTFilter);
    P.Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
        .StoredIf(StoredWhenExplicit<C, cevReadOnly, &C::ReadOnly, &C::DefaultReadOnly>);
    P.Property("ShowImageAndText", &C::ShowImageAndText, &C::SetShowImageAndText).Default(0);
    P.Property("Tag", &C::Tag, &C::SetTag).Default(0);
    P.Property("Title", &C::Title, &C::SetTitle);
    P.Property("ToolTips", &C::ToolTips, &C::SetToolTips).StoredIf(StoredWhenFlagged<C, cevToolTips>);
    P.Property("Visible", &C::Visible, &C::SetVisible).Default(1);
    P.Property("Width", &C::Width, &C::SetWidth)
        .StoredIf(StoredWhenExplicit<C, cevWidth, &C::Width, &C::DefaultWidth>);
    P.Property("WordWrap", &C::WordWrap, &C::SetWordWrap)
        .StoredIf(StoredWhenExplicit<C, cevWordWrap, &C::WordWrap, &C::DefaultWordWrap>);
    P.Property("OnGetCellParams", &C::OnGetCellParams, &C::SetOnGetCellParams);
    P.Property("OnUpdateData", &C::OnUpdateData, &C::SetOnUpdateData);
    P.Property("EditButtons", &C::EditButtons, &C::SetEditButtons);
    P.Property("MRUList", &C::MRUList, &C::SetMRUList);
    P.Property("OnNotInList", &C::OnNotInList, &C::SetOnNotInList);
    P.Property("OnEditButtonClick", &C::OnEditButtonClick, &C::SetOnEditButtonClick);
    P.Property("OnEditButtonDown", &C::OnEditButtonDown, &C::SetOnEditButtonDown);
    P.Property("OnCheckDrawRequiredState", &C::OnCheckDrawRequiredState, &C::SetOnCheckDrawRequiredState);
    P.Property("OnDropDownBoxCheckButton", &C::OnDropDownBoxCheckButton, &C::SetOnDropDownBoxCheckButton);
    P.Property("OnDropDownBoxDrawColumnCell", &C::OnDropDownBoxDrawColumnCell, &C::SetOnDropDownBoxDrawColumnCell);
    P.Property("OnDropDownBoxGetCellParams", &C::OnDropDownBoxGetCellParams, &C::SetOnDropDownBoxGetCellParams);
    P.Property("OnDropDownBoxSortMarkingChanged", &C::OnDropDownBoxSortMarkingChanged,
               &C::SetOnDropDownBoxSortMarkingChanged);
    P.Property("OnDropDownBoxTitleBtnClick", &C::OnDropDownBoxTitleBtnClick, &C::SetOnDropDownBoxTitleBtnClick);
}

// The order matters here. The font is filled from the default before its change handler is hooked,
// so that first copy does not mark the font explicit.
TColumnLt::TColumnLt(TCollection* Collection)
    : TCollectionItem(Collection), FFont(std::make_unique<TFont>()),
      FDropDownBox(std::make_unique<TColumnDropDownBoxLt>(this)), FDropDownSpecRow(std::make_unique<TSpecRowLt>())
{
    FDropDownSpecRow->SetOnChange([this](TObject*) { SpecRowChanged(); });
    FFont->Assign(DefaultFont());
    FFont->SetOnChange([this](TGraphicsObject*) { FontEdited(); });
    // Inside this constructor, the virtual Create calls run TColumnLt's own versions, never a
    // derived class's overrides.
    FTitle = CreateTitle();
    FFooter = CreateFooter();
    FFooters = CreateFooters();
    // No flag is set yet, so this is the default width: the natural width of a bound field, the
    // grid's DefaultColWidth, or 64 without a grid.
    FFitBaseWidth = Width();
}

// Takes the column out of the grid's sort-marked list, so that list keeps no pointer to a
// destroyed column.
TColumnLt::~TColumnLt()
{
    if (TCustomDBGridLt* grid = OwnerGrid())
        grid->SortMarkedColumns().Remove(this);
}

std::unique_ptr<TColumnTitleLt> TColumnLt::CreateTitle()
{
    return std::make_unique<TColumnTitleLt>(this);
}

std::unique_ptr<TColumnFooterLt> TColumnLt::CreateFooter()
{
    return std::make_unique<TColumnFooterLt>(this);
}

std::unique_ptr<TColumnFootersLt> TColumnLt::CreateFooters()
{
    return std::make_unique<TColumnFootersLt>(this);
}

// Row indexes Footers only when it is in range. With two footer rows, Row 1 gives Items(1), while
// Row 2 or -1 gives the column's own footer.
TColumnFooterLt* TColumnLt::FooterOfRow(int Row) const
{
    return Row >= 0 && Row < FFooters->Count() ? FFooters->Items(Row) : FFooter.get();
}

void TColumnLt::BindFooterSums()
{
    FFooter->BindFooterSums();
    for (int i = 0; i < FFooters->Count(); ++i)
        FFooters->Items(i)->BindFooterSums();
}

// A grid exists only when the column sits in a TDBGridColumnsLt. Otherwise this is null and every
// default falls back to its grid-less value.
TCustomDBGridLt* TColumnLt::OwnerGrid() const
{
    const auto* columns = dynamic_cast<const TDBGridColumnsLt*>(Collection());
    return columns ? columns->OwnerGrid() : nullptr;
}

TColumnDefValuesLt* TColumnLt::DefValues() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    return grid ? grid->ColumnDefValues() : nullptr;
}

TDataSet* TColumnLt::GridDataSet() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    return grid ? grid->DataLink()->DataSet() : nullptr;
}

// Returns early only when the flag is already set and the value is unchanged, so the first call
// flags the value even if it equals the default. With Report false the setting changes without a
// Changed call; AutoDropDown, DblClickNextVal, DropDownShowTitles, DropDownSizing and ToolTips use
// that.
template <class T>
void TColumnLt::SetExplicit(TColumnExplicitValueLt Flag, T& Store, const T& Value, bool Report)
{
    if (FExplicit.Contains(Flag) && Store == Value)
        return;
    Store = Value;
    FExplicit.Include(Flag);
    if (Report)
        Changed(false);
}

// ---- binding ------------------------------------------------------------------

void TColumnLt::SetFieldName(const std::string& Value)
{
    // The field is looked up only when the grid is not loading, a dataset exists and the name is
    // not empty. Otherwise FField stays null and BoundField resolves it on first use.
    TField* field = nullptr;
    const TCustomDBGridLt* grid = OwnerGrid();
    TDataSet* dataSet = GridDataSet();
    if (grid && !grid->ComponentState().Contains(csLoading) && dataSet && !Value.empty())
        field = dataSet->FindField(Value);
    FFieldName = Value;
    // Cleared before BindField, so BindField's same-field early return cannot skip rebinding when
    // the new name finds the field already cached.
    FField = nullptr;
    if (field)
        BindField(field);
    BindFooterSums();
    // The default width depends on the bound field, so the width before fitting is taken again.
    FFitBaseWidth = Width();
    Changed(true);
}

// Resolves lazily and caches the result in the mutable FField. A lookup happens only when the
// dataset is active or does not use default fields; otherwise the result is null and nothing is
// cached.
TField* TColumnLt::BoundField() const
{
    if (FField || FFieldName.empty())
        return FField;
    TDataSet* dataSet = GridDataSet();
    if (!dataSet || !(dataSet->Active() || !dataSet->DefaultFields()))
        return nullptr;
    if (TField* found = dataSet->FindField(FFieldName)) {
        FField = found;
        // If the found field's name differs from the stored name, the column takes the field's own
        // name and rebinds its footer sums. The const_cast is needed because this runs inside a
        // const getter.
        if (found->FieldName() != FFieldName) {
            auto* self = const_cast<TColumnLt*>(this);
            self->FFieldName = found->FieldName();
            self->BindFooterSums();
        }
    }
    return FField;
}

// Binding the field already bound does nothing and reports nothing.
void TColumnLt::BindField(TField* Value)
{
    if (FField == Value)
        return;
    FField = Value;
    if (Value) {
        FFieldName = Value->FieldName();
        // Nothing stored a width for a default column: automatic fitting
        // shares the room in proportion to the field's own width.
        if (DefaultColumn())
            FInitialWidth = Width();
    } else if (DefaultColumn()) {
        FFieldName.clear();
        ResetToDefaults();
        FFitBaseWidth = Width();
    }
    BindFooterSums();
    Changed(false);
}

// ---- settings with explicit flags ---------------------------------------------

TAlignment TColumnLt::DefaultAlignment() const
{
    // A bound field decides the alignment; without one, text is left-justified.
    const TField* field = BoundField();
    return field ? field->Alignment() : taLeftJustify;
}

TAlignment TColumnLt::Alignment() const
{
    return IsExplicit(cevAlignment) ? FAlignment : DefaultAlignment();
}

void TColumnLt::SetAlignment(TAlignment Value)
{
    // A default column bound through an active link writes the alignment to the field and leaves
    // its own flag unset. Alignment then follows the field through DefaultAlignment.
    TField* field = BoundField();
    const TCustomDBGridLt* grid = OwnerGrid();
    if (DefaultColumn() && field && grid && grid->DataLinkActive()) {
        field->SetAlignment(Value);
        return;
    }
    SetExplicit(cevAlignment, FAlignment, Value, true);
}

bool TColumnLt::AlwaysShowEditButton() const
{
    const TColumnDefValuesLt* def = DefValues();
    // Unflagged, the grid's column defaults decide; without a grid the result is false.
    return IsExplicit(cevAlwaysShowEditButton) ? FAlwaysShowEditButton : def && def->AlwaysShowEditButton();
}

void TColumnLt::SetAlwaysShowEditButton(bool Value)
{
    SetExplicit(cevAlwaysShowEditButton, FAlwaysShowEditButton, Value, true);
}

bool TColumnLt::AutoDropDown() const
{
    const TColumnDefValuesLt* def = DefValues();
    return IsExplicit(cevAutoDropDown) ? FAutoDropDown : def && def->AutoDropDown();
}

void TColumnLt::SetAutoDropDown(bool Value)
{
    SetExplicit(cevAutoDropDown, FAutoDropDown, Value, false);
}

// Checkboxes are on by default only for a Boolean field.
bool TColumnLt::DefaultCheckboxes() const
{
    const TField* field = BoundField();
    return field && field->DataType() == ftBoolean;
}

bool TColumnLt::Checkboxes() const
{
    return IsExplicit(cevCheckboxes) ? FCheckboxes : DefaultCheckboxes();
}

void TColumnLt::SetCheckboxes(bool Value)
{
    SetExplicit(cevCheckboxes, FCheckboxes, Value, true);
}

// Without a grid the colour is clWindow.
TColor TColumnLt::DefaultColor() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    return grid ? grid->Color() : clWindow;
}

TColor TColumnLt::Color() const
{
    return IsExplicit(cevColor) ? FColor : DefaultColor();
}

void TColumnLt::SetColor(TColor Value)
{
    SetExplicit(cevColor, FColor, Value, true);
}

bool TColumnLt::DblClickNextVal() const
{
    const TColumnDefValuesLt* def = DefValues();
    return IsExplicit(cevDblClickNextVal) ? FDblClickNextVal : def && def->DblClickNextVal();
}

void TColumnLt::SetDblClickNextVal(bool Value)
{
    SetExplicit(cevDblClickNextVal, FDblClickNextVal, Value, false);
}

bool TColumnLt::DropDownShowTitles() const
{
    const TColumnDefValuesLt* def = DefValues();
    return IsExplicit(cevDropDownShowTitles) ? FDropDownShowTitles : def && def->DropDownShowTitles();
}

void TColumnLt::SetDropDownShowTitles(bool Value)
{
    SetExplicit(cevDropDownShowTitles, FDropDownShowTitles, Value, false);
}

bool TColumnLt::DropDownSizing() const
{
    const TColumnDefValuesLt* def = DefValues();
    return IsExplicit(cevDropDownSizing) ? FDropDownSizing : def && def->DropDownSizing();
}

void TColumnLt::SetDropDownSizing(bool Value)
{
    SetExplicit(cevDropDownSizing, FDropDownSizing, Value, false);
}

bool TColumnLt::EndEllipsis() const
{
    const TColumnDefValuesLt* def = DefValues();
    return IsExplicit(cevEndEllipsis) ? FEndEllipsis : def && def->EndEllipsis();
}

void TColumnLt::SetEndEllipsis(bool Value)
{
    SetExplicit(cevEndEllipsis, FEndEllipsis, Value, true);
}

const TFont* TColumnLt::DefaultFont() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    return grid ? grid->Font() : &StandaloneFont();
}

// While the font is not explicit, the default font is copied into FFont on each call. FontEdited
// ignores every font change while FFontCopying is set.
void TColumnLt::RefreshFont() const
{
    if (!IsExplicit(cevFont))
        FollowFont(*FFont, *DefaultFont(), FFontCopying);
}

// Refreshed on each read, so a change of the grid's font shows up the next time the column's font
// is read.
TFont* TColumnLt::Font() const
{
    RefreshFont();
    return FFont.get();
}

// Assign fires the font's change handler, so this marks the font explicit through FontEdited.
void TColumnLt::SetFont(const TFont* Value)
{
    FFont->Assign(Value);
}

// FTitle is checked because the title is made after the font's change handler is hooked.
void TColumnLt::FontEdited()
{
    if (FFontCopying)
        return;
    FExplicit.Include(cevFont);
    if (FTitle)
        FTitle->RefreshFont();
    Changed(false);
}

bool TColumnLt::HighlightRequired() const
{
    const TColumnDefValuesLt* def = DefValues();
    return IsExplicit(cevHighlightRequired) ? FHighlightRequired : def && def->HighlightRequired();
}

void TColumnLt::SetHighlightRequired(bool Value)
{
    SetExplicit(cevHighlightRequired, FHighlightRequired, Value, true);
}

TTextLayout TColumnLt::Layout() const
{
    const TColumnDefValuesLt* def = DefValues();
    // Without a grid, text sits at the top.
    return IsExplicit(cevLayout) ? FLayout : def ? def->Layout() : tlTop;
}

void TColumnLt::SetLayout(TTextLayout Value)
{
    SetExplicit(cevLayout, FLayout, Value, true);
}

std::string TColumnLt::DefaultLookupDisplayFields() const
{
    const TField* field = BoundField();
    return field ? field->LookupResultField() : std::string();
}

std::string TColumnLt::LookupDisplayFields() const
{
    return IsExplicit(cevLookupDisplayFields) ? FLookupDisplayFields : DefaultLookupDisplayFields();
}

// The flag is set only when the column is already explicit or the value differs from the default.
// For example, setting a fresh column to its field's LookupResultField leaves it unflagged, so it
// keeps following the field. The change is reported either way.
void TColumnLt::SetLookupDisplayFields(const std::string& Value)
{
    if (IsExplicit(cevLookupDisplayFields) || Value != DefaultLookupDisplayFields())
        FExplicit.Include(cevLookupDisplayFields);
    FLookupDisplayFields = Value;
    Changed(false);
}

// The column is read-only by default when either the grid or the field is.
bool TColumnLt::DefaultReadOnly() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    const TField* field = BoundField();
    return (grid && grid->ReadOnly()) || (field && field->ReadOnly());
}

bool TColumnLt::ReadOnly() const
{
    return IsExplicit(cevReadOnly) ? FReadOnly : DefaultReadOnly();
}

// For a bound default column, the target place is clamped into the link's field map, and the field
// takes the index of the field mapped there. With 5 mapped fields, Value 9 uses place 4. The
// collection item is moved in every case.
void TColumnLt::SetIndex(int Value)
{
    TField* field = BoundField();
    const TCustomDBGridLt* grid = OwnerGrid();
    if (DefaultColumn() && field && grid && grid->DataLinkActive() && grid->DataLink()->MapCount() > 0) {
        const int place = std::clamp(Value, 0, grid->DataLink()->MapCount() - 1);
        if (const TField* there = grid->DataLink()->MappedField(place))
            field->SetIndex(there->Index());
    }
    TCollectionItem::SetIndex(Value);
}

// Like SetAlignment: a default column bound through an active link changes the field and not
// itself.
void TColumnLt::SetReadOnly(bool Value)
{
    TField* field = BoundField();
    const TCustomDBGridLt* grid = OwnerGrid();
    if (DefaultColumn() && field && grid && grid->DataLinkActive()) {
        field->SetReadOnly(Value);
        return;
    }
    SetExplicit(cevReadOnly, FReadOnly, Value, true);
}

bool TColumnLt::ToolTips() const
{
    const TColumnDefValuesLt* def = DefValues();
    return IsExplicit(cevToolTips) ? FToolTips : def && def->ToolTips();
}

void TColumnLt::SetToolTips(bool Value)
{
    SetExplicit(cevToolTips, FToolTips, Value, false);
}

// 64 without a grid. With a grid it is the field's natural width when a field is bound, else the
// grid's DefaultColWidth.
int TColumnLt::DefaultWidth() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    if (!grid)
        return 64;
    return BoundField() ? NaturalWidth() : grid->DefaultColWidth();
}

int TColumnLt::Width() const
{
    return IsExplicit(cevWidth) ? FWidth : DefaultWidth();
}

// -1 is ignored and the value is capped at kMaxColumnWidth. For a bound default column, the pixel
// width is turned back into the field's DisplayWidth in characters. With an average char width of
// 7, no overhang and a "0" 7 wide, 100 pixels give (100+3-0-3)/7 = 14 characters.
void TColumnLt::SetWidth(int Value)
{
    if (Value == -1)
        return;
    Value = std::min(Value, kMaxColumnWidth);
    TCustomDBGridLt* grid = OwnerGrid();
    TField* field = BoundField();
    if (DefaultColumn() && field && grid && grid->Widget() && !grid->LayoutFromLink()) {
        TCanvas canvas;
        canvas.Font()->Assign(Font());
        const TTextMetric tm = canvas.TextMetrics();
        // At least 1, so a font whose "0" measures zero wide cannot divide by zero.
        const int zero = std::max(1, canvas.TextWidth("0"));
        field->SetDisplayWidth((Value + tm.tmAveCharWidth / 2 - tm.tmOverhang - 3) / zero);
    }
    // DefaultWidth is read after the field's display width was updated. A value equal to it leaves
    // an unflagged column following its default.
    if (!IsExplicit(cevWidth) && Value == DefaultWidth())
        return;
    FWidth = ClampWidth(Value);
    FExplicit.Include(cevWidth);
    Changed(false);
}

// The maximum is applied before the minimum, so the minimum wins when the two conflict. With
// MaxWidth 50, MinWidth 80 and Value 100, the result is 50 and then 80. A limit of zero or less is
// ignored.
int TColumnLt::ClampWidth(int Value) const
{
    if (FMaxWidth > 0)
        Value = std::min(Value, FMaxWidth);
    if (FMinWidth > 0 && Value < FMinWidth)
        Value = FMinWidth;
    return std::min(Value, kMaxColumnWidth);
}

// The current width is changed only when a positive limit is broken; otherwise no change is
// reported.
void TColumnLt::SetMaxWidth(int Value)
{
    FMaxWidth = Value;
    if (Value > 0 && Width() > Value)
        SetWidth(Value);
}

void TColumnLt::SetMinWidth(int Value)
{
    FMinWidth = Value;
    if (Value > 0 && Width() < Value)
        SetWidth(Value);
}

// Wrapping is on by default for string, memo, formatted memo and wide string fields.
bool TColumnLt::DefaultWordWrap() const
{
    const TField* field = BoundField();
    if (!field)
        return false;
    const TFieldType type = field->DataType();
    return type == ftString || type == ftMemo || type == ftFmtMemo || type == ftWideString;
}

bool TColumnLt::WordWrap() const
{
    return IsExplicit(cevWordWrap) ? FWordWrap : DefaultWordWrap();
}

// While the grid loads, the value is flagged even when it equals the current default, so a stored
// value is kept as read.
void TColumnLt::SetWordWrap(bool Value)
{
    const TCustomDBGridLt* grid = OwnerGrid();
    const bool loading = grid && grid->ComponentState().Contains(csLoading);
    if (IsExplicit(cevWordWrap) || Value != DefaultWordWrap() || loading)
        FExplicit.Include(cevWordWrap);
    FWordWrap = Value;
    Changed(false);
}

// The width of a "0" less the overhang, times the field's DisplayWidth, plus the overhang and 4. A
// "0" 7 pixels wide, no overhang and DisplayWidth 10 give 7*10+0+4 = 74.
int TColumnLt::NaturalWidth() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    if (!grid)
        return 64;
    const TField* field = BoundField();
    if (!field)
        return grid->DefaultColWidth();
    TCanvas canvas;
    canvas.Font()->Assign(Font());
    const int overhang = canvas.TextMetrics().tmOverhang;
    return (canvas.TextWidth("0") - overhang) * field->DisplayWidth() + overhang + 4;
}

// ---- plain settings -------------------------------------------------------------

void TColumnLt::SetAutoFitColWidth(bool Value)
{
    if (FAutoFitColWidth == Value)
        return;
    FAutoFitColWidth = Value;
    const TCustomDBGridLt* grid = OwnerGrid();
    if (grid && grid->AutoFitColWidths() && !grid->ComponentState().Contains(csLoading) &&
        !grid->ComponentState().Contains(csDesigning))
        SetWidth(FFitBaseWidth);
    Changed(false);
}

void TColumnLt::SetButtonStyle(TColumnButtonStyleLt Value)
{
    if (FButtonStyle == Value)
        return;
    FButtonStyle = Value;
    Changed(false);
}

void TColumnLt::SetDisplayFormat(const std::string& Value)
{
    if (FDisplayFormat == Value)
        return;
    FDisplayFormat = Value;
    Changed(false);
}

void TColumnLt::SetHideDuplicates(bool Value)
{
    if (FHideDuplicates == Value)
        return;
    FHideDuplicates = Value;
    Changed(false);
}

// The grid is only repainted; no change of the column is reported.
void TColumnLt::SetImageList(TCustomImageList* Value)
{
    FImageList.Set(Value);
    if (TCustomDBGridLt* grid = OwnerGrid())
        grid->Invalidate();
}

// Made on first read. Every later change to the list repaints the grid.
TStrings* TColumnLt::KeyList() const
{
    if (!FKeyList) {
        FKeyList = std::make_unique<TStringList>();
        FKeyList->OnChange = [this](TStrings*) {
            if (TCustomDBGridLt* grid = OwnerGrid())
                grid->Invalidate();
        };
    }
    return FKeyList.get();
}

// Null discards the list, so HasKeyList reports false until it is read again.
void TColumnLt::SetKeyList(const TStrings* Value)
{
    if (!Value)
        FKeyList.reset();
    else
        KeyList()->Assign(Value);
    if (TCustomDBGridLt* grid = OwnerGrid())
        grid->Invalidate();
}

TStrings* TColumnLt::PickList() const
{
    if (!FPickList)
        FPickList = std::make_unique<TStringList>();
    return FPickList.get();
}

// Unlike SetKeyList, this neither repaints nor reports a change.
void TColumnLt::SetPickList(const TStrings* Value)
{
    if (!Value)
        FPickList.reset();
    else
        PickList()->Assign(Value);
}

void TColumnLt::SetNotInKeyListIndex(int Value)
{
    FNotInKeyListIndex = Value;
    if (TCustomDBGridLt* grid = OwnerGrid())
        grid->Invalidate();
}

void TColumnLt::SetShowImageAndText(bool Value)
{
    if (FShowImageAndText == Value)
        return;
    FShowImageAndText = Value;
    Changed(false);
}

// Reported as a change of all columns.
void TColumnLt::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed(true);
}

void TColumnLt::SetOnGetCellParams(TGetColCellParamsEventLt Value)
{
    FOnGetCellParams = std::move(Value);
    if (TCustomDBGridLt* grid = OwnerGrid())
        grid->Invalidate();
}

// ---- defaults and copying -----------------------------------------------------

void TColumnLt::ResetToDefaults()
{
    const bool fontWasExplicit = IsExplicit(cevFont);
    FTitle->ResetToDefaults();
    FExplicit = {};
    RefreshFont();
    FPickList.reset();
    FKeyList.reset();
    FButtonStyle = cbsAuto;
    Changed(fontWasExplicit);
}

// A source that is not a column goes to the base class. The copy runs between BeginUpdate and
// EndUpdate, and the catch makes sure EndUpdate also runs when a setter throws before the
// exception is passed on.
void TColumnLt::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TColumnLt*>(Source);
    if (!source) {
        TCollectionItem::Assign(Source);
        return;
    }
    TCollection* columns = Collection();
    if (columns)
        columns->BeginUpdate();
    try {
        // Resetting first drops this column's own flags. Only the settings the source flagged are
        // then copied through their setters, so the rest keep following their defaults.
        ResetToDefaults();
        SetFieldName(source->FFieldName);
        if (source->IsExplicit(cevColor))
            SetColor(source->Color());
        // For a bound default column, this may also change the field's display width.
        if (source->IsExplicit(cevWidth))
            SetWidth(source->Width());
        if (source->IsExplicit(cevFont))
            SetFont(source->Font());
        if (source->IsExplicit(cevImeMode))
            SetImeMode(source->ImeMode());
        if (source->IsExplicit(cevImeName))
            SetImeName(source->ImeName());
        if (source->IsExplicit(cevAlignment))
            SetAlignment(source->Alignment());
        if (source->IsExplicit(cevReadOnly))
            SetReadOnly(source->ReadOnly());
        FTitle->Assign(source->FTitle.get());
        // Plain settings are copied straight into their fields, bypassing the setters and their
        // change reports.
        FDropDownRows = source->FDropDownRows;
        FButtonStyle = source->FButtonStyle;
        SetPickList(source->FPickList.get());
        FPopupMenu.Set(source->PopupMenu());
        // Replaces the base width that SetFieldName just computed.
        FFitBaseWidth = source->FFitBaseWidth;
        FAutoFitColWidth = source->FAutoFitColWidth;
        if (source->IsExplicit(cevWordWrap))
            SetWordWrap(source->WordWrap());
        if (source->IsExplicit(cevEndEllipsis))
            SetEndEllipsis(source->EndEllipsis());
        FDropDownWidth = source->FDropDownWidth;
        if (source->IsExplicit(cevLookupDisplayFields))
            SetLookupDisplayFields(source->LookupDisplayFields());
        if (source->IsExplicit(cevAutoDropDown))
            SetAutoDropDown(source->AutoDropDown());
        if (source->IsExplicit(cevAlwaysShowEditButton))
            SetAlwaysShowEditButton(source->AlwaysShowEditButton());
        FFooter->Assign(source->FFooter.get());
        SetKeyList(source->FKeyList.get());
        if (source->IsExplicit(cevCheckboxes))
            SetCheckboxes(source->Checkboxes());
        FIncrement = source->FIncrement;
        if (source->IsExplicit(cevToolTips))
            SetToolTips(source->ToolTips());
        FFooters->Assign(source->FFooters.get());
        FTag = source->FTag;
        FVisible = source->FVisible;
        FImageList.Set(source->ImageList());
        FNotInKeyListIndex = source->FNotInKeyListIndex;
        FMinWidth = source->FMinWidth;
        FMaxWidth = source->FMaxWidth;
        if (source->IsExplicit(cevDblClickNextVal))
            SetDblClickNextVal(source->DblClickNextVal());
        if (source->IsExplicit(cevDropDownSizing))
            SetDropDownSizing(source->DropDownSizing());
        if (source->IsExplicit(cevDropDownShowTitles))
            SetDropDownShowTitles(source->DropDownShowTitles());
        FOnGetCellParams = source->FOnGetCellParams;
        FOnUpdateData = source->FOnUpdateData;
        FDisplayFormat = source->FDisplayFormat;
        FEditMask = source->FEditMask;
        FShowImageAndText = source->FShowImageAndText;
        FHideDuplicates = source->FHideDuplicates;
        if (source->IsExplicit(cevLayout))
            SetLayout(source->Layout());
        FOnNotInList = source->FOnNotInList;
        FOnEditButtonClick = source->FOnEditButtonClick;
        FOnEditButtonDown = source->FOnEditButtonDown;
        // EditButtons() makes the target list on first use if this column had none.
        SetEditButtons(source->EditButtons());
        FDropDownBox->Assign(source->FDropDownBox.get());
        FMRUList->Assign(source->FMRUList.get());
    } catch (...) {
        if (columns)
            columns->EndUpdate();
        throw;
    }
    if (columns)
        columns->EndUpdate();
}

// Without a field name, the collection item's own name is shown.
std::string TColumnLt::DisplayName() const
{
    return FFieldName.empty() ? TCollectionItem::DisplayName() : FFieldName;
}

// Runs the handler only when one is set. The grid uses this while painting.
void TColumnLt::DoGetCellParams(bool EditMode, TColCellParamsLt* Params)
{
    if (FOnGetCellParams)
        FOnGetCellParams(this, EditMode, Params);
}

// Row and Col are -1 because the values describe the column rather than a cell. The handler,
// called with EditMode false, may then override any of the resolved settings.
void TColumnLt::FillCellParams(TColCellParamsLt* Params)
{
    Params->Row = -1;
    Params->Col = -1;
    Params->State = {};
    Params->Font->Assign(Font());
    Params->Background = Color();
    Params->Alignment = Alignment();
    Params->ImageIndex = CellImageIndex();
    Params->Text = CellText();
    Params->CheckState = CheckState();
    Params->ReadOnly = ReadOnly();
    DoGetCellParams(false, Params);
}
