// The data grid editor's button strip: building and laying out the default
// button and the column's edit buttons, their presses, clicks and shortcuts,
// and stepping the value with the up-down button.
#include <algorithm>
#include <cmath>

#include "dbcontrols/buttonpaint.h"
#include "dbcontrols/dbeditlt.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/editor/dbgridinplaceedit.h"
#include "platform/ui/capturehandover.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/menus.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/widgetbridge.h"

// Makes a button that belongs to and is parented by the editor, with provisional 10 by 17 bounds;
// RebuildButtons sets its real style, handlers and bounds.
TEditButtonControlLt* TDBGridInplaceEdit::CreateEditButtonControl()
{
    auto* control = new TEditButtonControlLt(this);   // owned by the editor
    control->SetBounds(0, 0, 10, 17);
    control->SetParent(this);
    return control;
}

// Keeps one record per button (the default button plus each column edit button) and lays the
// visible ones out from the edge inwards. It adds up their widths in FButtonStripWidth, and in a
// flat grid adds one more pixel per visible button for its separating line.
void TDBGridInplaceEdit::RebuildButtons()
{
    TColumnLt* column = Column();
    TEditButtonsLt* buttons = column ? column->EditButtons() : nullptr;
    // For example, a column with two edit buttons needs three records; without a column only the
    // default button's record is needed.
    const std::size_t count = 1 + static_cast<std::size_t>(buttons ? buttons->Count() : 0);
    // The list only grows: records left from a column with more buttons stay, and the loop below
    // hides them because visible stays false for indexes at or past count.
    while (FButtonControls.size() < count) {
        TEditButtonControlRec rec;
        rec.EditButtonControl = CreateEditButtonControl();
        rec.ButtonLine = new TShape(this);   // owned by the editor
        rec.ButtonLine->SetParent(this);
        rec.ButtonLine->SetWidth(1);
        FButtonControls.push_back(rec);
    }
    const TCustomDBGridLt* grid = DBGrid();
    const bool flat = grid && grid->Flat();
    // Buttons without their own width take this one: a computed width in a flat grid, else the
    // system's vertical scroll bar width.
    const int autoWidth = flat ? ComputeFlatButtonWidth() : GetSystemMetrics(SM_CXVSCROLL);
    const int height = Height();

    // From the editor's right edge leftwards; mirrored, from the left edge
    // rightwards.
    const bool mirrored = grid && grid->GridMirrored();
    int edge = mirrored ? 0 : Width();
    int total = 0;
    int stripHeight = height;
    for (std::size_t i = 0; i < FButtonControls.size(); ++i) {
        TEditButtonControlRec& rec = FButtonControls[i];
        TEditButtonControlLt* control = rec.EditButtonControl;
        bool visible = false;
        int width = autoWidth;
        if (i == 0) {
            // The default button shows for every style except the simple one and follows the
            // editor's enabled state.
            visible = FEditStyle != iesSimpleLt;
            control->SetStyle(DefaultButtonStyleOf(FEditStyle));
            control->SetGlyph(nullptr);
            control->SetHint("");
            control->SetEnabled(Enabled());
        } else if (i < count) {
            const TEditButtonLt* button = buttons->ButtonAt(static_cast<int>(i) - 1);
            visible = button->Visible();
            control->SetStyle(button->Style());
            control->SetGlyph(button->Glyph());
            control->SetNumGlyphs(button->NumGlyphs());
            control->SetHint(button->Hint());
            control->SetEnabled(button->Enabled());
            // A width of zero or less keeps the automatic width.
            if (button->Width() > 0)
                width = button->Width();
        }
        control->SetFlat(flat);
        // The tag holds the record's index, which the handlers use to tell the default button (0)
        // from edit button tag-1.
        control->SetTag(static_cast<int>(i));
        control->SetOnDown([this](TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled) {
            ButtonDown(Sender, TopButton, AutoRepeat, Handled);
        });
        control->SetOnClick([this](TObject* Sender) { ButtonClick(Sender); });
        control->SetOnMouseMove(
            [this](TObject* Sender, TShiftState Shift, int X, int Y) { ButtonMouseMove(Sender, Shift, X, Y); });
        control->SetOnMouseUp([this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
            ButtonMouseUp(Sender, Button, Shift, X, Y);
        });
        control->SetVisible(visible);
        rec.ButtonLine->SetVisible(visible && flat);
        // Hidden buttons take no room in the strip.
        if (!visible)
            continue;
        // A tall editor gets buttons sized from their width, else they fill the height; for
        // example, with width 17 the limit is lround(25.5) = 26, so height 30 uses
        // EditButtonHeightFromWidth and height 20 keeps 20.
        const int buttonHeight = height > std::lround(1.5 * width) ? EditButtonHeightFromWidth(width, flat) : height;
        stripHeight = std::min(stripHeight, buttonHeight);
        // Not mirrored, for example Width 200 and a 17-wide button: it goes at x 183, edge becomes
        // 183, and in a flat grid its line sits at 182 and total becomes 18.
        control->SetBounds(mirrored ? edge : edge - width, 0, width, buttonHeight);
        edge += mirrored ? width : -width;
        total += width;
        if (flat) {
            rec.ButtonLine->SetBounds(mirrored ? edge : edge - 1, 0, 1, height);
            edge += mirrored ? 1 : -1;
            rec.ButtonLine->Pen()->SetColor(Color());
            rec.ButtonLine->Brush()->SetColor(Color());
            ++total;
        }
    }
    FButtonStripWidth = total;
    FButtonStripHeight = stripHeight;
}

void TDBGridInplaceEdit::ButtonDown(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled)
{
    // The editor takes the focus before the press is handled.
    if (CanFocus() && !Focused())
        SetFocus();
    Handled = false;
    auto* control = dynamic_cast<TEditButtonControlLt*>(Sender);
    TColumnLt* column = Column();
    if (!control || !column)
        return;
    // The marker posted when a button's dropdown menu opens is still pending, so this press is
    // dropped rather than handled again.
    if (RemovePostedMessage(this, CM_BUTTONMENUCLOSEDLT))
        return;   // this press closed the button's menu
    const int index = control->Tag();
    if (index == 0) {
        if (column->OnEditButtonDown())
            column->OnEditButtonDown()(column, TopButton, AutoRepeat, Handled);
        // Unless the column's handler takes it, the lower half of the button (TopButton false)
        // counts as Down.
        if (!Handled)
            DefaultButtonPressed(!TopButton);
        return;
    }
    TEditButtonLt* button = column->EditButtons()->ButtonAt(index - 1);
    if (button->OnDown())
        button->OnDown()(button, TopButton, AutoRepeat, Handled);
    if (Handled || !button->DropdownMenu())
        return;
    TPopupMenu* menu = button->DropdownMenu();
    const int x = menu->Alignment() == paRight ? control->Width() : 0;
    const TPoint at = control->ClientToScreen(TPoint{x, control->Height()});
    // The marker is posted before the menu is shown, so a later press can find it.
    PostMessage(this, CM_BUTTONMENUCLOSEDLT, static_cast<WPARAM>(index), 0);
    menu->SetPopupComponent(this);
    menu->Popup(at.X, at.Y);
    control->Perform(WM_LBUTTONUP, 0, 0);
}

void TDBGridInplaceEdit::DefaultButtonPressed(bool Down)
{
    if (FEditStyle == iesUpDownLt) {
        // Up-down: the upper half steps up, the lower half steps down.
        StepByButton(!Down);
        return;
    }
    if (FListShown)
        return;
    DropDown();
    // Keeps the click that ends this same press from closing the list just opened; ButtonClick
    // clears the flag.
    FSkipClickClose = true;
}

void TDBGridInplaceEdit::ButtonClick(TObject* Sender)
{
    auto* control = dynamic_cast<TEditButtonControlLt*>(Sender);
    TColumnLt* column = Column();
    TCustomDBGridLt* grid = DBGrid();
    if (!control || !column || !grid)
        return;
    const int index = control->Tag();
    bool handled = false;
    if (index > 0) {
        // Edit buttons answer through their own PerformClick and skip the default button's
        // handling.
        column->EditButtons()->ButtonAt(index - 1)->PerformClick(this, handled);
        return;
    }
    if (FEditStyle == iesEllipsisLt || FEditStyle == iesDropDownLt)
        grid->EditButtonClick();
    if (column->OnEditButtonClick())
        column->OnEditButtonClick()(column, handled);
    // A list left open is closed without taking its choice, unless the column's handler took the
    // click or the press just opened it.
    if (FListShown && !handled && !FSkipClickClose)
        CloseUp(false);
    FSkipClickClose = false;
}

// Dragging from the pressed default button onto the open list hands the
// press to the list.
void TDBGridInplaceEdit::ButtonMouseMove(TObject* Sender, TShiftState Shift, int X, int Y)
{
    auto* control = dynamic_cast<TControl*>(Sender);
    TWinControl* list = FListShown ? ActiveList() : nullptr;
    // Only a drag of the default button (tag 0) with the left button held while a list is shown.
    if (!list || !control || control->Tag() != 0 || !Shift.Contains(ssLeft))
        return;
    const TPoint onList = list->ScreenToClient(control->ClientToScreen(TPoint{X, Y}));
    if (PtInRect(list->ClientRect(), onList)) {
        FSkipClickClose = false;
        HandMouseCaptureTo(list);
    }
}

void TDBGridInplaceEdit::ButtonMouseUp(TObject* Sender, TMouseButton, TShiftState, int X, int Y)
{
    const auto* control = dynamic_cast<const TControl*>(Sender);
    // Releasing outside the button clears the flag set by DefaultButtonPressed.
    if (control && !PtInRect(control->ClientRect(), TPoint{X, Y}))
        FSkipClickClose = false;
}

void TDBGridInplaceEdit::StepByButton(bool Up)
{
    TCustomDBGridLt* grid = DBGrid();
    TColumnLt* column = Column();
    if (!grid || !column || !column->CanEditValue(true))
        return;
    // Typed text not yet posted is first written to the grid and its data, so the step starts from
    // the shown value.
    if (Modified()) {
        grid->SetEditText(grid->Col(), grid->Row(), Text());
        grid->UpdateData();
        SetModified(false);
    }
    const TColumnKindLt kind = column->ColumnKind();
    const bool listColumn =
        kind == ckPickListLt || kind == ckLookupLt || kind == ckKeyPickListLt || kind == ckKeyImagesLt;
    const double step = column->Increment();
    // List kinds step the other way: for a pick list column Up gives true != true, false, so
    // -Increment; a plain column with Up gets +Increment.
    column->StepValue(Up != listColumn ? step : -step);
}

void TDBGridInplaceEdit::PressButton(int Index)
{
    // Builds the strip if no layout has run yet.
    if (FButtonControls.empty())
        RebuildButtons();
    if (Index >= static_cast<int>(FButtonControls.size()))
        return;
    TEditButtonControlLt* control = FButtonControls[static_cast<std::size_t>(Index)].EditButtonControl;
    bool autoRepeat = false;
    bool handled = false;
    // Acts like a press on the upper half followed by a click.
    ButtonDown(control, true, autoRepeat, handled);
    ButtonClick(control);
}

bool TDBGridInplaceEdit::ShortCutPressesButton(unsigned Key, TShiftState Shift)
{
    const TColumnLt* column = Column();
    const TShortCut shortCut = ShortCut(Key, Shift);
    if (!column || shortCut == scNone)
        return false;
    const TEditButtonsLt* buttons = column->EditButtons();
    // Only visible edit buttons are tried, in order; the first one with a matching shortcut is
    // pressed, at its record index i + 1 because record 0 is the default button.
    for (int i = 0; i < buttons->Count(); ++i)
        if (buttons->ButtonAt(i)->Visible() && buttons->ButtonAt(i)->ShortCut() == shortCut) {
            PressButton(i + 1);
            return true;
        }
    return false;
}
