// A column's input-method settings: its own once set to something other
// than the grid's, else the grid's (without a grid: the mode that leaves
// the input method as it is, and the default input method).
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"

TImeMode TColumnLt::DefaultImeMode() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    return grid ? grid->ImeMode() : imDontCare;
}

TImeMode TColumnLt::ImeMode() const
{
    return IsExplicit(cevImeMode) ? FImeMode : DefaultImeMode();
}

void TColumnLt::SetImeMode(TImeMode Value)
{
    if (IsExplicit(cevImeMode) || Value != DefaultImeMode())
        FExplicit.Include(cevImeMode);
    FImeMode = Value;
    Changed(false);
}

TImeName TColumnLt::DefaultImeName() const
{
    const TCustomDBGridLt* grid = OwnerGrid();
    return grid ? grid->ImeName() : TImeName();
}

TImeName TColumnLt::ImeName() const
{
    return IsExplicit(cevImeName) ? FImeName : DefaultImeName();
}

void TColumnLt::SetImeName(const TImeName& Value)
{
    if (IsExplicit(cevImeName) || Value != DefaultImeName())
        FExplicit.Include(cevImeName);
    FImeName = Value;
    Changed(false);
}
