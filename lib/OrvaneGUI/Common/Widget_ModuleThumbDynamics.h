// The shared base of the compressor, gate and ducker thumbnails: the
// threshold read-out the knob steps, the meter region that meter updates
// repaint, and the refresh of their looks on every model change and show.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBDYNAMICS_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBDYNAMICS_H

#include <QRegion>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace UIWidgets {
class PALabel;
}

namespace ORVANE {

class Widget_ModuleThumbDynamics : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    UIWidgets::PALabel* thresholdLabel() const { return m_Label; }
    const QRegion& meterRegion() const { return m_MeterRegion; }

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool canFocus() const override { return true; }
    bool isExactMatchMeter(const QRegion& region) override { return region == m_MeterRegion; }
    kerr_t updateMeter() override;

protected:
    Widget_ModuleThumbDynamics(QWidget* parent, unsigned int moduleIndex);

    // Shown again, it reads its conditions itself.
    bool refreshesConditionsOnShow() const override { return true; }
    void showEvent(QShowEvent* e) override;
    // Takes the touch-and-turn knob (function 8) and hands it to encoderStep.
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    // Steps the threshold read-out's parameter.
    virtual void encoderStep(UIWidgets::HUIEncoderEvent& e);

    UIWidgets::PALabel* m_Label = nullptr;
    QRegion m_MeterRegion;
};

}  // namespace ORVANE

#endif
