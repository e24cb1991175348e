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

// The nodes and placements of one level path of a root: the collection
// entered at each level and the parameter at its end. A root's tree and
// layout change only with its shape (Root::reshape, never reused), so a path
// walked under the same root and shape holds until either changes. Kept per
// thread, like the change walk's cursor: no lock guards it, and a write that
// goes ahead without the store lock may use it too.
// (A power of two in size, so that finding a place is a shift.)
struct alignas(256) RememberedPath {
    struct Step {
        unsigned int arraySize;
        unsigned int dataSize;
        unsigned int dirtyOffset, dirtySize;
        unsigned int prmIndexOffset, prmIndexSize;
    };
    const Root* root;  // null: nothing remembered
    uint64_t shape;
    unsigned int levels;
    unsigned int words[MMS_MAX_LEVELS];
    const Parameter* parameter;
    size_t dataOffset;  // the collections' data offsets added up
    Step steps[MMS_MAX_LEVELS - 1];
};

// Where the element an address picks on a remembered path lies: its
// collection element's values, change flags (whose numbering the writer
// marks share) and parameter numbering, and the summary bits from its
// collection element up to the top, deepest first, as a walk that returns up
// the tree would raise them (flags[1] to flags[levels]; flags[0] is left for
// the element's own flag).
struct PlacedElement {
    size_t dataOffset;
    unsigned int dirtyBase;
    unsigned int prmIndexBase;
    unsigned int flags[MMS_MAX_LEVELS + 1];
};

// A few paths per thread, each in the place its last word (the parameter's
// number in its collection) picks, so that writes taking turns between the
// parameters of a collection keep theirs.
struct RememberedPaths {
    static constexpr unsigned int kPlaces = 8;
    RememberedPath places[kPlaces];
};
inline thread_local RememberedPaths t_RememberedPaths = {};

inline const RememberedPath* Root::findRemembered(const unsigned int* fast, unsigned int levels) const {
    RememberedPath& path = t_RememberedPaths.places[fast[levels - 1] & (RememberedPaths::kPlaces - 1)];
    bool same = path.root == this && path.shape == m_Shape && path.levels == levels;
#pragma GCC unroll 5
    for (unsigned int k = 0; k < MMS_MAX_LEVELS; ++k) {
        if (!same || k == levels) break;
        same = path.words[k] == fast[k];
    }
    if (__builtin_expect(same, 1) || rememberPath(path, fast, levels)) return &path;
    return nullptr;
}

// The collection elements the element indices pick on the path, each checked
// against its collection's size: 0, or MMS_E_ARG past an array.
inline kerr_t placeOnPath(PlacedElement* at, const RememberedPath& path, const unsigned int* channel,
                          bool withPrmIndex) {
    const unsigned int depth = path.levels;
    at->flags[depth] = 0;
    size_t dataOffset = path.dataOffset;
    unsigned int dirtyBase = 0, prmIndexBase = 0;
#pragma GCC unroll 4
    for (unsigned int level = 1; level < MMS_MAX_LEVELS; ++level) {
        if (level >= depth) break;
        const RememberedPath::Step& step = path.steps[level - 1];
        const unsigned int e = channel[level - 1];
        if (e >= step.arraySize) return MMS_E_ARG;
        dataOffset += (size_t)e * step.dataSize;
        dirtyBase += step.dirtyOffset + e * step.dirtySize;
        if (withPrmIndex) prmIndexBase += step.prmIndexOffset + e * step.prmIndexSize;
        at->flags[depth - level] = dirtyBase;
    }
    at->dataOffset = dataOffset;
    at->dirtyBase = dirtyBase;
    at->prmIndexBase = prmIndexBase;
    return 0;
}

inline kerr_t Root::writePlaced(DirtyFlagHolder& holder, const Parameter* p, PlacedElement& at, const KVariant& value,
                                const T_FAST_ADDRESS& address, unsigned char setType, unsigned short checkMode,
                                const ISetChecker* checker, SetOrderNotifyWrapper* notify) {
    kerr_t rc = p->writeElement(nullptr, value, address, address.level, setType, checkMode, checker,
                                m_Value ? m_Value + at.dataOffset : nullptr, nullptr, at.dirtyBase,
                                m_SetType ? m_SetType + at.dirtyBase : nullptr, notify, at.prmIndexBase);
    if (rc >= 0 && (rc & MMS_CHANGED)) {
        at.flags[0] = at.dirtyBase + p->dirtyInfo().offset + address.chVector[address.level - 1];
        holder.setEach(at.flags, address.level + 1);
    }
    return rc;
}

inline kerr_t Root::writeRemembered(DirtyFlagHolder& holder, const KVariant& value, const T_FAST_ADDRESS& address,
                                    unsigned char setType, unsigned short checkMode, const ISetChecker* checker) {
    const RememberedPath* path = address.addrVector && address.chVector && address.level - 1u < MMS_MAX_LEVELS
                                     ? findRemembered(address.addrVector, address.level)
                                     : nullptr;
    if (__builtin_expect(!path, 0)) return writeDirect(holder, value, address, setType, checkMode, checker);
    // Everything the write needs from the path is read before the element's
    // write, whose checker or notification might write again on this thread.
    const Parameter* const p = path->parameter;
    SetOrderNotifyWrapper* const notify = notifier();
    PlacedElement at;
    if (kerr_t rc = placeOnPath(&at, *path, address.chVector, notify != nullptr)) return rc;
    return writePlaced(holder, p, at, value, address, setType, checkMode, checker, notify);
}

inline bool Root::writeAtOnce(kerr_t* rc, const KVariant& value, const unsigned int* fast, const unsigned int* channel,
                              unsigned int levels, unsigned char setType, unsigned char markOwn,
                              unsigned short checkMode, unsigned int writerId, unsigned int writeMode) {
    // Up to three levels: the element's flag and its summary bits are four
    // at most (TaskItemList::raiseFew).
    if (!fast || !channel || levels - 1u >= 3u || !isReady() || !m_Top) return false;
    if (m_Linker || m_PluginCount != 0 || (m_Ownership & OWN_PLUGINS_BORROWED) || m_OrderNotify.isAttached())
        return false;
    const RememberedPath* path = findRemembered(fast, levels);
    if (__builtin_expect(!path, 0)) return false;
    PlacedElement at;
    if ((*rc = placeOnPath(&at, *path, channel, false)) != 0) return true;
    // Parameter::writeElement for an integer.
    const Parameter* const p = path->parameter;
    const unsigned int i = channel[levels - 1];
    if (i >= p->arraySize()) return *rc = MMS_E_ARG, true;
    if (__builtin_expect(!m_Value, 0)) return false;
    if (!p->writeInteger(rc, value, i, setType, checkMode, m_Value + at.dataOffset,
                         m_SetType ? m_SetType + at.dirtyBase : nullptr))
        return false;
    if (*rc >= 0 && (*rc & MMS_CHANGED)) {
        // Always four flags, the top's (bit 0) filling in for the levels a
        // shallower element lacks: raising it twice raises the same ones,
        // and the raising is compiled for these places.
        const unsigned int four[4] = {at.dirtyBase + p->dirtyInfo().offset + i, levels > 1 ? at.flags[1] : 0u,
                                      levels > 2 ? at.flags[2] : 0u, 0u};
        m_Subscribers.raiseFew(writeMode, four, 4, writerId, markOwn);
    }
    return true;
}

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
    return writeRemembered(holder, value, address, setType, checkMode, checker);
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

inline bool Base::writeAtOnce(kerr_t* rc, const KVariant& value, const char* root, const unsigned int* fast,
                              const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                              unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                              unsigned int writerId) {
    if (__builtin_expect(m_Status != STATUS_READY || !m_RootList, 0)) return false;
    Root* r = root ? m_RootList->getFirst(root) : m_RootList->front();
    if (__builtin_expect(!r, 0) || !r->writeAtOnce(rc, value, fast, channel, levels, writerMark, includeSelf,
                                                    limitOptions, writerId, setOption2notifyMode(notifyOptions, 0)))
        return false;
    if (*rc >= 0 && (*rc & MMS_CHANGED)) wakeUp(r, includeSelf, writerId);
    return true;
}

}  // namespace MMS

#endif
