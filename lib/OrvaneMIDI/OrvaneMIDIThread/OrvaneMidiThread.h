// The application thread "MIDI": owns the USB-to-host line's protocol
// handler, the MIDI controller (port 0) and the DAW remote controller
// (port 1). It passes every thread event to both controllers, turns store
// changes and serial-port callbacks into local events, pumps the two
// transmit queues one packet per port at a time and routes received
// commands by port. Senders of "DAW_EVENT" messages address it by name.
#ifndef ORVANEMIDI_ORVANEMIDITHREAD_ORVANEMIDITHREAD_H
#define ORVANEMIDI_ORVANEMIDITHREAD_ORVANEMIDITHREAD_H

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneMIDI/OrvaneMIDIController/OrvaneDawController.h"
#include "OrvaneMIDI/OrvaneMIDIController/OrvaneMidiController.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"

namespace ORVANE {

enum : unsigned int {
    MIDI_THREAD_QUEUE_DEPTH = 3,
    MIDI_TIMER_TICK = 0,
    MIDI_TIMER_CC_TX = 1,
    MIDI_TIMER_FADER_TX = 2,
    MIDI_TICK_MS = 20,
    MIDI_CC_TX_MS = 50,
    MIDI_FADER_TX_MS = 10,
};

class OrvaneMidiThread : public OrvaneAppThread, public IOrvaneMidiRecvCallback {
public:
    OrvaneMidiThread();
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    ~OrvaneMidiThread() override;

    kerr_t onRecvCallback(const OrvaneMidiCtrlCommand& command) override;

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onFinalize() override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override;
    kerr_t onSceneListChanged() override;
    kerr_t onLibraryListChanged() override;
    kerr_t onFileListChanged() override;
    kerr_t onProjectChanged() override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;

private:
    OrvaneFacadeCollection* collection();
    void pumpTransmit();
    bool fieldChanged(unsigned int field);
    // Runs a pass over a field's changes; see the definition.
    template <typename Pass>
    kerr_t passOverField(unsigned int field, Pass pass);

    OrvaneMidiController m_MidiController;
    OrvaneDawController m_DawController;
    OrvaneMidiProtocolHandler m_Handler;
    unsigned int m_RunMode = 0;
};

}  // namespace ORVANE

#endif
