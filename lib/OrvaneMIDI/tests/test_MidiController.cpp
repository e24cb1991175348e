/*
 * Exercises the MIDI controller's program changes, control changes, port and connection handling
 * and diagnostics against a real parameter store. The fixture writes the settings into the store
 * and start() then initialises the controller and lets it read them; later changes need a write
 * followed by onChangeMMSParam. Received packets go in through onRecvStatus and show up as scene
 * list calls or "Mixing" values. Transmission starts from midiProgramChangeTx, a scene message or
 * the control-change event, and is read from the recording handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Expression/LevelExpressions.h"
#include "OrvaneCore/tests/fake_scene_list.h"
#include "OrvaneMIDI/OrvaneMIDIController/OrvaneMidiController.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "OrvaneMIDI/tests/midi_recording_handler.h"
#include "OrvaneMIDI/tests/midi_store.h"
#include "OrvaneMIDI/tests/midi_test_bridge.h"
#include "TMS/AbstractMessage.h"
#include "TMS/tests/tms_test_util.h"

using miditest::LineBytes;
using ORVANE::OrvaneMidiCtrlCommand;

namespace {

using RecordingMidiHandler = miditest::RecordingHandler;

// One diagnostic answer, with its text copied so that it stays valid after the call.
struct DiagReply {
    int command;
    unsigned int sequence;
    int result;
    std::string text;
};

// The controller on the test's store, scene lists and diagnostics sink.
class TestMidiController : public ORVANE::OrvaneMidiController {
public:
    TestMidiController(miditest::MidiStore& store, orvanetest::FakeSceneList& a, orvanetest::FakeSceneList& b)
        : m_Store(store), m_A(a), m_B(b) {}
    kerr_t replyDiagCommandResult(int command, unsigned int sequence, DiagFramework::DiagResult result,
                                  const char* text) override {
        // A null text is kept as an empty string, since building a std::string from null is
        // undefined.
        replies.push_back({command, sequence, (int)result, text != nullptr ? text : ""});
        return 0;
    }
    std::vector<DiagReply> replies;

protected:
    // Maps the controller's field numbers to the store's names. An unlisted number gives null, so
    // a controller that starts reading another field needs a case here.
    DeviceControl::IFacade* facadeOf(unsigned int field) const override {
        switch (field) {
        case 0: return m_Store.facade("Mixing");
        case 3: return m_Store.facade("Setup");
        case 15: return m_Store.facade("ConsoleSetup");
        case 17: return m_Store.facade("ConsoleStatus");
        default: return nullptr;
        }
    }
    // Bank 0 is list A; any other number gives list B.
    MMSFUNC::ISceneList* sceneListOf(unsigned int bank) const override { return bank == 0 ? &m_A : &m_B; }

private:
    miditest::MidiStore& m_Store;
    orvanetest::FakeSceneList& m_A;
    orvanetest::FakeSceneList& m_B;
};

OrvaneMidiCtrlCommand received(const LineBytes& bytes) {
    OrvaneMidiCtrlCommand command;
    ORVANE::OrvaneMidiProtocolConvert_MIDI convert;
    EXPECT_TRUE(KLIB_SUCCEEDED(
        convert.convertPacketToCommand(command, bytes[0], bytes.data() + 1, (unsigned int)bytes.size() - 1)));
    return command;
}

// Computes the expected level of a fader position out of 1024 with the shared level expression,
// over -32768 to 1000, so the tests can speak in positions. Negative levels wrap in the unsigned
// result, which is why callers cast back to int before comparing.
unsigned int levelAt(unsigned int position) {
    Expression::LevelExpression expression;
    Expression::PrmAttribute attribute;
    attribute.minimum = KVariant(-32768);
    attribute.maximum = KVariant(1000);
    KVariant level;
    EXPECT_EQ(expression.fromRatio(level, position, 1024, attribute), 0);
    return (unsigned int)level.toInt32();
}

class MidiControllerTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        store.reset(new miditest::MidiStore());
        ASSERT_TRUE(store->ready());
        // The lists know one scene each. Recalls are recorded by file name, so "A03.scn" in calls
        // tells which list was asked.
        bankA.scenes["A03"] = {3, "A03.scn", false};
        bankB.scenes["B12"] = {12, "B12.scn", false};
        controller.reset(new TestMidiController(*store, bankA, bankB));
        // These defaults allow traffic both ways on channel 1, which is status nibble 0 (0xC0,
        // 0xB0), with multi, omni and bank modes off. Tests change just what they need.
        setup("MIDI/Port/Tx", {0, 0, 0}, KVariant("USB", 16));
        setup("MIDI/Port/Rx", {0, 0, 0}, KVariant("USB", 16));
        setup("MIDI/Channel/Tx", {0, 0, 0}, KVariant(1u));
        setup("MIDI/Channel/Rx", {0, 0, 0}, KVariant(1u));
        for (const char* flag : {"MIDI/ProgramChange/Tx", "MIDI/ProgramChange/Rx", "MIDI/ControlChange/Tx",
                                 "MIDI/ControlChange/Rx"})
            setup(flag, {0, 0, 0}, KVariant(1u));
        for (const char* flag : {"MIDI/ProgramChange/Mode/Type", "MIDI/ProgramChange/Mode/Omni",
                                 "MIDI/ProgramChange/Mode/Bank"})
            setup(flag, {0, 0, 0, 0}, KVariant(0u));
        // Program 5 of table 0 recalls "A03" on channel 1.
        program(0, 5, "A03");
    }
    void TearDown() override {
        // The controller holds references to the store and scene lists, so it is destroyed first.
        controller.reset();
        store.reset();
        tmstest::TmsTest::TearDown();
    }
    // The assertion leaves just this helper when it fails; the calling test runs on, marked as
    // failed.
    void setup(const char* path, std::vector<unsigned int> at, const KVariant& value) {
        ASSERT_EQ(store->write("Setup", path, at, value), 0) << path;
    }
    // Assigns a scene to one program. Tables count from 0: outside bank mode, table 3 belongs to
    // channel 4. The type and the scene number are separate settings, and both are written.
    void program(unsigned int table, unsigned int p, const char* scene) {
        setup("MIDI/ProgramChange/Bank/ProgramNumber/AssignedType", {0, 0, table, p, 0}, KVariant(1u));
        setup("MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", {0, 0, table, p, 0}, KVariant(scene, 16));
    }
    // Assigns control change n. The last index selects the parameter: 0 the function, 1 the
    // section, 2 the channel.
    void event(unsigned int n, const char* function, const char* section, const char* channel) {
        setup("MIDI/ControlChange/Event/Param", {0, 0, n, 0}, KVariant(function, 31));
        setup("MIDI/ControlChange/Event/Param", {0, 0, n, 1}, KVariant(section, 31));
        setup("MIDI/ControlChange/Event/Param", {0, 0, n, 2}, KVariant(channel, 31));
    }
    // Initialises with the handler and reads the settings, as the thread
    // does once the store is ready.
    void start() {
        ASSERT_EQ(controller->onInitialize(nullptr, &handler), 0);
        // Initialising queues one F9, the connection query. It is removed so that tests compare
        // their own packets alone.
        ASSERT_EQ(handler.queued, std::vector<LineBytes>({{0xF9}}));
        handler.queued.clear();
        ASSERT_EQ(controller->onChangeMMSStatus(), 0);
        // Filling the store has left change records behind. Without clearing them, the first
        // refresh or transmit would also see the fixture's own writes.
        store->clearChanges("Mixing");
        store->clearChanges("Setup");
    }
    kerr_t receive(const LineBytes& bytes) { return controller->onRecvStatus(received(bytes)); }

    std::unique_ptr<miditest::MidiStore> store;
    orvanetest::FakeSceneList bankA, bankB;
    RecordingMidiHandler handler;
    std::unique_ptr<TestMidiController> controller;
};

}  // namespace

// Program 5 arrives on channel 1 and recalls "A03" with factor 192. That factor marks a recall
// made by MIDI: sending it back would return the program change to its source, so nothing is
// queued, although "A03" is assigned on the transmit channel.
TEST_F(MidiControllerTest, AProgramChangeRecallsItsSceneWithTheMidiFactorAndIsNotEchoed) {
    program(1, 5, "B12");
    start();
    EXPECT_EQ(receive({0xC0, 0x05}), 0);
    EXPECT_EQ(bankA.calls, std::vector<std::string>({"recall A03.scn 192"}));
    // The recall it made comes back through the sender with its factor.
    EXPECT_EQ(ORVANE::midiProgramChangeTx("A03", 192), 0);
    EXPECT_TRUE(handler.queued.empty());
    // Channel 2 is accepted without effect while omni is off. With omni on, the message's own
    // channel picks the table, so table 1 gives "B12".
    EXPECT_EQ(receive({0xC1, 0x05}), 0);
    EXPECT_EQ(bankB.calls.size(), 0u);
    setup("MIDI/ProgramChange/Mode/Omni", {0, 0, 0, 0}, KVariant(1u));
    (void)controller->onChangeMMSParam();
    EXPECT_EQ(receive({0xC1, 0x05}), 0);
    EXPECT_EQ(bankB.calls, std::vector<std::string>({"recall B12.scn 192"}));
}

// In bank mode the table comes from bank select, 0x00 being the MSB and 0x20 the LSB, and not from
// the channel. The recall counts in the steps are cumulative. The LSB survives a blocking MSB:
// after MSB 1 and then 0, program 7 recalls from table 3 again with no new LSB.
TEST_F(MidiControllerTest, BankSelectChoosesTheTableAndBlocksOutsideItsRange) {
    setup("MIDI/ProgramChange/Mode/Bank", {0, 0, 0, 0}, KVariant(1u));
    program(3, 7, "A03");
    start();
    const struct {
        LineBytes in;
        size_t recalls;
    } steps[] = {
        {{0xC0, 0x07}, 0},        // no bank select yet
        {{0xB0, 0x00, 0x00}, 0},
        {{0xB0, 0x20, 0x03}, 0},
        {{0xC0, 0x07}, 1},
        {{0xB0, 0x00, 0x01}, 1},
        {{0xC0, 0x07}, 1},        // MSB 1 blocks
        {{0xB0, 0x00, 0x00}, 1},
        {{0xC0, 0x07}, 2},
        {{0xB0, 0x20, 0x10}, 2},
        {{0xC0, 0x07}, 2},        // LSB 16 disables
        {{0xB0, 0x20, 0x03}, 2},
        {{0xC0, 0x07}, 3},
    };
    int at = 0;
    for (const auto& step : steps) {
        EXPECT_EQ(receive(step.in), 0) << at;
        EXPECT_EQ(bankA.calls.size(), step.recalls) << at;
        ++at;
    }
    // With control-change reception off, bank select is not seen either.
    setup("MIDI/ControlChange/Rx", {0, 0, 0}, KVariant(0u));
    (void)controller->onChangeMMSParam();
    // LSB 16 would disable recalls if it were seen. Ignored, it leaves table 3 chosen, and the
    // fourth recall proves that.
    EXPECT_EQ(receive({0xB0, 0x20, 0x10}), 0);
    EXPECT_EQ(receive({0xC0, 0x07}), 0);
    EXPECT_EQ(bankA.calls.size(), 4u);
}

// "B12" sits in tables 3, 4 and 5. Bank mode sends from the lowest table that holds it, as MSB 0,
// LSB 3 and program 9 on the transmit channel. Multi mode sends one program change per table, on
// the table's own channel. Single mode looks just in the transmit channel's table: channel 4 finds
// program 9 in table 3, and channel 3 finds nothing.
TEST_F(MidiControllerTest, ARecallTransmitsTheProgramChangeOfItsMode) {
    program(3, 9, "B12");
    const struct {
        unsigned int multi, bank, channel;
        std::vector<LineBytes> sent;
    } cases[] = {
        {0, 1, 2, {{0xB1, 0x00, 0x00}, {0xB1, 0x20, 0x03}, {0xC1, 0x09}}},
        {1, 0, 1, {{0xC3, 0x09}, {0xC4, 0x22}, {0xC5, 0x11}}},
        {0, 0, 4, {{0xC3, 0x09}}},
        {0, 0, 6, {{0xC5, 0x11}}},
        {0, 0, 3, {}},
    };
    program(5, 0x11, "B12");
    program(4, 0x22, "B12");
    program(4, 0x23, "B12");  // the lowest program of a table is sent
    start();
    for (const auto& c : cases) {
        setup("MIDI/ProgramChange/Mode/Type", {0, 0, 0, 0}, KVariant(c.multi));
        setup("MIDI/ProgramChange/Mode/Bank", {0, 0, 0, 0}, KVariant(c.bank));
        setup("MIDI/Channel/Tx", {0, 0, 0}, KVariant(c.channel));
        (void)controller->onChangeMMSParam();
        // The handler gathers packets across cases, so each case starts from an empty queue.
        handler.queued.clear();
        EXPECT_EQ(ORVANE::midiProgramChangeTx("B12", 0), 0);
        EXPECT_EQ(handler.queued, c.sent) << c.multi << c.bank << c.channel;
    }
    setup("MIDI/Port/Tx", {0, 0, 0}, KVariant("Off", 16));
    (void)controller->onChangeMMSParam();
    handler.queued.clear();
    EXPECT_EQ(ORVANE::midiProgramChangeTx("B12", 0), 0);
    EXPECT_TRUE(handler.queued.empty());
}

// Controls 7 and 39 (0x27) are the high and low halves of one fader. The high half acts at once:
// 0x40 * 8 = 512. The low half adds its top three bits: 0x70 / 16 = 7, which makes 519. "CH 3" is
// index 2 in the store and "MIX 2" index 1.
TEST_F(MidiControllerTest, ControlChangesWriteFaderLevelsAndOnSwitches) {
    event(7, "Fader H", "Input", "CH 3");
    event(39, "Fader L", "Input", "CH 3");
    event(20, "CH ON", "Output", "MIX 2");
    start();
    EXPECT_EQ(receive({0xB0, 0x07, 0x40}), 0);
    EXPECT_EQ(controller->fadePosition(0, 2), 512u);
    EXPECT_EQ(store->read("Mixing", "InputChannel/Fader/Level", {2, 0, 0}).toInt32(), (int)levelAt(512));
    EXPECT_EQ(receive({0xB0, 0x27, 0x70}), 0);
    EXPECT_EQ(controller->fadePosition(0, 2), 519u);
    EXPECT_EQ(store->read("Mixing", "InputChannel/Fader/Level", {2, 0, 0}).toInt32(), (int)levelAt(519));
    // The switch turns at the middle of the range: 0x40 is on, 0x3F is off.
    EXPECT_EQ(receive({0xB0, 0x14, 0x40}), 0);
    EXPECT_EQ(store->read("Mixing", "Mix/Fader/On", {1, 0, 0}).toUInt32(), 1u);
    EXPECT_EQ(receive({0xB0, 0x14, 0x3F}), 0);
    EXPECT_EQ(store->read("Mixing", "Mix/Fader/On", {1, 0, 0}).toUInt32(), 0u);
    // Another channel than the receive channel is not ours.
    EXPECT_EQ(receive({0xB1, 0x14, 0x40}), 0);
    EXPECT_EQ(store->read("Mixing", "Mix/Fader/On", {1, 0, 0}).toUInt32(), 0u);
}

TEST_F(MidiControllerTest, AChannelBeyondItsRowIsRefused) {
    // The row table is the family's ("ST IN" rows hold two stereo inputs,
    // index 2 the left half of the second); this console's store has one
    // stereo input pair, so "ST IN 2" is a channel it lacks and is left
    // unassigned like "ST IN 3", not written and refused at every message.
    const struct {
        const char* function;
        const char* section;
        const char* channel;
    } cases[] = {
        {"Fader H", "Input", "CH 99"}, {"Fader H", "Input", "ST IN 3"}, {"CH ON", "Output", "MIX 7"},
        {"Fader L", "Output", "STEREO 2"}, {"CH ON", "Input", "CH 17"}, {"Fader H", "Input", "ST IN 2"},
    };
    for (unsigned int i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        event(10 + i, cases[i].function, cases[i].section, cases[i].channel);
    start();
    // The refusal happens once per assignment, while start() reads the settings, and not at each
    // message.
    EXPECT_EQ(m_log.count("out of range, event ignored"), (int)(sizeof cases / sizeof cases[0]));
    // Empties the change records, so that one found after the messages could only come from them.
    store->clearChanges("Mixing");
    for (unsigned int i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(receive({0xB0, (unsigned char)(10 + i), 0x7F}), 0);
    unsigned int fast[8] = {}, channel[8] = {}, levels = 0;
    // Nothing was written.
    EXPECT_LT(
        store->facade("Mixing")->getChangedPrmAddrFast(fast, channel, &levels, 8, nullptr, nullptr, nullptr, 0, 1), 0);
}

// Writes straight into the store stand for changes made by another thread, and the event makes the
// controller collect them. Position 519 is 64 * 8 + 7, sent as 0x40 and 7 * 16 = 0x70. The top
// position 1023 is sent as full scale, 0x7F in both halves.
TEST_F(MidiControllerTest, AChangedFaderTransmitsItsControlChanges) {
    event(7, "Fader H", "Input", "CH 3");
    event(39, "Fader L", "Input", "CH 3");
    event(20, "CH ON", "Output", "MIX 2");
    start();
    ASSERT_EQ(store->write("Mixing", "InputChannel/Fader/Level", {2, 0, 0}, KVariant((int)levelAt(1023))), 0);
    ASSERT_EQ(store->write("Mixing", "Mix/Fader/On", {1, 0, 0}, KVariant(0u)), 0);
    // Another channel's change sends nothing.
    ASSERT_EQ(store->write("Mixing", "InputChannel/Fader/Level", {4, 0, 0}, KVariant((int)levelAt(700))), 0);
    (void)controller->onReceiveLocalEvent(ORVANE::MIDI_EVENT_CC_TX);
    // One fader change yields its high and low halves in that order, ahead of the switch that was
    // written after it. Input 5, written last, has no event assigned.
    EXPECT_EQ(handler.queued, std::vector<LineBytes>({{0xB0, 0x07, 0x7F}, {0xB0, 0x27, 0x7F}, {0xB0, 0x14, 0x00}}));
    handler.queued.clear();
    ASSERT_EQ(store->write("Mixing", "InputChannel/Fader/Level", {2, 0, 0}, KVariant((int)levelAt(519))), 0);
    (void)controller->onReceiveLocalEvent(ORVANE::MIDI_EVENT_CC_TX);
    EXPECT_EQ(handler.queued, std::vector<LineBytes>({{0xB0, 0x07, 0x40}, {0xB0, 0x27, 0x70}}));
    handler.queued.clear();
    setup("MIDI/ControlChange/Tx", {0, 0, 0}, KVariant(0u));
    (void)controller->onChangeMMSParam();
    ASSERT_EQ(store->write("Mixing", "Mix/Fader/On", {1, 0, 0}, KVariant(1u)), 0);
    // The change is there to be sent, but with transmission off the pass returns 0 and queues
    // nothing.
    EXPECT_EQ(controller->onReceiveLocalEvent(ORVANE::MIDI_EVENT_CC_TX), 0);
    EXPECT_TRUE(handler.queued.empty());
}

// F9 01 reports a connected bridge, F9 00 a disconnected one. Losing the connection sets both
// ports back to 0, transmit first; gaining it changes no port.
TEST_F(MidiControllerTest, TheConnectedStateAndPortRequests) {
    start();
    EXPECT_EQ(receive({0xF9, 0x01}), 0);
    EXPECT_EQ(controller->connectedState(), 1);
    EXPECT_TRUE(handler.portChanges.empty());
    EXPECT_EQ(receive({0xF9, 0x00}), 0);
    EXPECT_EQ(controller->connectedState(), 0);
    EXPECT_EQ(handler.portChanges, std::vector<std::string>({"tx0", "rx0"}));
    EXPECT_EQ(receive({0xF9, 0x05}), 0);  // a fault, ignored
    // The unknown state 5 is logged as a break and leaves the last known state alone.
    EXPECT_EQ(controller->connectedState(), 0);
    EXPECT_EQ(m_log.breaks().empty(), false);
    EXPECT_EQ(controller->onPortChangeRequest(1), 0);
    EXPECT_EQ(controller->onPortChangeRequest(2), (kerr_t)0x80000000);
    // Port 1 goes out as 2, since the bridge counts from 1; the refused port 2 sends nothing.
    EXPECT_EQ(handler.direct, std::vector<LineBytes>({{0xF5, 0x02}}));
}

// Request 28 queues an F9 query and then waits on timer steps of 20 ms for the answer. The reply
// repeats the request's sequence number, so several requests can be told apart. Its result is 1
// for success, 0 for failure and 2 for not processed.
TEST_F(MidiControllerTest, TheUsbToHostDiagnosticWaitsOneSecondForTheBridge) {
    start();
    (void)controller->onChangeSystemInfo(2);
    EXPECT_EQ(controller->onReceiveMessageDiagRequest(28, 7), 0);
    EXPECT_EQ(handler.queued, std::vector<LineBytes>({{0xF9}}));
    (void)controller->onTimer(0, 1);
    EXPECT_EQ(receive({0xF9, 0x01}), 0);
    (void)controller->onTimer(0, 1);
    (void)controller->onTimer(0, 1);
    // Exactly one reply: the step after the answer must not send it again.
    ASSERT_EQ(controller->replies.size(), 1u);
    EXPECT_EQ(controller->replies[0].command, 28);
    EXPECT_EQ(controller->replies[0].sequence, 7u);
    EXPECT_EQ(controller->replies[0].result, 1);
    EXPECT_EQ(controller->replies[0].text, "USB CONNECTED");
    // Unanswered: 50 steps, then the failure.
    EXPECT_EQ(controller->onReceiveMessageDiagRequest(28, 8), 0);
    // After 49 of the 50 steps the request is still open, so the count stays at one.
    for (int step = 0; step < 49; ++step) (void)controller->onTimer(0, 1);
    EXPECT_EQ(controller->replies.size(), 1u);
    // A second request meanwhile is answered at once as not processed.
    EXPECT_EQ(controller->onReceiveMessageDiagRequest(23, 9), 0);
    ASSERT_EQ(controller->replies.size(), 2u);
    EXPECT_EQ(controller->replies[1].result, 2);
    (void)controller->onTimer(0, 1);
    (void)controller->onTimer(0, 1);
    ASSERT_EQ(controller->replies.size(), 3u);
    EXPECT_EQ(controller->replies[2].sequence, 8u);
    EXPECT_EQ(controller->replies[2].result, 0);
    EXPECT_EQ(controller->replies[2].text, "DIAG_CMDID_USB_TO_HOST Unknown Result");
}

// The message names the scene by number, and factor 0 marks a recall that did not come from MIDI,
// so it is sent. "B12" is program 9 of table 0, which gives C0 09 on channel 1.
TEST_F(MidiControllerTest, ASceneRecallMessageTransmitsInNormalRunModeOnly) {
    program(0, 9, "B12");
    start();
    TMS::AbstractMessage message;
    ASSERT_EQ(message.initialize(TMS::MSG_TYPE_USER, 0), 0);
    (void)message.addData("CommandName", "Scene");
    (void)message.addData("Operation", "Recall");
    (void)message.addData("Status", "Start");
    (void)message.addData("NumberString", "B12");
    (void)message.addData("Factor", 0u);
    EXPECT_EQ(controller->onReceiveMessage(message), 0);
    EXPECT_EQ(handler.queued, std::vector<LineBytes>({{0xC0, 0x09}}));
    (void)controller->onChangeSystemInfo(2);
    // After system info 2 the same message is still accepted with 0, but the queue keeps its
    // single packet.
    EXPECT_EQ(controller->onReceiveMessage(message), 0);
    EXPECT_EQ(handler.queued.size(), 1u);
}

// "DeviceControl" sends while the MIDI thread refreshes the settings.
TEST_F(MidiControllerTest, TheSenderAndTheSettingsRefreshShareTheLock) {
    // "A03" is a program of both channels the refresh switches between, so
    // every send has something to queue whichever it meets.
    program(1, 5, "A03");
    // Setup is finished before the second thread exists, so the two compete over sends and
    // refreshes alone.
    start();
    std::atomic<bool> done{false};
    std::thread recalls([&] {
        for (int i = 0; i < 200; ++i) (void)ORVANE::midiProgramChangeTx("A03", 0);
        done = true;
    });
    // Ends with the sender or after 200 rounds. The channel alternates between 1 and 2, so a send
    // queues C0 05 or C1 05, depending on which setting it meets.
    for (int i = 0; !done && i < 200; ++i) {
        setup("MIDI/Channel/Tx", {0, 0, 0}, KVariant((unsigned int)(1 + i % 2)));
        (void)controller->onChangeMMSParam();
    }
    // The handler has no lock of its own, so its queue is read after the sender has ended; the
    // join also keeps the controller alive for as long as the thread calls it.
    recalls.join();
    EXPECT_FALSE(handler.queued.empty());
}
