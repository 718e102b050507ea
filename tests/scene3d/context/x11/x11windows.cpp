#include "tests/scene3d/context/x11/x11windows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/patience.h"

void WaitUntilViewable(void* Connection, std::uintptr_t Window)
{
    auto* connection = static_cast<Display*>(Connection);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kPatienceMs) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(connection, Window, &attributes) && attributes.map_state == IsViewable)
            return;
        QCoreApplication::processEvents();
        XSync(connection, False);
        QThread::msleep(1);
    }
    FAIL() << "window 0x" << std::hex << Window << " never became viewable";
}

unsigned long PixelOf(void* Connection, std::uintptr_t Window, int X, int Y)
{
    auto* connection = static_cast<Display*>(Connection);
    XSync(connection, False);
    XImage* image = XGetImage(connection, Window, X, Y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

void SyncXServer(void* Connection)
{
    XSync(static_cast<Display*>(Connection), False);
}
