// The scene's half of a pass: the pass record filled from the buffer and
// its camera, the scene drawn, and the state the pass leaves for the next.
#include <GL/gl.h>

#include "scene3d/base/temporaryvalue.h"
#include "scene3d/buffer/scenebuffer.h"
#include "scene3d/geometry/frustum.h"
#include "scene3d/geometry/matrixarithmetic.h"
#include "scene3d/geometry/vectorgeometry.h"
#include "scene3d/materials/color.h"
#include "scene3d/opengl/openglapi.h"
#include "scene3d/render/heldlibmaterial.h"
#include "scene3d/render/selectionnames.h"
#include "scene3d/scene/camera.h"
#include "scene3d/scene/lightsource.h"
#include "scene3d/scene/scene.h"
#include "scene3d/scene/sceneroot.h"
#include "scene3d/state/statecache.h"

namespace {

void SetColorWrites(bool On)
{
    const GLboolean value = On ? GL_TRUE : GL_FALSE;
    GL.glColorMask(value, value, value, value);
}

} // namespace

void T3DScene::RenderScene(T3DSceneBuffer* Buffer, int ViewportWidth, int ViewportHeight, TRenderMode DrawState,
                           T3DBaseSceneObject* BaseObject)
{
    // Nothing drawn in the previous pass counts as current in this one.
    FCurrentRenderedObject = nullptr;
    Buffer->ClearAfterRenderEffects();
    FCurrentBuffer = Buffer;
    TRenderContextInfo rci;
    rci.Scene = this;
    rci.Buffer = Buffer;
    rci.DrawState = DrawState;
    rci.ObjectsSorting = FObjectsSorting;
    rci.VisibilityCulling = FVisibilityCulling;
    rci.BufferFaceCulling = Buffer->FaceCulling();
    rci.SceneAmbientColor = Buffer->AmbientColor()->Color();
    rci.CameraPosition = Buffer->CameraAbsolutePosition();
    rci.ViewMatrix = Buffer->ViewMatrix();
    // Without a camera, direction, up, viewport radius and far distance keep the record's initial
    // values.
    if (const T3DCamera* camera = Buffer->Camera()) {
        TVector direction = camera->LastDirection();
        // W set to 0 so the vector is normalized as a pure direction.
        direction.W = 0;
        NormalizeVector(direction);
        rci.CameraDirection = direction;
        // (d × u) × d lies in the plane of d and the camera's up and is perpendicular to d, so up
        // is made square to the view direction.
        TVector up = VectorCrossProduct(VectorCrossProduct(direction, camera->AbsoluteUp()), direction);
        up.W = 0;
        NormalizeVector(up);
        rci.CameraUp = up;
        rci.ViewPortRadius = camera->ViewPortRadius();
        // Near plane 1 and depth of view 100 give a far distance of 101.
        rci.FarClippingDistance = camera->NearPlane() + camera->DepthOfView();
    }
    rci.ViewPortWidth = ViewportWidth;
    rci.ViewPortHeight = ViewportHeight;
    rci.Frustum =
        ExtractFrustumFromModelViewProjection(MatrixMultiply(Buffer->ViewMatrix(), Buffer->ProjectionMatrix()));
    rci.ModelViewMatrix = Buffer->ViewMatrix();
    // The matrix of the lowest occupied light slot; with every slot empty it keeps its initial
    // value.
    for (const T3DLightSource* light : FLights)
        if (light) {
            rci.FirstLightMatrix = light->AbsoluteMatrix();
            break;
        }
    rci.RenderDPI = Buffer->RenderDPI();
    rci.StateCache = &Buffer->StateCache();
    // Picking draws selection names: materials are skipped and colour writes are switched off
    // below.
    if (DrawState == rmPicking) {
        rci.SelectionNames = &Buffer->SelectionNames();
        rci.IgnoreMaterials = true;
    }
    rci.StateCache->ResetAll();
    SetColorWrites(!Buffer->ContextOptions().Contains(roNoColorBuffer) && DrawState != rmPicking);
    if (Buffer->InitiateRendering())
        Buffer->InitiateRendering()(Buffer, rci);
    {
        // Scoped: these restore their state at the closing brace, before the after-render effects;
        // FPickNames points at this pass's names only while the objects draw, so ForgetObject
        // reaches them.
        const TDeferredDisables deferred(*rci.StateCache);
        const THeldLibMaterials held(rci);
        const TTemporaryValue pickNames(FPickNames, rci.SelectionNames);
        (BaseObject ? BaseObject : FObjects.get())->Render(rci);
    }
    // Colour writes back on for the after-render effects and whatever draws next.
    SetColorWrites(true);
    Buffer->RenderAfterRenderEffects(rci);
    if (Buffer->WrapUpRendering())
        Buffer->WrapUpRendering()(Buffer, rci);
    T3DStateCache& cache = *rci.StateCache;
    // The pass always ends with blending and texturing off and alpha testing on, passing only
    // alpha above 0.
    cache.Disable(ccBlend);
    cache.Disable(ccTexture2D);
    cache.Disable(ccTextureRect);
    cache.Enable(ccAlphaTest);
    GL.glAlphaFunc(GL_GREATER, 0);
}

void T3DScene::ForgetObject(const T3DBaseSceneObject* Object)
{
    // Called when Object leaves the scene or is freed, so no pointer to it survives in the pass
    // state.
    if (FCurrentRenderedObject == Object)
        FCurrentRenderedObject = nullptr;
    if (FPickNames)
        FPickNames->Forget(Object);
}
