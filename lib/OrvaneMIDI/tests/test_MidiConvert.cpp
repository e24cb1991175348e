/*
 * Checks the converter between raw MIDI bytes and command structures in both directions, with no
 * line and no threads. The tests walk tables of cases: a status with its data bytes becomes a
 * command, a status alone gives the number of data bytes it still needs, and a command becomes the
 * packet to send. Results are compared as raw numbers: 10 for a converted message, 0 for success
 * of the other two calls, and values with the top bit set for refusals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolConvert_MIDI.h"

using ORVANE::OrvaneMidiCtrlCommand;
using ORVANE::OrvaneMidiProtocolConvert_MIDI;

namespace {

typedef std::vector<unsigned char> MidiBytes;

// The size counts the status byte too, so two data bytes give 3. In a refused case the last three
// fields are fillers that the loop does not compare.
struct ReceivedCase {
    unsigned char status;
    MidiBytes data;
    kerr_t result;
    int command;
    unsigned int size;
    unsigned char statusByte;
};

}  // namespace

TEST(MidiConvertTest, ReceivedMessagesBecomeCommandsOfTheirKindAndSize) {
    const OrvaneMidiProtocolConvert_MIDI convert;
    const MidiBytes sysex = {0x00, 0x00, 0x66, 0x05, 0x00, 0x10, 0x01, 0x41, 0x42, 0x43, 0x44, 0xF7};
    // A SysEx size counts the status and the bytes before 0xF7: the 12 data bytes above give 1 +
    // 11 = 12, while data without any 0xF7 gives 1. 0xF9 converts with or without its data byte,
    // but 0xF8 refuses one. A wrong number of data bytes gives 0x80000000, a status that starts no
    // message 0x80000009.
    const std::vector<ReceivedCase> cases = {
        {0x93, {0x3C, 0x40}, 10, 1, 3, 0x93},
        {0x93, {0x3C, 0x40, 0x01}, (kerr_t)0x80000000, -1, 0, 0},
        {0x93, {0x3C}, (kerr_t)0x80000000, -1, 0, 0},
        {0xC2, {0x05}, 10, 4, 2, 0xC2},
        {0xEF, {0x00, 0x40}, 10, 6, 3, 0xEF},
        {0xF5, {0x02}, 10, 11, 2, 0xF5},
        {0xF9, {}, 10, 15, 1, 0xF9},
        {0xF9, {0x01}, 10, 15, 2, 0xF9},
        {0xF8, {}, 10, 14, 1, 0xF8},
        {0xF8, {0x00}, (kerr_t)0x80000000, -1, 0, 0},
        {0xF0, sysex, 10, 7, 12, 0xF0},
        {0xF0, {0x01, 0x02, 0x03}, 10, 7, 1, 0xF0},
        {0xF4, {}, (kerr_t)0x80000009, -1, 0, 0},
        {0xFD, {}, (kerr_t)0x80000009, -1, 0, 0},
        {0x45, {}, (kerr_t)0x80000009, -1, 0, 0},
    };
    for (const ReceivedCase& c : cases) {
        OrvaneMidiCtrlCommand command;
        // data() of an empty vector may be null, so a valid pointer goes with size 0 and the null
        // pointer gets its own check after the loop.
        const unsigned char none = 0;
        const kerr_t r = convert.convertPacketToCommand(command, c.status, c.data.empty() ? &none : c.data.data(),
                                                        (unsigned int)c.data.size());
        EXPECT_EQ(r, c.result) << std::hex << (int)c.status << " " << c.data.size();
        if (r != 10) continue;
        EXPECT_EQ(command.kind, 0);
        EXPECT_EQ((int)command.command, c.command) << std::hex << (int)c.status;
        EXPECT_EQ(command.size, c.size) << std::hex << (int)c.status;
        EXPECT_EQ(command.status.statusByte, c.statusByte);
        // Picks the complete SysEx row. Its twelfth data byte is the 0xF7, which is stored
        // although the size leaves it out.
        if (c.status == 0xF0 && c.size == 12) {
            EXPECT_EQ(MidiBytes(command.status.data, command.status.data + 12), sysex) << "the 0xF7 included";
        }
    }
    OrvaneMidiCtrlCommand command;
    EXPECT_EQ(convert.convertPacketToCommand(command, 0x90, nullptr, 2), (kerr_t)0x80000000);
    // The lambda returns the note by value, so it stays valid after the local command is gone.
    const auto note = [&] {
        OrvaneMidiCtrlCommand c;
        const unsigned char d[2] = {0x3C, 0x40};
        convert.convertPacketToCommand(c, 0x93, d, 2);
        return c.status.as<ORVANE::MidiCtrlCmdStatusNoteOn>();
    }();
    EXPECT_EQ(note.note, 0x3C);
    EXPECT_EQ(note.velocity, 0x40);
}

TEST(MidiConvertTest, DataBytesToCompleteAStatus) {
    const OrvaneMidiProtocolConvert_MIDI convert;
    const struct {
        unsigned char status;
        kerr_t result;
        unsigned int bytes;
    } cases[] = {{0x80, 0, 2}, {0xB5, 0, 2}, {0xC0, 0, 1}, {0xDF, 0, 1}, {0xF0, 0, 254}, {0xF1, 0, 1},
                 {0xF2, 0, 2}, {0xF5, 0, 1}, {0xF6, 0, 0}, {0xF9, 0, 1}, {0xFE, 0, 0}, {0x7F, (kerr_t)0x80000000, 0},
                 {0xF4, (kerr_t)0x80000000, 0}, {0xFD, (kerr_t)0x80000000, 0}};
    for (const auto& c : cases) {
        // No case expects 99, so a call that reports success without setting the count fails the
        // comparison.
        unsigned int bytes = 99;
        EXPECT_EQ(convert.checkPacketStatusDataSize(c.status, bytes), c.result) << std::hex << (int)c.status;
        if (c.result == 0) EXPECT_EQ(bytes, c.bytes) << std::hex << (int)c.status;
    }
}

TEST(MidiConvertTest, CommandsBecomeThePacketsToSend) {
    const OrvaneMidiProtocolConvert_MIDI convert;
    struct SentCase {
        ORVANE::EMidiCtrlCommand command;
        MidiBytes status;
        unsigned int capacity;
        kerr_t result;
        MidiBytes packet;
    };
    // The packet can differ from the stored bytes: 0xF9 goes out without its data byte, a timing
    // clock is 0xF8 even with a status byte of 0x00, and a SysEx stops before its 0xF7, or after
    // 0xF0 if there is none. The capacities sit at the limits: 4 takes a three-byte message and 3
    // does not, 256 takes a SysEx and 255 does not.
    const std::vector<SentCase> cases = {
        {ORVANE::MIDI_CMD_PROGRAM_CHANGE, {0xC2, 0x05}, 1024, 0, {0xC2, 0x05}},
        {ORVANE::MIDI_CMD_CONTROL_CHANGE, {0xB1, 0x20, 0x03}, 4, 0, {0xB1, 0x20, 0x03}},
        {ORVANE::MIDI_CMD_NOTE_ON, {0x90, 0x00, 0x7F}, 3, (kerr_t)0x80000000, {}},
        {ORVANE::MIDI_CMD_CONNECTED_STATE, {0xF9, 0x01}, 1024, 0, {0xF9}},
        {ORVANE::MIDI_CMD_PORT_CHANGE, {0xF5, 0x02}, 1024, 0, {0xF5, 0x02}},
        {ORVANE::MIDI_CMD_TIMING_CLOCK, {0x00}, 2, 0, {0xF8}},
        {ORVANE::MIDI_CMD_SYSTEM_EXCLUSIVE, {0xF0, 0x00, 0x66, 0x05, 0xF7}, 256, 0, {0xF0, 0x00, 0x66, 0x05}},
        {ORVANE::MIDI_CMD_SYSTEM_EXCLUSIVE, {0xF0, 0x00, 0x66}, 256, 0, {0xF0}},
        {ORVANE::MIDI_CMD_SYSTEM_EXCLUSIVE, {0xF0, 0xF7}, 255, (kerr_t)0x80000000, {}},
        {(ORVANE::EMidiCtrlCommand)21, {0xF0}, 1024, (kerr_t)0x80000009, {}},
    };
    for (const SentCase& c : cases) {
        OrvaneMidiCtrlCommand command;
        command.command = c.command;
        command.status.statusByte = c.status[0];
        // The first byte of a case is the status, so the data index runs one behind: status[1]
        // lands in data[0].
        for (size_t i = 1; i < c.status.size(); ++i) command.status.data[i - 1] = c.status[i];
        std::vector<unsigned char> out(c.capacity + 1, 0xEE);
        unsigned int length = 77;
        EXPECT_EQ(convert.convertCommandToPacket(command, out.data(), c.capacity, length), c.result)
            << (int)c.command;
        if (c.result != 0) continue;
        EXPECT_EQ(MidiBytes(out.begin(), out.begin() + length), c.packet) << (int)c.command;
    }
    OrvaneMidiCtrlCommand command;
    unsigned int length = 0;
    EXPECT_EQ(convert.convertCommandToPacket(command, nullptr, 16, length), (kerr_t)0x80000000);
}
