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
} // namespace

void TSizeConstraints::SetMaxHeight(int Value)
{
    CheckLimit(Value);
    if (Value == FMaxHeight)
        return;
    FMaxHeight = Value;
    if (Value > 0 && Value < FMinHeight)
        FMinHeight = Value;
    Changed();
}

void TSizeConstraints::SetMaxWidth(int Value)
{
    CheckLimit(Value);
    if (Value == FMaxWidth)
        return;
    FMaxWidth = Value;
    if (Value > 0 && Value < FMinWidth)
        FMinWidth = Value;
    Changed();
}

void TSizeConstraints::SetMinHeight(int Value)
{
    CheckLimit(Value);
    if (Value == FMinHeight)
        return;
    FMinHeight = Value;
    if (FMaxHeight > 0 && Value > FMaxHeight)
        FMaxHeight = Value;
    Changed();
}

void TSizeConstraints::SetMinWidth(int Value)
{
    CheckLimit(Value);
    if (Value == FMinWidth)
        return;
    FMinWidth = Value;
    if (FMaxWidth > 0 && Value > FMaxWidth)
        FMaxWidth = Value;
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
