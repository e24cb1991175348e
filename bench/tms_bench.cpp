// Messages between threads of the thread system, beside a baseline of a plain
// std::mutex + std::condition_variable queue between two std::threads:
//   RoundTrip   one command and its answer between two threads (latency)
//   Throughput  messages of 1, 4 and 8 text items from one sender to a
//               receiver that takes them as they come
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TMS/AbstractThread.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "oswrap/oswrap.h"

namespace {

const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }

// Indexed by item number without a check, so a throughput case may ask for at most eight items.
const char* const kItemNames[8] = {"CommandName", "Direction", "TargetIP", "Password",
                                   "Operation",   "Bank",      "Number",   "Title"};
const char* const kItemText = "a typical argument text";

// Signals the benchmark thread that a batch is done.
class Done {
public:
    // Call this before the batch is started. A flag left over from the last batch would let wait()
    // return at once, and a reset after the start could wipe out a signal already given.
    void reset() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = false;
    }
    void set() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
        m_cv.notify_one();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The flag is tested before sleeping and after each wake-up, so a set() that came before
        // the wait is not lost and a spurious wake-up does no harm.
        m_cv.wait(lock, [this] { return m_done; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
};

// ---- the thread system --------------------------------------------------------------

// Answers every command with "Re:<name>" to its sender.
class Echo : public TMS::AbstractThread {
public:
    Echo() : AbstractThread(64) {}
    ~Echo() override { (void)release(); }

protected:
    // The content of the command is not looked at: the answer is the fixed "Re:Ping", sent to
    // whichever thread the message came from.
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        TMS::AbstractMessage answer;
        answer.initialize(TMS::MSG_TYPE_USER, 0);
        answer.addData("CommandName", "Re:Ping");
        answer.addData("Result", 0u);
        return answer.sendWithWaiting(m.fromWhere());
    }
};

// On "Start" sends "Ping" to "Echo" and the next one on every answer, until
// the count is reached.
class Pinger : public TMS::AbstractThread {
public:
    Pinger() : AbstractThread(64) {}
    ~Pinger() override { (void)release(); }

    std::atomic<long> remaining{0};
    Done done;

protected:
    kerr_t onReceiveMessage(const TMS::AbstractMessage&) override {
        // "Start" or an answer: either way the next ping goes out.
        if (remaining.fetch_sub(1) <= 0) {
            done.set();
            return 0;
        }
        TMS::AbstractMessage ping;
        ping.initialize(TMS::MSG_TYPE_USER, 0);
        ping.addData("CommandName", "Ping");
        return ping.sendWithWaiting("Echo");
    }
};

// Counts what arrives.
class Sink : public TMS::AbstractThread {
public:
    Sink() : AbstractThread(256) {}
    ~Sink() override { (void)release(); }

    std::atomic<long> expected{0};
    Done done;

protected:
    kerr_t onReceiveMessage(const TMS::AbstractMessage&) override {
        // Only the message that takes the count from 1 to 0 signals, so done is set once per
        // batch.
        if (expected.fetch_sub(1) == 1) done.set();
        return 0;
    }
};

struct TmsWorld {
    // Declared before the threads, so it is built before them and destroyed after them.
    TMS::TMSystem system;
    Echo echo;
    Pinger pinger;
    Sink sink;

    // All three are initialized before any is started, so the name "Echo" that Pinger sends to is
    // set up before Pinger can run.
    TmsWorld() {
        echo.initialize("Echo", 0, 0, 20000, 20000, 100, 100, none());
        pinger.initialize("Pinger", 0, 0, 20000, 20000, 100, 100, none());
        sink.initialize("Sink", 0, 0, 20000, 20000, 100, 100, none());
        echo.start(none());
        pinger.start(none());
        sink.start(none());
    }
    ~TmsWorld() {
        sink.release();
        pinger.release();
        echo.release();
    }
};

TmsWorld& tms() {
    // Allocated once and shared by every run, so creating the threads is not part of a batch's
    // time.
    static TmsWorld* world = new TmsWorld();  // lives until exit
    return *world;
}

void BM_RoundTrip_TMS(benchmark::State& state) {
    TmsWorld& w = tms();
    constexpr long kBatch = 200;
    TMS::AbstractMessage start;
    start.initialize(TMS::MSG_TYPE_USER, 1);
    // Each pass counts as 200 iterations, so the time reported is that of one round trip and the
    // cost of starting and waiting is spread over the batch.
    while (state.KeepRunningBatch(kBatch)) {
        w.pinger.done.reset();
        // The flag and the count must be ready before "Start" is sent, as the pinger may handle it
        // at once on its own thread.
        w.pinger.remaining.store(kBatch);
        start.sendWithWaiting(w.pinger);
        w.pinger.done.wait();
    }
}

TMS::AbstractMessage itemsMessage(int items) {
    TMS::AbstractMessage m;
    m.initialize(TMS::MSG_TYPE_USER, 0);
    for (int i = 0; i < items; ++i) m.addData(kItemNames[i], kItemText);
    return m;
}

void BM_Throughput_TMS(benchmark::State& state) {
    TmsWorld& w = tms();
    // Built once outside the loop, so filling in the items is not measured, only sending and
    // receiving them.
    const TMS::AbstractMessage m = itemsMessage((int)state.range(0));
    constexpr long kBatch = 1000;
    while (state.KeepRunningBatch(kBatch)) {
        w.sink.done.reset();
        w.sink.expected.store(kBatch);
        // The one result 0x80000008 is retried after oswrap_WaiTsk(0), until the message goes out;
        // any other result moves on to the next message. The wait below ends when all 1000 have
        // arrived.
        for (long i = 0; i < kBatch; ++i)
            while (m.send(w.sink) == (kerr_t)0x80000008) oswrap_WaiTsk(0);
        w.sink.done.wait();
    }
    // Items here are messages, not text items, so the rates for 1, 4 and 8 texts compare directly.
    state.SetItemsProcessed(state.iterations());
}

// ---- baseline: std::mutex + std::condition_variable queues ----------------------------

struct PlainMessage {
    std::vector<std::pair<std::string, std::string>> items;
};

class PlainQueue {
public:
    void push(const PlainMessage& m) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The message is copied in, so the sender can push the same one again.
            m_queue.push_back(m);
        }
        // Notified after the lock is released, so the woken thread does not run straight into a
        // mutex still held.
        m_cv.notify_one();
    }
    PlainMessage pop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait(lock, [this] { return !m_queue.empty(); });
        // Moved out before pop_front destroys the element; the lock is held throughout, so no
        // other thread sees the emptied message.
        PlainMessage m = std::move(m_queue.front());
        m_queue.pop_front();
        return m;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<PlainMessage> m_queue;
};

struct PlainWorld {
    PlainQueue toEcho, toPinger, toSink;
    std::atomic<long> remaining{0};
    std::atomic<long> expected{0};
    Done pingDone, sinkDone;

    // The threads are detached, loop without end and use this object through this, so it must
    // never be destroyed. They start in the constructor's body, when all members are already
    // built.
    PlainWorld() {
        std::thread([this] {
            for (;;) {
                PlainMessage m = toEcho.pop();
                (void)m;
                PlainMessage answer;
                answer.items.emplace_back("CommandName", "Re:Ping");
                answer.items.emplace_back("Result", "0");
                toPinger.push(answer);
            }
        }).detach();
        std::thread([this] {
            for (;;) {
                (void)toPinger.pop();
                // The same count as in Pinger, so both round-trip cases do equal work: 200 pings,
                // then the signal on the 200th answer.
                if (remaining.fetch_sub(1) <= 0) {
                    pingDone.set();
                    continue;
                }
                PlainMessage ping;
                ping.items.emplace_back("CommandName", "Ping");
                toEcho.push(ping);
            }
        }).detach();
        std::thread([this] {
            for (;;) {
                (void)toSink.pop();
                if (expected.fetch_sub(1) == 1) sinkDone.set();
            }
        }).detach();
    }
};

PlainWorld& plain() {
    static PlainWorld* world = new PlainWorld();  // its threads run until exit
    return *world;
}

void BM_RoundTrip_PlainBaseline(benchmark::State& state) {
    PlainWorld& w = plain();
    constexpr long kBatch = 200;
    while (state.KeepRunningBatch(kBatch)) {
        w.pingDone.reset();
        w.remaining.store(kBatch);
        // An empty message plays the part of "Start"; the pinger thread does not look at what it
        // pops.
        w.toPinger.push(PlainMessage());
        w.pingDone.wait();
    }
}

void BM_Throughput_PlainBaseline(benchmark::State& state) {
    PlainWorld& w = plain();
    PlainMessage m;
    for (int i = 0; i < (int)state.range(0); ++i) m.items.emplace_back(kItemNames[i], kItemText);
    constexpr long kBatch = 1000;
    while (state.KeepRunningBatch(kBatch)) {
        w.sinkDone.reset();
        w.expected.store(kBatch);
        // This queue has no limit, so a push needs no retry and up to the whole batch of 1000 may
        // pile up in it.
        for (long i = 0; i < kBatch; ++i) w.toSink.push(m);
        w.sinkDone.wait();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// Real time is used because the work is done on other threads while the benchmark thread sleeps;
// its own CPU time would leave most of it out.
BENCHMARK(BM_RoundTrip_TMS)->UseRealTime();
BENCHMARK(BM_RoundTrip_PlainBaseline)->UseRealTime();
BENCHMARK(BM_Throughput_TMS)->Arg(1)->Arg(4)->Arg(8)->UseRealTime();
BENCHMARK(BM_Throughput_PlainBaseline)->Arg(1)->Arg(4)->Arg(8)->UseRealTime();

BENCHMARK_MAIN();
