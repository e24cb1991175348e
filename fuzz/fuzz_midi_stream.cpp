// The USB-to-host MIDI line's receive side: random bytes, split anywhere,
// through the protocol handler's parser, with port marks (0xF5) switching
// the receive port as the MIDI controller answers them. Every delivered
// command is of a known kind, of a size its kind allows, on port 0 or 1.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "fuzz_byte_reader.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace {

class MidiStreamQuietLog : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
};

class MidiStreamCheck : public ORVANE::IOrvaneMidiRecvCallback {
public:
    explicit MidiStreamCheck(ORVANE::OrvaneMidiProtocolHandler& handler) : m_Handler(handler) {}
    kerr_t onRecvCallback(const ORVANE::OrvaneMidiCtrlCommand& command) override {
        fuzzinput::check(command.port == 0 || command.port == 1);
        fuzzinput::check(command.command >= 0 && command.command < ORVANE::MIDI_CMD_COUNT);
        fuzzinput::check(command.size >= 1 && command.size <= 255);
        const unsigned char kind = command.status.statusByte;
        fuzzinput::check(kind >= 0x80 && kind != 0xF4 && kind != 0xFD);
        if (kind < 0xF0) fuzzinput::check(command.size == ((kind & 0xE0) == 0xC0 ? 2u : 3u));
        if (command.command == ORVANE::MIDI_CMD_PORT_CHANGE) m_Handler.changeMidiRxPortNo(command.status.data[0]);
        return 0;
    }

private:
    ORVANE::OrvaneMidiProtocolHandler& m_Handler;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MidiStreamQuietLog quiet;
    static const kerr_t started = (KLIB::SetLogBackend(&quiet), oswrap_init());
    (void)started;
    ORVANE::OrvaneMidiProtocolHandler handler;
    MidiStreamCheck check(handler);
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
    }
    return 0;
}
