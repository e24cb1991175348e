/*
 * Holds the latest known state of a recorder board in m_Cache, which setters fill and getters copy
 * out. Simple fields go through two macros that lock, touch one field and return, while pairs such
 * as used and total bytes move under a single lock. iOS messages wait as heap copies in arrival
 * order: addiOsData appends one, getiOsDataSize tells the length of the front one, and getiOsData
 * hands it out and frees it. A fixed table of recording formats is searched by text or by index.
 * Refused input returns RECPLAY_NG before any stored state changes.
 */
#include "RecPlay/Core/RecPlayData.h"

#include <string.h>

#include <QString>
#include <new>

namespace RecPlay {

namespace {

// Row order is a contract: getRecorderFormatIndex returns literal positions into this table, so a
// row inserted or moved here must be matched there and in FORMAT_NUM.
const FORMATTABLE kFormats[RecPlayData::FORMAT_NUM] = {
    {"MP3 48kHz/128kbps", "mp3", 48000, 9, RECPLAY_FILE_MP3},
    {"MP3 48kHz/256kbps", "mp3", 48000, 13, RECPLAY_FILE_MP3},
    {"MP3 48kHz/320kbps", "mp3", 48000, 14, RECPLAY_FILE_MP3},
    {"WAV 48kHz/24bit", "wav", 48000, 24, RECPLAY_FILE_WAV},
    {"WAV 96kHz/24bit", "wav", 96000, 24, RECPLAY_FILE_WAV},
};
// Index 4, which is also the answer for texts that match no other row and the clamp in the row and
// name lookups.
const unsigned kLastFormat = RecPlayData::FORMAT_NUM - 1;

}  // namespace

// The root listing is created here because currentDirectory starts as "/": a lookup with a null
// directory then finds an entry from the start.
RecPlayData::RecPlayData(RecPlayMutex* mutex, unsigned songFileLimit) : m_Mutex(mutex), m_SongFileLimit(songFileLimit) {
    m_Cache.iosQueue.reserve(100);
    (void)addDirEntry("/");
}

// The queue holds raw owning pointers, so messages nobody fetched must be freed here; the vector
// would only drop the pointers.
RecPlayData::~RecPlayData() {
    for (RecPlayCache::IosMessage& m : m_Cache.iosQueue) delete[] m.bytes;
}

// ---- getters

#define RECPLAY_GET(type, name, field)   \
    type RecPlayData::name() const {     \
        RecPlayLocker lock(m_Mutex);     \
        return m_Cache.field;            \
    }

RECPLAY_GET(RECPLAY_HOST_STATE, getState, state)

RECPLAY_GET(RECPLAY_MODE, getMode, mode)

uint32_t RecPlayData::getVolumeName(char* dest, unsigned destLength) const {
    // Rejecting a zero length also keeps destLength - 1 below from wrapping round to a huge size.
    if (!dest || destLength == 0) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    // A longer name is cut to leave room for the terminator: with destLength 8, a 12-byte name
    // gives 7 bytes and a zero at dest[7].
    const size_t n = m_Cache.volumeName.size() < destLength - 1 ? m_Cache.volumeName.size() : destLength - 1;
    memcpy(dest, m_Cache.volumeName.data(), n);
    dest[n] = 0;
    return RECPLAY_OK;
}

uint32_t RecPlayData::getUsbStorageInfo(unsigned long long& used, unsigned long long& total) const {
    RecPlayLocker lock(m_Mutex);
    used = m_Cache.usedBytes;
    total = m_Cache.totalBytes;
    return RECPLAY_OK;
}

uint32_t RecPlayData::getAllocationUnitSize(unsigned& size) const {
    RecPlayLocker lock(m_Mutex);
    size = m_Cache.allocationUnitSize;
    return RECPLAY_OK;
}

RECPLAY_GET(bool, isUsbStorageAccess, storageAccess)

RECPLAY_GET(STORAGE_CONNECT, getUsbStorageConnectState, storageConnect)

RECPLAY_GET(IOS_CONNECT, getiOsConnect, iosConnect)

RECPLAY_GET(TRANSPORT, getTransport, transport)

RECPLAY_GET(unsigned, getTransportFactor, transportFactor)

uint32_t RecPlayData::getSongPosition(unsigned& position, unsigned& maximum) const {
    RecPlayLocker lock(m_Mutex);
    position = m_Cache.songPosition;
    maximum = m_Cache.maxSongPosition;
    return RECPLAY_OK;
}

uint32_t RecPlayData::getFirmwareVersion(unsigned& first, unsigned& second) const {
    RecPlayLocker lock(m_Mutex);
    first = m_Cache.firmwareVersion[0];
    second = m_Cache.firmwareVersion[1];
    return RECPLAY_OK;
}

uint32_t RecPlayData::getMfiVersion(MfiVersion& version) const {
    RecPlayLocker lock(m_Mutex);
    version = m_Cache.mfiVersion;
    return RECPLAY_OK;
}

RECPLAY_GET(unsigned, getMaxPacketLen, maxPacketLen)

RECPLAY_GET(bool, getMuteState, mute)

RECPLAY_GET(bool, getUVLOState, uvlo)

RECPLAY_GET(bool, getVBUSState, vbus)

RECPLAY_GET(unsigned, getFailureFlag, failureFlags)

unsigned RecPlayData::getiOsDataSize() const {
    RecPlayLocker lock(m_Mutex);
    // 0 can only mean an empty queue, since addiOsData refuses messages of length 0.
    return m_Cache.iosQueue.empty() ? 0 : m_Cache.iosQueue.front().length;
}

uint32_t RecPlayData::getiOsData(unsigned char* dest, unsigned destLength, unsigned& length) {
    if (!dest) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    // Too small a buffer leaves the message at the front and length untouched, so the caller can
    // try again with a larger one.
    if (m_Cache.iosQueue.empty() || m_Cache.iosQueue.front().length > destLength) return RECPLAY_NG;
    // The struct is copied out because the erase below invalidates front(); the bytes are freed by
    // hand, as erasing the element frees only the pointer.
    RecPlayCache::IosMessage m = m_Cache.iosQueue.front();
    memcpy(dest, m.bytes, m.length);
    length = m.length;
    delete[] m.bytes;
    m_Cache.iosQueue.erase(m_Cache.iosQueue.begin());
    return RECPLAY_OK;
}

uint32_t RecPlayData::getOverrunStats(unsigned* three) const {
    // The caller's array must have room for three values: the copy size comes from the cache's
    // array, not from the caller.
    if (!three) return RECPLAY_NG;
    memcpy(three, m_Cache.overrunStats, sizeof m_Cache.overrunStats);
    return RECPLAY_OK;
}

uint32_t RecPlayData::getUnderrunStats(unsigned* three) const {
    if (!three) return RECPLAY_NG;
    memcpy(three, m_Cache.underrunStats, sizeof m_Cache.underrunStats);
    return RECPLAY_OK;
}

uint32_t RecPlayData::getMeasureResult(unsigned char* channel, unsigned char* count, unsigned* values) const {
    // values may be null only while no results are stored; otherwise it needs room for up to 4,
    // the bound setMeasureResult keeps.
    if (!channel || !count || (!values && m_Cache.measureCount)) return RECPLAY_NG;
    *channel = m_Cache.measureChannel;
    *count = m_Cache.measureCount;
    for (unsigned i = 0; i < m_Cache.measureCount; ++i) values[i] = m_Cache.measureResults[i];
    return RECPLAY_OK;
}

unsigned RecPlayData::getRecorderFormatNum() const { return FORMAT_NUM; }

// Matches case-sensitive fragments rather than whole names: "MP3 48kHz/256kbps" gives 1, "WAV
// 48kHz/24bit" gives 3, and "WAV 96kHz/24bit" falls through to 4.
unsigned RecPlayData::getRecorderFormatIndex(const QString& text) const {
    if (text.contains(QLatin1String("MP3"))) {
        if (text.contains(QLatin1String("128kbps"))) return 0;
        if (text.contains(QLatin1String("256kbps"))) return 1;
        if (text.contains(QLatin1String("320kbps"))) return 2;
        return kLastFormat;
    }
    if (text.contains(QLatin1String("WAV")) && text.contains(QLatin1String("48kHz"))) return 3;
    return kLastFormat;
}

uint32_t RecPlayData::getRecorderFormat(const QString& text, FORMATTABLE& row) const {
    const unsigned i = getRecorderFormatIndex(text);
    row = kFormats[i <= kLastFormat ? i : kLastFormat];
    return RECPLAY_OK;
}

// An index past the table yields the last row's name, so the result is never null;
// getRecorderFormatFs answers 0 in that case.
const char* RecPlayData::getRecorderFormatName(unsigned index) const {
    return kFormats[index <= kLastFormat ? index : kLastFormat].name;
}

unsigned RecPlayData::getRecorderFormatFs(unsigned index) const {
    return index <= kLastFormat ? kFormats[index].samplingFrequency : 0;
}

RECPLAY_GET(bool, isWaitStorageInfo, waitStorageInfo)

RECPLAY_GET(bool, isRec, recording)

RECPLAY_GET(std::string, getVolumeName, volumeName)

uint32_t RecPlayData::getRecName(std::string& out) const {
    RecPlayLocker lock(m_Mutex);
    out = m_Cache.recName;
    return RECPLAY_OK;
}

// Returned by value: the copy is complete before the lock is released, so a later change of
// directory cannot alter it.
RECPLAY_GET(std::string, getCurrentDirectory, currentDirectory)

#undef RECPLAY_GET

// ---- setters

#define RECPLAY_SET(field, value)  \
    do {                           \
        RecPlayLocker lock(m_Mutex); \
        m_Cache.field = (value);   \
        return RECPLAY_OK;         \
    } while (0)

uint32_t RecPlayData::setState(RECPLAY_HOST_STATE state) { RECPLAY_SET(state, state); }
uint32_t RecPlayData::setMode(RECPLAY_MODE mode) { RECPLAY_SET(mode, mode); }
uint32_t RecPlayData::setAllocationUnitSize(unsigned size) { RECPLAY_SET(allocationUnitSize, size); }
uint32_t RecPlayData::setUsbStorageConnectState(STORAGE_CONNECT state) { RECPLAY_SET(storageConnect, state); }
uint32_t RecPlayData::setWaitStorageFlag(bool wait) { RECPLAY_SET(waitStorageInfo, wait); }
uint32_t RecPlayData::setUsbStorageAccess(bool access) { RECPLAY_SET(storageAccess, access); }
uint32_t RecPlayData::setiOsConnect(IOS_CONNECT state) { RECPLAY_SET(iosConnect, state); }
uint32_t RecPlayData::setSongPosition(unsigned position) { RECPLAY_SET(songPosition, position); }
uint32_t RecPlayData::setMaxSongPosition(unsigned maximum) { RECPLAY_SET(maxSongPosition, maximum); }
uint32_t RecPlayData::setRecName(const std::string& name) { RECPLAY_SET(recName, name); }
uint32_t RecPlayData::setMfiVersion(const MfiVersion& version) { RECPLAY_SET(mfiVersion, version); }
uint32_t RecPlayData::setMaxPacketLen(unsigned length) { RECPLAY_SET(maxPacketLen, length); }
uint32_t RecPlayData::setMuteState(bool on) { RECPLAY_SET(mute, on); }
uint32_t RecPlayData::setUVLOState(bool on) { RECPLAY_SET(uvlo, on); }
uint32_t RecPlayData::setVBUSState(bool on) { RECPLAY_SET(vbus, on); }

#undef RECPLAY_SET

uint32_t RecPlayData::setVolumeName(const char* name) {
    // Building a std::string from a null pointer is undefined, hence the check before the
    // assignment.
    if (!name) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    m_Cache.volumeName = name;
    return RECPLAY_OK;
}

uint32_t RecPlayData::setFormatName(const char* name) {
    if (!name) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    m_Cache.formatName = name;
    return RECPLAY_OK;
}

uint32_t RecPlayData::setUsbStorageInfo(unsigned long long used, unsigned long long total) {
    RecPlayLocker lock(m_Mutex);
    m_Cache.usedBytes = used;
    m_Cache.totalBytes = total;
    return RECPLAY_OK;
}

uint32_t RecPlayData::setTransport(TRANSPORT transport, bool factor) {
    RecPlayLocker lock(m_Mutex);
    m_Cache.transportFactor = factor ? 1 : 0;
    m_Cache.transport = transport;
    // REC, PAUSE, REC keeps the flag true throughout, and REC, PAUSE, STOP ends with false. A
    // PAUSE that follows playback leaves it false, since only REC sets it.
    if (transport == TRANSPORT_REC) {
        m_Cache.recording = true;
    } else if (transport != TRANSPORT_PAUSE) {
        m_Cache.recording = false;
    }
    return RECPLAY_OK;
}

uint32_t RecPlayData::setFirmwareVersion(unsigned first, unsigned second) {
    RecPlayLocker lock(m_Mutex);
    m_Cache.firmwareVersion[0] = first;
    m_Cache.firmwareVersion[1] = second;
    return RECPLAY_OK;
}

uint32_t RecPlayData::setFailureFlag(unsigned mask) {
    RecPlayLocker lock(m_Mutex);
    // Flags add up until cleared: a mask of 0x41 sets bit 0 and loses bit 6.
    m_Cache.failureFlags |= mask & 0x3F;
    return RECPLAY_OK;
}

uint32_t RecPlayData::clearFailureFlag(unsigned mask) {
    RecPlayLocker lock(m_Mutex);
    // Clears just the bits named in the mask: flags 0x05 with mask 0x01 leave 0x04.
    m_Cache.failureFlags &= 0x3F & ~mask;
    return RECPLAY_OK;
}

uint32_t RecPlayData::addiOsData(const unsigned char* data, unsigned length) {
    if (!data || length == 0) return RECPLAY_NG;
    RecPlayLocker lock(m_Mutex);
    // Checked before allocating, so a full queue refuses the new message and keeps the waiting
    // ones.
    if (m_Cache.iosQueue.size() >= IOS_QUEUE_MAX) return RECPLAY_NG;
    // The nothrow form turns an allocation failure into the RECPLAY_NG below instead of an
    // exception.
    unsigned char* copy = new (std::nothrow) unsigned char[length];
    if (!copy) return RECPLAY_NG;
    memcpy(copy, data, length);
    m_Cache.iosQueue.push_back({copy, length});
    return RECPLAY_OK;
}

uint32_t RecPlayData::setOverrunStats(const unsigned* three) {
    if (!three) return RECPLAY_NG;
    memcpy(m_Cache.overrunStats, three, sizeof m_Cache.overrunStats);
    return RECPLAY_OK;
}

uint32_t RecPlayData::setUnderrunStats(const unsigned* three) {
    if (!three) return RECPLAY_NG;
    memcpy(m_Cache.underrunStats, three, sizeof m_Cache.underrunStats);
    return RECPLAY_OK;
}

uint32_t RecPlayData::setMeasureResult(unsigned char channel, unsigned char count, const unsigned* values) {
    // The bound protects measureResults, which has 4 slots. A count of 0 is valid and needs no
    // values.
    if (count > 4 || (count && !values)) return RECPLAY_NG;
    m_Cache.measureChannel = channel;
    m_Cache.measureCount = count;
    // Slots past count keep their older values; getMeasureResult copies only the first count, so
    // they stay unseen.
    for (unsigned i = 0; i < count; ++i) m_Cache.measureResults[i] = values[i];
    return RECPLAY_OK;
}

// Resets the storage fields alone: cached listings, the current directory and the transport state
// are left as they are.
uint32_t RecPlayData::clearStorageInfo() {
    RecPlayLocker lock(m_Mutex);
    m_Cache.volumeName.clear();
    m_Cache.formatName.clear();
    m_Cache.usedBytes = m_Cache.totalBytes = 0;
    m_Cache.allocationUnitSize = 0;
    m_Cache.waitStorageInfo = false;
    m_Cache.storageAccess = false;
    m_Cache.storageConnect = STORAGE_CONNECT_NONE;
    return RECPLAY_OK;
}

uint32_t RecPlayData::clearTransport() {
    RecPlayLocker lock(m_Mutex);
    // From here on, directory calls given a null path work on the root listing again. The listings
    // themselves stay cached.
    m_Cache.currentDirectory = "/";
    m_Cache.transport = TRANSPORT_STOP;
    m_Cache.transportFactor = 0;
    m_Cache.recording = false;
    m_Cache.songPosition = m_Cache.maxSongPosition = 0;
    m_Cache.recName.clear();
    return RECPLAY_OK;
}

}  // namespace RecPlay
