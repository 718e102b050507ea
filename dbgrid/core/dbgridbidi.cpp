// Right to left in the data grid's painting.
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"

TAlignment TCustomDBGridLt::ShownAlignment(const TColumnLt* Column, TAlignment Value) const
{
    return Column && Column->RightToLeftAlignmentInUse() ? MirroredAlignment(Value) : Value;
}
