// A channel meter: a level meter whose accessor reads one element of the
// meter pool, addressed by a meter kind, a metering point and an index. Its
// drawing kind (0 to 26) brings the level-to-length table, the size and, for
// the kinds that have one, an over indicator drawn above the bar. The
// recorder meter shows only the over indicator of a patch source's meter.
#ifndef ORVANEGUI_COMMON_WIDGET_METER_H
#define ORVANEGUI_COMMON_WIDGET_METER_H

#include <stdint.h>

#include <QPoint>
#include <QString>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/PatchValue.h"
#include "UI/GUIWidget/gui_PAMeter.h"

namespace ORVANE {

class Widget_Meter : public UIWidgets::PAMeter {
    Q_OBJECT
public:
    enum KindEnum : unsigned int {
        KIND_VIEW = 0,
        KIND_TOOLBAR = 1,
        KIND_TOOLBAR_NARROW = 2,
        KIND_HA_INPUT = 3,
        KIND_COMP_KEYIN = 4,
        KIND_COMP_GR = 5,
        KIND_AUTOMIX_GAIN = 7,
        KIND_CHVIEW_SHORT = 8,
        KIND_STANDARD = 9,
        KIND_SELCH_STANDARD = 10,
        KIND_SELCH_GR = 11,
        KIND_RECORDER = 12,
        KIND_METER_PAGE = 13,
        KIND_FADER = 21,
        KIND_AUTOMIX_PAGE_GAIN = 22,
        KIND_DYNAMICS_GR = 23,
        KIND_INSERT_PAGE = 25,
        KIND_INSERT_MINI = 26,
        KIND_NUM = 27,
        KIND_NONE = 26,
    };

    struct TableInfo {
        const uint16_t* table;
        uint32_t tableSize;
        bool overFlow;
        bool peakHold;
        int32_t width, height;  // 0: the caller's size
        int32_t overOffsetX, overOffsetY;
    };

    // Reads one pool element afresh at every call; silence outside the pool.
    class OrvaneMeterAccessor : public IPAMeterAccessor {
    public:
        OrvaneMeterAccessor() = default;
        OrvaneMeterAccessor(OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                            unsigned int index) {
            set(kind, point, index);
        }
        // Category from kind and point.
        void set(OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point, unsigned int index);
        OrvaneMeterPool::METER_KIND kind() const { return m_Kind; }
        OrvaneMeterPool::METERING_POINT point() const { return m_Point; }
        unsigned int category() const { return m_Category; }
        unsigned int index() const { return m_Index; }

        float levelDb() const override;
        uint8_t level() const override;
        uint8_t peakLevel() const override;

    private:
        OrvaneMeterPool::METER_KIND m_Kind = OrvaneMeterPool::METER_KIND_NONE;
        OrvaneMeterPool::METERING_POINT m_Point = OrvaneMeterPool::METERING_POINT_POST_ON;
        unsigned int m_Category = OrvaneMeterPool::CATEGORY_NONE;
        unsigned int m_Index = 0;
    };

    Widget_Meter(QWidget* parent, OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                 unsigned int index);

    // Places the meter at (x, y) in the kind's size (width x height for the
    // kinds without one) and takes the kind's table, peak-hold and over
    // indicator; the over images follow from the state bar's "_fg" name, so
    // the state bar is set first. 0.
    kerr_t setKind(KindEnum kind, int x, int y, int width, int height);
    // 0x80000000 for a number above 26 (nothing changes).
    kerr_t setKind(unsigned int kind, int x, int y, int width, int height);
    KindEnum kind() const { return m_Kind; }
    // The all-zero row above 26.
    static const TableInfo& getTableInfo(KindEnum kind);

    OrvaneMeterAccessor& meterAccessor() { return m_Accessor; }
    const OrvaneMeterAccessor& meterAccessor() const { return m_Accessor; }
    const QPoint& overOffset() const { return m_OverOffset; }
    const QString& overForeground() const { return m_OverFg; }
    const QString& overBackground() const { return m_OverBg; }

    QRect contentsRect(const QRect& rect) const override;

protected:
    void drawOverflow(QPainter& p, const QRect& rect, bool overflow) override;

private:
    OrvaneMeterAccessor m_Accessor;
    KindEnum m_Kind = KIND_NONE;
    QPoint m_OverOffset;
    QString m_OverFg;
    QString m_OverBg;
    // The over pictures (not over, over) laid on the ground over the space
    // above the bar, for those that leave part of it unpainted.
    GroundedPicture m_GroundedOver[2];
};

// The recorder screens' meter: a red indicator while the patch source's
// meter is over, nothing otherwise.
class Widget_RecoderMeter : public Widget_Meter {
    Q_OBJECT
public:
    Widget_RecoderMeter(QWidget* parent, OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                        unsigned int index);
    ~Widget_RecoderMeter() override;

    // Points the indicator at the meter of a patch source. 0, or 0x80000000
    // when the accessor cannot be allocated (it is then none).
    kerr_t setMeterAccessorPatch(PatchValue source);
    const OrvaneMeterAccessor* patchAccessor() const { return m_Patch; }
    // 0x80000000 without a patch accessor (nothing drawn).
    kerr_t paintContents(QPainter& p, const QRect& rect) override;

protected:
    uint32_t readingKey() const override;

private:
    OrvaneMeterAccessor* m_Patch = nullptr;
};

}  // namespace ORVANE

#endif
