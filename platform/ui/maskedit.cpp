/*
 * Adds masked editing to TEdit. With a mask, typing, Backspace, Delete, paste and cut go through
 * helpers that build a new full-length edit text from the current one and hand it to
 * ChangeEditText. KeyDown, KeyPress and Dispatch catch the keys and messages that would otherwise
 * edit the widget directly, and DoExit validates when the focus leaves. The widget is either a
 * QLineEdit or a TMultiLineEditWidget, so the frame, margin and text code checks which one it is.
 */
#include "platform/ui/maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "platform/rtl/classbuilder.h"
#include "platform/rtl/strutils.h"
#include "platform/ui/beep.h"
#include "platform/ui/multilineedit.h"
#include "platform/ui/qtconvert.h"

LT_IMPLEMENT_CLASS(TCustomMaskEdit, TEdit) {}

LT_IMPLEMENT_CLASS(TMaskEdit, TCustomMaskEdit)
{
    P.Property("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask);
}

namespace {
QLineEdit* LineEdit(const TCustomMaskEdit& Edit)
{
    // This is an unchecked cast, so it is used only where the multi-line widget has been ruled
    // out.
    return static_cast<QLineEdit*>(Edit.Widget());
}

const char* const kMaskEditError = "Invalid input value.  Use escape key to abandon changes";
} // namespace

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TEdit(AOwner) {}

TCustomMaskEdit::~TCustomMaskEdit() = default;

QWidget* TCustomMaskEdit::CreateWidget()
{
    QWidget* widget = TEdit::CreateWidget();
    ApplyFrame(widget);
    // An edit rectangle set before the widget existed is applied once the widget is made.
    if (FHasEditRect)
        ApplyEditRect(widget);
    return widget;
}

void TCustomMaskEdit::SetEditMask(const std::string& Value)
{
    if (Value == FEditMask)
        return;
    // The text is read under the old mask so the content survives the change; SetText then formats
    // it under the new mask.
    const std::string text = Text();
    FEditMask = Value;
    FMask = TEditMask(Value);
    if (IsMasked() && !IsMultiLine())
        LineEdit(*this)->setMaxLength(FMask.Length());
    else
        SetMaxLength(MaxLength());
    SetText(text);
}

std::u32string TCustomMaskEdit::EditText32() const
{
    return Utf8ToUtf32(TEdit::Text());
}

std::string TCustomMaskEdit::EditText() const
{
    return TEdit::Text();
}

void TCustomMaskEdit::SetEditText(const std::string& Value)
{
    if (!IsMasked()) {
        TEdit::SetText(Value);
        return;
    }
    std::u32string text = Utf8ToUtf32(Value);
    const std::u32string empty = FMask.EmptyText();
    // Pads short input with blank characters or cuts long input to the mask's length, then puts
    // the literals back. For example, with a literal '-' at position 2, "12345" becomes "12-45".
    text.resize(empty.size(), FMask.BlankChar());
    for (int i = 0; i < FMask.Length(); ++i)
        if (FMask.IsLiteral(i))
            text[static_cast<std::size_t>(i)] = empty[static_cast<std::size_t>(i)];
    TEdit::SetText(Utf32ToUtf8(text));
}

std::string TCustomMaskEdit::Text() const
{
    return IsMasked() ? Utf32ToUtf8(FMask.Strip(EditText32())) : TEdit::Text();
}

void TCustomMaskEdit::SetText(const std::string& Value)
{
    TEdit::SetText(IsMasked() ? Utf32ToUtf8(FMask.Format(Utf8ToUtf32(Value))) : Value);
}

void TCustomMaskEdit::ValidateEdit()
{
    if (!IsMasked() || !Modified())
        return;
    // A negative position means the text fills the mask.
    const int pos = FMask.FirstIncomplete(EditText32());
    if (pos < 0)
        return;
    // The caret is moved before the throw so the user sees where input is missing.
    SetSelStart(pos);
    throw EDBEditError(kMaskEditError);
}

TRect TCustomMaskEdit::EditRect() const
{
    return FHasEditRect ? FEditRect : ClientRect();
}

void TCustomMaskEdit::SetEditRect(const TRect& Value)
{
    FEditRect = Value;
    FHasEditRect = true;
    ApplyEditRect(Widget());
}

void TCustomMaskEdit::ApplyEditRect(QWidget* Widget) const
{
    const TRect client = ClientRect();
    const TRect& Value = FEditRect;
    if (auto* memo = dynamic_cast<TMultiLineEditWidget*>(Widget)) {
        // Each margin is the gap between the client rectangle and the edit rectangle on that side.
        // For example, a client rectangle of (0,0,100,20) and an edit rectangle of (2,1,98,19)
        // give margins of 2, 1, 2 and 1.
        memo->SetTextMargins(Value.Left - client.Left, Value.Top - client.Top, client.Right - Value.Right,
                             client.Bottom - Value.Bottom);
        return;
    }
    auto* edit = static_cast<QLineEdit*>(Widget);
    edit->setTextMargins(Value.Left - client.Left, Value.Top - client.Top, client.Right - Value.Right,
                         client.Bottom - Value.Bottom);
    edit->setCursorPosition(edit->cursorPosition());
}

void TCustomMaskEdit::SetWidgetFrame(bool Value)
{
    FWidgetFrame = Value;
    ApplyFrame(Widget());
}

void TCustomMaskEdit::ApplyFrame(QWidget* Widget) const
{
    if (auto* memo = dynamic_cast<TMultiLineEditWidget*>(Widget))
        memo->SetFrame(FWidgetFrame);
    else
        static_cast<QLineEdit*>(Widget)->setFrame(FWidgetFrame);
}

void TCustomMaskEdit::ChangeEditText(const std::u32string& Value, int Caret)
{
    if (auto* memo = dynamic_cast<TMultiLineEditWidget*>(Widget())) {
        const QString text = ToQString(Utf32ToUtf8(Value));
        // Comparing first keeps an unchanged text from being marked as modified; the caret is
        // moved either way.
        if (text != memo->Text()) {
            SetModified(true);
            memo->SetText(text);
            // Modified is set again because setting the widget's text can clear it.
            SetModified(true);
        }
        memo->SetSelection(Caret, 0);
        return;
    }
    QLineEdit* edit = LineEdit(*this);
    const QString text = ToQString(Utf32ToUtf8(Value));
    if (text != edit->text()) {
        SetModified(true);
        edit->setText(text);
        SetModified(true);
    }
    edit->setCursorPosition(Caret);
}

bool TCustomMaskEdit::BlankSelection(std::u32string& Text, int& Caret) const
{
    const int length = SelLength();
    if (length <= 0)
        return false;
    Caret = SelStart();
    // Literals inside the selection keep their characters, the caret moves to the selection's
    // start, and the loop stops at the end of the text.
    for (int i = Caret; i < Caret + length && i < static_cast<int>(Text.size()); ++i)
        if (!FMask.IsLiteral(i))
            Text[static_cast<std::size_t>(i)] = FMask.BlankChar();
    return true;
}

void TCustomMaskEdit::TypeChar(char32_t Ch)
{
    if (CharCase() == ecUpperCase)
        Ch = QChar::toUpper(Ch);
    else if (CharCase() == ecLowerCase)
        Ch = QChar::toLower(Ch);
    std::u32string text = EditText32();
    int caret = SelStart();
    // Blanking the selection first means typing over a selection fills it from its first position.
    BlankSelection(text, caret);
    const int pos = FMask.NextEditable(caret);
    // The character is converted for its position before it is tested and stored. On success the
    // caret moves to the next editable position, or just past the last one.
    if (pos < FMask.Length() && FMask.Accepts(pos, FMask.Converted(pos, Ch))) {
        text[static_cast<std::size_t>(pos)] = FMask.Converted(pos, Ch);
        const int next = FMask.NextEditable(pos + 1);
        ChangeEditText(text, next < FMask.Length() ? next : pos + 1);
        return;
    }
    // A literal typed jumps past the next position showing it.
    for (int q = caret; q < FMask.Length(); ++q)
        if (FMask.IsLiteral(q) && text[static_cast<std::size_t>(q)] == Ch) {
            ChangeEditText(text, FMask.NextEditable(q + 1));
            return;
        }
    // The character is neither accepted nor a literal ahead, so the text stays as it is.
    MessageBeep(0);
}

void TCustomMaskEdit::Backspace()
{
    std::u32string text = EditText32();
    int caret = SelStart();
    if (!BlankSelection(text, caret)) {
        // Without a selection, the editable position before the caret is blanked and the caret
        // moves onto it. At the first editable position nothing happens.
        caret = FMask.PrevEditable(caret);
        if (caret < 0)
            return;
        text[static_cast<std::size_t>(caret)] = FMask.BlankChar();
    }
    ChangeEditText(text, caret);
}

void TCustomMaskEdit::DeleteAtCaret()
{
    std::u32string text = EditText32();
    int caret = SelStart();
    if (!BlankSelection(text, caret)) {
        // Delete blanks the next editable position at or after the caret but leaves the caret
        // where it is.
        const int pos = FMask.NextEditable(caret);
        if (pos >= FMask.Length())
            return;
        text[static_cast<std::size_t>(pos)] = FMask.BlankChar();
    }
    ChangeEditText(text, caret);
}

void TCustomMaskEdit::PasteMasked(const std::u32string& Text)
{
    for (const char32_t c : Text)
        if (c >= 32)
            TypeChar(c);
}

void TCustomMaskEdit::Dispatch(TMessage& Message)
{
    // Unmasked or read-only edits keep TEdit's handling.
    if (!IsMasked() || ReadOnly()) {
        TEdit::Dispatch(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_PASTE:
        // A non-null LParam carries dropped text; otherwise the clipboard's text is pasted.
        if (const auto* dropped = reinterpret_cast<const std::string*>(Message.LParam))
            PasteMasked(Utf8ToUtf32(*dropped));
        else
            PasteMasked(QApplication::clipboard()->text().toStdU32String());
        break;
    case WM_CUT: CutMasked(); break;
    case WM_CLEAR: {
        std::u32string text = EditText32();
        // BlankSelection replaces this caret with the selection's start.
        int caret = 0;
        if (BlankSelection(text, caret))
            ChangeEditText(text, caret);
        break;
    }
    default: TEdit::Dispatch(Message);
    }
}

void TCustomMaskEdit::CutMasked()
{
    if (SelLength() <= 0)
        return;
    // The copy comes before the blanking, so the clipboard gets the text as it was.
    CopyToClipboard();
    std::u32string text = EditText32();
    int caret = SelStart();
    BlankSelection(text, caret);
    ChangeEditText(text, caret);
}

void TCustomMaskEdit::KeyDown(unsigned& Key, TShiftState Shift)
{
    // TEdit sees the key first; setting Key to 0 at the end tells callers the key was handled.
    TEdit::KeyDown(Key, Shift);
    if (!IsMasked() || ReadOnly())
        return;
    if (Key == VK_DELETE && Shift.Contains(ssShift))
        CutMasked();
    else if (Key == VK_DELETE)
        DeleteAtCaret();
    else if (Key == VK_INSERT && Shift.Contains(ssShift))
        PasteMasked(QApplication::clipboard()->text().toStdU32String());
    else
        return;
    Key = 0;
}

void TCustomMaskEdit::KeyPress(char32_t& Key)
{
    TEdit::KeyPress(Key);
    if (Key == 0 || !IsMasked() || ReadOnly())
        return;
    switch (Key) {
    // 8, 22 and 24 are the Backspace, Ctrl+V and Ctrl+X characters; other control characters are
    // left to the widget.
    case 8: Backspace(); break;
    case 22: PasteMasked(QApplication::clipboard()->text().toStdU32String()); break;
    case 24: CutMasked(); break;
    default:
        if (Key < 32)
            return;
        TypeChar(Key);
    }
    Key = 0;
}

void TCustomMaskEdit::DoExit()
{
    // If ValidateEdit throws, TEdit::DoExit is not reached.
    ValidateEdit();
    TEdit::DoExit();
}
