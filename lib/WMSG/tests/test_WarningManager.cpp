/*
 * Tests the warning manager, its default text substitution, its log output and its lock. Most
 * cases use a fixture that starts an OS wrapper, the logger and the process-wide manager over a
 * small static table, then registers a recording observer. Warnings are raised through the public
 * functions, and the results are read back from the manager, from the recorder's events and from
 * the logger's records. Time is moved forward through the wrapper's test offset instead of by
 * waiting. As the manager is shared by the whole process, a case has to leave it without observers
 * of its own.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "WMSG/Mutex.h"
#include "WMSG/WarningManager.h"
#include "dbgc/DataLogger.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace {

using WMSG::WarningManager;

// Changes the whole text, not just the argument, so "custom %1" with "b" becoming "CUSTOM B"
// proves that the row's own function ran. The status of the default function is passed on.
kerr_t UpperReplace(char* text, unsigned int size, int index, const KVariant& value) {
    const kerr_t r = WMSG::defaultReplaceFunc(text, size, index, value);
    for (char* p = text; *p; ++p) {
        if (*p >= 'a' && *p <= 'z') *p = (char)(*p - 'a' + 'A');
    }
    return r;
}

// Scribbles over the text and then fails.
kerr_t FailingReplace(char* text, unsigned int, int, const KVariant&) {
    strcpy(text, "scribbled");
    // The failure status makes raise() drop its work copy, so the row's "keep %1" must survive the
    // scribbling.
    return (kerr_t)0x80000000;
}

// Twelve times ten characters exceed the 100 that a record holds, so the cut is visible.
#define TEN "0123456789"
const char kLongText[] = TEN TEN TEN TEN TEN TEN TEN TEN TEN TEN TEN TEN;  // 120 characters

// The rows cover log modes 0, 1 and 2, messages and popups, and two messages of equal level 3 for
// the tie rule. Just the first row has a display time, so it alone can expire.
const WMSG::WarningMessage kRows[] = {
    // id, logType, logMode, level, displayTime, extra, replaceFunc, text
    {"WMID_SCENE_RECALLED", 1, 1, 3, 3000, 0, nullptr, "SCENE #%1 Recalled"},
    {"WMID_ALWAYS_LOGGED", 2, 0, 3, 0, 0, nullptr, "Always %1"},
    {"WMID_NEVER_LOGGED", 1, 2, 5, 0, 0, nullptr, "Never logged"},
    {"WMID_FOUR", 1, 2, 1, 0, 0, nullptr, "%1-%2-%3-%4"},
    {"WMID_LONG", 1, 2, 1, 0, 0, nullptr, kLongText},
    {"WMID_POPUP", 3, 2, 20, 0, 0, nullptr, "Popup %1"},
    {"WMID_POPUP_HIGH", 3, 2, 30, 0, 0, nullptr, "Popup high"},
    {"WMID_NO_TEXT", 1, 2, 1, 0, 0, nullptr, nullptr},
    {"WMID_CUSTOM", 1, 2, 1, 0, 0, UpperReplace, "custom %1"},
    {"WMID_FAILING", 1, 2, 1, 0, 0, FailingReplace, "keep %1"},
};
const unsigned int kRowCount = sizeof kRows / sizeof kRows[0];

// Strings are copied because the text handed to an observer is a local buffer of the notifying
// call.
struct Event {
    std::string kind;  // "set" or "timeout"
    std::string id;
    unsigned int level;
    unsigned int displayTime;
    std::string text;
};

// Observer that stores what it is told. The lock is needed because onSetMessage runs on the
// raising thread and onTimeout on the polling one, possibly while the test reads.
class Recorder : public WMSG::IWarningMessageCallback {
public:
    void onSetMessage(const char* id, unsigned int level, unsigned int displayTime, const char* text) override {
        add({"set", id, level, displayTime, text});
    }
    void onTimeout(const char* id, unsigned int level, unsigned int displayTime, const char* text) override {
        add({"timeout", id, level, displayTime, text});
    }
    // Returns a copy, so a test can walk it while further events arrive.
    std::vector<Event> events() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_events;
    }
    void clear() {
        std::lock_guard<std::mutex> g(m_lock);
        m_events.clear();
    }

private:
    void add(const Event& e) {
        std::lock_guard<std::mutex> g(m_lock);
        m_events.push_back(e);
    }
    std::mutex m_lock;
    std::vector<Event> m_events;
};

// Gives each case a freshly initialised manager with one registered recorder. The table is a
// member too, as the manager keeps a pointer to it until finalize().
class WarningManagerTest : public ::testing::Test {
protected:
    // First: the case's OS wrapper, in whose life the manager and the logger
    // make their semaphores.
    oswraptest::CaseOsLayer m_OsWrapper;

    void SetUp() override {
        ASSERT_TRUE(oswraptest::CaseOsLayer::running());
        // Cases move the offset forward, by up to 1000000 ms, so each starts again from 0.
        oswrap_test_Set1msOffset(0);
        // The logger comes before the manager because raises write to it. The recorder comes last,
        // since an uninitialised manager refuses observers.
        ASSERT_EQ(logger().initialize(0, 300, 1000), 0);
        ASSERT_EQ(m_table.initialize("TEST", kRows, kRowCount), 0);
        ASSERT_EQ(wm().initialize(&m_table), 0);
        ASSERT_EQ(wm().registCallback(m_recorder), 0);
    }
    void TearDown() override {
        // The manager outlives the fixture, so a recorder left registered would be called after
        // its destruction.
        EXPECT_EQ(wm().unregistCallback(m_recorder), 0);
        EXPECT_EQ(wm().finalize(), 0);
        oswrap_test_Set1msOffset(0);
    }
    static WarningManager& wm() { return *WarningManager::getInstance(); }
    static DBGC::DataLogger& logger() { return *DBGC::DataLogger::getInstance(); }

    static std::string shown(const char* id) {
        unsigned int level = 0, displayTime = 0;
        char text[WMSG::WARNING_TEXT_MAX + 1];
        if (wm().getMessage(level, displayTime, text, sizeof text, id) != 0) return "<none>";
        return text;
    }
    static std::string prior(WarningManager::KIND kind) {
        // Room for any id in kRows, including the two extra characters that the copy demands.
        char id[64];
        const kerr_t r = kind == WarningManager::KIND_MESSAGE ? wm().getPriorMessageId(id, sizeof id)
                                                              : wm().getPriorPopupId(id, sizeof id);
        return r == 0 ? id : "<none>";
    }
    // Every current id of a kind, prior first, by cancelling them.
    static std::vector<std::string> drain(WarningManager::KIND kind) {
        std::vector<std::string> ids;
        // Each cancel uncovers the next prior warning, so the ids come out by falling level and,
        // within a level, the latest raised first. This empties the list of that kind.
        for (std::string id = prior(kind); id != "<none>"; id = prior(kind)) {
            ids.push_back(id);
            EXPECT_EQ(kind == WarningManager::KIND_MESSAGE ? wm().cancelPriorMessage() : wm().closePriorPopup(), 0);
        }
        return ids;
    }

    WMSG::WarningMessageTableStatic m_table;
    Recorder m_recorder;
};

TEST_F(WarningManagerTest, ArgumentsAreSubstitutedIntoTheRowText) {
    const KVariant twelve(12), text("A", 1023), half(1.5f), minus(-3), four(4u), b("b", 1023);
    // "SCENE #%1 Recalled" has 18 characters, so 18 - 2 + 95 = 111 passes the 101 of the buffer
    // and the placeholder has to stay.
    const KVariant tooLong(std::string(95, 'x').c_str(), 1023);
    // The cases run on one manager without cancelling, so a repeated id also goes through the
    // re-raise path and must show the new text.
    struct Case {
        const char* id;
        std::vector<const KVariant*> arguments;
        std::string shown;
    } cases[] = {
        {"WMID_SCENE_RECALLED", {&twelve}, "SCENE #12 Recalled"},
        {"WMID_SCENE_RECALLED", {&text}, "SCENE #A Recalled"},
        {"WMID_SCENE_RECALLED", {&half}, "SCENE #0 Recalled"},
        {"WMID_SCENE_RECALLED", {}, "SCENE #%1 Recalled"},
        {"WMID_SCENE_RECALLED", {nullptr}, "SCENE #%1 Recalled"},
        {"WMID_SCENE_RECALLED", {&tooLong}, "SCENE #%1 Recalled"},
        {"WMID_FOUR", {&twelve, &b, &minus, &four}, "12-b--3-4"},
        {"WMID_FOUR", {nullptr, &twelve}, "%1-12-%3-%4"},
        {"WMID_LONG", {}, std::string(kLongText, 100)},
        {"WMID_CUSTOM", {&b}, "CUSTOM B"},
        {"WMID_FAILING", {&b}, "keep %1"},
    };
    for (const Case& c : cases) {
        m_recorder.clear();
        ASSERT_EQ(wm().setMessage(c.id, c.arguments), 0) << c.shown;
        EXPECT_EQ(shown(c.id), c.shown);
        const std::vector<Event> events = m_recorder.events();
        // A raise tells the observer once, also when a substitution failed.
        ASSERT_EQ(events.size(), 1u) << c.shown;
        EXPECT_EQ(events[0].kind, "set");
        EXPECT_EQ(events[0].id, c.id);
        EXPECT_EQ(events[0].text, c.shown);
    }
    // The free raising functions pass their arguments in order.
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_SCENE_RECALLED", KVariant(12)), 0);
    EXPECT_EQ(shown("WMID_SCENE_RECALLED"), "SCENE #12 Recalled");
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_FOUR", KVariant(1), KVariant(2), KVariant(3), KVariant(4)), 0);
    EXPECT_EQ(shown("WMID_FOUR"), "1-2-3-4");
    // Ready text is not substituted, so its "%1" must come through as written.
    ASSERT_EQ(WMSG::requestWarningString("WMID_SCENE_RECALLED", "Ready %1 text"), 0);
    EXPECT_EQ(shown("WMID_SCENE_RECALLED"), "Ready %1 text");
    EXPECT_EQ(WMSG::requestWarningString("WMID_SCENE_RECALLED", nullptr), (kerr_t)0x80000000);
    // A row without text is refused before the ready text is looked at.
    EXPECT_EQ(WMSG::requestWarningString("WMID_NO_TEXT", "ready"), (kerr_t)0x80000000);
}

// Calls the function directly with sizes smaller than the real array, so the limit tested is the
// size argument. With size 4, 123 needs 3 characters and fits, while 1234 needs 4 and must be
// refused. The unsigned 0xFFFFFFFF prints as -1 because the value goes through toInt32().
TEST(DefaultReplaceFunc, FirstPlaceholderWithinTheSize) {
    struct Case {
        const char* text;
        unsigned int size;
        int index;
        KVariant value;
        kerr_t status;
        const char* result;
    } cases[] = {
        {"a %1 b %1", 101, 1, KVariant(7), 0, "a 7 b %1"},
        {"a %2 b", 101, 2, KVariant("two", 100), 0, "a two b"},
        {"a %1 b", 101, 2, KVariant(7), (kerr_t)0x80000000, "a %1 b"},
        {"%1", 4, 1, KVariant(123), 0, "123"},
        {"%1", 4, 1, KVariant(1234), (kerr_t)0x80000000, "%1"},  // would reach the size
        {"%1", 101, 1, KVariant(0xFFFFFFFFu), 0, "-1"},
        {"%1", 101, 1, KVariant(), 0, "0"},
    };
    for (const Case& c : cases) {
        char text[101];
        // The function edits in place, so each case works on its own copy of the literal.
        strcpy(text, c.text);
        EXPECT_EQ(WMSG::defaultReplaceFunc(text, c.size, c.index, c.value), c.status) << c.text;
        // Compared for failures too, where the text must be unchanged.
        EXPECT_STREQ(text, c.result);
    }
    EXPECT_EQ(WMSG::defaultReplaceFunc(nullptr, 101, 1, KVariant(1)), (kerr_t)0x80000000);
}

// Six raises of three ids. Three are logged: the first of the mode 1 row and both of the mode 0
// row. The second raise of the mode 1 row moves an entry and is not logged, and neither raise of
// the mode 2 row is.
TEST_F(WarningManagerTest, ReRaiseMovesToTheEndAndLogsAsTheRowSays) {
    // The logger may already hold records, so the count is compared with this starting value.
    const uint32_t logged = logger().logCount(0);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_SCENE_RECALLED", KVariant(12)), 0);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_ALWAYS_LOGGED", KVariant(1)), 0);
    EXPECT_EQ(prior(WarningManager::KIND_MESSAGE), "WMID_ALWAYS_LOGGED");  // equal levels: the later
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_SCENE_RECALLED", KVariant(13)), 0);
    EXPECT_EQ(shown("WMID_SCENE_RECALLED"), "SCENE #13 Recalled");
    // Both are of level 3, so the re-raise made this one the later entry and thereby the prior
    // one.
    EXPECT_EQ(prior(WarningManager::KIND_MESSAGE), "WMID_SCENE_RECALLED");
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_ALWAYS_LOGGED", KVariant(2)), 0);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_NEVER_LOGGED"), 0);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_NEVER_LOGGED"), 0);

    // Log mode 1 once, log mode 0 on every raise, any other mode never.
    ASSERT_EQ(logger().logCount(0), logged + 3);
    const char* expected[] = {"SCENE #12 Recalled", "Always 1", "Always 2"};
    // The log types of the rows that were raised, which become the record levels.
    const unsigned int levels[] = {1, 2, 2};
    const uint32_t n = logger().size(0);
    for (int i = 0; i < 3; ++i) {
        DBGC::LogRecord r;
        // Reads the last three records, oldest first: indices n - 3, n - 2 and n - 1.
        ASSERT_EQ(logger().at(0, n - 3 + i, r), 0);
        EXPECT_STREQ(r.message, expected[i]);
        EXPECT_EQ(r.category, 0u);
        EXPECT_EQ(r.level, levels[i]);
        EXPECT_STREQ(r.file, "");
        EXPECT_EQ(r.line, 0u);
    }
    // One entry per id, the most recently raised last.
    EXPECT_EQ(drain(WarningManager::KIND_MESSAGE),
              (std::vector<std::string>{"WMID_NEVER_LOGGED", "WMID_ALWAYS_LOGGED", "WMID_SCENE_RECALLED"}));
    EXPECT_FALSE(wm().hasMessage());
    EXPECT_EQ(m_recorder.events().size(), 6u);  // one per raise; cancelling tells no observer
}

TEST_F(WarningManagerTest, WarningLogTextIsNeverAFormat) {
    // Read as a format, this text would lose a percent sign and look for arguments that were not
    // passed.
    ASSERT_EQ(WMSG::addWarningLog(4, "rate %d%% of %s"), 0);
    DBGC::LogRecord r;
    ASSERT_EQ(logger().at(0, logger().size(0) - 1, r), 0);
    EXPECT_STREQ(r.message, "rate %d%% of %s");
    EXPECT_EQ(r.level, 4u);
    EXPECT_EQ(WMSG::addWarningLog(4, nullptr), (kerr_t)0x80000000);
}

// The warning shows for 3000 ms. At 1000 ms it must stay; a further 2001 ms make 3001, just past
// the strict comparison in run().
TEST_F(WarningManagerTest, DisplayTimeExpiresOnceAfterItsTime) {
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_SCENE_RECALLED", KVariant(12)), 0);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_ALWAYS_LOGGED", KVariant(1)), 0);  // display time 0
    EXPECT_TRUE(wm().run());   // the raises changed the list
    // The first poll cleared the changed flag and nothing has happened since.
    EXPECT_FALSE(wm().run());
    // Real time runs on the counter as well: the check before the end leaves
    // it 2 s, the check after the end is past it whatever real time passed.
    oswrap_test_Advance1ms(1000);
    EXPECT_FALSE(wm().run());
    EXPECT_EQ(shown("WMID_SCENE_RECALLED"), "SCENE #12 Recalled");
    oswrap_test_Advance1ms(2001);
    // Drops the two "set" events so that the time-out is the one event left.
    m_recorder.clear();
    EXPECT_TRUE(wm().run());
    const std::vector<Event> events = m_recorder.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, "timeout");
    EXPECT_EQ(events[0].id, "WMID_SCENE_RECALLED");
    EXPECT_EQ(events[0].level, 3u);
    EXPECT_EQ(events[0].displayTime, 3000u);
    EXPECT_EQ(events[0].text, "SCENE #12 Recalled");
    // The expiry was already reported by the poll that removed the warning.
    EXPECT_FALSE(wm().run());
    EXPECT_EQ(shown("WMID_SCENE_RECALLED"), "<none>");
    // A display time of 0 stays until cancelled.
    oswrap_test_Advance1ms(1000000);
    EXPECT_FALSE(wm().run());
    EXPECT_EQ(shown("WMID_ALWAYS_LOGGED"), "Always 1");
}

// Raises the warning again from inside its own time-out, a moment later.
class ReRaiser : public WMSG::IWarningMessageCallback {
public:
    void onSetMessage(const char*, unsigned int, unsigned int, const char*) override {}
    void onTimeout(const char* id, unsigned int, unsigned int, const char*) override {
        ++timeouts;
        // Raises again on the first time-out alone. Otherwise a manager that expired the new
        // warning at once would keep looping inside run() instead of failing the test.
        if (timeouts == 1) {
            // Makes the new start time later than the reading that found the expiry. Judged by
            // that old reading, the age would be -1, as unsigned 0xFFFFFFFF, and far above 3000.
            oswrap_test_Advance1ms(1);
            (void)WMSG::requestWarningMessage(id, KVariant(99));
        }
    }
    int timeouts = 0;
};

// The observer raises the same id from inside its time-out, which the same run() call then meets
// in its next round. The warning must still be current afterwards, with the new text and a single
// time-out told.
TEST_F(WarningManagerTest, WarningRaisedDuringATimeOutIsNotExpiredAtOnce) {
    ReRaiser raiser;
    ASSERT_EQ(wm().registCallback(raiser), 0);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_SCENE_RECALLED", KVariant(12)), 0);
    oswrap_test_Advance1ms(3001);
    EXPECT_TRUE(wm().run());
    EXPECT_EQ(raiser.timeouts, 1);
    EXPECT_EQ(shown("WMID_SCENE_RECALLED"), "SCENE #99 Recalled");
    // The observer is local to the test and must be unregistered before it goes.
    EXPECT_EQ(wm().unregistCallback(raiser), 0);
}

// Messages of levels 3, 5 and 3 and a popup of level 20 are current. The popup has the highest
// level but must not count among the messages.
TEST_F(WarningManagerTest, PriorIsTheHighestLevelThenTheLatest) {
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_SCENE_RECALLED"), 0);   // 3
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_NEVER_LOGGED"), 0);     // 5
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_ALWAYS_LOGGED"), 0);    // 3
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_POPUP", KVariant(1)), 0);  // 20
    EXPECT_EQ(prior(WarningManager::KIND_MESSAGE), "WMID_NEVER_LOGGED");
    const WarningManager::Runtime* runtime = wm().getPriorRuntime(WarningManager::KIND_MESSAGE);
    ASSERT_NE(runtime, nullptr);
    // The pointer leads into the manager's list, so it is read before the next raise or cancel.
    EXPECT_STREQ(runtime->row->id, "WMID_NEVER_LOGGED");
    ASSERT_NE(wm().getRuntime("WMID_POPUP"), nullptr);
    EXPECT_STREQ(wm().getRuntime("WMID_POPUP")->info->text, "Popup 1");
    EXPECT_EQ(wm().getRuntime("WMID_FOUR"), nullptr);

    // The id is copied only into a buffer at least two longer than it.
    const std::string id = "WMID_NEVER_LOGGED";
    // The id has 17 characters: a size of 18 is refused and 19, the whole buffer, is accepted.
    std::vector<char> buffer(id.size() + 2, 'x');
    EXPECT_EQ(wm().getPriorMessageId(buffer.data(), (unsigned int)id.size() + 1), (kerr_t)0x80000000);
    EXPECT_EQ(wm().getPriorMessageId(buffer.data(), (unsigned int)id.size() + 2), 0);
    EXPECT_EQ(std::string(buffer.data()), id);
    EXPECT_EQ(wm().getPriorMessageId(buffer.data(), 0), (kerr_t)0x80000000);
    EXPECT_EQ(wm().getPriorMessageId(nullptr, 64), (kerr_t)0x80000000);

    EXPECT_EQ(drain(WarningManager::KIND_MESSAGE),
              (std::vector<std::string>{"WMID_NEVER_LOGGED", "WMID_ALWAYS_LOGGED", "WMID_SCENE_RECALLED"}));
    // No message is left although the popup is still current.
    EXPECT_EQ(wm().cancelPriorMessage(), (kerr_t)0x80000000);
    // A popup is no message.
    EXPECT_EQ(prior(WarningManager::KIND_MESSAGE), "<none>");
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_POPUP_HIGH"), 0);  // 30
    // Level 30 comes before level 20.
    EXPECT_EQ(drain(WarningManager::KIND_POPUP), (std::vector<std::string>{"WMID_POPUP_HIGH", "WMID_POPUP"}));
    EXPECT_EQ(wm().closePriorPopup(), (kerr_t)0x80000000);
}

// Refusals must leave no trace in the list or with the observer, and getMessage() must clear its
// outputs when it fails.
TEST_F(WarningManagerTest, RefusedRaisesTellNoObserver) {
    EXPECT_EQ(WMSG::requestWarningMessage("WMID_NOT_IN_TABLE"), (kerr_t)0x80000000);
    EXPECT_EQ(WMSG::requestWarningMessage("WMID_NO_TEXT"), (kerr_t)0x80000000);
    EXPECT_EQ(WMSG::requestWarningMessage(nullptr), (kerr_t)0x80000000);
    EXPECT_TRUE(m_recorder.events().empty());
    EXPECT_FALSE(wm().hasMessage());
    // The refused id is logged as text.
    DBGC::LogRecord r;
    // The unknown id and the row without text each wrote a line, while the null id was refused
    // before any logging. The line about the unknown id is therefore the last but one.
    ASSERT_EQ(logger().at(1, logger().size(1) - 2, r), 0);
    EXPECT_STREQ(r.message, "[W] WMSG::WarningManager::setMessage - no warning text for 'WMID_NOT_IN_TABLE'\n");

    // Filled with other values beforehand, so that the clearing can be seen.
    unsigned int level = 9, displayTime = 9;
    char text[8] = "junk";
    EXPECT_EQ(wm().getMessage(level, displayTime, text, sizeof text, "WMID_SCENE_RECALLED"), (kerr_t)0x80000000);
    EXPECT_EQ(level, 0u);
    EXPECT_EQ(displayTime, 0u);
    EXPECT_STREQ(text, "");
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_SCENE_RECALLED", KVariant(12)), 0);
    EXPECT_EQ(wm().getMessage(level, displayTime, text, sizeof text, "WMID_SCENE_RECALLED"), 0);
    // Eight characters of room hold seven of the text and the terminator.
    EXPECT_STREQ(text, "SCENE #");  // cut to size - 1
    EXPECT_EQ(level, 3u);
    EXPECT_EQ(displayTime, 3000u);
}

TEST_F(WarningManagerTest, UninitialisedManagerRefusesEverything) {
    // This also deletes the semaphore, so the calls below are refused as soon as they try to lock.
    ASSERT_EQ(wm().finalize(), 0);
    EXPECT_FALSE(wm().isValid());
    EXPECT_EQ(WMSG::requestWarningMessage("WMID_SCENE_RECALLED"), (kerr_t)0x80000000);
    EXPECT_FALSE(wm().run());
    EXPECT_FALSE(wm().hasMessage());
    Recorder other;
    EXPECT_EQ(wm().registCallback(other), (kerr_t)0x80000000);
    char id[32];
    EXPECT_EQ(wm().getPriorMessageId(id, sizeof id), (kerr_t)0x80000000);
    EXPECT_EQ(wm().initialize(nullptr), (kerr_t)0x80000000);
    WMSG::WarningMessageTableStatic empty;
    // A table that was not set up has size 0, which counts as empty.
    EXPECT_EQ(wm().initialize(&empty), (kerr_t)0x80000000);
    EXPECT_EQ(empty.initialize("TEST", kRows, 0), (kerr_t)0x80000000);
    EXPECT_EQ(empty.initialize(nullptr, kRows, 1), (kerr_t)0x80000000);
    EXPECT_EQ(empty.initialize("TEST", nullptr, 1), (kerr_t)0x80000000);
    EXPECT_TRUE(m_recorder.events().empty());
    // Set up again for the fixture's end.
    ASSERT_EQ(wm().initialize(&m_table), 0);
    EXPECT_TRUE(wm().isValid());
    EXPECT_EQ(std::string(m_table.locale()), "TEST");
}

// Checks both sides of each boundary, such as 2 and 3 or 9 and 10. No fixture is needed, as
// level2type() reads no state of the manager.
TEST(WarningLevelType, Table) {
    struct Case {
        unsigned int level, type;
    } cases[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 0},
                 {19, 0}, {20, 1}, {29, 1}, {30, 2}, {1000, 2}};
    for (const Case& c : cases) EXPECT_EQ(WarningManager::getInstance()->level2type(c.level), c.type) << c.level;
}

// The fixture's recorder is registered as well but does not write to the order list, so the list
// shows just these two.
TEST_F(WarningManagerTest, ObserversInRegistrationOrderOnceEach) {
    std::vector<std::string> order;
    struct Named : WMSG::IWarningMessageCallback {
        Named(const char* n, std::vector<std::string>& o) : name(n), order(o) {}
        void onSetMessage(const char*, unsigned int, unsigned int, const char*) override { order.push_back(name); }
        void onTimeout(const char*, unsigned int, unsigned int, const char*) override {}
        const char* name;
        std::vector<std::string>& order;
    } first("first", order), second("second", order);
    ASSERT_EQ(wm().registCallback(first), 0);
    ASSERT_EQ(wm().registCallback(second), 0);
    // A second registration is refused, and the order below confirms that the observer is told
    // once.
    EXPECT_EQ(wm().registCallback(first), (kerr_t)0x80000000);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_NEVER_LOGGED"), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(wm().unregistCallback(first), 0);
    EXPECT_EQ(wm().unregistCallback(first), 0);  // absent
    EXPECT_EQ(wm().unregistCallback(second), 0);
}

// Registers and unregisters from inside its own callback, which must be
// refused rather than wait for its own notification to end.
class SelfRegistering : public WMSG::IWarningMessageCallback {
public:
    void onSetMessage(const char*, unsigned int, unsigned int, const char*) override {
        ++calls;
        // The results are kept in members, because the callback runs on another thread and they
        // are checked after the raise has ended.
        registResult = WarningManager::getInstance()->registCallback(other);
        unregistResult = WarningManager::getInstance()->unregistCallback(*this);
    }
    void onTimeout(const char*, unsigned int, unsigned int, const char*) override {}
    Recorder other;
    int calls = 0;
    kerr_t registResult = 0;
    kerr_t unregistResult = 0;
};

// The raise runs on its own thread so that a wait without end becomes a failure after 10 seconds
// instead of hanging the test run.
TEST_F(WarningManagerTest, RegistrationInsideACallbackIsReportedAndRefused) {
    SelfRegistering observer;
    ASSERT_EQ(wm().registCallback(observer), 0);
    const uint32_t before = logger().logCount(1);
    std::packaged_task<kerr_t()> raise([] { return WMSG::requestWarningMessage("WMID_NEVER_LOGGED"); });
    std::future<kerr_t> done = raise.get_future();
    // Detached, since joining a stuck thread would block the test itself.
    std::thread(std::move(raise)).detach();
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the raise never returned";
        // _exit() does not flush the standard streams, so the failure text is written out first.
        // An ordinary return would destroy the observer while the stuck thread may still be using
        // it.
        fflush(stdout);
        _exit(1);
    }
    // The raise succeeds even though the calls made inside its callback were refused.
    EXPECT_EQ(done.get(), 0);
    EXPECT_EQ(observer.registResult, (kerr_t)0x80000000);
    EXPECT_EQ(observer.unregistResult, (kerr_t)0x80000000);
    // Each refusal: an error line and a debug break.
    EXPECT_EQ(logger().logCount(1), before + 4);
    DBGC::LogRecord r;
    // The newest record comes from the debug break, the one before it is the error line.
    ASSERT_EQ(logger().at(1, logger().size(1) - 1, r), 0);
    EXPECT_EQ(r.level, 5u);
    ASSERT_EQ(logger().at(1, logger().size(1) - 2, r), 0);
    EXPECT_EQ(r.level, 3u);
    // Nothing changed: the observer is still told, the other one is not.
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_NEVER_LOGGED"), 0);
    // One call for each raise, which shows that the refused unregistration left the observer in
    // place.
    EXPECT_EQ(observer.calls, 2);
    EXPECT_TRUE(observer.other.events().empty());
    // Outside a callback the same calls work.
    EXPECT_EQ(wm().unregistCallback(observer), 0);
    EXPECT_EQ(wm().registCallback(observer.other), 0);
    EXPECT_EQ(wm().unregistCallback(observer.other), 0);
}

// Four threads raise while one polls and cancels and another registers and unregisters. This
// exercises the lock together with the mutual exclusion of notification and registration.
TEST_F(WarningManagerTest, RaisesPollsAndRegistrationsFromSeveralThreads) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    const char* ids[] = {"WMID_SCENE_RECALLED", "WMID_ALWAYS_LOGGED", "WMID_POPUP", "WMID_FOUR"};
    for (const char* id : ids) {
        // The id is captured by value because the loop variable changes while the threads run.
        threads.emplace_back([id] {
            for (int i = 0; i < 100; ++i) EXPECT_EQ(WMSG::requestWarningMessage(id, KVariant(i)), 0);
        });
    }
    std::thread poller([&] {
        while (!stop) {
            (void)wm().run();
            (void)wm().cancelPriorMessage();
            // Moving the time by 500 ms a round lets warnings expire in the middle of the raising.
            oswrap_test_Advance1ms(500);
        }
    });
    std::thread registrar([&] {
        Recorder passing;
        while (!stop) {
            EXPECT_EQ(wm().registCallback(passing), 0);
            EXPECT_EQ(wm().unregistCallback(passing), 0);
        }
    });
    for (std::thread& t : threads) t.join();
    // Set after the raising threads have ended, so polling and registration overlap with them
    // throughout.
    stop = true;
    poller.join();
    registrar.join();
    size_t raised = 0;
    // Time-outs depend on the timing and are left out. The fixture's recorder stays registered, so
    // it must see each of the 4 x 100 raises.
    for (const Event& e : m_recorder.events()) raised += e.kind == "set";
    EXPECT_EQ(raised, 400u);
}

// A new thread system ends and starts the OS wrapper within the process
// without the manager being finalised. Its lock, made in the old life, is
// made again in the new one, where its old id names another object's held
// lock.
TEST_F(WarningManagerTest, ANewLifeOfTheOSWrapperMakesTheLockAgain) {
    // Neither value is a success, so a callback that did not run would be noticed.
    kerr_t started = -1, raised = -1;
    // The new life is ended with the case, by the fixture.
    EXPECT_TRUE(oswraptest::newLifeOverTheOldLock("Warning", [&] {
        // Initialises again without finalize(): the id from the old life no longer counts as
        // valid, so a new semaphore is made.
        started = wm().initialize(&m_table);
        raised = WMSG::requestWarningMessage("WMID_SCENE_RECALLED", KVariant(12));
    })) << "a lock of the old life was taken";
    EXPECT_EQ(started, 0);
    EXPECT_EQ(raised, 0);
    uint16_t found = 0;
    // Finding the semaphore by name shows that it exists in the present life.
    EXPECT_EQ(oswrap_VinqSem(&found, "Warning"), 0) << "the lock of this life";
}

// Works on a lock of its own, apart from the manager's, so it needs the OS wrapper but no table or
// logger.
TEST(WarningMutex, RecursivePerTask) {
    oswraptest::CaseOsLayer os;
    WMSG::Mutex m;
    EXPECT_FALSE(m.isValid());
    EXPECT_EQ(m.lock(), (kerr_t)0x80000000);
    ASSERT_EQ(m.init(), 0);
    ASSERT_TRUE(m.isValid());
    ASSERT_EQ(m.lock(), 0);
    // The owner locks a second time. Without recursion it would wait for itself here.
    ASSERT_EQ(m.lock(), 0);
    kerr_t foreign = 0;
    // Another thread does not own the lock; its unlock must fail and leave the count of 2 as it
    // is.
    std::thread([&] { foreign = m.unlock(); }).join();
    EXPECT_EQ(foreign, (kerr_t)0x80000000);
    // Takes the count from 2 to 1, so the semaphore is still held.
    EXPECT_EQ(m.unlock(), 0);
    // Still held once: another task waits until the last unlock.
    std::atomic<bool> got{false};
    std::thread other([&] {
        EXPECT_EQ(m.lock(), 0);
        got = true;
        EXPECT_EQ(m.unlock(), 0);
    });
    // 30 ms show that it does not get the lock meanwhile (a span, not a
    // wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(got.load());
    // The last unlock signals the semaphore and lets the other thread through.
    EXPECT_EQ(m.unlock(), 0);
    other.join();
    EXPECT_TRUE(got.load());
    // Neither thread holds the lock any more, so a surplus unlock is refused.
    EXPECT_EQ(m.unlock(), (kerr_t)0x80000000);
    EXPECT_EQ(m.fin(), 0);
    EXPECT_FALSE(m.isValid());
}

}  // namespace
