// Link records: writing, byte-order conversion, reading and the rebuilding of
// member addresses from an export's tags.
#include "MMS/LinkHeaderInfo.h"

#include <string.h>

#include "MMS/CollectionTagInfo.h"
#include "MMS/MMSStatus.h"
#include "MMS/ByteSwap_p.h"

namespace MMS {

namespace {

// Defines the byte layout of link data: one header, then for each link a collection record
// followed by its item records. Each starts with three letters and a size byte, which lets a
// reader step over records longer than it knows. The writers fill a zeroed tag in machine order
// and swap it at the end if needed; the readers check sizes before they touch the fields and hand
// numbers back in machine order. The last two methods turn a member's numeric address into a text
// path by walking the collection tags of an export.
bool machineIsBig() {
    const uint16_t probe = 1;
    unsigned char first;
    memcpy(&first, &probe, 1);
    return first == 0;
}


// Compares the three letters only; the caller makes sure that at least that many bytes are there.
bool hasTag(const unsigned char* data, const char* tag) { return memcmp(data, tag, 3) == 0; }

// A copy of a record over a zeroed one, at most its size byte, the record and the data.
template <typename Record>
void readRecord(Record* record, const unsigned char* data, unsigned int size) {
    // The fourth byte is the record's own size, so callers need four readable bytes.
    CollectionTagInfo::readSized(record, data, size, data[3]);
}

}  // namespace

// Tells whether the requested order differs from the machine's. On a little-endian machine big
// gives true and little gives false. Any other value means machine order and never converts.
bool LinkHeaderInfo::isEndianConvert(unsigned char byteOrder) {
    if (byteOrder == MMS_BYTE_ORDER_BIG) return !machineIsBig();
    if (byteOrder == MMS_BYTE_ORDER_LITTLE) return machineIsBig();
    return false;
}

// Swapping twice restores the value, so the same method serves writing and reading. The letters
// and the size byte are single bytes and stay as they are.
kerr_t LinkHeaderInfo::endianCnvLinkHeaderTag(T_LINK_INFO_HEADER* tag, unsigned int) {
    if (!tag) return MMS_E_ARG;
    tag->length = swap32(tag->length);
    tag->levels = swap32(tag->levels);
    return 0;
}

kerr_t LinkHeaderInfo::endianCnvLinkCllTag(T_LINK_COLL_TAG* tag, unsigned int) {
    if (!tag) return MMS_E_ARG;
    tag->id = swap32(tag->id);
    tag->type = swap16(tag->type);
    tag->onOff = swap16(tag->onOff);
    tag->length = swap32(tag->length);
    return 0;
}

// The number of levels comes in separately, in machine order, because the tag's own field may
// still be foreign and is swapped here itself.
kerr_t LinkHeaderInfo::endianCnvLinkItemTag(T_LINK_ITEM_TAG* tag, unsigned int levels) {
    if (!tag) return MMS_E_ARG;
    if (levels > MMS_LINK_LEVELS) return MMS_E_INTERNAL;
    tag->levels = swap32(tag->levels);
    tag->value = swap32(tag->value);
    // Only the used entries are swapped; the writer leaves the others zero, which reads the same
    // in both orders.
    for (unsigned int i = 0; i < levels; ++i) {
        tag->address[i] = swap32(tag->address[i]);
        tag->indexes[i] = swap32(tag->indexes[i]);
    }
    return 0;
}

// length is the number of bytes behind the header, without the header itself.
kerr_t LinkHeaderInfo::writeLinkHeaderData(unsigned char* buffer, unsigned int length, unsigned char byteOrder) {
    if (!buffer) return MMS_E_ARG;
    T_LINK_INFO_HEADER tag;
    memset(&tag, 0, sizeof tag);
    memcpy(tag.magic, "MLH", 3);
    tag.size = MMS_LINK_HEADER_SIZE;
    tag.length = length;
    // States how many address slots each item record has room for, not how deep a member is.
    // Readers need it to find the index array.
    tag.levels = MMS_LINK_LEVELS;
    if (isEndianConvert(byteOrder)) endianCnvLinkHeaderTag(&tag, 0);
    memcpy(buffer, &tag, sizeof tag);
    return 0;
}

// length is the total size of the item records that follow, not their count.
kerr_t LinkHeaderInfo::writeLinkCollectionData(unsigned char* buffer, const T_LINK_COLLECTION* link,
                                               unsigned int length, unsigned char byteOrder) {
    if (!buffer || !link) return MMS_E_ARG;
    T_LINK_COLL_TAG tag;
    memset(&tag, 0, sizeof tag);
    memcpy(tag.magic, "MLC", 3);
    tag.size = MMS_LINK_COLL_SIZE;
    tag.id = link->id;
    tag.type = link->type;
    tag.onOff = link->onOff;
    tag.length = length;
    if (isEndianConvert(byteOrder)) endianCnvLinkCllTag(&tag, 0);
    memcpy(buffer, &tag, sizeof tag);
    return 0;
}

// The value goes out as its raw 32 bits, so the value type passed in is not needed.
kerr_t LinkHeaderInfo::writeLinkItemData(unsigned char* buffer, const T_LINK_ITEM* item, unsigned int,
                                         unsigned char byteOrder) {
    if (!buffer || !item) return MMS_E_ARG;
    T_LINK_ITEM_TAG tag;
    memset(&tag, 0, sizeof tag);
    memcpy(tag.magic, "MLI", 3);
    tag.size = MMS_LINK_ITEM_SIZE;
    tag.levels = item->levels;
    tag.value = item->value.bits;
    // Unused slots keep the zeros of the memset, so the same member gives the same bytes each
    // time.
    for (unsigned int i = 0; i < item->levels && i < MMS_LINK_LEVELS; ++i) {
        tag.address[i] = item->address[i];
        tag.indexes[i] = item->indexes[i];
    }
    if (isEndianConvert(byteOrder)) endianCnvLinkItemTag(&tag, item->levels < 5 ? item->levels : 5);
    memcpy(buffer, &tag, sizeof tag);
    return 0;
}

// Finds what lies behind header, tags and values. An export that ends there is a success with
// linkData null, which importLinkData takes as "no links". The header must still be in its
// original byte order, or swap would come out wrong for the link records.
kerr_t LinkHeaderInfo::getLinkData(const unsigned char** linkData, unsigned int* length, bool* sameStructure,
                                   bool* swap, const unsigned char* exportData, unsigned int exportLength,
                                   const char* uuid) {
    if (!linkData || !length || !sameStructure || !swap) return MMS_E_ARG;
    *linkData = nullptr;
    *length = 0;
    *sameStructure = false;
    *swap = false;
    CollectionTagInfo reader;
    T_EXPORT_TAG header;
    unsigned char conversion = 0;
    if (reader.readExportTagHeader(&header, &conversion, exportData, exportLength) < 0) return MMS_E_INTERNAL;
    // Added in 64 bits, because three large sizes from the header could wrap a 32-bit sum and
    // point back into the export.
    const unsigned long long begin = (unsigned long long)header.headerSize + header.tagSize + header.valueSize;
    if (begin >= exportLength) return 0;
    *linkData = exportData + begin;
    *length = exportLength - (unsigned int)begin;
    *sameStructure = uuid && memcmp(header.uuid, uuid, MMS_UUID_SIZE) == 0;
    *swap = conversion != 0;
    return 0;
}

// Steps from record to record until it meets the link header, then reports where its records
// start, how long they are and the address slots per item. If none turns up, it still returns 0
// with records null.
kerr_t LinkHeaderInfo::linkHeaderCheck(const unsigned char** records, unsigned int* length, unsigned int* levels,
                                       const unsigned char* linkData, unsigned int size, bool swap) {
    if (!records || !length || !levels || !linkData || size == 0) return MMS_E_ARG;
    *records = nullptr;
    *length = 0;
    *levels = 0;
    unsigned long long at = 0;
    // Eight bytes cover the letters, the size byte and the length, which is all that stepping on
    // needs.
    while (size - at >= 8) {
        const unsigned char* p = linkData + at;
        if (hasTag(p, "MLH")) {
            T_LINK_INFO_HEADER tag;
            readRecord(&tag, p, (unsigned int)(size - at));
            if (swap && endianCnvLinkHeaderTag(&tag, 0) < 0) return MMS_E_INTERNAL;
            // Bytes left after the header. With 100 bytes remaining and a size byte of 16 it is
            // 84, and a larger stated length is refused.
            const unsigned long long behind = size - at - (p[3] < size - at ? p[3] : size - at);
            if (tag.length > behind) return MMS_E_ARG;
            *records = p + p[3];
            *length = tag.length;
            *levels = tag.levels;
            return 0;
        }
        // Another kind of record: its length is taken from bytes 4 to 7. With a size byte of 12
        // and a length of 100 the next record is looked for 112 bytes on.
        uint32_t skip;
        memcpy(&skip, p + 4, 4);
        if (swap) skip = swap32(skip);
        // Always forward: a record of size and length 0 still costs its 8 bytes
        // read, and the sum is taken in 64 bits so that it cannot wrap.
        unsigned long long step = (unsigned long long)p[3] + skip;
        if (step < 8) step = 8;
        at += step;
        if (at >= size) break;
    }
    return 0;
}

// Reads one collection record and reports its own size and that of its members separately, so the
// caller can read or skip the members.
kerr_t LinkHeaderInfo::readLinkCollectionData(T_LINK_COLLECTION* link, unsigned int* recordSize,
                                              unsigned int* membersLength, const unsigned char* data,
                                              unsigned int size, bool swap) {
    if (!link || !recordSize || !membersLength || !data) return MMS_E_ARG;
    if (size < 4 || !hasTag(data, "MLC")) return MMS_E_ARG;
    // A longer record than the known one is accepted and its extra bytes are skipped through
    // recordSize; a shorter one is refused.
    if (size < MMS_LINK_COLL_SIZE || data[3] < MMS_LINK_COLL_SIZE || data[3] > size) return MMS_E_ARG;
    T_LINK_COLL_TAG tag;
    readRecord(&tag, data, size);
    if (swap && endianCnvLinkCllTag(&tag, 0) < 0) return MMS_E_INTERNAL;
    // Cannot wrap, since the size byte was checked against size above.
    if (tag.length > size - data[3]) return MMS_E_ARG;
    link->id = tag.id;
    link->type = tag.type;
    link->onOff = tag.onOff;
    *recordSize = data[3];
    *membersLength = tag.length;
    return 0;
}

// Reads one item record: 12 bytes of fixed part, then levels addresses, then levels indexes. With
// levels 4 the indexes start at offset 28, even if the member uses only two levels.
kerr_t LinkHeaderInfo::readLinkItemData(T_LINK_ITEM* item, unsigned int* recordSize, const unsigned char* data,
                                        unsigned int size, unsigned int levels, bool swap) {
    if (!item || !recordSize || !data || size < 12 || !hasTag(data, "MLI")) return MMS_E_ARG;
    // Comes before the size check so that 8 * levels below stays small and cannot wrap.
    if (levels > MMS_LINK_LEVELS) return MMS_E_NOT_FOUND;
    if (levels == 0 || data[3] < 12 + 8 * levels || data[3] > size) return MMS_E_ARG;
    uint32_t count, value;
    memcpy(&count, data + 4, 4);
    memcpy(&value, data + 8, 4);
    if (swap) {
        count = swap32(count);
        value = swap32(value);
    }
    // The member's own depth must fit both the slots in the record and the arrays of the item.
    if (count > MMS_LINK_LEVELS || count > levels || count == 0) return MMS_E_NOT_FOUND;
    memset(item->address, 0, sizeof item->address);
    memset(item->indexes, 0, sizeof item->indexes);
    for (unsigned int i = 0; i < count; ++i) {
        uint32_t a, x;
        memcpy(&a, data + 12 + 4 * i, 4);
        memcpy(&x, data + 12 + 4 * levels + 4 * i, 4);
        item->address[i] = swap ? swap32(a) : a;
        item->indexes[i] = swap ? swap32(x) : x;
    }
    item->levels = count;
    item->value.bits = value;
    *recordSize = data[3];
    return 0;
}

// Starts the text path with the top collection's name and lets cnvLinkPrmAddrCollection add one
// name per level. path must hold kPathSize + 1 characters.
kerr_t LinkHeaderInfo::cnvLinkPrmAddrRoot(char* path, bool* unnamed, const unsigned int* address,
                                          unsigned int levels, const unsigned char* exportData,
                                          unsigned int exportLength) {
    if (!path || !unnamed || !address || !exportData || levels == 0 || levels > MMS_LINK_LEVELS) return MMS_E_ARG;
    CollectionTagInfo reader;
    T_EXPORT_TAG header;
    unsigned char conversion = 0;
    kerr_t rc = reader.readExportTagHeader(&header, &conversion, exportData, exportLength);
    if (rc < 0) return rc;
    const unsigned long long end = (unsigned long long)header.headerSize + header.tagSize;
    // The tags must lie wholly inside the given bytes and hold at least the top collection's tag,
    // which is read next.
    if (end > exportLength || header.tagSize < MMS_COLLECTION_TAG_SIZE) return MMS_E_ARG;
    const unsigned char* tags = exportData + header.headerSize;
    // Zeroed in full, because the names are appended as text and the first copy has a fixed width.
    memset(path, 0, kPathSize + 1);
    *unnamed = false;
    // Text addresses start with the top collection's name.
    T_COLLECTION_TAG top;
    rc = CollectionTagInfo::readCollTagInfo(&top, tags, header.tagSize, conversion != 0);
    if (rc < 0) return rc;
    path[0] = '/';
    memcpy(path + 1, top.name, MMS_NAME_SIZE);
    path[1 + MMS_NAME_SIZE] = '\0';
    return cnvLinkPrmAddrCollection(path, unnamed, tags, tags, header.tagSize, address, levels, 0, conversion != 0);
}

// Resolves one level of the address and calls itself for the next. Numbers count a collection's
// parameters first and its child collections after them: with three parameters, 1 is the second
// parameter and 4 the second child. The parameter has to be the last level, and a collection must
// not be.
kerr_t LinkHeaderInfo::cnvLinkPrmAddrCollection(char* path, bool* unnamed, const unsigned char* collectionTag,
                                                const unsigned char* childData, unsigned int childLength,
                                                const unsigned int* address, unsigned int levels,
                                                unsigned int level, bool swap) {
    if (!path || !unnamed || !collectionTag || !childData || !address || level >= levels) return MMS_E_ARG;
    const unsigned long long limit = (unsigned long long)(childData - collectionTag) + childLength;
    T_COLLECTION_TAG col;
    kerr_t rc = CollectionTagInfo::readCollTagInfo(&col, collectionTag, (unsigned int)limit, swap);
    if (rc < 0) return rc;
    const unsigned long long prmStart = MMS_COLLECTION_TAG_SIZE;
    const unsigned long long childStart = prmStart + col.prmTagBytes;
    const unsigned long long childEnd = childStart + col.childTagBytes;
    // The parameter tags and child tags must end inside the given bytes; the offsets computed
    // below rely on this.
    if (childEnd > limit) return MMS_E_ARG;
    const unsigned int prmCount = col.prmTagBytes / MMS_PARAMETER_TAG_SIZE;
    const unsigned int index = address[level];
    const bool last = level + 1 == levels;
    char name[MMS_NAME_SIZE + 1] = {};
    if (index < prmCount) {
        if (!last) return MMS_E_ARG;
        T_PARAMETER_TAG prm;
        rc = CollectionTagInfo::readPrmTagInfo(&prm, collectionTag + prmStart + (unsigned long long)index * 32,
                                               (unsigned int)(childEnd - prmStart - (unsigned long long)index * 32),
                                               swap);
        if (rc < 0) return rc;
        memcpy(name, prm.name, MMS_NAME_SIZE);
        // Not an error: the path so far names the collection, and rebuildNewAddress appends the
        // parameter's number itself.
        if (name[0] == '\0') {
            *unnamed = true;
            return 0;
        }
        // Counts the slash and the name, so the text and its terminator fit the buffer.
        if (strlen(path) + 1 + strlen(name) > kPathSize) return MMS_E_NOT_FOUND;
        strcat(path, "/");
        strcat(path, name);
        return 0;
    }
    // A child collection: step over the earlier siblings' subtrees.
    unsigned int wanted = index - prmCount;
    unsigned long long at = childStart;
    for (;;) {
        // The children ran out before the wanted one was reached, so the address does not exist in
        // this export.
        if (at + MMS_COLLECTION_TAG_SIZE > childEnd) return MMS_E_NOT_FOUND;
        T_COLLECTION_TAG child;
        rc = CollectionTagInfo::readCollTagInfo(&child, collectionTag + at, (unsigned int)(childEnd - at), swap);
        if (rc < 0) return rc;
        const unsigned long long size = CollectionTagInfo::subtreeSize(child);
        // A child's subtree must stay inside its parent, or the next step would land outside the
        // tags.
        if (at + size > childEnd) return MMS_E_ARG;
        if (wanted == 0) {
            if (last) return MMS_E_ARG;
            memcpy(name, child.name, MMS_NAME_SIZE);
            if (strlen(path) + 1 + strlen(name) > kPathSize) return MMS_E_NOT_FOUND;
            strcat(path, "/");
            strcat(path, name);
            // The next level sees only this child's subtree, so its sizes cannot reach into a
            // sibling. level + 1 stays below levels because the last level was ruled out above.
            return cnvLinkPrmAddrCollection(path, unnamed, collectionTag + at, collectionTag + at,
                                            (unsigned int)size, address, levels, level + 1, swap);
        }
        // Jumps over the whole subtree, not just the child's own tag, since nested collections
        // follow directly behind it.
        --wanted;
        at += size;
    }
}

}  // namespace MMS
