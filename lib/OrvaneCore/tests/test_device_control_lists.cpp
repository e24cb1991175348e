// The memory lists of the device-control thread in the editor's thread tree:
// the facades, the scene routing, the change announcements, project save and
// load, and the synchronisation's emptying of the banks.
#include <gtest/gtest.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "MMS/WriteHold.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneSceneFileKeeper.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneSyncRecord.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "TMS/ObjectTimer.h"
#include "WMSG/WarningManager.h"
#include "device_control_fixture.h"
#include "fsw/fsw.h"
#include "oswrap/oswrap.h"

using namespace dctest;
using MMSFUNC::ListItemHandle;

namespace {

MMSFUNC::MMSAddress fader(unsigned int ch) {
    static MMSFUNC::FieldCollectionForKR collection;
    MMSFUNC::MMSAddress a(&collection, kMixing, nullptr, "InputChannel/Fader/Level");
    EXPECT_TRUE(a.isResolved());
    (void)a.setCh(0, ch);
    return a;
}

unsigned int stored(MMSFUNC::ISceneList* bank) {
    unsigned int n = 0;
    for (unsigned int i = 0; bank != nullptr && i < bank->size(); ++i) n += bank->item(i).isValid() ? 1 : 0;
    return n;
}

// Link numbers only grow within a process, as in the program ("Sync"'s ends
// are recorded for the process).
unsigned int nextLink() {
    static unsigned int last = 0;
    return ++last;
}

int countOf(const std::vector<Received>& got, const char* command) {
    int n = 0;
    for (const Received& r : got) n += r.command == command ? 1 : 0;
    return n;
}

// A writer that keeps a bank from being replaced while it is armed: each time
// the bank's listing has been emptied it writes a file into it, so that the
// folder never goes (a transfer that goes on writing, a full or failing disk).
class BlockedBank {
public:
    explicit BlockedBank(const std::string& bank) {
        s_Bank = bank;
        s_Blocking = true;
        fsw_Hook hooks[FSW_HOOK_COUNT] = {};
        hooks[FSW_HOOK_REMOVE_FILE] = onRemoveFile;
        hooks[FSW_HOOK_CLOSE_DIR] = onCloseDir;
        EXPECT_EQ(fsw_setCallback(hooks), 0);
    }
    ~BlockedBank() {
        fsw_Hook none[FSW_HOOK_COUNT] = {};
        (void)fsw_setCallback(none);
    }
    void lift() { s_Blocking = false; }

private:
    static int32_t onRemoveFile(int*, const void* path, const void*) {
        const std::string p = static_cast<const char*>(path);
        if (s_Blocking && p.compare(0, s_Bank.size() + 1, s_Bank + "/") == 0) s_Emptying = true;
        return 0;
    }
    static int32_t onCloseDir(int*, const void*, const void*) {
        if (s_Blocking && s_Emptying.exchange(false)) coretest::writeFile(s_Bank + "/late.rv8s", "late");
        return 0;
    }
    static inline std::string s_Bank;
    static inline std::atomic<bool> s_Blocking{false};
    static inline std::atomic<bool> s_Emptying{false};
};

class DeviceControlLists : public DeviceControlTest {
protected:
    void SetUp() override {
        DeviceControlTest::SetUp();
        static const WMSG::WarningMessage kRows[] = {
            {"WMID_OPERATION_BUSY", 0, 0, 1, 0, 0, nullptr, "busy"},
            {"WMID_SCENEOPE_REFUSED", 0, 0, 1, 0, 0, nullptr, "refused"},
        };
        ASSERT_EQ(m_Table.initialize("en", kRows, 2), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&m_Table), 0);
    }
    void TearDown() override {
        DeviceControlTest::TearDown();
        (void)WMSG::WarningManager::getInstance()->finalize();
    }
    std::string prior() {
        char id[64] = {0};
        if (WMSG::WarningManager::getInstance()->getPriorMessageId(id, sizeof id) != 0) return "";
        (void)WMSG::WarningManager::getInstance()->cancelPriorMessage();
        return id;
    }
    // Stores in the editor run in the caller's thread.
    void store(unsigned int bank, const char* number) {
        m_Sync->runInThread([&] {
            MMSFUNC::ISceneList* list = ORVANE::OrvaneSceneListFacade().sceneList(bank);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->store(number, "t", "", "", 0, 0, nullptr, nullptr), 0) << number;
        });
    }
    // Bank A holds A01, the fader -500; a synchronisation for `link` (0:
    // unnumbered) sets them aside, and the link brings a scene of its own
    // and the console's fader.
    void keepAside(unsigned int link = 0) {
        start();
        ASSERT_TRUE(gotFacades(*m_Sync));
        store(0, "A01");
        ASSERT_GE(fader(2).setValue(KVariant((int32_t)-500), 0, 1, 0, 0, 0), 0);
        ASSERT_EQ(prepare("ServerToClient", link), 0u);
        // From here on device control's ticks come one at a time (tick()).
        // The preparation held device control for its second of settling,
        // so its tick may have fallen due before the clock was held, and
        // would come unbidden after the link's end: it is served first.
        holdClock();
        ASSERT_TRUE(tick());
        ASSERT_EQ(stored(ORVANE::OrvaneSceneListFacade().sceneList(0)), 0u);
        coretest::writeFile(bankA() + "/peer.rv8s", "peer");
        ASSERT_GE(fader(2).setValue(KVariant((int32_t)-900), 240, 1, 0, 0, 0), 0);
    }
    // ... and the link ends unfinished.
    void keepAsideAndEnd() {
        keepAside();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(MMS::WriteHold::engage());
    }
    // "Sync"'s request; the answer's result.
    unsigned int prepare(const char* direction, unsigned int link) {
        m_Sync->clear();
        m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", direction}}, {{"UnitId", 0}, {"Link", link}});
        TMS::AbstractMessage reply;
        EXPECT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
        return reply.data("Result").toUInt32();
    }
    // "Sync" asks device control for the mark of the edits it has taken in;
    // the mark device control answered to that ask (0 when none came).
    void askMark(unsigned int ask) { m_Sync->sendCommand("MarkEdits", {}, {{"Link", 7}, {"Ask", ask}}); }
    unsigned int markAnswered(unsigned int ask) {
        unsigned int mark = 0;
        EXPECT_TRUE(waitFor([&] {
            for (const Received& r : m_Sync->received())
                if (r.command == "Re:MarkEdits" && r.message.data("Ask").toUInt32() == ask) {
                    mark = r.message.data("Mark").toUInt32();
                    return true;
                }
            return false;
        })) << "no answer to ask " << ask;
        return mark;
    }
    unsigned int markEdits(unsigned int ask = 1) {
        askMark(ask);
        return markAnswered(ask);
    }
    // The link's state as "Sync" publishes it, once device control has acted
    // on it (a drop counted, the memories put back). System parameters are
    // states: device control must have seen each value before the next, or
    // two meet as no change at all.
    void linkState(unsigned int state) {
        publish("EditorState", state);
        ASSERT_TRUE(waitFor([&] {
            KVariant seen;
            return m_Dc->getSysParam(seen, "EditorState", 0) == 0 && seen.toUInt32() == state &&
                   m_Dc->editorStateHandled() == state;
        }));
    }
    std::string bankA() const { return userData() + "/SceneList/BankA"; }
    // A start that stores "A01" and stops: its file's name.
    std::string storedA01() {
        start();
        EXPECT_TRUE(gotFacades(*m_Sync));
        store(0, "A01");
        MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
        const std::string named = bank->fileName(bank->find("A01"));
        stop();
        return named;
    }
    using DeviceControlTest::tick;
    // Device control's next tick, served, and its log line that shows what
    // it did.
    bool tick(const std::string& line) { return tick() && m_log.count(line) > 0; }
    // Ticks until the line shows (the later tries come every few ticks).
    bool ticksUntil(const std::string& line, unsigned int most = 40) {
        for (unsigned int n = 0; n < most && m_log.count(line) == 0; ++n)
            if (!tick()) return false;
        return m_log.count(line) > 0;
    }
    static std::string tryingAgain(unsigned int n) {
        return "[W] OrvaneDeviceControlThread - the memories kept aside could not all be put back; trying again (" +
               std::to_string(n) + " of 5)\n";
    }
    WMSG::WarningMessageTableStatic m_Table;
};

// The file name bank A's list backup would name for a number's entry.
MMSFUNC::MMSAddress sceneEntry(unsigned int bank, unsigned int index) {
    static MMSFUNC::FieldCollectionForKR collection;
    MMSFUNC::MMSAddress a(&collection, kSceneList, nullptr, "Bank/Info/FileName");
    EXPECT_TRUE(a.isResolved());
    (void)a.setCh(0, bank);
    (void)a.setCh(1, index);
    return a;
}

// A write of the user's, made in a thread of its own.
struct UsersWrite {
    explicit UsersWrite(int32_t level)
        : thread([this, level] {
              MMS::WriteHold::takePart(true);
              EXPECT_GE(fader(2).setValue(KVariant(level), 0, 1, 0, 0, 0), 0);
              wrote = true;
          }) {}
    ~UsersWrite() { thread.join(); }
    std::atomic<bool> wrote{false};
    std::thread thread;
};

TEST_F(DeviceControlLists, FacadesSeeTheSixListsAndNothingElse) {
    ORVANE::OrvaneSceneListFacade scenes;
    ORVANE::OrvaneLibraryListFacade libraries;
    EXPECT_EQ(scenes.sceneList(0), nullptr);  // before the lists exist
    start();
    MMSFUNC::ISceneList* bankA = scenes.sceneList(0);
    ASSERT_NE(bankA, nullptr);
    EXPECT_NE(scenes.sceneList(1), nullptr);
    EXPECT_EQ(scenes.sceneList(2), nullptr);
    for (unsigned int i = 0; i < 3; ++i) EXPECT_NE(libraries.libraryList(i), nullptr) << i;
    EXPECT_EQ(libraries.libraryList(3), nullptr);
    EXPECT_NE(ORVANE::OrvaneFileListFacade().fileList(), nullptr);
    EXPECT_EQ(ORVANE::initializeSceneLists(nullptr, nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(scenes.sceneList(0), bankA);
    stop();
    EXPECT_EQ(scenes.sceneList(0), nullptr);
    EXPECT_EQ(ORVANE::cyclicCheckSceneLists(), (kerr_t)0x80000000);
}

// Without lists of its own the copy buffer pastes through the memory lists.
TEST_F(DeviceControlLists, TheCopyBufferPastesBetweenTheMemoryBanks) {
    start();
    ASSERT_TRUE(gotFacades(*m_Gui));
    store(0, "A05");
    ASSERT_EQ(ORVANE::OrvaneCopyBuffer::initialize(), 0);
    m_Sync->runInThread([&] {
        EXPECT_EQ(ORVANE::OrvaneCopyBuffer::copyScene(0, "A05", false), 0);
        EXPECT_EQ(ORVANE::OrvaneCopyBuffer::pasteScene(1, "B07"), 0);
    });
    MMSFUNC::ISceneList* bankB = ORVANE::OrvaneSceneListFacade().sceneList(1);
    ASSERT_NE(bankB, nullptr);
    EXPECT_TRUE(bankB->find("B07").isValid());
    EXPECT_EQ(ORVANE::OrvaneCopyBuffer::finalize(), 0);
}

TEST_F(DeviceControlLists, ThreeStoresInBankBInOneSecondGiveOneSceneEvent) {
    start();
    ASSERT_TRUE(gotFacades(*m_Gui));
    // "One second" on the held clock alone: a slow run's real time must not
    // split the stores over two ticks.
    holdClock();
    // What the start left to announce goes with a tick of its own. The probe
    // takes the events a tick sent before a message that follows them.
    ASSERT_TRUE(tick());
    m_Gui->runInThread([] {});
    m_Gui->clear();
    for (const char* n : {"B01", "B02", "B03"}) store(1, n);
    EXPECT_EQ(stored(ORVANE::OrvaneSceneListFacade().sceneList(1)), 3u);
    ASSERT_TRUE(tick());
    m_Gui->runInThread([] {});
    EXPECT_EQ(m_Gui->countEvent(2), 1);
    ASSERT_TRUE(tick());
    m_Gui->runInThread([] {});
    EXPECT_EQ(m_Gui->countEvent(2), 1) << "the next tick has nothing to announce";
}

TEST_F(DeviceControlLists, EditorRecallIsBusyWhileConnectingAndGoesToSyncWhenOnline) {
    start();
    store(0, "A01");
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    const ListItemHandle item = bank->find("A01");
    ASSERT_TRUE(item.isValid());
    (void)prior();

    publish("EditorState", 3);
    m_Gui->runInThread([&] { EXPECT_EQ(bank->recall(item, 0, nullptr, nullptr), (kerr_t)0x80000000); });
    EXPECT_EQ(prior(), "WMID_OPERATION_BUSY");

    m_Sync->clear();
    publish("EditorState", 6);
    m_Gui->runInThread([&] { EXPECT_EQ(bank->recall(item, 0, nullptr, nullptr), 0); });
    TMS::AbstractMessage posted;
    ASSERT_TRUE(m_Sync->waitMessage("Scene", &posted));
    EXPECT_STREQ(posted.data("Operation").toString(), "Recall");
    EXPECT_STREQ(posted.data("Status").toString(), "Start");
    EXPECT_STREQ(posted.data("NumberString").toString(), "A01");
}

TEST_F(DeviceControlLists, SceneStoresWaitForTheInitialSyncOfTheBanks) {
    start();
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    ASSERT_NE(bank, nullptr);
    (void)prior();
    // A scene bank of slot 0 still has files to take in from the console.
    static MMSFUNC::FieldCollectionForKR collection;
    MMSFUNC::MMSAddress pending(&collection, 17, "ConsoleStatus", "CommSession/DirSyncFrom/SceneList/InitSyncNum");
    ASSERT_TRUE(pending.isResolved());
    m_Sync->runInThread([&] {
        EXPECT_GE(pending.setValue(KVariant(1u), 0, 1, 0, 0, 0), 0);
        EXPECT_LT(bank->store("A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
    });
    EXPECT_EQ(prior(), "WMID_SCENEOPE_REFUSED");
    EXPECT_FALSE(bank->find("A01").isValid());
    m_Sync->runInThread([&] { EXPECT_GE(pending.setValue(KVariant(0u), 0, 1, 0, 0, 0), 0); });
    store(0, "A01");
    EXPECT_TRUE(bank->find("A01").isValid());
}

TEST_F(DeviceControlLists, SaveThenLoadRestoresTheSavedMemoriesAndAFailedLoadKeepsThem) {
    start();
    ASSERT_TRUE(gotFacades(*m_Gui));
    ASSERT_GE(fader(2).setValue(KVariant((int32_t)-500), 0, 1, 0, 0, 0), 0);
    m_Gui->clear();
    m_Gui->runInThread(
        [] { EXPECT_EQ(ORVANE::OrvaneFileListFacade().saveProjectFile(nullptr, "Show", "c", nullptr), 0); });
    ASSERT_TRUE(waitFor([&] { return countOf(m_Gui->received(), "SaveProject") == 2; }));
    const std::vector<Received> got = m_Gui->received();
    EXPECT_STREQ(got[0].message.data("Status").toString(), "Start");
    MMSFUNC::IFileList* files = ORVANE::OrvaneFileListFacade().fileList();
    ASSERT_TRUE(waitFor([&] { return files->item("Show.rv8f").isValid(); }));

    ASSERT_GE(fader(2).setValue(KVariant((int32_t)-900), 0, 1, 0, 0, 0), 0);
    m_Sync->clear();
    m_Gui->runInThread(
        [] { EXPECT_EQ(ORVANE::OrvaneFileListFacade().loadProjectFile(nullptr, "Show.rv8f", nullptr), 0); });
    ASSERT_TRUE(m_Sync->waitMessage("Connect"));
    EXPECT_EQ(m_Sync->received().front().command, "Disconnect");
    EXPECT_EQ(fader(2).getValue().toInt32(), -500);

    // A load that fails leaves the memories and their backups as they were.
    ASSERT_GE(fader(2).setValue(KVariant((int32_t)-700), 0, 1, 0, 0, 0), 0);
    m_Sync->clear();
    m_Gui->runInThread(
        [] { EXPECT_EQ(ORVANE::OrvaneFileListFacade().loadProjectFile(nullptr, "Missing.rv8f", nullptr), 0); });
    ASSERT_TRUE(m_Sync->waitMessage("Connect"));
    EXPECT_EQ(fader(2).getValue().toInt32(), -700);
    EXPECT_GT(m_log.count("[E] OrvaneDeviceControlThread::onReceiveMessage - load project file failed!\n"), 0);
    stop();
    start();
    EXPECT_EQ(fader(2).getValue().toInt32(), -700);
}

TEST_F(DeviceControlLists, ASyncKeepsTheMemoriesAsideUntilItCompletes) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    store(0, "A01");
    ASSERT_GE(fader(2).setValue(KVariant((int32_t)-500), 0, 1, 0, 0, 0), 0);
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    const std::string aside = userData() + "/SyncAside";
    const auto prepare = [&] {
        m_Sync->clear();
        m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ServerToClient"}}, {{"UnitId", 0}});
        TMS::AbstractMessage reply;
        ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
        EXPECT_EQ(reply.data("Result").toUInt32(), 0u);
        EXPECT_EQ(stored(bank), 0u);
        EXPECT_TRUE(coretest::exists(aside + "/SceneList/BankA"));
        // What the console's copies write meanwhile.
        ASSERT_GE(fader(2).setValue(KVariant((int32_t)-900), 240, 1, 0, 0, 0), 0);
    };

    // The link drops online (state 6 is no completion): the memories before
    // the synchronisation come back, the banks and the current memory.
    prepare();
    linkState(2);
    linkState(6);
    linkState(0);
    oswrap_test_Advance1ms(1000);
    EXPECT_TRUE(waitFor([&] { return stored(bank) == 1u; }));
    EXPECT_TRUE(waitFor([&] { return fader(2).getValue().toInt32() == -500; })) << fader(2).getValue().toInt32();
    EXPECT_TRUE(waitFor([&] { return !coretest::exists(aside); }));
    EXPECT_GT(m_log.count("[W] OrvaneDeviceControlThread - the synchronisation of unit 0 ended unfinished; the "
                          "memories kept aside are put back.\n"),
              0);

    // Completed: the console's memories stay, after the link and after a
    // restart, and the mark is this side's.
    prepare();
    linkState(6);
    m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}, {"Mark", "m-1"}}, {{"UnitId", 0}});
    EXPECT_TRUE(waitFor([&] { return !coretest::exists(aside); }));
    linkState(0);
    holdClock();
    ASSERT_TRUE(tick());
    EXPECT_EQ(stored(bank), 0u) << "the console's memories stay after the link";
    EXPECT_EQ(m_log.count("aside are put back"), 1) << "only the first synchronisation's";
    EXPECT_EQ(fader(2).getValue().toInt32(), -900);
    stop();
    start();
    EXPECT_EQ(fader(2).getValue().toInt32(), -900);
    EXPECT_EQ(stored(ORVANE::OrvaneSceneListFacade().sceneList(0)), 0u);
    MMSFUNC::FieldCollectionForKR fields;
    EXPECT_EQ(ORVANE::ownSyncRecord(fields).mark, "m-1");
}

// A link that goes 2, 3 and back to 0 while device control is busy with the
// clearing (its one-second wait) meets its last look's 0: no change is seen.
// The hold "Sync" engaged for the drop still brings the memories back.
TEST_F(DeviceControlLists, MemoriesComeBackWhenTheLinksEndWentUnseen) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    store(0, "A01");
    ASSERT_GE(fader(2).setValue(KVariant((int32_t)-500), 0, 1, 0, 0, 0), 0);
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    m_Sync->clear();
    m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ServerToClient"}}, {{"UnitId", 0}});
    TMS::AbstractMessage reply;
    ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
    ASSERT_EQ(stored(bank), 0u);
    ASSERT_GE(fader(2).setValue(KVariant((int32_t)-900), 240, 1, 0, 0, 0), 0);
    // "EditorState" stays 0 as device control last saw it; only the hold
    // tells of the drop.
    ASSERT_TRUE(MMS::WriteHold::engage());
    oswrap_test_Advance1ms(1000);
    EXPECT_TRUE(waitFor([&] { return stored(bank) == 1u; }));
    EXPECT_TRUE(waitFor([&] { return fader(2).getValue().toInt32() == -500; })) << fader(2).getValue().toInt32();
    EXPECT_TRUE(waitFor([&] { return !MMS::WriteHold::engaged(); }));
    EXPECT_GT(m_log.count("[W] OrvaneDeviceControlThread - the end of the link was not heard; the memories kept "
                          "aside are put back\n"),
              0);
}

// A link that ended while its "PrepareToSync" waited for device control: the
// hold was never armed, so nothing engaged it, and banks cleared for that
// link would stay cleared. Nothing is cleared for it; the answer names its
// link, and the next link's own request is served and put back as ever.
TEST_F(DeviceControlLists, NothingIsClearedForALinkThatEndedBeforeItsTurn) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    store(0, "A01");
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    const std::string aside = userData() + "/SyncAside";
    const auto prepare = [&](unsigned int link) {
        m_Sync->clear();
        m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ServerToClient"}}, {{"UnitId", 0}, {"Link", link}});
        TMS::AbstractMessage reply;
        EXPECT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
        EXPECT_EQ(reply.data("Link").toUInt32(), link);
        return reply.data("Result").toUInt32();
    };

    const unsigned int ended = nextLink(), next = nextLink();
    EXPECT_FALSE(MMS::WriteHold::engage(ended)) << "nothing is armed before a request";
    EXPECT_NE(prepare(ended), 0u);
    EXPECT_EQ(stored(bank), 1u);
    EXPECT_FALSE(coretest::exists(aside));
    EXPECT_GT(m_log.count("[W] OrvaneDeviceControlThread - link " + std::to_string(ended) +
                          " ended before its memories were set aside; nothing is cleared\n"),
              0);

    EXPECT_EQ(prepare(next), 0u);
    EXPECT_EQ(stored(bank), 0u);
    EXPECT_TRUE(coretest::exists(aside));
    ASSERT_TRUE(MMS::WriteHold::engage(next));
    oswrap_test_Advance1ms(1000);
    EXPECT_TRUE(waitFor([&] { return stored(bank) == 1u; }));
    EXPECT_TRUE(waitFor([&] { return !MMS::WriteHold::engaged() && !coretest::exists(aside); }));
    // Its end is remembered too: a late repeat of its request clears nothing.
    EXPECT_NE(prepare(next), 0u);
    EXPECT_EQ(stored(bank), 1u);
}

// The hold "Sync" engaged at the link's end may be gone before device control
// looks (a write that waited its longest while the copy was being made gives
// it up), and "EditorState" stays 0 as device control last saw it: the
// link's recorded end still brings the memories back. A link that has not
// ended keeps its synchronisation.
TEST_F(DeviceControlLists, MemoriesComeBackForAnEndedLinkWhoseHoldWasGivenUp) {
    const unsigned int link = nextLink();
    keepAside(link);
    ASSERT_FALSE(HasFatalFailure());
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    ASSERT_TRUE(tick());
    EXPECT_EQ(stored(bank), 0u) << "put back while its link was up";
    EXPECT_EQ(m_log.count("aside are put back"), 0) << "put back while its link was up";
    EXPECT_TRUE(coretest::exists(userData() + "/SyncAside"));

    ASSERT_TRUE(MMS::WriteHold::engage(link));
    MMS::WriteHold::release();
    ASSERT_TRUE(tick("[i] OrvaneDeviceControlThread - the memories kept aside are back"));
    EXPECT_TRUE(waitFor([&] { return stored(bank) == 1u && bank->find("A01").isValid(); }));
    EXPECT_TRUE(waitFor([] { return fader(2).getValue().toInt32() == -500; })) << fader(2).getValue().toInt32();
    EXPECT_FALSE(coretest::exists(bankA() + "/peer.rv8s"));
    EXPECT_FALSE(coretest::exists(userData() + "/SyncAside"));
}

// A put-back that fails (a bank that cannot be replaced) is tried again on
// device control's tick, the user's edits held meanwhile: the banks come
// back whole, and an edit made while they were not back lands on them.
TEST_F(DeviceControlLists, AFailedPutBackIsTriedAgainOnTheTickWithTheEditsHeld) {
    keepAsideAndEnd();
    ASSERT_FALSE(HasFatalFailure());
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    BlockedBank blocked(bankA());
    ASSERT_TRUE(tick(tryingAgain(1)));
    EXPECT_TRUE(MMS::WriteHold::engaged()) << "the edits are held until the memories are back";
    UsersWrite edit(-700);
    EXPECT_TRUE(waitFor([] { return MMS::WriteHold::waitingWrites() == 1; }));
    EXPECT_FALSE(edit.wrote);

    blocked.lift();
    ASSERT_TRUE(tick("[i] OrvaneDeviceControlThread - the memories kept aside are back"));
    EXPECT_TRUE(waitFor([&] { return edit.wrote.load(); }));
    EXPECT_TRUE(waitFor([&] { return stored(bank) == 1u && bank->find("A01").isValid(); }));
    EXPECT_TRUE(waitFor([] { return fader(2).getValue().toInt32() == -700; })) << fader(2).getValue().toInt32();
    EXPECT_FALSE(coretest::exists(bankA() + "/late.rv8s"));
    EXPECT_FALSE(coretest::exists(bankA() + "/peer.rv8s"));
    EXPECT_TRUE(waitFor([&] { return !coretest::exists(userData() + "/SyncAside"); }));
    EXPECT_FALSE(MMS::WriteHold::engaged());
}

// Every quick try failing: after the fifth the edits go on, with an error
// line, and the copy stays. Later tries go on failing while the bank stays
// blocked; a new link meanwhile neither clears the banks nor sends them (the
// console would take cleared banks for the editor's), and a store is refused
// (the next try would take it away). Once the bank can be replaced the
// memories come back, without a restart, and the edit made in between
// stands on them.
TEST_F(DeviceControlLists, APutBackThatKeepsFailingIsTriedAgainUntilTheMemoriesAreBack) {
    keepAsideAndEnd();
    ASSERT_FALSE(HasFatalFailure());
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    const std::string aside = userData() + "/SyncAside";
    {
        BlockedBank blocked(bankA());
        ASSERT_TRUE(tick(tryingAgain(1)));
        UsersWrite edit(-700);
        EXPECT_TRUE(waitFor([] { return MMS::WriteHold::waitingWrites() == 1; }));
        const std::string last = "[E] OrvaneDeviceControlThread - the memories kept aside could not all be put back; "
                                 "the edits go on";
        for (unsigned int n = 2; n <= 5; ++n) {
            ASSERT_TRUE(tick(n < 5 ? tryingAgain(n) : last)) << n;
            if (n < 5) EXPECT_TRUE(MMS::WriteHold::engaged()) << n;
        }
        EXPECT_TRUE(waitFor([&] { return edit.wrote.load(); })) << "the hold was not released";
        EXPECT_FALSE(MMS::WriteHold::engaged());

        ASSERT_TRUE(ticksUntil("the memories kept aside are still not back (try 6)"));
        EXPECT_TRUE(coretest::exists(aside));
        m_Sync->runInThread([&] {
            EXPECT_EQ(bank->store("A07", "t", "", "", 0, 0, nullptr, nullptr), MMSFUNC::LIST_E_REFUSED);
        });
        for (const char* direction : {"ServerToClient", "ClientToServer"}) {
            EXPECT_NE(prepare(direction, nextLink()), 0u) << direction;
            EXPECT_TRUE(coretest::exists(aside + "/SceneList/BankA")) << direction;
        }
        blocked.lift();
        ASSERT_TRUE(ticksUntil("[i] OrvaneDeviceControlThread - the memories kept aside are back"));
    }
    EXPECT_TRUE(waitFor([&] { return stored(bank) == 1u && bank->find("A01").isValid(); }));
    EXPECT_TRUE(waitFor([] { return fader(2).getValue().toInt32() == -700; })) << fader(2).getValue().toInt32();
    EXPECT_FALSE(coretest::exists(bankA() + "/late.rv8s"));
    EXPECT_FALSE(coretest::exists(bankA() + "/peer.rv8s"));
    EXPECT_FALSE(coretest::exists(aside));
    store(0, "A07");
    // Nothing is owed now: the next link is served.
    EXPECT_EQ(prepare("ClientToServer", nextLink()), 0u);
}

// A write that does not wait for the put-back (its thread takes no part in
// the hold, or gave its wait up) lands while the put-back runs: the
// memories come back, and the write stands on them.
TEST_F(DeviceControlLists, AnEditMadeWhileThePutBackRunsStands) {
    const std::string hold = m_Dir / "putback-held";
    ASSERT_NO_FATAL_FAILURE(holdAt("putback", hold));
    keepAsideAndEnd();
    ASSERT_FALSE(HasFatalFailure());
    oswrap_test_Advance1ms(1000);
    ASSERT_TRUE(waitFor([&] { return coretest::exists(hold); })) << "the put-back never got half way";
    ASSERT_GE(fader(2).setValue(KVariant((int32_t)-800), 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(unlink(hold.c_str()), 0);
    ASSERT_TRUE(waitFor([&] { return m_log.count("[i] OrvaneDeviceControlThread - the memories kept aside are back") > 0; }));
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    EXPECT_TRUE(waitFor([&] { return stored(bank) == 1u && bank->find("A01").isValid(); }));
    EXPECT_EQ(fader(2).getValue().toInt32(), -800);
    EXPECT_FALSE(coretest::exists(bankA() + "/peer.rv8s"));
}

// A copy that the start cannot put back either stays, and the ticks go on
// trying it. The program stops during the synchronisation, its copy aside
// (a link's end heard first would have the running thread put the copy
// back on its next tick, which may come before a slow stop).
TEST_F(DeviceControlLists, ACopyTheStartCannotPutBackIsTriedAgainOnTheTicks) {
    keepAside();
    ASSERT_FALSE(HasFatalFailure());
    stop();
    {
        BlockedBank blocked(bankA());
        start();
        holdClock();
        EXPECT_TRUE(coretest::exists(userData() + "/SyncAside"));
        blocked.lift();
        ASSERT_TRUE(ticksUntil("[i] OrvaneDeviceControlThread - the memories kept aside are back"));
    }
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    EXPECT_TRUE(waitFor([&] { return bank->find("A01").isValid(); }));
    EXPECT_EQ(fader(2).getValue().toInt32(), -500);
    EXPECT_FALSE(coretest::exists(bankA() + "/late.rv8s"));
    EXPECT_FALSE(coretest::exists(userData() + "/SyncAside"));
}

// The editor's record of what changed since its last completed
// synchronisation: edits while the link is down, edits just before it
// dropped, and a stop with edits its backups did not hold.
TEST_F(DeviceControlLists, TheRecordKeepsWhatChangedSinceTheLastSync) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    MMSFUNC::FieldCollectionForKR fields;
    const auto changes = [&] { return ORVANE::ownSyncRecord(fields).changes; };
    linkState(6);
    m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}, {"Mark", "m-2"}}, {{"UnitId", 0}});
    ASSERT_TRUE(waitFor([&] { return ORVANE::ownSyncRecord(fields).mark == "m-2"; }));
    EXPECT_EQ(changes(), 0u);
    // Online edits reach the console; a link write is no edit here.
    ASSERT_GE(fader(3).setValue(KVariant((int32_t)-100), 240, 1, 0, 0, 0), 0);
    walked();
    EXPECT_EQ(changes(), 0u);
    ASSERT_GE(fader(3).setValue(KVariant((int32_t)-200), 0, 1, 0, 0, 0), 0);
    walked();
    EXPECT_EQ(changes(), 0u);
    // The link drops within seconds of that edit: the console may lack it.
    // Unless the link says the console had echoed it once device control
    // had marked it: then it holds it.
    ORVANE::setLinkDeliveredMark(markEdits());
    ORVANE::setLinkDelivery(ORVANE::LINK_DELIVERED);
    linkState(0);
    walked();
    EXPECT_EQ(changes(), 0u);
    linkState(6);
    ASSERT_GE(fader(3).setValue(KVariant((int32_t)-250), 0, 1, 0, 0, 0), 0);
    walked();
    ORVANE::setLinkDelivery(ORVANE::LINK_DELIVERY_UNKNOWN);
    linkState(0);
    EXPECT_TRUE(waitFor([&] { return changes() == ORVANE::SYNC_CHANGED_UNDELIVERED; })) << changes();
    ASSERT_GE(fader(3).setValue(KVariant((int32_t)-300), 0, 1, 0, 0, 0), 0);
    EXPECT_TRUE(waitFor([&] {
        return changes() == (ORVANE::SYNC_CHANGED_UNDELIVERED | ORVANE::SYNC_CHANGED_APART);
    })) << changes();
    // An edit no backup holds yet, and the program stops without its end
    // (the marker beside the memories stays): the next start knows.
    ASSERT_GE(fader(4).setValue(KVariant((int32_t)-400), 0, 1, 0, 0, 0), 0);
    ASSERT_TRUE(waitFor([&] { return coretest::exists(userData() + "/Unsaved"); }));
    stop();
    coretest::writeFile(userData() + "/Unsaved", "");
    start();
    EXPECT_EQ(changes(), ORVANE::SYNC_CHANGED_UNDELIVERED | ORVANE::SYNC_CHANGED_APART | ORVANE::SYNC_CHANGED_UNSAVED);
    EXPECT_FALSE(coretest::exists(userData() + "/Unsaved"));
}

// The toolbar makes the selected scene the last one after every recall or
// store, also one the link brought in: that follow is no edit of this side,
// and a link that drops soon after counts none; a scene selected apart from
// the last one is an edit.
TEST_F(DeviceControlLists, TheSelectedSceneFollowingTheLastOneIsNoEdit) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    MMSFUNC::FieldCollectionForKR fields;
    const auto changes = [&] { return ORVANE::ownSyncRecord(fields).changes; };
    MMSFUNC::MMSAddress last(&fields, kSetup, "Setup", "Scene/LastScene");
    MMSFUNC::MMSAddress selected(&fields, kConsoleSetup, "ConsoleSetup", "Scene/SelectedScene");
    ASSERT_TRUE(last.isResolved() && selected.isResolved());
    ORVANE::setLinkDelivery(ORVANE::LINK_DELIVERY_UNKNOWN);
    for (const bool follows : {true, false}) {
        SCOPED_TRACE(follows ? "the last scene" : "another scene");
        linkState(6);
        m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}, {"Mark", follows ? "m-5" : "m-6"}},
                            {{"UnitId", 0}});
        ASSERT_TRUE(waitFor([&] { return ORVANE::ownSyncRecord(fields).mark == (follows ? "m-5" : "m-6"); }));
        // The mark is kept before the completion's own walk, which takes
        // whatever it finds for the synchronisation's writes: the edits
        // below come once the completion has ended.
        walked();
        ASSERT_EQ(changes(), 0u);
        // The peer's recall reaches this side's last scene; the toolbar follows.
        ASSERT_GE(last.setValue(KVariant("A05", 4), 240, 1, 0, 0, 0), 0);
        ASSERT_GE(selected.setValue(KVariant(follows ? "A05" : "A07", 4), 0, 1, 0, 0, 0), 0);
        walked();
        linkState(0);
        walked();
        EXPECT_EQ(changes(), follows ? 0u : (unsigned int)ORVANE::SYNC_CHANGED_UNDELIVERED);
    }
}

// An edit's place against the link's delivered mark is the order device
// control took it in, not the time: its answer to "MarkEdits" covers every
// edit made before the ask, also one it came to only after the console had
// echoed it (a busy thread, on a clock long past the echo), and no edit it
// takes in after answering.
TEST_F(DeviceControlLists, TheDeliveredMarkCoversWhatWasEditedBeforeItsAskHoweverLateItIsTakenIn) {
    const std::string hold = m_Dir / "prepare-held";
    ASSERT_NO_FATAL_FAILURE(holdAt("prepare", hold));
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    MMSFUNC::FieldCollectionForKR fields;
    const auto record = [&] {
        const ORVANE::SyncRecordView v = ORVANE::ownSyncRecord(fields);
        return std::to_string(v.changes) + " levels " + std::to_string(v.counts[ORVANE::SYNC_KIND_LEVEL]);
    };
    linkState(6);
    m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}, {"Mark", "m-4"}}, {{"UnitId", 0}});
    ASSERT_TRUE(waitFor([&] { return ORVANE::ownSyncRecord(fields).mark == "m-4"; }));
    holdClock();
    // Device control is held in a "PrepareToSync" of a link that sends
    // (nothing is cleared) while the user edits, the console echoes and the
    // link asks for the mark; it takes the edit in a second later.
    m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ClientToServer"}}, {{"UnitId", 0}, {"Link", 7}});
    ASSERT_TRUE(waitFor([&] { return coretest::exists(hold); })) << "device control never got to its hold";
    ASSERT_GE(fader(3).setValue(KVariant((int32_t)-200), 0, 1, 0, 0, 0), 0);
    askMark(1);
    oswrap_test_Advance1ms(1000);
    ASSERT_EQ(unlink(hold.c_str()), 0);
    ORVANE::setLinkDeliveredMark(markAnswered(1));
    ORVANE::setLinkDelivery(ORVANE::LINK_DELIVERED);
    linkState(0);
    walked();
    EXPECT_EQ(record(), "0 levels 0");

    // Taken in after the answer: lacking even at an end that found every
    // edit echoed.
    linkState(6);
    ASSERT_GE(fader(4).setValue(KVariant((int32_t)-300), 0, 1, 0, 0, 0), 0);
    const unsigned int mark = markEdits(2);
    ASSERT_GE(fader(5).setValue(KVariant((int32_t)-400), 0, 1, 0, 0, 0), 0);
    walked();
    ORVANE::setLinkDeliveredMark(mark);
    linkState(0);
    EXPECT_TRUE(waitFor([&] { return record() == "2 levels 1"; })) << record();
}

// What changed while apart is counted by item, once each, across a restart,
// and forgotten with the next completed synchronisation.
TEST_F(DeviceControlLists, TheRecordCountsTheScenesNamesAndLevelsChangedApart) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    MMSFUNC::FieldCollectionForKR fields;
    const auto counts = [&] {
        const ORVANE::SyncRecordView v = ORVANE::ownSyncRecord(fields);
        return std::to_string(v.counts[ORVANE::SYNC_KIND_SCENE]) + " " +
               std::to_string(v.counts[ORVANE::SYNC_KIND_NAME]) + " " +
               std::to_string(v.counts[ORVANE::SYNC_KIND_LEVEL]);
    };
    MMSFUNC::MMSAddress name(&fields, kMixing, nullptr, "InputChannel/Label/Name");
    ASSERT_TRUE(name.isResolved());
    ASSERT_GE(fader(3).setValue(KVariant((int32_t)-100), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(fader(3).setValue(KVariant((int32_t)-200), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(fader(5).setValue(KVariant((int32_t)-300), 240, 1, 0, 0, 0), 0);  // the link's, no edit
    ASSERT_GE(name.setValue(KVariant("Kick", 5), 0, 1, 0, 0, 0), 0);
    store(0, "A04");
    store(0, "A04");
    EXPECT_TRUE(waitFor([&] { return counts() == "1 1 1"; })) << counts();
    ASSERT_GE(fader(3).setValue(KVariant((int32_t)-50), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(fader(4).setValue(KVariant((int32_t)-60), 0, 1, 0, 0, 0), 0);
    EXPECT_TRUE(waitFor([&] { return counts() == "1 1 2"; })) << counts();
    m_Gui->sendCommand("Backup", {{"Target", "All"}});
    ASSERT_TRUE(m_Gui->waitMessage("Re:Backup"));
    stop();
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    EXPECT_EQ(counts(), "1 1 2");
    ASSERT_GE(fader(4).setValue(KVariant((int32_t)-70), 0, 1, 0, 0, 0), 0);
    store(1, "B02");
    EXPECT_TRUE(waitFor([&] { return counts() == "2 1 2"; })) << counts();
    // A completed synchronisation starts afresh.
    m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}, {"Mark", "m-3"}}, {{"UnitId", 0}});
    EXPECT_TRUE(waitFor([&] { return counts() == "0 0 0"; })) << counts();
    EXPECT_FALSE(coretest::exists(userData() + "/ChangedSinceSync"));
}

// A thread that edits a level the moment it learns that the store is ready,
// as a screen or a remote client may.
class EditsAtStoreReady : public Probe {
protected:
    kerr_t onChangeMMSStatus(ORVANE::MMSSTAT state) override {
        const kerr_t r = Probe::onChangeMMSStatus(state);
        if (state == 1 && !m_Edited.exchange(true)) (void)fader(6).setValue(KVariant((int32_t)-600), 0, 1, 0, 0, 0);
        return r;
    }

private:
    std::atomic<bool> m_Edited{false};
};

// Device control watches the store's changes before it tells the others the
// store is ready: the earliest edit is counted like any other.
TEST_F(DeviceControlLists, AnEditMadeAsTheStoreBecomesReadyIsCounted) {
    EditsAtStoreReady early;
    m_OtherThreads.push_back({"EarlyEditor", &early, 100});
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    MMSFUNC::FieldCollectionForKR fields;
    const auto levels = [&] { return ORVANE::ownSyncRecord(fields).counts[ORVANE::SYNC_KIND_LEVEL]; };
    EXPECT_TRUE(waitFor([&] { return levels() == 1; })) << levels();
    early.runInThread([&early] {
        if (early.collection() != nullptr) EXPECT_EQ(early.collection()->releaseFacade(), 0);
    });
    stop();  // while the early editor's thread still has its object
}

TEST_F(DeviceControlLists, AStopDuringASyncBringsTheBanksBackAtTheNextStart) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    store(1, "B07");
    // The bank's names live in the list backup, which a stop does not write.
    m_Gui->sendCommand("Backup", {{"Target", "All"}});
    ASSERT_TRUE(m_Gui->waitMessage("Re:Backup"));
    m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ServerToClient"}}, {{"UnitId", 1}});
    ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync"));
    EXPECT_EQ(stored(ORVANE::OrvaneSceneListFacade().sceneList(1)), 0u);
    stop();
    start();
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(1);
    EXPECT_TRUE(waitFor([&] { return bank->find("B07").isValid(); }));
    EXPECT_FALSE(coretest::exists(userData() + "/SyncAside"));
}

}  // namespace

namespace {

// A scene replaced over the link comes in pieces; a list backup written
// between them names, for each number, the file that is there: the number's
// new name before its file names the old file still.
TEST_F(DeviceControlLists, AListBackupNamesTheFileThereForANumberWhoseNewFileHasNotCome) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    store(0, "A01");
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    const std::string old = bank->fileName(bank->find("A01"));
    ASSERT_FALSE(old.empty());
    // The link's write of the number's new name, its file still on the way.
    ASSERT_GE(sceneEntry(0, 1).setValue(KVariant("0123456789ABCDEF.rv8s", 22), 240, 1, 0, 0, 0), 0);
    m_Gui->sendCommand("Backup", {{"Target", "All"}, {"Reason", "now"}});
    ASSERT_TRUE(m_Gui->waitMessage("Re:Backup"));
    // A program stopped now (its last list backup this one) has the scene.
    stop();
    start();
    bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    EXPECT_EQ(bank->fileName(bank->find("A01")), old);
    EXPECT_EQ(m_log.count("is named by no scene"), 0) << "nothing taken for garbage";
}

// At start a scene file a peer removed (held) that the list backup still
// names goes back into its bank; a held file no backup names goes; a whole
// scene file in a bank that no number names is kept aside, its name logged,
// and one that is no scene (or only part of one) goes.
TEST_F(DeviceControlLists, AtStartHeldFilesTheListNamesComeBackAndUnnamedOnesAreKeptAside) {
    const std::string named = storedA01();
    ASSERT_FALSE(HasFatalFailure());
    const std::string held = userData() + "/RemovedScenes/BankA";
    const std::string scene = coretest::readFile(bankA() + "/" + named);
    ASSERT_EQ(fsw_makeDir(held.c_str()), 0);
    ASSERT_EQ(rename((bankA() + "/" + named).c_str(), (held + "/" + named).c_str()), 0);
    coretest::writeFile(held + "/gone.rv8s", "gone");
    coretest::writeFile(bankA() + "/stray.rv8s", scene);
    coretest::writeFile(bankA() + "/junk.rv8s", std::string(4096, 'Z'));
    coretest::writeFile(bankA() + "/half.rv8s", scene.substr(0, scene.size() / 2));
    coretest::writeFile(bankA() + "/TMP123", "part");
    coretest::writeFile(bankA() + "/TMP124_parked.rv8s", scene);

    start();
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    EXPECT_EQ(bank->fileName(bank->find("A01")), named);
    EXPECT_TRUE(coretest::exists(bankA() + "/" + named));
    EXPECT_FALSE(coretest::exists(held + "/gone.rv8s"));
    EXPECT_FALSE(coretest::exists(bankA() + "/stray.rv8s"));
    EXPECT_EQ(coretest::readFile(userData() + "/UnlistedScenes/BankA/stray.rv8s"), scene);
    EXPECT_GT(m_log.count("BankA: stray.rv8s is named by no scene; kept in"), 0);
    for (const char* none : {"junk.rv8s", "half.rv8s"}) {
        EXPECT_FALSE(coretest::exists(bankA() + "/" + none)) << none;
        EXPECT_FALSE(coretest::exists(userData() + "/UnlistedScenes/BankA/" + none)) << none;
        EXPECT_GT(m_log.count(std::string("BankA: ") + none + " is named by no scene; removed"), 0) << none;
    }
    EXPECT_FALSE(coretest::exists(bankA() + "/TMP123")) << "a transfer cut short";
    // A whole file that could not take its name when it came.
    EXPECT_EQ(coretest::readFile(userData() + "/UnlistedScenes/BankA/TMP124_parked.rv8s"), scene);
    EXPECT_EQ(stored(bank), 1u);
}

// Twenty starts, each finding in bank A six whole scenes no number names and
// a file bigger than any scene: the unlisted folder never holds more than its
// bound, the latest start's scenes are there, the first ones went with a log
// line, and the oversized file is never kept.
TEST_F(DeviceControlLists, AcrossTwentyStartsTheUnlistedFolderStaysWithinItsBound) {
    const std::string named = storedA01();
    ASSERT_FALSE(HasFatalFailure());
    const std::string scene = coretest::readFile(bankA() + "/" + named);
    const std::string unlisted = userData() + "/UnlistedScenes/BankA";
    const std::string oversize(ORVANE::kSceneFileMaxSize + 1, 'Z');
    for (int cycle = 0; cycle < 20; ++cycle) {
        SCOPED_TRACE("start " + std::to_string(cycle));
        const std::string c = (cycle < 10 ? "0" : "") + std::to_string(cycle);
        for (int i = 0; i < 6; ++i) coretest::writeFile(bankA() + "/copy" + c + "-" + std::to_string(i) + ".rv8s", scene);
        coretest::writeFile(bankA() + "/big" + c + ".rv8s", oversize);
        start();
        ASSERT_TRUE(gotFacades(*m_Sync));
        uint32_t files = 0;
        uint64_t bytes = 0;
        ASSERT_EQ(fsw_getDirUsage(&files, &bytes, unlisted.c_str(), nullptr), 0);
        EXPECT_EQ(files, std::min(6u * (cycle + 1), ORVANE::OrvaneSceneFileKeeper::kKeptFilesMax));
        EXPECT_LE(bytes, ORVANE::OrvaneSceneFileKeeper::kKeptBytesMax);
        EXPECT_FALSE(coretest::exists(bankA() + "/big" + c + ".rv8s"));
        EXPECT_FALSE(coretest::exists(unlisted + "/big" + c + ".rv8s"));
        EXPECT_TRUE(coretest::exists(unlisted + "/copy" + c + "-5.rv8s"));
        MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
        EXPECT_EQ(bank->fileName(bank->find("A01")), named) << "the listed scene stays in its bank";
        stop();
    }
    EXPECT_FALSE(coretest::exists(unlisted + "/copy00-0.rv8s"));
    EXPECT_GT(m_log.count("copy00-0.rv8s (" + std::to_string(scene.size()) + " bytes) removed, the one kept longest"),
              0);
}

// What a link peer removes from a scene bank: a whole scene is held (the
// list backup may still name it), a file that is no scene simply goes.
TEST_F(DeviceControlLists, APeerRemovesOnlyWholeScenesIntoTheHeldFolder) {
    const std::string named = storedA01();
    ASSERT_FALSE(HasFatalFailure());
    const std::string held = userData() + "/RemovedScenes/BankA";
    coretest::writeFile(bankA() + "/junk.rv8s", std::string(4096, 'Z'));
    ORVANE::OrvaneHeldRemovalAccessor accessor;
    ASSERT_EQ(accessor.initialize(1, bankA().c_str(), 256, '/'), 0);
    accessor.setHeldFolder(held);
    EXPECT_EQ(accessor.remove(0, named.c_str()), 0);
    EXPECT_FALSE(coretest::exists(bankA() + "/" + named));
    EXPECT_TRUE(coretest::exists(held + "/" + named));
    EXPECT_EQ(accessor.remove(0, "junk.rv8s"), 0);
    EXPECT_FALSE(coretest::exists(bankA() + "/junk.rv8s"));
    EXPECT_FALSE(coretest::exists(held + "/junk.rv8s"));
}

}  // namespace
