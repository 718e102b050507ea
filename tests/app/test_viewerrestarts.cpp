// The main window made and freed many times in one process, each time with
// an X connection of its own (Qt opens one with its application object and
// closes it with it): every start's viewer draws through an EGL display on
// its own live connection, never one left from a closed connection whose
// address the new one took.
#include <QColor>
#include <QImage>
#include <QWidget>

#include <EGL/egl.h>

#include <cstdlib>

#include "scene3d/buffer/scenebuffer.h"
#include "scene3d/context/eglcontext.h"
#include "scene3d/viewer/sceneviewer.h"
#include "tests/app/programtesting.h"
#include "tests/app/xserverview.h"

namespace {

class ViewerRestarts : public ProgramTest {
protected:
    static T3DSceneViewer* Viewer() { return static_cast<T3DSceneViewer*>(frmMain->FindComponent("SceneViewer")); }

    // Whether the X server shows the viewer's frame: the lamp of channel 8,
    // row 8 glowing grey where the camera puts it (a quarter unit left of
    // and above the middle, 25.2 pixels a unit), black beside it.
    bool ShowsTheLamps()
    {
        const QImage image = FServer.Image(Viewer()->Widget()->winId());
        if (image.isNull())
            return false;
        const double offset = 0.25 * 2.0 * 50 * 96 / 25.4 / 15;
        const int x = static_cast<int>(Viewer()->Width() / 2.0 - offset);
        const int y = static_cast<int>(Viewer()->Height() / 2.0 - offset);
        const QColor lamp = image.pixelColor(x, y);
        const QColor between = image.pixelColor(x + 6, y + 6);
        return lamp.red() > 60 && std::abs(lamp.red() - lamp.green()) <= 8 && between.red() < 20;
    }

    TXServerView FServer;
};

TEST_F(ViewerRestarts, EveryStartsViewerDrawsOnItsOwnConnectionAndTheClosedOnesDisplayGoesWithIt)
{
    for (int start = 1; start <= 8; ++start) {
        auto* context = dynamic_cast<T3DEGLContext*>(Viewer()->Buffer()->RenderingContext());
        ASSERT_NE(context, nullptr) << start;
        const EGLDisplay display = context->Display();
        ASSERT_TRUE(RunUntil([this] { return ShowsTheLamps(); })) << start;
        App.reset();
        // The display made on the connection just closed is no longer
        // initialised: the next connection, wherever it lands, gets a
        // display initialised on itself.
        EXPECT_EQ(eglQueryString(display, EGL_VENDOR), nullptr) << start;
        EXPECT_EQ(eglGetError(), EGL_NOT_INITIALIZED) << start;
        StartProgram();
    }
}

} // namespace
