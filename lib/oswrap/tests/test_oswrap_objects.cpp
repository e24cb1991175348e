// Module start and end, semaphores, event flags and mailboxes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "oswrap/oswrap_life.h"
#include "oswrap_fixture.h"

namespace {

// The two names differ only past the 16th character, so a lookup by each of them tells which form
// the module has stored.
const char kLongName[] = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
const char kCutName[] = "ABCDEFGHIJKLMNOP";       // its first 16

// The record holds just the pointer to the name, so a caller's string must stay valid until the
// create call is done. The third value is the initial count.
T_CSEM semRecord(const char* name = "Sem") { return T_CSEM{nullptr, 0, 1, name}; }
// By default a satisfied wait clears the pattern. Cases that look at the pattern again after a
// successful poll pass 0 as the attribute.
T_CFLG flgRecord(uint32_t attr = TA_CLR, uint32_t pattern = 0, const char* name = "Flg") {
    return T_CFLG{nullptr, attr, pattern, name};
}
T_CMBX mbxRecord(const char* name = "Mbx") { return T_CMBX{nullptr, 0, name}; }

// The link has to stay the first member: the mailbox hands back a T_MSG pointer, and the receiving
// case casts it to Msg, which works only while both share one address.
struct Msg {
    T_MSG link;
    int value;
};

}  // namespace

// A plain TEST rather than the fixture, whose SetUp would already have started the module. The
// case begins with no module running and must leave none behind, or the next start is refused.
TEST(OswrapModule, InitAndExitRefuseTheWrongState) {
    EXPECT_EQ(oswrap_exit(), OSWRAP_E_OBJ);
    T_CSEM c = semRecord();
    uint16_t id = 0;
    EXPECT_EQ(oswrap_AcreSem(&id, &c), OSWRAP_E_OBJ);  // no module: refused, not a crash
    ASSERT_EQ(oswrap_init(), 0);
    EXPECT_EQ(oswrap_init(), OSWRAP_E_OBJ);
    EXPECT_EQ(oswrap_os_start(), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_AcreSem(&id, &c), 0);
    EXPECT_EQ(id, 100);
    EXPECT_EQ(oswrap_exit(), 0);
    // A new start has empty tables again.
    ASSERT_EQ(oswrap_init(), 0);
    EXPECT_EQ(oswrap_AcreSem(&id, &c), 0);
    // The semaphore of the first start was not deleted before the exit. Getting 100 again, and not
    // 99, shows that the slot was emptied with the module.
    EXPECT_EQ(id, 100);
    EXPECT_EQ(oswrap_exit(), 0);
}

// The life number is 0 while no module runs and non-zero while one does. The case compares the
// numbers of two starts for being different, not for any order between them.
TEST(OswrapModule, EveryStartBeginsALifeOfItsOwn) {
    EXPECT_EQ(oswrap_GetLife(), 0u);
    ASSERT_EQ(oswrap_init(), 0);
    const uint32_t first = oswrap_GetLife();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(oswrap_init(), OSWRAP_E_OBJ);
    EXPECT_EQ(oswrap_GetLife(), first) << "a refused start changes nothing";
    EXPECT_EQ(oswrap_exit(), 0);
    EXPECT_EQ(oswrap_GetLife(), 0u);
    ASSERT_EQ(oswrap_init(), 0);
    EXPECT_NE(oswrap_GetLife(), 0u);
    EXPECT_NE(oswrap_GetLife(), first);
    EXPECT_EQ(oswrap_exit(), 0);
}

// A lock made on first use and kept in a static, across an end and a new
// start of the module: the new life hands its slot to another object.
TEST(OswrapModule, ALifeHolderAnswersOnlyThePresentLifesId) {
    static OSWRAP::LifeSemaphore held("Held");
    EXPECT_EQ(held.ensure(), 0) << "no module, no semaphore";
    ASSERT_EQ(oswrap_init(), 0);
    const uint16_t first = held.ensure();
    ASSERT_NE(first, 0);
    // A second ensure in the same life finds the semaphore already made and answers with its id
    // instead of using up another slot.
    EXPECT_EQ(held.ensure(), first);
    EXPECT_EQ(oswrap_exit(), 0);
    // Nobody told the holder about the exit, yet its old id no longer counts.
    EXPECT_EQ(held.get(), 0);

    ASSERT_EQ(oswrap_init(), 0);
    T_CSEM c = semRecord("Other");
    uint16_t other = 0;
    ASSERT_EQ(oswrap_AcreSem(&other, &c), 0);
    // Both ids are the first automatic one of an empty table, 100. This is the dangerous situation
    // the case needs: the number the holder once got is valid again but names a foreign object.
    ASSERT_EQ(other, first) << "the new life gives the slot out again";
    ASSERT_EQ(oswrap_WaiSem(other), 0);  // the other object's lock, held
    // The slot is in use, but by the other semaphore. A holder that checked only whether its old
    // id exists would wrongly answer 100 here.
    EXPECT_EQ(held.get(), 0);
    const uint16_t second = held.ensure();
    ASSERT_NE(second, 0);
    EXPECT_NE(second, other);
    // The holder's lock is its own: free while the other one is held.
    EXPECT_EQ(oswrap_WaiSem(second), 0);
    EXPECT_EQ(oswrap_SigSem(second), 0);
    uint16_t found = 0;
    EXPECT_EQ(oswrap_VinqSem(&found, "Held"), 0);
    // The name leads to the semaphore made in the present life, which shows that ensure created it
    // anew under the holder's own name.
    EXPECT_EQ(found, second);
    EXPECT_EQ(oswrap_SigSem(other), 0);
    EXPECT_EQ(oswrap_exit(), 0);
}

TEST(OswrapModule, ALifeIdKeptInAnEarlierLifeIsNotTaken) {
    OSWRAP::LifeId id;
    ASSERT_EQ(oswrap_init(), 0);
    // No object with id 42 has been created: the holder just stores a number together with the
    // life it was kept in, without asking the object tables.
    id.keep(42);
    EXPECT_EQ(id.get(), 42);
    EXPECT_EQ(oswrap_exit(), 0);
    ASSERT_EQ(oswrap_init(), 0);
    EXPECT_EQ(id.get(), 0);
    EXPECT_EQ(id.take(), 0) << "the earlier life's id is not the holder's to delete";
    id.keep(7);
    // Taking hands the id over and empties the holder, so a second owner cannot get the same id
    // from it for another deletion.
    EXPECT_EQ(id.take(), 7);
    EXPECT_EQ(id.get(), 0);
    EXPECT_EQ(oswrap_exit(), 0);
}

// ---- object tables ----------------------------------------------------------------

TEST_F(OswrapTest, AutomaticIdsRunTopDownAndFixedIdsStayFree) {
    T_CSEM sc = semRecord();
    T_CFLG fc = flgRecord();
    T_CMBX mc = mbxRecord();
    std::vector<uint16_t> sems, flgs, mbxs;
    // Automatic ids cover 20 to 100, which makes 81 of them. Round i gets 100 - i, so the last
    // round, i = 80, gets 20. The three kinds of object number their slots independently, which is
    // why each can be filled completely.
    for (int i = 0; i < 81; ++i) {
        uint16_t s = 0, f = 0, m = 0;
        ASSERT_EQ(oswrap_AcreSem(&s, &sc), 0);
        ASSERT_EQ(oswrap_AcreFlg(&f, &fc), 0);
        ASSERT_EQ(oswrap_AcreMbx(&m, &mc), 0);
        sems.push_back(s);
        flgs.push_back(f);
        mbxs.push_back(m);
    }
    EXPECT_EQ(sems[0], 100);
    EXPECT_EQ(sems[1], 99);
    EXPECT_EQ(sems[80], 20);
    EXPECT_EQ(flgs[0], 100);
    EXPECT_EQ(mbxs[80], 20);

    // A recognisable value shows that a refused creation leaves the caller's id variable as it
    // was.
    uint16_t untouched = 0x1234;
    EXPECT_EQ(oswrap_AcreSem(&untouched, &sc), OSWRAP_E_NOID);
    EXPECT_EQ(oswrap_AcreFlg(&untouched, &fc), OSWRAP_E_NOID);
    EXPECT_EQ(oswrap_AcreMbx(&untouched, &mc), OSWRAP_E_NOID);
    EXPECT_EQ(untouched, 0x1234);

    // Ids 1 to 19 are reserved for creation by number. They are all still free although the
    // automatic range has run out.
    for (uint16_t id = 1; id <= 19; ++id) {
        EXPECT_EQ(oswrap_CreSem(id, &sc), 0);
        EXPECT_EQ(oswrap_CreFlg(id, &fc), 0);
        EXPECT_EQ(oswrap_CreMbx(id, &mc), 0);
    }

    // A freed automatic id is found again.
    EXPECT_EQ(oswrap_DelSem(57), 0);
    uint16_t again = 0;
    // With all other automatic slots taken, 57 is the one id the search can return, wherever it
    // begins.
    EXPECT_EQ(oswrap_AcreSem(&again, &sc), 0);
    EXPECT_EQ(again, 57);
}

TEST_F(OswrapTest, CreationAndDeletionCodes) {
    T_CSEM sc = semRecord();
    T_CFLG fc = flgRecord();
    T_CMBX mc = mbxRecord();
    // The two values lie just outside the fixed range of 1 to 19. 20 is a real slot, but one that
    // only automatic creation may fill.
    for (uint16_t bad : {uint16_t(0), uint16_t(20)}) {
        EXPECT_EQ(oswrap_CreSem(bad, &sc), OSWRAP_E_PAR) << bad;
        EXPECT_EQ(oswrap_CreFlg(bad, &fc), OSWRAP_E_PAR) << bad;
        EXPECT_EQ(oswrap_CreMbx(bad, &mc), OSWRAP_E_PAR) << bad;
    }
    EXPECT_EQ(oswrap_CreSem(3, nullptr), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_AcreFlg(nullptr, &fc), OSWRAP_E_PAR);

    EXPECT_EQ(oswrap_CreSem(3, &sc), 0);
    EXPECT_EQ(oswrap_CreSem(3, &sc), OSWRAP_E_OBJ);
    EXPECT_EQ(oswrap_CreFlg(3, &fc), 0);
    EXPECT_EQ(oswrap_CreFlg(3, &fc), OSWRAP_E_OBJ);
    EXPECT_EQ(oswrap_CreMbx(3, &mc), 0);
    EXPECT_EQ(oswrap_CreMbx(3, &mc), OSWRAP_E_OBJ);

    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreSem(&id, &sc), 0);
    // Deletion takes automatic ids too, so its range ends at 100 and not at 19. The id is 100
    // because this is the first automatic semaphore of a fresh module.
    EXPECT_EQ(oswrap_DelSem(100), 0);
    // An id in range with an empty slot gives a different code from one out of range, such as 101
    // below.
    EXPECT_EQ(oswrap_DelSem(100), OSWRAP_E_OBJ);
    EXPECT_EQ(oswrap_DelSem(101), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_DelFlg(5), OSWRAP_E_OBJ);
    // An empty slot is reported differently by kind: mailboxes answer OSWRAP_E_NOEXS where
    // semaphores and flags answer OSWRAP_E_OBJ.
    EXPECT_EQ(oswrap_DelMbx(5), OSWRAP_E_NOEXS);
}

TEST_F(OswrapTest, NamesAreCutTo16AndFoundByExactName) {
    T_CSEM sc = semRecord(kLongName);
    T_CFLG fc = flgRecord(TA_CLR, 0, kLongName);
    T_CMBX mc = mbxRecord(kLongName);
    uint16_t s = 0, f = 0, m = 0, found = 0;
    ASSERT_EQ(oswrap_CreSem(7, &sc), 0);
    ASSERT_EQ(oswrap_AcreFlg(&f, &fc), 0);
    ASSERT_EQ(oswrap_AcreMbx(&m, &mc), 0);
    s = 7;

    // The name is cut when it is stored but not when it is searched for. The 20 characters are
    // therefore compared whole with the stored 16 and do not match.
    EXPECT_EQ(oswrap_VinqSem(&found, kLongName), OSWRAP_E_NONAME);
    EXPECT_EQ(oswrap_VinqFlg(&found, kLongName), OSWRAP_E_NONAME);
    EXPECT_EQ(oswrap_VinqMbx(&found, kLongName), OSWRAP_E_NONAME);
    EXPECT_EQ(oswrap_VinqSem(&found, kCutName), 0);
    EXPECT_EQ(found, s);
    EXPECT_EQ(oswrap_VinqFlg(&found, kCutName), 0);
    EXPECT_EQ(found, f);
    EXPECT_EQ(oswrap_VinqMbx(&found, kCutName), 0);
    EXPECT_EQ(found, m);

    // The lowest id wins; a deleted object is not found.
    T_CSEM other = semRecord(kCutName);
    ASSERT_EQ(oswrap_CreSem(2, &other), 0);
    // Semaphores 2 and 7 now share the name. 7 was created first and 2 still answers, so the id
    // decides and not the age.
    EXPECT_EQ(oswrap_VinqSem(&found, kCutName), 0);
    EXPECT_EQ(found, 2);
    ASSERT_EQ(oswrap_DelSem(2), 0);
    ASSERT_EQ(oswrap_DelSem(7), 0);
    EXPECT_EQ(oswrap_VinqSem(&found, kCutName), OSWRAP_E_NONAME);
    // The flag with this name still exists, so the code comes from the null result pointer and not
    // from a failed search.
    EXPECT_EQ(oswrap_VinqFlg(nullptr, kCutName), OSWRAP_E_PAR);
}

// ---- semaphores -------------------------------------------------------------------

TEST_F(OswrapTest, SemaphoreIsALockThatStartsFreeWhateverTheCount) {
    T_CSEM c{nullptr, 0, 0, "Zero"};  // count 0 still starts free
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreSem(&id, &c), 0);
    // The timed wait is refused outright and does not take the lock; otherwise the plain wait
    // below would block on it.
    EXPECT_EQ(oswrap_TwaiSem(id, 10), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_SigSemFromISR(id), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_WaiSem(0), OSWRAP_E_PAR);

    ASSERT_EQ(oswrap_WaiSem(id), 0);
    std::atomic<bool> entered{false};
    // Stays 0 until the other thread has stored its number. asleep() answers false for 0, so
    // polling it also covers the time before the thread has started.
    std::atomic<pid_t> otherThread{0};
    std::thread other([&] {
        otherThread = ownThread();
        oswrap_WaiSem(id);
        entered = true;
        oswrap_SigSem(id);
    });
    // Held: the other thread goes to sleep in its wait instead of entering.
    EXPECT_TRUE(waitFor([&] { return asleep(otherThread.load()); }));
    EXPECT_FALSE(entered.load());
    EXPECT_EQ(oswrap_SigSem(id), 0);
    other.join();
    EXPECT_TRUE(entered.load());
}

TEST_F(OswrapTest, SemaphoreMayBeSignalledByAnotherThread) {
    T_CSEM c = semRecord("Handoff");
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreSem(&id, &c), 0);
    ASSERT_EQ(oswrap_WaiSem(id), 0);
    // Taken here, freed there, taken again here: a plain mutex would be
    // unlocked by a thread that does not own it.
    std::thread([&] { EXPECT_EQ(oswrap_SigSem(id), 0); }).join();
    // Returns only if the other thread's signal really freed the lock, since this thread took it
    // before and has not released it.
    EXPECT_EQ(oswrap_WaiSem(id), 0);
    EXPECT_EQ(oswrap_SigSem(id), 0);
}

TEST_F(OswrapTest, SemaphoreKeepsCountersConsistentUnderContention) {
    T_CSEM c = semRecord("Counter");
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreSem(&id, &c), 0);
    // Deliberately not atomic: if two threads were inside at once, increments could get lost and
    // the total would fall short of 4 * 2000 = 8000.
    long counter = 0;  // guarded by the semaphore only
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                oswrap_WaiSem(id);
                ++counter;
                oswrap_SigSem(id);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 8000);
}

TEST_F(OswrapTest, SemaphoreWakesEverySleeperInTurn) {
    // Held far longer than a taker tries before it sleeps: all four sleep,
    // and each release must hand the lock on to one of them.
    T_CSEM c = semRecord("Sleepers");
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreSem(&id, &c), 0);
    ASSERT_EQ(oswrap_WaiSem(id), 0);
    struct Counts {
        std::atomic<int> inside{0};
        std::atomic<int> entered{0};
    };
    // Shared, so that a thread left asleep by a lost wake-up outlives the test
    // harmlessly instead of hanging it.
    auto counts = std::make_shared<Counts>();
    std::vector<std::thread> threads;
    auto takers = std::make_shared<std::array<std::atomic<pid_t>, 4>>();
    for (int t = 0; t < 4; ++t) {
        // Everything is captured by value, the shared pointers included, so a thread that has to
        // be detached later touches nothing on the stack of the finished test.
        threads.emplace_back([id, counts, takers, t] {
            (*takers)[t] = ownThread();
            oswrap_WaiSem(id);
            // fetch_add returns the value before the addition, so anything but 0 means that
            // another thread was already inside. The short sleep that follows widens the window in
            // which such an overlap would show.
            if (counts->inside.fetch_add(1) != 0) ADD_FAILURE() << "two holders at once";
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            counts->inside.fetch_sub(1);
            counts->entered.fetch_add(1);
            oswrap_SigSem(id);
        });
    }
    // All four asleep in their waits, none in.
    EXPECT_TRUE(waitFor([&] {
        for (const auto& t : *takers)
            if (!asleep(t.load())) return false;
        return true;
    })) << "a taker did not go to sleep";
    EXPECT_EQ(counts->entered.load(), 0);
    EXPECT_EQ(oswrap_SigSem(id), 0);
    // Bounded to 1000 rounds of at least 5 ms, about 5 s, because a plain join would hang on a
    // sleeper that nobody wakes.
    for (int i = 0; i < 1000 && counts->entered.load() < 4; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (counts->entered.load() != 4) {
        ADD_FAILURE() << "a sleeper was not woken";
        // Destroying a std::thread that is still joinable ends the whole process, so the threads
        // are detached before the early return.
        for (auto& t : threads) t.detach();
        return;
    }
    for (auto& t : threads) t.join();
    // The takers count themselves before they signal, so only the joins make sure that the last
    // release has happened. The lock must be free again after it.
    EXPECT_EQ(oswrap_WaiSem(id), 0);
    EXPECT_EQ(oswrap_SigSem(id), 0);
}

// ---- event flags ------------------------------------------------------------------

TEST_F(OswrapTest, PollComparesInAndOrModes) {
    // The field out is what the first poll reports, and after is the pattern expected to remain in
    // the flag once that poll is done.
    struct Row {
        uint32_t attr, initial, wait, mode;
        kerr_t result;
        uint32_t out, after;
    };
    const Row rows[] = {
        {TA_CLR, 0x5, 0x4, TWF_ORW, 0, 0x5, 0x0},               // clear on success
        {TA_CLR, 0x5, 0x6, TWF_ANDW, OSWRAP_E_TMOUT, 0x0, 0x5},  // one bit missing
        {0, 0x5, 0x5, TWF_ANDW, 0, 0x5, 0x5},                    // no clear attribute
        {0, 0x5, 0xA, TWF_ORW, OSWRAP_E_TMOUT, 0x0, 0x5},
        {0, 0x5, 0x5, TWF_ANDW | 0x10, 0, 0x5, 0x5},             // other mode bits ignored
    };
    // In the first row 0x5 and 0x4 share a bit, so the OR poll succeeds. It reports the whole
    // pattern 0x5 as it was before clearing, and the flag then holds 0: the clear takes all bits,
    // not just the one waited for.
    for (const Row& r : rows) {
        T_CFLG c = flgRecord(r.attr, r.initial);
        uint16_t id = 0;
        ASSERT_EQ(oswrap_AcreFlg(&id, &c), 0);
        uint32_t out = 0xDEAD;
        EXPECT_EQ(oswrap_PolFlg(&out, id, r.wait, r.mode), r.result) << r.wait;
        EXPECT_EQ(out, r.out) << r.wait;
        // An OR poll for all bits succeeds exactly when some bit is left, so it checks the
        // remaining pattern for zero or non-zero, not for its exact value. It also shows that the
        // result pointer may be null.
        EXPECT_EQ(oswrap_PolFlg(nullptr, id, 0xFFFFFFFF, TWF_ORW), r.after ? 0 : OSWRAP_E_TMOUT);
        ASSERT_EQ(oswrap_DelFlg(id), 0);
    }
}

TEST_F(OswrapTest, SetAndClearChangeThePattern) {
    T_CFLG c = flgRecord(0, 0x1);
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreFlg(&id, &c), 0);
    // Setting adds to the pattern: 0x1 with 0x30 gives 0x31. The flag has no clear attribute, so
    // the poll leaves that in place, and the clear with 0x10 then reduces it to 0x10.
    EXPECT_EQ(oswrap_SetFlg(id, 0x30), 0);
    uint32_t out = 0;
    EXPECT_EQ(oswrap_PolFlg(&out, id, 0x31, TWF_ANDW), 0);
    EXPECT_EQ(out, 0x31u);
    EXPECT_EQ(oswrap_ClrFlg(id, 0x10), 0);  // keeps only 0x10
    EXPECT_EQ(oswrap_PolFlg(&out, id, 0xFF, TWF_ORW), 0);
    EXPECT_EQ(out, 0x10u);
    EXPECT_EQ(oswrap_SetFlgFromISR(id, 1), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_ClrFlgFromISR(id, 1), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_SetFlg(101, 1), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_TwaiFlg(&out, 7, 1, TWF_ORW, 0), OSWRAP_E_OBJ);  // not created
    // The variable held 0x10 from the poll before, so the failed wait has written 0 to it even
    // though the flag does not exist.
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(oswrap_TwaiFlg(&out, id, 1, TWF_ORW, -2), OSWRAP_E_PAR);
}

TEST_F(OswrapTest, WaiterWakesOnceForTwoSetsAndSeesBothBits) {
    T_CFLG c = flgRecord(TA_CLR, 0);
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreFlg(&id, &c), 0);
    // Both sets come before the wait, so the bits gather in the pattern, 0x1 and then 0x3, and a
    // single AND wait finds its condition met at once.
    ASSERT_EQ(oswrap_SetFlg(id, 0x1), 0);
    ASSERT_EQ(oswrap_SetFlg(id, 0x2), 0);
    uint32_t out = 0;
    EXPECT_EQ(oswrap_WaiFlg(&out, id, 0x3, TWF_ANDW), 0);
    EXPECT_EQ(out, 0x3u);
    // Cleared by the wait: nothing is left to wake a second wait.
    EXPECT_EQ(oswrap_TwaiFlg(&out, id, 0x3, TWF_ORW, 20), OSWRAP_E_TMOUT);
    EXPECT_EQ(out, 0u);
}

TEST_F(OswrapTest, ClearWakesTheWaiterWhichWaitsAgainWithAFreshTimeOut) {
    T_CFLG c = flgRecord(TA_CLR, 0x8);
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreFlg(&id, &c), 0);
    // 1 stands for a wait that has not returned yet; the main thread compares against it to see
    // whether the waiter is still inside.
    std::atomic<kerr_t> result{1};
    std::atomic<uint32_t> endCount{0};
    std::atomic<pid_t> waiterThread{0};
    const uint32_t start = count();
    std::thread waiter([&] {
        waiterThread = ownThread();
        uint32_t out = 0xDEAD;
        result = oswrap_TwaiFlg(&out, id, 0x1, TWF_ORW, 10000);
        endCount = count();
    });
    // Over half the time-out passes (on the counter), then a clear wakes the
    // waiter without meeting its condition: the 10000 ms start again from
    // there. The steps leave real time 4 s before either time-out would end.
    // Each step waits for the waiter to be asleep in its wait again.
    EXPECT_TRUE(waitFor([&] { return asleep(waiterThread.load()); }));
    // A sleeping thread alone would not show that it had been woken in between. Asking later for
    // more sleeps than this count proves that it woke and went back to its wait.
    const unsigned long long sleeps = sleepsOf(waiterThread.load());
    oswrap_test_Advance1ms(6000);
    // A clear keeps only the bits given, so 0 empties the pattern. The 0x8 goes, and the bit 0x1
    // the waiter wants is still not set.
    EXPECT_EQ(oswrap_ClrFlg(id, 0), 0);
    EXPECT_TRUE(waitFor([&] { return asleep(waiterThread.load(), sleeps); }));
    const unsigned long long cleared = sleepsOf(waiterThread.load());
    oswrap_test_Advance1ms(6000);  // 12000 since the start, 6000 since the clear
    // Woken by the move and asleep again, or ended: it must not have.
    EXPECT_TRUE(waitFor([&] { return result.load() != 1 || asleep(waiterThread.load(), cleared); }));
    // 12000 ms on the counter exceed the 10000 ms asked for, so a time-out that ran on from the
    // start would have ended by now.
    EXPECT_EQ(result.load(), 1);  // still waiting
    // Brings the time since the clear to 6000 + 5000 = 11000 ms, past the restarted time-out.
    oswrap_test_Advance1ms(5000);
    waiter.join();
    EXPECT_EQ(result.load(), OSWRAP_E_TMOUT);
    // The three moves add up to 6000 + 6000 + 5000 = 17000 ms. The unsigned difference stays right
    // even if the counter wraps in between.
    EXPECT_GE(endCount.load() - start, 17000u);
    uint32_t out = 0;
    EXPECT_EQ(oswrap_PolFlg(&out, id, 0xFF, TWF_ORW), OSWRAP_E_TMOUT);  // the clear took 0x8
}

TEST_F(OswrapTest, EverySimultaneousWaiterOfOneFlagIsWoken) {
    T_CFLG c = flgRecord(0, 0);  // no clear: every waiter can succeed
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreFlg(&id, &c), 0);
    std::atomic<int> woken{0};
    std::vector<std::thread> waiters;
    std::atomic<pid_t> threads[3] = {{0}, {0}, {0}};
    int n = 0;
    for (uint32_t bit : {0x1u, 0x2u, 0x4u}) {
        // Each thread gets its own slot pointer, and its bit, by value, since n and the loop
        // variable have moved on by the time the thread runs.
        std::atomic<pid_t>* self = &threads[n++];
        waiters.emplace_back([&, bit, self] {
            *self = ownThread();
            uint32_t out = 0;
            if (oswrap_TwaiFlg(&out, id, bit, TWF_ORW, 10000) == 0 && (out & bit)) ++woken;
        });
    }
    // All three asleep in their waits before the one set.
    EXPECT_TRUE(waitFor([&] {
        for (const auto& t : threads)
            if (!asleep(t.load())) return false;
        return true;
    }));
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(oswrap_SetFlg(id, 0x7), 0);  // one set for all three
    for (auto& w : waiters) w.join();
    EXPECT_EQ(woken.load(), 3);
    // Well below the 10000 ms time-out, so the waiters were ended by the set itself.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

TEST_F(OswrapTest, DeletingAFlagEndsItsWait) {
    T_CFLG c = flgRecord();
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreFlg(&id, &c), 0);
    std::atomic<kerr_t> result{1};
    std::atomic<pid_t> waiterThread{0};
    std::thread waiter([&] {
        waiterThread = ownThread();
        // This wait has no time-out, so with no bit ever set the deletion alone can end it. If it
        // did not wake the waiter, the join below would hang.
        result = oswrap_WaiFlg(nullptr, id, 0x1, TWF_ORW);
    });
    // Deleted under the wait, not before it.
    EXPECT_TRUE(waitFor([&] { return asleep(waiterThread.load()); }));
    EXPECT_EQ(oswrap_DelFlg(id), 0);
    waiter.join();
    EXPECT_EQ(result.load(), OSWRAP_E_OBJ);
}

// ---- mailboxes --------------------------------------------------------------------

TEST_F(OswrapTest, MailboxDeliversInOrderThenTimesOut) {
    T_CMBX c = mbxRecord();
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreMbx(&id, &c), 0);
    // The result is a status and not a truth value: 0 means empty, while a queued message gives
    // OSWRAP_E_OBJ.
    EXPECT_EQ(oswrap_IsMsgBoxEmpty(id), 0);
    // The mailbox is given the addresses of these links, so the messages must outlive their time
    // in the queue.
    Msg m[3] = {{{nullptr}, 1}, {{nullptr}, 2}, {{nullptr}, 3}};
    for (Msg& x : m) ASSERT_EQ(oswrap_SndMsg(id, &x.link), 0);
    EXPECT_EQ(oswrap_IsMsgBoxEmpty(id), OSWRAP_E_OBJ);
    for (int i = 0; i < 3; ++i) {
        T_MSG* got = nullptr;
        ASSERT_EQ(oswrap_RcvMsg(&got, id), 0);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(reinterpret_cast<Msg*>(got)->value, i + 1);
        // The link of a received message is reset, so the receiver does not see the message that
        // was queued behind it.
        EXPECT_EQ(got->next, nullptr);
    }
    EXPECT_EQ(oswrap_IsMsgBoxEmpty(id), 0);

    // Starts out non-null so that the null afterwards shows that a timed-out receive overwrites
    // the pointer.
    T_MSG* got = &m[0].link;
    const uint32_t start = count();
    EXPECT_EQ(oswrap_TrcvMsg(&got, id, 100), OSWRAP_E_TMOUT);
    EXPECT_GE(count() - start, 100u);
    EXPECT_EQ(got, nullptr);

    got = &m[0].link;
    EXPECT_EQ(oswrap_TrcvMsg(&got, id, TMO_POL), OSWRAP_E_TMOUT);
    EXPECT_EQ(got, nullptr);
}

TEST_F(OswrapTest, MailboxCodes) {
    Msg m{{nullptr}, 0};
    T_MSG* got = nullptr;
    EXPECT_EQ(oswrap_SndMsg(0, &m.link), OSWRAP_E_ID);
    EXPECT_EQ(oswrap_SndMsg(101, &m.link), OSWRAP_E_ID);
    EXPECT_EQ(oswrap_SndMsg(5, &m.link), OSWRAP_E_NOEXS);
    EXPECT_EQ(oswrap_TrcvMsg(&got, 0, 0), OSWRAP_E_ID);
    EXPECT_EQ(oswrap_TrcvMsg(&got, 5, 0), OSWRAP_E_NOEXS);
    EXPECT_EQ(oswrap_SndMsgFromISR(0, &m.link), OSWRAP_E_ID);
    EXPECT_EQ(oswrap_SndMsgFromISR(5, &m.link), OSWRAP_E_NOEXS);
    // An id out of range gets the same code as a mailbox with messages in it, so a caller cannot
    // tell the two apart by this result.
    EXPECT_EQ(oswrap_IsMsgBoxEmpty(0), OSWRAP_E_OBJ);
    EXPECT_EQ(oswrap_IsMsgBoxEmpty(101), OSWRAP_E_OBJ);
    T_CMBX c = mbxRecord();
    ASSERT_EQ(oswrap_CreMbx(5, &c), 0);
    // The id and the existence of the mailbox are checked first, as the two calls above show; only
    // a valid mailbox gets as far as the answer that sending from an interrupt is not supported.
    EXPECT_EQ(oswrap_SndMsgFromISR(5, &m.link), OSWRAP_E_NOSPT);
    EXPECT_EQ(oswrap_SndMsg(5, nullptr), OSWRAP_E_PAR);
    EXPECT_EQ(oswrap_TrcvMsg(nullptr, 5, 0), OSWRAP_E_PAR);

    // Deletion drops queued messages; a new mailbox in the slot starts empty.
    ASSERT_EQ(oswrap_SndMsg(5, &m.link), 0);
    EXPECT_EQ(oswrap_DelMbx(5), 0);
    // A deleted mailbox in range answers like an empty one, so this call is no test for existence.
    EXPECT_EQ(oswrap_IsMsgBoxEmpty(5), 0);
    ASSERT_EQ(oswrap_CreMbx(5, &c), 0);
    EXPECT_EQ(oswrap_TrcvMsg(&got, 5, 0), OSWRAP_E_TMOUT);
}

TEST_F(OswrapTest, TwoReceiversEachGetAMessageWithoutWaitingForTheirTimeOut) {
    T_CMBX c = mbxRecord();
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreMbx(&id, &c), 0);
    std::atomic<int> received{0};
    std::vector<std::thread> receivers;
    std::atomic<pid_t> threads[2] = {{0}, {0}};
    for (int i = 0; i < 2; ++i) {
        std::atomic<pid_t>* self = &threads[i];
        receivers.emplace_back([&, self] {
            *self = ownThread();
            T_MSG* got = nullptr;
            // The time-out is four times the 5 s limit checked at the end. A receiver that missed
            // its wake-up and found its message only on timing out would thus fail the time check.
            if (oswrap_TrcvMsg(&got, id, 20000) == 0 && got != nullptr) ++received;
        });
    }
    // Both asleep in their receives before the sends.
    EXPECT_TRUE(waitFor([&] { return asleep(threads[0].load()) && asleep(threads[1].load()); }));
    Msg m[2] = {{{nullptr}, 1}, {{nullptr}, 2}};
    const auto t0 = std::chrono::steady_clock::now();
    // The two sends follow each other directly, so the second may come before the first receiver
    // has run. Each must still lead to one receiver getting a message.
    ASSERT_EQ(oswrap_SndMsg(id, &m[0].link), 0);
    ASSERT_EQ(oswrap_SndMsg(id, &m[1].link), 0);
    for (auto& r : receivers) r.join();
    EXPECT_EQ(received.load(), 2);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
}

TEST_F(OswrapTest, DeletingAMailboxEndsItsReceive) {
    T_CMBX c = mbxRecord();
    uint16_t id = 0;
    ASSERT_EQ(oswrap_AcreMbx(&id, &c), 0);
    std::atomic<kerr_t> result{1};
    std::atomic<pid_t> receiverThread{0};
    std::thread receiver([&] {
        receiverThread = ownThread();
        T_MSG* got = nullptr;
        result = oswrap_RcvMsg(&got, id);
    });
    // Deleted under the receive, not before it.
    EXPECT_TRUE(waitFor([&] { return asleep(receiverThread.load()); }));
    EXPECT_EQ(oswrap_DelMbx(id), 0);
    receiver.join();
    // The receive ends with the code for a mailbox that does not exist, whereas a flag wait ended
    // by deletion returns OSWRAP_E_OBJ.
    EXPECT_EQ(result.load(), OSWRAP_E_NOEXS);
}
