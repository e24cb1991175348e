// The list behind the storage page's file browser: the folders, project
// files and other files of the storage's current folder, read from the
// process-wide file store. Hidden entries and names beginning with "." are
// kept apart (never shown, sorted or selected; only looked up). Saves,
// loads and folder changes go to the "DeviceControl" thread as commands;
// a success only means the command was queued. The class-level operations
// work without an instance. GUI thread only; each file store call holds
// the store's own mutex, so another thread may change the folder between
// two calls of one reload, which then skips what it cannot read.
#ifndef ORVANEGUI_COMMON_FILEITEMCACHELIST_H
#define ORVANEGUI_COMMON_FILEITEMCACHELIST_H

#include <stdint.h>

#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneGUI/Common/ItemCacheListT.h"
#include "OrvaneGUI/Common/ListMetaTypes.h"

namespace MMSFUNC {
class IFileList;
class LoadItemSelectorForKR;
}  // namespace MMSFUNC

namespace ORVANE {

class FileItemCache : public ItemCache {
public:
    enum TypeNum : int32_t { type_directory = 0, type_project = 1, type_other = 2 };

    explicit FileItemCache(ItemCacheListBase* list = nullptr)
        : ItemCache(list), displayName("", 1), fileName("", 1), comment("", 1), dateTimeText("", 1) {}

    bool isValid() const override { return handle.isValid(); }

    KVariant displayName;
    KVariant fileName;
    KVariant comment;
    TypeNum type = type_other;
    bool hidden = false;
    KVariant dateTimeText;
    uint32_t protect = 0;
    MMSFUNC::ListItemHandle handle;
};

class FileItemCacheList : public ItemCacheListT<FileItemCache>, public QObject {
public:
    enum SortModeEnum : uint32_t {
        SORT_TYPE = 1,
        SORT_NAME = 2,
        SORT_COMMENT = 3,
        SORT_TIMESTAMP = 4,
        SORT_PROTECT = 5,
    };
    static constexpr uint32_t kSortHistoryMax = 5;

    FileItemCacheList(QObject* parent, uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType);
    ~FileItemCacheList() override;

    // The process-wide file store; null while there is none.
    static MMSFUNC::IFileList* fileList();

    // Folder state.
    kerr_t setMounted(bool mounted);
    bool isMounted() const { return m_Mounted; }
    // Queues the change; refuses a path that climbs out through "..".
    kerr_t changeCurrentDir(const char* path);
    KVariant actualCurrentDir() const;
    const KVariant& currentDir() const { return m_CurrentDir; }
    kerr_t updateCurrentDir();
    bool isRootDir() const;
    bool isCurrentDir(const char* name) const;
    bool isParentDir(const char* name) const;
    const QString& rootDir() const { return m_RootDir; }
    static bool isStartFromDot(const char* name);
    // Empty and "." parts go; ".." parts stay.
    static QString formatPath(QString path);
    static kerr_t splitString(QStringList& out, const QString& text, const QString& delimiter);
    // One entry of a folder: not empty, no "/", neither "." nor "..".
    static bool isPlainName(const char* name);

    // Listing and lookup.
    kerr_t reload(MMSFUNC::ListItemHandle& firstNew);
    // The same over the given store (the process-wide one above).
    kerr_t reload(const MMSFUNC::IFileList& list, MMSFUNC::ListItemHandle& firstNew);
    bool isExist(const char* name, FileItemCache::TypeNum type, FileItemCache& out) const;
    static bool isExist(const char* name, FileItemCache::TypeNum type, MMSFUNC::ListItemHandle& out,
                        bool* protect = nullptr);
    static KVariant makeUniqueID(const MMSFUNC::ListItemHandle& handle);
    static KVariant makeUniqueID(const FileItemCache& item) { return makeUniqueID(item.handle); }
    const std::vector<FileItemCache>& hiddenItems() const { return m_HiddenItems; }

    // Project files.
    static kerr_t save(const char* name, const char* comment);
    static kerr_t update(const MMSFUNC::ListItemHandle& handle, const char* name, const char* comment);
    static kerr_t changeNameComment(const MMSFUNC::ListItemHandle& handle, const char* name, const char* comment);
    static kerr_t load(const FileItemCache& item, const MMSFUNC::LoadItemSelectorForKR* selector);
    kerr_t load(uint32_t index, const MMSFUNC::LoadItemSelectorForKR* selector) const;

    // Other file store operations.
    static kerr_t rename(const MMSFUNC::ListItemHandle& handle, const char* newName);
    static kerr_t makeDir(const char* name);
    kerr_t changeProtect(uint32_t index, bool protect);
    static kerr_t remove(const FileItemCache& item);

    uint32_t sortHistoryLimit() const override { return kSortHistoryMax; }
    int32_t sortCore(uint32_t mode, bool reverse, const FileItemCache& a, const FileItemCache& b,
                     bool primary) const override;
    uint32_t getSortModeEnum() const;

private:
    void clearEntries();

    KVariant m_CurrentDir;
    std::vector<FileItemCache> m_HiddenItems;
    bool m_Mounted = false;
    QString m_RootDir;
};

}  // namespace ORVANE

Q_DECLARE_METATYPE(ORVANE::FileItemCache)

#endif
