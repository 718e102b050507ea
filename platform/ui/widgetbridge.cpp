/*
 * Turns the Qt events of a control's widget into Windows-style messages and delivers them through
 * the control's WndProc from an event filter. Deliver reports whether the control kept the message
 * (it did not ask PassToWidget), and that answer decides whether Qt's event is swallowed. Posted
 * messages travel as TPostedMessageEvent to the widget. FPending counts them per message; Remove
 * records cancellations in FRemoved, and DeliverPosted drops that many arrivals. PostMessage,
 * RemovePostedMessage and IsMessagePending expose this per control.
 */
#include "platform/ui/widgetbridge.h"

#include <QApplication>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>

#include "platform/rtl/appexceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/focusmessages.h"
#include "platform/ui/keys.h"

namespace {
// Alt has no MK_ flag, so it never appears in the result.
WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

// Index 0 is right, 1 middle, and 2 left, which also takes any other button; any event type other
// than press or release gives the double-click message.
uint32_t ButtonMessage(Qt::MouseButton button, QEvent::Type type)
{
    const int base = button == Qt::RightButton ? 0 : (button == Qt::MiddleButton ? 1 : 2);
    static const uint32_t down[] = {WM_RBUTTONDOWN, WM_MBUTTONDOWN, WM_LBUTTONDOWN};
    static const uint32_t up[] = {WM_RBUTTONUP, WM_MBUTTONUP, WM_LBUTTONUP};
    static const uint32_t dbl[] = {WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK, WM_LBUTTONDBLCLK};
    if (type == QEvent::MouseButtonPress)
        return down[base];
    if (type == QEvent::MouseButtonRelease)
        return up[base];
    return dbl[base];
}
} // namespace

TWidgetBridge::TWidgetBridge(TControl* Control) : FControl(Control)
{
    FollowFocusChanges();
}

QEvent::Type TPostedMessageEvent::EventType()
{
    // Registered once per process and then cached, so every posted message shares one event type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// PassToWidget is cleared before each message; a handler that sets it lets Qt's event through. An
// exception is reported and counted as handled, so the widget does not act on the event.
bool TWidgetBridge::Deliver(TMessage& Message)
{
    FControl->SetPassToWidget(false);
    try {
        FControl->WndProc(Message);
    } catch (...) {
        ApplicationHandleException(FControl);
        return true;
    }
    return !FControl->PassToWidget();
}

// The count rises before the event is queued and falls in DeliverPosted when it arrives.
void TWidgetBridge::Post(const TMessage& Message)
{
    ++FPending[Message.Msg];
    QCoreApplication::postEvent(FControl->Widget(), new TPostedMessageEvent(Message));
}

bool TWidgetBridge::Pending(uint32_t Msg) const
{
    const auto it = FPending.find(Msg);
    return it != FPending.end() && it->second > 0;
}

// Nothing is taken out of Qt's queue: one pending count becomes a removal, and the next arrival of
// that message is swallowed.
bool TWidgetBridge::Remove(uint32_t Msg)
{
    if (!Pending(Msg))
        return false;
    --FPending[Msg];
    ++FRemoved[Msg];
    return true;
}

// CM_WANTSPECIALKEY can claim any key; otherwise only Tab, Enter, Escape and the arrows are
// checked, against the WM_GETDLGCODE bits for each.
bool TWidgetBridge::WantsKey(unsigned Key)
{
    if (FControl->Perform(CM_WANTSPECIALKEY, Key) != 0)
        return true;
    unsigned mask = 0;
    switch (Key) {
    case VK_TAB: mask = DLGC_WANTTAB; break;
    case VK_RETURN:
    case VK_ESCAPE: mask = DLGC_WANTALLKEYS; break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: mask = DLGC_WANTARROWS; break;
    default: return false;
    }
    return (static_cast<unsigned>(FControl->Perform(WM_GETDLGCODE)) & mask) != 0;
}

bool TWidgetBridge::KeyPress(QKeyEvent* Event)
{
    TMessage m;
    m.Msg = (Event->modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    m.WParam = VirtualKeyOf(Event->key());
    // Bit 30 marks an auto-repeated key as already down.
    m.LParam = Event->isAutoRepeat() ? (1 << 30) : 0;
    // A key with no virtual key (WParam 0) sends no key-down, but its text is still sent as
    // characters; a consumed key-down sends no characters.
    bool consumed = m.WParam != 0 && Deliver(m);
    if (consumed)
        return true;
    // A Tab the control does not want moves the focus, as the window does.
    const bool tab = m.WParam == VK_TAB && !(Event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    if (tab && !WantsKey(VK_TAB))
        return false;
    // Each UTF-32 character of the text becomes its own WM_CHAR, and the key counts as handled if
    // any one of them was; a wanted Tab is reported handled even when no character was, so the
    // widget does not run its own Tab handling.
    for (const char32_t ch : Event->text().toStdU32String()) {
        TMessage c{(Event->modifiers() & Qt::AltModifier) ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(ch), 0, 0};
        consumed = Deliver(c) || consumed;
    }
    return consumed || tab;
}

// Input-method text is sent character by character as WM_CHAR; characters the control lets pass,
// possibly changed in WParam, are rebuilt into an event for the widget, and the loop stops if the
// widget dies or the focus moves elsewhere.
bool TWidgetBridge::InputMethod(QInputMethodEvent* Event)
{
    const bool composing = !Event->preeditString().isEmpty();
    if (composing && !FComposing) {
        FComposing = true;
        TMessage start{WM_IME_STARTCOMPOSITION, 0, 0, 0};
        Deliver(start);
    }
    FComposing = composing;
    const std::u32string committed = Event->commitString().toStdU32String();
    if (committed.empty())
        return false;
    const QPointer<QWidget> widget = FControl->FWidget;
    const bool hadFocus = widget && widget->hasFocus();
    std::u32string passed;
    bool changed = false;
    std::size_t i = 0;
    for (; i < committed.size() && widget; ++i) {
        if (hadFocus && QApplication::focusWidget() && QApplication::focusWidget() != widget)
            break;
        TMessage c{WM_CHAR, static_cast<WPARAM>(committed[i]), 0, 0};
        if (Deliver(c)) {
            changed = true;
            continue;
        }
        const auto typed = static_cast<char32_t>(c.WParam);
        changed = changed || typed != committed[i];
        passed += typed;
    }
    // If every character passed unchanged, false lets Qt deliver the original event; for example,
    // with "ab" committed and 'a' turned into 'A', the widget receives "Ab" instead.
    if (!changed && i == committed.size())
        return false;
    if (widget && !passed.empty()) {
        // The preedit string and attributes are kept so the composition still shows.
        QInputMethodEvent own(Event->preeditString(), Event->attributes());
        own.setCommitString(QString::fromStdU32String(passed), Event->replacementStart(), Event->replacementLength());
        static_cast<QObject*>(widget.data())->event(&own);
    }
    // A character moved the focus (a grid opened its editor): the rest
    // goes where the next typed key would.
    if (widget && i < committed.size()) {
        QInputMethodEvent rest;
        rest.setCommitString(QString::fromStdU32String(committed.substr(i)));
        QApplication::sendEvent(QApplication::focusWidget(), &rest);
    }
    return true;
}

// Without a non-client frame, the control's paint result decides alone; with one, the widget
// paints itself if the control did not, then the frame is drawn on top, and true stops Qt painting
// again.
bool TWidgetBridge::Paint(QEvent* Event)
{
    TMessage m{WM_PAINT, 0, 0, 0};
    const bool painted = Deliver(m);
    if (!FNonClientFrame)
        return painted;
    if (!painted)
        static_cast<QObject*>(FControl->FWidget.data())->event(Event);
    TMessage frame{WM_NCPAINT, 0, 0, 0};
    Deliver(frame);
    return true;
}

bool TWidgetBridge::eventFilter(QObject* Watched, QEvent* Event)
{
    // A control being freed hears nothing more (its widget still has the
    // events); messages posted to it are dropped.
    if (FControl->ComponentState().Contains(csDestroying))
        return Event->type() == TPostedMessageEvent::EventType();
    // Other watched objects only ever carry posted messages; their other events pass through.
    if (Watched != FControl->FWidget.data())
        return Event->type() == TPostedMessageEvent::EventType() && DeliverPosted(Event);
    TMessage m;
    switch (Event->type()) {
    case QEvent::Paint:
        return Paint(Event);
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(Event)->size();
        m.Msg = WM_SIZE;
        // The resize is never swallowed; only a spontaneous one is flagged SIZE_BYWINDOWSYSTEM.
        m.WParam = Event->spontaneous() ? SIZE_BYWINDOWSYSTEM : 0;
        m.LParam = MakeLParam(size.width(), size.height());
        Deliver(m);
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<QMouseEvent*>(Event);
        m.Msg = ButtonMessage(e->button(), Event->type());
        // Press and double-click include the button itself in the key flags, while a release
        // reports only the buttons still held.
        Qt::MouseButtons buttons = e->buttons();
        if (Event->type() != QEvent::MouseButtonRelease)
            buttons |= e->button();
        m.WParam = MouseKeys(buttons, e->modifiers());
        m.LParam = MakeLParam(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
        return Deliver(m);
    }
    case QEvent::MouseMove: {
        const auto* e = static_cast<QMouseEvent*>(Event);
        m.Msg = WM_MOUSEMOVE;
        m.WParam = MouseKeys(e->buttons(), e->modifiers());
        m.LParam = MakeLParam(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
        return Deliver(m);
    }
    case QEvent::Wheel: {
        const auto* e = static_cast<QWheelEvent*>(Event);
        m.Msg = WM_MOUSEWHEEL;
        const int delta = e->angleDelta().y();
        // The high word carries the 16-bit vertical delta (for example, -120 becomes 0xFF88) and
        // the low word the key flags; the position is in screen coordinates, and horizontal wheel
        // movement is dropped.
        m.WParam = (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | MouseKeys(e->buttons(), e->modifiers());
        m.LParam = MakeLParam(static_cast<int>(e->globalPosition().x()), static_cast<int>(e->globalPosition().y()));
        return Deliver(m);
    }
    case QEvent::Enter:
        m.Msg = CM_MOUSEENTER;
        Deliver(m);
        return false;
    case QEvent::Leave:
        m.Msg = CM_MOUSELEAVE;
        Deliver(m);
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A menu popping up leaves the focus where it is, as Qt's own focus
        // widget stays: the control neither leaves nor enters.
        if (static_cast<QFocusEvent*>(Event)->reason() == Qt::PopupFocusReason)
            return false;
        if (Event->type() == QEvent::FocusOut) {
            // Focus exits run before WM_KILLFOCUS, and focus enters after WM_SETFOCUS; focus
            // events always reach the widget.
            SendFocusExits(FControl);
            m.Msg = WM_KILLFOCUS;
            Deliver(m);
            return false;
        }
        m.Msg = WM_SETFOCUS;
        Deliver(m);
        SendFocusEnters(FControl);
        return false;
    case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent*>(Event));
    case QEvent::InputMethod:
        return InputMethod(static_cast<QInputMethodEvent*>(Event));
    // Accepting the override makes Qt deliver a wanted key as a key press to the widget instead of
    // firing a shortcut.
    case QEvent::ShortcutOverride: {
        auto* e = static_cast<QKeyEvent*>(Event);
        const unsigned key = VirtualKeyOf(e->key());
        if (key == 0 || !WantsKey(key))
            return false;
        e->accept();
        return true;
    }
    case QEvent::ToolTip:
        if (!FControl->ShowHint() || !Application)
            return false;
        {
            const QPoint at = static_cast<QHelpEvent*>(Event)->globalPos();
            // True suppresses Qt's own tooltip, since the application shows the hint.
            Application->ActivateHint(TPoint{at.x(), at.y()});
        }
        return true;
    case QEvent::KeyRelease: {
        const auto* e = static_cast<QKeyEvent*>(Event);
        // A held key repeats its key-down only; the window system's release
        // and press pairs must not look like the key let go.
        if (e->isAutoRepeat())
            return false;
        m.Msg = (e->modifiers() & Qt::AltModifier) ? WM_SYSKEYUP : WM_KEYUP;
        m.WParam = VirtualKeyOf(e->key());
        // A key-up is swallowed only if it has a virtual key and the control kept it.
        return m.WParam != 0 && Deliver(m);
    }
    case QEvent::Timer:
        m.Msg = WM_TIMER;
        m.WParam = static_cast<WPARAM>(static_cast<QTimerEvent*>(Event)->timerId());
        return Deliver(m);
    case QEvent::ApplicationPaletteChange:
    case QEvent::StyleChange:
        // The desktop's colours or look changed: what was drawn ahead of
        // time in them is stale.
        m.Msg = CM_SYSCOLORCHANGE;
        Deliver(m);
        return false;
    case QEvent::Close:
        m.Msg = WM_CLOSE;
        Deliver(m);
        // The close event is ignored and swallowed, so Qt does not close the widget; the WM_CLOSE
        // handler decides what happens.
        Event->ignore();
        return true;
    default:
        return Event->type() == TPostedMessageEvent::EventType() && DeliverPosted(Event);
    }
}

bool TWidgetBridge::DeliverPosted(QEvent* Event)
{
    TMessage posted = static_cast<TPostedMessageEvent*>(Event)->Message();
    // Each arrival takes one off the pending count; while removals are owed, one is settled and
    // the event is dropped, and either way Qt sees it as handled.
    --FPending[posted.Msg];
    if (FRemoved[posted.Msg] > 0) {
        --FRemoved[posted.Msg];
        return true;
    }
    Deliver(posted);
    return true;
}

void PostMessage(TControl* Control, uint32_t Msg, WPARAM WParam, LPARAM LParam)
{
    Control->Widget();
    Control->Bridge().Post(TMessage{Msg, WParam, LParam, 0});
}

// A control without a bridge has nothing queued, so both report false.
bool RemovePostedMessage(TControl* Control, uint32_t Msg)
{
    return Control->HasBridge() && Control->Bridge().Remove(Msg);
}

bool IsMessagePending(const TControl* Control, uint32_t Msg)
{
    return Control->HasBridge() && Control->Bridge().Pending(Msg);
}
