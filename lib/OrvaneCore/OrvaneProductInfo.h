// The process-wide record of what the running program is and where its files
// lie: the console model it stands for (product type), the role it runs in
// (application type), the versions of the product's parts, the folders of its
// system and user data, the panel and network port settings and the
// developer switches. "SystemSetting.ini" is read once at start-up; every
// value is kept in memory and answered under the mutex "ProductInfo".
//
// The settings file lies in the folder "Resources" beside the executable's
// folder. On a console the product type comes from the model file
// "RV8.model" in the current directory; in the editor it starts as 0 and the
// console-type dialog sets it (5 or 6) without persisting.
#ifndef ORVANECORE_ORVANEPRODUCTINFO_H
#define ORVANECORE_ORVANEPRODUCTINFO_H

#include <stdint.h>

#include <atomic>
#include <string>
#include <vector>

#include "FileCache/IniFile.h"
#include "OrvaneCore/OrvaneVersionInfo.h"
#include "klib/klib_status.h"

namespace TMS {
class TMSMutex;
}

namespace ORVANE {

enum ProductType : int32_t {
    PRODUCT_NONE = 0,
    PRODUCT_ZO5 = 1,
    PRODUCT_RO3 = 2,
    PRODUCT_ZA1 = 3,
    PRODUCT_DA_VAVE = 4,
    PRODUCT_RV8S = 5,
    PRODUCT_RV8 = 6,
};

// 0 current, 1 detected at load, 2 suggested; any other value reads current.
enum ProductTypeGetMode : int32_t {
    PRODUCT_TYPE_CURRENT = 0,
    PRODUCT_TYPE_DETECTED = 1,
    PRODUCT_TYPE_SUGGESTED = 2,
};

enum ApplicationType : int32_t {
    APPLICATION_NONE = 0,
    APPLICATION_FIRMWARE = 1,
    APPLICATION_FADER_IQC = 2,
    APPLICATION_EDITOR = 3,
};

enum DataDirId : unsigned int {
    DATA_DIR_ROOT = 0,
    DATA_DIR_CURRENT = 1,
    DATA_DIR_CURRENT_LIST = 2,
    DATA_DIR_CURRENT_UNLOADABLE = 3,
    DATA_DIR_SCENE_LIST = 4,
    DATA_DIR_LIBRARY = 5,
    DATA_DIR_USER_ACCOUNT = 6,
    DATA_DIR_SYSTEM = 7,
    DATA_DIR_NUM = 8,
};

enum EtherPortId : unsigned int {
    ETHER_PORT_CONSOLE = 0,
    ETHER_PORT_DANTE = 1,
    ETHER_PORT_NUM = 2,
};

enum DebugOutputLevel : int32_t {
    DEBUG_OUTPUT_OFF = 0,
    DEBUG_OUTPUT_ERROR_ONLY = 1,
    DEBUG_OUTPUT_ALL = 2,
};

// Stored and returned, never interpreted.
typedef int32_t PhysicalCardType;

class OrvaneProductInfo {
public:
    // The instance of the process, made on first use.
    static OrvaneProductInfo* getInstance();

    // A separate record (tests, tools); the program uses getInstance().
    OrvaneProductInfo();
    ~OrvaneProductInfo();
    OrvaneProductInfo(const OrvaneProductInfo&) = delete;
    OrvaneProductInfo& operator=(const OrvaneProductInfo&) = delete;

    // Creates the mutex and loads the settings; 0 even when loading failed.
    // 0x80000000 (nothing done) when a mutex exists or cannot be made.
    // Installs the application-type reader of the network functions.
    kerr_t initialize();
    // Removes the mutex; the values stay readable. 0.
    kerr_t finalize();
    // Writes the settings file back whole.
    kerr_t save();

    // Types 5 and 6 become current, every other type up to 6 makes it 0;
    // above 6: 0x80000000, no change. With persist the model file follows
    // (not in the editor) and the detected type becomes the current one.
    kerr_t setProductType(ProductType type, bool persist);
    kerr_t setProductTypeSuggestion(ProductType type);
    // Read by the tables of every thread, often in loops: the three types are
    // written under the mutex but read without it, in line.
    ProductType productType(ProductTypeGetMode mode = PRODUCT_TYPE_CURRENT) const {
        switch (mode) {
        case PRODUCT_TYPE_DETECTED: return m_DetectedType.load(std::memory_order_acquire);
        case PRODUCT_TYPE_SUGGESTED: return m_SuggestedType.load(std::memory_order_acquire);
        default: return m_CurrentType.load(std::memory_order_acquire);
        }
    }
    std::string productName(ProductTypeGetMode mode = PRODUCT_TYPE_CURRENT) const;
    const char* productSeriesName() const { return "RV8"; }
    // Asked by every thread, GUI paints included: read without the mutex too
    // (an access before initialize is still reported).
    ApplicationType applicationType() const {
        if (m_Mutex.load(std::memory_order_relaxed) == nullptr) reportUnlockedAccess();
        return m_ApplicationType.load(std::memory_order_acquire);
    }
    int32_t fileSystemType() const;

    unsigned int version(VersionKind kind) const;
    kerr_t versionString(VersionKind kind, std::string& out) const;
    std::string versionDante(VersionDanteKind kind) const;
    kerr_t dumpVersion(const std::string& path) const;
    kerr_t setVersion(VersionKind kind, const char* text);
    kerr_t setVersion(VersionKind kind, const OrvaneVersionItem& item);
    kerr_t setVersion(VersionKind kind, unsigned char code);
    kerr_t setVersion(VersionKind kind, unsigned int code);
    kerr_t setVersionDante(VersionDanteKind kind, unsigned int a, unsigned int b, unsigned int c, unsigned int d);
    kerr_t clearVersionDante(VersionDanteKind kind);

    // Two characters from the hardware's sheet-version ports.
    std::string sheetVersionString() const;
    // 0 to 4 from the sheet version; 4 for anything it cannot name.
    unsigned int modelId() const;
    // "Broadway" (model 1), "Brooklyn-III" (model 3), else empty.
    std::string danteModuleName() const;

    std::string staticDataPath() const;
    std::string firmwarePath() const;
    std::string storagePath() const;
    std::string descriptorPath() const;
    std::string fontPath() const;
    std::string openingContentsPath() const;
    std::string helpContentsPath() const;
    std::string userLockScreenPath() const;
    // Empty for an id above 7.
    std::string dataPath(DataDirId id, bool factoryPreset) const;

    int32_t huiControlMode() const;
    unsigned int huiPort() const;
    unsigned int huiBaudRate() const;
    // The serial device node of port number n (key "CommPortDevice<n>" of
    // section "Setting"), empty when the file names none.
    std::string commPortDevice(unsigned int port) const;
    // Empty for an id above 1.
    std::string etherPort(EtherPortId id) const;

    bool useMMSExplorer() const;
    bool useZiraZuzIzev() const;
    bool useDebugConsole() const;
    bool isStartupDiag() const;
    bool useCpuLoad() const;
    bool showSplashScreen() const;
    bool showTimeCodeOnSplash() const;
    bool showDummyMeter() const;
    bool isEasyConvert() const;
    DebugOutputLevel debugOutputLevel() const;
    // Stores the level and writes it into the settings file ("OFF",
    // "ERRORONLY", "ALL"); the write's status.
    kerr_t setDebugOutputLevel(DebugOutputLevel level);

    unsigned int songFileMax() const { return 150; }
    PhysicalCardType physicalCard() const { return m_PhysicalCard; }
    kerr_t setPhysicalCardType(PhysicalCardType type) {
        m_PhysicalCard = type;
        return 0;
    }
    kerr_t initPhysicalCardType() { return 0; }

    // How a settings text is read: upper-cased, then compared whole. (The
    // INI reader has already cut blanks at both ends of a value.)
    static ApplicationType parseApplicationType(const std::string& text);
    static bool parseSwitch(const std::string& text);
    static DebugOutputLevel parseDebugOutputLevel(const std::string& text);

    // The folder "Resources" one level above the executable's folder, a "/"
    // and text; text itself when that folder cannot be reached.
    static std::string resourcesRelativePath(const std::string& text);
    // Tests: the executable's folder to use instead of the real one (null:
    // the real one again).
    static void test_SetExecutableDir(const char* dir);
    // Tests: any current product type, the older family's included.
    void test_SetProductType(ProductType type) { m_CurrentType = type; }
    // Under the object's lock: the threads of a running tree read it.
    void test_SetApplicationType(ApplicationType type);
    // Tests: the storage folder (screen captures) to use instead of the setting.
    void test_SetStoragePath(const std::string& path);
    // Tests: the firmware folder to use instead of the setting.
    void test_SetFirmwarePath(const std::string& path);
    // Tests: the opening pictures' folder to use instead of the one beside
    // the system data (until the paths are made again).
    void test_SetOpeningContentsPath(const std::string& path);
    // Tests: the help pictures' folder, the same way.
    void test_SetHelpContentsPath(const std::string& path);
    // Tests: the static data folder, the two sheet-version characters (the
    // Dante module id is the first) and an Ethernet port's interface name.
    void test_SetStaticDataPath(const std::string& path);
    void test_SetSheetVersion(const std::string& sheet);
    void test_SetEtherPort(EtherPortId id, const std::string& name);
    // Tests: the product type detected at load.
    void test_SetDetectedProductType(ProductType type) { m_DetectedType = type; }
    // Tests: the developer switch "UseDebugConsole".
    void test_SetUseDebugConsole(bool use);
    // Tests: the switch "UseCpuLoad".
    void test_SetUseCpuLoad(bool use);
    // Tests: the panel control mode "UseHUI" gives (0: no panel).
    void test_SetHuiControlMode(int32_t mode);

    // Who may reach the console's servers (the link and those after it):
    // the address they listen on, "LinkListenAddress" (default "0.0.0.0"),
    // and "LinkAcceptedPeers", networks as "a.b.c.d/n" and "own" for the
    // console's own subnets (empty: 127.0.0.0/8 and the own subnets).
    std::string linkListenAddress() const { return setting("LinkListenAddress", "0.0.0.0"); }
    std::string linkAcceptedPeers() const { return setting("LinkAcceptedPeers", ""); }
    // Who may reboot, initialise or update the console, set its clock or
    // upload files over its servers: "MaintenancePeers", networks as above
    // (empty: nobody).
    std::string maintenancePeers() const { return setting("MaintenancePeers", ""); }
    // A time limit of the console link in milliseconds written as text (a
    // key of either role's settings; tests shorten the link's own values):
    // whole milliseconds from kLinkLimitMinMs to kLinkLimitMaxMs, else
    // defaultMs with a log line naming the key; empty is defaultMs.
    static constexpr unsigned int kLinkLimitMinMs = 2000;
    static constexpr unsigned int kLinkLimitMaxMs = 600000;
    static unsigned int linkLimitMs(const std::string& text, const char* key, unsigned int defaultMs);
    // The console's "[Setting]" key so read ("LinkSilenceLimitMs" ...).
    unsigned int linkLimitSetting(const char* key, unsigned int defaultMs) const {
        return linkLimitMs(setting(key, ""), key, defaultMs);
    }

    // A key of "SystemSetting.ini" the services read (the log archive text,
    // the accepted MAC prefixes); the default when the key is absent.
    std::string serviceSetting(const char* key, const char* defaultValue) const {
        return setting(key, defaultValue);
    }

private:
    class Lock;
    static void reportUnlockedAccess();

    kerr_t load();
    void makeVersionString();
    void makeSystemDataPaths();
    ProductType readModelFile() const;
    kerr_t writeModelFile() const;
    std::string setting(const char* key, const char* defaultValue) const;
    bool settingSwitch(const char* key) const;

    // Set and cleared only by initialize and finalize, at start and end.
    std::atomic<TMS::TMSMutex*> m_Mutex;
    FILECACHE::IniFile m_Settings;
    std::atomic<ProductType> m_DetectedType;
    std::atomic<ProductType> m_SuggestedType;
    std::atomic<ProductType> m_CurrentType;
    std::atomic<ApplicationType> m_ApplicationType;
    int32_t m_FileSystemType;
    OrvaneVersionInfo m_Versions;
    std::string m_SheetVersion;
    PhysicalCardType m_PhysicalCard;
    std::string m_StaticDataPath;
    std::string m_FirmwarePath;
    std::string m_StoragePath;
    std::string m_DescriptorPath;
    std::string m_FontPath;
    std::string m_OpeningContentsPath;
    std::string m_HelpContentsPath;
    std::string m_DataPath[DATA_DIR_NUM][2];
    int32_t m_HuiControlMode;
    unsigned int m_HuiPort;
    unsigned int m_HuiBaudRate;
    std::string m_EtherPort[ETHER_PORT_NUM];
    bool m_UseMMSExplorer;
    bool m_UseZiraZuzIzev;
    bool m_UseDebugConsole;
    DebugOutputLevel m_DebugOutputLevel;
    bool m_StartupDiag;
    bool m_UseCpuLoad;
    bool m_ShowSplashOnEmu;
    bool m_ShowSplashTimecode;
    bool m_ShowDummyMeterOnEmu;
    bool m_EasyConvert;
};

// Appends the pieces of text between occurrences of delimiter (which must not
// be empty), left to right; with skipEmpty the empty pieces are left out.
void splitString(std::vector<std::string>& out, const std::string& text, const std::string delimiter,
                 bool skipEmpty);

}  // namespace ORVANE

#endif
