// The usual control properties and the input-method settings of the data
// grid, its columns and the edit controls, read from a stored description,
// applied, and written back.
#include <gtest/gtest.h>

#include <string>

#include "dbcontrols/dbcheckboxlt.h"
#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/dbnumberedit.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "tests/dbgrid/core/dbgridtesting.h"

namespace {

// These published methods are the handlers the stored description names. They count calls, so the
// test can prove the events were bound to this form.
class TUsualForm : public TForm {
    LT_CLASS(TUsualForm)
public:
    explicit TUsualForm(TComponent* AOwner) : TForm(AOwner) {}
    void Started(TObject*) { ++Starts; }
    // Its parameters match the end-of-drag and end-of-dock events, so one method serves both.
    void Ended(TObject*, TObject*, int, int) { ++Ends; }
    int Starts = 0, Ends = 0;
};

// The expected ShowHint values come from these settings. The grid and the check box turn
// ParentShowHint off and hide hints, while the combo box keeps the form's ShowHint = True. The
// second column stores no ImeMode.
const char* const kUsualForm = R"(object UsualForm: TUsualForm
  Caption = 'Usual'
  ClientHeight = 300
  ClientWidth = 400
  ShowHint = True
  object grdSteps: TDBGridLt
    Left = 8
    Top = 8
    Width = 300
    Height = 150
    Anchors = [akLeft, akTop, akRight, akBottom]
    Constraints.MinHeight = 100
    Ctl3D = False
    DragCursor = crHandPoint
    DragKind = dkDock
    DragMode = dmAutomatic
    ImeMode = imClose
    ImeName = 'grid input'
    ParentShowHint = False
    ShowHint = False
    OnEndDock = Ended
    OnEndDrag = Ended
    OnStartDock = Started
    OnStartDrag = Started
    Columns = <
      item
        FieldName = 'FNAME'
        ImeMode = imHanguel
        ImeName = 'name input'
      end
      item
        FieldName = 'FDELAY'
      end>
  end
  object cbName: TDBComboBoxLt
    Left = 8
    Top = 170
    Width = 120
    Anchors = [akLeft, akBottom]
    Constraints.MaxWidth = 100
    ImeMode = imOpen
    ParentCtl3D = False
    Ctl3D = False
    OnStartDrag = Started
  end
  object neDelay: TDBNumberEditLt
    Left = 8
    Top = 200
    Width = 80
    Anchors = [akRight, akBottom]
    ImeMode = imDisable
    DragKind = dkDock
  end
  object cbOn: TDBCheckBoxLt
    Left = 8
    Top = 230
    Anchors = [akRight, akTop]
    Constraints.MinWidth = 120
    ParentShowHint = False
    ShowHint = False
    OnEndDrag = Ended
  end
end
)";

} // namespace

// The reader looks up handler names such as "Started" among these registered methods when it binds
// OnStartDock and the other events.
LT_IMPLEMENT_CLASS(TUsualForm, TForm)
{
    P.Method("Started", &TUsualForm::Started);
    P.Method("Ended", &TUsualForm::Ended);
}

TEST(UsualProperties, OfTheGridItsColumnsAndTheEditControlsAreReadAppliedAndWritten)
{
    TestApplication();
    TUsualForm form(nullptr);
    ReadComponentFromText(form, kUsualForm, "usual");
    auto* grid = dynamic_cast<TDBGridLt*>(form.FindComponent("grdSteps"));
    auto* combo = dynamic_cast<TDBComboBoxLt*>(form.FindComponent("cbName"));
    auto* number = dynamic_cast<TDBNumberEditLt*>(form.FindComponent("neDelay"));
    auto* check = dynamic_cast<TDBCheckBoxLt*>(form.FindComponent("cbOn"));
    // Each dynamic_cast checks that the reader created the class the description names.
    ASSERT_TRUE(grid && combo && number && check);

    EXPECT_FALSE(grid->Ctl3D());
    EXPECT_FALSE(grid->ShowHint());
    EXPECT_EQ(grid->DragCursor(), crHandPoint);
    EXPECT_EQ(grid->DragKind(), dkDock);
    EXPECT_EQ(grid->DragMode(), dmAutomatic);
    EXPECT_EQ(grid->ImeMode(), imClose);
    EXPECT_EQ(grid->ImeName(), "grid input");
    ASSERT_TRUE(grid->OnStartDock() && grid->OnEndDock() && grid->OnStartDrag() && grid->OnEndDrag());
    grid->OnStartDock()(grid);
    grid->OnEndDock()(grid, nullptr, 0, 0);
    // One start-dock call and one end-dock call add up to 2, only if both events reached this
    // form's methods.
    EXPECT_EQ(form.Starts + form.Ends, 2);
    EXPECT_EQ(grid->Columns()->Items(0)->ImeMode(), imHanguel);
    EXPECT_EQ(grid->Columns()->Items(0)->ImeName(), "name input");
    // A column with no stored ImeMode reports the grid's imClose.
    EXPECT_EQ(grid->Columns()->Items(1)->ImeMode(), imClose) << "follows the grid";

    // The stored width of 120 is clamped by Constraints.MaxWidth to 100.
    EXPECT_EQ(combo->Width(), 100) << "the maximum width holds";
    EXPECT_FALSE(combo->Ctl3D());
    EXPECT_TRUE(combo->ShowHint()) << "the form's, through ParentShowHint";
    EXPECT_EQ(combo->ImeMode(), imOpen);
    EXPECT_TRUE(combo->OnStartDrag());
    EXPECT_EQ(number->ImeMode(), imDisable);
    EXPECT_EQ(number->DragKind(), dkDock);
    // No width is stored, and Constraints.MinWidth raises the width to 120.
    EXPECT_EQ(check->Width(), 120);
    EXPECT_FALSE(check->ShowHint());
    EXPECT_TRUE(check->OnEndDrag());

    // The form resized: each keeps its anchored distances within its limits.
    form.SetBounds(form.Left(), form.Top(), 500, 200);
    // The client grows by 100 in width and shrinks by 100 in height. The grid's right edge goes
    // 308→408, and its bottom would go 158→58, but MinHeight 100 holds it at 8 + 100 = 108.
    EXPECT_EQ(grid->BoundsRect(), Rect(8, 8, 408, 108)) << "stretched, held at its minimum height";
    // Anchored to the bottom, the combo box keeps its 130-pixel distance from it, so its top goes
    // 170 − 100 = 70.
    EXPECT_EQ(combo->Top(), 70);
    // Anchored right and bottom, the number edit moves its left edge 8→108 and its top 200→100.
    EXPECT_EQ(number->BoundsRect().Left, 108);
    EXPECT_EQ(number->Top(), 100);
    EXPECT_EQ(check->Left(), 108);
    // Anchored to the top, the check box keeps its top of 230 and only moves right.
    EXPECT_EQ(check->Top(), 230);

    const std::string written = WriteComponentToText(form);
    for (const char* line : {"ImeName = 'name input'", "ImeMode = imHanguel", "ImeMode = imClose",
                             "ImeMode = imDisable", "DragKind = dkDock", "OnStartDock = Started",
                             "Constraints.MinHeight = 100", "Anchors = [akRight, akBottom]"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
    TUsualForm again(nullptr);
    ReadComponentFromText(again, written, "written");
    // Writing the re-read form reproduces the text exactly, so nothing is lost or added in the
    // round trip.
    EXPECT_EQ(WriteComponentToText(again), written);
}
