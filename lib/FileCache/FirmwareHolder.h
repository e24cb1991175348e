// Finds the newest firmware image file of a name prefix in a folder, reads it
// whole into memory and keeps it with its file name and packed version.
//
// A name gives its version from just after the prefix up to its first ".":
// a kind letter (V or R, either case), major, minor and sub as one digit
// each, and an optional letter ("a" when absent), so P_V130a.bin is V1.30a.
// Names are tried in falling byte order and the first with a version wins.
#ifndef FILECACHE_FIRMWAREHOLDER_H
#define FILECACHE_FIRMWAREHOLDER_H

#include <string>

#include "FileCache/VDirTreeItem.h"
#include "klib/klib_status.h"

namespace FILECACHE {

class FirmwareHolder {
public:
    FirmwareHolder() = default;
    virtual ~FirmwareHolder();
    FirmwareHolder(const FirmwareHolder&) = delete;
    FirmwareHolder& operator=(const FirmwareHolder&) = delete;

    // 0x80000000 when no file qualifies; otherwise 0, also when reading the
    // chosen file failed afterwards (isValid tells).
    virtual kerr_t load(const char* folder, const char* prefix, const char* extension);
    // With removeFile, the image file is deleted from the disk first. 0.
    virtual kerr_t clear(bool removeFile);
    // An image is held; otherwise false and 0x80000004 through errorOut.
    virtual bool isValid(kerr_t* errorOut) const;

    const std::string& fileName() const { return m_item.name(); }
    unsigned version() const { return m_version; }
    const unsigned char* pointer() const { return m_image; }
    unsigned size() const { return m_size; }

    // The packed version code a file name gives after prefix; false when it
    // gives none.
    static bool versionFromName(const std::string& name, const std::string& prefix,
                                unsigned* code);

private:
    void releaseImage();

    unsigned m_version = 0;
    unsigned char* m_image = nullptr;
    unsigned m_size = 0;
    VDirTreeItem m_item;    // the file held; its name is the file name
};

}  // namespace FILECACHE

#endif
