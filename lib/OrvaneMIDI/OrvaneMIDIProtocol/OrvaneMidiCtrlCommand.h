// One MIDI message as a record, as the MIDI protocol handler, the MIDI
// controller and the DAW remote controller pass it between them: the status
// kind, the MIDI port (0 MIDI, 1 DAW), the packet size and the bytes.
#ifndef ORVANEMIDI_ORVANEMIDIPROTOCOL_ORVANEMIDICTRLCOMMAND_H
#define ORVANEMIDI_ORVANEMIDIPROTOCOL_ORVANEMIDICTRLCOMMAND_H

#include <stdint.h>
#include <string.h>

namespace ORVANE {

// The status kinds; 0xF5 (port change) and 0xF9 (connected state) carry the
// USB-to-host bridge's own meaning.
enum EMidiCtrlCommand : int32_t {
    MIDI_CMD_NOTE_OFF = 0,
    MIDI_CMD_NOTE_ON = 1,
    MIDI_CMD_KEY_PRESS = 2,
    MIDI_CMD_CONTROL_CHANGE = 3,
    MIDI_CMD_PROGRAM_CHANGE = 4,
    MIDI_CMD_CHANNEL_PRESS = 5,
    MIDI_CMD_PITCH_CHANGE = 6,
    MIDI_CMD_SYSTEM_EXCLUSIVE = 7,
    MIDI_CMD_TIME_CODE = 8,
    MIDI_CMD_SONG_POSITION = 9,
    MIDI_CMD_SONG_SELECT = 10,
    MIDI_CMD_PORT_CHANGE = 11,
    MIDI_CMD_TUNE_REQUEST = 12,
    MIDI_CMD_END_OF_EXCLUSIVE = 13,
    MIDI_CMD_TIMING_CLOCK = 14,
    MIDI_CMD_CONNECTED_STATE = 15,
    MIDI_CMD_START = 16,
    MIDI_CMD_CONTINUE = 17,
    MIDI_CMD_STOP = 18,
    MIDI_CMD_ACTIVE_SENSE = 19,
    MIDI_CMD_SYSTEM_RESET = 20,
    MIDI_CMD_COUNT = 21,
};

enum : unsigned int { MIDI_STATUS_DATA_SIZE = 255 };

// The message: the status byte (with the channel in its low four bits for
// the channel messages) and the data bytes in wire order.
struct uMidiCtrlCmdStatus {
    uint8_t statusByte;
    uint8_t data[MIDI_STATUS_DATA_SIZE];

    // The same bytes under the names of one kind (the views below).
    template <class View>
    View as() const {
        static_assert(sizeof(View) <= sizeof(uMidiCtrlCmdStatus), "a view is no larger than the message");
        View view;
        memcpy(&view, this, sizeof view);
        return view;
    }
};

struct MidiCtrlCmdStatusNoteOff { uint8_t statusByte, note, velocity; };
struct MidiCtrlCmdStatusNoteOn { uint8_t statusByte, note, velocity; };
struct MidiCtrlCmdStatusKeyPress { uint8_t statusByte, note, pressure; };
struct MidiCtrlCmdStatusControlChange { uint8_t statusByte, control, value; };
struct MidiCtrlCmdStatusProgramChange { uint8_t statusByte, program; };
struct MidiCtrlCmdStatusChannelPress { uint8_t statusByte, pressure; };
struct MidiCtrlCmdStatusPitchChange { uint8_t statusByte, lsb, msb; };
struct MidiCtrlCmdStatusSystemExclusive { uint8_t statusByte, data[MIDI_STATUS_DATA_SIZE]; };
struct MidiCtrlCmdStatusMidiTimeCode { uint8_t statusByte, quarterFrame; };
struct MidiCtrlCmdStatusSongPosition { uint8_t statusByte, lsb, msb; };
struct MidiCtrlCmdStatusSongSelect { uint8_t statusByte, song; };
struct MidiCtrlCmdStatusPortChange { uint8_t statusByte, port; };
struct MidiCtrlCmdStatusTuneRequest { uint8_t statusByte; };
struct MidiCtrlCmdStatusEndOfExclusive { uint8_t statusByte; };
struct MidiCtrlCmdStatusTimingClock { uint8_t statusByte; };
struct MidiCtrlCmdStatusConnectedState { uint8_t statusByte, state; };
struct MidiCtrlCmdStatusStart { uint8_t statusByte; };
struct MidiCtrlCmdStatusContinue { uint8_t statusByte; };
struct MidiCtrlCmdStatusStop { uint8_t statusByte; };
struct MidiCtrlCmdStatusActiveSense { uint8_t statusByte; };
struct MidiCtrlCmdStatusSystemReset { uint8_t statusByte; };

struct OrvaneMidiCtrlCommand {
    enum : int32_t { KIND_MIDI = 0, KIND_DAW = 1 };
    enum : int32_t { PORT_MIDI = 0, PORT_DAW = 1 };

    int32_t kind = KIND_MIDI;
    int32_t port = PORT_MIDI;
    EMidiCtrlCommand command = MIDI_CMD_NOTE_OFF;
    // Packet size in bytes, the status byte included.
    uint32_t size = 0;
    uMidiCtrlCmdStatus status = {};
};

}  // namespace ORVANE

#endif
