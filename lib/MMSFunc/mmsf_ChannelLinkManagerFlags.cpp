// The link manager's flag copy, trigger rows, relative-value store and the
// fan-outs of the linkers' group operations.
#include <string.h>

#include <new>

#include "MMS/CommonFunction.h"
#include "MMS/DataAccessor.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/mmsf_ChannelLinkCodes_p.h"
#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace MMSFUNC {

namespace {

// Size in bytes of the buffer in which handleRelativeValues joins two paths, terminator included,
// so a joined path may have at most 119 characters.
constexpr unsigned int kRelativePathSize = 120;

// A null path equals nothing, not even another null. Rows without a flag path therefore do not
// share elements in resolveLinkRowDetails.
bool samePath(const char* a, const char* b) { return a && b && strcmp(a, b) == 0; }

}  // namespace

// --------------------------------------------------------------- flag copy

bool ChannelLinkManager::flagOffset(unsigned int* offset, const T_UPDATE_DETAILS& details, const unsigned int* vector) {
    // Turns an index vector into a flat position, with the last level running fastest. Each level
    // has highest + 1 values, as highest is inclusive. With highest {0, 31, 3} and vector {0, 5,
    // 2}, at goes 0, then 0 * 32 + 5 = 5, then 5 * 4 + 2 = 22.
    unsigned int at = 0;
    for (unsigned int level = 0; level < details.depth && level < CHLINK_LEVELS; ++level) {
        // Without this check, an index beyond its level would carry over into the next element of
        // the level above and give the position of another flag.
        if (vector[level] > details.highest[level]) return false;
        at = at * (details.highest[level] + 1) + vector[level];
    }
    // Keeps the result inside the elements counted for the row, since callers add it to the row's
    // start and index m_Flags with it unchecked. On a false return *offset is left as it was.
    if (at >= details.elementCount) return false;
    *offset = at;
    return true;
}

// Builds the per-row address details and the flag array once; later calls find the details and
// return 0 at once. A failed call stores no details, so the next call tries again.
kerr_t ChannelLinkManager::resolveLinkRowDetails() {
    if (linkRowDetails()) return 0;
    T_UPDATE_DETAILS* details = nullptr;
    const kerr_t status = getUpdateDetails(&details, sTableInfo.fieldIndex,
                                           ParameterFlagCollection(sTableInfo.rows, nullptr, sTableInfo.rowCount));
    if (status < 0 || !details) {
        // The array belongs to this method until it is stored below, so each failure path has to
        // free it. A success status without details is also turned into an error.
        delete[] details;
        return status < 0 ? status : E_GENERAL;
    }
    // Rows that name the same flag share its elements.
    unsigned int total = 0;
    // Gives each row the start of its block in m_Flags. With element counts 64, 64 and 32, where
    // rows 0 and 1 have the same path, the offsets become 0, 0 and 64 and the total is 96.
    for (unsigned int r = 0; r < sTableInfo.rowCount; ++r) {
        m_FlagOffsets[r] = total;
        bool shared = false;
        for (unsigned int s = 0; s < r && !shared; ++s) {
            if (samePath(sTableInfo.rows[s].flag.path, sTableInfo.rows[r].flag.path)) {
                m_FlagOffsets[r] = m_FlagOffsets[s];
                shared = true;
            }
        }
        if (!shared) total += details[r].elementCount;
    }
    // The trailing parentheses zero the array, so each flag starts as off. At least one element is
    // allocated, which leaves a null pointer to mean a failed allocation and nothing else.
    m_Flags = new (std::nothrow) std::atomic<uint8_t>[total > 0 ? total : 1]();
    if (!m_Flags) {
        delete[] details;
        return (kerr_t)0x80000003;
    }
    // This store comes last because the details pointer is what other methods test before they use
    // the offsets and flags. The release order makes both visible to a reader that loads the
    // pointer with acquire order.
    m_LinkRowDetails.store(details, std::memory_order_release);
    return 0;
}

// First step of reading the flags from the field: it resolves the flag root to a fast address and
// allocates an image of the exported size. getPrmFlagExport then fills that image and
// publishFlagsFromImage decodes it into m_Flags.
kerr_t ChannelLinkManager::preparePrmFlagExport() {
    MMS::IField* field = fieldAt(sPrmFlagInfo.fieldIndex);
    if (!m_Collection || !field) return E_STATE;
    unsigned int fast[CHLINK_LEVELS] = {};
    unsigned int depth = 0;
    unsigned int size = 0;
    // The address and size are collected in locals and reach the members after both calls have
    // succeeded, so the members do not end up with a new address beside an old size.
    kerr_t status = field->cnvStrToFastAddr(fast, &depth, CHLINK_LEVELS, sPrmFlagInfo.root, sPrmFlagInfo.path,
                                            sPrmFlagInfo.pathSize);
    if (status >= 0) status = field->getExportDataSizeFast(&size, sPrmFlagInfo.root, fast, depth, 1);
    if (status < 0) {
        memset(m_PrmFlagAddr, 0, sizeof m_PrmFlagAddr);
        m_PrmFlagDepth = 0;
        m_PrmFlagSize = 0;
        return status;
    }
    memcpy(m_PrmFlagAddr, fast, sizeof m_PrmFlagAddr);
    m_PrmFlagDepth = depth;
    m_PrmFlagSize = size;
    // Cleared before the buffer is replaced: from here getParameterFlag answers false for rows
    // with a resolved flag until publishFlagsFromImage has decoded the new image.
    m_HasFlagImage.store(false, std::memory_order_release);
    delete[] m_PrmFlagImage;
    m_PrmFlagImage = size > 0 ? new (std::nothrow) unsigned char[size]() : nullptr;
    return status;
}

// Fills the image through the address and size stored by preparePrmFlagExport. It changes no flag
// in m_Flags; that takes a call of publishFlagsFromImage afterwards. With no image there is
// nothing to fill, and the result is 0.
kerr_t ChannelLinkManager::getPrmFlagExport() {
    MMS::IField* field = fieldAt(sPrmFlagInfo.fieldIndex);
    if (!m_Collection || !field) return E_STATE;
    if (!m_PrmFlagImage) return 0;
    const unsigned int zeros[CHLINK_LEVELS] = {};
    unsigned int size = 0;
    return field->exportDataFast(m_PrmFlagImage, &size, m_PrmFlagSize, sPrmFlagInfo.root, m_PrmFlagAddr, zeros,
                                 m_PrmFlagDepth, 1, 0, 0, 0, 1, nullptr);
}

// Decodes the image into one byte per flag, so that getParameterFlag can answer with an atomic
// load instead of a lookup in the image. It needs the row details and the image, and does nothing
// if either is absent.
void ChannelLinkManager::publishFlagsFromImage() {
    const T_UPDATE_DETAILS* details = linkRowDetails();
    if (!details || !m_PrmFlagImage || !m_Flags) return;
    for (unsigned int r = 0; r < sTableInfo.rowCount; ++r) {
        const T_UPDATE_DETAILS& d = details[r];
        // The image is addressed from level 1 down, with d.fast + 1 and depth - 1, so a row of
        // depth 1 or less has no level left to read. The upper bound protects the fixed-size
        // vector.
        if (d.depth <= 1 || d.depth > CHLINK_LEVELS) continue;
        // Rows with the same flag have the same offset, so decoding them again would write the
        // same elements. An earlier row of depth 1 or less was skipped above and does not count as
        // decoded.
        bool decoded = false;  // a row sharing an earlier row's flag
        for (unsigned int s = 0; s < r && !decoded; ++s)
            decoded = m_FlagOffsets[s] == m_FlagOffsets[r] && details[s].depth > 1;
        if (decoded) continue;
        // The walk starts at the zero vector and steps through the row's index space up to
        // d.highest. An element that cannot be read, or that has no valid offset, keeps its
        // previous flag.
        unsigned int vector[CHLINK_LEVELS] = {};
        do {
            KVariant value;
            unsigned int offset = 0;
            if (MMS::DataAccessor::getPrmFast(&value, m_PrmFlagImage, m_PrmFlagSize, nullptr, d.fast + 1, vector + 1,
                                              d.depth - 1) >= 0 &&
                flagOffset(&offset, d, vector)) {
                m_Flags[m_FlagOffsets[r] + offset].store(value.toUInt32() != 0 ? 1 : 0, std::memory_order_relaxed);
            }
        } while (MMS::DataAccessor::incrementVector(vector, ICacheKeyCollection::sZeroVector, d.highest, d.depth) >= 0);
    }
    // The flags above are written with relaxed order. This release store pairs with the acquire
    // load in getParameterFlag, so a reader that sees true also sees the decoded flags.
    m_HasFlagImage.store(true, std::memory_order_release);
}

// Tells whether a row's flag is on for a group, from the decoded copy alone, without touching the
// field. The other two overloads find the row and end up here. Only group type 0 has flags, and
// group 0 means that there is no group.
bool ChannelLinkManager::getParameterFlag(unsigned int groupType, unsigned int groupId, unsigned int row,
                                          unsigned int sub) const {
    if (groupType > 0 || groupId == 0 || groupId >= GROUP_NUM) return false;
    const T_UPDATE_DETAILS* details = linkRowDetails();
    if (!details || !sTableInfo.rows || row >= sTableInfo.rowCount || !m_Collection) return false;
    const T_UPDATE_DETAILS& d = details[row];
    // Depth 0 means that the row has no flag address to look up, and such a row counts as on. This
    // is answered before the image test, so it holds even when no image has been decoded.
    if (d.depth == 0) return true;
    const T_CHANNEL_LINK_FLAG_ITEM& flag = sTableInfo.rows[row].flag;
    // Levels that are neither the group level nor the sub level stay 0. With groupLevel 1,
    // subLevel 2, group 5 and sub 2 the vector becomes {0, 5, 2}. A row marked CHLINK_NO_LEVEL
    // ignores sub.
    unsigned int vector[CHLINK_LEVELS] = {};
    if (flag.groupLevel < CHLINK_LEVELS) vector[flag.groupLevel] = groupId;
    if (flag.subLevel != CHLINK_NO_LEVEL && flag.subLevel < CHLINK_LEVELS) vector[flag.subLevel] = sub;
    // Until an image has been published the answer is false, even for a flag that
    // updateParameterFlag has already stored as on.
    if (d.depth <= 1 || !m_HasFlagImage.load(std::memory_order_acquire)) return false;
    unsigned int offset = 0;
    if (!flagOffset(&offset, d, vector)) return false;
    return m_Flags[m_FlagOffsets[row] + offset].load(std::memory_order_relaxed) != 0;
}

// Finds the row by its flag path. A null path stands for something no flag governs and gives true,
// while a path that is not in the table gives false.
bool ChannelLinkManager::getParameterFlag(unsigned int groupType, unsigned int groupId, const char* path,
                                          unsigned int sub) const {
    if (!path) return true;
    // Every row's path starts with the flag root: compare that once, then
    // only the rest, which tells the rows apart at its first characters.
    const unsigned int skip = sTableInfo.pathSize;
    // The table's pathSize counts the terminator, so skip - 1 is the length of the root. For a
    // root "A/B" with size 4, three characters are compared, path[3] must be the slash, and the
    // rest starts at path + 4. The slash test rejects a longer name such as "A/BC".
    if (strncmp(path, sTableInfo.path, skip - 1) != 0 || path[skip - 1] != '/') return false;
    const char* rest = path + skip;
    for (unsigned int r = 0; r < sTableInfo.rowCount; ++r) {
        const char* own = sTableInfo.rows[r].flag.path;
        if (own && own[skip - 1] == '/' && own[skip] == rest[0] && strcmp(own + skip, rest) == 0) {
            return getParameterFlag(groupType, groupId, r, sub);
        }
    }
    return false;
}

// The row is recognised by its address inside the table, not by its content, so a pointer to a
// copy of a flag item gives false. A null pointer gives true, as a null path does.
bool ChannelLinkManager::getParameterFlag(unsigned int groupType, unsigned int groupId,
                                          const T_CHANNEL_LINK_FLAG_ITEM* row, unsigned int sub) const {
    if (!row) return true;
    for (unsigned int r = 0; r < sTableInfo.rowCount; ++r) {
        if (&sTableInfo.rows[r].flag == row) return getParameterFlag(groupType, groupId, r, sub);
    }
    return false;
}

// Looks up a flag by the name that follows the flag root in its path and hands out where it lives.
// Each output pointer may be null, and none is written unless a row matches. The first match in
// table order wins.
kerr_t ChannelLinkManager::searchFlagAddr(unsigned int* fieldIndex, const char** root, const char** path,
                                          unsigned int* depth, unsigned int* groupLevel, unsigned int* subLevel,
                                          unsigned int groupType, const char* name) const {
    if (groupType != 0) return E_ARG;
    const T_UPDATE_DETAILS* details = linkRowDetails();
    if (!details) return E_STATE;
    if (!name) return E_NOT_FOUND;
    const unsigned int skip = sTableInfo.pathSize;
    for (unsigned int r = 0; r < sTableInfo.rowCount; ++r) {
        const T_CHANNEL_LINK_FLAG_ITEM& flag = sTableInfo.rows[r].flag;
        // A row that does not resolve below the flag root has no name to
        // compare; a bound of 0 would match every name.
        if (!flag.path || details[r].depth <= 2 || strnlen(flag.path, skip) < skip) continue;
        // The bound allows kNameSize characters for each level below the root: a row of depth 3
        // compares at most one name, a row of depth 4 two. Since the test above demands a depth
        // over 2, the subtraction cannot wrap round.
        if (strncmp(flag.path + skip, name, (details[r].depth - 2) * kNameSize) != 0) continue;
        if (fieldIndex) *fieldIndex = sTableInfo.fieldIndex;
        if (root) *root = flag.root;
        if (path) *path = flag.path;
        if (depth) *depth = details[r].depth;
        if (groupLevel) *groupLevel = flag.groupLevel;
        if (subLevel) *subLevel = flag.subLevel;
        return 0;
    }
    return E_NOT_FOUND;
}

// Gives direct access to the resolved address of a table row, which is again matched by its
// address. The fast and highest pointers lead into the manager's own details array; the caller
// must not free them.
kerr_t ChannelLinkManager::getPrmFlagAccess(MMS::IField** field, const char** root, const unsigned int** fast,
                                            const unsigned int** highest, unsigned int* depth,
                                            unsigned int* elementCount, unsigned int groupType,
                                            const T_CHANNEL_LINK_FLAG_ITEM* row) const {
    if (groupType > 0) return E_ARG;
    const T_UPDATE_DETAILS* details = linkRowDetails();
    if (!details) return E_STATE;
    for (unsigned int r = 0; r < sTableInfo.rowCount; ++r) {
        if (&sTableInfo.rows[r].flag != row) continue;
        if (field) *field = fieldAt(sTableInfo.fieldIndex);
        if (root) *root = sTableInfo.root;
        if (fast) *fast = details[r].fast;
        if (highest) *highest = details[r].highest;
        if (depth) *depth = details[r].depth;
        if (elementCount) *elementCount = details[r].elementCount;
        return 0;
    }
    return E_NOT_FOUND;
}

// -------------------------------------------------------------- flag update

kerr_t ChannelLinkManager::ParameterFlagUpdateCommand::update(bool full, unsigned int key, const unsigned int* vector,
                                                              unsigned int depth, unsigned int value) {
    // The vector has to reach down to the group level, because updateParameterFlag reads the group
    // number from that position. The key is passed on as the row index of the table.
    if (!vector || m_GroupLevel >= depth) return E_GENERAL;
    return m_Manager.updateParameterFlag(full, m_GroupType, vector, m_GroupLevel, depth, key, value);
}

// Range form of update: values holds one entry for each vector between first and highest, in the
// order in which updateParameterFlags steps through them.
kerr_t ChannelLinkManager::ParameterFlagUpdateCommand::updateAll(bool full, unsigned int key, const unsigned int* first,
                                                                 const unsigned int* highest, unsigned int depth,
                                                                 const unsigned int* values) {
    if (!first || !highest || m_GroupLevel >= depth) return E_GENERAL;
    return m_Manager.updateParameterFlags(full, m_GroupType, first, highest, m_GroupLevel, depth, key, values);
}

// Applies updateParameterFlag to each vector of a range. With first {0, 1, 0} and highest {0, 3,
// 1}, three groups times two subs need six values. One failing element does not stop the others,
// and its status is not returned.
kerr_t ChannelLinkManager::updateParameterFlags(bool full, unsigned int groupType, const unsigned int* first,
                                                const unsigned int* highest, unsigned int groupLevel,
                                                unsigned int depth, unsigned int row, const unsigned int* values) {
    // The depth check has to come before the memcpy, as the local vector has room for
    // CHLINK_LEVELS entries and no more.
    if (depth > CHLINK_LEVELS || !values || !first || !highest) return E_ARG;
    unsigned int vector[CHLINK_LEVELS] = {};
    memcpy(vector, first, depth * sizeof(unsigned int));
    unsigned int i = 0;
    do {
        (void)updateParameterFlag(full, groupType, vector, groupLevel, depth, row, values[i++]);
    } while (MMS::DataAccessor::incrementVector(vector, first, highest, depth) >= 0);
    return 0;
}

// Records a changed flag in the image and in m_Flags. If the flag was switched on outside a full
// update, it then brings the members of the group into line. A positive result comes from the
// linkers' relative updates.
kerr_t ChannelLinkManager::updateParameterFlag(bool full, unsigned int groupType, const unsigned int* vector,
                                               unsigned int groupLevel, unsigned int depth, unsigned int row,
                                               unsigned int value) {
    if (groupType != 0 || !vector || depth <= groupLevel) return E_ARG;
    const unsigned int groupId = vector[groupLevel];
    if (groupId >= GROUP_NUM) return E_ARG;
    // Group 0 means unlinked, so its flag governs nobody. That is a success without effect, not an
    // error, which lets a range include index 0.
    if (groupId == 0) return 0;
    if (row >= sTableInfo.rowCount) return E_ARG;
    const char* path = sTableInfo.rows[row].flag.path;
    if (!path) return 0;

    const T_UPDATE_DETAILS* details = linkRowDetails();
    if (details && depth > 1) {
        const T_UPDATE_DETAILS& d = details[row];
        // The image is kept in step with m_Flags. Otherwise a later publishFlagsFromImage on the
        // same image would bring back the old value.
        if (m_PrmFlagImage && d.depth > 1) {
            (void)MMS::DataAccessor::setPrmFast(KVariant(value), m_PrmFlagImage, m_PrmFlagSize, nullptr, d.fast + 1,
                                                vector + 1, d.depth - 1, MMS::CATEGORY_SETTYPE_VALUE);
        }
        unsigned int offset = 0;
        if (m_Flags && flagOffset(&offset, d, vector)) {
            m_Flags[m_FlagOffsets[row] + offset].store(value != 0 ? 1 : 0, std::memory_order_relaxed);
        }
    }
    // Switching off leaves the members with the values they have. A full update stops here too,
    // after the stored flag has been changed, and does no copying.
    if (value == 0 || full) return 0;

    // Switched on: the members become equal for what the flag governs.
    (void)copySpecialParameters(GROUP_TYPE_INPUT, groupId, CHLINK_NO_ENTRY, path, true);
    (void)updateSpecialRelativeAttributes(GROUP_TYPE_INPUT, groupId, CHLINK_NO_ENTRY, path, true);
    // The member list ends at the first CHLINK_NO_ENTRY, or at CHANNEL_NUM if it is full, so both
    // have to be tested before an entry is used.
    const unsigned int* list = m_ChannelLists[GROUP_TYPE_INPUT][groupId];
    const ParameterFlagSelector selector(path);
    // Looks for the first member that is not isolated, just to learn the group type. The copy
    // covers the whole group in one call per linker, hence the break after it; a group of isolated
    // members copies nothing here.
    for (unsigned int i = 0; i < CHANNEL_NUM && list[i] != CHLINK_NO_ENTRY; ++i) {
        if (isIsolatedEntry(list[i])) continue;
        const unsigned int memberType = category2groupType(channelEntryCategory(list[i]));
        for (auto& entry : m_Linkers) {
            if (entry.second)
                (void)entry.second->copyGroupAbsoluteParameters(memberType, groupId, CHLINK_NO_ENTRY, selector);
        }
        break;
    }
    Outcome outcome;
    // Joins neighbouring entries into channel ranges to save calls. Entries of one category with
    // channels 3, 4, 5 and 9 give the ranges 3 to 5 and 9 to 9. Only entries that follow each
    // other in the list are joined, so an unsorted list still works but takes more calls.
    for (unsigned int i = 0; i < CHANNEL_NUM && list[i] != CHLINK_NO_ENTRY;) {
        const unsigned int category = channelEntryCategory(list[i]);
        const unsigned int first = channelEntryChannel(list[i]);
        unsigned int last = first;
        unsigned int j = i + 1;
        while (j < CHANNEL_NUM && list[j] != CHLINK_NO_ENTRY && channelEntryCategory(list[j]) == category &&
               channelEntryChannel(list[j]) == last + 1) {
            ++last;
            ++j;
        }
        for (auto& entry : m_Linkers) {
            if (entry.second) {
                outcome.add(entry.second->updateChannelRelativeAttributes(category, groupId, first, last, selector, 0));
            }
        }
        i = j;
    }
    const kerr_t result = outcome.result();
    // Relative attributes are sent out only when a linker reported a positive result. This comes
    // after all ranges, so one emission covers them together.
    if (result > 0) (void)emitRelativeAttributes(path);
    return result;
}

// ------------------------------------------------------------ trigger rows

kerr_t ChannelLinkManager::TriggerUpdateCommand::updateOne(bool full, unsigned int category, unsigned int index,
                                                           unsigned int value) {
    // Without a target list the trigger is passed on once with no target category. With a list,
    // each target is tried even after one has failed, and a single failure turns the result into
    // E_GENERAL.
    bool failed = false;
    if (!m_Targets || m_TargetCount == 0) {
        failed = m_Manager.updateRelativeTrigger(full, category, index, value, CHANNEL_CATEGORY_NONE, nullptr) < 0;
    }
    for (unsigned int t = 0; m_Targets && t < m_TargetCount; ++t) {
        if (m_Manager.updateRelativeTrigger(full, category, index, value, m_Targets[t].category, m_Targets[t].path) <
            0) {
            failed = true;
        }
    }
    return failed ? E_GENERAL : 0;
}

kerr_t ChannelLinkManager::TriggerUpdateCommand::updateRange(bool full, unsigned int category, unsigned int first,
                                                             unsigned int last, const unsigned int* values) {
    if (!values) return E_GENERAL;
    if (last < first) return 0;
    // A stand-by target without category or path lets the loop below serve the case of an empty
    // list as well.
    static const T_UPDATE_TARGET kNoTarget = {CHANNEL_CATEGORY_NONE, nullptr};
    const T_UPDATE_TARGET* targets = (m_Targets && m_TargetCount) ? m_Targets : &kNoTarget;
    const unsigned int count = (m_Targets && m_TargetCount) ? m_TargetCount : 1;
    for (unsigned int t = 0; t < count; ++t) {
        // Values are counted from first: for channels 8 to 11, values[0] to values[3] are used.
        // The CHANNEL_NUM test also ends the loop when last is the largest unsigned number, where
        // i <= last alone would stay true.
        for (unsigned int i = first; i <= last && i < CHANNEL_NUM; ++i) {
            (void)m_Manager.updateRelativeTrigger(full, category, i, values[i - first], targets[t].category,
                                                  targets[t].path);
        }
    }
    return 0;
}

// Passes a range of source channels on to a single target. The values are indexed from first, a
// range with last below first does nothing, and the statuses of single channels are not returned.
kerr_t ChannelLinkManager::updateRelativeTriggers(bool full, unsigned int sourceCategory, unsigned int first,
                                                  unsigned int last, const unsigned int* values,
                                                  unsigned int targetCategory, const char* targetPath) {
    if (!values) return E_ARG;
    for (unsigned int i = first; i <= last && i < CHANNEL_NUM; ++i) {
        (void)updateRelativeTrigger(full, sourceCategory, i, values[i - first], targetCategory, targetPath);
    }
    return 0;
}

// Refreshes the relative attributes that depend on a trigger source. The value itself goes only to
// updateSpecialRelativeTrigger; the linkers are told which groups and parameters to update.
kerr_t ChannelLinkManager::updateRelativeTrigger(bool full, unsigned int sourceCategory, unsigned int index,
                                                 unsigned int value, unsigned int targetCategory,
                                                 const char* targetPath) {
    if (sourceCategory >= CATEGORY_NUM || index >= CHANNEL_NUM) return E_ARG;
    Outcome linkers;
    // With a target category, the groups of that category's channels are updated, limited by a
    // selector made from the target path and the source index. Without one, the source channel's
    // own group is updated in full.
    if (targetCategory < CATEGORY_NUM) {
        const ParameterFlagTargetSelector selector(targetPath, index);
        for (unsigned int ch = 0; ch < CHANNEL_NUM; ++ch) {
            // The groups are found through their channels, so a group with three channels in this
            // category is passed to the linkers three times.
            const unsigned int groupId = m_GroupIdWork[targetCategory][ch];
            if (groupId == 0) continue;
            for (auto& entry : m_Linkers) {
                if (entry.second) {
                    linkers.add(entry.second->updateGroupRelativeAttributes(category2groupType(targetCategory), groupId,
                                                                            selector, m_SubscriberA));
                }
            }
        }
    } else {
        const unsigned int groupId = m_GroupIdWork[sourceCategory][index];
        if (groupId != 0) {
            const AllSelector selector;
            for (auto& entry : m_Linkers) {
                if (entry.second) {
                    linkers.add(entry.second->updateGroupRelativeAttributes(category2groupType(sourceCategory), groupId,
                                                                            selector, m_SubscriberA));
                }
            }
        }
    }
    const kerr_t special = updateSpecialRelativeTrigger(full, sourceCategory, index, value, targetCategory, targetPath);
    // A positive result outranks errors: if one linker reports 1 and another fails, the caller
    // gets 1. Next comes the first linker error, then the error of the special update.
    if (linkers.positive() || special > 0) return 1;
    if (linkers.firstError() < 0) return linkers.firstError();
    return special < 0 ? special : 0;
}

// ------------------------------------------------------- relative values

kerr_t ChannelLinkManager::EmitCommand::execute(MMS::IField* field, const char* root, const char* path,
                                                unsigned int pathSize, const unsigned int* first,
                                                const unsigned int* last, unsigned int levels,
                                                unsigned int subscriber) {
    // The field is used without a test because handleRelativeValues, which runs the command, has
    // already refused a null one.
    return field->setPrmArray(m_Values, root, path, pathSize, first, last, levels, 0, 0, 0, 0, m_Option, subscriber,
                              nullptr, 0);
}

// Counterpart of EmitCommand that reads the range into m_Values instead of writing it. Both take
// the same address arguments, which lets handleRelativeValues build the address once for either
// direction.
kerr_t ChannelLinkManager::AbsorbCommand::execute(MMS::IField* field, const char* root, const char* path,
                                                  unsigned int pathSize, const unsigned int* first,
                                                  const unsigned int* last, unsigned int levels,
                                                  unsigned int subscriber) {
    return field->getPrmArray(m_Values, nullptr, 0, root, path, pathSize, first, last, levels, 0, subscriber);
}

// Builds the full address of a relative value from the public address and subPath, then runs the
// command on it. A result of 0 says that the command was run; the command's own status is not part
// of it.
kerr_t ChannelLinkManager::handleRelativeValues(IRelativeValueCommand& command, const char* root, const char* subPath,
                                                const unsigned int* first, const unsigned int* last,
                                                unsigned int count) const {
    // This is a positive code, so a caller that tests for a negative status does not take the
    // absence of relative values for an error. It is decided before the arguments are checked.
    if (!m_RelativeValues) return 4;
    if (!subPath || (count > 0 && (!first || !last))) return E_ARG;
    if (!m_Collection) return E_STATE;
    unsigned int fieldIndex = 0, pathSize = 0, levels = 0;
    const char* path = nullptr;
    (void)getPublicAddrInfo(&fieldIndex, &path, &pathSize, &levels);
    MMS::IField* field = fieldAt(fieldIndex);
    if (!field) return E_STATE;
    // A path and its size must be given together or not at all. The levels of the prefix and those
    // of the caller must fit into CHLINK_LEVELS, because the vectors below are filled up to levels
    // + count.
    if (pathSize >= kRelativePathSize || (path != nullptr) != (pathSize != 0) || levels + count >= CHLINK_LEVELS + 1) {
        return E_REFUSED;
    }
    char text[kRelativePathSize] = {};
    if (path && klib_strcpy(text, sizeof text, path) != 0) return E_REFUSED;
    const size_t used = strlen(text);
    // The slash replaces the terminator of the prefix, and subPath is copied in behind it. With
    // "A/B" and "C", used is 3, start is 4 and the text becomes "A/B/C". An empty prefix gets no
    // slash, so the path does not begin with one.
    if (used > 0) text[used] = '/';
    const size_t start = used > 0 ? used + 1 : 0;
    // A cut path could name another parameter.
    if (klib_strcpy(text + start, (uint32_t)(sizeof text - start), subPath) != 0) {
        K_LOG("[E] ChannelLinkManager::handleRelativeValues - the path of %s is too long\n", subPath);
        return E_REFUSED;
    }
    unsigned int firstVector[CHLINK_LEVELS] = {};
    unsigned int lastVector[CHLINK_LEVELS] = {};
    // The caller's indices go behind the levels of the prefix, which stay 0. With two prefix
    // levels and first {7}, the vector is {0, 0, 7}.
    for (unsigned int i = 0; i < count; ++i) {
        firstVector[levels + i] = first[i];
        lastVector[levels + i] = last[i];
    }
    (void)command.execute(field, root, text, kRelativePathSize, firstVector, lastVector, levels + count, m_SubscriberA);
    return 0;
}

kerr_t ChannelLinkManager::emitRelativeValues(const KVariantArray& values, const char* root, const char* subPath,
                                              const unsigned int* first, const unsigned int* last, unsigned int count,
                                              unsigned char option) const {
    EmitCommand command(values, option);
    return handleRelativeValues(command, root, subPath, first, last, count);
}

kerr_t ChannelLinkManager::absorbRelativeValues(KVariantArray* values, const char* root, const char* subPath,
                                                const unsigned int* first, const unsigned int* last,
                                                unsigned int count) const {
    AbsorbCommand command(values);
    return handleRelativeValues(command, root, subPath, first, last, count);
}

// ------------------------------------------------------------------ fan-outs

kerr_t ChannelLinkManager::resolveParameters(const unsigned char* bits, unsigned int size, const unsigned int* sources,
                                             unsigned int count, IRootChannelLinker::GroupOperation operation,
                                             SpecialGroupOperation managerOperation) {
    // Common part of the group fan-outs. Bit g of bits stands for group g and size is in bytes, so
    // a size of 4 covers groups 0 to 31. The manager's own operation runs first for each marked
    // group, then each linker gets the whole bitmap.
    if (!bits) return 0;
    if (managerOperation) {
        bool any = false;
        for (unsigned int g = 0; g < GROUP_NUM && g < size * 8; ++g) {
            if (!MMS::Utility::isDirty(bits, g)) continue;
            any = true;
            // A group beyond the end of sources, or a call without sources, gets CHLINK_NO_ENTRY,
            // meaning that no source is named.
            const unsigned int source = (sources && g < count) ? sources[g] : CHLINK_NO_ENTRY;
            (void)(this->*managerOperation)(GROUP_TYPE_INPUT, g, source, nullptr, false);
        }
        // With no group marked, the linkers are not called at all. Bits at or above GROUP_NUM do
        // not count as marked in this branch.
        if (!any) return 0;
    } else {
        bool any = false;
        for (unsigned int i = 0; i < size && !any; ++i) any = bits[i] != 0;
        if (!any) return 0;
    }
    Outcome outcome;
    for (auto& entry : m_Linkers) {
        if (entry.second) outcome.add(entry.second->resolveParameters(bits, size, sources, count, operation));
    }
    return outcome.result();
}

// Needs no sources, so the manager's operation receives CHLINK_NO_ENTRY for each marked group.
kerr_t ChannelLinkManager::refreshRelativeAttributes(const unsigned char* bits, unsigned int size) {
    return resolveParameters(bits, size, nullptr, 0, &IRootChannelLinker::updateGroupRelativeAttributesAll,
                             &ChannelLinkManager::updateSpecialRelativeAttributes);
}

kerr_t ChannelLinkManager::copyAbsoluteParameters(const unsigned char* bits, unsigned int size,
                                                  const unsigned int* sources, unsigned int count) {
    return resolveParameters(bits, size, sources, count, &IRootChannelLinker::copyGroupAbsoluteParametersAll,
                             &ChannelLinkManager::copySpecialParameters);
}

// The linkers are called one after another with the same scratch buffer, so what one leaves in it
// may be overwritten by the next.
kerr_t ChannelLinkManager::updateRelativeAttributes(bool consume) {
    Outcome outcome;
    for (auto& entry : m_Linkers) {
        if (entry.second)
            outcome.add(entry.second->updateRelativeAttributes(m_SubscriberA, consume, m_Scratch, m_ScratchSize));
    }
    return outcome.result();
}

// An error in one linker does not keep the others from emitting. The first error is returned, and
// positive results are reduced to 0.
kerr_t ChannelLinkManager::emitRelativeAttributes(const char* flagPath) {
    kerr_t firstError = 0;
    for (auto& entry : m_Linkers) {
        if (!entry.second) continue;
        const kerr_t r = entry.second->emitRelativeAttributes(flagPath);
        if (r < 0 && firstError == 0) firstError = r;
    }
    return firstError;
}

kerr_t ChannelLinkManager::refreshAllRelativeAttributes(bool all, bool absorb, unsigned int subscriber,
                                                        const unsigned int* gate, unsigned int gateCount) {
    kerr_t firstError = 0;
    for (auto& entry : m_Linkers) {
        if (!entry.second) continue;
        const kerr_t r = entry.second->refreshAllRelativeAttributes(all, absorb, subscriber, gate, gateCount);
        if (r < 0 && firstError == 0) firstError = r;
    }
    // The manager's special attributes are refreshed even after a linker has failed. If both fail,
    // the linker's error is the one returned.
    const kerr_t special = refreshAllSpecialRelativeAttributes(all, absorb, subscriber, gate, gateCount);
    return firstError < 0 ? firstError : (special < 0 ? special : 0);
}

// Unlike updateChannelRelativeAttributes below, this reports errors only: a positive result from a
// linker is dropped, so a caller cannot tell from 0 whether something was copied.
kerr_t ChannelLinkManager::copyGroupAbsoluteParameters(unsigned int groupType, unsigned int groupId,
                                                       unsigned int source, const char* flagPath) {
    const ParameterFlagSelector selector(flagPath);
    kerr_t firstError = 0;
    for (auto& entry : m_Linkers) {
        if (!entry.second) continue;
        const kerr_t r = entry.second->copyGroupAbsoluteParameters(groupType, groupId, source, selector);
        if (r < 0 && firstError == 0) firstError = r;
    }
    return firstError;
}

// Calls each linker for one channel range, with the selection limited by flagPath. The statuses
// are merged by Outcome, as in the range loop of updateParameterFlag, so a positive result can
// reach the caller.
kerr_t ChannelLinkManager::updateChannelRelativeAttributes(unsigned int category, unsigned int groupId,
                                                           unsigned int first, unsigned int last,
                                                           const char* flagPath) {
    const ParameterFlagSelector selector(flagPath);
    Outcome outcome;
    for (auto& entry : m_Linkers) {
        if (entry.second) {
            outcome.add(entry.second->updateChannelRelativeAttributes(category, groupId, first, last, selector, 0));
        }
    }
    return outcome.result();
}

}  // namespace MMSFUNC
