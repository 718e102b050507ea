// The tree operations of scene objects: making, attaching, moving, removing
// and freeing children, and the parent links of stored descriptions.
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/rtl/exceptions.h"
#include "scene3d/base/engineassert.h"
#include "scene3d/render/renderqueue.h"
#include "scene3d/scene/basesceneobject.h"
#include "scene3d/scene/camera.h"
#include "scene3d/scene/childloop.h"
#include "scene3d/scene/scene.h"
#include "scene3d/scene/sceneroot.h"

// With three children, 0 to 2 give a child; 3 or -1 give nullptr rather than an error.
T3DBaseSceneObject* T3DBaseSceneObject::GetChild(int Index) const
{
    if (Index < 0 || Index >= GetChildCount())
        return nullptr;
    return FChildren[static_cast<std::size_t>(Index)];
}

namespace {

T3DBaseSceneObject* NewSceneObject(const TClassInfo& AClass, TComponent* Owner)
{
    // The class must derive from the scene-object base and have a factory; the object is made
    // under Owner, the component owner of the future parent, not under the parent itself.
    EngineAssert(AClass.InheritsFrom(T3DBaseSceneObject::StaticClassInfo()) && AClass.Factory());
    return static_cast<T3DBaseSceneObject*>(AClass.Factory()(Owner));
}

} // namespace

T3DBaseSceneObject* T3DBaseSceneObject::CreateChild(const TClassInfo& AClass)
{
    // The child is made under this object's owner and appended as the last child.
    T3DBaseSceneObject* child = NewSceneObject(AClass, Owner());
    AttachChild(child);
    return child;
}

T3DBaseSceneObject* T3DBaseSceneObject::CreateChildFirst(const TClassInfo& AClass)
{
    T3DBaseSceneObject* child = NewSceneObject(AClass, Owner());
    // Insert at 0 puts the new child before every existing sibling.
    Insert(0, child);
    return child;
}

bool T3DBaseSceneObject::IsSelfOrAncestorOf(const T3DBaseSceneObject* Node) const
{
    // Walks up the parent links from Node: true when this object is Node or one of Node's
    // ancestors.
    for (; Node; Node = Node->FParent)
        if (Node == this)
            return true;
    return false;
}

void T3DBaseSceneObject::CheckAdoptable(const T3DBaseSceneObject* Child) const
{
    // A child may not be nullptr, this object, one of its ancestors (the tree would become a
    // cycle) or a root object.
    EngineAssert(Child && !Child->IsSelfOrAncestorOf(this) && !dynamic_cast<const T3DSceneRootObject*>(Child));
}

void T3DBaseSceneObject::Detach(T3DBaseSceneObject* Child)
{
    // Children of Child stay with it, since KeepChildren is false.
    if (Child->FParent)
        Child->FParent->Remove(Child, false);
}

void T3DBaseSceneObject::ChildLeft(int Index, const T3DBaseSceneObject* Child)
{
    if (!FChildLoops)
        return;
    // Each running loop over the children, innermost first through FOuter, shifts its position so
    // it neither skips nor repeats a child after the erase.
    for (TChildLoop* loop = FChildLoops; loop; loop = loop->FOuter)
        loop->ChildLeft(Index);
    // The queue is drawn only inside a loop over the children.
    if (FRenderQueue)
        FRenderQueue->Forget(Child);
}

void T3DBaseSceneObject::ChildJoined(int Index)
{
    for (TChildLoop* loop = FChildLoops; loop; loop = loop->FOuter)
        loop->ChildJoined(Index);
}

void T3DBaseSceneObject::AttachChild(T3DBaseSceneObject* Child)
{
    CheckAdoptable(Child);
    // A child already under this object is taken out first, so attaching it again moves it to the
    // end.
    Detach(Child);
    if (FScene)
        FScene->AddLights(Child);
    FChildren.push_back(Child);
    // After push_back the new child's index is the count minus one.
    ChildJoined(GetChildCount() - 1);
    Child->FParent = this;
    // SetScene passes the scene down the whole subtree of Child.
    Child->SetScene(FScene);
    PlacementChanged();
    Child->PlacementChanged();
}

void T3DBaseSceneObject::Insert(int Index, T3DBaseSceneObject* Child)
{
    CheckAdoptable(Child);
    // The range is checked against the count once Child has left: with three children, moving one
    // of them allows 0 to 2, a new child 0 to 3. Nothing changes before the throw.
    const int countAfterDetach = GetChildCount() - (Child->FParent == this ? 1 : 0);
    if (Index < 0 || Index > countAfterDetach)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    Detach(Child);
    FChildren.insert(FChildren.begin() + Index, Child);
    ChildJoined(Index);
    Child->FParent = this;
    Child->SetScene(FScene);
    if (FScene)
        FScene->AddLights(Child);
    Child->PlacementChanged();
}

void T3DBaseSceneObject::Remove(T3DBaseSceneObject* Child, bool KeepChildren)
{
    // An object that is not a child of this one is ignored.
    const auto found = std::find(FChildren.begin(), FChildren.end(), Child);
    if (found == FChildren.end())
        return;
    if (FScene)
        FScene->RemoveLights(Child);
    // Child leaves this object's component ownership only when this object owns it.
    if (Child->Owner() == this)
        RemoveComponent(Child);
    const auto index = static_cast<int>(found - FChildren.begin());
    FChildren.erase(found);
    // The old index goes to the running loops and the render queue forgets Child.
    ChildLeft(index, Child);
    Child->FParent = nullptr;
    Child->SetScene(nullptr);
    // KeepChildren: the grandchildren are appended to this object in their order, inside one
    // update so a single change notice goes out at EndUpdate.
    if (KeepChildren) {
        BeginUpdate();
        while (Child->GetChildCount() > 0)
            Child->FChildren.front()->MoveTo(this);
        EndUpdate();
    } else {
        NotifyChange(this);
    }
}

void T3DBaseSceneObject::MoveTo(T3DBaseSceneObject* NewParent)
{
    // nullptr only detaches; the object is not freed.
    if (NewParent) {
        NewParent->AttachChild(this);
        return;
    }
    Detach(this);
}

void T3DBaseSceneObject::FreeDescendantCameras()
{
    // Cameras are collected first and removed afterwards, since removing them during the walk
    // would change the lists being walked. Each camera's children move up to the camera's parent
    // before the camera is freed.
    std::vector<T3DBaseSceneObject*> cameras;
    const std::function<void(const T3DBaseSceneObject&)> collect = [&](const T3DBaseSceneObject& Node) {
        for (T3DBaseSceneObject* child : Node.FChildren) {
            if (dynamic_cast<T3DCamera*>(child))
                cameras.push_back(child);
            collect(*child);
        }
    };
    collect(*this);
    for (T3DBaseSceneObject* camera : cameras) {
        camera->FParent->Remove(camera, true);
        const std::unique_ptr<T3DBaseSceneObject> freed(camera);
    }
}

void T3DBaseSceneObject::DeleteChildren()
{
    // Cameras go first, their children lifted to their parents; the loop below frees everything
    // left.
    FreeDescendantCameras();
    if (FScene)
        for (T3DBaseSceneObject* child : FChildren)
            FScene->RemoveLights(child);
    while (!FChildren.empty()) {
        // Taken from the back, so the indices of the other children stay put; the child is freed
        // at the end of each round, after ChildLeft and unlinking.
        const std::unique_ptr<T3DBaseSceneObject> child(FChildren.back());
        FChildren.pop_back();
        ChildLeft(GetChildCount(), child.get());
        child->FParent = nullptr;
    }
}

int T3DBaseSceneObject::IndexOfSelf() const
{
    if (!FParent)
        return -1;
    const auto& siblings = FParent->FChildren;
    // Under a parent this object is in its list, so the result is its position.
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void T3DBaseSceneObject::MoveToIndex(int NewIndex)
{
    if (!FParent)
        return;
    // With four siblings, MoveToIndex(9) moves to 3 and MoveToIndex(-1) to 0.
    NewIndex = std::clamp(NewIndex, 0, FParent->GetChildCount() - 1);
    if (NewIndex == IndexOfSelf())
        return;
    // Insert passes through Remove, which sets FScene to nullptr for a moment; the local copy
    // keeps the scene for EndUpdate, and the bracket batches the notices of leaving and rejoining.
    T3DScene* const scene = FScene;
    if (scene)
        scene->BeginUpdate();
    FParent->Insert(NewIndex, this);
    if (scene)
        scene->EndUpdate();
}

void T3DBaseSceneObject::SetScene(T3DScene* Value)
{
    if (FScene == Value)
        return;
    // Done before FScene changes, so both act on the scene being left.
    DestroyListHandle();
    ForgetAsRendered();
    FScene = Value;
    for (T3DBaseSceneObject* child : FChildren)
        child->SetScene(Value);
}

void T3DBaseSceneObject::SetParentComponent(TComponent* Value)
{
    // Under a scene, cameras go to its camera root and every other object to its object root; a
    // parent that is neither a scene nor a scene object only detaches.
    if (auto* scene = dynamic_cast<T3DScene*>(Value))
        (dynamic_cast<T3DCamera*>(this) ? scene->Cameras() : scene->Objects())->AttachChild(this);
    else if (auto* node = dynamic_cast<T3DBaseSceneObject*>(Value))
        node->AttachChild(this);
    else
        MoveTo(nullptr);
}

void T3DBaseSceneObject::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) const
{
    for (T3DBaseSceneObject* child : FChildren)
        Proc(child);
}
