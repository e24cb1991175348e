// The cue stack: the link node of the Volatile root that keeps the cue
// (solo-listen) switches consistent. From the cue mode ("Cue/Mode" of the
// Setup root: 1 last cue, otherwise mix cue) and a fixed priority of every
// kind of cue it decides which cues go off, which interrupted cues come back,
// which stereo partner follows and which category is active
// ("Cue/ActiveCategory"). The cues that are on and those interrupted are
// kept in the cue cache.
//
// No lock of its own: cue writes run under the store's write lock of the
// writing thread; the calls that come from outside a write (the manager's
// mode updates, rebuilds and clears) take the Volatile field's write lock
// for their duration, so that they never meet a cue write of another thread.
#ifndef ORVANEMMS_ORVANECUESTACK_H
#define ORVANEMMS_ORVANECUESTACK_H

#include <map>
#include <vector>

#include "MMS/BasedPlugin.h"
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"
#include "OrvaneMMS/OrvaneMMSPluginNodeSubject.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"
#include "OrvaneMMS/OrvaneStLink.h"

namespace MMS {
class IField;
}
namespace MMSFUNC {
class FieldFactory;
}

namespace ORVANE {

// Entries of the cue stack's address set (paths below the Volatile root).
enum CUESTACK_ADDR : uint32_t {
    CUESTACK_ADDR_CUE = 0,
    CUESTACK_ADDR_ACTIVE_CATEGORY = 1,
    CUESTACK_ADDR_INPUT = 2,
    CUESTACK_ADDR_INPUT_KEYIN = 3,
    CUESTACK_ADDR_STIN = 4,
    CUESTACK_ADDR_STIN_KEYIN = 5,
    CUESTACK_ADDR_FXRTN = 6,
    CUESTACK_ADDR_FXRTN_KEYIN = 7,
    CUESTACK_ADDR_GROUP = 8,
    CUESTACK_ADDR_MIX = 9,
    CUESTACK_ADDR_STMIX = 10,
    CUESTACK_ADDR_MATRIX = 11,
    CUESTACK_ADDR_FXBUS = 12,
    CUESTACK_ADDR_STEREO = 13,
    CUESTACK_ADDR_MONO = 14,
    CUESTACK_ADDR_DCA = 15,
    CUESTACK_ADDR_FX = 16,
    CUESTACK_ADDR_INSFX = 17,
    CUESTACK_ADDR_RECORD = 18,
    CUESTACK_ADDR_PLAYBACK = 19,
    CUESTACK_ADDR_NONE = 20,
};

// The value written to "Cue/ActiveCategory".
enum CUESTACK_CATEGORY : uint32_t {
    CUESTACK_CATEGORY_NONE = 0,
    CUESTACK_CATEGORY_KEYIN = 1,
    CUESTACK_CATEGORY_FX = 2,
    CUESTACK_CATEGORY_INSFX = 3,
    CUESTACK_CATEGORY_RECORD = 4,
    CUESTACK_CATEGORY_PLAYBACK = 5,
    CUESTACK_CATEGORY_INPUT = 6,
    CUESTACK_CATEGORY_GROUP = 7,
    CUESTACK_CATEGORY_DCA = 8,
    CUESTACK_CATEGORY_OUTPUT = 9,
};

// A higher number interrupts a lower one.
enum CUESTACK_PRIO : uint32_t {
    CUESTACK_PRIO_NONE = 0,
    CUESTACK_PRIO_OUTPUT = 0x4000,
    CUESTACK_PRIO_DCA = 0x5000,
    CUESTACK_PRIO_GROUP = 0x6000,
    CUESTACK_PRIO_INPUT = 0x7000,
    CUESTACK_PRIO_TOP = 0x8000,
};

class OrvaneCueStackAddressSet : public OrvaneMMSPluginAddressSet {
public:
    static constexpr unsigned int ENTRY_NUM = 20;

    OrvaneCueStackAddressSet();
    // Converts the 20 paths; entries 2 to 19 that convert go into map 0.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;

private:
    MMS::PLUGIN_ADDR_INFO m_Entries[ENTRY_NUM];
    MMS::PLUGIN_ADDR_INFO* m_Slots[ENTRY_NUM];
    OrvaneMMSAddrMap m_Maps[1];
};

class OrvaneCueStack : public OrvaneStLinkOtherField, public OrvaneMMSPluginNodeObserver {
public:
    struct AddrPriority {
        CUESTACK_ADDR addr = CUESTACK_ADDR_NONE;
        CUESTACK_CATEGORY category = CUESTACK_CATEGORY_NONE;
        CUESTACK_PRIO priority = CUESTACK_PRIO_NONE;
    };

    // One kind of cue that is on (or interrupted) with its channels; the
    // empty cue has no address entry and priority 0.
    struct CueOnData {
        CueOnData() : info(nullptr) {}
        CueOnData(const MMS::PLUGIN_ADDR_INFO* entry, unsigned int ch, const AddrPriority& row);
        bool hasStLinkChannel(MMS_CATEGORY category, unsigned int ch) const;
        bool holds(unsigned int ch) const;
        // Every occurrence.
        void remove(unsigned int ch);

        const MMS::PLUGIN_ADDR_INFO* info;
        std::vector<unsigned int> channels;
        AddrPriority prio;
    };
    typedef std::vector<CueOnData> CueSet;

    static constexpr unsigned int MODE_MIX = 0;
    static constexpr unsigned int MODE_LAST = 1;

    // The stereo-link info may be null.
    OrvaneCueStack(MMS::IField* volatileField, OrvaneMMSStLinkInfo* info);
    ~OrvaneCueStack() override;

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    // Cue handlers: the number of successful writes, plus one when
    // "Cue/ActiveCategory" was written.
    kerr_t executeMixCue(const KVariant& value, unsigned int ch, const MMS_FAST_ADDR& address,
                         MMS::MMS_PLUGIN_STRUCT* call, const MMS::PLUGIN_ADDR_INFO* entry, const AddrPriority& row);
    kerr_t executeLastCue(const KVariant& value, unsigned int ch, const MMS_FAST_ADDR& address,
                          MMS::MMS_PLUGIN_STRUCT* call, const MMS::PLUGIN_ADDR_INFO* entry, const AddrPriority& row);

    // Switches every cached cue off (through the Volatile field) and empties
    // the cache; the number of successful writes.
    kerr_t clearCue();
    // Takes the mode from the value first; 0.
    kerr_t clearCue(const KVariant& mode);
    kerr_t setActiveCategory(const CueOnData& entry, MMS::MMS_PLUGIN_STRUCT* call);
    unsigned int getStLinkPairId(unsigned int ch, CUESTACK_ADDR addr);

    // A new cue mode: converts or repairs the cache. Only "Cue/Mode" (length
    // 8) is acted on.
    int32_t update(const KVariant& value, const char* name, unsigned int length, const MMS_FAST_ADDR& where) override;
    // The cache from the stored cue switches of the active category.
    kerr_t buildCueCacheFromCurrentMMS(const KVariant& mode);
    kerr_t onMakePair(MMS_CATEGORY category, unsigned int ch, unsigned int pairCh, unsigned int* changes) override;
    kerr_t onBreakPair(MMS_CATEGORY category, unsigned int ch, unsigned int* changes) override;
    // Stores the value at those channels' switches without running any link
    // plug-in; 0, or 0x80000000 with the Volatile field unchanged.
    kerr_t setCueWithoutLinkPlugin(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* entry,
                                   const std::vector<unsigned int>& channels);
    kerr_t setCueWithoutLinkPlugin(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* entry, unsigned int ch);
    static kerr_t copyToMixCueStack(std::vector<CueSet>& stack, const CueSet& entries);
    kerr_t setCue(const KVariant& value, const CueSet& entries, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* counter);

    // The cache and the mode as they stand.
    unsigned int getCueMode() const { return m_Mode; }
    bool hasCueHandler() const { return m_Handler != nullptr; }
    const CueSet& getMixCueSet() const { return m_MixSet; }
    const std::vector<CueSet>& getMixCueStack() const { return m_MixStack; }
    const CueOnData& getLastCue() const { return m_LastCue; }
    const CueSet& getLastCueStack() const { return m_LastStack; }
    const OrvaneCueStackAddressSet* getAddressSet() const { return m_Set; }

private:
    typedef kerr_t (OrvaneCueStack::*Handler)(const KVariant&, unsigned int, const MMS_FAST_ADDR&,
                                              MMS::MMS_PLUGIN_STRUCT*, const MMS::PLUGIN_ADDR_INFO*,
                                              const AddrPriority&);
    void setMode(const KVariant& mode);
    void emptyCache();
    const AddrPriority* priorityOf(const MMS::PLUGIN_ADDR_INFO* entry) const;
    // Through the collection wrapper, inside the running write; true on success.
    bool writeCue(const KVariant& value, const unsigned int* ids, unsigned int levels, unsigned int ch,
                  MMS::MMS_PLUGIN_STRUCT* call);
    // Every channel of every entry that has an address entry.
    unsigned int writeSet(const KVariant& value, const CueSet& set, MMS::MMS_PLUGIN_STRUCT* call);
    // Through the Volatile field: runs the Volatile root's plug-in again.
    bool writeField(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* entry, unsigned int ch);

    MMS::IField* m_Field;
    // A copy of the Volatile root without plug-ins, made once outside any
    // write (making one takes the store's control lock, which a write may
    // not ask for): switches are set there and imported.
    MMSFUNC::FieldFactory* m_Factory;
    MMS::IField* m_Copy;
    OrvaneMMSStLinkInfo* m_Info;
    OrvaneCueStackAddressSet* m_Set;
    unsigned int m_Mode;
    Handler m_Handler;
    std::map<const MMS::PLUGIN_ADDR_INFO*, AddrPriority> m_Priority;
    CueSet m_MixSet;
    std::vector<CueSet> m_MixStack;
    CueOnData m_LastCue;
    CueSet m_LastStack;
    bool m_Clearing;
};

}  // namespace ORVANE

#endif
