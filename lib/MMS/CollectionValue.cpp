// Value access and change tracking: the walks down a root's tree along a fast
// address, the per-task dirty bits with their summary bits, the writer marks
// and the import flags with their searcher flags.
#include <string.h>

#include "MMS/Collection.h"
#include "MMS/CollectionTagInfo.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/ISetChecker.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/TaskItemList.h"

namespace MMS {

namespace {

// Moves a box walk's position in the values past the elements from e to last
// of this level that the array does not have, each standing for the box below it.
void passMissingElements(unsigned int* position, const T_FAST_ADDRESS& address, const unsigned int* endIndices,
                         unsigned int level, unsigned long long e, unsigned int last) {
    unsigned long long below = 1;
    for (unsigned int j = level; j < address.level; ++j) {
        unsigned int s = address.chVector[j], t = endIndices[j];
        below *= t >= s ? (unsigned long long)t - s + 1 : 0;
        if (below > 0xFFFFFFFFull) below = 0xFFFFFFFFull;
    }
    unsigned long long skip = ((unsigned long long)last - e + 1) * below + *position;
    *position = skip > 0xFFFFFFFFull ? 0xFFFFFFFFu : (unsigned int)skip;
}

}  // namespace

unsigned int Collection::parameterDirtyBits() const {
    unsigned int p = m_Parameters.getNum();
    if (p == 0) return 0;
    const Parameter* last = parameterAt(p - 1);
    return last->dirtyInfo().offset + last->arraySize() - 1;
}

kerr_t Collection::clearSummaryBit(kerr_t rc, unsigned char* dirtyArea, unsigned int elementDirtyBase) const {
    if (rc < 0 || !(rc & MMS_CHANGED) || isChildDirty(dirtyArea, elementDirtyBase, 0)) return rc;
    return (rc & ~MMS_CHANGED) | CommonFunction::dirtyFlagController(dirtyArea, elementDirtyBase, 0);
}

void Collection::clearSearcherFlag(unsigned char* searcherFlags, const unsigned char* importFlags,
                                   unsigned int elementBase) const {
    if (!getChildImportFlag(importFlags, elementBase, 0) && !getChildImportFlag(searcherFlags, elementBase, 0))
        CommonFunction::dirtyFlagController(searcherFlags, elementBase, 0);
}

// --------------------------------------------------------------------- write

kerr_t Collection::setPrm(int* pluginFlag, KVariant* oldValue, const KVariant& value, const T_FAST_ADDRESS& address,
                          unsigned int level, unsigned char writerMark, unsigned short options,
                          const ISetChecker* checker, unsigned char* data, IDirtyFlagHolder* holder,
                          unsigned int dirtyBase, unsigned char* writerMarks, SetOrderNotifyWrapper* notifier,
                          ProcessOption* slot, unsigned int prmIndexBase) const {
    if (level >= address.level) return MMS_E_NOT_FOUND;
    if (!address.addrVector || !address.chVector) return MMS_E_INTERNAL;
    if (slot) {
        if (level > 0) slot += m_PluginInfo.offset;
        if (slot->plugin) {
            if (pluginFlag) {
                *pluginFlag = 1;  // first pass: only note that a plug-in is on the path
            } else {
                MMS_PLUGIN_STRUCT context = {0,    level, writerMark, checker,  data,        holder,
                                             dirtyBase, writerMarks, slot, notifier, prmIndexBase};
                ILinkReason reason;
                unsigned int element = level > 0 ? address.chVector[level - 1] : 0;
                kerr_t r = slot->plugin->execute(value, oldValue, element, address.addrVector + level,
                                                 address.chVector + level, address.level - level, reason, &context);
                // A plug-in that acted ends the walk here; what its partner
                // writes changed travels up so the root can report it.
                if (r > 0) return MMS_PLUGIN_HANDLED | (r & MMS_CHANGED);
                if (r < 0) return MMS_E_INTERNAL;
            }
        }
    }
    return setPrmLocal(pluginFlag, oldValue, value, address, level, writerMark, options, checker, data, holder,
                       dirtyBase, writerMarks, notifier, slot, prmIndexBase);
}

kerr_t Collection::setPrmLocal(int* pluginFlag, KVariant* oldValue, const KVariant& value,
                               const T_FAST_ADDRESS& address, unsigned int level, unsigned char writerMark,
                               unsigned short options, const ISetChecker* checker, unsigned char* data,
                               IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks,
                               SetOrderNotifyWrapper* notifier, ProcessOption* slot,
                               unsigned int prmIndexBase) const {
    if (level >= address.level) return MMS_E_NOT_FOUND;
    if (!address.addrVector || !address.chVector) return MMS_E_INTERNAL;
    if (level > 0) {
        unsigned int e = 0;
        if (kerr_t rc = addressedElement(&e, address, level)) return rc;
        data = advance(data, m_DataInfo, e);
        dirtyBase = advance(dirtyBase, m_DirtyInfo, e);
        writerMarks = advance(writerMarks, m_DirtyInfo, e);
        prmIndexBase = advance(prmIndexBase, m_PrmIndexInfo, e);
    }
    unsigned int child = address.addrVector[level];
    kerr_t rc;
    if (const Parameter* p = childParameter(child)) {
        rc = p->setPrm(pluginFlag ? oldValue : nullptr, value, address, level + 1, writerMark, options, checker, data,
                       holder, dirtyBase, writerMarks, notifier, prmIndexBase);
    } else if (const Collection* c = childCollection(child)) {
        rc = c->setPrm(pluginFlag, oldValue, value, address, level + 1, writerMark, options, checker, data, holder,
                       dirtyBase, writerMarks, notifier, slot, prmIndexBase);
    } else {
        return MMS_E_NOT_FOUND;
    }
    if (rc >= 0 && (rc & MMS_CHANGED) && holder) holder->set(dirtyBase);
    return rc;
}

kerr_t Collection::setPrmArray(int* pluginFlag, unsigned int* sourcePosition, KVariantArray* oldValues,
                               const KVariantArray& values, const T_FAST_ADDRESS& address,
                               const unsigned int* endIndices, unsigned int level, unsigned char writerMark,
                               unsigned char repeat, unsigned short options, const ISetChecker* checker,
                               unsigned char* data, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                               unsigned char* writerMarks, SetOrderNotifyWrapper* notifier, ProcessOption* slot,
                               unsigned int prmIndexBase) const {
    if (level >= address.level || !address.addrVector) return MMS_E_NOT_FOUND;
    unsigned int child = address.addrVector[level];
    const Parameter* p = childParameter(child);
    const Collection* c = p ? nullptr : childCollection(child);
    if (!p && !c) return MMS_E_NOT_FOUND;
    if (slot) {
        if (level > 0) slot += m_PluginInfo.offset;
        if (pluginFlag && slot->plugin) *pluginFlag = 1;  // plug-ins run per element afterwards
    }
    auto writeChild = [&](unsigned char* d, unsigned int db, unsigned char* m, unsigned int pb) -> kerr_t {
        if (p)
            return p->setPrmArray(sourcePosition, oldValues, values, address, endIndices, level + 1, writerMark, repeat,
                                  options, checker, d, holder, db, m, notifier, pb);
        return c->setPrmArray(pluginFlag, sourcePosition, oldValues, values, address, endIndices, level + 1, writerMark,
                              repeat, options, checker, d, holder, db, m, notifier, slot, pb);
    };
    if (level == 0) {
        kerr_t rc = writeChild(data, dirtyBase, writerMarks, prmIndexBase);
        if (rc < 0) return rc;
        if ((rc & MMS_CHANGED) && holder) holder->set(dirtyBase);
        return rc;
    }
    if (!endIndices || !address.chVector || !sourcePosition) return MMS_E_INTERNAL;
    unsigned int first = address.chVector[level - 1];
    unsigned int last = endIndices[level - 1];
    kerr_t rc = 0;
    unsigned long long e = first;
    for (; e <= last && e < m_ArraySize; ++e) {
        unsigned int element = (unsigned int)e;
        unsigned int db = advance(dirtyBase, m_DirtyInfo, element);
        kerr_t r = writeChild(advance(data, m_DataInfo, element), db, advance(writerMarks, m_DirtyInfo, element),
                              advance(prmIndexBase, m_PrmIndexInfo, element));
        if (r < 0) return r;
        if ((r & MMS_CHANGED) && holder) holder->set(db);
        rc |= r;
    }
    // Pass over the source values meant for the missing elements.
    if (e <= last) passMissingElements(sourcePosition, address, endIndices, level, e, last);
    return rc;
}

// ---------------------------------------------------------------------- read

kerr_t Collection::getPrm(KVariant* out, unsigned char* writerMarkOut, const T_FAST_ADDRESS& address,
                          unsigned int level, bool clear, const unsigned char* data, unsigned char* dirtyArea,
                          unsigned int dirtyBase, const unsigned char* writerMarks) const {
    if (level >= address.level) return MMS_E_NOT_FOUND;
    if (!address.addrVector || !address.chVector) return MMS_E_INTERNAL;
    if (level > 0) {
        unsigned int e = 0;
        if (kerr_t rc = addressedElement(&e, address, level)) return rc;
        data = advance(data, m_DataInfo, e);
        dirtyBase = advance(dirtyBase, m_DirtyInfo, e);
        writerMarks = advance(writerMarks, m_DirtyInfo, e);
    }
    unsigned int child = address.addrVector[level];
    kerr_t rc;
    if (const Parameter* p = childParameter(child)) {
        rc = p->getPrm(out, writerMarkOut, address, level + 1, clear, data, dirtyArea, dirtyBase, writerMarks);
    } else if (const Collection* c = childCollection(child)) {
        rc = c->getPrm(out, writerMarkOut, address, level + 1, clear, data, dirtyArea, dirtyBase, writerMarks);
    } else {
        return MMS_E_NOT_FOUND;
    }
    return clearSummaryBit(rc, dirtyArea, dirtyBase);
}

kerr_t Collection::getPrmArray(unsigned int* position, KVariantArray* out, KVariantArray* writerMarksOut,
                               const T_FAST_ADDRESS& address, const unsigned int* endIndices, unsigned int level,
                               bool clear, const unsigned char* data, unsigned char* dirtyArea,
                               unsigned int dirtyBase, const unsigned char* writerMarks) const {
    if (level >= address.level || !address.addrVector) return MMS_E_NOT_FOUND;
    unsigned int child = address.addrVector[level];
    const Parameter* p = childParameter(child);
    const Collection* c = p ? nullptr : childCollection(child);
    if (!p && !c) return MMS_E_NOT_FOUND;
    auto readChild = [&](const unsigned char* d, unsigned int db, const unsigned char* m) -> kerr_t {
        kerr_t r = p ? p->getPrmArray(position, out, writerMarksOut, address, endIndices, level + 1, clear, d,
                                      dirtyArea, db, m)
                     : c->getPrmArray(position, out, writerMarksOut, address, endIndices, level + 1, clear, d,
                                      dirtyArea, db, m);
        return clearSummaryBit(r, dirtyArea, db);
    };
    if (level == 0) return readChild(data, dirtyBase, writerMarks);
    if (!endIndices || !address.chVector || !position) return MMS_E_INTERNAL;
    unsigned int first = address.chVector[level - 1];
    unsigned int last = endIndices[level - 1];
    kerr_t rc = 0;
    unsigned long long e = first;
    for (; e <= last && e < m_ArraySize; ++e) {
        unsigned int element = (unsigned int)e;
        kerr_t r = readChild(advance(data, m_DataInfo, element), advance(dirtyBase, m_DirtyInfo, element),
                             advance(writerMarks, m_DirtyInfo, element));
        if (r < 0) return r;
        rc |= r;
    }
    // The caller's array keeps what it held at the missing positions.
    if (e <= last) passMissingElements(position, address, endIndices, level, e, last);
    return rc;
}

kerr_t Collection::checkPrm(KVariant* value, const T_FAST_ADDRESS& address, unsigned int level,
                            unsigned short options) const {
    const Collection* c = nullptr;
    const Parameter* p = nullptr;
    kerr_t rc = findNode(&c, &p, address.addrVector, address.level, level);
    if (rc < 0) return rc;
    if (!p) return MMS_E_NOT_FOUND;
    return p->checkPrm(value, address, address.level, options);
}

// ------------------------------------------------------------------ defaults

kerr_t Collection::setLocalArrayCopy(unsigned char* data, bool copy) const {
    if (!copy || !data) return 0;
    unsigned char* first = data + m_DataInfo.offset;
    for (unsigned int e = 1; e < m_ArraySize; ++e) memcpy(first + (size_t)e * m_DataInfo.size, first, m_DataInfo.size);
    return 0;
}

kerr_t Collection::setDefaultPrms(unsigned char* data, const unsigned char* stringPool, unsigned int depth,
                                  unsigned char writerMark, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                                  unsigned char* writerMarks, const unsigned char* tagPosition) const {
    if (!data) return MMS_E_INTERNAL;
    unsigned char* d = data;
    unsigned int db = dirtyBase;
    unsigned char* m = writerMarks;
    const unsigned char* t = tagPosition;
    if (depth > 0) {
        d = advance(d, m_DataInfo, 0);
        db = advance(db, m_DirtyInfo, 0);
        m = advance(m, m_DirtyInfo, 0);
        if (t) t += m_TagInfo.offset;
    }
    kerr_t rc = 0;
    auto accumulate = [&](kerr_t r) {
        if (r & MMS_CHANGED) {
            if (holder) holder->set(db);
            rc |= MMS_CHANGED;
        }
        if (r < 0 && (r & 0xFF) == 0x05) rc |= MMS_E_NOT_SET;  // other errors are passed over
    };
    for (unsigned int i = 0; i < m_Parameters.getNum(); ++i)
        accumulate(parameterAt(i)->setDefaultPrms(d, stringPool, writerMark, holder, db, m));
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i)
        accumulate(collectionAt(i)->setDefaultPrms(d, stringPool, depth + 1, writerMark, holder, db, m, t));
    if (depth > 0 && m_ArraySize > 1) {
        if (holder && writerMarks && tagPosition) {
            // Through the matched import, so the changes are marked like an import's.
            unsigned int one = 1;
            for (unsigned int e = 1; e < m_ArraySize; ++e) {
                kerr_t r = importCollectionData(depth, writerMark, d, m_DataInfo.size, advance(data, m_DataInfo, e),
                                                nullptr, holder, advance(dirtyBase, m_DirtyInfo, e),
                                                advance(writerMarks, m_DirtyInfo, e), t, &one);
                if (r >= 0) rc |= r & MMS_CHANGED;
            }
        } else {
            setLocalArrayCopy(data, true);
        }
    }
    return rc;
}

// ---------------------------------------------------------- change tracking

bool Collection::isChildDirty(const unsigned char* dirtyArea, unsigned int elementDirtyBase,
                              unsigned int level) const {
    if (!dirtyArea) return false;
    return CommonFunction::isRangeDirty(dirtyArea, elementDirtyBase + 1, parameterDirtyBits()) ||
           isChildFlagSet(dirtyArea, elementDirtyBase, level, &Collection::m_DirtyInfo);
}

bool Collection::isChildFlagSet(const unsigned char* flags, unsigned int elementBase, unsigned int level,
                                T_ADDR_INFO Collection::*area) const {
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
        const Collection* c = collectionAt(i);
        unsigned int count = level == 0xFFFFFFFFu ? 1 : c->m_ArraySize;
        for (unsigned int e = 0; e < count; ++e) {
            if (CommonFunction::isDirty(flags, advance(elementBase, c->*area, e))) return true;
        }
    }
    return false;
}

bool Collection::getChangedPrm(const unsigned char* dirtyArea, unsigned int base, bool whole) const {
    unsigned int count = whole ? m_ArraySize : 1;
    for (unsigned int e = 0; e < count; ++e) {
        if (CommonFunction::isDirty(dirtyArea, advance(base, m_DirtyInfo, e))) return true;
    }
    return false;
}

kerr_t Collection::isChanged(unsigned int* changed, const T_FAST_ADDRESS& address, unsigned int level, bool clear,
                             unsigned char* dirtyArea, unsigned int dirtyBase) const {
    if (!changed) return MMS_E_ARG;
    if (level > 0) {
        unsigned int e = 0;
        if (kerr_t rc = addressedElement(&e, address, level)) return rc;
        dirtyBase = advance(dirtyBase, m_DirtyInfo, e);
    }
    if (level < address.level) {
        if (!address.addrVector) return MMS_E_INTERNAL;
        unsigned int child = address.addrVector[level];
        kerr_t rc;
        if (const Parameter* p = childParameter(child)) rc = p->isChanged(changed, address, level + 1, clear, dirtyArea, dirtyBase);
        else if (const Collection* c = childCollection(child))
            rc = c->isChanged(changed, address, level + 1, clear, dirtyArea, dirtyBase);
        else return MMS_E_NOT_FOUND;
        clearSummaryBit(rc, dirtyArea, dirtyBase);
        return rc;
    }
    *changed = (unsigned int)CommonFunction::isDirty(dirtyArea, dirtyBase);
    if (*changed && clear) return CommonFunction::dirtyFlagRengeController(dirtyArea, dirtyBase, m_DirtyInfo.size, 0);
    return 0;
}

kerr_t Collection::getChangedPrmAddr(unsigned int* nodeIndices, unsigned int* arrayIndices, unsigned int* levelOut,
                                     unsigned int capacity, const T_FAST_ADDRESS* after, unsigned int level,
                                     bool clear, unsigned char* dirtyArea, unsigned int dirtyBase) const {
    if (!nodeIndices || !arrayIndices || !levelOut) return MMS_E_ARG;
    if (capacity < level + 1) return MMS_E_ARG;
    if (!dirtyArea) return 0;
    // The address given is the position after which to search; one that does
    // not reach this level is forgotten and the search starts at the beginning.
    unsigned int firstElement = 0;
    if (after && level > 0) {
        if (after->level >= level && after->chVector) firstElement = after->chVector[level - 1];
        else after = nullptr;
    }
    if (after && after->level > level && !after->addrVector) after = nullptr;
    unsigned int lastElement = level == 0 ? 0 : m_ArraySize - 1;
    unsigned int children = m_Parameters.getNum() + m_Collections.getNum();
    for (unsigned long long e = firstElement; e <= lastElement; ++e) {
        unsigned int element = (unsigned int)e;
        unsigned int db = level > 0 ? advance(dirtyBase, m_DirtyInfo, element) : dirtyBase;
        bool resume = after && after->level > level;
        if (!CommonFunction::isDirty(dirtyArea, db)) {
            after = nullptr;
            continue;
        }
        unsigned int firstChild = resume ? after->addrVector[level] : 0;
        for (unsigned int child = firstChild; child < children; ++child) {
            const T_FAST_ADDRESS* given = (resume && child == firstChild) ? after : nullptr;
            kerr_t r;
            if (const Parameter* p = childParameter(child))
                r = p->getChangedPrmAddr(arrayIndices, levelOut, capacity, given, level + 1, clear, dirtyArea, db);
            else
                r = childCollection(child)->getChangedPrmAddr(nodeIndices, arrayIndices, levelOut, capacity, given,
                                                              level + 1, clear, dirtyArea, db);
            if (r < 0) return r;
            if (r & MMS_FOUND) {
                nodeIndices[level] = child;
                if (level > 0) arrayIndices[level - 1] = element;
                clearSummaryBit(r, dirtyArea, db);
                return r;
            }
        }
        after = nullptr;
    }
    return 0;
}

kerr_t Collection::getChangedPrmCh(unsigned int* arrayIndices, unsigned int* levelOut, unsigned int capacity,
                                   const T_FAST_ADDRESS& address, unsigned int level, bool clear,
                                   unsigned char* dirtyArea, unsigned int dirtyBase, bool fromGiven) const {
    if (!address.addrVector || !arrayIndices) return MMS_E_INTERNAL;
    if (level >= address.level) return MMS_E_NOT_FOUND;
    unsigned int child = address.addrVector[level];
    const Parameter* p = childParameter(child);
    const Collection* c = p ? nullptr : childCollection(child);
    if (!p && !c) return MMS_E_NOT_FOUND;
    if (p && level + 1 != address.level) return MMS_E_NOT_FOUND;
    if (level > 0 && !address.chVector) return MMS_E_INTERNAL;
    unsigned int firstElement = (level > 0 && fromGiven) ? address.chVector[level - 1] : 0;
    unsigned int lastElement = level == 0 ? 0 : m_ArraySize - 1;
    for (unsigned long long e = firstElement; e <= lastElement; ++e) {
        unsigned int element = (unsigned int)e;
        unsigned int db = level > 0 ? advance(dirtyBase, m_DirtyInfo, element) : dirtyBase;
        if (!CommonFunction::isDirty(dirtyArea, db)) {
            fromGiven = false;
            continue;
        }
        kerr_t r = p ? p->getChangedPrmAddr(arrayIndices, levelOut, capacity, fromGiven ? &address : nullptr,
                                            level + 1, clear, dirtyArea, db)
                     : c->getChangedPrmCh(arrayIndices, levelOut, capacity, address, level + 1, clear, dirtyArea, db,
                                          fromGiven);
        if (r < 0) return r;
        if (r & MMS_FOUND) {
            if (level > 0) arrayIndices[level - 1] = element;
            clearSummaryBit(r, dirtyArea, db);
            return r;
        }
        fromGiven = false;
    }
    return 0;
}

bool Collection::getChildImportFlag(const unsigned char* flags, unsigned int elementBase, unsigned int level) const {
    return flags && isChildFlagSet(flags, elementBase, level, &Collection::m_ImportFlagInfo);
}

kerr_t Collection::isImported(unsigned int* imported, const T_FAST_ADDRESS& address, unsigned int level, bool clear,
                              unsigned char* searcherFlags, unsigned char* importFlags, unsigned int base) const {
    if (!imported) return MMS_E_ARG;
    if (level > 0) {
        unsigned int e = 0;
        if (kerr_t rc = addressedElement(&e, address, level)) return rc;
        base = advance(base, m_ImportFlagInfo, e);
    }
    if (level >= address.level) {
        *imported = (unsigned int)CommonFunction::isDirty(importFlags, base);
        if (*imported && clear) return CommonFunction::dirtyFlagController(importFlags, base, 0);
        return 0;
    }
    if (!address.addrVector) return MMS_E_INTERNAL;
    const Collection* c = childCollection(address.addrVector[level]);
    if (!c) return MMS_E_NOT_FOUND;
    kerr_t rc = c->isImported(imported, address, level + 1, clear, searcherFlags, importFlags, base);
    if (rc >= 0 && (rc & MMS_CHANGED)) clearSearcherFlag(searcherFlags, importFlags, base);
    return rc;
}

kerr_t Collection::getImportedCollectionAddr(unsigned int* nodeIndices, unsigned int* arrayIndices,
                                             unsigned int* levelOut, unsigned int capacity,
                                             const T_FAST_ADDRESS* after, unsigned int level, bool clear,
                                             unsigned char* searcherFlags, unsigned char* importFlags,
                                             unsigned int base) const {
    if (!nodeIndices || !arrayIndices || !levelOut) return MMS_E_ARG;
    if (!importFlags) return 0;
    if (after && level > 0 && (after->level < level || !after->chVector)) after = nullptr;
    unsigned int firstElement = (level > 0 && after) ? after->chVector[level - 1] : 0;
    unsigned int lastElement = level == 0 ? 0 : m_ArraySize - 1;
    unsigned int p = m_Parameters.getNum();
    unsigned int children = p + m_Collections.getNum();
    for (unsigned long long e = firstElement; e <= lastElement; ++e) {
        unsigned int element = (unsigned int)e;
        unsigned int ib = level > 0 ? advance(base, m_ImportFlagInfo, element) : base;
        bool resume = after && after->level > level && after->addrVector;
        // An address ending at this element is the last find: continue behind
        // it. At the top an address of no levels means the beginning.
        bool previousFind = after && level > 0 && after->level == level;
        after = resume ? after : nullptr;
        if (!previousFind && CommonFunction::isDirty(importFlags, ib)) {
            if (capacity < level) return MMS_E_ARG;
            *levelOut = level;
            if (level > 0) arrayIndices[level - 1] = element;
            kerr_t rc = MMS_FOUND;
            if (clear) rc |= CommonFunction::dirtyFlagController(importFlags, ib, 0);
            return rc;
        }
        if (!previousFind && CommonFunction::isDirty(searcherFlags, ib)) {
            unsigned int firstChild = resume && after->addrVector[level] >= p ? after->addrVector[level] : p;
            for (unsigned int child = firstChild; child < children; ++child) {
                const T_FAST_ADDRESS* given = (resume && child == firstChild) ? after : nullptr;
                if (capacity < level + 1) return MMS_E_ARG;
                kerr_t r = childCollection(child)->getImportedCollectionAddr(
                    nodeIndices, arrayIndices, levelOut, capacity, given, level + 1, clear, searcherFlags, importFlags,
                    ib);
                if (r < 0) return r;
                if (r & MMS_FOUND) {
                    nodeIndices[level] = child;
                    if (level > 0) arrayIndices[level - 1] = element;
                    if (r & MMS_CHANGED) clearSearcherFlag(searcherFlags, importFlags, ib);
                    return r;
                }
            }
        }
        after = nullptr;
    }
    return 0;
}

}  // namespace MMS
