/*
 * Decides and applies the colours of highlighted grid cells for a style that any number of grids
 * can follow. The style keeps an unowned list of its grids, and when it is destroyed it makes each
 * of them drop it. DataCellHighlighted decides whether a data cell counts as highlighted.
 * HighlightDataCellColor and HighlightFixedCellColor then either use flat system colours or, on a
 * true-colour screen (colour count -1, set through ScreenColorsChanged), tint the cell's own
 * background with BlendColor.
 */
#include "dbgrid/core/gridstylelt.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "dbgrid/core/dbgridlt.h"
#include "platform/rtl/classbuilder.h"

LT_IMPLEMENT_CLASS(TDBGridLtStyle, TPersistent)
{
    P.Property("BlendSelection", &TDBGridLtStyle::BlendSelection, &TDBGridLtStyle::SetBlendSelection).Default(1);
    P.Property("FilterApplyOnCloseUp", &TDBGridLtStyle::FilterApplyOnCloseUp,
               &TDBGridLtStyle::SetFilterApplyOnCloseUp)
        .Default(0);
    P.Property("FocusFrames", &TDBGridLtStyle::FocusFrames, &TDBGridLtStyle::SetFocusFrames).Default(1);
}

namespace {

// Example with C 255, G 0: halfway gives 127.5, then 127.5 + 97.5 × 0.6 gives 186. With Ungray,
// 186 − (122 − 186) × 0.25 gives 202.
int BlendChannel(int C, int G, bool Ungray)
{
    double x = C + (G - C) * 0.5;
    x += (225 - x) * 0.6;
    if (Ungray)
        x -= (122 - x) * 0.25;
    return std::clamp(static_cast<int>(std::lround(x)), 0, 255);
}

} // namespace

TColor BlendColor(TColor Color, TColor GlassColor, bool Ungray)
{
    const TColor c = ColorToRGB(Color), g = ColorToRGB(GlassColor);
    return RGBColor(BlendChannel(GetRValue(c), GetRValue(g), Ungray),
                    BlendChannel(GetGValue(c), GetGValue(g), Ungray),
                    BlendChannel(GetBValue(c), GetBValue(g), Ungray));
}

int DesktopScreenColorCount()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 32 bits are assumed, so the result is -1. Depth 8 gives 256 and
    // depth 4 gives 16.
    const int depth = screen ? screen->depth() : 32;
    return depth > 8 ? -1 : 1 << depth;
}

TDBGridLtStyle::TDBGridLtStyle() = default;

TDBGridLtStyle::~TDBGridLtStyle()
{
    // Each SetStyle(nullptr) must take the grid out of FGrids through UnfollowStyle, because the
    // loop ends only when the list is empty.
    while (!FGrids.empty())
        FGrids.back()->SetStyle(nullptr);
}

void TDBGridLtStyle::FollowStyle(TCustomDBGridLt* Grid)
{
    // A grid is added once at most, so UnfollowStyle's erase removes its single entry.
    if (!FollowsStyle(Grid))
        FGrids.push_back(Grid);
}

void TDBGridLtStyle::UnfollowStyle(TCustomDBGridLt* Grid)
{
    std::erase(FGrids, Grid);
}

bool TDBGridLtStyle::FollowsStyle(const TCustomDBGridLt* Grid) const
{
    return std::find(FGrids.begin(), FGrids.end(), Grid) != FGrids.end();
}

void TDBGridLtStyle::ScreenColorsChanged(int ColorCount)
{
    FScreenColorCount = ColorCount;
}

bool DataCellHighlighted(const TDataCellHighlightLt& Cell, bool& Focused)
{
    Focused = Cell.GridFocused && Cell.HighlightFocus;
    // A cell inside the grid's selection is highlighted whatever the other flags are, and Focused
    // has already been set.
    if (Cell.InSelection)
        return true;
    bool countsSelected = Cell.State.Contains(gdSelected);
    // With the row highlight on the current row and no selection, every cell except the current
    // column's counts as selected and focused.
    if (Cell.RowHighlight && Cell.CurrentRow && Cell.SelectionEmpty && !Cell.CurrentColumn) {
        Focused = true;
        countsSelected = true;
    }
    const bool highlighted =
        (countsSelected || (Cell.CurrentRow && Cell.RowSelect)) && (Cell.AlwaysShowSelection || Focused);
    // While the editor is shown, a highlighted cell stays highlighted only in row-select mode.
    return highlighted && (!Cell.EditorShown || Cell.RowSelect);
}

bool TDBGridLtStyle::HighlightDataCellColor(const TDataCellHighlightLt& Cell, TFont* Font, TColor& Background) const
{
    bool focused = false;
    if (!DataCellHighlighted(Cell, focused))
        return false;
    const bool current = Cell.CurrentRow && (Cell.CurrentColumn || Cell.RowSelect);
    // An inactive selection shows the current cell in the shadow colour, and the other cells
    // tinted towards it (or flat button face on a screen with few colours).
    if (!Cell.SelectionActive) {
        if (current && (focused || Cell.AlwaysShowSelection)) {
            Background = clBtnShadow;
            Font->SetColor(clHighlightText);
        } else
            Background = TrueColor() ? BlendColor(Background, clBtnShadow, false) : clBtnFace;
        return true;
    }
    // Only non-current cells are blended. The current cell always gets the flat highlight colours,
    // so it stands out within the tinted selection.
    if (FBlendSelection && TrueColor() && !current) {
        Background = BlendColor(Background, clHighlight, true);
        return true;
    }
    Background = clHighlight;
    Font->SetColor(clHighlightText);
    return true;
}

bool TDBGridLtStyle::HighlightFixedCellColor(bool Selected, bool TitleOrIndicator, bool SelectionActive, TFont* Font,
                                             TColor& Background) const
{
    if (!Selected)
        return false;
    // Selected title and indicator cells are always dark grey with white text, whatever the focus
    // or the screen.
    if (TitleOrIndicator) {
        Background = RGBColor(64, 64, 64);
        Font->SetColor(clWhite);
    } else if (SelectionActive) {
        if (FBlendSelection && TrueColor())
            Background = BlendColor(Background, clHighlight, true);
        else {
            Background = clHighlight;
            Font->SetColor(clHighlightText);
        }
    } else
        Background = TrueColor() ? BlendColor(Background, clBtnShadow, false) : clBtnFace;
    return true;
}
