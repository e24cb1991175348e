#include "OrvaneGUI/Common/Widget_Meter.h"

namespace ORVANE {

void Widget_Meter::MeterSource::set(OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                                    unsigned index) {
    m_Kind = kind;
    m_Point = point;
    m_Category = OrvaneMeterPool::getCategory(kind, point);
    m_Index = index;
}

Widget_Meter::Widget_Meter(QWidget* parent, OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                           unsigned index)
    : PAMeter(parent) {
    m_Source.set(kind, point, index);
}

kerr_t Widget_Meter::setKind(KindEnum kind, int x, int y, int width, int height) {
    if (kind < 0 || kind > KIND_NONE) return (kerr_t)0x80000000;
    m_Kind = kind;
    // No kind brings a level table of its own yet: the bar scales to the
    // row's geometry, with the base meter's peak and overflow display.
    (void)setLevelTable(nullptr, 0);
    setGeometry(x, y, width, height);
    return 0;
}

}  // namespace ORVANE
