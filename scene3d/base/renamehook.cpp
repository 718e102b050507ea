#include "scene3d/base/renamehook.h"

namespace {

TRenameHook& InstalledHook()
{
    static TRenameHook hook;
    return hook;
}

} // namespace

void SetRenameHook(TRenameHook Hook)
{
    InstalledHook() = std::move(Hook);
}

const TRenameHook& RenameHook()
{
    return InstalledHook();
}
