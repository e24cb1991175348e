#include "comctrl/Core/AbstractUnit.h"

#include <new>
#include <stdio.h>
#include <string.h>

#include "dbgc/dbgc_output.h"
#include "klib/klib_loglimit.h"
#include "vsock/PeerFilter.h"
#include "oswrap/oswrap.h"

namespace ComControl {

namespace {
uint32_t now() {
    uint32_t ms = 0;
    (void)oswrap_Get1msCount(&ms);
    return ms;
}
}  // namespace

AbstractUnit::AbstractUnit()
    : m_Initialized(false), m_UnitId(-1), m_PeerAddress(), m_Observer(nullptr), m_Stream(nullptr),
      m_LastReceivedSet(false), m_LastReceived(0), m_LastSentSet(false), m_LastSent(0), m_Events(nullptr),
      m_Mms(nullptr), m_Files(nullptr), m_Directories(nullptr), m_EventCount(0), m_MmsCount(0), m_FileCount(0),
      m_DirectoryCount(0), m_PortCount(0) {}

AbstractUnit::~AbstractUnit() {
    // The stream goes first: no component may be reached through it after.
    delete m_Stream;
    delete[] m_Events;
    delete[] m_Mms;
    delete[] m_Files;
    delete[] m_Directories;
}

kerr_t AbstractUnit::initialize(int unitId, uint32_t events, uint32_t mms, uint32_t files, uint32_t directories,
                                IUnitConnectObserver& observer, uint32_t bufferSize) {
    if (m_Initialized) return UNIT_ALREADY;
    if (unitId < 0) return UNIT_E_PARAM;
    const uint64_t ports = (uint64_t)events + mms + files + 2ull * directories;
    if (ports > 0xFFFFFFFFull) return UNIT_E_PARAM;
    m_UnitId = unitId;
    m_EventCount = events;
    m_MmsCount = mms;
    m_FileCount = files;
    m_DirectoryCount = directories;
    m_PortCount = (uint32_t)ports;
    if (m_Stream == nullptr) {
        m_Stream = new (std::nothrow) ESP(m_PortCount, bufferSize);
        if (m_Stream == nullptr) return UNIT_E_NOMEM;
    }
    if (events != 0 && m_Events == nullptr) m_Events = new (std::nothrow) EventMessenger[events];
    if (mms != 0 && m_Mms == nullptr) m_Mms = new (std::nothrow) MmsSynchronizer[mms];
    if (files != 0 && m_Files == nullptr) m_Files = new (std::nothrow) FileTransferer[files];
    if (directories != 0 && m_Directories == nullptr)
        m_Directories = new (std::nothrow) DirectorySynchronizer[directories];
    if ((events != 0 && m_Events == nullptr) || (mms != 0 && m_Mms == nullptr) ||
        (files != 0 && m_Files == nullptr) || (directories != 0 && m_Directories == nullptr))
        return UNIT_E_NOMEM;

    const bool serverSide = !isServerUnit();
    for (uint32_t i = 0; i < events; ++i) (void)m_Events[i].initialize(serverSide, this);
    for (uint32_t i = 0; i < mms; ++i) (void)m_Mms[i].initialize(serverSide, this);
    for (uint32_t i = 0; i < files; ++i) (void)m_Files[i].initialize(serverSide, *this, unitId);
    for (uint32_t i = 0; i < directories; ++i) {
        if (m_Directories[i].initialize(serverSide, *this, unitId, 1) < 0) return UNIT_E_NOMEM;
    }
    m_Observer = &observer;
    m_Initialized = true;
    return 0;
}

// ----------------------------------------------------------------- mappings

kerr_t AbstractUnit::fromUnitComponentErr(kerr_t code) {
    if (code >= 0) return 0;
    switch ((uint32_t)code) {
    case 0x80000001: return (kerr_t)0x80000002;
    case 0x80000002: return (kerr_t)0x80000005;
    case 0x80000003: return (kerr_t)0x80000008;
    case 0x80000004: return (kerr_t)0x8000000F;
    case 0x80000005: return (kerr_t)0x80000007;
    case 0x80000006: return (kerr_t)0x80000009;
    default: return (kerr_t)0x8000000F;
    }
}

kerr_t AbstractUnit::fromVComErr(kerr_t code) {
    if (code >= 0) return 0;
    switch ((uint32_t)code & 0x7FFFFFFFu) {
    case 3:
    case 4: return (kerr_t)0x80000008;
    case 5: return (kerr_t)0x80000006;
    case 0x80: return (kerr_t)0x80000002;
    case 0x81: return (kerr_t)0x80000007;
    case 0x82: return (kerr_t)0x80000004;
    case 0x83: return (kerr_t)0x80000005;
    default: return (kerr_t)0x8000000F;
    }
}

bool AbstractUnit::getFromTarget(uint32_t direction) const {
    return isServerUnit() ? direction == SYNC_SERVER_TO_CLIENT : direction == SYNC_CLIENT_TO_SERVER;
}

SyncDirection AbstractUnit::getDirection(bool receiving) const {
    if (isServerUnit()) return receiving ? SYNC_SERVER_TO_CLIENT : SYNC_CLIENT_TO_SERVER;
    return receiving ? SYNC_CLIENT_TO_SERVER : SYNC_SERVER_TO_CLIENT;
}

// ---------------------------------------------------------------- components

EventMessenger* AbstractUnit::event(uint32_t index) const {
    return m_Initialized && index < m_EventCount ? &m_Events[index] : nullptr;
}
MmsSynchronizer* AbstractUnit::mms(uint32_t index) const {
    return m_Initialized && index < m_MmsCount ? &m_Mms[index] : nullptr;
}
FileTransferer* AbstractUnit::file(uint32_t index) const {
    return m_Initialized && index < m_FileCount ? &m_Files[index] : nullptr;
}
DirectorySynchronizer* AbstractUnit::directory(uint32_t index) const {
    return m_Initialized && index < m_DirectoryCount ? &m_Directories[index] : nullptr;
}

const UnitComponent* AbstractUnit::component(uint32_t index) const {
    if (!m_Initialized || index >= m_PortCount) return nullptr;
    if (index < m_EventCount) return &m_Events[index];
    index -= m_EventCount;
    if (index < m_MmsCount) return &m_Mms[index];
    index -= m_MmsCount;
    if (index < m_FileCount) return &m_Files[index];
    index -= m_FileCount;
    DirectorySynchronizer& d = m_Directories[index / 2];
    if (index % 2 == 0) return &d;
    return d.transferer(0);
}

UnitComponent* AbstractUnit::component(uint32_t index) {
    return const_cast<UnitComponent*>(static_cast<const AbstractUnit*>(this)->component(index));
}

void AbstractUnit::notify(const UnitComponent& c) {
    for (uint32_t i = 0; i < m_MmsCount; ++i) {
        if (&c != &m_Mms[i]) continue;
        (void)dbgPrintf("--------------------------------%s\n", m_Mms[i].name());
        if (m_Observer != nullptr) m_Observer->unitStateChanged(m_UnitId);
        return;
    }
    for (uint32_t i = 0; i < m_DirectoryCount; ++i) {
        if (&c != &m_Directories[i]) continue;
        if (m_Observer != nullptr) m_Observer->unitStateChanged(m_UnitId);
        return;
    }
}

kerr_t AbstractUnit::notifyPrmChanged() {
    for (uint32_t i = 0; i < m_MmsCount; ++i) (void)m_Mms[i].notify();
    return 0;
}

kerr_t AbstractUnit::periodicHandle(uint32_t elapsedMs) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    KLIB::LogSource source(logSource());
    for (uint32_t i = 0; i < m_EventCount; ++i) (void)m_Events[i].periodicHandle(elapsedMs);
    // Parameter synchronisers are ticked too: an association or analysis
    // whose peer never answers would otherwise stay busy for ever.
    for (uint32_t i = 0; i < m_MmsCount; ++i) (void)m_Mms[i].periodicHandle(elapsedMs);
    for (uint32_t i = 0; i < m_FileCount; ++i) (void)m_Files[i].periodicHandle(elapsedMs);
    for (uint32_t i = 0; i < m_DirectoryCount; ++i) (void)m_Directories[i].periodicHandle(elapsedMs);
    offerPending();
    return 0;
}

// ------------------------------------------------------------------- clocks

uint32_t AbstractUnit::logSource() const { return OSSUPPORT::ipv4Of(m_PeerAddress); }

void AbstractUnit::markReceived() {
    m_LastReceivedSet = true;
    m_LastReceived = now();
}
void AbstractUnit::markSent() {
    m_LastSentSet = true;
    m_LastSent = now();
}
void AbstractUnit::clearLastEvents() {
    m_LastReceivedSet = false;
    m_LastReceived = 0;
    m_LastSentSet = false;
    m_LastSent = 0;
}
uint32_t AbstractUnit::lastReceivedTime() const { return m_LastReceivedSet ? m_LastReceived : now(); }
uint32_t AbstractUnit::lastSentTime() const { return m_LastSentSet ? m_LastSent : now(); }
uint32_t AbstractUnit::msSinceReceived(uint32_t at) const {
    return m_LastReceivedSet && (int32_t)(at - m_LastReceived) > 0 ? at - m_LastReceived : 0;
}
uint32_t AbstractUnit::msSinceSent(uint32_t at) const {
    return m_LastSentSet && (int32_t)(at - m_LastSent) > 0 ? at - m_LastSent : 0;
}

// ------------------------------------------------------------ stream binding

kerr_t AbstractUnit::connectedAction() {
    for (uint32_t i = 0; i < m_PortCount; ++i) {
        UnitComponent* c = component(i);
        if (c == nullptr) continue;
        (void)c->setPort(m_Stream);
        if (m_Stream->registerVPortObserver(i, c->portname(), c) < 0 || m_Stream->openPort(i) < 0)
            return UNIT_E_ATTACH;
    }
    return 0;
}

kerr_t AbstractUnit::disconnectedAction() {
    kerr_t r = 0;
    for (uint32_t i = 0; i < m_PortCount && r == 0; ++i) {
        UnitComponent* c = component(i);
        if (c == nullptr) continue;
        if (m_Stream->closePort(i) < 0 || m_Stream->registerVPortObserver(i, c->portname(), nullptr) < 0)
            r = UNIT_E_ATTACH;
        (void)c->setPort(nullptr);
    }
    m_Stream->setCorePort(nullptr);
    return r;
}

void AbstractUnit::offerPending() {
    for (uint32_t i = 0; i < m_PortCount; ++i) {
        UnitComponent* c = component(i);
        if (c == nullptr || !c->isSendable()) continue;
        bool pending = false;
        if (i < m_EventCount) {
            pending = m_Events[i].isSendPending();
        } else if (i < m_EventCount + m_MmsCount) {
            MmsSynchronizer& s = m_Mms[i - m_EventCount];
            pending = s.isSendPending();
        } else if (i < m_EventCount + m_MmsCount + m_FileCount) {
            pending = m_Files[i - m_EventCount - m_MmsCount].isSendPending();
        } else {
            const uint32_t j = i - m_EventCount - m_MmsCount - m_FileCount;
            pending = j % 2 == 0 ? m_Directories[j / 2].isSendPending()
                                 : m_Directories[j / 2].transferer(0)->isSendPending();
        }
        if (pending) (void)c->writeRequest();
        // A write request may have dropped the link.
        if (!c->isSendable()) return;
    }
}

void AbstractUnit::streamReceived() {
    (void)m_Stream->onReceived();
    offerPending();
}

void AbstractUnit::streamSent() {
    (void)m_Stream->onSent();
    offerPending();
}

// ------------------------------------------------------------------- naming

kerr_t AbstractUnit::setPortName(UnitComponent* target, char kind, const char* name) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    if (target == nullptr || name == nullptr || strnlen(name, 4) > 3) return UNIT_E_PARAM;
    char full[5] = {kind, 0, 0, 0, 0};
    memcpy(full + 1, name, strnlen(name, 3));
    return fromUnitComponentErr(target->setPortName(full));
}

kerr_t AbstractUnit::setEventPortName(uint32_t index, const char* name) {
    return setPortName(event(index), 'E', name);
}
kerr_t AbstractUnit::setMmsPortName(uint32_t index, const char* name) { return setPortName(mms(index), 'M', name); }
kerr_t AbstractUnit::setFilePortName(uint32_t index, const char* name) {
    return setPortName(file(index), 'F', name);
}
kerr_t AbstractUnit::setDirectoryPortName(uint32_t index, const char* name) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    if (index > 255) return UNIT_E_PARAM;
    DirectorySynchronizer* d = directory(index);
    kerr_t r = setPortName(d, 'D', name);
    if (r != 0) return r;
    char own[5] = {};
    (void)snprintf(own, sizeof own, "d%02X%01X", (unsigned)index, 0u);
    return fromUnitComponentErr(d->transferer(0)->setPortName(own));
}

// --------------------------------------------------------------- forwarding

#define UNIT_TAKE(kind, index)                 \
    if (!m_Initialized) return UNIT_E_NOTINIT; \
    auto* c = kind(index);                     \
    if (c == nullptr) return UNIT_E_PARAM

kerr_t AbstractUnit::registEventExecutor(uint32_t index, const char* name, IEventExecutor* executor, uint32_t tag) {
    UNIT_TAKE(event, index);
    return fromUnitComponentErr(c->setExecutor(name, executor, tag));
}
IEventExecutor* AbstractUnit::getEventExecutor(uint32_t index) const {
    EventMessenger* c = event(index);
    return c != nullptr ? c->getExecutor() : nullptr;
}
kerr_t AbstractUnit::sendEvent(uint32_t index, uint32_t value, const char* name, const char* text) {
    UNIT_TAKE(event, index);
    return fromUnitComponentErr(c->send(value, name, text));
}

kerr_t AbstractUnit::registMms(uint32_t index, const char* name, DeviceControl::IFacade* facade,
                               const uint8_t* filter, uint32_t filterSize, uint32_t tag) {
    UNIT_TAKE(mms, index);
    return fromUnitComponentErr(c->setFacade(name, facade, filter, filterSize, tag));
}
DeviceControl::IFacade* AbstractUnit::getMms(uint32_t index) const {
    MmsSynchronizer* c = mms(index);
    return c != nullptr ? c->getFacade() : nullptr;
}
kerr_t AbstractUnit::synchronizeMms(uint32_t index, uint32_t direction) {
    UNIT_TAKE(mms, index);
    if (direction != SYNC_CLIENT_TO_SERVER && direction != SYNC_SERVER_TO_CLIENT) return UNIT_E_PARAM;
    return fromUnitComponentErr(c->synchronize(getFromTarget(direction)));
}
kerr_t AbstractUnit::synchronizeMmsWithoutDump(uint32_t index) {
    UNIT_TAKE(mms, index);
    return fromUnitComponentErr(c->synchronizeWithoutDump());
}
kerr_t AbstractUnit::asynchronizeMms(uint32_t index) {
    UNIT_TAKE(mms, index);
    return fromUnitComponentErr(c->asynchronize());
}
kerr_t AbstractUnit::analyzeMms(uint32_t index) {
    UNIT_TAKE(mms, index);
    return fromUnitComponentErr(c->analyze());
}
kerr_t AbstractUnit::transferAllParamMms(uint32_t index) {
    UNIT_TAKE(mms, index);
    return fromUnitComponentErr(c->transferAllParam());
}
bool AbstractUnit::isSynchronizedMms(uint32_t index) const {
    MmsSynchronizer* c = mms(index);
    return c != nullptr && c->syncStatus() == MMS_SYNC_ASSOCIATED;
}
kerr_t AbstractUnit::mmsSyncStatus(uint32_t index, uint32_t* status) const {
    UNIT_TAKE(mms, index);
    if (status == nullptr) return UNIT_E_PARAM;
    *status = c->syncStatus();
    return 0;
}
bool AbstractUnit::isMmsMatched(uint32_t index) const {
    MmsSynchronizer* c = mms(index);
    return c != nullptr && c->isTargetMatched();
}

kerr_t AbstractUnit::registFileAccessor(uint32_t index, const char* name, IFileAccessor* accessor, uint32_t tag) {
    UNIT_TAKE(file, index);
    return fromUnitComponentErr(c->setAccessor(name, accessor, tag));
}
IFileAccessor* AbstractUnit::getFileAccessor(uint32_t index) const {
    FileTransferer* c = file(index);
    return c != nullptr ? c->getAccessor() : nullptr;
}
kerr_t AbstractUnit::registFileMonitor(uint32_t index, IProgressMonitor* monitor) {
    UNIT_TAKE(file, index);
    c->setProgressMonitor(monitor);
    return 0;
}
kerr_t AbstractUnit::startFileTransfer(uint32_t index, const char* path, uint32_t direction) {
    UNIT_TAKE(file, index);
    if (direction != SYNC_CLIENT_TO_SERVER && direction != SYNC_SERVER_TO_CLIENT) return UNIT_E_PARAM;
    return fromUnitComponentErr(c->transfer(getFromTarget(direction), path));
}
kerr_t AbstractUnit::getFileStatus(uint32_t* status, uint32_t index) const {
    UNIT_TAKE(file, index);
    if (status == nullptr) return UNIT_E_PARAM;
    *status = c->getStatus();
    return 0;
}
kerr_t AbstractUnit::getFileProgress(T_PROGRESS_VALUE* progress, uint32_t index) const {
    UNIT_TAKE(file, index);
    if (progress == nullptr) return UNIT_E_PARAM;
    bool receiving = false;
    uint32_t total = 0, done = 0;
    kerr_t r = c->getProgress(&receiving, &total, &done);
    if (r < 0) return fromUnitComponentErr(r);
    progress->name = c->currentPath();
    progress->direction = getDirection(receiving);
    progress->total = total;
    progress->done = done;
    return 0;
}
kerr_t AbstractUnit::cancelFileTransfer(uint32_t index) {
    UNIT_TAKE(file, index);
    return fromUnitComponentErr(c->cancel());
}

kerr_t AbstractUnit::registDirectory(uint32_t index, const char* name, const char* path, uint32_t limit,
                                     IFileAccessor* accessor, uint32_t tag,
                                     const T_DIRECTORY_INITIALIZE_OPTION* option) {
    UNIT_TAKE(directory, index);
    const bool stamps = option != nullptr && option->useTimeStamps;
    IDirSyncStrategy* strategy = option != nullptr ? option->strategy : nullptr;
    const uint32_t maxFileSize = option != nullptr ? option->maxFileSize : 0;
    kerr_t r = c->registDirectory(name, path, limit, tag, stamps, strategy, maxFileSize);
    if (r < 0) return fromUnitComponentErr(r);
    return fromUnitComponentErr(c->transferer(0)->setAccessor(name, accessor, tag));
}
void AbstractUnit::setFileReception(bool open) {
    for (uint32_t i = 0; m_Files != nullptr && i < m_FileCount; ++i) m_Files[i].setReceptionOpen(open);
    for (uint32_t i = 0; m_Directories != nullptr && i < m_DirectoryCount; ++i)
        for (uint32_t k = 0; FileTransferer* t = m_Directories[i].transferer(k); ++k) t->setReceptionOpen(open);
}

kerr_t AbstractUnit::startVDirSync(uint32_t index, uint32_t direction) {
    UNIT_TAKE(directory, index);
    if (direction != SYNC_CLIENT_TO_SERVER && direction != SYNC_SERVER_TO_CLIENT) return UNIT_E_PARAM;
    return fromUnitComponentErr(c->start(getFromTarget(direction)));
}
kerr_t AbstractUnit::getVDirSyncStatus(uint32_t* status, uint32_t index) const {
    UNIT_TAKE(directory, index);
    if (status == nullptr) return UNIT_E_PARAM;
    *status = c->getStatus();
    return 0;
}
kerr_t AbstractUnit::getVDirSyncRequestedFileNum(uint32_t* firstPass, uint32_t* later, uint32_t index) const {
    if (firstPass != nullptr) *firstPass = 0;
    if (later != nullptr) *later = 0;
    UNIT_TAKE(directory, index);
    if (firstPass == nullptr || later == nullptr) return UNIT_E_PARAM;
    *firstPass = c->getRequestedFileNum(true);
    *later = c->getRequestedFileNum(false);
    return 0;
}
bool AbstractUnit::hasUndeliveredChanges() const {
    for (uint32_t i = 0; i < m_MmsCount; ++i)
        if (m_Mms[i].inFlightCount() != 0 || m_Mms[i].isSendPending()) return true;
    for (uint32_t j = 0; j < m_DirectoryCount; ++j)
        if (m_Directories[j].hasChangesToSend()) return true;
    return false;
}

bool AbstractUnit::isVDirSyncInitialDone(uint32_t index) const {
    const DirectorySynchronizer* c = directory(index);
    return c != nullptr && c->isInitialPassDone();
}
uint32_t AbstractUnit::getVDirSyncUnsettledFileNum(uint32_t index) const {
    const DirectorySynchronizer* c = directory(index);
    return c != nullptr ? (uint32_t)c->unsettledFileCount() : 0;
}
std::vector<std::string> AbstractUnit::getVDirSyncOwedFiles(uint32_t index) const {
    const DirectorySynchronizer* c = directory(index);
    if (c == nullptr) return {};
    return std::vector<std::string>(c->owedFiles().begin(), c->owedFiles().end());
}
bool AbstractUnit::isVDirSyncPeerPushing(uint32_t index) const {
    const DirectorySynchronizer* c = directory(index);
    return c != nullptr && c->isPeerPushing();
}
uint32_t AbstractUnit::getVDirSyncReceivedFileNum(uint32_t index) const {
    const DirectorySynchronizer* c = directory(index);
    return c != nullptr ? c->receivedFileCount() : 0;
}
kerr_t AbstractUnit::getVDirSyncFileProgress(T_PROGRESS_VALUE* progress, uint32_t index) const {
    UNIT_TAKE(directory, index);
    if (progress == nullptr) return UNIT_E_PARAM;
    const char* name = nullptr;
    bool receiving = false;
    uint32_t total = 0, done = 0;
    kerr_t r = c->getTransferringFileInfo(&name, &receiving, &total, &done);
    if (r < 0) return fromUnitComponentErr(r);
    progress->name = name;
    progress->direction = getDirection(receiving);
    progress->total = total;
    progress->done = done;
    return 0;
}
kerr_t AbstractUnit::stopVDirSync(uint32_t index) {
    UNIT_TAKE(directory, index);
    return fromUnitComponentErr(c->stop());
}

#undef UNIT_TAKE

}  // namespace ComControl
