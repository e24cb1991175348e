/*
 * Keeps a folder equal on two ends of a link by running a small state machine over a set of file
 * transferers. eventReceived() and eventSend() carry the handshake that moves m_State, while
 * periodicHandle() drives the transferers, looks for folder changes and hands out new files
 * through feed(). The first pass walks the folder with m_Cursor; later changes arrive through
 * onDirStatusChanged() and wait in m_SendList. The transferers report outcomes back through the
 * monitor, which clears, requeues or gives up names. Both initialize() and registDirectory() must
 * have succeeded before start() or a peer's message has any effect.
 */
#include "comctrl/Core/DirectorySynchronizer.h"

#include <new>
#include <string.h>

#include "comctrl/Core/ComControlShared_p.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "klib/klib_stoppoint.h"

namespace ComControl {

namespace {
typedef DirectorySynchronizeProtocol DirProto;
typedef DirectorySynchronizer D;
constexpr kerr_t kNoMemory = (kerr_t)0x80000002;
constexpr kerr_t kState = (kerr_t)0x80000005;
// These two travel to the peer as answers and are not returned to local callers, so 0x80000002
// here is unrelated to kNoMemory of the same value. The top bit makes the answer negative once the
// other end casts it to kerr_t, which is how a refusal is told.
constexpr kerr_t kWireReqBusy = (kerr_t)0x80000002;
constexpr kerr_t kWireStartBusy = (kerr_t)0x80000003;

// The most significant field that differs decides: 10:59:58 is earlier than 11:00:01 by the hour
// alone, whatever the seconds say. Equal stamps give false both ways, which same() relies on.
bool earlier(const ReceivedMapStrategy::Stamp& a, const ReceivedMapStrategy::Stamp& b) {
    if (a.year != b.year) return a.year < b.year;
    if (a.month != b.month) return a.month < b.month;
    if (a.day != b.day) return a.day < b.day;
    if (a.hour != b.hour) return a.hour < b.hour;
    if (a.minute != b.minute) return a.minute < b.minute;
    return a.second < b.second;
}
bool same(const ReceivedMapStrategy::Stamp& a, const ReceivedMapStrategy::Stamp& b) {
    return !earlier(a, b) && !earlier(b, a);
}
// An empty stamp is what stampOf() returns when the file's date cannot be read, so here it means
// "no such file or no date", not a moment in time.
bool isEmpty(const ReceivedMapStrategy::Stamp& s) { return same(s, ReceivedMapStrategy::Stamp()); }
}  // namespace

// ------------------------------------------------------- received-item memory

kerr_t ReceivedListStrategy::append(const char* name) {
    if (name == nullptr) return kArg;
    // KEPT_BACK is positive, so a caller testing for a negative result does not take a name
    // already held for a failure.
    if (isReceivedItem(name)) return D::KEPT_BACK;
    try {
        m_Names.emplace_back(name);
    } catch (...) {
        return kFail;
    }
    return 0;
}

bool ReceivedListStrategy::isReceivedItem(const char* name) {
    if (name == nullptr) return false;
    for (const std::string& n : m_Names)
        if (n == name) return true;
    return false;
}

// Reads the date from the file itself on each call. A failed read returns a fresh empty stamp
// instead of whatever the call may have left in s.
ReceivedMapStrategy::Stamp ReceivedMapStrategy::stampOf(const char* name) const {
    Stamp s = Stamp();
    const std::string path = m_Folder.currentDir() + "/" + name;
    if (FILECACHE::FileAccessor::dateTime(path.c_str(), FILECACHE::FileAccessor::DATETIME_MODIFIED, s, true) < 0)
        return Stamp();
    return s;
}

kerr_t ReceivedMapStrategy::append(const char* name) {
    if (name == nullptr) return kArg;
    try {
        // A second reception of the same name overwrites the old stamp; otherwise the newer file
        // would look like a local change and go back to the peer.
        m_Stamps[name] = stampOf(name);
    } catch (...) {
        return kFail;
    }
    return 0;
}

// This is more than a query: a record that no longer matches the file is dropped here, so later
// changes of that name are treated as this end's own.
bool ReceivedMapStrategy::isReceivedItem(const char* name) {
    if (name == nullptr) return false;
    const auto it = m_Stamps.find(name);
    if (it == m_Stamps.end()) return false;
    const Stamp now = stampOf(name);
    if (isEmpty(now)) {
        // No date now and none at reception means the peer's removal is being reported, an echo.
        // Had a date been recorded, the file has since gone at this end, which is a change to
        // send.
        if (isEmpty(it->second)) return true;
        m_Stamps.erase(it);
        return false;
    }
    // With 12:00:05 recorded, a file still dated 12:00:05 is an echo; one dated 12:00:06 was
    // changed here, so its record goes and the change may be sent.
    if (!earlier(it->second, now)) return true;
    m_Stamps.erase(it);
    return false;
}

// -------------------------------------------------------------- file monitor

kerr_t D::FileMonitor::update(const char* name, FileTransStatus status, uint32_t, bool last) {
    // A transfer without a direction cannot be reported as anything, so it is refused before the
    // observer hears of it.
    if (status == FILE_TRANS_NONE) return kFail;
    if (!last) m_Observer.notifyFileProgress(name, status);
    return last ? m_Observer.notifyFileComplete(name, status) : 0;
}

// The code splits the two ways a transfer can end early: zero goes to notifyFileAbandoned() and
// returns 0, any other value goes to notifyFileFailure(), whose result is handed back.
kerr_t D::FileMonitor::cancel(const char* name, FileTransStatus status, kerr_t code) {
    if (status == FILE_TRANS_NONE) return kFail;
    if (code == 0) m_Observer.notifyFileAbandoned(name, status);
    return code != 0 ? m_Observer.notifyFileFailure(name, status, code) : 0;
}

// ------------------------------------------------------------------- set-up

DirectorySynchronizer::DirectorySynchronizer()
    : m_Dir(true), m_Transferers(nullptr), m_Count(0), m_Starts(nullptr), m_Period(0), m_PushAnnounced(false),
      m_Tag(0), m_MaxFiles(0),
      m_MaxFileSize(FileTransferer::kMaxFileSize), m_ClientUnit(false), m_Filter(nullptr),
      m_Observer(nullptr), m_Monitor(*this), m_State(SS_IDLE), m_Pushing(false), m_FileGivenUp(false),
      m_CancelTransfers(false), m_Received(nullptr),
      m_LastChange(0) {}

// The watch was given this object as its callback, so it ends before the members go. The filter
// and the observer are only borrowed: they are not deleted here and must outlive their use.
DirectorySynchronizer::~DirectorySynchronizer() {
    if (m_Dir.isWatching()) (void)m_Dir.stopWatching();
    delete[] m_Transferers;
    delete[] m_Starts;
    delete m_Received;
}

// Everything is built in local variables and stored only after the last transferer has been
// initialised. A failure therefore leaves the object as it was, and the call can be made again;
// after a success a second call gets kState.
kerr_t DirectorySynchronizer::initialize(bool ownedByClientUnit, IUnitComponentObserver& observer, int unitId,
                                         uint32_t count) {
    if (count == 0) return kArg;
    if (m_Transferers != nullptr) return kState;
    FileTransferer* t = new (std::nothrow) FileTransferer[count];
    Start* starts = new (std::nothrow) Start[count];
    // Deleting a null array does nothing, so one branch covers the failure of either allocation.
    if (t == nullptr || starts == nullptr) {
        delete[] t;
        delete[] starts;
        return kNoMemory;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const kerr_t r = t[i].initialize(ownedByClientUnit, observer, unitId);
        if (r < 0) {
            delete[] t;
            delete[] starts;
            return r;
        }
        // Each transferer now holds pointers into this object, as its monitor, gate and feeder, so
        // the object must stay at its address for as long as they live.
        t[i].setProgressMonitor(&m_Monitor);
        t[i].setReceiveGate(this);
        t[i].setFeeder(this);
    }
    m_Transferers = t;
    m_Starts = starts;
    m_Count = count;
    m_ClientUnit = ownedByClientUnit;
    m_Observer = &observer;
    return 0;
}

kerr_t DirectorySynchronizer::registDirectory(const char* name, const char* basePath, uint32_t maxItems,
                                              uint32_t tag, bool useTimeStamps, IDirSyncStrategy* filter,
                                              uint32_t maxFileSize) {
    // The name travels in every directory message, which holds 23 characters.
    if (name == nullptr || basePath == nullptr || maxItems == 0 || tag == 0 || strnlen(name, DirProto::kMaxName + 1) > DirProto::kMaxName)
        return kArg;
    // One folder per object: a second registration is refused, so the transferers and the watch
    // never see the folder change under them.
    if (!m_Dir.name().empty() || !m_Dir.currentDir().empty()) return kState;
    m_Dir.setName(name);
    if (m_Dir.setBasePath(basePath, maxItems) < 0) {
        m_Dir.setName(nullptr);
        return kNoMemory;
    }
    // With time stamps an echo is recognised in any later period, because the map is not
    // forgettable. The plain list is emptied at the end of each periodicHandle(), so it only
    // covers changes noticed by then. The cast gives both branches one common type.
    IReceivedItemStrategy* s = useTimeStamps ? static_cast<IReceivedItemStrategy*>(new (std::nothrow)
                                                                                     ReceivedMapStrategy(m_Dir))
                                             : new (std::nothrow) ReceivedListStrategy();
    if (s == nullptr) return kNoMemory;
    delete m_Received;
    m_Received = s;
    m_Tag = tag;
    m_Filter = filter;
    m_MaxFiles = maxItems;
    m_MaxFileSize = maxFileSize != 0 ? maxFileSize : FileTransferer::kMaxFileSize;
    return 0;
}

// Before initialize() m_Count is 0, so every index yields null and m_Transferers is not touched.
FileTransferer* DirectorySynchronizer::transferer(uint32_t index) const {
    return index < m_Count ? &m_Transferers[index] : nullptr;
}

// Turns true once initialize() and registDirectory() have both done their part, in either order.
bool DirectorySynchronizer::isReady() const {
    return m_Transferers != nullptr && !m_Dir.name().empty() && !m_Dir.currentDir().empty() && m_Received != nullptr;
}

DirSyncStatus DirectorySynchronizer::getStatus() const {
    switch (m_State) {
    case SS_IDLE: return DIR_SYNC_IDLE;
    case SS_STARTING: return DIR_SYNC_STARTING;
    // While m_Cursor still names a file to start, the first pass is shown as STARTING. An end that
    // only receives sets no cursor and shows SYNCHRONIZED at once.
    case SS_SYNCHRONIZING: return m_Cursor.empty() ? DIR_SYNC_SYNCHRONIZED : DIR_SYNC_STARTING;
    case SS_STOPPING: return DIR_SYNC_STOPPING;
    default: return DIR_SYNC_INVALID;
    }
}

// ------------------------------------------------------------ directory view

namespace {

bool dirSyncTemporary(const char* name) { return FileTransferer::isTmpFile(name); }

}  // namespace

// Judges an incoming file by name, size, filter, file count, folder bytes and volume room, in that
// order. The first test that fails sets the code returned, so a file both too large and filtered
// is reported as too large.
kerr_t DirectorySynchronizer::admitFile(const char* path, uint32_t size) {
    constexpr kerr_t kWireKind = (kerr_t)0x80002005;
    constexpr kerr_t kWireTooLarge = (kerr_t)0x80002008;
    constexpr kerr_t kWireFull = (kerr_t)0x80002009;
    if (path == nullptr) return kWireKind;
    if (size > m_MaxFileSize) return kWireTooLarge;
    if (m_Filter != nullptr && m_Filter->isReceiveRefused(path)) return kWireKind;
    const char* dir = m_Dir.currentDir().c_str();
    char full[FileTransferer::kPathSize * 2];
    if (fsw_joinPath(full, sizeof full, dir, path) < 0) return kWireKind;
    // A new name must find room among the folder's files; a file that is
    // replaced gives its room back.
    uint32_t files = 0, attribute = 0;
    uint64_t bytes = 0;
    if (fsw_getDirUsage(&files, &bytes, dir, dirSyncTemporary) < 0) return kWireFull;
    uint32_t replaced = 0;
    const bool present = fsw_getAttribute(&attribute, full) >= 0;
    // The replaced file's bytes are given back before the limit is tested: with 60 MiB held and a
    // 64 MiB limit, replacing 10 MiB by 12 MiB makes 50 + 12 = 62 and fits. The comparison keeps
    // the unsigned subtraction from wrapping below zero.
    if (present && fsw_getSize(&replaced, full) >= 0 && bytes >= replaced) bytes -= replaced;
    // The count binds new names only: with a limit of 100 and 100 files present, an existing name
    // may still be replaced, but a further one is refused.
    if (!present && m_MaxFiles != 0 && files >= m_MaxFiles) return kWireFull;
    if (bytes + size > m_MaxFolderBytes) return kWireFull;
    if (fsw_checkRoom(dir, size) < 0) return kWireFull;
    return 0;
}

kerr_t DirectorySynchronizer::admit(const char* path, uint32_t size) {
    const kerr_t r = admitFile(path, size);
    // A file the peer has and this end refuses: the two differ.
    if (r != 0 && path != nullptr && m_State == SS_SYNCHRONIZING) unsettle(path);
    return r;
}

// Walks the items of m_Dir. The answer matters beyond presence: startFile() and feed() treat a
// name not found here as a removal to send.
bool DirectorySynchronizer::isFile(const char* name) const {
    if (name == nullptr) return false;
    for (const FILECACHE::VDirTreeItem* item : m_Dir)
        if (item->isFile() && item->name() == name) return true;
    return false;
}

// For items a, a folder and b, "a" leads to "b", "b" leads to the empty string, and null leads to
// "a". The copy returned stays valid when the directory's items change.
std::string DirectorySynchronizer::nextFile(const char* after) const {
    auto it = m_Dir.begin();
    if (after != nullptr) {
        for (; it != m_Dir.end(); ++it)
            if ((*it)->name() == after) break;
        // The file the cursor stood on may have been deleted meanwhile. Its place is then lost, so
        // the walk starts over: some files may go twice, but none is left out.
        if (it == m_Dir.end()) it = m_Dir.begin();
        else ++it;
    }
    for (; it != m_Dir.end(); ++it)
        if ((*it)->isFile()) return (*it)->name();
    return std::string();
}

// Walks like nextFile() but returns a pointer into the item's own name, so it holds only while
// that item stays in m_Dir. Null marks the end.
const char* DirectorySynchronizer::getAssociationName(const char* after) const {
    auto it = m_Dir.begin();
    if (after != nullptr) {
        auto found = m_Dir.begin();
        for (; found != m_Dir.end(); ++found)
            if ((*found)->name() == after) break;
        if (found != m_Dir.end()) it = ++found;
    }
    for (; it != m_Dir.end(); ++it)
        if ((*it)->isFile()) return (*it)->name().c_str();
    return nullptr;
}

// Not const, because the time stamp memory may drop a record when asked. The filter comes first,
// so a filtered name leaves that memory untouched.
bool DirectorySynchronizer::isKeptBack(const char* name) {
    return (m_Filter != nullptr && m_Filter->isSendFiltered(name)) ||
           (m_Received != nullptr && m_Received->isReceivedItem(name));
}

kerr_t DirectorySynchronizer::appendToList(const char* name, bool atFront) {
    try {
        // The name is owed from the moment it is queued, even if it already waits in the list;
        // notifyFileComplete() takes it out again once both ends agree.
        m_Owed.insert(name);
    } catch (...) {
        return kFail;
    }
    for (auto it = m_SendList.begin(); it != m_SendList.end(); ++it) {
        if (*it != name) continue;
        // One entry is enough for several changes, since feed() sends what the folder holds when
        // the name's turn comes, not what it held when queued.
        if (!atFront) return KEPT_BACK;
        // splice moves the existing node without allocating, so bringing a name forward cannot
        // fail.
        m_SendList.splice(m_SendList.begin(), m_SendList, it);
        return 0;
    }
    try {
        if (atFront) m_SendList.emplace_front(name);
        else m_SendList.emplace_back(name);
    } catch (...) {
        return kFail;
    }
    return 0;
}

// Takes a name off the send list once the peer's version has arrived, since sending it now would
// only return the peer's own file. The first match ends the search because appendToList() does not
// add a name twice.
void DirectorySynchronizer::memorizeReceiving(const char* name) {
    for (auto it = m_SendList.begin(); it != m_SendList.end(); ++it)
        if (*it == name) {
            m_SendList.erase(it);
            return;
        }
}

bool DirectorySynchronizer::isInitialPassDone() const {
    if (m_State != SS_SYNCHRONIZING || !m_Pushing || m_FileGivenUp || !m_Cursor.empty() || !m_SendList.empty())
        return false;
    // An empty cursor and list only say that everything was started. A transferer with a path or
    // with output pending still has something to deliver.
    for (uint32_t i = 0; i < m_Count; ++i)
        if (m_Transferers[i].currentPath()[0] != 0 || m_Transferers[i].isSendPending()) return false;
    return true;
}

bool DirectorySynchronizer::isPassFile(const FILECACHE::VDirTreeItem& item) const {
    return item.isFile() && !FileTransferer::isTmpFile(item.name().c_str()) &&
           (m_Filter == nullptr || !m_Filter->isSendFiltered(item.name().c_str()));
}

uint32_t DirectorySynchronizer::getRequestedFileNum(bool firstPass) const {
    if (!firstPass) {
        // The changed file on its way counts until the peer has taken it.
        uint32_t n = (uint32_t)m_SendList.size();
        for (uint32_t i = 0; i < m_Count; ++i)
            if (carriesLaterFile(i)) ++n;
        return n;
    }
    // Only what the pass sends counts: no folder, temporary or filtered name.
    uint32_t n = 0;
    if (m_State == SS_STARTING && m_PushAnnounced) {
        // Announced, not yet under way: every file is still to go.
        for (const FILECACHE::VDirTreeItem* item : m_Dir)
            if (isPassFile(*item)) ++n;
        return n;
    }
    // The file on its way counts until the peer has taken it.
    for (uint32_t i = 0; i < m_Count; ++i)
        if (carriesFirstPassFile(i)) ++n;
    if (m_Cursor.empty()) return n;
    // The cursor names the next file to start, so counting includes it: with files a, b, c and d,
    // b on its way and the cursor at c, the result is 1 + 2 = 3.
    bool counting = false;
    for (const FILECACHE::VDirTreeItem* item : m_Dir) {
        if (item->name() == m_Cursor) counting = true;
        if (counting && isPassFile(*item)) ++n;
    }
    return n;
}

kerr_t DirectorySynchronizer::getTransferringFileInfo(const char** name, bool* receiving, uint32_t* total,
                                                      uint32_t* done) const {
    // receiving may be null, the other three may not. The first busy transferer by index is the
    // one reported; when none is busy the result is an empty name, zeros and success.
    if (name == nullptr || total == nullptr || done == nullptr) return kArg;
    if (!isReady()) return kState;
    for (uint32_t i = 0; i < m_Count; ++i) {
        if (m_Transferers[i].currentPath()[0] == 0) continue;
        *name = m_Transferers[i].currentPath();
        return m_Transferers[i].getProgress(receiving, total, done);
    }
    *name = "";
    if (receiving != nullptr) *receiving = false;
    *total = 0;
    *done = 0;
    return 0;
}

// An empty path alone does not make a transferer free: it may still have a message waiting to go
// out, and a new file must not start before that.
FileTransferer* DirectorySynchronizer::getFreeTransferer() const {
    for (uint32_t i = 0; i < m_Count; ++i)
        if (m_Transferers[i].currentPath()[0] == 0 && !m_Transferers[i].isSendPending()) return &m_Transferers[i];
    return nullptr;
}

// ---------------------------------------------------------------- requests

// The watch starts again from the folder as it is now. What it went through
// before this synchronisation (cleared for it, or changed while apart) is
// no change of this end: the first pass makes up for it. A watch kept from
// the last link would report that clearing as removals once a period of
// this thread gets to look, and the peer would delete its files.
void DirectorySynchronizer::startWatching() {
    if (m_Dir.isWatching()) (void)m_Dir.stopWatching();
    // A watch that fails to start is logged and does not stop the synchronisation: files can still
    // be transferred, but periodicHandle() then looks for no changes.
    if (m_Dir.startWatching(this, true) < 0) K_LOG("[E] DirectorySynchronizer - %s cannot be watched\n", m_Dir.name().c_str());
}

// Takes an action only into an empty queue, for requests this end begins itself. Answers go
// through reply(), which may queue behind others.
kerr_t DirectorySynchronizer::changeAction(uint32_t command, uint32_t tag, uint32_t answer) {
    if (!m_Actions.empty()) return kPending;
    try {
        m_Actions.push_back({command, tag, answer});
    } catch (...) {
        return kFail;
    }
    return 0;
}

// Sets the state and nothing more: no message goes to the peer, and the lists, the cursor and the
// watch stay as they are.
kerr_t DirectorySynchronizer::changeSyncStatus(uint32_t state) {
    if (state > SS_STOPPING) return kArg;
    m_State = state;
    m_CancelTransfers = false;
    return 0;
}

// With request true this end asks the peer to push its folder, and the peer replies with its own
// START. With request false this end announces its push, and its first pass begins when START is
// answered.
kerr_t DirectorySynchronizer::start(bool request) {
    if (!isReady() || !isSendable()) return kState;
    // The empty queue is required here because changeAction() below would refuse a second action,
    // and by then the state would already have moved.
    if (m_State != SS_IDLE || !m_Actions.empty()) return kPending;
    startWatching();
    m_State = SS_STARTING;
    m_CancelTransfers = false;
    m_Pushing = false;
    m_FileGivenUp = false;
    // Its first pass, or the peer's, makes up for what the last link owed.
    m_Owed.clear();
    m_Unsettled.clear();
    kerr_t r = changeAction(request ? DirProto::CMD_REQ_DIR_SYNC : DirProto::CMD_START_DIR_SYNC, m_Tag, 0);
    if (r < 0) return r;
    m_PushAnnounced = !request;
    (void)writeRequest();
    return 0;
}

kerr_t DirectorySynchronizer::stop() {
    if (!isReady() || !isSendable()) return kState;
    if (m_State == SS_IDLE || m_State == SS_STOPPING) return 0;
    // The state leaves SYNCHRONIZING before anything is cancelled, so the outcome callbacks ignore
    // the cancelled files and do not queue them again.
    m_State = SS_STOPPING;
    m_PushAnnounced = false;
    if (m_Dir.isWatching()) (void)m_Dir.stopWatching();
    m_Cursor.clear();
    m_SendList.clear();
    // Waiting actions are dropped first, otherwise changeAction() would return kPending and FINISH
    // would not be queued.
    m_Actions.clear();
    (void)changeAction(DirProto::CMD_FINISH_DIR_SYNC, m_Tag, 0);
    (void)writeRequest();
    // Only a mark: periodicHandle() does the cancelling and moves on to IDLE when no transferer
    // holds a path any more.
    m_CancelTransfers = true;
    return 0;
}

// Starts a single file at once, past the send list and the one-start-per-period rule. Without
// receive, a name absent from the folder goes out as a removal; kPending means that no transferer
// is free.
kerr_t DirectorySynchronizer::synchronizeFile(bool receive, const char* name) {
    if (name == nullptr) return kArg;
    FileTransferer* t = getFreeTransferer();
    if (t == nullptr) return kPending;
    if (receive || isFile(name)) return t->transfer(receive, name);
    return t->remove(name);
}

kerr_t DirectorySynchronizer::reserveSending(const char* name, bool atFront) {
    if (name == nullptr) return kArg;
    if (FileTransferer::isTmpFile(name) || isKeptBack(name)) return KEPT_BACK;
    return appendToList(name, atFront);
}

kerr_t DirectorySynchronizer::stopFiles() {
    for (uint32_t i = 0; i < m_Count; ++i) (void)m_Transferers[i].cancel();
    return 0;
}

// Drops what had not started yet. Files already on a transferer run on, and the state does not
// change.
kerr_t DirectorySynchronizer::stopDirectory() {
    m_Cursor.clear();
    m_SendList.clear();
    return 0;
}

// --------------------------------------------------------------- periodics

kerr_t DirectorySynchronizer::startFile(FileTransferer& t, const std::string& name) {
    return isFile(name.c_str()) ? t.transfer(false, name.c_str()) : t.remove(name.c_str());
}

kerr_t DirectorySynchronizer::feed(uint32_t i) {
    FileTransferer& t = m_Transferers[i];
    Start& start = m_Starts[i];
    // The started flag is needed because m_Period and a fresh Start both begin at 0, which would
    // look like a start already made. Periods are compared for equality only, so a wrap of the
    // counter does no harm.
    if (m_State != SS_SYNCHRONIZING || (start.started && start.period == m_Period) || t.currentPath()[0] != 0 ||
        t.isSendPending())
        return 0;
    // First pass, in directory order. Temporary and filtered names are not
    // sent; a file that cannot start waits behind the others.
    while (!m_Cursor.empty()) {
        // Copied, because m_Cursor is overwritten below while the name is still needed.
        const std::string name = m_Cursor;
        const bool skip = FileTransferer::isTmpFile(name.c_str()) ||
                          (m_Filter != nullptr && m_Filter->isSendFiltered(name.c_str()));
        const kerr_t r = skip ? 0 : startFile(t, name);
        // The cursor moves on even when the start failed, so one file that cannot start does not
        // hold up the rest of the pass.
        m_Cursor = nextFile(name.c_str());
        if (r < 0) {
            (void)appendToList(name.c_str(), false);
            return r;
        }
        if (!skip) {
            // Keeping the name marks this transfer as part of the first pass;
            // carriesFirstPassFile() later compares it with what the transferer carries.
            start = {m_Period, true, name};
            return 1;
        }
    }
    if (m_SendList.empty()) return 0;
    // A file queued goes before any removal: a scene replaced arrives as a
    // new file and the old one's removal, and the peer must never have the
    // old one gone before the new one is there whole.
    auto next = m_SendList.begin();
    while (next != m_SendList.end() && !isFile(next->c_str())) ++next;
    // Only removals are queued. They wait while another transferer is sending: with "old" deleted
    // and "new" added, "new" starts first and the removal of "old" is held until that transfer is
    // over.
    if (next == m_SendList.end()) {
        next = m_SendList.begin();
        for (uint32_t j = 0; j < m_Count; ++j)
            if (j != i && m_Transferers[j].getStatus() == FILE_TRANS_SENDING &&
                m_Transferers[j].currentPath()[0] != 0)
                return 0;
    }
    // The string lives in the list node, so it is copied before erase destroys it.
    const std::string name = *next;
    m_SendList.erase(next);
    const kerr_t r = startFile(t, name);
    if (r < 0) {
        // A name that could not start goes to the back, giving the others their turn; it stays in
        // m_Owed throughout.
        m_SendList.push_back(name);
        return r;
    }
    m_LaterPush = name;
    // The empty name says that this start does not belong to the first pass, replacing any pass
    // file recorded earlier for this transferer.
    start = {m_Period, true, std::string()};
    return 1;
}

// Wider than carriesLaterFile(): the name is not compared with m_LaterPush, so a file sent through
// synchronizeFile() can count as well.
bool DirectorySynchronizer::hasChangesToSend() const {
    if (!m_SendList.empty()) return true;
    for (uint32_t i = 0; i < m_Count; ++i) {
        const FileTransStatus status = m_Transferers[i].getStatus();
        if ((status == FILE_TRANS_SENDING || status == FILE_TRANS_REMOVING) && !carriesFirstPassFile(i)) return true;
    }
    return false;
}

bool DirectorySynchronizer::carriesLaterFile(uint32_t i) const {
    const FileTransStatus status = m_Transferers[i].getStatus();
    return m_Transferers[i].currentPath()[0] != 0 &&
           (status == FILE_TRANS_SENDING || status == FILE_TRANS_REMOVING) && !carriesFirstPassFile(i) &&
           m_LaterPush == m_Transferers[i].currentPath();
}

// The record in m_Starts outlives the transfer, so a stored name proves nothing by itself.
// Direction and current path must match too, or a later file on the same transferer would be taken
// for one of the pass.
bool DirectorySynchronizer::carriesFirstPassFile(uint32_t i) const {
    const FileTransferer& t = m_Transferers[i];
    const FileTransStatus status = t.getStatus();
    return !m_Starts[i].firstPassFile.empty() && (status == FILE_TRANS_SENDING || status == FILE_TRANS_REMOVING) &&
           m_Starts[i].firstPassFile == t.currentPath();
}

// The index is found by address, since feed() needs it to pair the transferer with its Start. A
// failed start needs no handling here because feed() has put the name back on the list.
void DirectorySynchronizer::transfererFree(FileTransferer& transferer) {
    if (!isReady()) return;
    for (uint32_t i = 0; i < m_Count; ++i)
        if (&m_Transferers[i] == &transferer) (void)feed(i);
}

kerr_t DirectorySynchronizer::periodicHandle(uint32_t ms) {
    if (!isReady()) return kState;
    // The new period comes first and lifts the one-start limit. The transferers then run, the
    // watch fills the send list, and feeding comes after both, so a change found now can go out on
    // a transferer freed in this same call.
    ++m_Period;
    for (uint32_t i = 0; i < m_Count; ++i) (void)m_Transferers[i].periodicHandle(ms);
    // A test may hold the folder's looks ("look:<name>"): the watch gathers
    // what changes meanwhile and compares it once let go.
    if (m_Dir.isWatching() && !KLIB::holding("look:", m_Dir.name().c_str())) (void)m_Dir.checkModification();

    // Reached by this end's stop() and by the peer's FINISH alike. IDLE waits until no transferer
    // holds a path, which may take several periods after the cancel.
    if (m_State == SS_STOPPING) {
        if (m_CancelTransfers) {
            (void)stopFiles();
            m_CancelTransfers = false;
        }
        bool busy = false;
        for (uint32_t i = 0; i < m_Count; ++i) busy = busy || m_Transferers[i].currentPath()[0] != 0;
        if (!busy) m_State = SS_IDLE;
    }

    // A file that cannot start ends this period's starts.
    for (uint32_t i = 0; i < m_Count && m_State == SS_SYNCHRONIZING; ++i)
        if (feed(i) < 0) break;
    // Must stay behind the look at the folder above: receptions since the last period are
    // recognised as echoes by that look, and only then may their names be forgotten.
    if (m_Received != nullptr && m_Received->isForgettable()) m_Received->clear();
    return 0;
}

// ------------------------------------------------------------ change reports

void DirectorySynchronizer::onDirStatusChanged(ChangeReason reason, const char* name) {
    m_LastChange = 0;
    if (!isReady()) {
        m_LastChange = kState;
        return;
    }
    if (name == nullptr || FileTransferer::isTmpFile(name) || m_State != SS_SYNCHRONIZING) return;
    switch (reason) {
    case REASON_ADDED:
    case REASON_MODIFIED:
        // A folder, or a name that has already left the directory again, is nothing to send.
        if (!isFile(name)) return;
        m_LastChange = isKeptBack(name) ? KEPT_BACK : appendToList(name, false);
        return;
    case REASON_REMOVED:
        // A removal is queued by name like any change. If the file is back when its turn comes,
        // startFile() sends the file instead of the removal.
        m_LastChange = isKeptBack(name) ? KEPT_BACK : appendToList(name, false);
        K_LOG("[i] ------ %s deleted [%d]ms\n", KLIB::LogText(name).c_str(), (int)get1msCount());
        return;
    default:
        return;
    }
}

// ------------------------------------------------------------- file outcomes

void DirectorySynchronizer::notifyObserver() {
    if (m_Observer != nullptr) m_Observer->notify(*this);
}

kerr_t DirectorySynchronizer::notifyFileComplete(const char* name, FileTransStatus status) {
    if (name == nullptr) return kArg;
    if (m_State != SS_SYNCHRONIZING) return 0;
    KLIB::stopPoint("dir:", m_Dir.name().c_str());
    // Both ends hold the same for this name now: this end's own change has
    // reached the peer, or the peer's has replaced it here.
    m_Unsettled.erase(name);
    m_Owed.erase(name);
    if (status == FILE_TRANS_RECEIVING || status == FILE_TRANS_REMOVING) {
        memorizeReceiving(name);
        // With time stamps, this records the date the file has at this moment, or an empty one
        // when it is gone; the watch's later report is measured against it.
        if (m_Received != nullptr) (void)m_Received->append(name);
        // The peer holds this file now. Should it go here before the watch
        // looks again (a scene stored over at once, a library item
        // replaced), it is in neither of the watch's snapshots and its
        // removal would reach no one: the watch is told to look at it.
        if (status == FILE_TRANS_RECEIVING) m_Dir.watchEntry(name);
        ++m_ReceivedFiles;
        KLIB::stopPoint(status == FILE_TRANS_RECEIVING ? "received:" : "removed:", m_Dir.name().c_str());
    }
    notifyObserver();
    return 0;
}

kerr_t DirectorySynchronizer::notifyFileFailure(const char* name, FileTransStatus status, kerr_t code) {
    if (name == nullptr) return kArg;
    if (code >= 0 || m_State != SS_SYNCHRONIZING) return 0;
    // A file the peer asked to remove that is not here is as removed.
    if (status == FILE_TRANS_REMOVING && code == FileTransferer::kFileNotFound)
        m_Unsettled.erase(name);
    else
        unsettle(name);
    if (status == FILE_TRANS_SENDING) {
        // Dropping the top bit leaves the bare code: 0x80002001 becomes 0x2001 and the file is
        // tried again, while 0x80002008, the size refusal of admitFile(), becomes 0x2008 and the
        // file is given up. Code 5 is retried only by a client unit.
        const uint32_t low = (uint32_t)code & 0x7FFFFFFF;
        const bool again = low == 2 || low == 4 || low == 0x2001 || (low == 5 && m_ClientUnit);
        if (again && !isKeptBack(name))
            (void)appendToList(name, true);
        else
            m_FileGivenUp = true;
    }
    notifyObserver();
    return 0;
}

void DirectorySynchronizer::notifyFileAbandoned(const char* name, FileTransStatus status) {
    if (name == nullptr || m_State != SS_SYNCHRONIZING ||
        (status != FILE_TRANS_SENDING && status != FILE_TRANS_RECEIVING))
        return;
    unsettle(name);
    // A file given up for want of an answer (the link stalled) goes again
    // first, for as long as the link lives: the peer holds its old form, or
    // nothing, until it has come whole.
    if (status == FILE_TRANS_SENDING) {
        if (!isKeptBack(name))
            (void)appendToList(name, true);
        else
            m_FileGivenUp = true;
    }
    notifyObserver();
}

void DirectorySynchronizer::unsettle(const char* name) {
    // Without memory the name is just not recorded: unsettledFileCount() then lacks it, but the
    // transfer's outcome is still handled.
    try {
        m_Unsettled.insert(name);
    } catch (...) {
    }
}

void DirectorySynchronizer::notifyFileProgress(const char* name, FileTransStatus status) {
    if (status == FILE_TRANS_SENDING && name != nullptr && m_LaterPush == name) KLIB::stopPoint("push:", m_Dir.name().c_str());
    if (status == FILE_TRANS_RECEIVING && m_State == SS_SYNCHRONIZING) KLIB::stopPoint("receive:", m_Dir.name().c_str());
}

// -------------------------------------------------------------------- port

kerr_t DirectorySynchronizer::eventReset() {
    // Clears what belonged to the link. The watch is left running, as startWatching() restarts it
    // for the next synchronisation, and the transferers are not touched here.
    m_State = SS_IDLE;
    m_Pushing = false;
    m_PushAnnounced = false;
    // Without this, a file recorded on the last link could be counted as part of the next first
    // pass.
    for (uint32_t i = 0; i < m_Count; ++i) m_Starts[i] = Start();
    m_FileGivenUp = false;
    m_Unsettled.clear();
    m_ReceivedFiles = 0;
    m_LaterPush.clear();
    m_CancelTransfers = false;
    m_Actions.clear();
    m_SendList.clear();
    if (m_Received != nullptr) m_Received->clear();
    m_Cursor.clear();
    return 0;
}

kerr_t DirectorySynchronizer::eventSend(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, bool* more) {
    if (more != nullptr) *more = false;
    if (m_Actions.empty()) return 0;
    const PendingAction a = m_Actions.front();
    const char* name = m_Dir.name().c_str();
    const kerr_t r = DirProto::Encode(out, outCapacity, outLength, a.command, name, a.tag, a.answer);
    if (r < 0) {
        *outLength = 0;
        // Codes ending in 2 or 3 are passed on, so 0x80000002 returns as itself; an encoding
        // failure such as 0x80002005 becomes kState.
        const uint32_t low = (uint32_t)r & 0xFFFF;
        return low == 2 || low == 3 ? (kerr_t)(0x80000000u | low) : kState;
    }
    // Removed only after it was encoded, so an action that found no room stays at the front and is
    // tried again by the next call.
    m_Actions.pop_front();
    if (more != nullptr) *more = !m_Actions.empty();
    return 0;
}

kerr_t DirectorySynchronizer::reply(uint32_t command, uint32_t tag, uint32_t answer, uint8_t* out,
                                    uint32_t capacity, uint32_t* length) {
    // Answers keep their order: one behind waiting actions waits too. A
    // peer that keeps asking without reading would grow the queue without
    // end: beyond its bound the link goes.
    if (m_Actions.size() >= kMaxPendingActions) {
        K_LOG_PEER("[W] DirectorySynchronizer %s - %u answers wait unread; the link is dropped\n",
                   KLIB::LogText(m_Dir.name().c_str()).c_str(), (unsigned)m_Actions.size());
        return kFail;
    }
    // An answer goes straight into the caller's buffer only when nothing waits before it, as it
    // would otherwise overtake older ones.
    if (m_Actions.empty() && out != nullptr) {
        const kerr_t r = DirProto::Encode(out, capacity, length, command, m_Dir.name().c_str(), tag, answer);
        // Only a result that isRoom() accepts goes on to the queue, with the length set back to 0
        // so that no partial message is sent. Any other result ends here.
        if (!isRoom(r)) return r;
        *length = 0;
    }
    try {
        m_Actions.push_back({command, tag, answer});
    } catch (...) {
        return kFail;
    }
    return 0;
}

kerr_t DirectorySynchronizer::eventReceived(uint8_t* out, uint32_t outCapacity, uint32_t* outLength,
                                            const uint8_t* in, uint32_t inLength, uint8_t* flags) {
    if (flags != nullptr) *flags = 0;
    // Stands in for a missing length pointer, so the code below can write the length without
    // testing it.
    uint32_t ignored = 0;
    if (outLength == nullptr) outLength = &ignored;
    *outLength = 0;
    uint32_t command = 0;
    // A message whose command cannot be read, or one that comes before the object is ready, is
    // dropped without an answer and without an error.
    if (cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr) < 0 || !isReady()) return 0;
    uint32_t tag = 0, answer = 0;
    // Decoded once for every command, but judged in each case: a bad request is answered with the
    // error, a bad answer to a start or request counts as a refusal.
    const kerr_t d = DirProto::Decode(in, inLength, command, nullptr, &tag, &answer);
    kerr_t r = 0;
    switch (command) {
    case DirProto::CMD_START_DIR_SYNC:
        if (d < 0) {
            r = reply(DirProto::CMD_START_DIR_SYNC_ANSWER, tag, (uint32_t)cnpGetAnswer(d), out, outCapacity, outLength);
        } else if (m_State == SS_IDLE || m_State == SS_STARTING) {
            // STARTING is accepted as well as IDLE because a peer asked by CMD_REQ_DIR_SYNC
            // replies with START, and this end is already STARTING by then.
            m_State = SS_SYNCHRONIZING;
            m_PushAnnounced = false;
            m_CancelTransfers = false;
            m_ReceivedFiles = 0;
            // The peer's first pass makes up for what the last link owed it.
            m_Owed.clear();
            m_Unsettled.clear();
            startWatching();
            r = reply(DirProto::CMD_START_DIR_SYNC_ANSWER, tag, 0, out, outCapacity, outLength);
        } else {
            r = reply(DirProto::CMD_START_DIR_SYNC_ANSWER, tag, (uint32_t)kWireStartBusy, out, outCapacity, outLength);
        }
        break;
    case DirProto::CMD_START_DIR_SYNC_ANSWER:
        // An answer arriving after a stop or a reset belongs to an attempt that is over and must
        // not revive it.
        if (m_State != SS_STARTING) break;
        m_PushAnnounced = false;
        // The answer is unsigned on the wire; cast to kerr_t, a refusal such as 0x80000003 turns
        // negative and ends the attempt.
        if (d < 0 || (kerr_t)answer < 0) {
            m_State = SS_IDLE;
            break;
        }
        m_State = SS_SYNCHRONIZING;
        startWatching();
        // Taken after the watch has restarted, so changes made during the pass are reported and
        // queued. An empty folder gives an empty cursor, and the pass is over at once.
        m_Cursor = nextFile(nullptr);
        m_Pushing = true;
        m_FileGivenUp = false;
        break;
    case DirProto::CMD_REQ_DIR_SYNC:
        if (d < 0) {
            r = reply(DirProto::CMD_REQ_DIR_SYNC_ANSWER, tag, (uint32_t)cnpGetAnswer(d), out, outCapacity, outLength);
        } else if (m_State == SS_IDLE || m_State == SS_STARTING) {
            // A request makes this end the pushing one. It replies with START instead of a request
            // answer, and its first pass begins only when the peer answers that START.
            m_State = SS_STARTING;
            m_PushAnnounced = true;
            m_CancelTransfers = false;
            r = reply(DirProto::CMD_START_DIR_SYNC, tag, 0, out, outCapacity, outLength);
        } else {
            r = reply(DirProto::CMD_REQ_DIR_SYNC_ANSWER, tag, (uint32_t)kWireReqBusy, out, outCapacity, outLength);
        }
        break;
    case DirProto::CMD_REQ_DIR_SYNC_ANSWER:
        if (m_State != SS_STARTING) break;
        m_PushAnnounced = false;
        // This end sends such an answer only to refuse, since a request it accepts gets START in
        // reply; an answer that is not negative still counts as consent.
        m_State = d < 0 || (kerr_t)answer < 0 ? SS_IDLE : SS_SYNCHRONIZING;
        break;
    case DirProto::CMD_FINISH_DIR_SYNC:
        if (d < 0) {
            r = reply(DirProto::CMD_FINISH_DIR_SYNC_ANSWER, tag, (uint32_t)cnpGetAnswer(d), out, outCapacity, outLength);
            break;
        }
        m_PushAnnounced = false;
        // With files possibly under way, periodicHandle() has to cancel them before the state can
        // be IDLE. From any other state there is no first pass or queue to wind down, so IDLE
        // follows directly. Either way the peer gets its answer now, not when the transfers have
        // ended.
        if (m_State == SS_SYNCHRONIZING || m_State == SS_STOPPING) {
            m_State = SS_STOPPING;
            m_Cursor.clear();
            m_SendList.clear();
            m_CancelTransfers = true;
        } else {
            m_State = SS_IDLE;
        }
        r = reply(DirProto::CMD_FINISH_DIR_SYNC_ANSWER, tag, 0, out, outCapacity, outLength);
        break;
    // Nothing waits for this answer: after stop() the way to IDLE depends on the transferers
    // alone.
    case DirProto::CMD_FINISH_DIR_SYNC_ANSWER:
        break;
    default:
        break;
    }
    // An answer that found no place in the queue drops the link.
    return r == kFail ? kFail : 0;
}

}  // namespace ComControl
