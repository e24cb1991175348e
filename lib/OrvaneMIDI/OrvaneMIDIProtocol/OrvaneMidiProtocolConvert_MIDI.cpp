/*
 * Turns a received status byte and its data bytes into a command record, and a record back into
 * the bytes to send. Both directions first pick a sub-converter from one of two tables filled in
 * the constructor: by status byte for incoming packets, by command kind for outgoing records. The
 * sub-converter's ToCommand or ToPacket then checks the sizes and hands over to the virtual
 * ToCommandSub or ToPacketSub, which moves the bytes. After construction the tables are only read,
 * so a conversion leaves nothing behind but its outputs.
 */
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolConvert_MIDI.h"

#include <string.h>

namespace ORVANE {

// Default for kinds whose data bytes are copied as they stand; length stays as given, so the
// caller's size calculation counts every data byte.
kerr_t OrvaneMidiProtocolConvert_MIDI::OrvaneMidiConvert::ToCommandSub(uMidiCtrlCmdStatus& status,
                                                                     unsigned char channel,
                                                                     const unsigned char* data,
                                                                     unsigned int& length) const {
    if (!data || length > MIDI_STATUS_DATA_SIZE) return MIDI_CONVERT_E_FAIL;
    // The channel kinds have the low four bits of their status byte clear, so OR puts the channel
    // there: 0x90 with channel 3 gives 0x93. System kinds get channel 0 and keep their byte
    // unchanged.
    status.statusByte = (unsigned char)(statusByte | channel);
    if (length > 0) memcpy(status.data, data, length);
    return 0;
}

kerr_t OrvaneMidiProtocolConvert_MIDI::OrvaneMidiConvert::ToPacketSub(const uMidiCtrlCmdStatus& status,
                                                                    unsigned char* out, unsigned int,
                                                                    unsigned int& length) const {
    // Taken from the record, not from the converter, because only the record's byte carries the
    // channel. Whoever builds a record must therefore fill statusByte as well as command.
    out[0] = status.statusByte;
    // The amount sent follows from the kind alone: a Note On copies 2 data bytes and reports 3,
    // whatever size the record gives.
    if (maxSize > 1) memcpy(out + 1, status.data, (size_t)(maxSize - 1));
    length = (unsigned int)maxSize;
    return 0;
}

kerr_t OrvaneMidiProtocolConvert_MIDI::OrvaneMidiConvert::ToCommand(OrvaneMidiCtrlCommand& cmd,
                                                                  unsigned char channel,
                                                                  const unsigned char* data,
                                                                  unsigned int& length) const {
    // length counts data bytes only while the limits include the status byte, hence the + 1. The
    // check comes before the first write, so a wrong size leaves the record untouched.
    if (checkPacketSize((int)length + 1) != 0) return MIDI_CONVERT_E_FAIL;
    cmd.kind = kind;
    cmd.command = command;
    return ToCommandSub(cmd.status, channel, data, length);
}

kerr_t OrvaneMidiProtocolConvert_MIDI::OrvaneMidiConvert::ToPacket(const OrvaneMidiCtrlCommand& cmd,
                                                                 unsigned char* out, unsigned int capacity,
                                                                 unsigned int& length) const {
    length = 0;
    // Asks for one byte more than the longest packet of the kind: a Note On writes 3 bytes but
    // needs a capacity of 4. The sub-methods rely on this check and do not look at the capacity
    // again.
    if (!out || capacity < (unsigned int)maxSize + 1) return MIDI_CONVERT_E_FAIL;
    return ToPacketSub(cmd.status, out, capacity, length);
}

// The data bytes of the record are left as they were; the size limit of 1 in ToCommand has already
// refused a message that brings data.
kerr_t OrvaneMidiProtocolConvert_MIDI::MidiStatusOnly::ToCommandSub(uMidiCtrlCmdStatus& status, unsigned char,
                                                                  const unsigned char* data,
                                                                  unsigned int&) const {
    if (!data) return MIDI_CONVERT_E_FAIL;
    status.statusByte = statusByte;
    return 0;
}

kerr_t OrvaneMidiProtocolConvert_MIDI::MidiStatusOnly::ToPacketSub(const uMidiCtrlCmdStatus&, unsigned char* out,
                                                                 unsigned int, unsigned int& length) const {
    // The converter's own byte is sent, so the status byte in the record has no influence here.
    out[0] = statusByte;
    length = 1;
    return 0;
}

kerr_t OrvaneMidiProtocolConvert_MIDI::MidiConnectedState::ToPacketSub(const uMidiCtrlCmdStatus&,
                                                                     unsigned char* out, unsigned int,
                                                                     unsigned int& length) const {
    out[0] = statusByte;
    length = 1;
    return 0;
}

// Looks for the closing 0xF7 to find where the message ends, and lowers length to the number of
// bytes before it.
kerr_t OrvaneMidiProtocolConvert_MIDI::MidiSystemExclusive::ToCommandSub(uMidiCtrlCmdStatus& status,
                                                                       unsigned char, const unsigned char* data,
                                                                       unsigned int& length) const {
    if (!data) return MIDI_CONVERT_E_FAIL;
    status.statusByte = statusByte;
    const unsigned int limit = length < MIDI_STATUS_DATA_SIZE ? length : MIDI_STATUS_DATA_SIZE;
    for (unsigned int k = 0; k < limit; ++k) {
        if (data[k] != 0xF7) continue;
        // The 0xF7 is stored too, because ToPacketSub later finds the end by it, but it is not
        // counted. Data 43 10 F7 stops at k = 2: three bytes are copied, length becomes 2 and the
        // record's size 3.
        memcpy(status.data, data, k + 1);
        length = k;
        return 0;
    }
    // No end within the message: only its first data byte is kept.
    if (limit > 0) status.data[0] = data[0];
    // With a length of 0 the caller records a size of 1, which tells this case from a message with
    // counted data.
    length = 0;
    return 0;
}

// Takes the length from the position of the 0xF7 in the record, not from the record's size.
kerr_t OrvaneMidiProtocolConvert_MIDI::MidiSystemExclusive::ToPacketSub(const uMidiCtrlCmdStatus& status,
                                                                      unsigned char* out, unsigned int,
                                                                      unsigned int& length) const {
    out[0] = statusByte;
    for (unsigned int k = 0; k < MIDI_STATUS_DATA_SIZE; ++k) {
        if (status.data[k] != 0xF7) continue;
        // Copies the bytes before the 0xF7: stored data 43 10 F7 goes out as F0 43 10 with length
        // 3.
        memcpy(out + 1, status.data, k);
        length = k + 1;
        return 0;
    }
    // Without a 0xF7 in the record there is no known end, so the status byte goes out alone.
    length = 1;
    return 0;
}

// The list must follow the order of EMidiCtrlCommand, since converterOf uses the command value as
// its index.
OrvaneMidiProtocolConvert_MIDI::OrvaneMidiProtocolConvert_MIDI()
    : m_ByKind{&m_NoteOff,     &m_NoteOn,      &m_KeyPress,       &m_ControlChange,  &m_ProgramChange, &m_ChannelPress,
               &m_PitchChange, &m_SystemExclusive, &m_TimeCode,   &m_SongPosition,   &m_SongSelect,    &m_PortChange,
               &m_TuneRequest, &m_EndOfExclusive, &m_TimingClock, &m_ConnectedState, &m_Start,         &m_Continue,
               &m_Stop,        &m_ActiveSense, &m_SystemReset} {
    // Looked up per received byte: one table for every status value.
    for (unsigned int status = 0; status < 256; ++status) m_ByStatus[status] = nullptr;
    // The high four bits select one of the first seven kinds, so all 16 channels share one
    // converter: 0x93 gives 9 - 8 = 1, Note On.
    for (unsigned int status = 0x80; status < 0xF0; ++status) m_ByStatus[status] = m_ByKind[(status >> 4) - 0x8];
    // The system kinds have one status value each. Channel kinds are skipped because the loop
    // above has placed them; 0xF4 and 0xFD stay null.
    for (const OrvaneMidiConvert* sub : m_ByKind)
        if (sub->statusByte >= 0xF0) m_ByStatus[sub->statusByte] = sub;
}

const OrvaneMidiProtocolConvert_MIDI::OrvaneMidiConvert* OrvaneMidiProtocolConvert_MIDI::converterOf(
    EMidiCtrlCommand command) const {
    // The kind comes from a record that a caller filled, so it is checked before it indexes the
    // table.
    if ((int)command < 0 || (int)command >= MIDI_CMD_COUNT) return nullptr;
    return m_ByKind[command];
}

const OrvaneMidiProtocolConvert_MIDI::OrvaneMidiConvert* OrvaneMidiProtocolConvert_MIDI::converterOf(
    unsigned char status) const {
    // An unsigned char cannot exceed 255, so the 256 entries need no range check.
    return m_ByStatus[status];
}

kerr_t OrvaneMidiProtocolConvert_MIDI::checkPacketStatusDataSize(unsigned char status,
                                                                 unsigned int& dataBytes) const {
    const OrvaneMidiConvert* sub = converterOf(status);
    if (!sub) return MIDI_CONVERT_E_FAIL;
    // maxSize includes the status byte: a Note On gives 2, a timing clock 0, and a system
    // exclusive 254 as its upper limit.
    dataBytes = (unsigned int)(sub->maxSize - 1);
    return 0;
}

kerr_t OrvaneMidiProtocolConvert_MIDI::convertPacketToCommand(OrvaneMidiCtrlCommand& command, unsigned char status,
                                                              const unsigned char* data,
                                                              unsigned int dataLength) const {
    // A message without data bytes needs a non-null pointer as well.
    if (!data) return MIDI_CONVERT_E_FAIL;
    const OrvaneMidiConvert* sub = converterOf(status);
    if (!sub) return MIDI_CONVERT_E_STATUS;
    // From 0xF0 up the low four bits are part of the message type, so they must not be taken for a
    // channel.
    const unsigned char channel = status < 0xF0 ? (unsigned char)(status & 0x0F) : 0;
    // A working copy, because the system exclusive converter lowers it to the bytes it counted.
    unsigned int length = dataLength;
    const kerr_t result = sub->ToCommand(command, channel, data, length);
    if (KLIB_FAILED(result)) return result;
    // Set only on success; port is not written here, so it keeps the caller's value.
    command.size = length + 1;
    return MIDI_CONVERT_DONE;
}

kerr_t OrvaneMidiProtocolConvert_MIDI::convertCommandToPacket(const OrvaneMidiCtrlCommand& command,
                                                              unsigned char* out, unsigned int capacity,
                                                              unsigned int& length) const {
    if (!out) return MIDI_CONVERT_E_FAIL;
    // command.command selects the overload for kinds; the status byte in the record is not
    // compared with it.
    const OrvaneMidiConvert* sub = converterOf(command.command);
    if (!sub) return MIDI_CONVERT_E_STATUS;
    return sub->ToPacket(command, out, capacity, length);
}

}  // namespace ORVANE
