#pragma once
// Mirroring a canvas and rectangles for right-to-left grids.
#include "platform/rtl/rects.h"

class TCanvas;

// Part taken to the other side of Whole (left and right swapped).
inline TRect MirroredInside(const TRect& Part, const TRect& Whole)
{
    return TRect{Whole.Left + Whole.Right - Part.Right, Part.Top, Whole.Left + Whole.Right - Part.Left, Part.Bottom};
}

// RightToLeft: from here on x runs from Width leftwards (what is drawn at
// x shows at Width - x), on top of any mapping the canvas has; mirroring
// twice about the same Width gives the canvas its own coordinates back.
// Otherwise nothing changes. Save the canvas's state first to undo it.
void MirrorCanvas(TCanvas* Canvas, bool RightToLeft, int Width);
