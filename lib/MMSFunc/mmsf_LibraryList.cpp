#include "MMSFunc/mmsf_LibraryList.h"

#include <new>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/mmsf_ListFileName.h"
#include "MMSFunc/mmsf_ListHold_p.h"
#include "MMSFunc/mmsf_ListSlots_p.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

const char* const LibraryList::EXTENSION = "rv8p";
const char* const LibraryList::EXTENSION_KR = "krp";

namespace {

FILECACHE::VDir* makeLibraryDir(FW::WatchTrigger* trigger) {
    return trigger != nullptr ? new FILECACHE::VDir(false, trigger) : new FILECACHE::VDir(false);
}

// Directory entries are looked up by their exact name: the folder's own
// lookups take names as wildcard patterns.
const FILECACHE::VDirTreeItem* findLibraryFile(const FILECACHE::VDir& dir, const char* name) {
    if (name == nullptr) return nullptr;
    for (const FILECACHE::VDirTreeItem* entry : dir)
        if (entry->isFile() && entry->name() == name) return entry;
    return nullptr;
}

}  // namespace

LibraryList::LibraryList(FW::WatchTrigger* trigger) : m_Dir(makeLibraryDir(trigger)) {}

LibraryList::~LibraryList() {
    if (m_Dir->isWatching()) (void)m_Dir->stopWatching();
    destroyItems();
}

// ---- items and names ----

LibraryItem* LibraryList::lookUp(const ListItemHandle& handle) const {
    if (!handle.isValid() || handle.index() >= m_Items.size()) return nullptr;
    LibraryItem* item = m_Items[handle.index()];
    if (item == nullptr || item->fileName() != handle.fileName()) return nullptr;
    return item;
}

unsigned int LibraryList::findByName(const std::string& fileName) const {
    for (unsigned int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i] != nullptr && m_Items[i]->fileName() == fileName) return i;
    return ListItemHandle::INDEX_NONE;
}

bool LibraryList::isSameFileNameExistWithExt(const std::string& name) const {
    return findByName(name) != ListItemHandle::INDEX_NONE;
}

kerr_t LibraryList::makeFileName(std::string& name) const { return ListFileName::make(name, EXTENSION); }

kerr_t LibraryList::correctFileName(std::string& name) const {
    return ListFileName::correct(name, [this](const std::string& n) { return isSameFileNameExistWithExt(n); });
}

unsigned int LibraryList::addItem(LibraryItem* item) {
    for (unsigned int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i] == nullptr) {
            m_Items[i] = item;
            return i;
        }
    m_Items.push_back(item);
    return (unsigned int)m_Items.size() - 1;
}

LibraryItem* LibraryList::newItem(kerr_t& status) {
    LibraryItem* item = new (std::nothrow) LibraryItem();
    if (item == nullptr || m_Fields == nullptr ||
        KLIB_FAILED(item->initialize(*m_Fields, m_Dir->currentDir().c_str()))) {
        delete item;
        status = MMSFUNC_E_GENERAL;
        return nullptr;
    }
    status = MMSFUNC_OK;
    return item;
}

void LibraryList::destroyItems() {
    for (LibraryItem* item : m_Items) delete item;
    m_Items.clear();
}

unsigned int LibraryList::itemNum() const {
    unsigned int n = 0;
    for (const LibraryItem* item : m_Items)
        if (item != nullptr) ++n;
    return n;
}

kerr_t LibraryList::rescan() {
    const kerr_t rc = m_Dir->refresh();
    (void)m_Dir->sort(true);
    return rc;
}

// ---- set-up ----

kerr_t LibraryList::setUp(const char* name, FieldCollection& fields, const char* directory,
                          unsigned int capacity, ILibraryListObserver* observer) {
    if (directory == nullptr || capacity == 0) return MMSFUNC_E_GENERAL;
    m_Fields = &fields;
    m_Capacity = capacity;
    m_Observer = observer;
    m_Dir->setName(name);
    if (KLIB_FAILED(m_Dir->setBasePath(directory, capacity + 100))) return MMSFUNC_E_GENERAL;
    (void)m_Dir->sort(true);
    m_Items.reserve(capacity);
    (void)m_RecallSafe.initialize(RecallSafe::RECALL_FILTER_LIBRARY, fields, nullptr, nullptr);
    if (!m_Dir->isWatching()) (void)m_Dir->startWatching(this, false);
    return MMSFUNC_OK;
}

kerr_t LibraryList::initialize(const char* name, FieldCollection& fields, const char* directory,
                               unsigned int capacity, ILibraryListObserver* observer) {
    const kerr_t rc = setUp(name, fields, directory, capacity, observer);
    if (KLIB_FAILED(rc)) return rc;
    return refresh();
}

kerr_t LibraryList::convert(const char* name, FieldCollection& fields, const char* directory,
                            unsigned int capacity, ILibraryListObserver* observer, ILibraryProgress* progress) {
    kerr_t rc = setUp(name, fields, directory, capacity, observer);
    if (KLIB_FAILED(rc)) return rc;
    (void)rescan();
    destroyItems();
    std::string prepared;
    unsigned int taken = 0;
    // The names first: converting writes files into the folder being walked.
    std::vector<std::string> names;
    for (const FILECACHE::VDirTreeItem* entry : *m_Dir)
        if (entry->isFile() && (entry->extension() == EXTENSION || entry->extension() == EXTENSION_KR))
            names.push_back(entry->name());
    for (const std::string& entryName : names) {
        if (taken >= m_Capacity) break;
        if (progress != nullptr) (void)progress->doProgress(nullptr, nullptr, false);
        if (prepared.empty()) {
            (void)makeFileName(prepared);
            if (KLIB_FAILED(correctFileName(prepared))) return MMSFUNC_E_GENERAL;
        }
        LibraryItem* item = newItem(rc);
        if (item == nullptr) return rc;
        bool converted = false;
        if (KLIB_FAILED(item->importFromFileForConvert(entryName.c_str(), converted, prepared.c_str(), false))) {
            delete item;
            continue;
        }
        m_Items.push_back(item);
        ++taken;
        if (converted) prepared.clear();
    }
    return MMSFUNC_OK;
}

// ---- operations ----

kerr_t LibraryList::store(ListItemHandle* newHandle, const ListItemHandle* replace, const char* chType,
                          unsigned int ch, const char* title, const char* comment, const char* category,
                          const char* ownerName, unsigned int infoTag, unsigned int tag) {
    if (chType == nullptr || title == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    if (!isOperatable()) return LIST_E_REFUSED;
    std::string name;
    if (KLIB_FAILED(makeFileName(name))) return MMSFUNC_E_GENERAL;
    // The item replaced is removed only after the new one is stored, so that
    // a failing store keeps it; its slot counts as free meanwhile.
    const bool replacing = replace != nullptr && replace->isValid();
    if (replacing && lookUp(*replace) == nullptr) return MMSFUNC_E_GENERAL;
    if (itemNum() - (replacing ? 1u : 0u) >= m_Capacity) return LIST_E_REFUSED;
    if (KLIB_FAILED(correctFileName(name))) return MMSFUNC_E_GENERAL;
    (void)notifyLibraryAction(name.c_str(), ACTION_STORE_BEGIN, tag);
    kerr_t rc = MMSFUNC_OK;
    LibraryItem* item = newItem(rc);
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    if (KLIB_FAILED(item->store(chType, ch, name.c_str(), title, comment, category, ownerName, infoTag, tag))) {
        delete item;
        return MMSFUNC_E_GENERAL;
    }
    if (replacing && KLIB_FAILED(remove(*replace))) {
        // The old item stays; the new file goes again.
        (void)item->removeFile();
        delete item;
        return MMSFUNC_E_GENERAL;
    }
    const unsigned int slot = addItem(item);
    (void)m_LastItem.set(slot, item->fileName());
    if (newHandle != nullptr) (void)newHandle->set(slot, item->fileName());
    (void)notifyLibraryAction(item->fileName().c_str(), ACTION_STORE_END, tag);
    return MMSFUNC_OK;
}

kerr_t LibraryList::recall(const ListItemHandle& handle, const char* chType, unsigned int ch, const char* libType,
                           unsigned int tag) {
    LibraryItem* item = lookUp(handle);
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    const std::string name = item->fileName();
    (void)notifyLibraryAction(name.c_str(), ACTION_RECALL_BEGIN, tag);
    const kerr_t rc = item->recall(chType, ch, libType, m_RecallSafe.isUsed() ? &m_RecallSafe : nullptr, tag);
    if (KLIB_SUCCEEDED(rc)) {
        (void)item->uncacheCurrentData();
        m_LastItem = handle;
    }
    (void)notifyLibraryAction(name.c_str(), ACTION_RECALL_END, tag);
    return rc;
}

kerr_t LibraryList::refreshRecallSafeCache() { return m_RecallSafe.refresh(); }

kerr_t LibraryList::beginEditPrm(const ListItemHandle& handle) {
    LibraryItem* item = lookUp(handle);
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    if (!isOperatable()) return LIST_E_REFUSED;
    // An edit of an item whose data did not load would be written over its
    // file without them.
    if (!item->isCurrentDataCached() && KLIB_FAILED(item->cacheCurrentData())) return MMSFUNC_E_GENERAL;
    return MMSFUNC_OK;
}

kerr_t LibraryList::endEditPrm(const ListItemHandle& handle) {
    LibraryItem* item = lookUp(handle);
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    if (!isOperatable()) return LIST_E_REFUSED;
    const kerr_t flushed = item->flushToFile(0);
    const kerr_t dropped = item->uncacheCurrentData();
    return KLIB_FAILED(flushed) || KLIB_FAILED(dropped) ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

kerr_t LibraryList::setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                               unsigned int indexCount, const KVariant& value, unsigned int infoTag) {
    if (!isOperatable()) return LIST_E_REFUSED;
    if (address == nullptr) return MMSFUNC_E_GENERAL;
    LibraryItem* item = lookUp(handle);
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    const kerr_t rc = item->setInfoPrm(address, indices, indexCount, value, infoTag);
    (void)notifyLibraryAction(item->fileName().c_str(), ACTION_MODIFIED, 0);
    return rc;
}

kerr_t LibraryList::setInfoStringPrm(const ListItemHandle& handle, const char* address,
                                     const unsigned int* indices, unsigned int indexCount, const char* text,
                                     unsigned int infoTag) {
    const std::string t = text != nullptr ? text : "";
    KVariant value;
    (void)value.setString(t.c_str(), (unsigned int)t.size() + 1);
    return setInfoPrm(handle, address, indices, indexCount, value, infoTag);
}

kerr_t LibraryList::copy(ILibraryList& source, const ListItemHandle& sourceHandle, ListItemHandle& newHandle,
                         bool move) {
    if (!isOperatable()) return LIST_E_REFUSED;
    // The source list must still hold the item: a stale handle names a file
    // that may be another item's, or none.
    if (!sourceHandle.isValid() || source.fileName(sourceHandle).empty()) return MMSFUNC_E_GENERAL;
    if (!move && itemNum() >= m_Capacity) return LIST_E_REFUSED;
    std::string name;
    if (KLIB_FAILED(makeFileName(name)) || KLIB_FAILED(correctFileName(name))) return MMSFUNC_E_GENERAL;
    std::string from, to;
    if (KLIB_FAILED(ListFileName::joinPath(from, source.currentDir(), sourceHandle.fileName())) ||
        KLIB_FAILED(ListFileName::joinPath(to, m_Dir->currentDir(), name)) ||
        KLIB_FAILED(FILECACHE::FileAccessor::copy(from.c_str(), to.c_str())))
        return MMSFUNC_E_GENERAL;
    kerr_t rc = MMSFUNC_OK;
    LibraryItem* item = newItem(rc);
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    (void)item->importFromFile(name.c_str(), false);
    const unsigned int slot = addItem(item);
    (void)newHandle.set(slot, name);
    if (move) (void)source.remove(sourceHandle);
    return MMSFUNC_OK;
}

kerr_t LibraryList::remove(const ListItemHandle& handle) {
    if (!isOperatable()) return LIST_E_REFUSED;
    LibraryItem* item = lookUp(handle);
    if (item == nullptr) return MMSFUNC_E_GENERAL;
    const kerr_t rc = item->removeFile();
    if (KLIB_FAILED(rc)) return rc;
    delete item;
    m_Items[handle.index()] = nullptr;
    (void)notifyLibraryAction(handle.fileName().c_str(), ACTION_LIST_CHANGED, 0);
    return MMSFUNC_OK;
}

std::string LibraryList::fileName(const ListItemHandle& handle) const {
    const LibraryItem* item = lookUp(handle);
    return item != nullptr ? item->fileName() : std::string();
}

kerr_t LibraryList::dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& result,
                             bool local) const {
    const LibraryItem* item = lookUp(handle);
    return item != nullptr ? item->dateTime(result, local) : MMSFUNC_E_GENERAL;
}

kerr_t LibraryList::getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                               unsigned int indexCount, KVariant& value, unsigned int infoTag) const {
    if (address == nullptr) return MMSFUNC_E_GENERAL;
    const LibraryItem* item = lookUp(handle);
    return item != nullptr ? item->getInfoPrm(address, indices, indexCount, value, infoTag) : MMSFUNC_E_GENERAL;
}

bool LibraryList::isDirty(const ListItemHandle& handle, unsigned int option, bool clear) {
    LibraryItem* item = lookUp(handle);
    return item != nullptr && item->isDirty(option, clear);
}

bool LibraryList::isValid(const ListItemHandle& handle) const {
    const LibraryItem* item = lookUp(handle);
    return item != nullptr && item->isValid();
}

std::string LibraryList::currentDir() const { return m_Fields != nullptr ? m_Dir->currentDir() : std::string(); }

ListItemHandle LibraryList::item(unsigned int index) const {
    ListItemHandle handle;
    if (index < m_Items.size() && m_Items[index] != nullptr) (void)handle.set(index, m_Items[index]->fileName());
    return handle;
}

kerr_t LibraryList::refresh() {
    (void)rescan();
    // The handles a page holds still name their items.
    ListSlots<LibraryItem> slots(m_Items);
    destroyItems();
    slots.begin(m_Items);
    unsigned int taken = 0;
    kerr_t rc = MMSFUNC_OK;
    for (const FILECACHE::VDirTreeItem* entry : *m_Dir) {
        if (taken >= m_Capacity) break;
        if (!entry->isFile() || entry->extension() != EXTENSION) continue;
        LibraryItem* item = newItem(rc);
        if (item == nullptr) break;
        // An item whose file cannot be read stays, without a name.
        (void)item->importFromFile(entry->name().c_str(), false);
        ++taken;
        slots.place(m_Items, entry->name(), item);
    }
    slots.finish(m_Items);
    return rc;
}

kerr_t LibraryList::cyclicCheck(unsigned int) {
    (void)m_Dir->checkModification();
    return MMSFUNC_OK;
}

kerr_t LibraryList::startCheck() { return m_Dir->startWatching(this, true); }

kerr_t LibraryList::stopCheck() { return m_Dir->stopWatching(); }

kerr_t LibraryList::clearAllItems() {
    // Files stored since the last rescan are not in the folder's list yet.
    (void)rescan();
    const kerr_t removed = m_Dir->removeAll(false);
    const kerr_t refreshed = refresh();
    return KLIB_FAILED(removed) || KLIB_FAILED(refreshed) ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

kerr_t LibraryList::flushForConvert() {
    for (LibraryItem* item : m_Items)
        if (item != nullptr) (void)item->flushToFileForConvert(0);
    return MMSFUNC_OK;
}

// ---- directory changes and notifications ----

void LibraryList::onDirStatusChanged(ChangeReason reason, const char* fileName) {
    m_LastDirStatus = dirStatusChanged(reason, fileName);
}

kerr_t LibraryList::dirStatusChanged(ChangeReason reason, const char* fileName) {
    const std::string name = fileName != nullptr ? fileName : "";
    const unsigned int slot = name.empty() ? ListItemHandle::INDEX_NONE : findByName(name);
    LibraryItem* item = slot != ListItemHandle::INDEX_NONE ? m_Items[slot] : nullptr;
    switch ((unsigned int)reason) {
    case 1: {
        if (item != nullptr) {
            (void)item->importFromFile(name.c_str(), false);
            (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, 0);
            return MMSFUNC_OK;
        }
        const FILECACHE::VDirTreeItem* entry = findLibraryFile(*m_Dir, fileName);
        if (entry == nullptr || entry->extension() != EXTENSION) return MMSFUNC_OK;
        if (itemNum() >= m_Capacity) return MMSFUNC_OK;
        kerr_t rc = MMSFUNC_OK;
        LibraryItem* added = newItem(rc);
        if (added == nullptr) return rc;
        (void)added->importFromFile(name.c_str(), false);
        (void)addItem(added);
        (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, 0);
        return MMSFUNC_OK;
    }
    case 2:
        if (item == nullptr) return MMSFUNC_OK;
        delete item;
        m_Items[slot] = nullptr;
        (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, 0);
        return MMSFUNC_OK;
    case 3:
        if (item == nullptr) return MMSFUNC_OK;
        (void)item->importFromFile(name.c_str(), false);
        (void)notifyLibraryAction(name.c_str(), ACTION_MODIFIED, 0);
        return MMSFUNC_OK;
    case 4:
    case 5:
        (void)notifyLibraryAction(nullptr, ACTION_LIST_RELOADED, 0);
        return MMSFUNC_OK;
    default:
        K_DBGBRK();
        return MMSFUNC_OK;
    }
}

kerr_t LibraryList::notifyLibraryAction(const char* fileName, LIBRARY_ACTION action, unsigned int tag) {
    if (m_Observer == nullptr) return MMSFUNC_OK;
    ListItemHandle handle;
    if (action <= ACTION_STORE_END && fileName != nullptr) {
        const unsigned int slot = findByName(fileName);
        if (slot != ListItemHandle::INDEX_NONE) (void)handle.set(slot, fileName);
    }
    (void)m_Observer->onLibraryListOperated(this, handle, action, tag);
    return MMSFUNC_OK;
}

// ---- the guarded list ----

kerr_t ExclusiveLibraryList::initialize(const char* name, RecursiveMutex& mutex, FieldCollection& fields,
                                        const char* directory, unsigned int capacity,
                                        ILibraryListObserver* observer) {
    if (m_Mutex != nullptr) return LIST_E_NO_OBJECT;
    m_Mutex = &mutex;
    ListHold hold(m_Mutex);
    const kerr_t rc = LibraryList::initialize(name, fields, directory, capacity, this);
    if (KLIB_SUCCEEDED(rc)) m_OuterObserver = observer;
    return rc;
}

kerr_t ExclusiveLibraryList::beginMutex() const {
    if (m_Mutex == nullptr) return MMSFUNC_E_GENERAL;
    return m_Mutex->begin();
}

kerr_t ExclusiveLibraryList::endMutex() const {
    if (m_Mutex == nullptr) return MMSFUNC_E_GENERAL;
    return m_Mutex->end();
}

#define GUARDED(fail, call)            \
    ListHold hold(m_Mutex);                \
    if (!hold.held()) return fail;     \
    return call

kerr_t ExclusiveLibraryList::store(ListItemHandle* newHandle, const ListItemHandle* replace, const char* chType,
                                   unsigned int ch, const char* title, const char* comment, const char* category,
                                   const char* ownerName, unsigned int infoTag, unsigned int tag) {
    GUARDED(LIST_E_NO_OBJECT,
            LibraryList::store(newHandle, replace, chType, ch, title, comment, category, ownerName, infoTag, tag));
}

kerr_t ExclusiveLibraryList::recall(const ListItemHandle& handle, const char* chType, unsigned int ch,
                                    const char* libType, unsigned int tag) {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::recall(handle, chType, ch, libType, tag));
}

kerr_t ExclusiveLibraryList::refreshRecallSafeCache() {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::refreshRecallSafeCache());
}

kerr_t ExclusiveLibraryList::beginEditPrm(const ListItemHandle& handle) {
    ListHold hold(m_Mutex);
    if (!hold.held()) return LIST_E_NO_OBJECT;
    const kerr_t rc = LibraryList::beginEditPrm(handle);
    if (KLIB_SUCCEEDED(rc)) hold.keep();
    return rc;
}

kerr_t ExclusiveLibraryList::endEditPrm(const ListItemHandle& handle) {
    if (m_Mutex == nullptr) return LIST_E_NO_OBJECT;
    kerr_t rc = MMSFUNC_OK;
    {
        ListHold hold(m_Mutex);
        if (!hold.held()) return LIST_E_NO_OBJECT;
        rc = LibraryList::endEditPrm(handle);
    }
    // The hold of beginEditPrm; a caller that has none is told so by the
    // mutex and keeps nothing.
    (void)m_Mutex->end();
    return rc;
}

kerr_t ExclusiveLibraryList::setInfoPrm(const ListItemHandle& handle, const char* address,
                                        const unsigned int* indices, unsigned int indexCount, const KVariant& value,
                                        unsigned int infoTag) {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::setInfoPrm(handle, address, indices, indexCount, value, infoTag));
}

kerr_t ExclusiveLibraryList::setInfoStringPrm(const ListItemHandle& handle, const char* address,
                                              const unsigned int* indices, unsigned int indexCount,
                                              const char* text, unsigned int infoTag) {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::setInfoStringPrm(handle, address, indices, indexCount, text, infoTag));
}

kerr_t ExclusiveLibraryList::copy(ILibraryList& source, const ListItemHandle& sourceHandle,
                                  ListItemHandle& newHandle, bool move) {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::copy(source, sourceHandle, newHandle, move));
}

kerr_t ExclusiveLibraryList::remove(const ListItemHandle& handle) {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::remove(handle));
}

std::string ExclusiveLibraryList::fileName(const ListItemHandle& handle) const {
    GUARDED(std::string(), LibraryList::fileName(handle));
}

kerr_t ExclusiveLibraryList::dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& result,
                                      bool local) const {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::dateTime(handle, result, local));
}

kerr_t ExclusiveLibraryList::getInfoPrm(const ListItemHandle& handle, const char* address,
                                        const unsigned int* indices, unsigned int indexCount, KVariant& value,
                                        unsigned int infoTag) const {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::getInfoPrm(handle, address, indices, indexCount, value, infoTag));
}

bool ExclusiveLibraryList::isDirty(const ListItemHandle& handle, unsigned int option, bool clear) {
    GUARDED(false, LibraryList::isDirty(handle, option, clear));
}

bool ExclusiveLibraryList::isValid(const ListItemHandle& handle) const {
    GUARDED(false, LibraryList::isValid(handle));
}

std::string ExclusiveLibraryList::currentDir() const { GUARDED(std::string(), LibraryList::currentDir()); }

ListItemHandle ExclusiveLibraryList::item(unsigned int index) const {
    GUARDED(ListItemHandle(), LibraryList::item(index));
}

unsigned int ExclusiveLibraryList::size() const { GUARDED(0u, LibraryList::size()); }

unsigned int ExclusiveLibraryList::itemNum() const { GUARDED(0u, LibraryList::itemNum()); }

ListItemHandle ExclusiveLibraryList::lastLibraryItem() const {
    GUARDED(ListItemHandle(), LibraryList::lastLibraryItem());
}

kerr_t ExclusiveLibraryList::refresh() { GUARDED(LIST_E_NO_OBJECT, LibraryList::refresh()); }

kerr_t ExclusiveLibraryList::cyclicCheck(unsigned int option) {
    GUARDED(LIST_E_NO_OBJECT, LibraryList::cyclicCheck(option));
}

kerr_t ExclusiveLibraryList::startCheck() { GUARDED(LIST_E_NO_OBJECT, LibraryList::startCheck()); }

kerr_t ExclusiveLibraryList::stopCheck() { GUARDED(LIST_E_NO_OBJECT, LibraryList::stopCheck()); }

kerr_t ExclusiveLibraryList::clearAllItems() { GUARDED(LIST_E_NO_OBJECT, LibraryList::clearAllItems()); }

kerr_t ExclusiveLibraryList::flushForConvert() { GUARDED(LIST_E_NO_OBJECT, LibraryList::flushForConvert()); }

#undef GUARDED

kerr_t ExclusiveLibraryList::onSceneListOperated(ISceneList*, const ListItemHandle&, LIBRARY_ACTION, unsigned int) {
    return MMSFUNC_OK;
}

kerr_t ExclusiveLibraryList::onLibraryListOperated(ILibraryList*, const ListItemHandle& handle,
                                                   LIBRARY_ACTION action, unsigned int tag) {
    if (m_OuterObserver == nullptr) return MMSFUNC_OK;
    return m_OuterObserver->onLibraryListOperated(this, handle, action, tag);
}

kerr_t ExclusiveLibraryList::onFileListOperated(IFileList*, const ListItemHandle&, LIBRARY_ACTION, unsigned int) {
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
