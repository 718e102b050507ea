#pragma once
// A form's window state: normal, minimised or maximised (TCustomForm's
// WindowState, kept on its window by windowstate.cpp).
#include "platform/rtl/typeinfo.h"

enum TWindowState { wsNormal, wsMinimized, wsMaximized };
LT_ENUM_INFO(TWindowState, wsNormal, wsMinimized, wsMaximized)
