/*
 * Drives a serial port object against an emulated device and checks its traffic in both
 * directions. In every test but the last, a PortOnPty ties together an emulator, a port on the
 * emulator's device path and an observer. A test opens the port, then either sends through it and
 * inspects the bytes the emulator got, or writes on the emulator and inspects what the observer
 * got. Delivery happens on a reader thread, so results are awaited with waitFor before they are
 * compared.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <memory>
#include <thread>

#include "UI/PLIO/ComPort/CommPortMac.h"
#include "UI/PLIO/PLIOChecker.h"
#include "oswrap/oswrap.h"
#include "UI/PLIO/tests/emulator/PLIOSubCpuEmulator.h"
#include "UI/PLIO/tests/plio_test_util.h"

using plioemu::Bytes;
using plioemu::u2sFrame;

namespace {

// A port on the emulator's device with an observer that reads everything.
struct PortOnPty {
    // Declared first, so it is built before the port that needs its device path and destroyed
    // after the port and the observer.
    plioemu::SubCpuEmulator emulator;
    std::unique_ptr<COMM::ICommPort> port;
    std::unique_ptr<pliotest::ReadingObserver> observer;

    // Registers the emulator's path for the port number before the port is made, then hands the
    // finished port to the observer. The port is left closed, so each test opens it itself and can
    // also try calls on a closed port.
    explicit PortOnPty(unsigned int number = 0) {
        (void)COMM::setCommPortDevice(number, emulator.devicePath().c_str());
        port.reset(COMM::makeCommPort(number));
        observer.reset(new pliotest::ReadingObserver(*port));
    }
    // Closes before the members go: they are destroyed in reverse order, so the observer would
    // otherwise disappear while the port is still open.
    ~PortOnPty() {
        if (port) port->close();
    }
};

Bytes concat(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST(CommPortMacTest, OpenTakesTheListedBaudRatesOnceAndLogsOnlyDeviceFailures) {
    pliotest::PlioLogCapture log;
    PortOnPty rig;
    ASSERT_TRUE(rig.emulator.ok());
    EXPECT_EQ(rig.port->open(0, 14400), (kerr_t)0x80000000);
    EXPECT_FALSE(rig.port->isOpened());
    EXPECT_TRUE(log.lines().empty()) << "a refused rate is not logged";
    EXPECT_EQ(rig.port->open(0, 921600), 0);
    EXPECT_TRUE(rig.port->isOpened());
    // Refused although 115200 is itself an accepted rate, as the reopening below shows; it is the
    // open state that counts.
    EXPECT_EQ(rig.port->open(0, 115200), (kerr_t)0x80000000) << "already open";
    EXPECT_EQ(rig.port->close(), 0);
    EXPECT_FALSE(rig.port->isOpened());
    EXPECT_EQ(rig.port->open(0, 115200), 0) << "open again after close";

    // Another port number has a device of its own: here none exists.
    ASSERT_EQ(COMM::setCommPortDevice(7, "/nonexistent/rv8-panel"), 0);
    std::unique_ptr<COMM::ICommPort> missing(COMM::makeCommPort(7));
    EXPECT_EQ(missing->open(7, 921600), (kerr_t)0x80000000);
    EXPECT_EQ(log.count("[E] CommPortMac::open - serial open error.\n"), 1);
    char path[64];
    // A null path drops the registered one and the lookup reports the built-in default again, so
    // number 7 does not keep the bogus path for whatever runs later in the process.
    ASSERT_EQ(COMM::setCommPortDevice(7, nullptr), 0);
    ASSERT_EQ(COMM::getCommPortDevice(7, path, sizeof path), 0);
    EXPECT_STREQ(path, "/dev/cu.usbmodem1a13331");
}

TEST(CommPortMacTest, SendFramesThePayloadForBridgePortThree) {
    PortOnPty rig;
    ASSERT_EQ(rig.port->open(0, 921600), 0);
    const unsigned char payload[] = {0x40, 0x00};
    unsigned int sent = 99;
    ASSERT_EQ(rig.port->send(payload, sizeof payload, sent), 0);
    EXPECT_EQ(sent, 2u);
    // Three fixed bytes, the bridge port 0x03, a two-byte length with the high byte first, the
    // payload and a check byte. The length 0x0003 covers the two payload bytes plus the check
    // byte. 0x40 + 0x00 + 0xC0 = 0x100, so payload and check byte add up to zero in the low eight
    // bits.
    const Bytes expected = {0x55, 0x32, 0x53, 0x03, 0x00, 0x03, 0x40, 0x00, 0xC0};
    ASSERT_TRUE(rig.emulator.waitFor([&] { return rig.emulator.rawBytes().size() >= expected.size(); }));
    EXPECT_EQ(rig.emulator.rawBytes(), expected);
    const unsigned char raw[] = {1, 2, 3};
    ASSERT_EQ(rig.port->sendRaw(raw, sizeof raw, sent), 0);
    ASSERT_TRUE(rig.emulator.waitFor([&] { return rig.emulator.rawBytes().size() == expected.size() + 3; }));
    const Bytes line = rig.emulator.rawBytes();
    EXPECT_EQ(Bytes(line.end() - 3, line.end()), Bytes({1, 2, 3}));
}

TEST(CommPortMacTest, SendRefusesEmptyNullOversizedAndClosedOnes) {
    PortOnPty rig;
    const unsigned char one = 7;
    // A marker value that tells the refusals leaving the count alone (closed port, zero length,
    // null data) from the oversized one, which sets it to 0.
    unsigned int sent = 42;
    EXPECT_EQ(rig.port->send(&one, 1, sent), (kerr_t)0x80000000) << "closed";
    EXPECT_EQ(sent, 42u);
    ASSERT_EQ(rig.port->open(0, 921600), 0);
    EXPECT_EQ(rig.port->send(&one, 0, sent), (kerr_t)0x80000000);
    EXPECT_EQ(rig.port->send(nullptr, 1, sent), (kerr_t)0x80000000);
    EXPECT_EQ(sent, 42u) << "untouched by a refusal of the arguments";
    // 505 bytes is the longest payload: with six header bytes and the check byte it makes a
    // 512-byte frame, and 506 would need 513.
    std::vector<unsigned char> big(506, 0x11);
    EXPECT_EQ(rig.port->send(big.data(), 506, sent), (kerr_t)0x80000000);
    EXPECT_EQ(sent, 0u);
    ASSERT_EQ(rig.port->send(big.data(), 505, sent), 0);
    EXPECT_EQ(sent, 505u);
    ASSERT_TRUE(rig.emulator.waitFor([&] { return rig.emulator.rawBytes().size() >= 512; }));
    EXPECT_EQ(rig.emulator.rawBytes(), u2sFrame(3, Bytes(505, 0x11)));
}

TEST(CommPortMacTest, FramesSplitAnyhowOrSeveralPerWriteAllArriveInOrder) {
    const Bytes a = u2sFrame(3, {0x30, 0x02, 0x41, 0x10, 0x01});
    const Bytes b = u2sFrame(3, {0x30, 0x01, 0x42, 0x05});
    const Bytes empty = u2sFrame(3, {});
    // Its length field is 301 = 0x012D, the one frame here whose high length byte is not zero. It
    // comes from bridge port 2, whose payload is delivered as well.
    const Bytes c = u2sFrame(2, Bytes(300, 0x5A));
    const Bytes stream = concat({a, b, empty, c});
    // Each frame without its six header bytes and its check byte. The empty frame has nothing left
    // to deliver, so 5 + 4 + 300 = 309 bytes are expected.
    const Bytes payloads = concat({Bytes(a.begin() + 6, a.end() - 1), Bytes(b.begin() + 6, b.end() - 1),
                                   Bytes(c.begin() + 6, c.end() - 1)});
    // Write sizes: one byte at a time, odd pieces, everything at once.
    for (size_t piece : {size_t(1), size_t(5), size_t(13), stream.size()}) {
        PortOnPty rig;
        ASSERT_EQ(rig.port->open(0, 921600), 0);
        // The stream is 337 bytes long. In pieces of 13, the first write holds all 12 bytes of the
        // first frame and one byte of the second; the last starts at 325 and is cut to 12 bytes.
        for (size_t at = 0; at < stream.size(); at += piece) {
            rig.emulator.sendRaw(Bytes(stream.begin() + (long)at,
                                       stream.begin() + (long)std::min(stream.size(), at + piece)));
            // Small pieces a moment apart, so that the reader mostly meets
            // them apart; the check below waits for the bytes whatever it met.
            if (piece < 13) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(rig.emulator.waitFor([&] { return rig.observer->allBytes().size() >= payloads.size(); }))
            << piece;
        EXPECT_EQ(rig.observer->allBytes(), payloads) << piece;
    }
}

TEST(CommPortMacTest, AGoodFrameBehindABadOneArrivesInTheSameReceive) {
    PortOnPty rig;
    ASSERT_EQ(rig.port->open(0, 921600), 0);
    Bytes bad = u2sFrame(3, {0x30, 0x01, 0x41, 0x01});
    // Flips one bit of the check byte and nothing else, so the length still marks where the good
    // frame begins.
    bad.back() ^= 0x01;
    const Bytes good = u2sFrame(3, {0x30, 0x01, 0x41, 0x02});
    rig.emulator.sendRaw(concat({bad, good}));
    ASSERT_TRUE(rig.emulator.waitFor([&] { return !rig.observer->allBytes().empty(); }));
    // The device is quiet after this write: no later read could have
    // delivered it.
    EXPECT_EQ(rig.observer->allBytes(), Bytes({0x30, 0x01, 0x41, 0x02}));
}

TEST(CommPortMacTest, BridgeRepliesArePrintedAndNeverDelivered) {
    PortOnPty rig;
    ASSERT_EQ(rig.port->open(0, 921600), 0);
    testing::internal::CaptureStdout();
    rig.emulator.sendRaw(u2sFrame(0, {0x04, 0x03}));
    // A port 3 frame behind the reply gives the test something to wait for: once its three bytes
    // have arrived, the reader has already dealt with the reply.
    rig.emulator.sendRaw(u2sFrame(3, {0x30, 0x00, 0x41}));
    const bool arrived = rig.emulator.waitFor([&] { return rig.observer->allBytes().size() >= 3; });
    // Ends the capture before the assertion, since a failing ASSERT returns at once and would
    // leave stdout redirected.
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(printed, "P-U2S Command.[  0x04  0x03]\n");
    EXPECT_EQ(rig.observer->allBytes(), Bytes({0x30, 0x00, 0x41}));
}

TEST(CommPortMacTest, TriggersUpToTheDisplayToggleReachTheObserver) {
    PortOnPty rig;
    ASSERT_EQ(rig.port->open(0, 921600), 0);
    EXPECT_EQ(rig.port->userTrigger(5), (kerr_t)0x80000000);
    EXPECT_EQ(rig.port->userTrigger(4), 0) << "the wrapper's packet display toggle";
    ASSERT_TRUE(rig.emulator.waitFor([&] { return !rig.observer->triggers().empty(); }));
    EXPECT_EQ(rig.port->userTrigger(2), 0);
    ASSERT_TRUE(rig.emulator.waitFor([&] { return rig.observer->triggers().size() == 2; }));
    EXPECT_EQ(rig.observer->triggers(), std::vector<unsigned int>({4, 2}));
}

TEST(CommPortMacTest, HungUpDeviceIsLoggedOnceAndNoLongerPolled) {
    pliotest::PlioLogCapture log;
    PortOnPty rig;
    ASSERT_EQ(rig.port->open(0, 921600), 0);
    rig.emulator.hangUp();
    ASSERT_TRUE(rig.emulator.waitFor([&] { return log.count("device hung up") == 1; }));
    // Taken only after the hang-up was logged, so calls made on the way to noticing it do not
    // count as polling.
    const int calls = rig.observer->calls();
    // A tenth of a second shows that the reader does not go on polling (a
    // span, not a wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(rig.observer->calls(), calls) << "the reader does not spin on the dead device";
    EXPECT_EQ(log.count("device hung up"), 1);
    EXPECT_LE(log.lines().size(), 2u);
    // The port still takes triggers and closes normally.
    EXPECT_EQ(rig.port->userTrigger(0), 0);
    ASSERT_TRUE(rig.emulator.waitFor([&] { return !rig.observer->triggers().empty(); }));
    EXPECT_EQ(rig.port->close(), 0);
}

TEST(CommPortMacTest, TheCheckerShowsEachPayloadOnlyWhileTheDisplayIsOn) {
    (void)oswrap_init();
    PortOnPty rig;
    PLIO::PLIOChecker checker;
    rig.port->setPacketChecker(&checker);
    ASSERT_EQ(rig.port->open(0, 921600), 0);
    const unsigned char led[] = {0x30, 0x02, 0x40, 0x14, 0x01};
    unsigned int sent = 0;
    testing::internal::CaptureStdout();
    ASSERT_EQ(rig.port->send(led, sizeof led, sent), 0);
    // The first send happened with the display still off, so one TX line is expected although the
    // same payload is sent twice.
    rig.port->displayPacket(true);
    ASSERT_EQ(rig.port->send(led, sizeof led, sent), 0);
    rig.emulator.sendRaw(u2sFrame(3, {0x30, 0x01, 0x41, 0x10}));
    const bool arrived = rig.emulator.waitFor([&] { return rig.observer->allBytes().size() == 4; });
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(printed,
              "[TX] [LED    ][LED OnOff   ][0x30 0x02 0x40 0x14 0x01 ]\n"
              "[RX] [SW     ][SwitchOnOff ][0x30 0x01 0x41 0x10 ]\n");
}

namespace {

// Holds the reader thread inside a trigger callback until released.
class BlockingObserver : public COMM::ICommPortObserver {
public:
    kerr_t onCommPortSent(unsigned int) override { return 0; }
    kerr_t onCommPortReceived(unsigned int) override { return 0; }
    // Reports that the reader has arrived, then parks it. wait_for gives up the mutex while it
    // waits, which lets waitInside and release take it; ten seconds bound the hold if release
    // never comes. m_Released is not set back, so triggers after the release pass straight
    // through.
    kerr_t onCommPortTriggered(unsigned int, unsigned int) override {
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Inside = true;
        m_Changed.notify_all();
        m_Changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_Released; });
        return 0;
    }
    kerr_t onCommPortError(unsigned int, ErrorCode) override { return 0; }
    // Gives false if no trigger has come within five seconds. The flag is checked under the lock,
    // so a trigger that came before this call counts too.
    bool waitInside() {
        std::unique_lock<std::mutex> lock(m_Lock);
        return m_Changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_Inside; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Released = true;
        m_Changed.notify_all();
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Changed;
    bool m_Inside = false;
    bool m_Released = false;
};

}  // namespace

TEST(CommPortMacTest, TheTransmitQueueTakesWholeFramesUpToItsThousandAndTwentyFourBytes) {
    plioemu::SubCpuEmulator emulator;
    ASSERT_EQ(COMM::setCommPortDevice(0, emulator.devicePath().c_str()), 0);
    std::unique_ptr<COMM::ICommPort> port(COMM::makeCommPort(0));
    BlockingObserver observer;
    port->setObserver(observer);
    ASSERT_EQ(port->open(0, 921600), 0);
    ASSERT_EQ(port->userTrigger(0), 0);
    ASSERT_TRUE(observer.waitInside()) << "the reader is held and drains nothing";
    // With the reader held, 1020 bytes stay queued and 4 are left. A one-byte payload needs 7 + 1
    // = 8 bytes and is refused as a whole; four raw bytes then fill the queue to exactly 1024.
    std::vector<unsigned char> block(1020, 0x33);
    unsigned int sent = 0;
    ASSERT_EQ(port->sendRaw(block.data(), 1020, sent), 0);
    const unsigned char one = 0x44;
    EXPECT_EQ(port->send(&one, 1, sent), (kerr_t)0x80000000) << "an 8-byte frame does not fit";
    EXPECT_EQ(sent, 0u);
    const unsigned char four[4] = {1, 2, 3, 4};
    EXPECT_EQ(port->sendRaw(four, 4, sent), 0);
    EXPECT_EQ(port->sendRaw(four, 1, sent), (kerr_t)0x80000000) << "full";
    observer.release();
    ASSERT_TRUE(emulator.waitFor([&] { return emulator.rawBytes().size() == 1024; }));
    const Bytes line = emulator.rawBytes();
    EXPECT_EQ(Bytes(line.end() - 4, line.end()), Bytes({1, 2, 3, 4}));
    // Closed while the observer still exists: it was declared after the port and is therefore
    // destroyed before it.
    port->close();
}
