/*
 * Lets one depth knob drive a compressor's threshold, ratio and gain per channel, and holds
 * attack, release and knee at fixed values while the knob is on. The node first builds its address
 * sets by category; a write is then matched to a set, classed as switch on, switch off or anything
 * else, and passed to the mode. The mode turns the knob position into parameter values through the
 * morphing tables and writes them to the channel. The node repeats the same step for the channel's
 * stereo partner if it gets an address for one. Paths, sets and mode share one slot numbering,
 * which must stay in step.
 */
#include "OrvaneMMS/OrvaneOneKnobComp.h"

#include <new>
#include <string>

#include "MMS/CollectionWrapper.h"
#include "MMSFunc/ProductIdentity.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"

namespace ORVANE {

using ONE_KNOB::Table;
using ONE_KNOB::TableElem;
using ONE_KNOB::TableKey;

namespace {

// Indexed by the category value, so the order must follow MMS_CATEGORY from the input channels up
// to mono.
const char* const kCompCollections[] = {"InputChannel", "StInChannel", "FxRtnChannel", "Group", "Mix",
                                    "StMix",        "Matrix",      "Stereo",       "Mono"};
// Indexed by the ONEKNOB_COMP_ADDR slots. The empty first suffix yields the path of the collection
// itself, and the entries from the type onwards are passed to the address set a second time as a
// list of their own.
const char* const kSuffixes[] = {"",
                                 "/Signal/Relation",
                                 "/Comp/Bank/Type",
                                 "/Comp/Bank/OneKnob/On",
                                 "/Comp/Bank/OneKnob/Depth",
                                 "/Comp/Bank/Compressor/Threshold",
                                 "/Comp/Bank/Compressor/Ratio",
                                 "/Comp/Bank/Compressor/Gain",
                                 "/Comp/Bank/Compressor/Attack",
                                 "/Comp/Bank/Compressor/Release",
                                 "/Comp/Bank/Compressor/Knee"};

// The slots point into the strings of the same object, so it must not be copied or moved once
// built.
struct CompPaths {
    std::string text[9][ONEKNOB_COMP_ADDR_NUM];
    const char* slots[9][ONEKNOB_COMP_ADDR_NUM];
    CompPaths() {
        for (unsigned int c = 0; c < 9; ++c) {
            const bool relation = c == MMS_CATEGORY_INPUT || c == MMS_CATEGORY_MIX || c == MMS_CATEGORY_MATRIX;
            for (unsigned int s = 0; s < ONEKNOB_COMP_ADDR_NUM; ++s) {
                // Only input, mix and matrix get a relation path. For the other categories the
                // text stays empty and the slot becomes null, which keeps the later slots at their
                // usual index.
                if (s != ONEKNOB_COMP_ADDR_RELATION || relation)
                    text[c][s] = std::string(kCompCollections[c]) + kSuffixes[s];
                slots[c][s] = text[c][s].empty() ? nullptr : text[c][s].c_str();
            }
        }
    }
};

const char* const* compPaths(MMS_CATEGORY category) {
    // Built once on first use and never freed, so the path pointers handed to the address sets
    // stay valid until the process ends.
    static const CompPaths* paths = new CompPaths();
    return category <= MMS_CATEGORY_MONO ? paths->slots[category] : nullptr;
}

OrvaneMMSPluginAddressSet* createCompSet(MMS_CATEGORY category) {
    return OrvaneOneKnobCompAddressSetFactory::create(category);
}

// Channels the knob serves, counted from 0: input channels 0 to 15 pass and 16 is refused. A count
// of 0 shuts out the whole category.
unsigned int compServedChannels(MMS_CATEGORY category) {
    switch (category) {
    case MMS_CATEGORY_INPUT: return 16;
    case MMS_CATEGORY_STIN: return 2;
    case MMS_CATEGORY_FXRTN: return 4;
    case MMS_CATEGORY_MIX: return 6;
    case MMS_CATEGORY_MATRIX:
    case MMS_CATEGORY_STEREO: return 2;
    default: return 0;
    }
}

// Two points make one straight line over knob positions 0 to 100, so position 50 gives -2700.
const TableElem kThreshold[] = {ONE_KNOB::s16Elem(0, 0), ONE_KNOB::s16Elem(100, -5400)};
// Stored scenes and consoles hold the values these steps give, the last
// point included: it is only ever the upper end of the last segment.
const TableElem kRatio[] = {ONE_KNOB::u8Elem(0, 10),  ONE_KNOB::u8Elem(8, 11),   ONE_KNOB::u8Elem(16, 13),
                            ONE_KNOB::u8Elem(25, 15), ONE_KNOB::u8Elem(33, 17),  ONE_KNOB::u8Elem(41, 20),
                            ONE_KNOB::u8Elem(50, 25), ONE_KNOB::u8Elem(58, 30),  ONE_KNOB::u8Elem(66, 35),
                            ONE_KNOB::u8Elem(75, 40), ONE_KNOB::u8Elem(83, 50),  ONE_KNOB::u8Elem(91, 60),
                            ONE_KNOB::u8Elem(100, 255)};
// A straight line as well: position 50 gives 630.
const TableElem kGain[] = {ONE_KNOB::s16Elem(0, 0), ONE_KNOB::s16Elem(100, 1260)};

}  // namespace

// ------------------------------------------------------------ address set
OrvaneOneKnobCompAddressSet::OrvaneOneKnobCompAddressSet(MMS_CATEGORY category, const char* const* paths)
    : OrvaneMMSTableAddressSet(category, paths, ONEKNOB_COMP_ADDR_NUM, paths + ONEKNOB_COMP_ADDR_TYPE,
                               ONEKNOB_COMP_ADDR_NUM - ONEKNOB_COMP_ADDR_TYPE),
      m_Manual{},
      m_ManualNum(0) {}

kerr_t OrvaneOneKnobCompAddressSet::initialize(MMS::CollectionWrapper* wrapper) {
    // Neither family has every category: a set outside its family refuses.
    const bool thisPlatform = MMSFUNC::isThisPlatform(MMSFUNC::currentProductType());
    // The split must match the one in the factory's create, which returns no set for the same
    // categories.
    const MMS_CATEGORY c = getCategory();
    if (thisPlatform ? (c == MMS_CATEGORY_GROUP || c == MMS_CATEGORY_STMIX || c == MMS_CATEGORY_MONO)
                     : (c == MMS_CATEGORY_STIN || c == MMS_CATEGORY_FXRTN || c == MMS_CATEGORY_MATRIX))
        return MMSLINK_E_GENERAL;
    const kerr_t r = OrvaneMMSTableAddressSet::initialize(wrapper);
    if (KLIB_FAILED(r)) return r;
    // Starting again from zero keeps a repeated initialize from running past the three entries.
    // The base class must have resolved the addresses before they are collected here.
    m_ManualNum = 0;
    for (int slot : {ONEKNOB_COMP_ADDR_THRESHOLD, ONEKNOB_COMP_ADDR_RATIO, ONEKNOB_COMP_ADDR_GAIN}) {
        const MMS::PLUGIN_ADDR_INFO* at = getAddr(slot);
        // A slot without a resolved address is left out, so m_ManualNum may end below three.
        if (at != nullptr && at->levels != 0)
            m_Manual[m_ManualNum++] = MMS_FAST_ADDR{at->nodeIndices, nullptr, at->levels};
    }
    return 0;
}

// True if the address is that of the threshold, ratio or gain. Two addresses count as equal when
// neither sorts before the other.
bool OrvaneOneKnobCompAddressSet::isManualAddr(const MMS_FAST_ADDR& address) const {
    for (unsigned int i = 0; i < m_ManualNum; ++i)
        if (!CmpAddrVector()(m_Manual[i], address) && !CmpAddrVector()(address, m_Manual[i])) return true;
    return false;
}

// Input, mix and stereo exist in both product families, the other categories in one only. Null
// means a category the current product lacks or a failed allocation.
OrvaneMMSPluginAddressSet* OrvaneOneKnobCompAddressSetFactory::create(MMS_CATEGORY category) {
    const bool thisPlatform = MMSFUNC::isThisPlatform(MMSFUNC::currentProductType());
    switch (category) {
    case MMS_CATEGORY_INPUT:
    case MMS_CATEGORY_MIX:
    case MMS_CATEGORY_STEREO: break;
    case MMS_CATEGORY_STIN:
    case MMS_CATEGORY_FXRTN:
    case MMS_CATEGORY_MATRIX:
        if (!thisPlatform) return nullptr;
        break;
    case MMS_CATEGORY_GROUP:
    case MMS_CATEGORY_STMIX:
    case MMS_CATEGORY_MONO:
        if (thisPlatform) return nullptr;
        break;
    default: return nullptr;
    }
    return new (std::nothrow) OrvaneOneKnobCompAddressSet(category, compPaths(category));
}

// ---------------------------------------------------------------- morphing
OrvaneOneKnobCompMorphing::OrvaneOneKnobCompMorphing() {
    (void)registTable(TableKey(0, KEY_THRESHOLD), Table(kThreshold, 2));
    (void)registTable(TableKey(0, KEY_RATIO), Table(kRatio, (uint32_t)(sizeof kRatio / sizeof kRatio[0])));
    (void)registTable(TableKey(0, KEY_GAIN), Table(kGain, 2));
}

// Turns a knob position into the value of one parameter. A knob value that does not convert to an
// integer, an invalid table or an unknown key is refused before the table is read.
kerr_t OrvaneOneKnobCompMorphing::getValue(KVariant* out, int32_t parameterKey, const Table& t, const KVariant& knob) {
    bool integer = false;
    const uint32_t k = knob.toUInt32(&integer);
    if (out == nullptr || !t.isValid() || parameterKey < KEY_THRESHOLD || parameterKey > KEY_GAIN || !integer)
        return MMSLINK_E_GENERAL;
    uint32_t i = 0;
    if (!ONE_KNOB::findSegment(t, k, &i)) return MMSLINK_E_GENERAL;
    const TableElem& lo = t.elems[i];
    const TableElem& hi = t.elems[i + 1];
    // The ratio moves in steps, without interpolation: position 36 lies between 33 and 41 and
    // gives 17. As the lower point counts, position 100 gives 60, and the 255 of the last point is
    // never returned.
    if (parameterKey == KEY_RATIO) return out->setUInt32(lo.value.u8);
    const int32_t v = (int16_t)ONE_KNOB::interpolate(lo.value.s16, hi.value.s16, lo.position, hi.position, k);
    // Integer division cuts towards zero to whole steps: threshold position 33 interpolates to
    // -1782 and becomes -1700, while gain position 33 lands near 416 and becomes 410.
    const int32_t step = parameterKey == KEY_THRESHOLD ? 100 : 10;
    return out->setInt32(v / step * step);
}

// -------------------------------------------------------------------- mode
KVariant OrvaneOneKnobCompMode::getFixedValue(int slot) {
    // The value type must suit the parameter: attack and release are integers, the knee is a
    // string. Any other slot yields an empty variant.
    switch (slot) {
    case ONEKNOB_COMP_ADDR_ATTACK: return KVariant((int32_t)25);
    case ONEKNOB_COMP_ADDR_RELEASE: return KVariant((int32_t)296000);
    case ONEKNOB_COMP_ADDR_KNEE: return KVariant("SOFT-2", 16);
    default: return KVariant();
    }
}

// A mode change needs no write here, so it succeeds without touching the change count.
kerr_t OrvaneOneKnobCompMode::onModeChange(const Arguments&, unsigned int*) { return 0; }

// Switching on starts from depth 0: the tables then give threshold 0, ratio 10 and gain 0, after
// which the three fixed values are written. Each successful write adds one to the count, at most
// seven in all.
kerr_t OrvaneOneKnobCompMode::onOneKnobOn(const Arguments& arguments, unsigned int* changes) {
    if (changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    if (clearDepth(arguments, ONEKNOB_COMP_ADDR_ONEKNOB_DEPTH, 0) == 0) ++*changes;
    (void)updateCurrentAll(KVariant((int32_t)0), arguments, changes);
    const unsigned int at[kMaxLevels] = {arguments.channel(), 0, 0, 0, 0};
    for (int slot : {ONEKNOB_COMP_ADDR_ATTACK, ONEKNOB_COMP_ADDR_RELEASE, ONEKNOB_COMP_ADDR_KNEE})
        if (writeSlot(slot, at, getFixedValue(slot), arguments)) ++*changes;
    return 0;
}

// Only the depth goes back to 0. The compressor keeps the values the knob last gave it, so
// switching off does not restore earlier settings.
kerr_t OrvaneOneKnobCompMode::onOneKnobOff(const Arguments& arguments, unsigned int* changes) {
    if (changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    if (clearDepth(arguments, ONEKNOB_COMP_ADDR_ONEKNOB_DEPTH, 0) == 0) ++*changes;
    return 0;
}

// Handles a write to anything but the on switch, and does nothing while the knob is off, so that
// ordinary compressor edits pass untouched.
kerr_t OrvaneOneKnobCompMode::onExecute(const Arguments& arguments, unsigned int* changes) {
    if (changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    if (!isOneKnobOn(arguments, ONEKNOB_COMP_ADDR_ONEKNOB_ON)) return 0;
    const unsigned int at[kMaxLevels] = {arguments.channel(), 0, 0, 0, 0};
    // An attack of 40 written while the knob is on is put back to 25. If the write back reports
    // false, the call carries on with the steps below.
    for (int slot : {ONEKNOB_COMP_ADDR_ATTACK, ONEKNOB_COMP_ADDR_RELEASE, ONEKNOB_COMP_ADDR_KNEE}) {
        if (!arguments.isEqualAddress(slot)) continue;
        // Held while the knob drives the compressor.
        if (writeSlot(slot, at, getFixedValue(slot), arguments)) {
            ++*changes;
            return 0;
        }
    }
    if (KLIB_SUCCEEDED(arguments.setPrm(0))) ++*changes;
    // The written value is itself the new knob position and is applied to threshold, ratio and
    // gain at once.
    if (arguments.isEqualAddress(ONEKNOB_COMP_ADDR_ONEKNOB_DEPTH)) {
        (void)updateCurrentAll(*arguments.value, arguments, changes);
        return 0;
    }
    // The cast holds because the node builds its sets through createCompSet, whose factory creates
    // no other type. Arguments from elsewhere must carry the same set type.
    const OrvaneOneKnobCompAddressSet* set = static_cast<const OrvaneOneKnobCompAddressSet*>(arguments.set);
    if (set->isManualAddr(*arguments.address)) {
        // A hand edit ends the knob's control and keeps the edited value.
        if (KLIB_SUCCEEDED(setOneKnobOnOff(arguments, ONEKNOB_COMP_ADDR_ONEKNOB_ON,
                                           OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF))))
            ++*changes;
        // The switch goes off before the depth is cleared, and the depth is cleared even if
        // switching off fails.
        const kerr_t r = clearDepth(arguments, ONEKNOB_COMP_ADDR_ONEKNOB_DEPTH, 0);
        if (r == 0) ++*changes;
        return r;
    }
    return 0;
}

// Writes the three morphed parameters for one knob position. A row that is unbound, has no table
// or refuses the knob value is skipped, so the others still follow; the result is 0 even if
// nothing was written.
kerr_t OrvaneOneKnobCompMode::updateCurrentAll(const KVariant& knob, const Arguments& arguments,
                                               unsigned int* changes) {
    if (changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    const unsigned int at[kMaxLevels] = {arguments.channel(), 0, 0, 0, 0};
    // The keys must be those under which the morphing constructor registered its tables.
    const struct {
        int slot;
        int32_t key;
    } rows[] = {{ONEKNOB_COMP_ADDR_THRESHOLD, OrvaneOneKnobCompMorphing::KEY_THRESHOLD},
                {ONEKNOB_COMP_ADDR_RATIO, OrvaneOneKnobCompMorphing::KEY_RATIO},
                {ONEKNOB_COMP_ADDR_GAIN, OrvaneOneKnobCompMorphing::KEY_GAIN}};
    for (const auto& r : rows) {
        if (!isBound(arguments, r.slot)) continue;
        const Table t = m_Morphing.getTable(TableKey(0, r.key));
        KVariant v;
        if (!t.isValid() || m_Morphing.getValue(&v, r.key, t, knob) < 0) continue;
        if (writeSlot(r.slot, at, v, arguments)) ++*changes;
    }
    return 0;
}

// --------------------------------------------------------------------- node
OrvaneOneKnobComp::OrvaneOneKnobComp() : m_PairAddr{nullptr, nullptr, 0}, m_PairIndices{0, 0, 0, 0, 0} {}

kerr_t OrvaneOneKnobComp::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    // Group, stereo mix and mono are not requested, in line with their served channel count of 0.
    m_Sets.build(wrapper,
                 {MMS_CATEGORY_INPUT, MMS_CATEGORY_STIN, MMS_CATEGORY_FXRTN, MMS_CATEGORY_MIX, MMS_CATEGORY_MATRIX,
                  MMS_CATEGORY_STEREO},
                 createCompSet);
    return 0;
}

const OrvaneMMSPluginAddressSet* OrvaneOneKnobComp::getAddressSet(const MMS_FAST_ADDR& address) const {
    return m_Sets.byCollection(address);
}

bool OrvaneOneKnobComp::isValid(MMS_CATEGORY category, unsigned int channel) {
    return channel < compServedChannels(category);
}

// Any value of the on switch that differs from the ON constant counts as off.
OrvaneOneKnobComp::KIND OrvaneOneKnobComp::isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                                         const MMS_FAST_ADDR& address) {
    if (!set->isEqualAddress(ONEKNOB_COMP_ADDR_ONEKNOB_ON, address.ids, address.levels)) return KIND_EXECUTE;
    return value == OrvaneMMSLinkConstants::get(LINK_SWITCH_ON) ? KIND_ON : KIND_OFF;
}

kerr_t OrvaneOneKnobComp::executeCore(KIND kind, const OrvaneOneKnobMode::Arguments& arguments,
                                      unsigned int* changes) {
    switch (kind) {
    case KIND_ON: return m_Mode.onOneKnobOn(arguments, changes);
    case KIND_OFF: return m_Mode.onOneKnobOff(arguments, changes);
    default: return m_Mode.onExecute(arguments, changes);
    }
}

bool OrvaneOneKnobComp::isStereo(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call) {
    return OrvaneMMSLinkUtility::isStereo(set, ONEKNOB_COMP_ADDR_RELATION, ch, getCollectionWrapper(), call);
}

unsigned int OrvaneOneKnobComp::getPairChannelId(const OrvaneMMSPluginAddressSet* set, unsigned int ch,
                                                 MMS::MMS_PLUGIN_STRUCT* call) {
    return OrvaneMMSLinkUtility::getPairChannelId(set, ONEKNOB_COMP_ADDR_RELATION, ch, getCollectionWrapper(), call);
}

// Addresses without a set and channels out of range return 0, the same as a write that changed
// nothing. Only a call that is not executable gives an error.
kerr_t OrvaneOneKnobComp::execute(const KVariant& value, const KVariant&, unsigned int level,
                                  const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (!OrvaneOneKnobMode::isExecutable(level, address, call)) return MMSLINK_E_GENERAL;
    const OrvaneMMSPluginAddressSet* set = OrvaneOneKnobMode::handling(getAddressSet(address), address);
    if (set == nullptr) return 0;
    const unsigned int c = getChannelId(address);
    if (!isValid(getCategory(set), c)) return 0;
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    // Decided once from the written address and used for the partner too, so both channels take
    // the same branch.
    const KIND kind = isStateChange(set, value, address);
    unsigned int changes = 0;
    const OrvaneOneKnobMode::Arguments arguments{wrapper, set, &value, &address, call};
    (void)executeCore(kind, arguments, &changes);
    // The partner's address is put together in the node's own members, which the next paired write
    // overwrites. A hand edit thus also ends the knob's control on the partner, but the edited
    // value is not copied there by this step.
    if (OrvaneOneKnobMode::pairAddress(arguments, ONEKNOB_COMP_ADDR_RELATION, ONEKNOB_COMP_ADDR_COLLECTION,
                                       m_PairIndices, &m_PairAddr))
        (void)executeCore(kind, OrvaneOneKnobMode::Arguments{wrapper, set, &value, &m_PairAddr, call}, &changes);
    // The result is the number of changes on both channels, not an error code: switching on a pair
    // gives up to 14. Failures inside the mode show only as a lower count.
    return (kerr_t)changes;
}

}  // namespace ORVANE
