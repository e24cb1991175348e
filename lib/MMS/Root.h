// One root of a parameter field: a tree of collections and typed parameters
// with its node pool, value area, change flags per subscribing thread, writer
// marks (set types), plug-in slots, tag area and string pool.
//
// Build states: 1 building (nodes may be added), 2 linked (plug-ins may be
// attached), 3 ready (values may be read and written). The field locks its
// mutex around every call into a root; the root has no lock of its own.
//
// Every string-address operation converts its address and calls its fast
// twin through the virtual table, so a derived root that replaces a fast
// operation also changes the string one.
#ifndef MMS_ROOT_H
#define MMS_ROOT_H

#include "MMS/CollectionTagInfo.h"
#include "MMS/IChannelLinker.h"
#include "MMS/MMSSystem.h"
#include "MMS/SetOrderNotifyWrapper.h"
#include "MMS/SharedRootInfo.h"
#include "MMS/StringMemoryFactory.h"
#include "MMS/TaskItemList.h"
#include "MMS/TreeNodeCollector.h"
#include "klib/KVariant.h"
#include "klib/KVariantArray.h"
#include "klib/klib_status.h"

namespace MMS {

class Collection;
class ILinkPlugin;
class ISetChecker;
class Parameter;
struct ProcessOption;
struct PlacedElement;
struct RememberedPath;
struct T_PRM_ATTRIB;

class Root final {
public:
    enum : unsigned char {
        STATUS_BUILDING = 1,
        STATUS_LINKED = 2,
        STATUS_READY = 3,
    };
    enum : unsigned char {
        OWN_VALUE_BORROWED = 0x01,
        OWN_PLUGINS_BORROWED = 0x02,
        OWN_STRUCTURE_BORROWED = 0x04,
        OWN_SUBSCRIBERS_BORROWED = 0x10,
        OWN_NODE_POOL = 0x80,
    };
    // Import flags.
    enum : unsigned char { IMPORT_RUN_PLUGINS = 0x10 };
    // Join modes.
    enum : unsigned char {
        JOIN_OWN_VALUES = 0x00,
        JOIN_FULL = 0x01,
        JOIN_OWN_PLUGINS = 0x02,
        JOIN_VALUES_ONLY = 0x04,
    };

    // A new root in building state with room for the given node counts (both
    // 0: heap nodes) and string-pool bytes; its top collection is topName.
    Root(kerr_t* status, SharedMemWrapper* structureMemory, SharedMemWrapper* valueMemory,
         SharedMemWrapper* subscriberMemory, const char* topName, unsigned int collections, unsigned int parameters,
         unsigned int stringSize);
    // A root in linked state with a copy of the described structure and its own values.
    Root(kerr_t* status, SharedMemWrapper* structureMemory, SharedMemWrapper* valueMemory,
         SharedMemWrapper* subscriberMemory, const sharedRootInfo& info);
    // A root in linked state that joins the described structure (takeOver:
    // this root frees it at its end).
    Root(kerr_t* status, SharedMemWrapper* structureMemory, SharedMemWrapper* valueMemory,
         SharedMemWrapper* subscriberMemory, const sharedRootInfo& info, unsigned char mode, bool takeOver);
    virtual ~Root();

    MMS_DECLARE_ALLOCATORS()

    // ------------------------------------------------------- build and status
    virtual kerr_t getStatus(unsigned char* status) const;
    virtual kerr_t linkBuild(unsigned char withDefaults);
    virtual kerr_t finishBuild(unsigned char withDefaults);
    virtual kerr_t attachOrderedNotify(void* target);
    virtual kerr_t setDescName(const char* name);
    virtual kerr_t getDescName(char* buffer) const;
    virtual kerr_t setDescVersion(const char* version);
    virtual kerr_t getDescVersion(char* buffer) const;
    virtual kerr_t subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount);
    virtual kerr_t unsubscribe(unsigned int subscriberId);
    virtual kerr_t addCollectionFast(unsigned int* index, const unsigned int* fast, unsigned int levels,
                                     const char* name, unsigned int arraySize);
    virtual kerr_t addCollection(unsigned int* index, const char* path, unsigned int pathSize, const char* name,
                                 unsigned int arraySize);
    virtual kerr_t addPrmFast(unsigned int* index, const unsigned int* fast, unsigned int levels, const char* name,
                              unsigned int arraySize, unsigned int type, const KVariant* minimum,
                              const KVariant* maximum, const KVariant* def, const KVariant* step,
                              const KVariant* nominal, const char* unit, unsigned int unitSize, unsigned int scaling,
                              unsigned int kind);
    virtual kerr_t addPrm(unsigned int* index, const char* path, unsigned int pathSize, const char* name,
                          unsigned int arraySize, unsigned int type, const KVariant* minimum, const KVariant* maximum,
                          const KVariant* def, const KVariant* step, const KVariant* nominal, const char* unit,
                          unsigned int unitSize, unsigned int scaling, unsigned int kind);
    virtual kerr_t delCollectionFast(const unsigned int* fast, unsigned int levels);
    virtual kerr_t delCollection(const char* path, unsigned int pathSize);
    virtual kerr_t delPrmFast(const unsigned int* fast, unsigned int levels);
    virtual kerr_t delPrm(const char* path, unsigned int pathSize);
    virtual kerr_t copySrcPrm(sharedRootInfo* info) const;
    virtual kerr_t copyDstPrm(const sharedRootInfo& info, unsigned char flags);
    virtual kerr_t setChannelLinker(IChannelLinker* linker);

    // ------------------------------------------------------------ addresses
    virtual kerr_t cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int maxLevels,
                                    const char* string, unsigned int stringSize) const;
    virtual kerr_t cnvFastToStrAddr(char* buffer, unsigned int bufferSize, const unsigned int* fast,
                                    unsigned int levels, bool withTop) const;
    virtual kerr_t cnvFastToScalarAddr(unsigned int* scalar, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int maxLevels,
                                       unsigned int scalar) const;
    virtual kerr_t cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                         unsigned int maxLevels, unsigned int prmIndex) const;
    virtual kerr_t cnvPrmIndexToStrAddr(char* buffer, unsigned int bufferSize, unsigned int* channel,
                                        unsigned int* levels, unsigned int maxLevels, unsigned int prmIndex,
                                        bool withTop) const;

    // ------------------------------------------------------ change areas
    virtual kerr_t exchangeSettingDirtyArea(unsigned int subscriberId);
    virtual kerr_t exchangeGettingDirtyArea(unsigned int subscriberId);

    // ------------------------------------------------------------- import
    virtual kerr_t importDataUsingMuchMemoryFast(const unsigned char* buffer, unsigned int bufferSize,
                                                 const unsigned char* filter, unsigned int filterSize,
                                                 const unsigned int* fast, const unsigned int* channel,
                                                 unsigned int levels, unsigned char setType, unsigned char markOwn,
                                                 unsigned char flags, unsigned int writerId,
                                                 const ISetChecker* checker, unsigned int writeMode);
    virtual kerr_t importDataUsingMuchMemory(const unsigned char* buffer, unsigned int bufferSize,
                                             const unsigned char* filter, unsigned int filterSize, const char* path,
                                             unsigned int pathSize, const unsigned int* channel,
                                             unsigned int channelCount, unsigned char setType, unsigned char markOwn,
                                             unsigned char flags, unsigned int writerId, const ISetChecker* checker,
                                             unsigned int writeMode);
    // Converts the buffer to the host's byte order in place.
    virtual kerr_t importDataFast(unsigned char* buffer, unsigned int bufferSize, const unsigned char* filter,
                                  unsigned int filterSize, const unsigned int* fast, const unsigned int* channel,
                                  unsigned int levels, unsigned char setType, unsigned char markOwn,
                                  unsigned char flags, unsigned int writerId, const ISetChecker* checker,
                                  unsigned int writeMode);
    virtual kerr_t importData(unsigned char* buffer, unsigned int bufferSize, const unsigned char* filter,
                              unsigned int filterSize, const char* path, unsigned int pathSize,
                              const unsigned int* channel, unsigned int channelCount, unsigned char setType,
                              unsigned char markOwn, unsigned char flags, unsigned int writerId,
                              const ISetChecker* checker, unsigned int writeMode);

    // ------------------------------------------------------------- writes
    virtual kerr_t setPrmFast(const KVariant& value, const unsigned int* fast, const unsigned int* channel,
                              unsigned int levels, unsigned char setType, unsigned char markOwn,
                              unsigned short checkMode, unsigned char reserved, unsigned int writerId,
                              const ISetChecker* checker, unsigned int writeMode);
    virtual kerr_t setPrm(const KVariant& value, const char* path, unsigned int pathSize, const unsigned int* channel,
                          unsigned int channelCount, unsigned char setType, unsigned char markOwn,
                          unsigned short checkMode, unsigned char reserved, unsigned int writerId,
                          const ISetChecker* checker, unsigned int writeMode);
    virtual kerr_t setPrmArrayFast(const KVariantArray& values, const unsigned int* fast, const unsigned int* start,
                                   const unsigned int* end, unsigned int levels, unsigned char setType,
                                   unsigned char repeat, unsigned char markOwn, unsigned short checkMode,
                                   unsigned char reserved, unsigned int writerId, const ISetChecker* checker,
                                   unsigned char options, unsigned int writeMode);
    virtual kerr_t setPrmArray(const KVariantArray& values, const char* path, unsigned int pathSize,
                               const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                               unsigned char setType, unsigned char repeat, unsigned char markOwn,
                               unsigned short checkMode, unsigned char reserved, unsigned int writerId,
                               const ISetChecker* checker, unsigned char options, unsigned int writeMode);
    virtual kerr_t setDefaultPrms(unsigned char setType, unsigned char markOwn, unsigned int writerId);
    virtual kerr_t checkPrmFast(KVariant* value, const unsigned int* fast, unsigned int levels,
                                unsigned short checkMode) const;
    virtual kerr_t checkPrm(KVariant* value, const char* path, unsigned int pathSize, unsigned short checkMode) const;

    // ---------------------------------------------------- change queries
    virtual kerr_t isChangedFast(unsigned int* changed, const unsigned int* fast, const unsigned int* channel,
                                 unsigned int levels, unsigned char clear, unsigned int subscriberId);
    virtual kerr_t isChanged(unsigned int* changed, const char* path, unsigned int pathSize,
                             const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                             unsigned int subscriberId);
    virtual kerr_t isImportedFast(unsigned int* imported, const unsigned int* fast, const unsigned int* channel,
                                  unsigned int levels, unsigned char clear, unsigned int subscriberId);
    virtual kerr_t isImported(unsigned int* imported, const char* path, unsigned int pathSize,
                              const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                              unsigned int subscriberId);

    // ------------------------------------------------------------ plug-ins
    virtual kerr_t appendPluginFast(ILinkPlugin* plugin, const unsigned int* fast, unsigned int levels);
    virtual kerr_t appendPlugin(ILinkPlugin* plugin, const char* path, unsigned int pathSize);
    virtual kerr_t removePluginFast(const unsigned int* fast, unsigned int levels);
    virtual kerr_t removePlugin(const char* path, unsigned int pathSize);
    virtual kerr_t getPluginFast(ILinkPlugin** plugin, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPlugin(ILinkPlugin** plugin, const char* path, unsigned int pathSize) const;

    // -------------------------------------------------- whole-root queries
    virtual kerr_t getNodeAddrNum(unsigned int* collections, unsigned int* parameters) const;
    virtual kerr_t getDepth(unsigned int* depth) const;
    virtual kerr_t getUuid(char* text) const;
    virtual kerr_t getPrmNum(unsigned int* count) const;
    virtual kerr_t getTaskList(T_TASK_LIST* list) const;
    // The cursor over the subscribers' task records, inline for the wake-up
    // after every changing write.
    T_TASK_LIST taskList() const { return {m_Subscribers.getListOrigin(), m_Subscribers.getFrontTaskItem()}; }
    virtual kerr_t getStrAddrMaxSize(unsigned int* size, bool withTop) const;
    virtual kerr_t getStrAddrSize(unsigned int* size, const unsigned int* fast, unsigned int levels,
                                  bool withTop) const;
    virtual kerr_t getTransactionDirty(unsigned int* dirty, unsigned int subscriberId) const;

    // ------------------------------------------------------------- export
    virtual kerr_t getExportDataSizeFast(unsigned int* size, const unsigned int* fast, unsigned int levels,
                                         unsigned char whole) const;
    virtual kerr_t getExportDataSize(unsigned int* size, const char* path, unsigned int pathSize,
                                     unsigned char whole) const;
    // option1 exports the whole array, option2 clears the exported change
    // flags, option3 the exported import flags; extra receives the writer mark
    // of the first exported element.
    virtual kerr_t exportDataFast(unsigned char* buffer, unsigned int* size, unsigned char* extra,
                                  unsigned int bufferSize, const unsigned int* fast, const unsigned int* channel,
                                  unsigned int levels, unsigned char option1, unsigned char option2,
                                  unsigned char option3, unsigned char byteOrder, unsigned int subscriberId);
    virtual kerr_t exportData(unsigned char* buffer, unsigned int* size, unsigned char* extra,
                              unsigned int bufferSize, const char* path, unsigned int pathSize,
                              const unsigned int* channel, unsigned int channelCount, unsigned char option1,
                              unsigned char option2, unsigned char option3, unsigned char byteOrder,
                              unsigned int subscriberId);

    // -------------------------------------------------------------- reads
    virtual kerr_t getPrmFast(KVariant* value, unsigned char* setType, const unsigned int* fast,
                              const unsigned int* channel, unsigned int levels, unsigned char clear,
                              unsigned int subscriberId);
    virtual kerr_t getPrm(KVariant* value, unsigned char* setType, const char* path, unsigned int pathSize,
                          const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                          unsigned int subscriberId);
    virtual kerr_t getPrmArrayFast(KVariantArray* values, KVariantArray* setTypes, unsigned int expectedCount,
                                   const unsigned int* fast, const unsigned int* start, const unsigned int* end,
                                   unsigned int levels, unsigned char clear, unsigned int subscriberId);
    virtual kerr_t getPrmArray(KVariantArray* values, KVariantArray* setTypes, unsigned int expectedCount,
                               const char* path, unsigned int pathSize, const unsigned int* start,
                               const unsigned int* end, unsigned int channelCount, unsigned char clear,
                               unsigned int subscriberId);
    // Final: a change walk calls it once per change, without a dispatch.
    virtual kerr_t getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                         unsigned int maxLevels, const unsigned int* startFast,
                                         const unsigned int* startChannel, unsigned int startLevels,
                                         unsigned char clear, unsigned int subscriberId) final;
    virtual kerr_t getChangedPrmAddr(char* buffer, unsigned int bufferSize, unsigned int* channel,
                                     unsigned int* levels, unsigned int maxLevels, const char* start,
                                     unsigned int startSize, const unsigned int* startChannel,
                                     unsigned int startChannelCount, unsigned char clear, unsigned int subscriberId,
                                     bool withTop);
    virtual kerr_t getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int maxCount,
                                       const unsigned int* fast, const unsigned int* channelVector,
                                       unsigned int levels, unsigned char clear, unsigned int subscriberId);
    virtual kerr_t getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int maxCount,
                                   const char* path, unsigned int pathSize, const unsigned int* channelVector,
                                   unsigned int channelCount, unsigned char clear, unsigned int subscriberId);
    virtual kerr_t getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                                 unsigned int maxLevels, const unsigned int* startFast,
                                                 const unsigned int* startChannel, unsigned int startLevels,
                                                 unsigned char clear, unsigned int subscriberId);
    virtual kerr_t getImportedCollectionAddr(char* buffer, unsigned int bufferSize, unsigned int* channel,
                                             unsigned int* levels, unsigned int maxLevels, const char* start,
                                             unsigned int startSize, const unsigned int* startChannel,
                                             unsigned int startChannelCount, unsigned char clear,
                                             unsigned int subscriberId, bool withTop);
    virtual kerr_t raiseDirtyFlag(unsigned int subscriberId);
    virtual kerr_t clearDirtyFlag(unsigned int subscriberId);

    // -------------------------------------------------------- node queries
    virtual kerr_t getNumOfChildNodesFast(unsigned int* count, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getNumOfChildNodes(unsigned int* count, const char* path, unsigned int pathSize) const;
    virtual kerr_t getNodeNameFast(char* name, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getChildNodeNameFast(char* name, const unsigned int* fast, unsigned int levels,
                                        unsigned int position) const;
    virtual kerr_t getChildNodeName(char* name, const char* path, unsigned int pathSize,
                                    unsigned int position) const;
    virtual kerr_t getNodeArraySizeFast(unsigned int* size, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getNodeArraySize(unsigned int* size, const char* path, unsigned int pathSize) const;
    virtual kerr_t getNodeCategoryFast(unsigned char* category, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getNodeCategory(unsigned char* category, const char* path, unsigned int pathSize) const;
    virtual kerr_t getNodePrmNumFast(unsigned int* count, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getNodePrmNum(unsigned int* count, const char* path, unsigned int pathSize) const;
    virtual kerr_t getNodeDirtyBitNumFast(unsigned int* count, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getNodeDirtyBitNum(unsigned int* count, const char* path, unsigned int pathSize) const;
    virtual kerr_t getNodeDataSizeFast(unsigned int* size, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getNodeDataSize(unsigned int* size, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmAttribFast(T_PRM_ATTRIB* attributes, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmAttrib(T_PRM_ATTRIB* attributes, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmTypeFast(unsigned int* type, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmType(unsigned int* type, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmMinFast(KVariant* value, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmMin(KVariant* value, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmMaxFast(KVariant* value, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmMax(KVariant* value, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmDefFast(KVariant* value, const unsigned int* fast, const unsigned int* channel,
                                 unsigned int levels) const;
    virtual kerr_t getPrmDef(KVariant* value, const char* path, unsigned int pathSize, const unsigned int* channel,
                             unsigned int channelCount) const;
    virtual kerr_t getPrmStepFast(KVariant* value, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmStep(KVariant* value, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmNominalFast(KVariant* value, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmNominal(KVariant* value, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmUnitSizeFast(unsigned int* size, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmUnitSize(unsigned int* size, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmUnitFast(char* unit, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmUnit(char* unit, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmScalingFast(unsigned int* scaling, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmScaling(unsigned int* scaling, const char* path, unsigned int pathSize) const;
    virtual kerr_t getPrmKindFast(unsigned int* kind, const unsigned int* fast, unsigned int levels) const;
    virtual kerr_t getPrmKind(unsigned int* kind, const char* path, unsigned int pathSize) const;

    // ------------------------------------------------------------ sharing
    virtual kerr_t shareRootFast(sharedRootInfo* info, const unsigned int* fast, const unsigned int* channel,
                                 unsigned int levels) const;
    virtual kerr_t shareRoot(sharedRootInfo* info, const char* path, unsigned int pathSize,
                             const unsigned int* channel, unsigned int channelCount) const;
    virtual kerr_t restoreRoot(const sharedRootInfo& info);
    virtual kerr_t jointRoot(const sharedRootInfo& info, unsigned char mode);
    virtual kerr_t setPrmRepeatFast(const KVariantArray& values, const unsigned int* fast, const unsigned int* start,
                                    const unsigned int* end, unsigned int levels, unsigned char setType,
                                    unsigned char repeat, unsigned char markOwn, unsigned short checkMode,
                                    unsigned char reserved, unsigned int writerId, const ISetChecker* checker,
                                    unsigned int writeMode);

    // --------------------------------------------------------- non-virtual
    // setPrmFast without its unused argument: the checks, then for a root
    // without links and plug-ins the walk itself (writeDirect), else
    // writeGeneral. Defined in FastWrite_p.h, where the field's write path
    // compiles it in.
    __attribute__((always_inline)) inline kerr_t writeFast(const KVariant& value, const unsigned int* fast,
                                                           const unsigned int* channel, unsigned int levels,
                                                           unsigned char setType, unsigned char markOwn,
                                                           unsigned short checkMode, unsigned int writerId,
                                                           const ISetChecker* checker, unsigned int writeMode);
    // writeFast without a checker, when it takes no call: an integer to an
    // element at most three levels down on a path this thread remembers, in
    // a root without links, plug-ins and ordered notification. *rc is the
    // result; false, with nothing done, for any other write.
    __attribute__((always_inline)) inline bool writeAtOnce(kerr_t* rc, const KVariant& value, const unsigned int* fast,
                                                           const unsigned int* channel, unsigned int levels,
                                                           unsigned char setType, unsigned char markOwn,
                                                           unsigned short checkMode, unsigned int writerId,
                                                           unsigned int writeMode);
    bool isExecuting() const { return m_Status == STATUS_BUILDING; }
    bool isLinkMode() const { return m_Status == STATUS_LINKED; }
    bool isReady() const { return m_Status == STATUS_READY; }
    bool isSubscribed(unsigned int subscriberId) const { return m_Subscribers.find(subscriberId) != nullptr; }
    kerr_t createTopCollection(const char* name);
    kerr_t createCollection(Collection** out, const char* name, unsigned int arraySize);
    kerr_t createParameter(Parameter** out, const char* name, unsigned int arraySize, unsigned int type,
                           const KVariant* minimum, const KVariant* maximum, const KVariant* def,
                           const KVariant* step, const KVariant* nominal, unsigned int unitOffset,
                           unsigned int unitSize, unsigned int scaling, unsigned int kind);
    kerr_t convertStringOffset(KVariant& out, const char* text, unsigned int maximum);
    kerr_t convertAddress(unsigned int* fast, unsigned int* levels, const char* string, unsigned int stringSize) const;
    kerr_t rootAddressChecker(const char** path, unsigned int* pathSize, const char* string,
                              unsigned int stringSize) const;
    kerr_t isSameRootName(const char* name, unsigned int size) const;
    kerr_t createMainMemoryPool(unsigned int valueSize, unsigned int dirtySize, unsigned int importSize,
                                unsigned int elements);
    kerr_t createPluginList(unsigned int count);
    kerr_t pluginDriver(DirtyFlagHolder* holder, unsigned char setType, unsigned char* scratch);
    kerr_t pluginDriver(DirtyFlagHolder* holder, const KVariantArray* previousValues, const KVariantArray& newValues,
                        const unsigned int* fast, const unsigned int* start, const unsigned int* end,
                        unsigned int levels, unsigned char setType, unsigned char repeat, unsigned short checkMode,
                        const ISetChecker* checker);
    kerr_t getChannelArrayNum(unsigned int* count, const unsigned int* start, const unsigned int* end,
                              unsigned int levels) const;
    kerr_t memoryPoolCopy(const sharedRootInfo& info, unsigned char flags);
    kerr_t copyInfoCheck(const sharedRootInfo& info, unsigned char flags) const;
    kerr_t importCopyPrm(const unsigned char* values);

    Collection* getTopCollection() const { return m_Top; }
    unsigned char getOwnership() const { return m_Ownership; }
    unsigned int getValueSize() const { return m_ValueSize; }
    const unsigned char* getValueArea() const { return m_Value; }
    int getPluginCount() const { return m_PluginCount; }

private:
    struct WriteContext;
    // Every member in its empty state; false when there is no status to set or
    // a memory is missing (the status then says MMS_E_INTERNAL).
    bool initMembers(kerr_t* status, SharedMemWrapper* structureMemory, SharedMemWrapper* valueMemory,
                     SharedMemWrapper* subscriberMemory);
    kerr_t buildMemory(unsigned char withDefaults);
    void releaseMemory();
    kerr_t readyFast(const unsigned int* fast, unsigned int levels) const;
    // The fast address of a string address in a ready root, for a call that
    // takes channelCount channel numbers (any number when not given).
    kerr_t readyPath(unsigned int* fast, unsigned int* levels, const char* path, unsigned int pathSize,
                     unsigned int channelCount = 0xFFFFFFFFu) const;
    // The text form of a search after a start address: the start is read from
    // text, `search(fast, startFast, startLevels)` runs on fast addresses and
    // what it finds is written back as text. The search's answer stands
    // unless the text does not fit.
    template <class Search>
    kerr_t searchAsText(char* buffer, unsigned int bufferSize, const unsigned int* levels, bool withTop,
                        const char* start, unsigned int startSize, unsigned int startChannelCount, Search search);
    // The writes to the channels linked to the first one written, from linked
    // on: write(channel, address) each, reported to every subscriber; their
    // results are ORed into rc, and the first failure ends the walk.
    template <class Write>
    kerr_t writeLinked(DirtyFlagHolder& holder, const IChannelLinker::ILinkedChannel* linked, unsigned int levels,
                       kerr_t rc, Write write) {
        holder.changeSubscribeMode(1);
        while (linked) {
            T_FAST_ADDRESS at = {linked->addrVector(), linked->chVector(), levels};
            kerr_t r = write(*linked, at);
            if (r < 0) return r;
            rc |= r;
            linked = m_Linker->findNextChannel(at, *linked);
        }
        return rc;
    }
    // The write of a root with links or plug-ins.
    kerr_t writeGeneral(const KVariant& value, const unsigned int* fast, const unsigned int* channel,
                        unsigned int levels, unsigned char setType, unsigned char markOwn, unsigned short checkMode,
                        unsigned int writerId, const ISetChecker* checker, unsigned int writeMode);
    kerr_t writeOnce(DirtyFlagHolder& holder, const KVariant& value, const T_FAST_ADDRESS& address,
                     unsigned char setType, unsigned short checkMode, const ISetChecker* checker);
    // writeOnce for a root without plug-ins: the walk down the tree as a loop,
    // with the change flags of the element and its summary bits raised together.
    // Compiled into its callers (FastWrite_p.h): a write of a root without
    // links or plug-ins goes straight to it.
    __attribute__((always_inline)) inline kerr_t writeDirect(DirtyFlagHolder& holder, const KVariant& value, const T_FAST_ADDRESS& address,
                       unsigned char setType, unsigned short checkMode, const ISetChecker* checker);
    // writeDirect through the nodes and placements of the address's level
    // path as this thread last walked it (FastWrite_p.h): only the element
    // indices are checked and placed. An unknown path is walked once and
    // remembered; one that is not a parameter element's goes to writeDirect.
    __attribute__((always_inline)) inline kerr_t writeRemembered(DirtyFlagHolder& holder, const KVariant& value,
                                                                 const T_FAST_ADDRESS& address, unsigned char setType,
                                                                 unsigned short checkMode, const ISetChecker* checker);
    // The element's write and change flags at a place on a remembered path.
    __attribute__((always_inline)) inline kerr_t writePlaced(DirtyFlagHolder& holder, const Parameter* p,
                                                             PlacedElement& at, const KVariant& value,
                                                             const T_FAST_ADDRESS& address, unsigned char setType,
                                                             unsigned short checkMode, const ISetChecker* checker,
                                                             SetOrderNotifyWrapper* notify);
    // The remembered path of these words in this root's present shape, walked
    // and remembered first when this thread has none; null when the words do
    // not lead to a parameter at their depth (1 to MMS_MAX_LEVELS words).
    __attribute__((always_inline)) inline const RememberedPath* findRemembered(const unsigned int* fast,
                                                                               unsigned int levels) const;
    // Walks the level path of levels words down to a parameter at that depth
    // and fills path with it; false (path left empty) for any other end.
    bool rememberPath(RememberedPath& path, const unsigned int* fast, unsigned int levels) const;
    kerr_t writeBox(DirtyFlagHolder& holder, const KVariantArray& values, const unsigned int* fast,
                    const unsigned int* start, const unsigned int* end, unsigned int levels, unsigned char setType,
                    unsigned char repeat, unsigned short checkMode, const ISetChecker* checker);
    kerr_t importOnce(DirtyFlagHolder& holder, bool matched, const T_FAST_ADDRESS& address, unsigned char setType,
                      const unsigned char* tags, unsigned int tagSize, const unsigned char* values,
                      unsigned int valueSize, const unsigned char* filter, const ISetChecker* checker,
                      unsigned char flags);
    unsigned int pluginSlotCount() const;
    kerr_t fillDescription(sharedRootInfo* info) const;
    // The end of a restore or join: the described names and the linked state.
    kerr_t becomeLinked(const sharedRootInfo& info);
    // Lets go of a joined structure without touching it.
    void forgetStructure();
    SetOrderNotifyWrapper* notifier() { return m_OrderNotify.isAttached() ? &m_OrderNotify : nullptr; }
    // The tree's depth set or forgotten (0), with a new shape.
    void reshape(unsigned int depth);

    unsigned char m_Ownership;
    unsigned char m_Status;
    SharedMemWrapper* m_StructureMemory;
    SharedMemWrapper* m_ValueMemory;
    SharedMemWrapper* m_SubscriberMemory;
    Collection* m_Top;
    // The tree's depth (Collection::getDepth) once a change walk asked for
    // it; 0 until then and after the tree changes.
    unsigned int m_Depth;
    // Renewed (never reused) whenever the tree or its layout may change: a
    // change walk kept from an earlier call holds only for the same shape.
    uint64_t m_Shape;
    CollectionTagInfo m_TagInfo;
    StringMemoryFactory m_StringPool;
    TreeNodeCollector m_Collector;
    SetOrderNotifyWrapper m_OrderNotify;
    unsigned char* m_Value;
    unsigned int m_ValueSize;
    TaskItemList m_Subscribers;
    unsigned char* m_SetType;
    unsigned int m_SetTypeSize;
    ProcessOption* m_Plugins;
    int m_PluginCount;
    IChannelLinker* m_Linker;
    // Whether the tree's nodes are this root's to release (a restored root
    // uses the nodes of the root it was made from).
    bool m_TreeOwned;
    unsigned int m_PluginSlots;
};

}  // namespace MMS

#endif
