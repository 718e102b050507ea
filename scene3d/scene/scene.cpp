/*
 * Implements the scene: one root node holds the drawable objects and another the cameras, a fixed
 * table of slots holds the lights, and a list of buffers hears of changes. Nodes call
 * NotifyChange, and the scene passes it to each buffer unless an update is counted, the scene is
 * loading or it is being destroyed. Progress steps the object tree, then the camera tree, then the
 * scene's own handler. CastRay searches the object tree depth first for the visible node whose hit
 * lies nearest the ray start.
 */
#include "scene3d/scene/scene.h"

#include <algorithm>

#include "platform/rtl/classbuilder.h"
#include "platform/rtl/reader.h"
#include "scene3d/base/engineassert.h"
#include "scene3d/base/storechange.h"
#include "scene3d/buffer/scenebuffer.h"
#include "scene3d/context/context.h"
#include "scene3d/geometry/vectorgeometry.h"
#include "scene3d/scene/camera.h"
#include "scene3d/scene/lightsource.h"
#include "scene3d/scene/sceneroot.h"

LT_IMPLEMENT_CLASS(T3DScene, T3DUpdateAbleComponent)
{
    // The defaults are concrete modes and never the inherited ones; the setters turn osInherited
    // and vcInherited into these same values.
    P.Property("ObjectsSorting", &T3DScene::ObjectsSorting, &T3DScene::SetObjectsSorting)
        .Default(osRenderBlendedLast);
    P.Property("VisibilityCulling", &T3DScene::VisibilityCulling, &T3DScene::SetVisibilityCulling).Default(vcNone);
    P.Property("OnProgress", &T3DScene::OnProgress, &T3DScene::SetOnProgress);
}

T3DScene::T3DScene(TComponent* AOwner)
    : T3DUpdateAbleComponent(AOwner),
      FObjects(std::make_unique<T3DSceneRootObject>(this)),
      FCameras(std::make_unique<T3DSceneRootObject>(this))
{
    FObjects->SetName("ObjectRoot");
    FCameras->SetName("CameraRoot");
}

T3DScene::~T3DScene()
{
    // FDestroying makes IsUpdating true, so the nodes freed below send no change to the buffers.
    FDestroying = true;
    // Every display list of the object tree is freed while all its nodes still exist.
    FObjects->DestroyHandles();
    FCameras.reset();
    FObjects.reset();
}

T3DLightSource* T3DScene::Lights(int Slot) const
{
    // Any slot outside 0 .. MaxLights - 1 yields nullptr, and so does an empty slot.
    if (Slot < 0 || Slot >= MaxLights)
        return nullptr;
    return FLights[static_cast<std::size_t>(Slot)];
}

int T3DScene::LightSlotOf(const T3DBaseSceneObject* Light) const
{
    const auto found = std::find(FLights.begin(), FLights.end(), Light);
    return found == FLights.end() ? -1 : static_cast<int>(found - FLights.begin());
}

void T3DScene::AddLight(T3DLightSource* Light)
{
    // A null light, or one that already holds a slot, is ignored; when every slot is taken the
    // light gets none.
    if (!Light || LightSlotOf(Light) >= 0)
        return;
    const auto empty = std::find(FLights.begin(), FLights.end(), nullptr);
    if (empty != FLights.end())
        *empty = Light;
}

void T3DScene::RemoveLight(const T3DBaseSceneObject* Light)
{
    // Clears each slot holding Light; the base-object parameter lets a node of any class be passed
    // without a cast.
    for (T3DLightSource*& slot : FLights)
        if (slot == Light)
            slot = nullptr;
}

void T3DScene::AddLights(T3DBaseSceneObject* Object)
{
    // Only light sources take slots, but the walk visits every descendant, so lights nested under
    // groups join too.
    if (auto* light = dynamic_cast<T3DLightSource*>(Object))
        AddLight(light);
    for (int i = 0; i < Object->GetChildCount(); ++i)
        AddLights(Object->GetChild(i));
}

void T3DScene::RemoveLights(const T3DBaseSceneObject* Object)
{
    RemoveLight(Object);
    for (int i = 0; i < Object->GetChildCount(); ++i)
        RemoveLights(Object->GetChild(i));
}

void T3DScene::SetCurrentCamera(T3DCamera* Value)
{
    if (Value == FCurrentCamera)
        return;
    // The free notification ties the scene to the camera: Notification clears FCurrentCamera when
    // that camera is freed.
    if (FCurrentCamera)
        RemoveFreeNotification(FCurrentCamera);
    FCurrentCamera = Value;
    if (FCurrentCamera)
        FreeNotification(FCurrentCamera);
}

void T3DScene::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent == FCurrentCamera)
        FCurrentCamera = nullptr;
    T3DUpdateAbleComponent::Notification(AComponent, Operation);
}

void T3DScene::EndUpdate()
{
    EngineAssert(FUpdateCount > 0);
    if (--FUpdateCount == 0)
        NotifyChange(this);
}

bool T3DScene::IsUpdating() const
{
    return FUpdateCount > 0 || ComponentState().Contains(csLoading) || FDestroying;
}

void T3DScene::NotifyChange(TObject*)
{
    if (IsUpdating())
        return;
    for (T3DSceneBuffer* buffer : FBuffers)
        buffer->NotifyChange(this);
}

void T3DScene::AddBuffer(T3DSceneBuffer* Buffer)
{
    if (std::find(FBuffers.begin(), FBuffers.end(), Buffer) != FBuffers.end())
        return;
    FBuffers.push_back(Buffer);
    // The first buffer's context becomes the base; each later buffer that has a context shares
    // display lists with it, so a list compiled in one context draws in all of them.
    if (!FBaseContext)
        FBaseContext = FBuffers.front()->RenderingContext();
    if (FBuffers.size() > 1 && FBaseContext && Buffer->RenderingContext())
        Buffer->RenderingContext()->ShareLists(*FBaseContext);
}

void T3DScene::RemoveBuffer(T3DSceneBuffer* Buffer)
{
    const auto found = std::find(FBuffers.begin(), FBuffers.end(), Buffer);
    if (found == FBuffers.end())
        return;
    FBuffers.erase(found);
    if (FCurrentBuffer == Buffer)
        FCurrentBuffer = nullptr;
    // The base moves to whichever buffer is now first; e.g. removing A from buffers A, B makes B's
    // context the base.
    FBaseContext = FBuffers.empty() ? nullptr : FBuffers.front()->RenderingContext();
}

void T3DScene::Progress(double DeltaTime, double NewTime)
{
    const TProgressTimeInfo progressTime{DeltaTime, NewTime};
    FObjects->AdvanceTime(progressTime);
    FCameras->AdvanceTime(progressTime);
    if (FOnProgress)
        FOnProgress(this, DeltaTime, NewTime);
}

namespace {

struct TRayWinner {
    T3DBaseSceneObject* Object = nullptr;
    // Stands for no hit yet: any hit whose squared distance is below it replaces it.
    float SquareDistance = 1e20f;
    TVector Point;
    TVector Normal;
};

void CastRayThrough(const T3DBaseSceneObject& Parent, const TVector& RayStart, const TVector& RayVector,
                    TRayWinner& Winner)
{
    for (int i = 0; i < Parent.GetChildCount(); ++i) {
        T3DBaseSceneObject* object = Parent.GetChild(i);
        // A hidden node is skipped together with its subtree, since the recursion below is not
        // reached.
        if (!object->Visible())
            continue;
        TVector point;
        TVector normal;
        if (object->IntersectRay(RayStart, RayVector, &point, &normal)) {
            // Squared distance on the affine parts saves a square root; e.g. a start at (0,0,0)
            // and a hit at (3,4,0) give 25.
            const float squareDistance = VectorDistance2(AffineVectorMake(RayStart), AffineVectorMake(point));
            // Strictly less: of two hits at the same distance, the one met first in the walk wins,
            // a parent before its children.
            if (squareDistance < Winner.SquareDistance)
                Winner = {object, squareDistance, point, normal};
        }
        // Children of a node that was hit are tested too, so a nearer child can win over its
        // parent.
        CastRayThrough(*object, RayStart, RayVector, Winner);
    }
}

} // namespace

T3DBaseSceneObject* T3DScene::CastRay(const TVector& RayStart, const TVector& RayVector, TVector* Point,
                                      TVector* Normal) const
{
    TRayWinner winner;
    CastRayThrough(*FObjects, RayStart, RayVector, winner);
    // Point and Normal are written only on a hit and only when non-null; otherwise they keep their
    // values.
    if (winner.Object) {
        if (Point)
            *Point = winner.Point;
        if (Normal)
            *Normal = winner.Normal;
    }
    return winner.Object;
}

void T3DScene::SetObjectsSorting(T3DObjectsSorting Value)
{
    // The scene is the top of the inheritance chain, so the inherited values map to its defaults.
    if (Value == osInherited)
        Value = osRenderBlendedLast;
    if (StoreChange(FObjectsSorting, Value))
        NotifyChange(this);
}

void T3DScene::SetVisibilityCulling(T3DVisibilityCulling Value)
{
    if (Value == vcInherited)
        Value = vcNone;
    if (StoreChange(FVisibilityCulling, Value))
        NotifyChange(this);
}

void T3DScene::SetChildOrder(TComponent* Child, int Order)
{
    auto* object = dynamic_cast<T3DBaseSceneObject*>(Child);
    // Only direct children of either root are reordered; any other component is ignored.
    if (object && (object->Parent() == FObjects.get() || object->Parent() == FCameras.get()))
        object->MoveToIndex(Order);
}

void T3DScene::ReadState(TReader& Reader)
{
    // For this read the reader's root becomes the scene's owner, or stays the reader's own root
    // when the scene has no owner.
    const TReaderRootSwitch root(Reader, Owner() ? Owner() : Reader.Root());
    T3DUpdateAbleComponent::ReadState(Reader);
}

void T3DScene::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const
{
    // The roots themselves are not listed, only their children, objects first and then cameras.
    FObjects->GetChildren(Proc, Root);
    FCameras->GetChildren(Proc, Root);
}
