// Export, import and clearing of what is selected in the grid: marked
// records, a rectangle of cells, columns; and the footer rows of an export.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dbgrid/exchange/gridclipboard.h"
#include "dbgrid/exchange/gridexportrtf.h"
#include "dbgrid/exchange/gridexporttext.h"
#include "dbgrid/exchange/gridexportvcldbif.h"
#include "dbgrid/exchange/gridimportvcldbif.h"
#include "dbgrid/footers/columnfooterlt.h"
#include "dbgrid/footers/dbsumlist.h"
#include "dbgrid/selection/dbgridselection.h"
#include "platform/rtl/exceptions.h"
#include "tests/dbgrid/exchange/exchangegrid.h"
#include "tests/dbgrid/footers/sumlisttable.h"

namespace {

// Marks the records with these keys.
void MarkRecords(TExchangeGrid& f, std::initializer_list<int> Keys)
{
    // Locate makes each key's record current and SelectCurrentRow adds it to the marked rows; a
    // missing key ends the helper.
    for (const int key : Keys) {
        ASSERT_TRUE(f.Table->Locate("FID", key, {}));
        f.Grid->SelectedRows()->SelectCurrentRow(true);
    }
}

std::string BookmarkOf(TExchangeGrid& f, int Key)
{
    // Makes the record current as a side effect.
    EXPECT_TRUE(f.Table->Locate("FID", Key, {}));
    return f.Table->Bookmark();
}

// Selects the cells of column Col from the record with key Top to Bottom.
void SelectCells(TExchangeGrid& f, int Col, int Top, int Bottom)
{
    // Anchored at Bottom, then extended with true to Top.
    f.Grid->Selection()->Rect()->Select(Col, BookmarkOf(f, Bottom), false);
    f.Grid->Selection()->Rect()->Select(Col, BookmarkOf(f, Top), true);
}

} // namespace

TEST(GridSelectionExchange, EachKindExportsItsColumnsAndRecords)
{
    struct TCase {
        const char* Label;
        std::function<void(TExchangeGrid&)> Select;
        std::string Text;
    };
    const TCase cases[] = {
        {"marked records", [](TExchangeGrid& f) { MarkRecords(f, {7, 5}); }, "FID\tFNAME\r\n5\ta\"b\r\n7\t"},
        {"rectangle", [](TExchangeGrid& f) { SelectCells(f, 1, 6, 7); }, "FNAME\r\nЯ {}\\\r\n"},
        {"rectangle of one row", [](TExchangeGrid& f) {
             // Both columns of record 6 alone.
             f.Grid->Selection()->Rect()->Select(0, BookmarkOf(f, 6), false);
             f.Grid->Selection()->Rect()->Select(1, BookmarkOf(f, 6), true);
         }, "FID\tFNAME\r\n6\tЯ {}\\"},
        {"column", [](TExchangeGrid& f) { f.Grid->Selection()->ColumnList()->SelectColumn(f.Column(1), false); },
         "FNAME\r\na\"b\r\nЯ {}\\\r\n"},
        {"everything", [](TExchangeGrid& f) { f.Grid->Selection()->SelectAll(); },
         "FID\tFNAME\r\n5\ta\"b\r\n6\tЯ {}\\\r\n7\t"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TExchangeGrid f;
        c.Select(f);
        // The cursor is put on the first record, and the export must leave it there.
        f.Table->First();
        // false exports the selection, not the whole grid. Records marked as 7 then 5 still come
        // out in table order, and the tab inside a name comes out as a blank.
        EXPECT_EQ(Exported<TDBGridLtExportAsText>(f.Grid, false), c.Text);
        EXPECT_EQ(f.Fid->AsInteger(), 5);
    }
}

TEST(GridSelectionExchange, FootersSumAndCountTheExportedRecords)
{
    TExchangeGrid f;
    // Two footer rows: FID's sum and count, and FNAME's static text on the first row.
    f.Grid->SetFooterRowCount(2);
    TColumnFooterLt* sum = f.Column(0)->Footers()->Add();
    sum->SetValueType(fvtSum);
    f.Column(0)->Footers()->Add()->SetValueType(fvtCount);
    TColumnFooterLt* label = f.Column(1)->Footers()->Add();
    label->SetValueType(fvtStaticText);
    label->SetValue("Итого");
    // 18 is 5 + 6 + 7, and 3 counts the records; the empty second FNAME footer cell ends the text.
    EXPECT_EQ(Exported<TDBGridLtExportAsText>(f.Grid), "FID\tFNAME\r\n5\ta\"b\r\n6\tЯ {}\\\r\n7\t\r\n18\tИтого\r\n3\t");
    // With records 5 and 7 marked, the footers cover only them: sum 12, count 2.
    MarkRecords(f, {5, 7});
    EXPECT_EQ(Exported<TDBGridLtExportAsCSV>(f.Grid, false),
              "\"FID\";\"FNAME\"\r\n\"5\";\"a\"\"b\"\r\n\"7\";\"\"\r\n\"12\";\"Итого\"\r\n\"2\";\"\"");
    // The binary format holds no footers.
    EXPECT_EQ(Exported<TDBGridLtExportAsVCLDBIF>(f.Grid, false).size(), 16u + 13 + 6 + 1);
}

TEST(GridSelectionExchange, APasteFillsTheMarkedRecordsOrTheRectangle)
{
    TExchangeGrid source;
    source.Grid->Selection()->SelectAll();
    // false copies only what is selected, here every record.
    CopyGridToClipboard(source.Grid, false);
    // Values go to the columns by position, one record into each marked
    // record.
    TExchangeGrid marked;
    // The copied records 5 and 6 go into the marked records 6 and 7, FID included.
    MarkRecords(marked, {6, 7});
    PasteGridFromClipboard(marked.Grid, false);
    EXPECT_EQ(marked.Records(), "5:a\"b\n5:a\"b\n6:Я\t{}\\\n");

    // Now only FNAME is copied, and it fills the FNAME cells of records 6 and 7 with the names of
    // records 5 and 6.
    source.Grid->Selection()->ColumnList()->SelectColumn(source.Column(1), false);
    CopyGridToClipboard(source.Grid, false);
    TExchangeGrid cells;
    SelectCells(cells, 1, 6, 7);
    PasteGridFromClipboard(cells.Grid, false);
    EXPECT_EQ(cells.Records(), "5:a\"b\n6:a\"b\n7:Я\t{}\\\n");
    EXPECT_FALSE(cells.Table->ControlsDisabled());
}

TEST(GridSelectionExchange, ClearingAsksAndEmptiesOrDeletesWhatIsSelected)
{
    struct TCase {
        const char* Label;
        std::function<void(TExchangeGrid&)> Select;
        std::string Question;
        std::string Records;
    };
    const TCase cases[] = {
        {"one record", [](TExchangeGrid& f) { MarkRecords(f, {6}); }, "Delete record?", "5:a\"b\n7:-\n"},
        {"records", [](TExchangeGrid& f) { MarkRecords(f, {5, 7}); }, "Delete all selected records?",
         "6:Я\t{}\\\n"},
        {"cells", [](TExchangeGrid& f) { SelectCells(f, 1, 5, 6); }, "Очистить выделенные ячейки?",
         "5:-\n6:-\n7:-\n"},
        {"column", [](TExchangeGrid& f) { f.Grid->Selection()->ColumnList()->SelectColumn(f.Column(1), false); },
         "Очистить выделенные ячейки?", "5:-\n6:-\n7:-\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Label);
        TExchangeGrid f;
        c.Select(f);
        std::string question;
        // Answers OK to the confirmation and keeps its text for the check.
        TApplication::SetMessageBoxHook([&](const std::string& Text, const std::string&, unsigned) {
            question = Text;
            return IDOK;
        });
        // Marked records are deleted, with a different question for one record and for several;
        // cells and columns are emptied instead.
        ClearGridSelection(f.Grid, false);
        EXPECT_EQ(question, c.Question);
        EXPECT_EQ(f.Records(), c.Records);
        EXPECT_FALSE(f.Table->ControlsDisabled());
    }
}

// Footers other than sums and counts export the grid's own footer text;
// every footer cell passes the grid's OnGetFooterParams, and the text and
// RTF exports write what it made of the text, RTF its colour as shading.
TEST(GridSelectionExchange, FootersExportAsTheGridShowsThemAfterItsEvent)
{
    TExchangeGrid f;
    f.Grid->SetFooterRowCount(1);
    f.Grid->SumList()->SetActive(true);
    f.Column(0)->Footer()->SetValueType(fvtAvg);
    f.Column(1)->Footer()->SetValueType(fvtStaticText);
    f.Column(1)->Footer()->SetValue("Total");
    std::vector<std::string> asked;
    f.Grid->SetOnGetFooterParams([&](TObject*, int DataCol, int Row, TColumnLt* Column, TFont*, TColor& Background,
                                     TAlignment&, TGridDrawState, std::string& Text) {
        // Logs each call's data column, footer row and field, so the check can see that each
        // footer cell was asked once.
        asked.push_back(std::to_string(DataCol) + ":" + std::to_string(Row) + ":" + Column->FieldName());
        // Only FNAME's footer gets a new text and colour.
        if (DataCol == 1) {
            Text += "!";
            Background = RGBColor(1, 2, 3);
        }
    });
    // The average of 5, 6 and 7 is 6, and the static text carries the event's "!".
    EXPECT_EQ(Exported<TDBGridLtExportAsText>(f.Grid), "FID\tFNAME\r\n5\ta\"b\r\n6\tЯ {}\\\r\n7\t\r\n6\tTotal!");
    EXPECT_EQ(asked, (std::vector<std::string>{"0:0:FID", "1:0:FNAME"}));

    const std::string rtf = Exported<TDBGridLtExportAsRTF>(f.Grid);
    // The colour's place in the colour table, and the footer row (the last).
    const std::size_t table = rtf.find("{\\colortbl");
    const std::size_t colour = rtf.find("\\red1\\green2\\blue3;", table);
    ASSERT_NE(colour, std::string::npos) << "the event's colour is in the colour table";
    // Each colour-table entry ends with ';', so the number of semicolons before the event's colour
    // is its index in the table.
    const auto index = std::count(rtf.begin() + static_cast<std::ptrdiff_t>(table),
                                  rtf.begin() + static_cast<std::ptrdiff_t>(colour), ';');
    // Everything from the last row definition on, which is the footer row.
    const std::string footer = rtf.substr(rtf.rfind("\\trowd"));
    EXPECT_NE(footer.find("\\clcfpat" + std::to_string(index) + "\\cellx"), std::string::npos) << footer;
    EXPECT_NE(footer.find(" Total!\\cell}"), std::string::npos) << footer;
    EXPECT_NE(footer.find(" 6\\cell}"), std::string::npos) << footer;
}

// Sums are kept as the grid's sums are: exact up to their range, and
// beyond it the export fails with their overflow error instead of writing
// a wrapped number.
TEST(GridSelectionExchange, AFooterSumBeyondTheSumsRangeRaisesTheirError)
{
    // The form owns the data source and the grid, which are created with it as owner.
    TestApplication();
    TForm form(nullptr);
    TSumListTable<> amounts;
    auto* source = new TDataSource(&form);
    source->SetDataSet(amounts.Table);
    auto* grid = new TDBGridLt(&form);
    grid->SetParent(&form);
    grid->SetDataSource(source);
    grid->SetFooterRowCount(1);
    grid->Columns()->Items(1)->Footer()->SetValueType(fvtSum);
    // 9e14 + 1 is still summed exactly: 900000000000001.
    amounts.Add(1, Variant(9e14), Variant(1));
    amounts.Add(2, Variant(1.0), Variant(2));
    const std::string text = Exported<TDBGridLtExportAsText>(grid);
    // The last line is the footer row: empty cells around the summed column.
    EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), "\t900000000000001\t");

    amounts.Table->First();
    amounts.Table->Edit();
    // With 1e15 + 1 the sum is past the sums' range.
    amounts.Amount->SetAsFloat(1e15);
    amounts.Table->Post();
    EXPECT_THROW(Exported<TDBGridLtExportAsText>(grid), EOverflow);
    EXPECT_FALSE(amounts.Table->ControlsDisabled());
    // After the failed export the cursor is back on record 1, the record that was current before
    // it.
    EXPECT_EQ(amounts.Id->AsInteger(), 1) << "the record that was current";
}
