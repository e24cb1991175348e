// The USB-to-host MIDI line's receive side: random bytes, split anywhere,
// through the protocol handler's parser into the MIDI controller (port 0)
// and the DAW controller (port 1) on a store; port marks (0xF5) switch the
// receive port as the MIDI controller answers them, so HUI reaches the DAW
// side. Every delivered command is of a known kind, of a size its kind
// allows, on port 0 or 1; whatever the controllers send converts.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "fuzz_byte_reader.h"
#include "fuzz_midi_controllers.h"

namespace {

class MidiStreamCheck : public ORVANE::IOrvaneMidiRecvCallback {
public:
    MidiStreamCheck(fuzzmidi::MidiController& midi, fuzzmidi::DawController& daw) : m_Midi(midi), m_Daw(daw) {}
    kerr_t onRecvCallback(const ORVANE::OrvaneMidiCtrlCommand& command) override {
        fuzzinput::check(command.port == 0 || command.port == 1);
        fuzzinput::check(command.command >= 0 && command.command < ORVANE::MIDI_CMD_COUNT);
        fuzzinput::check(command.size >= 1 && command.size <= 255);
        const unsigned char kind = command.status.statusByte;
        fuzzinput::check(kind >= 0x80 && kind != 0xF4 && kind != 0xFD);
        if (kind < 0xF0) fuzzinput::check(command.size == ((kind & 0xE0) == 0xC0 ? 2u : 3u));
        return command.port == 1 ? m_Daw.onRecvStatus(command) : m_Midi.onRecvStatus(command);
    }

private:
    fuzzmidi::MidiController& m_Midi;
    fuzzmidi::DawController& m_Daw;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)fuzzmidi::Environment::get();
    ORVANE::OrvaneMidiProtocolHandler handler;
    fuzzmidi::CheckingHandler sink;
    sink.parser = &handler;
    fuzzmidi::MidiController midi;
    fuzzmidi::DawController daw;
    (void)midi.onInitialize(nullptr, &sink);
    (void)daw.onInitialize(nullptr, &sink);
    (void)midi.onChangeMMSStatus();
    (void)daw.onChangeMMSStatus();
    MidiStreamCheck check(midi, daw);
    handler.entryCallback(check);
    handler.changeMidiRxPortNo(0);
    fuzzinput::Reader in{data, size};
    // Pieces of a length the input chooses, each one read of the line.
    while (!in.done()) {
        const size_t piece = 1 + (size_t)in.byte() * 5;
        ORVANE::OrvaneMidiBuffer buffer;
        memset(&buffer, 0, sizeof buffer);
        while (buffer.count < piece && buffer.count < ORVANE::MIDI_BUFFER_SIZE && !in.done())
            buffer.data[buffer.count++] = in.byte();
        (void)handler.onReceiveCallback(buffer);
        (void)daw.onTimer(0, 1);
    }
    // What the reception changed goes back out.
    (void)midi.onReceiveLocalEvent(ORVANE::MIDI_EVENT_CC_TX);
    (void)daw.onReceiveLocalEvent(ORVANE::DAW_EVENT_FADER_TX);
    return 0;
}
