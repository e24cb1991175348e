/*
 * Caches which link group each channel is in, which members are isolated and which groups are
 * temporarily off, and calls the linkers that act on those groups. initialize builds the linkers
 * from static tables, subscribes to the fields and makes a first full pass; from then on notify
 * does the work. It reads the fields through updateCache, whose command objects hand each value to
 * updateIsolate, updateGroupId or updateTemporaryOff; the first two mark affected groups in a bit
 * set that then selects the groups to process. Cached state exists twice: plain work arrays that
 * the update methods edit, and atomics that the getters read. finalize frees everything and
 * forgets the collection, so initialize must come before further use.
 */
#include "MMSFunc/mmsf_ChannelLinkManager.h"

#include <string.h>

#include <new>

#include "MMS/CommonFunction.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/mmsf_ChannelLinkCodes_p.h"
#include "MMSFunc/mmsf_MmsRootChannelLinker.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Used by each manager that is constructed without a factory of its own; it has static storage, so
// no manager deletes it.
ProductChannelLinkerFactory sProductLinkers;

// Counts the terminator, so "Mix" gives 4 and a null text gives 0. The scan stops at kPathBound,
// which caps the answer at 121 for longer texts.
unsigned int pathTextSize(const char* text) { return text ? (unsigned int)strnlen(text, kPathBound) + 1 : 0; }

}  // namespace

// Runs one operation for each group whose bit is set. The size is in bytes, so two bytes offer 16
// bits, of which those below GROUP_NUM are looked at. Bits 2 and 5 lead to two calls, with
// channels[2] and channels[5] as the source channels.
kerr_t IRootChannelLinker::resolveParameters(const unsigned char* bits, unsigned int size, const unsigned int* channels,
                                             unsigned int count, GroupOperation operation) {
    // Without bits or an operation there is nothing to do, which counts as success and not as an
    // error.
    if (!bits || !operation) return 0;
    Outcome outcome;
    for (unsigned int g = 0; g < ChannelLinkManager::GROUP_NUM && g < size * 8; ++g) {
        if (!MMS::Utility::isDirty(bits, g)) continue;
        // A missing or too short channel array turns into "no source channel" for that group; the
        // operation is still called.
        const unsigned int channel = (channels && g < count) ? channels[g] : CHLINK_NO_ENTRY;
        outcome.add((this->*operation)(GROUP_TYPE_INPUT, g, channel));
    }
    // A single positive answer hides errors from other groups, so callers can test the result for
    // "something changed".
    return outcome.result();
}

// ---------------------------------------------------------------- lifecycle

ChannelLinkManager::ChannelLinkManager(IChannelLinkerFactory* factory)
    : m_Factory(factory ? factory : &sProductLinkers),
      m_IsolateDetails(nullptr),
      m_GroupIdDetails(nullptr),
      m_TemporaryOffDetails(nullptr),
      m_TriggerDetails(nullptr),
      m_LinkRowDetails(nullptr),
      m_Flags(nullptr),
      m_HasFlagImage(false),
      m_PrmFlagImage(nullptr),
      m_Scratch(nullptr),
      m_SpecialLinker(nullptr) {
    // Sets the members that the initializer list leaves out, among them the collection pointer,
    // the subscriber numbers and the scratch size that belongs to m_Scratch.
    clearCaches();
}

ChannelLinkManager::~ChannelLinkManager() {
    (void)finalize();
    // finalize has already deleted the linkers and left null pointers in the map, so this loop
    // then deletes only nulls, which has no effect.
    for (auto& entry : m_Linkers) delete entry.second;
    m_Linkers.clear();
}

// Puts the cached state back to "no groups, nothing off, not initialized". It frees no memory:
// m_ScratchSize goes to 0 here, so m_Scratch must be null or already released by the caller, as it
// is in the constructor and in finalize.
void ChannelLinkManager::clearCaches() {
    m_TemporaryOffCount = 0;
    m_RelativeChangePending = false;
    m_LoggedBadGroupId = false;
    memset(m_TemporaryOffWork, 0, sizeof m_TemporaryOffWork);
    memset(m_GroupIdWork, 0, sizeof m_GroupIdWork);
    // A byte fill can empty the lists only because an unused slot has all its bits set; a
    // different CHLINK_NO_ENTRY would need a loop as for the published lists below.
    memset(m_ChannelLists, 0xFF, sizeof m_ChannelLists);
    for (unsigned int t = 0; t < GROUP_TYPE_NUM; ++t) {
        for (unsigned int g = 0; g < GROUP_NUM; ++g) {
            m_TemporaryOff[t][g].store(false, std::memory_order_relaxed);
            m_ListHalf[t][g].store(0, std::memory_order_relaxed);
            for (unsigned int h = 0; h < 2; ++h) {
                for (unsigned int i = 0; i < CHANNEL_NUM; ++i) {
                    m_PublishedLists[t][g][h][i].store(CHLINK_NO_ENTRY, std::memory_order_relaxed);
                }
            }
        }
    }
    for (unsigned int c = 0; c < CATEGORY_NUM; ++c) {
        for (unsigned int i = 0; i < CHANNEL_NUM; ++i) m_GroupIds[c][i].store(0, std::memory_order_relaxed);
    }
    memset(m_FlagOffsets, 0, sizeof m_FlagOffsets);
    memset(m_PrmFlagAddr, 0, sizeof m_PrmFlagAddr);
    m_PrmFlagDepth = 0;
    m_PrmFlagSize = 0;
    m_Collection = nullptr;
    m_SubscriberA = 0;
    m_SubscriberB = 0;
    m_RelativeValues = false;
    m_ScratchSize = 0;
}

// The order of the steps matters. The two parameter setups and the import setup fill the linker
// registry, subscribeAll walks that registry, and the final notify loads the caches and lets the
// linkers refresh. The answer is 0 whatever the single steps return.
kerr_t ChannelLinkManager::initialize(FieldCollection* collection, unsigned int subscriberA, unsigned int subscriberB,
                                      bool relativeValues, const unsigned int* excluded, unsigned int excludedCount) {
    m_Collection = collection;
    m_SubscriberA = subscriberA;
    // A second subscriber of 0 means that there is none, and the first number serves for both: 5
    // and 0 are stored as 5 and 5.
    m_SubscriberB = subscriberB != 0 ? subscriberB : subscriberA;
    m_RelativeValues = relativeValues;
    (void)setupPrmInfo(GROUP_TYPE_INPUT, sTableInfo.rows, sTableInfo.rowCount, excluded, excludedCount);
    (void)setupSpecialPrmInfo(GROUP_TYPE_INPUT, excluded, excludedCount);
    (void)setupImportCorrectInfo();
    (void)subscribeAll();
    (void)notify(NOTIFY_INITIALIZED);
    return 0;
}

// Attaches the existing linkers to their fields again and then makes a full pass as after
// initialize. Collection, subscriber numbers and subscriptions are kept, so initialize must have
// run before.
kerr_t ChannelLinkManager::reinitialize(const unsigned int* excluded, unsigned int excludedCount) {
    (void)reSetupPrmInfo(GROUP_TYPE_INPUT, sTableInfo.rows, sTableInfo.rowCount, excluded, excludedCount);
    (void)reSetupSpecialPrmInfo(GROUP_TYPE_INPUT, excluded, excludedCount);
    (void)notify(NOTIFY_INITIALIZED);
    return 0;
}

// Releases the buffers, the special linker and the registered linkers, then resets the caches.
// Each pointer is set to null after its deletion, so a second call, such as the one from the
// destructor, finds nothing left to free.
kerr_t ChannelLinkManager::finalize() {
    delete[] m_PrmFlagImage;
    m_PrmFlagImage = nullptr;
    m_HasFlagImage.store(false, std::memory_order_release);
    delete[] m_IsolateDetails;
    m_IsolateDetails = nullptr;
    delete[] m_GroupIdDetails;
    m_GroupIdDetails = nullptr;
    delete[] m_TemporaryOffDetails;
    m_TemporaryOffDetails = nullptr;
    if (m_TriggerDetails) {
        // The outer array holds one separately allocated block per trigger row, so the blocks go
        // first. Rows that were never resolved are null, and deleting those does nothing.
        for (unsigned int i = 0; i < TRIGGER_ROW_NUM; ++i) delete[] m_TriggerDetails[i];
        delete[] m_TriggerDetails;
        m_TriggerDetails = nullptr;
    }
    // The pointer is taken out and replaced by null in one atomic step, so no later load can
    // return the block that is being deleted.
    delete[] m_LinkRowDetails.exchange(nullptr, std::memory_order_acq_rel);
    delete[] m_Flags;
    m_Flags = nullptr;
    if (m_SpecialLinker) {
        (void)m_SpecialLinker->finalize();
        delete m_SpecialLinker;
        m_SpecialLinker = nullptr;
    }
    delete[] m_Scratch;
    m_Scratch = nullptr;

    kerr_t result = 0;
    for (auto& entry : m_Linkers) {
        if (!entry.second) continue;
        const kerr_t r = entry.second->finalize();
        // Keeps the first error but goes on, so that one failing linker does not leave the others
        // allocated.
        if (r < 0 && result == 0) result = r;
        delete entry.second;
        // The key stays in the map with a null linker. mmsRootChannelLinker treats such an entry
        // as absent and puts a new linker under the same key.
        entry.second = nullptr;
    }
    clearCaches();
    return result;
}

// ------------------------------------------------------------ category helpers

unsigned int ChannelLinkManager::cnvCategoryToFamilyMember(unsigned int category, unsigned int* groupType) {
    // The group type is reported even for a category outside the family, so a caller can use it
    // without checking the member number first.
    if (groupType) *groupType = category2groupType(category);
    // Categories 0 to 2 form the one family and serve as their own member numbers; 3 and above
    // have no family address.
    return category < 3 ? category : ADDR_FAMILY_NONE;
}

unsigned int ChannelLinkManager::cnvFamilyMemberToCategory(unsigned int groupType, unsigned int member) {
    // Inverse of cnvCategoryToFamilyMember: member 2 of group type 0 is category 2, while member 3
    // or another group type has no category.
    return (groupType != 0 || member >= 3) ? CHANNEL_CATEGORY_NONE : member;
}

unsigned int ChannelLinkManager::getFamilyMemberNum(unsigned int category, unsigned int* groupType) {
    if (groupType) *groupType = category2groupType(category);
    // Matches the range used by the two conversions above; changing the family means changing all
    // three together.
    return category < 3 ? 3 : 0;
}

const char* ChannelLinkManager::getCollectionName(unsigned int* size, unsigned int category) {
    static const char* const kNames[CATEGORY_NUM] = {"InputChannel", "StInChannel", "FxRtnChannel", "Mix", "Matrix"};
    // The sizes include the terminator, as in 4 for "Mix", and must follow each change of the
    // names above.
    static const unsigned int kSizes[CATEGORY_NUM] = {13, 12, 13, 4, 7};
    if (category >= CATEGORY_NUM) {
        if (size) *size = 0;
        return nullptr;
    }
    if (size) *size = kSizes[category];
    return kNames[category];
}

// ------------------------------------------------------------------- queries

unsigned int ChannelLinkManager::getGroupId(bool* temporaryOff, unsigned int category, unsigned int channel) const {
    // Numbers out of range are answered with group 0, which stands for "no group"; temporaryOff is
    // not written in that case.
    if (category >= CATEGORY_NUM || channel >= CHANNEL_NUM) return 0;
    const unsigned int groupId = m_GroupIds[category][channel].load(std::memory_order_relaxed);
    if (temporaryOff) {
        *temporaryOff = (groupId < GROUP_NUM && category2groupType(category) == 0)
                            ? m_TemporaryOff[0][groupId].load(std::memory_order_relaxed)
                            : false;
    }
    return groupId;
}

bool ChannelLinkManager::isTemporaryOff(unsigned int groupType, unsigned int groupId) const {
    if (groupType >= GROUP_TYPE_NUM || groupId >= GROUP_NUM) return false;
    return m_TemporaryOff[groupType][groupId].load(std::memory_order_relaxed);
}

// Gives the half of the double buffer that is currently published, or null for group 0 and other
// numbers without a list. The acquire load pairs with the release store in publishChannels, so the
// entries written before the switch are visible. The pointer stays on its half: the next changed
// publish leaves that half alone, the one after it rewrites it.
const ChannelLinkManager::ChannelEntry* ChannelLinkManager::getChannels(unsigned int groupType,
                                                                        unsigned int groupId) const {
    if (groupType != 0 || groupId == 0 || groupId >= GROUP_NUM) return nullptr;
    const unsigned int half = m_ListHalf[0][groupId].load(std::memory_order_acquire);
    return m_PublishedLists[0][groupId][half & 1];
}

// Shared by the three detail getters. The info function is called for its row count alone, which
// limits the row because the array carries no length. Before the first notify has created the
// array the answer is E_STATE. A row whose path could not be resolved is still returned, with
// depth 0.
kerr_t ChannelLinkManager::getDetails(const T_UPDATE_DETAILS* array, UpdateInfoFunction info,
                                      const T_UPDATE_DETAILS** details, unsigned int* depth, unsigned int row) {
    if (!array) return E_STATE;
    unsigned int count = 0;
    (void)info(nullptr, nullptr, &count);
    if (row >= count) return E_ARG;
    if (details) *details = &array[row];
    if (depth) *depth = array[row].depth;
    return 0;
}

kerr_t ChannelLinkManager::getIsolateUpdateDetails(const T_UPDATE_DETAILS** details, unsigned int* depth,
                                                   unsigned int row) const {
    return getDetails(m_IsolateDetails, &getIsolateUpdateInfo, details, depth, row);
}

kerr_t ChannelLinkManager::getGroupIdUpdateDetails(const T_UPDATE_DETAILS** details, unsigned int* depth,
                                                   unsigned int row) const {
    return getDetails(m_GroupIdDetails, &getGroupIdUpdateInfo, details, depth, row);
}

kerr_t ChannelLinkManager::getTemporaryOffUpdateDetails(const T_UPDATE_DETAILS** details, unsigned int* depth,
                                                        unsigned int row) const {
    return getDetails(m_TemporaryOffDetails, &getTemporaryOffUpdateInfo, details, depth, row);
}

bool ChannelLinkManager::isContained(unsigned int value, const unsigned int* array, unsigned int count) {
    // No array means that nothing is excluded, so callers may pass null with any count.
    if (!array) return false;
    for (unsigned int i = 0; i < count; ++i) {
        if (array[i] == value) return true;
    }
    return false;
}

// Multiplies the array sizes of the levels. Two levels of 72 and 2 elements give highest values 71
// and 1 and a count of 144. A level that fails or is empty counts as factor 1 and leaves its
// highest value untouched, so the caller should preset that array. The status returned is that of
// the last level asked.
kerr_t ChannelLinkManager::calcPrmArraySize(unsigned int* highest, unsigned int* count, MMS::IField* field,
                                            const char* root, const unsigned int* fast, unsigned int depth) {
    unsigned int product = 1;
    kerr_t status = 0;
    // The highest array is written by level, so the depth is cut to the number of levels an
    // address can have.
    if (depth > CHLINK_LEVELS) depth = CHLINK_LEVELS;
    for (unsigned int level = 1; level <= depth && field; ++level) {
        unsigned int size = 0;
        status = field->getNodeArraySizeFast(&size, root, fast, level);
        if (highest) {
            if (status >= 0 && size > 0) {
                highest[level - 1] = size - 1;
                product *= size;
            }
        } else {
            product *= (status >= 0 && size > 0) ? size : 1;
        }
    }
    if (count) *count = product;
    return status;
}

// ------------------------------------------------------------ linker registry

MMS::IField* ChannelLinkManager::fieldAt(unsigned int index) const {
    // Null before initialize and after finalize, which is why the callers test the field before
    // using it.
    return m_Collection ? m_Collection->field(index) : nullptr;
}

// Builds the registry key from the field name and, when given, the root: "A" with root "B/C"
// becomes "A/B/C". A null root adds no slash, which keeps the linker of the whole field apart from
// those below it.
std::string ChannelLinkManager::generateKey(unsigned int fieldIndex, const char* root) const {
    const FieldInfo* info = m_Collection ? m_Collection->fieldInfo(fieldIndex) : nullptr;
    if (!info || !info->name || !info->name[0]) return std::string();
    std::string key(info->name);
    if (root) {
        key += "/";
        key += root;
    }
    return key;
}

// Splits a key made by generateKey at its first slash, which relies on field names having no
// slash. The returned root points into the key, begins with that slash and is null when there is
// none, so it lives no longer than the key text.
kerr_t ChannelLinkManager::analyzeKey(unsigned int* fieldIndex, const char** root, const char* key) const {
    if (!m_Collection) return E_STATE;
    if (!key) key = "";
    const char* slash = strchr(key, '/');
    const size_t nameLength = slash ? (size_t)(slash - key) : strlen(key);
    if (root) *root = slash;
    if (fieldIndex) {
        const unsigned int n = m_Collection->fieldNum();
        // The field count serves as "not found"; the return value stays 0 in that case, so a
        // caller has to compare the index itself.
        unsigned int found = n;
        for (unsigned int i = 0; i < n; ++i) {
            const FieldInfo* info = m_Collection->fieldInfo(i);
            // The lengths are compared first because strncmp alone would also accept a field name
            // that merely starts with the key's name.
            if (info && info->name && strlen(info->name) == nameLength && strncmp(info->name, key, nameLength) == 0) {
                found = i;
                break;
            }
        }
        *fieldIndex = found;
    }
    return 0;
}

// Finds the linker for a field and root, or creates, initializes and registers it. The registry
// owns it from then on and finalize deletes it. The created flag lets the setup methods attach a
// linker to its field just once. Null is returned when the factory yields none, and nothing is
// registered then.
IRootChannelLinker* ChannelLinkManager::mmsRootChannelLinker(bool* created, unsigned int fieldIndex, const char* root) {
    if (created) *created = false;
    const std::string key = generateKey(fieldIndex, root);
    auto it = m_Linkers.find(key);
    if (it != m_Linkers.end() && it->second) return it->second;
    IRootChannelLinker* linker = m_Factory->createRootChannelLinker();
    if (!linker) return nullptr;
    (void)linker->initialize(this, fieldAt(fieldIndex), root);
    m_Linkers[key] = linker;
    if (created) *created = true;
    return linker;
}

IRootChannelLinker* ChannelLinkManager::mmsRootChannelLinker(unsigned int fieldIndex, const char* root) {
    return mmsRootChannelLinker(nullptr, fieldIndex, root);
}

// Lookup only: unlike the other two forms it never creates a linker, and it gives null for an
// unknown key or one emptied by finalize.
const IRootChannelLinker* ChannelLinkManager::mmsRootChannelLinker(unsigned int fieldIndex, const char* root) const {
    auto it = m_Linkers.find(generateKey(fieldIndex, root));
    return it == m_Linkers.end() ? nullptr : it->second;
}

kerr_t ChannelLinkManager::subscribe(unsigned int fieldIndex) {
    if (!m_Collection) return E_STATE;
    MMS::IField* field = fieldAt(fieldIndex);
    if (!field) return E_NOT_FOUND;
    return field->subscribe(0, m_SubscriberA, 1, false);
}

// Adds each table item to the linker of its field and root. Several rows can name the same pair;
// they then share one linker, which receives every one of the items. Items of excluded fields get
// no linker from this table.
kerr_t ChannelLinkManager::setupPrmInfo(unsigned int groupType, const T_CHANNEL_LINK_ITEM* rows, unsigned int count,
                                        const unsigned int* excluded, unsigned int excludedCount) {
    // Only group type 0 has linkers here; any other type is refused before the table is looked at.
    if (groupType > 0) return E_GENERAL;
    if (!rows || count == 0) return 0;
    for (unsigned int r = 0; r < count; ++r) {
        for (unsigned int i = 0; i < rows[r].itemCount; ++i) {
            const T_CHANNEL_LINK_PRM_ITEM& item = rows[r].items[i];
            if (isContained(item.field, excluded, excludedCount)) continue;
            bool created = false;
            IRootChannelLinker* linker = mmsRootChannelLinker(&created, item.field, item.root);
            if (!linker) continue;
            (void)linker->appendParameter(groupType, &item, &rows[r].flag);
            // Later items of the same key find the linker already attached, so the field is told
            // about it only at creation.
            if (created) {
                if (MMS::IField* field = fieldAt(item.field)) (void)field->setChannelLinker(item.root, linker);
            }
        }
    }
    return 0;
}

// Attaches linkers again without appending the items a second time, since the existing linkers
// already have them.
kerr_t ChannelLinkManager::reSetupPrmInfo(unsigned int groupType, const T_CHANNEL_LINK_ITEM* rows, unsigned int count,
                                          const unsigned int* excluded, unsigned int excludedCount) {
    if (groupType > 0) return E_GENERAL;
    if (!rows || count == 0) return 0;
    IRootChannelLinker* previous = nullptr;
    for (unsigned int r = 0; r < count; ++r) {
        for (unsigned int i = 0; i < rows[r].itemCount; ++i) {
            const T_CHANNEL_LINK_PRM_ITEM& item = rows[r].items[i];
            if (isContained(item.field, excluded, excludedCount)) continue;
            IRootChannelLinker* linker = mmsRootChannelLinker(nullptr, item.field, item.root);
            // Neighbouring items with the same linker are attached once. Only the last linker is
            // remembered, so one that returns after another is attached again.
            if (!linker || linker == previous) continue;
            if (MMS::IField* field = fieldAt(item.field)) (void)field->setChannelLinker(item.root, linker);
            previous = linker;
        }
    }
    return 0;
}

// Runs after setupPrmInfo, so correction rows join the linkers made there where the keys agree. A
// row with a key of its own creates a new linker, which must then be attached to its field here.
kerr_t ChannelLinkManager::setupImportCorrectInfo() {
    const T_CORRECT_INFO* rows = nullptr;
    unsigned int count = 0;
    const kerr_t status = getImportCorrectInfo(&rows, &count);
    if (status < 0) return status;
    for (unsigned int i = 0; i < count; ++i) {
        bool created = false;
        IRootChannelLinker* linker = mmsRootChannelLinker(&created, rows[i].fieldIndex, rows[i].root);
        if (!linker) continue;
        (void)linker->appendImportCorrectInfo(rows[i]);
        if (created) {
            if (MMS::IField* field = fieldAt(rows[i].fieldIndex)) (void)field->setChannelLinker(rows[i].root, linker);
        }
    }
    return 0;
}

// Subscribes the fields of the linkers that report relative parameters, and then the fields from
// which notify reads its own state.
kerr_t ChannelLinkManager::subscribeAll() {
    if (!m_Collection) return E_STATE;
    unsigned int previous = 0xFFFFFFFF;
    for (const auto& entry : m_Linkers) {
        // Leaves out keys emptied by finalize and linkers without relative parameters.
        if (!entry.second || entry.second->getRelPrmCount() == 0) continue;
        unsigned int fieldIndex = 0;
        // Linkers of one field that follow each other in the registry lead to one subscription;
        // the index starts at 0xFFFFFFFF so that field 0 is not taken for a repeat.
        if (analyzeKey(&fieldIndex, nullptr, entry.first.c_str()) < 0 || fieldIndex == previous) continue;
        if (MMS::IField* field = fieldAt(fieldIndex)) {
            (void)field->subscribe(0, m_SubscriberA, 1, false);
            (void)field->subscribe(0, m_SubscriberB, 1, false);
        }
        previous = fieldIndex;
    }
    unsigned int fieldIndex = 0;
    // updateCache asks the isolate, group id, temporary-off and flag fields for changes under the
    // first subscriber number, so these are subscribed with that number alone.
    if (getIsolateUpdateInfo(&fieldIndex, nullptr, nullptr) >= 0) (void)subscribe(fieldIndex);
    if (getGroupIdUpdateInfo(&fieldIndex, nullptr, nullptr) >= 0) (void)subscribe(fieldIndex);
    if (getTemporaryOffUpdateInfo(&fieldIndex, nullptr, nullptr) >= 0) (void)subscribe(fieldIndex);
    (void)subscribe(sTableInfo.fieldIndex);
    return 0;
}

// ---------------------------------------------------------- update framework

kerr_t ChannelLinkManager::getUpdateDetails(T_UPDATE_DETAILS** details, unsigned int fieldIndex,
                                            const ICacheKeyCollection& keys) {
    return getUpdateDetailsEx(nullptr, nullptr, details, fieldIndex, keys);
}

// Turns the path of each key into a fast address with its sizes, so that later passes need no text
// lookup. With sizes 72 and 2 a row gets highest values 71 and 1 and an element count of 144. The
// optional scratch buffer is grown to the largest count among the rows. The array is allocated
// when *details is null and then belongs to the caller, even if a later step fails.
kerr_t ChannelLinkManager::getUpdateDetailsEx(unsigned int** scratch, unsigned int* scratchSize,
                                              T_UPDATE_DETAILS** details, unsigned int fieldIndex,
                                              const ICacheKeyCollection& keys) {
    const unsigned int n = keys.count();
    if (!details || n == 0) return E_ARG;
    if (!m_Collection) return E_STATE;
    MMS::IField* field = fieldAt(fieldIndex);
    if (!field) return E_ARG;
    if (!*details) {
        *details = new (std::nothrow) T_UPDATE_DETAILS[n]();
        if (!*details) return E_NOMEM;
    }
    unsigned int largest = 0;
    for (unsigned int k = 0; k < n; ++k) {
        T_UPDATE_DETAILS& d = (*details)[k];
        // The array may come from an earlier call, so each row is cleared before it is filled.
        memset(&d, 0, sizeof d);
        const char* path = keys.path(k);
        unsigned int levels = 0;
        if (!path ||
            field->cnvStrToFastAddr(d.fast, &levels, CHLINK_LEVELS, keys.rootName(k), path, pathTextSize(path)) < 0 ||
            levels == 0 || levels > CHLINK_LEVELS) {
            // A failed conversion may have written part of the address. Clearing the row again
            // leaves depth 0, which updateCache takes as "skip".
            memset(&d, 0, sizeof d);
            continue;
        }
        d.depth = levels;
        d.elementCount = 1;
        for (unsigned int level = 1; level <= levels; ++level) {
            unsigned int size = 0;
            // A level without a usable size keeps highest value 0 and does not change the element
            // count, so it behaves like a level of one element.
            if (field->getNodeArraySizeFast(&size, keys.rootName(k), d.fast, level) < 0 || size == 0) continue;
            d.highest[level - 1] = size - 1;
            d.elementCount *= size;
        }
        if (d.elementCount > largest) largest = d.elementCount;
    }
    // The buffer only ever grows, so that one block can serve the rows of several fields.
    if (scratch && scratchSize && largest > *scratchSize) {
        unsigned int* grown = new (std::nothrow) unsigned int[largest]();
        if (!grown) return E_NOMEM;
        // The old block is released only after the new one exists, so a failed allocation leaves
        // pointer and size in agreement. Its contents are dropped because the buffer holds no
        // values between reads.
        delete[] * scratch;
        *scratch = grown;
        *scratchSize = largest;
    }
    return 0;
}

// Feeds field values to a command, in one of two ways. A full pass reads each row as one array
// into m_Scratch and passes on the range; otherwise just the elements changed for the first
// subscriber are visited one by one. The result is the status of the last field call, which may be
// the negative answer that ended a walk.
kerr_t ChannelLinkManager::updateCache(bool full, unsigned int fieldIndex, const ICacheKeyCollection& keys,
                                       ICacheUpdateCommand& command) {
    MMS::IField* field = fieldAt(fieldIndex);
    if (!field) return E_STATE;
    const unsigned int n = keys.count();
    kerr_t status = 0;
    for (unsigned int k = 0; k < n; ++k) {
        const unsigned int depth = keys.depth(k);
        const unsigned int* fast = keys.fastAddress(k);
        // Rows that getUpdateDetailsEx could not resolve have depth 0 and are passed over without
        // ending the loop.
        if (depth == 0 || !fast) continue;
        const char* root = keys.rootName(k);
        if (full) {
            if (!m_Scratch) return E_NOMEM;
            const unsigned int count = keys.elementCount(k);
            // The array read writes count elements into m_Scratch, so a row larger than the buffer
            // is left out; reading it would run past the end.
            if (count == 0 || count > m_ScratchSize) continue;
            KVariantArray values(m_Scratch, 1, 4, count);
            status = field->getPrmArrayFast(&values, nullptr, 0, root, fast, keys.zeroVector(k), keys.highestVector(k),
                                            depth, 1, m_SubscriberA);
            if (status >= 0) {
                (void)command.updateAll(true, k, keys.zeroVector(k), keys.highestVector(k), depth, m_Scratch);
            }
            continue;
        }
        // The changed elements in the store's order: the first element
        // itself, then each one after the last found.
        unsigned int vector[CHLINK_LEVELS] = {};
        unsigned char changed = 0;
        // The search further down only finds elements behind the given position, so element zero
        // has to be asked about on its own.
        status = field->isChangedFast(&changed, root, fast, vector, depth, 1, m_SubscriberA);
        if (status < 0) continue;
        bool visit = changed != 0;
        for (;;) {
            if (visit) {
                KVariant value;
                status = field->getPrmFast(&value, nullptr, root, fast, vector, depth, 0, m_SubscriberA);
                if (status < 0) break;
                (void)command.update(false, k, vector, depth, value.toUInt32());
            }
            unsigned int next[CHLINK_LEVELS] = {};
            unsigned int levels = 0;
            status =
                field->getChangedPrmChFast(next, &levels, CHLINK_LEVELS, root, fast, vector, depth, 1, m_SubscriberA);
            // The walk ends when the field finds no further change, or when the address found has
            // another depth and so cannot belong to this row.
            if (status < 0 || levels != depth) break;
            // The element just found becomes the start of the next search, which keeps the walk
            // moving forward.
            memcpy(vector, next, sizeof vector);
            visit = true;
        }
    }
    return status;
}

// The row says which level of the address is the channel. With channelLevel 0 the vector {5, 0}
// means channel 5; a level at or beyond the depth would read an index that the address does not
// have and is refused.
kerr_t ChannelLinkManager::CacheUpdateCommand::update(bool full, unsigned int key, const unsigned int* vector,
                                                      unsigned int depth, unsigned int value) {
    if (!vector || key >= m_Count || m_Rows[key].channelLevel >= depth) return E_GENERAL;
    return updateOne(full, m_Rows[key].category, vector[m_Rows[key].channelLevel], value);
}

// Range form of update: the channel level of both vectors gives the first and last channel, and
// values[0] belongs to the first one. From 0 to 71 the values therefore need 72 elements.
kerr_t ChannelLinkManager::CacheUpdateCommand::updateAll(bool full, unsigned int key, const unsigned int* first,
                                                         const unsigned int* highest, unsigned int depth,
                                                         const unsigned int* values) {
    if (!first || !highest || key >= m_Count || m_Rows[key].channelLevel >= depth) return E_GENERAL;
    const unsigned int level = m_Rows[key].channelLevel;
    return updateRange(full, m_Rows[key].category, first[level], highest[level], values);
}

kerr_t ChannelLinkManager::IsolateUpdateCommand::updateOne(bool full, unsigned int category, unsigned int channel,
                                                           unsigned int value) {
    return m_Manager.updateIsolate(full, category, channel, value, m_GroupBits);
}

kerr_t ChannelLinkManager::IsolateUpdateCommand::updateRange(bool full, unsigned int category, unsigned int first,
                                                             unsigned int last, const unsigned int* values) {
    return m_Manager.updateIsolates(full, category, first, last, values, m_GroupBits);
}

// Runs at the first group id that arrives, so a pass without such changes never bothers the
// special linker. The sources must be emptied before updateGroupId reads them, because an empty
// slot is what lets it choose one. The flag keeps later values of the same command from wiping the
// sources already chosen.
void ChannelLinkManager::GroupIdUpdateCommand::prepare(unsigned int category) {
    if (m_Prepared) return;
    for (unsigned int& source : m_CopySources) source = CHLINK_NO_ENTRY;
    (void)m_Manager.prepareSpecialCopy(category2groupType(category));
    m_Prepared = true;
}

kerr_t ChannelLinkManager::GroupIdUpdateCommand::updateOne(bool full, unsigned int category, unsigned int channel,
                                                           unsigned int value) {
    prepare(category);
    return m_Manager.updateGroupId(full, category, channel, value, m_GroupBits, m_CopySources);
}

kerr_t ChannelLinkManager::GroupIdUpdateCommand::updateRange(bool full, unsigned int category, unsigned int first,
                                                             unsigned int last, const unsigned int* values) {
    prepare(category);
    return m_Manager.updateGroupIds(full, category, first, last, values, m_GroupBits, m_CopySources);
}

// For this command the number found at the channel level is a group number, not a channel, and
// updateTemporaryOff takes it as such.
kerr_t ChannelLinkManager::TemporaryOffUpdateCommand::updateOne(bool full, unsigned int category, unsigned int channel,
                                                                unsigned int value) {
    return m_Manager.updateTemporaryOff(full, category, channel, value);
}

kerr_t ChannelLinkManager::TemporaryOffUpdateCommand::updateRange(bool full, unsigned int category, unsigned int first,
                                                                  unsigned int last, const unsigned int* values) {
    return m_Manager.updateTemporaryOffs(full, category, first, last, values);
}

// ------------------------------------------------------------ cache updates

void ChannelLinkManager::publishChannels(unsigned int groupType, unsigned int groupId) {
    // Group 0 means "no group"; its work list is kept but never handed to readers.
    if (groupType >= GROUP_TYPE_NUM || groupId == 0 || groupId >= GROUP_NUM) return;
    const unsigned int* work = m_ChannelLists[groupType][groupId];
    const unsigned int half = m_ListHalf[groupType][groupId].load(std::memory_order_relaxed) & 1;
    ChannelEntry* current = m_PublishedLists[groupType][groupId][half];
    bool same = true;
    for (unsigned int i = 0; i < CHANNEL_NUM && same; ++i) same = current[i].load(std::memory_order_relaxed) == work[i];
    // An unchanged list is not switched. A needless switch would make the next change overwrite
    // the half that readers may still be using.
    if (same) return;
    // Readers hold the current half; the other one is rewritten and handed
    // out from now on.
    ChannelEntry* next = m_PublishedLists[groupType][groupId][half ^ 1];
    // With half 0 current, the entries go into half 1 and then the index becomes 1. The release
    // store has to come last: a reader that sees the new index also sees these entries.
    for (unsigned int i = 0; i < CHANNEL_NUM; ++i) next[i].store(work[i], std::memory_order_relaxed);
    m_ListHalf[groupType][groupId].store((uint8_t)(half ^ 1), std::memory_order_release);
}

void ChannelLinkManager::publishAllChannels() {
    for (unsigned int t = 0; t < GROUP_TYPE_NUM; ++t) {
        for (unsigned int g = 1; g < GROUP_NUM; ++g) publishChannels(t, g);
    }
}

// Copies the finished work ids to the readers' side after a full pass. Readers therefore never see
// the zeros with which notify starts the rebuild.
void ChannelLinkManager::publishGroupIds() {
    for (unsigned int c = 0; c < CATEGORY_NUM; ++c) {
        for (unsigned int i = 0; i < CHANNEL_NUM; ++i) {
            if (m_GroupIds[c][i].load(std::memory_order_relaxed) != m_GroupIdWork[c][i]) {
                m_GroupIds[c][i].store(m_GroupIdWork[c][i], std::memory_order_relaxed);
            }
        }
    }
}

// Empties the work lists only; readers keep the published ones until publishAllChannels runs.
kerr_t ChannelLinkManager::clearCachedChannels(unsigned int groupType) {
    if (groupType < GROUP_TYPE_NUM) memset(m_ChannelLists[groupType], 0xFF, sizeof m_ChannelLists[groupType]);
    return 0;
}

// Keeps the list sorted by entry without its isolated mark, with the unused slots at the end.
// Adding 3 to {2, 5} gives {2, 3, 5}. An entry that is already present is overwritten in place,
// which is how updateIsolate sets or removes the mark.
kerr_t ChannelLinkManager::addChannel(unsigned int entry, unsigned int* list, unsigned int size) {
    if (!list) return 0;
    const unsigned int key = entry & ~CHLINK_ISOLATED;
    for (unsigned int i = 0; i < size; ++i) {
        const unsigned int present = list[i];
        if (present == CHLINK_NO_ENTRY || (present & ~CHLINK_ISOLATED) == key) {
            list[i] = entry;
            return 0;
        }
        if ((present & ~CHLINK_ISOLATED) > key) {
            // Shifts from the end so that no entry is overwritten before it has been moved; in a
            // full list the last entry falls out.
            for (unsigned int j = size - 1; j > i; --j) list[j] = list[j - 1];
            list[i] = entry;
            return 0;
        }
    }
    return 0;
}

// Removes the channel whether or not it is marked isolated, and closes the gap. Taking 3 out of
// {2, 3, 5} leaves {2, 5} and an unused slot. The answer tells more than success: E_NOT_FOUND when
// the channel was absent, else the number of removed entries that were isolated, so updateGroupId
// can carry the mark along.
kerr_t ChannelLinkManager::deleteChannel(unsigned int entry, unsigned int* list, unsigned int size) {
    if (!list) return E_NOT_FOUND;
    const unsigned int key = entry & ~CHLINK_ISOLATED;
    unsigned int kept = 0;
    unsigned int removed = 0;
    unsigned int isolated = 0;
    for (unsigned int i = 0; i < size; ++i) {
        const unsigned int present = list[i];
        if (present != CHLINK_NO_ENTRY && (present & ~CHLINK_ISOLATED) == key) {
            ++removed;
            if (isIsolatedEntry(present)) ++isolated;
            continue;
        }
        list[kept++] = present;
    }
    // The slots freed at the end must become unused again, or the last entries would appear twice.
    for (unsigned int i = kept; i < size; ++i) list[i] = CHLINK_NO_ENTRY;
    return removed == 0 ? E_NOT_FOUND : (kerr_t)isolated;
}

// Takes the first member that is not isolated, which is the lowest since the lists are sorted, and
// lets the special linker move the position. CHANNEL_NUM stands for "no position"; in that case
// *source keeps its old value.
void ChannelLinkManager::chooseCopySource(unsigned int* source, const unsigned int* list) const {
    unsigned int position = CHANNEL_NUM;
    for (unsigned int i = 0; i < CHANNEL_NUM && list[i] != CHLINK_NO_ENTRY; ++i) {
        if (!isIsolatedEntry(list[i])) {
            position = i;
            break;
        }
    }
    if (position == CHANNEL_NUM) return;
    (void)adjustCopySrcChannelForSpecial(&position, GROUP_TYPE_INPUT, list, CHANNEL_NUM);
    if (position < CHANNEL_NUM) *source = list[position];
}

kerr_t ChannelLinkManager::getCopySrcChannel(unsigned int* source, unsigned int, unsigned int entry,
                                             const unsigned int* list, unsigned int) const {
    if (!source || !list) return 0;
    // A new choice is made only if entry is the current source, or if both are empty. A source
    // that is another channel stays as it is. The isolated mark plays no part in the comparison.
    if ((entry == CHLINK_NO_ENTRY && *source == CHLINK_NO_ENTRY) ||
        (entry != CHLINK_NO_ENTRY && (*source & ~CHLINK_ISOLATED) == (entry & ~CHLINK_ISOLATED))) {
        chooseCopySource(source, list);
    }
    return 0;
}

// Moves one channel from its old group to the new one. For channel 7 going from group 0 to group
// 3, list 0 loses it, copySources[3] gets a member already in group 3, list 3 gains channel 7 and
// bit 3 is set. notify later copies parameters and updates relative attributes for the groups
// marked this way.
kerr_t ChannelLinkManager::updateGroupId(bool full, unsigned int category, unsigned int channel, unsigned int groupId,
                                         unsigned char* groupBits, unsigned int* copySources) {
    if (category >= CATEGORY_NUM || channel >= CHANNEL_NUM) return E_ARG;
    if (groupId >= GROUP_NUM) {
        // The lists hold slots 0 to 9 only; such a value is no group.
        if (!m_LoggedBadGroupId) {
            K_LOG("[E] ChannelLinkManager::updateGroupId - group id %u of category %u channel %u taken as none\n",
                  groupId, category, channel);
            m_LoggedBadGroupId = true;
        }
        groupId = 0;
    }
    const unsigned int oldGroup = m_GroupIdWork[category][channel];
    m_GroupIdWork[category][channel] = groupId;
    const unsigned int groupType = category2groupType(category);
    unsigned int entry = makeChannelEntry(category, channel);
    if (groupType < GROUP_TYPE_NUM) {
        // Group 0 has a work list as well, so a channel without a group can hold its isolated mark
        // there until it joins one.
        unsigned int* oldList = m_ChannelLists[groupType][oldGroup];
        const kerr_t isolated = deleteChannel(entry, oldList, CHANNEL_NUM);
        // A positive answer means that the removed entry was isolated; the mark goes with the
        // channel into its new group.
        if (isolated > 0) entry |= CHLINK_ISOLATED;
        unsigned int* newList = m_ChannelLists[groupType][groupId];
        if (copySources) {
            // The channel that leaves had been chosen as the source of its old group in this pass,
            // so another is picked from the members that remain. The slot is emptied first because
            // chooseCopySource writes nothing when it finds no candidate.
            if (isolated >= 0 && (copySources[oldGroup] & ~CHLINK_ISOLATED) == (entry & ~CHLINK_ISOLATED)) {
                copySources[oldGroup] = CHLINK_NO_ENTRY;
                chooseCopySource(&copySources[oldGroup], oldList);
            }
            // Must happen before addChannel: the newcomer would otherwise be a candidate itself
            // and could become the source for the group it has just joined. Later newcomers of the
            // same pass find the slot filled and keep that source.
            if (!full && copySources[groupId] == CHLINK_NO_ENTRY) chooseCopySource(&copySources[groupId], newList);
        }
        (void)addChannel(entry, newList, CHANNEL_NUM);
        if (!full) {
            // Both lists have changed. In a full pass this waits for publishAllChannels, so that
            // readers do not see half-built groups.
            publishChannels(groupType, oldGroup);
            publishChannels(groupType, groupId);
        }
        // Leaving for group 0 or joining while isolated does not mark the group. Each group type
        // has ten bits, so group 3 of type 0 is bit 3.
        if (!full && groupId != 0 && !isIsolatedEntry(entry) && groupBits) {
            (void)MMS::CommonFunction::dirtyFlagController(groupBits, groupType * 10 + groupId, 1);
        }
    }
    if (!full) m_GroupIds[category][channel].store(groupId, std::memory_order_relaxed);
    return 0;
}

// Range form for full passes, in which notify has emptied the work lists beforehand: channels are
// only added and no old group is looked up. The ids 0, 3, 3 from channel 0 on put channels 1 and 2
// into group 3. Publishing is left to the caller, and neither group bits nor copy sources are
// touched.
kerr_t ChannelLinkManager::updateGroupIds(bool, unsigned int category, unsigned int first, unsigned int last,
                                          const unsigned int* groupIds, unsigned char*, unsigned int*) {
    // Both ends are checked because a range reaching past the arrays is refused as a whole and not
    // shortened.
    if (first > last || category >= CATEGORY_NUM || first >= CHANNEL_NUM || last >= CHANNEL_NUM || !groupIds) {
        return E_ARG;
    }
    const unsigned int groupType = category2groupType(category);
    for (unsigned int ch = first; ch <= last; ++ch) {
        unsigned int groupId = groupIds[ch - first];
        if (groupId >= GROUP_NUM) {
            if (!m_LoggedBadGroupId) {
                K_LOG("[E] ChannelLinkManager::updateGroupIds - group id %u of category %u channel %u taken as none\n",
                      groupId, category, ch);
                m_LoggedBadGroupId = true;
            }
            groupId = 0;
        }
        m_GroupIdWork[category][ch] = groupId;
        if (groupId != 0 && groupType < GROUP_TYPE_NUM) {
            (void)addChannel(makeChannelEntry(category, ch), m_ChannelLists[groupType][groupId], CHANNEL_NUM);
        }
    }
    return 0;
}

// Rewrites the channel's entry in the list of its current group, with or without the mark;
// addChannel finds it by the unmarked number, so no second entry appears.
kerr_t ChannelLinkManager::updateIsolate(bool full, unsigned int category, unsigned int channel, unsigned int isolated,
                                         unsigned char* groupBits) {
    if (category >= CATEGORY_NUM || channel >= CHANNEL_NUM) return E_ARG;
    const unsigned int groupType = category2groupType(category);
    const unsigned int groupId = m_GroupIdWork[category][channel];
    if (groupType >= GROUP_TYPE_NUM) return 0;
    unsigned int entry = makeChannelEntry(category, channel);
    if (isolated) entry |= CHLINK_ISOLATED;
    (void)addChannel(entry, m_ChannelLists[groupType][groupId], CHANNEL_NUM);
    publishChannels(groupType, groupId);
    // Only a channel that comes back from isolation marks its group, so that notify updates the
    // group's relative attributes. Isolating one leaves the bit alone.
    if (!full && !isolated && groupId != 0 && groupBits) {
        (void)MMS::CommonFunction::dirtyFlagController(groupBits, groupType * 10 + groupId, 1);
    }
    return 0;
}

kerr_t ChannelLinkManager::updateIsolates(bool full, unsigned int category, unsigned int first, unsigned int last,
                                          const unsigned int* values, unsigned char* groupBits) {
    if (!values) return E_ARG;
    // The range is cut at the end of the channel arrays here, while updateGroupIds refuses such a
    // range.
    for (unsigned int ch = first; ch <= last && ch < CHANNEL_NUM; ++ch) {
        (void)updateIsolate(full, category, ch, values[ch - first], groupBits);
    }
    return 0;
}

// Keeps m_TemporaryOffCount equal to the number of groups that are off. Only real transitions
// count, so switching the same group off twice still adds 1. notify uses the count to decide when
// the linkers have to be updated.
kerr_t ChannelLinkManager::updateTemporaryOff(bool full, unsigned int category, unsigned int groupId,
                                              unsigned int value) {
    if (groupId >= GROUP_NUM || category2groupType(category) != 0) return E_ARG;
    // Group 0 is a valid number in the field but no group, so its value is accepted and ignored.
    if (groupId == 0) return 0;
    const unsigned int groupType = category2groupType(category);
    bool& flag = m_TemporaryOffWork[groupType][groupId];
    if (value != 0) {
        if (!flag) {
            flag = true;
            m_TemporaryOff[groupType][groupId].store(true, std::memory_order_relaxed);
            ++m_TemporaryOffCount;
        }
        return 0;
    }
    if (flag) {
        flag = false;
        m_TemporaryOff[groupType][groupId].store(false, std::memory_order_relaxed);
        if (m_TemporaryOffCount > 0) --m_TemporaryOffCount;
    }
    // The group is on. Relative changes that notify noted while groups were off are sent out
    // first, once, and then the special linker updates this group. A full pass skips this because
    // notify ends with a refresh of its own.
    if (!full) {
        if (m_RelativeChangePending) {
            (void)emitRelativeAttributes(nullptr);
            m_RelativeChangePending = false;
        }
        (void)updateSpecialRelativeAttributes(groupType, groupId, CHLINK_NO_ENTRY, nullptr, false);
    }
    return 0;
}

kerr_t ChannelLinkManager::updateTemporaryOffs(bool full, unsigned int category, unsigned int first, unsigned int last,
                                               const unsigned int* values) {
    if (!values) return E_ARG;
    // Values past the last group are ignored; the first value belongs to group number first.
    for (unsigned int g = first; g <= last && g < GROUP_NUM; ++g) {
        (void)updateTemporaryOff(full, category, g, values[g - first]);
    }
    return 0;
}

// -------------------------------------------------------------------- notify

kerr_t ChannelLinkManager::notify(E_NOTIFY_MODE mode) {
    // Every linker is asked, with no early exit at the first yes. If one reports a complete
    // import, a plain change notice is raised to a recall, so the caches are rebuilt from whole
    // arrays and not from single changes.
    bool importedAll = false;
    for (auto& entry : m_Linkers) {
        if (entry.second && entry.second->isImportedAll(true)) importedAll = true;
    }
    if (m_SpecialLinker && m_SpecialLinker->isImportedAll(true)) importedAll = true;
    if (importedAll && mode == NOTIFY_CHANGED) mode = NOTIFY_RECALLED;

    // Every mode except NOTIFY_CHANGED is a full pass, and most of the branches below depend on
    // this flag.
    const bool full = mode != NOTIFY_CHANGED;
    kerr_t result = 0;
    bool noneOffAtStart = false;
    if (full) {
        // Only the work copies are emptied; readers go on with the published ones. The
        // temporary-off flags are not reset here because updateTemporaryOff sets and clears them
        // by value, which keeps their count right.
        memset(m_GroupIdWork, 0, sizeof m_GroupIdWork);
        for (unsigned int t = 0; t < GROUP_TYPE_NUM; ++t) (void)clearCachedChannels(t);
    } else if (m_TemporaryOffCount == 0) {
        // Remembered for the end of the pass, where it shows whether the first group was switched
        // off during this very call.
        noneOffAtStart = true;
    } else {
        Outcome outcome;
        for (auto& entry : m_Linkers) {
            if (entry.second) {
                // Some groups were already off, so the linkers look at relative changes before the
                // caches move on. A positive outcome is kept in m_RelativeChangePending until
                // updateTemporaryOff sees a group switched on.
                outcome.add(entry.second->updateRelativeAttributes(m_SubscriberA, false, m_Scratch, m_ScratchSize));
            }
        }
        result = outcome.result();
        if (result > 0) m_RelativeChangePending = true;
    }

    unsigned char groupBits[2] = {};
    kerr_t membership = 0;
    unsigned int fieldIndex = 0;
    const T_UPDATE_INFO* rows = nullptr;
    unsigned int count = 0;

    if (getIsolateUpdateInfo(&fieldIndex, &rows, &count) >= 0 && rows && count > 0) {
        // The paths are resolved on the first pass and the result is kept until finalize; the
        // later detail blocks follow the same pattern. The call also grows m_Scratch, which
        // updateCache needs for full passes.
        if (!m_IsolateDetails) {
            (void)getUpdateDetailsEx(&m_Scratch, &m_ScratchSize, &m_IsolateDetails, fieldIndex,
                                     UpdaterCollection(rows, nullptr, count));
        }
        IsolateUpdateCommand command(*this, rows, count, groupBits);
        (void)updateCache(full, fieldIndex, UpdaterCollection(rows, m_IsolateDetails, count), command);
        if (!full) {
            const kerr_t r = resolveParameters(groupBits, sizeof groupBits, nullptr, 0,
                                               &IRootChannelLinker::updateGroupRelativeAttributesAll,
                                               &ChannelLinkManager::updateSpecialRelativeAttributes);
            // Reduced to 1, an error or 0, so that the group id step below can combine its own
            // result with it.
            membership = r > 0 ? 1 : r;
            // The group id step uses the same bits. If they stayed set, groups in which a channel
            // was merely taken out of isolation would also get parameters copied.
            memset(groupBits, 0, sizeof groupBits);
        }
    }

    if (getGroupIdUpdateInfo(&fieldIndex, &rows, &count) >= 0) {
        if (!m_GroupIdDetails) {
            (void)getUpdateDetailsEx(&m_Scratch, &m_ScratchSize, &m_GroupIdDetails, fieldIndex,
                                     UpdaterCollection(rows, nullptr, count));
        }
        GroupIdUpdateCommand command(*this, rows, count, groupBits);
        (void)updateCache(full, fieldIndex, UpdaterCollection(rows, m_GroupIdDetails, count), command);
        if (full) {
            // All lists are complete now, so they are published in one go, followed by the ids.
            publishAllChannels();
            publishGroupIds();
        } else {
            (void)resolveParameters(groupBits, sizeof groupBits, command.copySources(), GROUP_NUM,
                                    &IRootChannelLinker::copyGroupAbsoluteParametersAll,
                                    &ChannelLinkManager::copySpecialParameters);
            // Uses the same bits as the copy above and comes after it, so the relative attributes
            // are updated once the parameters have been copied.
            const kerr_t r = resolveParameters(groupBits, sizeof groupBits, nullptr, 0,
                                               &IRootChannelLinker::updateGroupRelativeAttributesAll,
                                               &ChannelLinkManager::updateSpecialRelativeAttributes);
            // A change in either step counts as a change. An error is kept only if the isolate
            // step left 0, so a change or error from that step is not overwritten.
            if (r > 0)
                membership = 1;
            else if (membership == 0)
                membership = r;
        }
    }

    if (getTemporaryOffUpdateInfo(&fieldIndex, &rows, &count) >= 0) {
        if (!m_TemporaryOffDetails) {
            (void)getUpdateDetailsEx(&m_Scratch, &m_ScratchSize, &m_TemporaryOffDetails, fieldIndex,
                                     UpdaterCollection(rows, nullptr, count));
        }
        TemporaryOffUpdateCommand command(*this, rows, count, nullptr);
        (void)updateCache(full, fieldIndex, UpdaterCollection(rows, m_TemporaryOffDetails, count), command);
    }

    (void)resolveLinkRowDetails();
    // A change pass visits the changed link flags and then the trigger rows, both after the group
    // caches have been brought up to date. A full pass takes the flags from an exported image
    // instead.
    if (!full) {
        ParameterFlagUpdateCommand command(*this, GROUP_TYPE_INPUT, sTableInfo.groupLevel);
        if (linkRowDetails()) {
            (void)updateCache(false, sTableInfo.fieldIndex,
                              ParameterFlagCollection(sTableInfo.rows, linkRowDetails(), sTableInfo.rowCount), command);
        }
        const T_UPDATES_INFO* triggers = nullptr;
        unsigned int triggerCount = 0;
        (void)getTriggerUpdatesInfo(&triggers, &triggerCount);
        // The array starts with null rows, which the loop fills one at a time. If the allocation
        // fails, the loop condition skips the triggers for this pass and the next one tries again.
        if (!m_TriggerDetails) m_TriggerDetails = new (std::nothrow) T_UPDATE_DETAILS*[TRIGGER_ROW_NUM]();
        // The bound TRIGGER_ROW_NUM protects the array and is also the number of rows that
        // finalize frees.
        for (unsigned int i = 0; m_TriggerDetails && i < triggerCount && i < TRIGGER_ROW_NUM; ++i) {
            const T_UPDATES_INFO& row = triggers[i];
            if (!m_TriggerDetails[i]) {
                (void)getUpdateDetailsEx(&m_Scratch, &m_ScratchSize, &m_TriggerDetails[i], row.fieldIndex,
                                         UpdaterCollection(row.sources, nullptr, row.sourceCount));
            }
            if (!m_TriggerDetails[i]) continue;
            TriggerUpdateCommand command(*this, row);
            (void)updateCache(false, row.fieldIndex,
                              UpdaterCollection(row.sources, m_TriggerDetails[i], row.sourceCount), command);
        }
    } else {
        // Depth and size are both 0 after clearCaches, so the export is prepared on the first full
        // pass and again only while both are still 0. Flags are published only when reading the
        // image succeeded.
        if (m_PrmFlagDepth == 0 && m_PrmFlagSize == 0) (void)preparePrmFlagExport();
        if (getPrmFlagExport() >= 0) publishFlagsFromImage();
    }

    // Sent once, after all caches are up to date, even if isolation and group ids both changed. In
    // a full pass membership stays 0, and the refresh below does the work.
    if (membership > 0) (void)emitRelativeAttributes(nullptr);

    if (full) {
        bool anyMember = false;
        // Lists are filled from the front, so an empty first slot means an empty group. Without
        // any member there is nothing to refresh.
        for (unsigned int g = 1; g < GROUP_NUM && !anyMember; ++g)
            anyMember = m_ChannelLists[0][g][0] != CHLINK_NO_ENTRY;
        if (!anyMember) return result;
        bool all = false;
        bool absorb = false;
        // The modes differ only in two arguments for the linkers: a recall sets neither, a
        // synchronization sets both, and an initialization sets all but not absorb.
        switch (mode) {
        case NOTIFY_RECALLED:
            break;
        case NOTIFY_SYNCHRONIZED:
            all = true;
            absorb = true;
            break;
        case NOTIFY_INITIALIZED:
            all = true;
            break;
        default:
            return result;
        }
        // The gate has one element per group type; the single 1 selects type 0.
        static const unsigned int kGate[1] = {1};
        for (auto& entry : m_Linkers) {
            if (entry.second) (void)entry.second->refreshAllRelativeAttributes(all, absorb, m_SubscriberB, kGate, 1);
        }
        (void)refreshAllSpecialRelativeAttributes(all, absorb, m_SubscriberB, kGate, 1);
        return result;
    }
    // No group was off at the start, so the earlier update of the linkers was skipped. Now at
    // least one is off, and the update is made up for here with true as its second argument.
    if (noneOffAtStart && m_TemporaryOffCount > 0) {
        for (auto& entry : m_Linkers) {
            if (entry.second)
                (void)entry.second->updateRelativeAttributes(m_SubscriberA, true, m_Scratch, m_ScratchSize);
        }
    }
    return result;
}

// -------------------------------------------------------- head-amp gain hooks

kerr_t ChannelLinkManager::setupSpecialPrmInfo(unsigned int groupType, const unsigned int* excluded,
                                               unsigned int excludedCount) {
    // An existing special linker ends the call at once, which lets reinitialize come through here
    // without creating a second one. Excluding field 1 also leaves the linker out.
    if (groupType != 0 || m_SpecialLinker || isContained(1, excluded, excludedCount)) return 0;
    MMS::IField* field = fieldAt(1);
    if (!m_Collection || !field) return E_STATE;
    IHaChannelLinker* linker = m_Factory->createHaChannelLinker();
    if (!linker) return E_NOMEM;
    (void)linker->initialize(this, field, nullptr);
    const kerr_t status = linker->appendParameter(GROUP_TYPE_INPUT);
    if (status < 0) {
        // The linker has not been stored or attached yet, so it can simply be deleted.
        // m_SpecialLinker stays null and a later reinitialize tries again.
        delete linker;
        return status;
    }
    // From here on the manager owns the linker, and finalize deletes it.
    m_SpecialLinker = linker;
    (void)field->setChannelLinker(nullptr, linker);
    (void)subscribe(7);
    return 0;
}

kerr_t ChannelLinkManager::reSetupSpecialPrmInfo(unsigned int groupType, const unsigned int* excluded,
                                                 unsigned int excludedCount) {
    return setupSpecialPrmInfo(groupType, excluded, excludedCount);
}

kerr_t ChannelLinkManager::prepareSpecialCopy(unsigned int groupType) {
    // Without a special linker this hook and those below answer 0, which an Outcome counts neither
    // as a change nor as an error.
    return m_SpecialLinker ? m_SpecialLinker->prepareCopy(groupType) : 0;
}

kerr_t ChannelLinkManager::adjustCopySrcChannelForSpecial(unsigned int* position, unsigned int groupType,
                                                          const unsigned int* list, unsigned int size) const {
    // May change the position that chooseCopySource found; without a special linker the first
    // member that is not isolated stays the source.
    return m_SpecialLinker ? m_SpecialLinker->adjustCopySrcChannel(position, groupType, list, size) : 0;
}

kerr_t ChannelLinkManager::copySpecialParameters(unsigned int groupType, unsigned int groupId, unsigned int source,
                                                 const char* flagPath, bool flag) {
    return m_SpecialLinker ? m_SpecialLinker->copyParameters(groupType, groupId, source, flagPath, flag) : 0;
}

kerr_t ChannelLinkManager::updateSpecialRelativeAttributes(unsigned int groupType, unsigned int groupId,
                                                           unsigned int source, const char* flagPath, bool flag) {
    return m_SpecialLinker ? m_SpecialLinker->updateRelativeAttributes(groupType, groupId, source, flagPath, flag) : 0;
}

kerr_t ChannelLinkManager::updateSpecialRelativeTrigger(bool, unsigned int sourceCategory, unsigned int, unsigned int,
                                                        unsigned int, const char* flagPath) {
    // The special linker reacts to this one flag path only, compared in full; a null or different
    // path is answered with 0.
    if (!m_SpecialLinker || !flagPath || strcmp(flagPath, "ChannelLink/Input/HeadAmp/Gain") != 0) return 0;
    return m_SpecialLinker->refreshAllRelativeAttributes(category2groupType(sourceCategory), flagPath);
}

// The index into the gate is the group type, so {1} refreshes type 0 alone. A failure does not
// stop the loop: the remaining types are still refreshed, and E_GENERAL at the end reports that at
// least one failed.
kerr_t ChannelLinkManager::refreshAllSpecialRelativeAttributes(bool, bool, unsigned int, const unsigned int* gate,
                                                               unsigned int gateCount) {
    if (!m_SpecialLinker) return 0;
    if (!gate) return E_ARG;
    bool failed = false;
    for (unsigned int i = 0; i < gateCount; ++i) {
        if (gate[i] != 0 && m_SpecialLinker->refreshAllRelativeAttributes(i, nullptr) < 0) failed = true;
    }
    return failed ? E_GENERAL : 0;
}

}  // namespace MMSFUNC
