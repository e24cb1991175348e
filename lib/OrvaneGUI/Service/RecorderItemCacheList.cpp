/*
 * Turns the recorder data into sorted rows and keeps them in step as the host reports changes.
 * reload() takes the records in, writeUserFlag() stores marks in both the row and the recorder
 * data, and the comparisons at the top order the rows. Directory changes, renames, deletions and
 * new directories run in two halves: the request notes its target and sets m_waitingReply, and a
 * later notification reaching notifyRecPlayEvent() completes or drops it. That shared wait keeps a
 * second such request from starting meanwhile. The publisher, when there is one, is told after the
 * rows or the state have changed.
 */
#include "OrvaneGUI/Service/RecorderItemCacheList.h"

#include <string.h>

#include <algorithm>
#include <atomic>
#include <new>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/Service/RecorderStatusManager.h"
#include "WMSG/WarningManager.h"
#include "klib/OSSupportTime.h"
#include "klib/klib_string.h"

namespace ORVANE {

namespace {

// The list registered by initialize(); read by every thread that asks.
std::atomic<RecorderItemCacheList*> g_RegisteredRecorderList{nullptr};

// Field numbers used to bind parameters through m_Collection: this one goes with "Setup" in
// bindPlaybackMode(), the next with "Status" in isUsbStorageUsable().
const unsigned kRecorderSetupField = 3;
const unsigned kRecorderStatusField = 7;

// Reduces a comparison result to -1, 0 or 1. strcmp() promises only the sign, and the callers
// negate the result, which would overflow for the smallest int.
int32_t recorderOrderOf(int r) { return r > 0 ? 1 : (r < 0 ? -1 : 0); }

}  // namespace

// ---- sort keys

int32_t RecorderItemCacheListCore::compareByCheck(const RecorderItemCache& a, const RecorderItemCache& b) {
    // Unmarked rows go first in the plain direction; the reversed key brings the play list to the
    // top.
    const bool am = (a.fileInfo.userFlag & USER_FLAG_CHECK_MARK) != 0;
    const bool bm = (b.fileInfo.userFlag & USER_FLAG_CHECK_MARK) != 0;
    if (!am && bm) return 1;
    if (am && !bm) return -1;
    return 0;
}

// Songs go before directories in the plain direction, which is why this key is pushed with reverse
// set wherever directories are to lead the list.
int32_t RecorderItemCacheListCore::compareByFileType(const RecorderItemCache& a, const RecorderItemCache& b) {
    const bool ad = a.isDirectory(), bd = b.isDirectory();
    if (!ad && bd) return 1;
    if (ad && !bd) return -1;
    return 0;
}

// Byte order, so upper and lower case differ. The minus turns strcmp's sign into this class's
// convention: for "A.WAV" against "B.WAV" strcmp is negative, the result is 1, and "A.WAV" goes
// first.
int32_t RecorderItemCacheListCore::compareByFileName(const RecorderItemCache& a, const RecorderItemCache& b) {
    return -recorderOrderOf(strcmp(a.fileInfo.name.c_str(), b.fileInfo.name.c_str()));
}

// Same sign convention as the file name; rows without an artist compare as the empty string and so
// go first.
int32_t RecorderItemCacheListCore::compareByArtist(const RecorderItemCache& a, const RecorderItemCache& b) {
    return -recorderOrderOf(a.fileInfo.artist.compare(b.fileInfo.artist));
}

// Compared with < and > instead of a subtraction, so the result cannot wrap whatever the two times
// are. The shorter time goes first.
int32_t RecorderItemCacheListCore::compareByTime(const RecorderItemCache& a, const RecorderItemCache& b) {
    if (a.fileInfo.playTime < b.fileInfo.playTime) return 1;
    if (a.fileInfo.playTime > b.fileInfo.playTime) return -1;
    return 0;
}

int32_t RecorderItemCacheListCore::sortCore(uint32_t key, bool reverse, const RecorderItemCache& a,
                                            const RecorderItemCache& b, bool) const {
    // Reversal swaps the operands instead of negating the result; a tie stays 0 either way.
    const RecorderItemCache& x = reverse ? b : a;
    const RecorderItemCache& y = reverse ? a : b;
    switch (key) {
        case SORT_KEY_CHECK: return compareByCheck(x, y);
        case SORT_KEY_FILE_TYPE: return compareByFileType(x, y);
        case SORT_KEY_FILE_NAME: return compareByFileName(x, y);
        case SORT_KEY_ARTIST: return compareByArtist(x, y);
        case SORT_KEY_TIME: return compareByTime(x, y);
        // An unknown key ranks all rows equal.
        default: return 0;
    }
}

// ---- construction and the process-wide list

RecorderItemCacheList::RecorderItemCacheList(bool useStatusManager, uint32_t count, DateTypeEnum dateType,
                                             TimeTypeEnum timeType)
    : QObject(nullptr), RecorderItemCacheListCore(count, dateType, timeType) {
    // The callback is registered only if a host exists; without one the list is still usable and
    // simply gets no news.
    if (RecPlay::ExclusiveRecPlayHost* h = host()) (void)h->registCallback(*this);
    // Created before the device event below, which publishes the first state only if the publisher
    // is already there. A failed allocation leaves it null, and each use in this file tests for
    // that.
    if (useStatusManager) m_pStatusManager = new (std::nothrow) RecorderStatusManager();
    (void)changeConnectDeviceEvent();
    (void)reload(getCurrentDirPath());
    // Default connection type: a signal emitted on another thread is queued to this object's
    // thread, one emitted on the list's own thread runs the slot at once.
    connect(this, &RecorderItemCacheList::notifyRecPlay, this, &RecorderItemCacheList::notifyRecPlayEvent);
    // Queued explicitly, so a post from the list's own thread also waits for the event loop and
    // never runs inside its caller.
    connect(this, &RecorderItemCacheList::reqTransportCommand, this,
            &RecorderItemCacheList::execTransportCommandWithIndex, Qt::QueuedConnection);
    // The cast picks the slot among the overloads of setPlayListMark(); execSort() below needs the
    // same.
    connect(this, &RecorderItemCacheList::reqSetPlayListMark, this,
            static_cast<kerr_t (RecorderItemCacheList::*)(bool, QString, int)>(
                &RecorderItemCacheList::setPlayListMark),
            Qt::QueuedConnection);
    connect(this, &RecorderItemCacheList::reqSort, this,
            static_cast<kerr_t (RecorderItemCacheList::*)(int, bool)>(&RecorderItemCacheList::execSort),
            Qt::QueuedConnection);
    connect(this, &RecorderItemCacheList::reqChangeDirectory, this, &RecorderItemCacheList::execChangeDirectory,
            Qt::QueuedConnection);
}

RecorderItemCacheList::~RecorderItemCacheList() {
    // Unregistered first, while the object is still whole, so the host is told to stop calling
    // before the members it would reach go away.
    if (RecPlay::ExclusiveRecPlayHost* h = host()) (void)h->unregistCallback(*this);
    // Nobody may be left holding this list.
    if (getRecPlayStorageObserver() == this) (void)setRecPlayStorageObserver(nullptr);
    if (getRecorderItemCacheList() == this) (void)setRecorderItemCacheList(nullptr);
    delete m_pStatusManager;
    m_pStatusManager = nullptr;
}

kerr_t RecorderItemCacheList::initialize() {
    // The cast to unsigned makes a negative application type large as well, so it also leaves
    // without building a list.
    if ((uint32_t)OrvaneProductInfo::getInstance()->applicationType() > APPLICATION_FIRMWARE) return 0;
    // A second call without finalize() in between is refused, and the registered list stays as it
    // is.
    if (g_RegisteredRecorderList.load() != nullptr) return kerr_t(0x80000000);
    RecorderItemCacheList* list = new (std::nothrow) RecorderItemCacheList(true, 0, DATE_MMDDYYYY, TIME_24HOUR);
    if (list == nullptr) return kerr_t(0x80000000);
    (void)list->pushSortKey(SORT_KEY_FILE_NAME, false);
    (void)list->pushSortKey(SORT_KEY_FILE_TYPE, true);
    // Registered before the observers are set, so whoever reacts to their first event already gets
    // this list from getInstancePtr().
    g_RegisteredRecorderList.store(list);
    // The recorder thread tells the storage changes, the console link its
    // transport and play-list events, to this list.
    (void)setRecPlayStorageObserver(list);
    (void)setRecorderItemCacheList(list);
    return 0;
}

// The pointer is taken out before the deletion, so later callers of getInstancePtr() do not
// receive a list being destroyed. With nothing registered the exchange gives null and the delete
// does nothing.
kerr_t RecorderItemCacheList::finalize() {
    RecorderItemCacheList* list = g_RegisteredRecorderList.exchange(nullptr);
    delete list;
    return 0;
}

RecorderItemCacheList* RecorderItemCacheList::getInstancePtr() {
    if (RecorderItemCacheList* list = g_RegisteredRecorderList.load()) return list;
    // Built once, on the first call that finds no registered list; that can also be a call after
    // finalize(). It has no publisher and is not set as observer.
    static RecorderItemCacheList lazy(false, 0, DATE_MMDDYYYY, TIME_24HOUR);
    return &lazy;
}

RecorderItemCacheList& RecorderItemCacheList::getInstance() { return *getInstancePtr(); }

// ---- content and lookup

// The two parameters are bound at each use: the process-wide list may
// outlive the fields it was first built beside.
bool RecorderItemCacheList::isUsbStorageUsable() const {
    MMSFUNC::MMSAddress connectStatus(&m_Collection, kRecorderStatusField, "Status", "USBStorage/ConnectStatus");
    return connectStatus.getValue().toUInt32() != 0;
}

// Binds the caller's own address object and returns its pointer, so the call can be used directly
// in an expression.
MMSFUNC::MMSAddress* RecorderItemCacheList::bindPlaybackMode(MMSFUNC::MMSAddress& address) const {
    (void)address.setAddress(&m_Collection, kRecorderSetupField, "Setup", "Recorder/Playback/Mode");
    (void)address.setChVector(0, 0, 0, 0, 0);
    return &address;
}

// The row changes even without a host. The recorder data is addressed by file name, so the row's
// name must match its record at this point.
void RecorderItemCacheList::writeUserFlag(RecorderItemCache& item, uint32_t flag) {
    item.fileInfo.userFlag = flag;
    if (RecPlay::ExclusiveRecPlayHost* h = host()) (void)h->setUserFlag(item.fileInfo.name.c_str(), flag);
}

// Brings the rows up to date with the recorder data, either from scratch or by merging. Rows are
// appended in record order, so a caller that needs order must sort afterwards. A row whose record
// has gone is not removed by a merge; updateDirEntryEvent() erases a deleted file's row itself.
kerr_t RecorderItemCacheList::reload(const QString& dirPath) {
    RecPlay::IRecPlayData* d = recData();
    // While the board is still reading the directory the list is emptied and 0 returned: an
    // unfinished listing is a normal state, only missing recorder data is an error.
    if (d != nullptr && !d->isSearchEnd(nullptr)) {
        clear();
        return 0;
    }
    if (d == nullptr) return kerr_t(0x80000000);
    const RecPlay::RECPLAY_MODE mode = d->getMode();
    if (mode == RecPlay::RECPLAY_MODE_BOARD0 || (mode == RecPlay::RECPLAY_MODE_USB_STORAGE && !isUsbStorageUsable())) {
        clear();
        return 0;
    }
    // Fresh means every record is taken in again, whatever its flag says. Otherwise
    // USER_FLAG_LISTED tells known records from new ones: with A and B listed and C new, A and B
    // keep their places and marks and only C is appended.
    const bool fresh = m_isForceReload || dirPath != m_dirPath;
    m_isForceReload = false;
    if (fresh) clear();
    m_dirPath = dirPath;
    const unsigned n = d->getFileInfoNum(nullptr);
    // Room for all records up front; a merge may already hold more rows than there are records,
    // hence the larger of the two.
    reserve(std::max<size_t>(size(), n));
    if (n == 0) return 0;
    RecPlay::ExclusiveRecPlayHost* h = host();
    bool anySelected = false;
    RecPlay::FileInfo f;
    for (unsigned i = 0; i < n; ++i) {
        if (RecPlay::RECPLAY_FAILED(d->getFileInfo(f, i, nullptr))) continue;
        if (f.userFlag & USER_FLAG_SELECTED) anySelected = true;
        const bool song = f.kind == RecPlay::RECPLAY_FILE_WAV || f.kind == RecPlay::RECPLAY_FILE_MP3;
        // Only songs and directories get a row. Names beginning with a dot are dropped, which
        // includes "..", so searchFileName() has to treat the parent separately.
        if ((!song && f.kind != RecPlay::RECPLAY_FILE_DIR) || f.name.empty() || f.name[0] == '.') continue;
        if (fresh || !(f.userFlag & USER_FLAG_LISTED)) {
            // Taken in, and a song goes on the play list: one write for both.
            f.userFlag |= USER_FLAG_LISTED | (song ? (uint32_t)USER_FLAG_CHECK_MARK : 0u);
            if (h) (void)h->setUserFlag(f.name.c_str(), f.userFlag);
            emplace_back(this, f);
        } else {
            // A known record refreshes only time and artist; the row's flag is left alone because
            // writeUserFlag() already keeps it equal to the recorder data.
            const int at = getFileIndex(QString::fromStdString(f.name));
            if (at < 0) continue;
            (*this)[at].fileInfo.playTime = f.playTime;
            (*this)[at].fileInfo.artist = f.artist;
        }
    }
    // Makes sure there is a starting selection: if no record and no row carries the flag, row 0
    // gets it. On a list without rows setSelected() does nothing.
    uint32_t selected = NoneSelected;
    (void)getSelected(selected);
    if (!anySelected && selected == NoneSelected) (void)setSelected(0);
    return 0;
}

// Out of range gives the shared null item, so callers test isValid() and need no pointer check.
const RecorderItemCache& RecorderItemCacheList::getItemCache(uint32_t index) const {
    return index < size() ? (*this)[index] : NullRecorderItemCache::instance();
}

// Linear search for the exact name, case included; the first match wins and -1 means not listed.
int RecorderItemCacheList::getFileIndex(const QString& name) const {
    const std::string wanted = name.toStdString();
    for (size_t i = 0; i < size(); ++i)
        if ((*this)[i].fileInfo.name == wanted) return (int)i;
    return -1;
}

// The play file is kept by name and looked up on each call, so sorting or merging the list cannot
// leave a stale index behind.
const RecorderItemCache& RecorderItemCacheList::getPlayFileItemCache(uint32_t& index) const {
    const int at = m_playFileName.isEmpty() ? -1 : getFileIndex(m_playFileName);
    if (at < 0) {
        index = NoneSelected;
        return NullRecorderItemCache::instance();
    }
    index = (uint32_t)at;
    return (*this)[at];
}

// The exact name wins over the index: if the name is at row 5 and the index says 2, the answer is
// 5. The index serves only for shortened names: "SONG" with index 2 matches when row 2 is
// "SONG01.WAV" and gives 2, while "SON" there is too short and gives -1.
int RecorderItemCacheList::searchFileIndex(const QString& name, uint32_t index) const {
    if (empty()) return -1;
    const int exact = getFileIndex(name);
    if (exact >= 0) return exact;
    const std::string wanted = name.toStdString();
    // A negative index from a slot arrives here as a huge unsigned value and fails the range test.
    // An empty name is refused because it would be a prefix of every row.
    if (index >= size() || wanted.empty()) return -1;
    const std::string& candidate = (*this)[index].fileInfo.name;
    if (candidate.size() < wanted.size()) return -1;
    return klib_strncmp(candidate.c_str(), wanted.c_str(), (uint32_t)wanted.size()) == 0 ? (int)index : -1;
}

// The pointer leads into the row's own string and is good only until that row is changed, moved or
// erased; ".." is a literal and stays valid.
const char* RecorderItemCacheList::searchFileName(const QString& name, uint32_t index, bool allowParent) const {
    if (allowParent && name == QLatin1String("..")) return "..";
    const int at = searchFileIndex(name, index);
    return at < 0 ? nullptr : (*this)[at].fileInfo.name.c_str();
}

uint32_t RecorderItemCacheList::getSongFileNum() const {
    RecPlay::IRecPlayData* d = recData();
    return d ? d->getSongFileNum(nullptr) : 0;
}

// With a limit of 100, for example, 99 songs answer UNDER, 100 FULL and 101 OVER. Without recorder
// data the count is 0.
int RecorderItemCacheList::getFileAcquisitionStatus() const {
    const uint32_t songs = getSongFileNum();
    const uint32_t limit = OrvaneProductInfo::getInstance()->songFileMax();
    if (songs < limit) return RecPlay::LOADEDSONG_FILE_UNDER;
    return songs == limit ? RecPlay::LOADEDSONG_FILE_FULL : RecPlay::LOADEDSONG_FILE_OVER;
}

bool RecorderItemCacheList::isDirEntrySearchEnd() const {
    RecPlay::IRecPlayData* d = recData();
    // No recorder data counts as finished, so a caller waiting for the end of the listing does not
    // wait for ever.
    return d ? d->isSearchEnd(nullptr) : true;
}

QString RecorderItemCacheList::getVolumeName() const {
    RecPlay::IRecPlayData* d = recData();
    char name[32] = {};
    if (d == nullptr || RecPlay::RECPLAY_FAILED(d->getVolumeName(name, sizeof name))) return QString();
    // Ends the text even if the call filled the whole buffer, so at most 31 bytes are used.
    name[sizeof name - 1] = 0;
    return QString::fromUtf8(name);
}

// Hands back two figures, one through the parameter and one as the result. Both start at 0, so a
// call that fails without writing them reports zeros.
unsigned long long RecorderItemCacheList::getStorageSize(unsigned long long& first) const {
    first = 0;
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr) return 0;
    unsigned long long second = 0;
    (void)d->getUsbStorageInfo(first, second);
    return second;
}

// ---- selection

kerr_t RecorderItemCacheList::setSelected(uint32_t index) {
    // An index past the end, such as NoneSelected, matches no row and so clears the selection; the
    // answer is still 0.
    for (size_t i = 0; i < size(); ++i) {
        RecorderItemCache& item = (*this)[i];
        const uint32_t flag = i == index ? (item.fileInfo.userFlag | USER_FLAG_SELECTED)
                                         : (item.fileInfo.userFlag & ~(uint32_t)USER_FLAG_SELECTED);
        // The rows that keep their flag hold it in the recorder data already:
        // a move of the selection writes two flags, not one per row.
        if (flag != item.fileInfo.userFlag) writeUserFlag(item, flag);
    }
    return 0;
}

// Changes this row only, so several rows can carry the flag at once; getSelected() then answers
// the first in list order.
kerr_t RecorderItemCacheList::setUniSelected(uint32_t index, bool select) {
    if (index >= size()) return kerr_t(0x80000000);
    RecorderItemCache& item = (*this)[index];
    writeUserFlag(item, select ? (item.fileInfo.userFlag | USER_FLAG_SELECTED)
                               : (item.fileInfo.userFlag & ~(uint32_t)USER_FLAG_SELECTED));
    return 0;
}

const RecorderItemCache& RecorderItemCacheList::getSelected(uint32_t& index) const {
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i].fileInfo.userFlag & USER_FLAG_SELECTED) {
            index = (uint32_t)i;
            return (*this)[i];
        }
    }
    index = NoneSelected;
    return NullRecorderItemCache::instance();
}

const RecorderItemCache& RecorderItemCacheList::getSelectedFile() const {
    uint32_t index = NoneSelected;
    return getSelected(index);
}

// ---- sorting and play-list marks

kerr_t RecorderItemCacheList::execSort() {
    // Sorted before publishing, so the publisher sees the new order. The result is that of the
    // sort alone.
    const kerr_t r = sort();
    if (m_pStatusManager) (void)m_pStatusManager->updateSongList(*this);
    return r;
}

kerr_t RecorderItemCacheList::execSort(int sortMode, bool reverse) {
    // A refused key leaves the order untouched and publishes nothing.
    if (pushSortKey((uint32_t)sortMode, reverse) < 0) return kerr_t(0x80000000);
    return execSort();
}

kerr_t RecorderItemCacheList::setPlayListMark(uint32_t index, bool mark) {
    if (index >= size()) return kerr_t(0x80000000);
    RecorderItemCache& item = (*this)[index];
    // Directories cannot be on the play list; asking for it is ignored and not treated as an
    // error.
    if (item.isDirectory()) return 0;
    writeUserFlag(item, mark ? (item.fileInfo.userFlag | USER_FLAG_CHECK_MARK)
                             : (item.fileInfo.userFlag & ~(uint32_t)USER_FLAG_CHECK_MARK));
    if (m_pStatusManager) (void)m_pStatusManager->updateSongCheckMark(*this, index);
    return 0;
}

kerr_t RecorderItemCacheList::togglePlayListMark(uint32_t index) {
    // Checked here as well because the row's present flag is read before setPlayListMark() makes
    // its own check.
    if (index >= size()) return kerr_t(0x80000000);
    return setPlayListMark(index, ((*this)[index].fileInfo.userFlag & USER_FLAG_CHECK_MARK) == 0);
}

// Runs some time after it was posted, when the rows may have moved, so the name is looked up again
// and the index is only a hint.
kerr_t RecorderItemCacheList::setPlayListMark(bool bMark, QString fileName, int index) {
    const int at = searchFileIndex(fileName, (uint32_t)index);
    if (at < 0) return kerr_t(0x80000000);
    return setPlayListMark((uint32_t)at, bMark);
}

// ---- directories and entries

QString RecorderItemCacheList::getCurrentDirPath() const {
    // Only USB storage has directories here. The names "A" and "B" give "/A/B", and the root gives
    // "/", which differs from the empty path for other devices, so reload() treats a move between
    // the two as a new directory.
    if (m_deviceKind != CONNECT_DEVICE_USB_STORAGE) return QString();
    return QStringLiteral("/") + m_dirNameList.join(QLatin1Char('/'));
}

// A stopped transport is not enough: recording must be idle, with no playback about to continue,
// and the listing finished. Without recorder data only the access right decides.
bool RecorderItemCacheList::canChangeDirectory() const {
    if (RecPlay::IRecPlayData* d = recData()) {
        const uint32_t t = d->getTransport();
        if (t != kNoTransport && (t != RecPlay::TRANSPORT_STOP || m_recState != REC_STATE_IDLE || m_isPlayContinue))
            return false;
        if (!d->isSearchEnd(nullptr)) return false;
    }
    return OrvaneGUIHelper::isEnabledAccess(OrvaneGUIHelper::ACCESS_RECORDER);
}

kerr_t RecorderItemCacheList::changeDirectory(const char* name) {
    if (m_waitingReply != WAIT_REPLY_NONE || !canChangeDirectory()) return kerr_t(0x80000000);
    RecPlay::ExclusiveRecPlayHost* h = host();
    if (h == nullptr || name == nullptr || RecPlay::RECPLAY_FAILED(h->requestChangeCurrentDirectory(name)))
        return kerr_t(0x80000000);
    // Noted after the host has accepted the request. The reply is handled on this thread later,
    // through the queued signal, so it cannot overtake these two lines; m_dirNameList itself
    // changes only in changeCurDirEvent().
    m_requestDir = QString::fromUtf8(name);
    m_waitingReply = WAIT_REPLY_CHANGE_DIR;
    return 0;
}

kerr_t RecorderItemCacheList::execChangeDirectory(QString dirName, int index) {
    // Only a listed name or ".." reaches the board: a peer's path cannot
    // leave the current directory's entries.
    return changeDirectory(searchFileName(dirName, (uint32_t)index, true));
}

RecPlay::ExclusiveRecPlayHost* RecorderItemCacheList::entryEditHost() const {
    RecPlay::IRecPlayData* d = recData();
    // The order matters: the null test on the data guards the transport query after it.
    if (m_waitingReply != WAIT_REPLY_NONE || d == nullptr || d->getTransport() != RecPlay::TRANSPORT_STOP)
        return nullptr;
    return host();
}

kerr_t RecorderItemCacheList::changeFileName(const char* from, const char* to) {
    RecPlay::ExclusiveRecPlayHost* h = entryEditHost();
    if (h == nullptr || RecPlay::RECPLAY_FAILED(h->requestRenameFile(from, to))) return kerr_t(0x80000000);
    // The row keeps its old name until updateDirEntryEvent() applies the new one. An unlisted name
    // gives -1, which makes that step pass over it.
    m_renameIndex = getFileIndex(QString::fromUtf8(from));
    m_renameNewName = QString::fromUtf8(to);
    m_waitingReply = WAIT_REPLY_RENAME;
    return 0;
}

kerr_t RecorderItemCacheList::deleteFile(const char* name) {
    RecPlay::ExclusiveRecPlayHost* h = entryEditHost();
    if (h == nullptr || RecPlay::RECPLAY_FAILED(h->requestDeleteFile(name))) return kerr_t(0x80000000);
    // The row stays until the board reports the changed directory, so a refused deletion needs no
    // row put back.
    m_deleteIndex = getFileIndex(QString::fromUtf8(name));
    m_waitingReply = WAIT_REPLY_DELETE;
    return 0;
}

kerr_t RecorderItemCacheList::makeDir(const char* name) {
    RecPlay::ExclusiveRecPlayHost* h = entryEditHost();
    if (h == nullptr) return kerr_t(0x80000000);
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    (void)OSSUPPORT::GetLocalDateTime(&year, &month, &day, nullptr, &hour, &minute, &second);
    // The board gets the console's local time for the new entry; the fields are narrowed to the
    // 16-bit year and 8-bit parts of the record.
    const RecPlay::TimeInfo time = {(uint16_t)year, (uint8_t)month,  (uint8_t)day, (uint8_t)hour,
                                    (uint8_t)minute, (uint8_t)second, 0};
    if (RecPlay::RECPLAY_FAILED(h->requestMakeDirectory(name, time))) return kerr_t(0x80000000);
    // Remembered by name, since the new directory has no row yet; updateDirEntryEvent() selects it
    // once it is listed.
    m_isMakeDir = true;
    m_makeDirName = QString::fromUtf8(name);
    m_waitingReply = WAIT_REPLY_MAKE_DIR;
    return 0;
}

// ---- requests from other threads

kerr_t RecorderItemCacheList::postTransportCommand(TRANSPORT_COMMAND command, const std::string& fileName,
                                                   uint32_t index) {
    // 0 means queued, not carried out: a name that matches nothing shows up only later, on the
    // list's thread. The text is copied into the signal, so the caller's string may go at once.
    emit reqTransportCommand((int)command, QString::fromStdString(fileName), (int)index);
    return 0;
}

kerr_t RecorderItemCacheList::postSetPlayListMark(bool mark, const std::string& fileName, uint32_t index) {
    emit reqSetPlayListMark(mark, QString::fromStdString(fileName), (int)index);
    return 0;
}

kerr_t RecorderItemCacheList::postSort(unsigned int sortMode, bool reverse) {
    emit reqSort((int)sortMode, reverse);
    return 0;
}

kerr_t RecorderItemCacheList::postChangeDirectory(const std::string& dirName, uint32_t index) {
    emit reqChangeDirectory(QString::fromStdString(dirName), (int)index);
    return 0;
}

kerr_t RecorderItemCacheList::postTransportCommand(unsigned int command, const char* fileName, unsigned int number) {
    // A null name becomes an empty one, since std::string must not be built from a null pointer.
    return postTransportCommand((TRANSPORT_COMMAND)command, std::string(fileName ? fileName : ""), number);
}

kerr_t RecorderItemCacheList::postSetPlayListMark(bool mark, const char* fileName, unsigned int number) {
    return postSetPlayListMark(mark, std::string(fileName ? fileName : ""), (uint32_t)number);
}

kerr_t RecorderItemCacheList::postChangeDirectory(const char* directory, unsigned int number) {
    return postChangeDirectory(std::string(directory ? directory : ""), (uint32_t)number);
}

// ---- host notifications

kerr_t RecorderItemCacheList::notifyRecPlayHost(RecPlay::RECPLAY_CALLBACK_TYPE type) {
    // Nothing but the emit happens here, so the rows are not touched from the recorder thread. The
    // type travels as int, which Qt can queue without a registered type.
    emit notifyRecPlay((int)type);
    return 0;
}

// Each notification first settles the awaited reply, then updates the state; the handlers rely on
// this order to see whether a request is still open.
void RecorderItemCacheList::notifyRecPlayEvent(int type) {
    switch ((RecPlay::RECPLAY_CALLBACK_TYPE)type) {
        case RecPlay::RECPLAY_CALLBACK_HOST_STATE:
        case RecPlay::RECPLAY_CALLBACK_MODE:
        case RecPlay::RECPLAY_CALLBACK_STORAGE_CONNECT:
        case RecPlay::RECPLAY_CALLBACK_IOS_CONNECT:
            m_waitingReply = WAIT_REPLY_NONE;
            (void)changeConnectDeviceEvent();
            break;
        case RecPlay::RECPLAY_CALLBACK_TRANSPORT:
            m_waitingReply = WAIT_REPLY_NONE;
            (void)changeTransportEvent();
            break;
        case RecPlay::RECPLAY_CALLBACK_POSITION:
            // Ends only a wait for a position, so a progress report does not pass for the reply to
            // some other request.
            if (m_waitingReply == WAIT_REPLY_POSITION) m_waitingReply = WAIT_REPLY_NONE;
            if (m_pStatusManager) (void)m_pStatusManager->updatePlayPosition(*this);
            break;
        case RecPlay::RECPLAY_CALLBACK_CURRENT_DIR:
            m_waitingReply = WAIT_REPLY_NONE;
            (void)changeCurDirEvent();
            break;
        case RecPlay::RECPLAY_CALLBACK_DIR_UPDATED:
        case RecPlay::RECPLAY_CALLBACK_FILE_LIMIT:
            switch (m_waitingReply) {
                // A changed listing does not answer a transport request; these waits last until a
                // transport, device or failure notification ends them.
                case WAIT_REPLY_PLAY:
                case WAIT_REPLY_PAUSE:
                case WAIT_REPLY_STOP:
                case WAIT_REPLY_REC_PCM:
                case WAIT_REPLY_REC_MP3: break;
                default: m_waitingReply = WAIT_REPLY_NONE; break;
            }
            // The first listing update after a directory change arms the search for the directory
            // just left. A file-limit notification does not count as that update.
            if (type == RecPlay::RECPLAY_CALLBACK_DIR_UPDATED && m_isChangedDir) {
                m_isChangedDir = false;
                m_isReselectLeftDir = true;
            }
            // While a directory request is still unconfirmed, getCurrentDirPath() names the old
            // directory, so the entries are not merged under it.
            if (m_requestDir.isEmpty()) (void)updateDirEntryEvent();
            break;
        case RecPlay::RECPLAY_CALLBACK_COMMAND_FAILED: {
            (void)commandFailedEvent(m_waitingReply);
            // Cleared only after commandFailedEvent() has used it to decide what to undo.
            m_waitingReply = WAIT_REPLY_NONE;
            if (m_pStatusManager) (void)m_pStatusManager->updatePlayContinue(*this);
            RecPlay::IRecPlayData* d = recData();
            // If the board is reading the directory again, the present rows no longer stand for
            // it: they go, and the views are told.
            if (d != nullptr && !d->isSearchEnd(nullptr)) {
                clear();
                emit changeCurDir();
            }
            break;
        }
        default: break;
    }
}

// Works out the device from the host state, mode and connection, and falls back to
// CONNECT_DEVICE_NONE if any condition fails. The list is reloaded and published even when the
// kind is unchanged.
kerr_t RecorderItemCacheList::changeConnectDeviceEvent() {
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr) return 0;
    uint32_t kind = CONNECT_DEVICE_NONE;
    if (d->getState() == RecPlay::RECPLAY_HOST_STATE_NORMAL) {
        const RecPlay::RECPLAY_MODE mode = d->getMode();
        if (mode == RecPlay::RECPLAY_MODE_IOS) {
            if (d->getiOsConnect() == RecPlay::IOS_CONNECT_CONNECTED) kind = CONNECT_DEVICE_IOS;
        } else if (mode == RecPlay::RECPLAY_MODE_USB_STORAGE &&
                   d->getUsbStorageConnectState() != RecPlay::STORAGE_CONNECT_NONE && isUsbStorageUsable()) {
            kind = CONNECT_DEVICE_USB_STORAGE;
        }
    }
    // Names, row numbers and awaited replies belong to the old device and would be applied to the
    // wrong files, so all are dropped. Directories first becomes the newest sort key again.
    if (kind != m_deviceKind) {
        m_requestDir.clear();
        m_playFileName.clear();
        m_isPlayContinue = false;
        m_deleteIndex = m_renameIndex = -1;
        m_isMakeDir = false;
        m_recPlayCommand = RC_NONE;
        m_waitingReply = WAIT_REPLY_NONE;
        m_dirNameList.clear();
        (void)pushSortKey(SORT_KEY_FILE_TYPE, true);
        m_recState = REC_STATE_IDLE;
        emit blinkRecPrepare(false);
    }
    // Set before publishing, since the path and the published device kind depend on it.
    m_deviceKind = kind;
    (void)reload(QString());
    if (m_pStatusManager) {
        (void)m_pStatusManager->updatePlayListState(*this);
        (void)m_pStatusManager->updateDeviceKind(*this);
        (void)m_pStatusManager->updateDir(*this);
        (void)m_pStatusManager->updateSongList(*this);
        (void)m_pStatusManager->updateTransport(*this);
    }
    emit changeConnectDevice();
    return 0;
}

// Turns the confirmed request into the new path, in one of three forms: "..", a single name, or a
// path with slashes. An empty request leaves the path as it is and only announces it again, which
// commandFailedEvent() uses.
kerr_t RecorderItemCacheList::changeCurDirEvent() {
    if (m_requestDir == QLatin1String("..")) {
        // From "/A/B", ".." leaves "/A" and remembers "B", so that updateDirEntryEvent() can
        // select row "B" there. At the root there is nothing to take, and takeLast() needs a
        // non-empty list.
        if (!m_dirNameList.isEmpty()) m_leftDirName = m_dirNameList.takeLast();
    } else if (!m_requestDir.contains(QLatin1Char('/'))) {
        if (!m_requestDir.isEmpty()) m_dirNameList.append(m_requestDir);
    } else {
        // A whole path replaces the old one: "/A/B" becomes "A" and "B", the empty part before the
        // first slash being skipped. The forced reload rebuilds the rows even if the path turns
        // out the same.
        m_dirNameList = m_requestDir.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        m_isForceReload = true;
    }
    m_requestDir.clear();
    // The play file is known by name alone, and the same name could exist in the new directory.
    m_playFileName.clear();
    m_isChangedDir = true;
    if (m_pStatusManager) {
        (void)m_pStatusManager->updatePlayListState(*this);
        (void)m_pStatusManager->updateDir(*this);
    }
    emit changeCurDir();
    return 0;
}

// Finishes a pending deletion or rename on the rows, merges the listing, sorts, and then settles
// the selection by name. Lookups by name come last because reload() and the sort move the rows.
kerr_t RecorderItemCacheList::updateDirEntryEvent() {
    int32_t selectedIndex = -1;
    if (m_deleteIndex >= 0 && (size_t)m_deleteIndex < size()) {
        (void)WMSG::requestWarningMessage("WMID_MENU_GENERIC_DELETE");
        // Compared before the erase, as the row's name is gone afterwards.
        if (QString::fromStdString((*this)[m_deleteIndex].fileInfo.name) == m_playFileName) m_playFileName.clear();
        erase(begin() + m_deleteIndex);
        selectedIndex = m_deleteIndex;
        // The row that moved up takes the selection, or the new last one: of 5 rows, deleting row
        // 1 selects row 1, deleting row 4 selects min(4, 3) = 3. Done before reload(), which would
        // otherwise pick row 0.
        if (!empty()) (void)setSelected(std::min<uint32_t>((uint32_t)m_deleteIndex, (uint32_t)size() - 1));
        m_deleteIndex = -1;
    }
    if (m_renameIndex >= 0) {
        (void)WMSG::requestWarningMessage("WMID_MENU_GENERIC_DONE");
        // reload() refreshes known records by name, so the row must carry its new name first.
        if ((size_t)m_renameIndex < size()) (*this)[m_renameIndex].fileInfo.name = m_renameNewName.toStdString();
        selectedIndex = m_renameIndex;
        m_renameIndex = -1;
    }
    // Must be read before reload(), which resets the flag.
    if (m_isForceReload) selectedIndex = 0;
    (void)reload(getCurrentDirPath());
    (void)sort();
    if (m_isMakeDir) {
        const int at = getFileIndex(m_makeDirName);
        // If the name is not listed yet the flag stays set, and the next update tries again.
        if (at >= 0) {
            m_isMakeDir = false;
            (void)setSelected((uint32_t)at);
            (void)WMSG::requestWarningMessage("WMID_MENU_GENERIC_DONE");
        }
    }
    if (m_isReselectLeftDir) {
        const int at = getFileIndex(m_leftDirName);
        if (at >= 0) {
            (void)setSelected((uint32_t)at);
            m_isReselectLeftDir = false;
            m_leftDirName.clear();
        }
    }
    if (m_pStatusManager) {
        (void)m_pStatusManager->updateSongList(*this);
        (void)m_pStatusManager->updatePlayListState(*this);
    }
    // The index is -1 unless a deletion, a rename or a forced reload took place.
    emit updateDirEntry(selectedIndex, m_isChangedDir);
    return 0;
}

// Drops what was waiting to be finished. m_requestDir, m_recState and m_waitingReply are not
// touched; the callers deal with those themselves.
kerr_t RecorderItemCacheList::resetCommonStatusOnCommandFailed() {
    m_deleteIndex = m_renameIndex = -1;
    m_isMakeDir = m_isPlayContinue = m_isChangedDir = m_isReselectLeftDir = false;
    m_playFileName.clear();
    m_recPlayCommand = RC_NONE;
    return 0;
}

kerr_t RecorderItemCacheList::commandFailedEvent(uint32_t waitingReply) {
    // Nothing was begun that needs undoing, so no message is shown either.
    if (waitingReply == WAIT_REPLY_NONE || waitingReply == WAIT_REPLY_POSITION) return 0;
    if (waitingReply == WAIT_REPLY_CHANGE_DIR) {
        // Emptied first, so the call below keeps the old path and only announces it. That call
        // sets m_isChangedDir, which the common reset further down clears again.
        m_requestDir.clear();
        (void)changeCurDirEvent();
    }
    // A refused recording leaves nothing to start: back to idle, so that
    // touches and the record key work again without a stop first.
    if ((waitingReply == WAIT_REPLY_REC_PCM || waitingReply == WAIT_REPLY_REC_MP3) &&
        m_recState == REC_STATE_STARTING)
        (void)setRecState(REC_STATE_IDLE);
    (void)resetCommonStatusOnCommandFailed();
    (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return 0;
}

}  // namespace ORVANE
