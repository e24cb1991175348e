#include <gtest/gtest.h>

#include <string.h>

#include "RecPlay/Core/RecvBuffer.h"
#include "RecPlay/Core/rpp_packet.h"
#include "RecPlay/Core/tests/recplay_test_support.h"

using recplaytest::Bytes;

namespace {

Bytes frame(const Bytes& packet) {
    Bytes out(RPP_FRAME_MAX);
    uint32_t n = 0;
    EXPECT_EQ(rpp_EncodeSlip(out.data(), (uint32_t)out.size(), &n, packet.data(), (uint32_t)packet.size()), RPP_OK);
    out.resize(n);
    return out;
}

// Unframes into `packet`; false (and `packet` empty) when the frame is refused.
bool unframe(const Bytes& f, Bytes& packet) {
    packet.assign(RPP_FRAME_MAX, 0xEE);
    uint32_t n = 0;
    const uint32_t r = rpp_DecodeSlip(packet.data(), (uint32_t)packet.size(), &n, f.data(), (uint32_t)f.size());
    packet.resize(r == RPP_OK ? n : 0);
    return r == RPP_OK;
}

}  // namespace

TEST(RecPlayLink, FramesEscapeMarkersAndUnframeBack) {
    const Bytes packet = {0x52, 0xC0, 0xDB, 0xC1};
    const Bytes framed = frame(packet);
    EXPECT_EQ(framed, (Bytes{0xC0, 0x52, 0xDB, 0xDC, 0xDB, 0xDE, 0xDB, 0xDD, 0xC1}));
    Bytes back;
    ASSERT_TRUE(unframe(framed, back));
    EXPECT_EQ(back, packet);
}

TEST(RecPlayLink, UnframingCases) {
    struct Case {
        Bytes frame;
        bool ok;
        Bytes packet;
    } cases[] = {
        {{0xC0, 0x41, 0xDB, 0xC1}, true, {0x41}},        // lone escape before the end byte is dropped
        {{0xC0, 0x41, 0xDB, 0x00, 0xC1}, false, {}},     // unknown escape
        {{0xC0, 0xC1}, true, {}},                        // empty body
        {{0x41, 0x42, 0xC1}, false, {}},                 // no start byte
        {{0xC0, 0x42, 0x43}, false, {}},                 // no end byte
    };
    for (const Case& c : cases) {
        Bytes packet;
        EXPECT_EQ(unframe(c.frame, packet), c.ok);
        if (c.ok) EXPECT_EQ(packet, c.packet);
    }
    // An empty packet then fails the header.
    T_RPP_HEADER h;
    const uint8_t none[1] = {0};
    EXPECT_EQ(rpp_DecodeHeader(&h, none, 0), RPP_NG);
}

TEST(RecPlayLink, FramingRespectsTheFrameLimit) {
    Bytes packet(RPP_FRAME_MAX, 0x41);  // header plus a 2040-byte payload
    Bytes out(RPP_FRAME_MAX);
    uint32_t n = 0;
    EXPECT_EQ(rpp_EncodeSlip(out.data(), (uint32_t)out.size(), &n, packet.data(), (uint32_t)packet.size()), RPP_NG);
    packet.resize(RPP_FRAME_MAX - 2);
    EXPECT_EQ(rpp_EncodeSlip(out.data(), (uint32_t)out.size(), &n, packet.data(), (uint32_t)packet.size()), RPP_OK);
    EXPECT_EQ(n, (uint32_t)RPP_FRAME_MAX);
    // One escaped byte more than the room holds.
    packet.back() = 0xC0;
    EXPECT_EQ(rpp_EncodeSlip(out.data(), (uint32_t)out.size(), &n, packet.data(), (uint32_t)packet.size()), RPP_NG);
    // A frame is never unframed into less room than it takes.
    const Bytes f = {0xC0, 0x41, 0xC1};
    uint8_t small[2];
    EXPECT_EQ(rpp_DecodeSlip(small, sizeof small, &n, f.data(), (uint32_t)f.size()), RPP_NG);
}

TEST(RecPlayLink, FindsPacketsInAByteRun) {
    struct Case {
        Bytes run;
        uint32_t start, length;  // 99: none found
    } cases[] = {
        {{0x11, 0xC0, 0x22, 0xC0, 0x33, 0xC1}, 3, 3},
        {{0x11, 0xC1, 0xC0, 0x33, 0xC1}, 0, 2},
        {{0xC1, 0xC0, 0x33, 0xC1}, 1, 3},  // an end byte at 0 is passed over
        {{0xC0, 0x33, 0x44}, 99, 99},
    };
    for (const Case& c : cases) {
        uint32_t start = 99, length = 99;
        EXPECT_EQ(rpp_GetPacketPos(&start, &length, c.run.data(), (uint32_t)c.run.size()), RPP_OK);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(length, c.length);
    }
    uint32_t start = 0, length = 0;
    EXPECT_EQ(rpp_GetPacketPos(&start, &length, cases[0].run.data(), 0), RPP_NG);
}

TEST(RecPlayLink, HeaderRoundTripAndChecks) {
    T_RPP_HEADER h;
    ASSERT_EQ(rpp_MakeHeader(&h, RPP_KIND_REQUEST, 0x30, 0x0102), RPP_OK);
    uint8_t bytes[8];
    ASSERT_EQ(rpp_EncodeHeader(bytes, sizeof bytes, &h), RPP_OK);
    EXPECT_EQ(Bytes(bytes, bytes + 8), (Bytes{'R', 'P', 1, 0x01, 0x30, 0, 0x01, 0x02}));
    EXPECT_EQ(rpp_EncodeHeader(bytes, 7, &h), RPP_NG);

    struct Case {
        Bytes bytes;
        uint32_t result;
    } cases[] = {
        {{'R', 'P', 2, 0x83, 0x10, 0, 0, 1}, RPP_OK},  // another version is accepted
        {{'R', 'P', 1, 0x85, 0x10, 0, 0, 1}, RPP_NG},
        {{'R', 'Q', 1, 0x83, 0x10, 0, 0, 1}, RPP_NG},
        {{'R', 'P', 1, 0x00, 0x10, 0, 0, 1}, RPP_OK},
        {{'R', 'P', 1, 0x83, 0x10, 0, 0}, RPP_NG},     // short
    };
    for (const Case& c : cases) {
        T_RPP_HEADER d = {};
        EXPECT_EQ(rpp_DecodeHeader(&d, c.bytes.data(), (uint32_t)c.bytes.size()), c.result);
    }
    T_RPP_HEADER d = {};
    ASSERT_EQ(rpp_DecodeHeader(&d, bytes, sizeof bytes), RPP_OK);
    EXPECT_EQ(d.payloadLength, 0x0102);
    EXPECT_EQ(d.commandId, 0x30);
}

TEST(RecPlayLink, CodersAdvanceOnlyOnSuccess) {
    uint8_t area[8];
    memset(area, 0xAA, sizeof area);
    uint8_t* cursor = area;
    uint32_t room = 3, written = 0;
    EXPECT_EQ(rpp_EncodeDataU32(&cursor, &room, &written, 0x01020304), RPP_NG);
    EXPECT_EQ(Bytes(area, area + 4), (Bytes{0, 0, 0, 0xAA}));  // zeroed what room there was
    EXPECT_EQ(cursor, area);
    EXPECT_EQ(room, 3u);
    room = 8;
    ASSERT_EQ(rpp_EncodeDataU32(&cursor, &room, &written, 0x01020304), RPP_OK);
    ASSERT_EQ(rpp_EncodeDataU16(&cursor, &room, &written, 0x0506), RPP_OK);
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(room, 2u);
    EXPECT_EQ(Bytes(area, area + 6), (Bytes{1, 2, 3, 4, 5, 6}));

    const uint8_t* in = area;
    uint32_t remaining = 1;
    uint16_t v16 = 0xFFFF;
    EXPECT_EQ(rpp_DecodeDataU16(&v16, &in, &remaining), RPP_NG);
    EXPECT_EQ(v16, 0);
    EXPECT_EQ(in, area);
    EXPECT_EQ(remaining, 1u);
    remaining = 6;
    uint32_t v32 = 0;
    ASSERT_EQ(rpp_DecodeDataU32(&v32, &in, &remaining), RPP_OK);
    EXPECT_EQ(v32, 0x01020304u);
    ASSERT_EQ(rpp_DecodeDataU16(&v16, &in, &remaining), RPP_OK);
    EXPECT_EQ(v16, 0x0506);
    EXPECT_EQ(remaining, 0u);
}

namespace {

// The host's receive step over a byte stream fed in reads of the given sizes:
// the well-formed packets handed on, in order.
std::vector<Bytes> receive(const Bytes& stream, const std::vector<size_t>& reads) {
    RecPlay::RecvBuffer buffer;
    EXPECT_EQ(buffer.init(RPP_RECV_BUFFER_SIZE), 0u);
    std::vector<Bytes> packets;
    size_t at = 0;
    for (size_t want : reads) {
        const size_t n = std::min({want, stream.size() - at, (size_t)(buffer.size() - buffer.pos())});
        if (n) memcpy(buffer.get(buffer.pos()), &stream[at], n);
        at += n;
        EXPECT_EQ(buffer.add((uint32_t)n), 0u);
        for (;;) {
            uint32_t start = 0, length = 0;
            if (buffer.pos() == 0 || rpp_GetPacketPos(&start, &length, buffer.get(0), buffer.pos()) != RPP_OK ||
                length == 0) {
                if (buffer.pos() == buffer.size()) (void)buffer.recover();
                break;
            }
            const Bytes f(buffer.get(start), buffer.get(start) + length);
            EXPECT_EQ(buffer.swap(start + length, buffer.pos() - start - length), 0u);
            Bytes packet;
            if (unframe(f, packet)) packets.push_back(packet);
        }
    }
    return packets;
}

}  // namespace

TEST(RecPlayLink, ReceiveStepHandsOnPacketsInOrder) {
    const Bytes a = {'R', 'P', 1, 0x84, 0xB1, 0, 0, 2, 0x00, 0xC0};
    const Bytes b = {'R', 'P', 1, 0x83, 0x40, 0, 0, 1, 0x00};
    Bytes stream = frame(a);
    const Bytes fb = frame(b);
    stream.insert(stream.end(), fb.begin(), fb.end());
    // Both in one read, then split in the middle of the second.
    EXPECT_EQ(receive(stream, {stream.size()}), (std::vector<Bytes>{a, b}));
    EXPECT_EQ(receive(stream, {stream.size() - 3, 3}), (std::vector<Bytes>{a, b}));
    // A stray end byte before a frame is consumed with the junk.
    Bytes junk = {0x11, 0xC1};
    junk.insert(junk.end(), fb.begin(), fb.end());
    EXPECT_EQ(receive(junk, {junk.size()}), (std::vector<Bytes>{b}));
}

TEST(RecPlayLink, FullBufferRecoversInsteadOfStalling) {
    const Bytes b = {'R', 'P', 1, 0x83, 0x40, 0, 0, 1, 0x00};
    const Bytes fb = frame(b);
    // 2040 bytes of noise with a start byte, then a frame that does not fit behind it.
    Bytes stream(2040, 0x11);
    stream[100] = 0xC0;
    stream.insert(stream.end(), fb.begin(), fb.end());
    EXPECT_EQ(receive(stream, {2048, 2048, 2048}), (std::vector<Bytes>{b}));
    // A frame longer than the buffer is dropped whole; the next one still arrives.
    Bytes tooLong(3000, 0x22);
    tooLong[0] = 0xC0;
    tooLong.back() = 0xC1;
    tooLong.insert(tooLong.end(), fb.begin(), fb.end());
    EXPECT_EQ(receive(tooLong, {2048, 2048, 2048}), (std::vector<Bytes>{b}));
}

TEST(RecPlayLink, RecvBufferBounds) {
    RecPlay::RecvBuffer buffer;
    EXPECT_EQ(buffer.get(0), nullptr);
    EXPECT_EQ(buffer.swap(0, 0), 0x80000000u);
    ASSERT_EQ(buffer.init(16), 0u);
    EXPECT_EQ(buffer.add(17), 0x80000000u);
    EXPECT_EQ(buffer.pos(), 0u);
    EXPECT_EQ(buffer.add(16), 0u);
    EXPECT_EQ(buffer.swap(10, 7), 0x80000000u);
    EXPECT_EQ(buffer.swap(16, 0), 0u);  // a packet that ends the full buffer
    EXPECT_EQ(buffer.pos(), 0u);
    EXPECT_EQ(buffer.get(16), nullptr);
}
