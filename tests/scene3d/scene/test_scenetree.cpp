/*
 * Checks how scene objects form a tree under a scene's two roots, the objects root and the cameras
 * root, using the SceneTest fixture's Top and Under helpers and its FScene and FOwner. The tests
 * cover child lookup, creating children, removing them with and without keeping grandchildren,
 * moves that must be refused, reordering, freeing in either order of owner and scene, and Assign.
 * Several tests run a table of cases against one tree built once, so each case starts from the
 * state the previous case left. Where a move must fail, the test checks afterwards that the tree
 * is unchanged.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "scene3d/scene/camera.h"
#include "tests/scene3d/scene/scenetesting.h"

using SceneTree = SceneTest;

// Indexes below zero, or at or past the child count, give null rather than throwing, for a leaf as
// much as for a node with children.
TEST_F(SceneTree, GetChildIsNilOutsideTheChildren)
{
    T3DTestObject* lonely = Top("Lonely");
    T3DTestObject* group = Top("Group");
    for (const char* name : {"A", "B", "C"})
        Under(group, name);
    // Each case names the node, the index asked for, and the child name expected, or null where no
    // child may come back.
    struct {
        T3DBaseSceneObject* Node;
        int Index;
        const char* Expected;
    } const cases[] = {
        {lonely, 0, nullptr}, {lonely, -1, nullptr}, {group, -1, nullptr},
        {group, 3, nullptr},  {group, 0, "A"},       {group, 2, "C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Node->Name() + "[" + std::to_string(c.Index) + "]");
        T3DBaseSceneObject* child = c.Node->GetChild(c.Index);
        if (c.Expected)
            EXPECT_EQ(child ? child->Name() : "nil", c.Expected);
        else
            EXPECT_EQ(child, nullptr);
    }
    EXPECT_EQ(lonely->GetChildCount(), 0);
    EXPECT_EQ(group->GetChildCount(), 3);
}

TEST_F(SceneTree, ChildrenAreMadeWithTheNodesOwnerAndJoinItsScene)
{
    T3DTestObject* group = Top("Group");
    T3DTestObject* last = Under(group, "Last");
    // CreateChildFirst puts the new child ahead of Last, so the stored order becomes First Last.
    T3DBaseSceneObject* first = group->CreateChildFirst(T3DTestObject::StaticClassInfo());
    first->SetName("First");

    EXPECT_EQ(ChildNames(*group), "First Last");
    EXPECT_EQ(group->Owner(), FScene) << "the roots belong to the scene, and so do their children";
    EXPECT_EQ(last->Owner(), FScene);
    EXPECT_EQ(first->Parent(), group);
    EXPECT_EQ(first->Scene(), FScene);
    EXPECT_EQ(group->Parent(), FScene->Objects());
    EXPECT_EQ(first->IndexOfSelf(), 0);
    EXPECT_EQ(last->IndexOfSelf(), 1);
    // The objects root has no parent to index into, so it reports -1.
    EXPECT_EQ(FScene->Objects()->IndexOfSelf(), -1);
    // Only scene-object classes may be made as children: a plain TComponent fails the assertion,
    // and the count checked below stays at two.
    EXPECT_THROW(group->CreateChild(TComponent::StaticClassInfo()), EAssertionFailed);
    EXPECT_EQ(group->GetChildCount(), 2);
}

TEST_F(SceneTree, RemoveKeepingChildrenHandsThemToTheParentInOrder)
{
    T3DTestObject* parent = Top("Parent");
    T3DTestObject* before = Under(parent, "Before");
    T3DTestObject* child = Under(parent, "Child");
    for (const char* name : {"G1", "G2", "G3"})
        Under(child, name);
    Under(parent, "After");

    // With true, the child's own children go to the parent instead of leaving with it: G1 G2 G3
    // join after the remaining Before and After and keep their order.
    parent->Remove(child, true);

    EXPECT_EQ(ChildNames(*parent), "Before After G1 G2 G3");
    EXPECT_EQ(child->GetChildCount(), 0);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->Scene(), nullptr);
    // Index 4 is G3, the last one handed over; it stays in the scene while the emptied child
    // leaves it.
    EXPECT_EQ(parent->GetChild(4)->Scene(), FScene);
    EXPECT_EQ(before->Parent(), parent);
    // The detached child is no longer in the tree, so the test frees it itself.
    delete child;
}

TEST_F(SceneTree, RemoveWithoutKeepingTakesTheSubtreeOutOfTheScene)
{
    T3DTestObject* parent = Top("Parent");
    // Owned by the owner, so that they outlive the scene.
    auto* child = new T3DTestObject(FOwner.get());
    auto* grandchild = new T3DTestObject(FOwner.get());
    // AttachChild only links the tree; ownership stays with FOwner, which is how the subtree can
    // outlive the scene deleted below.
    parent->AttachChild(child);
    child->AttachChild(grandchild);
    T3DTestObject* stranger = Top("Stranger");

    // Removing through a node that is not the parent is ignored.
    stranger->Remove(child, false);
    EXPECT_EQ(child->Parent(), parent) << "not a child of the stranger: nothing happens";

    // Without keeping, the whole subtree leaves the parent and the scene together, and the
    // grandchild stays under the child.
    parent->Remove(child, false);
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_EQ(grandchild->Parent(), child);
    EXPECT_EQ(child->Scene(), nullptr);
    EXPECT_EQ(grandchild->Scene(), nullptr);

    // The scene goes first; the removed subtree no longer refers to it.
    delete FScene;
    // Changing the removed nodes once the scene is gone must not reach the freed scene.
    child->Position()->SetX(3);
    grandchild->SetVisible(false);
    // Freeing the child frees its grandchild too, so FOwner ends with no components although it
    // owned both.
    delete child;
    EXPECT_EQ(FOwner->ComponentCount(), 0);
}

// Each case tries a move that would make a cycle or give a root a parent. Every one must fail the
// assertion and leave Top, Middle and Bottom exactly as built, and the checks after each case
// confirm this.
TEST_F(SceneTree, ANodeNeverMovesUnderItselfOrBecomesTheParentOfARoot)
{
    using TMove = std::function<void(T3DTestObject& top, T3DTestObject& middle, T3DTestObject& bottom)>;
    const struct {
        const char* Name;
        TMove Move;
    } cases[] = {
        {"attach to itself", [](auto&, auto& middle, auto&) { middle.AttachChild(&middle); }},
        {"attach an ancestor", [](auto& top, auto&, auto& bottom) { bottom.AttachChild(&top); }},
        {"insert an ancestor", [](auto&, auto& middle, auto& bottom) { bottom.Insert(0, &middle); }},
        {"insert itself", [](auto& top, auto&, auto&) { top.Insert(0, &top); }},
        {"move under a descendant", [](auto& top, auto&, auto& bottom) { top.MoveTo(&bottom); }},
        {"move under itself", [](auto&, auto& middle, auto&) { middle.MoveTo(&middle); }},
        {"read under a descendant", [](auto& top, auto& middle, auto&) { top.SetParentComponent(&middle); }},
        {"adopt the scene's root",
         [this](auto&, auto& middle, auto&) { middle.AttachChild(FScene->Cameras()); }},
    };
    T3DTestObject* top = Top("Top");
    T3DTestObject* middle = Under(top, "Middle");
    T3DTestObject* bottom = Under(middle, "Bottom");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            c.Move(*top, *middle, *bottom);
            ADD_FAILURE() << "the move was taken";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), "Assertion failure");
        }
        EXPECT_EQ(top->Parent(), FScene->Objects());
        EXPECT_EQ(ChildNames(*top), "Middle");
        EXPECT_EQ(ChildNames(*middle), "Bottom");
        EXPECT_EQ(bottom->GetChildCount(), 0);
        // The cameras root must still have no parent after the refused adoption.
        EXPECT_EQ(FScene->Cameras()->Parent(), nullptr);
    }
}

TEST_F(SceneTree, AttachingAChildOfAnotherNodeMovesIt)
{
    T3DTestObject* left = Top("Left");
    T3DTestObject* right = Top("Right");
    T3DTestObject* child = Under(left, "Child");
    Under(child, "Grandchild");

    // Attaching a node that already has a parent moves it, subtree and all, instead of leaving it
    // under two parents.
    right->AttachChild(child);
    EXPECT_EQ(left->GetChildCount(), 0);
    EXPECT_EQ(ChildNames(*right), "Child");
    EXPECT_EQ(ChildNames(*child), "Grandchild");

    child->MoveTo(left);
    EXPECT_EQ(right->GetChildCount(), 0);
    EXPECT_EQ(child->Parent(), left);
    EXPECT_EQ(child->GetChild(0)->Scene(), FScene);

    // MoveTo(nullptr) detaches the node, and its subtree leaves the scene with it; Insert below
    // brings the subtree back into the scene.
    child->MoveTo(nullptr);
    EXPECT_EQ(left->GetChildCount(), 0);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(child->GetChild(0)->Scene(), nullptr);

    left->Insert(0, child);
    EXPECT_EQ(child->GetChild(0)->Scene(), FScene);
    // Index 2 is past the end of a one-child list, so Insert throws the list error and Late is not
    // added.
    EXPECT_THROW(left->Insert(2, Top("Late")), EListError);
    EXPECT_EQ(ChildNames(*left), "Child");
}

TEST_F(SceneTree, MoveToIndexClampsToTheSiblings)
{
    T3DTestObject* parent = Top("Parent");
    for (const char* name : {"A", "B", "C", "D"})
        Under(parent, name);
    // The cases run in order on the same four siblings. A to 2 turns A B C D into B C A D, D to -5
    // clamps to the front, D to 99 clamps back to the end, and C to 1 is already in place.
    const struct {
        const char* Node;
        int Index;
        const char* Order;
    } cases[] = {
        {"A", 2, "B C A D"}, {"D", -5, "D B C A"}, {"D", 99, "B C A D"}, {"C", 1, "B C A D"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Node) + " to " + std::to_string(c.Index));
        const int before = FScene->PassedOn();
        static_cast<T3DBaseSceneObject*>(FScene->FindComponent(c.Node))->MoveToIndex(c.Index);
        EXPECT_EQ(ChildNames(*parent), c.Order);
        // PassedOn counts the changes the scene passes on; a move may cost at most one, however
        // far the node travels.
        EXPECT_LE(FScene->PassedOn() - before, 1) << "one change for the whole move";
    }
}

TEST_F(SceneTree, FreeingANodeTakesItOutOfItsOwnerAndItsParent)
{
    T3DTestObject* parent = Top("Parent");
    T3DTestObject* child = Under(parent, "Child");
    Under(child, "Grandchild");
    Under(parent, "Sibling");
    // The scene's component count is taken before freeing, so the drop can be measured.
    const int owned = FScene->ComponentCount();

    // Deleting a node unlinks it from its parent and frees its subtree, and each freed node leaves
    // the scene's components.
    delete child;
    EXPECT_EQ(ChildNames(*parent), "Sibling");
    EXPECT_EQ(FScene->ComponentCount(), owned - 2) << "the grandchild went with its parent";
    EXPECT_EQ(FScene->FindComponent("Grandchild"), nullptr);

    // DeleteChildren frees the remaining children rather than only unlinking them, so Sibling can
    // no longer be found.
    parent->DeleteChildren();
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_EQ(FScene->FindComponent("Sibling"), nullptr);
}

namespace {

// Notes each freeing by the object's address, so a node freed twice (or
// never) shows in the list whether or not the second free crashes.
class TFreeNotingObject : public T3DTestObject {
public:
    // Freed must outlive the object, since the destructor writes into it.
    TFreeNotingObject(TComponent* AOwner, std::vector<const void*>& Freed) : T3DTestObject(AOwner), FFreed(Freed) {}
    ~TFreeNotingObject() override { FFreed.push_back(this); }

private:
    std::vector<const void*>& FFreed;
};

} // namespace

TEST_F(SceneTree, FreeingTheOwnerFreesTheNodesItOwnsWhicheverGoesFirst)
{
    // The scene is made before or after the nodes so that the owner frees them in both orders.
    // Node and child belong to the owner, while the third node belongs to node.
    for (const bool sceneFirst : {true, false}) {
        SCOPED_TRACE(sceneFirst ? "scene made first" : "nodes made first");
        std::vector<const void*> freed;
        auto owner = std::make_unique<TComponent>(nullptr);
        T3DScene* scene = sceneFirst ? new T3DScene(owner.get()) : nullptr;
        auto* node = new TFreeNotingObject(owner.get(), freed);
        auto* child = new TFreeNotingObject(owner.get(), freed);
        // This node is owned by node but attached under child, so its owner and its parent differ.
        auto* ownedByTheNode = new TFreeNotingObject(node, freed);
        if (!scene)
            scene = new T3DScene(owner.get());
        scene->Objects()->AttachChild(node);
        node->AttachChild(child);
        child->AttachChild(ownedByTheNode);
        const std::vector<const void*> made = {node, child, ownedByTheNode};
        // Freeing the owner frees the scene and the nodes. The sorted lists must match, so a node
        // freed twice or never freed shows up.
        owner.reset();
        std::vector<const void*> sorted = freed;
        std::sort(sorted.begin(), sorted.end());
        std::vector<const void*> expected = made;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << "each node freed exactly once";
    }
}

TEST_F(SceneTree, ANodeRemovedFromItsOwningParentBelongsToNoOne)
{
    T3DTestObject* parent = Top("Parent");
    // The child is owned by the very node it is about to become a child of.
    auto* child = new T3DTestObject(parent);
    parent->AttachChild(child);
    // Removing it from that parent also gives up the ownership, so deleting the parent later
    // leaves the child alive and unlinked for the test to free.
    parent->Remove(child, false);
    EXPECT_EQ(child->Owner(), nullptr);
    EXPECT_EQ(parent->ComponentCount(), 0);
    delete parent;
    EXPECT_EQ(child->Parent(), nullptr);
    delete child;
}

TEST_F(SceneTree, FreeingTheSceneFreesItsNodesWhoeverOwnsThem)
{
    // Node is owned by FOwner, not by the scene, yet deleting the scene must free it together with
    // its child.
    auto* node = new T3DTestObject(FOwner.get());
    node->SetName("Node");
    FScene->Objects()->AttachChild(node);
    Under(node, "Child");
    delete FScene;
    EXPECT_EQ(FOwner->FindComponent("Node"), nullptr);
    EXPECT_EQ(FOwner->ComponentCount(), 0);
}

TEST_F(SceneTree, AssignCopiesTheSubtreeAndTheSettings)
{
    T3DTestObject* source = Top("Source");
    source->Position()->AssignPoint(1, 2, 3);
    source->SetTurnAngle(30);
    source->SetShowAxes(true);
    source->SetVisible(false);
    source->SetTagFloat(2.5f);
    source->SetTag(7);
    Under(Under(source, "S1"), "S11");
    Under(source, "S2");
    // The behaviour is made inside the source's behaviour list, and Assign must copy it with its
    // Strength.
    auto& behaviour = *new TTestBehaviour(source->Behaviours());
    behaviour.Strength = 4;
    T3DTestObject* copy = Top("Copy");
    Under(copy, "Old");

    // Assign replaces the copy's children with copies of the source's subtree, so Old is freed; it
    // also copies position, turn angle, flags, tags and behaviours.
    copy->Assign(source);

    EXPECT_EQ(copy->GetChildCount(), 2);
    EXPECT_EQ(copy->GetChild(0)->GetChildCount(), 1);
    EXPECT_EQ(FScene->FindComponent("Old"), nullptr);
    EXPECT_EQ(copy->Position()->X(), 1);
    EXPECT_EQ(copy->Position()->Z(), 3);
    EXPECT_EQ(copy->TurnAngle(), 30);
    EXPECT_NEAR(copy->Direction()->X(), source->Direction()->X(), 1e-6);
    EXPECT_TRUE(copy->ShowAxes());
    EXPECT_FALSE(copy->Visible());
    EXPECT_EQ(copy->TagFloat(), 2.5f);
    EXPECT_EQ(copy->Tag(), 7);
    ASSERT_EQ(copy->Behaviours()->Count(), 1);
    EXPECT_EQ(static_cast<TTestBehaviour*>(copy->Behaviours()->Items(0))->Strength, 4);
    EXPECT_FALSE(copy->HasEffects());

    copy->Assign(copy);
    EXPECT_EQ(copy->GetChildCount(), 2) << "assigning a node to itself changes nothing";
    // Assigning between a node and its own descendant or ancestor fails the assertion either way,
    // and the children are left as they were.
    EXPECT_THROW(copy->GetChild(0)->Assign(copy), EAssertionFailed);
    EXPECT_THROW(copy->Assign(copy->GetChild(0)), EAssertionFailed);
    EXPECT_EQ(copy->GetChildCount(), 2);
}

// Descriptions reorder the scene's children through the scene: a child of
// either root moves among its siblings; anything else stays.
TEST_F(SceneTree, SetChildOrderMovesAChildOfARoot)
{
    T3DTestObject* a = Top("A");
    Top("B");
    Top("C");
    T3DTestObject* inner = Under(a, "Inner");
    Under(a, "Other");
    // Index 2 moves A behind B and C, and index 0 then brings it back to the front.
    FScene->SetChildOrder(a, 2);
    EXPECT_EQ(ChildNames(*FScene->Objects()), "B C A");
    FScene->SetChildOrder(a, 0);
    EXPECT_EQ(ChildNames(*FScene->Objects()), "A B C");
    // Inner's parent is A, which is not a root, so the call is ignored.
    FScene->SetChildOrder(inner, 1);
    EXPECT_EQ(ChildNames(*a), "Inner Other") << "not a child of a root";
    auto* first = FScene->Cameras()->CreateChild<T3DCamera>();
    first->SetName("First");
    auto* second = FScene->Cameras()->CreateChild<T3DCamera>();
    second->SetName("Second");
    // Children of the cameras root reorder the same way as children of the objects root.
    FScene->SetChildOrder(second, 0);
    EXPECT_EQ(ChildNames(*FScene->Cameras()), "Second First");
}
