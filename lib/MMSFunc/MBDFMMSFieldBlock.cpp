/*
 * Fills a container block with the export image of a field root, taken either from the live field
 * or from a cache, and finds or inserts such blocks in a container. Both initialize forms clear
 * the block, set tag and sub-tag, and then hand over the data, so a failed call does not bring
 * back the earlier content.
 */
#include "MMSFunc/MBDFMMSFieldBlock.h"

#include "FileCache/fcache_status.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "klib/klib_heap.h"

namespace MMSFUNC {

namespace {

// Kept apart from kStepFailed so that a caller can tell a lack of memory from a failed export.
constexpr kerr_t kNoMemory = (kerr_t)0x80000005;

}  // namespace

const char* const MBDFMMSFieldBlock::TAG = "#MMS FIELD";

kerr_t MBDFMMSFieldBlock::initialize(const char* subTag, MMS::IField* field, const char* rootName) {
    (void)clear();
    if (setBlockTag(TAG) < 0 || setBlockSubTag(subTag) < 0) return kStepFailed;
    if (field == nullptr) return kStepFailed;
    unsigned int size = 0;
    // The size is asked for first because the export writes into a buffer of exactly that many
    // bytes.
    if (field->getExportDataSize(&size, rootName, nullptr, 0, 1) < 0 || size == 0) return kStepFailed;
    KLIB::IHeapManager* heap = KLIB::GetHeapManager(0);
    void* buffer = heap != nullptr ? heap->allocateMemory(size, KLIB::GetHeapDebugOutputMode(0), "MMS FIELD")
                                   : nullptr;
    if (buffer == nullptr) return kNoMemory;
    // The same options as a field cache's store of a whole root, so that
    // both give the same bytes.
    unsigned int written = 0;
    kerr_t rc = field->exportData(buffer, &written, size, rootName, nullptr, 0, nullptr, 0, 1, 1, 0, 0, 1, nullptr);
    // A reported length of 0 or beyond the buffer counts as a failure, so setData never reads past
    // the allocation.
    if (rc >= 0 && (written == 0 || written > size)) rc = kStepFailed;
    // Steps are chained through rc instead of returning early, so that the buffer is freed on
    // failure as well.
    if (rc >= 0) rc = setData(buffer, written);
    (void)heap->freeMemory(buffer, KLIB::GetHeapDebugOutputMode(0));
    return rc < 0 ? kStepFailed : 0;
}

kerr_t MBDFMMSFieldBlock::initialize(const char* subTag, const FieldCache& cache) {
    (void)clear();
    if (setBlockTag(TAG) < 0 || setBlockSubTag(subTag) < 0) return kStepFailed;
    return setData(cache.exportData(), cache.exportDataSize()) < 0 ? kStepFailed : 0;
}

bool MBDFMMSFieldBlock::isValid() const { return blockTag() == TAG && dataSize(false) != 0; }

kerr_t MBDFMMSFieldBlock::useThisBlock() { return FILECACHE::MBDF::addFactoryOf<MBDFMMSFieldBlock>(); }

MBDFMMSFieldBlock* findMMSFieldBlock(FILECACHE::MBDF& container, FILECACHE::MBDF::iterator it) {
    return container.typedBlockPtr<MBDFMMSFieldBlock>(it);
}

kerr_t insertMMSFieldBlock(FILECACHE::MBDF& container, int index, const MBDFMMSFieldBlock& block) {
    // A negative index turns into a large unsigned one, -1 into 0xFFFFFFFF, and so appends.
    return container.insertBlock((unsigned int)index, block) < 0 ? MMSFUNC_E_GENERAL : 0;
}

}  // namespace MMSFUNC
