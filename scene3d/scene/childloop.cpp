#include "scene3d/scene/childloop.h"

#include "scene3d/scene/basesceneobject.h"

TChildLoop::TChildLoop(T3DBaseSceneObject& Node, int First, int Last)
    : FNode(&Node), FOuter(Node.FChildLoops), FBegin(First), FEnd(Last + 1)
{
    Node.FChildLoops = this;
}

// Loops end in the reverse order they began: this one is the node's
// innermost.
TChildLoop::~TChildLoop()
{
    if (!FNodeFreed)
        FNode->FChildLoops = FOuter;
}

void TChildLoop::ChildLeft(int Index)
{
    if (Index < FBegin)
        --FBegin;
    if (Index < FEnd)
        --FEnd;
}

void TChildLoop::ChildJoined(int Index)
{
    if (Index < FBegin)
        ++FBegin;
    if (Index < FEnd)
        ++FEnd;
}
