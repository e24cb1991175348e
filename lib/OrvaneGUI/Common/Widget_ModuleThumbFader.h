// The fader strip at the foot of a channel column: the channel ON key, the
// level text, the fader with its scale, one meter (two for a stereo-linked
// pair, the lower id on the left) at the metering point the console's meter
// setting picks, and the CUE key. While a scene fade runs, fader and text
// follow the fading level and a move of the fader writes the real level.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBFADER_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBFADER_H

#include <QRegion>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_FaderOnButton;
class Widget_Label;
class Widget_Meter;
class Widget_Slider;

class Widget_ModuleThumbFader : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    static constexpr int thumbnailHeight = 403;
    enum Slot : unsigned { SLOT_METER_POINT = 2, SLOT_RELATION = 3, SLOT_FADING = 4 };

    explicit Widget_ModuleThumbFader(QWidget* parent);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshConditions() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setMeters();
    Widget_Meter* setFaderMeterWidget(const QString& name, bool bind, QRect& rect, const OrvaneChInfo& channel);
    OrvaneMeterPool::METERING_POINT getMeteringPoint(const OrvaneChInfo& channel, OrvaneMeterPool::METER_KIND kind) const;
    kerr_t updateFaderLevelAddress();
    kerr_t refreshFaderLevelAddress();

    bool canFocus() const override { return true; }
    using Widget_AbstractModuleThumb::setFocus;
    kerr_t setFocus() override;
    bool hasFocus() const override;
    bool isExactMatchMeter(const QRegion& region) override { return region == m_MeterRegion; }
    kerr_t updateMeter() override;
    kerr_t paintMeter(QPainter& painter) override;
    kerr_t paintThumbnailFrame(QPainter&) override { return 0; }

    bool isFading() const { return m_Fading; }
    Widget_Meter* leftMeter() const { return m_LeftMeter; }
    Widget_Meter* rightMeter() const { return m_RightMeter; }
    Widget_FaderOnButton* onKey() const { return m_OnKey; }
    Widget_Slider* fader() const { return m_Fader; }
    Widget_Label* levelLabel() const { return m_Label; }
    UIWidgets::PAButton* cueKey() const { return m_Cue; }
    const QRegion& meterRegion() const { return m_MeterRegion; }
    const QString& levelAddress() const { return m_LevelAddress; }
    const QString& fadingAddress() const { return m_FadingAddress; }

public slots:
    void focusEvent(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void delegatePaintEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void delegatePositionChanged();

private:
    bool m_Fading = false;
    Widget_Meter* m_LeftMeter = nullptr;
    Widget_Meter* m_RightMeter = nullptr;
    Widget_FaderOnButton* m_OnKey = nullptr;
    Widget_Slider* m_Fader = nullptr;
    Widget_Label* m_Label = nullptr;
    UIWidgets::PAButton* m_Cue = nullptr;
    QRect m_LeftRect;
    QRect m_RightRect;
    QRegion m_MeterRegion;
    MMSFUNC::FieldCollectionForKR m_Fields;
    OrvaneMMSLinkControl m_LinkControl;
    QString m_LevelAddress;
    QString m_FadingAddress;
};

}  // namespace ORVANE

#endif
