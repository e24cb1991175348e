// Export of a collection element or array and import by tag matching.
//
// Incoming tags and data are outside input: every length is checked before
// use, sums are formed in 64 bits, and a mismatch skips the part that does
// not fit instead of failing the whole import.
#include <string.h>

#include "MMS/Collection.h"
#include "MMS/CollectionTagInfo.h"
#include "MMS/ISetChecker.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/TaskItemList.h"

namespace MMS {

// -------------------------------------------------------------------- export

kerr_t Collection::getExportDataSize(unsigned int* size, bool whole, unsigned int level) const {
    if (!size) return MMS_E_ARG;
    // The size has to agree with what exportDataLocal writes: the tag block, then the values right
    // behind it. With 200 tag bytes and 10 elements of 16 bytes, the whole array needs 360 bytes
    // and one element 216.
    unsigned long long elements = (whole && level > 0) ? m_ArraySize : 1;
    unsigned long long total = (unsigned long long)m_TagInfo.size + elements * m_DataInfo.size;
    if (total > 0xFFFFFFFFull) return MMS_E_ARG;
    *size = (unsigned int)total;
    return 0;
}

// Goes down the address one collection per call: addrVector[level] picks the child to enter, and
// the collection standing at address.level measures itself through the overload above. No element
// index is needed, since array elements have equal size.
kerr_t Collection::getExportDataSize(unsigned int* size, const T_FAST_ADDRESS& address, unsigned int level,
                                     bool whole) const {
    if (level >= address.level) return getExportDataSize(size, whole, level);
    if (!address.addrVector) return MMS_E_INTERNAL;
    const Collection* c = childCollection(address.addrVector[level]);
    if (!c) return MMS_E_NOT_FOUND;
    return c->getExportDataSize(size, address, level + 1, whole);
}

// Clears the flags of one exported element and reports in *rc what was pending there: MMS_CHANGED
// for dirty flags, MMS_ADJUSTED for import flags. The bits are ORed in, so a run of elements
// yields one result; *rc must not hold an error on entry.
void Collection::clearExportedFlags(kerr_t* rc, bool clearDirty, bool clearImport, unsigned char* dirtyArea,
                                    unsigned int dirtyBase, unsigned char* searcherFlags, unsigned char* importFlags,
                                    unsigned int importBase) const {
    if (clearDirty && dirtyArea && CommonFunction::isRangeDirty(dirtyArea, dirtyBase, m_DirtyInfo.size)) {
        *rc |= MMS_CHANGED;
        CommonFunction::dirtyFlagRengeController(dirtyArea, dirtyBase, m_DirtyInfo.size, 0);
    }
    if (clearImport && importFlags) {
        if (CommonFunction::isRangeDirty(importFlags, importBase, m_ImportFlagInfo.size)) *rc |= MMS_ADJUSTED;
        CommonFunction::dirtyFlagRengeController(importFlags, importBase, m_ImportFlagInfo.size, 0);
        CommonFunction::dirtyFlagRengeController(searcherFlags, importBase, m_ImportFlagInfo.size, 0);
    }
}

// Writes the tag block and the values into buffer, converts that copy if needed, and clears the
// flags last, so a failure leaves the change pending for the next export. data, the flag bases and
// writerMarks must stand at the parent's element, but tags at this collection's own block.
kerr_t Collection::exportDataLocal(unsigned char* buffer, unsigned int* tagBytes, unsigned int* dataBytes,
                                   unsigned char* writerMarkOut, unsigned int bufferSize, unsigned int element,
                                   unsigned int level, bool whole, bool clearDirty, bool clearImport,
                                   unsigned char byteOrder, const unsigned char* data, unsigned char* dirtyArea,
                                   unsigned int dirtyBase, unsigned char* searcherFlags, unsigned char* importFlags,
                                   unsigned int importBase, const unsigned char* writerMarks,
                                   const unsigned char* tags) const {
    if (!buffer || !data || !tags) return MMS_E_INTERNAL;
    bool all = whole && level > 0;
    unsigned int count = all ? m_ArraySize : 1;
    unsigned int first = (level == 0 || all) ? 0 : element;
    // This also refuses a whole export of an array without elements, where first and m_ArraySize
    // are both 0.
    if (level > 0 && first >= m_ArraySize) return MMS_E_ARG;
    unsigned long long dataSize = (unsigned long long)count * m_DataInfo.size;
    if ((unsigned long long)m_TagInfo.size + dataSize > bufferSize) return MMS_E_ARG;
    // A single element goes out with array size 1 in its tag, to match the values behind it; 0
    // keeps the own array size. The copy takes no buffer length, so the check above must come
    // first.
    kerr_t rc = CollectionTagInfo::getCollectionTags(buffer, tags, 0, all ? 0 : 1);
    if (rc < 0) return rc;
    const unsigned char* source = level > 0 ? advance(data, m_DataInfo, first) : data;
    memcpy(buffer + m_TagInfo.size, source, (size_t)dataSize);
    rc = CollectionTagInfo::convertExportBlock(buffer, m_TagInfo.size, buffer + m_TagInfo.size,
                                               (unsigned int)dataSize, byteOrder);
    if (rc < 0) return rc;
    rc = 0;
    if (level > 0) {
        for (unsigned int e = first; e < first + count; ++e)
            clearExportedFlags(&rc, clearDirty, clearImport, dirtyArea, advance(dirtyBase, m_DirtyInfo, e),
                               searcherFlags, importFlags, advance(importBase, m_ImportFlagInfo, e));
    } else {
        // The top's element sits at the bases themselves.
        clearExportedFlags(&rc, clearDirty, clearImport, dirtyArea, dirtyBase, searcherFlags, importFlags,
                           importBase);
    }
    if (tagBytes) *tagBytes = m_TagInfo.size;
    if (dataBytes) *dataBytes = (unsigned int)dataSize;
    // One mark stands for the whole export, that of the first element written. Marks are laid out
    // like the dirty flags, hence the step through m_DirtyInfo; without marks the result is 0.
    if (writerMarkOut) *writerMarkOut = writerMarks ? *(level > 0 ? advance(writerMarks, m_DirtyInfo, first) : writerMarks) : 0;
    return rc;
}

// Descends until level reaches address.level, moving data, flags, marks and tags to the addressed
// element on the way, and lets the last collection write the block. On the way back up, the bits
// the child returned decide which flags are cleared for the elements passed.
kerr_t Collection::exportData(unsigned char* buffer, unsigned int* tagBytes, unsigned int* dataBytes,
                              unsigned char* writerMarkOut, unsigned int bufferSize, const T_FAST_ADDRESS& address,
                              unsigned int level, bool whole, bool clearDirty, bool clearImport,
                              unsigned char byteOrder, const unsigned char* data, unsigned char* dirtyArea,
                              unsigned int dirtyBase, unsigned char* searcherFlags, unsigned char* importFlags,
                              unsigned int importBase, const unsigned char* writerMarks,
                              const unsigned char* tags) const {
    if (!tags) return MMS_E_INTERNAL;
    // A tag offset is relative to the parent's block, so it is added once per level; the top block
    // starts at tags itself.
    if (level > 0) tags += m_TagInfo.offset;
    if (level >= address.level) {
        unsigned int element = 0;
        if (level > 0) {
            if (!address.chVector) return MMS_E_INTERNAL;
            // The top has no element index, so chVector[0] belongs to level 1, while addrVector[0]
            // already names the child entered from the top.
            element = address.chVector[level - 1];
        }
        return exportDataLocal(buffer, tagBytes, dataBytes, writerMarkOut, bufferSize, element, level, whole,
                               clearDirty, clearImport, byteOrder, data, dirtyArea, dirtyBase, searcherFlags,
                               importFlags, importBase, writerMarks, tags);
    }
    if (!address.addrVector) return MMS_E_INTERNAL;
    if (level > 0) {
        unsigned int e = 0;
        if (kerr_t rc = addressedElement(&e, address, level)) return rc;
        data = advance(data, m_DataInfo, e);
        dirtyBase = advance(dirtyBase, m_DirtyInfo, e);
        writerMarks = advance(writerMarks, m_DirtyInfo, e);
        importBase = advance(importBase, m_ImportFlagInfo, e);
    }
    const Collection* c = childCollection(address.addrVector[level]);
    if (!c) return MMS_E_NOT_FOUND;
    kerr_t rc = c->exportData(buffer, tagBytes, dataBytes, writerMarkOut, bufferSize, address, level + 1, whole,
                              clearDirty, clearImport, byteOrder, data, dirtyArea, dirtyBase, searcherFlags,
                              importFlags, importBase, writerMarks, tags);
    if (rc < 0) return rc;
    clearSummaryBit(rc, dirtyArea, dirtyBase);
    if (rc & MMS_ADJUSTED) {
        // The flag must be read before clearSearcherFlag runs. If it was not set at this element,
        // MMS_ADJUSTED is taken out of the result, and the levels above then leave their searcher
        // flags alone.
        bool wasSet = CommonFunction::isDirty(searcherFlags, importBase) != 0;
        clearSearcherFlag(searcherFlags, importFlags, importBase);
        if (!wasSet) rc &= ~MMS_ADJUSTED;
    }
    return rc;
}

// -------------------------------------------------------------------- import

kerr_t Collection::isSameCollectionTag(bool* same, const unsigned char* inBlock, unsigned int inLength,
                                       const unsigned char* ownBlock) const {
    if (!same || !inBlock || !ownBlock) return MMS_E_ARG;
    // The first tag is left out of the comparison, so name, array size, element size and data
    // offset of the outer collection may differ, while parameter tags and nested blocks must match
    // byte for byte. The minimum size keeps the subtraction from wrapping.
    unsigned int own = m_TagInfo.size;
    *same = inLength == own && own >= MMS_COLLECTION_TAG_SIZE &&
            memcmp(inBlock + MMS_COLLECTION_TAG_SIZE, ownBlock + MMS_COLLECTION_TAG_SIZE,
                   own - MMS_COLLECTION_TAG_SIZE) == 0;
    return 0;
}

// Follows the address to its last level and imports there. Positions are moved to the addressed
// element before the level check, so that descent and import both find them in place. MMS_CHANGED
// in the result makes the levels above mark their own elements.
kerr_t Collection::importData(bool matched, const T_FAST_ADDRESS& address, unsigned int level,
                              unsigned char writerMark, const unsigned char* inTags, unsigned int inTagLength,
                              const unsigned char* inData, unsigned int inDataLength, const ISetChecker* checker,
                              unsigned char* data, const unsigned char* filter, IDirtyFlagHolder* holder,
                              unsigned int dirtyBase, unsigned int importBase, unsigned char* writerMarks,
                              const unsigned char* tags) const {
    if (!data || !tags) return MMS_E_INTERNAL;
    unsigned int h = 0;
    if (level > 0) {
        if (kerr_t rc = addressedElement(&h, address, level)) return rc;
        data = advance(data, m_DataInfo, h);
        filter = advance(filter, m_DataInfo, h);
        dirtyBase = advance(dirtyBase, m_DirtyInfo, h);
        writerMarks = advance(writerMarks, m_DirtyInfo, h);
        importBase = advance(importBase, m_ImportFlagInfo, h);
        tags += m_TagInfo.offset;
    }
    if (level < address.level) {
        if (!address.addrVector) return MMS_E_INTERNAL;
        const Collection* c = childCollection(address.addrVector[level]);
        if (!c) return MMS_E_NOT_FOUND;
        kerr_t rc = c->importData(matched, address, level + 1, writerMark, inTags, inTagLength, inData, inDataLength,
                                  checker, data, filter, holder, dirtyBase, importBase, writerMarks, tags);
        // A change deep in the tree has to be findable from the top, so the levels passed mark
        // their addressed element. The import flag itself is set further down, at the collection
        // that took the data.
        if (rc >= 0 && (rc & MMS_CHANGED) && holder) {
            holder->set(dirtyBase);
            holder->setImportSearcher(importBase);
        }
        return rc;
    }
    if (checker && checker->mustSkip(writerMarks ? *writerMarks : 0, writerMark)) return 0;
    kerr_t rc;
    // The shortcut without tag comparison is taken at the top alone, for its one element. Below
    // the top, importUnmatchedTags compares the tags itself and still reaches importCollectionData
    // when they agree.
    if (matched && level == 0) {
        unsigned int one = 1;
        rc = importCollectionData(0, writerMark, inData, inDataLength, data, filter, holder, dirtyBase, writerMarks,
                                  tags, &one);
    } else {
        // The positions stand at element h; the walk counts the elements from there.
        rc = importUnmatchedTags(level, h, writerMark, inTags, inTagLength, inData, inDataLength, data, filter,
                                 holder, dirtyBase, writerMarks, tags);
    }
    // An import that reports no change leaves the earlier writer mark in place, so the checker
    // goes on seeing that one.
    if (rc >= 0 && (rc & MMS_CHANGED)) {
        if (holder) holder->setImportFlag(importBase);
        if (writerMarks) *writerMarks = writerMark;
    }
    return rc;
}

// Imports one incoming block into this collection: reads its tag, works out how many elements both
// sides share, then uses importCollectionData if the tags agree or importChildNodes per element if
// not. data, flags and marks must already stand at element firstElement.
kerr_t Collection::importUnmatchedTags(unsigned int depth, unsigned int firstElement, unsigned char writerMark,
                                       const unsigned char* inBlock, unsigned int inBlockLength,
                                       const unsigned char* inData, unsigned int inDataLength, unsigned char* data,
                                       const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                                       unsigned char* writerMarks, const unsigned char* ownBlock) const {
    if (!inBlock || !inData) return 0;
    T_COLLECTION_TAG in;
    kerr_t rc = CollectionTagInfo::readCollTagInfo(&in, inBlock, inBlockLength, false);
    if (rc < 0) return rc;
    // The block with its nested blocks must fit in what was received before anything behind the
    // first tag is read. Parameter tags have a fixed size; an odd length would shift the start of
    // the child blocks.
    if (CollectionTagInfo::subtreeSize(in) > inBlockLength || in.prmTagBytes % MMS_PARAMETER_TAG_SIZE) return MMS_E_ARG;
    unsigned int ownCount = depth == 0 ? 1 : m_ArraySize;
    if (firstElement >= ownCount) return 0;
    // Elements before firstElement cannot receive data. With an array of 10, firstElement 7 and 5
    // incoming elements, 3 places are left, so n becomes 3 and the surplus is ignored.
    ownCount -= firstElement;
    unsigned int n = in.arraySize < ownCount ? in.arraySize : ownCount;
    if (n == 0) return 0;
    // When the element data starts at firstElement, the positions already
    // stand there; element i is counted from it.
    bool same = false;
    isSameCollectionTag(&same, inBlock, (unsigned int)CollectionTagInfo::subtreeSize(in), ownBlock);
    if (same)
        return importCollectionData(depth, writerMark, inData, inDataLength, data, filter, holder, dirtyBase,
                                    writerMarks, ownBlock, &n);
    if (in.elementSize == 0) return 0;  // elements without bytes carry nothing
    rc = 0;
    for (unsigned int i = 0; i < n; ++i) {
        // The incoming side steps by its own element size, the target by m_DataInfo.size. Data
        // shorter than announced ends the loop after the last whole element: 40 bytes of 16-byte
        // elements give 2, since 32 + 16 > 40.
        unsigned long long at = (unsigned long long)i * in.elementSize;
        if (at + in.elementSize > inDataLength) break;
        kerr_t r = importChildNodes(depth, writerMark, inBlock + MMS_COLLECTION_TAG_SIZE, in.prmTagBytes,
                                    in.childTagBytes, inData + at, in.elementSize,
                                    data + (size_t)i * m_DataInfo.size,
                                    filter ? filter + (size_t)i * m_DataInfo.size : nullptr, holder,
                                    dirtyBase + i * m_DirtyInfo.size,
                                    writerMarks ? writerMarks + (size_t)i * m_DirtyInfo.size : nullptr, ownBlock);
        if (r >= 0) rc |= r;
    }
    return rc;
}

// Imports one element, parameters first and child collections after them. The incoming child
// blocks lie one behind another, and consumed tracks how far they are handled: first by pairing in
// order where the bytes agree, then by name for the rest.
kerr_t Collection::importChildNodes(unsigned int depth, unsigned char writerMark, const unsigned char* inPrmTags,
                                    unsigned int inPrmLength, unsigned int inChildLength,
                                    const unsigned char* inElement, unsigned int inElementSize,
                                    unsigned char* element, const unsigned char* filter, IDirtyFlagHolder* holder,
                                    unsigned int dirtyBase, unsigned char* writerMarks,
                                    const unsigned char* ownBlock) const {
    if ((inPrmLength == 0 && inChildLength == 0) || !inElement) return 0;
    kerr_t rc = importChildPrms(writerMark, inPrmTags, inPrmLength, inElement, inElementSize, element, filter, holder,
                                dirtyBase, writerMarks, ownBlock);
    // A failure among the parameters must not keep the child collections from being tried, and an
    // error code cannot take ORed bits.
    if (rc < 0) rc = 0;
    if (inChildLength) {
        const unsigned char* inChildren = inPrmTags + inPrmLength;
        const unsigned char* ownChildren =
            ownBlock + MMS_COLLECTION_TAG_SIZE + MMS_PARAMETER_TAG_SIZE * m_Parameters.getNum();
        unsigned int ownChildLength =
            m_TagInfo.size - MMS_COLLECTION_TAG_SIZE - MMS_PARAMETER_TAG_SIZE * m_Parameters.getNum();
        // Comparing the shorter length lets the lists still pair in order when one side has
        // further blocks at its end.
        unsigned int compared = inChildLength < ownChildLength ? inChildLength : ownChildLength;
        unsigned int consumed = 0;
        // A child's offsets are relative to its parent's element or tag block. The positions are
        // moved to the child's element 0 here, which is why firstElement is passed as 0.
        auto importBlock = [&](const Collection* own, const T_COLLECTION_TAG& tag, unsigned int at) -> kerr_t {
            unsigned long long start = tag.dataOffset;
            unsigned long long length = (unsigned long long)tag.arraySize * tag.elementSize;
            // A product of two 32-bit values plus a third still fits in 64 bits. A block at offset
            // 24 with 3 elements of 8 bytes needs an incoming element of at least 48 bytes.
            if (start + length > inElementSize) return MMS_E_ARG;
            return own->importUnmatchedTags(
                depth + 1, 0, writerMark, inChildren + at, (unsigned int)CollectionTagInfo::subtreeSize(tag),
                inElement + start, (unsigned int)length, advance(element, own->m_DataInfo, 0),
                advance(filter, own->m_DataInfo, 0), holder, advance(dirtyBase, own->m_DirtyInfo, 0),
                advance(writerMarks, own->m_DirtyInfo, 0), ownBlock + own->m_TagInfo.offset);
        };
        // The incoming block at consumed and its size; false when it is not whole.
        auto nextBlock = [&](T_COLLECTION_TAG* next, unsigned long long* bytes) {
            // consumed cannot pass inChildLength, because a block is accepted just when it ends
            // inside the list; the subtraction therefore does not wrap.
            if (CollectionTagInfo::readCollTagInfo(next, inChildren + consumed, inChildLength - consumed, false) < 0)
                return false;
            *bytes = CollectionTagInfo::subtreeSize(*next);
            return consumed + *bytes <= inChildLength;
        };
        T_COLLECTION_TAG tag;
        unsigned long long size = 0;
        if (compared && memcmp(inChildren, ownChildren, compared) == 0) {
            // Paired in order with the own child collections.
            for (unsigned int i = 0; i < m_Collections.getNum() && consumed < compared; ++i) {
                // A broken block ends the pairing without moving consumed, so the loop by name
                // meets the same block and stops as well.
                if (!nextBlock(&tag, &size)) break;
                kerr_t r = importBlock(collectionAt(i), tag, consumed);
                if (r >= 0) rc |= r;
                // The block counts as handled even if its import failed, so it is not tried again
                // by name.
                consumed += (unsigned int)size;
            }
        }
        // Every block not yet consumed is matched by name.
        while (consumed < inChildLength) {
            if (!nextBlock(&tag, &size)) break;
            bool isCollection = false;
            unsigned int index = 0;
            // A name that is unknown here or belongs to a parameter is passed over. The length is
            // bounded because a name that fills its field need not be terminated.
            if (searchedChildNode(&isCollection, &index, tag.name, mmsStrnlen(tag.name, MMS_NAME_SIZE)) >= 0 &&
                isCollection) {
                kerr_t r = importBlock(collectionAt(index), tag, consumed);
                if (r >= 0) rc |= r;
            }
            consumed += (unsigned int)size;
        }
    }
    if ((rc & MMS_CHANGED) && holder) holder->set(dirtyBase);
    return rc;
}

// Imports the parameters of one element. With identical tag lists the incoming element has the own
// layout, and parameters are read at their own offsets. Otherwise the layout is rebuilt from the
// tags, which carry width and count but no offset, and a tag finds its parameter by name or, if
// unnamed, by position.
kerr_t Collection::importChildPrms(unsigned char writerMark, const unsigned char* inPrmTags, unsigned int inPrmLength,
                                   const unsigned char* inElement, unsigned int inElementSize, unsigned char* element,
                                   const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                                   unsigned char* writerMarks, const unsigned char* ownBlock) const {
    if (!inPrmTags || inPrmLength == 0 || !inElement || m_Parameters.getNum() == 0) return 0;
    if (!CollectionTagInfo::getCollectionTag(ownBlock, 0)) return MMS_E_INTERNAL;
    const unsigned char* ownPrmTags = ownBlock + MMS_COLLECTION_TAG_SIZE;
    unsigned int ownPrmLength = MMS_PARAMETER_TAG_SIZE * m_Parameters.getNum();
    kerr_t rc = 0;
    if (inPrmLength == ownPrmLength && memcmp(inPrmTags, ownPrmTags, ownPrmLength) == 0) {
        for (unsigned int i = 0; i < m_Parameters.getNum(); ++i) {
            const Parameter* p = parameterAt(i);
            if (p->dataEnd() > inElementSize) return MMS_E_ARG;  // data shorter than its tags
            kerr_t r = importParameterData(*p, writerMark, inElement, element, filter, holder, dirtyBase, writerMarks);
            if (r < 0) return r;
            rc |= r;
        }
        return rc;
    }
    unsigned long long position = 0;
    unsigned int bit = 0;
    for (unsigned int t = 0; t + MMS_PARAMETER_TAG_SIZE <= inPrmLength; t += MMS_PARAMETER_TAG_SIZE) {
        T_PARAMETER_TAG tag;
        kerr_t r = CollectionTagInfo::readPrmTagInfo(&tag, inPrmTags + t, inPrmLength - t, false);
        if (r < 0) return r;
        const bool bits = CollectionTagInfo::isBitTag(tag);
        // Runs for tags without a partner too, as does passParameter below: their bytes still take
        // up room, and leaving them out would shift the data of the parameters behind them.
        CollectionTagInfo::alignForParameter(tag, &position, &bit);
        const Parameter* p = nullptr;
        unsigned int nameLength = mmsStrnlen(tag.name, MMS_NAME_SIZE);
        if (nameLength) {
            bool isCollection = false;
            unsigned int index = 0;
            if (searchedChildNode(&isCollection, &index, tag.name, nameLength) >= 0) {
                if (isCollection) return MMS_E_ARG;
                p = parameterAt(index);
            }
        } else {
            p = parameterAt(t / MMS_PARAMETER_TAG_SIZE);  // an unnamed tag pairs by position
        }
        if (p && position <= inElementSize) {
            // Bits may begin inside a byte, so they get the rest of the element along with the
            // start bit. Other values are cut to what is there: at position 12 of a 20-byte
            // element, 4 values of 4 bytes want 16 bytes but 8 are passed.
            unsigned long long length =
                bits ? inElementSize - position : (unsigned long long)tag.elementWidth * tag.arraySize;
            if (position + length > inElementSize) length = inElementSize - position;
            r = p->importDataEx(writerMark, inPrmTags + t, inPrmLength - t, inElement + position,
                                (unsigned int)length, element, filter, holder, dirtyBase, writerMarks, ownBlock, bit);
            if (r >= 0) rc |= r;
        }
        CollectionTagInfo::passParameter(tag, &position, &bit);
    }
    return rc;
}

// For identical layouts, where a parameter has the same place in inElement as in element;
// differing layouts go through importDataEx instead.
kerr_t Collection::importParameterData(const Parameter& parameter, unsigned char writerMark,
                                       const unsigned char* inElement, unsigned char* element,
                                       const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                                       unsigned char* writerMarks) const {
    if (parameter.arraySize() == 0) return MMS_E_INTERNAL;
    return parameter.importSameLayout(writerMark, inElement, element, filter, holder, dirtyBase, writerMarks);
}

// Imports elements whose layout the caller has found equal to the own one, so source and target
// advance by the same size. arrayCount limits the run when the array sizes differ; null, as in the
// nested calls, means the own array size. Unlike the import by tags, the first error ends it.
kerr_t Collection::importCollectionData(unsigned int depth, unsigned char writerMark, const unsigned char* inData,
                                        unsigned int inLength, unsigned char* data, const unsigned char* filter,
                                        IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks,
                                        const unsigned char* ownBlock, const unsigned int* arrayCount) const {
    if (!inData) return MMS_E_ARG;
    if (!CollectionTagInfo::getCollectionTag(ownBlock, 0)) return MMS_E_INTERNAL;
    unsigned int count = arrayCount ? *arrayCount : m_ArraySize;
    unsigned int size = m_DataInfo.size;
    if ((unsigned long long)count * size > inLength) return MMS_E_ARG;
    kerr_t rc = 0;
    for (unsigned int e = 0; e < count; ++e) {
        const unsigned char* in = inData + (size_t)e * size;
        unsigned char* own = data + (size_t)e * size;
        // An element with equal bytes is passed over and keeps its flags and marks. Element 0 is
        // not tested and goes through its parameters in any case.
        if (e > 0 && memcmp(in, own, size) == 0) continue;
        const unsigned char* f = filter ? filter + (size_t)e * size : nullptr;
        unsigned int db = dirtyBase + e * m_DirtyInfo.size;
        unsigned char* m = writerMarks ? writerMarks + (size_t)e * m_DirtyInfo.size : nullptr;
        kerr_t changed = 0;
        for (unsigned int i = 0; i < m_Parameters.getNum(); ++i) {
            kerr_t r = importParameterData(*parameterAt(i), writerMark, in, own, f, holder, db, m);
            if (r < 0) return r;
            changed |= r;
        }
        for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
            const Collection* c = collectionAt(i);
            // The length comes from the own sizes, not from the input: the check before the loop
            // has already shown that the whole element is there.
            kerr_t r = c->importCollectionData(depth + 1, writerMark, in + c->m_DataInfo.offset,
                                               c->m_ArraySize * c->m_DataInfo.size, own + c->m_DataInfo.offset,
                                               advance(f, c->m_DataInfo, 0), holder, advance(db, c->m_DirtyInfo, 0),
                                               advance(m, c->m_DirtyInfo, 0), ownBlock + c->m_TagInfo.offset,
                                               nullptr);
            if (r < 0) return r;
            changed |= r;
        }
        // changed is kept per element, so the dirty flag is set where something changed and not
        // for the whole array.
        if ((changed & MMS_CHANGED) && holder) holder->set(db);
        rc |= changed;
    }
    return rc;
}

}  // namespace MMS
