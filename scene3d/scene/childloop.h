#pragma once
// A loop of a node over its children that runs handlers, which may free,
// add or move objects meanwhile. While the loop lives the node keeps its
// place: the children still to visit are a range of indices that the node
// moves as children before or inside it leave or join, so a child that
// leaves is not visited and none is visited twice. The loop also hears
// when the node itself is freed; from then on it must not touch the node.
class T3DBaseSceneObject;

class TChildLoop {
public:
    // Over the children First .. Last.
    TChildLoop(T3DBaseSceneObject& Node, int First, int Last);
    TChildLoop(const TChildLoop&) = delete;
    TChildLoop& operator=(const TChildLoop&) = delete;
    ~TChildLoop();

    // Whether children are left to visit; never once the node is freed.
    bool Pending() const { return !FNodeFreed && FBegin < FEnd; }
    bool NodeFreed() const { return FNodeFreed; }
    // The index of the first or of the last child still to visit, which
    // counts as visited from then on.
    int TakeFirst() { return FBegin++; }
    int TakeLast() { return --FEnd; }
    // One past the last child still to visit.
    int End() const { return FEnd; }

private:
    friend class T3DBaseSceneObject;

    // The child at Index left the node, or a child joined it at Index.
    void ChildLeft(int Index);
    void ChildJoined(int Index);

    T3DBaseSceneObject* FNode;
    // The loop over the same node that this one runs inside of.
    TChildLoop* FOuter;
    int FBegin;
    int FEnd;
    bool FNodeFreed = false;
};
