// One command object per id, as the board link holds them; shared by the
// tests and the fuzz targets.
#ifndef RECPLAY_CORE_TESTS_RECPLAY_COMMANDS_H
#define RECPLAY_CORE_TESTS_RECPLAY_COMMANDS_H

#include <stdint.h>

#include <map>
#include <memory>

#include "RecPlay/Core/RecPlayCommand.h"

namespace recplaytest {

// Builds a fresh table from command id to an owned command object, one heap object per entry, so
// callers share no command state between tables. Each assignment lets operator[] create an empty
// slot, which reset then makes the owner of the new object. The ids have gaps, for example 0x21
// and 0x80. Look an id up with find, because operator[] on the returned map would add a null
// pointer for an id that is not listed.
inline std::map<uint8_t, std::unique_ptr<RecPlay::IRecPlayCommand>> makeCommands() {
    using namespace RecPlay;
    std::map<uint8_t, std::unique_ptr<IRecPlayCommand>> m;
    m[0x01].reset(new RecPlayCommandSetVolumeName);
    m[0x02].reset(new RecPlayCommandGetVolumeName);
    m[0x03].reset(new RecPlayCommandFormatStorage);
    m[0x04].reset(new RecPlayCommandGetStorageInfo);
    m[0x05].reset(new RecPlayCommandGetStorageConnect);
    m[0x06].reset(new RecPlayCommandGetiOSConnect);
    m[0x10].reset(new RecPlayCommandGetFileList);
    m[0x11].reset(new RecPlayCommandRenameFile);
    m[0x12].reset(new RecPlayCommandDeleteFile);
    m[0x13].reset(new RecPlayCommandMakeDir);
    m[0x14].reset(new RecPlayCommandDeleteDir);
    m[0x15].reset(new RecPlayCommandRenameDir);
    m[0x16].reset(new RecPlayCommandSetCurrentDir);
    m[0x20].reset(new RecPlayCommandGetPcmInfo);
    m[0x22].reset(new RecPlayCommandGetMp3Info);
    m[0x30].reset(new RecPlayCommandPlay);
    m[0x31].reset(new RecPlayCommandPause);
    m[0x32].reset(new RecPlayCommandStop);
    m[0x33].reset(new RecPlayCommandSetPlayPosition);
    m[0x34].reset(new RecPlayCommandRecPCM);
    m[0x35].reset(new RecPlayCommandRecMp3);
    m[0x40].reset(new RecPlayCommandGetFirmwareVersion);
    m[0x41].reset(new RecPlayCommandStartFirmUpdate);
    m[0x42].reset(new RecPlayCommandSendFirmBlock);
    m[0x43].reset(new RecPlayCommandGetMfiVersion);
    m[0x50].reset(new RecPlayCommandSetMode);
    m[0x51].reset(new RecPlayCommandGetMaxPacketLen);
    m[0x52].reset(new RecPlayCommandSendToiOS);
    m[0x53].reset(new RecPlayCommandSetVBUS);
    m[0x54].reset(new RecPlayCommandSetMuteMFI);
    m[0x55].reset(new RecPlayCommandSetIrqMFI);
    m[0x56].reset(new RecPlayCommandGetMode);
    m[0x60].reset(new RecPlayCommandSetDiag);
    m[0x70].reset(new RecPlayCommandResumeOverCurrent);
    m[0x7F].reset(new RecPlayCommandDebug);
    // These ids reuse classes registered above: 0x81 shares its class with 0x05, 0x82 with 0x06
    // and 0xB0 with 0x32. Each id still owns a separate object, so whatever one instance holds
    // does not show through the other id.
    m[0x81].reset(new RecPlayCommandGetStorageConnect);
    m[0x82].reset(new RecPlayCommandGetiOSConnect);
    m[0xB0].reset(new RecPlayCommandStop);
    m[0xB1].reset(new RecPlayCommandNotifyPosition);
    m[0xD1].reset(new RecPlayCommandNotifyMode);
    m[0xD2].reset(new RecPlayCommandNotifyiOSData);
    m[0xD3].reset(new RecPlayCommandNotifyMute);
    m[0xD4].reset(new RecPlayCommandNotifyUVLO);
    m[0xD5].reset(new RecPlayCommandNotifyVBUS);
    m[0xF0].reset(new RecPlayCommandNotifyFailure);
    // The map cannot be copied because its values are unique_ptr, so ownership of the objects
    // passes to the caller here.
    return m;
}

}  // namespace recplaytest

#endif
