// The gate's thumbnail (shown inside the gate/ducking thumbnail): the
// threshold as text and a gain-reduction lamp whose image tells no, partial
// or full reduction against the gate's range.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBGATE_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBGATE_H

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

class Widget_ModuleThumbGate : public Widget_ModuleThumbDynamics {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_ON = 2, SLOT_RANGE = 3 };

    class GateGrMeter : public Widget_Meter {
    public:
        enum ImageEnum { IMAGE_OFF = 0, IMAGE_LOW = 1, IMAGE_MID = 2, IMAGE_HIGH = 3 };
        GateGrMeter(QWidget* parent, unsigned int index, bool chViewLook);
        void setRange(int32_t range) { m_Range = range; }
        int32_t range() const { return m_Range; }
        bool chViewLook() const { return m_ChView; }
        // Which image stands for the present reading.
        ImageEnum currentImage() const;
        QString imagePath(ImageEnum image) const;
        kerr_t paintContents(QPainter& p, const QRect& rect) override;

    protected:
        uint32_t readingKey() const override {
            return (uint32_t)currentImage() | (isEnabled() ? 1u : 0u) << 2;
        }

    private:
        int32_t m_Range = 0;
        bool m_ChView;
    };

    Widget_ModuleThumbGate(QWidget* parent, THUMBNAIL_TYPE type);

    GateGrMeter* gateMeter() const { return m_Meter; }

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshConditions() override;
    kerr_t paintMeter(QPainter& painter) override;

private:
    GateGrMeter* m_Meter = nullptr;
};

}  // namespace ORVANE

#endif
