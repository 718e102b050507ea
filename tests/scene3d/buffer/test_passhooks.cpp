// What a pass offers besides drawing the objects: effects drawn after the
// whole scene, the scene's note of the object being drawn, and the hook
// that sees a buffer's new context before it is made.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rtl/classbuilder.h"
#include "scene3d/behaviours/basebehaviour.h"
#include "scene3d/behaviours/behaviourcollections.h"
#include "scene3d/objects/dummycube.h"
#include "scene3d/objects/sprite.h"
#include "scene3d/opengl/openglapi.h"
#include "tests/scene3d/buffer/buffertesting.h"

// Notes what it sees in a log: after its object was drawn it asks to be
// drawn after the scene (when AfterScene), and notes the scene's object
// being drawn.
class TLoggingEffect : public T3DObjectEffect {
    LT_CLASS(TLoggingEffect)
public:
    explicit TLoggingEffect(TExtCollection* C) : T3DObjectEffect(C, ItemClassOf<TLoggingEffect>()) {}
    static std::string KindName() { return "Logging effect"; }

    void PostRender(TRenderContextInfo& Rci) override
    {
        const T3DBaseSceneObject* drawn = Rci.Scene->CurrentRenderedObject();
        Log->push_back("post " + OwnerBaseSceneObject()->Name() + " drawn " + (drawn ? drawn->Name() : "none"));
        if (AfterScene)
            Rci.Buffer->AddAfterRenderEffect(this);
    }
    void Render(TRenderContextInfo&) override { Log->push_back("after " + OwnerBaseSceneObject()->Name()); }

    std::vector<std::string>* Log = nullptr;
    bool AfterScene = true;
};

LT_IMPLEMENT_CLASS(TLoggingEffect, T3DObjectEffect) {}

namespace {

using ::testing::ElementsAre;

class PassHooks : public BufferTest {
protected:
    template <class T>
    T* Logged(const char* Name, T3DBaseSceneObject* Parent = nullptr)
    {
        auto* object = (Parent ? Parent : FScene->Objects())->template CreateChild<T>();
        object->SetName(Name);
        auto* effect = new TLoggingEffect(object->Effects());
        effect->Log = &FLog;
        return object;
    }
};

// Effects that ask for it are drawn once the whole scene is, in the order
// they asked, before WrapUpRendering; the next pass draws only those that
// ask again.
TEST_F(PassHooks, AfterRenderEffectsFollowTheWholeScene)
{
    auto* group = Logged<T3DDummyCube>("Group");
    Logged<T3DSprite>("Lamp", group);
    auto* last = Logged<T3DSprite>("Last");
    FBuffer->SetWrapUpRendering([&](TObject*, TRenderContextInfo&) { FLog.push_back("wrap up"); });
    FBuffer->RenderFrame();
    EXPECT_THAT(FLog, ElementsAre("post Lamp drawn Lamp", "post Group drawn Lamp", "post Last drawn Last",
                                  "after Lamp", "after Group", "after Last", "wrap up"));
    FLog.clear();
    static_cast<TLoggingEffect*>(last->Effects()->Items(0))->AfterScene = false;
    static_cast<TLoggingEffect*>(group->Effects()->Items(0))->AfterScene = false;
    FBuffer->RenderFrame();
    EXPECT_THAT(FLog, ElementsAre("post Lamp drawn Lamp", "post Group drawn Lamp", "post Last drawn Last",
                                  "after Lamp", "wrap up"));
}

// The scene notes the object whose own drawing the pass is at; a pass
// starts without one, and an object leaving the scene or freed is
// forgotten.
TEST_F(PassHooks, TheSceneKnowsTheObjectBeingDrawn)
{
    auto* group = FScene->Objects()->CreateChild<T3DDummyCube>();
    group->SetName("Group");
    auto* lamp = group->CreateChild<T3DSprite>();
    T3DBaseSceneObject* atStart = lamp;
    FBuffer->SetInitiateRendering([&](TObject*, TRenderContextInfo&) { atStart = FScene->CurrentRenderedObject(); });
    FBuffer->RenderFrame();
    EXPECT_EQ(atStart, nullptr);
    EXPECT_EQ(FScene->CurrentRenderedObject(), lamp) << "drawn last";
    group->SetVisible(false);
    FBuffer->RenderFrame();
    EXPECT_EQ(FScene->CurrentRenderedObject(), nullptr);

    group->SetVisible(true);
    FBuffer->RenderFrame();
    lamp->MoveTo(nullptr);
    EXPECT_EQ(FScene->CurrentRenderedObject(), nullptr) << "left the scene";
    lamp->MoveTo(group);
    FBuffer->RenderFrame();
    delete lamp;
    EXPECT_EQ(FScene->CurrentRenderedObject(), nullptr) << "freed";
    FBuffer->RenderFrame();
    EXPECT_EQ(FScene->CurrentRenderedObject(), group) << "immaterial objects count as well";
}

// The hook sees the context with the buffer's format and may change it
// before the context is made.
TEST_F(PassHooks, TheContextPreparedHookMayChangeTheFormat)
{
    auto buffer = std::make_unique<T3DSceneBuffer>(FOwner.get());
    buffer->SetDepthPrecision(dp16bits);
    int depthSeen = 0;
    buffer->SetContextPreparedHook([&](T3DContext& Context) {
        EXPECT_FALSE(Context.HasNativeContext());
        depthSeen = Context.DepthBits();
        Context.SetStencilBits(8);
    });
    buffer->CreateContext(0, true, 1);
    EXPECT_EQ(depthSeen, 16);
    GLint stencil = 0;
    buffer->RenderingContext()->Activate();
    GL.glGetIntegerv(GL_STENCIL_BITS, &stencil);
    buffer->RenderingContext()->Deactivate();
    EXPECT_EQ(stencil, 8);
}

} // namespace
