/*
 * Puts an event filter on an edit's widget that takes over its context menu, text drags and drops,
 * and middle-button selection paste. Menu commands and pastes do not act on the widget directly:
 * they go back to the edit as messages through Perform, wrapped in Guarded, so the edit's own
 * handlers and CanModifyText decide. A drop or middle click first moves the caret to the mouse
 * position, then sends WM_PASTE with the text's address. The filter takes the target widget as its
 * QObject parent, so it is deleted along with the widget.
 */
#include "platform/ui/editinput.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <functional>

#include "platform/ui/clipbrd.h"
#include "platform/ui/multilineedit.h"
#include "platform/ui/qtconvert.h"
#include "platform/ui/qtsignals.h"
#include "platform/ui/stdctrls.h"

namespace {

class TEditInputFilter final : public QObject {
public:
    TEditInputFilter(TEdit& Edit, QWidget* Target) : QObject(Target), FEdit(Edit), FTarget(Target) {}

    bool eventFilter(QObject*, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::ContextMenu:
            ShowMenu(*static_cast<QContextMenuEvent*>(Event));
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(Event);
            // Only text is accepted, and only while the edit can change its text. Returning true
            // keeps the widget's own drag handling from running.
            if (drag->mimeData()->hasText() && FEdit.CanModifyText()) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop:
            Drop(*static_cast<QDropEvent*>(Event));
            return true;
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the window system's selection (X11).
            const auto* mouse = static_cast<QMouseEvent*>(Event);
            // Other releases, and middle clicks on systems without a selection clipboard, pass on
            // to the widget untouched.
            if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
                return false;
            // A read-only edit still swallows the middle click, so the widget does not paste on
            // its own either.
            if (FEdit.CanModifyText())
                PasteAt(mouse->position().toPoint(), QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        default:
            return false;
        }
    }

private:
    QLineEdit* Line() const { return qobject_cast<QLineEdit*>(FTarget); }
    // For a multi-line edit the target is the viewport, so the edit widget is the viewport's
    // parent.
    TMultiLineEditWidget* Memo() const { return dynamic_cast<TMultiLineEditWidget*>(FTarget->parentWidget()); }

    // The edit's menu: Undo, Cut, Copy, Paste, Delete, Select All, in the
    // window system's words.
    void ShowMenu(const QContextMenuEvent& Event)
    {
        QLineEdit* line = Line();
        // The line edit is checked first. A target that is neither kind gets no menu, yet the
        // event is still consumed.
        TMultiLineEditWidget* memo = line ? nullptr : Memo();
        if (!line && !memo)
            return;
        const bool canModify = FEdit.CanModifyText();
        const bool selection = FEdit.SelLength() > 0;
        const bool undo = line ? line->isUndoAvailable() : memo->document()->isUndoAvailable();
        // While a line edit's text is not echoed as typed, Cut and Copy stay disabled.
        const bool shown = !line || line->echoMode() == QLineEdit::Normal;
        const bool hasText = !(line ? line->text().isEmpty() : memo->document()->isEmpty());
        QMenu menu;
        const auto add = [&](const char* Name, const char* Text, QKeySequence::StandardKey Key, bool Enabled,
                             const std::function<void()>& Run) {
            // Captions are looked up in Qt's QLineEdit translation context. The shortcut's native
            // text follows a tab, as in "Cu&t\tCtrl+X".
            QString caption = QCoreApplication::translate("QLineEdit", Text);
            if (Key != QKeySequence::UnknownKey)
                caption += QLatin1Char('\t') + QKeySequence(Key).toString(QKeySequence::NativeText);
            QAction* action = menu.addAction(caption);
            action->setObjectName(QLatin1String(Name));
            action->setEnabled(Enabled);
            QObject::connect(action, &QAction::triggered, &menu, [this, Run] { Guarded(&FEdit, Run); });
        };
        // Builds a callback that sends one message to the edit, so menu commands pass through
        // RunEditCommand exactly as keys do.
        const auto command = [this](uint32_t Msg) { return [this, Msg] { FEdit.Perform(Msg); }; };
        add("edit-undo", "&Undo", QKeySequence::Undo, canModify && undo, command(WM_UNDO));
        menu.addSeparator();
        add("edit-cut", "Cu&t", QKeySequence::Cut, canModify && selection && shown, command(WM_CUT));
        add("edit-copy", "&Copy", QKeySequence::Copy, selection && shown, command(WM_COPY));
        // Paste is enabled by the clipboard offering a text format, not by reading its contents.
        add("edit-paste", "&Paste", QKeySequence::Paste, canModify && Clipboard()->HasFormat(CF_TEXT),
            command(WM_PASTE));
        add("edit-delete", "Delete", QKeySequence::UnknownKey, canModify && selection, command(WM_CLEAR));
        menu.addSeparator();
        add("select-all", "Select All", QKeySequence::SelectAll, hasText, [this] { FEdit.SelectAll(); });
        // exec blocks until the menu closes. The actions use the menu as their connection context,
        // so the connections end with it.
        menu.exec(Event.globalPos());
    }

    void Drop(QDropEvent& Event)
    {
        if (!Event.mimeData()->hasText() || !FEdit.CanModifyText()) {
            Event.ignore();
            return;
        }
        PasteAt(Event.position().toPoint(), Event.mimeData()->text());
        // A copy: a text dragged out of another edit stays there.
        Event.setDropAction(Qt::CopyAction);
        Event.accept();
    }

    // Pastes Text at the point At of the widget.
    void PasteAt(QPoint At, const QString& Text)
    {
        // A line edit puts its caret at the character nearest At. A multi-line edit collapses its
        // selection there, so the paste inserts at that point rather than replacing an old
        // selection.
        if (QLineEdit* line = Line())
            line->setCursorPosition(line->cursorPositionAt(At));
        else if (TMultiLineEditWidget* memo = Memo())
            memo->SetSelection(memo->cursorForPosition(At).position(), 0);
        // The message carries only this string's address, so the string must stay on this frame
        // until Perform returns.
        const std::string text = FromQString(Text);
        Guarded(&FEdit, [&] { FEdit.Perform(WM_PASTE, 0, reinterpret_cast<LPARAM>(&text)); });
    }

    TEdit& FEdit;
    QWidget* FTarget;
};

} // namespace

void InstallEditInput(TEdit& Edit, QWidget* Target)
{
    // The filter is parented to Target, so no one else has to free it.
    Target->installEventFilter(new TEditInputFilter(Edit, Target));
}
