/*
 * Checks the PLIO frame layer by playing the wrapper beneath it on the test's own thread. offer
 * hands a received frame to the sub-port, from where it can reach the frame layer and the
 * addressed application. takeSent collects the frame waiting in the sub-port and reports it as
 * sent. That completion moves things on: it brings up the next queued output and lets a held input
 * through. RecordingApp objects at the top keep what reached them.
 */
#include <gtest/gtest.h>

#include "UI/PLIO/CoreStack.h"
#include "UI/PLIO/UnderPort.h"
#include "UI/PLIO/tests/plio_test_apps.h"
#include "oswrap/oswrap.h"

using pliotest::AppBytes;
using pliotest::RecordingApp;

namespace {

// The wrapper's side of one sub-port, driven by the test on its own thread.
class WrapperSide : public PLIO::IU2SPort_PrivateInterface {
public:
    bool readRequest() override {
        ++reads;
        return true;
    }
    bool writeRequest() override {
        ++writes;
        return true;
    }
    int reads = 0;
    int writes = 0;
};

// A frame layer for address 0x30 on a real sub-port.
class CoreStackTest : public ::testing::Test {
protected:
    void SetUp() override { (void)oswrap_init(); }

    // Offers one PLIO frame (without its address byte), as the wrapper does.
    bool offer(unsigned char app, const AppBytes& payload) {
        // Payload length first, then the application's id, then the payload: offer(0x41, {0x10,
        // 0x01}) builds 02 41 10 01.
        AppBytes frame = {(unsigned char)payload.size(), app};
        frame.insert(frame.end(), payload.begin(), payload.end());
        // Stored before its address is passed on, because the sub-port is given a pointer into it;
        // appending to a deque leaves the earlier elements in place.
        m_Offered.push_back(frame);
        return sub.setRecvBuffer(m_Offered.back().data(), m_Offered.back().size());
    }
    // The frame the sub-port holds for sending, then its completion.
    AppBytes takeSent() {
        const unsigned char* frame = nullptr;
        unsigned long length = 0;
        sub.getSendBuffer(&frame, &length);
        // Copied before sendComplete, which may already put the next frame in the sub-port. With
        // nothing to send the pointer stays null, the result is empty and no completion is
        // reported.
        AppBytes out = frame ? AppBytes(frame, frame + length) : AppBytes();
        if (frame) sub.sendComplete();
        return out;
    }

    WrapperSide wrapper;
    PLIO::UnderPort sub{wrapper};
    // Room for eight applications. The declaration order matters: the sub-port refers to the
    // wrapper, and the stack to the sub-port.
    PLIO::CoreStack stack{8, &sub, nullptr};
    std::deque<AppBytes> m_Offered;
};

}  // namespace

TEST_F(CoreStackTest, RegistrationRefusesIdZeroADuplicateIdAndANinthApplication) {
    stack.setSubCpuAddr(0x30);
    RecordingApp zero(0x00), first(0x41), twin(0x41);
    EXPECT_EQ(stack.registerApplication(zero), (kerr_t)0x80000000);
    EXPECT_EQ(stack.registerApplication(first), 0);
    EXPECT_EQ(first.countHook("reset(true)"), 1) << "registration resets";
    EXPECT_EQ(stack.registerApplication(twin), (kerr_t)0x80000000);
    std::vector<std::unique_ptr<RecordingApp>> more;
    // Seven more ids, 0x50 to 0x56, fill the eight places together with 0x41, so the next one is
    // refused for lack of room and not for its id.
    for (unsigned char id = 0x50; id < 0x57; ++id) {
        more.emplace_back(new RecordingApp(id));
        EXPECT_EQ(stack.registerApplication(*more.back()), 0) << (int)id;
    }
    RecordingApp ninth(0x60);
    EXPECT_EQ(stack.registerApplication(ninth), (kerr_t)0x80000000);
    EXPECT_TRUE(stack.isAvailableApplication(0x41));
    EXPECT_FALSE(stack.isAvailableApplication(0x60));
}

TEST_F(CoreStackTest, OneFrameInFlightAndAnApplicationWithMoreStaysAtTheHead) {
    stack.setSubCpuAddr(0x30);
    RecordingApp a(0x40), b(0x41);
    ASSERT_EQ(stack.registerApplication(a), 0);
    ASSERT_EQ(stack.registerApplication(b), 0);
    // The true flag says that more output follows, which keeps this application at the head: its
    // second frame goes out before b's only one, although b is queued by then.
    a.queueOutput({0x14, 1}, true);
    a.queueOutput({0x14, 2}, false);
    b.queueOutput({0x10, 9});
    ASSERT_EQ(stack.sendTrigger(a), 0);
    ASSERT_EQ(stack.sendTrigger(b), 0);
    ASSERT_EQ(stack.sendTrigger(b), 0) << "already queued: not twice";
    EXPECT_EQ(takeSent(), AppBytes({0x30, 2, 0x40, 0x14, 1}));
    EXPECT_EQ(takeSent(), AppBytes({0x30, 2, 0x40, 0x14, 2}));
    EXPECT_EQ(takeSent(), AppBytes({0x30, 2, 0x41, 0x10, 9}));
    EXPECT_EQ(takeSent(), AppBytes());
    EXPECT_EQ(b.calls().size(), 1u);
}

TEST_F(CoreStackTest, ReceivedFramesReachTheirApplicationsAndTheVersionFrameNone) {
    RecordingApp sw(0x41), enc(0x42);
    ASSERT_EQ(stack.registerApplication(sw), 0);
    ASSERT_EQ(stack.registerApplication(enc), 0);
    // The first offer only makes the frame layer ask for input.
    offer(0x41, {0x10, 0x01});
    EXPECT_TRUE(offer(0x41, {0x10, 0x01}));
    // Id 0 carries the protocol version: the stack stores the 5 and passes it to no application.
    // The frame for 0x77, which nobody registered, is accepted too and reaches nobody.
    EXPECT_TRUE(offer(0x00, {0x05}));
    EXPECT_TRUE(offer(0x42, {}));
    EXPECT_TRUE(offer(0x42, {0x10, 0x03}));
    EXPECT_TRUE(offer(0x77, {0x01}));
    EXPECT_EQ(stack.protocolVersion(), 5);
    EXPECT_EQ(sw.inputs(), std::vector<AppBytes>({{0x10, 0x01}}));
    EXPECT_EQ(enc.inputs(), std::vector<AppBytes>({{0x10, 0x03}})) << "the empty frame reached nobody";
}

TEST_F(CoreStackTest, WhileAFrameWaitsToBeSentTheNextInputWaitsAndIsDeliveredAfterwards) {
    stack.setSubCpuAddr(0x30);
    RecordingApp sw(0x41);
    // With echo on, each input becomes an output, so delivering {1} fills the sub-port and creates
    // the busy state this test needs.
    sw.setEcho(true);
    ASSERT_EQ(stack.registerApplication(sw), 0);
    offer(0x41, {1});
    ASSERT_TRUE(offer(0x41, {1}));
    // Its echo is in the sub-port: the next frame cannot be handed over.
    EXPECT_TRUE(offer(0x41, {2})) << "read into the frame layer, kept there";
    EXPECT_FALSE(offer(0x41, {3})) << "refused while one waits";
    EXPECT_EQ(sw.inputs().size(), 1u);
    EXPECT_EQ(takeSent(), AppBytes({0x30, 1, 0x41, 1}));
    EXPECT_EQ(sw.inputs().size(), 2u) << "delivered on the send completion";
    EXPECT_EQ(takeSent(), AppBytes({0x30, 1, 0x41, 2}));
    // As at the start, the first offer just gets the layer to ask for input, which is why {3}
    // appears only once in the inputs.
    offer(0x41, {3});
    EXPECT_TRUE(offer(0x41, {3}));
    EXPECT_EQ(sw.inputs(), std::vector<AppBytes>({{1}, {2}, {3}}));
}

TEST_F(CoreStackTest, ExclusiveApplicationAloneSendsAndReceivesAndItsEndResetsTheOthers) {
    RecordingApp a(0x40), b(0x41);
    ASSERT_EQ(stack.registerApplication(a), 0);
    ASSERT_EQ(stack.registerApplication(b), 0);
    ASSERT_EQ(stack.setApplicationPending(a, true), 0);
    EXPECT_TRUE(stack.isApplicationPending());
    EXPECT_EQ(stack.setApplicationPending(b, true), (kerr_t)0x80000000);
    EXPECT_EQ(stack.sendTrigger(b), (kerr_t)0x80000000);
    offer(0x41, {1});
    // True means that the frame was taken from the sub-port, not that it was delivered.
    EXPECT_TRUE(offer(0x41, {1}));
    EXPECT_TRUE(b.inputs().empty()) << "dropped while another is exclusive";
    const int resets = b.countHook("reset(true)");
    // Only the holder can give up exclusive use: b's attempt is refused, and the reset of b
    // follows from a's own call.
    EXPECT_EQ(stack.setApplicationPending(b, false), (kerr_t)0x80000000);
    ASSERT_EQ(stack.setApplicationPending(a, false), 0);
    EXPECT_EQ(b.countHook("reset(true)"), resets + 1);
    EXPECT_FALSE(stack.isApplicationPending());
}

TEST_F(CoreStackTest, OnlyTheControlApplicationStoresVersionsAndAChangeResets) {
    PLIO::AppControl control;
    RecordingApp enc(0x42), other(0x43);
    ASSERT_EQ(stack.registerApplication(control), 0);
    ASSERT_EQ(stack.registerApplication(enc), 0);
    ASSERT_EQ(stack.registerApplication(other), 0);
    const int resets = enc.countHook("reset(true)");
    EXPECT_TRUE(stack.setApplicationVersion(0x42, 3, control));
    EXPECT_EQ(stack.applicationVersion(0x42), 3);
    EXPECT_EQ(enc.countHook("reset(true)"), resets + 1);
    // Storing the same version again succeeds without a reset. A caller other than the control
    // application is refused and the stored 3 stays; an id nobody registered is refused even when
    // the control application asks.
    EXPECT_TRUE(stack.setApplicationVersion(0x42, 3, control));
    EXPECT_EQ(enc.countHook("reset(true)"), resets + 1) << "unchanged: no reset";
    EXPECT_FALSE(stack.setApplicationVersion(0x42, 4, other));
    EXPECT_EQ(stack.applicationVersion(0x42), 3);
    EXPECT_FALSE(stack.setApplicationVersion(0x99, 1, control));
}
