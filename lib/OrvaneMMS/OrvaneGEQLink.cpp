/*
 * Links the GEQ of two neighbouring channels and limits how many bands of a channel may carry a
 * gain. execute() finds the address set by collection and sorts the write: first a change that
 * makes or breaks the link, then a gain beyond the band limit, and last an ordinary switch or gain
 * write, which is mirrored. The order matters, because a refused gain must not be mirrored to the
 * partner. The helpers that write add to a counter owned by execute(), which starts it at 0.
 */
#include "OrvaneMMS/OrvaneGEQLink.h"

#include <new>

#include "MMS/CollectionWrapper.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"

namespace ORVANE {

namespace {

// Slots 0 to 5, then the two entries of address map 0 (switch, band gains).
const char* const kGEQMix[] = {"Mix",           "Mix/GEQ/Band",      "Mix/Signal/Relation", "Mix/GEQ/On",
                            "Mix/GEQ/LRLink", "Mix/GEQ/Band/Gain", "Mix/GEQ/On",          "Mix/GEQ/Band/Gain"};
// The stereo category has no relation path; isStereoLink() takes it as paired without reading
// anything.
const char* const kGEQStereo[] = {"Stereo",           "Stereo/GEQ/Band",      nullptr, "Stereo/GEQ/On",
                               "Stereo/GEQ/LRLink", "Stereo/GEQ/Band/Gain", "Stereo/GEQ/On", "Stereo/GEQ/Band/Gain"};

OrvaneMMSPluginAddressSet* createGEQSet(MMS_CATEGORY category) { return OrvaneGEQLinkAddressSetFactory::create(category); }

const KVariant& flatBand() {
    // The band gains are signed 16-bit; 0 compares equal whatever the width.
    static const KVariant zero((int16_t)0);
    return zero;
}

}  // namespace

// The counts must match the path tables: six slots, then two map entries. makePair() copies
// whatever the map holds, so a path added there would be copied on linking as well.
OrvaneGEQLinkAddressSet::OrvaneGEQLinkAddressSet(MMS_CATEGORY category, const char* const* paths)
    : OrvaneMMSTableAddressSet(category, paths, 6, paths + 6, 2) {}

OrvaneMMSPluginAddressSet* OrvaneGEQLinkAddressSetFactory::create(MMS_CATEGORY category) {
    if (category == MMS_CATEGORY_MIX) return new (std::nothrow) OrvaneGEQLinkAddressSet(category, kGEQMix);
    if (category == MMS_CATEGORY_STEREO) return new (std::nothrow) OrvaneGEQLinkAddressSet(category, kGEQStereo);
    return nullptr;
}

kerr_t OrvaneGEQLink::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    m_Sets.build(wrapper, {MMS_CATEGORY_MIX, MMS_CATEGORY_STEREO}, createGEQSet);
    return 0;
}

// A mix is paired when its relation can be read and is not none. A failed read counts as not
// paired, so nothing is mirrored in doubt.
bool OrvaneGEQLink::isStereoLink(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call) {
    if (set == nullptr) return false;
    if (set->getCategory() == MMS_CATEGORY_STEREO) return true;
    if (set->getCategory() != MMS_CATEGORY_MIX) return false;
    const unsigned int at[5] = {ch, 0, 0, 0, 0};
    KVariant relation;
    return OrvaneMMSSlotAccess::read(getCollectionWrapper(), set->getAddr(GEQLINK_ADDR_RELATION), at, call,
                                     &relation) &&
           !(relation == OrvaneMMSLinkConstants::get(LINK_RELATION_NONE));
}

// Tests the link switch alone and gives false when it cannot be read. Whether the channel is
// paired is left to isStereoLink().
bool OrvaneGEQLink::isGEQLink(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call) {
    if (set == nullptr || (set->getCategory() != MMS_CATEGORY_MIX && set->getCategory() != MMS_CATEGORY_STEREO))
        return false;
    const unsigned int at[5] = {ch, 0, 0, 0, 0};
    KVariant on;
    return OrvaneMMSSlotAccess::read(getCollectionWrapper(), set->getAddr(GEQLINK_ADDR_LRLINK), at, call, &on) &&
           on == OrvaneMMSLinkConstants::get(LINK_SWITCH_ON);
}

// Two addresses can change the link. A relation of first or second makes it and none breaks it;
// the link switch does the same with on and off, but only on a channel already paired. Another
// value or address leaves the state at no change, and execute() goes on. The indices are used
// unchecked, so the caller must have tested them.
kerr_t OrvaneGEQLink::isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                    const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call,
                                    GEQLINK_STATE* state) {
    if (set == nullptr || state == nullptr) return MMSLINK_E_GENERAL;
    *state = GEQ_NO_CHANGE;
    if (set->isEqualAddress(GEQLINK_ADDR_RELATION, address.ids, address.levels)) {
        if (value == OrvaneMMSLinkConstants::get(LINK_RELATION_FIRST) ||
            value == OrvaneMMSLinkConstants::get(LINK_RELATION_SECOND))
            *state = GEQ_MAKE_PAIR;
        else if (value == OrvaneMMSLinkConstants::get(LINK_RELATION_NONE))
            *state = GEQ_BREAK_PAIR;
    } else if (set->isEqualAddress(GEQLINK_ADDR_LRLINK, address.ids, address.levels) &&
               isStereoLink(set, address.indices[0], call)) {
        if (value == OrvaneMMSLinkConstants::get(LINK_SWITCH_ON))
            *state = GEQ_MAKE_PAIR;
        else if (value == OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF))
            *state = GEQ_BREAK_PAIR;
    }
    return 0;
}

// A pair is an even channel and the odd one above it: 4 gives 5, and 5 gives 4. With 5 channels,
// channel 4 has no neighbour above, so the choice falls to n - 1 = 4, the channel itself, and is
// refused. On failure the output is left untouched.
kerr_t OrvaneGEQLink::partnerOf(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                                unsigned int* pair) {
    const unsigned int n =
        OrvaneMMSSlotAccess::arraySize(getCollectionWrapper(), set->getAddr(GEQLINK_ADDR_COLLECTION), call);
    if (n == 0 || ch >= n) return MMSLINK_E_GENERAL;
    const unsigned int p = (ch & 1u) != 0 ? ch - 1 : (ch + 1 < n ? ch + 1 : n - 1);
    if (p == ch) return MMSLINK_E_GENERAL;  // the last channel of an odd count
    *pair = p;
    return 0;
}

// Turns the link on at both channels, then overwrites the partner's GEQ. The channel whose
// relation or link switch was written is therefore the source, and swapping the two would lose its
// settings.
kerr_t OrvaneGEQLink::makePair(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                               unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (set == nullptr || call == nullptr || changes == nullptr || wrapper == nullptr) return MMSLINK_E_GENERAL;
    unsigned int pair = 0;
    // The partner is settled before the first write, so a channel without one fails with nothing
    // changed.
    if (KLIB_FAILED(partnerOf(set, ch, call, &pair))) return MMSLINK_E_GENERAL;
    const KVariant& on = OrvaneMMSLinkConstants::get(LINK_SWITCH_ON);
    const unsigned int atPair[5] = {pair, 0, 0, 0, 0};
    const unsigned int atCh[5] = {ch, 0, 0, 0, 0};
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(GEQLINK_ADDR_LRLINK), atPair, call, on) ? 1 : 0;
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(GEQLINK_ADDR_LRLINK), atCh, call, on) ? 1 : 0;
    // The written channel's GEQ goes onto its partner.
    for (const auto& entry : set->getAddrMap(0))
        (void)copyPrmAll(ch, pair, entry.second->nodeIndices, entry.second->levels, call, changes);
    return 0;
}

// Only the link switches are cleared. Gains and on switches are not touched here, so both channels
// go on from the settings they had while linked.
kerr_t OrvaneGEQLink::breakPair(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                                unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (set == nullptr || call == nullptr || changes == nullptr || wrapper == nullptr) return MMSLINK_E_GENERAL;
    unsigned int pair = 0;
    if (KLIB_FAILED(partnerOf(set, ch, call, &pair))) return MMSLINK_E_GENERAL;
    const KVariant& off = OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF);
    const unsigned int atPair[5] = {pair, 0, 0, 0, 0};
    const unsigned int atCh[5] = {ch, 0, 0, 0, 0};
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(GEQLINK_ADDR_LRLINK), atPair, call, off) ? 1 : 0;
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(GEQLINK_ADDR_LRLINK), atCh, call, off) ? 1 : 0;
    return 0;
}

// Writes one value at the same place in both channels: deeper indices, such as the band, are kept
// and only the channel index is exchanged. It does not test the link; execute() does that first.
kerr_t OrvaneGEQLink::syncPairChannel(const OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                      const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call,
                                      unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (set == nullptr || call == nullptr || changes == nullptr || wrapper == nullptr || address.ids == nullptr ||
        address.indices == nullptr || address.levels == 0 || address.levels > 5)
        return MMSLINK_E_GENERAL;
    const unsigned int ch = address.indices[0];
    unsigned int pair = 0;
    if (KLIB_FAILED(partnerOf(set, ch, call, &pair))) return MMSLINK_E_GENERAL;
    unsigned int at[5] = {0, 0, 0, 0, 0};
    for (unsigned int l = 0; l < address.levels; ++l) at[l] = address.indices[l];
    at[0] = pair;
    if (KLIB_SUCCEEDED(wrapper->setPrm(value, 0, address.ids, at, address.levels, call))) ++*changes;
    at[0] = ch;
    if (KLIB_SUCCEEDED(wrapper->setPrm(value, 0, address.ids, at, address.levels, call))) ++*changes;
    return 0;
}

// Gives MAX_ACTIVE_BANDS + 1 less the bands whose gain is not flat. With MAX_ACTIVE_BANDS bands in
// use the result is 1, with one more it is 0, which execute() takes as one band too many. The
// extra 1 is needed because the gain just written is among those counted.
int OrvaneGEQLink::getAvailableBands(const OrvaneMMSPluginAddressSet* set, unsigned int ch,
                                     MMS::MMS_PLUGIN_STRUCT* call) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    const MMS::PLUGIN_ADDR_INFO* gain = set != nullptr ? set->getAddr(GEQLINK_ADDR_GAIN) : nullptr;
    if (gain == nullptr) return 0;
    const unsigned int bands = OrvaneMMSSlotAccess::arraySize(wrapper, set->getAddr(GEQLINK_ADDR_BAND), call);
    const int all = (int)MAX_ACTIVE_BANDS + 1;
    // Without a band count the full allowance is returned, which keeps execute() from flattening
    // the gain. Further down, a band that cannot be read counts as flat.
    if (bands == 0) return all;
    int used = 0;
    for (unsigned int b = 0; b < bands; ++b) {
        const unsigned int at[5] = {ch, 0, b, 0, 0};
        KVariant v;
        if (OrvaneMMSSlotAccess::read(wrapper, gain, at, call, &v) && !(v == flatBand())) ++used;
    }
    return all - used;
}

kerr_t OrvaneGEQLink::execute(const KVariant& value, const KVariant&, unsigned int level, const MMS_FAST_ADDR& address,
                              MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr)
        return MMSLINK_E_GENERAL;
    OrvaneMMSPluginAddressSet* set = m_Sets.byCollection(address);
    if (set == nullptr) return 0;
    const unsigned int ch = address.indices[0];
    unsigned int changes = 0;
    GEQLINK_STATE state = GEQ_NO_CHANGE;
    (void)isStateChange(set, value, address, call, &state);
    if (state == GEQ_BREAK_PAIR) {
        (void)breakPair(set, ch, call, &changes);
        return (kerr_t)changes;
    }
    if (state == GEQ_MAKE_PAIR) {
        (void)makePair(set, ch, call, &changes);
        return (kerr_t)changes;
    }
    const bool gain = set->isEqualAddress(GEQLINK_ADDR_GAIN, address.ids, address.levels);
    if (gain && getAvailableBands(set, ch, call) <= 0) {
        // This write gave a 16th band a gain: it stays flat.
        MMS::CollectionWrapper* wrapper = getCollectionWrapper();
        unsigned int at[5] = {0, 0, 0, 0, 0};
        // The indices of the write are kept, so it is the band just written that goes back to
        // flat.
        for (unsigned int l = 0; l < address.levels && l < 5; ++l) at[l] = address.indices[l];
        (void)wrapper->setPrm(flatBand(), 0, address.ids, at, address.levels, call);
        return 1;
    }
    if (!gain && !set->isEqualAddress(GEQLINK_ADDR_ON, address.ids, address.levels)) return 0;
    // Both tests are needed: a mix can have its link switch on without being paired, and then its
    // neighbour must not follow.
    if (isGEQLink(set, ch, call) && isStereoLink(set, ch, call))
        (void)syncPairChannel(set, value, address, call, &changes);
    return (kerr_t)changes;
}

}  // namespace ORVANE
