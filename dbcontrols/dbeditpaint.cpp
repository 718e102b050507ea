// What the editor draws over its edit window: the flat or plain frame, the
// image, the required-value mark; its text while unfocused and aligned right
// or centred, and a painted copy of itself (a grid's cell); tool tips for
// clipped text.
#include "dbcontrols/buttonpaint.h"
#include "dbcontrols/dbeditlt.h"
#include "dbcontrols/tooltipswindow.h"
#include <QWidget>

#include "platform/data/dataset.h"
#include "platform/rtl/strutils.h"
#include "platform/ui/imglist.h"
#include "platform/ui/qtconvert.h"

namespace {
// The room left of and right of the text inside the text area.
constexpr int kTextMargin = 2;
} // namespace

// Paints onto the face widget after the edit window has drawn: the frame, then the image, then the
// required-value mark on top. EndPaint runs on both the normal and the throwing path.
void TCustomDBEditLt::PaintFrameAndMarks()
{
    TCanvas canvas;
    canvas.BeginPaint(FaceWidget());
    try {
        const TRect client = ClientRect();
        // A flat single border draws two rings. The outer ring is sunken while the border is
        // active and a button-face line otherwise; the inner ring, inset one pixel, is always
        // button face. A plain single border without Ctl3D gets a window-frame rectangle. Other
        // styles get no frame from here.
        if (FBorderStyle == bsSingle && FFlat) {
            // Outer ring sunken while the border is active, inner ring in the
            // button face.
            TRect outer = client;
            if (FBorderActive) {
                canvas.DrawEdge(outer, BDR_SUNKENOUTER, BF_RECT);
            } else {
                canvas.Brush()->SetColor(clBtnFace);
                canvas.FrameRect(outer);
            }
            canvas.Brush()->SetColor(clBtnFace);
            canvas.FrameRect(Rect(client.Left + 1, client.Top + 1, client.Right - 1, client.Bottom - 1));
        } else if (FBorderStyle == bsSingle && !Ctl3D()) {
            canvas.Brush()->SetColor(clWindowFrame);
            canvas.FrameRect(client);
        }
        const TEditImageLt* image = EditImage();
        // The image is drawn only when it is visible, has an image list, has an index of at least
        // 0 and has a width. The area is inset 2 pixels at the sides and 1 at the top and bottom,
        // at the right edge when right to left. For example, inner.Left 2 and FImageWidth 20 give
        // x from 4 to 20.
        if (image->Visible() && image->Images() && image->ImageIndex() >= 0 && FImageWidth > 0) {
            const TRect inner = InnerClientRect();
            const TRect area = UseRightToLeftAlignment()
                                   ? TRect{inner.Right - FImageWidth + 2, inner.Top + 1, inner.Right - 2, inner.Bottom - 1}
                                   : TRect{inner.Left + 2, inner.Top + 1, inner.Left + FImageWidth - 2, inner.Bottom - 1};
            PaintImageCentered(&canvas, area, image->Images(), false, image->ImageIndex());
        }
        PaintRequiredMark(&canvas);
    } catch (...) {
        // Ends the paint before rethrowing, so the canvas is not left begun.
        canvas.EndPaint();
        throw;
    }
    canvas.EndPaint();
}

// For an unbound editor, the mark is due when the value is null or the text is empty. For a field,
// it is due only while the dataset is in edit or insert, the field is required and it is null.
// OnCheckDrawRequiredState runs even when HighlightRequired is off, so it can turn the mark on or
// off.
bool TCustomDBEditLt::RequiredMarkDue() const
{
    const TFieldDataLinkLt* link = FieldLink();
    bool due = false;
    if (FHighlightRequired && link->ActiveLt()) {
        if (link->Unbound()) {
            due = CurrentValue().IsNull() || Text().empty();
        } else if (const TField* field = link->Field()) {
            const TDataSet* dataSet = link->DataSet();
            const bool editing = dataSet && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
            due = editing && field->Required() && field->IsNull();
        }
    }
    if (FOnCheckDrawRequiredState)
        FOnCheckDrawRequiredState(const_cast<TCustomDBEditLt*>(this), due);
    return due;
}

void TCustomDBEditLt::PaintRequiredMark(TCanvas* Canvas)
{
    if (!RequiredMarkDue())
        return;
    const TRect area = TextAreaRect();
    // The dotted line sits two pixels above the inner bottom. It runs from 2 pixels inside the
    // text area's left edge to 3 pixels inside its right edge: an area from 0 to 100 gives a line
    // from 2 to 97.
    const int y = InnerClientRect().Bottom - 2;
    Canvas->Pen()->SetColor(clRed);
    Canvas->Pen()->SetStyle(psDot);
    Canvas->Pen()->SetWidth(1);
    Canvas->MoveTo(area.Left + 2, y);
    Canvas->LineTo(area.Right - 3, y);
}

bool TCustomDBEditLt::PaintsItsText() const
{
    return Alignment() != taLeftJustify && !FFocused && !FWordWrap;
}

void TCustomDBEditLt::PaintCopy(TCanvas* Canvas, const TRect& Rect) const
{
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(Rect);
    DrawCopyText(Canvas, Rect, Enabled() ? Font()->Color() : clGrayText);
}

// Uses the widget palette's Base and Text colours, so disabled colours follow the window. The
// themed frame is drawn only for a single, 3D, non-flat border; the other frames come from
// PaintFrameAndMarks. Text goes into TextAreaRect, so the buttons and the image are not overdrawn.
void TCustomDBEditLt::PaintItsText()
{
    const QPalette& palette = Widget()->palette();
    TCanvas canvas;
    canvas.BeginPaint(Widget());
    try {
        const TRect client = ClientRect();
        canvas.Brush()->SetStyle(bsSolid);
        canvas.Brush()->SetColor(FromQColor(palette.color(QPalette::Base)));
        canvas.FillRect(client);
        if (FBorderStyle == bsSingle && Ctl3D() && !FFlat) {
            TThemedState state;
            state.Disabled = !Enabled();
            canvas.DrawThemed(TThemedElement::EditFrame, state, client);
        }
        DrawCopyText(&canvas, TextAreaRect(), FromQColor(palette.color(QPalette::Text)));
    } catch (...) {
        canvas.EndPaint();
        throw;
    }
    canvas.EndPaint();
}

void TCustomDBEditLt::DrawCopyText(TCanvas* Canvas, const TRect& Area, TColor TextColor) const
{
    std::string text = PaintCopyText();
    // Draws one password character per UTF-8 character rather than per byte: "héllo" (6 bytes)
    // becomes 5 characters.
    if (PasswordChar() != '\0')
        text.assign(static_cast<std::size_t>(Utf8Length(text)), PasswordChar());
    Canvas->SetFont(Font());
    Canvas->Font()->SetColor(TextColor);
    Canvas->Brush()->SetStyle(bsClear);
    // Right to left draws the mirrored alignment.
    const TAlignment alignment = UseRightToLeftAlignment() ? MirroredAlignment(Alignment()) : Alignment();
    const unsigned align = alignment == taRightJustify ? DT_RIGHT : alignment == taCenter ? DT_CENTER : DT_LEFT;
    TRect r{Area.Left + kTextMargin, Area.Top, Area.Right - kTextMargin, Area.Bottom};
    Canvas->DrawText(text, r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Puts the brush back to solid for later painting on the same canvas.
    Canvas->Brush()->SetStyle(bsSolid);
}

std::string TCustomDBEditLt::PaintCopyText() const
{
    // At design time with no active link, the component's name stands in for the text.
    if (ComponentState().Contains(csDesigning) && !FieldLink()->ActiveLt())
        return Name();
    if (const TField* field = FieldLink()->Field()) {
        const std::string text = field->DisplayText();
        switch (CharCase()) {
        case ecUpperCase: return AnsiUpperCase(text);
        case ecLowerCase: return AnsiLowerCase(text);
        default: return text;
        }
    }
    return EditText();
}

// With Tooltips on, the text is measured on a 1x1 bitmap against the text area's width less 2. If
// the area is 100 wide and the text measures 120, the whole text shows below the editor in a
// tool-tip window with the editor's font. If the text fits and ShowHint is off, Result 1
// suppresses the hint.
void TCustomDBEditLt::HandleHintShow(TMessage& Message)
{
    auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
    if (FTooltips && info) {
        TBitmap measure;
        measure.SetSize(1, 1);
        measure.Canvas()->SetFont(Font());
        const TRect area = TextAreaRect();
        const std::string text = Text();
        TRect needed{0, 0, area.Width() - 2, 0};
        measure.Canvas()->DrawText(text, needed, DT_CALCRECT | DT_NOPREFIX | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE));
        if (needed.Width() > area.Width() - 2 || needed.Height() > area.Height()) {
            info->HintStr = text;
            info->HintPos = ClientToScreen(TPoint{0, Height()});
            const TFont* font = Font();
            info->HintWindowClass = [font](TComponent* Owner) { return new TToolTipsWindow(Owner, font); };
            Message.Result = 0;
            return;
        }
    }
    if (!FShowHintLt) {
        Message.Result = 1;
        return;
    }
    TCustomMaskEdit::Dispatch(Message);
}
