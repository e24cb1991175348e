// The container block "#MMS FIELD": the export image of one whole root of a
// parameter field, filed under a sub-tag (the field's block name, at most 12
// characters). Scene, project, backup, user-account and library files are
// made of these blocks. The tag takes the first 12 bytes of the tag field,
// the sub-tag the other 12 (no terminating zero when it has 12 characters).
//
// An image written from a live root and one written from a field cache that
// stored the same root with the same values are the same bytes.
#ifndef MMSFUNC_MBDFMMSFIELDBLOCK_H
#define MMSFUNC_MBDFMMSFIELDBLOCK_H

#include "FileCache/MBDF.h"
#include "FileCache/MBDFAbstractBlock.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCache;

class MBDFMMSFieldBlock : public FILECACHE::MBDFAbstractBlock {
public:
    static const char* const TAG;  // "#MMS FIELD"
    enum : unsigned int { TAG_LENGTH = 12 };

    ~MBDFMMSFieldBlock() override {}
    using FILECACHE::MBDFAbstractBlock::initialize;

    // From a live field's root (null: its first root), exported whole. 0;
    // 0x80000001 when the tag, the size or the export fails; 0x80000005 when
    // the export buffer cannot be had.
    kerr_t initialize(const char* subTag, MMS::IField* field, const char* rootName);
    // From a cache's image; an empty cache gives a block without data, which
    // is not valid. 0 or 0x80000001.
    kerr_t initialize(const char* subTag, const FieldCache& cache);

    // The tag exactly and a data size other than 0; the option is not looked at.
    bool isValid() const override;
    unsigned blockTagLength() const override { return TAG_LENGTH; }

    // Registers the block's factory with the container, once per process; 0.
    static kerr_t useThisBlock();
};

// The block at the position when its tag is exactly "#MMS FIELD", else null.
MBDFMMSFieldBlock* findMMSFieldBlock(FILECACHE::MBDF& container, FILECACHE::MBDF::iterator it);
// A copy of the block before the block of that index (0 first; the tail
// index, or one at or past the end, appends). 0 or 0x80000000.
kerr_t insertMMSFieldBlock(FILECACHE::MBDF& container, int index, const MBDFMMSFieldBlock& block);

}  // namespace MMSFUNC

#endif
