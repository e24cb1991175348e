// The list of one library folder: one item per library file, named by slot
// handles, stored, recalled, copied, moved and removed through the item
// cores, kept in step with changes that others make to the folder, and
// reported to one observer. ExclusiveLibraryList is the form guarded by a
// recursive mutex (one mutex may guard several lists).
#ifndef MMSFUNC_MMSF_LIBRARYLIST_H
#define MMSFUNC_MMSF_LIBRARYLIST_H

#include <memory>
#include <string>
#include <vector>

#include "FileCache/VDir.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/mmsf_LibraryItem.h"
#include "MMSFunc/mmsf_LibraryObserver.h"
#include "MMSFunc/mmsf_ListItemHandle.h"

namespace FW {
class WatchTrigger;
}

namespace MMSFUNC {

class FieldCollection;
class RecursiveMutex;

// Status codes of the lists and the library item cores.
enum : kerr_t {
    LIST_E_REFUSED = (kerr_t)0x80000001,     // not operatable, full, or not initialised
    LIST_E_NO_OBJECT = (kerr_t)0x80000002,   // guarded list without mutex; core not initialised
    LIST_E_NO_MEMORY = (kerr_t)0x80000003,   // no item core could be made
    LIST_E_PROTECTED = (kerr_t)0x80000007,
    LIST_E_NO_CORE = (kerr_t)0x80000008,
};

class ILibraryList {
public:
    virtual ~ILibraryList() {}
    virtual kerr_t store(ListItemHandle* newHandle, const ListItemHandle* replace, const char* chType,
                         unsigned int ch, const char* title, const char* comment, const char* category,
                         const char* ownerName, unsigned int infoTag, unsigned int tag) = 0;
    virtual kerr_t recall(const ListItemHandle& handle, const char* chType, unsigned int ch,
                          const char* libType, unsigned int tag) = 0;
    virtual kerr_t refreshRecallSafeCache() = 0;
    virtual kerr_t beginEditPrm(const ListItemHandle& handle) = 0;
    virtual kerr_t endEditPrm(const ListItemHandle& handle) = 0;
    virtual kerr_t setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                              unsigned int indexCount, const KVariant& value, unsigned int infoTag) = 0;
    virtual kerr_t setInfoStringPrm(const ListItemHandle& handle, const char* address,
                                    const unsigned int* indices, unsigned int indexCount, const char* text,
                                    unsigned int infoTag) = 0;
    virtual kerr_t copy(ILibraryList& source, const ListItemHandle& sourceHandle, ListItemHandle& newHandle,
                        bool move) = 0;
    virtual kerr_t remove(const ListItemHandle& handle) = 0;
    virtual std::string fileName(const ListItemHandle& handle) const = 0;
    virtual kerr_t dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& result,
                            bool local) const = 0;
    virtual kerr_t getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                              unsigned int indexCount, KVariant& value, unsigned int infoTag) const = 0;
    virtual bool isDirty(const ListItemHandle& handle, unsigned int option, bool clear) = 0;
    virtual bool isValid(const ListItemHandle& handle) const = 0;
    virtual std::string currentDir() const = 0;
    virtual ListItemHandle item(unsigned int index) const = 0;
    virtual unsigned int size() const = 0;
    virtual unsigned int itemNum() const = 0;
    virtual ListItemHandle lastLibraryItem() const = 0;
    virtual kerr_t refresh() = 0;
    virtual kerr_t cyclicCheck(unsigned int option) = 0;
    virtual kerr_t startCheck() = 0;
    virtual kerr_t stopCheck() = 0;
    virtual kerr_t clearAllItems() = 0;
    virtual bool isOperatable() const = 0;
    virtual kerr_t flushForConvert() = 0;
};

// The overrides the list and its guarded list both declare (their
// other declarations stay in place beside these).
#define MMSFUNC_LIBRARY_LIST_OVERRIDES()                                                                         \
    kerr_t store(ListItemHandle* newHandle, const ListItemHandle* replace, const char* chType, unsigned int ch,  \
                 const char* title, const char* comment, const char* category, const char* ownerName,            \
                 unsigned int infoTag, unsigned int tag) override;                                               \
    kerr_t recall(const ListItemHandle& handle, const char* chType, unsigned int ch, const char* libType,        \
                  unsigned int tag) override;                                                                    \
    kerr_t refreshRecallSafeCache() override;                                                                    \
    kerr_t beginEditPrm(const ListItemHandle& handle) override;                                                  \
    kerr_t endEditPrm(const ListItemHandle& handle) override;                                                    \
    kerr_t setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,            \
                      unsigned int indexCount, const KVariant& value, unsigned int infoTag) override;            \
    kerr_t setInfoStringPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,      \
                            unsigned int indexCount, const char* text, unsigned int infoTag) override;           \
    kerr_t copy(ILibraryList& source, const ListItemHandle& sourceHandle, ListItemHandle& newHandle,             \
                bool move) override;                                                                             \
    kerr_t remove(const ListItemHandle& handle) override;                                                        \
    std::string fileName(const ListItemHandle& handle) const override;                                           \
    kerr_t dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& result,                     \
                    bool local) const override;                                                                  \
    kerr_t getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,            \
                      unsigned int indexCount, KVariant& value, unsigned int infoTag) const override;            \
    bool isDirty(const ListItemHandle& handle, unsigned int option, bool clear) override;                        \
    bool isValid(const ListItemHandle& handle) const override;                                                   \
    std::string currentDir() const override;                                                                     \
    ListItemHandle item(unsigned int index) const override;

class LibraryList : public ILibraryList, public FILECACHE::IVDirTreeCallback, public ILibraryActionObserver {
public:
    static const char* const EXTENSION;       // "rv8p"
    static const char* const EXTENSION_KR;    // "krp", converted only

    // Watches its folder through inotify, or through the given trigger
    // (taken over).
    explicit LibraryList(FW::WatchTrigger* trigger = nullptr);
    ~LibraryList() override;
    LibraryList(const LibraryList&) = delete;
    LibraryList& operator=(const LibraryList&) = delete;

    kerr_t initialize(const char* name, FieldCollection& fields, const char* directory, unsigned int capacity,
                      ILibraryListObserver* observer);
    // The same set-up, then converts every library file of the folder, the
    // older family's included, instead of loading it.
    kerr_t convert(const char* name, FieldCollection& fields, const char* directory, unsigned int capacity,
                   ILibraryListObserver* observer, ILibraryProgress* progress);

    MMSFUNC_LIBRARY_LIST_OVERRIDES()
    unsigned int size() const override { return (unsigned int)m_Items.size(); }
    unsigned int itemNum() const override;
    ListItemHandle lastLibraryItem() const override { return m_LastItem; }
    kerr_t refresh() override;
    kerr_t cyclicCheck(unsigned int option) override;
    kerr_t startCheck() override;
    kerr_t stopCheck() override;
    kerr_t clearAllItems() override;
    bool isOperatable() const override { return true; }
    kerr_t flushForConvert() override;

    void onDirStatusChanged(ChangeReason reason, const char* fileName) override;
    kerr_t notifyLibraryAction(const char* fileName, LIBRARY_ACTION action, unsigned int tag) override;

    // The status of the last directory change applied (0 or a failure).
    kerr_t lastDirStatus() const { return m_LastDirStatus; }
    unsigned int capacity() const { return m_Capacity; }

protected:
    // The item a handle names, or null.
    LibraryItem* lookUp(const ListItemHandle& handle) const;
    // The slot of the first item of that file name; INDEX_NONE when none.
    unsigned int findByName(const std::string& fileName) const;
    kerr_t makeFileName(std::string& name) const;
    kerr_t correctFileName(std::string& name) const;
    bool isSameFileNameExistWithExt(const std::string& name) const;
    // Puts the item into the first empty slot (or appends it); its slot.
    unsigned int addItem(LibraryItem* item);
    kerr_t setUp(const char* name, FieldCollection& fields, const char* directory, unsigned int capacity,
                 ILibraryListObserver* observer);
    LibraryItem* newItem(kerr_t& status);
    void destroyItems();
    kerr_t rescan();

private:
    kerr_t dirStatusChanged(ChangeReason reason, const char* fileName);

    FieldCollection* m_Fields = nullptr;    // not owned
    std::unique_ptr<FILECACHE::VDir> m_Dir;
    std::vector<LibraryItem*> m_Items;      // owned; null for an empty slot
    ListItemHandle m_LastItem;
    ILibraryListObserver* m_Observer = nullptr;    // not owned
    RecallSafe m_RecallSafe;
    unsigned int m_Capacity = 0;
    kerr_t m_LastDirStatus = MMSFUNC_OK;
};

class ExclusiveLibraryList : public LibraryList, public ILibraryListObserver {
public:
    explicit ExclusiveLibraryList(FW::WatchTrigger* trigger = nullptr) : LibraryList(trigger) {}

    kerr_t initialize(const char* name, RecursiveMutex& mutex, FieldCollection& fields, const char* directory,
                      unsigned int capacity, ILibraryListObserver* observer);
    kerr_t beginMutex() const;
    kerr_t endMutex() const;

    // beginEditPrm keeps the mutex on success, for the writes up to
    // endEditPrm, which gives that hold back.
    MMSFUNC_LIBRARY_LIST_OVERRIDES()
    unsigned int size() const override;
    unsigned int itemNum() const override;
    ListItemHandle lastLibraryItem() const override;
    kerr_t refresh() override;
    kerr_t cyclicCheck(unsigned int option) override;
    kerr_t startCheck() override;
    kerr_t stopCheck() override;
    kerr_t clearAllItems() override;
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
