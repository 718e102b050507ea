#pragma once
// What an input method sends to the focused widget: a composition under
// way (its preedit text), then the text it commits.
#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QWidget>

inline void ComposeInputMethodText(QWidget* Widget, const QString& Preedit)
{
    QInputMethodEvent event(Preedit, {});
    QApplication::sendEvent(Widget, &event);
}

inline void CommitInputMethodText(QWidget* Widget, const QString& Text)
{
    QInputMethodEvent event;
    event.setCommitString(Text);
    QApplication::sendEvent(Widget, &event);
}
