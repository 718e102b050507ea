#pragma once
// The events a data grid raises for each data cell it paints: the cell's
// font and background asked of the program, and the cell drawn by it.
#include <functional>

#include "dbgrid/engine/gridtypes.h"
#include "platform/rtl/rects.h"
#include "platform/ui/graphics.h"

class TColumnLt;
class TObject;

using TGetCellLtParamsEvent =
    std::function<void(TObject* Sender, TColumnLt* Column, TFont* AFont, TColor& Background, TGridDrawState State)>;
using TDrawColumnLtCellEvent = std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TColumnLt* Column,
                                                  TGridDrawState State)>;
