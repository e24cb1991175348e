#include "klib/klib_ringbuf.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(KlibRingBuf, CutWritesAndPartialReads) {
    uint8_t storage[4];
    KLIB_RINGBUF ring;
    ASSERT_EQ(klib_ringBufInit(1, 4, storage, &ring), KERR_OK);
    EXPECT_EQ(klib_ringBufGetDataSize(&ring), 0);
    EXPECT_EQ(klib_ringBufGetBlankSize(&ring), 4);

    uint32_t n = 99;
    EXPECT_EQ(klib_ringBufSetData(6, "abcdef", &n, &ring), KERR_MALFORMED);
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(klib_ringBufGetBlankSize(&ring), 0);
    EXPECT_EQ(klib_ringBufGetDataSize(&ring), 4);

    char out[8] = {};
    EXPECT_EQ(klib_ringBufGetData(2, out, &n, &ring), KERR_R_RING_LEFT);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(std::string(out, 2), "ab");
    EXPECT_EQ(klib_ringBufGetData(5, out, &n, &ring), KERR_OK);
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(std::string(out, 2), "cd");
    n = 99;
    EXPECT_EQ(klib_ringBufGetData(5, out, &n, &ring), KERR_NULL);
    EXPECT_EQ(n, 0u);
}

TEST(KlibRingBuf, WrapsPastTheEndInOrder) {
    uint8_t storage[4];
    KLIB_RINGBUF ring;
    ASSERT_EQ(klib_ringBufInit(1, 4, storage, &ring), KERR_OK);
    char out[8] = {};
    uint32_t n;
    // Every start offset and every length, so each split of the copy occurs.
    for (int round = 0; round < 600; ++round) {  // laps pass 255 and wrap to 0
        const uint32_t len = 1 + round % 4;
        char in[4];
        for (uint32_t i = 0; i < len; ++i) in[i] = (char)('a' + (round + i) % 26);
        ASSERT_EQ(klib_ringBufSetData(len, in, &n, &ring), KERR_OK) << round;
        ASSERT_EQ(klib_ringBufGetDataSize(&ring), (int32_t)len) << round;
        ASSERT_EQ(klib_ringBufGetData(len, out, &n, &ring), KERR_OK) << round;
        ASSERT_EQ(std::string(out, len), std::string(in, len)) << round;
    }
    EXPECT_EQ(klib_ringBufSetData(3, "xyz", &n, &ring), KERR_OK);
    EXPECT_EQ(klib_ringBufGetData(3, out, &n, &ring), KERR_OK);
    EXPECT_EQ(klib_ringBufSetData(3, "123", &n, &ring), KERR_OK);
    EXPECT_EQ(klib_ringBufGetDataSize(&ring), 3);
    EXPECT_EQ(klib_ringBufGetData(3, out, &n, &ring), KERR_OK);
    EXPECT_EQ(std::string(out, 3), "123");
}

TEST(KlibRingBuf, WideElementsFullAndClear) {
    uint32_t storage[3];
    KLIB_RINGBUF ring;
    ASSERT_EQ(klib_ringBufInit(4, 3, storage, &ring), KERR_OK);
    const uint32_t in[3] = {0x11111111u, 0x22222222u, 0x33333333u};
    uint32_t out[3] = {};
    uint32_t n;
    EXPECT_EQ(klib_ringBufSetData(2, in, &n, &ring), KERR_OK);
    EXPECT_EQ(klib_ringBufGetData(1, out, &n, &ring), KERR_R_RING_LEFT);
    EXPECT_EQ(klib_ringBufSetData(2, in + 1, &n, &ring), KERR_OK);  // wraps
    EXPECT_EQ(klib_ringBufGetData(3, out, &n, &ring), KERR_OK);
    EXPECT_EQ(out[0], 0x22222222u);
    EXPECT_EQ(out[1], 0x22222222u);
    EXPECT_EQ(out[2], 0x33333333u);

    EXPECT_EQ(klib_ringBufFull(&ring), KERR_OK);
    EXPECT_EQ(klib_ringBufGetDataSize(&ring), 3);
    EXPECT_EQ(klib_ringBufSetData(1, in, &n, &ring), KERR_MALFORMED);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(klib_ringBufClear(&ring), KERR_OK);
    EXPECT_EQ(klib_ringBufGetDataSize(&ring), 0);
    EXPECT_EQ(klib_ringBufGetBlankSize(&ring), 3);
}

TEST(KlibRingBuf, RefusesBadSetupAndCorruptState) {
    uint8_t storage[8];
    KLIB_RINGBUF ring;
    EXPECT_EQ(klib_ringBufInit(3, 4, storage, &ring), KERR_INVALID_ARG);
    EXPECT_EQ(klib_ringBufInit(1, 0x1000001u, storage, &ring), KERR_INVALID_ARG);
    EXPECT_EQ(klib_ringBufInit(1, 4, nullptr, &ring), KERR_INVALID_ARG);
    EXPECT_EQ(klib_ringBufInit(1, 4, storage, nullptr), KERR_INVALID_ARG);
    EXPECT_EQ(klib_ringBufGetDataSize(nullptr), KERR_INVALID_ARG);

    ASSERT_EQ(klib_ringBufInit(2, 4, storage, &ring), KERR_OK);
    uint32_t n = 9;
    struct Bad { uint32_t write; uint32_t read; };
    const Bad bad[] = {
        {2u << 24, 0},                 // write two laps ahead
        {1, 2},                        // same lap, level negative
        {(1u << 24) | 1, 0},           // a lap ahead, level above the capacity
        {4, 0},                        // index outside the buffer
        {0, 1u << 24},                 // read ahead of write
    };
    for (const Bad& b : bad) {
        ring.writePos = b.write;
        ring.readPos = b.read;
        EXPECT_EQ(klib_ringBufGetDataSize(&ring), KERR_CUT) << std::hex << b.write;
        EXPECT_EQ(klib_ringBufGetBlankSize(&ring), KERR_CUT) << std::hex << b.write;
        EXPECT_EQ(klib_ringBufSetData(1, "ab", &n, &ring), KERR_CUT);
        EXPECT_EQ(n, 0u);
        uint16_t out;
        EXPECT_EQ(klib_ringBufGetData(1, &out, &n, &ring), KERR_CUT);
    }
    // Laps are counted modulo 256: 0 is one ahead of 255.
    ring.writePos = 1;
    ring.readPos = (255u << 24) | 2;
    EXPECT_EQ(klib_ringBufGetDataSize(&ring), 3);
}
