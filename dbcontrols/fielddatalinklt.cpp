/*
 * Links a control to one field of a data source. With neither a data source nor a field name, it
 * holds the control's value itself, which is the unbound state. RefreshUnboundState and
 * RebindFields recompute the field and the editing flag after any change of source, name, activity
 * or layout. OnDataChange, OnEditingChange, OnUpdateData and OnActiveChange report to the control.
 * PostValue and PostText write to FUnboundValue when unbound, else to the field. FModified is
 * cleared by each record change, editing change and UpdateData.
 */
#include "dbcontrols/fielddatalinklt.h"

#include "platform/data/dataset.h"
#include "platform/rtl/component.h"
#include "platform/ui/actnlist.h"

TFieldDataLinkLt::TFieldDataLinkLt(TComponent* Control) : FControl(Control) {}

void TFieldDataLinkLt::SetFieldName(const std::string& Value)
{
    if (Value == FFieldName)
        return;
    FFieldName = Value;
    RefreshUnboundState();
    RebindFields();
}

void TFieldDataLinkLt::SetDataSourceLt(TDataSource* Value)
{
    if (Value == DataSource())
        return;
    SetDataSource(Value);
    RefreshUnboundState();
    RebindFields();
}

void TFieldDataLinkLt::RefreshUnboundState()
{
    // Unbound needs both no source and an empty name; a name without a source is bound but has no
    // field.
    const bool unbound = DataSource() == nullptr && FFieldName.empty();
    if (unbound == FUnbound)
        return;
    FUnbound = unbound;
    // Switching either way drops the unbound value, and entering the unbound state notifies the
    // control again.
    FUnboundValue = Variant::Null();
    RebindFields();
    if (FUnbound && OnDataChange)
        OnDataChange();
}

void TFieldDataLinkLt::RebindFields()
{
    FField = nullptr;
    if (Active() && !FFieldName.empty())
        FField = DataSet()->FieldByName(FFieldName);
    // While unbound, the editing flag is kept as it is; while bound, it follows the data set's
    // editing and whether the field can be modified.
    SetEditingLt(FUnbound ? FEditingLt : (Editing() && CanModifyValue()));
    RecordChanged(nullptr);
}

bool TFieldDataLinkLt::CanModifyValue() const
{
    return FUnbound || (FField && FField->CanModify());
}

void TFieldDataLinkLt::SetEditingLt(bool Value)
{
    if (Value == FEditingLt)
        return;
    FEditingLt = Value;
    FModified = false;
    if (OnEditingChange)
        OnEditingChange();
}

bool TFieldDataLinkLt::ExecuteAction(TBasicAction* Action)
{
    TDataSource* source = DataSource();
    if (!source || !Action->HandlesTarget(source))
        return false;
    Action->ExecuteTarget(source);
    return true;
}

bool TFieldDataLinkLt::UpdateAction(TBasicAction* Action)
{
    TDataSource* source = DataSource();
    if (!source || !Action->HandlesTarget(source))
        return false;
    Action->UpdateTarget(source);
    return true;
}

bool TFieldDataLinkLt::StartEditing()
{
    if (FUnbound) {
        // Editing may have started before the link became read-only: a
        // read-only link starts nothing, though a change made before still
        // reaches the value when the control is left.
        if (ReadOnly())
            return false;
        SetEditingLt(true);
    } else if (FField && FField->CanModify()) {
        Edit();
    }
    // Returns the editing flag as it stands after the attempt.
    return FEditingLt;
}

void TFieldDataLinkLt::PostText(const std::string& Text)
{
    if (FUnbound) {
        FUnboundValue = Variant(Text);
        RecordChanged(nullptr);
    } else if (FField && FField->DataType() == ftMemo) {
        FField->SetAsString(Text);
    } else if (FField) {
        FField->SetText(Text);
    }
}

void TFieldDataLinkLt::PostValue(const Variant& Value)
{
    if (FUnbound) {
        FUnboundValue = Value;
        RecordChanged(nullptr);
    } else if (FField) {
        FField->SetValue(Value);
    }
}

void TFieldDataLinkLt::RecordChanged(TField* Field)
{
    // A change to another field is ignored; a null field means the whole record changed.
    if (Field && Field != FField)
        return;
    if (OnDataChange)
        OnDataChange();
    FModified = false;
}

void TFieldDataLinkLt::UpdateData()
{
    if (FUnbound) {
        // While unbound, UpdateData also ends editing; while bound, the callback runs only when a
        // field is present.
        if (FModified && OnUpdateData)
            OnUpdateData();
        SetEditingLt(false);
    } else if (FModified && FField && OnUpdateData) {
        OnUpdateData();
    }
    FModified = false;
}

void TFieldDataLinkLt::ActiveChanged()
{
    if (FUnbound)
        return;
    RebindFields();
    if (OnActiveChange)
        OnActiveChange();
}

void TFieldDataLinkLt::LayoutChanged()
{
    if (!FUnbound)
        RebindFields();
}

void TFieldDataLinkLt::EditingChanged()
{
    if (!FUnbound)
        SetEditingLt(Editing() && CanModifyValue());
}

void TFieldDataLinkLt::DataEvent(TDataEvent Event, intptr_t Info)
{
    if (Event == deDisabledStateChange) {
        // A nonzero Info rebinds the field; zero drops the field reference without notifying the
        // control.
        if (Info != 0)
            RebindFields();
        else
            FField = nullptr;
        return;
    }
    TDataLink::DataEvent(Event, Info);
}
