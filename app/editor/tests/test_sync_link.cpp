// The "Sync" thread against a scripted console: the handshake's verdicts and
// reports, the direction, keep-alive and silence on the held clock, and what
// travels once the link is up (selected channel, library folders, file-sync
// status, meters) and what a link leaves behind.
#include <gtest/gtest.h>

#include <algorithm>

#include "KMDP/MeterPacketHeader.h"
#include "TMS/OSTimer.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "sync_link_fixture.h"

namespace {

using synctest::ConsoleIdentity;
using synctest::storedPassword;

enum : unsigned int { kStaticSetup = 4, kProperty = 9, kConsoleSetup = 15 };

const std::string kPassword = storedPassword("abc12345");

class SyncLink : public synctest::SyncLinkTest {
protected:
    // Both selected-channel switches and the unicast switch, locally.
    void setSwitches(unsigned int editorToConsole, unsigned int consoleToEditor, unsigned int unicast = 0) {
        editorWrite(kStaticSetup, "Editor/Synchronize/SyncSelectedCH/EditorToConsole", KVariant(editorToConsole));
        editorWrite(kStaticSetup, "Editor/Synchronize/SyncSelectedCH/ConsoleToEditor", KVariant(consoleToEditor));
        editorWrite(kStaticSetup, "Editor/LevelMeter/Unicast/On", KVariant(unicast));
    }
    void online(const char* direction = "ServerToClient") {
        ConsoleIdentity id;
        id.password = kPassword;
        setIdentity(id);
        ASSERT_TRUE(connectAndWait(direction, kPassword)) << statesText();
    }
    // After a refusal or a disconnect: the link is down and reported, with
    // a warning after the first `since`.
    bool down(size_t since) {
        return pump([&] {
            const auto w = m_Warnings.shown();
            return m_Sync->linkState() == ORVANE::EDITORSTAT_NONE && w.size() > since &&
                   w.back() == "WMID_EDITOR_DISCONNECTED";
        });
    }
    size_t warnings() { return m_Warnings.shown().size(); }
    // The last "MarkEdits" device control was asked.
    TMS::AbstractMessage lastMarkAsk() {
        TMS::AbstractMessage ask;
        for (const TMS::AbstractMessage& m : m_Root->deviceControl.messages()) {
            const char* c = m.data("CommandName").toString();
            if (c != nullptr && strcmp(c, "MarkEdits") == 0) ask = m;
        }
        return ask;
    }
    std::string statesText() {
        std::string s = "states";
        for (unsigned int v : m_Root->states()) s += " " + std::to_string(v);
        for (const std::string& w : m_Warnings.shown()) s += " " + w;
        s += " events " + std::to_string(m_Script.events().size()) + " dc";
        for (const std::string& c : commandsTo(m_Root->deviceControl)) s += " " + c;
        std::string st;
        (void)m_Sync->test_RunInThread([&] {
            for (uint32_t i = 0; i < 18 && m_Sync->unit() != nullptr; ++i) {
                uint32_t v = 9;
                (void)m_Sync->unit()->mmsSyncStatus(i, &v);
                st += std::to_string(v);
            }
            st += m_Sync->unit() != nullptr && m_Sync->unit()->isConnected() ? " up" : " down";
        });
        return s + " mms " + st;
    }
    // Moves the held clock by 50 ms and lets "Sync" serve it.
    // The OS tick sees the new count and flags the timers: once the timer
    // task sleeps until a later count, every timer due by now is flagged. A
    // pass of the loop that follows a message runs them; the second message
    // waits for the end of that pass.
    void tick() {
        const unsigned int loops = m_Sync->getLoopCount();
        oswrap_test_Advance1ms(50);
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        EXPECT_TRUE(synctest::waitFor([&] { return m_Sync->getLoopCount() > loops; }, 20000))
            << "the loop never ran the tick";
        EXPECT_TRUE(synctest::waitFor(
            [&] {
                uint32_t until = 0;
                return TMS::OSTimer::getInstance().test_AsleepUntil(&until, nullptr) && (int32_t)(until - now) > 0;
            },
            20000))
            << "the timer task never served the tick";
        ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
        ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
    }
    unsigned int channel(int category, int id) { return ORVANE::OrvaneChInfo(category, id, 0).toData(); }
};

// Refusals: what the user sees and what the GUI bridge is told.
TEST_F(SyncLink, HandshakeRefusals) {
    struct Case {
        const char* what;
        ConsoleIdentity console;
        bool givePassword;
        std::string password;
        const char* reason;  // null: refused as another product
    };
    ConsoleIdentity rv8, version, otherEditor, right;
    rv8.productName = "RV8";
    rv8.password = version.password = right.password = kPassword;
    version.protocol = "1.00";
    otherEditor.password = kPassword;
    otherEditor.clientTypes = {"", "Editor"};
    const Case cases[] = {
        {"RV8 to an RV8S editor", rv8, true, kPassword, nullptr},
        {"protocol 1.00", version, true, kPassword, nullptr},
        {"another editor, wrong password too", otherEditor, true, "wrong", "OtherEditorConnected"},
        {"no password item", right, false, "", "WrongPassword"},
        {"wrong password", right, true, storedPassword("abc12346"), "WrongPassword"},
        {"empty password", right, true, "", "WrongPassword"},
    };
    size_t reasons = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setIdentity(c.console);
        m_Root->clearStates();
        const size_t warnings = m_Warnings.shown().size();
        ASSERT_EQ(m_Sync->requestConnect("127.0.0.1", "ServerToClient", c.givePassword ? c.password.c_str() : nullptr),
                  0);
        ASSERT_TRUE(down(warnings)) << statesText();
        EXPECT_EQ(m_Root->states(), (std::vector<unsigned int>{2, 3, 1, 0}));
        const auto shown = m_Warnings.shown();
        const std::vector<std::string> added(shown.begin() + warnings, shown.end());
        if (c.reason == nullptr) {
            EXPECT_EQ(added, (std::vector<std::string>{"WMID_EDITOR_REFUSED", "WMID_EDITOR_DISCONNECTED"}));
            EXPECT_EQ(disconnectReasons().size(), reasons);
        } else {
            EXPECT_EQ(added, (std::vector<std::string>{"WMID_EDITOR_DISCONNECTED"}));
            // The reason follows the disconnection.
            ++reasons;
            ASSERT_TRUE(pump([&] { return disconnectReasons().size() == reasons; }, 20000));
            EXPECT_EQ(disconnectReasons().back(), c.reason);
        }
        EXPECT_EQ(m_Script.count("SetClientType"), 0);
        // The console's password does not stay in the editor's store.
        EXPECT_STREQ(editorValue(kProperty, "UserAccount/Unit/Password").toString(), "");
    }
    for (const std::string& line : infoLines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
}

TEST_F(SyncLink, RightPasswordGoesOnlineStepByStep) {
    setSwitches(0, 1);
    online();
    EXPECT_EQ(m_Root->states(), (std::vector<unsigned int>{2, 3, 4, 5, 6}));
    // "Sync" writes the lines of a state after setting it.
    const auto syncLines = [&] {
        std::vector<std::string> lines;
        for (const std::string& l : infoLines())
            if (l.find("Synchroniz") != std::string::npos || l.find("Preparing") != std::string::npos) lines.push_back(l);
        return lines;
    };
    EXPECT_TRUE(pump([&] { return syncLines().size() >= 5; }, 20000));
    EXPECT_EQ(syncLines(), (std::vector<std::string>{"[i] Synchronizing Temporarily\n", "[i] Preparing to Synchronize Memories\n",
                                                     "[i] Synchronizing Memories\n", "[i] Synchronized\n",
                                                     "[i] Started to Synchronize Scenes and Libraries\n"}));
    // "Connected" is told once the synchronisation has completed, not while
    // the files travel (a short look shows that it has not come before).
    EXPECT_FALSE(pump([&] { return !m_Warnings.shown().empty(); }, 300));
    consoleSends("onSynchronized", "MARK:0123456789abcdef");
    EXPECT_TRUE(pump([&] { return !m_Warnings.shown().empty(); }, 20000));
    EXPECT_EQ(m_Warnings.shown(), (std::vector<std::string>{"WMID_EDITOR_CONNECTED"}));
    EXPECT_EQ(m_Script.last("SetClientType"), "TYPE:Editor SYNCDIR:2");
    // Direction 2 asks for the console's selection even with sending off.
    EXPECT_TRUE(pump([&] { return m_Script.count("RequestSelectedCH") == 1; }));
    EXPECT_EQ(m_Script.count("ChangeSelectedCH"), 0);
    // The first ask is for device control's mark (this side's record is
    // then current), the preparation follows.
    ASSERT_GE(m_Root->deviceControl.messages().size(), 2u);
    EXPECT_STREQ(m_Root->deviceControl.messages()[1].data("SyncDirection").toString(), "ServerToClient");

    // A new "Connect" while online starts nothing and leaves the link.
    ASSERT_EQ(m_Sync->requestConnect("127.0.0.1", "ClientToServer", "other"), 0);
    ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
    EXPECT_EQ(m_Sync->linkState(), ORVANE::EDITORSTAT_SYNCHRONIZED);

    const size_t shown = warnings();
    ASSERT_EQ(m_Sync->requestDisconnect(), 0);
    ASSERT_TRUE(down(shown));
    EXPECT_EQ(m_Root->states(), (std::vector<unsigned int>{2, 3, 4, 5, 6, 1, 0}));
    // "DeviceControl" records in its own thread what came before the warning.
    EXPECT_TRUE(synctest::waitFor([&] { return commandsTo(m_Root->deviceControl).size() >= 5; }, 20000));
    EXPECT_EQ(commandsTo(m_Root->deviceControl), (std::vector<std::string>{"MarkEdits", "PrepareToSync", "Synchronize",
                                                                           "MarkEdits", "Scene ListCompensation"}));
    EXPECT_STREQ(editorValue(kProperty, "UserAccount/Unit/Password").toString(), "");
    // A new link after the old one.
    const size_t firstLink = commandsTo(m_Root->deviceControl).size();
    m_Root->clearStates();
    ASSERT_TRUE(connectAndWait("ClientToServer", kPassword));
    EXPECT_EQ(m_Script.last("SetClientType"), "TYPE:Editor SYNCDIR:1");
    // A sending link clears the console's leftovers once, as the memories
    // begin to travel: after the preparation the console answered, before
    // the completion (the first link, receiving, sent none). "DeviceControl"
    // records in its own thread, in the order the commands were sent, so
    // the completion's command recorded means every one before it is.
    consoleSends("onSynchronized", "MARK:0123456789abcdef");
    const auto secondLink = [&] {
        const std::vector<std::string> c = commandsTo(m_Root->deviceControl);
        return std::vector<std::string>(c.begin() + (long)std::min(firstLink, c.size()), c.end());
    };
    EXPECT_TRUE(pump([&] {
        const std::vector<std::string> c = secondLink();
        return std::find(c.begin(), c.end(), "Synchronize") != c.end();
    }));
    EXPECT_EQ(secondLink(),
              (std::vector<std::string>{"MarkEdits", "PrepareToSync", "Scene ClearGarbageFiles", "Synchronize"}));
}

// The completion is the user's once device control has taken it in (the
// memories set aside let go, the banks read again): until its answer the
// link does not show complete, scenes and libraries still wait and nobody
// is told "Connected"; an answer for an earlier link announces nothing.
TEST_F(SyncLink, TheCompletionIsAnnouncedOnceDeviceControlHasTakenItIn) {
    setSwitches(0, 0);
    m_AnswerSynchronize = false;
    online();
    consoleSends("onSynchronized", "MARK:0123456789abcdef");
    ASSERT_TRUE(pump([&] {
        const std::vector<std::string> c = commandsTo(m_Root->deviceControl);
        return std::find(c.begin(), c.end(), "Synchronize") != c.end();
    }));
    const unsigned int link = m_SynchronizeLink;
    ASSERT_NE(link, 0u);
    answerSynchronize(link + 1);
    EXPECT_FALSE(pump([&] { return m_Sync->isSyncComplete() || !m_Warnings.shown().empty(); }, 300));
    EXPECT_TRUE(ORVANE::isLinkSyncPending());
    answerSynchronize(link);
    EXPECT_TRUE(pump([&] { return m_Sync->isSyncComplete() && !m_Warnings.shown().empty(); }, 20000));
    EXPECT_FALSE(ORVANE::isLinkSyncPending());
    EXPECT_EQ(m_Warnings.shown(), (std::vector<std::string>{"WMID_EDITOR_CONNECTED"}));
    m_AnswerSynchronize = true;
}

// Anything but "ClientToServer" links console to editor.
TEST_F(SyncLink, DirectionDefaultsToConsoleToEditor) {
    ConsoleIdentity id;
    id.password = kPassword;
    setIdentity(id);
    for (const char* direction : {static_cast<const char*>(nullptr), "foo", "clienttoserver"}) {
        SCOPED_TRACE(direction != nullptr ? direction : "(none)");
        clearScript();
        ASSERT_EQ(m_Sync->requestConnect("127.0.0.1", direction, kPassword.c_str()), 0);
        ASSERT_TRUE(pump([&] { return m_Sync->isOnline(); })) << statesText();
        EXPECT_EQ(m_Sync->linkDirection(), 2u);
        EXPECT_EQ(m_Script.last("SetClientType"), "TYPE:Editor SYNCDIR:2");
        const size_t shown = warnings();
        ASSERT_EQ(m_Sync->requestDisconnect(), 0);
        ASSERT_TRUE(down(shown));
    }
}

// "Disconnect" before the connection is up reports the end at once; the
// attempt is given up and a new link can be made.
TEST_F(SyncLink, DisconnectWhileConnecting) {
    ConsoleIdentity id;
    id.password = kPassword;
    setIdentity(id);
    ASSERT_TRUE(m_Sync->test_RunInThread([&] {
        EXPECT_EQ(m_Sync->connect("127.0.0.1", ComControl::SYNC_SERVER_TO_CLIENT), 0);
        EXPECT_EQ(m_Sync->disconnect(), 0);
    }));
    EXPECT_EQ(m_Root->states(), (std::vector<unsigned int>{2, 1, 0}));
    EXPECT_EQ(m_Warnings.shown(), (std::vector<std::string>{"WMID_EDITOR_DISCONNECTED"}));
    for (int i = 0; i < 100; ++i) step();
    EXPECT_EQ(m_Root->states(), (std::vector<unsigned int>{2, 1, 0}));
    EXPECT_EQ(m_Warnings.shown(), (std::vector<std::string>{"WMID_EDITOR_DISCONNECTED"}));
    // "Disconnect" without a link does nothing.
    ASSERT_EQ(m_Sync->requestDisconnect(), 0);
    ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
    EXPECT_EQ(m_Root->states().size(), 3u);
    ASSERT_TRUE(pump([&] {
        bool none = false;
        m_Console.inOwner([&] { none = consoleUnit() == nullptr; });
        return none;
    }));
    ASSERT_TRUE(connectAndWait("ServerToClient", kPassword)) << statesText();
}

// However often the unit's state changes while device control prepares the
// memories, "PrepareToSync" goes once: a second would set the memories
// aside and clear them again under the running link.
TEST_F(SyncLink, PrepareToSyncGoesOncePerLink) {
    ConsoleIdentity id;
    id.password = kPassword;
    setIdentity(id);
    const auto prepares = [&] {
        int n = 0;
        for (const std::string& c : commandsTo(m_Root->deviceControl)) n += c == "PrepareToSync" ? 1 : 0;
        return n;
    };
    m_AnswerPrepare = false;
    ASSERT_EQ(m_Sync->requestConnect("127.0.0.1", "ServerToClient", kPassword.c_str()), 0);
    ASSERT_TRUE(pump([&] { return prepares() == 1; })) << statesText();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(m_Sync->test_RunInThread([&] { m_Sync->unitStateChanged(0); }));
        for (int s = 0; s < 10; ++s) step();
    }
    EXPECT_EQ(prepares(), 1);
    EXPECT_EQ(m_Sync->linkState(), ORVANE::EDITORSTAT_TEMPORARY_SYNC);
    // Its answer takes the link on; the next link asks again.
    TMS::AbstractMessage answer;
    ASSERT_EQ(answer.initialize(TMS::MSG_TYPE_USER, 0), 0);
    (void)answer.addData("CommandName", "Re:PrepareToSync");
    (void)answer.addData("UnitId", 0u);
    (void)answer.addData("Link", m_Root->deviceControl.messages().back().data("Link").toUInt32());
    ASSERT_EQ(answer.sendWithWaiting("Sync"), 0);
    ASSERT_TRUE(pump([&] { return m_Sync->isOnline(); })) << statesText();
    const size_t shown = warnings();
    ASSERT_EQ(m_Sync->requestDisconnect(), 0);
    ASSERT_TRUE(down(shown));
    m_AnswerPrepare = true;
    ASSERT_TRUE(connectAndWait("ServerToClient", kPassword)) << statesText();
    EXPECT_EQ(prepares(), 2);
}

// A second "Connect" while the first is under way does not replace its
// password.
TEST_F(SyncLink, ConnectDuringALinkKeepsItsPassword) {
    ConsoleIdentity id;
    id.password = kPassword;
    setIdentity(id);
    ASSERT_EQ(m_Sync->requestConnect("127.0.0.1", "ServerToClient", kPassword.c_str()), 0);
    ASSERT_EQ(m_Sync->requestConnect("127.0.0.1", "ServerToClient", "wrong"), 0);
    ASSERT_TRUE(pump([&] { return m_Sync->isOnline(); })) << statesText();
    EXPECT_TRUE(disconnectReasons().empty());
}

// Scene, recorder and play-list commands of the editor become events.
TEST_F(SyncLink, CommandsBecomeConsoleEvents) {
    setSwitches(0, 1);
    online();
    struct Case {
        std::vector<std::pair<const char*, const char*>> items;
        const char* event;  // null: nothing is sent
        const char* body;
    };
    const Case cases[] = {
        {{{"CommandName", "Scene"}, {"Operation", "Recall"}, {"Status", "Start"}, {"NumberString", "A12"}},
         "RecallScene", "NUMBER:A12"},
        {{{"CommandName", "Scene"}, {"Operation", "Recall"}, {"Status", "End"}, {"NumberString", "A12"}}, nullptr, ""},
        {{{"CommandName", "Scene"}, {"Operation", "RecallUndo"}}, nullptr, ""},
        {{{"CommandName", "Scene"}, {"Operation", "UpdateSelect"}}, "UpdateSelectedScene", ""},
        {{{"CommandName", "Transport"}, {"Operation", "Play"}, {"FileName", "song.wav"}, {"NumberString", ""}},
         "Transport", "OPERATE:Play FILENAME:song.wav"},
        {{{"CommandName", "PlayList"}, {"Operation", "Sort"}, {"ModeName", "Name"}, {"Direction", "Up"}}, "PlayList",
         "OPERATE:Sort MODE:Name DIR:Up"},
        {{{"CommandName", "PlayList"}, {"Operation", "ChangeDirectory"}, {"DirName", "Live"}, {"NumberString", "3"}},
         "PlayList", "OPERATE:ChangeDirectory DIRNAME:Live NUMBER:3"},
        {{{"CommandName", "PlayList"}, {"Operation", "Shuffle"}}, nullptr, ""},
        {{{"CommandName", "SendWarningMessage"}}, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items[0].second + std::string(" ") + (c.items.size() > 1 ? c.items[1].second : ""));
        clearScript();
        TMS::AbstractMessage m;
        ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 0), 0);
        for (auto& item : c.items) ASSERT_EQ(m.addData(item.first, item.second), 0);
        ASSERT_EQ(m_Sync->sendMessageWithWaiting(m), 0);
        ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
        if (c.event != nullptr) {
            ASSERT_TRUE(pump([&] { return m_Script.count(c.event) == 1; }, 20000));
            EXPECT_EQ(m_Script.last(c.event), c.body);
        } else {
            for (int i = 0; i < 30; ++i) step();
            for (const char* e : {"RecallScene", "UpdateSelectedScene", "Transport", "PlayList"})
                EXPECT_EQ(m_Script.count(e), 0) << e;
        }
    }
}

// With one interface, any name opens it; a new interface, or the store
// going away, ends a link that is up, and a new one can be made.
TEST_F(SyncLink, InterfaceAndStoreChangesEndTheLink) {
    setSwitches(0, 1);
    ASSERT_EQ(m_Sync->requestSetInterface("eth7"), 0);
    ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
    EXPECT_TRUE(m_Sync->hasUnit());
    EXPECT_EQ(m_Sync->interfaceName(), "test0");
    online();
    size_t shown = warnings();
    ASSERT_EQ(m_Sync->requestSetInterface("test0"), 0);
    ASSERT_TRUE(down(shown));
    ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
    EXPECT_TRUE(m_Sync->hasUnit());
    online();
    shown = warnings();
    ASSERT_EQ(m_Root->setSysParam("MMSState", 0, KVariant(2u)), 0);
    ASSERT_EQ(m_Root->flushSysParam(), 0);
    ASSERT_TRUE(down(shown));
    ASSERT_EQ(m_Root->setSysParam("MMSState", 0, KVariant(1u)), 0);
    ASSERT_EQ(m_Root->flushSysParam(), 0);
    ASSERT_TRUE(unitHoldsTheStore());
    online();
}

TEST_F(SyncLink, KeepAliveAfterExactlyOneSecondUnsent) {
    setSwitches(0, 1);
    online();
    m_KeepAlive = false;
    // Line up on a keep-alive of the editor's own: each tick's frames are in
    // the script before the next tick, so the clock stands at the tick that
    // sent it.
    const int before = m_Script.count("KeepAlive");
    for (int i = 0; i < 40 && m_Script.count("KeepAlive") == before; ++i) {
        tick();
        ASSERT_TRUE(consoleTookAll());
        step(0);
    }
    ASSERT_GT(m_Script.count("KeepAlive"), before);
    const int seen = m_Script.count("KeepAlive");
    for (int i = 0; i < 19; ++i) tick();  // 950 ms
    for (int i = 0; i < 20; ++i) step(0);
    EXPECT_EQ(m_Script.count("KeepAlive"), seen);
    tick();  // 1000 ms
    EXPECT_TRUE(pump([&] { return m_Script.count("KeepAlive") == seen + 1; }, 20000));
}

TEST_F(SyncLink, DroppedAfterExactlyTenSecondsSilent) {
    setSwitches(0, 1);
    online();
    m_KeepAlive = false;
    // The console's last word arrives while the clock stands; from then on
    // it reads nothing and answers nothing.
    const unsigned int chosen = channel(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 5);
    consoleSends("ChangeSelectedCH", ("CHINFO:" + std::to_string(chosen)).c_str());
    ASSERT_TRUE(synctest::waitFor([&] { return editorValue(kConsoleSetup, "Common/SelectedCH").toUInt32() == chosen; },
                                  20000));
    m_Console.inOwner([&] { m_Console.owner.dispatch = nullptr; });
    // What the console sent lands at the same count: read out of the
    // kernel, then taken by "Sync" before the clock moves (its event comes
    // before a message in its loop).
    ASSERT_TRUE(synctest::waitFor([&] { return consoleOutputTaken(); }, 20000));
    ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
    ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
    for (int i = 0; i < 199; ++i) tick();  // 9950 ms
    EXPECT_EQ(m_Sync->linkState(), ORVANE::EDITORSTAT_SYNCHRONIZED);
    tick();  // 10000 ms
    EXPECT_TRUE(synctest::waitFor([&] { return m_Sync->linkState() == ORVANE::EDITORSTAT_NONE; }, 20000));
    EXPECT_EQ(m_Warnings.shown().back(), "WMID_EDITOR_DISCONNECTED");
}

TEST_F(SyncLink, SelectedChannelTravelsOnlyFromItsOwnSide) {
    setSwitches(1, 1);
    online("ClientToServer");
    // Direction 1 with sending on: the editor's selection goes out first.
    EXPECT_TRUE(pump([&] { return m_Script.count("ChangeSelectedCH") == 1; }));
    EXPECT_EQ(m_Script.count("RequestSelectedCH"), 0);
    clearScript();

    const unsigned int fromConsole = channel(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 7);
    consoleSends("ChangeSelectedCH", ("CHINFO:" + std::to_string(fromConsole)).c_str());
    ASSERT_TRUE(pump([&] { return editorValue(kConsoleSetup, "Common/SelectedCH").toUInt32() == fromConsole; }));
    unsigned char writer = 0;
    (void)editorValue(kConsoleSetup, "Common/SelectedCH", &writer);
    EXPECT_EQ(writer, 240);
    ASSERT_EQ(m_Sync->sendEvent(0), 0);
    for (int i = 0; i < 50; ++i) step();
    EXPECT_EQ(m_Script.count("ChangeSelectedCH"), 0);

    const unsigned int fromEditor = channel(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 9);
    editorWrite(kConsoleSetup, "Common/SelectedCH", KVariant(fromEditor));
    ASSERT_EQ(m_Sync->sendEvent(0), 0);
    ASSERT_TRUE(pump([&] { return m_Script.count("ChangeSelectedCH") == 1; }));
    EXPECT_EQ(m_Script.last("ChangeSelectedCH"), "CHINFO:" + std::to_string(fromEditor));

    // With sending off the editor's selection stays home; with receiving off
    // the console's is not taken.
    setSwitches(0, 0);
    editorWrite(kConsoleSetup, "Common/SelectedCH", KVariant(fromConsole));
    ASSERT_EQ(m_Sync->sendEvent(0), 0);
    consoleSends("ChangeSelectedCH", ("CHINFO:" + std::to_string(fromEditor)).c_str());
    for (int i = 0; i < 50; ++i) step();
    EXPECT_EQ(m_Script.count("ChangeSelectedCH"), 1);
    EXPECT_EQ(editorValue(kConsoleSetup, "Common/SelectedCH").toUInt32(), fromConsole);
}

// Once online a change on either side reaches the other and stays there.
TEST_F(SyncLink, SingleChangesTravelBothWays) {
    setSwitches(0, 1);
    online("ClientToServer");
    auto consoleLevel = [&](unsigned int ch) {
        int v = 0;
        m_Console.inOwner([&] {
            MMSFUNC::MMSAddress a(m_Console.store.fields[0].get(), "Mixing", "InputChannel/Fader/Level");
            (void)a.setCh(0, ch);
            KVariant value;
            if (a.getValue(value) == 0) v = value.toInt32();
        });
        return v;
    };
    auto editorLevel = [&](unsigned int ch) {
        MMSFUNC::MMSAddress a = editorAt(0, "InputChannel/Fader/Level");
        (void)a.setCh(0, ch);
        KVariant value;
        return a.getValue(value) == 0 ? value.toInt32() : 0;
    };
    MMSFUNC::MMSAddress mine = editorAt(0, "InputChannel/Fader/Level");
    ASSERT_EQ(mine.setCh(0, 3), 0);
    ASSERT_EQ(mine.setValue(KVariant(-1234), 0, 1, 0, 0, 0), 0);
    // Sent, it is undelivered until the console's echo is back.
    bool undelivered = false;
    ASSERT_TRUE(m_Sync->test_RunInThread([&] {
        (void)m_Sync->unit()->notifyPrmChanged();
        undelivered = m_Sync->unit()->hasUndeliveredChanges();
    }));
    EXPECT_TRUE(undelivered);
    ASSERT_TRUE(pump([&] { return consoleLevel(3) == -1234; }));
    EXPECT_TRUE(pump([&] {
        (void)m_Sync->test_RunInThread([&] { undelivered = m_Sync->unit()->hasUndeliveredChanges(); });
        return !undelivered;
    }));

    m_Console.inOwner([&] {
        MMSFUNC::MMSAddress a(m_Console.store.fields[0].get(), "Mixing", "InputChannel/Fader/Level");
        (void)a.setCh(0, 5);
        EXPECT_EQ(a.setValue(KVariant(-777), 0, 1, 0, 0, 0), 0);
        (void)m_Console.service.notifyPrmChanged();
    });
    ASSERT_TRUE(pump([&] { return editorLevel(5) == -777; }));
    unsigned char writer = 0;
    MMSFUNC::MMSAddress theirs = editorAt(0, "InputChannel/Fader/Level");
    ASSERT_EQ(theirs.setCh(0, 5), 0);
    KVariant v;
    ASSERT_EQ(theirs.getValue(v, &writer), 0);
    EXPECT_EQ(writer, 240);
    ASSERT_EQ(m_Sync->sendEvent(0), 0);
    for (int i = 0; i < 100; ++i) step();
    EXPECT_EQ(consoleLevel(5), -777);
    EXPECT_EQ(consoleLevel(3), -1234);
    EXPECT_EQ(editorLevel(3), -1234);
}

// "Disconnect" ends a synchronised link once the console has echoed the last
// edits and device control has marked them: the record's delivered mark is
// device control's answer, however late it comes within the wait (device
// control may take the edits in long after the echo); without an answer the
// link ends at the wait's end and the mark stays what it was, so the edits
// count as ones the console may lack.
TEST_F(SyncLink, DisconnectWaitsForDeviceControlsMarkOfTheLastEdits) {
    setSwitches(0, 1);
    m_AnswerMarks = false;
    const auto syncLogCount = [&](const char* text) {
        int n = 0;
        TMS::ThreadLogger& log = m_Sync->getLogger();
        for (int i = 0; i < log.size(); ++i) {
            char line[512] = {};
            if (log.get((unsigned int)i, line, sizeof line) == 0 && strstr(line, text) != nullptr) ++n;
        }
        return n;
    };
    ORVANE::setLinkDeliveredMark(0);
    for (int link = 0; link < 2; ++link) {
        SCOPED_TRACE(link == 0 ? "answered" : "never answered");
        online("ClientToServer");
        consoleSends("onSynchronized", "MARK:0123456789abcdef");
        ASSERT_TRUE(pump([&] { return m_Sync->isSyncComplete(); }));
        MMSFUNC::MMSAddress mine = editorAt(0, "InputChannel/Fader/Level");
        ASSERT_EQ(mine.setCh(0, 3), 0);
        ASSERT_EQ(mine.setValue(KVariant(-1234 - link), 0, 1, 0, 0, 0), 0);
        ASSERT_TRUE(pump([&] {
            bool undelivered = true;
            (void)m_Sync->test_RunInThread([&] { undelivered = m_Sync->unit()->hasUndeliveredChanges(); });
            int console = 0;
            m_Console.inOwner([&] {
                MMSFUNC::MMSAddress a(m_Console.store.fields[0].get(), "Mixing", "InputChannel/Fader/Level");
                KVariant v;
                if (a.setCh(0, 3) == 0 && a.getValue(v) == 0) console = v.toInt32();
            });
            return console == -1234 - link && !undelivered;
        }));
        const size_t shown = warnings();
        ASSERT_EQ(m_Sync->requestDisconnect(), 0);
        // "Sync" has taken the command and "DeviceControl" what it sent meanwhile.
        ASSERT_TRUE(m_Sync->test_RunInThread([] {}));
        m_Root->deviceControl.runInThread([] {});
        const TMS::AbstractMessage ask = lastMarkAsk();
        ASSERT_NE(ask.data("Ask").toUInt32(), 0u);
        // Echoed, but not yet marked: the link stays (0.9 s of the 1 s wait).
        for (int i = 0; i < 90; ++i) step();
        EXPECT_TRUE(m_Sync->isOnline());
        if (link == 0) answerMark(ask, 41);
        ASSERT_TRUE(down(shown)) << statesText();
        EXPECT_EQ(ORVANE::linkDeliveredMark(), 41u);
        EXPECT_EQ(ORVANE::linkDelivery(), ORVANE::LINK_DELIVERED);
        EXPECT_EQ(syncLogCount("before device control marked the last edits"), link);
    }
}

// This side's record is read once device control has taken in the edits
// made before the link asked (it takes them on its own thread, a moment
// after they are made): the preparation waits for its answer, and goes on
// at the wait's end without one.
TEST_F(SyncLink, TheHandshakeReadsTheRecordOnceDeviceControlHasTakenInTheEdits) {
    setSwitches(0, 1);
    m_AnswerMarks = false;
    ConsoleIdentity id;
    id.password = kPassword;
    setIdentity(id);
    const auto count = [&](const char* name) {
        const std::vector<std::string> commands = commandsTo(m_Root->deviceControl);
        return (int)std::count(commands.begin(), commands.end(), name);
    };
    for (int link = 0; link < 2; ++link) {
        SCOPED_TRACE(link == 0 ? "answered" : "never answered");
        const int prepares = count("PrepareToSync"), asks = count("MarkEdits");
        ASSERT_EQ(m_Sync->requestConnect("127.0.0.1", "ClientToServer", kPassword.c_str()), 0);
        ASSERT_TRUE(pump([&] { return count("MarkEdits") > asks || count("PrepareToSync") > prepares; }))
            << statesText();
        EXPECT_EQ(count("PrepareToSync"), prepares) << "the record was read before device control was asked";
        // 0.75 s of the 1 s wait.
        for (int i = 0; i < 15; ++i) step();
        EXPECT_EQ(count("PrepareToSync"), prepares) << "the record was read before device control answered";
        if (link == 0) answerMark(lastMarkAsk(), 7);
        ASSERT_TRUE(pump([&] { return m_Sync->linkState() == ORVANE::EDITORSTAT_SYNCHRONIZED; })) << statesText();
        const size_t shown = warnings();
        ASSERT_EQ(m_Sync->requestDisconnect(), 0);
        ASSERT_TRUE(down(shown)) << statesText();
    }
}

TEST_F(SyncLink, LibSyncOffStopsOnlyTheLibraries) {
    setSwitches(0, 1);
    online();
    auto statuses = [&] {
        std::vector<uint32_t> s(5, 9);
        EXPECT_TRUE(m_Sync->test_RunInThread([&] {
            for (uint32_t d = 0; d < 5; ++d) (void)m_Sync->unit()->getVDirSyncStatus(&s[d], d);
        }));
        return s;
    };
    ASSERT_TRUE(pump([&] { return statuses() == std::vector<uint32_t>(5, ComControl::DIR_SYNC_SYNCHRONIZED); }));
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "LibSync");
    (void)m.addData("Switch", "Off");
    ASSERT_EQ(m_Sync->sendMessageWithWaiting(m), 0);
    ASSERT_TRUE(pump([&] {
        const auto s = statuses();
        return s[0] == ComControl::DIR_SYNC_SYNCHRONIZED && s[1] == ComControl::DIR_SYNC_SYNCHRONIZED &&
               s[2] == ComControl::DIR_SYNC_IDLE && s[3] == ComControl::DIR_SYNC_IDLE && s[4] == ComControl::DIR_SYNC_IDLE;
    }));
}

TEST_F(SyncLink, UnchangedCountsSendNoSyncStatus) {
    setSwitches(0, 1);
    online();
    for (int i = 0; i < 40; ++i) step(50);
    const int sent = m_Script.count("NotifySyncStatus");
    for (int i = 0; i < 100; ++i) step(50);
    EXPECT_EQ(m_Script.count("NotifySyncStatus"), sent);
}

TEST_F(SyncLink, UnicastMetersAreRenewedAndFillThePool) {
    setSwitches(0, 1, 1);
    online();
    const int before = m_Script.count("RequestMeter");
    ASSERT_TRUE(pump([&] { return m_Script.count("RequestMeter") > before; }, 20000));
    EXPECT_EQ(m_Script.last("RequestMeter"),
              "metertype:unicast operation:start target:all interval:30 duration:10000");

    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    // A level entry with holds, one without hold buffer, a gain-reduction one.
    int level = -1, noHold = -1, gr = -1;
    for (unsigned int k = 0; k < ORVANE::OrvaneMeterPool::CATEGORY_NUM; ++k) {
        const METERPOOL::MeterPool::MeterInfo* e = pool.getMeterInfo(k);
        if (e == nullptr) continue;
        if (e->type() == METERPOOL::METER_TYPE_GR && gr < 0 && e->count() >= 4) gr = (int)k;
        if (e->type() != METERPOOL::METER_TYPE_LEVEL) continue;
        if (level < 0 && e->keepsHolds() && e->count() >= 4) level = (int)k;
        if (noHold < 0 && !e->keepsHolds()) noHold = (int)k;
    }
    ASSERT_GE(noHold, 0);
    ASSERT_GE(gr, 0);
    ASSERT_GE(level, 0);
    const uint8_t values[4] = {100, 101, 102, 103};
    auto decode = [&](unsigned int kind, KMDP::MeterFormat format, uint16_t start) {
        KMDP::MeterDataBlockHeaderEx h;
        uint8_t bytes[8] = {(uint8_t)format, (uint8_t)kind, 0, 0, (uint8_t)(start >> 8), (uint8_t)start, 0, 4};
        uint32_t used = 0;
        EXPECT_EQ(h.setBinaryEx(bytes, sizeof bytes + 4, &used), 0);
        kerr_t r = 0;
        EXPECT_TRUE(m_Sync->test_RunInThread([&] { r = m_Sync->decodeMeterPacket(h, values, 4); }));
        return r;
    };
    EXPECT_EQ(decode((unsigned int)level, KMDP::METER_FORMAT_LEVEL, 1), 0);
    EXPECT_EQ(pool.getMeterInfo((unsigned int)level)->getData(2), 101);
    EXPECT_EQ(decode(97, KMDP::METER_FORMAT_LEVEL, 0), (kerr_t)0x80000000);
    EXPECT_EQ(decode((unsigned int)noHold, KMDP::METER_FORMAT_HOLD, 0), (kerr_t)0x80000000);
    EXPECT_EQ(decode((unsigned int)level, KMDP::METER_FORMAT_HOLD, 0), 0);
    EXPECT_EQ(decode((unsigned int)gr, KMDP::METER_FORMAT_LEVEL, 0), (kerr_t)0x80000000);
    EXPECT_EQ(decode((unsigned int)gr, KMDP::METER_FORMAT_GR, 0), 0);
    EXPECT_EQ(pool.getMeterInfo((unsigned int)gr)->getData(3), 103);
    EXPECT_EQ(decode((unsigned int)level, (KMDP::MeterFormat)7, 0), (kerr_t)0x80000000);

    const size_t shown = warnings();
    ASSERT_EQ(m_Sync->requestDisconnect(), 0);
    ASSERT_TRUE(down(shown));
    EXPECT_EQ(pool.getMeterInfo((unsigned int)level)->getData(2), 0);
    EXPECT_STREQ(editorValue(kProperty, "UserAccount/Unit/Password").toString(), "");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new vcomtest::EveryCaseVcom);
    return RUN_ALL_TESTS();
}
