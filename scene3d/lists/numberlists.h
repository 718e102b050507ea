/*
 * Declares three lists that differ only in item type. List views the base's storage as an array of
 * that type, and Items and SetItems index it directly.
 */
#pragma once
// The lists of 32-bit integers, 32-bit floats and bytes.
#include <cstdint>

#include "scene3d/lists/baselist.h"

class TIntegerList : public TPersistentObjectOf<TIntegerList, TBaseList> {
    LT_CLASS(TIntegerList)
public:
    TIntegerList();

    // Appends Item and returns its index.
    int Add(int32_t Item);
    // Both or all three, growing by the delta as often as needed; the index
    // of the first.
    int Add(int32_t Item1, int32_t Item2);
    int Add(int32_t Item1, int32_t Item2, int32_t Item3);
    // No range check: Index must lie between 0 and the count minus 1.
    int32_t Items(int Index) const { return List()[Index]; }
    void SetItems(int Index, int32_t Value) { List()[Index] = Value; }
    // Take the pointer again after an Add, which may grow the storage.
    int32_t* List() { return TypedItems<int32_t>(); }
    const int32_t* List() const { return TypedItems<int32_t>(); }
};

class TSingleList : public TPersistentObjectOf<TSingleList, TBaseList> {
    LT_CLASS(TSingleList)
public:
    TSingleList();

    int Add(float Item);
    float Items(int Index) const { return List()[Index]; }
    void SetItems(int Index, float Value) { List()[Index] = Value; }
    float* List() { return TypedItems<float>(); }
    const float* List() const { return TypedItems<float>(); }
};

class TByteList : public TPersistentObjectOf<TByteList, TBaseList> {
    LT_CLASS(TByteList)
public:
    TByteList();

    int Add(uint8_t Item);
    // Like the other lists, it is indexed without a check.
    uint8_t Items(int Index) const { return List()[Index]; }
    void SetItems(int Index, uint8_t Value) { List()[Index] = Value; }
    uint8_t* List() { return TypedItems<uint8_t>(); }
    const uint8_t* List() const { return TypedItems<uint8_t>(); }
};
