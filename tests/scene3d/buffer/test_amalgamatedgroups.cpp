// A dummy cube that amalgamates its children into one display list, seen
// through a buffer: the list draws what drawing the children one by one
// draws, whatever pass recorded it and whatever was drawn before it.
#include <gtest/gtest.h>

#include "scene3d/materials/color.h"
#include "scene3d/materials/faceproperties.h"
#include "scene3d/materials/material.h"
#include "scene3d/objects/dummycube.h"
#include "scene3d/objects/sprite.h"
#include "tests/scene3d/buffer/buffertesting.h"

namespace {

constexpr TVector Red = {1, 0, 0, 1};
constexpr TVector Blue = {0, 0, 1, 1};
constexpr TVector Yellow = {1, 1, 0, 1};

// Sprites shine in their emission colour: the buffer lights them with its
// ambient colour alone, which adds 10 to each channel.
class AmalgamatedGroups : public BufferTest {
protected:
    T3DSprite* Sprite(T3DBaseSceneObject* Parent, const char* Name, TAffineVector Position, TVector Colour)
    {
        auto* sprite = Parent->CreateChild<T3DSprite>();
        sprite->SetName(Name);
        sprite->Position()->AssignPoint(Position.X, Position.Y, Position.Z);
        sprite->Material()->FrontProperties()->Emission()->SetColor(Colour);
        return sprite;
    }
    T3DDummyCube* Group()
    {
        auto* group = FScene->Objects()->CreateChild<T3DDummyCube>();
        group->SetName("Group");
        group->SetAmalgamate(true);
        return group;
    }
    // Screen pixels (y down) of the sprites' centres.
    static constexpr int LeftX = 16;
    static constexpr int RightX = 48;
    static constexpr int Middle = Size / 2;
    static constexpr int TopY = 16;
};

// The children's names in a pick are those of the pass that draws them,
// also when the group's list was first needed by a pick.
TEST_F(AmalgamatedGroups, ChildrenArePickedWhicheverPassCameFirst)
{
    T3DDummyCube* group = Group();
    T3DSprite* left = Sprite(group, "Left", {-1.68f, 0, -40}, Red);
    T3DSprite* right = Sprite(group, "Right", {1.68f, 0, -40}, Blue);
    T3DSprite* other = Sprite(FScene->Objects(), "Other", {0, 1.68f, -40}, Yellow);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(FBuffer->PickObjectAtPixel(Middle, TopY), other);
        EXPECT_EQ(FBuffer->PickObjectAtPixel(LeftX, Middle), left);
        EXPECT_EQ(FBuffer->PickObjectAtPixel(RightX, Middle), right);
        EXPECT_EQ(FBuffer->PickObjectAtPixel(Middle, Middle), nullptr);
    }
    // The frames after the picks draw the children in their materials.
    for (int frame = 0; frame < 2; ++frame) {
        FBuffer->RenderFrame();
        const std::vector<TRGBA> pixels = Frame();
        EXPECT_EQ(Pixel(pixels, LeftX, Size - 1 - Middle), (TRGBA{255, 10, 10, 255})) << frame;
        EXPECT_EQ(Pixel(pixels, RightX, Size - 1 - Middle), (TRGBA{10, 10, 255, 255})) << frame;
        EXPECT_EQ(Pixel(pixels, Middle, Size - 1 - TopY), (TRGBA{255, 255, 10, 255})) << frame;
    }
    EXPECT_EQ(FBuffer->PickObjectAtPixel(LeftX, Middle), left);
}

// The object drawn before the group set the same material as the group's
// first child; the list must set it anyway, for the frames in which that
// object is not drawn.
TEST_F(AmalgamatedGroups, TheListSetsEveryMaterialWhateverCameBefore)
{
    T3DSprite* before = Sprite(FScene->Objects(), "Before", {0, 0, -20}, Red);
    T3DDummyCube* group = Group();
    Sprite(group, "First", {0, 0, -10}, Red);
    FBuffer->RenderFrame();
    EXPECT_EQ(Centre(), (TRGBA{255, 10, 10, 255}));
    before->SetVisible(false);
    FBuffer->RenderFrame();
    EXPECT_EQ(Centre(), (TRGBA{255, 10, 10, 255}));
}

} // namespace
