// The executors that work on the selected channel instead of a parameter of
// their own: stepping or choosing the selected channel, and choosing the
// band of the selected channel's parametric EQ that the panel edits. GUI
// thread only.
#ifndef ORVANEUDKEY_ORVANEUDKEYSELECT_H
#define ORVANEUDKEY_ORVANEUDKEYSELECT_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneUDKey/OrvaneUDKey.h"

namespace ORVANE {

// Sub id 0 steps the selection forward, 1 back (both again at each repeat,
// lit while held); 2 selects the Parameter2 channel and is lit while that
// channel is the selected one.
class OrvaneUDKeyChSelect : public OrvaneUDKey {
public:
    enum SubId : unsigned int { SUB_INC = 0, SUB_DEC = 1, SUB_SPECIFIC = 2 };
    OrvaneUDKeyChSelect(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}

    kerr_t initialize() override;
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    kerr_t press() override;
    kerr_t repeat() override;
    kerr_t release() override;
    kerr_t updateLED() override;
    // SPECIFIC CH needs its channel on the product.
    bool isValid() const override;

    // Writes the Parameter2 channel as the selection; 0x80000000 when the
    // text names none.
    kerr_t setChSelected();
    bool isChSelected() const;
    // Steps the selection into the neighbouring category past the ends;
    // 0x80000000 (nothing written) when the selection names no channel.
    kerr_t incDecChSelected(bool next);
    OrvaneChInfo getChInfoFromParam2() const;
};

// Selects the band named by Parameter2 in the GUI's band selection of the
// selected channel's category; follows the selection, and refuses a band the
// channel lacks or that the one-knob EQ locks.
class OrvaneUDKeyEQ : public OrvaneUDKey {
public:
    static constexpr int kBandCount = 6;
    OrvaneUDKeyEQ(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    ~OrvaneUDKeyEQ() override;

    kerr_t initialize() override;
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    kerr_t press() override { return selectBand(); }
    kerr_t updateLED() override;

    // Follows the selected channel: the band selection of a new category,
    // the one-knob settings of every new channel; 0x80000000 for a selection
    // that names no channel or without a collection.
    kerr_t updateCategory();
    kerr_t selectBand();
    bool isAvailableChangede() const;
    bool isOneKnobIntensity() const;
    bool isOneKnobOn() const;
    OrvaneChInfo ChInfo() const;
    bool isEnableBand() const;
    bool isSelectedBand() const;
    // 0x80000000 for null.
    kerr_t detachModelOvserver(ModelFramework::IModelData* model);

    int band() const { return m_Band; }
    int category() const { return m_Category; }
    ModelFramework::IModelData* oneKnobOnModel() const { return m_OneKnobOnModel; }

private:
    ModelFramework::IModelData* attach(const std::string& address);

    int m_Band = -1;
    ModelFramework::IModelData* m_SelectedChannelModel = nullptr;
    ModelFramework::IModelData* m_OneKnobOnModel = nullptr;
    ModelFramework::IModelData* m_OneKnobModeModel = nullptr;
    int m_Category = -1;
};

}  // namespace ORVANE

#endif
