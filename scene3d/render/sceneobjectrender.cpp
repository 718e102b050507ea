// Drawing scene objects: culling, the model-view matrix, selection names,
// axes and effects around each object, display lists, and the order in
// which children are drawn.
#include "scene3d/base/engineassert.h"
#include "scene3d/behaviours/behaviourcollections.h"
#include "scene3d/context/contexthandles.h"
#include "scene3d/geometry/vectorgeometry.h"
#include "scene3d/opengl/openglapi.h"
#include "scene3d/render/axes.h"
#include "scene3d/render/heldlibmaterial.h"
#include "scene3d/render/listrecording.h"
#include "scene3d/render/modelviewpush.h"
#include "scene3d/render/rendercontextinfo.h"
#include "scene3d/render/renderqueue.h"
#include "scene3d/render/selectionnames.h"
#include "scene3d/scene/basesceneobject.h"
#include "scene3d/scene/camera.h"
#include "scene3d/scene/childloop.h"
#include "scene3d/scene/scene.h"
#include "scene3d/state/statecache.h"

namespace {

// The axes reach as far as the camera of the pass sees; without one there
// is nothing to reach for.
void DrawAxesToDepthOfView(const TRenderContextInfo& Rci)
{
    if (const T3DCamera* camera = Rci.Scene ? Rci.Scene->CurrentCamera() : nullptr)
        DrawAxes(Rci, camera->DepthOfView());
}

// How far ahead the loops over children ask for a node's memory: the node
// itself first, what it draws with once the node is there. A loop that
// draws each node (long, in OpenGL) needs little distance; the loop that
// only weighs the nodes for the render queue (short) needs more.
struct TPrefetchDistance {
    std::size_t Node;
    std::size_t DrawState;
};
constexpr TPrefetchDistance kWhileDrawing = {2, 1};
constexpr TPrefetchDistance kWhileQueueing = {8, 4};

// NodeAt may give nullptr (a node that left the render queue).
template <typename TNodeAt>
void PrefetchAhead(TPrefetchDistance Distance, std::size_t Index, std::size_t Count, TNodeAt NodeAt)
{
    if (Index + Distance.Node < Count)
        if (const T3DBaseSceneObject* node = NodeAt(Index + Distance.Node))
            node->PrefetchNode();
    if (Index + Distance.DrawState < Count)
        if (const T3DBaseSceneObject* node = NodeAt(Index + Distance.DrawState))
            node->PrefetchDrawState();
}

} // namespace

// The first line (the virtual table), then points of the members a pass
// reads (basesceneobject.h) no more than a line apart, so that every line
// they cover is asked for, up to the first members of a derived node.
void T3DBaseSceneObject::PrefetchNode() const
{
    const auto* const self = reinterpret_cast<const char*>(this);
    __builtin_prefetch(self);
    __builtin_prefetch(&FAbsoluteMatrix[3]);
    __builtin_prefetch(&FChildren);
    __builtin_prefetch(&FLocalMatrix[0]);
    __builtin_prefetch(self + sizeof(T3DBaseSceneObject));
}

void T3DBaseSceneObject::PrefetchDrawState() const
{
}

void T3DBaseSceneObject::Render(TRenderContextInfo& Rci)
{
    const bool renderSelf = IsInView(Rci);
    const bool renderChildren =
        !FChildren.empty() && (renderSelf || Rci.VisibilityCulling != vcHierarchical);
    if (!renderSelf && !renderChildren)
        return;
    const TModelViewPush placed;
    GL.glMultMatrixf(&LocalMatrix()[0].X);
    const bool picking = Rci.DrawState == rmPicking;
    const bool pushName = picking && Rci.PushNames;
    if (picking) {
        EngineAssert(Rci.SelectionNames != nullptr);
        const GLuint name = Rci.SelectionNames->NameOf(this);
        if (pushName)
            GL.glPushName(name);
        else
            GL.glLoadName(name);
    }
    if (!renderSelf) {
        DrawWithStyle(Rci, false, renderChildren);
    } else {
        if (FShowAxes) {
            SendDeferredState(Rci);
            DrawAxesToDepthOfView(Rci);
        }
        if (HasEffects()) {
            SendDeferredState(Rci);
            {
                const TModelViewPush forEffects;
                for (int i = 0; i < FEffects->Count(); ++i)
                    FEffects->Effect(i)->PreRender(Rci);
            }
            const TModelViewPush forObject;
            DrawWithStyle(Rci, true, renderChildren);
            SendDeferredState(Rci);
            for (int i = 0; i < FEffects->Count(); ++i)
                FEffects->Effect(i)->PostRender(Rci);
        } else {
            DrawWithStyle(Rci, true, renderChildren);
        }
    }
    if (pushName)
        GL.glPopName();
}

bool T3DBaseSceneObject::IsInView(const TRenderContextInfo& Rci) const
{
    switch (Rci.VisibilityCulling) {
    case vcInherited:
    case vcNone:
        return true;
    case vcObjectBased:
        return FObjectStyle.Contains(sfNoVisibilityCulling) ||
               !IsSphereOutside(AffineVectorMake(AbsolutePosition()), BoundingRadius(), Rci.Frustum);
    case vcHierarchical:
        return FObjectStyle.Contains(sfNoVisibilityCulling) ||
               !ArePointsOutside(AbsoluteBoundingBoxCorners(), Rci.Frustum);
    }
    EngineAssert(false, "Unknown visibility culling option");
    return false;
}

void T3DBaseSceneObject::DrawWithStyle(TRenderContextInfo& Rci, bool RenderSelf, bool RenderChildren)
{
    const bool depthTestOff =
        FObjectStyle.Contains(sfIgnoreDepthBuffer) && Rci.StateCache->IsEnabled(ccDepthTest);
    if (depthTestOff)
        Rci.StateCache->Disable(ccDepthTest);
    DrawObject(Rci, RenderSelf, RenderChildren);
    if (depthTestOff)
        Rci.StateCache->Enable(ccDepthTest);
    if (RenderSelf && FObjectStyle.Contains(sfAltersColorsOrWinding)) {
        ReleaseHeldLibMaterial(Rci);
        Rci.StateCache->ResetAll();
    }
}

void T3DBaseSceneObject::DrawObject(TRenderContextInfo& Rci, bool RenderSelf, bool RenderChildren)
{
    if (RenderSelf)
        DrawSelf(Rci);
    if (RenderChildren)
        DrawChildren(0, GetChildCount() - 1, Rci);
}

void T3DBaseSceneObject::DrawSelf(TRenderContextInfo& Rci)
{
    SendDeferredState(Rci);
    if (FObjectStyle.Contains(sfDirectDraw) || Rci.Amalgamating)
        CompileList(Rci);
    else
        GL.glCallList(GetListHandle(Rci));
}

GLuint T3DBaseSceneObject::GetListHandle(TRenderContextInfo& Rci)
{
    if (FListHandle && FListHandle->Handle() != 0 && !FChanges.Contains(ocStructure))
        return FListHandle->Handle();
    FChanges.Exclude(ocStructure);
    if (!FListHandle)
        FListHandle = std::make_unique<T3DListHandle>();
    if (FListHandle->Handle() == 0) {
        FListHandle->AllocateHandle();
        EngineAssert(FListHandle->Handle() != 0);
    }
    const TListRecording recording(FListHandle->Handle(), Rci);
    CompileList(Rci);
    return FListHandle->Handle();
}

void T3DBaseSceneObject::DestroyListHandle()
{
    FListHandle.reset();
}

void T3DBaseSceneObject::DestroyHandles()
{
    DestroyListHandle();
    for (T3DBaseSceneObject* child : FChildren)
        child->DestroyHandles();
}

void T3DBaseSceneObject::DrawChildren(int FirstIndex, int LastIndex, TRenderContextInfo& Rci)
{
    if (FChildren.empty())
        return;
    EngineAssert(LastIndex < FirstIndex || (FirstIndex >= 0 && LastIndex < GetChildCount()));
    const T3DVisibilityCulling culling = Rci.VisibilityCulling;
    if (FVisibilityCulling != vcInherited)
        Rci.VisibilityCulling = FVisibilityCulling;
    if (FirstIndex == LastIndex) {
        T3DBaseSceneObject* child = FChildren[static_cast<std::size_t>(FirstIndex)];
        if (child->Visible())
            child->Render(Rci);
    } else if (FirstIndex < LastIndex) {
        const T3DObjectsSorting sorting = Rci.ObjectsSorting;
        if (FObjectsSorting != osInherited)
            Rci.ObjectsSorting = FObjectsSorting;
        DrawSortedChildren(FirstIndex, LastIndex, Rci);
        Rci.ObjectsSorting = sorting;
    }
    Rci.VisibilityCulling = culling;
}

void T3DBaseSceneObject::DrawSortedChildren(int First, int Last, TRenderContextInfo& Rci)
{
    // What a child draws may free or move its siblings: the loop keeps the
    // place among them, and the queue forgets those that leave.
    TChildLoop children(*this, First, Last);
    const auto child = [this](std::size_t Index) { return FChildren[Index]; };
    const T3DObjectsSorting sorting = Rci.ObjectsSorting;
    if (sorting == osNone) {
        while (children.Pending()) {
            const auto i = static_cast<std::size_t>(children.TakeFirst());
            PrefetchAhead(kWhileDrawing, i, static_cast<std::size_t>(children.End()), child);
            if (FChildren[i]->Visible())
                FChildren[i]->Render(Rci);
        }
        return;
    }
    EngineAssert(sorting == osRenderFarthestFirst || sorting == osRenderBlendedLast ||
                 sorting == osRenderNearestFirst);
    // Queued by squared distance + 1 (positive keys sort as numbers), so
    // the queue runs from the nearest to the farthest.
    if (!FRenderQueue)
        FRenderQueue = std::make_unique<T3DRenderQueue>();
    T3DRenderQueue& queue = *FRenderQueue;
    queue.Start(Last - First + 1);
    while (children.Pending()) {
        const auto i = static_cast<std::size_t>(children.TakeFirst());
        PrefetchAhead(kWhileQueueing, i, static_cast<std::size_t>(children.End()), child);
        T3DBaseSceneObject* const node = FChildren[i];
        if (!node->Visible())
            continue;
        if (sorting == osRenderBlendedLast && !node->IsBlended())
            node->Render(Rci);
        else
            queue.Add(node->SqrDistanceTo(Rci.CameraPosition) + 1, node);
    }
    queue.Sort();
    const auto count = static_cast<std::size_t>(queue.Count());
    const bool nearestFirst = sorting == osRenderNearestFirst;
    // The n-th node drawn.
    const auto drawn = [&queue, count, nearestFirst](std::size_t N) {
        return queue.Object(static_cast<int>(nearestFirst ? N : count - 1 - N));
    };
    for (std::size_t n = 0; n < count; ++n) {
        PrefetchAhead(kWhileDrawing, n, count, drawn);
        if (T3DBaseSceneObject* const node = drawn(n))
            node->Render(Rci);
    }
}
