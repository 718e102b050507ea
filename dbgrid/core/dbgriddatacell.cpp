// The data grid's data cells: the painted record made active, colours from
// the column, the odd and even rows and the handlers, the highlight, and
// the text, image, check box or edit buttons of the cell.
#include <algorithm>

#include <QImage>

#include "dbcontrols/buttonpaint.h"
#include "dbcontrols/editbuttoncontrol.h"
#include "dbgrid/core/celltextdrawing.h"
#include "dbgrid/core/colcellparamslt.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/gridimageslt.h"
#include "dbgrid/core/gridstylelt.h"
#include "dbgrid/core/paintedrecord.h"
#include "dbgrid/engine/gridmirror.h"
#include "dbgrid/engine/inplaceedit.h"
#include "dbgrid/footers/dbgridsumlist.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/imagegraphic.h"
#include "platform/ui/imglist.h"

namespace {
// Maps a check box state to the face index PaintCheckBoxFace takes: checked gives 1, grayed gives
// 2, and unchecked or any other state gives 0.
int CheckStateIndex(TCheckBoxState State)
{
    return State == cbChecked ? 1 : State == cbGrayed ? 2 : 0;
}
} // namespace

// Records whether incremental search is running and its typed text, repainting only when one of
// them changes. Only the current record's row is repainted, found by adding FTitleOffset to the
// data row. Nothing is repainted while the data link is inactive.
void TCustomDBGridLt::SetIncSearchState(bool Searching, const std::string& Text)
{
    if (FIncSearching == Searching && FIncSearchText == Text)
        return;
    FIncSearching = Searching;
    FIncSearchText = Text;
    if (FDataLink->Active())
        RepaintRow(FTitleOffset + CurrentDataRow());
}

bool TCustomDBGridLt::HighlightDataCellColor(int DataCol, int DataRow, TGridDrawState State, TFont* AFont,
                                             TColor& Background)
{
    // Gathers every fact the highlight depends on into one value, so the style object, when set,
    // and DataCellHighlighted judge from the same inputs.
    TDataCellHighlightLt cell;
    cell.State = State;
    cell.InSelection = FDataLink->Active() && IsCellSelected(DataCol);
    cell.SelectionEmpty = SelectionEmpty();
    cell.CurrentRow = DataRow == FPaintSavedRecord;
    cell.CurrentColumn = DataToRawColumn(DataCol) == Col();
    cell.GridFocused = Focused();
    // The selection stays active while the in-place editor holds focus, so selected cells keep the
    // highlight colour during editing.
    cell.SelectionActive = cell.GridFocused || (InplaceEditor() && InplaceEditor()->Focused());
    cell.EditorShown = EditorMode();
    cell.HighlightFocus = FOptionsLt.Contains(dghHighlightFocus);
    cell.RowHighlight = FOptionsLt.Contains(dghRowHighlight);
    cell.RowSelect = FOptions.Contains(dgRowSelect);
    cell.AlwaysShowSelection = FOptions.Contains(dgAlwaysShowSelection);
    // When a style is set, it alone decides the colours and the fallbacks below are skipped.
    if (FStyle)
        return FStyle->HighlightDataCellColor(cell, AFont, Background);
    bool focused = false;
    if (!DataCellHighlighted(cell, focused))
        return false;
    // Order matters here. A selected cell in an active grid wins, then the current cell (or the
    // current row under dgRowSelect) on button shadow. Any other highlighted cell gets only a
    // button-face background and keeps its font colour.
    if (cell.SelectionActive && cell.InSelection) {
        Background = clHighlight;
        AFont->SetColor(clHighlightText);
    } else if (cell.CurrentRow && (cell.CurrentColumn || cell.RowSelect)) {
        Background = clBtnShadow;
        AFont->SetColor(clHighlightText);
    } else {
        Background = clBtnFace;
    }
    return true;
}

bool TCustomDBGridLt::HighlightNoDataCellColor(const TDBGridCellTypeLt& Cell, int DataCol, bool Selected,
                                               TFont* AFont, TColor& Background)
{
    // The indicator column always counts as a title cell. The title and filter rows count only
    // over a data column (DataCol >= 0). When selected, such cells are dark grey with white text,
    // whatever the focus.
    const bool titleOrIndicator =
        Cell.ColPart == ccpIndicatorLt || ((Cell.RowPart == crpTitleLt || Cell.RowPart == crpFilterLt) && DataCol >= 0);
    const bool active = Focused() || (InplaceEditor() && InplaceEditor()->Focused());
    if (FStyle)
        return FStyle->HighlightFixedCellColor(Selected, titleOrIndicator, active, AFont, Background);
    if (!Selected)
        return false;
    if (titleOrIndicator) {
        Background = RGBColor(64, 64, 64);
        AFont->SetColor(clWhite);
    } else if (active) {
        Background = clHighlight;
        AFont->SetColor(clHighlightText);
    } else {
        Background = clBtnFace;
    }
    return true;
}

bool TCustomDBGridLt::DrawDataCellAt(int DataCol, int DataRow, const TRect& CellRect, const TRect& Rect,
                                     TGridDrawState State, int DX, int DY)
{
    TCanvas& canvas = *Canvas();
    // A cell is filled with the grid colour and reports no selection when it lies outside the
    // column list, when the data link is inactive, or when it falls below the last data row.
    TColumnLt* column = DataCol >= 0 && DataCol < FColumns->Count() ? FColumns->Items(DataCol) : nullptr;
    if (!column || !FDataLink->Active() || DataRow >= DataRowCount()) {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(Rect);
        return false;
    }
    // painted is created before any per-record value is read and lives until the method returns.
    // Column reads and comparisons with FPaintSavedRecord below depend on it.
    const TPaintedRecordWhile painted(*FDataLink, TreeTable(), DataRow, FPaintSavedRecord);
    TColCellParamsLt& params = *FColCellParams;
    params.Font->Assign(column->Font());
    params.Background = column->Color();
    // The record numbers are the sum list's: its own numbering stands in
    // for a dataset that has none.
    if (column->Color() == Color() && FSumList->IsSequenced()) {
        const int recNo = FSumList->RecNo();
        if (recNo > 0)
            params.Background = recNo % 2 ? OddRowColor() : EvenRowColor();
    }
    TRect contents = Rect;
    TRect buttons = Rect;
    const std::vector<TCellButtonLt> cellButtons =
        column->AlwaysShowEditButton() ? column->CellButtons() : std::vector<TCellButtonLt>{};
    // Button width is cut from the cell's far side, or from its left when mirrored. min and max
    // stop the text part from going negative: a 30-pixel cell with 40 pixels of buttons leaves
    // contents empty, and the buttons take the whole cell.
    if (!cellButtons.empty() && GridMirrored()) {
        contents.Left = std::min(contents.Right, contents.Left + column->EditButtonsWidth());
        buttons.Right = contents.Left;
    } else if (!cellButtons.empty()) {
        contents.Right = std::max(contents.Left, contents.Right - column->EditButtonsWidth());
        buttons.Left = contents.Right;
    }
    params.State = State;
    params.Alignment = column->Alignment();
    params.Text = column->CellText();
    params.ImageIndex = column->CellImageIndex();
    params.CheckState = column->CheckState();
    params.ReadOnly = column->ReadOnly();
    // The grid-level handler runs first and sees only font and background. The column's handler
    // runs after it with the whole params, so it can override the grid's choices.
    DoGetCellParams(column, params.Font.get(), params.Background, State);
    column->DoGetCellParams(false, &params);

    // state starts from params.State, which the column's handler may have changed. gdSelected is
    // added when the cell was highlighted, so the draw events and the return value both report it.
    TGridDrawState state = params.State;
    if (HighlightDataCellColor(DataCol, DataRow, state, params.Font.get(), params.Background))
        state.Include(gdSelected);

    bool showImage = true;
    // The text of the row above is read under a second painted record, whose out value is
    // discarded. On a match, the text and image are blanked. With row lines on, the line above is
    // also painted over in the column colour, so equal rows look joined.
    if (column->HideDuplicates() && DataRow > 0) {
        std::string previous;
        {
            int shown = -1;
            const TPaintedRecordWhile above(*FDataLink, TreeTable(), DataRow - 1, shown);
            previous = column->CellText();
        }
        if (previous == params.Text) {
            params.Text.clear();
            showImage = false;
            if (FOptions.Contains(dgRowLines)) {
                canvas.Brush()->SetColor(column->Color());
                canvas.FillRect(TRect{CellRect.Left, CellRect.Top - GridLineWidth(), CellRect.Right, CellRect.Top});
            }
        }
    }

    // The tree indent is taken from the left of the text area after the buttons were cut off, and
    // it is capped at that area's width.
    if (const int indent = TreeIndent(column, DataRow); indent > 0) {
        // The tree's lines and sign on the cell's colours, the text beside.
        const TRect tree{contents.Left, contents.Top, std::min(contents.Right, contents.Left + indent),
                         contents.Bottom};
        DrawTreeIndent(canvas, tree, DataRow, params.Background);
        contents.Left = tree.Right;
    }
    // Without DefaultDrawing, nothing of the contents or buttons is drawn here. The required mark,
    // the search text and both events below still run.
    if (DefaultDrawing()) {
        canvas.Font()->Assign(params.Font.get());
        canvas.Brush()->SetColor(params.Background);
        DrawDataContents(column, contents, DX, DY, showImage);
        if (!cellButtons.empty())
            DrawEditButtonStrip(cellButtons, buttons);
    }
    if (column->HighlightRequired() && DataRow == FPaintSavedRecord && column->RequiredValueMissing())
        DrawRequiredMark(&canvas, Rect);
    // The typed prefix is painted over the start of the focused current cell's text in search
    // colours. Its x follows the shown alignment: right-justified text 60 pixels wide in contents
    // spanning 0 to 100 starts at 100 - 60 - 3 = 37.
    if (FIncSearching && !FIncSearchText.empty() && DataRow == FPaintSavedRecord &&
        DataToRawColumn(DataCol) == Col() && Focused()) {
        canvas.Font()->SetColor(GridSearchTextColor());
        canvas.Brush()->SetColor(GridSearchColor());
        // The prefix is capped at the text's length, so a search text longer than the cell text
        // highlights the whole text.
        const std::string prefix = params.Text.substr(0, std::min(params.Text.size(), FIncSearchText.size()));
        const TAlignment alignment = ShownAlignment(column, params.Alignment);
        int x = contents.Left + DX;
        if (alignment == taRightJustify)
            x = contents.Right - canvas.TextWidth(params.Text) - 3;
        else if (alignment == taCenter)
            x = contents.Left + (contents.Width() - canvas.TextWidth(params.Text)) / 2;
        canvas.TextRect(TRect{x, contents.Top, std::min(contents.Right, x + canvas.TextWidth(prefix)), contents.Bottom},
                        x, contents.Top + DY, prefix);
    }
    // Both draw events run after default painting, with the whole cell rect and the final state,
    // so handlers paint on top.
    DrawDataCell(CellRect, column->BoundField(), state);
    DrawColumnCell(CellRect, DataCol, column, state);
    return state.Contains(gdSelected);
}

void TCustomDBGridLt::DrawDataContents(TColumnLt* Column, const TRect& Rect, int DX, int DY, bool ShowImage)
{
    TCanvas& canvas = *Canvas();
    const TColCellParamsLt& params = *FColCellParams;
    const TCustomImageList* images = Column->ImageList();
    const TColumnKindLt kind = Column->ColumnKind();
    TRect textRect = Rect;
    // The image strip is the images' width plus 4 pixels, for example 20 pixels for 16-pixel
    // images. It is filled in the column colour rather than the highlight background. When
    // mirrored it moves to the right, and the text takes what remains.
    if (images && Column->ShowImageAndText()) {
        // Mirrored, the image stands at the right of the text.
        TRect strip{Rect.Left, Rect.Top, std::min(Rect.Right, Rect.Left + images->Width() + 4), Rect.Bottom};
        if (GridMirrored())
            strip = MirroredInside(strip, Rect);
        canvas.Brush()->SetColor(Column->Color());
        canvas.FillRect(strip);
        if (ShowImage && params.ImageIndex >= 0)
            DrawImageInRect(images, &canvas, strip, taCenter, 0, params.ImageIndex);
        canvas.Brush()->SetColor(params.Background);
        if (GridMirrored())
            textRect.Right = strip.Left;
        else
            textRect.Left = strip.Right;
    } else if (images && kind == ckKeyImagesLt) {
        canvas.FillRect(Rect);
        if (ShowImage && params.ImageIndex >= 0)
            DrawImageInRect(images, &canvas, Rect, taCenter, 0, params.ImageIndex);
        return;
    } else if (kind == ckCheckBoxesLt) {
        canvas.FillRect(Rect);
        TRect check;
        PlaceCheckBoxRect(Rect, 2, 1, check);
        PaintCheckBoxFace(&canvas, check, CheckStateIndex(params.CheckState), false, false, Flat(), true);
        return;
    }
    // Word wrap applies only when both the column and FCanWordWrap allow it.
    DrawCellText(&canvas, textRect, true, DX, DY, params.Text, ShownAlignment(Column, params.Alignment), Column->Layout(),
                 Column->WordWrap() && FCanWordWrap, Column->EndEllipsis(), 0, 0);
}

void TCustomDBGridLt::DrawEditButtonStrip(const std::vector<TCellButtonLt>& Buttons, const TRect& Strip)
{
    TCanvas& canvas = *Canvas();
    const TColor background = FColCellParams->Background;
    canvas.Brush()->SetColor(background);
    canvas.FillRect(Strip);
    // From the cell's edge inwards: the right edge, or mirrored the left.
    const bool mirrored = GridMirrored();
    // Buttons are laid from the cell's outer edge inwards, with a 1-pixel gap in flat look. For
    // example, a strip ending at 100 with two flat 16-pixel buttons gives faces 84–100 and 67–83.
    int edge = mirrored ? Strip.Left : Strip.Right;
    for (const TCellButtonLt& button : Buttons) {
        // Each face's height comes from its width and is capped at the strip's bottom.
        const int bottom = std::min(Strip.Bottom, Strip.Top + EditButtonHeightFromWidth(button.Width, Flat()));
        const TRect face = mirrored ? TRect{edge, Strip.Top, edge + button.Width, bottom}
                                    : TRect{edge - button.Width, Strip.Top, edge, bottom};
        // An entry without a button control counts as enabled.
        const bool enabled = !button.Button || button.Button->Enabled();
        if (button.Style == ebsGlyphLt)
            DrawGlyphButtonFace(canvas, face, *button.Button);
        else
            PaintButtonFace(&canvas, face, background, 0, enabled, false, Flat(), 0, ButtonPaintKindOf(button.Style));
        edge = mirrored ? face.Right + (Flat() ? 1 : 0) : face.Left - (Flat() ? 1 : 0);
    }
}

void TCustomDBGridLt::DrawGlyphButtonFace(TCanvas& Canvas, const TRect& Face, const TEditButtonLt& Button)
{
    // The plain face is painted first and gives the inner rectangle. The state's glyph is centred
    // in it: a 16-pixel glyph in a 20-pixel inner rect is offset by 2.
    const TRect inner = PaintPlainButtonFace(&Canvas, Face, false, false, Flat(), Button.Enabled());
    const QImage glyph = GlyphOfState(*Button.Glyph(), Button.NumGlyphs(), Button.Enabled() ? bsUp : bsDisabled);
    if (glyph.isNull())
        return;
    const TImageGraphic picture(glyph);
    // Saving and restoring the canvas state confines the clip to the glyph, so later painting is
    // not clipped.
    Canvas.SaveState();
    Canvas.IntersectClipRect(inner);
    Canvas.Draw(inner.Left + (inner.Width() - glyph.width()) / 2, inner.Top + (inner.Height() - glyph.height()) / 2,
                &picture);
    Canvas.RestoreState();
}
