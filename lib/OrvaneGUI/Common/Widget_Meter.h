// A channel meter: a level meter whose level source reads the meter pool at
// the category of a meter kind and a metering point and at one index of
// it. Its drawing kind (0 to 26) chooses the level table and, for kinds
// that define one, the meter's size.
#ifndef ORVANEGUI_COMMON_WIDGET_METER_H
#define ORVANEGUI_COMMON_WIDGET_METER_H

#include "OrvaneCore/OrvaneMeterPool.h"
#include "UI/GUIWidget/gui_PAMeter.h"

namespace ORVANE {

class Widget_Meter : public UIWidgets::PAMeter {
    Q_OBJECT
public:
    enum KindEnum : int { KIND_NONE = 26 };

    // The level source of one meter-pool element.
    class MeterSource : public IPAMeterAccessor {
    public:
        void set(OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point, unsigned index);
        OrvaneMeterPool::METER_KIND kind() const { return m_Kind; }
        OrvaneMeterPool::METERING_POINT point() const { return m_Point; }
        unsigned category() const { return m_Category; }
        unsigned index() const { return m_Index; }
        // Silence until the pool's values are wired to the GUI.
        float levelDb() const override { return -126.0f; }
        uint8_t level() const override { return 0; }
        uint8_t peakLevel() const override { return 0; }

    private:
        OrvaneMeterPool::METER_KIND m_Kind = OrvaneMeterPool::METER_KIND_NONE;
        OrvaneMeterPool::METERING_POINT m_Point = OrvaneMeterPool::METERING_POINT_POST_ON;
        unsigned m_Category = OrvaneMeterPool::CATEGORY_NONE;
        unsigned m_Index = 0;
    };

    Widget_Meter(QWidget* parent, OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                 unsigned index);

    // Stores the kind and places the meter at (x, y): at the kind's own size
    // when it defines a level table and a size, else width x height; the
    // level table, peak and overflow display follow the kind. 0x80000000
    // for a kind outside 0 to 26 (nothing changes).
    kerr_t setKind(KindEnum kind, int x, int y, int width, int height);
    KindEnum kind() const { return m_Kind; }
    MeterSource& source() { return m_Source; }
    const MeterSource& source() const { return m_Source; }

private:
    MeterSource m_Source;
    KindEnum m_Kind = KIND_NONE;
};

}  // namespace ORVANE

#endif
