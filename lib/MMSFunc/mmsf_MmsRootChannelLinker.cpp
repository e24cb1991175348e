/*
 * Carries a parameter written on one channel over to the other channels of its link group, and
 * keeps the reference values from which relative links take their offsets. appendParameter()
 * resolves the paths of an item to fast addresses and fills the tables; a written address is then
 * matched against them by findFirstChannel() and findNextChannel(), which share the single cursor
 * m_Cursor. Group copies end in copyParameters(), and reference updates fill the attribute buffers
 * that the cursor reads. The tables refer to one another by index, so entries of m_Parameters and
 * m_Relatives must keep their places.
 */
#include "MMSFunc/mmsf_MmsRootChannelLinker.h"

#include <string.h>

#include <limits>
#include <new>

#include "MMS/CommonFunction.h"
#include "MMS/DataAccessor.h"
#include "MMS/FilterDataModifier.h"
#include "MMS/IField.h"
#include "MMS/MutexLock.h"
#include "MMSFunc/mmsf_ChannelLinkCodes_p.h"
#include "MMSFunc/mmsf_LinkValue_p.h"
#include "klib/KVariantArray.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

using namespace linkvalue;

constexpr kerr_t E_KIND = (kerr_t)0x80000001;
constexpr long long kLevelFloor = -14400;  // at or below: minus infinity
constexpr long long kLevelMinusInfinity = -32768;

// Brings a stored minus infinity up to the floor, so that offsets are counted from there: -32768
// becomes -14400, and a partner at -1000 is then 13400 above it, not 31768.
long long clipLevel(long long v) { return v <= kLevelFloor ? kLevelFloor : v; }

// The parameters of one link flag, taken without asking the flags.
class FlagParameters : public IChLinkPrmSelector {
public:
    FlagParameters(const char* path, unsigned int target) : m_Path(path), m_Target(target) {}
    bool checksFlags() const override { return false; }
    const char* flagPath() const override { return m_Path; }
    unsigned int targetIndex() const override { return m_Target; }

private:
    // Kept as a pointer, so the path must outlive the selector; null selects each parameter, as
    // isSelected() has it.
    const char* m_Path;
    unsigned int m_Target;
};

bool sameFlags(const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>& a,
               const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>& b) {
    return a == b;
}

}  // namespace

// ---------------------------------------------------------------- the cursor

void MmsRootChannelLinker::LinkedChannel::reset() { *this = LinkedChannel(); }

// A missing reference turns the link into a plain one: element() gives null for an index outside
// the buffer, and relativeValue() then hands the value on unchanged.
bool MmsRootChannelLinker::LinkedChannel::isRelativeLink() const {
    return m_SourceRef && m_PartnerRef && m_Kind != kKindInvalid && m_DataSize != 0 &&
           (m_LinkType == LINK_RELATIVE || m_LinkType == LINK_RELATIVE_LEVEL);
}

// The partner keeps the distance its reference has from the written channel's: value + partner -
// source. With source -1000, partner -400 and a written -1500 the partner gets -900. A value or
// parameter whose kind or size is not a supported number passes unchanged.
KVariant MmsRootChannelLinker::LinkedChannel::relativeValue(const KVariant& value) const {
    if (!isRelativeLink() || !numericKind(m_Kind) || !numericKind(value.getType()) || !validSize(m_DataSize)) {
        return value;
    }
    if (m_Kind == kKindFloat) return KVariant(value.toFloat() + readFloat(m_PartnerRef) - readFloat(m_SourceRef));
    long long source = readInteger(m_SourceRef, m_Kind, m_DataSize);
    long long partner = readInteger(m_PartnerRef, m_Kind, m_DataSize);
    const bool level = m_LinkType == LINK_RELATIVE_LEVEL;
    if (m_Kind == kKindUnsigned) {
        // Worked in 64 bits, so the difference may be negative. With source 200, partner 50 and
        // value 100 the offset is -150 and the result stops at 0; with offset 50 and value 250 a
        // 1-byte parameter ends at 255 through integerVariant().
        const long long d = partner - source;
        const long long u = (long long)value.toUInt32();
        return integerVariant(d < 0 && u < -d ? 0 : u + d, m_Kind, m_DataSize);
    }
    if (level && m_DataSize >= 2) {
        // Both references are floored before they are subtracted, so two channels at or below the
        // floor have no offset between them.
        source = clipLevel(source);
        partner = clipLevel(partner);
    }
    long long x = valueAsInteger(value);
    if (level) x = clipLevel(x);
    long long r = x + partner - source;
    // Tested after the sum, since a partner can reach the floor before the written channel does:
    // source 0, partner -14000 and value -1000 give -15000, which is stored as -32768.
    if (level && r <= kLevelFloor) r = kLevelMinusInfinity;
    return integerVariant(r, m_Kind, m_DataSize);
}

// Limits the written value so that the linked channels of its category are not pushed past the
// parameter's range, where they would lose their offsets. It needs the lowest and highest
// reference from refreshRelativeMinMax(), which runs for LINK_RELATIVE only; without them, or
// without valid limits, the value passes unchanged.
KVariant MmsRootChannelLinker::LinkedChannel::clippedValue(const KVariant& value) const {
    if (m_LinkType != LINK_RELATIVE || !m_MinRef || !m_MaxRef || !m_SourceRef || !m_Minimum.isValid() ||
        !m_Maximum.isValid() || !numericKind(m_Kind) || !validSize(m_DataSize) || !numericKind(value.getType())) {
        return value;
    }
    if (m_Kind == kKindFloat) {
        const double s = readFloat(m_SourceRef), v = value.toDouble();
        const double above = m_Maximum.toDouble() - readFloat(m_MaxRef);
        const double below = readFloat(m_MinRef) - m_Minimum.toDouble();
        if (v > s && above < v - s) return KVariant((float)(s + above));
        if (v < s && below < s - v) return KVariant((float)(s - below));
        return value;
    }
    const long long s = readInteger(m_SourceRef, m_Kind, m_DataSize);
    const long long v = valueAsInteger(value);
    // Headroom of the highest and the lowest reference. With source 10, value 60, maximum 100 and
    // highest reference 70, above is 30, less than the step of 50, so the value becomes 40 and the
    // highest partner lands on 100. Downwards, minimum 0 and lowest reference 5 leave 5, so a
    // written 0 becomes 5.
    const long long above = valueAsInteger(m_Maximum) - readInteger(m_MaxRef, m_Kind, m_DataSize);
    const long long below = readInteger(m_MinRef, m_Kind, m_DataSize) - valueAsInteger(m_Minimum);
    if (v > s && above < v - s) return integerVariant(s + above, m_Kind, m_DataSize);
    if (v < s && below < s - v) return integerVariant(s - below, m_Kind, m_DataSize);
    return value;
}

// ---------------------------------------------------------------- lifecycle

MmsRootChannelLinker::MmsRootChannelLinker()
    : m_Cursor(new (std::nothrow) LinkedChannel()),
      m_LastRow(nullptr),
      m_Manager(nullptr),
      m_Field(nullptr),
      m_HasRoot(false),
      m_ImportedAll(false) {}

// Frees the cursor only. The link to the field is undone by finalize(), which has to be called
// while the field still exists.
MmsRootChannelLinker::~MmsRootChannelLinker() { delete m_Cursor; }

// Stores the manager and the field as plain pointers without owning them, so both must outlive the
// linker's use of them. m_HasRoot keeps a null root apart from an empty one, since m_Root is an
// empty string in both cases. The tables are neither filled nor cleared here.
kerr_t MmsRootChannelLinker::initialize(ChannelLinkManager* manager, MMS::IField* field, const char* root) {
    m_Manager = manager;
    m_Field = field;
    m_HasRoot = root != nullptr;
    m_Root = root ? root : "";
    m_ImportedAll = false;
    return 0;
}

kerr_t MmsRootChannelLinker::finalize() {
    // Detaches before the root is cleared, because the field is told which root loses its linker.
    // With m_Field null a second call skips this, and appendParameter() refuses with E_STATE until
    // the next initialize().
    if (m_Field) (void)m_Field->setChannelLinker(m_HasRoot ? m_Root.c_str() : nullptr, nullptr);
    m_Field = nullptr;
    m_HasRoot = false;
    m_Root.clear();
    return 0;
}

bool MmsRootChannelLinker::isImportedAll(bool clear) {
    // Set by findFirstChannel() for an address without levels. The exchange reads and clears in
    // one step, so a flag raised by another thread in between is not lost.
    return clear ? m_ImportedAll.exchange(false) : m_ImportedAll.load();
}

// -------------------------------------------------------------- registration

kerr_t MmsRootChannelLinker::appendParameter(unsigned int groupType, const T_CHANNEL_LINK_PRM_ITEM* item,
                                             const T_CHANNEL_LINK_FLAG_ITEM* row) {
    // Registers one link item under one flag row. A return of 0 does not mean that something was
    // added: an item without a single resolvable path is skipped quietly.
    if (!m_Field) return E_STATE;
    if (groupType != 0) return E_ARG;
    if (!item) return E_ARG;
    // An item that comes again under another row only gains a flag, and isParameterFlagOn() then
    // asks for each of its flags to be on.
    for (T_ADDR_INFO& info : m_Parameters) {
        if (info.item == item) {
            info.flags.push_back(row);
            return 0;
        }
    }
    const char* root = m_HasRoot ? m_Root.c_str() : nullptr;
    T_ADDR_INFO info = {};
    info.derivedFrom = -1;
    info.item = item;
    info.flags.push_back(row);
    bool any = false;
    for (unsigned int m = 0; m < MEMBER_NUM; ++m) {
        T_MEMBER_INFO& member = info.member[m];
        // The member starts as absent. Zero levels is the mark the other methods test, so a path
        // or category that cannot be resolved leaves it at 0, and the item can still serve its
        // other categories.
        member.relIndex = -1;
        member.nodeCategory = 2;
        member.kind = kKindInvalid;
        const T_CHANNEL_LINK_ADDR_ITEM& at = item->member[m];
        if (!at.path) continue;
        unsigned int levels = 0;
        const unsigned int pathSize = (unsigned int)strnlen(at.path, kPathBound) + 1;
        if (m_Field->cnvStrToFastAddr(member.fast, &levels, CHLINK_LEVELS, root, at.path, pathSize) < 0 ||
            levels == 0) {
            memset(member.fast, 0, sizeof member.fast);
            continue;
        }
        unsigned char category = 2;
        if (m_Field->getNodeCategoryFast(&category, root, member.fast, levels) < 0) continue;
        member.levels = levels;
        member.nodeCategory = category;
        if (category == 0) {
            // A path that ends on the channel or sub index names one element, any other the whole
            // last level. The size asked for here must follow the same choice as wholeLast in
            // copyParameters(), which sizes its scratch buffer with it.
            const bool single = levels - 1 == at.channelLevel || levels - 1 == at.subLevel;
            unsigned int size = 0;
            if (m_Field->getExportDataSizeFast(&size, root, member.fast, levels, single ? 0 : 1) >= 0) {
                member.dataSize = size;
            }
        } else {
            unsigned int type = 0;
            if (m_Field->getPrmTypeFast(&type, root, member.fast, levels) >= 0) {
                unsigned int size = 0;
                int kind = kKindInvalid;
                (void)MMS::Utility::toKVariantTypeInfo(&kind, &size, type, 0);
                if (kind == 2) {
                    unsigned int dataSize = 0;
                    if (m_Field->getNodeDataSizeFast(&dataSize, root, member.fast, levels) >= 0) size = dataSize;
                }
                member.kind = kind;
                member.dataSize = size;
            }
        }
        unsigned int arraySize = 0;
        if (m_Field->getNodeArraySizeFast(&arraySize, root, member.fast, levels) >= 0) member.arraySize = arraySize;
        any = true;
    }
    if (!any) return 0;
    const unsigned int index = (unsigned int)m_Parameters.size();
    // Collects, for one row, the items that are not LINK_ABSOLUTE. They are matched only with
    // collections of the same row, so a new row starts the list afresh.
    if (row != m_LastRow) m_NonCollections.clear();
    if (item->linkType != LINK_ABSOLUTE) m_NonCollections.push_back(index);
    m_LastRow = row;
    if (item->linkType == LINK_ABSOLUTE) {
        // Carve-outs and separately linked parameters come before the
        // collection that holds them, under the same row.
        for (unsigned int m = 0; m < MEMBER_NUM; ++m) {
            T_MEMBER_INFO& collection = info.member[m];
            if (collection.levels == 0 || collection.nodeCategory != 0) continue;
            for (unsigned int k : m_NonCollections) {
                if (k == index) continue;
                const T_MEMBER_INFO& inner = m_Parameters[k].member[m];
                // Inside means deeper and with the whole collection address as prefix: {4, 0, 7}
                // lies in {4, 0}, while {4, 0} itself and {4, 1, 7} do not.
                if (inner.levels <= collection.levels ||
                    memcmp(inner.fast, collection.fast, collection.levels * sizeof(unsigned int)) != 0) {
                    continue;
                }
                // Recorded in the local info, so it has to happen before the push_back below takes
                // its copy. setFilter() enters the same address in the filter that
                // copyParameters() passes to each collection import.
                collection.excluded.push_back(k);
                (void)setFilter(inner.fast, inner.levels);
            }
        }
    }
    m_Parameters.push_back(info);
    // Runs after the push_back, as appendRelPrmAttribute() finds the member through its index in
    // m_Parameters. A refusal leaves relIndex at -1, and the partners then get the written value
    // without an offset.
    if (item->linkType == LINK_RELATIVE || item->linkType == LINK_RELATIVE_LEVEL) {
        for (unsigned int m = 0; m < MEMBER_NUM; ++m) {
            if (m_Parameters[index].member[m].levels == 0) continue;
            const kerr_t rel = appendRelPrmAttribute(index, m, item->linkType == LINK_RELATIVE);
            if (rel >= 0) m_Parameters[index].member[m].relIndex = (int)rel;
        }
    }
    for (unsigned int m = 0; m < MEMBER_NUM; ++m) {
        const T_MEMBER_INFO& member = m_Parameters[index].member[m];
        if (member.levels == 0) continue;
        (void)appendAddrSearchKey(groupType, m, member.fast, member.levels, item->member[m].channelLevel);
    }
    return 0;
}

// Adds the store of reference values for one member and returns its index in m_Relatives, or a
// negative status. The buffer holds one value per element over all levels, zero until the first
// update, in the order in which element() counts.
kerr_t MmsRootChannelLinker::appendRelPrmAttribute(unsigned int info, unsigned int member, bool withRange) {
    const T_MEMBER_INFO& m = m_Parameters[info].member[member];
    if (m.kind != kKindSigned && m.kind != kKindUnsigned && m.kind != kKindFloat) return E_KIND;
    T_RELATIVE_PRM_ATTRIB attribute;
    attribute.groupType = 0;
    attribute.member = member;
    attribute.info = info;
    memset(attribute.upper, 0, sizeof attribute.upper);
    const char* root = m_HasRoot ? m_Root.c_str() : nullptr;
    (void)ChannelLinkManager::calcPrmArraySize(attribute.upper, &attribute.elements, m_Field, root, m.fast, m.levels);
    attribute.dataSize = m.dataSize;
    attribute.kind = m.kind;
    if (attribute.elements > 0 && attribute.dataSize > 0) {
        attribute.buffer.assign((size_t)attribute.elements * attribute.dataSize, 0);
    }
    // The limits serve clippedValue() alone, which acts on LINK_RELATIVE and not on
    // LINK_RELATIVE_LEVEL. It tests both with isValid() before it uses them.
    if (withRange) {
        (void)m_Field->getPrmMinFast(&attribute.minimum, root, m.fast, m.levels);
        (void)m_Field->getPrmMaxFast(&attribute.maximum, root, m.fast, m.levels);
    }
    m_Relatives.push_back(attribute);
    return (kerr_t)(m_Relatives.size() - 1);
}

kerr_t MmsRootChannelLinker::appendAddrSearchKey(unsigned int groupType, unsigned int member, const unsigned int* fast,
                                                 unsigned int levels, unsigned int channelLevel) {
    if (levels > 4) levels = 0;
    if (!m_Keys.empty() && (levels > 4 || levels <= channelLevel)) return E_ARG;
    // Keys only sort out addresses early, so two that share everything down to the channel level
    // merge into their common prefix. With channelLevel 1, {1, 0, 5, 2} and {1, 0, 5, 7} leave a
    // key of 3 levels, {1, 0, 5}. It may match neighbours that are not linked; findFirstChannel()
    // then compares with the registered addresses.
    for (T_ADDR_SEARCH_KEY& key : m_Keys) {
        if (key.groupType != groupType || key.member != member || key.channelLevel != channelLevel) continue;
        if (key.levels <= channelLevel || levels <= channelLevel) continue;
        if (memcmp(key.fast, fast, (channelLevel + 1) * sizeof(unsigned int)) != 0) continue;
        unsigned int common = channelLevel + 1;
        while (common < key.levels && common < levels && key.fast[common] == fast[common]) ++common;
        key.levels = common;
        return 0;
    }
    T_ADDR_SEARCH_KEY key = {groupType, member, {}, levels, channelLevel};
    memcpy(key.fast, fast, sizeof key.fast);
    m_Keys.push_back(key);
    return 0;
}

// Takes a row for the second search of correctImportResult(). The path is resolved under the row's
// own root, not under m_Root, and a path the field cannot convert refuses the row.
kerr_t MmsRootChannelLinker::appendImportCorrectInfo(const T_CORRECT_INFO& row) {
    if (!m_Field) return E_STATE;
    unsigned int groupType = 0;
    const unsigned int member = ChannelLinkManager::cnvCategoryToFamilyMember(row.category, &groupType);
    if (groupType != 0 || member >= MEMBER_NUM || !row.path) return E_ARG;
    T_CORRECT_ENTRY entry;
    entry.groupType = groupType;
    entry.member = member;
    memset(entry.fast, 0, sizeof entry.fast);
    entry.levels = 0;
    entry.channelLevel = row.channelLevel;
    const unsigned int pathSize = (unsigned int)strnlen(row.path, kPathBound) + 1;
    if (m_Field->cnvStrToFastAddr(entry.fast, &entry.levels, CHLINK_LEVELS, row.root, row.path, pathSize) < 0) {
        return E_ARG;
    }
    for (unsigned int i = 0; i < row.flagCount; ++i) entry.flagPaths.push_back(row.flagPaths[i]);
    m_Corrections.push_back(entry);
    return 0;
}

// ---------------------------------------------------------------- write path

kerr_t MmsRootChannelLinker::getLinkInfo(unsigned int* groupType, unsigned int* member, unsigned int* groupId,
                                         bool* temporaryOff, const MMS::T_FAST_ADDRESS& address,
                                         const unsigned int* endChannels) const {
    *groupType = 1;
    *member = ADDR_FAMILY_NONE;
    *groupId = 0;
    *temporaryOff = false;
    if (!m_Manager) return E_STATE;
    if (!address.addrVector || !address.chVector || address.level == 0 || m_Keys.empty()) return E_NOT_FOUND;
    // The first key that is a prefix of the address decides; later ones are not tried. Being found
    // and being linked are separate answers: 0 is returned with groupId 0 when the channel is in
    // no group.
    for (const T_ADDR_SEARCH_KEY& key : m_Keys) {
        if (key.levels == 0 || key.levels > address.level) continue;
        if (memcmp(key.fast, address.addrVector, key.levels * sizeof(unsigned int)) != 0) continue;
        *groupType = key.groupType;
        *member = key.member;
        const unsigned int category = ChannelLinkManager::cnvFamilyMemberToCategory(key.groupType, key.member);
        if (key.channelLevel >= address.level) return 0;
        unsigned int channel = address.chVector[key.channelLevel];
        *groupId = m_Manager->getGroupId(temporaryOff, category, channel);
        // A write over a range counts as linked as soon as one channel in it is: for channels 3 to
        // 6 with only 5 in a group, the group of 5 is returned.
        if (*groupId == 0 && endChannels) {
            for (++channel; channel <= endChannels[key.channelLevel] && *groupId == 0; ++channel) {
                *groupId = m_Manager->getGroupId(temporaryOff, category, channel);
            }
        }
        return 0;
    }
    return E_NOT_FOUND;
}

bool MmsRootChannelLinker::isParameterFlagOn(unsigned int groupType, unsigned int member, unsigned int groupId,
                                             const T_ADDR_INFO& info, const unsigned int* written,
                                             unsigned int levels) const {
    if (!m_Manager || member >= MEMBER_NUM || !info.item || info.flags.empty()) return false;
    // One flag that is off stops the link. A flag per sub index is asked at the sub index of the
    // written address, a flag per group at 0.
    const unsigned int s = info.item->member[member].subLevel;
    for (const T_CHANNEL_LINK_FLAG_ITEM* flag : info.flags) {
        const bool perSub = flag && flag->subLevel != CHLINK_NO_LEVEL;
        if (s == CHLINK_NO_LEVEL) {
            if (!m_Manager->getParameterFlag(groupType, groupId, flag, 0)) return false;
        } else if (s < levels) {
            if (!m_Manager->getParameterFlag(groupType, groupId, flag, perSub ? written[s] : 0)) return false;
        } else {
            // The address ends above the sub level, so it does not say which sub index is meant,
            // and a flag per sub index cannot be answered.
            if (perSub) return false;
            if (!m_Manager->getParameterFlag(groupType, groupId, flag, 0)) return false;
        }
    }
    return true;
}

// Moves the cursor to the next partner of the current category and returns the cursor itself, so a
// result holds only until the next step. Entries of other categories are passed over and noted in
// m_Follow; at the end of the list the walk goes on with them through followAddrFamilyMember().
const MMS::IChannelLinker::ILinkedChannel* MmsRootChannelLinker::partnerStep() {
    LinkedChannel& c = *m_Cursor;
    if (!c.m_List) return nullptr;
    const bool inFamily = c.m_Member != c.m_WrittenMember;
    while (c.m_Position < ChannelLinkManager::CHANNEL_NUM) {
        const unsigned int entry = c.m_List[c.m_Position];
        if (entry == CHLINK_NO_ENTRY) break;
        ++c.m_Position;
        if (isIsolatedEntry(entry)) continue;
        if (channelEntryCategory(entry) != c.m_Category) {
            c.m_Follow = true;
            continue;
        }
        const unsigned int channel = channelEntryChannel(entry);
        // Only the channel index changes, so the partner is addressed at the same sub index and
        // element as the written one. The written channel is not filtered out: for it both
        // references are the same element and the offset is 0.
        c.m_Vector[c.m_ChannelLevel] = channel;
        if (c.m_EndGiven) c.m_EndVector[c.m_ChannelLevel] = channel;
        c.m_PartnerRef = c.m_Attribute ? element(*c.m_Attribute, c.m_Vector) : nullptr;
        return &c;
    }
    return (c.m_Follow || inFamily) ? followAddrFamilyMember() : nullptr;
}

// The written parameter expressed for the other categories, kept for the
// life of the linker.
int MmsRootChannelLinker::findOrCreateFamily() {
    LinkedChannel& c = *m_Cursor;
    const unsigned int w = c.m_WrittenMember;
    // An earlier result is reused only if the written address and the parameter it came from both
    // match, as one address can belong to several parameters.
    for (unsigned int i = 0; i < m_Families.size(); ++i) {
        const T_MEMBER_INFO& m = m_Families[i].member[w];
        if (m.levels == c.m_Levels && memcmp(m.fast, c.m_Address, c.m_Levels * sizeof(unsigned int)) == 0 &&
            m_Families[i].derivedFrom == (int)c.m_Info) {
            return (int)i;
        }
    }
    if (ChannelLinkManager::getFamilyMemberNum(c.m_GroupType) <= 1 || c.m_Info >= m_Parameters.size()) return -1;
    T_ADDR_INFO family = m_Parameters[c.m_Info];
    family.derivedFrom = (int)c.m_Info;
    T_MEMBER_INFO& own = family.member[w];
    const bool exact =
        own.levels == c.m_Levels && memcmp(own.fast, c.m_Address, c.m_Levels * sizeof(unsigned int)) == 0;
    // When the registered address itself was written, the registered addresses of the other
    // categories fit as they are. An address deeper in a collection is turned into text, the
    // collection name is exchanged, and the text is resolved again for each other category.
    if (!exact) {
        const char* root = rootName();
        char text[kPathBound + 1] = {};
        if (m_Field->cnvFastToStrAddr(text, sizeof text, root, c.m_Address, c.m_Levels, false) < 0) return -1;
        unsigned int writtenSize = 0;
        const char* writtenName = ChannelLinkManager::getCollectionName(&writtenSize, w);
        for (unsigned int m = 0; m < MEMBER_NUM; ++m) {
            if (m == w || family.member[m].levels == 0) continue;
            T_MEMBER_INFO& other = family.member[m];
            unsigned int otherSize = 0;
            const char* otherName = ChannelLinkManager::getCollectionName(&otherSize, m);
            std::string path(text);
            const size_t at = writtenName ? path.find(writtenName) : std::string::npos;
            unsigned int fast[CHLINK_LEVELS] = {}, levels = 0;
            bool kept = false;
            if (at != std::string::npos && otherName) {
                path.replace(at, writtenSize - 1, otherName);
                kept = m_Field->cnvStrToFastAddr(fast, &levels, CHLINK_LEVELS, root, path.c_str(),
                                                 (unsigned int)path.size() + 1) >= 0 &&
                       levels >= other.levels && levels == c.m_Levels &&
                       memcmp(fast, other.fast, other.levels * sizeof(unsigned int)) == 0;
            }
            // A translation counts only if it has as many levels as the written address and still
            // lies below the registered address of its category; otherwise the member is emptied
            // and the walk passes over that category.
            if (kept) {
                memcpy(other.fast, fast, sizeof other.fast);
                other.levels = levels;
                other.nodeCategory = 1;
            } else {
                other = T_MEMBER_INFO{};
                other.relIndex = -1;
                other.nodeCategory = 2;
                other.kind = kKindInvalid;
            }
        }
        memcpy(own.fast, c.m_Address, sizeof own.fast);
        own.levels = c.m_Levels;
        if (own.nodeCategory == 0) {
            own.nodeCategory = 1;
            own.dataSize = 0;
            own.arraySize = 0;
        }
    }
    m_Families.push_back(family);
    return (int)m_Families.size() - 1;
}

// A group that mixes categories: the partners of each other category at the
// same parameter below that category's collection.
const MMS::IChannelLinker::ILinkedChannel* MmsRootChannelLinker::followAddrFamilyMember() {
    LinkedChannel& c = *m_Cursor;
    if (c.m_Family < 0) c.m_Family = findOrCreateFamily();
    if (c.m_Family < 0) return nullptr;
    const T_ADDR_INFO& family = m_Families[(unsigned int)c.m_Family];
    if (!family.item || family.item->linkType == LINK_EXCLUDE) return nullptr;
    const T_ADDR_INFO& derived = m_Parameters[(unsigned int)family.derivedFrom];
    // Goes round the categories, starting behind the current one and ending at the written one.
    // Take a parameter that categories 0 and 1 both have, and a group of channel 1 in category 0
    // and channel 2 in category 1: a write to category 0 gives channel 1 in partnerStep(), then
    // category 1 is entered here, the list is read from its start again and gives channel 2.
    for (unsigned int step = 0; step < MEMBER_NUM; ++step) {
        const unsigned int next = (c.m_Member + 1) % MEMBER_NUM;
        c.m_Member = next;
        const T_MEMBER_INFO& m = family.member[next];
        if (m.levels == 0) continue;
        if (next == c.m_WrittenMember) return nullptr;
        c.m_Category = next;
        c.m_Position = 0;
        c.m_Follow = false;
        memcpy(c.m_Address, m.fast, sizeof c.m_Address);
        // The channel level and the partner references belong to the new category, while
        // m_SourceRef stays with the written one, so an offset can span two categories.
        c.m_ChannelLevel = derived.item->member[next].channelLevel;
        const int rel = derived.member[next].relIndex;
        c.m_Attribute = rel >= 0 ? &m_Relatives[(unsigned int)rel] : nullptr;
        if (c.m_ChannelLevel >= c.m_Levels) return nullptr;
        while (c.m_Position < ChannelLinkManager::CHANNEL_NUM) {
            const unsigned int entry = c.m_List[c.m_Position];
            if (entry == CHLINK_NO_ENTRY) break;
            ++c.m_Position;
            if (isIsolatedEntry(entry)) continue;
            if (channelEntryCategory(entry) != c.m_Category) {
                c.m_Follow = true;
                continue;
            }
            const unsigned int channel = channelEntryChannel(entry);
            c.m_Vector[c.m_ChannelLevel] = channel;
            if (c.m_EndGiven) c.m_EndVector[c.m_ChannelLevel] = channel;
            c.m_PartnerRef = c.m_Attribute ? element(*c.m_Attribute, c.m_Vector) : nullptr;
            return &c;
        }
        if (!c.m_Follow) return nullptr;
    }
    return nullptr;
}

// Finds the value of one index vector in the buffer, the last level counting fastest. With upper
// {3, 1} and vector {2, 1} the position is 2 * 2 + 1 = 5, byte 10 for 2-byte values. An index
// above its upper bound or an end beyond the buffer gives null, which callers have to test.
unsigned char* MmsRootChannelLinker::element(const T_RELATIVE_PRM_ATTRIB& attribute, const unsigned int* vector) const {
    const T_MEMBER_INFO& m = m_Parameters[attribute.info].member[attribute.member];
    unsigned long long offset = 0;
    for (unsigned int level = 0; level < m.levels; ++level) {
        if (vector[level] > attribute.upper[level]) return nullptr;
        offset = offset * (attribute.upper[level] + 1) + vector[level];
    }
    offset *= attribute.dataSize;
    if (offset + attribute.dataSize > attribute.buffer.size()) return nullptr;
    return const_cast<unsigned char*>(attribute.buffer.data()) + offset;
}

// Finds the lowest and highest reference among the linked channels of the written category, at the
// written sub index, and keeps them as pointers into the buffer. It reads the list, category,
// channel level, vector, kind and size from the cursor, so findFirstChannel() has to fill these
// first.
void MmsRootChannelLinker::refreshRelativeMinMax() {
    LinkedChannel& c = *m_Cursor;
    c.m_MinRef = nullptr;
    c.m_MaxRef = nullptr;
    if (!c.m_Attribute || !c.m_List || !validSize(c.m_DataSize)) return;
    unsigned int vector[CHLINK_LEVELS];
    memcpy(vector, c.m_Vector, sizeof vector);
    for (unsigned int i = 0; i < ChannelLinkManager::CHANNEL_NUM; ++i) {
        const unsigned int entry = c.m_List[i];
        if (entry == CHLINK_NO_ENTRY) break;
        if (isIsolatedEntry(entry) || channelEntryCategory(entry) != c.m_Category) continue;
        vector[c.m_ChannelLevel] = channelEntryChannel(entry);
        const unsigned char* ref = element(*c.m_Attribute, vector);
        if (!ref) continue;
        if (c.m_Kind == kKindFloat) {
            if (!c.m_MinRef || readFloat(ref) < readFloat(c.m_MinRef)) c.m_MinRef = ref;
            if (!c.m_MaxRef || readFloat(ref) > readFloat(c.m_MaxRef)) c.m_MaxRef = ref;
        } else {
            const long long v = readInteger(ref, c.m_Kind, c.m_DataSize);
            if (!c.m_MinRef || v < readInteger(c.m_MinRef, c.m_Kind, c.m_DataSize)) c.m_MinRef = ref;
            if (!c.m_MaxRef || v > readInteger(c.m_MaxRef, c.m_Kind, c.m_DataSize)) c.m_MaxRef = ref;
        }
    }
    c.m_Minimum = c.m_Attribute->minimum;
    c.m_Maximum = c.m_Attribute->maximum;
}

// Starts the walk for one write. Null means that no channel is to follow it, for instance because
// there is no group, a flag is off or the written channel is isolated. correctionNeeded becomes
// true at the start and false once a registered parameter matches the address; if it stays true,
// an import is a case for correctImportResult().
const MMS::IChannelLinker::ILinkedChannel* MmsRootChannelLinker::findFirstChannel(const MMS::T_FAST_ADDRESS& address,
                                                                                  const unsigned int* endChannels,
                                                                                  bool* correctionNeeded) {
    if (!m_Manager || !m_Cursor) return nullptr;
    if (correctionNeeded) *correctionNeeded = true;
    if (!address.addrVector || !address.chVector || address.level == 0) {
        m_ImportedAll = true;
        return nullptr;
    }
    unsigned int groupType = 1, member = ADDR_FAMILY_NONE, groupId = 0;
    bool temporaryOff = false;
    if (getLinkInfo(&groupType, &member, &groupId, &temporaryOff, address, endChannels) < 0 || groupType > 0 ||
        member >= MEMBER_NUM || groupId == 0) {
        return nullptr;
    }
    const ChannelLinkManager::ChannelEntry* list = m_Manager->getChannels(groupType, groupId);
    if (!list) return nullptr;

    // m_Parameters is searched in order of registration and the first usable match wins. A
    // LINK_EXCLUDE match bars the collection behind it only under the same flags, so carve-outs
    // must be registered before their collection; under other flags the collection can still link
    // the parameter.
    const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>* carveOut = nullptr;
    int taken = -1;
    for (unsigned int i = 0; i < m_Parameters.size(); ++i) {
        const T_ADDR_INFO& info = m_Parameters[i];
        const T_MEMBER_INFO& m = info.member[member];
        if (!info.item || m.levels == 0 || m.levels > address.level) continue;
        if (memcmp(m.fast, address.addrVector, m.levels * sizeof(unsigned int)) != 0) continue;
        if (correctionNeeded) *correctionNeeded = false;
        if (info.item->linkType == LINK_EXCLUDE) {
            carveOut = &info.flags;
            continue;
        }
        if (carveOut && sameFlags(*carveOut, info.flags)) continue;
        taken = (int)i;
        break;
    }
    if (taken < 0) return nullptr;
    const T_ADDR_INFO& info = m_Parameters[(unsigned int)taken];
    const unsigned int type = info.item->linkType;
    const bool relative = type == LINK_RELATIVE || type == LINK_RELATIVE_LEVEL;
    // Switching a group off for a time suspends its relative links; absolute ones go on.
    if (relative && temporaryOff) return nullptr;
    if (!isParameterFlagOn(groupType, member, groupId, info, address.chVector, address.level)) return nullptr;
    const unsigned int channelLevel = info.item->member[member].channelLevel;
    if (channelLevel >= address.level) return nullptr;
    const unsigned int written = makeChannelEntry(member, address.chVector[channelLevel]);
    // The written channel may be in the group as isolated; then its own writes do not spread, just
    // as partnerStep() passes over it as a target.
    for (unsigned int i = 0; i < ChannelLinkManager::CHANNEL_NUM; ++i) {
        const unsigned int entry = list[i];
        if (entry == CHLINK_NO_ENTRY) break;
        if ((entry & ~CHLINK_ISOLATED) == written && isIsolatedEntry(entry)) return nullptr;
    }

    // The cursor is changed only from here on, so an earlier null return leaves the state of the
    // last walk in it. findNextChannel() is therefore only for a walk whose first step gave a
    // channel.
    LinkedChannel& c = *m_Cursor;
    c.reset();
    c.m_GroupType = groupType;
    c.m_Member = member;
    c.m_WrittenMember = member;
    c.m_Levels = address.level;
    c.m_Category = member;
    c.m_List = list;
    memcpy(c.m_Address, address.addrVector, address.level * sizeof(unsigned int));
    memcpy(c.m_Vector, address.chVector, address.level * sizeof(unsigned int));
    if (endChannels) {
        memcpy(c.m_EndVector, endChannels, address.level * sizeof(unsigned int));
        c.m_EndGiven = true;
    }
    c.m_Info = (unsigned int)taken;
    c.m_SourceChannel = address.chVector[channelLevel];
    c.m_ChannelLevel = channelLevel;
    c.m_LinkType = type;
    const int rel = info.member[member].relIndex;
    if (relative && rel >= 0) {
        c.m_Attribute = &m_Relatives[(unsigned int)rel];
        c.m_Kind = c.m_Attribute->kind;
        c.m_DataSize = c.m_Attribute->dataSize;
        c.m_SourceRef = element(*c.m_Attribute, c.m_Vector);
        if (type == LINK_RELATIVE) refreshRelativeMinMax();
    }
    return partnerStep();
}

// Both arguments are ignored: the position is in m_Cursor alone. So a linker can run one walk at a
// time, and a successful findFirstChannel() in between starts another.
const MMS::IChannelLinker::ILinkedChannel* MmsRootChannelLinker::findNextChannel(const MMS::T_FAST_ADDRESS&,
                                                                                 const ILinkedChannel&) {
    if (!m_Cursor || !m_Cursor->m_List) return nullptr;
    return partnerStep();
}

// Tells whether a range may be written in one call. That holds when nothing is linked, or when the
// range stays on one channel of a link without offsets, as the partners of a relative link need
// values of their own. It calls findFirstChannel() and so must not be used in the middle of a
// walk.
bool MmsRootChannelLinker::isSetPrmArrayPossible(const MMS::T_FAST_ADDRESS& address, const unsigned int* endChannels) {
    if (!endChannels) return false;
    if (!findFirstChannel(address, endChannels, nullptr)) return true;
    const LinkedChannel& c = *m_Cursor;
    const bool singleChannel = address.chVector[c.m_ChannelLevel] == endChannels[c.m_ChannelLevel];
    return singleChannel && c.m_LinkType != LINK_RELATIVE && c.m_LinkType != LINK_RELATIVE_LEVEL;
}

// An import that matched no linked parameter: a whole channel (or a node
// between the channel and a key) re-writes the channel's linked parameters,
// a node of the correction table those of its flags, so that the group
// follows the imported channel.
void MmsRootChannelLinker::correctImportResult(const MMS::T_FAST_ADDRESS& address) {
    if (!m_Manager || !address.addrVector || !address.chVector || address.level == 0) return;
    for (const T_ADDR_SEARCH_KEY& key : m_Keys) {
        // Takes an address that reaches the channel level and is no deeper than the key. With
        // channelLevel 1 and a key of 4 levels, addresses of 2 to 4 levels qualify, compared over
        // the first 2.
        if (key.channelLevel >= address.level || key.levels < address.level ||
            memcmp(key.fast, address.addrVector, (key.channelLevel + 1) * sizeof(unsigned int)) != 0) {
            continue;
        }
        bool off = false;
        const unsigned int category = ChannelLinkManager::cnvFamilyMemberToCategory(key.groupType, key.member);
        const unsigned int channel = address.chVector[key.channelLevel];
        const unsigned int groupId = m_Manager->getGroupId(&off, category, channel);
        // The first key that fits ends the search, even if its channel is in no group; the
        // correction table is then not looked at.
        if (groupId == 0) return;
        (void)correctGroupParameters(key.groupType, groupId, AllSelector(), key.member, channel, key.member, channel,
                                     off);
        return;
    }
    for (const T_CORRECT_ENTRY& entry : m_Corrections) {
        if (entry.channelLevel >= address.level || entry.levels != address.level ||
            memcmp(entry.fast, address.addrVector, entry.levels * sizeof(unsigned int)) != 0) {
            continue;
        }
        bool off = false;
        const unsigned int category = ChannelLinkManager::cnvFamilyMemberToCategory(entry.groupType, entry.member);
        const unsigned int channel = address.chVector[entry.channelLevel];
        const unsigned int groupId = m_Manager->getGroupId(&off, category, channel);
        if (groupId == 0) return;
        for (const std::string& path : entry.flagPaths) {
            (void)correctGroupParameters(entry.groupType, groupId, ParameterFlagSelector(path.c_str()), entry.member,
                                         channel, entry.member, channel, off);
        }
        return;
    }
}

kerr_t MmsRootChannelLinker::correctGroupParameters(unsigned int groupType, unsigned int groupId,
                                                    const IChLinkPrmSelector& selector, unsigned int destinationMember,
                                                    unsigned int destinationChannel, unsigned int sourceMember,
                                                    unsigned int sourceChannel, bool temporaryOff) {
    if (!m_Manager) return E_STATE;
    if (groupType > 0 || destinationMember >= MEMBER_NUM || sourceMember >= MEMBER_NUM) return E_ARG;
    kerr_t result = 0;
    for (unsigned int i = 0; i < m_Parameters.size(); ++i) {
        const T_ADDR_INFO& info = m_Parameters[i];
        if (!info.item || info.member[sourceMember].levels == 0 || info.member[destinationMember].levels == 0) continue;
        const unsigned int type = info.item->linkType;
        // A group that is switched off corrects its absolute parameters only, the same rule as in
        // findFirstChannel().
        if (type == LINK_EXCLUDE || (temporaryOff && type != LINK_ABSOLUTE) || !isSelected(selector, info)) continue;
        result =
            copyParameters(selector, groupId, destinationMember, destinationChannel, sourceMember, sourceChannel, i);
        // One parameter that fails does not hold up the rest; the status is set back, so the
        // caller sees 0.
        if (result < 0) {
            K_DBGBRK();
            result = 0;
        }
    }
    return result;
}

// ------------------------------------------------------------ group copies

kerr_t MmsRootChannelLinker::setFilter(const unsigned int* fast, unsigned int levels) {
    // Builds the filter on first use: a full export of the root gives the buffer its size and
    // layout, allClear() resets it, and each call then enters one address.
    if (levels < 1 || levels > 4 || !m_Field) return (kerr_t)0x80000000;
    const char* root = rootName();
    if (m_Filter.empty()) {
        unsigned int size = 0;
        if (m_Field->getExportDataSizeFast(&size, root, nullptr, 0, 1) < 0 || size == 0) return (kerr_t)0x80000000;
        m_Filter.assign(size, 0);
        unsigned int written = 0;
        if (m_Field->exportDataFast(m_Filter.data(), &written, size, root, nullptr, nullptr, 0, 1, 0, 0, 0, 0,
                                    nullptr) < 0 ||
            MMS::FilterDataModifier::allClear(m_Filter.data(), size) < 0) {
            m_Filter.clear();
            return (kerr_t)0x80000000;
        }
    }
    unsigned int first[CHLINK_LEVELS] = {}, last[CHLINK_LEVELS] = {};
    // The range spans each level in full, so the entry covers all channels and sub indices: a
    // level of 32 elements gets 0 to 31.
    for (unsigned int level = 1; level <= levels; ++level) {
        unsigned int size = 0;
        if (m_Field->getNodeArraySizeFast(&size, root, fast, level) < 0 || size == 0) return (kerr_t)0x80000000;
        last[level - 1] = size - 1;
    }
    return MMS::FilterDataModifier::setArrayFast(m_Filter.data(), (unsigned int)m_Filter.size(), fast, first, last,
                                                 levels);
}

// Re-writes the absolute parameters of a group from one channel, the given source or else the
// first entry that is not isolated. A parameter that the source's category lacks is taken from the
// first other category in list order that has it.
kerr_t MmsRootChannelLinker::copyGroupAbsoluteParameters(unsigned int groupType, unsigned int groupId,
                                                         unsigned int source, const IChLinkPrmSelector& selector) {
    if (groupType != 0) return E_ARG;
    if (!m_Manager || !m_Field) return E_STATE;
    const ChannelLinkManager::ChannelEntry* list = m_Manager->getChannels(groupType, groupId);
    if (!list) return E_ARG;
    // One representative per category, in list order.
    unsigned int representatives[MEMBER_NUM];
    unsigned int order[MEMBER_NUM];
    unsigned int count = 0;
    for (unsigned int& r : representatives) r = CHLINK_NO_ENTRY;
    for (unsigned int i = 0; i < ChannelLinkManager::CHANNEL_NUM; ++i) {
        const unsigned int entry = list[i];
        if (entry == CHLINK_NO_ENTRY) break;
        const unsigned int category = channelEntryCategory(entry);
        if (category >= MEMBER_NUM || representatives[category] != CHLINK_NO_ENTRY || isIsolatedEntry(entry)) continue;
        representatives[category] = entry;
        order[count++] = category;
    }
    if (count == 0) return 0;
    unsigned int sourceEntry = source;
    if (sourceEntry == CHLINK_NO_ENTRY) sourceEntry = representatives[order[0]];
    const unsigned int sourceCategory = channelEntryCategory(sourceEntry);
    if (sourceCategory >= MEMBER_NUM) return E_KIND;
    // The source speaks for its own category, so the fallback below must not pick another channel
    // of it.
    representatives[sourceCategory] = CHLINK_NO_ENTRY;

    kerr_t result = 0;
    for (unsigned int i = 0; i < m_Parameters.size(); ++i) {
        const T_ADDR_INFO& info = m_Parameters[i];
        if (!info.item || info.item->linkType != LINK_ABSOLUTE) continue;
        unsigned int member = MEMBER_NUM, channel = 0;
        if (info.member[sourceCategory].levels != 0) {
            member = sourceCategory;
            channel = channelEntryChannel(sourceEntry);
        } else {
            for (unsigned int k = 0; k < count; ++k) {
                const unsigned int entry = representatives[order[k]];
                if (entry != CHLINK_NO_ENTRY && info.member[order[k]].levels != 0) {
                    member = order[k];
                    channel = channelEntryChannel(entry);
                    break;
                }
            }
        }
        if (member == MEMBER_NUM || !isSelected(selector, info)) continue;
        // Source and destination are the same channel, as in correctImportResult(): the write
        // itself is what the partners are meant to follow.
        result = copyParameters(selector, groupId, member, channel, member, channel, i);
        if (result < 0) {
            K_DBGBRK();
            result = 0;
        }
    }
    return result;
}

// Copies one registered parameter between two channels, once for each sub index whose flags are
// on. Only indices and addresses that do not fit give an error; a read that fails skips its sub
// index, and the results of writes are dropped, so 0 does not prove that something was copied.
kerr_t MmsRootChannelLinker::copyParameters(const IChLinkPrmSelector& selector, unsigned int groupId,
                                            unsigned int destinationMember, unsigned int destinationChannel,
                                            unsigned int sourceMember, unsigned int sourceChannel, unsigned int index) {
    if (destinationMember >= MEMBER_NUM || sourceMember >= MEMBER_NUM || index >= m_Parameters.size()) {
        return (kerr_t)0x80000000;
    }
    const T_ADDR_INFO& info = m_Parameters[index];
    const T_MEMBER_INFO& from = info.member[sourceMember];
    const T_MEMBER_INFO& to = info.member[destinationMember];
    const T_CHANNEL_LINK_ADDR_ITEM& at = info.item->member[sourceMember];
    const T_CHANNEL_LINK_ADDR_ITEM& toAt = info.item->member[destinationMember];
    if (from.levels == 0 || from.levels > CHLINK_LEVELS || at.channelLevel >= from.levels ||
        (at.subLevel != CHLINK_NO_LEVEL && at.subLevel >= from.levels) || to.levels == 0 ||
        toAt.channelLevel >= to.levels) {
        return (kerr_t)0x80000000;
    }
    const unsigned int targets = targetNum(info, sourceMember);
    const char* root = rootName();
    for (unsigned int t = 0; t < targets; ++t) {
        if (!isTarget(selector, info, groupId, t)) continue;
        unsigned int vector[CHLINK_LEVELS] = {};
        vector[at.channelLevel] = sourceChannel;
        if (at.subLevel != CHLINK_NO_LEVEL) vector[at.subLevel] = t;
        const unsigned int lastLevel = from.levels - 1;
        // With channelLevel 1 and no sub level, an address of 3 levels has a last level of its
        // own, and the copy takes all its elements at once. With 2 levels the channel is the last
        // level and one element is copied.
        const bool wholeLast = lastLevel != at.channelLevel && lastLevel != at.subLevel;
        unsigned int target[CHLINK_LEVELS];
        memcpy(target, vector, sizeof target);
        target[toAt.channelLevel] = destinationChannel;
        if (from.nodeCategory == 0) {
            // The scratch buffer only grows and is kept for later copies, so it can be larger than
            // this collection; the import gets the size that the export reported.
            if (m_Scratch.size() < from.dataSize) m_Scratch.resize(from.dataSize);
            unsigned int size = 0;
            if (m_Field->exportDataFast(m_Scratch.data(), &size, (unsigned int)m_Scratch.size(), root, from.fast,
                                        vector, from.levels, wholeLast ? 1 : 0, 0, 0, 0, 0, nullptr) < 0) {
                continue;
            }
            (void)m_Field->importDataFast(m_Scratch.data(), size, m_Filter.empty() ? nullptr : m_Filter.data(),
                                          (unsigned int)m_Filter.size(), root, to.fast, target, to.levels, 0, 1, 0, 0,
                                          nullptr);
        } else if (wholeLast && from.arraySize > 1) {
            unsigned int last[CHLINK_LEVELS], targetLast[CHLINK_LEVELS];
            memcpy(last, vector, sizeof last);
            memcpy(targetLast, target, sizeof targetLast);
            last[lastLevel] = from.arraySize - 1;
            targetLast[lastLevel] = from.arraySize - 1;
            KVariantArray values(from.kind == 2 ? 2 : from.kind, from.dataSize ? from.dataSize : 4, from.arraySize);
            if (m_Field->getPrmArrayFast(&values, nullptr, 0, root, from.fast, vector, last, from.levels, 0, 0) < 0) {
                continue;
            }
            (void)m_Field->setPrmArrayFast(values, root, to.fast, target, targetLast, to.levels, 0, 0, 1, 0, 0, 0,
                                           nullptr, 0);
        } else {
            KVariant value;
            if (m_Field->getPrmFast(&value, nullptr, root, from.fast, vector, from.levels, 0, 0) < 0) continue;
            (void)m_Field->setPrmFast(value, root, to.fast, target, to.levels, 0, 1, 0, 0, 0, nullptr);
        }
    }
    return 0;
}

// --------------------------------------------------------- reference values

bool MmsRootChannelLinker::isSelected(const IChLinkPrmSelector& selector, const T_ADDR_INFO& info) const {
    // Without a path each parameter is selected. Otherwise one flag with the same path text is
    // enough, whereas isTarget() needs all flags on.
    const char* path = selector.flagPath();
    if (!path) return true;
    for (const T_CHANNEL_LINK_FLAG_ITEM* flag : info.flags) {
        if (flag && flag->path && strcmp(flag->path, path) == 0) return true;
    }
    return false;
}

// The largest number of sub indices among the parameter's flags; 1 for a
// flag per group.
unsigned int MmsRootChannelLinker::targetNum(const T_ADDR_INFO& info, unsigned int) const {
    unsigned int largest = 0;
    for (const T_CHANNEL_LINK_FLAG_ITEM* flag : info.flags) {
        unsigned int n = 1;
        const unsigned int* highest = nullptr;
        unsigned int depth = 0, elements = 0;
        // The element count divided by the number of groups leaves the sub indices: 128 elements
        // with a highest group index of 7 give 128 / 8 = 16. If the flag's layout cannot be read,
        // it counts as 1.
        if (flag && flag->subLevel != CHLINK_NO_LEVEL &&
            m_Manager->getPrmFlagAccess(nullptr, nullptr, nullptr, &highest, &depth, &elements, 0, flag) >= 0 &&
            depth > flag->groupLevel && highest) {
            n = elements / (highest[flag->groupLevel] + 1);
        }
        if (n > largest) largest = n;
    }
    return largest;
}

// Every flag of the parameter on for the sub index (a per-group flag as such).
bool MmsRootChannelLinker::isTarget(const IChLinkPrmSelector& selector, const T_ADDR_INFO& info, unsigned int groupId,
                                    unsigned int sub) const {
    const unsigned int only = selector.targetIndex();
    if (only != IChLinkPrmSelector::ANY_TARGET && only != sub) return false;
    for (const T_CHANNEL_LINK_FLAG_ITEM* flag : info.flags) {
        const bool perSub = flag && flag->subLevel != CHLINK_NO_LEVEL;
        if (!m_Manager->getParameterFlag(0, groupId, flag, perSub ? sub : 0)) return false;
    }
    return true;
}

// Reads the field's present values into the reference buffer. The levels from firstLevel down are
// read in one call, the levels above are stepped through one vector at a time. The block must lie
// unbroken in the buffer, so below firstLevel the range has to span each level in full: with upper
// {3, 1}, {1, 0} to {2, 1} covers places 2 to 5.
kerr_t MmsRootChannelLinker::updateSingleRelativeAttribute(T_RELATIVE_PRM_ATTRIB& attribute, const unsigned int* start,
                                                           const unsigned int* end, unsigned int firstLevel,
                                                           unsigned int subscriber) {
    const T_MEMBER_INFO& m = m_Parameters[attribute.info].member[attribute.member];
    if (firstLevel >= m.levels || firstLevel >= CHLINK_LEVELS || attribute.groupType != 0 || m.nodeCategory != 1) {
        return E_ARG;
    }
    for (unsigned int level = firstLevel; level < m.levels; ++level) {
        if (end[level] < start[level]) return E_ARG;
    }
    const char* root = m_HasRoot ? m_Root.c_str() : nullptr;
    // Walks in other threads read the references under the same lock.
    MMS::MutexLock lock(m_Field->getMutex(), MMS::MutexLock::MODE_SET);
    unsigned int outer[CHLINK_LEVELS] = {};
    memcpy(outer, start, sizeof outer);
    unsigned int count = 1;
    for (unsigned int level = firstLevel; level < m.levels; ++level) count *= end[level] - start[level] + 1;
    bool any = false;
    do {
        unsigned int first[CHLINK_LEVELS], last[CHLINK_LEVELS];
        memcpy(first, outer, sizeof first);
        memcpy(last, outer, sizeof last);
        for (unsigned int level = firstLevel; level < m.levels; ++level) {
            first[level] = start[level];
            last[level] = end[level];
        }
        unsigned char* at = element(attribute, first);
        // The end of the block is tested too, as element() checks the first value only.
        if (!at || at + (size_t)count * attribute.dataSize > attribute.buffer.data() + attribute.buffer.size()) break;
        // The array is laid over the buffer, so the read fills the references in place.
        KVariantArray values(at, attribute.kind, attribute.dataSize, count);
        if (m_Field->getPrmArrayFast(&values, nullptr, 0, root, m.fast, first, last, m.levels, subscriber ? 1 : 0,
                                     subscriber) >= 0) {
            any = true;
        }
    } while (firstLevel > 0 && MMS::DataAccessor::incrementVector(outer, start, end, firstLevel) >= 0);
    return any ? 1 : 0;
}

// Updates the references of a run of channels in one category. The range starts as the full
// parameter and is narrowed to the channels and, where flags count, to the sub indices that are
// on. A return of 1 means that something was read, not that a value differs.
kerr_t MmsRootChannelLinker::updateChannelRelativeAttributes(unsigned int category, unsigned int groupId,
                                                             unsigned int firstChannel, unsigned int lastChannel,
                                                             const IChLinkPrmSelector& selector,
                                                             unsigned int subscriber) {
    if (!m_Manager) return E_STATE;
    if (firstChannel > lastChannel || category >= MEMBER_NUM) return E_ARG;
    bool changed = false;
    for (T_RELATIVE_PRM_ATTRIB& attribute : m_Relatives) {
        if (attribute.groupType != 0 || attribute.member != category || attribute.buffer.empty()) continue;
        const T_ADDR_INFO& info = m_Parameters[attribute.info];
        const T_MEMBER_INFO& m = info.member[category];
        const unsigned int channelLevel = info.item->member[category].channelLevel;
        const unsigned int sub = info.item->member[category].subLevel;
        if (m.levels == 0 || m.levels > CHLINK_LEVELS || channelLevel >= m.levels ||
            (sub != CHLINK_NO_LEVEL && sub >= m.levels) || !isSelected(selector, info)) {
            continue;
        }
        unsigned int start[CHLINK_LEVELS] = {}, end[CHLINK_LEVELS] = {};
        memcpy(end, attribute.upper, sizeof end);
        start[channelLevel] = firstChannel;
        end[channelLevel] = lastChannel;
        if (!selector.checksFlags()) {
            changed |= updateSingleRelativeAttribute(attribute, start, end, channelLevel, subscriber) > 0;
            continue;
        }
        const unsigned int targets = targetNum(info, category);
        if (sub == CHLINK_NO_LEVEL) {
            if (targets != 0 && isTarget(selector, info, groupId, 0)) {
                changed |= updateSingleRelativeAttribute(attribute, start, end, channelLevel, subscriber) > 0;
            }
            continue;
        }
        for (unsigned int t = 0; t < targets; ++t) {
            if (!isTarget(selector, info, groupId, t)) continue;
            // A parameter with a single sub element is read only for sub index 0, and the flag's
            // other sub indices are left out.
            if (attribute.upper[sub] > 0) {
                start[sub] = t;
                end[sub] = t;
            } else if (t > 0) {
                break;
            }
            // The deeper of the two narrowed levels: the levels below it are still full, as
            // updateSingleRelativeAttribute() needs for its block.
            const unsigned int from = channelLevel > sub ? channelLevel : sub;
            changed |= updateSingleRelativeAttribute(attribute, start, end, from, subscriber) > 0;
        }
    }
    return changed ? 1 : 0;
}

kerr_t MmsRootChannelLinker::updateGroupRelativeAttributes(unsigned int groupType, unsigned int groupId,
                                                           const IChLinkPrmSelector& selector,
                                                           unsigned int subscriber) {
    if (!m_Manager) return E_STATE;
    const ChannelLinkManager::ChannelEntry* list = m_Manager->getChannels(groupType, groupId);
    if (!list) return E_ARG;
    unsigned int entries[ChannelLinkManager::CHANNEL_NUM];
    unsigned int n = 0;
    for (; n < ChannelLinkManager::CHANNEL_NUM; ++n) {
        entries[n] = list[n];
        if (entries[n] == CHLINK_NO_ENTRY) break;
    }
    bool changed = false;
    kerr_t firstError = 0;
    // Neighbouring channels are joined into one range, which saves reads: channels 3, 4, 5 and 8
    // of one category give the ranges 3 to 5 and 8. There is no test for isolated entries here,
    // unlike in partnerStep().
    for (unsigned int i = 0; i < n;) {
        const unsigned int category = channelEntryCategory(entries[i]);
        const unsigned int first = channelEntryChannel(entries[i]);
        unsigned int last = first;
        unsigned int j = i + 1;
        while (j < n && channelEntryCategory(entries[j]) == category && channelEntryChannel(entries[j]) == last + 1) {
            ++last;
            ++j;
        }
        const kerr_t r = updateChannelRelativeAttributes(category, groupId, first, last, selector, subscriber);
        if (r > 0)
            changed = true;
        else if (r < 0 && firstError == 0)
            firstError = r;
        i = j;
    }
    // A successful update outweighs an error; the first error is reported only if no range was
    // updated.
    return changed ? 1 : firstError;
}

kerr_t MmsRootChannelLinker::updateRelativeAttributes(unsigned int subscriber, bool consume, unsigned int* scratch,
                                                      unsigned int scratchWords) {
    // Goes through the changes recorded for a subscriber. While a group's relative links are
    // switched off, a change makes the group's references be read again, so that later offsets
    // start from the new values; while the links are on, the references are left alone here.
    if (!m_Manager || !m_Field) return E_STATE;
    const char* root = m_HasRoot ? m_Root.c_str() : nullptr;
    bool changed = false;
    for (T_RELATIVE_PRM_ATTRIB& attribute : m_Relatives) {
        const T_ADDR_INFO& info = m_Parameters[attribute.info];
        if (attribute.groupType != 0 || !info.item || attribute.member >= MEMBER_NUM) continue;
        const T_MEMBER_INFO& m = info.member[attribute.member];
        const unsigned int channelLevel = info.item->member[attribute.member].channelLevel;
        const unsigned int sub = info.item->member[attribute.member].subLevel;
        if (m.levels == 0 || m.levels > CHLINK_LEVELS || channelLevel >= m.levels) continue;
        unsigned int vector[CHLINK_LEVELS] = {};
        unsigned char first = 0;
        // The search below goes on from a given vector, so the very first element has to be asked
        // separately.
        bool visit = m_Field->isChangedFast(&first, root, m.fast, vector, m.levels, 1, subscriber) >= 0 && first;
        for (;;) {
            if (visit) {
                if (!consume) {
                    bool off = false;
                    const unsigned int groupId = m_Manager->getGroupId(&off, attribute.member, vector[channelLevel]);
                    if (groupId != 0 && off) {
                        const unsigned int at =
                            (sub != CHLINK_NO_LEVEL && sub < m.levels) ? vector[sub] : IChLinkPrmSelector::ANY_TARGET;
                        // The parameters of its flag, re-read for the whole group.
                        const FlagParameters selector(info.flags.empty() || !info.flags[0] ? nullptr : info.flags[0]->path, at);
                        if (updateGroupRelativeAttributes(0, groupId, selector, subscriber) > 0) changed = true;
                    }
                } else if (scratch && m.dataSize * attribute.elements <= scratchWords * 4) {
                    // Only takes the change off the subscriber's record.
                    KVariant value;
                    (void)m_Field->getPrmFast(&value, nullptr, root, m.fast, vector, m.levels, 1, subscriber);
                }
            }
            unsigned int next[CHLINK_LEVELS] = {}, levels = 0;
            if (m_Field->getChangedPrmChFast(next, &levels, CHLINK_LEVELS, root, m.fast, vector, m.levels, 1,
                                             subscriber) < 0) {
                break;
            }
            memcpy(vector, next, sizeof vector);
            visit = true;
        }
    }
    return changed ? 1 : 0;
}

kerr_t MmsRootChannelLinker::refreshAllRelativeAttributes(bool all, bool absorb, unsigned int subscriber,
                                                          const unsigned int* gate, unsigned int gateCount) {
    return arbitrateRelativeValues(absorb ? ARBITRATE_ABSORB : (all ? ARBITRATE_ALL : ARBITRATE_CHANGED), nullptr,
                                   subscriber, gate, gateCount);
}

kerr_t MmsRootChannelLinker::emitRelativeAttributes(const char* flagPath) {
    // Publishes the buffers as they stand, without reading the field again; a null flagPath leaves
    // out the test for a governing flag.
    return arbitrateRelativeValues(ARBITRATE_EMIT, flagPath, 0, nullptr, 0);
}

// Exchanges the reference values with the manager's published relative
// values: re-read and publish (changed or all), publish, or take back.
kerr_t MmsRootChannelLinker::arbitrateRelativeValues(unsigned int mode, const char* flagPath, unsigned int subscriber,
                                                     const unsigned int* gate, unsigned int gateCount) {
    if (!m_Manager) return E_STATE;
    // Only a gate that is given and holds 0 stops the exchange, and that is no error.
    if (gate && gateCount && gate[0] == 0) return 0;
    const char* root = rootName();
    kerr_t result = 0, firstError = 0;
    for (T_RELATIVE_PRM_ATTRIB& attribute : m_Relatives) {
        if (attribute.groupType != 0 || attribute.member >= MEMBER_NUM || attribute.buffer.empty()) continue;
        const T_ADDR_INFO& info = m_Parameters[attribute.info];
        const T_MEMBER_INFO& m = info.member[attribute.member];
        const char* path = info.item ? info.item->member[attribute.member].path : nullptr;
        if (!path || m.levels == 0 || m.levels > CHLINK_LEVELS || m.nodeCategory != 1) continue;
        if (flagPath) {
            bool governed = false;
            for (const T_CHANNEL_LINK_FLAG_ITEM* flag : info.flags) {
                governed = governed || (flag && flag->path && strcmp(flag->path, flagPath) == 0);
            }
            if (!governed) continue;
        }
        const unsigned int zero[CHLINK_LEVELS] = {};
        // Laid over the buffer as well: absorbing and re-reading both write the references through
        // it, which is why they hold the field's lock.
        KVariantArray values(attribute.buffer.data(), attribute.kind, attribute.dataSize, attribute.elements);
        kerr_t r = 0;
        if (mode == ARBITRATE_ABSORB) {
            MMS::MutexLock lock(m_Field->getMutex(), MMS::MutexLock::MODE_SET);
            r = m_Manager->absorbRelativeValues(&values, nullptr, path, zero, attribute.upper, m.levels);
        } else {
            // ARBITRATE_ALL begins with true, but a failed read takes it back, so old values are
            // not published as new. ARBITRATE_CHANGED publishes only after a change and a good
            // read; without a subscriber it finds no change.
            bool publish = mode != ARBITRATE_CHANGED;
            if (mode == ARBITRATE_ALL || mode == ARBITRATE_CHANGED) {
                // A changed element re-reads the whole attribute: one read
                // instead of one per changed range.
                unsigned char changed = mode == ARBITRATE_ALL ? 1 : 0;
                unsigned int vector[CHLINK_LEVELS] = {}, next[CHLINK_LEVELS] = {}, levels = 0;
                if (!changed && subscriber) {
                    (void)m_Field->isChangedFast(&changed, root, m.fast, vector, m.levels, 1, subscriber);
                    while (m_Field->getChangedPrmChFast(next, &levels, CHLINK_LEVELS, root, m.fast, vector, m.levels, 1,
                                                        subscriber) >= 0) {
                        changed = 1;
                        memcpy(vector, next, sizeof vector);
                    }
                }
                if (changed) {
                    MMS::MutexLock lock(m_Field->getMutex(), MMS::MutexLock::MODE_SET);
                    r = m_Field->getPrmArrayFast(&values, nullptr, 0, root, m.fast, zero, attribute.upper, m.levels, 0,
                                                 0);
                    publish = r >= 0;
                }
            }
            if (publish)
                r = m_Manager->emitRelativeValues(values, nullptr, path, zero, attribute.upper, m.levels, 0x80);
        }
        // An attribute that fails does not stop the rest; the first error is what the caller gets.
        if (r < 0 && firstError == 0) firstError = r;
        result = r;
    }
    return firstError < 0 ? firstError : result;
}

IRootChannelLinker* ProductChannelLinkerFactory::createRootChannelLinker() {
    // Null if memory runs out. The caller owns the object and has to call initialize() before
    // registering parameters, as appendParameter() needs a field.
    return new (std::nothrow) MmsRootChannelLinker();
}

}  // namespace MMSFUNC
