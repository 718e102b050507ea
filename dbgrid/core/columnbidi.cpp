// A column's right-to-left mode: the grid's, unless set on the column.
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"

// The column's own mode once it has been set explicitly, else the grid's, and left to right when
// the column has no grid.
TBiDiMode TColumnLt::BiDiMode() const
{
    if (IsExplicit(cevBiDiMode))
        return FBiDiMode;
    const TCustomDBGridLt* grid = OwnerGrid();
    return grid ? grid->BiDiMode() : bdLeftToRight;
}

void TColumnLt::SetBiDiMode(TBiDiMode Value)
{
    // The first call marks the mode explicit even when it equals the grid's, so it stops following
    // the grid.
    if (IsExplicit(cevBiDiMode) && FBiDiMode == Value)
        return;
    FBiDiMode = Value;
    IncludeExplicit(cevBiDiMode);
    Changed(false);
}

bool TColumnLt::RightToLeftReadingInUse() const
{
    return RightToLeftReading(BiDiMode());
}

bool TColumnLt::RightToLeftAlignmentInUse() const
{
    return RightToLeftAlignment(BiDiMode());
}
