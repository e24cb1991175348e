// The compressor block's thumbnail: a compressor or a de-esser, with its
// key-in and gain-reduction meters, the threshold as text and as a marker on
// the meter scale, and the one-knob compressor's icon and depth. The meter
// artwork follows the part of the channel bar behind it (background mode).
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBCOMP_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBCOMP_H

#include <QRect>

#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace UIWidgets {
class PABase;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Meter;

class Widget_ModuleThumbComp : public Widget_ModuleThumbDynamics {
    Q_OBJECT
public:
    enum BackgroundModeEnum : uint32_t { BACKGROUND_MODE_0 = 0, BACKGROUND_MODE_1 = 1, BACKGROUND_MODE_2 = 2 };
    enum Slot : unsigned { SLOT_ON = 2, SLOT_TYPE = 3, SLOT_ONE_KNOB = 4, SLOT_DEPTH = 5, SLOT_THRESHOLD = 6 };

    Widget_ModuleThumbComp(QWidget* parent, THUMBNAIL_TYPE type, BackgroundModeEnum mode);

    // 0 up to 185, 1 from 186 to 232, 2 from 233 (the bar position minus 15).
    static BackgroundModeEnum calcBackgroundMode(int position);

    QString getImgMeterGRFg() const;
    QString getImgMeterGRBg() const;
    QString getImgMeterGROff() const;
    QString getImgMeterInFg() const;
    QString getImgMeterInBg() const;
    QString getImgMeterInOff() const;
    // 0x80000000 without label or threshold; 0 (nothing moved) while the
    // one-knob is on.
    kerr_t drawThreshold();

    bool isCompressorMode() const;
    bool isOneKnobOn() const;
    BackgroundModeEnum backgroundMode() const { return m_Mode; }
    UIWidgets::PABase* thresholdMarker() const { return m_Marker; }
    UIWidgets::PABase* oneKnobIcon() const { return m_Icon; }
    Widget_Meter* keyInMeter() const { return m_KeyIn; }
    Widget_Meter* grMeter() const { return m_GR; }

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshConditions() override;
    kerr_t paintMeter(QPainter& painter) override;
    kerr_t paintBody(QPainter& painter) override;

protected:
    // The one-knob depth while the one-knob is on, else the threshold.
    void encoderStep(UIWidgets::HUIEncoderEvent& e) override;

private:
    QString image(int row) const;

    BackgroundModeEnum m_Mode;
    UIWidgets::ParameterAccessor m_Accessor;
    UIWidgets::PABase* m_Icon = nullptr;
    Widget_Meter* m_KeyIn = nullptr;
    Widget_Meter* m_GR = nullptr;
    UIWidgets::PABase* m_Marker = nullptr;
    QRect m_MeterRects[2];
};

}  // namespace ORVANE

#endif
