/*
 * Copies what a RecorderItemCacheList reports into parameters of one Status field. Single values
 * go through write(), which picks a bound address by its enumerator, while updateSongList() sends
 * the song table as five whole arrays. The constructor binds the addresses through initialize(),
 * and the single writes depend on that binding. Results are folded to 0 or kPublishFailed, so a
 * method can OR several of them and look at the sign once.
 */
#include "OrvaneGUI/Service/RecorderStatusManager.h"

#include <string.h>

#include <algorithm>

#include "MMS/IField.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "klib/KVariantArray.h"

namespace ORVANE {

namespace {

const unsigned kPublisherStatusField = 7;
const kerr_t kPublishFailed = kerr_t(0x80000000);
// KVariantArray element kinds.
const int kTextElements = 2, kUnsignedElements = 1;

// In the order the addresses are bound (the Scalar enumeration).
const char* const kRecorderStatusPaths[] = {
    "Recorder/PlayList/DeviceKind",         "Recorder/PlayList/DirPath",
    "Recorder/PlayList/TotalSongs",         "Recorder/PlayList/State",
    "Recorder/PlayList/Sort/Mode",          "Recorder/PlayList/Sort/Direction",
    "Recorder/PlayList/Song/CheckMark",     "Recorder/PlayList/Current/SongNo",
    "Recorder/PlayList/Current/FileName",   "Recorder/PlayList/Current/PlayTime",
    "Recorder/PlayList/Current/PlayPosition", "Recorder/Transport/State",
    "Recorder/Transport/RecState",          "Recorder/Transport/PlayContinue",
};

// These stay arrays, not pointers: updateSongList() passes sizeof of each as the path size,
// terminator included.
const char kSongFileNamePath[] = "Recorder/PlayList/Song/FileName";
const char kSongArtistPath[] = "Recorder/PlayList/Song/ArtistName";
const char kSongPlayTimePath[] = "Recorder/PlayList/Song/PlayTime";
const char kSongCheckMarkPath[] = "Recorder/PlayList/Song/CheckMark";
const char kSongAttributePath[] = "Recorder/PlayList/Song/Attribute";

// ORing results keeps the sign bit if one of them was negative, so a single call here judges a
// whole chain. Positive bits count as success and are dropped.
kerr_t publishStatusOf(kerr_t r) { return r < 0 ? kPublishFailed : 0; }

}  // namespace

RecorderStatusManager::RecorderStatusManager() {
    static_assert(sizeof kRecorderStatusPaths / sizeof kRecorderStatusPaths[0] == S_NUM, "one path per address");
    // Room for all 150 rows, 9600 bytes for each text buffer, is taken once. updateSongList()
    // never sizes a buffer beyond kSongSlots rows, so it does not reallocate.
    m_Names.reserve(kSongSlots * kTextSlot);
    m_Artists.reserve(kSongSlots * kTextSlot);
    m_PlayTimes.reserve(kSongSlots);
    m_CheckMarks.reserve(kSongSlots);
    m_Attributes.reserve(kSongSlots);
    (void)initialize();
}

RecorderStatusManager::~RecorderStatusManager() { (void)finalize(); }

// Looks the field up anew on each call. The result may be null, which initialize() and
// updateSongList() turn into kPublishFailed before going further.
MMS::IField* RecorderStatusManager::getStatusField() {
    MMSFUNC::FieldCollectionForKR collection;
    return collection.field(kPublisherStatusField);
}

// Goes on after a failed path, so one bad address does not leave the later ones unbound; the
// result still tells of the failure. The constructor discards that result.
kerr_t RecorderStatusManager::initialize() {
    MMS::IField* field = getStatusField();
    if (field == nullptr) return kPublishFailed;
    kerr_t r = 0;
    for (unsigned i = 0; i < S_NUM; ++i) r |= m_Addresses[i].setAddress(field, nullptr, kRecorderStatusPaths[i]);
    return publishStatusOf(r);
}

kerr_t RecorderStatusManager::finalize() {
    for (MMSFUNC::MMSAddress& a : m_Addresses) a.clear();
    return 0;
}

// The enumerator indexes m_Addresses unchecked, so it must be below S_NUM.
kerr_t RecorderStatusManager::write(Scalar which, const KVariant& value) {
    return publishStatusOf(m_Addresses[which].setValue(value, 0, 1, 0, 0, 0));
}

// For a 70-byte text whose bytes 62 to 64 form one character, n steps from 64 over 63 to 62, and
// 62 bytes are kept.
uint32_t RecorderStatusManager::slotLength(const std::string& text) {
    // A text of exactly 64 bytes is kept whole. Past this test text[64] exists, so the loop below
    // may read it.
    if (text.size() <= kTextSlot) return (uint32_t)text.size();
    // The byte after the cut must start a character, or the slot would end
    // in half of one.
    uint32_t n = kTextSlot;
    while (n > 0 && ((unsigned char)text[n] & 0xC0) == 0x80) --n;
    return n;
}

// Bit 0 marks the two kinds tested here, bit 1 a name that lost bytes in its slot: a directory
// with a 70-byte name gives 3.
uint8_t RecorderStatusManager::makeAttribute(const RecPlay::FileInfo& info, bool nameCut) const {
    uint8_t attribute = 0;
    if (info.kind == RecPlay::RECPLAY_FILE_KIND1 || info.kind == RecPlay::RECPLAY_FILE_DIR) attribute |= 1;
    if (nameCut) attribute |= 2;
    return attribute;
}

kerr_t RecorderStatusManager::updateDeviceKind(const RecorderItemCacheList& list) {
    return write(S_DEVICE_KIND, KVariant((int)list.getConnectDeviceKind()));
}

kerr_t RecorderStatusManager::updateDir(const RecorderItemCacheList& list) {
    const QByteArray path = list.getCurrentDirPath().toUtf8();
    return write(S_DIR_PATH, KVariant(path.constData(), 512));
}

// The state is 1 only while USB storage is connected and its directory search has not ended. With
// another device it is 0, whatever the search reports.
kerr_t RecorderStatusManager::updatePlayListState(const RecorderItemCacheList& list) {
    const bool searching = list.getConnectDeviceKind() == RecorderItemCacheList::CONNECT_DEVICE_USB_STORAGE &&
                           !list.isDirEntrySearchEnd();
    return write(S_STATE, KVariant(searching ? 1u : 0u));
}

kerr_t RecorderStatusManager::updateTransport(const RecorderItemCacheList& list) {
    kerr_t r = write(S_TRANSPORT_STATE, KVariant(list.getTransport()));
    r |= write(S_REC_STATE, KVariant((uint32_t)list.getRecState()));
    r |= write(S_PLAY_CONTINUE, KVariant(list.isPlayContinue() ? 1u : 0u));
    return publishStatusOf(r);
}

// If the position cannot be read, the published one stays as it was.
kerr_t RecorderStatusManager::updatePlayPosition(const RecorderItemCacheList& list) {
    uint32_t position = 0, length = 0;
    if (list.getPlayPosition(position, length) < 0) return kPublishFailed;
    return write(S_PLAY_POSITION, KVariant(position));
}

kerr_t RecorderStatusManager::updatePlayContinue(const RecorderItemCacheList& list) {
    return write(S_PLAY_CONTINUE, KVariant(list.isPlayContinue() ? 1u : 0u));
}

// The number and name go out before the position is asked for, so a failing getPlayPosition()
// reports failure with those two already published.
kerr_t RecorderStatusManager::updateCurrentSong(const RecorderItemCacheList& list) {
    uint32_t index = RecorderItemCacheList::NoneSelected;
    const RecorderItemCache& item = list.getPlayFileItemCache(index);
    if (!item.isValid()) return kPublishFailed;
    kerr_t r = write(S_SONG_NO, KVariant(index));
    r |= write(S_FILE_NAME, KVariant(item.fileInfo.name.c_str(), kTextSlot));
    if (r < 0) return kPublishFailed;
    uint32_t position = 0, length = 0;
    if (list.getPlayPosition(position, length) < 0) return kPublishFailed;
    r = write(S_PLAY_TIME, KVariant(length));
    r |= write(S_PLAY_POSITION, KVariant(position));
    return publishStatusOf(r);
}

// Sends the sort settings, then up to kSongSlots rows staged in the member buffers, then the total
// and the current song number. The total is the size of the list, not the number of rows sent: 200
// songs give 150 rows and a total of 200.
kerr_t RecorderStatusManager::updateSongList(const RecorderItemCacheList& list) {
    MMS::IField* field = getStatusField();
    if (field == nullptr) return kPublishFailed;
    (void)write(S_SORT_MODE, KVariant(list.sortMode()));
    (void)write(S_SORT_DIRECTION, KVariant(list.isReverse() ? 1u : 0u));
    const uint32_t n = (uint32_t)list.size();
    // For an empty list only the total changes; the rows of the last update stay in the field.
    // Returning here also keeps m - 1 below from wrapping round.
    if (n == 0) return write(S_TOTAL_SONGS, KVariant(0u));
    const uint32_t m = std::min(n, kSongSlots);
    // Zeroing each slot pads short texts and clears what the previous list left in the buffer. A
    // text that fills all 64 bytes has no terminator.
    m_Names.assign((size_t)m * kTextSlot, 0);
    m_Artists.assign((size_t)m * kTextSlot, 0);
    m_PlayTimes.resize(m);
    m_CheckMarks.resize(m);
    m_Attributes.resize(m);
    for (uint32_t i = 0; i < m; ++i) {
        const RecPlay::FileInfo& info = list.getItemCache(i).fileInfo;
        memcpy(&m_Names[(size_t)i * kTextSlot], info.name.data(), slotLength(info.name));
        memcpy(&m_Artists[(size_t)i * kTextSlot], info.artist.data(), slotLength(info.artist));
        m_PlayTimes[i] = info.playTime;
        m_CheckMarks[i] = (info.userFlag & RecorderItemCacheList::USER_FLAG_CHECK_MARK) ? 1 : 0;
        m_Attributes[i] = makeAttribute(info, info.name.size() > kTextSlot);
    }
    // Songs run along the third index and the end is inclusive: three songs give 0 to 2.
    // updateSongCheckMark() picks its row on the same index with setCh(2, index).
    const unsigned int start[4] = {0, 0, 0, 0};
    const unsigned int end[4] = {0, 0, m - 1, 0};
    const struct {
        void* buffer;
        int kind;
        unsigned int size;
        const char* path;
        unsigned int pathSize;
    } kSongArrays[] = {
        {m_Names.data(), kTextElements, kTextSlot, kSongFileNamePath, sizeof kSongFileNamePath},
        {m_Artists.data(), kTextElements, kTextSlot, kSongArtistPath, sizeof kSongArtistPath},
        {m_PlayTimes.data(), kUnsignedElements, 4, kSongPlayTimePath, sizeof kSongPlayTimePath},
        {m_CheckMarks.data(), kUnsignedElements, 1, kSongCheckMarkPath, sizeof kSongCheckMarkPath},
        {m_Attributes.data(), kUnsignedElements, 1, kSongAttributePath, sizeof kSongAttributePath},
    };
    bool failed = false;
    for (const auto& a : kSongArrays) {
        const KVariantArray values(a.buffer, a.kind, a.size, m);
        if (field->setPrmArray(values, nullptr, a.path, a.pathSize, start, end, 4, 0, 0, 1, 0, 0, 0, nullptr, 0) < 0)
            failed = true;
    }
    // Some arrays may have been accepted and others not, so the total drops to 0 and a reader who
    // goes by it sees no mixed rows.
    if (failed) {
        (void)write(S_TOTAL_SONGS, KVariant(0));
        return kPublishFailed;
    }
    uint32_t current = RecorderItemCacheList::NoneSelected;
    (void)list.getPlayFileItemCache(current);
    kerr_t r = write(S_TOTAL_SONGS, KVariant(n));
    r |= write(S_SONG_NO, KVariant(current));
    return publishStatusOf(r);
}

// Updates one mark without sending the table again. An index past the published rows fails, as
// does an invalid item.
kerr_t RecorderStatusManager::updateSongCheckMark(const RecorderItemCacheList& list, uint32_t index) {
    if (index >= kSongSlots) return kPublishFailed;
    const RecorderItemCache& item = list.getItemCache(index);
    if (!item.isValid()) return kPublishFailed;
    // The address is shared by all rows and must be moved to this one before the write, or the
    // mark would land on another song.
    if (m_Addresses[S_CHECK_MARK].setCh(2, index) < 0) return kPublishFailed;
    const int mark = (item.fileInfo.userFlag & RecorderItemCacheList::USER_FLAG_CHECK_MARK) ? 1 : 0;
    return write(S_CHECK_MARK, KVariant(mark));
}

}  // namespace ORVANE
