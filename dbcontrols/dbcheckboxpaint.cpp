// The check box paints itself: the background in its colour, the box in
// the classic, themed or flat look and the caption beside it.
#include <algorithm>

#include "dbcontrols/buttonpaint.h"
#include "dbcontrols/dbcheckboxlt.h"

namespace {
// Paints the check box. Paint goes through PaintControl, which fills the background and gets the
// box and caption rectangles from PaintLayout and GetLayout, then draws the caption and the glyph.
// A copy shows the link's state with no focus, pressed or hot look. The live control shows FState
// and takes its pressed and hot look from the mouse and Space flags. kCaptionGap is the pixel gap
// between the box and the caption.
constexpr int kCaptionGap = 5;
}

void TCustomDBCheckBoxLt::Paint()
{
    PaintControl(Canvas(), false);
}

void TCustomDBCheckBoxLt::PaintControl(TCanvas* Canvas, bool PaintingCopy)
{
    TRect checkRect, captionRect;
    PaintLayout(Canvas, checkRect, captionRect);
    if (PaintingCopy) {
        PaintCaption(Canvas, captionRect, false);
        PaintCheckGlyph(Canvas, checkRect, LinkState(), false, false, false);
        return;
    }
    const bool focused = Focused();
    PaintCaption(Canvas, captionRect, focused);
    // The box looks pressed while the mouse is held over it or Space is held, and hot whenever the
    // pointer is over it.
    PaintCheckGlyph(Canvas, checkRect, FState, focused, (FMouseAbove && FMousePressed) || FSpacePressed,
                    FMouseAbove);
}

void TCustomDBCheckBoxLt::GetLayout(TRect& CheckRect, TRect& CaptionRect) const
{
    const TRect client = ClientRect();
    // Right to left the caption goes to the other side.
    const bool captionRight = FAlignment == (UseRightToLeftAlignment() ? taLeftJustify : taRightJustify);
    PlaceCheckBoxRect(client, captionRight ? 0 : 1, 1, CheckRect);
    CaptionRect = client;
    // For a box whose right edge is at 17 the caption starts at 22; on the left side it ends 5
    // pixels before the box.
    if (captionRight)
        CaptionRect.Left = CheckRect.Right + kCaptionGap;
    else
        CaptionRect.Right = CheckRect.Left - kCaptionGap;
}

void TCustomDBCheckBoxLt::PaintLayout(TCanvas* Canvas, TRect& CheckRect, TRect& CaptionRect)
{
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color());
    Canvas->FillRect(ClientRect());
    GetLayout(CheckRect, CaptionRect);
}

void TCustomDBCheckBoxLt::PaintCaption(TCanvas* Canvas, const TRect& CaptionRect, bool Focused)
{
    const std::string caption = Caption();
    Canvas->SetFont(Font());
    Canvas->Brush()->SetStyle(bsClear);
    // Right to left a caption left of its box ends next to it.
    TRect check, area;
    GetLayout(check, area);
    // Mirrored: right to left with the caption left of its box; the text is right-aligned so that
    // it ends next to the box.
    const bool mirrored = UseRightToLeftAlignment() && check.Left >= CaptionRect.Right;
    const unsigned format = (mirrored ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER;
    TRect measured = CaptionRect;
    // DT_CALCRECT only measures, into a copy, so CaptionRect keeps its size for the real drawing.
    Canvas->DrawText(caption, measured, format | DT_CALCRECT);
    const int height = measured.Height();
    // textRect is the measured text centred vertically and is used only for the focus rectangle:
    // in an area 20 high, text 13 high starts 3 pixels down.
    TRect textRect{CaptionRect.Left, CaptionRect.Top + (CaptionRect.Height() - height) / 2,
                   std::min(CaptionRect.Right, measured.Right), 0};
    if (mirrored) {
        textRect.Left = std::max(CaptionRect.Left, CaptionRect.Right - measured.Width());
        textRect.Right = CaptionRect.Right;
    }
    textRect.Bottom = textRect.Top + height;
    // When the box is disabled at run time, a highlight copy drawn one pixel down and right and
    // gray text over it give the embossed look; at design time the caption is drawn normally.
    if (!Enabled() && !ComponentState().Contains(csDesigning)) {
        TRect shadow = CaptionRect;
        OffsetRect(shadow, 1, 1);
        Canvas->Font()->SetColor(clHighlightText);
        Canvas->DrawText(caption, shadow, format);
        Canvas->Font()->SetColor(clGrayText);
    }
    area = CaptionRect;
    Canvas->DrawText(caption, area, format);
    Canvas->Brush()->SetStyle(bsSolid);
    if (Focused && !caption.empty()) {
        // The focus rectangle lies one pixel around the text and two below it, is clipped to the
        // client area and is drawn only for a non-empty caption.
        TRect focus{textRect.Left - 1, textRect.Top - 1, textRect.Right + 1, textRect.Bottom + 2};
        IntersectRect(focus, focus, ClientRect());
        Canvas->Brush()->SetColor(Color());
        Canvas->DrawFocusRect(focus);
    }
}

void TCustomDBCheckBoxLt::PaintCheckGlyph(TCanvas* Canvas, const TRect& CheckRect, TCheckBoxState AState,
                                          bool Focused, bool Pressed, bool Hot)
{
    // At design time the box always looks enabled.
    const bool enabled = Enabled() || ComponentState().Contains(csDesigning);
    // The border shows when the box is hot, focused or AlwaysShowBorder is set.
    const bool active = Hot || Focused || FAlwaysShowBorder;
    PaintButtonFace(Canvas, CheckRect, Color(), static_cast<int>(AState), enabled, active, FFlat, Pressed ? 1 : 0,
                    bpkCheckBoxLt);
}
