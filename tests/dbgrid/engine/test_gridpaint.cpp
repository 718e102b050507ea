// Painting: the order of the regions, the flags each cell gets, the
// highlight of the selection, and the colours of the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "dbgrid/engine/inplaceedit.h"
#include "tests/dbgrid/engine/gridtesting.h"

namespace {
using TCells = std::vector<std::pair<int, int>>;

// Reduces the drawn cells to column,row pairs in the order they were painted.
TCells Order(const std::vector<TDrawnCell>& Drawn)
{
    TCells cells;
    for (const TDrawnCell& d : Drawn)
        cells.emplace_back(d.Col, d.Row);
    return cells;
}

// Returns the first drawn cell at Col,Row, or nullptr when the cell was not painted; the tests use
// this to see that a cell was skipped.
const TDrawnCell* Find(const std::vector<TDrawnCell>& Drawn, int Col, int Row)
{
    const auto it = std::find_if(Drawn.begin(), Drawn.end(), [&](const TDrawnCell& d) {
        return d.Col == Col && d.Row == Row;
    });
    return it == Drawn.end() ? nullptr : &*it;
}

// A shown, focused grid of Cols x Rows cells that all fit.
struct TFocusedGrid : TGridOnForm {
    // No scroll bars take room, so all cells fit in the 400 by 300 form; focus is awaited because
    // the focused flags depend on it.
    TFocusedGrid(int Cols, int Rows) : TGridOnForm(400, 300)
    {
        Grid->SetScrollBars(ssNone);
        Grid->SetColCount(Cols);
        Grid->SetRowCount(Rows);
        Grid->SetFocus();
        EXPECT_TRUE(WaitUntil([this] { return Grid->Focused(); }));
    }
};
} // namespace

TEST(GridPaint, RegionsArePaintedInOrderWithTheirFlags)
{
    TFocusedGrid f(4, 4);
    TRecordingGrid& g = *f.Grid;
    g.SetFixedCols(2);
    g.SetFixedRows(2);
    g.SetFrozenCols(1);
    g.SetFrozenRows(1);
    const auto drawn = g.PaintNow();
    // First the corner, column by column; then the top band over the data columns, row by row;
    // then the left band beside the data rows, column by column; last the data cells, row by row.
    const TCells expected{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {2, 1}, {3, 1},
                          {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {3, 2}, {2, 3}, {3, 3}};
    EXPECT_EQ(Order(drawn), expected);
    for (const TDrawnCell& d : drawn) {
        SCOPED_TRACE(std::to_string(d.Col) + "," + std::to_string(d.Row));
        EXPECT_EQ(d.State.Contains(gdFixed), d.Col == 0 || d.Row == 0);
        // Cell 2,2 is the first cell past the fixed and frozen lines, and the focus starts there.
        const bool current = d.Col == 2 && d.Row == 2;
        EXPECT_EQ(d.State.Contains(gdFocused), current);
        EXPECT_EQ(d.State.Contains(gdSelected), current);
    }
    // Frozen cells are focusable data cells.
    g.FocusCell(1, 1, true, true);
    EXPECT_TRUE(Find(g.PaintNow(), 1, 1)->State.Contains(gdFocused));
}

TEST(GridPaint, OnlyTheCellsOnScreenAreVisited)
{
    TGridOnForm f(300, 200);
    TRecordingGrid& g = *f.Grid;
    g.SetColCount(100000);
    g.SetRowCount(1000000);
    g.SetFirstShownRow(500000);
    g.SetFirstShownCol(60000);
    const auto drawn = g.PaintNow();
    ASSERT_FALSE(drawn.empty());
    EXPECT_LE(drawn.size(), 5u * 9u);
    for (const TDrawnCell& d : drawn) {
        EXPECT_TRUE(d.Col == 0 || (d.Col >= 60000 && d.Col < 60005)) << d.Col;
        EXPECT_TRUE(d.Row == 0 || (d.Row >= 500000 && d.Row < 500009)) << d.Row;
    }
}

TEST(GridPaint, FocusedCellIsLeftToTheEditor)
{
    TFocusedGrid f(4, 4);
    TRecordingGrid& g = *f.Grid;
    g.SetOptions(g.Options() + TGridOptionsLt{goEditing});
    // Opens the editor on the focused cell 1,1, which the grid then does not paint.
    g.SetEditorMode(true);
    ASSERT_TRUE(g.InplaceEditor() && g.InplaceEditor()->Visible());
    EXPECT_EQ(Find(g.PaintNow(), 1, 1), nullptr);
    // In editor mode on a cell the editor does not cover, the cell paints itself.
    g.InplaceEditor()->SetVisible(false);
    EXPECT_TRUE(g.FEditorMode);
    EXPECT_NE(Find(g.PaintNow(), 1, 1), nullptr);
    g.SetEditorMode(false);
    EXPECT_NE(Find(g.PaintNow(), 1, 1), nullptr);
}

TEST(GridPaint, SelectedCellsAreHighlighted)
{
    TFocusedGrid f(4, 4);
    TRecordingGrid& g = *f.Grid;
    // The selection runs from the earlier current cell 1,1 to 2,2, as the checks below require.
    g.FocusCell(2, 2, false, true);
    const auto drawn = g.PaintNow();
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const TDrawnCell& d = drawn[i];
        SCOPED_TRACE(std::to_string(d.Col) + "," + std::to_string(d.Row));
        const bool selected = d.Col >= 1 && d.Col <= 2 && d.Row >= 1 && d.Row <= 2;
        EXPECT_EQ(d.State.Contains(gdSelected), selected);
        // The current cell is selected but drawn in the window colour, unlike the rest of the
        // selection; Backgrounds follows the order of drawn.
        const bool highlighted = selected && !(d.Col == 2 && d.Row == 2);
        EXPECT_EQ(g.Backgrounds[i], highlighted ? clHighlight : (d.State.Contains(gdFixed) ? clBtnFace : clWindow));
    }
    const TRect anchorCell = g.CellBounds(1, 1);
    EXPECT_EQ(PixelColor(g.LastImage, anchorCell.Left + 10, anchorCell.Top + 10), ColorToRGB(clHighlight));
    const TRect current = g.CellBounds(2, 2);
    EXPECT_EQ(PixelColor(g.LastImage, current.Left + 10, current.Top + 10), ColorToRGB(clWindow));

    // Drawn like the others when the focused cell should look selected.
    g.SetOptions(g.Options() + TGridOptionsLt{goDrawFocusSelected});
    g.PaintNow();
    EXPECT_EQ(PixelColor(g.LastImage, current.Left + 10, current.Top + 10), ColorToRGB(clHighlight));
}

TEST(GridPaint, WholeRowSelectionHighlightsTheRow)
{
    TFocusedGrid f(4, 4);
    TRecordingGrid& g = *f.Grid;
    // Row selection marks every data column of the current row, while row 1 stays unselected.
    g.SetOptions(g.Options() + TGridOptionsLt{goRowSelect});
    g.FocusCell(2, 2, true, true);
    const auto drawn = g.PaintNow();
    for (int col = 1; col < 4; ++col) {
        const TDrawnCell* d = Find(drawn, col, 2);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->State.Contains(gdSelected));
        const TRect cell = g.CellBounds(col, 2);
        EXPECT_EQ(PixelColor(g.LastImage, cell.Left + 10, cell.Top + 10), ColorToRGB(clHighlight)) << col;
    }
    EXPECT_FALSE(Find(drawn, 2, 1)->State.Contains(gdSelected));
}

TEST(GridPaint, ContraCellsArePaintedAtTheEdges)
{
    TGridOnForm f(300, 200);
    TRecordingGrid& g = *f.Grid;
    g.SetScrollBars(ssNone);
    g.SetColCount(30);
    g.SetRowCount(30);
    // One contra column and one contra row come after the 30 normal ones, so Find reaches them at
    // index 30.
    g.SetContraColCount(1);
    g.SetContraRowCount(1);
    g.SetFirstShownCol(12);
    const auto drawn = g.PaintNow();
    const TDrawnCell* corner = Find(drawn, 30, 30);
    ASSERT_NE(corner, nullptr);
    // The last line of each axis is the edge of the client area.
    EXPECT_EQ(corner->Rect, Rect(235, 175, 299, 199));
    EXPECT_FALSE(corner->State.Contains(gdFixed));
    EXPECT_EQ(Find(drawn, 30, 1)->Rect.Left, 235);
    // Column 12 follows fixed column 0 and its line, so it starts at 65.
    EXPECT_EQ(Find(drawn, 12, 30)->Rect.Left, 65);
    // The contra row comes after every other row, the contra column last.
    EXPECT_EQ(drawn.back().Col, 30);
    EXPECT_EQ(drawn.back().Row, 30);
}

TEST(GridPaint, LineColoursFollowFlatAndColor)
{
    TGridOnForm f(300, 200);
    TRecordingGrid& g = *f.Grid;
    TGridLineColorsLt* colors = g.LineColors();
    // Without default drawing no raised edge covers the fixed lines.
    g.SetDefaultDrawing(false);
    struct TCase {
        bool Flat;
        TColor Color;
        TColor Fixed;
        TColor Data;
    };
    // Each case gives flat or not, the grid colour, and the expected fixed and data line colours:
    // flat fixed lines are grey, and data lines turn grey on a silver grid.
    for (const TCase c : {TCase{false, clWindow, clBlack, clSilver}, {true, clWindow, clGray, clSilver},
                          {false, clSilver, clBlack, clGray}, {true, clSilver, clGray, clGray}}) {
        SCOPED_TRACE(std::to_string(c.Flat) + " " + std::to_string(c.Color));
        g.SetFlat(c.Flat);
        g.SetColor(c.Color);
        EXPECT_EQ(colors->GetFixedLineColor(), c.Fixed);
        EXPECT_EQ(colors->GetDataLineColor(), c.Data);
        EXPECT_EQ(colors->GetCellLineColor(0, 3), c.Fixed);
        EXPECT_EQ(colors->GetCellLineColor(2, 3), c.Data);
        // The line after the last column, at ColCount, takes the fixed colour.
        EXPECT_EQ(colors->GetVertLineColorAt(g.ColCount()), c.Fixed);
        EXPECT_EQ(colors->GetVertLineColorAt(2), c.Data);
        g.PaintNow();
        // The line right of column 1 between data rows, and below the fixed row.
        const TRect cell = g.CellBounds(1, 2);
        EXPECT_EQ(PixelColor(g.LastImage, cell.Right, cell.Top + 5), c.Data);
        const TRect fixed = g.CellBounds(0, 2);
        EXPECT_EQ(PixelColor(g.LastImage, fixed.Left + 5, fixed.Bottom), c.Fixed);
    }
    // Stored colours override the derived ones; the title's vertical lines, having none stored,
    // follow the fixed line colour, while the footer's follow the stored data line colour.
    colors->SetStored(glcDataLine, clRed);
    colors->SetStored(glcContraVert, clGreen);
    EXPECT_EQ(colors->GetDataLineColor(), clRed);
    EXPECT_EQ(colors->GetVertLineColorAt(g.ColCount()), clGreen);
    EXPECT_EQ(colors->GetColor(glcTitleVert), colors->GetFixedLineColor());
    EXPECT_EQ(colors->GetColor(glcFooterVert), clRed);
}

// A single border: the sunken edge with Ctl3D, the flat grey frame with
// Flat and Ctl3D, the plain frame without Ctl3D; the cells start inside it.
TEST(GridPaint, TheBorderFollowsFlatAndCtl3D)
{
    TGridOnForm f(300, 200);
    TRecordingGrid& g = *f.Grid;
    g.SetBorderStyle(bsSingle);
    struct TCase {
        bool Flat;
        bool Ctl3D;
        int Width;
        TColor Left, Bottom;
    };
    // Each case gives Flat, Ctl3D, the border width and the colours at the left and bottom edges;
    // only the sunken edge without Flat is two pixels wide.
    for (const TCase c : {TCase{false, true, 2, clBtnShadow, clBtnHighlight}, {true, true, 1, clGray, clGray},
                          {false, false, 1, clWindowFrame, clWindowFrame},
                          {true, false, 1, clWindowFrame, clWindowFrame}}) {
        SCOPED_TRACE(std::to_string(c.Flat) + " " + std::to_string(c.Ctl3D));
        g.SetFlat(c.Flat);
        g.SetCtl3D(c.Ctl3D);
        // The client rectangle and cell 0,0 start just inside the border.
        EXPECT_EQ(g.ClientRect().Left, c.Width);
        EXPECT_EQ(g.ClientRect().Top, c.Width);
        EXPECT_EQ(g.CellBounds(0, 0).Left, c.Width);
        g.PaintNow();
        // Samples the middle of the left edge and the middle of the bottom edge.
        EXPECT_EQ(PixelColor(g.LastImage, 0, g.Height() / 2), ColorToRGB(c.Left));
        EXPECT_EQ(PixelColor(g.LastImage, g.Width() / 2, g.Height() - 1), ColorToRGB(c.Bottom));
    }
}
