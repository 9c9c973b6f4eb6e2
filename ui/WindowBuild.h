#pragma once
// The main window made from the design table: its frame, fonts and every control, the tool
// tips of the captions whose unit differs from their value's, and the focus order.

class QWidget;

namespace gbui {

// Sets the window's frame and font and makes every control of the design in it.
void DrawWindow(QWidget& window);
// A caption whose unit is not the one its value is in (the heat capacities' «кДж/кг*с», which
// are kJ/(kg·K)) keeps the design's text; its tool tip names the unit.
void TipUnits(QWidget& window);
// The design's focus order, again after the window's content was moved.
void ApplyFocusOrder(QWidget& window);

}  // namespace gbui
