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

    IEventFlagTrigger* getEventTrigger() override;
    IMutex* getMutex() override;
    kerr_t getStatus(unsigned char* status) override;
    kerr_t getRootStatus(const char* root, unsigned char* status) override;
    kerr_t startBuild() override;
    kerr_t linkBuild(unsigned char setDefaults) override;
    kerr_t finishBuild(unsigned char setDefaults) override;
    kerr_t createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,
                      unsigned int stringBytes) override;
    kerr_t addRoot(const char* root, const sharedRootInfo& info) override;
    kerr_t jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) override;
    kerr_t destroyRoot(const char* root) override;
    kerr_t subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount, bool raiseAll) override;
    kerr_t unsubscribe(unsigned int subscriberId) override;
    kerr_t attachOrderedNotify(const char* root, void* notifier) override;
    kerr_t setDescName(const char* root, const char* name) override;
    kerr_t setDescVersion(const char* root, const char* version) override;
    kerr_t addCollectionFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                             const char* name, unsigned int arraySize) override;
    kerr_t addCollection(unsigned int* index, const char* root, const char* path, unsigned int pathSize,
                         const char* name, unsigned int arraySize) override;
    kerr_t addPrmFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                      const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                      const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,
                      const char* unit, unsigned int unitSize, unsigned int scaling, unsigned int kind) override;
    kerr_t addPrm(unsigned int* index, const char* root, const char* path, unsigned int pathSize, const char* name,
                  unsigned int arraySize, unsigned int type, const KVariant* minimum, const KVariant* maximum,
                  const KVariant* def, const KVariant* step, const KVariant* nominal, const char* unit,
                  unsigned int unitSize, unsigned int scaling, unsigned int kind) override;
    kerr_t delCollectionFast(const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t delCollection(const char* root, const char* path, unsigned int pathSize) override;
    kerr_t delPrmFast(const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t delPrm(const char* root, const char* path, unsigned int pathSize) override;
    kerr_t copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot, unsigned char copyMode,
                   unsigned int writerId) override;
    kerr_t copyPrm(const char* sourceRoot, const char* destinationRoot, unsigned char copyMode,
                   unsigned int writerId) override;
    kerr_t cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                            const char* path, unsigned int pathSize) override;
    kerr_t cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                            unsigned int levels, bool withTop) override;
    kerr_t cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                               unsigned int scalar) override;
    kerr_t cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                               unsigned int levels) override;
    kerr_t cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels, unsigned int capacity,
                                 const char* root, unsigned int prmIndex) override;
    kerr_t cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                unsigned int capacity, const char* root, unsigned int prmIndex, bool withTop) override;
    kerr_t exchangeSettingDirtyArea(unsigned int subscriberId) override;
    kerr_t exchangeGettingDirtyArea(unsigned int subscriberId) override;
    kerr_t importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,
                                         unsigned int filterSize, const char* root, const unsigned int* fast,
                                         const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                                         unsigned char includeSelf, unsigned char notifyOptions, unsigned int writerId,
                                         const ISetChecker* checker) override;
    kerr_t importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter, unsigned int filterSize,
                                     const char* root, const char* path, unsigned int pathSize,
                                     const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                                     unsigned char includeSelf, unsigned char notifyOptions, unsigned int writerId,
                                     const ISetChecker* checker) override;
    kerr_t importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,
                          const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                          unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                          unsigned int writerId, const ISetChecker* checker) override;
    kerr_t importData(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,
                      const char* path, unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                      unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                      unsigned int writerId, const ISetChecker* checker) override;
    kerr_t setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,
                                      unsigned int filterSize, unsigned char writerMark, unsigned char includeSelf,
                                      unsigned char notifyOptions, unsigned int writerId,
                                      const ISetChecker* checker) override;
    kerr_t setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,
                       unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                       unsigned int writerId, const ISetChecker* checker) override;
    // Inline: every write of a value by fast address goes through the
    // field's lock and this. One state check, one root lookup, the root's
    // write and, only when something changed, one trigger call.
    kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                      unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                      unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                      const ISetChecker* checker) override {
        if (m_Status != STATUS_READY) return stateError();
        Root* r = m_RootList ? (root ? m_RootList->get(root) : m_RootList->front()) : nullptr;
        if (!r) return MMS_E_NOT_FOUND;
        kerr_t rc = r->setPrmFast(value, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                                  writerId, checker, setOption2notifyMode(notifyOptions, 0));
        if (rc >= 0 && (rc & MMS_CHANGED)) wakeUp(r, includeSelf, writerId);
        return rc;
    }
    kerr_t setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                  const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                  unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                  unsigned int writerId, const ISetChecker* checker) override;
    kerr_t setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                           const unsigned int* start, const unsigned int* end, unsigned int levels,
                           unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                           unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                           const ISetChecker* checker, unsigned int linkOptions) override;
    kerr_t setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                       const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                       unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                       unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                       const ISetChecker* checker, unsigned int linkOptions) override;
    kerr_t setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf,
                          unsigned int writerId) override;
    kerr_t checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                        unsigned short limitOptions) override;
    kerr_t checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                    unsigned short limitOptions) override;
    kerr_t isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                         const unsigned int* channel, unsigned int levels, unsigned char clear,
                         unsigned int subscriberId) override;
    kerr_t isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                     const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                     unsigned int subscriberId) override;
    kerr_t isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                          const unsigned int* channel, unsigned int levels, unsigned char clear,
                          unsigned int subscriberId) override;
    kerr_t isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                      const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                      unsigned int subscriberId) override;
    kerr_t appendPluginFast(ILinkPlugin* plugin, const char* root, const unsigned int* fast,
                            unsigned int levels) override;
    kerr_t appendPlugin(ILinkPlugin* plugin, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t removePluginFast(const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t removePlugin(const char* root, const char* path, unsigned int pathSize) override;
    kerr_t isPluginFast(unsigned char* present, const char* root, const unsigned int* fast,
                        unsigned int levels) override;
    kerr_t isPlugin(unsigned char* present, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPluginFast(ILinkPlugin** plugin, const char* root, const unsigned int* fast,
                         unsigned int levels) override;
    kerr_t getPlugin(ILinkPlugin** plugin, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getRootNum(unsigned int* count) override;
    kerr_t getRootIdentifier(char* name, unsigned int n) override;
    kerr_t getNodeAddrNum(unsigned int* collections, unsigned int* parameters, const char* root) override;
    kerr_t getColAddrNum(unsigned int* collections, const char* root) override;
    kerr_t getPrmAddrNum(unsigned int* parameters, const char* root) override;
    kerr_t getDescName(char* name, const char* root) override;
    kerr_t getDescVersion(char* version, const char* root) override;
    kerr_t getDepth(unsigned int* depth, const char* root) override;
    kerr_t getPrmNum(unsigned int* count, const char* root) override;
    kerr_t getStrAddrMaxSize(unsigned int* size, const char* root, bool withTop) override;
    kerr_t getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                          bool withTop) override;
    kerr_t getTransactionDirty(unsigned char* dirty, const char* root, unsigned int subscriberId) override;
    kerr_t getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                                 unsigned char wholeArray) override;
    kerr_t getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                             unsigned char wholeArray) override;
    kerr_t exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                          const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                          unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                          unsigned int subscriberId, unsigned char clearImported,
                          unsigned char* transactionByte) override;
    kerr_t exportData(void* target, unsigned int* size, unsigned int capacity, const char* root, const char* path,
                      unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                      unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                      unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) override;
    kerr_t getDumpSizeFast(unsigned int* size) override;
    kerr_t getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                       unsigned char byteOrder, unsigned int subscriberId) override;
    kerr_t getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                      const unsigned int* channel, unsigned int levels, unsigned char clear,
                      unsigned int subscriberId) override;
    kerr_t getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path, unsigned int pathSize,
                  const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                  unsigned int subscriberId) override;
    kerr_t getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                           const char* root, const unsigned int* fast, const unsigned int* start,
                           const unsigned int* end, unsigned int levels, unsigned char clear,
                           unsigned int subscriberId) override;
    kerr_t getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                       const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                       const unsigned int* end, unsigned int channelCount, unsigned char clear,
                       unsigned int subscriberId) override;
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
    kerr_t getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                             unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                             const unsigned int* startChannel, unsigned int startChannelCount, unsigned char clear,
                             unsigned int subscriberId, bool withTop) override;
    kerr_t getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                               const unsigned int* fast, const unsigned int* channelVector, unsigned int levels,
                               unsigned char clear, unsigned int subscriberId) override;
    kerr_t getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                           const char* path, unsigned int pathSize, const unsigned int* channelVector,
                           unsigned int channelCount, unsigned char clear, unsigned int subscriberId) override;
    kerr_t getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                         unsigned int capacity, const char* root, const unsigned int* startFast,
                                         const unsigned int* startChannel, unsigned int startLevels,
                                         unsigned char clear, unsigned int subscriberId) override;
    kerr_t getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                     unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                                     const unsigned int* startChannel, unsigned int startChannelCount,
                                     unsigned char clear, unsigned int subscriberId, bool withTop) override;
    kerr_t getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                  unsigned int levels) override;
    kerr_t getNumOfChildNodes(unsigned int* count, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getChildNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels,
                                unsigned int position) override;
    kerr_t getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                            unsigned int position) override;
    kerr_t getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                unsigned int levels) override;
    kerr_t getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                               unsigned int levels) override;
    kerr_t getNodeCategory(unsigned char* category, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getNodePrmNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                             unsigned int levels) override;
    kerr_t getNodePrmNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getNodeDirtyBitNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                                  unsigned int levels) override;
    kerr_t getNodeDirtyBitNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getNodeDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                               unsigned int levels) override;
    kerr_t getNodeDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmAttribFast(T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                            unsigned int levels) override;
    kerr_t getPrmAttrib(T_PRM_ATTRIB* attributes, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, const unsigned int* channel,
                         unsigned int levels) override;
    kerr_t getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                     const unsigned int* channel, unsigned int channelCount) override;
    kerr_t getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                              unsigned int levels) override;
    kerr_t getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast,
                             unsigned int levels) override;
    kerr_t getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t shareRootFast(sharedRootInfo* info, const char* root, const unsigned int* fast, const unsigned int* channel,
                         unsigned int levels) override;
    kerr_t shareRoot(sharedRootInfo* info, const char* root, const char* path, unsigned int pathSize,
                     const unsigned int* channel, unsigned int channelCount) override;
    kerr_t setChannelLinker(const char* root, IChannelLinker* linker) override;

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
    // Notify options to notify mode.
    static unsigned int setOption2notifyMode(unsigned char options, unsigned int mode) {
        return mode | ((options & 0x01u) << 1) | ((options >> 2) & 1u) | (options >> 7) | ((options >> 3) & 4u);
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
