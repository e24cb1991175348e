// Tasks, task flags and the ending of tasks.
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "held_clock.h"
#include "oswrap_fixture.h"

namespace {

void idleEntry(void*) {}

T_CTSK taskRecord(const char* name = "Task") {
    T_CTSK c{};
    c.task = idleEntry;
    c.itskpri = 7;
    c.reserved = 3;
    c.stksz = 20000;
    c.stk = reinterpret_cast<void*>(uintptr_t(0x12345678));
    c.name = name;
    return c;
}

// Body of a thread-system style task: wait on its flags, end on a termination
// request.
void serveUntilTerminated(std::atomic<int>* waits, std::atomic<pid_t>* thread = nullptr) {
    if (thread != nullptr) *thread = (pid_t)syscall(SYS_gettid);
    for (;;) {
        uint32_t bits = 0;
        ++*waits;
        if (oswrap_VtwaiTfl(&bits, 0x7e0000, TMO_FEVR) == OSWRAP_E_TERM) oswrap_ExtTsk();
    }
}

// The process's mapped address space (VmSize).
size_t mappedBytes() {
    FILE* f = fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    unsigned long pages = 0;
    if (fscanf(f, "%lu", &pages) != 1) pages = 0;
    fclose(f);
    return (size_t)pages * (size_t)sysconf(_SC_PAGESIZE);
}

}  // namespace

TEST_F(OswrapTest, TaskIdsRunFrom50DownAndStopAfter41) {
    T_CTSK c = taskRecord();
    std::vector<uint16_t> ids;
    for (int i = 0; i < 41; ++i) {
        uint16_t id = 0;
        ASSERT_EQ(oswrap_AcreTsk(&id, &c), 0);
        ids.push_back(id);
    }
    EXPECT_EQ(ids[0], 50);
    EXPECT_EQ(ids[1], 49);
    EXPECT_EQ(ids[40], 10);
    uint16_t untouched = 0x4321;
    EXPECT_EQ(oswrap_AcreTsk(&untouched, &c), OSWRAP_E_NOID);
    EXPECT_EQ(untouched, 0x4321);
    for (uint16_t id = 1; id <= 9; ++id) EXPECT_EQ(oswrap_CreTsk(id, &c), 0) << id;
}

TEST_F(OswrapTest, TaskCallCodes) {
    T_CTSK c = taskRecord();
    EXPECT_EQ(oswrap_CreTsk(10, &c), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_CreTsk(0, &c), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_CreTsk(3, nullptr), OSWRAP_E_PAR);
    T_CTSK noEntry = taskRecord();
    noEntry.task = nullptr;
    EXPECT_EQ(oswrap_CreTsk(3, &noEntry), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_CreTsk(3, &c), 0);
    EXPECT_EQ(oswrap_CreTsk(3, &c), OSWRAP_E_OBJ);

    struct Row {
        const char* call;
        kerr_t (*fn)(uint16_t);
    };
    const Row rows[] = {
        {"StaTsk", [](uint16_t id) { return oswrap_StaTsk(id, nullptr); }},
        {"TerTsk", oswrap_TerTsk},
        {"DelTsk", oswrap_DelTsk},
        {"SusTsk", oswrap_SusTsk},
        {"RsmTsk", oswrap_RsmTsk},
        {"RsmTskFromISR", oswrap_RsmTskFromISR},
        {"VsetTfl", [](uint16_t id) { return oswrap_VsetTfl(id, 1); }},
        {"VclrTfl", [](uint16_t id) { return oswrap_VclrTfl(id, 1); }},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.fn(0), OSWRAP_E_PAR) << r.call;
        EXPECT_EQ(r.fn(51), OSWRAP_E_PAR) << r.call;
        EXPECT_EQ(r.fn(4), OSWRAP_E_NOEXS) << r.call;
    }
    EXPECT_EQ(oswrap_SusTsk(3), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_RsmTsk(3), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_TerTsk(3), OSWRAP_E_OBJ);  // dormant

    // Calls that need the caller to be a task.
    uint32_t bits = 0xDEAD;
    EXPECT_EQ(oswrap_VtwaiTfl(&bits, 1, 0), OSWRAP_E_NOEXS);
    EXPECT_EQ(bits, 0u);
    EXPECT_EQ(oswrap_ExtTsk(), OSWRAP_E_NOEXS);
    EXPECT_EQ(oswrap_CheckReqTerminate(), OSWRAP_E_CTX);

    EXPECT_EQ(oswrap_VsysClk(), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_RefSys(), OSWRAP_E_NOSPT);
}

TEST_F(OswrapTest, RefTskReportsTheRecordAndZeroesForAMissingTask) {
    const char longName[] = "ReferencedTaskName";  // 18 characters
    T_CTSK c = taskRecord(longName);
    c.exinf = &c;
    ASSERT_EQ(oswrap_CreTsk(2, &c), 0);
    ASSERT_EQ(oswrap_VsetTfl(2, 0x20000), 0);
    char name[OSWRAP_NAME_LEN + 1];
    memset(name, 'x', sizeof name);
    T_RTSK r{};
    r.name = name;
    ASSERT_EQ(oswrap_RefTsk(&r, 2), 0);
    EXPECT_EQ(r.exinf, &c);
    EXPECT_EQ(r.tskstat, TTS_DMT);
    EXPECT_EQ(r.tflptn, 0x20000u);
    EXPECT_EQ(r.task, &idleEntry);
    EXPECT_EQ(r.itskpri, 7);
    EXPECT_EQ(r.reserved, 3);
    EXPECT_EQ(r.stk, 0x12345678u);
    EXPECT_STREQ(name, "ReferencedTaskNa");

    r.name = reinterpret_cast<char*>(UINTPTR_MAX);  // all ones: no name wanted
    EXPECT_EQ(oswrap_RefTsk(&r, 2), 0);

    memset(&r, 0x5A, sizeof r);
    EXPECT_EQ(oswrap_RefTsk(&r, 4), OSWRAP_E_NOEXS);
    T_RTSK zero;
    memset(&zero, 0, sizeof zero);
    EXPECT_EQ(memcmp(&r, &zero, sizeof r), 0);

    uint16_t found = 0;
    EXPECT_EQ(oswrap_VinqTsk(&found, "ReferencedTaskNa"), 0);
    EXPECT_EQ(found, 2);
    EXPECT_EQ(oswrap_VinqTsk(&found, longName), OSWRAP_E_NOEXS);
    EXPECT_EQ(oswrap_VinqTsk(nullptr, "x"), OSWRAP_E_PAR);
}

TEST_F(OswrapTest, TaskRunsNamedThreadAndKnowsItsId) {
    std::atomic<uint16_t> seenId{0};
    std::atomic<kerr_t> checkReq{1};
    std::string threadName;
    std::mutex m;
    std::atomic<bool> done{false};
    const uint16_t id = startTask("AVeryLongTaskNameIndeed", [&] {
        uint16_t mine = 0;
        oswrap_GetTskId(&mine);
        seenId = mine;
        checkReq = oswrap_CheckReqTerminate();
        char buf[32] = {0};
        pthread_getname_np(pthread_self(), buf, sizeof buf);
        {
            std::lock_guard<std::mutex> lock(m);
            threadName = buf;
        }
        done = true;
        oswrap_ExtTsk();
    });
    ASSERT_TRUE(waitFor([&] { return done.load(); }));
    EXPECT_EQ(seenId.load(), id);
    EXPECT_EQ(checkReq.load(), OSWRAP_E_OBJ);  // nobody asked it to end
    std::lock_guard<std::mutex> lock(m);
    EXPECT_EQ(threadName, "AVeryLongTaskNa");  // 15 characters for the OS thread
}

TEST_F(OswrapTest, EndedTaskIsDormantAndMayBeStartedAgain) {
    std::atomic<int> runs{0};
    std::atomic<bool> release{false};
    const uint16_t id = startTask("Again", [&] {
        ++runs;
        while (!release.load()) oswrap_WaiTsk(1);
        oswrap_ExtTsk();
        ADD_FAILURE() << "oswrap_ExtTsk returned in a task";
    });
    ASSERT_TRUE(waitFor([&] { return runs.load() == 1; }));
    EXPECT_EQ(taskState(id), TTS_RUN);
    EXPECT_EQ(oswrap_StaTsk(id, nullptr), OSWRAP_E_OBJ);  // already running
    release = true;
    ASSERT_TRUE(waitFor([&] { return taskState(id) == TTS_DMT; }));
    EXPECT_EQ(oswrap_TerTsk(id), OSWRAP_E_OBJ);

    // Started again, with a new argument.
    std::function<void()> again = [&] {
        ++runs;
        oswrap_ExtTsk();
    };
    ASSERT_EQ(oswrap_StaTsk(id, &again), 0);
    ASSERT_TRUE(waitFor([&] { return runs.load() == 2 && taskState(id) == TTS_DMT; }));
    EXPECT_EQ(oswrap_DelTsk(id), 0);
    EXPECT_EQ(oswrap_DelTsk(id), OSWRAP_E_NOEXS);
}

TEST_F(OswrapTest, EntryThatReturnsLeavesTheTaskDormant) {
    std::atomic<bool> ran{false};
    const uint16_t id = startTask("Returns", [&] { ran = true; });
    ASSERT_TRUE(waitFor([&] { return ran.load() && taskState(id) == TTS_DMT; }));
    // No stale thread: termination sees a dormant task at once.
    EXPECT_EQ(oswrap_TerTsk(id), OSWRAP_E_OBJ);
}

TEST_F(OswrapTest, EndedTasksGiveBackTheirThreadStacks) {
    // Nobody joins task threads: an ended thread that kept its stack would add
    // one default stack to the process per run.
    pthread_attr_t attr;
    ASSERT_EQ(pthread_getattr_default_np(&attr), 0);
    size_t stackSize = 0;
    pthread_attr_getstacksize(&attr, &stackSize);
    pthread_attr_destroy(&attr);
    ASSERT_GT(stackSize, 0u);

    constexpr int kRuns = 200;
    std::atomic<int> runs{0};
    std::function<void()> viaExtTsk = [&] {
        ++runs;
        oswrap_ExtTsk();
    };
    std::function<void()> viaReturn = [&] { ++runs; };
    const uint16_t id = startTask("Recycled", viaExtTsk);
    ASSERT_TRUE(waitFor([&] { return runs.load() == 1 && taskState(id) == TTS_DMT; }));
    const size_t before = mappedBytes();
    for (int i = 1; i < kRuns; ++i) {
        ASSERT_EQ(oswrap_StaTsk(id, i % 2 ? &viaReturn : &viaExtTsk), 0);
        ASSERT_TRUE(waitFor([&] { return runs.load() == i + 1 && taskState(id) == TTS_DMT; })) << i;
    }
    const size_t after = mappedBytes();
    const size_t grown = after > before ? after - before : 0;
    EXPECT_LT(grown, kRuns / 4 * stackSize) << "grew by " << grown << " bytes over " << kRuns << " runs";
}

TEST_F(OswrapTest, TaskFlagBitsSetEarlyAreTakenTogether) {
    std::atomic<bool> go{false};
    std::atomic<kerr_t> result{1};
    std::atomic<uint32_t> got{0};
    const uint16_t id = startTask("Flags", [&] {
        while (!go.load()) oswrap_WaiTsk(1);
        uint32_t bits = 0;
        const kerr_t r = oswrap_VtwaiTfl(&bits, 0x7e0000, TMO_FEVR);
        got = bits;
        result = r;  // last: the test reads `got` once it sees the result
        oswrap_ExtTsk();
    });
    ASSERT_EQ(oswrap_VsetTfl(id, 0x20000), 0);
    ASSERT_EQ(oswrap_VsetTfl(id, 0x40000), 0);
    go = true;
    ASSERT_TRUE(waitFor([&] { return result.load() != 1; }));
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(got.load(), 0x60000u);
    ASSERT_TRUE(waitFor([&] { return taskState(id) == TTS_DMT; }));
    EXPECT_EQ(taskFlags(id), 0u);  // the wait took the whole word
}

TEST_F(OswrapTest, TaskFlagPollLeavesUnwantedBits) {
    std::atomic<kerr_t> result{1};
    std::atomic<uint32_t> got{0xDEAD};
    std::atomic<bool> go{false};
    const uint16_t id = startTask("Poll", [&] {
        while (!go.load()) oswrap_WaiTsk(1);
        uint32_t bits = 0xDEAD;
        result = oswrap_VtwaiTfl(&bits, 0x1, TMO_POL);
        got = bits;
        oswrap_ExtTsk();
    });
    ASSERT_EQ(oswrap_VsetTfl(id, 0x2), 0);
    go = true;
    ASSERT_TRUE(waitFor([&] { return taskState(id) == TTS_DMT; }));
    EXPECT_EQ(result.load(), OSWRAP_E_TMOUT);
    EXPECT_EQ(got.load(), 0u);
    EXPECT_EQ(taskFlags(id), 0x2u);
    EXPECT_EQ(oswrap_VclrTfl(id, 0x0), 0);
    EXPECT_EQ(taskFlags(id), 0u);
}

TEST_F(OswrapTest, WantedBitSetBeforeAnEarlierWaitTimedOutIsStillSeen) {
    // The first wait wakes for an unwanted bit and times out; a later wait for
    // that bit must not sleep although nothing new arrives.
    std::atomic<int> step{0};
    std::atomic<kerr_t> first{1}, second{1};
    std::atomic<uint32_t> got{0};
    const uint16_t id = startTask("Late", [&] {
        while (step.load() == 0) oswrap_WaiTsk(1);
        uint32_t bits = 0;
        first = oswrap_VtwaiTfl(&bits, 0x1, 1000);
        const kerr_t r = oswrap_VtwaiTfl(&bits, 0x2, 10000);
        got = bits;
        second = r;
        oswrap_ExtTsk();
    });
    ASSERT_EQ(oswrap_VsetTfl(id, 0x2), 0);
    step = 1;
    // Move the counter until the first wait has timed out.
    ASSERT_TRUE(waitFor([&] {
        oswrap_test_Advance1ms(500);
        return first.load() != 1;
    }));
    EXPECT_EQ(first.load(), OSWRAP_E_TMOUT);
    ASSERT_TRUE(waitFor([&] { return second.load() != 1; }, 2000));
    EXPECT_EQ(second.load(), 0);
    EXPECT_EQ(got.load(), 0x2u);
}

TEST_F(OswrapTest, AWaitSinceAReadingCountsTheCounterMovedBeforeIt) {
    // The counter held: it moves only when the test moves it, here between
    // the task's reading and its wait (or while it waits): a wait counted
    // from the reading ends, one counted from its own start would not.
    oswrap_test_Freeze1ms(1);
    std::atomic<int> step{0};
    std::atomic<kerr_t> result{1};
    const uint16_t id = startTask("Since", [&] {
        uint32_t since = 0;
        (void)oswrap_Get1msCount(&since);
        step = 1;
        while (step.load() == 1) oswrap_WaiTsk(1);
        uint32_t bits = 0;
        result = oswrap_VtwaiTflSince(&bits, 0x1, 100, since);
        oswrap_ExtTsk();
    });
    (void)id;
    ASSERT_TRUE(waitFor([&] { return step.load() == 1; }));
    oswrap_test_Advance1ms(60);
    step = 2;
    oswrap_test_Advance1ms(60);
    const bool ended = waitFor([&] { return result.load() != 1; }, 5000);
    oswrap_test_Freeze1ms(0);
    ASSERT_TRUE(ended);
    EXPECT_EQ(result.load(), OSWRAP_E_TMOUT);
}

// What a test that holds the counter reads of a sleeping task: asleep until
// its time-out while no wanted bit is set; not asleep the moment a wanted bit
// is set or the counter reaches the time-out, before the task has even run.
TEST_F(OswrapTest, ATaskIsAsleepUntilItsTimeOutOrAWantedBit) {
    oswraptest::HeldClock clock(1000);
    std::atomic<int> step{0};
    const uint16_t id = startTask("Asleep", [&] {
        uint32_t bits = 0;
        (void)oswrap_VtwaiTflSince(&bits, 0x1, 100, 1000);
        step = 1;
        (void)oswrap_VtwaiTfl(&bits, 0x4, 50);
        step = 2;
        (void)oswrap_VtwaiTfl(&bits, 0x8, TMO_FEVR);
        oswrap_ExtTsk();
    });
    uint32_t until = 0;
    ASSERT_TRUE(waitFor([&] { return oswrap_test_TaskAsleepUntil(id, &until) != 0; }));
    EXPECT_EQ(until, 1100u);
    // A bit it does not wait for, and a move short of the time-out. The bit
    // wakes the task to look, and it sleeps again until the same moment (it
    // is not in its wait while it looks).
    ASSERT_EQ(oswrap_VsetTfl(id, 0x2), 0);
    clock.advance(99);
    ASSERT_TRUE(waitFor([&] { return oswrap_test_TaskAsleepUntil(id, &until) != 0; }));
    EXPECT_EQ(until, 1100u);
    ASSERT_EQ(oswrap_VsetTfl(id, 0x1), 0);
    // No longer asleep in that wait: a task that took the bit at once may be
    // in its next one already.
    if (oswrap_test_TaskAsleepUntil(id, &until) != 0) EXPECT_TRUE(step.load() == 1 && until == 1149u) << until;
    ASSERT_TRUE(waitFor([&] { return step.load() == 1 && oswrap_test_TaskAsleepUntil(id, &until) != 0; }));
    EXPECT_EQ(until, 1149u);
    clock.advance(50);
    EXPECT_EQ(oswrap_test_TaskAsleepUntil(id, nullptr), 0);
    // A wait without a time-out sleeps until no moment of the counter.
    ASSERT_TRUE(waitFor([&] { return step.load() == 2; }));
    clock.advance(100000);
    EXPECT_EQ(oswrap_test_TaskAsleepUntil(id, nullptr), 0);
    ASSERT_EQ(oswrap_VsetTfl(id, 0x8), 0);
}

TEST_F(OswrapTest, TerminatingAWaitingTaskEndsItQuickly) {
    std::atomic<int> waits{0};
    std::atomic<pid_t> server{0};
    const uint16_t id = startTask("Server", [&] { serveUntilTerminated(&waits, &server); });
    ASSERT_TRUE(waitFor([&] { return waits.load() >= 1 && asleep(server.load()); }));
    const unsigned long long sleeps = sleepsOf(server.load());
    ASSERT_EQ(oswrap_VsetTfl(id, 0x20000), 0);  // an ordinary event first
    // Blocked again in its next wait.
    ASSERT_TRUE(waitFor([&] { return waits.load() >= 2 && asleep(server.load(), sleeps); }));

    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(oswrap_TerTsk(id), 0);
    // Far below the 5000 ms time-out, with room for a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(4000));
    EXPECT_EQ(taskState(id), TTS_DMT);
    EXPECT_EQ(oswrap_DelTsk(id), 0);
}

TEST_F(OswrapTest, TerminatingATaskThatIgnoresItsFlagsTimesOutAfter5000ms) {
    std::atomic<bool> quit{false};
    std::atomic<kerr_t> checkReq{1};
    const uint16_t id = startTask("Deaf", [&] {
        while (!quit.load()) oswrap_WaiTsk(1);
        checkReq = oswrap_CheckReqTerminate();
        oswrap_ExtTsk();
    });
    ASSERT_TRUE(waitFor([&] { return taskState(id) == TTS_RUN; }));

    // The wait runs on the counter, held here: 5000 ms pass when the case
    // moves it, however slow the machine. The request bit shows once
    // oswrap_TerTsk has started its wait (it holds the module lock until
    // then), so the case moves the counter only after the wait's reading.
    oswraptest::HeldClock held;
    std::atomic<bool> returned{false};
    bool waitedAt4999 = false;
    std::thread clock([&] {
        // Moved on either way: a call left waiting on a held counter never ends.
        EXPECT_TRUE(waitFor([&] { return (taskFlags(id) & OSWRAP_TFL_TERMINATE) != 0; }));
        held.advance(4999);
        // A moment shows that the call still waits, short of its time-out.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        waitedAt4999 = !returned.load();
        held.advance(1);
    });
    const uint32_t start = count();
    const kerr_t r = oswrap_TerTsk(id);
    const uint32_t elapsed = count() - start;
    returned = true;
    clock.join();
    EXPECT_TRUE(waitedAt4999);
    EXPECT_EQ(r, OSWRAP_E_TMOUT);
    EXPECT_EQ(elapsed, 5000u);
    EXPECT_EQ(taskFlags(id), OSWRAP_TFL_TERMINATE);  // the request stays

    quit = true;
    ASSERT_TRUE(waitFor([&] { return taskState(id) == TTS_DMT; }));
    EXPECT_EQ(checkReq.load(), 0);
}

TEST_F(OswrapTest, DeletingATaskEndsItsFlagWait) {
    std::atomic<kerr_t> result{1};
    std::atomic<pid_t> waiting{0};
    const uint16_t id = startTask("Orphan", [&] {
        waiting = ownThread();
        result = oswrap_VtwaiTfl(nullptr, 0x1, TMO_FEVR);
    });
    // Deleted under the wait, not before it.
    ASSERT_TRUE(waitFor([&] { return asleep(waiting.load()); }));
    EXPECT_EQ(oswrap_DelTsk(id), 0);
    ASSERT_TRUE(waitFor([&] { return result.load() != 1; }));
    EXPECT_EQ(result.load(), OSWRAP_E_NOEXS);
}

TEST_F(OswrapTest, ExitEndsEveryRunningTask) {
    std::atomic<int> waits[3] = {{0}, {0}, {0}};
    T_CTSK c = taskRecord("Fixed");
    c.task = [](void* arg) { serveUntilTerminated(static_cast<std::atomic<int>*>(arg)); };
    ASSERT_EQ(oswrap_CreTsk(4, &c), 0);
    ASSERT_EQ(oswrap_StaTsk(4, &waits[0]), 0);
    for (int i = 1; i < 3; ++i) {
        uint16_t id = 0;
        ASSERT_EQ(oswrap_AcreTsk(&id, &c), 0);
        ASSERT_EQ(oswrap_StaTsk(id, &waits[i]), 0);
    }
    ASSERT_TRUE(waitFor([&] { return waits[0] && waits[1] && waits[2]; }));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(oswrap_exit(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(2000));
    ASSERT_EQ(oswrap_init(), 0);  // for the fixture's own exit
    uint16_t id = 0;
    EXPECT_EQ(oswrap_VinqTsk(&id, "Fixed"), OSWRAP_E_NOEXS);
}

// Tasks that wait on task flags, pass messages through a mailbox and report
// through an event flag that the test polls.
TEST_F(OswrapTest, TasksExchangeMessagesAndReportThroughAFlag) {
    T_CMBX mc{nullptr, 0, "Work"};
    T_CFLG fc{nullptr, 0, 0, "Done"};
    uint16_t mbx = 0, flg = 0;
    ASSERT_EQ(oswrap_AcreMbx(&mbx, &mc), 0);
    ASSERT_EQ(oswrap_AcreFlg(&flg, &fc), 0);

    constexpr int kMessages = 200;
    struct Item {
        T_MSG link;
        int value;
    };
    std::vector<Item> items(kMessages);
    std::atomic<long> sum{0};
    std::atomic<int> order{0};  // messages that arrived out of order

    const uint16_t consumer = startTask("Consumer", [&] {
        int expected = 0;
        for (;;) {
            T_MSG* m = nullptr;
            if (oswrap_TrcvMsg(&m, mbx, 100) == 0) {
                const int v = reinterpret_cast<Item*>(m)->value;
                if (v != expected++) ++order;
                sum += v;
                if (v == kMessages - 1) oswrap_SetFlg(flg, 0x2);
            }
            if (oswrap_CheckReqTerminate() == 0) oswrap_ExtTsk();
        }
    });
    const uint16_t producer = startTask("Producer", [&] {
        for (;;) {
            uint32_t bits = 0;
            const kerr_t r = oswrap_VtwaiTfl(&bits, 0x20000, TMO_FEVR);
            if (r == OSWRAP_E_TERM) oswrap_ExtTsk();
            if (bits & 0x20000) {
                for (int i = 0; i < kMessages; ++i) {
                    items[i].value = i;
                    oswrap_SndMsg(mbx, &items[i].link);
                }
                oswrap_SetFlg(flg, 0x1);
            }
        }
    });

    ASSERT_EQ(oswrap_VsetTfl(producer, 0x20000), 0);
    uint32_t pattern = 0;
    // Asking whether the mailbox is empty while both tasks change its queue.
    ASSERT_TRUE(waitFor([&] {
        (void)oswrap_IsMsgBoxEmpty(mbx);
        return oswrap_PolFlg(&pattern, flg, 0x3, TWF_ANDW) == 0;
    }));
    EXPECT_EQ(pattern, 0x3u);
    EXPECT_EQ(order.load(), 0);
    EXPECT_EQ(sum.load(), long(kMessages) * (kMessages - 1) / 2);
    EXPECT_EQ(oswrap_IsMsgBoxEmpty(mbx), 0);

    EXPECT_EQ(oswrap_TerTsk(producer), 0);
    EXPECT_EQ(oswrap_TerTsk(consumer), 0);
}

// Two tasks hand a turn back and forth, one through its task flag and the
// other through an event flag, while the test moves the counter all along:
// a wake-up given after the waker has let the module lock go is never lost
// (each turn waits without a time-out, so a lost one would stop the game),
// and a moved counter wakes only the waits it concerns.
TEST_F(OswrapTest, TurnsHandedBackAndForthAreNeverLostWhileTheCounterMoves) {
    T_CFLG fc{nullptr, TA_CLR, 0, "Turn"};
    uint16_t flg = 0;
    ASSERT_EQ(oswrap_AcreFlg(&flg, &fc), 0);
    constexpr int kTurns = 3000;
    std::atomic<int> served{0};
    std::atomic<uint16_t> serverId{0};
    const uint16_t server = startTask("Server", [&] {
        for (;;) {
            uint32_t bits = 0;
            if (oswrap_VtwaiTfl(&bits, 0x20000, TMO_FEVR) == OSWRAP_E_TERM) oswrap_ExtTsk();
            if ((bits & 0x20000) == 0) continue;
            ++served;
            (void)oswrap_SetFlg(flg, 0x1);
        }
    });
    serverId = server;
    std::atomic<int> played{0};
    std::atomic<bool> stuck{false};
    const uint16_t client = startTask("Client", [&] {
        for (int i = 0; i < kTurns; ++i) {
            if (oswrap_VsetTfl(serverId.load(), 0x20000) != 0) break;
            uint32_t bits = 0;
            // Untimed, as the thread system waits; a stuck game is ended by
            // deleting the flag.
            if (oswrap_TwaiFlg(&bits, flg, 0x1, TWF_ORW, TMO_FEVR) != 0) {
                stuck = true;
                break;
            }
            ++played;
        }
        oswrap_ExtTsk();
    });
    std::atomic<bool> moving{true};
    std::thread mover([&] {
        while (moving) {
            oswrap_test_Advance1ms(1);
            std::this_thread::yield();
        }
    });
    const bool done = waitFor([&] { return played.load() == kTurns || stuck.load(); }, 20000);
    moving = false;
    mover.join();
    if (!done) (void)oswrap_DelFlg(flg);
    EXPECT_TRUE(done);
    EXPECT_FALSE(stuck.load());
    EXPECT_EQ(played.load(), kTurns);
    EXPECT_EQ(served.load(), kTurns);
    (void)client;
}

// A deleted task's thread runs on; the module's end must not destroy the lock
// the thread takes on its way out.
TEST_F(OswrapTest, ExitWaitsForADeletedTasksThreadToLeave) {
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    const uint16_t id = startTask("Late", [&] {
        inside = true;
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(waitFor([&] { return inside.load(); }));
    ASSERT_EQ(oswrap_DelTsk(id), 0);

    std::atomic<bool> returned{false};
    kerr_t r = 1;
    std::thread ender([&] {
        r = oswrap_exit();
        returned = true;
    });
    // The task still runs: a twentieth of a second shows the end does not
    // come before it (a span, not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned.load());
    release = true;
    ender.join();
    EXPECT_EQ(r, 0);
    ASSERT_EQ(oswrap_init(), 0);  // for the fixture's own exit
}

TEST_F(OswrapTest, ExitLeavesTheLockToAThreadThatStaysAndFinishesOnTheNextCall) {
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    const uint16_t id = startTask("Stays", [&] {
        inside = true;
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(waitFor([&] { return inside.load(); }));
    ASSERT_EQ(oswrap_DelTsk(id), 0);

    // The wait runs on the counter: move it past the limit instead of waiting.
    std::atomic<bool> returned{false};
    std::thread clock([&] {
        waitFor([&] {
            oswrap_test_Advance1ms(1000);
            return returned.load();
        });
    });
    const kerr_t first = oswrap_exit();
    returned = true;
    clock.join();
    EXPECT_EQ(first, OSWRAP_E_TMOUT);
    EXPECT_EQ(oswrap_init(), OSWRAP_E_OBJ);  // the lock is still there

    release = true;
    EXPECT_EQ(oswrap_exit(), 0);
    ASSERT_EQ(oswrap_init(), 0);  // for the fixture's own exit
}
