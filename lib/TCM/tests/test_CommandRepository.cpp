// Command repository: requests queued in order through the "TCM" table,
// slot states, wake-ups, and a worker thread serving several requesters.
#include <string.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TCM/CommandRepository.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

using namespace TCM;

namespace {

// Checks that the repository never nests the lock and always gives it back.
class CountingMutex : public IMutex {
public:
    // Only counts and never blocks, so it suits the single-threaded tests. A nested lock shows up
    // as a depth other than 0 on entry.
    void lock() override {
        EXPECT_EQ(depth, 0) << "lock taken twice";
        ++depth;
        ++locks;
    }
    // A depth of 0 here would mean an unlock with no lock before it, for instance from a guard
    // that had skipped locking.
    void unlock() override {
        EXPECT_EQ(depth, 1) << "unlock without lock";
        --depth;
    }
    int depth = 0;
    // Total number of locks taken, which lets a test prove that the mutex was used at all and not
    // merely left balanced.
    int locks = 0;
};

using Wakes = std::vector<std::pair<char, unsigned int>>;  // 'C' communication, 'T' task

// Logs each wake-up in call order and checks that it arrives while the repository holds the mutex,
// which is why it keeps a reference to the counting one.
class RecordingTrigger : public ITrigger {
public:
    explicit RecordingTrigger(const CountingMutex& mutex) : m_Mutex(mutex) {}
    kerr_t wakeCommunication(unsigned int owner) override { return record('C', owner); }
    kerr_t wakeTask(unsigned int owner) override { return record('T', owner); }
    // Empties the log by swapping it out, so each check sees only the wake-ups since the previous
    // take.
    Wakes take() {
        Wakes w;
        w.swap(calls);
        return w;
    }
    Wakes calls;
    // The answer given to the repository for every wake-up; a test sets it to an error code to
    // play a failing trigger.
    kerr_t result = 0;

private:
    kerr_t record(char kind, unsigned int owner) {
        EXPECT_EQ(m_Mutex.depth, 1) << "trigger called without the lock";
        calls.push_back({kind, owner});
        return result;
    }
    const CountingMutex& m_Mutex;
};

// Valid slots are 0 to 3, so kSlots itself serves as the first unknown slot number in the argument
// tests.
constexpr unsigned int kSlots = 4;

// Gives each test a fresh repository of four slots with a checked mutex and a recorded trigger.
// The depth check at the end catches a path that returned without unlocking.
class CommandRepositoryTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running against a repository that was never
    // set up.
    void SetUp() override { ASSERT_EQ(repo.initialize(kSlots, &trigger, &mutex), 0); }
    void TearDown() override { EXPECT_EQ(mutex.depth, 0); }

    uint32_t state(unsigned int slot) {
        const T_COMMAND_PROGRESS* p = nullptr;
        EXPECT_EQ(repo.watch(&p, slot), 0);
        // 0xFFFFFFFF is none of the six states, so a failed watch cannot pass for a real one.
        return p ? p->state : 0xFFFFFFFF;
    }
    // Returns a reference into the table, so the caller sees the slot as it is at the moment of
    // reading, not a copy.
    const T_COMMAND_INFO& info(unsigned int slot) {
        const T_COMMAND_INFO* i = nullptr;
        EXPECT_EQ(repo.refer(&i, slot), 0);
        return *i;
    }
    // The worker's view of the repository.
    IRepository& worker() { return repo; }

    // Declared before the trigger and the repository, and so destroyed after them: the trigger
    // refers to the mutex, and the repository needs both to outlive it.
    CountingMutex mutex;
    RecordingTrigger trigger{mutex};
    CommandRepository repo;
};

// Cancelling a request that is still queued moves it behind the others instead of adding a second
// notice: slot 0 is queued, then slot 1, then 0 is cancelled, and next answers 1, 0 and then
// nothing.
TEST_F(CommandRepositoryTest, CancelledRequestComesOutOfNextAfterTheLaterOne) {
    unsigned int a = 99, b = 99, slot = 99;
    ASSERT_EQ(repo.sendFile(10, "/data/a.rv8s", 1, &a), 0);
    ASSERT_EQ(repo.sendFile(20, "/data/b.rv8s", 2, &b), 0);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 1u);
    ASSERT_EQ(repo.cancel(a, 1), 0);
    // The cancel wakes the worker for owner 1 a second time, since it has something new to fetch.
    EXPECT_EQ(trigger.take(), (Wakes{{'C', 1}, {'C', 2}, {'C', 1}}));

    ASSERT_EQ(worker().next(&slot), 0);
    EXPECT_EQ(slot, b);
    EXPECT_EQ(info(b).action, TCM_ACTION_SEND);
    EXPECT_EQ(state(b), TCM_STATE_RUNNING);
    ASSERT_EQ(worker().next(&slot), 0);
    EXPECT_EQ(slot, a);
    // Only the action changed; the path is still there, so the worker can tell which transfer to
    // stop.
    EXPECT_EQ(info(a).action, TCM_ACTION_CANCEL);
    EXPECT_STREQ(info(a).contents.text, "/data/a.rv8s");
    // The empty queue proves that slot 0 was not left in it twice.
    EXPECT_EQ(worker().next(&slot), TCM_E_NO_ITEM);

    // The worker carries the cancellation out by failing it: A's requester
    // is woken, finds it and frees the slot.
    ASSERT_EQ(worker().fail(a), 0);
    EXPECT_EQ(trigger.take(), (Wakes{{'T', 1}}));
    unsigned int found = 99;
    ASSERT_EQ(repo.search(&found, 1), 0);
    EXPECT_EQ(found, a);
    EXPECT_EQ(repo.release(a, 1), 0);
    EXPECT_EQ(state(a), TCM_STATE_FREE);
    // The release wiped the owner id along with the state, so the same search now has nothing to
    // match.
    EXPECT_EQ(repo.search(&found, 1), TCM_E_NO_ITEM);
    EXPECT_GT(mutex.locks, 0);
}

// Follows the two-step path from reservation to release, with a total of 100 reached in steps of
// 40, 50 and 10.
TEST_F(CommandRepositoryTest, ReservedSlotDrivenToCompletionWakesItsRequester) {
    unsigned int slot = 99;
    T_COMMAND_CONTENTS* contents = nullptr;
    ASSERT_EQ(repo.takeContents(&slot, &contents, 5), 0);
    EXPECT_EQ(state(slot), TCM_STATE_RESERVED);
    // The contents are filled in place without the mutex, which is allowed because the slot is
    // reserved and the worker has not been told of it.
    contents->targetId = 3;
    strcpy(contents->text, "/backup/CurrentBackupFile.bup");
    ASSERT_EQ(repo.drive(TCM_ACTION_RECEIVE_FILE, slot, 5, 1), 0);
    // Only one wake-up in the log: takeContents made none, drive made this one.
    EXPECT_EQ(trigger.take(), (Wakes{{'C', 5}}));

    unsigned int running = 99;
    ASSERT_EQ(worker().next(&running), 0);
    ASSERT_EQ(running, slot);
    EXPECT_EQ(info(slot).action, TCM_ACTION_RECEIVE_FILE);
    EXPECT_EQ(info(slot).flag, 1u);
    EXPECT_EQ(info(slot).contents.targetId, 3u);
    EXPECT_STREQ(info(slot).contents.text, "/backup/CurrentBackupFile.bup");

    ASSERT_EQ(worker().start(slot, 100), 0);
    EXPECT_EQ(worker().start(slot, 200), TCM_E_CONDITION);  // the total is set once
    // Brings done to 40; without finish the command could not complete here whatever the total.
    EXPECT_EQ(worker().update(slot, 40, false), 0);
    EXPECT_EQ(worker().update(slot, 50, true), 0);  // finish below the total: still running
    const T_COMMAND_PROGRESS* progress = nullptr;
    ASSERT_EQ(repo.watch(&progress, slot), 0);
    EXPECT_EQ(progress->state, TCM_STATE_RUNNING);
    EXPECT_EQ(progress->done, 90u);
    EXPECT_EQ(progress->total, 100u);
    unsigned int found = 99;
    // A running command is invisible to its owner's search, so a requester woken early goes back
    // to waiting.
    EXPECT_EQ(repo.search(&found, 5), TCM_E_NO_ITEM);
    EXPECT_TRUE(trigger.take().empty());

    // 90 + 10 reaches the total of 100 with finish set, so the answer changes from 0 to
    // TCM_COMPLETED.
    EXPECT_EQ(worker().update(slot, 10, true), TCM_COMPLETED);
    EXPECT_EQ(trigger.take(), (Wakes{{'T', 5}}));
    ASSERT_EQ(repo.search(&found, 5), 0);
    EXPECT_EQ(found, slot);
    // The pointer from the earlier watch is used again: it looks into the table and shows the new
    // state without another call.
    EXPECT_EQ(progress->state, TCM_STATE_COMPLETED);
    EXPECT_EQ(progress->done, 100u);
    EXPECT_EQ(worker().update(slot, 1, true), TCM_E_CONDITION);

    // Only the owner frees it, and then every field is zero.
    EXPECT_EQ(repo.release(slot, 6), 0);
    EXPECT_EQ(state(slot), TCM_STATE_COMPLETED);
    EXPECT_EQ(repo.release(slot, 5), 0);
    T_COMMAND_INFO zeroInfo;
    T_COMMAND_PROGRESS zeroProgress;
    memset(&zeroInfo, 0, sizeof zeroInfo);
    memset(&zeroProgress, 0, sizeof zeroProgress);
    // Comparing raw bytes works because the structs hold only 32-bit fields and character arrays
    // that leave no padding.
    EXPECT_EQ(memcmp(&info(slot), &zeroInfo, sizeof zeroInfo), 0);
    EXPECT_EQ(memcmp(progress, &zeroProgress, sizeof zeroProgress), 0);
    EXPECT_EQ(repo.search(&found, 5), TCM_E_NO_ITEM);
}

// Every operation on slot 0 brought into each of the six states by owner 7.
struct TransitionRow {
    const char* operation;
    // Takes the repository as a parameter because each case builds its own, and calls through
    // IRepository where the worker's method is meant.
    std::function<kerr_t(CommandRepository&)> run;
    // The index is the starting state: code[1] is the answer when the slot is reserved, code[3]
    // when it is running.
    kerr_t code[6];      // answer per starting state 0..5
    uint32_t after[6];   // state afterwards
    // 0 stands for no wake-up. It is only looked at when the operation succeeded; a refused one
    // must stay silent in every row.
    char wake;           // wake-up of owner 7 on success: 'C', 'T' or none
};

// Runs 13 operations from 6 starting states, 78 cases, each on its own repository. In the row for
// drive by the owner only the reserved state answers 0 and moves on to state 2; the other five
// answer TCM_E_CONDITION and stay where they are.
TEST_F(CommandRepositoryTest, StateTransitionsAndWrongStates) {
    // Short names to keep the table readable. N appears only in the row for next, where an empty
    // queue and not the slot's state decides: reserving queues nothing, and the setup has already
    // taken the notice for states 3 to 5.
    const kerr_t C = TCM_E_CONDITION, N = TCM_E_NO_ITEM;
    const std::vector<TransitionRow> rows = {
        {"drive by the owner", [](CommandRepository& r) { return r.drive(TCM_ACTION_SEND, 0, 7, 1); },
         {C, 0, C, C, C, C}, {0, 2, 2, 3, 4, 5}, 'C'},
        {"drive by another owner", [](CommandRepository& r) { return r.drive(TCM_ACTION_SEND, 0, 8, 1); },
         {C, C, C, C, C, C}, {0, 1, 2, 3, 4, 5}, 0},
        {"abort by the owner", [](CommandRepository& r) { return r.abort(0, 7); },
         {C, 0, C, C, C, C}, {0, 0, 2, 3, 4, 5}, 0},
        {"abort by another owner", [](CommandRepository& r) { return r.abort(0, 8); },
         {C, C, C, C, C, C}, {0, 1, 2, 3, 4, 5}, 0},
        {"cancel by the owner", [](CommandRepository& r) { return r.cancel(0, 7); },
         {C, C, 0, 0, C, C}, {0, 1, 2, 2, 4, 5}, 'C'},
        {"cancel by another owner", [](CommandRepository& r) { return r.cancel(0, 8); },
         {C, C, C, C, C, C}, {0, 1, 2, 3, 4, 5}, 0},
        {"next", [](CommandRepository& r) { unsigned int s; return static_cast<IRepository&>(r).next(&s); },
         {N, N, 0, N, N, N}, {0, 1, 3, 3, 4, 5}, 0},
        {"start", [](CommandRepository& r) { return r.start(0, 10); },
         {C, C, C, 0, C, C}, {0, 1, 2, 3, 4, 5}, 0},
        {"update with finish", [](CommandRepository& r) { return r.update(0, 5, true); },
         {C, C, C, TCM_COMPLETED, C, C}, {0, 1, 2, 4, 4, 5}, 'T'},
        {"fail", [](CommandRepository& r) { return r.fail(0); },
         {C, 0, 0, 0, C, 0}, {0, 5, 5, 5, 4, 5}, 'T'},
        {"worker release", [](CommandRepository& r) { return static_cast<IRepository&>(r).release(0); },
         {C, C, C, 0, C, C}, {0, 1, 2, 0, 4, 5}, 0},
        {"requester release by the owner", [](CommandRepository& r) { return r.release(0, 7); },
         {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 0, 0}, 0},
        {"requester release by another owner", [](CommandRepository& r) { return r.release(0, 8); },
         {0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5}, 0},
    };
    for (const TransitionRow& row : rows) {
        // The setup steps build on each other: state 5 is reached by sendFile, next and fail,
        // state 1 by takeContents alone.
        for (uint32_t from = 0; from < 6; ++from) {
            SCOPED_TRACE(std::string(row.operation) + " from state " + std::to_string(from));
            CountingMutex m;
            RecordingTrigger t(m);
            CommandRepository r;
            ASSERT_EQ(r.initialize(2, &t, &m), 0);
            unsigned int slot = 99;
            T_COMMAND_CONTENTS* contents = nullptr;
            if (from == TCM_STATE_RESERVED) {
                ASSERT_EQ(r.takeContents(&slot, &contents, 7), 0);
            }
            if (from >= TCM_STATE_REQUESTED) {
                ASSERT_EQ(r.sendFile(1, "f", 7, &slot), 0);
            }
            // Completed and failed slots pass through running too, because update refuses any
            // other state and next is what removes the notice.
            if (from >= TCM_STATE_RUNNING) {
                ASSERT_EQ(static_cast<IRepository&>(r).next(&slot), 0);
            }
            if (from == TCM_STATE_COMPLETED) {
                // No start was made, so the total is 0 and an amount of 0 with finish set already
                // reaches it.
                ASSERT_EQ(r.update(0, 0, true), TCM_COMPLETED);
            }
            if (from == TCM_STATE_FAILED) {
                ASSERT_EQ(r.fail(0), 0);
            }
            const T_COMMAND_INFO* info = nullptr;
            const T_COMMAND_PROGRESS* progress = nullptr;
            ASSERT_EQ(r.refer(&info, 0), 0);
            ASSERT_EQ(r.watch(&progress, 0), 0);
            // Confirms that the setup really reached the state under test, so a wrong start cannot
            // pass for a wrong transition.
            ASSERT_EQ(progress->state, from);
            // Copies, because the two pointers look into the table and will show whatever the
            // operation does to it.
            const T_COMMAND_INFO infoBefore = *info;
            const T_COMMAND_PROGRESS progressBefore = *progress;
            // Throws away the wake-ups made by the setup, leaving only those of the operation
            // itself.
            t.take();

            const kerr_t rc = row.run(r);
            EXPECT_EQ(rc, row.code[from]);
            EXPECT_EQ(progress->state, row.after[from]);
            // Error codes have the top bit set and are negative as kerr_t, while TCM_COMPLETED is
            // 1 and so counts as a success.
            if (rc < 0) {
                // A refused operation changes nothing.
                EXPECT_EQ(memcmp(info, &infoBefore, sizeof infoBefore), 0);
                EXPECT_EQ(memcmp(progress, &progressBefore, sizeof progressBefore), 0);
            }
            if (rc >= 0 && row.wake) {
                // The owner is 7 in every expected wake-up, since the setup made all slots for
                // that owner; the rows for owner 8 expect none.
                EXPECT_EQ(t.take(), (Wakes{{row.wake, 7}}));
            } else {
                EXPECT_TRUE(t.take().empty());
            }
            EXPECT_EQ(m.depth, 0);
        }
    }
}

// Bad arguments are answered 0x80000002 even before initialisation, which
// answers 0x80000004 to everything else.
TEST(CommandRepository, ArgumentErrorsBeforeTheInitialisedState) {
    struct Row {
        const char* operation;
        // Output variables in these calls may stay unset, because a refused call does not write
        // them and the row looks only at the answer.
        std::function<kerr_t(CommandRepository&)> bad;
    };
    const std::vector<Row> rows = {
        {"refer: null output", [](CommandRepository& r) { return r.refer(nullptr, 0); }},
        {"refer: unknown slot", [](CommandRepository& r) { const T_COMMAND_INFO* i; return r.refer(&i, kSlots); }},
        {"watch: unknown slot",
         [](CommandRepository& r) { const T_COMMAND_PROGRESS* p; return r.watch(&p, kSlots); }},
        {"takeContents: owner 0",
         [](CommandRepository& r) { unsigned int s; T_COMMAND_CONTENTS* c; return r.takeContents(&s, &c, 0); }},
        {"takeContents: null contents",
         [](CommandRepository& r) { unsigned int s; return r.takeContents(&s, nullptr, 1); }},
        {"drive: action 0", [](CommandRepository& r) { return r.drive(TCM_ACTION_NONE, 0, 1, 0); }},
        {"drive: action 6", [](CommandRepository& r) { return r.drive((CATEGORY_TCM_ACTION)6, 0, 1, 0); }},
        {"drive: unknown slot", [](CommandRepository& r) { return r.drive(TCM_ACTION_SEND, kSlots, 1, 0); }},
        {"abort: owner 0", [](CommandRepository& r) { return r.abort(0, 0); }},
        {"sendFile: null path", [](CommandRepository& r) { return r.sendFile(1, nullptr, 1, nullptr); }},
        {"receiveHash: owner 0", [](CommandRepository& r) { return r.receiveHash(1, "h", 0, nullptr); }},
        {"sendEvent: no name", [](CommandRepository& r) { return r.sendEvent(1, nullptr, "text", 1); }},
        {"sendEvent: empty name", [](CommandRepository& r) { return r.sendEvent(1, "", "text", 1); }},
        {"sendEvent: null text", [](CommandRepository& r) { return r.sendEvent(1, "Recall", nullptr, 1); }},
        {"cancel: unknown slot", [](CommandRepository& r) { return r.cancel(kSlots, 1); }},
        {"search: owner 0", [](CommandRepository& r) { unsigned int s; return r.search(&s, 0); }},
        {"search: null output", [](CommandRepository& r) { return r.search(nullptr, 1); }},
        {"release: unknown slot", [](CommandRepository& r) { return r.release(kSlots, 1); }},
        {"next: null output", [](CommandRepository& r) { return static_cast<IRepository&>(r).next(nullptr); }},
        {"start: unknown slot", [](CommandRepository& r) { return r.start(kSlots, 1); }},
        {"update: unknown slot", [](CommandRepository& r) { return r.update(kSlots, 1, true); }},
        {"fail: unknown slot", [](CommandRepository& r) { return r.fail(kSlots); }},
        {"worker release: unknown slot",
         [](CommandRepository& r) { return static_cast<IRepository&>(r).release(kSlots); }},
    };
    CommandRepository fresh, ready;
    CountingMutex mutex;
    // No trigger is given, which also runs the argument checks on a repository without wake-ups.
    ASSERT_EQ(ready.initialize(kSlots, nullptr, &mutex), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation);
        EXPECT_EQ(row.bad(fresh), TCM_E_ARG);
        EXPECT_EQ(row.bad(ready), TCM_E_ARG);
    }
    unsigned int slot = 0;
    T_COMMAND_CONTENTS* contents = nullptr;
    // Only operations that take no slot as input can show TCM_E_STATE here: the fresh repository
    // has a count of 0, so even slot 0 would be out of range and answered as a bad argument.
    EXPECT_EQ(fresh.sendFile(1, "f", 1, &slot), TCM_E_STATE);
    EXPECT_EQ(fresh.sendEvent(1, "Recall", "text", 1), TCM_E_STATE);
    EXPECT_EQ(fresh.takeContents(&slot, &contents, 1), TCM_E_STATE);
    EXPECT_EQ(fresh.search(&slot, 1), TCM_E_STATE);
    EXPECT_EQ(static_cast<IRepository&>(fresh).next(&slot), TCM_E_STATE);
    EXPECT_EQ(mutex.depth, 0);
}

// A refused count of 0 leaves the object untouched, so the following call with 1 works, and the
// one after it is refused as a repeat.
TEST(CommandRepository, InitialisesOnceWithAtLeastOneSlot) {
    CommandRepository r;
    EXPECT_EQ(r.initialize(0, nullptr, nullptr), TCM_E_NOMEM);
    ASSERT_EQ(r.initialize(1, nullptr, nullptr), 0);
    EXPECT_EQ(r.initialize(1, nullptr, nullptr), TCM_E_STATE);
    // Without trigger and mutex the table works all the same.
    unsigned int slot = 99;
    ASSERT_EQ(r.sendHash(4, "/hash", 9, &slot), 0);
    // The single slot is taken by the request above, so the table is full after one command.
    EXPECT_EQ(r.sendHash(4, "/hash", 9, &slot), TCM_E_NO_ITEM);
    ASSERT_EQ(static_cast<IRepository&>(r).next(&slot), 0);
    // Completes at once, because start was never called and the total is still 0.
    EXPECT_EQ(r.update(slot, 0, true), TCM_COMPLETED);
}

// Fills all four slots in different ways, three requests and one reservation, and checks that a
// full table refuses every kind of request until a slot is given back.
TEST_F(CommandRepositoryTest, FullTableAndFreeingASlot) {
    unsigned int s0 = 99, reserved = 99;
    T_COMMAND_CONTENTS* contents = nullptr;
    ASSERT_EQ(repo.sendFile(11, "/a", 1, &s0), 0);
    // A null slot output is allowed; it shows up below as flag 0.
    ASSERT_EQ(repo.receiveFile(12, "/b", 1, nullptr), 0);
    ASSERT_EQ(repo.sendEvent(13, "SceneRecalled", "SCENE #12", 2), 0);
    ASSERT_EQ(repo.takeContents(&reserved, &contents, 3), 0);
    // The reservation takes the last slot, as the three requests before it went to 0, 1 and 2.
    EXPECT_EQ(reserved, 3u);
    EXPECT_EQ(info(0).flag, 1u);  // given a slot output
    EXPECT_EQ(info(1).flag, 0u);
    EXPECT_EQ(info(1).action, TCM_ACTION_RECEIVE_FILE);
    EXPECT_EQ(info(2).action, TCM_ACTION_SEND);
    EXPECT_EQ(info(2).flag, 0u);
    EXPECT_EQ(info(2).contents.targetId, 13u);
    EXPECT_STREQ(info(2).contents.name, "SceneRecalled");
    EXPECT_STREQ(info(2).contents.text, "SCENE #12");
    // A file send leaves the name empty. The event in slot 2 has the same action, so the name is
    // the only mark between them.
    EXPECT_STREQ(info(0).contents.name, "");
    trigger.take();

    unsigned int slot = 99;
    EXPECT_EQ(repo.sendEvent(14, "Full", "x", 4), TCM_E_NO_ITEM);
    EXPECT_EQ(repo.sendFile(14, "/c", 4, &slot), TCM_E_NO_ITEM);
    EXPECT_EQ(repo.takeContents(&slot, &contents, 4), TCM_E_NO_ITEM);
    // None of the refused calls wrote to the output; it still holds the value set above.
    EXPECT_EQ(slot, 99u);
    EXPECT_TRUE(trigger.take().empty());

    // Giving the reserved slot back makes room for the next request.
    ASSERT_EQ(repo.abort(reserved, 3), 0);
    EXPECT_EQ(state(reserved), TCM_STATE_FREE);
    ASSERT_EQ(repo.sendFile(14, "/c", 4, &slot), 0);
    // The freed slot 3 is used again although its old owner id is still in it, because the search
    // for a free slot looks only at action and state.
    EXPECT_EQ(slot, reserved);
    EXPECT_EQ(trigger.take(), (Wakes{{'C', 4}}));

    // The queue holds the requests in order; the reserved-then-aborted slot
    // never entered it.
    std::vector<unsigned int> order;
    while (worker().next(&slot) == 0) order.push_back(slot);
    // Slot 3 appears once and last, for the request of owner 4 made after the abort.
    EXPECT_EQ(order, (std::vector<unsigned int>{0, 1, 2, 3}));
}

// Tests both sides of each limit: 255 and 256 characters of text, 23 and 24 of name. The longest
// accepted ones leave exactly one byte for the terminator.
TEST_F(CommandRepositoryTest, TextsThatDoNotFitAreRefusedNotCut) {
    const std::string path255(255, 'p'), path256(256, 'p');
    const std::string name23(23, 'n'), name24(24, 'n');
    unsigned int slot = 99;
    EXPECT_EQ(repo.sendFile(1, path256.c_str(), 1, &slot), TCM_E_TEXT);
    EXPECT_EQ(repo.sendEvent(1, name24.c_str(), "t", 1), TCM_E_TEXT);
    // The name would fit here and only the text is too long; the empty name checked below shows
    // that nothing was left half copied.
    EXPECT_EQ(repo.sendEvent(1, "e", path256.c_str(), 1), TCM_E_TEXT);
    EXPECT_EQ(slot, 99u);
    // A refusal must leave no trace at all: the slot is free, both texts are empty, nobody was
    // woken and nothing was queued.
    EXPECT_EQ(state(0), TCM_STATE_FREE);
    EXPECT_STREQ(info(0).contents.name, "");
    EXPECT_STREQ(info(0).contents.text, "");
    EXPECT_TRUE(trigger.take().empty());
    EXPECT_EQ(worker().next(&slot), TCM_E_NO_ITEM);

    ASSERT_EQ(repo.sendFile(1, path255.c_str(), 1, &slot), 0);
    // Compared as strings, so a lost character or a missing terminator would show.
    EXPECT_EQ(info(slot).contents.text, path255);
    ASSERT_EQ(repo.sendEvent(1, name23.c_str(), path255.c_str(), 1), 0);
    EXPECT_EQ(info(1).contents.name, name23);
    EXPECT_EQ(info(1).contents.text, path255);
}

// A command that ends while still queued leaves its notice behind. next has to use that notice up
// without running the slot, and then go on to the next request.
TEST_F(CommandRepositoryTest, NoticeOfASlotNoLongerRequestedIsSkipped) {
    unsigned int a = 99, b = 99, slot = 99;
    ASSERT_EQ(repo.sendFile(1, "/a", 1, &a), 0);
    ASSERT_EQ(repo.sendFile(1, "/b", 2, &b), 0);
    ASSERT_EQ(worker().fail(a), 0);  // failed while queued
    // This answer means try again, not stop: a worker that ended its loop here would leave slot 1
    // waiting.
    EXPECT_EQ(worker().next(&slot), TCM_E_CONDITION);
    EXPECT_EQ(slot, 99u);
    ASSERT_EQ(worker().next(&slot), 0);
    EXPECT_EQ(slot, b);
    EXPECT_EQ(worker().next(&slot), TCM_E_NO_ITEM);
    EXPECT_EQ(trigger.take(), (Wakes{{'C', 1}, {'C', 2}, {'T', 1}}));

    // A failing wake-up leaves the request queued and answered.
    trigger.result = (kerr_t)0x80000000;
    ASSERT_EQ(repo.receiveHash(1, "/h", 3, &slot), 0);
    EXPECT_EQ(trigger.take(), (Wakes{{'C', 3}}));
    unsigned int queued = 99;
    ASSERT_EQ(worker().next(&queued), 0);
    // Slots 0 and 1 are still in use, failed and running, so this request sits in slot 2 and the
    // worker gets it without ever having been woken.
    EXPECT_EQ(queued, slot);
}

// Slots 0 and 1 belong to owner 1 and slot 2 to owner 2. Slot 1 finishes before slot 0, which
// tells slot order apart from finishing order.
TEST_F(CommandRepositoryTest, SearchAnswersTheOwnersFirstFinishedSlot) {
    unsigned int slot = 99, found = 99;
    for (unsigned int owner : {1u, 1u, 2u}) {
        ASSERT_EQ(repo.sendFile(1, "/f", owner, &slot), 0);
    }
    // All three have to be running before update is called, because it refuses a slot that is only
    // requested.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(worker().next(&slot), 0);
    }
    ASSERT_EQ(worker().update(1, 0, true), TCM_COMPLETED);
    ASSERT_EQ(repo.search(&found, 1), 0);
    EXPECT_EQ(found, 1u);
    ASSERT_EQ(worker().fail(0), 0);
    ASSERT_EQ(repo.search(&found, 1), 0);
    EXPECT_EQ(found, 0u);  // slot order, completed or failed alike
    EXPECT_EQ(repo.search(&found, 2), TCM_E_NO_ITEM);  // still running
    EXPECT_EQ(repo.search(&found, 3), TCM_E_NO_ITEM);
}

// ----------------------------------------------------------------- threads

class SemaphoreMutex : public IMutex {
public:
    explicit SemaphoreMutex(uint16_t id) : m_Id(id) {}
    void lock() override { EXPECT_EQ(oswrap_WaiSem(m_Id), 0); }
    void unlock() override { EXPECT_EQ(oswrap_SigSem(m_Id), 0); }

private:
    uint16_t m_Id;
};

// Separate bits, so the worker can wait for both at once and see from the pattern which of them
// arrived.
constexpr uint32_t kWake = 1, kStop = 2;

// Event flags: one for the worker, one per owner id 1..n.
class FlagTrigger : public ITrigger {
public:
    FlagTrigger(uint16_t worker, const std::vector<uint16_t>& owners) : m_Worker(worker), m_Owners(owners) {}
    // The owner does not matter, since one worker serves everybody and learns from next which slot
    // to handle.
    kerr_t wakeCommunication(unsigned int) override { return oswrap_SetFlg(m_Worker, kWake); }
    kerr_t wakeTask(unsigned int owner) override {
        // Owner ids start at 1 and the list at 0, so owner 1 uses the first flag; an id outside
        // the list is answered as a failed wake-up.
        if (owner == 0 || owner > m_Owners.size()) return (kerr_t)0x80000000;
        return oswrap_SetFlg(m_Owners[owner - 1], kWake);
    }

private:
    uint16_t m_Worker;
    std::vector<uint16_t> m_Owners;
};

// TA_CLR clears the flag when a wait on it ends, so each wake-up is used up by the wait that saw
// it. EXPECT is used because ASSERT cannot return from a function with a result.
uint16_t makeFlag() {
    T_CFLG c = {nullptr, TA_CLR, 0, "TCMTest"};
    uint16_t id = 0;
    EXPECT_EQ(oswrap_AcreFlg(&id, &c), 0);
    return id;
}

// Six requesters send 30 commands each, 180 in all, through four slots to one worker, and try to
// cancel some of them. Each command must end exactly once, completed or failed, whatever the
// timing.
TEST(CommandRepositoryThreads, WorkerWokenByTheTriggerServesConcurrentRequesters) {
    constexpr unsigned int kRequesters = 6, kRequests = 30, kChunk = 100;
    oswraptest::CaseOsLayer os;
    ASSERT_TRUE(os.owner());
    uint16_t semaphore = 0;
    T_CSEM csem = {nullptr, 0, 1, "TCMTest"};
    ASSERT_EQ(oswrap_AcreSem(&semaphore, &csem), 0);
    const uint16_t workerFlag = makeFlag();
    std::vector<uint16_t> ownerFlags;
    for (unsigned int i = 0; i < kRequesters; ++i) ownerFlags.push_back(makeFlag());
    {
        // The inner block ends the life of the repository, trigger and mutex before the flags and
        // the semaphore they use are deleted.
        SemaphoreMutex mutex(semaphore);
        FlagTrigger trigger(workerFlag, ownerFlags);
        CommandRepository repo;
        ASSERT_EQ(repo.initialize(kSlots, &trigger, &mutex), 0);

        // Counted by several threads and compared only after all of them have been joined.
        std::atomic<unsigned int> workerCancels{0}, completed{0}, failed{0}, acceptedCancels{0};
        std::thread workerThread([&] {
            IRepository& r = repo;
            for (;;) {
                uint32_t pattern = 0;
                // The wait has a limit, so a lost wake-up shows as a test failure and not as a
                // hang.
                const kerr_t w = oswrap_TwaiFlg(&pattern, workerFlag, kWake | kStop, TWF_ORW, 10000);
                if (w != 0) {
                    ADD_FAILURE() << "worker never woken: " << w;
                    return;
                }
                unsigned int slot = 0;
                kerr_t rc;
                // One set bit can stand for several requests, so each wake-up empties the whole
                // queue; stopping after one command would leave the others without a signal.
                while ((rc = r.next(&slot)) != TCM_E_NO_ITEM) {
                    if (rc == TCM_E_CONDITION) continue;
                    ASSERT_EQ(rc, 0);
                    const T_COMMAND_INFO* info = nullptr;
                    ASSERT_EQ(r.refer(&info, slot), 0);
                    // A cancel may rewrite the action meanwhile: read it under the lock.
                    mutex.lock();
                    const CATEGORY_TCM_ACTION action = info->action;
                    // The request carries its size in the target id, as this test has no real
                    // target, and the worker uses it as the total.
                    const uint32_t size = info->contents.targetId;
                    mutex.unlock();
                    if (action == TCM_ACTION_CANCEL) {
                        ++workerCancels;
                        // Failing the slot is how a cancel ends: it wakes the requester, who then
                        // finds the command in the failed state.
                        EXPECT_EQ(r.fail(slot), 0);
                        continue;
                    }
                    EXPECT_EQ(action, TCM_ACTION_SEND);
                    // Cancelled while running: the slot comes back through next.
                    rc = r.start(slot, size);
                    // A cancel can slip in after the action was read. The slot is then requested
                    // again, start refuses it, and the loop meets it later with the cancel action.
                    if (rc == TCM_E_CONDITION) continue;
                    EXPECT_EQ(rc, 0);
                    for (uint32_t done = 0; done < size;) {
                        // The last step takes the remainder, so done lands exactly on the size:
                        // 805 gives eight steps of 100 and one of 5, and only that one has finish
                        // set.
                        const uint32_t step = size - done < kChunk ? size - done : kChunk;
                        done += step;
                        rc = r.update(slot, step, done == size);
                        // The command was cancelled between two steps, so the rest is dropped and
                        // its notice is already waiting in the queue.
                        if (rc == TCM_E_CONDITION) break;
                        EXPECT_EQ(rc, done == size ? TCM_COMPLETED : 0);
                        // Gives the requesters a chance to cancel in the middle of a transfer.
                        std::this_thread::yield();
                    }
                }
                // Checked after the queue is empty, and from the pattern, because the flag itself
                // was cleared when the wait ended.
                if (pattern & kStop) return;
            }
        });

        std::vector<std::thread> requesters;
        for (unsigned int owner = 1; owner <= kRequesters; ++owner) {
            // The owner is captured by value, since the loop goes on changing its variable while
            // the thread runs.
            requesters.emplace_back([&, owner] {
                ICommunicator& c = repo;
                for (unsigned int i = 0; i < kRequests; ++i) {
                    const std::string path = "/scene/" + std::to_string(owner) + "-" + std::to_string(i);
                    // Varies the number of steps between commands: owner 1 starts with 100, a
                    // single step, while owner 3 at i = 5 sends 805.
                    const uint32_t size = 100 * (owner + i % 7) + i;
                    unsigned int slot = 0;
                    kerr_t rc;
                    int tries = 0;
                    // Six requesters share four slots, so a full table is normal here. The retries
                    // are limited to about four seconds of sleeping in all, after which the
                    // assertion below reports it.
                    while ((rc = c.sendFile(size, path.c_str(), owner, &slot)) == TCM_E_NO_ITEM && ++tries < 20000)
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    ASSERT_EQ(rc, 0) << "no slot became free";
                    bool cancelled = false;
                    // Picks i = 1, 5, 9 and so on up to 29, eight attempts for each requester.
                    if (i % 4 == 1) {
                        rc = c.cancel(slot, owner);
                        // Both answers are right, depending on whether the worker was faster; only
                        // an accepted cancel may change the expected result.
                        ASSERT_TRUE(rc == 0 || rc == TCM_E_CONDITION) << rc;  // refused once completed
                        cancelled = rc == 0;
                        if (cancelled) ++acceptedCancels;
                    }
                    unsigned int found = 0;
                    // Searches before it waits, since the command may be finished already. A
                    // wake-up left over from an earlier command only causes one more search.
                    while (c.search(&found, owner) != 0) {
                        uint32_t pattern = 0;
                        ASSERT_EQ(oswrap_TwaiFlg(&pattern, ownerFlags[owner - 1], kWake, TWF_ORW, 10000), 0)
                            << "requester " << owner << " never woken";
                    }
                    // Each requester has one command at a time, so the only finished slot it can
                    // find is its own latest.
                    ASSERT_EQ(found, slot);
                    const T_COMMAND_PROGRESS* progress = nullptr;
                    const T_COMMAND_INFO* info = nullptr;
                    ASSERT_EQ(c.watch(&progress, slot), 0);
                    ASSERT_EQ(c.refer(&info, slot), 0);
                    // Read without the mutex, because a finished slot is no longer changed by the
                    // worker.
                    EXPECT_EQ(info->contents.text, path);
                    if (cancelled) {
                        EXPECT_EQ(progress->state, TCM_STATE_FAILED);
                        EXPECT_EQ(info->action, TCM_ACTION_CANCEL);
                        ++failed;
                    } else {
                        EXPECT_EQ(progress->state, TCM_STATE_COMPLETED);
                        // The full size must have been counted, so no step was lost or added
                        // twice.
                        EXPECT_EQ(progress->done, size);
                        EXPECT_EQ(progress->total, size);
                        ++completed;
                    }
                    // Makes the slot free for a requester that is still retrying; without it the
                    // table would fill up after four commands.
                    EXPECT_EQ(c.release(slot, owner), 0);
                }
            });
        }
        for (auto& t : requesters) t.join();
        // Sent only after every requester has ended, so no command can still be waiting for the
        // worker when it stops.
        oswrap_SetFlg(workerFlag, kStop);
        workerThread.join();

        // 6 x 30 = 180 commands, each counted once by its requester.
        EXPECT_EQ(completed + failed, kRequesters * kRequests);
        // An accepted cancel always ends as failed, and nothing fails without one.
        EXPECT_EQ(failed.load(), acceptedCancels.load());
        // The worker met every accepted cancel exactly once, so no notice was lost or delivered
        // twice.
        EXPECT_EQ(workerCancels.load(), acceptedCancels.load());
        // Every slot is free again and nothing is left queued.
        unsigned int slot = 0;
        EXPECT_EQ(static_cast<IRepository&>(repo).next(&slot), TCM_E_NO_ITEM);
        for (unsigned int s = 0; s < kSlots; ++s) {
            const T_COMMAND_PROGRESS* progress = nullptr;
            ASSERT_EQ(repo.watch(&progress, s), 0);
            EXPECT_EQ(progress->state, TCM_STATE_FREE);
        }
    }
    // Deleted last, when the threads have been joined and the repository, its trigger and its
    // mutex no longer exist.
    for (uint16_t f : ownerFlags) oswrap_DelFlg(f);
    oswrap_DelFlg(workerFlag);
    oswrap_DelSem(semaphore);
}

}  // namespace
