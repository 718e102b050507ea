// The grid's own menu: asked for by a right click (where no column shows a
// menu of its own), the Menu key or Shift+F10; OnContextPopup may handle
// the request instead.
#include "dbgrid/core/dbgridlt.h"
#include "platform/ui/keys.h"
#include "platform/ui/menus.h"

bool TCustomDBGridLt::ContextPopupKeyDown(unsigned Key, TShiftState Shift)
{
    const TShiftState modifiers = Shift * TShiftState{ssShift, ssCtrl, ssAlt};
    if (!((Key == VK_APPS && modifiers.Empty()) || (Key == VK_F10 && modifiers == TShiftState{ssShift})))
        return false;
    ContextPopup(TPoint{-1, -1});
    return true;
}

void TCustomDBGridLt::ContextPopup(TPoint MousePos)
{
    bool handled = false;
    if (FOnContextPopup)
        FOnContextPopup(this, MousePos, handled);
    TPopupMenu* menu = FPopupMenu.Get();
    if (handled || !menu || !menu->AutoPopup())
        return;
    TPoint at = MousePos;
    if (at == TPoint{-1, -1}) {
        // From the keyboard: under the current cell's left edge when it is
        // shown, else at the grid's corner.
        const TRect cell = CellBounds(Col(), Row());
        at = IsRectEmpty(cell) ? TPoint{0, 0} : TPoint{cell.Left, cell.Bottom};
    }
    const TPoint screen = ClientToScreen(at);
    menu->SetPopupComponent(this);
    menu->Popup(screen.X, screen.Y);
}
