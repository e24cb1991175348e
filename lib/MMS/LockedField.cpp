// LockedField: every operation under the mutex in its mode, forwarded to the
// base; compiled here for the two bases.
#include "MMS/LockedField.h"

#include <string.h>

#include <type_traits>

#include "MMS/Field.h"
#include "MMS/FastWrite_p.h"
#include "MMS/FieldShared_p.h"
#include "MMS/LinkField.h"
#include "MMS/MMSMutex.h"
#include "MMS/MMSStatus.h"

namespace MMS {

// Puts a field's calls behind a mutex while the wrapped base does the work, in a mode that follows
// what the call touches: control and write for structure and subscriptions, control for look-ups,
// get for reading values and change marks, set for writing values. A lock lives inside one method
// and ends at its return, so nothing is held between two calls. Single-value writes have a path of
// their own: setPrmFast tries for a free store lock, and writeLocked does the write when that
// fails. This path needs the mutex as its concrete type, which the cast here yields, or null for
// another kind.
DeviceControl::MMSMutex* storeMutexOf(IMutex* mutex) { return dynamic_cast<DeviceControl::MMSMutex*>(mutex); }

namespace {

// The write lock of the store mutex for one call, taken inline, with the
// task's key fetched once for the lock and the unlock, and given back on the
// lock it was taken on. Like MutexLock, a lock that cannot be taken does not
// stop the call.
class StoreWriteLock {
public:
    // The status of setPrmLock is dropped because the destructor goes by m_Taken alone. m_Taken
    // has no initialiser, so setPrmLock has to store a value there on failure as well, null when
    // no lock was taken.
    __attribute__((always_inline)) explicit StoreWriteLock(DeviceControl::MMSMutex* mutex)
        : m_Key(DeviceControl::MMSMutex::taskKey()) {
        (void)mutex->setPrmLock(m_Key, &m_Taken);
    }
    // Runs after the return expression of the enclosing scope has been evaluated, so the base's
    // whole write is still covered. A null m_Taken means that the write went on without the lock,
    // and then there is nothing to give back.
    __attribute__((always_inline)) ~StoreWriteLock() {
        if (m_Taken) DeviceControl::MMSMutex::releaseTaken(m_Taken, m_Key);
    }
    // A copy would carry the same m_Taken and give one lock back twice.
    StoreWriteLock(const StoreWriteLock&) = delete;
    StoreWriteLock& operator=(const StoreWriteLock&) = delete;

private:
    // Const, so the unlock cannot run with another key than the one the lock was taken with.
    const unsigned long long m_Key;
    // The semaphore that setPrmLock took. releaseTaken is static and works on this pointer, which
    // is why the mutex itself is not kept in the object.
    DeviceControl::PrmSemaphore* m_Taken;
};

}  // namespace

// Hands out the base's trigger without touching the mutex; the lock modes used below say nothing
// about what the caller does with the pointer.
template <class BaseT>
IEventFlagTrigger* LockedField<BaseT>::getEventTrigger() { return m_Base.getEventTrigger(); }

// Returns the very object that the MutexLock guards here are built on. Two fields that return the
// same pointer share their locking, which matters for copyPrm between fields: the destination must
// not use the source's mutex.
template <class BaseT>
IMutex* LockedField<BaseT>::getMutex() { return m_Mutex; }

// Forwarded without a lock, unlike getRootStatus, which names a root and takes the control mode
// for it.
template <class BaseT>
kerr_t LockedField<BaseT>::getStatus(unsigned char* status) { return m_Base.getStatus(status); }

template <class BaseT>
kerr_t LockedField<BaseT>::getRootStatus(const char* root, unsigned char* status) {
    // The guard is a named local, so it lives until the base has produced the return value. An
    // unnamed temporary would be destroyed at the end of this statement, and the base call below
    // would run unlocked.
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootStatus(root, status);
}

// startBuild, linkBuild and finishBuild lock one call each. The mutex is free between them, so
// other tasks can enter the field while a build is still in progress; what they find then is
// decided by the base's own state and not by this lock.
template <class BaseT>
kerr_t LockedField<BaseT>::startBuild() {
    // Control and write together: holders of the read lock are kept out as well as other control
    // calls, since a build changes what both rely on.
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.startBuild();
}

// The setDefaults choice is passed on unchanged here and again in finishBuild; this layer does not
// remember it from one stage to the next, so the caller gives it both times.
template <class BaseT>
kerr_t LockedField<BaseT>::linkBuild(unsigned char setDefaults) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkBuild(setDefaults);
}

template <class BaseT>
kerr_t LockedField<BaseT>::finishBuild(unsigned char setDefaults) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.finishBuild(setDefaults);
}

// The three counts are forwarded unchecked. A zero or oversized count is answered by the base, and
// its status comes back as it is.
template <class BaseT>
kerr_t LockedField<BaseT>::createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,
                         unsigned int stringBytes) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.createRoot(root, topName, collections, parameters, stringBytes);
}

// Takes a sharedRootInfo such as shareRoot fills in. The lock taken here is this field's own; the
// field that filled info is not locked by this call.
template <class BaseT>
kerr_t LockedField<BaseT>::addRoot(const char* root, const sharedRootInfo& info) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addRoot(root, info);
}

// Same arguments as recoveryRoot, so the two are easily confused at a call site: both compile with
// the same values, and just the base method they reach differs.
template <class BaseT>
kerr_t LockedField<BaseT>::jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.jointRoot(root, info, joinMode);
}

// The write part of the lock keeps value readers and writers out while the root goes away.
// Pointers or addresses that a caller obtained in earlier calls are not covered, since their locks
// ended with those calls.
template <class BaseT>
kerr_t LockedField<BaseT>::destroyRoot(const char* root) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.destroyRoot(root);
}

// The one forwarding method that rejects an argument by itself before the base sees it. The
// subscriberId registered here is the number later passed to the change queries, exports and reads
// that take one.
template <class BaseT>
kerr_t LockedField<BaseT>::subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount, bool raiseAll) {
    MutexLock lock(m_Mutex, kControlWrite);
    // Reserved for the link field's own subscription.
    if (subscriberId == 0xFFFFFFFFu) return MMS_E_ARG;
    // Reached for ids from 0 to 0xFFFFFFFE. With 0xFFFFFFFF the method has already returned
    // MMS_E_ARG, and the guard gives the lock back on that way out too.
    return m_Base.subscribe(mask, subscriberId, areaCount, raiseAll);
}

// Needs the write part as well: calls that work on a subscriber's change marks run in get mode,
// and the write lock keeps them out while the subscription is removed.
template <class BaseT>
kerr_t LockedField<BaseT>::unsubscribe(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.unsubscribe(subscriberId);
}

// The notifier travels as void*, so the compiler cannot check its type. The caller has to pass
// exactly the kind of object that the base expects behind this pointer.
template <class BaseT>
kerr_t LockedField<BaseT>::attachOrderedNotify(const char* root, void* notifier) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.attachOrderedNotify(root, notifier);
}

// Uses the control mode without the write part, the same mode as getDescName. A change of the mode
// in one of the two has to be weighed against the other.
template <class BaseT>
kerr_t LockedField<BaseT>::setDescName(const char* root, const char* name) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.setDescName(root, name);
}

template <class BaseT>
kerr_t LockedField<BaseT>::setDescVersion(const char* root, const char* version) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.setDescVersion(root, version);
}

// Sets the pattern for the paired methods below: the form ending in Fast takes the node address as
// an array of numbers with levels entries, the other form takes a text path with pathSize. Both
// use the same lock mode, so a change of mode has to be made in both.
template <class BaseT>
kerr_t LockedField<BaseT>::addCollectionFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                                const char* name, unsigned int arraySize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addCollectionFast(index, root, fast, levels, name, arraySize);
}

// The path is resolved by the base inside the lock, in the same step as the insertion. Converting
// it first with cnvStrToFastAddr and then calling addCollectionFast would be two locked steps, and
// the structure could change between them.
template <class BaseT>
kerr_t LockedField<BaseT>::addCollection(unsigned int* index, const char* root, const char* path, unsigned int pathSize,
                            const char* name, unsigned int arraySize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addCollection(index, root, path, pathSize, name, arraySize);
}

// The five KVariant pointers follow in the order minimum, maximum, default, step, nominal. They
// share one type, so swapped arguments compile without a warning; the order here has to match the
// base's signature.
template <class BaseT>
kerr_t LockedField<BaseT>::addPrmFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                         const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                         const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,
                         const char* unit, unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addPrmFast(index, root, fast, levels, name, arraySize, type, minimum, maximum, def, step, nominal,
                             unit, unitSize, scaling, kind);
}

// After the address the argument order is the same as in addPrmFast. Note unitSize beside unit:
// the length of the unit text is given by the caller and not measured here.
template <class BaseT>
kerr_t LockedField<BaseT>::addPrm(unsigned int* index, const char* root, const char* path, unsigned int pathSize, const char* name,
                     unsigned int arraySize, unsigned int type, const KVariant* minimum, const KVariant* maximum,
                     const KVariant* def, const KVariant* step, const KVariant* nominal, const char* unit,
                     unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addPrm(index, root, path, pathSize, name, arraySize, type, minimum, maximum, def, step, nominal, unit,
                         unitSize, scaling, kind);
}

// Deleting takes the same mode as adding. A caller that holds number addresses from before should
// convert them again afterwards, as this layer keeps no record of addresses it has handed out.
template <class BaseT>
kerr_t LockedField<BaseT>::delCollectionFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delCollectionFast(root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::delCollection(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delCollection(root, path, pathSize);
}

// Parameters and collections have separate delete calls, and this layer does not look at what kind
// of node the address names; a mismatch is left to the base's status.
template <class BaseT>
kerr_t LockedField<BaseT>::delPrmFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delPrmFast(root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::delPrm(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delPrm(root, path, pathSize);
}

// Copies a root into another field. The get lock on this field is held across the whole of
// _copyPrm, that is, while the destination takes its own lock and stores the values. Two locks are
// then held at once, source first and destination second, so two copies running in opposite
// directions would take them in opposite order.
template <class BaseT>
kerr_t LockedField<BaseT>::copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot, unsigned char copyMode,
                      unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return _copyPrm(sourceRoot, destination, destinationRoot, copyMode, writerId);
}

// Copies between two roots of this field. The first base call fills info from the source root, the
// second writes it to the destination root, and one guard covers both.
template <class BaseT>
kerr_t LockedField<BaseT>::copyPrm(const char* sourceRoot, const char* destinationRoot, unsigned char copyMode,
                      unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    if (sameRootName(sourceRoot, destinationRoot)) return MMS_E_ARG;
    sharedRootInfo info;
    kerr_t rc = m_Base.copyPrm(&info, sourceRoot);
    if (rc < 0) return rc;
    // The base's own copyDstPrm: this call already holds the lock.
    return m_Base.copyDstPrm(destinationRoot, info, copyMode, writerId);
}

// Conversions read the structure and no values, so the control mode is enough. The capacity
// argument tells the base how many entries fast can hold, while levels receives how many are in
// use.
template <class BaseT>
kerr_t LockedField<BaseT>::cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                               const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvStrToFastAddr(fast, levels, capacity, root, path, pathSize);
}

// textSize is the room in text; getStrAddrSize with the same address and the same withTop asks the
// base for the size of the text.
template <class BaseT>
kerr_t LockedField<BaseT>::cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                               unsigned int levels, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvFastToStrAddr(text, textSize, root, fast, levels, withTop);
}

// The reverse is cnvFastToScalarAddr. Both run under their own lock, so a number kept from one
// call and used in the other refers to the structure at the time of each call.
template <class BaseT>
kerr_t LockedField<BaseT>::cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                                  unsigned int scalar) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvScalarToFastAddr(fast, levels, capacity, root, scalar);
}

template <class BaseT>
kerr_t LockedField<BaseT>::cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                                  unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvFastToScalarAddr(scalar, root, fast, levels);
}

// Gives a channel array besides the address, which the scalar conversion above does not. The one
// capacity goes with both arrays, so fast and channel need room for that many entries each.
template <class BaseT>
kerr_t LockedField<BaseT>::cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                    unsigned int capacity, const char* root, unsigned int prmIndex) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvPrmIndexToFastAddr(fast, channel, levels, capacity, root, prmIndex);
}

template <class BaseT>
kerr_t LockedField<BaseT>::cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                   unsigned int capacity, const char* root, unsigned int prmIndex, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvPrmIndexToStrAddr(text, textSize, channel, levels, capacity, root, prmIndex, withTop);
}

// Runs in get mode like the reads that take a subscriberId, not in set mode, although it is named
// after setting.
template <class BaseT>
kerr_t LockedField<BaseT>::exchangeSettingDirtyArea(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exchangeSettingDirtyArea(subscriberId);
}

template <class BaseT>
kerr_t LockedField<BaseT>::exchangeGettingDirtyArea(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exchangeGettingDirtyArea(subscriberId);
}

// Takes the data as const, where importDataFast takes a writable buffer. A caller that needs its
// bytes unchanged, or has them in read-only memory, has to use this form.
template <class BaseT>
kerr_t LockedField<BaseT>::importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,
                                            unsigned int filterSize, const char* root, const unsigned int* fast,
                                            const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                                            unsigned char includeSelf, unsigned char notifyOptions,
                                            unsigned int writerId, const ISetChecker* checker) {
    // One set lock spans the whole import, so value readers see the field from before or after it
    // and not halfway through. It also means that a long import holds them up for its full length.
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataUsingMuchMemoryFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark,
                                                includeSelf, notifyOptions, writerId, checker);
}

// Text paths carry no level count, so the number of channel entries comes separately as
// channelCount; the form with a number address uses levels for both arrays.
template <class BaseT>
kerr_t LockedField<BaseT>::importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter,
                                        unsigned int filterSize, const char* root, const char* path,
                                        unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                                        unsigned char writerMark, unsigned char includeSelf,
                                        unsigned char notifyOptions, unsigned int writerId,
                                        const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataUsingMuchMemory(data, size, filter, filterSize, root, path, pathSize, channel, channelCount,
                                            writerMark, includeSelf, notifyOptions, writerId, checker);
}

// The data pointer is not const: the base is free to alter the buffer while it reads it. The
// caller should treat the contents as used up afterwards.
template <class BaseT>
kerr_t LockedField<BaseT>::importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                             const char* root, const unsigned int* fast, const unsigned int* channel,
                             unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                             unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark, includeSelf,
                                 notifyOptions, writerId, checker);
}

// The filter stays const even though the data is writable, so one filter can be kept for several
// imports while each import needs its own data buffer.
template <class BaseT>
kerr_t LockedField<BaseT>::importData(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,
                         const char* path, unsigned int pathSize, const unsigned int* channel,
                         unsigned int channelCount, unsigned char writerMark, unsigned char includeSelf,
                         unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importData(data, size, filter, filterSize, root, path, pathSize, channel, channelCount, writerMark,
                             includeSelf, notifyOptions, writerId, checker);
}

// Dump calls name neither a root nor an address, in contrast to the imports. What the dump applies
// to is therefore settled between the dump and the base.
template <class BaseT>
kerr_t LockedField<BaseT>::setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,
                                         unsigned int filterSize, unsigned char writerMark, unsigned char includeSelf,
                                         unsigned char notifyOptions, unsigned int writerId,
                                         const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDumpUsingMuchMemoryFast(dump, size, filterDump, filterSize, writerMark, includeSelf, notifyOptions,
                                             writerId, checker);
}

// The writable counterpart of the call above, with the same relation between the two as for the
// imports: here the dump buffer may be altered, the filter dump may not.
template <class BaseT>
kerr_t LockedField<BaseT>::setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,
                          unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                          unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDumpFast(dump, size, filterDump, filterSize, writerMark, includeSelf, notifyOptions, writerId,
                              checker);
}

// Writes one value in up to two attempts. With a store mutex and no checker it tries a lock that
// needs no waiting and a write that needs no further steps; if either is refused, writeLocked
// starts over from the original arguments. A write with a checker goes straight to writeLocked.
template <class BaseT>
kerr_t LockedField<BaseT>::setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                         unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                         unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                         const ISetChecker* checker) {
    // Decided while compiling: for LinkBase this block does not exist, and the method consists of
    // the call to writeLocked. writeAtOnce therefore has to be present in Base alone.
    if constexpr (std::is_same<BaseT, Base>::value) {
        // The common write, with no call but the wake-up: a free store lock
        // taken at once and an integer written at once (Base::writeAtOnce).
        // Anything else, and a lock with something to look at or wait for,
        // goes the whole way, with nothing done here.
        if (__builtin_expect(m_StoreMutex != nullptr && !checker, 1)) {
            // Kept in a local because the lock and both releases below have to use the same key.
            const unsigned long long key = DeviceControl::MMSMutex::knownTaskKey();
            // A null result means that the lock was not obtained at once. Nothing is held then, so
            // the block is left without a release.
            if (DeviceControl::PrmSemaphore* taken = m_StoreMutex->setPrmLockAtOnce(key)) {
                // Has no value until writeAtOnce returns true, and is read on that branch alone.
                kerr_t rc;
                // The return value says whether the write was dealt with here, and rc says how it
                // ended. True with a negative rc would still be final and is returned as it is;
                // false means that nothing was changed, so the same write can be done again below
                // without taking effect twice.
                if (__builtin_expect(m_Base.writeAtOnce(&rc, value, root, fast, channel, levels, writerMark,
                                                        includeSelf, limitOptions, notifyOptions, writerId),
                                     1)) {
                    // No guard object is used in this block, so each way out gives the lock back
                    // by hand. A further return added between the lock and this point needs its
                    // own release.
                    DeviceControl::MMSMutex::releaseTaken(taken, key);
                    return rc;
                }
                // Has to come before writeLocked, which takes the store lock itself and would
                // otherwise ask for a lock that this task still holds. Another task may write in
                // the gap, which does no harm to the result because writeLocked carries nothing
                // over from the first attempt.
                DeviceControl::MMSMutex::releaseTaken(taken, key);
            }
        }
    }
    // Receives all arguments unchanged, the checker included. This is the path for a busy lock, a
    // value that writeAtOnce refused, a write with a checker, a mutex of another kind, and the
    // link field.
    return writeLocked(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                       writerId, checker);
}

// Does the full write under a lock it takes itself, so it must be called with the lock free. Which
// lock is used depends on m_StoreMutex at run time; which write function is used depends on BaseT
// at compile time.
template <class BaseT>
kerr_t LockedField<BaseT>::writeLocked(const KVariant& value, const char* root, const unsigned int* fast,
                                       const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                                       unsigned char includeSelf, unsigned short limitOptions,
                                       unsigned char notifyOptions, unsigned int writerId,
                                       const ISetChecker* checker) {
    // The test is on the exact type, so a class derived from Base would take the else branch and
    // go through its own setPrmFast.
    if constexpr (std::is_same<BaseT, Base>::value) {
        // The whole write in this function (FastWrite_p.h).
        if (m_StoreMutex) {
            // The braces around this branch end the guard's life right after the return value is
            // formed. Its lock takes the place of a MutexLock in MODE_SET on the same mutex, so
            // the two must not be nested.
            StoreWriteLock lock(m_StoreMutex);
            return m_Base.writeFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions,
                                    notifyOptions, writerId, checker);
        }
        // Any other mutex: the same write, not compiled in here.
        MutexLock lock(m_Mutex, MutexLock::MODE_SET);
        // The qualified name calls Base's version directly, without virtual dispatch. writeFast
        // above and this call have to give the same results, since the caller cannot tell which
        // kind of mutex the field was given; a change to one belongs in the other.
        return m_Base.Base::setPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions,
                                       notifyOptions, writerId, checker);
    } else {
        // The link field has the same choice of lock but its write goes through the base's
        // setPrmFast in both cases, so whatever LinkBase does around a write is not bypassed.
        if (m_StoreMutex) {
            StoreWriteLock lock(m_StoreMutex);
            // The lock is already held when LinkBase starts, and it stays held for everything the
            // base does in this call, including the checker if one was given. Code reached from
            // here must not call back into a locking method of this field.
            return m_Base.setPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions,
                                     notifyOptions, writerId, checker);
        }
        // Reached when the cast to the store mutex gave null. The generic guard takes the set mode
        // through the IMutex interface instead.
        MutexLock lock(m_Mutex, MutexLock::MODE_SET);
        return m_Base.setPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions,
                                 notifyOptions, writerId, checker);
    }
}

// Has no quick attempt: the text path is resolved by the base under the lock. Code that writes the
// same parameter often can convert the path once and use setPrmFast, as long as the structure does
// not change in the meantime.
template <class BaseT>
kerr_t LockedField<BaseT>::setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                     const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                     unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                     unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrm(value, root, path, pathSize, channel, channelCount, writerMark, includeSelf, limitOptions,
                         notifyOptions, writerId, checker);
}

// start and end bound the channels to be written, and levels is the one length given for fast,
// start and end alike, so all three arrays need that many entries.
template <class BaseT>
kerr_t LockedField<BaseT>::setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                              const unsigned int* start, const unsigned int* end, unsigned int levels,
                              unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                              unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                              const ISetChecker* checker, unsigned int linkOptions) {
    // The array is written under one lock. A loop over setPrmFast would lock for each element and
    // let readers see a partly written range.
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrmArrayFast(values, root, fast, start, end, levels, writerMark, repeat, includeSelf, limitOptions,
                                  notifyOptions, writerId, checker, linkOptions);
}

// channelCount takes the place of levels as the length of start and end, because a text path does
// not tell how many channel entries belong to it.
template <class BaseT>
kerr_t LockedField<BaseT>::setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                          const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                          unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                          unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                          const ISetChecker* checker, unsigned int linkOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrmArray(values, root, path, pathSize, start, end, channelCount, writerMark, repeat, includeSelf,
                              limitOptions, notifyOptions, writerId, checker, linkOptions);
}

// Takes a writer mark and a writerId like other value writes, but no limit options, notify options
// or checker, so a checker used for ordinary writes is not consulted through this call.
template <class BaseT>
kerr_t LockedField<BaseT>::setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf,
                             unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDefaultPrms(root, writerMark, includeSelf, writerId);
}

// Runs in control mode and passes no writer mark, notify options or writerId. The result comes
// back through value, which is not const, so the caller should pass a copy if it still needs the
// original.
template <class BaseT>
kerr_t LockedField<BaseT>::checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                           unsigned short limitOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.checkPrmFast(value, root, fast, levels, limitOptions);
}

template <class BaseT>
kerr_t LockedField<BaseT>::checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                       unsigned short limitOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.checkPrm(value, root, path, pathSize, limitOptions);
}

// With clear set, the test and the clearing fall under one lock, so a write in set mode cannot
// slip in between and have its mark wiped unseen. Asking first and clearing in a second call would
// open that gap.
template <class BaseT>
kerr_t LockedField<BaseT>::isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                            const unsigned int* channel, unsigned int levels, unsigned char clear,
                            unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isChangedFast(changed, root, fast, channel, levels, clear, subscriberId);
}

template <class BaseT>
kerr_t LockedField<BaseT>::isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                        const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                        unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isChanged(changed, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

// Same arguments as isChangedFast but a separate question to the base, so clearing the one answer
// should not be taken to clear the other.
template <class BaseT>
kerr_t LockedField<BaseT>::isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                             const unsigned int* channel, unsigned int levels, unsigned char clear,
                             unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isImportedFast(imported, root, fast, channel, levels, clear, subscriberId);
}

template <class BaseT>
kerr_t LockedField<BaseT>::isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                         const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                         unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isImported(imported, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

// Attaching a plugin takes control and write, while the plugin look-ups further down take control
// alone. The pointer is passed on without a null test here.
template <class BaseT>
kerr_t LockedField<BaseT>::appendPluginFast(ILinkPlugin* plugin, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.appendPluginFast(plugin, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::appendPlugin(ILinkPlugin* plugin, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.appendPlugin(plugin, root, path, pathSize);
}

// The lock covers the removal itself. A plugin pointer that another task got earlier from
// getPlugin is still in that task's hands, so the plugin must not be destroyed before such users
// are done with it.
template <class BaseT>
kerr_t LockedField<BaseT>::removePluginFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.removePluginFast(root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::removePlugin(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.removePlugin(root, path, pathSize);
}

// The answer arrives through present, while the returned status says whether the question could be
// answered. Test the status first, since present need not have been set after an error.
template <class BaseT>
kerr_t LockedField<BaseT>::isPluginFast(unsigned char* present, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.isPluginFast(present, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::isPlugin(unsigned char* present, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.isPlugin(present, root, path, pathSize);
}

// The lock ends when the pointer has been handed out and does not cover its use. Calling isPlugin
// first brings no certainty either, as the plugin can be removed between the two calls.
template <class BaseT>
kerr_t LockedField<BaseT>::getPluginFast(ILinkPlugin** plugin, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPluginFast(plugin, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPlugin(ILinkPlugin** plugin, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPlugin(plugin, root, path, pathSize);
}

// A loop over the roots asks for the count once and then for a name per index, each under its own
// lock. If roots are added or removed meanwhile, the count no longer fits, so the loop has to
// handle an error from getRootIdentifier.
template <class BaseT>
kerr_t LockedField<BaseT>::getRootNum(unsigned int* count) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootNum(count);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getRootIdentifier(char* name, unsigned int n) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootIdentifier(name, n);
}

// Both counts come from one locked call and belong to the same structure. Taken separately through
// getColAddrNum and getPrmAddrNum they could stem from before and after a change.
template <class BaseT>
kerr_t LockedField<BaseT>::getNodeAddrNum(unsigned int* collections, unsigned int* parameters, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeAddrNum(collections, parameters, root);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getColAddrNum(unsigned int* collections, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getColAddrNum(collections, root);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmAddrNum(unsigned int* parameters, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAddrNum(parameters, root);
}

// No buffer size is passed, so neither this layer nor the base can limit the copy to the caller's
// room; the caller provides for the longest name the base can give.
template <class BaseT>
kerr_t LockedField<BaseT>::getDescName(char* name, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDescName(name, root);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getDescVersion(char* version, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDescVersion(version, root);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getDepth(unsigned int* depth, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDepth(depth, root);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmNum(unsigned int* count, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNum(count, root);
}

// Needs no address, so one buffer of this size can be set aside before a walk over many nodes. The
// withTop choice has to be the same as in the later conversions.
template <class BaseT>
kerr_t LockedField<BaseT>::getStrAddrMaxSize(unsigned int* size, const char* root, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getStrAddrMaxSize(size, root, withTop);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                             bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getStrAddrSize(size, root, fast, levels, withTop);
}

// A question about a subscriber's change state, hence get mode and not the control mode of the
// structure queries around it.
template <class BaseT>
kerr_t LockedField<BaseT>::getTransactionDirty(unsigned char* dirty, const char* root, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getTransactionDirty(dirty, root, subscriberId);
}

// Control mode, because the size is worked out from the structure, while the export itself reads
// values in get mode. Size and export are two locked calls: pass the same wholeArray to both, and
// be ready for the export to refuse the capacity if the structure has changed in between.
template <class BaseT>
kerr_t LockedField<BaseT>::getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                                    unsigned char wholeArray) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getExportDataSizeFast(size, root, fast, levels, wholeArray);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                                unsigned char wholeArray) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getExportDataSize(size, root, path, pathSize, wholeArray);
}

// Reading the values and clearing the marks happen under one lock. A value written after the
// export therefore keeps its new mark for the next one, instead of losing it without having been
// exported.
template <class BaseT>
kerr_t LockedField<BaseT>::exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                             const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                             unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                             unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exportDataFast(target, size, capacity, root, fast, channel, levels, wholeArray, clearChanged,
                                 byteOrder, subscriberId, clearImported, transactionByte);
}

// capacity is the room in target and size receives the length, so the two must not be mixed up:
// for a buffer of 256 bytes, capacity is 256 whatever size held before.
template <class BaseT>
kerr_t LockedField<BaseT>::exportData(void* target, unsigned int* size, unsigned int capacity, const char* root, const char* path,
                         unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                         unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                         unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exportData(target, size, capacity, root, path, pathSize, channel, channelCount, wholeArray,
                             clearChanged, byteOrder, subscriberId, clearImported, transactionByte);
}

// Takes no arguments for byte order or clearing, in contrast to getDumpFast, so one size serves
// whichever choice is made there.
template <class BaseT>
kerr_t LockedField<BaseT>::getDumpSizeFast(unsigned int* size) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDumpSizeFast(size);
}

// Like an export, but without a root, an address or a choice about the imported marks.
template <class BaseT>
kerr_t LockedField<BaseT>::getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                          unsigned char byteOrder, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getDumpFast(target, size, capacity, clearChanged, byteOrder, subscriberId);
}

// Value and writer mark are read under one lock, so the mark belongs to the write that stored this
// value. Two separate reads could pair a value with the mark of a later write.
template <class BaseT>
kerr_t LockedField<BaseT>::getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                         const unsigned int* channel, unsigned int levels, unsigned char clear,
                         unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmFast(value, writerMark, root, fast, channel, levels, clear, subscriberId);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path,
                     unsigned int pathSize, const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                     unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrm(value, writerMark, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

// writerMarkCount goes with the second array alone; the room for the values is carried by the
// KVariantArray itself or known to the base, as no count for it is passed here.
template <class BaseT>
kerr_t LockedField<BaseT>::getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                              const char* root, const unsigned int* fast, const unsigned int* start,
                              const unsigned int* end, unsigned int levels, unsigned char clear,
                              unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmArrayFast(values, writerMarks, writerMarkCount, root, fast, start, end, levels, clear,
                                  subscriberId);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                          const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                          const unsigned int* end, unsigned int channelCount, unsigned char clear,
                          unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmArray(values, writerMarks, writerMarkCount, root, path, pathSize, start, end, channelCount,
                              clear, subscriberId);
}

// start and startChannel tell the base where to begin looking. A walk over all changes is a series
// of calls with separate locks, so new writes may add marks while it runs, also behind the
// position already passed.
template <class BaseT>
kerr_t LockedField<BaseT>::getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                                const unsigned int* startChannel, unsigned int startChannelCount, unsigned char clear,
                                unsigned int subscriberId, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmAddr(text, textSize, channel, levels, capacity, root, start, startSize, startChannel,
                                    startChannelCount, clear, subscriberId, withTop);
}

// Two channel arrays with different roles: channel is written and has capacity entries of room,
// channelVector is read and has levels entries. Both are plain number pointers, and just the const
// on the second tells them apart.
template <class BaseT>
kerr_t LockedField<BaseT>::getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                                  const unsigned int* fast, const unsigned int* channelVector, unsigned int levels,
                                  unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmChFast(channel, count, capacity, root, fast, channelVector, levels, clear, subscriberId);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                              const char* path, unsigned int pathSize, const unsigned int* channelVector,
                              unsigned int channelCount, unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmCh(channel, count, capacity, root, path, pathSize, channelVector, channelCount, clear,
                                  subscriberId);
}

// Looks for collections where getChangedPrmAddr looks for parameters. Here levels is an output,
// and the length of the start address is given apart from it as startLevels.
template <class BaseT>
kerr_t LockedField<BaseT>::getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                            unsigned int capacity, const char* root, const unsigned int* startFast,
                                            const unsigned int* startChannel, unsigned int startLevels,
                                            unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getImportedCollectionAddrFast(fast, channel, levels, capacity, root, startFast, startChannel,
                                                startLevels, clear, subscriberId);
}

// Needs two buffers of different kinds: text with room for textSize characters and channel with
// room for capacity numbers.
template <class BaseT>
kerr_t LockedField<BaseT>::getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                        unsigned int capacity, const char* root, const char* start,
                                        unsigned int startSize, const unsigned int* startChannel,
                                        unsigned int startChannelCount, unsigned char clear, unsigned int subscriberId,
                                        bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getImportedCollectionAddr(text, textSize, channel, levels, capacity, root, start, startSize,
                                            startChannel, startChannelCount, clear, subscriberId, withTop);
}

// The count is meant for a loop over getChildNodeName. Each step locks anew, so a child can
// disappear before its position is reached, and the loop has to stop on an error.
template <class BaseT>
kerr_t LockedField<BaseT>::getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                     unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNumOfChildNodesFast(count, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getNumOfChildNodes(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNumOfChildNodes(count, root, path, pathSize);
}

// This query exists for number addresses alone; with a text path at hand, convert it first with
// cnvStrToFastAddr. As with getDescName, the room in name is not passed.
template <class BaseT>
kerr_t LockedField<BaseT>::getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeNameFast(name, root, fast, levels);
}

// position picks a child below the node that fast and levels name. It is an argument of its own,
// so levels does not count it.
template <class BaseT>
kerr_t LockedField<BaseT>::getChildNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels,
                                   unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getChildNodeNameFast(name, root, fast, levels, position);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                               unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getChildNodeName(name, root, path, pathSize, position);
}

// Node queries like this one and those that follow describe the structure and not the current
// values, so they need neither the get mode nor a subscriberId.
template <class BaseT>
kerr_t LockedField<BaseT>::getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                   unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeArraySizeFast(size, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeArraySize(size, root, path, pathSize);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                                  unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeCategoryFast(category, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getNodeCategory(unsigned char* category, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeCategory(category, root, path, pathSize);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getNodePrmNumFast(unsigned int* count, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodePrmNumFast(count, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getNodePrmNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodePrmNum(count, root, path, pathSize);
}

// Counts in another unit than getNodePrmNum, which has the same signature; a buffer sized with the
// one must not be used for the other.
template <class BaseT>
kerr_t LockedField<BaseT>::getNodeDirtyBitNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                                     unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDirtyBitNumFast(count, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getNodeDirtyBitNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDirtyBitNum(count, root, path, pathSize);
}

// The size refers to the node's data. For a buffer to export into, use getExportDataSize, which is
// a separate base call and also takes the wholeArray choice.
template <class BaseT>
kerr_t LockedField<BaseT>::getNodeDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDataSizeFast(size, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getNodeDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDataSize(size, root, path, pathSize);
}

// Fills the whole attribute structure in one locked call. The single queries below lock one by
// one, so a set of attributes that has to fit together should be fetched here.
template <class BaseT>
kerr_t LockedField<BaseT>::getPrmAttribFast(T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                               unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAttribFast(attributes, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmAttrib(T_PRM_ATTRIB* attributes, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAttrib(attributes, root, path, pathSize);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmTypeFast(type, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmType(type, root, path, pathSize);
}

// Minimum, maximum, step and nominal value take the node address alone, without a channel: one
// answer holds for all channels of the parameter.
template <class BaseT>
kerr_t LockedField<BaseT>::getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMinFast(value, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMin(value, root, path, pathSize);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMaxFast(value, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMax(value, root, path, pathSize);
}

// Unlike the minimum and maximum, the default takes a channel array as well, so the answer may
// differ from one channel to the next. It is still read in control mode, not in get mode like the
// current value.
template <class BaseT>
kerr_t LockedField<BaseT>::getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, const unsigned int* channel,
                            unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmDefFast(value, root, fast, channel, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                        const unsigned int* channel, unsigned int channelCount) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmDef(value, root, path, pathSize, channel, channelCount);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmStepFast(value, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmStep(value, root, path, pathSize);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNominalFast(value, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNominal(value, root, path, pathSize);
}

// Ask for this before getPrmUnit, which is given a bare buffer without its size. The two calls
// lock separately, so the size holds as long as the parameter is not replaced in between.
template <class BaseT>
kerr_t LockedField<BaseT>::getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitSizeFast(size, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitSize(size, root, path, pathSize);
}

// Writes into unit without knowing its room; the caller has to have provided at least what
// getPrmUnitSize reports.
template <class BaseT>
kerr_t LockedField<BaseT>::getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitFast(unit, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnit(unit, root, path, pathSize);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast,
                                unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmScalingFast(scaling, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmScaling(scaling, root, path, pathSize);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmKindFast(kind, root, fast, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmKind(kind, root, path, pathSize);
}

// Fills info for use with addRoot, jointRoot or recoveryRoot on a field. The lock protects the
// filling and ends before info is used, so the caller has to keep this root in place until the
// other field has taken it over.
template <class BaseT>
kerr_t LockedField<BaseT>::shareRootFast(sharedRootInfo* info, const char* root, const unsigned int* fast,
                            const unsigned int* channel, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.shareRootFast(info, root, fast, channel, levels);
}

template <class BaseT>
kerr_t LockedField<BaseT>::shareRoot(sharedRootInfo* info, const char* root, const char* path, unsigned int pathSize,
                        const unsigned int* channel, unsigned int channelCount) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.shareRoot(info, root, path, pathSize, channel, channelCount);
}

// Changes how a root is linked, hence control and write. The linker pointer is passed on without a
// null test, and the call says nothing about who owns it.
template <class BaseT>
kerr_t LockedField<BaseT>::setChannelLinker(const char* root, IChannelLinker* linker) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.setChannelLinker(root, linker);
}

// Differs from jointRoot in the base method alone; lock mode and arguments are the same.
template <class BaseT>
kerr_t LockedField<BaseT>::recoveryRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.recoveryRoot(root, info, joinMode);
}

// The receiving half of a copy between fields: _copyPrm of the source calls it on the destination,
// and it takes the destination's lock. A copy within one field must not come through here, because
// that call already holds the mutex.
template <class BaseT>
kerr_t LockedField<BaseT>::copyDstPrm(const char* root, const sharedRootInfo& info, unsigned char copyMode, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.copyDstPrm(root, info, copyMode, writerId);
}

// Takes no lock itself and relies on the public copyPrm to hold this field's get lock. It reads
// the source into info and lets the destination store it under a lock of its own.
template <class BaseT>
kerr_t LockedField<BaseT>::_copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot, unsigned char copyMode,
                       unsigned int writerId) {
    // Refused before the source is read, so a bad destination leaves nothing half done.
    if (!destination) return MMS_E_ARG;
    // IField has no copyDstPrm call that is used here, so the concrete class has to be found
    // first. The link field is tried before the plain one, and at most one of the two pointers
    // ends up set.
    LinkField* linkTarget = dynamic_cast<LinkField*>(destination);
    Field* target = linkTarget ? nullptr : dynamic_cast<Field*>(destination);
    // An IField of a third kind ends here with MMS_E_ARG. A new field class has to be added to the
    // casts above and to the choice in the return statement.
    if (!target && !linkTarget) return MMS_E_ARG;
    sharedRootInfo info;
    // Calls the base's two-argument copyPrm, which fills info, and not the public overloads, which
    // would lock again.
    kerr_t rc = m_Base.copyPrm(&info, sourceRoot);
    // Just negative codes are errors. A result of 0 or above lets the copy go on, and is then
    // replaced by the destination's status.
    if (rc < 0) return rc;
    // The destination takes its own control and write lock: it must not share
    // this field's mutex (a read holder cannot take the write lock).
    return linkTarget ? linkTarget->copyDstPrm(destinationRoot, info, copyMode, writerId)
                      : target->copyDstPrm(destinationRoot, info, copyMode, writerId);
}

// The method bodies stand in this source and not in the header, so other sources can link to
// LockedField for the bases named here and no others. Each line compiles all methods for its base,
// so a method added to the class has to exist in both bases with matching arguments.
template class LockedField<Base>;
// For this base the compile-time branches in setPrmFast and writeLocked fall the other way: no
// quick attempt, and the write goes through LinkBase's setPrmFast.
template class LockedField<LinkBase>;

}  // namespace MMS
