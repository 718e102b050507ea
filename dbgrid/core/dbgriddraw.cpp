// The data grid's cell painting: which part of the grid a cell belongs to,
// its frame and insets, the focus rectangle, and the hooks descendants and
// handlers get after each cell.
#include "dbcontrols/buttonpaint.h"
#include "dbgrid/core/colcellparamslt.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/gridstylelt.h"

// Maps a raw grid cell to a column part and a row part, with each index counted from the start of
// its part. Rows run in this order: the title row (one row, only with dgTitles), filter rows up to
// FTitleOffset, data rows up to RowCount(), then footer rows up to FullRowCount(). Example with
// FIndicatorOffset 1, titles on, FTitleOffset 2 and RowCount 10: cell (3, 5) is data column 2,
// data row 3; row 1 is filter row 0; row 10 is footer row 0.
TDBGridCellTypeLt TCustomDBGridLt::GetCellType(int ACol, int ARow) const
{
    TDBGridCellTypeLt cell;
    if (ACol < FIndicatorOffset) {
        cell.ColPart = ccpIndicatorLt;
        cell.ColIndex = ACol;
    } else {
        cell.ColPart = ccpDataColLt;
        cell.ColIndex = ACol - FIndicatorOffset;
    }
    const int titleRows = FOptions.Contains(dgTitles) ? 1 : 0;
    if (ARow >= 0 && ARow < titleRows) {
        cell.RowPart = crpTitleLt;
        cell.RowIndex = ARow;
    } else if (ARow >= titleRows && ARow < FTitleOffset) {
        cell.RowPart = crpFilterLt;
        cell.RowIndex = ARow - titleRows;
    } else if (ARow >= FTitleOffset && ARow < RowCount()) {
        cell.RowPart = crpDataLt;
        cell.RowIndex = ARow - FTitleOffset;
    } else if (ARow >= RowCount() && ARow < FullRowCount()) {
        cell.RowPart = crpFooterLt;
        cell.RowIndex = ARow - RowCount();
    } else {
        // A negative row, or one at or past FullRowCount(), fits no part and throws.
        throw EInvalidGridOperationLt("Algorithm error in TCustomDBGridLt.GetCellType");
    }
    return cell;
}

void TCustomDBGridLt::SetStyle(TDBGridLtStyle* Value)
{
    // Assigning the same style returns early, so it is never followed twice. The old style is
    // unfollowed before the new one is followed, and a null Value just detaches.
    if (FStyle == Value)
        return;
    if (FStyle)
        FStyle->UnfollowStyle(this);
    FStyle = Value;
    if (FStyle)
        FStyle->FollowStyle(this);
    Invalidate();
}

bool TCustomDBGridLt::CellIs3D(const TDBGridCellTypeLt& Cell, int DataCol) const
{
    // The checks run in priority order. A filter-row cell over a data column for which
    // HasFilterCell holds is never framed. Footers are framed only when footer rows exist and
    // dghFooter3D is on. The other fixed parts follow dghFixed3D, frozen columns (raw index below
    // FixedCols) follow dghFrozen3D, and the rest follow dghData3D.
    if (Cell.RowPart == crpFilterLt && Cell.ColPart == ccpDataColLt && DataCol < FColumns->Count() &&
        HasFilterCell(FColumns->Items(DataCol)))
        return false;
    if (Cell.RowPart == crpFooterLt)
        return FFooterRowCount > 0 && FOptionsLt.Contains(dghFooter3D);
    if (Cell.RowPart == crpTitleLt || Cell.ColPart == ccpIndicatorLt || Cell.RowPart == crpFilterLt)
        return FOptionsLt.Contains(dghFixed3D);
    if (DataCol >= 0 && DataToRawColumn(DataCol) < FixedCols())
        return FOptionsLt.Contains(dghFrozen3D);
    return FOptionsLt.Contains(dghData3D);
}

bool TCustomDBGridLt::ThemedDrawing() const
{
    // Themed header painting needs all of these: a non-flat look, button themes on, dghFixed3D,
    // and both column and row lines.
    return !Flat() && ButtonThemesEnabled() && FOptionsLt.Contains(dghFixed3D) && FOptions.Contains(dgColLines) &&
           FOptions.Contains(dgRowLines);
}

bool TCustomDBGridLt::FocusFrameWanted(TGridDrawState State) const
{
    // There is no focus frame without default drawing, in row-select mode, or when the assigned
    // style turns focus frames off; with no style, frames are wanted.
    return DefaultDrawing() && State.Contains(gdFocused) && !FOptions.Contains(dgRowSelect) &&
           (!FStyle || FStyle->FocusFrames());
}

void TCustomDBGridLt::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState)
{
    if (FInLayout)
        return;
    TCanvas& canvas = *Canvas();
    if (ComponentState().Contains(csLoading)) {
        canvas.Brush()->SetColor(Color());
        canvas.FillRect(ARect);
        return;
    }
    FColCellParams->Col = ACol;
    FColCellParams->Row = ARow;
    const TDBGridCellTypeLt cell = GetCellType(ACol, ARow);
    const int dataCol = cell.ColPart == ccpDataColLt ? cell.ColIndex : -1;
    const bool framed = CellIs3D(cell, dataCol);
    TRect rect = ARect;
    // A framed cell's content is inset one pixel on every side, which leaves the outer ring of
    // ARect for DrawCellFrame. dy is the further text inset, and dx is one less on a flat grid:
    // framed and flat gives dy 1, dx 0; unframed and raised gives dy 2, dx 2.
    if (framed)
        InflateRect(rect, -1, -1);
    const int dy = framed ? 1 : 2;
    const int dx = dy - (Flat() ? 1 : 0);

    bool down = false;
    if (cell.ColPart == ccpIndicatorLt) {
        down = DrawIndicatorCell(cell, ARect, rect);
    } else if (cell.RowPart == crpTitleLt) {
        DrawTitleCell(dataCol, ARect, rect, framed, dx, dy);
        return;   // the title frames its own bands
    } else if (cell.RowPart == crpFilterLt) {
        DrawFilterCell(dataCol, rect, AState);
    } else if (cell.RowPart == crpDataLt) {
        down = DrawDataCellAt(dataCol, cell.RowIndex, ARect, rect, AState, dx, dy);
        if (FocusFrameWanted(AState))
            canvas.DrawFocusRect(ARect);
    } else {
        down = DrawFooterCellAt(dataCol, cell.RowIndex, ARect, rect, AState, dx, dy);
    }
    // Under themed drawing the indicator column, including its corner in the title row, gets no
    // frame here; title data cells never reach this line.
    if (framed && !(ThemedDrawing() && (cell.ColPart == ccpIndicatorLt || cell.RowPart == crpTitleLt)))
        DrawCellFrame(ARect, down);
}

void TCustomDBGridLt::DrawCellFrame(TRect Rect, bool Down)
{
    TCanvas& canvas = *Canvas();
    if (!Flat()) {
        canvas.DrawEdge(Rect, Down ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
        return;
    }
    // The flat frame gives up its edge beside the next cell: mirrored, the
    // one on the left.
    const bool mirrored = GridMirrored();
    // Example: Rect (0,0,20,10), unmirrored, fills column x 19 and row y 9 with the grid colour,
    // then draws the edge on (0,0,19,9).
    canvas.Brush()->SetColor(Color());
    if (mirrored)
        canvas.FillRect(TRect{Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom});
    else
        canvas.FillRect(TRect{Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom});
    canvas.FillRect(TRect{Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom});
    TRect inner{Rect.Left + (mirrored ? 1 : 0), Rect.Top, Rect.Right - (mirrored ? 0 : 1), Rect.Bottom - 1};
    canvas.DrawEdge(inner, Down ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
}

void TCustomDBGridLt::DoGetCellParams(TColumnLt* Column, TFont* AFont, TColor& Background, TGridDrawState State)
{
    // Without a handler, the font and Background keep the values the caller passed in.
    if (FOnGetCellParams)
        FOnGetCellParams(this, Column, AFont, Background, State);
}

void TCustomDBGridLt::DoGetFooterParams(int DataCol, int Row, TColumnLt* Column, TFont* AFont, TColor& Background,
                                        TAlignment& Alignment, TGridDrawState State, std::string& Text)
{
    if (FOnGetFooterParams)
        FOnGetFooterParams(this, DataCol, Row, Column, AFont, Background, Alignment, State, Text);
}

void TCustomDBGridLt::DrawDataCell(const TRect& Rect, TField* Field, TGridDrawState State)
{
    // This handler fires only for the default column set; once the columns are customized it is
    // skipped, while the column-cell handler below has no such condition.
    if (FOnDrawDataCell && !FColumns->Customized())
        FOnDrawDataCell(this, Rect, Field, State);
}

void TCustomDBGridLt::DrawColumnCell(const TRect& Rect, int DataCol, TColumnLt* Column, TGridDrawState State)
{
    if (FOnDrawColumnCell)
        FOnDrawColumnCell(this, Rect, DataCol, Column, State);
}

void TCustomDBGridLt::DrawFooterCell(int DataCol, int Row, TColumnLt* Column, const TRect& Rect,
                                     TGridDrawState State)
{
    if (FOnDrawFooterCell)
        FOnDrawFooterCell(this, DataCol, Row, Column, Rect, State);
}
