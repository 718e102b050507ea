#pragma once
// A shown form with a focused data grid over a small in-memory tree of
// lamps (NAME, QTY), for the tree-mode tests:
//   row 0  Огни        expanded
//   row 1    Левый     expanded
//   row 2      Лампа 1
//   row 3      Лампа 2
//   row 4    Правый    collapsed (Лампа 3 hidden under it)
//   row 5  Звук
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <memory>
#include <string>

#include "dbgrid/core/columnlt.h"
#include "dbgrid/core/dbgridlt.h"
#include "platform/data/datasource.h"
#include "platform/ui/keys.h"
#include "tests/dbgrid/core/memtreedataset.h"
#include "tests/platform/ui/controltesting.h"

struct TTreeGrid {
    std::unique_ptr<TForm> Form;
    TMemTreeDataSet* Tree = nullptr;
    TDataSource* Source = nullptr;
    TDBGridLt* Grid = nullptr;

    explicit TTreeGrid(int Width = 320, int Height = 200)
    {
        TestApplication();
        Form = std::make_unique<TForm>(nullptr);
        Tree = new TMemTreeDataSet(Form.get());
        Tree->FieldDefs().push_back({"NAME", ftString, 20});
        Tree->FieldDefs().push_back({"QTY", ftInteger});
        Tree->AddNode(1, {Variant("Огни"), Variant(4)});
        Tree->AddNode(2, {Variant("Левый"), Variant(2)});
        Tree->AddNode(3, {Variant("Лампа 1"), Variant(1)});
        Tree->AddNode(3, {Variant("Лампа 2"), Variant(1)});
        Tree->AddNode(2, {Variant("Правый"), Variant(1)}, false);
        Tree->AddNode(3, {Variant("Лампа 3"), Variant(1)});
        Tree->AddNode(1, {Variant("Звук"), Variant(0)});
        Tree->Open();
        Source = new TDataSource(Form.get());
        Source->SetDataSet(Tree);
        Grid = new TDBGridLt(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetBorderStyle(bsNone);
        Grid->SetBounds(0, 0, Width, Height);
        Grid->SetDataSource(Source);
        Grid->Columns()->Items(0)->SetWidth(150);
        ShowForm(*Form, Width + 20, Height + 20);
        Grid->SetFocus();
        EXPECT_TRUE(WaitUntil([this] { return Grid->Focused(); }));
    }

    std::string CurrentName() const { return Tree->FieldByName("NAME")->AsString(); }
    // The grid row of a data row.
    int GridRow(int DataRow) const { return Grid->TitleRowCount() + DataRow; }
    // The tree column's cell of a data row, in grid pixels.
    TRect TreeCell(int DataRow) const { return Grid->CellBounds(Grid->IndicatorOffset(), GridRow(DataRow)); }
    // The centre of the sign's 18-pixel slot of a node of depth Level.
    QPoint SignCentre(int DataRow, int Level) const
    {
        const TRect r = Grid->TreeIndentRect(DataRow);
        return {r.Left + (Level - 1) * TCustomDBGridLt::kTreeLevelWidth + TCustomDBGridLt::kTreeLevelWidth / 2,
                (r.Top + r.Bottom) / 2};
    }
    QWidget* KeyTarget() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget() : Grid->Widget();
    }
    void Key(Qt::Key QtKey, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::keyClick(KeyTarget(), QtKey, Modifiers);
    }
    void Click(QPoint At, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(Grid->Widget(), Qt::LeftButton, Modifiers, At);
    }
};
