// The pulsing frame round the focused picker of the function-assignment
// pages (the MIDI event change page and the user-defined key and knob
// pages): the "FocusBar" child, which lies over the picker, its pulse, the
// move to a picker and its picture, shared by the pages' setFocusedPicker
// and paintFocusBar. GUI thread only.
#ifndef ORVANEGUI_SETTING_PICKERFOCUSBAR_H
#define ORVANEGUI_SETTING_PICKERFOCUSBAR_H

#include "klib/klib_status.h"

class QTimeLine;

namespace UIWidgets {
class PAWidget;
}

namespace ORVANE {

class Widget_Picker;

namespace PickerFocusBar {

// How far out of its picker the frame lies, and the border of its nine
// parts.
constexpr int kOut = 3;
constexpr int kBorder = 3;

// "FocusBar" in owner, hidden until a picker has it: not opaque, not
// clickable, no mouse events; null when it cannot be made.
UIWidgets::PAWidget* create(UIWidgets::PAWidget* owner);
// The bar's pulse: line repeats a 2 s sine curve in 100 ms steps, each step
// repainting bar (which may be null).
void setUpPulse(QTimeLine& line, UIWidgets::PAWidget* bar);
// Lays bar over picker, kOut out of it on every side, shows and raises it,
// gives picker the focus and makes it current; nothing when picker already has the focus and
// is current; a null picker forgets the current one. failure without a bar,
// else 0.
kerr_t focus(UIWidgets::PAWidget* bar, Widget_Picker*& current, Widget_Picker* picker, kerr_t failure);
// Only while current has the focus: the pink focus image as a frame round
// the whole bar at opacity (1 - t) * 0.7 + 0.3, t the line's current value.
void paint(UIWidgets::PAWidget* bar, const Widget_Picker* current, const QTimeLine& line);

}  // namespace PickerFocusBar

}  // namespace ORVANE

#endif
