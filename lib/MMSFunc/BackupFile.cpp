/*
 * Saves the fields of one backup mode into a container file and restores them from it, with one
 * FieldCache per field of the collection as the intermediate image. An export captures every field
 * of the mode, lets the adjuster edit the images, packs them as blocks tagged with the field's
 * short name and writes the file last. An import goes the other way: it checks the container,
 * matches blocks to fields by that tag and recalls each image into the live field. initialize must
 * come first, as it binds the collection and sizes the cache list.
 */
#include "MMSFunc/BackupFile.h"

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "fsw/fsw.h"
#include "TMS/AbstractMessage.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

const char kBackupFileType[] = "Backup";
constexpr kerr_t kUnreadable = (kerr_t)0x8000000b;

}  // namespace

BackupFile::BackupFile() : m_Mode(BACKUP_MODE_NONE), m_Collection(nullptr) { (void)MBDFMMSFieldBlock::useThisBlock(); }

BackupFile::~BackupFile() {}

kerr_t BackupFile::initialize(BackupMode mode, FieldCollection& collection, const char* directory) {
    if (mode == BACKUP_MODE_NONE) return MMSFUNC_E_GENERAL;
    m_Mode = mode;
    // Only the address is kept, so the collection must outlive this object.
    m_Collection = &collection;
    m_Directory = directory != nullptr ? directory : "";
    // There is one cache for every field, whatever its mode, so that an index means the same field
    // in m_Caches and in the collection.
    m_Caches.assign(collection.fieldNum(), FieldCache());
    // The backups hold the stored forms of the passwords and the PIN: their
    // folder and files are the owner's only, those of an older start too.
    if (!m_Directory.empty()) (void)fsw_makeOwnerDir(m_Directory.c_str());
    return 0;
}

kerr_t BackupFile::exportToFile(const char* name) {
    if (name == nullptr || m_Collection == nullptr) return MMSFUNC_E_GENERAL;
    bool failed = false;
    for (unsigned int i = 0; i < m_Caches.size(); ++i) {
        if (m_Collection->fieldInfo(i)->backupMode != m_Mode) {
            // Fields of other modes have no part in this file, so an image left in their cache is
            // freed.
            m_Caches[i].uncache();
            continue;
        }
        // A failed capture does not end the loop, but it rules out the write further down. The
        // adjuster sees only images that were captured successfully.
        if (m_Caches[i].storeFromField(m_Collection->field(i), nullptr) < 0) failed = true;
        else if (m_Adjuster != nullptr) m_Adjuster->adjust(i, m_Caches[i]);
    }
    unsigned char uuid[16];
    makeUuid(uuid, sizeof uuid);
    FILECACHE::MBDF container;
    container.setOwnerOnly(true);
    if (container.initialize(kBackupFileType, productSeriesName(), productVersion(), uuid, sizeof uuid) < 0) failed = true;
    for (unsigned int i = 0; i < m_Caches.size(); ++i) {
        const FieldInfo* info = m_Collection->fieldInfo(i);
        if (info->backupMode != m_Mode) continue;
        MBDFMMSFieldBlock block;
        // Once failed is set, the short circuit skips the insertion and each remaining field of
        // the mode is logged. If one capture out of five failed above, all five names appear, so a
        // logged name need not be the field that caused it.
        if (!failed && block.initialize(info->shortName, m_Caches[i]) >= 0 && block.isValid() &&
            insertMMSFieldBlock(container, (int)FILECACHE::MBDF::BLOCKINDEX_TAIL, block) >= 0)
            continue;
        failed = true;
        K_LOG("[E] BackupFile::exportToFile - cannot add [%s] block!\n", info->shortName);
    }
    // A backup that lacks a field must not replace the one that has it.
    if (failed) return MMSFUNC_E_GENERAL;
    const std::string path = FILECACHE::MBDF::makeFullPath(m_Directory.c_str(), name);
    if (container.writeAll(path.c_str(), nullptr, nullptr) < 0) {
        K_LOG("[E] BackupFile::exportToFile - cannot write [%s]\n", path.c_str());
        return MMSFUNC_E_GENERAL;
    }
    return 0;
}

kerr_t BackupFile::importFromFile(const char* name) {
    if (name == nullptr || m_Collection == nullptr) return MMSFUNC_E_GENERAL;
    const std::string path = FILECACHE::MBDF::makeFullPath(m_Directory.c_str(), name);
    FILECACHE::MBDF container;
    // The checks run from coarse to fine, each with its own status: unreadable file, foreign type
    // or product, invalid container. No live field is touched before all of them have passed.
    if (container.readAll(path.c_str(), true, nullptr, nullptr) < 0) return kUnreadable;
    if (!container.isSameFileType(kBackupFileType) || !container.isSameProductName(productSeriesName())) {
        K_LOG("[E] BackupFile::importFromFile - not a backup of this product [%s]\n", path.c_str());
        return kOtherFile;
    }
    if (!container.isValid()) return kInvalidContainer;
    bool failed = false;
    // The blocks in the file drive the restore, in file order. A field of the mode without a block
    // keeps its live value, and that is not an error.
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it) {
        MBDFMMSFieldBlock* block = findMMSFieldBlock(container, it);
        if (block == nullptr) continue;
        const std::string subTag = block->blockSubTag();
        for (unsigned int i = 0; i < m_Caches.size(); ++i) {
            const FieldInfo* info = m_Collection->fieldInfo(i);
            // The null test must come before the comparison, because comparing a std::string with
            // a null pointer is undefined.
            if (info->backupMode != m_Mode || info->shortName == nullptr || subTag != info->shortName) continue;
            MMS::IField* live = m_Collection->field(i);
            // The block is copied into the cache first, since the recall converts the bytes in
            // place and would otherwise change the container's own data.
            if (m_Caches[i].importData(live, nullptr, block->data(), block->dataSize(false)) < 0) {
                failed = true;
                continue;
            }
            // After the first failure later blocks are still taken into their caches but no longer
            // recalled. The three flags false, false, true become import option 0x03 in
            // FieldCache.
            if (!failed && m_Caches[i].recallToField(live, nullptr, nullptr, 0, false, false, true) < 0) {
                K_LOG("[E] BackupFile::importFromFile - cannot restore [%s]\n", info->shortName);
                failed = true;
            }
        }
    }
    return failed ? MMSFUNC_E_GENERAL : 0;
}

kerr_t BackupFile::removeFile(const char* name) {
    if (name == nullptr || m_Collection == nullptr) return MMSFUNC_E_GENERAL;
    const std::string path = FILECACHE::MBDF::makeFullPath(m_Directory.c_str(), name);
    return FILECACHE::FileAccessor::remove(path.c_str(), false) < 0 ? MMSFUNC_E_GENERAL : 0;
}

MMS::IField* BackupFile::field(unsigned int index) const {
    if (m_Collection == nullptr || index >= m_Collection->fieldNum()) return nullptr;
    return m_Collection->field(index);
}

const char* getBackupFilename(CATEGORY_OF_FILEOPERATION category) {
    switch (category) {
        // These names step up one level from the directory they are joined with, so the undo file
        // lies beside that directory and not in it.
        case CATEGORY_STORE: return "../storeUndo";
        case CATEGORY_REMOVE: return "../removeUndo";
        case CATEGORY_COPY: return "../copyUndo";
        default: return "";
    }
}

kerr_t removeBackupFile(const char*, const char*) { return 0; }

kerr_t copyToBackupFile(const char*, const char*) { return 0; }

kerr_t makeBackupFolder(const char*) { return 0; }

std::string getBackupSceneFilePath(const char*, const char*) { return std::string(); }

kerr_t flushStorage() {
    TMS::AbstractMessage message;
    // Each step runs only if the one before succeeded. Failures while building the message become
    // the general error, while the result of the send is returned unchanged.
    kerr_t rc = message.initialize(TMS::MSG_TYPE_USER, 0);
    if (rc >= 0) rc = message.addData("CommandName", "FlushStorage");
    if (rc < 0) return MMSFUNC_E_GENERAL;
    return message.sendWithWaiting("DeviceControl");
}

}  // namespace MMSFUNC
