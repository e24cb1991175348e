// The container block "#MMS FILTER": the filter image of one field as its
// filter hands it out, filed under the field's block name. Same layout as
// the field block (MBDFMMSFieldBlock.h).
#ifndef MMSFUNC_MBDFMMSFILTERBLOCK_H
#define MMSFUNC_MBDFMMSFILTERBLOCK_H

#include "FileCache/MBDF.h"
#include "FileCache/MBDFAbstractBlock.h"

namespace MMSFUNC {

class AbstractFilter;

class MBDFMMSFilterBlock : public FILECACHE::MBDFAbstractBlock {
public:
    static const char* const TAG;  // "#MMS FILTER"
    enum : unsigned int { TAG_LENGTH = 12 };

    ~MBDFMMSFilterBlock() override {}
    using FILECACHE::MBDFAbstractBlock::initialize;

    // The filter's image; 0 or 0x80000001.
    kerr_t initialize(const char* subTag, const AbstractFilter& filter);

    bool isValid() const override;
    unsigned blockTagLength() const override { return TAG_LENGTH; }

    static kerr_t useThisBlock();
};

MBDFMMSFilterBlock* findMMSFilterBlock(FILECACHE::MBDF& container, FILECACHE::MBDF::iterator it);
kerr_t insertMMSFilterBlock(FILECACHE::MBDF& container, int index, const MBDFMMSFilterBlock& block);

}  // namespace MMSFUNC

#endif
