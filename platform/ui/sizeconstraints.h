#pragma once
// The smallest and largest size a control may take (0: no limit). Every
// change of a control's size goes through them; a change of a limit sizes
// the control again.
#include <functional>

#include "platform/rtl/persistent.h"

class TSizeConstraints : public TPersistent {
    LT_CLASS(TSizeConstraints)
public:
    explicit TSizeConstraints(TPersistent* Owner = nullptr) : FOwner(Owner) {}

    // A maximum below the minimum lowers the minimum with it, and a minimum
    // above the maximum raises the maximum; a negative limit is refused.
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int Value);
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value);
    int MinHeight() const { return FMinHeight; }
    void SetMinHeight(int Value);
    int MinWidth() const { return FMinWidth; }
    void SetMinWidth(int Value);

    // A size within the limits.
    int ConstrainWidth(int Width) const;
    int ConstrainHeight(int Height) const;

    void SetOnChange(std::function<void()> Value) { FOnChange = std::move(Value); }
    TPersistent* GetOwner() const override { return FOwner; }
    void Assign(const TPersistent* Source) override;

private:
    void Changed();

    TPersistent* FOwner;
    int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
    std::function<void()> FOnChange;
};
