/*
 * Holds the process-wide table that leads from a field index to its field object. initialize()
 * fetches the fields from the broker by the names in m_FieldInfo, field() hands them out and
 * finalize() gives them back. One semaphore guards the pointers; lookups give null until it
 * exists, so initialize() makes it before anything else.
 */
#include "MMSFunc/config/FieldCollectionForKR.h"

#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace MMSFUNC {

// A row's position is the field index, and its first column has to repeat it; initialize() and
// fieldInfo() raise K_DBGBRK on a mismatch. A new row needs FIELD_NUM raised as well.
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
OSWRAP::LifeSemaphore FieldCollectionForKR::m_Semaphore("FieldCollForKR");

namespace {

// Made on first use in each life of the OS wrapper: a new thread system
// hands its ids out afresh, and an id of the old one may name another lock.
bool ensureSemaphore(OSWRAP::LifeSemaphore& semaphore) {
    if (semaphore.ensure() != 0) return true;
    K_DBGBRK();
    return false;
}

}  // namespace

// Has to be paired with endMutex(). initialize(), finalize() and field() take the same semaphore
// themselves.
void FieldCollectionForKR::beginMutex() { (void)oswrap_WaiSem(m_Semaphore.get()); }

void FieldCollectionForKR::endMutex() { (void)oswrap_SigSem(m_Semaphore.get()); }

kerr_t FieldCollectionForKR::initialize() {
    // If the semaphore cannot be made, the table is still filled, only without the lock.
    const bool locked = ensureSemaphore(m_Semaphore);
    IFieldBroker* broker = getFieldBroker();
    if (broker == nullptr) {
        K_LOG("[E] FieldCollectionForKR::initialize - no field broker\n");
        return MMSFUNC_E_GENERAL;
    }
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
    if (broker == nullptr || m_Semaphore.get() == 0) return MMSFUNC_E_GENERAL;
    beginMutex();
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        if (m_FieldCacheTable[i] != nullptr) (void)broker->releaseField(m_FieldCacheTable[i], m_FieldInfo[i].name);
    }
    endMutex();
    return MMSFUNC_OK;
}

MMS::IField* FieldCollectionForKR::field(unsigned int index) {
    if (index >= FIELD_NUM || m_Semaphore.get() == 0) return nullptr;
    // The lock covers the read of the pointer and nothing more. It gives no hold on the field,
    // which finalize() may hand back to the broker while the caller still uses it.
    beginMutex();
    MMS::IField* field = m_FieldCacheTable[index];
    endMutex();
    return field;
}

const FieldInfo* FieldCollectionForKR::fieldInfo(unsigned int index) const {
    // An index past the end gets the address of m_NullInfo, so the result is never null.
    if (index >= fieldNum()) return &m_NullInfo;
    if (m_FieldInfo[index].index != index) K_DBGBRK();
    return &m_FieldInfo[index];
}

}  // namespace MMSFUNC
