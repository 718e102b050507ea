// The editor's messages: keys, characters, dialog codes, the mouse over the
// buttons and the image, the border lighting up, focus loss.
#include "dbcontrols/buttoncache.h"
#include "dbcontrols/dbeditlt.h"
#include "dbcontrols/doubleclick.h"
#include "dbcontrols/mrulistboxlt.h"
#include "platform/rtl/clocks.h"
#include "platform/ui/beep.h"
#include "platform/ui/shortcuts.h"
#include "platform/ui/widgetbridge.h"

namespace {
// Up, Down, Page Up and Page Down go to the MRU list. Home and End go only with Ctrl. Nothing held
// with Alt goes.
bool IsMRUNavigationKey(unsigned Key, TShiftState Shift)
{
    if (Shift.Contains(ssAlt))
        return false;
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT)
        return true;
    return Shift.Contains(ssCtrl) && (Key == VK_HOME || Key == VK_END);
}
} // namespace

void TCustomDBEditLt::WndProc(TMessage& Message)
{
    // The in-place holder sees every message first, and a nonzero Result ends processing. Next an
    // open MRU list may take the message, and only then does the base handle it.
    if (FInplaceHolderIntf) {
        FInplaceHolderIntf->EditorMessage(this, Message);
        if (Message.Result != 0)
            return;
    }
    if (MRUListDroppedDown() && RouteToMRUPopup(Message))
        return;
    TCustomMaskEdit::WndProc(Message);
}

// Returns true when the message was consumed. Enter accepts the list, Escape cancels it,
// navigation keys are re-sent to the popup as WM_KEYDOWN, and wheel messages are forwarded
// unchanged.
bool TCustomDBEditLt::RouteToMRUPopup(TMessage& Message)
{
    const TShiftState shift = KeyboardShiftState();
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_CHAR: {
        const auto key = static_cast<unsigned>(Message.WParam);
        if (Message.Msg == WM_KEYDOWN && key == VK_RETURN) {
            CloseUpMRUList(true);
            return true;
        }
        if (Message.Msg == WM_KEYDOWN && key == VK_ESCAPE) {
            CloseUpMRUList(false);
            return true;
        }
        if (Message.Msg == WM_CHAR)
            // Characters are typed text: '&', '(', '!' and '"' share their
            // codes with the arrow and page keys and must reach the editor.
            return key == VK_RETURN || key == VK_ESCAPE;
        if (!IsMRUNavigationKey(key, shift))
            return false;
        FMRUPopup->Perform(WM_KEYDOWN, key, 0);
        return true;
    }
    case WM_MOUSEWHEEL:
        FMRUPopup->Perform(Message.Msg, Message.WParam, Message.LParam);
        return true;
    default:
        return false;
    }
}

// Cases that return skip the base Dispatch entirely. Cases that break still reach it after the
// editor's own work.
void TCustomDBEditLt::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_CTL3DCHANGED:
    case CM_EDITIMAGECHANGEDLT:
        RecreateEditorWindow();
        return;
    case CM_BUTTONMENUCLOSEDLT:
        // Only a marker that ButtonControlDown polls while it is queued. It needs no handling on
        // arrival.
        return;
    case WM_PAINT:
        if (PaintsItsText()) {
            PaintItsText();
            return;
        }
        break;
    case WM_NCPAINT:
        PaintFrameAndMarks();
        return;
    case WM_GETDLGCODE: {
        // Arrows and characters are always wanted. With WantReturns, all keys are wanted so Enter
        // reaches the editor. Tab is also wanted when the in-place holder wants it.
        unsigned code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (FWantTabs)
            code |= DLGC_WANTTAB;
        if (FWantReturns)
            code |= DLGC_WANTALLKEYS;
        if (FInplaceHolder && (static_cast<unsigned>(FInplaceHolder->Perform(WM_GETDLGCODE)) & DLGC_WANTTAB))
            code |= DLGC_WANTTAB;
        Message.Result = static_cast<LRESULT>(code);
        return;
    }
    case CM_WANTSPECIALKEY: {
        const auto key = static_cast<unsigned>(Message.WParam);
        const bool listChoosing = MRUListDroppedDown() && FMRUPopup->ItemIndex() >= 0;
        // Claims Enter and Escape while the MRU list has a chosen item. Escape is also claimed
        // while the text is modified, so KeyPress can revert it.
        Message.Result = ((key == VK_RETURN || key == VK_ESCAPE) && listChoosing) || (key == VK_ESCAPE && Modified());
        return;
    }
    case WM_CHAR:
        HandleCharMessage(Message);
        return;
    case WM_PASTE:
    case WM_CUT:
    case WM_UNDO:
    case WM_CLEAR:
        // The command stops here when StartEditCommand refuses it; otherwise the base carries it
        // out.
        if (!StartEditCommand(Message))
            return;
        break;
    case WM_IME_STARTCOMPOSITION:
        // Composing is typing: the text the input method shows is editable.
        StartEditingLt();
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // Hover state feeds RefreshBorderActive.
        FMouseAbove = Message.Msg == CM_MOUSEENTER;
        RefreshBorderActive();
        break;
    case CM_SYSCOLORCHANGE:
        // Cached button bitmaps are flushed on a system colour change, then every button control
        // and the editor repaint.
        FlushButtonBitmapCache();
        for (const TEditButtonControlRec& rec : FButtonControls)
            rec.EditButtonControl->Invalidate();
        Invalidate();
        break;
    case CM_HINTSHOW:
        HandleHintShow(Message);
        return;
    case CM_GETDATALINK:
        Message.Result = reinterpret_cast<LRESULT>(FieldLink());
        return;
    case CM_SHOWINGCHANGED:
        if (FInplaceHolder)
            return;
        break;
    case WM_KILLFOCUS:
        // Losing focus releases any mouse capture held by one of the button controls.
        for (const TEditButtonControlRec& rec : FButtonControls)
            if (GetCaptureControl() == rec.EditButtonControl)
                ReleaseCapture();
        break;
    case WM_LBUTTONDOWN:
        // For an in-place editor, the holder reports its last mouse-down position and time. If
        // this press matches it as a double click, the base receives WM_LBUTTONDBLCLK instead of
        // the single press.
        if (FInplaceHolderIntf) {
            TPoint last;
            int lastTime = 0;
            FInplaceHolderIntf->GetLastMouseDown(last, lastTime);
            const TPoint pos = ClientToScreen(
                TPoint{static_cast<int16_t>(LoWord(Message.LParam)), static_cast<int16_t>(HiWord(Message.LParam))});
            if (MatchesDoubleClick(last, pos, static_cast<int>(GetTickCount() - static_cast<uint32_t>(lastTime)))) {
                TMessage dbl{WM_LBUTTONDBLCLK, Message.WParam, Message.LParam, 0};
                TCustomMaskEdit::Dispatch(dbl);
                return;
            }
        }
        [[fallthrough]];
    case WM_MOUSEMOVE:
        // Over the buttons or the image, with no capture by the editor, the cursor becomes an
        // arrow. The message then stops here, so the base edit handling never sees that click or
        // move.
        if (GetCaptureControl() != this &&
            InButtonOrImageArea(static_cast<int16_t>(LoWord(Message.LParam)), static_cast<int16_t>(HiWord(Message.LParam)))) {
            SetCursor(crArrow);
            return;
        }
        if (Message.Msg == WM_MOUSEMOVE)
            SetCursor(crDefault);
        break;
    default:
        break;
    }
    TCustomMaskEdit::Dispatch(Message);
}

// Hit test that follows TextAreaRect's layout. The buttons sit on the right and the image on the
// left, swapped when mirrored. Points outside the inner client area are never in either.
bool TCustomDBEditLt::InButtonOrImageArea(int X, int Y) const
{
    const TRect client = InnerClientRect();
    if (!PtInRect(client, TPoint{X, Y}))
        return false;
    if (UseRightToLeftAlignment())
        return X < client.Left + FButtonsWidth || X >= client.Right - FImageWidth;
    return X >= client.Right - FButtonsWidth || X < client.Left + FImageWidth;
}

void TCustomDBEditLt::HandleCharMessage(TMessage& Message)
{
    // KeyPress may change the character or zero it. A zeroed character is dropped. Carriage return
    // without WantReturns, tab without WantTabs, and line feed never reach the default handler.
    // Any other character goes on with its possibly changed value written back into WParam.
    auto ch = static_cast<char32_t>(Message.WParam);
    KeyPress(ch);
    if (ch == 0)
        return;
    if ((ch == U'\r' && !FWantReturns) || (ch == U'\t' && !FWantTabs) || ch == U'\n')
        return;
    Message.WParam = ch;
    DefaultHandler(Message);
}

// The commands go through the key-press handling as the keys that ask for
// them (Ctrl+V, Ctrl+X, Ctrl+Z, Backspace over the selection) would: that
// starts editing, and a key-press handler that discards those keys refuses
// the command whatever asked for it. A masked editor does the command in its
// key handling; a text dropped on it is refused (it would not keep to the
// mask).
bool TCustomDBEditLt::StartEditCommand(const TMessage& Message)
{
    // Read-only refuses everything. Clear needs a selection, and dropped text (nonzero LParam) is
    // refused by a masked editor.
    if (FReadOnly)
        return false;
    if (Message.Msg == WM_CLEAR && SelLength() <= 0)
        return false;
    const bool dropped = Message.Msg == WM_PASTE && Message.LParam != 0;
    if (dropped && IsMasked())
        return false;
    char32_t key = 0;
    switch (Message.Msg) {
    case WM_PASTE: key = 22; break;
    case WM_CUT: key = 24; break;
    case WM_UNDO: key = 26; break;
    default: key = 8; break;
    }
    KeyPress(key);
    // KeyPress may zero the key, which refuses the command. Otherwise the command goes ahead only
    // if editing can start.
    return key != 0 && StartEditingLt();
}

bool TCustomDBEditLt::CanModifyText() const
{
    // The editor's own ReadOnly always wins. Otherwise the base read-only state blocks changes
    // only when the link cannot modify the value.
    return !FReadOnly && (!TCustomMaskEdit::ReadOnly() || FieldLink()->CanModifyValue());
}

bool TCustomDBEditLt::ExecuteAction(TBasicAction* Action)
{
    // The base gets the action first. The field link sees it only when the base does not handle
    // it.
    return TCustomMaskEdit::ExecuteAction(Action) || FieldLink()->ExecuteAction(Action);
}

bool TCustomDBEditLt::UpdateAction(TBasicAction* Action)
{
    return TCustomMaskEdit::UpdateAction(Action) || FieldLink()->UpdateAction(Action);
}

void TCustomDBEditLt::KeyDown(unsigned& Key, TShiftState Shift)
{
    if (FInplaceHolderIntf) {
        FInplaceHolderIntf->EditorKeyDown(this, Key, Shift);
        if (Key == 0)
            return;
    }
    const bool ctrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    // Delete, Shift+Insert and Ctrl+V/X/Z start editing before the base sees them. The data set is
    // then in edit mode before the text changes.
    const bool editingKey = Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift)) ||
                            (ctrlOnly && (Key == 'V' || Key == 'X' || Key == 'Z'));
    if (editingKey)
        StartEditingLt();
    const std::string before = EditText();
    TCustomMaskEdit::KeyDown(Key, Shift);
    // The text is compared around the base call, so TypedTextChanged runs only on a real change.
    if (EditText() != before)
        TypedTextChanged();
    if (Key == 0)
        return;
    // Button shortcuts are tried only for keys the base left nonzero. Ctrl+A then selects all.
    if (ShortCutPressesButton(Key, Shift)) {
        Key = 0;
        return;
    }
    if (ctrlOnly && Key == 'A') {
        SelectAll();
        Key = 0;
    }
}

void TCustomDBEditLt::KeyPress(char32_t& Key)
{
    if (FInplaceHolderIntf) {
        FInplaceHolderIntf->EditorKeyPress(this, Key);
        if (Key == 0)
            return;
    }
    // A bound editor refuses printable characters that its field rejects. It beeps and zeroes the
    // key before anything starts editing.
    if (!IsUnbound() && Key > 31 && !AcceptsChar(Key)) {
        MessageBeep(0);
        Key = 0;
        return;
    }
    // Every printable character starts editing, letters beyond Latin-1
    // included.
    if (Key == 8 || Key == 22 || Key == 24 || Key >= 32)
        StartEditingLt();
    // Escape (27) reverts the link's value, selects all and swallows the key.
    if (Key == 27) {
        FieldLink()->Revert();
        SelectAll();
        Key = 0;
        return;
    }
    // Backspace on text equal to the empty mask text opens an active, showing MRU list. This
    // happens only when the drop-down is closed.
    if (Key == 8 && EditText() == EmptyMaskText() && FMRUList->Active() && Showing() && !FDroppedDown)
        DropDownMRUList();
    const std::string before = EditText();
    TCustomMaskEdit::KeyPress(Key);
    if (EditText() != before)
        TypedTextChanged();
}

void TCustomDBEditLt::KeyUp(unsigned& Key, TShiftState Shift)
{
    if (FInplaceHolderIntf) {
        FInplaceHolderIntf->EditorKeyUp(this, Key, Shift);
        if (Key == 0)
            return;
    }
    TCustomMaskEdit::KeyUp(Key, Shift);
}

// Helper for drop-down editors. A non-null Popup means the drop-down is open and takes wheel
// messages and Enter/Escape. With no popup, the wheel calls Step(true) when scrolling up and
// Step(false) when scrolling down. It does nothing on a zero delta, with Shift held, when
// read-only, or when editing cannot start. CM_EXIT closes the drop-down but returns false so the
// exit still runs.
bool TCustomDBEditLt::DispatchDropDownMessage(TMessage& Message, TControl* Popup,
                                              const std::function<void(bool Up)>& Step)
{
    switch (Message.Msg) {
    case WM_MOUSEWHEEL: {
        if (Popup) {
            Popup->Perform(Message.Msg, Message.WParam, Message.LParam);
            Message.Result = 1;
            return true;
        }
        const auto delta = static_cast<int16_t>(HiWord(Message.WParam));
        const TShiftState shift = MouseShiftState(Message.WParam);
        if (delta == 0 || shift.Contains(ssShift) || ReadOnly() || !StartEditingLt())
            return false;
        Step(delta > 0);
        Message.Result = 1;
        return true;
    }
    case CM_EXIT:
        CloseUp(false);
        return false;
    case CM_WANTSPECIALKEY:
        if (Popup && (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE)) {
            Message.Result = 1;
            return true;
        }
        return false;
    default:
        return false;
    }
}
