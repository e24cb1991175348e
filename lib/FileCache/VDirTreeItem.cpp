#include "FileCache/VDirTreeItem.h"

#include <limits.h>

#include "FileCache/fcache_status.h"
#include "fsw/fsw.h"

namespace FILECACHE {

namespace {

// The position of the "." that starts an extension; npos when there is none
// (a leading dot starts a hidden name, not an extension).
std::string::size_type extensionDot(const std::string& name) {
    const std::string::size_type p = name.rfind('.');
    return (p == std::string::npos || p == 0) ? std::string::npos : p;
}

}  // namespace

VDirTreeItem::VDirTreeItem(const VDirTreeItem& other)
    : m_path(other.m_path), m_type(other.m_type), m_name(other.m_name) {}

VDirTreeItem& VDirTreeItem::operator=(const VDirTreeItem& other) {
    if (this != &other) {
        if (m_accessor.isOpened()) (void)m_accessor.close();
        m_path = other.m_path;
        m_type = other.m_type;
        m_name = other.m_name;
    }
    return *this;
}

VDirTreeItem::~VDirTreeItem() {
    if (m_accessor.isOpened()) (void)m_accessor.close();
}

std::string VDirTreeItem::joinName(const std::string& folder, const std::string& name) {
    const std::string rest = name.compare(0, 2, "./") == 0 ? name.substr(2) : name;
    return folder.empty() ? rest : folder + "/" + rest;
}

bool VDirTreeItem::staysInFolder(const std::string& folder, const std::string& name) {
    char joined[PATH_MAX];
    return KLIB_SUCCEEDED(fsw_joinPath(joined, sizeof joined,
                                       folder.empty() ? "." : folder.c_str(), name.c_str()));
}

kerr_t VDirTreeItem::bind(const char* path, ItemType itemType, const char* name) {
    if (m_accessor.isOpened()) (void)m_accessor.close();
    if ((unsigned)itemType >= 3 || name == nullptr ||
        (itemType == ITEM_FILE && !FileAccessor::isFileNameValid(name))) {
        m_type = ITEM_NONE;
        return FCACHE_E_GENERAL;
    }
    m_path = path ? path : "";
    m_type = itemType;
    m_name = name;
    return FCACHE_OK;
}

kerr_t VDirTreeItem::initialize(const char* path, ItemType itemType, const char* name) {
    if (KLIB_FAILED(bind(path, itemType, name))) return FCACHE_E_GENERAL;

    const std::string full = fullPath();
    const std::string::size_type slash = full.rfind('/');
    if (slash != std::string::npos && slash > 0) (void)fsw_makeDir(full.substr(0, slash).c_str());
    if (itemType == ITEM_FILE && !FileAccessor::isExist(full.c_str())) {
        FileAccessor created;
        if (KLIB_SUCCEEDED(created.open(full.c_str(), FileAccessor::OPEN_APPEND)))
            (void)created.close();
    } else if (itemType == ITEM_DIRECTORY && !FileAccessor::isExist(full.c_str())) {
        (void)FileAccessor::makeDir(full.c_str());
    }
    return FCACHE_OK;
}

kerr_t VDirTreeItem::open(FileAccessor::OpenMode mode) {
    if (m_type != ITEM_FILE) return FCACHE_E_GENERAL;
    return m_accessor.open(fullPath().c_str(), mode);
}

kerr_t VDirTreeItem::close() {
    if (m_type != ITEM_FILE) return FCACHE_E_GENERAL;
    return m_accessor.close();
}

kerr_t VDirTreeItem::read(void* buffer, unsigned length, unsigned* outCount) {
    if (m_type != ITEM_FILE) return FCACHE_E_GENERAL;
    return m_accessor.read(buffer, length, outCount);
}

kerr_t VDirTreeItem::write(const void* buffer, unsigned length, unsigned* outCount) {
    if (m_type != ITEM_FILE) return FCACHE_E_GENERAL;
    return m_accessor.write(buffer, length, outCount);
}

kerr_t VDirTreeItem::seek(FileAccessor::SeekOrigin origin, int offset) {
    if (m_type != ITEM_FILE) return FCACHE_E_GENERAL;
    return m_accessor.seek(origin, offset);
}

unsigned VDirTreeItem::tell() {
    if (m_type != ITEM_FILE) return (unsigned)FCACHE_E_GENERAL;
    return m_accessor.tell();
}

kerr_t VDirTreeItem::remove(bool recursive) {
    if (m_type == ITEM_NONE) return FCACHE_E_GENERAL;
    return FileAccessor::remove(fullPath().c_str(), recursive);
}

kerr_t VDirTreeItem::rename(const char* newName) {
    if (newName == nullptr || m_type == ITEM_NONE || !staysInFolder(m_path, newName))
        return FCACHE_E_GENERAL;
    const kerr_t rc = FileAccessor::rename(fullPath().c_str(), joinName(m_path, newName).c_str());
    if (KLIB_FAILED(rc)) return FCACHE_E_GENERAL;
    m_name = newName;
    return rc;
}

kerr_t VDirTreeItem::copy(const char* newName) {
    if (newName == nullptr || m_type == ITEM_NONE || !staysInFolder(m_path, newName))
        return FCACHE_E_GENERAL;
    return FileAccessor::copy(fullPath().c_str(), joinName(m_path, newName).c_str());
}

kerr_t VDirTreeItem::setAttribute(bool readOnly, bool hidden, bool executable) {
    if (m_type == ITEM_NONE) return FCACHE_E_GENERAL;
    return FileAccessor::setAttribute(fullPath().c_str(), readOnly, hidden, executable);
}

kerr_t VDirTreeItem::refresh() { return FCACHE_OK; }

unsigned VDirTreeItem::size() const {
    if (m_type == ITEM_NONE) return 0;
    return FileAccessor::size(fullPath().c_str());
}

kerr_t VDirTreeItem::size64(uint64_t& size) const {
    size = 0;
    if (m_type == ITEM_NONE) return FCACHE_E_GENERAL;
    return FileAccessor::size64(fullPath().c_str(), size);
}

bool VDirTreeItem::isReadOnly() const {
    if (m_type == ITEM_NONE) return true;
    return FileAccessor::isReadOnly(fullPath().c_str());
}

bool VDirTreeItem::isHidden() const {
    if (m_type == ITEM_NONE) return false;
    return FileAccessor::isHidden(fullPath().c_str());
}

bool VDirTreeItem::isExecutable() const {
    if (m_type == ITEM_NONE) return false;
    return FileAccessor::isExecutable(fullPath().c_str());
}

kerr_t VDirTreeItem::dateTime(FileAccessor::DateTimeType type, FileAccessor::DateTime& result,
                              bool local) const {
    if (m_type == ITEM_NONE) return FCACHE_E_GENERAL;
    return FileAccessor::dateTime(fullPath().c_str(), type, result, local);
}

std::string VDirTreeItem::extension() const {
    if (m_type != ITEM_FILE) return std::string();
    const std::string::size_type p = extensionDot(m_name);
    return p == std::string::npos ? std::string() : m_name.substr(p + 1);
}

std::string VDirTreeItem::nameWithoutExtension() const {
    if (m_type != ITEM_FILE) return std::string();
    const std::string::size_type p = extensionDot(m_name);
    return p == std::string::npos ? m_name : m_name.substr(0, p);
}

// ---- the scoped opener ----

VDirTreeItemAutoOpenCloser::VDirTreeItemAutoOpenCloser(VDirTreeItem* item,
                                                       FileAccessor::OpenMode mode)
    : m_item(item) {
    if (m_item == nullptr) return;
    if (m_item->isOpened()) {
        m_alreadyOpen = true;
        return;
    }
    m_errCode = m_item->open(mode);
}

VDirTreeItemAutoOpenCloser::~VDirTreeItemAutoOpenCloser() {
    if (m_item != nullptr && !m_alreadyOpen) m_errCode = m_item->close();
}

}  // namespace FILECACHE
