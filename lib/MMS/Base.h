// The working half of a parameter field: an unlocked implementation of the
// whole field interface. It keeps the field state, the roots and the
// subscribers, finds the root a call names, forwards the call to it and,
// after a change, wakes the root's subscribers once through the trigger.
// MMS::Field puts the lock around it.
//
// Field states: 0 under construction, 1 building (roots and nodes may be
// added), 2 ready (values, subscriptions), 3 broken (the root list could not
// be made).
#ifndef MMS_BASE_H
#define MMS_BASE_H

#include "MMS/IField.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "MMS/Root.h"
#include "MMS/RootList.h"
#include "MMS/TaskItemList.h"

namespace MMS {

class Root;
class RootList;

// Notify mode bits of each notify-options byte (Base::setOption2notifyMode).
struct NotifyModeTable {
    unsigned char mode[256];
    constexpr NotifyModeTable() : mode() {
        for (unsigned int o = 0; o < 256; ++o)
            mode[o] = (unsigned char)(((o & 0x01u) << 1) | ((o >> 2) & 1u) | (o >> 7) | ((o >> 3) & 4u));
    }
};
inline constexpr NotifyModeTable kNotifyModeTable{};

class Base : public IField {
public:
    enum : unsigned char {
        STATUS_CONSTRUCTING = 0,
        STATUS_BUILDING = 1,
        STATUS_READY = 2,
        STATUS_BROKEN = 3,
    };

    // One node per subscriber, in subscription order.
    struct T_SUBSCRIBE_LIST {
        T_SUBSCRIBE_LIST* previous;
        T_SUBSCRIBE_LIST* next;
        unsigned int id;         // never 0
        unsigned int areaCount;  // change-flag areas each root keeps for it
        unsigned int mask;       // notify modes sharing a bit with it raise nothing
    };

    // The memories (each may be null: the store's heap) serve every root: the
    // first its tree, tags and string pool, the second its values, the third
    // its subscriber list, change flags and writer marks.
    Base(IEventFlagTrigger* trigger, ISharedMemory* structureMemory, ISharedMemory* valueMemory,
         ISharedMemory* subscriberMemory);
    // Frees the subscribers and every root, waking nobody.
    ~Base() override;
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    using IField::getPrmDef;
    using IField::getPrmDefFast;

    // Every operation of IField (the list beside it), then the two hot ones.
    MMS_FIELD_OVERRIDES()
    kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                      unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                      unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                      const ISetChecker* checker) override;
    // setPrmFast compiled in: one state check, one root lookup, the root's
    // write and, only when something changed, one trigger call. Defined in
    // FastWrite_p.h: the field's locked write compiles it in.
    __attribute__((always_inline)) inline kerr_t writeFast(const KVariant& value, const char* root,
                                                           const unsigned int* fast, const unsigned int* channel,
                                                           unsigned int levels, unsigned char writerMark,
                                                           unsigned char includeSelf, unsigned short limitOptions,
                                                           unsigned char notifyOptions, unsigned int writerId,
                                                           const ISetChecker* checker);
    // writeFast without a checker when the write takes no call: an integer
    // to the first root (or the one named first), as Root::writeAtOnce. *rc
    // is the result; false, with nothing done, for any other write.
    __attribute__((always_inline)) inline bool writeAtOnce(kerr_t* rc, const KVariant& value, const char* root,
                                                           const unsigned int* fast, const unsigned int* channel,
                                                           unsigned int levels, unsigned char writerMark,
                                                           unsigned char includeSelf, unsigned short limitOptions,
                                                           unsigned char notifyOptions, unsigned int writerId);
    // Inline: a change walk makes one call per change, through the field's
    // lock and this.
    kerr_t getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels, unsigned int capacity,
                                 const char* root, const unsigned int* startFast, const unsigned int* startChannel,
                                 unsigned int startLevels, unsigned char clear, unsigned int subscriberId) override {
        if (__builtin_expect(m_Status != STATUS_READY, 0)) return stateError();
        Root* r = m_RootList ? (root ? m_RootList->get(root) : m_RootList->front()) : nullptr;
        if (__builtin_expect(!r, 0)) return MMS_E_NOT_FOUND;
        return r->getChangedPrmAddrFast(fast, channel, levels, capacity, startFast, startChannel, startLevels, clear,
                                        subscriberId);
    }

    // ------------------------------------------------ beyond the interface
    // A joining root that takes over the described structure (recovery).
    virtual kerr_t recoveryRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode);
    // Describes a ready root (the description is zeroed first).
    virtual kerr_t copyPrm(sharedRootInfo* info, const char* root);
    // Takes a description of a root of the same structure into a root.
    virtual kerr_t copyDstPrm(const char* root, const sharedRootInfo& info, unsigned char copyMode,
                              unsigned int writerId);
    // The 36-byte structure fingerprint.
    virtual kerr_t getUuid(char* uuid, const char* root);
    virtual kerr_t clearDirtyFlag(const char* root, unsigned int subscriberId);

    // The trigger when not null; 0 otherwise.
    static kerr_t sendEventTrigger(IEventFlagTrigger* trigger, unsigned char includeSelf, unsigned int writerId,
                                   T_TASK_LIST* tasks);
    // Notify options to notify mode: one look-up, as every write asks for it.
    static unsigned int setOption2notifyMode(unsigned char options, unsigned int mode) {
        return mode | kNotifyModeTable.mode[options];
    }
    bool isExecuting() const { return m_Status == STATUS_BUILDING; }
    bool isReady() const { return m_Status == STATUS_READY; }
    // Null name: the first root; null when absent.
    Root* searchedRootCollection(const char* name) const;
    kerr_t searchedSubscribeInfo(T_SUBSCRIBE_LIST** node, unsigned int id) const;
    // Subscribes every subscriber to the root, stopping at the first failure;
    // skipSubscribed leaves out those the root already lists.
    kerr_t registSubscribeID(Root* root, bool skipSubscribed = false);
    kerr_t unregistSubscribeID(Root* root);
    kerr_t createSubscribeInfo(T_SUBSCRIBE_LIST** node, unsigned int mask, unsigned int id, unsigned int areaCount);
    kerr_t removeTaskInfo(unsigned int id);
    void removeAllTaskInfo();

protected:
    // The trigger over the root's subscribers, when there is a trigger.
    // Inline: every changing write ends in it.
    void wakeUp(Root* root, unsigned char includeSelf, unsigned int writerId) {
        if (!m_Trigger) return;
        T_TASK_LIST tasks = root->taskList();
        m_Trigger->trigger(includeSelf, writerId, &tasks);
    }
    // The root of a ready field: 0x80000004 in another state, 0x80000006 absent.
    kerr_t readyRoot(Root** root, const char* name) const;
    // The root of a building field.
    kerr_t buildingRoot(Root** root, const char* name) const;
    // The root of a field that is building or ready.
    kerr_t anyRoot(Root** root, const char* name) const;
    kerr_t stateError() const;
    // Algorithm shared by addRoot, jointRoot and recoveryRoot.
    kerr_t adoptRoot(const char* root, kerr_t appended);

private:
    unsigned char m_Status;
    // Null only in the broken state: every other state has its root list.
    RootList* m_RootList;
    bool m_RootListMade;
    IEventFlagTrigger* m_Trigger;
    T_SUBSCRIBE_LIST* m_Subscribers;
};

}  // namespace MMS

#endif
