// A head-amp input block of the selected-channel input panel: the channel's
// head-amp gain thumbnail at the top, its +48V and phase indicators below.
// The panel gives it a channel and selects it; selecting focuses the
// thumbnail, whose frame then blinks. One class per console family.
#ifndef ORVANEGUI_COMMON_WIDGET_INPUTBASE_H
#define ORVANEGUI_COMMON_WIDGET_INPUTBASE_H

#include <QPoint>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace ORVANE {

class Widget_AbstractModuleThumb;
class Widget_ModuleThumbHAGainBase;

class Widget_InputBaseCommon : public UIWidgets::PABase {
    Q_OBJECT
public:
    kerr_t setChInfo(const OrvaneChInfo& channel);
    const OrvaneChInfo& chInfo() const { return m_Channel; }
    // 0x80000000 without a thumbnail.
    // takeFocus false: the block is marked only, the focus stays where it is.
    kerr_t setSelected(bool on, bool takeFocus = true);
    bool isSelected() const;
    kerr_t updateMeter();
    virtual bool isAnalogSrc() const = 0;
    Widget_ModuleThumbHAGainBase* thumbnail() const { return m_Thumb; }
    unsigned index() const { return m_Index; }
    const QPoint& position48V() const { return m_48VAt; }
    const QPoint& positionPhase() const { return m_PhaseAt; }

public slots:
    void paintHAGainBackground(ORVANE::Widget_AbstractModuleThumb& thumb, QPainter& painter);

protected:
    Widget_InputBaseCommon(QWidget* parent, unsigned int index);
    // Builds name, size, thumbnail and indicator places for block 0 or 1.
    bool build(bool opaque);
    virtual Widget_ModuleThumbHAGainBase* makeThumbnail() = 0;
    // Runs after the addresses were re-resolved, before the thumbnail's.
    virtual void rebind() {}
    virtual void afterChannel() {}
    // The indicator image "on"/"off" (phase "on_orange") at its place.
    void drawIndicator(QPainter& painter, bool phase, bool on);

    unsigned m_Index;
    OrvaneChInfo m_Channel;
    Widget_ModuleThumbHAGainBase* m_Thumb = nullptr;
    QPoint m_48VAt, m_PhaseAt;
};

class Widget_InputBase : public Widget_InputBaseCommon {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_SELECT = 0, SLOT_RELATION = 1, SLOT_HA_CONTROL = 2, SLOT_SLOT_HEADAMP = 3,
                           SLOT_48V = 4, SLOT_PHASE = 5 };
    Widget_InputBase(QWidget* parent, unsigned int index);

    kerr_t updateParameterAddress();
    QString getPortString(const OrvaneChInfo& channel) const;
    unsigned patchSelect() const;
    bool isEnabled48V_AGain() const;
    bool isAnalogSrc() const override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    Widget_ModuleThumbHAGainBase* makeThumbnail() override;
    void afterChannel() override { (void)updateParameterAddress(); }
    void paintEvent(QPaintEvent* e) override;
};

class Widget_InputBase_DRAV : public Widget_InputBaseCommon {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_SOURCE = 0, SLOT_PATCH_STATUS = 1, SLOT_HA_CONTROL = 2, SLOT_HEADAMP_ENABLE = 3,
                           SLOT_48V_MASTER = 4, SLOT_48V = 5, SLOT_PHASE = 6, SLOT_HA_AVAILABLE = 7 };
    Widget_InputBase_DRAV(QWidget* parent, unsigned int index);

    kerr_t updateHaParamAddress();
    kerr_t patchSourceChanged();
    bool isEnabled48V() const;
    bool isAnalogSrc() const override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    Widget_ModuleThumbHAGainBase* makeThumbnail() override;
    void rebind() override { (void)updateHaParamAddress(); }
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace ORVANE

#endif
