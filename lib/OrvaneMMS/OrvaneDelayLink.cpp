/*
 * Answers a write to a channel's delay settings with further writes in the same plug-in call, so
 * that its left/right partner follows. initialize() has to build the address sets first, because
 * execute() looks one up by the address's collection. execute() then compares the written address
 * with the set's slots, one branch for each kind of change, and returns the number of writes that
 * succeeded. A time change passes the most tests before a common step for both channels is worked
 * out.
 */
#include "OrvaneMMS/OrvaneDelayLink.h"

#include <new>

#include "MMS/CollectionWrapper.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"

namespace ORVANE {

namespace {

// Each list follows the order of DELAYLINK_ADDR: collection, relation, on, time, link switch. A
// null path marks a category without a relation slot, for which execute() skips the relation test.
const char* const kDelayInput[] = {"InputChannel", "InputChannel/Signal/Relation", "InputChannel/Delay/On",
                              "InputChannel/Delay/Time", "InputChannel/Delay/LRLink"};
const char* const kDelayStIn[] = {"StInChannel", nullptr, "StInChannel/Delay/On", "StInChannel/Delay/Time",
                             "StInChannel/Delay/LRLink"};
const char* const kDelayFxRtn[] = {"FxRtnChannel", nullptr, "FxRtnChannel/Delay/On", "FxRtnChannel/Delay/Time",
                              "FxRtnChannel/Delay/LRLink"};
const char* const kDelayMix[] = {"Mix", "Mix/Signal/Relation", "Mix/Delay/On", "Mix/Delay/Time", "Mix/Delay/LRLink"};
const char* const kDelayMatrix[] = {"Matrix", "Matrix/Signal/Relation", "Matrix/Delay/On", "Matrix/Delay/Time",
                               "Matrix/Delay/LRLink"};
const char* const kDelayStereo[] = {"Stereo", nullptr, "Stereo/Delay/On", "Stereo/Delay/Time", "Stereo/Delay/LRLink"};

OrvaneMMSPluginAddressSet* createDelaySet(MMS_CATEGORY category) {
    return OrvaneDelayLinkAddressSetFactory::create(category);
}

int32_t asSigned(const KVariant& v) { return v.toInt32(); }

}  // namespace

OrvaneDelayLinkAddressSet::OrvaneDelayLinkAddressSet(MMS_CATEGORY category, const char* const* paths)
    : OrvaneMMSTableAddressSet(category, paths, 5, paths + 1, 4) {}

OrvaneMMSPluginAddressSet* OrvaneDelayLinkAddressSetFactory::create(MMS_CATEGORY category) {
    const bool here = MMSFUNC::isThisPlatform(MMSFUNC::currentProductType());
    const char* const* paths = nullptr;
    switch (category) {
    case MMS_CATEGORY_INPUT: paths = kDelayInput; break;
    case MMS_CATEGORY_STIN: paths = kDelayStIn; break;
    // Effect returns get a set only when the current product is this platform; otherwise the
    // result is null, as for a category not listed here.
    case MMS_CATEGORY_FXRTN: paths = here ? kDelayFxRtn : nullptr; break;
    case MMS_CATEGORY_MIX: paths = kDelayMix; break;
    case MMS_CATEGORY_MATRIX: paths = kDelayMatrix; break;
    case MMS_CATEGORY_STEREO: paths = kDelayStereo; break;
    default: break;
    }
    return paths != nullptr ? new (std::nothrow) OrvaneDelayLinkAddressSet(category, paths) : nullptr;
}

kerr_t OrvaneDelayLink::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    m_Sets.build(wrapper,
                 {MMS_CATEGORY_INPUT, MMS_CATEGORY_STIN, MMS_CATEGORY_FXRTN, MMS_CATEGORY_MIX, MMS_CATEGORY_MATRIX,
                  MMS_CATEGORY_STEREO},
                 createDelaySet);
    return 0;
}

bool OrvaneDelayLink::isChLinkDelayActive(MMS_CATEGORY category, unsigned int ch) {
    if (category > MMS_CATEGORY_FXRTN) return false;
    const MMSFUNC::ChannelLinkAPI& api = MMSFUNC::ChannelLinkAPI::getInstance();
    bool temporaryOff = false;
    // Group 0 stands for no group. A group that is temporarily off does not count either, so the
    // L/R link then moves the partner itself.
    const unsigned int group = api.getGroupId(&temporaryOff, (unsigned int)category, ch);
    return group != 0 && !temporaryOff && api.getParameterFlag(0, group, "ChannelLink/Input/Delay", 0);
}

kerr_t OrvaneDelayLink::execute(const KVariant& value, const KVariant& previous, unsigned int level,
                                const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr || wrapper == nullptr)
        return MMSLINK_E_GENERAL;
    OrvaneMMSPluginAddressSet* set = m_Sets.byCollection(address);
    if (set == nullptr) return 0;
    const unsigned int ch = address.indices[0];
    const unsigned int pair = getFixedPairId(ch);
    const unsigned int atCh[5] = {ch, 0, 0, 0, 0};
    const unsigned int atPair[5] = {pair, 0, 0, 0, 0};
    const KVariant& off = OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF);
    const MMS::PLUGIN_ADDR_INFO* onAddr = set->getAddr(DELAYLINK_ADDR_ON);
    const MMS::PLUGIN_ADDR_INFO* linkAddr = set->getAddr(DELAYLINK_ADDR_LRLINK);
    kerr_t count = 0;

    // The new relation value is not looked at: a change to a pair and a change to none both end
    // here.
    if (set->isEqualAddress(DELAYLINK_ADDR_RELATION, address.ids, address.levels)) {
        // A pair made or broken ends the delay link of both channels.
        count += OrvaneMMSSlotAccess::write(wrapper, linkAddr, atCh, call, off) ? 1 : 0;
        count += OrvaneMMSSlotAccess::write(wrapper, linkAddr, atPair, call, off) ? 1 : 0;
        return count;
    }
    // The partner takes over the on switch first, then the new link switch value. The times are
    // left alone, so an offset between the channels survives linking. If the on switch cannot be
    // read, nothing is written.
    if (set->isEqualAddress(DELAYLINK_ADDR_LRLINK, address.ids, address.levels)) {
        KVariant on;
        if (!OrvaneMMSSlotAccess::read(wrapper, onAddr, atCh, call, &on)) return 0;
        count += OrvaneMMSSlotAccess::write(wrapper, onAddr, atPair, call, on) ? 1 : 0;
        count += OrvaneMMSSlotAccess::write(wrapper, linkAddr, atPair, call, value) ? 1 : 0;
        return count;
    }
    if (set->isEqualAddress(DELAYLINK_ADDR_ON, address.ids, address.levels)) {
        KVariant linked;
        if (!OrvaneMMSSlotAccess::read(wrapper, linkAddr, atCh, call, &linked) || linked == off) return 0;
        return OrvaneMMSSlotAccess::write(wrapper, onAddr, atPair, call, value) ? 1 : 0;
    }
    if (!set->isEqualAddress(DELAYLINK_ADDR_TIME, address.ids, address.levels)) return 0;

    const MMS::PLUGIN_ADDR_INFO* relation = set->getAddr(DELAYLINK_ADDR_RELATION);
    if (relation != nullptr) {
        KVariant r;
        if (!OrvaneMMSSlotAccess::read(wrapper, relation, atCh, call, &r) ||
            r == OrvaneMMSLinkConstants::get(LINK_RELATION_NONE))
            return 0;
    }
    KVariant linked;
    if (!OrvaneMMSSlotAccess::read(wrapper, linkAddr, atCh, call, &linked) || linked == off) return 0;
    // The channel link carries the delay of its members.
    if (isChLinkDelayActive(set->getCategory(), ch)) return 0;

    const unsigned int levels = address.levels;
    unsigned int own[5] = {0, 0, 0, 0, 0};
    for (unsigned int l = 0; l < levels && l < 5; ++l) own[l] = address.indices[l];
    KVariant partnerTime;
    if (KLIB_FAILED(wrapper->getPrm(&partnerTime, 0, address.ids, atPair, levels, call))) return MMSLINK_E_GENERAL;
    // The old times and the wanted step are held in 64 bits, so that differences and sums of
    // 32-bit values cannot overflow. The channel's own old time comes from previous, the partner's
    // from the read above.
    const int64_t o = asSigned(previous);
    const int64_t t = asSigned(partnerTime);
    int64_t d = (int64_t)asSigned(value) - o;
    // Going down, the smaller time reaches the minimum first and limits both. With a minimum of 0,
    // old times 300 and 100 and a new value of 50, the step of -250 is cut to 0 - 100 = -100,
    // giving 200 and 0.
    if (d < 0) {
        KVariant m;
        if (KLIB_FAILED(wrapper->getPrmMin(&m, address.ids, levels, call))) return MMSLINK_E_GENERAL;
        const int64_t floor = (int64_t)asSigned(m) - (o < t ? o : t);
        if (d < floor) d = floor;
    } else if (d > 0) {
        // Going up, the larger time sets the limit. With a maximum of 1000, old times 100 and 300
        // and a new value of 950, the step of 850 is cut to 700, giving 800 and 1000.
        KVariant M;
        if (KLIB_FAILED(wrapper->getPrmMax(&M, address.ids, levels, call))) return MMSLINK_E_GENERAL;
        const int64_t ceiling = (int64_t)asSigned(M) - (o > t ? o : t);
        if (d > ceiling) d = ceiling;
    }
    // The written channel is set again too, because its step may have been cut.
    if (KLIB_SUCCEEDED(wrapper->setPrm(KVariant((uint32_t)(o + d)), 0, address.ids, own, levels, call))) ++count;
    if (KLIB_SUCCEEDED(wrapper->setPrm(KVariant((uint32_t)(t + d)), 0, address.ids, atPair, levels, call))) ++count;
    return count;
}

}  // namespace ORVANE
