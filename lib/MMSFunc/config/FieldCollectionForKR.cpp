#include "MMSFunc/config/FieldCollectionForKR.h"

#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace MMSFUNC {

const FieldInfo FieldCollectionForKR::m_FieldInfo[FIELD_NUM] = {
    {0, "Mixing", "Mixing", true, 1},
    {1, "Processing", "Process", true, 1},
    {2, "FX", "FX", true, 1},
    {3, "Setup", "Setup", false, 1},
    {4, "StaticSetup", "Static", false, 3},
    {5, "Security", "Security", false, 1},
    {6, "Volatile", "Volatile", false, 0},
    {7, "Status", "Status", false, 0},
    {8, "Calibration", "Calib", false, 4},
    {9, "Property", "Property", false, 0},
    {10, "SceneList", "SceneList", false, 2},
    {11, "SceneStatus", "SceneStatus", false, 0},
    {12, "SceneInfo", "Scene", false, 1},
    {13, "PresetInfo", "Preset", false, 1},
    {14, "ProjectInfo", "Project", false, 0},
    {15, "ConsoleSetup", "CnsSetup", false, 1},
    {16, "Diagnostics", "Diag", false, 0},
    {17, "ConsoleStatus", "CnsStatus", false, 0},
};

MMS::IField* FieldCollectionForKR::m_FieldCacheTable[FIELD_NUM] = {};
std::atomic<uint16_t> FieldCollectionForKR::m_SemaphoreId{0};

namespace {

// Within the OS wrapper's name length: a longer name is stored cut, and the
// look-up by the whole name below would never find it again (a new
// semaphore for every initialisation, until none is left).
const char kSemaphoreName[] = "FieldCollForKR";
static_assert(sizeof kSemaphoreName - 1 <= OSWRAP_NAME_LEN, "the OS wrapper keeps the whole name");

void createSemaphore(std::atomic<uint16_t>& slot) {
    const uint16_t held = slot.load(std::memory_order_acquire);
    if (held != 0) {
        // The OS wrapper may have been restarted since (a new thread system):
        // an id of the old one may now name another lock.
        uint16_t live = 0;
        if (KLIB_SUCCEEDED(oswrap_VinqSem(&live, kSemaphoreName)) && live == held) return;
        uint16_t stale = held;
        (void)slot.compare_exchange_strong(stale, 0, std::memory_order_acq_rel);
    }
    T_CSEM csem = {nullptr, 0, 1, kSemaphoreName};
    uint16_t id = 0;
    if (KLIB_FAILED(oswrap_AcreSem(&id, &csem)) || id == 0) {
        K_DBGBRK();
        return;
    }
    uint16_t none = 0;
    // A second initialising thread keeps the first semaphore.
    if (!slot.compare_exchange_strong(none, id, std::memory_order_acq_rel)) (void)oswrap_DelSem(id);
}

}  // namespace

void FieldCollectionForKR::beginMutex() { (void)oswrap_WaiSem(m_SemaphoreId.load(std::memory_order_acquire)); }

void FieldCollectionForKR::endMutex() { (void)oswrap_SigSem(m_SemaphoreId.load(std::memory_order_acquire)); }

kerr_t FieldCollectionForKR::initialize() {
    createSemaphore(m_SemaphoreId);
    IFieldBroker* broker = getFieldBroker();
    if (broker == nullptr) {
        K_LOG("[E] FieldCollectionForKR::initialize - no field broker\n");
        return MMSFUNC_E_GENERAL;
    }
    const bool locked = m_SemaphoreId.load(std::memory_order_acquire) != 0;
    if (locked) beginMutex();
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        if (m_FieldInfo[i].index != i) K_DBGBRK();
        m_FieldCacheTable[i] = nullptr;
        MMS::IField* field = nullptr;
        (void)broker->getField(field, m_FieldInfo[i].name);
        m_FieldCacheTable[i] = field;
        if (field == nullptr) K_LOG("[W] FieldCollectionForKR::initialize - no field %s\n", m_FieldInfo[i].name);
    }
    if (locked) endMutex();
    return MMSFUNC_OK;
}

kerr_t FieldCollectionForKR::finalize() {
    IFieldBroker* broker = getFieldBroker();
    if (broker == nullptr || m_SemaphoreId.load(std::memory_order_acquire) == 0) return MMSFUNC_E_GENERAL;
    beginMutex();
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        if (m_FieldCacheTable[i] != nullptr) (void)broker->releaseField(m_FieldCacheTable[i], m_FieldInfo[i].name);
    }
    endMutex();
    return MMSFUNC_OK;
}

MMS::IField* FieldCollectionForKR::field(unsigned int index) {
    if (index >= FIELD_NUM || m_SemaphoreId.load(std::memory_order_acquire) == 0) return nullptr;
    beginMutex();
    MMS::IField* field = m_FieldCacheTable[index];
    endMutex();
    return field;
}

const FieldInfo* FieldCollectionForKR::fieldInfo(unsigned int index) const {
    if (index >= fieldNum()) return &m_NullInfo;
    if (m_FieldInfo[index].index != index) K_DBGBRK();
    return &m_FieldInfo[index];
}

}  // namespace MMSFUNC
