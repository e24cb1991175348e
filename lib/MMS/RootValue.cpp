// Root: writes with change tracking, the two plug-in passes and channel
// links; reads and change queries.
#include <string.h>

#include <algorithm>

#include "MMS/Collection.h"
#include "MMS/CommonFunction.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/FastWrite_p.h"
#include "MMS/Root.h"

namespace MMS {

namespace {

// The flags a plug-in pass adds to the result of the write it followed.
kerr_t pluginPassFlags(kerr_t pass) {
    // Moves the pass's MMS_CHANGED to MMS_PLUGIN_CHANGED, so it can be OR-ed to the write's result
    // without being taken for the write's own change. A pass that failed or was not handled adds
    // 0, so an error code never gets mixed into the flags.
    if (pass < 0 || !(pass & MMS_PLUGIN_HANDLED)) return 0;
    return MMS_PLUGIN_HANDLED | ((pass & MMS_CHANGED) ? MMS_PLUGIN_CHANGED : 0);
}

// Per thread, the change walk of the last find: walks run under the shared
// read lock, several at a time.
struct ChangeWalkCursor {
    // Compared by address and never followed, so a root that is gone by now does no harm here.
    const Root* root;
    // m_Shape at the time of the find. The walk holds pointers to collections, which must not be
    // used once the root has another shape.
    uint64_t shape;
    // False while the walk is not the place of a successful find; the other fields are then not to
    // be relied on.
    bool holds;
    Collection::ChangeWalk walk;
};
// Starts zeroed, so holds is false at first. There is one cursor per thread: a thread that
// alternates between two walks loses the shortcut and has its start placed anew, but gets the same
// answers.
thread_local ChangeWalkCursor t_ChangeWalk;

// A walk for the next change that found nothing answers MMS_E_NO_ITEM.
kerr_t foundOrNoItem(kerr_t rc) { return (rc >= 0 && !(rc & MMS_FOUND)) ? MMS_E_NO_ITEM : rc; }

// A walk on from a copy of its start, which may be the caller's out vectors
// that the walk writes while it reads the start.
template <typename Walk>
kerr_t walkAfter(const unsigned int* startFast, const unsigned int* startChannel, unsigned int startLevels, Walk walk) {
    unsigned int afterFast[MMS_MAX_LEVELS] = {}, afterChannel[MMS_MAX_LEVELS] = {};
    // Start levels beyond the limit are cut off, which keeps the copies within their arrays.
    unsigned int n = std::min(startLevels, MMS_MAX_LEVELS);
    // The start vectors may be null when there are no levels, and memcpy must not be given null.
    if (n) {
        memcpy(afterFast, startFast, n * sizeof(unsigned int));
        memcpy(afterChannel, startChannel, n * sizeof(unsigned int));
    }
    T_FAST_ADDRESS after = {afterFast, afterChannel, n};
    return foundOrNoItem(walk(&after));
}

}  // namespace

// Counts the elements of a box whose two corners both belong to it. Start {0, 2} and end {1, 4}
// give 2 * 3 = 6. With levels 0 the count is 1.
kerr_t Root::getChannelArrayNum(unsigned int* count, const unsigned int* start, const unsigned int* end,
                                unsigned int levels) const {
    if (!count) return MMS_E_INTERNAL;
    if ((!start || !end) && levels) return MMS_E_NOT_FOUND;
    unsigned long long n = 1;
    for (unsigned int k = 0; k < levels; ++k) {
        if (end[k] < start[k]) return MMS_E_NOT_FOUND;
        // Worked out in 64 bits. n is held at 0xFFFFFFFF after each step and a factor is at most
        // 2^32, so the next product still fits. A box too large for 32 bits reports 0xFFFFFFFF and
        // not a small wrapped count.
        n *= (unsigned long long)end[k] - start[k] + 1;
        if (n > 0xFFFFFFFFull) n = 0xFFFFFFFFull;
    }
    *count = (unsigned int)n;
    return 0;
}

// One write and, when it changed the value and a plug-in is on the path, the
// plug-in pass. A failing plug-in pass leaves the result of the write, which
// is stored and reported as changed.
kerr_t Root::writeOnce(DirtyFlagHolder& holder, const KVariant& value, const T_FAST_ADDRESS& address,
                       unsigned char setType, unsigned short checkMode, const ISetChecker* checker) {
    // Without plug-ins there is no slot to look at on the way down.
    if (m_PluginCount == 0 && !(m_Ownership & OWN_PLUGINS_BORROWED))
        return writeRemembered(holder, value, address, setType, checkMode, checker);
    // Set by setPrm when a plug-in lies on the path. With borrowed slots and a count of 0 its
    // address is not passed, so it stays 0 and no second pass follows.
    int plugin = 0;
    KVariant old;
    // The old value is fetched only when there is a plug-in that could be given it.
    KVariant* previous = m_PluginCount > 0 ? &old : nullptr;
    kerr_t rc = m_Top->setPrm(m_PluginCount > 0 ? &plugin : nullptr, previous, value, address, 0, setType, checkMode,
                              checker, m_Value, &holder, 0, m_SetType, notifier(), m_Plugins, 0);
    // No pass follows a failed write, a write that left the value as it was, or a path without a
    // plug-in.
    if (rc < 0 || !(rc & MMS_CHANGED) || !plugin) return rc;
    unsigned int mode = holder.getSubscribeMode();
    holder.changeSubscribeMode(1);
    // The second pass sends the same value down again, now under subscribe mode 1, with the old
    // value in previous and without the notifier. The plug-in pointer is null, so it cannot ask
    // for a third pass.
    kerr_t pass = m_Top->setPrm(nullptr, previous, value, address, 0, setType, checkMode, checker, m_Value, &holder, 0,
                                m_SetType, nullptr, m_Plugins, 0);
    // The holder goes on to the linked channels in writeGeneral, which must be written under the
    // caller's mode.
    holder.changeSubscribeMode(mode);
    return rc | pluginPassFlags(pass);
}

// Walks the address once and keeps the sizes and offsets met on the way, so that later writes need
// not search the tree. It answers false for an address that does not end exactly on a parameter.
bool Root::rememberPath(RememberedPath& path, const unsigned int* fast, unsigned int levels) const {
    // Cleared first and set last, so a path that was given up halfway is never taken for one of
    // this root.
    path.root = nullptr;
    if (!m_Top || levels == 0 || levels > MMS_MAX_LEVELS) return false;
    const Collection* c = m_Top;
    size_t dataOffset = 0;
    for (unsigned int level = 0;;) {
        const unsigned int child = fast[level];
        if (const Parameter* p = c->childParameter(child)) {
            // Only a parameter at the address's depth is written.
            if (level + 1 != levels) return false;
            path.parameter = p;
            break;
        }
        // Going down uses up one level. For {c, p} with c a collection, level becomes 1 and
        // steps[0] is filled; the next turn finds parameter p with level + 1 == 2 and ends. An
        // address that stops on a collection runs out of levels here.
        c = c->childCollection(child);
        if (!c || ++level >= levels) return false;
        RememberedPath::Step& step = path.steps[level - 1];
        step.arraySize = c->arraySize();
        step.dataSize = c->dataInfo().size;
        step.dirtyOffset = c->dirtyInfo().offset;
        step.dirtySize = c->dirtyInfo().size;
        step.prmIndexOffset = c->prmIndexInfo().offset;
        step.prmIndexSize = c->prmIndexInfo().size;
        // Sums the collections' offsets as for element 0. The share of the chosen elements is not
        // in it and has to come from the steps' dataSize; the parameter's own offset is not in it
        // either.
        dataOffset += c->dataInfo().offset;
    }
    // The node indices, their number and the shape are kept to tell whether the path still fits a
    // later address and the present tree.
    memcpy(path.words, fast, levels * sizeof(unsigned int));
    path.levels = levels;
    path.dataOffset = dataOffset;
    path.shape = m_Shape;
    path.root = this;
    return true;
}

kerr_t Root::setPrmFast(const KVariant& value, const unsigned int* fast, const unsigned int* channel,
                        unsigned int levels, unsigned char setType, unsigned char markOwn, unsigned short checkMode,
                        unsigned char reserved, unsigned int writerId, const ISetChecker* checker,
                        unsigned int writeMode) {
    (void)reserved;
    return writeFast(value, fast, channel, levels, setType, markOwn, checkMode, writerId, checker, writeMode);
}

kerr_t Root::writeGeneral(const KVariant& value, const unsigned int* fast, const unsigned int* channel,
                          unsigned int levels, unsigned char setType, unsigned char markOwn, unsigned short checkMode,
                          unsigned int writerId, const ISetChecker* checker, unsigned int writeMode) {
    // Created once for the whole call, so the write and the writes to linked channels carry the
    // same writer id and marks.
    DirtyFlagHolder holder(&m_Subscribers, writeMode, markOwn, writerId);
    T_FAST_ADDRESS address = {fast, channel, levels};
    if (!m_Linker) return writeOnce(holder, value, address, setType, checkMode, checker);

    const IChannelLinker::ILinkedChannel* linked = m_Linker->findFirstChannel(address, nullptr, nullptr);
    if (!linked) return writeOnce(holder, value, address, setType, checkMode, checker);
    // Every linked channel must be able to take the value.
    KVariant clipped = linked->clippedValue(value);
    kerr_t rc = writeOnce(holder, clipped, address, setType, checkMode, checker);
    // When the addressed channel refuses the value, no linked channel is written.
    if (rc < 0) return rc;
    return writeLinked(holder, linked, levels, rc,
                       [&](const IChannelLinker::ILinkedChannel& channel, const T_FAST_ADDRESS& at) {
                           // A relative link works out its value from the clipped one, the value
                           // really sent to the source, and not from what the caller asked for.
                           // Other links take the clipped value as it is.
                           KVariant v = channel.isRelativeLink() ? channel.relativeValue(clipped) : clipped;
                           return writeOnce(holder, v, at, setType, checkMode, checker);
                       });
}

kerr_t Root::setPrm(const KVariant& value, const char* path, unsigned int pathSize, const unsigned int* channel,
                    unsigned int channelCount, unsigned char setType, unsigned char markOwn, unsigned short checkMode,
                    unsigned char reserved, unsigned int writerId, const ISetChecker* checker,
                    unsigned int writeMode) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return setPrmFast(value, fast, channel, levels, setType, markOwn, checkMode, reserved, writerId, checker,
                      writeMode);
}

// Writes the box element by element through setPrmFast, so each element follows its own channel
// links. The results are OR-ed together. On an error the elements before it stay written.
kerr_t Root::setPrmRepeatFast(const KVariantArray& values, const unsigned int* fast, const unsigned int* start,
                              const unsigned int* end, unsigned int levels, unsigned char setType,
                              unsigned char repeat, unsigned char markOwn, unsigned short checkMode,
                              unsigned char reserved, unsigned int writerId, const ISetChecker* checker,
                              unsigned int writeMode) {
    if (levels > MMS_MAX_LEVELS) return MMS_E_ARG;
    if (!fast || !start || !end || levels == 0) return MMS_E_NOT_FOUND;
    // A running copy of the start vector; start itself is still needed by incrementVector.
    unsigned int channel[MMS_MAX_LEVELS];
    memcpy(channel, start, levels * sizeof(unsigned int));
    kerr_t rc = 0;
    for (unsigned int i = 0;; ++i) {
        KVariant v;
        // i runs along with the channel vector; with repeat the first value serves the whole box.
        // Too few values show up only here, after earlier elements are written, which is why
        // setPrmArrayFast compares the lengths beforehand.
        if (values.getValue(&v, repeat ? 0 : i) < 0) return MMS_E_ARG;
        kerr_t r = setPrmFast(v, fast, channel, levels, setType, markOwn, checkMode, reserved, writerId, checker,
                              writeMode);
        if (r < 0) return r;
        rc |= r;
        // A nonzero answer means that the end corner has been done, so the loop runs at least
        // once: start {3} and end {3} write one element.
        if (CommonFunction::incrementVector(channel, start, end, levels) != 0) break;
    }
    return rc;
}

// Plug-in pass over a box that writeBox has just stored. It goes through the elements in the order
// of the values, and an element that fails does not stop the ones after it.
kerr_t Root::pluginDriver(DirtyFlagHolder* holder, const KVariantArray* previousValues,
                          const KVariantArray& newValues, const unsigned int* fast, const unsigned int* start,
                          const unsigned int* end, unsigned int levels, unsigned char setType, unsigned char repeat,
                          unsigned short checkMode, const ISetChecker* checker) {
    if (levels > MMS_MAX_LEVELS || !fast || !start || !end || !holder) return MMS_E_ARG;
    if (!m_Plugins) return MMS_E_INTERNAL;
    if (m_PluginCount == 0) return 0;
    unsigned int channel[MMS_MAX_LEVELS];
    memcpy(channel, start, levels * sizeof(unsigned int));
    kerr_t rc = 0;
    for (unsigned int i = 0;; ++i) {
        T_FAST_ADDRESS at = {fast, channel, levels};
        KVariant requested;
        if (newValues.getValue(&requested, repeat ? 0 : i) >= 0) {
            // Stands for "nothing was run": pluginPassFlags turns the negative value into 0, so a
            // skipped element adds no flag.
            kerr_t r = -1;
            if (previousValues) {
                KVariant previous, stored;
                // With old values at hand an element gets a pass only if its old value differs
                // from both the requested and the stored one. Old 5, requested 7, stored 6 runs
                // with 6. Old 5 and requested 5, or requested 7 but still 5 in store, is skipped.
                if (previousValues->getValue(&previous, i) >= 0 &&
                    m_Top->getPrm(&stored, nullptr, at, 0, false, m_Value, nullptr, 0, m_SetType) >= 0 &&
                    !previous.equal(requested) && !previous.equal(stored)) {
                    r = m_Top->setPrm(nullptr, &previous, stored, at, 0, setType, checkMode, checker, m_Value, holder,
                                      0, m_SetType, nullptr, m_Plugins, 0);
                }
            } else {
                // Without old values it cannot be told which elements changed, so the requested
                // value is sent down for the whole box.
                r = m_Top->setPrm(nullptr, nullptr, requested, at, 0, setType, checkMode, checker, m_Value, holder, 0,
                                  m_SetType, nullptr, m_Plugins, 0);
            }
            rc |= pluginPassFlags(r);
        }
        if (CommonFunction::incrementVector(channel, start, end, levels) != 0) break;
    }
    return rc;
}

// Plug-in pass after an import or a reset to defaults, where no list of written values exists. It
// follows the change flags in scratch and uses them up on the way.
kerr_t Root::pluginDriver(DirtyFlagHolder* holder, unsigned char setType, unsigned char* scratch) {
    if (!holder || !scratch) return MMS_E_ARG;
    if (!m_Plugins) return MMS_E_INTERNAL;
    if (m_PluginCount == 0) return 0;
    kerr_t rc = 0;
    unsigned int fast[MMS_MAX_LEVELS] = {}, channel[MMS_MAX_LEVELS] = {}, levels = 0;
    // levels is 0 at first, which starts the search at the beginning; after that it goes on behind
    // the parameter handled last.
    for (;;) {
        unsigned int nextFast[MMS_MAX_LEVELS] = {}, nextChannel[MMS_MAX_LEVELS] = {}, nextLevels = 0;
        T_FAST_ADDRESS after = {fast, channel, levels};
        // The true asks for the found flag to be cleared. Out vectors and start vectors are
        // separate arrays, as the search writes one while it reads the other.
        kerr_t found = m_Top->getChangedPrmAddr(nextFast, nextChannel, &nextLevels, MMS_MAX_LEVELS, &after, 0, true,
                                                scratch, 0);
        if (found < 0 || !(found & MMS_FOUND)) break;
        T_FAST_ADDRESS at = {nextFast, nextChannel, nextLevels};
        KVariant current;
        if (m_Top->getPrm(&current, nullptr, at, 0, false, m_Value, nullptr, 0, m_SetType) < 0) break;
        // The value is already stored, so it is sent down as both old and new value, with check
        // mode 0 and no checker; the call is made for the plug-ins on the path.
        kerr_t r = m_Top->setPrm(nullptr, &current, current, at, 0, setType, 0, nullptr, m_Value, holder, 0, m_SetType,
                                 nullptr, m_Plugins, 0);
        // An error ends the pass, but the flags gathered so far are still returned.
        if (r < 0) break;
        rc |= pluginPassFlags(r);
        memcpy(fast, nextFast, sizeof fast);
        memcpy(channel, nextChannel, sizeof channel);
        levels = nextLevels;
    }
    return rc;
}

// Writes one box in a single tree call and then runs its plug-in pass. setPrmArrayFast calls it
// for the addressed box and again for the linked ones, with the same holder.
kerr_t Root::writeBox(DirtyFlagHolder& holder, const KVariantArray& values, const unsigned int* fast,
                      const unsigned int* start, const unsigned int* end, unsigned int levels, unsigned char setType,
                      unsigned char repeat, unsigned short checkMode, const ISetChecker* checker) {
    T_FAST_ADDRESS address = {fast, start, levels};
    // Previous values of the box, for plug-ins that need them.
    KVariantArray* previous = nullptr;
    unsigned int count = 0;
    getChannelArrayNum(&count, start, end, levels);
    // Old values are collected only with a plug-in present and a count that a KVariantArray can
    // take. That also keeps out a box whose count was held at the 32-bit limit, if the array
    // refuses that length.
    if (m_PluginCount > 0 && KVariantArray::chkVariantLength(count) >= 0) {
        const Collection* c = nullptr;
        const Parameter* p = nullptr;
        if (m_Top->findNode(&c, &p, fast, levels, 0) >= 0 && p) {
            int kind = 0;
            unsigned int width = 0;
            Utility::toKVariantTypeInfo(&kind, &width, p->type(), p->elementWidth());
            if (width > 0) {
                // The old values are an extra. If they cannot be allocated, previous stays null,
                // the write goes on, and pluginDriver takes its branch without old values.
                previous = new (std::nothrow) KVariantArray(kind, width, count);
                if (previous && previous->getType() == 5) {
                    delete previous;
                    previous = nullptr;
                }
            }
        }
    }
    // The box's plug-in pass walks the box itself, so no changes are collected in the scratch area.
    int plugin = 0;
    unsigned int position = 0;
    // Fills previous while it stores the new values, so the pass afterwards can compare old with
    // new.
    kerr_t rc = m_Top->setPrmArray(&plugin, &position, previous, values, address, end, 0, setType, repeat, checkMode,
                                   checker, m_Value, &holder, 0, m_SetType, notifier(), m_Plugins, 0);
    if (rc >= 0 && (rc & MMS_CHANGED) && plugin) {
        unsigned int mode = holder.getSubscribeMode();
        // Same bracket as in writeOnce: mode 1 for the pass, then the caller's mode again, because
        // further linked boxes may follow with this holder.
        holder.changeSubscribeMode(1);
        kerr_t r = pluginDriver(&holder, previous, values, fast, start, end, levels, setType, repeat, checkMode,
                                checker);
        holder.changeSubscribeMode(mode);
        if (r >= 0) rc |= r;
    }
    // previous belongs to this call alone. pluginDriver reads it but does not keep it, and
    // deleting null is allowed.
    delete previous;
    return rc;
}

kerr_t Root::setPrmArrayFast(const KVariantArray& values, const unsigned int* fast, const unsigned int* start,
                             const unsigned int* end, unsigned int levels, unsigned char setType,
                             unsigned char repeat, unsigned char markOwn, unsigned short checkMode,
                             unsigned char reserved, unsigned int writerId, const ISetChecker* checker,
                             unsigned char options, unsigned int writeMode) {
    if (!fast || !start || !end || levels == 0) return MMS_E_NOT_FOUND;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    if (levels > MMS_MAX_LEVELS) return MMS_E_ARG;
    unsigned int count = 0;
    kerr_t rc = getChannelArrayNum(&count, start, end, levels);
    if (rc < 0) return rc;
    // Without repeat there must be exactly one value for each element: start {2} and end {5} need
    // 4. With repeat one value is enough and further ones are not used by setPrmRepeatFast.
    if (repeat ? values.getLength() == 0 : values.getLength() != count) return MMS_E_ARG;
    T_FAST_ADDRESS address = {fast, start, levels};
    // Option bit 0x01 writes the box without regard to channel links.
    bool linked = !(options & 0x01) && m_Linker;
    // When the linker cannot take the box as a whole, each element is written by itself and
    // follows its own links there. An error may then leave the first part of the box written.
    if (linked && !m_Linker->isSetPrmArrayPossible(address, end))
        return setPrmRepeatFast(values, fast, start, end, levels, setType, repeat, markOwn, checkMode, reserved,
                                writerId, checker, writeMode);
    DirtyFlagHolder holder(&m_Subscribers, writeMode, markOwn, writerId);
    rc = writeBox(holder, values, fast, start, end, levels, setType, repeat, checkMode, checker);
    if (rc < 0 || !linked) return rc;
    return writeLinked(holder, m_Linker->findFirstChannel(address, end, nullptr), levels, rc,
                       [&](const IChannelLinker::ILinkedChannel& channel, const T_FAST_ADDRESS&) {
                           // A linked channel brings its own node, start and end vectors, while
                           // the number of levels is the one of the source. The values are passed
                           // on unchanged.
                           return writeBox(holder, values, channel.addrVector(), channel.chVector(),
                                           channel.endChVector(), levels, setType, repeat, checkMode, checker);
                       });
}

kerr_t Root::setPrmArray(const KVariantArray& values, const char* path, unsigned int pathSize,
                         const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                         unsigned char setType, unsigned char repeat, unsigned char markOwn, unsigned short checkMode,
                         unsigned char reserved, unsigned int writerId, const ISetChecker* checker,
                         unsigned char options, unsigned int writeMode) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return setPrmArrayFast(values, fast, start, end, levels, setType, repeat, markOwn, checkMode, reserved, writerId,
                           checker, options, writeMode);
}

// Resets the tree to its defaults with the same use of the scratch flags as importOnce: record the
// changes locally, then let pluginDriver visit them.
kerr_t Root::setDefaultPrms(unsigned char setType, unsigned char markOwn, unsigned int writerId) {
    if (!isReady() || !m_Top) return MMS_E_STATE;
    DirtyFlagHolder holder(&m_Subscribers, 0u, markOwn, writerId);
    unsigned char* scratch = m_Subscribers.getDummyMemory();
    // A flag left from earlier use would send an unchanged parameter to the plug-ins.
    if (scratch) memset(scratch, 0, m_Subscribers.getDirtyMemSize());
    holder.changeLocalFlagMode(true);
    kerr_t rc = m_Top->setDefaultPrms(m_Value, m_StringPool.getPoolPointer(), 0, setType, &holder, 0, m_SetType,
                                      m_TagInfo.getTagInfoPointer());
    holder.changeLocalFlagMode(false);
    if ((rc & MMS_CHANGED) && m_PluginCount > 0 && scratch) {
        // The mode is not put back, as the holder ends with this call and the pass is its last
        // use.
        holder.changeSubscribeMode(1);
        kerr_t r = pluginDriver(&holder, setType, scratch);
        if (r >= 0) rc |= r;
    }
    if (scratch) memset(scratch, 0, m_Subscribers.getDirtyMemSize());
    return rc;
}

// ---------------------------------------------------------------------- reads

kerr_t Root::getPrmFast(KVariant* value, unsigned char* setType, const unsigned int* fast,
                        const unsigned int* channel, unsigned int levels, unsigned char clear,
                        unsigned int subscriberId) {
    // A single value needs the address of a parameter, so levels 0, which means the whole root in
    // isChangedFast, is refused here.
    if (!fast || !channel || levels == 0) return MMS_E_NOT_FOUND;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    if (!value) return MMS_E_ARG;
    unsigned char* dirty = nullptr;
    // A plain read needs no subscriber, and subscriberId is then not looked at. With clear an
    // unknown subscriber is an error, so the caller does not take its flag for cleared.
    if (clear) {
        dirty = m_Subscribers.getTaskDirtyMem(subscriberId);
        if (!dirty) return MMS_E_ARG;
    }
    T_FAST_ADDRESS address = {fast, channel, levels};
    return m_Top->getPrm(value, setType, address, 0, clear != 0, m_Value, dirty, 0, m_SetType);
}

kerr_t Root::getPrm(KVariant* value, unsigned char* setType, const char* path, unsigned int pathSize,
                    const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                    unsigned int subscriberId) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return getPrmFast(value, setType, fast, channel, levels, clear, subscriberId);
}

kerr_t Root::getPrmArrayFast(KVariantArray* values, KVariantArray* setTypes, unsigned int expectedCount,
                             const unsigned int* fast, const unsigned int* start, const unsigned int* end,
                             unsigned int levels, unsigned char clear, unsigned int subscriberId) {
    if (!values) return MMS_E_ARG;
    if (!fast || !start || !end || levels == 0) return MMS_E_NOT_FOUND;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    unsigned int count = 0;
    kerr_t rc = getChannelArrayNum(&count, start, end, levels);
    if (rc < 0) return rc;
    // The array must have exactly one place for each element of the box. expectedCount is a
    // second, optional check: 0 leaves it out, and 4 for a box of 3 is refused.
    if (count != values->getLength() || (expectedCount && expectedCount != count)) return MMS_E_ARG;
    const Collection* c = nullptr;
    const Parameter* p = nullptr;
    rc = m_Top->findNode(&c, &p, fast, levels, 0);
    if (rc < 0) return rc;
    // The address is valid but ends on a collection, which has no values of its own to read.
    if (!p) return MMS_E_NOT_FOUND;
    int kind = 0;
    Utility::toKVariantTypeInfo(&kind, nullptr, p->type(), 0);
    // A parameter type that reports no element width is treated as one unit wide.
    unsigned int width = p->elementWidth() ? p->elementWidth() : 1;
    // The type has to be the same, as nothing is converted, while wider elements than needed are
    // accepted.
    if (values->getType() != kind || values->getSize() < width) return MMS_E_ARG;
    unsigned char* dirty = nullptr;
    if (clear) {
        dirty = m_Subscribers.getTaskDirtyMem(subscriberId);
        if (!dirty) return MMS_E_ARG;
    }
    T_FAST_ADDRESS address = {fast, start, levels};
    // The write index into values; it starts at the first place and is moved on by the tree as it
    // goes through the box.
    unsigned int position = 0;
    return m_Top->getPrmArray(&position, values, setTypes, address, end, 0, clear != 0, m_Value, dirty, 0, m_SetType);
}

kerr_t Root::getPrmArray(KVariantArray* values, KVariantArray* setTypes, unsigned int expectedCount,
                         const char* path, unsigned int pathSize, const unsigned int* start, const unsigned int* end,
                         unsigned int channelCount, unsigned char clear, unsigned int subscriberId) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return getPrmArrayFast(values, setTypes, expectedCount, fast, start, end, levels, clear, subscriberId);
}

// ------------------------------------------------------------- change queries

kerr_t Root::isChangedFast(unsigned int* changed, const unsigned int* fast, const unsigned int* channel,
                           unsigned int levels, unsigned char clear, unsigned int subscriberId) {
    // Levels 0 asks about the whole root and needs no vectors.
    if (levels && (!fast || !channel)) return MMS_E_NOT_FOUND;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    // Unlike in getPrmFast the area is needed even without clear, because these flags are the
    // answer itself.
    unsigned char* dirty = m_Subscribers.getTaskDirtyMem(subscriberId);
    if (!dirty) return MMS_E_ARG;
    T_FAST_ADDRESS address = {fast, channel, levels};
    return m_Top->isChanged(changed, address, 0, clear != 0, dirty, 0);
}

kerr_t Root::isChanged(unsigned int* changed, const char* path, unsigned int pathSize, const unsigned int* channel,
                       unsigned int channelCount, unsigned char clear, unsigned int subscriberId) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return isChangedFast(changed, fast, channel, levels, clear, subscriberId);
}

kerr_t Root::isImportedFast(unsigned int* imported, const unsigned int* fast, const unsigned int* channel,
                            unsigned int levels, unsigned char clear, unsigned int subscriberId) {
    if (levels && (!fast || !channel)) return MMS_E_NOT_FOUND;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    // Import marks are kept apart from the change flags asked for in isChangedFast, so clearing
    // one kind here does not answer for the other.
    unsigned char* flags = m_Subscribers.getTaskImportFlagMem(subscriberId);
    if (!flags) return MMS_E_ARG;
    T_FAST_ADDRESS address = {fast, channel, levels};
    return m_Top->isImported(imported, address, 0, clear != 0, m_Subscribers.getTaskImportSearcherMem(subscriberId),
                             flags, 0);
}

kerr_t Root::isImported(unsigned int* imported, const char* path, unsigned int pathSize, const unsigned int* channel,
                        unsigned int channelCount, unsigned char clear, unsigned int subscriberId) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return isImportedFast(imported, fast, channel, levels, clear, subscriberId);
}

// Wraps a search on node indices so that start and result are text. levels is the same variable
// that the search fills: it is read only after search has succeeded, and a search passed in must
// have set it by then.
template <class Search>
kerr_t Root::searchAsText(char* buffer, unsigned int bufferSize, const unsigned int* levels, bool withTop,
                          const char* start, unsigned int startSize, unsigned int startChannelCount, Search search) {
    unsigned int startFast[MMS_MAX_LEVELS] = {}, startLevels = 0;
    kerr_t rc = readyPath(startFast, &startLevels, start, startSize, startChannelCount);
    if (rc < 0) return rc;
    unsigned int fast[MMS_MAX_LEVELS] = {};
    rc = search(fast, startFast, startLevels);
    if (rc < 0) return rc;
    kerr_t text = cnvFastToStrAddr(buffer, bufferSize, fast, *levels, withTop);
    // An error in making the text wins; otherwise the caller gets the search's flags.
    return text < 0 ? text : rc;
}

// The change walk of a collection, here beside its one caller.

inline bool Collection::findParameterFlag(unsigned int* parameter, unsigned int* first, unsigned int* count,
                                          unsigned int rel) const {
    // Finds the parameter whose run of flags holds rel, counted from the start of the element.
    // With first flag 4 and 3 elements it answers for rel 4 to 6. The lower bound is tested first,
    // so the subtraction cannot wrap, and the outputs are written only on success.
    for (unsigned int i = 0, n = m_Parameters.getNum(); i < n; ++i) {
        const Parameter* p = parameterAt(i);
        const unsigned int start = p->dirtyInfo().offset;
        if (rel < start || rel - start >= p->arraySize()) continue;
        *parameter = i;
        *first = start;
        *count = p->arraySize();
        return true;
    }
    return false;
}

// Places a walk just behind a start address, or at flag 0 when there is none. False means that the
// start is not an existing parameter element; the walk is half filled then and must not be used,
// and the caller takes the walk down the tree.
inline bool Collection::enterChangeWalk(ChangeWalk* walk, const unsigned int* startFast,
                                        const unsigned int* startChannel, unsigned int startLevels) const {
    unsigned int level = 0;
    walk->path[0] = this;
    walk->bases[0] = 0;
    walk->level = 0;
    walk->from = 0;
    // No parameter is remembered yet, so nextChangedPrm has to look up the first flag it meets.
    walk->in = nullptr;
    if (!startLevels) return true;
    if (!startFast || !startChannel || startLevels > MMS_MAX_LEVELS) return false;
    for (;;) {
        const Collection* c = walk->path[level];
        const unsigned int child = startFast[level], element = startChannel[level];
        if (const Parameter* p = c->childParameter(child)) {
            if (level + 1 != startLevels || element >= p->arraySize()) return false;
            walk->level = level;
            // One past the start's own flag. With the collection element at 10, the parameter's
            // flags from 4 and element 2, the start is flag 16 and the walk goes on from 17.
            walk->from = walk->bases[level] + p->dirtyInfo().offset + element + 1;
            return true;
        }
        const Collection* next = c->childCollection(child);
        if (!next || element >= next->m_ArraySize || level + 1 >= startLevels) return false;
        walk->nodes[level] = child;
        walk->elements[level] = element;
        // First flag of the chosen element, which is also its summary bit. Everything below is
        // counted from this base.
        walk->bases[level + 1] = advance(walk->bases[level], next->m_DirtyInfo, element);
        walk->path[++level] = next;
    }
}

// Runs over the set flags in rising order and works back from a flag's number to the node it
// belongs to. Every collection element owns a block of flags that opens with its summary bit; the
// walk keeps the path of blocks it is in, so a near flag needs no search from the top.
inline kerr_t Collection::nextChangedPrm(ChangeWalk* walk, unsigned int* nodeIndices, unsigned int* arrayIndices,
                                         unsigned int* levelOut, bool clear, unsigned char* dirtyArea,
                                         const TaskItemList::_T_APP_INFO* reader, const TaskItemList& list) const {
    if (__builtin_expect(!nodeIndices || !arrayIndices || !levelOut, 0)) return MMS_E_ARG;
    // Flag 0 is the summary bit of the top. When it is clear nothing below counts as changed, and
    // the area is not searched.
    if (__builtin_expect(!dirtyArea || !CommonFunction::isDirty(dirtyArea, 0), 0)) return 0;
    const Collection** path = walk->path;
    unsigned int* bases = walk->bases;
    unsigned int* nodes = walk->nodes;
    unsigned int* elements = walk->elements;
    unsigned int level = walk->level;
    unsigned int from = walk->from;
    unsigned int i = 0, first = 0, count = 0, b = 0;
    const unsigned int bytes = list.getDirtyMemSize();
    // Held in 64 bits, since eight flags for each byte can exceed a 32-bit number.
    const unsigned long long flagCount = (unsigned long long)bytes * 8;
    while (from < flagCount) {
        // The expected outcomes lay the common step out as one straight run.
        if (__builtin_expect(!TaskItemList::nearDirtyBit(dirtyArea, bytes, from, &b), 0))
            b = list.nextDirtyBit(dirtyArea, list.readingIndex(reader), from);
    placed:
        // Both searches answer with a number at or past the end when no set flag is left.
        if (__builtin_expect(b >= flagCount, 0)) break;
        from = b + 1;  // unless an element is passed over whole
        if (__builtin_expect(level > 0, 1)) {
            // The common steps first: a parameter flag of the element the
            // walk is in, and the summary bit of the element after it (set,
            // as it was found), which the walk enters.
            const Collection* c = path[level];
            const unsigned int rel = b - bases[level], size = c->m_DirtyInfo.size;
            // The summary bit of the element the walk is in names no parameter; the search goes on
            // behind it.
            if (__builtin_expect(rel == 0, 0)) continue;
            if (rel < size) {
                // One unsigned comparison covers both bounds of the remembered parameter. With
                // first 4 and count 3, rel 6 gives 2 and fits, while rel 3 wraps to a huge number
                // and fails.
                if (__builtin_expect(c == walk->in && rel - walk->first < walk->count, 1)) {
                    i = walk->node;
                    first = walk->first;
                    count = walk->count;
                    goto found;
                }
                if (c->findParameterFlag(&i, &first, &count, rel)) goto found;
            } else if (rel == size && elements[level - 1] + 1 < c->m_ArraySize) {
                // A flag exactly one block further is the summary bit of the next element. The
                // node is the same, so just the element index and the base move, without any
                // division.
                ++elements[level - 1];
                bases[level] = b;
                // The element's first set flag is most often in the word of
                // its summary bit: the same search as at the top, in one word.
                const unsigned long long at = (unsigned long long)(from >> 6) * 8;
                // If from has reached a multiple of 64, the word of the summary bit is used up.
                // The second test keeps the 8-byte read inside the area.
                if ((from & 63) && at + 8 <= bytes) {
                    uint64_t word;
                    memcpy(&word, dirtyArea + at, 8);
                    // Flag 0 is the highest bit of the first byte, so after the byte swap the
                    // leading zeros give the flag's place in its word. The mask removes flags
                    // before from. For from 70 the word starts at flag 64; if 9 zeros lead, the
                    // next flag is 73.
                    word = __builtin_bswap64(word) & (~0ull >> (from & 63));
                    if (word) {
                        b = (from & ~63u) + (unsigned int)__builtin_clzll(word);
                        goto placed;
                    }
                }
                continue;
            }
        } else if (b == 0) {
            continue;  // the top's summary bit
        }
        // Up to the element that holds b; the element left last at that
        // level lets a near sibling be found without a division.
        const Collection* left = nullptr;
        unsigned int leftBase = 0;
        // Leaves the blocks that do not contain b. The loop stops at the top at the latest, whose
        // block holds the whole area.
        while (level > 0 && b - bases[level] >= path[level]->m_DirtyInfo.size) {
            left = path[level];
            leftBase = bases[level];
            --level;
        }
        for (;;) {
            const Collection* c = path[level];
            const unsigned int rel = b - bases[level];
            // Leaves the inner loop only; the outer one searches on from the flag after b.
            if (rel == 0) break;  // a summary bit
            if (left) {
                const Collection* sibling = left;
                // Tried on the first turn alone: further down, the element left behind says
                // nothing about b.
                left = nullptr;
                const unsigned int size = sibling->m_DirtyInfo.size;
                unsigned int e = elements[level], elementBase = leftBase;
                // Within eight blocks of the old element a few subtractions do; farther away the
                // division below is used. With size 10, old base 40, element 3 and flag 62, two
                // steps lead to base 60, element 5. The product is 64-bit so that it cannot wrap.
                if ((unsigned long long)(b - elementBase) < 8ull * size) {
                    while (b - elementBase >= size) {
                        elementBase += size;
                        ++e;
                    }
                    // Past the last element the flag lies in some other node, and the general
                    // search below takes over.
                    if (e < sibling->m_ArraySize) {
                        // A clear summary bit means that the element counts as unchanged, even if
                        // flags below it are still set.
                        if (!CommonFunction::isDirty(dirtyArea, elementBase)) {
                            from = elementBase + size;  // passed over whole
                            break;
                        }
                        elements[level] = e;
                        ++level;
                        path[level] = sibling;
                        bases[level] = elementBase;
                        continue;
                    }
                }
            }
            if (c->findParameterFlag(&i, &first, &count, rel)) goto found;
            const Collection* down = nullptr;
            unsigned int e = 0;
            for (unsigned int i = 0, n = c->m_Collections.getNum(); i < n && !down; ++i) {
                const Collection* cc = c->collectionAt(i);
                const unsigned int first = cc->m_DirtyInfo.offset, size = cc->m_DirtyInfo.size;
                // The order of the tests matters: rel is at least first before the subtraction,
                // and size is not 0 before the division. A collection without flags is passed over
                // this way.
                if (rel < first || size == 0 || (rel - first) / size >= cc->m_ArraySize) continue;
                e = (rel - first) / size;
                down = cc;
                // Node indices count the parameters first and the collections after them. With 5
                // parameters the second collection is node 6, the number childCollection is given
                // in an address.
                nodes[level] = c->m_Parameters.getNum() + i;
            }
            if (!down || level > MMS_MAX_LEVELS) break;  // no flag of a node
            const unsigned int elementBase = advance(bases[level], down->m_DirtyInfo, e);
            if (!CommonFunction::isDirty(dirtyArea, elementBase)) {
                // The element is passed over with everything below it.
                unsigned long long after = (unsigned long long)elementBase + down->m_DirtyInfo.size;
                // A sum beyond 32 bits is held at the largest value, as a wrapped one would send
                // the walk back to flags already passed.
                from = after > 0xFFFFFFFFull ? 0xFFFFFFFFu : (unsigned int)after;
                break;
            }
            // The element is entered and the loop repeats one level down, until a parameter claims
            // the flag.
            elements[level] = e;
            ++level;
            path[level] = down;
            bases[level] = elementBase;
        }
    }
    walk->level = level;
    walk->from = from;
    return 0;
found:
    // Parameter i's element at the level the walk is in. Element by element:
    // a call to copy the one or two of a usual tree would cost more than the
    // copy.
    for (unsigned int k = 0; k < level; ++k) {
        nodeIndices[k] = nodes[k];
        arrayIndices[k] = elements[k];
        // Keeps the compiler from turning this loop into the very call that the comment above
        // wants to avoid. It emits no instruction of its own.
        __asm__ volatile("" ::: "memory");
    }
    // With base 60, first 4 and flag 66 this is element 2, the reverse of the sum in
    // enterChangeWalk.
    const unsigned int element = b - bases[level] - first;
    // A parameter's number is its node index without any shift. The out vectors need room for
    // level + 1 entries; this is not checked here, the caller vouches for it by comparing its
    // capacity with the tree's depth.
    nodeIndices[level] = i;
    arrayIndices[level] = element;
    *levelOut = level + 1;
    // What is kept from here on lets the next call recognise this element as its start and try the
    // same parameter first.
    walk->level = level;
    walk->from = from;
    walk->node = i;
    walk->element = element;
    walk->in = path[level];
    walk->first = first;
    walk->count = count;
    kerr_t rc = MMS_FOUND;
    if (clear) rc |= CommonFunction::dirtyFlagController(dirtyArea, b, 0);
    if (rc & MMS_CHANGED) {
        // Goes from the parameter's collection up to the top, so a summary bit is looked at after
        // the level below it is settled. The k-- > 0 form includes level 0 without letting the
        // unsigned counter run below it.
        for (unsigned int k = level + 1; k-- > 0;) path[k]->clearSummaryBit(rc, dirtyArea, bases[k]);
    }
    return rc;
}

kerr_t Root::getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                   unsigned int maxLevels, const unsigned int* startFast,
                                   const unsigned int* startChannel, unsigned int startLevels, unsigned char clear,
                                   unsigned int subscriberId) {
    if (__builtin_expect(!fast || !channel || !levels, 0)) return MMS_E_ARG;
    if (__builtin_expect(startLevels && (!startFast || !startChannel), 0)) return MMS_E_NOT_FOUND;
    if (__builtin_expect(!isReady() || !m_Top, 0)) return MMS_E_STATE;
    // The skip index only for a search beyond the near words.
    const TaskItemList::_T_APP_INFO* reader = nullptr;
    unsigned char* dirty = m_Subscribers.getTaskReadingArea(subscriberId, &reader);
    if (__builtin_expect(!dirty, 0)) return MMS_E_ARG;
    unsigned int capacity = std::min(maxLevels, MMS_MAX_LEVELS);
    // The common walk, from the start or on from a parameter element, goes
    // through the skip index; any other start takes the walk down the tree.
    if (__builtin_expect(!m_Depth, 0)) m_Depth = m_Top->getDepth();
    // nextChangedPrm does not check the room in the out vectors, so it is used only if they can
    // hold the deepest address of the tree. A caller with shorter vectors gets the walk below,
    // which is told the capacity.
    if (__builtin_expect(capacity >= m_Depth, 1)) {
        // A walk that goes on from the element this thread's last walk found
        // in this root goes on from where that one stopped.
        ChangeWalkCursor& cursor = t_ChangeWalk;
        // A search from the beginning has startLevels 0 and is never a resumed one. Root and shape
        // are compared before foundAt, so a walk over another tree is not looked into.
        const bool resumed = cursor.holds && cursor.root == this && cursor.shape == m_Shape && startLevels &&
                             cursor.walk.foundAt(startFast, startChannel, startLevels);
        // For a resumed walk enterChangeWalk is not called, which would overwrite the remembered
        // place. In both cases the start vectors are read before any result is written, so a
        // caller may pass the same arrays for start and result.
        if (__builtin_expect(resumed, 1) ||
            m_Top->enterChangeWalk(&cursor.walk, startFast, startChannel, startLevels)) {
            kerr_t rc = m_Top->nextChangedPrm(&cursor.walk, fast, channel, levels, clear != 0, dirty, reader,
                                              m_Subscribers);
            if (__builtin_expect(rc >= 0 && (rc & MMS_FOUND), 1)) {
                // A resumed walk's root and shape are the ones kept.
                if (!resumed) {
                    cursor.root = this;
                    cursor.shape = m_Shape;
                    cursor.holds = true;
                }
            } else {
                // A walk that came to its end is not resumed; the next call has its start placed
                // anew.
                cursor.holds = false;
            }
            return foundOrNoItem(rc);
        }
        cursor.holds = false;  // the walk placed by enterChangeWalk is not one of a find
    }
    // Taken for short out vectors, or for a start that is no parameter element, such as a
    // collection or an index past the end of an array.
    return walkAfter(startFast, startChannel, startLevels, [&](const T_FAST_ADDRESS* after) {
        return m_Top->getChangedPrmAddr(fast, channel, levels, capacity, after, 0, clear != 0, dirty, 0);
    });
}

kerr_t Root::getChangedPrmAddr(char* buffer, unsigned int bufferSize, unsigned int* channel, unsigned int* levels,
                               unsigned int maxLevels, const char* start, unsigned int startSize,
                               const unsigned int* startChannel, unsigned int startChannelCount, unsigned char clear,
                               unsigned int subscriberId, bool withTop) {
    return searchAsText(buffer, bufferSize, levels, withTop, start, startSize, startChannelCount,
                        [&](unsigned int* fast, const unsigned int* startFast, unsigned int startLevels) {
                            return getChangedPrmAddrFast(fast, channel, levels, maxLevels, startFast, startChannel,
                                                         startLevels, clear, subscriberId);
                        });
}

// Searches the channels of one node: the node indices are fixed by the caller and only array
// indices are returned.
kerr_t Root::getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int maxCount,
                                 const unsigned int* fast, const unsigned int* channelVector, unsigned int levels,
                                 unsigned char clear, unsigned int subscriberId) {
    if (!channel || !count) return MMS_E_ARG;
    if (!fast || levels == 0) return MMS_E_NOT_FOUND;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    unsigned char* dirty = m_Subscribers.getTaskDirtyMem(subscriberId);
    if (!dirty) return MMS_E_ARG;
    unsigned int from[MMS_MAX_LEVELS] = {};
    unsigned int n = std::min(levels, MMS_MAX_LEVELS);
    // A given channel vector is where the search starts, after its last
    // index; without one the search starts at the first channel.
    if (channelVector) memcpy(from, channelVector, n * sizeof(unsigned int));
    T_FAST_ADDRESS address = {fast, from, n};
    unsigned int capacity = std::min(maxCount, MMS_MAX_LEVELS);
    // The last argument tells a start of zeros from no start. With the vector {0} given, the
    // search begins after channel 0 and can find 1 at the earliest; without a vector channel 0
    // itself can be found.
    return foundOrNoItem(
        m_Top->getChangedPrmCh(channel, count, capacity, address, 0, clear != 0, dirty, 0, channelVector != nullptr));
}

kerr_t Root::getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int maxCount, const char* path,
                             unsigned int pathSize, const unsigned int* channelVector, unsigned int channelCount,
                             unsigned char clear, unsigned int subscriberId) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    // Without a start vector the search begins at the first channel, so
    // there is no count of start indices to check.
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelVector != nullptr ? channelCount : MMS_MAX_LEVELS);
    if (rc < 0) return rc;
    return getChangedPrmChFast(channel, count, maxCount, fast, channelVector, levels, clear, subscriberId);
}

// The counterpart of getChangedPrmAddrFast for import marks: it answers with collections, not
// parameters, and goes down the tree from the start on each call, without a remembered place.
kerr_t Root::getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                           unsigned int maxLevels, const unsigned int* startFast,
                                           const unsigned int* startChannel, unsigned int startLevels,
                                           unsigned char clear, unsigned int subscriberId) {
    if (!fast || !channel || !levels) return MMS_E_ARG;
    if (startLevels && (!startFast || !startChannel)) return MMS_E_NOT_FOUND;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    unsigned char* flags = m_Subscribers.getTaskImportFlagMem(subscriberId);
    if (!flags) return MMS_E_ARG;
    unsigned int capacity = std::min(maxLevels, MMS_MAX_LEVELS);
    unsigned char* searcher = m_Subscribers.getTaskImportSearcherMem(subscriberId);
    // walkAfter copies the start first, so the same arrays may serve as start and result when a
    // caller loops over the imported collections.
    return walkAfter(startFast, startChannel, startLevels, [&](const T_FAST_ADDRESS* after) {
        return m_Top->getImportedCollectionAddr(fast, channel, levels, capacity, after, 0, clear != 0, searcher, flags,
                                                0);
    });
}

kerr_t Root::getImportedCollectionAddr(char* buffer, unsigned int bufferSize, unsigned int* channel,
                                       unsigned int* levels, unsigned int maxLevels, const char* start,
                                       unsigned int startSize, const unsigned int* startChannel,
                                       unsigned int startChannelCount, unsigned char clear,
                                       unsigned int subscriberId, bool withTop) {
    // searchAsText reads levels after the lambda has filled it, so the pointer passed to both must
    // be the same.
    return searchAsText(buffer, bufferSize, levels, withTop, start, startSize, startChannelCount,
                        [&](unsigned int* fast, const unsigned int* startFast, unsigned int startLevels) {
                            return getImportedCollectionAddrFast(fast, channel, levels, maxLevels, startFast,
                                                                 startChannel, startLevels, clear, subscriberId);
                        });
}

}  // namespace MMS
