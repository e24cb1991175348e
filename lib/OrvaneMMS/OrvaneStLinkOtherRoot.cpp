/*
 * Keeps further parameters of paired channels equal, outside the channel collections, using a slot
 * table that a derived class supplies. initialize() creates the address set and resolves it
 * against the field; until that succeeds, execute() and onMakePair() return an error. After that,
 * execute() matches a written address to a slot and writes the value to both channels of the pair,
 * while onMakePair() copies the listed slots from one channel to its new partner.
 */
#include "OrvaneMMS/OrvaneStLinkOtherRoot.h"

#include <new>

#include "MMS/CollectionWrapper.h"
#include "MMS/IField.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"

namespace ORVANE {

namespace {
}

// Only the pointers to root and desc are stored, so both must outlive the set. Entry i is built
// from desc[i], which makes the slot number equal to the table position.
OrvaneStLinkOtherAddressSet::OrvaneStLinkOtherAddressSet(MMS_CATEGORY category, const char* root,
                                                         const OrvaneStLinkSlotDesc* desc, unsigned int count)
    : OrvaneMMSPluginAddressSet(category), m_Root(root), m_Desc(desc), m_SlotNum(count), m_Slots(count, nullptr) {
    m_Entries.reserve(count);
    for (unsigned int i = 0; i < count; ++i) m_Entries.push_back(MMS::PLUGIN_ADDR_INFO{desc[i].path, {0, 0, 0, 0, 0}, 0, 0});
}

kerr_t OrvaneStLinkOtherAddressSet::initialize(MMS::CollectionWrapper*) { return MMSLINK_E_GENERAL; }

// An empty table counts as an error. Slots are registered even if they did not resolve, which is
// why execute() and onMakePair() check valid.
kerr_t OrvaneStLinkOtherAddressSet::initialize(MMS::IField* field) {
    if (field == nullptr || m_SlotNum == 0) return MMSLINK_E_GENERAL;
    (void)setAddrListResource(m_Slots.data(), m_SlotNum);
    if (KLIB_FAILED(convertFastAddr(field, m_Root, m_Entries.data(), m_SlotNum))) return MMSLINK_E_GENERAL;
    for (unsigned int i = 0; i < m_SlotNum; ++i) (void)registAddr((int)i, &m_Entries[i]);
    return 0;
}

// Field and info are borrowed and must outlive the node; only the address set is owned and deleted
// here.
OrvaneStLinkOtherRoot::OrvaneStLinkOtherRoot(MMS::IField* field, OrvaneMMSStLinkInfo* info, const char* root,
                                             bool writtenFirst)
    : m_Field(field), m_Info(info), m_Root(root), m_WrittenFirst(writtenFirst), m_Set(nullptr) {}

OrvaneStLinkOtherRoot::~OrvaneStLinkOtherRoot() { delete m_Set; }

// The new set is resolved before it replaces the old one, so a failed repeat call leaves the
// earlier set in use. The set from createAddressSet() belongs to this method until then.
kerr_t OrvaneStLinkOtherRoot::initialize() {
    if (m_Field == nullptr) return MMSLINK_E_GENERAL;
    OrvaneStLinkOtherAddressSet* set = createAddressSet();
    if (set == nullptr) return MMSLINK_E_GENERAL;
    if (KLIB_FAILED(set->initialize(m_Field))) {
        delete set;
        return MMSLINK_E_GENERAL;
    }
    delete m_Set;
    m_Set = set;
    return 0;
}

STLINK_CHANNEL_CATEGORY OrvaneStLinkOtherRoot::getChannelCategory(int slot) const {
    if (m_Set == nullptr || slot < 0 || (unsigned int)slot >= m_Set->slotNum()) return STLINK_CH_NONE;
    return m_Set->desc(slot).category;
}

int32_t OrvaneStLinkOtherRoot::getAddrType(int slot) const {
    if (m_Set == nullptr || slot < 0 || (unsigned int)slot >= m_Set->slotNum()) return -1;
    return m_Set->desc(slot).type;
}

// Null and an empty list differ for onMakePair(): null makes it fail, an empty list copies nothing
// and succeeds. The pointer refers into m_CategoryMap.
const std::vector<int>* OrvaneStLinkOtherRoot::getAddressList(MMS_CATEGORY category) const {
    auto found = m_CategoryMap.find(category);
    return found != m_CategoryMap.end() ? &found->second : nullptr;
}

kerr_t OrvaneStLinkOtherRoot::execute(const KVariant& value, const KVariant&, unsigned int, const MMS_FAST_ADDR& address,
                                      MMS::MMS_PLUGIN_STRUCT* call) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (m_Set == nullptr || m_Info == nullptr || wrapper == nullptr || call == nullptr || address.ids == nullptr ||
        address.indices == nullptr)
        return MMSLINK_E_GENERAL;
    // The partner index array has kMaxLevels places, so a deeper address is ignored rather than
    // copied beyond its end.
    if (address.levels == 0 || address.levels > kMaxLevels) return 0;
    int slot = -1;
    for (unsigned int i = 0; i < m_Set->slotNum(); ++i) {
        const MMS::PLUGIN_ADDR_INFO* info = m_Set->getAddr((int)i);
        if (info != nullptr && info->valid && m_Set->isEqualAddress((int)i, address.ids, address.levels)) {
            slot = (int)i;
            break;
        }
    }
    if (slot < 0) return 0;
    const OrvaneStLinkSlotDesc& desc = m_Set->desc(slot);
    // The channel index must lie within the address, as desc.level is used to read it next.
    if (!desc.mirrored || desc.level >= address.levels) return 0;
    const unsigned int ch = address.indices[desc.level];
    // For an unpaired channel nothing is written here, not even to the channel itself, and the
    // count is 0.
    if (!m_Info->isLink(desc.category, ch)) return 0;
    const unsigned int pair = m_Info->getPairId(desc.category, ch);
    // Only the channel index changes: with level 0, indices {4, 2} and partner 5, the second
    // address is {5, 2}.
    unsigned int partner[kMaxLevels] = {0, 0, 0, 0, 0};
    for (unsigned int l = 0; l < address.levels; ++l) partner[l] = address.indices[l];
    partner[desc.level] = pair;
    kerr_t n = 0;
    // Both addresses are written, and m_WrittenFirst only sets the order. A failed first write
    // does not prevent the second.
    const unsigned int* first = m_WrittenFirst ? address.indices : partner;
    const unsigned int* second = m_WrittenFirst ? partner : address.indices;
    if (KLIB_SUCCEEDED(wrapper->setPrm(value, 0, address.ids, first, address.levels, call))) ++n;
    if (KLIB_SUCCEEDED(wrapper->setPrm(value, 0, address.ids, second, address.levels, call))) ++n;
    return n;
}

kerr_t OrvaneStLinkOtherRoot::onMakePair(MMS_CATEGORY category, unsigned int ch, unsigned int pairCh,
                                         unsigned int* changes) {
    if (m_Field == nullptr || m_Set == nullptr) return MMSLINK_E_GENERAL;
    const std::vector<int>* list = getAddressList(category);
    if (list == nullptr) return MMSLINK_E_GENERAL;
    // The lists must hold slot numbers of this table, because desc() does not check its range.
    for (int slot : *list) {
        const MMS::PLUGIN_ADDR_INFO* info = m_Set->getAddr(slot);
        if (info == nullptr || !info->valid) continue;
        const unsigned int level = m_Set->desc(slot).level;
        if (level >= kMaxLevels) continue;
        // Index levels other than the channel's stay 0. With level 0, channel 4 and partner 5, the
        // value is read at {4, 0, 0, 0, 0} and written at {5, 0, 0, 0, 0}.
        unsigned int at[kMaxLevels] = {0, 0, 0, 0, 0};
        at[level] = ch;
        KVariant value;
        // A value that cannot be read is passed over, and the remaining slots are still copied.
        if (KLIB_FAILED(m_Field->getPrmFast(&value, nullptr, m_Root, info->nodeIndices, at, info->levels, 0, 0)))
            continue;
        at[level] = pairCh;
        if (KLIB_SUCCEEDED(
                m_Field->setPrmFast(value, m_Root, info->nodeIndices, at, info->levels, 0, 1, 0, 0, 0, nullptr)) &&
            changes != nullptr)
            ++*changes;
    }
    // Success does not mean that every slot was copied; the changes counter tells how many were.
    return 0;
}

kerr_t OrvaneStLinkOtherRoot::onBreakPair(MMS_CATEGORY, unsigned int, unsigned int*) { return 0; }

}  // namespace ORVANE
