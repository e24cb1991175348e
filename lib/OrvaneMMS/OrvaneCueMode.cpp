/*
 * Passes a level-0 write to "Cue/Mode" on to the node's observers and lets writes to other
 * addresses go by with result 0. initialize() has to succeed before execute(), since it converts
 * the paths to addresses and keeps them in the set that execute() compares with. The mode is not
 * remembered here; the new value goes straight to notify().
 */
#include "OrvaneMMS/OrvaneCueMode.h"

#include <string.h>

#include <new>

namespace ORVANE {

namespace {
const char kCue[] = "Cue";
const char kMode[] = "Cue/Mode";
}  // namespace

OrvaneCueModeAddressSet::OrvaneCueModeAddressSet() : OrvaneMMSPluginAddressSet(MMS_CATEGORY_CUE_SETUP) {
    m_Entries[SLOT_CUE] = MMS::PLUGIN_ADDR_INFO{kCue, {0, 0, 0, 0, 0}, 0, 0};
    m_Entries[SLOT_MODE] = MMS::PLUGIN_ADDR_INFO{kMode, {0, 0, 0, 0, 0}, 0, 0};
    m_Slots[SLOT_CUE] = m_Slots[SLOT_MODE] = nullptr;
}

kerr_t OrvaneCueModeAddressSet::initialize(MMS::CollectionWrapper* wrapper) {
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    (void)setAddrListResource(m_Slots, SLOT_NUM);
    if (KLIB_FAILED(convertFastAddr(wrapper, m_Entries, SLOT_NUM))) return MMSLINK_E_GENERAL;
    for (int i = 0; i < SLOT_NUM; ++i) (void)registAddr(i, &m_Entries[i]);
    return 0;
}

OrvaneCueMode::~OrvaneCueMode() { delete m_Set; }

kerr_t OrvaneCueMode::initialize() {
    if (getCollectionWrapper() == nullptr) return MMSLINK_E_GENERAL;
    OrvaneCueModeAddressSet* set = new (std::nothrow) OrvaneCueModeAddressSet();
    if (set == nullptr) return MMSLINK_E_GENERAL;
    if (KLIB_FAILED(set->initialize(getCollectionWrapper()))) {
        delete set;
        return MMSLINK_E_GENERAL;
    }
    // The new set replaces the old one once its paths have converted, so a failed repeat call
    // leaves the previous set in use.
    delete m_Set;
    m_Set = set;
    return 0;
}

kerr_t OrvaneCueMode::execute(const KVariant& value, const KVariant&, unsigned int level, const MMS_FAST_ADDR& address,
                              MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr || m_Set == nullptr)
        return MMSLINK_E_GENERAL;
    const MMS::PLUGIN_ADDR_INFO* mode = m_Set->getAddr(OrvaneCueModeAddressSet::SLOT_MODE);
    if (mode == nullptr || !mode->valid ||
        !m_Set->isEqualAddress(OrvaneCueModeAddressSet::SLOT_MODE, address.ids, address.levels))
        return 0;
    // The length leaves out the terminator: "Cue/Mode" goes out as 8 characters, the length the
    // cue stack's update() tests for.
    return notify(value, mode->address, (unsigned int)strlen(mode->address), address);
}

}  // namespace ORVANE
