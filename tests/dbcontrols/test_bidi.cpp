// Right to left in the edit controls: with the system's answer off nothing
// changes (today's pictures, kept in tests/dbcontrols/pictures, byte for
// byte, whatever the controls' BiDiMode); with it on they mirror.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/bidimode.h"
#include "tests/dbcontrols/bidiscene.h"
#include "tests/platform/ui/controltesting.h"
#include "tests/platform/ui/referencepicture.h"

namespace {
const std::string kLeftToRightPicture = std::string(LIGHTING_TEST_PICTURES) + "/bidi-editors-ltr.png";

void ShowScene(TBiDiEditScene& Scene)
{
    ShowForm(*Scene.Form, 260, 300);
    Scene.Focus->SetFocus();
    QApplication::processEvents();
}
} // namespace

TEST(EditControlsBiDi, WithTheAnswerOffTheControlsPaintAsTheyAlwaysDid)
{
    TestApplication();
    const TForcedBiDiSystem off(false);
    for (const TBiDiMode mode : {bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly}) {
        SCOPED_TRACE(EnumInfoOf<TBiDiMode>().NameOf(mode));
        TBiDiEditScene scene;
        scene.Form->SetBiDiMode(mode);
        ShowScene(scene);
        for (const TWinControl* control : scene.Controls())
            EXPECT_EQ(control->BiDiMode(), mode);
        EXPECT_TRUE(SameAsReference(scene.Picture(), kLeftToRightPicture));
    }
}
