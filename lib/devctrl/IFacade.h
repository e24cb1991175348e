// One user's view of one parameter field: the field's operations under the
// same names, with the user's subscriber id put into every call that the
// field keeps per subscriber (change flags, import flags, dirty areas,
// exports that clear flags, writes that must not flag their writer), so that
// the user never passes it. Made and destroyed by MMSInstanceBroker.
//
// Each operation takes the field operation's arguments without the added
// ones and answers the field's result; a facade without field answers
// 0x80000004.
#ifndef DEVCTRL_IFACADE_H
#define DEVCTRL_IFACADE_H

#include "klib/KVariant.h"
#include "klib/KVariantArray.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
class ISetChecker;
struct T_PRM_ATTRIB;
}  // namespace MMS

namespace OrderedNotify {
class ISetOrderedNotify;
}

namespace DeviceControl {

class IFacade {
public:
    // --------------------------------------------------------- state, subscription
    virtual kerr_t getStatus(unsigned char* status) = 0;
    virtual kerr_t getRootStatus(const char* root, unsigned char* status) = 0;
    virtual kerr_t subscribe(unsigned int mask, unsigned int areas, bool notifyAll) = 0;
    virtual kerr_t unsubscribe() = 0;
    virtual kerr_t attachOrderedNotify(const char* root, OrderedNotify::ISetOrderedNotify* notifier) = 0;

    // ------------------------------------------------------------------ addresses
    virtual kerr_t cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                                    const char* path, unsigned int pathSize) = 0;
    virtual kerr_t cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                                    unsigned int levels) = 0;
    virtual kerr_t cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity,
                                       const char* root, unsigned int scalar) = 0;
    virtual kerr_t cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                                       unsigned int levels) = 0;
    virtual kerr_t cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                         unsigned int capacity, const char* root, unsigned int prmIndex) = 0;
    virtual kerr_t cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                        unsigned int capacity, const char* root, unsigned int prmIndex) = 0;

    // --------------------------------------------------------------- change areas
    virtual kerr_t exchangeSettingDirtyArea() = 0;
    virtual kerr_t exchangeGettingDirtyArea() = 0;

    // --------------------------------------------------------------- scratch copy
    // A private field with the structure and values of this one, subscribed
    // under this facade's id; given back with destroyAlternateField.
    virtual kerr_t createAlternateField(MMS::IField** copy) = 0;
    virtual kerr_t destroyAlternateField(MMS::IField* copy) = 0;

    // ---------------------------------------------------------------------- writes
    virtual kerr_t importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,
                                                 unsigned int filterSize, const char* root, const unsigned int* fast,
                                                 const unsigned int* channel, unsigned int levels,
                                                 unsigned char writerMark, unsigned char includeSelf,
                                                 unsigned char notifyOptions, const MMS::ISetChecker* checker) = 0;
    virtual kerr_t importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter,
                                             unsigned int filterSize, const char* root, const char* path,
                                             unsigned int pathSize, const unsigned int* channel,
                                             unsigned int channelCount, unsigned char writerMark,
                                             unsigned char includeSelf, unsigned char notifyOptions,
                                             const MMS::ISetChecker* checker) = 0;
    virtual kerr_t importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                                  const char* root, const unsigned int* fast, const unsigned int* channel,
                                  unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                                  unsigned char notifyOptions, const MMS::ISetChecker* checker) = 0;
    virtual kerr_t importData(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                              const char* root, const char* path, unsigned int pathSize, const unsigned int* channel,
                              unsigned int channelCount, unsigned char writerMark, unsigned char includeSelf,
                              unsigned char notifyOptions, const MMS::ISetChecker* checker) = 0;
    virtual kerr_t setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,
                                              unsigned int filterSize, unsigned char writerMark,
                                              unsigned char includeSelf, unsigned char notifyOptions,
                                              const MMS::ISetChecker* checker) = 0;
    virtual kerr_t setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,
                               unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                               const MMS::ISetChecker* checker) = 0;
    virtual kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast,
                              const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                              unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                              const MMS::ISetChecker* checker) = 0;
    virtual kerr_t setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                          const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                          unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                          const MMS::ISetChecker* checker) = 0;
    virtual kerr_t setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                                   const unsigned int* start, const unsigned int* end, unsigned int levels,
                                   unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                                   unsigned short limitOptions, unsigned char notifyOptions,
                                   const MMS::ISetChecker* checker) = 0;
    virtual kerr_t setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                               const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                               unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                               unsigned short limitOptions, unsigned char notifyOptions,
                               const MMS::ISetChecker* checker) = 0;
    virtual kerr_t setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf) = 0;

    // ---------------------------------------------------------------- value checks
    virtual kerr_t checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                                unsigned short limitOptions) = 0;
    virtual kerr_t checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                            unsigned short limitOptions) = 0;

    // --------------------------------------------------------------- change queries
    virtual kerr_t isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                                 const unsigned int* channel, unsigned int levels, unsigned char clear) = 0;
    virtual kerr_t isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                             const unsigned int* channel, unsigned int channelCount, unsigned char clear) = 0;
    virtual kerr_t isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                                  const unsigned int* channel, unsigned int levels, unsigned char clear) = 0;
    virtual kerr_t isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                              const unsigned int* channel, unsigned int channelCount, unsigned char clear) = 0;

    // ------------------------------------------------------------------- structure
    virtual kerr_t getRootNum(unsigned int* count) = 0;
    virtual kerr_t getRootIdentifier(char* name, unsigned int n) = 0;
    virtual kerr_t getDescName(char* name, const char* root) = 0;
    virtual kerr_t getDepth(unsigned int* depth, const char* root) = 0;
    virtual kerr_t getPrmNum(unsigned int* count, const char* root) = 0;
    virtual kerr_t getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast,
                                  unsigned int levels) = 0;
    virtual kerr_t getTransactionDirty(unsigned char* dirty, const char* root) = 0;

    // ----------------------------------------------------------------------- export
    virtual kerr_t getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                         unsigned int levels, unsigned char wholeArray) = 0;
    virtual kerr_t getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                                     unsigned char wholeArray) = 0;
    virtual kerr_t getPrmAttribFast(MMS::T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                                    unsigned int levels) = 0;
    virtual kerr_t getPrmAttrib(MMS::T_PRM_ATTRIB* attributes, const char* root, const char* path,
                                unsigned int pathSize) = 0;
    virtual kerr_t exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                                  const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                                  unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                                  unsigned char clearImported, unsigned char* transactionByte) = 0;
    virtual kerr_t exportData(void* target, unsigned int* size, unsigned int capacity, const char* root,
                              const char* path, unsigned int pathSize, const unsigned int* channel,
                              unsigned int channelCount, unsigned char wholeArray, unsigned char clearChanged,
                              unsigned char byteOrder, unsigned char clearImported, unsigned char* transactionByte) = 0;
    virtual kerr_t getDumpSizeFast(unsigned int* size) = 0;
    virtual kerr_t getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                               unsigned char byteOrder) = 0;

    // ------------------------------------------------------------------------ reads
    virtual kerr_t getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                              const unsigned int* channel, unsigned int levels, unsigned char clear) = 0;
    virtual kerr_t getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path,
                          unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                          unsigned char clear) = 0;
    virtual kerr_t getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                                   const char* root, const unsigned int* fast, const unsigned int* start,
                                   const unsigned int* end, unsigned int levels, unsigned char clear) = 0;
    virtual kerr_t getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                               const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                               const unsigned int* end, unsigned int channelCount, unsigned char clear) = 0;
    virtual kerr_t getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                         unsigned int capacity, const char* root, const unsigned int* startFast,
                                         const unsigned int* startChannel, unsigned int startLevels,
                                         unsigned char clear) = 0;
    virtual kerr_t getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                     unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                                     const unsigned int* startChannel, unsigned int startChannelCount,
                                     unsigned char clear) = 0;
    virtual kerr_t getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity,
                                       const char* root, const unsigned int* fast, const unsigned int* channelVector,
                                       unsigned int levels, unsigned char clear) = 0;
    virtual kerr_t getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                                   const char* path, unsigned int pathSize, const unsigned int* channelVector,
                                   unsigned int channelCount, unsigned char clear) = 0;
    virtual kerr_t getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                                 unsigned int capacity, const char* root, const unsigned int* startFast,
                                                 const unsigned int* startChannel, unsigned int startLevels,
                                                 unsigned char clear) = 0;
    virtual kerr_t getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel,
                                             unsigned int* levels, unsigned int capacity, const char* root,
                                             const char* start, unsigned int startSize,
                                             const unsigned int* startChannel, unsigned int startChannelCount,
                                             unsigned char clear) = 0;

    // ------------------------------------------------------------- node attributes
    virtual kerr_t getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                          unsigned int levels) = 0;
    virtual kerr_t getNumOfChildNodes(unsigned int* count, const char* root, const char* path,
                                      unsigned int pathSize) = 0;
    virtual kerr_t getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    virtual kerr_t getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                                    unsigned int position) = 0;
    virtual kerr_t getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                        unsigned int levels) = 0;
    virtual kerr_t getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                                       unsigned int levels) = 0;
    virtual kerr_t getNodeCategory(unsigned char* category, const char* root, const char* path,
                                   unsigned int pathSize) = 0;
    virtual kerr_t getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast,
                                  unsigned int levels) = 0;
    virtual kerr_t getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    virtual kerr_t getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    virtual kerr_t getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    // The default at array index 0 on every level.
    virtual kerr_t getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    virtual kerr_t getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    virtual kerr_t getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast,
                                     unsigned int levels) = 0;
    virtual kerr_t getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                      unsigned int levels) = 0;
    virtual kerr_t getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) = 0;
    virtual kerr_t getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast,
                                     unsigned int levels) = 0;
    virtual kerr_t getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) = 0;
    virtual kerr_t getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast,
                                  unsigned int levels) = 0;
    virtual kerr_t getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) = 0;

    virtual ~IFacade() {}
};

}  // namespace DeviceControl

#endif
