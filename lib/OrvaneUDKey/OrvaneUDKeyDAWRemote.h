// The DAW remote key: a key assigned "DAW REMOTE" sends one transport
// command to the DAW while pressed ("TRANSPORT") or switches the console
// into and out of its DAW remote screen ("DAW REMOTE"); as one of the
// manager's eleven DAW bank items it sends that item's command while the
// DAW remote bank or the DAW keys are on. Commands go to the "MIDI" thread;
// the LEDs follow the feedback parameters that thread writes. GUI thread
// only.
#ifndef ORVANEUDKEY_ORVANEUDKEYDAWREMOTE_H
#define ORVANEUDKEY_ORVANEUDKEYDAWREMOTE_H

#include "OrvaneUDKey/OrvaneUDKey.h"

namespace ORVANE {

// The DAW bank items.
enum DAWREMOTEONLY_UDKEY_CMD : unsigned int {
    DAW_BANK_LEFT = 0,
    DAW_BANK_RIGHT = 1,
    DAW_CH_LEFT = 2,
    DAW_CH_RIGHT = 3,
    DAW_REW = 4,
    DAW_FF = 5,
    DAW_STOP = 6,
    DAW_PLAY = 7,
    DAW_KEY_MODE = 8,
    DAW_LOOP = 9,
    DAW_REC = 10,
    DAW_ITEM_COUNT = 11,
};

class OrvaneUDKeyDAWRemote : public OrvaneUDKey {
public:
    OrvaneUDKeyDAWRemote(const UIWidgets::PanelId& id, unsigned int subId);

    kerr_t initialize() override;
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    kerr_t press() override;
    kerr_t release() override;
    kerr_t updateLED() override;
    // In DAW mode the item's LED, written only while the item is routed to
    // its key (whatever the fader bank); 0x80000000 for a pattern above 4,
    // an item above 10 or a key of another kind.
    kerr_t setLED(LedPattern pattern) override;

    kerr_t setDAWMode(bool on, DAWREMOTEONLY_UDKEY_CMD item);
    kerr_t sendEventNormalBank(unsigned int state);
    kerr_t sendEventDAWBank(unsigned int state);
    // A "DAW_EVENT" to the "MIDI" thread without waiting; a failure is
    // logged and answered.
    static kerr_t sendMessage(const char* operation, unsigned int state);
    static unsigned int getKeyMode1_2();

    int transportIndex() const { return m_TransportIndex; }
    bool dawMode() const { return m_DAWMode; }
    unsigned int dawItem() const { return m_DAWItem; }

private:
    int m_TransportIndex = -1;
    bool m_DAWMode = false;
    unsigned int m_DAWItem = 0;
};

}  // namespace ORVANE

#endif
