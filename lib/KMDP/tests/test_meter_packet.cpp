// Meter packets: building them block by block, and what a receiver refuses.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "KMDP/KMDPClient.h"
#include "KMDP/MeterBuffer.h"

using namespace KMDP;

namespace {

// Checks both directions of the packet format. Packets built by MeterBuffer are compared byte by
// byte and filled to their last byte. Others are put together by hand, parsed, and judged by the
// blocks that reach a Recorder as well as by the returned code. The layout used throughout is a
// 20-byte packet header followed by blocks, each with an 8-byte header and then its values;
// numbers are big-endian, and bit 0x80 of a block's first byte says another block follows.
const SendProductId kConsole(192, 168, 0, 1, 0, 0, 0, 0);

std::vector<uint8_t> bytesOf(const MeterBuffer& b) { return std::vector<uint8_t>(b.data(), b.data() + b.length()); }

struct Block {
    uint8_t control, kind;
    uint16_t start, count;
    std::vector<uint8_t> values;
    uint16_t extension;
};

// Records the blocks handed over.
class Recorder : public IClientMeterDataAccessor {
public:
    kerr_t decodeMeterPacket(const MeterDataBlockHeaderEx& h, const uint8_t* values, uint32_t length) override {
        // The values are copied because the tests compare them after the parse has returned. The
        // initialisers follow the member order of Block.
        blocks.push_back(Block{h.control(), h.meterKind(), h.start(), h.count(),
                               std::vector<uint8_t>(values, values + length), h.extendedArea().length});
        return 0;
    }
    std::vector<Block> blocks;
};

TEST(MeterBuffer, BuildsThePacketOfOneLevelBlock) {
    MeterBuffer b;
    ASSERT_EQ(b.initialize(kConsole, "RV8", KMDP_PACKET_SIZE), 0);
    const uint8_t values[] = {0x7E, 0x7E, 0x00, 0x00};
    ASSERT_EQ(b.addBlock(METER_FORMAT_LEVEL, makeMeterId(2, 0), values, 0, 4, false), 0);
    b.setCurrentTime(5000);
    // Bytes 0-3 are the magic, 4-11 the product id, 12-15 the kind padded with a zero, and 16-19
    // the time (0x1388 = 5000). The block starts at byte 20 and ends with the count 4 and its four
    // values, 32 bytes in all.
    const std::vector<uint8_t> expected = {0x4B, 0x4D, 0x44, 0x50, 0xC0, 0xA8, 0x00, 0x01, 0x00, 0x00, 0x00,
                                           0x00, 0x52, 0x56, 0x38, 0x00, 0x00, 0x00, 0x13, 0x88, 0x00, 0x02,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x7E, 0x7E, 0x00, 0x00};
    EXPECT_EQ(bytesOf(b), expected);

    // The first block takes bytes 20 to 31 (8 + 4), so the second one's control byte is at 32.
    // Adding it also rewrites byte 20, which was 0x00 until now.
    ASSERT_EQ(b.addBlock(METER_FORMAT_HOLD, makeMeterId(2, 1), values, 0, 4, true), 0);
    EXPECT_EQ(b.data()[20], 0x80) << "the first block now says another follows";
    EXPECT_EQ(b.data()[32], 0x21) << "hold format with the caller's flag";
    EXPECT_EQ(b.blockCount(), 2u);

    // Only the 20-byte packet header is left, ready for new blocks.
    b.clearAllBlocks(true);
    EXPECT_EQ(b.length(), 20u);
    EXPECT_FALSE(b.hasBlock());
}

TEST(MeterBuffer, RefusesBadArgumentsAndSetsOverflowWhenFull) {
    MeterBuffer b;
    EXPECT_EQ(b.initialize(kConsole, "RV8SX", KMDP_PACKET_SIZE), KMDP_E_FAIL) << "five characters";
    // 28 bytes would hold just the two headers (20 + 8), with no room for a value.
    EXPECT_EQ(b.initialize(kConsole, "RV8", 28), KMDP_E_FAIL);
    const uint8_t one = 1;
    // This has to come before the successful initialize below: it shows that the refused calls
    // above left the buffer unusable.
    EXPECT_EQ(b.addBlock(METER_FORMAT_LEVEL, 0, &one, 0, 1, false), KMDP_E_FAIL) << "not initialised";
    ASSERT_EQ(b.initialize(kConsole, "RV8", KMDP_PACKET_SIZE), 0);
    EXPECT_EQ(b.addBlock(10, 0, &one, 0, 1, false), KMDP_E_FAIL);
    EXPECT_EQ(b.addBlock(METER_FORMAT_LEVEL, 0, &one, 0, 0, false), KMDP_E_FAIL);
    EXPECT_EQ(b.addBlock(METER_FORMAT_LEVEL, 0, nullptr, 0, 1, false), KMDP_E_FAIL);

    // 20 + 1352 + 8 = 1380 bytes used, 20 left.
    std::vector<uint8_t> values(1352, 0x40);
    ASSERT_EQ(b.addBlock(METER_FORMAT_LEVEL, 0, values.data(), 0, 1352, false), 0);
    ASSERT_EQ(b.length(), 1380u);
    // 20 values need 28 bytes where 20 are left. The refused block leaves the length alone and
    // only raises the overflow flag.
    EXPECT_EQ(b.addBlock(METER_FORMAT_LEVEL, 0, values.data(), 0, 20, false), KMDP_E_FAIL);
    EXPECT_TRUE(b.isOverflow());
    EXPECT_EQ(b.length(), 1380u);
    // 8 + 12 fills the remaining 20 bytes exactly, and a block that fits takes the overflow flag
    // down again.
    EXPECT_EQ(b.addBlock(METER_FORMAT_LEVEL, 0, values.data(), 0, 12, false), 0);
    EXPECT_FALSE(b.isOverflow());
    EXPECT_EQ(b.length(), 1400u);
    EXPECT_EQ(b.setStatus(3), KMDP_E_FAIL);
}

// A packet of the console 127.0.0.1 with kind "RV8" and the blocks given.
class PacketTest : public ::testing::Test {
protected:
    const SendProductId m_id{0x7F, 0, 0, 1, 0, 0, 0, 0};

    std::vector<uint8_t> header(const char* kind = "RV8") {
        MeterPacketHeader h;
        EXPECT_EQ(h.initialize(m_id, kind), 0);
        return std::vector<uint8_t>(h.bytes(), h.bytes() + 20);
    }
    // Appends a block that starts at point 0, with the same value at each point. The caller sets
    // 0x80 in control on a block that has another after it; nothing here does so.
    static void block(std::vector<uint8_t>& p, uint8_t control, uint8_t kind, uint16_t count, uint8_t value) {
        const uint8_t h[8] = {control, kind, 0, 0, 0, 0, (uint8_t)(count >> 8), (uint8_t)count};
        p.insert(p.end(), h, h + 8);
        p.insert(p.end(), count, value);
    }
    // m_rec gathers blocks across calls, so a test that parses several packets clears it in
    // between.
    kerr_t parse(const std::vector<uint8_t>& p) { return parseMeterPacket(p.data(), (uint32_t)p.size(), m_id, "RV8", m_rec); }

    Recorder m_rec;
};

TEST_F(PacketTest, AcceptsPlainAndExtendedBlocks) {
    std::vector<uint8_t> p = header();
    block(p, 0x80, 3, 2, 0x11);
    // An extended block: c = 6 (four bytes of its own and two of contents).
    const uint8_t ext[] = {0x40 | 0x02, 4, 0, 0, 0, 0, 0, 1, 0x00, 0x06, 0xAA, 0xBB, 0xCC, 0xDD, 0x55};
    // The value 0x55 lies at offset 8 + 6 = 14, behind the extension. A parser that skipped only
    // the 8-byte header would deliver 0x00 instead.
    p.insert(p.end(), ext, ext + sizeof ext);
    p.insert(p.end(), {0xEE, 0xEE}) ;  // bytes after the last block are not read
    EXPECT_EQ(parse(p), 0);
    ASSERT_EQ(m_rec.blocks.size(), 2u);
    EXPECT_EQ(m_rec.blocks[0].values, std::vector<uint8_t>({0x11, 0x11}));
    EXPECT_EQ(m_rec.blocks[1].kind, 4);
    EXPECT_EQ(m_rec.blocks[1].extension, 6);
    EXPECT_EQ(m_rec.blocks[1].values, std::vector<uint8_t>({0x55}));
}

TEST_F(PacketTest, RefusesForeignOrBrokenPackets) {
    // A valid packet of 32 bytes (20 + 8 + 4); each case below spoils it in one respect, so that a
    // refusal can be put down to that alone.
    const auto good = [this] {
        std::vector<uint8_t> p = header();
        block(p, 0x00, 1, 4, 0x7E);
        return p;
    };
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> mend;
    };
    const Case cases[] = {
        {"19 bytes", [](std::vector<uint8_t>& p) { p.resize(19); }},
        {"foreign magic", [](std::vector<uint8_t>& p) { p[3] = 'X'; }},
        {"product id differs in its last byte", [](std::vector<uint8_t>& p) { p[11] = 1; }},
        {"kind RV8S", [](std::vector<uint8_t>& p) { p[15] = 'S'; }},
        {"format 10", [](std::vector<uint8_t>& p) { p[20] = 10; }},
        {"values cut", [](std::vector<uint8_t>& p) { p.pop_back(); }},
        {"extension c = 1025",
         [](std::vector<uint8_t>& p) {
             p[20] = 0x40;
             p.resize(28);
             p.insert(p.end(), {0x04, 0x01, 0, 0});
             // With 1030 bytes here the extension (0x0401 = 1025) and the four values still fit in
             // the packet, so the refusal has to come from the limit on c itself.
             p.insert(p.end(), 1030, 0);
         }},
        {"8 + c equal to the rest",
         [](std::vector<uint8_t>& p) {
             p[20] = 0x40;
             p.resize(28);
             // From byte 20 on there are 8 + 4 + 4 = 16 bytes, and 8 + c is 16 too: the extension
             // runs to the end of the packet and leaves nothing for the values.
             p.insert(p.end(), {0x00, 0x08, 0, 0, 1, 2, 3, 4});
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> p = good();
        c.mend(p);
        m_rec.blocks.clear();
        EXPECT_EQ(parse(p), KMDP_E_FAIL) << c.what;
        EXPECT_TRUE(m_rec.blocks.empty()) << c.what;
    }
    std::vector<uint8_t> p = good();
    // The unspoiled packet passes, which shows that the refusals above came from the changes. The
    // same bytes are then refused when the caller expects another kind.
    EXPECT_EQ(parse(p), 0);
    EXPECT_EQ(parseMeterPacket(p.data(), (uint32_t)p.size(), m_id, "RV8S", m_rec), KMDP_E_FAIL);
}

TEST_F(PacketTest, NextBitOnTheLastBlockKeepsEarlierBlocksDelivered) {
    std::vector<uint8_t> p = header();
    block(p, 0x80, 1, 2, 0x10);
    block(p, 0x80, 2, 2, 0x20);
    // The second block promises a third that is not there. Blocks are handed over as they are
    // parsed, so a failure code does not mean that nothing was delivered.
    EXPECT_EQ(parse(p), KMDP_E_FAIL);
    EXPECT_EQ(m_rec.blocks.size(), 2u);
}

}  // namespace
