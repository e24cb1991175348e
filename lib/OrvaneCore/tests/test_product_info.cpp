// Product information over fixture "SystemSetting.ini" files in a scratch
// layout: <dir>/bin as the executable's folder, <dir>/Resources beside it,
// and the model file in the current directory (<dir>/bin).
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneDIO/OrvaneGPIOCollection.h"
#include "TMS/tests/tms_test_util.h"
#include "core_test_util.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/OSSupportProductHook.h"

using namespace ORVANE;

namespace {

// Loads product information from settings, model files and port levels that the tests write
// themselves, and checks the values served afterwards. The fixture builds a scratch folder tree,
// points the executable folder and the current directory into it and offers one made-up interface;
// a test then writes its files and calls load(), in that order, because the files are read during
// initialize(). The executable folder, current directory, interface query and port collection are
// process-wide, so they are put back after use. Plain tests cover the parsers and the splitter,
// which need no loaded object.
class FakeInterfaces : public OSSUPPORT::INetworkInterfaceQuery {
public:
    std::vector<OSSUPPORT::NetworkInterfaceInfo> allInterfaces() override {
        std::vector<OSSUPPORT::NetworkInterfaceInfo> out;
        // The names are read at each call, so a test can change the list after the query was
        // registered. The interfaces are up, running and multicast capable and differ in name
        // alone.
        for (const std::string& name : names) {
            OSSUPPORT::NetworkInterfaceInfo info;
            info.name = info.humanReadableName = name;
            info.up = info.running = info.canMulticast = true;
            info.ipv4.push_back({OSSUPPORT::IPv4Address(10, 0, 0, 1), OSSUPPORT::IPv4Address(255, 255, 255, 0)});
            out.push_back(info);
        }
        return out;
    }
    std::vector<std::string> names;
};

// Revision ports in the process-wide collection while it lives.
class FakePorts {
public:
    explicit FakePorts(const std::map<GPIOPortId, bool>& levels) {
        for (const auto& l : levels) {
            // This object owns the ports while the collection is handed a plain pointer, so a port
            // has to stay alive for as long as it is registered.
            m_Ports.emplace_back(new OrvaneGPIOPortImpl(l.first, 0, 0, false, l.second));
            EXPECT_EQ(OrvaneGPIOCollection::getInstance()->addGPIOPort(l.first, m_Ports.back().get()), 0);
        }
    }
    // The body runs before m_Ports is destroyed, so the ports are taken out of the collection
    // while they still exist.
    ~FakePorts() {
        for (const auto& p : m_Ports) EXPECT_EQ(OrvaneGPIOCollection::getInstance()->delGPIOPort(p->id()), 0);
    }
    // A copy would remove the same ports a second time.
    FakePorts(const FakePorts&) = delete;
    FakePorts& operator=(const FakePorts&) = delete;

private:
    std::vector<std::unique_ptr<OrvaneGPIOPortImpl>> m_Ports;
};

class ProductInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders have to exist before chdir() can enter bin.
        coretest::makeDir(m_Dir / "bin");
        coretest::makeDir(resources());
        OrvaneProductInfo::test_SetExecutableDir((m_Dir / "bin").c_str());
        // The old directory is saved before the change, as TearDown() needs it to go back.
        ASSERT_NE(getcwd(m_PreviousCwd, sizeof m_PreviousCwd), nullptr);
        ASSERT_EQ(chdir((m_Dir / "bin").c_str()), 0);
        m_Interfaces.names = {"enp1s0"};
        OSSUPPORT::SetNetworkInterfaceQuery(&m_Interfaces);
    }
    void TearDown() override {
        OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
        // Loading makes the application type available through OSSUPPORT, so the reader is cleared
        // as well. The product info objects are locals of the tests and are already gone at this
        // point.
        OSSUPPORT::SetApplicationTypeReader(nullptr);
        OrvaneProductInfo::test_SetExecutableDir(nullptr);
        ASSERT_EQ(chdir(m_PreviousCwd), 0);
    }

    std::string resources() const { return m_Dir / "Resources"; }
    std::string settingsFile() const { return resources() + "/SystemSetting.ini"; }
    void writeSettings(const std::string& text) { coretest::writeFile(settingsFile(), text); }
    // Loads into `info` (already initialised ones are finalised first).
    void load(OrvaneProductInfo& info) { ASSERT_EQ(info.initialize(), 0); }

    // Declared first, so it captures from before the system object is created until after that
    // object is destroyed.
    tmstest::LogCapture m_Log;
    TMS::TMSystem m_System;
    coretest::ScratchDir m_Dir;
    FakeInterfaces m_Interfaces;
    char m_PreviousCwd[4096];
};

TEST_F(ProductInfoTest, MissingSettingsFileIsCreatedAndEveryKeyTakesItsDefault) {
    // No settings file was written, so the load itself has to create it. The file stays empty: the
    // defaults are served from memory and not written out.
    OrvaneProductInfo info;
    load(info);
    EXPECT_TRUE(coretest::exists(settingsFile()));
    EXPECT_EQ(coretest::readFile(settingsFile()), "");
    EXPECT_EQ(info.applicationType(), APPLICATION_NONE);
    EXPECT_EQ(info.productType(), PRODUCT_NONE);
    EXPECT_EQ(info.firmwarePath(), "./Firmware");
    EXPECT_EQ(info.staticDataPath(), ".");
    // The default system path "." is joined as it is, without being simplified, which leaves the
    // "/./" in the middle.
    EXPECT_EQ(info.descriptorPath(), resources() + "/./Descriptor");
    EXPECT_EQ(info.fontPath(), resources() + "/./Font");
    EXPECT_EQ(info.helpContentsPath(), resources() + "/./Help");
    // With true as the second argument the path leads to the factory presets; with false, as for
    // DATA_DIR_CURRENT below, it lies under the user's path.
    EXPECT_EQ(info.dataPath(DATA_DIR_SYSTEM, true), resources() + "/./FactoryPreset/System");
    EXPECT_EQ(info.dataPath(DATA_DIR_ROOT, true), resources() + "/./FactoryPreset");
    EXPECT_FALSE(info.storagePath().empty());
    EXPECT_EQ(info.dataPath(DATA_DIR_CURRENT, false), info.userLockScreenPath() + "/Current");
    // An id outside the known folders gives an empty path, not the root folder.
    EXPECT_EQ(info.dataPath((DataDirId)8, false), "");
    EXPECT_EQ(info.huiControlMode(), 0);
    EXPECT_EQ(info.huiPort(), 0u);
    EXPECT_EQ(info.huiBaudRate(), 115200u);
    // One usable interface: it is the console port, the Dante port falls back.
    EXPECT_EQ(info.etherPort(ETHER_PORT_CONSOLE), "enp1s0");
    EXPECT_EQ(info.etherPort(ETHER_PORT_DANTE), "eth1");
    EXPECT_EQ(info.etherPort((EtherPortId)2), "");
    EXPECT_EQ(info.debugOutputLevel(), DEBUG_OUTPUT_ALL);
    // The switches are joined with ||, so one that is on by default is enough to fail the check.
    EXPECT_FALSE(info.useMMSExplorer() || info.useZiraZuzIzev() || info.useDebugConsole() || info.isStartupDiag() ||
                 info.useCpuLoad() || info.showSplashScreen() || info.showTimeCodeOnSplash() ||
                 info.showDummyMeter() || info.isEasyConvert());
    // No ports can be read: sheet "00", model 0, no Dante module name.
    ASSERT_TRUE(OrvaneGPIOCollection::getInstance()->getPortMap().empty());
    // With no port registered the levels count as low, which gives zero for both digits.
    EXPECT_EQ(info.sheetVersionString(), "00");
    EXPECT_EQ(info.modelId(), 0u);
    EXPECT_EQ(info.danteModuleName(), "");
    std::string text;
    // The text comes back through the argument and the result tells whether there is one:
    // VERSION_DSP1 has none here and fails.
    EXPECT_EQ(info.versionString(VERSION_MAIN, text), 0);
    EXPECT_EQ(text, "V3.00");
    EXPECT_EQ(info.versionString(VERSION_KERNEL, text), 0);
    EXPECT_EQ(text, "V1.08");
    EXPECT_EQ(info.versionString(VERSION_RECPLAY, text), 0);
    EXPECT_EQ(text, "V0.00");
    EXPECT_EQ(info.versionString(VERSION_DSP1, text), (kerr_t)0x80000000);
    // Reads after initialize() must not be reported as premature, in contrast to the test of
    // access before it.
    EXPECT_TRUE(m_Log.breaks().empty());
    EXPECT_EQ(info.finalize(), 0);
}

// The load still counts as initialised, but no setting is taken over, not even the line that could
// be read. This differs from a missing file: there firmwarePath() is "./Firmware", here it is
// empty. The static data path and the baud rate keep the values they have without any settings.
TEST_F(ProductInfoTest, SyntaxErrorAppliesNothing) {
    writeSettings("ApplicationType = EDITOR\n[ProductInfo]\n");  // a key before any section
    OrvaneProductInfo info;
    load(info);
    EXPECT_EQ(m_Log.count("[E] OrvaneProductInfo::load() - Cannot load \"SystemSetting.ini\".\n"), 1);
    EXPECT_EQ(info.productType(), PRODUCT_NONE);
    EXPECT_EQ(info.applicationType(), APPLICATION_NONE);
    std::string text;
    // A failed query still fills the text, with dashes, so that a caller can show it.
    EXPECT_EQ(info.versionString(VERSION_MAIN, text), (kerr_t)0x80000000);
    EXPECT_EQ(text, "------");
    EXPECT_EQ(info.descriptorPath(), "");
    EXPECT_EQ(info.firmwarePath(), "");
    EXPECT_EQ(info.staticDataPath(), ".");
    EXPECT_EQ(info.huiBaudRate(), 115200u);
    // A second initialise while the mutex exists is refused.
    EXPECT_EQ(info.initialize(), (kerr_t)0x80000000);
}

TEST_F(ProductInfoTest, SettingsAreReadAsTheTableSays) {
    // The values mix upper and lower case, trailing slashes and one word that is not a number, so
    // that one load runs through several parsing rules.
    writeSettings(
        "[ProductInfo]\nApplicationType = editor\n"
        "[Setting]\nFirmwarePath = /opt/fw//\nStoragePath = /data/storage/\nUserDataPath = /data/user\n"
        "SystemDataPath = ../System/\nUseHUI = On\nHUIPort = 3\nHUIBaudRate = fast\n"
        "CommPortDevice0 = /dev/ttyACM0\n"
        "EtherPortEmu = lan0\nUseMMSExplorer = TRUE\nUseZiraZuzIzev = yes\nUseDebugConsole = 1\n"
        "DebugOutputLevel = errorOnly\nStartupDiag = tRuE\nUseCpuLoad = 0\nShowSplashOnEmu = on\n");
    coretest::writeFile(m_Dir / "bin/RV8.model", "RV8");  // not consulted by the editor
    OrvaneProductInfo info;
    load(info);
    EXPECT_EQ(info.applicationType(), APPLICATION_EDITOR);
    // The loaded type is visible through OSSUPPORT too, not just on this object.
    EXPECT_EQ(OSSUPPORT::GetApplicationType(), OSSUPPORT::APPLICATION_EDITOR);
    EXPECT_EQ(info.productType(PRODUCT_TYPE_DETECTED), PRODUCT_NONE);
    EXPECT_EQ(info.firmwarePath(), "/opt/fw/");  // one trailing "/" cut
    EXPECT_EQ(info.storagePath(), "/data/storage");
    EXPECT_EQ(info.dataPath(DATA_DIR_USER_ACCOUNT, false), "/data/user/UserAccount");
    EXPECT_EQ(info.userLockScreenPath(), "/data/user");
    // One trailing slash is cut from "../System/" before the folder name is added, so no double
    // slash appears.
    EXPECT_EQ(info.descriptorPath(), resources() + "/../System/Descriptor");
    // The same switch gives mode 2 for the editor and mode 1 for the firmware, as the model file
    // test shows.
    EXPECT_EQ(info.huiControlMode(), 2);
    EXPECT_EQ(info.huiPort(), 3u);
    // "fast" is not a number, so the default rate stands in for it.
    EXPECT_EQ(info.huiBaudRate(), 115200u);
    EXPECT_EQ(info.commPortDevice(0), "/dev/ttyACM0");
    EXPECT_EQ(info.commPortDevice(3), "") << "MIDI's port names none";
    // EtherPortEmu decides for the editor, although the query offers enp1s0.
    EXPECT_EQ(info.etherPort(ETHER_PORT_CONSOLE), "lan0");
    EXPECT_TRUE(info.useMMSExplorer());
    // "yes" is not among the words for on, so the switch stays off.
    EXPECT_FALSE(info.useZiraZuzIzev());
    EXPECT_TRUE(info.useDebugConsole());
    EXPECT_EQ(info.debugOutputLevel(), DEBUG_OUTPUT_ERROR_ONLY);
    EXPECT_TRUE(info.isStartupDiag());
    EXPECT_FALSE(info.useCpuLoad());
    EXPECT_TRUE(info.showSplashScreen());
    EXPECT_FALSE(info.showTimeCodeOnSplash());
}

// Case is ignored but blanks are not trimmed, so "EDITOR " is unknown. The fallbacks differ: an
// unknown switch word means off, whereas an unknown debug level means full output. As a debug
// level, "on" gives errors only.
TEST(ProductInfoTexts, WordsAreComparedWholeAfterUpperCasing) {
    EXPECT_EQ(OrvaneProductInfo::parseApplicationType("editor"), APPLICATION_EDITOR);
    EXPECT_EQ(OrvaneProductInfo::parseApplicationType("EDITOR "), APPLICATION_NONE);
    EXPECT_EQ(OrvaneProductInfo::parseApplicationType("Firmware"), APPLICATION_FIRMWARE);
    EXPECT_EQ(OrvaneProductInfo::parseApplicationType("fader_iqc"), APPLICATION_FADER_IQC);
    EXPECT_EQ(OrvaneProductInfo::parseApplicationType(""), APPLICATION_NONE);
    for (const char* on : {"On", "TRUE", "1", "true", "oN"}) EXPECT_TRUE(OrvaneProductInfo::parseSwitch(on)) << on;
    for (const char* off : {"yes", "", "0", "ON ", "2", "enabled"})
        EXPECT_FALSE(OrvaneProductInfo::parseSwitch(off)) << off;
    EXPECT_EQ(OrvaneProductInfo::parseDebugOutputLevel("off"), DEBUG_OUTPUT_OFF);
    EXPECT_EQ(OrvaneProductInfo::parseDebugOutputLevel("0"), DEBUG_OUTPUT_OFF);
    EXPECT_EQ(OrvaneProductInfo::parseDebugOutputLevel("ErrorOnly"), DEBUG_OUTPUT_ERROR_ONLY);
    EXPECT_EQ(OrvaneProductInfo::parseDebugOutputLevel("on"), DEBUG_OUTPUT_ERROR_ONLY);
    EXPECT_EQ(OrvaneProductInfo::parseDebugOutputLevel("verbose"), DEBUG_OUTPUT_ALL);
}

TEST_F(ProductInfoTest, LinkLimitsTakeWholeMillisecondsWithinTheirRangeElseTheDefaultLogged) {
    writeSettings("[ProductInfo]\nApplicationType = FIRMWARE\n[Setting]\nLinkSilenceLimitMs = 3000\n"
                  "LinkHandshakeLimitMs = 999\n");
    OrvaneProductInfo info;
    load(info);
    EXPECT_EQ(info.linkLimitSetting("LinkSilenceLimitMs", 10000), 3000u);
    EXPECT_EQ(info.linkLimitSetting("LinkHandshakeLimitMs", 10000), 10000u) << "below the range";
    // The value 999 is below the range, so the default is used and one log line names the key. An
    // absent key also gives the caller's default.
    EXPECT_EQ(m_Log.count("\"LinkHandshakeLimitMs\" is not a time from 2000 to 600000 ms; 10000 ms is used"), 1);
    EXPECT_EQ(info.linkLimitSetting("LinkOtherMs", 7000), 7000u) << "absent";

    const struct {
        const char* text;
        unsigned int ms;
    } cases[] = {{"", 10000},      {"2000", 2000},   {"600000", 600000}, {"1999", 10000}, {"600001", 10000},
                 {"4000ms", 10000}, {"-4000", 10000}, {" 4000", 10000},   {"99999999999", 10000}};
    for (const auto& c : cases) EXPECT_EQ(OrvaneProductInfo::linkLimitMs(c.text, "Key", 10000), c.ms) << c.text;
}

TEST_F(ProductInfoTest, ModelFileGivesTheDetectedTypeOnAConsole) {
    struct Case {
        const char* content;
        ProductType type;
    } const cases[] = {
        {"RV8S", PRODUCT_RV8S}, {"RV8S-P", PRODUCT_RV8S}, {"RV8", PRODUCT_RV8},
        {"RV8\n", PRODUCT_NONE}, {"rv8", PRODUCT_NONE},   {"RV8S-P-LONGER", PRODUCT_NONE},
    };
    writeSettings("[ProductInfo]\nApplicationType = FIRMWARE\n[Setting]\nUseHUI = 1\n");
    for (const Case& c : cases) {
        // Written before the load, because the type is detected during initialize(). A new object
        // is used in each round, as one object can be initialised once.
        coretest::writeFile(m_Dir / "bin/RV8.model", c.content);
        OrvaneProductInfo info;
        load(info);
        EXPECT_EQ(info.productType(PRODUCT_TYPE_DETECTED), c.type) << c.content;
        EXPECT_EQ(info.productType(), c.type) << c.content;
        EXPECT_EQ(info.huiControlMode(), 1);
    }
}

// The second argument says whether the type is also stored in the model file. The suggested type
// is kept apart from the detected one and has its own getter mode.
TEST_F(ProductInfoTest, SettingTheProductType) {
    writeSettings("[ProductInfo]\nApplicationType = FIRMWARE\n");
    OrvaneProductInfo info;
    load(info);
    const std::string model = m_Dir / "bin/RV8.model";
    // This type is accepted with 0 but not taken over: the product type stays at none.
    EXPECT_EQ(info.setProductType(PRODUCT_DA_VAVE, false), 0);
    EXPECT_EQ(info.productType(), PRODUCT_NONE);
    EXPECT_EQ(info.setProductType(PRODUCT_RV8S, false), 0);
    // An unknown number fails and leaves the type set just before, RV8S, in force.
    EXPECT_EQ(info.setProductType((ProductType)7, false), (kerr_t)0x80000000);
    EXPECT_EQ(info.productType(), PRODUCT_RV8S);
    EXPECT_EQ(info.productName(), "RV8S");
    EXPECT_FALSE(coretest::exists(model));

    EXPECT_EQ(info.setProductType(PRODUCT_RV8, true), 0);
    EXPECT_EQ(coretest::readFile(model), "RV8");
    EXPECT_EQ(info.productType(PRODUCT_TYPE_DETECTED), PRODUCT_RV8);
    // Storing "none" deletes the model file instead of writing an empty one.
    EXPECT_EQ(info.setProductType(PRODUCT_NONE, true), 0);
    EXPECT_FALSE(coretest::exists(model));
    EXPECT_EQ(info.productType(PRODUCT_TYPE_DETECTED), PRODUCT_NONE);

    EXPECT_EQ(info.setProductTypeSuggestion(PRODUCT_ZA1), 0);
    EXPECT_EQ(info.productType(PRODUCT_TYPE_SUGGESTED), PRODUCT_ZA1);
    EXPECT_EQ(info.productName(PRODUCT_TYPE_SUGGESTED), "ZA1");
    EXPECT_EQ(info.setProductTypeSuggestion((ProductType)9), (kerr_t)0x80000000);
    // An unknown getter mode is answered with none. The series name does not depend on the type,
    // which was set to none above.
    EXPECT_EQ(info.productType((ProductTypeGetMode)7), PRODUCT_NONE);
    EXPECT_STREQ(info.productSeriesName(), "RV8");
}

TEST_F(ProductInfoTest, EditorPersistsNoModelFile) {
    writeSettings("[ProductInfo]\nApplicationType = EDITOR\n");
    OrvaneProductInfo info;
    load(info);
    // The call succeeds and the detected type changes in memory, but the editor writes no model
    // file, so the choice does not outlive this object.
    EXPECT_EQ(info.setProductType(PRODUCT_RV8, true), 0);
    EXPECT_FALSE(coretest::exists(m_Dir / "bin/RV8.model"));
    EXPECT_EQ(info.productType(PRODUCT_TYPE_DETECTED), PRODUCT_RV8);
    EXPECT_EQ(info.descriptorPath(), resources() + "/./Descriptor");  // the same paths for 5 and 6
}

TEST_F(ProductInfoTest, DebugOutputLevelIsWrittenBack) {
    writeSettings("[ProductInfo]\nApplicationType = EDITOR\n");
    OrvaneProductInfo info;
    load(info);
    // A level without a name is accepted and kept in memory as 5, but the file has no word for it
    // and receives ALL, so a later load would give full output.
    EXPECT_EQ(info.setDebugOutputLevel((DebugOutputLevel)5), 0);
    EXPECT_EQ(info.debugOutputLevel(), (DebugOutputLevel)5);
    EXPECT_EQ(coretest::readFile(settingsFile()),
              "[ProductInfo]\nApplicationType = EDITOR\n\n[Setting]\nDebugOutputLevel = ALL\n");
    EXPECT_EQ(info.setDebugOutputLevel(DEBUG_OUTPUT_ERROR_ONLY), 0);
    // A second object reads the file afresh, which shows that the level was stored and not just
    // remembered.
    OrvaneProductInfo again;
    load(again);
    EXPECT_EQ(again.debugOutputLevel(), DEBUG_OUTPUT_ERROR_ONLY);
}

TEST_F(ProductInfoTest, SheetVersionAndModelIdFromThePorts) {
    struct Case {
        std::map<GPIOPortId, bool> levels;
        const char* sheet;
        unsigned int model;
        const char* dante;
    } const cases[] = {
        {{{35, true}}, "10", 1, "Broadway"},
        {{{35, true}, {36, true}, {5, true}, {8, true}}, "39", 3, "Brooklyn-III"},
        {{{37, true}, {6, true}, {7, true}}, "46", 4, ""},
        {{{36, true}, {5, true}, {6, true}, {7, true}, {8, true}}, "2F", 2, ""},
    };
    for (const Case& c : cases) {
        // The ports are registered before the load and, being declared first, are destroyed after
        // the product info object. They leave the collection at the end of the round, so the next
        // case starts without them.
        FakePorts ports(c.levels);
        OrvaneProductInfo info;
        load(info);
        EXPECT_EQ(info.sheetVersionString(), c.sheet);
        EXPECT_EQ(info.modelId(), c.model) << c.sheet;
        EXPECT_EQ(info.danteModuleName(), c.dante) << c.sheet;
    }
    // The collection is shared by the whole process, and the test of the defaults depends on
    // finding it empty.
    EXPECT_TRUE(OrvaneGPIOCollection::getInstance()->getPortMap().empty());
}

TEST_F(ProductInfoTest, AccessBeforeInitializeIsReportedAndServed) {
    OrvaneProductInfo info;
    EXPECT_EQ(info.applicationType(), APPLICATION_NONE);
    EXPECT_EQ(info.huiBaudRate(), 115200u);
    // One report for each of the two reads above; the defaults are served all the same.
    EXPECT_EQ(m_Log.breaks().size(), 2u);
    EXPECT_EQ(info.productType(), PRODUCT_NONE);  // read without the mutex
    EXPECT_EQ(m_Log.breaks().size(), 2u);
}

// Four commas make five pieces, empty ones included; the last argument drops the empty ones.
TEST(ProductInfoSplit, PiecesBetweenDelimiters) {
    std::vector<std::string> out;
    splitString(out, ",a,,b,", ",", false);
    EXPECT_EQ(out, (std::vector<std::string>{"", "a", "", "b", ""}));
    // The splitter appends to the vector it is given, as the "kept" entry further down shows, so
    // the earlier pieces have to be cleared first.
    out.clear();
    splitString(out, ",a,,b,", ",", true);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b"}));
    out = {"kept"};
    splitString(out, "x::y", "::", true);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "x", "y"}));
}

// The build installs the editor's default settings beside this program.
TEST(InstalledSettings, TheBuildFolderHoldsTheEditorsDefaults) {
    tmstest::LogCapture log;
    TMS::TMSystem system;
    // Runs without the fixture, so the executable folder is the real one and the path must lead to
    // the folder named by the build. The path can be asked for before any object is initialised.
    EXPECT_EQ(OrvaneProductInfo::resourcesRelativePath("SystemSetting.ini"),
              std::string(RV8_RESOURCES_DIR) + "/SystemSetting.ini");
    OrvaneProductInfo info;
    ASSERT_EQ(info.initialize(), 0);
    EXPECT_EQ(info.applicationType(), APPLICATION_EDITOR);
    EXPECT_EQ(info.descriptorPath(), std::string(RV8_RESOURCES_DIR) + "/./Descriptor");
    EXPECT_EQ(info.finalize(), 0);
    // There is no TearDown() here, so the reader left by the load is cleared by hand.
    OSSUPPORT::SetApplicationTypeReader(nullptr);
}

}  // namespace
