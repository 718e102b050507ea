#pragma once
// One hook for the whole process, told after a scene object or a behaviour
// or effect item is given another name: a designer keeping its lists of
// names current would install it. Nothing in the program does.
#include <functional>

class TPersistent;

using TRenameHook = std::function<void(TPersistent* Renamed)>;

// Installs Hook (an empty one removes it).
void SetRenameHook(TRenameHook Hook);
const TRenameHook& RenameHook();
