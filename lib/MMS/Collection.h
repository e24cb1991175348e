// The inner node of a root's tree: a named collection, possibly an array of
// up to 65535 elements, each holding one copy of everything below it.
//
// Children are numbered parameters first (0 .. P-1, insertion order), then
// child collections (P .. P+C-1). The record holds no absolute pointers: its
// child lists store self-relative offsets and every area is passed in by the
// caller, so a tree can live in memory mapped at different addresses.
//
// "level" is the position of this collection in the fast address being
// walked: 0 for the top collection, which takes no array index and adds no
// offsets; a collection at level k > 0 uses array index k - 1 for its element.
#ifndef MMS_COLLECTION_H
#define MMS_COLLECTION_H

#include "MMS/CommonFunction.h"
#include "MMS/IChannelLinker.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "MMS/NodeItemList.h"
#include "MMS/TaskItemList.h"
#include "klib/KVariant.h"
#include "klib/KVariantArray.h"
#include "klib/klib_status.h"

namespace MMS {

class IDirtyFlagHolder;
class ILinkPlugin;
class ISetChecker;
class Parameter;
class SetOrderNotifyWrapper;
struct ProcessOption;
struct MMS_PLUGIN_STRUCT;
struct T_PRM_ATTRIB;
struct sharedRootInfo;

class Collection {
public:
    // A null status builds nothing; the status is 0 or 0x80000001.
    Collection(kerr_t* status, const char* name, unsigned int arraySize);
    // Releases the heap children (pooled trees are released with releaseItems).
    ~Collection();

    MMS_DECLARE_ALLOCATORS()
    // Destroys and frees a heap tree; with the node memory the child lists go too.
    void release(SharedMemWrapper* nodeMemory = nullptr);
    kerr_t releaseItems(SharedMemWrapper* nodeMemory);

    // ------------------------------------------------------------ building
    kerr_t addPrm(unsigned int* index, SharedMemWrapper* nodeMemory, Parameter* parameter,
                  const unsigned int* address, unsigned int levels, unsigned int level = 0);
    kerr_t addCollection(unsigned int* index, SharedMemWrapper* nodeMemory, Collection* collection,
                         const unsigned int* address, unsigned int levels, unsigned int level = 0);
    kerr_t addPrm(unsigned int* index, SharedMemWrapper* nodeMemory, Parameter* parameter);
    kerr_t addCollection(unsigned int* index, SharedMemWrapper* nodeMemory, Collection* collection);
    kerr_t delPrm() { return (kerr_t)0x8000000A; }
    kerr_t delCollection() { return (kerr_t)0x8000000A; }
    kerr_t duplicateNodeNameCheck(const char* name) const;
    kerr_t searchedChildNode(bool* isCollection, unsigned int* index, const char* name, unsigned int length) const;
    kerr_t searchedChildNode(bool* isCollection, unsigned int* index, unsigned int childNumber) const;

    // -------------------------------------------------- placement, counting
    kerr_t setMemAddrInfo(unsigned int* dataTotal, unsigned int* dirtyTotal, unsigned int* importTotal,
                          unsigned int* prmIndexTotal, unsigned int* tagBytes, unsigned int* definitions,
                          unsigned int dataOffset, unsigned int dirtyOffset, unsigned int importOffset,
                          unsigned int prmIndexOffset, unsigned int tagOffset, unsigned int definitionNumber);
    kerr_t setPrmMemAddrInfo(unsigned int* data, unsigned int* dirty, unsigned int* prmIndex, unsigned int* tag,
                             unsigned int* definitions);
    kerr_t setCollectionMemAddrInfo(unsigned int* data, unsigned int* dirty, unsigned int* import,
                                    unsigned int* prmIndex, unsigned int* tag, unsigned int* definitions);
    kerr_t getCollNodeNum(unsigned int* collections, unsigned int* parameters, unsigned int slot, bool assign);
    unsigned int getDepth() const;
    static kerr_t addChildMem(unsigned int* counter, unsigned long long amount);
    unsigned int getNodeArraySize(bool whole) const { return whole ? m_ArraySize : 1; }
    unsigned int getDataSize(bool whole, bool allElements) const {
        return (whole && allElements) ? m_DataInfo.size * m_ArraySize : m_DataInfo.size;
    }
    // Writes this collection's tag block (and its children's) at position.
    kerr_t setImportTags(unsigned char* position, unsigned int depth) const;
    kerr_t setCollectionTagInfo(unsigned char* position) const;
    unsigned int tagBlockSize() const { return m_TagInfo.size; }

    // ----------------------------------------------------------- addresses
    kerr_t cnvStrToFastAddr(unsigned int* nodeIndices, unsigned int* levelCount, unsigned int capacity,
                            const char* text, unsigned int length) const;
    kerr_t stringAddressReader(bool* isCollection, unsigned int* index, const char** rest, unsigned int* restLength,
                               const char* text, unsigned int length) const;
    kerr_t cnvFastToStrAddr(char* text, unsigned int size, const unsigned int* address, unsigned int levels,
                            unsigned int level, bool leading) const;
    kerr_t getStrAddrSize(unsigned int* length, const unsigned int* address, unsigned int levels, unsigned int level,
                          bool leading) const;
    kerr_t cnvFastToScalarAddr(unsigned int* number, unsigned int sum, const unsigned int* address,
                               unsigned int levels, unsigned int level) const;
    kerr_t cnvScalarToFastAddr(unsigned int* nodeIndices, unsigned int* levelOut, unsigned int capacity,
                               unsigned int number, unsigned int level) const;
    int isScalarRange(unsigned int n) const;
    kerr_t findScalarAddr(unsigned int* childNumber, unsigned int n) const;
    kerr_t cnvPrmIndexToFastAddr(unsigned int* nodeIndices, unsigned int* arrayIndices, unsigned int* levelOut,
                                 unsigned int capacity, unsigned int number, unsigned int level) const;
    int isPrmIndexRange(unsigned int n) const;
    kerr_t findPrmIndex(unsigned int* childNumber, unsigned int n) const;
    kerr_t isChannelSize(unsigned int i) const { return i < m_ArraySize ? 0 : (kerr_t)0x80000006; }

    // --------------------------------------------------------- node answers
    kerr_t getNodeNameFast(char* out, const unsigned int* address, unsigned int levels, unsigned int level) const;
    kerr_t getNodeName(char* out) const;
    kerr_t getChildNodeName(char* out, const unsigned int* address, unsigned int levels, unsigned int level,
                            unsigned int childNumber) const;
    kerr_t getNumOfChildNodes(unsigned int* out, const unsigned int* address, unsigned int levels,
                              unsigned int level) const;
    kerr_t getNodeArraySize(unsigned int* out, const unsigned int* address, unsigned int levels,
                            unsigned int level) const;
    kerr_t getNodeCategory(unsigned char* out, const unsigned int* address, unsigned int levels,
                           unsigned int level) const;
    kerr_t getNodePrmNum(unsigned int* out, const unsigned int* address, unsigned int levels,
                         unsigned int level) const;
    kerr_t getNodeDirtyBitNum(unsigned int* out, const unsigned int* address, unsigned int levels,
                              unsigned int level) const;
    kerr_t getNodeDataSize(unsigned int* out, const unsigned int* address, unsigned int levels,
                           unsigned int level) const;
    kerr_t getPrmType(unsigned int* out, const unsigned int* address, unsigned int levels, unsigned int level) const;
    kerr_t getPrmMin(KVariant* out, const unsigned int* address, unsigned int levels, unsigned int level) const;
    kerr_t getPrmMax(KVariant* out, const unsigned int* address, unsigned int levels, unsigned int level) const;
    kerr_t getPrmStep(KVariant* out, const unsigned int* address, unsigned int levels, unsigned int level) const;
    kerr_t getPrmScaling(unsigned int* out, const unsigned int* address, unsigned int levels,
                         unsigned int level) const;
    kerr_t getPrmKind(unsigned int* out, const unsigned int* address, unsigned int levels, unsigned int level) const;
    kerr_t getPrmUnitSize(unsigned int* out, const unsigned int* address, unsigned int levels,
                          unsigned int level) const;
    kerr_t getPrmDef(KVariant* out, const unsigned int* address, unsigned int levels, unsigned int level,
                     const unsigned char* stringPool) const;
    kerr_t getPrmNominal(KVariant* out, const unsigned int* address, unsigned int levels, unsigned int level,
                         const unsigned char* stringPool) const;
    kerr_t getPrmUnit(char* out, const unsigned int* address, unsigned int levels, unsigned int level,
                      const unsigned char* stringPool) const;
    kerr_t getPrmAttrib(T_PRM_ATTRIB* out, const unsigned int* address, unsigned int levels, unsigned int level,
                        const unsigned char* stringPool) const;
    kerr_t shareRoot(sharedRootInfo* info, const T_FAST_ADDRESS& address, unsigned int level) const;
    kerr_t shareRoot(sharedRootInfo* info) const;
    // The node at the end of an address: exactly one of the outs is set.
    kerr_t findNode(const Collection** collection, const Parameter** parameter, const unsigned int* address,
                    unsigned int levels, unsigned int level) const;

    // ------------------------------------------------------- plug-in slots
    kerr_t appendPlugin(ILinkPlugin* plugin, const unsigned int* address, unsigned int levels, unsigned int level,
                        ProcessOption* slots, const unsigned char* stringPool);
    kerr_t appendPlugin(ILinkPlugin* plugin, ProcessOption* slot, const unsigned char* stringPool);
    kerr_t removePlugin(const unsigned int* address, unsigned int levels, unsigned int level, ProcessOption* slots);
    kerr_t removePlugin(ProcessOption* slot);
    kerr_t getPlugin(ILinkPlugin** out, const unsigned int* address, unsigned int levels, unsigned int level,
                     ProcessOption* slots) const;
    kerr_t getOffsetPlugin(unsigned char** data, unsigned char** writerMarks, unsigned int* dirtyBase,
                           unsigned int* prmIndexBase, unsigned int element, const MMS_PLUGIN_STRUCT* context) const;

    // -------------------------------------------------------- value access
    kerr_t setPrm(int* pluginFlag, KVariant* oldValue, const KVariant& value, const T_FAST_ADDRESS& address,
                  unsigned int level, unsigned char writerMark, unsigned short options, const ISetChecker* checker,
                  unsigned char* data, IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks,
                  SetOrderNotifyWrapper* notifier, ProcessOption* slot, unsigned int prmIndexBase) const;
    kerr_t setPrmLocal(int* pluginFlag, KVariant* oldValue, const KVariant& value, const T_FAST_ADDRESS& address,
                       unsigned int level, unsigned char writerMark, unsigned short options,
                       const ISetChecker* checker, unsigned char* data, IDirtyFlagHolder* holder,
                       unsigned int dirtyBase, unsigned char* writerMarks, SetOrderNotifyWrapper* notifier,
                       ProcessOption* slot, unsigned int prmIndexBase) const;
    kerr_t setPrmArray(int* pluginFlag, unsigned int* sourcePosition, KVariantArray* oldValues,
                       const KVariantArray& values, const T_FAST_ADDRESS& address, const unsigned int* endIndices,
                       unsigned int level, unsigned char writerMark, unsigned char repeat, unsigned short options,
                       const ISetChecker* checker, unsigned char* data, IDirtyFlagHolder* holder,
                       unsigned int dirtyBase, unsigned char* writerMarks, SetOrderNotifyWrapper* notifier,
                       ProcessOption* slot, unsigned int prmIndexBase) const;
    kerr_t getPrm(KVariant* out, unsigned char* writerMarkOut, const T_FAST_ADDRESS& address, unsigned int level,
                  bool clear, const unsigned char* data, unsigned char* dirtyArea, unsigned int dirtyBase,
                  const unsigned char* writerMarks) const;
    kerr_t getPrmArray(unsigned int* position, KVariantArray* out, KVariantArray* writerMarksOut,
                       const T_FAST_ADDRESS& address, const unsigned int* endIndices, unsigned int level, bool clear,
                       const unsigned char* data, unsigned char* dirtyArea, unsigned int dirtyBase,
                       const unsigned char* writerMarks) const;
    kerr_t checkPrm(KVariant* value, const T_FAST_ADDRESS& address, unsigned int level,
                    unsigned short options) const;
    kerr_t setDefaultPrms(unsigned char* data, const unsigned char* stringPool, unsigned int depth,
                          unsigned char writerMark, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                          unsigned char* writerMarks, const unsigned char* tagPosition) const;
    kerr_t setDefaultPrms(unsigned char* data, const unsigned char* stringPool, unsigned int depth) const {
        return setDefaultPrms(data, stringPool, depth, 0, nullptr, 0, nullptr, nullptr);
    }
    kerr_t setLocalArrayCopy(unsigned char* data, bool copy) const;

    // ------------------------------------------------------ change tracking
    kerr_t isChanged(unsigned int* changed, const T_FAST_ADDRESS& address, unsigned int level, bool clear,
                     unsigned char* dirtyArea, unsigned int dirtyBase) const;
    bool isChildDirty(const unsigned char* dirtyArea, unsigned int elementDirtyBase, unsigned int level) const;
    bool getChangedPrm(const unsigned char* dirtyArea, unsigned int base, bool whole) const;
    kerr_t getChangedPrmAddr(unsigned int* nodeIndices, unsigned int* arrayIndices, unsigned int* levelOut,
                             unsigned int capacity, const T_FAST_ADDRESS* after, unsigned int level, bool clear,
                             unsigned char* dirtyArea, unsigned int dirtyBase) const;
    // Where a change walk from the top of a root stands: the elements
    // entered from the top down with their flag numbers, the flag to look at
    // next and the parameter element found last. Once it has found one, it
    // is what entering a walk at that element gives, so a walk asked to go on
    // from there can go on from here.
    struct ChangeWalk {
        const Collection* path[MMS_MAX_LEVELS + 2];
        unsigned int bases[MMS_MAX_LEVELS + 2], nodes[MMS_MAX_LEVELS + 2], elements[MMS_MAX_LEVELS + 2];
        unsigned int level;
        unsigned int from;
        unsigned int node, element;  // the find: parameter and its element at `level`
        // Where the parameter found last lies in an element of its collection
        // `in` (null before a find): the next find is often one of its elements.
        const Collection* in;
        unsigned int first, count;
        // Whether a walk on from this address goes on from here.
        bool foundAt(const unsigned int* fast, const unsigned int* channel, unsigned int levels) const {
            if (__builtin_expect(levels != level + 1 || fast[level] != node || channel[level] != element, 0))
                return false;
            for (unsigned int k = 0; k < level; ++k)
                if (__builtin_expect(fast[k] != nodes[k] || channel[k] != elements[k], 0)) return false;
            return true;
        }
    };
    // The parameter whose change flag lies `rel` flags into an element of
    // this collection; its flags are `first` to `first + count - 1` of the
    // element.
    bool findParameterFlag(unsigned int* parameter, unsigned int* first, unsigned int* count, unsigned int rel) const;
    // A walk from the top of a root placed on from a parameter element (or
    // at the start without one); false for a start that names no parameter
    // element.
    bool enterChangeWalk(ChangeWalk* walk, const unsigned int* startFast, const unsigned int* startChannel,
                         unsigned int startLevels) const;
    // getChangedPrmAddr on from where the walk stands: the flag area is
    // searched a word at a time through the skip index of `reader`, the
    // subscriber record that reads it (worked out only for a far search),
    // and each set flag found is placed in the tree, passing over every
    // element whose summary bit is clear. Same finds, outputs and clearing as
    // the walk down the tree when the capacity holds the tree's depth.
    kerr_t nextChangedPrm(ChangeWalk* walk, unsigned int* nodeIndices, unsigned int* arrayIndices,
                          unsigned int* levelOut, bool clear, unsigned char* dirtyArea,
                          const TaskItemList::_T_APP_INFO* reader, const TaskItemList& list) const;
    kerr_t getChangedPrmCh(unsigned int* arrayIndices, unsigned int* levelOut, unsigned int capacity,
                           const T_FAST_ADDRESS& address, unsigned int level, bool clear, unsigned char* dirtyArea,
                           unsigned int dirtyBase, bool fromGiven = true) const;
    kerr_t isImported(unsigned int* imported, const T_FAST_ADDRESS& address, unsigned int level, bool clear,
                      unsigned char* searcherFlags, unsigned char* importFlags, unsigned int base) const;
    bool getChildImportFlag(const unsigned char* flags, unsigned int elementBase, unsigned int level) const;
    kerr_t getImportedCollectionAddr(unsigned int* nodeIndices, unsigned int* arrayIndices, unsigned int* levelOut,
                                     unsigned int capacity, const T_FAST_ADDRESS* after, unsigned int level,
                                     bool clear, unsigned char* searcherFlags, unsigned char* importFlags,
                                     unsigned int base) const;

    // ---------------------------------------------------- import and export
    kerr_t getExportDataSize(unsigned int* size, const T_FAST_ADDRESS& address, unsigned int level,
                             bool whole) const;
    kerr_t getExportDataSize(unsigned int* size, bool whole, unsigned int level) const;
    kerr_t exportData(unsigned char* buffer, unsigned int* tagBytes, unsigned int* dataBytes,
                      unsigned char* writerMarkOut, unsigned int bufferSize, const T_FAST_ADDRESS& address,
                      unsigned int level, bool whole, bool clearDirty, bool clearImport, unsigned char byteOrder,
                      const unsigned char* data, unsigned char* dirtyArea, unsigned int dirtyBase,
                      unsigned char* searcherFlags, unsigned char* importFlags, unsigned int importBase,
                      const unsigned char* writerMarks, const unsigned char* tags) const;
    kerr_t exportDataLocal(unsigned char* buffer, unsigned int* tagBytes, unsigned int* dataBytes,
                           unsigned char* writerMarkOut, unsigned int bufferSize, unsigned int element,
                           unsigned int level, bool whole, bool clearDirty, bool clearImport,
                           unsigned char byteOrder, const unsigned char* data, unsigned char* dirtyArea,
                           unsigned int dirtyBase, unsigned char* searcherFlags, unsigned char* importFlags,
                           unsigned int importBase, const unsigned char* writerMarks, const unsigned char* tags) const;
    kerr_t importData(bool matched, const T_FAST_ADDRESS& address, unsigned int level, unsigned char writerMark,
                      const unsigned char* inTags, unsigned int inTagLength, const unsigned char* inData,
                      unsigned int inDataLength, const ISetChecker* checker, unsigned char* data,
                      const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                      unsigned int importBase, unsigned char* writerMarks, const unsigned char* tags) const;
    kerr_t importUnmatchedTags(unsigned int depth, unsigned int firstElement, unsigned char writerMark,
                               const unsigned char* inBlock, unsigned int inBlockLength, const unsigned char* inData,
                               unsigned int inDataLength, unsigned char* data, const unsigned char* filter,
                               IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks,
                               const unsigned char* ownBlock) const;
    kerr_t importChildNodes(unsigned int depth, unsigned char writerMark, const unsigned char* inPrmTags,
                            unsigned int inPrmLength, unsigned int inChildLength, const unsigned char* inElement,
                            unsigned int inElementSize, unsigned char* element, const unsigned char* filter,
                            IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks,
                            const unsigned char* ownBlock) const;
    kerr_t importChildPrms(unsigned char writerMark, const unsigned char* inPrmTags, unsigned int inPrmLength,
                           const unsigned char* inElement, unsigned int inElementSize, unsigned char* element,
                           const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                           unsigned char* writerMarks, const unsigned char* ownBlock) const;
    kerr_t importCollectionData(unsigned int depth, unsigned char writerMark, const unsigned char* inData,
                                unsigned int inLength, unsigned char* data, const unsigned char* filter,
                                IDirtyFlagHolder* holder, unsigned int dirtyBase, unsigned char* writerMarks,
                                const unsigned char* ownBlock, const unsigned int* arrayCount) const;
    kerr_t importParameterData(const Parameter& parameter, unsigned char writerMark, const unsigned char* inElement,
                               unsigned char* element, const unsigned char* filter, IDirtyFlagHolder* holder,
                               unsigned int dirtyBase, unsigned char* writerMarks) const;
    kerr_t isSameCollectionTag(bool* same, const unsigned char* inBlock, unsigned int inLength,
                               const unsigned char* ownBlock) const;
    kerr_t importDataEx(unsigned char writerMark, const unsigned char* inBlock, unsigned int inBlockLength,
                        const unsigned char* inData, unsigned int inDataLength, unsigned char* data,
                        const unsigned char* filter, IDirtyFlagHolder* holder, unsigned int dirtyBase,
                        unsigned char* writerMarks, const unsigned char* ownBlock) const {
        return importUnmatchedTags(0, 0, writerMark, inBlock, inBlockLength, inData, inDataLength, data, filter,
                                   holder, dirtyBase, writerMarks, ownBlock);
    }

    // --------------------------------------------------------------- layout
    const char* name() const { return m_Name; }
    unsigned int arraySize() const { return m_ArraySize; }
    const T_ADDR_INFO& dataInfo() const { return m_DataInfo; }
    const T_ADDR_INFO& dirtyInfo() const { return m_DirtyInfo; }
    const T_ADDR_INFO& prmIndexInfo() const { return m_PrmIndexInfo; }
    const T_ADDR_INFO& importFlagInfo() const { return m_ImportFlagInfo; }
    const T_ADDR_INFO& tagInfo() const { return m_TagInfo; }
    const T_ADDR_INFO& pluginInfo() const { return m_PluginInfo; }
    unsigned int scalarIndex() const { return m_ScalarIndex; }
    unsigned int scalarCount() const { return m_ScalarCount; }
    unsigned int parameterCount() const { return m_Parameters.getNum(); }
    unsigned int collectionCount() const { return m_Collections.getNum(); }
    Parameter* parameterAt(unsigned int i) const { return static_cast<Parameter*>(m_Parameters.get(i)); }
    Collection* collectionAt(unsigned int i) const { return static_cast<Collection*>(m_Collections.get(i)); }
    // Child number to node: a parameter or a collection, or neither beyond the children.
    const Parameter* childParameter(unsigned int childNumber) const {
        return childNumber < m_Parameters.getNum() ? parameterAt(childNumber) : nullptr;
    }
    const Collection* childCollection(unsigned int childNumber) const {
        unsigned int p = m_Parameters.getNum();
        return childNumber >= p ? collectionAt(childNumber - p) : nullptr;
    }

    // The element an address picks in this collection when it is entered at
    // `level` (> 0): MMS_E_INTERNAL without element indices, MMS_E_ARG past
    // the array.
    kerr_t addressedElement(unsigned int* element, const T_FAST_ADDRESS& address, unsigned int level) const {
        if (!address.chVector) return MMS_E_INTERNAL;
        *element = address.chVector[level - 1];
        return *element < m_ArraySize ? 0 : MMS_E_ARG;
    }

private:
    kerr_t appendChild(unsigned int* index, SharedMemWrapper* nodeMemory, void* node, bool isCollection,
                       const char* name, const unsigned int* address, unsigned int levels, unsigned int level);
    void releaseChildren(SharedMemWrapper* nodeMemory);
    // The collection at the end of an address and its plug-in slot.
    kerr_t pluginSlot(const Collection** node, ProcessOption** slot, const unsigned int* address, unsigned int levels,
                      unsigned int level, ProcessOption* slots) const;
    // Clears the flags of one exported element, whose ranges start at the bases given.
    void clearExportedFlags(kerr_t* rc, bool clearDirty, bool clearImport, unsigned char* dirtyArea,
                            unsigned int dirtyBase, unsigned char* searcherFlags, unsigned char* importFlags,
                            unsigned int importBase) const;
    unsigned int parameterDirtyBits() const;
    // Whether any element of a child collection (element 0 only with a level of
    // 0xFFFFFFFF) has its flag set in flags, each child's flags placed by area.
    bool isChildFlagSet(const unsigned char* flags, unsigned int elementBase, unsigned int level,
                        T_ADDR_INFO Collection::*area) const;
    // After a clear below an element (rc carries 0x100): once nothing below the
    // element is dirty its summary bit goes too, and 0x100 then tells whether it was set.
    kerr_t clearSummaryBit(kerr_t rc, unsigned char* dirtyArea, unsigned int elementDirtyBase) const;
    // The same for the element's searcher flag, once no import or searcher flag below it is set.
    void clearSearcherFlag(unsigned char* searcherFlags, const unsigned char* importFlags,
                           unsigned int elementBase) const;

    char m_Name[24];
    uint32_t m_ArraySize;
    T_ADDR_INFO m_DataInfo;
    T_ADDR_INFO m_PrmIndexInfo;
    T_ADDR_INFO m_DirtyInfo;
    T_ADDR_INFO m_ImportFlagInfo;
    T_ADDR_INFO m_TagInfo;
    T_ADDR_INFO m_PluginInfo;
    uint32_t m_ScalarIndex;
    uint32_t m_ScalarCount;
    NodeItemList m_Collections;
    NodeItemList m_Parameters;
};

}  // namespace MMS

#endif
