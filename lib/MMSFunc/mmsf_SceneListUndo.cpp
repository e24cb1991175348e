// One level of undo per scene operation: a recall from the settings captured
// before it, store, removal and copy from the scene file they displaced.
#include "MMSFunc/mmsf_SceneList.h"

namespace MMSFUNC {

kerr_t SceneList::undoForRecall(bool checkOnly, unsigned int tag, unsigned int) {
    if (checkOnly) return m_RecallUndo.empty() ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
    if (!isOperatable()) return LIST_E_REFUSED;
    SceneItem* scene = item(m_LastRecalled);
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    const std::string name = scene->fileName();
    (void)notifyLibraryAction(name.c_str(), ACTION_RECALL_BEGIN, tag);
    std::vector<FieldCache> now;
    kerr_t rc = scene->exportScene(now, tag);
    if (KLIB_FAILED(rc)) return rc;
    (void)m_Isolate.refresh(nullptr);
    rc = scene->importScene(m_RecallUndo.fieldCache(), &m_Isolate, tag, false, true);
    if (KLIB_FAILED(rc)) return rc;
    (void)m_RecallUndo.swap(now);
    (void)notifyLibraryAction(name.c_str(), ACTION_RECALL_END, tag);
    return MMSFUNC_OK;
}

// The undo of a store or a copy: the scene that the operation replaced comes
// back under a new name, in the slot and under the number of the scene that
// took its place.
kerr_t SceneList::undoReplacement(const ListItemHandle& record, CATEGORY_OF_FILEOPERATION category, bool checkOnly,
                                  unsigned int tag) {
    SceneItem* scene = item(record);
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    // The undo files are shared with the other bank: only what this list
    // put there is taken back.
    if (checkOnly) return !scene->isProtected() && isOwnUndoFile(category) ? MMSFUNC_OK : MMSFUNC_E_GENERAL;
    if (!isOperatable()) return LIST_E_REFUSED;
    if (!isOwnUndoFile(category)) return MMSFUNC_E_GENERAL;
    std::string name;
    if (KLIB_FAILED(makeFileName(name)) || KLIB_FAILED(correctFileName(name))) return MMSFUNC_E_GENERAL;
    // A failed swap keeps the undo file for another try.
    kerr_t rc = scene->swapWithBackup(name, category);
    if (KLIB_FAILED(rc)) return rc;
    m_UndoUuid[category - 1].clear();
    // The entry names the restored file at once, as adding an item does;
    // otherwise the next refresh would lose it.
    (void)writeFileName(scene->numberString(), name);
    (void)scene->importFromFile(scene->numberString().c_str(), name.c_str(), false);
    rc = category == CATEGORY_STORE ? clearStoreUndo() : clearFileUndo();
    if (KLIB_FAILED(rc)) return rc;
    (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, tag);
    return rc;
}

kerr_t SceneList::undoForStore(bool checkOnly, unsigned int tag) {
    return undoReplacement(m_LastStored, CATEGORY_STORE, checkOnly, tag);
}

kerr_t SceneList::undoForCopy(bool checkOnly, unsigned int tag) {
    return undoReplacement(m_LastCopied, CATEGORY_COPY, checkOnly, tag);
}

kerr_t SceneList::undoForRemove(bool checkOnly, unsigned int tag) {
    if (checkOnly) return isOwnUndoFile(CATEGORY_REMOVE) ? MMSFUNC_OK : MMSFUNC_E_GENERAL;
    if (!isOperatable()) return LIST_E_REFUSED;
    if (!isOwnUndoFile(CATEGORY_REMOVE)) return MMSFUNC_E_GENERAL;
    std::string name;
    if (KLIB_FAILED(makeFileName(name)) || KLIB_FAILED(correctFileName(name))) return MMSFUNC_E_GENERAL;
    SceneItem* scene = newItem();
    if (scene == nullptr) return MMSFUNC_E_GENERAL;
    kerr_t rc = scene->swapWithBackup(name, CATEGORY_REMOVE);
    if (KLIB_FAILED(rc)) {
        delete scene;
        return rc;
    }
    m_UndoUuid[CATEGORY_REMOVE - 1].clear();
    (void)scene->importFromFile(m_LastRemovedNumber.c_str(), name.c_str(), false);
    (void)addItem(scene, ADDREASON_RESTORED);
    rc = clearFileUndo();
    if (KLIB_FAILED(rc)) return rc;
    (void)notifyLibraryAction(name.c_str(), ACTION_LIST_CHANGED, tag);
    return rc;
}

}  // namespace MMSFUNC
