// A console that stays on for weeks, against the editor: its millisecond
// counter moved on by the console's test hook ("clock") between a mark of
// newer edits and the editor's connect, the editor still sends its memories
// in once it has judged the record as it stands; and an edit made on the
// console while the editor's handshake is under way (the editor held before
// it registers, RV8_TEST_HOLD_AT "register") turns the preparation down with
// a word why, and the next Connect asks.
#include <gtest/gtest.h>
#include <unistd.h>

#include "online_rig.h"

using namespace onlinetest;

namespace {

struct ClockCase {
    const char* name;
    unsigned long long advanceMs;  // the console's counter moved on by this after the mark
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class ConsoleUpForWeeks : public ::testing::TestWithParam<ClockCase> {};

// The editor has completed a link and left it: it has a record to judge the
// console's by, and the console a mark both sides share.
void linkedOnceAndLeft(OnlineRig& rig) {
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(rig.completed(40000)) << rig.editor.log() << rig.console.log();
    ASSERT_EQ(rig.editor.ask("disconnect"), "OK");
    ASSERT_TRUE(rig.apartOnBothSides(20000)) << rig.console.ask("clients");
}

// The editor sends its memories in: it is refused for the reason given
// first (the box), then overwrites the console when told to.
void overwritesOnceAsked(OnlineRig& rig, const char* refusal) {
    ASSERT_TRUE(rig.connect("ClientToServer"));
    ASSERT_TRUE(waitUntil([&] { return !rig.refusal().empty(); }, 40000)) << rig.editor.log() << rig.console.log();
    EXPECT_EQ(rig.refusal(), refusal);
    ASSERT_TRUE(rig.apart(20000));
    ASSERT_TRUE(rig.connect("ClientToServer", true));
    ASSERT_TRUE(rig.completed(40000)) << rig.editor.log() << rig.console.log();
}

void judgedAfterWeeks(const ClockCase& c) {
    OnlineRig rig;
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    linkedOnceAndLeft(rig);
    // Edited on the console apart: the record gains a mark. Then the
    // console runs on for weeks.
    ASSERT_EQ(rig.console.ask("channel-name 0 Apart"), "OK");
    ASSERT_TRUE(rig.apartOnBothSides(20000));
    ASSERT_EQ(rig.console.ask("clock +" + std::to_string(c.advanceMs)).compare(0, 3, "OK "), 0);
    const std::string own = rig.editor.ask("channel-name 0");
    ASSERT_NE(own, "OK Apart");

    // The editor sees the console's edit and asks; sent in all the same,
    // the console takes its memories.
    overwritesOnceAsked(rig, "NewerOnConsole");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_EQ(rig.console.log().find("gained a mark after unit"), std::string::npos) << rig.console.log();
    EXPECT_TRUE(waitUntil([&] { return rig.console.ask("channel-name 0") == own; }, 20000))
        << rig.console.ask("channel-name 0") << " " << own;
}

TEST_P(ConsoleUpForWeeks, AnEditorThatJudgedTheRecordAsItStandsSendsItsMemoriesIn) {
    const ClockCase c = GetParam();
    inLinkNamespaces([c] { judgedAfterWeeks(c); });
}

// Past the signed half of the counter, and just short of a whole wrap.
const ClockCase kClockCases[] = {
    {"SignedHalfLater", 0x80000000ull + 5000u},
    {"NearlyAWrapLater", 0x100000000ull - 30000u},
};
INSTANTIATE_TEST_SUITE_P(LongRun, ConsoleUpForWeeks, ::testing::ValuesIn(kClockCases),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

void editedInsideTheHandshake() {
    OnlineRig rig;
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    linkedOnceAndLeft(rig);
    // The editor is held after it has judged the console's record, before
    // it registers: the console's edit then comes between the two.
    const std::string hold = rig.editor.dataFolder("register-held");
    rig.editor.holdAt("register", hold);
    (void)rig.editor.stop();
    ASSERT_TRUE(rig.restartEditor()) << rig.editor.log();
    ASSERT_EQ(rig.editor.ask("channel-name 1 FromPC"), "OK");
    ASSERT_TRUE(rig.connect("ClientToServer"));
    ASSERT_TRUE(waitUntil([&] { return access(hold.c_str(), F_OK) == 0; }, 30000)) << rig.editor.log();
    const size_t consoleFrom = rig.console.log().size();
    ASSERT_EQ(rig.console.ask("channel-name 1 Console"), "OK");
    ASSERT_TRUE(waitUntil([&] { return rig.console.log().find("edited apart", consoleFrom) != std::string::npos; },
                          20000))
        << rig.console.log();
    const size_t editorFrom = rig.editor.log().size();
    ASSERT_EQ(unlink(hold.c_str()), 0);

    // Turned down, and the editor says why; nothing of the console's went.
    EXPECT_TRUE(waitUntil([&] {
        return rig.editor.log().find("\tSync Error! [Console memories changed. Connect again]\n", editorFrom) !=
               std::string::npos;
    }, 30000)) << rig.editor.log() << rig.console.log();
    ASSERT_TRUE(rig.apart(20000)) << rig.editor.log();
    // The connect popup hears the reason, for its box.
    std::string events;
    EXPECT_TRUE(waitUntil([&] {
        return (events = rig.editor.ask("events")).find("notification _DisconnectedReason=ConsoleChanged") !=
               std::string::npos;
    }, 10000)) << events;
    EXPECT_FALSE(rig.completedIn(rig.console.log(), consoleFrom)) << rig.console.log();
    EXPECT_EQ(rig.console.ask("channel-name 1"), "OK Console");
    EXPECT_EQ(rig.console.log().find("memories kept aside for unit", consoleFrom), std::string::npos)
        << rig.console.log();

    // The next Connect judges the record with the edit and asks (both
    // sides hold edits now); with "Overwrite" it overwrites.
    overwritesOnceAsked(rig, "NewerOnBoth");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return rig.console.ask("channel-name 1") == "OK FromPC"; }, 20000))
        << rig.console.ask("channel-name 1");
}

// A link's end that device control takes in late (held, RV8_TEST_HOLD_AT
// "leave", as a busy machine may keep it) while the editor reconnects at
// once: the console serves the new connection once the end is counted, so
// the editor judges the console's edit made as the link ended. Busy past the
// console's limit for that (1 s), the connection is served all the same and
// its preparation turned down, with a word why (the link's end counted
// late, not an edit); the next Connect judges.
struct LateCase {
    const char* name;
    // Held past the console's limit (until it says so), else only until the
    // editor's connection has come in; then turned down with "Sync Error!"
    // before the editor judges.
    bool pastTheLimit;
};

void PrintTo(const LateCase& c, std::ostream* out) { *out << c.name; }

class LateEnd : public ::testing::TestWithParam<LateCase> {};

void reconnectedAtOnce(const LateCase& c) {
    OnlineRig rig;
    const std::string hold = rig.console.dataFolder("leave-held");
    rig.console.holdAt("leave", hold);
    ASSERT_TRUE(rig.up()) << rig.console.log() << rig.editor.log();
    ASSERT_TRUE(rig.connect("ServerToClient"));
    ASSERT_TRUE(rig.completed(40000)) << rig.editor.log() << rig.console.log();
    // Edited on the console just before the editor leaves: the editor may
    // lack it.
    ASSERT_EQ(rig.console.ask("channel-name 0 Late"), "OK");
    ASSERT_EQ(rig.editor.ask("disconnect"), "OK");
    ASSERT_TRUE(waitUntil([&] { return access(hold.c_str(), F_OK) == 0; }, 30000)) << rig.console.log();
    ASSERT_TRUE(waitUntil([&] { return rig.editor.sysinfo("EditorState") == "0"; }, 20000));
    const size_t editorFrom = rig.editor.log().size(), consoleFrom = rig.console.log().size();
    ASSERT_TRUE(rig.connect("ClientToServer"));
    if (c.pastTheLimit) {
        ASSERT_TRUE(waitUntil([&] { return rig.console.log().find("has not taken the console's last edits in",
                                                                   consoleFrom) != std::string::npos; }, 30000))
            << rig.console.log();
        // The editor has judged the record as its connection was served
        // (without the end) and registered: the end is counted after that,
        // however slowly the editor read the record.
        ASSERT_TRUE(waitUntil([&] { return rig.editor.sysinfo("EditorState") == "4"; }, 20000))
            << rig.editor.log();
    } else
        ASSERT_TRUE(waitUntil([&] { return rig.editor.sysinfo("EditorState") != "0"; }, 20000));
    ASSERT_EQ(unlink(hold.c_str()), 0);

    if (c.pastTheLimit) {
        // Told that only the link's end was counted late: no edit came.
        EXPECT_TRUE(waitUntil([&] {
            return rig.editor.log().find("\tSync Error! [Last link's end counted late. Connect again]\n",
                                         editorFrom) != std::string::npos;
        }, 30000)) << rig.editor.log() << rig.console.log();
        std::string events;
        EXPECT_TRUE(waitUntil([&] {
            return (events = rig.editor.ask("events")).find("notification _DisconnectedReason=LinkEndCountedLate") !=
                   std::string::npos;
        }, 10000)) << events;
        ASSERT_TRUE(rig.apart(20000));
        EXPECT_TRUE(rig.refusal().empty()) << rig.refusal();
        ASSERT_TRUE(rig.connect("ClientToServer"));
    }
    ASSERT_TRUE(waitUntil([&] { return !rig.refusal().empty() || rig.completed(0); }, 40000))
        << rig.editor.log() << rig.console.log();
    EXPECT_EQ(rig.refusal(), "NewerOnConsole") << rig.editor.log() << rig.console.log();
    EXPECT_EQ(rig.console.ask("channel-name 0"), "OK Late");
}

TEST_P(LateEnd, AReconnectAtOnceJudgesTheRecordWithTheLastLinksEnd) {
    const LateCase c = GetParam();
    inLinkNamespaces([c] { reconnectedAtOnce(c); });
}

const LateCase kLateCases[] = {
    {"BusyAsItConnects", false},
    {"BusyPastTheLimit", true},
};
INSTANTIATE_TEST_SUITE_P(LongRun, LateEnd, ::testing::ValuesIn(kLateCases),
                         [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

TEST(LongRun, AConsoleEditInsideTheHandshakeIsToldAndTheNextConnectAsks) {
    inLinkNamespaces([] { editedInsideTheHandshake(); });
}

}  // namespace
