/*
 * Builds the drop-down list as a popup widget that never activates. SetBounds and SetRowCount
 * force its height to whole rows plus the frame, and the size grip child moves to the corner on
 * each resize or to a side on WM_DROPDOWNSIDE. Rows come from Items or, after SetSourceItems, from
 * an outside TStrings read through DoGetData as a virtual list. DrawItem adds an image column when
 * an image list is set, KeyPress builds a timed search prefix, and MouseMove selects the row under
 * a pointer that moves with no button held.
 */
#include "dbcontrols/popuplistboxlt.h"

#include <algorithm>

#include "dbcontrols/buttonpaint.h"
#include "dbcontrols/sizegriplt.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/clocks.h"
#include "platform/rtl/strutils.h"
#include "platform/ui/popupwindow.h"
#include "platform/ui/sysmetrics.h"

LT_IMPLEMENT_CLASS(TPopupListboxLt, TCustomListBox) {}

namespace {
constexpr uint32_t kSearchTimeout = 2000;   // ms between keys of one search
constexpr std::size_t kSearchMaxLength = 32;

// Encodes code points as UTF-8 for SelectString, one to four bytes by range; U+00E9 becomes the
// two bytes 0xC3 0xA9.
std::string ToUtf8(const std::u32string& Text)
{
    std::string out;
    for (const char32_t c : Text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}
} // namespace

// The search clock defaults to GetTickCount; SetClock replaces it.
TPopupListboxLt::TPopupListboxLt(TComponent* AOwner) : TCustomListBox(AOwner), FClock(GetTickCount)
{
    SetStyle(lbOwnerDrawFixed);
    SetTabStop(false);
    SetVisible(false);
    // Its own frame, whatever the editor it drops from looks like.
    SetParentCtl3D(false);
    SetFrame(lfRaised);
    SetDrawFocused(true);
    // When the image list is freed, the list repaints.
    FImageList.SetOnFreed([this] { Invalidate(); });
    FSizeGrip = new TSizeGripLt(this);
    FSizeGrip->SetParent(this);
    FSizeGrip->MoveToCorner();
}

QWidget* TPopupListboxLt::CreateWidget()
{
    QWidget* widget = TCustomListBox::CreateWidget();
    // NoActivate keeps the focus in the editor while the list shows.
    MakePopupWindow(widget, TPopupActivation::NoActivate);
    return widget;
}

void TPopupListboxLt::SetSourceItems(TStrings* Value)
{
    FSourceItems = Value;
    if (Value) {
        // The count is taken only here, so a later change in the count of strings needs another
        // SetSourceItems.
        SetStyle(lbVirtualOwnerDraw);
        SetCount(Value->Count());
    } else {
        SetStyle(lbOwnerDrawFixed);
    }
    Invalidate();
}

void TPopupListboxLt::DoGetData(int Index, std::string& Data) const
{
    // With no source strings, or an index outside them, the base list supplies the text.
    if (FSourceItems && Index >= 0 && Index < FSourceItems->Count())
        Data = FSourceItems->Get(Index);
    else
        TCustomListBox::DoGetData(Index, Data);
}

void TPopupListboxLt::SetImageList(TCustomImageList* Value)
{
    FImageList.Set(Value);
    Invalidate();
}


int TPopupListboxLt::BorderHeight() const
{
    // The frame counts twice: top and bottom.
    return 2 * FrameWidth();
}

void TPopupListboxLt::SetRowCount(int Rows)
{
    // Rows below 1 give one row: Rows 0, ItemHeight 16 and a frame of 1 give 18.
    SetHeight(std::max(Rows, 1) * ItemHeight() + BorderHeight());
}

void TPopupListboxLt::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // Each side is at least a scroll bar wide, and the height is cut down to whole rows, at least
    // one, kept in FRowCount. AHeight 90, border 4 and ItemHeight 16 give 5 rows and height 84.
    AWidth = std::max(AWidth, GetSystemMetrics(SM_CXVSCROLL));
    AHeight = std::max(AHeight, GetSystemMetrics(SM_CXVSCROLL));
    const int border = BorderHeight();
    const int rows = std::max((AHeight - border) / ItemHeight(), 1);
    FRowCount = rows;
    TCustomListBox::SetBounds(ALeft, ATop, AWidth, border + rows * ItemHeight());
}

void TPopupListboxLt::Resize()
{
    TCustomListBox::Resize();
    if (FSizeGrip)
        FSizeGrip->MoveToCorner();
    FSizeGripResized = true;
}

void TPopupListboxLt::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    TCustomImageList* images = FImageList.Get();
    if (!images) {
        TCustomListBox::DrawItem(Index, Rect, State);
        return;
    }
    // The image index starts as the row index; the handler may change it.
    int imageIndex = Index;
    if (FOnGetImageIndex)
        FOnGetImageIndex(this, Index, imageIndex);
    // Right to left the image column stands at the right and the text ends
    // 2 pixels before it.
    const bool mirrored = UseRightToLeftAlignment();
    // The image column is the image width plus 4 and is filled with the list's color, so the
    // selection highlight covers only the text; the text brush is saved and restored around it.
    // Left to right, the text starts one pixel past the column.
    const TRect imageRect = mirrored ? ::Rect(Rect.Right - images->Width() - 4, Rect.Top, Rect.Right, Rect.Bottom)
                                     : ::Rect(Rect.Left, Rect.Top, Rect.Left + images->Width() + 4, Rect.Bottom);
    TRect textRect = mirrored ? ::Rect(Rect.Left, Rect.Top, imageRect.Left, Rect.Bottom)
                              : ::Rect(imageRect.Right, Rect.Top, Rect.Right, Rect.Bottom);
    TCanvas* c = Canvas();
    const TColor textBrush = c->Brush()->Color();
    c->Brush()->SetColor(Color());
    c->FillRect(imageRect);
    PaintImageCentered(c, imageRect, images, State.Contains(odSelected), imageIndex);
    c->Brush()->SetColor(textBrush);
    const std::string text = ItemText(Index);
    const int x = mirrored ? imageRect.Left - 2 - c->TextWidth(text) : Rect.Left + images->Width() + 5;
    c->TextRect(textRect, x, Rect.Top, text);
    if (State.Contains(odFocused))
        c->DrawFocusRect(textRect);
}

void TPopupListboxLt::KeyPress(char32_t& Key)
{
    TCustomListBox::KeyPress(Key);
    // The base list handles the key first; Backspace and Esc reset the search and leave Key for
    // others.
    if (Key == VK_BACK || Key == VK_ESCAPE) {
        FSearchText.clear();
        return;
    }
    // Printable characters; the ANSI range of old is every letter here.
    if (Key < 32 || Key == 127)
        return;
    // Unsigned subtraction stays right when the tick counter wraps: last 0xFFFFFF00 and now 0x100
    // give 512 ms. A gap of more than 2000 ms starts a new search.
    const uint32_t now = FClock();
    if (now - FLastKeyTick > kSearchTimeout)
        FSearchText.clear();
    FLastKeyTick = now;
    // Past 32 characters, keys still re-select but no longer lengthen the prefix; Key is consumed.
    if (FSearchText.size() < kSearchMaxLength)
        FSearchText += Key;
    SelectString(ToUtf8(FSearchText));
    Key = 0;
}

void TPopupListboxLt::MouseMove(TShiftState Shift, int X, int Y)
{
    // Only a real change of position without buttons selects, so a repeated move message at the
    // same point leaves the selection alone.
    const bool anyButton = Shift.Contains(ssLeft) || Shift.Contains(ssRight) || Shift.Contains(ssMiddle);
    if (!anyButton && Point(X, Y) != FLastMousePos) {
        FLastMousePos = Point(X, Y);
        // ItemAtPos with true gives -1 below the last row, which selects nothing.
        const int index = ItemAtPos(FLastMousePos, true);
        if (index >= 0)
            SetItemIndex(index);
    }
    TCustomListBox::MouseMove(Shift, X, Y);
}

void TPopupListboxLt::Dispatch(TMessage& Message)
{
    if (Message.Msg == WM_DROPDOWNSIDE) {
        // WParam names the side the grip moves to; the message stops here.
        FSizeGrip->MoveToSide(static_cast<int>(Message.WParam));
        return;
    }
    if (Message.Msg == CM_CTL3DCHANGED)
        SetFrame(Ctl3D() ? lfRaised : lfSingle);
    TCustomListBox::Dispatch(Message);
}
