#include "devctrl/ReadonlyFacade.h"

#include <string.h>

#include <new>

#include "MMS/Field.h"
#include "MMS/IField.h"
#include "MMS/SharedRootInfo.h"
#include "ParameterProc/ILinkFramework.h"

namespace DeviceControl {

namespace {

constexpr unsigned int kMaxLevels = 5;

// A link result that is neither an error nor "not linked" answers the access.
bool linkAnswered(kerr_t rc) { return rc >= 0 && rc != ParameterProc::ILinkFramework::NOT_LINKED; }

}  // namespace

ReadonlyFacade::ReadonlyFacade() : ReadonlyFacade(nullptr, 0, nullptr, nullptr, 0) {}

ReadonlyFacade::ReadonlyFacade(MMS::IField* field, unsigned int id) : ReadonlyFacade(field, id, nullptr, nullptr, 0) {}

ReadonlyFacade::ReadonlyFacade(MMS::IField* field, unsigned int id, ParameterProc::ILinkFramework* framework)
    : ReadonlyFacade(field, id, framework, nullptr, 0) {}

ReadonlyFacade::ReadonlyFacade(MMS::IField* field, unsigned int id, ParameterProc::ILinkFramework* framework,
                               const char* unit, unsigned int length)
    : m_Field(field), m_Id(id), m_Subscribed(false), m_Framework(framework) {
    memset(m_Unit, 0, sizeof m_Unit);
    if (unit != nullptr && length < kUnitNameSize) {
        // The name ends at its terminator if that comes first.
        for (unsigned int i = 0; i < length && unit[i] != '\0'; ++i) m_Unit[i] = unit[i];
    }
}

ReadonlyFacade::~ReadonlyFacade() {
    if (m_Subscribed && m_Field != nullptr) (void)m_Field->unsubscribe(m_Id);
}

// ------------------------------------------------------------------ subscription

kerr_t ReadonlyFacade::subscribe(unsigned int mask, unsigned int areas, bool notifyAll) {
    if (m_Field == nullptr) return kNoField;
    const kerr_t rc = m_Field->subscribe(mask, m_Id, areas, notifyAll);
    if (rc >= 0) m_Subscribed = true;
    return rc;
}

kerr_t ReadonlyFacade::unsubscribe() {
    if (m_Field == nullptr) return kNoField;
    const kerr_t rc = m_Field->unsubscribe(m_Id);
    if (rc >= 0) m_Subscribed = false;
    return rc;
}

// ------------------------------------------------------------------ scratch copy

kerr_t ReadonlyFacade::createAlternateField(MMS::IField** copy) {
    if (copy == nullptr) return (kerr_t)0x80000002;
    if (m_Field == nullptr) return kNoField;
    MMS::Field* scratch = new (std::nothrow) MMS::Field(m_Field->getEventTrigger(), nullptr, nullptr, nullptr, nullptr);
    if (scratch == nullptr) return (kerr_t)0x80000003;
    if (createAlternateField(scratch, m_Field, m_Id) < 0) {
        delete scratch;
        return (kerr_t)0x80000000;
    }
    *copy = scratch;
    return 0;
}

kerr_t ReadonlyFacade::destroyAlternateField(MMS::IField* copy) {
    delete copy;
    return 0;
}

kerr_t ReadonlyFacade::createAlternateField(MMS::IField* copy, MMS::IField* source, unsigned int id) {
    if (copy == nullptr || source == nullptr) return 0;
    unsigned int roots = 0;
    kerr_t rc = source->getRootNum(&roots);
    if (rc < 0) return rc;
    rc = copy->startBuild();
    if (rc < 0) return rc;
    for (unsigned int i = 0; i < roots; ++i) {
        char name[MMS::MMS_NAME_SIZE] = {};
        rc = source->getRootIdentifier(name, i);
        if (rc < 0) return rc;
        MMS::sharedRootInfo info;
        rc = source->shareRootFast(&info, name, nullptr, nullptr, 0);
        if (rc < 0) return rc;
        MMS::IMutex* mutex = source->getMutex();
        MMS::MutexLock lock(mutex, MMS::MutexLock::MODE_CTRL);
        rc = copy->jointRoot(name, info, 0);
        if (rc < 0) return rc;
    }
    rc = copy->finishBuild(1);
    if (rc < 0) return rc;
    // A scratch copy with values missing would import wrong data: a failing
    // copy is the answer.
    rc = copyToAlternateField(copy, source, id, 0);
    if (rc < 0) return rc;
    rc = copy->subscribe(0, id, 1, false);
    return rc < 0 ? rc : 0;
}

kerr_t ReadonlyFacade::copyToAlternateField(MMS::IField* copy, MMS::IField* source, unsigned int id,
                                            unsigned char option) {
    if (copy == nullptr || source == nullptr) return (kerr_t)0x80000002;
    unsigned int roots = 0;
    kerr_t rc = source->getRootNum(&roots);
    if (rc < 0) return rc;
    kerr_t first = 0;
    for (unsigned int i = 0; i < roots; ++i) {
        char name[MMS::MMS_NAME_SIZE] = {};
        const char* root = nullptr;
        if (i > 0) {
            (void)source->getRootIdentifier(name, i);
            root = name;
        }
        rc = source->copyPrm(root, copy, root, option, id);
        if (rc < 0 && first >= 0) first = rc;
    }
    return first;
}

// ------------------------------------------------------------ the link framework

bool ReadonlyFacade::toFast(unsigned int* fast, unsigned int* levels, const char* root, const char* path,
                            unsigned int pathSize) {
    return m_Field->cnvStrToFastAddr(fast, levels, kMaxLevels, root, path, pathSize) >= 0;
}

bool ReadonlyFacade::descName(char* name, const char* root) {
    memset(name, 0, MMS::MMS_NAME_SIZE);
    return m_Field->getDescName(name, root) >= 0;
}

kerr_t ReadonlyFacade::getPrmFast(KVariant* value, unsigned char* writerMark, const char* root,
                                  const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                                  unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    char desc[MMS::MMS_NAME_SIZE];
    if (m_Framework != nullptr && descName(desc, root) &&
        linkAnswered(
            m_Framework->getPrmFast(value, writerMark, m_Unit, desc, root, fast, channel, levels, clear, m_Id)))
        return 0;
    return m_Field->getPrmFast(value, writerMark, root, fast, channel, levels, clear, m_Id);
}

kerr_t ReadonlyFacade::getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path,
                              unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                              unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    unsigned int fast[kMaxLevels] = {}, levels = 0;
    if (m_Framework == nullptr || !toFast(fast, &levels, root, path, pathSize))
        return m_Field->getPrm(value, writerMark, root, path, pathSize, channel, channelCount, clear, m_Id);
    return getPrmFast(value, writerMark, root, fast, channel, levels, clear);
}

kerr_t ReadonlyFacade::getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    char desc[MMS::MMS_NAME_SIZE];
    if (m_Framework != nullptr && descName(desc, root) &&
        linkAnswered(m_Framework->getPrmMinFast(value, m_Unit, desc, root, fast, levels)))
        return 0;
    return m_Field->getPrmMinFast(value, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    unsigned int fast[kMaxLevels] = {}, levels = 0;
    if (m_Framework == nullptr || !toFast(fast, &levels, root, path, pathSize))
        return m_Field->getPrmMin(value, root, path, pathSize);
    return getPrmMinFast(value, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    char desc[MMS::MMS_NAME_SIZE];
    if (m_Framework != nullptr && descName(desc, root) &&
        linkAnswered(m_Framework->getPrmMaxFast(value, m_Unit, desc, root, fast, levels)))
        return 0;
    return m_Field->getPrmMaxFast(value, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    unsigned int fast[kMaxLevels] = {}, levels = 0;
    if (m_Framework == nullptr || !toFast(fast, &levels, root, path, pathSize))
        return m_Field->getPrmMax(value, root, path, pathSize);
    return getPrmMaxFast(value, root, fast, levels);
}

kerr_t ReadonlyFacade::linkedSetPrmFast(const KVariant& value, const char* root, const unsigned int* fast,
                                        const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                                        unsigned char includeSelf, unsigned short limitOptions,
                                        unsigned char notifyOptions, const MMS::ISetChecker* checker) {
    char desc[MMS::MMS_NAME_SIZE];
    if (m_Framework != nullptr && descName(desc, root) &&
        linkAnswered(m_Framework->setPrmFast(value, m_Unit, desc, root, fast, channel, levels, writerMark, includeSelf,
                                             limitOptions, notifyOptions, m_Id, checker)))
        return 0;
    return m_Field->setPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                               m_Id, checker);
}

kerr_t ReadonlyFacade::setPrmFast(const KVariant&, const char*, const unsigned int*, const unsigned int*, unsigned int,
                                  unsigned char, unsigned char, unsigned short, unsigned char,
                                  const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::setPrm(const KVariant&, const char*, const char*, unsigned int, const unsigned int*,
                              unsigned int, unsigned char, unsigned char, unsigned short, unsigned char,
                              const MMS::ISetChecker*) {
    return kReadOnly;
}

// ------------------------------------------------------------- plain forwarding

kerr_t ReadonlyFacade::getStatus(unsigned char* status) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getStatus(status);
}

kerr_t ReadonlyFacade::getRootStatus(const char* root, unsigned char* status) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getRootStatus(root, status);
}

kerr_t ReadonlyFacade::attachOrderedNotify(const char* root, OrderedNotify::ISetOrderedNotify* notifier) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->attachOrderedNotify(root, notifier);
}

kerr_t ReadonlyFacade::cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity,
                                        const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->cnvStrToFastAddr(fast, levels, capacity, root, path, pathSize);
}

kerr_t ReadonlyFacade::cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                                        unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->cnvFastToStrAddr(text, textSize, root, fast, levels, false);
}

kerr_t ReadonlyFacade::cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity,
                                           const char* root, unsigned int scalar) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->cnvScalarToFastAddr(fast, levels, capacity, root, scalar);
}

kerr_t ReadonlyFacade::cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                                           unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->cnvFastToScalarAddr(scalar, root, fast, levels);
}

kerr_t ReadonlyFacade::cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                             unsigned int capacity, const char* root, unsigned int prmIndex) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->cnvPrmIndexToFastAddr(fast, channel, levels, capacity, root, prmIndex);
}

kerr_t ReadonlyFacade::cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel,
                                            unsigned int* levels, unsigned int capacity, const char* root,
                                            unsigned int prmIndex) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->cnvPrmIndexToStrAddr(text, textSize, channel, levels, capacity, root, prmIndex, false);
}

kerr_t ReadonlyFacade::exchangeSettingDirtyArea() {
    if (m_Field == nullptr) return kNoField;
    return m_Field->exchangeSettingDirtyArea(m_Id);
}

kerr_t ReadonlyFacade::exchangeGettingDirtyArea() {
    if (m_Field == nullptr) return kNoField;
    return m_Field->exchangeGettingDirtyArea(m_Id);
}

kerr_t ReadonlyFacade::importDataUsingMuchMemoryFast(const void*, unsigned int, const void*, unsigned int, const char*,
                                                     const unsigned int*, const unsigned int*, unsigned int,
                                                     unsigned char, unsigned char, unsigned char,
                                                     const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::importDataUsingMuchMemory(const void*, unsigned int, const void*, unsigned int, const char*,
                                                 const char*, unsigned int, const unsigned int*, unsigned int,
                                                 unsigned char, unsigned char, unsigned char, const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::importDataFast(void*, unsigned int, const void*, unsigned int, const char*, const unsigned int*,
                                      const unsigned int*, unsigned int, unsigned char, unsigned char, unsigned char,
                                      const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::importData(void*, unsigned int, const void*, unsigned int, const char*, const char*,
                                  unsigned int, const unsigned int*, unsigned int, unsigned char, unsigned char,
                                  unsigned char, const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::setDumpUsingMuchMemoryFast(const void*, unsigned int, const void*, unsigned int, unsigned char,
                                                  unsigned char, unsigned char, const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::setDumpFast(void*, unsigned int, const void*, unsigned int, unsigned char, unsigned char,
                                   unsigned char, const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::setPrmArrayFast(const KVariantArray&, const char*, const unsigned int*, const unsigned int*,
                                       const unsigned int*, unsigned int, unsigned char, unsigned char, unsigned char,
                                       unsigned short, unsigned char, const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::setPrmArray(const KVariantArray&, const char*, const char*, unsigned int, const unsigned int*,
                                   const unsigned int*, unsigned int, unsigned char, unsigned char, unsigned char,
                                   unsigned short, unsigned char, const MMS::ISetChecker*) {
    return kReadOnly;
}

kerr_t ReadonlyFacade::setDefaultPrms(const char*, unsigned char, unsigned char) { return kReadOnly; }

kerr_t ReadonlyFacade::checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                                    unsigned short limitOptions) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->checkPrmFast(value, root, fast, levels, limitOptions);
}

kerr_t ReadonlyFacade::checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                                unsigned short limitOptions) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->checkPrm(value, root, path, pathSize, limitOptions);
}

kerr_t ReadonlyFacade::isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                                     const unsigned int* channel, unsigned int levels, unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->isChangedFast(changed, root, fast, channel, levels, clear, m_Id);
}

kerr_t ReadonlyFacade::isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                                 const unsigned int* channel, unsigned int channelCount, unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->isChanged(changed, root, path, pathSize, channel, channelCount, clear, m_Id);
}

kerr_t ReadonlyFacade::isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                                      const unsigned int* channel, unsigned int levels, unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->isImportedFast(imported, root, fast, channel, levels, clear, m_Id);
}

kerr_t ReadonlyFacade::isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                                  const unsigned int* channel, unsigned int channelCount, unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->isImported(imported, root, path, pathSize, channel, channelCount, clear, m_Id);
}

kerr_t ReadonlyFacade::getRootNum(unsigned int* count) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getRootNum(count);
}

kerr_t ReadonlyFacade::getRootIdentifier(char* name, unsigned int n) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getRootIdentifier(name, n);
}

kerr_t ReadonlyFacade::getDescName(char* name, const char* root) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getDescName(name, root);
}

kerr_t ReadonlyFacade::getDepth(unsigned int* depth, const char* root) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getDepth(depth, root);
}

kerr_t ReadonlyFacade::getPrmNum(unsigned int* count, const char* root) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmNum(count, root);
}

kerr_t ReadonlyFacade::getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast,
                                      unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getStrAddrSize(size, root, fast, levels, false);
}

kerr_t ReadonlyFacade::getTransactionDirty(unsigned char* dirty, const char* root) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getTransactionDirty(dirty, root, m_Id);
}

kerr_t ReadonlyFacade::getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                             unsigned int levels, unsigned char wholeArray) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getExportDataSizeFast(size, root, fast, levels, wholeArray);
}

kerr_t ReadonlyFacade::getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                                         unsigned char wholeArray) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getExportDataSize(size, root, path, pathSize, wholeArray);
}

kerr_t ReadonlyFacade::getPrmAttribFast(MMS::T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                                        unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmAttribFast(attributes, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmAttrib(MMS::T_PRM_ATTRIB* attributes, const char* root, const char* path,
                                    unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmAttrib(attributes, root, path, pathSize);
}

kerr_t ReadonlyFacade::exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                                      const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                                      unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                                      unsigned char clearImported, unsigned char* transactionByte) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->exportDataFast(target, size, capacity, root, fast, channel, levels, wholeArray, clearChanged,
                                   byteOrder, m_Id, clearImported, transactionByte);
}

kerr_t ReadonlyFacade::exportData(void* target, unsigned int* size, unsigned int capacity, const char* root,
                                  const char* path, unsigned int pathSize, const unsigned int* channel,
                                  unsigned int channelCount, unsigned char wholeArray, unsigned char clearChanged,
                                  unsigned char byteOrder, unsigned char clearImported,
                                  unsigned char* transactionByte) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->exportData(target, size, capacity, root, path, pathSize, channel, channelCount, wholeArray,
                               clearChanged, byteOrder, m_Id, clearImported, transactionByte);
}

kerr_t ReadonlyFacade::getDumpSizeFast(unsigned int* size) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getDumpSizeFast(size);
}

kerr_t ReadonlyFacade::getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                                   unsigned char byteOrder) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getDumpFast(target, size, capacity, clearChanged, byteOrder, m_Id);
}

kerr_t ReadonlyFacade::getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                                       const char* root, const unsigned int* fast, const unsigned int* start,
                                       const unsigned int* end, unsigned int levels, unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmArrayFast(values, writerMarks, writerMarkCount, root, fast, start, end, levels, clear, m_Id);
}

kerr_t ReadonlyFacade::getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                                   const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                                   const unsigned int* end, unsigned int channelCount, unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmArray(values, writerMarks, writerMarkCount, root, path, pathSize, start, end, channelCount,
                                clear, m_Id);
}

kerr_t ReadonlyFacade::getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                             unsigned int capacity, const char* root, const unsigned int* startFast,
                                             const unsigned int* startChannel, unsigned int startLevels,
                                             unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getChangedPrmAddrFast(fast, channel, levels, capacity, root, startFast, startChannel, startLevels,
                                          clear, m_Id);
}

kerr_t ReadonlyFacade::getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                         unsigned int capacity, const char* root, const char* start,
                                         unsigned int startSize, const unsigned int* startChannel,
                                         unsigned int startChannelCount, unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getChangedPrmAddr(text, textSize, channel, levels, capacity, root, start, startSize, startChannel,
                                      startChannelCount, clear, m_Id, false);
}

kerr_t ReadonlyFacade::getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity,
                                           const char* root, const unsigned int* fast,
                                           const unsigned int* channelVector, unsigned int levels,
                                           unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getChangedPrmChFast(channel, count, capacity, root, fast, channelVector, levels, clear, m_Id);
}

kerr_t ReadonlyFacade::getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity,
                                       const char* root, const char* path, unsigned int pathSize,
                                       const unsigned int* channelVector, unsigned int channelCount,
                                       unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getChangedPrmCh(channel, count, capacity, root, path, pathSize, channelVector, channelCount, clear,
                                    m_Id);
}

kerr_t ReadonlyFacade::getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                                     unsigned int capacity, const char* root,
                                                     const unsigned int* startFast, const unsigned int* startChannel,
                                                     unsigned int startLevels, unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getImportedCollectionAddrFast(fast, channel, levels, capacity, root, startFast, startChannel,
                                                  startLevels, clear, m_Id);
}

kerr_t ReadonlyFacade::getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel,
                                                 unsigned int* levels, unsigned int capacity, const char* root,
                                                 const char* start, unsigned int startSize,
                                                 const unsigned int* startChannel, unsigned int startChannelCount,
                                                 unsigned char clear) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getImportedCollectionAddr(text, textSize, channel, levels, capacity, root, start, startSize,
                                              startChannel, startChannelCount, clear, m_Id, false);
}

kerr_t ReadonlyFacade::getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                              unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getNumOfChildNodesFast(count, root, fast, levels);
}

kerr_t ReadonlyFacade::getNumOfChildNodes(unsigned int* count, const char* root, const char* path,
                                          unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getNumOfChildNodes(count, root, path, pathSize);
}

kerr_t ReadonlyFacade::getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getNodeNameFast(name, root, fast, levels);
}

kerr_t ReadonlyFacade::getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                                        unsigned int position) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getChildNodeName(name, root, path, pathSize, position);
}

kerr_t ReadonlyFacade::getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                            unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getNodeArraySizeFast(size, root, fast, levels);
}

kerr_t ReadonlyFacade::getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getNodeArraySize(size, root, path, pathSize);
}

kerr_t ReadonlyFacade::getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                                           unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getNodeCategoryFast(category, root, fast, levels);
}

kerr_t ReadonlyFacade::getNodeCategory(unsigned char* category, const char* root, const char* path,
                                       unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getNodeCategory(category, root, path, pathSize);
}

kerr_t ReadonlyFacade::getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast,
                                      unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmTypeFast(type, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmType(type, root, path, pathSize);
}

kerr_t ReadonlyFacade::getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmDefFast(value, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmDef(value, root, path, pathSize);
}

kerr_t ReadonlyFacade::getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast,
                                      unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmStepFast(value, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmStep(value, root, path, pathSize);
}

kerr_t ReadonlyFacade::getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast,
                                         unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmNominalFast(value, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmNominal(value, root, path, pathSize);
}

kerr_t ReadonlyFacade::getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                          unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmUnitSizeFast(size, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmUnitSize(size, root, path, pathSize);
}

kerr_t ReadonlyFacade::getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmUnitFast(unit, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmUnit(unit, root, path, pathSize);
}

kerr_t ReadonlyFacade::getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast,
                                         unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmScalingFast(scaling, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmScaling(scaling, root, path, pathSize);
}

kerr_t ReadonlyFacade::getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast,
                                      unsigned int levels) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmKindFast(kind, root, fast, levels);
}

kerr_t ReadonlyFacade::getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) {
    if (m_Field == nullptr) return kNoField;
    return m_Field->getPrmKind(kind, root, path, pathSize);
}

}  // namespace DeviceControl
