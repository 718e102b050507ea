/*
 * Checks SaveSceneFile and OpenSceneFile against a fixture scene of 16 dummy-cube groups, each
 * holding 16 sprite lamps. Saving writes one fixed-size record per group, in group order, with the
 * group's visibility, a byte for its shown lamps, its three angles and every lamp's position; the
 * tests read these bytes back by offset with FloatAt. Opening goes through the fixture's Open,
 * which logs each Show callback as a (channel, visible) pair, counts Reset callbacks and turns an
 * EInOutError into its message. Other tests truncate, corrupt or block the file and check what
 * stays set.
 */
#include "app/scenefile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/inouterror.h"
#include "scene3d/objects/dummycube.h"
#include "scene3d/objects/sprite.h"
#include "tests/support/testsupport.h"

namespace {

// 16 groups of 16 lamps under a root, each lamp at its own place.
class SceneFileTest : public ::testing::Test {
protected:
    // FRoot is built from &FOwner in the initializer list, which works only because FOwner is
    // declared before FRoot.
    SceneFileTest() : FRoot(new T3DDummyCube(&FOwner))
    {
        // Lamp i of group j sits at (j, i, 0.25·(i+j)), so every position is distinct and can be
        // recognised in the file; for example, lamp 15 of group 3 is at (3, 15, 4.5).
        for (int j = 0; j < kSceneGroups; ++j) {
            auto* group = FRoot->CreateChild<T3DDummyCube>();
            for (int i = 0; i < kSceneLamps; ++i)
                group->CreateChild<T3DSprite>()->Position()->AssignPoint(j, i, 0.25f * (i + j));
        }
    }

    T3DBaseSceneObject* Group(int J) const { return FRoot->GetChild(J); }
    T3DBaseSceneObject* Lamp(int J, int I) const { return Group(J)->GetChild(I); }

    // Reads the whole file as raw bytes, so offsets in the tests count from the first record.
    std::string Contents() const
    {
        std::ifstream in(FileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the file with exactly these bytes, which is how tests truncate or corrupt a saved
    // scene.
    void SetContents(const std::string& Bytes) const { std::ofstream(FileName, std::ios::binary) << Bytes; }

    // Opens FileName, noting what Show and Reset heard; the error raised, if any.
    std::string Open()
    {
        // An empty return means the open succeeded; any other I/O error type is not caught here
        // and fails the test.
        try {
            OpenSceneFile(
                FileName, *FRoot, [this](int channel, bool visible) { Shown.push_back({channel, visible}); },
                [this](T3DBaseSceneObject&) { ++Resets; });
        } catch (const EInOutError& e) {
            return e.Message();
        }
        return "";
    }

    TComponent FOwner{nullptr};
    T3DDummyCube* FRoot;
    // Dir must come before FileName, because FileName's initializer asks Dir for a path.
    TTempDir Dir;
    const std::string FileName = Dir.File("scene.vkt");
    // One entry per Show callback, in call order; the tests expect the index to match the channel.
    std::vector<std::pair<int, bool>> Shown;
    int Resets = 0;
};

// Copies the four bytes into a float instead of casting the pointer, since At need not be aligned
// for a float.
float FloatAt(const std::string& Bytes, std::size_t At)
{
    float value;
    std::memcpy(&value, Bytes.data() + At, sizeof value);
    return value;
}

TEST_F(SceneFileTest, SavesEachGroupAsARecordOfItsOwn)
{
    Group(2)->SetVisible(false);
    Group(3)->SetTurnAngle(30);
    for (int i = 5; i < kSceneLamps; ++i)
        Lamp(3, i)->SetVisible(false);
    SaveSceneFile(FileName, *FRoot);

    const std::string bytes = Contents();
    // 16 records of 208 bytes: 16 header bytes plus 16 lamps × 12 bytes of position.
    ASSERT_EQ(bytes.size(), 3328u);
    for (int j = 0; j < kSceneGroups; ++j) {
        SCOPED_TRACE("group " + std::to_string(j));
        // For example, group 3 starts at 3 × 208 = 624, so its turn angle is at 632 and lamp 15's
        // X is at 624 + 16 + 180 = 820.
        const std::size_t at = j * kSceneRecordSize;
        EXPECT_EQ(bytes[at], j == 2 ? 0 : 1);
        // The second byte is 5 when lamps 5 to 15 are hidden, and 16 when every lamp is shown.
        EXPECT_EQ(bytes[at + 1], j == 3 ? 5 : 16);
        EXPECT_EQ(FloatAt(bytes, at + 8), j == 3 ? 30 : 0);
        // Hidden lamps keep their place in the file.
        EXPECT_EQ(FloatAt(bytes, at + 16 + 12 * 15), j);
        EXPECT_EQ(FloatAt(bytes, at + 20 + 12 * 15), 15);
        EXPECT_EQ(FloatAt(bytes, at + 24 + 12 * 15), 0.25f * (15 + j));
    }
}

TEST_F(SceneFileTest, OpeningSetsAnglesPositionsAndShownLampsGroupByGroup)
{
    Group(4)->SetVisible(false);
    Group(6)->SetPitchAngle(10);
    Group(6)->SetTurnAngle(20);
    Group(6)->SetRollAngle(-30);
    Lamp(7, 0)->Position()->AssignPoint(-1, -2, -3);
    for (int i = 4; i < kSceneLamps; ++i)
        Lamp(8, i)->SetVisible(false);
    for (int i = 0; i < kSceneLamps; ++i)
        Lamp(9, i)->SetVisible(false);
    SaveSceneFile(FileName, *FRoot);

    // Scramble the scene, then open the file over it.
    for (int j = 0; j < kSceneGroups; ++j) {
        Group(j)->SetVisible(true);
        Group(j)->SetRollAngle(45);
        for (int i = 0; i < kSceneLamps; ++i) {
            Lamp(j, i)->Position()->AssignPoint(100, 100, 100);
            Lamp(j, i)->SetVisible(true);
        }
    }
    // Every group was scrambled, so each value checked below can only have come from the file.
    EXPECT_EQ(Open(), "");

    EXPECT_EQ(Shown.size(), 16u);
    EXPECT_EQ(Shown[4], std::make_pair(4, false));
    EXPECT_EQ(Shown[5], std::make_pair(5, true));
    EXPECT_FALSE(Group(4)->Visible());
    // Reset runs once for each of the 256 lamps, including hidden ones.
    EXPECT_EQ(Resets, 256);
    EXPECT_EQ(Group(6)->PitchAngle(), 10);
    EXPECT_EQ(Group(6)->TurnAngle(), 20);
    EXPECT_EQ(Group(6)->RollAngle(), -30);
    // Group 5 was scrambled to roll 45, and the saved 0 was restored.
    EXPECT_EQ(Group(5)->RollAngle(), 0);
    EXPECT_EQ(Lamp(7, 0)->Position()->XYZ().X, -1);
    EXPECT_EQ(Lamp(7, 0)->Position()->XYZ().Z, -3);
    EXPECT_EQ(Lamp(12, 15)->Position()->Y(), 15);
    for (int i = 0; i < kSceneLamps; ++i) {
        // Group 8 had lamps 4 and up hidden, so only the first four come back shown.
        EXPECT_EQ(Lamp(8, i)->Visible(), i < 4) << i;
        EXPECT_FALSE(Lamp(9, i)->Visible()) << i;
        EXPECT_TRUE(Lamp(10, i)->Visible()) << i;
    }
}

TEST_F(SceneFileTest, AFileThatEndsEarlyStopsAfterItsLastWholeRecord)
{
    Group(14)->SetVisible(false);
    Group(15)->SetVisible(false);
    SaveSceneFile(FileName, *FRoot);
    // Cutting one byte leaves 15 whole records and a short 16th.
    SetContents(Contents().substr(0, 3327));
    Group(14)->SetVisible(true);
    Group(15)->SetVisible(true);
    Group(15)->SetTurnAngle(50);

    EXPECT_EQ(Open(), "Read beyond end of file");
    EXPECT_EQ(Shown.size(), 15u);
    EXPECT_FALSE(Group(14)->Visible()) << "what was read stays set";
    EXPECT_TRUE(Group(15)->Visible());
    EXPECT_EQ(Group(15)->TurnAngle(), 0) << "the angles of the group being read go to 0 first";
    // Only the 15 complete groups had their lamps reset.
    EXPECT_EQ(Resets, 15 * 16);
}

TEST_F(SceneFileTest, ARecordWithANonFiniteNumberIsRefusedBeforeAnythingOfItIsSet)
{
    SaveSceneFile(FileName, *FRoot);
    std::string bytes = Contents();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    bytes[3 * kSceneRecordSize] = 0;  // group 4 hidden, and its first angle NaN
    // The NaN goes at offset 4, the first float after the two flag bytes and before the turn angle
    // at 8.
    std::memcpy(bytes.data() + 3 * kSceneRecordSize + 4, &nan, sizeof nan);
    SetContents(bytes);
    Lamp(3, 0)->Position()->AssignPoint(7, 7, 7);

    EXPECT_EQ(Open(), "Invalid data in file");
    // Records 0 to 2 were applied before record 3 was refused.
    EXPECT_EQ(Shown.size(), 3u);
    EXPECT_TRUE(Group(3)->Visible());
    EXPECT_EQ(Group(3)->PitchAngle(), 0);
    // Lamp positions of the refused record were left alone, not overwritten with the file's
    // values.
    EXPECT_EQ(Lamp(3, 0)->Position()->X(), 7);
    // The group turns as before: its orientation was not spoilt.
    Group(3)->SetTurnAngle(90);
    EXPECT_FALSE(std::isnan(Group(3)->AbsoluteMatrix()[0].X));
}

TEST_F(SceneFileTest, AFileThatCannotBeOpenedOrCreatedSetsNothing)
{
    Group(0)->SetTurnAngle(25);
    // The missing file's error message is the system's text for ENOENT, and no group was touched.
    EXPECT_EQ(Open(), std::strerror(ENOENT));
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(Group(0)->TurnAngle(), 25);
    // Saving into a folder that does not exist fails rather than creating it.
    EXPECT_THROW(SaveSceneFile(Dir.File("no-such-folder/scene.vkt"), *FRoot), EInOutError);
}

// A scene that would not open again, or that was never built whole, is not
// written: the file that was there keeps its bytes, and no file is made.
TEST_F(SceneFileTest, WhatWouldNotOpenAgainIsNotWrittenAndTheOldFileStays)
{
    SaveSceneFile(FileName, *FRoot);
    const std::string before = Contents();
    const std::string fresh = Dir.File("fresh.vkt");

    // A NaN position would not survive a later open, so saving refuses it with ioInvalidData, both
    // over an existing file and for a new name.
    Lamp(9, 3)->Position()->SetY(std::numeric_limits<float>::quiet_NaN());
    for (const std::string& name : {FileName, fresh}) {
        try {
            SaveSceneFile(name, *FRoot);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), ioInvalidData);
        }
    }
    Lamp(9, 3)->Position()->SetY(1);

    // Removing a lamp leaves group 15 with 15 children, so the scene is no longer whole and saving
    // throws EInvalidOperation instead.
    delete Lamp(15, 15);
    EXPECT_THROW(SaveSceneFile(FileName, *FRoot), EInvalidOperation);
    EXPECT_THROW(SaveSceneFile(fresh, *FRoot), EInvalidOperation);
    // The failed saves left the first file byte for byte as it was and never created the second.
    EXPECT_EQ(Contents(), before);
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

} // namespace
