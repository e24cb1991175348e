// The head-amp gain thumbnails at the top of the selected-channel input
// panel's blocks: the gain finder, the input level meter and the value of
// the gain that applies (the head-amp gain for a head-amp source, else the
// channel's digital gain), stepped by the touch-and-turn knob. Block 1
// mirrors block 0. One class per console family: the older one reads a
// three-way patch select, this platform's a patch value with Dante remote
// head amps.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBHAGAIN_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBHAGAIN_H

#include <QRect>
#include <QRegion>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

class Widget_GainFinder;
class Widget_Meter;

class Widget_ModuleThumbHAGainBase : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_GAIN = 0, SLOT_SOURCE = 1 };

    virtual bool isAnalogSrc() const = 0;
    kerr_t refreshConditions() override;
    kerr_t updateMeterParameter();
    bool canFocus() const override { return true; }
    bool isExactMatchMeter(const QRegion& region) override { return region == m_MeterRegion; }
    kerr_t updateMeter() override;
    kerr_t paintMeter(QPainter& painter) override;
    kerr_t paintBody(QPainter& painter) override;

    Widget_GainFinder* gainFinder() const { return m_GainFinder; }
    Widget_Meter* meter() const { return m_Meter; }
    const QRect& meterRect() const { return m_MeterRect; }

protected:
    // older: the family of the source rules.
    Widget_ModuleThumbHAGainBase(QWidget* parent, unsigned int block, bool older);
    // The gain's address for the current source; empty leaves slot 0 unbound.
    virtual QString gainAddress(bool analog) const = 0;
    // Dimmed and deaf: an older slot source whose head amp is switched off.
    virtual bool isDisabledGain() const { return false; }
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;

    bool m_Older;
    Widget_GainFinder* m_GainFinder = nullptr;
    Widget_Meter* m_Meter = nullptr;
    QRect m_MeterRect;
    QRegion m_MeterRegion;
    UIWidgets::ParameterAccessor m_Accessor;
};

class Widget_ModuleThumbHAGain : public Widget_ModuleThumbHAGainBase {
    Q_OBJECT
public:
    enum OlderSlot : unsigned { SLOT_RELATION = 2, SLOT_HA_CONTROL = 3, SLOT_SLOT_HEADAMP = 4 };
    Widget_ModuleThumbHAGain(QWidget* parent, unsigned int block);

    // Stores the channel only: the block re-binds afterwards.
    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    bool isAnalogSrc() const override;
    bool isEnabled_AGain() const;
    unsigned patchSelect() const;
    QString getPortString(const OrvaneChInfo& channel) const;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    QString gainAddress(bool analog) const override;
    bool isDisabledGain() const override { return isAnalogSrc() && !isEnabled_AGain(); }
};

class Widget_ModuleThumbHAGain_DRAV : public Widget_ModuleThumbHAGainBase {
    Q_OBJECT
public:
    enum DravSlot : unsigned { SLOT_HEADAMP_ENABLE = 3, SLOT_HA_AVAILABLE = 4 };
    Widget_ModuleThumbHAGain_DRAV(QWidget* parent, unsigned int block);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    bool isAnalogSrc() const override;
    kerr_t updateHaParamAddress();
    kerr_t patchSourceChanged();
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    QString gainAddress(bool analog) const override;
};

}  // namespace ORVANE

#endif
