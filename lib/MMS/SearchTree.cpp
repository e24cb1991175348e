#include "MMS/SearchTree.h"

#include <string.h>

#include "MMS/IField.h"
#include "MMS/MMSStatus.h"

namespace MMS {

MMS_DEFINE_ALLOCATORS(SearchTree)

// ------------------------------------------------------------------ commands

void ICommand::distinguish(T_COL_INFO** collection, T_PRM_INFO** parameter, unsigned char kind, void* record) {
    if (collection) *collection = kind == 0 ? static_cast<T_COL_INFO*>(record) : nullptr;
    if (parameter) *parameter = kind == 1 ? static_cast<T_PRM_INFO*>(record) : nullptr;
}

kerr_t SetCommand::execute(unsigned char kind, void* record) {
    T_COL_INFO* c = nullptr;
    T_PRM_INFO* p = nullptr;
    distinguish(&c, &p, kind, record);
    if (c) c->slot = m_Pointer;
    if (p) p->slot = m_Pointer;
    return 0;
}

kerr_t GetCommand::execute(unsigned char kind, void* record) {
    T_COL_INFO* c = nullptr;
    T_PRM_INFO* p = nullptr;
    distinguish(&c, &p, kind, record);
    m_Kind = kind;
    m_Pointer = c ? c->slot : p ? p->slot : nullptr;
    return 0;
}

kerr_t UnsetCommand::execute(unsigned char kind, void* record) {
    GetCommand::execute(kind, record);
    return SetCommand(nullptr).execute(kind, record);
}

kerr_t AssignCommand::execute(unsigned char kind, void* record) {
    m_Get.execute(kind, record);
    void* previous = nullptr;
    m_Get.get(&previous, nullptr);
    if (!previous) m_Set.execute(kind, record);
    return 0;
}

// ---------------------------------------------------------------- root blocks

struct SearchTree::RootBlock {
    uint32_t size;  // the whole block, this header included
    char name[MMS_NAME_SIZE];
    RootBlock* next;
    // The root collection's record follows.

    unsigned char* contents() { return reinterpret_cast<unsigned char*>(this) + sizeof(RootBlock); }
    size_t contentSize() const { return size - sizeof(RootBlock); }
};

namespace {

const size_t kRecord = sizeof(T_COL_INFO);
const size_t kSlot = sizeof(T_PRM_INFO);
static_assert(kRecord % alignof(void*) == 0 && kSlot % alignof(void*) == 0, "records stay aligned");

T_COL_INFO* recordAt(unsigned char* base, size_t position) {
    return reinterpret_cast<T_COL_INFO*>(base + position);
}

T_PRM_INFO* slotAt(unsigned char* base, size_t position) {
    return reinterpret_cast<T_PRM_INFO*>(base + position);
}

// The end of the record at position, when its sizes fit into end.
bool recordEnd(size_t* out, unsigned char* base, size_t position, size_t end) {
    if (position > end || end - position < kRecord) return false;
    const T_COL_INFO* r = recordAt(base, position);
    unsigned long long e = (unsigned long long)position + kRecord + r->prmSlotBytes + r->childBytes;
    if (e > end || r->prmSlotBytes % kSlot) return false;
    *out = (size_t)e;
    return true;
}

// Fills the record of the collection at fast[0..depth) at *used.
kerr_t fill(IField* field, const char* root, unsigned char* base, size_t* used, size_t capacity, unsigned int* fast,
            unsigned int depth) {
    const size_t position = *used;
    if (capacity - position < kRecord) return MMS_E_REFUSED;
    unsigned int children = 0;
    if (field->getNumOfChildNodesFast(&children, root, fast, depth) < 0) return MMS_E_INTERNAL;
    if (depth >= MMS_MAX_LEVELS) return MMS_E_REFUSED;
    *used = position + kRecord;
    unsigned int parameters = 0;
    bool collectionSeen = false;
    for (unsigned int i = 0; i < children; ++i) {
        fast[depth] = i;
        unsigned char category = 0;
        if (field->getNodeCategoryFast(&category, root, fast, depth + 1) < 0) return MMS_E_INTERNAL;
        if (category == 1) {
            // Parameter slots must directly follow the record.
            if (collectionSeen) return MMS_E_INTERNAL;
            if (capacity - *used < kSlot) return MMS_E_REFUSED;
            *used += kSlot;
            ++parameters;
        } else {
            collectionSeen = true;
            kerr_t rc = fill(field, root, base, used, capacity, fast, depth + 1);
            if (rc < 0) return rc;
        }
    }
    T_COL_INFO* record = recordAt(base, position);
    record->prmSlotBytes = (uint32_t)(parameters * kSlot);
    record->childBytes = (uint32_t)(*used - position - kRecord - record->prmSlotBytes);
    record->slot = nullptr;
    return 0;
}

struct Found {
    void* pointer;
    unsigned char kind;
    unsigned int path[MMS_MAX_LEVELS];
    unsigned int levels;
};

// Pre-order from the record at position. onPath: the record lies on the
// start's path, whose nodes up to the start itself are passed over.
// 1 found, 0 nothing, negative: sizes that do not add up.
int searchFrom(Found* found, unsigned int* path, unsigned char* base, size_t position, size_t end,
               unsigned int depth, const unsigned int* start, unsigned int startLevels, bool onPath) {
    size_t recordLimit = 0;
    if (!recordEnd(&recordLimit, base, position, end) || depth > MMS_MAX_LEVELS) return -1;
    const T_COL_INFO* record = recordAt(base, position);
    const bool afterStart = !onPath || depth >= startLevels;
    const unsigned int bound = afterStart ? 0 : start[depth];
    if (!onPath && record->slot) {
        found->pointer = record->slot;
        found->kind = 0;
        memcpy(found->path, path, depth * sizeof(unsigned int));
        found->levels = depth;
        return 1;
    }
    const unsigned int parameters = record->prmSlotBytes / (unsigned int)kSlot;
    const size_t slots = position + kRecord;
    for (unsigned int i = 0; i < parameters; ++i) {
        if (!afterStart && i <= bound) continue;
        void* slot = slotAt(base, slots + i * kSlot)->slot;
        if (!slot) continue;
        if (depth >= MMS_MAX_LEVELS) return -1;
        found->pointer = slot;
        found->kind = 1;
        memcpy(found->path, path, depth * sizeof(unsigned int));
        found->path[depth] = i;
        found->levels = depth + 1;
        return 1;
    }
    size_t child = slots + record->prmSlotBytes;
    for (unsigned int c = 0; child < recordLimit; ++c) {
        size_t childEnd = 0;
        if (!recordEnd(&childEnd, base, child, recordLimit) || depth >= MMS_MAX_LEVELS) return -1;
        const unsigned int number = parameters + c;
        if (afterStart || number >= bound) {
            path[depth] = number;
            int r = searchFrom(found, path, base, child, recordLimit, depth + 1, start, startLevels,
                               !afterStart && number == bound);
            if (r != 0) return r;
        }
        child = childEnd;
    }
    return 0;
}

// Empties every slot below the record at position; false when sizes do not add up.
bool clearFrom(unsigned char* base, size_t position, size_t end, unsigned int depth) {
    size_t limit = 0;
    if (depth > MMS_MAX_LEVELS || !recordEnd(&limit, base, position, end)) return false;
    T_COL_INFO* record = recordAt(base, position);
    record->slot = nullptr;
    const size_t slots = position + kRecord;
    for (size_t s = 0; s < record->prmSlotBytes; s += kSlot) slotAt(base, slots + s)->slot = nullptr;
    for (size_t child = slots + record->prmSlotBytes; child < limit;) {
        size_t childEnd = 0;
        if (!recordEnd(&childEnd, base, child, limit) || !clearFrom(base, child, limit, depth + 1)) return false;
        child = childEnd;
    }
    return true;
}

}  // namespace

SearchTree::RootBlock* SearchTree::findBlock(const char* rootName) const {
    if (!rootName) return m_First;
    for (RootBlock* b = m_First; b; b = b->next)
        if (mmsStrncmp(b->name, rootName, MMS_NAME_SIZE) == 0) return b;
    return nullptr;
}

kerr_t SearchTree::initialize(IField* field) {
    if (!field) return MMS_E_ARG;
    unsigned int roots = 0;
    if (field->getRootNum(&roots) < 0) roots = 0;
    kerr_t result = 0;
    for (unsigned int n = 0; n < roots; ++n) {
        char name[MMS_NAME_SIZE + 1] = {};
        if (field->getRootIdentifier(name, n) < 0) continue;
        kerr_t rc = addRoot(field, name);
        if (rc < 0 && result >= 0) result = rc;
    }
    return result;
}

kerr_t SearchTree::addRoot(IField* field, const char* rootName) {
    if (!field) return MMS_E_ARG;
    if ((!rootName && m_First) || (rootName && findBlock(rootName))) return MMS_E_EXISTS;
    char name[MMS_NAME_SIZE + 1] = {};
    if (rootName) {
        memcpy(name, rootName, mmsStrnlen(rootName, MMS_NAME_SIZE));
    } else if (field->getRootIdentifier(name, 0) < 0) {
        memset(name, 0, sizeof name);  // the field's first root, under no name
    }
    unsigned int collections = 0, parameters = 0;
    kerr_t rc = field->getNodeAddrNum(&collections, &parameters, rootName);
    if (rc < 0) return rc;
    const unsigned long long contents = (unsigned long long)collections * kRecord + (unsigned long long)parameters * kSlot;
    if (contents == 0) return 0;
    if (contents > 0xFFFFFFFFull - sizeof(RootBlock)) return MMS_E_NOMEM;
    const unsigned int size = (unsigned int)(sizeof(RootBlock) + contents);
    RootBlock* block = static_cast<RootBlock*>(mmsMalloc(size));
    if (!block) return MMS_E_NOMEM;
    memset(block, 0, size);
    block->size = size;
    memcpy(block->name, name, MMS_NAME_SIZE);
    unsigned int fast[MMS_MAX_LEVELS] = {};
    size_t used = 0;
    rc = fill(field, rootName, block->contents(), &used, block->contentSize(), fast, 0);
    if (rc < 0) {
        mmsFree(block);
        return rc;
    }
    RootBlock** end = &m_First;
    while (*end) end = &(*end)->next;
    *end = block;
    return 0;
}

kerr_t SearchTree::getRootNum(unsigned int* count) const {
    if (!count) return MMS_E_ARG;
    unsigned int n = 0;
    for (RootBlock* b = m_First; b; b = b->next) ++n;
    *count = n;
    return 0;
}

kerr_t SearchTree::getRootId(char* name, unsigned int size, unsigned int n) const {
    if (!name) return MMS_E_ARG;
    RootBlock* b = m_First;
    for (unsigned int i = 0; b && i < n; ++i) b = b->next;
    if (!b) return MMS_E_ARG;
    memcpy(name, b->name, size < MMS_NAME_SIZE ? size : MMS_NAME_SIZE);
    return 0;
}

kerr_t SearchTree::walk(ICommand& command, const char* rootName, const unsigned int* nodeIndices,
                        unsigned int levels) const {
    RootBlock* block = findBlock(rootName);
    if (!block) return MMS_E_NOT_FOUND;
    if (!nodeIndices && levels) return MMS_E_ARG;
    if (block->size < sizeof(RootBlock) + kRecord) return MMS_E_REFUSED;
    unsigned char* base = block->contents();
    size_t end = block->contentSize(), position = 0;
    for (unsigned int k = 0; k < levels; ++k) {
        size_t limit = 0;
        if (!recordEnd(&limit, base, position, end)) return MMS_E_REFUSED;
        const T_COL_INFO* record = recordAt(base, position);
        const unsigned int parameters = record->prmSlotBytes / (unsigned int)kSlot;
        const unsigned int index = nodeIndices[k];
        if (index < parameters) {
            if (k + 1 != levels) return MMS_E_NOT_FOUND;
            command.execute(1, slotAt(base, position + kRecord + (size_t)index * kSlot));
            return 0;
        }
        size_t child = position + kRecord + record->prmSlotBytes;
        for (unsigned int c = index - parameters;; --c) {
            size_t childEnd = 0;
            if (child >= limit || !recordEnd(&childEnd, base, child, limit)) return MMS_E_NOT_FOUND;
            if (c == 0) break;
            child = childEnd;
        }
        position = child;
        end = limit;
    }
    command.execute(0, recordAt(base, position));
    return 0;
}

kerr_t SearchTree::set(void* pointer, const char* rootName, const unsigned int* nodeIndices,
                       unsigned int levels) const {
    SetCommand command(pointer);
    return walk(command, rootName, nodeIndices, levels);
}

kerr_t SearchTree::get(void** pointer, unsigned char* kind, const char* rootName, const unsigned int* nodeIndices,
                       unsigned int levels) const {
    GetCommand command;
    kerr_t rc = walk(command, rootName, nodeIndices, levels);
    if (rc >= 0) command.get(pointer, kind);
    return rc;
}

kerr_t SearchTree::unset(void** pointer, unsigned char* kind, const char* rootName, const unsigned int* nodeIndices,
                         unsigned int levels) const {
    UnsetCommand command;
    kerr_t rc = walk(command, rootName, nodeIndices, levels);
    if (rc >= 0) command.get(pointer, kind);
    return rc;
}

kerr_t SearchTree::assign(void** previous, unsigned char* kind, void* pointer, const char* rootName,
                          const unsigned int* nodeIndices, unsigned int levels) const {
    AssignCommand command(pointer);
    kerr_t rc = walk(command, rootName, nodeIndices, levels);
    if (rc >= 0) command.get(previous, kind);
    return rc;
}

kerr_t SearchTree::search(void** pointer, unsigned char* kind, unsigned int* path, unsigned int* levels,
                          unsigned int capacity, const char* rootName, const unsigned int* start,
                          unsigned int startLevels) const {
    RootBlock* block = findBlock(rootName);
    if (!block) return MMS_E_NOT_FOUND;
    if (block->size < sizeof(RootBlock)) return MMS_E_REFUSED;
    if (!path || !levels) return MMS_E_ARG;
    if (!start) startLevels = 0;
    if (startLevels > MMS_MAX_LEVELS) startLevels = MMS_MAX_LEVELS;
    Found found = {};
    unsigned int running[MMS_MAX_LEVELS] = {};
    if (searchFrom(&found, running, block->contents(), 0, block->contentSize(), 0, start, startLevels,
                   startLevels > 0) != 1)
        return MMS_E_NO_ITEM;
    if (pointer) *pointer = found.pointer;
    if (kind) *kind = found.kind;
    const unsigned int n = capacity < MMS_MAX_LEVELS ? capacity : MMS_MAX_LEVELS;
    memcpy(path, found.path, (n < found.levels ? n : found.levels) * sizeof(unsigned int));
    *levels = found.levels;
    return 0;
}

kerr_t SearchTree::clear(const char* rootName) {
    RootBlock* block = findBlock(rootName);
    if (!block) return MMS_E_NOT_FOUND;
    if (block->size < sizeof(RootBlock) + kRecord) return MMS_E_REFUSED;
    return clearFrom(block->contents(), 0, block->contentSize(), 0) ? 0 : MMS_E_REFUSED;
}

kerr_t SearchTree::deleteRoot(const char* rootName) {
    if (!m_First) return 4;  // nothing to delete
    RootBlock** at = &m_First;
    if (rootName) {
        while (*at && mmsStrncmp((*at)->name, rootName, MMS_NAME_SIZE) != 0) at = &(*at)->next;
        if (!*at) return MMS_E_ARG;
    }
    RootBlock* block = *at;
    *at = block->next;
    mmsFree(block);
    return 0;
}

kerr_t SearchTree::finalize() {
    while (m_First) {
        RootBlock* next = m_First->next;
        mmsFree(m_First);
        m_First = next;
    }
    return 0;
}

}  // namespace MMS
