// The console's MIDI function on MIDI port 0: received program changes
// recall scenes, scene recalls transmit program changes, control changes map
// onto channel fader levels and on switches in both directions, and the
// line's connected state is tracked for the two USB-to-host diagnostics.
// The settings come from the MIDI setup parameters of the field "Setup".
//
// Threads: everything runs on the MIDI thread except sendProgramChange,
// which the "DeviceControl" thread calls when a recall starts. The settings
// it reads and the shared transmit command are guarded by the mutex "MIDI";
// the MIDI thread is the only writer of the settings and reads them freely.
#ifndef ORVANEMIDI_ORVANEMIDICONTROLLER_ORVANEMIDICONTROLLER_H
#define ORVANEMIDI_ORVANEMIDICONTROLLER_ORVANEMIDICONTROLLER_H

#include <stdint.h>

#include "DiagFramework/DiagFramework.h"
#include "Expression/PrmAttribute.h"
#include "OrvaneCore/OrvaneMidiProgramChange.h"
#include "OrvaneMIDI/OrvaneMIDIController/IOrvaneMidiThreadApi.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiCtrlCommand.h"
#include "TMS/TMSMutex.h"

namespace DeviceControl {
class IFacade;
}
namespace MMSFUNC {
class ISceneList;
}

namespace ORVANE {

enum : unsigned int {
    MIDI_FAST_LEVELS = 5,
    MIDI_CC_TARGET_ROWS = 14,
    MIDI_SETTING_COUNT = 14,
    MIDI_PC_TABLES = 16,
    MIDI_PC_PROGRAMS = 128,
    MIDI_CC_EVENTS = 120,
    MIDI_CC_TEXTS = 3,
    MIDI_CC_TEXT_SIZE = 32,
    MIDI_SCENE_TEXT_SIZE = 16,
    MIDI_PORT_TEXT_SIZE = 16,
    MIDI_EVENT_CC_TX = 16,
    MIDI_TIMER_DIAG = 0,
    MIDI_DIAG_WAIT_STEPS = 50,
    MIDI_FACTOR_MIDI = 192,
    MIDI_FIELD_MIXING = 0,
    MIDI_FIELD_SETUP = 3,
    MIDI_DIAG_DSP_UART = 23,
    MIDI_DIAG_USB_TO_HOST = 28,
    MIDI_DIAG_END = 0x7ffffffb,
    MIDI_DIAG_NONE = 255,
    MIDI_NOT_CONNECTED = 255,
};

struct OrvaneMidiFastAddress {
    unsigned int levels[MIDI_FAST_LEVELS];
    unsigned int depth;
};

class OrvaneMidiController : public IOrvaneMidiThreadApi, public IMidiProgramChangeSender {
public:
    OrvaneMidiController();
    ~OrvaneMidiController() override;
    OrvaneMidiController(const OrvaneMidiController&) = delete;
    OrvaneMidiController& operator=(const OrvaneMidiController&) = delete;

    // Event 16: the control-change transmission pass.
    ORVANE_MIDI_THREAD_API_OVERRIDES()

    kerr_t onConnectedStateRequest();
    kerr_t onReceiveMessageDiagRequest(int command, unsigned int sequence);
    kerr_t onReceiveMessageDiagReply(int, unsigned int) { return 0; }
    // Port 0 or 1, sent at once as F5 (port + 1).
    kerr_t onPortChangeRequest(unsigned int port);
    // A command received on port 0.
    kerr_t onRecvStatus(const OrvaneMidiCtrlCommand& command);
    virtual kerr_t replyDiagCommandResult(int command, unsigned int sequence, DiagFramework::DiagResult result,
                                          const char* text);
    // The program change of a scene recall; any thread.
    kerr_t sendProgramChange(const char* sceneNumber, unsigned int factor) override;

    uint8_t connectedState() const { return m_ConnectedState; }
    // The cached 10-bit position of a level row's channel (0 out of range).
    unsigned int fadePosition(unsigned int row, unsigned int channel) const;

protected:
    // Where the controller finds its fields and scene lists; tests give
    // their own.
    virtual DeviceControl::IFacade* facadeOf(unsigned int field) const;
    virtual MMSFUNC::ISceneList* sceneListOf(unsigned int bank) const;

private:
    struct ProgramEntry {
        uint8_t assignedType;
        char number[MIDI_SCENE_TEXT_SIZE];
    };
    struct ControlEvent {
        char text[MIDI_CC_TEXTS][MIDI_CC_TEXT_SIZE];
        // The first target row the texts match and the parameter index of
        // its channel; -1 when unassigned, unmatched or beyond the row.
        int row;
        unsigned int channel;
    };
    struct Settings {
        char txPort[MIDI_PORT_TEXT_SIZE];
        char rxPort[MIDI_PORT_TEXT_SIZE];
        uint8_t txChannel, rxChannel;
        uint8_t pcTx, pcRx, pcMulti, pcOmni, pcBank;
        uint8_t ccTx, ccRx;
    };

    // Stores one read value of a setting (indices as read) into the cache.
    void storeSetting(unsigned int setting, const unsigned int* indices, const KVariant& value);
    kerr_t readSetting(DeviceControl::IFacade& setup, unsigned int setting, const unsigned int* indices);
    void matchEvent(ControlEvent& event) const;
    kerr_t receiveProgramChange(const OrvaneMidiCtrlCommand& command);
    kerr_t receiveControlChange(const OrvaneMidiCtrlCommand& command);
    kerr_t transmitControlChanges();
    // Finds the lowest program of table assigned to the scene (-1 none).
    int findProgram(unsigned int table, const char* sceneNumber) const;
    // Fills and queues the shared command; the caller holds the mutex.
    kerr_t queueLocked(uint8_t status, uint8_t data0, int data1);
    kerr_t queueConnectedStateRequest();
    kerr_t diagStep();
    bool portOff(const char* text) const;

    OrvaneFacadeCollection* m_Facades = nullptr;
    IOrvaneMidiHandleApi* m_Handler = nullptr;
    OrvaneMidiFastAddress* m_TargetAddresses;
    OrvaneMidiFastAddress* m_SettingAddresses;
    unsigned int m_RunMode = 0;
    int m_DiagCommand = MIDI_DIAG_NONE;
    unsigned int m_DiagSequence = MIDI_DIAG_NONE;
    int m_DiagState = 0;
    unsigned int m_WaitCount = 0;
    uint8_t m_ConnectedState = MIDI_NOT_CONNECTED;

    TMS::TMSMutex* m_Mutex;
    OrvaneMidiCtrlCommand m_Command;
    Settings m_Settings;
    ProgramEntry m_Programs[MIDI_PC_TABLES][MIDI_PC_PROGRAMS];
    ControlEvent m_Events[MIDI_CC_EVENTS];
    unsigned int m_Positions[MIDI_CC_TARGET_ROWS][16];
    bool m_MsbReceived[128];
    bool m_LsbReceived[128];
    uint8_t m_LastMsb = 0;
    uint8_t m_LastLsb = 0;
    Expression::PrmAttribute m_LevelAttribute;
    IMidiProgramChangeSender* m_PreviousSender = nullptr;
    bool m_SenderInstalled = false;
};

}  // namespace ORVANE

#endif
