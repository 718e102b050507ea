/*
 * Builds a form holding two data grids over a twelve-row client table, plus an OK button, for
 * right-to-left tests and the gallery. The constructor creates and fills the table first, then the
 * data source, then the grids. MakeGrid binds each grid to Source, so Source has to exist before
 * either grid is made. The first grid is set up with multi-select and sort markers, the filter
 * row, a footer row and one selected row. The second is flat, with a frozen column and
 * always-visible edit buttons. Picture stacks each grid's own rendering into one image for
 * comparison.
 */
#pragma once
// The data grids that right to left mirrors, in a form of their own (for
// the tests and the gallery): one with the indicator, sort-marked titles
// and a title button, a check-box column, the filter row, a footer row,
// selected rows and both scroll bars; one flat with a frozen column and a
// column that always shows its edit buttons. A button holds the focus.
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "dbgrid/filter/gridfilterlt.h"
#include "dbgrid/footers/columnfooterlt.h"
#include "dbgrid/footers/dbgridsumlist.h"
#include "dbgrid/selection/dbgridselection.h"
#include "platform/data/clientdataset.h"
#include "platform/data/datasource.h"
#include "platform/data/fields.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"
#include "tests/dbcontrols/tablefields.h"

// The form owns the table, source, button and grids; destroying Form frees them all.
struct TBiDiGridScene {
    std::unique_ptr<TForm> Form;
    TButton* Focus = nullptr;
    TClientDataSet* Table = nullptr;
    TDataSource* Source = nullptr;
    TDBGridLt* Plain = nullptr;
    TDBGridLt* Buttons = nullptr;

    TBiDiGridScene()
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetColor(clBtnFace);
        Form->SetBounds(0, 0, 340, 340);
        Table = new TClientDataSet(Form.get());
        auto* id = AddTableField<TIntegerField>(Table, "FID");
        auto* delay = AddTableField<TIntegerField>(Table, "FDELAY");
        auto* name = AddTableField<TStringField>(Table, "FNAME", 20);
        auto* on = AddTableField<TBooleanField>(Table, "FON");
        id->SetDisplayLabel("№");
        delay->SetDisplayLabel("Задержка");
        name->SetDisplayLabel("Название");
        on->SetDisplayLabel("Вкл.");
        Table->CreateDataSet();
        for (int i = 1; i <= 12; ++i) {
            Table->Append();
            id->SetAsInteger(i);
            delay->SetAsInteger(i * 150);
            name->SetAsString("Шаг " + std::to_string(i));
            // Every third row (3, 6, 9, 12) is off, so the check-box column shows both states.
            on->SetAsBoolean(i % 3 != 0);
            Table->Post();
        }
        // Returns to the first row after appending, so the later MoveBy calls start from row 1.
        Table->First();
        Source = new TDataSource(Form.get());
        Source->SetDataSet(Table);
        Focus = new TButton(Form.get());
        Focus->SetParent(Form.get());
        Focus->SetBounds(280, 310, 50, 22);
        Focus->SetCaption("OK");

        Plain = MakeGrid(8, 8, 320, 190);
        // Adds to the grid's current options instead of replacing them.
        Plain->SetOptions(Plain->Options() + TDBGridOptions{dgMultiSelect});
        Plain->SetOptionsLt(Plain->OptionsLt() + TDBGridLtOptions{dghMultiSortMarking});
        Plain->Columns()->Items(1)->SetWidth(90);
        Plain->Columns()->Items(2)->SetWidth(120);
        Plain->Columns()->Items(1)->Title()->SetSortMarker(smDownLt);
        Plain->Columns()->Items(2)->Title()->SetSortMarker(smUpLt);
        Plain->Columns()->Items(2)->Title()->SetTitleButton(true);
        Plain->Columns()->Items(1)->SetAlignment(taLeftJustify);
        Plain->STFilter()->SetVisible(true);
        Plain->SetFooterRowCount(1);
        Plain->SumList()->SetActive(true);
        // Footer row: a count under column 0, a sum under column 1 and fixed text under column 2.
        Plain->Columns()->Items(0)->Footer()->SetValueType(fvtCount);
        Plain->Columns()->Items(1)->Footer()->SetValueType(fvtSum);
        Plain->Columns()->Items(2)->Footer()->SetValueType(fvtStaticText);
        Plain->Columns()->Items(2)->Footer()->SetValue("Итого");
        // Moves to row 2 and selects it, then moves on to row 3. The selected row is therefore not
        // the current one, and both looks appear.
        Table->MoveBy(1);
        Plain->SelectedRows()->SelectCurrentRow(true);
        Table->MoveBy(1);

        Buttons = MakeGrid(8, 208, 320, 90);
        Buttons->SetFlat(true);
        Buttons->SetFrozenCols(1);
        TColumnLt* delayColumn = Buttons->Columns()->Items(1);
        delayColumn->SetWidth(110);
        delayColumn->SetButtonStyle(cbsUpDown);
        delayColumn->SetAlwaysShowEditButton(true);
        // Besides its up-down button, the delay column gets one more edit button with the plus
        // style.
        delayColumn->EditButtons()->Add()->SetStyle(ebsPlusLt);
        Buttons->Columns()->Items(2)->SetAlignment(taRightJustify);
    }

    // Each grid is parented to the form and bound to the shared Source.
    TDBGridLt* MakeGrid(int Left, int Top, int Width, int Height)
    {
        auto* grid = new TDBGridLt(Form.get());
        grid->SetParent(Form.get());
        grid->SetBounds(Left, Top, Width, Height);
        grid->SetDataSource(Source);
        return grid;
    }

    std::vector<TDBGridLt*> Grids() const { return {Plain, Buttons}; }

    // Every grid's own picture, one under the other on white.
    QImage Picture() const
    {
        // The width is that of the widest grid; the height is the sum of the grid heights with 2
        // pixels after each. With the bounds set here that is 320 by 190+2+90+2 = 284.
        int width = 0, height = 0;
        for (const TDBGridLt* g : Grids()) {
            width = std::max(width, g->Width());
            height += g->Height() + 2;
        }
        QImage out(width, height, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        int y = 0;
        for (const TDBGridLt* g : Grids()) {
            painter.drawImage(0, y, g->Widget()->grab().toImage());
            y += g->Height() + 2;
        }
        return out;
    }
};
