/*
 * A find dialog for a grid. It lists the grid's searchable columns plus an all-columns item,
 * collects the text, matching mode, direction and options, and passes them to the grid's
 * LocateText. A single dialog is shared: the first open creates it with the application as owner,
 * and later opens reuse it. Execute must run before any search, because it binds the grid, fills
 * the columns and resets the first-try flag; that flag makes an undirected search cover all
 * records at first and go downward after a hit. When the grid component is freed, the dialog drops
 * its grid pointer and closes.
 */
#include "dbgrid/filter/dbgridltfinddlg.h"

#include <algorithm>

#include "dbcontrols/dbcheckboxlt.h"
#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/ltinterfaces.h"
#include "dbgrid/filter/locatetext.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/reader.h"
#include "platform/ui/application.h"
#include "platform/ui/keys.h"

// Registers the handlers by name so that the form description read in the constructor can bind its
// events to them.
LT_IMPLEMENT_CLASS(TDBGridLtFindDlg, TForm)
{
    P.Method("FormCreate", &TDBGridLtFindDlg::FormCreate);
    P.Method("FormKeyDown", &TDBGridLtFindDlg::FormKeyDown);
    P.Method("bFindClick", &TDBGridLtFindDlg::bFindClick);
    P.Method("bCancelClick", &TDBGridLtFindDlg::bCancelClick);
    P.Method("cbFindInChange", &TDBGridLtFindDlg::cbFindInChange);
    P.Method("cbTextChange", &TDBGridLtFindDlg::cbTextChange);
}

namespace {
const char* const kAllColumns = "<All>";
const char* const kUp = "Вверх";
const char* const kDown = "Вниз";

// True only for an active dataset whose memory table has its tree view mode on.
bool TreeModeActive(TDataSet* DataSet)
{
    IMemTableLt* memTable = DataSet && DataSet->Active() ? Supports<IMemTableLt>(DataSet) : nullptr;
    return memTable && memTable->GetTreeViewModeActive();
}
} // namespace

// The freed callback is hooked before the form is read. OnCreate is fired by hand once the
// description is loaded.
TDBGridLtFindDlg::TDBGridLtFindDlg(TComponent* AOwner) : TForm(AOwner)
{
    FGridComponent.SetOnFreed([this] { GridFreed(); });
    ReadComponentFromText(*this, DBGridLtFindDlgDescription, "DBGridLtFindDlg");
    if (OnCreate())
        OnCreate()(this);
}

TDBGridLtFindDlg::~TDBGridLtFindDlg()
{
    DestroyComponents();
}

// Controls are found by name. cbMatchinType starts at its first item, and the full height is
// recorded so Execute can restore it.
void TDBGridLtFindDlg::FormCreate(TObject*)
{
    cbText = ComponentByName<TDBComboBoxLt>(*this, "cbText");
    cbFindIn = ComponentByName<TDBComboBoxLt>(*this, "cbFindIn");
    cbMatchinType = ComponentByName<TDBComboBoxLt>(*this, "cbMatchinType");
    cbFindDirection = ComponentByName<TDBComboBoxLt>(*this, "cbFindDirection");
    dbcTreeFindRange = ComponentByName<TDBComboBoxLt>(*this, "dbcTreeFindRange");
    cbCharCase = ComponentByName<TDBCheckBoxLt>(*this, "cbCharCase");
    cbUseFormat = ComponentByName<TDBCheckBoxLt>(*this, "cbUseFormat");
    lblTreeFindRange = ComponentByName<TLabel>(*this, "lblTreeFindRange");
    bFind = ComponentByName<TButton>(*this, "bFind");
    bCancel = ComponentByName<TButton>(*this, "bCancel");
    cbMatchinType->SetItemIndex(0);
    FInitialHeight = Height();
}

void TDBGridLtFindDlg::Execute(IFindDialogGridLt* Grid, const std::string& Text, bool Modal,
                               const std::vector<TFindColumnLt>& ColumnFields, const std::string&)
{
    // Without tree mode, the client area is cut at the top of the tree range combo, so the combo
    // and everything below it are out of view.
    const bool tree = Grid && TreeModeActive(Grid->FindDataSet());
    if (tree)
        SetHeight(FInitialHeight);
    else
        SetClientHeight(dbcTreeFindRange->Top());
    lblTreeFindRange->SetVisible(tree);
    dbcTreeFindRange->SetVisible(tree);
    cbText->SetText(Text);
    FGrid = Grid;
    FGridComponent.Set(Grid ? Grid->GridComponent() : nullptr);
    FillColumns(ColumnFields);
    FFirstTry = true;
    // A dialog that is still showing is hidden before it is shown again in the requested mode.
    if (Visible())
        Hide();
    SetActiveControl(cbText);
    // Selects the all-columns item when no current column was found, and resets the first-try
    // flag.
    cbFindInChange(this);
    if (Modal) {
        SetFormStyle(fsNormal);
        ShowModal();
    } else {
        SetFormStyle(fsStayOnTop);
        Show();
        cbText->SetFocus();
    }
}

void TDBGridLtFindDlg::GridFreed()
{
    FGrid = nullptr;
    if (Visible())
        Close();
}

// Columns given by the caller win, and an empty list falls back to the grid's own. The all-columns
// item is appended last, so its index equals the column count.
void TDBGridLtFindDlg::FillColumns(const std::vector<TFindColumnLt>& ColumnFields)
{
    FColumns = ColumnFields;
    if (FColumns.empty() && FGrid)
        FColumns = FGrid->FindColumns();
    TStrings* items = cbFindIn->Items();
    items->BeginUpdate();
    items->Clear();
    for (const TFindColumnLt& column : FColumns)
        items->AddObject(column.Caption, column.Column);
    items->Add(kAllColumns);
    items->EndUpdate();
    cbFindIn->SetKeyItems(items);
    const TObject* current = FGrid ? FGrid->CurrentFindColumn() : nullptr;
    // With no current column, or one not in the list, the index is -1, and cbFindInChange later
    // selects the last item.
    cbFindIn->SetItemIndex(current ? items->IndexOfObject(current) : -1);
}

// Any index outside the column entries, -1 and the last item included, means all columns.
bool TDBGridLtFindDlg::AllColumnsSelected() const
{
    return cbFindIn->ItemIndex() < 0 || cbFindIn->ItemIndex() >= static_cast<int>(FColumns.size());
}

void TDBGridLtFindDlg::cbFindInChange(TObject* Sender)
{
    if (cbFindIn->ItemIndex() < 0)
        cbFindIn->SetItemIndex(cbFindIn->Items()->Count() - 1);
    cbTextChange(Sender);
}

void TDBGridLtFindDlg::cbTextChange(TObject*)
{
    FFirstTry = true;
}

// Direction comes from the combo text compared with kUp and kDown. Holding Ctrl turns Up into Down
// and anything else into Up. After a hit, an all-records search goes on downward.
int TDBGridLtFindDlg::SearchDirection() const
{
    const std::string direction = cbFindDirection->Text();
    int result = direction == kUp ? ltdUpLt : direction == kDown ? ltdDownLt : ltdAllLt;
    if (KeyboardShiftState().Contains(ssCtrl))
        result = result == ltdUpLt ? ltdDownLt : ltdUpLt;
    else if (result == ltdAllLt && !FFirstTry)
        result = ltdDownLt;
    return result;
}

// The pattern joins the history list once. The search runs only with an active dataset, and the
// first-try flag clears only on a hit.
void TDBGridLtFindDlg::bFindClick(TObject*)
{
    const std::string pattern = cbText->Text();
    if (!pattern.empty() && cbText->Items()->IndexOf(pattern) < 0)
        cbText->Items()->Add(pattern);
    TDataSet* dataSet = FGrid ? FGrid->FindDataSet() : nullptr;
    if (!dataSet || !dataSet->Active())
        return;
    unsigned options = 0;
    if (!cbCharCase->Checked())
        options |= ltoCaseInsensitiveLt;
    if (cbUseFormat->Checked())
        options |= ltoUseFormatLt;
    const bool all = AllColumnsSelected();
    if (all)
        options |= ltoAllColumnsLt;
    const std::string fieldName =
        all ? std::string() : FColumns[static_cast<std::size_t>(cbFindIn->ItemIndex())].FieldName;
    // With no matching mode chosen, the first mode (0) is used.
    const int matching = std::max(cbMatchinType->ItemIndex(), 0);
    if (FGrid->LocateText(fieldName, Variant(dbcTreeFindRange->Text()), matching, SearchDirection(), options, pattern))
        FFirstTry = false;
}

// Enter and Esc go to the active control first when it wants them. Esc closes only a modeless
// dialog.
void TDBGridLtFindDlg::FormKeyDown(TObject*, unsigned& Key, TShiftState)
{
    if (Key != VK_RETURN && Key != VK_ESCAPE)
        return;
    if (TWinControl* active = ActiveControl(); active && active->Perform(CM_WANTSPECIALKEY, Key) != 0)
        return;
    if (Key == VK_ESCAPE && !Modal())
        Close();
    else if (Key == VK_RETURN)
        bFindClick(this);
    cbText->SetModified(false);
}

void TDBGridLtFindDlg::bCancelClick(TObject*)
{
    Close();
}

namespace {
// The one shared dialog instance, held in a function-local static.
TComponentRef<TDBGridLtFindDlg>& FindDialog()
{
    static TComponentRef<TDBGridLtFindDlg> dialog;
    return dialog;
}
} // namespace

TDBGridLtFindDlg* DBGridLtFindDlg()
{
    return FindDialog().Get();
}

void OpenDBGridLtFindDlg(IFindDialogGridLt* Grid, const std::string& Text, const std::string& FieldName,
                         const std::vector<TFindColumnLt>& ColumnFields, bool Modal)
{
    // Created on the first call with the application as owner; every later call reuses it.
    if (!FindDialog())
        FindDialog().Set(new TDBGridLtFindDlg(Application));
    FindDialog()->Execute(Grid, Text, Modal, ColumnFields, FieldName);
}
