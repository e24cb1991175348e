// The recorder thread's parameter walk over the store as the device-control
// thread builds it: the thread binds its watched parameters when the store
// comes up, and a write of a watched status parameter reaches its reaction
// through the walk of the changed addresses.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "OrvaneCore/tests/device_control_fixture.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/App/OrvaneRecPlayThread.h"
#include "RecPlay/Core/tests/recplay_port.h"

using namespace RecPlay;
using namespace recplaytest;

namespace {

const unsigned int kWalkStatusField = 7;

recplaytest::ScriptedPort* g_WalkPort = nullptr;
COMM::ICommPort* makeWalkPort(unsigned) {
    g_WalkPort = new ScriptedPort();
    return g_WalkPort;
}

// Tells when the store's state 1 has been acted on; a message to it comes
// back once the walk in progress has ended; it gives its facades back in its
// own task, as the fixture's probes do, before the store goes away.
class WalkedRecPlayThread : public ORVANE::OrvaneRecPlayThread {
public:
    static constexpr unsigned int kReleaseFacadesId = 0x7E5A, kSyncId = 0x7E5B;
    ~WalkedRecPlayThread() override { (void)release(); }
    void releaseFacades() {
        send(kReleaseFacadesId);
        ASSERT_TRUE(dctest::waitFor([this] { return released.load(); }, 30000));
    }
    void sync() {
        const int before = synced;
        send(kSyncId);
        ASSERT_TRUE(dctest::waitFor([this, before] { return synced.load() > before; }, 30000));
    }
    std::atomic<bool> bound{false}, released{false};
    std::atomic<int> synced{0};

protected:
    kerr_t onChangeMMSStatus(ORVANE::MMSSTAT state) override {
        const kerr_t r = OrvaneRecPlayThread::onChangeMMSStatus(state);
        if (state == 1) bound = true;
        return r;
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kSyncId) return ++synced, 0;
        if (m.messageType() != TMS::MSG_TYPE_USER || m.messageId() != kReleaseFacadesId)
            return OrvaneRecPlayThread::onReceiveMessage(m);
        if (auto* c = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&facades())) (void)c->releaseFacade();
        released = true;
        return 0;
    }

private:
    void send(unsigned int id) {
        TMS::AbstractMessage m;
        ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, id), 0);
        ASSERT_EQ(sendMessageWithWaiting(m), 0);
    }
};

class RecPlayWalkTest : public dctest::DeviceControlTest {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        m_PreviousMaker = ORVANE::setRecPlayCommPortMaker(&makeWalkPort);
        m_PreviousObserver = ORVANE::setRecPlayStorageObserver(&m_Storage);
        m_Recorder.reset(new WalkedRecPlayThread());
    }
    void TearDown() override {
        if (m_Recorder->bound) m_Recorder->releaseFacades();
        stop();
        m_Recorder.reset();
        g_WalkPort = nullptr;
        (void)ORVANE::setRecPlayCommPortMaker(m_PreviousMaker);
        (void)ORVANE::setRecPlayStorageObserver(m_PreviousObserver);
        dctest::DeviceControlTest::TearDown();
    }
    // The recorder thread stands where the editor's bridge would.
    TMS::AbstractThread* guiBridge() override { return m_Recorder.get(); }
    void write(const char* path, unsigned int value) {
        ASSERT_GE(dctest::at(kWalkStatusField, path).setValue(KVariant(value), 0, 1, 0, 0, 0), 0) << path;
    }

    CallbackLog m_Storage;
    std::unique_ptr<WalkedRecPlayThread> m_Recorder;
    ORVANE::RecPlayCommPortMaker m_PreviousMaker = nullptr;
    IRecPlayCallback* m_PreviousObserver = nullptr;
};

TEST_F(RecPlayWalkTest, WatchedStatusWritesReachTheirReactions) {
    start();
    ASSERT_TRUE(dctest::waitFor([this] { return m_Recorder->bound.load() && m_Recorder->isRecPlayInitialized(); },
                                60000));
    ASSERT_NE(g_WalkPort, nullptr);
    (void)g_WalkPort->take();
    const Bytes forcedStop = {0xC0, 0x52, 0x50, 0x01, 0x01, 0x32, 0x00, 0x00, 0x00, 0xC1};

    write("USBStorage/ConnectStatus", 1);
    std::vector<RECPLAY_CALLBACK_TYPE> told;
    ASSERT_TRUE(dctest::waitFor([&] {
        for (RECPLAY_CALLBACK_TYPE t : m_Storage.take()) told.push_back(t);
        return !told.empty();
    }));
    EXPECT_EQ(told, std::vector<RECPLAY_CALLBACK_TYPE>{RECPLAY_CALLBACK_STORAGE_CONNECT});
    // Still connected: no notice. The word clock written after it is walked
    // in the same pass or a later one: once that pass is over, both are done.
    write("USBStorage/ConnectStatus", 2);
    write("WordClock/LockFs", 48000);
    ASSERT_TRUE(dctest::waitFor([] { return !g_WalkPort->sent().empty(); }));
    m_Recorder->sync();
    EXPECT_EQ(g_WalkPort->take(), std::vector<Bytes>{forcedStop}) << "stopped: the forced stop alone";
    EXPECT_TRUE(m_Storage.take().empty());
}

}  // namespace
