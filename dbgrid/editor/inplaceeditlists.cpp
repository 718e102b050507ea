// The data grid editor's drop-downs: the pick list, the lookup list (with
// the column's special row), the month calendar and the calculator;
// opening them under the editor, the keys they take while open, and closing
// them with or without their choice.
#include <algorithm>

#include "dbcontrols/comboitems.h"
#include "dbcontrols/dropdownplace.h"
#include "dbcontrols/extravaluerow.h"
#include "dbcontrols/popupcalculatorlt.h"
#include "dbcontrols/popuplistboxlt.h"
#include "dbcontrols/popupmonthcalendarlt.h"
#include "dbcontrols/sizegriplt.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/core/fieldkinds.h"
#include "dbgrid/editor/dbgridinplaceedit.h"
#include "dbgrid/lookup/columndropdownboxlt.h"
#include "dbgrid/lookup/popupdatagridlt.h"
#include "platform/data/datasource.h"
#include "platform/data/fields.h"
#include "platform/rtl/dateformat.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/floatformat.h"
#include "platform/rtl/strutils.h"
#include "platform/ui/shortcuts.h"
#include "platform/ui/widgetbridge.h"

namespace {
constexpr char32_t kEnter = 13;

bool IsNumericVariant(const Variant& Value)
{
    switch (Value.VarType()) {
    case TVarType::varInteger:
    case TVarType::varInt64:
    case TVarType::varDouble:
    case TVarType::varCurrency:
        return true;
    default:
        return false;
    }
}
} // namespace

// Creates the pick list on first use and returns the same instance on every later call. Its
// mouse-up and size-grip handlers are therefore wired only once.
TPopupListboxLt* TDBGridInplaceEdit::MakePickList()
{
    if (FPickList)
        return FPickList;
    FPickList = new TPopupListboxLt(this);   // owned by the editor
    FPickList->SetVisible(false);
    FPickList->SetParent(this);
    // A left-button release while the list is open closes it. The choice is accepted only when the
    // release point lies inside the list's client area, so letting go outside the list cancels.
    FPickList->SetOnMouseUp([this](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
        if (Button == mbLeft && FListShown)
            CloseUp(PtInRect(FPickList->ClientRect(), TPoint{X, Y}));
    });
    TSizeGripLt* grip = FPickList->SizeGrip();
    // Any handler the grip already had is kept and called first, so wrapping it does not drop the
    // grip's own resize behaviour. The flag set afterwards tells CloseUp to save the user's size
    // into the column.
    TNotifyEvent chained = grip->OnParentResized();
    grip->SetOnParentResized([this, chained](TObject* Sender) {
        if (chained)
            chained(Sender);
        FListSizedByUser = true;
    });
    return FPickList;
}

TPopupCalculatorLt* TDBGridInplaceEdit::CreateCalculator()
{
    // Created hidden and parented to the editor. ActiveList calls this once and keeps the result
    // in FCalculator.
    auto* calculator = new TPopupCalculatorLt(this);   // owned by the editor: it closes through CloseUp
    calculator->SetParent(this);
    calculator->Hide();
    return calculator;
}

// Picks the drop-down for the current edit style, creating the pick list, calendar or calculator
// lazily. Returns null when the style has no list. For the plain drop-down style it also returns
// null when the column has no bound field or the field is not numeric. DropDown, CloseUp and the
// key handlers treat null as having no list.
TWinControl* TDBGridInplaceEdit::ActiveList()
{
    const TColumnLt* column = Column();
    switch (FEditStyle) {
    case iesPickListLt:
        return MakePickList();
    case iesDataListLt:
        return PrepareDataList();
    case iesDateCalendarLt:
        if (!FCalendar) {
            FCalendar = new TPopupMonthCalendarLt(this);   // owned by the editor
            FCalendar->SetParent(this);
        }
        return FCalendar;
    case iesDropDownLt: {
        const TField* field = column ? column->BoundField() : nullptr;
        if (!field || !IsNumericType(field->DataType()))
            return nullptr;
        if (!FCalculator)
            FCalculator = CreateCalculator();
        return FCalculator;
    }
    default:
        return nullptr;
    }
}

TPopupDataGridLt* TDBGridInplaceEdit::PrepareDataList()
{
    const TColumnLt* column = Column();
    if (!column)
        return nullptr;
    // The lookup grid comes from the column, not the editor. Its close-up handler is attached only
    // when the column hands over a different grid than last time.
    TPopupDataGridLt* list = column->LookupPopupGrid();
    if (list != FDataList) {
        FDataList = list;
        list->SetOnPointerCloseUp([this](TObject*, bool Accept) { CloseUp(Accept); });
    }
    return list;
}

// Fills the lookup grid from the column before it shows. The editor's data source is made once,
// then pointed at the column's lookup dataset here; CloseUp detaches both again.
void TDBGridInplaceEdit::DropDownDataList()
{
    TColumnLt* column = Column();
    const TField* field = column->BoundField();
    TDataSet* lookup = column->LookupSourceDataSet();
    if (!FLookupSource)
        FLookupSource = std::make_unique<TDataSource>(nullptr);
    FLookupSource->SetDataSet(lookup);
    const TColumnDropDownBoxLt* box = column->DropDownBox();
    FDataList->SetColor(Color());
    FDataList->SetFont(Font());
    FDataList->SetSpecRow(column->DropDownSpecRow());
    // With 3 lookup records and DropDownRows 7, the list gets 3 rows. With 20 records, or with an
    // inactive or empty dataset (records 0), it gets the column's 7.
    const int records = lookup && lookup->Active() ? lookup->RecordCount() : 0;
    const int rows = records > 0 && records < column->DropDownRows() ? records : column->DropDownRows();
    FDataList->SetRowCount(rows);
    FDataList->SetShowTitles(column->DropDownShowTitles());
    FDataList->SetListSource(FLookupSource.get());
    FDataList->SetKeyField(field->LookupKeyFields());
    FDataList->SetListField(column->LookupDisplayFields());
    FDataList->SetUseMultiTitle(box->UseMultiTitle());
    // A positive DropDownWidth is used as is. -1 asks the list for the width its columns need, and
    // zero or any other negative value falls back to the editor width. The result is never
    // narrower than the editor.
    int width = column->DropDownWidth() > 0 ? column->DropDownWidth() : Width();
    if (column->DropDownWidth() == -1)
        width = FDataList->NeededWidth();
    FDataList->SetWidth(std::max(width, Width()));
    // The width decides whether a horizontal bar takes room under the rows:
    // the height is made to hold the rows again.
    FDataList->SetRowCount(rows);
    // Selects the record whose key the grid is editing, so the list opens on the current value.
    FDataList->SetSelectedKey(DBGrid()->EditKeyValue());
    FDataList->SetAutoFitColWidths(box->AutoFitColWidths());
}

// Writes the chosen key into the record; an error shows what the field
// holds (and a blank after it) before it passes on.
void TDBGridInplaceEdit::AcceptDataList(const Variant& Key, const std::string& Text)
{
    TCustomDBGridLt* grid = DBGrid();
    TColumnLt* column = Column();
    TField* field = column->BoundField();
    try {
        // When editing is refused, no key is written and the editor text is left as it stands.
        if (!GridAllowsEditing() || !column->CanEditValue(true))
            return;
        // The key goes to the grid before the text is shown. TellGridText then passes the shown
        // text on, and SelectAll highlights it.
        grid->SetEditKeyValue(Key);
        SetTextFromCode(Text);
        TellGridText();
        SelectAll();
    } catch (...) {
        SetTextFromCode((field ? field->Text() : std::string()) + " ");
        throw;
    }
}

void TDBGridInplaceEdit::PlaceList(TWinControl* List)
{
    TPoint topLeft;
    // Right-aligned under a mirrored grid.
    const bool mirrored = DBGrid() && DBGrid()->GridMirrored();
    PlaceDropDownBelowEditor(this, List, mirrored ? daRight : daLeft, topLeft);
    // Only the position comes from the placement helper; the list keeps the size its per-kind
    // setup gave it.
    List->SetBounds(topLeft.X, topLeft.Y, List->Width(), List->Height());
}

// Returns at once when a list is already open, or when there is no list or column. Otherwise it
// saves the text so a cancel can restore it and sizes the list through the step for its kind. It
// then shuts any open most-recently-used list without accepting, places the list below the editor
// and shows it.
void TDBGridInplaceEdit::DropDown()
{
    if (FListShown)
        return;
    TWinControl* list = ActiveList();
    if (!list || !Column())
        return;
    FTextBeforeDropDown = Text();
    // Set before the per-kind step so each starts from the editor width. The pick and lookup steps
    // may widen it, and the calendar step replaces it with its minimum size.
    list->SetWidth(Width());
    if (list == FPickList)
        DropDownPickList();
    else if (list == FDataList)
        DropDownDataList();
    else if (list == FCalendar)
        DropDownCalendar();
    else if (list == FCalculator)
        DropDownCalculator();
    if (MRUListDroppedDown())
        CloseUpMRUList(false);
    PlaceList(list);
    list->Show();
    // The size grip shows only if the column allows drop-down sizing. Clearing the user-sized
    // flags after Show discards resize notices raised while the list was sized and placed, so only
    // a later drag counts.
    if (list == FPickList) {
        FPickList->SizeGrip()->ShowGrip(Column()->DropDownSizing());
        FListSizedByUser = false;
    } else if (list == FDataList) {
        FDataList->SizeGrip()->ShowGrip(Column()->DropDownSizing());
        FDataList->SetSizeGripResized(false);
    }
    FListShown = true;
    // The first edit button is held down while the list is open; CloseUp releases it.
    if (!FButtonControls.empty())
        FButtonControls[0].EditButtonControl->SetAlwaysDown(true);
    FIsDroppedDown = true;
}

void TDBGridInplaceEdit::DropDownPickList()
{
    const TColumnLt* column = Column();
    TStrings* items = column->PickList();
    const bool keyed = column->HasKeyList();
    // With a key list, only items that have a key are offered: 5 picks and 3 keys give 3 items.
    const int count = keyed ? std::min(column->KeyList()->Count(), items->Count()) : items->Count();
    FPickList->SetColor(Color());
    FPickList->SetFont(Font());
    FPickList->SetImageList(column->ImageList());
    TCanvas canvas;
    canvas.SetFont(Font());
    FPickList->SetItemHeight(canvas.TextHeight("Wg"));
    FPickList->SetSourceItems(items);
    FPickList->SetCount(count);
    FPickList->SetRowCount(ComboDropDownRows(column->DropDownRows(), count));
    int widest = 0;
    for (int i = 0; i < count; ++i)
        widest = std::max(widest, canvas.TextWidth(items->Get(i)));
    const int wanted = column->DropDownWidth() > 0 ? column->DropDownWidth() : Width();
    // Takes the larger of the wanted width and the widest item plus 4 pixels and both frame edges.
    // Items 120 wide with a 1-pixel frame need 126, so a 100-pixel editor still gets a 126-pixel
    // list.
    FPickList->SetWidth(std::max(wanted, widest + 4 + 2 * FPickList->FrameWidth()));
    const TField* field = column->BoundField();
    // A null field selects nothing. Otherwise the item equal to the editor text is selected,
    // unless it lies past the keyed count and so is not offered.
    int selected = -1;
    if (field && !field->IsNull()) {
        selected = items->IndexOf(Text());
        if (selected >= count)
            selected = -1;
    }
    FPickList->SetItemIndex(selected);
}

void TDBGridInplaceEdit::DropDownCalendar()
{
    const TField* field = Column()->BoundField();
    FCalendar->SetColor(Color());
    FCalendar->SetFont(Font());
    // Starts from today. Empty text keeps today, and text that parses as a date replaces it.
    TDateTime date = Date();
    if (!Text().empty() && !TryStrToDate(Text(), date)) {
        // Text that is no date falls back to the field's value.
        const double value = field && !field->IsNull() ? field->AsFloat() : 0.0;
        // A field value of zero also counts as no date and gives today.
        date = value != 0.0 ? value : Date();
    }
    FCalendar->SetDate(date);
    // Sizing the calendar to its minimum rectangle overrides the width DropDown gave it.
    const TRect minimum = FCalendar->MinimumRect();
    FCalendar->SetBounds(0, 0, minimum.Width(), minimum.Height());
}

void TDBGridInplaceEdit::DropDownCalculator()
{
    double value = 0.0;
    if (!TryStrToFloat(Text(), value))
        value = 0.0;   // empty text and text that is no number start at 0
    IPopupValueEditorLt* editor = FCalculator;
    editor->SetValue(Variant(value));
    const TCustomDBGridLt* grid = DBGrid();
    editor->SetFlat(grid && grid->Flat());
    SetSelLength(0);
}

// Focus returns to the editor first, even when no list is open, so a focused list does not keep
// the keyboard. While FCloseLocked is set, the button is released but the list stays shown and
// FListShown stays true. Otherwise it releases mouse capture, saves a user-sized list's rows and
// width into the column, and reads the lookup choice. It then hides the list and either restores
// the saved text or hands over to the Accept method for the list's kind.
void TDBGridInplaceEdit::CloseUp(bool Accept)
{
    TWinControl* list = ActiveList();
    if (list && list->Focused() && CanFocus())
        SetFocus();
    if (!FListShown)
        return;
    if (!FButtonControls.empty())
        FButtonControls[0].EditButtonControl->SetAlwaysDown(false);
    if (FCloseLocked)
        return;
    if (GetCaptureControl() == list || GetCaptureControl() == this)
        ReleaseCapture();
    TColumnLt* column = Column();
    if (list == FPickList && FListSizedByUser && FPickList->ItemHeight() > 0) {
        // A client height of 160 with an item height of 16 stores 10 rows. The ItemHeight check
        // keeps a zero height from being divided by.
        column->SetDropDownRows((FPickList->ClientRect().Height()) / FPickList->ItemHeight());
        column->SetDropDownWidth(FPickList->Width());
    }
    Variant chosenKey = Variant::Null();
    std::string chosenText;
    if (list == FDataList) {
        // Key and text are read before the list is hidden and its source detached below.
        chosenKey = FDataList->SelectedKey();
        chosenText = FDataList->SelectedText();
        if (FDataList->SizeGripResized()) {
            column->SetDropDownRows(FDataList->RowCount());
            column->SetDropDownWidth(FDataList->Width());
        }
        // Moving the list's columns moved their special-row cells.
        const std::string cells = FDataList->SpecRow()->CellsText();
        if (cells != column->DropDownSpecRow()->CellsText())
            column->DropDownSpecRow()->SetCellsText(cells);
    }
    list->Hide();
    FIsDroppedDown = false;
    FListShown = false;
    if (list == FDataList) {
        // The lookup grid and the editor's data source let go of the lookup dataset until the next
        // drop-down connects them again.
        FDataList->SetListSource(nullptr);
        FLookupSource->SetDataSet(nullptr);
    }
    Invalidate();
    if (!Accept) {
        // Cancelling puts back the text DropDown saved, undoing any text ShowListSelection showed
        // while keys moved through the list.
        SetTextFromCode(FTextBeforeDropDown);
        return;
    }
    if (list == FDataList)
        AcceptDataList(chosenKey, chosenText);
    else if (list == FPickList)
        AcceptPickList();
    else if (list == FCalendar)
        AcceptCalendar();
    else if (list == FCalculator)
        AcceptCalculator();
}

void TDBGridInplaceEdit::AcceptPickList()
{
    TColumnLt* column = Column();
    TCustomDBGridLt* grid = DBGrid();
    const int index = FPickList->ItemIndex();
    // With no selection, a read-only editor or a column that refuses the value, the saved text
    // comes back. Otherwise the key at the same index becomes the grid's edit key when there is a
    // key list.
    if (index < 0 || ReadOnly() || !column->CanEditValue(true)) {
        SetTextFromCode(FTextBeforeDropDown);
        return;
    }
    const std::string item = column->PickList()->Get(index);
    if (column->HasKeyList())
        grid->SetEditKeyValue(Variant(column->KeyList()->Get(index)));
    SetTextFromCode(item);
    TellGridText();
    SelectAll();
    UpdateImageIndex();
}

void TDBGridInplaceEdit::AcceptCalendar()
{
    TColumnLt* column = Column();
    if (ReadOnly() || !column->CanEditValue(true))
        return;
    const TDateTime date = FCalendar->Date();
    // The column gets both the date's text and its date-time value. The editor then shows the
    // field's own text, so its formatting follows the field rather than DateToStr.
    column->StoreValue(DateToStr(date), Variant::FromDateTime(date), false);
    if (const TField* field = column->BoundField())
        SetTextFromCode(field->Text());
    SelectAll();
}

void TDBGridInplaceEdit::AcceptCalculator()
{
    TColumnLt* column = Column();
    IPopupValueEditorLt* editor = FCalculator;
    const Variant value = editor->GetValue();
    // A result that is not one of the numeric variant types is dropped without touching the text.
    if (ReadOnly() || !IsNumericVariant(value) || !column->CanEditValue(true))
        return;
    SetTextFromCode(FloatToStr(value.AsDouble()));
    TellGridText();
    SelectAll();
}

// Acts only in lookup style, when the column's special row is visible and the keystroke equals its
// shortcut. Returns true for any matching keystroke, even when editing is refused, so the key
// counts as handled. On a match the row's value becomes the edit key and its first cell the text.
// An open list's selection also moves to that value.
bool TDBGridInplaceEdit::SpecRowShortCut(unsigned Key, TShiftState Shift)
{
    TColumnLt* column = Column();
    if (FEditStyle != iesDataListLt || !column)
        return false;
    const TSpecRowLt* specRow = column->DropDownSpecRow();
    if (!specRow->Visible() || ShortCut(Key, Shift) != specRow->ShortCut())
        return false;
    if (!GridAllowsEditing() || !column->CanEditValue(true))
        return true;
    DBGrid()->SetEditKeyValue(specRow->Value());
    SetTextFromCode(specRow->CellTextAt(0));
    TellGridText();
    if (FDataList && FListShown)
        FDataList->SetSelectedKey(specRow->Value());
    SelectAll();
    return true;
}

// After a key moved through the open pick list, the editor shows its item.
void TDBGridInplaceEdit::ShowListSelection()
{
    // The lookup list comes first and its selected text is always shown. The pick list shows an
    // item only when one is selected.
    if (FListShown && FDataList && FDataList->Visible()) {
        SetTextFromCode(FDataList->SelectedText());
        return;
    }
    if (FListShown && FPickList && FPickList->Visible() && FPickList->ItemIndex() >= 0)
        SetTextFromCode(Column()->PickList()->Get(FPickList->ItemIndex()));
}

// Returns true and sets Key to 0 when it used the key. An open calculator gets Escape and Enter.
// Enter or Escape without Alt closes an open list, with Enter accepting. Ctrl+Enter opens a closed
// one, and Alt+Up or Alt+Down toggles. While a list is open, page and arrow keys without Shift,
// Ctrl+Home or Ctrl+End, and Left or Right on the calendar are forwarded to the list, and the
// editor text follows its selection.
bool TDBGridInplaceEdit::HandleDropDownKey(unsigned& Key, TShiftState Shift)
{
    TWinControl* list = ActiveList();
    if (!list)
        return false;
    const bool alt = Shift.Contains(ssAlt);
    const bool ctrl = Shift.Contains(ssCtrl);
    const auto consume = [&] {
        Key = 0;
        return true;
    };
    if (FListShown && list == FCalculator) {
        if (Key == VK_ESCAPE) {
            FCalculator->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
            return consume();
        }
        // Keys other than Escape and Enter return false, so they reach the editor while the
        // calculator is open.
        if (Key != VK_RETURN)
            return false;
        // Enter is sent as a typed character, so the calculator handles it instead of the list
        // closing here.
        FCalculator->Perform(WM_CHAR, kEnter, 0);
        return consume();
    }
    if (FListShown && !alt && (Key == VK_RETURN || Key == VK_ESCAPE)) {
        CloseUp(Key == VK_RETURN);
        return consume();
    }
    if (!FListShown && ctrl && Key == VK_RETURN) {
        DropDown();
        return consume();
    }
    if (alt && (Key == VK_UP || Key == VK_DOWN)) {
        if (FListShown)
            CloseUp(true);
        else
            DropDown();
        return consume();
    }
    if (!FListShown)
        return false;
    // With Shift held, these keys stay with the editor.
    const bool paging = (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && !Shift.Contains(ssShift);
    const bool ends = ctrl && (Key == VK_HOME || Key == VK_END);
    const bool sideways = list == FCalendar && (Key == VK_LEFT || Key == VK_RIGHT);
    if (!paging && !ends && !sideways)
        return false;
    list->Perform(WM_KEYDOWN, Key, 0);
    ShowListSelection();
    return consume();
}

bool TDBGridInplaceEdit::HandleDropDownChar(char32_t& Key)
{
    TWinControl* list = ActiveList();
    // Printable ASCII (32 to 126) goes to an open calculator and is consumed.
    if (FListShown && list == FCalculator && Key >= 32 && Key <= 126) {
        FCalculator->Perform(WM_CHAR, Key, 0);
        Key = 0;
        return true;
    }
    const TColumnLt* column = Column();
    // A character from 32 up opens a closed list when the column auto-drops. It is not consumed,
    // so it still reaches the editor.
    if (list && !FListShown && Key >= 32 && column && column->AutoDropDown())
        DropDown();
    return false;
}
