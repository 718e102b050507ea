/*
 * Tests the sorted list of bookmarks that a grid keeps for its selected rows, over a client
 * dataset of six rows whose FID values run 10 to 60. The list subclass hands the list its dataset
 * and counts RefreshState calls. The table subclass counts bookmark lookups, so a test can tell a
 * locate that compares rows from one answered from the cache. Each test selects a row by locating
 * it and then calling SelectCurrentRow, which only works once SetUp has opened the list's link
 * with LinkStateChanged(true).
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "dbcontrols/bmlistlt.h"
#include "platform/data/clientdataset.h"
#include "platform/data/fields.h"
#include "platform/rtl/exceptions.h"
#include "tests/dbcontrols/tablefields.h"

namespace {
// The list over one table, as the grid's selection keeps it.
class TTableBMList : public TBMListLt {
public:
    // The dataset is only pointed to, not owned; the fixture's Owner component frees the table.
    explicit TTableBMList(TDataSet* DataSet) : FDataSet(DataSet) {}
    TDataSet* GetListDataSet() const override { return FDataSet; }
    // Counted instead of repainting anything, so DeleteRecords can be seen to ask for a refresh.
    void RefreshState() override { ++Refreshes; }
    int Refreshes = 0;

private:
    TDataSet* FDataSet;
};

// A table that counts the row lookups its bookmark comparisons make (two
// for each pair of different bookmarks).
class TCountingTable : public TClientDataSet {
public:
    using TClientDataSet::TClientDataSet;
    // Counts every lookup and then forwards it, so the comparisons behave exactly as in the plain
    // dataset.
    int InternalFindBookmark(const std::string& Bookmark) const override
    {
        ++Lookups;
        return TClientDataSet::InternalFindBookmark(Bookmark);
    }
    // Mutable because the counting override is const.
    mutable int Lookups = 0;
};

class BookmarkList : public ::testing::Test {
protected:
    void SetUp() override
    {
        Owner = std::make_unique<TComponent>(nullptr);
        Table = new TCountingTable(Owner.get());
        Id = AddTableField<TIntegerField>(Table, "FID");
        // Indexing on FID makes bookmark order the same as FID order, and the sorted-order
        // expectations below rely on that.
        Table->SetIndexFieldNames("FID");
        Table->CreateDataSet();
        for (int id = 1; id <= 6; ++id) {
            Table->Append();
            Id->SetAsInteger(id * 10);
            Table->Post();
        }
        List = std::make_unique<TTableBMList>(Table);
        // Opens the link; with it closed, CurrentBookmark and SelectCurrentRow throw, as
        // ClosedLinkRefusesTheCurrentBookmark checks.
        List->LinkStateChanged(true);
    }

    void Select(int Id)
    {
        // Locate makes the matching row current, which is the row SelectCurrentRow then adds.
        ASSERT_TRUE(Table->Locate("FID", Variant(Id), {}));
        List->SelectCurrentRow(true);
    }

    std::vector<int> Ids()
    {
        std::vector<int> ids;
        // Walks the whole table, leaving the cursor at Eof.
        for (Table->First(); !Table->Eof(); Table->Next())
            ids.push_back(Id->AsInteger());
        return ids;
    }

    std::unique_ptr<TComponent> Owner;
    TCountingTable* Table = nullptr;
    TIntegerField* Id = nullptr;
    std::unique_ptr<TTableBMList> List;
};

TEST_F(BookmarkList, KeepsBookmarksInTableOrder)
{
    // Selected out of order on purpose; the checks below expect them back as 10, 30, 50.
    for (const int id : {50, 10, 30})
        Select(id);
    ASSERT_EQ(List->BookmarkCount(), 3);
    for (int i = 0; i < 3; ++i) {
        Table->GotoBookmark(List->BookmarkAt(i));
        EXPECT_EQ(Id->AsInteger(), (std::vector<int>{10, 30, 50})[static_cast<std::size_t>(i)]);
    }
    Table->Locate("FID", Variant(30), {});
    EXPECT_TRUE(List->IsCurrentRowSelected());
    // 30 sits between 10 and 50, so it is at index 1.
    EXPECT_EQ(List->IndexOfBookmark(Table->Bookmark()), 1);
    List->SelectCurrentRow(false);
    EXPECT_FALSE(List->IsCurrentRowSelected());
    EXPECT_EQ(List->BookmarkCount(), 2);
}

TEST_F(BookmarkList, LocateGivesTheInsertionPointOfAMissingBookmark)
{
    Select(20);
    Select(50);
    struct {
        int Id;
        bool Found;
        int Index;
    } cases[] = {{10, false, 0}, {20, true, 0}, {30, false, 1}, {50, true, 1}, {60, false, 2}};
    int firstLookups = 0;
    for (const auto& c : cases) {
        Table->Locate("FID", Variant(c.Id), {});
        const std::string bookmark = Table->Bookmark();
        int index = -1;
        // Zeroed before each first locate, so only that call's comparisons are summed into
        // firstLookups.
        Table->Lookups = 0;
        EXPECT_EQ(List->LocateBookmark(bookmark, index), c.Found) << c.Id;
        EXPECT_EQ(index, c.Index) << c.Id;
        firstLookups += std::exchange(Table->Lookups, 0);
        EXPECT_EQ(List->LocateBookmark(bookmark, index), c.Found) << c.Id << " from the cache";
        EXPECT_EQ(index, c.Index) << c.Id << " from the cache";
        // Locating the same bookmark a second time is answered without a single row lookup.
        EXPECT_EQ(Table->Lookups, 0) << c.Id << ": the second locate compares nothing";
    }
    EXPECT_GT(firstLookups, 0) << "the first locates compare";
}

TEST_F(BookmarkList, ClosedLinkRefusesTheCurrentBookmark)
{
    List->LinkStateChanged(false);
    try {
        List->CurrentBookmark();
        FAIL() << "no error";
    } catch (const Exception& e) {
        // The exact message text is part of what is checked.
        EXPECT_EQ(e.Message(), "Cannot perform this operation on a closed dataset");
    }
    EXPECT_THROW(List->SelectCurrentRow(true), Exception);
}

TEST_F(BookmarkList, DeletesTheSelectedRows)
{
    for (const int id : {20, 40, 60})
        Select(id);
    const int refreshes = List->Refreshes;
    // Removes every selected row, empties the list and, as the checks show, leaves the table's
    // controls enabled again.
    List->DeleteRecords();
    EXPECT_EQ(Ids(), (std::vector<int>{10, 30, 50}));
    EXPECT_EQ(List->BookmarkCount(), 0);
    EXPECT_GT(List->Refreshes, refreshes);
    EXPECT_FALSE(Table->ControlsDisabled());
}

TEST_F(BookmarkList, DeletingPassesOverRowsThatAreGone)
{
    for (const int id : {20, 40, 60})
        Select(id);
    Table->Locate("FID", Variant(40), {});
    // Row 40 is deleted behind the list's back while its bookmark stays listed; DeleteRecords
    // still removes 20 and 60 and empties the list without raising.
    Table->Delete();
    List->DeleteRecords();
    EXPECT_EQ(Ids(), (std::vector<int>{10, 30, 50}));
    EXPECT_EQ(List->BookmarkCount(), 0);
}

TEST_F(BookmarkList, LinkChangesEmptyTheList)
{
    Select(10);
    // Closing the link drops the selection as well.
    List->LinkStateChanged(false);
    EXPECT_EQ(List->BookmarkCount(), 0);
    EXPECT_FALSE(List->LinkActive());
}
} // namespace
