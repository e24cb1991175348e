// Transport, recording, device, firmware, diagnostics and notification commands.
#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/RecPlayCommand_p.h"
#include "dbgc/dbgc_output.h"

namespace RecPlay {

using cmd::Reader;

namespace {

enum : uint32_t { FIRMWARE_ROOM = 12 };

bool failed(uint32_t r) { return RECPLAY_FAILED(r); }

// A one-byte flag of the board that is stored only when it changes.
bool readFlag(Reader& r, bool& on) {
    uint8_t b = 0;
    if (!r.u8(b)) return false;
    on = b != 0;
    return true;
}

// [length][0][bytes] for a text of at most the field's width, or [0] alone.
uint32_t encodeOptionText(uint8_t** cursor, uint32_t* room, uint32_t* written, const char* field, size_t width) {
    const size_t n = strnlen(field, width);
    if (failed(rpp_EncodeDataU8(cursor, room, written, (uint8_t)n))) return RECPLAY_NG;
    if (n == 0) return RECPLAY_OK;
    if (failed(rpp_EncodeDataU8(cursor, room, written, 0))) return RECPLAY_NG;
    return rpp_EncodeData(cursor, room, written, field, (uint32_t)n);
}

uint32_t encodeTime(uint8_t** cursor, uint32_t* room, uint32_t* written, const TimeInfo& t) {
    if (failed(rpp_EncodeDataU16(cursor, room, written, t.year))) return RECPLAY_NG;
    const uint8_t parts[5] = {t.month, t.day, t.hour, t.minute, t.second};
    for (uint8_t p : parts) {
        if (failed(rpp_EncodeDataU8(cursor, room, written, p))) return RECPLAY_NG;
    }
    return RECPLAY_OK;
}

}  // namespace

// ---- Play

uint32_t RecPlayCommandPlay::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                    const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 2) || elements[1].length < 1) return RECPLAY_NG;
    const std::string name = cmd::textOf(elements[0]);
    const uint8_t flag = elements[1].data[0];
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (failed(cmd::encodeShortText(&cursor, &left, &written, name)) ||
        failed(rpp_EncodeDataU8(&cursor, &left, &written, flag))) {
        written = 0;
        return RECPLAY_NG;
    }
    m_Name = name;
    m_Play = flag != 0;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandPlay::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                    const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_NONE;
    const TRANSPORT before = data.getTransport();
    if (before != TRANSPORT_PAUSE) {
        // A new song, not a resume.
        unsigned time = 0;
        (void)data.setSongPosition(0);
        (void)data.getPlayTime(time, m_Name, nullptr);
        (void)data.setMaxSongPosition(time);
    }
    TRANSPORT next = before;
    if (m_Play) {
        next = data.isRec() ? TRANSPORT_REC : TRANSPORT_PLAY;
        (void)data.setUsbStorageAccess(true);
    } else {
        next = TRANSPORT_PAUSE;
    }
    if (next != before) {
        (void)data.setTransport(next, false);
        type = RECPLAY_CALLBACK_TRANSPORT;
    }
    return RECPLAY_OK;
}

// ---- Pause

uint32_t RecPlayCommandPause::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                     const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_NONE;
    if (data.getTransport() == TRANSPORT_PAUSE) return RECPLAY_OK;
    (void)data.setTransport(TRANSPORT_PAUSE, false);
    type = RECPLAY_CALLBACK_TRANSPORT;
    if (!data.isWaitStorageInfo()) (void)data.setUsbStorageAccess(false);
    return RECPLAY_OK;
}

// ---- Stop and the board's stop notification

bool RecPlayCommandStop::m_IsStopRequest = false;
bool RecPlayCommandStop::m_IsForced = false;

uint32_t RecPlayCommandStop::encode(unsigned char* buffer, unsigned, unsigned& written,
                                    const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 1) || elements[0].length < 1) return RECPLAY_NG;
    m_IsForced = elements[0].data[0] != 0;
    m_IsStopRequest = true;
    m_SentRequest = true;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandStop::adjustPosition(RecPlayData& data) {
    unsigned position = 0, maximum = 0;
    if (failed(data.getSongPosition(position, maximum))) return RECPLAY_NG;
    if (position + 1 == maximum) (void)data.setSongPosition(position + 1);
    return RECPLAY_OK;
}

uint32_t RecPlayCommandStop::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char,
                                    const unsigned char*, unsigned) {
    // The board has stopped whatever its answer says.
    type = RECPLAY_CALLBACK_NONE;
    const TRANSPORT before = data.getTransport();
    (void)data.setTransport(TRANSPORT_STOP, m_IsForced);
    if (before != TRANSPORT_STOP) {
        type = RECPLAY_CALLBACK_TRANSPORT;
        // Stopped by itself at the end of the song: show the song's full length.
        if (!m_IsStopRequest) (void)adjustPosition(data);
        if (!data.isWaitStorageInfo()) (void)data.setUsbStorageAccess(false);
    } else {
        m_IsForced = false;
    }
    if (m_SentRequest) {
        m_IsStopRequest = false;
        m_SentRequest = false;
    }
    return RECPLAY_OK;
}

// ---- SetPlayPosition

uint32_t RecPlayCommandSetPlayPosition::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                               const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 1) || elements[0].length < 2) return RECPLAY_NG;
    const uint16_t position = cmd::valueOf<uint16_t>(elements[0]);
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (failed(rpp_EncodeDataU16(&cursor, &left, &written, position))) {
        written = 0;
        return RECPLAY_NG;
    }
    m_Position = position;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandSetPlayPosition::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                               const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    if (m_Position >= 0) (void)data.setSongPosition((unsigned)m_Position);
    m_Position = -1;
    type = RECPLAY_CALLBACK_POSITION;
    return RECPLAY_OK;
}

// ---- RecPCM, RecMp3

RecPlayRecCommand::RecPlayRecCommand(bool mp3) : m_Mp3(mp3) {
    m_Entry.kind = mp3 ? RECPLAY_FILE_MP3 : RECPLAY_FILE_WAV;
}

uint32_t RecPlayRecCommand::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                   const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || elements.empty()) return RECPLAY_NG;
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (elements.size() == 1) {
        // Starts the recording the board has prepared.
        return rpp_EncodeDataU8(&cursor, &left, &written, 0);
    }
    if (!cmd::haveElements(elements, 4) || elements[1].length != 16 || elements[2].length != sizeof(PcmOptMetaData) ||
        elements[3].length != sizeof(TimeInfo))
        return RECPLAY_NG;
    FileInfo entry;
    entry.kind = m_Entry.kind;
    entry.name = cmd::textOf(elements[0]);
    PcmOptMetaData texts;
    memcpy(&texts, elements[2].data, sizeof texts);
    memcpy(&entry.time, elements[3].data, sizeof entry.time);
    uint32_t r = cmd::encodeShortText(&cursor, &left, &written, entry.name);
    if (m_Mp3) {
        Mp3MetaData p;
        memcpy(&p, elements[1].data, sizeof p);
        if (p.bitRateIndex > 14) r = RECPLAY_NG;
        if (!failed(r)) r = rpp_EncodeDataU32(&cursor, &left, &written, p.samplingFrequency);
        if (!failed(r)) r = rpp_EncodeDataU8(&cursor, &left, &written, p.bitRateIndex);
        if (!failed(r)) r = rpp_EncodeDataU16(&cursor, &left, &written, p.playTime);
        entry.samplingFrequency = p.samplingFrequency;
        entry.bitRate = toBitRate(p.bitRateIndex);
        entry.bitsPerSample = 16;
        entry.playTime = p.playTime;
    } else {
        PcmMetaData p;
        memcpy(&p, elements[1].data, sizeof p);
        if (!failed(r)) r = rpp_EncodeDataU8(&cursor, &left, &written, p.channels);
        if (!failed(r)) r = rpp_EncodeDataU32(&cursor, &left, &written, p.samplingFrequency);
        if (!failed(r)) r = rpp_EncodeDataU8(&cursor, &left, &written, p.bitsPerSample);
        if (!failed(r)) r = rpp_EncodeDataU16(&cursor, &left, &written, p.playTime);
        entry.channels = p.channels;
        entry.samplingFrequency = p.samplingFrequency;
        entry.bitsPerSample = p.bitsPerSample;
        entry.playTime = p.playTime;
    }
    if (!failed(r)) r = encodeOptionText(&cursor, &left, &written, texts.secondText, sizeof texts.secondText);
    if (!failed(r)) r = encodeOptionText(&cursor, &left, &written, texts.firstText, sizeof texts.firstText);
    if (!failed(r)) r = encodeTime(&cursor, &left, &written, entry.time);
    if (failed(r)) {
        written = 0;
        return RECPLAY_NG;
    }
    m_Entry = entry;
    return RECPLAY_OK;
}

uint32_t RecPlayRecCommand::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                   const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_NONE;
    if (data.getTransport() != TRANSPORT_REC) {
        (void)data.setTransport(TRANSPORT_REC, false);
        type = RECPLAY_CALLBACK_TRANSPORT;
    }
    (void)data.setSongPosition(0);
    (void)data.setMaxSongPosition(0);
    Reader r(payload, length);
    std::string name;
    if (!r.shortText(name) || name.empty()) return RECPLAY_NG;
    m_Entry.name = name;
    (void)data.addFileInfo(m_Entry, nullptr, nullptr);
    (void)data.setRecName(name);
    return RECPLAY_OK;
}

// ---- GetFirmwareVersion

uint32_t RecPlayCommandGetFirmwareVersion::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data,
                                                  unsigned char result, const unsigned char* payload,
                                                  unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    uint32_t first = 0, second = 0;
    if (!r.u32(first) || !r.u32(second) || failed(data.setFirmwareVersion(first, second))) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_NONE;
    return RECPLAY_OK;
}

// ---- requests answered only by acceptance

uint32_t RecPlayAcceptCommand::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData&, unsigned char result,
                                      const unsigned char*, unsigned) {
    type = result != 0 ? RECPLAY_CALLBACK_COMMAND_FAILED : RECPLAY_CALLBACK_NONE;
    return result != 0 ? RECPLAY_NG : RECPLAY_OK;
}

uint32_t RecPlayCommandStartFirmUpdate::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                               const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || room < FIRMWARE_ROOM || !cmd::haveElements(elements, 2) || elements[0].length < 1 ||
        elements[1].length < 4)
        return RECPLAY_NG;
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (failed(rpp_EncodeDataU8(&cursor, &left, &written, elements[0].data[0])) ||
        failed(rpp_EncodeDataU32(&cursor, &left, &written, cmd::valueOf<uint32_t>(elements[1])))) {
        written = 0;
        return RECPLAY_NG;
    }
    return RECPLAY_OK;
}

uint32_t RecPlayCommandSendFirmBlock::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                             const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || room < FIRMWARE_ROOM || !cmd::haveElements(elements, 4) || elements[0].length < 2 ||
        elements[1].length < 2 || elements[2].length < 2)
        return RECPLAY_NG;
    const uint16_t count = cmd::valueOf<uint16_t>(elements[0]);
    const uint16_t number = cmd::valueOf<uint16_t>(elements[1]);
    const uint16_t n = cmd::valueOf<uint16_t>(elements[2]);
    if (elements[3].length != n) return RECPLAY_NG;
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (failed(rpp_EncodeDataU16(&cursor, &left, &written, count)) ||
        failed(rpp_EncodeDataU16(&cursor, &left, &written, number)) ||
        failed(rpp_EncodeDataU16(&cursor, &left, &written, n)) ||
        (n && failed(rpp_EncodeData(&cursor, &left, &written, elements[3].data, n)))) {
        written = 0;
        return RECPLAY_NG;
    }
    return RECPLAY_OK;
}

uint32_t RecPlayCommandSendToiOS::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                         const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 1)) return RECPLAY_NG;
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (failed(cmd::encodeLongText(&cursor, &left, &written, elements[0].data, elements[0].length))) {
        written = 0;
        return RECPLAY_NG;
    }
    return RECPLAY_OK;
}

// ---- one-byte settings

uint32_t RecPlayByteSettingCommand::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                           const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 1) || elements[0].length < 1) return RECPLAY_NG;
    uint8_t* cursor = buffer;
    uint32_t left = room;
    return rpp_EncodeDataU8(&cursor, &left, &written, elements[0].data[0]);
}

uint32_t RecPlayByteSettingCommand::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData&, unsigned char result,
                                           const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_NONE;
    if (m_CheckResult && result != 0) {
        type = RECPLAY_CALLBACK_COMMAND_FAILED;
        return RECPLAY_NG;
    }
    return RECPLAY_OK;
}

// ---- GetMfiVersion

uint32_t RecPlayCommandGetMfiVersion::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                             const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    MfiVersion version;
    if (!r.bytes(version.bytes, sizeof version.bytes) || failed(data.setMfiVersion(version))) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_DEVICE_INFO;
    return RECPLAY_OK;
}

// ---- SetMode

uint32_t RecPlayCommandSetMode::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                       const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 1) || elements[0].length < 1) return RECPLAY_NG;
    const uint8_t mode = elements[0].data[0];
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (failed(rpp_EncodeDataU8(&cursor, &left, &written, toBoardModeCode((RECPLAY_MODE)mode)))) return RECPLAY_NG;
    m_Mode = mode;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandSetMode::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                       const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    (void)data.setMode((RECPLAY_MODE)m_Mode);
    type = RECPLAY_CALLBACK_DEVICE_INFO;
    return RECPLAY_OK;
}

// ---- GetMaxPacketLen

uint32_t RecPlayCommandGetMaxPacketLen::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                               const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_NONE;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    uint16_t n = 0;
    if (!r.u16(n)) return RECPLAY_NG;
    return data.setMaxPacketLen(n);
}

// ---- GetMode

uint32_t RecPlayCommandGetMode::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                       const unsigned char* payload, unsigned length) {
    return cmd::decodeChangedCode(type, data, result, payload, length, &toRecPlayMode, &RecPlayData::getMode,
                                  &RecPlayData::setMode, RECPLAY_CALLBACK_MODE);
}

// ---- ResumeOverCurrent

uint32_t RecPlayCommandResumeOverCurrent::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data,
                                                 unsigned char result, const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    (void)data.clearFailureFlag(1);
    (void)data.setVBUSState(true);
    type = RECPLAY_CALLBACK_NONE;
    return RECPLAY_OK;
}

// ---- Debug

uint32_t RecPlayCommandDebug::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                     const std::vector<DataElem>& elements) {
    written = 0;
    dbgPrintf("RecPlayCommand::encode : Tx debug request\n");
    if (!buffer || !cmd::haveElements(elements, 2) || elements[0].length != 1 || elements[1].length < 1)
        return RECPLAY_NG;
    const uint8_t command = elements[0].data[0], count = elements[1].data[0];
    dbgPrintf("RecPlayCommand::encode : debug command [0x%02X], %u parameters\n", command, count);
    if (!cmd::haveElements(elements, 2u + count)) return RECPLAY_NG;
    uint8_t* cursor = buffer;
    uint32_t left = room;
    uint32_t r = rpp_EncodeDataU8(&cursor, &left, &written, command);
    if (!failed(r)) r = rpp_EncodeDataU8(&cursor, &left, &written, count);
    bool badWidth = false;
    for (unsigned i = 0; i < count && !failed(r); ++i) {
        const DataElem& e = elements[2 + i];
        dbgPrintf("RecPlayCommand::encode : parameter %u, %u bytes\n", i, (unsigned)e.length);
        if (e.length == 1) {
            r = rpp_EncodeDataU8(&cursor, &left, &written, e.data[0]);
        } else if (e.length == 2) {
            r = rpp_EncodeDataU16(&cursor, &left, &written, cmd::valueOf<uint16_t>(e));
        } else if (e.length == 4) {
            r = rpp_EncodeDataU32(&cursor, &left, &written, cmd::valueOf<uint32_t>(e));
        } else {
            // The other parameters are still written.
            badWidth = true;
        }
    }
    if (badWidth) r = RECPLAY_NG;
    if (failed(r)) {
        written = 0;
        return RECPLAY_NG;
    }
    return RECPLAY_OK;
}

uint32_t RecPlayCommandDebug::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                     const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) {
        dbgPrintf("RecPlayCommand::decode : replyResult = %d\n", result);
        return RECPLAY_NG;
    }
    Reader r(payload, length);
    uint8_t command = 0, count = 0;
    if (!r.u8(command) || !r.u8(count)) return RECPLAY_NG;
    switch (command) {
        case DEBUG_OVERRUN:
        case DEBUG_UNDERRUN: {
            if (count != 3) {
                dbgPrintf("RecPlayCommand::decode : invalid number of paramters\n");
                return RECPLAY_NG;
            }
            unsigned counts[3] = {0, 0, 0};
            for (unsigned& c : counts) {
                uint32_t v = 0;
                if (!r.u32(v)) return RECPLAY_NG;
                c = v;
            }
            if (failed(command == DEBUG_OVERRUN ? data.setOverrunStats(counts) : data.setUnderrunStats(counts)))
                return RECPLAY_NG;
            break;
        }
        case DEBUG_MEASURE_START: {
            uint8_t target = 0;
            if (count != 1) {
                dbgPrintf("RecPlayCommand::decode : invalid number of paramters\n");
                return RECPLAY_NG;
            }
            if (!r.u8(target)) return RECPLAY_NG;
            dbgPrintf("RecPlayCommand::decode : measurement started [%u]\n", target);
            break;
        }
        case DEBUG_MEASURE_STOP: {
            if (count < 2 || count > 5) {
                dbgPrintf("RecPlayCommand::decode : invalid number of paramters\n");
                return RECPLAY_NG;
            }
            uint8_t target = 0;
            unsigned results[4] = {0, 0, 0, 0};
            if (!r.u8(target)) return RECPLAY_NG;
            for (unsigned i = 0; i + 1 < count; ++i) {
                uint32_t v = 0;
                if (!r.u32(v)) return RECPLAY_NG;
                results[i] = v;
            }
            if (failed(data.setMeasureResult(target, (unsigned char)(count - 1), results))) return RECPLAY_NG;
            break;
        }
        default:
            dbgPrintf("RecPlayCommand::decode : invalid commandID [%d]\n", command);
            return RECPLAY_NG;
    }
    type = RECPLAY_CALLBACK_NONE;
    return RECPLAY_OK;
}

// ---- notifications

uint32_t RecPlayCommandNotifyPosition::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                              const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    Reader r(payload, length);
    uint16_t position = 0;
    if (result != 0 || !r.u16(position)) return RECPLAY_NG;
    (void)data.setSongPosition(position);
    type = RECPLAY_CALLBACK_NONE;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandNotifyMode::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                          const unsigned char* payload, unsigned length) {
    return cmd::decodeChangedCode(type, data, result, payload, length, &toRecPlayMode, &RecPlayData::getMode,
                                  &RecPlayData::setMode, RECPLAY_CALLBACK_MODE);
}

uint32_t RecPlayCommandNotifyiOSData::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                             const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    Reader r(payload, length);
    uint16_t n = 0;
    if (result != 0 || !r.u16(n) || r.left() < n) return RECPLAY_NG;
    if (failed(data.addiOsData(payload + 2, n))) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_IOS_DATA;
    return RECPLAY_OK;
}

uint32_t RecPlayFlagNotify::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                   const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    Reader r(payload, length);
    bool on = false;
    if (result != 0 || !readFlag(r, on)) return RECPLAY_NG;
    if (on != (data.*m_Get)()) (void)(data.*m_Set)(on);
    type = RECPLAY_CALLBACK_NONE;
    return RECPLAY_OK;
}

RecPlayCommandNotifyMute::RecPlayCommandNotifyMute()
    : RecPlayFlagNotify(&RecPlayData::getMuteState, &RecPlayData::setMuteState) {}
RecPlayCommandNotifyUVLO::RecPlayCommandNotifyUVLO()
    : RecPlayFlagNotify(&RecPlayData::getUVLOState, &RecPlayData::setUVLOState) {}
RecPlayCommandNotifyVBUS::RecPlayCommandNotifyVBUS()
    : RecPlayFlagNotify(&RecPlayData::getVBUSState, &RecPlayData::setVBUSState) {}

uint32_t RecPlayCommandNotifyFailure::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                             const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    Reader r(payload, length);
    uint8_t code = 0;
    if (result != 0 || !r.u8(code) || code > 5) return RECPLAY_NG;
    (void)data.setFailureFlag(1u << code);
    type = RECPLAY_CALLBACK_FAILURE;
    return RECPLAY_OK;
}

}  // namespace RecPlay
