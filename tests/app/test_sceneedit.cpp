// The scene editing window on the program's main window.
#include <QApplication>
#include <QImage>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

#include "app/fEdit.h"
#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/dbnumberedit.h"
#include "platform/ui/extctrls.h"
#include "app/lampplacement.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/inouterror.h"
#include "tests/app/captionfit.h"
#include "tests/app/maingridtesting.h"
#include "tests/app/scenetesting.h"
#include "tests/app/xserverview.h"

namespace {

class SceneEditTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        frmMain->acView->Execute();
        Run("acEdit");
        ASSERT_NE(frmEdit, nullptr);
    }

    // Lamp I (from 1) of the channel chosen in the window.
    static TAffineVector Placed(int Channel, int I) { return LampOf(Channel, I)->Position()->XYZ(); }
    static void ExpectAt(int Channel, int I, const TAffineVector& P)
    {
        SCOPED_TRACE("channel " + std::to_string(Channel) + " lamp " + std::to_string(I));
        const TAffineVector placed = Placed(Channel, I);
        EXPECT_NEAR(placed.X, P.X, 1e-5);
        EXPECT_NEAR(placed.Y, P.Y, 1e-5);
        EXPECT_NEAR(placed.Z, P.Z, 1e-5);
    }
    // The window's channel, and N lamps of it shown through the main window.
    static void ChooseChannel(int Channel, int LampCount)
    {
        frmEdit->cmbChannels->SetItemIndex(Channel - 1);
        frmMain->edtLampCount->SetValue(static_cast<double>(LampCount));
    }
};

TEST_F(SceneEditTest, OpensBesideTheMainWindowOnTheLineWithChannelOneAndStaysOnTop)
{
    EXPECT_EQ(frmMain->acView->ImageIndex(), 8) << "the stop step runs first";
    EXPECT_TRUE(frmEdit->Visible());
    EXPECT_EQ(frmEdit->Caption(), " Редактирование сцены");
    EXPECT_EQ(frmEdit->FormStyle(), fsStayOnTop);
    EXPECT_EQ(frmEdit->ClientWidth(), 232);
    EXPECT_EQ(frmEdit->ClientHeight(), 228);
    EXPECT_EQ(frmEdit->Left(), frmMain->Left() + 60);
    EXPECT_EQ(frmEdit->Top(), frmMain->Top() + 100);
    EXPECT_EQ(frmEdit->pgcFigure->ActivePage(), frmEdit->tsLine);
    for (const TDBComboBoxLt* combo : {frmEdit->cmbChannels, frmEdit->cmbLineRotateDirection,
                                       frmEdit->cmbCircleDirection, frmEdit->cmbCircleRotateDirection})
        EXPECT_EQ(combo->ItemIndex(), 0) << combo->Name();
    for (const TDBNumberEditLt* edit : {frmEdit->edtLineBeginX, frmEdit->edtLineEndZ, frmEdit->edtCircleRadius,
                                        frmEdit->edtCircleRotateAngle}) {
        EXPECT_EQ(edit->Value().AsDouble(), 0) << edit->Name();
        EXPECT_EQ(edit->Text(), "0.00") << edit->Name();
    }
    EXPECT_EQ(Describe(ClippedCaptions(*frmEdit)), "");
}

// A label paints its colour behind its caption; on a page that is the
// page's own, with no band of another grey around the text (as the X server
// shows the window).
TEST_F(SceneEditTest, TheLabelsOnThePagesPaintThePagesColour)
{
    const TXServerView server;
    for (const char* name : {"lblLineRotateAxis", "lblCircleRadius", "lblRectangle"}) {
        SCOPED_TRACE(name);
        auto* label = dynamic_cast<TLabel*>(frmEdit->FindComponent(name));
        ASSERT_NE(label, nullptr);
        TWinControl* page = label->Parent();
        while (!dynamic_cast<TTabSheet*>(page))
            page = page->Parent();
        // The label's top left corner, above its text, and the page's
        // bottom right corner, where no control stands.
        const TPoint corner = frmEdit->ScreenToClient(label->ClientToScreen(Point(0, 0)));
        const TPoint free = frmEdit->ScreenToClient(page->ClientToScreen(Point(page->Width() - 4, page->Height() - 4)));
        const QRect area(corner.X, corner.Y, label->Width(), label->Height());
        const QImage before = server.Image(frmEdit->Widget()->winId());
        const bool switched = frmEdit->pgcFigure->ActivePage() != page;
        frmEdit->pgcFigure->SetActivePage(static_cast<TTabSheet*>(page));
        // Shown once the label's text is there, where another page showed
        // something else.
        QImage shot;
        const auto painted = [&] {
            shot = server.Image(frmEdit->Widget()->winId());
            if (shot.isNull() || (switched && shot.copy(area) == before.copy(area)))
                return false;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (shot.pixelColor(x, y).lightness() < 100)
                        return true;
            return false;
        };
        ASSERT_TRUE(RunUntil(painted));
        EXPECT_EQ(shot.pixelColor(corner.X, corner.Y).name().toStdString(),
                  shot.pixelColor(free.X, free.Y).name().toStdString());
    }
}

TEST_F(SceneEditTest, ClosingFreesTheWindowAndTheCommandMakesANewOne)
{
    TfrmEdit* first = frmEdit;
    Run("acEdit");
    EXPECT_EQ(frmEdit, first) << "an open window is shown again";
    frmEdit->Close();
    EXPECT_EQ(frmEdit, nullptr);
    ASSERT_TRUE(RunUntil([] { return Application->FindComponent("frmEdit") == nullptr; }));
    Run("acEdit");
    ASSERT_NE(frmEdit, nullptr);
    EXPECT_TRUE(frmEdit->Visible());
}

TEST_F(SceneEditTest, TheChannelFollowsIntoTheMainWindowAndKeysAreDiscarded)
{
    frmMain->cmbChannels->SetItemIndex(6);
    frmMain->edtLampCount->SetValue(5.0);
    frmMain->cmbChannels->SetItemIndex(0);
    frmEdit->cmbChannels->SetItemIndex(6);
    EXPECT_EQ(frmMain->cmbChannels->ItemIndex(), 6);
    EXPECT_EQ(frmMain->cmbChannels->Text(), "7");
    EXPECT_EQ(frmMain->edtLampCount->Value().AsDouble(), 5);

    frmEdit->Show();
    QTest::keyClick(frmEdit->cmbChannels->Widget(), Qt::Key_3);
    QTest::keyClick(frmEdit->cmbLineRotateDirection->Widget(), Qt::Key_Z);
    EXPECT_EQ(frmEdit->cmbChannels->ItemIndex(), 6);
    EXPECT_EQ(frmEdit->cmbLineRotateDirection->ItemIndex(), 0);
}

TEST_F(SceneEditTest, TheLineSpansTheShownLampsAndTheOthersContinueIt)
{
    for (const int n : {4, 1}) {
        SCOPED_TRACE("lamp count " + std::to_string(n));
        ChooseChannel(3, n);
        frmEdit->edtLineEndX->SetValue(3.0);
        frmEdit->SpeedButton1->Click();
        const float step = n == 4 ? 1 : 3;
        for (int i = 1; i <= 16; ++i)
            ExpectAt(3, i, {-step * (i - 1), 0, 0});
    }
    ExpectAt(2, 1, {3.25f, 3.75f, 0});
}

// Opening a scene shows the chosen channel's lamp count, as choosing the
// channel does, so the line spans the lamps the file shows; a file that ends
// early does so for the records it holds.
TEST_F(SceneEditTest, AnOpenedSceneGivesTheLineTheChosenChannelsLampCount)
{
    struct TOpenCase {
        const char* Name;
        std::size_t Length;
        bool Raises;
    };
    const TOpenCase cases[] = {
        {"a whole file", 16 * kSceneRecordSize, false},
        {"a file that ends in record 2", kSceneRecordSize + 100, true},
    };
    for (const TOpenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ChooseChannel(1, 16);
        Save(SceneFile);
        std::string bytes = Contents(SceneFile);
        bytes[1] = 4;  // channel 1 shows 4 lamps
        SetContents(SceneFile, bytes.substr(0, c.Length));
        if (c.Raises)
            EXPECT_THROW(Open(SceneFile), EInOutError);
        else
            Open(SceneFile);
        EXPECT_EQ(frmMain->edtLampCount->Value().AsDouble(), 4);
        frmEdit->edtLineEndX->SetValue(6.0);
        frmEdit->SpeedButton1->Click();
        for (int i = 1; i <= 4; ++i)
            ExpectAt(1, i, {-2.0f * static_cast<float>(i - 1), 0, 0});
        for (int i = 1; i <= 16; ++i)
            EXPECT_EQ(LampOf(1, i)->Visible(), i <= 4) << i;
    }
}

// A field left blank holds no number; the commands take it as the 0 the
// fields start at.
TEST_F(SceneEditTest, AFieldLeftBlankCountsAsZero)
{
    ChooseChannel(3, 4);
    T3DDummyCube* group = frmMain->ChannelGroup(2);
    group->SetTurnAngle(10);
    frmEdit->edtLineBeginX->SetValue(1.0);
    frmEdit->edtLineEndX->SetValue(3.0);
    frmEdit->cmbLineRotateDirection->SetItemIndex(1);
    frmEdit->edtLineRotateAngle->SetText("");
    // Emptied by the user.
    frmEdit->edtLineBeginX->SetFocus();
    QApplication::processEvents();
    frmEdit->edtLineBeginX->SelectAll();
    QTest::keyClick(frmEdit->edtLineBeginX->Widget(), Qt::Key_Delete);
    ASSERT_EQ(frmEdit->edtLineBeginX->Text(), "");
    ASSERT_TRUE(frmEdit->edtLineBeginX->Value().IsNull());
    frmEdit->SpeedButton1->Click();
    for (int i = 1; i <= 16; ++i)
        ExpectAt(3, i, {-1.0f * (i - 1), 0, 0});
    EXPECT_EQ(group->TurnAngle(), 0);
}

TEST_F(SceneEditTest, TheCircleSpreadsTheShownLampsEvenlyAndTheOthersGoRoundAgain)
{
    ChooseChannel(5, 4);
    frmEdit->pgcFigure->SetActivePageIndex(1);
    frmEdit->edtCircleRadius->SetValue(2.0);
    frmEdit->cmbCircleDirection->SetItemIndex(2);
    frmEdit->btnCircle->Click();
    const TAffineVector round[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}};
    for (int i = 1; i <= 16; ++i)
        ExpectAt(5, i, round[(i - 1) % 4]);
}

TEST_F(SceneEditTest, TheAngleGoesToTheChosenAxisOnly)
{
    T3DDummyCube* group = frmMain->ChannelGroup(0);
    group->SetPitchAngle(5);
    group->SetTurnAngle(6);
    group->SetRollAngle(7);
    frmEdit->cmbLineRotateDirection->SetItemIndex(1);
    frmEdit->edtLineRotateAngle->SetValue(30.0);
    frmEdit->SpeedButton1->Click();
    EXPECT_EQ(group->PitchAngle(), 5);
    EXPECT_EQ(group->TurnAngle(), 30);
    EXPECT_EQ(group->RollAngle(), 7);
    frmEdit->cmbCircleRotateDirection->SetItemIndex(2);
    frmEdit->edtCircleRotateAngle->SetValue(-45.0);
    frmEdit->btnCircle->Click();
    EXPECT_EQ(group->PitchAngle(), 5);
    EXPECT_EQ(group->TurnAngle(), 30);
    EXPECT_EQ(group->RollAngle(), -45);
}

TEST_F(SceneEditTest, ACircleWithNoLampShownPutsEveryLampAtTheStartAndSavesAFileThatOpens)
{
    // A scene file is how a lamp count of 0 reaches the main window.
    Save(SceneFile);
    std::string bytes = Contents(SceneFile);
    bytes[1] = 0;
    SetContents(SceneFile, bytes);
    Open(SceneFile);
    frmEdit->cmbChannels->SetItemIndex(1);
    frmEdit->cmbChannels->SetItemIndex(0);
    ASSERT_EQ(frmMain->edtLampCount->Value().AsDouble(), 0);

    frmEdit->edtCircleRadius->SetValue(2.0);
    frmEdit->cmbCircleDirection->SetItemIndex(2);
    frmEdit->btnCircle->Click();
    for (int i = 1; i <= 16; ++i)
        ExpectAt(1, i, {2, 0, 0});
    Save(SceneFile);
    EXPECT_NO_THROW(Open(SceneFile));
    ExpectAt(1, 16, {2, 0, 0});
}

// What a field is given: typed as the operator types, or put there by code
// (as the calculator does), which the field's range does not limit.
struct TEntry {
    const char* Label;
    std::string Typed;
    double Value;
};

TEntry Opposite(const TEntry& Entry)
{
    TEntry opposite = Entry;
    opposite.Value = -Entry.Value;
    if (!Entry.Typed.empty())
        opposite.Typed = Entry.Typed[0] == '-' ? Entry.Typed.substr(1) : "-" + Entry.Typed;
    return opposite;
}

void Enter(TDBNumberEditLt* Edit, const TEntry& Entry)
{
    if (Entry.Typed.empty()) {
        Edit->SetValue(Entry.Value);
        return;
    }
    Edit->SetFocus();
    Edit->SelectAll();
    TypeInto(frmEdit->Widget(), Entry.Typed.c_str());
}

// Every angle and lamp position of channel Channel, in file order.
std::vector<float> SceneNumbers(int Channel)
{
    T3DDummyCube* group = frmMain->ChannelGroup(Channel - 1);
    std::vector<float> numbers{group->PitchAngle(), group->TurnAngle(), group->RollAngle()};
    for (int i = 0; i < 16; ++i)
        for (int axis = 0; axis < 3; ++axis)
            numbers.push_back(frmMain->Lamp(Channel - 1, i)->Position()->XYZ()[axis]);
    return numbers;
}

bool AllFinite(const std::vector<float>& Numbers)
{
    for (const float n : Numbers)
        if (!std::isfinite(n))
            return false;
    return true;
}

TEST_F(SceneEditTest, WhateverTheFieldsAreGivenTheLampsStayFiniteAndEverySavedSceneOpensAgain)
{
    frmEdit->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frmEdit->Widget()));
    const std::string nines(43, '9');
    const TEntry entries[] = {{"43 nines", nines, 0},
                              {"minus 43 nines", "-" + nines, 0},
                              {"1E300 from code", "", 1e300},
                              {"-1E39 from code", "", -1e39}};
    TDBNumberEditLt* const line[] = {frmEdit->edtLineBeginX, frmEdit->edtLineBeginY, frmEdit->edtLineBeginZ,
                                     frmEdit->edtLineRotateAngle};
    TDBNumberEditLt* const lineEnd[] = {frmEdit->edtLineEndX, frmEdit->edtLineEndY, frmEdit->edtLineEndZ};
    TDBNumberEditLt* const circle[] = {frmEdit->edtCircleX, frmEdit->edtCircleY, frmEdit->edtCircleZ,
                                       frmEdit->edtCircleRadius, frmEdit->edtCircleRotateAngle};
    // The start of the line gets the entry, its end the opposite, so that
    // the step between lamps is as long as it gets.
    for (const TEntry& entry : entries) {
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(std::string(entry.Label) + ", axis " + std::to_string(axis));
            ChooseChannel(2, 2);
            frmEdit->pgcFigure->SetActivePage(frmEdit->tsLine);
            for (TDBNumberEditLt* edit : line)
                Enter(edit, entry);
            for (TDBNumberEditLt* edit : lineEnd)
                Enter(edit, Opposite(entry));
            frmEdit->cmbLineRotateDirection->SetItemIndex(axis);
            frmEdit->SpeedButton1->Click();
            EXPECT_TRUE(AllFinite(SceneNumbers(2)));

            ChooseChannel(3, 1);
            frmEdit->pgcFigure->SetActivePageIndex(1);
            for (TDBNumberEditLt* edit : circle)
                Enter(edit, entry);
            frmEdit->cmbCircleDirection->SetItemIndex(axis);
            frmEdit->cmbCircleRotateDirection->SetItemIndex(axis);
            frmEdit->btnCircle->Click();
            EXPECT_TRUE(AllFinite(SceneNumbers(3)));

            const std::vector<float> saved2 = SceneNumbers(2);
            const std::vector<float> saved3 = SceneNumbers(3);
            Save(SceneFile);
            Open(SceneFile);
            EXPECT_TRUE(Asked.empty()) << Asked.front().Text;
            EXPECT_EQ(SceneNumbers(2), saved2);
            EXPECT_EQ(SceneNumbers(3), saved3);
        }
    }

    // A number that is none stops at the window: nothing of it reaches the
    // scene, and the group turns as before.
    ChooseChannel(1, 4);
    frmEdit->pgcFigure->SetActivePage(frmEdit->tsLine);
    const std::vector<float> before = SceneNumbers(1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (TDBNumberEditLt* edit : {frmEdit->edtLineEndX, frmEdit->edtLineRotateAngle}) {
        SCOPED_TRACE(edit->Name());
        for (TDBNumberEditLt* other : line)
            other->SetValue(0.0);
        for (TDBNumberEditLt* other : lineEnd)
            other->SetValue(0.0);
        edit->SetValue(nan);
        try {
            frmEdit->SpeedButton1->Click();
            ADD_FAILURE() << "no error";
        } catch (const EInvalidOp& e) {
            EXPECT_EQ(e.Message(), kNotFinite);
        }
        const std::vector<float> after = SceneNumbers(1);
        EXPECT_TRUE(AllFinite(after));
        EXPECT_EQ(std::vector<float>(after.begin(), after.begin() + 3),
                  std::vector<float>(before.begin(), before.begin() + 3))
            << "the angles";
    }
    frmEdit->cmbLineRotateDirection->SetItemIndex(0);
    frmEdit->edtLineRotateAngle->SetValue(90.0);
    frmEdit->SpeedButton1->Click();
    EXPECT_EQ(frmMain->ChannelGroup(0)->PitchAngle(), 90);
    for (const TVector& row : frmMain->ChannelGroup(0)->AbsoluteMatrix())
        EXPECT_TRUE(std::isfinite(row.X) && std::isfinite(row.Y) && std::isfinite(row.Z));
}

} // namespace
