/*
 * Keeps an input channel's pans in step across the buses whose PanLink switch is on. execute finds
 * the address set for the written address and takes one of two paths: a switch write pairs or
 * unpairs a bus with its fixed partner, while a pan write is spread over the channel's other pans.
 * Pairing first seeds the sends to both buses from each channel's stereo pan, and unpairing
 * touches just the two switches. initialize has to run first, since the paths look up their sets
 * in m_Sets. Successful writes are counted along the way and the count becomes the return value.
 */
#include "OrvaneMMS/OrvanePanLink.h"

#include <new>

#include "MMS/CollectionWrapper.h"
#include "MMSFunc/ProductIdentity.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"

namespace ORVANE {

namespace {

// The input side has pans but no PanLink switch, the bus side a switch but no pans. Positions
// without a parameter stay null, which keeps the tables equally long.
const char* const kPanInput[] = {"InputChannel",          nullptr,
                              "InputChannel/ToMix/Pan", "InputChannel/ToStMix/Pan",
                              "InputChannel/ToMatrix/Pan", "InputChannel/ToStereo/Pan"};
const char* const kPanMix[] = {"Mix", "Mix/Signal/PanLink", nullptr, nullptr, nullptr, nullptr};
const char* const kPanStMix[] = {"StMix", "StMix/Signal/PanLink", nullptr, nullptr, nullptr, nullptr};
const char* const kPanMatrix[] = {"Matrix", "Matrix/Signal/PanLink", nullptr, nullptr, nullptr, nullptr};
const char* const kPanNone[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

const char* const* outputPaths(MMS_CATEGORY category) {
    switch (category) {
    case MMS_CATEGORY_MIX: return kPanMix;
    case MMS_CATEGORY_STMIX: return kPanStMix;
    case MMS_CATEGORY_MATRIX: return kPanMatrix;
    default: return kPanNone;
    }
}

// The pan rows in order: the input set's slot and the bus category it
// belongs to (the stereo row has none).
struct PanRow {
    int slot;
    MMS_CATEGORY bus;
    bool stereo;
};
// The order matters twice: syncPan takes the first row that matches the written address, and it
// writes in this order, sends first and the stereo pan last.
const PanRow kPanRows[] = {
    {PANLINK_ADDR_TOMIX_PAN, MMS_CATEGORY_MIX, false},
    {PANLINK_ADDR_TOSTMIX_PAN, MMS_CATEGORY_STMIX, false},
    {PANLINK_ADDR_TOMATRIX_PAN, MMS_CATEGORY_MATRIX, false},
    {PANLINK_ADDR_TOSTEREO_PAN, MMS_CATEGORY_STEREO, true},
};

// Gives -1 for a category without a send row, which makes makePair stop before it writes anything.
// The stereo row is skipped here because it has no bus index.
int sendSlotOf(MMS_CATEGORY bus) {
    for (const auto& row : kPanRows)
        if (!row.stereo && row.bus == bus) return row.slot;
    return -1;
}

OrvaneMMSPluginAddressSet* createPanSet(MMS_CATEGORY category) { return OrvanePanLinkAddressSetFactory::create(category); }

}  // namespace

// Any category but input gets the all-null table, and initialize then refuses the set.
OrvanePanLinkAddressSetInput::OrvanePanLinkAddressSetInput(MMS_CATEGORY category)
    : OrvanePanLinkAddressSet(category, category == MMS_CATEGORY_INPUT ? kPanInput : kPanNone) {}

kerr_t OrvanePanLinkAddressSetInput::initialize(MMS::CollectionWrapper* wrapper) {
    if (getCategory() != MMS_CATEGORY_INPUT) return MMSLINK_E_GENERAL;
    return OrvanePanLinkAddressSet::initialize(wrapper);
}

OrvanePanLinkAddressSetOutput::OrvanePanLinkAddressSetOutput(MMS_CATEGORY category)
    : OrvanePanLinkAddressSet(category, outputPaths(category)) {}

kerr_t OrvanePanLinkAddressSetOutput::initialize(MMS::CollectionWrapper* wrapper) {
    const bool here = MMSFUNC::isThisPlatform(MMSFUNC::currentProductType());
    const MMS_CATEGORY c = getCategory();
    // Mix passes in both cases, Matrix only where isThisPlatform holds and StMix only where it
    // does not.
    if (c != MMS_CATEGORY_MIX && !(c == MMS_CATEGORY_STMIX && !here) && !(c == MMS_CATEGORY_MATRIX && here))
        return MMSLINK_E_GENERAL;
    return OrvanePanLinkAddressSet::initialize(wrapper);
}

OrvaneMMSPluginAddressSet* OrvanePanLinkAddressSetFactory::create(MMS_CATEGORY category) {
    const bool here = MMSFUNC::isThisPlatform(MMSFUNC::currentProductType());
    if (here) {
        if (category == MMS_CATEGORY_INPUT) return new (std::nothrow) OrvanePanLinkAddressSetInput(category);
        if (category == MMS_CATEGORY_MIX || category == MMS_CATEGORY_MATRIX)
            return new (std::nothrow) OrvanePanLinkAddressSetOutput(category);
        return nullptr;
    }
    // This branch hands out objects more freely than their initialize accepts: a Matrix set is
    // created here, for instance, but its initialize returns an error.
    if (category <= MMS_CATEGORY_GROUP) return new (std::nothrow) OrvanePanLinkAddressSetInput(category);
    if (category >= MMS_CATEGORY_MIX && category <= MMS_CATEGORY_MATRIX)
        return new (std::nothrow) OrvanePanLinkAddressSetOutput(category);
    return nullptr;
}

kerr_t OrvanePanLink::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    // Success is reported whichever sets could be built, so later lookups by category have to
    // allow for null.
    m_Sets.build(wrapper, {MMS_CATEGORY_INPUT, MMS_CATEGORY_MIX, MMS_CATEGORY_STMIX, MMS_CATEGORY_MATRIX}, createPanSet);
    return 0;
}

// Only a readable value equal to on counts as linked; a failed read or any other value means not
// linked.
bool OrvanePanLink::isPanLink(const OrvaneMMSPluginAddressSet* set, unsigned int bus, MMS::MMS_PLUGIN_STRUCT* call) {
    if (set == nullptr || call == nullptr) return false;
    const unsigned int at[5] = {bus, 0, 0, 0, 0};
    KVariant v;
    return OrvaneMMSSlotAccess::read(getCollectionWrapper(), set->getAddr(PANLINK_ADDR_PANLINK), at, call, &v) &&
           v == OrvaneMMSLinkConstants::get(LINK_SWITCH_ON);
}

// Both the bus and its partner must lie inside the collection, so a bus whose partner number falls
// past the end cannot be paired. The output is written only on success. The set is used unchecked,
// as both callers have tested it.
kerr_t OrvanePanLink::partnerOf(const OrvaneMMSPluginAddressSet* set, unsigned int bus, MMS::MMS_PLUGIN_STRUCT* call,
                                unsigned int* pair) {
    const unsigned int n =
        OrvaneMMSSlotAccess::arraySize(getCollectionWrapper(), set->getAddr(PANLINK_ADDR_COLLECTION), call);
    if (bus >= n) return MMSLINK_E_GENERAL;
    const unsigned int p = getFixedPairId(bus);
    if (p >= n || p == bus) return MMSLINK_E_GENERAL;
    *pair = p;
    return 0;
}

// Adds to the caller's count without resetting it, so the count must start at a known value. A bus
// without a send slot or a partner is rejected before the first write, leaving pans and switches
// as they were.
kerr_t OrvanePanLink::makePair(const OrvaneMMSPluginAddressSet* set, unsigned int bus, MMS::MMS_PLUGIN_STRUCT* call,
                               unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (set == nullptr || call == nullptr || changes == nullptr || wrapper == nullptr) return MMSLINK_E_GENERAL;
    const int sendSlot = sendSlotOf(set->getCategory());
    if (sendSlot < 0) return MMSLINK_E_GENERAL;
    unsigned int pair = 0;
    if (KLIB_FAILED(partnerOf(set, bus, call, &pair))) return MMSLINK_E_GENERAL;
    const OrvaneMMSPluginAddressSet* input = m_Sets.byCategory(MMS_CATEGORY_INPUT);
    const MMS::PLUGIN_ADDR_INFO* stereoPan = input != nullptr ? input->getAddr(PANLINK_ADDR_TOSTEREO_PAN) : nullptr;
    const MMS::PLUGIN_ADDR_INFO* sendPan = input != nullptr ? input->getAddr(sendSlot) : nullptr;
    // If either pan is absent from the input set, just the seeding is skipped; the two switches
    // are still turned on.
    if (stereoPan != nullptr && sendPan != nullptr) {
        // Every channel's sends to both buses start from its stereo pan.
        const unsigned int channels =
            OrvaneMMSSlotAccess::arraySize(wrapper, input->getAddr(PANLINK_ADDR_COLLECTION), call);
        for (unsigned int i = 0; i < channels; ++i) {
            const unsigned int atCh[5] = {i, 0, 0, 0, 0};
            KVariant pan;
            // A channel whose stereo pan cannot be read keeps its current sends, and the loop goes
            // on with the next one.
            if (!OrvaneMMSSlotAccess::read(wrapper, stereoPan, atCh, call, &pan)) continue;
            // Send pans are indexed by channel, then bus. For channel 2, bus 4 and a partner of 5,
            // the pan goes to {2, 4} and {2, 5}.
            const unsigned int toBus[5] = {i, bus, 0, 0, 0};
            const unsigned int toPair[5] = {i, pair, 0, 0, 0};
            *changes += OrvaneMMSSlotAccess::write(wrapper, sendPan, toBus, call, pan) ? 1 : 0;
            *changes += OrvaneMMSSlotAccess::write(wrapper, sendPan, toPair, call, pan) ? 1 : 0;
        }
    }
    const KVariant& on = OrvaneMMSLinkConstants::get(LINK_SWITCH_ON);
    // The written bus gets its switch set again along with the partner's, so both end up alike and
    // add up to 2 to the count. With 40 channels a full pairing counts at most 82 changes: 80 send
    // pans and these two.
    const unsigned int atBus[5] = {bus, 0, 0, 0, 0};
    const unsigned int atPair[5] = {pair, 0, 0, 0, 0};
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(PANLINK_ADDR_PANLINK), atBus, call, on) ? 1 : 0;
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(PANLINK_ADDR_PANLINK), atPair, call, on) ? 1 : 0;
    return 0;
}

kerr_t OrvanePanLink::breakPair(const OrvaneMMSPluginAddressSet* set, unsigned int bus, MMS::MMS_PLUGIN_STRUCT* call,
                                unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (set == nullptr || call == nullptr || changes == nullptr || wrapper == nullptr) return MMSLINK_E_GENERAL;
    unsigned int pair = 0;
    // Without a valid partner neither switch is written, not even the one of the bus itself.
    if (KLIB_FAILED(partnerOf(set, bus, call, &pair))) return MMSLINK_E_GENERAL;
    // The send pans stay as they are.
    const KVariant& off = OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF);
    const unsigned int atBus[5] = {bus, 0, 0, 0, 0};
    const unsigned int atPair[5] = {pair, 0, 0, 0, 0};
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(PANLINK_ADDR_PANLINK), atBus, call, off) ? 1 : 0;
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(PANLINK_ADDR_PANLINK), atPair, call, off) ? 1 : 0;
    return 0;
}

// Unlike makePair and breakPair this sets the count instead of adding to it, so each exit after
// the argument check stores a result, 0 where nothing follows.
kerr_t OrvanePanLink::syncPan(const OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                              MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (set == nullptr || call == nullptr || changes == nullptr || address.ids == nullptr ||
        address.indices == nullptr || wrapper == nullptr)
        return MMSLINK_E_GENERAL;
    unsigned int count = 0;
    // Bus sets leave here with 0 changes. That also covers a PanLink write whose value is neither
    // on nor off, which execute passes on to this method.
    if (set->getCategory() != MMS_CATEGORY_INPUT || set != m_Sets.byCategory(MMS_CATEGORY_INPUT)) {
        *changes = 0;
        return 0;
    }
    const PanRow* written = nullptr;
    for (const auto& row : kPanRows)
        if (set->isEqualAddress(row.slot, address.ids, address.levels)) {
            written = &row;
            break;
        }
    if (written == nullptr) {
        *changes = 0;
        return 0;
    }
    if (!written->stereo) {
        // A send pan follows only to a pan-linked bus.
        const OrvaneMMSPluginAddressSet* busSet = m_Sets.byCategory(written->bus);
        // The second index of a send address is the bus, hence the need for two levels before it
        // is read. A send to an unlinked bus stays independent and changes nothing else.
        if (busSet == nullptr || address.levels < 2 || !isPanLink(busSet, address.indices[1], call)) {
            *changes = 0;
            return 0;
        }
    }
    const unsigned int ch = address.indices[0];
    // Starting from the stereo pan or from any linked send, the value goes to the whole group,
    // including the pan just written. If only mix buses 0 and 1 are linked, a pan written on
    // channel 3 goes to {3, 0}, {3, 1} and its stereo pan, which counts 3 when the writes succeed.
    for (const auto& row : kPanRows) {
        const MMS::PLUGIN_ADDR_INFO* pan = set->getAddr(row.slot);
        if (pan == nullptr) continue;
        if (row.stereo) {
            const unsigned int at[5] = {ch, 0, 0, 0, 0};
            count += OrvaneMMSSlotAccess::write(wrapper, pan, at, call, value) ? 1 : 0;
            continue;
        }
        const OrvaneMMSPluginAddressSet* busSet = m_Sets.byCategory(row.bus);
        if (busSet == nullptr) continue;
        unsigned int buses = 0;
        const MMS::PLUGIN_ADDR_INFO* top = busSet->getAddr(PANLINK_ADDR_COLLECTION);
        // A bus category whose size cannot be read is passed over, and the remaining rows are
        // still handled.
        if (top == nullptr || KLIB_FAILED(wrapper->getNodeArraySize(&buses, top->nodeIndices, top->levels, call)))
            continue;
        for (unsigned int k = 0; k < buses; ++k) {
            // Each bus is judged by its own switch; the partner is not consulted.
            if (!isPanLink(busSet, k, call)) continue;
            const unsigned int at[5] = {ch, k, 0, 0, 0};
            count += OrvaneMMSSlotAccess::write(wrapper, pan, at, call, value) ? 1 : 0;
        }
    }
    *changes = count;
    return 0;
}

// Returns an error only for a wrong call. Errors from the three workers are dropped, so a pairing
// refused for lack of a partner returns 0, the same as an address that belongs to no set.
kerr_t OrvanePanLink::execute(const KVariant& value, const KVariant&, unsigned int level, const MMS_FAST_ADDR& address,
                              MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr)
        return MMSLINK_E_GENERAL;
    OrvaneMMSPluginAddressSet* set = m_Sets.byCollection(address);
    if (set == nullptr) return 0;
    unsigned int changes = 0;
    if (set->isEqualAddress(PANLINK_ADDR_PANLINK, address.ids, address.levels)) {
        if (value == OrvaneMMSLinkConstants::get(LINK_SWITCH_ON)) {
            (void)makePair(set, address.indices[0], call, &changes);
            return (kerr_t)changes;
        }
        if (value == OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF)) {
            (void)breakPair(set, address.indices[0], call, &changes);
            return (kerr_t)changes;
        }
    }
    (void)syncPan(set, value, address, call, &changes);
    return (kerr_t)changes;
}

}  // namespace ORVANE
