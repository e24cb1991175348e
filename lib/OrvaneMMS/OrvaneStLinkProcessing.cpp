/*
 * Keeps the analog gains of ports that feed linked input channels moving together, and stores the
 * gain difference of each pair as an offset. initialize() has to succeed first, because it builds
 * the address set that execute() compares written addresses with. execute() passes a gain write to
 * the built-in or the slot path; both write the port, then work from the gains read back, moving
 * the partners or storing a new offset. onMakePair() zeroes the offsets and copies gains while
 * m_Active is off, so that its own writes are ignored by execute().
 */
#include "OrvaneMMS/OrvaneStLinkProcessing.h"

#include <algorithm>
#include <new>

#include "MMS/CollectionWrapper.h"
#include "MMS/IField.h"
#include "MMS/ILinkPlugin.h"
#include "MMSFunc/ProductIdentity.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

namespace ORVANE {

namespace {

// A slot gain written under either of these two writer marks refreshes the pair's offset and
// leaves the partner's gain alone; see updateSlotAnalogGain().
constexpr unsigned char kOptionSyncA = 0xA0;
constexpr unsigned char kOptionSyncB = 0xB0;
constexpr unsigned int kLimited = 0x200;
// Slot ports 62 and 63 belong to stereo-in channels 2 and 3, so this base is added or subtracted
// to convert between them.
constexpr unsigned int kStInSlotBase = 60;

// std::unique drops only neighbouring repeats, so the sort has to come first: {5, 2, 5} becomes
// {2, 5, 5} and then {2, 5}.
void sortUnique(std::vector<unsigned int>* list) {
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
}

}  // namespace

// ------------------------------------------------------------ address set
OrvaneStLinkAddressSetProcessing::OrvaneStLinkAddressSetProcessing()
    : OrvaneMMSPluginAddressSet(MMS_CATEGORY_GAIN_PROCESSING),
      m_Entries{{"BuiltIn/InputPort/HeadAmp/Gain", {0, 0, 0, 0, 0}, 0, 0},
                {"Slot/InputPort/HeadAmp/Gain", {0, 0, 0, 0, 0}, 0, 0}},
      m_Slots{nullptr, nullptr} {}

kerr_t OrvaneStLinkAddressSetProcessing::initialize(MMS::CollectionWrapper*) { return MMSLINK_E_GENERAL; }

kerr_t OrvaneStLinkAddressSetProcessing::initialize(MMS::IField* field) {
    (void)setAddrListResource(m_Slots, SLOT_NUM);
    const kerr_t r = convertFastAddr(field, "Processing", m_Entries, SLOT_NUM);
    if (KLIB_FAILED(r)) return r;
    // An entry that is not marked valid is passed over and does not fail the set, so one gain can
    // work without the other.
    for (int i = 0; i < SLOT_NUM; ++i)
        if (m_Entries[i].valid) (void)registAddr(i, &m_Entries[i]);
    return 0;
}

// --------------------------------------------------------------------- node
OrvaneStLinkProcessing::OrvaneStLinkProcessing(MMSFUNC::FieldCollection* fields, MMS::IField* processing,
                                               OrvaneMMSStLinkInfo* info)
    : m_Fields(fields), m_Processing(processing), m_Info(info), m_Set(nullptr), m_Active(true) {}

// The address set is the one pointer owned here; the fields, the processing field and the link
// info are borrowed and must outlive the node.
OrvaneStLinkProcessing::~OrvaneStLinkProcessing() { delete m_Set; }

// Builds and initialises the new address set before deleting the old one, so a failure up to that
// point leaves the node as it was and a repeated call does not leak.
kerr_t OrvaneStLinkProcessing::initialize() {
    if (m_Fields == nullptr || m_Processing == nullptr) return MMSLINK_E_GENERAL;
    OrvaneStLinkAddressSetProcessing* set = new (std::nothrow) OrvaneStLinkAddressSetProcessing();
    if (set == nullptr) return MMSLINK_E_GENERAL;
    if (KLIB_FAILED(set->initialize(m_Processing))) {
        delete set;
        return MMSLINK_E_GENERAL;
    }
    delete m_Set;
    m_Set = set;
    const struct {
        MMSFUNC::MMSAddress* address;
        unsigned int field;
        const char* path;
        bool thisPlatformOnly;
    } rows[] = {
        {&m_InputGainUnlink, 6, "InputChannel/GainUnlink", false},
        {&m_InputBuiltInOffset, 0, "InputChannel/BuiltIn/InputPort/GainOffset", false},
        {&m_InputSlotOffset, 0, "InputChannel/Slot/InputPort/GainOffset", false},
        {&m_StInGainUnlink, 6, "StInChannel/GainUnlink", false},
        {&m_StInSlotOffset, 0, "StInChannel/Slot/InputPort/GainOffset", false},
        {&m_FxRtnGainUnlink, 6, "FxRtnChannel/GainUnlink", true},
        {&m_PatchSelect, 0, "InputChannel/Patch/Select", false},
        {&m_HAControl, 3, "HAControl/On", false},
    };
    const bool thisPlatform = MMSFUNC::isThisPlatform(MMSFUNC::currentProductType());
    for (const auto& r : rows) {
        // On other products this row is skipped instead of failing, so initialize() can still
        // succeed there with that address left unset.
        if (r.thisPlatformOnly && !thisPlatform) continue;
        if (KLIB_FAILED(r.address->setAddress(m_Fields, r.field, nullptr, r.path))) return MMSLINK_E_GENERAL;
    }
    // The offsets follow the gains whatever the current user may edit.
    m_InputBuiltInOffset.ignoreUserLevelRestriction();
    m_InputSlotOffset.ignoreUserLevelRestriction();
    m_StInSlotOffset.ignoreUserLevelRestriction();
    return 0;
}

unsigned int OrvaneStLinkProcessing::getMaxInputChannelNum() {
    switch (MMSFUNC::currentProductType()) {
    case 1:
    case 2: return 40;
    case 3:
    case 4: return 32;
    default: return 16;
    }
}

// Read with getMaxInputChannelNum(), this tells which ports feed two channels. Product 1 has 40
// channels on 32 ports, so ports 0 to 7 are shared; product 2 has 40 on 24, so ports 0 to 15 are;
// products 3 and 4 share all 16; the default shares none.
unsigned int OrvaneStLinkProcessing::builtIn_getMaxPortNum() {
    switch (MMSFUNC::currentProductType()) {
    case 1: return 32;
    case 2: return 24;
    default: return 16;
    }
}

// Channels past the last port start again at port 0: on product 2, channel 30 uses port 30 - 24 =
// 6. One subtraction is enough because no product here has more than twice as many channels as
// ports.
unsigned int OrvaneStLinkProcessing::builtIn_getPortId(unsigned int ch) {
    const unsigned int b = builtIn_getMaxPortNum();
    return ch < b ? ch : ch - b;
}

// The inverse of builtIn_getPortId(), with up to two channels per port. On product 2, port 6 gives
// {6, 30}, while port 20 gives {20} because channel 44 does not exist.
std::vector<unsigned int> OrvaneStLinkProcessing::builtIn_getInputChannels(unsigned int port) {
    const unsigned int n = getMaxInputChannelNum();
    std::vector<unsigned int> channels;
    if (port < n) channels.push_back(port);
    if (port + builtIn_getMaxPortNum() < n) channels.push_back(port + builtIn_getMaxPortNum());
    return channels;
}

unsigned int OrvaneStLinkProcessing::slot_getPortId(STLINK_CHANNEL_CATEGORY category, unsigned int ch) {
    return category == STLINK_CH_STIN ? ch + kStInSlotBase : ch;
}

// The inverse of slot_getPortId(). Ports 40 to 61 and those above 63 are refused, and the outputs
// are then left untouched.
kerr_t OrvaneStLinkProcessing::slot_getChannelInfo(unsigned int port, STLINK_CHANNEL_CATEGORY* category,
                                                   unsigned int* ch) {
    if (category == nullptr || ch == nullptr) return MMSLINK_E_GENERAL;
    if (port < 40) {
        *category = STLINK_CH_INPUT;
        *ch = port;
        return 0;
    }
    if (port == 62 || port == 63) {
        *category = STLINK_CH_STIN;
        *ch = port - kStInSlotBase;
        return 0;
    }
    return MMSLINK_E_GENERAL;
}

// A patch that cannot be read as a number becomes 3. The callers here test for 0, so such a
// channel is left out of the linked ports.
unsigned int OrvaneStLinkProcessing::getPatchSelect(unsigned int ch) {
    bool ok = false;
    const unsigned int v = OrvaneMMSLinkUtility::getValue(m_PatchSelect, 0, ch).toUInt32(&ok);
    return ok ? v : 3;
}

// Takes a channel or a port, since both reduce to the same port, and collects the pairs of the
// channels that port feeds. On product 2 with 6/7 and 30/31 paired, 6 gives {6, 7, 30, 31}. The
// result is empty if neither channel is paired.
std::vector<unsigned int> OrvaneStLinkProcessing::builtIn_getChainedInputChannels(unsigned int x) {
    std::vector<unsigned int> chained;
    if (m_Info == nullptr) return chained;
    const unsigned int n = getMaxInputChannelNum();
    auto follow = [&](unsigned int start) {
        if (start >= n || !isPaired(start)) return;
        std::vector<unsigned int> work{start};
        while (!work.empty()) {
            const unsigned int k = work.back();
            work.pop_back();
            for (unsigned int m : {k, m_Info->getPairId(STLINK_CH_INPUT, k)}) {
                // A channel already collected is not queued again; without this the two sides of a
                // pair would queue each other for ever.
                if (std::find(chained.begin(), chained.end(), m) != chained.end()) continue;
                chained.push_back(m);
                if (isPaired(m)) work.push_back(m);
            }
        }
    };
    const unsigned int c = builtIn_getPortId(x);
    follow(c);
    if (c + builtIn_getMaxPortNum() < n) follow(c + builtIn_getMaxPortNum());
    sortUnique(&chained);
    return chained;
}

// Builds the sets of built-in ports tied together by pairs whose two channels both have patch
// select 0, and returns the set holding the port. A port in no such pair gives an empty group and
// still returns 0, which onMakePair() takes as nothing to copy.
kerr_t OrvaneStLinkProcessing::getInputPortIdGroup(unsigned int port, std::vector<unsigned int>* group) {
    if (m_Info == nullptr || group == nullptr) return MMSLINK_E_GENERAL;
    group->clear();
    std::vector<std::vector<unsigned int>> groups;
    const unsigned int n = getMaxInputChannelNum();
    // The partner is taken to be channel i + 1, so the loop stops one short of the last channel.
    for (unsigned int i = 0; i + 1 < n; ++i) {
        if (m_Info->getType(STLINK_CH_INPUT, i) != STLINK_FIRST || getPatchSelect(i) != 0 ||
            getPatchSelect(i + 1) != 0)
            continue;
        std::vector<unsigned int> joined{builtIn_getPortId(i), builtIn_getPortId(i + 1)};
        // Merge every group that shares a port with this pair.
        for (auto it = groups.begin(); it != groups.end();) {
            // One pass is enough although joined grows: the groups kept so far share no port with
            // each other, so a merged group cannot bring in a port of one already passed over.
            const bool shares = std::any_of(it->begin(), it->end(), [&](unsigned int q) {
                return std::find(joined.begin(), joined.end(), q) != joined.end();
            });
            if (shares) {
                joined.insert(joined.end(), it->begin(), it->end());
                it = groups.erase(it);
            } else {
                ++it;
            }
        }
        groups.push_back(joined);
    }
    for (auto& g : groups) {
        if (std::find(g.begin(), g.end(), port) == g.end()) continue;
        sortUnique(&g);
        *group = g;
    }
    return 0;
}

// The port goes in the second index level, the same place where execute() finds it in a written
// address.
bool OrvaneStLinkProcessing::readGain(int slot, unsigned int port, MMS::MMS_PLUGIN_STRUCT* call, KVariant* out) {
    const unsigned int at[5] = {0, port, 0, 0, 0};
    return OrvaneMMSSlotAccess::read(getCollectionWrapper(), m_Set->getAddr(slot), at, call, out);
}

// status receives the raw result of the write, including flag bits on success. It is not touched
// when the wrapper or the address is missing, so the caller has to set it beforehand.
bool OrvaneStLinkProcessing::writeGain(int slot, unsigned int port, MMS::MMS_PLUGIN_STRUCT* call,
                                       const KVariant& value, kerr_t* status) {
    const MMS::PLUGIN_ADDR_INFO* at = m_Set->getAddr(slot);
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr || at == nullptr || at->levels == 0) return false;
    const unsigned int indices[5] = {0, port, 0, 0, 0};
    const kerr_t r = wrapper->setPrm(value, 0, at->nodeIndices, indices, at->levels, call);
    if (status != nullptr) *status = r;
    return KLIB_SUCCEEDED(r);
}

// portA must be the port of ch and portB that of pair. The offset is second minus first and is
// stored under the second channel, whichever side was written: with the first at 10 and the second
// at 13, both sides give 3.
kerr_t OrvaneStLinkProcessing::updateGainOffset(unsigned int ch, unsigned int pair, unsigned int portA,
                                                unsigned int portB, int slot, MMS::MMS_PLUGIN_STRUCT* call,
                                                const MMSFUNC::MMSAddress& offsetAddress,
                                                STLINK_CHANNEL_CATEGORY category, unsigned int* changes) {
    if (call == nullptr || changes == nullptr || m_Info == nullptr) return MMSLINK_E_GENERAL;
    KVariant a, b;
    if (!readGain(slot, portA, call, &a) || !readGain(slot, portB, call, &b)) return MMSLINK_E_GENERAL;
    const bool chIsSecond = m_Info->getType(category, ch) == STLINK_SECOND;
    const unsigned int second = chIsSecond ? ch : pair;
    const int32_t offset = chIsSecond ? a.toInt32() - b.toInt32() : b.toInt32() - a.toInt32();
    if (KLIB_FAILED(OrvaneMMSLinkUtility::setValue(KVariant(offset), offsetAddress, 0, second, call->writerMark)))
        return MMSLINK_E_GENERAL;
    ++*changes;
    return 0;
}

// Writes the port, spreads its gain to the tied ports unless a channel in the chain is unlinked,
// then recalculates the offsets of the pairs on this port. Failed writes are not returned as
// errors; they are just missing from the change count.
kerr_t OrvaneStLinkProcessing::updateBuiltInAnalogGain(const KVariant& value, unsigned int port,
                                                       MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    if (call == nullptr || changes == nullptr || getCollectionWrapper() == nullptr || m_Info == nullptr)
        return MMSLINK_E_GENERAL;
    const int slot = OrvaneStLinkAddressSetProcessing::SLOT_BUILTIN_GAIN;
    if (writeGain(slot, port, call, value)) ++*changes;
    // The followers are worked out from the gain the port now holds, which may differ from the
    // requested value.
    KVariant gain;
    if (!readGain(slot, port, call, &gain)) return MMSLINK_E_GENERAL;

    // One unlinked channel among those chained to this port is enough to keep all the other ports
    // where they are.
    bool unlinked = false;
    for (unsigned int ch : builtIn_getChainedInputChannels(port))
        if (OrvaneMMSLinkUtility::getValue(m_InputGainUnlink, 0, ch) == OrvaneMMSLinkConstants::get(LINK_SWITCH_ON))
            unlinked = true;

    if (!unlinked) {
        // The ports tied to this one through pairs patched alike, each at its
        // pair's offset from the port it is reached from.
        std::map<unsigned int, int32_t> gains{{port, gain.toInt32()}};
        // A breadth-first walk over ports: each port reached is given its gain, then its own pairs
        // are looked at in turn.
        std::vector<unsigned int> work{port};
        std::vector<unsigned int> followers;
        while (!work.empty()) {
            const unsigned int from = work.front();
            work.erase(work.begin());
            for (unsigned int e : builtIn_getInputChannels(from)) {
                if (!isPaired(e) || getPatchSelect(e) != 0) continue;
                const unsigned int partner = m_Info->getPairId(STLINK_CH_INPUT, e);
                const unsigned int q = builtIn_getPortId(partner);
                // The gains map also marks visited ports. This ends loops, such as port 7 leading
                // back to port 6, and keeps the first gain found for a port.
                if (gains.count(q) != 0) continue;
                const bool first = m_Info->getType(STLINK_CH_INPUT, e) == STLINK_FIRST;
                const int32_t offset =
                    OrvaneMMSLinkUtility::getValue(m_InputBuiltInOffset, 0, first ? partner : e).toInt32();
                // The offset counts from first to second, so it is added in that direction and
                // subtracted in the other. With offset 3, a first at 20 puts the second at 23, and
                // a second at 23 puts the first at 20.
                gains[q] = first ? gains[from] + offset : gains[from] - offset;
                followers.push_back(q);
                work.push_back(q);
            }
        }
        for (unsigned int q : followers) {
            // Starts at 0 because writeGain() may return without setting it, and an old value
            // could look like a range stop.
            kerr_t status = 0;
            if (writeGain(slot, q, call, KVariant(gains[q]), &status)) ++*changes;
            // A follower the range stopped: the offsets keep their values.
            if (status >= 0 && (status & kLimited) != 0) return 0;
        }
    }
    // Reached after an unlinked write, where the offset takes up the new difference, and after a
    // linked move in which no follower was stopped.
    for (unsigned int e : builtIn_getInputChannels(port)) {
        if (!isPaired(e)) continue;
        const unsigned int partner = m_Info->getPairId(STLINK_CH_INPUT, e);
        (void)updateGainOffset(e, partner, builtIn_getPortId(e), builtIn_getPortId(partner), slot, call,
                               m_InputBuiltInOffset, STLINK_CH_INPUT, changes);
    }
    return 0;
}

// A slot port feeds one channel, so there is at most one partner and no chain to follow. The port
// itself is written first; the partner then either moves by the stored offset or stays while the
// offset is recalculated.
kerr_t OrvaneStLinkProcessing::updateSlotAnalogGain(const KVariant& value, unsigned int port,
                                                    MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    if (call == nullptr || changes == nullptr || getCollectionWrapper() == nullptr || m_Info == nullptr)
        return MMSLINK_E_GENERAL;
    STLINK_CHANNEL_CATEGORY category = STLINK_CH_NONE;
    unsigned int ch = 0;
    if (KLIB_FAILED(slot_getChannelInfo(port, &category, &ch))) return MMSLINK_E_GENERAL;
    // The port of a channel without a link is not written here, and the change count stays as it
    // was.
    if (!m_Info->isLink(category, ch)) return 0;
    const unsigned int partner = m_Info->getPairId(category, ch);
    const unsigned int partnerPort = slot_getPortId(category, partner);
    const bool stin = category == STLINK_CH_STIN;
    const MMSFUNC::MMSAddress& offsetAddress = stin ? m_StInSlotOffset : m_InputSlotOffset;
    // Head amp control being off counts as unlinked too, so the partner's gain is then not driven.
    const bool unlinked =
        OrvaneMMSLinkUtility::getValue(stin ? m_StInGainUnlink : m_InputGainUnlink, 0, ch) ==
            OrvaneMMSLinkConstants::get(LINK_SWITCH_ON) ||
        OrvaneMMSLinkUtility::getValue(m_HAControl, 0, 0) == OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF);
    const int slot = OrvaneStLinkAddressSetProcessing::SLOT_SLOT_GAIN;
    if (writeGain(slot, port, call, value)) ++*changes;
    if (call->writerMark == kOptionSyncA || call->writerMark == kOptionSyncB || unlinked) {
        (void)updateGainOffset(ch, partner, port, partnerPort, slot, call, offsetAddress, category, changes);
        return 0;
    }
    const bool first = m_Info->getType(category, ch) == STLINK_FIRST;
    bool ok = false;
    // The offset lives under the second channel, so it is looked up through the partner when the
    // written channel is the first.
    const KVariant offsetValue = OrvaneMMSLinkUtility::getValue(offsetAddress, 0, first ? partner : ch);
    const int32_t offset = offsetValue.toInt32(&ok);
    KVariant gain;
    if (!ok || !readGain(slot, port, call, &gain)) return MMSLINK_E_GENERAL;
    // With offset 3, a first at 10 sends the partner to 13, and a second at 13 sends it to 10.
    const int32_t partnerGain = first ? gain.toInt32() + offset : gain.toInt32() - offset;
    if (writeGain(slot, partnerPort, call, KVariant(partnerGain))) ++*changes;
    return 0;
}

// Returns the number of parameters written, or 0 when the node is inactive or the address is
// neither of the two gains.
kerr_t OrvaneStLinkProcessing::execute(const KVariant& value, const KVariant&, unsigned int,
                                       const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (m_Set == nullptr || m_Info == nullptr || call == nullptr || address.ids == nullptr ||
        address.indices == nullptr)
        return MMSLINK_E_GENERAL;
    if (!m_Active) return 0;
    // The port number is the second index, so a shorter address cannot name one.
    if (address.levels < 2) return 0;
    const unsigned int port = address.indices[1];
    unsigned int changes = 0;
    kerr_t r = 0;
    if (m_Set->isEqualAddress(OrvaneStLinkAddressSetProcessing::SLOT_BUILTIN_GAIN, address.ids, address.levels))
        r = updateBuiltInAnalogGain(value, port, call, &changes);
    else if (m_Set->isEqualAddress(OrvaneStLinkAddressSetProcessing::SLOT_SLOT_GAIN, address.ids, address.levels))
        r = updateSlotAnalogGain(value, port, call, &changes);
    else
        return 0;
    // An error is reported only if nothing was written. If the port was written and a later read
    // failed, the result is 1 and not the error.
    return r < 0 && changes == 0 ? r : (kerr_t)changes;
}

// Starts a new input pair from equal gains: offsets go to zero and the gain of ch is copied to the
// ports tied to it. Other categories return 0 untouched.
kerr_t OrvaneStLinkProcessing::onMakePair(MMS_CATEGORY category, unsigned int ch, unsigned int pairCh,
                                          unsigned int* changes) {
    if (category != MMS_CATEGORY_INPUT) return 0;
    if (changes == nullptr || m_Processing == nullptr || m_Set == nullptr || m_Info == nullptr)
        return MMSLINK_E_GENERAL;
    // The Processing writes below must not run this node again.
    struct Inactive {
        bool& flag;
        explicit Inactive(bool& f) : flag(f) { flag = false; }
        ~Inactive() { flag = true; }
    } inactive(m_Active);

    const KVariant zero((int32_t)0);
    // Zero is the right offset for the whole chain, as the copies below are meant to leave the
    // tied ports at one gain.
    for (unsigned int c : builtIn_getChainedInputChannels(ch))
        if (KLIB_SUCCEEDED(OrvaneMMSLinkUtility::setValue(zero, m_InputBuiltInOffset, 0, c, 0))) ++*changes;
    for (unsigned int c : {ch, pairCh})
        if (KLIB_SUCCEEDED(OrvaneMMSLinkUtility::setValue(zero, m_InputSlotOffset, 0, c, 0))) ++*changes;

    // Reads one port's gain and writes it to the listed ports. A failed read returns false, while
    // a failed write is merely not counted.
    auto copyGain = [&](int slot, unsigned int from, const std::vector<unsigned int>& to) -> bool {
        const MMS::PLUGIN_ADDR_INFO* at = m_Set->getAddr(slot);
        if (at == nullptr || at->levels == 0) return false;
        unsigned int indices[5] = {0, from, 0, 0, 0};
        KVariant gain;
        if (KLIB_FAILED(m_Processing->getPrmFast(&gain, nullptr, "Processing", at->nodeIndices, indices, at->levels, 0,
                                                 0)))
            return false;
        for (unsigned int q : to) {
            indices[1] = q;
            if (KLIB_SUCCEEDED(m_Processing->setPrmFast(gain, "Processing", at->nodeIndices, indices, at->levels, 0, 1,
                                                        0, 0, 0, nullptr)))
                ++*changes;
        }
        return true;
    };
    std::vector<unsigned int> group;
    (void)getInputPortIdGroup(builtIn_getPortId(ch), &group);
    // An empty group means the pair is not joined through built-in ports, so there is no gain to
    // copy there.
    if (!group.empty() &&
        !copyGain(OrvaneStLinkAddressSetProcessing::SLOT_BUILTIN_GAIN, builtIn_getPortId(ch), group))
        return MMSLINK_E_GENERAL;
    // For input channels the slot port number equals the channel number, so pairCh can serve
    // directly as the target port.
    if (!copyGain(OrvaneStLinkAddressSetProcessing::SLOT_SLOT_GAIN, slot_getPortId(STLINK_CH_INPUT, ch), {pairCh}))
        return MMSLINK_E_GENERAL;
    return 0;
}

// Breaking a pair leaves gains and offsets at their last values.
kerr_t OrvaneStLinkProcessing::onBreakPair(MMS_CATEGORY, unsigned int, unsigned int*) { return 0; }

}  // namespace ORVANE
