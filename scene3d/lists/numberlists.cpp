/*
 * Implements the three number lists. Each constructor gives TBaseList the byte size of one item,
 * and each Add grows the list by one item through AddItem, then writes the value at the index it
 * returns.
 */
#include "scene3d/lists/numberlists.h"

#include "platform/rtl/classbuilder.h"
#include "scene3d/persistence/archiveclasses.h"

LT_IMPLEMENT_CLASS(TIntegerList, TBaseList) {}
LT_IMPLEMENT_CLASS(TSingleList, TBaseList) {}
LT_IMPLEMENT_CLASS(TByteList, TBaseList) {}

// Of the number lists only the float list is read back from object lists.
[[maybe_unused]] static const bool registered = RegisterArchiveClass<TSingleList>();

// The base is given one 32-bit integer's size in bytes.
TIntegerList::TIntegerList() : TPersistentObjectOf(sizeof(int32_t)) {}

int TIntegerList::Add(int32_t Item)
{
    const int index = AddItem();
    List()[index] = Item;
    return index;
}

// Returns the index of Item1; Item2 is added right after it.
int TIntegerList::Add(int32_t Item1, int32_t Item2)
{
    const int index = Add(Item1);
    Add(Item2);
    return index;
}

// Returns the index of Item1; the other items follow it.
int TIntegerList::Add(int32_t Item1, int32_t Item2, int32_t Item3)
{
    const int index = Add(Item1);
    Add(Item2);
    Add(Item3);
    return index;
}

TSingleList::TSingleList() : TPersistentObjectOf(sizeof(float)) {}

int TSingleList::Add(float Item)
{
    const int index = AddItem();
    List()[index] = Item;
    return index;
}

TByteList::TByteList() : TPersistentObjectOf(sizeof(uint8_t)) {}

int TByteList::Add(uint8_t Item)
{
    const int index = AddItem();
    List()[index] = Item;
    return index;
}
