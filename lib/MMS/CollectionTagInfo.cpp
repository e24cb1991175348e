/*
 * Builds, reads, compares and byte-swaps the tags that describe a tree of collections, the header
 * in front of an export and the values behind the tags. An object holds one tag area, owned or
 * borrowed, and its digest, which shortens structure checks on import and hashing on export. An
 * import goes from readImportData, which checks the header and finds the parts, to
 * endianCnvOfImportData, which converts them. Sizes can be read from tags in the machine's order
 * alone, so incoming tags are swapped before their values and outgoing ones after them.
 */
#include "MMS/CollectionTagInfo.h"

#include <string.h>

#include "MMS/CommonFunction.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "MMS/StringConverter.h"
#include "klib/klib_string.h"
#include "MMS/ByteSwap_p.h"

namespace MMS {

namespace {

// Collections nest at most this deep in any export; deeper tags are malformed.
const unsigned int kMaxTagDepth = MMS_MAX_LEVELS;


// Neither of these tests takes a length: the caller must know that three bytes, or two for a
// parameter tag, can be read.
bool isCollectionMagic(const unsigned char* p) { return p[0] == 'C' && p[1] == 'O' && p[2] == 'L'; }
bool isParameterMagic(const unsigned char* p) { return p[0] == 'P' && p[1] == 'R'; }

// Tags lie at arbitrary byte offsets, so they are copied to and from a struct; access through a
// cast pointer could be misaligned.
void readCol(T_COLLECTION_TAG* tag, const unsigned char* p) { memcpy(tag, p, sizeof(*tag)); }
void writeCol(unsigned char* p, const T_COLLECTION_TAG& tag) { memcpy(p, &tag, sizeof(tag)); }

}  // namespace

CollectionTagInfo::CollectionTagInfo()
    : m_Owner(0), m_Tags(nullptr), m_TagSize(0), m_BigEndian(CommonFunction::isBigEndian()) {
    memset(m_DescName, 0, sizeof m_DescName);
    memset(m_DescVersion, 0, sizeof m_DescVersion);
    memset(m_Uuid, 0, sizeof m_Uuid);
}

// Clearing the field and copying at most one byte less than its size leaves the text terminated,
// cut if too long. The zeroed tail counts too, since the field is copied as a whole. Null empties
// the name.
kerr_t CollectionTagInfo::setProjectName(const char* text) {
    memset(m_DescName, 0, sizeof m_DescName);
    if (text) memcpy(m_DescName, text, mmsStrnlen(text, sizeof m_DescName - 1));
    return 0;
}

kerr_t CollectionTagInfo::setProjectVersion(const char* text) {
    memset(m_DescVersion, 0, sizeof m_DescVersion);
    if (text) memcpy(m_DescVersion, text, mmsStrnlen(text, sizeof m_DescVersion - 1));
    return 0;
}

kerr_t CollectionTagInfo::getProjectName(char* out) const {
    if (!out) return MMS_E_ARG;
    memcpy(out, m_DescName, sizeof m_DescName);
    return 0;
}

kerr_t CollectionTagInfo::getProjectVersion(char* out) const {
    if (!out) return MMS_E_ARG;
    memcpy(out, m_DescVersion, sizeof m_DescVersion);
    return 0;
}

// Sets up a zeroed area for tags that are written later. The digest is not updated here, so
// createMD5 has to run once the tags are complete.
kerr_t CollectionTagInfo::createMemoryArea(SharedMemWrapper* memory, unsigned int size) {
    if (!memory || size == 0) return MMS_E_INTERNAL;
    return allocMemoryPool(memory, size);
}

// Replaces the tag area by a zeroed one that this object owns. The fields are emptied before the
// allocation, so after MMS_E_NOMEM the object has no area instead of a pointer to freed memory. A
// borrowed area is dropped without being freed.
kerr_t CollectionTagInfo::allocMemoryPool(SharedMemWrapper* memory, unsigned int size) {
    if (!memory) return MMS_E_INTERNAL;
    if (m_Tags && m_Owner) memory->free(m_Tags);
    m_Tags = nullptr;
    m_TagSize = 0;
    m_Owner = 0;
    unsigned char* tags = static_cast<unsigned char*>(memory->malloc(size));
    if (!tags) return MMS_E_NOMEM;
    memset(tags, 0, size);
    m_Tags = tags;
    m_TagSize = size;
    m_Owner = 1;
    return 0;
}

// Takes a private copy of existing tags. tags must not point into the area this object owns,
// because that one is freed before the copy is made.
kerr_t CollectionTagInfo::restore(SharedMemWrapper* memory, const unsigned char* tags, unsigned int size) {
    if (!tags || size == 0) return MMS_E_ARG;
    if (!memory) return MMS_E_INTERNAL;
    kerr_t rc = allocMemoryPool(memory, size);
    if (rc < 0) return rc;
    memcpy(m_Tags, tags, size);
    return createMD5();
}

// Attaches to tags that someone else keeps; they must outlive their use here, and m_Owner 0 stops
// the release from freeing them. An object that owns an area refuses, since overwriting the
// pointer would lose it. A digest passed in saves the hashing.
kerr_t CollectionTagInfo::joint(unsigned char* tags, unsigned int size, const char* digest) {
    if (!tags || size == 0) return MMS_E_ARG;
    if (m_Tags && m_Owner) return MMS_E_INTERNAL;
    m_Tags = tags;
    m_TagSize = size;
    m_Owner = 0;
    if (digest) {
        memcpy(m_Uuid, digest, sizeof m_Uuid);
        return 0;
    }
    return createMD5();
}

// A digest whose first byte is zero counts as empty: nothing is known about the structure. Code
// that compares m_Uuid tests for this first, and without a tag area the digest stays that way.
kerr_t CollectionTagInfo::createMD5() {
    memset(m_Uuid, 0, sizeof m_Uuid);
    if (!m_Tags || m_TagSize == 0) return 0;
    return mmsCalcMD5(m_Uuid, m_Tags, m_TagSize);
}

kerr_t CollectionTagInfo::releaseMemoryPool(SharedMemWrapper* memory) {
    if (m_Tags && m_Owner) {
        if (!memory) return MMS_E_INTERNAL;
        memory->free(m_Tags);
    }
    m_Tags = nullptr;
    m_TagSize = 0;
    m_Owner = 0;
    return 0;
}

// Differs from releaseMemoryPool when an area is owned but no wrapper is given: the object lets go
// of the pointer and reports success, and the memory is not freed here.
kerr_t CollectionTagInfo::destroy(SharedMemWrapper* memory) {
    if (m_Tags && m_Owner && !memory) {
        m_Tags = nullptr;
        m_TagSize = 0;
        m_Owner = 0;
        return 0;
    }
    return releaseMemoryPool(memory);
}

kerr_t CollectionTagInfo::getUuid(char* out) const {
    if (!out) return MMS_E_ARG;
    memcpy(out, m_Uuid, sizeof m_Uuid);
    return 0;
}

// Writes one collection tag. childTagBytes must cover the nested blocks in full, because walks
// over the tree find the next sibling through these counts; dataOffset is relative to the parent's
// element.
kerr_t CollectionTagInfo::appendCollectionTag(unsigned char* out, const char* name, unsigned int parameterTagBytes,
                                              unsigned int childTagBytes, unsigned int dataOffset,
                                              unsigned int elementSize, unsigned int arraySize) {
    if (!out) return MMS_E_INTERNAL;
    T_COLLECTION_TAG tag;
    // Unset bytes, such as the rest of a short name, need a fixed value: tags are hashed and
    // compared with memcmp, so stray bytes would make equal structures look different.
    memset(&tag, 0, sizeof tag);
    kerr_t rc = StringConverter::nodeNameCopy(tag.name, name);
    if (rc < 0) return rc;
    memcpy(tag.magic, "COL", 3);
    tag.tagSize = MMS_COLLECTION_TAG_SIZE;
    tag.prmTagBytes = parameterTagBytes;
    tag.childTagBytes = childTagBytes;
    tag.dataOffset = dataOffset;
    tag.elementSize = elementSize;
    tag.arraySize = arraySize;
    writeCol(out, tag);
    return rc;
}

// Writes one parameter tag. No offset is stored; readers work it out from the tags before it, so
// the order of the tags is part of the layout. Width and count must fit in 16 bits.
kerr_t CollectionTagInfo::appendParameterTag(unsigned char* out, const char* name, unsigned int elementWidth,
                                             unsigned int arraySize, unsigned int typeCode) {
    if (!out) return MMS_E_INTERNAL;
    T_PARAMETER_TAG tag;
    memset(&tag, 0, sizeof tag);
    kerr_t rc = StringConverter::nodeNameCopy(tag.name, name);
    if (rc < 0) return rc;
    memcpy(tag.magic, "PR", 2);
    tag.tagSize = MMS_PARAMETER_TAG_SIZE;
    tag.valueClass = dataTypeConverter(typeCode);
    tag.elementWidth = (uint16_t)elementWidth;
    tag.arraySize = (uint16_t)arraySize;
    memcpy(out, &tag, sizeof tag);
    return rc;
}

// Folds type codes into value classes. Codes that share a class count as the same type in
// isSameImportDataType: 0x001 and 0x004 both give 1. Codes not listed give 0, and
// endianConversionOfPrm leaves their values unswapped.
unsigned char CollectionTagInfo::dataTypeConverter(unsigned int typeCode) {
    switch (typeCode) {
    case 0x001: case 0x002: case 0x004: return 1;
    case 0x100: case 0x101: case 0x102: case 0x104: return 2;
    case 0x304: return 3;
    default: return 0;
    }
}

// Gives the length of a block with its nested blocks, which is the step to the next sibling. No
// length is passed in, so the caller must know that the whole tag can be read, and the tag must be
// in the machine's order.
kerr_t CollectionTagInfo::getCollectionTagSize(unsigned int* out, const unsigned char* tags, unsigned int offset) {
    if (!out) return MMS_E_ARG;
    if (!tags || !isCollectionMagic(tags + offset)) return MMS_E_INTERNAL;
    T_COLLECTION_TAG tag;
    readCol(&tag, tags + offset);
    unsigned long long size = subtreeSize(tag);
    if (size > 0xFFFFFFFFull) return MMS_E_ARG;
    *out = (unsigned int)size;
    return 0;
}

const unsigned char* CollectionTagInfo::getCollectionTag(const unsigned char* tags, unsigned int offset) {
    if (!tags || !isCollectionMagic(tags + offset)) return nullptr;
    return tags + offset;
}

const unsigned char* CollectionTagInfo::getParameterTag(const unsigned char* tags, unsigned int offset) {
    if (!tags || !isParameterMagic(tags + offset)) return nullptr;
    return tags + offset;
}

kerr_t CollectionTagInfo::getCollectionTags(unsigned char* out, const unsigned char* tags, unsigned int offset,
                                            unsigned int arraySize) {
    if (!out || !tags) return MMS_E_ARG;
    unsigned int size = 0;
    kerr_t rc = getCollectionTagSize(&size, tags, offset);
    if (rc < 0) return rc;
    memcpy(out, tags + offset, size);
    T_COLLECTION_TAG tag;
    readCol(&tag, out);
    // In the copy the values start right behind the tags, so the offset in the former parent no
    // longer applies. Nested offsets stay, being relative to their own parent's element.
    tag.dataOffset = 0;
    if (arraySize) tag.arraySize = arraySize;
    writeCol(out, tag);
    return 0;
}

// A value that is neither constant gives false, which means no conversion. On a little-endian
// machine MMS_BYTE_ORDER_BIG gives true.
bool CollectionTagInfo::isForeignOrder(unsigned char byteOrder) {
    bool big = CommonFunction::isBigEndian();
    return (byteOrder == MMS_BYTE_ORDER_BIG && !big) || (byteOrder == MMS_BYTE_ORDER_LITTLE && big);
}

// Works in both directions. The order mark is exchanged with the sizes, so it names the order the
// header has after the swap.
void CollectionTagInfo::endianCnvOfExportTagInfo(T_EXPORT_TAG* header) {
    header->tagSize = swap32(header->tagSize);
    header->valueSize = swap32(header->valueSize);
    if (memcmp(header->byteOrder, "BIG", 3) == 0) memcpy(header->byteOrder, "LIT", 3);
    else if (memcmp(header->byteOrder, "LIT", 3) == 0) memcpy(header->byteOrder, "BIG", 3);
}

// Fills in the header at target. The tags must already stand behind it, because the digest is
// taken from those bytes.
kerr_t CollectionTagInfo::getExportTagInfo(unsigned char* target, unsigned int tagSize, unsigned int valueSize,
                                           unsigned char byteOrder) const {
    if (!target) return MMS_E_ARG;
    T_EXPORT_TAG header;
    memset(&header, 0, sizeof header);
    memcpy(header.magic, "MMS", 3);
    header.headerSize = MMS_EXPORT_HEADER_SIZE;
    memcpy(header.byteOrder, m_BigEndian ? "BIG" : "LIT", 3);
    memcpy(header.descName, m_DescName, sizeof header.descName);
    memcpy(header.descVersion, m_DescVersion, sizeof header.descVersion);
    header.tagSize = tagSize;
    header.valueSize = valueSize;
    // A whole-root export carries the root's own tag area: its digest is
    // already known, and comparing the bytes costs far less than hashing them.
    kerr_t rc = 0;
    const unsigned char* tags = target + MMS_EXPORT_HEADER_SIZE;
    if (m_Tags && m_Uuid[0] != '\0' && tagSize == m_TagSize && memcmp(tags, m_Tags, tagSize) == 0)
        memcpy(header.uuid, m_Uuid, sizeof header.uuid);
    else
        rc = mmsCalcMD5(header.uuid, tags, tagSize);
    if (isEndianConvert(byteOrder)) endianCnvOfExportTagInfo(&header);
    memcpy(target, &header, sizeof header);
    return rc;
}

// Returns the header in the machine's order. *conversion is 0 if the data already has that order
// and otherwise names the order of the data, which endianCnvOfImportData needs later. data itself
// is not changed.
kerr_t CollectionTagInfo::readExportTagHeader(T_EXPORT_TAG* header, unsigned char* conversion,
                                              const unsigned char* data, unsigned int size) const {
    if (!header || !conversion || !data || size <= 2) return MMS_E_ARG;
    if (size == 3 || data[0] != 'M' || data[1] != 'M' || data[2] != 'S') return MMS_E_ARG;
    readSized(header, data, size, data[3]);
    bool big;
    // Four bytes are compared, so the mark must have a zero behind its three letters.
    if (memcmp(header->byteOrder, "BIG", 4) == 0) big = true;
    else if (memcmp(header->byteOrder, "LIT", 4) == 0) big = false;
    else return MMS_E_ARG;
    if (big == m_BigEndian) {
        *conversion = 0;
        return 0;
    }
    endianCnvOfExportTagInfo(header);
    *conversion = big ? MMS_BYTE_ORDER_BIG : MMS_BYTE_ORDER_LITTLE;
    return 0;
}

// Splits received data into tags and values without converting either. The results point into
// data, which must stay alive as long as they are used. *sameStructure becomes 1 when both digests
// are present and equal; an empty one counts as different.
kerr_t CollectionTagInfo::readImportData(unsigned char* sameStructure, unsigned char** tags, unsigned int* tagSize,
                                         unsigned char** values, unsigned int* valueSize,
                                         unsigned char* conversion, unsigned char* data, unsigned int size) const {
    if (!sameStructure || !tags || !tagSize || !values || !valueSize || !conversion) return MMS_E_ARG;
    T_EXPORT_TAG header;
    kerr_t rc = readExportTagHeader(&header, conversion, data, size);
    if (rc < 0) return rc;
    // Summed in 64 bits: crafted sizes must not wrap past the check.
    unsigned long long total = (unsigned long long)header.headerSize + header.tagSize + header.valueSize;
    if (total > size) return MMS_E_ARG;
    // The swapped header goes back into data, cut to the length the sender gave: a shorter header
    // is followed directly by tags, which must not be overwritten.
    if (*conversion) {
        unsigned int n = header.headerSize < sizeof header ? header.headerSize : (unsigned int)sizeof header;
        memcpy(data, &header, n);
    }
    *sameStructure = (m_Uuid[0] != '\0' && header.uuid[0] != '\0' && memcmp(m_Uuid, header.uuid, MMS_UUID_SIZE) == 0)
                         ? 1 : 0;
    *tags = data + header.headerSize;
    *tagSize = header.tagSize;
    *values = *tags + header.tagSize;
    *valueSize = header.valueSize;
    return rc;
}

// Finds the values of a filter; null data means no filter and succeeds. The import reads a filter
// at the same offsets as the own values, with no matching by tags, so one made for another
// structure is refused.
kerr_t CollectionTagInfo::readImportFilterData(const unsigned char** values, unsigned int* valueSize,
                                               unsigned char* data, unsigned int size) const {
    if (!values || !valueSize) return MMS_E_ARG;
    *values = nullptr;
    *valueSize = 0;
    if (!data) return 0;
    T_EXPORT_TAG header;
    unsigned char conversion = 0;
    kerr_t rc = readExportTagHeader(&header, &conversion, data, size);
    if (rc < 0) return rc;
    unsigned long long total = (unsigned long long)header.headerSize + header.tagSize + header.valueSize;
    if (total > size) return MMS_E_ARG;
    if (header.uuid[0] == '\0') return MMS_E_ARG;
    // Without a digest of its own, the object can go by the size of the tag area alone.
    if (m_Uuid[0] == '\0') {
        if (header.tagSize != m_TagSize) return MMS_E_ARG;
    } else if (memcmp(m_Uuid, header.uuid, MMS_UUID_SIZE) != 0) {
        return MMS_E_ARG;
    }
    *values = data + header.headerSize + header.tagSize;
    *valueSize = header.valueSize;
    return rc;
}

// The fourth byte holds the tag's length, hence the minimum of 4; in a parameter tag it is the
// third byte.
kerr_t CollectionTagInfo::readCollTagInfo(T_COLLECTION_TAG* tag, const unsigned char* data, unsigned int size,
                                          bool swap) {
    if (!tag || !data || size < 4 || !isCollectionMagic(data)) return MMS_E_ARG;
    readSized(tag, data, size, data[3]);
    if (swap) endianCnvOfCollTagInfo(tag);
    return 0;
}

kerr_t CollectionTagInfo::readPrmTagInfo(T_PARAMETER_TAG* tag, const unsigned char* data, unsigned int size,
                                         bool swap) {
    if (!tag || !data || size < 3 || !isParameterMagic(data)) return MMS_E_ARG;
    readSized(tag, data, size, data[2]);
    if (swap) endianCnvOfPrmTagInfo(tag);
    return 0;
}

// Letters, length byte and name are single bytes without an order, so the numbers alone are
// swapped. A second call restores them.
void CollectionTagInfo::endianCnvOfCollTagInfo(T_COLLECTION_TAG* tag) {
    tag->prmTagBytes = swap32(tag->prmTagBytes);
    tag->childTagBytes = swap32(tag->childTagBytes);
    tag->dataOffset = swap32(tag->dataOffset);
    tag->elementSize = swap32(tag->elementSize);
    tag->arraySize = swap32(tag->arraySize);
}

void CollectionTagInfo::endianCnvOfPrmTagInfo(T_PARAMETER_TAG* tag) {
    tag->elementWidth = swap16(tag->elementWidth);
    tag->arraySize = swap16(tag->arraySize);
}

void CollectionTagInfo::endianCnvOfPrmTag(unsigned char* tag) {
    T_PARAMETER_TAG t;
    memcpy(&t, tag, sizeof t);
    endianCnvOfPrmTagInfo(&t);
    memcpy(tag, &t, sizeof t);
}

// Swaps the array of one parameter that starts at position. With width 4, count 3 and position 40
// the end is 52, and 12 bytes are swapped in groups of 4.
kerr_t CollectionTagInfo::endianConversionOfPrm(const T_PARAMETER_TAG& tag, unsigned char* values,
                                                unsigned int valueSize, unsigned long long position) {
    unsigned int width = tag.elementWidth;
    unsigned long long end = position + (unsigned long long)width * tag.arraySize;
    if (end > valueSize) return MMS_E_ARG;
    // The range was checked first, so even values that need no swap must lie inside the data.
    if (tag.valueClass == 0 || (width != 2 && width != 4 && width != 8)) return 0;
    // The elements end within valueSize, so their bytes fit 32 bits.
    klib_swapEndianArray(values + position, (uint32_t)(end - position), (uint16_t)width);
    return 0;
}

namespace {

// One collection on the path of a value walk: where its element 0 starts in
// its parent's element (in the value part at the top), and its elements.
struct ValueFrame {
    unsigned long long first;
    unsigned int elementSize, arraySize;
};

// Swaps one parameter in every element of every collection on the path.
// Each element is visited once per parameter, never once per element of a
// parent times the parameters of a child, so crafted tags cannot make the
// walk cost more than the bytes it converts.
kerr_t convertEveryInstance(const T_PARAMETER_TAG& prm, unsigned long long position, const ValueFrame* frames,
                            unsigned int count, unsigned char* values, unsigned int valueSize) {
    // Holds the current element on each frame, innermost last. It is large enough because level +
    // 1 is passed as count, with level at most kMaxTagDepth.
    unsigned int index[kMaxTagDepth + 1] = {};
    for (;;) {
        // With frames {0, 100, 2} and {20, 8, 3} and position 4, the first base is 4 + 0 + 20 =
        // 24, followed by 32, 40, 124, 132 and 140.
        unsigned long long base = position;
        for (unsigned int k = 0; k < count; ++k)
            base += frames[k].first + (unsigned long long)index[k] * frames[k].elementSize;
        kerr_t rc = CollectionTagInfo::endianConversionOfPrm(prm, values, valueSize, base);
        if (rc < 0) return rc;
        // Counts like an odometer: the innermost index goes up, and one that reaches its array
        // size returns to 0 and carries outwards. When the outermost carries too, k is 0 and the
        // walk ends. This needs array sizes above 0, which the span check in convertSubtreeValues
        // ensures.
        unsigned int k = count;
        while (k > 0 && ++index[k - 1] == frames[k - 1].arraySize) index[--k] = 0;
        if (k == 0) return 0;
    }
}

// The value walk of the subtree at offset, whose parent element starts at
// base (0 below the first frame) and offers bound bytes. Parameters and child
// collections of an element must not overlap and must lie inside it, as the
// placement lays them out. frames[level] receives this collection.
kerr_t convertSubtreeValues(const unsigned char* tags, unsigned int tagSize, unsigned int offset,
                            unsigned char* values, unsigned int valueSize, ValueFrame* frames, unsigned int level,
                            unsigned int depth, unsigned long long base, unsigned long long bound) {
    if (depth > kMaxTagDepth || level > kMaxTagDepth) return MMS_E_ARG;
    if ((unsigned long long)offset + 4 > tagSize || !isCollectionMagic(tags + offset)) return MMS_E_INTERNAL;
    if ((unsigned long long)offset + MMS_COLLECTION_TAG_SIZE > tagSize || tags[offset + 3] == 0) return MMS_E_ARG;
    T_COLLECTION_TAG col;
    readCol(&col, tags + offset);
    if (offset + CollectionTagInfo::subtreeSize(col) > tagSize || col.prmTagBytes % MMS_PARAMETER_TAG_SIZE)
        return MMS_E_ARG;
    unsigned long long span = (unsigned long long)col.arraySize * col.elementSize;
    if (col.dataOffset + span > bound) return MMS_E_ARG;
    if (span == 0) return 0;  // elements without bytes hold nothing to convert
    frames[level] = ValueFrame{base + col.dataOffset, col.elementSize, col.arraySize};
    const unsigned int prmStart = offset + MMS_COLLECTION_TAG_SIZE;
    const unsigned int childStart = prmStart + col.prmTagBytes;
    const unsigned int childEnd = childStart + col.childTagBytes;
    // Parameter offsets are not stored in the tags, so they are rebuilt here in tag order.
    unsigned long long pos = 0;
    unsigned int bit = 0;
    for (unsigned int t = prmStart; t < childStart; t += MMS_PARAMETER_TAG_SIZE) {
        if (!isParameterMagic(tags + t) || tags[t + 2] == 0) return MMS_E_ARG;
        T_PARAMETER_TAG prm;
        memcpy(&prm, tags + t, sizeof prm);
        if (!CollectionTagInfo::isBitTag(prm)) {
            CollectionTagInfo::alignForParameter(prm, &pos, &bit);
            const unsigned long long bytes = (unsigned long long)prm.elementWidth * prm.arraySize;
            if (pos + bytes > col.elementSize) return MMS_E_ARG;
            if (bytes > 0) {
                kerr_t rc = convertEveryInstance(prm, pos, frames, level + 1, values, valueSize);
                if (rc < 0) return rc;
            }
        }
        CollectionTagInfo::passParameter(prm, &pos, &bit);
    }
    // A byte begun by bits is used up, so child data cannot start in it.
    if (bit) ++pos;
    for (unsigned int c = childStart; c < childEnd;) {
        if ((unsigned long long)c + MMS_COLLECTION_TAG_SIZE > childEnd) return MMS_E_ARG;
        unsigned int size = 0;
        if (CollectionTagInfo::getCollectionTagSize(&size, tags, c) < 0) return MMS_E_ARG;
        if ((unsigned long long)c + size > childEnd) return MMS_E_ARG;
        T_COLLECTION_TAG child;
        readCol(&child, tags + c);
        if (child.dataOffset < pos) return MMS_E_ARG;
        // base is 0 because the parent's position already enters through frames; passing it again
        // would count it twice.
        kerr_t rc = convertSubtreeValues(tags, tagSize, c, values, valueSize, frames, level + 1, depth + 1, 0,
                                         col.elementSize);
        if (rc < 0) return rc;
        // The next child must start at the end of this one or later: a child at offset 16 with 3
        // elements of 8 bytes moves pos to 40.
        pos = child.dataOffset + (unsigned long long)child.arraySize * child.elementSize;
        c += size;
    }
    return 0;
}

}  // namespace

// Converts the values of the subtree at offset, whose tags must be in the machine's order.
// parentBase is where the parent's element begins in values, 0 for a whole block.
kerr_t CollectionTagInfo::endianConversionOfPrmData(const unsigned char* tags, unsigned int tagSize,
                                                    unsigned int offset, unsigned char* values,
                                                    unsigned int valueSize, unsigned long long parentBase,
                                                    unsigned int depth) {
    if (!tags || parentBase > valueSize) return MMS_E_ARG;
    ValueFrame frames[kMaxTagDepth + 1];
    return convertSubtreeValues(tags, tagSize, offset, values, valueSize, frames, 0, depth, parentBase,
                                (unsigned long long)valueSize - parentBase);
}

namespace {

// Swaps the numbers of the subtree's tags at offset. Sizes are read only in the
// machine's order: outgoing tags (in it) swap each collection tag after its
// children, incoming ones (foreign) before them.
kerr_t swapSubtreeTags(unsigned char* tags, unsigned int tagSize, unsigned int offset, unsigned int depth,
                       bool incoming) {
    if (depth > kMaxTagDepth) return MMS_E_ARG;
    if ((unsigned long long)offset + MMS_COLLECTION_TAG_SIZE > tagSize || !isCollectionMagic(tags + offset) ||
        tags[offset + 3] == 0)
        return MMS_E_ARG;
    T_COLLECTION_TAG col;
    readCol(&col, tags + offset);
    // Incoming counts mean nothing until they are swapped. The tag is also written back at once,
    // because the parent's loop reads the size from the buffer after this call.
    if (incoming) {
        CollectionTagInfo::endianCnvOfCollTagInfo(&col);
        writeCol(tags + offset, col);
    }
    // An error from here on can leave the tags partly swapped, so the caller has to give up the
    // buffer.
    if (offset + CollectionTagInfo::subtreeSize(col) > tagSize || col.prmTagBytes % MMS_PARAMETER_TAG_SIZE)
        return MMS_E_ARG;
    const unsigned int prmStart = offset + MMS_COLLECTION_TAG_SIZE;
    const unsigned int childStart = prmStart + col.prmTagBytes;
    const unsigned int childEnd = childStart + col.childTagBytes;
    for (unsigned int t = prmStart; t < childStart; t += MMS_PARAMETER_TAG_SIZE) {
        if (!isParameterMagic(tags + t) || tags[t + 2] == 0) return MMS_E_ARG;
        CollectionTagInfo::endianCnvOfPrmTag(tags + t);
    }
    for (unsigned int c = childStart; c < childEnd;) {
        if ((unsigned long long)c + MMS_COLLECTION_TAG_SIZE > childEnd) return MMS_E_ARG;
        if (incoming) {
            kerr_t rc = swapSubtreeTags(tags, tagSize, c, depth + 1, true);
            if (rc < 0) return rc;
        }
        // The child's tag is in the machine's order here in both directions: an incoming one has
        // just been swapped, an outgoing one is swapped below.
        unsigned int size = 0;
        if (CollectionTagInfo::getCollectionTagSize(&size, tags, c) < 0) return MMS_E_ARG;
        if ((unsigned long long)c + size > childEnd) return MMS_E_ARG;
        if (!incoming) {
            kerr_t rc = swapSubtreeTags(tags, tagSize, c, depth + 1, false);
            if (rc < 0) return rc;
        }
        c += size;
    }
    if (!incoming) {
        CollectionTagInfo::endianCnvOfCollTagInfo(&col);
        writeCol(tags + offset, col);
    }
    return 0;
}

}  // namespace

kerr_t CollectionTagInfo::endianCnvOfExportTags(unsigned char* tags, unsigned int tagSize, unsigned int offset,
                                                unsigned int depth) {
    return swapSubtreeTags(tags, tagSize, offset, depth, false);
}

kerr_t CollectionTagInfo::endianCnvOfImportTags(unsigned char* tags, unsigned int tagSize, unsigned int offset,
                                                unsigned int depth) {
    return swapSubtreeTags(tags, tagSize, offset, depth, true);
}

kerr_t CollectionTagInfo::endianCnvOfExportData(unsigned char* tags, unsigned int tagSize, unsigned char* values,
                                                unsigned int valueSize, unsigned char byteOrder) const {
    return convertExportBlock(tags, tagSize, values, valueSize, byteOrder);
}

// Values go first, because their walk reads sizes and offsets from the tags, which must still be
// in the machine's order. Nothing is done when byteOrder is not foreign.
kerr_t CollectionTagInfo::convertExportBlock(unsigned char* tags, unsigned int tagSize, unsigned char* values,
                                             unsigned int valueSize, unsigned char byteOrder) {
    if (!isForeignOrder(byteOrder)) return 0;
    if (!tags || tagSize == 0) return MMS_E_ARG;
    kerr_t rc = endianConversionOfPrmData(tags, tagSize, 0, values, valueSize, 0, 0);
    if (rc < 0) return rc;
    return endianCnvOfExportTags(tags, tagSize, 0, 0);
}

// Reverses the order of convertExportBlock: foreign tags must be swapped before the value walk can
// use them. After an error the block may be converted in part.
kerr_t CollectionTagInfo::endianCnvOfImportData(unsigned char* tags, unsigned int tagSize, unsigned char* values,
                                                unsigned int valueSize, unsigned char conversion) const {
    if (!isEndianConvert(conversion)) return 0;
    if (!tags || tagSize == 0) return MMS_E_ARG;
    kerr_t rc = endianCnvOfImportTags(tags, tagSize, 0, 0);
    if (rc < 0) return rc;
    return endianConversionOfPrmData(tags, tagSize, 0, values, valueSize, 0, 0);
}

bool CollectionTagInfo::isSameImportDataType(const T_PARAMETER_TAG& tag, unsigned int typeCode) {
    return tag.valueClass == dataTypeConverter(typeCode);
}

// Compares two blocks without their first tag, so outer name, offset and sizes may differ while
// parameters and nested blocks must be identical.
bool CollectionTagInfo::isChildTagMemcmp(const unsigned char* tags, unsigned int offset, const unsigned char* other,
                                         unsigned int otherSize) {
    if (!tags || !other || otherSize < MMS_COLLECTION_TAG_SIZE) return false;
    unsigned int own = 0;
    if (getCollectionTagSize(&own, tags, offset) < 0 || own != otherSize) return false;
    return memcmp(tags + offset + MMS_COLLECTION_TAG_SIZE, other + MMS_COLLECTION_TAG_SIZE,
                  otherSize - MMS_COLLECTION_TAG_SIZE) == 0;
}

// Here other starts directly with parameter tags. It may be shorter than the own block: otherSize
// bytes are compared as a prefix, and a length of 0 matches.
bool CollectionTagInfo::isChildPrmTagMemcmp(const unsigned char* tags, unsigned int offset,
                                            const unsigned char* other, unsigned int otherSize) {
    if (!tags || !other) return false;
    unsigned int own = 0;
    if (getCollectionTagSize(&own, tags, offset) < 0 || own - MMS_COLLECTION_TAG_SIZE < otherSize) return false;
    return memcmp(tags + offset + MMS_COLLECTION_TAG_SIZE, other, otherSize) == 0;
}

}  // namespace MMS
