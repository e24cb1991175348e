// The panel tests' rig: the simulated sub-CPU at the master end of the panel
// port's pty with the real PLIO stack between, the console's 18 fields
// behind the device-control broker (for the panel system's model cores),
// an event observer that records what the panel system tells its thread,
// and a panel tick that does what the panel thread's 10 ms timer does, with
// the millisecond clock held still between ticks.
#ifndef ORVANEHUI_TESTS_PANEL_FIXTURE_H
#define ORVANEHUI_TESTS_PANEL_FIXTURE_H

#include <gtest/gtest.h>

#include <string.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/tests/console_rig.h"
#include "ModelFramework/IModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneHUI/OrvaneHUISystem.h"
#include "TMS/tests/tms_test_util.h"
#include "UI/HUISystem/PanelTimerController.h"
#include "UI/PLIO/ComPort/CommPortMac.h"
#include "UI/PLIO/CommPortWrapperForUnderPort.h"
#include "UI/PLIO/tests/emulator/PLIOSubCpuEmulator.h"
#include "dbgc/dbgc_output.h"
#include "devctrl/MMSInstanceBroker.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace huitest {

using plioemu::Bytes;

inline unsigned int nowMs() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

// A stored calibration value of a fader ("UpDuty", "Selected", ...) as the
// calibration left it.
inline void storeCalibration(unsigned int fader, const char* name, unsigned int value) {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress a;
    ASSERT_EQ(a.setAddress(&fields, 8, "Calibration", (std::string("FaderCalib/Fader/") + name).c_str()), 0) << name;
    ASSERT_EQ(a.setCh(1, fader), 0);
    ASSERT_EQ(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0) << name;
}

// A fresh folder as the current one while it lives (the panel reads
// "Iqcparam.ini" and "./SubCPUTestBin" from there); removed afterwards.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::string& folder) : m_Folder(folder) {
        char here[4096];
        if (getcwd(here, sizeof here)) m_Previous = here;
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
        ok = !m_Previous.empty() && chdir(m_Folder.c_str()) == 0;
    }
    ~ScopedCurrentDir() {
        if (!m_Previous.empty()) (void)chdir(m_Previous.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;
    const std::string& folder() const { return m_Folder; }
    bool ok = false;

private:
    std::string m_Folder;
    std::string m_Previous;
};

// What the panel system tells the panel thread; the PLIO layer may call it
// from the serial reader.
class RecordingObserver : public HUISYSTEM::IHUIEventObserver {
public:
    void onCheckedSubCPUConnections() override { ++checked; }
    void onFoundShortCutKeyOnBootTime(SHORTCUT shortcut) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        shortcuts.push_back((int)shortcut);
    }
    void onSentHUIEvent() override { hui = true; }
    void onReceivedSubCPUEvent() override { subCpu = true; }
    void onSentDevInitEvent() override { devInit = true; }

    std::atomic<int> checked{0};
    std::atomic<bool> hui{false};
    std::atomic<bool> subCpu{false};
    std::atomic<bool> devInit{false};
    std::vector<int> shortcuts;

private:
    std::mutex m_Lock;
};

// What the panel prints on the debug console (one per process).
class PrintCapture : public DBGC::IDebugConsoleLowIO {
public:
    static PrintCapture& instance() {
        static PrintCapture* capture = [] {
            PrintCapture* c = new PrintCapture();
            (void)dbgAddLowIO(*c);
            return c;
        }();
        return *capture;
    }
    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback&) override { return 0; }
    kerr_t finalize() override { return 0; }
    int pollChar() override { return -1; }
    kerr_t receive(unsigned char*, unsigned int, unsigned int* received) override {
        if (received) *received = 0;
        return 0;
    }
    kerr_t send(const unsigned char* data, unsigned int length, unsigned int* taken) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Text.append((const char*)data, length);
        if (taken) *taken = length;
        return 0;
    }
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override { return 0; }
    std::string text() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Text;
    }

private:
    mutable std::mutex m_Lock;
    std::string m_Text;
};

// The console's fields built from the installed descriptors, handed out as
// the device control hands them: by the field collection and the broker.
class PanelStore {
public:
    PanelStore() {
        ok = broker.initialize(console.mutex, nullptr) == 0;
        for (auto& f : console.broker.fields)
            ok = ok && broker.registerMmsInstance(f.second.get(), f.first.c_str(),
                                                  DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0) == 0;
        m_Previous = ORVANE::setMMSInstanceBroker(&broker);
    }
    ~PanelStore() {
        (void)ORVANE::setMMSInstanceBroker(m_Previous);
        for (auto& f : console.broker.fields) {
            MMS::IField* handed = nullptr;
            (void)broker.unregisterMmsInstance(&handed, f.first.c_str());
        }
    }
    bool ok = false;
    consolerig::Console<> console;
    DeviceControl::MMSInstanceBroker broker;

private:
    DeviceControl::MMSInstanceBroker* m_Previous = nullptr;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A derived fixture's thread system or store, made before, owns it.
        m_OsWrapper.reset(new oswraptest::CaseOsLayer());
        ASSERT_TRUE(emulator.ok());
        (void)PrintCapture::instance();
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(m_StartCount);
        (void)COMM::setCommPortDevice(0, emulator.devicePath().c_str());
        PLIO::CommPortWrapperForUnderPort::test_ResetBridgeStartup();
        m_PreviousApplication = info()->applicationType();
        m_PreviousProduct = info()->productType(ORVANE::PRODUCT_TYPE_CURRENT);
        m_PreviousDetected = info()->productType(ORVANE::PRODUCT_TYPE_DETECTED);
        info()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        info()->test_SetProductType(ORVANE::PRODUCT_RV8S);
        info()->test_SetDetectedProductType(ORVANE::PRODUCT_RV8S);
        info()->test_SetFirmwarePath(firmwareDir());
        ASSERT_EQ(ORVANE::initializeOrvaneUpdate(), 0);
    }
    void TearDown() override {
        system.reset();
        (void)ORVANE::finalizeOrvaneUpdate();
        oswrap_test_Freeze1ms(0);
        info()->test_SetFirmwarePath("");
        // The next case finds the process's product as this one did.
        info()->test_SetApplicationType(m_PreviousApplication);
        info()->test_SetProductType(m_PreviousProduct);
        info()->test_SetDetectedProductType(m_PreviousDetected);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
    static ORVANE::OrvaneProductInfo* info() { return ORVANE::OrvaneProductInfo::getInstance(); }
    std::string firmwareDir() const { return std::string(RV8_TEST_BINARY_DIR) + "/" + caseName() + "_fw"; }
    static std::string caseName() {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(t->test_suite_name()) + "_" + t->name();
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }

    // Constructs and initialises the panel system (the constructor loads
    // the sub-CPU image from the firmware folder).
    void startSystem() {
        system.reset(new ORVANE::OrvaneHUISystem());
        ASSERT_GE(system->initialize(observer, nullptr, &timers), 0);
    }
    // One run of the panel thread's 10 ms timer, after ms of the clock.
    void tick(unsigned int ms = 10) {
        oswrap_test_Advance1ms(ms);
        if (observer.subCpu.exchange(false)) {
            (void)system->onUserOperationDetected(nowMs());
            (void)system->onReceiveSubCPUEvent();
        }
        (void)timers.trigger();
        (void)system->run(nowMs());
        pump();
    }
    // The events the panel system posted to its thread.
    void pump() {
        if (observer.hui.exchange(false)) (void)system->onReceiveHUIEvent();
        if (observer.devInit.exchange(false)) (void)system->onReceiveDevInitEvent();
    }
    // One step of the start-up sequence (its timer runs every 2 s).
    void startupTick() { tick(ORVANE::OrvaneHUISystem::STARTUP_PERIOD_MS); }
    // Real-time wait for something the serial reader brings.
    static bool waitReal(const std::function<bool()>& cond, int ms = 15000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!cond()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Starts the system against an answering board and runs the start-up
    // to state 5 ("running"). The board's answers come on the port's
    // reader: the first application version already marks the applications
    // started, the fader's (asked for last, by ascending id) ends them.
    void startRunning() {
        ASSERT_NO_FATAL_FAILURE(startSystem());
        ASSERT_TRUE(waitReal([&] {
            ORVANE::OrvaneHUISubCPU& board = system->subCpu();
            return board.isConnected() && board.isApplicationStarted() &&
                   board.controlApp()->applicationVersion(ORVANE::OrvaneHUISubCPU::PLIO_ID_FADER) != 0;
        }));
        for (int i = 0; i < 10 && system->startupState() != ORVANE::OrvaneHUISystem::STARTUP_RUNNING; ++i)
            startupTick();
        ASSERT_EQ(system->startupState(), (unsigned int)ORVANE::OrvaneHUISystem::STARTUP_RUNNING);
        pump();
    }
    std::vector<Bytes> controlFrames(uint8_t command) const {
        std::vector<Bytes> out;
        for (const Bytes& b : emulator.payloadsOf(0x01))
            if (!b.empty() && b[0] == command) out.push_back(b);
        return out;
    }
    // The last 12-bit value of an LED group the board received, -1 none.
    int sentGroupValue(uint8_t group) const {
        int last = -1;
        for (const Bytes& b : emulator.payloadsOf(0x40)) {
            if (b.empty() || b[0] != 0x17) continue;
            for (size_t i = 1; i + 2 < b.size(); i += 3)
                if (b[i] == group) last = b[i + 1] << 8 | b[i + 2];
        }
        return last;
    }
    // Lets the LED application send until the board has the group's value.
    bool groupSent(uint8_t group, int value) {
        return waitReal([&] {
            (void)system->subCpu().run();
            return sentGroupValue(group) == value;
        });
    }
    int logCount(const std::string& text) const { return log.count(text); }
    static bool printed(const std::string& text) { return PrintCapture::instance().text().find(text) != std::string::npos; }

    // Writes and reads through the panel system's own model cores; the
    // datum goes back at once (the system may drop its own binding of it).
    void write(const char* address, const KVariant& value) {
        ModelFramework::IModelData* d = nullptr;
        ASSERT_GE(system->modelDataCollection()->getModelData(d, address, strlen(address)), 0) << address;
        const kerr_t written = d->setValue(value, 0);
        (void)d->release();
        ASSERT_GE(written, 0) << address;
    }
    unsigned int read(const char* address) {
        ModelFramework::IModelData* d = nullptr;
        if (system->modelDataCollection()->getModelData(d, address, strlen(address)) < 0 || !d) return 0xFFFFFFFFu;
        const unsigned int v = d->value(false, nullptr, nullptr).toUInt32();
        (void)d->release();
        return v;
    }

    // The case's OS wrapper, held from the set-up to the fixture's end, or
    // joined where a derived fixture made its owner first (the thread system
    // of the thread cases, which refuses a running wrapper, or the store).
    std::unique_ptr<oswraptest::CaseOsLayer> m_OsWrapper;
    ORVANE::ApplicationType m_PreviousApplication = ORVANE::APPLICATION_EDITOR;
    ORVANE::ProductType m_PreviousProduct = ORVANE::PRODUCT_NONE;
    ORVANE::ProductType m_PreviousDetected = ORVANE::PRODUCT_NONE;
    // Where the held clock starts.
    unsigned int m_StartCount = 100000;
    plioemu::SubCpuEmulator emulator;
    tmstest::LogCapture log;
    RecordingObserver observer;
    HUISYSTEM::PanelTimerController timers;
    std::unique_ptr<ORVANE::OrvaneHUISystem> system;

};

// With the console's fields: the system's parameters bound as at "MMSState" 1.
class PanelStoreTest : public PanelTest {
protected:
    void SetUp() override {
        m_Store.reset(new PanelStore());
        ASSERT_TRUE(m_Store->ok);
        // The store's quiet backend would hide the panel's log lines.
        (void)KLIB::SetLogBackend(&log);
        PanelTest::SetUp();
    }
    void bindStore() { ASSERT_GE(system->onChangeMMSStatus(1), 0); }

private:
    // Goes with the fixture, after the panel system and after what a derived
    // fixture made over it (the probe threads' repository): it holds the
    // case's OS wrapper.
    std::unique_ptr<PanelStore> m_Store;
};

}  // namespace huitest

#endif
