// Incremental search in the data grid: typed characters find the record
// whose text in the current column begins with them, Ctrl+Enter steps to
// the next match, and the search ends on its time-out or on Esc.
#include <gtest/gtest.h>

#include "dbgrid/filter/griddataservice.h"
#include "dbgrid/filter/locatetext.h"
#include "platform/ui/repeattimer.h"
#include "tests/dbgrid/core/dbgridinputtesting.h"

namespace {
// Names whose beginnings the search tells apart.
struct TSearchGrid : TInputStepsGrid {
    TSearchGrid() : TInputStepsGrid(0)
    {
        const char* const names[] = {"Alpha", "Beta", "Birch", "Gamma", "Bison"};
        int id = 1;
        for (const char* name : names)
            AddRow(id++, 100, name, "0");
        Table->First();
        Grid->SetOptionsLt(Grid->OptionsLt() + TDBGridLtOptions{dghIncSearch});
        // A column that cannot be edited takes typed characters as a search.
        Column(2)->SetReadOnly(true);
        Grid->SetSelectedIndex(2);
    }
};

class DBGridIncSearch : public ::testing::Test {
protected:
    void SetUp() override { SetTimerClock(&Clock); }
    void TearDown() override { SetTimerClock(nullptr); }
    TManualTimerClock Clock;
};
} // namespace

TEST_F(DBGridIncSearch, TypedCharactersFindTheRecordThatBeginsWithThem)
{
    TSearchGrid f;
    f.Type("b");
    EXPECT_TRUE(f.Grid->InplaceSearching());
    EXPECT_EQ(f.CurrentName(), "Beta");
    // The search text takes the found record's own letters.
    EXPECT_EQ(f.Grid->InplaceSearchText(), "B");
    f.Type("i");
    EXPECT_EQ(f.CurrentName(), "Birch");
    EXPECT_EQ(f.Grid->InplaceSearchText(), "Bi");
    // A character that matches nothing further on is dropped.
    f.Type("q");
    EXPECT_EQ(f.CurrentName(), "Birch");
    EXPECT_EQ(f.Grid->InplaceSearchText(), "Bi");

    f.Key(VK_RETURN, Qt::ControlModifier);
    EXPECT_EQ(f.CurrentName(), "Bison");
    f.Key(VK_RETURN, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.CurrentName(), "Birch");
    f.Key(VK_BACK);
    EXPECT_EQ(f.Grid->InplaceSearchText(), "B");
    EXPECT_EQ(f.CurrentName(), "Birch");
}

TEST_F(DBGridIncSearch, TheSearchEndsOnItsTimeOutOrOnEsc)
{
    TSearchGrid f;
    f.Type("g");
    EXPECT_EQ(f.CurrentName(), "Gamma");
    Clock.Advance(TCustomDBGridLt::kInplaceSearchTimeOut - 1);
    f.Type("a");
    EXPECT_EQ(f.Grid->InplaceSearchText(), "Ga");
    // Each step starts the time-out again.
    Clock.Advance(TCustomDBGridLt::kInplaceSearchTimeOut - 1);
    EXPECT_TRUE(f.Grid->InplaceSearching());
    Clock.Advance(1);
    EXPECT_FALSE(f.Grid->InplaceSearching());
    EXPECT_EQ(f.Grid->InplaceSearchText(), "");

    // Ctrl+F searches without a time-out; Esc ends it.
    f.Key('F', Qt::ControlModifier);
    EXPECT_TRUE(f.Grid->InplaceSearching());
    // The search looks from the current record on.
    f.Type("a");
    EXPECT_EQ(f.CurrentName(), "Gamma");
    f.Type("b");
    EXPECT_EQ(f.CurrentName(), "Bison");
    Clock.Advance(10 * TCustomDBGridLt::kInplaceSearchTimeOut);
    EXPECT_TRUE(f.Grid->InplaceSearching());
    f.Key(VK_ESCAPE);
    EXPECT_FALSE(f.Grid->InplaceSearching());
}

TEST_F(DBGridIncSearch, AnEditableColumnTakesTheCharactersIntoItsEditor)
{
    TSearchGrid f;
    f.Grid->SetSelectedIndex(1);
    f.Type("7");
    EXPECT_FALSE(f.Grid->InplaceSearching());
    ASSERT_NE(f.Grid->InplaceEditor(), nullptr);
    EXPECT_TRUE(f.Grid->InplaceEditor()->Visible());

    // Preferring the search while no editor is shown: the first Esc takes
    // the typed text back, the second cancels the record's edit.
    f.Key(VK_ESCAPE);
    f.Key(VK_ESCAPE);
    f.Grid->SetOptionsLt(f.Grid->OptionsLt() + TDBGridLtOptions{dghPreferIncSearch});
    f.Grid->SetSelectedIndex(0);
    f.Type("4");
    EXPECT_TRUE(f.Grid->InplaceSearching());
    EXPECT_EQ(f.CurrentName(), "Gamma");
}

namespace {
// Features whose search finds the last record whose name begins with the
// text, whatever the direction, and records what it was asked.
class TLastMatchFeatures : public TDBGridLtDatasetFeaturesLt {
public:
    TLastMatchFeatures() : TDBGridLtDatasetFeaturesLt("TClientDataSet") {}
    bool LocateText(TCustomDBGridLt* Grid, const std::string& FieldName, const Variant&, int Matching,
                    int Direction, unsigned Options, const std::string& Text) override
    {
        Searches.push_back(FieldName + ":" + Text + ":" + std::to_string(Matching) + ":" +
                           std::to_string(Direction) + ":" + std::to_string(Options));
        TDataSet* dataSet = Grid->LocateDataSet();
        const std::string bookmark = dataSet->Bookmark();
        for (dataSet->Last(); !dataSet->Bof(); dataSet->Prior())
            if (dataSet->FieldByName(FieldName)->AsString().starts_with(Text))
                return true;
        dataSet->GotoBookmark(bookmark);
        return false;
    }
    std::vector<std::string> Searches;
};
} // namespace

TEST_F(DBGridIncSearch, TheSearchGoesThroughTheDataService)
{
    TSearchGrid f;
    auto* features =
        static_cast<TLastMatchFeatures*>(RegisterDatasetFeaturesLt(std::make_unique<TLastMatchFeatures>()));
    f.Type("B");
    const std::string typed = f.CurrentName();
    f.Key(VK_RETURN, Qt::ControlModifier | Qt::ShiftModifier);
    const std::vector<std::string> searches = features->Searches;
    UnregisterDatasetFeaturesLt(features);
    EXPECT_EQ(typed, "Bison") << "the registered search chose the record";
    const auto asked = [](const char* Text, TLocateTextDirectionLt Direction) {
        return std::string("FNAME:") + Text + ":" + std::to_string(ltmFieldStartLt) + ":" +
               std::to_string(Direction) + ":" + std::to_string(ltoCaseInsensitiveLt | ltoUseFormatLt);
    };
    EXPECT_EQ(searches, (std::vector<std::string>{asked("B", ltdDownLt), asked("B", ltdUpLt)}));
}
