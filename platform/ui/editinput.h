#pragma once
// What reaches an edit's widget besides the keys: the standard edit menu,
// whose editing commands become the edit's messages (enabled as the edit's
// CanModifyText says, not as the widget's read-only flag), and text dropped
// on it or pasted from the window system's selection by the middle button,
// which the edit pastes where the mouse is (WM_PASTE).
class QWidget;
class TEdit;

// Target: the widget the mouse is over (a multi-line widget's viewport).
void InstallEditInput(TEdit& Edit, QWidget* Target);
