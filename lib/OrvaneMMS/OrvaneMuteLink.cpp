/*
 * Keeps the temporary-off flag of the three channel kinds in step with the switches that mute a
 * channel. The Mixing node reacts to mute group assignments, DCA assignments and DCA on switches,
 * the Setup node to mute masters and mute safes. When a mute sets in, clearMuteTempOff drops the
 * flag; when one is lifted, muteTempOffToChannelOn drops it and switches the channel on, unless
 * another mute still holds. Switches are read and written through the addresses that
 * OrvaneMuteLinkAbstract::initialize fills in, so initialize has to run before execute.
 */
#include "OrvaneMMS/OrvaneMuteLink.h"

#include <new>
#include <string>

#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"

namespace ORVANE {

namespace {

constexpr kerr_t kFail = MMSLINK_E_GENERAL;

// The position is the kind number used throughout. The rows of kChSet, the count table in
// channelCount and the slots of kSafeSet after the first must keep the same order.
const char* const kKindName[OrvaneMuteLinkAbstract::KIND_NUM] = {"InputChannel", "StInChannel", "FxRtnChannel"};

// Slot 0 is the bare collection, by which an address is recognised; executeCh expects the mute
// group assignment in slot 1 and the DCA assignment in slot 2.
const char* const kChSet[3][3] = {
    {"InputChannel", "InputChannel/MuteGroup/Assign", "InputChannel/DCAGroup/Assign"},
    {"StInChannel", "StInChannel/MuteGroup/Assign", "StInChannel/DCAGroup/Assign"},
    {"FxRtnChannel", "FxRtnChannel/MuteGroup/Assign", "FxRtnChannel/DCAGroup/Assign"},
};
// Gives the base constructor three readable null entries for a category that has no row in kChSet;
// initialize then refuses that category.
const char* const kNoSet[3] = {nullptr, nullptr, nullptr};
const char* const kDCASet[] = {"DCA", "DCA/Fader/On"};
const char* const kMasterSet[] = {"MuteMaster", "MuteMaster/On"};
// Slot k + 1 belongs to kind k; executeMuteSafe relies on this.
const char* const kSafeSet[] = {"MuteSafe", "MuteSafe/InputChannel/On", "MuteSafe/StInChannel/On",
                                "MuteSafe/FxRtnChannel/On"};

// Field and path of each row: the kind's collection goes between the prefix
// and the suffix (rows without a prefix and suffix name no kind).
const struct {
    // Rows must follow the order of MUTELINK_ADDR, which indexes them. For kind 1 the first row
    // gives "StInChannel/Fader/On", while the fourth gives "DCA/Fader/On" for all kinds.
    unsigned int field;
    const char* root;
    const char* prefix;
    const char* suffix;
    bool perKind;
} kMuteRows[OrvaneMuteLinkAbstract::MUTELINK_ADDR_NUM] = {
    {0, "Mixing", "", "/Fader/On", true},
    {0, "Mixing", "", "/MuteGroup/Assign", true},
    {0, "Mixing", "", "/DCAGroup/Assign", true},
    {0, "Mixing", "DCA/Fader/On", "", false},
    {3, "Setup", "MuteSafe/", "/On", true},
    {3, "Setup", "MuteMaster/On", "", false},
    {6, "Volatile", "MuteTemporaryOff/", "/On", true},
};

bool isOn(const KVariant& v) { return v.toUInt32() != 0; }

// The set, initialised, or null (deleted) when that fails or lacks slot 0.
template <typename Set>
Set* made(Set* set, MMS::CollectionWrapper* wrapper) {
    // The callers allocate with nothrow new, so null here means that memory ran out.
    if (set == nullptr) return nullptr;
    const MMS::PLUGIN_ADDR_INFO* top = nullptr;
    if (KLIB_FAILED(set->initialize(wrapper)) || (top = set->getAddr(0)) == nullptr || top->levels == 0) {
        delete set;
        return nullptr;
    }
    return set;
}

}  // namespace

OrvaneMuteLinkMixingAddressSetCh::OrvaneMuteLinkMixingAddressSetCh(MMS_CATEGORY category)
    : OrvaneMMSTableAddressSet(category, category <= MMS_CATEGORY_FXRTN ? kChSet[category] : kNoSet, 3) {}

// The category doubles as the row number in kChSet, so anything above MMS_CATEGORY_FXRTN is
// refused before a path is converted.
kerr_t OrvaneMuteLinkMixingAddressSetCh::initialize(MMS::CollectionWrapper* wrapper) {
    if (getCategory() > MMS_CATEGORY_FXRTN) return kFail;
    return OrvaneMMSTableAddressSet::initialize(wrapper);
}

OrvaneMuteLinkMixingAddressSetDCA::OrvaneMuteLinkMixingAddressSetDCA()
    : OrvaneMMSTableAddressSet(MMS_CATEGORY_DCA, kDCASet, 2) {}
OrvaneMuteLinkSetupAddressSetMuteMaster::OrvaneMuteLinkSetupAddressSetMuteMaster()
    : OrvaneMMSTableAddressSet(MMS_CATEGORY_MUTEMASTER, kMasterSet, 2) {}
OrvaneMuteLinkSetupAddressSetMuteSafe::OrvaneMuteLinkSetupAddressSetMuteSafe()
    : OrvaneMMSTableAddressSet(MMS_CATEGORY_MUTESAFE, kSafeSet, 4) {}

// ------------------------------------------------------------------ abstract

kerr_t OrvaneMuteLinkAbstract::initialize() {
    // The wrapper and the fields must both be set before this call. A path that cannot be set is
    // not reported here; readSwitch and writeSwitch fail later if its address is unresolved.
    if (getCollectionWrapper() == nullptr || m_Fields == nullptr) return kFail;
    for (unsigned int k = 0; k < KIND_NUM; ++k)
        for (unsigned int r = 0; r < MUTELINK_ADDR_NUM; ++r) {
            const std::string path = std::string(kMuteRows[r].prefix) + (kMuteRows[r].perKind ? kKindName[k] : "") +
                                     kMuteRows[r].suffix;
            (void)m_Addr[k][r].setAddress(m_Fields, kMuteRows[r].field, kMuteRows[r].root, path.c_str());
        }
    return 0;
}

// Compares the first node id only, so every parameter below the same collection matches. The
// handlers then single out the exact parameter with isEqualAddress.
bool OrvaneMuteLinkAbstract::isTargetAddressSet(const OrvaneMMSPluginAddressSet* set, const MMS_FAST_ADDR& address) {
    const MMS::PLUGIN_ADDR_INFO* top = set != nullptr ? set->getAddr(0) : nullptr;
    return top != nullptr && top->levels != 0 && address.levels != 0 && address.ids != nullptr &&
           top->nodeIndices[0] == address.ids[0];
}

unsigned int OrvaneMuteLinkAbstract::channelCount(unsigned int kind) {
    MMSFUNC::IConsoleIdentity* identity = MMSFUNC::getConsoleIdentity();
    // Without a console identity the count is 0, and the loops over channels skip the kind.
    if (identity == nullptr) return 0;
    static const MMSFUNC::IConsoleIdentity::ChCount kinds[KIND_NUM] = {MMSFUNC::IConsoleIdentity::COUNT_INPUT_ALL,
                                                                      MMSFUNC::IConsoleIdentity::COUNT_STIN,
                                                                      MMSFUNC::IConsoleIdentity::COUNT_FXRTN};
    return kind < KIND_NUM ? identity->getChNum(kinds[kind], false) : 0;
}

unsigned int OrvaneMuteLinkAbstract::dcaCount() {
    MMSFUNC::IConsoleIdentity* identity = MMSFUNC::getConsoleIdentity();
    return identity != nullptr ? identity->getChNum(MMSFUNC::IConsoleIdentity::COUNT_DCA, false) : 0;
}

// i0 and i1 are the indices of the first two levels. Assignment rows take the channel first and
// the group or DCA second, but MUTELINK_TEMP_OFF takes 0 first and the channel second. On failure
// *on keeps the value the caller gave it.
bool OrvaneMuteLinkAbstract::readSwitch(unsigned int kind, MUTELINK_ADDR row, unsigned int i0, unsigned int i1,
                                        bool* on) {
    if (kind >= KIND_NUM) return false;
    const MMSFUNC::MMSAddress& a = m_Addr[kind][row];
    if (!a.isResolved()) return false;
    const unsigned int at[5] = {i0, i1, 0, 0, 0};
    KVariant v;
    if (KLIB_FAILED(a.field()->getPrmFast(&v, nullptr, a.root(), a.fastAddress(), at, a.levelNum(), 0, 0)))
        return false;
    *on = isOn(v);
    return true;
}

kerr_t OrvaneMuteLinkAbstract::writeSwitch(unsigned int kind, MUTELINK_ADDR row, unsigned int i0, unsigned int i1,
                                           int32_t value) {
    if (kind >= KIND_NUM) return kFail;
    const MMSFUNC::MMSAddress& a = m_Addr[kind][row];
    if (!a.isResolved()) return kFail;
    const unsigned int at[5] = {i0, i1, 0, 0, 0};
    // An ordinary write: the root's plug-in runs again, nested.
    const kerr_t r =
        a.field()->setPrmFast(KVariant(value), a.root(), a.fastAddress(), at, a.levelNum(), 0, 1, 0, 0, 0, nullptr);
    // Any success becomes 0, so execute reports 0 even after it has written something.
    return KLIB_FAILED(r) ? kFail : 0;
}

// On false the arrays may be only partly filled, so callers must not use them.
bool OrvaneMuteLinkAbstract::readGroups(unsigned int kind, unsigned int ch, bool masters[MUTE_GROUP_NUM],
                                        bool assigned[MUTE_GROUP_NUM]) {
    for (unsigned int g = 0; g < MUTE_GROUP_NUM; ++g)
        if (!readSwitch(kind, MUTELINK_MUTE_MASTER, g, 0, &masters[g]) ||
            !readSwitch(kind, MUTELINK_MUTE_ASSIGN, ch, g, &assigned[g]))
            return false;
    return true;
}

kerr_t OrvaneMuteLinkAbstract::clearMuteTempOff(unsigned int kind, unsigned int ch) {
    if (kind >= KIND_NUM) return kFail;
    bool flagged = false;
    // Reading first avoids a needless write and the nested plug-in run that comes with it. A flag
    // that cannot be read is treated as not set.
    if (!readSwitch(kind, MUTELINK_TEMP_OFF, 0, ch, &flagged) || !flagged) return 0;
    return writeSwitch(kind, MUTELINK_TEMP_OFF, 0, ch, 0);
}

// Tells whether a mute group still mutes the channel once the current change counts. written is
// the row that changed, index its group, and value replaces what the store holds for it, so the
// answer does not depend on whether the store already has the new value. With master 0 going off
// and the channel in groups 0 and 1, the result is true only if master 1 is on.
bool OrvaneMuteLinkAbstract::isMuteExistInMuteGroup(unsigned int kind, unsigned int ch, unsigned int written,
                                                    unsigned int index, const KVariant& value) {
    if (kind >= KIND_NUM) return false;
    bool safe = false;
    if (written == MUTELINK_MUTE_SAFE)
        safe = isOn(value);
    else
        (void)readSafe(kind, ch, &safe);
    // A safe channel is out of reach of the mute groups, whatever their masters say.
    if (safe) return false;
    bool masters[MUTE_GROUP_NUM], assigned[MUTE_GROUP_NUM];
    if (!readGroups(kind, ch, masters, assigned)) return false;
    // index can also be a DCA number, which may lie beyond the mute groups; the bound protects the
    // arrays, and neither row test matches then.
    if (index < MUTE_GROUP_NUM) {
        if (written == MUTELINK_MUTE_ASSIGN) assigned[index] = isOn(value);
        if (written == MUTELINK_MUTE_MASTER) masters[index] = isOn(value);
    }
    for (unsigned int g = 0; g < MUTE_GROUP_NUM; ++g)
        if (masters[g] && assigned[g]) return true;
    return false;
}

// The DCA counterpart of isMuteExistInMuteGroup, with the same override by value. A DCA mutes
// while its switch is off, hence the inverted off array: if DCA 2 is written to 1, off[2] becomes
// false and only another DCA that is off and assigned can still give true.
bool OrvaneMuteLinkAbstract::isMuteExistInDCAGroup(unsigned int kind, unsigned int ch, unsigned int written,
                                                   unsigned int index, const KVariant& value) {
    const unsigned int dcas = dcaCount();
    if (kind >= KIND_NUM || dcas == 0) return false;
    std::vector<bool> off(dcas), assigned(dcas);
    for (unsigned int d = 0; d < dcas; ++d) {
        bool on = false, a = false;
        if (!readSwitch(kind, MUTELINK_DCA_ON, d, 0, &on) || !readSwitch(kind, MUTELINK_DCA_ASSIGN, ch, d, &a))
            return false;
        off[d] = !on;
        assigned[d] = a;
    }
    // Mute safe does not protect from a DCA.
    if (index < dcas) {
        if (written == MUTELINK_DCA_ON) off[index] = !isOn(value);
        if (written == MUTELINK_DCA_ASSIGN) assigned[index] = isOn(value);
    }
    for (unsigned int d = 0; d < dcas; ++d)
        if (off[d] && assigned[d]) return true;
    return false;
}

// Called when one mute is lifted. Only a flagged channel is touched, and only if neither a mute
// group nor a DCA still mutes it: with the channel in groups 0 and 1 and both masters on, turning
// master 0 off leaves the flag as it is.
kerr_t OrvaneMuteLinkAbstract::muteTempOffToChannelOn(unsigned int kind, unsigned int ch, unsigned int written,
                                                      unsigned int index, const KVariant& value) {
    if (kind >= KIND_NUM) return kFail;
    bool flagged = false;
    if (!readSwitch(kind, MUTELINK_TEMP_OFF, 0, ch, &flagged) || !flagged) return 0;
    if (isMuteExistInMuteGroup(kind, ch, written, index, value) ||
        isMuteExistInDCAGroup(kind, ch, written, index, value))
        return 0;
    // The last mute went away: the channel stays on without the flag.
    if (KLIB_FAILED(writeSwitch(kind, MUTELINK_TEMP_OFF, 0, ch, 0))) return kFail;
    bool on = false;
    // Read after the flag is cleared and written only when off, so a channel that is already on
    // causes no second nested run.
    if (!readSwitch(kind, MUTELINK_CH_ON, ch, 0, &on)) return kFail;
    if (!on && KLIB_FAILED(writeSwitch(kind, MUTELINK_CH_ON, ch, 0, 1))) return kFail;
    return 0;
}

// -------------------------------------------------------------------- Mixing

OrvaneMuteLinkMixing::~OrvaneMuteLinkMixing() {
    for (OrvaneMMSTableAddressSet* s : m_ChSets) delete s;
    delete m_DCASet;
}

kerr_t OrvaneMuteLinkMixing::initialize() {
    if (KLIB_FAILED(OrvaneMuteLinkAbstract::initialize())) return kFail;
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    kerr_t result = 0;
    for (unsigned int k = 0; k < KIND_NUM; ++k) {
        // A repeated call keeps the sets that exist and retries only the missing ones. One failing
        // kind does not stop the others, but the result is then kFail.
        if (m_ChSets[k] != nullptr) continue;
        m_ChSets[k] = made(new (std::nothrow) OrvaneMuteLinkMixingAddressSetCh((MMS_CATEGORY)k), wrapper);
        if (m_ChSets[k] == nullptr) result = kFail;
    }
    if (m_DCASet == nullptr) m_DCASet = made(new (std::nothrow) OrvaneMuteLinkMixingAddressSetDCA(), wrapper);
    if (m_DCASet == nullptr) result = kFail;
    return result;
}

kerr_t OrvaneMuteLinkMixing::execute(const KVariant& value, const KVariant&, unsigned int level,
                                     const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || call == nullptr || address.indices == nullptr ||
        getCollectionWrapper() == nullptr)
        return kFail;
    // isTargetAddressSet rejects a null set, so the handlers may use theirs without a check. An
    // address of any other collection ends with 0.
    if (isTargetAddressSet(m_DCASet, address)) return executeDCA(address, value);
    for (unsigned int k = 0; k < KIND_NUM; ++k)
        if (isTargetAddressSet(m_ChSets[k], address)) return executeCh(k, address, value);
    return 0;
}

// A changed assignment matters only while the group's master is on and the channel is not safe;
// otherwise the group does not mute the channel before or after the change.
bool OrvaneMuteLinkMixing::isMuteCandidateForMuteAssign(unsigned int kind, unsigned int ch, unsigned int group) {
    if (kind >= KIND_NUM || group >= MUTE_GROUP_NUM) return false;
    bool safe = false, master = false;
    if (readSafe(kind, ch, &safe) && safe) return false;
    return readSwitch(kind, MUTELINK_MUTE_MASTER, group, 0, &master) && master;
}

bool OrvaneMuteLinkMixing::isMuteCandidateForDCAAssign(unsigned int kind, unsigned int dca) {
    bool on = true;
    return kind < KIND_NUM && readSwitch(kind, MUTELINK_DCA_ON, dca, 0, &on) && !on;
}

kerr_t OrvaneMuteLinkMixing::executeCh(unsigned int kind, const MMS_FAST_ADDR& address, const KVariant& value) {
    if (address.ids == nullptr || address.indices == nullptr || kind >= KIND_NUM) return kFail;
    const OrvaneMMSTableAddressSet* set = m_ChSets[kind];
    // The assignments need two indices, the channel and the group or DCA, so shallower addresses
    // stop before indices[1] is read.
    if (set->isEqualAddress(0, address.ids, address.levels) || address.levels < 2) return 0;
    const unsigned int ch = address.indices[0];
    const unsigned int index = address.indices[1];
    if (set->isEqualAddress(1, address.ids, address.levels)) {
        if (!isMuteCandidateForMuteAssign(kind, ch, index)) return 0;
        // With master 1 on, putting channel 5 into group 1 starts a mute and clears its flag;
        // taking it out may end the last mute.
        return isOn(value) ? clearMuteTempOff(kind, ch)
                           : muteTempOffToChannelOn(kind, ch, MUTELINK_MUTE_ASSIGN, index, value);
    }
    if (set->isEqualAddress(2, address.ids, address.levels)) {
        // No look at the mute safe here, since it does not shield a channel from a DCA. A DCA that
        // is on mutes nothing, so its assignment can change without effect.
        bool on = false;
        if (!readSwitch(kind, MUTELINK_DCA_ON, index, 0, &on)) return kFail;
        if (on) return 0;
        return isOn(value) ? clearMuteTempOff(kind, ch)
                           : muteTempOffToChannelOn(kind, ch, MUTELINK_DCA_ASSIGN, index, value);
    }
    return 0;
}

kerr_t OrvaneMuteLinkMixing::executeDCA(const MMS_FAST_ADDR& address, const KVariant& value) {
    if (address.ids == nullptr || address.indices == nullptr) return kFail;
    if (!m_DCASet->isEqualAddress(1, address.ids, address.levels)) return 0;
    const unsigned int dca = address.indices[0];
    for (unsigned int k = 0; k < KIND_NUM; ++k) {
        const unsigned int count = channelCount(k);
        if (count == 0) continue;
        // The assignments of a kind are collected before its first write, because each write runs
        // the plug-in again, nested. A failed read thus stops this kind before it is written,
        // though earlier kinds may already be done.
        std::vector<bool> assigned(count);
        for (unsigned int c = 0; c < count; ++c) {
            bool a = false;
            if (!readSwitch(k, MUTELINK_DCA_ASSIGN, c, dca, &a)) return kFail;
            assigned[c] = a;
        }
        for (unsigned int c = 0; c < count; ++c) {
            if (!assigned[c]) continue;
            // The sense is the reverse of a mute master's: on lifts the mute, off starts it.
            const kerr_t r = isOn(value) ? muteTempOffToChannelOn(k, c, MUTELINK_DCA_ON, dca, value)
                                         : clearMuteTempOff(k, c);
            if (KLIB_FAILED(r)) return kFail;
        }
    }
    return 0;
}

// --------------------------------------------------------------------- Setup

OrvaneMuteLinkSetup::~OrvaneMuteLinkSetup() {
    delete m_MasterSet;
    delete m_SafeSet;
}

kerr_t OrvaneMuteLinkSetup::initialize() {
    if (KLIB_FAILED(OrvaneMuteLinkAbstract::initialize())) return kFail;
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    // Both sets are tried even if the first fails, and a repeated call builds only what is
    // missing.
    if (m_MasterSet == nullptr)
        m_MasterSet = made(new (std::nothrow) OrvaneMuteLinkSetupAddressSetMuteMaster(), wrapper);
    if (m_SafeSet == nullptr) m_SafeSet = made(new (std::nothrow) OrvaneMuteLinkSetupAddressSetMuteSafe(), wrapper);
    return m_MasterSet != nullptr && m_SafeSet != nullptr ? 0 : kFail;
}

kerr_t OrvaneMuteLinkSetup::execute(const KVariant& value, const KVariant&, unsigned int level,
                                    const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || call == nullptr || address.indices == nullptr ||
        getCollectionWrapper() == nullptr)
        return kFail;
    if (isTargetAddressSet(m_MasterSet, address)) return executeMuteMaster(address, value);
    if (isTargetAddressSet(m_SafeSet, address)) return executeMuteSafe(address, value);
    return 0;
}

// Leaves the channel's own mute safe out on purpose of the caller: it asks whether a group would
// mute the channel if it were not safe.
bool OrvaneMuteLinkSetup::isMuteCandidateForMuteSafe(unsigned int kind, unsigned int ch) {
    if (kind >= KIND_NUM) return false;
    bool masters[MUTE_GROUP_NUM], assigned[MUTE_GROUP_NUM];
    if (!readGroups(kind, ch, masters, assigned)) return false;
    for (unsigned int g = 0; g < MUTE_GROUP_NUM; ++g)
        if (masters[g] && assigned[g]) return true;
    return false;
}

kerr_t OrvaneMuteLinkSetup::executeMuteMaster(const MMS_FAST_ADDR& address, const KVariant& value) {
    if (address.ids == nullptr || address.indices == nullptr) return kFail;
    if (!m_MasterSet->isEqualAddress(1, address.ids, address.levels)) return 0;
    const unsigned int group = address.indices[0];
    for (unsigned int k = 0; k < KIND_NUM; ++k) {
        const unsigned int count = channelCount(k);
        if (count == 0) continue;
        // Assignments and safes are read for the whole kind before any flag is written, as in
        // executeDCA, so nested runs cannot alter the selection halfway.
        std::vector<bool> assigned(count), safe(count);
        for (unsigned int c = 0; c < count; ++c) {
            bool a = false, s = false;
            if (!readSwitch(k, MUTELINK_MUTE_ASSIGN, c, group, &a) || !readSafe(k, c, &s)) return kFail;
            assigned[c] = a;
            safe[c] = s;
        }
        for (unsigned int c = 0; c < count; ++c) {
            // A master has no effect on a safe channel, so its flag stays as it is.
            if (safe[c] || !assigned[c]) continue;
            // When the master goes off, its new value is passed along so that this group no longer
            // counts as a mute, while other groups and the DCAs still do.
            const kerr_t r = isOn(value) ? clearMuteTempOff(k, c)
                                         : muteTempOffToChannelOn(k, c, MUTELINK_MUTE_MASTER, group, value);
            if (KLIB_FAILED(r)) return kFail;
        }
    }
    return 0;
}

kerr_t OrvaneMuteLinkSetup::executeMuteSafe(const MMS_FAST_ADDR& address, const KVariant& value) {
    if (address.ids == nullptr || address.indices == nullptr) return kFail;
    if (m_SafeSet->isEqualAddress(0, address.ids, address.levels)) return 0;
    // KIND_NUM stands for no match. MuteSafe/StInChannel/On is slot 2 and so gives kind 1.
    unsigned int kind = KIND_NUM;
    for (unsigned int k = 0; k < KIND_NUM; ++k)
        if (m_SafeSet->isEqualAddress((int)k + 1, address.ids, address.levels)) kind = k;
    if (kind == KIND_NUM || address.levels < 2) return 0;
    // The channel is the second index here, not the first as in the assignment addresses, hence
    // the demand for two levels.
    const unsigned int ch = address.indices[1];
    if (!isMuteCandidateForMuteSafe(kind, ch)) return 0;
    // Turning the safe on takes the channel out of its groups, which lifts their mute, though a
    // DCA may still hold it. Turning it off puts the channel back under a group that mutes it, so
    // the flag is cleared.
    return isOn(value) ? muteTempOffToChannelOn(kind, ch, MUTELINK_MUTE_SAFE, 0, value) : clearMuteTempOff(kind, ch);
}

}  // namespace ORVANE
