/*
 * Core of a data-aware masked edit: it registers the published properties and creates the field
 * link, buttons, image and MRU list on first use. Values flow through the link's callbacks. A data
 * change reaches ShowLinkValue, which copies the field or unbound value into the text, and an
 * update request reaches UpdateData, which posts the text back. SetText and AssignValue go through
 * ShowAndPost: it puts the link in edit, shows the value, then posts unless a post is already
 * under way. RefreshReadOnly recomputes the widget's read-only state after link, property or
 * holder changes. RecreateEditorWindow reapplies frame, direction, buttons, height and text area
 * whenever border, flat, word wrap, 3-D or image settings change.
 */
#include "dbcontrols/dbeditlt.h"

#include <cmath>
#include <limits>


#include "dbcontrols/mrulistboxlt.h"
#include "dbcontrols/updatedata.h"
#include "dbcontrols/variantsmatch.h"
#include "platform/data/dataset.h"
#include "platform/rtl/classbuilder.h"
#include "platform/ui/imglist.h"
#include "platform/ui/qtsignals.h"
#include "platform/ui/widgetbridge.h"

// The properties every editor built on this class publishes.
LT_IMPLEMENT_CLASS(TCustomDBEditLt, TCustomMaskEdit)
{
    using E = TCustomDBEditLt;
    P.Property("AlwaysShowBorder", &E::AlwaysShowBorder, &E::SetAlwaysShowBorder).Default(0);
    P.Property("AutoSize", &E::AutoSize, &E::SetAutoSize).Default(1);
    P.Property("DataField", &E::DataField, &E::SetDataField);
    P.Property("DataSource", &E::DataSource, &E::SetDataSource);
    P.Property("EditButton", &E::EditButton);
    P.Property("EditButtons", &E::EditButtons);
    // The mask is stored only once it has been set explicitly. Otherwise it comes from the field.
    P.Property("EditMask", &TCustomMaskEdit::EditMask, &E::SetEditMask).StoredIf([](const TObject& O) {
        return static_cast<const E&>(O).EditMaskAssigned();
    });
    P.Property("Flat", &E::Flat, &E::SetFlat).Default(0);
    P.Property("HighlightRequired", &E::HighlightRequired, &E::SetHighlightRequired).Default(0);
    P.Property("Images", &E::EditImage);
    P.Property("MRUList", &E::MRUList);
    P.Property("ReadOnly", &E::ReadOnly, &E::SetReadOnly).Default(0);
    // Stored only when the value is not inherited from the parent.
    P.Property("ShowHint", &E::ShowHint, &E::SetShowHint).StoredIf([](const TObject& O) {
        return !static_cast<const E&>(O).ParentShowHint();
    });
    // Text is stored only for an unbound editor with non-empty text. A bound editor takes its text
    // from the field.
    P.Property("Text", &E::Text, &E::SetText).StoredIf([](const TObject& O) {
        const auto& edit = static_cast<const E&>(O);
        return edit.FieldLink()->Unbound() && !edit.Text().empty();
    });
    P.Property("Tooltips", &E::Tooltips, &E::SetTooltips).Default(0);
    P.Property("OnButtonClick", &E::OnButtonClick, &E::SetOnButtonClick);
    P.Property("OnButtonDown", &E::OnButtonDown, &E::SetOnButtonDown);
    P.Property("OnCheckDrawRequiredState", &E::OnCheckDrawRequiredState, &E::SetOnCheckDrawRequiredState);
    P.Property("OnGetImageIndex", &E::OnGetImageIndex, &E::SetOnGetImageIndex);
    P.Property("OnUpdateData", &E::OnUpdateData, &E::SetOnUpdateData);
}

const char* const kInplaceHolderErrorLt = "InplaceEditHolder have to support IInplaceEditHolderLt interface";

TCustomDBEditLt::TCustomDBEditLt(TComponent* AOwner)
    : TCustomMaskEdit(AOwner), FMRUList(std::make_unique<TMRUListLt>(this))
{
    FMRUList->SetOnDropDown([this](TObject*) { DropDownMRUList(); });
    FMRUList->SetOnCloseUp([this](TObject*, bool Accept) { CloseUpMRUList(Accept); });
    // The MRU list asks through this whether a key or character message is still queued for the
    // editor.
    FMRUList->SetKeyWaiting([this] { return IsMessagePending(this, WM_CHAR) || IsMessagePending(this, WM_KEYDOWN); });
    Bridge().SetNonClientFrame(true);
    SetWidgetFrame(true);
    // The constructor's RefreshReadOnly call also creates the field link through FieldLink().
    RefreshReadOnly();
}

TCustomDBEditLt::~TCustomDBEditLt()
{
    // The link's and the buttons' callbacks reach into the editor: none may
    // run while it goes.
    if (FFieldLink) {
        FFieldLink->OnDataChange = nullptr;
        FFieldLink->OnEditingChange = nullptr;
        FFieldLink->OnUpdateData = nullptr;
        FFieldLink->OnActiveChange = nullptr;
    }
    if (FEditButtons)
        FEditButtons->SetOnChanged(nullptr);
    if (FEditButton)
        FEditButton->SetOnChanged(nullptr);
    // Owned child components go here. clear() then drops the records' raw pointers without
    // deleting them.
    DestroyComponents();
    FButtonControls.clear();
}

// ---- parts made on first use ------------------------------------------------

TFieldDataLinkLt* TCustomDBEditLt::FieldLink() const
{
    // Created on the first call, even from const getters, with its four callbacks wired exactly
    // once.
    if (!FFieldLink) {
        auto* self = const_cast<TCustomDBEditLt*>(this);
        FFieldLink = self->CreateFieldLink();
        FFieldLink->OnDataChange = [self] { self->LinkDataChange(); };
        FFieldLink->OnEditingChange = [self] { self->LinkEditingChanged(); };
        FFieldLink->OnUpdateData = [self] { self->LinkUpdateData(); };
        FFieldLink->OnActiveChange = [self] { self->LinkActiveChanged(); };
    }
    return FFieldLink.get();
}

TEditButtonLt* TCustomDBEditLt::EditButton() const
{
    // The main button's change callback rebuilds the controls and the text area, like the
    // collection's callback below.
    if (!FEditButton) {
        auto* self = const_cast<TCustomDBEditLt*>(this);
        FEditButton = self->MakeMainButton();
        FEditButton->SetOnChanged([self](TEditButtonLt*) { self->EditButtonChanged(); });
    }
    return FEditButton.get();
}

TEditButtonsLt* TCustomDBEditLt::EditButtons() const
{
    if (!FEditButtons) {
        auto* self = const_cast<TCustomDBEditLt*>(this);
        FEditButtons = self->MakeButtonsCollection();
        FEditButtons->SetOnChanged([self](TCollectionItem*) { self->EditButtonChanged(); });
    }
    return FEditButtons.get();
}

void TCustomDBEditLt::SetEditButtons(const TEditButtonsLt* Value)
{
    // Copies the given collection's contents into this editor's own collection.
    EditButtons()->Assign(Value);
}

TEditImageLt* TCustomDBEditLt::EditImage() const
{
    if (!FEditImage)
        FEditImage = const_cast<TCustomDBEditLt*>(this)->MakeEditImage();
    return FEditImage.get();
}

std::unique_ptr<TFieldDataLinkLt> TCustomDBEditLt::CreateFieldLink()
{
    return std::make_unique<TFieldDataLinkLt>(this);
}

std::unique_ptr<TEditButtonLt> TCustomDBEditLt::MakeMainButton()
{
    return std::make_unique<TDropDownEditButtonLt>(this);
}

std::unique_ptr<TEditButtonsLt> TCustomDBEditLt::MakeButtonsCollection()
{
    return std::make_unique<TEditButtonsLt>(this, TCollection::ItemsOf<TVisibleEditButtonLt>());
}

std::unique_ptr<TEditImageLt> TCustomDBEditLt::MakeEditImage()
{
    return std::make_unique<TEditImageLt>(this);
}

TMRUListboxLt* TCustomDBEditLt::MakeMRUPopup()
{
    return new TMRUListboxLt(this);  // owned by the editor
}

TEditButtonControlLt* TCustomDBEditLt::NewButtonControl(TEditButtonLt* Button)
{
    return Button->MakeButtonControl(this);
}

bool TCustomDBEditLt::CanPressButtons() const
{
    return Enabled();
}

// ---- window ---------------------------------------------------------------

void TCustomDBEditLt::CreateParams(TCreateParams& Params)
{
    TCustomMaskEdit::CreateParams(Params);
    // Word wrap makes the window multi-line and drops horizontal autoscroll.
    if (FWordWrap)
        Params.Style = (Params.Style | ES_MULTILINE) & ~ES_AUTOHSCROLL;
}

void TCustomDBEditLt::RecreateEditorWindow()
{
    // These are creation styles, so the window is recreated only when its multi-line state differs
    // from FWordWrap. Read-only is then reapplied to the new window.
    if (IsMultiLine() != FWordWrap) {
        RecreateWnd();
        RefreshReadOnly();
    }
    SetWidgetFrame(FBorderStyle == bsSingle && Ctl3D() && !FFlat);
    ApplyReadingDirection();
    RebuildButtonControls();
    RefreshFixedHeight();
    RefreshEditRect();
    Invalidate();
}

void TCustomDBEditLt::Loaded()
{
    TCustomMaskEdit::Loaded();
    // Read-only state, frame, buttons and height are applied again now, since loading suppressed
    // parts of them.
    RefreshReadOnly();
    RecreateEditorWindow();
}

bool TCustomDBEditLt::IsSystemLoading() const
{
    return ComponentState().Contains(csLoading);
}

void TCustomDBEditLt::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // With AutoSize on a single-border editor, a new height is ignored once a height exists and
    // loading is over; position and width still apply. Example: at height 21, SetBounds with 40
    // keeps 21. A zero current height lets the first sizing through.
    if (FAutoSize && FBorderStyle == bsSingle && AHeight != Height() && Height() > 0 && !IsSystemLoading()) {
        // The height follows the font while AutoSize holds it.
        TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, Height());
        return;
    }
    TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomDBEditLt::Resize()
{
    TCustomMaskEdit::Resize();
    RebuildButtonControls();
    RefreshEditRect();
}

void TCustomDBEditLt::FontChanged()
{
    TCustomMaskEdit::FontChanged();
    RefreshFixedHeight();
}

void TCustomDBEditLt::EnabledChanged()
{
    TCustomMaskEdit::EnabledChanged();
    RebuildButtonControls();
    Invalidate();
}

// ---- published properties -------------------------------------------------

TAlignment TCustomDBEditLt::Alignment() const
{
    // An explicit Alignment wins. Otherwise it is the field's alignment, or left-justified with no
    // field.
    return FAlignmentAssigned ? FAlignment : FieldAlignment();
}

void TCustomDBEditLt::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    FAlignmentAssigned = true;
    ApplyTextAlignment();
    Invalidate();
}

TAlignment TCustomDBEditLt::FieldAlignment() const
{
    const TField* field = FieldLink()->Field();
    return field ? field->Alignment() : taLeftJustify;
}

std::string TCustomDBEditLt::FieldEditMask() const
{
    const TField* field = FieldLink()->Field();
    return field ? field->EditMask() : std::string();
}

void TCustomDBEditLt::SetEditMask(const std::string& Value)
{
    // Marks the mask as explicit, so ShowLinkValue no longer replaces it with the field's mask.
    // While loading, an unbound editor puts back the text it had before the mask changed. After
    // loading, an unbound editor posts its text and a bound one reverts to the field's value.
    FEditMaskAssigned = true;
    const std::string text = Text();
    TCustomMaskEdit::SetEditMask(Value);
    if (IsSystemLoading()) {
        if (IsUnbound())
            ApplyText(text);
        return;
    }
    if (IsUnbound())
        PostToLink();
    else
        FieldLink()->Revert();
}

void TCustomDBEditLt::SetAlwaysShowBorder(bool Value)
{
    if (Value == FAlwaysShowBorder)
        return;
    FAlwaysShowBorder = Value;
    RefreshBorderActive();
}

void TCustomDBEditLt::SetAutoSize(bool Value)
{
    if (Value == FAutoSize)
        return;
    FAutoSize = Value;
    RefreshFixedHeight();
}

void TCustomDBEditLt::SetBorderStyle(TFormBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    RecreateEditorWindow();
}

void TCustomDBEditLt::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    RecreateEditorWindow();
}

void TCustomDBEditLt::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    RecreateEditorWindow();
}

void TCustomDBEditLt::SetHighlightRequired(bool Value)
{
    if (Value == FHighlightRequired)
        return;
    FHighlightRequired = Value;
    Invalidate();
}

void TCustomDBEditLt::SetReadOnly(bool Value)
{
    if (Value == FReadOnly)
        return;
    FReadOnly = Value;
    RefreshReadOnly();
}

void TCustomDBEditLt::SetShowHint(bool Value)
{
    // Setting a value that differs from the current one detaches the editor from its parent's
    // ShowHint.
    if (Value != FShowHintLt)
        SetParentShowHint(false);
    FShowHintLt = Value;
    RefreshHintMode();
}

void TCustomDBEditLt::ParentShowHintChanged(bool Value)
{
    FShowHintLt = Value;
    RefreshHintMode();
}

void TCustomDBEditLt::SetTooltips(bool Value)
{
    FTooltips = Value;
    RefreshHintMode();
}

void TCustomDBEditLt::RefreshHintMode()
{
    // Hints show when either Tooltips or ShowHint is on.
    ApplyShowHint(FTooltips || FShowHintLt);
}

// ---- data binding ---------------------------------------------------------

std::string TCustomDBEditLt::GetDataField() const
{
    return FieldLink()->FieldName();
}

TDataSource* TCustomDBEditLt::GetDataSource() const
{
    return FieldLink()->DataSource();
}

void TCustomDBEditLt::SetDataFieldLt(const std::string& Value)
{
    // At run time, a MaxLength copied from the old field's size is cleared first. ShowLinkValue
    // can then copy the new field's size.
    if (!ComponentState().Contains(csDesigning))
        ReleaseFieldMaxLength();
    FieldLink()->SetFieldName(Value);
}

void TCustomDBEditLt::SetDataSourceLt(TDataSource* Value)
{
    if (Value == GetDataSource())
        return;
    // A data source fixed by the link is never replaced. FreeNotification lets Notification clear
    // the source when it is removed.
    if (!FieldLink()->DataSourceFixed())
        FieldLink()->SetDataSourceLt(Value);
    if (Value)
        FreeNotification(Value);
}

void TCustomDBEditLt::ReleaseFieldMaxLength()
{
    const TField* field = FieldLink()->Field();
    // Clears only a MaxLength equal to the string field's size. Example: Size 30 with MaxLength 30
    // becomes 0, but MaxLength 20 stays.
    if (field && (field->DataType() == ftString || field->DataType() == ftWideString) && MaxLength() > 0 &&
        MaxLength() == field->Size())
        SetMaxLength(0);
}

bool TCustomDBEditLt::IsUnbound() const
{
    return FieldLink()->Unbound();
}

void TCustomDBEditLt::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomMaskEdit::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Every reference to a removed component is cleared: the link's data source, the image list,
    // and any button's dropdown menu.
    if (FFieldLink && AComponent == FFieldLink->DataSource())
        FFieldLink->SetDataSourceLt(nullptr);
    if (FEditImage && AComponent == FEditImage->Images())
        FEditImage->SetImages(nullptr);
    if (FEditButton && FEditButton->DropdownMenu() == AComponent)
        FEditButton->SetDropdownMenu(nullptr);
    if (FEditButtons)
        for (int i = 0; i < FEditButtons->Count(); ++i)
            if (FEditButtons->ButtonAt(i)->DropdownMenu() == AComponent)
                FEditButtons->ButtonAt(i)->SetDropdownMenu(nullptr);
}

void TCustomDBEditLt::LinkDataChange()
{
    ShowLinkValue();
}

void TCustomDBEditLt::LinkUpdateData()
{
    UpdateData();
}

void TCustomDBEditLt::LinkActiveChanged()
{
    RefreshReadOnly();
    Invalidate();
}

void TCustomDBEditLt::LinkEditingChanged()
{
    RefreshReadOnly();
}

void TCustomDBEditLt::ShowLinkValue()
{
    TFieldDataLinkLt* link = FieldLink();
    // Three cases: a field, an unbound link, or neither. With a field, the focused editor shows
    // the editable text (AsString for memos) while the link can modify it; otherwise it shows the
    // display text.
    if (TField* field = link->Field()) {
        if (!FAlignmentAssigned)
            Invalidate();
        if (!FEditMaskAssigned)
            TCustomMaskEdit::SetEditMask(field->EditMask());
        const bool stringField = field->DataType() == ftString || field->DataType() == ftWideString;
        // MaxLength is copied from a string field only at run time and only while it is 0.
        if (stringField && MaxLength() == 0 && !ComponentState().Contains(csDesigning))
            SetMaxLength(field->Size());
        const bool memo = field->DataType() == ftMemo;
        if (FFocused && link->CanModifyValue())
            ApplyText(memo ? field->AsString() : field->Text());
        else
            TCustomMaskEdit::SetText(memo ? field->AsString() : field->DisplayText());
    } else if (link->Unbound()) {
        if (!FEditMaskAssigned)
            TCustomMaskEdit::SetEditMask("");
        ApplyText(VariantToText(link->UnboundValue()));
    } else {
        if (!FEditMaskAssigned)
            TCustomMaskEdit::SetEditMask("");
        TCustomMaskEdit::SetText("");
    }
    // After any redisplay the text counts as unmodified. The image index follows the new value.
    RefreshReadOnly();
    SetModified(false);
    RefreshImageIndex();
    Invalidate();
}

void TCustomDBEditLt::RefreshReadOnly()
{
    TFieldDataLinkLt* link = FieldLink();
    // The editor's ReadOnly wins. Otherwise the editor is read-only unless the link is editing, or
    // OnUpdateData is set while the data set is in edit or insert. An in-place holder may still
    // refuse.
    bool readOnly = FReadOnly;
    if (!readOnly) {
        const TDataSet* dataSet = link->DataSet();
        const bool datasetEditing = dataSet && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
        readOnly = !link->EditingLt() && !(FOnUpdateData && datasetEditing);
        if (!readOnly && FInplaceHolderIntf)
            readOnly = !FInplaceHolderIntf->AllowEditorModify(this);
    }
    TCustomMaskEdit::SetReadOnly(readOnly);
    // Read-only only until a key starts editing: an input method must still
    // be able to compose the text that starts it.
    SetInputMethodAccepted(Widget(), !FReadOnly);
}

bool TCustomDBEditLt::StartEditingLt()
{
    // Returns false when ReadOnly is set or the link will not start editing. Callers use this to
    // refuse the key or command.
    return !FReadOnly && FieldLink()->StartEditing();
}

// ---- value ----------------------------------------------------------------

std::string TCustomDBEditLt::Text() const
{
    return TCustomMaskEdit::Text();
}

void TCustomDBEditLt::SetText(const std::string& Value)
{
    ShowAndPost([&] { ApplyText(Value); });
}

void TCustomDBEditLt::AssignValue(const Variant& Value)
{
    ShowAndPost([&] { ApplyValue(Value); });
}

void TCustomDBEditLt::ShowAndPost(const std::function<void()>& Show)
{
    // In the designer only an unbound editor takes values. A bound editor puts its link in edit
    // before showing the value.
    if (ComponentState().Contains(csDesigning) && !IsUnbound())
        return;
    if (!IsUnbound())
        FieldLink()->Edit();
    Show();
    // While a post is already under way, the value is only shown. A failed post reverts the link
    // and rethrows.
    if (FPosting)
        return;
    try {
        UpdateData();
    } catch (...) {
        FieldLink()->Revert();
        throw;
    }
}

Variant TCustomDBEditLt::CurrentValue() const
{
    return Variant(Text());
}

void TCustomDBEditLt::ApplyText(const std::string& Value)
{
    TCustomMaskEdit::SetText(Value);
}

void TCustomDBEditLt::ApplyValue(const Variant& Value)
{
    ApplyText(VariantToText(Value));
}

void TCustomDBEditLt::PostToLink()
{
    // An unbound editor posts EditText, the text as held by the mask editor. A bound one posts
    // Text.
    if (IsUnbound())
        FieldLink()->PostText(EditText());
    else
        FieldLink()->PostText(Text());
}

void TCustomDBEditLt::UpdateData()
{
    // The mask is validated only while focused. If RaiseUpdateData reports the update done,
    // PostToLink is skipped. The posted text joins the MRU list when auto-add is on and the list
    // is active and showing.
    if (Focused())
        ValidateEdit();
    if (!RaiseUpdateData(FOnUpdateData, this, FPosting))
        PostToLink();
    SetModified(false);
    if (FMRUList->AutoAdd() && FMRUList->Active() && Showing())
        FMRUList->AddRecent(Text());
}

void TCustomDBEditLt::Change()
{
    // Every change marks the link and the editor modified, then refreshes the image index and
    // repaints.
    FieldLink()->MarkModified();
    SetModified(true);
    TCustomMaskEdit::Change();
    RefreshImageIndex();
    Invalidate();
}

bool TCustomDBEditLt::AcceptsChar(char32_t Key) const
{
    const TField* field = FieldLink()->Field();
    return !field || field->IsValidChar(Key);
}

int TCustomDBEditLt::ImplicitImageIndex() const
{
    return -1;
}

void TCustomDBEditLt::RefreshImageIndex()
{
    TEditImageLt* image = EditImage();
    if (!image->Visible() || !image->Images())
        return;
    int index = ImplicitImageIndex();
    const Variant value = CurrentValue();
    // A numeric value is rounded to an index if it fits an int: 2.6 gives 3. Otherwise the
    // implicit index (-1 here) stays. OnGetImageIndex may still replace the index.
    if (value.IsNumeric()) {
        const double number = std::round(value.AsDouble());
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            index = static_cast<int>(number);
    }
    if (FOnGetImageIndex)
        FOnGetImageIndex(this, index);
    image->SetImageIndex(index);
}

// ---- focus ----------------------------------------------------------------

void TCustomDBEditLt::SetFocusedState(bool Value)
{
    if (Value == FFocused)
        return;
    FFocused = Value;
    // Only non-left, unmasked text repaints on a focus change. FFocused is set before Revert, so a
    // redisplay through ShowLinkValue picks the editable or the display text to match.
    if (Alignment() != taLeftJustify && !IsMasked())
        Invalidate();
    FieldLink()->Revert();
    RefreshBorderActive();
}

void TCustomDBEditLt::DoEnter()
{
    SetFocusedState(true);
    TCustomMaskEdit::DoEnter();
}

void TCustomDBEditLt::DoExit()
{
    // Mask validation, the exit event and the link's update run in this order. If validation or
    // the update fails, the text is selected, focus is taken back and the error is rethrown, so
    // the focused state stays set.
    if (IsMasked() && !ComponentState().Contains(csDesigning)) {
        try {
            ValidateEdit();
        } catch (...) {
            SelectAll();
            SetFocus();
            throw;
        }
    }
    TWinControl::DoExit();
    try {
        FieldLink()->UpdateDataLt();
    } catch (...) {
        SelectAll();
        SetFocus();
        throw;
    }
    // Only after a successful post does the editor count as unfocused. An open MRU list is then
    // cancelled.
    SetFocusedState(false);
    if (MRUListDroppedDown())
        CloseUpMRUList(false);
}
