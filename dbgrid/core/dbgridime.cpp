// The grid's input-method settings follow its current column: when the
// grid gets the focus and when a column is entered, the column's mode and
// name (its own, else the grid's) go on the grid's window and on to the
// editor, which puts them on its own when it gets the focus.
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/engine/inplaceedit.h"

TImeMode TCustomDBGridLt::CurrentImeMode() const
{
    const TColumnLt* column = SelectedColumn();
    return column ? column->ImeMode() : ImeMode();
}

TImeName TCustomDBGridLt::CurrentImeName() const
{
    const TColumnLt* column = SelectedColumn();
    return column ? column->ImeName() : ImeName();
}

void TCustomDBGridLt::UpdateIme()
{
    ApplyImeMode(Widget(), CurrentImeMode());
    if (TInplaceEdit* editor = InplaceEditor()) {
        editor->SetImeName(CurrentImeName());
        editor->SetImeMode(CurrentImeMode());
    }
}
