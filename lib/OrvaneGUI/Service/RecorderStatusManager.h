// Mirrors the recorder file list and its transport into the recorder's
// Status parameters, so that pages and remote peers can follow the recorder
// without knowing the list. Its only state is its bound addresses and the
// staging buffers of the song table; every update reads the list again.
#ifndef ORVANEGUI_SERVICE_RECORDERSTATUSMANAGER_H
#define ORVANEGUI_SERVICE_RECORDERSTATUSMANAGER_H

#include <stdint.h>

#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "RecPlay/Core/RecPlayTypes.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace ORVANE {

class RecorderItemCacheList;

class RecorderStatusManager {
public:
    // Rows of the song table published; a fixed bound of the Status field.
    static constexpr uint32_t kSongSlots = 150;
    // Bytes of a published name or artist slot.
    static constexpr uint32_t kTextSlot = 64;

    RecorderStatusManager();
    virtual ~RecorderStatusManager();
    RecorderStatusManager(const RecorderStatusManager&) = delete;
    RecorderStatusManager& operator=(const RecorderStatusManager&) = delete;

    kerr_t initialize();
    kerr_t finalize();
    static MMS::IField* getStatusField();

    kerr_t updateDeviceKind(const RecorderItemCacheList& list);
    kerr_t updateDir(const RecorderItemCacheList& list);
    kerr_t updatePlayListState(const RecorderItemCacheList& list);
    kerr_t updateSongList(const RecorderItemCacheList& list);
    kerr_t updateCurrentSong(const RecorderItemCacheList& list);
    kerr_t updateTransport(const RecorderItemCacheList& list);
    kerr_t updatePlayPosition(const RecorderItemCacheList& list);
    kerr_t updateSongCheckMark(const RecorderItemCacheList& list, uint32_t index);
    kerr_t updatePlayContinue(const RecorderItemCacheList& list);

    uint8_t makeAttribute(const RecPlay::FileInfo& info, bool nameCut) const;
    // How many leading bytes of text fit a slot without splitting a UTF-8
    // character.
    static uint32_t slotLength(const std::string& text);

private:
    enum Scalar {
        S_DEVICE_KIND,
        S_DIR_PATH,
        S_TOTAL_SONGS,
        S_STATE,
        S_SORT_MODE,
        S_SORT_DIRECTION,
        S_CHECK_MARK,
        S_SONG_NO,
        S_FILE_NAME,
        S_PLAY_TIME,
        S_PLAY_POSITION,
        S_TRANSPORT_STATE,
        S_REC_STATE,
        S_PLAY_CONTINUE,
        S_NUM
    };
    kerr_t write(Scalar which, const KVariant& value);

    MMSFUNC::MMSAddress m_Addresses[S_NUM];
    std::vector<char> m_Names;
    std::vector<char> m_Artists;
    std::vector<uint32_t> m_PlayTimes;
    std::vector<uint8_t> m_CheckMarks;
    std::vector<uint8_t> m_Attributes;
};

}  // namespace ORVANE

#endif
