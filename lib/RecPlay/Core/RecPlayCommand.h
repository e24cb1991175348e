// The command classes of the recorder board link, one per command id; a
// notification that shares a request's data uses a second object of its class.
//
// Texts on the wire: short text [1-byte length][bytes] (at most 255 bytes;
// longer ones are refused rather than sent with a wrong length), long text
// [16-bit length][bytes], fixed field [bytes][zeros up to its width].
#ifndef RECPLAY_CORE_RECPLAYCOMMAND_H
#define RECPLAY_CORE_RECPLAYCOMMAND_H

#include <stdint.h>

#include <string>

#include "RecPlay/Core/IRecPlayCommand.h"

namespace RecPlay {

enum RECPLAY_COMMAND_ID : uint8_t {
    RECPLAY_CMD_SET_VOLUME_NAME = 0x01,
    RECPLAY_CMD_GET_VOLUME_NAME = 0x02,
    RECPLAY_CMD_FORMAT_STORAGE = 0x03,
    RECPLAY_CMD_GET_STORAGE_INFO = 0x04,
    RECPLAY_CMD_GET_STORAGE_CONNECT = 0x05,
    RECPLAY_CMD_GET_IOS_CONNECT = 0x06,
    RECPLAY_CMD_GET_FILE_LIST = 0x10,
    RECPLAY_CMD_RENAME_FILE = 0x11,
    RECPLAY_CMD_DELETE_FILE = 0x12,
    RECPLAY_CMD_MAKE_DIR = 0x13,
    RECPLAY_CMD_DELETE_DIR = 0x14,
    RECPLAY_CMD_RENAME_DIR = 0x15,
    RECPLAY_CMD_SET_CURRENT_DIR = 0x16,
    RECPLAY_CMD_GET_CURRENT_DIR = 0x17,
    RECPLAY_CMD_SAVE_FILE = 0x18,
    RECPLAY_CMD_LOAD_FILE = 0x19,
    RECPLAY_CMD_GET_PCM_INFO = 0x20,
    RECPLAY_CMD_SET_PCM_OPTION = 0x21,
    RECPLAY_CMD_GET_MP3_INFO = 0x22,
    RECPLAY_CMD_SET_MP3_OPTION = 0x23,
    RECPLAY_CMD_PLAY = 0x30,
    RECPLAY_CMD_PAUSE = 0x31,
    RECPLAY_CMD_STOP = 0x32,
    RECPLAY_CMD_SET_PLAY_POSITION = 0x33,
    RECPLAY_CMD_REC_PCM = 0x34,
    RECPLAY_CMD_REC_MP3 = 0x35,
    RECPLAY_CMD_GET_FIRMWARE_VERSION = 0x40,
    RECPLAY_CMD_START_FIRM_UPDATE = 0x41,
    RECPLAY_CMD_SEND_FIRM_BLOCK = 0x42,
    RECPLAY_CMD_GET_MFI_VERSION = 0x43,
    RECPLAY_CMD_SET_MODE = 0x50,
    RECPLAY_CMD_GET_MAX_PACKET_LEN = 0x51,
    RECPLAY_CMD_SEND_TO_IOS = 0x52,
    RECPLAY_CMD_SET_VBUS = 0x53,
    RECPLAY_CMD_SET_MUTE_MFI = 0x54,
    RECPLAY_CMD_SET_IRQ_MFI = 0x55,
    RECPLAY_CMD_GET_MODE = 0x56,
    RECPLAY_CMD_SET_DIAG = 0x60,
    RECPLAY_CMD_RESUME_OVER_CURRENT = 0x70,
    RECPLAY_CMD_DEBUG = 0x7F,
    RECPLAY_NOTIFY_BOOT = 0x80,
    RECPLAY_NOTIFY_STORAGE_CONNECT = 0x81,
    RECPLAY_NOTIFY_IOS_CONNECT = 0x82,
    RECPLAY_NOTIFY_STOP = 0xB0,
    RECPLAY_NOTIFY_POSITION = 0xB1,
    RECPLAY_NOTIFY_MODE = 0xD1,
    RECPLAY_NOTIFY_IOS_DATA = 0xD2,
    RECPLAY_NOTIFY_MUTE = 0xD3,
    RECPLAY_NOTIFY_UVLO = 0xD4,
    RECPLAY_NOTIFY_VBUS = 0xD5,
    RECPLAY_NOTIFY_FAILURE = 0xF0,
};

// Board codes to the data model's values.
STORAGE_CONNECT toStorageConnect(uint8_t code);
IOS_CONNECT toIosConnect(uint8_t code);
RECPLAY_MODE toRecPlayMode(uint8_t code);
uint8_t toBoardModeCode(RECPLAY_MODE mode);
// MPEG-1 Layer III bit rate of an index, 0 for an unknown one.
uint32_t toBitRate(uint8_t index);
// A listing entry's kind code to its kind and MP3 kind.
void toFileKind(uint8_t code, uint8_t& kind, uint8_t& mp3Kind);

// A 12-byte fixed field for an 8.3 name.
uint32_t encodeShortName(uint8_t** cursor, uint32_t* room, uint32_t* written, std::string* keep,
                         const unsigned char* source, uint32_t n);
uint32_t encodeLongName(uint8_t** cursor, uint32_t* room, uint32_t* written, const unsigned char* source,
                        uint32_t n);

#define RECPLAY_DECODE_OVERRIDE                                                                         \
    uint32_t decode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,                \
                    const unsigned char* payload, unsigned length) override
#define RECPLAY_ENCODE_OVERRIDE \
    uint32_t encode(unsigned char* buffer, unsigned room, unsigned& written, const std::vector<DataElem>& elements) override

// ---- storage and file commands

// Requests that carry a fixed-width volume name and store it when accepted.
class RecPlayVolumeNameCommand : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    std::string m_Name;
};
class RecPlayCommandSetVolumeName : public RecPlayVolumeNameCommand {};
class RecPlayCommandFormatStorage : public RecPlayVolumeNameCommand {};

class RecPlayCommandGetVolumeName : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandGetStorageInfo : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandGetStorageConnect : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandGetiOSConnect : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandGetFileList : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayRenameCommand : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    std::string m_From, m_To;
};
class RecPlayCommandRenameFile : public RecPlayRenameCommand {};
class RecPlayCommandRenameDir : public RecPlayRenameCommand {};

class RecPlayDeleteCommand : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    std::string m_Name;
};
class RecPlayCommandDeleteFile : public RecPlayDeleteCommand {};
class RecPlayCommandDeleteDir : public RecPlayDeleteCommand {};

class RecPlayCommandMakeDir : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    std::string m_Name;
    TimeInfo m_Time = {};
};

class RecPlayCommandSetCurrentDir : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    std::string m_Path;
};

// Ask for one file's details; a refusal drops the file from the listing.
class RecPlayMediaInfoCommand : public IRecPlayCommand {
public:
    explicit RecPlayMediaInfoCommand(bool mp3) : m_Mp3(mp3) {}
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    bool m_Mp3;
    std::string m_Name;
};
class RecPlayCommandGetPcmInfo : public RecPlayMediaInfoCommand {
public:
    RecPlayCommandGetPcmInfo() : RecPlayMediaInfoCommand(false) {}
};
class RecPlayCommandGetMp3Info : public RecPlayMediaInfoCommand {
public:
    RecPlayCommandGetMp3Info() : RecPlayMediaInfoCommand(true) {}
};

// ---- transport and recording

class RecPlayCommandPlay : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    std::string m_Name;
    bool m_Play = false;
};

class RecPlayCommandPause : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

// The request 0x32 and the notification 0xB0 share the outstanding request.
class RecPlayCommandStop : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;
    // The position moves to the maximum when it is one short of it.
    static uint32_t adjustPosition(RecPlayData& data);

    static bool m_IsStopRequest;  // a stop requested by the console is outstanding
    static bool m_IsForced;       // that request's forced flag

private:
    bool m_SentRequest = false;
};

class RecPlayCommandSetPlayPosition : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    int32_t m_Position = -1;
};

// Starts a recording; with the file's description, the file the board
// creates joins the listing as the one being recorded.
class RecPlayRecCommand : public IRecPlayCommand {
public:
    explicit RecPlayRecCommand(bool mp3);
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;
    const FileInfo& recording() const { return m_Entry; }

private:
    bool m_Mp3;
    FileInfo m_Entry;
};
class RecPlayCommandRecPCM : public RecPlayRecCommand {
public:
    RecPlayCommandRecPCM() : RecPlayRecCommand(false) {}
};
class RecPlayCommandRecMp3 : public RecPlayRecCommand {
public:
    RecPlayCommandRecMp3() : RecPlayRecCommand(true) {}
};

// ---- device, firmware and diagnostics

class RecPlayCommandGetFirmwareVersion : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

// Requests whose reply only says whether the board accepted them.
class RecPlayAcceptCommand : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandStartFirmUpdate : public RecPlayAcceptCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
};

class RecPlayCommandSendFirmBlock : public RecPlayAcceptCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
};

class RecPlayCommandSendToiOS : public RecPlayAcceptCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
};

// One-byte settings.
class RecPlayByteSettingCommand : public IRecPlayCommand {
public:
    explicit RecPlayByteSettingCommand(bool checkResult) : m_CheckResult(checkResult) {}
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    bool m_CheckResult;
};
class RecPlayCommandSetVBUS : public RecPlayByteSettingCommand {
public:
    RecPlayCommandSetVBUS() : RecPlayByteSettingCommand(true) {}
};
class RecPlayCommandSetMuteMFI : public RecPlayByteSettingCommand {
public:
    RecPlayCommandSetMuteMFI() : RecPlayByteSettingCommand(false) {}
};
class RecPlayCommandSetIrqMFI : public RecPlayByteSettingCommand {
public:
    RecPlayCommandSetIrqMFI() : RecPlayByteSettingCommand(false) {}
};
class RecPlayCommandSetDiag : public RecPlayByteSettingCommand {
public:
    RecPlayCommandSetDiag() : RecPlayByteSettingCommand(false) {}
};

class RecPlayCommandGetMfiVersion : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandSetMode : public IRecPlayCommand {
public:
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;

private:
    uint8_t m_Mode = RECPLAY_MODE_NONE;
};

class RecPlayCommandGetMaxPacketLen : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandGetMode : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandResumeOverCurrent : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandDebug : public IRecPlayCommand {
public:
    enum : uint8_t {
        DEBUG_OVERRUN = 0x10,
        DEBUG_UNDERRUN = 0x11,
        DEBUG_MEASURE_START = 0x20,
        DEBUG_MEASURE_STOP = 0x21,
    };
    RECPLAY_ENCODE_OVERRIDE;
    RECPLAY_DECODE_OVERRIDE;
};

// ---- notifications

class RecPlayCommandNotifyPosition : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandNotifyMode : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

class RecPlayCommandNotifyiOSData : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

// A board flag that is stored when it changes.
class RecPlayFlagNotify : public IRecPlayCommand {
public:
    typedef bool (RecPlayData::*Getter)() const;
    typedef uint32_t (RecPlayData::*Setter)(bool);
    RecPlayFlagNotify(Getter get, Setter set) : m_Get(get), m_Set(set) {}
    RECPLAY_DECODE_OVERRIDE;

private:
    Getter m_Get;
    Setter m_Set;
};
class RecPlayCommandNotifyMute : public RecPlayFlagNotify {
public:
    RecPlayCommandNotifyMute();
};
class RecPlayCommandNotifyUVLO : public RecPlayFlagNotify {
public:
    RecPlayCommandNotifyUVLO();
};
class RecPlayCommandNotifyVBUS : public RecPlayFlagNotify {
public:
    RecPlayCommandNotifyVBUS();
};

class RecPlayCommandNotifyFailure : public IRecPlayCommand {
public:
    RECPLAY_DECODE_OVERRIDE;
};

#undef RECPLAY_DECODE_OVERRIDE
#undef RECPLAY_ENCODE_OVERRIDE

}  // namespace RecPlay

#endif
