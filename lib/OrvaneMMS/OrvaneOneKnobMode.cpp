/*
 * Supplies the groundwork for one-knob modes: choosing and interpolating a table segment, storing
 * tables by key, and moving values between a mode and the collection. Channel access runs through
 * the Arguments bundle, whose address gives the channel, whose set turns a slot into node indices
 * and whose wrapper does the transfer. findSegment has to succeed before interpolate is called,
 * because it rules out the zero-width segment that would divide by zero. To repeat a reaction on
 * the stereo partner, pairAddress builds the address that a second bundle then carries.
 */
#include "OrvaneMMS/OrvaneOneKnobMode.h"

#include <math.h>

#include "MMS/CollectionWrapper.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

namespace ORVANE {

namespace ONE_KNOB {

// Takes the first segment that contains the knob, so a knob on a shared position belongs to the
// earlier one: with positions 0, 50, 100 a knob of 50 gives segment 0, where it interpolates to
// the upper value. A knob outside the table, or a table with a single element, gives false.
bool findSegment(const Table& table, uint32_t knob, uint32_t* segment) {
    if (!table.isValid() || segment == nullptr) return false;
    for (uint32_t i = 0; i + 1 < table.count; ++i) {
        const uint32_t p0 = table.elems[i].position;
        const uint32_t p1 = table.elems[i + 1].position;
        if (p0 <= knob && knob <= p1) {
            // With rising positions this is reached only when the first two are equal. A later
            // repeat is stepped over: in 0, 50, 50, 100 knob 50 ends in segment 0 and knob 51 in
            // segment 2.
            if (p0 == p1) return false;
            *segment = i;
            return true;
        }
    }
    return false;
}

// Needs p0 <= knob and p0 < p1, as the unsigned differences would otherwise wrap or be zero. From
// 0 to -25 over positions 0 to 50, knob 25 gives -12.5, which truncates to -12.
int64_t interpolate(int64_t lower, int64_t upper, uint32_t p0, uint32_t p1, uint32_t knob) {
    const double slope = (double)(upper - lower) / (double)(p1 - p0);
    return (int64_t)trunc((double)lower + (double)(knob - p0) * slope);
}

}  // namespace ONE_KNOB

// Stores just the pointer and the count, so the element array has to outlive this object.
kerr_t OrvaneOneKnobMorphing::registTable(const ONE_KNOB::TableKey& key, const ONE_KNOB::Table& table) {
    (void)m_Tables.insert(std::make_pair(key, table));
    return 0;
}

ONE_KNOB::Table OrvaneOneKnobMorphing::getTable(const ONE_KNOB::TableKey& key) const {
    auto found = m_Tables.find(key);
    return found != m_Tables.end() ? found->second : ONE_KNOB::Table();
}

namespace {
}

// The null checks on address come before its members are read. The upper limit on levels matches
// the index arrays of kMaxLevels entries used below. Since channel() checks nothing, call this
// before it.
bool OrvaneOneKnobMode::Arguments::isValid() const {
    return wrapper != nullptr && set != nullptr && value != nullptr && address != nullptr &&
           address->ids != nullptr && address->indices != nullptr && address->levels != 0 &&
           address->levels <= kMaxLevels && call != nullptr;
}

bool OrvaneOneKnobMode::Arguments::isEqualAddress(int slot) const {
    return set != nullptr && address != nullptr && set->isEqualAddress(slot, address->ids, address->levels);
}

kerr_t OrvaneOneKnobMode::Arguments::setPrm(unsigned int level) const {
    if (!isValid()) return MMSLINK_E_GENERAL;
    return wrapper->setPrm(*value, level, address->ids, address->indices, address->levels, call);
}

kerr_t OrvaneOneKnobMode::onModeChange(const Arguments&, unsigned int*) { return 0; }
kerr_t OrvaneOneKnobMode::onOneKnobOn(const Arguments&, unsigned int*) { return 0; }
kerr_t OrvaneOneKnobMode::onOneKnobOff(const Arguments&, unsigned int*) { return 0; }
kerr_t OrvaneOneKnobMode::onExecute(const Arguments&, unsigned int*) { return 0; }

// The set's node indices name the parameter and the caller's indices pick the instance. The level
// count is the slot's own, not that of the written address, so indices must have an entry for each
// of the slot's levels.
kerr_t OrvaneOneKnobMode::readSlot(KVariant* out, int slot, const unsigned int* indices,
                                   const Arguments& arguments) {
    if (out == nullptr || indices == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    const MMS::PLUGIN_ADDR_INFO* at = arguments.set->getAddr(slot);
    if (at == nullptr || at->levels == 0) return MMSLINK_E_GENERAL;
    return arguments.wrapper->getPrm(out, 0, at->nodeIndices, indices, at->levels, arguments.call);
}

bool OrvaneOneKnobMode::writeSlot(int slot, const unsigned int* indices, const KVariant& value,
                                  const Arguments& arguments) {
    if (indices == nullptr || !arguments.isValid()) return false;
    const MMS::PLUGIN_ADDR_INFO* at = arguments.set->getAddr(slot);
    if (at == nullptr || at->levels == 0) return false;
    return KLIB_SUCCEEDED(arguments.wrapper->setPrm(value, 0, at->nodeIndices, indices, at->levels, arguments.call));
}

kerr_t OrvaneOneKnobMode::clearDepth(const Arguments& arguments, int slot, unsigned int value) {
    if (!arguments.isValid()) return MMSLINK_E_GENERAL;
    const MMS::PLUGIN_ADDR_INFO* at = arguments.set->getAddr(slot);
    if (at == nullptr || at->levels == 0) return MMSLINK_E_GENERAL;
    const unsigned int indices[kMaxLevels] = {arguments.channel(), 0, 0, 0, 0};
    // The value is cut to 8 bits before the write, so 255 stays 255 but 256 becomes 0. A success
    // code other than 0 comes back as 0, whereas setOneKnobOnOff returns the wrapper's result
    // unchanged.
    const kerr_t r = arguments.wrapper->setPrm(KVariant((unsigned int)(uint8_t)value), 0, at->nodeIndices, indices,
                                               at->levels, arguments.call);
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t OrvaneOneKnobMode::setOneKnobOnOff(const Arguments& arguments, int slot, const KVariant& value) {
    if (!arguments.isValid()) return MMSLINK_E_GENERAL;
    const MMS::PLUGIN_ADDR_INFO* at = arguments.set->getAddr(slot);
    if (at == nullptr || at->levels == 0) return MMSLINK_E_GENERAL;
    const unsigned int indices[kMaxLevels] = {arguments.channel(), 0, 0, 0, 0};
    return arguments.wrapper->setPrm(value, 0, at->nodeIndices, indices, at->levels, arguments.call);
}

bool OrvaneOneKnobMode::isOneKnobOn(const Arguments& arguments, int slot) {
    if (!arguments.isValid()) return false;
    const unsigned int indices[kMaxLevels] = {arguments.channel(), 0, 0, 0, 0};
    KVariant on;
    if (KLIB_FAILED(readSlot(&on, slot, indices, arguments))) return false;
    // Compares with off instead of on, so any other readable value counts as on.
    return !(on == OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF));
}

// Uses arguments.set without a check, so the bundle must already be known to be complete.
bool OrvaneOneKnobMode::isBound(const Arguments& arguments, int slot) {
    const MMS::PLUGIN_ADDR_INFO* at = arguments.set->getAddr(slot);
    return at != nullptr && at->levels != 0;
}

bool OrvaneOneKnobMode::isExecutable(unsigned int level, const MMS_FAST_ADDR& address,
                                     const MMS::MMS_PLUGIN_STRUCT* call) {
    return level == 0 && address.ids != nullptr && address.indices != nullptr && address.levels != 0 &&
           address.levels <= kMaxLevels && call != nullptr;
}

const OrvaneMMSPluginAddressSet* OrvaneOneKnobMode::handling(const OrvaneMMSPluginAddressSet* set,
                                                            const MMS_FAST_ADDR& address) {
    if (set == nullptr) return nullptr;
    const OrvaneMMSAddrMap& handled = set->getAddrMap(0);
    return handled.find(address) != handled.end() ? set : nullptr;
}

bool OrvaneOneKnobMode::pairAddress(const Arguments& arguments, int relationSlot, int collectionSlot,
                                    unsigned int* indices, MMS_FAST_ADDR* out) {
    if (indices == nullptr || out == nullptr || !arguments.isValid()) return false;
    const MMS_FAST_ADDR& address = *arguments.address;
    const unsigned int c = arguments.channel();
    if (!OrvaneMMSLinkUtility::isStereo(arguments.set, relationSlot, c, arguments.wrapper, arguments.call))
        return false;
    const unsigned int p =
        OrvaneMMSLinkUtility::getPairChannelId(arguments.set, relationSlot, c, arguments.wrapper, arguments.call);
    const unsigned int size =
        OrvaneMMSSlotAccess::arraySize(arguments.wrapper, arguments.set->getAddr(collectionSlot), arguments.call);
    // A channel that is its own partner is refused, otherwise the reaction would run twice on it.
    if (p == c || p >= size) return false;
    // Only the channel index changes and deeper ones are kept: if the partner of 4 is 5, {4, 2}
    // becomes {5, 2, 0, 0, 0}. The result points into the caller's array and shares the original
    // ids, so both must stay alive while it is used.
    for (unsigned int l = 0; l < kMaxLevels; ++l) indices[l] = l < address.levels ? address.indices[l] : 0;
    indices[0] = p;
    *out = MMS_FAST_ADDR{address.ids, indices, address.levels};
    return true;
}

}  // namespace ORVANE
