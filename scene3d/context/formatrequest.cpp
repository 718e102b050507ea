/*
 * Builds a buffer format request from a context's properties and, when nothing matches it, asks
 * again with relaxed copies through a chooser supplied by the caller. The chooser is the only
 * contact with the window system. ChooseWithRelaxation calls it once for each distinct candidate
 * and returns the first one it accepts.
 */
#include "scene3d/context/formatrequest.h"

#include "scene3d/context/context.h"

T3DFormatRequest FormatRequestFor(const T3DContext& Context, bool Window)
{
    T3DFormatRequest request;
    request.Window = Window;
    request.ColorBits = Context.ColorBits();
    // Only 64 and 128 colour bits ask for float components; 16, 24 and 32 do not.
    request.FloatComponents = Context.ColorBits() == 64 || Context.ColorBits() == 128;
    request.AlphaBits = Context.AlphaBits();
    request.DepthBits = Context.DepthBits();
    request.StencilBits = Context.StencilBits();
    request.AccumBits = Context.AccumBits();
    request.AuxBuffers = Context.AuxBuffers();
    // aaDefault leaves Samples empty, so no multisampling key is asked; each HQ mode asks the same
    // count as its plain mode.
    switch (Context.AntiAliasing()) {
    case aaDefault: break;
    case aaNone: request.Samples = 0; break;
    case aa2x:
    case aa2xHQ: request.Samples = 2; break;
    case aa4x:
    case aa4xHQ: request.Samples = 4; break;
    }
    return request;
}

std::optional<T3DFormatRequest> ChooseWithRelaxation(const T3DFormatRequest& Request,
                                                     const T3DConfigChooser& Chooser)
{
    T3DFormatRequest asked = Request;
    if (Chooser(asked))
        return asked;
    // Applies a relaxation and asks again when it changed the request.
    const auto relaxed = [&](auto Relax) {
        T3DFormatRequest next = asked;
        Relax(next);
        // A step that leaves the request unchanged reports false without calling the chooser, so
        // the chain moves on to the next step.
        if (next == asked)
            return false;
        asked = next;
        return Chooser(asked);
    };
    // Example: colour 32, depth 32, samples 4 is asked as given, then without samples, then with
    // depth 24, then depth 16, then colour 16, then colour 32 and depth 32 without acceleration.
    if (relaxed([](T3DFormatRequest& r) { r.Samples.reset(); }) ||
        relaxed([](T3DFormatRequest& r) { r.DepthBits = r.DepthBits > 31 ? 24 : r.DepthBits; }) ||
        relaxed([](T3DFormatRequest& r) { r.DepthBits = r.DepthBits > 23 ? 16 : r.DepthBits; }) ||
        relaxed([](T3DFormatRequest& r) { r.ColorBits = r.ColorBits > 23 ? 16 : r.ColorBits; }) ||
        relaxed([&Request](T3DFormatRequest& r) {
            // Colour and depth come back from the caller's Request, but Samples stays reset by the
            // first step.
            r.ColorBits = Request.ColorBits;
            r.DepthBits = Request.DepthBits;
            r.Accelerated = false;
        }))
        return asked;
    return std::nullopt;
}
