/*
 * Keeps a grid's counts (normal, fixed, frozen and contra), its per-column widths and tab stops,
 * its per-row heights, and its current cell, anchor and top-left cell, and turns them into pixel
 * geometry. Each extent array stays empty while every entry has the default. The first stored
 * value fills it to the full count, contra entries included. TGridAxisLt is rebuilt from these
 * fields on each geometry call. Changes repaint and update the scroll bars, and the virtual
 * notification hooks are called after moves and size changes.
 */
#include "dbgrid/engine/customgridlt.h"

#include <algorithm>

#include <QWidget>

#include "dbgrid/engine/inplaceedit.h"
#include "platform/rtl/classbuilder.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"

LT_IMPLEMENT_CLASS(TCustomGridLt, TCustomControl) {}

namespace {
// Upper bound on an extent array's entries, checked before any resize or insert.
constexpr int kMaxCellCount = 134217725;

[[noreturn]] void GridError(const char* Message)
{
    throw EInvalidGridOperationLt(Message);
}

const char* const kIndexOutOfRange = "Grid index out of range";

// Resizes a materialised extent array (an empty one stays empty).
void ResizeExtents(std::vector<int>& Array, int NewCount, int Default)
{
    // Both checks run even for an empty array, so impossible counts are rejected whether or not
    // anything is stored.
    if (NewCount < 0)
        GridError("Too many rows or columns deleted");
    if (NewCount > kMaxCellCount)
        GridError("Grid too large for operation");
    if (!Array.empty())
        Array.resize(static_cast<std::size_t>(NewCount), Default);
}

// The entry at Index of an array of Count entries that may still be empty.
int ExtentAt(const std::vector<int>& Array, int Count, int Default, int Index)
{
    if (Index < 0 || Index >= Count)
        GridError(kIndexOutOfRange);
    // An empty array means every entry has the default. With a default width of 64, ColWidths(3)
    // returns 64 until some width is stored.
    return Array.empty() ? Default : Array[static_cast<std::size_t>(Index)];
}

// Stores an entry, giving an empty array its Count entries first; false when
// the entry held the value already.
bool StoreExtent(std::vector<int>& Array, int Count, int Default, int Index, int Value)
{
    // Storing the default into an empty array still fills the array and reports a change. An index
    // out of range throws through ExtentAt.
    if (ExtentAt(Array, Count, Default, Index) == Value && !Array.empty())
        return false;
    if (Array.empty())
        Array.assign(static_cast<std::size_t>(Count), Default);
    Array[static_cast<std::size_t>(Index)] = Value;
    return true;
}

// An index after moving the entry at From to To.
int Renumbered(int Index, int From, int To)
{
    // Moving 2 to 5 turns 2 into 5 and 3, 4, 5 into 2, 3, 4. Indices outside that span stay as
    // they are.
    if (Index == From)
        return To;
    if (From < To && Index > From && Index <= To)
        return Index - 1;
    if (From > To && Index >= To && Index < From)
        return Index + 1;
    return Index;
}
} // namespace

TCustomGridLt::TCustomGridLt(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks});
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    SetBounds(0, 0, FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
    // Timer ticks run AutoScrollTick through Guarded.
    FScrollTimer.SetOnTimer([this] { Guarded(this, [this] { AutoScrollTick(); }); });
}

TCustomGridLt::~TCustomGridLt() = default;

TGridLineColorsLt* TCustomGridLt::LineColors() const
{
    // Made on first read through the overridable CreateGridLineColors; the const_cast lets this
    // const getter store it.
    if (!FLineColors)
        FLineColors = const_cast<TCustomGridLt*>(this)->CreateGridLineColors();
    return FLineColors.get();
}

std::unique_ptr<TGridLineColorsLt> TCustomGridLt::CreateGridLineColors()
{
    return std::make_unique<TGridLineColorsLt>(this);
}

// ---- counts -----------------------------------------------------------------

void TCustomGridLt::SetColCount(int Value)
{
    // At least one column is kept, and fixed columns are reduced so one scrollable column remains.
    // With contra columns, the change is spliced in at the end of the normal columns so the contra
    // entries after them stay in place. Going from 10 to 8 columns with 2 contra erases entries 8
    // and 9.
    Value = std::max(Value, 1);
    if (Value == FColCount)
        return;
    if (FFixedCols >= Value)
        SetFixedCols(Value - 1);
    if (FContraColCount > 0)
        InsertDeleteSpan(std::min(Value, FColCount), Value - FColCount, true);
    else
        SetCounts(Value, FRowCount);
}

void TCustomGridLt::SetRowCount(int Value)
{
    Value = std::max(Value, 1);
    if (Value == FRowCount)
        return;
    if (FFixedRows >= Value)
        SetFixedRows(Value - 1);
    if (FContraRowCount > 0)
        InsertDeleteSpan(std::min(Value, FRowCount), Value - FRowCount, false);
    else
        SetCounts(FColCount, Value);
}

void TCustomGridLt::SetCounts(int NewColCount, int NewRowCount)
{
    const int oldCols = FColCount, oldRows = FRowCount;
    // If any array cannot take the new size, all three are set back to the old sizes, the counts
    // are not changed, and the error is rethrown.
    try {
        ResizeExtents(FColWidths, NewColCount + FContraColCount, FDefaultColWidth);
        ResizeExtents(FTabStops, NewColCount + FContraColCount, 1);
        ResizeExtents(FRowHeights, NewRowCount + FContraRowCount, FDefaultRowHeight);
    } catch (...) {
        ResizeExtents(FColWidths, oldCols + FContraColCount, FDefaultColWidth);
        ResizeExtents(FTabStops, oldCols + FContraColCount, 1);
        ResizeExtents(FRowHeights, oldRows + FContraRowCount, FDefaultRowHeight);
        Invalidate();
        throw;
    }
    FColCount = NewColCount;
    FRowCount = NewRowCount;
    // Positions past the new last column or row move onto it; with 4 rows left, a current row of 6
    // becomes 3.
    const auto clamp = [this](TGridCoordLt& c) {
        c.X = std::min(c.X, FColCount - 1);
        c.Y = std::min(c.Y, FRowCount - 1);
    };
    const TGridCoordLt oldCurrent = FCurrent;
    clamp(FCurrent);
    clamp(FAnchor);
    clamp(FTopLeft);
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FColCount - 1;
    SizeChanged(oldCols, oldRows);
    Invalidate();
    // A current cell taken away moves to the last one left, and the editor
    // that stood on it no longer shows there.
    if (FCurrent != oldCurrent)
        FocusCell(FCurrent.X, FCurrent.Y, true, true);
    UpdateScrollBars();
}

void TCustomGridLt::SetFixedCount(int Value, bool Columns)
{
    // The fixed count must leave at least one non-fixed cell. The frozen count is cut to it, and
    // every position resets to the first scrollable cell.
    if (Value < 0)
        GridError(kIndexOutOfRange);
    if (Columns && Value >= FColCount)
        GridError("Fixed column count must be less than column count");
    if (!Columns && Value >= FRowCount)
        GridError("Fixed row count must be less than row count");
    (Columns ? FFixedCols : FFixedRows) = Value;
    int& frozen = Columns ? FFrozenCols : FFrozenRows;
    frozen = std::min(frozen, Value);
    ResetPositions();
    Invalidate();
    UpdateScrollBars();
}

void TCustomGridLt::SetFixedCols(int Value)
{
    SetFixedCount(Value, true);
}

void TCustomGridLt::SetFixedRows(int Value)
{
    SetFixedCount(Value, false);
}

void TCustomGridLt::SetFrozenCols(int Value)
{
    // Frozen cells are the fixed ones that can still be reached. With 2 fixed columns and 1
    // frozen, the current column may go down to 1.
    FFrozenCols = std::clamp(Value, 0, FFixedCols);
    Invalidate();
}

void TCustomGridLt::SetFrozenRows(int Value)
{
    FFrozenRows = std::clamp(Value, 0, FFixedRows);
    Invalidate();
}

void TCustomGridLt::ResetPositions()
{
    FCurrent = {FFixedCols, FFixedRows};
    FAnchor = FCurrent;
    if (FOptions.Contains(goRowSelect))
        FAnchor.X = FColCount - 1;
    FTopLeft = {FFixedCols, FFixedRows};
    FHorzPixelOffset = 0;
}

void TCustomGridLt::SetContraColCount(int Value)
{
    if (Value < 0)
        GridError("FContraColCount can not be negative.");
    if (Value != FContraColCount)
        ChangeContraCounts(Value, FContraRowCount);
}

void TCustomGridLt::SetContraRowCount(int Value)
{
    if (Value < 0)
        GridError("FContraRowCount can not be negative.");
    if (Value != FContraRowCount)
        ChangeContraCounts(FContraColCount, Value);
}

void TCustomGridLt::ChangeContraCounts(int NewContraCols, int NewContraRows)
{
    const int oldCols = FContraColCount, oldRows = FContraRowCount;
    try {
        ResizeExtents(FColWidths, FColCount + NewContraCols, FDefaultColWidth);
        ResizeExtents(FTabStops, FColCount + NewContraCols, 1);
        ResizeExtents(FRowHeights, FRowCount + NewContraRows, FDefaultRowHeight);
    } catch (...) {
        ResizeExtents(FColWidths, FColCount + oldCols, FDefaultColWidth);
        ResizeExtents(FTabStops, FColCount + oldCols, 1);
        ResizeExtents(FRowHeights, FRowCount + oldRows, FDefaultRowHeight);
        Invalidate();
        throw;
    }
    FContraColCount = NewContraCols;
    FContraRowCount = NewContraRows;
    Invalidate();
    UpdateScrollBars();
}

// First may range from 0 to the count. A positive Amount inserts default entries and a negative
// one erases them. Positions inside an erased span move to First and later ones shift by Amount,
// then stay between the fixed count and the new last index. With 10 rows, deleting 3 at 4 turns a
// current row of 5 into 4 and a current row of 8 into 5.
void TCustomGridLt::InsertDeleteSpan(int First, int Amount, bool Columns)
{
    const int count = Columns ? FColCount : FRowCount;
    if (First < 0 || First > count)
        GridError(kIndexOutOfRange);
    const int newCount = count + Amount;
    if (newCount < First)
        GridError("Too many rows or columns deleted");
    if (newCount + (Columns ? FContraColCount : FContraRowCount) > kMaxCellCount)
        GridError("Grid too large for operation");
    const int oldCols = FColCount, oldRows = FRowCount;
    const auto splice = [&](std::vector<int>& array, int fill) {
        if (array.empty())
            return;
        const auto at = array.begin() + First;
        if (Amount > 0)
            array.insert(at, static_cast<std::size_t>(Amount), fill);
        else
            array.erase(at, at - Amount);
    };
    if (Columns) {
        splice(FColWidths, FDefaultColWidth);
        splice(FTabStops, 1);
        FColCount = newCount;
    } else {
        splice(FRowHeights, FDefaultRowHeight);
        FRowCount = newCount;
    }
    const auto moved = [&](int pos) {
        if (Amount < 0 && pos >= First && pos < First - Amount)
            pos = First;
        else if (pos >= First)
            pos += Amount;
        return std::clamp(pos, Columns ? FFixedCols : FFixedRows, newCount - 1);
    };
    const TGridCoordLt oldCurrent = FCurrent;
    int& current = Columns ? FCurrent.X : FCurrent.Y;
    const int newCurrent = moved(current);
    int& anchor = Columns ? FAnchor.X : FAnchor.Y;
    anchor = moved(anchor);
    int& top = Columns ? FTopLeft.X : FTopLeft.Y;
    top = moved(top);
    // Until FocusCell runs, the current index is only kept inside the new count, so FocusCell
    // repaints a valid old cell.
    current = std::min(current, newCount - 1);
    Invalidate();
    SizeChanged(oldCols, oldRows);
    if (newCurrent != (Columns ? oldCurrent.X : oldCurrent.Y))
        FocusCell(Columns ? newCurrent : FCurrent.X, Columns ? FCurrent.Y : newCurrent, true, true);
    UpdateScrollBars();
}

// ---- extents ----------------------------------------------------------------

int TCustomGridLt::ColWidths(int Index) const
{
    // The index covers the contra columns as well, through FullColCount.
    return ExtentAt(FColWidths, FullColCount(), FDefaultColWidth, Index);
}

int TCustomGridLt::RowHeights(int Index) const
{
    return ExtentAt(FRowHeights, FullRowCount(), FDefaultRowHeight, Index);
}

bool TCustomGridLt::TabStops(int Index) const
{
    return ExtentAt(FTabStops, FullColCount(), 1, Index) != 0;
}

void TCustomGridLt::SetColWidth(int Index, int Value)
{
    // Widths are capped at kMaxColumnWidth. Notification and repaint happen only when the stored
    // value changed.
    if (!StoreExtent(FColWidths, FullColCount(), FDefaultColWidth, Index, std::min(Value, kMaxColumnWidth)))
        return;
    ColWidthsChanged();
    Invalidate();
    UpdateScrollBars();
}

void TCustomGridLt::SetRowHeight(int Index, int Value)
{
    if (!StoreExtent(FRowHeights, FullRowCount(), FDefaultRowHeight, Index, Value))
        return;
    RowHeightsChanged();
    Invalidate();
    UpdateScrollBars();
}

void TCustomGridLt::SetTabStop(int Index, bool Value)
{
    // Neither notifies nor repaints.
    StoreExtent(FTabStops, FullColCount(), 1, Index, Value ? 1 : 0);
}

void TCustomGridLt::SetDefaultRowHeight(int Value)
{
    // Any change drops every per-row height. It returns early only when nothing is stored and the
    // default is unchanged.
    if (Value == FDefaultRowHeight && FRowHeights.empty())
        return;
    FDefaultRowHeight = Value;
    FRowHeights.clear();
    RowHeightsChanged();
    Invalidate();
    UpdateScrollBars();
}

void TCustomGridLt::SetDefaultColWidth(int Value)
{
    Value = std::min(Value, kMaxColumnWidth);
    if (Value == FDefaultColWidth && FColWidths.empty())
        return;
    FDefaultColWidth = Value;
    FColWidths.clear();
    ColWidthsChanged();
    Invalidate();
    UpdateScrollBars();
}

void TCustomGridLt::DefineProperties(TFiler& Filer)
{
    TCustomControl::DefineProperties(Filer);
    if (!FSaveCellExtents)
        return;
    // Written only when the array is filled, and only for the normal count, not contra entries.
    // Reading stores each value by position, which fills the array.
    const auto define = [&](const char* name, bool columns) {
        Filer.DefineProperty(
            name,
            [this, columns](TReader& reader) {
                reader.ReadListBegin();
                for (int i = 0; !reader.EndOfList(); ++i) {
                    const int value = static_cast<int>(reader.ReadInteger());
                    columns ? SetColWidth(i, value) : SetRowHeight(i, value);
                }
                reader.ReadListEnd();
            },
            [this, columns](TWriter& writer) {
                writer.WriteListBegin();
                for (int i = 0; i < (columns ? FColCount : FRowCount); ++i)
                    writer.WriteInteger(columns ? ColWidths(i) : RowHeights(i));
                writer.WriteListEnd();
            },
            !(columns ? FColWidths : FRowHeights).empty());
    };
    define("ColWidths", true);
    define("RowHeights", false);
}

// ---- looks ------------------------------------------------------------------

void TCustomGridLt::SetGridLineWidth(int Value)
{
    if (Value == FGridLineWidth)
        return;
    FGridLineWidth = Value;
    Invalidate();
    UpdateScrollBars();
}

void TCustomGridLt::SetOptions(TGridOptionsLt Value)
{
    // Row select always drops goAlwaysShowEditor. Outside editor mode, the editor shows or hides
    // with that option.
    if (Value.Contains(goRowSelect))
        Value.Exclude(goAlwaysShowEditor);
    if (Value == FOptions)
        return;
    FOptions = Value;
    if (!FEditorMode && FOptions.Contains(goAlwaysShowEditor))
        ShowEditor();
    else if (!FEditorMode)
        HideEditor();
    if (FOptions.Contains(goRowSelect))
        FocusCell(FCurrent.X, FCurrent.Y, true, false);
    Invalidate();
    UpdateScrollBars();
}

void TCustomGridLt::SetScrollBars(TScrollStyle Value)
{
    if (Value == FScrollBars)
        return;
    FScrollBars = Value;
    UpdateScrollBars();
    Invalidate();
}

void TCustomGridLt::SetBorderStyle(TFormBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    UpdateScrollBars();
    Invalidate();
}

void TCustomGridLt::SetFixedColor(TColor Value)
{
    if (Value == FFixedColor)
        return;
    FFixedColor = Value;
    Invalidate();
}

void TCustomGridLt::SetFlat(bool Value)
{
    if (Value == FFlat)
        return;
    FFlat = Value;
    CalcFlatColors();
    FlatChanged();
    Invalidate();
}

void TCustomGridLt::CalcFlatColors()
{
    // A flat grid draws its 3D frame in gray, otherwise in black.
    FFrame3DColor = FFlat ? clGray : clBlack;
}

void TCustomGridLt::SetDefaultDrawing(bool Value)
{
    if (Value == FDefaultDrawing)
        return;
    FDefaultDrawing = Value;
    Invalidate();
}

// ---- positions --------------------------------------------------------------

TGridRectLt TCustomGridLt::Selection() const
{
    // The anchor and current cell may lie either way round; this orders them into left, top, right
    // and bottom.
    return {std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
            std::max(FAnchor.Y, FCurrent.Y)};
}

bool TCustomGridLt::SelectCell(int, int)
{
    return true;
}

void TCustomGridLt::SetCol(int Value)
{
    if (Value == FCurrent.X)
        return;
    FocusCell(Value, FCurrent.Y, true, true);
    UpdateEdit();
    Click();
}

void TCustomGridLt::SetRow(int Value)
{
    if (Value == FCurrent.Y)
        return;
    FocusCell(FCurrent.X, Value, true, true);
    UpdateEdit();
    Click();
}

void TCustomGridLt::FocusCell(int ACol, int ARow, bool MoveAnchor, bool Show)
{
    // Throws for a cell outside the normal counts, while SelectCell can refuse a valid one. The
    // editor hides unless goAlwaysShowEditor is set. The anchor follows unless extending a range
    // selection. With row select, the current column goes to the first scrollable one and the
    // anchor to the last column.
    if (ACol < 0 || ARow < 0 || ACol >= FColCount || ARow >= FRowCount)
        GridError(kIndexOutOfRange);
    if (!SelectCell(ACol, ARow))
        return;
    const TGridRectLt oldSelection = Selection();
    const TGridCoordLt oldCurrent = FCurrent;
    FCurrent = {ACol, ARow};
    if (!FOptions.Contains(goAlwaysShowEditor))
        HideEditor();
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) {
        FAnchor = FCurrent;
        if (FOptions.Contains(goRowSelect))
            FAnchor.X = FColCount - 1;
    }
    if (FOptions.Contains(goRowSelect))
        FCurrent.X = FFixedCols;
    if (Show)
        ScrollToShow(FCurrent.X, FCurrent.Y);
    RepaintSelectionChange(oldSelection, Selection());
    RepaintCell(oldCurrent.X, oldCurrent.Y);
    RepaintCell(FCurrent.X, FCurrent.Y);
}

void TCustomGridLt::ScrollToShow(int ACol, int ARow)
{
    const TGridAxisLt h = HorzAxis(), v = VertAxis();
    TGridCoordLt top = FTopLeft;
    // An index that is fixed or out of range leaves its axis alone. One before the first shown
    // becomes the first shown, and one past the last fully shown becomes the first index from
    // which it shows in full.
    const auto keep = [](const TGridAxisLt& axis, int index, int& first) {
        if (index < axis.FixedCount || index >= axis.Count)
            return;
        if (index < axis.FirstShown)
            first = index;
        else if (index > axis.LastFullShown)
            first = axis.FirstShowingFully(index);
    };
    keep(h, ACol, top.X);
    keep(v, ARow, top.Y);
    MoveTopLeft(top.X, top.Y);
}

void TCustomGridLt::SetFirstShownCol(int Value)
{
    MoveTopLeft(Value, FTopLeft.Y);
}

void TCustomGridLt::SetFirstShownRow(int Value)
{
    MoveTopLeft(FTopLeft.X, Value);
}

void TCustomGridLt::MoveTopLeft(int ACol, int ARow)
{
    // Clamped to the scrollable range; when the position changes, a visible editor moves with its
    // cell.
    const TGridCoordLt top{std::clamp(ACol, FFixedCols, FColCount - 1), std::clamp(ARow, FFixedRows, FRowCount - 1)};
    if (top == FTopLeft)
        return;
    FTopLeft = top;
    Invalidate();
    UpdateScrollBars();
    if (FEditorMode && FInplaceEdit && FInplaceEdit->Visible())
        FInplaceEdit->Move(CellBounds(FCurrent.X, FCurrent.Y));
    TopLeftChanged();
}

// ---- geometry ---------------------------------------------------------------

int TCustomGridLt::BorderWidth() const
{
    // The sunken edge takes two pixels; the flat border and the plain one
    // without Ctl3D take one.
    if (FBorderStyle == bsNone)
        return 0;
    return Ctl3D() && !FFlat ? 2 : 1;
}

TRect TCustomGridLt::ClientRect() const
{
    const int border = BorderWidth();
    TRect r = Rect(border, border, Width() - border, Height() - border);
    if (FVertBar && FVertBar->Visible()) {
        if (UseRightToLeftScrollBar())
            r.Left += FVertBar->Width();
        else
            r.Right -= FVertBar->Width();
    }
    if (FHorzBar && FHorzBar->Visible())
        r.Bottom -= FHorzBar->Height();
    // The right and bottom edges are never allowed before the left and top, so a tiny grid gets an
    // empty rectangle rather than a negative one.
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    return r;
}

TGridAxisLt TCustomGridLt::MakeAxis(bool Vertical) const
{
    const TRect client = ClientRect();
    TGridAxisLt a;
    const bool lines = Vertical ? FOptions.Contains(goFixedHorzLine) || FOptions.Contains(goHorzLine)
                                : FOptions.Contains(goFixedVertLine) || FOptions.Contains(goVertLine);
    // Line width counts only when the options draw lines along that axis.
    a.LineWidth = lines ? FGridLineWidth : 0;
    if (Vertical) {
        a.Extents = &FRowHeights;
        a.DefaultExtent = FDefaultRowHeight;
        a.FixedCount = FFixedRows;
        a.FrozenCount = FFrozenRows;
        a.Count = FRowCount;
        a.ContraCount = FContraRowCount;
        a.FirstShown = FTopLeft.Y;
        a.Origin = client.Top;
        a.ClientExtent = client.Height();
    } else {
        a.Extents = &FColWidths;
        a.DefaultExtent = FDefaultColWidth;
        a.FixedCount = FFixedCols;
        a.FrozenCount = FFrozenCols;
        a.Count = FColCount;
        a.ContraCount = FContraColCount;
        a.FirstShown = FTopLeft.X;
        // The only column of a one-column grid scrolls by pixels.
        a.Origin = client.Left - (FullColCount() == 1 ? FHorzPixelOffset : 0);
        a.ClientExtent = client.Right - a.Origin;
    }
    a.Calc();
    return a;
}

TGridAxisLt TCustomGridLt::HorzAxis() const
{
    return MakeAxis(false);
}

TGridAxisLt TCustomGridLt::VertAxis() const
{
    return MakeAxis(true);
}

int TCustomGridLt::LogicalX(int X) const
{
    if (!GridMirrored())
        return X;
    const TRect client = ClientRect();
    // Mirrors inside the client area: with a client from 0 to 200, X 10 maps to 189.
    return client.Left + client.Right - 1 - X;
}

TRect TCustomGridLt::MirrorRect(const TRect& R) const
{
    if (!GridMirrored() || IsRectEmpty(R))
        return R;
    const TRect client = ClientRect();
    return Rect(client.Left + client.Right - R.Right, R.Top, client.Left + client.Right - R.Left, R.Bottom);
}

TRect TCustomGridLt::CellBounds(int ACol, int ARow) const
{
    const TGridAxisLt h = HorzAxis(), v = VertAxis();
    const int x = h.CellStart(ACol), y = v.CellStart(ARow);
    // A negative start from the axis gives an empty rectangle.
    if (x < 0 || y < 0)
        return {};
    return MirrorRect(Rect(x, y, x + h.Extent(ACol), y + v.Extent(ARow)));
}

TRect TCustomGridLt::CellBounds(const TGridRectLt& Cells) const
{
    TRect r;
    if (!HorzAxis().ShownInterval(Cells.Left, Cells.Right, r.Left, r.Right) ||
        !VertAxis().ShownInterval(Cells.Top, Cells.Bottom, r.Top, r.Bottom))
        return {};
    TRect shown;
    IntersectRect(shown, r, ClientRect());
    return MirrorRect(shown);
}

TGridCoordLt TCustomGridLt::MouseToCell(int X, int Y) const
{
    const int col = HorzAxis().CellAt(LogicalX(X)), row = VertAxis().CellAt(Y);
    // Both parts become -1 when either axis finds no cell.
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

void TCustomGridLt::InvalidateCells(const TRect& R)
{
    if (HasBridge() && !IsRectEmpty(R))
        Widget()->update(R.Left, R.Top, R.Width(), R.Height());
}

void TCustomGridLt::RepaintCell(int ACol, int ARow)
{
    InvalidateCells(CellBounds(ACol, ARow));
}

void TCustomGridLt::RepaintRect(const TGridRectLt& Cells)
{
    InvalidateCells(CellBounds(Cells));
}

void TCustomGridLt::RepaintColumn(int ACol)
{
    InvalidateCells(CellBounds(TGridRectLt{ACol, 0, ACol, FullRowCount() - 1}));
}

void TCustomGridLt::RepaintSelectionChange(const TGridRectLt& Old, const TGridRectLt& New)
{
    if (Old == New)
        return;
    RepaintRect(Old);
    RepaintRect(New);
}

// ---- moving and removing ----------------------------------------------------

void TCustomGridLt::MoveExtent(std::vector<int>& Array, int FromIndex, int ToIndex)
{
    // Moves one entry and shifts the ones between. For [a,b,c,d], moving 1 to 3 gives [a,c,d,b],
    // and moving 3 to 1 gives [a,d,b,c].
    if (Array.empty())
        return;
    const auto from = Array.begin() + FromIndex, to = Array.begin() + ToIndex;
    if (FromIndex < ToIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

void TCustomGridLt::MoveColumn(int FromIndex, int ToIndex)
{
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FColCount || ToIndex >= FColCount)
        GridError(kIndexOutOfRange);
    if (FromIndex == ToIndex)
        return;
    MoveExtent(FColWidths, FromIndex, ToIndex);
    MoveExtent(FTabStops, FromIndex, ToIndex);
    // The current cell, anchor and editor position are renumbered so they stay on the same column;
    // the top-left column is not.
    FCurrent.X = Renumbered(FCurrent.X, FromIndex, ToIndex);
    FAnchor.X = Renumbered(FAnchor.X, FromIndex, ToIndex);
    if (FEditorPos.X >= 0)
        FEditorPos.X = Renumbered(FEditorPos.X, FromIndex, ToIndex);
    RepaintRect({std::min(FromIndex, ToIndex), 0, std::max(FromIndex, ToIndex), FullRowCount() - 1});
    ColumnMoved(FromIndex, ToIndex);
    if (!FColWidths.empty())
        ColWidthsChanged();
    UpdateEdit();
}

void TCustomGridLt::MoveRow(int FromIndex, int ToIndex)
{
    if (FromIndex < 0 || ToIndex < 0 || FromIndex >= FRowCount || ToIndex >= FRowCount)
        GridError(kIndexOutOfRange);
    if (FromIndex == ToIndex)
        return;
    MoveExtent(FRowHeights, FromIndex, ToIndex);
    FCurrent.Y = Renumbered(FCurrent.Y, FromIndex, ToIndex);
    FAnchor.Y = Renumbered(FAnchor.Y, FromIndex, ToIndex);
    if (FEditorPos.Y >= 0)
        FEditorPos.Y = Renumbered(FEditorPos.Y, FromIndex, ToIndex);
    RepaintRect({0, std::min(FromIndex, ToIndex), FullColCount() - 1, std::max(FromIndex, ToIndex)});
    RowMoved(FromIndex, ToIndex);
    if (!FRowHeights.empty())
        RowHeightsChanged();
    UpdateEdit();
}

void TCustomGridLt::RemoveColumn(int Index)
{
    // Moving the column last first lets the count shrink drop it while the contra entries after it
    // are kept.
    MoveColumn(Index, FColCount - 1);
    SetColCount(FColCount - 1);
}

void TCustomGridLt::RemoveRow(int Index)
{
    MoveRow(Index, FRowCount - 1);
    SetRowCount(FRowCount - 1);
}

// ---- notifications ------------------------------------------------------------

void TCustomGridLt::ColumnMoved(int, int) {}
// Empty hooks, called after the change each one names.
void TCustomGridLt::RowMoved(int, int) {}
void TCustomGridLt::TopLeftChanged() {}
void TCustomGridLt::ColWidthsChanged() {}
void TCustomGridLt::RowHeightsChanged() {}
void TCustomGridLt::SizeChanged(int, int) {}
