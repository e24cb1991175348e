#include "MMS/DumpHeaderInfo.h"

#include <string.h>

#include "MMS/CollectionTagInfo.h"
#include "MMS/CommonFunction.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "MMS/StringConverter.h"
#include "MMS/ByteSwap_p.h"

namespace MMS {

namespace {

inline unsigned char machineOrder() {
    return CommonFunction::isBigEndian() ? MMS_BYTE_ORDER_BIG : MMS_BYTE_ORDER_LITTLE;
}


// ---- whole-export check ----------------------------------------------------

kerr_t checkCollectionBlock(const unsigned char* block, unsigned long long length, bool swap, unsigned int depth,
                            T_COLLECTION_TAG* out) {
    if (depth > MMS_MAX_LEVELS || length < MMS_COLLECTION_TAG_SIZE) return MMS_E_ARG;
    if (block[3] != MMS_COLLECTION_TAG_SIZE) return MMS_E_ARG;
    T_COLLECTION_TAG tag;
    if (CollectionTagInfo::readCollTagInfo(&tag, block, MMS_COLLECTION_TAG_SIZE, swap) < 0) return MMS_E_ARG;
    if (CollectionTagInfo::subtreeSize(tag) != length || tag.prmTagBytes % MMS_PARAMETER_TAG_SIZE) return MMS_E_ARG;

    // Parameters lie one after the other in an element, bits packed.
    const unsigned char* prm = block + MMS_COLLECTION_TAG_SIZE;
    unsigned long long position = 0;
    unsigned int bit = 0;
    for (unsigned int t = 0; t < tag.prmTagBytes; t += MMS_PARAMETER_TAG_SIZE) {
        if (prm[t + 2] != MMS_PARAMETER_TAG_SIZE) return MMS_E_ARG;
        T_PARAMETER_TAG p;
        if (CollectionTagInfo::readPrmTagInfo(&p, prm + t, MMS_PARAMETER_TAG_SIZE, swap) < 0) return MMS_E_ARG;
        CollectionTagInfo::passParameter(p, &position, &bit);
    }
    if (bit) ++position;
    if (position > tag.elementSize) return MMS_E_ARG;

    const unsigned char* children = prm + tag.prmTagBytes;
    unsigned long long consumed = 0;
    while (consumed < tag.childTagBytes) {
        const unsigned long long left = tag.childTagBytes - consumed;
        if (left < MMS_COLLECTION_TAG_SIZE) return MMS_E_ARG;
        T_COLLECTION_TAG child;
        if (CollectionTagInfo::readCollTagInfo(&child, children + consumed, MMS_COLLECTION_TAG_SIZE, swap) < 0)
            return MMS_E_ARG;
        const unsigned long long childSize = CollectionTagInfo::subtreeSize(child);
        if (childSize > left) return MMS_E_ARG;
        kerr_t rc = checkCollectionBlock(children + consumed, childSize, swap, depth + 1, nullptr);
        if (rc < 0) return rc;
        // Children follow the parameters and one another inside the element,
        // as the byte-order conversion requires.
        const unsigned long long childEnd =
            (unsigned long long)child.dataOffset + (unsigned long long)child.arraySize * child.elementSize;
        if (child.dataOffset < position || childEnd > tag.elementSize) return MMS_E_ARG;
        position = childEnd;
        consumed += childSize;
    }
    if (out) *out = tag;
    return 0;
}

}  // namespace

// -------------------------------------------------------------- field header

kerr_t DumpHeaderInfo::prepareFieldHeader(T_DUMP_FIELD_HEADER* header) {
    if (!header) return MMS_E_ARG;
    memset(header, 0, sizeof *header);
    memcpy(header->magic, "MDF", 3);
    header->headerSize = MMS_DUMP_FIELD_HEADER_SIZE;
    return 0;
}

kerr_t DumpHeaderInfo::setProductInfo(T_DUMP_FIELD_HEADER* header, const char* name, const char* version) {
    if (!header) return MMS_E_ARG;
    memset(header->productName, 0, sizeof header->productName);
    memset(header->version, 0, sizeof header->version);
    if (name) {
        memcpy(header->productName, name, mmsStrnlen(name, sizeof header->productName));
        header->productName[sizeof header->productName - 1] = '\0';
    }
    if (version) {
        memcpy(header->version, version, mmsStrnlen(version, sizeof header->version));
        header->version[sizeof header->version - 1] = '\0';
    }
    return 0;
}

kerr_t DumpHeaderInfo::adjustEndian(T_DUMP_FIELD_HEADER* header, unsigned char order) {
    if (!header || order > MMS_BYTE_ORDER_BIG) return MMS_E_ARG;
    if (order == MMS_BYTE_ORDER_NATIVE) order = machineOrder();
    if (order != machineOrder()) header->rootCount = swap32(header->rootCount);
    memcpy(header->byteOrder, order == MMS_BYTE_ORDER_BIG ? "BIG" : "LIT", 4);
    return 0;
}

kerr_t DumpHeaderInfo::swapEndian(T_DUMP_FIELD_HEADER* header) {
    if (!header) return MMS_E_ARG;
    header->rootCount = swap32(header->rootCount);
    if (memcmp(header->byteOrder, "BIG", 4) == 0)
        memcpy(header->byteOrder, "LIT", 4);
    else if (memcmp(header->byteOrder, "LIT", 4) == 0)
        memcpy(header->byteOrder, "BIG", 4);
    return 0;
}

kerr_t DumpHeaderInfo::readFieldHeader(T_DUMP_FIELD_HEADER* header, unsigned char* conversion, const void* data,
                                       unsigned int size) {
    if (!header || !conversion || !data || size == 0 || size <= 7) return MMS_E_ARG;
    const unsigned char* d = static_cast<const unsigned char*>(data);
    if (memcmp(d, "MDF", 3) != 0) return MMS_E_ARG;
    bool big;
    if (memcmp(d + 4, "BIG", 4) == 0)
        big = true;
    else if (memcmp(d + 4, "LIT", 4) == 0)
        big = false;
    else
        return MMS_E_ARG;
    CollectionTagInfo::readSized(header, d, size, d[3]);
    if (big == CommonFunction::isBigEndian()) {
        *conversion = 0;
        return 0;
    }
    // The copy describes numbers in the machine's order.
    swapEndian(header);
    *conversion = big ? MMS_BYTE_ORDER_BIG : MMS_BYTE_ORDER_LITTLE;
    return 0;
}

// --------------------------------------------------------------- root header

kerr_t DumpHeaderInfo::prepareRootHeader(T_DUMP_ROOT_HEADER* header) {
    if (!header) return MMS_E_ARG;
    memset(header, 0, sizeof *header);
    memcpy(header->magic, "MDR", 3);
    header->headerSize = MMS_DUMP_ROOT_HEADER_SIZE;
    return 0;
}

kerr_t DumpHeaderInfo::adjustEndian(T_DUMP_ROOT_HEADER* header, unsigned char order) {
    if (!header || order > MMS_BYTE_ORDER_BIG) return MMS_E_ARG;
    if (order == MMS_BYTE_ORDER_NATIVE) return 0;
    if (order != machineOrder()) header->exportSize = swap32(header->exportSize);
    return 0;
}

kerr_t DumpHeaderInfo::swapEndian(T_DUMP_ROOT_HEADER* header) {
    if (!header) return MMS_E_ARG;
    header->exportSize = swap32(header->exportSize);
    return 0;
}

kerr_t DumpHeaderInfo::readRootHeader(T_DUMP_ROOT_HEADER* header, const void* data, unsigned int size,
                                      unsigned char conversion) {
    if (!header || !data || size == 0 || size <= 3) return MMS_E_ARG;
    const unsigned char* d = static_cast<const unsigned char*>(data);
    CollectionTagInfo::readSized(header, d, size, d[3]);
    if (CollectionTagInfo::isForeignOrder(conversion)) swapEndian(header);
    return 0;
}

kerr_t DumpHeaderInfo::readSection(T_DUMP_ROOT_HEADER* header, unsigned int* next, const unsigned char* data,
                                   unsigned int size, unsigned int offset, unsigned char conversion) {
    if (!header || !next || !data || offset > size) return MMS_E_ARG;
    if (size - offset < MMS_DUMP_ROOT_HEADER_SIZE) return MMS_E_ARG;
    const unsigned char* d = data + offset;
    // A header smaller than its fields could not be walked past safely.
    if (memcmp(d, "MDR", 3) != 0 || d[3] < MMS_DUMP_ROOT_HEADER_SIZE) return MMS_E_ARG;
    kerr_t rc = readRootHeader(header, d, size - offset, conversion);
    if (rc < 0) return rc;
    const unsigned long long end = (unsigned long long)offset + d[3] + header->exportSize;
    if (end > size) return MMS_E_ARG;
    *next = (unsigned int)end;
    return 0;
}

namespace {

// The walk of both searches from offset over at most limit sections (0: no
// limit): 0 when found or at the limit, readSection's answer for a section
// that is not whole, 0x80000007 at the end of the data.
kerr_t walkSections(const unsigned char** section, T_DUMP_ROOT_HEADER* header, const unsigned char* data,
                    unsigned int size, unsigned int offset, const char* name, unsigned char conversion,
                    unsigned int limit) {
    for (unsigned int visited = 0; offset < size; ++visited) {
        if (limit && visited >= limit) return 0;
        T_DUMP_ROOT_HEADER h;
        unsigned int next = 0;
        kerr_t rc = DumpHeaderInfo::readSection(&h, &next, data, size, offset, conversion);
        if (rc < 0) return rc;
        if (StringConverter::isSameName(h.rootName, name)) {
            if (section) *section = data + offset;
            if (header) *header = h;
            return 0;
        }
        offset = next;  // at least a root header further on
    }
    return MMS_E_NO_ITEM;
}

}  // namespace

kerr_t DumpHeaderInfo::findSection(const unsigned char** section, T_DUMP_ROOT_HEADER* header, const unsigned char* data,
                                   unsigned int size, unsigned int offset, const char* name, unsigned char conversion) {
    if (!data || !name) return MMS_E_ARG;
    return walkSections(section, header, data, size, offset, name, conversion, 0);
}

kerr_t DumpHeaderInfo::searchRootHeader(const unsigned char** section, T_DUMP_ROOT_HEADER* header, const void* data,
                                        unsigned int size, unsigned int count, const char* name,
                                        unsigned char conversion) {
    if (!data || size == 0 || !name) return MMS_E_ARG;
    const unsigned char* d = static_cast<const unsigned char*>(data);
    unsigned int offset = 0;
    T_DUMP_FIELD_HEADER field;
    unsigned char fieldConversion = 0;
    if (readFieldHeader(&field, &fieldConversion, d, size) >= 0) {
        if (d[3] < MMS_DUMP_FIELD_HEADER_SIZE || d[3] > size) return MMS_E_ARG;
        offset = d[3];
        if (conversion == 255) conversion = fieldConversion;
    }
    // Here a section that cannot be read ends the search like the end of the data.
    kerr_t rc = walkSections(section, header, d, size, offset, name, conversion, count);
    return rc < 0 ? MMS_E_NO_ITEM : rc;
}

// ------------------------------------------------------------ whole exports

kerr_t DumpHeaderInfo::checkRootExport(const unsigned char* data, unsigned int size) {
    if (!data || size < MMS_EXPORT_HEADER_SIZE || data[3] < MMS_EXPORT_HEADER_SIZE) return MMS_E_ARG;
    T_EXPORT_TAG header;
    unsigned char conversion = 0;
    if (CollectionTagInfo().readExportTagHeader(&header, &conversion, data, size) < 0) return MMS_E_ARG;
    const unsigned long long total = (unsigned long long)data[3] + header.tagSize + header.valueSize;
    if (total > size) return MMS_E_ARG;
    T_COLLECTION_TAG top;
    kerr_t rc = checkCollectionBlock(data + data[3], header.tagSize, conversion != 0, 0, &top);
    if (rc < 0) return rc;
    // The byte-order conversion places the top's elements at its data offset.
    if ((unsigned long long)top.dataOffset + (unsigned long long)top.arraySize * top.elementSize > header.valueSize)
        return MMS_E_ARG;
    return 0;
}

}  // namespace MMS
