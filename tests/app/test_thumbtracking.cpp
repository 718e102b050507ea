// The main window's grids follow their scroll bar's thumb while the
// operator drags it, before the mouse button is let go.
#include "tests/app/programtesting.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <string>

#include "dbgrid/core/dbgridlt.h"
#include "tests/support/patience.h"

namespace {

class ThumbTracking : public ProgramTest {
protected:
    // 40 rows are enough that each grid has a visible vertical scroll bar.
    static constexpr int kRows = 40;

    // 40 schemes, the first with 40 steps; 40 programme and time rows.
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Scheme 1 gets all 40 steps, so the steps grid, which shows the first scheme, scrolls
        // too.
        std::vector<std::pair<int, int>> schemes{{1, kRows}};
        for (int id = 2; id <= kRows; ++id)
            schemes.emplace_back(id, 1);
        MakeSchemes(schemes);
        for (int id = 1; id <= kRows; ++id) {
            DM->cdsProgramm->Append();
            DM->cdsProgrammFID->SetAsInteger(id);
            DM->cdsProgrammFSCHEME->SetAsInteger(1);
            DM->cdsProgrammFCOUNT->SetAsInteger(1);
            DM->cdsProgramm->Post();
            DM->cdsTime->Append();
            DM->cdsTimeFID->SetAsInteger(id);
            DM->cdsTimeFONHOUR->SetAsInteger(id % 24);
            DM->cdsTime->Post();
        }
        // The added programme and time rows are applied, so each grid starts from saved data.
        DM->cdsProgramm->ApplyUpdates(-1);
        DM->cdsTime->ApplyUpdates(-1);
        // The window must be active to take the simulated mouse events.
        frmMain->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain->Widget(), kPatienceMs));
    }
};

// The thumb's place on the bar.
QRect ThumbOf(const QScrollBar& Bar)
{
    // Copies the bar's range, position and steps into a style option so the current style can
    // compute the thumb rectangle as it would draw it.
    QStyleOptionSlider option;
    option.initFrom(&Bar);
    option.subControls = QStyle::SC_All;
    option.orientation = Bar.orientation();
    option.minimum = Bar.minimum();
    option.maximum = Bar.maximum();
    option.sliderPosition = Bar.sliderPosition();
    option.sliderValue = Bar.value();
    option.singleStep = Bar.singleStep();
    option.pageStep = Bar.pageStep();
    return Bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &Bar);
}

TEST_F(ThumbTracking, EachGridMovesItsTableWhileTheThumbIsDragged)
{
    struct TCase {
        const char* Name;
        TDBGridLt* Grid;
        TDataSet* Table;
    };
    const TCase cases[] = {
        {"schemes", frmMain->grdSchemes, DM->cdsSchemes},
        {"steps", frmMain->grdLighting, DM->cdsLighting},
        {"programme", frmMain->grdProgramm, DM->cdsProgramm},
        {"time", frmMain->grdTime, DM->cdsTime},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The steps shown are those of the first scheme.
        DM->cdsSchemes->First();
        c.Table->First();
        EXPECT_TRUE(c.Grid->VertScrollBar()->Tracking());
        TScrollBar* control = c.Grid->VertScrollBarControl();
        ASSERT_TRUE(control && control->Visible());
        auto* bar = static_cast<QScrollBar*>(control->Widget());
        const QRect thumb = ThumbOf(*bar);
        ASSERT_TRUE(thumb.isValid());
        // The drag goes a third of the bar's height down from the thumb's centre.
        const QPoint to = thumb.center() + QPoint(0, bar->height() / 3);
        QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
        QTest::mouseMove(bar, to);
        // The row is read while the button is still held down, so a value above 5 can only come
        // from tracking the thumb during the drag.
        const int whileHeld = c.Table->RecNo();
        QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
        EXPECT_GT(whileHeld, 5) << "the table follows the thumb before the button is let go";
        EXPECT_EQ(c.Table->RecNo(), whileHeld) << "the release moves nothing more";
    }
}

} // namespace
