// Right to left in the edit base: the edit window reads right to left and
// its alignment is mirrored; the buttons and the image change sides
// (dbeditbuttons.cpp, dbeditpaint.cpp).
#include <QLineEdit>

#include "dbcontrols/dbeditlt.h"

void TCustomDBEditLt::ApplyTextAlignment()
{
    SetTextAlignment(UseRightToLeftAlignment() ? MirroredAlignment(Alignment()) : Alignment());
    // Reading right to left, the edit window still places the text by the
    // alignment as it stands.
    if (auto* edit = qobject_cast<QLineEdit*>(Widget()); edit && UseRightToLeftReading())
        edit->setAlignment(edit->alignment() | Qt::AlignAbsolute);
}

void TCustomDBEditLt::ApplyReadingDirection()
{
    const Qt::LayoutDirection direction = UseRightToLeftReading() ? Qt::RightToLeft : Qt::LeftToRight;
    if (Widget()->layoutDirection() == direction)
        return;
    Widget()->setLayoutDirection(direction);
    ApplyTextAlignment();
}

void TCustomDBEditLt::BiDiModeChanged()
{
    TCustomMaskEdit::BiDiModeChanged();
    ApplyReadingDirection();
    RebuildButtonControls();
    RefreshEditRect();
}
