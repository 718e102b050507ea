#pragma once
// The EGL displays the program draws through. Mesa's default platform is
// X11, so without an X server eglGetDisplay(EGL_DEFAULT_DISPLAY) fails; each
// display here names its platform: the application's X connection when it
// has one (window and pbuffer surfaces), else Mesa's surfaceless platform,
// which needs no window system and renders into pbuffers.
#include <EGL/egl.h>

// Mesa's surfaceless display, initialised on first use and kept for the
// life of the process. Raises EEGLError when EGL offers no such platform or
// it cannot be initialised.
EGLDisplay SurfacelessDisplay();

// The EGL display on an X connection (an Xlib Display*), initialised; EGL
// hands out the same display for the same connection every time. Raises
// EEGLError.
EGLDisplay X11EGLDisplay(void* XDisplay);

// Terminates every display X11EGLDisplay initialised, with its sharing root
// context; call it before their X connections close, once their contexts
// and surfaces are destroyed. EGL finds a display by the address of its
// connection and keeps the display's own hold on that connection (Mesa:
// its xcb connection and screen) until it is terminated: a connection
// opened later at the same address would otherwise be handed the display
// of the closed one, whose next window surface reads freed memory. The
// next X11EGLDisplay initialises the display anew on the live connection.
// Mesa's DRI driver stays loaded for the life of the process.
void TerminateX11EGLDisplays();

// The display for the application: X11EGLDisplay on its X connection, or
// the surfaceless display when it has none (XDisplay nullptr).
EGLDisplay ApplicationEGLDisplay(void* XDisplay);

// Whether the display's driver renders in software (Mesa's llvmpipe and
// softpipe, known by the driver's name "swrast" or "kms_swrast"). False
// when the implementation does not tell its driver's name.
bool IsSoftwareDisplay(EGLDisplay Display);
