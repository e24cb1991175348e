// The list of one scene bank: one scene item per scene file, numbered "A00"
// to "A99" (bank A) or "B00" to "B99" (bank B), stored, recalled through the
// recall filters, copied, moved, renumbered and removed by number, kept in
// step with changes others make to the folder, and mirrored into the fields
// "SceneList" (which file holds the scene of each number) and "SceneStatus"
// (what each scene shows). Every scene operation leaves one level of undo.
// ExclusiveSceneList is the form guarded by a recursive mutex.
#ifndef MMSFUNC_MMSF_SCENELIST_H
#define MMSFUNC_MMSF_SCENELIST_H

#include <stdint.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileCache/VDir.h"
#include "MMSFunc/BackupFile.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/GlobalPaste.h"
#include "MMSFunc/Isolate.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/SceneItem.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/mmsf_LibraryObserver.h"
#include "MMSFunc/mmsf_ListItemHandle.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCollection;
class RecursiveMutex;
class ExternalInput;
class ExternalOutput;

enum : kerr_t {
    SCENELIST_E_NO_ITEM = (kerr_t)0x8000000A,    // recall of a handle that names no scene
};

// The settings of the scene fields from before the last recall.
class RecallUndoCacheForKR {
public:
    virtual ~RecallUndoCacheForKR() {}
    kerr_t initialize(FieldCollection* fields) {
        m_Fields = fields;
        return 0;
    }
    kerr_t willRecall() { return 0; }
    bool empty() const { return m_Caches.empty(); }
    kerr_t swap(std::vector<FieldCache>& other) {
        m_Caches.swap(other);
        return 0;
    }
    kerr_t clear() {
        m_Caches.clear();
        return 0;
    }
    std::vector<FieldCache>& fieldCache() { return m_Caches; }

private:
    FieldCollection* m_Fields = nullptr;    // not owned
    std::vector<FieldCache> m_Caches;
};

class ISceneList {
public:
    virtual ~ISceneList() {}
    virtual kerr_t store(const char* number, const char* title, const char* comment, const char* owner,
                         unsigned int source, unsigned int tag, ExternalOutput* output, const ExternalInput* input) = 0;
    virtual kerr_t recall(const ListItemHandle& handle, unsigned int tag, ExternalOutput* output,
                          const ExternalInput* input) = 0;
    virtual kerr_t refreshFilterCache(const ExternalInput* input) = 0;
    virtual ListItemHandle find(const char* number) const = 0;
    virtual kerr_t changeNumber(const ListItemHandle& handle, const char* number) = 0;
    virtual kerr_t beginEditPrm(const ListItemHandle& handle) = 0;
    virtual kerr_t endEditPrm(const ListItemHandle& handle) = 0;
    virtual kerr_t setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                              unsigned int indexCount, const KVariant& value, unsigned int source) = 0;
    virtual kerr_t setInfoStringPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                                    unsigned int indexCount, const char* text, unsigned int source) = 0;
    virtual kerr_t copy(ISceneList& source, const char* sourceNumber, const char* number, bool move) = 0;
    virtual kerr_t remove(const ListItemHandle& handle) = 0;
    virtual kerr_t undoForRecall(bool checkOnly, unsigned int tag, unsigned int subscribeId) = 0;
    virtual kerr_t undoForStore(bool checkOnly, unsigned int tag) = 0;
    virtual unsigned int lastOperation() const = 0;
    virtual kerr_t undoForRemove(bool checkOnly, unsigned int tag) = 0;
    virtual kerr_t undoForCopy(bool checkOnly, unsigned int tag) = 0;
    virtual unsigned int lastFileOperation() const = 0;
    virtual kerr_t exportSceneData(const ListItemHandle& handle, unsigned int fieldIndex, FieldCache& cache) = 0;
    virtual kerr_t exportSceneInfoData(const ListItemHandle& handle, FieldCache& cache) = 0;
    virtual kerr_t importSceneInfoData(const ListItemHandle& handle, const FieldCache& cache) = 0;
    virtual kerr_t refreshGlobalPasteCache(bool all) = 0;
    virtual kerr_t globalPaste(const ListItemHandle& handle) = 0;
    virtual std::string fileName(const ListItemHandle& handle) const = 0;
    virtual kerr_t dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& result,
                            bool local) const = 0;
    virtual kerr_t getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                              unsigned int indexCount, KVariant& value, unsigned int source) const = 0;
    virtual bool isDirty(const ListItemHandle& handle, unsigned int option, bool clear) = 0;
    virtual bool isValid(const ListItemHandle& handle) const = 0;
    virtual std::string currentDir() const = 0;
    virtual std::string numberString(const ListItemHandle& handle) const = 0;
    virtual ListItemHandle item(unsigned int index) const = 0;
    virtual unsigned int size() const = 0;
    virtual ListItemHandle lastSceneItem() const = 0;
    virtual SceneItem* item(const ListItemHandle& handle) const = 0;
    virtual bool isCurrentDataCached(const ListItemHandle& handle) const = 0;
    virtual kerr_t cacheCurrentData(const ListItemHandle& handle) = 0;
    virtual kerr_t uncacheCurrentData(const ListItemHandle& handle) = 0;
    virtual kerr_t compensateSceneItem(unsigned int index) = 0;
    virtual kerr_t compensateMMS() = 0;
    virtual kerr_t refresh() = 0;
    virtual kerr_t cyclicCheck(unsigned int option) = 0;
    virtual kerr_t startCheck() = 0;
    virtual kerr_t stopCheck() = 0;
    virtual kerr_t clearAllItems(bool keepFileNames) = 0;
    virtual bool isOperatable() const = 0;
    virtual kerr_t clearGarbageFiles() = 0;
    virtual kerr_t flushForConvert() = 0;
};

// The overrides the list and its guarded list both declare (their
// other declarations stay in place beside these).
#define MMSFUNC_SCENE_LIST_OPERATION_OVERRIDES()                                                                      \
    kerr_t store(const char* number, const char* title, const char* comment, const char* owner, unsigned int source,  \
                 unsigned int tag, ExternalOutput* output, const ExternalInput* input) override;                      \
    kerr_t recall(const ListItemHandle& handle, unsigned int tag, ExternalOutput* output,                             \
                  const ExternalInput* input) override;                                                               \
    kerr_t refreshFilterCache(const ExternalInput* input) override;                                                   \
    ListItemHandle find(const char* number) const override;                                                           \
    kerr_t changeNumber(const ListItemHandle& handle, const char* number) override;                                   \
    kerr_t beginEditPrm(const ListItemHandle& handle) override;                                                       \
    kerr_t endEditPrm(const ListItemHandle& handle) override;                                                         \
    kerr_t setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,                 \
                      unsigned int indexCount, const KVariant& value, unsigned int source) override;                  \
    kerr_t setInfoStringPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,           \
                            unsigned int indexCount, const char* text, unsigned int source) override;                 \
    kerr_t copy(ISceneList& source, const char* sourceNumber, const char* number, bool move) override;                \
    kerr_t remove(const ListItemHandle& handle) override;                                                             \
    kerr_t undoForRecall(bool checkOnly, unsigned int tag, unsigned int subscribeId) override;                        \
    kerr_t undoForStore(bool checkOnly, unsigned int tag) override;

#define MMSFUNC_SCENE_LIST_ACCESS_OVERRIDES()                                                                   \
    kerr_t exportSceneData(const ListItemHandle& handle, unsigned int fieldIndex, FieldCache& cache) override;  \
    kerr_t exportSceneInfoData(const ListItemHandle& handle, FieldCache& cache) override;                       \
    kerr_t importSceneInfoData(const ListItemHandle& handle, const FieldCache& cache) override;                 \
    kerr_t refreshGlobalPasteCache(bool all) override;                                                          \
    kerr_t globalPaste(const ListItemHandle& handle) override;                                                  \
    std::string fileName(const ListItemHandle& handle) const override;                                          \
    kerr_t dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& result,                    \
                    bool local) const override;                                                                 \
    kerr_t getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,           \
                      unsigned int indexCount, KVariant& value, unsigned int source) const override;            \
    bool isDirty(const ListItemHandle& handle, unsigned int option, bool clear) override;                       \
    bool isValid(const ListItemHandle& handle) const override;                                                  \
    std::string currentDir() const override;                                                                    \
    std::string numberString(const ListItemHandle& handle) const override;                                      \
    ListItemHandle item(unsigned int index) const override;

#define MMSFUNC_SCENE_LIST_CACHE_OVERRIDES()                                \
    bool isCurrentDataCached(const ListItemHandle& handle) const override;  \
    kerr_t cacheCurrentData(const ListItemHandle& handle) override;         \
    kerr_t uncacheCurrentData(const ListItemHandle& handle) override;       \
    kerr_t compensateSceneItem(unsigned int index) override;                \
    kerr_t compensateMMS() override;                                        \
    kerr_t refresh() override;                                              \
    kerr_t cyclicCheck(unsigned int option) override;                       \
    kerr_t startCheck() override;                                           \
    kerr_t stopCheck() override;                                            \
    kerr_t clearAllItems(bool keepFileNames) override;

// What is particular to the console family: the bank, the numbers and the
// addresses of the scene-list fields.
class ISceneListImpl {
public:
    virtual ~ISceneListImpl() {}
    virtual kerr_t initializeBank(unsigned int* bank, const char* name) const = 0;
    virtual kerr_t initializeAddressFileName(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressDataType(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressProtect(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressTitle(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressComment(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressYear(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressMonth(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressDay(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressHour(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressMinute(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddressSecond(MMSAddress& a, unsigned int bank, FieldCollection& f) const = 0;
    virtual kerr_t initializeAddresses(unsigned int bank, FieldCollection& f) = 0;
    // The scene index of a number (not negative); 0x80000000 for an empty one.
    virtual kerr_t cnvNumber2Index(const std::string& number) const = 0;
    virtual std::string cnvIndex2Number(unsigned int index, unsigned int bank) const = 0;
    virtual kerr_t refreshSceneStatus(unsigned int capacity, const std::vector<SceneItem*>& items) = 0;
    // The one scene's row (index below the capacity) from its item, or
    // cleared for none.
    virtual kerr_t refreshSceneStatusRow(unsigned int index, const SceneItem* item) = 0;
};

class SceneList : public ISceneList, public FILECACHE::IVDirTreeCallback, public ILibraryActionObserver {
public:
    enum CATEGORY_OF_ADDREASON : unsigned int { ADDREASON_STORED = 0, ADDREASON_RESTORED = 1, ADDREASON_FOUND = 2 };
    static const char* const EXTENSION;    // "rv8s"
    // compensateMMS keeps at most this much of a file name.
    static constexpr unsigned int FILENAME_LIMIT = 40;

    // Watches its folder through inotify, or through the given trigger
    // (taken over).
    explicit SceneList(FW::WatchTrigger* trigger = nullptr);
    ~SceneList() override;
    SceneList(const SceneList&) = delete;
    SceneList& operator=(const SceneList&) = delete;

    kerr_t initialize(const char* name, FieldCollection& fields, MMS::IField* sourceField,
                      MMS::IField* settingsField, const char* directory, unsigned int capacity,
                      ILibraryListObserver* observer);
    kerr_t convert(const char* name, FieldCollection& fields, MMS::IField* sourceField, MMS::IField* settingsField,
                   const char* directory, unsigned int capacity, ILibraryListObserver* observer,
                   ILibraryProgress* progress);
    unsigned int itemNum() const;
    unsigned int bank() const { return m_Bank; }
    unsigned int capacity() const { return m_Capacity; }
    kerr_t clearAllUndo();
    kerr_t clearRecallUndo();
    kerr_t clearStoreUndo();
    kerr_t clearFileUndo();
    bool isExistUndoFile(CATEGORY_OF_FILEOPERATION category) const;
    kerr_t clearUndoFile(CATEGORY_OF_FILEOPERATION category);
    // The status of the last directory change applied (0 or a failure).
    kerr_t lastDirStatus() const { return m_LastDirStatus; }
    // Where clearGarbageFiles keeps whole scene files that no number names
    // (made when first needed), at most maxFiles of maxBytes together (the
    // ones kept longest ago go first, see fsw_boundKeptFolder); empty: they
    // are removed, by name in the log, as is any file there that is no
    // whole scene.
    void setUnlistedFolder(const std::string& folder, uint32_t maxFiles, uint64_t maxBytes) {
        m_Unlisted = folder;
        m_UnlistedMaxFiles = maxFiles;
        m_UnlistedMaxBytes = maxBytes;
    }

    MMSFUNC_SCENE_LIST_OPERATION_OVERRIDES()
    unsigned int lastOperation() const override { return m_LastOperation; }
    kerr_t undoForRemove(bool checkOnly, unsigned int tag) override;
    kerr_t undoForCopy(bool checkOnly, unsigned int tag) override;
    unsigned int lastFileOperation() const override { return m_LastFileOperation; }
    MMSFUNC_SCENE_LIST_ACCESS_OVERRIDES()
    unsigned int size() const override { return (unsigned int)m_Items.size(); }
    ListItemHandle lastSceneItem() const override;
    SceneItem* item(const ListItemHandle& handle) const override;
    MMSFUNC_SCENE_LIST_CACHE_OVERRIDES()
    bool isOperatable() const override { return true; }
    kerr_t clearGarbageFiles() override;
    kerr_t flushForConvert() override;

    void onDirStatusChanged(ChangeReason reason, const char* fileName) override;
    kerr_t notifyLibraryAction(const char* fileName, LIBRARY_ACTION action, unsigned int tag) override;

protected:
    unsigned int findByName(const std::string& fileName) const;
    kerr_t makeFileName(std::string& name) const;
    kerr_t correctFileName(std::string& name) const;
    bool isSameFileNameExistWithExt(const std::string& name) const;
    kerr_t addItem(SceneItem* item, CATEGORY_OF_ADDREASON reason, unsigned int* slot = nullptr);
    kerr_t doRemove(const ListItemHandle& handle, CATEGORY_OF_FILEOPERATION category);
    kerr_t refreshSceneStatus();
    // After a change to one file: the rows its scene showed or shows now,
    // each written again from the scene of its number (the whole status
    // without a name).
    kerr_t refreshSceneStatusOf(const char* fileName);
    // Captures the undo data and recalls the scene (no notifications).
    kerr_t recallCore(SceneItem* scene, const ListItemHandle& handle, unsigned int tag, ExternalOutput* output,
                      const ExternalInput* input);
    // The handle of a slot (unset for an empty slot or an item without name).
    ListItemHandle handleOf(unsigned int slot) const;

private:
    kerr_t setUp(const char* name, FieldCollection& fields, MMS::IField* sourceField, MMS::IField* settingsField,
                 const char* directory, unsigned int capacity, ILibraryListObserver* observer);
    SceneItem* newItem();
    void destroyItems();
    kerr_t rescan();
    // Every file-name entry of the bank, in index order.
    std::vector<std::string> readFileNames() const;
    unsigned int entryNum() const;
    kerr_t writeFileName(const std::string& number, const std::string& name);
    std::string undoPath(CATEGORY_OF_FILEOPERATION category) const;
    // Takes an item's file into the undo file of the category, remembering
    // which container went there.
    kerr_t takeToUndo(SceneItem* item, CATEGORY_OF_FILEOPERATION category);
    // True when the undo file of the category holds what this list put there.
    bool isOwnUndoFile(CATEGORY_OF_FILEOPERATION category) const;
    kerr_t dirStatusChanged(ChangeReason reason, const char* fileName);
    // The status fields' addresses, one column each.
    std::array<const MMSAddress*, 10> statusAddresses() const;
    // The status row of a number from its scene, cleared for none.
    void writeStatusRow(unsigned int index, const SceneItem* scene);
    // The scene the row of a number shows: the last item of that number.
    const SceneItem* sceneOfRow(unsigned int index) const;
    // What a file this list wrote itself looked like then, so that the
    // folder's report of it does not read it back; forgotten when it changes.
    struct FileStamp {
        int64_t seconds = 0;
        uint32_t nanoseconds = 0;
        uint64_t size = 0;
        bool operator==(const FileStamp& o) const {
            return seconds == o.seconds && nanoseconds == o.nanoseconds && size == o.size;
        }
    };
    bool stampOf(const std::string& name, FileStamp& stamp) const;
    void rememberOwnFile(const std::string& name);
    // True when the file is still as this list wrote it.
    bool isOwnUnchangedFile(const std::string& name) const;
    kerr_t undoReplacement(const ListItemHandle& record, CATEGORY_OF_FILEOPERATION category, bool checkOnly,
                           unsigned int tag);
    // A transfer's file not yet complete ("TMP" and three digits, no "_":
    // a parked whole file adds "_" and its name).
    static bool isTemporaryName(const std::string& name);
    static bool isSceneFileName(const std::string& name);
    // Moves the bank's file of that name to the unlisted folder; false when
    // there is none or the move fails.
    bool keepUnlisted(const std::string& name);

    FieldCollection* m_Fields = nullptr;    // not owned
    std::unique_ptr<FILECACHE::VDir> m_Dir;
    std::vector<SceneItem*> m_Items;        // owned; null for an empty slot
    ILibraryListObserver* m_Observer = nullptr;    // not owned
    ListItemHandle m_LastStored;
    ListItemHandle m_LastRecalled;
    std::string m_LastRemovedNumber;
    ListItemHandle m_LastCopied;
    unsigned int m_Bank = 0;
    MMSAddress m_AddrFileName, m_AddrDataType, m_AddrProtect, m_AddrTitle, m_AddrComment;
    MMSAddress m_AddrYear, m_AddrMonth, m_AddrDay, m_AddrHour, m_AddrMinute, m_AddrSecond;
    RecallSafe m_RecallSafe;
    Isolate m_Isolate;
    GlobalPaste m_GlobalPaste;
    unsigned int m_Capacity = 0;
    std::unique_ptr<ISceneListImpl> m_Impl;
    unsigned int m_LastOperation = 0;        // 0 none, 1 recall, 2 store
    unsigned int m_LastFileOperation = 0;    // 0 none, 1 remove, 2 copy
    bool m_Editing = false;
    RecallUndoCacheForKR m_RecallUndo;
    // The container UUID of the file this list last moved into each undo
    // file (store, remove, copy); the banks of one folder share those files.
    std::vector<unsigned char> m_UndoUuid[3];
    kerr_t m_LastDirStatus = MMSFUNC_OK;
    std::string m_Unlisted;
    // The file each status row shows; empty for a cleared row, and no rows
    // before the whole status was first written.
    std::vector<std::string> m_StatusFiles;
    std::map<std::string, FileStamp> m_OwnFiles;
    uint32_t m_UnlistedMaxFiles = 0;
    uint64_t m_UnlistedMaxBytes = 0;

    friend class ExclusiveSceneList;
};

class ExclusiveSceneList : public SceneList, public ILibraryListObserver {
public:
    explicit ExclusiveSceneList(FW::WatchTrigger* trigger = nullptr) : SceneList(trigger) {}

    kerr_t initialize(const char* name, RecursiveMutex& mutex, FieldCollection& fields, MMS::IField* sourceField,
                      MMS::IField* settingsField, const char* directory, unsigned int capacity,
                      ILibraryListObserver* observer);
    kerr_t beginMutex() const;
    kerr_t endMutex() const;

    MMSFUNC_SCENE_LIST_OPERATION_OVERRIDES()
    unsigned int lastOperation() const override;
    kerr_t undoForRemove(bool checkOnly, unsigned int tag) override;
    kerr_t undoForCopy(bool checkOnly, unsigned int tag) override;
    unsigned int lastFileOperation() const override;
    MMSFUNC_SCENE_LIST_ACCESS_OVERRIDES()
    using SceneList::item;
    unsigned int size() const override;
    ListItemHandle lastSceneItem() const override;
    MMSFUNC_SCENE_LIST_CACHE_OVERRIDES()
    kerr_t clearGarbageFiles() override;
    kerr_t flushForConvert() override;

    kerr_t onSceneListOperated(ISceneList* list, const ListItemHandle& handle, LIBRARY_ACTION action,
                               unsigned int tag) override;
    kerr_t onLibraryListOperated(ILibraryList* list, const ListItemHandle& handle, LIBRARY_ACTION action,
                                 unsigned int tag) override;
    kerr_t onFileListOperated(IFileList* list, const ListItemHandle& handle, LIBRARY_ACTION action,
                              unsigned int tag) override;

private:
    RecursiveMutex* m_Mutex = nullptr;             // not owned
    ILibraryListObserver* m_OuterObserver = nullptr;    // not owned
};

}  // namespace MMSFUNC

#endif
