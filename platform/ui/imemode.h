#pragma once
// Input-method settings of a windowed control. The mode says what the input
// method should be while the control has the focus; on this platform it
// becomes the widget's input-method switch and hints:
//   imDontCare            the widget as it is by itself
//   imDisable             no input method: keys come straight through
//   imClose, imSAlpha,    Latin letters preferred
//   imAlpha
//   the other modes       the input method's own script preferred
// A mode never switches the input method on for a widget that takes no
// text by itself. The name names an input method; Qt offers no way to
// choose one by name, so the name is kept and handed on (a grid's column to
// its editor) but selects nothing.
#include <string>

#include "platform/rtl/typeinfo.h"

class QWidget;

enum TImeMode { imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata, imChinese,
                imSHanguel, imHanguel };
LT_ENUM_INFO(TImeMode, imDisable, imClose, imOpen, imDontCare, imSAlpha, imAlpha, imHira, imSKata, imKata,
             imChinese, imSHanguel, imHanguel)
using TImeName = std::string;

// Puts Mode on Widget and, when Widget has the focus, tells the input
// method at once.
void ApplyImeMode(QWidget* Widget, TImeMode Mode);
// Whether the widget takes text by itself (a control whose window is
// read-only only for a while says so), whatever mode is on it.
void SetInputMethodAccepted(QWidget* Widget, bool Accepted);
