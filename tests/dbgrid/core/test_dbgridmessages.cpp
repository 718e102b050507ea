// The data grid's answers to window and component messages: it paints
// every pixel itself, asks for characters when incremental search comes
// first, its footers follow the parent's font and colour, and a change of
// the desktop's colours drops what was drawn ahead in them.
#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "dbcontrols/buttoncache.h"
#include "dbgrid/core/gridstylelt.h"
#include "tests/dbgrid/core/dbgridtesting.h"

TEST(DBGridMessages, BackgroundAndDialogCodes)
{
    TStepsGrid f;
    EXPECT_EQ(f.Grid->Perform(WM_ERASEBKGND, 0, 0), 1) << "the grid paints every pixel itself";

    f.Grid->SetOptions(f.Grid->Options() - TDBGridOptions{dgEditing});
    EXPECT_EQ(f.Grid->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTCHARS, 0U);
    f.Grid->SetOptionsLt(f.Grid->OptionsLt() + TDBGridLtOptions{dghPreferIncSearch});
    const auto code = static_cast<unsigned>(f.Grid->Perform(WM_GETDLGCODE, 0, 0));
    EXPECT_NE(code & DLGC_WANTCHARS, 0U);
    EXPECT_NE(code & DLGC_WANTARROWS, 0U) << "the engine's answer stays";
}

TEST(DBGridMessages, FootersFollowTheParentsFontAndColour)
{
    TStepsGrid f;
    f.Grid->SetParentFont(true);
    f.Grid->SetParentColor(true);
    f.Form->Font()->SetSize(14);
    EXPECT_EQ(f.Grid->Font()->Size(), 14);
    EXPECT_EQ(f.Grid->FooterFont()->Size(), 14);
    EXPECT_EQ(f.Grid->TitleFont()->Size(), 14);
    f.Form->SetColor(clAqua);
    EXPECT_EQ(f.Grid->FooterColor(), clAqua);

    // A grid with fonts and colours of its own keeps its footers'.
    f.Grid->SetParentFont(false);
    f.Grid->SetParentColor(false);
    f.Form->Font()->SetSize(9);
    f.Form->SetColor(clYellow);
    EXPECT_EQ(f.Grid->FooterFont()->Size(), 14);
    EXPECT_EQ(f.Grid->FooterColor(), clAqua);
}

TEST(DBGridMessages, ASystemColourChangeDropsTheButtonFacesAndReadsTheScreenAgain)
{
    TStepsGrid f;
    TDBGridLt& g = *f.Grid;
    // Cells with a drop-down button, painted from the faces drawn ahead.
    f.Column(2)->PickList()->Add("Схема 1");
    f.Column(2)->SetAlwaysShowEditButton(true);
    // A selected record below the current one, in a grid with the focus.
    g.SetOptions(g.Options() + TDBGridOptions{dgMultiSelect});
    f.Table->Next();
    g.SelectedRows()->SelectCurrentRow(true);
    f.Table->First();
    g.SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return g.Focused(); }));
    // The style last saw a screen of 256 colours: flat selection colours.
    g.Style()->ScreenColorsChanged(256);
    const TRect selected = g.CellBounds(g.DataToRawColumn(1), 2);
    const auto colourOf = [&](const QImage& Image) {
        const QRgb rgb = Image.pixel(selected.Left + 2, selected.Top + 2);
        return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
    };
    EXPECT_EQ(colourOf(Grab(g)), ColorToRGB(clHighlight));
    ASSERT_GT(ButtonsBitmapCache().Count(), 0);

    // The desktop's colours change: the faces go, the style reads the
    // screen again, and the grid paints with what it read.
    const QPalette palette = QApplication::palette();
    QPalette changed = palette;
    changed.setColor(QPalette::Window, Qt::darkCyan);
    QApplication::setPalette(changed);
    EXPECT_EQ(ButtonsBitmapCache().Count(), 0);
    EXPECT_EQ(g.Style()->ScreenColorCount(), DesktopScreenColorCount());
    QApplication::setPalette(palette);
    ASSERT_EQ(DesktopScreenColorCount(), -1) << "the test screen has true colours";
    EXPECT_EQ(colourOf(Grab(g)), BlendColor(g.Color(), clHighlight, true));
}
