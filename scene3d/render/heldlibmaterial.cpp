/*
 * Ends the hold on a library material. Before drawing, it also sends the disables the state cache
 * deferred.
 */
#include "scene3d/render/heldlibmaterial.h"

#include "scene3d/materials/libmaterial.h"
#include "scene3d/state/statecache.h"

void ReleaseHeldLibMaterial(TRenderContextInfo& Rci)
{
    T3DLibMaterial* const held = Rci.HeldLibMaterial;
    if (!held)
        return;
    // Cleared first, so anything UnApply draws finds nothing held.
    Rci.HeldLibMaterial = nullptr;
    held->UnApply(Rci);
}

void SendDeferredState(TRenderContextInfo& Rci)
{
    ReleaseHeldLibMaterial(Rci);
    Rci.StateCache->SendDeferredDisables();
}
