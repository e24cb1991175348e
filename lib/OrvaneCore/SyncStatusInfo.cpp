/*
 * Moves directory synchronisation counts from a link unit into a SyncStatusInfo and on to
 * "ConsoleStatus", and answers from that store whether an initial synchronisation is still
 * running. Beside this it keeps process-wide link state: two atomics for plain values and a
 * mutex-guarded list of owed scene files per bank, filled by one function and emptied by another.
 * A small strategy class filters file names by extension.
 */
#include "OrvaneCore/SyncStatusInfo.h"

#include <string.h>

#include <atomic>
#include <mutex>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "klib/KVariant.h"
#include "klib/klib_string.h"

namespace ORVANE {

namespace {

std::atomic<bool> g_LinkSyncPending{false};
std::atomic<uint32_t> g_LinkFilesApart{0};
// Guards g_OwedScenes, which is added to and taken from on different threads.
std::mutex g_OwedMutex;
std::vector<std::string> g_OwedScenes[SyncStatusInfo::SCENE_BANK_NUM];

const char* const kRoot = "ConsoleStatus";

// Level of the CommSession element and of the bank in the paths below.
const unsigned int kSlotLevel = 0;
const unsigned int kBankLevel = 2;

// The bools serve as indices in the order from, scene, init, so the table must keep RequestedNum
// before InitSyncNum in each pair.
const char* path(bool from, bool scene, bool init) {
    static const char* const paths[2][2][2] = {
        {{"CommSession/DirSyncTo/LibraryList/RequestedNum", "CommSession/DirSyncTo/LibraryList/InitSyncNum"},
         {"CommSession/DirSyncTo/SceneList/RequestedNum", "CommSession/DirSyncTo/SceneList/InitSyncNum"}},
        {{"CommSession/DirSyncFrom/LibraryList/RequestedNum", "CommSession/DirSyncFrom/LibraryList/InitSyncNum"},
         {"CommSession/DirSyncFrom/SceneList/RequestedNum", "CommSession/DirSyncFrom/SceneList/InitSyncNum"}},
    };
    return paths[from][scene][init];
}

bool initSyncFinished(bool from, bool scene) {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address;
    if (address.setAddress(&fields, kConsoleStatus, kRoot, path(from, scene, true)) != 0 || !address.isResolved())
        return true;
    const unsigned int slotCount = address.getChMax(kSlotLevel) + 1;
    // With fewer than three levels there is no bank to select, so the value is read once per slot.
    const unsigned int banks = address.levelNum() >= 3 ? address.getChMax(kBankLevel) + 1 : 1;
    // The sum is 64 bits wide so that large 32-bit counts cannot wrap round to 0 and pass for
    // finished.
    uint64_t total = 0;
    for (unsigned int s = 0; s < slotCount; ++s) {
        if (address.setCh(kSlotLevel, s) != 0) continue;
        for (unsigned int b = 0; b < banks; ++b) {
            if (address.levelNum() >= 3 && address.setCh(kBankLevel, b) != 0) continue;
            KVariant value;
            // A value that cannot be read adds nothing, so it does not hold the answer at false.
            if (address.getValue(value) == 0) total += value.toUInt32();
        }
    }
    return total == 0;
}

}  // namespace

// Directory 4 uses counts 8 and 9; directory 5 would need count 11, so it gets a pair of zeros.
DirSyncStatusInfo SyncStatusInfo::directory(unsigned int d) const {
    DirSyncStatusInfo info;
    if (d * 2 + 1 < COUNT_NUM) {
        info.initSyncNum = count[d * 2];
        info.requestedNum = count[d * 2 + 1];
    }
    return info;
}

void SyncStatusInfo::setDirectory(unsigned int d, const DirSyncStatusInfo& info) {
    if (d * 2 + 1 >= COUNT_NUM) return;
    count[d * 2] = info.initSyncNum;
    count[d * 2 + 1] = info.requestedNum;
}

bool SyncStatusInfo::operator==(const SyncStatusInfo& o) const {
    for (unsigned int i = 0; i < COUNT_NUM; ++i)
        if (count[i] != o.count[i]) return false;
    return true;
}

// Works in two passes: the first resolves four addresses and selects the slot in each, the second
// changes only the bank and writes.
kerr_t SyncStatusInfo::setToMMS(unsigned int slot, bool from) const {
    MMSFUNC::FieldCollectionForKR fields;
    // [scene][init]; every address is checked before the first write.
    MMSFUNC::MMSAddress addresses[2][2];
    for (unsigned int scene = 0; scene < 2; ++scene) {
        for (unsigned int init = 0; init < 2; ++init) {
            MMSFUNC::MMSAddress& a = addresses[scene][init];
            if (a.setAddress(&fields, kConsoleStatus, kRoot, path(from, scene != 0, init != 0)) != 0 ||
                !a.isResolved() || a.levelNum() <= kBankLevel || a.setCh(kSlotLevel, slot) != 0)
                return kFail;
            const unsigned int banks = scene != 0 ? SCENE_BANK_NUM : LIBRARY_BANK_NUM;
            // Testing the highest bank, 1 for scenes and 2 for libraries, stands for the lower
            // ones.
            if (!a.isValidCh(kBankLevel, banks - 1)) return kFail;
        }
    }
    // Directories 0 and 1 are scene banks 0 and 1; directories 2 to 4 become library banks 0 to 2.
    for (unsigned int d = 0; d < SCENE_BANK_NUM + LIBRARY_BANK_NUM; ++d) {
        const bool scene = d < SCENE_BANK_NUM;
        const unsigned int bank = scene ? d : d - SCENE_BANK_NUM;
        // Counts down, so InitSyncNum is written before RequestedNum: for directory 3 count[6]
        // goes first, then count[7].
        for (unsigned int init = 2; init-- > 0;) {
            MMSFUNC::MMSAddress& a = addresses[scene][init];
            (void)a.setCh(kBankLevel, bank);
            (void)a.setValue(KVariant((uint32_t)count[d * 2 + (init != 0 ? 0 : 1)]), 0, 1, 0, 0, 0);
        }
    }
    return 0;
}

// Release here pairs with acquire in the reader: a thread that sees the new flag also sees what
// the setter wrote before it.
void setLinkSyncPending(bool pending) { g_LinkSyncPending.store(pending, std::memory_order_release); }
bool isLinkSyncPending() { return g_LinkSyncPending.load(std::memory_order_acquire); }

void setLinkFilesApart(uint32_t files) { g_LinkFilesApart.store(files, std::memory_order_release); }
uint32_t linkFilesApart() { return g_LinkFilesApart.load(std::memory_order_acquire); }

void setLinkOwedScenes(const ComControl::AbstractUnit* unit) {
    if (unit == nullptr) return;
    std::lock_guard<std::mutex> lock(g_OwedMutex);
    // Added to what is not taken yet: two links may end before device
    // control hears of either.
    for (unsigned int bank = 0; bank < SyncStatusInfo::SCENE_BANK_NUM; ++bank) {
        // Called with g_OwedMutex held, so the unit must not come back into this function or
        // takeLinkOwedScenes from here. Names already listed are added again, not merged.
        const std::vector<std::string> owed = unit->getVDirSyncOwedFiles(bank);
        g_OwedScenes[bank].insert(g_OwedScenes[bank].end(), owed.begin(), owed.end());
    }
}

std::vector<std::string> takeLinkOwedScenes(unsigned int bank) {
    std::lock_guard<std::mutex> lock(g_OwedMutex);
    std::vector<std::string> names;
    // The swap empties the stored list under the lock, so names are handed out once. A bank out of
    // range gives an empty list.
    if (bank < SyncStatusInfo::SCENE_BANK_NUM) names.swap(g_OwedScenes[bank]);
    return names;
}

SyncStatusInfo SyncStatusInfo::ofUnit(const ComControl::AbstractUnit& unit) {
    SyncStatusInfo status;
    for (unsigned int d = 0; d < SCENE_BANK_NUM + LIBRARY_BANK_NUM; ++d) {
        // Made anew for each directory, so counts the unit does not fill in stay 0 rather than
        // repeat those of the previous directory.
        DirSyncStatusInfo pair;
        (void)unit.getVDirSyncRequestedFileNum(&pair.initSyncNum, &pair.requestedNum, d);
        status.setDirectory(d, pair);
    }
    return status;
}

bool isSceneInitSyncFinished(bool from) { return initSyncFinished(from, true); }
bool isLibraryInitSyncFinished(bool from) { return initSyncFinished(from, false); }

// The extension is copied, but the accessor is kept as a bare pointer and must outlive its use.
// Give the extension without its dot, as isSendFiltered compares what follows the dot.
kerr_t OrvaneDirSyncStrategy::set(ComControl::IFileAccessor* accessor, const char* extension) {
    m_Accessor = accessor;
    m_Extension = extension != nullptr ? extension : "";
    return 0;
}

bool OrvaneDirSyncStrategy::isSendFiltered(const char* fileName) {
    if (fileName == nullptr) return true;
    if (m_Extension.empty()) return false;
    // The last dot counts: "a.b.c" has extension "c". A name without a dot is filtered once an
    // extension is set.
    const char* dot = strrchr(fileName, '.');
    if (dot == nullptr) return true;
    const char* ext = dot + 1;
    const size_t n = strlen(ext);
    // Equal lengths keep the loop inside both strings; the comparison then ignores case.
    if (n != m_Extension.size()) return true;
    for (size_t i = 0; i < n; ++i)
        if (klib_tolower((unsigned char)ext[i]) != klib_tolower((unsigned char)m_Extension[i])) return true;
    return false;
}

}  // namespace ORVANE
