// Fitting columns to their contents: each column becomes as wide as its
// widest title and cell text, measured as painting shows them over the
// whole dataset.
#include <algorithm>
#include <vector>

#include "dbcontrols/buttonpaint.h"
#include "dbgrid/core/colcellparamslt.h"
#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/controlsdisabled.h"
#include "dbgrid/core/dbgridlt.h"
#include "platform/ui/imglist.h"

namespace {
// Pixels added to every measured width as room around the text; in a cell it is also added again
// after an image shown beside the text.
constexpr int kTextMargin = 4;

// The last level of a multi-level caption.
std::string LeafCaption(const std::string& Caption)
{
    // The text after the last '|' is kept, so "A|B|C" gives "C"; a caption without a bar is
    // returned whole.
    const std::size_t bar = Caption.rfind('|');
    return bar == std::string::npos ? Caption : Caption.substr(bar + 1);
}
} // namespace

// A title with an image is as wide as the image plus the margin, and its caption is not measured;
// otherwise a fresh canvas measures the caption in the title's font, using only the leaf level
// when titles are multi-level.
int TCustomDBGridLt::TitleTextWidth(TColumnLt* Column)
{
    TColumnTitleLt& title = *Column->Title();
    // The margin must leave room for the sort marker: with a marker 16 pixels wide it becomes 18
    // instead of 4.
    const int margin = std::max(kTextMargin, title.SortMarkerWidth() + 2);
    if (TitleImages() && title.ImageIndex() >= 0)
        return TitleImages()->Width() + margin;
    TCanvas canvas;
    canvas.Font()->Assign(title.Font());
    const std::string text = FUseMultiTitle ? LeafCaption(title.Caption()) : title.Caption();
    // A vertical caption runs along the column's height, so its text height is what it needs
    // across the column.
    const int extent = title.Orientation() == tohVertical ? canvas.TextHeight(text) : canvas.TextWidth(text);
    return extent + margin;
}

// Measures the current record only: the edit button, tree indent and image are added to the margin
// first, and check-box and key-image columns end there with their glyph width, since they show no
// text.
int TCustomDBGridLt::CellTextWidth(TColumnLt* Column, TCanvas& Canvas)
{
    int width = kTextMargin;
    if (Column->AlwaysShowEditButton())
        width += Column->EditButtonsWidth();
    width += TreeIndent(Column, CurrentDataRow());
    const TCustomImageList* images = Column->ImageList();
    if (images && Column->ShowImageAndText())
        width += images->Width() + kTextMargin;
    switch (Column->ColumnKind()) {
    case ckKeyImagesLt:
        return width + (images ? images->Width() : 0);
    case ckCheckBoxesLt:
        return width + DefaultCheckBoxWidth();
    default:
        break;
    }
    TColCellParamsLt params;
    Column->FillCellParams(&params);
    // State is emptied and Row set to 0 before the handler runs, so each record is measured under
    // the same state.
    params.State = {};
    params.Row = 0;
    // The handler takes the background by reference; this copy takes its change and the change is
    // dropped.
    TColor background = params.Background;
    DoGetCellParams(Column, params.Font.get(), background, params.State);
    Canvas.Font()->Assign(params.Font.get());
    return width + Canvas.TextWidth(params.Text);
}

// Each width starts at its title's width; then every record from First to Eof can only raise it,
// and the dataset's position is restored from a bookmark both after the walk and when a
// measurement throws.
void TCustomDBGridLt::OptimizeColsWidth(const TColumnsLtList& ColumnsToOptimize)
{
    if (ColumnsToOptimize.Count() == 0)
        return;
    std::vector<int> widths;
    for (TColumnLt* column : ColumnsToOptimize)
        widths.push_back(TitleTextWidth(column));
    // Without a ready data link or with an empty dataset, the titles alone decide the widths.
    TDataSet* dataSet = DataLinkReady() ? FDataLink->DataSet() : nullptr;
    if (dataSet && !dataSet->IsEmpty()) {
        TCanvas canvas;
        const TControlsDisabled disabled(dataSet);
        const std::string saved = dataSet->Bookmark();
        try {
            for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
                for (int i = 0; i < ColumnsToOptimize.Count(); ++i)
                    widths[static_cast<std::size_t>(i)] = std::max(
                        widths[static_cast<std::size_t>(i)], CellTextWidth(ColumnsToOptimize.Items(i), canvas));
        } catch (...) {
            dataSet->GotoBookmark(saved);
            throw;
        }
        dataSet->GotoBookmark(saved);
    }
    // Layout is bracketed only when FAutoFitColWidths is off, and the same test closes the bracket
    // on the throwing path, so Begin and End stay paired.
    if (!FAutoFitColWidths)
        BeginLayout();
    try {
        for (int i = 0; i < ColumnsToOptimize.Count(); ++i)
            ColumnsToOptimize.Items(i)->SetWidth(widths[static_cast<std::size_t>(i)]);
    } catch (...) {
        if (!FAutoFitColWidths)
            EndLayout();
        throw;
    }
    if (!FAutoFitColWidths)
        EndLayout();
}
