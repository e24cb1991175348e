// Base: the dump of a whole field and its restore by root name.
//
// A restore reads outside data. Every section is checked whole before its
// root imports anything, so that a damaged section leaves its root as it was
// instead of half-written; the walk moves by at least a root header each
// step; and a restore that could not take everything reports it, while the
// roots that could be restored stay restored.
#include <string.h>

#include "MMS/Base.h"
#include "MMS/CollectionTagInfo.h"
#include "MMS/DumpHeaderInfo.h"
#include "MMS/MMSStatus.h"
#include "MMS/Root.h"
#include "MMS/RootList.h"

namespace MMS {

kerr_t Base::getDumpSizeFast(unsigned int* size) {
    if (!isReady()) return stateError();
    if (!size) return MMS_E_ARG;
    unsigned long long total = 0;
    for (unsigned int n = 0, count = m_RootList->getNum(); n < count; ++n) {
        Root* r = m_RootList->get(n);
        unsigned int exportSize = 0;
        if (!r || r->getExportDataSizeFast(&exportSize, nullptr, 0, 1) < 0) continue;
        total += (unsigned long long)exportSize + MMS_DUMP_ROOT_HEADER_SIZE;
    }
    if (total) total += MMS_DUMP_FIELD_HEADER_SIZE;
    if (total > 0xFFFFFFFFull) return MMS_E_ARG;
    *size = (unsigned int)total;
    return 0;
}

kerr_t Base::getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                         unsigned char byteOrder, unsigned int subscriberId) {
    if (!isReady()) return stateError();
    if (byteOrder > MMS_BYTE_ORDER_BIG || !size || !target || capacity < MMS_DUMP_FIELD_HEADER_SIZE) return MMS_E_ARG;
    unsigned char* out = static_cast<unsigned char*>(target);
    unsigned long long position = MMS_DUMP_FIELD_HEADER_SIZE;
    unsigned int written = 0;
    kerr_t rc = 0;
    for (unsigned int n = 0, count = m_RootList->getNum(); n < count; ++n) {
        // A root header that no longer fits ends the dump between two roots.
        if (position + MMS_DUMP_ROOT_HEADER_SIZE > capacity) break;
        Root* r = m_RootList->get(n);
        if (!r) return MMS_E_INTERNAL;
        T_DUMP_ROOT_HEADER header;
        DumpHeaderInfo::prepareRootHeader(&header);
        rc = m_RootList->getIdentifier(header.rootName, n);
        if (rc < 0) return rc;
        const unsigned int at = (unsigned int)position + MMS_DUMP_ROOT_HEADER_SIZE;
        unsigned int exportSize = 0;
        rc = r->exportDataFast(out + at, &exportSize, nullptr, capacity - at, nullptr, nullptr, 0, 1, clearChanged, 1,
                               byteOrder, subscriberId);
        if (rc < 0) return rc;
        header.exportSize = exportSize;
        DumpHeaderInfo::adjustEndian(&header, byteOrder);
        memcpy(out + position, &header, sizeof header);
        position += (unsigned long long)MMS_DUMP_ROOT_HEADER_SIZE + exportSize;
        ++written;
    }
    T_DUMP_FIELD_HEADER field;
    DumpHeaderInfo::prepareFieldHeader(&field);
    field.rootCount = written;
    DumpHeaderInfo::adjustEndian(&field, byteOrder);
    memcpy(out, &field, sizeof field);
    *size = (unsigned int)position;
    return rc;
}

kerr_t Base::setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,
                         unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                         unsigned int writerId, const ISetChecker* checker) {
    if (!isReady()) return stateError();
    if (!dump || size == 0 || (filterDump && filterSize == 0) || (!filterDump && filterSize)) return MMS_E_ARG;
    unsigned char* data = static_cast<unsigned char*>(dump);
    T_DUMP_FIELD_HEADER field;
    unsigned char conversion = 0;
    kerr_t rc = DumpHeaderInfo::readFieldHeader(&field, &conversion, data, size);
    if (rc < 0) return rc;
    // A field header shorter than its fields holds no root count.
    if (data[3] > size || data[3] < MMS_DUMP_FIELD_HEADER_SIZE) return MMS_E_ARG;
    const unsigned char* filter = static_cast<const unsigned char*>(filterDump);
    unsigned int filterStart = 0;
    unsigned char filterConversion = 0;
    if (filter) {
        T_DUMP_FIELD_HEADER filterField;
        rc = DumpHeaderInfo::readFieldHeader(&filterField, &filterConversion, filter, filterSize);
        if (rc < 0) return rc;
        if (filter[3] > filterSize || filter[3] < MMS_DUMP_FIELD_HEADER_SIZE) return MMS_E_ARG;
        filterStart = filter[3];
    }
    if (field.rootCount == 0) return 0;
    const unsigned int mode = setOption2notifyMode(notifyOptions, 0);

    kerr_t result = 0;
    unsigned int position = data[3];
    for (unsigned int n = 0; n < field.rootCount; ++n) {
        T_DUMP_ROOT_HEADER header;
        unsigned int next = 0;
        if (DumpHeaderInfo::readSection(&header, &next, data, size, position, conversion) < 0) {
            // Fewer whole sections than the header counts: the rest is lost.
            result = MMS_E_ARG;
            break;
        }
        unsigned char* exportData = data + position + data[position + 3];
        const unsigned int exportSize = header.exportSize;
        position = next;

        Root* r = m_RootList->get(header.rootName);
        if (!r) continue;  // a root this field does not have

        const unsigned char* filterData = nullptr;
        unsigned int filterDataSize = 0;
        if (filter) {
            const unsigned char* section = nullptr;
            T_DUMP_ROOT_HEADER filterHeader;
            kerr_t found = DumpHeaderInfo::findSection(&section, &filterHeader, filter, filterSize, filterStart,
                                                       header.rootName, filterConversion);
            if (found >= 0) {
                filterData = section + section[3];
                filterDataSize = filterHeader.exportSize;
                if (DumpHeaderInfo::checkRootExport(filterData, filterDataSize) < 0) found = MMS_E_ARG;
            }
            if (found < 0 && found != MMS_E_NO_ITEM) {
                // Without its filter the import would overwrite what the
                // filter protects: the root is left as it is.
                if (result >= 0) result = MMS_E_ARG;
                continue;
            }
        }
        if (DumpHeaderInfo::checkRootExport(exportData, exportSize) < 0) {
            if (result >= 0) result = MMS_E_ARG;
            continue;
        }
        kerr_t imported = r->importDataFast(exportData, exportSize, filterData, filterDataSize, nullptr, nullptr, 0,
                                            writerMark, includeSelf, notifyOptions, writerId, checker, mode);
        if (imported < 0) {
            if (result >= 0) result = imported;
            continue;
        }
        // A restore wakes also with notify option 0x02.
        if (imported & MMS_CHANGED) wakeUp(r, includeSelf, writerId);
    }
    return result;
}

kerr_t Base::setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,
                                        unsigned int filterSize, unsigned char writerMark, unsigned char includeSelf,
                                        unsigned char notifyOptions, unsigned int writerId,
                                        const ISetChecker* checker) {
    if (!isReady()) return stateError();
    if (!dump || size == 0) return MMS_E_ARG;
    void* copy = mmsMalloc(size);
    if (!copy) return MMS_E_NOMEM;
    memcpy(copy, dump, size);
    kerr_t rc =
        setDumpFast(copy, size, filterDump, filterSize, writerMark, includeSelf, notifyOptions, writerId, checker);
    mmsFree(copy);
    return rc;
}

}  // namespace MMS
