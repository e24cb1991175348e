/*
 * Makes a scene list usable from several threads by holding one shared mutex around each call into
 * the SceneList base. Most methods only lock, delegate and return a fixed fallback when the lock
 * is not obtained. Recall releases the mutex while it tells the observer, and an edit keeps it
 * from beginEditPrm to endEditPrm. The list registers itself as the base's observer and passes
 * scene events on under its own identity. initialize must come first, since it supplies the mutex.
 */
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/mmsf_ListHold_p.h"
#include "MMSFunc/mmsf_SceneList.h"

namespace MMSFUNC {

// The base receives this object as its observer, not the caller's. The caller's observer is stored
// only after the base has succeeded, so events raised during initialization do not reach it.
kerr_t ExclusiveSceneList::initialize(const char* name, RecursiveMutex& mutex, FieldCollection& fields,
                                      MMS::IField* sourceField, MMS::IField* settingsField, const char* directory,
                                      unsigned int capacity, ILibraryListObserver* observer) {
    // A set mutex marks the list as initialized, so a second call is refused before anything is
    // changed.
    if (m_Mutex != nullptr) return LIST_E_NO_OBJECT;
    // Only the address is kept, so the mutex must outlive the list.
    m_Mutex = &mutex;
    const kerr_t rc = SceneList::initialize(name, fields, sourceField, settingsField, directory, capacity, this);
    if (KLIB_SUCCEEDED(rc)) m_OuterObserver = observer;
    return rc;
}

// Lets a caller hold the mutex over several calls, for example to walk the list by size and index
// without changes in between. Each successful begin needs one endMutex.
kerr_t ExclusiveSceneList::beginMutex() const { return m_Mutex ? m_Mutex->begin() : MMSFUNC_E_GENERAL; }

kerr_t ExclusiveSceneList::endMutex() const { return m_Mutex ? m_Mutex->end() : MMSFUNC_E_GENERAL; }

// The return expression is evaluated before hold is destroyed, so results returned by value, such
// as strings, are complete before the mutex is released. It expands to several statements with a
// declaration, so it has to be the whole body of a function.
#define GUARDED(fail, call)            \
    ListHold hold(m_Mutex);                \
    if (!hold.held()) return fail;     \
    return call

kerr_t ExclusiveSceneList::store(const char* number, const char* title, const char* comment, const char* owner,
                                 unsigned int source, unsigned int tag, ExternalOutput* output,
                                 const ExternalInput* input) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::store(number, title, comment, owner, source, tag, output, input));
}

// The begin and the end of a recall are told outside the mutex: the
// observer's post-recall work may take other locks.
kerr_t ExclusiveSceneList::recall(const ListItemHandle& handle, unsigned int tag, ExternalOutput* output,
                                  const ExternalInput* input) {
    {
        // The item is checked before anything is announced, so an unknown handle returns without a
        // begin event.
        ListHold hold(m_Mutex);
        if (!hold.held()) return LIST_E_NO_OBJECT;
        if (SceneList::item(handle) == nullptr) return SCENELIST_E_NO_ITEM;
        (void)m_RecallUndo.willRecall();
    }
    // Another thread may alter the list during this call, because the mutex is free unless the
    // calling thread held it already, as it does inside an edit. The observer's answer is ignored
    // and cannot stop the recall.
    if (m_OuterObserver != nullptr) (void)m_OuterObserver->onSceneListOperated(this, handle, ACTION_RECALL_BEGIN, tag);
    kerr_t rc = MMSFUNC_OK;
    {
        ListHold hold(m_Mutex);
        if (!hold.held()) return LIST_E_NO_OBJECT;
        // Looked up again, because the scene may have been removed while the mutex was free. A
        // pointer from the first block must not be carried over to here.
        SceneItem* scene = SceneList::item(handle);
        if (scene == nullptr) return SCENELIST_E_NO_ITEM;
        rc = recallCore(scene, handle, tag, output, input);
    }
    // The end is told even if recallCore failed. The event does not carry the result, which goes
    // only to the caller.
    if (m_OuterObserver != nullptr) (void)m_OuterObserver->onSceneListOperated(this, handle, ACTION_RECALL_END, tag);
    return rc;
}

kerr_t ExclusiveSceneList::refreshFilterCache(const ExternalInput* input) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::refreshFilterCache(input));
}

ListItemHandle ExclusiveSceneList::find(const char* number) const {
    GUARDED(ListItemHandle(), SceneList::find(number));
}

kerr_t ExclusiveSceneList::changeNumber(const ListItemHandle& handle, const char* number) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::changeNumber(handle, number));
}

kerr_t ExclusiveSceneList::beginEditPrm(const ListItemHandle& handle) {
    ListHold hold(m_Mutex);
    if (!hold.held()) return LIST_E_NO_OBJECT;
    const kerr_t rc = SceneList::beginEditPrm(handle);
    // On success the mutex stays held after this method returns, so other threads wait until the
    // edit ends. On failure hold releases it as usual, and the caller owes no endEditPrm.
    if (KLIB_SUCCEEDED(rc)) hold.keep();
    return rc;
}

// Must run on the thread that called beginEditPrm. The mutex depth goes from 1 to 2 for the inner
// hold, back to 1 when the block closes, and to 0 with the explicit end.
kerr_t ExclusiveSceneList::endEditPrm(const ListItemHandle& handle) {
    // Needed because the explicit end below uses the pointer directly, without a ListHold.
    if (m_Mutex == nullptr) return LIST_E_NO_OBJECT;
    kerr_t rc = MMSFUNC_OK;
    {
        ListHold hold(m_Mutex);
        if (!hold.held()) return LIST_E_NO_OBJECT;
        rc = SceneList::endEditPrm(handle);
    }
    // The hold of beginEditPrm; a caller that has none is told so by the
    // mutex and keeps nothing.
    (void)m_Mutex->end();
    // The result is that of the base call; the edit's hold is given up even when that call fails.
    return rc;
}

kerr_t ExclusiveSceneList::setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                                      unsigned int indexCount, const KVariant& value, unsigned int source) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::setInfoPrm(handle, address, indices, indexCount, value, source));
}

kerr_t ExclusiveSceneList::setInfoStringPrm(const ListItemHandle& handle, const char* address,
                                            const unsigned int* indices, unsigned int indexCount, const char* text,
                                            unsigned int source) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::setInfoStringPrm(handle, address, indices, indexCount, text, source));
}

// Takes this list's mutex only; nothing here locks the source list.
kerr_t ExclusiveSceneList::copy(ISceneList& source, const char* sourceNumber, const char* number, bool move) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::copy(source, sourceNumber, number, move));
}

kerr_t ExclusiveSceneList::remove(const ListItemHandle& handle) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::remove(handle));
}

// Unlike recall, the whole undo runs under one hold, so events the base raises during it reach the
// observer with the mutex held.
kerr_t ExclusiveSceneList::undoForRecall(bool checkOnly, unsigned int tag, unsigned int subscribeId) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::undoForRecall(checkOnly, tag, subscribeId));
}

kerr_t ExclusiveSceneList::undoForStore(bool checkOnly, unsigned int tag) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::undoForStore(checkOnly, tag));
}

// The 3 is returned only when the lock is not obtained; lastFileOperation uses the same fallback.
unsigned int ExclusiveSceneList::lastOperation() const { GUARDED(3u, SceneList::lastOperation()); }

kerr_t ExclusiveSceneList::undoForRemove(bool checkOnly, unsigned int tag) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::undoForRemove(checkOnly, tag));
}

kerr_t ExclusiveSceneList::undoForCopy(bool checkOnly, unsigned int tag) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::undoForCopy(checkOnly, tag));
}

unsigned int ExclusiveSceneList::lastFileOperation() const { GUARDED(3u, SceneList::lastFileOperation()); }

// The mutex is held for the whole export, so other threads using the list wait until the cache is
// filled.
kerr_t ExclusiveSceneList::exportSceneData(const ListItemHandle& handle, unsigned int fieldIndex, FieldCache& cache) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::exportSceneData(handle, fieldIndex, cache));
}

kerr_t ExclusiveSceneList::exportSceneInfoData(const ListItemHandle& handle, FieldCache& cache) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::exportSceneInfoData(handle, cache));
}

kerr_t ExclusiveSceneList::importSceneInfoData(const ListItemHandle& handle, const FieldCache& cache) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::importSceneInfoData(handle, cache));
}

kerr_t ExclusiveSceneList::refreshGlobalPasteCache(bool all) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::refreshGlobalPasteCache(all));
}

kerr_t ExclusiveSceneList::globalPaste(const ListItemHandle& handle) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::globalPaste(handle));
}

std::string ExclusiveSceneList::fileName(const ListItemHandle& handle) const {
    GUARDED(std::string(), SceneList::fileName(handle));
}

kerr_t ExclusiveSceneList::dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& result,
                                    bool local) const {
    GUARDED(LIST_E_NO_OBJECT, SceneList::dateTime(handle, result, local));
}

kerr_t ExclusiveSceneList::getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                                      unsigned int indexCount, KVariant& value, unsigned int source) const {
    GUARDED(LIST_E_NO_OBJECT, SceneList::getInfoPrm(handle, address, indices, indexCount, value, source));
}

bool ExclusiveSceneList::isDirty(const ListItemHandle& handle, unsigned int option, bool clear) {
    GUARDED(false, SceneList::isDirty(handle, option, clear));
}

// The answer holds only for the moment of the call, since another thread may remove the item once
// the mutex is released. False can also mean that the lock was not obtained.
bool ExclusiveSceneList::isValid(const ListItemHandle& handle) const { GUARDED(false, SceneList::isValid(handle)); }

std::string ExclusiveSceneList::currentDir() const { GUARDED(std::string(), SceneList::currentDir()); }

std::string ExclusiveSceneList::numberString(const ListItemHandle& handle) const {
    GUARDED(std::string(), SceneList::numberString(handle));
}

// An index taken from an earlier size() may be out of date by now, as each call locks separately.
ListItemHandle ExclusiveSceneList::item(unsigned int index) const {
    GUARDED(ListItemHandle(), SceneList::item(index));
}

// Zero means an empty list or a lock that was not obtained; the caller cannot tell which.
unsigned int ExclusiveSceneList::size() const { GUARDED(0u, SceneList::size()); }

ListItemHandle ExclusiveSceneList::lastSceneItem() const { GUARDED(ListItemHandle(), SceneList::lastSceneItem()); }

bool ExclusiveSceneList::isCurrentDataCached(const ListItemHandle& handle) const {
    GUARDED(false, SceneList::isCurrentDataCached(handle));
}

kerr_t ExclusiveSceneList::cacheCurrentData(const ListItemHandle& handle) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::cacheCurrentData(handle));
}

kerr_t ExclusiveSceneList::uncacheCurrentData(const ListItemHandle& handle) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::uncacheCurrentData(handle));
}

kerr_t ExclusiveSceneList::compensateSceneItem(unsigned int index) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::compensateSceneItem(index));
}

kerr_t ExclusiveSceneList::compensateMMS() { GUARDED(LIST_E_NO_OBJECT, SceneList::compensateMMS()); }

kerr_t ExclusiveSceneList::refresh() { GUARDED(LIST_E_NO_OBJECT, SceneList::refresh()); }

kerr_t ExclusiveSceneList::cyclicCheck(unsigned int option) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::cyclicCheck(option));
}

kerr_t ExclusiveSceneList::startCheck() { GUARDED(LIST_E_NO_OBJECT, SceneList::startCheck()); }

kerr_t ExclusiveSceneList::stopCheck() { GUARDED(LIST_E_NO_OBJECT, SceneList::stopCheck()); }

kerr_t ExclusiveSceneList::clearAllItems(bool keepFileNames) {
    GUARDED(LIST_E_NO_OBJECT, SceneList::clearAllItems(keepFileNames));
}

kerr_t ExclusiveSceneList::clearGarbageFiles() { GUARDED(LIST_E_NO_OBJECT, SceneList::clearGarbageFiles()); }

kerr_t ExclusiveSceneList::flushForConvert() { GUARDED(LIST_E_NO_OBJECT, SceneList::flushForConvert()); }

#undef GUARDED

// Replaces the sender with this object, so the observer calls back through the locking methods.
// When the base raises the event inside a guarded call, the observer runs with the mutex held;
// recall's own two events bypass this method.
kerr_t ExclusiveSceneList::onSceneListOperated(ISceneList*, const ListItemHandle& handle, LIBRARY_ACTION action,
                                               unsigned int tag) {
    return m_OuterObserver != nullptr ? m_OuterObserver->onSceneListOperated(this, handle, action, tag) : MMSFUNC_OK;
}

// Library events end here with success; the outer observer hears scene events only.
kerr_t ExclusiveSceneList::onLibraryListOperated(ILibraryList*, const ListItemHandle&, LIBRARY_ACTION, unsigned int) {
    return MMSFUNC_OK;
}

kerr_t ExclusiveSceneList::onFileListOperated(IFileList*, const ListItemHandle&, LIBRARY_ACTION, unsigned int) {
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
