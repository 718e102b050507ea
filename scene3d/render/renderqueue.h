#pragma once
// The children of one object waiting to be drawn in the order of their
// keys. The object keeps its queue from frame to frame, so that once it has
// held the largest family drawing sorts without allocating, and a family
// queued as it was the last time (the same objects with the same keys in
// the same order, as when neither they nor the camera moved) is not sorted
// again: the last order is the one a sort would give.
#include <cstddef>
#include <vector>

#include "scene3d/lists/numberlists.h"
#include "scene3d/persistence/persistentobjectlist.h"

class T3DBaseSceneObject;

class T3DRenderQueue {
public:
    // Starts a new family of up to Capacity entries (more only grow it).
    void Start(int Capacity);
    void Add(float Key, T3DBaseSceneObject* Object);
    // Keys ascending, objects along with them (SortByKeys), unless the
    // family is the one sorted last.
    void Sort();
    // The family as the last Sort ordered it; nullptr in the places of
    // objects forgotten since.
    int Count() const { return FObjects.Count(); }
    T3DBaseSceneObject* Object(int Index) const;
    // Object leaves the family (it was freed or left the node while the
    // family is drawn): its places hold nullptr, and the next family is
    // sorted afresh.
    void Forget(const T3DBaseSceneObject* Object);

private:
    struct TEntry {
        float Key;
        T3DBaseSceneObject* Object;
    };

    // The family in the order added; beyond FAdded, the rest of the family
    // sorted last, which Add compares with.
    std::vector<TEntry> FEntries;
    std::size_t FAdded = 0;
    // How many entries the last sort had; whether an entry added since
    // Start differs from the one in its place then.
    std::size_t FSortedCount = 0;
    bool FChanged = true;
    // The last sort's result.
    TSingleList FKeys;
    TPersistentObjectList FObjects;
};
