// The data grid's title row: captions plain, wrapped, vertical or in the
// bands of multi-level titles, title images, pressed title buttons and the
// sort markers with their sort index.
#include <algorithm>
#include <string>

#include "dbgrid/core/canvasguards.h"
#include "dbgrid/core/celltextdrawing.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/gridimageslt.h"
#include "platform/ui/imglist.h"

namespace {
// The least width kept at the caption's edge for the sort marker; the sort index number is also
// drawn only when the rectangle is at least 8 pixels wider than this.
constexpr int kSortMarkerRoom = 16;

// Pixels from the left of Group's band to the left of Leaf, which lies
// somewhere below it. A hidden column's width (-1 with column lines, else
// 0) cancels its separator, so it takes no room.
int OffsetInBand(const THeadTreeNode* Group, const THeadTreeNode* Leaf)
{
    // Climbs from Leaf to the child of Group that lies on the path down to Leaf.
    const THeadTreeNode* child = Leaf;
    while (child->Parent != Group)
        child = child->Parent;
    int offset = 0;
    // Adds up the siblings before that child: with A (width 50, separator 1) and B (30, 1) ahead
    // of it, the offset is 82, and the recursion then adds Leaf's offset inside that child.
    for (const THeadTreeNode* node = Group->FirstChild; node != child; node = node->NextSibling)
        offset += node->Width + node->SeparatorWidth;
    return child == Leaf ? offset : offset + OffsetInBand(child, Leaf);
}
} // namespace

// Takes a snapshot of every column's caption, visibility, width, sort state, orientation and font;
// the tree turns it into leaves indexed by data column (kept in FTitleLeaves for painting) and
// into level heights measured with the title font and margin.
int TCustomDBGridLt::BuildTitleTree()
{
    std::vector<TTitleColumnLt> columns;
    columns.reserve(static_cast<std::size_t>(FColumns->Count()));
    for (int i = 0; i < FColumns->Count(); ++i) {
        const TColumnLt* column = FColumns->Items(i);
        const TColumnTitleLt* title = column->Title();
        columns.push_back({title->Caption(), column->Visible(), column->Width(), title->SortMarker() != smNoneLt,
                           title->Orientation() == tohVertical, title->Font()});
    }
    // Uses the title row's current height, or the default row height while the grid has no rows.
    const int rowHeight = RowCount() > 0 ? RowHeights(0) : DefaultRowHeight();
    FTitleLeaves = FTitleTree->BuildFromColumns(columns, rowHeight, FOptions.Contains(dgColLines));
    TCanvas canvas;
    const int height = FTitleTree->ComputeHeights(&canvas, FTitleFont.get(), FVTitleMargin, columns);
    return height - (FOptionsLt.Contains(dghFixed3D) ? 1 : 3);
}

// Out-of-range columns just get the fixed colour; otherwise the caption is drawn in its leaf area,
// with any multi-level bands painted above it first, then the handler's button params,
// highlighting, theming or a flat fill, and an image or sort marker with the caption.
void TCustomDBGridLt::DrawTitleCell(int DataCol, const TRect& CellRect, const TRect& Rect, bool Framed, int DX,
                                    int DY)
{
    TCanvas& canvas = *Canvas();
    const TDBGridCellTypeLt cell{ccpDataColLt, DataCol, crpTitleLt, 0};
    if (DataCol < 0 || DataCol >= FColumns->Count()) {
        canvas.Brush()->SetColor(FixedColor());
        canvas.FillRect(CellRect);
        return;
    }
    TColumnLt* column = FColumns->Items(DataCol);
    const TColumnTitleLt* title = column->Title();
    // The multi-level layout applies only to columns the title tree has a leaf for; any others
    // fall back to their plain caption.
    const bool multi = FUseMultiTitle && DataCol < static_cast<int>(FTitleLeaves.size());
    TRect leafCell = CellRect;
    TRect leaf = Rect;
    if (multi) {
        canvas.Brush()->SetColor(FixedColor());
        canvas.FillRect(CellRect);
        const THeadTreeNode* node = FTitleLeaves[static_cast<std::size_t>(DataCol)];
        // The leaf takes the bottom of the cell, its node's height less 3; everything above it
        // belongs to the bands.
        leafCell.Top = CellRect.Bottom - (node->Height - 3);
        DrawTitleBands(DataCol, CellRect, leafCell.Top);
        // A framed cell's face starts one pixel lower, below the frame line.
        leaf.Top = leafCell.Top + (Framed ? 1 : 0);
    }

    TColor background = title->Color();
    TSortMarkerLt marker = title->SortMarker();
    // The pressed column is kept as a raw grid column, so the data column is converted before
    // comparing.
    const bool pressed = FPressedTitleCol >= 0 && FPressedTitleCol == DataToRawColumn(DataCol);
    if (column->BoundField() && FOnGetBtnParams)
        FOnGetBtnParams(this, column, canvas.Font(), background, marker, pressed);
    canvas.Font()->Assign(title->Font());
    if (column->BoundField() && FOnGetBtnParams)
        FOnGetBtnParams(this, column, canvas.Font(), background, marker, pressed);
    const bool highlighted =
        HighlightNoDataCellColor(cell, DataCol, IsColumnSelected(DataCol), canvas.Font(), background);

    // Theming is used only while the title keeps the fixed colour and is not highlighted; any
    // colour from the title or the handler is painted flat.
    const bool themed = ThemedDrawing() && !highlighted && background == FixedColor();
    if (themed) {
        TThemedState state;
        state.Pressed = pressed;
        canvas.DrawThemed(TThemedElement::HeaderItem, state, leafCell);
    } else {
        canvas.Brush()->SetColor(background);
        canvas.FillRect(leaf);
    }
    const TAlignment alignment = ShownAlignment(column, title->Alignment());
    TCustomImageList* images = TitleImages();
    if (images && title->ImageIndex() != -1) {
        const TClipWhile clip(&canvas, leaf);
        DrawImageInRect(images, &canvas, leaf, multi ? taCenter : alignment, 0, title->ImageIndex());
    } else {
        // A sort marker takes its room off the caption's rectangle, unless it has to draw over the
        // caption.
        const TRect textRect = marker == smNoneLt ? leaf : DrawSortMarker(column, marker, leaf, highlighted);
        // Only a one-line title with no set height or line count shifts its caption by a pixel
        // while pressed, and is drawn top-aligned without wrapping.
        const bool singleLine = !multi && FTitleHeight == 0 && FTitleLines == 0;
        const int shift = pressed && singleLine ? 1 : 0;
        const std::string caption = multi ? FTitleLeaves[static_cast<std::size_t>(DataCol)]->Caption : title->Caption();
        // On a themed face the brush is cleared so the text leaves the themed background showing.
        const TClearBrushWhile clear(&canvas, themed);
        if (title->Orientation() == tohVertical)
            DrawCellTextVertical(&canvas, textRect, false, DX, DY, caption, alignment, tlBottom, title->EndEllipsis());
        else if (multi)
            DrawCellText(&canvas, textRect, false, DX, DY, caption, taCenter, tlCenter, true, title->EndEllipsis(), 0,
                         0);
        else if (!singleLine)
            DrawCellText(&canvas, textRect, false, DX, DY, caption, alignment, tlCenter, true, title->EndEllipsis(), 0,
                         0);
        else
            DrawCellText(&canvas, textRect, false, DX + shift, DY + shift, caption, alignment, tlTop, false,
                         title->EndEllipsis(), 0, 0);
    }
    if (Framed && !themed)
        DrawCellFrame(leafCell, pressed || highlighted);
}

// Walks from the leaf's parent up to the level below the root, stacking one band per group above
// the previous one and painting only the slice that lies over this column's cell.
void TCustomDBGridLt::DrawTitleBands(int DataCol, const TRect& CellRect, int LeafTop)
{
    TCanvas& canvas = *Canvas();
    const THeadTreeNode* leaf = FTitleLeaves[static_cast<std::size_t>(DataCol)];
    const int line = FOptions.Contains(dgColLines) ? GridLineWidth() : 0;
    int bottom = LeafTop;
    // Mirrored, a band runs from its first column's right edge leftwards and
    // each cell's slice takes in the line at its left.
    const bool mirrored = GridMirrored();
    for (THeadTreeNode* group = leaf->Parent; group && group->Parent; group = group->Parent) {
        const int offset = OffsetInBand(group, leaf);
        // With an offset of 82 and a cell starting at 200, the band starts at 118; mirrored, with
        // the cell's right edge at 300 and a group 150 wide, it starts at 232.
        const int left = mirrored ? CellRect.Right + offset - group->Width : CellRect.Left - offset;
        // The outermost band reaches the top of the title row, whatever the
        // heights of the levels leave over.
        const int top = group->Parent->Parent ? bottom - group->Height : CellRect.Top;
        const TRect band{left, top, left + group->Width, bottom};
        // The slice also takes in the column line on the cell's right (left when mirrored), so the
        // band runs on across the separator.
        const TRect cellSpan = mirrored ? TRect{CellRect.Left - line, band.Top, CellRect.Right, band.Bottom}
                                        : TRect{CellRect.Left, band.Top, CellRect.Right + line, band.Bottom};
        TRect slice;
        if (IntersectRect(slice, band, cellSpan)) {
            const TClipWhile clip(&canvas, slice);
            canvas.Font()->Assign(FTitleFont.get());
            canvas.Brush()->SetColor(FixedColor());
            canvas.FillRect(slice);
            // With row lines, the band's bottom pixel becomes a gray or black line and the
            // caption's face stops above it.
            const int lineBelow = FOptions.Contains(dgRowLines) ? 1 : 0;
            TRect face{band.Left, band.Top, band.Right, band.Bottom - lineBelow};
            DrawCellText(&canvas, face, false, 2, 1, group->Caption, taCenter, tlCenter, true, false, 0, 0);
            if (lineBelow) {
                canvas.Brush()->SetColor(Flat() ? clGray : clBlack);
                canvas.FillRect(TRect{slice.Left, band.Bottom - 1, slice.Right, band.Bottom});
            }
            if (FOptionsLt.Contains(dghFixed3D))
                canvas.DrawEdge(face, BDR_RAISEDINNER, BF_RECT);
        }
        // The group is marked painted even when its band does not touch this cell.
        group->Painted = true;
        bottom = band.Top;
    }
}

// Draws the marker image, and the sort index when two or more columns are sort-marked, at the
// rectangle's right (left when mirrored), and returns what is left for the caption.
TRect TCustomDBGridLt::DrawSortMarker(const TColumnLt* Column, TSortMarkerLt Marker, const TRect& Rect,
                                      bool Highlighted)
{
    TCanvas& canvas = *Canvas();
    const TCustomImageList* markers = GridSortMarkerImages();
    const int image = Marker == smDownLt ? smiDownLt : smiUpLt;
    std::string number;
    if (FSortMarkedColumns.Count() >= 2 && Rect.Width() >= kSortMarkerRoom + 8)
        number = std::to_string(Column->Title()->SortIndex());
    // The sort index font is set before the number is measured, so its width matches how it is
    // drawn.
    const TFontWhile font(&canvas, GridSortIndexFont());
    const int numberWidth = number.empty() ? 0 : canvas.TextWidth(number) + 1;
    // With a 12-pixel marker and a number 7 pixels wide (8 with its gap), the room is max(16, 22)
    // = 22, and the marker starts 21 pixels from the right.
    const int room = std::max(kSortMarkerRoom, markers->Width() + numberWidth + 2);
    // Too narrow for the marker beside the caption: over it.
    const bool over = Rect.Width() < room + 4;
    int left = Rect.Right - room + (room - markers->Width() - numberWidth) / 2;
    // Mirrored, the marker stands at the left of the caption.
    const bool mirrored = GridMirrored();
    if (mirrored)
        left = Rect.Left + Rect.Right - (left + markers->Width() + numberWidth);
    const int top = Rect.Top + (Rect.Height() - markers->Height()) / 2;
    markers->Draw(&canvas, left, top, image);
    if (!number.empty()) {
        canvas.Font()->SetColor(Highlighted ? clWhite : Column->Title()->Font()->Color());
        const TClearBrushWhile clear(&canvas, true);
        // The number sits one pixel right of the marker, with its bottom level with the marker's
        // bottom.
        canvas.TextOut(left + markers->Width() + 1, top + markers->Height() - canvas.TextHeight(number), number);
    }
    // When the marker is drawn over the caption, the caption keeps the whole rectangle.
    if (over)
        return Rect;
    if (mirrored)
        return TRect{Rect.Left + room, Rect.Top, Rect.Right, Rect.Bottom};
    return TRect{Rect.Left, Rect.Top, Rect.Right - room, Rect.Bottom};
}
