/*
 * Mirrors a right-to-left grid's canvas by combining x' = Width - x with the painter's current
 * world transform.
 */
#include "dbgrid/engine/gridmirror.h"

#include <QPainter>
#include <QTransform>

#include "platform/ui/canvas.h"

void MirrorCanvas(TCanvas* Canvas, bool RightToLeft, int Width)
{
    if (RightToLeft)
        Canvas->Painter()->setWorldTransform(QTransform(-1, 0, 0, 1, Width, 0), true);
}
