// The device-control thread's console-side reactions (scene notices to the
// link and the remote-control servers, MIDI after a recall, the scene-edit
// notice), which the editor leaves out, and the channel link and user-level
// filter that follow the store's changes in both.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "OrvaneCore/OrvaneMidiProgramChange.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneSyncRecord.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "WMSG/WarningManager.h"
#include "device_control_fixture.h"
#include "oswrap/oswrap.h"

using namespace dctest;

namespace {

class MidiRecorder : public ORVANE::IMidiProgramChangeSender {
public:
    kerr_t sendProgramChange(const char* number, unsigned int factor) override {
        std::lock_guard<std::mutex> lock(mutex);
        sent.push_back(std::string(number) + "/" + std::to_string(factor));
        return 0;
    }
    std::vector<std::string> got() {
        std::lock_guard<std::mutex> lock(mutex);
        return sent;
    }
    std::mutex mutex;
    std::vector<std::string> sent;
};

// "Operation Status" of every "Scene" notice the probe took, in order.
std::vector<std::string> sceneNotices(const Probe& probe) {
    std::vector<std::string> out;
    for (const Received& r : probe.received()) {
        if (r.command != "Scene") continue;
        const char* status = r.message.data("Status").toString();
        out.push_back(std::string(r.message.data("Operation").toString()) + (status ? std::string(" ") + status : ""));
    }
    return out;
}

class DeviceControlConsole : public DeviceControlTest {
protected:
    void SetUp() override {
        DeviceControlTest::SetUp();
        static const WMSG::WarningMessage kRows[] = {
            {"WMID_RECALLED_SCENE", 0, 0, 1, 0, 0, nullptr, "SCENE #%1 Recalled"},
        };
        ASSERT_EQ(m_Table.initialize("en", kRows, 1), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&m_Table), 0);
        m_PreviousMidi = ORVANE::setMidiProgramChangeSender(&m_Midi);
        m_ExtraNames = {"SCPServer"};
    }
    void TearDown() override {
        DeviceControlTest::TearDown();
        (void)ORVANE::setMidiProgramChangeSender(m_PreviousMidi);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        (void)WMSG::WarningManager::getInstance()->finalize();
    }
    void startAs(ORVANE::ApplicationType type) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(type);
        start();
        ASSERT_TRUE(gotFacades(*m_Gui));
    }
    // The console with scene "A01" in bank A, and slot 3 of its link taken
    // by a client of that type sending its memories in.
    void sendingClientBesideA01(const char* type) {
        startAs(ORVANE::APPLICATION_FIRMWARE);
        m_Sync->runInThread([] {
            EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A01", "t", "", "", 0, 0, nullptr, nullptr),
                      0);
        });
        // The list takes the stored scene in on its own thread.
        ASSERT_TRUE(waitFor([] { return ORVANE::OrvaneSceneListFacade().sceneList(0)->find("A01").isValid(); }));
        slot3(type);
    }
    // Slot 3 registered as that type, sending ("": freed, as its link's end
    // leaves it).
    static void slot3(const char* type) {
        static MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::MMSAddress client(&fields, coretest::kProperty, nullptr, "Status/CommSession/ClientType");
        MMSFUNC::MMSAddress direction(&fields, coretest::kProperty, nullptr, "Status/CommSession/SyncDirection");
        ASSERT_EQ(client.setCh(1, 3), 0);
        ASSERT_EQ(direction.setCh(1, 3), 0);
        ASSERT_GE(client.setValue(KVariant(type, (unsigned int)strlen(type) + 1), 0, 1, 0, 0, 0), 0);
        ASSERT_GE(direction.setValue(KVariant(type[0] != 0 ? 1u : 0u), 0, 1, 0, 0, 0), 0);
    }
    // Store and recall of "A01" from another thread, as a page would.
    void storeAndRecall() {
        m_Sync->runInThread([] {
            MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
            ASSERT_NE(bank, nullptr);
            EXPECT_EQ(bank->store("A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
        });
        ASSERT_TRUE(waitFor([] { return ORVANE::OrvaneSceneListFacade().sceneList(0)->find("A01").isValid(); }));
        m_Sync->runInThread([] {
            MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
            EXPECT_EQ(bank->recall(bank->find("A01"), 7, nullptr, nullptr), 0);
        });
    }
    Probe& scp() { return *m_Extra[0]; }
    // Unit 3's "PrepareToSync" `way`, with the count of marks its
    // connection found when given: the result, and the reply's "Reason" in
    // m_Reason.
    kerr_t prepareUnit3(const char* way, const unsigned int* marks = nullptr) {
        m_Sync->clear();
        std::vector<std::pair<const char*, unsigned int>> numbers{{"UnitId", 3}};
        if (marks != nullptr) numbers.push_back({"Marks", *marks});
        m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", way}}, numbers);
        TMS::AbstractMessage reply;
        EXPECT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
        const char* reason = reply.data("Reason").toString();
        m_Reason = reason != nullptr ? reason : "";
        return (kerr_t)reply.data("Result").toUInt32();
    }

    WMSG::WarningMessageTableStatic m_Table;
    std::string m_Reason;
    MidiRecorder m_Midi;
    ORVANE::IMidiProgramChangeSender* m_PreviousMidi = nullptr;
};

TEST_F(DeviceControlConsole, TheConsoleAnnouncesStoreRecallAndMIDIAndCountsTheRecall) {
    startAs(ORVANE::APPLICATION_FIRMWARE);
    const unsigned int count = at(kConsoleStatus, "Scene/RecallCount").getValue().toUInt32();
    storeAndRecall();
    // Every observer's last notice, not a pause: a loaded machine may deliver
    // the page's own notices after the servers' ones.
    ASSERT_TRUE(waitFor([&] {
        return sceneNotices(scp()).size() >= 4 && sceneNotices(*m_Sync).size() >= 6 && !m_Midi.got().empty() &&
               at(kConsoleStatus, "Scene/RecallCount").getValue().toUInt32() == count + 1;
    }));
    EXPECT_EQ(sceneNotices(*m_Sync), (std::vector<std::string>{"Store Start", "Store End", "UpdateSelect",
                                                                "Recall Start", "UpdateSelect", "Recall End"}));
    // The servers hear of the store at once; its new last scene is
    // announced by the change walk; the recall left it at "A01", so its end
    // goes to the servers at once.
    EXPECT_EQ(sceneNotices(scp()), (std::vector<std::string>{"Store End", "Recall End", "Recall Start", "Recall End"}));
    EXPECT_EQ(m_Midi.got(), (std::vector<std::string>{"A01/7"}));
    EXPECT_EQ(at(kConsoleStatus, "Scene/RecallCount").getValue().toUInt32(), count + 1);
    // The message names the scene recalled.
    unsigned int level = 0, shown = 0;
    char text[64] = {};
    ASSERT_EQ(WMSG::WarningManager::getInstance()->getMessage(level, shown, text, sizeof text, "WMID_RECALLED_SCENE"), 0);
    EXPECT_STREQ(text, "SCENE #A01 Recalled");
}

// What a server hears of the scenes, and the ends of the operations it asked
// to be answered ("Re:Recall <ticket> ok" or "... failed"), in order.
std::vector<std::string> sceneTraffic(const Probe& probe) {
    std::vector<std::string> out;
    for (const Received& r : probe.received()) {
        if (r.command == "Scene") {
            out.push_back(std::string(r.message.data("Operation").toString()) + " " +
                          r.message.data("Status").toString() + " " + r.message.data("NumberString").toString());
        } else if (r.command == "Re:Scene") {
            out.push_back("Re:" + std::string(r.message.data("Operation").toString()) + " " +
                          std::to_string(r.message.data("Ticket").toUInt32()) + " " +
                          std::to_string(r.message.data("Factor").toUInt32()) +
                          ((r.message.data("Result").toUInt32() & 0x80000000u) != 0 ? " failed" : " ok"));
        }
    }
    return out;
}

// A recall asked with an answer: the asking thread hears of its end, with
// its ticket and factor, before the servers hear that the scene is current,
// whether the recall left the last scene where it was or moved it (then the
// change walk tells later); one whose scene the list no longer holds is
// answered as failed.
TEST_F(DeviceControlConsole, AnAnsweredRecallIsAnsweredBeforeItsSceneIsCurrent) {
    startAs(ORVANE::APPLICATION_FIRMWARE);
    m_Sync->runInThread([] {
        EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
    });
    // The store's notice, then the change walk's for its new last scene.
    ASSERT_TRUE(waitFor([&] { return sceneNotices(scp()).size() >= 2; })) << sceneNotices(scp()).size();
    const MMSFUNC::ListItemHandle a01 = ORVANE::OrvaneSceneListFacade().sceneList(0)->find("A01");
    ASSERT_TRUE(a01.isValid());
    MMSFUNC::ListItemHandle gone;
    (void)gone.set(a01.index(), "gone.rv8s");
    struct Case {
        const char* what;
        const char* lastBefore;  // null: A01 stays the last scene
        const MMSFUNC::ListItemHandle* handle;
        unsigned int ticket;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"the last scene again", nullptr, &a01, 41,
         {"Recall Start A01", "Re:Recall 41 7 ok", "Recall End A01"}},
        {"another last scene before", "A05", &a01, 42,
         {"Recall Start A01", "Re:Recall 42 7 ok", "Recall End A01"}},
        {"a scene the list no longer holds", nullptr, &gone, 43, {"Re:Recall 43 7 failed"}},
    };
    for (const Case& c : cases) {
        if (c.lastBefore != nullptr) {
            ASSERT_GE(at(kSetup, "Scene/LastScene").setValueStr(c.lastBefore, 0, 1, 0, 0, 0), 0);
            ASSERT_TRUE(waitFor([&] {
                const std::vector<std::string> heard = sceneTraffic(scp());
                return !heard.empty() && heard.back() == std::string("Recall End ") + c.lastBefore;
            })) << c.what;
        }
        scp().clear();
        scp().runInThread([&] {
            MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
            auto* routed = dynamic_cast<ORVANE::OrvaneSceneList*>(bank);
            ASSERT_NE(routed, nullptr);
            EXPECT_EQ(routed->recallAnswered(*c.handle, 7, "SCPServer", c.ticket),
                      ORVANE::OrvaneSceneList::ANSWER_FOLLOWS)
                << c.what;
        });
        EXPECT_TRUE(waitFor([&] { return sceneTraffic(scp()).size() >= c.heard.size(); })) << c.what;
        EXPECT_EQ(sceneTraffic(scp()), c.heard) << c.what;
    }
}

TEST_F(DeviceControlConsole, TheEditorSendsNoneOfTheConsoleNotices) {
    startAs(ORVANE::APPLICATION_EDITOR);
    const unsigned int count = at(kConsoleStatus, "Scene/RecallCount").getValue().toUInt32();
    storeAndRecall();
    ASSERT_TRUE(waitFor([&] { return sceneNotices(*m_Sync).size() >= 2; }));
    // What the change walk would announce has gone out once it has run, and
    // the probes take what came before a message that follows it.
    walked();
    m_Sync->runInThread([] {});
    scp().runInThread([] {});
    EXPECT_EQ(sceneNotices(*m_Sync), (std::vector<std::string>{"UpdateSelect", "UpdateSelect"}));
    EXPECT_TRUE(sceneNotices(scp()).empty());
    EXPECT_TRUE(m_Midi.got().empty());
    EXPECT_EQ(at(kConsoleStatus, "Scene/RecallCount").getValue().toUInt32(), count);
}

TEST_F(DeviceControlConsole, ATitleEditOfTheLastSceneIsAnnouncedOnceAfterTheListTicks) {
    startAs(ORVANE::APPLICATION_FIRMWARE);
    storeAndRecall();
    ASSERT_TRUE(waitFor([&] { return sceneNotices(scp()).size() >= 4; }));
    // From here on the list's ticks come one at a time, each served, and the
    // server takes what they sent before a message that follows them.
    holdClock();
    const auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(tick()) << i;
        scp().runInThread([] {});
    };
    // The title the store writes, and what the recall writes, are no edit.
    walked();
    ticks(3);
    EXPECT_EQ(sceneNotices(scp()), (std::vector<std::string>{"Store End", "Recall End", "Recall Start", "Recall End"}));
    scp().clear();
    // Bank A, item 1 is "A01": another scene's comment says nothing.
    ASSERT_GE(at(kSceneStatus, "Bank/Info/Comment", {0, 2}).setValue(KVariant("other", 6), 0, 1, 0, 0, 0), 0);
    walked();
    ticks(3);
    EXPECT_TRUE(sceneNotices(scp()).empty());
    // The walk notes the edit, the next tick keeps it for one more, and the
    // one after announces it.
    ASSERT_GE(at(kSceneStatus, "Bank/Info/Title", {0, 1}).setValue(KVariant("renamed", 8), 0, 1, 0, 0, 0), 0);
    walked();
    ticks(1);
    EXPECT_TRUE(sceneNotices(scp()).empty()) << "announced after the list's next tick";
    ticks(1);
    EXPECT_EQ(sceneNotices(scp()), (std::vector<std::string>{"Edit End"}));
    ticks(3);
    EXPECT_EQ(sceneNotices(scp()), (std::vector<std::string>{"Edit End"})) << "once, however many ticks follow";
    TMS::AbstractMessage notice;
    ASSERT_TRUE(scp().waitMessage("Scene", &notice));
    EXPECT_STREQ(notice.data("NumberString").toString(), "A01");
}

TEST_F(DeviceControlConsole, TheChannelLinkFollowsTheStoreAcrossARestart) {
    MMSFUNC::ChannelLinkAPI& link = MMSFUNC::ChannelLinkAPI::getInstance();
    for (int round = 0; round < 2; ++round) {
        startAs(ORVANE::APPLICATION_EDITOR);
        ASSERT_NE(m_Dc->channelLinkManager(), nullptr);
        const unsigned int group = 2 + (unsigned int)round;
        m_Gui->runInThread([&] { EXPECT_EQ(link.setChannelLinkGroupId(0, 3, group), 0); });
        // The change walk tells the manager, whose cache the front reads.
        EXPECT_TRUE(waitFor([&] { return link.getGroupId(nullptr, 0, 3) == group; })) << round;
        stop();
        EXPECT_EQ(link.getGroupId(nullptr, 0, 3), 0u) << "no manager after the store ended";
    }
}

// A filter that counts its refreshes.
class CountingObjects : public ORVANE::IUserLevelObjectFactory {
public:
    class Filter : public ORVANE::IExclusiveUserLevelFilter {
    public:
        explicit Filter(std::atomic<int>& n) : m_N(n) {}
        using ORVANE::IExclusiveUserLevelFilter::initialize;
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        kerr_t refresh() override { return ++m_N, 0; }
        bool isPermitted(const MMSFUNC::MMSAddress&, unsigned char) override { return true; }

    private:
        std::atomic<int>& m_N;
    };
    class Level : public ORVANE::IExclusiveUserLevel {
    public:
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        kerr_t getExportDataSize(unsigned int& size) override { return size = 4, 0; }
        kerr_t exportData(void*, unsigned int, unsigned int) override { return 0; }
        kerr_t importData(const void*, unsigned int, unsigned int) override { return 0; }
        kerr_t importFromFile(const char*, unsigned int, unsigned int, unsigned int) override { return 0; }
    };
    ORVANE::IExclusiveUserLevel* createUserLevel() override { return new Level(); }
    ORVANE::IExclusiveUserLevelFilter* createUserLevelFilter() override { return new Filter(refreshes); }
    std::atomic<int> refreshes{0};
};

TEST_F(DeviceControlConsole, AUserLevelChangeRefreshesTheFilter) {
    CountingObjects objects;
    ORVANE::IUserLevelObjectFactory* previous = ORVANE::setUserLevelObjectFactory(&objects);
    startAs(ORVANE::APPLICATION_EDITOR);
    m_Gui->clear();
    const int before = objects.refreshes.load();
    // Device control watches the store before it is announced: the first
    // write is seen.
    ASSERT_GE(at(kSecurity, "UserAccount/RV8/UserLevel/PanelAccess/FaderBank", {1}).setValue(KVariant(2u), 0, 1, 0, 0, 0),
              0);
    EXPECT_TRUE(waitFor([&] { return objects.refreshes.load() > before; }));
    EXPECT_TRUE(waitFor([&] { return m_Gui->countEvent(8) > 0; }));
    stop();
    (void)ORVANE::setUserLevelObjectFactory(previous);
}

// An editor that takes over the console's memories: nothing is cleared for a
// client that is not there; the console's memories come back when the
// editor leaves before its synchronisation completed, and stay once it has.
TEST_F(DeviceControlConsole, AnEditorLeavingBeforeItsSyncCompletedOverwritesNothing) {
    startAs(ORVANE::APPLICATION_FIRMWARE);
    static MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress fader(&fields, coretest::kMixing, nullptr, "InputChannel/Fader/Level");
    MMSFUNC::MMSAddress client(&fields, coretest::kProperty, nullptr, "Status/CommSession/ClientType");
    MMSFUNC::MMSAddress direction(&fields, coretest::kProperty, nullptr, "Status/CommSession/SyncDirection");
    ASSERT_EQ(fader.setCh(0, 1), 0);
    ASSERT_EQ(client.setCh(1, 3), 0);
    ASSERT_EQ(direction.setCh(1, 3), 0);
    m_Sync->runInThread([] {
        EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
    });
    ASSERT_GE(fader.setValue(KVariant((int32_t)-500), 0, 1, 0, 0, 0), 0);
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    const auto scenes = [bank] {
        unsigned int n = 0;
        for (unsigned int i = 0; i < bank->size(); ++i) n += bank->item(i).isValid() ? 1 : 0;
        return n;
    };
    const std::string aside = userData() + "/SyncAside";
    const auto prepare = [&](kerr_t expected) {
        m_Sync->clear();
        m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ClientToServer"}}, {{"UnitId", 3}});
        TMS::AbstractMessage reply;
        ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
        EXPECT_EQ((kerr_t)reply.data("Result").toUInt32(), expected);
    };
    const auto registered = [&](const char* type) {
        ASSERT_GE(client.setValue(KVariant(type, (unsigned int)strlen(type) + 1), 0, 1, 0, 0, 0), 0);
        ASSERT_GE(direction.setValue(KVariant(type[0] != 0 ? 1u : 0u), 0, 1, 0, 0, 0), 0);
    };

    prepare((kerr_t)0x80000000);
    EXPECT_EQ(scenes(), 1u);
    EXPECT_FALSE(coretest::exists(aside));

    registered("Editor");
    prepare(0);
    EXPECT_EQ(scenes(), 0u);
    ASSERT_GE(fader.setValue(KVariant((int32_t)-900), 243, 1, 0, 0, 0), 0);
    registered("");
    EXPECT_TRUE(waitFor([&] { return scenes() == 1u && fader.getValue().toInt32() == -500; }))
        << scenes() << " " << fader.getValue().toInt32();
    EXPECT_TRUE(waitFor([&] { return !coretest::exists(aside); }));

    registered("Editor");
    prepare(0);
    ASSERT_GE(fader.setValue(KVariant((int32_t)-900), 243, 1, 0, 0, 0), 0);
    m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}}, {{"UnitId", 3}});
    TMS::AbstractMessage told;
    ASSERT_TRUE(m_Sync->waitMessage("SendSynchronized", &told));
    EXPECT_EQ(told.data("UnitId").toUInt32(), 3u);
    const std::string mark = told.data("Mark").toString() != nullptr ? told.data("Mark").toString() : "";
    EXPECT_EQ(mark.size(), 16u);
    EXPECT_FALSE(coretest::exists(aside));
    registered("");
    // The leave is taken in by the change walk, which puts back at once what
    // is owed.
    walked();
    EXPECT_EQ(scenes(), 0u);
    EXPECT_EQ(fader.getValue().toInt32(), -900);
    // The record the next editor reads first.
    EXPECT_EQ(ORVANE::publishedSyncRecord(fields).mark, mark);
    EXPECT_EQ(ORVANE::ownSyncRecord(fields).mark, mark);
}

// The client leaves while device control sets its memories aside: the banks
// are never cleared for it (sampled throughout), the copy goes, and the
// preparation fails. Device control is held once its copy is whole, so the
// client has left before it looks (a slow machine would otherwise let the
// look come first).
TEST_F(DeviceControlConsole, AClientLeavingWhileItsMemoriesAreSetAsideGetsNothingCleared) {
    const std::string hold = m_Dir / "aside-held";
    ASSERT_NO_FATAL_FAILURE(holdAt("aside", hold));
    sendingClientBesideA01("Editor");
    ASSERT_FALSE(HasFatalFailure());
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    const std::string aside = userData() + "/SyncAside";
    m_Sync->clear();
    m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ClientToServer"}, {"Peer", "10.0.0.9"}},
                        {{"UnitId", 3}});
    bool emptied = false;
    ASSERT_TRUE(waitFor([&] {
        emptied = emptied || !bank->find("A01").isValid();
        return coretest::exists(hold);
    })) << "the copy was never made";
    EXPECT_TRUE(coretest::exists(aside));
    // The client's slot is cleared, as when its link ends.
    slot3("");
    ASSERT_EQ(unlink(hold.c_str()), 0);
    const auto replied = [&] {
        for (const Received& r : m_Sync->received())
            if (r.command == "Re:PrepareToSync") return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] {
        emptied = emptied || !bank->find("A01").isValid();
        return replied();
    }));
    TMS::AbstractMessage reply;
    ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
    EXPECT_EQ(reply.data("Result").toUInt32(), 0x80000000u);
    // Answered: device control is done with the request.
    EXPECT_FALSE(emptied || !bank->find("A01").isValid()) << "the bank read empty";
    EXPECT_FALSE(coretest::exists(aside));
    EXPECT_GT(m_log.count("the peer of unit 3 (peer 10.0.0.9) left while its memories were set aside; nothing is "
                          "cleared"),
              0);
}

// While a client's memories are aside, the console's own edits (and another
// client's) are kept and made again when they are put back; a store is
// refused, since the put-back would take it away.
TEST_F(DeviceControlConsole, EditsMadeWhileTheMemoriesAreAsideSurviveAPutBackAndStoresAreRefused) {
    sendingClientBesideA01("Editor");
    ASSERT_FALSE(HasFatalFailure());
    static MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress fader(&fields, coretest::kMixing, nullptr, "InputChannel/Fader/Level");
    MMSFUNC::MMSAddress other(fader);
    ASSERT_EQ(fader.setCh(0, 1), 0);
    ASSERT_EQ(other.setCh(0, 2), 0);
    ASSERT_GE(fader.setValue(KVariant((int32_t)-500), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(other.setValue(KVariant((int32_t)-500), 0, 1, 0, 0, 0), 0);
    m_Sync->clear();
    m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ClientToServer"}}, {{"UnitId", 3}});
    TMS::AbstractMessage reply;
    ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
    ASSERT_EQ(reply.data("Result").toUInt32(), 0u);
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    ASSERT_FALSE(bank->find("A01").isValid());
    // The console's own edit, another client's (unit 1), an SCP session's,
    // the sending client's own (unit 3), and a store.
    ASSERT_GE(fader.setValue(KVariant((int32_t)-700), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(other.setValue(KVariant((int32_t)-800), 241, 1, 0, 0, 0), 0);
    MMSFUNC::MMSAddress scp(fader), sent(fader);
    ASSERT_EQ(scp.setCh(0, 4), 0);
    ASSERT_GE(scp.setValue(KVariant((int32_t)-600), 230, 1, 0, 0, 0), 0);
    ASSERT_EQ(sent.setCh(0, 3), 0);
    ASSERT_GE(sent.setValue(KVariant((int32_t)-900), 243, 1, 0, 0, 0), 0);
    m_Sync->runInThread([] {
        EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A02", "t", "", "", 0, 0, nullptr, nullptr), 0);
    });
    EXPECT_TRUE(waitFor([&] {
        return m_log.count("scene A02 not stored (0x80000") > 0 &&
               m_log.count("the memories are kept aside for a synchronisation") > 0;
    })) << "a store while the memories are aside";
    slot3("");
    EXPECT_TRUE(waitFor([&] { return bank->find("A01").isValid() && fader.getValue().toInt32() == -700; }))
        << fader.getValue().toInt32();
    EXPECT_EQ(other.getValue().toInt32(), -800);
    EXPECT_EQ(scp.getValue().toInt32(), -600);
    EXPECT_NE(sent.getValue().toInt32(), -900) << "the sending client's own write goes with the put-back";
    EXPECT_FALSE(bank->find("A02").isValid());
    EXPECT_GT(m_log.count("edits made while the memories were not back are made again"), 0);
}

// A client that left unfinished and one that took its slot before device
// control looked (its reset met as no change): the newcomer's request finds
// the memories owed and puts them back first, whichever way it goes, so the
// console neither sends cleared banks nor keeps them as its own.
TEST_F(DeviceControlConsole, AClientInTheSlotOfOneThatLeftUnseenFindsTheMemoriesBack) {
    startAs(ORVANE::APPLICATION_FIRMWARE);
    static MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress client(&fields, coretest::kProperty, nullptr, "Status/CommSession/ClientType");
    MMSFUNC::MMSAddress direction(&fields, coretest::kProperty, nullptr, "Status/CommSession/SyncDirection");
    ASSERT_EQ(client.setCh(1, 3), 0);
    ASSERT_EQ(direction.setCh(1, 3), 0);
    m_Sync->runInThread([] {
        EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
    });
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    const auto prepare = [&](const char* way) { return (unsigned int)prepareUnit3(way); };
    ASSERT_GE(client.setValue(KVariant("Editor", 7u), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(direction.setValue(KVariant(1u), 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(prepare("ClientToServer"), 0u);
    ASSERT_FALSE(bank->find("A01").isValid());
    // The newcomer takes the console's memories.
    EXPECT_EQ(prepare("ServerToClient"), 0u);
    EXPECT_TRUE(bank->find("A01").isValid());
    EXPECT_TRUE(waitFor([&] { return !coretest::exists(userData() + "/SyncAside"); }));
}

// What a client's connection found of the console's record, as the link
// thread takes it when the connection begins: device control takes in what
// was raised before ("TakeIn"), and its count of the record's marks then
// goes with the client's preparation.
unsigned int marksAsConnected(ORVANE::OrvaneDeviceControlThread& dc, Probe& sync) {
    const unsigned int ask = dc.nextTakeInAsk();
    sync.sendCommand("TakeIn", {}, {{"Ask", ask}});
    EXPECT_TRUE(waitFor([&] { return dc.tookIn(ask); }));
    return dc.recordMarks();
}

// A link that completed and then ended unseen: its slot was taken again
// before the change walk came to its free value (a reconnect under load).
// The console's edit made while linked is counted at the next preparation,
// and a client whose connection found the record without it does not
// overwrite the console; one whose connection found it does, as it asks.
TEST_F(DeviceControlConsole, AClientJudgingARecordWithoutTheLastLinksEndOverwritesNothing) {
    startAs(ORVANE::APPLICATION_FIRMWARE);
    static MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress fader(&fields, coretest::kMixing, nullptr, "InputChannel/Fader/Level");
    ASSERT_EQ(fader.setCh(0, 1), 0);
    m_Sync->runInThread([] {
        EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
    });
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    ASSERT_TRUE(waitFor([&] { return bank->find("A01").isValid(); }));
    const auto prepare = [&](unsigned int marks) { return prepareUnit3("ClientToServer", &marks); };
    // Stored apart, before the first link (its synchronisation clears it):
    // its mark is in the record the first client reads.
    slot3("Editor");
    ASSERT_EQ(prepare(marksAsConnected(*m_Dc, *m_Sync)), 0);
    m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}}, {{"UnitId", 3}});
    ASSERT_TRUE(m_Sync->waitMessage("SendSynchronized"));
    // Stored on the console while linked; the link then goes, and the next
    // client is in the slot before the walk has seen it free.
    m_Sync->runInThread([] {
        EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A02", "late", "", "", 0, 0, nullptr, nullptr),
                  0);
    });
    ASSERT_TRUE(waitFor([&] { return bank->find("A02").isValid(); }));
    ASSERT_GE(fader.setValue(KVariant((int32_t)-700), 0, 1, 0, 0, 0), 0);
    walked();

    EXPECT_EQ(prepare(m_Dc->recordMarks()), (kerr_t)0x80000000);
    // Only the link's end came since: the client hears that, not of an edit.
    EXPECT_EQ(m_Reason, "LinkEndCountedLate");
    EXPECT_EQ(m_log.count("the link ended with edits the peer may lack"), 1);
    EXPECT_EQ(m_log.count("the end of the console's last link was counted after unit 3 connected; its memories are "
                          "not overwritten unasked"),
              1);
    EXPECT_NE(ORVANE::ownSyncRecord(fields).changes & ORVANE::SYNC_CHANGED_UNDELIVERED, 0u);
    EXPECT_TRUE(bank->find("A02").isValid());
    EXPECT_EQ(fader.getValue().toInt32(), -700);
    EXPECT_FALSE(coretest::exists(userData() + "/SyncAside"));

    // A client whose connection came once the end was counted read the
    // record with it.
    EXPECT_EQ(prepare(marksAsConnected(*m_Dc, *m_Sync)), 0);
    EXPECT_EQ(m_Reason, "");
    EXPECT_FALSE(bank->find("A02").isValid());
}

// The record's marks are counted, not timed: however long after its last
// mark a client connects (the counter a signed half or nearly a whole wrap
// on, or crossing its wrap meanwhile), one whose connection found the record
// as it stands is prepared for, and one that found it without its last mark
// is turned down.
struct ClockCase {
    const char* name;
    bool setCount;         // the counter set to `count`, else moved on by it
    uint32_t count;
};
void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class DeviceControlConsoleClock : public DeviceControlConsole, public ::testing::WithParamInterface<ClockCase> {
protected:
    void TearDown() override {
        DeviceControlConsole::TearDown();
        oswrap_test_Set1msOffset(0);
    }
};

TEST_P(DeviceControlConsoleClock, OnlyAMarkTheClientsConnectionDidNotFindTurnsItAway) {
    const ClockCase c = GetParam();
    if (c.setCount) oswrap_test_Set1msCount(c.count);
    startAs(ORVANE::APPLICATION_FIRMWARE);
    MMSFUNC::ISceneList* bank = ORVANE::OrvaneSceneListFacade().sceneList(0);
    static MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress name(&fields, coretest::kMixing, nullptr, "InputChannel/Label/Name");
    ASSERT_EQ(name.setCh(0, 2), 0);
    const auto prepare = [&](unsigned int marks) { return prepareUnit3("ClientToServer", &marks); };
    // A mark: stored apart.
    m_Sync->runInThread([] {
        EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
    });
    ASSERT_TRUE(waitFor([&] { return bank->find("A01").isValid(); }));
    walked();
    ASSERT_NE(ORVANE::ownSyncRecord(fields).changes & ORVANE::SYNC_CHANGED_APART, 0u);
    if (!c.setCount) oswrap_test_Advance1ms(c.count);

    // Found without the last mark (an edit taken in after the connection).
    slot3("Editor");
    const unsigned int found = marksAsConnected(*m_Dc, *m_Sync);
    m_Sync->runInThread([] {
        EXPECT_EQ(ORVANE::OrvaneSceneListFacade().sceneList(0)->store("A02", "late", "", "", 0, 0, nullptr, nullptr),
                  0);
    });
    ASSERT_TRUE(waitFor([&] { return bank->find("A02").isValid(); }));
    walked();
    // The store was apart like the first: the record's bits are as they
    // were, and so is its count. An edit of a name after a completed
    // synchronisation is what gains a mark below.
    EXPECT_EQ(prepare(found), 0) << "the record gained no mark since the connection";
    m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}}, {{"UnitId", 3}});
    ASSERT_TRUE(m_Sync->waitMessage("SendSynchronized"));
    slot3("");
    walked();
    ASSERT_EQ(ORVANE::ownSyncRecord(fields).changes & ORVANE::SYNC_CHANGED_APART, 0u);

    slot3("Editor");
    const unsigned int before = marksAsConnected(*m_Dc, *m_Sync);
    ASSERT_GE(name.setValue(KVariant("Late", 5u), 0, 1, 0, 0, 0), 0);
    walked();
    EXPECT_EQ(prepare(before), (kerr_t)0x80000000) << "a mark came after the connection";
    EXPECT_EQ(m_Reason, "ConsoleChanged") << "an edit's mark";
    EXPECT_EQ(prepare(marksAsConnected(*m_Dc, *m_Sync)), 0) << "a connection that found the mark";
}

// A link's end counts the console's edits made shortly before it (15 s)
// among those the editor may lack: read on the counter modulo its wrap, an
// edit a whole wrap old (49.7 days on) would read as just made.
struct DropCase {
    const char* name;
    uint64_t laterMs;  // from the edit to the link's end
    bool counted;
};
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class DeviceControlConsoleDrop : public DeviceControlConsole, public ::testing::WithParamInterface<DropCase> {
protected:
    void TearDown() override {
        releaseClock();
        DeviceControlConsole::TearDown();
        oswrap_test_Set1msOffset(0);
    }
};

TEST_P(DeviceControlConsoleDrop, OnlyEditsMadeShortlyBeforeALinksEndCountAsOnesThePeerMayLack) {
    const DropCase c = GetParam();
    startAs(ORVANE::APPLICATION_FIRMWARE);
    static MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress name(&fields, coretest::kMixing, nullptr, "InputChannel/Label/Name");
    ASSERT_EQ(name.setCh(0, 2), 0);
    // A tablet takes the console's memories and completes: linked.
    slot3("Tablet");
    m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ServerToClient"}}, {{"UnitId", 3}});
    ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync"));
    m_Sync->sendCommand("Synchronize", {{"Status", "Synchronized"}}, {{"UnitId", 3}});
    ASSERT_TRUE(m_Sync->waitMessage("SendSynchronized"));
    holdClock();
    ASSERT_GE(name.setValue(KVariant("Linked", 7u), 0, 1, 0, 0, 0), 0);
    walked();
    // The one-second tick runs on while the link stays, however long.
    uint64_t left = c.laterMs;
    for (int i = 0; i < 20 && left >= 1000; ++i, left -= 1000) ASSERT_TRUE(tick());
    ASSERT_LE(left, 0xFFFFFFFFull);
    oswrap_test_Advance1ms((uint32_t)left);
    slot3("");
    walked();
    EXPECT_EQ(m_log.count("the link ended with edits the peer may lack"), c.counted ? 1 : 0);
    EXPECT_EQ((ORVANE::ownSyncRecord(fields).changes & ORVANE::SYNC_CHANGED_UNDELIVERED) != 0, c.counted);
}

const DropCase kDropCases[] = {
    {"ShortlyAfter", 3000, true},
    {"AMinuteLater", 60000, false},
    {"AWholeWrapLater", 0x100000000ull + 2000u, false},
};
INSTANTIATE_TEST_SUITE_P(Wrap, DeviceControlConsoleDrop, ::testing::ValuesIn(kDropCases),
                         [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

const ClockCase kClockCases[] = {
    {"SignedHalfAfterTheMark", false, 0x80000000u + 5000u},
    {"NearlyAWrapAfterTheMark", false, 0xFFFFFFFFu - 4999u},
    {"CrossingTheWrap", true, 0xFFFFFFFFu - 2000u},
};
INSTANTIATE_TEST_SUITE_P(Marks, DeviceControlConsoleClock, ::testing::ValuesIn(kClockCases),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

}  // namespace
