/*
 * Creates, activates, presents and destroys the EGL contexts that T3DContext drives through its
 * native hooks. A window context first needs an X11 connection and a window visual, then gets a
 * display, a config chosen by relaxing the format request, and a window surface; a memory context
 * gets a pbuffer surface instead. Both go through CreateOnDisplay, which shares with the display's
 * root context, and then RefuseMissingBuffers, which briefly activates the new context to read its
 * real buffer sizes. The file-level LastConfigId and LastVendor are shared by every context in the
 * process, so ActivateNative reloads GL entry points or capabilities only when the config, or the
 * vendor, changes.
 */
#include "scene3d/context/eglcontext.h"

#include <QCoreApplication>
#include <QPointer>

#include <string>

#include "platform/gl/eglcompatcontext.h"
#include "platform/gl/egldisplay.h"
#include "platform/gl/eglerror.h"
#include "platform/gl/glloader.h"
#include "platform/gl/x11window.h"
#include "platform/rtl/format.h"
#include "platform/ui/x11display.h"
#include "scene3d/context/contextmanager.h"
#include "scene3d/context/eglconfigchoice.h"
#include "scene3d/context/formatrequest.h"
#include "scene3d/context/suspendedcontext.h"
#include "scene3d/context/windowhook.h"
#include "scene3d/opengl/glcapabilities.h"
#include "scene3d/opengl/openglapi.h"

namespace {

// Runs once during static initialisation, so every context the manager makes afterwards is a
// T3DEGLContext given that manager.
const bool Registered = [] {
    RegisterContextClass([](std::shared_ptr<T3DContextManager> Manager) -> std::unique_ptr<T3DContext> {
        return std::make_unique<T3DEGLContext>(std::move(Manager));
    });
    return true;
}();

// The config id of the context activated last (0: none, or a context was
// created since), and the GL_VENDOR of the last full load of the binding.
EGLint LastConfigId = 0;
std::string LastVendor;

// Used only in ActivateNative, and only when both multisample extensions are reported.
constexpr GLenum MultisampleFilterHint = 0x8534;

// A window context that cannot be had fails as the system would.
[[noreturn]] void RaiseSystemError(const std::string& Text)
{
    throw EOSError("OS Error : " + Text);
}

// eglGetError reports the thread's latest EGL error and resets it, so this must be called right
// after the failing call.
std::string LastEGLFailure(const char* Call)
{
    return std::string(Call) + " failed: " + EGLErrorText(eglGetError());
}

// OpenGL and GLU, loaded once for the process.
void LoadLibraries()
{
    if (!LoadGLLibraries())
        RaiseSystemError(std::string("cannot load ") + OpenGLLibraryName + " and " + GLULibraryName);
}

// The config for the request, relaxed as far as needed; nullptr when none.
EGLConfig ChooseConfig(EGLDisplay Display, const T3DFormatRequest& Request, EGLint Visual)
{
    // The lambda's result tells ChooseWithRelaxation whether to stop; config keeps the last
    // attempt's result, so it stays nullptr when every relaxed request failed.
    EGLConfig config = nullptr;
    ChooseWithRelaxation(Request, [&](const T3DFormatRequest& asked) {
        config = ChooseEGLConfig(Display, asked, Visual);
        return config != nullptr;
    });
    return config;
}

// The display for the application's X connection (the surfaceless one
// without), as ApplicationEGLDisplay. Qt closes the connection with its
// application object, after the post routines: the X11 displays are
// terminated there, so that the display of a later application, whose
// connection may land at the same address, is made on its own connection.
EGLDisplay DisplayOfApplication(void* Connection)
{
    // QPointer turns null once the application object is deleted, so a new application registers
    // the post routine again; this happens only when there is an X connection.
    static QPointer<QCoreApplication> watched;
    if (Connection && watched != QCoreApplication::instance()) {
        watched = QCoreApplication::instance();
        qAddPostRoutine(TerminateX11EGLDisplays);
    }
    return ApplicationEGLDisplay(Connection);
}

T3DContextAcceleration AccelerationOf(EGLDisplay Display)
{
    return IsSoftwareDisplay(Display) ? T3DContextAcceleration::Software : T3DContextAcceleration::Hardware;
}

std::string GLText(GLenum Name)
{
    const GLubyte* text = GL.glGetString(Name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace

T3DEGLContext::T3DEGLContext(std::shared_ptr<T3DContextManager> Manager) : T3DContext(std::move(Manager)) {}

T3DEGLContext::~T3DEGLContext()
{
    DestroyContextOnFree();
}

// Registered before the try so that every failure below, including one from RefuseMissingBuffers,
// unregisters the window in the catch before rethrowing.
void T3DEGLContext::CreateNativeContext(TOutputDevice Device)
{
    RegisterContextWindow(Device, this);
    try {
        LoadLibraries();
        void* connection = X11Display();
        if (!connection)
            RaiseSystemError("windows take OpenGL only on the X11 window system");
        // A visual of 0 is how X11WindowVisual says Device is not an X11 window.
        const auto visual = static_cast<EGLint>(X11WindowVisual(connection, Device));
        if (visual == 0)
            RaiseSystemError(Format("0x%x is no X11 window", Device));
        const EGLDisplay display = DisplayOfApplication(connection);
        const T3DFormatRequest request = FormatRequestFor(*this, true);
        const EGLConfig config = ChooseConfig(display, request, visual);
        if (!config)
            RaiseSystemError("no EGL config for the window's visual and the format");
        // A double-buffered context draws into the back buffer, which PresentBuffers then swaps;
        // otherwise it draws straight to the window.
        const EGLint surfaceAttributes[] = {
            EGL_RENDER_BUFFER, Options().Contains(rcoDoubleBuffered) ? EGL_BACK_BUFFER : EGL_SINGLE_BUFFER,
            EGL_NONE,
        };
        const EGLSurface surface = eglCreateWindowSurface(display, config, Device, surfaceAttributes);
        if (surface == EGL_NO_SURFACE)
            RaiseSystemError(LastEGLFailure("eglCreateWindowSurface"));
        // CreateOnDisplay already destroys the surface on failure, so only the error is raised
        // here.
        const EGLint error = CreateOnDisplay(display, config, surface);
        if (error != EGL_SUCCESS)
            RaiseSystemError("eglCreateContext failed: " + EGLErrorText(error));
        // Set before RefuseMissingBuffers, because its DestroyNativeContext reads FPbuffer and
        // FDevice.
        FDevice = Device;
        FPbuffer = false;
        RefuseMissingBuffers(request);
    } catch (...) {
        UnregisterContextWindow(Device);
        throw;
    }
}

void T3DEGLContext::CreateNativeMemoryContext(TOutputDevice, int Width, int Height, int BufferCount)
{
    LoadLibraries();
    // One colour buffer: EGL pbuffers have no auxiliary buffers to draw into.
    if (BufferCount > 1)
        throw Exception("Format not supported for pbuffer operation.");
    // Without an X connection this yields the surfaceless display.
    const EGLDisplay display = DisplayOfApplication(X11Display());
    const T3DFormatRequest request = FormatRequestFor(*this, false);
    const EGLConfig config = ChooseConfig(display, request, 0);
    if (!config)
        throw Exception("Format not supported for pbuffer operation.");
    const EGLint size[] = {EGL_WIDTH, Width, EGL_HEIGHT, Height, EGL_NONE};
    const EGLSurface surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE)
        throw Exception("Unabled to create pbuffer.");
    if (CreateOnDisplay(display, config, surface) != EGL_SUCCESS)
        throw Exception("Unabled to create pbuffer's RC.");
    FDevice = 0;
    FPbuffer = true;
    RefuseMissingBuffers(request);
}

void T3DEGLContext::RefuseMissingBuffers(const T3DFormatRequest& Request)
{
    // With neither buffer requested there is nothing to check, so the new context is never
    // activated here.
    if (Request.AccumBits <= 0 && Request.AuxBuffers <= 0)
        return;
    GLint accumBits = 0;
    GLint auxBuffers = 0;
    // The queries need this context current: it is activated and deactivated in between, and
    // Resume gives back what TSuspendedContext set aside.
    TSuspendedContext suspended(this);
    Activate();
    // The request counts accumulation bits over all four channels: for example, 16 bits per
    // channel sums to 64.
    for (const GLenum channel : {GL_ACCUM_RED_BITS, GL_ACCUM_GREEN_BITS, GL_ACCUM_BLUE_BITS, GL_ACCUM_ALPHA_BITS}) {
        GLint bits = 0;
        GL.glGetIntegerv(channel, &bits);
        accumBits += bits;
    }
    GL.glGetIntegerv(GL_AUX_BUFFERS, &auxBuffers);
    Deactivate();
    suspended.Resume();
    std::string missing;
    // Only the first shortfall is reported, and the accumulation buffer is checked before the
    // auxiliary buffers.
    if (accumBits < Request.AccumBits)
        missing = Format("an accumulation buffer of %d bits (it has %d)", Request.AccumBits, accumBits);
    else if (auxBuffers < Request.AuxBuffers)
        missing = Format("%d auxiliary buffers (it has %d)", Request.AuxBuffers, auxBuffers);
    if (missing.empty())
        return;
    DestroyNativeContext();
    throw E3DContext("The EGL context cannot have " + missing);
}

// Makes the context on the display, sharing with the display's root, and
// keeps it with the surface; on failure the surface is destroyed and EGL's
// error returned.
EGLint T3DEGLContext::CreateOnDisplay(EGLDisplay Display, EGLConfig Config, EGLSurface Surface)
{
    EGLContext context = EGL_NO_CONTEXT;
    // If CreateCompatibilityContext throws, the surface is destroyed before rethrowing so it is
    // not leaked.
    try {
        context = CreateCompatibilityContext(Display, Config, SharingRootContext(Display));
    } catch (...) {
        eglDestroySurface(Display, Surface);
        throw;
    }
    if (context == EGL_NO_CONTEXT) {
        const EGLint error = eglGetError();
        eglDestroySurface(Display, Surface);
        return error;
    }
    FDisplay = Display;
    FConfig = Config;
    FSurface = Surface;
    FContext = context;
    // Matches EGL's default interval on a new surface, since EGL cannot be asked for it.
    FSwapInterval = 1;
    SetAcceleration(AccelerationOf(Display));
    // Zeroing this makes the next activation of any context reload the capabilities.
    LastConfigId = 0;
    return EGL_SUCCESS;
}

void T3DEGLContext::ActivateNative()
{
    if (!eglMakeCurrent(FDisplay, FSurface, FSurface, FContext)) {
        const EGLint error = eglGetError();
        const char* name = EGLErrorName(error);
        throw E3DContext(Format("Context activation failed: %X, %s", error, name ? name : "unknown EGL error"));
    }
    EGLint configId = 0;
    eglGetConfigAttrib(FDisplay, FConfig, EGL_CONFIG_ID, &configId);
    // Alternating between contexts of one config reloads nothing. A new config from the same
    // vendor refreshes only the capabilities, while a new vendor reloads the entry points as well.
    if (configId != LastConfigId) {
        const std::string vendor = GLText(GL_VENDOR);
        if (vendor != LastVendor) {
            LoadGLEntryPoints();
            LoadGLCapabilities();
            LastVendor = vendor;
        } else {
            LoadWGLCapabilities();
        }
        LastConfigId = configId;
    }
    // The multisample filter hint is set only for the high-quality anti-aliasing modes.
    if ((AntiAliasing() == aa2xHQ || AntiAliasing() == aa4xHQ) && GLCaps.ARB_multisample &&
        GLCaps.NV_multisample_filter_hint)
        GL.glHint(MultisampleFilterHint, GL_NICEST);
}

void T3DEGLContext::DeactivateNative()
{
    if (!eglMakeCurrent(FDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT))
        throw Exception("Context deactivation failed");
}

void T3DEGLContext::PresentBuffers()
{
    // A pbuffer or a single-buffered window has no back buffer to swap.
    if (!FPbuffer && FDevice != 0 && Options().Contains(rcoDoubleBuffered))
        eglSwapBuffers(FDisplay, FSurface);
}

void T3DEGLContext::SetSwapInterval(int Value)
{
    if (!eglSwapInterval(FDisplay, Value))
        throw E3DContext(LastEGLFailure("eglSwapInterval"));
    FSwapInterval = Value;
}

void T3DEGLContext::ShareNativeLists(T3DContext& Other)
{
    // Contexts of one display share through its root context already.
    const auto* other = dynamic_cast<const T3DEGLContext*>(&Other);
    // No native call is needed: a same-display check is all that sharing requires, because sharing
    // already happens through the display's root context.
    if (!other || other->FDisplay != FDisplay)
        throw Exception("Incompatible contexts");
}

void T3DEGLContext::DestroyNativeContext()
{
    if (!FPbuffer)
        UnregisterContextWindow(FDevice);
    // The surface is destroyed and every field reset even when deleting the context fails, so
    // HasNativeContext reads false before the exception is raised.
    const bool deleted = eglDestroyContext(FDisplay, FContext);
    eglDestroySurface(FDisplay, FSurface);
    FDisplay = EGL_NO_DISPLAY;
    FConfig = nullptr;
    FSurface = EGL_NO_SURFACE;
    FContext = EGL_NO_CONTEXT;
    FDevice = 0;
    if (!deleted)
        throw E3DContext("Delete context failed");
}
