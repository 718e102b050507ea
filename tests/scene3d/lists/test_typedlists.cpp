/*
 * Checks the typed lists: integer, single, byte, affine vector, vector, tex point and persistent
 * object lists. The tests cover capacity growth, SetCount, adding a list's own item while the list
 * grows, cloning, Assign, the archive layout and refusal of broken archives, and the vector
 * arithmetic. Each test builds its lists locally, so no state passes from one test to the next.
 * Saved archives are compared with named fixtures as hex text, so a mismatch shows byte by byte.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "scene3d/lists/numberlists.h"
#include "scene3d/persistence/persistentobjectlist.h"
#include "scene3d/lists/vectorlists.h"
#include "scene3d/persistence/archiveexceptions.h"
#include "tests/scene3d/persistence/archivefixtures.h"
#include "tests/support/hexbytes.h"

namespace {

// Sixteen items fill the first allocation exactly (capacity 16). The seventeenth Add takes index
// 16 and leaves capacity 32, and this holds for three lists with different item types.
TEST(TypedLists, TheSeventeenthItemGrowsTheCapacityFrom16To32)
{
    TIntegerList integers;
    TVectorList vectors;
    TByteList bytes;
    for (int i = 0; i < 16; ++i) {
        integers.Add(i);
        vectors.AddPoint(static_cast<float>(i), 0, 0);
        bytes.Add(static_cast<uint8_t>(i));
    }
    EXPECT_EQ(integers.Capacity(), 16);
    // Add returns the index the new item landed at, which is the old Count.
    EXPECT_EQ(integers.Add(16), 16);
    EXPECT_EQ(vectors.AddPoint(16, 0, 0), 16);
    EXPECT_EQ(bytes.Add(16), 16);
    // The lists are viewed through TBaseList so that Capacity and Count are checked the same way
    // whatever the item type.
    for (const TBaseList* list : {static_cast<const TBaseList*>(&integers), static_cast<const TBaseList*>(&vectors),
                                  static_cast<const TBaseList*>(&bytes)}) {
        EXPECT_EQ(list->Capacity(), 32);
        EXPECT_EQ(list->Count(), 17);
    }
    EXPECT_EQ(integers.Items(16), 16);
    EXPECT_EQ(vectors.Items(15).X, 15);
    // AddPoint was given only X, Y and Z, yet W reads 1.
    EXPECT_EQ(vectors.Items(15).W, 1);
}

TEST(TypedLists, SetCountZeroesNewItemsAndRefusesNegativeCounts)
{
    TIntegerList list;
    list.SetCount(5);
    EXPECT_EQ(list.Count(), 5);
    // Growing an empty list with SetCount(5) gives a capacity of exactly 5, not a multiple of the
    // growth delta.
    EXPECT_EQ(list.Capacity(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list.Items(i), 0);
    list.SetItems(3, 9);
    // Shrinking to 2 and growing back to 4 drops the 9 written at index 3.
    list.SetCount(2);
    list.SetCount(4);
    EXPECT_EQ(list.Items(3), 0) << "an item that comes back is zeroed again";
    try {
        list.SetCount(-1);
        FAIL() << "a negative count was taken";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Message(), "Assertion failure");
    }
    EXPECT_EQ(list.Count(), 4);
}

// A list's own item added to it while the list is full: the list grows
// (its memory moves) before the item is copied, so Add must hold a copy.
// The first item is the one the freed memory loses first.
TEST(TypedLists, AListsOwnItemIsAddedWhileTheListGrows)
{
    TAffineVectorList affine;
    TVectorList vectors;
    TTexPointList points;
    // All three lists are filled to the affine list's growth delta, and the assertions below
    // confirm that each of them is then full, so the next Add on each must reallocate.
    for (int i = 0; i < affine.GrowthDelta(); ++i) {
        const float f = static_cast<float>(i + 1);
        affine.Add({f, -f, 0.5f * f});
        vectors.Add(TVector{f, -f, 0.5f * f, 2 * f});
        points.Add({f, -f});
    }
    ASSERT_EQ(affine.Count(), affine.Capacity());
    ASSERT_EQ(vectors.Count(), vectors.Capacity());
    ASSERT_EQ(points.Count(), points.Capacity());
    // Item 0 is added in the first round and item 3 in the second; each round starts with a full
    // list.
    for (const int from : {0, 3}) {
        const int a = affine.Add(affine.Items(from));
        const int v = vectors.Add(vectors.Items(from));
        const int p = points.Add(points.Items(from));
        const float f = static_cast<float>(from + 1);
        EXPECT_EQ(affine.Items(a).X, f);
        EXPECT_EQ(affine.Items(a).Y, -f);
        EXPECT_EQ(affine.Items(a).Z, 0.5f * f);
        EXPECT_EQ(vectors.Items(v).X, f);
        EXPECT_EQ(vectors.Items(v).W, 2 * f);
        EXPECT_EQ(points.Items(p).S, f);
        EXPECT_EQ(points.Items(p).T, -f);
        // After the first round the count is 16 + 1, and these 15 Adds bring it to 32, the
        // capacity the first test showed after one growth step.
        for (int k = 0; k < 15; ++k) {   // full again: the next Add grows
            affine.Add({});
            vectors.Add(TVector{});
            points.Add({});
        }
    }
    // FindOrAdd returns the first equal item, index 0, not the copy added later at index 16.
    EXPECT_EQ(affine.FindOrAdd(affine.Items(0)), 0);
}

// Every list clones into a list of its own class with the same items,
// registered for archives by name or not. An object list's clone holds
// copies of its items, read back from its archive.
TEST(TypedLists, EveryListClones)
{
    TIntegerList integers;
    integers.Add(1, -2, 3);
    TSingleList singles;
    singles.Add(0.5f);
    TByteList bytes;
    bytes.Add(7);
    TAffineVectorList affine;
    affine.Add({1, 2, 3});
    TVectorList vectors;
    vectors.AddPoint(4, 5, 6);
    TTexPointList points;
    points.Add({0.25f, 0.75f});
    TPersistentObjectList objects;
    objects.Add(&affine);
    // All seven lists go through the same TPersistentObject interface, so Clone and SaveToString
    // are the virtual versions.
    for (const TPersistentObject* list :
         std::initializer_list<const TPersistentObject*>{&integers, &singles, &bytes, &affine, &vectors, &points,
                                                         &objects}) {
        SCOPED_TRACE(list->ClassName());
        const std::unique_ptr<TPersistentObject> clone = list->Clone();
        ASSERT_NE(clone, nullptr);
        // typeid on the dereferenced pointers compares dynamic classes, so a clone sliced to a
        // base class would fail here.
        EXPECT_EQ(typeid(*clone), typeid(*list));
        // Equal archive bytes stand in for equal items, whatever the element type.
        EXPECT_EQ(clone->SaveToString(), list->SaveToString());
        // Only the object list takes this branch. Its clone points at fresh copies rather than at
        // the stack-held affine list, and those copies are released here.
        if (auto* objectsClone = dynamic_cast<TPersistentObjectList*>(clone.get())) {
            EXPECT_NE(objectsClone->Items(0), &affine);
            objectsClone->FreeObjects();
        }
    }
}

TEST(TypedLists, IntegerListsAddSeveralAtOnce)
{
    TIntegerList list;
    // A delta of 2 makes each multi-item Add cross a growth boundary.
    list.SetGrowthDelta(2);
    list.Add(1);
    // A multi-item Add returns the index of its first item: 1 here, then 4 for the next call,
    // leaving 6 items with capacity 6.
    EXPECT_EQ(list.Add(2, 3, 4), 1);
    EXPECT_EQ(list.Add(5, 6), 4);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Capacity(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.Items(i), i + 1);
}

TEST(TypedLists, EmptyListKeepsTheMemoryClearFreesIt)
{
    TSingleList list;
    list.Add(1.5f);
    list.EmptyList();
    EXPECT_EQ(list.Count(), 0);
    // One Add grew the list to 16. EmptyList resets the count but keeps those 16 slots, while
    // Clear releases them.
    EXPECT_EQ(list.Capacity(), 16);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(TypedLists, AffineVectorListsFindExactlyEqualVectors)
{
    TAffineVectorList list;
    EXPECT_EQ(list.FindOrAdd({1, 2, 3}), 0);
    EXPECT_EQ(list.FindOrAdd({0, 0, 0}), 1);
    // A duplicate is not added again: the existing index 0 comes back and Count stays 2.
    EXPECT_EQ(list.FindOrAdd({1, 2, 3}), 0);
    // IndexOf returns -1 when nothing matches.
    EXPECT_EQ(list.IndexOf({-0.0f, 0, 0}), -1) << "-0 and 0 differ in their bits";
    EXPECT_EQ(list.Count(), 2);
}

TEST(TypedLists, ArchivesHoldVersionCountItemSizeAndItems)
{
    TIntegerList integers;
    integers.Add(1, -2, 70000);
    const std::string fixture = ArchiveFixture("integerlist-three");
    // Both sides go through ToHex so that a failure prints readable bytes.
    EXPECT_EQ(ToHex(integers.SaveToString()), ToHex(fixture));
    TIntegerList integersBack;
    // The fixture is also read back, not only matched against the saved output.
    integersBack.LoadFromString(fixture);
    ASSERT_EQ(integersBack.Count(), 3);
    EXPECT_EQ(integersBack.Items(2), 70000);

    TAffineVectorList vectors;
    vectors.Add({1, 2, 3});
    vectors.Add({-1, 0, 0.5f});
    EXPECT_EQ(ToHex(vectors.SaveToString()), ToHex(ArchiveFixture("affinevectorlist-two")));
    TVectorList four;
    four.Add(TVector{1, 2, 3, 4});
    const std::string fourArchive = four.SaveToString();
    EXPECT_EQ(ToHex(fourArchive.substr(fourArchive.size() - 2)), "02 00") << "a vector list ends with 0";

    TTexPointList points;
    points.Add({0.5f, 1});
    EXPECT_EQ(ToHex(points.SaveToString()), ToHex(ArchiveFixture("texpointlist-one")));
    TByteList bytes;
    bytes.LoadFromString(ArchiveFixture("bytelist-three"));
    ASSERT_EQ(bytes.Count(), 3);
    EXPECT_EQ(bytes.Items(2), 255);
    // Loading sizes the capacity to the stored count exactly.
    EXPECT_EQ(bytes.Capacity(), 3);
}

TEST(TypedLists, BrokenListArchivesAreRefused)
{
    const struct {
        const char* What;
        std::string Archive;
        const char* Message;
    } cases[] = {
        {"version 1", Hex("02 01 02 00 02 04"), "TIntegerList : unknown archive version 1"},
        {"another item size", Hex("02 00 02 01 02 08 01 00 00 00 02 00 00 00"),
         "TIntegerList: an item of 8 bytes where 4 were expected"},
        {"no item size", Hex("02 00 02 01 02 00"), "TIntegerList: an item of 0 bytes where 4 were expected"},
        {"fewer items than counted", Hex("02 00 02 02 02 04 01 00 00 00"), "Stream read error"},
        {"a huge count", Hex("02 00 04 00 00 00 40 02 04 01 00 00 00"), "Stream read error"},
        {"a negative count", Hex("02 00 02 FE 02 04"), "Stream read error"},
        {"a string for the count", Hex("02 00 06 00 02 04"), "TBinaryReader, read type error"},
    };
    // Each case loads into a list that already holds one item, 42.
    for (const auto& c : cases) {
        TIntegerList list;
        list.Add(42);
        try {
            list.LoadFromString(c.Archive);
            ADD_FAILURE() << c.What << " was read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.What;
        }
        // After any refusal the list holds at most its old single item, never part of the broken
        // data.
        EXPECT_LE(list.Count(), 1) << c.What;
    }
    // A vector list archive has one more check, its closing marker, and a bad marker raises
    // EFilerException.
    TVectorList vectors;
    EXPECT_THROW(vectors.LoadFromString(Hex("02 00 02 00 02 10 02 01")), EFilerException)
        << "a vector list must end with 0";
}

TEST(TypedLists, AssignCopiesItemsOfTheSameClassOnly)
{
    TIntegerList source;
    source.Add(7, 8, 9);
    source.SetGrowthDelta(4);
    TIntegerList copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Count(), 3);
    // The copy's capacity follows the source's count (3), not the source's capacity, while the
    // growth delta of 4 is copied.
    EXPECT_EQ(copy.Capacity(), 3);
    EXPECT_EQ(copy.GrowthDelta(), 4);
    EXPECT_EQ(copy.Items(2), 9);

    TSingleList floats;
    floats.Add(1);
    // Assigning from another list class takes over the count but not the values: item 2 reads 0.
    floats.Assign(&source);
    EXPECT_EQ(floats.Count(), 3);
    EXPECT_EQ(floats.Items(2), 0.0f);

    // Assigning nullptr both empties the list and releases its memory.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Count(), 0);
    EXPECT_EQ(copy.Capacity(), 0);
}

TEST(VectorListOperations, ExtentsAndSum)
{
    TAffineVectorList list;
    TAffineVector min, max;
    // An empty list reports min +inf and max -inf, so any first item replaces both.
    list.GetExtents(min, max);
    EXPECT_EQ(min.X, std::numeric_limits<float>::infinity());
    EXPECT_EQ(max.Z, -std::numeric_limits<float>::infinity());
    list.Add({1, -2, 3});
    list.Add({-4, 5, 0});
    list.GetExtents(min, max);
    // Component by component: min X = min(1, -4) = -4, min Z = min(3, 0) = 0, max Y = max(-2, 5) =
    // 5.
    EXPECT_EQ((std::array{min.X, min.Y, min.Z, max.X, max.Y, max.Z}), (std::array<float, 6>{-4, -2, 0, 1, 5, 3}));
    const TAffineVector sum = list.Sum();
    // The sum is (1 - 4, -2 + 5, 3 + 0) = (-3, 3, 3).
    EXPECT_EQ((std::array{sum.X, sum.Y, sum.Z}), (std::array<float, 3>{-3, 3, 3}));
}

TEST(VectorListOperations, ItemByItemArithmeticNeedsEnoughItems)
{
    TVectorList list;
    list.Add(TVector{1, 1, 1, 1});
    list.Add(TVector{2, 2, 2, 1});
    TVectorList other;
    other.Add(TVector{1, 2, 3, 0});
    other.Add(TVector{0, 0, 1, 0});
    list.Translate({1, 0, 0});
    list.TranslateItems(other);
    list.SubtractItems(other);
    list.CombineItems(other, 2);
    // Item 0 goes (1,1,1) → Translate (2,1,1) → + other (3,3,4) → - other (2,1,1) → + 2·other
    // (4,5,7), and W stays 1.
    EXPECT_EQ((std::array{list.Items(0).X, list.Items(0).Y, list.Items(0).Z, list.Items(0).W}),
              (std::array<float, 4>{4, 5, 7, 1}));
    EXPECT_EQ(list.Items(1).Z, 4);
    EXPECT_EQ(list.MaxSpacing(other), 10) << "3 + 3 + 4 for the first items, 3 + 2 + 3 for the second";

    // With 1 item, other is shorter than list's 2, so the item-by-item operations must refuse.
    other.SetCount(1);
    EXPECT_THROW(list.TranslateItems(other), EAssertionFailed);
    EXPECT_THROW(list.MaxSpacing(other), EAssertionFailed);
    // The refused TranslateItems left item 1 untouched.
    EXPECT_EQ(list.Items(1).Z, 4);
}

TEST(VectorListOperations, NormalizeAndLerp)
{
    TVectorList vectors;
    vectors.Add(TVector{3, 0, 4, 1});
    vectors.Normalize();
    // (3, 0, 4) has length 5, so X becomes 3/5 = 0.6.
    EXPECT_FLOAT_EQ(vectors.Items(0).X, 0.6f);
    // W was 1 before Normalize and is 0 after.
    EXPECT_EQ(vectors.Items(0).W, 0);

    TAffineVectorList from, to, between;
    from.Add({0, 0, 0});
    to.Add({2, 4, -8});
    // Lerp at 0.25 gives 0 + 0.25·(2, 4, -8) = (0.5, 1, -2).
    between.Lerp(from, to, 0.25f);
    ASSERT_EQ(between.Count(), 1);
    EXPECT_EQ((std::array{between.Items(0).X, between.Items(0).Y, between.Items(0).Z}),
              (std::array<float, 3>{0.5f, 1, -2}));
    // Lists of another class leave it alone; unequal counts are refused.
    between.Lerp(vectors, vectors, 0.5f);
    // The vector lists are not affine lists, so the earlier result is still there.
    EXPECT_EQ(between.Items(0).X, 0.5f);
    to.Add({1, 1, 1});
    // from now has 1 item and to has 2.
    EXPECT_THROW(between.Lerp(from, to, 0.5f), EAssertionFailed);
}

} // namespace
