// The usual control properties: anchors and size limits on a form the test
// resizes, Ctl3D and ShowHint following the parent, the drag settings and
// events, and all of them read from a stored description.
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "controltesting.h"
#include "platform/rtl/classbuilder.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"

namespace {

// A panel at Bounds on Form with the given anchors.
TPanel* AnchoredPanel(TForm& Form, TAnchors Anchors, const TRect& Bounds)
{
    // The form is passed both as owner and as parent. The bounds are set before the anchors, so
    // the anchors are given to a panel already in its place.
    auto* panel = new TPanel(&Form);
    panel->SetParent(&Form);
    panel->SetBoundsRect(Bounds);
    panel->SetAnchors(Anchors);
    return panel;
}

// One row of the parameterised test: the anchors to give the panel, and the bounds it must have
// once the form grows from 300 x 200 to 400 x 260.
struct TAnchorCase {
    const char* Name;
    TAnchors Anchors;
    // Growing 100 wide and 60 tall moves an edge anchored right or bottom by those amounts. For
    // RightBottom, 20,30,120,80 becomes 120,90,220,140.
    TRect After;   // in a 400 x 260 form, from 20,30,120,80 in 300 x 200
};

class Anchors : public ::testing::TestWithParam<TAnchorCase> {};

// Each row first checks the grown rect. After the form passes through other sizes and returns to
// 300 x 200, the panel must be back at exactly its first rect.
TEST_P(Anchors, KeepTheDistancesToTheAnchoredSidesWhenTheFormIsResized)
{
    TestApplication();
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    TPanel* panel = AnchoredPanel(form, GetParam().Anchors, Rect(20, 30, 120, 80));
    form.SetBounds(0, 0, 400, 260);
    EXPECT_EQ(panel->BoundsRect(), GetParam().After);
    // Back and forth many times: no drift, back where it was.
    for (int i = 0; i < 7; ++i)
        form.SetBounds(0, 0, 301 + i * 37, 203 + i * 11);
    // The sizes run from 301 x 203 up to 523 x 269 (i = 6: 301 + 222, 203 + 66), so the None case
    // rounds at every step. Any rounding that built up across those steps would show in the check
    // below.
    form.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(panel->BoundsRect(), Rect(20, 30, 120, 80));
}

// Each row's Name becomes its test name. For None, 70 of 300 becomes about 93.3 of 400, less half
// the width (50), which gives left 43. 55 of 200 becomes 71.5 of 260, less 25, which gives the
// expected top of 47.
INSTANTIATE_TEST_SUITE_P(
    Sides, Anchors,
    ::testing::Values(TAnchorCase{"LeftTop", {akLeft, akTop}, Rect(20, 30, 120, 80)},
                      TAnchorCase{"RightBottom", {akRight, akBottom}, Rect(120, 90, 220, 140)},
                      TAnchorCase{"AllSides", {akLeft, akTop, akRight, akBottom}, Rect(20, 30, 220, 140)},
                      TAnchorCase{"LeftRightTop", {akLeft, akRight, akTop}, Rect(20, 30, 220, 80)},
                      // Neither side: the centre (70, 55) keeps its share.
                      TAnchorCase{"None", {}, Rect(43, 47, 143, 97)}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The resize comes through the window handle, not SetBounds, so the form learns of it from the
// window system. Both the alTop panel and the right-bottom anchored panel must follow.
TEST(Anchors, FollowTheWindowWhenTheWindowSystemResizesIt)
{
    TestApplication();
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    // An alTop panel 20 high that must stretch to the form's new width.
    auto* fill = new TPanel(&form);
    fill->SetParent(&form);
    fill->SetAlign(alTop);
    fill->SetHeight(20);
    // A 40 x 40 panel, 10 pixels in from the right and bottom edges of the 300 x 200 form.
    TPanel* corner = AnchoredPanel(form, {akRight, akBottom}, Rect(250, 150, 290, 190));
    ShowForm(form, 300, 200);
    // The window (not the widget) resized: the window system tells the form.
    form.Widget()->windowHandle()->resize(360, 250);
    // The window resize is handled later by the event loop, so the test waits for the form's
    // Width. ASSERT stops the test if the width never arrives.
    ASSERT_TRUE(WaitUntil([&] { return form.Width() == 360; }));
    EXPECT_EQ(form.Height(), 250);
    EXPECT_EQ(fill->Width(), 360);
    // 360 - 300 = 60 moves left 250 to 310, and 250 - 200 = 50 moves top 150 to 200.
    EXPECT_EQ(corner->BoundsRect(), Rect(310, 200, 350, 240));
    // QRect takes a width and height, so 310, 200, 40, 40 is the same rect: the Qt widget itself
    // moved, not only the stored bounds.
    EXPECT_EQ(corner->Widget()->geometry(), QRect(310, 200, 40, 40));
}

TEST(Anchors, AControlMovedByTheProgramIsAnchoredWhereItNowIs)
{
    TestApplication();
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    // Anchored right at 200..260 in a 300-wide form, the panel is 40 from the right edge. At width
    // 400 it sits at 300..360.
    TPanel* panel = AnchoredPanel(form, {akRight, akTop}, Rect(200, 10, 260, 30));
    form.SetBounds(0, 0, 400, 200);
    // Moved to 100..160 while the form is 400 wide, it is now 240 from the right. Narrowing to 300
    // then puts its left at 300 - 240 - 60 = 0.
    panel->SetLeft(100);
    form.SetBounds(0, 0, 300, 200);
    EXPECT_EQ(panel->Left(), 0);
}

// One form with size limits, an alClient panel with limits of its own, and an anchor-stretched
// panel with a minimum width. Each way of resizing must keep every limit.
TEST(Constraints, HoldOnEveryResizeAlignedAnchoredOrSetAndOnTheWindow)
{
    TestApplication();
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.Constraints()->SetMinWidth(200);
    form.Constraints()->SetMaxHeight(300);
    auto* client = new TPanel(&form);
    client->SetParent(&form);
    client->SetAlign(alClient);
    client->Constraints()->SetMaxWidth(250);
    client->Constraints()->SetMinHeight(100);
    // Anchored left and right, 100 wide in a 300-wide form, so it is 190 from the right edge.
    TPanel* stretched = AnchoredPanel(form, {akLeft, akTop, akRight}, Rect(10, 10, 110, 30));
    stretched->Constraints()->SetMinWidth(80);
    ShowForm(form, 300, 200);

    // alClient would fill 300 x 200, but the panel's MaxWidth holds it at 250.
    EXPECT_EQ(client->BoundsRect(), Rect(0, 0, 250, 200));
    form.SetBounds(0, 0, 150, 80);   // below the form's minimum width
    // The requested 150 is raised to the form's MinWidth of 200.
    EXPECT_EQ(form.Width(), 200);
    // The client is 200 wide, under its maximum. It is 100 tall from its own MinHeight, though the
    // form was given 80.
    EXPECT_EQ(client->BoundsRect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(stretched->Width(), 80);   // 100 - 100 would be 0
    // Resized through the window, so the form hears of it later. The height of 400 exceeds the
    // form's MaxHeight of 300.
    form.Widget()->windowHandle()->resize(500, 400);   // past the maximum height
    ASSERT_TRUE(WaitUntil([&] { return form.Width() == 500; }));
    EXPECT_EQ(form.Height(), 300);
    // This check on the Qt widget shows the limit was pushed back onto the window too, not only
    // onto the form's Height.
    EXPECT_TRUE(WaitUntil([&] { return form.Widget()->height() == 300; }));
    EXPECT_EQ(client->BoundsRect(), Rect(0, 0, 250, 300));
    // 300 = 100 + (500 - 300): the panel keeps its 190 distance to the right edge from before.
    // Measured from the 80-wide state at form width 200, it would be 380.
    EXPECT_EQ(stretched->Width(), 300);

    // A limit that changes sizes the control at once.
    client->Constraints()->SetMaxWidth(120);
    EXPECT_EQ(client->Width(), 120);
    // The 10 x 10 request is widened to the 80 minimum, while the height of 10, under no limit,
    // stays.
    stretched->SetBounds(5, 5, 10, 10);
    EXPECT_EQ(stretched->BoundsRect(), Rect(5, 5, 85, 15));
}

// No control is involved: the limits object alone keeps min no greater than max by moving the
// other value.
TEST(Constraints, AMaximumBelowTheMinimumLowersItAndANegativeLimitIsRefused)
{
    TSizeConstraints limits;
    limits.SetMinWidth(100);
    // A max of 60 below the min of 100 lowers the min to 60.
    limits.SetMaxWidth(60);
    EXPECT_EQ(limits.MinWidth(), 60);
    limits.SetMinHeight(50);
    // A max of 40 below the min of 50 lowers the min to 40.
    limits.SetMaxHeight(40);
    // A min of 70 above the max of 40 raises the max to 70.
    limits.SetMinHeight(70);
    EXPECT_EQ(limits.MaxHeight(), 70);
    // The throw leaves the previous max of 60 untouched.
    EXPECT_THROW(limits.SetMaxWidth(-1), ERangeError);
    EXPECT_EQ(limits.MaxWidth(), 60);
    // Width is clamped to [60, 60] and height to [70, 70], so any input gives those values.
    EXPECT_EQ(limits.ConstrainWidth(1000), 60);
    EXPECT_EQ(limits.ConstrainHeight(0), 70);
}

// Counts the CM_CTL3DCHANGED and CM_SHOWHINTCHANGED it hears.
class TWatchedPanel : public TPanel {
public:
    using TPanel::TPanel;
    // Counts of each notification since the panel was made.
    int Ctl3DChanges = 0, ShowHintChanges = 0;
    // Counts first, then passes every message on, so the panel still handles each one as a plain
    // TPanel would.
    void Dispatch(TMessage& Message) override
    {
        // A bool adds 0 or 1.
        Ctl3DChanges += Message.Msg == CM_CTL3DCHANGED;
        ShowHintChanges += Message.Msg == CM_SHOWHINTCHANGED;
        TPanel::Dispatch(Message);
    }
};

// The form holds the outer panel, which holds the inner one. Both panels follow their parent at
// first.
TEST(ParentSettings, Ctl3DAndShowHintFollowTheParentUntilTheControlSetsItsOwn)
{
    TestApplication();
    TForm form(nullptr);
    auto* outer = new TWatchedPanel(&form);
    outer->SetParent(&form);
    // Owned by the form but parented to outer, so it follows outer rather than the form.
    auto* inner = new TWatchedPanel(&form);
    inner->SetParent(outer);

    form.SetCtl3D(false);
    form.SetShowHint(true);
    EXPECT_FALSE(outer->Ctl3D());
    EXPECT_FALSE(inner->Ctl3D());
    EXPECT_TRUE(inner->ShowHint());
    // Exactly one notification reached the inner panel for each change.
    EXPECT_EQ(inner->Ctl3DChanges, 1);
    EXPECT_EQ(inner->ShowHintChanges, 1);
    EXPECT_TRUE(inner->ParentCtl3D());
    EXPECT_TRUE(inner->ParentShowHint());

    // Setting a value directly turns off the matching Parent flag. The inner panel then follows
    // outer's own values.
    outer->SetCtl3D(true);
    outer->SetShowHint(false);
    EXPECT_FALSE(outer->ParentCtl3D());
    EXPECT_FALSE(outer->ParentShowHint());
    EXPECT_TRUE(inner->Ctl3D());
    EXPECT_FALSE(inner->ShowHint());
    // The form changes back and forth, ending at Ctl3D false and ShowHint true. Outer keeps its
    // own values throughout.
    form.SetCtl3D(true);
    form.SetCtl3D(false);
    form.SetShowHint(false);
    form.SetShowHint(true);
    EXPECT_TRUE(outer->Ctl3D());   // its own now
    EXPECT_FALSE(outer->ShowHint());
    // Following again takes the form's current values (false and true) at once, and inner follows
    // outer to the same values.
    outer->SetParentCtl3D(true);
    outer->SetParentShowHint(true);
    EXPECT_FALSE(inner->Ctl3D());
    EXPECT_TRUE(inner->ShowHint());

    // A control put on a parent takes what it follows at once.
    auto* late = new TWatchedPanel(&form);
    late->SetParent(&form);
    EXPECT_FALSE(late->Ctl3D());
    EXPECT_TRUE(late->ShowHint());
}

// The source spans 10..60 and the target 100..150 on the form. The source drags automatically with
// a hand cursor, and the target accepts anything dragged over it.
TEST(Drag, StartsWithOnStartDragShowsTheDragCursorOverATakerAndADockKindStartsNothing)
{
    TestApplication();
    TForm form(nullptr);
    auto* source = new TPanel(&form);
    source->SetParent(&form);
    source->SetBounds(10, 10, 50, 50);
    // With dmAutomatic the press alone starts the drag, as the event list right after the press
    // shows.
    source->SetDragMode(dmAutomatic);
    source->SetDragCursor(crHandPoint);
    auto* target = new TPanel(&form);
    target->SetParent(&form);
    target->SetBounds(100, 10, 50, 50);
    std::vector<std::string> events;
    source->SetOnStartDrag([&](TObject*) { events.push_back("start"); });
    // Records whether the drag ended on the target panel or anywhere else.
    source->SetOnEndDrag([&](TObject*, TObject* Target, int, int) {
        events.push_back(Target == target ? "end on target" : "end nowhere");
    });
    // Accepting makes the target a taker, so while over it the source shows its DragCursor.
    target->SetOnDragOver([](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; });
    ShowForm(form, 200, 100);

    QWidget* w = source->Widget();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    // Source x 110 is form x 120 (10 + 110) and source y 20 is form y 30, which lies inside the
    // target's 100..150 by 10..60.
    QTest::mouseMove(w, QPoint(110, 20));   // over the target (source coordinates)
    EXPECT_EQ(source->Cursor(), crHandPoint);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(110, 20));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end on target"}));
    // Once the drag ends, the cursor is back to crDefault.
    EXPECT_EQ(source->Cursor(), crDefault);

    events.clear();
    // With dkDock, the same press, move and release fire no drag events and leave no drag running.
    source->SetDragKind(dkDock);
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(w, QPoint(110, 20));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(110, 20));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(source->Dragging());
}

// A form class registered through LT_CLASS whose four handlers count calls, so the stored
// description can bind its event lines to them by name.
class TPropertiesForm : public TForm {
    LT_CLASS(TPropertiesForm)
public:
    explicit TPropertiesForm(TComponent* AOwner) : TForm(AOwner) {}
    void StartDrag(TObject*) { ++Starts; }
    void StartDock(TObject*) { ++DockStarts; }
    void EndDrag(TObject*, TObject*, int, int) { ++Ends; }
    void EndDock(TObject*, TObject*, int, int) { ++DockEnds; }
    // How many times each handler ran.
    int Starts = 0, DockStarts = 0, Ends = 0, DockEnds = 0;
};

// The form has Ctl3D off and its own ShowHint on. The corner panel has anchors, limits, drag
// settings and four handlers. One edit has its own Ctl3D and ShowHint; the other follows the form.
const char* const kPropertiesForm = R"(object PropertiesForm: TPropertiesForm
  Caption = 'Properties'
  Ctl3D = False
  ParentShowHint = False
  ShowHint = True
  ClientHeight = 200
  ClientWidth = 300
  object pnlCorner: TPanel
    Left = 200
    Top = 120
    Width = 80
    Height = 60
    Anchors = [akRight, akBottom]
    Constraints.MaxHeight = 70
    Constraints.MinWidth = 60
    DragCursor = crHandPoint
    DragKind = dkDock
    DragMode = dmAutomatic
    OnEndDock = EndDock
    OnEndDrag = EndDrag
    OnStartDock = StartDock
    OnStartDrag = StartDrag
  end
  object edtOwn: TEdit
    Left = 8
    Top = 8
    Ctl3D = True
    ParentCtl3D = False
    ParentShowHint = False
    ShowHint = False
  end
  object edtFollowing: TEdit
    Left = 8
    Top = 40
  end
end
)";

TEST(StoredDescriptions, NameTheUsualPropertiesAndTheyAreApplied)
{
    TestApplication();
    TPropertiesForm form(nullptr);
    ReadComponentFromText(form, kPropertiesForm, "PropertiesForm");
    // FindComponent looks up by name, and dynamic_cast gives null if the class differs, which the
    // assertion below catches.
    auto* corner = dynamic_cast<TPanel*>(form.FindComponent("pnlCorner"));
    auto* own = dynamic_cast<TEdit*>(form.FindComponent("edtOwn"));
    auto* following = dynamic_cast<TEdit*>(form.FindComponent("edtFollowing"));
    ASSERT_TRUE(corner && own && following);

    EXPECT_EQ(corner->Anchors(), (TAnchors{akRight, akBottom}));
    EXPECT_EQ(corner->Constraints()->MaxHeight(), 70);
    // A height of 60 is within MaxHeight 70, so it stays as stored.
    EXPECT_EQ(corner->Height(), 60);
    EXPECT_EQ(corner->DragCursor(), crHandPoint);
    EXPECT_EQ(corner->DragKind(), dkDock);
    EXPECT_EQ(corner->DragMode(), dmAutomatic);
    ASSERT_TRUE(corner->OnStartDrag() && corner->OnEndDrag() && corner->OnStartDock() && corner->OnEndDock());
    // Each handler is called once by hand. The totals below show each event reached its own method
    // and none ran twice.
    corner->OnStartDrag()(corner);
    corner->OnEndDrag()(corner, nullptr, 0, 0);
    corner->OnStartDock()(corner);
    corner->OnEndDock()(corner, nullptr, 0, 0);
    EXPECT_EQ(form.Starts + form.Ends + form.DockStarts + form.DockEnds, 4);
    EXPECT_EQ(form.Starts, 1);
    EXPECT_EQ(form.DockEnds, 1);

    EXPECT_FALSE(form.Ctl3D());
    // edtFollowing follows the form: Ctl3D false, and ShowHint true from the form's own setting.
    EXPECT_FALSE(following->Ctl3D());
    EXPECT_TRUE(following->ShowHint());
    // edtOwn keeps its stored values against the form's.
    EXPECT_TRUE(own->Ctl3D());
    EXPECT_FALSE(own->ShowHint());

    // Applied: the anchors hold on a resize, the limits on any size.
    form.SetClientWidth(340);
    form.SetClientHeight(230);
    EXPECT_EQ(corner->BoundsRect(), Rect(240, 150, 320, 210));
    // A width of 10 is raised to MinWidth 60, and a height of 100 is lowered to MaxHeight 70.
    corner->SetBounds(0, 0, 10, 100);
    EXPECT_EQ(corner->Width(), 60);
    EXPECT_EQ(corner->Height(), 70);

    // The written text must carry each of these lines, so the settings are written back as well as
    // read.
    const std::string written = WriteComponentToText(form);
    for (const char* line : {"Anchors = [akRight, akBottom]", "Constraints.MaxHeight = 70", "DragKind = dkDock",
                             "DragCursor = crHandPoint", "OnStartDock = StartDock", "OnEndDock = EndDock",
                             "OnStartDrag = StartDrag", "ParentCtl3D = False"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
    ExpectRoundTrip<TPropertiesForm>(kPropertiesForm);
}

} // namespace

// Registers the four handlers under the names used by the description's lines such as OnStartDrag
// = StartDrag.
LT_IMPLEMENT_CLASS(TPropertiesForm, TForm)
{
    P.Method("StartDrag", &TPropertiesForm::StartDrag);
    P.Method("StartDock", &TPropertiesForm::StartDock);
    P.Method("EndDrag", &TPropertiesForm::EndDrag);
    P.Method("EndDock", &TPropertiesForm::EndDock);
}
