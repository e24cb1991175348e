// The facades the broker hands out: ReadonlyFacade refuses every write with
// 0x8000000a; ReadwriteFacade passes writes on. Both may carry a link
// framework that gets the first chance at value reads and writes and at
// minimum and maximum queries (a result other than 4 or an error means the
// link answered, and the field is not called).
//
// The facade owns no lock and allocates nothing except in
// createAlternateField; a thread uses the facade it obtained. Destroying a
// facade ends the subscription it made (and only that one: several facades
// may share an id).
#ifndef DEVCTRL_READONLYFACADE_H
#define DEVCTRL_READONLYFACADE_H

#include "devctrl/IFacade.h"

namespace ParameterProc {
class ILinkFramework;
}

namespace DeviceControl {

// The writes both facades declare: the read-only one to refuse them, the
// read-write one to pass them on.
#define DEVCTRL_FACADE_IMPORT_OVERRIDES()                                                                                \
    kerr_t importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,                        \
                                         unsigned int filterSize, const char* root, const unsigned int* fast,            \
                                         const unsigned int* channel, unsigned int levels, unsigned char writerMark,     \
                                         unsigned char includeSelf, unsigned char notifyOptions,                         \
                                         const MMS::ISetChecker* checker) override;                                      \
    kerr_t importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter, unsigned int filterSize,   \
                                     const char* root, const char* path, unsigned int pathSize,                          \
                                     const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,   \
                                     unsigned char includeSelf, unsigned char notifyOptions,                             \
                                     const MMS::ISetChecker* checker) override;                                          \
    kerr_t importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,  \
                          const unsigned int* fast, const unsigned int* channel, unsigned int levels,                    \
                          unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,              \
                          const MMS::ISetChecker* checker) override;                                                     \
    kerr_t importData(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,      \
                      const char* path, unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,   \
                      unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,                  \
                      const MMS::ISetChecker* checker) override;                                                         \
    kerr_t setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,                       \
                                      unsigned int filterSize, unsigned char writerMark, unsigned char includeSelf,      \
                                      unsigned char notifyOptions, const MMS::ISetChecker* checker) override;            \
    kerr_t setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,                   \
                       unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,                 \
                       const MMS::ISetChecker* checker) override;

#define DEVCTRL_FACADE_WRITE_OVERRIDES()                                                                        \
    kerr_t setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,             \
                           const unsigned int* start, const unsigned int* end, unsigned int levels,             \
                           unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,           \
                           unsigned short limitOptions, unsigned char notifyOptions,                            \
                           const MMS::ISetChecker* checker) override;                                           \
    kerr_t setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,  \
                       const unsigned int* start, const unsigned int* end, unsigned int channelCount,           \
                       unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,               \
                       unsigned short limitOptions, unsigned char notifyOptions,                                \
                       const MMS::ISetChecker* checker) override;                                               \
    kerr_t setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf) override;

class ReadonlyFacade : public IFacade {
public:
    static constexpr unsigned int kUnitNameSize = 24;
    static constexpr kerr_t kNoField = (kerr_t)0x80000004;
    static constexpr kerr_t kReadOnly = (kerr_t)0x8000000a;

    ReadonlyFacade();
    ReadonlyFacade(MMS::IField* field, unsigned int id);
    ReadonlyFacade(MMS::IField* field, unsigned int id, ParameterProc::ILinkFramework* framework);
    // The unit name is the first length characters of unit when unit is
    // given and length is at most 23; otherwise empty.
    ReadonlyFacade(MMS::IField* field, unsigned int id, ParameterProc::ILinkFramework* framework, const char* unit,
                   unsigned int length);
    ~ReadonlyFacade() override;
    ReadonlyFacade(const ReadonlyFacade&) = delete;
    ReadonlyFacade& operator=(const ReadonlyFacade&) = delete;

    MMS::IField* field() const { return m_Field; }
    unsigned int id() const { return m_Id; }
    bool isSubscribed() const { return m_Subscribed; }
    ParameterProc::ILinkFramework* linkFramework() const { return m_Framework; }
    const char* unitName() const { return m_Unit; }

    // Builds in copy the roots of source, sharing their structure, copies
    // their values and subscribes id on the copy (mask 0, one area). 0 and
    // nothing done when either is null; the first failure otherwise.
    static kerr_t createAlternateField(MMS::IField* copy, MMS::IField* source, unsigned int id);
    // Copies the values of every root of source into the same root of copy;
    // the root count's failure or the first failing copy, else 0.
    static kerr_t copyToAlternateField(MMS::IField* copy, MMS::IField* source, unsigned int id, unsigned char option);

    kerr_t getStatus(unsigned char* status) override;
    kerr_t getRootStatus(const char* root, unsigned char* status) override;
    kerr_t subscribe(unsigned int mask, unsigned int areas, bool notifyAll) override;
    kerr_t unsubscribe() override;
    kerr_t attachOrderedNotify(const char* root, OrderedNotify::ISetOrderedNotify* notifier) override;
    kerr_t cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                            const char* path, unsigned int pathSize) override;
    kerr_t cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                            unsigned int levels) override;
    kerr_t cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                               unsigned int scalar) override;
    kerr_t cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                               unsigned int levels) override;
    kerr_t cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels, unsigned int capacity,
                                 const char* root, unsigned int prmIndex) override;
    kerr_t cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                unsigned int capacity, const char* root, unsigned int prmIndex) override;
    kerr_t exchangeSettingDirtyArea() override;
    kerr_t exchangeGettingDirtyArea() override;
    kerr_t createAlternateField(MMS::IField** copy) override;
    kerr_t destroyAlternateField(MMS::IField* copy) override;
    DEVCTRL_FACADE_IMPORT_OVERRIDES()
    kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                      unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                      unsigned short limitOptions, unsigned char notifyOptions,
                      const MMS::ISetChecker* checker) override;
    kerr_t setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                  const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                  unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                  const MMS::ISetChecker* checker) override;
    DEVCTRL_FACADE_WRITE_OVERRIDES()
    kerr_t checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                        unsigned short limitOptions) override;
    kerr_t checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                    unsigned short limitOptions) override;
    kerr_t isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                         const unsigned int* channel, unsigned int levels, unsigned char clear) override;
    kerr_t isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                     const unsigned int* channel, unsigned int channelCount, unsigned char clear) override;
    kerr_t isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                          const unsigned int* channel, unsigned int levels, unsigned char clear) override;
    kerr_t isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                      const unsigned int* channel, unsigned int channelCount, unsigned char clear) override;
    kerr_t getRootNum(unsigned int* count) override;
    kerr_t getRootIdentifier(char* name, unsigned int n) override;
    kerr_t getDescName(char* name, const char* root) override;
    kerr_t getDepth(unsigned int* depth, const char* root) override;
    kerr_t getPrmNum(unsigned int* count, const char* root) override;
    kerr_t getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getTransactionDirty(unsigned char* dirty, const char* root) override;
    kerr_t getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                                 unsigned char wholeArray) override;
    kerr_t getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                             unsigned char wholeArray) override;
    kerr_t getPrmAttribFast(MMS::T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                            unsigned int levels) override;
    kerr_t getPrmAttrib(MMS::T_PRM_ATTRIB* attributes, const char* root, const char* path,
                        unsigned int pathSize) override;
    kerr_t exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                          const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                          unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                          unsigned char clearImported, unsigned char* transactionByte) override;
    kerr_t exportData(void* target, unsigned int* size, unsigned int capacity, const char* root, const char* path,
                      unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                      unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                      unsigned char clearImported, unsigned char* transactionByte) override;
    kerr_t getDumpSizeFast(unsigned int* size) override;
    kerr_t getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                       unsigned char byteOrder) override;
    kerr_t getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                      const unsigned int* channel, unsigned int levels, unsigned char clear) override;
    kerr_t getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path, unsigned int pathSize,
                  const unsigned int* channel, unsigned int channelCount, unsigned char clear) override;
    kerr_t getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                           const char* root, const unsigned int* fast, const unsigned int* start,
                           const unsigned int* end, unsigned int levels, unsigned char clear) override;
    kerr_t getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                       const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                       const unsigned int* end, unsigned int channelCount, unsigned char clear) override;
    kerr_t getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels, unsigned int capacity,
                                 const char* root, const unsigned int* startFast, const unsigned int* startChannel,
                                 unsigned int startLevels, unsigned char clear) override;
    kerr_t getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                             unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                             const unsigned int* startChannel, unsigned int startChannelCount,
                             unsigned char clear) override;
    kerr_t getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                               const unsigned int* fast, const unsigned int* channelVector, unsigned int levels,
                               unsigned char clear) override;
    kerr_t getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                           const char* path, unsigned int pathSize, const unsigned int* channelVector,
                           unsigned int channelCount, unsigned char clear) override;
    kerr_t getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                         unsigned int capacity, const char* root, const unsigned int* startFast,
                                         const unsigned int* startChannel, unsigned int startLevels,
                                         unsigned char clear) override;
    kerr_t getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                     unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                                     const unsigned int* startChannel, unsigned int startChannelCount,
                                     unsigned char clear) override;
    kerr_t getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                  unsigned int levels) override;
    kerr_t getNumOfChildNodes(unsigned int* count, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                            unsigned int position) override;
    kerr_t getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                unsigned int levels) override;
    kerr_t getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                               unsigned int levels) override;
    kerr_t getNodeCategory(unsigned char* category, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;
    kerr_t getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) override;
    kerr_t getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize) override;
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

protected:
    // The string-address forms of the link path: the converted address, or
    // false when the path does not convert.
    bool toFast(unsigned int* fast, unsigned int* levels, const char* root, const char* path, unsigned int pathSize);
    // The descriptor name of the root, or false.
    bool descName(char* name, const char* root);
    kerr_t linkedSetPrmFast(const KVariant& value, const char* root, const unsigned int* fast,
                            const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                            unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                            const MMS::ISetChecker* checker);

    MMS::IField* m_Field;
    unsigned int m_Id;
    bool m_Subscribed;
    ParameterProc::ILinkFramework* m_Framework;
    char m_Unit[kUnitNameSize];
};

class ReadwriteFacade : public ReadonlyFacade {
public:
    using ReadonlyFacade::ReadonlyFacade;
    ~ReadwriteFacade() override {}

    DEVCTRL_FACADE_IMPORT_OVERRIDES()
    DEVCTRL_FACADE_WRITE_OVERRIDES()
    kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                      unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                      unsigned short limitOptions, unsigned char notifyOptions,
                      const MMS::ISetChecker* checker) override;
    kerr_t setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                  const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                  unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                  const MMS::ISetChecker* checker) override;
};

}  // namespace DeviceControl

#endif
