// Control-change event texts come in projects and by sync: random texts for
// random events, then control changes received for them and fader and on
// changes transmitted through them. No write lands outside a position cache
// or a channel the row has; every position stays 10-bit.
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "fuzz_byte_reader.h"
#include "fuzz_midi_controllers.h"

namespace {

std::string ccEventText(fuzzinput::Reader& in) {
    // Mostly texts of the assignment pages, with a random tail.
    static const char* const kStems[] = {"Fader H", "Fader L", "CH ON", "Input", "Output", "CH ", "ST IN",
                                         "FX RTN ", "MIX ", "MATRIX ", "FX BUS ", "STEREO", "Fader ", ""};
    std::string text = kStems[in.byte() % (sizeof kStems / sizeof kStems[0])];
    const unsigned int tail = in.byte() % 8;
    for (unsigned int i = 0; i < tail && !in.done(); ++i) {
        const char c = (char)in.byte();
        if (c != 0) text += c;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzmidi::Environment& env = fuzzmidi::Environment::get();
    fuzzinput::Reader in{data, size};
    const unsigned int events = 1 + in.byte() % 8;
    for (unsigned int e = 0; e < events && !in.done(); ++e) {
        const unsigned int n = in.byte() % 120;
        for (unsigned int t = 0; t < 3; ++t) {
            const std::string text = ccEventText(in);
            (void)env.store->write("Setup", "MIDI/ControlChange/Event/Param", {0, 0, n, t},
                                   KVariant(text.c_str(), 31));
        }
    }
    fuzzmidi::CheckingHandler sink;
    fuzzmidi::MidiController midi;
    (void)midi.onInitialize(nullptr, &sink);
    (void)midi.onChangeMMSStatus();
    static const char* const kLevels[] = {"InputChannel/Fader/Level", "StInChannel/Fader/Level",
                                          "FxRtnChannel/Fader/Level", "Mix/Fader/Level", "Stereo/Fader/On"};
    while (!in.done()) {
        const uint8_t kind = in.byte();
        if (kind & 0x80) {
            // A console change to send: a level or switch of some channel.
            const unsigned int channel = in.byte() % 16;
            const int level = (int)(int16_t)(in.byte() << 8 | in.byte());
            (void)env.store->write("Mixing", kLevels[kind % 5], {channel, 0, 0}, KVariant(level));
            (void)midi.onReceiveLocalEvent(ORVANE::MIDI_EVENT_CC_TX);
        } else {
            ORVANE::OrvaneMidiCtrlCommand command;
            command.command = ORVANE::MIDI_CMD_CONTROL_CHANGE;
            command.size = 3;
            command.status.statusByte = 0xB0;
            command.status.data[0] = (uint8_t)(in.byte() & 0x7F);
            command.status.data[1] = (uint8_t)(in.byte() & 0x7F);
            (void)midi.onRecvStatus(command);
        }
    }
    for (unsigned int row = 0; row < ORVANE::MIDI_CC_TARGET_ROWS; ++row)
        for (unsigned int channel = 0; channel < 16; ++channel)
            fuzzinput::check(midi.fadePosition(row, channel) < 1024);
    return 0;
}
