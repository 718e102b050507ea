/*
 * Implements TEdit over one of two widgets: a QLineEdit, or a TMultiLineEditWidget when
 * CreateParams asks for ES_MULTILINE. Each accessor tries Memo() first and falls back to the line
 * edit. The widget holds the text, selection and read-only state. FModified, FCharCase,
 * FMaxLength, FPasswordChar and FTextAlignment live in the control and are applied again whenever
 * a widget is created. Widget signals drive Change (OnChange) and TextEdited, and only user edits
 * set FModified. On the one-line widget a TEditValidator applies the character case and vetoes
 * user edits that AcceptsEditText refuses; FSettingText lets program-set text through.
 */
#include <algorithm>
#include <limits>

#include <QLineEdit>
#include <QValidator>

#include "platform/rtl/classbuilder.h"
#include "platform/rtl/strutils.h"
#include "platform/ui/editinput.h"
#include "platform/ui/multilineedit.h"
#include "platform/ui/qtconvert.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/viewportmouse.h"
#include "platform/ui/widgetbridge.h"

// The defaults given here match the member initializers, and PasswordChar is stored through its
// one-character string form, so a missing or empty entry means '\0'.
LT_IMPLEMENT_CLASS(TEdit, TWinControl)
{
    P.Property("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect).Default(1);
    P.Property("CharCase", &TEdit::CharCase, &TEdit::SetCharCase).Default(ecNormal);
    P.Property("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength).Default(0);
    P.Property("PasswordChar", &TEdit::PasswordCharText, &TEdit::SetPasswordCharText);
    P.Property("PopupMenu", &TEdit::PopupMenu, &TEdit::SetPopupMenu);
    P.Property("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly).Default(0);
    P.Property("Text", &TEdit::Text, &TEdit::SetText);
    P.Property("OnChange", &TEdit::OnChange, &TEdit::SetOnChange);
}

// Turns what is typed or set to the edit's character case, and refuses a
// user's change to a text the edit does not accept (the widget undoes it).
class TEdit::TEditValidator final : public QValidator {
public:
    // Keeps a pointer to the edit without owning it; the QObject parent (the line edit) owns the
    // validator and deletes it with the widget.
    TEditValidator(const TEdit& Edit, QObject* Parent) : QValidator(Parent), FEdit(&Edit) {}

    // The edit is going: the widget may still validate as it loses the focus.
    void Detach() { FEdit = nullptr; }

    // Qt calls this on every change to the line edit's text and keeps the changed Input, so casing
    // here covers typing as well as setting; Invalid makes the widget reject the change; the
    // cursor position is ignored.
    State validate(QString& Input, int&) const override
    {
        if (!FEdit)
            return Acceptable;
        if (FEdit->FCharCase == ecUpperCase)
            Input = Input.toUpper();
        else if (FEdit->FCharCase == ecLowerCase)
            Input = Input.toLower();
        // Program-set text is still cased above but skips the AcceptsEditText veto.
        if (FEdit->FSettingText)
            return Acceptable;
        return FEdit->AcceptsEditText(FromQString(Input)) ? Acceptable : Invalid;
    }

private:
    const TEdit* FEdit;
};

namespace {
// The static_cast is valid only for a one-line window; every caller tries Memo first.
QLineEdit* LineEdit(const TEdit& Edit)
{
    return static_cast<QLineEdit*>(Edit.Widget());
}

// The multi-line widget, nullptr for a one-line window.
TMultiLineEditWidget* Memo(const TEdit& Edit)
{
    return dynamic_cast<TMultiLineEditWidget*>(Edit.Widget());
}

// Vertical alignment is always centred; anything but right or centre, such as taLeftJustify, maps
// to left.
Qt::Alignment QtAlignment(TAlignment Value)
{
    return Value == taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
           : Value == taCenter     ? Qt::AlignHCenter | Qt::AlignVCenter
                                   : Qt::AlignLeft | Qt::AlignVCenter;
}

// MaxLength 0: no limit (the widget's own default would cut at 32,767).
constexpr int kNoLimit = std::numeric_limits<int>::max();
} // namespace

TEdit::TEdit(TComponent* AOwner) : TWinControl(AOwner)
{
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption, csClickEvents, csCaptureMouse});
    SetTabStop(true);
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
}

// The validator belongs to the widget and may outlive the control, so it is cut loose here and
// from then on accepts everything unchanged.
TEdit::~TEdit()
{
    if (FValidator)
        FValidator->Detach();
}

// Only ES_AUTOHSCROLL is added here; a subclass that adds ES_MULTILINE gets the multi-line widget
// from CreateWidget, and one without ES_AUTOHSCROLL gets word wrap there.
void TEdit::CreateParams(TCreateParams& Params)
{
    Params.Style |= ES_AUTOHSCROLL;
}

QWidget* TEdit::CreateWidget()
{
    // Signals of a widget this one replaces no longer reach the control.
    FConnections.Clear();
    // The parameters are asked for again on each creation, so a recreated window may switch
    // between the two widget kinds.
    TCreateParams params;
    CreateParams(params);
    if (params.Style & ES_MULTILINE)
        return CreateMultiLineWidget(params.Style);
    auto* edit = new QLineEdit();
    edit->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    // With MaxLength 0, kNoLimit is used, because QLineEdit's own limit would otherwise cut the
    // text.
    edit->setMaxLength(FMaxLength > 0 ? FMaxLength : kNoLimit);
    edit->setEchoMode(FPasswordChar ? QLineEdit::Password : QLineEdit::Normal);
    // A fresh validator for each widget; when the old widget is deleted with its child, the
    // QPointer is cleared.
    FValidator = new TEditValidator(*this, edit);
    edit->setValidator(FValidator);
    SetBaseColor(edit, Color());
    // textChanged fires for program and user changes alike, so OnChange hears both; textEdited
    // fires only for the user, so only user edits set FModified.
    FConnections += QObject::connect(edit, &QLineEdit::textChanged, edit,
                                     [this](const QString&) { Guarded(this, [this] { Change(); }); });
    FConnections += QObject::connect(edit, &QLineEdit::textEdited, edit, [this](const QString&) {
        FModified = true;
        Guarded(this, [this] { TextEdited(); });
    });
    if (FTextAlignment != taLeftJustify)
        edit->setAlignment(QtAlignment(FTextAlignment));
    InstallEditInput(*this, edit);
    return edit;
}

QWidget* TEdit::CreateMultiLineWidget(unsigned Style)
{
    // The widget wraps words when ES_AUTOHSCROLL is absent and gets the character case directly,
    // since no validator is installed on it; the password character is not applied.
    auto* memo = new TMultiLineEditWidget(!(Style & ES_AUTOHSCROLL), FCharCase);
    memo->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    memo->SetMaxLength(FMaxLength);
    memo->setAlignment(QtAlignment(FTextAlignment));
    SetBaseColor(memo, Color());
    memo->OnEdited = [this] {
        FModified = true;
        Guarded(this, [this] { TextEdited(); });
    };
    // With a non-client frame, each paint of the memo is followed by a WM_NCPAINT, so the frame is
    // drawn over it again.
    memo->OnPainted = [this] {
        if (Bridge().NonClientFrame())
            Perform(WM_NCPAINT);
    };
    (new TViewportMouse(this, memo->viewport()))->setParent(memo);
    memo->OnChanged = [this] { Guarded(this, [this] { Change(); }); };
    InstallEditInput(*this, memo->viewport());
    return memo;
}

bool TEdit::IsMultiLine() const
{
    return Memo(*this) != nullptr;
}

QWidget* TEdit::FaceWidget() const
{
    TMultiLineEditWidget* memo = Memo(*this);
    return memo ? memo->viewport() : Widget();
}

void TEdit::SetTextAlignment(TAlignment Value)
{
    FTextAlignment = Value;
    // setAlignment acts on the paragraphs under the cursor, so everything is selected first to
    // align every paragraph; restoring the saved cursor brings back the caret and selection.
    if (TMultiLineEditWidget* memo = Memo(*this)) {
        QTextCursor cursor = memo->textCursor();
        memo->selectAll();
        memo->setAlignment(QtAlignment(Value));
        memo->setTextCursor(cursor);
    } else {
        LineEdit(*this)->setAlignment(QtAlignment(Value));
    }
}

int TEdit::LineCount() const
{
    const TMultiLineEditWidget* memo = Memo(*this);
    return memo ? memo->LineCount() : 1;
}

int TEdit::CaretLine() const
{
    const TMultiLineEditWidget* memo = Memo(*this);
    return memo ? memo->LineOf(memo->textCursor().position()) : 0;
}

// Recreating the window is intercepted to carry the text over, and the five editing messages go to
// RunEditCommand rather than to the base handler.
void TEdit::Dispatch(TMessage& Message)
{
    switch (Message.Msg) {
    case CM_RECREATEWND: RecreateKeepingText(Message); break;
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO: RunEditCommand(Message); break;
    default: TWinControl::Dispatch(Message);
    }
}

// The state is read from the old widget before the base handler replaces it.
void TEdit::RecreateKeepingText(TMessage& Message)
{
    const std::string text = Text();
    const int selStart = SelStart();
    const int selLength = SelLength();
    const bool readOnly = ReadOnly();
    const bool modified = FModified;
    TWinControl::Dispatch(Message);
    // The new window takes the text over: no change of text to tell.
    const QString shown = ToQString(text);
    if (TMultiLineEditWidget* memo = Memo(*this)) {
        memo->SetTextQuietly(shown);
    } else {
        // Blocking signals keeps textChanged, and with it OnChange, from firing; FSettingText
        // inside SetWidgetText lets the validator pass the text.
        const QSignalBlocker blocker(Widget());
        SetWidgetText(shown);
    }
    SetReadOnly(readOnly);
    // The caret is placed before the length is set, because SetSelLength extends from SelStart;
    // for example, a saved start of 1 and length of 2 gives a caret at 1 and then a selection from
    // 1 to 3.
    SetSelStart(selStart);
    SetSelLength(selLength);
    FModified = modified;
}

std::string TEdit::Text() const
{
    if (const TMultiLineEditWidget* memo = Memo(*this))
        return FromQString(memo->Text());
    return FromQString(LineEdit(*this)->text());
}

std::string TEdit::Cased(const std::string& Value) const
{
    switch (FCharCase) {
    case ecUpperCase: return AnsiUpperCase(Value);
    case ecLowerCase: return AnsiLowerCase(Value);
    default: return Value;
    }
}

// The case is applied before comparing, so setting "abc" on an upper-case edit already showing
// "ABC" does nothing and leaves Modified as it is; only a real change clears Modified and sends
// CM_TEXTCHANGED.
void TEdit::SetText(const std::string& Value)
{
    const QString text = ToQString(Cased(Value));
    if (TMultiLineEditWidget* memo = Memo(*this)) {
        if (text == memo->Text())
            return;
        FModified = false;
        memo->SetText(text);
        Perform(CM_TEXTCHANGED);
        return;
    }
    if (text == LineEdit(*this)->text())
        return;
    FModified = false;
    SetWidgetText(text);
    Perform(CM_TEXTCHANGED);
}

// The old flag is saved and restored rather than reset, so nested calls keep the outer value, and
// it is restored on exceptions too.
void TEdit::SetWidgetText(const QString& Value)
{
    const bool was = FSettingText;
    FSettingText = true;
    try {
        LineEdit(*this)->setText(Value);
    } catch (...) {
        FSettingText = was;
        throw;
    }
    FSettingText = was;
}

// Sending the current text back through SetText re-cases it; for example, switching to ecUpperCase
// on "Abc" shows "ABC" and clears Modified, while text already in that case keeps Modified.
void TEdit::SetCharCase(TEditCharCase Value)
{
    if (Value == FCharCase)
        return;
    FCharCase = Value;
    SetText(Text());
}

void TEdit::SetMaxLength(int Value)
{
    // Negative values become 0, which means no limit.
    FMaxLength = std::max(0, Value);
    if (TMultiLineEditWidget* memo = Memo(*this)) {
        memo->SetMaxLength(FMaxLength);
        return;
    }
    LineEdit(*this)->setMaxLength(FMaxLength > 0 ? FMaxLength : kNoLimit);
}

bool TEdit::Modified() const
{
    return FModified;
}

void TEdit::SetModified(bool Value)
{
    FModified = Value;
}

void TEdit::SetPasswordChar(char Value)
{
    // Stored even for a multi-line window, so a later one-line widget applies it when it is
    // created.
    FPasswordChar = Value;
    // A multi-line window shows its text whatever the password character.
    if (IsMultiLine())
        return;
    LineEdit(*this)->setEchoMode(Value ? QLineEdit::Password : QLineEdit::Normal);
}

bool TEdit::ReadOnly() const
{
    if (const TMultiLineEditWidget* memo = Memo(*this))
        return memo->isReadOnly();
    return LineEdit(*this)->isReadOnly();
}

void TEdit::SetReadOnly(bool Value)
{
    if (TMultiLineEditWidget* memo = Memo(*this)) {
        // A read-only window still shows its caret and lets the text be
        // selected with the keyboard.
        memo->setReadOnly(Value);
        // TextSelectableByKeyboard keeps the caret visible while read-only; TextEditorInteraction
        // restores full editing.
        memo->setTextInteractionFlags(Value ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                            : Qt::TextEditorInteraction);
        return;
    }
    LineEdit(*this)->setReadOnly(Value);
}

int TEdit::SelStart() const
{
    if (const TMultiLineEditWidget* memo = Memo(*this))
        return memo->SelStart();
    const QLineEdit* edit = LineEdit(*this);
    // selectionStart is -1 without a selection, so the caret position serves as the start.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TEdit::SetSelStart(int Value)
{
    if (TMultiLineEditWidget* memo = Memo(*this)) {
        memo->SetSelection(Value, 0);
        return;
    }
    QLineEdit* edit = LineEdit(*this);
    edit->deselect();
    edit->setCursorPosition(Value);
}

int TEdit::SelLength() const
{
    if (const TMultiLineEditWidget* memo = Memo(*this))
        return memo->SelLength();
    return LineEdit(*this)->selectionLength();
}

void TEdit::SetSelLength(int Value)
{
    if (TMultiLineEditWidget* memo = Memo(*this)) {
        memo->SetSelection(memo->SelStart(), Value);
        return;
    }
    QLineEdit* edit = LineEdit(*this);
    // The length counts from the current selection start or caret; a length of zero or less
    // collapses to a caret at that start.
    const int start = SelStart();
    if (Value <= 0) {
        edit->deselect();
        edit->setCursorPosition(start);
        return;
    }
    edit->setSelection(start, Value);
}

std::string TEdit::SelText() const
{
    if (const TMultiLineEditWidget* memo = Memo(*this))
        return FromQString(memo->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
    return FromQString(LineEdit(*this)->selectedText());
}

void TEdit::SetSelText(const std::string& Value)
{
    if (TMultiLineEditWidget* memo = Memo(*this))
        memo->InsertText(ToQString(Value));
    else
        LineEdit(*this)->insert(ToQString(Value));
}

void TEdit::SelectAll()
{
    if (TMultiLineEditWidget* memo = Memo(*this))
        memo->selectAll();
    else
        LineEdit(*this)->selectAll();
}

void TEdit::Change()
{
    if (FOnChange)
        FOnChange(this);
}

void TEdit::DoEnter()
{
    // Selection happens before the base DoEnter runs.
    if (FAutoSelect)
        SelectAll();
    TWinControl::DoEnter();
}

void TEdit::ColorChanged()
{
    TWinControl::ColorChanged();
    // A colour set before the widget exists is applied later by CreateWidget through SetBaseColor.
    if (!HasBridge())
        return;
    SetBaseColor(Widget(), Color());
}
