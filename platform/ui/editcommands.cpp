// The edit's commands: cut, copy, paste (of the clipboard or of a dropped
// text), clear and undo, and the keys that ask for them.
#include <QLineEdit>

#include "platform/ui/multilineedit.h"
#include "platform/ui/qtconvert.h"
#include "platform/ui/stdctrls.h"

namespace {
// Maps a key and shift state to the edit message it stands for, or 0 for none. The state must
// match exactly, so Ctrl+Shift+X gives 0, while Ctrl+Insert copies, Shift+Delete cuts and
// Shift+Insert pastes.
uint32_t CommandOfKey(unsigned Key, TShiftState Shift)
{
    if (Shift == TShiftState{ssCtrl}) {
        switch (Key) {
        case 'X': return WM_CUT;
        case 'C':
        case VK_INSERT: return WM_COPY;
        case 'V': return WM_PASTE;
        case 'Z': return WM_UNDO;
        default: return 0;
        }
    }
    if (Shift == TShiftState{ssShift}) {
        if (Key == VK_DELETE)
            return WM_CUT;
        if (Key == VK_INSERT)
            return WM_PASTE;
    }
    return 0;
}
} // namespace

bool TEdit::CanModifyText() const
{
    return !ReadOnly();
}

bool TEdit::AcceptsEditText(const std::string&) const
{
    return true;
}

void TEdit::DefaultHandler(TMessage& Message)
{
    if (Message.Msg == WM_KEYDOWN) {
        // A key that names a command is consumed here: Perform sends the message, and the key
        // never reaches the base handler.
        if (const uint32_t command = CommandOfKey(static_cast<unsigned>(Message.WParam), KeyboardShiftState())) {
            Perform(command);
            return;
        }
    }
    TWinControl::DefaultHandler(Message);
}

void TEdit::RunEditCommand(TMessage& Message)
{
    // A read-only edit still copies; every other command is dropped.
    if (Message.Msg != WM_COPY && ReadOnly())
        return;
    // LParam carries the address of a dropped or selection-pasted text (see PasteAt). When LParam
    // is 0, paste takes the clipboard instead.
    const auto* dropped = reinterpret_cast<const std::string*>(Message.LParam);
    // The multi-line widget is tried first; any other widget is treated as a QLineEdit.
    if (auto* memo = dynamic_cast<TMultiLineEditWidget*>(Widget())) {
        switch (Message.Msg) {
        case WM_CUT: memo->cut(); break;
        case WM_COPY: memo->copy(); break;
        case WM_PASTE:
            if (dropped)
                memo->InsertText(ToQString(*dropped));
            else
                memo->paste();
            break;
        case WM_CLEAR: memo->DeleteSelection(); break;
        case WM_UNDO: memo->undo(); break;
        default: break;
        }
        return;
    }
    auto* edit = static_cast<QLineEdit*>(Widget());
    switch (Message.Msg) {
    case WM_CUT: edit->cut(); break;
    case WM_COPY: edit->copy(); break;
    case WM_PASTE:
        if (dropped)
            edit->insert(ToQString(*dropped));
        else
            edit->paste();
        break;
    // Without a selection, QLineEdit::del would remove the character after the cursor, so WM_CLEAR
    // deletes only selected text.
    case WM_CLEAR:
        if (edit->hasSelectedText())
            edit->del();
        break;
    case WM_UNDO: edit->undo(); break;
    default: break;
    }
}
