// A link that ends before its synchronisation completes gives the editor its
// memories back from the copy kept aside. What the user does while that
// happens must not be lost to it, nor see it half done: an edit made meanwhile
// lands on the memories put back, and a new link waits for them and sends them
// whole.
//
// The put-back is held half done (RV8_TEST_HOLD_AT) while the edit or the
// connect is made; the console is stopped at its handshake and killed, so the
// editor's synchronisation never completes. A link that ends before device
// control has set the memories aside for it gets nothing cleared at all
// (device control held before it takes up the request).
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <future>

#include "OrvaneMIDI/tests/midi_test_bridge.h"
#include "online_rig.h"

using namespace onlinetest;

namespace {

const char kPutBackDone[] = "the memories kept aside are back";

// One side's own memories (kept in own0), one of its threads held at a hold
// point until the file at hold is removed, and the console perhaps stopped
// at one of its stop points. The editor's side unless onConsole.
struct HeldSide {
    explicit HeldSide(bool console = false) : onConsole(console) {}
    OnlineRig rig;
    const bool onConsole;
    ProgramProcess& side() { return onConsole ? (ProgramProcess&)rig.console : (ProgramProcess&)rig.editor; }
    const std::string hold = onConsole ? rig.console.dataFolder("side-held") : rig.editor.dataFolder("side-held");
    Snapshot own0;
    // Run once both programs are up, before anything is stored.
    std::function<void()> setUp;

    void start(const char* holdAt, const char* consoleStopAt) {
        if (consoleStopAt != nullptr) rig.console.setEnv("RV8_TEST_STOP_AT", consoleStopAt);
        side().holdAt(holdAt, hold);
        ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
        if (setUp) setUp();
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_EQ(rig.editor.ask("store-scene A03 Ed"), "OK");
        ASSERT_EQ(rig.editor.ask("channel-name 0 Ed-0"), "OK");
        ASSERT_EQ(rig.editor.ask("level 0 -2000"), "OK");
        ASSERT_EQ(rig.console.ask("level 0 -1000"), "OK");
        if (onConsole) ASSERT_EQ(rig.console.ask("store-scene A04 Con"), "OK");
        // Setting them aside writes the backups first.
        ASSERT_TRUE(waitUntil([&] { return scenesIn(rig.editor.ask("scenes A")) == 1 &&
                                           scenesIn(rig.console.ask("scenes A")) == (onConsole ? 1u : 0u); },
                              20000));
        own0 = onConsole ? rig.consoleNow() : rig.editorNow();
    }
    bool held() {
        return waitUntil([&] { return access(hold.c_str(), F_OK) == 0; }, 20000);
    }

    // A link that overwrites this side's memories, dropped half way (the
    // other side killed once the console has prepared), with the put-back
    // held once its files are back.
    void dropLink() {
        start("putback", "handshake");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(rig.connect(onConsole ? "ClientToServer" : "ServerToClient"));
        ASSERT_TRUE(rig.console.waitStopped(30000)) << rig.editor.log() << rig.console.log();
        if (onConsole) {
            rig.editor.killNow();
            rig.console.resume();
        } else {
            rig.console.killNow();
        }
        ASSERT_TRUE(held()) << rig.editor.sysinfo("EditorState") << "\n" << side().log();
    }
};

bool logged(const ProgramProcess& side, const char* line) { return side.log().find(line) != std::string::npos; }

// The user's edit on the side whose memories are being put back: on the
// editor its GUI, on the console its own screen (both through the hook,
// which answers from that thread, so the edit is answered once written), or
// a control change from a computer on the console's USB-to-host MIDI line
// (this test is that line's bridge).
struct EditCase {
    const char* name;
    bool onConsole;
    bool byMidi;
};

void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class EditDuringPutBack : public ::testing::TestWithParam<EditCase> {};

// Control change 7 of MIDI channel 1 moves input channel 1's fader, on both
// sides alike (whichever side's settings the console holds when the change
// comes). Answers the hook's reading of the level it sets.
std::string mapFaderToControlChange(OnlineRig& rig, miditest::MidiBridge& line, const miditest::LineBytes& change) {
    const char* const settings[] = {"/Setup/MIDI:0/Port:0/Rx:0 USB", "/Setup/MIDI:0/Channel:0/Rx:0 1",
                                    "/Setup/MIDI:0/ControlChange:0/Rx:0 1",
                                    "/Setup/MIDI:0/ControlChange:0/Event:7/Param:0 Fader H",
                                    "/Setup/MIDI:0/ControlChange:0/Event:7/Param:1 Input",
                                    "/Setup/MIDI:0/ControlChange:0/Event:7/Param:2 CH 1"};
    for (ProgramProcess* side : {(ProgramProcess*)&rig.console, (ProgramProcess*)&rig.editor})
        for (const char* setting : settings) EXPECT_EQ(side->ask(std::string("set ") + setting), "OK") << setting;
    const std::string before = rig.console.ask("level 0");
    std::string moved;
    line.send(change);
    EXPECT_TRUE(waitUntil([&] { return (moved = rig.console.ask("level 0")) != before; }, 20000))
        << "the control change never moved the fader\n" << rig.console.log();
    return moved;
}

void editDuringPutBack(const EditCase& c) {
    HeldSide held(c.onConsole);
    miditest::MidiBridge line;
    const miditest::LineBytes change = {0xB0, 0x07, 0x60};
    std::string midiLevel;
    if (c.byMidi) {
        ASSERT_TRUE(line.ok());
        held.rig.console.addSetting("UseMIDI = 1");
        held.rig.console.addSetting("CommPortDevice3 = " + line.path());
        held.setUp = [&] { midiLevel = mapFaderToControlChange(held.rig, line, change); };
    }
    held.dropLink();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ProgramProcess& side = held.side();
    const Snapshot& own0 = held.own0;
    const size_t logBefore = side.log().size();
    const auto waits = [&] { return side.log().find("writes wait for the memories", logBefore) != std::string::npos; };

    std::string expected = "OK -700";
    if (c.byMidi) {
        expected = midiLevel;
        line.send(change);
        // Held, or (were it not) written at once and overwritten below.
        ASSERT_TRUE(waitUntil([&] { return waits() || side.ask("level 0") == expected; }, 20000)) << side.log();
        ASSERT_EQ(unlink(held.hold.c_str()), 0);
    } else {
        std::future<std::string> edit =
            std::async(std::launch::async, [&] { return side.ask("level 0 -700", 25000); });
        const auto answered = [&] { return edit.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
        ASSERT_TRUE(waitUntil([&] { return answered() || waits(); }, 20000)) << side.log();
        ASSERT_EQ(unlink(held.hold.c_str()), 0);
        EXPECT_EQ(edit.get(), "OK");
    }
    ASSERT_TRUE(waitUntil([&] { return logged(side, kPutBackDone); }, 20000)) << side.log();

    // The held control change lands once the memories are back.
    std::string level;
    EXPECT_TRUE(waitUntil([&] { return (level = side.ask("level 0")) == expected; }, 10000))
        << level << " instead of " << expected << "\n" << side.log();
    // Nothing the held edit's thread holds kept the put-back waiting.
    EXPECT_FALSE(logged(side, "were not back within")) << side.log();
    // Everything else is as it was before the link.
    Snapshot own1 = c.onConsole ? held.rig.consoleNow() : held.rig.editorNow();
    own1.level = own0.level;
    EXPECT_EQ(own1, own0) << own1.describe() << "\n   was " << own0.describe();
}

const EditCase kEditCases[] = {
    {"OnTheEditor", false, false},
    {"OnTheConsole", true, false},
    {"OnTheConsoleByMidi", true, true},
};

TEST_P(EditDuringPutBack, AnEditMadeMeanwhileStands) {
    const EditCase c = GetParam();
    inLinkNamespaces([c] { editDuringPutBack(c); });
}

INSTANTIATE_TEST_SUITE_P(PutBack, EditDuringPutBack, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

void connectDuringPutBack() {
    HeldSide held;
    held.dropLink();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    OnlineRig& rig = held.rig;
    const Snapshot& editor0 = held.own0;
    ASSERT_TRUE(rig.restartConsole()) << rig.console.log();

    // The console gets the editor's memories: those put back, whole.
    ASSERT_TRUE(rig.connect("ClientToServer"));
    ASSERT_TRUE(waitUntil([&] { return logged(rig.editor, "waits for the memories being put back") ||
                                       rig.editor.sysinfo("EditorState") != "0"; },
                          20000))
        << rig.editor.log();
    EXPECT_EQ(rig.editor.sysinfo("EditorState"), "0") << "the link went on while the memories were put back";
    ASSERT_EQ(unlink(held.hold.c_str()), 0);
    ASSERT_TRUE(rig.completed(40000)) << rig.editor.log() << rig.console.log();
    Snapshot editor1, console1;
    EXPECT_TRUE(waitUntil([&] {
        editor1 = rig.editorNow();
        console1 = rig.consoleNow();
        return editor1 == editor0 && console1 == editor0;
    }, 20000)) << "editor " << editor1.describe() << "\nconsole " << console1.describe() << "\nexpected "
               << editor0.describe() << "\n" << rig.editor.log() << rig.console.log();
}

// The editor's device control held before it takes up link 1's
// "PrepareToSync", and link 1 ends meanwhile; a link 2 perhaps comes (its
// request queued behind) and ends as well, or stays. Device control has last
// seen link 1 up, and it sees "EditorState" move only between its requests,
// so one end it meets as a change and the other not at all; no hold was armed
// for "Sync" to engage at either end. Nothing may be cleared for a link that
// has ended: the editor keeps its memories whole, and a link 2 that stays
// synchronises as ever.
enum SecondLink { NO_SECOND_LINK, SECOND_LINK_ENDS, SECOND_LINK_STAYS };

unsigned int occurrences(const std::string& log, const char* line) {
    unsigned int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
}

void linkEndsBeforeItsMemoriesArePrepared(SecondLink second) {
    HeldSide held;
    held.start("prepare", nullptr);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    OnlineRig& rig = held.rig;
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(held.held()) << rig.editor.log() << rig.console.log();
    rig.console.killNow();
    ASSERT_TRUE(rig.restartConsole()) << rig.console.log();
    ASSERT_TRUE(rig.apart(30000)) << rig.editor.sysinfo("EditorState") << "\n" << rig.editor.log();
    // What a link 2 that stays brings.
    const Snapshot console0 = second == SECOND_LINK_STAYS ? rig.consoleNow() : Snapshot();
    unsigned int requests = 1;
    if (second != NO_SECOND_LINK) {
        ASSERT_TRUE(rig.connect("ServerToClient", true));
        ASSERT_TRUE(waitUntil([&] { return logged(rig.editor, "link 2 asks for the memories to be prepared"); }, 30000))
            << rig.editor.log() << rig.console.log();
        ++requests;
    }
    if (second == SECOND_LINK_ENDS) {
        rig.console.killNow();
        ASSERT_TRUE(rig.restartConsole()) << rig.console.log();
        ASSERT_TRUE(rig.apart(30000)) << rig.editor.sysinfo("EditorState") << "\n" << rig.editor.log();
    }
    ASSERT_EQ(unlink(held.hold.c_str()), 0);
    // Device control has taken up every request, setting the memories aside
    // for it or not.
    ASSERT_TRUE(waitUntil([&] {
        const std::string log = rig.editor.log();
        return occurrences(log, "memories kept aside for unit") + occurrences(log, "before its memories were set aside") >=
               requests;
    }, 20000)) << rig.editor.log();

    if (second == SECOND_LINK_STAYS) {
        ASSERT_TRUE(rig.completed(40000)) << rig.editor.log() << rig.console.log();
        Snapshot editor1, console1;
        EXPECT_TRUE(waitUntil([&] {
            editor1 = rig.editorNow();
            console1 = rig.consoleNow();
            return editor1 == console0 && console1 == console0;
        }, 20000)) << "editor " << editor1.describe() << "\nconsole " << console1.describe() << "\nexpected "
                   << console0.describe() << "\n" << rig.editor.log() << rig.console.log();
        return;
    }
    // Whatever was cleared came back within device control's tick.
    Snapshot editor1;
    EXPECT_TRUE(waitUntil([&] { return (editor1 = rig.editorNow()) == held.own0; }, 10000))
        << editor1.describe() << "\n   was " << held.own0.describe() << "\n" << rig.editor.log();
    EXPECT_EQ(rig.editor.sysinfo("EditorState"), "0");
}

class EarlyEnd : public ::testing::TestWithParam<SecondLink> {};

TEST_P(EarlyEnd, NothingIsClearedForALinkThatEndedBeforeItsMemoriesWerePrepared) {
    const SecondLink second = GetParam();
    inLinkNamespaces([second] { linkEndsBeforeItsMemoriesArePrepared(second); });
}

std::string secondLinkName(const ::testing::TestParamInfo<SecondLink>& info) {
    static const char* const names[] = {"LinkAlone", "SecondLinkEnds", "SecondLinkStays"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(PutBack, EarlyEnd, ::testing::Values(NO_SECOND_LINK, SECOND_LINK_ENDS, SECOND_LINK_STAYS),
                         secondLinkName);

TEST(PutBack, AConnectMadeMeanwhileWaitsAndSendsTheMemoriesWhole) { inLinkNamespaces(connectDuringPutBack); }

}  // namespace
