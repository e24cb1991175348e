// The thread tree: the editor's root "System" with its four children started
// in stages, system information distributed through the root, and release in
// reverse order, also with a child that does not end; and the start of the
// thread system.
#include "TMS/SystemThread.h"
#include "oswrap/tests/child_process.h"
#include "tms_test_util.h"

using TMS::AbstractMessage;
using TMS::SystemThread;
using tmstest::Gate;
using tmstest::LogCapture;
using tmstest::none;
using tmstest::RecordingThread;
using tmstest::waitFor;

namespace {

const TMS::SystemInfoNodeStruct kEditorInfo[] = {
    {"MMSState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "1", "0"},
    {"GUIState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "1", "0"},
    {"ProductState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "1", "0"},
    {"EditorState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "6", "0"},
};

struct ChildSpec {
    const char* name;
    uint8_t stage;
};

// A root like the editor's: declares the system information and initialises
// and adds its children in its own onInitialize.
class Root : public SystemThread {
public:
    explicit Root(std::vector<ChildSpec> specs) : SystemThread(8), m_specs(std::move(specs)) {
        for (size_t i = 0; i < m_specs.size(); ++i) children.emplace_back(new RecordingThread());
    }
    ~Root() override { (void)release(); }

    kerr_t initializeAsSystem() { return initialize("System", 0, 0, 20000, 20000, 100, 100, none()); }
    RecordingThread& child(const char* name) {
        for (size_t i = 0; i < m_specs.size(); ++i)
            if (strcmp(m_specs[i].name, name) == 0) return *children[i];
        throw std::runtime_error("no child");
    }

    std::vector<std::unique_ptr<RecordingThread>> children;
    std::atomic<int> infoChanges{0};

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(addSystemInfo(kEditorInfo, 4), 0);
        for (size_t i = 0; i < m_specs.size(); ++i) {
            EXPECT_EQ(children[i]->initializeAs(m_specs[i].name, m_specs[i].stage), 0);
            EXPECT_EQ(addThread(*children[i]), 0);
        }
        return r;
    }
    kerr_t onChangeSystemInfo() override {
        ++infoChanges;
        return SystemThread::onChangeSystemInfo();
    }

private:
    std::vector<ChildSpec> m_specs;
};

// The lines the thread system wrote into the logs of `thread`, in order.
std::vector<std::string> linesOf(const LogCapture& log, const std::string& needle) {
    std::vector<std::string> out;
    for (const std::string& t : log.texts())
        if (t.find(needle) != std::string::npos) out.push_back(t);
    return out;
}

class SystemTest : public tmstest::TmsTest {};

const std::vector<ChildSpec> kEditorChildren = {
    {"DebugConsole", 1}, {"DeviceControl", 2}, {"GUIBridge", 3}, {"Sync", 4}};

TEST_F(SystemTest, EditorTreeStartsInStagesSharesInformationAndEndsInReverse) {
    auto root = std::make_unique<Root>(kEditorChildren);
    ASSERT_EQ(root->initializeAsSystem(), 0);
    // The children start while the root itself is still stopped.
    ASSERT_TRUE(waitFor([&] { return root->getChildState() == SystemThread::CHILDREN_STARTED; }));
    EXPECT_EQ(root->getStatus(), TMS::STOP);
    EXPECT_TRUE(root->isAllChildThreadsStarted());
    EXPECT_EQ(linesOf(m_log, "SystemThread[System]::startChildThreads"),
              (std::vector<std::string>{
                  "[i] SystemThread[System]::startChildThreads - (stage = 1)\n",
                  "[i] SystemThread[System]::startChildThreads - DebugConsole\n",
                  "[i] SystemThread[System]::startChildThreads - (stage = 2)\n",
                  "[i] SystemThread[System]::startChildThreads - DeviceControl\n",
                  "[i] SystemThread[System]::startChildThreads - (stage = 3)\n",
                  "[i] SystemThread[System]::startChildThreads - GUIBridge\n",
                  "[i] SystemThread[System]::startChildThreads - (stage = 4)\n",
                  "[i] SystemThread[System]::startChildThreads - Sync\n",
              }));
    ASSERT_EQ(root->start(none()), 0);
    EXPECT_EQ(root->getStatus(), TMS::RUN);
    EXPECT_EQ(TMS::getThreadByName("Sync"), &root->child("Sync"));
    EXPECT_EQ(root->child("Sync").getParent(), root.get());

    // A child stages and flushes; the root applies, logs and hands it on.
    RecordingThread& device = root->child("DeviceControl");
    kerr_t flushed = 1;
    device.runInThread([&] {
        EXPECT_EQ(device.setSysParam("MMSState", 0, KVariant(1u)), 0);
        KVariant before;
        EXPECT_EQ(device.getSysParam(before, "MMSState", 0), 0);
        EXPECT_EQ(before.toUInt32(), 0u);  // nothing visible before the flush
        flushed = device.flushSysParam();
    });
    EXPECT_EQ(flushed, 0);
    for (auto& child : root->children) {
        RecordingThread* c = child.get();
        ASSERT_TRUE(waitFor([&] {
            bool changed = false;
            KVariant v;
            c->runInThread([&] {
                changed = c->isSysParamChanged("MMSState", 0, false);
                c->getSysParam(v, "MMSState", 0);
            });
            return changed && v.toUInt32() == 1u;
        })) << c->getName();
    }
    KVariant atRoot;
    EXPECT_EQ(root->getSysParam(atRoot, "MMSState", 0), 0);
    EXPECT_EQ(atRoot.toUInt32(), 1u);
    EXPECT_EQ(m_log.count("    [MMSState] = 1*\n"), 1);
    EXPECT_GE(root->infoChanges.load(), 2);

    m_log.clear();
    ASSERT_EQ(root->release(), 0);
    EXPECT_EQ(root->getChildState(), SystemThread::CHILDREN_RELEASED);
    EXPECT_EQ(linesOf(m_log, "- onFinalize"),
              (std::vector<std::string>{
                  "[i] AbstractThread[Sync] - onFinalize\n",
                  "[i] AbstractThread[GUIBridge] - onFinalize\n",
                  "[i] AbstractThread[DeviceControl] - onFinalize\n",
                  "[i] AbstractThread[DebugConsole] - onFinalize\n",
                  "[i] AbstractThread[System] - onFinalize\n",
              }));
    EXPECT_EQ(linesOf(m_log, "::releaseChildThreads - (stage"),
              (std::vector<std::string>{
                  "[i] SystemThread[System]::releaseChildThreads - (stage = 4)\n",
                  "[i] SystemThread[System]::releaseChildThreads - (stage = 3)\n",
                  "[i] SystemThread[System]::releaseChildThreads - (stage = 2)\n",
                  "[i] SystemThread[System]::releaseChildThreads - (stage = 1)\n",
              }));
    for (const ChildSpec& spec : kEditorChildren) {
        EXPECT_TRUE(TMS::getThreadByName(spec.name)->isNull());
    }
    EXPECT_TRUE(TMS::getThreadByName("System")->isNull());
    EXPECT_EQ(root->release(), 0);  // already released
}

TEST_F(SystemTest, EmptyStagesAreSkippedAndStagesReleaseInReverseOrderOfAdding) {
    auto root = std::make_unique<Root>(std::vector<ChildSpec>{{"A", 1}, {"B", 1}, {"C", 3}});
    ASSERT_EQ(root->initializeAsSystem(), 0);
    ASSERT_TRUE(waitFor([&] { return root->getChildState() == SystemThread::CHILDREN_STARTED; }));
    EXPECT_EQ(linesOf(m_log, "(stage ="),
              (std::vector<std::string>{"[i] SystemThread[System]::startChildThreads - (stage = 1)\n",
                                        "[i] SystemThread[System]::startChildThreads - (stage = 3)\n"}));
    m_log.clear();
    ASSERT_EQ(root->release(), 0);
    EXPECT_EQ(linesOf(m_log, "- onFinalize"),
              (std::vector<std::string>{"[i] AbstractThread[C] - onFinalize\n", "[i] AbstractThread[B] - onFinalize\n",
                                        "[i] AbstractThread[A] - onFinalize\n",
                                        "[i] AbstractThread[System] - onFinalize\n"}));
}

TEST_F(SystemTest, AddThreadRefusals) {
    SystemThread root(4);
    ASSERT_EQ(root.initialize("Root", 0, 0, 0, 0, 10, 0, none()), 0);
    RecordingThread loose;
    EXPECT_EQ(root.addThread(loose), (kerr_t)0x80000000);
    EXPECT_EQ(root.addThread(*TMS::getThreadByName("Nobody")), (kerr_t)0x80000000);
    ASSERT_EQ(loose.initializeAs("Loose", 1), 0);
    EXPECT_EQ(root.addThread(loose), 0);
    EXPECT_EQ(root.addThread(loose), (kerr_t)0x80000003);
    ASSERT_TRUE(waitFor([&] { return loose.getStatus() == TMS::RUN; }));
    EXPECT_EQ(root.release(), 0);
    EXPECT_EQ(loose.getStatus(), TMS::UNINITIALIZED);
}

TEST_F(SystemTest, LaterStagesWaitForAChildThatCannotStart) {
    const tmstest::HeldClock held;
    std::atomic<bool> open{false};
    auto root = std::make_unique<Root>(std::vector<ChildSpec>{{"Slow", 1}, {"Next", 2}});
    root->child("Slow").onInit = [&open] { waitFor([&open] { return open.load(); }, 20000); };
    ASSERT_EQ(root->initializeAsSystem(), 0);
    ASSERT_TRUE(waitFor([&] { return m_log.count("startChildThreads - Slow") == 1; }));
    // The start of "Slow" gives up once the limit has passed on the counter.
    ASSERT_TRUE(tmstest::runOutStatusWait(root->child("Slow")));
    ASSERT_TRUE(waitFor([&] {
        return m_log.count("[E] SystemThread[System]::startChildThreads - Cannot start thread[Slow]!\n") == 1;
    }));
    EXPECT_LE(root->child("Next").getStatus(), TMS::STOP) << "not started (its own task may still be coming up)";
    EXPECT_EQ(m_log.count("startChildThreads - (stage = 2)"), 0);
    // When it does come up, its own status report moves the stages on.
    open = true;
    ASSERT_TRUE(waitFor([&] { return root->getChildState() == SystemThread::CHILDREN_STARTED; }));
    EXPECT_EQ(root->child("Next").getStatus(), TMS::RUN);
}

// The owner releases and deletes the root while a child's hook does not come
// back: the other children and the root end, and the root, which holds the
// child among its members, is kept until the child's loop has ended too.
TEST_F(SystemTest, ChildThatDoesNotEndIsLeftBehindAndShutdownGoesOn) {
    const tmstest::HeldClock held;
    Gate gate;
    Root* root = new Root(std::vector<ChildSpec>{{"First", 1}, {"Stuck", 2}, {"Last", 3}});
    RecordingThread& stuck = root->child("Stuck");
    stuck.onMessage = [&gate](const AbstractMessage&) { gate.wait(); };
    ASSERT_EQ(root->initializeAsSystem(), 0);
    ASSERT_TRUE(waitFor([&] { return root->getChildState() == SystemThread::CHILDREN_STARTED; }));
    AbstractMessage hang;
    hang.initialize(TMS::MSG_TYPE_USER, 0);
    ASSERT_EQ(hang.send("Stuck"), 0);
    ASSERT_TRUE(waitFor([&] { return gate.entered(); }));

    kerr_t result = 0;
    // The children after it still have their whole limit: only the wait for
    // "Stuck" runs out.
    EXPECT_EQ(tmstest::letStatusWaitsRunOut(stuck, [&] { result = TMS::releaseAndDelete(root); }), 1);
    EXPECT_EQ(result, (kerr_t)0x8000000C);
    EXPECT_EQ(m_log.count("[E] SystemThread[System]::releaseChildThreads - Cannot release thread[Stuck]!\n"), 1);
    EXPECT_EQ(linesOf(m_log, "- onFinalize"),
              (std::vector<std::string>{"[i] AbstractThread[Last] - onFinalize\n",
                                        "[i] AbstractThread[First] - onFinalize\n",
                                        "[i] AbstractThread[System] - onFinalize\n"}));
    EXPECT_EQ(m_log.count("[E] TMS - thread[System] does not end: kept until its loop has ended\n"), 1);
    EXPECT_EQ(stuck.getParent(), nullptr);
    EXPECT_TRUE(root->isLeftRunning());
    EXPECT_EQ(TMS::freeEndedThreads(), 1u);

    // Back from its hook, the child records its wake-up in its object, a
    // member of the root, and takes the release request.
    gate.open();
    ASSERT_TRUE(waitFor([] { return TMS::freeEndedThreads() == 0; }));
    EXPECT_EQ(m_log.count("[i] TMS - thread[System] has ended: deleted\n"), 1);
    EXPECT_TRUE(TMS::getThreadByName("Stuck")->isNull());
    EXPECT_EQ(TMS::threadsLeftRunning(), 0u);
}

// A root whose children are the case's own: their owner may delete them
// whenever the root's release has returned.
class HostOf : public SystemThread {
public:
    typedef std::vector<std::pair<RecordingThread*, const char*>> Children;
    explicit HostOf(Children children) : SystemThread(8), m_children(std::move(children)) {}
    HostOf(RecordingThread& child, const char* name) : HostOf(Children{{&child, name}}) {}
    ~HostOf() override { (void)release(); }
    kerr_t initializeAsSystem() { return initialize("System", 0, 0, 20000, 20000, 100, 100, none()); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        for (const auto& child : m_children) {
            EXPECT_EQ(child.first->initializeAs(child.second, 1), 0);
            EXPECT_EQ(addThread(*child.first), 0);
        }
        return r;
    }

private:
    Children m_children;
};

constexpr unsigned int kHold = 1;

AbstractMessage userMessage(unsigned int id) {
    AbstractMessage m;
    m.initialize(TMS::MSG_TYPE_USER, id);
    return m;
}

// Starts `root` and parks its child `name` inside a kHold message until the
// gate opens.
void startWithChildHeld(HostOf& root, RecordingThread& child, const char* name, Gate& gate) {
    child.onMessage = [&gate](const AbstractMessage& m) {
        if (m.messageId() == kHold) gate.wait();
    };
    ASSERT_EQ(root.initializeAsSystem(), 0);
    ASSERT_TRUE(waitFor([&] { return root.getChildState() == SystemThread::CHILDREN_STARTED; }));
    ASSERT_EQ(userMessage(kHold).send(name), 0);
    ASSERT_TRUE(waitFor([&] { return gate.entered(); }));
}

// A child whose release request found its queue full is left behind, and
// its owner deletes it once it is back from its hook. The delete gets the
// request in and waits for the loop to end on it, so that the loop never
// runs on a freed object; and nothing reaches the child through its root
// afterwards: not the timer task's ask, nor the disposal that frees the root.
TEST_F(SystemTest, AChildLeftBehindWithAFullQueueEndsWhenItsOwnerDeletesIt) {
    TMS::test_SetSendRetryPeriodMs(1);
    const tmstest::HeldClock held;
    Gate gate;
    RecordingThread* child = new RecordingThread(1);
    HostOf* root = new HostOf(*child, "Crowded");
    ASSERT_NO_FATAL_FAILURE(startWithChildHeld(*root, *child, "Crowded", gate));
    ASSERT_EQ(userMessage(0).send("Crowded"), 0);  // the one slot is taken

    EXPECT_EQ(TMS::releaseAndDelete(root), (kerr_t)0x8000000C);
    EXPECT_EQ(m_log.count("[E] AbstractThread[Crowded]::release - Cannot send 'release request'!\n"), 1);
    EXPECT_EQ(m_log.count("[E] TMS - thread[System] does not end: kept until its loop has ended\n"), 1);

    gate.open();
    ASSERT_TRUE(waitFor([&] { return child->messageCount() == 2; }));
    delete child;
    EXPECT_EQ(m_log.count("destroyed while its loop runs"), 0);
    EXPECT_EQ(m_log.count("[i] AbstractThread[Crowded] - onFinalize\n"), 1);
    EXPECT_TRUE(TMS::getThreadByName("Crowded")->isNull());

    ASSERT_TRUE(tmstest::stepHeldClock(1000, [] {}));  // the timer task's ask
    EXPECT_EQ(TMS::freeEndedThreads(), 0u);
    EXPECT_EQ(m_log.count("[i] TMS - thread[System] has ended: deleted\n"), 1);
    EXPECT_EQ(TMS::threadsLeftRunning(), 0u);
}

// A child that runs test code at its next release, once.
class ReleaseHook : public RecordingThread {
public:
    explicit ReleaseHook(unsigned int depth) : RecordingThread(depth) {}
    kerr_t release() override {
        std::function<void()> hook;
        hook.swap(onRelease);
        if (hook) hook();
        return RecordingThread::release();
    }
    std::function<void()> onRelease;
};

// Children left behind whose loops have ended since are their owner's to
// free, at any moment: here one is deleted while the root's disposal is at
// the other. The root lets go of them and touches neither.
TEST_F(SystemTest, AnOwnerMayDeleteChildrenLeftBehindWhileTheirRootIsDisposedOf) {
    TMS::test_SetSendRetryPeriodMs(1);
    const tmstest::HeldClock held;
    Gate gateOne, gateTwo;
    RecordingThread* one = new RecordingThread(1);
    ReleaseHook* two = new ReleaseHook(1);
    HostOf* root = new HostOf(HostOf::Children{{one, "One"}, {two, "Two"}});
    ASSERT_NO_FATAL_FAILURE(startWithChildHeld(*root, *one, "One", gateOne));
    two->onMessage = [&gateTwo](const AbstractMessage& m) {
        if (m.messageId() == kHold) gateTwo.wait();
    };
    ASSERT_EQ(userMessage(kHold).send("Two"), 0);
    ASSERT_TRUE(waitFor([&] { return gateTwo.entered(); }));
    ASSERT_EQ(userMessage(0).send("One"), 0);  // their one slots are taken
    ASSERT_EQ(userMessage(0).send("Two"), 0);
    EXPECT_EQ(TMS::releaseAndDelete(root), (kerr_t)0x8000000C);
    EXPECT_EQ(m_log.count("::release - Cannot send 'release request'!\n"), 2);

    gateOne.open();
    gateTwo.open();
    ASSERT_TRUE(waitFor([&] { return one->messageCount() == 2 && two->messageCount() == 2; }));
    EXPECT_EQ(TMS::freeEndedThreads(), 1u);  // asks them again: their loops end
    ASSERT_TRUE(waitFor([&] { return one->getStatus() == TMS::DESTROY && two->getStatus() == TMS::DESTROY; }));
    two->onRelease = [&one] {
        delete one;
        one = nullptr;
    };
    EXPECT_EQ(TMS::freeEndedThreads(), 0u);
    EXPECT_EQ(m_log.count("[i] TMS - thread[System] has ended: deleted\n"), 1);
    two->onRelease = nullptr;
    delete one;
    delete two;
    EXPECT_TRUE(TMS::getThreadByName("One")->isNull());
    EXPECT_TRUE(TMS::getThreadByName("Two")->isNull());
    EXPECT_EQ(TMS::threadsLeftRunning(), 0u);
}

// An owner that deletes a child left behind while the child's hook still
// holds it: its loop will come back to a freed object (the owner's fault,
// logged), but nothing else reaches it any more: not the timer task's ticks
// and asks, nor the root's disposal. In a process of its own, which ends
// before the hook comes back.
TEST(LeftBehindChildDeleted, WhileItsHookHoldsItNothingOfTheThreadSystemReachesIt) {
    oswraptest::inChildProcess([] {
        ASSERT_EQ(oswrap_GetLife(), 0u);
        oswrap_test_Set1msOffset(0);
        LogCapture& log = *new LogCapture();
        // Never ended: the hook is still inside the child when the process ends.
        TMS::TMSystem* system = new TMS::TMSystem();
        ASSERT_TRUE(system->isStarted());
        const tmstest::HeldClock held;
        Gate& gate = *new Gate();
        RecordingThread* child = new RecordingThread();
        HostOf* root = new HostOf(*child, "Wedged");
        ASSERT_NO_FATAL_FAILURE(startWithChildHeld(*root, *child, "Wedged", gate));
        kerr_t result = 0;
        EXPECT_EQ(tmstest::letStatusWaitsRunOut(*child, [&] { result = TMS::releaseAndDelete(root); }), 1);
        EXPECT_EQ(result, (kerr_t)0x8000000C);

        delete child;
        EXPECT_EQ(log.count("[E] AbstractThread[Wedged] - destroyed while its loop runs!\n"), 1);
        EXPECT_TRUE(TMS::getThreadByName("Wedged")->isNull());
        ASSERT_TRUE(tmstest::stepHeldClock(1000, [] {}));  // ticks and the ask
        EXPECT_EQ(TMS::freeEndedThreads(), 0u);
        EXPECT_EQ(log.count("[i] TMS - thread[System] has ended: deleted\n"), 1);
    });
}

// Who holds a lock of the kept threads while the timer task's ask is due.
enum class Holder { Disposal, LookAtARoot };

// A thread whose look at itself (isLeftRunning), once armed, waits until the
// case lets it go: a holder of the lock it is looked at under that takes
// long.
class SlowLook : public RecordingThread {
public:
    bool isLeftRunning() const override {
        if (armed.exchange(false)) look.wait();
        return RecordingThread::isLeftRunning();
    }
    mutable std::atomic<bool> armed{false};
    mutable Gate look;
};

class TimerTaskGoesOnTest : public SystemTest, public ::testing::WithParamInterface<Holder> {};

// The timer task drives every millisecond timer: a disposal asking the kept
// threads, or an owner looking at a kept root's children left behind, may
// hold their lock for long, and the timer task's ask does not wait for it.
TEST_P(TimerTaskGoesOnTest, WhileALockOfTheKeptThreadsIsHeld) {
    const bool underRoot = GetParam() == Holder::LookAtARoot;
    const tmstest::HeldClock held;
    RecordingThread ticker;
    ASSERT_EQ(ticker.initializeAs("Ticker", 0, 10), 0);
    ASSERT_EQ(ticker.start(none()), 0);
    ticker.runInThread([&ticker] {
        ASSERT_EQ(ticker.getTimerManager().addTimer(3, 100, false, ticker), 0);
        ASSERT_EQ(ticker.getTimerManager().getTimer(3).start(), 0);
    });
    auto fired = [&ticker] {
        int n = 0;
        for (const std::string& c : ticker.calls()) n += c.rfind("timer:3:", 0) == 0 ? 1 : 0;
        return n;
    };

    Gate hook;
    SlowLook* slow = new SlowLook();
    HostOf* root = underRoot ? new HostOf(*slow, "Slow") : nullptr;
    if (underRoot) {
        ASSERT_NO_FATAL_FAILURE(startWithChildHeld(*root, *slow, "Slow", hook));
    } else {
        slow->onMessage = [&hook](const AbstractMessage&) { hook.wait(); };
        ASSERT_EQ(slow->initializeAs("Slow"), 0);
        ASSERT_EQ(slow->start(none()), 0);
        ASSERT_EQ(userMessage(kHold).send("Slow"), 0);
        ASSERT_TRUE(waitFor([&] { return hook.entered(); }));
    }
    TMS::AbstractThread* disposed = underRoot ? static_cast<TMS::AbstractThread*>(root) : slow;
    kerr_t result = 0;
    EXPECT_EQ(tmstest::letStatusWaitsRunOut(*slow, [&] { result = TMS::releaseAndDelete(disposed); }), 1);
    ASSERT_EQ(result, (kerr_t)0x8000000C);

    slow->armed = true;
    std::thread holder([&] {
        if (underRoot)
            (void)root->isLeftRunning();
        else
            (void)TMS::freeEndedThreads();
    });
    ASSERT_TRUE(waitFor([&] { return slow->look.entered(); }));
    // Nothing of the moves before in flight: the ticker's count stands.
    ASSERT_TRUE(tmstest::stepHeldClock(1, [&ticker] { ticker.runInThread([] {}); }));
    // A second on, the ask is due: its tick serves the ticker first, and
    // the ticks after it serve it again.
    const int before = fired();
    oswrap_test_Advance1ms(1000);
    ASSERT_TRUE(waitFor([&] { return fired() > before; }));
    const int then = fired();
    oswrap_test_Advance1ms(100);
    EXPECT_TRUE(waitFor([&] { return fired() > then; })) << "the timer task waits for the lock";

    slow->look.open();
    holder.join();
    hook.open();
    ASSERT_TRUE(waitFor([] { return TMS::freeEndedThreads() == 0; }));
    if (underRoot) delete slow;
    EXPECT_EQ(TMS::threadsLeftRunning(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Holders, TimerTaskGoesOnTest, ::testing::Values(Holder::Disposal, Holder::LookAtARoot),
                         [](const ::testing::TestParamInfo<Holder>& info) {
                             return info.param == Holder::Disposal ? "ADisposal" : "AnOwnerLookingAtARoot";
                         });

// A thread system whose OS layer does not start (here: another owner started
// it already) says so, makes no repository, and its end leaves that OS layer
// to its owner.
TEST(ThreadSystemStart, AnOSLayerThatDoesNotStartIsReportedAndLeftToItsOwner) {
    LogCapture log;
    ASSERT_EQ(oswrap_init(), 0);
    {
        TMS::TMSystem system;
        EXPECT_FALSE(system.isStarted());
        EXPECT_EQ(system.status(), (kerr_t)0x80000008);
        EXPECT_EQ(log.count("[E] TMSystem - the OS layer does not start (0x80000008): no thread system\n"), 1);
        RecordingThread t;
        EXPECT_EQ(TMS::addThreadToRepository(t), (kerr_t)0x80000000) << "no repository";
    }
    EXPECT_EQ(oswrap_exit(), 0) << "ended by the thread system that did not start it";

    TMS::TMSystem system;
    EXPECT_TRUE(system.isStarted());
    EXPECT_EQ(system.status(), 0);
}

}  // namespace
