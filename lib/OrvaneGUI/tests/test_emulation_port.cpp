// The emulated serial port: the factory (the recorder's port only), and on a
// port number without a board, with a test device behind it, opening and the
// worker, the send ring, triggers, device bytes that wait for room, and the
// panel-bus reading.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QThread>
#include <QVector>

#include "OrvaneGUI/Emulation/ComPort/OrvaneComPortFactory.h"
#include "RigLog.h"
#include "emulation_fixture.h"

using namespace emulationtest;

namespace {

// The recorder's port has its emulated board; no other number has one.
TEST(EmulationPort, TheFactoryMakesTheRecordersPortOnly) {
    useQtDispatcher();
    (void)rig::app();
    {
        rig::LogCapture log;
        std::unique_ptr<COMM::ICommPort> recorder(ORVANE::makeCommPort(5));
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(static_cast<COMM::CommPortMacEmu*>(recorder.get())->portNumber(), 5u);
        EXPECT_EQ(log.breaksFrom("OrvaneComPortFactory"), 0u);
    }
    for (unsigned number : {0u, 3u, 7u}) {
        rig::LogCapture log;
        EXPECT_EQ(ORVANE::makeCommPort(number), nullptr) << number;
        EXPECT_EQ(log.breaksFrom("OrvaneComPortFactory"), 1u) << number;
    }
}

// Clients on threads of their own each get a port of their own, made on the
// board's thread while it serves its events (the thread checker sees the
// hand-over of each request and its port).
TEST(EmulationPort, ClientThreadsGetAPortMadeOnTheBoardsThread) {
    useQtDispatcher();
    (void)rig::app();
    ASSERT_EQ(ORVANE::OrvaneGUIRecPlayComPort::getInstance()->thread(), QThread::currentThread());
    constexpr int kClients = 3;
    std::unique_ptr<COMM::ICommPort> made[kClients];
    std::atomic<int> finished{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&made, &finished, i] {
            made[i].reset(ORVANE::makeCommPort(5));
            ++finished;
        });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (finished < kClients && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (std::thread& t : clients) t.join();
    for (int i = 0; i < kClients; ++i) {
        ASSERT_NE(made[i], nullptr) << i;
        auto* port = static_cast<COMM::CommPortMacEmu*>(made[i].get());
        EXPECT_EQ(port->portNumber(), 5u) << i;
    }
    EXPECT_NE(made[0].get(), made[1].get());
}

TEST(EmulationPort, BytesThatCameBeforeOpenAreToldOnceItRuns) {
    useQtDispatcher();
    (void)rig::app();
    COMM::CommPortMacEmu port(7);
    TestDevice device(port);
    PortLog log;
    // The worker calls the device and the log: it stops before they go.
    struct Closer {
        COMM::CommPortMacEmu& port;
        ~Closer() { (void)port.close(); }
    } closer{port};
    ASSERT_EQ(port.setObserver(log), 0);
    ASSERT_TRUE(device.give({1, 2, 3}));  // a start-up notice before the client opens
    ASSERT_EQ(port.open(7, 115200), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return log.received.load() == 1; }, 5000));
    unsigned char out[8];
    unsigned got = 0;
    ASSERT_EQ(port.receiveRaw(out, sizeof out, got), 0);
    EXPECT_EQ(Bytes(out, out + got), (Bytes{1, 2, 3}));
}

class EmulationPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        useQtDispatcher();
        (void)rig::app();
        port.reset(new COMM::CommPortMacEmu(7));
        device.reset(new TestDevice(*port));
        ASSERT_EQ(port->setObserver(log), 0);
        ASSERT_EQ(port->open(7, 115200), 0);
    }
    void TearDown() override {
        log.release();
        // The worker hands the port's sends to the device directly: it stops
        // before the device goes.
        (void)port->close();
        device.reset();
        port.reset();
    }
    unsigned panelRead(unsigned char* out, unsigned room) {
        unsigned got = 0xDEAD;
        EXPECT_EQ(port->receive(out, room, got), 0);
        return got;
    }
    void give(const Bytes& bytes) {
        ASSERT_TRUE(device->give(bytes));
    }

    PortLog log;
    std::unique_ptr<COMM::CommPortMacEmu> port;
    std::unique_ptr<TestDevice> device;
};

TEST_F(EmulationPortTest, OpensOnceAndItsWorkerTellsTriggers) {
    EXPECT_TRUE(port->isOpened());
    EXPECT_EQ(port->open(7, 115200), (kerr_t)0x80000000);
    EXPECT_TRUE(port->isOpened()) << "the first worker keeps running";
    EXPECT_EQ(port->userTrigger(4), (kerr_t)0x80000000);
    ASSERT_EQ(port->userTrigger(3), 0);
    ASSERT_TRUE(rig::pumpUntil([this] { return !log.name().empty(); }, 5000));
    EXPECT_EQ(log.takeTriggers(), (std::vector<std::pair<unsigned, unsigned>>{{7u, 3u}}));
    EXPECT_EQ(log.name(), "CommPortMac");
    EXPECT_EQ(port->close(), 0);
    EXPECT_FALSE(port->isOpened());
    EXPECT_EQ(port->close(), 0);
    unsigned sent = 0;
    const unsigned char b = 1;
    EXPECT_EQ(port->sendRaw(&b, 1, sent), (kerr_t)0x80000000) << "closed";
}

TEST_F(EmulationPortTest, AFullSendRingRefusesTheWholeCall) {
    // The worker waits inside the observer, so the ring is not emptied.
    log.holdOnTrigger0 = true;
    ASSERT_EQ(port->userTrigger(0), 0);
    ASSERT_TRUE(log.waitHeld());
    Bytes all(8192);
    for (size_t i = 0; i < all.size(); ++i) all[i] = (uint8_t)(i * 13);
    unsigned sent = 0;
    ASSERT_EQ(port->sendRaw(all.data(), (unsigned)all.size(), sent), 0);
    EXPECT_EQ(sent, 8192u);
    const unsigned char one = 0x55;
    EXPECT_EQ(port->sendRaw(&one, 1, sent), (kerr_t)0x80000000);
    EXPECT_EQ(sent, 0u);
    EXPECT_EQ(port->sendRaw(nullptr, 1, sent), (kerr_t)0x80000000);
    EXPECT_EQ(port->sendRaw(&one, 0, sent), (kerr_t)0x80000000);
    log.release();
    ASSERT_TRUE(rig::pumpUntil([this] { return device->got.size() == 8192 && log.sent.load() > 0; }, 5000));
    EXPECT_EQ(device->got, all);
    ASSERT_EQ(port->sendRaw(&one, 1, sent), 0);
    ASSERT_TRUE(rig::pumpUntil([this] { return device->got.size() == 8193; }, 5000));
}

TEST_F(EmulationPortTest, DeviceBytesWithoutRoomComeLaterWholeAndInOrder) {
    give(Bytes(4000, 'A'));  // the device hands over at most 4096 bytes at once
    give(Bytes(4000, 'A'));
    give(Bytes(500, 'B'));  // finds 192 bytes of room: waits
    give(Bytes(10, 'C'));   // would fit, but must not overtake
    // One wake-up for each vector that went in.
    ASSERT_TRUE(rig::pumpUntil([&] { return log.received.load() == 2; }, 5000));
    Bytes got(8192);
    unsigned n = 0;
    ASSERT_EQ(port->receiveRaw(got.data(), (unsigned)got.size(), n), 0);
    ASSERT_EQ(n, 8000u);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + n), Bytes(8000, 'A'));
    Bytes rest;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            unsigned k = 0;
            if (port->receiveRaw(got.data(), (unsigned)got.size(), k) == 0) rest.insert(rest.end(), got.begin(), got.begin() + k);
            return rest.size() >= 510;
        },
        5000));
    EXPECT_EQ(rest, Bytes(500, 'B') + Bytes(10, 'C'));
    ASSERT_TRUE(rig::pumpUntil([&] { return log.received.load() == 3; }, 5000)) << "the observer hears of them";
}

TEST_F(EmulationPortTest, SendWrapsThePayloadForTheBridge) {
    unsigned sent = 0;
    const Bytes payload = {0x10, 0x20, 0xF0};
    ASSERT_EQ(port->send(payload.data(), 3, sent), 0);
    EXPECT_EQ(sent, 3u);
    ASSERT_TRUE(rig::pumpUntil([this] { return device->got.size() == 10; }, 5000));
    EXPECT_EQ(device->got, (Bytes{'U', '2', 'S', 3, 0, 4, 0x10, 0x20, 0xF0, 0xE0}));
    const Bytes big(506, 1);
    EXPECT_EQ(port->send(big.data(), 506, sent), (kerr_t)0x80000000);
    EXPECT_EQ(sent, 0u);
}

TEST_F(EmulationPortTest, APacketLargerThanTheRoomWaitsForALaterRead) {
    unsigned char out[64];
    give(u2sFrame(5, {1, 2, 3, 4, 5}));
    EXPECT_EQ(panelRead(out, 4), 0u);
    EXPECT_EQ(panelRead(out, sizeof out), 0u) << "a read that moves nothing delivers nothing";
    give(u2sFrame(6, {9}));
    ASSERT_EQ(panelRead(out, sizeof out), 8u);
    EXPECT_EQ(Bytes(out, out + 8), (Bytes{5, 1, 2, 3, 4, 5, 6, 9}));
}

TEST_F(EmulationPortTest, OnlyValidPanelFramesAreDelivered) {
    Bytes badSum = u2sFrame(4, {1, 2});
    badSum.back() ^= 0x01;
    Bytes otherHeader = u2sFrame(4, {7});
    otherHeader[0] = 'S';  // "S2S" is no header
    struct Case {
        const char* what;
        Bytes line;
        Bytes delivered;
    };
    const Case cases[] = {
        {"bad checksum, then a good frame", badSum + u2sFrame(4, {3}), {4, 3}},
        {"bridge port 0", u2sFrame(0, {1, 2, 5}) + u2sFrame(2, {8}), {2, 8}},
        {"noise and another header", Bytes{0x00, 'U'} + otherHeader + u2sFrame(1, {'U', '2', 'S'}),
         {1, 'U', '2', 'S'}},
        {"length 0", Bytes{'U', '2', 'S', 4, 0, 0} + u2sFrame(4, {6}), {4, 6}},
    };
    for (const Case& c : cases) {
        give(c.line);
        unsigned char out[64];
        const unsigned n = panelRead(out, sizeof out);
        EXPECT_EQ(Bytes(out, out + n), c.delivered) << c.what;
    }
}

TEST_F(EmulationPortTest, AFrameSplitOverTwoReadsIsDeliveredOnce) {
    const Bytes frame = u2sFrame(9, {1, 2, 3, 4});
    unsigned char out[64];
    for (size_t cut : {size_t(2), size_t(5), frame.size() - 1}) {
        give(Bytes(frame.begin(), frame.begin() + (long)cut));
        EXPECT_EQ(panelRead(out, sizeof out), 0u) << cut;
        give(Bytes(frame.begin() + (long)cut, frame.end()));
        ASSERT_EQ(panelRead(out, sizeof out), 5u) << cut;
        EXPECT_EQ(Bytes(out, out + 5), (Bytes{9, 1, 2, 3, 4})) << cut;
    }
}

}  // namespace
