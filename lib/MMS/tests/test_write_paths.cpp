// A write by fast address goes through the path of its level words as the
// writing thread last walked it in that root. The same words mean other
// nodes in another root or after the root is made again, a hit still checks
// every element index, and threads writing through different roots each keep
// their own paths. The field's write taken at once under a free store lock
// still waits for a put-back's hold.
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/MMSMutex.h"
#include "MMS/WriteHold.h"
#include "field_fixture.h"

using namespace MMS;
using namespace MMS::test;

// Named: the test sources are compiled together.
namespace write_paths {

// Ch[4] { Level, Send[3] { Level } }: {0,0} Ch/Level, {0,1,0} Ch/Send/Level.
const char* const kSends =
    "<function name=\"A\" collections=\"3\" parameters=\"2\"><collections>"
    "<collection name=\"Ch\" arraysize=\"4\"><parameter name=\"Level\" type=\"int16_t\">"
    "<minimum>-1000</minimum><maximum>1000</maximum><default>0</default></parameter>"
    "<collection name=\"Send\" arraysize=\"3\"><parameter name=\"Level\" type=\"int16_t\">"
    "<minimum>-1000</minimum><maximum>1000</maximum><default>0</default></parameter>"
    "</collection></collection></collections></function>";
// Ch[2] { Pan, Level, Send[5] { Level } }: the same words lead elsewhere,
// {0,1} Ch/Level, {0,2,0} Ch/Send/Level, and {0,1,0} below a parameter.
const char* const kPans =
    "<function name=\"B\" collections=\"3\" parameters=\"3\"><collections>"
    "<collection name=\"Ch\" arraysize=\"2\"><parameter name=\"Pan\" type=\"int16_t\">"
    "<minimum>-63</minimum><maximum>63</maximum><default>0</default></parameter>"
    "<parameter name=\"Level\" type=\"int16_t\"><minimum>-1000</minimum><maximum>1000</maximum>"
    "<default>0</default></parameter>"
    "<collection name=\"Send\" arraysize=\"5\"><parameter name=\"Level\" type=\"int16_t\">"
    "<minimum>-1000</minimum><maximum>1000</maximum><default>0</default></parameter>"
    "</collection></collection></collections></function>";

struct Step {
    const char* what;
    IField* field;
    const char* root;
    std::vector<unsigned int> fast, channel;
    int value;
    kerr_t rc;
};

kerr_t write(const Step& s) {
    return s.field->setPrmFast(KVariant(s.value), s.root, s.fast.data(), s.channel.data(),
                               (unsigned int)s.fast.size(), 1, 0, 0, 0, 1, nullptr);
}

int read(IField& field, const char* root, std::vector<unsigned int> fast, std::vector<unsigned int> channel) {
    return readInt(field, root, fast.data(), channel.data(), (unsigned int)fast.size());
}

TEST(RememberedWritePaths, TheSameWordsElsewhereAndIndicesPastTheArraysAfterAHit) {
    DeviceControl::MMSMutex mutex, otherMutex;
    // A first (the store mutex's write at once), B second (the whole way).
    auto mixed = makeField(nullptr, &mutex, {{"A", kSends}, {"B", kPans}});
    auto pans = makeField(nullptr, &otherMutex, {{"B", kPans}});
    auto bare = makeField(nullptr, nullptr, {{"A", kSends}});
    const std::vector<Step> steps = {
        {"A's send", mixed.get(), "A", {0, 1, 0}, {3, 2, 0}, 11, MMS_CHANGED},
        {"A's send again", mixed.get(), "A", {0, 1, 0}, {3, 2, 0}, 11, 0},
        {"the same words below B's level", mixed.get(), "B", {0, 1, 0}, {1, 0, 0}, 5, MMS_E_NOT_FOUND},
        {"B's level", mixed.get(), "B", {0, 1}, {1, 0}, 12, MMS_CHANGED},
        {"A's send past its sends", mixed.get(), "A", {0, 1, 0}, {3, 3, 0}, 13, MMS_E_ARG},
        {"A's send past its channels", mixed.get(), "A", {0, 1, 0}, {4, 0, 0}, 13, MMS_E_ARG},
        {"A's level, whose last word is the send's", mixed.get(), "A", {0, 0}, {2, 0}, 14, MMS_CHANGED},
        {"A's send between", mixed.get(), "A", {0, 1, 0}, {2, 2, 0}, 15, MMS_CHANGED},
        {"A's level past its channels", mixed.get(), "A", {0, 0}, {4, 0}, 16, MMS_E_ARG},
        {"another field's B, a send A lacks", pans.get(), "B", {0, 2, 0}, {1, 4, 0}, 17, MMS_CHANGED},
        {"the same words in A", mixed.get(), "A", {0, 2, 0}, {1, 0, 0}, 18, MMS_E_NOT_FOUND},
        {"B's send past its sends", pans.get(), "B", {0, 2, 0}, {1, 5, 0}, 19, MMS_E_ARG},
        {"a field without a mutex", bare.get(), "A", {0, 1, 0}, {0, 1, 0}, 20, MMS_CHANGED},
        {"B's send in the first field", mixed.get(), "B", {0, 2, 0}, {0, 4, 0}, 21, MMS_CHANGED},
        {"above A's maximum", mixed.get(), "A", {0, 1, 0}, {3, 2, 0}, 5000, MMS_CHANGED | MMS_ADJUSTED},
    };
    for (const Step& s : steps) EXPECT_EQ(write(s), s.rc) << s.what;
    EXPECT_EQ(read(*mixed, "A", {0, 1, 0}, {3, 2, 0}), 1000);
    EXPECT_EQ(read(*mixed, "A", {0, 1, 0}, {2, 2, 0}), 15);
    EXPECT_EQ(read(*mixed, "A", {0, 0}, {2, 0}), 14);
    EXPECT_EQ(read(*mixed, "A", {0, 0}, {1, 0}), 0);
    EXPECT_EQ(read(*mixed, "B", {0, 1}, {1, 0}), 12);
    EXPECT_EQ(read(*mixed, "B", {0, 0}, {1, 0}), 0);
    EXPECT_EQ(read(*mixed, "B", {0, 2, 0}, {0, 4, 0}), 21);
    EXPECT_EQ(read(*pans, "B", {0, 2, 0}, {1, 4, 0}), 17);
    EXPECT_EQ(read(*bare, "A", {0, 1, 0}, {0, 1, 0}), 20);
    // Every other element of A's sends is untouched.
    for (unsigned int ch = 0; ch < 4; ++ch)
        for (unsigned int send = 0; send < 3; ++send)
            if (!(ch == 3 && send == 2) && !(ch == 2 && send == 2))
                EXPECT_EQ(read(*mixed, "A", {0, 1, 0}, {ch, send, 0}), 0) << ch << "." << send;

    // A made again with B's tree (a new root, likely where the old one was):
    // the words the thread walked in the old A lead elsewhere now.
    ASSERT_EQ(mixed->startBuild(), 0);
    ASSERT_EQ(mixed->destroyRoot("A"), 0);
    ASSERT_EQ(mixed->startBuild(), 0);
    ASSERT_EQ(addRoot(*mixed, "A", kPans), 0);
    ASSERT_GE(mixed->finishBuild(1), 0);
    const std::vector<Step> again = {
        {"the old send's words, below the new level", mixed.get(), "A", {0, 1, 0}, {1, 0, 0}, 22, MMS_E_NOT_FOUND},
        {"the old level's words, the new pan", mixed.get(), "A", {0, 0}, {1, 0}, 23, MMS_CHANGED},
        {"the old channel past the new ones", mixed.get(), "A", {0, 0}, {2, 0}, 24, MMS_E_ARG},
        {"the new send", mixed.get(), "A", {0, 2, 0}, {1, 4, 0}, 25, MMS_CHANGED},
    };
    for (const Step& s : again) EXPECT_EQ(write(s), s.rc) << s.what;
    EXPECT_EQ(read(*mixed, "A", {0, 0}, {1, 0}), 23);
    EXPECT_EQ(read(*mixed, "A", {0, 1}, {1, 0}), 0);
    EXPECT_EQ(read(*mixed, "A", {0, 2, 0}, {1, 4, 0}), 25);
}

// Three threads write in turn through two roots of one field and the first
// root of another, each its own values: each keeps its own paths, and every
// value lands where it was written.
TEST(RememberedWritePaths, ThreadsWritingThroughDifferentRootsKeepTheirOwn) {
    DeviceControl::MMSMutex mutex, otherMutex;
    auto mixed = makeField(nullptr, &mutex, {{"A", kSends}, {"B", kPans}});
    auto pans = makeField(nullptr, &otherMutex, {{"B", kPans}});
    struct Writer {
        IField* field;
        const char* root;
        std::vector<unsigned int> fast;
        unsigned int channels, sends;
        int base;
    } writers[] = {{mixed.get(), "A", {0, 1, 0}, 4, 3, 100},
                   {mixed.get(), "B", {0, 2, 0}, 2, 5, 200},
                   {pans.get(), "B", {0, 2, 0}, 2, 5, 300}};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (const Writer& w : writers) {
        threads.emplace_back([&w, &failures] {
            for (int round = 0; round < 200; ++round) {
                for (unsigned int ch = 0; ch < w.channels; ++ch) {
                    for (unsigned int send = 0; send < w.sends; ++send) {
                        const unsigned int channel[3] = {ch, send, 0};
                        const int value = w.base + (int)(ch * 10 + send) + (round & 1);
                        if (w.field->setPrmFast(KVariant(value), w.root, w.fast.data(), channel, 3, 1, 0, 0, 0, 1,
                                                nullptr) < 0)
                            ++failures;
                    }
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures, 0);
    for (const Writer& w : writers)
        for (unsigned int ch = 0; ch < w.channels; ++ch)
            for (unsigned int send = 0; send < w.sends; ++send)
                EXPECT_EQ(read(*w.field, w.root, w.fast, {ch, send, 0}), w.base + (int)(ch * 10 + send) + 1)
                    << w.root << " " << ch << "." << send;
    // Nothing strayed into the roots' other parameters.
    for (unsigned int ch = 0; ch < 2; ++ch) {
        EXPECT_EQ(read(*mixed, "B", {0, 0}, {ch, 0}), 0);
        EXPECT_EQ(read(*mixed, "B", {0, 1}, {ch, 0}), 0);
        EXPECT_EQ(read(*pans, "B", {0, 1}, {ch, 0}), 0);
    }
    for (unsigned int ch = 0; ch < 4; ++ch) EXPECT_EQ(read(*mixed, "A", {0, 0}, {ch, 0}), 0);
}

// The user's write through the field waits while a put-back holds it, like
// the lock's own, although the store lock is free.
TEST(RememberedWritePaths, AFieldWriteWaitsForAPutBacksHold) {
    DeviceControl::MMSMutex mutex;
    auto field = makeField(nullptr, &mutex, {{"A", kSends}});
    const unsigned int fast[3] = {0, 1, 0}, channel[3] = {1, 1, 0};
    std::atomic<int> stage{0};
    std::atomic<kerr_t> rc{1};
    WriteHold::arm();
    std::thread writer([&] {
        WriteHold::takePart(true);
        EXPECT_EQ(field->setPrmFast(KVariant(1), "A", fast, channel, 3, 1, 0, 0, 0, 1, nullptr), MMS_CHANGED);
        stage = 1;
        while (stage != 2) std::this_thread::yield();
        rc = field->setPrmFast(KVariant(2), "A", fast, channel, 3, 1, 0, 0, 0, 1, nullptr);
    });
    while (stage != 1) std::this_thread::yield();
    ASSERT_TRUE(WriteHold::engage());
    stage = 2;
    bool waiting = false;
    for (int i = 0; i < 2000 && !(waiting = WriteHold::waitingWrites() == 1); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(waiting);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(readInt(*field, "A", fast, channel, 3), 1);
    WriteHold::release();
    writer.join();
    EXPECT_EQ(rc, MMS_CHANGED);
    EXPECT_EQ(readInt(*field, "A", fast, channel, 3), 2);
}

}  // namespace write_paths
