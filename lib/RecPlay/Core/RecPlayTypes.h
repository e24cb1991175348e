// The recorder's data vocabulary: results, enumerations, listing records and
// the parameter blocks that requests carry whole.
#ifndef RECPLAY_CORE_RECPLAYTYPES_H
#define RECPLAY_CORE_RECPLAYTYPES_H

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace RecPlay {

// Every recorder operation answers 0 or a value with the top bit set.
enum : uint32_t {
    RECPLAY_OK = 0,
    RECPLAY_NG = 0x80000000u,
};
inline bool RECPLAY_FAILED(uint32_t r) { return (r & RECPLAY_NG) != 0; }

enum RECPLAY_CALLBACK_TYPE : uint32_t {
    RECPLAY_CALLBACK_NONE = 0,
    RECPLAY_CALLBACK_HOST_STATE = 1,
    RECPLAY_CALLBACK_MODE = 2,
    RECPLAY_CALLBACK_TRANSPORT = 3,
    RECPLAY_CALLBACK_POSITION = 4,
    RECPLAY_CALLBACK_STORAGE_CONNECT = 5,
    RECPLAY_CALLBACK_IOS_CONNECT = 6,
    RECPLAY_CALLBACK_IOS_DATA = 7,
    RECPLAY_CALLBACK_CURRENT_DIR = 8,
    RECPLAY_CALLBACK_DEVICE_INFO = 9,
    RECPLAY_CALLBACK_FILE_ADDED = 10,
    RECPLAY_CALLBACK_DIR_UPDATED = 11,
    RECPLAY_CALLBACK_FILE_LIMIT = 12,
    RECPLAY_CALLBACK_COMMAND_FAILED = 13,
    RECPLAY_CALLBACK_FAILURE = 14,
};

enum RECPLAY_HOST_STATE : uint32_t {
    RECPLAY_HOST_STATE_NONE = 0,
    RECPLAY_HOST_STATE_WAIT = 1,
    RECPLAY_HOST_STATE_NORMAL = 2,
    RECPLAY_HOST_STATE_FIRM_UPDATE = 3,
    RECPLAY_HOST_STATE_DIAG = 4,
    RECPLAY_HOST_STATE_UPDATE_OFFERED = 5,
};

enum RECPLAY_MODE : uint32_t {
    RECPLAY_MODE_NONE = 0,
    RECPLAY_MODE_BOARD0 = 1,
    RECPLAY_MODE_USB_STORAGE = 2,
    RECPLAY_MODE_IOS = 3,
    RECPLAY_MODE_BOARDFF = 4,
};

enum TRANSPORT : uint32_t {
    TRANSPORT_STOP = 0,
    TRANSPORT_PLAY = 1,
    TRANSPORT_REC = 2,
    TRANSPORT_PAUSE = 3,
};

enum STORAGE_CONNECT : uint32_t {
    STORAGE_CONNECT_NONE = 0,
    STORAGE_CONNECT_CODE1 = 1,
    STORAGE_CONNECT_CODE2 = 2,
    STORAGE_CONNECT_CODEFF = 3,  // the attached device is not supported
};

enum IOS_CONNECT : uint32_t {
    IOS_CONNECT_NONE = 0,
    IOS_CONNECT_CODE1 = 1,
    IOS_CONNECT_CONNECTED = 2,
    IOS_CONNECT_CODE3 = 3,
    IOS_CONNECT_CODE4 = 4,
    IOS_CONNECT_CODE5 = 5,
};

enum LOADEDSONG_FILE_STATE : uint32_t {
    LOADEDSONG_FILE_UNDER = 0,
    LOADEDSONG_FILE_FULL = 1,
    LOADEDSONG_FILE_OVER = 2,
};

enum UTF16TYPE : uint32_t {
    UTF16TYPE_AUTO = 0,  // byte order from a leading mark, big-endian without one
    UTF16TYPE_BE = 1,
    UTF16TYPE_LE = 2,
};

// Kinds of a listing record.
enum : uint8_t {
    RECPLAY_FILE_OTHER = 0,
    RECPLAY_FILE_KIND1 = 1,
    RECPLAY_FILE_DIR = 2,
    RECPLAY_FILE_KIND3 = 3,
    RECPLAY_FILE_WAV = 4,
    RECPLAY_FILE_MP3 = 5,
};

// Kinds 1, 2, 4 and 5 count towards a directory's song-file limit.
inline bool isCountedKind(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 5; }

struct TimeInfo {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t spare;
};
static_assert(sizeof(TimeInfo) == 8, "TimeInfo travels whole as an 8-byte element");

// One record of a directory listing.
struct FileInfo {
    uint8_t kind = RECPLAY_FILE_OTHER;
    std::string name;       // long name, UTF-8, unique within its directory
    std::string shortName;  // 8.3 name; empty in records built from the board's replies
    TimeInfo time = {};
    uint8_t channels = 0;
    uint32_t samplingFrequency = 0;  // Hz
    uint8_t bitsPerSample = 0;
    uint32_t playTime = 0;  // in units of the song position
    uint8_t mp3Kind = 0;
    uint32_t bitRate = 0;  // bit/s
    std::string artist;
    std::string title;
    uint32_t userFlag = 0;
};

// The version of the board's mobile-accessory interface, kept as one unit.
struct MfiVersion {
    uint8_t bytes[4];
};

// One row of the recorder format table.
struct FORMATTABLE {
    const char* name;
    const char* extension;
    uint32_t samplingFrequency;  // Hz
    uint8_t quality;             // MP3: bit-rate index; WAV: bits per sample
    uint8_t kind;                // a FileInfo kind
};

// Recording parameters, passed whole as request elements; the recording
// commands read the fields at the offsets checked below.
struct PcmMetaData {
    uint8_t channels;
    uint8_t reserved0[3];
    uint32_t samplingFrequency;
    uint8_t bitsPerSample;
    uint8_t reserved1[3];
    uint16_t playTime;
    uint8_t reserved2[2];
};
struct Mp3MetaData {
    uint8_t channels;  // not sent
    uint8_t reserved0[3];
    uint32_t samplingFrequency;
    uint8_t bitRateIndex;  // MPEG-1 Layer III bit-rate index 0 to 14
    uint8_t reserved1[3];
    uint16_t playTime;
    uint8_t reserved2[2];
};
// Two texts, each NUL-terminated within its 24 bytes (or filling them).
struct PcmOptMetaData {
    char firstText[24];
    char secondText[24];
};
static_assert(sizeof(PcmMetaData) == 16 && offsetof(PcmMetaData, samplingFrequency) == 4 &&
                  offsetof(PcmMetaData, bitsPerSample) == 8 && offsetof(PcmMetaData, playTime) == 12,
              "PCM parameter layout");
static_assert(sizeof(Mp3MetaData) == 16 && offsetof(Mp3MetaData, samplingFrequency) == 4 &&
                  offsetof(Mp3MetaData, bitRateIndex) == 8 && offsetof(Mp3MetaData, playTime) == 12,
              "MP3 parameter layout");
static_assert(sizeof(PcmOptMetaData) == 48 && offsetof(PcmOptMetaData, secondText) == 24, "option texts layout");

// One payload element of a request: bytes in host order, used only during the call.
struct DataElem {
    const unsigned char* data;
    uint32_t length;
};

}  // namespace RecPlay

#endif
