// The editor's buttons: their controls and separator lines, layout, presses
// and clicks, shortcuts; the text area and the height they leave.
#include <algorithm>
#include <cmath>

#include "dbcontrols/buttonpaint.h"
#include "dbcontrols/dbeditlt.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/imglist.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/widgetbridge.h"

// Maps a button control back to the button it shows. Slot 0 of FButtonControls is the main
// EditButton, and slot i (i ≥ 1) is item i-1 of EditButtons. It returns null for a control that is
// in no slot, and for a null Control.
TEditButtonLt* TCustomDBEditLt::ButtonOfControl(const TObject* Control) const
{
    for (std::size_t i = 0; i < FButtonControls.size(); ++i)
        if (FButtonControls[i].EditButtonControl == Control)
            return i == 0 ? EditButton() : EditButtons()->ButtonAt(static_cast<int>(i) - 1);
    return nullptr;
}

// Called when the main button or any button in the collection changes. It rebuilds the controls
// first, because RefreshEditRect reads the FButtonsWidth that the rebuild computes.
void TCustomDBEditLt::EditButtonChanged()
{
    RebuildButtonControls();
    RefreshEditRect();
}

// Keeps FButtonControls one slot longer than the collection. It copies each button's settings onto
// its control, then lays the controls out from the edge inward. The results go into FButtonsHeight
// and FButtonsWidth, which TextAreaRect and InButtonOrImageArea read.
void TCustomDBEditLt::RebuildButtonControls()
{
    if (ComponentState().Contains(csDestroying))
        return;
    // One slot for the main button plus one per extra button. For example, two extra buttons give
    // count 3.
    const std::size_t count = 1 + static_cast<std::size_t>(EditButtons()->Count());
    // Slots are trimmed and added only at the back, so slot i always stays paired with the same
    // button position.
    while (FButtonControls.size() > count) {
        const TEditButtonControlRec rec = FButtonControls.back();
        FButtonControls.pop_back();
        delete rec.EditButtonControl;   // owned by the editor: freeing removes it
        delete rec.ButtonLine;
    }
    while (FButtonControls.size() < count) {
        // A new slot takes the main button when the list is empty. Otherwise it takes the
        // collection item at index size-1, so slot 1 pairs with item 0.
        TEditButtonLt* button = FButtonControls.empty() ? EditButton()
                                                        : EditButtons()->ButtonAt(static_cast<int>(FButtonControls.size()) - 1);
        TEditButtonControlRec rec;
        rec.EditButtonControl = NewButtonControl(button);
        rec.ButtonLine = new TShape(this);   // owned by the editor
        rec.ButtonLine->SetParent(this);
        // The separator line is always one pixel wide. Its left position and visibility are set
        // during layout.
        rec.ButtonLine->SetWidth(1);
        FButtonControls.push_back(rec);
    }

    const TRect client = InnerClientRect();
    const int areaTop = client.Top;
    const int areaHeight = client.Height();
    // Starts at the full inner height and can only shrink. Every visible button gets the smallest
    // height that any visible button asks for.
    int commonHeight = areaHeight;
    std::vector<int> widths(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        TEditButtonLt* button = i == 0 ? EditButton() : EditButtons()->ButtonAt(static_cast<int>(i) - 1);
        TEditButtonControlLt* control = FButtonControls[i].EditButtonControl;
        control->SetStyle(button->Style());
        control->SetGlyph(button->Glyph());
        control->SetNumGlyphs(button->NumGlyphs());
        control->SetHint(button->Hint());
        control->SetFlat(FFlat);
        // The Tag holds the slot index. ButtonControlDown and ButtonControlClick use it to tell
        // the main button (0) from the extras, and PopupButtonMenu uses it to index
        // FButtonControls.
        control->SetTag(static_cast<int>(i));
        // A control is enabled only while both the editor and its button are enabled.
        // EnabledChanged rebuilds the controls so this is recomputed.
        control->SetEnabled(Enabled() && button->Enabled());
        // The handlers are reassigned on every rebuild. They capture this, so they all route back
        // into the editor's own methods.
        control->SetOnDown([this](TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
            ButtonControlDown(Sender, TopButton, AutoRepeat, Handled);
        });
        control->SetOnClick([this](TObject* Sender) { ButtonControlClick(Sender); });
        control->SetOnMouseMove(
            [this](TObject* Sender, TShiftState Shift, int X, int Y) { ButtonControlMouseMove(Sender, Shift, X, Y); });
        control->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
            ButtonControlMouseUp(Sender, Button, Shift, X, Y);
        });
        // A hidden button keeps width 0. It then takes no space, gets no separator line, and is
        // left out of the common height.
        int width = 0;
        if (button->Visible()) {
            // The width comes from the first of these that applies: the button's own positive
            // Width, then the flat-style width, then the system vertical scrollbar width.
            width = button->Width() > 0 ? button->Width()
                                        : (FFlat ? ComputeFlatButtonWidth() : GetSystemMetrics(SM_CXVSCROLL));
            // If 1.5 × width is less than the area height, the height comes from
            // EditButtonHeightFromWidth; otherwise the button fills the area. Example with area
            // 30: width 16 gives lround(24) = 24 < 30, so the helper's height is used. Width 20
            // gives 30, which is not less than 30, so the height is 30.
            const int height = std::lround(1.5 * width) < areaHeight ? EditButtonHeightFromWidth(width, FFlat) : areaHeight;
            commonHeight = std::min(commonHeight, height);
        }
        widths[i] = width;
        control->SetVisible(button->Visible());
    }
    FButtonsHeight = commonHeight;

    // From the edge inward: the last extra button at the edge, the main
    // button and its line nearest the text. The right edge, or the left one
    // right to left.
    const bool mirrored = UseRightToLeftAlignment();
    // edge starts at the inner client's right side (left when mirrored). It moves inward by each
    // button's width and then by its line's width.
    int edge = mirrored ? client.Left : client.Right;
    int total = 0;
    // n-- > 0 visits count-1 down to 0. The last extra button is therefore placed first, at the
    // edge, and the main button last, beside the text.
    for (std::size_t n = count; n-- > 0;) {
        TEditButtonControlRec& rec = FButtonControls[n];
        const int width = widths[n];
        // Separator lines appear only in flat mode and only beside visible buttons.
        const bool lineVisible = width > 0 && FFlat;
        const int lineWidth = lineVisible ? 1 : 0;
        // Buttons share the top and the common height, while lines span the full area height.
        // Trace, not mirrored, right edge 100, width 17, flat: the button spans 83..100 and edge
        // becomes 83. The line spans 82..83 and edge becomes 82. The slot adds 18 to total.
        rec.EditButtonControl->SetBounds(mirrored ? edge : edge - width, areaTop, width, commonHeight);
        edge += mirrored ? width : -width;
        rec.ButtonLine->SetBounds(mirrored ? edge : edge - lineWidth, areaTop, lineWidth, areaHeight);
        edge += mirrored ? lineWidth : -lineWidth;
        rec.ButtonLine->SetVisible(lineVisible);
        // While the border is lit, the lines take the button-face colour. Otherwise they take the
        // editor's own colour.
        rec.ButtonLine->Pen()->SetColor(FBorderActive ? clBtnFace : Color());
        rec.ButtonLine->Brush()->SetColor(FBorderActive ? clBtnFace : Color());
        total += width + lineWidth;
    }
    // Sum of all button and line widths. TextAreaRect removes this much from the text side.
    FButtonsWidth = total;
    for (const TEditButtonControlRec& rec : FButtonControls)
        rec.EditButtonControl->SetActive(FBorderActive);
}

// Returns 0 without a single border, 2 with 3-D or flat, and 1 otherwise.
int TCustomDBEditLt::BorderWidth() const
{
    if (FBorderStyle != bsSingle)
        return 0;
    return Ctl3D() || FFlat ? 2 : 1;
}

TRect TCustomDBEditLt::InnerClientRect() const
{
    // Example: a 100×24 client with border 2 gives a 96×20 rectangle starting at (2,2).
    TRect r = ClientRect();
    InflateRect(r, -BorderWidth(), -BorderWidth());
    return r;
}

TRect TCustomDBEditLt::TextAreaRect() const
{
    // The buttons at the right and the image at the left; right to left
    // the other way round.
    TRect r = InnerClientRect();
    if (UseRightToLeftAlignment()) {
        r.Left += FButtonsWidth;
        r.Right -= FImageWidth;
    } else {
        r.Right -= FButtonsWidth;
        r.Left += FImageWidth;
    }
    return r;
}

void TCustomDBEditLt::RefreshEditRect()
{
    const TEditImageLt* image = EditImage();
    // The image takes its own positive Width, or else the image list's width, plus 4 pixels. For
    // example, a 16-pixel list gives 20. A hidden image, or one with no list, takes no room.
    if (image->Visible() && image->Images())
        FImageWidth = (image->Width() > 0 ? image->Width() : image->Images()->Width()) + 4;
    else
        FImageWidth = 0;
    // The widget lays the text out inside its own frame when it draws one.
    TRect r = TextAreaRect();
    // Same condition under which RecreateEditorWindow lets the widget draw its frame. The
    // rectangle is grown back by the border so the frame is not subtracted twice.
    if (FBorderStyle == bsSingle && Ctl3D() && !FFlat)
        InflateRect(r, BorderWidth(), BorderWidth());
    SetEditRect(r);
}

// The height is the border (1) times a factor, plus the taller of the "Wg" text height and the
// image height. The factor is 8 for 3-D but not flat, 4 for flat without 3-D, and 6 otherwise.
// Example: text 13 with 3-D gives 8 + 13 = 21.
void TCustomDBEditLt::FitHeight()
{
    const int border = 1;
    int factor = 6;
    if (Ctl3D() && !FFlat)
        factor = 8;
    else if (FFlat && !Ctl3D())
        factor = 4;
    TCanvas canvas;
    canvas.SetFont(Font());
    int height = canvas.TextHeight("Wg");
    const TEditImageLt* image = EditImage();
    if (image->Images() && image->UseImageHeight())
        height = std::max(height, image->Images()->Height());
    // Calls the base SetBounds directly, because this class's SetBounds keeps the old height while
    // AutoSize holds.
    TCustomMaskEdit::SetBounds(Left(), Top(), Width(), border * factor + height);
}

void TCustomDBEditLt::RefreshFixedHeight()
{
    // Only AutoSize with a single border fits the height. During loading the fit waits until
    // Loaded calls RecreateEditorWindow.
    if (!FAutoSize || FBorderStyle != bsSingle || IsSystemLoading())
        return;
    FitHeight();
}

void TCustomDBEditLt::RefreshBorderActive()
{
    // The border lights up in the designer, while focused, while the mouse is over the editor, or
    // when AlwaysShowBorder is set. Returning on no change avoids a repaint.
    const bool active =
        ComponentState().Contains(csDesigning) || FFocused || FMouseAbove || FAlwaysShowBorder;
    if (active == FBorderActive)
        return;
    FBorderActive = active;
    // While loading, only the flag is stored. RebuildButtonControls applies FBorderActive to the
    // controls and lines later.
    if (IsSystemLoading())
        return;
    for (const TEditButtonControlRec& rec : FButtonControls) {
        rec.EditButtonControl->SetActive(active);
        rec.ButtonLine->Pen()->SetColor(active ? clBtnFace : Color());
        rec.ButtonLine->Brush()->SetColor(active ? clBtnFace : Color());
    }
    Invalidate();
}

// ---- presses --------------------------------------------------------------

void TCustomDBEditLt::PopupButtonMenu(int Index, TEditButtonLt* Button)
{
    TEditButtonControlLt* control = FButtonControls[static_cast<std::size_t>(Index)].EditButtonControl;
    TPopupMenu* menu = Button->DropdownMenu();
    // Both bottom corners are taken in screen coordinates. The menu's Alignment picks which one it
    // opens at.
    const TPoint bottomLeft = control->ClientToScreen(TPoint{0, control->Height()});
    const TPoint bottomRight = control->ClientToScreen(TPoint{control->Width(), control->Height()});
    // Posted before the menu opens. While this message is still queued, ButtonControlDown treats
    // the next press as the one that closed the menu, removes the message and does nothing more.
    // Dispatch ignores the message when it finally arrives.
    PostMessage(this, CM_BUTTONMENUCLOSEDLT, static_cast<WPARAM>(Index), 0);
    menu->SetPopupComponent(this);
    if (menu->Alignment() == paRight)
        menu->Popup(bottomRight.X, bottomRight.Y);
    else
        menu->Popup(bottomLeft.X, bottomLeft.Y);
    // Sends the control a left-button release after Popup returns.
    control->Perform(WM_LBUTTONUP, 0, 0);
}

void TCustomDBEditLt::ButtonControlDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled)
{
    // A button press focuses the editor first. Handled then starts false for the handlers below.
    if (CanFocus() && !Focused())
        SetFocus();
    Handled = false;
    auto* control = dynamic_cast<TEditButtonControlLt*>(Sender);
    if (!control)
        return;
    const int index = control->Tag();
    if (IsMessagePending(this, CM_BUTTONMENUCLOSEDLT)) {
        // A press that closes this button's menu does nothing more.
        RemovePostedMessage(this, CM_BUTTONMENUCLOSEDLT);
        return;
    }
    TEditButtonLt* button = ButtonOfControl(control);
    if (!button)
        return;
    // Main button: the editor's OnButtonDown goes first and may set Handled. Otherwise a dropdown
    // menu opens, or, when the button has no Action, MainButtonDown runs with the inverse of
    // TopButton. Extra buttons use their own OnDown, then their menu.
    if (index == 0) {
        if (FOnButtonDown)
            FOnButtonDown(this, TopButton, AutoRepeat, Handled);
        if (Handled)
            return;
        if (button->DropdownMenu())
            PopupButtonMenu(index, button);
        else if (!button->Action())
            MainButtonDown(!TopButton);
        return;
    }
    if (button->OnDown())
        button->OnDown()(button, TopButton, AutoRepeat, Handled);
    if (!Handled && button->DropdownMenu())
        PopupButtonMenu(index, button);
}

void TCustomDBEditLt::ButtonControlClick(TObject* Sender)
{
    auto* control = dynamic_cast<TEditButtonControlLt*>(Sender);
    TEditButtonLt* button = ButtonOfControl(control);
    if (!button)
        return;
    bool handled = false;
    const bool main = control->Tag() == 0;
    // The button's own click runs first. The editor's OnButtonClick runs only for the main button,
    // and only if that click left handled false.
    button->PerformClick(this, handled);
    if (main && !handled && FOnButtonClick)
        FOnButtonClick(this, handled);
    // FNoCloseUp is set by MainButtonDown for the press that opened the drop-down. Its own click
    // therefore does not close it again. The flag is cleared so that the next click does close it.
    if (!handled && FDroppedDown && main && !FNoCloseUp)
        CloseUp(false);
    FNoCloseUp = false;
}

void TCustomDBEditLt::ButtonControlMouseMove(TObject*, TShiftState, int, int) {}

void TCustomDBEditLt::ButtonControlMouseUp(TObject* Sender, TMouseButton, TShiftState, int X, int Y)
{
    const auto* control = dynamic_cast<const TControl*>(Sender);
    // Releasing the mouse outside the control's client area clears FNoCloseUp.
    if (control && !PtInRect(control->ClientRect(), TPoint{X, Y}))
        FNoCloseUp = false;
}

void TCustomDBEditLt::MainButtonDown(bool)
{
    // An up-down main button, or a drop-down that is already open, does not drop again.
    if (EditButton()->Style() == ebsUpDownLt || FDroppedDown)
        return;
    DropDown();
    FNoCloseUp = true;
}

void TCustomDBEditLt::DropDown()
{
    // Holds the main button drawn down while dropped, and closes an open MRU list.
    if (!FButtonControls.empty())
        FButtonControls[0].EditButtonControl->SetAlwaysDown(true);
    FDroppedDown = true;
    if (MRUListDroppedDown())
        CloseUpMRUList(false);
}

void TCustomDBEditLt::CloseUp(bool)
{
    if (!FButtonControls.empty())
        FButtonControls[0].EditButtonControl->SetAlwaysDown(false);
    FDroppedDown = false;
}

void TCustomDBEditLt::PressButtonControl(int Index)
{
    // Builds the controls if the layout has not run yet, for example when a shortcut arrives
    // first. It then plays a full press and click on slot Index.
    if (FButtonControls.empty())
        RebuildButtonControls();
    TEditButtonControlLt* control = FButtonControls[static_cast<std::size_t>(Index)].EditButtonControl;
    bool autoRepeat = false;
    bool handled = false;
    ButtonControlDown(control, false, autoRepeat, handled);
    ButtonControlClick(control);
}

// Returns false while CanPressButtons fails or the key forms no shortcut. The main button is
// checked before the extras, in order. With duplicate shortcuts only the first match is pressed,
// and Key is then zeroed by KeyDown.
bool TCustomDBEditLt::ShortCutPressesButton(unsigned Key, TShiftState Shift)
{
    if (!CanPressButtons())
        return false;
    const TShortCut shortCut = ShortCut(Key, Shift);
    if (shortCut == scNone)
        return false;
    if (EditButton()->ShortCut() == shortCut) {
        PressButtonControl(0);
        return true;
    }
    for (int i = 0; i < EditButtons()->Count(); ++i)
        if (EditButtons()->ButtonAt(i)->ShortCut() == shortCut) {
            PressButtonControl(i + 1);
            return true;
        }
    return false;
}
