/*
 * Spreads a write of one port's gain to the ports linked with it and keeps the offsets between
 * them. Ports are linked through the channels patched to them: channels in one link group whose
 * flag is on, and stereo neighbours whose unlink switch is off. initialize comes first, then
 * appendParameter resolves the addresses; patch sources and reference gains have to be read before
 * the offsets mean anything. A write passes through findFirstChannel and findNextChannel, which
 * walk a port list held in one shared cursor, and the cursor shifts and limits the value. The
 * group calls at the end copy parameters and re-read the references.
 */
#include "MMSFunc/mmsf_HaChannelLinker.h"

#include <string.h>

#include <new>

#include "MMS/CommonFunction.h"
#include "MMS/IField.h"
#include "MMS/MutexLock.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/mmsf_ChannelLinkCodes_p.h"
#include "MMSFunc/mmsf_LinkValue_p.h"
#include "MMSFunc/mmsf_MmsRootChannelLinker.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "klib/KVariantArray.h"

namespace MMSFUNC {

namespace {

using namespace linkvalue;

const char kHeadAmpFlag[] = "ChannelLink/Input/HeadAmp/Gain";

// The linker's own link row and parameter: the manager's row of this flag
// has no parameter items.
const T_CHANNEL_LINK_FLAG_ITEM kHaLinkRow = {nullptr, kHeadAmpFlag, 1, 2};
// The two numbers after each path are the address levels that hold the port's slot and its
// channel: with 0 and 1, a channel vector starting 2, 5 means slot 2, channel 5. The last row has
// no path, so registration passes over it.
const T_HA_CHANNEL_LINK_PRM_ITEM kHaLinkPrm = {LINK_RELATIVE,
                                               1,
                                               nullptr,
                                               {{"BuiltIn/InputPort/HeadAmp/Gain", 0, 1},
                                                {"Dante/InputPort/HeadAmp/Gain", 0, 1},
                                                {nullptr, 0, CHLINK_NO_LEVEL}}};

struct CategoryRow {
    unsigned int first;  // position of channel 0
    unsigned int count;
    const char* patchSource;  // in "Mixing"
    const char* gainUnlink;   // in "Volatile"
};
// Indexed by channel category, so the order of the rows is fixed. The stretches 0 to 15, 16 to 17
// and 18 to 21 must stay without gaps or overlap and end at POSITION_NUM, because block reads
// store count values from first on into arrays of that size.
const CategoryRow kRows[3] = {
    {0, 16, "InputChannel/Patch/Source", "InputChannel/GainUnlink"},
    {16, 2, "StInChannel/Patch/Source", "StInChannel/GainUnlink"},
    {18, 4, "FxRtnChannel/Patch/Source", "FxRtnChannel/GainUnlink"},
};

bool contains(const unsigned int* list, unsigned int count, unsigned int port) {
    for (unsigned int i = 0; i < count; ++i) {
        if (list[i] == port) return true;
    }
    return false;
}

// |bound - reference| in the reference's kind; invalid when either is missing.
KVariant margin(const KVariant& bound, const unsigned char* reference, int kind, unsigned int size) {
    // An invalid margin is how a missing limit is passed on: clippedValue leaves the value alone
    // when either margin is invalid.
    if (!reference || !bound.isValid() || !numericKind(kind) || !validSize(size)) return KVariant();
    if (kind == kKindFloat) {
        const double d = bound.toDouble() - readFloat(reference);
        return KVariant((float)(d < 0 ? -d : d));
    }
    if (bound.getType() != kKindSigned && bound.getType() != kKindUnsigned) return KVariant();
    const long long d = valueAsInteger(bound) - readInteger(reference, kind, size);
    return KVariant((unsigned int)(d < 0 ? -d : d));
}

// The smaller of two margins; an invalid one gives way.
KVariant smaller(const KVariant& a, const KVariant& b) {
    // The running minimum in refreshRelativeMargin starts out invalid, so the first real margin
    // replaces it.
    if (!a.isValid()) return b;
    if (!b.isValid()) return a;
    if (a.getType() == kKindFloat || b.getType() == kKindFloat) return a.toDouble() <= b.toDouble() ? a : b;
    return a.toUInt32() <= b.toUInt32() ? a : b;
}

}  // namespace

// ---------------------------------------------------------------- the cursor

void HaChannelLinker::LinkedChannel::reset() { *this = LinkedChannel(); }

// Both references must exist: element() gives null for a port outside the buffer, and
// relativeValue then hands the written value on unshifted.
bool HaChannelLinker::LinkedChannel::isRelativeLink() const {
    return m_SourceRef && m_PartnerRef && m_Kind != kKindInvalid && m_DataSize != 0 &&
           (m_LinkType == LINK_RELATIVE || m_LinkType == LINK_RELATIVE_LEVEL);
}

// Adds the difference of the two stored reference gains, not of the present gains, to the written
// value. With a source reference of 20 and a partner reference of 26, a write of 30 gives the
// partner 30 + 26 - 20 = 36.
KVariant HaChannelLinker::LinkedChannel::relativeValue(const KVariant& value) const {
    if (!isRelativeLink() || !numericKind(m_Kind) || !numericKind(value.getType()) || !validSize(m_DataSize)) {
        return value;
    }
    if (m_Kind == kKindFloat) return KVariant(value.toFloat() + readFloat(m_PartnerRef) - readFloat(m_SourceRef));
    const long long d = readInteger(m_PartnerRef, m_Kind, m_DataSize) - readInteger(m_SourceRef, m_Kind, m_DataSize);
    // Unsigned results stop at 0 instead of wrapping: with references 20 and 15 the difference is
    // -5, so a value of 3 gives 0 while 30 gives 25.
    if (m_Kind == kKindUnsigned) {
        const long long u = (long long)value.toUInt32();
        return integerVariant(d < 0 && u < -d ? 0 : u + d, m_Kind, m_DataSize);
    }
    return integerVariant(valueAsInteger(value) + d, m_Kind, m_DataSize);
}

// Limits the value of the written port so that the shifted partners stay in range. The limits are
// the source reference minus the lower margin and plus the upper one. Only LINK_RELATIVE is
// limited; for LINK_RELATIVE_LEVEL the value comes back as it was.
KVariant HaChannelLinker::LinkedChannel::clippedValue(const KVariant& value) const {
    if (m_LinkType != LINK_RELATIVE || !m_SourceRef || !m_MinMargin.isValid() || !m_MaxMargin.isValid() ||
        !numericKind(m_Kind) || !validSize(m_DataSize) || !numericKind(value.getType())) {
        return value;
    }
    if (m_Kind == kKindFloat) {
        const double s = readFloat(m_SourceRef), v = value.toDouble();
        const double above = m_MaxMargin.toDouble(), below = m_MinMargin.toDouble();
        if (v > s + above) return KVariant((float)(s + above));
        if (v < s - below) return KVariant((float)(s - below));
        return value;
    }
    const long long s = readInteger(m_SourceRef, m_Kind, m_DataSize);
    const long long v = valueAsInteger(value);
    const long long above = (long long)m_MaxMargin.toUInt32(), below = (long long)m_MinMargin.toUInt32();
    if (v > s && v > s + above) return integerVariant(s + above, m_Kind, m_DataSize);
    if (v < s && v < s - below) return integerVariant(s - below, m_Kind, m_DataSize);
    return value;
}

// ---------------------------------------------------------------- lifecycle

HaChannelLinker::HaChannelLinker()
    : m_Cursor(new (std::nothrow) LinkedChannel()),
      m_PatchSourcesRead(false),
      m_Manager(nullptr),
      m_Field(nullptr),
      m_ImportedAll(false),
      m_Scratch(nullptr),
      m_ScratchSize(0) {
    memset(m_PatchSources, 0, sizeof m_PatchSources);
    memset(m_UnlinkFast, 0, sizeof m_UnlinkFast);
    memset(m_UnlinkLevels, 0, sizeof m_UnlinkLevels);
}

HaChannelLinker::~HaChannelLinker() {
    delete m_Cursor;
    delete[] m_Scratch;
}

// Stores borrowed pointers and resolves nothing yet. Registration through appendParameter needs
// m_Field, so it has to come after this call.
kerr_t HaChannelLinker::initialize(ChannelLinkManager* manager, MMS::IField* field, const char*) {
    m_Manager = manager;
    m_Field = field;
    m_ImportedAll = false;
    return 0;
}

kerr_t HaChannelLinker::finalize() {
    // The linker is taken off the field while the pointer is still known. Clearing m_Field
    // afterwards makes a second finalize do nothing and lets the reference refreshes answer
    // E_STATE.
    if (m_Field) (void)m_Field->setChannelLinker(nullptr, nullptr);
    m_Field = nullptr;
    return 0;
}

// findFirstChannel raises the flag when it is given an address without vectors or levels. With
// clear set, reading and resetting are one atomic step, so an import that comes in between is not
// lost.
bool HaChannelLinker::isImportedAll(bool clear) {
    return clear ? m_ImportedAll.exchange(false) : m_ImportedAll.load();
}

MMS::IField* HaChannelLinker::collectionField(unsigned int index) const {
    FieldCollection* collection = m_Manager ? m_Manager->fieldCollection() : nullptr;
    return collection ? collection->field(index) : nullptr;
}

// ------------------------------------------------------------------ helpers

const char* HaChannelLinker::getCollectionName(unsigned int* size, unsigned int member) {
    // The size counts the closing null character, so "BuiltIn" gives 8; an unknown member gives a
    // null name and size 0.
    const char* name = member == HA_FAMILY_BUILTIN ? "BuiltIn" : member == HA_FAMILY_DANTE ? "Dante" : nullptr;
    if (size) *size = name ? (unsigned int)strlen(name) + 1 : 0;
    return name;
}

unsigned int HaChannelLinker::familyMemberToPatchCategory(unsigned int member) {
    return member == HA_FAMILY_BUILTIN ? PatchWord::CATEGORY_BUILTIN
                                       : member == HA_FAMILY_DANTE ? PatchWord::CATEGORY_DANTE : 255;
}

unsigned int HaChannelLinker::patchDataToFamilyMember(unsigned int data) {
    // Callers compare the result with MEMBER_NUM before they index a member table with it, since a
    // patch word may name a source of neither kind.
    const unsigned int category = PatchWord::category(data);
    return category == PatchWord::CATEGORY_BUILTIN ? HA_FAMILY_BUILTIN
                                                   : category == PatchWord::CATEGORY_DANTE ? HA_FAMILY_DANTE
                                                                                           : HA_FAMILY_NONE;
}

unsigned int HaChannelLinker::cnvFamilyMemberToCategory(unsigned int groupType, unsigned int member) {
    if (groupType != 0) return 2;
    return member < MEMBER_NUM ? member : 2;
}

// Finds the row whose stretch holds the position: 17 lies in the row that starts at 16 and gives
// category 1, channel 1. Positions from 22 up give CHANNEL_CATEGORY_NONE and CHLINK_NO_ENTRY.
void HaChannelLinker::groupChToCategoryCh(unsigned int* category, unsigned int* channel, unsigned int position) {
    for (unsigned int c = 0; c < 3; ++c) {
        if (position >= kRows[c].first && position < kRows[c].first + kRows[c].count) {
            *category = c;
            *channel = position - kRows[c].first;
            return;
        }
    }
    *category = CHANNEL_CATEGORY_NONE;
    *channel = CHLINK_NO_ENTRY;
}

// Reverse of groupChToCategoryCh: category 2, channel 3 gives 18 + 3 = 21. The channel is checked
// against its own row, as channel 2 of category 1 would otherwise land on position 18, in the next
// row.
unsigned int HaChannelLinker::categoryChToGroupCh(unsigned int category, unsigned int channel) {
    if (category >= 3 || channel >= kRows[category].count) return CHLINK_NO_ENTRY;
    return kRows[category].first + channel;
}

// Looks in the cache that getChPatchSrc fills, so the answer is as old as the last read. An entry
// outside the three categories gives 0, which callers take as no port.
unsigned int HaChannelLinker::getPatchDataOfChannel(unsigned int entry) const {
    const unsigned int position = categoryChToGroupCh(channelEntryCategory(entry), channelEntryChannel(entry));
    return position < POSITION_NUM ? m_PatchSources[position] : 0;
}

// Tells whether a group entry can stand for a port: not isolated, in one of the three categories,
// and patched to a source that hasHa accepts.
bool HaChannelLinker::isValidHaChannel(unsigned int entry) const {
    if (entry == CHLINK_NO_ENTRY || isIsolatedEntry(entry) || channelEntryCategory(entry) > 2) return false;
    return hasHa(getPatchDataOfChannel(entry));
}

// Builds the patch word of the port that an address points into, by picking its slot and channel
// out of the channel vector. Gives 0 when the address is too short to hold both, so a write to a
// larger block names no single port.
unsigned int HaChannelLinker::makePatchData(unsigned int member, const unsigned int* indices,
                                            unsigned int levels) const {
    if (member >= MEMBER_NUM || !indices) return 0;
    const T_HA_CHANNEL_LINK_ADDR_ITEM& at = kHaLinkPrm.member[member];
    if (at.channelLevel >= levels || at.subLevel == CHLINK_NO_LEVEL || at.subLevel >= levels) return 0;
    return PatchWord::make(familyMemberToPatchCategory(member), indices[at.channelLevel], indices[at.subLevel]);
}

// The patch sources of the 22 positions, from "Mixing".
kerr_t HaChannelLinker::getChPatchSrc() {
    MMS::IField* mixing = collectionField(kMixing);
    if (!mixing) return E_STATE;
    // The reads fill a local array, and the member is replaced in one copy under the lock. A
    // category whose path does not resolve keeps its zeros and counts as unpatched, while the
    // others are still taken over.
    unsigned int sources[POSITION_NUM] = {};
    kerr_t result = 0;
    for (const CategoryRow& row : kRows) {
        unsigned int fast[CHLINK_LEVELS] = {}, levels = 0;
        const unsigned int pathSize = (unsigned int)strlen(row.patchSource) + 1;
        if (mixing->cnvStrToFastAddr(fast, &levels, CHLINK_LEVELS, nullptr, row.patchSource, pathSize) < 0 ||
            levels == 0) {
            result = E_GENERAL;
            continue;
        }
        unsigned int first[CHLINK_LEVELS] = {}, last[CHLINK_LEVELS] = {};
        // Level 0 runs over the channels, so 0 to count - 1 there reads the whole category in one
        // call.
        last[0] = row.count - 1;
        KVariantArray values(&sources[row.first], kKindUnsigned, 4, row.count);
        const kerr_t r = mixing->getPrmArrayFast(&values, nullptr, 0, nullptr, fast, first, last, levels, 0, 0);
        if (r < 0) result = r;
    }
    {
        // Walks in other threads read the cache under the same lock.
        MMS::MutexLock lock(m_Field ? m_Field->getMutex() : nullptr, MMS::MutexLock::MODE_SET);
        memcpy(m_PatchSources, sources, sizeof m_PatchSources);
    }
    m_PatchSourcesRead = true;
    return result;
}

// The gain unlink switches of the 22 positions, from "Volatile"; read on
// every port list, as they are not followed by the manager.
kerr_t HaChannelLinker::getGainUnlink(unsigned char* flags) const {
    // Zero means not unlinked, so a category whose switches cannot be read behaves as linked in
    // stereo; getLinkedPatchList ignores the result and works with these zeros.
    memset(flags, 0, POSITION_NUM);
    MMS::IField* field = collectionField(kVolatile);
    if (!field) return E_STATE;
    kerr_t result = 0;
    for (unsigned int c = 0; c < 3; ++c) {
        const CategoryRow& row = kRows[c];
        if (m_UnlinkLevels[c] == 0) {
            result = E_GENERAL;
            continue;
        }
        unsigned int first[CHLINK_LEVELS] = {}, last[CHLINK_LEVELS] = {};
        last[0] = row.count - 1;
        KVariantArray values(&flags[row.first], kKindUnsigned, 1, row.count);
        const kerr_t r =
            field->getPrmArrayFast(&values, nullptr, 0, nullptr, m_UnlinkFast[c], first, last, m_UnlinkLevels[c], 0, 0);
        if (r < 0) result = r;
    }
    return result;
}

bool HaChannelLinker::anyFlagOn(unsigned int groupId, const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>& flags) const {
    // A parameter registered under several flags is linked as soon as one of them is on for the
    // group.
    for (const T_CHANNEL_LINK_FLAG_ITEM* flag : flags) {
        if (flag && flag->path && m_Manager->getParameterFlag(0, groupId, flag->path, 0)) return true;
    }
    return false;
}

void HaChannelLinker::appendLinkedPatchListForChLink(unsigned int position,
                                                     const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>& flags,
                                                     unsigned int* list, unsigned int* count,
                                                     unsigned int* groupsDone) const {
    unsigned int category = 0, channel = 0;
    groupChToCategoryCh(&category, &channel, position);
    if (category > 2) return;
    bool off = false;
    const unsigned int groupId = m_Manager->getGroupId(&off, category, channel);
    if (groupId == 0 || groupId >= ChannelLinkManager::GROUP_NUM) return;
    // A group adds the same ports each time: once per list is enough.
    if (*groupsDone & (1u << groupId)) return;
    *groupsDone |= 1u << groupId;
    if (off || !anyFlagOn(groupId, flags)) return;
    const ChannelLinkManager::ChannelEntry* entries = m_Manager->getChannels(0, groupId);
    if (!entries) return;
    // The first CHLINK_NO_ENTRY ends the group's list. Isolated channels stay in the group, but
    // their ports are not added through them. The count check keeps the caller's array of
    // POSITION_NUM ports from overflowing.
    for (unsigned int i = 0; i < ChannelLinkManager::CHANNEL_NUM && *count < POSITION_NUM; ++i) {
        const unsigned int entry = entries[i];
        if (entry == CHLINK_NO_ENTRY) break;
        if (isIsolatedEntry(entry) || channelEntryCategory(entry) > 2) continue;
        const unsigned int port = getPatchDataOfChannel(entry);
        if (hasHa(port) && !contains(list, *count, port)) list[(*count)++] = port;
    }
}

void HaChannelLinker::appendLinkedPatchListForStLink(unsigned int position, const unsigned char* unlink,
                                                     unsigned int* list, unsigned int* count) const {
    // Stereo pairs exist only from position 16 up: 16 with 17, 18 with 19, 20 with 21. The switch
    // tested is that of the position being expanded.
    if (position < 16 || position >= POSITION_NUM || unlink[position] != 0 || *count >= POSITION_NUM) return;
    const unsigned int partner = (position % 2 == 0) ? position + 1 : position - 1;
    const unsigned int port = m_PatchSources[partner];
    if (hasHa(port) && !contains(list, *count, port)) list[(*count)++] = port;
}

// Collects the ports that follow a write to the given one by spreading outward through shared
// channels. The list is its own work queue: the written port comes first, each pass expands only
// the ports the pass before added, and the walk ends when a pass adds none. Duplicates are
// refused, so loops between groups and pairs end too. A port that hasHa rejects gives an empty
// list and success.
kerr_t HaChannelLinker::getLinkedPatchList(unsigned int port,
                                           const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>& flags,
                                           unsigned int* list, unsigned int* count) const {
    *count = 0;
    if (!m_Manager) return E_STATE;
    if (!hasHa(port)) return 0;
    list[(*count)++] = port;
    unsigned char unlink[POSITION_NUM];
    (void)getGainUnlink(unlink);
    // Each pass expands from the ports the pass before added.
    unsigned int frontierBegin = 0, frontierEnd = 1, groupsDone = 0;
    // Example: port A feeds position 0, which shares a group with position 16 on port B, and
    // position 17 has port C. The first pass adds B through the group, the second adds C as the
    // stereo partner of 16, and the third finds only B again, so the list ends as A, B, C.
    for (unsigned int pass = 0; pass < POSITION_NUM && frontierBegin < frontierEnd; ++pass) {
        for (unsigned int position = 0; position < POSITION_NUM; ++position) {
            const unsigned int source = m_PatchSources[position];
            // A port may feed several positions; each of them is expanded, which is how a link
            // crosses from one group to another.
            if (!hasHa(source) || !contains(list + frontierBegin, frontierEnd - frontierBegin, source)) continue;
            appendLinkedPatchListForChLink(position, flags, list, count, &groupsDone);
            appendLinkedPatchListForStLink(position, unlink, list, count);
        }
        frontierBegin = frontierEnd;
        frontierEnd = *count;
    }
    return 0;
}

// -------------------------------------------------------------- registration

kerr_t HaChannelLinker::appendParameter(unsigned int groupType) {
    if (groupType != 0) return 0;
    // The gain unlink switches are read on every linked write: resolved once.
    if (MMS::IField* field = collectionField(kVolatile)) {
        for (unsigned int c = 0; c < 3; ++c) {
            const unsigned int pathSize = (unsigned int)strlen(kRows[c].gainUnlink) + 1;
            if (field->cnvStrToFastAddr(m_UnlinkFast[c], &m_UnlinkLevels[c], CHLINK_LEVELS, nullptr,
                                        kRows[c].gainUnlink, pathSize) < 0) {
                // No levels is the mark by which getGainUnlink passes over this category.
                m_UnlinkLevels[c] = 0;
            }
        }
    }
    // A failed registration leaves the linker attached but linking nothing.
    (void)appendParameter(groupType, &kHaLinkPrm, &kHaLinkRow);
    return 0;
}

// Resolves the item's path for each member and sets up the reference store and the search key that
// a write will need. A member whose path does not resolve keeps 0 levels and is passed over by
// later loops. An item in which no member resolves is dropped without an error.
kerr_t HaChannelLinker::appendParameter(unsigned int groupType, const T_HA_CHANNEL_LINK_PRM_ITEM* item,
                                        const T_CHANNEL_LINK_FLAG_ITEM* row) {
    if (!m_Field) return E_STATE;
    if (groupType != 0 || !item) return E_ARG;
    // Registering the same item again only adds another flag, so its buffers and keys are not made
    // twice.
    for (T_ADDR_INFO& info : m_Parameters) {
        if (info.item == item) {
            info.flags.push_back(row);
            return 0;
        }
    }
    T_ADDR_INFO info = {};
    info.item = item;
    info.flags.push_back(row);
    bool any = false;
    for (unsigned int m = 0; m < MEMBER_NUM; ++m) {
        T_MEMBER_INFO& member = info.member[m];
        member.relIndex = -1;
        member.nodeCategory = 2;
        member.kind = kKindInvalid;
        const T_HA_CHANNEL_LINK_ADDR_ITEM& at = item->member[m];
        if (!at.path) continue;
        unsigned int levels = 0;
        const unsigned int pathSize = (unsigned int)strnlen(at.path, kPathBound) + 1;
        if (m_Field->cnvStrToFastAddr(member.fast, &levels, CHLINK_LEVELS, item->root, at.path, pathSize) < 0 ||
            levels == 0) {
            memset(member.fast, 0, sizeof member.fast);
            continue;
        }
        unsigned char category = 2;
        // levels is set only once the node category is known, so a member that fails here still
        // looks unresolved to the rest of the class.
        if (m_Field->getNodeCategoryFast(&category, item->root, member.fast, levels) < 0) continue;
        member.levels = levels;
        member.nodeCategory = category;
        // Category 0 is copied as a block of exported data, so only its size counts. Other nodes
        // are handled as values and need the variant kind and size, which the relative shift works
        // with.
        if (category == 0) {
            // Always a single element here.
            unsigned int size = 0;
            if (m_Field->getExportDataSizeFast(&size, item->root, member.fast, levels, 0) >= 0) member.dataSize = size;
        } else {
            unsigned int type = 0;
            if (m_Field->getPrmTypeFast(&type, item->root, member.fast, levels) >= 0) {
                unsigned int size = 0;
                int kind = kKindInvalid;
                (void)MMS::Utility::toKVariantTypeInfo(&kind, &size, type, 0);
                member.kind = kind;
                member.dataSize = size;
            }
        }
        unsigned int arraySize = 0;
        if (m_Field->getNodeArraySizeFast(&arraySize, item->root, member.fast, levels) >= 0) {
            member.arraySize = arraySize;
        }
        any = true;
    }
    if (!any) return 0;
    const unsigned int index = (unsigned int)m_Parameters.size();
    m_Parameters.push_back(info);
    // Must follow the push_back, since appendRelPrmAttribute looks the item up by index. It
    // returns the new entry's index or a negative code; on failure relIndex stays -1 and partners
    // take the written value without an offset.
    if (item->linkType == LINK_RELATIVE || item->linkType == LINK_RELATIVE_LEVEL) {
        for (unsigned int m = 0; m < MEMBER_NUM; ++m) {
            if (m_Parameters[index].member[m].levels == 0) continue;
            const kerr_t rel = appendRelPrmAttribute(index, m);
            if (rel >= 0) m_Parameters[index].member[m].relIndex = (int)rel;
        }
    }
    for (unsigned int m = 0; m < MEMBER_NUM; ++m) {
        const T_MEMBER_INFO& member = m_Parameters[index].member[m];
        if (member.levels == 0) continue;
        (void)appendAddrSearchKey(groupType, m, member.fast, member.levels, item->member[m].channelLevel,
                                  item->member[m].subLevel);
    }
    return 0;
}

// Makes the store of reference gains for one member, sized for all elements of the parameter, and
// returns its place in m_Relatives. A walk keeps pointers to these entries and into their buffers,
// so entries must not be moved or removed while it is under way.
kerr_t HaChannelLinker::appendRelPrmAttribute(unsigned int info, unsigned int member) {
    const T_MEMBER_INFO& m = m_Parameters[info].member[member];
    if (!numericKind(m.kind)) return (kerr_t)0x80000001;
    T_RELATIVE_PRM_ATTRIB attribute;
    attribute.member = member;
    attribute.info = info;
    memset(attribute.upper, 0, sizeof attribute.upper);
    const char* root = m_Parameters[info].item->root;
    (void)ChannelLinkManager::calcPrmArraySize(attribute.upper, &attribute.elements, m_Field, root, m.fast, m.levels);
    attribute.dataSize = m.dataSize;
    attribute.kind = m.kind;
    // Starts at zero, so until the references are read the offset between two ports is 0 and a
    // partner takes the written value as it is.
    if (attribute.elements > 0 && attribute.dataSize > 0) {
        attribute.buffer.assign((size_t)attribute.elements * attribute.dataSize, 0);
    }
    // Only LINK_RELATIVE limits the value, so the other relative type needs no range.
    if (m_Parameters[info].item->linkType == LINK_RELATIVE) {
        (void)m_Field->getPrmMinFast(&attribute.minimum, root, m.fast, m.levels);
        (void)m_Field->getPrmMaxFast(&attribute.maximum, root, m.fast, m.levels);
    }
    m_Relatives.push_back(attribute);
    return (kerr_t)(m_Relatives.size() - 1);
}

kerr_t HaChannelLinker::appendAddrSearchKey(unsigned int groupType, unsigned int member, const unsigned int* fast,
                                            unsigned int levels, unsigned int channelLevel, unsigned int subLevel) {
    if (levels > 4) levels = 0;
    if (!m_Keys.empty() && (levels > 4 || levels <= channelLevel || (subLevel != CHLINK_NO_LEVEL && levels <= subLevel))) {
        return E_ARG;
    }
    // Two keys may be merged only if they agree on all levels down to the port's own indices;
    // through is the number of those levels, so 2 for indices at levels 0 and 1.
    const unsigned int through = (subLevel != CHLINK_NO_LEVEL ? subLevel : channelLevel) + 1;
    for (T_ADDR_SEARCH_KEY& key : m_Keys) {
        if (key.groupType != groupType || key.member != member || key.channelLevel != channelLevel ||
            key.subLevel != subLevel || key.levels < through || levels < through ||
            memcmp(key.fast, fast, through * sizeof(unsigned int)) != 0) {
            continue;
        }
        // The key shrinks to what both addresses share. With 1,4,0,2 and 1,4,0,3 and through at 2,
        // it keeps 1,4,0 as 3 levels and matches writes to either; findFirstChannel then tells
        // them apart by each parameter's full address.
        unsigned int common = through;
        while (common < key.levels && common < levels && key.fast[common] == fast[common]) ++common;
        key.levels = common;
        return 0;
    }
    T_ADDR_SEARCH_KEY key = {groupType, member, {}, levels, channelLevel, subLevel};
    memcpy(key.fast, fast, sizeof key.fast);
    m_Keys.push_back(key);
    return 0;
}

// ---------------------------------------------------------------- write path

unsigned char* HaChannelLinker::element(const T_RELATIVE_PRM_ATTRIB& attribute, const unsigned int* vector) const {
    const T_MEMBER_INFO& m = m_Parameters[attribute.info].member[attribute.member];
    // Counts each level in steps of its size, upper + 1. With upper 1, 3 and vector 1, 2 the
    // offset is 1 * 4 + 2 = 6, and with 2-byte elements the reference starts at byte 12.
    unsigned long long offset = 0;
    for (unsigned int level = 0; level < m.levels; ++level) {
        // An index past the end gives null, not a neighbour's reference; callers then leave out
        // the port or its offset.
        if (vector[level] > attribute.upper[level]) return nullptr;
        offset = offset * (attribute.upper[level] + 1) + vector[level];
    }
    offset *= attribute.dataSize;
    if (offset + attribute.dataSize > attribute.buffer.size()) return nullptr;
    return const_cast<unsigned char*>(attribute.buffer.data()) + offset;
}

// The room below the lowest and above the highest reference of the linked
// ports, so that no partner leaves the gain's range.
void HaChannelLinker::refreshRelativeMargin() {
    LinkedChannel& c = *m_Cursor;
    c.m_MinMargin = KVariant();
    c.m_MaxMargin = KVariant();
    const T_ADDR_INFO& info = m_Parameters[c.m_Info];
    if (info.item->linkType != LINK_RELATIVE) return;
    for (unsigned int member = 0; member < MEMBER_NUM; ++member) {
        if (member != c.m_Member) continue;  // the list holds ports of the written member only
        const T_MEMBER_INFO& m = info.member[member];
        if (m.relIndex < 0 || m.levels < 1 || m.levels > 4) continue;
        const T_RELATIVE_PRM_ATTRIB& attribute = m_Relatives[(unsigned int)m.relIndex];
        if (!validSize(attribute.dataSize) || !numericKind(attribute.kind)) continue;
        const T_HA_CHANNEL_LINK_ADDR_ITEM& at = info.item->member[member];
        const unsigned int category = familyMemberToPatchCategory(member);
        const unsigned char* lowest = nullptr;
        const unsigned char* highest = nullptr;
        // Finds the extremes of the reference gains. With references 10 and 30 and a range of 0 to
        // 60, the lowest leaves 10 below and the highest 30 above; clippedValue then holds a
        // source at 10 between 0 and 40, where the partner, 20 higher, reaches 60 at most.
        for (unsigned int i = 0; i < c.m_PortCount; ++i) {
            const unsigned int port = c.m_Ports[i];
            if (PatchWord::category(port) != category) continue;
            unsigned int vector[CHLINK_LEVELS] = {};
            vector[at.channelLevel] = PatchWord::slot(port);
            vector[at.subLevel] = PatchWord::channel(port);
            const unsigned char* ref = element(attribute, vector);
            if (!ref) continue;
            if (attribute.kind == kKindFloat) {
                if (!lowest || readFloat(ref) < readFloat(lowest)) lowest = ref;
                if (!highest || readFloat(ref) > readFloat(highest)) highest = ref;
            } else {
                const long long v = readInteger(ref, attribute.kind, attribute.dataSize);
                if (!lowest || v < readInteger(lowest, attribute.kind, attribute.dataSize)) lowest = ref;
                if (!highest || v > readInteger(highest, attribute.kind, attribute.dataSize)) highest = ref;
            }
        }
        if (!lowest || !highest) continue;
        c.m_MinMargin = smaller(c.m_MinMargin, margin(attribute.minimum, lowest, attribute.kind, attribute.dataSize));
        c.m_MaxMargin = smaller(c.m_MaxMargin, margin(attribute.maximum, highest, attribute.kind, attribute.dataSize));
    }
}

// Moves the cursor to the next usable port and hands out the cursor itself, so a result holds only
// until the next call and the linker can serve one walk at a time. Null means that the list is
// used up.
const MMS::IChannelLinker::ILinkedChannel* HaChannelLinker::updateLinkedChannel() {
    LinkedChannel& c = *m_Cursor;
    while (c.m_Position < c.m_PortCount) {
        // The position is advanced before the port is tested, so a skipped port is not tried
        // again.
        const unsigned int port = c.m_Ports[c.m_Position++];
        if (!hasHa(port)) continue;
        const T_MEMBER_INFO& m = m_Parameters[c.m_Info].member[HA_FAMILY_BUILTIN];
        if (m.levels != c.m_Levels || c.m_ChannelLevel > 4 || c.m_SubLevel >= 5) continue;
        memset(c.m_Vector, 0, sizeof c.m_Vector);
        c.m_Vector[c.m_ChannelLevel] = PatchWord::slot(port);
        c.m_Vector[c.m_SubLevel] = PatchWord::channel(port);
        c.m_Member = HA_FAMILY_BUILTIN;
        c.m_PartnerRef = c.m_Attribute ? element(*c.m_Attribute, c.m_Vector) : nullptr;
        return &c;
    }
    return nullptr;
}

// Decides whether a write is linked and starts the walk over its ports. The address is matched
// first against the search keys, to find the member, then against the parameters' own addresses.
// correctionNeeded, which may be null, is set to true and becomes false once a parameter covers
// the address, even an excluded one.
const MMS::IChannelLinker::ILinkedChannel* HaChannelLinker::findFirstChannel(const MMS::T_FAST_ADDRESS& address,
                                                                             const unsigned int* endChannels,
                                                                             bool* correctionNeeded) {
    if (!m_Manager || !m_Cursor) return nullptr;
    if (correctionNeeded) *correctionNeeded = true;
    // An address without vectors or levels is taken as an import of everything; it is only noted
    // here, for isImportedAll to report.
    if (!address.addrVector || !address.chVector || address.level == 0) {
        m_ImportedAll = true;
        return nullptr;
    }
    const T_ADDR_SEARCH_KEY* found = nullptr;
    for (const T_ADDR_SEARCH_KEY& key : m_Keys) {
        // A key matches as a prefix, so it also catches addresses below it, but not an address
        // shorter than itself. The first match decides.
        if (key.levels >= 1 && key.levels <= address.level &&
            memcmp(key.fast, address.addrVector, key.levels * sizeof(unsigned int)) == 0) {
            found = &key;
            break;
        }
    }
    if (!found || found->groupType > 0 || found->member >= MEMBER_NUM) return nullptr;
    const unsigned int member = found->member;

    int taken = -1;
    for (unsigned int i = 0; i < m_Parameters.size(); ++i) {
        const T_MEMBER_INFO& m = m_Parameters[i].member[member];
        if (!m_Parameters[i].item || m.levels == 0 || m.levels > address.level ||
            memcmp(m.fast, address.addrVector, m.levels * sizeof(unsigned int)) != 0) {
            continue;
        }
        if (correctionNeeded) *correctionNeeded = false;
        if (m_Parameters[i].item->linkType == LINK_EXCLUDE) continue;
        taken = (int)i;
        break;
    }
    if (taken < 0) return nullptr;
    const T_ADDR_INFO& info = m_Parameters[(unsigned int)taken];
    const unsigned int port = makePatchData(member, address.chVector, address.level);
    if (port == 0) return nullptr;

    LinkedChannel& c = *m_Cursor;
    c.reset();
    // The written port is itself in the list, so fewer than two ports means that it has no
    // partner.
    if (getLinkedPatchList(port, info.flags, c.m_Ports, &c.m_PortCount) < 0 || c.m_PortCount < 2) return nullptr;
    memcpy(c.m_Address, address.addrVector, address.level * sizeof(unsigned int));
    memcpy(c.m_Vector, address.chVector, address.level * sizeof(unsigned int));
    if (endChannels) {
        memcpy(c.m_EndVector, endChannels, address.level * sizeof(unsigned int));
        c.m_EndGiven = true;
    }
    c.m_Levels = address.level;
    c.m_Info = (unsigned int)taken;
    c.m_Member = member;
    c.m_ChannelLevel = info.item->member[member].channelLevel;
    c.m_SubLevel = info.item->member[member].subLevel;
    c.m_LinkType = info.item->linkType;
    const int rel = info.member[member].relIndex;
    if ((c.m_LinkType == LINK_RELATIVE || c.m_LinkType == LINK_RELATIVE_LEVEL) && rel >= 0) {
        c.m_Attribute = &m_Relatives[(unsigned int)rel];
        c.m_Kind = c.m_Attribute->kind;
        c.m_DataSize = c.m_Attribute->dataSize;
        c.m_SourceRef = element(*c.m_Attribute, c.m_Vector);
        // Needs the ports, m_Info and m_Member set above, and has to run before
        // updateLinkedChannel, which changes m_Member.
        if (c.m_LinkType == LINK_RELATIVE) refreshRelativeMargin();
    }
    return updateLinkedChannel();
}

const MMS::IChannelLinker::ILinkedChannel* HaChannelLinker::findNextChannel(const MMS::T_FAST_ADDRESS&,
                                                                            const ILinkedChannel&) {
    // Both arguments are ignored, as the whole state of the walk is in the cursor; a
    // findFirstChannel that returned a channel has to come before.
    if (!m_Cursor || m_Cursor->m_PortCount == 0) return nullptr;
    return updateLinkedChannel();
}

// Tells whether an array may be written in one go. An address that no key covers has nothing to
// link here, so it may go as a block.
bool HaChannelLinker::isSetPrmArrayPossible(const MMS::T_FAST_ADDRESS& address, const unsigned int*) {
    if (!address.addrVector || !address.chVector || address.level == 0 || !m_Manager || m_Keys.empty()) return true;
    for (const T_ADDR_SEARCH_KEY& key : m_Keys) {
        if (key.levels == 0 || key.levels > address.level ||
            memcmp(key.fast, address.addrVector, key.levels * sizeof(unsigned int)) != 0) {
            continue;
        }
        if (key.groupType != 0 || key.member >= MEMBER_NUM) return true;
        for (const T_ADDR_INFO& info : m_Parameters) {
            const T_MEMBER_INFO& m = info.member[key.member];
            if (!info.item || m.levels == 0 || m.levels > address.level ||
                memcmp(m.fast, address.addrVector, m.levels * sizeof(unsigned int)) != 0) {
                continue;
            }
            if (info.item->linkType == LINK_EXCLUDE) return true;
            // A group with members and the flag on: element by element, each linked.
            for (unsigned int g = 1; g < ChannelLinkManager::GROUP_NUM; ++g) {
                // The test is not tied to the port being written: one filled group with the flag
                // on is enough to refuse the block.
                const ChannelLinkManager::ChannelEntry* list = m_Manager->getChannels(0, g);
                if (list && list[0] != CHLINK_NO_ENTRY && anyFlagOn(g, info.flags)) return false;
            }
        }
        return true;
    }
    return true;
}

// An import that matched no linked parameter (a whole port, say) re-writes
// the port's gain through the store, so that the linked ports follow.
void HaChannelLinker::correctImportResult(const MMS::T_FAST_ADDRESS& address) {
    if (!m_Manager || !address.addrVector || !address.chVector || address.level == 0) return;
    for (const T_ADDR_SEARCH_KEY& key : m_Keys) {
        // Takes an address that reaches down to the port's channel index but not past the key.
        // With a sub level of 1 and a key of 4 levels, addresses of 2 to 4 levels are taken; one
        // of 1 level is not, as it names no single port.
        if (key.subLevel == CHLINK_NO_LEVEL || key.subLevel >= address.level || key.levels < address.level ||
            memcmp(key.fast, address.addrVector, (key.subLevel + 1) * sizeof(unsigned int)) != 0) {
            continue;
        }
        if (key.member >= MEMBER_NUM) return;
        // Source and destination are the same port, so the gain is read and written back
        // unchanged; false lets the relative gain through, which absoluteOnly would leave out.
        const unsigned int port = PatchWord::make(familyMemberToPatchCategory(key.member),
                                                  address.chVector[key.channelLevel], address.chVector[key.subLevel]);
        (void)correctGroupParameters(key.groupType, port, port, false);
        return;
    }
}

// ------------------------------------------------------------ group copies

kerr_t HaChannelLinker::correctGroupParameters(unsigned int groupType, unsigned int destinationPort,
                                               unsigned int sourcePort, bool absoluteOnly) {
    // The two ports may belong to different members, so each side uses its own address and levels.
    // A parameter that cannot be read or written is passed over and the call still succeeds; only
    // bad ports, a missing field or lack of memory are reported.
    const unsigned int to = patchDataToFamilyMember(destinationPort);
    const unsigned int from = patchDataToFamilyMember(sourcePort);
    if (groupType > 0 || to >= MEMBER_NUM || from >= MEMBER_NUM) return E_ARG;
    if (!m_Field) return E_STATE;
    for (const T_ADDR_INFO& info : m_Parameters) {
        if (!info.item) continue;
        const unsigned int type = info.item->linkType;
        if (type == LINK_EXCLUDE || (absoluteOnly && type != LINK_ABSOLUTE)) continue;
        const T_MEMBER_INFO& source = info.member[from];
        const T_MEMBER_INFO& destination = info.member[to];
        const T_HA_CHANNEL_LINK_ADDR_ITEM& at = info.item->member[from];
        const T_HA_CHANNEL_LINK_ADDR_ITEM& toAt = info.item->member[to];
        if (source.levels == 0 || destination.levels == 0 || source.levels > 5 || destination.levels > 5 ||
            at.channelLevel >= source.levels || at.subLevel >= source.levels ||
            toAt.channelLevel >= destination.levels || toAt.subLevel >= destination.levels) {
            continue;
        }
        unsigned int vector[CHLINK_LEVELS] = {}, target[CHLINK_LEVELS] = {};
        vector[at.channelLevel] = PatchWord::slot(sourcePort);
        vector[at.subLevel] = PatchWord::channel(sourcePort);
        target[toAt.channelLevel] = PatchWord::slot(destinationPort);
        target[toAt.subLevel] = PatchWord::channel(destinationPort);
        const char* root = info.item->root;
        if (source.nodeCategory == 0) {
            // The buffer only grows and is kept for later copies. The new one is allocated before
            // the old is released, so a failure leaves the buffer and its recorded size in step.
            if (m_ScratchSize < source.dataSize) {
                unsigned char* grown = new (std::nothrow) unsigned char[source.dataSize];
                if (!grown) return E_NOMEM;
                delete[] m_Scratch;
                m_Scratch = grown;
                m_ScratchSize = source.dataSize;
            }
            unsigned int size = 0;
            if (m_Field->exportDataFast(m_Scratch, &size, m_ScratchSize, root, source.fast,
                                        vector, source.levels, 0, 0, 0, 0, 0, nullptr) < 0) {
                continue;
            }
            (void)m_Field->importDataFast(m_Scratch, size, nullptr, 0, root, destination.fast, target,
                                          destination.levels, 0, 1, 0, 0, nullptr);
        } else {
            KVariant value;
            if (m_Field->getPrmFast(&value, nullptr, root, source.fast, vector, source.levels, 0, 0) < 0) continue;
            (void)m_Field->setPrmFast(value, root, destination.fast, target, destination.levels, 0, 1, 0, 0, 0,
                                      nullptr);
        }
    }
    return 0;
}

// Brings the patch sources up to date, so that a copyParameters call that follows can do without
// its own refresh.
kerr_t HaChannelLinker::prepareCopy(unsigned int groupType) { return groupType == 0 ? getChPatchSrc() : 0; }

// Moves the position forward to the first entry with a usable port: from 0, with an isolated entry
// at 0 and a usable one at 1, it becomes 1. When none is left before the list ends, the position
// stays as it was and the call still returns 0.
kerr_t HaChannelLinker::adjustCopySrcChannel(unsigned int* position, unsigned int, const unsigned int* entries,
                                             unsigned int count) const {
    if (!position || !entries) return E_ARG;
    for (unsigned int i = *position; i < count && entries[i] != CHLINK_NO_ENTRY; ++i) {
        if (isValidHaChannel(entries[i])) {
            *position = i;
            break;
        }
    }
    return 0;
}

// Picks a source and a destination in the group and copies the absolute parameters between their
// ports. A usable source given by the caller goes to the group's first usable channel; otherwise
// the first usable channel goes to the second. No such pair, or a flag that is off, means no copy
// and success.
kerr_t HaChannelLinker::copyParameters(unsigned int groupType, unsigned int groupId, unsigned int source,
                                       const char* flagPath, bool refresh) {
    if (groupType != 0) return 0;
    if (refresh) {
        const kerr_t r = getChPatchSrc();
        if (r < 0) return r;
    }
    const ChannelLinkManager::ChannelEntry* list = m_Manager ? m_Manager->getChannels(0, groupId) : nullptr;
    if (!list) return E_STATE;
    unsigned int g = 0;
    for (unsigned int i = 0; i < ChannelLinkManager::CHANNEL_NUM && list[i] != CHLINK_NO_ENTRY; ++i) {
        if (isValidHaChannel(list[i])) {
            g = i;
            break;
        }
    }
    const unsigned int first = list[g];
    // g stays 0 when no entry is usable, so the entry has to be tested again here.
    if (!isValidHaChannel(first)) return 0;
    unsigned int from = first, to = CHLINK_NO_ENTRY;
    // If the given source is the group's first usable channel, it would be copied onto itself; the
    // other branch then looks for the second one.
    if (source != CHLINK_NO_ENTRY && isValidHaChannel(source) && (source & ~CHLINK_ISOLATED) != first) {
        from = source;
        to = first;
    } else {
        for (unsigned int i = g + 1; i < ChannelLinkManager::CHANNEL_NUM && list[i] != CHLINK_NO_ENTRY; ++i) {
            if (isValidHaChannel(list[i])) {
                to = list[i];
                break;
            }
        }
    }
    if (to == CHLINK_NO_ENTRY || to == from || !isValidHaChannel(to)) return 0;
    if ((!flagPath || strcmp(flagPath, kHeadAmpFlag) == 0) && m_Manager->getParameterFlag(0, groupId, kHeadAmpFlag, 0)) {
        // The gain is relative: nothing moves, the present offsets become the linked ones.
        (void)correctGroupParameters(0, getPatchDataOfChannel(to), getPatchDataOfChannel(from), true);
    }
    return 0;
}

// ---------------------------------------------------------- reference gains

kerr_t HaChannelLinker::readReference(const T_RELATIVE_PRM_ATTRIB& attribute, unsigned int port) {
    const T_ADDR_INFO& info = m_Parameters[attribute.info];
    const T_MEMBER_INFO& m = info.member[attribute.member];
    const T_HA_CHANNEL_LINK_ADDR_ITEM& at = info.item->member[attribute.member];
    if (at.channelLevel > 4 || at.subLevel > 4 || m.levels == 0 || m.levels > CHLINK_LEVELS) return E_GENERAL;
    unsigned int vector[CHLINK_LEVELS] = {};
    vector[at.channelLevel] = PatchWord::slot(port);
    vector[at.subLevel] = PatchWord::channel(port);
    // element() gives the place in the buffer and the array wraps it, so the field writes the gain
    // straight into the store. The same vector as first and last index makes it a read of one
    // element.
    unsigned char* to = element(attribute, vector);
    if (!to) return E_GENERAL;
    KVariantArray value(to, attribute.kind, attribute.dataSize, 1);
    // Walks in other threads read the references under the same lock.
    MMS::MutexLock lock(m_Field->getMutex(), MMS::MutexLock::MODE_SET);
    return m_Field->getPrmArrayFast(&value, nullptr, 0, info.item->root, m.fast, vector, vector, m.levels, 0, 0);
}

// Makes the present gains of a group's linked ports the new references, so that later writes keep
// the offsets that exist now. Starts from the source's port or, if it has none, from the group's
// first usable channel. Ports reached through further groups or stereo pairs are refreshed too.
kerr_t HaChannelLinker::updateRelativeAttributes(unsigned int groupType, unsigned int groupId, unsigned int source,
                                                 const char* flagPath, bool refresh) {
    if (groupType != 0) return 0;
    if (!m_Manager || !m_Field) return E_STATE;
    if (refresh) (void)getChPatchSrc();
    const ChannelLinkManager::ChannelEntry* list = m_Manager->getChannels(0, groupId);
    if (!list) return E_STATE;
    unsigned int port = source != CHLINK_NO_ENTRY ? getPatchDataOfChannel(source) : 0;
    if (port == 0) {
        unsigned int g = 0;
        for (unsigned int i = 0; i < ChannelLinkManager::CHANNEL_NUM && list[i] != CHLINK_NO_ENTRY; ++i) {
            if (isValidHaChannel(list[i])) {
                g = i;
                break;
            }
        }
        port = list[g] != CHLINK_NO_ENTRY ? getPatchDataOfChannel(list[g]) : 0;
    }
    if (!hasHa(port)) return 0;
    for (const T_ADDR_INFO& info : m_Parameters) {
        if (!info.item || info.item->linkType != LINK_RELATIVE || info.flags.empty()) continue;
        // With a flag path, only parameters under that flag are refreshed, and only while it is on
        // for the group.
        if (flagPath) {
            bool governed = false;
            for (const T_CHANNEL_LINK_FLAG_ITEM* flag : info.flags) {
                governed = governed || (flag && flag->path && strcmp(flag->path, flagPath) == 0 &&
                                        m_Manager->getParameterFlag(0, groupId, flagPath, 0));
            }
            if (!governed) continue;
        }
        unsigned int ports[POSITION_NUM], count = 0;
        if (getLinkedPatchList(port, info.flags, ports, &count) < 0) continue;
        for (unsigned int i = 0; i < count; ++i) {
            const unsigned int member = patchDataToFamilyMember(ports[i]);
            if (member >= MEMBER_NUM || info.member[member].relIndex < 0) continue;
            (void)readReference(m_Relatives[(unsigned int)info.member[member].relIndex], ports[i]);
        }
    }
    return 0;
}

// Reads a reference for each distinct source port that hasHa accepts, linked or not, so its offset
// is known once a link is switched on. A failure does not stop the other reads; the first error is
// returned at the end, a failed patch read included.
kerr_t HaChannelLinker::refreshAllRelativeAttributes(unsigned int groupType, const char*) {
    if (groupType != 0) return 0;
    if (!m_Field) return E_STATE;
    kerr_t result = getChPatchSrc();
    if (result > 0) result = 0;
    // The distinct sources in ascending order.
    unsigned int sources[POSITION_NUM];
    memcpy(sources, m_PatchSources, sizeof sources);
    // Insertion sort, enough for 22 values. Equal sources become neighbours, so comparing with the
    // one before is all it takes to read a port patched to several channels once.
    for (unsigned int i = 1; i < POSITION_NUM; ++i) {
        for (unsigned int j = i; j > 0 && sources[j - 1] > sources[j]; --j) {
            const unsigned int t = sources[j];
            sources[j] = sources[j - 1];
            sources[j - 1] = t;
        }
    }
    for (unsigned int i = 0; i < POSITION_NUM; ++i) {
        if ((i > 0 && sources[i] == sources[i - 1]) || !hasHa(sources[i])) continue;
        const unsigned int member = patchDataToFamilyMember(sources[i]);
        for (const T_ADDR_INFO& info : m_Parameters) {
            if (!info.item || member >= MEMBER_NUM || info.member[member].relIndex < 0) continue;
            const kerr_t r = readReference(m_Relatives[(unsigned int)info.member[member].relIndex], sources[i]);
            if (r < 0 && result >= 0) result = r;
        }
    }
    return result;
}

// Gives null when memory runs out. The new object still needs initialize and appendParameter
// before it links anything.
IHaChannelLinker* ProductChannelLinkerFactory::createHaChannelLinker() { return new (std::nothrow) HaChannelLinker(); }

}  // namespace MMSFUNC
