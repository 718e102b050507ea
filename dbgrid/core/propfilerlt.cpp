/*
 * Stores a form's normal placement and restores it, through a property interceptor registered for
 * TCustomForm when the library loads. The constructor takes a snapshot of the form's bounds,
 * window state, active control and the screen's pixels per inch. The setters called while reading
 * overwrite that snapshot and record whether a position or a size was read. AfterRead then applies
 * the result, scaled from the stored resolution to the current screen's. Left and Top are written
 * only for forms that are not centred, and a position read for a centred form turns it into
 * poDesigned.
 */
#include "dbgrid/core/propfilerlt.h"

#include "platform/rtl/classbuilder.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

namespace {
// A centred form that is not being designed takes a stored position as its
// designed one (see AfterRead).
bool PositionMakesDesigned(const TCustomForm& Form)
{
    return (Form.Position() == poScreenCenter || Form.Position() == poDesktopCenter) &&
           !Form.ComponentState().Contains(csDesigning);
}

// A centred form is placed when it is shown: its position is not stored,
// so that it reads back centred.
bool PositionStored(const TObject& Interceptor)
{
    // The cast assumes the stored-if callback is only given interceptors of this kind. A target
    // that is not a form always has its position stored.
    const TPersistent* target = static_cast<const TStoragePropertyInterceptor&>(Interceptor).Target();
    const auto* form = dynamic_cast<const TCustomForm*>(target);
    return !form || !PositionMakesDesigned(*form);
}
} // namespace

LT_IMPLEMENT_CLASS(TFormStoragePropertyInterceptor, TStoragePropertyInterceptor)
{
    P.Property("ActiveControl", &TFormStoragePropertyInterceptor::ActiveControl,
               &TFormStoragePropertyInterceptor::SetActiveControl);
    P.Property("Height", &TFormStoragePropertyInterceptor::Height, &TFormStoragePropertyInterceptor::SetHeight);
    P.Property("Left", &TFormStoragePropertyInterceptor::Left, &TFormStoragePropertyInterceptor::SetLeft)
        .StoredIf(PositionStored);
    P.Property("PixelsPerInch", &TFormStoragePropertyInterceptor::PixelsPerInch,
               &TFormStoragePropertyInterceptor::SetPixelsPerInch);
    P.Property("Top", &TFormStoragePropertyInterceptor::Top, &TFormStoragePropertyInterceptor::SetTop)
        .StoredIf(PositionStored);
    P.Property("Width", &TFormStoragePropertyInterceptor::Width, &TFormStoragePropertyInterceptor::SetWidth);
    P.Property("WindowState", &TFormStoragePropertyInterceptor::WindowState,
               &TFormStoragePropertyInterceptor::SetWindowState)
        .Default(wsNormal);
}

namespace {
// Forms are read through their interceptor from the moment the library is
// loaded.
[[maybe_unused]] const bool gFormInterceptorRegistered = [] {
    // Runs during static initialisation, so the interceptor is registered before any form is read.
    RegisterPropertyInterceptor<TCustomForm, TFormStoragePropertyInterceptor>();
    return true;
}();
} // namespace

int ScaleStoredValue(int Value, int StoredPPI, int ScreenPPI)
{
    if (StoredPPI <= 0)
        return Value;
    // The product is taken in 64 bits so that large coordinates at high resolutions do not
    // overflow.
    const int64_t product = static_cast<int64_t>(Value) * ScreenPPI;
    const int64_t half = StoredPPI / 2;
    // Rounds half away from zero. For example, 75 stored at 96 and shown at 120 gives (9000 + 48)
    // / 96 = 94, and −75 gives −94.
    return static_cast<int>(product >= 0 ? (product + half) / StoredPPI : (product - half) / StoredPPI);
}

TFormStoragePropertyInterceptor::TFormStoragePropertyInterceptor(TPersistent* ATarget)
    : TStoragePropertyInterceptor(ATarget)
{
    if (const TCustomForm* form = Form()) {
        FBounds = form->NormalBoundsRect();
        FWindowState = form->WindowState();
        FActiveControl = form->ActiveControl();
        // Without a Screen, the snapshot's resolution is 0. A PixelsPerInch that is read replaces
        // it; if none is read, ScaleStoredValue leaves the values unscaled.
        FPixelsPerInch = Screen ? Screen->PixelsPerInch() : 0;
    }
}

TCustomForm* TFormStoragePropertyInterceptor::Form() const
{
    return dynamic_cast<TCustomForm*>(Target());
}

int TFormStoragePropertyInterceptor::Height() const
{
    return Form() ? Form()->NormalBoundsRect().Height() : 0;
}

int TFormStoragePropertyInterceptor::Left() const
{
    return Form() ? Form()->NormalBoundsRect().Left : 0;
}

int TFormStoragePropertyInterceptor::Top() const
{
    return Form() ? Form()->NormalBoundsRect().Top : 0;
}

int TFormStoragePropertyInterceptor::Width() const
{
    return Form() ? Form()->NormalBoundsRect().Width() : 0;
}

void TFormStoragePropertyInterceptor::SetHeight(int Value)
{
    // Top is kept and only the extent changes. Because SetLeft and SetTop shift the whole
    // rectangle, Left and Width give the same rectangle in either order.
    FBounds.Bottom = FBounds.Top + Value;
    FSizeRead = true;
}

void TFormStoragePropertyInterceptor::SetWidth(int Value)
{
    FBounds.Right = FBounds.Left + Value;
    FSizeRead = true;
}

void TFormStoragePropertyInterceptor::SetLeft(int Value)
{
    // The rectangle is shifted, not resized, so a width that was read earlier survives.
    OffsetRect(FBounds, Value - FBounds.Left, 0);
    FPositionRead = true;
}

void TFormStoragePropertyInterceptor::SetTop(int Value)
{
    OffsetRect(FBounds, 0, Value - FBounds.Top);
    FPositionRead = true;
}

void TFormStoragePropertyInterceptor::AfterRead()
{
    TCustomForm* form = Form();
    if (!form)
        return;
    // What was not stored stays as the other properties (ClientWidth ...)
    // left it.
    const TRect current = form->NormalBoundsRect();
    // Without a Screen, the stored resolution is used on both sides, and the scaling leaves every
    // value as it is.
    const int screenPPI = Screen ? Screen->PixelsPerInch() : FPixelsPerInch;
    const auto scaled = [&](int Value) { return ScaleStoredValue(Value, FPixelsPerInch, screenPPI); };
    // Position and size are scaled separately, so the right edge is the scaled left plus the
    // scaled width, not a scaled right edge.
    const int left = FPositionRead ? scaled(FBounds.Left) : current.Left;
    const int top = FPositionRead ? scaled(FBounds.Top) : current.Top;
    const int width = FSizeRead ? scaled(FBounds.Width()) : current.Width();
    const int height = FSizeRead ? scaled(FBounds.Height()) : current.Height();
    form->SetActiveControl(FActiveControl);
    // The window state is set before the normal bounds. For a maximised form, the bounds are the
    // place it returns to.
    form->SetWindowState(FWindowState);
    form->SetNormalBoundsRect(Rect(left, top, left + width, top + height));
    // Only a position that was actually read makes a centred form keep it. When no position was
    // read, the form is still centred when it is shown.
    if (FPositionRead && PositionMakesDesigned(*form))
        form->SetPosition(poDesigned);
}
