// The meter pool's slots: fall-back, held peaks, list writes, and the
// analyser meter's moving average.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "MeterPool/MeterPool.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/held_clock.h"

using namespace METERPOOL;

namespace {

// Brings oswrap up once before the first test and down after the last one, so the tests can count
// on it being initialised.
class Oswrap : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(oswrap_init(), 0); }
    void TearDown() override { EXPECT_EQ(oswrap_exit(), 0); }
};
// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// object and deletes it, so nothing here may.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new Oswrap);

// The flag is static and shared by the slots of all pools. Resetting it in a destructor also
// covers an ASSERT that returns early, which would otherwise leave peaks unable to expire in later
// tests.
class PeakHoldGuard {
public:
    ~PeakHoldGuard() { MeterPool::MeterInfo::m_oPeakHold = false; }
};

TEST(MeterPool, MakePoolGrowsAndRefusesBadSlots) {
    MeterPool pool;
    ASSERT_EQ(pool.makePool(5, "In", METER_TYPE_LEVEL, 8, 6, 0), 0);
    EXPECT_EQ(pool.slotCount(), 6u);
    // Making slot 5 in an empty pool gives six entries, and the five below it stay null until they
    // are made.
    for (uint32_t i = 0; i < 5; ++i) EXPECT_EQ(pool.getMeterInfo(i), nullptr);
    EXPECT_EQ(pool.getMeterInfo(5)->count(), 8u);
    EXPECT_EQ(pool.setData(4, 0, (uint8_t)100, false), METERPOOL_E_FAIL) << "no slot";
    EXPECT_EQ(pool.setData(5, 8, (uint8_t)100, false), METERPOOL_E_FAIL) << "outside the slot";

    // Types 0 and 5 lie just outside the valid 1 to 4, a slot needs at least one point, and the
    // fall rate must be 1 to 127 to fit its int8_t.
    const struct {
        MeterType type;
        uint32_t count, fall;
    } bad[] = {{0, 4, 6}, {5, 4, 6}, {METER_TYPE_LEVEL, 0, 6}, {METER_TYPE_LEVEL, 4, 128}, {METER_TYPE_LEVEL, 4, 0}};
    for (const auto& b : bad) {
        EXPECT_EQ(pool.makePool(2, "x", b.type, b.count, b.fall, 0), METERPOOL_E_FAIL);
        ASSERT_NE(pool.getMeterInfo(2), nullptr) << "the failed slot stays, uninitialised";
        EXPECT_EQ(pool.getMeterInfo(2)->count(), 0u);
        EXPECT_EQ(pool.setData(2, 0, (uint8_t)1, false), METERPOOL_E_FAIL);
    }
    // A slot refused by initialize keeps its previous state.
    MeterPool::MeterInfo info;
    ASSERT_EQ(info.initialize("a", METER_TYPE_GR, 3, 6, 0), 0);
    EXPECT_EQ(info.initialize("b", 9, 3, 6, 0), METERPOOL_E_FAIL);
    EXPECT_EQ(info.count(), 3u);
    // 126 is the cleared byte of a gain-reduction slot, so the refused call has left both type and
    // data as they were.
    EXPECT_EQ(info.getData(2), 126);
}

TEST(MeterPool, FallingMeterDropsByTheFallRate) {
    MeterPool pool;
    ASSERT_EQ(pool.makePool(0, "Ch", METER_TYPE_LEVEL, 1, 3, 0), 0);
    ASSERT_EQ(pool.setData(0, 0, (uint8_t)100, false), 0);
    // A lower byte moves the level down by one fall step per write: 100 - 3 = 97, then 97 - 3 =
    // 94, with 50 still far below.
    const int expected[] = {97, 94};
    for (int e : expected) {
        ASSERT_EQ(pool.setData(0, 0, (uint8_t)50, false), 0);
        EXPECT_EQ(pool.getMeterInfo(0)->getData(0), e);
    }
    ASSERT_EQ(pool.setData(0, 0, (uint8_t)120, false), 0);
    EXPECT_EQ(pool.getMeterInfo(0)->getData(0), 120) << "a rising meter jumps";
}

TEST(MeterPool, FloatLevelsFollowTheSlotType) {
    MeterPool pool;
    // A fall rate of 127 lets a lower byte show after a single write, so the conversions can be
    // checked without fall-back in between.
    ASSERT_EQ(pool.makePool(0, "M18", METER_TYPE_LEVEL_M18, 1, 127, 0), 0);
    ASSERT_EQ(pool.makePool(1, "GR", METER_TYPE_GR, 2, 127, 0), 0);
    ASSERT_EQ(pool.setData(0, 0, 1.0f, false), 0);
    // 1.0 is 0 dB, byte 126, and the M18 type takes off 18: 108.
    EXPECT_EQ(pool.getMeterInfo(0)->getData(0), 108);
    const float levels[] = {0.9f, 0.5f};
    ASSERT_EQ(pool.setDataList(1, 0, levels, 2, false), 0);
    EXPECT_EQ(pool.getMeterInfo(1)->getData(0), 126);
    EXPECT_EQ(pool.getMeterInfo(1)->getData(1), 120);
    // Readings are signed decibels carried in unsigned bytes. On the gain-reduction slot -10 gives
    // 126 - 10 = 116, while -127 would give -1 and is clamped to 0.
    const uint8_t readings[] = {(uint8_t)-10, (uint8_t)-127};
    ASSERT_EQ(pool.setRawDataList(1, 0, readings, 2, false), 0);
    EXPECT_EQ(pool.getMeterInfo(1)->getData(0), 116);
    EXPECT_EQ(pool.getMeterInfo(1)->getData(1), 0);
}

TEST(MeterPool, HeldPeakLastsItsHoldTimeUnlessPeakHoldIsOn) {
    PeakHoldGuard guard;
    for (bool peakHold : {false, true}) {
        MeterPool::MeterInfo::m_oPeakHold = peakHold;
        MeterPool pool;
        ASSERT_EQ(pool.makePool(0, "Ch", METER_TYPE_LEVEL, 1, 127, 1000), 0);
        const MeterPool::MeterInfo* s = pool.getMeterInfo(0);
        // The counter held, moved only by the case: a slow moment between
        // two steps cannot run the hold time out.
        oswraptest::HeldClock clock;
        ASSERT_EQ(pool.setData(0, 0, (uint8_t)110, false), 0);
        // The lower level neither replaces the peak nor restarts its hold time, which still counts
        // from the write of 110.
        ASSERT_EQ(pool.setData(0, 0, (uint8_t)90, false), 0);
        EXPECT_EQ(s->getHoldData(0), 110);
        clock.advance(1000);
        ASSERT_EQ(pool.setData(0, 0, (uint8_t)80, false), 0);
        EXPECT_EQ(s->getHoldData(0), 110) << "within the hold time";
        // An age of exactly 1000 still holds; at 1001 the peak gives way to the level just
        // written, 70, unless peak hold is on.
        clock.advance(1);
        ASSERT_EQ(pool.setData(0, 0, (uint8_t)70, false), 0);
        EXPECT_EQ(s->getHoldData(0), peakHold ? 110 : 70);
        ASSERT_EQ(pool.clearAllData(), 0);
        EXPECT_EQ(s->getHoldData(0), 0);
        EXPECT_EQ(s->getData(0), 0);
    }
}

TEST(MeterPool, HoldDataOnlyRaisesTheHold) {
    MeterPool pool;
    ASSERT_EQ(pool.makePool(0, "Ch", METER_TYPE_LEVEL, 2, 6, 500), 0);
    ASSERT_EQ(pool.makePool(1, "NoHold", METER_TYPE_LEVEL, 2, 6, 0), 0);
    const uint8_t peaks[] = {100, 90};
    ASSERT_EQ(pool.setDataList(0, 0, peaks, 2, true), 0);
    const uint8_t lower[] = {80, 95};
    // Hold data is merged point by point: 80 does not lower the peak of 100, but 95 replaces 90.
    ASSERT_EQ(pool.setDataList(0, 0, lower, 2, true), 0);
    EXPECT_EQ(pool.getMeterInfo(0)->getHoldData(0), 100);
    EXPECT_EQ(pool.getMeterInfo(0)->getHoldData(1), 95);
    EXPECT_EQ(pool.getMeterInfo(0)->getData(0), 0) << "hold data leaves the level alone";
    // A slot with hold time 0 accepts hold data without an error, and its level stays untouched.
    EXPECT_EQ(pool.setDataList(1, 0, peaks, 2, true), 0);
    EXPECT_EQ(pool.getMeterInfo(1)->getData(0), 0);
}

TEST(MeterPool, ListWritesClipToTheSlot) {
    MeterPool pool;
    ASSERT_EQ(pool.makePool(0, "Ch", METER_TYPE_LEVEL, 12, 127, 0), 0);
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Only positions 10 and 11 exist from here on, so the first two of the eight bytes are stored
    // and the rest dropped.
    EXPECT_EQ(pool.setDataList(0, 10, bytes, 8, false), 0);
    EXPECT_EQ(pool.getMeterInfo(0)->getData(9), 0);
    EXPECT_EQ(pool.getMeterInfo(0)->getData(10), 1);
    EXPECT_EQ(pool.getMeterInfo(0)->getData(11), 2);
    // A list that misses the slot altogether still succeeds, unlike a single point outside it,
    // which fails. An empty list, a null list and a missing slot are errors.
    EXPECT_EQ(pool.setDataList(0, 0xFFFFFFF0u, bytes, 8, false), 0) << "first position far outside";
    EXPECT_EQ(pool.setDataList(0, 0, bytes, 0, false), METERPOOL_E_FAIL);
    // The cast picks the byte overload; a bare nullptr would fit the float one equally well.
    EXPECT_EQ(pool.setDataList(0, 0, (const uint8_t*)nullptr, 4, false), METERPOOL_E_FAIL);
    EXPECT_EQ(pool.setDataList(3, 0, bytes, 4, false), METERPOOL_E_FAIL);
}

TEST(MeterPool, CopiedSlotOwnsItsArrays) {
    MeterPool::MeterInfo a;
    ASSERT_EQ(a.initialize("a", METER_TYPE_LEVEL, 2, 127, 100), 0);
    ASSERT_EQ(a.setData(1, 77, 0), 0);
    MeterPool::MeterInfo b(a);
    // Changing the source after the copy shows up in b if the two share an array. The assignment
    // below then covers a target that already owns arrays.
    ASSERT_EQ(a.setData(1, 99, 0), 0);
    EXPECT_EQ(b.getData(1), 77);
    EXPECT_EQ(b.getHoldData(1), 77);
    b = a;
    EXPECT_EQ(b.getData(1), 99);
}

// The pool against a point-by-point model of the same rules: writes of any
// length at any position (chunk edges inside and across), levels that fall
// and rise, held peaks that rise, are raised by hold data and expire.
TEST(MeterPool, ListWritesAtAnyOffsetFollowThePointByPointRules) {
    PeakHoldGuard guard;
    // 45 points are two full chunks of 16 and a third with 13 in use.
    const uint32_t count = 45;  // ends inside a chunk
    MeterPool::MeterInfo slot;
    ASSERT_EQ(slot.initialize("Ch", METER_TYPE_RAW, count, 5, 300), 0);
    std::vector<int> level(count, 0), held(count, 0);
    std::vector<uint32_t> stamp(count, 0);
    uint32_t seed = 12345, now = 1000;
    // A linear congruential generator with a fixed seed repeats the same writes on every run. Its
    // low bits have short periods, so the lowest eight are dropped.
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 3000; ++round) {
        now += next(40);
        // The first 2000 rounds let peaks expire; from here on they may only rise.
        if (round == 2000) MeterPool::MeterInfo::m_oPeakHold = true;
        // Starts run from 0 to 48, so some lists begin past the last point and must change
        // nothing.
        const uint32_t first = next(count + 4);
        const uint32_t n = 1 + next(40);
        const bool hold = next(6) == 0;
        std::vector<uint8_t> bytes(n);
        // About a quarter of the bytes are drawn from the full range. Values above 127 set the top
        // bit, so levels and peaks have to be compared as unsigned bytes.
        for (uint8_t& b : bytes) b = (uint8_t)(next(4) == 0 ? next(256) : next(128));
        slot.writeBytes(first, bytes.data(), n, hold, now);
        for (uint32_t i = 0; i < n && first + i < count; ++i) {
            const uint32_t p = first + i;
            const int v = bytes[i];
            if (hold) {
                // Only a higher byte renews the stamp. An equal one leaves the old time, so the
                // peak expires no later than before.
                if (v > held[p]) held[p] = v, stamp[p] = now;
                continue;
            }
            // The model uses int so that a fall below zero cannot wrap: level 3 and byte 0 give
            // max(0, -2) = 0.
            level[p] = std::max(v, level[p] - 5);
            // A peak taken at tick 1000 lasts through 1300 and is replaced at 1301. The level is
            // updated first, because an expired peak takes the new level, not the incoming byte.
            if (level[p] > held[p] || (!MeterPool::MeterInfo::m_oPeakHold && now - stamp[p] > 300))
                held[p] = level[p], stamp[p] = now;
        }
        // Checking the whole slot, not just the written range, also catches a write that disturbs
        // its neighbours in a chunk.
        for (uint32_t p = 0; p < count; ++p) {
            ASSERT_EQ(slot.getData(p), level[p]) << "round " << round << " point " << p;
            ASSERT_EQ(slot.getHoldData(p), held[p]) << "round " << round << " point " << p;
        }
    }
}

// The serial a screen compares before it walks its meters.
TEST(MeterPool, ChangeSerialMovesWithEveryLevelOrPeakThatMoves) {
    PeakHoldGuard guard;
    MeterPool pool;
    ASSERT_EQ(pool.makePool(0, "Ch", METER_TYPE_LEVEL, 40, 10, 500), 0);
    ASSERT_EQ(pool.makePool(1, "Other", METER_TYPE_LEVEL, 4, 10, 0), 0);
    // Writing to the slot directly lets the test choose the ticks; the pool's own calls take none.
    // The slot must still raise the pool's serial as well as its own.
    MeterPool::MeterInfo* s = const_cast<MeterPool::MeterInfo*>(pool.getMeterInfo(0));
    std::vector<uint8_t> loud(40, 100), quiet(40, 0);
    // The levels go 0, 100, 100, 90, 80, and in the last step point 17 alone drops to 70. The
    // peaks stay at 100 with their stamp from tick 0.
    const struct Step {
        const char* what;
        const std::vector<uint8_t>* bytes;
        uint32_t first, n, at;
        bool hold, moves;
    } steps[] = {
        {"a rise", &loud, 0, 40, 0, false, true},
        {"the same levels", &loud, 0, 40, 10, false, false},
        {"a fall, step 1", &quiet, 0, 40, 20, false, true},
        {"a fall, step 2", &quiet, 0, 40, 30, false, true},
        {"hold data below the peaks", &quiet, 0, 40, 40, true, false},
        {"hold data above one peak", &loud, 39, 1, 50, true, false},  // 100 is the peak already
        {"the fall in one point of a chunk", &quiet, 17, 1, 60, false, true},
    };
    for (const Step& st : steps) {
        const uint32_t before = pool.changeSerial(), slotBefore = s->changeSerial();
        s->writeBytes(st.first, st.bytes->data(), st.n, st.hold, st.at);
        // Only a difference is checked, as the number of raises per write is not part of the
        // contract.
        EXPECT_EQ(pool.changeSerial() != before, st.moves) << st.what;
        EXPECT_EQ(s->changeSerial() != slotBefore, st.moves) << st.what;
    }
    // Fallen to the floor: nothing moves until the held peaks expire.
    for (int i = 0; i < 20; ++i) s->writeBytes(0, quiet.data(), 40, false, 100);
    uint32_t before = pool.changeSerial();
    s->writeBytes(0, quiet.data(), 40, false, 400);
    EXPECT_EQ(pool.changeSerial(), before) << "peaks still held";
    // The peaks date from tick 0 and the hold time is 500, so tick 400 keeps them and 700 drops
    // them to the level, 0.
    s->writeBytes(0, quiet.data(), 40, false, 700);
    EXPECT_NE(pool.changeSerial(), before) << "the held peaks expired";
    EXPECT_EQ(s->getHoldData(5), 0);
    before = pool.changeSerial();
    s->writeBytes(0, quiet.data(), 40, false, 710);
    EXPECT_EQ(pool.changeSerial(), before);
    // With peak hold on, the peaks stay: nothing moves at all.
    MeterPool::MeterInfo::m_oPeakHold = true;
    s->writeBytes(0, loud.data(), 40, false, 800);
    for (int i = 0; i < 20; ++i) s->writeBytes(0, quiet.data(), 40, false, 900);
    before = pool.changeSerial();
    // The peaks are now 4200 ticks old, far past the hold time, and only the flag keeps them.
    s->writeBytes(0, quiet.data(), 40, false, 5000);
    EXPECT_EQ(pool.changeSerial(), before);
    EXPECT_EQ(s->getHoldData(5), 100);
    // Another slot's move and a clear count for the pool.
    ASSERT_EQ(pool.setData(1, 2, (uint8_t)50, false), 0);
    EXPECT_NE(pool.changeSerial(), before);
    before = pool.changeSerial();
    ASSERT_EQ(pool.clearAllData(), 0);
    EXPECT_NE(pool.changeSerial(), before);
}

// One thread writes while another reads, as the packet thread and the screens do.
TEST(MeterPool, WriterAndReadersShareThePool) {
    MeterPool pool;
    // The slot is made before the reader starts, since slots may not be added once the pool is
    // shared.
    ASSERT_EQ(pool.makePool(0, "Ch", METER_TYPE_LEVEL, 64, 127, 100), 0);
    std::atomic<bool> stop{false};
    std::thread reader([&] {
        unsigned sum = 0;
        while (!stop.load()) {
            const MeterPool::MeterInfo* s = pool.getMeterInfo(0);
            for (uint32_t i = 0; i < s->count(); ++i) sum += s->getData(i) + s->getHoldData(i);
        }
        EXPECT_GE(sum, 0u);
    });
    std::vector<uint8_t> bytes(64);
    for (int round = 0; round < 2000; ++round) {
        // Each point goes up by one per round and wraps from 126 to 0, so nearly every write
        // changes the words being read.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (uint8_t)((round + i) % 127);
        ASSERT_EQ(pool.setDataList(0, 0, bytes.data(), 64, false), 0);
        // Switches peak hold on and off every 100 rounds, so both hold rules run while the reader
        // is active.
        if (round % 100 == 0) MeterPool::MeterInfo::m_oPeakHold = (round % 200) == 0;
    }
    MeterPool::MeterInfo::m_oPeakHold = false;
    // The reader loops until it sees this flag, so it must be set before the join.
    stop = true;
    reader.join();
}

TEST(RTAMeter, AveragesTheLastFrames) {
    RTAMeter meter;
    ASSERT_EQ(meter.initialize(1, 2), 0);
    EXPECT_EQ(meter.initialize(1, 2), METERPOOL_E_FAIL) << "already initialised";
    const float idle = 0.5f;
    // A stopped meter reports success but discards the frame, so callers need not check isRunning
    // first.
    EXPECT_EQ(meter.setLinearData(&idle, 1), 0);
    EXPECT_EQ(meter.getMeterValue(0), 0) << "not running: nothing taken";
    meter.start();
    // Levels of bytes 100, 110 and 120.
    const float levels[] = {0.0501187f, 0.158489f, 0.501187f};
    // The first result averages the one frame present, giving 100 and not 50. Then (100 + 110) / 2
    // = 105, and the third frame pushes out the first: (110 + 120) / 2 = 115.
    const int expected[] = {100, 105, 115};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(meter.setLinearData(&levels[i], 1), 0);
        EXPECT_EQ(meter.getMeterValue(0), expected[i]) << i;
    }
    EXPECT_EQ(meter.getMeterValue(1), 0) << "band out of range";
    meter.stop();
    EXPECT_FALSE(meter.isRunning());
    // Stopping also empties the average, so the last value does not linger.
    EXPECT_EQ(meter.getMeterValue(0), 0);
    RTAMeter none;
    EXPECT_EQ(none.setLinearData(levels, 1), METERPOOL_E_FAIL);
    EXPECT_EQ(none.initialize(0, 2), METERPOOL_E_FAIL);
}

}  // namespace
