// The byte containers, byte stuffing and the byte sum.
#include <gtest/gtest.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "comctrl/Comcmn/comcmn_Buffer.h"
#include "comctrl/Comcmn/comcmn_Serialize.h"

using namespace Comcmn;
using Bytes = std::vector<uint8_t>;

namespace {

const uint8_t kTable[6] = {0x02, 0x03, 0x10, 0x82, 0x83, 0x90};

Bytes serialize(const Bytes& data) {
    Bytes out(data.size() * 2 + 2);
    const kerr_t n = comcmn_serialize(out.data(), (uint32_t)out.size(), data.data(), (uint32_t)data.size(), kTable);
    EXPECT_GE(n, 0);
    out.resize(n < 0 ? 0 : (size_t)n);
    return out;
}

// Feeds the pieces to the resumable decoder, collecting what it writes.
Bytes decodePieces(const std::vector<Bytes>& pieces, uint32_t* state) {
    Bytes all;
    for (const Bytes& p : pieces) {
        Bytes out(p.size() + 1);
        uint32_t taken = 0;
        const kerr_t n = comcmn_deserializeInput(out.data(), (uint32_t)out.size(), &taken, p.data(),
                                                 (uint32_t)p.size(), state, kTable);
        EXPECT_GE(n, 0);
        EXPECT_EQ(taken, p.size());
        all.insert(all.end(), out.begin(), out.begin() + (n < 0 ? 0 : n));
    }
    return all;
}

Command command(const std::string& text) {
    return Command(reinterpret_cast<const uint8_t*>(text.data()), (uint32_t)text.size(), 64);
}

std::string argument(const Command& c, uint32_t index) {
    uint8_t buffer[64];
    uint32_t length = 99;
    EXPECT_EQ(c.getArgument(index, buffer, sizeof buffer, &length), 0);
    return std::string(reinterpret_cast<const char*>(buffer), length);
}

}  // namespace

TEST(ComcmnSerialize, FramesAndEscapes) {
    const Bytes data = {0x02, 0x41, 0x10};
    EXPECT_EQ(serialize(data), (Bytes{0x02, 0x10, 0x82, 0x41, 0x10, 0x90, 0x03}));
    uint32_t size = 0;
    EXPECT_EQ(comcmn_getSerializeDataSize(data.data(), 3, 1, 1, &size, kTable), 0);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(comcmn_getSerializeDataSize(data.data(), 3, 0, 1, &size, kTable), 0);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(comcmn_getSerializeDataSize(data.data(), 3, 2, 1, &size, kTable), (kerr_t)0x80000001);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(comcmn_getSerializeDataSize(data.data(), 0, 1, 1, &size, kTable), (kerr_t)0x80000001);

    // Too small an output: nothing written.
    uint8_t small[6];
    memset(small, 0xAA, sizeof small);
    EXPECT_EQ(comcmn_serialize(small, sizeof small, data.data(), 3, kTable), (kerr_t)0x80000001);
    for (uint8_t b : small) EXPECT_EQ(b, 0xAA);

    const Bytes inside = {0x10, 0x82, 0x41, 0x10, 0x90};
    uint8_t out[5];
    EXPECT_EQ(comcmn_deserialize(out, sizeof out, inside.data(), 5, kTable), 3);
    EXPECT_EQ(Bytes(out, out + 3), data);
    // An unknown code drops both bytes, a lone escape at the end gives nothing; S and E are data here.
    const Bytes odd = {0x10, 0x55, 0x02, 0x10, 0x83, 0x03, 0x10};
    uint8_t decoded[7];
    EXPECT_EQ(comcmn_deserialize(decoded, sizeof decoded, odd.data(), 7, kTable), 3);
    EXPECT_EQ(Bytes(decoded, decoded + 3), (Bytes{0x02, 0x03, 0x03}));
    EXPECT_EQ(comcmn_deserialize(decoded, 6, odd.data(), 7, kTable), (kerr_t)0x80000001);
}

TEST(ComcmnSerialize, IncrementalEncoderStopsBeforeAHalfEscape) {
    const Bytes data = {0x41, 0x02};
    struct Case {
        uint32_t capacity;
        Bytes written;
        uint32_t taken;
    } cases[] = {
        {3, {0x02, 0x41}, 1},
        {4, {0x02, 0x41, 0x10, 0x82}, 2},
        {5, {0x02, 0x41, 0x10, 0x82, 0x03}, 3},
    };
    for (const Case& c : cases) {
        uint8_t out[8];
        uint32_t taken = 99;
        const kerr_t n = comcmn_serializeInput(out, c.capacity, &taken, data.data(), 2, 1, 1, kTable);
        ASSERT_GE(n, 0) << c.capacity;
        EXPECT_EQ(Bytes(out, out + n), c.written) << c.capacity;
        EXPECT_EQ(taken, c.taken) << c.capacity;
    }
    // The rest of a frame, then only its end.
    uint8_t out[4];
    uint32_t taken = 0;
    EXPECT_EQ(comcmn_serializeInput(out, 4, &taken, data.data() + 1, 1, 0, 1, kTable), 3);
    EXPECT_EQ(Bytes(out, out + 3), (Bytes{0x10, 0x82, 0x03}));
    EXPECT_EQ(taken, 2u);
    EXPECT_EQ(comcmn_serializeInput(out, 4, &taken, nullptr, 0, 0, 1, kTable), 1);
    EXPECT_EQ(out[0], 0x03);
    EXPECT_EQ(taken, 1u);
    EXPECT_EQ(comcmn_serializeInput(out, 4, &taken, nullptr, 0, 0, 0, kTable), (kerr_t)0x80000001);
    EXPECT_EQ(comcmn_serializeInput(out, 0, &taken, data.data(), 2, 1, 1, kTable), (kerr_t)0x80000001);
    EXPECT_EQ(taken, 0u);
}

TEST(ComcmnSerialize, ResumableDecoder) {
    uint32_t state = 0, taken = 0;
    uint8_t out[8];
    const Bytes stream = {0x55, 0x02, 0x41, 0x03};
    EXPECT_EQ(comcmn_deserializeInput(out, sizeof out, &taken, stream.data(), 4, &state, kTable), 1);
    EXPECT_EQ(out[0], 0x41);
    EXPECT_EQ(taken, 4u);
    EXPECT_EQ(state, 2u);

    state = 0;
    EXPECT_EQ(comcmn_deserializeInput(out, sizeof out, &taken, stream.data() + 1, 2, &state, kTable), 1);
    EXPECT_EQ(state, 1u);
    EXPECT_EQ(comcmn_deserializeInput(out, sizeof out, &taken, stream.data() + 3, 1, &state, kTable), 0);
    EXPECT_EQ(state, 2u);
    EXPECT_EQ(taken, 1u);

    // A start inside a frame is left for the next call; a bad code stops and seeks.
    const Bytes restart = {0x02, 0x41, 0x02, 0x42, 0x03};
    state = 0;
    EXPECT_EQ(comcmn_deserializeInput(out, sizeof out, &taken, restart.data(), 5, &state, kTable), 1);
    EXPECT_EQ(taken, 2u);
    EXPECT_EQ(state, 0u);
    EXPECT_EQ(comcmn_deserializeInput(out, sizeof out, &taken, restart.data() + 2, 3, &state, kTable), 1);
    EXPECT_EQ(out[0], 0x42);
    EXPECT_EQ(state, 2u);
    const Bytes bad = {0x02, 0x10, 0x55};
    state = 0;
    EXPECT_EQ(comcmn_deserializeInput(out, sizeof out, &taken, bad.data(), 3, &state, kTable), 0);
    EXPECT_EQ(taken, 2u);
    EXPECT_EQ(state, 0u);

    // A full output still takes the end of its frame, and nothing else.
    const Bytes two = {0x02, 0x41, 0x03, 0x02, 0x42, 0x10, 0x83, 0x03};
    state = 0;
    EXPECT_EQ(comcmn_deserializeInput(out, 1, &taken, two.data(), 8, &state, kTable), 1);
    EXPECT_EQ(taken, 3u);
    EXPECT_EQ(state, 2u);
    EXPECT_EQ(comcmn_deserializeInput(out, 1, &taken, two.data() + 3, 5, &state, kTable), 1);
    EXPECT_EQ(taken, 2u);  // 10 waits for room
    EXPECT_EQ(state, 1u);
    EXPECT_EQ(comcmn_deserializeInput(out, 1, &taken, two.data() + 5, 3, &state, kTable), 1);
    EXPECT_EQ(out[0], 0x03);
    EXPECT_EQ(taken, 3u);
    EXPECT_EQ(state, 2u);

    state = 7;
    EXPECT_EQ(comcmn_deserializeInput(out, 1, &taken, two.data(), 8, &state, kTable), (kerr_t)0x80000001);
}

TEST(ComcmnSerialize, RandomPayloadSplitAnywhere) {
    std::mt19937 random(38);
    for (int round = 0; round < 20; ++round) {
        Bytes payload(1 + random() % 40);
        // Plenty of the three special bytes.
        for (uint8_t& b : payload) b = (uint8_t)(random() % 3 == 0 ? kTable[random() % 3] : random());
        const Bytes frame = serialize(payload);
        const Bytes inside(frame.begin() + 1, frame.end() - 1);
        Bytes whole(inside.size());
        const kerr_t n =
            comcmn_deserialize(whole.data(), (uint32_t)whole.size(), inside.data(), (uint32_t)inside.size(), kTable);
        ASSERT_GE(n, 0);
        whole.resize((size_t)n);
        EXPECT_EQ(whole, payload);
        for (size_t split = 0; split < frame.size(); ++split) {
            uint32_t state = 0;
            const Bytes got =
                decodePieces({Bytes(frame.begin(), frame.begin() + split), Bytes(frame.begin() + split, frame.end())},
                             &state);
            EXPECT_EQ(got, payload) << "split " << split;
            EXPECT_EQ(state, 2u);
        }
    }
}

TEST(ComcmnChecksum, WrappingByteSum) {
    const uint8_t data[3] = {0xFF, 0xFF, 0x02};
    uint16_t sum = 1;
    EXPECT_EQ(comcmn_getCheckSum(&sum, data, 3), 0);
    EXPECT_EQ(sum, 0x0200);
    EXPECT_EQ(comcmn_getCheckSum(&sum, data, 0), 0);
    EXPECT_EQ(sum, 0);
    std::vector<uint8_t> many(300, 0xFF);
    EXPECT_EQ(comcmn_getCheckSum(&sum, many.data(), 300), 0);
    EXPECT_EQ(sum, (uint16_t)(300 * 0xFF));
    EXPECT_EQ(comcmn_getCheckSum(nullptr, data, 3), (kerr_t)0x80000001);
}

TEST(ComcmnCommand, ArgumentsAndQuotes) {
    for (const char* text : {"set A \"b c\"\n", "set  A \"b c\"\n"}) {
        const Command c = command(text);
        uint32_t count = 0;
        EXPECT_EQ(c.getArgumentCount(&count), 0);
        EXPECT_EQ(count, 3u) << text;
        EXPECT_EQ(argument(c, 0), "set");
        EXPECT_EQ(argument(c, 1), "A");
        EXPECT_EQ(argument(c, 2), "\"b c\"");
        EXPECT_EQ(argument(c, 3), "");
        EXPECT_TRUE(c.isTerminate());
    }
    // A line end closes a quote; separators never make empty arguments.
    const Command c = command("  \"a b\r\nc d\"  \r\n");
    uint32_t count = 0;
    EXPECT_EQ(c.getArgumentCount(&count), 0);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(argument(c, 0), "\"a b");
    EXPECT_EQ(argument(c, 1), "c");
    EXPECT_EQ(argument(c, 2), "d\"  ");
    EXPECT_TRUE(c.isTerminate());
    EXPECT_FALSE(command("set").isTerminate());

    uint8_t small[2];
    uint32_t length = 0;
    EXPECT_EQ(c.getArgument(1, small, 2, &length), 0);
    EXPECT_EQ(c.getArgument(0, small, 2, &length), (kerr_t)0x80000007);
    EXPECT_EQ(c.getArgument(0, nullptr, 2, &length), (kerr_t)0x80000003);
    Command empty(0u);
    EXPECT_EQ(empty.getArgumentCount(&count), (kerr_t)0x80000002);
}

TEST(ComcmnStream, SetGetAndJoin) {
    Stream s(4);
    const uint8_t abc[5] = {'a', 'b', 'c', 'd', 'e'};
    EXPECT_EQ(s.set(abc, 5), (kerr_t)0x80000007);
    EXPECT_EQ(s.set(nullptr, 2), (kerr_t)0x80000003);
    EXPECT_EQ(s.set(abc, 3), 0);
    uint8_t out[4];
    uint32_t length = 0;
    EXPECT_EQ(s.get(out, 2, &length), (kerr_t)0x80000007);
    EXPECT_EQ(s.get(out, 4, &length), 0);
    EXPECT_EQ(length, 3u);
    const Stream copy(&s);
    EXPECT_EQ(copy.capacity(), 256u);
    const Stream joined = s + copy;
    EXPECT_EQ(joined.length(), 6u);
    EXPECT_EQ(memcmp(joined.data(), "abcabc", 6), 0);
    s << copy;  // grows to exactly what is needed
    EXPECT_EQ(s.length(), 6u);
    EXPECT_EQ(s.capacity(), 6u);
    Stream none(0u);
    EXPECT_FALSE(none.isInitialized());
    EXPECT_EQ(none.set(abc, 1), (kerr_t)0x80000002);
    EXPECT_EQ(none._allocMemory(0), (kerr_t)0x80000003);
    EXPECT_EQ(none._allocMemory(8), 0);
    EXPECT_TRUE(none.isInitialized());
    none = joined;
    EXPECT_EQ(none.length(), 6u);
}

TEST(ComcmnBuffer, ReadWriteAndPositions) {
    Buffer b(8);
    const uint8_t data[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uint32_t n = 0;
    EXPECT_EQ(b.write(data, 10, &n), (kerr_t)0x80000007);
    EXPECT_EQ(n, 8u);
    uint8_t out[8];
    EXPECT_EQ(b.read(out, 5, &n), 1);
    EXPECT_EQ(n, 5u);
    EXPECT_EQ(b.read(out, 5, &n), (kerr_t)0x80000008);
    EXPECT_EQ(n, 3u);
    EXPECT_EQ(b.read(out, 0, &n), 0);

    // The read position: the last byte, the start again, out of range.
    EXPECT_EQ(b.seek(-1, 2), 0);
    EXPECT_EQ(b.readPosition(), 7u);
    EXPECT_EQ(b.seek(0, 0), 0);  // rewinds
    EXPECT_EQ(b.readPosition(), 0u);
    EXPECT_EQ(b.seek(3, 1), 0);
    EXPECT_EQ(b.seek(0, 1), 0);
    EXPECT_EQ(b.readPosition(), 3u);
    EXPECT_EQ(b.seek(0, 2), (kerr_t)0x80000006);
    EXPECT_EQ(b.seek(-1, 0), (kerr_t)0x80000006);
    EXPECT_EQ(b.seek(0, 3), (kerr_t)0x80000004);
    EXPECT_EQ(b.readPosition(), 3u);

    // purge drops what was read.
    EXPECT_EQ(b.purge(), 0);
    EXPECT_EQ(b.length(), 5u);
    EXPECT_EQ(b.data()[0], 4);

    EXPECT_EQ(b.update(data, 8, 5, 3, &n), 0);  // cut at the length
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(b.data()[3], 9);
    EXPECT_EQ(b.data()[4], 10);
    EXPECT_EQ(b.update(data, 0, 1, 5, &n), (kerr_t)0x80000006);

    // Unchecked setters stay within the memory.
    b.setWritePointer(100);
    EXPECT_EQ(b.length(), 8u);
    b.setReadPointer(50);
    EXPECT_EQ(b.readPosition(), 8u);
    EXPECT_EQ(b.clear(), 0);
    EXPECT_EQ(b.length(), 0u);
    EXPECT_EQ(b.seek(0, 0), 0);  // an empty buffer rewinds too

    Buffer none(0u);
    EXPECT_EQ(none.write(data, 1, &n), (kerr_t)0x80000003);
    EXPECT_EQ(none.read(out, 1, &n), (kerr_t)0x80000003);
    EXPECT_EQ(none.seek(0, 0), (kerr_t)0x80000003);
    EXPECT_EQ(b.write(nullptr, 1, &n), (kerr_t)0x80000004);
    EXPECT_EQ(none._allocMemory(0), (kerr_t)0x80000004);
}

TEST(ComcmnBuffer, MovesCopiesAndJoins) {
    const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    Buffer b(data, 6, 10);
    EXPECT_TRUE(b.isInitialized());
    EXPECT_EQ(b.move(4, 2, -2), 0);  // the tail moves forward: the length shrinks
    EXPECT_EQ(b.length(), 4u);
    EXPECT_EQ(memcmp(b.data(), "\1\2\5\6", 4), 0);
    EXPECT_EQ(b.move(0, 2, 6), 0);  // beyond the end: the length grows
    EXPECT_EQ(b.length(), 8u);
    EXPECT_EQ(b.data()[6], 1);
    EXPECT_EQ(b.move(1, 1, -1), 0);  // inside: the length stays
    EXPECT_EQ(b.length(), 8u);
    EXPECT_EQ(b.move(7, 2, 1), (kerr_t)0x80000006);
    EXPECT_EQ(b.move(1, 1, -2), (kerr_t)0x80000004);
    EXPECT_EQ(b.move(6, 2, 3), (kerr_t)0x80000007);
    EXPECT_EQ(b.move(6, 0, 3), 0);

    const Buffer copy(&b);
    EXPECT_EQ(copy.capacity(), 1024u);
    EXPECT_EQ(copy.length(), 8u);
    EXPECT_EQ(copy.attribute(), 0x7FFFu);
    Buffer assigned(2);
    assigned = copy;
    EXPECT_EQ(assigned.length(), 8u);
    EXPECT_EQ(memcmp(assigned.data(), copy.data(), 8), 0);
    const Buffer sum = copy + assigned;
    EXPECT_EQ(sum.length(), 16u);
    EXPECT_GE(sum.capacity(), 1024u);
    assigned << assigned;
    EXPECT_EQ(assigned.length(), 16u);
    EXPECT_EQ(memcmp(assigned.data() + 8, copy.data(), 8), 0);
    const Buffer noSource(nullptr, 4, 8);
    EXPECT_FALSE(noSource.isInitialized());
}
