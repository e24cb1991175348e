// Storage, directory and file commands, the conversion tables and the
// default encode.
#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/RecPlayCommand_p.h"
#include "RecPlay/Core/RecPlayStringConverter.h"

namespace RecPlay {

using cmd::Reader;

namespace {

enum : uint32_t {
    VOLUME_NAME_FIELD = 11,
    SHORT_NAME_FIELD = 12,
    FORMAT_NAME_FIELD = 8,
};

// Character codes of listing names.
enum : uint8_t {
    CHAR_CODE_8BIT = 0,
    CHAR_CODE_UTF16 = 1,
    CHAR_CODE_UTF16BE = 2,
    CHAR_CODE_8BIT_ALT = 3,
};

std::string listingName(const std::string& bytes, uint8_t code) {
    std::string name;
    switch (code) {
        case CHAR_CODE_8BIT:
        case CHAR_CODE_8BIT_ALT:
            name.assign(bytes.c_str());
            break;
        case CHAR_CODE_UTF16:
        case CHAR_CODE_UTF16BE:
            (void)RecPlayStringConverter::utf16to8(name, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                   (unsigned)(bytes.size() / 2),
                                                   code == CHAR_CODE_UTF16 ? UTF16TYPE_AUTO : UTF16TYPE_BE);
            break;
        default:
            break;
    }
    return name;
}

// The path of a subdirectory `name` of the current directory; empty when there is none.
std::string subdirectoryPath(const RecPlayData& data, const std::string& name) {
    std::string path = data.getCurrentDirectory();
    if (path.empty()) return path;
    if (path.back() != '/') path += '/';
    return path + name;
}

}  // namespace

namespace cmd {

std::string printableOrEmpty(const std::string& text) {
    return RecPlayStringConverter::isPrintableUtf8(text.data(), text.size()) ? text : std::string();
}

}  // namespace cmd

uint32_t IRecPlayCommand::encode(unsigned char*, unsigned, unsigned& written, const std::vector<DataElem>&) {
    written = 0;
    return RECPLAY_OK;
}

// ---- tables

STORAGE_CONNECT toStorageConnect(uint8_t code) {
    switch (code) {
        case 0x01: return STORAGE_CONNECT_CODE1;
        case 0x02: return STORAGE_CONNECT_CODE2;
        case 0xFF: return STORAGE_CONNECT_CODEFF;
        default: return STORAGE_CONNECT_NONE;
    }
}

IOS_CONNECT toIosConnect(uint8_t code) {
    return code >= 1 && code <= 5 ? (IOS_CONNECT)code : IOS_CONNECT_NONE;
}

RECPLAY_MODE toRecPlayMode(uint8_t code) {
    switch (code) {
        case 0x00: return RECPLAY_MODE_BOARD0;
        case 0x01: return RECPLAY_MODE_USB_STORAGE;
        case 0x02: return RECPLAY_MODE_IOS;
        case 0xFF: return RECPLAY_MODE_BOARDFF;
        default: return RECPLAY_MODE_NONE;
    }
}

uint8_t toBoardModeCode(RECPLAY_MODE mode) {
    switch (mode) {
        case RECPLAY_MODE_USB_STORAGE: return 0x01;
        case RECPLAY_MODE_IOS: return 0x02;
        case RECPLAY_MODE_BOARDFF: return 0xFF;
        default: return 0x00;
    }
}

uint32_t toBitRate(uint8_t index) {
    static const uint32_t kRates[15] = {0,      32000,  40000,  48000,  56000,  64000,  80000, 96000,
                                        112000, 128000, 160000, 192000, 224000, 256000, 320000};
    return index < 15 ? kRates[index] : 0;
}

void toFileKind(uint8_t code, uint8_t& kind, uint8_t& mp3Kind) {
    mp3Kind = 0;
    if (code >= 1 && code <= 4) {
        kind = code;
    } else if (code >= 5 && code <= 9) {
        kind = RECPLAY_FILE_MP3;
        mp3Kind = (uint8_t)(code - 4);
    } else if (code == 10) {
        kind = RECPLAY_FILE_MP3;
    } else {
        kind = RECPLAY_FILE_OTHER;
    }
}

uint32_t encodeShortName(uint8_t** cursor, uint32_t* room, uint32_t* written, std::string* keep,
                         const unsigned char* source, uint32_t n) {
    if (!source || n > SHORT_NAME_FIELD || !room || *room < SHORT_NAME_FIELD) return RECPLAY_NG;
    unsigned char field[SHORT_NAME_FIELD] = {};
    memcpy(field, source, n);
    if (RECPLAY_FAILED(rpp_EncodeData(cursor, room, written, field, SHORT_NAME_FIELD))) return RECPLAY_NG;
    if (keep) keep->assign(reinterpret_cast<const char*>(source), n);
    return RECPLAY_OK;
}

uint32_t encodeLongName(uint8_t** cursor, uint32_t* room, uint32_t* written, const unsigned char* source,
                        uint32_t n) {
    if (!source) return RECPLAY_NG;
    return cmd::encodeLongText(cursor, room, written, source, n);
}

// ---- SetVolumeName, FormatStorage

uint32_t RecPlayVolumeNameCommand::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                          const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 1) || room < VOLUME_NAME_FIELD) return RECPLAY_NG;
    const std::string name = cmd::textOf(elements[0]);
    if (name.size() > VOLUME_NAME_FIELD) return RECPLAY_NG;
    unsigned char field[VOLUME_NAME_FIELD] = {};
    memcpy(field, name.data(), name.size());
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (RECPLAY_FAILED(rpp_EncodeData(&cursor, &left, &written, field, VOLUME_NAME_FIELD))) return RECPLAY_NG;
    m_Name = name;
    return RECPLAY_OK;
}

uint32_t RecPlayVolumeNameCommand::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                          const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    const std::string name = m_Name;
    m_Name.clear();
    if (result != 0) return RECPLAY_NG;
    if (RECPLAY_FAILED(data.setVolumeName(name.c_str()))) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_DEVICE_INFO;
    return RECPLAY_OK;
}

// ---- GetVolumeName

uint32_t RecPlayCommandGetVolumeName::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                             const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result == RPP_REPLY_NOT_AVAILABLE) type = RECPLAY_CALLBACK_NONE;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    std::string name;
    if (!r.fixedText(name, VOLUME_NAME_FIELD) || RECPLAY_FAILED(data.setVolumeName(name.c_str()))) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_DEVICE_INFO;
    return RECPLAY_OK;
}

// ---- GetStorageInfo

uint32_t RecPlayCommandGetStorageInfo::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data,
                                              unsigned char result, const unsigned char* payload,
                                              unsigned length) {
    (void)data.setWaitStorageFlag(false);
    (void)data.setUsbStorageAccess(false);
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result == RPP_REPLY_NOT_AVAILABLE) type = RECPLAY_CALLBACK_NONE;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    std::string format;
    uint64_t used = 0, total = 0;
    uint32_t unit = 0;
    uint8_t flags = 0;
    if (!r.fixedText(format, FORMAT_NAME_FIELD) || !r.u64(used) || !r.u64(total) || !r.u32(unit) || !r.u8(flags))
        return RECPLAY_NG;
    if ((flags & 0x01) == 0) {
        // The board is still collecting: ask again later.
        (void)data.setWaitStorageFlag(true);
        (void)data.setUsbStorageAccess(true);
        used = total = 0;
    }
    if (RECPLAY_FAILED(data.setFormatName(format.c_str())) || RECPLAY_FAILED(data.setUsbStorageInfo(used, total)) ||
        RECPLAY_FAILED(data.setAllocationUnitSize(unit)))
        return RECPLAY_NG;
    type = RECPLAY_CALLBACK_NONE;
    return RECPLAY_OK;
}

// ---- GetStorageConnect and its notification

uint32_t RecPlayCommandGetStorageConnect::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data,
                                                 unsigned char result, const unsigned char* payload,
                                                 unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    uint8_t code = 0;
    if (!r.u8(code)) return RECPLAY_NG;
    type = RECPLAY_CALLBACK_NONE;
    const STORAGE_CONNECT state = toStorageConnect(code);
    if (state == data.getUsbStorageConnectState()) return RECPLAY_OK;
    (void)data.setUsbStorageConnectState(state);
    type = RECPLAY_CALLBACK_STORAGE_CONNECT;
    if (state == STORAGE_CONNECT_NONE) {
        (void)data.clearEntryMap();
        (void)data.clearStorageInfo();
        (void)data.clearTransport();
    }
    return RECPLAY_OK;
}

// ---- GetiOSConnect and its notification

uint32_t RecPlayCommandGetiOSConnect::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                             const unsigned char* payload, unsigned length) {
    return cmd::decodeChangedCode(type, data, result, payload, length, &toIosConnect, &RecPlayData::getiOsConnect,
                                  &RecPlayData::setiOsConnect, RECPLAY_CALLBACK_IOS_CONNECT);
}

// ---- GetFileList: one reply per entry, then one with no data

uint32_t RecPlayCommandGetFileList::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                           const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0 || !payload) return RECPLAY_NG;
    if (length == 0) {
        if (!data.isWaitStorageInfo()) (void)data.setUsbStorageAccess(false);
        return RECPLAY_OK;
    }
    (void)data.setUsbStorageAccess(true);
    Reader r(payload, length);
    FileInfo entry;
    uint8_t code = 0;
    if (!r.u8(code)) return RECPLAY_NG;
    toFileKind(code, entry.kind, entry.mp3Kind);
    if (data.loadedSongFileState(static_cast<const char*>(nullptr)) == LOADEDSONG_FILE_OVER) {
        type = RECPLAY_CALLBACK_NONE;
        return RECPLAY_OK;
    }
    uint8_t nameLength = 0, nameCode = 0;
    std::string nameBytes, shortName;
    TimeInfo& t = entry.time;
    if (!r.u8(nameLength) || !r.u8(nameCode) || !r.raw(nameBytes, nameLength) ||
        !r.raw(shortName, SHORT_NAME_FIELD) || !r.u16(t.year) || !r.u8(t.month) || !r.u8(t.day) ||
        !r.u8(t.hour) || !r.u8(t.minute) || !r.u8(t.second))
        return RECPLAY_NG;
    entry.name = listingName(nameBytes, nameCode);
    if (entry.kind == RECPLAY_FILE_WAV || entry.kind == RECPLAY_FILE_MP3) {
        uint8_t titleLength = 0, artistLength = 0, unusedCode = 0, bitRateIndex = 0;
        std::string title, artist;
        if (!r.u8(titleLength) || !r.u8(unusedCode) || !r.raw(title, titleLength) || !r.u8(artistLength) ||
            !r.u8(unusedCode) || !r.raw(artist, artistLength) || !r.u32(entry.playTime) || !r.u8(entry.channels) ||
            !r.u32(entry.samplingFrequency) || !r.u8(entry.bitsPerSample) || !r.u8(bitRateIndex))
            return RECPLAY_NG;
        entry.title = titleLength == 0 ? entry.name : cmd::printableOrEmpty(title);
        entry.artist = cmd::printableOrEmpty(artist);
        entry.bitRate = toBitRate(bitRateIndex);
    }
    LOADEDSONG_FILE_STATE state = LOADEDSONG_FILE_UNDER;
    if (RECPLAY_FAILED(data.addFileInfo(entry, nullptr, &state))) return RECPLAY_NG;
    type = state == LOADEDSONG_FILE_OVER ? RECPLAY_CALLBACK_FILE_LIMIT : RECPLAY_CALLBACK_FILE_ADDED;
    if (entry.kind == RECPLAY_FILE_DIR) {
        const std::string path = subdirectoryPath(data, entry.name);
        if (path.empty() || RECPLAY_FAILED(data.addDirEntry(path))) return RECPLAY_NG;
    }
    return RECPLAY_OK;
}

// ---- RenameFile, RenameDir

uint32_t RecPlayRenameCommand::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                      const std::vector<DataElem>& elements) {
    return cmd::encodeShortTexts(buffer, room, written, elements, {&m_From, &m_To});
}

uint32_t RecPlayRenameCommand::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                      const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    std::string echoed;
    if (!r.shortText(echoed)) return RECPLAY_NG;
    if (RECPLAY_FAILED(data.renameFile(m_From.c_str(), m_To.c_str(), "", nullptr))) return RECPLAY_NG;
    m_From.clear();
    m_To.clear();
    type = RECPLAY_CALLBACK_DIR_UPDATED;
    return RECPLAY_OK;
}

// ---- DeleteFile, DeleteDir

uint32_t RecPlayDeleteCommand::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                      const std::vector<DataElem>& elements) {
    return cmd::encodeShortTexts(buffer, room, written, elements, {&m_Name});
}

uint32_t RecPlayDeleteCommand::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                      const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    if (RECPLAY_FAILED(data.removeFileInfo(m_Name.c_str(), nullptr, nullptr))) return RECPLAY_NG;
    m_Name.clear();
    type = RECPLAY_CALLBACK_DIR_UPDATED;
    return RECPLAY_OK;
}

// ---- MakeDir

uint32_t RecPlayCommandMakeDir::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                       const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 2) || elements[1].length != sizeof(TimeInfo)) return RECPLAY_NG;
    const std::string name = cmd::textOf(elements[0]);
    TimeInfo t;
    memcpy(&t, elements[1].data, sizeof t);
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (RECPLAY_FAILED(cmd::encodeShortText(&cursor, &left, &written, name)) ||
        RECPLAY_FAILED(rpp_EncodeDataU16(&cursor, &left, &written, t.year)) ||
        RECPLAY_FAILED(rpp_EncodeDataU8(&cursor, &left, &written, t.month)) ||
        RECPLAY_FAILED(rpp_EncodeDataU8(&cursor, &left, &written, t.day)) ||
        RECPLAY_FAILED(rpp_EncodeDataU8(&cursor, &left, &written, t.hour)) ||
        RECPLAY_FAILED(rpp_EncodeDataU8(&cursor, &left, &written, t.minute)) ||
        RECPLAY_FAILED(rpp_EncodeDataU8(&cursor, &left, &written, t.second))) {
        written = 0;
        return RECPLAY_NG;
    }
    m_Name = name;
    m_Time = t;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandMakeDir::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                       const unsigned char* payload, unsigned length) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    std::string echoed;
    if (!r.shortText(echoed)) return RECPLAY_NG;
    FileInfo entry;
    entry.kind = RECPLAY_FILE_DIR;
    entry.name = m_Name;
    entry.time = m_Time;
    if (RECPLAY_FAILED(data.addFileInfo(entry, nullptr, nullptr))) return RECPLAY_NG;
    const std::string path = subdirectoryPath(data, m_Name);
    if (path.empty() || RECPLAY_FAILED(data.addDirEntry(path))) return RECPLAY_NG;
    m_Name.clear();
    m_Time = TimeInfo();
    type = RECPLAY_CALLBACK_DIR_UPDATED;
    return RECPLAY_OK;
}

// ---- SetCurrentDir

uint32_t RecPlayCommandSetCurrentDir::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                             const std::vector<DataElem>& elements) {
    written = 0;
    if (!buffer || !cmd::haveElements(elements, 1)) return RECPLAY_NG;
    const std::string path = cmd::textOf(elements[0]);
    uint8_t* cursor = buffer;
    uint32_t left = room;
    if (RECPLAY_FAILED(encodeLongName(&cursor, &left, &written, reinterpret_cast<const unsigned char*>(path.data()),
                                      (uint32_t)path.size()))) {
        written = 0;
        return RECPLAY_NG;
    }
    m_Path = path;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandSetCurrentDir::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                             const unsigned char*, unsigned) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    (void)data.setCurrentDirectory(m_Path.c_str());
    m_Path.clear();
    type = RECPLAY_CALLBACK_CURRENT_DIR;
    return RECPLAY_OK;
}

// ---- GetPcmInfo, GetMp3Info

uint32_t RecPlayMediaInfoCommand::encode(unsigned char* buffer, unsigned room, unsigned& written,
                                         const std::vector<DataElem>& elements) {
    return cmd::encodeShortTexts(buffer, room, written, elements, {&m_Name});
}

uint32_t RecPlayMediaInfoCommand::decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                                         const unsigned char* payload, unsigned length) {
    if (result != 0) {
        // The board cannot read the file: it leaves the listing.
        (void)data.removeFileInfo(m_Name.c_str(), nullptr, nullptr);
        m_Name.clear();
        type = RECPLAY_CALLBACK_NONE;
        return RECPLAY_OK;
    }
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    Reader r(payload, length);
    std::string name, first, second;
    uint8_t channels = 0, bits = 0;
    uint32_t frequency = 0;
    uint16_t playTime = 0;
    bool ok = r.shortText(name) && !name.empty();
    if (!m_Mp3) ok = ok && r.u8(channels);
    ok = ok && r.u32(frequency) && r.u8(bits) && r.u16(playTime) && r.shortText(first) && r.shortText(second);
    if (!ok) return RECPLAY_NG;
    uint32_t set;
    if (m_Mp3) {
        set = data.setMp3Info(name.c_str(), frequency, bits, playTime, cmd::printableOrEmpty(first).c_str(),
                              cmd::printableOrEmpty(second).c_str(), nullptr);
    } else {
        set = data.setPcmInfo(name.c_str(), channels, frequency, bits, playTime, first.c_str(), second.c_str(),
                              nullptr);
    }
    if (RECPLAY_FAILED(set)) return RECPLAY_NG;
    m_Name.clear();
    type = RECPLAY_CALLBACK_DIR_UPDATED;
    return RECPLAY_OK;
}

}  // namespace RecPlay
