// LinkField: every operation under the mutex in its mode, forwarded to the link base.
#include "MMS/LinkField.h"

#include <string.h>

#include "MMS/Field.h"
#include "MMS/FieldShared_p.h"
#include "MMS/MMSStatus.h"

namespace MMS {

MMS_DEFINE_ALLOCATORS(LinkField)

LinkField::LinkField(IEventFlagTrigger* trigger, IEventFlagTrigger* linkTrigger, IMutex* mutex,
                     ISharedMemory* structureMemory, ISharedMemory* valueMemory, ISharedMemory* subscriberMemory)
    : m_Base(trigger, linkTrigger, structureMemory, valueMemory, subscriberMemory, &m_Tree), m_Mutex(mutex) {}

LinkField::~LinkField() {
    // The links' tree entries are reached through the tree: free them while it stands.
    m_Base.clearAllLink();
    m_Tree.finalize();
}

IEventFlagTrigger* LinkField::getEventTrigger() {
    return m_Base.getEventTrigger();
}

IMutex* LinkField::getMutex() {
    return m_Mutex;
}

kerr_t LinkField::getStatus(unsigned char* status) {
    return m_Base.getStatus(status);
}

kerr_t LinkField::getRootStatus(const char* root, unsigned char* status) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootStatus(root, status);
}

kerr_t LinkField::startBuild() {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.startBuild();
}

kerr_t LinkField::linkBuild(unsigned char setDefaults) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkBuild(setDefaults);
}

kerr_t LinkField::finishBuild(unsigned char setDefaults) {
    MutexLock lock(m_Mutex, kControlWrite);
    kerr_t rc = m_Base.finishBuild(setDefaults);
    // Finished, or finished without every default: members can be added from now on.
    unsigned int built = 0;
    if ((rc >= 0 || rc == MMS_E_NOT_SET) && (m_Tree.getRootNum(&built) < 0 || built == 0)) m_Tree.initialize(&m_Base);
    return rc;
}

kerr_t LinkField::createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,
                             unsigned int stringBytes) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.createRoot(root, topName, collections, parameters, stringBytes);
}

kerr_t LinkField::addRoot(const char* root, const sharedRootInfo& info) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addRoot(root, info);
}

kerr_t LinkField::jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.jointRoot(root, info, joinMode);
}

kerr_t LinkField::destroyRoot(const char* root) {
    MutexLock lock(m_Mutex, kControlWrite);
    kerr_t rc = m_Base.destroyRoot(root);
    // The root's links are gone with it; its tree block would outlive it.
    if (rc >= 0 && root) m_Tree.deleteRoot(root);
    return rc;
}

kerr_t LinkField::subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount, bool raiseAll) {
    MutexLock lock(m_Mutex, kControlWrite);
    // Reserved for the link field's own subscription.
    if (subscriberId == 0xFFFFFFFFu) return MMS_E_ARG;
    return m_Base.subscribe(mask, subscriberId, areaCount, raiseAll);
}

kerr_t LinkField::unsubscribe(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.unsubscribe(subscriberId);
}

kerr_t LinkField::attachOrderedNotify(const char* root, void* notifier) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.attachOrderedNotify(root, notifier);
}

kerr_t LinkField::setDescName(const char* root, const char* name) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.setDescName(root, name);
}

kerr_t LinkField::setDescVersion(const char* root, const char* version) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.setDescVersion(root, version);
}

kerr_t LinkField::addCollectionFast(unsigned int* index, const char* root, const unsigned int* fast,
                                    unsigned int levels, const char* name, unsigned int arraySize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addCollectionFast(index, root, fast, levels, name, arraySize);
}

kerr_t LinkField::addCollection(unsigned int* index, const char* root, const char* path, unsigned int pathSize,
                                const char* name, unsigned int arraySize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addCollection(index, root, path, pathSize, name, arraySize);
}

kerr_t LinkField::addPrmFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                             const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                             const KVariant* maximum, const KVariant* def, const KVariant* step,
                             const KVariant* nominal, const char* unit, unsigned int unitSize, unsigned int scaling,
                             unsigned int kind) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addPrmFast(index, root, fast, levels, name, arraySize, type, minimum, maximum, def, step, nominal,
                             unit, unitSize, scaling, kind);
}

kerr_t LinkField::addPrm(unsigned int* index, const char* root, const char* path, unsigned int pathSize,
                         const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                         const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,
                         const char* unit, unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addPrm(index, root, path, pathSize, name, arraySize, type, minimum, maximum, def, step, nominal, unit,
                         unitSize, scaling, kind);
}

kerr_t LinkField::delCollectionFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delCollectionFast(root, fast, levels);
}

kerr_t LinkField::delCollection(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delCollection(root, path, pathSize);
}

kerr_t LinkField::delPrmFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delPrmFast(root, fast, levels);
}

kerr_t LinkField::delPrm(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.delPrm(root, path, pathSize);
}

kerr_t LinkField::copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot,
                          unsigned char copyMode, unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return _copyPrm(sourceRoot, destination, destinationRoot, copyMode, writerId);
}

kerr_t LinkField::copyPrm(const char* sourceRoot, const char* destinationRoot, unsigned char copyMode,
                          unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    if (sameRootName(sourceRoot, destinationRoot)) return MMS_E_ARG;
    sharedRootInfo info;
    kerr_t rc = m_Base.copyPrm(&info, sourceRoot);
    if (rc < 0) return rc;
    // The base's own copyDstPrm: this call already holds the lock.
    return m_Base.copyDstPrm(destinationRoot, info, copyMode, writerId);
}

kerr_t LinkField::cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                                   const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvStrToFastAddr(fast, levels, capacity, root, path, pathSize);
}

kerr_t LinkField::cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                                   unsigned int levels, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvFastToStrAddr(text, textSize, root, fast, levels, withTop);
}

kerr_t LinkField::cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                                      unsigned int scalar) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvScalarToFastAddr(fast, levels, capacity, root, scalar);
}

kerr_t LinkField::cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                                      unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvFastToScalarAddr(scalar, root, fast, levels);
}

kerr_t LinkField::cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                        unsigned int capacity, const char* root, unsigned int prmIndex) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvPrmIndexToFastAddr(fast, channel, levels, capacity, root, prmIndex);
}

kerr_t LinkField::cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                       unsigned int capacity, const char* root, unsigned int prmIndex, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.cnvPrmIndexToStrAddr(text, textSize, channel, levels, capacity, root, prmIndex, withTop);
}

kerr_t LinkField::exchangeSettingDirtyArea(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exchangeSettingDirtyArea(subscriberId);
}

kerr_t LinkField::exchangeGettingDirtyArea(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exchangeGettingDirtyArea(subscriberId);
}

kerr_t LinkField::importDataUsingMuchMemoryFast(const void* data, unsigned int size, const void* filter,
                                                unsigned int filterSize, const char* root, const unsigned int* fast,
                                                const unsigned int* channel, unsigned int levels,
                                                unsigned char writerMark, unsigned char includeSelf,
                                                unsigned char notifyOptions, unsigned int writerId,
                                                const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataUsingMuchMemoryFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark,
                                                includeSelf, notifyOptions, writerId, checker);
}

kerr_t LinkField::importDataUsingMuchMemory(const void* data, unsigned int size, const void* filter,
                                            unsigned int filterSize, const char* root, const char* path,
                                            unsigned int pathSize, const unsigned int* channel,
                                            unsigned int channelCount, unsigned char writerMark,
                                            unsigned char includeSelf, unsigned char notifyOptions,
                                            unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataUsingMuchMemory(data, size, filter, filterSize, root, path, pathSize, channel, channelCount,
                                            writerMark, includeSelf, notifyOptions, writerId, checker);
}

kerr_t LinkField::importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                                 const char* root, const unsigned int* fast, const unsigned int* channel,
                                 unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                                 unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importDataFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark, includeSelf,
                                 notifyOptions, writerId, checker);
}

kerr_t LinkField::importData(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                             const char* root, const char* path, unsigned int pathSize, const unsigned int* channel,
                             unsigned int channelCount, unsigned char writerMark, unsigned char includeSelf,
                             unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.importData(data, size, filter, filterSize, root, path, pathSize, channel, channelCount, writerMark,
                             includeSelf, notifyOptions, writerId, checker);
}

kerr_t LinkField::setDumpUsingMuchMemoryFast(const void* dump, unsigned int size, const void* filterDump,
                                             unsigned int filterSize, unsigned char writerMark,
                                             unsigned char includeSelf, unsigned char notifyOptions,
                                             unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDumpUsingMuchMemoryFast(dump, size, filterDump, filterSize, writerMark, includeSelf, notifyOptions,
                                             writerId, checker);
}

kerr_t LinkField::setDumpFast(void* dump, unsigned int size, const void* filterDump, unsigned int filterSize,
                              unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                              unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDumpFast(dump, size, filterDump, filterSize, writerMark, includeSelf, notifyOptions, writerId,
                              checker);
}

kerr_t LinkField::setPrmFast(const KVariant& value, const char* root, const unsigned int* fast,
                             const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                             unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                             unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                             writerId, checker);
}

kerr_t LinkField::setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                         const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                         unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                         unsigned int writerId, const ISetChecker* checker) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrm(value, root, path, pathSize, channel, channelCount, writerMark, includeSelf, limitOptions,
                         notifyOptions, writerId, checker);
}

kerr_t LinkField::setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                                  const unsigned int* start, const unsigned int* end, unsigned int levels,
                                  unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                                  unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                                  const ISetChecker* checker, unsigned int linkOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrmArrayFast(values, root, fast, start, end, levels, writerMark, repeat, includeSelf, limitOptions,
                                  notifyOptions, writerId, checker, linkOptions);
}

kerr_t LinkField::setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                              const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                              unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                              unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                              const ISetChecker* checker, unsigned int linkOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setPrmArray(values, root, path, pathSize, start, end, channelCount, writerMark, repeat, includeSelf,
                              limitOptions, notifyOptions, writerId, checker, linkOptions);
}

kerr_t LinkField::setDefaultPrms(const char* root, unsigned char writerMark, unsigned char includeSelf,
                                 unsigned int writerId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_SET);
    return m_Base.setDefaultPrms(root, writerMark, includeSelf, writerId);
}

kerr_t LinkField::checkPrmFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels,
                               unsigned short limitOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.checkPrmFast(value, root, fast, levels, limitOptions);
}

kerr_t LinkField::checkPrm(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                           unsigned short limitOptions) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.checkPrm(value, root, path, pathSize, limitOptions);
}

kerr_t LinkField::isChangedFast(unsigned char* changed, const char* root, const unsigned int* fast,
                                const unsigned int* channel, unsigned int levels, unsigned char clear,
                                unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isChangedFast(changed, root, fast, channel, levels, clear, subscriberId);
}

kerr_t LinkField::isChanged(unsigned char* changed, const char* root, const char* path, unsigned int pathSize,
                            const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                            unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isChanged(changed, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

kerr_t LinkField::isImportedFast(unsigned char* imported, const char* root, const unsigned int* fast,
                                 const unsigned int* channel, unsigned int levels, unsigned char clear,
                                 unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isImportedFast(imported, root, fast, channel, levels, clear, subscriberId);
}

kerr_t LinkField::isImported(unsigned char* imported, const char* root, const char* path, unsigned int pathSize,
                             const unsigned int* channel, unsigned int channelCount, unsigned char clear,
                             unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isImported(imported, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

kerr_t LinkField::appendPluginFast(ILinkPlugin* plugin, const char* root, const unsigned int* fast,
                                   unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.appendPluginFast(plugin, root, fast, levels);
}

kerr_t LinkField::appendPlugin(ILinkPlugin* plugin, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.appendPlugin(plugin, root, path, pathSize);
}

kerr_t LinkField::removePluginFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.removePluginFast(root, fast, levels);
}

kerr_t LinkField::removePlugin(const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.removePlugin(root, path, pathSize);
}

kerr_t LinkField::isPluginFast(unsigned char* present, const char* root, const unsigned int* fast,
                               unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.isPluginFast(present, root, fast, levels);
}

kerr_t LinkField::isPlugin(unsigned char* present, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.isPlugin(present, root, path, pathSize);
}

kerr_t LinkField::getPluginFast(ILinkPlugin** plugin, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPluginFast(plugin, root, fast, levels);
}

kerr_t LinkField::getPlugin(ILinkPlugin** plugin, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPlugin(plugin, root, path, pathSize);
}

kerr_t LinkField::getRootNum(unsigned int* count) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootNum(count);
}

kerr_t LinkField::getRootIdentifier(char* name, unsigned int n) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getRootIdentifier(name, n);
}

kerr_t LinkField::getNodeAddrNum(unsigned int* collections, unsigned int* parameters, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeAddrNum(collections, parameters, root);
}

kerr_t LinkField::getColAddrNum(unsigned int* collections, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getColAddrNum(collections, root);
}

kerr_t LinkField::getPrmAddrNum(unsigned int* parameters, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAddrNum(parameters, root);
}

kerr_t LinkField::getDescName(char* name, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDescName(name, root);
}

kerr_t LinkField::getDescVersion(char* version, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDescVersion(version, root);
}

kerr_t LinkField::getDepth(unsigned int* depth, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDepth(depth, root);
}

kerr_t LinkField::getPrmNum(unsigned int* count, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNum(count, root);
}

kerr_t LinkField::getStrAddrMaxSize(unsigned int* size, const char* root, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getStrAddrMaxSize(size, root, withTop);
}

kerr_t LinkField::getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                                 bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getStrAddrSize(size, root, fast, levels, withTop);
}

kerr_t LinkField::getTransactionDirty(unsigned char* dirty, const char* root, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getTransactionDirty(dirty, root, subscriberId);
}

kerr_t LinkField::getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                        unsigned int levels, unsigned char wholeArray) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getExportDataSizeFast(size, root, fast, levels, wholeArray);
}

kerr_t LinkField::getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                                    unsigned char wholeArray) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getExportDataSize(size, root, path, pathSize, wholeArray);
}

kerr_t LinkField::exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                                 const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                                 unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                                 unsigned int subscriberId, unsigned char clearImported,
                                 unsigned char* transactionByte) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exportDataFast(target, size, capacity, root, fast, channel, levels, wholeArray, clearChanged,
                                 byteOrder, subscriberId, clearImported, transactionByte);
}

kerr_t LinkField::exportData(void* target, unsigned int* size, unsigned int capacity, const char* root,
                             const char* path, unsigned int pathSize, const unsigned int* channel,
                             unsigned int channelCount, unsigned char wholeArray, unsigned char clearChanged,
                             unsigned char byteOrder, unsigned int subscriberId, unsigned char clearImported,
                             unsigned char* transactionByte) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.exportData(target, size, capacity, root, path, pathSize, channel, channelCount, wholeArray,
                             clearChanged, byteOrder, subscriberId, clearImported, transactionByte);
}

kerr_t LinkField::getDumpSizeFast(unsigned int* size) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getDumpSizeFast(size);
}

kerr_t LinkField::getDumpFast(void* target, unsigned int* size, unsigned int capacity, unsigned char clearChanged,
                              unsigned char byteOrder, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getDumpFast(target, size, capacity, clearChanged, byteOrder, subscriberId);
}

kerr_t LinkField::getPrmFast(KVariant* value, unsigned char* writerMark, const char* root, const unsigned int* fast,
                             const unsigned int* channel, unsigned int levels, unsigned char clear,
                             unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmFast(value, writerMark, root, fast, channel, levels, clear, subscriberId);
}

kerr_t LinkField::getPrm(KVariant* value, unsigned char* writerMark, const char* root, const char* path,
                         unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                         unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrm(value, writerMark, root, path, pathSize, channel, channelCount, clear, subscriberId);
}

kerr_t LinkField::getPrmArrayFast(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                                  const char* root, const unsigned int* fast, const unsigned int* start,
                                  const unsigned int* end, unsigned int levels, unsigned char clear,
                                  unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmArrayFast(values, writerMarks, writerMarkCount, root, fast, start, end, levels, clear,
                                  subscriberId);
}

kerr_t LinkField::getPrmArray(KVariantArray* values, KVariantArray* writerMarks, unsigned int writerMarkCount,
                              const char* root, const char* path, unsigned int pathSize, const unsigned int* start,
                              const unsigned int* end, unsigned int channelCount, unsigned char clear,
                              unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getPrmArray(values, writerMarks, writerMarkCount, root, path, pathSize, start, end, channelCount,
                              clear, subscriberId);
}

kerr_t LinkField::getChangedPrmAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                        unsigned int capacity, const char* root, const unsigned int* startFast,
                                        const unsigned int* startChannel, unsigned int startLevels, unsigned char clear,
                                        unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmAddrFast(fast, channel, levels, capacity, root, startFast, startChannel, startLevels,
                                        clear, subscriberId);
}

kerr_t LinkField::getChangedPrmAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                    unsigned int capacity, const char* root, const char* start, unsigned int startSize,
                                    const unsigned int* startChannel, unsigned int startChannelCount,
                                    unsigned char clear, unsigned int subscriberId, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmAddr(text, textSize, channel, levels, capacity, root, start, startSize, startChannel,
                                    startChannelCount, clear, subscriberId, withTop);
}

kerr_t LinkField::getChangedPrmChFast(unsigned int* channel, unsigned int* count, unsigned int capacity,
                                      const char* root, const unsigned int* fast, const unsigned int* channelVector,
                                      unsigned int levels, unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmChFast(channel, count, capacity, root, fast, channelVector, levels, clear, subscriberId);
}

kerr_t LinkField::getChangedPrmCh(unsigned int* channel, unsigned int* count, unsigned int capacity, const char* root,
                                  const char* path, unsigned int pathSize, const unsigned int* channelVector,
                                  unsigned int channelCount, unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getChangedPrmCh(channel, count, capacity, root, path, pathSize, channelVector, channelCount, clear,
                                  subscriberId);
}

kerr_t LinkField::getImportedCollectionAddrFast(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                                unsigned int capacity, const char* root, const unsigned int* startFast,
                                                const unsigned int* startChannel, unsigned int startLevels,
                                                unsigned char clear, unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getImportedCollectionAddrFast(fast, channel, levels, capacity, root, startFast, startChannel,
                                                startLevels, clear, subscriberId);
}

kerr_t LinkField::getImportedCollectionAddr(char* text, unsigned int textSize, unsigned int* channel,
                                            unsigned int* levels, unsigned int capacity, const char* root,
                                            const char* start, unsigned int startSize, const unsigned int* startChannel,
                                            unsigned int startChannelCount, unsigned char clear,
                                            unsigned int subscriberId, bool withTop) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getImportedCollectionAddr(text, textSize, channel, levels, capacity, root, start, startSize,
                                            startChannel, startChannelCount, clear, subscriberId, withTop);
}

kerr_t LinkField::getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                         unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNumOfChildNodesFast(count, root, fast, levels);
}

kerr_t LinkField::getNumOfChildNodes(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNumOfChildNodes(count, root, path, pathSize);
}

kerr_t LinkField::getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeNameFast(name, root, fast, levels);
}

kerr_t LinkField::getChildNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels,
                                       unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getChildNodeNameFast(name, root, fast, levels, position);
}

kerr_t LinkField::getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                                   unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getChildNodeName(name, root, path, pathSize, position);
}

kerr_t LinkField::getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                       unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeArraySizeFast(size, root, fast, levels);
}

kerr_t LinkField::getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeArraySize(size, root, path, pathSize);
}

kerr_t LinkField::getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                                      unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeCategoryFast(category, root, fast, levels);
}

kerr_t LinkField::getNodeCategory(unsigned char* category, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeCategory(category, root, path, pathSize);
}

kerr_t LinkField::getNodePrmNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                                    unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodePrmNumFast(count, root, fast, levels);
}

kerr_t LinkField::getNodePrmNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodePrmNum(count, root, path, pathSize);
}

kerr_t LinkField::getNodeDirtyBitNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                                         unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDirtyBitNumFast(count, root, fast, levels);
}

kerr_t LinkField::getNodeDirtyBitNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDirtyBitNum(count, root, path, pathSize);
}

kerr_t LinkField::getNodeDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                      unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDataSizeFast(size, root, fast, levels);
}

kerr_t LinkField::getNodeDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getNodeDataSize(size, root, path, pathSize);
}

kerr_t LinkField::getPrmAttribFast(T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                                   unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAttribFast(attributes, root, fast, levels);
}

kerr_t LinkField::getPrmAttrib(T_PRM_ATTRIB* attributes, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmAttrib(attributes, root, path, pathSize);
}

kerr_t LinkField::getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmTypeFast(type, root, fast, levels);
}

kerr_t LinkField::getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmType(type, root, path, pathSize);
}

kerr_t LinkField::getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMinFast(value, root, fast, levels);
}

kerr_t LinkField::getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMin(value, root, path, pathSize);
}

kerr_t LinkField::getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMaxFast(value, root, fast, levels);
}

kerr_t LinkField::getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmMax(value, root, path, pathSize);
}

kerr_t LinkField::getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast,
                                const unsigned int* channel, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmDefFast(value, root, fast, channel, levels);
}

kerr_t LinkField::getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                            const unsigned int* channel, unsigned int channelCount) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmDef(value, root, path, pathSize, channel, channelCount);
}

kerr_t LinkField::getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmStepFast(value, root, fast, levels);
}

kerr_t LinkField::getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmStep(value, root, path, pathSize);
}

kerr_t LinkField::getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNominalFast(value, root, fast, levels);
}

kerr_t LinkField::getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmNominal(value, root, path, pathSize);
}

kerr_t LinkField::getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                     unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitSizeFast(size, root, fast, levels);
}

kerr_t LinkField::getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitSize(size, root, path, pathSize);
}

kerr_t LinkField::getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnitFast(unit, root, fast, levels);
}

kerr_t LinkField::getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmUnit(unit, root, path, pathSize);
}

kerr_t LinkField::getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast,
                                    unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmScalingFast(scaling, root, fast, levels);
}

kerr_t LinkField::getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmScaling(scaling, root, path, pathSize);
}

kerr_t LinkField::getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmKindFast(kind, root, fast, levels);
}

kerr_t LinkField::getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.getPrmKind(kind, root, path, pathSize);
}

kerr_t LinkField::shareRootFast(sharedRootInfo* info, const char* root, const unsigned int* fast,
                                const unsigned int* channel, unsigned int levels) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.shareRootFast(info, root, fast, channel, levels);
}

kerr_t LinkField::shareRoot(sharedRootInfo* info, const char* root, const char* path, unsigned int pathSize,
                            const unsigned int* channel, unsigned int channelCount) {
    MutexLock lock(m_Mutex, MutexLock::MODE_CTRL);
    return m_Base.shareRoot(info, root, path, pathSize, channel, channelCount);
}

kerr_t LinkField::setChannelLinker(const char* root, IChannelLinker* linker) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.setChannelLinker(root, linker);
}

kerr_t LinkField::recoveryRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.recoveryRoot(root, info, joinMode);
}

kerr_t LinkField::copyDstPrm(const char* root, const sharedRootInfo& info, unsigned char copyMode,
                             unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.copyDstPrm(root, info, copyMode, writerId);
}

kerr_t LinkField::_copyPrm(const char* sourceRoot, IField* destination, const char* destinationRoot,
                           unsigned char copyMode, unsigned int writerId) {
    if (!destination) return MMS_E_ARG;
    LinkField* linkTarget = dynamic_cast<LinkField*>(destination);
    Field* target = linkTarget ? nullptr : dynamic_cast<Field*>(destination);
    if (!linkTarget && !target) return MMS_E_ARG;
    sharedRootInfo info;
    kerr_t rc = m_Base.copyPrm(&info, sourceRoot);
    if (rc < 0) return rc;
    // The destination takes its own control and write lock: it must not share
    // this field's mutex (a read holder cannot take the write lock).
    return linkTarget ? linkTarget->copyDstPrm(destinationRoot, info, copyMode, writerId)
                      : target->copyDstPrm(destinationRoot, info, copyMode, writerId);
}

kerr_t LinkField::linkSubscribe(unsigned int subscriberId, unsigned int unused, bool raiseAll) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkSubscribe(subscriberId, unused, raiseAll);
}

kerr_t LinkField::linkUnsubscribe(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkUnsubscribe(subscriberId);
}

kerr_t LinkField::linkHndlOpen(unsigned int* handle) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkHndlOpen(handle);
}

kerr_t LinkField::linkHndlClose(unsigned int handle) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkHndlClose(handle);
}

kerr_t LinkField::createLink(unsigned int* linkId, const char* root, unsigned int handle, unsigned char includeSelf,
                             unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.createLink(linkId, root, handle, includeSelf, writerId);
}

kerr_t LinkField::deleteLink(const char* root, unsigned int linkId, unsigned int handle, unsigned char includeSelf,
                             unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.deleteLink(root, linkId, handle, includeSelf, writerId);
}

kerr_t LinkField::addLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                             const unsigned int* indexes, unsigned int levels, unsigned int handle,
                             unsigned char includeSelf, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addLinkPrm(root, linkId, address, indexes, levels, handle, includeSelf, writerId);
}

kerr_t LinkField::removeLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                                const unsigned int* indexes, unsigned int levels, unsigned int handle,
                                unsigned char includeSelf, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.removeLinkPrm(root, linkId, address, indexes, levels, handle, includeSelf, writerId);
}

kerr_t LinkField::setLinkOnOff(const char* root, unsigned int linkId, unsigned short onOff, unsigned int handle,
                               unsigned char includeSelf, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.setLinkOnOff(root, linkId, onOff, handle, includeSelf, writerId);
}

kerr_t LinkField::getLinkOnOff(unsigned short* onOff, const char* root, unsigned int linkId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getLinkOnOff(onOff, root, linkId);
}

kerr_t LinkField::setLinkType(const char* root, unsigned int linkId, unsigned short type, unsigned int handle,
                              unsigned char includeSelf, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.setLinkType(root, linkId, type, handle, includeSelf, writerId);
}

kerr_t LinkField::getLinkType(unsigned short* type, const char* root, unsigned int linkId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getLinkType(type, root, linkId);
}

kerr_t LinkField::getNumOfLink(unsigned int* count, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getNumOfLink(count, root);
}

kerr_t LinkField::getNumOfLinkPrm(unsigned int* count, const char* root, unsigned int linkId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getNumOfLinkPrm(count, root, linkId);
}

kerr_t LinkField::cnvIndexToLinkID(unsigned int* linkId, const char* root, unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.cnvIndexToLinkID(linkId, root, position);
}

kerr_t LinkField::getLinkItemInfo(unsigned int* address, unsigned int* indexes, unsigned int* levels, KVariant* value,
                                  unsigned int capacity, const char* root, unsigned int linkId, unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getLinkItemInfo(address, indexes, levels, value, capacity, root, linkId, position);
}

kerr_t LinkField::isLinkChanged(unsigned char* changed, const char* root, const char* text, unsigned int length,
                                const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isLinkChanged(changed, root, text, length, indexes, levels, clear, subscriberId);
}

kerr_t LinkField::isLinkChangedFast(unsigned char* changed, const char* root, const unsigned int* codes,
                                    const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                    unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isLinkChangedFast(changed, root, codes, indexes, levels, clear, subscriberId);
}

}  // namespace MMS
