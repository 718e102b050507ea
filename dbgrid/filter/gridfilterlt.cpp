/*
 * Registers the grid filter's Local and Visible properties and keeps an attached grid in step when
 * Visible changes: hiding drops the filter editor, and any change relays out the grid and
 * refreshes an open editor.
 */
#include "dbgrid/filter/gridfilterlt.h"

#include "dbgrid/core/dbgridlt.h"
#include "platform/rtl/classbuilder.h"

LT_IMPLEMENT_CLASS(TSTDBGridLtFilter, TPersistent)
{
    using F = TSTDBGridLtFilter;
    P.Property("Local", &F::Local, &F::SetLocal).Default(0);
    P.Property("Visible", &F::Visible, &F::SetVisible).Default(0);
}

void TSTDBGridLtFilter::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    if (!FGrid)
        return;
    if (!Value)
        FGrid->DropFilterEditor();
    FGrid->LayoutChanged();
    if (FGrid->EditorMode())
        FGrid->UpdateEdit();
}

void TSTDBGridLtFilter::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TSTDBGridLtFilter*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    // Visible goes through the setter so an attached grid reacts, while Local is copied without
    // notifying the grid.
    SetVisible(source->FVisible);
    FLocal = source->FLocal;
}
