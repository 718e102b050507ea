// The editor takes the input-method settings of its grid's current column
// when it gets the focus, also the first time it is shown.
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/editor/dbgridinplaceedit.h"

void TDBGridInplaceEdit::UpdateIme()
{
    if (const TCustomDBGridLt* grid = DBGrid()) {
        SetImeName(grid->CurrentImeName());
        const TImeMode mode = grid->CurrentImeMode();
        if (mode != ImeMode()) {
            SetImeMode(mode);   // focused, it comes back here
            if (Focused())
                return;
        }
    }
    TInplaceEdit::UpdateIme();
}
