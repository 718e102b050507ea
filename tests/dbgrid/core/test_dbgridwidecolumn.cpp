// A column made as wide as an integer holds: its width is limited so that
// every edge the grid works out stays in range; the cell lies where the
// grid says, a point inside it hits it, and it is painted.
#include <gtest/gtest.h>

#include <climits>

#include "tests/dbgrid/core/dbgridtesting.h"

TEST(DBGridWideColumn, AHugeWidthKeepsTheCellWhereItIsAndPainted)
{
    for (const int width : {1 << 30, INT_MAX - 100, INT_MAX}) {
        SCOPED_TRACE(width);
        TStepsGrid f;
        TColumnLt* delay = f.Column(1);
        delay->SetColor(clYellow);
        delay->SetWidth(width);
        EXPECT_GE(delay->Width(), 10000) << "still wider than a screen";
        EXPECT_EQ(f.Grid->ColWidths(f.Grid->ColumnToRaw(delay)), delay->Width());
        const int raw = f.Grid->ColumnToRaw(delay);
        const int row = f.Grid->TitleRowCount() + 1;   // not the current record
        const TRect cell = f.Grid->CellBounds(raw, row);
        EXPECT_GT(cell.Left, 0);
        EXPECT_EQ(cell.Right - cell.Left, f.Grid->ColWidths(raw));
        EXPECT_GT(cell.Right, f.Grid->ClientWidth());
        const int x = (cell.Left + f.Grid->ClientWidth()) / 2;
        const int y = (cell.Top + cell.Bottom) / 2;
        const TGridCoordLt hit = f.Grid->MouseToCell(x, y);
        EXPECT_EQ(hit.X, raw);
        EXPECT_EQ(hit.Y, row);
        f.Grid->Repaint();
        EXPECT_EQ(PixelColor(Grab(*f.Grid), x, cell.Top + 2), clYellow);
    }
}
