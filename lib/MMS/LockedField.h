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

namespace MMS {

template <class BaseT>
class LockedField : public IField {
public:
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
    kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                      unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                      unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                      const ISetChecker* checker) override;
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
    // Inline and final: a change walk makes one call per change, and a caller
    // that holds the field itself then makes it without a dispatch.
    kerr_t getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels, unsigned int capacity,
                                 const char* root, const unsigned int* startFast, const unsigned int* startChannel,
                                 unsigned int startLevels, unsigned char clear, unsigned int subscriberId) final {
        MutexLock lock(m_Mutex, MutexLock::MODE_GET);
        return m_Base.getChangedPrmAddrFast(fast, channel, levels, capacity, root, startFast, startChannel, startLevels,
                                            clear, subscriberId);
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
        : m_Base(std::forward<BaseArgs>(baseArgs)...), m_Mutex(mutex) {}

    BaseT m_Base;
    IMutex* m_Mutex;
};

}  // namespace MMS

#endif
