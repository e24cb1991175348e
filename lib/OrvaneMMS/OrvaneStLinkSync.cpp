// What keeps the two sides of a stereo pair alike: the mirrors of ordinary
// writes (partner, sends, pans, channel-link flags, digital gain) and the pans
// and copies that a pair needs when it is made or broken.
#include "MMS/CollectionWrapper.h"
#include "MMS/ILinkPlugin.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"
#include "OrvaneMMS/OrvaneStLink.h"
#include "OrvaneMMS/OrvaneStLinkAddressSet.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// How many mixes, counted from 0, have their send pans set when an input pair is made.
constexpr unsigned int kInputPairMixes = 6;
// How many matrices, counted from 0, are gone through when a mix pair is made, and on one family
// when it is broken.
constexpr unsigned int kMixPairMatrices = 2;

// A copy of the run's context without the writer's mark, so that the writer
// also hears of the partner's change; the write statuses go back to the run.
class MirrorContext {
public:
    // The copy also starts with the run's status, so merging it back later can add bits but not
    // clear them.
    explicit MirrorContext(MMS::MMS_PLUGIN_STRUCT* call) : m_Call(call), m_Copy(*call) { m_Copy.writerMark = 0; }
    // The run sees the statuses of the mirrored writes only once this object is gone, so its scope
    // decides when they arrive.
    ~MirrorContext() { m_Call->status |= m_Copy.status; }
    MirrorContext(const MirrorContext&) = delete;
    MirrorContext& operator=(const MirrorContext&) = delete;
    MMS::MMS_PLUGIN_STRUCT* get() { return &m_Copy; }

private:
    // Borrowed: it must outlive this object, because the destructor writes to it.
    MMS::MMS_PLUGIN_STRUCT* m_Call;
    MMS::MMS_PLUGIN_STRUCT m_Copy;
};

const KVariant& constant(LINK_MMSVAL which) { return OrvaneMMSLinkConstants::get(which); }

// A slot that is absent, not valid or without levels is not used. The read and write helpers then
// return false, so callers can pass a set's slots without testing them first.
bool usable(const MMS::PLUGIN_ADDR_INFO* at) { return at != nullptr && at->valid && at->levels != 0; }

// The written address lies directly below the slot's node.
bool isBelow(const MMS::PLUGIN_ADDR_INFO* node, const MMS_FAST_ADDR& address) {
    // Matches whatever parameter sits one level under the send node, so a single test covers them
    // all. The caller must already have checked that address.ids is not null.
    if (!usable(node) || address.levels != node->levels + 1) return false;
    for (unsigned int i = 0; i < node->levels; ++i)
        if (node->nodeIndices[i] != address.ids[i]) return false;
    return true;
}

bool isSendSource(MMS_CATEGORY category) {
    return category == MMS_CATEGORY_INPUT || category == MMS_CATEGORY_STIN || category == MMS_CATEGORY_FXRTN;
}

}  // namespace

// ---------------------------------------------------------------- helpers

bool OrvaneStLink::writeAt(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* at, unsigned int ch, unsigned int sub,
                           MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    // Writes a slot with ch as the first index and sub as the second; a parameter with one index
    // level ignores sub. Successful writes alone are counted, and changes may be null.
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (!usable(at) || wrapper == nullptr || call == nullptr) return false;
    const unsigned int indices[kMaxLevels] = {ch, sub, 0, 0, 0};
    if (KLIB_FAILED(wrapper->setPrm(value, 0, at->nodeIndices, indices, at->levels, call))) return false;
    if (changes != nullptr) ++*changes;
    return true;
}

// Writes the same parameter as the given address for another channel and bus. With indices {4, 2},
// ch 5 and sub 3 the target is {5, 3}; deeper indices are kept as written.
bool OrvaneStLink::writeAt(const KVariant& value, const MMS_FAST_ADDR& address, unsigned int ch, unsigned int sub,
                           MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr || call == nullptr || address.ids == nullptr || address.indices == nullptr ||
        address.levels == 0 || address.levels > kMaxLevels)
        return false;
    unsigned int indices[kMaxLevels] = {0, 0, 0, 0, 0};
    for (unsigned int l = 0; l < address.levels; ++l) indices[l] = address.indices[l];
    indices[0] = ch;
    // With a single level there is no bus index, and sub is left out.
    if (address.levels > 1) indices[1] = sub;
    if (KLIB_FAILED(wrapper->setPrm(value, 0, address.ids, indices, address.levels, call))) return false;
    if (changes != nullptr) ++*changes;
    return true;
}

// out is worth using only when this returns true; callers skip the channel or the slot otherwise.
bool OrvaneStLink::readAt(KVariant* out, const MMS::PLUGIN_ADDR_INFO* at, unsigned int ch, unsigned int sub,
                          MMS::MMS_PLUGIN_STRUCT* call) const {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (!usable(at) || wrapper == nullptr || call == nullptr) return false;
    const unsigned int indices[kMaxLevels] = {ch, sub, 0, 0, 0};
    return KLIB_SUCCEEDED(wrapper->getPrm(out, 0, at->nodeIndices, indices, at->levels, call));
}

// Null for a category without a set. Callers differ in what they make of that: some return an
// error, others have nothing to do.
OrvaneMMSPluginAddressSet* OrvaneStLink::setOf(MMS_CATEGORY category) const {
    auto found = m_SetByCategory.find(category);
    return found != m_SetByCategory.end() ? found->second : nullptr;
}

// First of a pair is left, second is right, and a channel without a pair, or a node without link
// info, gets the centre.
const KVariant& OrvaneStLink::panByPosition(STLINK_CHANNEL_CATEGORY category, unsigned int ch) const {
    switch (m_Info != nullptr ? m_Info->getType(category, ch) : STLINK_NONE) {
    case STLINK_FIRST: return constant(LINK_PAN_LEFT);
    case STLINK_SECOND: return constant(LINK_PAN_RIGHT);
    default: return constant(LINK_PAN_CENTER);
    }
}

// The key carries no indices, so the answer holds for the parameter and not for one channel.
// Parameters in the keep map stay separate on the two sides of a pair.
bool OrvaneStLink::isMirrored(const OrvaneMMSPluginAddressSet* set, const MMS_FAST_ADDR& address) const {
    const MMS_FAST_ADDR key = {address.ids, nullptr, address.levels};
    return set->getAddrMap(STLINK_MAP_KEEP).count(key) == 0;
}

bool OrvaneStLink::mirrorArgsValid(const OrvaneMMSPluginAddressSet* set, const MMS_FAST_ADDR& address,
                                   const MMS::MMS_PLUGIN_STRUCT* call, const unsigned int* changes) {
    return set != nullptr && call != nullptr && changes != nullptr && address.ids != nullptr &&
           address.indices != nullptr;
}

// Null means the category has no gain-unlink switch, and both digital gain updates refuse such a
// category.
const MMSFUNC::MMSAddress* OrvaneStLink::gainUnlinkOf(MMS_CATEGORY category) const {
    switch (category) {
    case MMS_CATEGORY_INPUT: return &m_InputGainUnlink;
    case MMS_CATEGORY_STIN: return &m_StInGainUnlink;
    case MMS_CATEGORY_FXRTN: return &m_FxRtnGainUnlink;
    default: return nullptr;
    }
}

// The common entry check of the make and break functions. A non-null result also guarantees that
// call, changes and m_Info are set, which the copy helpers below use without testing.
OrvaneMMSPluginAddressSet* OrvaneStLink::pairedSet(MMS_CATEGORY category, const MMS::MMS_PLUGIN_STRUCT* call,
                                                   const unsigned int* changes, STLINK_STATE state) const {
    if ((state != STATE_MAKE && state != STATE_BREAK) || call == nullptr || changes == nullptr || m_Info == nullptr)
        return nullptr;
    return setOf(category);
}

// Making a pair writes both channels, while breaking it writes a alone.
void OrvaneStLink::writeOwn(OrvaneMMSPluginAddressSet* set, int slot, LINK_MMSVAL value, unsigned int a,
                            unsigned int b, bool make, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    (void)writeAt(constant(value), set->getAddr(slot), a, 0, call, changes);
    if (make) (void)writeAt(constant(value), set->getAddr(slot), b, 0, call, changes);
}

// The two families share these slots but not the pan-link value: one passes off, the older one on.
void OrvaneStLink::writeMixPairSlots(OrvaneMMSPluginAddressSet* mixes, LINK_MMSVAL panLink, unsigned int a,
                                     unsigned int b, bool make, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    writeOwn(mixes, STLINK_ADDR_PANLINK, panLink, a, b, make, call, changes);
    writeOwn(mixes, STLINK_ADDR_BALANCE, LINK_PAN_CENTER2, a, b, make, call, changes);
    writeOwn(mixes, STLINK_ADDR_TOSTEREO_PAN, LINK_PAN_CENTER, a, b, make, call, changes);
}

// Fills the four sends between mixes a and b and matrices t and t + 1 from the one at a, t, so t
// must be the first matrix of its pair. For t = 0 the targets are b to 0, a to 1 and b to 1.
void OrvaneStLink::copyToMatrixPair(OrvaneMMSPluginAddressSet* mixes, unsigned int a, unsigned int b, unsigned int t,
                                    MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    for (int slot :
         {STLINK_ADDR_TOMATRIX_LEVEL, STLINK_ADDR_TOMATRIX_PAN, STLINK_ADDR_TOMATRIX_ON, STLINK_ADDR_TOMATRIX_PRE}) {
        const MMS::PLUGIN_ADDR_INFO* send = mixes->getAddr(slot);
        if (send == nullptr) continue;
        // Pan is not copied but set to centre, which is why the source send at a, t is written as
        // well. For the other slots the read replaces this value, and a failed read skips the
        // slot.
        KVariant v = constant(LINK_PAN_CENTER);
        if (slot == STLINK_ADDR_TOMATRIX_PAN)
            (void)writeAt(v, send, a, t, call, changes);
        else if (!readAt(&v, send, a, t, call))
            continue;
        (void)writeAt(v, send, b, t, call, changes);
        (void)writeAt(v, send, a, t + 1, call, changes);
        (void)writeAt(v, send, b, t + 1, call, changes);
    }
}

// Copies each channel's send to matrix a onto matrix b, and gives a linked partner the same sends.
// With 4 and 5 linked, the value at 4, a goes to 4, b and to 5, a and 5, b, and the loop goes on
// at 6.
void OrvaneStLink::copySendsToMatrixPair(const MMS::PLUGIN_ADDR_INFO* send, STLINK_CHANNEL_CATEGORY info,
                                         unsigned int n, unsigned int a, unsigned int b, MMS::MMS_PLUGIN_STRUCT* call,
                                         unsigned int* changes) {
    for (unsigned int i = 0; i < n; ++i) {
        KVariant v;
        if (!readAt(&v, send, i, a, call)) continue;
        (void)writeAt(v, send, i, b, call, changes);
        if (!m_Info->isLink(info, i)) continue;
        const unsigned int p = m_Info->getPairId(info, i);
        // A channel that is its own partner has nobody to copy to, and must not make the loop skip
        // its neighbour.
        if (p == i) continue;
        (void)writeAt(v, send, p, a, call, changes);
        (void)writeAt(v, send, p, b, call, changes);
        // Skipping one index relies on the partner being the next channel.
        ++i;  // the partner took the first channel's sends
    }
}

// ---------------------------------------------------------------- mirrors

kerr_t OrvaneStLink::syncPairChannel(OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                     const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call,
                                     unsigned int* changes) {
    if (set == nullptr || call == nullptr || changes == nullptr || getCollectionWrapper() == nullptr ||
        address.ids == nullptr || address.indices == nullptr || address.levels == 0 || address.levels > kMaxLevels)
        return MMSLINK_E_GENERAL;
    const unsigned int ch = address.indices[0];
    const unsigned int pair = getPairChannelId(set, ch, call);
    // Getting the same channel back means there is no partner, so calling this for an unpaired
    // channel is an error.
    if (pair == ch) return MMSLINK_E_GENERAL;
    const unsigned int sub = address.levels > 1 ? address.indices[1] : 0;
    {
        // The partner is written first, under a writer mark of 0. The block ends before the
        // channel's own write, so the mirror's status has been merged into call by then.
        MirrorContext mirror(call);
        (void)writeAt(value, address, pair, sub, mirror.get(), changes);
    }
    (void)writeAt(value, address, ch, sub, call, changes);
    return 0;
}

// Spreads a send write over a stereo mix and, if the channel is paired too, over its partner. With
// channel 4 paired to 5 and mix 0 to 1, a write at 4, 0 goes to 4, 1, then 4, 0, then 5, 1 and 5,
// 0. Just the written send itself uses the run's own context.
kerr_t OrvaneStLink::syncToMix(OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                               MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    if (!mirrorArgsValid(set, address, call, changes)) return MMSLINK_E_GENERAL;
    OrvaneMMSPluginAddressSet* buses = nullptr;
    if (isBelow(set->getAddr(STLINK_ADDR_TOMIX), address)) {
        buses = setOf(MMS_CATEGORY_MIX);
    } else if (isBelow(set->getAddr(STLINK_ADDR_TOSTMIX), address)) {
        buses = setOf(MMS_CATEGORY_STMIX);  // always stereo; the older family's only
    } else {
        return 0;
    }
    if (buses == nullptr) return 0;
    const unsigned int ch = address.indices[0];
    // This index exists because isBelow() accepts an address only when it is one level deeper than
    // a node of at least one level.
    const unsigned int m = address.indices[1];
    // A send to a mono mix is not handled here: nothing is written and the count stays as it was.
    if (!isPair(buses, m, call)) return 0;
    const unsigned int pm = getPairChannelId(buses, m, call);
    MirrorContext mirror(call);
    (void)writeAt(value, address, ch, pm, mirror.get(), changes);
    (void)writeAt(value, address, ch, m, call, changes);
    // A parameter from the keep map still goes to both mixes of the pair, but not to the partner
    // channel.
    if (isPair(set, ch, call) && isMirrored(set, address)) {
        const unsigned int pc = getPairChannelId(set, ch, call);
        if (pc != ch) {
            (void)writeAt(value, address, pc, pm, mirror.get(), changes);
            (void)writeAt(value, address, pc, m, mirror.get(), changes);
        }
    }
    return 0;
}

// Does for matrix sends what syncToMix() does for mix sends, but for four known slots. With a
// paired matrix the written send is made here along with its mirrors; with a mono matrix just the
// partner's switch is written, and the channel's own send is not.
kerr_t OrvaneStLink::syncToMatrix(OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                  const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    if (!mirrorArgsValid(set, address, call, changes)) return MMSLINK_E_GENERAL;
    // STLINK_ADDR_NUM stands for no match. An address that is none of the four sends leaves with 0
    // and no writes.
    int slot = STLINK_ADDR_NUM;
    for (int s : {STLINK_ADDR_TOMATRIX_LEVEL, STLINK_ADDR_TOMATRIX_PAN, STLINK_ADDR_TOMATRIX_ON,
                  STLINK_ADDR_TOMATRIX_PRE})
        if (set->isEqualAddress(s, address.ids, address.levels)) slot = s;
    if (slot == STLINK_ADDR_NUM || address.levels < 2) return 0;
    OrvaneMMSPluginAddressSet* matrices = setOf(MMS_CATEGORY_MATRIX);
    if (matrices == nullptr) return MMSLINK_E_GENERAL;
    const unsigned int ch = address.indices[0];
    const unsigned int t = address.indices[1];
    const bool stereoChannel = isPair(set, ch, call);
    // Without a pair the partner is the channel itself, and the later tests for pc != ch then
    // prevent a second write to the same send.
    const unsigned int pc = stereoChannel ? getPairChannelId(set, ch, call) : ch;
    MirrorContext mirror(call);
    if (isPair(matrices, t, call)) {
        // Both sides of the matrix pair get the value for this channel before the partner channel
        // is considered.
        const unsigned int pt = getPairChannelId(matrices, t, call);
        (void)writeAt(value, address, ch, pt, mirror.get(), changes);
        (void)writeAt(value, address, ch, t, call, changes);
        // An input-side channel keeps its own pan to each side of the pair.
        if (slot == STLINK_ADDR_TOMATRIX_PAN && set->getCategory() < MMS_CATEGORY_GROUP) return 0;
        if (stereoChannel && pc != ch) {
            (void)writeAt(value, address, pc, pt, mirror.get(), changes);
            (void)writeAt(value, address, pc, t, mirror.get(), changes);
        }
        return 0;
    }
    // A mono matrix: only the switches follow, and only to the partner.
    if ((slot == STLINK_ADDR_TOMATRIX_ON || slot == STLINK_ADDR_TOMATRIX_PRE) && stereoChannel && pc != ch)
        (void)writeAt(value, address, pc, t, mirror.get(), changes);
    return 0;
}

// Mirrors the to-stereo pan of a mix to its partner with the same value. Both writes use the run's
// own context, so the writer's mark is kept on the partner's write as well.
kerr_t OrvaneStLink::syncToStereo(OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                  const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    if (!mirrorArgsValid(set, address, call, changes)) return MMSLINK_E_GENERAL;
    if (set->getCategory() != MMS_CATEGORY_MIX ||
        !set->isEqualAddress(STLINK_ADDR_TOSTEREO_PAN, address.ids, address.levels))
        return 0;
    const unsigned int m = address.indices[0];
    if (!isPair(set, m, call)) return 0;
    const unsigned int pm = getPairChannelId(set, m, call);
    const MMS::PLUGIN_ADDR_INFO* pan = set->getAddr(STLINK_ADDR_TOSTEREO_PAN);
    (void)writeAt(value, pan, m, 0, call, changes);
    // Avoids writing and counting the same mix twice if it is its own partner.
    if (pm != m) (void)writeAt(value, pan, pm, 0, call, changes);
    return 0;
}

// Tells which relation slot describes the bus of a channel-link flag and at which index level that
// bus stands. No match is not an error: the slot stays at STLINK_ADDR_NUM, and the caller has to
// test for it.
kerr_t OrvaneStLink::getRelationParamForChLinkParam(int* slotOut, unsigned int* levelOut,
                                                    const OrvaneMMSPluginAddressSet* set,
                                                    const MMS_FAST_ADDR& address) const {
    if (slotOut == nullptr || levelOut == nullptr) return MMSLINK_E_GENERAL;
    *slotOut = STLINK_ADDR_NUM;
    *levelOut = 0;
    if (set == nullptr) return MMSLINK_E_GENERAL;
    if (set->isEqualAddress(STLINK_ADDR_CHLINK_TOMIX_ON, address.ids, address.levels)) {
        *slotOut = STLINK_ADDR_CHLINK_MIX_RELATION;
        *levelOut = 2;
    } else if (set->isEqualAddress(STLINK_ADDR_CHLINK_TOMATRIX_ON, address.ids, address.levels)) {
        *slotOut = STLINK_ADDR_CHLINK_MATRIX_RELATION;
        *levelOut = 2;
    }
    return 0;
}

// Mirrors a channel-link flag to the other bus of a stereo pair. The partner is found through the
// relation parameter of the bus and not through the link info. The result is that of the flag's
// own write, even if the partner's write failed.
kerr_t OrvaneStLink::syncChLinkToMixMatrix(OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                           const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call,
                                           unsigned int* changes) {
    if (!mirrorArgsValid(set, address, call, changes)) return MMSLINK_E_GENERAL;
    if (set->getCategory() != MMS_CATEGORY_CHANNELLINK) return 0;
    int relationSlot = STLINK_ADDR_NUM;
    unsigned int level = 0;
    (void)getRelationParamForChLinkParam(&relationSlot, &level, set, address);
    if (relationSlot == STLINK_ADDR_NUM) return 0;
    // The bus number is read at this level next, so an address that is too short is refused.
    if (level >= address.levels) return MMSLINK_E_GENERAL;
    const unsigned int n = address.indices[level];
    // A relation that cannot be read writes nothing and counts nothing.
    const MMS::PLUGIN_ADDR_INFO* relation = set->getAddr(relationSlot);
    if (relation == nullptr) return MMSLINK_E_GENERAL;
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    const unsigned int at[kMaxLevels] = {n, 0, 0, 0, 0};
    KVariant rel;
    const kerr_t read = wrapper->getPrm(&rel, 0, relation->nodeIndices, at, relation->levels, call);
    if (KLIB_FAILED(read)) return read;
    unsigned int indices[kMaxLevels] = {0, 0, 0, 0, 0};
    // Keeps the second index, the channel-link group, so the partner's flag is written in the same
    // group.
    if (address.levels > 1) indices[1] = address.indices[1];
    if (rel == constant(LINK_RELATION_FIRST) || rel == constant(LINK_RELATION_SECOND)) {
        // The first bus of a pair has its partner above and the second below: bus 4 as first goes
        // to 5, and bus 5 as second goes to 4.
        indices[level] = rel == constant(LINK_RELATION_FIRST) ? n + 1 : n - 1;
        if (KLIB_SUCCEEDED(wrapper->setPrm(value, 0, address.ids, indices, address.levels, call)))
            ++*changes;
        else
            K_DBGBRK();
    } else if (!(rel == constant(LINK_RELATION_NONE))) {
        // An unknown relation stops in a debug build, but the flag's own write below is still
        // made.
        K_DBGBRK();
    }
    // The array was aimed at the partner, so the written address is put back before the flag's own
    // write.
    for (unsigned int l = 0; l < address.levels && l < kMaxLevels; ++l) indices[l] = address.indices[l];
    const kerr_t written = wrapper->setPrm(value, 0, address.ids, indices, address.levels, call);
    if (KLIB_SUCCEEDED(written)) ++*changes;
    return written;
}

// ------------------------------------------------------------ digital gain

bool OrvaneStLink::isChLinkDGainActive(MMS_CATEGORY category, unsigned int ch) const {
    // Tells whether channel link already moves this channel's digital gain: its group must have
    // the gain flag set and must not be temporarily off. Categories other than the three
    // input-side ones are answered with false.
    if (!isSendSource(category)) return false;
    const MMSFUNC::ChannelLinkAPI& links = MMSFUNC::ChannelLinkAPI::getInstance();
    bool temporaryOff = false;
    const unsigned int group = links.getGroupId(&temporaryOff, category, ch);
    return !temporaryOff && links.getParameterFlag(0, group, "ChannelLink/Input/ChannelGain", 0);
}

// Moves both gains of a pair by the same step, so their difference survives without a stored
// offset. The step is value minus previous, which means previous must be the channel's gain before
// this write.
kerr_t OrvaneStLink::updateDigitalGain_DRAV(const KVariant& value, const KVariant& previous, unsigned int ch,
                                            const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call,
                                            OrvaneMMSPluginAddressSet* set, unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (call == nullptr || set == nullptr || changes == nullptr || wrapper == nullptr || m_Info == nullptr ||
        address.ids == nullptr || address.indices == nullptr)
        return MMSLINK_E_GENERAL;
    const MMS_CATEGORY category = set->getCategory();
    const MMSFUNC::MMSAddress* unlink = gainUnlinkOf(category);
    if (unlink == nullptr) return MMSLINK_E_GENERAL;
    const unsigned int p = getPairChannelId(set, ch, call);
    if (p == ch) return MMSLINK_E_GENERAL;
    // When channel link drives the gain, the pair counts as unlinked; otherwise the partner could
    // be moved twice for one change.
    const bool unlinked = OrvaneMMSLinkUtility::getValue(*unlink, 0, ch) == constant(LINK_SWITCH_ON) ||
                          isChLinkDGainActive(category, ch);
    if (unlinked) {
        (void)writeAt(value, address, ch, 0, call, changes);
        return 0;
    }
    const unsigned int at[kMaxLevels] = {p, 0, 0, 0, 0};
    KVariant partner;
    if (KLIB_FAILED(wrapper->getPrm(&partner, 0, address.ids, at, address.levels, call))) return MMSLINK_E_GENERAL;
    // Held in 64 bits so that the differences and sums of 32-bit gains below cannot overflow.
    const int64_t old = previous.toInt32();
    const int64_t g = partner.toInt32();
    int64_t d = (int64_t)value.toInt32() - old;
    // The step is shortened so that neither gain leaves the range.
    if (d < 0) {
        KVariant min;
        if (KLIB_FAILED(wrapper->getPrmMin(&min, address.ids, address.levels, call))) return MMSLINK_E_GENERAL;
        // The lower gain reaches the minimum first. With a minimum of -100, gains of -50 and -90
        // and a requested -80, the step of -30 shrinks to -10, giving -60 and -100.
        const int64_t lower = g < old ? g : old;
        if (d < min.toInt32() - lower) d = min.toInt32() - lower;
    } else if (d > 0) {
        KVariant max;
        if (KLIB_FAILED(wrapper->getPrmMax(&max, address.ids, address.levels, call))) return MMSLINK_E_GENERAL;
        // The same at the top: with a maximum of 100, gains of 50 and 90 and a requested 80, the
        // step of 30 becomes 10, giving 60 and 100.
        const int64_t higher = g < old ? old : g;
        if (d > max.toInt32() - higher) d = max.toInt32() - higher;
    }
    (void)writeAt(KVariant((int32_t)(old + d)), address, ch, 0, call, changes);
    (void)writeAt(KVariant((int32_t)(g + d)), address, p, 0, call, changes);
    return 0;
}

// Unlike updateDigitalGain_DRAV(), this keeps the difference of a pair in an offset slot. The
// channel is written first; then the partner follows by the offset or, when unlinked, the offset
// is recalculated and the partner stays.
kerr_t OrvaneStLink::updateDigitalGain(const KVariant& value, unsigned int ch, const MMS_FAST_ADDR& address,
                                       MMS::MMS_PLUGIN_STRUCT* call, OrvaneMMSPluginAddressSet* set,
                                       unsigned int* changes) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (call == nullptr || set == nullptr || changes == nullptr || wrapper == nullptr || m_Info == nullptr ||
        address.ids == nullptr || address.indices == nullptr)
        return MMSLINK_E_GENERAL;
    const MMS_CATEGORY category = set->getCategory();
    const MMSFUNC::MMSAddress* unlink = gainUnlinkOf(category);
    const MMS::PLUGIN_ADDR_INFO* offsetSlot = set->getAddr(STLINK_ADDR_GAINOFFSET);
    if (unlink == nullptr || !usable(offsetSlot)) return MMSLINK_E_GENERAL;
    const unsigned int p = getPairChannelId(set, ch, call);
    if (p == ch) return MMSLINK_E_GENERAL;
    const bool unlinked = OrvaneMMSLinkUtility::getValue(*unlink, 0, ch) == constant(LINK_SWITCH_ON);
    (void)writeAt(value, address, ch, 0, call, changes);
    const bool chIsSecond = m_Info->getType(categoryMMS2STLINK(category), ch) == STLINK_SECOND;
    // The offset belongs to the second channel of the pair, whichever of the two was written.
    const unsigned int second = chIsSecond ? ch : p;
    const unsigned int at[kMaxLevels] = {ch, 0, 0, 0, 0};
    const unsigned int atPair[kMaxLevels] = {p, 0, 0, 0, 0};
    KVariant gain, partner;
    // Reads back the gain the channel now holds, so the partner and the offset follow that and not
    // the requested value.
    if (KLIB_FAILED(wrapper->getPrm(&gain, 0, address.ids, at, address.levels, call))) return MMSLINK_E_GENERAL;
    if (unlinked) {
        if (KLIB_FAILED(wrapper->getPrm(&partner, 0, address.ids, atPair, address.levels, call)))
            return MMSLINK_E_GENERAL;
        // Second minus first: a first at -10 and a second at -4 give 6 from either side.
        const int32_t offset = chIsSecond ? gain.toInt32() - partner.toInt32() : partner.toInt32() - gain.toInt32();
        (void)writeAt(KVariant(offset), offsetSlot, second, 0, call, changes);
        return 0;
    }
    KVariant offset;
    if (!readAt(&offset, offsetSlot, second, 0, call)) return MMSLINK_E_GENERAL;
    // With that offset of 6, a first moved to 0 puts the second at 6, and a second moved to 0 puts
    // the first at -6.
    const int32_t g = gain.toInt32();
    (void)writeAt(KVariant(chIsSecond ? g - offset.toInt32() : g + offset.toInt32()), address, p, 0, call, changes);
    return 0;
}

// ----------------------------------------------------------- make and break

kerr_t OrvaneStLink::syncToMixAllAtInputStLink(unsigned int ch, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                               unsigned int* changes, STLINK_STATE state) {
    if (state != STATE_MAKE || call == nullptr || changes == nullptr || m_Info == nullptr) return MMSLINK_E_GENERAL;
    OrvaneMMSPluginAddressSet* input = setOf(MMS_CATEGORY_INPUT);
    if (input == nullptr || input->getAddr(STLINK_ADDR_TOMIX_PAN) == nullptr ||
        input->getAddr(STLINK_ADDR_TOSTMIX_PAN) == nullptr || input->getAddr(STLINK_ADDR_TOSTEREO_PAN) == nullptr)
        return MMSLINK_E_GENERAL;
    // The lower channel goes left whatever the order of the arguments: ch 5 with pair 4 puts 4
    // left and 5 right.
    const unsigned int lower = ch < pair ? ch : pair;
    for (unsigned int channel : {ch, pair}) {
        const KVariant& v = constant(channel == lower ? LINK_PAN_LEFT : LINK_PAN_RIGHT);
        // Left and right make sense only into a stereo mix, so a mix without a link gets the
        // centre. The pan to stereo below is set to left or right in any case.
        for (unsigned int m = 0; m < kInputPairMixes; ++m)
            (void)writeAt(m_Info->isLink(STLINK_CH_MIX, m) ? v : constant(LINK_PAN_CENTER),
                          input->getAddr(STLINK_ADDR_TOMIX_PAN), channel, m, call, changes);
        (void)writeAt(v, input->getAddr(STLINK_ADDR_TOSTEREO_PAN), channel, 0, call, changes);
    }
    return 0;
}

// Copies the channel-link flags of bus from to bus to in all groups. These writes are not added to
// a change count, and a failure in one group does not stop the others or alter the result of 0.
kerr_t OrvaneStLink::syncAllPairedChLinkParams(OrvaneMMSPluginAddressSet* set, MMS_CATEGORY category,
                                               unsigned int from, unsigned int to, MMS::MMS_PLUGIN_STRUCT* call) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (set == nullptr || call == nullptr || wrapper == nullptr) return MMSLINK_E_GENERAL;
    const int slot = category == MMS_CATEGORY_MIX      ? STLINK_ADDR_CHLINK_TOMIX_ON
                     : category == MMS_CATEGORY_MATRIX ? STLINK_ADDR_CHLINK_TOMATRIX_ON
                                                       : STLINK_ADDR_NUM;
    if (slot == STLINK_ADDR_NUM) return 0;
    const MMS::PLUGIN_ADDR_INFO* flag = set->getAddr(slot);
    // The bus is the third index of a flag, so a slot with fewer levels cannot be used.
    if (!usable(flag) || flag->levels < 3) return 0;
    unsigned int groups = 0;
    // The size of the second level is the number of groups to go through.
    if (KLIB_FAILED(wrapper->getNodeArraySize(&groups, flag->nodeIndices, 2, call))) {
        K_DBGBRK();
        return 0;
    }
    for (unsigned int g = 0; g < groups; ++g) {
        // The levels are a fixed 0, the group and the bus; just the bus changes between the read
        // and the write.
        unsigned int at[kMaxLevels] = {0, g, from, 0, 0};
        KVariant v;
        if (KLIB_FAILED(wrapper->getPrm(&v, 0, flag->nodeIndices, at, flag->levels, call))) {
            K_DBGBRK();
            continue;
        }
        at[2] = to;
        if (KLIB_FAILED(wrapper->setPrm(v, 0, flag->nodeIndices, at, flag->levels, call))) K_DBGBRK();
    }
    return 0;
}

// This and the next two functions choose between two product families on each call. Both versions
// take the same arguments, but they differ in which pans and sends they touch.
kerr_t OrvaneStLink::syncToMixAllAtMixStLink(unsigned int mix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                             unsigned int* changes, STLINK_STATE state) {
    if (MMSFUNC::isThisPlatform(MMSFUNC::currentProductType()))
        return syncToMixAllAtMixStLink_DRAV(mix, pair, call, changes, state);
    return syncToMixAllAtMixStLinkOlder(mix, pair, call, changes, state);
}

kerr_t OrvaneStLink::syncToMatrixAllAtMixStLink(unsigned int mix, unsigned int pair, MMS::MMS_PLUGIN_STRUCT* call,
                                                unsigned int* changes, STLINK_STATE state) {
    if (MMSFUNC::isThisPlatform(MMSFUNC::currentProductType()))
        return syncToMatrixAllAtMixStLink_DRAV(mix, pair, call, changes, state);
    return syncToMatrixAllAtMixStLinkOlder(mix, pair, call, changes, state);
}

kerr_t OrvaneStLink::syncToMatrixAllAtMatrixStLink(unsigned int matrix, unsigned int pair,
                                                   MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes,
                                                   STLINK_STATE state) {
    if (MMSFUNC::isThisPlatform(MMSFUNC::currentProductType()))
        return syncToMatrixAllAtMatrixStLink_DRAV(matrix, pair, call, changes, state);
    return syncToMatrixAllAtMatrixStLinkOlder(matrix, pair, call, changes, state);
}

// On a make, mix a is the source and b takes over its sends. On a break the sends keep their
// values, and the pans to a alone return to the centre.
kerr_t OrvaneStLink::syncToMixAllAtMixStLink_DRAV(unsigned int a, unsigned int b, MMS::MMS_PLUGIN_STRUCT* call,
                                                  unsigned int* changes, STLINK_STATE state) {
    OrvaneMMSPluginAddressSet* mixes = pairedSet(MMS_CATEGORY_MIX, call, changes, state);
    if (mixes == nullptr) return MMSLINK_E_GENERAL;
    const bool make = state == STATE_MAKE;
    // A stereo mix pans by its pair, not by its pan link.
    writeMixPairSlots(mixes, LINK_SWITCH_OFF, a, b, make, call, changes);
    for (const auto& entry : m_SetByCollection) {
        OrvaneMMSPluginAddressSet* set = entry.second;
        // Relies on the order of the category values: those after MMS_CATEGORY_MONO are not
        // treated as senders to a mix.
        if (set == nullptr || set->getCategory() > MMS_CATEGORY_MONO) continue;
        const MMS::PLUGIN_ADDR_INFO* pan = set->getAddr(STLINK_ADDR_TOMIX_PAN);
        if (pan == nullptr) continue;
        const STLINK_CHANNEL_CATEGORY info = categoryMMS2STLINK(set->getCategory());
        const unsigned int n = getMaxChannel(set, call);
        if (!make) {
            for (unsigned int i = 0; i < n; ++i) (void)writeAt(constant(LINK_PAN_CENTER), pan, i, a, call, changes);
            continue;
        }
        for (unsigned int i = 0; i < n; ++i) {
            // The pan follows the sender's own place in its pair and is the same for both mixes: a
            // first channel is left in a and in b, and an unpaired one is centred in both.
            const KVariant& v = panByPosition(info, i);
            (void)writeAt(v, pan, i, a, call, changes);
            (void)writeAt(v, pan, i, b, call, changes);
        }
        for (int slot : {STLINK_ADDR_TOMIX_LEVEL, STLINK_ADDR_TOMIX_ON, STLINK_ADDR_TOMIX_PRE}) {
            const MMS::PLUGIN_ADDR_INFO* send = set->getAddr(slot);
            for (unsigned int i = 0; i < n; ++i) {
                KVariant v;
                // A send that cannot be read leaves b's value as it is, and the other channels
                // still get copied.
                if (readAt(&v, send, i, a, call)) (void)writeAt(v, send, i, b, call, changes);
            }
        }
    }
    if (make) {
        // The flags that link channels for mix a are copied to b as well, so both mixes are linked
        // in the same groups.
        OrvaneMMSPluginAddressSet* chlink = setOf(MMS_CATEGORY_CHANNELLINK);
        if (chlink != nullptr) (void)syncAllPairedChLinkParams(chlink, MMS_CATEGORY_MIX, a, b, call);
    }
    return 0;
}

// Sets the sends of a mix pair to the first matrices. A paired matrix gets the full copy from
// copyToMatrixPair(); for a mono one the pans are centred and the two switches copied from a to b,
// while the levels stay.
kerr_t OrvaneStLink::syncToMatrixAllAtMixStLink_DRAV(unsigned int a, unsigned int b, MMS::MMS_PLUGIN_STRUCT* call,
                                                     unsigned int* changes, STLINK_STATE state) {
    OrvaneMMSPluginAddressSet* mixes = pairedSet(MMS_CATEGORY_MIX, call, changes, state);
    if (mixes == nullptr) return MMSLINK_E_GENERAL;
    const MMS::PLUGIN_ADDR_INFO* pan = mixes->getAddr(STLINK_ADDR_TOMATRIX_PAN);
    const KVariant& centre = constant(LINK_PAN_CENTER);
    if (state == STATE_BREAK) {
        if (pan == nullptr) return MMSLINK_E_GENERAL;
        // After a break both mixes stand alone, so their pans to these matrices go back to the
        // centre.
        for (unsigned int t = 0; t < kMixPairMatrices; ++t) {
            (void)writeAt(centre, pan, a, t, call, changes);
            (void)writeAt(centre, pan, b, t, call, changes);
        }
        return 0;
    }
    for (unsigned int t = 0; t < kMixPairMatrices; ++t) {
        if (m_Info->isLink(STLINK_CH_MATRIX, t)) {
            copyToMatrixPair(mixes, a, b, t, call, changes);
            ++t;  // the matrix's partner is done with it
            continue;
        }
        (void)writeAt(centre, pan, a, t, call, changes);
        (void)writeAt(centre, pan, b, t, call, changes);
        for (int slot : {STLINK_ADDR_TOMATRIX_ON, STLINK_ADDR_TOMATRIX_PRE}) {
            KVariant v;
            if (readAt(&v, mixes->getAddr(slot), a, t, call))
                (void)writeAt(v, mixes->getAddr(slot), b, t, call, changes);
        }
    }
    return 0;
}

// On a make, matrix b takes over what the senders feed into a. On a break just the pans to a are
// centred. In both cases the matrix's own pan link and balance are reset first.
kerr_t OrvaneStLink::syncToMatrixAllAtMatrixStLink_DRAV(unsigned int a, unsigned int b, MMS::MMS_PLUGIN_STRUCT* call,
                                                        unsigned int* changes, STLINK_STATE state) {
    OrvaneMMSPluginAddressSet* matrices = pairedSet(MMS_CATEGORY_MATRIX, call, changes, state);
    if (matrices == nullptr) return MMSLINK_E_GENERAL;
    const bool make = state == STATE_MAKE;
    writeOwn(matrices, STLINK_ADDR_PANLINK, LINK_SWITCH_OFF, a, b, make, call, changes);
    writeOwn(matrices, STLINK_ADDR_BALANCE, LINK_PAN_CENTER2, a, b, make, call, changes);
    for (MMS_CATEGORY category : {MMS_CATEGORY_INPUT, MMS_CATEGORY_STIN, MMS_CATEGORY_FXRTN, MMS_CATEGORY_MIX,
                                  MMS_CATEGORY_STEREO, MMS_CATEGORY_CHANNELLINK}) {
        OrvaneMMSPluginAddressSet* set = setOf(category);
        if (set == nullptr) continue;
        if (category == MMS_CATEGORY_CHANNELLINK) {
            // The channel-link set holds flags and no sends, so it is handled here and kept out of
            // the pan and send code below.
            if (make) (void)syncAllPairedChLinkParams(set, MMS_CATEGORY_MATRIX, a, b, call);
            continue;
        }
        const MMS::PLUGIN_ADDR_INFO* pan = set->getAddr(STLINK_ADDR_TOMATRIX_PAN);
        if (pan == nullptr) continue;
        const STLINK_CHANNEL_CATEGORY info = categoryMMS2STLINK(category);
        const unsigned int n = getMaxChannel(set, call);
        if (!make) {
            for (unsigned int i = 0; i < n; ++i) (void)writeAt(constant(LINK_PAN_CENTER), pan, i, a, call, changes);
            continue;
        }
        for (unsigned int i = 0; i < n; ++i) {
            // Buses feed both sides of the matrix pair at the centre.
            const KVariant& v = isSendSource(category) ? panByPosition(info, i) : constant(LINK_PAN_CENTER);
            (void)writeAt(v, pan, i, a, call, changes);
            (void)writeAt(v, pan, i, b, call, changes);
        }
        // Done for the whole slot at a time, since a linked sender's partner is filled in together
        // with it.
        for (int slot : {STLINK_ADDR_TOMATRIX_LEVEL, STLINK_ADDR_TOMATRIX_ON, STLINK_ADDR_TOMATRIX_PRE})
            copySendsToMatrixPair(set->getAddr(slot), info, n, a, b, call, changes);
    }
    return 0;
}

// ------------------------------------------------------------ older family

kerr_t OrvaneStLink::syncToMixAllAtMixStLinkOlder(unsigned int a, unsigned int b, MMS::MMS_PLUGIN_STRUCT* call,
                                                  unsigned int* changes, STLINK_STATE state) {
    OrvaneMMSPluginAddressSet* mixes = pairedSet(MMS_CATEGORY_MIX, call, changes, state);
    if (mixes == nullptr) return MMSLINK_E_GENERAL;
    const bool make = state == STATE_MAKE;
    // Here the pan link is switched on, where the other family switches it off.
    writeMixPairSlots(mixes, LINK_SWITCH_ON, a, b, make, call, changes);
    // Making a pair here needs the stereo-mix set, which this node never
    // builds: nothing of the channels is touched.
    if (make) return setOf(MMS_CATEGORY_STMIX) == nullptr ? MMSLINK_E_GENERAL : 0;
    for (const auto& entry : m_SetByCollection) {
        OrvaneMMSPluginAddressSet* set = entry.second;
        if (set == nullptr || set->getCategory() > MMS_CATEGORY_MONO) continue;
        const MMS::PLUGIN_ADDR_INFO* pan = set->getAddr(STLINK_ADDR_TOMIX_PAN);
        if (pan == nullptr) continue;
        if (set->getCategory() == MMS_CATEGORY_INPUT && set->getAddr(STLINK_ADDR_TOSTEREO_PAN) == nullptr) continue;
        const unsigned int n = getMaxChannel(set, call);
        // As the pair no longer exists, each sender's pan to mix a goes back to the centre; mix b
        // is not written here.
        for (unsigned int i = 0; i < n; ++i) (void)writeAt(constant(LINK_PAN_CENTER), pan, i, a, call, changes);
    }
    return 0;
}

// On a make, copies the sends of mix a to b. On a break, spreads the two mixes left and right over
// a linked matrix pair, or does nothing when neither matrix 0 nor 1 is linked.
kerr_t OrvaneStLink::syncToMatrixAllAtMixStLinkOlder(unsigned int a, unsigned int b, MMS::MMS_PLUGIN_STRUCT* call,
                                                     unsigned int* changes, STLINK_STATE state) {
    OrvaneMMSPluginAddressSet* mixes = pairedSet(MMS_CATEGORY_MIX, call, changes, state);
    if (mixes == nullptr) return MMSLINK_E_GENERAL;
    const MMS::PLUGIN_ADDR_INFO* pan = mixes->getAddr(STLINK_ADDR_TOMATRIX_PAN);
    if (state == STATE_BREAK) {
        unsigned int first = 0;
        if (m_Info->isLink(STLINK_CH_MATRIX, 0))
            first = 0;
        else if (m_Info->isLink(STLINK_CH_MATRIX, 1))
            first = 1;
        else
            return 0;
        // The lower mix goes left whichever of the two was passed first.
        const unsigned int lower = a < b ? a : b;
        const unsigned int higher = a < b ? b : a;
        for (unsigned int t = first; t < first + 2; ++t) {
            (void)writeAt(constant(LINK_PAN_LEFT), pan, lower, t, call, changes);
            (void)writeAt(constant(LINK_PAN_RIGHT), pan, higher, t, call, changes);
        }
        return 0;
    }
    for (unsigned int t = 0; t < kMixPairMatrices; ++t) {
        if (m_Info->isLink(STLINK_CH_MATRIX, t)) {
            copyToMatrixPair(mixes, a, b, t, call, changes);
            ++t;  // the matrix's partner is done with it
            continue;
        }
        // For a mono matrix this family copies just the on switch; pan, level and pre stay as they
        // are.
        KVariant v;
        if (readAt(&v, mixes->getAddr(STLINK_ADDR_TOMATRIX_ON), a, t, call))
            (void)writeAt(v, mixes->getAddr(STLINK_ADDR_TOMATRIX_ON), b, t, call, changes);
    }
    return 0;
}

// On a make, copies the senders' levels and switches from matrix a to b. The sender list also
// holds the stereo mixes and the mono bus, which the other family's list leaves out.
kerr_t OrvaneStLink::syncToMatrixAllAtMatrixStLinkOlder(unsigned int a, unsigned int b, MMS::MMS_PLUGIN_STRUCT* call,
                                                        unsigned int* changes, STLINK_STATE state) {
    OrvaneMMSPluginAddressSet* matrices = pairedSet(MMS_CATEGORY_MATRIX, call, changes, state);
    if (matrices == nullptr) return MMSLINK_E_GENERAL;
    const bool make = state == STATE_MAKE;
    // No pan-link slot here, so no target matrix and no to-matrix pan.
    writeOwn(matrices, STLINK_ADDR_BALANCE, LINK_PAN_CENTER2, a, b, make, call, changes);
    // Breaking a pair ends here: the balance of matrix a has been centred, and the senders are not
    // touched.
    if (!make) return 0;
    for (MMS_CATEGORY category : {MMS_CATEGORY_INPUT, MMS_CATEGORY_STIN, MMS_CATEGORY_FXRTN, MMS_CATEGORY_MIX,
                                  MMS_CATEGORY_STMIX, MMS_CATEGORY_STEREO, MMS_CATEGORY_MONO}) {
        OrvaneMMSPluginAddressSet* set = setOf(category);
        if (set == nullptr) continue;
        const STLINK_CHANNEL_CATEGORY info = categoryMMS2STLINK(category);
        const unsigned int n = getMaxChannel(set, call);
        if (category == MMS_CATEGORY_INPUT) {
            const MMS::PLUGIN_ADDR_INFO* toStereo = set->getAddr(STLINK_ADDR_TOSTEREO_PAN);
            // Linked inputs get a to-stereo pan by their place in the pair. The others are written
            // back with the value just read, so their pan stays the same although the write is
            // counted.
            for (unsigned int i = 0; i < n; ++i) {
                KVariant v;
                if (m_Info->isLink(info, i))
                    v = panByPosition(info, i);
                else if (!readAt(&v, toStereo, i, 0, call))
                    continue;
                (void)writeAt(v, toStereo, i, 0, call, changes);
            }
        }
        for (int slot : {STLINK_ADDR_TOMATRIX_LEVEL, STLINK_ADDR_TOMATRIX_ON, STLINK_ADDR_TOMATRIX_PRE})
            copySendsToMatrixPair(set->getAddr(slot), info, n, a, b, call, changes);
    }
    return 0;
}

}  // namespace ORVANE
