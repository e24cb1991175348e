// The list of one storage folder, its current directory: folders, project
// files and other files. It moves between folders, makes and deletes
// folders, saves the current settings as a project file and loads one in
// full or in part, edits a project file's info, and renames, copies,
// deletes and protects entries. Changes made to the folder by others reach
// it through the virtual directory's watcher at cyclicCheck. Entries are
// named by slot handles; every operation reports to one observer.
//
// ExclusiveFileList is the same list guarded by a recursive mutex, held for
// a whole operation and from a successful beginEditPrm to endEditPrm.
//
// Names that callers type (a save's name, a new name, a folder, a file to
// copy) must be one plain entry of the folder; "." and ".." are folder
// entries that are never renamed, copied or removed.
#ifndef MMSFUNC_MMSF_FILELIST_H
#define MMSFUNC_MMSF_FILELIST_H

#include <memory>
#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "FileCache/VDir.h"
#include "MMSFunc/mmsf_LibraryObserver.h"
#include "MMSFunc/mmsf_ListItemHandle.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "klib/KVariant.h"

namespace FW {
class WatchTrigger;
}

namespace MMSFUNC {

class FieldCollection;
class LoadItemSelector;
class RecursiveMutex;

// Status codes of the file list.
enum : kerr_t {
    FILELIST_E_REFUSED = (kerr_t)0x80000001,     // full; a null list handed to the guarded list
    FILELIST_E_NO_LIST = (kerr_t)0x80000002,     // guarded list without a list, or initialised twice
    FILELIST_E_NO_MEMORY = (kerr_t)0x80000003,
    FILELIST_E_LIST_INIT = (kerr_t)0x80000008,   // the guarded list's own list failed to initialise
};

class IFileList {
public:
    enum ItemType : unsigned int { ITEM_OTHER = 0, ITEM_PROJECT = 1, ITEM_FOLDER = 2 };

    virtual ~IFileList() {}
    virtual std::string currentDir() const = 0;
    virtual kerr_t chDir(const char* directory, bool force) = 0;
    virtual kerr_t makeDir(const char* name) = 0;
    virtual kerr_t removeDir(const char* name, bool recursive) = 0;
    virtual kerr_t saveProject(ListItemHandle* newHandle, const ListItemHandle* replace, const char* name,
                               const char* comment, const char* owner, volatile bool* abortFlag,
                               FILECACHE::IMBDFObserver* progress, unsigned int source, unsigned int tag) = 0;
    virtual kerr_t saveProject(const char* directory, const char* name, const char* comment, const char* owner,
                               volatile bool* abortFlag, FILECACHE::IMBDFObserver* progress, unsigned int source,
                               unsigned int tag) = 0;
    virtual kerr_t load(const ListItemHandle& handle, volatile bool* abortFlag, const LoadItemSelector* loadSelector,
                        FILECACHE::IMBDFObserver* progress, unsigned int tag) = 0;
    virtual kerr_t load(const char* directory, const char* name, volatile bool* abortFlag,
                        const LoadItemSelector* loadSelector, FILECACHE::IMBDFObserver* progress,
                        unsigned int tag) = 0;
    virtual kerr_t beginEditPrm(const ListItemHandle& handle) = 0;
    virtual kerr_t endEditPrm(const ListItemHandle& handle, const char* newFileName) = 0;
    virtual kerr_t setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                              unsigned int indexCount, const KVariant& value, unsigned int source) = 0;
    virtual kerr_t setInfoStringPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                                    unsigned int indexCount, const char* text, unsigned int source) = 0;
    virtual kerr_t setAttribute(const ListItemHandle& handle, bool readOnly, bool hidden) = 0;
    virtual kerr_t getAttribute(const ListItemHandle& handle, bool& readOnly, bool& hidden) const = 0;
    virtual kerr_t copy(const char* directory, const char* name, ListItemHandle& newHandle, bool move) = 0;
    virtual kerr_t rename(const ListItemHandle& handle, const char* newName, ListItemHandle& newHandle) = 0;
    virtual kerr_t remove(const ListItemHandle& handle) = 0;
    virtual ItemType itemType(const ListItemHandle& handle) const = 0;
    virtual std::string fileName(const ListItemHandle& handle) const = 0;
    virtual kerr_t dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& out,
                            bool local) const = 0;
    virtual kerr_t getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                              unsigned int indexCount, KVariant& value, unsigned int source) const = 0;
    virtual bool isDirty(const ListItemHandle& handle, unsigned int option, bool clear) = 0;
    virtual bool isValid(const ListItemHandle& handle) const = 0;
    virtual ListItemHandle item(unsigned int index) const = 0;
    virtual ListItemHandle item(const char* name) const = 0;
    virtual unsigned int size() const = 0;
    virtual ListItemHandle lastFileItem() const = 0;
    virtual kerr_t refresh() = 0;
    virtual kerr_t cyclicCheck(unsigned int option) = 0;
};

// The overrides the list and its guarded list both declare (their
// other declarations stay in place beside these).
#define MMSFUNC_FILE_LIST_OVERRIDES()                                                                                  \
    std::string currentDir() const override;                                                                           \
    kerr_t chDir(const char* directory, bool force) override;                                                          \
    kerr_t makeDir(const char* name) override;                                                                         \
    kerr_t removeDir(const char* name, bool recursive) override;                                                       \
    kerr_t saveProject(ListItemHandle* newHandle, const ListItemHandle* replace, const char* name,                     \
                       const char* comment, const char* owner, volatile bool* abortFlag,                               \
                       FILECACHE::IMBDFObserver* progress, unsigned int source, unsigned int tag) override;            \
    kerr_t saveProject(const char* directory, const char* name, const char* comment, const char* owner,                \
                       volatile bool* abortFlag, FILECACHE::IMBDFObserver* progress, unsigned int source,              \
                       unsigned int tag) override;                                                                     \
    kerr_t load(const ListItemHandle& handle, volatile bool* abortFlag, const LoadItemSelector* loadSelector,          \
                FILECACHE::IMBDFObserver* progress, unsigned int tag) override;                                        \
    kerr_t load(const char* directory, const char* name, volatile bool* abortFlag,                                     \
                const LoadItemSelector* loadSelector, FILECACHE::IMBDFObserver* progress,                              \
                unsigned int tag) override;                                                                            \
    kerr_t beginEditPrm(const ListItemHandle& handle) override;                                                        \
    kerr_t endEditPrm(const ListItemHandle& handle, const char* newFileName) override;                                 \
    kerr_t setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,                  \
                      unsigned int indexCount, const KVariant& value, unsigned int source) override;                   \
    kerr_t setInfoStringPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,            \
                            unsigned int indexCount, const char* text, unsigned int source) override;                  \
    kerr_t setAttribute(const ListItemHandle& handle, bool readOnly, bool hidden) override;                            \
    kerr_t getAttribute(const ListItemHandle& handle, bool& readOnly, bool& hidden) const override;                    \
    kerr_t copy(const char* directory, const char* name, ListItemHandle& newHandle, bool move) override;               \
    kerr_t rename(const ListItemHandle& handle, const char* newName, ListItemHandle& newHandle) override;              \
    kerr_t remove(const ListItemHandle& handle) override;                                                              \
    ItemType itemType(const ListItemHandle& handle) const override;                                                    \
    std::string fileName(const ListItemHandle& handle) const override;                                                 \
    kerr_t dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& out, bool local) const override;  \
    kerr_t getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,                  \
                      unsigned int indexCount, KVariant& value, unsigned int source) const override;                   \
    bool isDirty(const ListItemHandle& handle, unsigned int option, bool clear) override;                              \
    bool isValid(const ListItemHandle& handle) const override;                                                         \
    ListItemHandle item(unsigned int index) const override;                                                            \
    ListItemHandle item(const char* name) const override;

class FileList : public IFileList, public FILECACHE::IVDirTreeCallback, public ILibraryActionObserver {
public:
    struct FileItem {
        ItemType type = ITEM_OTHER;
        std::string name;
        FILECACHE::FileAccessor::DateTime timeStamp = {2000, 1, 1, 0, 0, 0};
        bool readOnly = false;
        bool hidden = false;
        std::unique_ptr<ProjectFile> projectFile;    // project files only

        // A type above 2, or attributes that cannot be read: 0x80000000.
        kerr_t set(ItemType itemType, const std::string& directory, const std::string& itemName,
                   ProjectFile* project);
    };

    // Watches its folder through inotify, or through the given trigger
    // (taken over).
    explicit FileList(FW::WatchTrigger* trigger = nullptr);
    ~FileList() override;
    FileList(const FileList&) = delete;
    FileList& operator=(const FileList&) = delete;

    kerr_t initialize(const char* name, FieldCollection& fields, const char* directory, unsigned int capacity,
                      bool showHidden, ILibraryListObserver* observer);

    MMSFUNC_FILE_LIST_OVERRIDES()
    unsigned int size() const override { return (unsigned int)m_Items.size(); }
    ListItemHandle lastFileItem() const override { return m_LastFile; }
    kerr_t refresh() override;
    kerr_t cyclicCheck(unsigned int option) override;

    void onDirStatusChanged(ChangeReason reason, const char* name) override;
    kerr_t notifyLibraryAction(const char* fileName, LIBRARY_ACTION action, unsigned int tag) override;

    unsigned int itemNum() const;
    std::string getFullPath(const FileItem* entry) const;
    bool isSameFileNameExistWithExt(const std::string& name) const;
    kerr_t deleteItem(FileItem* entry);
    unsigned int capacity() const { return m_Capacity; }

    // Whether the extension names a project file ("rv8f", "krf", any case).
    static bool isProjectFileName(const std::string& name);

protected:
    FileItem* lookUp(const ListItemHandle& handle) const;
    unsigned int findByName(const std::string& name) const;
    FileItem* makeItem(const FILECACHE::VDirTreeItem* entry);
    unsigned int addItem(FileItem* entry);
    // The clash rule; a name that only except has counts as free.
    kerr_t correctFileName(std::string& name, const std::string& except) const;

private:
    kerr_t dirStatusChanged(ChangeReason reason, const char* name);
    void destroyItems();
    void rescan();
    const FILECACHE::VDirTreeItem* findEntry(const std::string& name) const;

    FieldCollection* m_Fields = nullptr;    // not owned
    std::unique_ptr<FILECACHE::VDir> m_Dir;
    std::vector<FileItem*> m_Items;         // owned; null for an empty slot
    ILibraryListObserver* m_Observer = nullptr;    // not owned
    ListItemHandle m_LastFile;
    unsigned int m_Capacity = 0;
    bool m_ShowHidden = false;
};

class ExclusiveFileList : public IFileList, public ILibraryListObserver {
public:
    // The trigger (taken over) is for the list that initialize makes.
    explicit ExclusiveFileList(FW::WatchTrigger* trigger = nullptr) : m_Trigger(trigger) {}
    ~ExclusiveFileList() override;
    ExclusiveFileList(const ExclusiveFileList&) = delete;
    ExclusiveFileList& operator=(const ExclusiveFileList&) = delete;

    // Borrows the list.
    kerr_t initialize(FileList* list, RecursiveMutex& mutex);
    // Makes and owns its list, which reports through this guarded list.
    kerr_t initialize(const char* name, RecursiveMutex& mutex, FieldCollection& fields, const char* directory,
                      unsigned int capacity, bool showHidden, ILibraryListObserver* observer);
    kerr_t beginMutex() const;
    kerr_t endMutex() const;
    FileList* list() const { return m_List; }

    // beginEditPrm keeps the mutex on success, for the writes up to
    // endEditPrm, which gives that hold back.
    MMSFUNC_FILE_LIST_OVERRIDES()
    unsigned int size() const override;
    ListItemHandle lastFileItem() const override;
    kerr_t refresh() override;
    kerr_t cyclicCheck(unsigned int option) override;

    kerr_t onSceneListOperated(ISceneList* list, const ListItemHandle& handle, LIBRARY_ACTION action,
                               unsigned int tag) override;
    kerr_t onLibraryListOperated(ILibraryList* list, const ListItemHandle& handle, LIBRARY_ACTION action,
                                 unsigned int tag) override;
    kerr_t onFileListOperated(IFileList* list, const ListItemHandle& handle, LIBRARY_ACTION action,
                              unsigned int tag) override;

private:
    FW::WatchTrigger* m_Trigger;    // owned until a list takes it
    RecursiveMutex* m_Mutex = nullptr;             // not owned
    FileList* m_List = nullptr;
    bool m_Owned = false;
    ILibraryListObserver* m_OuterObserver = nullptr;    // not owned
};

}  // namespace MMSFUNC

#endif
