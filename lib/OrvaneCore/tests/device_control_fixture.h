// A start-up of the device-control thread as the editor makes it: the root
// "System" with the product's system information, "DeviceControl" and two
// probe threads "GUIBridge" and "Sync" that record the events and messages
// they get and send commands from their own tasks. Settings, descriptors and
// factory presets are copies in a scratch folder, the user data too.
#ifndef ORVANECORE_TESTS_DEVICE_CONTROL_FIXTURE_H
#define ORVANECORE_TESTS_DEVICE_CONTROL_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneTimeZone.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"
#include "core_test_util.h"
#include "fsw/fsw.h"
#include "klib/klib_stoppoint.h"
#include "core_fields.h"
#include "oswrap/oswrap.h"

namespace dctest {

using namespace coretest;

// A resolved address of a field's path, at the given indices.
inline MMSFUNC::MMSAddress at(unsigned int field, const char* path, std::vector<unsigned int> indices = {}) {
    static MMSFUNC::FieldCollectionForKR collection;
    MMSFUNC::MMSAddress address(&collection, field, nullptr, path);
    EXPECT_TRUE(address.isResolved()) << path;
    for (unsigned int level = 0; level < indices.size(); ++level) (void)address.setCh(level, indices[level]);
    return address;
}

using tmstest::waitFor;

inline const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }

struct Received {
    std::string command;
    TMS::AbstractMessage message;
};

// An application thread that records its memory events and the commands it
// receives, and runs test code in its own task.
class Probe : public ORVANE::OrvaneAppThread {
public:
    Probe() : OrvaneAppThread(32) {}
    ~Probe() override { (void)release(); }

    std::vector<unsigned int> events() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Events;
    }
    std::vector<Received> received() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Received;
    }
    int countEvent(unsigned int n) const {
        int c = 0;
        for (unsigned int e : events()) c += e == n ? 1 : 0;
        return c;
    }
    // The first message of that command name, waiting for it.
    bool waitMessage(const std::string& command, TMS::AbstractMessage* out = nullptr, int ms = 20000) {
        bool got = waitFor(
            [&] {
                for (const Received& r : received())
                    if (r.command == command) return true;
                return false;
            },
            ms);
        if (got && out != nullptr) {
            for (const Received& r : received())
                if (r.command == command) {
                    *out = r.message;
                    break;
                }
        }
        return got;
    }
    std::vector<unsigned int> mmsStates() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_States;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.clear();
        m_Received.clear();
    }
    void runInThread(std::function<void()> body) {
        std::atomic<bool> done{false};
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Run = [&body, &done] {
                body();
                done = true;
            };
        }
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, kRunId);
        ASSERT_EQ(sendMessageWithWaiting(m), 0);
        ASSERT_TRUE(waitFor([&done] { return done.load(); }, 30000));
    }
    // Sends a command to "DeviceControl" from this thread.
    void sendCommand(const char* name, std::vector<std::pair<const char*, const char*>> texts = {},
                     std::vector<std::pair<const char*, unsigned int>> numbers = {}) {
        runInThread([&] {
            TMS::AbstractMessage m;
            ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 0), 0);
            (void)m.addData("CommandName", name);
            for (const auto& t : texts) (void)m.addData(t.first, t.second);
            for (const auto& n : numbers) (void)m.addData(n.first, n.second);
            ASSERT_EQ(m.sendWithWaiting("DeviceControl"), 0);
        });
    }
    ORVANE::OrvaneFacadeCollection* collection() {
        return dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&facades());
    }

    static constexpr unsigned int kRunId = 0x7E59;

protected:
    void recordEvent(unsigned int n) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.push_back(n);
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kRunId) {
            std::function<void()> run;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                run.swap(m_Run);
            }
            if (run) run();
            return 0;
        }
        const char* name = m.data("CommandName").toString();
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Received.push_back({name != nullptr ? name : "", m});
        return 0;
    }
    kerr_t onChangeMMSStatus(ORVANE::MMSSTAT state) override {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_States.push_back(state);
        }
        return OrvaneAppThread::onChangeMMSStatus(state);
    }
    kerr_t onChangeMMSParam() override {
        recordEvent(0);
        return 0;
    }
    kerr_t onRecalled() override { return recordEvent(1), 0; }
    kerr_t onSceneListChanged() override { return recordEvent(2), 0; }
    kerr_t onLibraryListChanged() override { return recordEvent(3), 0; }
    kerr_t onFileListChanged() override { return recordEvent(4), 0; }
    kerr_t onProjectChanged() override { return recordEvent(5), 0; }
    kerr_t onMemoryInitialized() override { return recordEvent(6), 0; }
    kerr_t onIPAddressChanged() override { return recordEvent(7), 0; }
    kerr_t onUserLevelChanged() override { return recordEvent(8), 0; }
    kerr_t onDanteLibraryListChanged() override { return recordEvent(9), 0; }

private:
    mutable std::mutex m_Mutex;
    std::vector<unsigned int> m_Events;
    std::vector<unsigned int> m_States;
    std::vector<Received> m_Received;
    std::function<void()> m_Run;
};

// A further child of the root: a probe or a console thread itself, with the
// timer period it runs at.
struct ExtraThread {
    std::string name;
    TMS::AbstractThread* thread;
    unsigned int timerPeriodMs;
};

class Root : public TMS::SystemThread {
public:
    // Further threads stand in for console threads ("SCPServer", ...).
    Root(ORVANE::OrvaneDeviceControlThread& dc, TMS::AbstractThread& gui, Probe& sync,
         std::vector<ExtraThread> extra = {})
        : SystemThread(8), m_Dc(dc), m_Gui(gui), m_Sync(sync), m_Extra(std::move(extra)) {}
    ~Root() override { (void)release(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(ORVANE::registSystemInfo(*this), 0);
        EXPECT_EQ(m_Gui.initialize("GUIBridge", 0, 1, 20000, 20000, 100, 100, none()), 0);
        EXPECT_EQ(m_Sync.initialize("Sync", 0, 1, 20000, 20000, 100, 100, none()), 0);
        EXPECT_EQ(m_Dc.initialize("DeviceControl", 0, 2, 20000, 20000, 200, 100, none()), 0);
        for (auto& extra : m_Extra) {
            EXPECT_EQ(extra.thread->initialize(extra.name.c_str(), 0, 1, 20000, 20000, 100, extra.timerPeriodMs, none()),
                      0);
            EXPECT_EQ(addThread(*extra.thread), 0);
        }
        EXPECT_EQ(addThread(m_Gui), 0);
        EXPECT_EQ(addThread(m_Sync), 0);
        EXPECT_EQ(addThread(m_Dc), 0);
        return r;
    }

private:
    ORVANE::OrvaneDeviceControlThread& m_Dc;
    TMS::AbstractThread& m_Gui;
    Probe& m_Sync;
    std::vector<ExtraThread> m_Extra;
};

inline int32_t noTimeZone(int32_t) { return 0; }

// The scratch installation: bin/, Resources/ (settings, descriptors,
// factory presets) and the user data folder.
class DeviceControlTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        coretest::makeDir(m_Dir / "bin");
        coretest::makeDir(m_Dir / "Resources");
        ASSERT_EQ(fsw_copyDir(RV8_DESCRIPTOR_DIR, (m_Dir / "Resources/Descriptor").c_str()), 0);
        ASSERT_EQ(fsw_copyDir(RV8_RESOURCES_DIR "/FactoryPreset", (m_Dir / "Resources/FactoryPreset").c_str()), 0);
        coretest::writeFile(m_Dir / "Resources/SystemSetting.ini",
                            "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = " + userData() +
                                "\nStoragePath = " + (m_Dir / "storage") + "\n");
        ORVANE::OrvaneProductInfo::test_SetExecutableDir((m_Dir / "bin").c_str());
        ORVANE::OrvaneTimeZone::test_SetTimeZoneFunction(noTimeZone);
        ORVANE::OrvaneFacadeCollectionFactory::install();
        reloadSettings();
    }
    void TearDown() override {
        stop();
        if (m_HoldSet) {
            (void)unsetenv("RV8_TEST_HOLD_AT");
            (void)unsetenv("RV8_TEST_HOLD_FILE");
            KLIB::test_ResetHoldPoint();
        }
        if (getenv("DC_TEST_LOG") != nullptr)
            for (const std::string& line : m_log.texts()) printf("LOG %s", line.c_str());
        ORVANE::OrvaneFacadeCollectionFactory::install(false);
        ORVANE::OrvaneTimeZone::test_SetTimeZoneFunction(nullptr);
        ORVANE::OrvaneProductInfo::test_SetExecutableDir(nullptr);
        reloadSettings();
        tmstest::TmsTest::TearDown();
    }
    static void reloadSettings() {
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->finalize();
        ASSERT_EQ(info->initialize(), 0);
    }
    std::string userData() const { return m_Dir / "user"; }
    // Holds the first thread that gets to the hook's point until the test
    // removes the file (RV8_TEST_HOLD_AT), for this case only.
    void holdAt(const char* point, const std::string& file) {
        ASSERT_EQ(setenv("RV8_TEST_HOLD_AT", point, 1), 0);
        ASSERT_EQ(setenv("RV8_TEST_HOLD_FILE", file.c_str(), 1), 0);
        m_HoldSet = true;
        KLIB::test_ResetHoldPoint();
    }
    // The thread that runs as "GUIBridge"; null: a probe, m_Gui.
    virtual TMS::AbstractThread* guiBridge() { return nullptr; }

    // Starts the tree and waits for "MMSState" 1 (or only for the start).
    void start(bool waitForStore = true) {
        m_Dc.reset(new ORVANE::OrvaneDeviceControlThread());
        TMS::AbstractThread* bridge = guiBridge();
        m_Gui.reset(bridge != nullptr ? nullptr : new Probe());
        m_Sync.reset(new Probe());
        std::vector<ExtraThread> extra;
        m_Extra.clear();
        for (const std::string& name : m_ExtraNames) {
            m_Extra.emplace_back(new Probe());
            extra.push_back({name, m_Extra.back().get(), 100});
        }
        for (const ExtraThread& other : m_OtherThreads) extra.push_back(other);
        for (const auto& thread : m_ExtraThreads) extra.push_back({thread.first, thread.second, 100});
        m_Root.reset(new Root(*m_Dc, bridge != nullptr ? *bridge : *m_Gui, *m_Sync, extra));
        ASSERT_EQ(m_Root->initialize("System", 0, 0, 20000, 20000, 100, 100, none()), 0);
        ASSERT_TRUE(waitFor([&] { return m_Root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }, 60000));
        ASSERT_EQ(m_Root->start(none()), 0);
        if (waitForStore) ASSERT_TRUE(waitFor([&] { return mmsState() == 1; }, 60000));
    }
    // The probes give their facades back first, as on state 2: the root
    // stops "DeviceControl" before them and cannot pass state 2 on while it
    // stops its children.
    // A probe that already reads state 1 but has not yet acted on it would
    // take its facades after giving them back and hold them past the end of
    // the store: it acts on the state first.
    void stop() {
        releaseClock();
        std::vector<Probe*> probes = {m_Gui.get(), m_Sync.get()};
        for (auto& extra : m_Extra) probes.push_back(extra.get());
        for (Probe* probe : probes)
            if (probe != nullptr && m_Root) {
                unsigned int state = 0;
                probe->runInThread([probe, &state] {
                    KVariant v;
                    if (probe->getSysParam(v, "MMSState", 0) == 0) state = v.toUInt32();
                });
                if (state == 1)
                    EXPECT_TRUE(waitFor([probe] {
                        const std::vector<unsigned int> seen = probe->mmsStates();
                        return std::find(seen.begin(), seen.end(), 1u) != seen.end();
                    }));
                probe->runInThread([probe] {
                    if (probe->collection() != nullptr) EXPECT_EQ(probe->collection()->releaseFacade(), 0);
                });
            }
        m_Root.reset();
        m_Dc.reset();
        m_Gui.reset();
        m_Sync.reset();
        m_Extra.clear();
    }
    // The probe's own copy, read in its own task ("Sync" beside a real bridge).
    unsigned int mmsState() {
        unsigned int state = 0xFFFFFFFFu;
        Probe* probe = m_Gui ? m_Gui.get() : m_Sync.get();
        if (!probe) return state;
        probe->runInThread([&] {
            KVariant v;
            if (probe->getSysParam(v, "MMSState", 0) == 0) state = v.toUInt32();
        });
        return state;
    }
    // Sets system information from "Sync" (as the link would) and waits
    // until Sync's own copy, which comes back through the root, holds it:
    // the scene lists read the link's state there.
    void publish(const char* name, unsigned int value) {
        m_Sync->runInThread([&] {
            EXPECT_EQ(m_Sync->setSysParam(name, 0, KVariant(value)), 0);
            EXPECT_EQ(m_Sync->flushSysParam(), 0);
        });
        EXPECT_TRUE(waitFor([&] { return seenBy(*m_Sync, name) == value; })) << name << " " << value;
    }
    // The probe's own copy of a system parameter, read in its own task.
    static unsigned int seenBy(Probe& probe, const char* name) {
        unsigned int value = 0xFFFFFFFFu;
        probe.runInThread([&] {
            KVariant v;
            if (probe.getSysParam(v, name, 0) == 0) value = v.toUInt32();
        });
        return value;
    }
    // Device control has walked the store's changes made so far: it takes
    // the events they raised before a command sent after them, and "Backup"
    // answers on "GUIBridge" (the probe).
    void walked() {
        const auto answers = [&] {
            int n = 0;
            for (const Received& r : m_Gui->received()) n += r.command == "Re:Backup" ? 1 : 0;
            return n;
        };
        const int before = answers();
        m_Gui->sendCommand("Backup", {{"Target", "System"}});
        ASSERT_TRUE(waitFor([&] { return answers() > before; }));
    }
    // Holds the millisecond clock until the next stop: device control's
    // second and its backups' ten seconds then pass only as the case moves
    // the clock (tick()), however slow the machine. Not across a preparation
    // that clears the banks: its second of settling is counted on the clock.
    void holdClock() {
        oswrap_test_Freeze1ms(1);
        m_ClockHeld = true;
    }
    void releaseClock() {
        if (m_ClockHeld) oswrap_test_Freeze1ms(0);
        m_ClockHeld = false;
    }
    // Moves the held clock a second on and waits until device control has
    // served the tick that made due.
    bool tick() {
        EXPECT_TRUE(m_ClockHeld) << "on a running clock a tick may come at any time";
        oswrap_test_Advance1ms(1000);
        uint32_t now = 0;
        oswrap_Get1msCount(&now);
        return waitFor([&] { return m_Dc->lastTickMs() == now; });
    }
    // The value through the probe's own facade collection's field table.
    bool gotFacades(Probe& probe) {
        return waitFor(
            [&] {
                bool held = false;
                probe.runInThread([&] { held = probe.collection() && probe.collection()->getFacade(17) != nullptr; });
                return held;
            },
            20000);
    }

    coretest::ScratchDir m_Dir;
    bool m_HoldSet = false;
    bool m_ClockHeld = false;
    std::unique_ptr<ORVANE::OrvaneDeviceControlThread> m_Dc;
    std::unique_ptr<Probe> m_Gui;
    std::unique_ptr<Probe> m_Sync;
    std::unique_ptr<Root> m_Root;
    // Names of further probe threads made by start(), in m_Extra.
    std::vector<std::string> m_ExtraNames;
    // Further threads of the test's own, started as children too; the test
    // gives their facades back and calls stop() before their objects go.
    std::vector<ExtraThread> m_OtherThreads;
    std::vector<std::unique_ptr<Probe>> m_Extra;
    // Real threads the root starts beside the probes (owned by the test).
    std::vector<std::pair<std::string, TMS::AbstractThread*>> m_ExtraThreads;
};

}  // namespace dctest

#endif
