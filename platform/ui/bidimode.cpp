// The bidirectional answer of the process and what a control's mode
// means with it.
#include "platform/ui/bidimode.h"

#include <QLocale>

#include "platform/rtl/classbuilder.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

namespace {
std::optional<bool> ForcedBiDiSystem;
} // namespace

bool BiDiSystem()
{
    if (ForcedBiDiSystem)
        return *ForcedBiDiSystem;
    return QLocale::system().textDirection() == Qt::RightToLeft;
}

void SetBiDiSystem(std::optional<bool> Value)
{
    ForcedBiDiSystem = Value;
}

TForcedBiDiSystem::TForcedBiDiSystem(bool Value) : FPrevious(ForcedBiDiSystem)
{
    ForcedBiDiSystem = Value;
}

TForcedBiDiSystem::~TForcedBiDiSystem()
{
    ForcedBiDiSystem = FPrevious;
}

bool RightToLeftReading(TBiDiMode Mode)
{
    return BiDiSystem() && Mode != bdLeftToRight;
}

bool RightToLeftAlignment(TBiDiMode Mode)
{
    return BiDiSystem() && Mode == bdRightToLeft;
}

bool RightToLeftScrollBar(TBiDiMode Mode)
{
    return BiDiSystem() && (Mode == bdRightToLeft || Mode == bdRightToLeftNoAlign);
}

TAlignment MirroredAlignment(TAlignment Value)
{
    return Value == taLeftJustify ? taRightJustify : Value == taRightJustify ? taLeftJustify : Value;
}

// ---- the control's mode -----------------------------------------------------

void TControl::SetBiDiMode(TBiDiMode Value)
{
    FParentBiDiMode = false;
    if (Value == FBiDiMode)
        return;
    FBiDiMode = Value;
    BiDiModeChanged();
}

void TControl::SetParentBiDiMode(bool Value)
{
    if (Value == FParentBiDiMode)
        return;
    FParentBiDiMode = Value;
    if (Value && FParent && FParent->BiDiMode() != FBiDiMode) {
        FBiDiMode = FParent->BiDiMode();
        BiDiModeChanged();
    }
}

void TControl::TakeParentBiDiMode()
{
    if (!FParentBiDiMode || !FParent || FParent->BiDiMode() == FBiDiMode)
        return;
    FBiDiMode = FParent->BiDiMode();
    BiDiModeChanged();
    FParentBiDiMode = true;
}

void TControl::BiDiModeChanged()
{
    Perform(CM_BIDIMODECHANGED);
    Invalidate();
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (int i = 0; i < self->ControlCount(); ++i)
            self->Controls(i)->TakeParentBiDiMode();
}

bool TControl::UseRightToLeftReading() const
{
    return RightToLeftReading(FBiDiMode);
}

bool TControl::UseRightToLeftAlignment() const
{
    return RightToLeftAlignment(FBiDiMode);
}

bool TControl::UseRightToLeftScrollBar() const
{
    return RightToLeftScrollBar(FBiDiMode);
}

bool TControl::IsRightToLeft() const
{
    return UseRightToLeftReading();
}

void PublishBiDiMode(TClassBuilder<TControl>& P)
{
    P.Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode).StoredIf([](const TObject& o) {
        return !static_cast<const TControl&>(o).ParentBiDiMode();
    });
    P.Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(1);
}
