// Pseudo ids of threads that are no tasks. They are handed out once per
// process and never released, so the case runs in a child process of its own.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "oswrap/oswrap.h"
#include "oswrap/tests/child_process.h"

namespace {

struct IdResult {
    uint16_t id = 0xFFFF;
    kerr_t status = 1;
};

void pseudoIdsOfAFreshProcess() {
    ASSERT_EQ(oswrap_init(), 0);
    EXPECT_EQ(oswrap_GetTskId(nullptr), OSWRAP_E_PAR);

    uint16_t id = 0;
    ASSERT_EQ(oswrap_GetTskId(&id), 0);
    EXPECT_EQ(id, 32768);
    ASSERT_EQ(oswrap_GetTskId(&id), 0);
    EXPECT_EQ(id, 32768);  // the same on every call

    // Every further thread stays alive until all have asked, so that each is a
    // distinct thread (ids are never given back).
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::vector<IdResult> results(100);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&, i] {
            IdResult r;
            r.status = oswrap_GetTskId(&r.id);
            uint16_t again = 0xFFFF;
            oswrap_GetTskId(&again);
            if (again != r.id) r.status = -1;
            std::unique_lock<std::mutex> lock(m);
            results[i] = r;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
        });
        if (i == 0) {
            // The second thread to ask gets 32769.
            std::unique_lock<std::mutex> lock(m);
            EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(5), [&] { return results[0].status != 1; }))
                << "the first thread never asked";
            EXPECT_EQ(results[0].id, 32769);
        }
    }
    {
        std::unique_lock<std::mutex> lock(m);
        EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] {
            for (const IdResult& r : results)
                if (r.status == 1) return false;
            return true;
        })) << "not every thread asked";
        release = true;
    }
    cv.notify_all();
    for (auto& t : threads) t.join();

    std::set<uint16_t> ids;
    int refused = 0;
    for (const IdResult& r : results) {
        if (r.status == OSWRAP_R_NO_PSEUDO_ID) {
            ++refused;
            EXPECT_EQ(r.id, 0);
        } else {
            EXPECT_EQ(r.status, 0);
            EXPECT_GE(r.id, 32769);
            EXPECT_LE(r.id, 32867);
            ids.insert(r.id);
        }
    }
    EXPECT_EQ(ids.size(), 99u);  // 32769..32867, each once
    EXPECT_EQ(refused, 1);       // the 101st thread

    EXPECT_EQ(oswrap_exit(), 0);
}
}  // namespace

TEST(OswrapForeignThreads, PseudoIdsFrom32768AndNoMoreAfter100) {
    oswraptest::inChildProcess(pseudoIdsOfAFreshProcess);
}
