// The delay and automixer thumbnails. Delay shows the input delay time in
// the unit of the console's preference (one value, or the two legs of a
// stereo channel), greyed while the delay is off; the knob steps it.
// AutoMixer shows the on/off logo, the group letter, the weight bar, the
// gain meter and the three-state level LED; its meters repaint alone.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBDELAY_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBDELAY_H

#include <QRegion>

#include "Expression/IExpression.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace UIWidgets {
class PALabel;
}

namespace ORVANE {

class Widget_ModuleThumbDelay : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_SCALE = 0, SLOT_FRAME = 1, SLOT_ON = 2, SLOT_WORD_CLOCK = 3 };
    Widget_ModuleThumbDelay(QWidget* parent, THUMBNAIL_TYPE type);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t setExpression();
    // The unit row: the preference, 3 (frames) from 5 on.
    unsigned getScaleUnit() const;
    static const Expression::IExpression* unitExpression(unsigned unit);
    static QString unitText(unsigned unit);
    kerr_t refreshConditions() override { return setExpression(); }
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t paintBody(QPainter& painter) override;
    bool drawnState(DrawnState& state) const override;
    bool canFocus() const override { return true; }

    UIWidgets::PALabel* titleLabel() const { return m_Title; }
    UIWidgets::PALabel* valueLabel() const { return m_Value; }
    UIWidgets::PALabel* leftLabel() const { return m_Left; }
    UIWidgets::PALabel* rightLabel() const { return m_Right; }
    UIWidgets::PALabel* scaleLabel() const { return m_Scale; }
    int shift() const { return m_Shift; }

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;

private:
    // The title, unit and enabling of the labels for the delay's on and unit.
    void applyLook();

    UIWidgets::PALabel* m_Title = nullptr;
    UIWidgets::PALabel* m_Value = nullptr;
    UIWidgets::PALabel* m_Left = nullptr;
    UIWidgets::PALabel* m_Right = nullptr;
    UIWidgets::PALabel* m_Scale = nullptr;
    int m_Shift = 0;
};

class Widget_ModuleThumbAutoMixer : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_ON = 2, SLOT_GROUP = 3, SLOT_WEIGHT = 4 };
    enum Part : unsigned { PART_LEVEL = 0, PART_GROUP = 1, PART_GAIN = 2, PART_WEIGHT = 3, PART_LOGO = 4 };

    // The level LED: red at 0 dB and above, green from -90 dB, else dark.
    class LevelMeter : public Widget_Meter {
    public:
        LevelMeter(QWidget* parent, OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                   unsigned int index)
            : Widget_Meter(parent, kind, point, index) {}
        kerr_t paintContents(QPainter& painter, const QRect& rect) override;
        // The LED image for the current level.
        QString ledImage() const;

    protected:
        uint32_t readingKey() const override;

    private:
        // 0 base, 1 green, 2 red.
        uint32_t ledState() const;
    };

    Widget_ModuleThumbAutoMixer(QWidget* parent, THUMBNAIL_TYPE type);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshConditions() override;
    kerr_t updateGainMeterState();
    kerr_t paintBody(QPainter& painter) override;
    bool drawnState(DrawnState& state) const override;
    kerr_t updateMeter() override;
    kerr_t paintMeter(QPainter& painter) override;
    bool isExactMatchMeter(const QRegion& region) override { return region == m_MeterRegion; }
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    bool isAutoMixerOn() const { return modelValueBool(SLOT_ON); }
    int autoMixerWeight() const;
    int autoMixerGroupId() const;
    QString autoMixerGroup() const;
    // The weight bar's height: 0 to 54.
    static int weightBarHeight(int weight);
    QRect getRect(unsigned index) const;
    QString backgroundImage() const;

    Widget_Meter* gainMeter() const { return m_Gain; }
    LevelMeter* levelMeter() const { return m_Level; }
    const QRegion& meterRegion() const { return m_MeterRegion; }

protected:
    // Shown again, it reads its conditions itself.
    bool refreshesConditionsOnShow() const override { return true; }
    void showEvent(QShowEvent* e) override;

private:
    UIWidgets::ParameterAccessor m_Accessor;
    Widget_Meter* m_Gain = nullptr;
    QRect m_GainRect;
    LevelMeter* m_Level = nullptr;
    QRect m_LevelRect;
    QRegion m_MeterRegion;
    int m_Oy = 0;
    int m_Ox = 0;
    QString m_Background;
};

}  // namespace ORVANE

#endif
