// The input thumbnail of an input-type channel: the input meter, a knob arc
// with the gain that matters (the head-amp gain for a head-amp source, else
// the digital gain), the +48V and phase indicators and, where the source
// can fail, a warning or error icon. One class per console family: the older
// one reads a three-way patch select, this platform's a patch value with
// Dante remote head amps. Pressing it opens "View_SelChInput".
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBINPUT_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBINPUT_H

#include <QRect>
#include <QRegion>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

class Widget_Meter;

class Widget_ModuleThumbInputBase : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_SOURCE = 1, SLOT_AGAIN = 6, SLOT_48V = 7, SLOT_PHASE = 8, SLOT_DGAIN = 9 };

    virtual bool isAnalogSrc() const = 0;
    kerr_t setMeter();
    bool isExactMatchMeter(const QRegion& region) override { return region == m_MeterRegion; }
    kerr_t updateMeter() override;
    kerr_t paintMeter(QPainter& painter) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    kerr_t drawGainArc(QPainter& painter, int degree, bool analog);
    kerr_t drawAGain(QPainter& painter);
    kerr_t drawDGain(QPainter& painter);
    kerr_t drawPhase(QPainter& painter);
    kerr_t draw48V(QPainter& painter);

    Widget_Meter* meter() const { return m_Meter; }
    const QRect& meterRect() const { return m_MeterRect; }
    // Where things are drawn for the present thumbnail type.
    QRect arcRect() const;
    QRect gainTextRect() const;
    QPoint iconPosition() const;

protected:
    Widget_ModuleThumbInputBase(QWidget* parent, THUMBNAIL_TYPE type, bool older);
    // What a show re-binds: the addresses, then the conditions.
    virtual void rebind() = 0;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    // The slot the knob steps, or -1 when it is deaf.
    virtual int encoderSlot() const;
    // Shown again, it reads its conditions itself.
    bool refreshesConditionsOnShow() const override { return true; }
    void showEvent(QShowEvent* e) override;
    kerr_t drawGain(QPainter& painter, unsigned slot, bool analog);

    bool m_Older;
    Widget_Meter* m_Meter = nullptr;
    QRect m_MeterRect;
    QRegion m_MeterRegion;
    UIWidgets::ParameterAccessor m_Accessor;
};

class Widget_ModuleThumbInput : public Widget_ModuleThumbInputBase {
    Q_OBJECT
public:
    enum OlderSlot : unsigned { SLOT_RELATION = 2, SLOT_HA_CONTROL = 3, SLOT_VIRTUAL = 4, SLOT_SLOT_HEADAMP = 5 };
    Widget_ModuleThumbInput(QWidget* parent, THUMBNAIL_TYPE type);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshConditions() override;
    bool canFocus() const override { return isEnabled48V_AGain(); }
    bool hasFocus() const override;
    bool isAnalogSrc() const override;
    unsigned patchSelect() const;
    QString getPortString(const OrvaneChInfo& channel) const;
    kerr_t changeParameterName();
    kerr_t changedSelectPatch();
    bool isEnabled48V_AGain() const;
    bool isVirtual() const;
    kerr_t drawVirtual(QPainter& painter);
    kerr_t paintBody(QPainter& painter) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;

protected:
    void rebind() override;
    int encoderSlot() const override;
};

class Widget_ModuleThumbInput_DRAV : public Widget_ModuleThumbInputBase {
    Q_OBJECT
public:
    enum DravSlot : unsigned { SLOT_HA_CONTROL = 2, SLOT_PATCH_STATUS = 3, SLOT_HEADAMP_ENABLE = 4,
                               SLOT_HA_AVAILABLE = 5, SLOT_48V_MASTER = 10, SLOT_SYNC = 11 };
    Widget_ModuleThumbInput_DRAV(QWidget* parent, THUMBNAIL_TYPE type);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshConditions() override { return setMeter(); }
    bool canFocus() const override { return true; }
    bool isAnalogSrc() const override;
    kerr_t updateHaParamAddress();
    kerr_t patchSourceChanged();
    unsigned getDanteStatus() const;
    bool isEnabled48V() const;
    kerr_t drawDanteStatusIcon(QPainter& painter);
    kerr_t drawInput(QPainter& painter);
    kerr_t paintBody(QPainter& painter) override;

protected:
    void rebind() override { (void)patchSourceChanged(); }
};

}  // namespace ORVANE

#endif
