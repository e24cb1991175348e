// The protocol handler as a controller sees it: queued and directly sent
// packets as bytes, and the port changes asked of it.
#ifndef ORVANEMIDI_TESTS_MIDI_RECORDING_HANDLER_H
#define ORVANEMIDI_TESTS_MIDI_RECORDING_HANDLER_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolConvert_MIDI.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "OrvaneMIDI/tests/midi_test_bridge.h"

namespace miditest {

// Commands are turned into bytes by the protocol's own MIDI converter, so a test can compare whole
// packets with literal lists. Queued and direct packets land in separate vectors, each in call
// order. Nothing here locks: a test that sends from a second thread must join it before reading
// them.
class RecordingHandler : public ORVANE::IOrvaneMidiHandleApi {
public:
    // The port every queued command must carry; -1: any.
    explicit RecordingHandler(int queuedPort = -1) : m_QueuedPort(queuedPort) {}
    kerr_t onInitialize() override { return 0; }
    kerr_t onFinalize() override { return 0; }
    kerr_t execMidiRxPackets() override { return 0; }
    kerr_t execMidiTxPackets() override { return 0; }
    // push_back returns void, so the comma operator supplies the 0 that reports success; the text
    // reads "rx0" for port 0.
    kerr_t changeMidiRxPortNo(unsigned int n) override { return portChanges.push_back("rx" + std::to_string(n)), 0; }
    kerr_t changeMidiTxPortNo(unsigned int n) override { return portChanges.push_back("tx" + std::to_string(n)), 0; }
    // A wrong port fails the test but does not stop it: the packet is still recorded.
    kerr_t setMidiTxPacketData(ORVANE::OrvaneMidiCtrlCommand& command) override {
        if (m_QueuedPort >= 0) EXPECT_EQ(command.port, m_QueuedPort);
        return record(command, queued);
    }
    kerr_t sendDirectMidiTxPacket(ORVANE::OrvaneMidiCtrlCommand& command) override { return record(command, direct); }
    // The queued packets so far, taken.
    std::vector<LineBytes> take() {
        // The swap leaves queued empty, so the next take() holds just what was sent after this
        // one.
        std::vector<LineBytes> out;
        out.swap(queued);
        return out;
    }

    std::vector<LineBytes> queued;
    std::vector<LineBytes> direct;
    std::vector<std::string> portChanges;

private:
    kerr_t record(const ORVANE::OrvaneMidiCtrlCommand& command, std::vector<LineBytes>& to) {
        unsigned char bytes[ORVANE::MIDI_BUFFER_SIZE];
        unsigned int length = 0;
        // A command that does not convert hands its error to the controller and leaves no entry.
        const kerr_t r = m_Convert.convertCommandToPacket(command, bytes, sizeof bytes, length);
        if (KLIB_FAILED(r)) return r;
        to.push_back(LineBytes(bytes, bytes + length));
        return 0;
    }
    int m_QueuedPort;
    ORVANE::OrvaneMidiProtocolConvert_MIDI m_Convert;
};

}  // namespace miditest

#endif
