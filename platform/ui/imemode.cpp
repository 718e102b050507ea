/*
 * Turns a control's input-method mode into Qt widget settings, and works each new mode out from
 * the widget's own settings rather than from what the previous mode left. StateOf reads the kept
 * triple (accepted, hints, mode), or the widget's current settings before anything is kept. Put
 * stores the triple and derives the enable attribute and the hints from it. ApplyImeMode and
 * SetInputMethodAccepted each change one part of the triple and put it back.
 */
#include "platform/ui/imemode.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QVariant>
#include <QWidget>

#include "platform/ui/controls.h"

namespace {
// What the widget is by itself (input method accepted, hints) and the mode
// on it, kept once a mode has been put on it.
constexpr const char* kIme = "ltIme";

struct TImeState {
    bool Accepted;
    Qt::InputMethodHints Hints;
    TImeMode Mode;
};

TImeState StateOf(const QWidget* Widget)
{
    const QVariant kept = Widget->property(kIme);
    if (!kept.isValid())
        return {Widget->testAttribute(Qt::WA_InputMethodEnabled), Widget->inputMethodHints(), imDontCare};
    const QVariantList list = kept.toList();
    // The order here (accepted, hints, mode) must match the list Put writes.
    return {list.at(0).toBool(), Qt::InputMethodHints(list.at(1).toInt()), static_cast<TImeMode>(list.at(2).toInt())};
}

void Put(QWidget* Widget, const TImeState& State)
{
    Widget->setProperty(kIme, QVariantList{State.Accepted, static_cast<int>(State.Hints), static_cast<int>(State.Mode)});
    // The input method is on only when the widget accepts text and the mode is not imDisable, so
    // no mode can switch it on for a widget that takes no text.
    Widget->setAttribute(Qt::WA_InputMethodEnabled, State.Accepted && State.Mode != imDisable);
    Qt::InputMethodHints hints = State.Hints;
    if (State.Mode == imClose || State.Mode == imSAlpha || State.Mode == imAlpha)
        hints |= Qt::ImhPreferLatin;
    else if (State.Mode != imDontCare)
        hints &= ~Qt::ImhPreferLatin;
    Widget->setInputMethodHints(hints);
    // Only the focused widget's settings are live in the input method, so only then is it asked to
    // read them again.
    if (Widget->hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}
} // namespace

void ApplyImeMode(QWidget* Widget, TImeMode Mode)
{
    // A widget that never had a mode needs no kept state for imDontCare, because its own settings
    // already stand.
    if (Mode == imDontCare && !Widget->property(kIme).isValid())
        return;
    TImeState state = StateOf(Widget);
    state.Mode = Mode;
    Put(Widget, state);
}

void SetInputMethodAccepted(QWidget* Widget, bool Accepted)
{
    TImeState state = StateOf(Widget);
    state.Accepted = Accepted;
    Put(Widget, state);
}

void TWinControl::SetImeMode(TImeMode Value)
{
    if (Value == FImeMode)
        return;
    FImeMode = Value;
    if (Focused())
        UpdateIme();
}

void TWinControl::SetImeName(const TImeName& Value)
{
    FImeName = Value;
}

void TWinControl::UpdateIme()
{
    ApplyImeMode(Widget(), FImeMode);
}
