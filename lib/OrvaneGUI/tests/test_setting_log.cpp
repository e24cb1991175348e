// The event log page inside the console GUI root: the list of the data
// logger's records and its two sort headers, the reload while open, the
// editor's file (through the GUI root's save dialog) and the console's save
// with its progress, cancel and disconnect confirmation.
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneLogFileExecuter.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingLog.h"
#include "dbgc/DataLogger.h"
#include "klib/OSSupportTime.h"
#include "RigDraw.h"
#include "setting_fixture.h"

namespace {

using ORVANE::LogItemCacheList;
using ORVANE::View_SettingLog;
using UIWidgets::PAButton;

// Runs from 0 to 100 in percent; the page turns it into the text of its button and labels.
const char kLogTestProgress[] = "/ConsoleStatus/Log:0/Progress:0";

// Builds a record for 7 March 2024 with a given time. Category 0 is the kind the normal list
// shows, and 1 shows in debug mode alone. The level follows from the category: 4 for 0 and 1 for
// any other.
DBGC::LogRecord logPageRecord(uint32_t category, const char* message, uint8_t hour, uint8_t minute,
                              uint8_t second) {
    DBGC::LogRecord r;
    r.category = category;
    r.level = category == 0 ? 4 : 1;
    r.year = 2024;
    r.month = 3;
    r.day = 7;
    r.hour = hour;
    r.minute = minute;
    r.second = second;
    (void)strncpy(r.message, message, sizeof r.message - 1);
    return r;
}

// Fixture for the log page over the real data logger and a device control whose messages can be
// read back. The logger, the application type, the log service's status and the system clock
// outlive a test, so the tear-down puts them back. Tests push records, open the page, press its
// buttons and then compare what the device control and the warnings received since the opening.
class LogPageTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        logger = DBGC::DataLogger::getInstance();
        ASSERT_EQ(logger->initialize(0, 300, 1000), 0);
        // The lists are compared in full, so records left by earlier tests must be gone.
        ASSERT_EQ(logger->clear(), 0);
        product = ORVANE::OrvaneProductInfo::getInstance();
        previousType = product->applicationType();
        // The editor is the default here; tests of the console's save switch to the firmware type
        // before they open the page.
        product->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        (void)OSSUPPORT::GetLocalDateTime(&clock[0], &clock[1], &clock[2], nullptr, &clock[3], &clock[4], &clock[5]);
        holder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingLog", true));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        (void)console->addView("View_ConfirmDisconnectNetwork", "LayerConfirmation", false);
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        rig::pumpPosted();
        // Done while the address still exists, so that the next test does not find a client
        // connected and get the disconnect question.
        if (client != nullptr) (void)client->setValueStr("", 0, 1, 0, 0, 0);
        client.reset();
        (void)OSSUPPORT::SetLocalDateTime(clock[0], clock[1], clock[2], clock[3], clock[4], clock[5]);
        (void)ORVANE::OrvaneLogFileExecuter::getInstance().setStatus(ORVANE::OrvaneLogFileExecuter::STATUS_IDLE);
        SettingTest::TearDown();
        // Released after the base class has taken down the root, which was given this holder by
        // reference.
        holder.reset();
        product->test_SetApplicationType(previousType);
        (void)logger->clear();
    }
    // The event record "a,b\nc" at 09:05:07, one debug record after it and
    // one more event at 09:05:08.
    void pushRecords() {
        // The comma and the line break in the message are there for the editor's file, which keeps
        // the first and drops the second.
        ASSERT_EQ(logger->append(logPageRecord(0, "a,b\nc", 9, 5, 7)), 0);
        ASSERT_EQ(logger->append(logPageRecord(1, "debug only", 9, 5, 7)), 0);
        ASSERT_EQ(logger->append(logPageRecord(0, "Z last", 9, 5, 8)), 0);
    }
    // Opens the page and then forgets the requests, warnings and messages caused by the opening,
    // so the later checks see what the test's own presses bring about. The result may be null and
    // has to be checked.
    View_SettingLog* openLog() {
        View_SettingLog* page = open<View_SettingLog>("View_SettingLog");
        (void)takeRequests();
        (void)warnings.take();
        deviceControlSeen = deviceControl->messageCount();
        return page;
    }
    static std::vector<std::string> messages(const View_SettingLog* page) {
        std::vector<std::string> out;
        for (const ORVANE::LogItemCache& item : page->itemList()) out.push_back(item.message);
        return out;
    }
    // "CommandName[/Operation]" of what "DeviceControl" got since openLog:
    // at least `expected` of them (waited for), and every other one the page
    // sent before (it sends from this thread, so a message sent now comes in
    // behind them), to show that nothing more came.
    std::vector<std::string> commands(size_t expected) {
        // The wait ends as soon as enough commands have come, or after 10,000 ms with a failure
        // recorded. With 0 expected it does not wait at all.
        EXPECT_TRUE(rig::pumpUntil([&] { return commandsIn(deviceControl->messages()).size() >= expected; }, 10000));
        // An empty call run in the device control's own thread: when it returns, the messages sent
        // earlier have been taken in too, so an unexpected one cannot slip past.
        deviceControl->runInThread([] {});
        const std::vector<TMS::AbstractMessage> all = deviceControl->messages();
        const std::vector<std::string> out = commandsIn(all);
        // Moves the mark past what is returned, so the next call starts there: after
        // "SaveLog/Start" has been read, a following stop comes back alone. List and mark come
        // from the same copy of the messages.
        deviceControlSeen = all.size();
        return out;
    }
    // Reads the messages from the mark on and skips those without a command name. The operation is
    // added when it is not empty: "SaveLog" with "Start" gives "SaveLog/Start", while
    // "FlushStorage" stays as it is.
    std::vector<std::string> commandsIn(const std::vector<TMS::AbstractMessage>& all) const {
        std::vector<std::string> out;
        for (size_t i = deviceControlSeen; i < all.size(); ++i) {
            const char* name = all[i].data("CommandName").toString();
            if (name == nullptr) continue;
            std::string entry = name;
            const char* operation = all[i].data("Operation").toString();
            if (operation != nullptr && operation[0] != '\0') entry += std::string("/") + operation;
            out.push_back(entry);
        }
        return out;
    }
    std::vector<std::string> warningIds() {
        std::vector<std::string> out;
        // Keeps the part before the first bar. A warning without one stays whole, because substr
        // accepts the npos that find then returns.
        for (const std::string& w : warnings.take()) out.push_back(w.substr(0, w.find('|')));
        return out;
    }
    // Calls the page's handler directly instead of clicking, so a press reaches it whatever the
    // button's state. The text on the button does not matter here: the same call serves for
    // "Save", "Cancel" and "Done".
    void pressSave(View_SettingLog* page) {
        PAButton* save = buttonOf(page, View_SettingLog::TAG_SAVE);
        ASSERT_NE(save, nullptr);
        page->releasedButtonSave(save);
        settle();
    }
    void pressHeader(View_SettingLog* page, unsigned int tag) {
        page->releasedButtonListHeader(buttonOf(page, tag));
        settle();
    }
    QString saveText(View_SettingLog* page) {
        PAButton* save = buttonOf(page, View_SettingLog::TAG_SAVE);
        return save != nullptr ? save->title() : QString();
    }

    DBGC::DataLogger* logger = nullptr;
    ORVANE::OrvaneProductInfo* product = nullptr;
    ORVANE::ApplicationType previousType = ORVANE::APPLICATION_NONE;
    // Year, month, day, hour, minute and second of the system clock as SetUp found it. The values
    // given here stand until then.
    unsigned int clock[6] = {2024, 1, 1, 0, 0, 0};
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    QTemporaryDir folder;
    // Number of device control messages already accounted for; openLog() and commands() move it
    // forward.
    size_t deviceControlSeen = 0;
    MMSFUNC::FieldCollectionForKR fields;
    std::unique_ptr<MMSFUNC::MMSAddress> client;
};

// Covers the order and the choice of records. Three records are pushed, but the normal mode lists
// two, without the debug one.
TEST_F(LogPageTest, ListsTheModesRecordsNewestFirstAndSortsFromTheHeaders) {
    pushRecords();
    View_SettingLog* page = openLog();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("View_SettingLog"));
    EXPECT_EQ(messages(page), (std::vector<std::string>{"Z last", "a,b\nc"}));
    EXPECT_EQ(page->table()->rowCount(), 2u);
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_log");

    // The list starts sorted by time with the newest first, so the first press on this header
    // already reverses it.
    pressHeader(page, View_SettingLog::TAG_HEADER_TIMESTAMP);
    EXPECT_EQ(messages(page), (std::vector<std::string>{"a,b\nc", "Z last"}));
    pressHeader(page, View_SettingLog::TAG_HEADER_COMMENT);
    EXPECT_EQ(messages(page), (std::vector<std::string>{"Z last", "a,b\nc"}));  // bytes: 'Z' before 'a'
    // A second press on the same header turns the order round.
    pressHeader(page, View_SettingLog::TAG_HEADER_COMMENT);
    EXPECT_EQ(messages(page), (std::vector<std::string>{"a,b\nc", "Z last"}));

    // The hidden debug mode lists every record, events among them.
    closePage();
    // Closed first and opened again afterwards, so that the page reads the records under the new
    // mode.
    ASSERT_EQ(setBridgeDebugState(1), 0);
    ASSERT_EQ(logger->clear(), 0);  // without the mode change's own record
    pushRecords();
    page = openLog();
    ASSERT_NE(page, nullptr);
    // The kept page keeps its order: messages Z to A.
    EXPECT_EQ(messages(page), (std::vector<std::string>{"debug only", "a,b\nc", "Z last"}));
}

TEST_F(LogPageTest, APushedRecordShowsOnTheNextTickAndAnUnchangedCountReloadsNothing) {
    pushRecords();
    View_SettingLog* page = openLog();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isWatching());
    // The first tick takes the count; a selection flag survives only while
    // nothing is reloaded (what the ticks after it show is no reload).
    ASSERT_TRUE(rig::pumpUntil([&] { return page->watchedCount() == page->itemList().size(); }, 10000));
    ASSERT_EQ(page->setSelected(page->table(), 0, true), 0);
    (void)rig::pumpUntil([] { return false; }, 300);
    // The wait above has a condition that is never true, so it simply lets the ticks of 300 ms go
    // by. The selection surviving them shows that an unchanged count reloads nothing.
    EXPECT_TRUE(page->getSelected(page->table(), 0));

    // At 10:00:00 it is later than the two records from 09:05, so it must appear in the first row.
    ASSERT_EQ(logger->append(logPageRecord(0, "newest", 10, 0, 0)), 0);
    EXPECT_TRUE(rig::pumpUntil([&] { return page->itemList().size() == 3u; }, 2000));
    EXPECT_EQ(page->itemList()[0].message, "newest");
    // The reload drops the selection, which is what makes the flag a valid sign in the check
    // before it.
    EXPECT_FALSE(page->getSelected(page->table(), 0));

    closePage();
    EXPECT_FALSE(page->isWatching());
    // The list has three rows, so row 7 does not exist and the call must report an error instead
    // of touching the list.
    EXPECT_EQ(page->setSelected(page->table(), 7, true), (kerr_t)0x80000000);
}

// Runs in debug mode so that both kinds of record reach the file. The page lists the newest first,
// while the file starts with the oldest.
TEST_F(LogPageTest, TheEditorWritesTheRecordsOldestFirstAsLinesOfText) {
    ASSERT_EQ(setBridgeDebugState(1), 0);
    ASSERT_EQ(logger->clear(), 0);
    pushRecords();
    View_SettingLog* page = openLog();
    ASSERT_NE(page, nullptr);
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    // The path the root's save dialog will return when the page asks for one.
    root->logFilePath = path;
    // The file is named after the time, held where it is set.
    rig::HeldLocalClock held;
    // The clock is held before it is set, so it cannot move on to the next second before the
    // press. The time 2024-03-07 09:05:07 becomes the suggested name "RV8_20240307_090507".
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2024, 3, 7, 9, 5, 7), 0);
    pressSave(page);
    EXPECT_EQ(root->askedLogName, QStringLiteral("RV8_20240307_090507"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The hour is written without a leading zero, minutes and seconds with one. The line break
    // inside the first message is dropped, so each record stays on one line, and lines end in CR
    // and LF.
    EXPECT_EQ(file.readAll(), QByteArray("03/07/2024 9:05:07,a,bc\r\n"
                                         "03/07/2024 9:05:07,debug only\r\n"
                                         "03/07/2024 9:05:08,Z last\r\n"));
    EXPECT_EQ(commands(1), (std::vector<std::string>{"FlushStorage"}));
    EXPECT_EQ(warningIds(), (std::vector<std::string>{"WMID_FILE_SAVE_FINISH"}));
    EXPECT_EQ(root->logFolder, QDir(folder.path()).absolutePath());
    // After the save the page is idle again and goes on following the logger.
    EXPECT_TRUE(page->isWatching());
    EXPECT_EQ(page->saveState(), 0u);
}

TEST_F(LogPageTest, TheEditorsSaveEndsCleanlyOnAnEmptyLogAndFailsVisiblyOnABadPath) {
    View_SettingLog* page = openLog();
    ASSERT_NE(page, nullptr);
    // Each case names the file and what must follow from it: whether it exists afterwards, the
    // warning shown, and whether the storage is flushed.
    const struct {
        const char* name;  // under the temporary folder; null: the dialog is cancelled
        bool written;
        const char* warning;
        bool flushed;
    } kCases[] = {
        {"empty.txt", true, "WMID_FILE_SAVE_FINISH", true},
        {"missing/folder/log.txt", false, "WMID_FILE_WRITE_ERROR", false},
        {nullptr, false, nullptr, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "cancelled");
        // Cleared in each round, because a successful save stores its folder here and would hide
        // that a later round stored none.
        root->logFolder.clear();
        root->logFilePath = c.name != nullptr ? folder.filePath(QLatin1String(c.name)) : QString();
        pressSave(page);
        EXPECT_EQ(QFile::exists(root->logFilePath) && !root->logFilePath.isEmpty(), c.written);
        // An empty log still gives a file, of 0 bytes, and still counts as a finished save.
        if (c.written) EXPECT_EQ(QFile(root->logFilePath).size(), 0);
        EXPECT_EQ(warningIds(), c.warning != nullptr ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
        EXPECT_EQ(commands(c.flushed ? 1 : 0), c.flushed ? std::vector<std::string>{"FlushStorage"} : std::vector<std::string>{});
        // The folder is remembered in the case that wrote its file, and neither after a write
        // error nor after a cancelled dialog.
        EXPECT_EQ(root->logFolder.isEmpty(), !c.flushed);
    }
}

TEST_F(LogPageTest, TheConsoleFollowsTheProgressAndCancelsOnEitherPress) {
    // With this type the save button sends commands to the device control instead of asking for a
    // file.
    product->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    write(kLogTestProgress, KVariant(0u));
    View_SettingLog* page = openLog();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(saveText(page), QStringLiteral("Save"));
    pressSave(page);
    EXPECT_EQ(commands(1), (std::vector<std::string>{"SaveLog/Start"}));

    write(kLogTestProgress, KVariant(37u));
    settle();
    EXPECT_EQ(saveText(page), QStringLiteral("Cancel"));
    EXPECT_EQ(labelOf(page, View_SettingLog::TAG_PROGRESS_TEXT)->title(), QStringLiteral("37 %"));
    EXPECT_TRUE(labelOf(page, View_SettingLog::TAG_PROGRESS_CAPTION)->isVisible());
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_log_saving");
    pressSave(page);
    EXPECT_EQ(commands(1), (std::vector<std::string>{"SaveLog/Stop"}));
    // The button is back to "Save" although the progress in the model still reads 37: the page
    // resets itself on the press and does not wait for the console.
    EXPECT_EQ(saveText(page), QStringLiteral("Save"));
    EXPECT_FALSE(labelOf(page, View_SettingLog::TAG_PROGRESS_CAPTION)->isVisible());

    // Progress from the console again: 100 is "Done", whose press also stops.
    write(kLogTestProgress, KVariant(0u));
    write(kLogTestProgress, KVariant(50u));
    // Reaching 100 changes the text to "Done", but the save is still open until that button is
    // pressed.
    write(kLogTestProgress, KVariant(100u));
    settle();
    EXPECT_EQ(saveText(page), QStringLiteral("Done"));
    pressSave(page);
    EXPECT_EQ(commands(1), (std::vector<std::string>{"SaveLog/Stop"}));
    EXPECT_EQ(saveText(page), QStringLiteral("Save"));

    // While the log service cancels, "Save" waits and says so.
    write(kLogTestProgress, KVariant(0u));
    // Set on the log service directly and without a change in progress, so the page has to notice
    // the status by itself, here within 2,000 ms.
    ASSERT_EQ(ORVANE::OrvaneLogFileExecuter::getInstance().setStatus(
                  ORVANE::OrvaneLogFileExecuter::STATUS_STOP_REQUESTED),
              0);
    EXPECT_TRUE(rig::pumpUntil(
        [&] { return labelOf(page, View_SettingLog::TAG_PROGRESS_CAPTION)->isVisible(); }, 2000));
    EXPECT_EQ(labelOf(page, View_SettingLog::TAG_PROGRESS_CAPTION)->title(), QStringLiteral("Canceling Log..."));
    // While the service is still cancelling, a new save must not be started from the button.
    EXPECT_FALSE(buttonOf(page, View_SettingLog::TAG_SAVE)->isEnabled());
}

TEST_F(LogPageTest, WithAClientConnectedOnlyAYesToTheConfirmationStartsTheSave) {
    product->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    client.reset(new MMSFUNC::MMSAddress(&fields, 9, nullptr, "Status/CommSession/ClientType"));
    ASSERT_TRUE(client->isResolved());
    client->ignoreUserLevelRestriction();
    ASSERT_EQ(client->setCh(1, 2), 0);
    // A client type that is not empty is what makes the press ask first; it has to be set before
    // the save is pressed.
    ASSERT_EQ(client->setValueStr("Editor", 0, 1, 0, 0, 0), 0);
    View_SettingLog* page = openLog();
    ASSERT_NE(page, nullptr);
    pressSave(page);
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("open:View_ConfirmDisconnectNetwork")));
    // Nothing may be sent while the question is open. Expecting 0 commands still goes through the
    // device control's thread, so a message sent too early would be found.
    EXPECT_TRUE(commands(0).empty());

    // The "no" comes first on the same page, which shows that it sends nothing and that a "yes"
    // after it still starts the save.
    for (bool yes : {false, true}) {
        UIWidgets::ViewOptions answer;
        answer.insert(QStringLiteral("_NotificationType"), QStringLiteral("_ConfirmResult"));
        answer.insert(QStringLiteral("_Result"), yes);
        (void)page->eventNotification(answer);
        EXPECT_EQ(commands(yes ? 1 : 0), yes ? std::vector<std::string>{"SaveLog/Start"} : std::vector<std::string>{}) << yes;
    }
}

}  // namespace
