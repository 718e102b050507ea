#pragma once
// A library material left applied between objects. While a pass holds
// library materials (THeldLibMaterials), an object drawn with one that can
// stay applied leaves it applied when it is done; the next object with the
// same library material draws at once, and UnApply is sent only when
// something else draws (another material, none, axes, effects, a display
// list opening or closing) or the pass ends. So a thousand lamps sharing
// one library material apply it once instead of a thousand times.
#include "scene3d/render/rendercontextinfo.h"

// Undoes the library material the pass holds applied, if any.
void ReleaseHeldLibMaterial(TRenderContextInfo& Rci);

// What draws calls first: the held library material is undone, then the
// disables the state cache holds back are sent.
void SendDeferredState(TRenderContextInfo& Rci);

// Lets the pass hold library materials for as long as it lives, and undoes
// the one still held when it goes, also when an exception passes.
class THeldLibMaterials {
public:
    explicit THeldLibMaterials(TRenderContextInfo& Rci) : FRci(Rci), FWasHolding(Rci.HoldLibMaterials)
    {
        FRci.HoldLibMaterials = true;
    }
    ~THeldLibMaterials()
    {
        ReleaseHeldLibMaterial(FRci);
        FRci.HoldLibMaterials = FWasHolding;
    }
    THeldLibMaterials(const THeldLibMaterials&) = delete;
    THeldLibMaterials& operator=(const THeldLibMaterials&) = delete;

private:
    TRenderContextInfo& FRci;
    const bool FWasHolding;
};
