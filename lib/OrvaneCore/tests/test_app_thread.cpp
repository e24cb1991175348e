// The application thread base in a thread tree like the editor's: a root that
// declares the product's system information and one application thread whose
// hooks record what reached them; and the field configuration table.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <memory>

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"

using namespace ORVANE;
using tmstest::waitFor;

namespace {

// Runs one recording application thread under a root and checks which hooks are reached by
// parameter changes and events, then checks the field configuration table on its own. Test code
// enters the thread as a user message: publish() and seenValue() go through runInThread(), which
// hands over a closure and waits for it. What the hooks record is kept under a mutex, since the
// thread writes it while the test reads it. The fixture installs a counting facade factory before
// the thread exists and restores the previous one after it is gone.
const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }

class CountingFacades : public IOrvaneFacadeCollection {
public:
    explicit CountingFacades(std::atomic<int>* builds, std::atomic<int>* releases)
        : m_Builds(builds), m_Releases(releases) {}
    kerr_t initialize(const char* name, TMS::ThreadLogger*) override {
        // Null is turned into an empty string because a std::string must not be assigned from a
        // null pointer.
        threadName = name != nullptr ? name : "";
        return 0;
    }
    kerr_t buildFacade(bool flag, unsigned int value, unsigned int subscriber, bool filters) override {
        EXPECT_TRUE(flag);
        EXPECT_EQ(value, 6u);
        EXPECT_EQ(subscriber, 0u);
        EXPECT_FALSE(filters);
        ++*m_Builds;
        return 0;
    }
    kerr_t releaseFacade() override {
        ++*m_Releases;
        return 0;
    }
    std::string threadName;

private:
    // The counters belong to the factory, so the totals can still be read after a collection is
    // gone.
    std::atomic<int>* m_Builds;
    std::atomic<int>* m_Releases;
};

class CountingFactory : public IOrvaneFacadeCollectionFactory {
public:
    IOrvaneFacadeCollection* createFacadeCollection() override { return new CountingFacades(&builds, &releases); }
    std::atomic<int> builds{0};
    std::atomic<int> releases{0};
};

// Records its hooks; runs test code in its own task on a user message.
class RecordingAppThread : public OrvaneAppThread {
public:
    RecordingAppThread() : OrvaneAppThread(16) {}
    // Releasing here, and not only in a base destructor, means the hooks overridden below and the
    // mutex and list they use still exist while the thread is shut down.
    ~RecordingAppThread() override { (void)release(); }

    std::vector<std::string> calls() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls;
    }
    int count(const std::string& call) const {
        int n = 0;
        // calls() returns a copy and takes the mutex itself, so the lock must not be held here:
        // std::mutex cannot be locked twice by one thread.
        for (const std::string& c : calls()) n += c == call ? 1 : 0;
        return n;
    }
    void clearCalls() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.clear();
    }
    // Runs body in the thread's own task and waits for it.
    void runInThread(std::function<void()> body) {
        // The closure holds body and done by reference, so this frame has to stay until the task
        // has run it; the wait at the end does that. The flag is atomic because the task sets it
        // while the caller polls it.
        std::atomic<bool> done{false};
        {
            // The closure is stored before the message goes out, and the lock is dropped first, so
            // the handler finds m_Run filled and can take the mutex.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Run = [&body, &done] {
                body();
                done = true;
            };
        }
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, kRunId);
        ASSERT_EQ(sendMessageWithWaiting(m), 0);
        ASSERT_TRUE(waitFor([&done] { return done.load(); }));
    }
    // Stages the values and flushes them to the root.
    void publish(const std::vector<std::pair<const char*, unsigned int>>& values) {
        runInThread([this, &values] {
            // All values are staged before the single flush, so a test can change two items
            // together, as with ProductState and RunMode.
            for (const auto& v : values) EXPECT_EQ(setSysParam(v.first, 0, KVariant(v.second)), 0);
            EXPECT_EQ(flushSysParam(), 0);
        });
    }
    // The thread's own copy of an item, read in the thread.
    unsigned int seenValue(const char* name) {
        // Stays in place when getSysParam() fails, so a failed read cannot pass for one of the
        // small values the tests compare with.
        unsigned int out = 0xFFFFFFFFu;
        runInThread([this, name, &out] {
            KVariant v;
            if (getSysParam(v, name, 0) == 0) out = v.toUInt32();
        });
        return out;
    }
    IOrvaneFacadeCollection& collection() { return facades(); }

    static constexpr unsigned int kRunId = 0x7E58;

protected:
    void record(const std::string& call) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.push_back(call);
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        // Only the user message with this id is taken out; everything else must reach the base
        // class, or the hooks below would not be driven by it.
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kRunId) {
            std::function<void()> run;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                // The closure is moved out under the lock but run after it is released, because a
                // body that leads to record() or calls() would otherwise block on the same mutex.
                // The swap also leaves m_Run empty, so one closure runs once.
                run.swap(m_Run);
            }
            if (run) run();
            return 0;
        }
        return OrvaneAppThread::onReceiveMessage(m);
    }
    kerr_t onChangeRunMode(RUNMODE mode) override {
        record("runMode:" + std::to_string(mode));
        return 0;
    }
    kerr_t onChangeMMSStatus(MMSSTAT state) override {
        record("mmsState:" + std::to_string(state));
        // The one recording hook that also forwards to the base, so the base class's own reaction
        // to the state still takes place.
        return OrvaneAppThread::onChangeMMSStatus(state);
    }
    kerr_t onChangeMMSParam() override {
        record("mmsParam");
        return 0;
    }
    kerr_t onRecalled() override {
        record("recalled");
        return 0;
    }
    kerr_t onLibraryListChanged() override {
        record("libraryList");
        return 0;
    }
    kerr_t onDanteLibraryListChanged() override {
        record("danteLibraryList");
        return 0;
    }
    kerr_t onUserLevelChanged() override {
        record("userLevel");
        return 0;
    }
    kerr_t onReceiveLocalEvent(unsigned int event) override {
        record("local:" + std::to_string(event));
        return 0;
    }

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
    std::function<void()> m_Run;
};

class Root : public TMS::SystemThread {
public:
    explicit Root(RecordingAppThread& child) : SystemThread(8), m_Child(child) {}
    ~Root() override { (void)release(); }
    // Starts non-zero so that the check for 0 in SetUp() also fails if onInitialize() never ran.
    kerr_t registStatus = 1;

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        registStatus = registSystemInfo(*this);
        // The name given here is the one the facade test later finds in threadName.
        EXPECT_EQ(m_Child.initialize("DeviceControl", 0, 2, 20000, 20000, 100, 100, none()), 0);
        EXPECT_EQ(addThread(m_Child), 0);
        return r;
    }

private:
    // Only a reference: the child must outlive the root.
    RecordingAppThread& m_Child;
};

class AppThreadTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        // Set before the child is constructed, so whenever the thread asks for its collection it
        // gets a CountingFacades. The static_cast in the facade test depends on that.
        m_Previous = setFacadeCollectionFactory(&m_Factory);
        m_Child.reset(new RecordingAppThread());
        m_Root.reset(new Root(*m_Child));
        ASSERT_EQ(m_Root->initialize("System", 0, 0, 20000, 20000, 100, 100, none()), 0);
        ASSERT_TRUE(waitFor([&] { return m_Root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }));
        ASSERT_EQ(m_Root->start(none()), 0);
        ASSERT_EQ(m_Root->registStatus, 0);
    }
    void TearDown() override {
        // The root goes first because it refers to the child. The child follows while m_Factory,
        // whose counters its facades use, is still installed, and only then is the previous
        // factory put back.
        m_Root.reset();
        m_Child.reset();
        setFacadeCollectionFactory(m_Previous);
        tmstest::TmsTest::TearDown();
    }
    bool seen(const std::string& call) {
        return waitFor([&] { return m_Child->count(call) > 0; }, 5000);
    }

    CountingFactory m_Factory;
    IOrvaneFacadeCollectionFactory* m_Previous = nullptr;
    std::unique_ptr<RecordingAppThread> m_Child;
    std::unique_ptr<Root> m_Root;
};

TEST_F(AppThreadTest, TheFifteenItemsAreDeclaredWithTheirRanges) {
    const struct {
        const char* name;
        unsigned int maximum;
    } items[] = {{"ProductState", 4},      {"RunMode", 3},           {"DebugState", 2},        {"PanelState/PNFD", 3},
                 {"PanelState/IsProper", 1}, {"MMSState", 2},        {"DSPState", 2},          {"HUIState", 1},
                 {"GUIState", 1},          {"EditorState", 6},       {"UpdateState/MAIN", 2},  {"UpdateState/PNFDC", 2},
                 {"UpdateState/FPGA", 2},  {"UpdateState/DSP", 2},   {"UpdateState/DANTE", 2}};
    for (const auto& item : items) {
        TMS::SystemInfoParamAttr attr;
        // Ends the test on a missing item, since attr would then hold nothing worth comparing.
        ASSERT_EQ(m_Root->getSysParamAttr(attr, item.name), 0) << item.name;
        EXPECT_EQ(attr.arraySize, 1u);
        EXPECT_EQ(attr.type, TMS::SYSINFO_TYPE_UINT32);
        EXPECT_EQ(attr.minimum.toUInt32(), 0u);
        EXPECT_EQ(attr.maximum.toUInt32(), item.maximum) << item.name;
        EXPECT_EQ(attr.defaultValue.toUInt32(), 0u);
    }
}

TEST_F(AppThreadTest, ParameterStoreStateBuildsTheFacadesOnceAndReleasesThem) {
    EXPECT_EQ(static_cast<CountingFacades&>(m_Child->collection()).threadName, "DeviceControl");
    m_Child->publish({{"MMSState", 1}});
    ASSERT_TRUE(seen("mmsState:1"));
    m_Child->publish({{"MMSState", 1}});
    m_Child->publish({{"MMSState", 2}});
    ASSERT_TRUE(seen("mmsState:2"));
    // State 1 was published twice but recorded once, so an unchanged value does not call the hook
    // again. The check comes after state 2 was seen, when the repeated 1 has had its turn.
    EXPECT_EQ(m_Child->count("mmsState:1"), 1);
    EXPECT_EQ(m_Factory.builds.load(), 1);
    // One build for state 1 and one release for state 2.
    EXPECT_EQ(m_Factory.releases.load(), 1);
    // Finalising releases again.
    m_Root.reset();
    // The count goes from 1 to 2 with no build in between, so releaseFacade() has to cope with
    // being called when nothing was built since the last release.
    EXPECT_EQ(m_Factory.releases.load(), 2);
}

TEST_F(AppThreadTest, RunModeReachesTheHookOnlyInProductStateOne) {
    m_Child->publish({{"RunMode", 2}});
    m_Child->publish({{"DebugState", 1}});  // a later change, so the run mode was surely looked at
    ASSERT_TRUE(waitFor([&] { return m_Child->seenValue("DebugState") == 1u; }));
    EXPECT_EQ(m_Child->count("runMode:2"), 0);
    // RunMode itself does not change here: the value 2 held back earlier is delivered once
    // ProductState becomes 1.
    m_Child->publish({{"ProductState", 1}});
    ASSERT_TRUE(seen("runMode:2"));
    m_Child->publish({{"RunMode", 1}});
    ASSERT_TRUE(seen("runMode:1"));
    // Both values leave in one flush, so run mode 0 arrives together with the product state that
    // shuts the hook off.
    m_Child->publish({{"ProductState", 2}, {"RunMode", 0}});
    m_Child->publish({{"DebugState", 2}});
    ASSERT_TRUE(waitFor([&] { return m_Child->seenValue("DebugState") == 2u; }));
    EXPECT_EQ(m_Child->count("runMode:0"), 0);
    // Comparing the whole list also shows that the DebugState and ProductState changes recorded
    // nothing of their own.
    EXPECT_EQ(m_Child->calls(), (std::vector<std::string>{"runMode:2", "runMode:1"}));
}

TEST_F(AppThreadTest, EventsReachTheirHooksAndReservedOnesAreRefused) {
    // sendEvent() returns 0 for event 12 as well: the refusal happens on receipt and shows only in
    // the log.
    for (unsigned int event : {0u, 1u, 3u, 8u, 9u, 12u, 16u}) ASSERT_EQ(m_Child->sendEvent(event), 0) << event;
    ASSERT_TRUE(seen("local:16"));
    // Seven events are sent and one is refused, which leaves six records.
    ASSERT_TRUE(waitFor([&] { return m_Child->calls().size() >= 6; }));
    std::vector<std::string> calls = m_Child->calls();
    // Sorted so that the comparison does not depend on the order in which the hooks ran.
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"danteLibraryList", "libraryList", "local:16", "mmsParam", "recalled",
                                               "userLevel"}));
    // The logged text is matched exactly, spelling included, so it can only change together with
    // the message in the thread class.
    EXPECT_EQ(m_log.count("[E] OrvanaAppThread::onReceiveEvent - unknown event ID = 12\n"), 1);
    EXPECT_EQ(m_log.breaks().size(), 1u);

    // The health-report server's wake-up is event 18 to the task's thread.
    EXPECT_EQ(V2iServerWakeupFunction(m_Child->getTaskId(), 0, 1, 2, 3), 0);
    EXPECT_TRUE(seen("local:18"));
}

TEST(MMSConfig, FieldTable) {
    ASSERT_EQ(getMMSConfigNum(), 19u);
    const char* const names[] = {"Mixing",      "Processing",  "FX",         "Setup",        "StaticSetup",
                                 "Security",    "Volatile",    "Status",     "Calibration",  "Property",
                                 "SceneList",   "SceneStatus", "SceneInfo",  "PresetInfo",   "ProjectInfo",
                                 "ConsoleSetup", "Diagnostics", "ConsoleStatus", "Fading"};
    // The last field, index 18, has no short name; the table must hold a null pointer there, not
    // an empty string.
    const char* const shortNames[] = {"MIX", "PRC", "FX",  "SUP", "STA", "SEC", "VOL", "STS", "CAL", "PRO",
                                      "SCL", "SCS", "SCN", "PST", "PRJ", "CST", "DIG", "CSS", nullptr};
    // Indexed like the names: entry 3 says that "Setup" has kind 2, entry 10 the same for
    // "SceneList".
    const unsigned int sync[] = {2, 2, 2, 2, 0, 0, 3, 3, 0, 1, 2, 3, 0, 0, 0, 2, 0, 0, 0};
    for (unsigned int i = 0; i < 19; ++i) {
        const MMSConfig* c = getMMSConfig(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->index, i);
        EXPECT_STREQ(c->name, names[i]);
        if (shortNames[i] == nullptr)
            EXPECT_EQ(c->shortName, nullptr);
        else
            EXPECT_STREQ(c->shortName, shortNames[i]);
        EXPECT_EQ(c->syncKind, sync[i]) << names[i];
        ASSERT_EQ(c->rootNum, 1u);
        EXPECT_STREQ(c->roots[0].rootName, names[i]);
        // Field 0, for example, has the single root "Mixing" described by "mms_Mixing.xml".
        EXPECT_EQ(std::string(c->roots[0].descriptorFile), std::string("mms_") + names[i] + ".xml");
        // Indices 3 and 15, "Setup" and "ConsoleSetup", are the two fields with a filter and are
        // checked after the loop.
        if (i != 3 && i != 15) EXPECT_EQ(c->filterKind, (unsigned int)MMS_FILTER_NONE) << names[i];
    }
    // The last valid index is 18; one past it gives null and not the last entry.
    EXPECT_EQ(getMMSConfig(19), nullptr);
    EXPECT_EQ(getMMSConfig(3)->filterKind, (unsigned int)MMS_FILTER_PASS_LISTED);
    EXPECT_EQ(getMMSConfig(3)->filterPathNum, 0u);
    const MMSConfig* setup = getMMSConfig(15);
    EXPECT_EQ(setup->filterKind, (unsigned int)MMS_FILTER_BLOCK_LISTED);
    ASSERT_EQ(setup->filterPathNum, 12u);
    EXPECT_STREQ(setup->filterPaths[0], "Preference/Delay/Frame");
    // Checking entries 0 and 11 pins both ends of the twelve paths without repeating the list.
    EXPECT_STREQ(setup->filterPaths[11], "DAWRemote/DAWRemoteKeys/Enable");
}

}  // namespace
