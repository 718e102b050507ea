/*
 * Implements the vector and texture-point lists. Add appends through AddItem and stores the item,
 * and the two vector lists add searching, normalising and interpolation. Both Lerp methods share
 * LerpLists, which compares the exact dynamic types with typeid. It sizes this list to the
 * sources' count and then interpolates every component.
 */
#include "scene3d/lists/vectorlists.h"

#include <span>
#include <typeinfo>

#include "platform/rtl/classbuilder.h"
#include "scene3d/base/engineassert.h"
#include "scene3d/geometry/vectorcompare.h"
#include "scene3d/geometry/vectorlength.h"
#include "scene3d/geometry/vectorlerp.h"
#include "scene3d/geometry/vectormake.h"
#include "scene3d/persistence/archiveclasses.h"

LT_IMPLEMENT_CLASS(TAffineVectorList, TBaseVectorList) {}
LT_IMPLEMENT_CLASS(TVectorList, TBaseVectorList) {}
LT_IMPLEMENT_CLASS(TTexPointList, TBaseList) {}

namespace {

// Registers all three lists so that they can be read back from object lists.
[[maybe_unused]] const bool registered = RegisterArchiveClass<TAffineVectorList>() &&
                                         RegisterArchiveClass<TVectorList>() &&
                                         RegisterArchiveClass<TTexPointList>();

// Self becomes List1 + T * (List2 - List1) when both lists are of its own
// class (of equal counts); otherwise nothing happens.
template <class TList>
void LerpLists(TList& Self, const TBaseVectorList& List1, const TBaseVectorList& List2, float T)
{
    // typeid compares exact types, so a subclass or the other kind of vector list makes the call
    // do nothing.
    if (typeid(List1) != typeid(Self) || typeid(List2) != typeid(Self))
        return;
    // Counts are compared only after both types have matched.
    EngineAssert(List1.Count() == List2.Count());
    const auto& from = static_cast<const TList&>(List1);
    const auto& to = static_cast<const TList&>(List2);
    // Self is sized first, so its storage holds count items before they are written.
    Self.SetCount(from.Count());
    const auto count = static_cast<std::size_t>(Self.Count());
    // Example: with T = 0.25, components 0 and 4 give 1.
    VectorArrayLerp(std::span(from.List(), count), std::span(to.List(), count), T, std::span(Self.List(), count));
}

} // namespace

TAffineVectorList::TAffineVectorList() : TPersistentObjectOf(sizeof(TAffineVector)) {}

int TAffineVectorList::Add(TAffineVector Item)
{
    const int index = AddItem();
    List()[index] = Item;
    return index;
}

int TAffineVectorList::IndexOf(const TAffineVector& Item) const
{
    // A linear search in which the first equal item wins.
    for (int i = 0; i < Count(); ++i)
        if (VectorEquals(List()[i], Item))
            return i;
    return -1;
}

int TAffineVectorList::FindOrAdd(const TAffineVector& Item)
{
    const int index = IndexOf(Item);
    // Adding the same vector twice gives the same index and only one item.
    return index >= 0 ? index : Add(Item);
}

void TAffineVectorList::Normalize()
{
    // Covers only the first Count items.
    NormalizeVectorArray(std::span(List(), static_cast<std::size_t>(Count())));
}

void TAffineVectorList::Lerp(const TBaseVectorList& List1, const TBaseVectorList& List2, float T)
{
    LerpLists(*this, List1, List2, T);
}

TVectorList::TVectorList() : TPersistentObjectOf(sizeof(TVector)) {}

int TVectorList::Add(TVector Item)
{
    const int index = AddItem();
    List()[index] = Item;
    return index;
}

int TVectorList::Add(const TAffineVector& Item, float W)
{
    // Builds (X, Y, Z, W) from Item and W.
    return Add(VectorMake(Item, W));
}

int TVectorList::AddPoint(const TAffineVector& Item)
{
    return Add(PointMake(Item));
}

int TVectorList::AddPoint(float X, float Y, float Z)
{
    return Add(VectorMake(X, Y, Z, 1));
}

void TVectorList::Normalize()
{
    // Each item is normalised in place, one at a time.
    for (int i = 0; i < Count(); ++i)
        NormalizeVector(List()[i]);
}

void TVectorList::Lerp(const TBaseVectorList& List1, const TBaseVectorList& List2, float T)
{
    LerpLists(*this, List1, List2, T);
}

TTexPointList::TTexPointList() : TPersistentObjectOf(sizeof(TTexPoint)) {}

int TTexPointList::Add(TTexPoint Item)
{
    const int index = AddItem();
    List()[index] = Item;
    return index;
}
