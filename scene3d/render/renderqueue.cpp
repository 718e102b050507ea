/*
 * Start rewinds the count added without shrinking storage. Add overwrites entries in place and
 * flags a change only when an entry differs from the one in that place at the last sort. Sort
 * copies the entries into parallel key and object lists and sorts them only after a change or a
 * different count. Forget nulls an object both in the entries and in the sorted result.
 */
#include "scene3d/render/renderqueue.h"

#include <bit>
#include <cstdint>

#include "scene3d/lists/sortbykeys.h"
#include "scene3d/scene/basesceneobject.h"

void T3DRenderQueue::Start(int Capacity)
{
    FAdded = 0;
    // Padding with empty entries lets Add write in place; storage only ever grows.
    if (FEntries.size() < static_cast<std::size_t>(Capacity))
        FEntries.resize(static_cast<std::size_t>(Capacity), {0, nullptr});
}

// Keys compare by their bits, as the sort orders them.
void T3DRenderQueue::Add(float Key, T3DBaseSceneObject* Object)
{
    if (FAdded == FEntries.size()) {
        FEntries.push_back({Key, Object});
        FChanged = true;
    } else {
        TEntry& entry = FEntries[FAdded];
        // Comparing bits makes +0 and -0 differ and a NaN match itself, so equal bits always mean
        // an equal order.
        if (FAdded >= FSortedCount || entry.Object != Object ||
            std::bit_cast<uint32_t>(entry.Key) != std::bit_cast<uint32_t>(Key)) {
            entry = {Key, Object};
            FChanged = true;
        }
    }
    ++FAdded;
}

void T3DRenderQueue::Sort()
{
    // Five entries sorted last time and the same first four added now still sort, because 4
    // differs from 5.
    if (!FChanged && FAdded == FSortedCount)
        return;
    const int count = static_cast<int>(FAdded);
    FKeys.SetCount(count);
    FObjects.SetCount(count);
    float* const keys = FKeys.List();
    for (int i = 0; i < count; ++i) {
        const TEntry& entry = FEntries[static_cast<std::size_t>(i)];
        keys[i] = entry.Key;
        FObjects.SetItems(i, entry.Object);
    }
    if (count > 1)
        SortByKeys(0, count - 1, FKeys, FObjects);
    FSortedCount = FAdded;
    FChanged = false;
}

T3DBaseSceneObject* T3DRenderQueue::Object(int Index) const
{
    return static_cast<T3DBaseSceneObject*>(FObjects.Items(Index));
}

void T3DRenderQueue::Forget(const T3DBaseSceneObject* Object)
{
    for (TEntry& entry : FEntries)
        if (entry.Object == Object) {
            entry.Object = nullptr;
            FChanged = true;
        }
    // The sorted list is nulled too, so a family being drawn skips the object.
    for (int i = 0; i < FObjects.Count(); ++i)
        if (FObjects.Items(i) == Object)
            FObjects.SetItems(i, nullptr);
}
