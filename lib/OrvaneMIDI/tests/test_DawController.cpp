/*
 * Drives the DAW controller with raw MIDI packets, key messages, timer ticks and local events, and
 * checks what it does with them. Incoming bytes are converted to a command and handed to
 * onRecvStatus; the results are read back from the "ConsoleStatus" field, the meter pool or the
 * return code. Outgoing traffic is compared as bytes from the recording handler. The fixture
 * freezes the millisecond clock, so time moves just when a test advances it, and it initialises
 * the controller before reporting the store's status to it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneMIDI/OrvaneMIDIController/OrvaneDawController.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "OrvaneMIDI/tests/midi_recording_handler.h"
#include "OrvaneMIDI/tests/midi_store.h"
#include "OrvaneMIDI/tests/midi_test_bridge.h"
#include "TMS/AbstractMessage.h"
#include "TMS/tests/tms_test_util.h"
#include "oswrap/oswrap.h"

using miditest::LineBytes;
using ORVANE::OrvaneMidiCtrlCommand;

namespace {

// The DAW controller queues its packets for port 1.
class DawRecordingHandler : public miditest::RecordingHandler {
public:
    DawRecordingHandler() : RecordingHandler(1) {}
};

// Replaces the controller's lookup of facades by field number with the test's store: 15 is
// "ConsoleSetup", 17 "ConsoleStatus", and other numbers give null. It keeps a reference, so the
// store must outlive it.
class TestDawController : public ORVANE::OrvaneDawController {
public:
    explicit TestDawController(miditest::MidiStore& store) : m_Store(store) {}

protected:
    DeviceControl::IFacade* facadeOf(unsigned int field) const override {
        return field == 15 ? m_Store.facade("ConsoleSetup") : field == 17 ? m_Store.facade("ConsoleStatus") : nullptr;
    }

private:
    miditest::MidiStore& m_Store;
};

// Reads one byte of meter block 90 in the shared pool. 0xFF stands for a missing block and cannot
// be mistaken for the values expected here, which end at 127.
unsigned char dawMeter(unsigned int index) {
    const METERPOOL::MeterPool::MeterInfo* info = ORVANE::OrvaneMeterPool::getInstance().getMeterInfo(90);
    return info != nullptr ? info->getData(index) : 0xFF;
}

class DawControllerTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        oswrap_test_Freeze1ms(1);
        // A fixed start of 1000 makes the press and hold times below exact, whatever the speed of
        // the machine.
        oswrap_test_Set1msCount(1000);
        store.reset(new miditest::MidiStore());
        ASSERT_TRUE(store->ready());
        daw.reset(new TestDawController(*store));
        ASSERT_EQ(daw->onInitialize(nullptr, &handler), 0);
        ASSERT_EQ(daw->onChangeMMSStatus(), 0);
    }
    void TearDown() override {
        // The controller goes first, since it refers to the store; the clock is released once
        // neither is left.
        daw.reset();
        store.reset();
        oswrap_test_Freeze1ms(0);
        tmstest::TmsTest::TearDown();
    }
    // Splits the packet into status byte and data, so bytes must not be empty: {0xB0, 0x0C, 0x0E}
    // passes 0xB0 and two data bytes. The port is set by hand because the converter sees no port
    // in the bytes.
    kerr_t receive(const LineBytes& bytes) {
        OrvaneMidiCtrlCommand command;
        ORVANE::OrvaneMidiProtocolConvert_MIDI convert;
        EXPECT_TRUE(KLIB_SUCCEEDED(
            convert.convertPacketToCommand(command, bytes[0], bytes.data() + 1, (unsigned int)bytes.size() - 1)));
        command.port = 1;
        return daw->onRecvStatus(command);
    }
    // The index list needs one entry per path level. "DAWRemote/Track/Mute" has two slashes, so
    // depth is 3 and strip 2 gives {0, 2, 0}; "DAWRemote/OnLine" has depth 2 and ignores the
    // strip.
    KVariant status(const char* path, unsigned int strip = 0) {
        const unsigned int depth = (unsigned int)std::count(path, path + strlen(path), '/') + 1;
        std::vector<unsigned int> at(depth, 0);
        if (depth > 2) at[1] = strip;
        return store->read("ConsoleStatus", path, at);
    }
    kerr_t keyEvent(const char* operation, unsigned int channel, unsigned int state) {
        TMS::AbstractMessage message;
        EXPECT_EQ(message.initialize(TMS::MSG_TYPE_USER, 0), 0);
        (void)message.addData("CommandName", "DAW_EVENT");
        (void)message.addData("Operation", operation);
        (void)message.addData("Channel", channel);
        (void)message.addData("State", state);
        return daw->onReceiveMessage(message);
    }
    // Drops the ping's reply, so a later take() starts with the test's own packets.
    void goOnline() {
        ASSERT_EQ(receive({0x90, 0x00, 0x00}), 0);
        handler.take();
    }

    std::unique_ptr<miditest::MidiStore> store;
    DawRecordingHandler handler;
    std::unique_ptr<TestDawController> daw;
};

}  // namespace

TEST_F(DawControllerTest, APingBringsTheDawOnlineAndTwoSilentSecondsResetIt) {
    EXPECT_EQ(receive({0x90, 0x00, 0x00}), 0);
    EXPECT_EQ(status("DAWRemote/OnLine").toUInt32(), 1u);
    EXPECT_EQ(handler.take(), std::vector<LineBytes>({{0x90, 0x00, 0x7F}}));
    EXPECT_EQ(receive({0x90, 0x01, 0x00}), (kerr_t)0x80000000);
    // Set a play lamp, a mute and a meter away from their reset values first, so the checks after
    // the timeout can see the reset.
    ASSERT_EQ(receive({0xB0, 0x0C, 0x0E}), 0);
    ASSERT_EQ(receive({0xB0, 0x2C, 0x44}), 0);
    ASSERT_EQ(receive({0xB0, 0x0C, 0x02}), 0);
    ASSERT_EQ(receive({0xB0, 0x2C, 0x42}), 0);
    ASSERT_EQ(receive({0xA0, 0x02, 0x1C}), 0);
    EXPECT_EQ(dawMeter(5), 127);
    // The clock stands still here, so silence is measured in onTimer calls: 99 leave the DAW
    // online and the 100th takes it offline, which makes a tick 20 ms of the two seconds.
    for (int tick = 0; tick < 99; ++tick) (void)daw->onTimer(0, 1);
    EXPECT_TRUE(daw->online());
    (void)daw->onTimer(0, 1);
    EXPECT_FALSE(daw->online());
    EXPECT_EQ(status("DAWRemote/OnLine").toUInt32(), 0u);
    EXPECT_EQ(status("DAWRemote/Transport/Play").toUInt32(), 0u);
    // Mute rests at 1, not 0: its row is inverted, as the switch cases below show, and the 0x42
    // above had set it to 0.
    EXPECT_EQ(status("DAWRemote/Track/Mute", 2).toUInt32(), 1u);
    EXPECT_EQ(dawMeter(5), 0);
}

TEST_F(DawControllerTest, APortChangeNamesTheBridgesPortAsTheMidiControllerDoes) {
    // Both controllers and the thread's pump use the bridge's numbering, in
    // which the MIDI port is 1 and the DAW port 2 (F5 01, F5 02): the DAW
    // controller's "F5 port" of its own description would name the MIDI
    // port for the DAW's packets, so it sends port + 1 as well.
    EXPECT_EQ(daw->onPortChangeRequest(1), 0);
    EXPECT_EQ(daw->onPortChangeRequest(0), 0);
    EXPECT_EQ(daw->onPortChangeRequest(2), (kerr_t)0x80000000);
    // The refused request for port 2 has left no packet.
    EXPECT_EQ(handler.direct, std::vector<LineBytes>({{0xF5, 0x02}, {0xF5, 0x01}}));
}

// A switch takes two messages: 0x0C selects a zone, then 0x2C carries the port in its low digit
// and the state above it. In zone 0x0E, 0x44 switches port 4 on and 0x04 switches it off. Mute is
// stored inverted, so 0x42 gives 0 and 0x02 gives 1, while 0x64 stores 3 in the strip's Auto
// value.
TEST_F(DawControllerTest, SwitchStatesLandOnTheirRows) {
    const struct {
        LineBytes zone, port;
        const char* path;
        unsigned int strip, value;
    } cases[] = {
        {{0xB0, 0x0C, 0x0E}, {0xB0, 0x2C, 0x44}, "DAWRemote/Transport/Play", 0, 1},
        {{0xB0, 0x0C, 0x0E}, {0xB0, 0x2C, 0x04}, "DAWRemote/Transport/Play", 0, 0},
        {{0xB0, 0x0C, 0x02}, {0xB0, 0x2C, 0x42}, "DAWRemote/Track/Mute", 2, 0},
        {{0xB0, 0x0C, 0x02}, {0xB0, 0x2C, 0x02}, "DAWRemote/Track/Mute", 2, 1},
        {{0xB0, 0x0C, 0x03}, {0xB0, 0x2C, 0x64}, "DAWRemote/Track/Auto", 3, 3},
        {{0xB0, 0x0C, 0x18}, {0xB0, 0x2C, 0x42}, "DAWRemote/Auto/Read", 0, 1},
        {{0xB0, 0x0C, 0x0A}, {0xB0, 0x2C, 0x43}, "DAWRemote/Switch/BankUp", 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(receive(c.zone), 0);
        EXPECT_EQ(receive(c.port), 0);
        EXPECT_EQ(status(c.path, c.strip).toUInt32(), c.value) << c.path;
    }
    EXPECT_EQ(receive({0xB0, 0x0C, 0x09}), (kerr_t)0x80000000);  // no such zone
    // A port message that follows a refused zone is refused too.
    EXPECT_EQ(receive({0xB0, 0x2C, 0x41}), (kerr_t)0x80000000);
    // The zone itself exists and is accepted; the refusal comes with the port.
    EXPECT_EQ(receive({0xB0, 0x0C, 0x0F}), 0);
    EXPECT_EQ(receive({0xB0, 0x2C, 0x41}), (kerr_t)0x80000000);  // RTZ zone, port 1: no row
}

// A position arrives as a high part on 0x00 + strip and a low part on 0x20 + strip, and is stored
// when the low part comes. 0x40 * 128 + 0x48 = 8264, and 8264 / 16 = 516.5, stored as 517.
TEST_F(DawControllerTest, AFaderLowMustFollowItsHigh) {
    EXPECT_EQ(receive({0xB0, 0x03, 0x40}), 0);
    EXPECT_EQ(receive({0xB0, 0x23, 0x48}), 0);
    EXPECT_EQ(status("DAWRemote/Track/Fader", 3).toUInt32(), 517u);
    EXPECT_EQ(receive({0xB0, 0x03, 0x10}), 0);
    // Any message in between, here a zone select, breaks the pair. The low part still returns 0
    // but must not be stored: 0x10 with 0x48 would have given about 133 in place of 517.
    EXPECT_EQ(receive({0xB0, 0x0C, 0x00}), 0);
    EXPECT_EQ(receive({0xB0, 0x23, 0x48}), 0);
    EXPECT_EQ(status("DAWRemote/Track/Fader", 3).toUInt32(), 517u);
    EXPECT_EQ(receive({0xB0, 0x04, 0x10}), 0);
    EXPECT_EQ(receive({0xB0, 0x23, 0x00}), 0);  // another strip's low
    EXPECT_EQ(status("DAWRemote/Track/Fader", 3).toUInt32(), 517u);
}

// A meter message holds the strip, then side and level: strip 2 with 0x1C is the right side, index
// 2 * 2 + 1 = 5, and 0x05 the left, index 4. Strip 8 is refused and leaves the earlier 112 in
// place.
TEST_F(DawControllerTest, MetersNamesAndTheTimeDisplay) {
    const struct {
        LineBytes in;
        kerr_t result;
        unsigned int meter;
        unsigned char value;
    } meters[] = {
        {{0xA0, 0x02, 0x1C}, 0, 5, 127},
        {{0xA0, 0x02, 0x05}, 0, 4, 112},
        {{0xA0, 0x02, 0x25}, 0, 4, 112},
        {{0xA0, 0x08, 0x05}, (kerr_t)0x80000000, 4, 112},
        {{0xA0, 0x01, 0x0A}, 0, 2, 124},
    };
    for (const auto& m : meters) {
        EXPECT_EQ(receive(m.in), m.result);
        EXPECT_EQ(dawMeter(m.meter), m.value) << m.meter;
    }
    EXPECT_EQ(receive({0xF0, 0x00, 0x00, 0x66, 0x05, 0x00, 0x10, 0x02, 0x4B, 0x49, 0x43, 0x4B, 0xF7}), 0);
    EXPECT_STREQ(status("DAWRemote/Track/Name", 2).toString(), "KICK");
    // Names hold four characters; a fifth makes the whole message refused, and the old name stays.
    EXPECT_EQ(receive({0xF0, 0x00, 0x00, 0x66, 0x05, 0x00, 0x10, 0x02, 0x4B, 0x49, 0x43, 0x4B, 0x53, 0xF7}),
              (kerr_t)0x80000000);
    EXPECT_STREQ(status("DAWRemote/Track/Name", 2).toString(), "KICK");
    // Time digits come last character first, and 0x10 adds a point after the digit: 05, 04, 13
    // reads as "3.45".
    EXPECT_EQ(receive({0xF0, 0x00, 0x00, 0x66, 0x05, 0x00, 0x11, 0x05, 0x04, 0x13, 0xF7}), 0);
    EXPECT_STREQ(daw->timeText(), "3.45");
    EXPECT_STREQ(status("DAWRemote/TimeCode/Time").toString(), "3.45");
    // A shorter update overwrites the last characters only.
    EXPECT_EQ(receive({0xF0, 0x00, 0x00, 0x66, 0x05, 0x00, 0x11, 0x07, 0xF7}), 0);
    EXPECT_STREQ(daw->timeText(), "3.47");
    EXPECT_EQ(receive({0xF0, 0x00, 0x00, 0x66, 0x05, 0x00, 0x12, 0x07, 0xF7}), (kerr_t)0x80000000);
}

// Sent switches use 0x0F and 0x2F where received ones use 0x0C and 0x2C, with the same zones and
// ports. Mute is not inverted on this path: state 0 for strip 6 sends 0x02. The jog dial is a
// single message carrying its raw value.
TEST_F(DawControllerTest, KeyEventsBecomeSwitchMessages) {
    EXPECT_EQ(keyEvent("PLAY", 0, 1), 0);
    EXPECT_EQ(handler.take(), std::vector<LineBytes>({{0xB0, 0x0F, 0x0E}, {0xB0, 0x2F, 0x44}}));
    EXPECT_EQ(keyEvent("PLAY", 1, 1), (kerr_t)0x80000000);
    EXPECT_EQ(keyEvent("MUTE", 6, 0), 0);
    EXPECT_EQ(handler.take(), std::vector<LineBytes>({{0xB0, 0x0F, 0x06}, {0xB0, 0x2F, 0x02}}));
    EXPECT_EQ(keyEvent("JOG_DIAL", 0, 0x41), 0);
    EXPECT_EQ(handler.take(), std::vector<LineBytes>({{0xB0, 0x0D, 0x41}}));
    EXPECT_EQ(keyEvent("PAUSE", 0, 1), (kerr_t)0x80000000);
    EXPECT_EQ(keyEvent("MUTE", 8, 1), (kerr_t)0x80000000);
    EXPECT_EQ(keyEvent("MUTE", 0, 2), (kerr_t)0x80000000);
    // None of the refused events (unknown name, strip 8, state 2) queued half a pair.
    EXPECT_TRUE(handler.queued.empty());
}

// With SelectedFunction 1 the SEL key acts as the fader's touch. A release after 100 ms leaves
// touch on and the next short press ends it; a press held for 500 ms is momentary, so its release
// sends the off. Touch is port 0 of the strip's zone: 0x40 on, 0x00 off.
TEST_F(DawControllerTest, TheSelKeyLatchesTheFaderTouchOnAShortPress) {
    ASSERT_EQ(store->write("ConsoleSetup", "DAWRemote/SelectedFunction", {0, 0}, KVariant(1u)), 0);
    (void)daw->onChangeMMSParam();
    EXPECT_EQ(keyEvent("SEL", 4, 1), 0);
    EXPECT_EQ(keyEvent("SEL", 4, 0), 0);
    EXPECT_TRUE(handler.take().empty());  // offline
    goOnline();
    const std::vector<LineBytes> on = {{0xB0, 0x0F, 0x04}, {0xB0, 0x2F, 0x40}};
    const std::vector<LineBytes> off = {{0xB0, 0x0F, 0x04}, {0xB0, 0x2F, 0x00}};
    EXPECT_EQ(keyEvent("SEL", 4, 1), 0);
    oswrap_test_Advance1ms(100);
    EXPECT_EQ(keyEvent("SEL", 4, 0), 0);
    EXPECT_EQ(handler.take(), on);
    EXPECT_EQ(status("DAWRemote/Track/Touch", 4).toUInt32(), 1u);
    EXPECT_EQ(keyEvent("SEL", 4, 1), 0);
    EXPECT_EQ(keyEvent("SEL", 4, 0), 0);
    EXPECT_EQ(handler.take(), off);
    EXPECT_EQ(keyEvent("SEL", 4, 1), 0);
    EXPECT_EQ(handler.take(), on);
    oswrap_test_Advance1ms(500);
    EXPECT_EQ(keyEvent("SEL", 4, 0), 0);
    EXPECT_EQ(handler.take(), off);
    EXPECT_EQ(status("DAWRemote/Track/Touch", 4).toUInt32(), 0u);
}

TEST_F(DawControllerTest, AFaderMoveIsSentAtMostEvery50MsBetweenTouchOnAndOff) {
    goOnline();
    std::vector<LineBytes> sent;
    std::vector<unsigned int> sentAt;
    const unsigned int start = 1000;
    // The fader moves on each 10 ms pass, far faster than positions may go out. t runs along with
    // the frozen clock, so sentAt holds the milliseconds since the start.
    for (unsigned int t = 0; t <= 200; t += 10) {
        ASSERT_EQ(store->write("ConsoleStatus", "DAWRemote/Track/Fader", {0, 0, 0}, KVariant(100u + t)), 0);
        EXPECT_EQ(daw->onReceiveLocalEvent(ORVANE::DAW_EVENT_FADER_TX), 1);
        for (const LineBytes& b : handler.take()) {
            sent.push_back(b);
            sentAt.push_back(t);
        }
        oswrap_test_Advance1ms(10);
    }
    // The move has ended: the pass keeps reporting work until the touch-off.
    unsigned int t = 210;
    kerr_t r = 1;
    // Runs until the controller reports no more work; the 2000 ms bound ends the loop if that
    // never happens.
    for (; r == 1 && t < 2000; t += 10) {
        r = daw->onReceiveLocalEvent(ORVANE::DAW_EVENT_FADER_TX);
        for (const LineBytes& b : handler.take()) {
            sent.push_back(b);
            sentAt.push_back(t);
        }
        oswrap_test_Advance1ms(10);
    }
    (void)start;
    // Four packets are the touch-on and touch-off pairs, enough for the fixed indexes below to be
    // valid.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0], LineBytes({0xB0, 0x0F, 0x00}));
    EXPECT_EQ(sent[1], LineBytes({0xB0, 0x2F, 0x40}));
    EXPECT_EQ(sent[sent.size() - 2], LineBytes({0xB0, 0x0F, 0x00}));
    EXPECT_EQ(sent.back(), LineBytes({0xB0, 0x2F, 0x00}));
    // A position is a 0x00 message directly followed by a 0x20 one; touch messages carry 0x0F and
    // 0x2F and do not match. At 50 ms spacing, 0 to 200 ms has room for five.
    std::vector<unsigned int> positionTimes;
    for (size_t i = 0; i < sent.size(); ++i)
        if (sent[i][1] == 0x00 && i + 1 < sent.size() && sent[i + 1][1] == 0x20) positionTimes.push_back(sentAt[i]);
    ASSERT_GE(positionTimes.size(), 4u);
    for (size_t i = 1; i < positionTimes.size(); ++i) EXPECT_GE(positionTimes[i] - positionTimes[i - 1], 50u);
    // The last position went at 200 ms; touch off 500 ms after it.
    EXPECT_EQ(positionTimes.back(), 200u);
    EXPECT_EQ(sentAt.back(), 700u);
    // The DAW's echo within the hold is not written back... and after it, it is.
    EXPECT_EQ(receive({0xB0, 0x00, 0x01}), 0);
    EXPECT_EQ(receive({0xB0, 0x20, 0x00}), 0);
    // High 0x01 and low 0x00 make 128, and 128 / 16 = 8.
    EXPECT_EQ(status("DAWRemote/Track/Fader", 0).toUInt32(), 8u);
}
