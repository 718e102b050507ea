// A form description holding a data grid with stored columns: read, bound
// to a client table, and written back to the same text; a form whose grid
// names handlers of the form for the grid's drawing and moving events.
#include <gtest/gtest.h>

#include <set>

#include "platform/rtl/classbuilder.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "tests/dbgrid/core/dbgridtesting.h"

namespace {
// The grid's description stores two columns bound by field name, FDELAY and F1, which the steps
// table of TStepsGrid supplies. The data source has no data set in the text, so the test binds it
// later. DataSource = dsLighting refers to the sibling object by its name.
const char* const kLightingForm = R"(object Form1: TForm
  object dsLighting: TDataSource
  end
  object grdLighting: TDBGridLt
    Left = 0
    Top = 24
    Width = 254
    Height = 251
    Hint = 'Состояние каналов по выбранной схеме'
    AllowedOperations = [alopUpdateLt]
    Color = clBtnFace
    Columns = <
      item
        FieldName = 'FDELAY'
        Title.Caption = 'мс'
        Width = 40
      end
      item
        DblClickNextVal = True
        FieldName = 'F1'
        KeyList.Strings = (
          '1'
          '0')
        ReadOnly = True
        Title.Caption = '  1'
        Title.Orientation = tohVertical
        Width = 17
      end>
    DataSource = dsLighting
    Flat = True
    FrozenCols = 1
    Options = [dgEditing, dgTitles, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit, dgMultiSelect]
    RowHeight = 12
    UseMultiTitle = True
  end
end
)";

// A form with a handler for each drawing, footer, title button and record
// moving event of the grid; each notes that it ran.
class TGridEventsForm : public TForm {
    LT_CLASS(TGridEventsForm)
public:
    explicit TGridEventsForm(TComponent* AOwner) : TForm(AOwner) {}
    // Names of the handlers that ran. It is a set, so a handler called for many cells counts once,
    // and the test can compare it with an exact list.
    std::set<std::string> Raised;

    void GridDrawColumnCell(TObject*, const TRect&, int, TColumnLt*, TGridDrawState) { Raised.insert("DrawColumnCell"); }
    void GridDrawDataCell(TObject*, const TRect&, TField*, TGridDrawState) { Raised.insert("DrawDataCell"); }
    void GridDrawFooterCell(TObject*, int, int, TColumnLt*, const TRect&, TGridDrawState)
    {
        Raised.insert("DrawFooterCell");
    }
    void GridGetBtnParams(TObject*, TColumnLt*, TFont*, TColor&, TSortMarkerLt&, bool) { Raised.insert("GetBtnParams"); }
    void GridGetFooterParams(TObject*, int, int, TColumnLt*, TFont*, TColor&, TAlignment&, TGridDrawState,
                             std::string& Text)
    {
        Raised.insert("GetFooterParams");
        // Sets the text shown in the footer cell.
        Text = "footer";
    }
    bool GridMoveRecords(TObject*, TBMListLt*, int ToRecNo, int, bool CheckOnly)
    {
        Raised.insert("MoveRecords");
        // Answers true only for a check of a move to record 2, so the test's call with (2, 0,
        // true) returning true shows the event reached this method.
        return CheckOnly && ToRecNo == 2;
    }
};

// FooterRowCount = 1 gives the grid a footer row, so the footer drawing and footer parameter
// handlers have cells to run for. Each On... value is a method name that the list under
// LT_IMPLEMENT_CLASS must also give.
const char* const kEventsForm = R"(object GridEventsForm: TGridEventsForm
  object dsSteps: TDataSource
  end
  object grdSteps: TDBGridLt
    Left = 0
    Top = 0
    Width = 300
    Height = 150
    DataSource = dsSteps
    FooterRowCount = 1
    OnDrawColumnCell = GridDrawColumnCell
    OnDrawDataCell = GridDrawDataCell
    OnDrawFooterCell = GridDrawFooterCell
    OnGetBtnParams = GridGetBtnParams
    OnGetFooterParams = GridGetFooterParams
    OnMoveRecords = GridMoveRecords
  end
end
)";
} // namespace

// The names given here are the ones kEventsForm uses and the writer is expected to write back.
LT_IMPLEMENT_CLASS(TGridEventsForm, TForm)
{
    P.Method("GridDrawColumnCell", &TGridEventsForm::GridDrawColumnCell);
    P.Method("GridDrawDataCell", &TGridEventsForm::GridDrawDataCell);
    P.Method("GridDrawFooterCell", &TGridEventsForm::GridDrawFooterCell);
    P.Method("GridGetBtnParams", &TGridEventsForm::GridGetBtnParams);
    P.Method("GridGetFooterParams", &TGridEventsForm::GridGetFooterParams);
    P.Method("GridMoveRecords", &TGridEventsForm::GridMoveRecords);
}

TEST(DBGridStreaming, AFormDescriptionNamesTheGridsDrawingAndMovingHandlers)
{
    // Used only for its table; its own grid plays no part.
    TStepsGrid f;
    TGridEventsForm form(nullptr);
    ReadComponentFromText(form, kEventsForm, "events");
    auto* grid = dynamic_cast<TDBGridLt*>(form.FindComponent("grdSteps"));
    ASSERT_NE(grid, nullptr);
    // The description leaves dsSteps without a data set, so the steps table is attached after
    // reading.
    dynamic_cast<TDataSource*>(form.FindComponent("dsSteps"))->SetDataSet(f.Table);
    grid->SetParent(&form);
    ShowForm(form, 320, 170);
    // Grabbing the grid paints it, which is what runs the drawing, footer and title button
    // handlers.
    Grab(*grid);
    // MoveRecords is absent here: nothing moves records by painting, so it runs only on the
    // explicit call below.
    EXPECT_EQ(form.Raised, (std::set<std::string>{"DrawColumnCell", "DrawDataCell", "DrawFooterCell",
                                                  "GetBtnParams", "GetFooterParams"}));
    ASSERT_TRUE(grid->OnMoveRecords());
    EXPECT_TRUE(grid->OnMoveRecords()(grid, grid->SelectedRows(), 2, 0, true));
    EXPECT_TRUE(form.Raised.count("MoveRecords"));

    // Writing the form back must name each handler again by the method the reader bound.
    const std::string written = WriteComponentToText(form);
    for (const char* line : {"OnDrawColumnCell = GridDrawColumnCell", "OnDrawDataCell = GridDrawDataCell",
                             "OnDrawFooterCell = GridDrawFooterCell", "OnGetBtnParams = GridGetBtnParams",
                             "OnGetFooterParams = GridGetFooterParams", "OnMoveRecords = GridMoveRecords"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
}

TEST(DBGridStreaming, AFormDescriptionHoldsAGridWithItsColumns)
{
    TStepsGrid f;
    TForm form(nullptr);
    ReadComponentFromText(form, kLightingForm, "lighting");
    auto* grid = dynamic_cast<TDBGridLt*>(form.FindComponent("grdLighting"));
    ASSERT_NE(grid, nullptr);
    // Two columns come from the text before any data set is bound.
    ASSERT_EQ(grid->Columns()->Count(), 2);
    EXPECT_TRUE(grid->Columns()->Customized());
    TColumnLt* channel = grid->Columns()->Items(1);
    EXPECT_EQ(channel->Title()->Orientation(), tohVertical);
    EXPECT_TRUE(channel->DblClickNextVal());
    EXPECT_TRUE(channel->ReadOnly());
    EXPECT_EQ(channel->KeyList()->Count(), 2);
    EXPECT_EQ(grid->RowHeight(), 12);
    // RowHeight = 12 in the text also sets the default row height.
    EXPECT_EQ(grid->DefaultRowHeight(), 12);
    EXPECT_EQ(grid->Options(), (TDBGridOptions{dgEditing, dgTitles, dgColLines, dgRowLines, dgTabs,
                                               dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit,
                                               dgMultiSelect}));

    // Bound to the steps table, the stored columns find their fields.
    auto* source = dynamic_cast<TDataSource*>(form.FindComponent("dsLighting"));
    source->SetDataSet(f.Table);
    // Binding keeps the stored columns rather than making one per field of the table.
    EXPECT_EQ(grid->Columns()->Count(), 2);
    EXPECT_EQ(grid->Columns()->Items(0)->BoundField(), f.Delay);
    EXPECT_EQ(channel->BoundField(), f.Channel);
    // The options have no dgIndicator, so the one fixed column is the frozen FDELAY column.
    EXPECT_EQ(grid->FixedCols(), 1);   // no indicator, one frozen column
    EXPECT_EQ(grid->TCustomGridLt::FrozenCols(), 1);
    // With no indicator, raw column 1 is the second stored column, whose stored width is 17.
    EXPECT_EQ(grid->ColWidths(1), 17);

    source->SetDataSet(nullptr);
    const std::string written = WriteComponentToText(form);
    for (const char* line : {"FrozenCols = 1", "RowHeight = 12", "Title.Orientation = tohVertical",
                             "DblClickNextVal = True", "Title.Caption = '  1'", "DataSource = dsLighting"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
    // Round trip: text written from a form read from written text must match it exactly.
    TForm again(nullptr);
    ReadComponentFromText(again, written, "written");
    EXPECT_EQ(WriteComponentToText(again), written);
}

TEST(DBGridStreaming, AShownGridWritesNoneOfItsOwnWindows)
{
    TStepsGrid f(40);
    f.Form->SetName("frmSteps");
    f.Source->SetName("dsSteps");
    f.Grid->SetName("grdSteps");
    // Turning on editing with an always-shown editor makes the grid create its in-place editor, so
    // an editor window exists while the grid is written.
    f.Grid->SetOptions(f.Grid->Options() + TDBGridOptions{dgEditing, dgAlwaysShowEditor});
    f.Grid->ShowEditor();
    ASSERT_NE(f.Grid->InplaceEditor(), nullptr);
    ASSERT_TRUE(f.Grid->VertScrollBarControl() && f.Grid->VertScrollBarControl()->Visible());

    // Its scroll bars and editor are remade by the grid, not read.
    for (TComponent* root : {static_cast<TComponent*>(f.Grid), static_cast<TComponent*>(f.Form.get())}) {
        // Both the grid alone and the whole form are checked, since either can be the root being
        // written.
        const std::string written = WriteComponentToText(*root);
        SCOPED_TRACE(written);
        for (const char* part : {"TScrollBar", "TInplaceEdit", "TDBGridInplaceEdit"})
            EXPECT_EQ(written.find(part), std::string::npos) << part;
    }
    const std::string written = WriteComponentToText(*f.Grid);
    TDBGridLt again(nullptr);
    ReadComponentFromText(again, written, "written");
    // Reading back resolves DataSource = dsSteps to the same data source the first grid used.
    EXPECT_EQ(again.DataSource(), f.Source);
    EXPECT_EQ(WriteComponentToText(again), written);
}

TEST(DBGridStreaming, AFittingGridWritesTheWidthsItFitsFrom)
{
    TestApplication();
    const char* const text = R"(object frmFitted: TForm
  object grdFitted: TDBGridLt
    Left = 0
    Top = 0
    Width = 300
    Height = 150
    AutoFitColWidths = True
    Columns = <
      item
        FieldName = 'FDELAY'
        Width = 120
      end
      item
        FieldName = 'FNAME'
        Width = 60
      end>
  end
end
)";
    TForm form(nullptr);
    ReadComponentFromText(form, text, "fitted");
    auto* grid = ComponentByName<TDBGridLt>(form, "grdFitted");
    ShowForm(form, 320, 170);
    // Two widths in a row make the fitting run more than once, so the check below sees fitting
    // from stored widths and not from the last fitted ones.
    grid->SetWidth(500);
    grid->SetWidth(410);
    TColumnLt* delay = grid->Columns()->Items(0);
    // The fitting spreads the room in the stored proportion ...
    EXPECT_GT(delay->Width(), 120);
    // The stored widths 120 and 60 are 2 to 1, so the fitted first column is about twice the
    // second, within 2 pixels of rounding.
    EXPECT_NEAR(delay->Width(), 2 * grid->Columns()->Items(1)->Width(), 2);
    // ... from the stored widths, whatever it gave before.
    EXPECT_EQ(delay->FitBaseWidth(), 120);
    EXPECT_EQ(grid->Columns()->Items(1)->FitBaseWidth(), 60);

    form.SetVisible(false);
    const std::string written = WriteComponentToText(form);
    // The written widths are the stored base widths 120 and 60, not the wider fitted ones.
    EXPECT_NE(written.find("Width = 120\n"), std::string::npos) << written;
    EXPECT_NE(written.find("Width = 60\n"), std::string::npos) << written;
    TForm again(nullptr);
    ReadComponentFromText(again, written, "written");
    EXPECT_EQ(WriteComponentToText(again), written);
}

// The window's colour of its own is the grid's default: a grid writes its
// Color only when it has another, and ParentColor only when it is set.
TEST(DBGridStreaming, ColorAndParentColorAreWrittenOnlyWhenNotTheDefaults)
{
    TestApplication();
    struct TCase {
        const char* Label;
        TColor Color;
        bool ParentColor;
        // Empty when neither property is written; otherwise each line with its trailing newline,
        // Color before ParentColor.
        const char* Written;   // the colour lines written, in order
    };
    const TCase cases[] = {
        {"default", clWindow, false, ""},
        {"own colour", clBtnFace, false, "Color = clBtnFace\n"},
        {"parent's colour", clWindow, true, "ParentColor = True\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TDBGridLt grid(nullptr);
        grid.SetName("grdSteps");
        EXPECT_EQ(grid.Color(), clWindow);
        EXPECT_FALSE(grid.ParentColor());
        grid.SetColor(c.Color);
        // In the third case the colour stays clWindow and only ParentColor is set, so just
        // ParentColor is expected in the text.
        if (c.ParentColor)
            grid.SetParentColor(true);
        const std::string written = WriteComponentToText(grid);
        std::string lines;
        for (const char* name : {"Color = ", "ParentColor = "})
            if (const std::size_t at = written.find(std::string("\n  ") + name); at != std::string::npos)
                lines += written.substr(at + 3, written.find('\n', at + 1) - at - 2);
        EXPECT_EQ(lines, c.Written) << written;
        TDBGridLt again(nullptr);
        ReadComponentFromText(again, written, "written");
        // Reading the written text back must restore both the colour and the flag, including the
        // defaults that were left unwritten.
        EXPECT_EQ(again.Color(), c.Color);
        EXPECT_EQ(again.ParentColor(), c.ParentColor);
    }
}
