/*
 * Turns the month calendar into a popup that activates and takes the focus, and closes through the
 * owner's IPopupOwnerLt. Enter, and a left release on a date, week number, month title or today
 * link, close keeping the date; Esc, a press or release outside, and loss of focus close
 * discarding it. Loss of focus posts WM_CALENDARCLOSEUP, so that close runs later from the message
 * queue. The mouse wheel moves the date by one day.
 */
#include "dbcontrols/popupmonthcalendarlt.h"

#include "dbcontrols/ltinterfaces.h"
#include "platform/rtl/classbuilder.h"
#include "platform/ui/popupwindow.h"
#include "platform/ui/widgetbridge.h"

LT_IMPLEMENT_CLASS(TPopupMonthCalendarLt, TMonthCalendar) {}

TPopupMonthCalendarLt::TPopupMonthCalendarLt(TComponent* AOwner) : TMonthCalendar(AOwner)
{
    SetVisible(false);
    // AutoSize gives the popup the calendar's own size; CM_CTL3DCHANGED adjusts it again.
    SetAutoSize(true);
    // Its own frame, whatever the editor it drops from looks like.
    SetParentCtl3D(false);
}

QWidget* TPopupMonthCalendarLt::CreateWidget()
{
    QWidget* widget = TMonthCalendar::CreateWidget();
    // Unlike the list and the calculator, the calendar activates, so it gets the focus that
    // WM_KILLFOCUS reports losing.
    MakePopupWindow(widget, TPopupActivation::Activate);
    return widget;
}

void TPopupMonthCalendarLt::CloseUp(bool Accept)
{
    if (auto* owner = Supports<IPopupOwnerLt>(Owner()))
        owner->CloseUp(Accept);
}

bool TPopupMonthCalendarLt::AcceptsReleaseAt(const TPoint& P) const
{
    // Releases over these parts accept the date; any other part leaves the popup open.
    switch (HitTest(P)) {
    case mchCalendarDate:
    case mchCalendarDatePrev:
    case mchCalendarDateNext:
    case mchCalendarBack:
    case mchCalendarWeekNum:
    case mchTitleMonth:
    case mchTodayLink: return true;
    default: return false;
    }
}

void TPopupMonthCalendarLt::Paint()
{
    TRect r = Rect(0, 0, Width(), Height());
    if (Ctl3D()) {
        Canvas()->DrawEdge(r, EDGE_RAISED, BF_RECT);
    } else {
        Canvas()->Brush()->SetColor(clWindowFrame);
        Canvas()->FrameRect(r);
    }
    TMonthCalendar::Paint();
}

void TPopupMonthCalendarLt::KeyDown(unsigned& Key, TShiftState Shift)
{
    if (Key == VK_RETURN || Key == VK_ESCAPE) {
        const bool accept = Key == VK_RETURN;
        Key = 0;
        CloseUp(accept);
        return;
    }
    TMonthCalendar::KeyDown(Key, Shift);
}

void TPopupMonthCalendarLt::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (!PtInRect(Rect(0, 0, Width(), Height()), Point(X, Y))) {
        CloseUp(false);
        return;
    }
    TMonthCalendar::MouseDown(Button, Shift, X, Y);
}

void TPopupMonthCalendarLt::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base calendar handles the release first, so the date under the pointer is set before the
    // owner is asked to close.
    TMonthCalendar::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    if (!PtInRect(Rect(0, 0, Width(), Height()), Point(X, Y)))
        CloseUp(false);
    else if (AcceptsReleaseAt(Point(X, Y)))
        CloseUp(true);
}

void TPopupMonthCalendarLt::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_CTL3DCHANGED:
        AdjustSize();
        Invalidate();
        break;
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
        return;
    case CM_WANTSPECIALKEY:
        if (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE) {
            Message.Result = 1;
            return;
        }
        break;
    case WM_MOUSEWHEEL: {
        // Scrolling down (negative delta) moves a day forward, scrolling up a day back; the
        // message is consumed.
        const auto delta = static_cast<int16_t>(HiWord(Message.WParam));
        if (delta < 0)
            SetDate(Date() + 1);
        else if (delta > 0)
            SetDate(Date() - 1);
        Message.Result = 1;
        return;
    }
    case WM_KILLFOCUS:
        // The calendar has no child windows: the focus went elsewhere.
        if (Visible())
            PostMessage(this, WM_CALENDARCLOSEUP, 0, 0);
        break;
    case WM_CALENDARCLOSEUP:
        // Only while visible, so a close posted after the popup was hidden does nothing; a
        // non-zero WParam accepts, and the post from WM_KILLFOCUS passes 0.
        if (Visible())
            CloseUp(Message.WParam != 0);
        return;
    default:
        break;
    }
    TMonthCalendar::Dispatch(Message);
}
