#pragma once
// Activates a rendering context for as long as it lives.
#include <exception>

#include "scene3d/context/context.h"

class TContextActivation {
public:
    explicit TContextActivation(T3DContext& Context)
        : FContext(Context), FUncaught(std::uncaught_exceptions())
    {
        FContext.Activate();
    }
    // Deactivates. A failing deactivation (the context was destroyed while
    // active: "Unbalanced context activations") reaches the caller, except
    // while another exception is already on its way out, which it would
    // otherwise end the program with; that one goes on alone.
    ~TContextActivation() noexcept(false)
    {
        if (std::uncaught_exceptions() == FUncaught) {
            FContext.Deactivate();
            return;
        }
        try {
            FContext.Deactivate();
        } catch (...) {
        }
    }
    TContextActivation(const TContextActivation&) = delete;
    TContextActivation& operator=(const TContextActivation&) = delete;

private:
    T3DContext& FContext;
    const int FUncaught;
};
