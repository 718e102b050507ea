#pragma once
// The edit controls that right to left changes, in a form of their own
// (for the tests and the gallery): a combo box with a second button, a
// number edit with its up-down pair, one that opens the calculator, a flat
// editor with two more buttons and an image, a right-aligned one, and
// check boxes with the caption on either side. A button holds the focus so
// that no caret blinks in the pictures.
#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "dbcontrols/dbcheckboxlt.h"
#include "dbcontrols/dbcombobox.h"
#include "dbcontrols/dbeditlt.h"
#include "dbcontrols/dbnumberedit.h"
#include "platform/ui/forms.h"
#include "platform/ui/imglist.h"
#include "platform/ui/stdctrls.h"

struct TBiDiEditScene {
    std::unique_ptr<TForm> Form;
    std::unique_ptr<TImageList> Images;
    TButton* Focus = nullptr;
    TDBComboBoxLt* Combo = nullptr;
    TDBNumberEditLt* UpDown = nullptr;
    TDBNumberEditLt* Calculator = nullptr;
    TCustomDBEditLt* Flat = nullptr;
    TCustomDBEditLt* Right = nullptr;
    TDBCheckBoxLt* CaptionRight = nullptr;
    TDBCheckBoxLt* CaptionLeft = nullptr;
    TDBCheckBoxLt* FlatBox = nullptr;

    TBiDiEditScene()
    {
        Form = std::make_unique<TForm>(nullptr);
        Form->SetColor(clBtnFace);
        Form->SetBounds(0, 0, 260, 300);
        Images = std::make_unique<TImageList>(nullptr);
        Images->SetSize(12, 12);
        TBitmap picture;
        picture.SetSize(12, 12);
        picture.MutableImage()->fill(QColor(0, 128, 0));
        Images->Add(&picture, nullptr);
        Focus = new TButton(Form.get());
        Focus->SetParent(Form.get());
        Focus->SetBounds(200, 270, 50, 22);
        Focus->SetCaption("OK");
        int top = 8;
        const auto place = [&](TWinControl* Control, int Height) {
            Control->SetParent(Form.get());
            Control->SetBounds(8, top, 240, Height);
            top += Control->Height() + 8;
        };
        Combo = new TDBComboBoxLt(Form.get());
        place(Combo, 21);
        Combo->Items()->SetText("Канал 1\nКанал 2\nКанал 3");
        Combo->EditButtons()->Add()->SetStyle(ebsEllipsisLt);
        Combo->SetItemIndex(1);
        UpDown = new TDBNumberEditLt(Form.get());
        place(UpDown, 21);
        UpDown->EditButton()->SetStyle(ebsUpDownLt);
        UpDown->EditButton()->SetVisible(true);
        UpDown->SetValue(Variant(12.0));
        Calculator = new TDBNumberEditLt(Form.get());
        place(Calculator, 21);
        Calculator->EditButton()->SetVisible(true);
        Calculator->SetValue(Variant(3.5));
        Flat = new TCustomDBEditLt(Form.get());
        place(Flat, 21);
        Flat->SetFlat(true);
        Flat->SetAlwaysShowBorder(true);
        Flat->EditButton()->SetVisible(true);
        Flat->EditButtons()->Add()->SetStyle(ebsEllipsisLt);
        Flat->EditButtons()->Add()->SetStyle(ebsPlusLt);
        Flat->EditImage()->SetImages(Images.get());
        Flat->EditImage()->SetVisible(true);
        Flat->SetOnGetImageIndex([](TObject*, int& Index) { Index = 0; });
        Flat->SetText("Шаг 4");
        Right = new TCustomDBEditLt(Form.get());
        place(Right, 21);
        Right->EditButton()->SetVisible(true);
        Right->SetAlignment(taRightJustify);
        Right->SetText("Справа");
        CaptionRight = new TDBCheckBoxLt(Form.get());
        place(CaptionRight, 17);
        CaptionRight->SetCaption("Канал 1");
        CaptionRight->SetState(cbChecked);
        CaptionLeft = new TDBCheckBoxLt(Form.get());
        place(CaptionLeft, 17);
        CaptionLeft->SetCaption("Канал 2");
        CaptionLeft->SetAlignment(taLeftJustify);
        FlatBox = new TDBCheckBoxLt(Form.get());
        place(FlatBox, 17);
        FlatBox->SetCaption("Канал 3");
        FlatBox->SetFlat(true);
        FlatBox->SetAlwaysShowBorder(true);
        FlatBox->SetState(cbGrayed);
    }

    std::vector<TWinControl*> Controls() const
    {
        return {Combo, UpDown, Calculator, Flat, Right, CaptionRight, CaptionLeft, FlatBox};
    }

    // Every control's own picture, one under the other on white.
    QImage Picture() const
    {
        int width = 0, height = 0;
        for (const TWinControl* c : Controls()) {
            width = std::max(width, c->Width());
            height += c->Height() + 2;
        }
        QImage out(width, height, QImage::Format_RGB32);
        out.fill(Qt::white);
        QPainter painter(&out);
        int y = 0;
        for (const TWinControl* c : Controls()) {
            painter.drawImage(0, y, c->Widget()->grab().toImage());
            y += c->Height() + 2;
        }
        return out;
    }
};
