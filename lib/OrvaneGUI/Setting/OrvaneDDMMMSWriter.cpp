/*
 * Patches login values and a request word into a byte image of one store node. Construction
 * resolves, for each of two fields, the node's address and a table of item addresses; the save
 * methods then run one shared cycle that uses both. A step that fails ends the cycle before the
 * import, so the store keeps what it had. The constructor drops the results of its set-up calls,
 * and a node that did not resolve makes the later write fail instead.
 */
#include "OrvaneGUI/Setting/OrvaneDDMMMSWriter.h"

#include <string.h>

#include "MMS/DataAccessor.h"
#include "MMS/IField.h"

namespace ORVANE {

// The keys are DDMParamId values, which overwriteData casts back to ask the login for the matching
// value. The table holds bare pointers, which is sound only because string literals live as long
// as the program.
QHash<unsigned int, const char*> initDDMParamAddrHashTable() {
    QHash<unsigned int, const char*> table;
    table.insert(OrvaneDDMLoginData::AddressType, "Dante/DDM/DomainInfo/AddressType");
    table.insert(OrvaneDDMLoginData::ServerName, "Dante/DDM/DomainInfo/ServerName");
    table.insert(OrvaneDDMLoginData::IPv4Address, "Dante/DDM/DomainInfo/IPv4Address");
    table.insert(OrvaneDDMLoginData::LoginName, "Dante/DDM/DomainInfo/LoginName");
    table.insert(OrvaneDDMLoginData::Password, "Dante/DDM/DomainInfo/Password");
    table.insert(OrvaneDDMLoginData::KeepMeLoggedIn, "Dante/DDM/DomainInfo/KeepMeLoggedIn");
    return table;
}

namespace {

constexpr kerr_t kDdmFail = (kerr_t)0x80000000;
constexpr MMSFIELDID kDdmStaticSetupField = 4;
constexpr MMSFIELDID kDdmConsoleStatusField = 17;
constexpr MMSFIELDID kDdmNoField = 18;

// Read-only once the program runs.
const QHash<unsigned int, const char*> g_DDMParamAddrHashTable = initDDMParamAddrHashTable();

}  // namespace

OrvaneDDMMMSWriter::OrvaneDDMMMSWriter() : OrvaneDDMMMSWriter(nullptr) {}

// A collection passed in is kept by pointer and must outlive the writer. Without one, m_Fields
// points into this same object, at m_OwnFields.
OrvaneDDMMMSWriter::OrvaneDDMMMSWriter(MMSFUNC::FieldCollection* fields)
    : m_Fields(fields != nullptr ? fields : &m_OwnFields), m_LoginActionStateAddr(), m_LoginActionStateDepth(0) {
    (void)initMMSAddress();
    (void)initFastAddr();
}

kerr_t OrvaneDDMMMSWriter::initMMSAddress() {
    // The statuses are joined with a bitwise OR: the sign bit survives, so the result is negative
    // when either call failed, though it need not equal either code. Both calls run whatever the
    // other returns.
    return initMMSAddress(&m_StaticSetupNode, kDdmStaticSetupField) |
           initMMSAddress(&m_ConsoleStatusNode, kDdmConsoleStatusField);
}

kerr_t OrvaneDDMMMSWriter::initMMSAddress(MMSFUNC::MMSAddress* address, MMSFIELDID field) {
    if (address == nullptr) return kDdmFail;
    return address->setAddress(m_Fields, (unsigned int)field, nullptr, kNodePath);
}

kerr_t OrvaneDDMMMSWriter::initFastAddr() {
    kerr_t result = initFastAddr(&m_StaticSetupCache, kDdmStaticSetupField) |
                    initFastAddr(&m_ConsoleStatusCache, kDdmConsoleStatusField);
    // Cleared before the field lookup, so a collection without the console field leaves depth 0
    // and overwriteLoginActionStatus refuses each request. The static setup's table, filled above,
    // stays usable.
    memset(m_LoginActionStateAddr, 0, sizeof m_LoginActionStateAddr);
    m_LoginActionStateDepth = 0;
    MMS::IField* field = m_Fields->field(kDdmConsoleStatusField);
    if (field == nullptr) return kDdmFail;
    result |= field->cnvStrToFastAddr(m_LoginActionStateAddr, &m_LoginActionStateDepth,
                                      MMSFUNC::MMSAddress::MAX_LEVELS, nullptr, kLoginActionStatePath,
                                      (unsigned int)strlen(kLoginActionStatePath) + 1);
    if (result < 0 && m_LoginActionStateDepth < 4) m_LoginActionStateDepth = 0;
    return result;
}

// Fills the table of one field from the shared path list, starting from an empty table so that a
// second call leaves no stale entries. A path that fails to convert has no entry, and
// overwriteData then leaves that item of the image as exported.
kerr_t OrvaneDDMMMSWriter::initFastAddr(FastAddrMap* cache, MMSFIELDID fieldIndex) {
    if (cache == nullptr) return kDdmFail;
    cache->clear();
    for (auto it = g_DDMParamAddrHashTable.constBegin(); it != g_DDMParamAddrHashTable.constEnd(); ++it) {
        MMS::IField* field = m_Fields->field((unsigned int)fieldIndex);
        if (field == nullptr) return kDdmFail;
        // At least four levels are required because the image begins at the node, three names deep
        // ("Dante/DDM/DomainInfo"). The address within it therefore starts at fast[3], which has
        // to exist.
        T_FAST_ADDR_CACHE entry = {};
        // A path that does not convert stays out; the others still count.
        if (field->cnvStrToFastAddr(entry.fast, &entry.depth, MMSFUNC::MMSAddress::MAX_LEVELS, nullptr, it.value(),
                                    (unsigned int)strlen(it.value()) + 1) >= 0 &&
            entry.depth >= 4)
            cache->insert(it.key(), entry);
    }
    return 0;
}

MMSFUNC::MMSAddress* OrvaneDDMMMSWriter::mmsNodeAddress(MMS_DDM_FieldId fieldId) {
    if (fieldId == MMS_DDM_STATIC_SETUP) return &m_StaticSetupNode;
    if (fieldId == MMS_DDM_CONSOLE_STATUS) return &m_ConsoleStatusNode;
    return nullptr;
}

OrvaneDDMMMSWriter::FastAddrMap* OrvaneDDMMMSWriter::fastAddrMap(MMS_DDM_FieldId fieldId) {
    if (fieldId == MMS_DDM_STATIC_SETUP) return &m_StaticSetupCache;
    if (fieldId == MMS_DDM_CONSOLE_STATUS) return &m_ConsoleStatusCache;
    return nullptr;
}

MMSFIELDID OrvaneDDMMMSWriter::mmsFieldId(MMS_DDM_FieldId fieldId) const {
    if (fieldId == MMS_DDM_STATIC_SETUP) return kDdmStaticSetupField;
    if (fieldId == MMS_DDM_CONSOLE_STATUS) return kDdmConsoleStatusField;
    return kDdmNoField;
}

// Asks for the size first, then exports into a buffer of exactly that size. The image is already
// resized when the second call fails, so its contents count only if the result is 0. A size of 0
// leaves an empty image, which the patch and import steps refuse.
kerr_t OrvaneDDMMMSWriter::exportDataFromMMS(std::vector<unsigned char>& image, MMSFUNC::MMSAddress* address) {
    if (address == nullptr || address->field() == nullptr || !address->isResolved()) return kDdmFail;
    MMS::IField* field = address->field();
    unsigned int size = 0;
    kerr_t r = field->getExportDataSizeFast(&size, address->root(), address->fastAddress(), address->levelNum(), 1);
    if (r < 0) return r;
    image.assign(size, 0);
    unsigned int written = 0;
    r = field->exportDataFast(image.data(), &written, size, address->root(), address->fastAddress(),
                              address->chVector(), address->levelNum(), 1, 0, 0, 0, 0, nullptr);
    return r < 0 ? r : 0;
}

// Goes on after an item fails and gathers the negative statuses, so one call reports on the whole
// table. The image may then be partly patched; cycle throws it away in that case.
kerr_t OrvaneDDMMMSWriter::overwriteData(std::vector<unsigned char>& image, const OrvaneDDMLoginData& login,
                                         const FastAddrMap* cache) const {
    if (cache == nullptr || image.empty()) return kDdmFail;
    kerr_t result = 0;
    const unsigned int zeros[MMSFUNC::MMSAddress::MAX_LEVELS] = {};
    for (auto it = cache->constBegin(); it != cache->constEnd(); ++it) {
        const kerr_t r = MMS::DataAccessor::setPrmFast(login.data((OrvaneDDMLoginData::DDMParamId)it.key()),
                                                       image.data(), (unsigned int)image.size(), nullptr,
                                                       &it.value().fast[3], zeros, 1, MMS::CATEGORY_SETTYPE_VALUE);
        result |= r < 0 ? r : 0;
    }
    return result;
}

kerr_t OrvaneDDMMMSWriter::overwriteLoginActionStatus(std::vector<unsigned char>& image,
                                                      LoginActionStatus status) const {
    // The same limit as for the table entries: the address is used from element 3 on, so a depth
    // below 4 has nothing to point at in the image.
    if (m_LoginActionStateDepth < 4 || image.empty()) return kDdmFail;
    const unsigned int zeros[MMSFUNC::MMSAddress::MAX_LEVELS] = {};
    KVariant pending;
    // The current word is read from the exported image, not from the store directly. Example: with
    // the word at 1, a logout reads 1, differs from LOGIN_ACTION_NONE and returns kDdmFail with
    // the image unchanged.
    const kerr_t r = MMS::DataAccessor::getPrmFast(&pending, image.data(), (unsigned int)image.size(), nullptr,
                                                   &m_LoginActionStateAddr[3], zeros, 1);
    if (r < 0) return r;
    // A new request only while none is pending.
    if (pending.toUInt32() != LOGIN_ACTION_NONE) return kDdmFail;
    const kerr_t w =
        MMS::DataAccessor::setPrmFast(KVariant((unsigned int)status), image.data(), (unsigned int)image.size(),
                                      nullptr, &m_LoginActionStateAddr[3], zeros, 1, MMS::CATEGORY_SETTYPE_VALUE);
    return w < 0 ? w : 0;
}

kerr_t OrvaneDDMMMSWriter::importDataToMMS(const std::vector<unsigned char>& image, MMSFUNC::MMSAddress* address) {
    if (address == nullptr || address->field() == nullptr || !address->isResolved() || image.empty())
        return kDdmFail;
    // The import converts its data in place.
    std::vector<unsigned char> work(image);
    // Works on the copy, which leaves the caller's image as it was patched.
    const kerr_t r = address->field()->importDataFast(work.data(), (unsigned int)work.size(), nullptr, 0,
                                                      address->root(), address->fastAddress(), address->chVector(),
                                                      address->levelNum(), 0, 1, 0, 0, nullptr);
    return r < 0 ? r : 0;
}

// A null login leaves the values alone and a null status leaves the request word alone. The values
// are patched before the word is tested, yet a pending request still keeps them out of the store,
// because the refusal returns ahead of the import.
kerr_t OrvaneDDMMMSWriter::cycle(MMS_DDM_FieldId fieldId, const OrvaneDDMLoginData* login,
                                 const LoginActionStatus* status) {
    MMSFUNC::MMSAddress* node = mmsNodeAddress(fieldId);
    if (node == nullptr) return kDdmFail;
    std::vector<unsigned char> image;
    kerr_t r = exportDataFromMMS(image, node);
    if (r < 0) return r;
    if (login != nullptr) {
        r = overwriteData(image, *login, fastAddrMap(fieldId));
        if (r < 0) return r;
    }
    if (status != nullptr && fieldId == MMS_DDM_CONSOLE_STATUS) {
        r = overwriteLoginActionStatus(image, *status);
        if (r < 0) return r;
    }
    return importDataToMMS(image, node);
}

// For the static setup the status argument is ignored: a null pointer goes to cycle, so no request
// word is touched there.
kerr_t OrvaneDDMMMSWriter::saveToMMS(const OrvaneDDMLoginData& login, LoginActionStatus status,
                                     MMS_DDM_FieldId fieldId) {
    if (fieldId != MMS_DDM_STATIC_SETUP && fieldId != MMS_DDM_CONSOLE_STATUS) return kDdmFail;
    return cycle(fieldId, &login, fieldId == MMS_DDM_CONSOLE_STATUS ? &status : nullptr);
}

kerr_t OrvaneDDMMMSWriter::saveToMMS(LoginActionStatus status, MMS_DDM_FieldId fieldId) {
    if (fieldId != MMS_DDM_STATIC_SETUP && fieldId != MMS_DDM_CONSOLE_STATUS) return kDdmFail;
    return cycle(fieldId, nullptr, fieldId == MMS_DDM_CONSOLE_STATUS ? &status : nullptr);
}

// LOGIN_ACTION_NONE only fills the parameter here, as saveToMMS drops it for this field.
kerr_t OrvaneDDMMMSWriter::setStaticSetup(const OrvaneDDMLoginData& login) {
    const kerr_t r = saveToMMS(login, LOGIN_ACTION_NONE, MMS_DDM_STATIC_SETUP);
    return r < 0 ? r : 0;
}

kerr_t OrvaneDDMMMSWriter::login(const OrvaneDDMLoginData& login) {
    const kerr_t r = saveToMMS(login, LOGIN_ACTION_LOGIN, MMS_DDM_CONSOLE_STATUS);
    return r < 0 ? r : 0;
}

// Uses the overload without login data, so the values already in the console status node are
// imported back as they were exported.
kerr_t OrvaneDDMMMSWriter::logout() {
    const kerr_t r = saveToMMS(LOGIN_ACTION_LOGOUT, MMS_DDM_CONSOLE_STATUS);
    return r < 0 ? r : 0;
}

}  // namespace ORVANE
