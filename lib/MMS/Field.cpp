// Field: every operation under the mutex in its mode, forwarded to the base.
#include "MMS/Field.h"

#include <string.h>

#include "MMS/FieldShared_p.h"
#include "MMS/LinkField.h"
#include "MMS/MMSStatus.h"

namespace MMS {

MMS_DEFINE_ALLOCATORS(Field)

Field::Field(IEventFlagTrigger* trigger, IMutex* mutex, ISharedMemory* structureMemory, ISharedMemory* valueMemory,
             ISharedMemory* subscriberMemory)
    : m_Base(trigger, structureMemory, valueMemory, subscriberMemory), m_Mutex(mutex) {}

IEventFlagTrigger* Field::getEventTrigger() { return m_Base.getEventTrigger(); }

IMutex* Field::getMutex() { return m_Mutex; }

kerr_t Field::getStatus(unsigned char* status) { return m_Base.getStatus(status); }

kerr_t Field::getRootStatus(const char* root, unsigned char* status) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootStatus(root, status);
}

kerr_t Field::startBuild() {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.startBuild();
}

kerr_t Field::linkBuild(unsigned char setDefaults) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkBuild(setDefaults);
}

kerr_t Field::finishBuild(unsigned char setDefaults) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.finishBuild(setDefaults);
}

kerr_t Field::createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,
                         unsigned int stringBytes) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.createRoot(root, topName, collections, parameters, stringBytes);
}

kerr_t Field::addRoot(const char* root, const sharedRootInfo& info) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addRoot(root, info);
}

kerr_t Field::jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.jointRoot(root, info, joinMode);
}

kerr_t Field::destroyRoot(const char* root) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.destroyRoot(root);
}

kerr_t Field::subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount, bool raiseAll) {
    MutexLock lock(m_Mutex, kControlWrite);
    // Reserved for the link field's own subscription.
    if (subscriberId == 0xFFFFFFFFu) return MMS_E_ARG;
    return m_Base.subscribe(mask, subscriberId, areaCount, raiseAll);
}

kerr_t Field::unsubscribe(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.unsubscribe(subscriberId);
}

kerr_t Field::attachOrderedNotify(const char* root, void* notifier) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.attachOrderedNotify(root, notifier);
}

kerr_t Field::setDescName(const char* root, const char* name) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.setDescName(root, name);
}

kerr_t Field::setDescVersion(const char* root, const char* version) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.setDescVersion(root, version);
}

kerr_t Field::addCollectionFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                                const char* name, unsigned int arraySize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addCollectionFast(index, root, fast, levels, name, arraySize);
}

kerr_t Field::addCollection(unsigned int* index, const char* root, const char* path, unsigned int pathSize,
                            const char* name, unsigned int arraySize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addCollection(index, root, path, pathSize, name, arraySize);
}

kerr_t Field::addPrmFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                         const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                         const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,
                         const char* unit, unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addPrmFast(index, root, fast, levels, name, arraySize, type, minimum, maximum, def, step, nominal,
                             unit, unitSize, scaling, kind);
}

kerr_t Field::addPrm(unsigned int* index, const char* root, const char* path, unsigned int pathSize, const char* name,
                     unsigned int arraySize, unsigned int type, const KVariant* minimum, const KVariant* maximum,
                     const KVariant* def, const KVariant* step, const KVariant* nominal, const char* unit,
                     unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addPrm(index, root, path, pathSize, name, arraySize, type, minimum, maximum, def, step, nominal, unit,
                         unitSize, scaling, kind);
}

kerr_t Field::delCollectionFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delCollectionFast(root, fast, levels);
}

kerr_t Field::delCollection(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delCollection(root, path, pathSize);
}

kerr_t Field::delPrmFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delPrmFast(root, fast, levels);
}

kerr_t Field::delPrm(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delPrm(root, path, pathSize);
}

kerr_t Field::copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot, unsigned char copyMode,
                      unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return _copyPrm(sourceRoot, destination, destinationRoot, copyMode, writerId);
}

kerr_t Field::copyPrm(const char* sourceRoot, const char* destinationRoot, unsigned char copyMode,
                      unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    if (sameRootName(sourceRoot, destinationRoot)) return MMS_E_ARG;
    sharedRootInfo info;
    kerr_t rc = m_Base.copyPrm(&info, sourceRoot);
    if (rc < 0) return rc;
    // The base's own copyDstPrm: this call already holds the lock.
    return m_Base.copyDstPrm(destinationRoot, info, copyMode, writerId);
}

kerr_t Field::cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                               const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvStrToFastAddr(fast, levels, capacity, root, path, pathSize);
}

kerr_t Field::cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                               unsigned int levels, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvFastToStrAddr(text, textSize, root, fast, levels, withTop);
}

kerr_t Field::cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                                  unsigned int scalar) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvScalarToFastAddr(fast, levels, capacity, root, scalar);
}

kerr_t Field::cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                                  unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvFastToScalarAddr(scalar, root, fast, levels);
}

kerr_t Field::cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                    unsigned int capacity, const char* root, unsigned int prmIndex) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvPrmIndexToFastAddr(fast, channel, levels, capacity, root, prmIndex);
}

kerr_t Field::cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                   unsigned int capacity, const char* root, unsigned int prmIndex, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvPrmIndexToStrAddr(text, textSize, channel, levels, capacity, root, prmIndex, withTop);
}

kerr_t Field::exchangeSettingDirtyArea(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exchangeSettingDirtyArea(subscriberId);
}

kerr_t Field::exchangeGettingDirtyArea(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exchangeGettingDirtyArea(subscriberId);
}

kerr_t Field::importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,
                                            unsigned int filterSize, const char* root, const unsigned int* fast,
                                            const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                                            unsigned char includeSelf, unsigned char notifyOptions,
                                            unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataUsingMuchMemoryFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark,
                                                includeSelf, notifyOptions, writerId, checker);
}

kerr_t Field::importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter,
                                        unsigned int filterSize, const char* root, const char* path,
                                        unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                                        unsigned char writerMark, unsigned char includeSelf,
                                        unsigned char notifyOptions, unsigned int writerId,
                                        const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataUsingMuchMemory(data, size, filter, filterSize, root, path, pathSize, channel, channelCount,
                                            writerMark, includeSelf, notifyOptions, writerId, checker);
}

kerr_t Field::importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                             const char* root, const unsigned int* fast, const unsigned int* channel,
                             unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                             unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark, includeSelf,
                                 notifyOptions, writerId, checker);
}

kerr_t Field::importData(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,
                         const char* path, unsigned int pathSize, const unsigned int* channel,
                         unsigned int channelCount, unsigned char writerMark, unsigned char includeSelf,
                         unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importData(data, size, filter, filterSize, root, path, pathSize, channel, channelCount, writerMark,
                             includeSelf, notifyOptions, writerId, checker);
}

kerr_t Field::setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,
                                         unsigned int filterSize, unsigned char writerMark, unsigned char includeSelf,
                                         unsigned char notifyOptions, unsigned int writerId,
                                         const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDumpUsingMuchMemoryFast(dump, size, filterDump, filterSize, writerMark, includeSelf, notifyOptions,
                                             writerId, checker);
}

kerr_t Field::setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,
                          unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                          unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDumpFast(dump, size, filterDump, filterSize, writerMark, includeSelf, notifyOptions, writerId,
                              checker);
}

kerr_t Field::setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                         unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                         unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                         const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                             writerId, checker);
}

kerr_t Field::setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                     const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                     unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                     unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrm(value, root, path, pathSize, channel, channelCount, writerMark, includeSelf, limitOptions,
                         notifyOptions, writerId, checker);
}

kerr_t Field::setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                              const unsigned int* start, const unsigned int* end, unsigned int levels,
                              unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                              unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                              const ISetChecker* checker, unsigned int linkOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrmArrayFast(values, root, fast, start, end, levels, writerMark, repeat, includeSelf, limitOptions,
                                  notifyOptions, writerId, checker, linkOptions);
}

kerr_t Field::setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                          const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                          unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                          unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                          const ISetChecker* checker, unsigned int linkOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrmArray(values, root, path, pathSize, start, end, channelCount, writerMark, repeat, includeSelf,
                              limitOptions, notifyOptions, writerId, checker, linkOptions);
}

kerr_t Field::setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf,
                             unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDefaultPrms(root, writerMark, includeSelf, writerId);
}

kerr_t Field::checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                           unsigned short limitOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.checkPrmFast(value, root, fast, levels, limitOptions);
}

kerr_t Field::checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                       unsigned short limitOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.checkPrm(value, root, path, pathSize, limitOptions);
}

kerr_t Field::isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                            const unsigned int* channel, unsigned int levels, unsigned char clear,
                            unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isChangedFast(changed, root, fast, channel, levels, clear, subscriberId);
}

kerr_t Field::isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                        const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                        unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isChanged(changed, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

kerr_t Field::isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                             const unsigned int* channel, unsigned int levels, unsigned char clear,
                             unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isImportedFast(imported, root, fast, channel, levels, clear, subscriberId);
}

kerr_t Field::isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                         const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                         unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isImported(imported, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

kerr_t Field::appendPluginFast(ILinkPlugin* plugin, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.appendPluginFast(plugin, root, fast, levels);
}

kerr_t Field::appendPlugin(ILinkPlugin* plugin, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.appendPlugin(plugin, root, path, pathSize);
}

kerr_t Field::removePluginFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.removePluginFast(root, fast, levels);
}

kerr_t Field::removePlugin(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.removePlugin(root, path, pathSize);
}

kerr_t Field::isPluginFast(unsigned char* present, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.isPluginFast(present, root, fast, levels);
}

kerr_t Field::isPlugin(unsigned char* present, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.isPlugin(present, root, path, pathSize);
}

kerr_t Field::getPluginFast(ILinkPlugin** plugin, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPluginFast(plugin, root, fast, levels);
}

kerr_t Field::getPlugin(ILinkPlugin** plugin, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPlugin(plugin, root, path, pathSize);
}

kerr_t Field::getRootNum(unsigned int* count) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootNum(count);
}

kerr_t Field::getRootIdentifier(char* name, unsigned int n) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootIdentifier(name, n);
}

kerr_t Field::getNodeAddrNum(unsigned int* collections, unsigned int* parameters, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeAddrNum(collections, parameters, root);
}

kerr_t Field::getColAddrNum(unsigned int* collections, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getColAddrNum(collections, root);
}

kerr_t Field::getPrmAddrNum(unsigned int* parameters, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAddrNum(parameters, root);
}

kerr_t Field::getDescName(char* name, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDescName(name, root);
}

kerr_t Field::getDescVersion(char* version, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDescVersion(version, root);
}

kerr_t Field::getDepth(unsigned int* depth, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDepth(depth, root);
}

kerr_t Field::getPrmNum(unsigned int* count, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNum(count, root);
}

kerr_t Field::getStrAddrMaxSize(unsigned int* size, const char* root, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getStrAddrMaxSize(size, root, withTop);
}

kerr_t Field::getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                             bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getStrAddrSize(size, root, fast, levels, withTop);
}

kerr_t Field::getTransactionDirty(unsigned char* dirty, const char* root, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getTransactionDirty(dirty, root, subscriberId);
}

kerr_t Field::getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                                    unsigned char wholeArray) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getExportDataSizeFast(size, root, fast, levels, wholeArray);
}

kerr_t Field::getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                                unsigned char wholeArray) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getExportDataSize(size, root, path, pathSize, wholeArray);
}

kerr_t Field::exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                             const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                             unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                             unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exportDataFast(target, size, capacity, root, fast, channel, levels, wholeArray, clearChanged,
                                 byteOrder, subscriberId, clearImported, transactionByte);
}

kerr_t Field::exportData(void* target, unsigned int* size, unsigned int capacity, const char* root, const char* path,
                         unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                         unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                         unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exportData(target, size, capacity, root, path, pathSize, channel, channelCount, wholeArray,
                             clearChanged, byteOrder, subscriberId, clearImported, transactionByte);
}

kerr_t Field::getDumpSizeFast(unsigned int* size) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDumpSizeFast(size);
}

kerr_t Field::getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                          unsigned char byteOrder, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getDumpFast(target, size, capacity, clearChanged, byteOrder, subscriberId);
}

kerr_t Field::getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                         const unsigned int* channel, unsigned int levels, unsigned char clear,
                         unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmFast(value, writerMark, root, fast, channel, levels, clear, subscriberId);
}

kerr_t Field::getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path,
                     unsigned int pathSize, const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                     unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrm(value, writerMark, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

kerr_t Field::getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                              const char* root, const unsigned int* fast, const unsigned int* start,
                              const unsigned int* end, unsigned int levels, unsigned char clear,
                              unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmArrayFast(values, writerMarks, writerMarkCount, root, fast, start, end, levels, clear,
                                  subscriberId);
}

kerr_t Field::getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                          const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                          const unsigned int* end, unsigned int channelCount, unsigned char clear,
                          unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmArray(values, writerMarks, writerMarkCount, root, path, pathSize, start, end, channelCount,
                              clear, subscriberId);
}

kerr_t Field::getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                                const unsigned int* startChannel, unsigned int startChannelCount, unsigned char clear,
                                unsigned int subscriberId, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmAddr(text, textSize, channel, levels, capacity, root, start, startSize, startChannel,
                                    startChannelCount, clear, subscriberId, withTop);
}

kerr_t Field::getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                                  const unsigned int* fast, const unsigned int* channelVector, unsigned int levels,
                                  unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmChFast(channel, count, capacity, root, fast, channelVector, levels, clear, subscriberId);
}

kerr_t Field::getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                              const char* path, unsigned int pathSize, const unsigned int* channelVector,
                              unsigned int channelCount, unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmCh(channel, count, capacity, root, path, pathSize, channelVector, channelCount, clear,
                                  subscriberId);
}

kerr_t Field::getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                            unsigned int capacity, const char* root, const unsigned int* startFast,
                                            const unsigned int* startChannel, unsigned int startLevels,
                                            unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getImportedCollectionAddrFast(fast, channel, levels, capacity, root, startFast, startChannel,
                                                startLevels, clear, subscriberId);
}

kerr_t Field::getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                        unsigned int capacity, const char* root, const char* start,
                                        unsigned int startSize, const unsigned int* startChannel,
                                        unsigned int startChannelCount, unsigned char clear, unsigned int subscriberId,
                                        bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getImportedCollectionAddr(text, textSize, channel, levels, capacity, root, start, startSize,
                                            startChannel, startChannelCount, clear, subscriberId, withTop);
}

kerr_t Field::getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                     unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNumOfChildNodesFast(count, root, fast, levels);
}

kerr_t Field::getNumOfChildNodes(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNumOfChildNodes(count, root, path, pathSize);
}

kerr_t Field::getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeNameFast(name, root, fast, levels);
}

kerr_t Field::getChildNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels,
                                   unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getChildNodeNameFast(name, root, fast, levels, position);
}

kerr_t Field::getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                               unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getChildNodeName(name, root, path, pathSize, position);
}

kerr_t Field::getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                   unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeArraySizeFast(size, root, fast, levels);
}

kerr_t Field::getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeArraySize(size, root, path, pathSize);
}

kerr_t Field::getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                                  unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeCategoryFast(category, root, fast, levels);
}

kerr_t Field::getNodeCategory(unsigned char* category, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeCategory(category, root, path, pathSize);
}

kerr_t Field::getNodePrmNumFast(unsigned int* count, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodePrmNumFast(count, root, fast, levels);
}

kerr_t Field::getNodePrmNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodePrmNum(count, root, path, pathSize);
}

kerr_t Field::getNodeDirtyBitNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                                     unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDirtyBitNumFast(count, root, fast, levels);
}

kerr_t Field::getNodeDirtyBitNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDirtyBitNum(count, root, path, pathSize);
}

kerr_t Field::getNodeDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDataSizeFast(size, root, fast, levels);
}

kerr_t Field::getNodeDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDataSize(size, root, path, pathSize);
}

kerr_t Field::getPrmAttribFast(T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                               unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAttribFast(attributes, root, fast, levels);
}

kerr_t Field::getPrmAttrib(T_PRM_ATTRIB* attributes, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAttrib(attributes, root, path, pathSize);
}

kerr_t Field::getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmTypeFast(type, root, fast, levels);
}

kerr_t Field::getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmType(type, root, path, pathSize);
}

kerr_t Field::getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMinFast(value, root, fast, levels);
}

kerr_t Field::getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMin(value, root, path, pathSize);
}

kerr_t Field::getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMaxFast(value, root, fast, levels);
}

kerr_t Field::getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMax(value, root, path, pathSize);
}

kerr_t Field::getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, const unsigned int* channel,
                            unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmDefFast(value, root, fast, channel, levels);
}

kerr_t Field::getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                        const unsigned int* channel, unsigned int channelCount) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmDef(value, root, path, pathSize, channel, channelCount);
}

kerr_t Field::getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmStepFast(value, root, fast, levels);
}

kerr_t Field::getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmStep(value, root, path, pathSize);
}

kerr_t Field::getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNominalFast(value, root, fast, levels);
}

kerr_t Field::getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNominal(value, root, path, pathSize);
}

kerr_t Field::getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitSizeFast(size, root, fast, levels);
}

kerr_t Field::getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitSize(size, root, path, pathSize);
}

kerr_t Field::getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitFast(unit, root, fast, levels);
}

kerr_t Field::getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnit(unit, root, path, pathSize);
}

kerr_t Field::getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast,
                                unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmScalingFast(scaling, root, fast, levels);
}

kerr_t Field::getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmScaling(scaling, root, path, pathSize);
}

kerr_t Field::getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmKindFast(kind, root, fast, levels);
}

kerr_t Field::getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmKind(kind, root, path, pathSize);
}

kerr_t Field::shareRootFast(sharedRootInfo* info, const char* root, const unsigned int* fast,
                            const unsigned int* channel, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.shareRootFast(info, root, fast, channel, levels);
}

kerr_t Field::shareRoot(sharedRootInfo* info, const char* root, const char* path, unsigned int pathSize,
                        const unsigned int* channel, unsigned int channelCount) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.shareRoot(info, root, path, pathSize, channel, channelCount);
}

kerr_t Field::setChannelLinker(const char* root, IChannelLinker* linker) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.setChannelLinker(root, linker);
}

kerr_t Field::recoveryRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.recoveryRoot(root, info, joinMode);
}

kerr_t Field::copyDstPrm(const char* root, const sharedRootInfo& info, unsigned char copyMode, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.copyDstPrm(root, info, copyMode, writerId);
}

kerr_t Field::_copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot, unsigned char copyMode,
                       unsigned int writerId) {
    if (!destination) return MMS_E_ARG;
    LinkField* linkTarget = dynamic_cast<LinkField*>(destination);
    Field* target = linkTarget ? nullptr : dynamic_cast<Field*>(destination);
    if (!target && !linkTarget) return MMS_E_ARG;
    sharedRootInfo info;
    kerr_t rc = m_Base.copyPrm(&info, sourceRoot);
    if (rc < 0) return rc;
    // The destination takes its own control and write lock: it must not share
    // this field's mutex (a read holder cannot take the write lock).
    return linkTarget ? linkTarget->copyDstPrm(destinationRoot, info, copyMode, writerId)
                      : target->copyDstPrm(destinationRoot, info, copyMode, writerId);
}

}  // namespace MMS
