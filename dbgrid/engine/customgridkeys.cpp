// The grid's keyboard and the life cycle of its in-place editor.
#include <algorithm>

#include <QWidget>

#include "dbgrid/engine/customgridlt.h"
#include "dbgrid/engine/inplaceedit.h"

// ---- the editor -------------------------------------------------------------

TInplaceEdit* TCustomGridLt::CreateEditor()
{
    return new TInplaceEdit(this);
}

// The editor shows only with goEditing on, goRowSelect off, editor mode set, not designing and a
// widget bridge present. After that it needs goAlwaysShowEditor or keyboard focus on the grid or
// its editor.
bool TCustomGridLt::CanEditShow()
{
    if (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect) || !FEditorMode || Designing() ||
        !HasBridge())
        return false;
    return FOptions.Contains(goAlwaysShowEditor) || IsActiveControl();
}

namespace {
// Whether the control is the one its window gives the keyboard to, the
// window active or not: focusing it on a click counts before the window
// system has made the window active.
bool IsWindowFocus(const TWinControl& Control)
{
    const QWidget* widget = Control.Widget();
    return widget->window()->focusWidget() == widget;
}
} // namespace

bool TCustomGridLt::IsActiveControl() const
{
    // Focus on the editor counts as focus on the grid, so typing in the editor keeps the grid
    // active.
    return IsWindowFocus(*this) || (FInplaceEdit && IsWindowFocus(*FInplaceEdit));
}

std::string TCustomGridLt::GetEditText(int, int)
{
    return {};
}

void TCustomGridLt::SetEditText(int, int, const std::string&) {}

std::string TCustomGridLt::GetEditMask(int, int)
{
    return {};
}

int TCustomGridLt::GetEditLimit()
{
    return 0;
}

bool TCustomGridLt::CanEditAcceptKey(char32_t)
{
    return true;
}

bool TCustomGridLt::CanGridAcceptKey(unsigned, TShiftState)
{
    return true;
}

bool TCustomGridLt::CanEditModify()
{
    // Set by LoadEditor from the editor's maximum length; a length of -1 marks the cell as not
    // modifiable.
    return FCanEditModify;
}

void TCustomGridLt::LoadEditor()
{
    // The position is recorded before loading, so HideEditor later writes the text back to this
    // cell.
    FEditorPos = FCurrent;
    FInplaceEdit->UpdateContents();
    FCanEditModify = FInplaceEdit->MaxLength() != -1;
    FInplaceEdit->SelectAll();
}

// Creates the editor on first need. When the current cell has moved away from the editor's cell,
// it hides the editor, which writes its text back, and loads it again for the new cell. The editor
// is then moved onto the current cell's bounds.
void TCustomGridLt::UpdateEdit()
{
    if (!CanEditShow())
        return;
    if (!FInplaceEdit) {
        FInplaceEdit = CreateEditor();
        FInplaceEdit->SetGrid(this);
        LoadEditor();
    } else if (FEditorPos != FCurrent) {
        HideEditor();
        LoadEditor();
    }
    if (CanEditShow())
        FInplaceEdit->Move(CellBounds(FCurrent.X, FCurrent.Y));
}

void TCustomGridLt::ShowEditor()
{
    FEditorMode = true;
    UpdateEdit();
}

void TCustomGridLt::HideEditor()
{
    if (!FInplaceEdit)
        return;
    // FEditorPos is cleared before the write-back, so a later UpdateEdit always reloads. The range
    // check skips a position left stale by smaller counts.
    const TGridCoordLt pos = FEditorPos;
    FEditorPos = {-1, -1};
    // FHidingEditor is true only while the editor hides itself, and the editor is hidden even when
    // SetEditText throws.
    const auto hide = [this] {
        FHidingEditor = true;
        FInplaceEdit->HideEditor();
        FHidingEditor = false;
    };
    try {
        if (pos.X >= 0 && pos.Y >= 0 && pos.X < FColCount && pos.Y < FRowCount)
            SetEditText(pos.X, pos.Y, FInplaceEdit->Text());
    } catch (...) {
        hide();
        throw;
    }
    hide();
}

void TCustomGridLt::SetEditorMode(bool Value)
{
    if (!Value) {
        FEditorMode = false;
        HideEditor();
        return;
    }
    ShowEditor();
    // Turning editor mode on also clears the editor's selection.
    if (FInplaceEdit && FInplaceEdit->Visible())
        FInplaceEdit->Deselect();
}

// ---- moving the anchor --------------------------------------------------------

void TCustomGridLt::MoveAnchor(const TGridCoordLt& Cell)
{
    // With editing on or range select off, moving the anchor just focuses the cell. Otherwise only
    // the anchor moves, stretching the selection; with row select the anchor spans to the last
    // column.
    if (!FOptions.Contains(goRangeSelect) || FOptions.Contains(goEditing)) {
        FocusCell(Cell.X, Cell.Y, true, true);
        return;
    }
    const TGridRectLt old = Selection();
    FAnchor = Cell;
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FColCount - 1;
    ScrollToShow(Cell.X, Cell.Y);
    RepaintSelectionChange(old, Selection());
}

// Direction bits are 1 left, 2 right, 4 up and 8 down, so 10 moves right and down. Left and up
// stop at the first frozen fixed cell.
void TCustomGridLt::TimedScroll(unsigned Direction)
{
    TGridCoordLt anchor = FAnchor;
    if (Direction & 1)
        anchor.X = std::max(anchor.X - 1, FFixedCols - FFrozenCols);
    if (Direction & 2)
        anchor.X = std::min(anchor.X + 1, FColCount - 1);
    if (Direction & 4)
        anchor.Y = std::max(anchor.Y - 1, FFixedRows - FFrozenRows);
    if (Direction & 8)
        anchor.Y = std::min(anchor.Y + 1, FRowCount - 1);
    if (anchor != FAnchor)
        MoveAnchor(anchor);
}

// ---- the keyboard -------------------------------------------------------------

void TCustomGridLt::KeyDown(unsigned& Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    // A refused key is zeroed, so no case below fires; the clamping still runs.
    if (!CanGridAcceptKey(Key, Shift))
        Key = 0;
    const TGridAxisLt h = HorzAxis(), v = VertAxis();
    const int pageWidth = h.PageSize(), pageHeight = v.PageSize();
    const bool rowSelect = FOptions.Contains(goRowSelect);
    // Mirrored, Left goes to the next column and Right to the previous.
    if (GridMirrored() && !rowSelect && (Key == VK_LEFT || Key == VK_RIGHT))
        Key = Key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    TGridCoordLt cell = FCurrent, top = FTopLeft;
    // With Ctrl, PgUp goes to the top shown row and PgDn to the last fully shown one. Home and End
    // go to the first scrollable cell and the last cell. Left and Right page by columns, and Up
    // and Down scroll without moving the cell.
    if (Shift.Contains(ssCtrl)) {
        switch (Key) {
        case VK_PRIOR: cell.Y = FTopLeft.Y; break;
        case VK_NEXT: cell.Y = v.LastFullShown; break;
        case VK_HOME: cell = {FFixedCols, FFixedRows}; break;
        case VK_END: cell = {FColCount - 1, FRowCount - 1}; break;
        case VK_LEFT:
        case VK_RIGHT:
            if (!rowSelect) {
                const int step = Key == VK_LEFT ? -pageWidth : pageWidth;
                cell.X += step;
                top.X += step;
            }
            break;
        case VK_UP: --top.Y; break;
        case VK_DOWN: ++top.Y; break;
        default: break;
        }
    } else {
        switch (Key) {
        case VK_TAB:
            if (!Shift.Contains(ssAlt)) {
                const bool back = Shift.Contains(ssShift);
                Shift.Exclude(ssShift);
                const TGridCoordLt start = cell;
                // Tab wraps to the first scrollable column of the next row, and from the last row
                // back to the first. With 5 columns and 1 fixed, Tab from column 4 of row 2 goes
                // to column 1 of row 3. The loop stops on a tab stop or when it is back in the
                // starting column.
                do {
                    cell.X += back ? -1 : 1;
                    if (cell.X >= FColCount) {
                        cell.X = FFixedCols;
                        cell.Y = cell.Y + 1 >= FRowCount ? FFixedRows : cell.Y + 1;
                    } else if (cell.X < FFixedCols) {
                        cell.X = FColCount - 1;
                        cell.Y = cell.Y - 1 < FFixedRows ? FRowCount - 1 : cell.Y - 1;
                    }
                } while (!TabStops(cell.X) && cell.X != start.X);
            }
            break;
        case VK_PRIOR:
            cell.Y -= pageHeight;
            top.Y -= pageHeight;
            break;
        case VK_NEXT:
            cell.Y += pageHeight;
            top.Y += pageHeight;
            break;
        // With row select, Home, End, Left and Right move between rows instead of columns.
        case VK_HOME: (rowSelect ? cell.Y : cell.X) = rowSelect ? FFixedRows : FFixedCols; break;
        case VK_END: (rowSelect ? cell.Y : cell.X) = rowSelect ? FRowCount - 1 : FColCount - 1; break;
        case VK_LEFT: (rowSelect ? cell.Y : cell.X) -= 1; break;
        case VK_RIGHT: (rowSelect ? cell.Y : cell.X) += 1; break;
        case VK_UP: --cell.Y; break;
        case VK_DOWN: ++cell.Y; break;
        case VK_F2: SetEditorMode(true); break;
        default: break;
        }
    }
    top.X = std::clamp(top.X, FFixedCols, std::max(FFixedCols, h.LastScrollPosition()));
    top.Y = std::clamp(top.Y, FFixedRows, std::max(FFixedRows, v.LastScrollPosition()));
    if (top != FTopLeft)
        MoveTopLeft(top.X, top.Y);
    cell.X = std::clamp(cell.X, FFixedCols - FFrozenCols, FColCount - 1);
    cell.Y = std::clamp(cell.Y, FFixedRows - FFrozenRows, FRowCount - 1);
    if (cell != FCurrent) {
        // Holding Shift leaves the anchor in place, so the move extends the selection; UpdateEdit
        // then moves the editor along.
        FocusCell(cell.X, cell.Y, !Shift.Contains(ssShift), true);
        UpdateEdit();
        Click();
    }
}
