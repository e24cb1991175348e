// What the screens read of the recorder: board state, storage, listings,
// transport, versions, flags, diagnostics and the recorder format table.
// Where a directory is asked for, null means the current directory.
#ifndef RECPLAY_CORE_IRECPLAYDATA_H
#define RECPLAY_CORE_IRECPLAYDATA_H

#include <stdint.h>

#include "RecPlay/Core/RecPlayTypes.h"

// Gives the screens a read-only view of the recorder through pure virtual calls, so they need no
// knowledge of how the data is kept. Plain states and counts are returned directly, while calls
// that fill a reference or a buffer keep the return value for the outcome. A listing is read by
// taking its count and then asking for entries by index, or by asking for one by name.
class QString;

namespace RecPlay {

class IRecPlayData {
public:
    virtual ~IRecPlayData() = default;

    virtual RECPLAY_HOST_STATE getState() const = 0;
    virtual RECPLAY_MODE getMode() const = 0;
    virtual uint32_t getVolumeName(char* dest, unsigned destLength) const = 0;
    virtual uint32_t getUsbStorageInfo(unsigned long long& used, unsigned long long& total) const = 0;
    virtual uint32_t getAllocationUnitSize(unsigned& size) const = 0;
    virtual bool isUsbStorageAccess() const = 0;
    virtual STORAGE_CONNECT getUsbStorageConnectState() const = 0;
    virtual IOS_CONNECT getiOsConnect() const = 0;
    // Default arguments follow the type the call is made through, so an implementation must repeat
    // null here and below or callers will see different defaults.
    virtual bool isSearchEnd(const char* dir = nullptr) const = 0;
    virtual unsigned getSongFileNum(const char* dir = nullptr) const = 0;
    virtual unsigned getFileInfoNum(const char* dir = nullptr) const = 0;
    virtual uint32_t getFileInfo(FileInfo& out, unsigned index, const char* dir = nullptr) const = 0;
    // A plain literal 0 as the second argument is ambiguous between the index and the name form;
    // write 0u for the first entry.
    virtual uint32_t getFileInfo(FileInfo& out, const char* name, const char* dir = nullptr) const = 0;
    virtual TRANSPORT getTransport() const = 0;
    virtual unsigned getTransportFactor() const = 0;
    virtual uint32_t getSongPosition(unsigned& position, unsigned& maximum) const = 0;
    // The second number is the one compared with the firmware image's version when an update is
    // considered.
    virtual uint32_t getFirmwareVersion(unsigned& first, unsigned& second) const = 0;
    virtual uint32_t getMfiVersion(MfiVersion& version) const = 0;
    virtual unsigned getMaxPacketLen() const = 0;
    virtual bool getMuteState() const = 0;
    virtual bool getUVLOState() const = 0;
    virtual bool getVBUSState() const = 0;
    virtual unsigned getFailureFlag() const = 0;
    virtual unsigned getiOsDataSize() const = 0;
    // Not const, unlike the other reads, so it cannot be called through a const reference.
    virtual uint32_t getiOsData(unsigned char* dest, unsigned destLength, unsigned& length) = 0;
    virtual uint32_t getOverrunStats(unsigned* three) const = 0;
    virtual uint32_t getUnderrunStats(unsigned* three) const = 0;
    virtual uint32_t getMeasureResult(unsigned char* channel, unsigned char* count, unsigned* values) const = 0;
    virtual unsigned getRecorderFormatNum() const = 0;
    virtual unsigned getRecorderFormatIndex(const QString& text) const = 0;
    virtual uint32_t getRecorderFormat(const QString& text, FORMATTABLE& row) const = 0;
    virtual const char* getRecorderFormatName(unsigned index) const = 0;
    virtual unsigned getRecorderFormatFs(unsigned index) const = 0;
};

}  // namespace RecPlay

#endif
