/*
 * Implements the number edit's value side: the published properties, bounds, display format and
 * currency flag, and the two-way path between text and value. The bounds, display format and
 * currency flag follow the linked field until they are assigned. Values from the field, an unbound
 * link, code or stepping go through ApplyValue. It shows the value in the edit format while
 * focused and editable, else in the display format. Text the user changes reaches Change, which
 * parses it through ParseText into a limited Double. ShowText sets FSettingText so that text the
 * editor puts in itself is never parsed again.
 */
#include "dbcontrols/dbnumberedit.h"

#include <algorithm>
#include <utility>


#include "dbcontrols/numbertext.h"
#include "dbcontrols/popupcalculatorlt.h"
#include "platform/data/fields.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/floatformat.h"
#include "platform/rtl/strutils.h"
#include "dbcontrols/variantsmatch.h"
#include "platform/ui/imglist.h"

// Registers the base class with no published properties; those are registered for TDBNumberEditLt
// below.
LT_IMPLEMENT_CLASS(TCustomDBNumberEditLt, TCustomDBEditLt)
{
}

namespace {

// The value as a number; false for one that converts to none.
bool TryVariantToDouble(const Variant& Value, double& Number)
{
    // A failed conversion surfaces as EVariantError; only that exception becomes false, and any
    // other propagates.
    try {
        Number = Value.AsDouble();
        return true;
    } catch (const EVariantError&) {
        return false;
    }
}

} // namespace

LT_IMPLEMENT_CLASS(TDBNumberEditLt, TCustomDBNumberEditLt)
{
    using E = TDBNumberEditLt;
    // The value is stored, not its text.
    P.Property("Text", &E::Text, &E::SetText).StoredIf([](const TObject&) { return false; });
    // The value is stored only for an unbound editor holding a number. A bound editor takes it
    // from the field, and Null is left out because StoredValue would write it as 0.
    P.Property("Value", &E::StoredValue, &E::SetStoredValue).StoredIf([](const TObject& O) {
        const auto& edit = static_cast<const E&>(O);
        return edit.FieldLink()->Unbound() && !edit.Value().IsNull();
    });
    // These defaults equal the initial values of FDecimalPlaces and FIncrement.
    P.Property("DecimalPlaces", &E::DecimalPlaces, &E::SetDecimalPlaces).Default(2);
    P.Property("Increment", &E::Increment, &E::SetIncrement).DefaultFloat(1);
    // A bound is stored only once assigned, because loading it calls SetMinValue and marks it
    // assigned, and it would then stop following the field's range.
    P.Property("MinValue", &E::MinValue, &E::SetMinValue).StoredIf([](const TObject& O) {
        return static_cast<const E&>(O).MinValueAssigned();
    });
    P.Property("MaxValue", &E::MaxValue, &E::SetMaxValue).StoredIf([](const TObject& O) {
        return static_cast<const E&>(O).MaxValueAssigned();
    });
    P.Property("DisplayFormat", &E::DisplayFormat, &E::SetDisplayFormat).StoredIf([](const TObject& O) {
        return static_cast<const E&>(O).DisplayFormatAssigned();
    });
    P.Property("currency", &E::currency, &E::SetCurrency).StoredIf([](const TObject& O) {
        return static_cast<const E&>(O).CurrencyAssigned();
    });
    P.Property("PasswordChar", &E::PasswordCharText, &E::SetPasswordCharText);
    P.Property("Images", &E::Images, &E::SetImages);
    P.Property("Alignment", &E::Alignment, &E::SetAlignment).Default(taRightJustify);
}

TCustomDBNumberEditLt::TCustomDBNumberEditLt(TComponent* AOwner) : TCustomDBEditLt(AOwner)
{
    SetMaxLength(0);
    // Applies the text alignment once, before any field is linked.
    RefreshWidgetAlignment();
}

TCustomDBNumberEditLt::~TCustomDBNumberEditLt() = default;

// ---- properties -----------------------------------------------------------

void TCustomDBNumberEditLt::SetDecimalPlaces(unsigned Value)
{
    // Re-shows the link's value: the places govern the typed-text check and the rounding in
    // LimitValue. ShowLinkValue replaces text that was typed but not posted.
    FDecimalPlaces = Value;
    ShowLinkValue();
}

// An assigned bound wins; otherwise the first matching field class supplies its range, with a
// Largeint range converted to double. With no field, or a field of another class such as a BCD
// field, the bound is 0.
double TCustomDBNumberEditLt::MinValue() const
{
    if (FMinAssigned)
        return FMinValue;
    const TField* field = FieldLink()->Field();
    if (const auto* f = dynamic_cast<const TIntegerField*>(field))
        return f->MinValue();
    if (const auto* f = dynamic_cast<const TLargeintField*>(field))
        return static_cast<double>(f->MinValue());
    if (const auto* f = dynamic_cast<const TFloatField*>(field))
        return f->MinValue();
    return 0;
}

double TCustomDBNumberEditLt::MaxValue() const
{
    if (FMaxAssigned)
        return FMaxValue;
    const TField* field = FieldLink()->Field();
    if (const auto* f = dynamic_cast<const TIntegerField*>(field))
        return f->MaxValue();
    if (const auto* f = dynamic_cast<const TLargeintField*>(field))
        return static_cast<double>(f->MaxValue());
    if (const auto* f = dynamic_cast<const TFloatField*>(field))
        return f->MaxValue();
    return 0;
}

// A new bound does not limit the current value; an unbound editor posts it.
void TCustomDBNumberEditLt::SetMinValue(double Value)
{
    // The shortcut applies only to an assigned bound, so a first assignment of 0 still marks the
    // bound assigned and detaches it from the field.
    if (FMinAssigned && Value == FMinValue)
        return;
    FMinValue = Value;
    FMinAssigned = true;
    PostIfUnbound();
}

void TCustomDBNumberEditLt::SetMaxValue(double Value)
{
    if (FMaxAssigned && Value == FMaxValue)
        return;
    FMaxValue = Value;
    FMaxAssigned = true;
    PostIfUnbound();
}

void TCustomDBNumberEditLt::PostIfUnbound()
{
    // Skipped while loading, so reading bounds from a description posts nothing.
    if (!ComponentState().Contains(csLoading) && IsUnbound())
        UpdateData();
}

std::string TCustomDBNumberEditLt::DisplayFormat() const
{
    if (FDisplayFormatAssigned)
        return FDisplayFormat;
    const TField* field = FieldLink()->Field();
    if (const auto* f = dynamic_cast<const TNumericField*>(field))
        return f->DisplayFormat();
    if (const auto* f = dynamic_cast<const TDateTimeField*>(field))
        return f->DisplayFormat();
    if (const auto* f = dynamic_cast<const TAggregateField*>(field))
        return f->DisplayFormat();
    return {};
}

void TCustomDBNumberEditLt::SetDisplayFormat(const std::string& Value)
{
    FDisplayFormat = Value;
    FDisplayFormatAssigned = true;
    ShowLinkValue();
}

bool TCustomDBNumberEditLt::currency() const
{
    if (FCurrencyAssigned)
        return FCurrency;
    const TField* field = FieldLink()->Field();
    // A BCD field supplies the currency flag here, though MinValue and MaxValue have no case for
    // it.
    if (const auto* f = dynamic_cast<const TFloatField*>(field))
        return f->Currency();
    if (const auto* f = dynamic_cast<const TBCDField*>(field))
        return f->Currency();
    if (const auto* f = dynamic_cast<const TAggregateField*>(field))
        return f->Currency();
    return false;
}

void TCustomDBNumberEditLt::SetCurrency(bool Value)
{
    FCurrency = Value;
    FCurrencyAssigned = true;
    ShowLinkValue();
}

TCustomImageList* TCustomDBNumberEditLt::Images() const
{
    return EditImage()->Images();
}

void TCustomDBNumberEditLt::SetImages(TCustomImageList* Value)
{
    EditImage()->SetImages(Value);
    EditImage()->SetVisible(true);
}

TAlignment TCustomDBNumberEditLt::FieldAlignment() const
{
    const TField* field = FieldLink()->Field();
    // Without a field the text is right-aligned, matching the published Alignment default.
    return field ? field->Alignment() : taRightJustify;
}

void TCustomDBNumberEditLt::RefreshWidgetAlignment()
{
    ApplyTextAlignment();
}

void TCustomDBNumberEditLt::Loaded()
{
    TCustomDBEditLt::Loaded();
    // Shows the value again once every property has been read, so the final format, currency and
    // places are in effect.
    ShowLinkValue();
}

// ---- formats --------------------------------------------------------------

void TCustomDBNumberEditLt::RefreshEditFormat()
{
    // ApplyValue and ReformatThousands read this cached format, and only ShowLinkValue refreshes
    // it. A value applied from elsewhere therefore uses the format of the last show.
    FEditFormat = NumberEditFormat(DisplayFormat(), currency(), FormatSettings);
}

std::string TCustomDBNumberEditLt::DisplayTextOfValue() const
{
    return NumberDisplayText(FValue, DisplayFormat(), currency(), FormatSettings);
}

std::string TCustomDBNumberEditLt::NormalizeNumberText(const std::string& Text) const
{
    return ::NormalizeNumberText(Text, FormatSettings);
}

bool TCustomDBNumberEditLt::IsNumberText(const std::string& Text, double& X) const
{
    return ::IsNumberText(Text, X, FormatSettings);
}

std::string TCustomDBNumberEditLt::InsertThousands(const std::string& Text, bool Thousands) const
{
    return ::InsertThousands(Text, Thousands, FormatSettings);
}

long double TCustomDBNumberEditLt::LimitValue(long double X) const
{
    // The bounds are read on every call, so an unassigned bound follows whichever field is linked
    // now.
    return LimitNumber(X, MinValue(), MaxValue(), FDecimalPlaces);
}

// ---- value and text -------------------------------------------------------

Variant TCustomDBNumberEditLt::CurrentValue() const
{
    return FValue;
}

void TCustomDBNumberEditLt::ShowText(const std::string& Text)
{
    // The previous flag is restored rather than cleared, so a nested call leaves an outer one set.
    // It is restored before an exception is rethrown too.
    const bool was = FSettingText;
    FSettingText = true;
    try {
        TCustomMaskEdit::SetText(Text);
    } catch (...) {
        FSettingText = was;
        throw;
    }
    FSettingText = was;
}

void TCustomDBNumberEditLt::ApplyValue(const Variant& Value)
{
    // Null and Empty both clear the text and the value.
    if (Value.IsNull() || Value.IsEmpty()) {
        ShowText("");
        FValue = Variant::Null();
        return;
    }
    double number = 0;
    if (!TryVariantToDouble(Value, number)) {
        // A value that is no number (a text field's "abc") is shown as its
        // text and holds no number; typing replaces it by the usual rules.
        FValue = Variant::Null();
        ShowText(VariantToText(Value));
        return;
    }
    FValue = Variant(number);
    // This runs for every number applied, including one that ShowLinkValue reads from the field.
    FieldLink()->MarkModified();
    // When focused on a field that can be modified, the value is shown in the edit format and then
    // laid out with separators. Otherwise, for example when focused on a read-only field, it is
    // shown in the display format.
    if (FocusedState() && FieldLink()->CanModifyValue()) {
        const std::string text = FormatFloat(FEditFormat, FValue.AsDouble());
        ShowText(text);
        ReformatThousands(text);
    } else {
        ShowText(DisplayTextOfValue());
    }
}

// A text from code is parsed like a typed one; one that is not a number
// raises to the caller and leaves the text that was shown before.
void TCustomDBNumberEditLt::ApplyText(const std::string& Text)
{
    // The shown text is kept because the base ApplyText triggers Change, where the parse happens.
    // With FCatchParseError set, Change stores the error instead of throwing, so the base call
    // finishes, the old text is restored and only then the error is rethrown.
    const std::string before = EditText();
    FCatchParseError = true;
    FParseError = nullptr;
    TCustomDBEditLt::ApplyText(Text);
    FCatchParseError = false;
    if (const std::exception_ptr error = std::exchange(FParseError, nullptr)) {
        ShowText(before);
        std::rethrow_exception(error);
    }
}

void TCustomDBNumberEditLt::Change()
{
    // Text the user or code puts in is parsed before the base Change notifies; when a parse error
    // is kept for ApplyText, the base Change is skipped.
    if (!FSettingText) {
        try {
            ParseText();
        } catch (...) {
            if (!FCatchParseError)
                throw;
            FParseError = std::current_exception();
            return;
        }
    }
    TCustomDBEditLt::Change();
}

void TCustomDBNumberEditLt::ParseText()
{
    // Separators are laid out first, and the text is then read back from what is shown.
    ReformatThousands(EditText());
    const std::string text = NormalizeNumberText(EditText());
    if (text.empty()) {
        FValue = Variant::Null();
        ShowText("");
    } else {
        // A sign alone reads as 0, limited like any other number.
        const long double number = text == "+" || text == "-" ? 0 : StrToFloat(text);
        FValue = Variant(static_cast<double>(LimitValue(number)));
    }
}

void TCustomDBNumberEditLt::ReformatThousands(const std::string& Text)
{
    std::string text = Text;
    // An empty text and a lone minus skip normalizing; thousand separators are inserted only when
    // the edit format contains ','.
    if (!text.empty() && text != "-")
        text = NormalizeNumberText(text);
    text = InsertThousands(text, FEditFormat.find(',') != std::string::npos);
    const std::string current = EditText();
    if (text == current)
        return;
    const int caret = SelStart();
    ShowText(text);
    if (Focused() && !ComponentState().Contains(csDesigning)) {
        // The caret shifts by the change in code-point length. For example, caret 4 in '1234'
        // becoming '1,234' moves to 5, still after the '4'. It never goes below 0.
        const int moved = caret + Utf8Length(text) - Utf8Length(current);
        SetSelStart(std::max(moved, 0));
        SetSelLength(0);
    }
}

void TCustomDBNumberEditLt::PostToLink()
{
    // The field or unbound value receives the parsed, limited Double (or Null), not the text.
    FieldLink()->PostValue(FValue);
}

void TCustomDBNumberEditLt::ShowLinkValue()
{
    // The format is refreshed first because ApplyValue reads it. A field's value wins, an unbound
    // link supplies its own value, and a bound link without a field shows Null.
    RefreshEditFormat();
    TFieldDataLinkLt* link = FieldLink();
    if (TField* field = link->Field()) {
        RefreshWidgetAlignment();
        Invalidate();
        ApplyValue(field->Value());
    } else if (link->Unbound()) {
        ApplyValue(link->UnboundValue());
    } else {
        ApplyValue(Variant::Null());
    }
    RefreshReadOnly();
    // A value just shown from the link counts as unmodified.
    SetModified(false);
    RefreshImageIndex();
}

bool TCustomDBNumberEditLt::AcceptsChar(char32_t Key) const
{
    const std::u32string text = Utf8ToUtf32(EditText());
    // The selection is clamped into the text, in code points. For example, text '12' with SelStart
    // 1 and SelLength 5 gives start 1 and length 1, so key '3' yields '13'.
    const auto start = static_cast<std::size_t>(std::clamp(SelStart(), 0, static_cast<int>(text.size())));
    const auto length = std::min(static_cast<std::size_t>(std::max(SelLength(), 0)), text.size() - start);
    const std::u32string next = text.substr(0, start) + Key + text.substr(start + length);
    return IsAcceptableText(Utf32ToUtf8(next));
}

// Every change the user makes to the text passes here (the window undoes a
// refused one): typed, pasted, dropped, deleted or undone.
bool TCustomDBNumberEditLt::AcceptsEditText(const std::string& Text) const
{
    if (IsAcceptableText(Text))
        return true;
    // FTextRefused is mutable so this const check can record a refusal for PasteNumber to read.
    FTextRefused = true;
    return false;
}

bool TCustomDBNumberEditLt::IsAcceptableText(const std::string& Text) const
{
    // Uses the current bounds, so an unassigned bound checks against the linked field's range.
    return NumberTextAcceptable(NormalizeNumberText(Text), FDecimalPlaces, MinValue(), MaxValue(), FormatSettings);
}

double TDBNumberEditLt::StoredValue() const
{
    const Variant value = Value();
    // Null is written as 0, so it reads back as the number 0, not as Null.
    return value.IsNull() ? 0 : value.AsDouble();
}
