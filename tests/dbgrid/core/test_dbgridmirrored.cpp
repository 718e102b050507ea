// The data grid right to left (the system's answer forced on): a grid
// without texts and raised edges paints the exact mirror of itself left to
// right; texts, sort markers, footers, the indicator's mark and a column's
// buttons take the other side; keys, clicks and the in-place editor follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "dbgrid/editor/dbgridinplaceedit.h"
#include "dbgrid/filter/inplacefilteredit.h"
#include "platform/ui/bidimode.h"
#include "platform/ui/keys.h"
#include "tests/dbgrid/core/bidigridscene.h"
#include "tests/platform/ui/controltesting.h"

namespace {
void ShowScene(TBiDiGridScene& Scene)
{
    Scene.Form->SetBiDiMode(bdRightToLeft);
    ShowForm(*Scene.Form, 340, 340);
    Scene.Focus->SetFocus();
    QApplication::processEvents();
}

// A grid of empty texts without raised edges, with the filter row, a
// footer row, a selected row and the current one, on a form of its own;
// with MultiTitle its two columns share a title band.
QImage TextlessGrid(bool RightToLeft, bool MultiTitle)
{
    const TForcedBiDiSystem answer(RightToLeft);
    TestApplication();
    TForm form(nullptr);
    auto* table = new TClientDataSet(&form);
    for (const char* name : {"FA", "FB"})
        AddTableField<TStringField>(table, name, 8)->SetDisplayLabel(MultiTitle ? " | " : " ");
    table->CreateDataSet();
    for (int i = 0; i < 5; ++i) {
        table->Append();
        table->FieldByName("FA")->SetAsString("");
        table->Post();
    }
    table->First();
    auto* source = new TDataSource(&form);
    source->SetDataSet(table);
    auto* grid = new TDBGridLt(&form);
    grid->SetParent(&form);
    grid->SetBounds(8, 8, 200, 170);
    grid->SetDataSource(source);
    grid->SetOptions(grid->Options() + TDBGridOptions{dgMultiSelect});
    grid->SetOptionsLt(grid->OptionsLt() - TDBGridLtOptions{dghFixed3D});
    grid->STFilter()->SetVisible(true);
    grid->SetFooterRowCount(1);
    grid->SetUseMultiTitle(MultiTitle);
    table->MoveBy(1);
    grid->SelectedRows()->SelectCurrentRow(true);
    table->MoveBy(2);
    auto* focus = new TButton(&form);
    focus->SetParent(&form);
    focus->SetBounds(8, 190, 50, 22);
    form.SetBiDiMode(bdRightToLeft);
    ShowForm(form, 220, 220);
    focus->SetFocus();
    QApplication::processEvents();
    const QImage image = Grab(*grid);
    const TRect client = grid->ClientRect();
    return image.copy(client.Left, client.Top, client.Width(), client.Height());
}
} // namespace

TEST(DBGridMirrored, AGridWithoutTextsIsTheMirrorImageOfItself)
{
    for (const bool multiTitle : {false, true}) {
        SCOPED_TRACE(multiTitle ? "a title band over both columns" : "plain titles");
        const QImage leftToRight = TextlessGrid(false, multiTitle);
        const QImage rightToLeft = TextlessGrid(true, multiTitle);
        ASSERT_EQ(leftToRight.size(), rightToLeft.size());
        EXPECT_TRUE(rightToLeft.mirrored(true, false) == leftToRight);
        if (multiTitle) {
            leftToRight.save("dbgrid_mirrored_textless_ltr.png");
            rightToLeft.save("dbgrid_mirrored_textless_rtl.png");
        }
    }
}

TEST(DBGridMirrored, TextsMarkersFootersAndTheIndicatorTakeTheOtherSide)
{
    const TForcedBiDiSystem on(true);
    TBiDiGridScene scene;
    ShowScene(scene);
    TDBGridLt* g = scene.Plain;
    ASSERT_TRUE(g->GridMirrored());
    const QImage image = Grab(*g);
    scene.Picture().save("dbgrid_bidi_rtl.png");
    const int titleRow = 0, firstData = 2;   // the filter row between them
    const TRect client = g->ClientRect();

    const TRect indicator = g->CellBounds(0, g->Row());   // the current record
    EXPECT_EQ(indicator.Right, client.Right);
    const auto [markLeft, markRight] = DarkInkColumns(image, indicator);
    ASSERT_GE(markLeft, 0);
    EXPECT_LE(markLeft, indicator.Left + 3) << "the mark stands at the indicator's left edge";
    EXPECT_LT(markRight, indicator.Left + indicator.Width() / 2 + 2);

    // "Задержка", its title aligned left and sort-marked: the caption at
    // the cell's right, the marker at its left.
    const TRect delayTitle = g->CellBounds(2, titleRow);
    EXPECT_LT(delayTitle.Right, indicator.Left);
    const auto [titleLeft, titleRight] = DarkInkColumns(image, delayTitle);
    EXPECT_LT(titleLeft, delayTitle.Left + 16) << "the sort marker";
    EXPECT_GE(titleRight, delayTitle.Right - 8) << "the caption";

    // Texts aligned left show at the right, texts aligned right at the
    // left: the delay (aligned left), the number and the name (right).
    struct TCase {
        const char* Name;
        int Col, Row;
        bool AtRight;
    };
    const TCase cases[] = {{"delay", 2, firstData, true},
                           {"number", 1, firstData, false},
                           {"name", 3, firstData, false},
                           {"footer under the name", 3, g->RowCount(), false},
                           {"footer sum under the delay", 2, g->RowCount(), true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRect cell = g->CellBounds(c.Col, c.Row);
        const auto [left, right] = DarkInkColumns(image, cell);
        ASSERT_GE(left, 0);
        if (c.AtRight) {
            EXPECT_GE(right, cell.Right - 8);
            EXPECT_GT(left, cell.Left + cell.Width() / 3);
        } else {
            EXPECT_LE(left, cell.Left + 8);
            EXPECT_LT(right, cell.Right - cell.Width() / 3);
        }
    }
}

TEST(DBGridMirrored, AColumnsButtonsStandAtTheLeftOfItsCells)
{
    const TForcedBiDiSystem on(true);
    TBiDiGridScene scene;
    ShowScene(scene);
    TDBGridLt* g = scene.Buttons;
    const QImage image = Grab(*g);
    const TColumnLt* column = g->Columns()->Items(1);
    const int buttons = column->EditButtonsWidth();
    const TRect cell = g->CellBounds(2, 2);
    // Columns of pixels mostly in the button face colour: a button's.
    const auto faceColumns = [&](int From, int To) {
        int count = 0;
        for (int x = From; x < To; ++x) {
            int face = 0;
            for (int y = cell.Top; y < cell.Bottom; ++y)
                face += PixelColor(image, x, y) == ColorToRGB(clBtnFace) ? 1 : 0;
            count += face * 3 >= cell.Height() ? 1 : 0;
        }
        return count;
    };
    EXPECT_GE(faceColumns(cell.Left, cell.Left + buttons), buttons / 3);
    EXPECT_EQ(faceColumns(cell.Left + buttons, cell.Right), 0);
}

TEST(DBGridMirrored, LeftAndRightChangePlacesAndClicksFindTheirCells)
{
    const TForcedBiDiSystem on(true);
    TBiDiGridScene scene;
    ShowScene(scene);
    TDBGridLt* g = scene.Plain;
    g->SetFocus();
    ASSERT_TRUE(WaitUntil([g] { return g->Focused(); }));
    g->SetCol(2);
    QTest::keyClick(g->Widget(), Qt::Key_Left);
    EXPECT_EQ(g->Col(), 3);
    QTest::keyClick(g->Widget(), Qt::Key_Right);
    QTest::keyClick(g->Widget(), Qt::Key_Right);
    EXPECT_EQ(g->Col(), 1);
    QTest::keyClick(g->Widget(), Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(g->Col(), g->ColCount() - 1) << "ctrl+left: the last column";

    g->SetCol(1);
    const TRect target = g->CellBounds(2, 5);
    QTest::mouseClick(g->Widget(), Qt::LeftButton, {}, QPoint(target.Left + 5, target.Top + 3));
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(scene.Table->RecNo(), 4);
}

TEST(DBGridMirrored, LeftAndRightAtTheFilterTextsEdgeGoToTheFilterCellOnThatSide)
{
    const TForcedBiDiSystem on(true);
    TBiDiGridScene scene;
    ShowScene(scene);
    TDBGridLt* g = scene.Plain;
    TColumnLt* number = g->Columns()->Items(0);
    TColumnLt* delay = g->Columns()->Items(1);
    TColumnLt* name = g->Columns()->Items(2);
    g->ShowFilterEditor(delay);
    ASSERT_TRUE(WaitUntil([g] { return g->FilterEditor()->Focused(); }));
    QTest::keyClick(g->FilterEditor()->Widget(), Qt::Key_Right);
    EXPECT_EQ(g->FilterEditColumn(), number) << "the cell at the right";
    QTest::keyClick(g->FilterEditor()->Widget(), Qt::Key_Left);
    QTest::keyClick(g->FilterEditor()->Widget(), Qt::Key_Left);
    EXPECT_EQ(g->FilterEditColumn(), name);
}

TEST(DBGridMirrored, TheEditorHasItsButtonsAtTheLeftAndReadsRightToLeft)
{
    const TForcedBiDiSystem on(true);
    TBiDiGridScene scene;
    ShowScene(scene);
    TDBGridLt* g = scene.Buttons;
    g->SetFocus();
    ASSERT_TRUE(WaitUntil([g] { return g->Focused(); }));
    g->SetCol(2);
    g->ShowEditor();
    auto* editor = dynamic_cast<TDBGridInplaceEdit*>(g->InplaceEditor());
    ASSERT_TRUE(editor && editor->Visible());
    const TRect cell = g->CellBounds(2, g->Row());
    EXPECT_EQ(editor->Left(), cell.Left);
    const TEditButtonControlList& buttons = editor->ButtonControls();
    ASSERT_GE(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].EditButtonControl->Left(), 0) << "the default button at the edge";
    EXPECT_GT(buttons[1].EditButtonControl->Left(), buttons[0].EditButtonControl->Left());
    EXPECT_GE(editor->EditRect().Left, editor->ButtonStripWidth());
    EXPECT_EQ(editor->Widget()->layoutDirection(), Qt::RightToLeft);
    // The text starts at the right, where the cell showed it.
    QApplication::processEvents();
    const QImage image = Grab(*editor);
    image.save("dbgrid_mirrored_editor.png");
    // The text shows selected: whatever is not the window's white.
    const TRect text = editor->EditRect();
    int left = -1, right = -1;
    for (int x = text.Left; x < text.Right; ++x)
        for (int y = text.Top; y < text.Bottom; ++y)
            if (PixelColor(image, x, y) != ColorToRGB(clWindow)) {
                left = left < 0 ? x : left;
                right = x;
                break;
            }
    ASSERT_GE(left, 0);
    EXPECT_GE(right, text.Right - 8);
    EXPECT_GT(left, text.Left + text.Width() / 3);
}

TEST(DBGridMirrored, AColumnFollowsTheGridsModeUntilItHasItsOwn)
{
    TBiDiGridScene scene;
    TDBGridLt* g = scene.Plain;
    TColumnLt* column = g->Columns()->Items(1);
    g->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(column->BiDiMode(), bdRightToLeft);
    {
        const TForcedBiDiSystem off(false);
        EXPECT_FALSE(column->RightToLeftAlignmentInUse());
        EXPECT_FALSE(column->RightToLeftReadingInUse());
    }
    const TForcedBiDiSystem on(true);
    EXPECT_TRUE(column->RightToLeftAlignmentInUse());
    column->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_TRUE(column->IsExplicit(cevBiDiMode));
    EXPECT_FALSE(column->RightToLeftAlignmentInUse());
    EXPECT_TRUE(column->RightToLeftReadingInUse());
    g->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(column->BiDiMode(), bdRightToLeftReadingOnly);
    column->SetBiDiMode(bdLeftToRight);
    EXPECT_TRUE(column->IsExplicit(cevBiDiMode)) << "stored whenever set, default or not";
}
