// Incremental search: typed characters looked up at the beginning of the
// current column's display text by the grid's text search, with a time-out
// that ends the search.
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/engine/inplaceedit.h"
#include "dbgrid/filter/locatetext.h"
#include "platform/data/field.h"
#include "platform/rtl/strutils.h"
#include "platform/ui/clipbrd.h"
#include "platform/ui/keys.h"
#include "platform/ui/qtsignals.h"

namespace {
// Both strings are upper-cased. An empty prefix always matches, and a prefix longer than the text
// never does.
bool StartsWithIgnoringCase(const std::string& Text, const std::string& Prefix)
{
    const std::string text = AnsiUpperCase(Text), prefix = AnsiUpperCase(Prefix);
    return text.compare(0, prefix.size(), prefix) == 0;
}
} // namespace

// A search over all records first accepts the current cell when it already starts with Text, so
// typing more of a matching value keeps the record. Otherwise the search runs down, or up for
// ltdUpLt, from the field start.
bool TCustomDBGridLt::InplaceSearchStep(const std::string& Text, TLocateTextDirectionLt Direction)
{
    TColumnLt* column = SelectedColumn();
    if (!column || !column->BoundField())
        return false;
    if (Direction == ltdAllLt && StartsWithIgnoringCase(column->CellText(), Text))
        return true;
    // Through the data service, as the find dialog searches: a dataset
    // registered with a search of its own does it.
    return LocateText(column->FieldName(), Variant(), ltmFieldStartLt, Direction == ltdUpLt ? ltdUpLt : ltdDownLt,
                      ltoCaseInsensitiveLt | ltoUseFormatLt, Text);
}

// Appends Text and looks the result up. On a hit, the search text is taken from the found cell,
// cut to the typed length, so its case follows the data: typing "ab" that finds "Abc" stores "Ab".
// A miss keeps the old text, which drops the new character.
void TCustomDBGridLt::StartInplaceSearch(const std::string& Text, unsigned TimeOut,
                                         TLocateTextDirectionLt Direction)
{
    if (!DataLinkReady() || !SelectedColumn())
        return;
    if (!FInplaceSearching) {
        FInplaceSearching = true;
        // The time-out handler is set once, when a search begins, and it ends the search.
        FInplaceSearchTimer.SetOnTimer([this] { Guarded(this, [this] { StopInplaceSearch(); }); });
    }
    HideEditor();
    const std::string wanted = FInplaceSearchText + Text;
    // An empty search text, as after Ctrl+F with nothing typed, does not search.
    if (!wanted.empty() && InplaceSearchStep(wanted, Direction))
        FInplaceSearchText = Utf8Copy(SelectedColumn()->CellText(), 1, Utf8Length(wanted));
    RepaintRow(Row());
    // Each step restarts the timer. A zero time-out leaves it stopped, so the search lasts until a
    // key ends it.
    FInplaceSearchTimer.Stop();
    if (TimeOut > 0)
        FInplaceSearchTimer.Start(TimeOut);
}

// Ending clears the text and repaints the row; the data editor returns if the grid always shows
// it.
void TCustomDBGridLt::StopInplaceSearch()
{
    if (!FInplaceSearching)
        return;
    FInplaceSearching = false;
    FInplaceSearchTimer.Stop();
    FInplaceSearchText.clear();
    RepaintRow(Row());
    if (FOptions.Contains(dgAlwaysShowEditor))
        ShowEditor();
}

// Handles keys only while a search runs.
bool TCustomDBGridLt::InplaceSearchKeyDown(unsigned Key, TShiftState Modifiers)
{
    const bool ctrl = Modifiers == TShiftState{ssCtrl};
    if (!FInplaceSearching)
        return false;
    // The time-out is kept only if the timer was running, so a search that started without one
    // stays without one.
    const unsigned timeOut = FInplaceSearchTimer.Running() ? kInplaceSearchTimeOut : 0;
    // Enter, Esc or F2 with no modifiers end the search.
    if (Modifiers.Empty() && (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_F2)) {
        StopInplaceSearch();
        return true;
    }
    // Ctrl+Enter and Ctrl+Shift+Enter look for the next match of the same text, down or up.
    if (Key == VK_RETURN && ctrl) {
        StartInplaceSearch({}, timeOut, ltdDownLt);
        return true;
    }
    if (Key == VK_RETURN && Modifiers == TShiftState{ssCtrl, ssShift}) {
        StartInplaceSearch({}, timeOut, ltdUpLt);
        return true;
    }
    // Backspace drops the last character without searching again.
    if (Key == VK_BACK && Modifiers.Empty()) {
        FInplaceSearchText = Utf8Copy(FInplaceSearchText, 1, Utf8Length(FInplaceSearchText) - 1);
        RepaintRow(Row());
        return true;
    }
    // Ctrl+V and Shift+Insert add the clipboard text as if it were typed.
    if ((ctrl && Key == 'V') || (Modifiers == TShiftState{ssShift} && Key == VK_INSERT)) {
        StartInplaceSearch(Clipboard()->AsText(), timeOut, ltdAllLt);
        return true;
    }
    return false;
}

// Ctrl+F starts a search without a time-out (dghIncSearch) or opens the
// find dialog (dghDialogFind), from a running search with its text.
bool TCustomDBGridLt::FindKeyDown(unsigned Key, TShiftState Modifiers)
{
    if (Key != 'F' || Modifiers != TShiftState{ssCtrl})
        return false;
    if (FOptionsLt.Contains(dghIncSearch) && !FInplaceSearching) {
        StartInplaceSearch({}, 0, ltdAllLt);
        return true;
    }
    if (!FOptionsLt.Contains(dghDialogFind))
        return true;
    const std::string text = FInplaceSearchText;
    StopInplaceSearch();
    ShowFindDialog(text, false);
    return true;
}

void TCustomDBGridLt::KeyPress(char32_t& Key)
{
    // Enter can be turned into Tab before anything else handles it.
    if (Key == VK_RETURN && FOptionsLt.Contains(dghEnterAsTab))
        Key = VK_TAB;
    // Without an always-shown editor, Enter makes the data link update the record.
    if (Key == VK_RETURN && !FOptions.Contains(dgAlwaysShowEditor) && DataLinkReady())
        FDataLink->UpdateRecord();
    if (TreeKeyPress(Key))
        Key = 0;
    TCustomGridLt::KeyPress(Key);
    if (!DataLinkReady() || Key == 0)
        return;
    // Space on a check or image cell steps its value, backwards with Shift.
    if (Key == U' ' && IsCheckOrImageCell(Col())) {
        StepCellValue(!KeyboardShiftState().Contains(ssShift));
        Key = 0;
        return;
    }
    // Control characters, and datasets not in browse state, never start a search.
    if (Key < 32 || FDataLink->DataSet()->State() != dsBrowse)
        return;
    TColumnLt* column = SelectedColumn();
    const bool editorShown = InplaceEditor() && InplaceEditor()->Visible();
    // A typed character searches while a search runs, when incremental search is on and the column
    // cannot be edited, or when incremental search is preferred and no editor is shown.
    if (FInplaceSearching || (FOptionsLt.Contains(dghIncSearch) && column && !column->CanEditValue(false)) ||
        (FOptionsLt.Contains(dghPreferIncSearch) && !editorShown)) {
        // A search that Ctrl+F started runs without a time-out.
        const bool timed = !FInplaceSearching || FInplaceSearchTimer.Running();
        StartInplaceSearch(Utf32ToUtf8(std::u32string(1, Key)), timed ? kInplaceSearchTimeOut : 0, ltdAllLt);
        Key = 0;
    }
}
