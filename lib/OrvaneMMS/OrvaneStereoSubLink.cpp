/*
 * Ties the level and on switch of the mono bus to those of the stereo bus. execute receives a
 * parameter write, drops addresses outside its table and does nothing while the link switch is
 * off; otherwise it writes the counterpart on the other bus or recomputes the offset. The offset
 * slot, mono minus stereo, is what carries the fader distance from one call to the next, so it is
 * renewed when the link goes on and when a fader moves alone. initialize has to succeed first, as
 * it creates the address set behind read, write and execute.
 */
#include "OrvaneMMS/OrvaneStereoSubLink.h"

#include <new>

#include "MMS/CollectionWrapper.h"
#include "MMS/ILinkPlugin.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"

namespace ORVANE {

namespace {

// Indexed by STEREOSUB_ADDR, so the order has to match that enum. The first two names are the bare
// collections; the parameters begin at STEREOSUB_ADDR_ST_LEVEL.
const char* const kSubLinkSlots[] = {"Stereo",          "Mono",
                              "Stereo/Fader/Level", "Stereo/Fader/On",
                              "Mono/Fader/LevelLinkWithSt", "Mono/Fader/Level",
                              "Mono/Fader/On",   "Mono/Fader/LevelOffset"};

// Replaces the minus-infinity marker by a level that can be subtracted, so that a closed fader
// still yields a usable offset.
int32_t asLevel(int32_t level) { return level == kMinusInfinity ? kMinusInfinityAsLevel : level; }

}  // namespace

// The second run passed to the base skips the two collections: 8 - 2 = 6 parameter names.
OrvaneStereoSubLinkAddressSet::OrvaneStereoSubLinkAddressSet()
    : OrvaneMMSTableAddressSet(MMS_CATEGORY_STEREO_SUB, kSubLinkSlots, STEREOSUB_ADDR_NUM, kSubLinkSlots + STEREOSUB_ADDR_ST_LEVEL,
                               STEREOSUB_ADDR_NUM - STEREOSUB_ADDR_ST_LEVEL) {}

OrvaneStereoSubLink::OrvaneStereoSubLink(MMSFUNC::FieldCollection* fields) : m_Fields(fields), m_Set(nullptr) {}

// The address set is owned here; the field collection is not.
OrvaneStereoSubLink::~OrvaneStereoSubLink() { delete m_Set; }

// The new set is completed before it replaces the old one, so a failed repeat leaves the earlier
// set in use.
kerr_t OrvaneStereoSubLink::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr || m_Fields == nullptr) return MMSLINK_E_GENERAL;
    OrvaneStereoSubLinkAddressSet* set = new (std::nothrow) OrvaneStereoSubLinkAddressSet();
    if (set == nullptr) return MMSLINK_E_GENERAL;
    if (KLIB_FAILED(set->initialize(wrapper))) {
        delete set;
        return MMSLINK_E_GENERAL;
    }
    delete m_Set;
    m_Set = set;
    // The unlink switch is bound by an address of its own in field 6, apart from the slot table.
    return KLIB_FAILED(m_LevelUnlink.setAddress(m_Fields, 6, nullptr, "Mono/LevelUnlink")) ? MMSLINK_E_GENERAL : 0;
}

bool OrvaneStereoSubLink::read(int slot, unsigned int index, MMS::MMS_PLUGIN_STRUCT* call, KVariant* out) {
    const MMS::PLUGIN_ADDR_INFO* at = m_Set != nullptr ? m_Set->getAddr(slot) : nullptr;
    const unsigned int indices[5] = {index, 0, 0, 0, 0};
    return OrvaneMMSSlotAccess::read(getCollectionWrapper(), at, indices, call, out);
}

bool OrvaneStereoSubLink::write(int slot, unsigned int index, MMS::MMS_PLUGIN_STRUCT* call, const KVariant& value) {
    const MMS::PLUGIN_ADDR_INFO* at = m_Set != nullptr ? m_Set->getAddr(slot) : nullptr;
    const unsigned int indices[5] = {index, 0, 0, 0, 0};
    return OrvaneMMSSlotAccess::write(getCollectionWrapper(), at, indices, call, value);
}

// A missing call or failed read gives 0, not an error, because execute adds this result to its
// count of writes.
kerr_t OrvaneStereoSubLink::syncStToMono(MMS::MMS_PLUGIN_STRUCT* call) {
    if (call == nullptr) return 0;
    KVariant on;
    if (!read(STEREOSUB_ADDR_ST_ON, 0, call, &on)) return 0;
    return write(STEREOSUB_ADDR_MONO_ON, 0, call, on) ? 1 : 0;
}

// Stores the present distance: mono at -1000 and stereo at -400 give -600. If either level can't
// be read or is invalid, the old offset stays.
kerr_t OrvaneStereoSubLink::updateLevelOffset(MMS::MMS_PLUGIN_STRUCT* call) {
    if (call == nullptr) return 0;
    KVariant stereo, mono;
    if (!read(STEREOSUB_ADDR_ST_LEVEL, 0, call, &stereo) || !read(STEREOSUB_ADDR_MONO_LEVEL, 0, call, &mono) ||
        !stereo.isValid() || !mono.isValid())
        return 0;
    const int32_t offset = asLevel(mono.toInt32()) - asLevel(stereo.toInt32());
    return write(STEREOSUB_ADDR_OFFSET, 0, call, KVariant(offset)) ? 1 : 0;
}

kerr_t OrvaneStereoSubLink::execute(const KVariant& value, const KVariant&, unsigned int level,
                                    const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr ||
        getCollectionWrapper() == nullptr || m_Set == nullptr)
        return MMSLINK_E_GENERAL;
    // Map 0 of the set decides whether the address concerns this node; other writes end here with
    // 0.
    const OrvaneMMSAddrMap& handled = m_Set->getAddrMap(0);
    if (handled.find(address) == handled.end()) return 0;
    KVariant link;
    if (!read(STEREOSUB_ADDR_LINK, 0, call, &link) || link == OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF)) return 0;
    auto is = [&](int slot) { return m_Set->isEqualAddress(slot, address.ids, address.levels); };
    // Switching the link on moves no fader: mono takes over the stereo switch and the current
    // distance becomes the offset. The result is 0 to 2 writes.
    if (is(STEREOSUB_ADDR_LINK)) return syncStToMono(call) + updateLevelOffset(call);

    int target = -1;
    bool isLevel = false;
    // The offset is added on the way from stereo to mono (1) and subtracted on the way back (-1).
    int sign = 0;
    // Stereo as the target takes two writes, at indices 0 and 1; mono takes one.
    unsigned int indexNum = 1;
    if (is(STEREOSUB_ADDR_ST_LEVEL)) {
        target = STEREOSUB_ADDR_MONO_LEVEL;
        isLevel = true;
        sign = 1;
    } else if (is(STEREOSUB_ADDR_ST_ON)) {
        target = STEREOSUB_ADDR_MONO_ON;
    } else if (is(STEREOSUB_ADDR_MONO_LEVEL)) {
        target = STEREOSUB_ADDR_ST_LEVEL;
        isLevel = true;
        sign = -1;
        indexNum = 2;
    } else if (is(STEREOSUB_ADDR_MONO_ON)) {
        target = STEREOSUB_ADDR_ST_ON;
        indexNum = 2;
    } else {
        return 0;  // the offset itself
    }

    // Applies to levels alone, so the on switches follow each other even while the levels are
    // unlinked.
    if (isLevel && OrvaneMMSLinkUtility::getValue(m_LevelUnlink, 0, 0) == OrvaneMMSLinkConstants::get(LINK_SWITCH_ON))
        return updateLevelOffset(call);  // the offset follows the moved fader

    KVariant out = value;
    if (isLevel) {
        KVariant offset, stored;
        const int written = sign > 0 ? STEREOSUB_ADDR_ST_LEVEL : STEREOSUB_ADDR_MONO_LEVEL;
        if (!read(STEREOSUB_ADDR_OFFSET, 0, call, &offset) || !read(written, 0, call, &stored) ||
            !offset.isValid() || !stored.isValid())
            return 0;
        // With an offset of -600, stereo at -200 asks for mono at -800, and mono at -1000 asks for
        // stereo at -400, before roundFaderLevel does its rounding.
        out = KVariant(OrvaneMMSLinkUtility::roundFaderLevel(stored.toInt32(), offset.toInt32() * sign));
    }
    // Without the writer's mark, so that the writer hears of the other bus.
    MMS::MMS_PLUGIN_STRUCT copy = *call;
    copy.writerMark = 0;
    kerr_t count = 0;
    for (unsigned int i = 0; i < indexNum; ++i)
        if (write(target, i, &copy, out)) ++count;
    // The nested writes report into the copy, so their status bits have to be merged back or the
    // caller would lose them.
    call->status |= copy.status;
    return count;
}

}  // namespace ORVANE
