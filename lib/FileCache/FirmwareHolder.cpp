#include "FileCache/FirmwareHolder.h"

#include <new>

#include "FileCache/VDir.h"
#include "FileCache/fcache_status.h"
#include "klib/klib_cfg.h"
#include "klib/klib_version.h"

namespace FILECACHE {

FirmwareHolder::~FirmwareHolder() { releaseImage(); }

void FirmwareHolder::releaseImage() {
    delete[] m_image;
    m_image = nullptr;
    m_size = 0;
}

bool FirmwareHolder::versionFromName(const std::string& name, const std::string& prefix,
                                     unsigned* code) {
    const std::string::size_type dot = name.find('.');
    if (dot == std::string::npos || dot < prefix.size()) return false;
    const std::string text = name.substr(prefix.size(), dot - prefix.size());
    if (text.size() < 4) return false;
    unsigned kind;
    switch (text[0]) {
    case 'V': case 'v': kind = 1; break;
    case 'R': case 'r': kind = 0; break;
    default: return false;
    }
    // Any byte is taken as a digit here; the encoder refuses what is out of
    // range.
    const unsigned major = (unsigned)((int)(unsigned char)text[1] - '0');
    const unsigned minor = (unsigned)((int)(unsigned char)text[2] - '0');
    const unsigned sub = (unsigned)((int)(unsigned char)text[3] - '0');
    const int letter = text.size() >= 5 ? (unsigned char)text[4] : 'a';
    unsigned value = 0;
    if (KLIB_FAILED(klib_encodeVersion(&value, kind, major, minor, sub, letter))) return false;
    if (code) *code = value;
    return true;
}

kerr_t FirmwareHolder::load(const char* folder, const char* prefix, const char* extension) {
    (void)clear(false);
    const std::string start = prefix ? prefix : "";
    std::string pattern = start + "*";
    if (extension != nullptr && extension[0] != '\0') pattern += std::string(".") + extension;
    const char* where = folder ? folder : ".";

    unsigned code = 0;
    {
        VDir view(true);
        (void)view.setBasePath(where, 100);
        (void)view.sort(false);
        VDir::iterator it = view.find(VDir::FIND_FILE, pattern.c_str());
        for (; it != view.end(); it = view.findNext(VDir::FIND_FILE, pattern.c_str(), it))
            if (versionFromName((*it)->name(), start, &code)) break;
        if (it == view.end()) {
            K_LOG("[i] FirmwareHolder::load - firmware not found in [%s]!\n", where);
            return FCACHE_E_GENERAL;
        }
        m_item = **it;
    }
    m_version = code;

    if (KLIB_FAILED(m_item.open(FileAccessor::OPEN_READ))) {
        K_LOG("[E] FirmwareHolder::load - cannot open the firmware file [%s]!\n", fileName().c_str());
        (void)clear(false);
        return FCACHE_OK;
    }
    uint64_t whole = 0;
    if (KLIB_SUCCEEDED(m_item.size64(whole)) && whole > 0xFFFFFFFFull) {
        // Its low 32 bits would load as a shorter, cut image.
        K_LOG("[E] FirmwareHolder::load - the firmware file is too large [%s]!\n",
              fileName().c_str());
        (void)clear(false);
        return FCACHE_OK;
    }
    const unsigned total = (unsigned)whole;
    if (total == 0) {
        // The name and version stay; no image is held.
        K_LOG("[E] FirmwareHolder::load - cannot open the firmware file [%s]!\n", fileName().c_str());
        (void)m_item.close();
        return FCACHE_OK;
    }
    unsigned char* image = new (std::nothrow) unsigned char[total];
    if (image == nullptr) {
        K_DBGBRK();
        (void)clear(false);
        return FCACHE_OK;
    }
    unsigned done = 0;
    while (done < total) {
        unsigned got = 0;
        const kerr_t rc = m_item.read(image + done, total - done, &got);
        if (KLIB_FAILED(rc) || got == 0) break;
        done += got;
    }
    if (done < total) {
        K_LOG("[E] FirmwareHolder::load - cannot read the firmware file [%s]!\n", fileName().c_str());
        delete[] image;
        (void)clear(false);
        return FCACHE_OK;
    }
    m_image = image;
    m_size = total;
    if (KLIB_FAILED(m_item.close())) {
        K_LOG("[E] FirmwareHolder::load - cannot close the firmware file [%s]!\n", fileName().c_str());
        (void)clear(false);
        return FCACHE_OK;
    }
    return FCACHE_OK;
}

kerr_t FirmwareHolder::clear(bool removeFile) {
    if (m_item.isOpened()) (void)m_item.close();
    if (removeFile && m_item.itemType() != VDirTreeItem::ITEM_NONE) (void)m_item.remove(true);
    // The item goes with the image, so that a later clear(true) cannot
    // delete a file the holder no longer holds.
    m_item = VDirTreeItem();
    m_version = 0;
    releaseImage();
    return FCACHE_OK;
}

bool FirmwareHolder::isValid(kerr_t* errorOut) const {
    if (m_image != nullptr && m_size != 0) return true;
    if (errorOut) *errorOut = FCACHE_E_ACCESS;
    return false;
}

}  // namespace FILECACHE
