// Anchors: a control without Align keeps its distances to the anchored
// sides of its parent's client area when the parent is resized. The rules
// are the bounds the control was last given (by the program, a description
// or the operator) and the parent's client size at that time, so repeated
// resizing never drifts.
#include <cmath>

#include "platform/ui/controls.h"

void TControl::SetAnchors(TAnchors Value)
{
    FAnchors = Value;
    UpdateAnchorRules();
}

void TControl::UpdateAnchorRules()
{
    FAnchorBounds = BoundsRect();
    if (!FParent)
        return;
    const TRect client = FParent->ClientRect();
    FAnchorParentWidth = client.Width();
    FAnchorParentHeight = client.Height();
}

namespace {
// One axis: the new start and extent of a control that started at Start
// with Extent in a parent of Old, now of New.
void AnchorAxis(bool Near, bool Far, int Old, int New, int& Start, int& Extent)
{
    const int delta = New - Old;
    if (Far) {
        if (Near)
            Extent += delta;
        else
            Start += delta;
    } else if (!Near && Old > 0) {
        const double centre = (Start + Extent / 2.0) * New / Old;
        Start = static_cast<int>(std::lround(centre - Extent / 2.0));
    }
}
} // namespace

void TControl::ApplyAnchors(int ParentWidth, int ParentHeight)
{
    if (FAlign != alNone || FAnchors == TAnchors{akLeft, akTop} || !FParent)
        return;
    int left = FAnchorBounds.Left, width = FAnchorBounds.Width();
    int top = FAnchorBounds.Top, height = FAnchorBounds.Height();
    AnchorAxis(FAnchors.Contains(akLeft), FAnchors.Contains(akRight), FAnchorParentWidth, ParentWidth, left, width);
    AnchorAxis(FAnchors.Contains(akTop), FAnchors.Contains(akBottom), FAnchorParentHeight, ParentHeight, top, height);
    struct THold {
        bool& Flag;
        ~THold() { Flag = false; }
    } hold{FAnchoring = true};
    SetBounds(left, top, width, height);
}
