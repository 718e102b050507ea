// A frame that fails: a GL error raised by what it draws, and a context
// destroyed by a handler while the frame has it active. Either reaches the
// caller as an exception, with the rendering mark and every activation
// undone (the fixture's TearDown checks both), and the buffer goes on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scene3d/opengl/glerrors.h"
#include "scene3d/opengl/openglapi.h"
#include "tests/scene3d/buffer/buffertesting.h"

namespace {

constexpr TVector Red = {1, 0, 0, 1};

class FrameErrors : public BufferTest {};

TEST_F(FrameErrors, AGLErrorOfTheSceneEndsTheFrameWithEOpenGLError)
{
    FBuffer->SetLighting(false);
    TDrawnObject* square = Square("Square", -10, Red);
    square->SetStyle({sfDirectDraw});
    square->OnBuild = [](TRenderContextInfo&) { GL.glEnable(0xFFFF); };
    std::string message;
    try {
        FBuffer->RenderFrame();
        ADD_FAILURE() << "the error was not raised";
    } catch (const EOpenGLError& e) {
        message = e.Message();
    }
    EXPECT_NE(message.find("invalid enum"), std::string::npos) << message;
    EXPECT_FALSE(FBuffer->Rendering());
    EXPECT_EQ(CurrentContext(), nullptr);
    EXPECT_EQ(FBuffer->FrameCount(), 0);

    square->OnBuild = nullptr;
    FBuffer->RenderFrame();
    EXPECT_EQ(FBuffer->FrameCount(), 1);
    EXPECT_EQ(Centre(), (TRGBA{255, 0, 0, 255}));
}

// The context may be destroyed while active; the frame that had it active
// cannot deactivate it any more and says so, whether a render event or an
// object being drawn destroyed it, and whether the context alone went or
// the buffer let its context go (which must outlive the frame's use of it).
TEST_F(FrameErrors, AContextDestroyedDuringTheFrameIsReportedNotFatal)
{
    for (const bool byTheBuffer : {false, true}) {
        SCOPED_TRACE(byTheBuffer ? "the buffer's DestroyContext" : "the context's DestroyContext");
        const auto destroy = [this, byTheBuffer] {
            if (byTheBuffer)
                FBuffer->DestroyContext();
            else
                FBuffer->RenderingContext()->DestroyContext();
        };
        const std::function<void()> ways[] = {
            [&] { FBuffer->SetBeforeRender([&](TObject*) { destroy(); }); },
            [&] {
                TDrawnObject* square = Square("Square", -10, Red);
                square->SetStyle({sfDirectDraw});
                square->OnBuild = [&](TRenderContextInfo&) { destroy(); };
            },
        };
        for (const auto& destroyDuringTheFrame : ways) {
            FScene->Objects()->DeleteChildren();
            FBuffer = NewMemoryBuffer(FOwner.get(), FCamera);
            destroyDuringTheFrame();
            std::string message;
            try {
                FBuffer->RenderFrame();
            } catch (const E3DContext& e) {
                message = e.Message();
            }
            EXPECT_EQ(message, "Unbalanced context activations");
            EXPECT_FALSE(FBuffer->Rendering());
            EXPECT_EQ(CurrentContext(), nullptr);
            EXPECT_EQ(FBuffer->HasContext(), !byTheBuffer);
            if (!byTheBuffer) {
                EXPECT_FALSE(FBuffer->RenderingContext()->HasNativeContext());
            }
        }
    }
}

} // namespace
