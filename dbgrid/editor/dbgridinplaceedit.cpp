// The data grid's editor: its style, loading a cell, the text rectangle,
// the image and the required-value mark, and the messages it answers.
#include "dbgrid/editor/dbgridinplaceedit.h"

#include <QLineEdit>
#include <QWidget>
#include <algorithm>

#include "dbcontrols/buttonpaint.h"
#include "dbcontrols/doubleclick.h"
#include "dbcontrols/extravaluerow.h"
#include "dbcontrols/mrulistboxlt.h"
#include "dbcontrols/popupcalculatorlt.h"
#include "dbcontrols/popuplistboxlt.h"
#include "dbcontrols/popupmonthcalendarlt.h"
#include "dbgrid/core/celltextdrawing.h"
#include "dbgrid/core/colcellparamslt.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/fieldkinds.h"
#include "dbgrid/lookup/popupdatagridlt.h"
#include "platform/data/datasource.h"
#include "platform/data/fields.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/clocks.h"
#include "platform/rtl/floatformat.h"
#include "platform/ui/imglist.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/widgetbridge.h"

LT_IMPLEMENT_CLASS(TDBGridInplaceEdit, TInplaceEdit) {}

namespace {
// The text rect's inset from the editor's sides.
constexpr int kTextInset = 2;
// What a line needs beside its text: the caret and a pixel of overhang.
constexpr int kCaretRoom = 2;
// The room the edit window keeps between its text rect and its text.
constexpr int kEditWindowMargin = 2;
} // namespace

// Dispatch answers WM_NCPAINT with PaintOverlay, which draws the tree indent, the image and the
// required mark.
TDBGridInplaceEdit::TDBGridInplaceEdit(TComponent* AOwner) : TInplaceEdit(AOwner)
{
    // The image and the required mark are drawn over the edit window.
    Bridge().SetNonClientFrame(true);
}

TDBGridInplaceEdit::~TDBGridInplaceEdit() = default;

TCustomDBGridLt* TDBGridInplaceEdit::DBGrid() const
{
    return dynamic_cast<TCustomDBGridLt*>(Grid());
}

TColumnLt* TDBGridInplaceEdit::Column() const
{
    // The editor always edits the grid's selected column. The result is null when the editor does
    // not belong to a data grid.
    const TCustomDBGridLt* grid = DBGrid();
    return grid ? grid->SelectedColumn() : nullptr;
}

void TDBGridInplaceEdit::SetEditStyle(TInplaceEditStyleLt Value)
{
    // An open list is closed without taking its value before the style changes.
    if (FListShown)
        CloseUp(false);
    FEditStyle = Value;
    ActiveList();
    const TColumnLt* column = Column();
    // Read-only is reset from the column here. LoadCell can then override it from the
    // cell-parameter handlers.
    SetReadOnly(column && column->ReadOnly());
    Invalidate();
}

// ---- loading a cell ---------------------------------------------------------

void TDBGridInplaceEdit::LoadCell()
{
    TCustomDBGridLt* grid = DBGrid();
    TColumnLt* column = Column();
    // Outside a data grid, or with no selected column, only the base contents are loaded.
    if (!grid || !column) {
        TInplaceEdit::UpdateContents();
        return;
    }
    // While this is set, Change does not report the text set here as a user change. The catch
    // clears it again before rethrowing.
    FTextFromCode = true;
    try {
        SetEditStyle(ColumnEditStyle(*column));
        SetFont(column->Font());

        TColCellParamsLt* params = grid->ColCellParams();
        params->Row = -1;
        params->Col = -1;
        params->State = {};
        params->Font->Assign(Font());
        params->Background = column->Color();
        params->Alignment = column->Alignment();
        params->ImageIndex = column->CellImageIndex();
        // The column's handler below shapes the text, once.
        params->Text = grid->ColumnEditText(*column);
        params->CheckState = column->CheckState();
        const bool readOnly = !column->CanEditValue(false);
        params->ReadOnly = readOnly;
        TColor background = params->Background;
        // The grid's handler works on a local copy of the background, which is written back before
        // the column's handler sees the parameters.
        grid->DoGetCellParams(column, params->Font.get(), background, {});
        params->Background = background;
        column->DoGetCellParams(true, params);

        SetColor(params->Background);
        FImageIndex = params->ImageIndex;
        // True only when a handler changed ReadOnly. In that case the editor follows the handler
        // rather than the column.
        FReadOnlyFromParams = params->ReadOnly != readOnly;
        if (FReadOnlyFromParams)
            SetReadOnly(params->ReadOnly);

        const bool wordWrap = grid->CanWordWrap() && column->WordWrap();
        if (wordWrap != FWordWrap) {
            FWordWrap = wordWrap;
            // CreateParams adds the multiline style only when the window is created, so a change
            // in wrapping needs a new window. BoundsChanged then recomputes the text rectangle.
            RecreateWnd();
            BoundsChanged();
        }

        const TField* field = column->BoundField();
        // The edit key is the special row's value when that row's text is shown, the dataset's
        // key-field values for a lookup field, and otherwise the field's value, or null when there
        // is no field.
        if (field && column->ShowsSpecRowText(*field))
            grid->SetEditKeyValue(column->DropDownSpecRow()->Value());
        else if (field && field->Lookup() && field->DataSet())
            grid->SetEditKeyValue(field->DataSet()->FieldValues(field->KeyFields()));
        else
            grid->SetEditKeyValue(field ? field->Value() : Variant::Null());

        // The text is cleared before the mask changes, and the cell's text is then set under the
        // new mask.
        SetText("");
        SetEditMask(grid->GetEditMask(grid->Col(), grid->Row()));
        SetText(params->Text);
        SetMaxLength(grid->GetEditLimit());
        FMRUList = column->MRUList();
    } catch (...) {
        FTextFromCode = false;
        throw;
    }
    FTextFromCode = false;
}

// ---- placing and the text rectangle ------------------------------------------

void TDBGridInplaceEdit::CreateParams(TCreateParams& Params)
{
    TInplaceEdit::CreateParams(Params);
    // Multiline without horizontal auto-scroll, so long text wraps instead of scrolling sideways.
    if (FWordWrap)
        Params.Style = (Params.Style | ES_MULTILINE) & ~ES_AUTOHSCROLL;
}

void TDBGridInplaceEdit::Move(const TRect& Rect)
{
    TInplaceEdit::Move(Rect);
    // A hidden editor gets no layout update when it is moved.
    if (Visible())
        AfterMove();
}

void TDBGridInplaceEdit::AfterMove()
{
    RebuildButtons();
    // The text reads as its column does.
    const TColumnLt* column = Column();
    const Qt::LayoutDirection direction =
        column && column->RightToLeftReadingInUse() ? Qt::RightToLeft : Qt::LeftToRight;
    if (Widget()->layoutDirection() != direction)
        Widget()->setLayoutDirection(direction);
    // Read right to left, the text starts at the right, as the cell shows it.
    if (auto* edit = qobject_cast<QLineEdit*>(Widget())) {
        // AlignAbsolute marks the right alignment set here. Only that alignment is turned back to
        // left when the direction returns to left to right, and an alignment set elsewhere is
        // kept.
        if (direction == Qt::RightToLeft)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
        else if (edit->alignment() & Qt::AlignAbsolute)
            edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    BoundsChanged();
}

void TDBGridInplaceEdit::BoundsChanged()
{
    // The text rectangle is recomputed first, and the whole text is then selected again within it.
    SetEditRect(GetTextRect());
    Deselect();
    SelectAll();
}

int TDBGridInplaceEdit::TreeIndent() const
{
    const TCustomDBGridLt* grid = DBGrid();
    return grid ? grid->TreeIndent(Column(), grid->CurrentDataRow()) : 0;
}

TRect TDBGridInplaceEdit::GetTextRect()
{
    const TCustomDBGridLt* grid = DBGrid();
    const bool flat = grid && grid->Flat();
    // Example, not flat, 60 wide, with a 16-pixel button strip and a 16-pixel image list: the text
    // rectangle starts as 2..58, the buttons leave 2..42, and the image moves the left edge to 23.
    TRect r = flat ? Rect(kTextInset, 1, Width() - kTextInset, Height() - 1)
                   : Rect(kTextInset, 2, Width() - kTextInset, Height());
    TCanvas canvas;
    canvas.SetFont(Font());
    // Only the flat rectangle can grow, since the other one already reaches the editor's bottom
    // edge.
    if (r.Height() < canvas.TextHeight("Wg") && r.Bottom < Height())
        ++r.Bottom;
    // Mirrored, the buttons stand at the left and the image at the right.
    const bool mirrored = grid && grid->GridMirrored();
    if (mirrored)
        r.Left += FButtonStripWidth;
    else
        r.Right -= FButtonStripWidth;
    const TColumnLt* column = Column();
    const int indent = TreeIndent();
    if (indent > 0)
        r.Left += indent + 1;
    if (column && column->ShowImageAndText() && column->ImageList()) {
        const int image = column->ImageList()->Width() + 5;
        if (mirrored)
            r.Right -= image;
        else
            r.Left += image;
    }
    // A line too wide for the room between the insets (five digits in a
    // narrow column) takes the insets too, up to the buttons, and on the
    // text's side the edit window's own margin beside it, so that none of
    // it scrolls out of sight.
    if (!FWordWrap && canvas.TextWidth(Text()) + kCaretRoom > r.Width()) {
        if (mirrored) {
            r.Right += kTextInset + kEditWindowMargin;
            r.Left = std::max(r.Left - kTextInset, FButtonStripWidth);
        } else {
            r.Left -= kTextInset + kEditWindowMargin;
            r.Right = std::min(r.Right + kTextInset, Width() - FButtonStripWidth);
            // The tree's indent is never given up to the text.
            if (indent > 0)
                r.Left = std::max(r.Left, indent + 1);
        }
    }
    return r;
}

// ---- the image and the required mark ------------------------------------------

void TDBGridInplaceEdit::UpdateImageIndex()
{
    TColumnLt* column = Column();
    if (!column)
        return;
    int index = -1;
    const TField* field = column->BoundField();
    // The index is the text's position in the pick list, or for a numeric field the number
    // truncated ("3.7" gives 3). A text that is not found or not numeric gives -1.
    if (column->HasPickList()) {
        index = column->PickList()->IndexOf(Text());
    } else if (field && IsNumericType(field->DataType())) {
        double value = 0;
        if (TryStrToFloat(Text(), value))
            index = static_cast<int>(value);
    }
    // An index of -1, including a numeric text of −1, shows the column's not-in-list image.
    FImageIndex = index == -1 ? column->NotInKeyListIndex() : index;
    Invalidate();
}

void TDBGridInplaceEdit::PaintRequiredState(TCanvas* Canvas)
{
    const TColumnLt* column = Column();
    // The mark is drawn in the text rectangle only when the column asks for it and its required
    // value is missing.
    if (column && column->HighlightRequired() && column->RequiredValueMissing())
        DrawRequiredMark(Canvas, GetTextRect());
}

void TDBGridInplaceEdit::PaintOverlay()
{
    TCanvas canvas;
    canvas.BeginPaint(FaceWidget());
    try {
        const TColumnLt* column = Column();
        // The grid paints the tree's room of the tree column.
        const int indent = TreeIndent();
        if (indent > 0)
            DBGrid()->DrawTreeIndent(canvas, TRect{0, 0, indent, Height()}, DBGrid()->CurrentDataRow(), Color());
        if (column && column->ShowImageAndText() && column->ImageList() && FImageIndex >= 0) {
            TCustomImageList* images = column->ImageList();
            // The image follows the tree indent. When mirrored, it stands at the right edge, and
            // the indent is not counted.
            TRect area{2 + indent, 0, 2 + indent + images->Width(), Height()};
            if (DBGrid() && DBGrid()->GridMirrored())
                area = TRect{Width() - 2 - images->Width(), 0, Width() - 2, Height()};
            PaintImageCentered(&canvas, area, images, false, FImageIndex);
        }
        PaintRequiredState(&canvas);
    } catch (...) {
        // EndPaint runs on both paths, so a throwing handler does not leave the canvas open.
        canvas.EndPaint();
        throw;
    }
    canvas.EndPaint();
}

// ---- messages ------------------------------------------------------------------

void TDBGridInplaceEdit::Change()
{
    // The text rectangle depends on the text's width, so each change can widen or narrow it.
    if (Visible() && GetTextRect() != EditRect())
        SetEditRect(GetTextRect());
    TInplaceEdit::Change();
    // Only a change while the editor is visible and not from LoadCell counts as a user change.
    if (!FTextFromCode && Visible())
        UserChange();
}

void TDBGridInplaceEdit::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case WM_NCPAINT:
        // The non-client area is painted entirely by PaintOverlay, and the base class never sees
        // this message.
        PaintOverlay();
        return;
    case WM_MOUSEWHEEL:
        // The wheel is swallowed while a list is open, so it does not reach the edit.
        if (FListShown)
            return;
        break;
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
    case CM_CANCELMODE:
        // The calendar takes the focus while open and closes itself when it
        // loses it.
        if (FListShown && !(Message.Msg == WM_KILLFOCUS && FCalendar && FCalendar->Visible()))
            CloseUp(false);
        if (MRUListDroppedDown())
            CloseUpMRUList(false);
        break;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
        // A press beside the tree's sign turns the node, as on the grid.
        if (Message.Msg == WM_LBUTTONDOWN && TreeIndent() > 0 &&
            DBGrid()->TreeNodeClick(DBGrid()->CurrentDataRow(), Left() + PointFromLParam(Message.LParam).X))
            return;
        // Outside the text rectangle, and unless this editor holds the mouse capture, the message
        // is consumed and the cursor is an arrow. Presses on the image or the mark therefore never
        // reach the edit.
        if (GetCaptureControl() != this && !PtInRect(GetTextRect(), PointFromLParam(Message.LParam))) {
            SetCursor(crArrow);
            return;
        }
        if (Message.Msg == WM_MOUSEMOVE)
            SetCursor(crDefault);
        else if (FollowsGridPress(Message) && StepOnDoubleClick(MouseShiftState(Message.WParam)))
            return;
        break;
    case WM_LBUTTONDBLCLK:
        if (StepOnDoubleClick(MouseShiftState(Message.WParam)))
            return;
        break;
    default:
        break;
    }
    TInplaceEdit::Dispatch(Message);
}

bool TDBGridInplaceEdit::StepOnDoubleClick(TShiftState Shift)
{
    TColumnLt* column = Column();
    if (!column || !column->DblClickNextVal())
        return false;
    // Shift steps backwards by one, and otherwise the step is forwards by one.
    column->StepValue(Shift.Contains(ssShift) ? -1.0 : 1.0);
    return true;
}

bool TDBGridInplaceEdit::FollowsGridPress(const TMessage& Message)
{
    TCustomDBGridLt* grid = DBGrid();
    const TColumnLt* column = Column();
    // Only a column that steps on double click compares presses at all.
    if (!grid || !column || !column->DblClickNextVal())
        return false;
    TPoint last;
    int time = 0;
    grid->GetLastMouseDown(last, time);
    const TPoint pos = ClientToScreen(PointFromLParam(Message.LParam));
    // A time of 0 means the grid has recorded no press. The elapsed time is taken in unsigned
    // 32-bit arithmetic, so a tick counter that wraps around still gives a small difference.
    return time != 0 && MatchesDoubleClick(last, pos, static_cast<int>(GetTickCount() - static_cast<uint32_t>(time)));
}
