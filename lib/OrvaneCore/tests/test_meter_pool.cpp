// The meter pool's categories and mirrored key-in meters, and the unicast
// meter server that streams them: which meters it starts and how it encodes
// each category.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneKMDPUnicastServer.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "vsock/tests/vsock_test_util.h"

using namespace ORVANE;

namespace {

// Drives a meter pool, and a unicast server built on it, through their public calls and compares
// the results with small case tables. In the pool tests a source category is written, update() is
// run, and the mirrored key-in category is read back. The server tests share one pool with the
// server: startMeter() and stopMeter() change the list of sent categories, and encodeMeterPacket()
// turns pool values into blocks that a recording buffer keeps. Product type is process-wide state,
// so the fixture sets it before it builds a pool.
const kerr_t kFail = (kerr_t)0x80000000;
// Registered during static initialisation because an environment has to be known before
// RUN_ALL_TESTS() starts. Google Test takes ownership, so the pointer is not deleted here.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new vsocktest::EveryCaseModule);

// First is the source category, second the element within it. {98, 0} is what copyInfo() gives
// when a key-in has no source that can be metered.
typedef std::pair<unsigned int, unsigned int> Source;

class MeterPoolTest : public ::testing::Test {
protected:
    // The type is set and the cached one reset before the pool is built, so that nothing chosen by
    // an earlier test is in force while the pool is constructed.
    void SetUp() override {
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
        OrvaneChInfo::test_ResetProductType();
        m_Pool.reset(new OrvaneMeterPool());
    }
    // Each setter takes the value built so far as its last argument, so the calls nest from the
    // inside: patch(31, 3, 1) puts channel 1 into 0, then slot 3 into that, then category 31.
    static unsigned int patch(unsigned int category, unsigned int slot, unsigned int channel) {
        return PatchValue::setCategory(category, PatchValue::setSlotNo(slot, PatchValue::setChannelNo(channel, 0)));
    }
    std::unique_ptr<OrvaneMeterPool> m_Pool;
};

// A result of 98 means that the pair has no category, as for kind 3 at point 12. Kind 22 still
// gives 74 for point 99, so a pair is not turned down for an odd point alone.
TEST_F(MeterPoolTest, CategoriesByKindAndPoint) {
    const struct {
        unsigned int kind, point, category;
    } cases[] = {
        {0, 11, 3},  {3, 12, 98}, {23, 0, 90},  {26, 0, 98}, {0, 22, 98}, {0, 0, 0},   {1, 5, 78},
        {9, 21, 98}, {5, 20, 49}, {6, 15, 89},  {10, 7, 58}, {13, 0, 61}, {22, 99, 74}, {25, 0, 92},
        {8, 20, 67}, {7, 20, 98}, {4, 21, 95},  {0, 21, 93},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrvaneMeterPool::getCategory(c.kind, c.point), c.category) << c.kind << "/" << c.point;
}

// Current values and holds have separate flags: category 0 sends its current values without holds,
// category 1 sends both, 58 sends neither. The numbers 97 and -1 are answered with false, so a
// caller may ask about them.
TEST_F(MeterPoolTest, SendFlagsFollowTheTable) {
    const struct {
        int category;
        bool sent, holdSent;
    } cases[] = {{0, true, false}, {1, true, true}, {9, true, true}, {58, false, false}, {61, false, false},
                 {62, true, false}, {90, false, false}, {96, true, false}, {97, false, false}, {-1, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(OrvaneMeterPool::needToSendData(c.category), c.sent) << c.category;
        EXPECT_EQ(OrvaneMeterPool::needToSendHoldData(c.category), c.holdSent) << c.category;
    }
    // Every category exists with the table's element count.
    for (const auto& row : OrvaneMeterPool::m_ConstructInfo_DRAV) {
        // The pointer is asserted first because the next checks dereference it. Holds are kept
        // exactly for the rows whose hold time is not zero.
        const METERPOOL::MeterPool::MeterInfo* info = m_Pool->getMeterInfo(row.id);
        ASSERT_NE(info, nullptr) << row.id;
        EXPECT_EQ(info->count(), row.count) << row.id;
        EXPECT_EQ(info->keepsHolds(), row.holdTime != 0) << row.id;
    }
}

// The last four arguments of updateKeyInMeterSource() are the key-in category, its element, and
// the categories for its own pre-EQ and post-EQ. A SELF select takes one of those two with the
// element's own number; the OTHER and MIX OUT selects decode the patch value instead. A patch with
// another slot, category or format, or an unknown select, still returns 0 but leaves the source at
// {98, 0}.
TEST_F(MeterPoolTest, KeyInMetersMirrorTheirPatchedSource) {
    OrvaneMeterPoolPatcher patcher(*m_Pool);
    // Gate key-in of input 0 (category 3): own pre-EQ 1, post-EQ 2.
    const struct {
        const char* select;
        unsigned int patchValue;
        Source source;
    } cases[] = {
        {"OTHER POST EQ", patch(31, 3, 1), {13, 1}},  // stereo input 1, EQ output
        {"OTHER POST EQ", patch(31, 4, 1), {98, 0}},  // another slot of it
        {"OTHER POST EQ", patch(30, 3, 7), {2, 7}},
        {"MIX OUT", patch(33, 0, 4), {40, 4}},
        {"MIX OUT", patch(33, 1, 4), {98, 0}},
        {"OTHER POST EQ", patch(32, 3, 1), {98, 0}},
        {"OTHER POST EQ", PatchValue::setFormat(1, patch(31, 3, 1)), {98, 0}},
        {"SELF PRE EQ", 0, {1, 0}},
        {"SELF POST EQ", 0, {2, 0}},
        {"SIDE CHAIN", 0, {98, 0}},
    };
    // The rows rewrite the same element one after another, so a stale source from the row before
    // would show. The last row leaves {98, 0}, which the check after the loop relies on.
    for (const auto& c : cases) {
        ASSERT_EQ(patcher.updateKeyInMeterSource(KVariant(c.select, 64), KVariant(c.patchValue), 3, 0, 1, 2), 0);
        EXPECT_EQ(m_Pool->copyInfo(3, 0), c.source) << c.select << " " << std::hex << c.patchValue;
    }
    // A select value without text changes nothing.
    EXPECT_EQ(patcher.updateKeyInMeterSource(KVariant(5u), KVariant(patch(31, 3, 1)), 3, 0, 1, 2), kFail);
    EXPECT_EQ(m_Pool->copyInfo(3, 0), Source(98, 0));

    // Element 5 is pointed at category 13, element 1. Element 4 keeps its default source, to which
    // nothing was written, so it must still read 0 after the update.
    ASSERT_EQ(patcher.updateKeyInMeterSource(KVariant("OTHER POST EQ", 64), KVariant(patch(31, 3, 1)), 3, 5, 1, 2),
              0);
    ASSERT_EQ(m_Pool->setData(13, 1, (uint8_t)100, false), 0);
    // The mirror is filled by update(), so it has to run between writing the source and reading
    // the key-in.
    ASSERT_EQ(m_Pool->update(), 0);
    EXPECT_EQ(m_Pool->getMeterInfo(3)->getData(5), 100);
    EXPECT_EQ(m_Pool->getMeterInfo(3)->getData(4), 0);
}

TEST_F(MeterPoolTest, AMixCompressorKeyInFollowsItsOwnGraphicEqOutput) {
    OrvaneMeterPoolPatcher patcher(*m_Pool);
    // Mix buses: key-in 36, pre-EQ 33, post-EQ 35.
    EXPECT_EQ(OrvaneMeterPool::getCategory(3, 16), 36u);
    // The pre-EQ and post-EQ categories come from getCategory(), 33 and 35 here. SELF POST EQ
    // picks the last argument and keeps the element, which gives {35, 2}.
    ASSERT_EQ(patcher.updateKeyInMeterSource(KVariant("SELF POST EQ", 64), KVariant(0u), 36, 2,
                                             OrvaneMeterPool::getCategory(3, 4), OrvaneMeterPool::getCategory(3, 14)),
              0);
    EXPECT_EQ(m_Pool->copyInfo(36, 2), Source(35, 2));
    ASSERT_EQ(m_Pool->setData(35, 2, (uint8_t)90, false), 0);
    ASSERT_EQ(m_Pool->update(), 0);
    EXPECT_EQ(m_Pool->getMeterInfo(36)->getData(2), 90);
}

// A new pool already points element i of a key-in category at element i of its source, before any
// patcher exists.
TEST_F(MeterPoolTest, MirroredCategoriesStartAtTheirDefaultSources) {
    const struct {
        unsigned int destination, source, elements;
    } cases[] = {{3, 2, (unsigned int)OrvaneChInfo::getInputAllChNum()}, {14, 13, 2}, {25, 24, 4}, {6, 5, 16},
                 {17, 16, 2}, {28, 27, 4}, {36, 35, 6}, {43, 42, 2}, {53, 52, 2}};
    for (const auto& c : cases) {
        for (unsigned int i = 0; i < c.elements; ++i) EXPECT_EQ(m_Pool->copyInfo(c.destination, i), Source(c.source, i));
        // The element count is one past the last valid index, so it must be refused: category 14
        // has elements 0 and 1, and 2 fails. The source comes first in the arguments, the
        // destination after it.
        EXPECT_EQ(m_Pool->setCopyInfo(0, 0, c.destination, c.elements), kFail) << c.destination;
    }
    EXPECT_EQ(m_Pool->setCopyInfo(0, 0, 2, 0), kFail);  // not a mirrored category
}

// A held level of 127 counts as clipped, and the hold shows without an update() in between.
// Neighbouring channels stay unaffected, and a first argument of 10 or a channel of 16 gives
// false.
TEST_F(MeterPoolTest, SigmaClipLooksAtEveryHeldLevelOfTheChannel) {
    EXPECT_FALSE(m_Pool->isSigmaClipped(0, 3));
    ASSERT_EQ(m_Pool->setData(9, 3, (uint8_t)127, true), 0);  // input pre-fader peak hold
    EXPECT_TRUE(m_Pool->isSigmaClipped(0, 3));
    EXPECT_FALSE(m_Pool->isSigmaClipped(0, 2));
    EXPECT_FALSE(m_Pool->isSigmaClipped(1, 3));
    EXPECT_FALSE(m_Pool->isSigmaClipped(10, 3));
    EXPECT_FALSE(m_Pool->isSigmaClipped(0, 16));
}

// ------------------------------------------------------------ meter server

struct Block {
    KMDP::MeterFormat format;
    KMDP::MeterId id;
    // Holds a copy, because the pointer given to addBlock() belongs to the caller and need not
    // outlive the call.
    std::vector<uint8_t> values;
    uint16_t start;
};

class RecordingBuffer : public KMDP::IMeterBuffer {
public:
    kerr_t addBlock(KMDP::MeterFormat format, KMDP::MeterId id, const void* values, uint16_t start, uint16_t count,
                    bool) override {
        // One element is one byte, so count serves as the byte length and the size of the copy
        // equals the number of encoded elements.
        const uint8_t* v = (const uint8_t*)values;
        blocks.push_back({format, id, std::vector<uint8_t>(v, v + count), start});
        return 0;
    }
    // Records nothing and fails, so an encoder that took this path would miss the block that the
    // tests expect.
    kerr_t addBlockEx(KMDP::MeterFormat, KMDP::MeterId, const void*, uint16_t, uint16_t, const KMDP::ExtendedArea&,
                      bool) override {
        return kFail;
    }
    std::vector<Block> blocks;
};

class MeterServerTest : public MeterPoolTest {
protected:
    void SetUp() override {
        // The base has to run first, since the server is given a reference to the pool it creates.
        // The server member belongs to the derived class and is therefore destroyed before that
        // pool.
        MeterPoolTest::SetUp();
        m_Server.reset(new OrvaneKMDPUnicastServer(*m_Pool));
        ASSERT_EQ(m_Server->initialize(18, "127.0.0.1", KMDP::SendProductId(), "RV8", "127.0.0.1", 10000), 0);
        ASSERT_TRUE(m_Server->isInitialized());
        EXPECT_EQ(m_Server->destination(), 50272u);
    }
    void TearDown() override {
        EXPECT_EQ(m_Server->finalize(), 0);
        EXPECT_FALSE(m_Server->isInitialized());
    }
    std::unique_ptr<OrvaneKMDPUnicastServer> m_Server;
};

// An id is the category shifted left by 16, with 0x100 added for the holds: category 1 has 0x10000
// and 0x10100. Starting a category that is not sent returns 0 but registers nothing.
TEST_F(MeterServerTest, StartedCategoriesAreListedOnceWithTheirMeters) {
    EXPECT_EQ(m_Server->startMeter(58, 50), 0);  // a rack meter: never sent
    EXPECT_FALSE(m_Server->isSendingMeter());
    EXPECT_EQ(m_Server->protocolServer().meter(58u << 16), nullptr);

    EXPECT_EQ(m_Server->startMeter(1, 10), 0);
    EXPECT_EQ(m_Server->startMeter(1, 10), 0);
    EXPECT_EQ(m_Server->categories(), std::vector<unsigned int>{1});
    for (KMDP::MeterId id : {0x10000u, 0x10100u}) {
        const KMDP::KMDPServer::MeterInfo* meter = m_Server->protocolServer().meter(id);
        ASSERT_NE(meter, nullptr) << std::hex << id;
        // The 10 passed to startMeter() ends up as an interval of 30. Start 0 with the largest
        // count asks for the whole category.
        EXPECT_EQ(meter->interval, 30u);
        EXPECT_EQ(meter->start, 0u);
        EXPECT_EQ(meter->count, 0xFFFFFFFFu);
    }
    EXPECT_EQ(m_Server->startMeter(0, 100), 0);  // current values only
    EXPECT_NE(m_Server->protocolServer().meter(0x00000), nullptr);
    EXPECT_EQ(m_Server->protocolServer().meter(0x00100), nullptr);

    // 98 is refused by both calls, while 97 stands for the whole set: stopping it empties the
    // list, and starting it lists the categories that have at least one send flag.
    EXPECT_EQ(m_Server->startMeter(98, 30), kFail);
    EXPECT_EQ(m_Server->stopMeter(98), kFail);
    EXPECT_EQ(m_Server->stopMeter(1), 0);
    EXPECT_EQ(m_Server->categories(), std::vector<unsigned int>{0});
    EXPECT_EQ(m_Server->stopMeter(97), 0);
    EXPECT_FALSE(m_Server->isSendingMeter());

    EXPECT_EQ(m_Server->startMeter(97, 30), 0);
    unsigned int sent = 0;
    // The conditional operator binds more loosely than the || before it, so a row adds 1 if either
    // flag is set and is not counted twice.
    for (const auto& row : OrvaneMeterPool::m_ConstructInfo_DRAV) sent += row.sent || row.holdSent ? 1 : 0;
    EXPECT_EQ(m_Server->categories().size(), sent);
    EXPECT_EQ(m_Server->stopMeterAll(), 0);
    EXPECT_TRUE(m_Server->categories().empty());
}

TEST_F(MeterServerTest, EachCategoryIsEncodedInTheFormatOfItsType) {
    // Element i holds 10 + i, so the first value of a block shows where encoding began: offset 2
    // must give 12. The hold of 120 at element 12 tells the hold block from the current one.
    for (unsigned int i = 0; i < 16; ++i) ASSERT_EQ(m_Pool->setData(1, i, (uint8_t)(10 + i), false), 0);
    ASSERT_EQ(m_Pool->setData(1, 12, (uint8_t)120, true), 0);
    // The count is cut to what remains after the offset: offset 10 with 20 requested gives 6 of 16
    // elements. The end cannot be taken as a 32-bit sum, as 10 + 0xFFFFFFFF wraps to 9. An offset
    // of 16 succeeds without a block, whereas an unknown variant such as 0x10200, or category 97
    // (0x610000), fails.
    const struct {
        KMDP::MeterId id;
        uint32_t offset, count;
        kerr_t result;
        int format;  // -1: no block
        uint16_t start;
        size_t elements;
    } cases[] = {
        {0x10000, 0, 0xFFFFFFFF, 0, 0, 0, 16},
        {0x10000, 10, 0xFFFFFFFF, 0, 0, 10, 6},  // offset 10 of 16 elements
        {0x10000, 10, 20, 0, 0, 10, 6},
        {0x10000, 2, 3, 0, 0, 2, 3},
        {0x10100, 0, 0xFFFFFFFF, 0, 1, 0, 16},  // peak holds
        {0x10200, 0, 0xFFFFFFFF, kFail, -1, 0, 0},
        {0x40100, 0, 0xFFFFFFFF, 0, 2, 0, 16},  // gain reduction: current values even with the hold bit
        {0x5A0000, 0, 0xFFFFFFFF, 0, 5, 0, 16},  // DAW
        {0x610000, 0, 0xFFFFFFFF, kFail, -1, 0, 0},
        {0x10000, 16, 0xFFFFFFFF, 0, -1, 0, 0},
    };
    for (const auto& c : cases) {
        RecordingBuffer buffer;
        EXPECT_EQ(m_Server->encodeMeterPacket(buffer, c.id, c.offset, c.count), c.result) << std::hex << c.id;
        // Both failures and empty ranges end here, as there is no block to look into.
        if (c.format < 0) {
            EXPECT_TRUE(buffer.blocks.empty()) << std::hex << c.id;
            continue;
        }
        ASSERT_EQ(buffer.blocks.size(), 1u) << std::hex << c.id;
        const Block& b = buffer.blocks[0];
        EXPECT_EQ(b.format, c.format) << std::hex << c.id;
        EXPECT_EQ(b.start, c.start);
        EXPECT_EQ(b.values.size(), c.elements) << std::hex << c.id << " " << c.offset;
        if (c.id == 0x10000) EXPECT_EQ(b.values[0], 10 + c.offset);
        if (c.id == 0x10100) EXPECT_EQ(b.values[12], 120);
        // Nothing was written to the gain reduction category, so this is its starting level, which
        // is METER_DATA_0DB.
        if (c.id == 0x40100) EXPECT_EQ(b.values[0], METERPOOL::METER_DATA_0DB);
    }
}

// A null address and a last argument of 0 are both refused, and stopMeter() fails on a server that
// was not initialised.
TEST(MeterServer, NothingStartsBeforeInitialisation) {
    OrvaneKMDPUnicastServer server;
    EXPECT_FALSE(server.isInitialized());
    EXPECT_EQ(server.initialize(18, nullptr, KMDP::SendProductId(), "RV8", "127.0.0.1", 10000), kFail);
    EXPECT_EQ(server.initialize(18, "127.0.0.1", KMDP::SendProductId(), "RV8", "127.0.0.1", 0), kFail);
    EXPECT_EQ(server.stopMeter(3), kFail);
}

}  // namespace
