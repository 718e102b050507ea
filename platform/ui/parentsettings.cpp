// Settings a control takes from its parent while its Parent... flag is on:
// ShowHint and Ctl3D. Setting the control's own value to something new
// breaks the tie; a parent's change reaches every child that follows it.
#include "platform/ui/controls.h"

void TControl::SetShowHint(bool Value)
{
    if (Value != FShowHint)
        FParentShowHint = false;
    ApplyShowHint(Value);
}

void TControl::SetParentShowHint(bool Value)
{
    if (Value == FParentShowHint)
        return;
    FParentShowHint = Value;
    if (Value && FParent)
        ParentShowHintChanged(FParent->ShowHint());
}

void TControl::ApplyShowHint(bool Value)
{
    const bool changed = Value != FShowHint;
    FShowHint = Value;
    SetHint(FHint);
    if (!changed)
        return;
    Perform(CM_SHOWHINTCHANGED);
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* c : self->FControls)
            if (c->FParentShowHint)
                c->ParentShowHintChanged(Value);
}

void TControl::FollowParent()
{
    if (!FParent)
        return;
    if (FParentShowHint)
        ParentShowHintChanged(FParent->ShowHint());
    if (auto* self = dynamic_cast<TWinControl*>(this); self && self->FParentCtl3D)
        self->ApplyCtl3D(FParent->Ctl3D());
    UpdateAnchorRules();
}

void TWinControl::SetCtl3D(bool Value)
{
    if (Value == FCtl3D)
        return;
    FParentCtl3D = false;
    ApplyCtl3D(Value);
}

void TWinControl::SetParentCtl3D(bool Value)
{
    if (Value == FParentCtl3D)
        return;
    FParentCtl3D = Value;
    if (Value && Parent())
        ApplyCtl3D(Parent()->Ctl3D());
}

void TWinControl::ApplyCtl3D(bool Value)
{
    if (Value == FCtl3D)
        return;
    FCtl3D = Value;
    Perform(CM_CTL3DCHANGED);
    for (TControl* c : FControls)
        if (auto* child = dynamic_cast<TWinControl*>(c); child && child->FParentCtl3D)
            child->ApplyCtl3D(Value);
}
