/*
 * Fills a container block with the filter image of one field, and finds or inserts such blocks in
 * a container. It follows the field block, but takes its bytes straight from the filter and needs
 * no buffer of its own.
 */
#include "MMSFunc/MBDFMMSFilterBlock.h"

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/mmsf_Shared_p.h"

namespace MMSFUNC {

const char* const MBDFMMSFilterBlock::TAG = "#MMS FILTER";

kerr_t MBDFMMSFilterBlock::initialize(const char* subTag, const AbstractFilter& filter) {
    (void)clear();
    // The tags come first; if either is refused, no data is set.
    if (setBlockTag(TAG) < 0 || setBlockSubTag(subTag) < 0) return kStepFailed;
    return setData(filter.filter(), filter.filterSize()) < 0 ? kStepFailed : 0;
}

// A block filled from an empty filter image has no data and so is not valid.
bool MBDFMMSFilterBlock::isValid() const { return blockTag() == TAG && dataSize(false) != 0; }

kerr_t MBDFMMSFilterBlock::useThisBlock() { return FILECACHE::MBDF::addFactoryOf<MBDFMMSFilterBlock>(); }

MBDFMMSFilterBlock* findMMSFilterBlock(FILECACHE::MBDF& container, FILECACHE::MBDF::iterator it) {
    return container.typedBlockPtr<MBDFMMSFilterBlock>(it);
}

kerr_t insertMMSFilterBlock(FILECACHE::MBDF& container, int index, const MBDFMMSFilterBlock& block) {
    return container.insertBlock((unsigned int)index, block) < 0 ? MMSFUNC_E_GENERAL : 0;
}

}  // namespace MMSFUNC
