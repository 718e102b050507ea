// The check box's messages: the mouse pressing and releasing it, Space,
// Backspace and Esc, the pointer over it, focus and leaving it, the
// desktop's colours changing.
#include <QWidget>

#include "dbcontrols/buttoncache.h"
#include "dbcontrols/dbcheckboxlt.h"

// Handles the check box's mouse, keyboard, focus and notification messages. A left press takes the
// focus first through TakeFocusForPress, then sets FMousePressed and tracks FMouseAbove, so the
// box paints pressed only while the pointer stays over it. A release inside the client area after
// such a press toggles the state. Space works the same way through FSpacePressed and toggles on
// key-up. Backspace starts editing and Esc reverts the link. Leaving the box writes the data
// through the link and takes the focus back if that fails. Painting reads these flags, so nearly
// every handler repaints.
void TCustomDBCheckBoxLt::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press that cannot bring the focus to the box is dropped and does not reach the base
        // handling.
        if (!Focused() && !TakeFocusForPress())
            return;
        FMousePressed = true;
        // The press point sets the hot look from the start, before any move.
        FMouseAbove = PtInRect(ClientRect(), PointFromLParam(Message.LParam));
        Invalidate();
        TCustomControl::Dispatch(Message);
        return;
    case WM_MOUSEMOVE:
        if (FMousePressed) {
            const bool above = PtInRect(ClientRect(), PointFromLParam(Message.LParam));
            // The box repaints only when the pointer crosses the client border, not on every move.
            if (above != FMouseAbove) {
                FMouseAbove = above;
                Invalidate();
            }
        }
        break;
    case WM_LBUTTONUP: {
        // Whether this is a click must be read before EndPress clears FMousePressed. The base
        // handling runs before the toggle and its OnClick.
        const bool click = FMousePressed && PtInRect(ClientRect(), PointFromLParam(Message.LParam));
        EndPress();
        TCustomControl::Dispatch(Message);
        if (click)
            ToggleState();
        return;
    }
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        // The capture is released only when this box holds it.
        if (GetCaptureControl() == this)
            ReleaseCapture();
        EndPress();
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        FMouseAbove = Message.Msg == CM_MOUSEENTER;
        Invalidate();
        break;
    case WM_SETFOCUS:
        Invalidate();
        break;
    case CM_SYSCOLORCHANGE:
        FlushButtonBitmapCache();
        Invalidate();
        break;
    case WM_KILLFOCUS:
        FSpacePressed = false;
        Invalidate();
        break;
    case CM_WANTSPECIALKEY:
        // Esc is claimed only while the box has an unsaved change; otherwise it is left to the
        // base handling.
        if (static_cast<unsigned>(Message.WParam) == VK_ESCAPE && FModified) {
            Message.Result = 1;
            return;
        }
        break;
    case CM_GETDATALINK:
        // The field link's pointer is handed back through the message result.
        Message.Result = reinterpret_cast<LRESULT>(FieldLink());
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

bool TCustomDBCheckBoxLt::TakeFocusForPress()
{
    if (!CanFocus())
        return false;
    // Clicks stay disabled only for the SetFocus call and are enabled again on both the normal and
    // the exception path.
    FClicksDisabled = true;
    try {
        SetFocus();
    } catch (...) {
        FClicksDisabled = false;
        throw;
    }
    FClicksDisabled = false;
    // In a window that is not active the box becomes the window's focus
    // widget and gets the keyboard once the window is activated (the press
    // itself activates it); another control that kept the focus leaves it
    // elsewhere.
    return Focused() || Widget()->window()->focusWidget() == Widget();
}

void TCustomDBCheckBoxLt::EndPress()
{
    // Ending a press that never started does not repaint.
    if (!FMousePressed)
        return;
    FMousePressed = false;
    Invalidate();
}

void TCustomDBCheckBoxLt::KeyDown(unsigned& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    switch (Key) {
    case VK_SPACE:
        // Space only starts editing and shows the pressed look here; KeyUp does the toggle.
        FFieldLink->StartEditing();
        if (!FSpacePressed) {
            FSpacePressed = true;
            Invalidate();
        }
        break;
    case VK_BACK:
        FFieldLink->StartEditing();
        break;
    case VK_ESCAPE:
        FFieldLink->Revert();
        break;
    default:
        break;
    }
}

void TCustomDBCheckBoxLt::KeyUp(unsigned& Key, TShiftState Shift)
{
    TCustomControl::KeyUp(Key, Shift);
    // Only a Space whose press was seen toggles; losing the focus in between clears FSpacePressed,
    // so its release does nothing.
    if (Key != VK_SPACE || !FSpacePressed)
        return;
    FSpacePressed = false;
    ToggleState();
    Invalidate();
}

void TCustomDBCheckBoxLt::DoExit()
{
    TCustomControl::DoExit();
    try {
        // When writing fails, the focus returns to the box and the exception goes on.
        FFieldLink->UpdateDataLt();
    } catch (...) {
        SetFocus();
        throw;
    }
}

void TCustomDBCheckBoxLt::EnabledChanged()
{
    TCustomControl::EnabledChanged();
    Invalidate();
}

void TCustomDBCheckBoxLt::Resize()
{
    TCustomControl::Resize();
    Invalidate();
}
