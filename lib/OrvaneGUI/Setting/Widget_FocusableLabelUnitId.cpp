/*
 * Turns encoder ticks into steps of a bounded integer and shows it as hexadecimal text. A tick
 * event runs through panelEncoderTick(), which takes the step multiplier from speedToDelta(),
 * clamps the sum to the range and passes it to rounding() before it stores the value and emits
 * changeValue. setValue() bypasses both the clamp and the grid and emits nothing.
 */
#include "OrvaneGUI/Setting/Widget_FocusableLabelUnitId.h"

#include <stdlib.h>

#include "UI/GUISystem/gui_Events.h"

namespace ORVANE {

namespace {

// By encoder speed 1 to 10: how far a fast turn reaches across the range.
const double kUnitIdAcceleration[10] = {0.0,         0.516251755, 0.635580464, 0.717790849, 0.782491337,
                                        0.836666812, 0.883704193, 0.925530964, 0.963359838, 0.998008623};

// The multiple of grid at or below v.
int64_t unitIdFloorTo(int64_t v, int64_t grid) {
    // Division truncates toward zero, so a negative v off the grid needs one more step down: -5
    // with grid 4 gives q = -1, then -2, and returns -8.
    int64_t q = v / grid;
    if (v % grid != 0 && v < 0) --q;
    return q * grid;
}

}  // namespace

Widget_FocusableLabelUnitId::Widget_FocusableLabelUnitId(UIWidgets::PAWidget* source, int32_t value,
                                                         int32_t minimum, int32_t maximum, int32_t step)
    : Widget_FocusableLabel(source), m_Value(value), m_Minimum(minimum), m_Maximum(maximum), m_Step(step) {
    // The owner supplies the value.
    (void)setUseModel(false);
}

QString Widget_FocusableLabelUnitId::title() const {
    return QStringLiteral("K%1").arg(m_Value, 3, 16, QLatin1Char('0')).toUpper();
}

unsigned int Widget_FocusableLabelUnitId::speedToDelta(unsigned int speed) const {
    if (m_Step == 0) return 1;
    const int64_t count = llabs(((int64_t)m_Maximum - m_Minimum) / m_Step);
    if (count <= 10) return 1;
    const unsigned int index = speed == 0 ? 0 : (speed > 10 ? 9 : speed - 1);
    // m is roughly the ticks a full sweep takes, from count at speed 1 down to 10. With 100 steps,
    // speed 10 gives 100 - 90 x 0.998 + 0.5 = 10.68, cut to 10, so the multiplier is 10.
    int64_t m = (int64_t)((double)count - (double)(count - 10) * kUnitIdAcceleration[index] + 0.5);
    if (m > count) m = count;
    if (m < 10) m = 10;
    return (unsigned int)(count / m);
}

kerr_t Widget_FocusableLabelUnitId::rounding(int& value, const int&) const {
    if (value < m_Minimum) {
        value = m_Minimum;
        return (kerr_t)0x80000000;
    }
    if (value > m_Maximum) {
        value = m_Maximum;
        return (kerr_t)0x80000000;
    }
    const int64_t grid = m_Step == 0 ? 1 : llabs((int64_t)m_Step);
    const int64_t onGrid = unitIdFloorTo(value, grid);
    if (onGrid == value) return 0;
    // A limit off the grid can win: in the range 0 to 10 with grid 4, 9 lies between 8 and 12, 12
    // is cut to 10, and the tie goes to 10.
    int64_t below = onGrid;
    int64_t above = onGrid + grid;
    if (below < m_Minimum) below = m_Minimum;
    // Always within the range, also for one narrower than a step.
    if (above > m_Maximum) above = m_Maximum;
    value = (int)((above - value <= value - below) ? above : below);
    return 0;
}

int32_t Widget_FocusableLabelUnitId::getResolution() const {
    if (m_Step == 0) return 1;
    const int64_t count = llabs(((int64_t)m_Maximum - m_Minimum) / m_Step);
    return count == 0 ? 1 : (int32_t)count;
}

void Widget_FocusableLabelUnitId::mouseReleaseEvent(QMouseEvent* e) {
    const bool second = pressedOnFocus();
    Widget_FocusableLabel::mouseReleaseEvent(e);
    if (second) emit releasedOnFocus(this);
}

bool Widget_FocusableLabelUnitId::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr) return false;
    const unsigned int speed = e->speed() == 0 ? 1 : e->speed();
    // Computed in 64 bits and clamped before the cast, so a large turn cannot wrap around to the
    // other end of the range.
    const int64_t moved = (int64_t)m_Value + (int64_t)e->ticks() * m_Step * (int64_t)speedToDelta(speed);
    int v = moved < m_Minimum ? m_Minimum : (moved > m_Maximum ? m_Maximum : (int)moved);
    (void)rounding(v, v);
    m_Value = v;
    update();
    emit changeValue(m_Value);
    return true;
}

}  // namespace ORVANE
