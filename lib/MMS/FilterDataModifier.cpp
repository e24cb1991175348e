/*
 * Switches flags on and off in exported filter blocks and merges one block into another, always in
 * the caller's buffer. The setters and clearers differ only in the value, 1 or 0, and in how they
 * address the target; four small helpers turn them into DataAccessor writes of the set-type flag
 * category. A merge walks the roots of the destination, looks each up by name in the source, and
 * lets a command combine the two data areas byte by byte once their tags have proved equal.
 * Nothing is kept between calls, so the caller has to keep other users off the buffers meanwhile.
 */
#include "MMS/FilterDataModifier.h"

#include <string.h>

#include "MMS/DataAccessor.h"
#include "MMS/MMSStatus.h"

namespace MMS {

namespace {

// Positive, so a caller testing for a negative status does not take them for failures, and
// separate bits, so one merge can report both: 0x100 | 0x200 gives 0x300.
const kerr_t kStructureDiffers = 0x100;
const kerr_t kRootMissing = 0x200;

// Adds byte by byte with no carry into the neighbouring byte. The sum is cut to eight bits: 200 +
// 100 leaves 44.
class AddCommand : public IFilterMergeCommand {
public:
    kerr_t combine(unsigned char* destination, const unsigned char* source, unsigned int length) const override {
        if (!destination || !source) return 0;
        for (unsigned int i = 0; i < length; ++i) destination[i] = (unsigned char)(destination[i] + source[i]);
        return 0;
    }
};

// Keeps every bit set on either side, 0x01 and 0x02 giving 0x03, so merging the same source a
// second time changes nothing more.
class OrCommand : public IFilterMergeCommand {
public:
    kerr_t combine(unsigned char* destination, const unsigned char* source, unsigned int length) const override {
        if (!destination || !source) return MMS_E_GENERAL;
        for (unsigned int i = 0; i < length; ++i) destination[i] |= source[i];
        return 0;
    }
};

// Addresses by path text. The path and the array indices carry separate lengths, and both may be
// left out, as allSet and allClear do.
kerr_t flag(unsigned char* filter, unsigned int size, const char* path, unsigned int pathLength,
            const unsigned int* arrayIndices, unsigned int indexCount, const char* rootName, int on) {
    return DataAccessor::setPrm(KVariant(on), filter, size, rootName, path, pathLength, arrayIndices, indexCount,
                                CATEGORY_SETTYPE_FLAG);
}

// Addresses by numbers instead of text: the single count, levels, covers both nodeIndices and
// arrayIndices, so both arrays must have that many entries.
kerr_t flagFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                const unsigned int* arrayIndices, unsigned int levels, const char* rootName, int on) {
    return DataAccessor::setPrmFast(KVariant(on), filter, size, rootName, nodeIndices, arrayIndices, levels,
                                    CATEGORY_SETTYPE_FLAG);
}

// One flag value for a range of elements. The value is handed over by address; being this
// function's own parameter, it stays alive for the whole call.
kerr_t flagBox(unsigned char* filter, unsigned int size, const char* path, unsigned int pathLength,
               const unsigned int* first, const unsigned int* last, unsigned int indexCount, const char* rootName,
               int32_t on) {
    KVariantArray value(&on, 0, 4, 1);
    return DataAccessor::setPrmArray(value, filter, size, rootName, path, pathLength, first, last, indexCount, 1,
                                     CATEGORY_SETTYPE_FLAG);
}

kerr_t flagBoxFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                   const unsigned int* first, const unsigned int* last, unsigned int levels, const char* rootName,
                   int32_t on) {
    KVariantArray value(&on, 0, 4, 1);
    return DataAccessor::setPrmArrayFast(value, filter, size, rootName, nodeIndices, first, last, levels, 1,
                                         CATEGORY_SETTYPE_FLAG);
}

// Whether two root exports describe the same structure, with the data
// areas of both wholly inside them.
bool sameStructure(unsigned char** destinationArea, const unsigned char** sourceArea, unsigned int* length,
                   unsigned char* destination, unsigned int destinationSize, const unsigned char* source,
                   unsigned int sourceSize) {
    T_COLLECTION_TAG d, s;
    const unsigned char* dTags = nullptr;
    const unsigned char* sTags = nullptr;
    bool swap = false;
    // An export that cannot be read counts as a different structure, so the merge reports 0x100
    // for it and not the reader's own status.
    if (DataAccessor::prepareReadingCollection(&dTags, &d, &swap, destination, destinationSize) < 0) return false;
    if (DataAccessor::prepareReadingCollection(&sTags, &s, &swap, source, sourceSize) < 0) return false;
    // Equal sizes are needed first: from here on the destination's numbers stand for both sides.
    if (d.prmTagBytes != s.prmTagBytes || d.childTagBytes != s.childTagBytes || d.elementSize != s.elementSize)
        return false;
    // Widened before adding. In 32 bits, 0xFFFFFFF0 + 0x20 would wrap to 0x10 and slip through the
    // bounds test below.
    const unsigned long long tagBytes = (unsigned long long)d.prmTagBytes + d.childTagBytes;
    // The order test comes first so that the difference is never negative when it turns unsigned.
    // A range may end exactly at the end of the data: offset 40 with 24 bytes fits a size of 64,
    // 25 bytes do not.
    auto inside = [](const unsigned char* p, unsigned long long n, const unsigned char* start, unsigned int size) {
        return p >= start && (unsigned long long)(p - start) + n <= size;
    };
    // Must come before the memcmp, which reads tagBytes from both exports.
    if (!inside(dTags, tagBytes, destination, destinationSize) || !inside(sTags, tagBytes, source, sourceSize))
        return false;
    // Identical tags mean that the same offset in both data areas belongs to the same value;
    // without this the command would mix unrelated bytes.
    if (memcmp(dTags, sTags, (size_t)tagBytes) != 0) return false;
    // The data area follows the root's tags directly.
    *destinationArea = destination + (dTags - destination) + tagBytes;
    *sourceArea = sTags + tagBytes;
    // Both area pointers are already written here, so they count only when the function returns
    // true; length is set on success alone.
    if (!inside(*destinationArea, d.elementSize, destination, destinationSize) ||
        !inside(*sourceArea, d.elementSize, source, sourceSize))
        return false;
    *length = d.elementSize;
    return true;
}

}  // namespace

// Names no path and no indices, only the root.
kerr_t FilterDataModifier::allSet(unsigned char* filter, unsigned int size, const char* rootName) {
    return flag(filter, size, nullptr, 0, nullptr, 0, rootName, 1);
}

kerr_t FilterDataModifier::allClear(unsigned char* filter, unsigned int size, const char* rootName) {
    return flag(filter, size, nullptr, 0, nullptr, 0, rootName, 0);
}

kerr_t FilterDataModifier::set(unsigned char* filter, unsigned int size, const char* path, unsigned int pathLength,
                               const unsigned int* arrayIndices, unsigned int indexCount, const char* rootName) {
    return flag(filter, size, path, pathLength, arrayIndices, indexCount, rootName, 1);
}

kerr_t FilterDataModifier::clear(unsigned char* filter, unsigned int size, const char* path, unsigned int pathLength,
                                 const unsigned int* arrayIndices, unsigned int indexCount, const char* rootName) {
    return flag(filter, size, path, pathLength, arrayIndices, indexCount, rootName, 0);
}

kerr_t FilterDataModifier::setFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                                   const unsigned int* arrayIndices, unsigned int levels, const char* rootName) {
    return flagFast(filter, size, nodeIndices, arrayIndices, levels, rootName, 1);
}

kerr_t FilterDataModifier::clearFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                                     const unsigned int* arrayIndices, unsigned int levels, const char* rootName) {
    return flagFast(filter, size, nodeIndices, arrayIndices, levels, rootName, 0);
}

kerr_t FilterDataModifier::setArray(unsigned char* filter, unsigned int size, const char* path,
                                    unsigned int pathLength, const unsigned int* first, const unsigned int* last,
                                    unsigned int indexCount, const char* rootName) {
    return flagBox(filter, size, path, pathLength, first, last, indexCount, rootName, 1);
}

kerr_t FilterDataModifier::clearArray(unsigned char* filter, unsigned int size, const char* path,
                                      unsigned int pathLength, const unsigned int* first, const unsigned int* last,
                                      unsigned int indexCount, const char* rootName) {
    return flagBox(filter, size, path, pathLength, first, last, indexCount, rootName, 0);
}

kerr_t FilterDataModifier::setArrayFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                                        const unsigned int* first, const unsigned int* last, unsigned int levels,
                                        const char* rootName) {
    return flagBoxFast(filter, size, nodeIndices, first, last, levels, rootName, 1);
}

kerr_t FilterDataModifier::clearArrayFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                                          const unsigned int* first, const unsigned int* last, unsigned int levels,
                                          const char* rootName) {
    return flagBoxFast(filter, size, nodeIndices, first, last, levels, rootName, 0);
}

// The temporary command lives until the call has returned, so passing it by reference is enough.
kerr_t FilterDataModifier::orFilters(unsigned char* destination, unsigned int destinationSize,
                                     const unsigned char* source, unsigned int sourceSize) {
    return mergeFilters(destination, destinationSize, source, sourceSize, OrCommand());
}

// Unlike orFilters, repeating this with the same source counts it again: a byte of 1 added twice
// to 0 becomes 2.
kerr_t FilterDataModifier::addFilters(unsigned char* destination, unsigned int destinationSize,
                                      const unsigned char* source, unsigned int sourceSize) {
    return mergeFilters(destination, destinationSize, source, sourceSize, AddCommand());
}

// The destination decides which roots take part: a root found only in the source is neither copied
// nor reported. A non-zero result does not mean an untouched destination. With root A matching, B
// missing from the source and C differing, A is merged and 0x300 comes back.
kerr_t FilterDataModifier::mergeFilters(unsigned char* destination, unsigned int destinationSize,
                                        const unsigned char* source, unsigned int sourceSize,
                                        const IFilterMergeCommand& command) {
    kerr_t result = 0;
    for (unsigned int n = 0;; ++n) {
        unsigned char* d = nullptr;
        unsigned int dSize = 0;
        const char* name = nullptr;
        // The only way out of the loop: the first index without an export ends it. If that is
        // index 0, nothing is merged and the result is 0.
        if (DataAccessor::getExportData(&d, &dSize, &name, destination, destinationSize, n) < 0) break;
        const unsigned char* s = nullptr;
        unsigned int sSize = 0;
        // Looked up by name and not by index, so the two blocks may hold their roots in different
        // orders.
        if (DataAccessor::searchExportData(&s, &sSize, source, sourceSize, name) < 0) {
            result |= kRootMissing;
            continue;
        }
        unsigned char* dArea = nullptr;
        const unsigned char* sArea = nullptr;
        unsigned int length = 0;
        if (!sameStructure(&dArea, &sArea, &length, d, dSize, s, sSize)) {
            result |= kStructureDiffers;
            continue;
        }
        // The areas start behind the tags, so the destination's header and tags stay as they were.
        command.combine(dArea, sArea, length);
    }
    return result;
}

}  // namespace MMS
