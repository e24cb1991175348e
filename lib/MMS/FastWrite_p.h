// The write of one value by fast address, compiled into the field's locked
// write so that a write to a root without links and plug-ins (most roots) is
// one function: the field's state and root, the root's checks, the walk down
// its tree, the element's check and store, the writer mark and the change
// flags. Included by the field's write path and the base's and root's value
// code only.
#ifndef MMS_FASTWRITE_P_H
#define MMS_FASTWRITE_P_H

#include "MMS/Base.h"
#include "MMS/Collection.h"
#include "MMS/CommonFunction.h"
#include "MMS/ParameterWrite_p.h"
#include "MMS/Root.h"

namespace MMS {

// The walk down the tree as a loop, with the change flags of the element and
// its summary bits raised together.
inline kerr_t Root::writeDirect(DirtyFlagHolder& holder, const KVariant& value, const T_FAST_ADDRESS& address,
                                unsigned char setType, unsigned short checkMode, const ISetChecker* checker) {
    if (!address.addrVector || !address.chVector) return address.level ? MMS_E_INTERNAL : MMS_E_NOT_FOUND;
    // The callers have checked the depth; only an element at the address's
    // depth is written.
    const unsigned int depth = address.level;
    if (depth == 0) return MMS_E_NOT_FOUND;
    if (depth > MMS_MAX_LEVELS) return MMS_E_ARG;
    // The element's flag, then the summary bits from its collection element
    // up to the top, deepest first (as a walk that returns up the tree would
    // raise them): the summary bit of level l goes to flags[depth - l].
    unsigned int flags[MMS_MAX_LEVELS + 1];
    // The element's collection element in the value area, the change flags
    // (whose numbering the writer marks share) and the parameter numbering.
    const Collection* c = m_Top;
    SetOrderNotifyWrapper* const notify = notifier();
    size_t dataOffset = 0;
    unsigned int dirtyBase = 0, prmIndexBase = 0;
    for (unsigned int level = 0;;) {
        flags[depth - level] = dirtyBase;
        const unsigned int child = address.addrVector[level];
        if (const Parameter* p = c->childParameter(child)) {
            kerr_t rc = p->writeElement(nullptr, value, address, level + 1, setType, checkMode, checker,
                                        m_Value ? m_Value + dataOffset : nullptr, nullptr, dirtyBase,
                                        m_SetType ? m_SetType + dirtyBase : nullptr, notify, prmIndexBase);
            if (rc >= 0 && (rc & MMS_CHANGED)) {
                flags[0] = dirtyBase + p->dirtyInfo().offset + address.chVector[level];
                holder.setEach(flags, depth + 1);
            }
            return rc;
        }
        c = c->childCollection(child);
        if (!c) return MMS_E_NOT_FOUND;
        if (++level >= depth) return MMS_E_NOT_FOUND;
        unsigned int e = 0;
        if (kerr_t rc = c->addressedElement(&e, address, level)) return rc;
        dataOffset += c->dataInfo().offset + (size_t)e * c->dataInfo().size;
        dirtyBase = advance(dirtyBase, c->dirtyInfo(), e);
        // The parameter numbering only for the ordered notification.
        if (notify) prmIndexBase = advance(prmIndexBase, c->prmIndexInfo(), e);
    }
}

inline kerr_t Root::writeFast(const KVariant& value, const unsigned int* fast, const unsigned int* channel,
                              unsigned int levels, unsigned char setType, unsigned char markOwn,
                              unsigned short checkMode, unsigned int writerId, const ISetChecker* checker,
                              unsigned int writeMode) {
    if (!fast || !channel || levels == 0) return MMS_E_NOT_FOUND;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    if (levels > MMS_MAX_LEVELS) return MMS_E_ARG;
    if (__builtin_expect(m_Linker || m_PluginCount != 0 || (m_Ownership & OWN_PLUGINS_BORROWED), 0))
        return writeGeneral(value, fast, channel, levels, setType, markOwn, checkMode, writerId, checker, writeMode);
    DirtyFlagHolder holder(&m_Subscribers, writeMode, markOwn, writerId);
    const T_FAST_ADDRESS address = {fast, channel, levels};
    return writeDirect(holder, value, address, setType, checkMode, checker);
}

inline kerr_t Base::writeFast(const KVariant& value, const char* root, const unsigned int* fast,
                              const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                              unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                              unsigned int writerId, const ISetChecker* checker) {
    if (__builtin_expect(m_Status != STATUS_READY, 0)) return stateError();
    Root* r = m_RootList ? (root ? m_RootList->get(root) : m_RootList->front()) : nullptr;
    if (__builtin_expect(!r, 0)) return MMS_E_NOT_FOUND;
    kerr_t rc = r->writeFast(value, fast, channel, levels, writerMark, includeSelf, limitOptions, writerId, checker,
                             setOption2notifyMode(notifyOptions, 0));
    if (rc >= 0 && (rc & MMS_CHANGED)) wakeUp(r, includeSelf, writerId);
    return rc;
}

}  // namespace MMS

#endif
