// The console's knowledge of the recorder board: host state and mode, USB
// storage, iOS connection and its queued data, transport, versions, flags,
// diagnostics, and a cache of the directory listings the board has sent.
//
// Written by the command classes on the recorder thread, read by the screens.
// Each accessor is one critical section of the given lock (none without one);
// the lock is reentrant, so the commands call in while the host holds it. The
// overrun, underrun, measurement and format-table accessors take no lock.
//
// Directory cache: listings per directory path (exact byte strings, so "/a"
// and "/a/" differ), songs counted against the song-file limit, user flags
// remembered per name across re-listings, and past 10000 records the
// directories added to longest ago are emptied first (never the one being
// added to).
#ifndef RECPLAY_CORE_RECPLAYDATA_H
#define RECPLAY_CORE_RECPLAYDATA_H

#include <stdint.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "RecPlay/Core/IRecPlayData.h"
#include "RecPlay/Core/RecPlayMutex.h"
#include "RecPlay/Core/SongList.h"

namespace RecPlay {

class RecPlayData : public IRecPlayData {
public:
    enum : unsigned {
        NO_SONG_LIMIT = 0xFFFFFFFFu,
        ENTRY_THRESHOLD = 10000,  // records over all directories before eviction
        IOS_QUEUE_MAX = 101,
        FORMAT_NUM = 5,
    };

    struct DirectoryEntry {
        std::vector<FileInfo> records;  // in the order added
        bool searchEnd = false;         // the board has sent the whole listing
        // When it was last added to, in the cache's own order of use (a
        // serial, not a clock: a millisecond count would turn round and put
        // the folders listed since first in line); 0 while it holds no records.
        uint64_t lastUse = 0;
        std::map<std::string, uint32_t> userFlags;  // outlive the records
        uint32_t songCount = 0;
        // Position of each record by name, so that lookups do not scan the listing.
        std::unordered_map<std::string, uint32_t> index;

        static bool compareUse(const DirectoryEntry* a, const DirectoryEntry* b) { return a->lastUse < b->lastUse; }
    };
    typedef std::map<std::string, DirectoryEntry> EntryMap;

    struct RecPlayCache {
        RECPLAY_HOST_STATE state = RECPLAY_HOST_STATE_NORMAL;
        RECPLAY_MODE mode = RECPLAY_MODE_BOARD0;
        std::string volumeName;
        std::string formatName;
        unsigned long long usedBytes = 0, totalBytes = 0;
        unsigned allocationUnitSize = 0;
        bool waitStorageInfo = false;
        bool storageAccess = false;
        STORAGE_CONNECT storageConnect = STORAGE_CONNECT_NONE;
        IOS_CONNECT iosConnect = IOS_CONNECT_NONE;
        std::string currentDirectory = "/";
        TRANSPORT transport = TRANSPORT_STOP;
        unsigned transportFactor = 0;
        bool recording = false;
        unsigned songPosition = 0, maxSongPosition = 0;
        std::string recName;
        unsigned firmwareVersion[2] = {0, 0};
        MfiVersion mfiVersion = {};
        unsigned maxPacketLen = 0;
        bool mute = false, uvlo = false, vbus = true;
        unsigned failureFlags = 0;  // bits 0 to 5
        struct IosMessage {
            unsigned char* bytes;
            unsigned length;
        };
        std::vector<IosMessage> iosQueue;
        unsigned char measureChannel = 0xFF, measureCount = 0;
        unsigned measureResults[4] = {0, 0, 0, 0};
        unsigned overrunStats[3] = {0, 0, 0}, underrunStats[3] = {0, 0, 0};
    };

    RecPlayData(RecPlayMutex* mutex, unsigned songFileLimit);
    ~RecPlayData() override;
    RecPlayData(const RecPlayData&) = delete;
    RecPlayData& operator=(const RecPlayData&) = delete;

    // ---- IRecPlayData
    RECPLAY_HOST_STATE getState() const override;
    RECPLAY_MODE getMode() const override;
    uint32_t getVolumeName(char* dest, unsigned destLength) const override;
    uint32_t getUsbStorageInfo(unsigned long long& used, unsigned long long& total) const override;
    uint32_t getAllocationUnitSize(unsigned& size) const override;
    bool isUsbStorageAccess() const override;
    STORAGE_CONNECT getUsbStorageConnectState() const override;
    IOS_CONNECT getiOsConnect() const override;
    bool isSearchEnd(const char* dir = nullptr) const override;
    unsigned getSongFileNum(const char* dir = nullptr) const override;
    unsigned getFileInfoNum(const char* dir = nullptr) const override;
    uint32_t getFileInfo(FileInfo& out, unsigned index, const char* dir = nullptr) const override;
    uint32_t getFileInfo(FileInfo& out, const char* name, const char* dir = nullptr) const override;
    TRANSPORT getTransport() const override;
    unsigned getTransportFactor() const override;
    uint32_t getSongPosition(unsigned& position, unsigned& maximum) const override;
    uint32_t getFirmwareVersion(unsigned& first, unsigned& second) const override;
    uint32_t getMfiVersion(MfiVersion& version) const override;
    unsigned getMaxPacketLen() const override;
    bool getMuteState() const override;
    bool getUVLOState() const override;
    bool getVBUSState() const override;
    unsigned getFailureFlag() const override;
    unsigned getiOsDataSize() const override;
    uint32_t getiOsData(unsigned char* dest, unsigned destLength, unsigned& length) override;
    uint32_t getOverrunStats(unsigned* three) const override;
    uint32_t getUnderrunStats(unsigned* three) const override;
    uint32_t getMeasureResult(unsigned char* channel, unsigned char* count, unsigned* values) const override;
    unsigned getRecorderFormatNum() const override;
    unsigned getRecorderFormatIndex(const QString& text) const override;
    uint32_t getRecorderFormat(const QString& text, FORMATTABLE& row) const override;
    const char* getRecorderFormatName(unsigned index) const override;
    unsigned getRecorderFormatFs(unsigned index) const override;

    // ---- value state
    bool isWaitStorageInfo() const;
    bool isRec() const;
    std::string getVolumeName() const;
    uint32_t getRecName(std::string& out) const;
    std::string getCurrentDirectory() const;

    uint32_t setState(RECPLAY_HOST_STATE state);
    uint32_t setMode(RECPLAY_MODE mode);
    uint32_t setVolumeName(const char* name);
    uint32_t setFormatName(const char* name);
    uint32_t setUsbStorageInfo(unsigned long long used, unsigned long long total);
    uint32_t setAllocationUnitSize(unsigned size);
    uint32_t setUsbStorageConnectState(STORAGE_CONNECT state);
    uint32_t setWaitStorageFlag(bool wait);
    uint32_t setUsbStorageAccess(bool access);
    uint32_t setiOsConnect(IOS_CONNECT state);
    // The recording flag follows TRANSPORT_REC, and survives TRANSPORT_PAUSE.
    uint32_t setTransport(TRANSPORT transport, bool factor);
    uint32_t setSongPosition(unsigned position);
    uint32_t setMaxSongPosition(unsigned maximum);
    uint32_t setRecName(const std::string& name);
    uint32_t setFirmwareVersion(unsigned first, unsigned second);
    uint32_t setMfiVersion(const MfiVersion& version);
    uint32_t setMaxPacketLen(unsigned length);
    uint32_t setMuteState(bool on);
    uint32_t setUVLOState(bool on);
    uint32_t setVBUSState(bool on);
    // Only the board's failure codes 0 to 5 (bits 0 to 5) are held.
    uint32_t setFailureFlag(unsigned mask);
    uint32_t clearFailureFlag(unsigned mask);
    // Queues a copy; at most 101 messages wait.
    uint32_t addiOsData(const unsigned char* data, unsigned length);
    uint32_t setOverrunStats(const unsigned* three);
    uint32_t setUnderrunStats(const unsigned* three);
    // At most 4 results.
    uint32_t setMeasureResult(unsigned char channel, unsigned char count, const unsigned* values);
    // Storage view back to nothing known; the iOS connection stays.
    uint32_t clearStorageInfo();
    // Current directory "/", stopped, no position, no recording name.
    uint32_t clearTransport();

    // ---- directory cache
    uint32_t addDirEntry(const std::string& path);
    uint32_t setSearchEnd(const char* dir);
    // A record whose name is already listed only takes the remembered user
    // flag; a counted record past the limit + 1 is dropped (the state says so).
    uint32_t addFileInfo(const FileInfo& info, const char* dir, LOADEDSONG_FILE_STATE* state);
    // A directory record takes its own listing with it.
    uint32_t removeFileInfo(const char* name, const char* dir, LOADEDSONG_FILE_STATE* state);
    // Refused when another record already has the new name; a directory's own
    // listings move with it.
    uint32_t renameFile(const char* from, const char* to, const char* unused, const char* dir);
    uint32_t setUserFlag(const char* name, unsigned flag, const char* dir);
    uint32_t getPlayTime(unsigned& out, const std::string& name, const char* dir) const;
    uint32_t setPcmInfo(const char* name, unsigned char channels, unsigned samplingFrequency,
                        unsigned char bitsPerSample, unsigned playTime, const char* artist, const char* title,
                        const char* dir);
    uint32_t setMp3Info(const char* name, unsigned samplingFrequency, unsigned char bitsPerSample,
                        unsigned playTime, const char* artist, const char* title, const char* dir);
    // Callers hold the lock (no lock of its own).
    LOADEDSONG_FILE_STATE loadedSongFileState(const char* dir) const;
    LOADEDSONG_FILE_STATE loadedSongFileState(const DirectoryEntry* entry) const;
    uint32_t clearFileList(const char* dir);
    uint32_t clearEntryMap();
    // "..", an absolute path, or a subdirectory listed in the current directory.
    uint32_t setCurrentDirectory(const char* path);
    // Fills the cache with a fixed sample listing.
    uint32_t createDummyList();

private:
    DirectoryEntry* findDirEntry(EntryMap& map, const char* dir);
    const DirectoryEntry* findDirEntry(const EntryMap& map, const char* dir) const;
    FileInfo* findFileEntry(const char* name, const char* dir);
    void refreshEntryMap(EntryMap& map, unsigned threshold, const char* dir);
    // Empties an entry in place and keeps the record total.
    void emptyEntry(DirectoryEntry& entry);
    void eraseRecord(DirectoryEntry& entry, uint32_t position);
    // The path of the subdirectory `name` listed in `dir`'s listing.
    std::string childPath(const char* dir, const std::string& name) const;
    void moveEntries(const std::string& from, const std::string& to);

    RecPlayMutex* m_Mutex;
    EntryMap m_EntryMap;
    std::map<std::string, SongList> m_SongLists;
    RecPlayCache m_Cache;
    unsigned m_SongFileLimit;
    size_t m_TotalRecords = 0;
    // The entries that hold records, least recently used first, so that the
    // eviction step finds its next victim without walking or sorting the map.
    // Every change of an entry's records or use goes between untrack() and
    // track().
    std::set<std::pair<uint64_t, DirectoryEntry*>> m_ByAccess;
    // The last use given out.
    uint64_t m_LastUse = 0;
    void untrack(DirectoryEntry& entry);
    void track(DirectoryEntry& entry);
    // An entry added to becomes the most recently used; `held` tells whether
    // it held records (and so was tracked) before.
    void retick(DirectoryEntry& entry, bool held);
};

}  // namespace RecPlay

#endif
