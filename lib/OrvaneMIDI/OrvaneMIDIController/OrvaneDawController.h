// The console as a control surface of a DAW on MIDI port 1, speaking the
// Mackie HUI protocol: received HUI messages become the "DAWRemote" status
// parameters of the field "ConsoleStatus" and the DAW meters of the meter
// pool; console key events and fader moves go to the DAW as HUI switch and
// fader messages. Runs on the MIDI thread only.
#ifndef ORVANEMIDI_ORVANEMIDICONTROLLER_ORVANEDAWCONTROLLER_H
#define ORVANEMIDI_ORVANEMIDICONTROLLER_ORVANEDAWCONTROLLER_H

#include <stdint.h>

#include "OrvaneMIDI/OrvaneMIDIController/IOrvaneMidiThreadApi.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiCtrlCommand.h"

class KVariant;
namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

enum : unsigned int {
    DAW_PARAMETER_ROWS = 33,
    DAW_SETTING_COUNT = 2,
    DAW_STRIPS = 8,
    DAW_SWITCHES = 27,
    DAW_ZONE_NONE = 15,
    DAW_ONLINE_TICKS = 100,
    DAW_EVENT_FADER_TX = 20,
    DAW_METER_CATEGORY = 90,
    DAW_TIME_TEXT_SIZE = 17,
    DAW_NO_POSITION = 0xFFFF,
    DAW_FIELD_CONSOLE_SETUP = 15,
    DAW_FIELD_CONSOLE_STATUS = 17,
};

struct DawParameterItem {
    const char* path;
    int32_t pathLength;
    int32_t depth;
    int32_t field;
    int32_t transmit;
};

class OrvaneDawController : public IOrvaneMidiThreadApi {
public:
    struct InternalCache {
        unsigned int levels[5];
        unsigned int depth;
        int32_t field;
        int32_t transmit;
    };

    OrvaneDawController();
    ~OrvaneDawController() override;
    OrvaneDawController(const OrvaneDawController&) = delete;
    OrvaneDawController& operator=(const OrvaneDawController&) = delete;

    // Timer 0 (20 ms): the online countdown.
    // Event 20: the fader pass; 1 while fader work is pending.
    ORVANE_MIDI_THREAD_API_OVERRIDES()

    kerr_t onRecvKeyEvent(const TMS::AbstractMessage& message);
    // A command received on port 1.
    kerr_t onRecvStatus(const OrvaneMidiCtrlCommand& command);
    kerr_t onPortChangeRequest(unsigned int port);

    kerr_t txSwChange(unsigned int sw, unsigned int strip, unsigned int state);
    kerr_t txFader(unsigned int strip, unsigned int position);
    kerr_t txNoteOn(unsigned int note, unsigned int velocity);
    kerr_t txControlChange(unsigned int controller, unsigned int value);
    kerr_t txEncoder(unsigned int value);

    kerr_t setMMS(unsigned int row, unsigned int strip, unsigned int sub, const KVariant& value);
    kerr_t getMMS(unsigned int row, unsigned int strip, unsigned int sub, KVariant& value);
    kerr_t setSetupMMS(unsigned int setting, unsigned int strip, unsigned int sub, const KVariant& value);
    kerr_t updateMeter(unsigned int category, unsigned int a, unsigned int b, unsigned int c, unsigned int level,
                       bool hold);
    void resetFader() { m_FaderHighStrip = DAW_STRIPS; }

    bool online() const { return m_OnlineCount != 0; }
    const char* timeText() const { return m_TimeText; }

protected:
    // Where the controller finds its fields; tests give their own.
    virtual DeviceControl::IFacade* facadeOf(unsigned int field) const;

private:
    kerr_t initCache(const DawParameterItem& item, InternalCache& cache);
    kerr_t queue(uint8_t status, uint8_t data0, uint8_t data1);
    void goOnline(bool on);
    kerr_t txAutoMode(unsigned int function);
    kerr_t txSelFunction(unsigned int strip, unsigned int state);
    kerr_t setTouchCh(unsigned int strip, unsigned int on);
    kerr_t receiveControlChange(const OrvaneMidiCtrlCommand& command);
    kerr_t receiveMeter(const OrvaneMidiCtrlCommand& command);
    kerr_t receiveSystemExclusive(const OrvaneMidiCtrlCommand& command);
    kerr_t faderPass();
    kerr_t access(const InternalCache& cache, unsigned int strip, unsigned int sub, unsigned int* indices,
                  DeviceControl::IFacade*& facade) const;

    OrvaneFacadeCollection* m_Facades = nullptr;
    InternalCache* m_Parameters;
    InternalCache* m_Settings;
    IOrvaneMidiHandleApi* m_Handler = nullptr;
    OrvaneMidiCtrlCommand m_Command;
    unsigned int m_RunMode = 0;
    uint8_t m_SelectedFunction = 0;
    uint8_t m_DawMode = 0;
    uint8_t m_Zone = DAW_ZONE_NONE;
    uint8_t m_OnlineCount = 0;
    uint8_t m_FaderHighStrip = DAW_STRIPS;
    uint8_t m_FaderHighValue = 0;
    uint8_t m_Touch[DAW_STRIPS];
    uint32_t m_FaderSendTime[DAW_STRIPS];
    uint32_t m_FaderHoldTime[DAW_STRIPS];
    uint16_t m_PendingPosition[DAW_STRIPS];
    char m_TimeText[DAW_TIME_TEXT_SIZE];
    uint32_t m_SelPressTime[DAW_STRIPS];
};

}  // namespace ORVANE

#endif
