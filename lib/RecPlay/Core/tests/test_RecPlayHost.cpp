// The host: what it does before initialisation, the bytes its requests put
// on the line, the receive step over reads of every shape, the observers,
// and the lock shared by the recorder thread and a GUI thread.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/RecPlayHost.h"
#include "RecPlay/Core/RecPlayMutex.h"
#include "RecPlay/Core/tests/recplay_port.h"

using namespace RecPlay;
using namespace recplaytest;

namespace {

// Members are destroyed in reverse order, so the host goes before the port it was initialised
// with, and the wrapper goes last.
struct HostRig {
    // First: the members make their semaphores in the case's own OS wrapper.
    OsWrapper m_OsWrapper;
    // EXPECT is used because the fatal ASSERT macros contain a return statement and do not compile
    // in a constructor.
    HostRig() {
        EXPECT_EQ(host.initialize(port, nullptr), RECPLAY_OK);
        EXPECT_EQ(host.registCallback(log), RECPLAY_OK);
    }
    ScriptedPort port;
    RecPlayHost host;
    CallbackLog log;
};

TEST(RecPlayHost, BeforeInitialiseEverythingIsRefused) {
    RecPlayHost host;
    const TimeInfo t = {};
    const PcmMetaData pcm = {};
    const PcmOptMetaData texts = {};
    const std::vector<uint32_t> results = {
        host.requestGetFileList(),       host.requestPlay(nullptr, true), host.requestPause(),
        host.requestStop(true),          host.requestChangePosition(1),   host.requestRecPcm(),
        host.requestRecPcm("a", pcm, texts, t), host.requestMakeDirectory("d", t), host.requestGetFirmwareVersion(),
        host.run(),                      host.clearRecPlayDataCache(),    host.setUserFlag("a", 1),
        host.requestDiag(0x7FFFFFFE, 1), host.checkRecFormatToLockFs(),
    };
    // The printed index is the position of the failing call in the list above.
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], RECPLAY_NG) << i;
    // The data model is available even before initialisation, so callers can read default state
    // without checking for null.
    ASSERT_NE(host.getRecPlayData(), nullptr);
    EXPECT_EQ(host.getRecPlayData()->getState(), RECPLAY_HOST_STATE_NORMAL);
    EXPECT_EQ(host.getRecPlayData()->getFileInfoNum(nullptr), 0u);
}

TEST(RecPlayHost, RequestsOnTheLine) {
    HostRig rig;
    // Play waits for a settled DSP and a locked clock.
    oswrap_test_Freeze1ms(1);
    (void)rig.host.onDspStateChange(2);
    (void)rig.host.onLockFsChange(48000);
    // The timer step has to run while the clock is still frozen at 2001 ms past the two changes.
    // Without it the "play unnamed" case would not be sent.
    oswrap_test_Advance1ms(2001);
    (void)rig.host.onTimer();
    oswrap_test_Freeze1ms(0);
    // An empty line means the request must be refused without a byte reaching the port. The
    // position cases mark the edge: 65535 still fits in 16 bits and goes out as 0xFF 0xFF, while
    // 70000 does not fit and is refused.
    struct Case {
        const char* what;
        std::function<uint32_t(RecPlayHost&)> call;
        uint32_t result;
        Bytes line;
    } cases[] = {
        {"file list", [](RecPlayHost& h) { return h.requestGetFileList(); }, RECPLAY_OK,
         {0xC0, 0x52, 0x50, 0x01, 0x01, 0x10, 0x00, 0x00, 0x00, 0xC1}},
        {"play unnamed", [](RecPlayHost& h) { return h.requestPlay(nullptr, true); }, RECPLAY_OK,
         {0xC0, 0x52, 0x50, 0x01, 0x01, 0x30, 0x00, 0x00, 0x02, 0x00, 0x01, 0xC1}},
        {"forced stop", [](RecPlayHost& h) { return h.requestStop(true); }, RECPLAY_OK,
         {0xC0, 0x52, 0x50, 0x01, 0x01, 0x32, 0x00, 0x00, 0x00, 0xC1}},
        {"position", [](RecPlayHost& h) { return h.requestChangePosition(65535); }, RECPLAY_OK,
         {0xC0, 0x52, 0x50, 0x01, 0x01, 0x33, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xC1}},
        {"position past 16 bits", [](RecPlayHost& h) { return h.requestChangePosition(70000); }, RECPLAY_NG, {}},
        {"debug overrun", [](RecPlayHost& h) { return h.requestDebugGetOverrunStats(); }, RECPLAY_OK,
         boardFrame(RPP_KIND_REQUEST, 0x7F, {0x10, 0x00})},
        {"no class", [](RecPlayHost& h) { return h.requestSaveFile("x"); }, RECPLAY_NG, {}},
        {"null name", [](RecPlayHost& h) { return h.requestDeleteFile(nullptr); }, RECPLAY_NG, {}},
        {"null recording name",
         [](RecPlayHost& h) { return h.requestRecPcm(nullptr, PcmMetaData{}, PcmOptMetaData{}, TimeInfo{}); },
         RECPLAY_NG, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(rig.host), c.result) << c.what;
        const std::vector<Bytes> sent = rig.port.take();
        EXPECT_EQ(sent, c.line.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.line}) << c.what;
        // Refused requests have nothing to acknowledge, and sent[0] below would not exist.
        if (sent.empty()) continue;
        // Byte 5 differs from request to request, 0x10 for the file list and 0x33 for the
        // position, and the acknowledgement repeats it. Feeding it back through run() completes
        // this request before the next case makes its own.
        rig.port.queue(ackFrame(sent[0][5]));
        (void)rig.host.run();
    }
}

TEST(RecPlayHost, ReceiveStepHandsOnEachPacketOnce) {
    HostRig rig;
    const Bytes mute = notifyFrame(0x81, {1}), unmute = notifyFrame(0x81, {0});
    // Two packets in one read, then one split over two reads.
    Bytes two = mute;
    // A single run() must go on parsing after the first packet, hence two callbacks from one read.
    two.insert(two.end(), unmute.begin(), unmute.end());
    rig.port.queue(two);
    ASSERT_EQ(rig.host.run(), RECPLAY_OK);
    EXPECT_EQ(rig.log.take().size(), 2u);
    // The first five bytes produce no callback but have to stay in the receive buffer, so that the
    // rest of the packet completes them on the next run().
    rig.port.queue(Bytes(mute.begin(), mute.begin() + 5));
    ASSERT_EQ(rig.host.run(), RECPLAY_OK);
    EXPECT_TRUE(rig.log.take().empty());
    rig.port.queue(Bytes(mute.begin() + 5, mute.end()));
    ASSERT_EQ(rig.host.run(), RECPLAY_OK);
    EXPECT_EQ(rig.log.take().size(), 1u);
    EXPECT_EQ(rig.host.getRecPlayData()->getUsbStorageConnectState(), STORAGE_CONNECT_CODE1);
}

TEST(RecPlayHost, FullBufferEndingInAPacketAndFullBufferWithout) {
    HostRig rig;
    const Bytes packet = notifyFrame(0x81, {1});
    // The filler is sized so that the packet's last byte is also the last byte of the buffer. The
    // parser must find the frame behind the filler and leave the write position at 0.
    Bytes block(RPP_RECV_BUFFER_SIZE - packet.size(), 0x55);
    block.insert(block.end(), packet.begin(), packet.end());
    // Pins the buffer size, since the literal 2048 is used for the read limit and the second
    // block.
    ASSERT_EQ(block.size(), 2048u);
    rig.port.readLimit = 2048;
    rig.port.queue(block);
    ASSERT_EQ(rig.host.run(), RECPLAY_OK);
    EXPECT_EQ(rig.log.take().size(), 1u);
    EXPECT_EQ(rig.host.receiveBuffer().pos(), 0u);
    // 2048 bytes that never end a frame, then a frame: the frame still goes on.
    rig.port.queue(Bytes(2048, 0x55));
    ASSERT_EQ(rig.host.run(), RECPLAY_OK);
    EXPECT_TRUE(rig.log.take().empty());
    // The previous block filled the buffer without completing a frame. Unless those bytes were
    // dropped there would be no room for this packet and no callback.
    rig.port.queue(notifyFrame(0x81, {0}));
    ASSERT_EQ(rig.host.run(), RECPLAY_OK);
    EXPECT_EQ(rig.log.take().size(), 1u);
    EXPECT_EQ(rig.host.getRecPlayData()->getUsbStorageConnectState(), STORAGE_CONNECT_NONE);
}

TEST(RecPlayHost, ObserversRegisterOnce) {
    HostRig rig;
    CallbackLog other;
    // A second registration of the same observer is refused, so one notification still reaches it
    // once. Unregistering is more lenient: repeating it returns RECPLAY_OK.
    EXPECT_EQ(rig.host.registCallback(rig.log), RECPLAY_NG);
    EXPECT_EQ(rig.host.registCallback(other), RECPLAY_OK);
    rig.port.queue(notifyFrame(0x81, {1}));
    (void)rig.host.run();
    EXPECT_EQ(rig.log.take().size(), 1u);
    EXPECT_EQ(other.take().size(), 1u);
    EXPECT_EQ(rig.host.unregistCallback(rig.log), RECPLAY_OK);
    EXPECT_EQ(rig.host.unregistCallback(rig.log), RECPLAY_OK);
    rig.port.queue(notifyFrame(0x81, {0}));
    (void)rig.host.run();
    EXPECT_TRUE(rig.log.take().empty());
    EXPECT_EQ(other.take().size(), 1u);
}

// An observer that asks the host again from inside its call, as the file
// list's forwarding does, while another thread makes requests of its own.
class RequestingObserver : public IRecPlayCallback {
public:
    explicit RequestingObserver(ExclusiveRecPlayHost& host) : m_Host(host) {}
    // Runs inside host.run() on the receiving thread, so both calls enter the host and its data
    // again while a packet is still being handled.
    kerr_t notifyRecPlayHost(RECPLAY_CALLBACK_TYPE) override {
        (void)m_Host.getRecPlayData()->getMuteState();
        (void)m_Host.requestGetUsbStrageInfo();
        ++calls;
        return 0;
    }
    std::atomic<int> calls{0};

private:
    ExclusiveRecPlayHost& m_Host;
};

// Two threads use one mutex: this one receives and calls the observer, the other keeps making
// requests. If the two took their locks in opposite orders, each could wait for the other for
// ever, and the test would hang instead of failing a check.
TEST(RecPlayHost, RequestFromAnotherThreadDuringACallbackDoesNotDeadlock) {
    OsWrapper os;
    ScriptedPort port;
    RecPlayMutex mutex;
    ASSERT_TRUE(mutex.isValid());
    ExclusiveRecPlayHost host;
    ASSERT_EQ(host.initialize(port, &mutex, 150), RECPLAY_OK);
    RequestingObserver observer(host);
    ASSERT_EQ(host.registCallback(observer), RECPLAY_OK);
    const int rounds = 200;
    std::atomic<bool> done{false};
    std::thread gui([&] {
        while (!done) {
            (void)host.requestGetFileList();
            (void)host.getRecPlayData()->getState();
        }
    });
    for (int i = 0; i < rounds; ++i) {
        // The payload alternates 1, 0, 1 and so on, starting with 1 for i = 0, so each round
        // changes the state.
        port.queue(notifyFrame(0x81, {(uint8_t)((i + 1) & 1)}));
        // Acknowledges 0x10, the byte that a file list request carries, so the GUI thread's
        // requests can complete.
        port.queue(ackFrame(0x10));
        ASSERT_EQ(host.run(), RECPLAY_OK);
    }
    done = true;
    // The thread must end before release(), since it calls the host until it sees done.
    gui.join();
    // One callback per round: the notification calls the observer, and the acknowledgement adds no
    // call of its own.
    EXPECT_EQ(observer.calls.load(), rounds);
    EXPECT_EQ(host.release(), RECPLAY_OK);
}

}  // namespace
