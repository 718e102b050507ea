/*
 * Turns the calculator into a popup that never activates and answers its owner through
 * IPopupOwnerLt. HandleCalcKey and KeyDown turn Enter or '=', the Cancel key and Esc into CloseUp
 * calls, and Dispatch claims the keys from dialog handling and closes on WM_CALCCLOSEUP. GetValue
 * and SetValue move a value between the editor and the display; the frame width and painting
 * follow Ctl3D.
 */
#include "dbcontrols/popupcalculatorlt.h"

#include "platform/rtl/classbuilder.h"
#include "platform/ui/popupwindow.h"

LT_IMPLEMENT_CLASS(TPopupCalculatorLt, TCalculatorLt) {}

namespace {
constexpr char32_t kEnter = 13;
} // namespace

TPopupCalculatorLt::TPopupCalculatorLt(TComponent* AOwner) : TCalculatorLt(AOwner)
{
    SetVisible(false);
    SetTabStop(false);
    // Its own frame, whatever the editor it drops from looks like.
    SetParentCtl3D(false);
    // The calculator's children made the widget already.
    MakePopupWindow(Widget(), TPopupActivation::NoActivate);
    // FrameWidth depends on Ctl3D, so the frame is refreshed here and again on CM_CTL3DCHANGED.
    FrameChanged();
}

int TPopupCalculatorLt::FrameWidth() const
{
    return Ctl3D() ? 2 : 1;
}

void TPopupCalculatorLt::PaintFrame()
{
    TRect r = Rect(0, 0, Width(), Height());
    if (Ctl3D()) {
        Canvas()->Brush()->SetColor(cl3DDkShadow);
        Canvas()->FrameRect(r);
        InflateRect(r, -1, -1);
        Canvas()->DrawEdge(r, BDR_RAISEDINNER, BF_RECT);
    } else {
        Canvas()->Brush()->SetColor(clWindowFrame);
        Canvas()->FrameRect(r);
    }
}

void TPopupCalculatorLt::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    // Button tags run from 1 to CalcButtonCountLt; each button takes the new state.
    for (int tag = 1; tag <= CalcButtonCountLt; ++tag)
        Button(tag)->SetFlat(Value);
}

bool TPopupCalculatorLt::EnterClosesPopup()
{
    // Enter closes only while the equals button's caption reads "Ok".
    return EqualButton()->Caption() == "Ok";
}

Variant TPopupCalculatorLt::GetValue()
{
    // The error variant (code 0) lets the owner tell an error from a number.
    if (Status() == csErrorLt)
        return Variant::FromError(0);
    return Variant(DisplayValue());
}

void TPopupCalculatorLt::SetValue(const Variant& Value)
{
    // 'C' clears first, so Null or Unassigned leave 0 showing.
    HandleCalcKey(U'C');
    if (!Value.IsNull() && !Value.IsEmpty())
        SetDisplayValue(Value.AsDouble());
}

void TPopupCalculatorLt::CloseUp(bool Accept)
{
    // Nothing happens when the owner does not support IPopupOwnerLt.
    if (auto* owner = Supports<IPopupOwnerLt>(Owner()))
        owner->CloseUp(Accept);
}

void TPopupCalculatorLt::HandleCalcKey(char32_t Key)
{
    if ((Key == kEnter || Key == U'=') && EnterClosesPopup()) {
        // An operation on 0 is pending without "=" on the button ("-5"
        // typed after opening): it is done before the value is taken.
        if (OperationPending())
            TCalculatorLt::HandleCalcKey(U'=');
        CloseUp(true);
        return;
    }
    // The Cancel button.
    if (Key == U'A') {
        CloseUp(false);
        return;
    }
    TCalculatorLt::HandleCalcKey(Key);
}

void TPopupCalculatorLt::KeyDown(unsigned& Key, TShiftState Shift)
{
    // Key is zeroed so the base calculator does not also handle Esc.
    if (Key == VK_ESCAPE) {
        Key = 0;
        CloseUp(false);
        return;
    }
    TCalculatorLt::KeyDown(Key, Shift);
}

void TPopupCalculatorLt::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    // Arrows, Tab and characters are asked for, and Return and Esc claimed, so the calculator gets
    // them rather than the form's dialog keys.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS; return;
    case CM_WANTSPECIALKEY:
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) {
            Message.Result = 1;
            return;
        }
        break;
    case WM_CALCCLOSEUP: CloseUp(false); return;
    // After the frame refresh the message still reaches the base calculator.
    case CM_CTL3DCHANGED: FrameChanged(); break;
    default: break;
    }
    TCalculatorLt::Dispatch(Message);
}
