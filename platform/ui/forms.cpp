/*
 * Implements forms: top-level windows that turn border style, border icons and form style into Qt
 * window flags, position themselves on their first show, and run the close and modal protocols.
 * Close asks CloseQuery, then lets OnClose choose an action: hide, release, or terminate the
 * application for the main form. ShowModal runs the event loop until a modal result is set or the
 * form is hidden, and asks CloseQuery and OnClose again after each attempt. Release defers
 * deletion to the event loop, so the form outlives the handler that asked for it.
 */
#include "platform/ui/forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "platform/rtl/classbuilder.h"
#include "platform/rtl/resources.h"
#include "platform/ui/application.h"
#include "platform/ui/qtconvert.h"

// BorderIcons is published as the bit set of system menu, minimize and maximize, stored as a
// 64-bit integer.
LT_IMPLEMENT_CLASS(TCustomForm, TWinControl)
{
    P.Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Default(static_cast<int64_t>(TBorderIcons{biSystemMenu, biMinimize, biMaximize}.Bits()));
    P.Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
    P.Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight);
    P.Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth);
    P.Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
    P.Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(0);
    P.Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDesigned);
    P.Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal);
    P.Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
    P.Property("OnClose", &TCustomForm::OnClose, &TCustomForm::SetOnClose);
    P.Property("OnCloseQuery", &TCustomForm::OnCloseQuery, &TCustomForm::SetOnCloseQuery);
    P.Property("OnCreate", &TCustomForm::OnCreate, &TCustomForm::SetOnCreate);
    P.Property("OnDestroy", &TCustomForm::OnDestroy, &TCustomForm::SetOnDestroy);
    P.Property("OnHide", &TCustomForm::OnHide, &TCustomForm::SetOnHide);
    P.Property("OnShow", &TCustomForm::OnShow, &TCustomForm::SetOnShow);
}

LT_IMPLEMENT_CLASS(TForm, TCustomForm) {}

// Walks Parent links to the outermost control and returns it as a form. The result is null when
// that control is not a form or when Control is null.
TCustomForm* GetParentForm(const TControl* Control)
{
    const TControl* top = Control;
    while (top && top->Parent())
        top = top->Parent();
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner)
{
    // A new form starts hidden and uses its own color and font rather than its parent's.
    SetVisible(false);
    SetParentColor(false);
    SetParentFont(false);
    RegisterGlobalComponent(this);
    if (Screen)
        Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    if (FOnDestroy)
        FOnDestroy(this);
    // From here on the form and its controls go: nothing tells them of
    // the focus moving while they are taken apart.
    Destroying();
    if (Screen)
        Screen->RemoveForm(this);
    if (Application)
        Application->FormDestroyed(this);
    UnregisterGlobalComponent(this);
    DestroyComponents();
}

// Each form is its own top-level window with no Qt parent; auto fill paints its background.
QWidget* TCustomForm::CreateWidget()
{
    auto* widget = new QWidget(nullptr, Qt::Window);
    widget->setAutoFillBackground(true);
    return widget;
}

void TCustomForm::InitFromResource(const std::string& ResourceName)
{
    ReadComponentResource(*this, ResourceName);
    // ApplyWindowFlags does nothing while csLoading is set, so the flags are applied once here,
    // after loading.
    ApplyWindowFlags();
    // A failing OnCreate is shown and the form still exists, as a form
    // whose creation steps stopped half-way.
    try {
        if (FOnCreate)
            FOnCreate(this);
    } catch (...) {
        // With no Application to show the error, the exception reaches the caller instead.
        if (!Application)
            throw;
        Application->HandleException(this);
    }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value)
{
    FBorderStyle = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value)
{
    FBorderIcons = Value;
    ApplyWindowFlags();
}

void TCustomForm::SetFormStyle(TFormStyle Value)
{
    FFormStyle = Value;
    ApplyWindowFlags();
}

void TCustomForm::ApplyWindowFlags()
{
    // Setters called during loading are skipped; InitFromResource applies the final flags once.
    if (ComponentState().Contains(csLoading))
        return;
    QWidget* widget = Widget();
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone: flags |= Qt::FramelessWindowHint; break;
    // Dialog and tool styles replace Qt::Window rather than adding to it. Example: bsDialog with
    // all three icons gives Dialog, title, system menu and close button, with no minimize (dialog)
    // and no maximize (not sizeable).
    case bsDialog: flags = Qt::Dialog; break;
    case bsToolWindow:
    case bsSizeToolWin: flags = Qt::Tool; break;
    default: break;
    }
    if (FBorderStyle != bsNone) {
        // CustomizeWindowHint makes Qt show only the title bar buttons whose hints are set below.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (FBorderIcons.Contains(biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (FBorderIcons.Contains(biMinimize) && FBorderStyle != bsDialog)
            flags |= Qt::WindowMinimizeButtonHint;
        if (FBorderIcons.Contains(biMaximize) && (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    if (FFormStyle == fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    // Setting window flags hides a shown Qt widget, so visibility is read first and restored
    // afterwards.
    const bool visible = widget->isVisible();
    widget->setWindowFlags(flags);
    // Only sizeable styles can be resized; any other style is fixed at the form's current Width by
    // Height.
    if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin)
        widget->setMinimumSize(0, 0), widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        widget->setFixedSize(Width(), Height());
    if (visible)
        widget->show();
}

void TCustomForm::SetActiveControl(TWinControl* Value)
{
    FActiveControl = Value;
    // Focus moves at once only while the form is visible; otherwise VisibleChanged focuses the
    // control when the form is shown.
    if (Value && Visible() && Value->CanFocus())
        Value->SetFocus();
}

void TCustomForm::TextChanged()
{
    Widget()->setWindowTitle(ToQString(Text()));
}

void TCustomForm::PlaceOnScreen()
{
    // FPlaced limits placement to the first show, so later shows keep the form where it was.
    if (FPlaced)
        return;
    FPlaced = true;
    if (FPosition != poScreenCenter && FPosition != poDesktopCenter && FPosition != poMainFormCenter &&
        FPosition != poOwnerFormCenter)
        return;
    // With no Screen, the area matches the form's own size, so the centering below yields 0,0.
    TRect area = Screen ? Screen->WorkAreaRect() : Rect(0, 0, Width(), Height());
    const TCustomForm* main = Application ? Application->MainForm() : nullptr;
    // Main-form and owner-form centering both use the main form, and only when it is a different,
    // visible form. Example: main at 100,100 sized 800x600 and a 400x300 form gives 300,250.
    if ((FPosition == poMainFormCenter || FPosition == poOwnerFormCenter) && main && main != this && main->Visible())
        area = main->BoundsRect();
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
}

void TCustomForm::VisibleChanged()
{
    QWidget* widget = Widget();
    if (Visible()) {
        PlaceOnScreen();
        // Placement happens before show, so the window first appears at its final position.
        ApplyGeometry();
        widget->show();
        widget->raise();
        if (FActiveControl && FActiveControl->CanFocus())
            FActiveControl->SetFocus();
        if (FOnShow)
            FOnShow(this);
    } else {
        widget->hide();
        if (FOnHide)
            FOnHide(this);
    }
}

void TCustomForm::Show()
{
    SetVisible(true);
    Widget()->raise();
}

void TCustomForm::Hide()
{
    SetVisible(false);
}

bool TCustomForm::CloseQuery()
{
    bool canClose = true;
    if (FOnCloseQuery)
        FOnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close()
{
    // While the form is modal, Close only records mrCancel; ShowModal's loop then runs CloseQuery
    // and OnClose itself.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = caHide;
    if (FOnClose)
        FOnClose(this, action);
    if (action == caNone)
        return;
    // Closing the main form ends the application for any action except caNone.
    if (Application && Application->MainForm() == this) {
        Hide();
        Application->Terminate();
    } else if (action == caFree) {
        Hide();
        Release();
    } else {
        Hide();
    }
}

TModalResult TCustomForm::ShowModal()
{
    if (Visible() || FModal)
        throw EInvalidOperation("Cannot make a visible window modal");
    FModal = true;
    FModalResult = mrNone;
    Widget()->setWindowModality(Qt::ApplicationModal);
    Show();
    TCloseAction action = caHide;
    for (;;) {
        // Waits on the event loop until something sets FModalResult, the form is hidden some other
        // way, or the application is terminating.
        while (FModalResult == mrNone && Visible() && !(Application && Application->Terminated()))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // A form that is hidden without a result counts as cancelled.
        if (FModalResult == mrNone)
            FModalResult = mrCancel;
        if (Application && Application->Terminated())
            break;
        // A refused close clears the result, and the form waits again.
        if (!CloseQuery()) {
            FModalResult = mrNone;
            continue;
        }
        action = caHide;
        if (FOnClose)
            FOnClose(this, action);
        if (action != caNone)
            break;
        FModalResult = mrNone;
    }
    const TModalResult result = FModalResult;
    FModal = false;
    Hide();
    Widget()->setWindowModality(Qt::NonModal);
    // caFree takes effect only after the modal state is undone, through Release's deferred delete.
    if (action == caFree)
        Release();
    return result;
}

void TCustomForm::Release()
{
    if (FReleased)
        return;
    FReleased = true;
    // The delete waits for the event loop so the calling handler can return first; using the
    // widget as context drops the call if the widget is gone. FReleased prevents a second delete.
    QTimer::singleShot(0, Widget(), [this] { delete this; });
}

void TCustomForm::Dispatch(TMessage& Message)
{
    // A close request from the window system goes through the whole Close protocol instead of the
    // default handler.
    if (Message.Msg == WM_CLOSE) {
        Close();
        return;
    }
    // The window system resized the window: the form takes the size, so
    // that its controls align and anchor.
    if (Message.Msg == WM_SIZE && Message.WParam == SIZE_BYWINDOWSYSTEM && Widget()->isWindow()) {
        const QRect placed = Widget()->geometry();
        // SetBounds runs only when the window's size differs from the form's.
        if (placed.width() != Width() || placed.height() != Height())
            SetBounds(placed.x(), placed.y(), placed.width(), placed.height());
    }
    TWinControl::Dispatch(Message);
}
