#include "platform/ui/sizeconstraints.h"

#include <algorithm>
#include <string>

#include "platform/rtl/classbuilder.h"
#include "platform/rtl/exceptions.h"

LT_IMPLEMENT_CLASS(TSizeConstraints, TPersistent)
{
    using S = TSizeConstraints;
    P.Property("MaxHeight", &S::MaxHeight, &S::SetMaxHeight).Default(0);
    P.Property("MaxWidth", &S::MaxWidth, &S::SetMaxWidth).Default(0);
    P.Property("MinHeight", &S::MinHeight, &S::SetMinHeight).Default(0);
    P.Property("MinWidth", &S::MinWidth, &S::SetMinWidth).Default(0);
}

namespace {
void CheckLimit(int Value)
{
    if (Value < 0)
        throw ERangeError(std::to_string(Value) + " is not a valid size limit");
}

int Constrain(int Size, int Min, int Max)
{
    if (Max > 0)
        Size = std::min(Size, Max);
    return std::max(Size, Min);
}

// Sets one side's upper limit (0: none); a lower limit above it comes down
// to it. Whether anything changed.
bool SetUpperLimit(int& Max, int& Min, int Value)
{
    CheckLimit(Value);
    if (Value == Max)
        return false;
    Max = Value;
    if (Value > 0 && Value < Min)
        Min = Value;
    return true;
}

// Sets one side's lower limit; an upper limit below it goes up to it.
// Whether anything changed.
bool SetLowerLimit(int& Min, int& Max, int Value)
{
    CheckLimit(Value);
    if (Value == Min)
        return false;
    Min = Value;
    if (Max > 0 && Value > Max)
        Max = Value;
    return true;
}
} // namespace

void TSizeConstraints::SetMaxHeight(int Value)
{
    if (SetUpperLimit(FMaxHeight, FMinHeight, Value))
        Changed();
}

void TSizeConstraints::SetMaxWidth(int Value)
{
    if (SetUpperLimit(FMaxWidth, FMinWidth, Value))
        Changed();
}

void TSizeConstraints::SetMinHeight(int Value)
{
    if (SetLowerLimit(FMinHeight, FMaxHeight, Value))
        Changed();
}

void TSizeConstraints::SetMinWidth(int Value)
{
    if (SetLowerLimit(FMinWidth, FMaxWidth, Value))
        Changed();
}

int TSizeConstraints::ConstrainWidth(int Width) const
{
    return Constrain(Width, FMinWidth, FMaxWidth);
}

int TSizeConstraints::ConstrainHeight(int Height) const
{
    return Constrain(Height, FMinHeight, FMaxHeight);
}

void TSizeConstraints::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TSizeConstraints*>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    FMaxHeight = source->FMaxHeight;
    FMaxWidth = source->FMaxWidth;
    FMinHeight = source->FMinHeight;
    FMinWidth = source->FMinWidth;
    Changed();
}

void TSizeConstraints::Changed()
{
    if (FOnChange)
        FOnChange();
}
