/*
 * Moves user-level and account records between the live "Security" field, raw buffers and
 * container files, using FieldCache as the carrier. Single records are captured at one index of
 * address level 2 and recalled at another, while a file holds the field as a whole. Importing one
 * record from a file therefore unfolds the file's data into a detached field first and then uses
 * the same copyRecord as an in-place copy. initialize must run once beforehand, because the other
 * operations refuse to work without the field collection.
 */
#include "MMSFunc/config/UserLevelImplForKR.h"

#include <string.h>

#include <vector>

#include "FileCache/MBDF.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

const char* const UserLevelImplForKR::FILE_TYPE = "UserAccount";
const char* const UserLevelImplForKR::LEVEL_RECORD = "UserAccount/RV8/UserLevel";
const char* const UserLevelImplForKR::ACCOUNT_RECORD = "UserAccount/RV8/Account";

namespace {
const char kRoot[] = "Security";
// Address level that selects the user level or account; copyRecord requires the record's address
// to reach at least this deep before it sets an index there.
const unsigned int kRecordLevel = 2;
const kerr_t kInvalidFile = (kerr_t)0x80000005;
}  // namespace

UserLevelImplForKR::UserLevelImplForKR() : m_Fields(nullptr) {
    (void)FILECACHE::MBDFTopBlock::useThisBlock();
    (void)FILECACHE::MBDFEndBlock::useThisBlock();
    (void)MBDFMMSFieldBlock::useThisBlock();
}

MMS::IField* UserLevelImplForKR::security() const {
    return m_Fields != nullptr ? m_Fields->field(kSecurity) : nullptr;
}

bool UserLevelImplForKR::filePath(const char* fileName, std::string& path) const {
    // Refusing both kinds of separator keeps the joined path directly inside m_Directory, on
    // platforms that use either one.
    if (fileName == nullptr || fileName[0] == '\0' || strchr(fileName, '/') != nullptr ||
        strchr(fileName, '\\') != nullptr)
        return false;
    // The two extra bytes are for the separator and the terminating zero: a 10-character folder
    // and an 8-character name need at most 20 bytes.
    std::vector<char> joined(m_Directory.size() + strlen(fileName) + 2);
    if (fsw_joinPath(joined.data(), (uint32_t)joined.size(), m_Directory.c_str(), fileName) < 0) return false;
    path = joined.data();
    return true;
}

kerr_t UserLevelImplForKR::initialize(FieldCollection& fields) {
    if (m_Fields != nullptr) return MMSFUNC_E_GENERAL;
    m_Directory = dataPath(DATA_DIR_USER_ACCOUNT);
    if (m_Directory.empty()) m_Directory = ".";
    // Account files hold the passwords' stored forms: the folder and its
    // files are the owner's only, those written before too.
    uint32_t attribute = 0;
    // The "." fallback is the process's working directory, so its rights are left alone. A folder
    // that does not exist yet is not created here; exportToFile calls fsw_makeOwnerDir again
    // before writing.
    if (m_Directory != "." && fsw_getAttribute(&attribute, m_Directory.c_str()) == 0 &&
        (attribute & FSW_A_DIRECTORY) != 0)
        (void)fsw_makeOwnerDir(m_Directory.c_str());
    m_Fields = &fields;
    return 0;
}

kerr_t UserLevelImplForKR::copyRecord(const char* record, MMS::IField* source, MMS::IField* target,
                                      unsigned int from, unsigned int to) const {
    if (record == nullptr || source == nullptr || target == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    // The address is bound to the live security field and then applied to source and target, so
    // both need the same layout as that field.
    MMSAddress address(security(), kRoot, record);
    if (!address.isResolved() || address.levelNum() <= kRecordLevel) return MMSFUNC_E_GENERAL;
    FieldCache element;
    if (address.setCh(kRecordLevel, from) < 0 || element.storeFromField(source, kRoot, address, 0) < 0)
        return MMSFUNC_E_GENERAL;
    // The element already holds the source record here, so the same address can be pointed at the
    // target index. This order also lets source and target be one field.
    if (address.setCh(kRecordLevel, to) < 0) return MMSFUNC_E_GENERAL;
    return element.recallToField(target, kRoot, address, nullptr, 0, false, true, true);
}

kerr_t UserLevelImplForKR::copy(unsigned int source, unsigned int target) {
    return copyRecord(LEVEL_RECORD, security(), security(), source, target);
}

kerr_t UserLevelImplForKR::getExportDataSize(unsigned int* size) const {
    if (size == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress address(security(), kRoot, LEVEL_RECORD);
    if (!address.isResolved()) return MMSFUNC_E_GENERAL;
    return security()->getExportDataSizeFast(size, kRoot, address.fastAddress(), address.levelNum(), 0) < 0
               ? MMSFUNC_E_GENERAL
               : 0;
}

// The caller supplies the buffer and its size; a record larger than size is refused before a byte
// is copied. The size actually written is not returned, so callers use getExportDataSize
// beforehand.
kerr_t UserLevelImplForKR::exportData(unsigned char* buffer, unsigned int size, unsigned int level) {
    if (buffer == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress address(security(), kRoot, LEVEL_RECORD);
    FieldCache element;
    if (!address.isResolved() || address.setCh(kRecordLevel, level) < 0 ||
        element.storeFromField(security(), kRoot, address, 0) < 0 || element.exportDataSize() > size)
        return MMSFUNC_E_GENERAL;
    memcpy(buffer, element.exportData(), element.exportDataSize());
    return 0;
}

// The buffer is first parsed into a cache for the chosen index, and the live field is written from
// that cache, so data the cache rejects does not reach the field.
kerr_t UserLevelImplForKR::importData(unsigned char* data, unsigned int size, unsigned int level) {
    if (data == nullptr || size == 0 || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress address(security(), kRoot, LEVEL_RECORD);
    FieldCache element;
    if (!address.isResolved() || address.setCh(kRecordLevel, level) < 0 ||
        element.importData(security(), kRoot, address, data, size) < 0)
        return MMSFUNC_E_GENERAL;
    return element.recallToField(security(), kRoot, address, nullptr, 0, false, true, true);
}

kerr_t UserLevelImplForKR::exportToFile(const char* fileName, unsigned int mode, unsigned int) {
    std::string path;
    // Export handles whole files; asking for a single level or account is refused.
    if (fileName == nullptr || mode != USERLEVEL_FILE_WHOLE || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    if (!filePath(fileName, path)) {
        K_LOG("[E] UserLevelImplForKR::exportToFile - not a plain file name\n");
        return MMSFUNC_E_GENERAL;
    }
    if (m_Cache.storeFromField(security(), kRoot) < 0) return MMSFUNC_E_GENERAL;
    unsigned char uuid[16];
    // The identifier's length is set by the container, capped at the local buffer's 16 bytes.
    const unsigned int uuidSize = FILECACHE::MBDF::uuidSize() < sizeof uuid ? FILECACHE::MBDF::uuidSize() : sizeof uuid;
    makeUuid(uuid, uuidSize);
    FILECACHE::MBDF container;
    // Owner-only access is requested before writeAll creates the file, so the stored password
    // forms are not written under wider rights first.
    container.setOwnerOnly(true);
    if (container.initialize(FILE_TYPE, productSeriesName(), productVersion(), uuid, uuidSize) < 0)
        return MMSFUNC_E_GENERAL;
    if (m_Directory != ".") (void)fsw_makeOwnerDir(m_Directory.c_str());
    MBDFMMSFieldBlock block;
    if (block.initialize(kRoot, m_Cache) < 0 ||
        insertMMSFieldBlock(container, (int)FILECACHE::MBDF::BLOCKINDEX_TAIL, block) < 0)
        return MMSFUNC_E_GENERAL;
    return container.writeAll(path.c_str(), nullptr, nullptr) < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t UserLevelImplForKR::importFromFile(const char* fileName, unsigned int mode, unsigned int source,
                                          unsigned int target) {
    std::string path;
    if (fileName == nullptr || m_Fields == nullptr || security() == nullptr) return MMSFUNC_E_GENERAL;
    if (!filePath(fileName, path)) {
        K_LOG("[E] UserLevelImplForKR::importFromFile - not a plain file name\n");
        return MMSFUNC_E_GENERAL;
    }
    FILECACHE::MBDF container;
    if (container.readAll(path.c_str(), true, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    // Type and series are compared before validity, so a file of another kind is reported as
    // kOtherFile even if it would also fail as invalid.
    if (!container.isSameFileType(FILE_TYPE) || !container.isSameProductName(productSeriesName())) return kOtherFile;
    if (!container.isValid()) return kInvalidFile;
    MBDFMMSFieldBlock* found = nullptr;
    // The search ends at the first block whose sub tag is "Security"; other blocks are passed
    // over.
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end() && found == nullptr; ++it) {
        MBDFMMSFieldBlock* block = findMMSFieldBlock(container, it);
        if (block != nullptr && block->blockSubTag() == std::string(kRoot)) found = block;
    }
    if (found == nullptr) return kInvalidFile;
    // The file's field data goes into m_Cache, replacing what an earlier import or export left
    // there. The live field is written from the recall calls below.
    if (m_Cache.importData(security(), kRoot, found->data(), found->dataSize(false)) < 0) return MMSFUNC_E_GENERAL;
    if (mode == USERLEVEL_FILE_WHOLE) return m_Cache.recallToField(security(), kRoot, nullptr, 0, false, true, true);
    const char* record = mode == USERLEVEL_FILE_LEVEL ? LEVEL_RECORD : mode == USERLEVEL_FILE_ACCOUNT ? ACCOUNT_RECORD
                                                                                                      : nullptr;
    if (record == nullptr) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    // copyRecord reads from a field, not from a cache of the whole field, so the file's contents
    // are unfolded into a detached instance from which one record can be taken.
    FieldFactory factory(security());
    MMS::IField* detached = factory.createInstance(kRoot, nullptr, false);
    if (detached == nullptr) return MMSFUNC_E_GENERAL;
    // A failed recall skips the copy but still reaches destroyInstance below; a new early return
    // here would leak the detached field.
    kerr_t rc = m_Cache.recallToField(detached, kRoot, nullptr, 0, false, false, true);
    if (rc >= 0) rc = copyRecord(record, detached, security(), source, target);
    (void)factory.destroyInstance(detached);
    return rc;
}

}  // namespace MMSFUNC
