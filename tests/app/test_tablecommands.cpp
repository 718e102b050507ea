// The table commands of the main window on the real database: adding,
// deleting, applying and undoing rows, the step commands, and when apply,
// undo and cancel all are enabled.
#include "tests/app/programtesting.h"

#include "platform/rtl/exceptions.h"
#include "platform/ui/dialogs.h"

#include <QTest>

namespace {

using TableCommands = ProgramTest;

// MakeSchemes takes (scheme number, step count) pairs.
TEST_F(TableCommands, AddingASchemeTakesTheNextNumberAndOneStep)
{
    // The numbers 1, 2 and 5 have a gap, so the new number 6 is one more than the highest, not one
    // more than the count of 3.
    MakeSchemes({{1, 1}, {2, 1}, {5, 1}});
    Run("acSchemesAdd");
    EXPECT_EQ(DM->cdsSchemes->State(), dsBrowse);   // posted by its first step
    EXPECT_EQ(DM->cdsSchemesFSCHEME->AsInteger(), 6);
    EXPECT_EQ(DM->cdsSchemesFNAME->AsString(), "без названия");
    // Adding a scheme leaves its first step open for editing with id 1, a delay of 100 and every
    // one of the 16 channels at "0".
    EXPECT_EQ(DM->cdsLighting->State(), dsInsert);
    EXPECT_EQ(DM->cdsLightingFID->AsInteger(), 1);
    EXPECT_EQ(DM->cdsLightingFDELAY->AsInteger(), 100);
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(DM->ChannelField(c)->AsString(), "0");
}

TEST_F(TableCommands, AddingToAnEmptyTableStartsAtOne)
{
    Run("acTimeAdd");
    EXPECT_EQ(DM->cdsTimeFID->AsInteger(), 1);
    EXPECT_EQ(DM->cdsTimeFONHOUR->AsInteger(), 0);
    EXPECT_EQ(DM->cdsTimeFTOMINUTE->AsInteger(), 0);
    // A second add takes the next id after the first.
    Run("acTimeAdd");
    EXPECT_EQ(DM->cdsTimeFID->AsInteger(), 2);
}

TEST_F(TableCommands, InsertingAndMovingStepsRenumbers)
{
    // The three steps are made with delays 10, 20 and 30.
    MakeSchemes({{1, 3}});
    DM->cdsLighting->SetRecNo(2);
    // The new step goes before the current row 2 and takes id 2 with delay 100; the steps after it
    // are renumbered 3 and 4.
    Run("acLightingInsert");
    EXPECT_EQ(Steps(), (std::vector<std::pair<int, int>>{{1, 10}, {2, 100}, {3, 20}, {4, 30}}));
    // Drops the insert so the moves below start again from the three steps.
    DM->cdsLighting->CancelUpdates();

    DM->cdsLighting->SetRecNo(3);
    // Moving up swaps with the row above and renumbers both, and the cursor stays on the moved
    // step, which is why the current delay is 30.
    Run("acLightingMoveUp");
    EXPECT_EQ(Steps(), (std::vector<std::pair<int, int>>{{1, 10}, {2, 30}, {3, 20}}));
    EXPECT_EQ(DM->cdsLightingFDELAY->AsInteger(), 30);
    Run("acLightingMoveUp");
    EXPECT_EQ(Steps(), (std::vector<std::pair<int, int>>{{1, 30}, {2, 10}, {3, 20}}));
    Run("acLightingMoveUp");   // the first step stays where it is
    EXPECT_EQ(Steps(), (std::vector<std::pair<int, int>>{{1, 30}, {2, 10}, {3, 20}}));
    // Moving the last step down and the first step up both leave the order unchanged.
    DM->cdsLighting->Last();
    Run("acLightingMoveDown");
    EXPECT_EQ(Steps(), (std::vector<std::pair<int, int>>{{1, 30}, {2, 10}, {3, 20}}));
    DM->cdsLighting->First();
    Run("acLightingMoveDown");
    EXPECT_EQ(Steps(), (std::vector<std::pair<int, int>>{{1, 10}, {2, 30}, {3, 20}}));
    Run("acLightingApplyAll");
    EXPECT_EQ(DM->cdsLighting->ChangeCount(), 0);
}

TEST_F(TableCommands, AThreeHundredStepSchemeInsertsAndMovesAndApplies)
{
    // Steps 1 to 300 start with delays 10 to 3000.
    MakeSchemes({{1, 300}});
    DM->cdsLighting->SetRecNo(290);
    // Inserting at row 290 puts a delay of 100 there and shifts old steps 290 to 300 to rows 291
    // to 301.
    Run("acLightingInsert");
    DM->cdsLighting->SetRecNo(300);
    // Row 300 now holds the old step 299 (delay 2990); moving it up swaps it with row 299 (delay
    // 2980), giving 2990 at index 298 and 2980 at index 299.
    Run("acLightingMoveUp");
    Run("acLightingApplyAll");
    // Reopening reads the steps back from the database, so the checks below see what was applied,
    // not the change log.
    DM->cdsSchemes->Close();
    DM->cdsSchemes->Open();
    const auto steps = Steps();
    ASSERT_EQ(steps.size(), 301u);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].first, static_cast<int>(i) + 1);
    EXPECT_EQ(steps[289].second, 100);
    EXPECT_EQ(steps[298].second, 2990);
    EXPECT_EQ(steps[299].second, 2980);
}

TEST_F(TableCommands, SaveAsCopiesStepsUnderTheNewNameAtFullWidth)
{
    MakeSchemes({{1, 3}});
    DM->cdsLighting->SetRecNo(2);
    DM->cdsLighting->Edit();
    // 100000 is wider than the other delays, so it shows the copy keeps the full value.
    DM->cdsLightingFDELAY->SetAsInteger(100000);
    DM->cdsLighting->Post();
    SetInputQueryHook([](const std::string& caption, const std::string& prompt, std::string& value) {
        EXPECT_EQ(caption, " Lighting");
        EXPECT_EQ(prompt, "Введите название схемы ...");
        EXPECT_EQ(value, "");
        value = "Копия";
        return true;
    });
    Run("acLightingSaveAs");
    SetInputQueryHook(nullptr);
    EXPECT_EQ(DM->cdsSchemesFNAME->AsString(), "Копия");
    // The copy takes the next scheme number, 2.
    EXPECT_EQ(DM->cdsSchemesFSCHEME->AsInteger(), 2);
    EXPECT_EQ(DM->cdsLighting->State(), dsInsert);
    Run("acSchemesApplyAll");
    // The steps are checked under the new scheme, whose copied rows keep their values, including
    // channel 3 of step 2.
    ASSERT_TRUE(DM->cdsSchemes->Locate("FSCHEME", Variant(2), {}));
    EXPECT_EQ(Steps(), (std::vector<std::pair<int, int>>{{1, 10}, {2, 100000}, {3, 30}}));
    DM->cdsLighting->SetRecNo(2);
    EXPECT_EQ(DM->ChannelField(3)->AsString(), "1");
}

TEST_F(TableCommands, SaveAsCancelledChangesNothing)
{
    MakeSchemes({{1, 2}});
    // The input dialog returns false, as when the operator cancels.
    SetInputQueryHook([](const std::string&, const std::string&, std::string&) { return false; });
    Run("acLightingSaveAs");
    SetInputQueryHook(nullptr);
    EXPECT_EQ(DM->cdsSchemes->RecordCount(), 1);
    EXPECT_EQ(DM->cdsSchemes->ChangeCount(), 0);
}

TEST_F(TableCommands, SaveAsWithAnEmptyNameIsRefusedAndAddsNothing)
{
    MakeSchemes({{1, 2}});
    SetInputQueryHook([](const std::string&, const std::string&, std::string& value) {
        value.clear();
        return true;
    });
    // Asked logs every message box shown.
    Asked.clear();
    // An empty name shows an error box instead of throwing, and leaves both tables in browse mode
    // with no pending change.
    EXPECT_NO_THROW(Run("acLightingSaveAs"));
    SetInputQueryHook(nullptr);
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Не задано название схемы !");
    EXPECT_EQ(Asked[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(DM->cdsSchemes->State(), dsBrowse);
    EXPECT_EQ(DM->cdsLighting->State(), dsBrowse);
    EXPECT_EQ(DM->cdsSchemes->ChangeCount(), 0);
    EXPECT_EQ(DM->cdsLighting->ChangeCount(), 0);
    EXPECT_EQ(DM->cdsSchemes->RecordCount(), 1);
    EXPECT_EQ(DM->cdsLighting->RecordCount(), 2);
}

TEST_F(TableCommands, TheLastRowIsNeverDeleted)
{
    struct TCase {
        const char* Action;
        // A plain function pointer holds the captureless lambdas below, and DM is only read when
        // the table is asked for.
        TClientDataSet* (*Table)();
        const char* Message;
    };
    MakeSchemes({{1, 1}});
    // The programme and time tables each get exactly one posted row, so all four tables start at
    // one row.
    Run("acProgrammAdd");
    Run("acTimeAdd");
    DM->cdsProgramm->Post();
    DM->cdsTime->Post();
    const TCase cases[] = {
        {"acSchemesDelete", [] { return DM->cdsSchemes; }, "Нельзя удалять последнюю схему !"},
        {"acLightingDelete", [] { return DM->cdsLighting; }, "Нельзя удалять последнюю запись !"},
        {"acProgrammDelete", [] { return DM->cdsProgramm; }, "Нельзя удалять последнюю запись !"},
        {"acTimeDelete", [] { return DM->cdsTime; }, "Нельзя удалять последнюю запись !"},
    };
    for (const TCase& c : cases) {
        Asked.clear();
        Run(c.Action);
        ASSERT_EQ(Asked.size(), 1u) << c.Action;
        EXPECT_EQ(Asked[0].Text, c.Message);
        EXPECT_EQ(Asked[0].Flags, MB_OK | MB_ICONERROR);
        EXPECT_EQ(c.Table()->RecordCount(), 1) << c.Action;
    }
}

TEST_F(TableCommands, DeletingASchemeAsksWithNoAsTheDefault)
{
    MakeSchemes({{1, 1}, {2, 2}});
    ASSERT_TRUE(DM->cdsSchemes->Locate("FSCHEME", Variant(2), {}));
    // Answering No leaves both schemes, and the flags make No the default button.
    Answer = IDNO;
    Run("acSchemesDelete");
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Text, "Удалить схему 'Схема 2' ?");
    EXPECT_EQ(Asked[0].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(DM->cdsSchemes->RecordCount(), 2);
    Answer = IDYES;
    Run("acSchemesDelete");
    EXPECT_EQ(DM->cdsSchemes->RecordCount(), 1);
}

TEST_F(TableCommands, UndoFollowsTheRestoredRow)
{
    MakeSchemes({{1, 3}});
    DM->cdsLighting->SetRecNo(2);
    DM->cdsLighting->Edit();
    DM->cdsLightingFDELAY->SetAsInteger(77);
    DM->cdsLighting->Post();
    // Moving away from the edited row before undoing checks that undo returns the cursor to the
    // restored row 2, where the delay goes back to 20.
    DM->cdsLighting->Last();
    Run("acLightingCancel");
    EXPECT_EQ(DM->cdsLighting->RecNo(), 2);
    EXPECT_EQ(DM->cdsLightingFDELAY->AsInteger(), 20);
}

TEST_F(TableCommands, ApplyUndoAndCancelAllAreEnabledExactlyWhenSomethingIsPending)
{
    MakeSchemes({{1, 1}});
    struct TCase {
        const char* Table;
        TClientDataSet* (*DataSet)();
    };
    const TCase cases[] = {{"Schemes", [] { return DM->cdsSchemes; }},
                           {"Lighting", [] { return DM->cdsLighting; }},
                           {"Programm", [] { return DM->cdsProgramm; }},
                           {"Time", [] { return DM->cdsTime; }}};
    for (const TCase& c : cases) {
        const std::string t = c.Table;
        const auto enabled = [&] {
            // DoIdle runs the actions' update handlers, so Enabled reflects the current state.
            Application->DoIdle();
            const bool a = Action("ac" + t + "ApplyAll")->Enabled();
            EXPECT_EQ(Action("ac" + t + "Cancel")->Enabled(), a);
            EXPECT_EQ(Action("ac" + t + "CancelAll")->Enabled(), a);
            return a;
        };
        EXPECT_FALSE(enabled()) << t;
        Run("ac" + t + "Add");
        EXPECT_TRUE(enabled()) << t << " in insert";
        Run("ac" + t + "CancelAll");
        EXPECT_FALSE(enabled()) << t << " after cancel all";
        Run("ac" + t + "Add");
        // For schemes, the first step that adding opened is posted too, so no table is left in
        // insert.
        if (t == "Schemes")
            DM->cdsLighting->Post();
        // Posts the pending row, so the change sits in the change log instead of an open insert.
        c.DataSet()->CheckBrowseMode();
        EXPECT_TRUE(enabled()) << t << " with a change";
        Run("ac" + t + "CancelAll");
        EXPECT_FALSE(enabled()) << t << " after cancel all";
    }
}

} // namespace

namespace {

TEST_F(TableCommands, ClickingAToolbarButtonRunsItsCommand)
{
    auto* button = dynamic_cast<TControl*>(frmMain->FindComponent("btnTimeAdd"));
    ASSERT_NE(button, nullptr);
    // The click needs the button on screen, so the test waits until it is showing.
    RunUntil([button] { return button->Showing(); });
    // Clicks the centre of the button, which should run the same command as acTimeAdd on an empty
    // table.
    QTest::mouseClick(button->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(button->Width() / 2, button->Height() / 2));
    EXPECT_EQ(DM->cdsTime->State(), dsInsert);
    EXPECT_EQ(DM->cdsTimeFID->AsInteger(), 1);
}

} // namespace
