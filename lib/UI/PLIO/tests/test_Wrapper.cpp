/*
 * Runs the wrapper against an emulated sub-CPU and checks both directions of the byte stream. A
 * typical test starts a PanelRig with recording applications, feeds in frames and compares what
 * the applications got. Delivery is not immediate, so the tests wait for the last expected effect
 * before they compare the rest. A PLIO frame here is an address, a payload size, an application
 * number and the payload; the address picks the sub-port.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "UI/PLIO/tests/emulator/PLIOPanelRig.h"
#include "UI/PLIO/tests/plio_test_apps.h"
#include "UI/PLIO/tests/plio_test_util.h"

using plioemu::Bytes;
using plioemu::PLIOFrame;
using pliotest::AppBytes;
using pliotest::RecordingApp;

TEST(CommPortWrapperTest, FirstSubPortStartsTheBridgeOncePerProcess) {
    // Emulator and applications are declared before the rig, so they are destroyed after it and
    // are still alive while it shuts down.
    plioemu::SubCpuEmulator emulator;
    RecordingApp sw(0x41);
    plioemu::PanelRig rig(emulator);
    ASSERT_EQ(rig.start({&sw}), 0);
    EXPECT_EQ(rig.wrapper().makeSubPort(0, 3, 48), rig.wrapper().makeSubPort(0, 3, 48));
    // One frame on port 0 with payload 00, then three with payload 04 and the port numbers 3, 2
    // and 1. The size field counts payload and checksum, and those bytes add up to zero in 8 bits:
    // 04 + 03 + F9 = 0x100.
    const Bytes expected = {0x55, 0x32, 0x53, 0x00, 0x00, 0x02, 0x00, 0x00, 0x55, 0x32, 0x53, 0x00,
                            0x00, 0x03, 0x04, 0x03, 0xF9, 0x55, 0x32, 0x53, 0x00, 0x00, 0x03, 0x04,
                            0x02, 0xFA, 0x55, 0x32, 0x53, 0x00, 0x00, 0x03, 0x04, 0x01, 0xFB};
    ASSERT_TRUE(emulator.waitFor([&] { return emulator.rawBytes().size() >= expected.size(); }));
    EXPECT_EQ(emulator.rawBytes(), expected);
    // Another wrapper in the same process, another address: nothing more.
    // A byte queued behind them shows whatever they queued.
    PLIO::CommPortWrapperForUnderPort second(rig.port(), rig);
    EXPECT_NE(second.makeSubPort(0, 3, 49), nullptr);
    EXPECT_NE(rig.wrapper().makeSubPort(0, 3, 50), nullptr);
    (void)rig.port().setObserver(rig.wrapper());
    const unsigned char marker = 0xA5;
    unsigned int sent = 0;
    ASSERT_EQ(rig.port().sendRaw(&marker, 1, sent), 0);
    ASSERT_TRUE(emulator.waitFor([&] { return emulator.rawBytes().size() > expected.size(); }));
    Bytes withMarker = expected;
    withMarker.push_back(marker);
    EXPECT_EQ(emulator.rawBytes(), withMarker);
}

TEST(CommPortWrapperTest, FramesAreRoutedByAddressInOrderAndTheVersionFrameSetsTheProtocol) {
    plioemu::SubCpuEmulator emulator;
    RecordingApp sw(0x41), enc(0x42);
    plioemu::PanelRig rig(emulator);
    ASSERT_EQ(rig.start({&sw, &enc}), 0);
    emulator.sendPlio({{0x30, 0x41, {0x10, 0x01}},
                       {0x31, 0x41, {0x10, 0x07}},
                       {0x30, 0x41, {0x10, 0x02}},
                       {0x30, 0x00, {0x05}},
                       {0x30, 0x42, {0x10, 0x03}}});
    // The frame for 0x42 was sent last, so once it has arrived the earlier ones have been handled
    // and the checks below need no wait of their own.
    ASSERT_TRUE(emulator.waitFor([&] { return enc.inputs().size() == 1; }));
    EXPECT_EQ(sw.inputs(), std::vector<AppBytes>({{0x10, 0x01}, {0x10, 0x02}})) << "0x31 has no sub-port";
    EXPECT_EQ(rig.stack().protocolVersion(), 5);
}

TEST(CommPortWrapperTest, AShortLastFrameIsLoggedWithBothSizesAfterTheFramesBeforeIt) {
    pliotest::PlioLogCapture log;
    plioemu::SubCpuEmulator emulator;
    RecordingApp sw(0x41);
    plioemu::PanelRig rig(emulator);
    ASSERT_EQ(rig.start({&sw}), 0);
    Bytes payload = plioemu::plioFrame(0x30, 0x41, {0x10, 0x01});
    const Bytes cut = {0x30, 0x09, 0x41, 0x10};  // announces 9 payload bytes, carries 1
    payload.insert(payload.end(), cut.begin(), cut.end());
    emulator.sendRaw(plioemu::u2sFrame(3, payload));
    ASSERT_TRUE(emulator.waitFor([&] { return log.count("Illegal PLIO Packet") == 1; }));
    // 12 is the 3 header bytes plus the 9 announced; 4 is what the read still held after the first
    // frame, not the size of the whole read.
    EXPECT_EQ(log.count("[E] CommPortWrapperForUnderPort::onCommPortReceived - Illegal PLIO Packet "
                        "Received!(readSize 4 packetSize 12\n"),
              1);
    EXPECT_EQ(sw.inputs(), std::vector<AppBytes>({{0x10, 0x01}}));
    // The stream goes on with the next read.
    emulator.sendPlio(0x41, {0x10, 0x02});
    ASSERT_TRUE(emulator.waitFor([&] { return sw.inputs().size() == 2; }));
}

TEST(CommPortWrapperTest, AFrameRefusedByABusySubPortArrivesThroughTheRetry) {
    plioemu::SubCpuEmulator emulator;
    RecordingApp sw(0x41);
    sw.setEcho(true);
    plioemu::PanelRig rig(emulator);
    ASSERT_EQ(rig.start({&sw}), 0);
    // Each input makes an echo frame: the second and third meet a busy
    // sub-port, within one read.
    std::vector<PLIOFrame> frames;
    for (unsigned char i = 1; i <= 6; ++i) frames.push_back({0x30, 0x41, {0x10, i}});
    emulator.sendPlio(frames);
    // Waits on the echoes, which follow the inputs, so both lists are complete when compared.
    // Comparing whole lists also catches a frame that the retry delivers twice or out of order.
    ASSERT_TRUE(emulator.waitFor([&] { return emulator.payloadsOf(0x41).size() == 6; }));
    std::vector<AppBytes> expected;
    for (unsigned char i = 1; i <= 6; ++i) expected.push_back({0x10, i});
    EXPECT_EQ(sw.inputs(), expected);
    EXPECT_EQ(emulator.payloadsOf(0x41), expected);
}

namespace {

// Two synthetic frames per request, as a panel stand-in would make them.
class TwoKeyFrames : public PLIO::IDummyPLIOEvent {
public:
    // Refuses a buffer under 10 bytes before writing to it, and leaves length unchanged in that
    // case.
    kerr_t makePLIOPacket(unsigned char* buf, unsigned int size, unsigned int& length) override {
        const unsigned char frames[] = {0x30, 0x02, 0x41, 0x10, 0x01, 0x30, 0x02, 0x41, 0x10, 0x00};
        if (size < sizeof frames) return (kerr_t)0x80000000;
        memcpy(buf, frames, sizeof frames);
        length = sizeof frames;
        return 0;
    }
};

}  // namespace

TEST(CommPortWrapperTest, SyntheticFramesAreRoutedAsIfReceived) {
    plioemu::SubCpuEmulator emulator;
    RecordingApp sw(0x41);
    plioemu::PanelRig rig(emulator);
    TwoKeyFrames source;
    rig.wrapper().setDummyPacketIssuer(&source);
    ASSERT_EQ(rig.start({&sw}), 0);
    // One call fetches a single buffer holding two 5-byte frames, so the wrapper has to split it
    // into two inputs.
    EXPECT_EQ(rig.wrapper().dummyPacketReceiveEvent(), 0);
    ASSERT_TRUE(emulator.waitFor([&] { return sw.inputs().size() == 2; }));
    EXPECT_EQ(sw.inputs(), std::vector<AppBytes>({{0x10, 0x01}, {0x10, 0x00}}));
}
