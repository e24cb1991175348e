// The lock around a field base: every operation of MMS::IField takes the
// field's MMS::IMutex in the mode it needs (control for structure and
// attribute queries, read for value reads, change queries and exports, write
// for value writes, imports and restores, control + write for building,
// subscription and structure changes) and is forwarded to the base. With a
// null mutex nothing is locked and the caller serialises all access.
//
// MMS::Field (over MMS::Base) and MMS::LinkField (over MMS::LinkBase) are the
// two faces of it; the instances are compiled once, in LockedField.cpp.
#ifndef MMS_LOCKEDFIELD_H
#define MMS_LOCKEDFIELD_H

#include <utility>

#include "MMS/IField.h"
#include "MMS/MMSSystem.h"
#include "MMS/MutexLock.h"

namespace DeviceControl {
class MMSMutex;
}

namespace MMS {

// The device-control store mutex behind an IMutex, or null: a value write
// takes it without a dispatch.
DeviceControl::MMSMutex* storeMutexOf(IMutex* mutex);

template <class BaseT>
class LockedField : public IField {
public:
    using IField::getPrmDef;
    using IField::getPrmDefFast;

    // Every operation of IField (the list beside it), then the two hot ones.
    MMS_FIELD_OVERRIDES()
    kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                      unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                      unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                      const ISetChecker* checker) override;
    // Inline and final: a change walk makes one call per change, and a caller
    // that holds the field itself then makes it without a dispatch.
    kerr_t getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels, unsigned int capacity,
                                 const char* root, const unsigned int* startFast, const unsigned int* startChannel,
                                 unsigned int startLevels, unsigned char clear, unsigned int subscriberId) final {
        MutexLock lock(m_Mutex, MutexLock::MODE_GET);
        return m_Base.getChangedPrmAddrFast(fast, channel, levels, capacity, root, startFast, startChannel, startLevels,
                                            clear, subscriberId);
    }

    // ------------------------------------------------ beyond the interface
    virtual kerr_t recoveryRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode);
    // Takes a description of a root of the same structure (from copyPrm of
    // another field) into a root of this one, under this field's lock.
    virtual kerr_t copyDstPrm(const char* root, const sharedRootInfo& info, unsigned char copyMode,
                              unsigned int writerId);
    // copyPrm into another field, without a lock of its own.
    virtual kerr_t _copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot,
                            unsigned char copyMode, unsigned int writerId);

protected:
    // The base is built from the arguments after the mutex.
    template <class... BaseArgs>
    explicit LockedField(IMutex* mutex, BaseArgs&&... baseArgs)
        : m_Base(std::forward<BaseArgs>(baseArgs)...), m_Mutex(mutex), m_StoreMutex(storeMutexOf(mutex)) {}

    BaseT m_Base;
    IMutex* m_Mutex;
    DeviceControl::MMSMutex* m_StoreMutex;  // m_Mutex when it is the store mutex

private:
    // setPrmFast the whole way: the lock in its mode, then the base's write.
    __attribute__((noinline)) kerr_t writeLocked(const KVariant& value, const char* root, const unsigned int* fast,
                                                 const unsigned int* channel, unsigned int levels,
                                                 unsigned char writerMark, unsigned char includeSelf,
                                                 unsigned short limitOptions, unsigned char notifyOptions,
                                                 unsigned int writerId, const ISetChecker* checker);
};

}  // namespace MMS

#endif
