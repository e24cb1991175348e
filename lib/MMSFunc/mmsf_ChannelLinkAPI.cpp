/*
 * Routes link queries and link changes to whichever pair of collection and manager is active, main
 * or preview. A write asks the manager for the field, path and level of a value, builds an index
 * vector from them and stores through the field; the manager's own lists are not touched here. The
 * flag cache is filled from a group whenever flags are edited or a channel joins a group with
 * members, and is written into a group that has none. initialize must come before other calls, and
 * finalize must return before the managers are deleted.
 */
#include "MMSFunc/mmsf_ChannelLinkAPI.h"

#include <string.h>

#include <chrono>
#include <new>
#include <thread>

#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/mmsf_ChannelLinkCodes_p.h"
#include "klib/KVariant.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace MMSFUNC {

namespace {

// The caller's text buffer or array is too small for the answer.
constexpr kerr_t E_SMALL = (kerr_t)0x80000002;
// The front is in the wrong state for the call: nothing is bound yet, or initialize came while a
// pair was still bound.
constexpr kerr_t E_NOT_READY = (kerr_t)0x80000003;
constexpr kerr_t E_NO_ROWS = (kerr_t)0x80000004;
constexpr kerr_t E_CACHE = (kerr_t)0x80000005;
constexpr kerr_t E_STORE = (kerr_t)0x80000006;

// The lock must be recursive: initialize, setPreviewMode and the setters hold it while they call
// controlParameterFlagCache, which takes it again.
typedef std::lock_guard<std::recursive_mutex> Guard;

// Counts a lock-free query for as long as it may use the manager.
class ReaderScope {
public:
    // Must be constructed before the manager pointer is loaded. Counting first means that finalize
    // either sees the count or has already stored the null that the query then reads.
    explicit ReaderScope(std::atomic<unsigned int>& readers) : m_Readers(readers) { m_Readers.fetch_add(1); }
    ~ReaderScope() { m_Readers.fetch_sub(1); }
    ReaderScope(const ReaderScope&) = delete;
    ReaderScope& operator=(const ReaderScope&) = delete;

private:
    std::atomic<unsigned int>& m_Readers;
};

}  // namespace

ChannelLinkAPI::ChannelLinkAPI()
    : m_Readers(0),
      m_ActiveCollection(nullptr),
      m_MainCollection(nullptr),
      m_PreviewCollection(nullptr),
      m_ActiveManager(nullptr),
      m_MainManager(nullptr),
      m_PreviewManager(nullptr) {}

ChannelLinkAPI::~ChannelLinkAPI() {}

ChannelLinkAPI& ChannelLinkAPI::getInstance() {
    // A function-local static is built on the first call, and the language makes that safe when
    // several threads arrive at once.
    static ChannelLinkAPI instance;
    return instance;
}

kerr_t ChannelLinkAPI::initialize(FieldCollection* mainCollection, const ChannelLinkManager* mainManager,
                                  FieldCollection* previewCollection, const ChannelLinkManager* previewManager) {
    // Only the main collection is required. With a null main manager the front is bound, but calls
    // that need a manager answer E_NOT_READY.
    if (!mainCollection) return E_REFUSED;
    Guard guard(m_Lock);
    if (m_ActiveCollection || activeManager()) return E_NOT_READY;
    m_MainCollection = mainCollection;
    m_MainManager = mainManager;
    m_PreviewCollection = previewCollection;
    m_PreviewManager = previewManager;
    // The active collection has to be set before the cache is created, because the cache is sized
    // and filled from it. A failed creation does not fail initialize; a later restore or refresh
    // then finds no buffer and answers E_STORE.
    m_ActiveCollection = mainCollection;
    m_ActiveManager.store(mainManager, std::memory_order_release);
    (void)controlParameterFlagCache(CACHE_CREATE, GROUP_TYPE_INPUT, 0);
    return 0;
}

// Forgets the collections and managers as well: the caller deletes them next,
// and a later initialize (the device-control thread started again) must be
// taken rather than refused. The lock stays: other threads may be asking.
kerr_t ChannelLinkAPI::finalize() {
    {
        // The lock is held only while the pointers are cleared. Releasing it before the wait lets
        // blocked callers go on and find nothing bound, instead of standing still for up to two
        // seconds.
        Guard guard(m_Lock);
        // This store, the load of m_Readers below and the two operations in each lock-free query
        // use the default sequentially consistent order. With weaker orders a query could read the
        // old manager while finalize still reads a count of zero.
        m_ActiveManager.store(nullptr);
        m_MainManager = nullptr;
        m_PreviewManager = nullptr;
        m_ActiveCollection = nullptr;
        m_MainCollection = nullptr;
        m_PreviewCollection = nullptr;
    }
    // A lock-free query counted before the store above may still read the
    // manager; one counted after it reads null. They only read caches, so
    // the wait is short; the limit only guards against a stalled thread.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (m_Readers.load() != 0) {
        if (std::chrono::steady_clock::now() > limit) {
            K_LOG("[E] ChannelLinkAPI::finalize - link queries still running\n");
            break;
        }
        std::this_thread::yield();
    }
    return 0;
}

// Asking for preview without a preview collection keeps the present pair and still answers 0. The
// cache is refreshed after the switch, so that a group without members inherits flags from the
// collection now active, not from the one left behind.
kerr_t ChannelLinkAPI::setPreviewMode(bool preview) {
    Guard guard(m_Lock);
    if (preview && m_PreviewCollection) {
        m_ActiveCollection = m_PreviewCollection;
        m_ActiveManager.store(m_PreviewManager, std::memory_order_release);
    } else if (!preview) {
        m_ActiveCollection = m_MainCollection;
        m_ActiveManager.store(m_MainManager, std::memory_order_release);
    }
    (void)controlParameterFlagCache(CACHE_REFRESH, GROUP_TYPE_INPUT, 0);
    return 0;
}

kerr_t ChannelLinkAPI::refreshCache() {
    (void)controlParameterFlagCache(CACHE_REFRESH, GROUP_TYPE_INPUT, 0);
    return 0;
}

// Moves one group's flags between the store and the buffer. The buffer has no record of its group,
// so flags copied from one group can be written into another; that is how inheritance works.
kerr_t ChannelLinkAPI::controlParameterFlagCache(E_CACHE_CONTROL_ACTION action, unsigned int groupType,
                                                 unsigned int groupId) {
    Guard guard(m_Lock);
    if (!m_ActiveCollection) return E_NOT_READY;
    // The result of the lookup below is dropped, so these null and zero starting values matter: a
    // path left null is refused further down.
    unsigned int fieldIndex = 0, pathSize = 0, levels = 0, groupLevel = 0;
    const char* root = nullptr;
    const char* path = nullptr;
    (void)ChannelLinkManager::getFlagTopAddr(&fieldIndex, &root, &path, &pathSize, &levels, &groupLevel, groupType);
    MMS::IField* field = m_ActiveCollection->field(fieldIndex);
    if (!field || !path) return E_REFUSED;
    // Checked before the level is used as an index into the vector.
    if (groupLevel >= CHLINK_LEVELS) return E_STORE;
    unsigned int vector[CHLINK_LEVELS] = {};
    // Only the group's level carries a value. With groupLevel 1, group 3 gives {0, 3, 0, ...}.
    vector[groupLevel] = groupId;
    kerr_t status = 0;
    switch (action) {
    case CACHE_RESTORE:
        if (!m_FlagCache.buffer) return E_STORE;
        status = field->importData(m_FlagCache.buffer, m_FlagCache.size, nullptr, 0, root, path, pathSize, vector,
                                   levels, 0, 1, 0, 0, nullptr);
        break;
    case CACHE_CREATE: {
        unsigned int size = 0;
        if (field->getExportDataSize(&size, root, path, pathSize, 1) < 0 || size == 0) return E_CACHE;
        // The new buffer is allocated before the old one is deleted, so a failure here leaves the
        // earlier cache usable.
        unsigned char* buffer = new (std::nothrow) unsigned char[size]();
        if (!buffer) return E_CACHE;
        delete[] m_FlagCache.buffer;
        m_FlagCache.buffer = buffer;
        m_FlagCache.size = size;
    }
        // fall through
    case CACHE_REFRESH: {
        // Reached directly for a refresh and by fall-through after a creation, which is why a new
        // buffer is filled at once.
        if (!m_FlagCache.buffer) return E_STORE;
        unsigned int written = 0;
        status = field->exportData(m_FlagCache.buffer, &written, m_FlagCache.size, root, path, pathSize, vector, levels,
                                   0, 0, 0, 0, 0, nullptr);
        break;
    }
    default:
        return 0;
    }
    return status < 0 ? E_STORE : 0;
}

// Changes a channel's group, preparing the flags first. If channels join group 3, which has
// members, the cache takes group 3's flags; a channel that then joins the empty group 4 writes
// those flags into group 4 before becoming its member. Group 0 skips the flag step, and the id is
// written all the same.
kerr_t ChannelLinkAPI::setChannelLinkGroupId(unsigned int category, unsigned int channel, unsigned int groupId) {
    Guard guard(m_Lock);
    const ChannelLinkManager* manager = activeManager();
    if (!manager) return E_NOT_READY;
    unsigned int fieldIndex = 0, count = 0;
    const T_UPDATE_INFO* rows = nullptr;
    if (ChannelLinkManager::getGroupIdUpdateInfo(&fieldIndex, &rows, &count) < 0) return E_STORE;
    MMS::IField* field = m_ActiveCollection ? m_ActiveCollection->field(fieldIndex) : nullptr;
    if (!field || !rows || category >= count) return E_STORE;

    // The control lock is taken before the write lock and both are released in reverse order. They
    // span the flag step and the id write, so holders of the same locks cannot come between the
    // two. A field may have no mutex.
    MMS::IMutex* mutex = field->getMutex();
    if (mutex) {
        (void)mutex->ctrlLock();
        (void)mutex->setPrmLock();
    }
    if (groupId != 0) {
        // Ask for the members before the id is written, since the question is whether the group
        // was empty without this channel.
        const ChannelLinkManager::ChannelEntry* list =
            manager->getChannels(ChannelLinkManager::category2groupType(category), groupId);
        // CHLINK_NO_ENTRY ends a list, so finding it in the first place means no members. A null
        // list counts as empty too.
        const bool empty = !list || list[0].load(std::memory_order_relaxed) == CHLINK_NO_ENTRY;
        (void)controlParameterFlagCache(empty ? CACHE_RESTORE : CACHE_REFRESH,
                                        ChannelLinkManager::category2groupType(category), groupId);
    }
    // Starts as a failure, so missing details or a level out of range end in E_STORE while still
    // passing through the unlocking below.
    kerr_t status = E_STORE;
    const T_UPDATE_DETAILS* details = nullptr;
    unsigned int depth = 0;
    if (manager->getGroupIdUpdateDetails(&details, &depth, category) >= 0 && details && depth > 0 &&
        rows[category].channelLevel < CHLINK_LEVELS) {
        unsigned int vector[CHLINK_LEVELS] = {};
        vector[rows[category].channelLevel] = channel;
        status = field->setPrmFast(KVariant(groupId), rows[category].root, details->fast, vector, depth, 0, 1, 0, 0, 0,
                                   nullptr);
    }
    if (mutex) {
        (void)mutex->setPrmUnlock();
        (void)mutex->ctrlUnlock();
    }
    return status < 0 ? E_STORE : 0;
}

// Writes one flag of a group, then copies that group's flags into the cache, so that the next
// empty group to gain a member starts with the flags edited last.
kerr_t ChannelLinkAPI::setLinkParameterFlag(unsigned int groupType, unsigned int groupId, const char* name,
                                            unsigned int sub, bool on) {
    Guard guard(m_Lock);
    if (groupId == 0) return E_REFUSED;
    const ChannelLinkManager* manager = activeManager();
    if (!m_ActiveCollection || !manager) return E_NOT_READY;
    unsigned int fieldIndex = 0, depth = 0, groupLevel = 0, subLevel = 0;
    const char* root = nullptr;
    const char* path = nullptr;
    if (manager->searchFlagAddr(&fieldIndex, &root, &path, &depth, &groupLevel, &subLevel, groupType, name) < 0) {
        return E_REFUSED;
    }
    MMS::IField* field = m_ActiveCollection->field(fieldIndex);
    if (!field) return E_REFUSED;
    // CHLINK_NO_LEVEL marks a flag without a sub index and must be let through; sub is then
    // ignored. Other levels are checked because they index the vector below.
    if (groupLevel >= CHLINK_LEVELS || (subLevel != CHLINK_NO_LEVEL && subLevel >= CHLINK_LEVELS)) return E_STORE;
    unsigned int vector[CHLINK_LEVELS] = {};
    vector[groupLevel] = groupId;
    if (subLevel != CHLINK_NO_LEVEL) vector[subLevel] = sub;
    // The size given for the path is counted in names of kNameSize each, so a depth of 3 passes 3
    // * kNameSize.
    const kerr_t status =
        field->setPrm(KVariant(on ? 1u : 0u), root, path, depth * kNameSize, vector, depth, 0, 1, 0, 0, 0, nullptr);
    (void)controlParameterFlagCache(CACHE_REFRESH, groupType, groupId);
    return status < 0 ? E_STORE : 0;
}

kerr_t ChannelLinkAPI::setLinkOn(unsigned int groupType, unsigned int groupId, bool value) {
    Guard guard(m_Lock);
    if (groupId == 0) return E_REFUSED;
    const ChannelLinkManager* manager = activeManager();
    if (!manager) return E_NOT_READY;
    unsigned int fieldIndex = 0, count = 0;
    const T_UPDATE_INFO* rows = nullptr;
    const kerr_t info = ChannelLinkManager::getTemporaryOffUpdateInfo(&fieldIndex, &rows, &count);
    if (info < 0) return info;
    MMS::IField* field = m_ActiveCollection ? m_ActiveCollection->field(fieldIndex) : nullptr;
    // A group type without a row has nothing to switch, so this is answered as success, unlike the
    // missing details below.
    if (!field || !rows || groupType >= count) return 0;
    const T_UPDATE_DETAILS* details = nullptr;
    unsigned int depth = 0;
    if (manager->getTemporaryOffUpdateDetails(&details, &depth, groupType) < 0 || !details || depth == 0 ||
        rows[groupType].channelLevel >= CHLINK_LEVELS) {
        return E_STORE;
    }
    unsigned int vector[CHLINK_LEVELS] = {};
    vector[rows[groupType].channelLevel] = groupId;
    const kerr_t status = field->setPrmFast(KVariant(value ? 1u : 0u), rows[groupType].root, details->fast, vector,
                                            depth, 0, 1, 0, 0, 0, nullptr);
    return status < 0 ? E_STORE : 0;
}

unsigned int ChannelLinkAPI::getGroupId(bool* temporaryOff, unsigned int category, unsigned int channel) const {
    // The scope comes before the load and lasts through the manager's call, as finalize relies on
    // the count for both.
    ReaderScope reading(m_Readers);
    const ChannelLinkManager* manager = m_ActiveManager.load();
    // Without a manager the answer is 0 and temporaryOff is not written, so a caller that reads it
    // should set it beforehand.
    return manager ? manager->getGroupId(temporaryOff, category, channel) : 0;
}

bool ChannelLinkAPI::getParameterFlag(unsigned int groupType, unsigned int groupId, const char* path,
                                      unsigned int sub) const {
    // Same order as in getGroupId: count first, then load. Without a manager each flag reads as
    // false.
    ReaderScope reading(m_Readers);
    const ChannelLinkManager* manager = m_ActiveManager.load();
    return manager ? manager->getParameterFlag(groupType, groupId, path, sub) : false;
}

// Lists the members of a group. Either array may be null, and with both null the call only counts,
// whatever the capacity.
kerr_t ChannelLinkAPI::getLinkedChannels(unsigned int* channels, unsigned int* categories, unsigned int* count,
                                         unsigned int capacity, unsigned int groupType, unsigned int groupId,
                                         bool withIsolated) const {
    Guard guard(m_Lock);
    if ((channels || categories) && capacity == 0) return E_REFUSED;
    const ChannelLinkManager* manager = activeManager();
    if (!manager) return E_NOT_READY;
    const ChannelLinkManager::ChannelEntry* list = manager->getChannels(groupType, groupId);
    if (!list) return E_REFUSED;
    const bool storing = channels || categories;
    kerr_t result = 0;
    unsigned int n = 0;
    for (unsigned int i = 0; i < ChannelLinkManager::CHANNEL_NUM; ++i) {
        const unsigned int entry = list[i].load(std::memory_order_relaxed);
        // Entries are packed from the front, so the first CHLINK_NO_ENTRY ends the list; a full
        // list ends at CHANNEL_NUM.
        if (entry == CHLINK_NO_ENTRY) break;
        if (isIsolatedEntry(entry) && !withIsolated) continue;
        // Tested only when a further entry needs room, so an exact fit succeeds: three members
        // with capacity 3 answer 0, while a fourth answers E_SMALL. Isolated entries skipped above
        // use no room.
        if (storing && n >= capacity) {
            result = E_SMALL;
            break;
        }
        if (channels) channels[n] = channelEntryChannel(entry);
        if (categories) categories[n] = channelEntryCategory(entry);
        ++n;
    }
    // On E_SMALL this is the number stored, not the number needed; a call with both arrays null
    // gives the full number.
    if (count) *count = n;
    return result;
}

// Shared by the group-id and link-on lookups, which differ in the two manager functions they pass.
// The row selects the table entry, and the value goes into the index level that the entry names.
kerr_t ChannelLinkAPI::getAddrCommon(ChannelLinkManager::UpdateInfoFunction info,
                                     ChannelLinkManager::DetailsFunction detailsOf, unsigned int* fieldIndex,
                                     char* path, unsigned int pathSize, unsigned int* indices, unsigned int* depth,
                                     unsigned int capacity, unsigned int row, unsigned int value) const {
    Guard guard(m_Lock);
    const ChannelLinkManager* manager = activeManager();
    if (!manager) return E_NOT_READY;
    unsigned int field = 0, count = 0;
    const T_UPDATE_INFO* rows = nullptr;
    if (info(&field, &rows, &count) < 0 || !rows || count == 0) return E_NO_ROWS;
    if (row >= count) return E_REFUSED;
    // Written before the path is copied, so it may be set even when the call then answers E_SMALL.
    if (fieldIndex) *fieldIndex = field;
    const kerr_t copied = klib_strcpy(path, pathSize, rows[row].path);
    if (copied == KERR_CUT) return E_SMALL;
    if (copied != 0) return E_NO_ROWS;
    // Depth is resolved only together with the indices; a caller that passes null indices gets a
    // depth of 0.
    unsigned int resolvedDepth = 0;
    kerr_t result = 0;
    if (indices) {
        for (unsigned int i = 0; i < capacity; ++i) indices[i] = 0;
        const T_UPDATE_DETAILS* details = nullptr;
        result = (manager->*detailsOf)(&details, &resolvedDepth, row);
        // An address deeper than the array is reported as depth 0 with zeroed indices: a depth of
        // 3 with capacity 2 gives 0. The result is still that of the details lookup, so the depth
        // has to be checked as well.
        if (resolvedDepth > capacity) {
            resolvedDepth = 0;
        } else if (rows[row].channelLevel < capacity) {
            indices[rows[row].channelLevel] = value;
        }
    }
    if (depth) *depth = resolvedDepth;
    return result;
}

kerr_t ChannelLinkAPI::getGroupIdAddr(unsigned int* fieldIndex, char* path, unsigned int pathSize,
                                      unsigned int* indices, unsigned int* depth, unsigned int capacity,
                                      unsigned int category, unsigned int channel) const {
    // The category picks the row and the channel becomes the index value.
    return getAddrCommon(&ChannelLinkManager::getGroupIdUpdateInfo, &ChannelLinkManager::getGroupIdUpdateDetails,
                         fieldIndex, path, pathSize, indices, depth, capacity, category, channel);
}

kerr_t ChannelLinkAPI::getLinkOnAddr(unsigned int* fieldIndex, char* path, unsigned int pathSize, unsigned int* indices,
                                     unsigned int* depth, unsigned int capacity, unsigned int groupType,
                                     unsigned int groupId) const {
    // Here the group type picks the row and the group id becomes the index value.
    return getAddrCommon(&ChannelLinkManager::getTemporaryOffUpdateInfo,
                         &ChannelLinkManager::getTemporaryOffUpdateDetails, fieldIndex, path, pathSize, indices, depth,
                         capacity, groupType, groupId);
}

kerr_t ChannelLinkAPI::getLinkParameterFlagAddr(unsigned int* fieldIndex, char* path, unsigned int pathSize,
                                                unsigned int* indices, unsigned int* depth, unsigned int capacity,
                                                unsigned int groupType, unsigned int groupId, const char* name,
                                                unsigned int sub) const {
    Guard guard(m_Lock);
    const ChannelLinkManager* manager = activeManager();
    if (!manager) return E_NOT_READY;
    unsigned int field = 0, rowDepth = 0, groupLevel = 0, subLevel = 0;
    const char* root = nullptr;
    const char* rowPath = nullptr;
    // The depth is held against the capacity even when indices is null, so such a caller must
    // still pass a capacity that covers the row.
    if (manager->searchFlagAddr(&field, &root, &rowPath, &rowDepth, &groupLevel, &subLevel, groupType, name) < 0 ||
        !rowPath || rowDepth > capacity) {
        return E_NO_ROWS;
    }
    const kerr_t copied = klib_strcpy(path, pathSize, rowPath);
    if (copied == KERR_CUT) return E_SMALL;
    if (copied != 0) return E_NO_ROWS;
    if (fieldIndex) *fieldIndex = field;
    if (depth) *depth = rowDepth;
    if (indices) {
        // Only the first element is cleared, unlike in getAddrCommon. Levels other than the
        // group's and the sub index's keep what the caller had there, so the array should arrive
        // zeroed.
        indices[0] = 0;
        if (groupLevel < rowDepth) indices[groupLevel] = groupId;
        if (subLevel != CHLINK_NO_LEVEL && subLevel < rowDepth) indices[subLevel] = sub;
    }
    return 0;
}

}  // namespace MMSFUNC
