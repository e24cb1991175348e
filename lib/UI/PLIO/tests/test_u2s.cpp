/*
 * Checks the byte queue, the U2S frame builder and parser, and the bridge commands without
 * hardware. A frame is 55 32 53, a port byte, a two-byte size with the high byte first, the
 * payload and a checksum; the size counts payload and checksum, so a frame is 7 bytes longer than
 * its payload. Frames from the handler are compared with the emulator's u2sFrame, while those from
 * the bridge are caught in an overridden driver hook. The bridge test is one sequence: its later
 * checks read the record table left by its earlier calls.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "UI/PLIO/ComPort/CQueBuf.h"
#include "UI/PLIO/ComPort/u2s_ComHandler.h"
#include "UI/PLIO/tests/emulator/PLIOSubCpuEmulator.h"

using plioemu::Bytes;
using plioemu::u2sFrame;

namespace {

// Records what the bridge commands hand to the driver hook.
class RecordingBridge : public u2s_handler {
public:
    // Copies the bytes, since the caller's buffer need not outlive the call, and returns the full
    // length so that the command counts as sent.
    unsigned int txComPort(unsigned char* data, unsigned short length) override {
        written.push_back(Bytes(data, data + length));
        return length;
    }
    std::vector<Bytes> written;
};

}  // namespace

TEST(CQueBufTest, KeepsOneCellFreeAndPeeksWithoutTaking) {
    CQueBuf queue(0, 0);
    // The ring has 8192 cells and one stays free to tell full from empty, so 8191 bytes fit and
    // the next one is refused.
    std::vector<unsigned char> block(8191, 0xA5);
    EXPECT_TRUE(queue.Que(block.data(), 8191));
    const unsigned char one = 1;
    EXPECT_FALSE(queue.Que(&one, 1));
    EXPECT_EQ(queue.GetQueCount(), 8191);
    unsigned char out[16];
    int n = 5;
    // With an output room of 0 the call fails and changes n from 5 to 0, and the queued bytes stay
    // where they are.
    EXPECT_FALSE(queue.Deque(out, n, 0));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(queue.GetQueContents(out, n, 16));
    EXPECT_EQ(n, 16);
    EXPECT_EQ(queue.GetQueCount(), 8191);
    std::vector<unsigned char> all(8192);
    EXPECT_TRUE(queue.Deque(all.data(), n));
    EXPECT_EQ(n, 8191);
    EXPECT_EQ(queue.GetQueCount(), 0);
    EXPECT_TRUE(queue.Que(nullptr, 0));
    // Byte by byte across the ring's end (front and back stand at its last
    // cell now), in order, then nothing.
    const unsigned char three[3] = {7, 8, 9};
    // The first byte goes into cell 8191, the next two into cells 0 and 1.
    EXPECT_TRUE(queue.Que(three, 3));
    std::vector<unsigned char> taken;
    for (unsigned char b = 0; queue.DequeByte(b);) taken.push_back(b);
    EXPECT_EQ(taken, std::vector<unsigned char>({7, 8, 9}));
    EXPECT_EQ(queue.GetQueCount(), 0);
}

TEST(U2SFrameTest, BuilderRefusesARoomOneByteShortAndWritesNothingPastIt) {
    const unsigned char payload[3] = {1, 2, 3};
    unsigned char out[12];
    memset(out, 0xEE, sizeof out);
    unsigned short length = 0;
    COMM::u2s_ComHandler handler;
    // Three payload bytes need 6 + 3 + 1 = 10, so a room of 9 is refused. The 0xEE fill at index 9
    // shows that the byte after that room was left alone.
    EXPECT_EQ(handler.exchangePacketToU2S(payload, 3, out, 9, &length, 3), (kerr_t)0x80000001);
    EXPECT_EQ(out[9], 0xEE);
    ASSERT_EQ(handler.exchangePacketToU2S(payload, 3, out, 10, &length, 3), 0);
    EXPECT_EQ(length, 10);
    EXPECT_EQ(Bytes(out, out + 10), u2sFrame(3, {1, 2, 3}));
    EXPECT_EQ(u2s_handler::calcCheckSum(nullptr, 0), 0);
}

TEST(U2SFrameTest, RawWalkStaysInsideItsInput) {
    COMM::u2s_ComHandler handler;
    const Bytes a = u2sFrame(3, {0x10, 0x20});
    const Bytes b = u2sFrame(5, {0x30});
    // payloadLength is what the walk reports, payload is what it leaves in the output. They differ
    // for the bad checksum, where 0 is reported although three bytes were copied.
    struct Case {
        const char* name;
        Bytes input;
        unsigned short payloadLength;
        Bytes payload;
        unsigned char port;
    };
    Bytes badSum = b;
    badSum.back() ^= 0xFF;
    Bytes truncated = b;
    truncated[5] = 0x40;  // announces 63 payload bytes that are not there
    // Payloads are joined, and the port is that of the last frame copied. The noise ends in 'U',
    // the first byte of the frame mark, so the search has to begin again at the 'U' that follows
    // it.
    const std::vector<Case> cases = {
        {"two frames", [&] { Bytes x = a; x.insert(x.end(), b.begin(), b.end()); return x; }(), 3, {0x10, 0x20, 0x30}, 5},
        {"noise before", [&] { Bytes x = {9, 9, 'U'}; x.insert(x.end(), a.begin(), a.end()); return x; }(), 2,
         {0x10, 0x20}, 3},
        {"bad sum", [&] { Bytes x = a; x.insert(x.end(), badSum.begin(), badSum.end()); return x; }(), 0,
         {0x10, 0x20, 0x30}, 5},
        {"runs past the input", [&] { Bytes x = a; x.insert(x.end(), truncated.begin(), truncated.end()); return x; }(),
         2, {0x10, 0x20}, 3},
    };
    for (const Case& c : cases) {
        // The fill shows that the zero after the payload was written by the walk, as the 99 below
        // does for a reported length of 0.
        std::vector<unsigned char> out(c.input.size(), 0xEE);
        unsigned short n = 99;
        unsigned char port = 0;
        ASSERT_EQ(handler.exchangePacketToRaw(c.input.data(), (unsigned short)c.input.size(), out.data(),
                                              (unsigned short)out.size(), &n, &port),
                  0)
            << c.name;
        EXPECT_EQ(n, c.payloadLength) << c.name;
        EXPECT_EQ(Bytes(out.begin(), out.begin() + (long)c.payload.size()), c.payload) << c.name;
        EXPECT_EQ(out[c.payload.size()], 0) << c.name;
        EXPECT_EQ(port, c.port) << c.name;
    }
    unsigned char small[4];
    unsigned short n = 0;
    // Two payload bytes and the zero would fit in 4, yet this call, whose room is below the 9
    // input bytes, is refused.
    EXPECT_EQ(handler.exchangePacketToRaw(a.data(), (unsigned short)a.size(), small, 4, &n, nullptr),
              (kerr_t)0x80000000);
}

TEST(U2SBridgeTest, PortCommandsAndTheRecordTable) {
    RecordingBridge bridge;
    EXPECT_EQ(bridge.portReset(3), 0);
    ASSERT_EQ(bridge.written.size(), 1u);
    EXPECT_EQ(bridge.written[0], Bytes({0x55, 0x32, 0x53, 0x00, 0x00, 0x03, 0x04, 0x03, 0xF9}));

    const u2s_control_setting_t records[3] = {
        {{'P', 'N', 'L', '0'}, {3, 1, 2, 3}}, {{'M', 'I', 'D', 'I'}, {2, 4, 5, 6}}, {{'X', 'X', 'X', 'X'}, {3, 7, 8, 9}}};
    EXPECT_EQ(bridge.setPortAll(records, 3), 0);
    ASSERT_EQ(bridge.written.size(), 2u);
    const Bytes& frame = bridge.written[1];
    // 6 header bytes plus 0x1A = 26: the command byte 03, 24 record bytes and the checksum.
    ASSERT_EQ(frame.size(), 32u);
    EXPECT_EQ(frame[4], 0x00);
    EXPECT_EQ(frame[5], 0x1A);
    EXPECT_EQ(frame[6], 0x03);
    // The records are compared as raw memory, so the struct must stay 8 bytes long, in wire order
    // and without padding.
    EXPECT_EQ(Bytes(frame.begin() + 7, frame.begin() + 31), Bytes((const unsigned char*)records,
                                                                   (const unsigned char*)records + 24));
    // A refused empty table does not clear the old one: the lookups below still find its records.
    EXPECT_EQ(bridge.setPortAll(records, 0), (kerr_t)0x80000000);

    // The last record with that port byte is found first.
    EXPECT_EQ(bridge.getPortInfo(3), &bridge.getPortInfo(3)[0]);
    EXPECT_EQ(memcmp(bridge.getPortInfo(3)->id, "XXXX", 4), 0);
    EXPECT_EQ(bridge.getPortInfo(9), nullptr);
    const unsigned char midi[4] = {'M', 'I', 'D', 'I'};
    // Moves the existing MIDI record from port 2 to 9 instead of adding one, which the 24 bytes
    // read below confirm.
    EXPECT_EQ(bridge.setPortIndiv(midi, 9, 1, 1, 1), 0);
    EXPECT_EQ(memcmp(bridge.getPortInfo(9)->id, "MIDI", 4), 0);
    unsigned char info[24];
    unsigned long written = 0;
    EXPECT_EQ(bridge.getPortInformation(9, info, 24, &written), 0);
    EXPECT_EQ(written, 8u);
    // 23 bytes are refused although the one matching record takes 8, so a caller should pass room
    // for the whole table, here 3 x 8 = 24.
    EXPECT_EQ(bridge.getPortInformation(9, info, 23, &written), (kerr_t)0x80000000);
    EXPECT_EQ(bridge.getPortAllInformation(info, 24, &written), 0);
    EXPECT_EQ(written, 24u);
    // The stub driver writes nothing, so a message is not sent.
    u2s_handler stub;
    const unsigned char data[1] = {1};
    EXPECT_EQ(stub.txMessage(3, data, 1), (kerr_t)0x80000000);
    // portReset answers 0 even when the driver takes nothing, so its result does not show that the
    // bytes went out.
    EXPECT_EQ(stub.portReset(1), 0);
}
