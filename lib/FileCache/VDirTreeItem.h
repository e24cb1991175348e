// One file or directory known by its folder and its name. The item turns the
// two into a full path and forwards every file operation to a file accessor
// and the static path operations. A name may itself hold slashes, so a whole
// path can be given as the name with an empty folder.
#ifndef FILECACHE_VDIRTREEITEM_H
#define FILECACHE_VDIRTREEITEM_H

#include <string>

#include "FileCache/FileAccessor.h"
#include "klib/klib_status.h"

namespace FILECACHE {

class VDirTreeItem {
public:
    enum ItemType : unsigned { ITEM_NONE = 0, ITEM_FILE = 1, ITEM_DIRECTORY = 2 };

    VDirTreeItem() = default;
    // Copies folder, type and name; the copy is never open.
    VDirTreeItem(const VDirTreeItem& other);
    VDirTreeItem& operator=(const VDirTreeItem& other);
    virtual ~VDirTreeItem();

    // Binds the item and creates a missing file (type 1) or directory (type 2)
    // with its parent folders. Refused (type 0) for a type of 3 or more, no
    // name, or a file name that the file-name check refuses.
    virtual kerr_t initialize(const char* path, ItemType itemType, const char* name);
    // Binds the item as initialize does and makes nothing on the disk: for
    // what a listing found there, which may have gone by now (a file made
    // again would be an empty one nobody owns).
    kerr_t bind(const char* path, ItemType itemType, const char* name);
    virtual kerr_t open(FileAccessor::OpenMode mode);
    virtual kerr_t close();
    virtual kerr_t read(void* buffer, unsigned length, unsigned* outCount);
    virtual kerr_t write(const void* buffer, unsigned length, unsigned* outCount);
    virtual kerr_t seek(FileAccessor::SeekOrigin origin, int offset);
    // The position; 0x80000000 for an item that is not a file.
    virtual unsigned tell();
    virtual kerr_t remove(bool recursive);
    // The new name is placed in the item's folder; a name that would lead out
    // of it (absolute, "..", a link out) is refused.
    virtual kerr_t rename(const char* newName);
    virtual kerr_t copy(const char* newName);
    virtual kerr_t setAttribute(bool readOnly, bool hidden, bool executable);
    // Re-reads what a derived item keeps of the file; nothing here.
    virtual kerr_t refresh();

    const std::string& name() const { return m_name; }
    void path(std::string& out) const { out = m_path; }
    void pathAndName(std::string& out) const { out = fullPath(); }
    ItemType itemType() const { return m_type; }
    bool isFile() const { return m_type == ITEM_FILE; }
    bool isDir() const { return m_type == ITEM_DIRECTORY; }

    // 0 when the size cannot be had, also for a file of 4 GiB or more.
    unsigned size() const;
    // The whole size with the wrapper's result code; what reads the file
    // decides with this.
    kerr_t size64(uint64_t& size) const;
    bool isReadOnly() const;
    bool isHidden() const;
    bool isExecutable() const;
    kerr_t dateTime(FileAccessor::DateTimeType type, FileAccessor::DateTime& result,
                    bool local) const;
    bool isOpened() const { return m_type == ITEM_FILE && m_accessor.isOpened(); }
    bool isCached() const { return false; }
    std::string extension() const;
    std::string nameWithoutExtension() const;

    // folder + "/" + name, without the "/" for an empty folder, and without a
    // leading "./" of the name (dropped once).
    static std::string joinName(const std::string& folder, const std::string& name);
    // Whether name, taken below folder ("" the current folder), stays inside
    // it: not absolute, no "..", no link leading out. The guard logs what it
    // refuses.
    static bool staysInFolder(const std::string& folder, const std::string& name);

protected:
    FileAccessor& accessor() { return m_accessor; }
    // The path every file operation works on: folder and name joined.
    std::string fullPath() const { return joinName(m_path, m_name); }

private:
    std::string m_path;
    ItemType m_type = ITEM_NONE;
    std::string m_name;
    FileAccessor m_accessor;
};

// Opens an item for the length of one operation. An item that its caller had
// already opened is neither reopened nor closed.
class VDirTreeItemAutoOpenCloser {
public:
    VDirTreeItemAutoOpenCloser(VDirTreeItem* item, FileAccessor::OpenMode mode);
    ~VDirTreeItemAutoOpenCloser();
    VDirTreeItemAutoOpenCloser(const VDirTreeItemAutoOpenCloser&) = delete;
    VDirTreeItemAutoOpenCloser& operator=(const VDirTreeItemAutoOpenCloser&) = delete;

    kerr_t errCode() const { return m_errCode; }
    bool wasAlreadyOpen() const { return m_alreadyOpen; }

private:
    bool m_alreadyOpen = false;
    VDirTreeItem* m_item = nullptr;
    kerr_t m_errCode = 0;
};

}  // namespace FILECACHE

#endif
