// Base: value access, change queries, import, export and copies. The hottest
// two, the write by fast address (FastWrite_p.h) and the change walk's step
// (the header), are inline. Nothing here allocates.
#include <string.h>

#include "MMS/Base.h"
#include "MMS/FastWrite_p.h"
#include "MMS/MMSStatus.h"
#include "MMS/Root.h"
#include "MMS/RootList.h"

namespace MMS {

// readyRoot written out: these are the per-value calls.
#define MMS_ROOT(name)                                                                  \
    if (m_Status != STATUS_READY) return stateError();                                 \
    Root* r = m_RootList ? ((name) ? m_RootList->get(name) : m_RootList->front()) : nullptr; \
    if (!r) return MMS_E_NOT_FOUND;

// ------------------------------------------------------------------- writes

kerr_t Base::setPrmFast(const KVariant& value, const char* root, const unsigned int* fast,
                        const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                        unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                        unsigned int writerId, const ISetChecker* checker) {
    return writeFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                     writerId, checker);
}

kerr_t Base::setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                    const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                    unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                    unsigned int writerId, const ISetChecker* checker) {
    MMS_ROOT(root)
    kerr_t rc = r->setPrm(value, path, pathSize, channel, channelCount, writerMark, includeSelf, limitOptions,
                          notifyOptions, writerId, checker, setOption2notifyMode(notifyOptions, 0));
    if (rc >= 0 && (rc & MMS_CHANGED)) wakeUp(r, includeSelf, writerId);
    return rc;
}

kerr_t Base::setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                             const unsigned int* start, const unsigned int* end, unsigned int levels,
                             unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                             unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                             const ISetChecker* checker, unsigned int linkOptions) {
    MMS_ROOT(root)
    kerr_t rc = r->setPrmArrayFast(values, fast, start, end, levels, writerMark, repeat, includeSelf, limitOptions,
                                   notifyOptions, writerId, checker, (unsigned char)(linkOptions & 0x01u),
                                   setOption2notifyMode(notifyOptions, 0));
    if (rc >= 0 && (rc & MMS_CHANGED)) wakeUp(r, includeSelf, writerId);
    return rc;
}

kerr_t Base::setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                         const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                         unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                         unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                         const ISetChecker* checker, unsigned int linkOptions) {
    MMS_ROOT(root)
    kerr_t rc = r->setPrmArray(values, path, pathSize, start, end, channelCount, writerMark, repeat, includeSelf,
                               limitOptions, notifyOptions, writerId, checker, (unsigned char)(linkOptions & 0x01u),
                               setOption2notifyMode(notifyOptions, 0));
    if (rc >= 0 && (rc & MMS_CHANGED)) wakeUp(r, includeSelf, writerId);
    return rc;
}

kerr_t Base::setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf,
                            unsigned int writerId) {
    MMS_ROOT(root)
    kerr_t rc = r->setDefaultPrms(writerMark, includeSelf, writerId);
    // Also a partly failed default setting changed what it changed.
    if (rc & MMS_CHANGED) wakeUp(r, includeSelf, writerId);
    if (rc < 0 && (rc & 0xFF) == 0x05) return 0;
    return rc;
}

kerr_t Base::checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                          unsigned short limitOptions) {
    MMS_ROOT(root)
    return r->checkPrmFast(value, fast, levels, limitOptions);
}

kerr_t Base::checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                      unsigned short limitOptions) {
    MMS_ROOT(root)
    return r->checkPrm(value, path, pathSize, limitOptions);
}

// -------------------------------------------------------------------- reads

kerr_t Base::getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                        const unsigned int* channel, unsigned int levels, unsigned char clear,
                        unsigned int subscriberId) {
    MMS_ROOT(root)
    return r->getPrmFast(value, writerMark, fast, channel, levels, clear, subscriberId);
}

kerr_t Base::getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path,
                    unsigned int pathSize, const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                    unsigned int subscriberId) {
    MMS_ROOT(root)
    return r->getPrm(value, writerMark, path, pathSize, channel, channelCount, clear, subscriberId);
}

kerr_t Base::getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                             const char* root, const unsigned int* fast, const unsigned int* start,
                             const unsigned int* end, unsigned int levels, unsigned char clear,
                             unsigned int subscriberId) {
    MMS_ROOT(root)
    return r->getPrmArrayFast(values, writerMarks, writerMarkCount, fast, start, end, levels, clear, subscriberId);
}

kerr_t Base::getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                         const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                         const unsigned int* end, unsigned int channelCount, unsigned char clear,
                         unsigned int subscriberId) {
    MMS_ROOT(root)
    return r->getPrmArray(values, writerMarks, writerMarkCount, path, pathSize, start, end, channelCount, clear,
                          subscriberId);
}

// ----------------------------------------------------------- change queries

namespace {

// The root answers in a word; the interface in a byte.
inline kerr_t toByte(unsigned char* out, unsigned int word, kerr_t rc) {
    if (out && rc >= 0) *out = word ? 1 : 0;
    return rc;
}

}  // namespace

kerr_t Base::isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                           const unsigned int* channel, unsigned int levels, unsigned char clear,
                           unsigned int subscriberId) {
    MMS_ROOT(root)
    unsigned int word = 0;
    kerr_t rc = r->isChangedFast(changed ? &word : nullptr, fast, channel, levels, clear, subscriberId);
    return toByte(changed, word, rc);
}

kerr_t Base::isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                       const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                       unsigned int subscriberId) {
    MMS_ROOT(root)
    unsigned int word = 0;
    kerr_t rc = r->isChanged(changed ? &word : nullptr, path, pathSize, channel, channelCount, clear, subscriberId);
    return toByte(changed, word, rc);
}

kerr_t Base::isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                            const unsigned int* channel, unsigned int levels, unsigned char clear,
                            unsigned int subscriberId) {
    MMS_ROOT(root)
    unsigned int word = 0;
    kerr_t rc = r->isImportedFast(imported ? &word : nullptr, fast, channel, levels, clear, subscriberId);
    return toByte(imported, word, rc);
}

kerr_t Base::isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                        const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                        unsigned int subscriberId) {
    MMS_ROOT(root)
    unsigned int word = 0;
    kerr_t rc = r->isImported(imported ? &word : nullptr, path, pathSize, channel, channelCount, clear, subscriberId);
    return toByte(imported, word, rc);
}

kerr_t Base::getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                               unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                               const unsigned int* startChannel, unsigned int startChannelCount, unsigned char clear,
                               unsigned int subscriberId, bool withTop) {
    MMS_ROOT(root)
    return r->getChangedPrmAddr(text, textSize, channel, levels, capacity, start, startSize, startChannel,
                                startChannelCount, clear, subscriberId, withTop);
}

kerr_t Base::getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                                 const unsigned int* fast, const unsigned int* channelVector, unsigned int levels,
                                 unsigned char clear, unsigned int subscriberId) {
    MMS_ROOT(root)
    if (capacity < levels) return MMS_E_ARG;
    return r->getChangedPrmChFast(channel, count, capacity, fast, channelVector, levels, clear, subscriberId);
}

kerr_t Base::getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                             const char* path, unsigned int pathSize, const unsigned int* channelVector,
                             unsigned int channelCount, unsigned char clear, unsigned int subscriberId) {
    MMS_ROOT(root)
    return r->getChangedPrmCh(channel, count, capacity, path, pathSize, channelVector, channelCount, clear,
                              subscriberId);
}

kerr_t Base::getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                           unsigned int capacity, const char* root, const unsigned int* startFast,
                                           const unsigned int* startChannel, unsigned int startLevels,
                                           unsigned char clear, unsigned int subscriberId) {
    MMS_ROOT(root)
    return r->getImportedCollectionAddrFast(fast, channel, levels, capacity, startFast, startChannel, startLevels,
                                            clear, subscriberId);
}

kerr_t Base::getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                       unsigned int capacity, const char* root, const char* start,
                                       unsigned int startSize, const unsigned int* startChannel,
                                       unsigned int startChannelCount, unsigned char clear, unsigned int subscriberId,
                                       bool withTop) {
    MMS_ROOT(root)
    return r->getImportedCollectionAddr(text, textSize, channel, levels, capacity, start, startSize, startChannel,
                                        startChannelCount, clear, subscriberId, withTop);
}

kerr_t Base::getTransactionDirty(unsigned char* dirty, const char* root, unsigned int subscriberId) {
    MMS_ROOT(root)
    if (!dirty) return MMS_E_ARG;
    unsigned int word = 0;
    kerr_t rc = r->getTransactionDirty(&word, subscriberId);
    return toByte(dirty, word, rc);
}

kerr_t Base::clearDirtyFlag(const char* root, unsigned int subscriberId) {
    MMS_ROOT(root)
    return r->clearDirtyFlag(subscriberId);
}

kerr_t Base::exchangeSettingDirtyArea(unsigned int subscriberId) {
    if (!isReady()) return stateError();
    for (unsigned int n = 0, count = m_RootList->getNum(); n < count; ++n) {
        if (Root* r = m_RootList->get(n)) r->exchangeSettingDirtyArea(subscriberId);
    }
    return 0;
}

kerr_t Base::exchangeGettingDirtyArea(unsigned int subscriberId) {
    if (!isReady()) return stateError();
    for (unsigned int n = 0, count = m_RootList->getNum(); n < count; ++n) {
        if (Root* r = m_RootList->get(n)) r->exchangeGettingDirtyArea(subscriberId);
    }
    return 0;
}

// ------------------------------------------------------------------- import

namespace {

// An import answers 0 on every success; whether it changed anything is in
// the change flags. Option 0x02 raises the flags without waking anybody.
inline bool importWakes(kerr_t rc, unsigned char notifyOptions) {
    return !(notifyOptions & 0x02) && (rc & MMS_CHANGED);
}

}  // namespace

kerr_t Base::importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,
                                           unsigned int filterSize, const char* root, const unsigned int* fast,
                                           const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                                           unsigned char includeSelf, unsigned char notifyOptions,
                                           unsigned int writerId, const ISetChecker* checker) {
    MMS_ROOT(root)
    kerr_t rc = r->importDataUsingMuchMemoryFast(static_cast<const unsigned char*>(data), size,
                                                 static_cast<const unsigned char*>(filter), filterSize, fast, channel,
                                                 levels, writerMark, includeSelf, notifyOptions, writerId, checker,
                                                 setOption2notifyMode(notifyOptions, 0));
    if (rc < 0) return rc;
    if (importWakes(rc, notifyOptions)) wakeUp(r, includeSelf, writerId);
    return 0;
}

kerr_t Base::importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter, unsigned int filterSize,
                                       const char* root, const char* path, unsigned int pathSize,
                                       const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                                       unsigned char includeSelf, unsigned char notifyOptions, unsigned int writerId,
                                       const ISetChecker* checker) {
    MMS_ROOT(root)
    kerr_t rc = r->importDataUsingMuchMemory(static_cast<const unsigned char*>(data), size,
                                             static_cast<const unsigned char*>(filter), filterSize, path, pathSize,
                                             channel, channelCount, writerMark, includeSelf, notifyOptions, writerId,
                                             checker, setOption2notifyMode(notifyOptions, 0));
    if (rc < 0) return rc;
    if (importWakes(rc, notifyOptions)) wakeUp(r, includeSelf, writerId);
    return 0;
}

kerr_t Base::importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                            const char* root, const unsigned int* fast, const unsigned int* channel,
                            unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                            unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    MMS_ROOT(root)
    kerr_t rc = r->importDataFast(static_cast<unsigned char*>(data), size, static_cast<const unsigned char*>(filter),
                                  filterSize, fast, channel, levels, writerMark, includeSelf, notifyOptions, writerId,
                                  checker, setOption2notifyMode(notifyOptions, 0));
    if (rc < 0) return rc;
    if (importWakes(rc, notifyOptions)) wakeUp(r, includeSelf, writerId);
    return 0;
}

kerr_t Base::importData(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,
                        const char* path, unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                        unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                        unsigned int writerId, const ISetChecker* checker) {
    MMS_ROOT(root)
    kerr_t rc = r->importData(static_cast<unsigned char*>(data), size, static_cast<const unsigned char*>(filter),
                              filterSize, path, pathSize, channel, channelCount, writerMark, includeSelf, notifyOptions,
                              writerId, checker, setOption2notifyMode(notifyOptions, 0));
    if (rc < 0) return rc;
    if (importWakes(rc, notifyOptions)) wakeUp(r, includeSelf, writerId);
    return 0;
}

// ------------------------------------------------------------------- export

kerr_t Base::getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                                   unsigned char wholeArray) {
    MMS_ROOT(root)
    return r->getExportDataSizeFast(size, fast, levels, wholeArray);
}

kerr_t Base::getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                               unsigned char wholeArray) {
    MMS_ROOT(root)
    return r->getExportDataSize(size, path, pathSize, wholeArray);
}

kerr_t Base::exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                            const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                            unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                            unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) {
    MMS_ROOT(root)
    return r->exportDataFast(static_cast<unsigned char*>(target), size, transactionByte, capacity, fast, channel,
                             levels, wholeArray, clearChanged, clearImported, byteOrder, subscriberId);
}

kerr_t Base::exportData(void* target, unsigned int* size, unsigned int capacity, const char* root, const char* path,
                        unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                        unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                        unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) {
    MMS_ROOT(root)
    return r->exportData(static_cast<unsigned char*>(target), size, transactionByte, capacity, path, pathSize, channel,
                         channelCount, wholeArray, clearChanged, clearImported, byteOrder, subscriberId);
}

// -------------------------------------------------------------------- copies

kerr_t Base::copyPrm(const char*, IField*, const char*, unsigned char, unsigned int) { return MMS_E_INTERNAL; }

kerr_t Base::copyPrm(const char*, const char*, unsigned char, unsigned int) { return MMS_E_INTERNAL; }

kerr_t Base::copyPrm(sharedRootInfo* info, const char* root) {
    if (!info) return MMS_E_ARG;
    MMS_ROOT(root)
    memset(info, 0, sizeof *info);
    return r->copySrcPrm(info);
}

kerr_t Base::copyDstPrm(const char* root, const sharedRootInfo& info, unsigned char copyMode, unsigned int writerId) {
    MMS_ROOT(root)
    kerr_t rc = r->copyDstPrm(info, copyMode);
    if (rc < 0 || !(rc & MMS_CHANGED)) return rc;
    wakeUp(r, 1, writerId);
    return 0;
}

#undef MMS_ROOT

}  // namespace MMS
