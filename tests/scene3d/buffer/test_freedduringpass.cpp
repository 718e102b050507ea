// Objects freed by a handler while a pass draws: the pass goes on with the
// objects that are left, in frames and in picks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/graphics.h"
#include "scene3d/materials/color.h"
#include "scene3d/materials/faceproperties.h"
#include "scene3d/materials/material.h"
#include "scene3d/objects/directopengl.h"
#include "scene3d/objects/dummycube.h"
#include "scene3d/objects/renderpoint.h"
#include "scene3d/objects/sprite.h"
#include "scene3d/render/picklist.h"
#include "tests/scene3d/buffer/buffertesting.h"

namespace {

// The sprites stand 10 ahead of the camera, X to the side, half a unit
// (about 18 pixels) wide; each shows around its own column of the frame.
constexpr float LeftX = -0.6f;
constexpr float RightX = 0.6f;
constexpr int LeftColumn = 10;
constexpr int RightColumn = BufferSize - 1 - LeftColumn;
constexpr int Middle = BufferSize / 2;

// Makes an object under Parent whose drawing calls Handler.
using TMakeHandlerObject = std::function<void(T3DBaseSceneObject* Parent, std::function<void()> Handler)>;

class FreedDuringPass : public BufferTest {
protected:
    // A white sprite under Parent at (X, 0, -10).
    static T3DSprite* Sprite(T3DBaseSceneObject* Parent, float X, bool Blended)
    {
        auto* sprite = Parent->CreateChild<T3DSprite>();
        sprite->Position()->AssignPoint(X, 0, -10);
        sprite->SetWidth(0.5f);
        sprite->SetHeight(0.5f);
        sprite->Material()->FrontProperties()->Emission()->SetColor({1, 1, 1, 1});
        if (Blended)
            sprite->Material()->SetBlendingMode(bmTransparency);
        return sprite;
    }
    static bool Lit(const TRGBA& Pixel) { return Pixel[0] > 128; }
};

// Blended objects are drawn after the opaque ones. In the list: the
// blended Glass, the opaque Wall, an object whose handler frees both (the
// Glass while it waits to be drawn, the Wall after it was drawn and, in a
// pick, named), and the blended Pane, which waits behind the Glass.
TEST_F(FreedDuringPass, ObjectsFreedByAHandlerAreLeftOutOfTheRestOfThePass)
{
    const std::pair<const char*, TMakeHandlerObject> handlerObjects[] = {
        {"direct OpenGL",
         [](T3DBaseSceneObject* Parent, std::function<void()> Handler) {
             Parent->CreateChild<T3DDirectOpenGL>()->SetOnRender(
                 [Handler](TObject*, TRenderContextInfo&) { Handler(); });
         }},
        {"render point",
         [](T3DBaseSceneObject* Parent, std::function<void()> Handler) {
             Parent->CreateChild<T3DRenderPoint>()->RegisterCallback(
                 [Handler](TObject*, TRenderContextInfo&) { Handler(); }, nullptr);
         }},
    };
    FBuffer->SetBackgroundColor(clBlack);
    for (const auto& [kind, makeHandlerObject] : handlerObjects)
        for (const bool picking : {false, true}) {
            SCOPED_TRACE(std::string(kind) + (picking ? " in a pick" : " in a frame"));
            const std::unique_ptr<T3DDummyCube> group(FScene->Objects()->CreateChild<T3DDummyCube>());
            T3DSprite* glass = Sprite(group.get(), LeftX, true);
            T3DSprite* wall = Sprite(group.get(), RightX, false);
            makeHandlerObject(group.get(), [&glass, &wall] {
                delete std::exchange(glass, nullptr);
                delete std::exchange(wall, nullptr);
            });
            T3DSprite* pane = Sprite(group.get(), 0, true);
            if (picking) {
                const std::unique_ptr<T3DPickList> hits = FBuffer->PickListForRect({0, 0, Size, Size}, 8);
                ASSERT_EQ(hits->Count(), 1);
                EXPECT_EQ(hits->Hit(0), pane);
            } else {
                FBuffer->RenderFrame();
                const std::vector<TRGBA> frame = Frame();
                EXPECT_FALSE(Lit(Pixel(frame, LeftColumn, Middle))) << "the Glass is not drawn";
                EXPECT_TRUE(Lit(Pixel(frame, RightColumn, Middle))) << "the Wall was drawn before it went";
                EXPECT_TRUE(Lit(Pixel(frame, Middle, Middle))) << "the Pane is drawn";
            }
            EXPECT_EQ(glass, nullptr);
            EXPECT_EQ(wall, nullptr);
        }
}

// Drawn in list order, a handler frees the sibling after its object: the
// one after that is drawn next, and once.
TEST_F(FreedDuringPass, InListOrderTheChildrenLeftAreDrawnOnceEach)
{
    FScene->SetObjectsSorting(osNone);
    auto* painter = FScene->Objects()->CreateChild<T3DDirectOpenGL>();
    TDrawnObject* doomed = Square("Doomed", -10, {1, 1, 1, 1});
    Square("Last", -10, {1, 1, 1, 1})->SetStyle({sfDirectDraw});
    painter->SetOnRender([&doomed](TObject*, TRenderContextInfo&) { delete std::exchange(doomed, nullptr); });
    FBuffer->RenderFrame();
    EXPECT_EQ(FLog, std::vector<std::string>{"Last"});
    EXPECT_EQ(doomed, nullptr);
}

} // namespace
