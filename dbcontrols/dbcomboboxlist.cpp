// The combo box's drop-down list: opening it under the combo, the keys and
// the wheel it takes while open, closing it with or without the choice.
#include <algorithm>

#include "dbcontrols/comboitems.h"
#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/dropdownplace.h"
#include "dbcontrols/popuplistboxlt.h"
#include "dbcontrols/sizegriplt.h"
#include "platform/rtl/stringlist.h"

// Manages the combo box's drop-down list. CreateList builds the popup once. It hooks the popup's
// mouse-up to CloseUp, its image lookup to OnGetItemImageIndex and its size grip to a flag marking
// a user resize, and it adds a press watch that closes the list when a press lands outside the
// combo and the list. DropDown fills and sizes the list from the items and the DropDownBox
// settings, places it under the editor and shows it. CloseUp hides it, keeps a size the user chose
// in DropDownBox, and applies the selection only when accepted and editing can start. FListVisible
// gates every step. Dispatch sends paging keys to the open list and handles key-based presses.
void TCustomDBComboBoxLt::CreateList()
{
    // The list is built once and reused by later drop-downs.
    if (FList)
        return;
    FList = PopupListFactory ? PopupListFactory(this) : new TPopupListboxLt(this);
    FList->SetParent(this);
    FList->SetOnMouseUp([this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        // A release inside the list's client area accepts the item; a release outside closes the
        // list without it.
        if (Button == mbLeft && FListVisible)
            CloseUp(PtInRect(FList->ClientRect(), TPoint{X, Y}));
    });
    FList->SetOnGetImageIndex([this](TObject*, int Index, int& ImageIndex) {
        if (FOnGetItemImageIndex)
            FOnGetItemImageIndex(this, Index, ImageIndex);
    });
    TSizeGripLt* grip = FList->SizeGrip();
    TNotifyEvent chained = grip->OnParentResized();
    // The grip's earlier handler still runs before the resize is recorded.
    grip->SetOnParentResized([this, chained](TObject* Sender) {
        if (chained)
            chained(Sender);
        FListSizedByUser = true;
    });
    FPressWatch = std::make_unique<TMousePressWatch>([this](TControl* Pressed) { PressedWhileOpen(Pressed); });
}

void TCustomDBComboBoxLt::PressedWhileOpen(TControl* Pressed)
{
    if (!FListVisible)
        return;
    // The parent chain is walked, so a press on the combo, on the list or on any of their children
    // keeps the list open.
    for (const TControl* c = Pressed; c; c = c->Parent())
        if (c == this || c == FList)
            return;
    CloseUp(false);
}

void TCustomDBComboBoxLt::DropDown()
{
    // An open list is left alone, so OnDropDown does not fire twice.
    if (FListVisible)
        return;
    TCustomDBEditLt::DropDown();
    if (FOnDropDown)
        FOnDropDown(this);
    CreateList();
    EnsureItems();

    TCustomImageList* images = EditImage()->Images();
    FList->SetColor(Color());
    FList->SetFont(Font());
    FList->SetBiDiMode(BiDiMode());
    FList->SetImageList(images);
    TCanvas canvas;
    canvas.SetFont(Font());
    // The item height is the text height, raised to the image height plus 1 when UseImageHeight is
    // set: text 13 and images 16 give 17.
    int itemHeight = canvas.TextHeight("Wg");
    if (images && EditImage()->UseImageHeight() && itemHeight < images->Height() + 1)
        itemHeight = images->Height() + 1;
    FList->SetItemHeight(itemHeight);

    FList->SetSourceItems(FItems.get());
    FList->SetCount(FItemCount);
    FList->SetItemIndex(FItemIndex);

    int widest = 0;
    // A width of -1 means fitting the widest item; otherwise nothing is measured and widest stays
    // 0.
    if (FDropDownBox->Width() == -1)
        for (int i = 0; i < FItemCount; ++i)
            widest = std::max(widest, canvas.TextWidth(FItems->Get(i)));
    const int width = ComboDropDownWidth(FDropDownBox->Width(), Width(), widest, images ? images->Width() : 0,
                                         2 * FList->FrameWidth());
    FList->SetWidth(width);
    FList->SetRowCount(ComboDropDownRows(FDropDownBox->Rows(), FItemCount));

    TPoint topLeft;
    // Right to left, left and right alignment change places.
    TDropDownAlign align = FDropDownBox->Align();
    // daLeft and daRight swap; daCenter stays.
    if (UseRightToLeftAlignment() && align != daCenter)
        align = align == daLeft ? daRight : daLeft;
    PlaceDropDownBelowEditor(this, FList, align, topLeft);
    FList->SetBounds(topLeft.X, topLeft.Y, FList->Width(), FList->Height());
    FList->SizeGrip()->ShowGrip(FDropDownBox->Sizable());
    FList->Show();
    // The flag is reset after showing, so only a resize while the list is open counts.
    FListSizedByUser = false;
    FListVisible = true;
}

void TCustomDBComboBoxLt::CloseUp(bool Accept)
{
    if (!FListVisible)
        return;
    if (GetCaptureControl() == FList || GetCaptureControl() == this)
        ReleaseCapture();
    FList->Hide();
    // Rows and width the user set by dragging the grip are kept for the next drop-down.
    if (FListSizedByUser) {
        FDropDownBox->SetRows(FList->RowCount());
        FDropDownBox->SetWidth(FList->Width());
    }
    // The flag is cleared before the base CloseUp and the events, so a nested CloseUp returns at
    // once.
    FListVisible = false;
    TCustomDBEditLt::CloseUp(Accept);
    if (BeforeCloseUp)
        BeforeCloseUp(this, Accept);
    // The choice applies only when accepted, not read-only and editing can start; the text is then
    // selected when the combo has the focus.
    if (Accept && !ReadOnly() && StartEditingLt()) {
        ApplyItemIndex(FList->ItemIndex());
        if (Focused())
            SelectAll();
    }
    if (FOnCloseUp)
        FOnCloseUp(this, Accept);
}

bool TCustomDBComboBoxLt::ButtonPointOnList(TObject* Sender, int X, int Y, TPoint& OnList) const
{
    // Only the first button control is considered.
    const TControl* control = ButtonControls().empty() ? nullptr : ButtonControls()[0].EditButtonControl;
    if (!FListVisible || !control || Sender != control)
        return false;
    // The point goes from the button's coordinates through the screen to the list's.
    OnList = FList->ScreenToClient(control->ClientToScreen(TPoint{X, Y}));
    return PtInRect(Rect(0, 0, FList->Width(), FList->Height()), OnList);
}

// Pressing the drop-down button and dragging onto the open list follows the
// pointer there; releasing on the list takes the item under it.
void TCustomDBComboBoxLt::ButtonControlMouseMove(TObject* Sender, TShiftState Shift, int X, int Y)
{
    TCustomDBEditLt::ButtonControlMouseMove(Sender, Shift, X, Y);
    TPoint onList;
    // This works only while the left button is held and the pointer is over the open list.
    if (!Shift.Contains(ssLeft) || !ButtonPointOnList(Sender, X, Y, onList))
        return;
    FDraggedIntoList = true;
    const int index = FList->ItemAtPos(onList, true);
    if (index >= 0)
        FList->SetItemIndex(index);
}

void TCustomDBComboBoxLt::ButtonControlMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomDBEditLt::ButtonControlMouseUp(Sender, Button, Shift, X, Y);
    // Only a left release after a drag that reached the list is handled.
    if (!FDraggedIntoList || Button != mbLeft)
        return;
    FDraggedIntoList = false;
    TPoint onList;
    const bool onTheList = ButtonPointOnList(Sender, X, Y, onList);
    if (FListVisible)
        CloseUp(onTheList && PtInRect(FList->ClientRect(), onList));
}

// While the list is open, the keys that move through it go to it.
bool TCustomDBComboBoxLt::RouteKeyToList(TMessage& Message)
{
    if (!FListVisible || (Message.Msg != WM_KEYDOWN && Message.Msg != WM_CHAR))
        return false;
    const auto key = static_cast<unsigned>(Message.WParam);
    const bool ctrl = KeyboardShiftState().Contains(ssCtrl);
    const bool paging = key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN;
    const bool ends = ctrl && (key == VK_HOME || key == VK_END);
    // For WM_CHAR only the paging keys count; WM_KEYDOWN also takes Ctrl+Home and Ctrl+End. Only
    // the key-down goes to the list, while the char is just consumed.
    if (Message.Msg == WM_CHAR ? !paging : !(paging || ends))
        return false;
    if (Message.Msg == WM_KEYDOWN)
        FList->Perform(WM_KEYDOWN, Message.WParam, Message.LParam);
    Message.Result = 1;
    return true;
}

// Key-based: the edit window gets no presses or moves; a press opens the
// list (focusing the combo) or closes an open one without its choice.
bool TCustomDBComboBoxLt::HandleKeyBasedMouse(TMessage& Message)
{
    const TPoint p = PointFromLParam(Message.LParam);
    // This applies only to key-based combos and to points in the text area; everything else takes
    // the normal path.
    if (!KeyBased() || !PtInRect(TextAreaRect(), p))
        return false;
    if (Message.Msg == WM_LBUTTONDOWN) {
        if (FListVisible) {
            CloseUp(false);
        } else if (CanPressButtons()) {
            if (CanFocus())
                SetFocus();
            SetNoCloseUpOnNextClick(true);
            DropDown();
        }
    }
    // Every message in the text area is swallowed, so moves and double clicks never reach the edit
    // window; only a press acts.
    return true;
}

void TCustomDBComboBoxLt::Dispatch(TMessage& Message)
{
    // Order: keys for the open list first, then the shared drop-down handling (given the list only
    // while it is open, with StepItem for stepping), then key-based presses, and last the base.
    if (RouteKeyToList(Message))
        return;
    if (DispatchDropDownMessage(Message, FListVisible ? FList : nullptr, [this](bool Up) { StepItem(Up); }))
        return;
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        if (HandleKeyBasedMouse(Message))
            return;
        break;
    default:
        break;
    }
    TCustomDBEditLt::Dispatch(Message);
}
