// Datagrams taken apart with oscpack and send queues packed into messages and
// bundles of at most one datagram.
#include <gtest/gtest.h>

#include <string.h>

#include "OSCServer/OscCore/OscPacket.h"
#include "osc/OscOutboundPacketStream.h"
#include "osc/OscReceivedElements.h"

using namespace KOSC;

namespace {

// Checks oscDecodePacket and oscPackQueue against oscpack and against each other. Packets written
// by oscpack or by hand go through the decoder, which hands each message to this sink, so a test
// can see what was delivered before an error was returned. In the other direction, queues are
// packed into a buffer, and the result is decoded again, measured, or read with oscpack directly.
// The sink keeps a copy of each message and adds to what it already holds, so a test clears it
// between packets.
struct Collect : IOscMessageSink {
    void onOscMessage(const OscMessageData& m) override { messages.push_back(m); }
    std::vector<OscMessageData> messages;
};

TEST(OscPacketTest, ArgumentsOfEveryTagTheServerReads) {
    char buffer[512];
    osc::OutboundPacketStream s(buffer, sizeof buffer);
    const char blob[3] = {1, 2, 3};
    s << osc::BeginMessage("/kosc:req/set/A") << (osc::int32)-4 << 1.5f << 2.5 << "txt" << true
      << (osc::int64)7 << osc::Blob(blob, 3) << osc::Blob(blob, 0) << (osc::int32)9 << osc::EndMessage;
    Collect c;
    ASSERT_EQ(0, oscDecodePacket(s.Data(), s.Size(), c));
    ASSERT_EQ(1u, c.messages.size());
    const OscArgs& a = c.messages[0].args;
    // The 9 written last has to arrive at index 5: a dropped argument must not shift or end the
    // reading of those behind it.
    ASSERT_EQ(6u, a.size());  // T, h and the empty blob dropped alone
    EXPECT_EQ(-4, a[0].toInt32());
    EXPECT_FLOAT_EQ(1.5f, a[1].toFloat());
    EXPECT_FLOAT_EQ(2.5f, a[2].toFloat());
    EXPECT_STREQ("txt", a[3].toString());
    EXPECT_EQ(3u, a[4].getBinaryLength());
    EXPECT_EQ(9, a[5].toInt32());
}

TEST(OscPacketTest, AMalformedPacketKeepsOnlyTheMessagesBeforeItsFault) {
    Collect c;
    EXPECT_EQ(OSC_E_WRONG_FORMAT, oscDecodePacket("", 0, c));
    // Five bytes cannot be an OSC packet, whose size is a multiple of four.
    EXPECT_EQ(OSC_E_WRONG_FORMAT, oscDecodePacket("/kosc", 5, c));
    char buffer[512];
    osc::OutboundPacketStream s(buffer, sizeof buffer);
    s << osc::BeginBundleImmediate << osc::BeginMessage("/kosc:req/prmnum") << osc::EndMessage
      << osc::BeginMessage("/kosc:req/mtrnum") << (osc::int32)1 << osc::EndMessage << osc::EndBundle;
    ASSERT_EQ(0, oscDecodePacket(s.Data(), s.Size(), c));
    ASSERT_EQ(2u, c.messages.size());
    EXPECT_EQ("/kosc:req/mtrnum", c.messages[1].address);
    // The second message's type tag becomes one oscpack refuses.
    std::string bad(s.Data(), s.Size());
    // The first message has no arguments, so the first ",i" found is the type tag of the second.
    const size_t tag = bad.find(",i");
    ASSERT_NE(std::string::npos, tag);
    bad[tag + 1] = '?';
    c.messages.clear();
    EXPECT_EQ(OSC_E_WRONG_FORMAT, oscDecodePacket(bad.data(), bad.size(), c));
    // The error does not take back what was already delivered: a caller may have acted on the
    // first message by the time it sees the return code.
    ASSERT_EQ(1u, c.messages.size());
    EXPECT_EQ("/kosc:req/prmnum", c.messages[0].address);
    // A blob whose length runs past its message (oscpack does not check it).
    const char overrun[] = {'/', 'a', 0, 0, ',', 'b', 0, 0, 0, 0, 0, 100, 1, 2, 3, 4};
    c.messages.clear();
    // The blob claims 100 bytes and only four follow. The packet's own size, 16, is a valid
    // multiple of four.
    EXPECT_EQ(OSC_E_WRONG_FORMAT, oscDecodePacket(overrun, sizeof overrun, c));
    EXPECT_TRUE(c.messages.empty());
    // A cut bundle is refused whole.
    c.messages.clear();
    // Taking off four bytes keeps the size a multiple of four, so only the last element's length
    // gives the cut away. Unlike with the bad tag above, the intact first message is held back
    // too.
    EXPECT_EQ(OSC_E_WRONG_FORMAT, oscDecodePacket(s.Data(), s.Size() - 4, c));
    EXPECT_TRUE(c.messages.empty());
}

// The number is in both the address and the first argument, so a lost or swapped message shows up
// in either.
OscMessageData notifyOf(int n) {
    OscMessageData m;
    m.address = "/kosc:notify/set/MIXER:Current/InCh/Fader/Level/" + std::to_string(n) + "/1";
    m.args.push_back(KVariant(n));
    m.args.push_back(KVariant("-10.00", 1023));
    return m;
}

TEST(OscPacketTest, QueuesGoOutInBundlesOfOneDatagramAllAndInOrder) {
    std::deque<OscMessageData> queue;
    for (int i = 1; i <= 200; ++i) queue.push_back(notifyOf(i));
    OscMessageData huge;  // cannot be sent at all: dropped alone
    huge.address = "/kosc:notify/set/X";
    // Each string takes 1024 bytes with its terminator, so the two need 2048 before the address is
    // counted.
    huge.args.push_back(KVariant(std::string(1023, 'x').c_str(), 1023));
    huge.args.push_back(KVariant(std::string(1023, 'y').c_str(), 1023));
    // Sits between messages 50 and 51, so the order has to survive the drop.
    queue.insert(queue.begin() + 50, huge);
    char buffer[OSC_DATAGRAM_MAX];
    int next = 1;
    uint32_t droppedTotal = 0;
    for (int packets = 0; !queue.empty(); ++packets) {
        // Ends the loop if the queue stops shrinking. Sending the 200 messages one to a packet
        // would also run into this limit.
        ASSERT_LT(packets, 100);
        uint32_t dropped = 0;
        const size_t length = oscPackQueue(queue, buffer, sizeof buffer, dropped);
        droppedTotal += dropped;
        // A length of 0 means this call produced no packet, not that the queue is empty; the loop
        // condition decides that.
        if (length == 0) continue;
        ASSERT_LE(length, (size_t)OSC_DATAGRAM_MAX);
        Collect c;
        ASSERT_EQ(0, oscDecodePacket(buffer, length, c));
        for (const OscMessageData& m : c.messages) {
            EXPECT_EQ(notifyOf(next).address, m.address);
            EXPECT_EQ(next, m.args.at(0).toInt32());
            ++next;
        }
    }
    // next runs on across packets, so 201 means that all 200 messages arrived.
    EXPECT_EQ(201, next);
    EXPECT_EQ(1u, droppedTotal);
}

TEST(OscPacketTest, EncodedSizeIsWhatOscpackWrites) {
    OscMessageData m = notifyOf(7);
    m.args.push_back(KVariant(5u));
    m.args.push_back(KVariant(0.5f));
    const unsigned char bytes[5] = {1, 2, 3, 4, 5};
    m.args.push_back(KVariant(bytes, 5));
    m.args.push_back(KVariant());  // invalid: not written
    // The address loses one character on each pass after the first: 51, 50, 49, then 48. With one
    // to four zero bytes of padding each of them takes 52 bytes, so every padding case is covered.
    for (size_t cut = 0; cut < 4; ++cut) {
        m.address.resize(m.address.size() - (cut ? 1 : 0));
        std::deque<OscMessageData> queue(1, m);
        char buffer[OSC_DATAGRAM_MAX];
        uint32_t dropped = 0;
        // A message alone in its queue goes out without a bundle header, which is why the two
        // sizes can be equal.
        EXPECT_EQ(oscEncodedSize(m), oscPackQueue(queue, buffer, sizeof buffer, dropped)) << cut;
    }
    // With a limit of 16, less than the address alone needs, the size is reported as 0.
    EXPECT_EQ(0u, oscEncodedSize(m, 16));
}

TEST(OscPacketTest, OneMessageGoesOutAloneWithUnsignedAsInt64) {
    std::deque<OscMessageData> queue;
    OscMessageData m;
    m.address = "/kosc:ok/keepalive";
    m.args.push_back(KVariant(3000));
    m.args.push_back(KVariant(9000u));
    queue.push_back(m);
    char buffer[OSC_DATAGRAM_MAX];
    uint32_t dropped = 0;
    const size_t length = oscPackQueue(queue, buffer, sizeof buffer, dropped);
    ASSERT_GT(length, 0u);
    // Read with oscpack itself, because oscDecodePacket drops 64-bit integers and the second
    // argument would be lost.
    osc::ReceivedPacket p(buffer, (osc::osc_bundle_element_size_t)length);
    ASSERT_TRUE(p.IsMessage());
    osc::ReceivedMessage r(p);
    EXPECT_STREQ("/kosc:ok/keepalive", r.AddressPattern());
    osc::ReceivedMessage::const_iterator a = r.ArgumentsBegin();
    EXPECT_EQ(3000, a->AsInt32());
    ++a;
    // AsInt64 throws on any other type tag, so this checks the wire type of the unsigned 9000 as
    // well as its value.
    EXPECT_EQ(9000, a->AsInt64());
}

}  // namespace
