// The table commands of the main window: adding, deleting, applying and
// undoing rows of the four tables, and the step commands insert, move up,
// move down and save as. Row numbers and FIDs are held at full integer width.
#include <vector>

#include "app/fDM.h"
#include "app/fMain.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

namespace {
// The next id of a table: its maximum plus one (1 in an empty table).
int NextId(const TField* MaxId)
{
    // A null value, as in an empty table, gives 1; a maximum of 7 gives 8.
    const Variant max = MaxId->Value();
    return max.IsNull() ? 1 : max.AsInteger() + 1;
}

bool RefuseLastRow(TClientDataSet* Table, const char* Message)
{
    // Only a table of exactly one row is refused; an empty one passes, and the caller goes on to
    // Delete.
    if (Table->RecordCount() != 1)
        return false;
    Application->MessageBox(Message, kMessageCaption, MB_OK | MB_ICONERROR);
    return true;
}

void Apply(TClientDataSet* Table)
{
    // The -1 lets ApplyUpdates go on through any number of errors; Resync then refreshes the rows
    // the cursor shows.
    Table->ApplyUpdates(-1);
    Table->Resync();
}
} // namespace

TfrmMain::TTableActions TfrmMain::TableActions(const std::string& Table)
{
    // Actions are found by name: "Schemes" binds acSchemesApplyAll, acSchemesCancel and
    // acSchemesCancelAll.
    return {Bind<TAction>(("ac" + Table + "ApplyAll").c_str()), Bind<TAction>(("ac" + Table + "Cancel").c_str()),
            Bind<TAction>(("ac" + Table + "CancelAll").c_str())};
}

void TfrmMain::UpdateTableActions(TClientDataSet* Table, const std::string& Name)
{
    const TDataSetState state = Table->State();
    // The three actions are enabled while a row is being edited, inserted or keyed, or while any
    // change waits to be applied.
    const bool enabled = state == dsEdit || state == dsInsert || state == dsSetKey || Table->ChangeCount() > 0;
    const TTableActions actions = TableActions(Name);
    actions.ApplyAll->SetEnabled(enabled);
    actions.Cancel->SetEnabled(enabled);
    actions.CancelAll->SetEnabled(enabled);
}

// Schemes.
void TfrmMain::acSchemesAddExecute(TObject*)
{
    DM->cdsSchemes->Append();
    DM->cdsSchemesFSCHEME->SetAsInteger(NextId(DM->cdsSchemesFMAXID));
    DM->cdsSchemesFNAME->SetAsString("без названия");
    // A new scheme is given a first step at once, with FID 1, delay 100 and all channels off.
    DM->cdsLighting->Append();
    DM->cdsLightingFID->SetAsInteger(1);
    DM->cdsLightingFDELAY->SetAsInteger(100);
    DM->SetChannelsOff();
}

void TfrmMain::acSchemesDeleteExecute(TObject*)
{
    if (RefuseLastRow(DM->cdsSchemes, "Нельзя удалять последнюю схему !"))
        return;
    const std::string question = "Удалить схему '" + DM->cdsSchemesFNAME->AsString() + "' ?";
    // MB_DEFBUTTON2 makes No the default answer, so pressing Enter keeps the scheme.
    if (Application->MessageBox(question, kMessageCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
        DM->cdsSchemes->Delete();
}

void TfrmMain::acSchemesApplyAllExecute(TObject*)
{
    Apply(DM->cdsSchemes);
}

void TfrmMain::acSchemesCancelExecute(TObject*)
{
    DM->cdsSchemes->UndoLastChange(true);
}

void TfrmMain::acSchemesCancelAllExecute(TObject*)
{
    DM->cdsSchemes->CancelUpdates();
}

void TfrmMain::acSchemesApplyAllUpdate(TObject*)
{
    UpdateTableActions(DM->cdsSchemes, "Schemes");
}

// Steps.
void TfrmMain::acLightingAddExecute(TObject*)
{
    DM->cdsLighting->Append();
    DM->cdsLightingFID->SetAsInteger(NextId(DM->cdsLightingFMAXID));
    DM->cdsLightingFDELAY->SetAsInteger(100);
    DM->SetChannelsOff();
}

void TfrmMain::acLightingDeleteExecute(TObject*)
{
    if (!RefuseLastRow(DM->cdsLighting, "Нельзя удалять последнюю запись !"))
        DM->cdsLighting->Delete();
}

void TfrmMain::acLightingApplyAllExecute(TObject*)
{
    Apply(DM->cdsLighting);
}

void TfrmMain::acLightingCancelExecute(TObject*)
{
    DM->cdsLighting->UndoLastChange(true);
}

void TfrmMain::acLightingCancelAllExecute(TObject*)
{
    DM->cdsLighting->CancelUpdates();
}

void TfrmMain::acLightingApplyAllUpdate(TObject*)
{
    UpdateTableActions(DM->cdsLighting, "Lighting");
}

// Programme.
void TfrmMain::acProgrammAddExecute(TObject*)
{
    // The current scheme's id is read before the append and set on the new programme row, whose
    // count starts at 1.
    const Variant scheme = DM->cdsSchemesFSCHEME->Value();
    DM->cdsProgramm->Append();
    DM->cdsProgrammFID->SetAsInteger(NextId(DM->cdsProgrammFMAXID));
    DM->cdsProgrammFCOUNT->SetAsInteger(1);
    DM->cdsProgrammFSCHEME->SetValue(scheme);
}

void TfrmMain::acProgrammDeleteExecute(TObject*)
{
    if (!RefuseLastRow(DM->cdsProgramm, "Нельзя удалять последнюю запись !"))
        DM->cdsProgramm->Delete();
}

void TfrmMain::acProgrammApplyAllExecute(TObject*)
{
    Apply(DM->cdsProgramm);
}

void TfrmMain::acProgrammCancelExecute(TObject*)
{
    DM->cdsProgramm->UndoLastChange(true);
}

void TfrmMain::acProgrammCancelAllExecute(TObject*)
{
    DM->cdsProgramm->CancelUpdates();
}

void TfrmMain::acProgrammApplyAllUpdate(TObject*)
{
    UpdateTableActions(DM->cdsProgramm, "Programm");
}

// Time table.
void TfrmMain::acTimeAddExecute(TObject*)
{
    // Time rows get only an id.
    DM->cdsTime->Append();
    DM->cdsTimeFID->SetAsInteger(NextId(DM->cdsTimeFMaxID));
}

void TfrmMain::acTimeDeleteExecute(TObject*)
{
    if (!RefuseLastRow(DM->cdsTime, "Нельзя удалять последнюю запись !"))
        DM->cdsTime->Delete();
}

void TfrmMain::acTimeApplyAllExecute(TObject*)
{
    Apply(DM->cdsTime);
}

void TfrmMain::acTimeCancelExecute(TObject*)
{
    DM->cdsTime->UndoLastChange(true);
}

void TfrmMain::acTimeCancelAllExecute(TObject*)
{
    DM->cdsTime->CancelUpdates();
}

void TfrmMain::acTimeApplyAllUpdate(TObject*)
{
    UpdateTableActions(DM->cdsTime, "Time");
}

// Step commands.
void TfrmMain::acLightingInsertExecute(TObject*)
{
    TClientDataSet& steps = *DM->cdsLighting;
    if (steps.IsEmpty())
        return;
    // CheckBrowseMode posts a pending edit first, so that RecNo and FID are read from a saved row.
    steps.CheckBrowseMode();
    const int k = steps.RecNo();
    const int f = DM->cdsLightingFID->AsInteger();
    steps.Last();
    // The loop walks from the last row back to the current one, adding 1 to each FID; moving to
    // the prior row posts the edit. With FIDs 1, 2, 3, 4 and the cursor on row 2, 4 becomes 5, 3
    // becomes 4 and 2 becomes 3, and the row inserted before it takes FID 2. The RecNo <= 1 test
    // ends the walk at the first row.
    for (;;) {
        steps.Edit();
        DM->cdsLightingFID->SetAsInteger(DM->cdsLightingFID->AsInteger() + 1);
        if (steps.RecNo() == k || steps.RecNo() <= 1)
            break;
        steps.Prior();
    }
    // Insert places the new row before the current one.
    steps.Insert();
    DM->cdsLightingFID->SetAsInteger(f);
    DM->cdsLightingFDELAY->SetAsInteger(100);
    DM->SetChannelsOff();
    steps.Post();
}

void TfrmMain::MoveStep(bool Up)
{
    TClientDataSet& steps = *DM->cdsLighting;
    steps.CheckBrowseMode();
    const int k = steps.RecNo();
    // The first row cannot go up and the last cannot go down; nothing changes in those cases.
    if (steps.IsEmpty() || (Up && k <= 1) || (!Up && k >= steps.RecordCount()))
        return;
    const int f = DM->cdsLightingFID->AsInteger();
    steps.Edit();
    // The moving row first takes a free FID, the maximum plus one, so no two rows share an FID
    // while the neighbour takes its number.
    DM->cdsLightingFID->SetAsInteger(NextId(DM->cdsLightingFMAXID));
    // The neighbour takes this step's number ...
    steps.SetRecNo(Up ? k - 1 : k);
    steps.Edit();
    DM->cdsLightingFID->SetAsInteger(f);
    // ... and the moved step, now last, the one beside it.
    steps.Last();
    steps.Edit();
    DM->cdsLightingFID->SetAsInteger(Up ? f - 1 : f + 1);
    steps.Post();
}

void TfrmMain::acLightingMoveUpExecute(TObject*)
{
    MoveStep(true);
}

void TfrmMain::acLightingMoveDownExecute(TObject*)
{
    MoveStep(false);
}

void TfrmMain::acLightingSaveAsExecute(TObject*)
{
    std::string name;
    if (!InputQuery(" Lighting", "Введите название схемы ...", name))
        return;
    // The schemes table takes no scheme without a name: refused before
    // anything is added.
    if (name.empty()) {
        Application->MessageBox("Не задано название схемы !", kMessageCaption, MB_OK | MB_ICONERROR);
        return;
    }
    struct TCopiedStep {
        int Fid;
        int Delay;
        std::string Channels[16];
    };
    std::vector<TCopiedStep> copied;
    TClientDataSet& steps = *DM->cdsLighting;
    // Every step shown is copied, with its FID, its delay and the 16 channel values at index
    // channel - 1, before the scheme row is appended.
    for (steps.First(); !steps.Eof(); steps.Next()) {
        TCopiedStep step{DM->cdsLightingFID->AsInteger(), DM->cdsLightingFDELAY->AsInteger(), {}};
        for (int channel = 1; channel <= 16; ++channel)
            step.Channels[channel - 1] = DM->ChannelField(channel)->AsString();
        copied.push_back(step);
    }
    DM->cdsSchemes->Append();
    DM->cdsSchemesFSCHEME->SetAsInteger(NextId(DM->cdsSchemesFMAXID));
    DM->cdsSchemesFNAME->SetAsString(name);
    // The copies are appended after the new scheme row, in the order they were read and with their
    // FIDs unchanged.
    for (const TCopiedStep& step : copied) {
        steps.Append();
        DM->cdsLightingFID->SetAsInteger(step.Fid);
        DM->cdsLightingFDELAY->SetAsInteger(step.Delay);
        for (int channel = 1; channel <= 16; ++channel)
            DM->ChannelField(channel)->SetAsString(step.Channels[channel - 1]);
    }
}
