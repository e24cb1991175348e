// The console's warning table against its golden file, and how the root
// turns pending warnings into popups, bar signals and forwards.
#include <fstream>
#include <set>
#include <sstream>

#include <QSignalSpy>

#include "OrvaneGUI/OrvaneWarningTable.h"
#include "WMSG/WarningManager.h"
#include "oswrap/oswrap.h"
#include "gui_root_fixture.h"

using guiroot::GUIRootTest;
using WMSG::WarningManager;

namespace {

// Keeps empty fields, since the golden rows are checked by field count. An empty line gives an
// empty vector.
std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(line);
    while (std::getline(in, item, sep)) out.push_back(item);
    // getline yields nothing after a final separator, so "a\t" would give one field instead of
    // two. Without this a row whose last column is empty would fail the count of 8.
    if (!line.empty() && line.back() == sep) out.push_back(std::string());
    return out;
}

// The golden file holds one row per line, so a line break inside a text is written there as a
// backslash and an n. Any other backslash, including one at the very end, is copied unchanged.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The defaults stand for nothing pending: an empty id and text with level and time 0.
struct Pending {
    std::string id;
    unsigned int level = 0, time = 0;
    std::string text;
};

// Reads the front message in two steps, first its id and then level, time and text looked up by
// that id. A negative result from the first step returns the defaults.
Pending prior() {
    Pending p;
    char id[40];
    if (WarningManager::getInstance()->getPriorMessageId(id, sizeof id) < 0) return p;
    p.id = id;
    char text[128];
    (void)WarningManager::getInstance()->getMessage(p.level, p.time, text, sizeof text, id);
    p.text = text;
    return p;
}

}  // namespace

TEST(WarningTable, EveryRowMatchesTheGoldenFile) {
    unsigned int count = 0;
    const WMSG::WarningMessage* rows = ORVANE::getWarningMessageTable(count);
    ASSERT_EQ(count, 187u);
    std::ifstream in(RV8_WARNING_GOLDEN);
    ASSERT_TRUE(in.good());
    std::string line;
    unsigned int n = 0;
    std::set<std::string> ids;
    while (std::getline(in, line)) {
        // Skipped lines do not advance n, so the number in the first column must equal the row's
        // index among data lines only.
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line, '\t');
        // Has to stop the test, because the columns up to f[7] are indexed below. The next check
        // guards rows[n] in the same way against a golden file longer than the table.
        ASSERT_EQ(f.size(), 8u) << line;
        ASSERT_LT(n, count);
        const WMSG::WarningMessage& r = rows[n];
        EXPECT_EQ(std::stoul(f[0]), n);
        EXPECT_STREQ(r.id, f[1].c_str()) << n;
        EXPECT_EQ(r.logType, std::stoul(f[2])) << f[1];
        EXPECT_EQ(r.logMode, std::stoul(f[3])) << f[1];
        EXPECT_EQ(r.level, std::stoul(f[4])) << f[1];
        EXPECT_EQ(r.displayTime, std::stoul(f[5])) << f[1];
        // Only the exact text "1" marks a forwarded row; anything else in this column reads as not
        // forwarded.
        EXPECT_EQ(ORVANE::isForwardedWarning(r), f[6] == "1") << f[1];
        EXPECT_EQ(r.replaceFunc, nullptr) << f[1];
        EXPECT_STREQ(r.text, unescape(f[7]).c_str()) << f[1];
        EXPECT_TRUE(ids.insert(r.id).second) << "duplicate " << r.id;
        ++n;
    }
    // The loop alone would accept a golden file that ends early, as it only checks the lines it
    // finds.
    EXPECT_EQ(n, 187u);
}

TEST_F(GUIRootTest, ASystemMessageRaisedElsewherePendsAndExpiresOnTheTestClock) {
    // Only the test clock moves: real time passing (a slow run) must not
    // bring the expiry closer.
    struct Frozen {
        // Done in a constructor and destructor pair so that the clock is released even when a
        // failed ASSERT leaves the test early.
        Frozen() { oswrap_test_Freeze1ms(1); }
        ~Frozen() { oswrap_test_Freeze1ms(0); }
    } frozen;
    QSignalSpy notified(root.get(), &ORVANE::OrvaneGUISystem::notifyWarningMessage);
    QSignalSpy emptied(root.get(), &ORVANE::OrvaneGUISystem::emptiedWarningMessage);
    // Raised on a second thread and joined before prior() looks, so the message is already pending
    // and no waiting is needed.
    std::thread raiser([] { EXPECT_EQ(WMSG::requestWarningMessage("WMID_RECALLED_SCENE", KVariant(12)), 0); });
    raiser.join();
    const Pending p = prior();
    EXPECT_EQ(p.id, "WMID_RECALLED_SCENE");
    EXPECT_EQ(p.text, "SCENE #12 Recalled");
    EXPECT_EQ(p.level, 1u);
    EXPECT_EQ(p.time, 3000u);

    ASSERT_EQ(root->updateWarningMessage(), 0);
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(emptied.count(), 0);
    // Nothing changed: nothing emitted.
    ASSERT_EQ(root->updateWarningMessage(), 0);
    EXPECT_EQ(notified.count(), 1);

    // The display time is 3000 ms: at 2990 the message still stands, and the next step of 20
    // brings the clock to 3010, past the expiry.
    rig::advanceMs(2990);
    ASSERT_EQ(root->updateWarningMessage(), 0);
    EXPECT_EQ(emptied.count(), 0);
    rig::advanceMs(20);
    ASSERT_EQ(root->updateWarningMessage(), 0);
    EXPECT_EQ(emptied.count(), 1);
    EXPECT_EQ(notified.count(), 1);
}

TEST_F(GUIRootTest, PendingPopupsOpenTheConfirmationWithTheirDisplayType) {
    rig::HookHolder& confirm = console->addView("View_ConfirmWarning", "LayerConfirmation", false);
    QSignalSpy notified(root.get(), &ORVANE::OrvaneGUISystem::notifyWarningMessage);
    QSignalSpy emptied(root.get(), &ORVANE::OrvaneGUISystem::emptiedWarningMessage);
    // The type is the value expected in the "_Level" option, not the level of the table row. In
    // the second case two popups are pending and only the text of the low battery one may reach
    // the view.
    struct Case {
        std::vector<const char*> raised;
        const char* message;
        int type;
    } cases[] = {
        {{"WMID_FILE_FORMAT_ERROR"}, "Unsupported File Format!", 1},
        {{"WMID_LOW_BATTERY", "WMID_FILE_FORMAT_ERROR"}, "Low Battery!", 2},
        // A system message of level 5 beside a popup of level 10.
        {{"WMID_STORAGE_FULL_ERROR", "WMID_RECORDER_UPDATE_FINISH"}, "KRREC UPDATE FINISH", 0},
    };
    for (const Case& c : cases) {
        for (const char* id : c.raised) ASSERT_EQ(WMSG::requestWarningMessage(id), 0) << id;
        ASSERT_EQ(root->updateWarningMessage(), 0);
        // The view is looked at only after the posted events have been handled.
        rig::pumpPosted();
        ASSERT_NE(confirm.view(), nullptr) << c.message;
        EXPECT_EQ(confirm.view()->lastOptions.value("_Message").toString(), QString(c.message));
        EXPECT_EQ(confirm.view()->lastOptions.value("_Level"), QVariant(c.type)) << c.message;
        // Popups go to the confirmation view alone. The spies live across all cases, so the counts
        // must still be 0 in the last one, where a system message is pending too.
        EXPECT_EQ(notified.count(), 0);
        EXPECT_EQ(emptied.count(), 0);
        // Both loops run until the manager reports a negative value, because a case can leave more
        // than one entry behind, and a leftover would compete with the messages of the next case.
        while (WarningManager::getInstance()->closePriorPopup() >= 0) {
        }
        while (WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        (void)WarningManager::getInstance()->run();
        ASSERT_EQ(root->closeView("LayerConfirmation", QString()), 0);
    }
}

TEST_F(GUIRootTest, ForwardedWarningsGoToSyncWithoutWaitingAndNeverFromTheEditor) {
    // Scene 3 is raised as the editor and scene 12 as the firmware. The single message found below
    // carries "SCENE #12 Recalled", so the first raise sent nothing.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_RECALLED_SCENE", KVariant(3)), 0);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_OPERATION_FAILED"), 0);  // not forwarded
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_RECALLED_SCENE", KVariant(12)), 0);
    // Every raise above has sent what it sends: a message sent now comes in
    // behind them.
    sync->runInThread([] {});
    const auto messages = sync->messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].messageType(), TMS::MSG_TYPE_USER);
    EXPECT_EQ(messages[0].messageId(), 0u);
    EXPECT_STREQ(messages[0].data("CommandName").toString(), "SendWarningMessage");
    EXPECT_STREQ(messages[0].data("Id").toString(), "WMID_RECALLED_SCENE");
    EXPECT_STREQ(messages[0].data("Message").toString(), "SCENE #12 Recalled");

    // A Sync that does not read: the raise returns at once and the full
    // queue is logged.
    static std::atomic<bool> release;
    // The flag is static so that the captureless handlers can read it and it outlives the test
    // body. It therefore keeps its value between repeated runs and must be reset here.
    release = false;
    sync->onMessage = [](const TMS::AbstractMessage&) { (void)tmstest::waitFor([] { return release.load(); }); };
    // The handler holds up the receiving side until release is set, so the queue fills while these
    // six raises go on. Each must still return 0: a full queue shows up in the log, not in the
    // caller's result.
    for (int i = 0; i < 6; ++i) ASSERT_EQ(WMSG::requestWarningMessage("WMID_RECALLED_SCENE", KVariant(i)), 0);
    release = true;
    EXPECT_GE(log.count("(0x80000008)"), 1);
    // The application type sits in a singleton and outlasts this test. It is left at the editor,
    // for which raises are not forwarded.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
}

TEST_F(GUIRootTest, ClosingTheLastWindowUnbindsTheWarningsBeforeTheTableGoes) {
    // Cores, watches and the timer are all set up first, so that closing the window has each of
    // them to take down.
    ASSERT_EQ(root->initialize(*system, nullptr), 0);
    ASSERT_EQ(root->buildModelCore(), 0);
    ASSERT_EQ(root->watchParameters(), 0);
    root->startWarningTimer();
    // The watches go before their cores (a use after free under ASan otherwise).
    root->onCloseLastWindow();
    EXPECT_EQ(root->updatePowerSavingMode(), (kerr_t)0x80000000);
    EXPECT_FALSE(root->isWarningTimerRunning());
    for (unsigned int i = 0; i < 18; ++i) EXPECT_EQ(root->modelCore(i), nullptr);
    // Raising from another thread after the close gets an error code back.
    std::thread raiser([] { EXPECT_EQ(WMSG::requestWarningMessage("WMID_RECALLED_SCENE", KVariant(1)), (kerr_t)0x80000000); });
    raiser.join();
    QSignalSpy notified(root.get(), &ORVANE::OrvaneGUISystem::notifyWarningMessage);
    // With the warnings unbound the update is still a valid call: it returns 0 and emits nothing.
    EXPECT_EQ(root->updateWarningMessage(), 0);
    EXPECT_EQ(notified.count(), 0);
    // The thread tree was released with the window.
    EXPECT_EQ(system->getChildState(), TMS::SystemThread::CHILDREN_RELEASED);
}
