/*
 * Implements the scene node's lifetime, change reporting and time stepping. Changes travel up
 * through NotifyChange to the scene, which hears nothing while the node counts a BeginUpdate or is
 * being read. A placement change marks the local matrix stale and pushes the absolute flags down
 * the subtree, stopping where they are already set. AdvanceTime walks the children through a
 * TChildLoop, so the step notices when a handler frees nodes. The destructor flags every open loop
 * before anything else is torn down.
 */
#include "scene3d/scene/basesceneobject.h"

#include "platform/rtl/classbuilder.h"
#include "scene3d/base/engineassert.h"
#include "scene3d/base/renamehook.h"
#include "scene3d/base/storechange.h"
#include "scene3d/behaviours/behaviourcollections.h"
#include "scene3d/context/contexthandles.h"
#include "scene3d/geometry/geometryconstants.h"
#include "scene3d/render/renderqueue.h"
#include "scene3d/scene/childloop.h"
#include "scene3d/scene/scene.h"

LT_IMPLEMENT_CLASS(T3DBaseSceneObject, T3DCoordinatesUpdateAbleComponent) {}

// Every change flag starts set, so the first matrix read and the first draw build from scratch;
// direction +Z, up +Y and scale 1 make the rows (Up x Direction, Up, Direction, Position) equal to
// the identity the local matrix is seeded with.
T3DBaseSceneObject::T3DBaseSceneObject(TComponent* AOwner)
    : T3DCoordinatesUpdateAbleComponent(AOwner),
      FPosition(std::make_unique<T3DCoordinates>(this, NullHmgPoint, csPoint)),
      FDirection(std::make_unique<T3DCoordinates>(this, TVector{0, 0, 1, 0}, csVector)),
      FUp(std::make_unique<T3DCoordinates>(this, TVector{0, 1, 0, 0}, csVector)),
      FScale(std::make_unique<T3DCoordinates>(this, TVector{1, 1, 1, 0}, csVector)),
      FInvAbsoluteMatrix(IdentityHmgMatrix),
      FAbsoluteMatrix(IdentityHmgMatrix),
      FChanges{ocLocalMatrix, ocAbsoluteMatrix, ocInverseMatrix, ocStructure},
      FLocalMatrix(IdentityHmgMatrix)
{
}

T3DBaseSceneObject::~T3DBaseSceneObject()
{
    // Each open loop over this node's children learns the node is gone, so its destructor leaves
    // FChildLoops alone and the running AdvanceTime returns without touching the node again.
    for (TChildLoop* loop = FChildLoops; loop; loop = loop->FOuter)
        loop->FNodeFreed = true;
    FChildLoops = nullptr;
    ForgetAsRendered();
    FreeDescendantCameras();
    // KeepChildren is false: the subtree leaves the parent with the node, and DeleteChildren then
    // frees it.
    if (FParent)
        FParent->Remove(this, false);
    DeleteChildren();
}

void T3DBaseSceneObject::SetName(const std::string& Value)
{
    // An unchanged name returns early, so the rename hook runs only on a real change.
    if (Value == Name())
        return;
    T3DCoordinatesUpdateAbleComponent::SetName(Value);
    if (RenameHook())
        RenameHook()(this);
}

void T3DBaseSceneObject::ForgetAsRendered()
{
    if (FScene)
        FScene->ForgetObject(this);
}

// Handlers may free children, the node or its ancestors: the loop hears of
// it, and the node's own handler is called from a copy.
void T3DBaseSceneObject::AdvanceTime(const TProgressTimeInfo& ProgressTime)
{
    // Last is count - 1, so the loop's end is the child count; e.g. 3 children are visited as 2,
    // 1, 0, and a node without children visits none.
    TChildLoop children(*this, 0, GetChildCount() - 1);
    while (children.Pending())
        FChildren[static_cast<std::size_t>(children.TakeLast())]->AdvanceTime(ProgressTime);
    // A child's handler may have freed this node, and after that no member may be read.
    if (children.NodeFreed())
        return;
    // Count is read again on every pass, and NodeFreed is checked after each handler, because a
    // behaviour may free the node.
    for (int i = 0; FBehaviours && i < FBehaviours->Count(); ++i) {
        FBehaviours->Behaviour(i)->DoProgress(ProgressTime);
        if (children.NodeFreed())
            return;
    }
    for (int i = 0; FEffects && i < FEffects->Count(); ++i) {
        FEffects->Effect(i)->DoProgress(ProgressTime);
        if (children.NodeFreed())
            return;
    }
    if (const T3DProgressEvent onProgress = FOnProgress)
        onProgress(this, ProgressTime.DeltaTime, ProgressTime.NewTime);
}

void T3DBaseSceneObject::NotifyChange(TObject*)
{
    if (FScene && !IsUpdating())
        FScene->NotifyChange(this);
}

void T3DBaseSceneObject::SetVisible(bool Value)
{
    if (StoreChange(FVisible, Value))
        NotifyChange(this);
}

bool T3DBaseSceneObject::IsBlended() const
{
    return false;
}

void T3DBaseSceneObject::BeginUpdate()
{
    ++FUpdateCount;
}

void T3DBaseSceneObject::EndUpdate()
{
    EngineAssert(FUpdateCount > 0, "Unbalanced Begin/EndUpdate");
    if (--FUpdateCount == 0)
        NotifyChange(this);
}

void T3DBaseSceneObject::CompileList(TRenderContextInfo&) {}

bool T3DBaseSceneObject::IsUpdating() const
{
    // csReading counts as updating, so property writes made while a description is read report
    // nothing.
    return FUpdateCount > 0 || ComponentState().Contains(csReading);
}

void T3DBaseSceneObject::PlacementChanged()
{
    // An already stale local matrix returns early, so repeated coordinate edits cost one walk and
    // one report until the matrix is rebuilt.
    if (FChanges.Contains(ocLocalMatrix))
        return;
    FChanges.Include(ocLocalMatrix);
    FChanges.Include(ocAbsoluteMatrix).Include(ocInverseMatrix);
    for (T3DBaseSceneObject* child : FChildren)
        child->MarkAbsoluteStale();
    if (!ComponentState().Contains(csLoading))
        NotifyChange(this);
}

void T3DBaseSceneObject::MarkAbsoluteStale()
{
    // The walk stops where both flags are set and treats that subtree as marked already, so
    // marking the same chain twice walks it only once.
    if (FChanges.Contains(ocAbsoluteMatrix) && FChanges.Contains(ocInverseMatrix))
        return;
    FChanges.Include(ocAbsoluteMatrix).Include(ocInverseMatrix);
    for (T3DBaseSceneObject* child : FChildren)
        child->MarkAbsoluteStale();
}

void T3DBaseSceneObject::ListInvalidated()
{
    // The first invalidation reports; later ones before the list is rebuilt report only for
    // sfDirectDraw nodes, which draw without the list and so must redraw on every change.
    if (!FChanges.Contains(ocStructure)) {
        FChanges.Include(ocStructure);
        NotifyChange(this);
    } else if (FObjectStyle.Contains(sfDirectDraw)) {
        NotifyChange(this);
    }
}

void T3DBaseSceneObject::SetShowAxes(bool Value)
{
    if (StoreChange(FShowAxes, Value))
        NotifyChange(this);
}

void T3DBaseSceneObject::SetObjectsSorting(T3DObjectsSorting Value)
{
    if (StoreChange(FObjectsSorting, Value))
        NotifyChange(this);
}

void T3DBaseSceneObject::SetVisibilityCulling(T3DVisibilityCulling Value)
{
    if (StoreChange(FVisibilityCulling, Value))
        NotifyChange(this);
}

T3DBehaviours* T3DBaseSceneObject::Behaviours()
{
    // Created on first use; HasBehaviours and AdvanceTime read FBehaviours directly, so checking
    // never creates one.
    if (!FBehaviours)
        FBehaviours = std::make_unique<T3DBehaviours>(this);
    return FBehaviours.get();
}

T3DObjectEffects* T3DBaseSceneObject::Effects()
{
    if (!FEffects)
        FEffects = std::make_unique<T3DObjectEffects>(this);
    return FEffects.get();
}

void T3DBaseSceneObject::SetBehaviours(const T3DBehaviours* Value)
{
    // Goes through Behaviours(), so a node without a collection gets one before the copy.
    Behaviours()->Assign(Value);
}

void T3DBaseSceneObject::SetEffects(const T3DObjectEffects* Value)
{
    Effects()->Assign(Value);
}

bool T3DBaseSceneObject::HasBehaviours() const
{
    return FBehaviours && FBehaviours->Count() > 0;
}

bool T3DBaseSceneObject::HasEffects() const
{
    return FEffects && FEffects->Count() > 0;
}
