// The virtual-port stream over a fake connection: reassembly across pieces,
// several frames per read, the length limit, unknown ports, held frames,
// growth with frames in flight; and the unit component's result mapping.
#include <gtest/gtest.h>

#include "comctrl/Core/ESP.h"
#include "comctrl/Core/UnitComponent.h"
#include "comctrl_test_util.h"

using namespace ComControl;
using namespace comctrltest;

namespace {

// The largest payload a frame may carry; one byte more ends the connection. It is also the
// starting size of the stream's buffer.
constexpr uint32_t kSize = 256;

struct StreamTest : ::testing::Test {
    void SetUp() override {
        ASSERT_EQ(esp.registerVPortObserver(0, "MMIX", &mix), 0);
        ASSERT_EQ(esp.registerVPortObserver(1, "E", &one), 0);
        // Setting the connection closes the ports, as a later test shows, so they are opened after
        // it. Registration outlasts it and may come first.
        esp.setCorePort(&vcom);
        ASSERT_EQ(esp.openPort(0), 0);
        ASSERT_EQ(esp.openPort(1), 0);
    }
    FakeVCom vcom;
    ESP esp{4, kSize};
    RecordingObserver mix, one;
};

}  // namespace

TEST_F(StreamTest, OneBytePiecesAreReassembled) {
    const Bytes p = payload(20, 1);
    vcom.feed(frame("MMIX", p), 1);
    while (!vcom.pieces.empty()) {
        // An unfinished frame is no error: each call returns 0, and the observer hears nothing
        // until the last byte is in.
        EXPECT_EQ(esp.onReceived(), 0);
        if (!vcom.pieces.empty()) EXPECT_TRUE(mix.received.empty());
    }
    ASSERT_EQ(mix.received.size(), 1u);
    EXPECT_EQ(mix.received[0], p);
}

TEST_F(StreamTest, FramesOfOneReadAndTheirEdges) {
    Bytes bytes = frame("MMIX", payload(3, 7));
    const Bytes empty = frame("MMIX", {});
    const Bytes unknown = frame("XYZ", payload(5, 0));
    const Bytes full = frame("MMIX", payload(kSize, 9));
    const Bytes short1 = frame("E", payload(2, 4));
    // All five frames arrive as one piece. The one for the unknown name must be skipped by its
    // length, or the full-size frame behind it would be lost.
    for (const Bytes* b : {&empty, &unknown, &full, &short1}) bytes.insert(bytes.end(), b->begin(), b->end());
    vcom.feed(bytes);
    EXPECT_EQ(esp.onReceived(), 0);
    ASSERT_EQ(mix.received.size(), 3u);
    EXPECT_EQ(mix.received[0], payload(3, 7));
    EXPECT_TRUE(mix.received[1].empty());  // L = 0 delivers an empty payload
    EXPECT_EQ(mix.received[2], payload(kSize, 9));
    ASSERT_EQ(one.received.size(), 1u);  // a one-character name
    EXPECT_EQ(vcom.disconnects, 0);

    // A payload of 257 is over the limit, so the call fails and the connection is dropped.
    vcom.feed(frame("MMIX", payload(kSize + 1, 0)));
    EXPECT_EQ(esp.onReceived(), (kerr_t)0x80000000);
    EXPECT_EQ(vcom.disconnects, 1);
}

TEST_F(StreamTest, HeldFrameIsOfferedAgainOnSent) {
    // The observer turns the first frame away once. The stream has to keep it and stop reading, so
    // the second frame stays with the connection and the order is preserved.
    mix.holds = 1;
    vcom.feed(frame("MMIX", payload(4, 1)));
    vcom.feed(frame("MMIX", payload(4, 2)));
    EXPECT_EQ(esp.onReceived(), 1);
    EXPECT_EQ(esp.onReceived(), 1);  // still held; nothing more read
    EXPECT_EQ(vcom.pieces.size(), 1u);
    EXPECT_TRUE(mix.received.empty());
    // The sent event offers the held frame again and, once it is taken, goes on to read the one
    // still waiting.
    EXPECT_EQ(esp.onSent(), 0);
    ASSERT_EQ(mix.received.size(), 2u);
    EXPECT_EQ(mix.received[0], payload(4, 1));
    EXPECT_EQ(mix.received[1], payload(4, 2));
}

TEST_F(StreamTest, SendingFramesAndPortChecks) {
    mix.toSend = {payload(10, 1), payload(5, 2)};
    // One request empties the observer: both payloads go out as frames, back to back in their
    // order.
    EXPECT_EQ(esp.writeRequest("MMIX"), 0);
    Bytes expected = frame("MMIX", payload(10, 1));
    const Bytes second = frame("MMIX", payload(5, 2));
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(vcom.sent, expected);

    // Too little room in the ring: the observer keeps its data.
    mix.toSend = {payload(kSize - 7, 3)};
    // A frame of this port adds 8 bytes to its payload, so 249 + 8 = 257 is one more than the
    // buffer holds.
    EXPECT_EQ(esp.writeRequest("MMIX"), 2);
    EXPECT_EQ(mix.toSend.size(), 1u);

    // A frame for a closed port drops the connection.
    ASSERT_EQ(esp.closePort(1), 0);
    vcom.feed(frame("E", payload(1, 1)));
    EXPECT_EQ(esp.onReceived(), (kerr_t)0x80000000);
    EXPECT_EQ(vcom.disconnects, 1);

    esp.setCorePort(&vcom);
    EXPECT_FALSE(esp.isPortOpened(0));
    EXPECT_EQ(esp.queuedBytes(), 0u);
    uint32_t index = 9;
    // The new connection starts with closed ports and an empty queue, yet the names are still
    // registered and found.
    EXPECT_EQ(esp.portNameToPortId("E", &index), 0);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(esp.portNameToPortId("Q", &index), (kerr_t)0x80000004);
    EXPECT_EQ(esp.registerVPortObserver(4, "X", &mix), (kerr_t)0x80000002);
}

TEST_F(StreamTest, GrowingKeepsQueuedAndHalfReceivedFrames) {
    vcom.sendRoom = 0;
    mix.toSend = {payload(40, 1)};
    // Nothing can leave, so the frame stays queued: 40 + 8 = 48 bytes. The result 4 differs from
    // the 2 given when the buffer itself is too small.
    EXPECT_EQ(esp.writeRequest("MMIX"), 4);
    const uint32_t queued = esp.queuedBytes();
    EXPECT_EQ(queued, 48u);
    const Bytes incoming = frame("MMIX", payload(30, 5));
    vcom.feed(Bytes(incoming.begin(), incoming.begin() + 20));
    EXPECT_EQ(esp.onReceived(), 0);

    // Growth of less than 8 bytes is accepted but changes nothing: 263 leaves the size at 256,
    // while 264 is taken.
    EXPECT_EQ(esp.expandBufferSize(kSize + 7), 0);
    EXPECT_EQ(esp.bufferSize(), kSize);
    EXPECT_EQ(esp.expandBufferSize(kSize + 8), 0);
    EXPECT_EQ(esp.bufferSize(), kSize + 8);
    EXPECT_EQ(esp.queuedBytes(), queued);

    // The queued frame and the 20 bytes already received must both have survived the move to the
    // larger buffer, or one of the two frames would come out damaged.
    vcom.sendRoom = 15000;
    EXPECT_EQ(esp.onSent(), 0);
    EXPECT_EQ(vcom.sent, frame("MMIX", payload(40, 1)));
    vcom.feed(Bytes(incoming.begin() + 20, incoming.end()));
    EXPECT_EQ(esp.onReceived(), 0);
    ASSERT_EQ(mix.received.size(), 1u);
    EXPECT_EQ(mix.received[0], payload(30, 5));
}

namespace {
// Stands in for a unit: every hook returns the result set by the test and counts its calls, which
// shows which hook event() chose.
struct Component : UnitComponent {
    kerr_t eventSend(uint8_t*, uint32_t, uint32_t*, bool* more) override {
        ++sends;
        *more = true;
        return result;
    }
    kerr_t eventReceived(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*) override {
        ++receives;
        return result;
    }
    kerr_t eventReset() override {
        ++resets;
        return 0;
    }
    kerr_t result = 0;
    int sends = 0, receives = 0, resets = 0;
};
}  // namespace

TEST(UnitComponent, MapsHookResultsForTheStream) {
    Component c;
    uint8_t flags = 0, out[16], in[1] = {0};
    uint32_t length = 0;
    // Without an output buffer the call is refused before either hook runs, so both counts are
    // still 0.
    EXPECT_EQ(c.event(nullptr, 0, &length, nullptr, 0, &flags), (kerr_t)0x80000001);
    EXPECT_EQ(c.sends + c.receives, 0);
    EXPECT_EQ(c.event(out, 16, &length, nullptr, 0, nullptr), (kerr_t)0x80000003);

    struct {
        kerr_t hook, expected;
    } cases[] = {{0, 0}, {5, 0}, {(kerr_t)0x80000003, (kerr_t)0x80000001}, {(kerr_t)0x80000005, (kerr_t)0x80000003},
                 {(kerr_t)0x80000000, (kerr_t)0x80000003}};
    for (auto& k : cases) {
        c.result = k.hook;
        // No input means the send hook is asked, and its wish for more comes out as
        // PORT_FLAG_MORE. With input, as in the second call, the receive hook's result goes
        // through the same mapping.
        EXPECT_EQ(c.event(out, 16, &length, nullptr, 0, &flags), k.expected);
        EXPECT_EQ(flags, PORT_FLAG_MORE);
        EXPECT_EQ(c.event(out, 16, &length, in, 1, &flags), k.expected);
    }

    EXPECT_EQ(c.writeRequest(), (kerr_t)0x80000000);
    EXPECT_FALSE(c.isSendable());
    ESP esp(1, 64);
    ASSERT_EQ(c.setPort(&esp), 0);
    EXPECT_TRUE(c.isSendable());
    ASSERT_EQ(c.extendReceiveBufferSize(500), 0);
    EXPECT_EQ(esp.bufferSize(), 500u);
    ASSERT_EQ(c.setPort(nullptr), 0);
    // Attaching a port and taking it away each reset the unit once.
    EXPECT_EQ(c.resets, 2);
    EXPECT_FALSE(c.isSendable());
    EXPECT_EQ(c.setPortName(nullptr), (kerr_t)0x80000001);
    // Port names keep four characters, so the rest is cut off.
    ASSERT_EQ(c.setPortName("MMIXED"), 0);
    EXPECT_STREQ(c.portname(), "MMIX");
}
