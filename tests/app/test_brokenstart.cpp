// A start whose creation steps stopped half-way: no database, or a glow
// picture that cannot be read. The window is up without (all of) its lamps
// and without a chosen channel, and every command of the preview column and
// of the scene editing window leaves alone what was never made.
#include <QColorDialog>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "app/fEdit.h"
#include "app/fProgramm.h"
#include "app/fSplash.h"
#include "app/scenefile.h"
#include "dbcontrols/dbcheckboxlt.h"
#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/dbnumberedit.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/dialogs.h"
#include "scene3d/cadencer/cadencer.h"
#include "tests/app/scenetesting.h"

namespace {

TDBCheckBoxLt* ChannelBox(int Channel)
{
    return static_cast<TDBCheckBoxLt*>(frmMain->gbChannels->Controls(Channel - 1));
}

class BrokenStart : public SceneTest {
protected:
    // Each test makes its own trouble, then starts the program.
    void SetUp() override
    {
        InitLightingResources();
        FWorkingFolder = std::filesystem::current_path();
        SetColorDialogHook([](QColorDialog& Dialog) {
            Dialog.setCurrentColor(Qt::green);
            return true;
        });
    }
    void TearDown() override
    {
        SetColorDialogHook(nullptr);
        SceneTest::TearDown();
        std::filesystem::current_path(FWorkingFolder);
    }

    // The lamps, their commands, the selectors, the channel boxes and the
    // mouse in the viewer, each once.
    void RunEveryHandler()
    {
        Asked.clear();
        for (const char* action : {"acView", "acRotate", "acDefault", "acChangeColor", "acRandomColor",
                                   "acSetColorAll"})
            Run(action);
        for (int k = 1; k <= 6; ++k)
            Tick(k);
        frmMain->edtLampCount->SetValue(3.0);
        frmMain->cmbLamps->SetItemIndex(4);
        frmMain->cmbChannels->SetItemIndex(5);
        frmMain->edtLampCount->SetValue(2.0);
        frmMain->edtRotateSpeed->SetValue(20.0);
        for (int c = 1; c <= 16; ++c) {
            ChannelBox(c)->SetChecked(false);
            ChannelBox(c)->SetChecked(true);
        }
        frmMain->SceneViewerMouseDown(nullptr, mbRight, TShiftState{ssRight}, 135, 131);
        frmMain->SceneViewerMouseMove(nullptr, TShiftState{ssLeft}, 10, 10);
        frmMain->SceneViewerMouseMove(nullptr, TShiftState{ssRight, ssShift, ssCtrl, ssAlt}, 20, 20);
        Run("acHelp");
        bool aboutShown = false;
        QTimer::singleShot(0, [&] {
            aboutShown = frmSplash && frmSplash->Modal();
            if (frmSplash)
                frmSplash->Close();
        });
        Run("acAbout");
        EXPECT_TRUE(aboutShown);
        EXPECT_TRUE(Asked.empty()) << Asked.front().Text;
        EXPECT_FALSE(frmMain->Cadencer->Enabled());
    }

    // What saving into FileName raised.
    std::string SaveError(const std::string& FileName)
    {
        try {
            Save(FileName);
        } catch (const Exception& e) {
            return e.Message();
        }
        return "";
    }

    // A scene file of 16 whole records: channel 5 hidden, lamp i of every
    // channel at (i, 2i, 3i), channel 1 turned by 30 degrees with 4 lamps
    // shown.
    std::string GoodSceneFile() const
    {
        const std::string name = Dir.File("good.vkt");
        std::string bytes;
        for (int j = 0; j < kSceneGroups; ++j) {
            TSceneRecord record;
            record.Visible = j != 4;
            record.LampCount = j == 0 ? 4 : 16;
            record.TurnAngle = j == 0 ? 30 : 0;
            for (int i = 0; i < kSceneLamps; ++i)
                record.Positions[i] = {float(i), float(2 * i), float(3 * i)};
            const TSceneRecordBytes packed = PackSceneRecord(record);
            bytes.append(packed.begin(), packed.end());
        }
        SetContents(name, bytes);
        return name;
    }

    // Saving, opening and the scene editing window's commands. Saving
    // raises that the scene is not whole and touches no file; opening sets what was
    // made and the channel boxes; the window places and turns what was made.
    void RunSceneCommands()
    {
        Asked.clear();
        EXPECT_EQ(SaveError(SceneFile), kSceneIncomplete);
        EXPECT_FALSE(std::filesystem::exists(SceneFile)) << "no empty file left behind";
        const std::string older = GoodSceneFile();
        const std::string olderBytes = Contents(older);
        EXPECT_EQ(SaveError(older), kSceneIncomplete);
        EXPECT_EQ(Contents(older), olderBytes) << "an existing file keeps what it held";

        Asked.clear();
        Open(older);
        EXPECT_FALSE(ChannelBox(5)->Checked());
        EXPECT_TRUE(ChannelBox(6)->Checked());
        if (T3DDummyCube* group = frmMain->ChannelGroup(0)) {
            EXPECT_EQ(group->TurnAngle(), 30);
        }
        if (T3DSprite* lamp = frmMain->Lamp(0, 0)) {
            EXPECT_TRUE(VectorEquals(lamp->Position()->XYZ(), TAffineVector{0, 0, 0}));
        }

        Run("acEdit");
        ASSERT_NE(frmEdit, nullptr);
        EXPECT_TRUE(frmEdit->Visible());
        frmEdit->edtLineBeginX->SetValue(1.0);
        frmEdit->edtLineEndX->SetValue(2.0);
        frmEdit->edtLineRotateAngle->SetValue(45.0);
        frmEdit->SpeedButton1->Click();
        frmEdit->edtCircleRadius->SetValue(2.0);
        for (int axis = 0; axis < 3; ++axis) {
            frmEdit->cmbCircleDirection->SetItemIndex(axis);
            frmEdit->btnCircle->Click();
        }
        for (int c = 0; c < 16; ++c)
            frmEdit->cmbChannels->SetItemIndex(c);
        frmEdit->cmbChannels->SetItemIndex(0);
        frmEdit->SpeedButton1->Click();
        if (T3DSprite* lamp = frmMain->Lamp(0, 0)) {
            EXPECT_EQ(lamp->Position()->X(), -1) << "the line starts at the negated start";
        }
        if (T3DDummyCube* group = frmMain->ChannelGroup(0)) {
            EXPECT_EQ(group->PitchAngle(), 45);
        }
        frmEdit->Close();
        EXPECT_EQ(frmEdit, nullptr);
        EXPECT_TRUE(Asked.empty()) << Asked.front().Text;
    }

    std::filesystem::path FWorkingFolder;
};

TEST_F(BrokenStart, WithoutADatabaseNoLampIsMade)
{
    setenv("LIGHTING_DATABASE", Dir.File("missing.gdb").c_str(), 1);
    StartProgram();
    ASSERT_EQ(Asked.size(), 1u) << "the connection's error";
    EXPECT_EQ(frmMain->Lighting->GetChildCount(), 0);
    EXPECT_EQ(frmMain->cmbChannels->ItemIndex(), -1);
    RunEveryHandler();
    EXPECT_TRUE(frmMain->Playlist.empty());
    RunSceneCommands();
    // Programming needs the database: its error, and no window.
    EXPECT_THROW(Run("acProgramm"), Exception);
    EXPECT_EQ(frmProgramm, nullptr);
    Run("acExit");
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(BrokenStart, AnUnreadableGlowPictureStopsTheSceneWithTheLoadersError)
{
    ASSERT_EQ(RunCreateDatabase(SourceFile("resources/lighting.sql"), Dir.File("lighting.gdb")), 0);
    setenv("LIGHTING_DATABASE", Dir.File("lighting.gdb").c_str(), 1);
    // The working folder's picture is taken before the one beside the program.
    std::filesystem::current_path(Dir.Path());
    std::ofstream(Dir.File("texture.bmp")) << "BM not a picture";
    StartProgram();
    ASSERT_EQ(Asked.size(), 1u) << "the loader's error";
    EXPECT_EQ(Asked.front().Text, "Bitmap image is not valid");
    // The first group was made; its first lamp, whose picture failed to
    // load, is gone with the error.
    ASSERT_EQ(frmMain->Lighting->GetChildCount(), 1);
    EXPECT_EQ(frmMain->ChannelGroup(0)->GetChildCount(), 0);
    EXPECT_EQ(frmMain->cmbChannels->ItemIndex(), -1);
    // The lamps that were made still play.
    SeedScheme(1, {1});
    AddProgrammeRow(1, 1);
    RunEveryHandler();
    EXPECT_EQ(frmMain->Playlist.size(), 1u);
    RunSceneCommands();
    EXPECT_EQ(frmMain->ChannelGroup(0)->GetChildCount(), 0) << "the opened scene shows nothing never made";
    // The pending programme row is saved first, as the operator answers.
    Answer = IDYES;
    bool programming = false;
    QTimer::singleShot(0, [&] {
        programming = frmProgramm && frmProgramm->Modal();
        if (frmProgramm)
            frmProgramm->Close();
    });
    Run("acProgramm");
    EXPECT_TRUE(programming);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Сохранить все изменения ?");
    Run("acExit");
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
