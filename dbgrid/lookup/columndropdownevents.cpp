// A lookup column's events of its drop-down list: they are the events of
// the column's popup grid "DataList".
#include "dbgrid/core/columnlt.h"
#include "dbgrid/lookup/popupdatagridlt.h"

TCheckTitleLtBtnEvent TColumnLt::OnDropDownBoxCheckButton() const
{
    // Each getter reads the popup grid only when FLookupPopupGrid is already set, giving an empty
    // event otherwise, so reading a handler never goes through LookupPopupGrid().
    return FLookupPopupGrid ? FLookupPopupGrid->OnCheckButton() : TCheckTitleLtBtnEvent();
}

void TColumnLt::SetOnDropDownBoxCheckButton(TCheckTitleLtBtnEvent Value)
{
    // Each setter calls LookupPopupGrid() instead of testing the field, so unlike the getters it
    // does not stop on a null FLookupPopupGrid; the handler is moved into the popup grid.
    LookupPopupGrid()->SetOnCheckButton(std::move(Value));
}

TDrawColumnLtCellEvent TColumnLt::OnDropDownBoxDrawColumnCell() const
{
    // Same pattern: an empty draw-cell handler until the popup grid exists.
    return FLookupPopupGrid ? FLookupPopupGrid->OnDrawColumnCell() : TDrawColumnLtCellEvent();
}

void TColumnLt::SetOnDropDownBoxDrawColumnCell(TDrawColumnLtCellEvent Value)
{
    LookupPopupGrid()->SetOnDrawColumnCell(std::move(Value));
}

TGetCellLtParamsEvent TColumnLt::OnDropDownBoxGetCellParams() const
{
    // Empty cell-parameter handler while there is no popup grid.
    return FLookupPopupGrid ? FLookupPopupGrid->OnGetCellParams() : TGetCellLtParamsEvent();
}

void TColumnLt::SetOnDropDownBoxGetCellParams(TGetCellLtParamsEvent Value)
{
    LookupPopupGrid()->SetOnGetCellParams(std::move(Value));
}

TNotifyEvent TColumnLt::OnDropDownBoxSortMarkingChanged() const
{
    // Empty notification while there is no popup grid.
    return FLookupPopupGrid ? FLookupPopupGrid->OnSortMarkingChanged() : TNotifyEvent();
}

void TColumnLt::SetOnDropDownBoxSortMarkingChanged(TNotifyEvent Value)
{
    LookupPopupGrid()->SetOnSortMarkingChanged(std::move(Value));
}

TTitleLtClickEvent TColumnLt::OnDropDownBoxTitleBtnClick() const
{
    // Empty title-click handler while there is no popup grid.
    return FLookupPopupGrid ? FLookupPopupGrid->OnTitleBtnClick() : TTitleLtClickEvent();
}

void TColumnLt::SetOnDropDownBoxTitleBtnClick(TTitleLtClickEvent Value)
{
    LookupPopupGrid()->SetOnTitleBtnClick(std::move(Value));
}
