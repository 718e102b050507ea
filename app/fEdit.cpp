/*
 * The scene editing window: it takes one channel group from the main window's scene, by the index
 * chosen in its own channel selector, which it mirrors into the main window's selector. It places
 * that group's lamps along a line or round a circle read from its number fields, through
 * LinePositions or CirclePositions and then PlaceLamps, and sets one angle of the group through
 * TurnGroup. The lamp count comes from the main window's edtLampCount. The global frmEdit points
 * to the open window and is set to nullptr both when it closes (caFree) and when it is destroyed.
 */
#include "app/fEdit.h"

#include "app/fMain.h"
#include "app/lampplacement.h"
#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/dbnumberedit.h"
#include "platform/rtl/classbuilder.h"
#include "platform/ui/extctrls.h"
#include "scene3d/objects/dummycube.h"

// The open editing window, else nullptr; FormClose and the destructor both set it back to nullptr.
TfrmEdit* frmEdit = nullptr;

// Publishes the handlers under the names by which they can be found at run time.
LT_IMPLEMENT_CLASS(TfrmEdit, TForm)
{
    P.Method("FormShow", &TfrmEdit::FormShow);
    P.Method("FormClose", &TfrmEdit::FormClose);
    P.Method("cmbChannelsChange", &TfrmEdit::cmbChannelsChange);
    P.Method("cmbChannelsKeyPress", &TfrmEdit::cmbChannelsKeyPress);
    P.Method("SpeedButton1Click", &TfrmEdit::SpeedButton1Click);
    P.Method("btnCircleClick", &TfrmEdit::btnCircleClick);
}

namespace {

// Where the window opens, from the main window's top left corner.
constexpr int kOffsetRight = 60;
constexpr int kOffsetDown = 100;

// The field's value within the field's own range: typing, pasting and
// stepping keep to it, and so does what code or the calculator put there. A
// field left blank holds no number (Null): it counts as the 0 the fields
// start at.
double NumberOf(const TDBNumberEditLt* Edit)
{
    const Variant value = Edit->Value();
    return static_cast<double>(Edit->LimitValue(value.IsNull() ? 0 : value.AsDouble()));
}

// The axis chosen in one of the axis selectors.
bool ChosenAxis(const TDBComboBoxLt* Combo, TSceneAxis& Axis)
{
    const int index = Combo->ItemIndex();
    // Items 0, 1 and 2 map to X, Y and Z in enum order; -1 (nothing chosen) or any further item
    // returns false and leaves Axis untouched.
    if (index < 0 || index > 2)
        return false;
    Axis = static_cast<TSceneAxis>(index);
    return true;
}

// With no axis chosen the group keeps its angles; otherwise only the chosen angle is set.
void Turn(T3DBaseSceneObject& Group, const TDBComboBoxLt* Direction, const TDBNumberEditLt* Angle)
{
    TSceneAxis axis;
    if (ChosenAxis(Direction, axis))
        TurnGroup(Group, axis, static_cast<float>(NumberOf(Angle)));
}

int LampCount()
{
    // The cast truncates, so 7.9 gives 7.
    return static_cast<int>(frmMain->edtLampCount->Value().AsDouble());
}

} // namespace

TfrmEdit::TfrmEdit(TComponent* AOwner) : TForm(AOwner)
{
    // The description is loaded first; every control field below is looked up by name in it, and
    // the handlers use these fields.
    InitFromResource("fEdit.dfm");
    cmbChannels = ComponentByName<TDBComboBoxLt>(*this, "cmbChannels");
    pgcFigure = ComponentByName<TPageControl>(*this, "pgcFigure");
    tsLine = ComponentByName<TTabSheet>(*this, "tsLine");
    edtLineBeginX = ComponentByName<TDBNumberEditLt>(*this, "edtLineBeginX");
    edtLineBeginY = ComponentByName<TDBNumberEditLt>(*this, "edtLineBeginY");
    edtLineBeginZ = ComponentByName<TDBNumberEditLt>(*this, "edtLineBeginZ");
    edtLineEndX = ComponentByName<TDBNumberEditLt>(*this, "edtLineEndX");
    edtLineEndY = ComponentByName<TDBNumberEditLt>(*this, "edtLineEndY");
    edtLineEndZ = ComponentByName<TDBNumberEditLt>(*this, "edtLineEndZ");
    cmbLineRotateDirection = ComponentByName<TDBComboBoxLt>(*this, "cmbLineRotateDirection");
    edtLineRotateAngle = ComponentByName<TDBNumberEditLt>(*this, "edtLineRotateAngle");
    SpeedButton1 = ComponentByName<TSpeedButton>(*this, "SpeedButton1");
    edtCircleX = ComponentByName<TDBNumberEditLt>(*this, "edtCircleX");
    edtCircleY = ComponentByName<TDBNumberEditLt>(*this, "edtCircleY");
    edtCircleZ = ComponentByName<TDBNumberEditLt>(*this, "edtCircleZ");
    edtCircleRadius = ComponentByName<TDBNumberEditLt>(*this, "edtCircleRadius");
    cmbCircleDirection = ComponentByName<TDBComboBoxLt>(*this, "cmbCircleDirection");
    cmbCircleRotateDirection = ComponentByName<TDBComboBoxLt>(*this, "cmbCircleRotateDirection");
    edtCircleRotateAngle = ComponentByName<TDBNumberEditLt>(*this, "edtCircleRotateAngle");
    btnCircle = ComponentByName<TSpeedButton>(*this, "btnCircle");
}

TfrmEdit::~TfrmEdit()
{
    DestroyComponents();
    // Only when the global still points here, so destroying another instance leaves the open
    // window's pointer as it is.
    if (frmEdit == this)
        frmEdit = nullptr;
}

void TfrmEdit::FormShow(TObject*)
{
    SetBounds(frmMain->Left() + kOffsetRight, frmMain->Top() + kOffsetDown, Width(), Height());
    // Every selector starts on its first item, which is channel 1 and the X axis for all three
    // axis selectors, with the line page in front.
    cmbChannels->SetItemIndex(0);
    cmbCircleDirection->SetItemIndex(0);
    cmbCircleRotateDirection->SetItemIndex(0);
    cmbLineRotateDirection->SetItemIndex(0);
    pgcFigure->SetActivePage(tsLine);
}

void TfrmEdit::FormClose(TObject*, TCloseAction& Action)
{
    // Cleared before the window is freed, so the next edit command builds a new window rather than
    // using a freed one.
    frmEdit = nullptr;
    Action = caFree;
}

void TfrmEdit::cmbChannelsChange(TObject*)
{
    frmMain->cmbChannels->SetItemIndex(cmbChannels->ItemIndex());
}

void TfrmEdit::cmbChannelsKeyPress(TObject*, char32_t& Key)
{
    // Every typed key is dropped, so the channel changes only through the drop-down list.
    Key = 0;
}

T3DBaseSceneObject* TfrmEdit::ChosenGroup() const
{
    // Child of Lighting at the selector's index; the click handlers do nothing when this yields
    // nullptr.
    return frmMain->Lighting->GetChild(cmbChannels->ItemIndex());
}

TAffineVector TfrmEdit::Point(const TDBNumberEditLt* X, const TDBNumberEditLt* Y, const TDBNumberEditLt* Z)
{
    // Each coordinate goes through NumberOf, so a blank field counts as 0.
    return {static_cast<float>(NumberOf(X)), static_cast<float>(NumberOf(Y)), static_cast<float>(NumberOf(Z))};
}

void TfrmEdit::SpeedButton1Click(TObject*)
{
    T3DBaseSceneObject* group = ChosenGroup();
    if (!group)
        return;
    // Example: start (0,0,0), end (3,0,0), lamp count 4: step 1, lamps at X 0, -1, -2, -3 and on
    // to -15. If a position is not finite, PlaceLamps throws before moving anything, and the turn
    // is never reached.
    PlaceLamps(*group, LinePositions(Point(edtLineBeginX, edtLineBeginY, edtLineBeginZ),
                                     Point(edtLineEndX, edtLineEndY, edtLineEndZ), LampCount()));
    // Placed first, then the whole group is turned, so the angle applies to the figure as a whole.
    Turn(*group, cmbLineRotateDirection, edtLineRotateAngle);
}

void TfrmEdit::btnCircleClick(TObject*)
{
    T3DBaseSceneObject* group = ChosenGroup();
    TSceneAxis axis;
    // The circle needs a chosen axis to lie across; without one, nothing is placed or turned.
    if (!group || !ChosenAxis(cmbCircleDirection, axis))
        return;
    PlaceLamps(*group, CirclePositions(Point(edtCircleX, edtCircleY, edtCircleZ),
                                       static_cast<float>(NumberOf(edtCircleRadius)), axis, LampCount()));
    Turn(*group, cmbCircleRotateDirection, edtCircleRotateAngle);
}
