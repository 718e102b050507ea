#pragma once
// What reaches an edit other than its keys, as the user does it: a choice
// from its context menu (opened as by a right click) and a text dropped on
// it.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Opens Target's context menu and chooses the entry named Name ("edit-paste",
// "edit-cut", "edit-undo", "edit-delete", ...): true when it was there and
// enabled (else the menu closes unused); false too when no menu opened.
inline bool ChooseFromContextMenu(QWidget* Target, const QString& Name)
{
    bool shown = false;
    bool chosen = false;
    QTimer pick;
    pick.setSingleShot(true);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;

        shown = true;
        for (QAction* action : menu->actions())
            if (action->objectName() == Name && action->isEnabled()) {
                menu->setActiveAction(action);
                chosen = true;
            }
        QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
    });
    pick.start(0);
    const QPoint at(5, Target->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Target->mapToGlobal(at));
    QApplication::sendEvent(Target, &event);
    return shown && chosen;
}

// Drops Text on Target at At (a copy, as from another program); whether
// the drop was taken.
inline bool DropText(QWidget* Target, const QString& Text, QPoint At = QPoint(5, 5))
{
    QMimeData data;
    data.setText(Text);
    QDragEnterEvent enter(At, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(At, enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Target, &drop);
    return drop.isAccepted();
}
