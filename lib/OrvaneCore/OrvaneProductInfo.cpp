/*
 * Reads the settings file and the model file at start-up, derives the product type, paths, port
 * names and switches from them, and serves the results under one mutex. initialize has to come
 * first: it creates the mutex and then runs load, while after finalize accesses go on unlocked.
 * load works in a fixed order, because the application type decides whether the model file is
 * read. setProductType and setDebugOutputLevel can write a changed value back to its file.
 */
#include "OrvaneCore/OrvaneProductInfo.h"

#include <ctype.h>
#include <limits.h>
#include <string.h>
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>
#include <QString>
#include <atomic>
#include <mutex>
#include <new>

#include "FileCache/FileAccessor.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneDIO/OrvaneGPIOCollection.h"
#include "TMS/TMSMutex.h"
#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/OSSupportProductHook.h"

namespace ORVANE {

namespace {

const char kSettingsFile[] = "SystemSetting.ini";
const char kModelFile[] = "RV8.model";
const unsigned int kModelFileMax = 10;
const unsigned int kDefaultBaudRate = 115200;

// Indexed by product type up to PRODUCT_RV8, so the order must match the type's values. The same
// texts are written to the model file, and readModelFile has to recognise them.
const char* const kProductNames[] = {"---", "ZO5", "RO3", "ZA1", "DA-VAVE", "RV8S", "RV8"};
// Suffixes by data directory id, appended to the user data root and to the factory preset root
// alike.
const char* const kDataDirs[DATA_DIR_NUM] = {"",        "/Current", "/CurrentList", "/CurrentUnloadable",
                                             "/SceneList", "/Library", "/UserAccount", "/System"};
// Panel control mode of a switched-on "UseHUI", by application type.
const int32_t kHuiModeByApplication[] = {2, 1, 2, 2};

// The application type the network functions ask for, readable from any thread.
std::atomic<int32_t> g_ApplicationType{0};
// A plain function over an atomic copy, so the network code can ask for the type without taking
// the product mutex.
int32_t readApplicationType() { return g_ApplicationType.load(std::memory_order_acquire); }

std::mutex g_ExecutableDirGuard;
// A separate flag, so that an empty directory set by a test is still told apart from none set.
bool g_ExecutableDirSet = false;
std::string g_ExecutableDir;

bool executableDir(std::string& out) {
    {
        std::lock_guard<std::mutex> lock(g_ExecutableDirGuard);
        if (g_ExecutableDirSet) {
            out = g_ExecutableDir;
            return true;
        }
    }
    char path[PATH_MAX];
    // readlink writes no terminator, so one byte is kept free for it.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    char* slash = strrchr(path, '/');
    if (slash == nullptr) return false;
    *slash = '\0';
    // Cutting at the last slash turns "/opt/x/bin/app" into "/opt/x/bin". For a program directly
    // in the root, such as "/app", the cut leaves an empty text, so "/" is put in its place.
    out = slash == path ? "/" : path;
    return true;
}

std::string upper(std::string text) {
    // The cast is needed because toupper is undefined for negative char values, which bytes above
    // 127 can be.
    for (char& c : text) c = (char)toupper((unsigned char)c);
    return text;
}

// Removes one slash at most, so that a suffix starting with "/" can be appended. The root "/"
// becomes empty, and adding "/Current" then gives "/Current".
std::string cutTrailingSlash(std::string path) {
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// A whole unsigned decimal number of 32 bits.
bool parseUnsigned(const std::string& text, unsigned int& value) {
    if (text.empty()) return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (!isdigit((unsigned char)c)) return false;
        // The limit is tested after every digit, so v is below 2^32 before each step and the
        // product cannot overflow 64 bits. "4294967295" passes and "4294967296" is refused, with
        // value left unchanged.
        v = v * 10 + (unsigned)(c - '0');
        if (v > 0xFFFFFFFFull) return false;
    }
    value = (unsigned int)v;
    return true;
}

std::string standardPath(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location).toUtf8().toStdString();
}

// A port that cannot be read counts as low.
bool portLevel(GPIOPortId port) {
    bool level = false;
    return OrvaneGPIOCollection::getInstance()->getValue(port, level) == 0 && level;
}

}  // namespace

// Holds the mutex for a scope. Without a mutex (before initialize, after
// finalize) the access is reported and proceeds unlocked.
class OrvaneProductInfo::Lock {
public:
    // The mutex pointer is taken once, so the destructor ends the same mutex that was begun.
    // Methods that hold a Lock call others that take one, as load does with setProductType, so the
    // mutex has to allow nested use by one thread.
    explicit Lock(const OrvaneProductInfo& info) : m_Mutex(info.m_Mutex.load(std::memory_order_acquire)), m_Locked(false) {
        if (m_Mutex == nullptr)
            K_DBGBRK();
        else
            m_Locked = m_Mutex->begin() == 0;
    }
    ~Lock() {
        // end is called only if begin succeeded, which keeps the two balanced.
        if (m_Locked) (void)m_Mutex->end();
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    const TMS::TMSMutex* m_Mutex;
    bool m_Locked;
};

void OrvaneProductInfo::reportUnlockedAccess() { K_DBGBRK(); }

OrvaneProductInfo* OrvaneProductInfo::getInstance() {
    static OrvaneProductInfo instance;
    return &instance;
}

OrvaneProductInfo::OrvaneProductInfo()
    : m_Mutex(nullptr),
      m_DetectedType(PRODUCT_NONE),
      m_SuggestedType(PRODUCT_NONE),
      m_CurrentType(PRODUCT_NONE),
      m_ApplicationType(APPLICATION_NONE),
      m_FileSystemType(0),
      m_PhysicalCard(0),
      m_StaticDataPath("."),
      m_HuiControlMode(0),
      m_HuiPort(0),
      m_HuiBaudRate(kDefaultBaudRate),
      m_UseMMSExplorer(false),
      m_UseZiraZuzIzev(false),
      m_UseDebugConsole(false),
      m_DebugOutputLevel(DEBUG_OUTPUT_OFF),
      m_StartupDiag(false),
      m_UseCpuLoad(false),
      m_ShowSplashOnEmu(false),
      m_ShowSplashTimecode(false),
      m_ShowDummyMeterOnEmu(false),
      m_EasyConvert(false) {}

OrvaneProductInfo::~OrvaneProductInfo() { delete m_Mutex.load(); }

// A second call is refused until finalize has run. The mutex is stored before load, because load
// locks it. The result of load is dropped: without a readable settings file the constructor's
// values stay and the start still succeeds.
kerr_t OrvaneProductInfo::initialize() {
    if (m_Mutex.load() != nullptr) return kFail;
    TMS::TMSMutex* mutex = new (std::nothrow) TMS::TMSMutex("ProductInfo");
    if (mutex == nullptr) return kFail;
    m_Mutex.store(mutex, std::memory_order_release);
    (void)load();
    OSSUPPORT::SetApplicationTypeReader(readApplicationType);
    return 0;
}

kerr_t OrvaneProductInfo::finalize() {
    // The pointer is cleared before the mutex is deleted, but a Lock made earlier still uses the
    // old one. No other thread may be inside a method of this object at this point.
    delete m_Mutex.exchange(nullptr);
    return 0;
}

kerr_t OrvaneProductInfo::save() {
    Lock lock(*this);
    return m_Settings.writeAll(false);
}

// With the program in "/opt/x/bin", "Font" becomes "/opt/x/Resources/Font". cd fails when the
// folder does not exist, and the text then comes back unchanged, which load uses to tell the two
// cases apart.
std::string OrvaneProductInfo::resourcesRelativePath(const std::string& text) {
    std::string exe;
    if (!executableDir(exe)) return text;
    QDir dir(QString::fromUtf8(exe.c_str()));
    if (!dir.cdUp() || !dir.cd(QStringLiteral("Resources"))) return text;
    return dir.path().toUtf8().toStdString() + "/" + text;
}

// A null dir ends the override, and the real program location is used again.
void OrvaneProductInfo::test_SetExecutableDir(const char* dir) {
    std::lock_guard<std::mutex> lock(g_ExecutableDirGuard);
    g_ExecutableDirSet = dir != nullptr;
    g_ExecutableDir = dir != nullptr ? dir : "";
}

// Takes no lock of its own; load, makeSystemDataPaths and commPortDevice call it with the mutex
// held.
std::string OrvaneProductInfo::setting(const char* key, const char* defaultValue) const {
    return m_Settings.item("Setting", key, defaultValue);
}

bool OrvaneProductInfo::settingSwitch(const char* key) const { return parseSwitch(setting(key, "")); }

// An empty text gives the default silently. A text that is no number, or a number outside the
// limits, gives the default too and is logged; it is not moved to the nearest limit.
unsigned int OrvaneProductInfo::linkLimitMs(const std::string& text, const char* key, unsigned int defaultMs) {
    if (text.empty()) return defaultMs;
    unsigned int ms = 0;
    if (parseUnsigned(text, ms) && ms >= kLinkLimitMinMs && ms <= kLinkLimitMaxMs) return ms;
    K_LOG("[W] OrvaneProductInfo - \"%s\" is not a time from %u to %u ms; %u ms is used\n", key != nullptr ? key : "",
          kLinkLimitMinMs, kLinkLimitMaxMs, defaultMs);
    return defaultMs;
}

// Upper and lower case are alike, and an unknown or empty text means no application type.
ApplicationType OrvaneProductInfo::parseApplicationType(const std::string& text) {
    const std::string value = upper(text);
    if (value == "FIRMWARE") return APPLICATION_FIRMWARE;
    if (value == "FADER_IQC") return APPLICATION_FADER_IQC;
    if (value == "EDITOR") return APPLICATION_EDITOR;
    return APPLICATION_NONE;
}

bool OrvaneProductInfo::parseSwitch(const std::string& text) {
    const std::string value = upper(text);
    return value == "1" || value == "ON" || value == "TRUE";
}

// "ON" means errors only, not full output. Any other text, an empty one included, selects full
// output.
DebugOutputLevel OrvaneProductInfo::parseDebugOutputLevel(const std::string& text) {
    const std::string value = upper(text);
    if (value == "0" || value == "OFF") return DEBUG_OUTPUT_OFF;
    if (value == "1" || value == "ERRORONLY" || value == "ON") return DEBUG_OUTPUT_ERROR_ONLY;
    return DEBUG_OUTPUT_ALL;
}

kerr_t OrvaneProductInfo::load() {
    Lock lock(*this);

    // Without a reachable resources folder the file in the current directory.
    std::string path = resourcesRelativePath(kSettingsFile);
    std::string folder;
    // Cuts the file name and the slash before it: "/opt/x/Resources/SystemSetting.ini" leaves
    // "/opt/x/Resources". The folder stays empty when no resources folder was found.
    if (path != kSettingsFile) folder = path.substr(0, path.size() - strlen(kSettingsFile) - 1);
    // Nothing has been assigned yet, so a failure here leaves the former values in place.
    if (m_Settings.initialize(folder.c_str(), FILECACHE::VDirTreeItem::ITEM_FILE, kSettingsFile) != 0 ||
        m_Settings.readAll() != 0) {
        K_LOG("[E] OrvaneProductInfo::load() - Cannot load \"%s\".\n", kSettingsFile);
        return kFail;
    }

    m_ApplicationType = parseApplicationType(m_Settings.item("ProductInfo", "ApplicationType", ""));
    // Updates the copy that readApplicationType hands to the network code.
    g_ApplicationType.store(m_ApplicationType.load(), std::memory_order_release);

    // The editor does not read the model file and starts without a product type. The call that
    // follows does not persist, as the type has just come from the file; it also fills the system
    // data paths, which load does not set itself.
    m_DetectedType = m_ApplicationType == APPLICATION_EDITOR ? PRODUCT_NONE : readModelFile();
    (void)setProductType(m_DetectedType.load(), false);
    makeVersionString();

    m_FirmwarePath = cutTrailingSlash(setting("FirmwarePath", "./Firmware"));
    m_StoragePath = cutTrailingSlash(setting("StoragePath", standardPath(QStandardPaths::DocumentsLocation).c_str()));
    const std::string userData =
        cutTrailingSlash(setting("UserDataPath", standardPath(QStandardPaths::AppLocalDataLocation).c_str()));
    // Index 0 of the second dimension is the user's directory; makeSystemDataPaths fills index 1
    // with the factory presets.
    for (unsigned int id = 0; id < DATA_DIR_NUM; ++id) m_DataPath[id][0] = userData + kDataDirs[id];

    // The mode depends on the application type, which must be known by now. Switched off is mode
    // 0.
    m_HuiControlMode = settingSwitch("UseHUI") ? kHuiModeByApplication[m_ApplicationType.load()] : 0;
    // parseUnsigned leaves the number alone when it fails, so the default is set explicitly; a
    // reload would otherwise keep the earlier value.
    if (!parseUnsigned(setting("HUIPort", "0"), m_HuiPort)) m_HuiPort = 0;
    if (!parseUnsigned(setting("HUIBaudRate", "115200"), m_HuiBaudRate)) m_HuiBaudRate = kDefaultBaudRate;

    std::vector<OSSUPPORT::NetworkInterface> interfaces;
    (void)OSSUPPORT::GetNetworkInterfaces(interfaces);
    // A name in the settings file wins. Without one the first interface the system lists is the
    // console port and the second the Dante port, with "eth0" and "eth1" when the list is too
    // short.
    m_EtherPort[ETHER_PORT_CONSOLE] =
        setting("EtherPortEmu", interfaces.size() > 0 ? interfaces[0].name.c_str() : "eth0");
    m_EtherPort[ETHER_PORT_DANTE] =
        setting("EtherPortDanteEmu", interfaces.size() > 1 ? interfaces[1].name.c_str() : "eth1");

    m_UseMMSExplorer = settingSwitch("UseMMSExplorer");
    m_UseZiraZuzIzev = settingSwitch("UseZiraZuzIzev");
    m_UseDebugConsole = settingSwitch("UseDebugConsole");
    // The default "2" is none of the texts known to the parser and so selects full output.
    m_DebugOutputLevel = parseDebugOutputLevel(setting("DebugOutputLevel", "2"));
    m_StartupDiag = settingSwitch("StartupDiag");
    m_UseCpuLoad = settingSwitch("UseCpuLoad");
    m_ShowSplashOnEmu = settingSwitch("ShowSplashOnEmu");
    m_ShowSplashTimecode = settingSwitch("ShowSplashTimecode");
    m_ShowDummyMeterOnEmu = settingSwitch("ShowDummyMeterOnEmu");
    return 0;
}

// Any problem with the file means no product type rather than an error.
ProductType OrvaneProductInfo::readModelFile() const {
    FILECACHE::FileAccessor file;
    if (file.open(kModelFile, FILECACHE::FileAccessor::OPEN_READ) != 0) return PRODUCT_NONE;
    // One byte longer than the read limit and filled with zeros, so the name is terminated even
    // when all ten bytes are used.
    char name[kModelFileMax + 1] = {0};
    unsigned int got = 0;
    const kerr_t read = file.read(name, kModelFileMax, &got);
    if (file.close() != 0 || KLIB_FAILED(read)) return PRODUCT_NONE;
    // The text must match exactly; a line break after the name already gives PRODUCT_NONE.
    // "RV8S-P" is read as RV8S, and the suffix is lost when the type is next written.
    if (strcmp(name, "RV8S") == 0 || strcmp(name, "RV8S-P") == 0) return PRODUCT_RV8S;
    if (strcmp(name, "RV8") == 0) return PRODUCT_RV8;
    return PRODUCT_NONE;
}

kerr_t OrvaneProductInfo::writeModelFile() const {
    // No product type is stored as no file, so the file is removed, and a file that is already
    // absent counts as success.
    if (m_CurrentType == PRODUCT_NONE) {
        if (!FILECACHE::FileAccessor::isExist(kModelFile)) return 0;
        const kerr_t removed = FILECACHE::FileAccessor::remove(kModelFile, false);
        (void)FILECACHE::FileAccessor::sync();
        return KLIB_FAILED(removed) ? kFail : 0;
    }
    const char* name = kProductNames[m_CurrentType.load()];
    const unsigned int length = (unsigned int)strnlen(name, kModelFileMax);
    FILECACHE::FileAccessor file;
    if (file.open(kModelFile, FILECACHE::FileAccessor::OPEN_WRITE) != 0) return kFail;
    unsigned int put = 0;
    const kerr_t written = file.write(name, length, &put);
    // The file is closed even after a failed write, and the results are judged together
    // afterwards. A write of fewer bytes than the name has counts as a failure.
    const kerr_t closed = file.close();
    (void)FILECACHE::FileAccessor::sync();
    return KLIB_FAILED(written) || KLIB_FAILED(closed) || put < length ? kFail : 0;
}

// Only RV8S and RV8 are kept. Another type within the range is accepted with result 0 but becomes
// PRODUCT_NONE, while a value outside it changes nothing.
kerr_t OrvaneProductInfo::setProductType(ProductType type, bool persist) {
    Lock lock(*this);
    // The unsigned cast makes negative values large, so one comparison catches both ends.
    if ((uint32_t)type > PRODUCT_RV8) return kFail;
    m_CurrentType = type == PRODUCT_RV8S || type == PRODUCT_RV8 ? type : PRODUCT_NONE;
    makeSystemDataPaths();
    if (!persist) return 0;
    kerr_t result = 0;
    // For the editor the type is persisted in memory only. The detected type takes the new value
    // even when writing the file fails, and the result tells the caller.
    if (m_ApplicationType != APPLICATION_EDITOR) result = writeModelFile();
    m_DetectedType = m_CurrentType.load();
    return result;
}

// The default "." makes the resources folder itself the root. The caller holds the mutex, since
// the paths are read by other threads.
void OrvaneProductInfo::makeSystemDataPaths() {
    const std::string root = resourcesRelativePath(cutTrailingSlash(setting("SystemDataPath", ".")));
    m_DescriptorPath = root + "/Descriptor";
    m_FontPath = root + "/Font";
    m_OpeningContentsPath = root + "/Opening";
    m_HelpContentsPath = root + "/Help";
    const std::string factory = root + "/FactoryPreset";
    for (unsigned int id = 0; id < DATA_DIR_NUM; ++id) m_DataPath[id][1] = factory + kDataDirs[id];
}

void OrvaneProductInfo::makeVersionString() {
    (void)setVersion(VERSION_RECPLAY, "V0.00");
    (void)setVersion(VERSION_BOOT, "V0.00");
    (void)setVersion(VERSION_KERNEL, "V1.08a");
    static const char kHex[] = "0123456789ABCDEF";
    // Each port gives one bit. With 35 and 36 high and 37 low the first digit is 1 + 2 = 3; with 5
    // and 7 high and 6 and 8 low the second is 1 + 4 = 5, and the sheet version is "35".
    const unsigned int first = (portLevel(35) ? 1u : 0u) | (portLevel(36) ? 2u : 0u) | (portLevel(37) ? 4u : 0u);
    const unsigned int second = (portLevel(5) ? 1u : 0u) | (portLevel(6) ? 2u : 0u) | (portLevel(7) ? 4u : 0u) |
                                (portLevel(8) ? 8u : 0u);
    {
        Lock lock(*this);
        // The first digit is at most 7, so adding it to '0' is enough; the second can reach 15 and
        // needs the hex table.
        m_SheetVersion = std::string(1, (char)('0' + first)) + kHex[second];
        (void)setProgrammedVersion(m_Versions);
    }
}

// Stores each type in the range as it is, unlike setProductType, and touches neither the current
// type nor the files.
kerr_t OrvaneProductInfo::setProductTypeSuggestion(ProductType type) {
    Lock lock(*this);
    if ((uint32_t)type > PRODUCT_RV8) return kFail;
    m_SuggestedType = type;
    return 0;
}

std::string OrvaneProductInfo::productName(ProductTypeGetMode mode) const {
    const ProductType type = productType(mode);
    // A type outside the table gives the "---" of the first entry.
    return (uint32_t)type <= PRODUCT_RV8 ? kProductNames[type] : kProductNames[0];
}

void OrvaneProductInfo::test_SetApplicationType(ApplicationType type) {
    Lock lock(*this);
    m_ApplicationType = type;
}

int32_t OrvaneProductInfo::fileSystemType() const {
    Lock lock(*this);
    return m_FileSystemType;
}

unsigned int OrvaneProductInfo::version(VersionKind kind) const {
    Lock lock(*this);
    return m_Versions.version(kind);
}

kerr_t OrvaneProductInfo::versionString(VersionKind kind, std::string& out) const {
    Lock lock(*this);
    return m_Versions.versionString(kind, out);
}

std::string OrvaneProductInfo::versionDante(VersionDanteKind kind) const {
    Lock lock(*this);
    return m_Versions.versionDante(kind);
}

kerr_t OrvaneProductInfo::dumpVersion(const std::string& path) const {
    Lock lock(*this);
    return m_Versions.dumpVersion(path);
}

kerr_t OrvaneProductInfo::setVersion(VersionKind kind, const char* text) {
    Lock lock(*this);
    return m_Versions.setVersion(kind, text);
}

kerr_t OrvaneProductInfo::setVersion(VersionKind kind, const OrvaneVersionItem& item) {
    Lock lock(*this);
    return m_Versions.setVersion(kind, item);
}

kerr_t OrvaneProductInfo::setVersion(VersionKind kind, unsigned char code) {
    Lock lock(*this);
    return m_Versions.setVersion(kind, code);
}

kerr_t OrvaneProductInfo::setVersion(VersionKind kind, unsigned int code) {
    Lock lock(*this);
    return m_Versions.setVersion(kind, code);
}

kerr_t OrvaneProductInfo::setVersionDante(VersionDanteKind kind, unsigned int a, unsigned int b, unsigned int c,
                                          unsigned int d) {
    Lock lock(*this);
    return m_Versions.setVersionDante(kind, a, b, c, d);
}

kerr_t OrvaneProductInfo::clearVersionDante(VersionDanteKind kind) {
    Lock lock(*this);
    return m_Versions.clearVerDante(kind);
}

std::string OrvaneProductInfo::sheetVersionString() const {
    Lock lock(*this);
    return m_SheetVersion;
}

// Uses only the first digit of the sheet version: "35" gives 3. The result 4 stands for everything
// else, namely an empty text, a character that is no hex digit, or a digit of 4 and above.
unsigned int OrvaneProductInfo::modelId() const {
    const std::string sheet = sheetVersionString();
    if (sheet.empty() || !isxdigit((unsigned char)sheet[0])) return 4;
    const unsigned int digit = (unsigned int)strtoul(sheet.substr(0, 1).c_str(), nullptr, 16);
    return digit < 4 ? digit : 4;
}

std::string OrvaneProductInfo::danteModuleName() const {
    switch (modelId()) {
    case 1: return "Broadway";
    case 3: return "Brooklyn-III";
    default: return "";
    }
}

// The return value is copied before the Lock is destroyed, so a caller gets its own copy, and a
// string cannot change while it is being copied.
#define ORVANE_LOCKED_GETTER(type, name, member) \
    type OrvaneProductInfo::name() const {       \
        Lock lock(*this);                        \
        return member;                           \
    }

ORVANE_LOCKED_GETTER(std::string, staticDataPath, m_StaticDataPath)
ORVANE_LOCKED_GETTER(std::string, firmwarePath, m_FirmwarePath)
ORVANE_LOCKED_GETTER(std::string, storagePath, m_StoragePath)

void OrvaneProductInfo::test_SetStoragePath(const std::string& path) {
    Lock lock(*this);
    m_StoragePath = path;
}

void OrvaneProductInfo::test_SetFirmwarePath(const std::string& path) {
    Lock lock(*this);
    m_FirmwarePath = path;
}

void OrvaneProductInfo::test_SetOpeningContentsPath(const std::string& path) {
    Lock lock(*this);
    m_OpeningContentsPath = path;
}

void OrvaneProductInfo::test_SetHelpContentsPath(const std::string& path) {
    Lock lock(*this);
    m_HelpContentsPath = path;
}

void OrvaneProductInfo::test_SetStaticDataPath(const std::string& path) {
    Lock lock(*this);
    m_StaticDataPath = path;
}

void OrvaneProductInfo::test_SetSheetVersion(const std::string& sheet) {
    Lock lock(*this);
    m_SheetVersion = sheet;
}

void OrvaneProductInfo::test_SetEtherPort(EtherPortId id, const std::string& name) {
    Lock lock(*this);
    // An id out of range is ignored, so the array is never written past its end.
    if (id < ETHER_PORT_NUM) m_EtherPort[id] = name;
}

void OrvaneProductInfo::test_SetUseDebugConsole(bool use) {
    Lock lock(*this);
    m_UseDebugConsole = use;
}

void OrvaneProductInfo::test_SetUseCpuLoad(bool use) {
    Lock lock(*this);
    m_UseCpuLoad = use;
}

void OrvaneProductInfo::test_SetHuiControlMode(int32_t mode) {
    Lock lock(*this);
    m_HuiControlMode = mode;
}
ORVANE_LOCKED_GETTER(std::string, descriptorPath, m_DescriptorPath)
ORVANE_LOCKED_GETTER(std::string, fontPath, m_FontPath)
ORVANE_LOCKED_GETTER(std::string, openingContentsPath, m_OpeningContentsPath)
ORVANE_LOCKED_GETTER(std::string, helpContentsPath, m_HelpContentsPath)
ORVANE_LOCKED_GETTER(std::string, userLockScreenPath, m_DataPath[DATA_DIR_ROOT][0])
ORVANE_LOCKED_GETTER(int32_t, huiControlMode, m_HuiControlMode)
ORVANE_LOCKED_GETTER(unsigned int, huiPort, m_HuiPort)
ORVANE_LOCKED_GETTER(unsigned int, huiBaudRate, m_HuiBaudRate)

std::string OrvaneProductInfo::commPortDevice(unsigned int port) const {
    Lock lock(*this);
    // Looked up in the settings at each call, not kept in a member: port 2 reads the key
    // "CommPortDevice2". The text is empty when the key is missing.
    return setting(("CommPortDevice" + std::to_string(port)).c_str(), "");
}
ORVANE_LOCKED_GETTER(bool, useMMSExplorer, m_UseMMSExplorer)
ORVANE_LOCKED_GETTER(bool, useZiraZuzIzev, m_UseZiraZuzIzev)
ORVANE_LOCKED_GETTER(bool, useDebugConsole, m_UseDebugConsole)
ORVANE_LOCKED_GETTER(bool, isStartupDiag, m_StartupDiag)
ORVANE_LOCKED_GETTER(bool, useCpuLoad, m_UseCpuLoad)
ORVANE_LOCKED_GETTER(bool, showSplashScreen, m_ShowSplashOnEmu)
ORVANE_LOCKED_GETTER(bool, showTimeCodeOnSplash, m_ShowSplashTimecode)
ORVANE_LOCKED_GETTER(bool, showDummyMeter, m_ShowDummyMeterOnEmu)
ORVANE_LOCKED_GETTER(bool, isEasyConvert, m_EasyConvert)
ORVANE_LOCKED_GETTER(DebugOutputLevel, debugOutputLevel, m_DebugOutputLevel)

#undef ORVANE_LOCKED_GETTER

std::string OrvaneProductInfo::dataPath(DataDirId id, bool factoryPreset) const {
    Lock lock(*this);
    // An id out of range gives an empty path, which callers have to expect.
    return id < DATA_DIR_NUM ? m_DataPath[id][factoryPreset ? 1 : 0] : std::string();
}

std::string OrvaneProductInfo::etherPort(EtherPortId id) const {
    Lock lock(*this);
    return id < ETHER_PORT_NUM ? m_EtherPort[id] : std::string();
}

// The words written are ones that parseDebugOutputLevel maps back to the same level at the next
// start. The new level is in force at once and stays so even if writing the file fails.
kerr_t OrvaneProductInfo::setDebugOutputLevel(DebugOutputLevel level) {
    Lock lock(*this);
    m_DebugOutputLevel = level;
    const char* text = level == DEBUG_OUTPUT_OFF ? "OFF" : level == DEBUG_OUTPUT_ERROR_ONLY ? "ERRORONLY" : "ALL";
    (void)m_Settings.addItem("Setting", "DebugOutputLevel", text);
    return m_Settings.writeAll(false);
}

// Appends to out without clearing it. Splitting "a,,b," at "," gives "a", "", "b" and "", while
// with skipEmpty only "a" and "b" remain.
void splitString(std::vector<std::string>& out, const std::string& text, const std::string delimiter,
                 bool skipEmpty) {
    // An empty delimiter is found at every position without moving start on, so the loop below
    // would not end; the text is passed on whole instead.
    if (delimiter.empty()) {
        if (!skipEmpty || !text.empty()) out.push_back(text);
        return;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(delimiter, start);
        const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!skipEmpty || !piece.empty()) out.push_back(piece);
        if (at == std::string::npos) break;
        // After a delimiter at the very end start equals the text's size, which substr still
        // accepts; that yields the last empty piece.
        start = at + delimiter.size();
    }
}

}  // namespace ORVANE
