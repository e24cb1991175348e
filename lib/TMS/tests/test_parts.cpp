// The parts a thread is made of: the task mutex, the message queue, the thread
// log and the thread heap.
#include <string.h>

#include "TMS/ThreadHeapManager.h"
#include "TMS/ThreadLogger.h"
#include "TMS/ThreadMessageStream.h"
#include "tms_test_util.h"

using TMS::AbstractMessage;
using TMS::ThreadLogger;
using TMS::ThreadMessageStream;
using TMS::TMSMutex;
using tmstest::waitFor;

namespace {

// Tests the parts of a thread by calling them directly; only the last case reaches one, the heap,
// through a started RecordingThread. The queue and the log are each handed a TMSMutex at
// initialize and refuse work before that. Failures come back as kerr_t codes, while mutex misuse
// is also recorded as a break entry in m_log, from which the cases read it.
class PartsTest : public tmstest::TmsTest {};

// ---- task mutex ---------------------------------------------------------------------

TEST_F(PartsTest, MutexIsRecursiveForItsOwner) {
    TMSMutex mutex("Recursive");
    ASSERT_TRUE(mutex.isValid());
    ASSERT_EQ(mutex.begin(), 0);
    ASSERT_EQ(mutex.begin(), 0);
    std::atomic<bool> taken{false};
    std::thread other([&] {
        EXPECT_EQ(mutex.begin(), 0);
        taken = true;
        EXPECT_EQ(mutex.end(), 0);
    });
    // The mutex was taken twice, so this end brings the count from 2 to 1 and must not let the
    // other thread in; the next one brings it to 0, and the waiting begin returns.
    ASSERT_EQ(mutex.end(), 0);
    // Still held once: 30 ms show that the other does not take it (a span,
    // not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(taken.load());
    ASSERT_EQ(mutex.end(), 0);
    other.join();
    EXPECT_TRUE(taken.load());
}

TEST_F(PartsTest, MutexMisuseIsReportedAndChangesNothing) {
    TMSMutex mutex(nullptr);
    uint16_t id = 0;
    EXPECT_EQ(oswrap_VinqSem(&id, "TMSMutex"), 0);  // the default name
    // The result is 0 even though nothing was held, so only the break entry tells of the misuse.
    // Each kind has its own entry: 109 for this one, 113 for a release by another thread, 49 for
    // destruction while held.
    EXPECT_EQ(mutex.end(), 0);                       // free: stays free
    ASSERT_EQ(m_log.breaks(), (std::vector<std::string>{"lib/TMS/TMSMutex:109"}));

    ASSERT_EQ(mutex.begin(), 0);
    kerr_t foreign = 0;
    std::thread other([&] { foreign = mutex.end(); });
    // The join orders the write to foreign before the read below, so a plain variable is enough.
    other.join();
    EXPECT_EQ(foreign, (kerr_t)0x80000005);
    EXPECT_EQ(m_log.breaks().back(), "lib/TMS/TMSMutex:113");
    // Still held by this thread: it may take it again and let it go.
    EXPECT_EQ(mutex.begin(), 0);
    EXPECT_EQ(mutex.end(), 0);
    EXPECT_EQ(mutex.end(), 0);

    {
        TMSMutex held("Held");
        ASSERT_EQ(held.begin(), 0);
        ASSERT_EQ(held.begin(), 0);
    }
    EXPECT_EQ(m_log.breaks().back(), "lib/TMS/TMSMutex:49");
}

// ---- message queue -------------------------------------------------------------------

AbstractMessage numbered(int n) {
    // Id and item N both carry n, so a popped message shows its place in the order.
    AbstractMessage m;
    m.initialize(TMS::MSG_TYPE_USER, (unsigned int)n);
    m.addData("N", n);
    return m;
}

TEST_F(PartsTest, QueueKeepsOrderAcrossTheEndOfItsSlots) {
    TMSMutex mutex("Queue");
    ThreadMessageStream queue;
    ASSERT_EQ(queue.initialize(mutex, 0, 3), 0);
    AbstractMessage out;
    EXPECT_EQ(queue.pop(out), (kerr_t)0x80000007);
    int next = 0;
    int expected = 0;
    // Four messages pass through three slots in each round, so the start moves on by one slot:
    // round 0 carries 0 to 3, then round 1 puts 4, 5 and 6 into the second, third and first slot.
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(queue.push(numbered(next++)), 0);
        }
        EXPECT_TRUE(queue.isFull());
        // The refused message must leave no trace: a 99 in the queue would break the count of
        // expected in the pops below.
        EXPECT_EQ(queue.push(numbered(99)), (kerr_t)0x80000008);
        // pop returns 10 while messages remain and 0 for the one that empties the queue, so a
        // caller must take both as success. A pop from an empty queue gives 0x80000007.
        const kerr_t results[3] = {10, 10, 0};
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(queue.pop(out), results[i]);
            EXPECT_EQ(out.data("N").toInt32(), expected++);
        }
        // Leave one behind so that the next round starts elsewhere.
        ASSERT_EQ(queue.push(numbered(next++)), 0);
        ASSERT_EQ(queue.pop(out), 0);
        EXPECT_EQ(out.data("N").toInt32(), expected++);
    }
    EXPECT_TRUE(queue.isEmpty());
}

TEST_F(PartsTest, QueueLimitsClearAndReinitialise) {
    TMSMutex mutex("Queue");
    ThreadMessageStream queue;
    EXPECT_EQ(queue.push(numbered(1)), (kerr_t)0x80000004);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_FALSE(queue.isFull());
    EXPECT_EQ(queue.initialize(mutex, 0, 0), (kerr_t)0x80000000);
    // A refused initialize leaves a queue that counts as full, so push now gives the code for a
    // full queue. Before any initialize it counted as empty and not full, and push gave
    // 0x80000004.
    EXPECT_TRUE(queue.isFull());
    EXPECT_EQ(queue.push(numbered(1)), (kerr_t)0x80000008);

    ASSERT_EQ(queue.initialize(mutex, 0, 1), 0);
    ASSERT_EQ(queue.push(numbered(1)), 0);
    EXPECT_EQ(queue.push(numbered(2)), (kerr_t)0x80000008);
    ASSERT_EQ(queue.clear(), 0);
    EXPECT_TRUE(queue.isEmpty());
    ASSERT_EQ(queue.push(numbered(3)), 0);
    ASSERT_EQ(queue.initialize(mutex, 0, 2), 0);  // drops what was queued
    AbstractMessage out;
    EXPECT_EQ(queue.pop(out), (kerr_t)0x80000007);
    // The number of slots has an upper bound as well: this size is refused with the same code as
    // 0.
    EXPECT_EQ(queue.initialize(mutex, 0, 0x1000000), (kerr_t)0x80000000);
}

// ---- thread log -----------------------------------------------------------------------

TEST_F(PartsTest, LogKeepsTheNewestLines) {
    TMSMutex mutex("Log");
    ThreadLogger log;
    ASSERT_EQ(log.initialize(mutex, "Logger", 100), 0);
    // A second initialize returns 1 and changes nothing: the log keeps the name Logger and room
    // for 100 lines, as the checks below show.
    EXPECT_EQ(log.initialize(mutex, "Again", 10), 1);
    for (int i = 1; i <= 150; ++i) {
        ASSERT_EQ(log.add("line %d\n", i), 0);
    }
    EXPECT_EQ(log.size(), 100);
    char line[256];
    ASSERT_EQ(log.get(0, line, sizeof line), 0);
    EXPECT_STREQ(line, "line 51\n");
    ASSERT_EQ(log.get(99, line, sizeof line), 0);
    EXPECT_STREQ(line, "line 150\n");
    EXPECT_EQ(log.get(100, line, sizeof line), (kerr_t)0x80000007);
    // A failed get still empties the buffer, so the line read before cannot pass for a result.
    EXPECT_STREQ(line, "");
    EXPECT_EQ(log.get(0, nullptr, 10), (kerr_t)0x80000002);
    // Five bytes hold four characters and the terminator. The cut read returns 0, so the result
    // does not tell that text is missing.
    char small[5];
    ASSERT_EQ(log.get(0, small, sizeof small), 0);
    EXPECT_STREQ(small, "line");

    // Every line also went to the device log, from the log's own source.
    const auto lines = m_log.lines();
    ASSERT_EQ(lines.size(), 150u);
    EXPECT_EQ(lines[149].source, "lib/TMS/ThreadLogger");
    EXPECT_EQ(lines[149].line, 107);
    EXPECT_EQ(lines[149].text, "line 150\n");

    ASSERT_EQ(log.clear(), 0);
    EXPECT_EQ(log.size(), 0);
    ASSERT_EQ(log.add("fresh\n"), 0);
    ASSERT_EQ(log.get(0, line, sizeof line), 0);
    EXPECT_STREQ(line, "fresh\n");
    EXPECT_STREQ(log.threadName(), "Logger");
}

TEST_F(PartsTest, LogCutsLongLinesAndKeepsPercentSigns) {
    TMSMutex mutex("Log");
    ThreadLogger log;
    ASSERT_EQ(log.initialize(mutex, "Logger", 4), 0);
    const std::string longText(400, 'x');
    ASSERT_EQ(log.add("%s", longText.c_str()), 0);
    // The percent signs come in as an argument. If the finished line served as a format again on
    // its way to the device log, %d and %s would be expanded there.
    ASSERT_EQ(log.add("%s", "100% %d %s"), 0);
    char line[512];
    ASSERT_EQ(log.get(0, line, sizeof line), 0);
    EXPECT_EQ(strlen(line), 255u);
    ASSERT_EQ(log.get(1, line, sizeof line), 0);
    EXPECT_STREQ(line, "100% %d %s");
    const auto texts = m_log.texts();
    EXPECT_EQ(texts[0].size(), 255u);
    EXPECT_EQ(texts[1], "100% %d %s");
}

TEST_F(PartsTest, LogThatWasNeverInitialisedWritesNothing) {
    ThreadLogger log;
    EXPECT_EQ(log.add("lost %d\n", 1), (kerr_t)0x80000004);
    // size returns its error code through the int, where it is negative, so a caller has to check
    // the sign before using it as a count.
    EXPECT_EQ(log.size(), (int)0x80000004);
    EXPECT_STREQ(log.threadName(), "");
    EXPECT_TRUE(m_log.lines().empty());
    TMSMutex mutex("Log");
    EXPECT_EQ(log.initialize(mutex, "Zero", 0), (kerr_t)0x80000000);
    // A log whose initialize was refused answers with 0x80000000, one that was never initialised
    // with 0x80000004.
    EXPECT_EQ(log.add("lost\n"), (kerr_t)0x80000000);
    EXPECT_EQ(log.clear(), (kerr_t)0x80000000);
    EXPECT_TRUE(m_log.lines().empty());
}

// ---- thread heap ------------------------------------------------------------------------

TEST_F(PartsTest, ThreadHeapGrowsAndAlignsItsBlocks) {
    TMS::ThreadHeapManagerImpl unnamed(nullptr, 20000);
    EXPECT_STREQ(unnamed.getName(), "(Unknown)");
    EXPECT_EQ(unnamed.getMaxBlock(), 0xFFFFFFFFu);

    TMS::ThreadHeapManager heap;
    EXPECT_STREQ(heap.getName(), "");
    EXPECT_EQ(heap.allocateMemory(16, false, nullptr), nullptr);
    EXPECT_EQ(heap.freeMemory(nullptr, false), (kerr_t)0x80000000);
    EXPECT_EQ(heap.getMaxBlock(), 0x80000000u);

    ASSERT_EQ(heap.initialize("Worker", 20000), 0);
    EXPECT_STREQ(heap.getName(), "Worker");
    std::vector<void*> blocks;
    // The last two sizes exceed the 20000 given at initialize, so they succeed only if the heap
    // grows.
    for (unsigned int size : {1u, 24u, 1000u, 19000u, 70000u, 300000u}) {
        void* p = heap.allocateMemory(size, false, "test");
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ((uintptr_t)p % 16, 0u);
        // Filling each block to its full size would make blocks that overlap or are too short
        // damage the heap before the frees below.
        memset(p, 0xA5, size);
        blocks.push_back(p);
    }
    for (void* p : blocks) {
        EXPECT_EQ(heap.freeMemory(p, false), 0);
    }
    EXPECT_EQ(heap.release(), 0);
    EXPECT_STREQ(heap.getName(), "");
}

TEST_F(PartsTest, EachThreadHasItsHeap) {
    tmstest::RecordingThread t;
    ASSERT_EQ(t.initializeAs("HeapUser"), 0);
    ASSERT_EQ(t.start(AbstractMessage::getNullDataMap()), 0);
    t.runInThread([&t] {
        void* p = t.getHeapManager().allocateMemory(50000, false, "work");
        // In a lambda ASSERT_NE leaves only the lambda: on null the memset is skipped, and the
        // checks after runInThread still run.
        ASSERT_NE(p, nullptr);
        memset(p, 1, 50000);
        EXPECT_EQ(t.getHeapManager().freeMemory(p, false), 0);
    });
    EXPECT_STREQ(t.getHeapManager().getName(), "HeapUser");
    ASSERT_EQ(t.release(), 0);
    // The thread object outlives its release but its heap does not: allocation gives null, as on a
    // heap before initialize.
    EXPECT_EQ(t.getHeapManager().allocateMemory(16, false, nullptr), nullptr);
}

}  // namespace
