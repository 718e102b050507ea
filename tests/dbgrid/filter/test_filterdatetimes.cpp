// Filter cells over times and dates with a time of day: "=", "<>" and IN
// find the values typed, to the second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/filter/columnfilterlt.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/fields.h"
#include "platform/rtl/datetime.h"
#include "tests/dbcontrols/tablefields.h"
#include "tests/platform/ui/controltesting.h"

namespace {
// Holds a form, a client table of three records and a grid over that table with its filter row
// shown. The FID field is kept in Id so that Ids can read which records a filter lets through.
struct TMomentsGrid {
    std::unique_ptr<TForm> Form;
    TClientDataSet* Table = nullptr;
    TIntegerField* Id = nullptr;
    TDBGridLt* Grid = nullptr;

    TMomentsGrid()
    {
        TestApplication();
        Form = std::make_unique<TForm>(nullptr);
        Table = new TClientDataSet(Form.get());
        Id = AddTableField<TIntegerField>(Table, "FID");
        AddTableField<TTimeField>(Table, "FTIME");
        AddTableField<TDateTimeField>(Table, "FMOMENT");
        Table->CreateDataSet();
        // Records 2 and 3 differ in FTIME by one second, so "=12:30:00" picks record 2 alone only
        // if times are compared to the second. Record 3's moment falls on the next day at record
        // 1's hour.
        const TDateTime day = EncodeDate(2024, 12, 30);
        Add(1, EncodeTime(8, 0, 0, 0), day + EncodeTime(10, 0, 0, 0));
        Add(2, EncodeTime(12, 30, 0, 0), day + EncodeTime(12, 30, 0, 0));
        Add(3, EncodeTime(12, 30, 1, 0), day + 1 + EncodeTime(10, 0, 0, 0));
        auto* source = new TDataSource(Form.get());
        source->SetDataSet(Table);
        Grid = new TDBGridLt(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetDataSource(source);
        Grid->STFilter()->SetVisible(true);
    }

    void Add(int Key, TDateTime Time, TDateTime Moment)
    {
        Table->Append();
        Id->SetAsInteger(Key);
        Table->FieldByName("FTIME")->SetAsDateTime(Time);
        Table->FieldByName("FMOMENT")->SetAsDateTime(Moment);
        Table->Post();
    }

    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        // Moves the table's cursor from First to Eof and collects each FID in table order, leaving
        // the cursor past the last record.
        for (Table->First(); !Table->Eof(); Table->Next())
            ids.push_back(Id->AsInteger());
        return ids;
    }
};
} // namespace

TEST(FilterDateTimes, EqualAndInFindTheTimesTyped)
{
    enum { kTime = 1, kMoment = 2 };
    const struct {
        int Column;
        const char* Typed;
        std::vector<int> Ids;
    } cases[] = {
        {kTime, "=08:00:00", {1}},
        {kTime, "=12:30:00", {2}},
        {kTime, "<>12:30:00", {1, 3}},
        {kTime, "IN (12:30:00, 12:30:01)", {2, 3}},
        {kTime, ">=12:30:00", {2, 3}},
        {kMoment, "=30.12.2024 10:00:00", {1}},
        {kMoment, "IN (30.12.2024 10:00:00)", {1}},
        {kMoment, "IN (30.12.2024 12:30:00, 31.12.2024 10:00:00)", {2, 3}},
        {kMoment, "=30.12.2024", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Each case builds a fresh fixture, so no filter set by an earlier case is still in force.
        TMomentsGrid f;
        f.Grid->Columns()->Items(c.Column)->STFilter()->SetFilterText(c.Typed);
        // In the last case a date typed without a time finds no record, although two moments fall
        // on that day: the comparison takes the time of day into account.
        f.Grid->ApplyFilter();
        EXPECT_EQ(f.Ids(), c.Ids);
    }
}
