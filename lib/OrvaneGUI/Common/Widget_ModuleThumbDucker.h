// The ducker's thumbnail: "Duck", the ducking threshold as text and as a
// marker over the key-in and gain-reduction meters.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBDUCKER_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBDUCKER_H

#include <QRect>

#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace UIWidgets {
class PABase;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Meter;

class Widget_ModuleThumbDucker : public Widget_ModuleThumbDynamics {
    Q_OBJECT
public:
    // The widget's own slots start at 2, as the EQ thumbnail's do, so a loop over them must not
    // begin at 0.
    enum Slot : unsigned { SLOT_ON = 2, SLOT_THRESHOLD = 3 };

    Widget_ModuleThumbDucker(QWidget* parent, THUMBNAIL_TYPE type);

    QString getImgMeterGRFg() const;
    QString getImgMeterGRBg() const;
    QString getImgMeterGROff() const;
    QString getImgMeterInFg() const;
    QString getImgMeterInBg() const;
    QString getImgMeterInOff() const;
    // 0x80000000 without label or threshold.
    kerr_t drawThreshold();

    // Null until m_Marker is assigned, so callers test the result; the two meter getters work the
    // same way.
    UIWidgets::PABase* thresholdMarker() const { return m_Marker; }
    Widget_Meter* keyInMeter() const { return m_KeyIn; }
    Widget_Meter* grMeter() const { return m_GR; }

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    // The base runs this after each model change and on each show, so it must bear being repeated
    // when nothing has changed.
    kerr_t refreshConditions() override;
    kerr_t paintMeter(QPainter& painter) override;
    kerr_t paintBody(QPainter& painter) override;

private:
    QString image(int row) const;

    UIWidgets::ParameterAccessor m_Accessor;
    Widget_Meter* m_KeyIn = nullptr;
    Widget_Meter* m_GR = nullptr;
    UIWidgets::PABase* m_Marker = nullptr;
    // Has the shape of the rects argument of dynthumb::setUpMeters and paintMeters, where index 0
    // is key-in and 1 gain reduction.
    QRect m_MeterRects[2];
};

}  // namespace ORVANE

#endif
