// The block copies of the byte FIFO under the socket classes' streams: they
// must agree with element-wise pushes and pops wherever the read and write
// positions stand, wrap included.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "TMS/KDataStream.h"

namespace {

TEST(KDataStreamBlocks, AgreeWithAQueueAtEveryPositionAndAcrossTheWrap) {
    constexpr uint32_t kCapacity = 7;
    // Every start position, and block sizes below, at and above the room.
    for (uint32_t start = 0; start < kCapacity; ++start) {
        for (uint32_t n = 0; n <= kCapacity + 2; ++n) {
            KLIB::KDataStream<unsigned char> s;
            ASSERT_EQ(s.initialize(0, kCapacity), 0);
            std::deque<unsigned char> model;
            unsigned char next = 1;
            unsigned char byte = 0;
            for (uint32_t i = 0; i < start; ++i) ASSERT_TRUE(s.push((unsigned char)0));
            for (uint32_t i = 0; i < start; ++i) ASSERT_TRUE(s.pop(byte));
            // One element queued first, so that a block meets the end of the slots.
            ASSERT_TRUE(s.push((unsigned char)next));
            model.push_back(next++);

            std::vector<unsigned char> in(n);
            for (unsigned char& b : in) b = next++;
            const uint32_t taken = s.pushBlock(in.data(), n);
            EXPECT_EQ(taken, std::min(n, kCapacity - 1)) << start << " " << n;
            model.insert(model.end(), in.begin(), in.begin() + taken);
            EXPECT_EQ(s.count(), model.size());
            EXPECT_EQ(s.isFull(), model.size() == kCapacity);

            // Out in two blocks, the first cut short, then element-wise.
            std::vector<unsigned char> out(kCapacity + 2, 0xEE);
            const uint32_t first = s.popBlock(out.data(), n / 2);
            EXPECT_EQ(first, std::min<uint32_t>(n / 2, (uint32_t)model.size()));
            const uint32_t second = s.popBlock(out.data() + first, (uint32_t)out.size() - first);
            EXPECT_EQ(first + second, model.size());
            EXPECT_EQ(out[first + second], 0xEE) << "nothing written past what was queued";
            for (uint32_t i = 0; i < first + second; ++i) EXPECT_EQ(out[i], model[i]) << start << " " << n << " " << i;
            EXPECT_TRUE(s.isEmpty());
            EXPECT_EQ(s.popBlock(out.data(), 1), 0u);
            // The positions stay usable by the element-wise calls.
            ASSERT_TRUE(s.push((unsigned char)42));
            ASSERT_TRUE(s.pop(byte));
            EXPECT_EQ(byte, 42);
        }
    }
}

TEST(KDataStreamBlocks, ANullStreamTakesAndGivesNothing) {
    KLIB::KDataStream<unsigned char> s;
    unsigned char b[4] = {1, 2, 3, 4};
    EXPECT_EQ(s.pushBlock(b, 4), 0u);
    EXPECT_EQ(s.popBlock(b, 4), 0u);
    EXPECT_EQ(b[0], 1);
}

}  // namespace

TEST(KDataStreamBlocks, StorageReadsWhatWasWrittenFromTheStart) {
    KLIB::KDataStream<unsigned char> s;
    ASSERT_EQ(s.initialize(0, 4), 0);
    const unsigned char bytes[] = {1, 2, 3};
    EXPECT_EQ(s.pushBlock(bytes, 3), 3u);
    EXPECT_EQ(s.freeCount(), 1u);
    EXPECT_EQ(s.writeIndex(), 3u);
    EXPECT_EQ(s.readIndex(), 0u);
    ASSERT_NE(s.storage(), nullptr);
    EXPECT_EQ(s.storage()[2], 3);
    s.clear();
    EXPECT_EQ(s.freeCount(), 4u);
    EXPECT_EQ(s.writeIndex(), 0u);
}
