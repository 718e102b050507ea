// The stop step, the rotation and the lamp settings of the main window.
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QTest>

#include <functional>
#include <set>
#include <tuple>

#include "dbcontrols/dbcheckboxlt.h"
#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/dbnumberedit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "scene3d/cadencer/cadencer.h"
#include "scene3d/scene/camera.h"
#include "scene3d/utils/wincolors.h"
#include "tests/app/maingridtesting.h"
#include "tests/app/previewtesting.h"
#include "tests/platform/ui/edittesting.h"
#include "tests/support/patience.h"

namespace {

// The preview on or off and the rotation on or off before the stop step.
class StopStep : public PreviewTest, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(StopStep, LeavesBothOffWhateverTheyWere)
{
    const auto [view, rotate] = GetParam();
    if (view)
        frmMain->acView->Execute();
    if (rotate)
        frmMain->acRotate->Execute();
    ASSERT_EQ(frmMain->acView->ImageIndex(), view ? 9 : 8);
    ASSERT_EQ(frmMain->acRotate->ImageIndex(), rotate ? 11 : 10);
    ASSERT_EQ(frmMain->Cadencer->Enabled(), view || rotate);
    // Help runs the stop step and nothing else.
    Run("acHelp");
    EXPECT_EQ(frmMain->acView->ImageIndex(), 8);
    EXPECT_EQ(frmMain->acRotate->ImageIndex(), 10);
    EXPECT_FALSE(frmMain->ViewOn);
    EXPECT_FALSE(frmMain->RotateOn);
    EXPECT_FALSE(frmMain->Cadencer->Enabled());
}

INSTANTIATE_TEST_SUITE_P(States, StopStep, testing::Combine(testing::Bool(), testing::Bool()));

TEST_F(PreviewTest, StartsWithTheFirstLampOfTheFirstChannelChosen)
{
    EXPECT_EQ(frmMain->cmbChannels->ItemIndex(), 0);
    EXPECT_EQ(frmMain->cmbLamps->ItemIndex(), 0);
    EXPECT_EQ(frmMain->shpLampColor->Brush()->Color(), PackRGB(255, 0, 0));
    EXPECT_EQ(frmMain->edtLampCount->Value().AsDouble(), 16);
    ASSERT_EQ(frmMain->Lighting->GetChildCount(), 16);
    for (int c = 0; c < 16; ++c)
        ASSERT_EQ(frmMain->ChannelGroup(c)->GetChildCount(), 16);
    EXPECT_EQ(frmMain->Lamp(16, 0), nullptr);
    EXPECT_EQ(frmMain->Lamp(0, 16), nullptr);
}

TEST_F(PreviewTest, SpeedTwentyTurnsOneDegreePerTickWhileRotating)
{
    frmMain->edtRotateSpeed->SetValue(20.0);
    Tick(1);
    EXPECT_EQ(frmMain->Lighting->TurnAngle(), 0) << "not rotating";
    frmMain->acRotate->Execute();
    EXPECT_TRUE(frmMain->Cadencer->Enabled());
    Tick(2);
    EXPECT_FLOAT_EQ(frmMain->Lighting->TurnAngle(), 1);
    Tick(2.001);
    EXPECT_FLOAT_EQ(frmMain->Lighting->TurnAngle(), 2);
    frmMain->Camera1->Position()->AssignPoint(3, 4, -5);
    Run("acDefault");
    EXPECT_EQ(frmMain->Lighting->TurnAngle(), 0);
    EXPECT_TRUE(VectorEquals(frmMain->Camera1->Position()->AsVector(), TVector{0, 0, -15, 1}));
}

TEST_F(PreviewTest, TheLampCountOfAChannelShowsItsFirstLampsAndIsReadBack)
{
    frmMain->cmbChannels->SetItemIndex(2);
    frmMain->edtLampCount->SetValue(5.0);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(LampOf(3, i)->Visible(), i <= 5) << "lamp " << i;
        EXPECT_TRUE(LampOf(2, i)->Visible()) << "channel 2, lamp " << i;
    }
    frmMain->cmbChannels->SetItemIndex(0);
    EXPECT_EQ(frmMain->edtLampCount->Value().AsDouble(), 16);
    frmMain->cmbChannels->SetItemIndex(2);
    EXPECT_EQ(frmMain->edtLampCount->Value().AsDouble(), 5);
}

TEST_F(PreviewTest, AChannelBoxShowsAndHidesItsChannel)
{
    auto* box = dynamic_cast<TDBCheckBoxLt*>(frmMain->FindComponent("DBCheckBoxLt2"));
    ASSERT_NE(box, nullptr);
    box->SetChecked(false);
    EXPECT_FALSE(frmMain->ChannelGroup(2)->Visible());
    EXPECT_TRUE(frmMain->ChannelGroup(1)->Visible());
    box->SetChecked(true);
    EXPECT_TRUE(frmMain->ChannelGroup(2)->Visible());
}

// The first click on a window that does not have the focus is the
// operator's too: it toggles the box it falls on.
TEST_F(PreviewTest, AClickTogglesAChannelBoxWhetherOrNotItsWindowHasTheFocus)
{
    auto* box = dynamic_cast<TDBCheckBoxLt*>(frmMain->FindComponent("DBCheckBoxLt2"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frmMain->Widget()));
    ASSERT_FALSE(frmMain->Widget()->isActiveWindow()) << "no window manager made it active";
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(frmMain->ChannelGroup(2)->Visible());

    // Another window has the focus.
    QWidget other;
    other.resize(50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    auto* next = dynamic_cast<TDBCheckBoxLt*>(frmMain->FindComponent("DBCheckBoxLt3"));
    ASSERT_NE(next, nullptr);
    QTest::mouseClick(next->Widget(), Qt::LeftButton, {}, QPoint(6, next->Height() / 2));
    EXPECT_FALSE(next->Checked());
    EXPECT_FALSE(frmMain->ChannelGroup(3)->Visible());
    QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(frmMain->ChannelGroup(2)->Visible());
}

TEST_F(PreviewTest, TheChannelBoxesStandInChannelOrder)
{
    auto* group = dynamic_cast<TWinControl*>(frmMain->FindComponent("gbChannels"));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->ControlCount(), 16);
    for (int c = 1; c <= 16; ++c) {
        auto* box = dynamic_cast<TDBCheckBoxLt*>(group->Controls(c - 1));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Caption(), std::to_string(c));
        EXPECT_EQ(box->Name(), c == 1 ? "chkChannel1" : "DBCheckBoxLt" + std::to_string(c - 1));
        EXPECT_TRUE(box->Checked());
        EXPECT_EQ(box->ValueChecked(), "True");
        EXPECT_EQ(box->ValueUnchecked(), "False");
    }
}

TEST_F(PreviewTest, TheSelectorsAndNumberFieldsTakeNoKeys)
{
    frmMain->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain->Widget(), kPatienceMs));
    for (const char* name : {"cmbChannels", "cmbLamps", "edtLampCount", "edtRotateSpeed"}) {
        auto* edit = dynamic_cast<TCustomDBEditLt*>(frmMain->FindComponent(name));
        ASSERT_NE(edit, nullptr) << name;
        const std::string before = edit->Text();
        edit->SetFocus();
        TypeInto(frmMain->Widget(), "7x");
        EXPECT_EQ(edit->Text(), before) << name;
    }
    EXPECT_EQ(frmMain->cmbChannels->ItemIndex(), 0);
}

// The lamp count and the rotation speed change only through their buttons
// and keys: nothing pasted, dropped or chosen from their menus gets in.
TEST_F(PreviewTest, TheLampCountAndSpeedTakeNothingPastedDroppedOrFromTheirMenus)
{
    frmMain->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmMain->Widget()));
    QApplication::clipboard()->setText("3");
    if (QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText("3", QClipboard::Selection);
    struct {
        const char* Name;
        std::function<void(QWidget*)> Enter;
    } paths[] = {
        {"Ctrl+V", [](QWidget* W) { QTest::keyClick(W, Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"Ctrl+X", [](QWidget* W) { QTest::keyClick(W, Qt::Key_X, Qt::ControlModifier); }},
        {"Shift+Delete", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Delete, Qt::ShiftModifier); }},
        {"Ctrl+Z", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Z, Qt::ControlModifier); }},
        {"menu paste", [](QWidget* W) { ChooseFromContextMenu(W, "edit-paste"); }},
        {"menu cut", [](QWidget* W) { ChooseFromContextMenu(W, "edit-cut"); }},
        {"menu delete", [](QWidget* W) { ChooseFromContextMenu(W, "edit-delete"); }},
        {"menu undo", [](QWidget* W) { ChooseFromContextMenu(W, "edit-undo"); }},
        {"drop", [](QWidget* W) { DropText(W, "3"); }},
        {"middle button", [](QWidget* W) { QTest::mouseClick(W, Qt::MiddleButton, {}, QPoint(5, 5)); }},
    };
    for (TDBNumberEditLt* edit : {frmMain->edtLampCount, frmMain->edtRotateSpeed}) {
        const std::string text = edit->Text();
        const double value = edit->Value().AsDouble();
        for (const auto& path : paths) {
            edit->SetFocus();
            QApplication::processEvents();
            edit->SelectAll();
            path.Enter(edit->Widget());
            EXPECT_EQ(edit->Text(), text) << edit->Name() << ", " << path.Name;
            EXPECT_EQ(edit->Value().AsDouble(), value) << edit->Name() << ", " << path.Name;
        }
    }
    for (int i = 1; i <= 16; ++i)
        EXPECT_TRUE(LampOf(1, i)->Visible()) << "lamp " << i;

    // The Down key steps as the button does.
    frmMain->edtLampCount->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(frmMain->edtLampCount->Widget(), Qt::Key_Down);
    EXPECT_EQ(frmMain->edtLampCount->Value().AsDouble(), 15);
    EXPECT_FALSE(LampOf(1, 16)->Visible());
}

class ColourCommands : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        SetColorDialogHook([this](QColorDialog& Dialog) {
            Offered = Dialog.currentColor();
            Dialog.setCurrentColor(Chosen);
            return Accept;
        });
    }
    void TearDown() override
    {
        SetColorDialogHook(nullptr);
        PreviewTest::TearDown();
    }

    QColor Offered;
    QColor Chosen{10, 200, 30};
    bool Accept = true;
};

TEST_F(ColourCommands, AChosenColourGoesToTheChosenLampAndTheSwatch)
{
    frmMain->cmbChannels->SetItemIndex(4);
    frmMain->cmbLamps->SetItemIndex(6);
    Run("acChangeColor");
    EXPECT_EQ(Offered, QColor(255, 0, 0));
    const TVector green = {10 / 255.0f, 200 / 255.0f, 30 / 255.0f, 1};
    EXPECT_TRUE(VectorEquals(Front(LampOf(5, 7))->Specular()->Color(), green));
    EXPECT_TRUE(VectorEquals(Front(LampOf(5, 7))->Emission()->Color(), green));
    EXPECT_TRUE(VectorEquals(Front(LampOf(5, 8))->Specular()->Color(), TVector{1, 0, 0, 1}));
    EXPECT_EQ(frmMain->shpLampColor->Brush()->Color(), PackRGB(10, 200, 30));
    // Choosing another lamp and back shows each one's colour.
    frmMain->cmbLamps->SetItemIndex(7);
    EXPECT_EQ(frmMain->shpLampColor->Brush()->Color(), PackRGB(255, 0, 0));
    frmMain->cmbLamps->SetItemIndex(6);
    EXPECT_EQ(frmMain->shpLampColor->Brush()->Color(), PackRGB(10, 200, 30));
}

TEST_F(ColourCommands, ACancelledDialogChangesNothing)
{
    Accept = false;
    Run("acChangeColor");
    EXPECT_EQ(frmMain->shpLampColor->Brush()->Color(), PackRGB(255, 0, 0));
    EXPECT_TRUE(VectorEquals(Front(LampOf(1, 1))->Specular()->Color(), TVector{1, 0, 0, 1}));
}

TEST_F(ColourCommands, TheSwatchColourGoesToEveryLampAtFullSize)
{
    frmMain->shpLampColor->Brush()->SetColor(PackRGB(0, 0, 255));
    Run("acSetColorAll");
    for (int c = 1; c <= 16; ++c)
        for (int i = 1; i <= 16; ++i) {
            T3DSprite* lamp = LampOf(c, i);
            ASSERT_TRUE(VectorEquals(Front(lamp)->Specular()->Color(), TVector{0, 0, 1, 1}));
            ASSERT_TRUE(VectorEquals(Front(lamp)->Emission()->Color(), TVector{0, 0, 1, 1}));
            ASSERT_EQ(lamp->Scale()->X(), 1);
        }
}

TEST_F(ColourCommands, RandomColoursDifferFromLampToLamp)
{
    Run("acRandomColor");
    std::set<std::tuple<float, float, float>> colours;
    for (int c = 1; c <= 16; ++c)
        for (int i = 1; i <= 16; ++i) {
            T3DSprite* lamp = LampOf(c, i);
            const TVector colour = Front(lamp)->Specular()->Color();
            for (float part : {colour.X, colour.Y, colour.Z}) {
                ASSERT_GE(part, 0);
                ASSERT_LT(part, 1);
            }
            ASSERT_EQ(colour.W, 1);
            ASSERT_TRUE(VectorEquals(Front(lamp)->Emission()->Color(), colour));
            ASSERT_EQ(lamp->Scale()->Y(), 1);
            colours.insert({colour.X, colour.Y, colour.Z});
        }
    EXPECT_GT(colours.size(), 250u);
}

} // namespace
