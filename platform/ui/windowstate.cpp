// A form's window state and normal placement, kept on its window: Qt
// remembers the normal geometry of a maximised window.
#include <QWidget>

#include "platform/ui/forms.h"

namespace {
Qt::WindowStates QtStates(TWindowState Value)
{
    switch (Value) {
    case wsMinimized: return Qt::WindowMinimized;
    case wsMaximized: return Qt::WindowMaximized;
    case wsNormal: break;
    }
    return Qt::WindowNoState;
}
} // namespace

TWindowState TCustomForm::WindowState() const
{
    // A form whose window is not made yet is in the normal state.
    if (!HasBridge())
        return wsNormal;
    const Qt::WindowStates states = Widget()->windowState();
    if (states & Qt::WindowMinimized)
        return wsMinimized;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

void TCustomForm::SetWindowState(TWindowState Value)
{
    const TWindowState old = WindowState();
    if (Value == old)
        return;
    QWidget* widget = Widget();
    if (old == wsNormal) {
        // The window keeps the geometry it has now as its normal one.
        widget->setGeometry(Left(), Top(), Width(), Height());
        widget->setWindowState(QtStates(Value));
        return;
    }
    const TRect normal = NormalBoundsRect();
    widget->setWindowState(QtStates(Value));
    if (Value == wsNormal) {
        // Back where it stood, whether or not a window manager puts it there.
        widget->setGeometry(normal.Left, normal.Top, normal.Width(), normal.Height());
        SetBounds(normal.Left, normal.Top, normal.Width(), normal.Height());
    }
}

TRect TCustomForm::NormalBoundsRect() const
{
    if (WindowState() == wsNormal)
        return BoundsRect();
    const QRect normal = Widget()->normalGeometry();
    return Rect(normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height());
}

void TCustomForm::SetNormalBoundsRect(const TRect& Value)
{
    const TWindowState state = WindowState();
    if (state == wsNormal) {
        SetBounds(Value.Left, Value.Top, Value.Width(), Value.Height());
        return;
    }
    // The window takes its normal geometry when it leaves the normal state.
    QWidget* widget = Widget();
    widget->setWindowState(Qt::WindowNoState);
    SetBounds(Value.Left, Value.Top, Value.Width(), Value.Height());
    widget->setGeometry(Value.Left, Value.Top, Value.Width(), Value.Height());
    widget->setWindowState(QtStates(state));
}
