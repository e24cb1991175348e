// The effect thumbnail of one channel. The send form (the FX1 and FX2
// sends) shows the effect's name and type, the send level as text, a bar
// in the effect channel's colour of the level that reaches the effect
// (after fader and DCAs for a post-fader send), the send mark and the
// pre/post dot. The effect form (insert and rack effects) shows the dry/wet
// balance. The touch-and-turn knob steps the send level or the balance.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBFX_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBFX_H

#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

class Widget_ModuleThumbFX : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_PLUGIN = 2,
        SLOT_FX_COLOR = 3,
        SLOT_BYPASS = 4,
        SLOT_MIX = 5,
        SLOT_PRE = 6,
        SLOT_SEND_ON = 7,
        SLOT_SEND_LEVEL = 8,
        SLOT_CH_ON = 9,
        SLOT_FADER = 10,
        SLOT_DCA_FIRST = 11,  // assign at 11 + 2k, level at 12 + 2k
    };
    static constexpr int kSendScale = 62;
    static constexpr int kMixScale = 53;

    Widget_ModuleThumbFX(QWidget* parent, EffectType::KindEnum kind, QString name, unsigned int index,
                         THUMBNAIL_TYPE type);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t registParameter();
    static unsigned calcFxId(const OrvaneChInfo& channel) { return (unsigned)channel.getId() / 2; }
    EffectType::TypeEnum effectType() const;
    QString effectName() const;
    bool canFocus() const override { return true; }
    int actualSendLevelPOS() const;
    QString getActualSendLevelWithChColorImage() const;
    QString getDryWetImage() const;
    bool currentIsNominalPosition();
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t paintBody(QPainter& painter) override;
    bool drawnState(DrawnState& state) const override;

    EffectType::KindEnum kind() const { return m_Kind; }
    const QString& name() const { return m_Name; }
    bool isSendForm() const { return m_SendForm; }

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;

private:
    // The texts put in for "#SEL_CH" and "#SEL_TOFX", made again only when
    // the channel or the module index they were made for changed.
    const QString& channelAddressText() const;
    const QString& toFxText() const;

    UIWidgets::ParameterAccessor m_Accessor;
    mutable OrvaneChInfo m_AddressChannel{-1, -1, false};
    mutable QString m_AddressText;
    mutable unsigned int m_ToFxIndex = ~0u;
    mutable QString m_ToFxText;
    unsigned int m_RegisteredIndex = ~0u;  // module index the names were set for
    EffectType::KindEnum m_Kind;
    QString m_Name;
    bool m_SendForm;
};

}  // namespace ORVANE

#endif
