#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "OrvaneMIDI/OrvaneMIDIThread/OrvaneMidiThread.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneMIDI/tests/midi_store.h"
#include "OrvaneMIDI/tests/midi_test_bridge.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "TMS/AbstractMessage.h"
#include "TMS/tests/tms_test_util.h"
#include "UI/PLIO/ComPort/CommPortMac.h"

using miditest::LineBytes;

namespace {

// Counts the received commands it routes.
class CountingMidiThread : public tmstest::RunsInThread<ORVANE::OrvaneMidiThread> {
public:
    // Stopped before this part of it goes.
    ~CountingMidiThread() override { (void)release(); }
    kerr_t onRecvCallback(const ORVANE::OrvaneMidiCtrlCommand& command) override {
        const kerr_t r = OrvaneMidiThread::onRecvCallback(command);
        ++m_Routed;
        return r;
    }
    int countRecvCallbacks() const { return m_Routed.load(); }
    void storeReady() {
        runInThread([this] { (void)onChangeMMSStatus(1); });
    }
    void paramChanged() {
        runInThread([this] { (void)onChangeMMSParam(); });
    }
    // Whether the thread's facade still sees a change of the field.
    bool fieldMarked(unsigned int field) {
        bool marked = false;
        runInThread([&] {
            auto* c = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&facades());
            marked = c != nullptr && c->isFacadeChanged(field, false);
        });
        return marked;
    }

private:
    std::atomic<int> m_Routed{0};
};

// "MIDI" on a pty bridge, without a parameter store: the controllers answer
// and send what needs no settings.
class MidiThreadTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        // The thread's facades come from the fields of `store`.
        ASSERT_TRUE(store.ready());
        ASSERT_EQ(broker.initialize(brokerMutex, nullptr), 0);
        for (const char* name : kFields)
            ASSERT_EQ(broker.registerMmsInstance(store.field(name), name,
                                                 DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0),
                      0);
        previousBroker = ORVANE::setMMSInstanceBroker(&broker);
        ORVANE::OrvaneFacadeCollectionFactory::install();
        ASSERT_TRUE(bridge.ok());
        ASSERT_EQ(COMM::setCommPortDevice(3, bridge.path().c_str()), 0);
        panel.reset(new tmstest::RecordingThread());
        ASSERT_EQ(panel->initializeAs("Panel"), 0);
        ASSERT_EQ(panel->start(tmstest::none()), 0);
        midi.reset(new CountingMidiThread());
        ASSERT_EQ(midi->initialize("MIDI", 0, 0, 20000, 20000, 100, 100, tmstest::none()), 0);
        ASSERT_EQ(midi->start(tmstest::none()), 0);
    }
    void TearDown() override {
        midi.reset();
        panel.reset();
        (void)COMM::setCommPortDevice(3, nullptr);
        ORVANE::OrvaneFacadeCollectionFactory::install(false);
        (void)ORVANE::setMMSInstanceBroker(previousBroker);
        for (const char* name : kFields) {
            MMS::IField* field = nullptr;
            (void)broker.unregisterMmsInstance(&field, name);
        }
        tmstest::TmsTest::TearDown();
    }
    void dawKey(const char* operation) {
        panel->runInThread([operation] {
            TMS::AbstractMessage m;
            ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 0), 0);
            (void)m.addData("CommandName", "DAW_EVENT");
            (void)m.addData("Operation", operation);
            (void)m.addData("Channel", 0u);
            (void)m.addData("State", 1u);
            ASSERT_EQ(m.send("MIDI"), 0);
        });
    }
    bool lineCarries(const LineBytes& bytes) {
        return tmstest::waitFor([&] { return bridge.received() == bytes; });
    }

    static constexpr const char* kFields[] = {"Mixing", "Setup", "ConsoleSetup", "ConsoleStatus"};
    miditest::MidiStore store;
    DeviceControl::MMSMutex brokerMutex;
    DeviceControl::MMSInstanceBroker broker;
    DeviceControl::MMSInstanceBroker* previousBroker = nullptr;
    miditest::MidiBridge bridge;
    std::unique_ptr<tmstest::RecordingThread> panel;
    std::unique_ptr<CountingMidiThread> midi;
};

}  // namespace

TEST_F(MidiThreadTest, EachPortsPacketsFollowTheirPortMark) {
    // The connected-state request of the start goes on port 0, already set.
    ASSERT_TRUE(lineCarries({0xF9}));
    dawKey("PLAY");
    EXPECT_TRUE(lineCarries({0xF9, 0xF5, 0x02, 0xB0, 0x0F, 0x0E, 0xB0, 0x2F, 0x44}));
    // A connected-state answer on port 0 wants nothing back; a DAW ping on
    // port 1 is answered there, and the same bytes on port 0 are not.
    bridge.send({0xF9, 0x01, 0x90, 0x00, 0x00});
    bridge.send({0xF5, 0x02, 0x90, 0x00, 0x00});
    const LineBytes answered = {0xF9, 0xF5, 0x02, 0xB0, 0x0F, 0x0E, 0xB0, 0x2F, 0x44, 0x90, 0x00, 0x7F};
    EXPECT_TRUE(lineCarries(answered));
    // The host went away: both ports are back at 0, so the next DAW packet
    // is marked again.
    bridge.send({0xF9, 0x00});
    ASSERT_TRUE(tmstest::waitFor([&] { return midi->countRecvCallbacks() >= 5; }));
    dawKey("STOP");
    LineBytes marked = answered;
    marked.insert(marked.end(), {0xF5, 0x02, 0xB0, 0x0F, 0x0E, 0xB0, 0x2F, 0x43});
    EXPECT_TRUE(lineCarries(marked));
}

TEST_F(MidiThreadTest, AChangeNoPassFollowsIsTakenOnceByItsFieldsPass) {
    midi->storeReady();
    struct Case {
        unsigned int field;
        const char* name;
        const char* path;
        std::vector<unsigned int> channels;
        KVariant value;
    } cases[] = {
        // The control-change rows do not follow a channel's input patch.
        {ORVANE::MIDI_FIELD_MIXING, "Mixing", "InputChannel/Patch/Source", {2, 0, 0}, KVariant(5u)},
        {ORVANE::MIDI_FIELD_MIXING, "Mixing", "InputChannel/Fader/Level", {2, 0, 0}, KVariant(-1000)},
        {ORVANE::DAW_FIELD_CONSOLE_SETUP, "ConsoleSetup", "DAWRemote/DAWMode", {0, 0}, KVariant(1u)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(store.write(c.name, c.path, c.channels, c.value), 0) << c.path;
        EXPECT_TRUE(midi->fieldMarked(c.field)) << c.path;
        midi->paramChanged();
        // Mixing's pass runs on the event the change raised.
        EXPECT_TRUE(tmstest::waitFor([&] { return !midi->fieldMarked(c.field); }))
            << c.path << ": the field stays changed and starts its pass at every change event";
    }
}
