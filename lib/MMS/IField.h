// One parameter field: named roots, each a tree of collections and typed
// parameters, with value access by text and fast addresses, change flags per
// subscriber, dump, export and import, and link plug-ins.
//
// Common arguments:
// - root: compared on at most 24 characters; null means the field's first root.
// - Fast forms take a node-index vector, for values an array-index vector, and
//   a level count (at most 5); string forms take a "/"-separated node path
//   with the number of bytes that may be read from it and, for values, an
//   array-index vector with its entry count (at least the path's levels).
// - writerMark: recorded with every element a write changes.
// - includeSelf: not 0 raises the writer's own change flags too.
// - notifyOptions: 0x01, 0x04, 0x20, 0x80 select the notify mode compared
//   with the subscribers' masks; 0x02 keeps an import from waking anybody;
//   0x10 lets an import run the link plug-ins.
// - writerId / subscriberId: whose change flags are skipped, read or cleared.
//
// Results: non-negative is success (0x100 changed, 0x200 clamped, 0x400 /
// 0x800 plug-in flags, 0x8000 already done or found); errors as in MMSStatus.h.
#ifndef MMS_IFIELD_H
#define MMS_IFIELD_H

#include "MMS/IEventFlagTrigger.h"
#include "MMS/MMSStatus.h"
#include "MMS/MutexLock.h"
#include "MMS/SharedRootInfo.h"
#include "klib/KVariant.h"
#include "klib/KVariantArray.h"
#include "klib/klib_status.h"

namespace MMS {

// Defines the abstract contract through which callers build, read, write and watch a parameter
// store without knowing the class behind it. Most operations come as a pair: a form addressed by
// index vectors and a form addressed by a text path, and the address conversions lead from one to
// the other. A write records its mark, raises change flags for subscribers and may wake them
// through the event trigger; a subscriber then finds the changed elements, reads them and clears
// its own flags. Exported data and dumps carry whole branches or the whole field and come back
// through the import and restore calls. The macro at the end repeats the signatures as overrides,
// so the interface and the macro have to change together.
class IChannelLinker;
// Plug-ins cross this interface only as pointers, so the declaration is enough here; code that
// calls into one needs the full type.
class ILinkPlugin;
// Passed as a pointer to const by the writes, imports and dump restores that accept a checker. A
// checker therefore sees a call through its const methods only.
class ISetChecker;
// Declared but not defined, because the interface passes a pointer to it. A caller of
// getPrmAttribFast or getPrmAttrib has to include the definition before it can provide the object
// to fill.
struct T_PRM_ATTRIB;

// Apart from the two short getPrmDef forms and the destructor, the methods are pure virtual, so a
// class stays abstract until it overrides them. A new pure method needs an entry in
// MMS_FIELD_OVERRIDES, or a declaration written out in each implementing class, as setPrmFast and
// getChangedPrmAddrFast have. A changed signature has to be changed there too, since the override
// keyword turns a mismatch into a compile error. Success may be a positive code such as 0x100, so
// callers test for a negative result instead of comparing with zero.
class IField {
public:
    // ---------------------------------------------------------- field state
    virtual IEventFlagTrigger* getEventTrigger() = 0;
    // The trigger runs in the writer's thread while the field's lock is held. Code reached from a
    // trigger must therefore not wait for another thread that needs this same field, or neither
    // can go on.
    virtual IMutex* getMutex() = 0;
    // 1 building, 2 ready, 3 broken.
    virtual kerr_t getStatus(unsigned char* status) = 0;
    // Reports on a single root, in the same 1, 2, 3 coding as getStatus. A null root asks about
    // the first root, not about the field as a whole.
    virtual kerr_t getRootStatus(const char* root, unsigned char* status) = 0;

    // ------------------------------------------------------------- building
    virtual kerr_t startBuild() = 0;
    // Takes the same setDefaults switch as finishBuild. It is an unsigned char and not a bool, so
    // a wider value is cut to its low byte: 0x100 arrives as 0.
    virtual kerr_t linkBuild(unsigned char setDefaults) = 0;
    // The state of the field after building is read with getStatus, where 2 means ready and 3
    // means broken, and getRootStatus narrows the question to one root.
    virtual kerr_t finishBuild(unsigned char setDefaults) = 0;
    // The three counts are given before any node is added, separately for collections, parameters
    // and string bytes. The root name and the name of the top node are different things: root
    // selects the tree in later calls, while the top name belongs to the tree and appears in
    // addresses according to withTop. Root names are compared on 24 characters, so two names that
    // differ only in the 25th denote the same root.
    virtual kerr_t createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,
                              unsigned int stringBytes) = 0;
    // Brings in a root described by a sharedRootInfo, the structure that shareRoot and
    // shareRootFast fill in. The root argument names it in this field, so it need not be the name
    // used where it was shared. The description is passed by const reference and is not altered
    // through it.
    virtual kerr_t addRoot(const char* root, const sharedRootInfo& info) = 0;
    // Takes the same description as addRoot plus a joinMode, so the caller has to choose a mode
    // here where addRoot offers no choice.
    virtual kerr_t jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) = 0;
    // The general rule for root names makes null mean the first root, so a null that slips in here
    // selects an existing root and not nothing. Pass the name explicitly when destroying.
    virtual kerr_t destroyRoot(const char* root) = 0;

    // ---------------------------------------------------------- subscribers
    virtual kerr_t subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount, bool raiseAll) = 0;
    // Identifies the subscriber by the same id that writes pass as writerId and that the change
    // queries pass as subscriberId. The call names no root, so it concerns the subscription to the
    // field and not to one tree.
    virtual kerr_t unsubscribe(unsigned int subscriberId) = 0;
    // The notifier is an untyped pointer, so the compiler cannot check what is passed; caller and
    // implementation have to agree on the type. Unlike subscribe, the call is tied to one root,
    // with null meaning the first.
    virtual kerr_t attachOrderedNotify(const char* root, void* notifier) = 0;

    // ----------------------------------------------------- structure changes
    virtual kerr_t setDescName(const char* root, const char* name) = 0;
    // The version is limited to the 12 bytes that getDescVersion returns, while the name set by
    // setDescName has 24. The text comes without a length.
    virtual kerr_t setDescVersion(const char* root, const char* version) = 0;
    // The vector and level count address the parent, and the new node's own name comes separately.
    // The index pointer is the first argument and is written by the call, so the caller supplies
    // storage for it. Names handed back by getNodeNameFast occupy 24 bytes, which bounds what a
    // reader can tell apart.
    virtual kerr_t addCollectionFast(unsigned int* index, const char* root, const unsigned int* fast,
                                     unsigned int levels, const char* name, unsigned int arraySize) = 0;
    // The path names the parent and not the new collection, whose name is its own argument.
    // pathSize limits the bytes read from the path, so the path may be a slice of a longer text,
    // whereas name comes with no length.
    virtual kerr_t addCollection(unsigned int* index, const char* root, const char* path, unsigned int pathSize,
                                 const char* name, unsigned int arraySize) = 0;
    // The type, limits, default, step and nominal value are fixed for the node and not per array
    // element, since no array-index vector is passed. The five KVariant pointers stand side by
    // side with the same type, so swapping minimum and maximum compiles without complaint: the
    // order is minimum, maximum, default, step, nominal. The unit comes with its length, unlike
    // the name.
    virtual kerr_t addPrmFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                              const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                              const KVariant* maximum, const KVariant* def, const KVariant* step,
                              const KVariant* nominal, const char* unit, unsigned int unitSize, unsigned int scaling,
                              unsigned int kind) = 0;
    // Same parameter description as addPrmFast, with the parent given as a path. Two lengths occur
    // in this list: pathSize belongs to the path and unitSize to the unit, both plain unsigned
    // int, so an exchange is not caught by the compiler.
    virtual kerr_t addPrm(unsigned int* index, const char* root, const char* path, unsigned int pathSize,
                          const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                          const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,
                          const char* unit, unsigned int unitSize, unsigned int scaling, unsigned int kind) = 0;
    // Here the vector addresses the node to be removed itself, whereas in addCollectionFast it
    // addresses the parent. Index vectors kept from before a structure change should be converted
    // again from their paths, since a fast address is made of positions in the tree.
    virtual kerr_t delCollectionFast(const char* root, const unsigned int* fast, unsigned int levels) = 0;
    // The path ends at the collection to remove. For a path such as "A/B" with a pathSize of 3,
    // both names lie within the readable bytes; a pathSize of 1 would let only "A" be read and so
    // address a different node.
    virtual kerr_t delCollection(const char* root, const char* path, unsigned int pathSize) = 0;
    // Parameters and collections are removed through separate calls, so the caller has to know
    // which category the address denotes; getNodeCategoryFast answers that for the same root,
    // vector and level count.
    virtual kerr_t delPrmFast(const char* root, const unsigned int* fast, unsigned int levels) = 0;
    // The whole parameter node is addressed, with no array index. A single element of an array
    // parameter cannot be named by this call.
    virtual kerr_t delPrm(const char* root, const char* path, unsigned int pathSize) = 0;

    // ----------------------------------------------------------------- copy
    virtual kerr_t copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot,
                           unsigned char copyMode, unsigned int writerId) = 0;
    // Takes no destination field, so both root names refer to this one. With null meaning the
    // first root, two null names would make source and destination the same tree. writerId stands
    // for the writer whose change flags are skipped, as in the other writes.
    virtual kerr_t copyPrm(const char* sourceRoot, const char* destinationRoot, unsigned char copyMode,
                           unsigned int writerId) = 0;

    // ------------------------------------------------------------ addresses
    virtual kerr_t cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                                    const char* path, unsigned int pathSize) = 0;
    // The size of the text can be asked for first with getStrAddrSize, or with getStrAddrMaxSize
    // for a buffer that serves a whole root. Pass the same withTop there as here, because the top
    // node's name changes the length.
    virtual kerr_t cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                                    unsigned int levels, bool withTop) = 0;
    // The single number is expanded into a vector and its level count. Since an address has at
    // most 5 levels, a vector with 5 entries and a capacity of 5 has room for any result.
    virtual kerr_t cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity,
                                       const char* root, unsigned int scalar) = 0;
    // Reverse direction of cnvScalarToFastAddr, so root has to be the same in both for the number
    // to lead back to the same node. The number says nothing about array elements, as no
    // array-index vector goes in.
    virtual kerr_t cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                                       unsigned int levels) = 0;
    // A parameter index denotes one element, not one node, which is why an array-index vector
    // comes out next to the node-index vector. Both share one capacity and one level count: a
    // result with 3 levels uses three entries of each, so both arrays must have at least capacity
    // entries. Together they form the address getPrmFast takes.
    virtual kerr_t cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                         unsigned int capacity, const char* root, unsigned int prmIndex) = 0;
    // The text holds the node path and not the array indices, so a caller needs both outputs to
    // identify the element. textSize limits the text, while capacity limits the index vector. When
    // the result is passed on to getPrm, levels serves as its channelCount.
    virtual kerr_t cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                        unsigned int capacity, const char* root, unsigned int prmIndex,
                                        bool withTop) = 0;

    // ---------------------------------------------------------- change areas
    virtual kerr_t exchangeSettingDirtyArea(unsigned int subscriberId) = 0;
    // Like its setting counterpart it works on a subscriber id alone, with no root to choose. The
    // number of areas a subscriber has was given as areaCount when it subscribed, so the two
    // exchange calls belong to that subscription.
    virtual kerr_t exchangeGettingDirtyArea(unsigned int subscriberId) = 0;

    // --------------------------------------------------------------- import
    virtual kerr_t importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,
                                                 unsigned int filterSize, const char* root, const unsigned int* fast,
                                                 const unsigned int* channel, unsigned int levels,
                                                 unsigned char writerMark, unsigned char includeSelf,
                                                 unsigned char notifyOptions, unsigned int writerId,
                                                 const ISetChecker* checker) = 0;
    // The data pointer is const, so the conversion to the machine's byte order cannot take place
    // in the caller's buffer as it does in importData. Use it for data that is read-only or that
    // will be imported again; it costs more memory. A filter has the layout of exported data, with
    // flags where the values would be, and its own size. Elements with a set flag keep their
    // present value.
    virtual kerr_t importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter,
                                             unsigned int filterSize, const char* root, const char* path,
                                             unsigned int pathSize, const unsigned int* channel,
                                             unsigned int channelCount, unsigned char writerMark,
                                             unsigned char includeSelf, unsigned char notifyOptions,
                                             unsigned int writerId, const ISetChecker* checker) = 0;
    // The data is converted to the machine's byte order in place.
    virtual kerr_t importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                                  const char* root, const unsigned int* fast, const unsigned int* channel,
                                  unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                                  unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) = 0;
    // The buffer may hold a different byte order after the call, so it must be writable and should
    // not be compared with the original bytes later. A suitable filter is made by exporting the
    // same root, clearing it with FilterDataModifier::allClear and setting the elements to
    // protect. notifyOptions combine: 0x12 is 0x10 plus 0x02, so link plug-ins may run but nobody
    // is woken. channelCount must cover the levels of the path.
    virtual kerr_t importData(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                              const char* root, const char* path, unsigned int pathSize, const unsigned int* channel,
                              unsigned int channelCount, unsigned char writerMark, unsigned char includeSelf,
                              unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) = 0;

    // ----------------------------------------------------------- dump restore
    virtual kerr_t setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,
                                              unsigned int filterSize, unsigned char writerMark,
                                              unsigned char includeSelf, unsigned char notifyOptions,
                                              unsigned int writerId, const ISetChecker* checker) = 0;
    // The dump's export data may be converted in place.
    virtual kerr_t setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,
                               unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                               unsigned int writerId, const ISetChecker* checker) = 0;

    // --------------------------------------------------------------- writes
    virtual kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast,
                              const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                              unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                              unsigned int writerId, const ISetChecker* checker) = 0;
    // writerMark, includeSelf, limitOptions and notifyOptions are integers that convert silently,
    // so their order matters. With includeSelf at 0, a write by subscriber 3 skips the flags of 3
    // but can raise those of subscribers 1 and 2; with 1 it can raise those of 3 as well. A value
    // outside the limits may still give success, with 0x200 reporting that it was clamped, so the
    // stored value can differ from the one passed. A path "A/B/C" needs at least three entries in
    // channel.
    virtual kerr_t setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                          const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                          unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                          unsigned int writerId, const ISetChecker* checker) = 0;
    // linkOptions bit 0: the root's channel linker is not consulted.
    virtual kerr_t setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                                   const unsigned int* start, const unsigned int* end, unsigned int levels,
                                   unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                                   unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                                   const ISetChecker* checker, unsigned int linkOptions) = 0;
    // A repeat argument stands between writerMark and includeSelf, so an argument list copied from
    // setPrm is shifted from there on. The trigger is called once per changed root and call:
    // writing eight elements here wakes subscribers at most once, whereas eight calls of setPrm
    // may wake them eight times. channelCount covers both the start and the end vector. Bit 0 of
    // linkOptions counts here as in the fast form, so 1 and 3 both bypass the linker while 2 does
    // not.
    virtual kerr_t setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                               const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                               unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                               unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                               const ISetChecker* checker, unsigned int linkOptions) = 0;
    // Works on a whole root, with no address below it. It accepts neither notifyOptions nor a
    // checker, so the caller can choose no notify mode and have no values examined through this
    // call. The defaults it is named for are the ones getPrmDefFast returns, which depend on the
    // array element.
    virtual kerr_t setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf,
                                  unsigned int writerId) = 0;
    // The value goes in and may come back altered, which is why it is a pointer here and a const
    // reference in setPrmFast. There is no writerMark and no writerId, so no writer can be
    // recorded for it. No array index is needed because the limits belong to the node and not to
    // an element. Compare the result with 0x200 to learn whether the value was clamped.
    virtual kerr_t checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                                unsigned short limitOptions) = 0;
    // Lets a caller see what limitOptions would do to a value before it writes with setPrm.
    // Another thread may change the field between the two calls unless the caller keeps the lock
    // from getMutex over both, so the outcome of the write still has to be examined.
    virtual kerr_t checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                            unsigned short limitOptions) = 0;

    // -------------------------------------------------------- change queries
    virtual kerr_t isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                                 const unsigned int* channel, unsigned int levels, unsigned char clear,
                                 unsigned int subscriberId) = 0;
    // The answer is for one subscriber: another subscriber's flag for the same element is
    // separate. With clear not 0 the question also consumes the flag, so asking again would report
    // no change until the next write. Leave clear at 0 to look without taking the notification
    // away from later code using the same id.
    virtual kerr_t isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                             const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                             unsigned int subscriberId) = 0;
    // Import flags are asked for separately from change flags, and isChangedFast does not answer
    // for them. exportDataFast keeps the same separation with its clearChanged and clearImported
    // arguments.
    virtual kerr_t isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                                  const unsigned int* channel, unsigned int levels, unsigned char clear,
                                  unsigned int subscriberId) = 0;
    // As in isChanged, the result arrives through the first argument and the return value tells
    // only whether the question could be answered. Check the return value before using the byte.
    virtual kerr_t isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                              const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                              unsigned int subscriberId) = 0;

    // ------------------------------------------------------------- plug-ins
    virtual kerr_t appendPluginFast(ILinkPlugin* plugin, const char* root, const unsigned int* fast,
                                    unsigned int levels) = 0;
    // The plug-in is attached to a node, not to an array element, as no array indices are passed.
    // During an import it runs only when notifyOptions contains 0x10. The field is given a bare
    // pointer, so the object has to remain alive while it is attached; removePlugin takes it off
    // again. A result of 0x8000 is still a success and means that the work was already done.
    virtual kerr_t appendPlugin(ILinkPlugin* plugin, const char* root, const char* path, unsigned int pathSize) = 0;
    // Takes no plug-in pointer: the node alone says what is to be removed. Code holding several
    // plug-ins can therefore not pick one of them at a node through this call.
    virtual kerr_t removePluginFast(const char* root, const unsigned int* fast, unsigned int levels) = 0;
    // A caller that has to dispose of the plug-in should fetch its pointer with getPlugin before
    // this call, since none is returned here.
    virtual kerr_t removePlugin(const char* root, const char* path, unsigned int pathSize) = 0;
    // Answers through a byte and leaves the plug-in itself out, which suits callers that need no
    // access to it. getPluginFast takes the same address and delivers the pointer.
    virtual kerr_t isPluginFast(unsigned char* present, const char* root, const unsigned int* fast,
                                unsigned int levels) = 0;
    // The answer can be outdated as soon as the call returns if another thread attaches or removes
    // a plug-in. A check followed by appendPlugin needs the lock from getMutex around both to act
    // as one step.
    virtual kerr_t isPlugin(unsigned char* present, const char* root, const char* path, unsigned int pathSize) = 0;
    // Writes a pointer through a pointer and makes no copy, so what the caller receives is the
    // attached object itself. It stays usable only as long as its owner keeps it alive.
    virtual kerr_t getPluginFast(ILinkPlugin** plugin, const char* root, const unsigned int* fast,
                                 unsigned int levels) = 0;
    // Returns the same pointer as the fast form would for the converted address. Test the return
    // value first, because an address that cannot be resolved is reported there.
    virtual kerr_t getPlugin(ILinkPlugin** plugin, const char* root, const char* path, unsigned int pathSize) = 0;

    // --------------------------------------------------------- root queries
    virtual kerr_t getRootNum(unsigned int* count) = 0;
    // Copies 24 bytes.
    virtual kerr_t getRootIdentifier(char* name, unsigned int n) = 0;
    // Delivers two counts in one call, collections first and parameters second. These are nodes of
    // the tree; for array parameters, the number of elements is a different figure.
    virtual kerr_t getNodeAddrNum(unsigned int* collections, unsigned int* parameters, const char* root) = 0;
    // The collection half of getNodeAddrNum, for callers that have no use for the parameter count.
    virtual kerr_t getColAddrNum(unsigned int* collections, const char* root) = 0;
    // The parameter half of getNodeAddrNum. It counts addresses and so must not be used as the
    // upper limit for cnvPrmIndexToFastAddr, whose index runs over elements; a single parameter
    // node with an array size of 8 is one address but eight elements.
    virtual kerr_t getPrmAddrNum(unsigned int* parameters, const char* root) = 0;
    // 24 and 12 bytes.
    virtual kerr_t getDescName(char* name, const char* root) = 0;
    // The buffer must have room for 12 bytes, half of what getDescName needs. There is no size
    // argument, so a shorter buffer is overrun without any error. A version that uses all 12 bytes
    // leaves no room for a terminating zero, so handle the result as a field of fixed width.
    virtual kerr_t getDescVersion(char* version, const char* root) = 0;
    // The depth bounds the vectors for this one root. Vectors with 5 entries fit any root, so the
    // call is of use for sizing only where less is wanted.
    virtual kerr_t getDepth(unsigned int* depth, const char* root) = 0;
    // Counts over the whole root; getNodePrmNumFast gives the corresponding figure for a branch.
    // The count changes when the structure does, so a loop over it should not span calls that add
    // or remove nodes.
    virtual kerr_t getPrmNum(unsigned int* count, const char* root) = 0;
    // One buffer of this size serves for all addresses of the root, which saves asking
    // getStrAddrSize for each. The result depends on withTop, and a size obtained without the top
    // name may be too small for texts with it.
    virtual kerr_t getStrAddrMaxSize(unsigned int* size, const char* root, bool withTop) = 0;
    // Sizes the text for exactly one address. The root, vector, level count and withTop have to be
    // the ones later given to cnvFastToStrAddr, or the size belongs to a different text.
    virtual kerr_t getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                                  bool withTop) = 0;
    // Asks about a root as a whole for one subscriber, without an address and without a clear
    // argument. The caller cannot request that the state be reset by this query.
    virtual kerr_t getTransactionDirty(unsigned char* dirty, const char* root, unsigned int subscriberId) = 0;

    // --------------------------------------------------------------- export
    virtual kerr_t getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                         unsigned int levels, unsigned char wholeArray) = 0;
    // wholeArray belongs to the size as well as to the export, so pass the same value to both; an
    // array of 4 elements needs more room as a whole than a single element does. No array indices
    // are needed, because the size does not depend on which element is chosen.
    virtual kerr_t getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                                     unsigned char wholeArray) = 0;
    // capacity is the room in target and size receives the amount, so the two must not be mixed
    // up. clearChanged and clearImported act on the flags of subscriberId, which makes an export
    // with either set more than a plain read: a later query by that subscriber no longer sees what
    // was exported. byteOrder applies to the data written, and an import converts to the machine's
    // order again. The flag arguments are all unsigned char and separated by subscriberId, so
    // count positions with care.
    virtual kerr_t exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                                  const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                                  unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                                  unsigned int subscriberId, unsigned char clearImported,
                                  unsigned char* transactionByte) = 0;
    // The path form adds pathSize before and channelCount after the array indices, and the rest
    // follows in the order of exportDataFast. The output is also the raw material of a recall
    // filter: exporting a root gives the layout, and FilterDataModifier then replaces the data by
    // flags. An exported buffer used as a filter without that step would have its values taken for
    // flags.
    virtual kerr_t exportData(void* target, unsigned int* size, unsigned int capacity, const char* root,
                              const char* path, unsigned int pathSize, const unsigned int* channel,
                              unsigned int channelCount, unsigned char wholeArray, unsigned char clearChanged,
                              unsigned char byteOrder, unsigned int subscriberId, unsigned char clearImported,
                              unsigned char* transactionByte) = 0;
    // Takes no root, because a dump covers the field and not one tree. Ask again after roots or
    // nodes were added, since the size follows the structure; keeping the lock from getMutex over
    // this call and getDumpFast prevents such a change in between.
    virtual kerr_t getDumpSizeFast(unsigned int* size) = 0;
    // Unlike an export it has no wholeArray and no clearImported argument, so import flags cannot
    // be cleared on request here. clearChanged works for the one subscriber given. A dump can also
    // serve as a filter for restoring another dump, once its data areas have been turned into
    // flags.
    virtual kerr_t getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                               unsigned char byteOrder, unsigned int subscriberId) = 0;

    // ---------------------------------------------------------------- reads
    virtual kerr_t getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                              const unsigned int* channel, unsigned int levels, unsigned char clear,
                              unsigned int subscriberId) = 0;
    // Gives the value together with the mark that the last changing write left on the element.
    // With clear not 0 the read also takes back the subscriber's change flag, so value and flag
    // are dealt with in one call and no write can slip in between them, as one could between
    // getPrm and isChanged. A subscriber that only peeks must pass 0, or its own change handling
    // misses the element.
    virtual kerr_t getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path,
                          unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                          unsigned char clear, unsigned int subscriberId) = 0;
    // writerMarkCount: 0, or exactly the number of elements read.
    virtual kerr_t getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                                   const char* root, const unsigned int* fast, const unsigned int* start,
                                   const unsigned int* end, unsigned int levels, unsigned char clear,
                                   unsigned int subscriberId) = 0;
    // One channelCount covers the start and the end vector, so both need an entry for each level
    // of the path. writerMarks is an array of variants here, while getPrm delivers a plain byte.
    // Reading eight elements goes with a writerMarkCount of 0 or 8; with 4 the count does not fit
    // the elements read.
    virtual kerr_t getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                               const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                               const unsigned int* end, unsigned int channelCount, unsigned char clear,
                               unsigned int subscriberId) = 0;
    // Delivers node indices, array indices and level count, which together are the arguments
    // getPrmFast needs to read the changed element. The start address has its own level count and
    // is const, separate from the output. A loop that works through the changes has to clear the
    // flags as it goes, either here with clear or in the following read, or the same changes
    // remain to be found. Each implementing class declares this method itself, as the macro leaves
    // it out.
    virtual kerr_t getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                         unsigned int capacity, const char* root, const unsigned int* startFast,
                                         const unsigned int* startChannel, unsigned int startLevels,
                                         unsigned char clear, unsigned int subscriberId) = 0;
    // The changed element is described in two parts, the path as text and the array indices as
    // numbers. textSize and startSize limit two different texts: the one written and the one read.
    // The level count returned tells how many entries of channel are valid and is what getPrm
    // needs at least as its channelCount. Choose withTop to suit the code that reads the path
    // afterwards.
    virtual kerr_t getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                     unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                                     const unsigned int* startChannel, unsigned int startChannelCount,
                                     unsigned char clear, unsigned int subscriberId, bool withTop) = 0;
    // Looks for changes within a given node, so its output holds array indices and no node
    // indices. Two vectors are involved: channel is written, with count and capacity describing
    // it, while channelVector is read and belongs to the address. The level count applies to the
    // address and not to the output.
    virtual kerr_t getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity,
                                       const char* root, const unsigned int* fast, const unsigned int* channelVector,
                                       unsigned int levels, unsigned char clear, unsigned int subscriberId) = 0;
    // capacity limits the output, while channelCount states the length of the input vector; both
    // are unsigned int and easy to exchange. Size the output for the array in question, which
    // getNodeArraySize reports for the same path.
    virtual kerr_t getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                                   const char* path, unsigned int pathSize, const unsigned int* channelVector,
                                   unsigned int channelCount, unsigned char clear, unsigned int subscriberId) = 0;
    // The result is the address of a collection, not of a parameter, so it must not be handed to
    // getPrmFast; it suits calls that take a branch, such as exportDataFast. For an importing
    // subscriber this is the counterpart of getChangedPrmAddrFast, with the same order of
    // arguments and the import flags in place of the change flags.
    virtual kerr_t getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                                 unsigned int capacity, const char* root, const unsigned int* startFast,
                                                 const unsigned int* startChannel, unsigned int startLevels,
                                                 unsigned char clear, unsigned int subscriberId) = 0;
    // Has the same arguments as getChangedPrmAddr, so the two are interchangeable for the compiler
    // though one delivers parameters and the other collections. When the text is to be passed on,
    // channel and levels go with it to name the element of an array collection.
    virtual kerr_t getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel,
                                             unsigned int* levels, unsigned int capacity, const char* root,
                                             const char* start, unsigned int startSize,
                                             const unsigned int* startChannel, unsigned int startChannelCount,
                                             unsigned char clear, unsigned int subscriberId, bool withTop) = 0;

    // ------------------------------------------------------ node attributes
    virtual kerr_t getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                          unsigned int levels) = 0;
    // Counts direct children, which gives the range for the position argument of getChildNodeName:
    // four children are reached with four different positions. Descendants further down are not
    // included by a count of children.
    virtual kerr_t getNumOfChildNodes(unsigned int* count, const char* root, const char* path,
                                      unsigned int pathSize) = 0;
    // 24 bytes.
    virtual kerr_t getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    // The address is that of the parent and position selects among its children, so names can be
    // listed without building a vector for each child. No buffer size is passed, and node names
    // take 24 bytes, so a buffer of that size must be there. A name that fills all 24 leaves no
    // room for a terminating zero.
    virtual kerr_t getChildNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels,
                                        unsigned int position) = 0;
    // position is the last argument, directly after pathSize and of the same type; exchanging the
    // two reads a wrong stretch of the path. The name buffer needs the same room as for
    // getNodeNameFast.
    virtual kerr_t getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                                    unsigned int position) = 0;
    virtual kerr_t getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                        unsigned int levels) = 0;
    // The array size belongs to the addressed node alone. The number of elements below a root also
    // depends on the array sizes of the levels above: a parameter of size 4 in a collection of
    // size 3 has 12 elements.
    virtual kerr_t getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) = 0;
    // Tells collections and parameters apart, which decides what may follow: the getPrm attribute
    // calls need a parameter, while adding nodes needs a collection as the parent.
    virtual kerr_t getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                                       unsigned int levels) = 0;
    // The category comes back in one byte, so pass the address of an unsigned char and not of a
    // wider variable whose other bytes would stay as they were.
    virtual kerr_t getNodeCategory(unsigned char* category, const char* root, const char* path,
                                   unsigned int pathSize) = 0;
    // Takes no array indices, so the figure holds for the node and not for one selected element of
    // it. getPrmNum gives the figure for the complete root.
    virtual kerr_t getNodePrmNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                                     unsigned int levels) = 0;
    // The count is written through the first argument; the return value is a status and must not
    // be taken for the count, as a positive status is a success too.
    virtual kerr_t getNodePrmNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) = 0;
    // Change flags exist per subscriber, but no subscriber is named here: the figure describes the
    // node's structure and not how many flags are raised at present.
    virtual kerr_t getNodeDirtyBitNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                                          unsigned int levels) = 0;
    // To learn whether something did change, use isChanged with a subscriber id; this number stays
    // the same while values are written.
    virtual kerr_t getNodeDirtyBitNum(unsigned int* count, const char* root, const char* path,
                                      unsigned int pathSize) = 0;
    // This is a property of the node and has no wholeArray argument. For sizing an export buffer
    // use getExportDataSizeFast, which takes that choice into account.
    virtual kerr_t getNodeDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                       unsigned int levels) = 0;
    // The size is in the node's own terms and is not the length of its path, which getStrAddrSize
    // covers. Use getExportDataSize before an export.
    virtual kerr_t getNodeDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) = 0;
    // Fills one structure in place of several single queries, so the attributes come from one call
    // and no structure change can fall between them. The caller owns the structure.
    virtual kerr_t getPrmAttribFast(T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                                    unsigned int levels) = 0;
    // Like the other attribute queries it takes no array indices, so an attribute that varies by
    // element, as the default does, has to be asked for with getPrmDef and its index vector.
    virtual kerr_t getPrmAttrib(T_PRM_ATTRIB* attributes, const char* root, const char* path,
                                unsigned int pathSize) = 0;
    // The type is the number given to addPrmFast, returned as an unsigned int. Ask for it when a
    // KVariant has to be prepared in the parameter's own type before a write.
    virtual kerr_t getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast,
                                  unsigned int levels) = 0;
    // Type and kind are separate properties with the same C++ type, so confusing this with
    // getPrmKind goes unnoticed by the compiler.
    virtual kerr_t getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) = 0;
    // The limits are held per node, hence no array indices: all elements of an array parameter
    // share one minimum. The default is different in this and does take them.
    virtual kerr_t getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    // To apply the limits to a value, checkPrm does the comparison in one call, which avoids
    // comparing variants by hand against this minimum and getPrmMax.
    virtual kerr_t getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    // Same addressing as getPrmMinFast. Reading the two limits takes two calls, so hold the lock
    // from getMutex over both if the structure may change meanwhile.
    virtual kerr_t getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    // A write that was clamped reports 0x200; this limit and the minimum are the values to consult
    // when explaining that result.
    virtual kerr_t getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    // The one value attribute that asks for array indices, because elements of an array may have
    // different defaults. The vector needs as many entries as there are levels. An implementing
    // class that declares this overload hides the shorter one below it, so calls with four
    // arguments then have to go through an IField reference or a using declaration.
    virtual kerr_t getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast,
                                 const unsigned int* channel, unsigned int levels) = 0;
    // channelCount tells how many entries channel has and may exceed the number of levels in the
    // path. The short form below relies on this when it passes a vector of full length for a path
    // of any depth.
    virtual kerr_t getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                             const unsigned int* channel, unsigned int channelCount) = 0;
    // The default at array index 0 on every level.
    virtual kerr_t getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
        // The vector is static and const: it is set up once, shared by all callers and not written
        // to, so no lock is needed for it. It has one zero for each possible level.
        static const unsigned int zeros[MMS_MAX_LEVELS] = {};
        // The test protects the forwarded call, which reads one array index per level: with more
        // levels than zeros has entries it would read past the end. A count equal to
        // MMS_MAX_LEVELS is allowed, and a count of 0 passes on to the implementation to be judged
        // there.
        if (levels > MMS_MAX_LEVELS) return MMS_E_ARG;
        // The extra argument selects the pure overload, so the call goes to the implementing
        // class, and any locking is done there. This body touches no state of the field itself.
        // MMS_FIELD_OVERRIDES does not list the short form, so classes built with the macro use
        // this one.
        return getPrmDefFast(value, root, fast, zeros, levels);
    }
    // Default of the first element of a parameter addressed by path. It serves scalars and arrays
    // alike; for another element of an array use the overload with channel.
    virtual kerr_t getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
        // A separate array from the one in getPrmDefFast, as each function has its own static.
        // Both are read only after setup.
        static const unsigned int zeros[MMS_MAX_LEVELS] = {};
        // The depth of the path is unknown before it is parsed, so the full length is given as
        // channelCount. A path with two levels uses the first two zeros and ignores the rest,
        // which keeps the rule that the count be at least the number of levels. This is why no
        // level test is needed here, in contrast to the fast form.
        return getPrmDef(value, root, path, pathSize, zeros, MMS_MAX_LEVELS);
    }
    // Like the limits, the step belongs to the node and holds for all its elements.
    virtual kerr_t getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    // The value is delivered as a KVariant, the form in which addPrm received it, so it can be
    // passed on when a similar parameter is created.
    virtual kerr_t getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    // The nominal value is an attribute given at creation and separate from the default;
    // setDefaultPrms concerns the latter.
    virtual kerr_t getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast,
                                     unsigned int levels) = 0;
    // Neither clears flags nor names a subscriber, since attributes are not part of change
    // tracking. The same holds for the other attribute queries.
    virtual kerr_t getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    // To be asked before getPrmUnitFast, which has no capacity argument and so cannot notice a
    // buffer that is too small.
    virtual kerr_t getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                      unsigned int levels) = 0;
    // The unit was given to addPrm with an explicit length, and this returns the size needed to
    // read it back. Use the same path for both calls.
    virtual kerr_t getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) = 0;
    // Writes as many bytes as the unit takes, without knowing the size of the buffer. Allocate by
    // the result of getPrmUnitSizeFast and, if nodes can be replaced meanwhile, hold the lock over
    // both calls.
    virtual kerr_t getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    // A fixed buffer chosen by guess is a risk, because unlike node names, units have no fixed
    // width stated for them.
    virtual kerr_t getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) = 0;
    // Returns the number stored by addPrmFast. Values read by getPrmFast come without it, so code
    // that presents values fetches it separately.
    virtual kerr_t getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast,
                                     unsigned int levels) = 0;
    // scaling and kind were neighbouring arguments of the same type when the parameter was
    // created; a wrong number here may come from an exchange in that call.
    virtual kerr_t getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) = 0;
    // A parameter attribute, not to be confused with the node category, which also exists for
    // collections and is returned in a byte.
    virtual kerr_t getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast,
                                  unsigned int levels) = 0;
    // The result needs an unsigned int, while getNodeCategory takes an unsigned char; the pointer
    // types differ, so the compiler rejects a mix-up of the two buffers.
    virtual kerr_t getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) = 0;

    // -------------------------------------------------------------- sharing
    virtual kerr_t shareRootFast(sharedRootInfo* info, const char* root, const unsigned int* fast,
                                 const unsigned int* channel, unsigned int levels) = 0;
    // Fills the description that addRoot and jointRoot accept, which is how a branch of one field
    // becomes a root in another. The array indices select one element where the path passes
    // through array collections, so a shared branch starts at a definite element and not at the
    // node as a whole. The description is owned by the caller, but what it describes belongs to
    // this field, so the order in which both fields are taken down has to be considered.
    virtual kerr_t shareRoot(sharedRootInfo* info, const char* root, const char* path, unsigned int pathSize,
                             const unsigned int* channel, unsigned int channelCount) = 0;
    // A root holds at most one linker, so this sets the linker and does not add to a list. Writes
    // consult it later through the pointer, so the object has to stay alive while it is attached.
    // Its channels remain its own property and must not be deleted by the field. Bit 0 of
    // linkOptions in the array writes bypasses it for a single call without detaching it.
    virtual kerr_t setChannelLinker(const char* root, IChannelLinker* linker) = 0;

    // Virtual so that deleting through an IField pointer runs the destructor of the implementing
    // class. Subscribers, plug-ins and linkers known to the field are handed over as ids and bare
    // pointers, so their users have to stop using the field before it goes.
    virtual ~IField() {}
};

// The overrides of every operation of IField but the two hot ones (setPrmFast
// and getChangedPrmAddrFast, which each implementation writes out, inline
// where it can): one list for the classes that implement the interface
// (MMS::Base, and MMS::LockedField that locks around it).
#define MMS_FIELD_OVERRIDES()                                                                                          \
    IEventFlagTrigger* getEventTrigger() override;                                                                     \
    IMutex* getMutex() override;                                                                                       \
    kerr_t getStatus(unsigned char* status) override;                                                                  \
    kerr_t getRootStatus(const char* root, unsigned char* status) override;                                            \
    kerr_t startBuild() override;                                                                                      \
    kerr_t linkBuild(unsigned char setDefaults) override;                                                              \
    kerr_t finishBuild(unsigned char setDefaults) override;                                                            \
    kerr_t createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,        \
                      unsigned int stringBytes) override;                                                              \
    kerr_t addRoot(const char* root, const sharedRootInfo& info) override;                                             \
    kerr_t jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) override;                   \
    kerr_t destroyRoot(const char* root) override;                                                                     \
    kerr_t subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount, bool raiseAll) override;    \
    kerr_t unsubscribe(unsigned int subscriberId) override;                                                            \
    kerr_t attachOrderedNotify(const char* root, void* notifier) override;                                             \
    kerr_t setDescName(const char* root, const char* name) override;                                                   \
    kerr_t setDescVersion(const char* root, const char* version) override;                                             \
    kerr_t addCollectionFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,     \
                             const char* name, unsigned int arraySize) override;                                       \
    kerr_t addCollection(unsigned int* index, const char* root, const char* path, unsigned int pathSize,               \
                         const char* name, unsigned int arraySize) override;                                           \
    kerr_t addPrmFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,            \
                      const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,            \
                      const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,     \
                      const char* unit, unsigned int unitSize, unsigned int scaling, unsigned int kind) override;      \
    kerr_t addPrm(unsigned int* index, const char* root, const char* path, unsigned int pathSize, const char* name,    \
                  unsigned int arraySize, unsigned int type, const KVariant* minimum, const KVariant* maximum,         \
                  const KVariant* def, const KVariant* step, const KVariant* nominal, const char* unit,                \
                  unsigned int unitSize, unsigned int scaling, unsigned int kind) override;                            \
    kerr_t delCollectionFast(const char* root, const unsigned int* fast, unsigned int levels) override;                \
    kerr_t delCollection(const char* root, const char* path, unsigned int pathSize) override;                          \
    kerr_t delPrmFast(const char* root, const unsigned int* fast, unsigned int levels) override;                       \
    kerr_t delPrm(const char* root, const char* path, unsigned int pathSize) override;                                 \
    kerr_t copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot, unsigned char copyMode,   \
                   unsigned int writerId) override;                                                                    \
    kerr_t copyPrm(const char* sourceRoot, const char* destinationRoot, unsigned char copyMode,                        \
                   unsigned int writerId) override;                                                                    \
    kerr_t cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,         \
                            const char* path, unsigned int pathSize) override;                                         \
    kerr_t cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,             \
                            unsigned int levels, bool withTop) override;                                               \
    kerr_t cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,      \
                               unsigned int scalar) override;                                                          \
    kerr_t cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,                       \
                               unsigned int levels) override;                                                          \
    kerr_t cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,                      \
                                 unsigned int capacity, const char* root, unsigned int prmIndex) override;             \
    kerr_t cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,        \
                                unsigned int capacity, const char* root, unsigned int prmIndex,                        \
                                bool withTop) override;                                                                \
    kerr_t exchangeSettingDirtyArea(unsigned int subscriberId) override;                                               \
    kerr_t exchangeGettingDirtyArea(unsigned int subscriberId) override;                                               \
    kerr_t importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,                      \
                                         unsigned int filterSize, const char* root, const unsigned int* fast,          \
                                         const unsigned int* channel, unsigned int levels, unsigned char writerMark,   \
                                         unsigned char includeSelf, unsigned char notifyOptions,                       \
                                         unsigned int writerId, const ISetChecker* checker) override;                  \
    kerr_t importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter,                          \
                                     unsigned int filterSize, const char* root, const char* path,                      \
                                     unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,    \
                                     unsigned char writerMark, unsigned char includeSelf,                              \
                                     unsigned char notifyOptions, unsigned int writerId,                               \
                                     const ISetChecker* checker) override;                                             \
    kerr_t importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,                  \
                          const char* root, const unsigned int* fast, const unsigned int* channel,                     \
                          unsigned int levels, unsigned char writerMark, unsigned char includeSelf,                    \
                          unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) override;    \
    kerr_t importData(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,    \
                      const char* path, unsigned int pathSize, const unsigned int* channel,                            \
                      unsigned int channelCount, unsigned char writerMark, unsigned char includeSelf,                  \
                      unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) override;        \
    kerr_t setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,                     \
                                      unsigned int filterSize, unsigned char writerMark, unsigned char includeSelf,    \
                                      unsigned char notifyOptions, unsigned int writerId,                              \
                                      const ISetChecker* checker) override;                                            \
    kerr_t setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,                 \
                       unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,               \
                       unsigned int writerId, const ISetChecker* checker) override;                                    \
    kerr_t setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,                    \
                  const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,                    \
                  unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,                 \
                  unsigned int writerId, const ISetChecker* checker) override;                                         \
    kerr_t setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,                    \
                           const unsigned int* start, const unsigned int* end, unsigned int levels,                    \
                           unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,                  \
                           unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,            \
                           const ISetChecker* checker, unsigned int linkOptions) override;                             \
    kerr_t setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,         \
                       const unsigned int* start, const unsigned int* end, unsigned int channelCount,                  \
                       unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,                      \
                       unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,                \
                       const ISetChecker* checker, unsigned int linkOptions) override;                                 \
    kerr_t setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf,                       \
                          unsigned int writerId) override;                                                             \
    kerr_t checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,              \
                        unsigned short limitOptions) override;                                                         \
    kerr_t checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,                        \
                    unsigned short limitOptions) override;                                                             \
    kerr_t isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,                           \
                         const unsigned int* channel, unsigned int levels, unsigned char clear,                        \
                         unsigned int subscriberId) override;                                                          \
    kerr_t isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,                \
                     const unsigned int* channel, unsigned int channelCount, unsigned char clear,                      \
                     unsigned int subscriberId) override;                                                              \
    kerr_t isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,                         \
                          const unsigned int* channel, unsigned int levels, unsigned char clear,                       \
                          unsigned int subscriberId) override;                                                         \
    kerr_t isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,              \
                      const unsigned int* channel, unsigned int channelCount, unsigned char clear,                     \
                      unsigned int subscriberId) override;                                                             \
    kerr_t appendPluginFast(ILinkPlugin* plugin, const char* root, const unsigned int* fast,                           \
                            unsigned int levels) override;                                                             \
    kerr_t appendPlugin(ILinkPlugin* plugin, const char* root, const char* path, unsigned int pathSize) override;      \
    kerr_t removePluginFast(const char* root, const unsigned int* fast, unsigned int levels) override;                 \
    kerr_t removePlugin(const char* root, const char* path, unsigned int pathSize) override;                           \
    kerr_t isPluginFast(unsigned char* present, const char* root, const unsigned int* fast,                            \
                        unsigned int levels) override;                                                                 \
    kerr_t isPlugin(unsigned char* present, const char* root, const char* path, unsigned int pathSize) override;       \
    kerr_t getPluginFast(ILinkPlugin** plugin, const char* root, const unsigned int* fast,                             \
                         unsigned int levels) override;                                                                \
    kerr_t getPlugin(ILinkPlugin** plugin, const char* root, const char* path, unsigned int pathSize) override;        \
    kerr_t getRootNum(unsigned int* count) override;                                                                   \
    kerr_t getRootIdentifier(char* name, unsigned int n) override;                                                     \
    kerr_t getNodeAddrNum(unsigned int* collections, unsigned int* parameters, const char* root) override;             \
    kerr_t getColAddrNum(unsigned int* collections, const char* root) override;                                        \
    kerr_t getPrmAddrNum(unsigned int* parameters, const char* root) override;                                         \
    kerr_t getDescName(char* name, const char* root) override;                                                         \
    kerr_t getDescVersion(char* version, const char* root) override;                                                   \
    kerr_t getDepth(unsigned int* depth, const char* root) override;                                                   \
    kerr_t getPrmNum(unsigned int* count, const char* root) override;                                                  \
    kerr_t getStrAddrMaxSize(unsigned int* size, const char* root, bool withTop) override;                             \
    kerr_t getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,         \
                          bool withTop) override;                                                                      \
    kerr_t getTransactionDirty(unsigned char* dirty, const char* root, unsigned int subscriberId) override;            \
    kerr_t getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,                       \
                                 unsigned int levels, unsigned char wholeArray) override;                              \
    kerr_t getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,            \
                             unsigned char wholeArray) override;                                                       \
    kerr_t exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,                   \
                          const unsigned int* fast, const unsigned int* channel, unsigned int levels,                  \
                          unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,               \
                          unsigned int subscriberId, unsigned char clearImported,                                      \
                          unsigned char* transactionByte) override;                                                    \
    kerr_t exportData(void* target, unsigned int* size, unsigned int capacity, const char* root, const char* path,     \
                      unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,                   \
                      unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,                   \
                      unsigned int subscriberId, unsigned char clearImported,                                          \
                      unsigned char* transactionByte) override;                                                        \
    kerr_t getDumpSizeFast(unsigned int* size) override;                                                               \
    kerr_t getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,            \
                       unsigned char byteOrder, unsigned int subscriberId) override;                                   \
    kerr_t getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,          \
                      const unsigned int* channel, unsigned int levels, unsigned char clear,                           \
                      unsigned int subscriberId) override;                                                             \
    kerr_t getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path,                      \
                  unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,                       \
                  unsigned char clear, unsigned int subscriberId) override;                                            \
    kerr_t getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,            \
                           const char* root, const unsigned int* fast, const unsigned int* start,                      \
                           const unsigned int* end, unsigned int levels, unsigned char clear,                          \
                           unsigned int subscriberId) override;                                                        \
    kerr_t getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,                \
                       const char* root, const char* path, unsigned int pathSize, const unsigned int* start,           \
                       const unsigned int* end, unsigned int channelCount, unsigned char clear,                        \
                       unsigned int subscriberId) override;                                                            \
    kerr_t getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,           \
                             unsigned int capacity, const char* root, const char* start, unsigned int startSize,       \
                             const unsigned int* startChannel, unsigned int startChannelCount, unsigned char clear,    \
                             unsigned int subscriberId, bool withTop) override;                                        \
    kerr_t getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,    \
                               const unsigned int* fast, const unsigned int* channelVector, unsigned int levels,       \
                               unsigned char clear, unsigned int subscriberId) override;                               \
    kerr_t getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,        \
                           const char* path, unsigned int pathSize, const unsigned int* channelVector,                 \
                           unsigned int channelCount, unsigned char clear, unsigned int subscriberId) override;        \
    kerr_t getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,              \
                                         unsigned int capacity, const char* root, const unsigned int* startFast,       \
                                         const unsigned int* startChannel, unsigned int startLevels,                   \
                                         unsigned char clear, unsigned int subscriberId) override;                     \
    kerr_t getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,   \
                                     unsigned int capacity, const char* root, const char* start,                       \
                                     unsigned int startSize, const unsigned int* startChannel,                         \
                                     unsigned int startChannelCount, unsigned char clear, unsigned int subscriberId,   \
                                     bool withTop) override;                                                           \
    kerr_t getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,                     \
                                  unsigned int levels) override;                                                       \
    kerr_t getNumOfChildNodes(unsigned int* count, const char* root, const char* path,                                 \
                              unsigned int pathSize) override;                                                         \
    kerr_t getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) override;      \
    kerr_t getChildNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels,           \
                                unsigned int position) override;                                                       \
    kerr_t getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,                     \
                            unsigned int position) override;                                                           \
    kerr_t getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,                        \
                                unsigned int levels) override;                                                         \
    kerr_t getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) override;   \
    kerr_t getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,                    \
                               unsigned int levels) override;                                                          \
    kerr_t getNodeCategory(unsigned char* category, const char* root, const char* path,                                \
                           unsigned int pathSize) override;                                                            \
    kerr_t getNodePrmNumFast(unsigned int* count, const char* root, const unsigned int* fast,                          \
                             unsigned int levels) override;                                                            \
    kerr_t getNodePrmNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) override;     \
    kerr_t getNodeDirtyBitNumFast(unsigned int* count, const char* root, const unsigned int* fast,                     \
                                  unsigned int levels) override;                                                       \
    kerr_t getNodeDirtyBitNum(unsigned int* count, const char* root, const char* path,                                 \
                              unsigned int pathSize) override;                                                         \
    kerr_t getNodeDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,                         \
                               unsigned int levels) override;                                                          \
    kerr_t getNodeDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) override;    \
    kerr_t getPrmAttribFast(T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,                      \
                            unsigned int levels) override;                                                             \
    kerr_t getPrmAttrib(T_PRM_ATTRIB* attributes, const char* root, const char* path,                                  \
                        unsigned int pathSize) override;                                                               \
    kerr_t getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast,                              \
                          unsigned int levels) override;                                                               \
    kerr_t getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) override;         \
    kerr_t getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;   \
    kerr_t getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;             \
    kerr_t getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;   \
    kerr_t getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;             \
    kerr_t getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, const unsigned int* channel,     \
                         unsigned int levels) override;                                                                \
    kerr_t getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize,                       \
                     const unsigned int* channel, unsigned int channelCount) override;                                 \
    kerr_t getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast,                                 \
                          unsigned int levels) override;                                                               \
    kerr_t getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;            \
    kerr_t getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast,                              \
                             unsigned int levels) override;                                                            \
    kerr_t getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;         \
    kerr_t getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast,                          \
                              unsigned int levels) override;                                                           \
    kerr_t getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) override;     \
    kerr_t getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) override;       \
    kerr_t getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) override;                 \
    kerr_t getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast,                        \
                             unsigned int levels) override;                                                            \
    kerr_t getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) override;   \
    kerr_t getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast,                              \
                          unsigned int levels) override;                                                               \
    kerr_t getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) override;         \
    kerr_t shareRootFast(sharedRootInfo* info, const char* root, const unsigned int* fast,                             \
                         const unsigned int* channel, unsigned int levels) override;                                   \
    kerr_t shareRoot(sharedRootInfo* info, const char* root, const char* path, unsigned int pathSize,                  \
                     const unsigned int* channel, unsigned int channelCount) override;                                 \
    kerr_t setChannelLinker(const char* root, IChannelLinker* linker) override;

}  // namespace MMS

#endif
