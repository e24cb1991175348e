/*
 * Keeps the two channels of a stereo pair alike when parameters of the Mixing root are written.
 * Setup builds an address set per category, keyed by collection id, and seeds the shared link info
 * from the stored relations; it must come first, since execute ignores writes that match no set. A
 * relation write makes or breaks a pair, which updates the link info and tells the registered
 * nodes of other roots. Other writes go through the mirrors and, for a paired channel, the gain or
 * plain mirror step. The steps add their writes to one change count, which execute returns.
 */
#include "OrvaneMMS/OrvaneStLink.h"

#include "MMS/CollectionWrapper.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/ProductIdentity.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "OrvaneMMS/OrvaneStLinkAddressSet.h"

namespace ORVANE {

namespace {

const MMS_CATEGORY kCategories[] = {MMS_CATEGORY_INPUT, MMS_CATEGORY_STIN,   MMS_CATEGORY_FXRTN,
                                    MMS_CATEGORY_MIX,   MMS_CATEGORY_MATRIX, MMS_CATEGORY_STEREO,
                                    MMS_CATEGORY_CHANNELLINK};

bool isRelationPaired(const KVariant& v) {
    return v == OrvaneMMSLinkConstants::get(LINK_RELATION_FIRST) ||
           v == OrvaneMMSLinkConstants::get(LINK_RELATION_SECOND);
}

}  // namespace

OrvaneStLink::OrvaneStLink(MMSFUNC::FieldCollection* fields, OrvaneMMSStLinkInfo* info)
    : m_Fields(fields), m_Info(info) {}

OrvaneStLink::~OrvaneStLink() {
    // Both maps hold the same pointers, so deleting through this one alone frees each set once.
    // The nodes in m_OtherFields are only referenced and are not deleted.
    for (auto& s : m_SetByCollection) delete s.second;
}

kerr_t OrvaneStLink::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr || m_Fields == nullptr) return MMSLINK_E_GENERAL;
    OrvaneStLinkAddressSetFactory factory;
    for (MMS_CATEGORY category : kCategories) {
        OrvaneMMSPluginAddressSet* set = factory.create(category);
        if (set == nullptr) continue;
        const MMS::PLUGIN_ADDR_INFO* top = nullptr;
        if (KLIB_FAILED(set->initialize(wrapper)) || (top = set->getAddr(STLINK_ADDR_COLLECTION)) == nullptr ||
            !top->valid || top->levels == 0) {
            delete set;
            continue;
        }
        const unsigned int key = top->nodeIndices[0];
        // Both maps are checked before either is filled, so they hold the same sets. A rejected
        // set is in neither map and has to be deleted here.
        if (m_SetByCollection.count(key) != 0 || m_SetByCategory.count(category) != 0) {
            delete set;
            continue;
        }
        m_SetByCollection[key] = set;
        m_SetByCategory[category] = set;
    }
    (void)updateStLinkInfo();
    kerr_t result = 0;
    if (KLIB_FAILED(m_InputGainUnlink.setAddress(m_Fields, 6, nullptr, "InputChannel/GainUnlink")))
        result = MMSLINK_E_GENERAL;
    if (KLIB_FAILED(m_StInGainUnlink.setAddress(m_Fields, 6, nullptr, "StInChannel/GainUnlink")))
        result = MMSLINK_E_GENERAL;
    if (MMSFUNC::isThisPlatform(MMSFUNC::currentProductType()) &&
        KLIB_FAILED(m_FxRtnGainUnlink.setAddress(m_Fields, 6, nullptr, "FxRtnChannel/GainUnlink")))
        result = MMSLINK_E_GENERAL;
    return result;
}

// Reads the stored relations straight from field 0, without a plugin call. It needs the sets in
// m_SetByCategory, so it runs after they are built. A relation that cannot be read leaves that
// channel's info as it was.
kerr_t OrvaneStLink::updateStLinkInfo() {
    if (m_Fields == nullptr || m_Info == nullptr) return MMSLINK_E_GENERAL;
    MMS::IField* mixing = m_Fields->field(0);
    if (mixing == nullptr) return MMSLINK_E_GENERAL;
    const struct {
        MMS_CATEGORY category;
        unsigned int count;
    } pairs[] = {{MMS_CATEGORY_INPUT, 16}, {MMS_CATEGORY_MIX, 6}, {MMS_CATEGORY_MATRIX, 2}};
    for (const auto& p : pairs) {
        auto found = m_SetByCategory.find(p.category);
        if (found == m_SetByCategory.end() || found->second == nullptr) continue;
        const MMS::PLUGIN_ADDR_INFO* relation = found->second->getAddr(STLINK_ADDR_RELATION);
        if (relation == nullptr) continue;
        for (unsigned int i = 0; i < p.count; ++i) {
            const unsigned int at[5] = {i, 0, 0, 0, 0};
            KVariant v;
            if (KLIB_FAILED(mixing->getPrmFast(&v, nullptr, "Mixing", relation->nodeIndices, at, relation->levels, 0,
                                               0)))
                continue;
            // A relation that points past the first or last channel (stored
            // as written; pairing refused it) pairs nothing.
            STLINK_TYPE type = STLINK_NONE;
            // With 16 inputs, LINK_RELATION_FIRST at index 15 fails 15 + 1 < 16 and becomes
            // STLINK_NONE, while at index 14 it is accepted. LINK_RELATION_SECOND at index 0 is
            // dropped in the same way.
            if (v == OrvaneMMSLinkConstants::get(LINK_RELATION_FIRST) && i + 1 < p.count)
                type = STLINK_FIRST;
            else if (v == OrvaneMMSLinkConstants::get(LINK_RELATION_SECOND) && i > 0)
                type = STLINK_SECOND;
            (void)m_Info->setType(categoryMMS2STLINK(p.category), i, type);
        }
    }
    return 0;
}

kerr_t OrvaneStLink::addStLinkOtherField(OrvaneStLinkOtherField* node) {
    if (node == nullptr) return MMSLINK_E_GENERAL;
    m_OtherFields.push_back(node);
    return 0;
}

OrvaneMMSPluginAddressSet* OrvaneStLink::getLinkAddressSet(const MMS_FAST_ADDR& address) const {
    if (address.ids == nullptr || address.levels == 0) return nullptr;
    auto found = m_SetByCollection.find(address.ids[0]);
    return found != m_SetByCollection.end() ? found->second : nullptr;
}

unsigned int OrvaneStLink::getChannelId(const MMS_FAST_ADDR& address) {
    return address.indices != nullptr ? address.indices[0] : 0;
}

// Success with STATE_NONE covers two cases: the address is not the relation, or the value is none
// of the three known constants. execute then treats the write as an ordinary parameter.
kerr_t OrvaneStLink::isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                   const MMS_FAST_ADDR& address, STLINK_STATE* out) const {
    if (set == nullptr || out == nullptr) return MMSLINK_E_GENERAL;
    *out = STATE_NONE;
    if (!set->isEqualAddress(STLINK_ADDR_RELATION, address.ids, address.levels)) return 0;
    if (isRelationPaired(value))
        *out = STATE_MAKE;
    else if (value == OrvaneMMSLinkConstants::get(LINK_RELATION_NONE))
        *out = STATE_BREAK;
    return 0;
}

bool OrvaneStLink::isPair(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call) const {
    return OrvaneMMSLinkUtility::isStereo(set, STLINK_ADDR_RELATION, ch, getCollectionWrapper(), call);
}

unsigned int OrvaneStLink::getMaxChannel(const OrvaneMMSPluginAddressSet* set, MMS::MMS_PLUGIN_STRUCT* call) const {
    const MMS::PLUGIN_ADDR_INFO* top = set != nullptr ? set->getAddr(STLINK_ADDR_COLLECTION) : nullptr;
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (top == nullptr || wrapper == nullptr) return 0;
    unsigned int size = 0;
    if (KLIB_FAILED(wrapper->getNodeArraySize(&size, top->nodeIndices, top->levels, call))) return 0;
    return size;
}

// A result equal to ch means that there is no partner, which makePair tests for. A partner at or
// beyond the count is folded into that case, and so is a failed size query, because getMaxChannel
// then returns 0.
unsigned int OrvaneStLink::getPairChannelId(const OrvaneMMSPluginAddressSet* set, unsigned int ch,
                                            MMS::MMS_PLUGIN_STRUCT* call) const {
    const unsigned int pair =
        OrvaneMMSLinkUtility::getPairChannelId(set, STLINK_ADDR_RELATION, ch, getCollectionWrapper(), call);
    return pair < getMaxChannel(set, call) ? pair : ch;
}

STLINK_CHANNEL_CATEGORY OrvaneStLink::categoryMMS2STLINK(MMS_CATEGORY category) {
    switch (category) {
    case MMS_CATEGORY_INPUT: return STLINK_CH_INPUT;
    case MMS_CATEGORY_STIN: return STLINK_CH_STIN;
    case MMS_CATEGORY_FXRTN: return STLINK_CH_FXRTN;
    case MMS_CATEGORY_GROUP: return STLINK_CH_GROUP;
    case MMS_CATEGORY_MIX: return STLINK_CH_MIX;
    case MMS_CATEGORY_STMIX: return STLINK_CH_STMIX;
    case MMS_CATEGORY_MATRIX: return STLINK_CH_MATRIX;
    case MMS_CATEGORY_STEREO: return STLINK_CH_STEREO;
    case MMS_CATEGORY_MONO: return STLINK_CH_MONO;
    case MMS_CATEGORY_CHANNELLINK: return STLINK_CH_CHANNELLINK;
    default: return STLINK_CH_NONE;
    }
}

// Unusable slots and failed writes are dropped without an error, so a caller may pass a slot that
// has no valid address.
void OrvaneStLink::write(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* at, unsigned int ch,
                         MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (at == nullptr || !at->valid || wrapper == nullptr) return;
    const unsigned int indices[5] = {ch, 0, 0, 0, 0};
    if (KLIB_SUCCEEDED(wrapper->setPrm(value, 0, at->nodeIndices, indices, at->levels, call))) ++*changes;
}

// Returns the number of successful writes, or MMSLINK_E_GENERAL for a bad request. The results of
// the steps are discarded, so a step that fails shows only as a missing count.
kerr_t OrvaneStLink::execute(const KVariant& value, const KVariant& previous, unsigned int level,
                             const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr)
        return MMSLINK_E_GENERAL;
    OrvaneMMSPluginAddressSet* set = getLinkAddressSet(address);
    if (set == nullptr) return 0;
    const unsigned int ch = getChannelId(address);
    unsigned int changes = 0;
    STLINK_STATE state = STATE_NONE;
    (void)isStateChange(set, value, address, &state);
    if (state == STATE_MAKE) {
        (void)makePair(set, ch, call, &changes);
        return (kerr_t)changes;
    }
    if (state == STATE_BREAK) {
        (void)breakPair(set, ch, call, &changes);
        return (kerr_t)changes;
    }
    // The send, pan and channel-link mirrors first; the first that wrote
    // anything ends the dispatch.
    (void)syncChLinkToMixMatrix(set, value, address, call, &changes);
    (void)syncToMix(set, value, address, call, &changes);
    // The channel-link and mix mirrors share this check, so both run even if the first of them
    // wrote. The matrix and stereo mirrors run only while the count is still 0.
    if (changes != 0) return (kerr_t)changes;
    (void)syncToMatrix(set, value, address, call, &changes);
    if (changes != 0) return (kerr_t)changes;
    (void)syncToStereo(set, value, address, call, &changes);
    if (changes != 0) return (kerr_t)changes;
    if (!isPair(set, ch, call)) return 0;
    // The gain is taken out before the general mirror because a pair keeps the difference between
    // its two gains; copying the value to the partner would erase it.
    if (set->isEqualAddress(STLINK_ADDR_GAIN, address.ids, address.levels)) {
        if (MMSFUNC::isThisPlatform(MMSFUNC::currentProductType()))
            (void)updateDigitalGain_DRAV(value, previous, ch, address, call, set, &changes);
        else
            (void)updateDigitalGain(value, ch, address, call, set, &changes);
        return (kerr_t)changes;
    }
    if (!isMirrored(set, address)) return 0;
    (void)syncPairChannel(set, value, address, call, &changes);
    return (kerr_t)changes;
}

// The settings of ch win: they are copied over those of its partner. Stale neighbours are broken
// before anything is written for the new pair. Results of the later steps are ignored, so 0 means
// only that the arguments were usable and a partner was found.
kerr_t OrvaneStLink::makePair(OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                              unsigned int* changes) {
    if (set == nullptr || call == nullptr || changes == nullptr || getCollectionWrapper() == nullptr ||
        m_Fields == nullptr)
        return MMSLINK_E_GENERAL;
    const unsigned int pair = getPairChannelId(set, ch, call);
    if (pair == ch) return MMSLINK_E_GENERAL;
    const MMS_CATEGORY category = set->getCategory();
    // A relation written directly (not through the link control) can pair a
    // channel whose neighbour still points at it; that neighbour's side is
    // broken first, or it would go on mirroring its edits onto a channel
    // paired elsewhere.
    if (category == MMS_CATEGORY_INPUT || category == MMS_CATEGORY_MIX || category == MMS_CATEGORY_MATRIX) {
        const unsigned int count = getMaxChannel(set, call);
        for (unsigned int x : {ch, pair}) {
            const unsigned int other = x == ch ? pair : ch;
            // For channel 0, x - 1 wraps to the largest unsigned value, which n >= count rejects.
            // Pairing 2 with 3 therefore examines 1 and 4, and 1 is broken only if its own
            // relation leads to 2; an existing pair of 0 and 1 is left alone.
            for (unsigned int n : {x - 1, x + 1}) {
                if (n >= count || n == other || getPairChannelId(set, n, call) != x) continue;
                // breakPair takes the partner from the link info and refuses when the info shows
                // none. The relation is then cleared directly, so the neighbour stops pointing at
                // x even when info and relation disagree.
                if (m_Info == nullptr || KLIB_FAILED(breakPair(set, n, call, changes)))
                    write(OrvaneMMSLinkConstants::get(LINK_RELATION_NONE), set->getAddr(STLINK_ADDR_RELATION), n,
                          call, changes);
            }
        }
    }
    // Pans and sends that the new pair needs.
    if (category == MMS_CATEGORY_MIX) {
        (void)syncToMixAllAtMixStLink(ch, pair, call, changes, STATE_MAKE);
        (void)syncToMatrixAllAtMixStLink(ch, pair, call, changes, STATE_MAKE);
    } else if (category == MMS_CATEGORY_INPUT) {
        (void)syncToMixAllAtInputStLink(ch, pair, call, changes, STATE_MAKE);
    } else if (category == MMS_CATEGORY_MATRIX) {
        (void)syncToMatrixAllAtMatrixStLink(ch, pair, call, changes, STATE_MAKE);
    }
    // The partner's relation: the lower channel holds 128, the higher 1.
    write(OrvaneMMSLinkConstants::get(pair > ch ? LINK_RELATION_SECOND : LINK_RELATION_FIRST),
          set->getAddr(STLINK_ADDR_RELATION), pair, call, changes);
    // The written channel's settings go onto its partner.
    for (const auto& entry : set->getAddrMap(STLINK_MAP_COPY))
        (void)copyPrmAll(ch, pair, entry.second->nodeIndices, entry.second->levels, call, changes);
    // Inputs are sided by comparing the two indices, mixes and matrices by parity. Inputs 1 and 2
    // make 1 the first, where parity would swap them; mixes 4 and 5 make 4 the first because its
    // low bit is 0.
    if (m_Info != nullptr) {
        const STLINK_CHANNEL_CATEGORY info = categoryMMS2STLINK(category);
        if (category == MMS_CATEGORY_INPUT) {
            (void)m_Info->setType(info, ch, pair < ch ? STLINK_SECOND : STLINK_FIRST);
            (void)m_Info->setType(info, pair, pair < ch ? STLINK_FIRST : STLINK_SECOND);
        } else if (category == MMS_CATEGORY_MIX || category == MMS_CATEGORY_MATRIX) {
            (void)m_Info->setType(info, ch, (ch & 1u) == 0 ? STLINK_FIRST : STLINK_SECOND);
            (void)m_Info->setType(info, pair, (pair & 1u) == 0 ? STLINK_FIRST : STLINK_SECOND);
        }
    }
    if (category == MMS_CATEGORY_INPUT) {
        const KVariant zero((int32_t)0);
        for (int slot : {STLINK_ADDR_GAINOFFSET, STLINK_ADDR_BUILTIN_GAINOFFSET, STLINK_ADDR_SLOT_GAINOFFSET}) {
            write(zero, set->getAddr(slot), ch, call, changes);
            write(zero, set->getAddr(slot), pair, call, changes);
        }
    }
    // The other nodes are told last, after the relation, settings and info of this root have been
    // handled, and they receive the same change counter.
    if (category == MMS_CATEGORY_INPUT || category == MMS_CATEGORY_MIX || category == MMS_CATEGORY_MATRIX)
        for (OrvaneStLinkOtherField* other : m_OtherFields) (void)other->onMakePair(category, ch, pair, changes);
    return 0;
}

// Handles one side of a pair: the relation and info entry are written for ch, not for its partner.
// Unlike makePair it cannot work without m_Info, and it refuses categories other than input, mix
// and matrix.
kerr_t OrvaneStLink::breakPair(OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                               unsigned int* changes) {
    if (set == nullptr || call == nullptr || changes == nullptr || getCollectionWrapper() == nullptr ||
        m_Info == nullptr)
        return MMSLINK_E_GENERAL;
    const MMS_CATEGORY category = set->getCategory();
    if (category != MMS_CATEGORY_INPUT && category != MMS_CATEGORY_MIX && category != MMS_CATEGORY_MATRIX)
        return MMSLINK_E_GENERAL;
    const STLINK_CHANNEL_CATEGORY info = categoryMMS2STLINK(category);
    // The partner comes from the info and not from the relation, which may already read as
    // unpaired. It has to be fetched before setType below clears the entry for ch. If the info
    // gives ch itself, the call is refused with nothing written.
    const unsigned int pair = m_Info->getPairId(info, ch);
    if (pair == ch) return MMSLINK_E_GENERAL;
    if (category == MMS_CATEGORY_MIX) {
        (void)syncToMixAllAtMixStLink(ch, pair, call, changes, STATE_BREAK);
        (void)syncToMatrixAllAtMixStLink(ch, pair, call, changes, STATE_BREAK);
    } else if (category == MMS_CATEGORY_MATRIX) {
        (void)syncToMatrixAllAtMatrixStLink(ch, pair, call, changes, STATE_BREAK);
    }
    // makePair also breaks neighbours whose relation still names a partner, so the value has to be
    // written here and cannot be assumed from the request.
    write(OrvaneMMSLinkConstants::get(LINK_RELATION_NONE), set->getAddr(STLINK_ADDR_RELATION), ch, call, changes);
    (void)m_Info->setType(info, ch, STLINK_NONE);
    for (OrvaneStLinkOtherField* other : m_OtherFields) (void)other->onBreakPair(category, ch, changes);
    return 0;
}

}  // namespace ORVANE
