// A lookup column's drop-down box on the programme table: the box's columns,
// options and list source shape the popup lookup list the editor opens, the
// column's rows, width and titles size it, the column's special row stands
// for keys that are not in the list, and the box is copied and stored with
// its column.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "dbcontrols/extravaluerow.h"
#include "dbgrid/core/columnslt.h"
#include "dbgrid/lookup/columndropdownboxlt.h"
#include "dbgrid/lookup/popupdatagridlt.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "tests/dbgrid/editor/inplaceeditgrid.h"

namespace {
// Answers the widget the editor draws with, so that QTest key clicks reach the editor the way a
// user's keys would.
QWidget* EditorWidget(TDBGridInplaceEdit* Editor)
{
    return Editor->Widget();
}

// Alt+Down is the key that drops the list. The list grid is answered only when the editor then
// reports the list shown, and nullptr otherwise, so callers can ASSERT_NE before touching it.
TPopupDataGridLt* OpenList(TDBGridInplaceEdit* Editor)
{
    QTest::keyClick(EditorWidget(Editor), Qt::Key_Down, Qt::AltModifier);
    return Editor->ListShown() ? Editor->DataListControl() : nullptr;
}

// Goes to the table's record RecNo and answers the column's cell text.
std::string CellTextAt(TProgrammeGrid& F, int RecNo)
{
    // CellText reads the current record, so the table must be moved first; without SetRecNo the
    // text would belong to whichever record happened to be current.
    F.Table->SetRecNo(RecNo);
    return F.Column(TProgrammeGrid::cSchemeName)->CellText();
}
} // namespace

// First checks the box's defaults: fitted widths, column lines only, and no customized columns.
// Then it sets every part of the box and the column's drop-down properties and checks that the
// opened list carries each of them.
TEST(ColumnDropDownBox, BoxColumnsAndOptionsShapeTheListAndThePickReachesTheField)
{
    TProgrammeGrid f;
    TColumnLt* column = f.Column(TProgrammeGrid::cSchemeName);
    TColumnDropDownBoxLt* box = column->DropDownBox();
    EXPECT_TRUE(box->AutoFitColWidths());
    EXPECT_EQ(box->Options(), TDBLookupGridLtOptions{dlgColLinesLt});
    EXPECT_FALSE(box->Columns()->Customized());
    // Adding columns makes the box's column list customized, and the list then shows exactly these
    // two fields in this order.
    box->Columns()->Add()->SetFieldName("FNAME");
    box->Columns()->Add()->SetFieldName("FSCHEME");
    box->Columns()->Items(1)->Title()->SetCaption("Номер");
    box->SetOptions({dlgColLinesLt, dlgRowLinesLt});
    box->SetAutoFitColWidths(false);
    // Rows, width and titles are set on the column rather than on the box, and the list takes them
    // from the column.
    column->SetDropDownRows(2);
    column->SetDropDownWidth(320);
    column->SetDropDownShowTitles(true);

    TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cSchemeName);
    TPopupDataGridLt* list = OpenList(editor);
    ASSERT_NE(list, nullptr);
    // The opened list is the column's own lookup popup grid, not a separate object.
    EXPECT_EQ(list, column->LookupPopupGrid());
    ASSERT_EQ(list->Columns()->Count(), 2);
    EXPECT_EQ(list->Columns()->Items(0)->FieldName(), "FNAME");
    // FSCHEME binds to the field of f.Schemes, so with no list source set the list reads the
    // column's lookup dataset.
    EXPECT_EQ(list->Columns()->Items(1)->BoundField(), f.Schemes->FieldByName("FSCHEME"));
    EXPECT_EQ(list->Options(), (TDBLookupGridLtOptions{dlgColLinesLt, dlgRowLinesLt}));
    // dlgRowLinesLt in the lookup options also switches on dgRowLines in the base grid's options.
    // The base class is named because list->Options() answers the lookup options.
    EXPECT_TRUE(list->TCustomDBGridLt::Options().Contains(dgRowLines));
    EXPECT_EQ(list->RowCount(), 2) << "the column's DropDownRows";
    EXPECT_EQ(list->Width(), 320) << "the column's DropDownWidth";
    EXPECT_TRUE(list->ShowTitles());
    EXPECT_FALSE(list->AutoFitColWidths());
    // Opening selects the current cell's key, 1. The two Down presses move two rows, to the scheme
    // with key 3, and while the list is open the editor text follows the selection.
    EXPECT_EQ(list->SelectedKey().AsInteger(), 1);
    QTest::keyClick(EditorWidget(editor), Qt::Key_Down);
    QTest::keyClick(EditorWidget(editor), Qt::Key_Down);
    EXPECT_EQ(editor->Text(), "Ночь");
    // Saves a picture of the open list for a person to look at; nothing is compared with it.
    list->Widget()->grab().toImage().save("dropdownbox_list.png");

    // Return closes the list and keeps the pick. Leaving editor mode and posting then store key 3
    // in Scheme and its name in SchemeName.
    QTest::keyClick(EditorWidget(editor), Qt::Key_Return);
    EXPECT_FALSE(editor->ListShown());
    f.Grid->SetEditorMode(false);
    f.Table->Post();
    EXPECT_EQ(f.Scheme->AsInteger(), 3);
    EXPECT_EQ(f.SchemeName->AsString(), "Ночь");
}

// Width -1 must size the list from its own columns in each case: the box columns' own widths,
// fitted widths, and fitted widths with a vertical scroll bar taking room.
TEST(ColumnDropDownBox, ADropDownWidthOfMinusOneGivesTheListTheWidthItsColumnsNeed)
{
    struct TCase {
        const char* Name;
        bool AutoFit;
        int Rows;   // DropDownRows: 2 of the 3 schemes need the bar
    };
    for (const TCase& c : {TCase{"own widths", false, 7}, TCase{"fitted widths", true, 7},
                           TCase{"with the bar", true, 2}}) {
        SCOPED_TRACE(c.Name);
        TProgrammeGrid f;
        TColumnLt* column = f.Column(TProgrammeGrid::cSchemeName);
        // The grid column is only 50 wide, so a list wide enough for 130 + 45 cannot have taken
        // its width from the column.
        column->SetWidth(50);
        TColumnDropDownBoxLt* box = column->DropDownBox();
        box->Columns()->Add()->SetFieldName("FNAME");
        box->Columns()->Add()->SetFieldName("FSCHEME");
        box->Columns()->Items(0)->SetWidth(130);
        box->Columns()->Items(1)->SetWidth(45);
        box->SetAutoFitColWidths(c.AutoFit);
        column->SetDropDownRows(c.Rows);
        column->SetDropDownWidth(-1);

        TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cSchemeName);
        TPopupDataGridLt* list = OpenList(editor);
        ASSERT_NE(list, nullptr);
        // Two grid lines are allowed for, plus up to 2 pixels of slack. With a line width of 1,
        // the client width must lie between 177 and 179.
        const int lines = 2 * list->GridLineWidth();
        EXPECT_GE(list->ClientWidth(), 130 + 45 + lines);
        EXPECT_LE(list->ClientWidth(), 130 + 45 + lines + 2);
        EXPECT_EQ(list->Columns()->Items(0)->Width(), 130) << "nothing narrowed";
        // Asking for 7 rows with 3 schemes gives 3 rows. Asking for 2 keeps 2, so only that case
        // hides a record and needs the bar.
        EXPECT_EQ(list->RowCount(), std::min(3, c.Rows)) << "no row more than the records";
        // The bar control may not exist at all, so it is checked for null before Visible is read.
        const bool bar = list->VertScrollBarControl() && list->VertScrollBarControl()->Visible();
        EXPECT_EQ(bar, c.Rows == 2);
        // Every column shows whole: nothing to scroll sideways.
        EXPECT_EQ(list->HorzAxis().LastFullShown, list->ColCount() - 1);
    }
}

// A list source on the box replaces the column's lookup dataset, both for the column and for the
// opened list, and the column falls back to its lookup dataset once the source is deleted.
TEST(ColumnDropDownBox, ListSourceReplacesTheLookupDatasetUntilItIsFreed)
{
    TProgrammeGrid f;
    // The form owns the new dataset. It holds only schemes 2 and 3, so scheme 1 of f.Schemes is
    // absent from this list.
    auto* later = new TClientDataSet(f.Form.get());
    auto* id = AddTableField<TIntegerField>(later, "FSCHEME");
    auto* name = AddTableField<TStringField>(later, "FNAME", 20);
    later->CreateDataSet();
    for (const auto& [key, text] : {std::pair{2, "Вечер"}, std::pair{3, "Ночь"}}) {
        later->Append();
        id->SetAsInteger(key);
        name->SetAsString(text);
        later->Post();
    }
    auto* source = new TDataSource(f.Form.get());
    source->SetDataSet(later);
    TColumnLt* column = f.Column(TProgrammeGrid::cSchemeName);
    column->DropDownBox()->SetListSource(source);
    EXPECT_EQ(column->LookupSourceDataSet(), later);

    f.Table->SetRecNo(2);   // scheme 3
    TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cSchemeName);
    TPopupDataGridLt* list = OpenList(editor);
    ASSERT_NE(list, nullptr);
    // Two rows because the source's dataset has two records, whatever f.Schemes holds.
    EXPECT_EQ(list->RowCount(), 2) << "two records in the box's list";
    EXPECT_EQ(list->ListSource()->DataSet(), later);
    EXPECT_EQ(list->SelectedKey().AsInteger(), 3);
    // From key 3, Up moves to key 2, the first record of the source's dataset.
    QTest::keyClick(EditorWidget(editor), Qt::Key_Up);
    EXPECT_EQ(editor->Text(), "Вечер");
    QTest::keyClick(EditorWidget(editor), Qt::Key_Return);
    f.Grid->SetEditorMode(false);
    f.Table->Post();
    EXPECT_EQ(f.Scheme->AsInteger(), 2);

    // Once the source is deleted, the box answers nullptr for it, and the column's lookup dataset
    // is f.Schemes again.
    delete source;
    EXPECT_EQ(column->DropDownBox()->ListSource(), nullptr);
    EXPECT_EQ(column->LookupSourceDataSet(), f.Schemes);
}

// The special row's Visible and ShowIfNotInKeyList flags decide which cells show its text. The row
// also appears in the opened list, can be picked there or by shortcut, and writes its value, Null,
// into the field.
TEST(ColumnDropDownBox, SpecialRowStandsForItsValueAndForKeysNotInTheList)
{
    TProgrammeGrid f;
    // Record 3 gets a scheme key that is not in the schemes list. Record 4 is appended with only a
    // note, so its scheme is Null.
    f.AddRow(9, EncodeDate(2024, 6, 1), 1, "1", "нет такой");
    f.Table->Append();
    f.Note->SetAsString("без схемы");
    f.Table->Post();
    TColumnLt* column = f.Column(TProgrammeGrid::cSchemeName);
    TSpecRowLt* spec = column->DropDownSpecRow();
    spec->SetCellsText("<нет схемы>");

    struct TCase {
        int RecNo;
        bool Visible, ShowIfNotInKeyList;
        const char* Text;
    };
    // A key in the list shows its name whatever the flags. A key not in the list shows the row's
    // text only when the row is visible and ShowIfNotInKeyList is set. Null is the row's own
    // value, so record 4 shows the text whenever the row is visible.
    const TCase cases[] = {
        {1, true, true, "Утро"},         {3, true, true, "<нет схемы>"}, {3, true, false, ""},
        {3, false, true, ""},            {4, true, false, "<нет схемы>"},   // Null is the row's Value
        {4, false, true, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.RecNo);
        // Both flags are set on every pass because all cases share the one row.
        spec->SetVisible(c.Visible);
        spec->SetShowIfNotInKeyList(c.ShowIfNotInKeyList);
        EXPECT_EQ(CellTextAt(f, c.RecNo), c.Text);
    }

    spec->SetVisible(true);
    spec->SetShowIfNotInKeyList(true);
    // The first record holds key 1, the list's first scheme, so the selection starts on the first
    // list row.
    f.Table->First();
    TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cSchemeName);
    TPopupDataGridLt* list = OpenList(editor);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->SpecRow()->Visible());
    EXPECT_EQ(list->SpecRow()->CellsText(), "<нет схемы>");
    // A visible special row is not selected when the list opens on a key that is in the list.
    EXPECT_FALSE(list->SpecRowSelected());
    // Up from the first scheme reaches the special row above the list.
    QTest::keyClick(EditorWidget(editor), Qt::Key_Up);
    EXPECT_TRUE(list->SpecRowSelected());
    EXPECT_EQ(editor->Text(), "<нет схемы>");
    list->Widget()->grab().toImage().save("dropdownbox_specrow.png");
    QTest::keyClick(EditorWidget(editor), Qt::Key_Return);
    f.Grid->SetEditorMode(false);
    f.Table->Post();
    // Picking the row writes its value, Null, to Scheme, and the cell then shows the row's text.
    EXPECT_TRUE(f.Scheme->IsNull());
    EXPECT_EQ(column->CellText(), "<нет схемы>");

    // The row's shortcut (Alt+Delete) writes it without opening the list.
    f.Table->SetRecNo(2);
    ASSERT_EQ(f.Scheme->AsInteger(), 3);
    editor = f.EditColumn(TProgrammeGrid::cSchemeName);
    // Alt+Delete on the editor picks the special row with the list still closed.
    QTest::keyClick(EditorWidget(editor), Qt::Key_Delete, Qt::AltModifier);
    EXPECT_FALSE(editor->ListShown());
    EXPECT_EQ(editor->Text(), "<нет схемы>");
    f.Grid->SetEditorMode(false);
    f.Table->Post();
    EXPECT_TRUE(f.Scheme->IsNull());

    // A later change of the column's row reaches the list.
    spec->SetCellsText("<пусто>");
    // The list opened earlier is still the column's, and a change to the column's row shows in it
    // at once, without reopening.
    EXPECT_EQ(list->SpecRow()->CellsText(), "<пусто>");

    // The editor of a cell the row stands for shows the row's text and
    // holds the row's value as its key: a key not in the list, and Null.
    for (const int recNo : {3, 4}) {
        SCOPED_TRACE(recNo);
        f.Table->SetRecNo(recNo);
        editor = f.EditColumn(TProgrammeGrid::cSchemeName);
        EXPECT_EQ(editor->Text(), "<пусто>");
        // For record 3 the editor's key is the row's Null, not the key stored in the field.
        EXPECT_TRUE(f.Grid->EditKeyValue().IsNull());
        f.Grid->SetEditorMode(false);
    }
    // By contrast, a key that is in the list gives the editor the scheme's name and that key.
    f.Table->SetRecNo(2);
    f.Table->Edit();
    f.Scheme->SetAsInteger(2);
    f.Table->Post();
    editor = f.EditColumn(TProgrammeGrid::cSchemeName);
    EXPECT_EQ(editor->Text(), "Вечер");
    EXPECT_EQ(f.Grid->EditKeyValue().AsInteger(), 2);
}

// Moving columns inside the open list reorders the special row's cells, and the column's row keeps
// that order after the list closes.
TEST(ColumnDropDownBox, MovingTheListsColumnsCarriesTheSpecialRowCellsBackToTheColumn)
{
    TProgrammeGrid f;
    TColumnLt* column = f.Column(TProgrammeGrid::cSchemeName);
    column->DropDownBox()->Columns()->Add()->SetFieldName("FNAME");
    column->DropDownBox()->Columns()->Add()->SetFieldName("FSCHEME");
    // CellsText holds one text per list column, separated by ';', in the order of the list's
    // columns: here FNAME, then FSCHEME.
    column->DropDownSpecRow()->SetCellsText("<нет схемы>;0");
    column->DropDownSpecRow()->SetVisible(true);
    TDBGridInplaceEdit* editor = f.EditColumn(TProgrammeGrid::cSchemeName);
    TPopupDataGridLt* list = OpenList(editor);
    ASSERT_NE(list, nullptr);
    // Moving column 0 to position 1 swaps the two columns, and the special row's cell texts swap
    // with them.
    list->MoveColumn(0, 1);
    ASSERT_EQ(list->Columns()->Items(0)->FieldName(), "FSCHEME");
    EXPECT_EQ(list->SpecRow()->CellsText(), "0;<нет схемы>");
    // Escape closes the list without a pick, yet the column's row keeps the moved order, so
    // closing does not undo the move.
    QTest::keyClick(EditorWidget(editor), Qt::Key_Escape);
    EXPECT_FALSE(editor->ListShown());
    EXPECT_EQ(column->DropDownSpecRow()->CellsText(), "0;<нет схемы>");
}

// Assign copies the box's columns, options, titles flag, fitting, rows and list source, leaves the
// special row alone, and clears the copy's columns when the source's are not customized.
TEST(ColumnDropDownBox, AssignCopiesTheBoxButNotTheSpecialRow)
{
    TProgrammeGrid f;
    TColumnLt* source = f.Column(TProgrammeGrid::cSchemeName);
    TColumnDropDownBoxLt* box = source->DropDownBox();
    box->Columns()->Add()->SetFieldName("FNAME");
    box->SetOptions({dlgRowLinesLt});
    box->SetUseMultiTitle(true);
    box->SetAutoFitColWidths(false);
    box->SetRows(3);
    // The copy is expected to hold the same f.Source pointer, not a new source.
    box->SetListSource(f.Source);
    source->DropDownSpecRow()->SetVisible(true);

    TColumnLt* copy = f.Grid->Columns()->Add();
    copy->Assign(source);
    const TColumnDropDownBoxLt* copied = copy->DropDownBox();
    ASSERT_TRUE(copied->Columns()->Customized());
    EXPECT_EQ(copied->Columns()->Items(0)->FieldName(), "FNAME");
    EXPECT_EQ(copied->Options(), TDBLookupGridLtOptions{dlgRowLinesLt});
    EXPECT_TRUE(copied->UseMultiTitle());
    EXPECT_FALSE(copied->AutoFitColWidths());
    EXPECT_EQ(copied->Rows(), 3);
    EXPECT_EQ(copied->ListSource(), f.Source);
    // The special row is not copied: it is visible on the source column but hidden on the copy.
    EXPECT_FALSE(copy->DropDownSpecRow()->Visible());

    // Clearing the box's columns makes them uncustomized, and a second Assign must clear the
    // copy's customized columns rather than keep them.
    box->Columns()->Clear();
    ASSERT_FALSE(box->Columns()->Customized());
    ASSERT_TRUE(copy->DropDownBox()->Columns()->Customized());
    copy->Assign(source);
    EXPECT_FALSE(copy->DropDownBox()->Columns()->Customized()) << "columns that are not customized are cleared";
}

TEST(ColumnDropDownBox, StoredWithItsColumnOnlyWhenSet)
{
    // A plain column and a lookup column whose box and special row properties are written as
    // dotted names inside the column item.
    const char* const form = R"(object Form1: TForm
  object grdProgramm: TDBGridLt
    Columns = <
      item
        FieldName = 'FSCHEME'
      end
      item
        DropDownBox.Columns = <
          item
            FieldName = 'FNAME'
          end>
        DropDownBox.Options = [dlgColLinesLt, dlgRowLinesLt]
        DropDownBox.UseMultiTitle = True
        DropDownSpecRow.CellsText = '<нет схемы>'
        DropDownSpecRow.Visible = True
        FieldName = 'FSCHEMENAME'
      end>
  end
end
)";
    TestApplication();
    TForm read(nullptr);
    ReadComponentFromText(read, form, "programm");
    auto* grid = dynamic_cast<TDBGridLt*>(read.FindComponent("grdProgramm"));
    ASSERT_NE(grid, nullptr);
    TColumnLt* lookup = grid->Columns()->Items(1);
    ASSERT_EQ(lookup->DropDownBox()->Columns()->Count(), 1);
    EXPECT_EQ(lookup->DropDownBox()->Columns()->Items(0)->FieldName(), "FNAME");
    EXPECT_EQ(lookup->DropDownBox()->Options(), (TDBLookupGridLtOptions{dlgColLinesLt, dlgRowLinesLt}));
    EXPECT_TRUE(lookup->DropDownBox()->UseMultiTitle());
    EXPECT_TRUE(lookup->DropDownSpecRow()->Visible());
    EXPECT_EQ(lookup->DropDownSpecRow()->CellsText(), "<нет схемы>");
    // Reading the description made no list grid for the plain column.
    EXPECT_FALSE(grid->Columns()->Items(0)->LookupPopupGridMade()) << "a plain column makes no list";

    const std::string written = WriteComponentToText(read);
    // The text from the first "item" to the next "end" is the plain FSCHEME column. No DropDown
    // property may appear there, since nothing of its box was set.
    const std::size_t firstItem = written.find("item");
    const std::string plainItem = written.substr(firstItem, written.find("end", firstItem) - firstItem);
    EXPECT_EQ(plainItem.find("DropDown"), std::string::npos) << plainItem;
    TForm again(nullptr);
    ReadComponentFromText(again, written, "written");
    // Reading the written text and writing it again must give the same text, so nothing is lost or
    // added on the way through.
    EXPECT_EQ(WriteComponentToText(again), written);
    for (const char* line : {"DropDownBox.UseMultiTitle = True", "DropDownSpecRow.Visible = True",
                             "DropDownBox.Options = [dlgColLinesLt, dlgRowLinesLt]"})
        EXPECT_NE(written.find(line), std::string::npos) << line;
}

namespace {
// A form whose handler colours the cells of a lookup list.
class TDropDownEventsForm : public TForm {
    LT_CLASS(TDropDownEventsForm)
public:
    explicit TDropDownEventsForm(TComponent* AOwner) : TForm(AOwner) {}
    static constexpr TColor kListColor = 0x0080FFFF;   // a light yellow
    // Sets every cell's background to kListColor, whatever the column or draw state, so most of
    // the list's cells take that colour.
    void ListGetCellParams(TObject*, TColumnLt*, TFont*, TColor& Background, TGridDrawState)
    {
        Background = kListColor;
    }
};

const char* const kDropDownEventsForm = R"(object DropDownEventsForm: TDropDownEventsForm
  object grdProgramm: TDBGridLt
    Columns = <
      item
        FieldName = 'FSCHEMENAME'
        OnDropDownBoxGetCellParams = ListGetCellParams
      end>
  end
end
)";

// Counts the pixels whose colour equals Color exactly, comparing the red, green and blue taken
// from the TColor; blended edge pixels are not counted.
int PixelsOf(const QImage& Image, TColor Color)
{
    const QRgb wanted = qRgb(GetRValue(Color), GetGValue(Color), GetBValue(Color));
    int count = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            count += Image.pixel(x, y) == wanted;
    return count;
}
} // namespace

// Registers ListGetCellParams under the name that kDropDownEventsForm gives as the
// OnDropDownBoxGetCellParams handler, so reading the description can find it.
LT_IMPLEMENT_CLASS(TDropDownEventsForm, TForm)
{
    P.Method("ListGetCellParams", &TDropDownEventsForm::ListGetCellParams);
}

// Each OnDropDownBox event of a column is stored as the matching event of the column's list grid.
// Setting one makes the list grid, and a handler named in a form description colours the list the
// editor opens.
TEST(ColumnDropDownBox, TheDropDownBoxEventsAreThoseOfTheColumnsListGrid)
{
    TProgrammeGrid f;
    TColumnLt* column = f.Column(TProgrammeGrid::cSchemeName);
    EXPECT_FALSE(column->OnDropDownBoxGetCellParams());
    EXPECT_FALSE(column->LookupPopupGridMade()) << "reading makes no list";

    // Each event written through the column is the list grid's own.
    int raised = 0;
    // Each handler sets its own bit, 1 to 16, so raised reaches 31 only if all five ran when
    // called through the list grid.
    column->SetOnDropDownBoxCheckButton([&](TObject*, int, TColumnLt*, bool&) { raised |= 1; });
    column->SetOnDropDownBoxDrawColumnCell([&](TObject*, const TRect&, int, TColumnLt*, TGridDrawState) { raised |= 2; });
    column->SetOnDropDownBoxGetCellParams([&](TObject*, TColumnLt*, TFont*, TColor&, TGridDrawState) { raised |= 4; });
    column->SetOnDropDownBoxSortMarkingChanged([&](TObject*) { raised |= 8; });
    column->SetOnDropDownBoxTitleBtnClick([&](TObject*, int, TColumnLt*) { raised |= 16; });
    // Setting the handlers made the list grid, although reading alone had not.
    ASSERT_TRUE(column->LookupPopupGridMade());
    TPopupDataGridLt* list = column->LookupPopupGrid();
    EXPECT_EQ(list->Name(), "DataList");
    bool enabled = true;
    TColor background = clWindow;
    list->OnCheckButton()(list, 0, nullptr, enabled);
    list->OnDrawColumnCell()(list, TRect{}, 0, nullptr, {});
    list->OnGetCellParams()(list, nullptr, nullptr, background, {});
    list->OnSortMarkingChanged()(list);
    list->OnTitleBtnClick()(list, 0, nullptr);
    EXPECT_EQ(raised, 31);
    EXPECT_TRUE(column->OnDropDownBoxTitleBtnClick());
    // Clearing a handler through the column clears the list grid's handler too.
    column->SetOnDropDownBoxTitleBtnClick(nullptr);
    EXPECT_FALSE(list->OnTitleBtnClick());

    // Named in a description, the handler colours the list the editor opens.
    TDropDownEventsForm form(nullptr);
    ReadComponentFromText(form, kDropDownEventsForm, "events");
    auto* grid = dynamic_cast<TDBGridLt*>(form.FindComponent("grdProgramm"));
    ASSERT_NE(grid, nullptr);
    EXPECT_NE(WriteComponentToText(form).find("OnDropDownBoxGetCellParams = ListGetCellParams"), std::string::npos);
    // The handler read from the description is moved onto the programme grid's column, whose list
    // has records to draw.
    f.Column(TProgrammeGrid::cSchemeName)
        ->SetOnDropDownBoxGetCellParams(grid->Columns()->Items(0)->OnDropDownBoxGetCellParams());
    TPopupDataGridLt* opened = OpenList(f.EditColumn(TProgrammeGrid::cSchemeName));
    ASSERT_NE(opened, nullptr);
    const QImage image = opened->Widget()->grab().toImage();
    // More than a quarter of the picture in kListColor shows the handler coloured the cells; the
    // bound leaves room for lines, titles and borders.
    EXPECT_GT(PixelsOf(image, TDropDownEventsForm::kListColor), image.width() * image.height() / 4);
}
