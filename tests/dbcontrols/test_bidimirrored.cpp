// The edit controls right to left (the system's answer forced on): the
// buttons and their lines from the left edge, the image at the right, the
// text read right to left, the drop-downs and the calculator right-aligned
// under their editor, the check box on the other side of its caption.
#include <gtest/gtest.h>

#include <QApplication>

#include "dbcontrols/popupcalculatorlt.h"
#include "dbcontrols/popuplistboxlt.h"
#include "platform/ui/bidimode.h"
#include "tests/dbcontrols/bidiscene.h"
#include "tests/platform/ui/controltesting.h"

namespace {
void ShowScene(TBiDiEditScene& Scene)
{
    Scene.Form->SetBiDiMode(bdRightToLeft);
    ShowForm(*Scene.Form, 260, 300);
    Scene.Focus->SetFocus();
    QApplication::processEvents();
}

TRect ScreenBounds(const TControl& Control)
{
    const TPoint topLeft = Control.ClientToScreen(TPoint{0, 0});
    return TRect{topLeft.X, topLeft.Y, topLeft.X + Control.Width(), topLeft.Y + Control.Height()};
}
} // namespace

TEST(EditControlsMirrored, ButtonsRunFromTheLeftEdgeAndTheImageStandsAtTheRight)
{
    const TForcedBiDiSystem on(true);
    TBiDiEditScene scene;
    ShowScene(scene);
    scene.Picture().save("editors_bidi_rtl.png");
    TCustomDBEditLt* flat = scene.Flat;
    ASSERT_TRUE(flat->UseRightToLeftAlignment());
    const TEditButtonControlList& buttons = flat->ButtonControls();
    ASSERT_EQ(buttons.size(), 3u);
    const TRect inner = flat->TextAreaRect();
    // The last extra button at the edge, the main one nearest the text,
    // each with its line on the text's side.
    EXPECT_LT(buttons[2].EditButtonControl->Left(), buttons[1].EditButtonControl->Left());
    EXPECT_LT(buttons[1].EditButtonControl->Left(), buttons[0].EditButtonControl->Left());
    EXPECT_EQ(buttons[0].ButtonLine->Left(), buttons[0].EditButtonControl->Left() + buttons[0].EditButtonControl->Width());
    EXPECT_EQ(inner.Left, buttons[0].ButtonLine->Left() + 1);
    EXPECT_LT(inner.Right, flat->ClientWidth() - 12) << "room for the image";
    const QImage image = Grab(*flat);
    int green = 0;
    for (int x = inner.Right; x < flat->ClientWidth(); ++x)
        for (int y = 0; y < flat->Height(); ++y)
            green += PixelColor(image, x, y) == RGBColor(0, 128, 0) ? 1 : 0;
    EXPECT_GT(green, 50) << "the image";
    EXPECT_EQ(flat->Widget()->layoutDirection(), Qt::RightToLeft);

    // A right-aligned text shows at the left, painted by the editor.
    const QImage right = Grab(*scene.Right);
    const TRect area = scene.Right->TextAreaRect();
    const auto [left, rightInk] = DarkInkColumns(right, area);
    ASSERT_GE(left, 0);
    EXPECT_LE(left, area.Left + 6);
    EXPECT_LT(rightInk, area.Left + area.Width() / 2);
    // A left-aligned one at the right, by the edit window.
    const QImage combo = Grab(*scene.Combo);
    const TRect comboArea = scene.Combo->TextAreaRect();
    const auto [comboLeft, comboRight] = DarkInkColumns(combo, comboArea);
    EXPECT_GE(comboRight, comboArea.Right - 8);
    EXPECT_GT(comboLeft, comboArea.Left + comboArea.Width() / 3);
}

TEST(EditControlsMirrored, TheListAndTheCalculatorOpenRightAligned)
{
    const TForcedBiDiSystem on(true);
    TBiDiEditScene scene;
    ShowScene(scene);
    scene.Combo->SetFocus();
    scene.Combo->DropDown();
    ASSERT_TRUE(scene.Combo->ListVisible());
    TPopupListboxLt* list = scene.Combo->PopupList();
    EXPECT_EQ(list->BiDiMode(), bdRightToLeft);
    const TRect combo = ScreenBounds(*scene.Combo);
    EXPECT_EQ(list->Left() + list->Width(), combo.Right) << "daLeft turns into daRight";
    scene.Combo->CloseUp(false);

    scene.Combo->DropDownBox()->SetWidth(60);
    scene.Combo->DropDownBox()->SetAlign(daRight);
    scene.Combo->DropDown();
    EXPECT_EQ(list->Left(), combo.Left) << "and daRight into daLeft";
    scene.Combo->CloseUp(false);

    scene.Calculator->SetFocus();
    scene.Calculator->DropDown();
    ASSERT_TRUE(scene.Calculator->CalculatorVisible());
    const TPopupCalculatorLt* calculator = scene.Calculator->CalculatorPopup();
    EXPECT_EQ(calculator->Left() + calculator->Width(), ScreenBounds(*scene.Calculator).Right);
    scene.Calculator->CloseUp(false);
}

TEST(EditControlsMirrored, TheCheckBoxStandsOnTheOtherSideOfItsCaption)
{
    struct TCase {
        const char* Name;
        TDBCheckBoxLt* TBiDiEditScene::*Box;
        bool BoxAtRight;
    };
    const TCase cases[] = {{"caption right becomes caption left", &TBiDiEditScene::CaptionRight, true},
                           {"caption left becomes caption right", &TBiDiEditScene::CaptionLeft, false}};
    const TForcedBiDiSystem on(true);
    TBiDiEditScene scene;
    ShowScene(scene);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDBCheckBoxLt* box = scene.*(c.Box);
        TRect check, caption;
        box->GetLayout(check, caption);
        const QImage image = Grab(*box);
        const auto [left, right] = DarkInkColumns(image, caption);
        ASSERT_GE(left, 0);
        if (c.BoxAtRight) {
            EXPECT_EQ(check.Right, box->ClientWidth());
            EXPECT_EQ(caption.Right, check.Left - 5);
            EXPECT_GE(right, caption.Right - 4) << "the caption next to its box";
        } else {
            EXPECT_EQ(check.Left, 0);
            EXPECT_EQ(caption.Left, check.Right + 5);
            EXPECT_LE(left, caption.Left + 3);
        }
    }
}

TEST(EditControlsMirrored, TheDropDownListShowsItsImagesAtTheRight)
{
    const TForcedBiDiSystem on(true);
    TBiDiEditScene scene;
    scene.Combo->EditImage()->SetImages(scene.Images.get());
    ShowScene(scene);
    scene.Combo->SetFocus();
    scene.Combo->DropDown();
    ASSERT_TRUE(scene.Combo->ListVisible());
    TPopupListboxLt* list = scene.Combo->PopupList();
    const QImage image = Grab(*list);
    const auto green = [&](int From, int To) {
        int count = 0;
        for (int x = From; x < To; ++x)
            for (int y = 0; y < image.height(); ++y)
                count += PixelColor(image, x, y) == RGBColor(0, 128, 0) ? 1 : 0;
        return count;
    };
    const int half = image.width() / 2;
    image.save("editors_bidi_rtl_list.png");
    EXPECT_GE(green(half, image.width()), 12 * 12) << "the first item's image (the list has one)";
    EXPECT_EQ(green(0, half), 0);
    const TRect first = list->ItemRect(0);
    const int textRight = DarkInkColumns(image, TRect{first.Left, first.Top, first.Right - 16, first.Bottom}).second;
    EXPECT_GE(textRight, first.Right - 16 - 8) << "the text ends beside the image";
    scene.Combo->CloseUp(false);
}
