/*
 * Carries a change of a mix's bus type over to its partner mix and resets the sends into both.
 * initialize builds one address set per category and must run first, because execute looks up the
 * changed address in these sets. If the address is Mix/BusType, syncBusType writes the value to
 * the partner, and syncToMixAll then writes default level, on and pre values for the channels of
 * the three input categories. One counter passes through these calls, and execute returns it.
 */
#include "OrvaneMMS/OrvaneBusType.h"

#include <new>

#include "MMS/CollectionWrapper.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"

namespace ORVANE {

namespace {

// The position in each table is the slot later asked of getAddr, so all tables must keep the same
// order: collection, bus type, send level, send on, send pre. A null marks a slot the category
// does not have: channels have no bus type and a mix has no sends here.
const char* const kBusInput[] = {"InputChannel", nullptr, "InputChannel/ToMix/Level", "InputChannel/ToMix/On",
                              "InputChannel/ToMix/Pre"};
const char* const kBusStIn[] = {"StInChannel", nullptr, "StInChannel/ToMix/Level", "StInChannel/ToMix/On",
                             "StInChannel/ToMix/Pre"};
const char* const kBusFxRtn[] = {"FxRtnChannel", nullptr, "FxRtnChannel/ToMix/Level", "FxRtnChannel/ToMix/On",
                              "FxRtnChannel/ToMix/Pre"};
const char* const kBusMix[] = {"Mix", "Mix/BusType", nullptr, nullptr, nullptr};
const char* const kBusNone[] = {nullptr, nullptr, nullptr, nullptr, nullptr};

// Does not return null, since the base constructor takes the paths before initialize can refuse a
// category.
const char* const* inputPaths(MMS_CATEGORY category) {
    switch (category) {
    case MMS_CATEGORY_INPUT: return kBusInput;
    case MMS_CATEGORY_STIN: return kBusStIn;
    case MMS_CATEGORY_FXRTN: return kBusFxRtn;
    default: return kBusNone;
    }
}

// Where a send default of a bus state comes from.
enum DefaultSource { FROM_MINIMUM, FROM_NOMINAL, FIXED_VALUE };
// One send parameter and its default. A level has no fixed number here, as its minimum or nominal
// value is asked of the wrapper for each category.
struct SendDefault {
    int slot;
    DefaultSource source;
    KVariant value;  // FIXED_VALUE only
};
struct SendDefaults {
    SendDefault rows[3];
};

// Built once and only read afterwards; a function-local static is
// constructed exactly once even when several writing threads arrive at the
// first bus-type change together.
const SendDefaults& sendDefaults(OrvaneBusType::BUSTYPE_STATE state) {
    // A variable bus starts with its sends at minimum level, on and pre.
    static const SendDefaults vari = {{{BUSTYPE_ADDR_SEND_LEVEL, FROM_MINIMUM, KVariant()},
                                       {BUSTYPE_ADDR_SEND_ON, FIXED_VALUE, KVariant((int32_t)1)},
                                       {BUSTYPE_ADDR_SEND_PRE, FIXED_VALUE, KVariant((int32_t)1)}}};
    // A fixed bus starts with its sends at nominal level, with on and pre both 0.
    static const SendDefaults fixed = {{{BUSTYPE_ADDR_SEND_LEVEL, FROM_NOMINAL, KVariant()},
                                        {BUSTYPE_ADDR_SEND_ON, FIXED_VALUE, KVariant((int32_t)0)},
                                        {BUSTYPE_ADDR_SEND_PRE, FIXED_VALUE, KVariant((int32_t)0)}}};
    return state == OrvaneBusType::BUSTYPE_FIXED ? fixed : vari;
}

OrvaneMMSPluginAddressSet* createBusSet(MMS_CATEGORY category) { return OrvaneBusTypeAddressSetFactory::create(category); }

}  // namespace

OrvaneBusTypeAddressSetInput::OrvaneBusTypeAddressSetInput(MMS_CATEGORY category)
    : OrvaneBusTypeAddressSet(category, inputPaths(category)) {}

kerr_t OrvaneBusTypeAddressSetInput::initialize(MMS::CollectionWrapper* wrapper) {
    // The comparison relies on the order of the enumeration, where the input categories come up to
    // MMS_CATEGORY_FXRTN. The factory relies on it too.
    if (getCategory() > MMS_CATEGORY_FXRTN) return MMSLINK_E_GENERAL;
    return OrvaneBusTypeAddressSet::initialize(wrapper);
}

OrvaneBusTypeAddressSetOutput::OrvaneBusTypeAddressSetOutput(MMS_CATEGORY category)
    : OrvaneBusTypeAddressSet(category, category == MMS_CATEGORY_MIX ? kBusMix : kBusNone) {}

kerr_t OrvaneBusTypeAddressSetOutput::initialize(MMS::CollectionWrapper* wrapper) {
    if (getCategory() != MMS_CATEGORY_MIX) return MMSLINK_E_GENERAL;
    return OrvaneBusTypeAddressSet::initialize(wrapper);
}

// Gives null both for a category without a bus set and when memory runs out, so callers need a
// null check in either case.
OrvaneMMSPluginAddressSet* OrvaneBusTypeAddressSetFactory::create(MMS_CATEGORY category) {
    if (category <= MMS_CATEGORY_FXRTN) return new (std::nothrow) OrvaneBusTypeAddressSetInput(category);
    if (category == MMS_CATEGORY_MIX) return new (std::nothrow) OrvaneBusTypeAddressSetOutput(category);
    return nullptr;
}

kerr_t OrvaneBusType::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    m_Sets.build(wrapper, {MMS_CATEGORY_INPUT, MMS_CATEGORY_STIN, MMS_CATEGORY_FXRTN, MMS_CATEGORY_MIX}, createBusSet);
    return 0;
}

// Writes each default to the sends of every channel into both mixes: a category with 4 channels
// gets 4 x 3 x 2 = 24 writes. The count is added to *changes and not reset, so the caller has to
// start it at a known value.
kerr_t OrvaneBusType::syncToMixAll(unsigned int mix, unsigned int partner, MMS::MMS_PLUGIN_STRUCT* call,
                                   unsigned int* changes, BUSTYPE_STATE state) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (call == nullptr || changes == nullptr || wrapper == nullptr ||
        (state != BUSTYPE_VARI && state != BUSTYPE_FIXED))
        return MMSLINK_E_GENERAL;
    const SendDefaults& defaults = sendDefaults(state);
    for (MMS_CATEGORY category : {MMS_CATEGORY_INPUT, MMS_CATEGORY_STIN, MMS_CATEGORY_FXRTN}) {
        const OrvaneMMSPluginAddressSet* set = m_Sets.byCategory(category);
        if (set == nullptr) continue;
        for (const SendDefault& row : defaults.rows) {
            const MMS::PLUGIN_ADDR_INFO* send = set->getAddr(row.slot);
            if (send == nullptr) continue;
            // A copy, because the table of defaults is shared and constant while the wrapper fills
            // in the level. If it cannot supply one, only this row is skipped and the other sends
            // are still set.
            KVariant value = row.value;
            if (row.source == FROM_MINIMUM &&
                KLIB_FAILED(wrapper->getPrmMin(&value, send->nodeIndices, send->levels, call)))
                continue;
            if (row.source == FROM_NOMINAL &&
                KLIB_FAILED(wrapper->getPrmNominal(&value, send->nodeIndices, send->levels, call)))
                continue;
            const unsigned int channels =
                OrvaneMMSSlotAccess::arraySize(wrapper, set->getAddr(BUSTYPE_ADDR_COLLECTION), call);
            for (unsigned int k = 0; k < channels; ++k) {
                // The channel index comes first and the mix second, and the remaining places stay
                // 0.
                const unsigned int toMix[5] = {k, mix, 0, 0, 0};
                const unsigned int toPartner[5] = {k, partner, 0, 0, 0};
                *changes += OrvaneMMSSlotAccess::write(wrapper, send, toMix, call, value) ? 1 : 0;
                *changes += OrvaneMMSSlotAccess::write(wrapper, send, toPartner, call, value) ? 1 : 0;
            }
        }
    }
    return 0;
}

// The first index of the address is the mix that changed. Its own bus type is not written here,
// only the partner's, but the send defaults go to both mixes.
kerr_t OrvaneBusType::syncBusType(const OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                  const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (set == nullptr || call == nullptr || changes == nullptr || wrapper == nullptr || address.indices == nullptr)
        return MMSLINK_E_GENERAL;
    const unsigned int mix = address.indices[0];
    const unsigned int partner = getFixedPairId(mix);
    const unsigned int atPartner[5] = {partner, 0, 0, 0, 0};
    *changes += OrvaneMMSSlotAccess::write(wrapper, set->getAddr(BUSTYPE_ADDR_BUSTYPE), atPartner, call, value) ? 1 : 0;
    // Any value other than the fixed constant counts as variable, so syncToMixAll gets one of the
    // two states it accepts.
    const BUSTYPE_STATE state =
        value == OrvaneMMSLinkConstants::get(LINK_BUSTYPE_FIXED) ? BUSTYPE_FIXED : BUSTYPE_VARI;
    return syncToMixAll(mix, partner, call, changes, state);
}

// Returns the number of writes that counted as changes, so a positive result is not an error. An
// address outside the sets, or a parameter other than the bus type, gives 0 and writes nothing.
kerr_t OrvaneBusType::execute(const KVariant& value, const KVariant&, unsigned int level, const MMS_FAST_ADDR& address,
                              MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr)
        return MMSLINK_E_GENERAL;
    const OrvaneMMSPluginAddressSet* set = m_Sets.byCollection(address);
    if (set == nullptr || !set->isEqualAddress(BUSTYPE_ADDR_BUSTYPE, address.ids, address.levels)) return 0;
    unsigned int changes = 0;
    (void)syncBusType(set, value, address, call, &changes);
    return (kerr_t)changes;
}

}  // namespace ORVANE
