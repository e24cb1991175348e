// One row of the recorder's file list: a copy of the board's listing record
// for a file or subdirectory of the current directory. The row's user flag
// carries the list's own marks (transport, play list, selection, taken in)
// and is written back into the recorder data, so the marks survive every
// rebuild of the list.
#ifndef ORVANEGUI_SERVICE_RECORDERITEMCACHE_H
#define ORVANEGUI_SERVICE_RECORDERITEMCACHE_H

#include <stdint.h>

#include "OrvaneGUI/Common/ItemCache.h"
#include "OrvaneGUI/Common/ItemCacheListT.h"
#include "RecPlay/Core/RecPlayTypes.h"

namespace ORVANE {

class RecorderItemCache : public ItemCache {
public:
    explicit RecorderItemCache(ItemCacheListBase* list = nullptr) : ItemCache(list) {}
    RecorderItemCache(ItemCacheListBase* list, const RecPlay::FileInfo& info) : ItemCache(list), fileInfo(info) {}

    bool isValid() const override { return true; }
    bool isDirectory() const { return fileInfo.kind == RecPlay::RECPLAY_FILE_DIR; }
    bool isSong() const {
        return fileInfo.kind == RecPlay::RECPLAY_FILE_WAV || fileInfo.kind == RecPlay::RECPLAY_FILE_MP3;
    }

    RecPlay::FileInfo fileInfo;
};

// What lookups answer when they find nothing: every record member empty.
class NullRecorderItemCache : public RecorderItemCache {
public:
    NullRecorderItemCache() : RecorderItemCache(nullptr) {}
    bool isValid() const override { return false; }

    // One per process, built on first use.
    static const NullRecorderItemCache& instance() {
        static const NullRecorderItemCache item;
        return item;
    }
};

// The list-model template over recorder rows with the recorder's sort keys.
class RecorderItemCacheListCore : public ItemCacheListT<RecorderItemCache> {
public:
    enum SORT_KEY : uint32_t {
        SORT_KEY_CHECK = 0,
        SORT_KEY_FILE_TYPE = 1,
        SORT_KEY_FILE_NAME = 2,
        SORT_KEY_ARTIST = 3,
        SORT_KEY_TIME = 4,
    };
    enum USER_FLAG : uint32_t {
        USER_FLAG_TRANSPORT = 0x000000FFu,  // 0 stopped, 1 playing, 2 recording, plus USER_FLAG_PAUSED
        USER_FLAG_PAUSED = 0x00000004u,
        USER_FLAG_CHECK_MARK = 0x04000000u,
        USER_FLAG_SELECTED = 0x08000000u,
        USER_FLAG_LISTED = 0x80000000u,
    };
    static constexpr uint32_t NoneSelected = 0xFFFFFFFFu;
    static constexpr uint32_t kSortKeyMax = 5;

    RecorderItemCacheListCore(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType)
        : ItemCacheListT<RecorderItemCache>(count, dateType, timeType) {}

    uint32_t sortHistoryLimit() const override { return kSortKeyMax; }
    // The newest sort key, read as SORT_KEY_FILE_TYPE when it is none of the five.
    uint32_t getSortModeEnum() const { return sortMode() > SORT_KEY_TIME ? SORT_KEY_FILE_TYPE : sortMode(); }

    // Single-key comparisons: positive when a goes first, negative when b does.
    static int32_t compareByCheck(const RecorderItemCache& a, const RecorderItemCache& b);
    static int32_t compareByFileType(const RecorderItemCache& a, const RecorderItemCache& b);
    static int32_t compareByFileName(const RecorderItemCache& a, const RecorderItemCache& b);
    static int32_t compareByArtist(const RecorderItemCache& a, const RecorderItemCache& b);
    static int32_t compareByTime(const RecorderItemCache& a, const RecorderItemCache& b);

    int32_t sortCore(uint32_t key, bool reverse, const RecorderItemCache& a, const RecorderItemCache& b,
                     bool primary) const override;
};

}  // namespace ORVANE

#endif
