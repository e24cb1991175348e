// Between one complete MIDI message and its command record: the 21 status
// kinds, each with a sub-converter that knows its status byte and packet
// sizes. Stateless; nothing is logged, every failure is a result.
#ifndef ORVANEMIDI_ORVANEMIDIPROTOCOL_ORVANEMIDIPROTOCOLCONVERT_MIDI_H
#define ORVANEMIDI_ORVANEMIDIPROTOCOL_ORVANEMIDIPROTOCOLCONVERT_MIDI_H

#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiCtrlCommand.h"
#include "klib/klib_status.h"

namespace ORVANE {

// Success of convertPacketToCommand is 10, not 0, so a caller that compares its result with 0
// would miss a filled record. The other conversions report success as 0.
enum : kerr_t {
    MIDI_CONVERT_DONE = 10,                     // a command record was filled
    MIDI_CONVERT_E_FAIL = (kerr_t)0x80000000,   // null buffer, size out of range, capacity too small
    MIDI_CONVERT_E_STATUS = (kerr_t)0x80000009,  // no status byte, or one without a sub-converter
};

// A receiver can ask checkPacketStatusDataSize how many data bytes to collect and then pass the
// status and those bytes to convertPacketToCommand. Lengths on the receiving side leave out the
// status byte, while the length from convertCommandToPacket includes it: a Note On is 2 going in
// and 3 coming out.
class IOrvaneMidiProtocolConvert {
public:
    virtual ~IOrvaneMidiProtocolConvert() {}
    // The data bytes that complete a message of this status; 0x80000000 for
    // a data byte, 0xF4 or 0xFD.
    virtual kerr_t checkPacketStatusDataSize(unsigned char status, unsigned int& dataBytes) const = 0;
    // 10 when the record was filled.
    virtual kerr_t convertPacketToCommand(OrvaneMidiCtrlCommand& command, unsigned char status,
                                          const unsigned char* data, unsigned int dataLength) const = 0;
    // 0 and the packet's length in bytes.
    virtual kerr_t convertCommandToPacket(const OrvaneMidiCtrlCommand& command, unsigned char* out,
                                          unsigned int capacity, unsigned int& length) const = 0;
};

// Owns one converter object per kind and finds them through two pointer tables, so a conversion
// allocates nothing. A new kind needs its enum value, its member and its place in the
// constructor's list, all in the same order.
class OrvaneMidiProtocolConvert_MIDI final : public IOrvaneMidiProtocolConvert {
public:
    // One status kind. The records are members of the converter.
    class OrvaneMidiConvert {
    public:
        // Both sizes include the status byte. maxSize also serves as the fixed packet length in
        // the default ToPacketSub, so a kind with a variable length needs its own override.
        OrvaneMidiConvert(EMidiCtrlCommand command, unsigned char statusByte, int minSize, int maxSize)
            : kind(0), command(command), statusByte(statusByte), minSize(minSize), maxSize(maxSize) {}

        // length comes in as the number of data bytes and goes out as the number that counts
        // towards the record's size.
        virtual kerr_t ToCommandSub(uMidiCtrlCmdStatus& status, unsigned char channel, const unsigned char* data,
                                    unsigned int& length) const;
        // Expects out to have been checked by ToPacket; calling it directly skips the null and
        // capacity tests.
        virtual kerr_t ToPacketSub(const uMidiCtrlCmdStatus& status, unsigned char* out, unsigned int capacity,
                                   unsigned int& length) const;

        // Checks the size, sets kind and command, then calls ToCommandSub; the record's size is
        // left for convertPacketToCommand to fill.
        kerr_t ToCommand(OrvaneMidiCtrlCommand& cmd, unsigned char channel, const unsigned char* data,
                         unsigned int& length) const;
        // Clears length before its checks, so a failed call reports 0 bytes.
        kerr_t ToPacket(const OrvaneMidiCtrlCommand& cmd, unsigned char* out, unsigned int capacity,
                        unsigned int& length) const;
        kerr_t getCommand(EMidiCtrlCommand& out) const {
            out = command;
            return 0;
        }
        // n is the whole message with its status byte, both limits included: a Program Change
        // passes with 2 and fails with 1 or 3.
        kerr_t checkPacketSize(int n) const { return n >= minSize && n <= maxSize ? 0 : MIDI_CONVERT_E_FAIL; }

        // Copied into each record that ToCommand fills; the constructor sets 0, the value of
        // KIND_MIDI.
        int32_t kind;
        EMidiCtrlCommand command;
        // For channel kinds this is the value for channel 0; the channel is added during
        // conversion.
        unsigned char statusByte;
        // Applied to received messages only; ToPacket looks at maxSize alone.
        int32_t minSize;
        // Has three uses: the upper limit for received messages, the base of the capacity test,
        // and the data byte count given by checkPacketStatusDataSize.
        int32_t maxSize;

    protected:
        // Protected and not virtual: the converters live as members, and this keeps anyone from
        // deleting one through a base pointer.
        ~OrvaneMidiConvert() {}
    };

    // Channel messages: status with the channel, then their data bytes.
    class MidiChannelMessage : public OrvaneMidiConvert {
    public:
        using OrvaneMidiConvert::OrvaneMidiConvert;
    };
    // Messages with one byte, or none, only their status.
    class MidiStatusOnly : public OrvaneMidiConvert {
    public:
        using OrvaneMidiConvert::OrvaneMidiConvert;
        // Ignores channel and length, since these kinds have neither a channel nor data.
        kerr_t ToCommandSub(uMidiCtrlCmdStatus& status, unsigned char channel, const unsigned char* data,
                            unsigned int& length) const override;
        kerr_t ToPacketSub(const uMidiCtrlCmdStatus& status, unsigned char* out, unsigned int capacity,
                           unsigned int& length) const override;
    };
    // The seven channel kinds differ only in status byte and size, and use the base conversions
    // both ways. Their minimum equals their maximum, so a message with a missing or extra data
    // byte is refused.
    class MidiNoteOff : public MidiChannelMessage { public: MidiNoteOff() : MidiChannelMessage(MIDI_CMD_NOTE_OFF, 0x80, 3, 3) {} };
    class MidiNoteOn : public MidiChannelMessage { public: MidiNoteOn() : MidiChannelMessage(MIDI_CMD_NOTE_ON, 0x90, 3, 3) {} };
    class MidiKeyPress : public MidiChannelMessage { public: MidiKeyPress() : MidiChannelMessage(MIDI_CMD_KEY_PRESS, 0xA0, 3, 3) {} };
    class MidiControlChange : public MidiChannelMessage { public: MidiControlChange() : MidiChannelMessage(MIDI_CMD_CONTROL_CHANGE, 0xB0, 3, 3) {} };
    // One data byte, so the packet is always 2 bytes long.
    class MidiProgramChange : public MidiChannelMessage { public: MidiProgramChange() : MidiChannelMessage(MIDI_CMD_PROGRAM_CHANGE, 0xC0, 2, 2) {} };
    class MidiChannelPress : public MidiChannelMessage { public: MidiChannelPress() : MidiChannelMessage(MIDI_CMD_CHANNEL_PRESS, 0xD0, 2, 2) {} };
    class MidiPitchChange : public MidiChannelMessage { public: MidiPitchChange() : MidiChannelMessage(MIDI_CMD_PITCH_CHANGE, 0xE0, 3, 3) {} };
    class MidiSystemExclusive : public OrvaneMidiConvert {
    public:
        // The limit of 255 includes the status byte: 254 data bytes, the closing 0xF7 among them,
        // are accepted and 255 are refused.
        MidiSystemExclusive() : OrvaneMidiConvert(MIDI_CMD_SYSTEM_EXCLUSIVE, 0xF0, 0, 255) {}
        kerr_t ToCommandSub(uMidiCtrlCmdStatus& status, unsigned char channel, const unsigned char* data,
                            unsigned int& length) const override;
        // The record must hold a 0xF7 after its data, or only the status byte is sent.
        kerr_t ToPacketSub(const uMidiCtrlCmdStatus& status, unsigned char* out, unsigned int capacity,
                           unsigned int& length) const override;
    };
    class MidiTimeCode : public OrvaneMidiConvert { public: MidiTimeCode() : OrvaneMidiConvert(MIDI_CMD_TIME_CODE, 0xF1, 2, 2) {} };
    // Bytes are copied in wire order, so data[0] is the low part, as the song position view
    // expects.
    class MidiSongPosition : public OrvaneMidiConvert { public: MidiSongPosition() : OrvaneMidiConvert(MIDI_CMD_SONG_POSITION, 0xF2, 3, 3) {} };
    class MidiSongSelect : public OrvaneMidiConvert { public: MidiSongSelect() : OrvaneMidiConvert(MIDI_CMD_SONG_SELECT, 0xF3, 2, 2) {} };
    // Uses the base conversions, so a record for sending needs 0xF5 in statusByte and the port
    // byte in data[0].
    class MidiPortChange : public OrvaneMidiConvert { public: MidiPortChange() : OrvaneMidiConvert(MIDI_CMD_PORT_CHANGE, 0xF5, 2, 2) {} };
    class MidiTuneRequest : public MidiStatusOnly { public: MidiTuneRequest() : MidiStatusOnly(MIDI_CMD_TUNE_REQUEST, 0xF6, 1, 1) {} };
    // Covers a 0xF7 that arrives as a status byte of its own; one inside the data of a system
    // exclusive is handled by that converter.
    class MidiEndOfExclusive : public MidiStatusOnly { public: MidiEndOfExclusive() : MidiStatusOnly(MIDI_CMD_END_OF_EXCLUSIVE, 0xF7, 1, 1) {} };
    class MidiTimingClock : public MidiStatusOnly { public: MidiTimingClock() : MidiStatusOnly(MIDI_CMD_TIMING_CLOCK, 0xF8, 1, 1) {} };
    // Received with its state byte; sent as the request, the status alone.
    class MidiConnectedState : public OrvaneMidiConvert {
    public:
        // The minimum of 1 also accepts the status without a state byte. The record's data[0] is
        // then not written, and its size of 1 instead of 2 shows this.
        MidiConnectedState() : OrvaneMidiConvert(MIDI_CMD_CONNECTED_STATE, 0xF9, 1, 2) {}
        // The base version would send maxSize, 2 bytes, so the request needs this override to stay
        // at 1. ToPacket still asks for a capacity of 3.
        kerr_t ToPacketSub(const uMidiCtrlCmdStatus& status, unsigned char* out, unsigned int capacity,
                           unsigned int& length) const override;
    };
    class MidiStart : public MidiStatusOnly { public: MidiStart() : MidiStatusOnly(MIDI_CMD_START, 0xFA, 1, 1) {} };
    class MidiContinue : public MidiStatusOnly { public: MidiContinue() : MidiStatusOnly(MIDI_CMD_CONTINUE, 0xFB, 1, 1) {} };
    class MidiStop : public MidiStatusOnly { public: MidiStop() : MidiStatusOnly(MIDI_CMD_STOP, 0xFC, 1, 1) {} };
    class MidiActiveSense : public MidiStatusOnly { public: MidiActiveSense() : MidiStatusOnly(MIDI_CMD_ACTIVE_SENSE, 0xFE, 1, 1) {} };
    class MidiSystemReset : public MidiStatusOnly { public: MidiSystemReset() : MidiStatusOnly(MIDI_CMD_SYSTEM_RESET, 0xFF, 1, 1) {} };

    OrvaneMidiProtocolConvert_MIDI();
    ~OrvaneMidiProtocolConvert_MIDI() override {}
    // The tables point at this object's own members; a copied table would still point into the
    // source object and dangle once that is gone.
    OrvaneMidiProtocolConvert_MIDI(const OrvaneMidiProtocolConvert_MIDI&) = delete;
    OrvaneMidiProtocolConvert_MIDI& operator=(const OrvaneMidiProtocolConvert_MIDI&) = delete;

    // Gives the largest count for the kind, which is exact for fixed sizes but only a limit for a
    // system exclusive.
    kerr_t checkPacketStatusDataSize(unsigned char status, unsigned int& dataBytes) const override;
    // Give the data bytes without the status byte, and exactly as many as the kind allows.
    kerr_t convertPacketToCommand(OrvaneMidiCtrlCommand& command, unsigned char status, const unsigned char* data,
                                  unsigned int dataLength) const override;
    // Ignores the record's size; the packet length follows from the kind or, for a system
    // exclusive, from its 0xF7.
    kerr_t convertCommandToPacket(const OrvaneMidiCtrlCommand& command, unsigned char* out, unsigned int capacity,
                                  unsigned int& length) const override;

    // The sub-converter of a status byte (channel bits ignored), or null.
    const OrvaneMidiConvert* converterOf(unsigned char status) const;
    // Null for a value outside the kinds. The argument's type picks the overload: a plain int
    // would convert to unsigned char and be looked up as a status byte.
    const OrvaneMidiConvert* converterOf(EMidiCtrlCommand command) const;

private:
    // The converters are declared before the tables, so they are constructed by the time the
    // constructor body reads their status bytes.
    MidiNoteOff m_NoteOff;
    MidiNoteOn m_NoteOn;
    MidiKeyPress m_KeyPress;
    MidiControlChange m_ControlChange;
    MidiProgramChange m_ProgramChange;
    MidiChannelPress m_ChannelPress;
    MidiPitchChange m_PitchChange;
    MidiSystemExclusive m_SystemExclusive;
    MidiTimeCode m_TimeCode;
    MidiSongPosition m_SongPosition;
    MidiSongSelect m_SongSelect;
    MidiPortChange m_PortChange;
    MidiTuneRequest m_TuneRequest;
    MidiEndOfExclusive m_EndOfExclusive;
    MidiTimingClock m_TimingClock;
    MidiConnectedState m_ConnectedState;
    MidiStart m_Start;
    MidiContinue m_Continue;
    MidiStop m_Stop;
    MidiActiveSense m_ActiveSense;
    MidiSystemReset m_SystemReset;
    // The records by kind, and by status byte (null where none).
    const OrvaneMidiConvert* m_ByKind[MIDI_CMD_COUNT];
    // Sixteen neighbouring entries share a converter for each channel kind; entries below 0x80 are
    // null because those values are data bytes.
    const OrvaneMidiConvert* m_ByStatus[256];
};

}  // namespace ORVANE

#endif
