/*
 * Keeps one group of cue switches under the "Volatile" root on at a time, and remembers the groups
 * that a higher priority interrupted so that they return when it ends. A write to a switch reaches
 * execute(), which finds its row by address and hands it to the handler for mix cue or last cue.
 * The handler switches the displaced cues, updates the cache and stores the active category.
 * setMode() has to run first, because it picks the handler. The cache has to match the store, so
 * mode changes, stereo-link changes and a rebuild adjust it too.
 */
#include "OrvaneMMS/OrvaneCueStack.h"

#include <string.h>

#include <algorithm>
#include <memory>
#include <new>

#include "MMS/CollectionWrapper.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/ProductIdentity.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kRoot[] = "Volatile";

// The position in this list is the entry's slot number, and entries are looked up by CUESTACK_ADDR
// value, so the two orders have to agree. The slots before CUESTACK_ADDR_INPUT are not cue
// switches and stay out of the address map; execute() matches the active category on its own.
const char* const kPaths[OrvaneCueStackAddressSet::ENTRY_NUM] = {
    "Cue",
    "Cue/ActiveCategory",
    "Cue/InputChannel/On",
    "Cue/InputChannel/Gate/KeyIn/On",
    "Cue/StInChannel/On",
    "Cue/StInChannel/Gate/KeyIn/On",
    "Cue/FxRtnChannel/On",
    "Cue/FxRtnChannel/Gate/KeyIn/On",
    "Cue/Group/On",
    "Cue/Mix/On",
    "Cue/StMix/On",
    "Cue/Matrix/On",
    "Cue/FxBus/On",
    "Cue/Stereo/On",
    "Cue/Mono/On",
    "Cue/DCA/On",
    "Cue/FX/On",
    "Cue/InsFX/On",
    "Cue/Recorder/Record/On",
    "Cue/Recorder/Playback/On",
};

// Ties a kind of cue to the category stored as active and to its priority. Kinds that share a
// priority other than CUESTACK_PRIO_TOP can be on together in mix mode, for example a mix and a
// matrix. Rows at CUESTACK_PRIO_TOP replace one another even though their priorities are equal.
typedef OrvaneCueStack::AddrPriority Row;

// In this order; the first row of an entry wins.
const Row kPriorityTable[] = {
    {CUESTACK_ADDR_INPUT_KEYIN, CUESTACK_CATEGORY_KEYIN, CUESTACK_PRIO_TOP},
    {CUESTACK_ADDR_STIN_KEYIN, CUESTACK_CATEGORY_KEYIN, CUESTACK_PRIO_TOP},
    {CUESTACK_ADDR_FXRTN_KEYIN, CUESTACK_CATEGORY_KEYIN, CUESTACK_PRIO_TOP},
    {CUESTACK_ADDR_FX, CUESTACK_CATEGORY_FX, CUESTACK_PRIO_TOP},
    {CUESTACK_ADDR_INSFX, CUESTACK_CATEGORY_INSFX, CUESTACK_PRIO_TOP},
    {CUESTACK_ADDR_RECORD, CUESTACK_CATEGORY_RECORD, CUESTACK_PRIO_TOP},
    {CUESTACK_ADDR_PLAYBACK, CUESTACK_CATEGORY_PLAYBACK, CUESTACK_PRIO_TOP},
    {CUESTACK_ADDR_INPUT, CUESTACK_CATEGORY_INPUT, CUESTACK_PRIO_INPUT},
    {CUESTACK_ADDR_STIN, CUESTACK_CATEGORY_INPUT, CUESTACK_PRIO_INPUT},
    {CUESTACK_ADDR_FXRTN, CUESTACK_CATEGORY_INPUT, CUESTACK_PRIO_INPUT},
    {CUESTACK_ADDR_GROUP, CUESTACK_CATEGORY_GROUP, CUESTACK_PRIO_GROUP},
    {CUESTACK_ADDR_DCA, CUESTACK_CATEGORY_DCA, CUESTACK_PRIO_DCA},
    {CUESTACK_ADDR_MIX, CUESTACK_CATEGORY_OUTPUT, CUESTACK_PRIO_OUTPUT},
    {CUESTACK_ADDR_STMIX, CUESTACK_CATEGORY_OUTPUT, CUESTACK_PRIO_OUTPUT},
    {CUESTACK_ADDR_MATRIX, CUESTACK_CATEGORY_OUTPUT, CUESTACK_PRIO_OUTPUT},
    {CUESTACK_ADDR_FXBUS, CUESTACK_CATEGORY_OUTPUT, CUESTACK_PRIO_OUTPUT},
    {CUESTACK_ADDR_STEREO, CUESTACK_CATEGORY_OUTPUT, CUESTACK_PRIO_OUTPUT},
    {CUESTACK_ADDR_MONO, CUESTACK_CATEGORY_OUTPUT, CUESTACK_PRIO_OUTPUT},
};

const KVariant& on() { return OrvaneMMSLinkConstants::get(LINK_SWITCH_ON); }
const KVariant& off() { return OrvaneMMSLinkConstants::get(LINK_SWITCH_OFF); }

// Without a console identity the count is 0, and a rebuild then scans no channels of that kind.
unsigned int identityCount(MMSFUNC::IConsoleIdentity::ChCount kind) {
    MMSFUNC::IConsoleIdentity* identity = MMSFUNC::getConsoleIdentity();
    return identity != nullptr ? identity->getChNum(kind, false) : 0;
}

// The channel count of a kind of cue on the current product.
unsigned int channelCount(CUESTACK_ADDR addr) {
    typedef MMSFUNC::IConsoleIdentity I;
    const bool thisPlatform = MMSFUNC::isThisPlatform(MMSFUNC::currentProductType());
    // A count of 0 marks a kind the product does not have: groups count 16 in the fixed layout and
    // 0 on this platform, while the FX bus is 0 in the fixed layout.
    switch (addr) {
    case CUESTACK_ADDR_INPUT:
    case CUESTACK_ADDR_INPUT_KEYIN: return thisPlatform ? identityCount(I::COUNT_INPUT_ALL) : 40;
    case CUESTACK_ADDR_STIN:
    case CUESTACK_ADDR_STIN_KEYIN: return thisPlatform ? identityCount(I::COUNT_STIN) : 4;
    case CUESTACK_ADDR_FXRTN:
    case CUESTACK_ADDR_FXRTN_KEYIN: return thisPlatform ? identityCount(I::COUNT_FXRTN) : 4;
    case CUESTACK_ADDR_GROUP: return thisPlatform ? 0 : 16;
    case CUESTACK_ADDR_MIX: return thisPlatform ? identityCount(I::COUNT_AUX) : 8;
    case CUESTACK_ADDR_STMIX: return thisPlatform ? 0 : 12;
    case CUESTACK_ADDR_MATRIX: return thisPlatform ? identityCount(I::COUNT_MATRIX) : 4;
    case CUESTACK_ADDR_FXBUS: return thisPlatform ? identityCount(I::COUNT_FXBUS) : 0;
    case CUESTACK_ADDR_STEREO: return thisPlatform ? identityCount(I::COUNT_STEREO) : 2;
    case CUESTACK_ADDR_MONO: return thisPlatform ? 0 : 1;
    case CUESTACK_ADDR_DCA: return thisPlatform ? 0 : 8;
    case CUESTACK_ADDR_FX: return 2;
    case CUESTACK_ADDR_INSFX: return thisPlatform ? 0 : 8;
    case CUESTACK_ADDR_RECORD:
    case CUESTACK_ADDR_PLAYBACK: return 1;
    default: return 0;
    }
}

// A rebuild runs over channels 0 to count - 1, so a count of 0 skips the kind.
struct Kind {
    CUESTACK_ADDR addr;
    unsigned int count;
};

// The kinds a rebuild scans for the stored active category, in order.
std::vector<Kind> kindsOfCategory(unsigned int category) {
    // The list stays empty for an unknown category or one without kinds on this product, and the
    // rebuild then caches nothing. The order matters in last-cue mode, where the first channel
    // found on is the one adopted: inputs come before stereo inputs, and those before effect
    // returns.
    const bool thisPlatform = MMSFUNC::isThisPlatform(MMSFUNC::currentProductType());
    std::vector<CUESTACK_ADDR> addrs;
    switch (category) {
    case CUESTACK_CATEGORY_KEYIN:
        addrs = thisPlatform ? std::vector<CUESTACK_ADDR>{CUESTACK_ADDR_INPUT_KEYIN, CUESTACK_ADDR_STIN_KEYIN,
                                                          CUESTACK_ADDR_FXRTN_KEYIN}
                             : std::vector<CUESTACK_ADDR>{CUESTACK_ADDR_INPUT_KEYIN, CUESTACK_ADDR_STIN_KEYIN};
        break;
    case CUESTACK_CATEGORY_FX: addrs = {CUESTACK_ADDR_FX}; break;
    case CUESTACK_CATEGORY_INSFX:
        if (!thisPlatform) addrs = {CUESTACK_ADDR_INSFX};
        break;
    case CUESTACK_CATEGORY_RECORD: addrs = {CUESTACK_ADDR_RECORD}; break;
    case CUESTACK_CATEGORY_PLAYBACK: addrs = {CUESTACK_ADDR_PLAYBACK}; break;
    case CUESTACK_CATEGORY_INPUT: addrs = {CUESTACK_ADDR_INPUT, CUESTACK_ADDR_STIN, CUESTACK_ADDR_FXRTN}; break;
    case CUESTACK_CATEGORY_GROUP:
        if (!thisPlatform) addrs = {CUESTACK_ADDR_GROUP};
        break;
    case CUESTACK_CATEGORY_DCA:
        if (!thisPlatform) addrs = {CUESTACK_ADDR_DCA};
        break;
    case CUESTACK_CATEGORY_OUTPUT:
        addrs = thisPlatform ? std::vector<CUESTACK_ADDR>{CUESTACK_ADDR_MIX, CUESTACK_ADDR_MATRIX, CUESTACK_ADDR_FXBUS,
                                                          CUESTACK_ADDR_STEREO}
                             : std::vector<CUESTACK_ADDR>{CUESTACK_ADDR_MIX, CUESTACK_ADDR_STMIX, CUESTACK_ADDR_MATRIX,
                                                          CUESTACK_ADDR_STEREO, CUESTACK_ADDR_MONO};
        break;
    default: break;
    }
    std::vector<Kind> kinds;
    for (CUESTACK_ADDR a : addrs) kinds.push_back({a, channelCount(a)});
    return kinds;
}

// The store's write lock over a call that does not come from inside a
// write (a nested take by the same thread is allowed).
class StoreWriteLock {
public:
    // A null field, a null mutex or a failed take leaves m_Held false, and the destructor then
    // releases nothing, so an unlock answers a take that succeeded.
    explicit StoreWriteLock(MMS::IField* field)
        : m_Mutex(field != nullptr ? field->getMutex() : nullptr),
          m_Held(m_Mutex != nullptr && KLIB_SUCCEEDED(m_Mutex->setPrmLock())) {}
    ~StoreWriteLock() {
        if (m_Held) (void)m_Mutex->setPrmUnlock();
    }
    // A copy would release the same take a second time.
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;

private:
    // Declared before m_Held because members are initialised in declaration order and m_Held is
    // computed from this pointer.
    MMS::IMutex* m_Mutex;
    bool m_Held;
};

}  // namespace

// ------------------------------------------------------------ address set

OrvaneCueStackAddressSet::OrvaneCueStackAddressSet() : OrvaneMMSPluginAddressSet(MMS_CATEGORY_CUE_VOLATILE) {
    // An entry starts with its path and zeros, so it does not count as valid until initialize()
    // has converted it.
    for (unsigned int i = 0; i < ENTRY_NUM; ++i) {
        m_Entries[i] = MMS::PLUGIN_ADDR_INFO{kPaths[i], {0, 0, 0, 0, 0}, 0, 0};
        m_Slots[i] = nullptr;
    }
}

// Builds two lookups over the same entries: by slot number for code that knows the kind, and by
// address for execute(). The storage for both belongs to this object and is handed over before
// anything is registered in it.
kerr_t OrvaneCueStackAddressSet::initialize(MMS::CollectionWrapper* wrapper) {
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    (void)setAddrListResource(m_Slots, ENTRY_NUM);
    (void)setAddrMapListResource(m_Maps, 1);
    if (KLIB_FAILED(convertFastAddr(wrapper, m_Entries, ENTRY_NUM))) return MMSLINK_E_GENERAL;
    // Entries that did not convert still get their slot number, which is why users of getAddr()
    // test valid before they read or write through the result.
    for (unsigned int i = 0; i < ENTRY_NUM; ++i) {
        (void)registAddr((int)i, &m_Entries[i]);
        // A kind this product lacks has no address and is never found.
        if (i >= CUESTACK_ADDR_INPUT && m_Entries[i].valid) (void)insertAddr(0, &m_Entries[i]);
    }
    return 0;
}

// ---------------------------------------------------------------- entries

OrvaneCueStack::CueOnData::CueOnData(const MMS::PLUGIN_ADDR_INFO* entry, unsigned int ch, const AddrPriority& row)
    : info(entry), prio(row) {
    // Room for two at least, since a stereo partner is often added right after; a recorder kind
    // has a count of 1 and still reserves two. The entry keeps the info pointer without owning it,
    // so the address set has to outlive the cached cues.
    channels.reserve(std::max(channelCount(row.addr), 2u));
    channels.push_back(ch);
}

bool OrvaneCueStack::CueOnData::holds(unsigned int ch) const {
    return std::find(channels.begin(), channels.end(), ch) != channels.end();
}

// Erases each copy of the channel, because the mix handler appends without looking for duplicates.
// With {4, 5, 4}, removing 4 leaves {5}; a channel that is not held changes nothing.
void OrvaneCueStack::CueOnData::remove(unsigned int ch) {
    channels.erase(std::remove(channels.begin(), channels.end(), ch), channels.end());
}

// Answers for the kinds whose links can be made and broken. An input link covers both the channel
// cue and its key-in cue; a category outside these three gives false whatever the channel.
bool OrvaneCueStack::CueOnData::hasStLinkChannel(MMS_CATEGORY category, unsigned int ch) const {
    bool kind = false;
    switch (category) {
    case MMS_CATEGORY_INPUT: kind = prio.addr == CUESTACK_ADDR_INPUT || prio.addr == CUESTACK_ADDR_INPUT_KEYIN; break;
    case MMS_CATEGORY_MIX: kind = prio.addr == CUESTACK_ADDR_MIX; break;
    case MMS_CATEGORY_MATRIX: kind = prio.addr == CUESTACK_ADDR_MATRIX; break;
    default: break;
    }
    return kind && holds(ch);
}

// ------------------------------------------------------------------ node

OrvaneCueStack::OrvaneCueStack(MMS::IField* volatileField, OrvaneMMSStLinkInfo* info)
    : m_Field(volatileField),
      m_Factory(nullptr),
      m_Copy(nullptr),
      m_Info(info),
      m_Set(nullptr),
      m_Mode(MODE_MIX),
      m_Handler(nullptr),
      m_Clearing(false) {}

OrvaneCueStack::~OrvaneCueStack() {
    // The factory made the copy and has to destroy it, so the copy goes first. A copy exists only
    // if a factory does, hence no separate test for the factory.
    if (m_Copy != nullptr) (void)m_Factory->destroyInstance(m_Copy);
    delete m_Factory;
    delete m_Set;
}

kerr_t OrvaneCueStack::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    OrvaneCueStackAddressSet* set = new (std::nothrow) OrvaneCueStackAddressSet();
    if (set == nullptr) return MMSLINK_E_GENERAL;
    // Up to this point the node is unchanged, so a failed conversion leaves the earlier set and
    // its priorities in place.
    if (KLIB_FAILED(set->initialize(wrapper))) {
        delete set;
        return MMSLINK_E_GENERAL;
    }
    // The keys are pointers to the set's own entries, so the map has to be rebuilt together with
    // the set; keys into the old one would match nothing.
    m_Priority.clear();
    for (const Row& row : kPriorityTable) {
        const MMS::PLUGIN_ADDR_INFO* key = set->getAddr((int)row.addr);
        if (key != nullptr) (void)m_Priority.insert(std::make_pair(key, row));
    }
    delete m_Set;
    m_Set = set;
    // A repeat call keeps the copy it has. Failing to get one does not fail initialize(): ordinary
    // cue writes do not need it, and setCueWithoutLinkPlugin() returns an error without it.
    if (m_Field != nullptr && m_Copy == nullptr) {
        if (m_Factory == nullptr) m_Factory = new (std::nothrow) MMSFUNC::FieldFactory(m_Field);
        if (m_Factory != nullptr) m_Copy = m_Factory->createInstance(kRoot, nullptr, false);
        if (m_Copy == nullptr)
            K_LOG("[E] OrvaneCueStack::initialize - no copy of the Volatile root; cues cannot be set quietly\n");
    }
    return 0;
}

// The result points into m_Priority and holds until the next initialize(). Null means that the
// entry has no row, and execute() then ignores the write.
const OrvaneCueStack::AddrPriority* OrvaneCueStack::priorityOf(const MMS::PLUGIN_ADDR_INFO* entry) const {
    auto found = m_Priority.find(entry);
    return found != m_Priority.end() ? &found->second : nullptr;
}

void OrvaneCueStack::setMode(const KVariant& mode) {
    // A value equal to unsigned 1 selects last cue and other values select mix cue. Mode and
    // handler change together here, but the constructor sets only the mode, so execute() ignores
    // cue writes until this has run once.
    m_Mode = mode == KVariant(1u) ? MODE_LAST : MODE_MIX;
    m_Handler = m_Mode == MODE_LAST ? &OrvaneCueStack::executeLastCue : &OrvaneCueStack::executeMixCue;
}

// Clears the cache of both modes and leaves the switches in the store alone, so a caller has to
// switch cues off first or fill the cache again afterwards.
void OrvaneCueStack::emptyCache() {
    m_LastCue = CueOnData();
    m_LastStack.clear();
    m_MixSet.clear();
    m_MixStack.clear();
}

unsigned int OrvaneCueStack::getStLinkPairId(unsigned int ch, CUESTACK_ADDR addr) {
    // A result equal to ch means "no partner", and callers test for exactly that. Without link
    // info this holds for the fixed stereo kinds as well.
    if (m_Info == nullptr) return ch;
    STLINK_CHANNEL_CATEGORY category;
    switch (addr) {
    case CUESTACK_ADDR_INPUT:
    case CUESTACK_ADDR_INPUT_KEYIN: category = STLINK_CH_INPUT; break;
    case CUESTACK_ADDR_MIX: category = STLINK_CH_MIX; break;
    case CUESTACK_ADDR_MATRIX: category = STLINK_CH_MATRIX; break;
    case CUESTACK_ADDR_STIN:
    case CUESTACK_ADDR_STIN_KEYIN:
    case CUESTACK_ADDR_FXRTN:
    case CUESTACK_ADDR_FXRTN_KEYIN:
    case CUESTACK_ADDR_GROUP:
    case CUESTACK_ADDR_STMIX:
    case CUESTACK_ADDR_STEREO:
        // Always paired, even channel with the following odd one.
        return m_Info->getPairId(STLINK_CH_STEREO, ch);
    // FX bus, mono, DCA, FX, insert FX and recorder cues have no partner.
    default: return ch;
    }
    // These kinds have a partner only while they are linked. If inputs 4 and 5 are linked, 4 gives
    // 5 and 5 gives 4; once unlinked, each gives itself.
    return m_Info->isLink(category, ch) ? m_Info->getPairId(category, ch) : ch;
}

bool OrvaneCueStack::writeCue(const KVariant& value, const unsigned int* ids, unsigned int levels, unsigned int ch,
                              MMS::MMS_PLUGIN_STRUCT* call) {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr || ids == nullptr) return false;
    // The channel is the second index. For "Cue/InputChannel/On" and channel 5 the three levels
    // use {0, 5, 0}. The write goes through the wrapper with the caller's call structure, as it is
    // made from inside a running write.
    const unsigned int at[kMaxLevels] = {0, ch, 0, 0, 0};
    return KLIB_SUCCEEDED(wrapper->setPrm(value, 0, ids, at, levels, call));
}

// Counts switches, not entries: entries with {4, 5} and {2} give 3 if the writes succeed. A failed
// write is left out of the count and does not stop the rest.
unsigned int OrvaneCueStack::writeSet(const KVariant& value, const CueSet& set, MMS::MMS_PLUGIN_STRUCT* call) {
    unsigned int n = 0;
    for (const CueOnData& entry : set) {
        if (entry.info == nullptr) continue;
        for (unsigned int ch : entry.channels)
            if (writeCue(value, entry.info->nodeIndices, entry.info->levels, ch, call)) ++n;
    }
    return n;
}

// Writes straight to the store without a call structure, for work that starts outside a handler,
// such as clearing or a mode change. Such a write still comes back through execute(), unlike one
// made by setCueWithoutLinkPlugin().
bool OrvaneCueStack::writeField(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* entry, unsigned int ch) {
    if (m_Field == nullptr || entry == nullptr) return false;
    const unsigned int at[kMaxLevels] = {0, ch, 0, 0, 0};
    return KLIB_SUCCEEDED(
        m_Field->setPrmFast(value, kRoot, entry->nodeIndices, at, entry->levels, 0, 1, 0, 0, 0, nullptr));
}

kerr_t OrvaneCueStack::execute(const KVariant& value, const KVariant&, unsigned int level, const MMS_FAST_ADDR& address,
                               MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr || m_Set == nullptr)
        return MMSLINK_E_GENERAL;
    // No mode has been set yet, so there is no rule for handling a cue.
    if (m_Handler == nullptr) return 0;
    // Storing category 0 is the request to clear the cues. Other values need no action, since
    // setActiveCategory() also writes here, after its caller has updated the cache.
    if (m_Set->isEqualAddress(CUESTACK_ADDR_ACTIVE_CATEGORY, address.ids, address.levels)) {
        if (value == KVariant((int32_t)0)) return clearCue();
        return 0;
    }
    // The key has no indices, so one map entry stands for a switch whatever its channel. The
    // channel is taken from indices[1] below, which is why at least two levels are required.
    const MMS_FAST_ADDR key = {address.ids, nullptr, address.levels};
    const OrvaneMMSAddrMap& map = m_Set->getAddrMap(0);
    auto found = map.find(key);
    if (found == map.end()) return 0;
    const AddrPriority* row = priorityOf(found->second);
    if (row == nullptr || address.levels < 2) return 0;
    return (this->*m_Handler)(value, address.indices[1], address, call, found->second, *row);
}

kerr_t OrvaneCueStack::executeMixCue(const KVariant& value, unsigned int ch, const MMS_FAST_ADDR& address,
                                     MMS::MMS_PLUGIN_STRUCT* call, const MMS::PLUGIN_ADDR_INFO* entry,
                                     const AddrPriority& row) {
    // The off writes of clearCue() come back here. Acting on them would empty the set, pop an
    // interrupted one and switch it on again in the middle of the clearing.
    if (m_Clearing || getCollectionWrapper() == nullptr) return 0;
    const unsigned int pair = getStLinkPairId(ch, row.addr);
    CueOnData cue(entry, ch, row);
    if (pair != ch) cue.channels.push_back(pair);
    unsigned int n = 0;
    auto sameKind = [&row](const CueOnData& e) { return e.prio.addr == row.addr; };

    if (value == on()) {
        if (m_MixSet.empty()) {
            m_MixSet.push_back(cue);
        } else {
            // The front entry speaks for the whole set, because a kind joins a set only at equal
            // priority.
            const uint32_t current = m_MixSet.front().prio.priority;
            const uint32_t incoming = row.priority;
            // Equal priority adds to the set: inputs 1 and 4 share one entry {1, 4}, and a stereo
            // input gets its own entry beside it. CUESTACK_PRIO_TOP is excluded, so a second
            // key-in cue replaces the first.
            if (incoming == current && incoming != CUESTACK_PRIO_TOP) {
                auto it = std::find_if(m_MixSet.begin(), m_MixSet.end(), sameKind);
                if (it != m_MixSet.end()) {
                    it->channels.push_back(ch);
                    if (pair != ch) it->channels.push_back(pair);
                } else {
                    m_MixSet.push_back(cue);
                }
            } else {
                // The displaced set goes off while its channels are still known. A higher priority
                // stacks it; a lower one discards it along with stacked sets that are not below
                // the newcomer. Suppose the stack has priorities 1 and 2, 5 is on and a 2 arrives:
                // the stack keeps 1 and the new 2 becomes current. The stack thus rises in
                // priority towards its back and stays below the current set.
                n += writeSet(off(), m_MixSet, call);
                if (incoming > current) {
                    m_MixStack.push_back(m_MixSet);
                } else if (incoming < current) {
                    // Interrupted sets of this priority or more are dropped.
                    m_MixStack.erase(std::remove_if(m_MixStack.begin(), m_MixStack.end(),
                                                    [incoming](const CueSet& s) {
                                                        return !s.empty() && s.front().prio.priority >= incoming;
                                                    }),
                                     m_MixStack.end());
                }
                m_MixSet.clear();
                m_MixSet.push_back(cue);
            }
        }
    } else if (value == off()) {
        // An off for a kind that is not in the current set ends here, with nothing written and the
        // active category unchanged.
        auto it = std::find_if(m_MixSet.begin(), m_MixSet.end(), sameKind);
        if (it == m_MixSet.end()) return 0;
        it->remove(ch);
        if (pair != ch) it->remove(pair);
        if (it->channels.empty()) {
            m_MixSet.erase(it);
            // The interrupted set returns only when the last entry of the current one has gone;
            // releasing one of several inputs leaves it waiting. The back of the stack is the set
            // interrupted most recently.
            if (m_MixSet.empty() && !m_MixStack.empty()) {
                m_MixSet = m_MixStack.back();
                m_MixStack.pop_back();
                n += writeSet(on(), m_MixSet, call);
            }
        }
    }

    // The switch itself comes after the displaced or restored sets, and its partner follows with
    // the same value, so that linked channels stay equal.
    if (writeCue(value, address.ids, address.levels, ch, call)) ++n;
    if (pair != ch && writeCue(value, entry->nodeIndices, entry->levels, pair, call)) ++n;
    // An empty set stores the category of a default entry. The result counts successful writes,
    // including this one: a paired cue with nothing displaced gives 2 + 1 = 3.
    const kerr_t active = setActiveCategory(m_MixSet.empty() ? CueOnData() : m_MixSet.front(), call);
    return (kerr_t)(n + (active == 0 ? 1 : 0));
}

kerr_t OrvaneCueStack::executeLastCue(const KVariant& value, unsigned int ch, const MMS_FAST_ADDR& address,
                                      MMS::MMS_PLUGIN_STRUCT* call, const MMS::PLUGIN_ADDR_INFO* entry,
                                      const AddrPriority& row) {
    // As in mix mode, the off writes of clearCue() must not bring a stacked cue back.
    if (m_Clearing || getCollectionWrapper() == nullptr) return 0;
    unsigned int n = 0;
    bool wasOn = false;
    // The running cue goes off first, for an on and an off alike. Cueing the same channel again
    // therefore ends with it on, because the on writes come later.
    if (m_LastCue.info != nullptr && !m_LastCue.channels.empty()) {
        for (unsigned int c : m_LastCue.channels)
            if (writeCue(off(), m_LastCue.info->nodeIndices, m_LastCue.info->levels, c, call)) ++n;
        wasOn = true;
    }
    if (value == on()) {
        // A higher priority stacks the running cue, a lower one drops stacked cues that are not
        // below it, and an equal one just replaces the cue. Suppose input 3 is on and a
        // higher-priority cue arrives: input 3 is stacked and comes back when that cue ends. wasOn
        // keeps an empty cue off the stack.
        if (wasOn && m_LastCue.prio.priority != row.priority) {
            if (row.priority > m_LastCue.prio.priority) {
                m_LastStack.push_back(m_LastCue);
            } else {
                const uint32_t incoming = row.priority;
                m_LastStack.erase(std::remove_if(m_LastStack.begin(), m_LastStack.end(),
                                                 [incoming](const CueOnData& e) {
                                                     return e.prio.priority >= incoming;
                                                 }),
                                  m_LastStack.end());
            }
        }
        // The entry starts afresh, so the previous channels are gone and the loop below switches
        // on just the new channel and its partner.
        m_LastCue = CueOnData(entry, ch, row);
        const unsigned int pair = getStLinkPairId(ch, row.addr);
        if (pair != ch) m_LastCue.channels.push_back(pair);
        for (unsigned int c : m_LastCue.channels)
            if (writeCue(value, address.ids, address.levels, c, call)) ++n;
    } else if (value == off()) {
        if (m_LastStack.empty()) {
            m_LastCue = CueOnData();
        } else {
            // This cue was switched off when it was interrupted, so its switches have to be
            // written on again, partner included.
            m_LastCue = m_LastStack.back();
            m_LastStack.pop_back();
            if (m_LastCue.info != nullptr)
                for (unsigned int c : m_LastCue.channels)
                    if (writeCue(on(), m_LastCue.info->nodeIndices, m_LastCue.info->levels, c, call)) ++n;
        }
    }
    const kerr_t active = setActiveCategory(m_LastCue, call);
    return (kerr_t)(n + (active == 0 ? 1 : 0));
}

kerr_t OrvaneCueStack::setActiveCategory(const CueOnData& entry, MMS::MMS_PLUGIN_STRUCT* call) {
    const MMS::PLUGIN_ADDR_INFO* active = m_Set != nullptr ? m_Set->getAddr(CUESTACK_ADDR_ACTIVE_CATEGORY) : nullptr;
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (active == nullptr || !active->valid || wrapper == nullptr) return MMSLINK_E_GENERAL;
    const unsigned int at[kMaxLevels] = {0, 0, 0, 0, 0};
    const kerr_t r =
        wrapper->setPrm(KVariant((int32_t)entry.prio.category), 0, active->nodeIndices, at, active->levels, call);
    // Success codes are reduced to 0 because both handlers compare with 0 to decide whether this
    // write counts.
    return KLIB_SUCCEEDED(r) ? 0 : r;
}

kerr_t OrvaneCueStack::clearCue() {
    StoreWriteLock lock(m_Field);
    // Set before the first write, since the handlers see these writes too. Stacked cues need no
    // write of their own: they went off when they were interrupted.
    m_Clearing = true;
    unsigned int n = 0;
    if (m_Field != nullptr) {
        // Copies: the nested runs of these writes empty the cache.
        const CueOnData last = m_LastCue;
        const CueSet mix = m_MixSet;
        if (last.info != nullptr)
            for (unsigned int ch : last.channels)
                if (writeField(off(), last.info, ch)) ++n;
        for (const CueOnData& entry : mix) {
            if (entry.info == nullptr) continue;
            for (unsigned int ch : entry.channels)
                if (writeField(off(), entry.info, ch)) ++n;
        }
        const MMS::PLUGIN_ADDR_INFO* active =
            m_Set != nullptr ? m_Set->getAddr(CUESTACK_ADDR_ACTIVE_CATEGORY) : nullptr;
        if (active != nullptr && active->valid) {
            const unsigned int at[kMaxLevels] = {0, 0, 0, 0, 0};
            if (KLIB_SUCCEEDED(m_Field->setPrmFast(KVariant((int32_t)0), kRoot, active->nodeIndices, at,
                                                   active->levels, 0, 1, 0, 0, 0, nullptr)))
                ++n;
        }
    }
    // Both stacks go as well, so no interrupted cue returns after a clear. This happens even
    // without a store, when nothing was written.
    emptyCache();
    m_Clearing = false;
    return (kerr_t)n;
}

kerr_t OrvaneCueStack::clearCue(const KVariant& mode) {
    // Held around both steps so that no cue write from another thread falls between the new mode
    // and the clearing; clearCue() takes the same lock again inside. The count of writes is
    // dropped and the result is 0.
    StoreWriteLock lock(m_Field);
    setMode(mode);
    (void)clearCue();
    return 0;
}

int32_t OrvaneCueStack::update(const KVariant& value, const char* name, unsigned int length, const MMS_FAST_ADDR&) {
    // The length is compared before the text, so a longer name that merely starts with "Cue/Mode"
    // is ignored.
    if (name == nullptr || length != 8 || strncmp(name, "Cue/Mode", 8) != 0) return 0;
    StoreWriteLock lock(m_Field);
    // Read before setMode() overwrites it; the branches below depend on the pair of old and new
    // mode. An unchanged mode is no reason to stop, as it leads to the repairs further down.
    const unsigned int old = m_Mode;
    setMode(value);
    const unsigned int mode = m_Mode;

    // A mix set can hold many channels and last cue holds one channel or pair, so nothing is
    // carried over and the cues are cleared.
    if (old == MODE_MIX && mode == MODE_LAST) return clearCue();

    if (old == MODE_LAST && mode == MODE_MIX) {
        // Going to mix cue keeps the cues. Stacked ones become sets of one entry, after single
        // channels have gained the partner they are linked to.
        m_MixSet.clear();
        m_MixStack.clear();
        if (m_Info != nullptr)
            for (CueOnData& e : m_LastStack)
                if (e.channels.size() == 1) {
                    const unsigned int pair = getStLinkPairId(e.channels[0], e.prio.addr);
                    if (pair != e.channels[0]) e.channels.push_back(pair);
                }
        (void)copyToMixCueStack(m_MixStack, m_LastStack);
        m_LastStack.clear();
        // The current cue joins the set before the partner is written. The handler, already the
        // one for mix cue, then finds an entry of this kind and extends it. With {4} on and 5
        // linked to it, writing 5 on adds it to that entry.
        m_MixSet.push_back(m_LastCue);
        const CueOnData last = m_LastCue;
        unsigned int n = 0;
        if (m_Info != nullptr && m_Field != nullptr && last.info != nullptr)
            for (unsigned int ch : last.channels) {
                const unsigned int pair = getStLinkPairId(ch, last.prio.addr);
                // The write runs the mix-cue handler, which adds the pair.
                if (pair != ch && !last.holds(pair) && writeField(on(), last.info, pair)) ++n;
            }
        m_LastCue = CueOnData();
        return (int32_t)n;
    }

    if (mode == MODE_LAST) {
        // A repair after the stereo links changed (a recall).
        int32_t result = 0;
        if (m_LastCue.info != nullptr && !m_LastCue.channels.empty()) {
            const unsigned int ch = m_LastCue.channels[0];
            const unsigned int pair = getStLinkPairId(ch, m_LastCue.prio.addr);
            if (m_LastCue.channels.size() == 1 && pair != ch) {
                // Writing the partner on runs executeLastCue(), which replaces m_LastCue, so the
                // pointer is taken out first. From {4} with 5 linked, the cue becomes {5, 4}.
                const MMS::PLUGIN_ADDR_INFO* info = m_LastCue.info;
                if (writeField(on(), info, pair)) result = 1;
            } else if (m_LastCue.channels.size() == 2 && pair == ch) {
                // The lower channel stays: {4, 5} without a link becomes {4}. Channel 5 is
                // switched off quietly, because an ordinary off write would run the handler and
                // end the whole cue.
                const unsigned int greater = std::max(m_LastCue.channels[0], m_LastCue.channels[1]);
                m_LastCue.remove(greater);
                (void)setCueWithoutLinkPlugin(off(), m_LastCue.info, greater);
            }
        }
        // Stacked cues are off in the store, so correcting the cached channels is enough.
        for (CueOnData& e : m_LastStack) {
            if (e.channels.empty()) continue;
            const unsigned int ch = e.channels[0];
            const unsigned int pair = getStLinkPairId(ch, e.prio.addr);
            if (e.channels.size() == 1 && pair != ch)
                e.channels.push_back(pair);
            else if (e.channels.size() == 2 && pair == ch)
                e.remove(std::max(e.channels[0], e.channels[1]));
        }
        return result;
    }

    // Mix to mix: partners that became linked join their entries.
    auto repair = [this](CueSet& set, bool current) {
        for (CueOnData& e : set) {
            if (e.info == nullptr || e.channels.empty()) continue;
            // Collected apart, since appending to the list being looped over could move its
            // storage. With {2, 6} on and 3 now linked to 2, joined is {3} and the entry becomes
            // {2, 3, 6}.
            std::vector<unsigned int> joined;
            for (unsigned int ch : e.channels) {
                const unsigned int pair = getStLinkPairId(ch, e.prio.addr);
                if (pair != ch && !e.holds(pair) &&
                    std::find(joined.begin(), joined.end(), pair) == joined.end())
                    joined.push_back(pair);
            }
            if (joined.empty()) continue;
            e.channels.insert(e.channels.end(), joined.begin(), joined.end());
            std::sort(e.channels.begin(), e.channels.end());
            // Only the current set is on in the store. The quiet write avoids the mix handler,
            // which would add the same channels to the entry a second time.
            if (current) (void)setCueWithoutLinkPlugin(on(), e.info, joined);
        }
    };
    repair(m_MixSet, true);
    for (CueSet& set : m_MixStack) repair(set, false);
    return 0;
}

kerr_t OrvaneCueStack::buildCueCacheFromCurrentMMS(const KVariant& mode) {
    if (m_Field == nullptr || m_Info == nullptr || m_Set == nullptr) return MMSLINK_E_GENERAL;
    StoreWriteLock lock(m_Field);
    // The mode comes first because the loop below branches on it, and because off writes made
    // during the scan run through its handler.
    setMode(mode);
    // Emptied before the reads, so an error return leaves an empty cache and not one from before.
    // The stacks stay empty: the store shows which switches are on, not which cues were
    // interrupted.
    emptyCache();
    const MMS::PLUGIN_ADDR_INFO* active = m_Set->getAddr(CUESTACK_ADDR_ACTIVE_CATEGORY);
    if (active == nullptr || !active->valid) return MMSLINK_E_GENERAL;
    const unsigned int zeros[kMaxLevels] = {0, 0, 0, 0, 0};
    KVariant category;
    if (KLIB_FAILED(m_Field->getPrmFast(&category, nullptr, kRoot, active->nodeIndices, zeros, active->levels, 0, 0)))
        return MMSLINK_E_GENERAL;

    bool second = false;
    // Just the kinds of the stored active category are scanned; a kind without a valid address or
    // a priority row is passed over.
    for (const Kind& kind : kindsOfCategory(category.toUInt32())) {
        const MMS::PLUGIN_ADDR_INFO* entry = m_Set->getAddr((int)kind.addr);
        if (entry == nullptr || !entry->valid) continue;
        const AddrPriority* row = priorityOf(entry);
        if (row == nullptr) continue;
        for (unsigned int ch = 0; ch < kind.count; ++ch) {
            const unsigned int at[kMaxLevels] = {0, ch, 0, 0, 0};
            KVariant value;
            if (KLIB_FAILED(m_Field->getPrmFast(&value, nullptr, kRoot, entry->nodeIndices, at, entry->levels, 0, 0)) ||
                value != on())
                continue;
            if (m_Mode == MODE_MIX) {
                // One entry per kind: inputs 1 and 4 found on become {1, 4}. No partner is added
                // here, since one that is on turns up in the scan itself.
                auto it = std::find_if(m_MixSet.begin(), m_MixSet.end(),
                                       [entry](const CueOnData& e) { return e.info == entry; });
                if (it != m_MixSet.end())
                    it->channels.push_back(ch);
                else
                    m_MixSet.push_back(CueOnData(entry, ch, *row));
            } else if (!second) {
                // The first channel found on is adopted together with its partner, so that the
                // partner, met later in the scan, is not taken for a second cue.
                if (m_LastCue.info == nullptr) {
                    m_LastCue = CueOnData(entry, ch, *row);
                    const unsigned int pair = getStLinkPairId(ch, row->addr);
                    if (pair != ch) m_LastCue.channels.push_back(pair);
                } else if (m_LastCue.info == entry && m_LastCue.holds(ch)) {
                    // The partner of the one cue.
                } else {
                    // More than one cue: last cue allows none of them.
                    (void)clearCue();
                    (void)writeField(off(), entry, ch);
                    // clearCue() has just emptied m_LastCue, so without this flag the next channel
                    // found on would be adopted in its place. With unlinked inputs 3, 7 and 9 on,
                    // 3 is adopted, 7 causes the clearing and 9 is switched off on its own.
                    second = true;
                }
            } else {
                (void)writeField(off(), entry, ch);
            }
        }
    }
    return 0;
}

kerr_t OrvaneCueStack::onMakePair(MMS_CATEGORY category, unsigned int ch, unsigned int pairCh, unsigned int*) {
    CUESTACK_ADDR kind;
    switch (category) {
    case MMS_CATEGORY_INPUT: kind = CUESTACK_ADDR_INPUT; break;
    case MMS_CATEGORY_MIX: kind = CUESTACK_ADDR_MIX; break;
    case MMS_CATEGORY_MATRIX: kind = CUESTACK_ADDR_MATRIX; break;
    default: return 0;
    }
    auto sameKind = [kind](const CueOnData& e) { return e.prio.addr == kind; };
    // Only interrupted cues are adjusted, and those are off, so nothing is written to the store. A
    // filled last-cue stack is taken first; otherwise the first stacked mix set with this kind is
    // used.
    CueSet* owner = nullptr;
    std::vector<CueSet>::iterator ownerSet = m_MixStack.end();
    if (!m_LastStack.empty()) {
        owner = &m_LastStack;
    } else {
        ownerSet = std::find_if(m_MixStack.begin(), m_MixStack.end(), [&sameKind](const CueSet& s) {
            return std::find_if(s.begin(), s.end(), sameKind) != s.end();
        });
        if (ownerSet == m_MixStack.end()) return 0;
        owner = &*ownerSet;
    }
    auto it = std::find_if(owner->begin(), owner->end(), sameKind);
    if (it == owner->end()) return 0;
    // The channel ch decides for the pair. If 4 is ch and 5 its partner, a stacked {4} becomes {4,
    // 5}, whereas a stacked {5} loses 5 and may vanish.
    if (it->holds(ch)) {
        if (!it->holds(pairCh)) it->channels.push_back(pairCh);
        return 0;
    }
    it->remove(pairCh);
    if (it->channels.empty()) {
        owner->erase(it);
        // An emptied set left in the stack would later be popped in place of the one beneath it
        // and restore nothing. ownerSet is still at the end when the owner is the last-cue stack,
        // which is a member and is not erased.
        if (owner->empty() && ownerSet != m_MixStack.end()) m_MixStack.erase(ownerSet);
    }
    return 0;
}

kerr_t OrvaneCueStack::onBreakPair(MMS_CATEGORY category, unsigned int ch, unsigned int*) {
    if (category != MMS_CATEGORY_INPUT && category != MMS_CATEGORY_MIX && category != MMS_CATEGORY_MATRIX) return 0;
    // Exactly two channels with ch among them mark an entry as a cued pair; a single channel has
    // nothing to split.
    auto pairOfTwo = [category, ch](const CueOnData& e) {
        return e.channels.size() == 2 && e.hasStLinkChannel(category, ch);
    };
    for (CueOnData& e : m_LastStack)
        if (pairOfTwo(e)) e.channels.assign(1, ch);
    if (m_LastCue.info != nullptr && pairOfTwo(m_LastCue)) {
        // Worked out before assign() overwrites the channels. For {4, 5} and ch 5, the cue keeps 5
        // and switches 4 off, quietly, because the last-cue handler would otherwise end the cue.
        // The stacked pairs above need no such write.
        const unsigned int other = m_LastCue.channels[0] == ch ? m_LastCue.channels[1] : m_LastCue.channels[0];
        m_LastCue.channels.assign(1, ch);
        if (other != ch) (void)setCueWithoutLinkPlugin(off(), m_LastCue.info, other);
    }
    return 0;
}

kerr_t OrvaneCueStack::setCueWithoutLinkPlugin(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* entry,
                                               unsigned int ch) {
    return setCueWithoutLinkPlugin(value, entry, std::vector<unsigned int>(1, ch));
}

kerr_t OrvaneCueStack::setCueWithoutLinkPlugin(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* entry,
                                               const std::vector<unsigned int>& channels) {
    // At least two levels are needed because the last one is cut off to reach the collection, and
    // the index arrays have room for kMaxLevels.
    if (entry == nullptr || channels.empty() || m_Field == nullptr || entry->levels < 2 ||
        entry->levels > kMaxLevels)
        return MMSLINK_E_GENERAL;
    // The switches are changed in the private copy and brought back by an import, so no handler
    // sees the change and the caller has to keep the cache in step itself.
    if (m_Copy == nullptr) return MMSLINK_E_GENERAL;
    // The collection that holds the switches, for example "Cue/InputChannel".
    const unsigned int* ids = entry->nodeIndices;
    // Dropping the switch's own level gives its parent: 3 levels for "Cue/InputChannel/On" become
    // 2.
    const unsigned int levels = entry->levels - 1;
    // Held throughout, so that nothing written meanwhile is put back by the
    // import.
    StoreWriteLock lock(m_Field);
    unsigned int size = 0;
    // Measured for the whole array, so the same buffer also has room for the smaller export of one
    // element further down.
    kerr_t r = m_Copy->getExportDataSizeFast(&size, kRoot, ids, levels, 1);
    if (KLIB_FAILED(r) || size == 0) return MMSLINK_E_GENERAL;
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[size]);
    if (!data) return MMSLINK_E_GENERAL;
    // The copy takes the switches as they stand now.
    const unsigned int all[kMaxLevels] = {0, 0, 0, 0, 0};
    unsigned int written = 0;
    // Refreshing the copy first matters when several channels are set: the whole array goes back,
    // and stale values in the copy would overwrite the switches of the other channels.
    r = m_Field->exportDataFast(data.get(), &written, size, kRoot, ids, all, levels, 1, 0, 0, 0, 0, nullptr);
    if (KLIB_FAILED(r) ||
        KLIB_FAILED(m_Copy->importDataFast(data.get(), written, nullptr, 0, kRoot, ids, all, levels, 0, 1, 0, 0,
                                           nullptr)))
        return MMSLINK_E_GENERAL;
    // A failure here returns before the store has been changed; the buffer and the lock are
    // released on the way out.
    for (unsigned int ch : channels) {
        const unsigned int at[kMaxLevels] = {0, ch, 0, 0, 0};
        if (KLIB_FAILED(m_Copy->setPrmFast(value, kRoot, entry->nodeIndices, at, entry->levels, 0, 1, 0, 0, 0,
                                           nullptr)))
            return MMSLINK_E_GENERAL;
    }
    // One channel: its element only; several: the whole array.
    const unsigned char whole = channels.size() > 1 ? 1 : 0;
    // Channel 5 alone uses the indices {0, 5, 0, 0, 0}; for channels 3 and 7 the array is taken
    // from {0, 0, 0, 0, 0} with whole set to 1. The import has to use the same position as this
    // export.
    const unsigned int at[kMaxLevels] = {0, whole ? 0u : channels[0], 0, 0, 0};
    r = m_Copy->exportDataFast(data.get(), &written, size, kRoot, ids, at, levels, whole, 0, 0, 0, 0, nullptr);
    if (KLIB_FAILED(r)) {
        K_LOG("[E] OrvaneCueStack::setCueWithoutLinkPlugin - export failed (err:0x%x)\n", (unsigned int)r);
        return MMSLINK_E_GENERAL;
    }
    // Without option 0x10 the import runs no link plug-in.
    r = m_Field->importDataFast(data.get(), written, nullptr, 0, kRoot, ids, at, levels, 0, 1, 0, 0, nullptr);
    if (KLIB_FAILED(r)) {
        K_LOG("[E] OrvaneCueStack::setCueWithoutLinkPlugin - import failed (err:0x%x)\n", (unsigned int)r);
        return MMSLINK_E_GENERAL;
    }
    return 0;
}

kerr_t OrvaneCueStack::copyToMixCueStack(std::vector<CueSet>& stack, const CueSet& entries) {
    stack.clear();
    // The order is kept, so the cue interrupted most recently is still at the back, where the mix
    // handler pops. Entries A, B become the sets {A}, {B}.
    for (const CueOnData& e : entries) stack.push_back(CueSet(1, e));
    return 0;
}

kerr_t OrvaneCueStack::setCue(const KVariant& value, const CueSet& entries, MMS::MMS_PLUGIN_STRUCT* call,
                              unsigned int* counter) {
    // Writes the given entries without changing the cache. The count is added to what the counter
    // already has, so several calls can share one.
    if (call == nullptr || counter == nullptr) return MMSLINK_E_GENERAL;
    *counter += writeSet(value, entries, call);
    return 0;
}

}  // namespace ORVANE
