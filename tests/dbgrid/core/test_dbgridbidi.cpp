// Right to left in the data grid: with the system's answer off nothing
// changes (today's pictures, kept in tests/dbgrid/pictures, byte for byte,
// whatever the grids' BiDiMode); with it on the grid mirrors.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/bidimode.h"
#include "tests/dbgrid/core/bidigridscene.h"
#include "tests/platform/ui/controltesting.h"
#include "tests/platform/ui/referencepicture.h"

namespace {
const std::string kLeftToRightPicture = std::string(LIGHTING_TEST_PICTURES) + "/bidi-grids-ltr.png";

void ShowScene(TBiDiGridScene& Scene)
{
    ShowForm(*Scene.Form, 340, 340);
    Scene.Focus->SetFocus();
    QApplication::processEvents();
}
} // namespace

TEST(DBGridBiDi, WithTheAnswerOffTheGridsPaintAsTheyAlwaysDid)
{
    TestApplication();
    const TForcedBiDiSystem off(false);
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly}) {
        SCOPED_TRACE(EnumInfoOf<TBiDiMode>().NameOf(mode));
        TBiDiGridScene scene;
        scene.Form->SetBiDiMode(mode);
        ShowScene(scene);
        for (const TDBGridLt* grid : scene.Grids())
            EXPECT_EQ(grid->BiDiMode(), mode);
        EXPECT_TRUE(SameAsReference(scene.Picture(), kLeftToRightPicture));
    }
}
