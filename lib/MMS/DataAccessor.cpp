#include "MMS/DataAccessor.h"

#include <string.h>

#include "MMS/CommonFunction.h"
#include "MMS/DumpHeaderInfo.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "MMS/Parameter.h"
#include "MMS/StringConverter.h"

namespace MMS {

namespace {

const unsigned int kLocalLevels = 5;
// Offsets saturate here: beyond any export, so a crafted tag cannot wrap
// an offset back into the data.
const unsigned long long kFar = 1ull << 40;

unsigned long long cap(unsigned long long v) { return v > kFar ? kFar : v; }

bool isBitTag(const T_PARAMETER_TAG& tag) { return CollectionTagInfo::isBitTag(tag); }

// Walks the root exports of exported data in order: the whole data once when
// it is no dump, else every root record the dump header counts.
class RootWalker {
public:
    RootWalker(const unsigned char* data, unsigned int size) : m_Data(data), m_Size(size) {
        T_DUMP_FIELD_HEADER header;
        m_Dump = DumpHeaderInfo::readFieldHeader(&header, &m_Conversion, data, size) >= 0;
        if (!m_Dump) return;
        m_Position = data[3];
        // A header too short to hold the root count announces no roots.
        if (data[3] >= MMS_DUMP_FIELD_HEADER_SIZE && size >= MMS_DUMP_FIELD_HEADER_SIZE) m_Count = header.rootCount;
    }

    // The next root export; 0x80000007 after the last, 0x80000008 for a
    // record that does not fit into the data.
    kerr_t next(const unsigned char** exported, unsigned int* size, const char** name) {
        if (!m_Dump) {
            if (m_Index++ > 0) return MMS_E_NO_ITEM;
            *exported = m_Data;
            *size = m_Size;
            if (name) *name = nullptr;
            return 0;
        }
        if (m_Index >= m_Count) return MMS_E_NO_ITEM;
        if (m_Position + MMS_DUMP_ROOT_HEADER_SIZE > m_Size) return MMS_E_REFUSED;
        const unsigned char* at = m_Data + m_Position;
        // Every record moves the walk on by at least a whole root header.
        unsigned int headerLength = at[3];
        if (headerLength < MMS_DUMP_ROOT_HEADER_SIZE || m_Position + headerLength > m_Size) return MMS_E_REFUSED;
        T_DUMP_ROOT_HEADER header;
        if (DumpHeaderInfo::readRootHeader(&header, at, (unsigned int)(m_Size - m_Position), m_Conversion) < 0)
            return MMS_E_REFUSED;
        unsigned long long start = m_Position + headerLength;
        if (start + header.exportSize > m_Size) return MMS_E_REFUSED;
        *exported = m_Data + start;
        *size = header.exportSize;
        if (name) *name = reinterpret_cast<const char*>(at + 4);  // the name inside the data
        m_Position = start + header.exportSize;
        ++m_Index;
        return 0;
    }

private:
    const unsigned char* m_Data;
    unsigned int m_Size;
    bool m_Dump = false;
    unsigned char m_Conversion = 0;
    uint32_t m_Count = 0;
    uint32_t m_Index = 0;
    unsigned long long m_Position = 0;
};

kerr_t exportAt(const unsigned char** exported, unsigned int* size, const char** name, const unsigned char* data,
                unsigned int dataSize, unsigned int rootNumber) {
    if (!exported || !size || !data || dataSize == 0) return MMS_E_ARG;
    RootWalker walker(data, dataSize);
    for (unsigned int n = 0;; ++n) {
        const unsigned char* e = nullptr;
        unsigned int s = 0;
        const char* nm = nullptr;
        kerr_t rc = walker.next(&e, &s, &nm);
        if (rc < 0) return rc;
        if (n == rootNumber) {
            *exported = e;
            *size = s;
            if (name) *name = nm;
            return 0;
        }
    }
}

kerr_t exportNamed(const unsigned char** exported, unsigned int* size, const unsigned char* data,
                   unsigned int dataSize, const char* rootName) {
    if (!exported || !size || !data || dataSize == 0) return MMS_E_ARG;
    RootWalker walker(data, dataSize);
    for (;;) {
        const unsigned char* e = nullptr;
        unsigned int s = 0;
        const char* name = nullptr;
        kerr_t rc = walker.next(&e, &s, &name);
        if (rc < 0) return rc;
        if (!rootName || !name || mmsStrncmp(name, rootName, MMS_NAME_SIZE) == 0) {
            *exported = e;
            *size = s;
            return 0;
        }
    }
}

// One opened root export. Offsets count from the export's first byte.
struct RootView {
    const unsigned char* start;
    unsigned int size;
    bool swap;
    T_COLLECTION_TAG rootTag;
    unsigned int rootPosition;
    unsigned long long tagEnd;     // tags are read only below this
    unsigned long long dataBegin;  // the data area as the root tag places it
    unsigned long long dataEnd;    // and as far as the header and the export reach
};

kerr_t readCollection(const RootView& v, unsigned long long position, T_COLLECTION_TAG* tag) {
    if (position + 4 > v.tagEnd) return MMS_E_ARG;
    if (CollectionTagInfo::readCollTagInfo(tag, v.start + position, (unsigned int)(v.tagEnd - position), v.swap) < 0)
        return MMS_E_ARG;
    if (tag->tagSize == 0 || position + tag->tagSize > v.tagEnd) return MMS_E_ARG;
    return 0;
}

kerr_t readParameter(const RootView& v, unsigned long long position, T_PARAMETER_TAG* tag) {
    if (position + 3 > v.tagEnd) return MMS_E_ARG;
    if (CollectionTagInfo::readPrmTagInfo(tag, v.start + position, (unsigned int)(v.tagEnd - position), v.swap) < 0)
        return MMS_E_ARG;
    return 0;
}

kerr_t openRoot(RootView* v, const unsigned char* exported, unsigned int size) {
    T_EXPORT_TAG header;
    unsigned char flag = 0;
    kerr_t rc = ExportDataAnalyzer::readExportTagHeader(&header, &flag, exported, size);
    if (rc < 0) return rc;
    v->start = exported;
    v->size = size;
    v->swap = flag != 0;
    v->rootPosition = exported[3];
    unsigned long long tagEnd = (unsigned long long)v->rootPosition + header.tagSize;
    v->tagEnd = tagEnd < size ? tagEnd : size;
    rc = readCollection(*v, v->rootPosition, &v->rootTag);
    if (rc < 0) return rc;
    v->dataBegin = (unsigned long long)v->rootPosition + v->rootTag.tagSize + v->rootTag.prmTagBytes +
                   v->rootTag.childTagBytes;
    unsigned long long dataEnd = v->dataBegin + header.valueSize;
    v->dataEnd = dataEnd < size ? dataEnd : size;
    return 0;
}

kerr_t openSelected(RootView* v, const unsigned char* data, unsigned int size, const char* rootName) {
    const unsigned char* exported = nullptr;
    unsigned int exportSize = 0;
    kerr_t rc = exportNamed(&exported, &exportSize, data, size, rootName);
    if (rc < 0) return rc;
    return openRoot(v, exported, exportSize);
}

struct Located {
    T_NODE_TAGINFO node;
    unsigned long long offset;  // of the element's first byte, from the data area
    unsigned int bit;
};

// The collection reached so far and the offset of its element.
struct Cursor {
    unsigned long long position;
    T_COLLECTION_TAG tag;
    unsigned long long offset;
};

// Scans a collection's parameter tags for a name (or, without one, for the
// parameter numbered want), adding up the data the ones before it take.
kerr_t scanParameters(bool* found, T_PARAMETER_TAG* tag, unsigned long long* run, unsigned int* bit,
                      const RootView& v, const Cursor& c, const char* name, unsigned int nameLength,
                      unsigned int want) {
    *found = false;
    *run = 0;
    *bit = 0;
    unsigned int count = c.tag.prmTagBytes / MMS_PARAMETER_TAG_SIZE;
    unsigned long long position = c.position + c.tag.tagSize;
    for (unsigned int i = 0; i < count; ++i, position += MMS_PARAMETER_TAG_SIZE) {
        if (!name && i > want) break;
        T_PARAMETER_TAG t;
        kerr_t rc = readParameter(v, position, &t);
        if (rc < 0) return rc;
        if (name ? DataAccessor::tagNameCmp(name, t.name, nameLength) == 0 : i == want) {
            *found = true;
            *tag = t;
            return 0;
        }
        CollectionTagInfo::passParameter(t, run, bit);
        *run = cap(*run);
    }
    return 0;
}

kerr_t scanChildren(bool* found, unsigned long long* childPosition, T_COLLECTION_TAG* child, const RootView& v,
                    const Cursor& c, const char* name, unsigned int nameLength, unsigned int want) {
    *found = false;
    unsigned long long position = c.position + c.tag.tagSize + c.tag.prmTagBytes;
    unsigned long long end = position + c.tag.childTagBytes;
    for (unsigned int i = 0; position < end; ++i) {
        if (!name && i > want) break;
        T_COLLECTION_TAG t;
        kerr_t rc = readCollection(v, position, &t);
        if (rc < 0) return rc;
        if (name ? DataAccessor::tagNameCmp(name, t.name, nameLength) == 0 : i == want) {
            *found = true;
            *childPosition = position;
            *child = t;
            return 0;
        }
        position += (unsigned long long)t.tagSize + t.prmTagBytes + t.childTagBytes;
    }
    return 0;
}

void locateElement(Located* out, const Cursor& c, const T_PARAMETER_TAG& tag, unsigned long long run,
                   unsigned int bit, unsigned int index) {
    out->node.kind = 1;
    out->node.tag.parameter = tag;
    if (isBitTag(tag)) {
        out->offset = cap(c.offset + run + (bit + (unsigned long long)index) / 8);
        out->bit = (unsigned int)((bit + (unsigned long long)index) % 8);
    } else {
        out->offset = cap(c.offset + run + (bit ? 1 : 0) + (unsigned long long)index * tag.elementWidth);
        out->bit = 0;
    }
}

void descend(Cursor* c, unsigned long long position, const T_COLLECTION_TAG& child, unsigned int index) {
    c->offset = cap(c->offset + child.dataOffset + cap((unsigned long long)index * child.elementSize));
    c->position = position;
    c->tag = child;
}

void locateCollection(Located* out, const Cursor& c) {
    out->node.kind = 0;
    out->node.tag.collection = c.tag;
    out->offset = c.offset;
    out->bit = 0;
}

// The node a path text names; array indices belong to the path's names in
// order, missing ones counting as 0.
kerr_t locatePath(Located* out, const RootView& v, const char* path, unsigned int pathLength,
                  const unsigned int* indices, unsigned int count) {
    if ((count && !indices) || (!path && pathLength)) return MMS_E_ARG;
    const char* root = nullptr;
    const char* rest = nullptr;
    unsigned int rootLength = 0, restLength = 0;
    if (StringConverter::getRootName(&root, &rootLength, &rest, &restLength, path, pathLength) < 0) return MMS_E_ARG;
    if (root && DataAccessor::tagNameCmp(root, v.rootTag.name, rootLength) != 0) return MMS_E_ARG;
    bool empty = !rest || restLength == 0 || rest[0] == '\0';
    if (indices && count == 0 && !empty) return MMS_E_NOT_FOUND;
    Cursor c = {v.rootPosition, v.rootTag, 0};
    unsigned int used = 0;
    for (;;) {
        if (empty) {
            if (used < count) return MMS_E_NOT_FOUND;
            locateCollection(out, c);
            return 0;
        }
        if (c.tag.prmTagBytes == 0 && c.tag.childTagBytes == 0) return MMS_E_ARG;
        unsigned int nameLength = 0, consumed = 0;
        if (StringConverter::getAddressFirstNameSize(&nameLength, &consumed, rest, restLength) < 0)
            return MMS_E_NOT_FOUND;
        const char* name = rest;
        rest += consumed;
        restLength -= consumed;
        empty = restLength == 0 || rest[0] == '\0';
        unsigned int index = used < count ? indices[used] : 0;

        bool found = false;
        T_PARAMETER_TAG prm;
        unsigned long long run = 0;
        unsigned int bit = 0;
        kerr_t rc = scanParameters(&found, &prm, &run, &bit, v, c, name, nameLength, 0);
        if (rc < 0) return rc;
        if (found) {
            if (!empty || count - used > 1) return MMS_E_NOT_FOUND;
            if (index >= prm.arraySize) return MMS_E_NOT_FOUND;
            locateElement(out, c, prm, run, bit, index);
            return 0;
        }
        unsigned long long position = 0;
        T_COLLECTION_TAG child;
        rc = scanChildren(&found, &position, &child, v, c, name, nameLength, 0);
        if (rc < 0) return rc;
        if (!found || index >= child.arraySize) return MMS_E_NOT_FOUND;
        descend(&c, position, child, index);
        if (used < count) ++used;
    }
}

// The node the node indices name; array indices may be null (all 0).
kerr_t locateFast(Located* out, const RootView& v, const unsigned int* nodes, const unsigned int* indices,
                  unsigned int levels) {
    if (levels && !nodes) return MMS_E_ARG;
    Cursor c = {v.rootPosition, v.rootTag, 0};
    for (unsigned int k = 0; k < levels; ++k) {
        unsigned int want = nodes[k];
        unsigned int index = indices ? indices[k] : 0;
        unsigned int parameters = c.tag.prmTagBytes / MMS_PARAMETER_TAG_SIZE;
        bool found = false;
        if (want < parameters) {
            if (k + 1 != levels) return MMS_E_NOT_FOUND;
            T_PARAMETER_TAG prm;
            unsigned long long run = 0;
            unsigned int bit = 0;
            kerr_t rc = scanParameters(&found, &prm, &run, &bit, v, c, nullptr, 0, want);
            if (rc < 0) return rc;
            if (!found || index >= prm.arraySize) return MMS_E_NOT_FOUND;
            locateElement(out, c, prm, run, bit, index);
            return 0;
        }
        unsigned long long position = 0;
        T_COLLECTION_TAG child;
        kerr_t rc = scanChildren(&found, &position, &child, v, c, nullptr, 0, want - parameters);
        if (rc < 0) return rc;
        if (!found || index >= child.arraySize) return MMS_E_NOT_FOUND;
        descend(&c, position, child, index);
    }
    locateCollection(out, c);
    return 0;
}

// The element's bytes when they lie wholly inside the data area, else null.
const unsigned char* elementBytes(const RootView& v, const Located& at, unsigned long long bytes) {
    unsigned long long begin = v.dataBegin + at.offset;
    if (v.dataBegin > v.dataEnd || begin > v.dataEnd || bytes > v.dataEnd - begin) return nullptr;
    return v.start + begin;
}

kerr_t variantResult(kerr_t setter) { return setter < 0 ? MMS_E_INTERNAL : 0; }

// Elements lie unaligned in the data area.
template <typename T>
T load(const unsigned char* p) {
    T x;
    memcpy(&x, p, sizeof x);
    return x;
}

template <typename T>
kerr_t store(unsigned char* p, T x) {
    memcpy(p, &x, sizeof x);
    return 0;
}

kerr_t getCore(KVariant* out, const RootView& v, const Located& at) {
    if (at.node.kind != 1) return MMS_E_ARG;
    const T_PARAMETER_TAG& tag = at.node.tag.parameter;
    unsigned int width = tag.elementWidth;
    const bool bit = isBitTag(tag);
    const unsigned char* p = elementBytes(v, at, bit ? 1 : width);
    if (!p) return MMS_E_INTERNAL;
    if (bit) return variantResult(out->setInt32((p[0] >> at.bit) & 1));
    switch (DataAccessor::fromImportPrmType(tag)) {
    case MMS_TYPE_INT8: return variantResult(out->setInt32((int8_t)p[0]));
    case MMS_TYPE_INT16: return variantResult(out->setInt32(load<int16_t>(p)));
    case MMS_TYPE_INT32: return variantResult(out->setInt32(load<int32_t>(p)));
    case MMS_TYPE_UINT8:
        if (width == 1) return variantResult(out->setUInt32(p[0]));
        return variantResult(out->setBinary(p, width));
    case MMS_TYPE_UINT16: return variantResult(out->setUInt32(load<uint16_t>(p)));
    case MMS_TYPE_UINT32: return variantResult(out->setUInt32(load<uint32_t>(p)));
    case MMS_TYPE_STRING: return variantResult(out->setString(reinterpret_cast<const char*>(p), width));
    case MMS_TYPE_FLOAT: return variantResult(out->setFloat(load<float>(p)));
    default: return MMS_E_INTERNAL;
    }
}

kerr_t setCore(const KVariant& value, const RootView& v, const Located& at, unsigned int setType) {
    if (setType > CATEGORY_SETTYPE_FLAG || at.node.kind > 1) return MMS_E_ARG;
    const bool collection = at.node.kind == 0;
    const T_PARAMETER_TAG& tag = at.node.tag.parameter;
    unsigned int width = collection ? 0 : tag.elementWidth;
    unsigned long long bytes = collection ? at.node.tag.collection.elementSize : width;
    // The walk only reads tags; the caller handed in writable data.
    auto writable = [&](unsigned long long n) {
        return const_cast<unsigned char*>(elementBytes(v, at, n));
    };
    if ((setType == CATEGORY_SETTYPE_FILL || setType == CATEGORY_SETTYPE_FLAG) && bytes != 0) {
        unsigned char* p = writable(bytes);
        if (!p) return MMS_E_INTERNAL;
        unsigned int u = value.toUInt32();
        unsigned char fill = setType == CATEGORY_SETTYPE_FILL ? (unsigned char)u : (u ? 0xFF : 0x00);
        memset(p, fill, (size_t)bytes);
        return 0;
    }
    if (collection) return MMS_E_INTERNAL;
    if (isBitTag(tag)) {
        if (setType == CATEGORY_SETTYPE_FILL) return MMS_E_ARG;
        unsigned char* p = writable(1);
        if (!p) return MMS_E_INTERNAL;
        unsigned char mask = (unsigned char)(1u << at.bit);
        if (value.toUInt32()) p[0] |= mask;
        else p[0] &= (unsigned char)~mask;
        return 0;
    }
    unsigned char* p = writable(width);
    if (!p) return MMS_E_INTERNAL;
    switch (DataAccessor::fromImportPrmType(tag)) {
    case MMS_TYPE_INT8: return store(p, (int8_t)value.toInt32());
    case MMS_TYPE_INT16: return store(p, (int16_t)value.toInt32());
    case MMS_TYPE_INT32: return store(p, (int32_t)value.toInt32());
    case MMS_TYPE_UINT16: return store(p, (uint16_t)value.toUInt32());
    case MMS_TYPE_UINT32: return store(p, (uint32_t)value.toUInt32());
    case MMS_TYPE_UINT8: {
        bool block = false;
        const unsigned char* bytesIn = value.toBinary(&block);
        if (block) {
            unsigned int n = value.getBinaryLength();
            if (!bytesIn || n > width) return MMS_E_INTERNAL;
            memcpy(p, bytesIn, n);
            return 0;
        }
        if (width != 1) return MMS_E_INTERNAL;
        p[0] = (unsigned char)value.toUInt32();
        return 0;
    }
    case MMS_TYPE_STRING: {
        // As the store writes a text: a text that fills the field needs no
        // terminator, and nothing of an older, longer text stays behind.
        bool text = false;
        const char* s = value.toString(&text);
        if (!text || !s) return MMS_E_INTERNAL;
        unsigned int n = mmsStrnlen(s, 0xFFFFFFFFu);
        if (n > width) return MMS_E_INTERNAL;
        memset(p, 0, width);
        memcpy(p, s, n);
        return 0;
    }
    case MMS_TYPE_FLOAT: return store(p, value.toFloat());
    default: return MMS_E_INTERNAL;
    }
}

// Copy of a running index vector: local for the usual depths, else on the heap.
class IndexVector {
public:
    IndexVector() : m_Vector(m_Local) {}
    ~IndexVector() {
        if (m_Vector != m_Local) mmsFree(m_Vector);
    }
    IndexVector(const IndexVector&) = delete;
    IndexVector& operator=(const IndexVector&) = delete;
    kerr_t init(const unsigned int* first, unsigned int count) {
        if (count > kLocalLevels) {
            m_Vector = static_cast<unsigned int*>(mmsMalloc(count * (unsigned int)sizeof(unsigned int)));
            if (!m_Vector) {
                m_Vector = m_Local;
                return MMS_E_NOMEM;
            }
        }
        if (count) memcpy(m_Vector, first, count * sizeof(unsigned int));
        return 0;
    }
    unsigned int* get() { return m_Vector; }

private:
    unsigned int m_Local[kLocalLevels];
    unsigned int* m_Vector;
};

// Runs each over every position of the index box in odometer order. each
// answers the position's status, or 0x80000008 to end the loop with it.
template <typename Each>
kerr_t walkBox(const unsigned int* first, const unsigned int* last, unsigned int count, Each each) {
    if (count && (!first || !last)) return MMS_E_ARG;
    if (count > 0x3FFFFFFFu) return MMS_E_NOMEM;
    IndexVector vector;
    kerr_t rc = vector.init(first, count);
    if (rc < 0) return rc;
    kerr_t result = 0;
    for (unsigned int position = 0;; ++position) {
        kerr_t r = each(vector.get(), position);
        if (r == MMS_E_REFUSED) return r;
        if (r < 0 && result == 0) result = r;
        // A box without levels has one position; a wrap or a broken box ends it.
        if (count == 0 || CommonFunction::incrementVector(vector.get(), first, last, count) != 0) break;
    }
    return result;
}

}  // namespace

// ------------------------------------------------------------------ reading

kerr_t DataAccessor::getPrm(KVariant* out, const unsigned char* data, unsigned int size, const char* rootName,
                            const char* path, unsigned int pathLength, const unsigned int* arrayIndices,
                            unsigned int indexCount) {
    if (!out) return MMS_E_ARG;
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    Located at;
    rc = locatePath(&at, v, path, pathLength, arrayIndices, indexCount);
    if (rc < 0) return rc;
    return getCore(out, v, at);
}

kerr_t DataAccessor::getPrmFast(KVariant* out, const unsigned char* data, unsigned int size, const char* rootName,
                                const unsigned int* nodeIndices, const unsigned int* arrayIndices,
                                unsigned int levels) {
    if (!out) return MMS_E_ARG;
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    Located at;
    rc = locateFast(&at, v, nodeIndices, arrayIndices, levels);
    if (rc < 0) return rc;
    return getCore(out, v, at);
}

namespace {

kerr_t readBox(KVariantArray* out, const RootView& v, const char* path, unsigned int pathLength,
               const unsigned int* nodes, bool byPath, const unsigned int* first, const unsigned int* last,
               unsigned int count) {
    return walkBox(first, last, count, [&](const unsigned int* indices, unsigned int position) -> kerr_t {
        if (position >= out->getLength()) return MMS_E_REFUSED;
        Located at;
        kerr_t rc = byPath ? locatePath(&at, v, path, pathLength, count ? indices : first, count)
                           : locateFast(&at, v, nodes, indices, count);
        if (rc < 0) return rc;
        KVariant value;
        rc = getCore(&value, v, at);
        if (rc < 0) return rc;
        return out->setValue(position, value) < 0 ? MMS_E_INTERNAL : 0;
    });
}

kerr_t writeBox(const KVariantArray& values, const RootView& v, const char* path, unsigned int pathLength,
                const unsigned int* nodes, bool byPath, const unsigned int* first, const unsigned int* last,
                unsigned int count, unsigned char repeat, unsigned int setType) {
    return walkBox(first, last, count, [&](const unsigned int* indices, unsigned int position) -> kerr_t {
        unsigned int source = repeat ? 0 : position;
        if (source >= values.getLength()) return MMS_E_REFUSED;
        Located at;
        kerr_t rc = byPath ? locatePath(&at, v, path, pathLength, count ? indices : first, count)
                           : locateFast(&at, v, nodes, indices, count);
        if (rc < 0) return rc;
        KVariant value;
        if (values.getValue(&value, source) < 0) return MMS_E_INTERNAL;
        return setCore(value, v, at, setType);
    });
}

}  // namespace

kerr_t DataAccessor::getPrmArray(KVariantArray* out, const unsigned char* data, unsigned int size,
                                 const char* rootName, const char* path, unsigned int pathLength,
                                 const unsigned int* first, const unsigned int* last, unsigned int indexCount) {
    if (!out || !data || size == 0) return MMS_E_ARG;
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    return readBox(out, v, path, pathLength, nullptr, true, first, last, indexCount);
}

kerr_t DataAccessor::getPrmArrayFast(KVariantArray* out, const unsigned char* data, unsigned int size,
                                     const char* rootName, const unsigned int* nodeIndices, const unsigned int* first,
                                     const unsigned int* last, unsigned int levels) {
    if (!out || !data || size == 0) return MMS_E_ARG;
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    if (levels && !nodeIndices) return MMS_E_ARG;
    return readBox(out, v, nullptr, 0, nodeIndices, false, first, last, levels);
}

namespace {

kerr_t nodeByPath(Located* at, const unsigned char* data, unsigned int size, const char* rootName, const char* path,
                  unsigned int pathLength) {
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    return locatePath(at, v, path, pathLength, nullptr, 0);
}

kerr_t nodeByIndices(Located* at, const unsigned char* data, unsigned int size, const char* rootName,
                     const unsigned int* nodes, unsigned int levels) {
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    return locateFast(at, v, nodes, nullptr, levels);
}

kerr_t typeOf(unsigned int* out, const Located& at) {
    if (at.node.kind != 1) return MMS_E_NO_ITEM;
    *out = DataAccessor::fromImportPrmType(at.node.tag.parameter);
    return 0;
}

kerr_t categoryOf(unsigned char* out, const Located& at) {
    *out = (unsigned char)at.node.kind;
    return 0;
}

kerr_t arraySizeOf(unsigned int* out, const Located& at) {
    *out = at.node.kind == 0 ? at.node.tag.collection.arraySize : at.node.tag.parameter.arraySize;
    return 0;
}

// A node query answered by `read` from the node a text or an index address finds.
template <class T, class Read>
kerr_t queryByPath(T* out, Read read, const unsigned char* data, unsigned int size, const char* rootName,
                   const char* path, unsigned int pathLength) {
    if (!out) return MMS_E_ARG;
    Located at;
    kerr_t rc = nodeByPath(&at, data, size, rootName, path, pathLength);
    return rc < 0 ? rc : read(out, at);
}

template <class T, class Read>
kerr_t queryByIndices(T* out, Read read, const unsigned char* data, unsigned int size, const char* rootName,
                      const unsigned int* nodeIndices, unsigned int levels) {
    if (!out) return MMS_E_ARG;
    Located at;
    kerr_t rc = nodeByIndices(&at, data, size, rootName, nodeIndices, levels);
    return rc < 0 ? rc : read(out, at);
}

}  // namespace

kerr_t DataAccessor::getPrmType(unsigned int* out, const unsigned char* data, unsigned int size,
                                const char* rootName, const char* path, unsigned int pathLength) {
    return queryByPath(out, typeOf, data, size, rootName, path, pathLength);
}

kerr_t DataAccessor::getPrmTypeFast(unsigned int* out, const unsigned char* data, unsigned int size,
                                    const char* rootName, const unsigned int* nodeIndices, unsigned int levels) {
    return queryByIndices(out, typeOf, data, size, rootName, nodeIndices, levels);
}

kerr_t DataAccessor::getNodeCategory(unsigned char* out, const unsigned char* data, unsigned int size,
                                     const char* rootName, const char* path, unsigned int pathLength) {
    return queryByPath(out, categoryOf, data, size, rootName, path, pathLength);
}

kerr_t DataAccessor::getNodeCategoryFast(unsigned char* out, const unsigned char* data, unsigned int size,
                                         const char* rootName, const unsigned int* nodeIndices, unsigned int levels) {
    return queryByIndices(out, categoryOf, data, size, rootName, nodeIndices, levels);
}

kerr_t DataAccessor::getNodeArraySize(unsigned int* out, const unsigned char* data, unsigned int size,
                                      const char* rootName, const char* path, unsigned int pathLength) {
    return queryByPath(out, arraySizeOf, data, size, rootName, path, pathLength);
}

kerr_t DataAccessor::getNodeArraySizeFast(unsigned int* out, const unsigned char* data, unsigned int size,
                                          const char* rootName, const unsigned int* nodeIndices,
                                          unsigned int levels) {
    return queryByIndices(out, arraySizeOf, data, size, rootName, nodeIndices, levels);
}

// ------------------------------------------------------------------ writing

kerr_t DataAccessor::setPrm(const KVariant& value, unsigned char* data, unsigned int size, const char* rootName,
                            const char* path, unsigned int pathLength, const unsigned int* arrayIndices,
                            unsigned int indexCount, CATEGORY_SETTYPE setType) {
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    Located at;
    rc = locatePath(&at, v, path, pathLength, arrayIndices, indexCount);
    if (rc < 0) return rc;
    return setCore(value, v, at, setType);
}

kerr_t DataAccessor::setPrmFast(const KVariant& value, unsigned char* data, unsigned int size, const char* rootName,
                                const unsigned int* nodeIndices, const unsigned int* arrayIndices,
                                unsigned int levels, CATEGORY_SETTYPE setType) {
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    Located at;
    rc = locateFast(&at, v, nodeIndices, arrayIndices, levels);
    if (rc < 0) return rc;
    return setCore(value, v, at, setType);
}

kerr_t DataAccessor::setPrmArray(const KVariantArray& values, unsigned char* data, unsigned int size,
                                 const char* rootName, const char* path, unsigned int pathLength,
                                 const unsigned int* first, const unsigned int* last, unsigned int indexCount,
                                 unsigned char repeat, CATEGORY_SETTYPE setType) {
    if (!data || size == 0) return MMS_E_ARG;
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    return writeBox(values, v, path, pathLength, nullptr, true, first, last, indexCount, repeat, setType);
}

kerr_t DataAccessor::setPrmArrayFast(const KVariantArray& values, unsigned char* data, unsigned int size,
                                     const char* rootName, const unsigned int* nodeIndices, const unsigned int* first,
                                     const unsigned int* last, unsigned int levels, unsigned char repeat,
                                     CATEGORY_SETTYPE setType) {
    if (!data || size == 0) return MMS_E_ARG;
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    if (levels && !nodeIndices) return MMS_E_ARG;
    return writeBox(values, v, nullptr, 0, nodeIndices, false, first, last, levels, repeat, setType);
}

// ------------------------------------------------------------- root exports

kerr_t DataAccessor::getExportData(const unsigned char** exportOut, unsigned int* sizeOut, const char** nameOut,
                                   const unsigned char* data, unsigned int size, unsigned int rootNumber) {
    return exportAt(exportOut, sizeOut, nameOut, data, size, rootNumber);
}

kerr_t DataAccessor::getExportData(unsigned char** exportOut, unsigned int* sizeOut, const char** nameOut,
                                   unsigned char* data, unsigned int size, unsigned int rootNumber) {
    const unsigned char* e = nullptr;
    kerr_t rc = exportAt(exportOut ? &e : nullptr, sizeOut, nameOut, data, size, rootNumber);
    if (rc >= 0) *exportOut = const_cast<unsigned char*>(e);
    return rc;
}

kerr_t DataAccessor::searchExportData(const unsigned char** exportOut, unsigned int* sizeOut,
                                      const unsigned char* data, unsigned int size, const char* rootName) {
    return exportNamed(exportOut, sizeOut, data, size, rootName);
}

kerr_t DataAccessor::searchExportData(unsigned char** exportOut, unsigned int* sizeOut, unsigned char* data,
                                      unsigned int size, const char* rootName) {
    const unsigned char* e = nullptr;
    kerr_t rc = exportNamed(exportOut ? &e : nullptr, sizeOut, data, size, rootName);
    if (rc >= 0) *exportOut = const_cast<unsigned char*>(e);
    return rc;
}

kerr_t DataAccessor::getPrmArea(const unsigned char** area, T_COLLECTION_TAG* rootTag, const unsigned char* data,
                                unsigned int size, const char* rootName) {
    if (!area || !rootTag) return MMS_E_ARG;
    RootView v;
    kerr_t rc = openSelected(&v, data, size, rootName);
    if (rc < 0) return rc;
    if (v.dataBegin > v.size) return MMS_E_INTERNAL;
    *area = v.start + v.dataBegin;
    *rootTag = v.rootTag;
    return 0;
}

kerr_t DataAccessor::getPrmArea(unsigned char** area, T_COLLECTION_TAG* rootTag, unsigned char* data,
                                unsigned int size, const char* rootName) {
    const unsigned char* a = nullptr;
    kerr_t rc = getPrmArea(area ? &a : nullptr, rootTag, static_cast<const unsigned char*>(data), size, rootName);
    if (rc >= 0) *area = const_cast<unsigned char*>(a);
    return rc;
}

kerr_t DataAccessor::prepareReadingCollection(const unsigned char** firstTag, T_COLLECTION_TAG* rootTag, bool* swap,
                                              const unsigned char* exported, unsigned int size) {
    if (!firstTag || !rootTag || !swap || !exported || size == 0) return MMS_E_ARG;
    RootView v;
    kerr_t rc = openRoot(&v, exported, size);
    if (rc < 0) return rc;
    *firstTag = v.start + v.rootPosition + v.rootTag.tagSize;
    *rootTag = v.rootTag;
    *swap = v.swap;
    return 0;
}

// ---------------------------------------------------------------- tag walks

kerr_t DataAccessor::peekData(const unsigned char* data, unsigned int size, IPeekCommand& command) {
    if (!data || size == 0) return MMS_E_ARG;
    RootWalker walker(data, size);
    for (;;) {
        const unsigned char* e = nullptr;
        unsigned int s = 0;
        kerr_t rc = walker.next(&e, &s, nullptr);
        if (rc == MMS_E_NO_ITEM) return 0;
        if (rc < 0) return rc;
        T_EXPORT_TAG header;
        unsigned char flag = 0;
        rc = ExportDataAnalyzer::readExportTagHeader(&header, &flag, e, s);
        if (rc < 0) return rc;
        if ((unsigned long long)header.tagSize + header.valueSize > s) return MMS_E_INTERNAL;
        unsigned int headerLength = e[3];
        if (headerLength > s) return MMS_E_GENERAL;
        unsigned long long position = headerLength;
        unsigned long long end = position + header.tagSize;
        if (end > s) end = s;
        const bool swap = flag != 0;
        while (position < end) {
            const unsigned char* tag = e + position;
            unsigned long long left = end - position;
            unsigned int length;
            if (left > 3 && memcmp(tag, "COL", 3) == 0) {
                length = tag[3];
                if (length == 0) return MMS_E_NOT_FOUND;
                if (length > left) return MMS_E_GENERAL;
                if (!command.ignoresCollections()) {
                    T_COLLECTION_TAG c;
                    CollectionTagInfo::readCollTagInfo(&c, tag, (unsigned int)left, swap);
                    if (command.visitCollection(c)) return 0;
                }
            } else if (left >= 3 && memcmp(tag, "PR", 2) == 0) {
                length = tag[2];
                if (length == 0) return MMS_E_NOT_FOUND;
                if (length > left) return MMS_E_GENERAL;
                if (!command.ignoresParameters()) {
                    T_PARAMETER_TAG p;
                    CollectionTagInfo::readPrmTagInfo(&p, tag, (unsigned int)left, swap);
                    if (command.visitParameter(p)) return 0;
                }
            } else {
                return MMS_E_NOT_FOUND;
            }
            position += length;
        }
    }
}

namespace {

class BitChecker : public IPeekCommand {
public:
    bool ignoresCollections() override { return true; }
    bool ignoresParameters() override { return false; }
    bool visitCollection(const T_COLLECTION_TAG&) override { return false; }
    bool visitParameter(const T_PARAMETER_TAG& tag) override {
        found = DataAccessor::fromImportPrmType(tag) == MMS_TYPE_BIT;
        return found;
    }
    bool found = false;
};

class TagCounter : public IPeekCommand {
public:
    bool ignoresCollections() override { return false; }
    bool ignoresParameters() override { return false; }
    bool visitCollection(const T_COLLECTION_TAG&) override {
        ++collections;
        return false;
    }
    bool visitParameter(const T_PARAMETER_TAG&) override {
        ++parameters;
        return false;
    }
    unsigned int collections = 0;
    unsigned int parameters = 0;
};

}  // namespace

bool DataAccessor::containsBitParameter(const unsigned char* data, unsigned int size) {
    BitChecker checker;
    return peekData(data, size, checker) >= 0 && checker.found;
}

kerr_t DataAccessor::countNodeTags(unsigned int* collections, unsigned int* parameters, const unsigned char* data,
                                   unsigned int size) {
    TagCounter counter;
    kerr_t rc = peekData(data, size, counter);
    if (rc < 0) return rc;
    if (collections) *collections = counter.collections;
    if (parameters) *parameters = counter.parameters;
    return rc;
}

// ------------------------------------------------------------------ helpers

unsigned int DataAccessor::fromImportPrmType(const T_PARAMETER_TAG& tag) {
    unsigned int width = tag.elementWidth;
    switch (tag.valueClass) {
    case 0: return MMS_TYPE_STRING;
    case 1:
        if (width == 1) return MMS_TYPE_INT8;
        if (width == 2) return MMS_TYPE_INT16;
        if (width == 4) return MMS_TYPE_INT32;
        return 0;
    case 2:
        if (width == 0) return MMS_TYPE_BIT;
        if (width == 2) return MMS_TYPE_UINT16;
        if (width == 4) return MMS_TYPE_UINT32;
        return MMS_TYPE_UINT8;
    case 3: return width == 4 ? (unsigned int)MMS_TYPE_FLOAT : 0u;
    default: return 0;
    }
}

kerr_t DataAccessor::tagNameCmp(const char* name, const char* tagName, unsigned int length) {
    if (!name || !tagName) return MMS_E_ARG;
    if (length != mmsStrnlen(tagName, MMS_NAME_SIZE)) return MMS_E_ARG;
    return memcmp(name, tagName, length) == 0 ? 0 : MMS_E_ARG;
}

kerr_t DataAccessor::incrementVector(unsigned int* vector, const unsigned int* first, const unsigned int* last,
                                     unsigned int count) {
    kerr_t rc = CommonFunction::incrementVector(vector, first, last, count);
    return rc == 8 ? MMS_E_REFUSED : rc;
}

// ---------------------------------------------------------- export analyzer

kerr_t ExportDataAnalyzer::readExportTagHeader(T_EXPORT_TAG* header, unsigned char* byteOrderFlag,
                                               const unsigned char* bytes, unsigned int size) {
    CollectionTagInfo reader;  // knows only the host's byte order
    return reader.readExportTagHeader(header, byteOrderFlag, bytes, size);
}

kerr_t ExportDataAnalyzer::convertEndian(unsigned char* exported, unsigned int size) {
    if (!exported) return MMS_E_ARG;
    T_EXPORT_TAG header;
    unsigned char flag = 0;
    kerr_t rc = readExportTagHeader(&header, &flag, exported, size);
    if (rc < 0) return rc;
    unsigned int headerLength = exported[3];
    if ((unsigned long long)headerLength + header.tagSize + header.valueSize > size) return MMS_E_ARG;
    unsigned char* tags = exported + headerLength;
    unsigned char* values = tags + header.tagSize;
    CollectionTagInfo info;
    if (flag) {
        // To the host's order: the header already reads in it.
        rc = info.endianCnvOfImportData(tags, header.tagSize, values, header.valueSize, flag);
    } else {
        unsigned char other = CommonFunction::isBigEndian() ? MMS_BYTE_ORDER_LITTLE : MMS_BYTE_ORDER_BIG;
        rc = CollectionTagInfo::convertExportBlock(tags, header.tagSize, values, header.valueSize, other);
        if (rc >= 0) CollectionTagInfo::endianCnvOfExportTagInfo(&header);
    }
    if (rc < 0) return rc;
    memcpy(exported, &header, headerLength < sizeof header ? headerLength : sizeof header);
    return 0;
}

}  // namespace MMS
