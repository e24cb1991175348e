// Knob tip panels of a channel's mix: its fader level (the level in the fade
// status while the fader fades, copied to the fader), its pan or balance,
// and the level of its send to one fixed destination. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMMIX_H
#define ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMMIX_H

#include "OrvaneGUI/Common/Widget_KnobTipItem.h"

namespace ORVANE {

class Widget_KnobTipItemCHLevel : public Widget_KnobTipItem {
    Q_OBJECT
public:
    enum LevelSlot : unsigned int { SLOT_FADING = 2 };
    // channel: a fixed channel's packed identity in decimal, or empty.
    Widget_KnobTipItemCHLevel(QWidget* parent, unsigned int knobIndex, const QString& channel);

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t setUseSelCh(bool use) override;
    bool isValid() const override;

    kerr_t updateFaderLevelAddress();
    kerr_t refreshFaderLevelAddress();
    bool isFading() const { return m_Fading; }
    const QString& faderLevelAddress() const { return m_FaderLevel; }
    const QString& fadingLevelAddress() const { return m_FadingLevel; }

public slots:
    void delegatePositionChanged();

private:
    bool m_Fading = false;
    QString m_FaderLevel;
    QString m_FadingLevel;
};

class Widget_KnobTipItemPan : public Widget_KnobTipItem {
    Q_OBJECT
public:
    enum PanSlot : unsigned int { SLOT_RELATION = 2 };
    Widget_KnobTipItemPan(QWidget* parent, unsigned int knobIndex);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool isStereoCh() const;
};

class Widget_KnobTipItemSendLevel : public Widget_KnobTipItem {
    Q_OBJECT
public:
    // destination: the destination's packed identity in decimal.
    Widget_KnobTipItemSendLevel(QWidget* parent, unsigned int knobIndex, const QString& destination);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDstChName();
    const OrvaneChInfo& destination() const { return m_Destination; }
    // Whether the product lets a source category send to a destination one.
    static bool canSend(int source, int destination);
    // "ToMix:2" and the like; empty for a destination without one.
    static QString sendNode(const OrvaneChInfo& destination);

private:
    OrvaneChInfo m_Destination;
};

}  // namespace ORVANE

#endif
