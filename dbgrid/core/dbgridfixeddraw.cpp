// The data grid's indicator column: the marks of the current and selected
// records.
#include "dbgrid/core/celltextdrawing.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/gridimageslt.h"
#include "dbgrid/core/paintedrecord.h"
#include "dbgrid/engine/gridmirror.h"
#include "platform/data/dataset.h"
#include "platform/ui/imglist.h"

namespace {
int IndicatorImage(TDataSetState State, bool Current, bool Selected, bool Searching)
{
    // Only the current row gets a mark, and -1 means none. Edit and insert states have their own
    // marks. Browsing shows the selected-current, search or plain current mark, and any other
    // state shows the plain current one.
    if (!Current)
        return -1;
    switch (State) {
    case dsEdit: return iiEditLt;
    case dsInsert: return iiInsertLt;
    case dsBrowse:
        if (Selected)
            return iiCurrentSelectedLt;
        return Searching ? iiSearchLt : iiCurrentLt;
    default: return iiCurrentLt;
    }
}
} // namespace

bool TCustomDBGridLt::DrawIndicatorCell(const TDBGridCellTypeLt& Cell, const TRect& CellRect, const TRect& Rect)
{
    TCanvas& canvas = *Canvas();
    TColor background = FixedColor();
    bool current = false, selected = false;
    // Non-data rows and rows past the buffered records stay neither current nor selected. The
    // row's selection is read while painted is alive for that row index.
    if (Cell.RowPart == crpDataLt && FDataLink->Active() && Cell.RowIndex < DataRowCount()) {
        current = Cell.RowIndex == CurrentDataRow();
        const TPaintedRecordWhile painted(*FDataLink, TreeTable(), Cell.RowIndex, FPaintSavedRecord);
        selected = IsRowSelected();
    }
    // The highlight colour is asked for only on selected rows and may change the font and
    // background. Its result is the return value, which DrawCell uses to draw the frame sunken.
    const bool highlighted = selected && HighlightNoDataCellColor(Cell, -1, true, canvas.Font(), background);
    if (ThemedDrawing() && !highlighted && background == FixedColor()) {
        canvas.DrawThemed(TThemedElement::HeaderItem, {}, CellRect);
    } else {
        canvas.Brush()->SetColor(background);
        canvas.FillRect(Rect);
    }
    if (current)
        FIndicatorRow = Cell.RowIndex;
    const int image = IndicatorImage(FDataLink->DataSet() ? FDataLink->DataSet()->State() : dsInactive, current,
                                     selected, IncSearching());
    if (image >= 0) {
        // Mirrored, the mark points the other way, at the left edge.
        const TCustomImageList* images = GridIndicatorImages();
        if (GridMirrored()) {
            // The canvas state is saved before mirroring about Rect.Left + Rect.Right and restored
            // after the image, so later cells draw unmirrored.
            canvas.SaveState();
            MirrorCanvas(&canvas, true, Rect.Left + Rect.Right);
        }
        DrawImageInRect(images, &canvas, Rect, taRightJustify, 0, image);
        if (GridMirrored())
            canvas.RestoreState();
    }
    return highlighted;
}
