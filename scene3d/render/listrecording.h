#pragma once
// Records a display list for as long as it lives, with the pass marked as
// recording one; the mark is put back and the list closed also when an
// exception passes. The held library material and the disables the state
// cache holds back are sent before the list opens and recorded before it
// closes, so a list neither takes in what was drawn before it nor leaves a
// material or texture on behind it.
#include <GL/gl.h>

#include "scene3d/opengl/openglapi.h"
#include "scene3d/render/heldlibmaterial.h"
#include "scene3d/render/rendercontextinfo.h"

class TListRecording {
public:
    TListRecording(GLuint Name, TRenderContextInfo& Rci) : FRci(Rci), FAmalgamating(Rci.Amalgamating)
    {
        SendDeferredState(FRci);
        GL.glNewList(Name, GL_COMPILE);
        FRci.Amalgamating = true;
    }
    ~TListRecording()
    {
        FRci.Amalgamating = FAmalgamating;
        SendDeferredState(FRci);
        GL.glEndList();
    }
    TListRecording(const TListRecording&) = delete;
    TListRecording& operator=(const TListRecording&) = delete;

private:
    TRenderContextInfo& FRci;
    const bool FAmalgamating;
};
