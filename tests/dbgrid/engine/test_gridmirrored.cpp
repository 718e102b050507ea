// The grid engine right to left: cells laid out from the right edge and
// handed over on the window's coordinates, hit tests, the vertical bar on
// the left, the arrow keys and column sizing that go the other way. With
// the system's answer off the same grid is left to right.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/ui/bidimode.h"
#include "platform/ui/keys.h"
#include "tests/dbgrid/engine/gridtesting.h"

namespace {
struct TMirroredGrid {
    // Shown is declared first, so it is built before Grid copies its grid pointer.
    TGridOnForm Shown{300, 120};
    TRecordingGrid* Grid = Shown.Grid;

    explicit TMirroredGrid(int Cols = 6)
    {
        Grid->SetColCount(Cols);
        Grid->SetRowCount(4);
        // Whether the grid really mirrors depends on the TForcedBiDiSystem answer in scope, as the
        // first test checks.
        Grid->SetBiDiMode(bdRightToLeft);
        Grid->SetFocus();
        // Focus is awaited so that key clicks reach the grid.
        EXPECT_TRUE(WaitUntil([this] { return Grid->Focused(); }));
    }

    void Key(unsigned VirtualKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Grid->Widget(), static_cast<Qt::Key>(QtKeyOf(VirtualKey)), Modifiers);
    }
};

// Reflects a rectangle across a client Width: with Width 300, {0,0,64,24} becomes {236,0,300,24}.
TRect Mirrored(const TRect& R, int Width)
{
    return TRect{Width - R.Right, R.Top, Width - R.Left, R.Bottom};
}
} // namespace

TEST(GridMirrored, CellsRunFromTheRightEdgeAndAreDrawnWhereTheyShow)
{
    std::vector<TDrawnCell> leftToRight, rightToLeft;
    int width = 0;
    // One pass with the system's answer off and one with it on; each answer holds only for its own
    // iteration.
    for (const bool on : {false, true}) {
        const TForcedBiDiSystem answer(on);
        TMirroredGrid f;
        EXPECT_EQ(f.Grid->GridMirrored(), on);
        (on ? rightToLeft : leftToRight) = f.Grid->PaintNow();
        width = f.Grid->ClientWidth();
        if (on) {
            // Cell 0,0 is 64 pixels wide and 24 high and ends at the right edge.
            EXPECT_EQ(f.Grid->CellBounds(0, 0), (TRect{width - 64, 0, width, 24}));
            // Row 1 starts below the 24-pixel row 0, so y 30 lies in it; x width-70 is past column
            // 0's 64 pixels, so it falls in column 1.
            EXPECT_EQ(f.Grid->MouseToCell(width - 1, 30), (TGridCoordLt{0, 1}));
            EXPECT_EQ(f.Grid->MouseToCell(width - 70, 30), (TGridCoordLt{1, 1}));
        }
    }
    ASSERT_EQ(leftToRight.size(), rightToLeft.size());
    // The same cells in the same order, each rectangle the mirror image of its left-to-right one.
    for (std::size_t i = 0; i < leftToRight.size(); ++i) {
        EXPECT_EQ(leftToRight[i].Col, rightToLeft[i].Col);
        EXPECT_EQ(Mirrored(leftToRight[i].Rect, width), rightToLeft[i].Rect)
            << "cell " << leftToRight[i].Col << ", " << leftToRight[i].Row;
    }
}

TEST(GridMirrored, TheVerticalBarStandsAtTheLeftAndTheHorizontalOneRunsFromTheRight)
{
    const TForcedBiDiSystem on(true);
    // Twelve columns and twenty rows overflow the 300 by 120 form, so both bars show once events
    // are processed.
    TMirroredGrid f(12);
    f.Grid->SetRowCount(20);
    QApplication::processEvents();
    TScrollBar* vert = f.Grid->VertScrollBarControl();
    TScrollBar* horz = f.Grid->HorzScrollBarControl();
    ASSERT_TRUE(vert->Visible());
    ASSERT_TRUE(horz->Visible());
    EXPECT_EQ(vert->Left(), 0);
    EXPECT_EQ(f.Grid->ClientRect().Left, vert->Width());
    EXPECT_EQ(horz->Left(), vert->Width());
    EXPECT_EQ(horz->Widget()->layoutDirection(), Qt::RightToLeft);
    // Column 0 reaches the right edge because no bar stands there.
    EXPECT_EQ(f.Grid->CellBounds(0, 0).Right, f.Grid->Width());

    f.Grid->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(vert->Left(), f.Grid->Width() - vert->Width()) << "the bar goes back when the mode does";
    EXPECT_EQ(horz->Widget()->layoutDirection(), Qt::LeftToRight);
}

TEST(GridMirrored, LeftAndRightMoveTheOtherWay)
{
    struct TCase {
        const char* Name;
        unsigned Key;
        Qt::KeyboardModifiers Modifiers;
        int Col;
    };
    // From column 2 of six: Left goes to 3, Right goes to 1, and Ctrl+Left goes to the last
    // column, 5.
    const TCase cases[] = {{"left goes to the next column", VK_LEFT, Qt::NoModifier, 3},
                           {"right goes to the previous column", VK_RIGHT, Qt::NoModifier, 1},
                           {"ctrl+left pages forward", VK_LEFT, Qt::ControlModifier, 5}};
    const TForcedBiDiSystem on(true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMirroredGrid f;
        f.Grid->FocusCell(2, 1, true, true);
        f.Key(c.Key, c.Modifiers);
        EXPECT_EQ(f.Grid->Col(), c.Col);
    }
}

TEST(GridMirrored, DraggingAColumnsLeftBorderLeftwardsWidensIt)
{
    const TForcedBiDiSystem on(true);
    TMirroredGrid f;
    f.Grid->SetOptions(f.Grid->Options() + TGridOptionsLt{goColSizing});
    const TRect title = f.Grid->CellBounds(2, 0);
    // The line after column 2 is at its left now.
    const QPoint from(title.Left - 1, 10), to(title.Left - 31, 10);
    QTest::mousePress(f.Grid->Widget(), Qt::LeftButton, {}, from);
    QTest::mouseMove(f.Grid->Widget(), to);
    QTest::mouseRelease(f.Grid->Widget(), Qt::LeftButton, {}, to);
    // The default 64 plus the 30 dragged.
    EXPECT_EQ(f.Grid->ColWidths(2), 64 + 30);
    EXPECT_EQ(f.Grid->CellBounds(2, 0).Right, title.Right) << "the column keeps its right edge";
}
