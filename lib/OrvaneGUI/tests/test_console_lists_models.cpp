// The log, MIDI event and network I/O device lists over the console GUI
// root with fields from the installed descriptors: the log list over the
// real data logger with the console's ring sizes, the MIDI rows and the
// I/O device rows from parameters written in the "Setup" and "Status"
// fields.
#include <string.h>

#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Setting/ChangeEventItemCacheList.h"
#include "OrvaneGUI/Setting/IoDeviceItemCacheList.h"
#include "OrvaneGUI/Setting/LogItemCacheList.h"
#include "dbgc/DataLogger.h"
#include "gui_root_fixture.h"

using ORVANE::ChangeEventItemCacheList;
using ORVANE::IoDeviceItemCache;
using ORVANE::IoDeviceItemCacheList;
using ORVANE::LogItemCache;
using ORVANE::LogItemCacheList;

namespace {

const unsigned int kAny = MMSFUNC::MMSAddress::CH_ANY;

// Builds a record with a fixed file and line and, unless given, a fixed time, so that a test
// spells out just the fields it checks. Both string copies stop one byte short of their arrays,
// which cuts a longer text instead of running past the end.
DBGC::LogRecord logRecord(uint32_t category, const char* message, uint32_t year = 2024, uint8_t month = 5,
                          uint8_t day = 6, uint8_t hour = 7, uint8_t minute = 8, uint8_t second = 9) {
    DBGC::LogRecord r;
    r.category = category;
    // Records of category 0 are the ones the event list shows. They get level 4, which the event
    // list test reads back from its first row.
    r.level = category == 0 ? 4 : 1;
    (void)strncpy(r.file, "source.cpp", sizeof r.file - 1);
    r.line = 12;
    r.year = year;
    r.month = month;
    r.day = day;
    r.hour = hour;
    r.minute = minute;
    r.second = second;
    (void)strncpy(r.message, message, sizeof r.message - 1);
    return r;
}

// Base of the list tests: it builds the root's model core before a test body runs and offers
// write() for filling parameters. A derived fixture with its own SetUp must call this one first.
class ConsoleListsTest : public guiroot::GUIRootTest {
protected:
    void SetUp() override {
        GUIRootTest::SetUp();
        // An ASSERT in the base SetUp leaves that function alone, so without this check the next
        // line would go on to use a root whose set-up had failed.
        if (HasFatalFailure()) return;
        ASSERT_EQ(root->buildModelCore(), 0);
    }
    // A parameter by field, path and the indices of its levels.
    static void write(unsigned int field, const char* root, const char* path, const KVariant& value,
                      const std::vector<unsigned int>& indices) {
        // The address takes a pointer to this collection, so the collection is declared first and
        // is destroyed after it.
        MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::MMSAddress a(&fields, field, root, path);
        // A failed ASSERT returns from write() and not from the test that called it. The test then
        // runs on with the parameter unwritten and fails here as well as at its own checks.
        ASSERT_TRUE(a.isResolved()) << path;
        // The vector carries one index for each level of the path, so its length differs from path
        // to path: five for an assigned program number, three for a firmware version. Any result
        // from 0 up counts as success.
        ASSERT_GE(a.setChVector(indices.data(), (unsigned int)indices.size()), 0) << path;
        ASSERT_GE(a.setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }
    // Turns a variant without text into a marker, since a std::string can't be made from a null
    // pointer. The marker also keeps "no text" apart from an empty text in the comparisons.
    static std::string text(const KVariant& v) { return v.toString() ? v.toString() : "<not text>"; }
};

// ---------------------------------------------------------------- log list

class LogListTest : public ConsoleListsTest {
protected:
    void SetUp() override {
        ConsoleListsTest::SetUp();
        if (HasFatalFailure()) return;
        logger = DBGC::DataLogger::getInstance();
        ASSERT_EQ(logger->initialize(0, 300, 1000), 0);
        // The logger is one shared instance, so records of an earlier test would otherwise stand
        // in front of those this test appends.
        ASSERT_EQ(logger->clear(), 0);
    }
    DBGC::DataLogger* logger = nullptr;
    LogItemCacheList list{0, LogItemCacheList::DATE_MMDDYYYY, LogItemCacheList::TIME_24HOUR};
};

// Appends 350 records to an event log of 300 and looks at both logs. The event log loses the
// oldest 50, while the full log, set to 1000 in SetUp, has room for them all.
TEST_F(LogListTest, TheEventLogKeepsTheNewest300AndTheFullLogListsThemToo) {
    EXPECT_EQ(list.reload(LogItemCacheList::DISP_EVENT), 0);
    EXPECT_TRUE(list.empty());
    // The count is compared with its value at this point because it need not be 0 after the clear.
    // It goes up with each append, here by 350, though just 300 rows can be listed.
    const uint32_t before = LogItemCacheList::logCount(LogItemCacheList::DISP_EVENT);
    for (int i = 1; i <= 350; ++i)
        ASSERT_EQ(logger->append(logRecord(0, ("event " + std::to_string(i)).c_str())), 0);
    EXPECT_EQ(LogItemCacheList::logCount(LogItemCacheList::DISP_EVENT), before + 350);

    ASSERT_EQ(list.reload(LogItemCacheList::DISP_EVENT), 0);
    // 350 - 300 = 50 records were pushed out, so the first row is "event 51". Row indices start
    // again from 0 at the oldest record kept and don't follow the record's number.
    ASSERT_EQ(list.size(), 300u);
    EXPECT_EQ(list[0].message, "event 51");
    EXPECT_EQ(list[0].index, 0u);
    EXPECT_EQ(list[299].message, "event 350");
    EXPECT_EQ(list[299].index, 299u);
    EXPECT_EQ(list[0].owner, &list);
    EXPECT_EQ(list[0].source, "source.cpp");
    EXPECT_EQ(list[0].level, 4u);
    EXPECT_EQ(list[0].line, 12u);
    EXPECT_EQ(list[0].timestamp, LogItemCacheList::timeKey(2024, 5, 6, 7, 8, 9));
    // The row's own date stays the base's.
    EXPECT_EQ(list[0].dateTime.year, 2000);

    // Every event record is in the full log too (the threads log there as
    // well), in the same order.
    ASSERT_EQ(list.reload(LogItemCacheList::DISP_ALL), 0);
    // Other threads may write to the full log during the test, so the rows are filtered by
    // category before they are counted and compared.
    std::vector<std::string> events;
    for (const LogItemCache& row : list)
        if (row.category == 0) events.push_back(row.message);
    ASSERT_EQ(events.size(), 350u);
    EXPECT_EQ(events.front(), "event 1");
    EXPECT_EQ(events.back(), "event 350");
    // Any mode but 0 reads the full log.
    ASSERT_EQ(list.reload((LogItemCacheList::DispModeEnum)7), 0);
    // A lower bound is all that holds here, because records of other threads may add to the 350.
    EXPECT_GE(list.size(), 350u);

    // An index equal to the size is one past the last row. It gives the shared null row,
    // recognised by its address, so a caller gets an empty message and no access outside the list.
    EXPECT_EQ(&list.logItemCache((uint32_t)list.size()), &LogItemCacheList::nullItemCache());
    EXPECT_EQ(list.logItemCache((uint32_t)list.size()).message, "");
}

TEST_F(LogListTest, TheTimeKeyCountsSixtyTwoStepsAMinute) {
    const uint32_t start = LogItemCacheList::timeKey(2000, 1, 1, 0, 0, 0);
    // The expected values fit a key of 62 steps a minute, 60 minutes, 24 hours, 31 days and 12
    // months. Month and day are not brought down to 0, so the first second of 2000 is 1 * 2767680
    // + 1 * 89280 = 2856960.
    EXPECT_EQ(start, 2856960u);
    EXPECT_EQ(LogItemCacheList::timeKey(2000, 1, 1, 0, 0, 1), 2856961u);
    EXPECT_EQ(LogItemCacheList::timeKey(2000, 1, 1, 0, 1, 0), start + 62);
    // One year is 12 * 31 * 24 * 60 * 62 = 33212160 steps. Each month counts as 31 days, so keys
    // order times correctly, but their difference is not a number of seconds.
    EXPECT_EQ(LogItemCacheList::timeKey(2001, 1, 1, 0, 0, 0), start + 33212160u);
    // Rising through a month's, a day's and an hour's end.
    EXPECT_LT(LogItemCacheList::timeKey(2024, 1, 31, 23, 59, 59), LogItemCacheList::timeKey(2024, 2, 1, 0, 0, 0));
    // The end of 2128 gives 4287225597, just inside 32 bits. A further year would pass the largest
    // value and wrap, which would sort later records first.
    EXPECT_LT(LogItemCacheList::timeKey(2128, 12, 31, 23, 59, 59), 0xFFFFFFFFu);
    EXPECT_GT(LogItemCacheList::timeKey(2128, 12, 31, 23, 59, 59), LogItemCacheList::timeKey(2127, 12, 31, 0, 0, 0));
}

// Runs the same six records through three sort histories: empty, time descending, and message over
// time descending. Each step builds on the history the one before it left.
TEST_F(LogListTest, SortsByTimeOrByMessageBytes) {
    // The texts are picked for the byte order: "ABC" is a prefix of "ABCD", "ABCD" comes before
    // "ABD" at the third letter, and the byte 0x80 comes last only if bytes compare as unsigned.
    // The two equal "ABC" records show what breaks a tie.
    const struct {
        const char* message;
        uint8_t minute;
    } records[] = {{"ABD", 1}, {"\x80high", 2}, {"ABCD", 3}, {"ABC", 4}, {"ABC", 0}, {"Zed", 5}};
    for (const auto& r : records) ASSERT_EQ(logger->append(logRecord(0, r.message, 2024, 1, 1, 0, r.minute)), 0);
    // Reads the list at the time of the call, so it shows the result of the latest sort. The
    // minute is added because the message alone can't tell the two "ABC" rows apart.
    auto order = [this] {
        std::vector<std::string> out;
        for (const LogItemCache& row : list) out.push_back(row.message + "@" + std::to_string(row.minute));
        return out;
    };

    ASSERT_EQ(list.reload(LogItemCacheList::DISP_EVENT), 0);
    ASSERT_EQ(list.size(), 6u);
    // An empty history sorts by time, oldest first.
    ASSERT_EQ(list.sort(), 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"ABC@0", "ABD@1", "\x80high@2", "ABCD@3", "ABC@4", "Zed@5"}));

    // The second argument asks for descending order, so minute 5 comes first and minute 0 last.
    ASSERT_EQ(list.pushSortKey(LogItemCacheList::SORT_TIMESTAMP, true), 0);
    ASSERT_EQ(list.sort(), 0);
    EXPECT_EQ(order().front(), "Zed@5");
    EXPECT_EQ(order().back(), "ABC@0");

    // Time, then message: equal messages keep their (reversed) time order.
    ASSERT_EQ(list.pushSortKey(LogItemCacheList::SORT_MESSAGE, false), 0);
    // The key pushed last becomes the current mode, while the time key stays behind it in the
    // history and decides between equal messages.
    EXPECT_EQ(list.getSortModeEnum(), LogItemCacheList::SORT_MESSAGE);
    ASSERT_EQ(list.sort(), 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"ABC@4", "ABC@0", "ABCD@3", "ABD@1", "Zed@5", "\x80high@2"}));

    // With the message alone equal messages tie.
    LogItemCacheList alone(0, LogItemCacheList::DATE_MMDDYYYY, LogItemCacheList::TIME_24HOUR);
    ASSERT_EQ(alone.pushSortKey(LogItemCacheList::SORT_MESSAGE, false), 0);
    // compare() is static and gets no list, so both rows are built with "alone" as their owner,
    // the list whose history has no time key to break the tie.
    LogItemCache a(&alone), b(&alone);
    ASSERT_EQ(LogItemCacheList::makeLogItemCache(a, logRecord(0, "same", 2024, 1, 1, 0, 1), 0), 0);
    ASSERT_EQ(LogItemCacheList::makeLogItemCache(b, logRecord(0, "same", 2024, 1, 1, 0, 2), 1), 0);
    EXPECT_EQ(alone.sortCore(LogItemCacheList::SORT_MESSAGE, false, a, b, true), 0);
    // False both ways is how a less-than predicate says that two rows are equivalent. True both
    // ways would break the ordering that a standard sort relies on.
    EXPECT_FALSE(LogItemCacheList::compare(a, b));
    EXPECT_FALSE(LogItemCacheList::compare(b, a));
    // A key that is not known compares all as equal. Pushing it still reports success, and the
    // mode then reads as the timestamp.
    EXPECT_EQ(alone.sortCore(9, false, a, b, true), 0);
    ASSERT_EQ(alone.pushSortKey(9, false), 0);
    EXPECT_EQ(alone.getSortModeEnum(), LogItemCacheList::SORT_TIMESTAMP);
}

// -------------------------------------------------------------- MIDI list

using MidiListTest = ConsoleListsTest;

// Fills a few program assignments and checks the rows made from them. The index vector holds the
// bank third and the program fourth, and the row number is bank * 128 + program.
TEST_F(MidiListTest, ProgramChangeRowsAreBankMajorWithTheAssignedScene) {
    // Bank B's model as the scene page would have loaded it; without a
    // scene list the reload keeps what it holds.
    ORVANE::SceneItemCacheList& bankB = ChangeEventItemCacheList::sceneItemCacheList(1);
    // The rows are copies of one that already has this model as its owner. The title is set
    // afterwards, or all 100 rows would carry it.
    bankB.assign(100, ORVANE::SceneItemCache(&bankB));
    bankB[7].title = KVariant("Opening", 32);
    ChangeEventItemCacheList::sceneItemCacheList(0).clear();
    write(3, "Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedType", KVariant(1u), {0, 0, 2, 5, 0});
    write(3, "Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", KVariant("B07", 4), {0, 0, 2, 5, 0});
    // These two assignments can't be resolved: "A07" points into the model just cleared, and no
    // model has been filled for the letter C. They go to bank 3, programs 0 and 1, which are rows
    // 384 and 385.
    write(3, "Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", KVariant("A07", 4), {0, 0, 3, 0, 0});
    write(3, "Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", KVariant("C07", 4), {0, 0, 3, 1, 0});

    ChangeEventItemCacheList list(0, ChangeEventItemCacheList::DATE_MMDDYYYY, ChangeEventItemCacheList::TIME_24HOUR);
    ASSERT_EQ(list.reload(0), 0);
    EXPECT_EQ(list.mode(), 0u);
    // 16 banks of 128 programs give 2048 rows, whether assigned or not. The program runs fastest,
    // so the last row is bank 15, program 127.
    ASSERT_EQ(list.size(), 2048u);
    EXPECT_EQ(list[0].values[0].toUInt32(), 0u);
    EXPECT_EQ(list[0].values[1].toUInt32(), 0u);
    EXPECT_EQ(list[2047].values[0].toUInt32(), 15u);
    EXPECT_EQ(list[2047].values[1].toUInt32(), 127u);
    // An unassigned program still has its four values.
    ASSERT_EQ(list[0].values.size(), 4u);
    EXPECT_EQ(list[0].values[2].toUInt32(), 0u);
    EXPECT_EQ(text(list[0].values[3]), "");

    // Bank 2, program 5 is row 261. Its text joins the stored number with the title of row 7 in
    // bank B's model.
    const ORVANE::ChangeEventItemCache& b07 = list[2 * 128 + 5];
    ASSERT_EQ(b07.values.size(), 4u);
    EXPECT_EQ(b07.values[2].toUInt32(), 1u);
    EXPECT_EQ(text(b07.values[3]), "B07 Opening");
    // Bank A's model is empty (no scene list): no text, no fault.
    EXPECT_EQ(text(list[3 * 128 + 0].values[3]), "");
    EXPECT_EQ(text(list[3 * 128 + 1].values[3]), "");

    // A second reload gives equal rows; the selection goes.
    ASSERT_EQ(list.select(2 * 128 + 5), 0);
    ASSERT_EQ(list.reload(0), 0);
    // The return value is dropped, so the index written here is the evidence that the reload
    // removed the selection.
    uint32_t selected = 0;
    (void)list.getSelected(selected);
    EXPECT_EQ(selected, ChangeEventItemCacheList::NO_INDEX);
    EXPECT_EQ(text(list[2 * 128 + 5].values[3]), "B07 Opening");
    // The bank models are reached through a static function and outlive the list, so the rows put
    // in here would otherwise still be there for later tests.
    bankB.clear();
}

TEST_F(MidiListTest, AssignmentTextsNameARowOfTheBankOrNothing) {
    ORVANE::SceneItemCacheList& bankA = ChangeEventItemCacheList::sceneItemCacheList(0);
    bankA.assign(100, ORVANE::SceneItemCache(&bankA));
    bankA[5].title = KVariant("Five", 32);
    bankA[23].title = KVariant("TwentyThree", 32);
    ChangeEventItemCacheList::sceneItemCacheList(1).clear();
    // A number is a capital bank letter and at least two digits. "A123" finds row 23 but keeps its
    // text as stored. A lower-case letter, a single digit, letters for digits, a cleared bank or
    // an unknown letter each give an empty text.
    const struct {
        const char* number;
        const char* text;
    } rows[] = {{"A05", "A05 Five"}, {"A123", "A123 TwentyThree"}, {"a05", ""}, {"A5", ""},  {"Axx", ""},
                {"", ""},          {"B05", ""},                    {"Z05", ""}, {"A", ""}};
    for (const auto& r : rows) EXPECT_EQ(ChangeEventItemCacheList::assignmentText(r.number), r.text) << r.number;
    EXPECT_EQ(ChangeEventItemCacheList::assignmentText(nullptr), "");
    bankA.clear();
}

TEST_F(MidiListTest, ControlChangeRowsCarryTheParametersOrTheReservedNotes) {
    // The last index picks one of a controller's three parameters, which the row joins with spaces
    // to "CH ON 1".
    write(3, "Setup", "MIDI/ControlChange/Event/Param", KVariant("CH", 16), {0, 0, 31, 0});
    write(3, "Setup", "MIDI/ControlChange/Event/Param", KVariant("ON", 16), {0, 0, 31, 1});
    write(3, "Setup", "MIDI/ControlChange/Event/Param", KVariant("1", 16), {0, 0, 31, 2});
    // Controller 32 is reserved, so this stored parameter must not show: its row carries the fixed
    // note instead.
    write(3, "Setup", "MIDI/ControlChange/Event/Param", KVariant("X", 16), {0, 0, 32, 0});

    ChangeEventItemCacheList list(0, ChangeEventItemCacheList::DATE_MMDDYYYY, ChangeEventItemCacheList::TIME_24HOUR);
    ASSERT_EQ(list.reload(1), 0);
    ASSERT_EQ(list.size(), 120u);
    EXPECT_EQ(list[0].values[0].toUInt32(), 0u);
    EXPECT_EQ(list[119].values[0].toUInt32(), 119u);
    EXPECT_EQ(list[5].mode, 1u);
    // Rows 33, 95 and 102 border on the reserved numbers 32 and 96 to 101, which pins down where
    // the range ends. Three empty parameters still leave their two separating spaces.
    const struct {
        uint32_t controller;
        const char* text;
        bool assignable;
    } rows[] = {{0, "(Bank Select MSB)", false}, {32, "(Bank Select LSB)", false}, {96, "(Data Inc)", false},
                {97, "(Data Dec)", false},       {98, "(NRPN LSB)", false},        {99, "(NRPN MSB)", false},
                {100, "(RPN LSB)", false},       {101, "(RPN MSB)", false},        {31, "CH ON 1", true},
                {33, "  ", true},                {95, "  ", true},                 {102, "  ", true}};
    for (const auto& r : rows) {
        const ORVANE::ChangeEventItemCache& row = list.changeEventItemCache(r.controller);
        ASSERT_EQ(row.values.size(), 2u) << r.controller;
        EXPECT_EQ(text(row.values[1]), r.text) << r.controller;
        EXPECT_EQ(row.assignable, r.assignable) << r.controller;
    }
    // The rows end at controller 119, so 120 gives the shared null row. That row has no values and
    // counts as assignable, so a caller has to look at the values before using it.
    EXPECT_EQ(&list.changeEventItemCache(120), &ChangeEventItemCacheList::nullItemCache());
    EXPECT_TRUE(list.changeEventItemCache(120).values.empty());
    EXPECT_TRUE(list.changeEventItemCache(120).assignable);

    // A mode without rows is no error: the list is emptied and remembers the mode.
    ASSERT_EQ(list.reload(2), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.mode(), 2u);
    // Two pushes with different keys both succeed, yet the history keeps a single entry and the
    // mode reads 0, so this list has one sort order.
    ASSERT_EQ(list.pushSortKey(3, true), 0);
    ASSERT_EQ(list.pushSortKey(1, false), 0);
    EXPECT_EQ(list.sortHistory().size(), 1u);
    EXPECT_EQ(list.getSortModeEnum(), 0u);
}

// ------------------------------------------------------- I/O device list

class IoDeviceListTest : public ConsoleListsTest {
protected:
    // A device at a slot: patched, head amps controllable.
    void device(unsigned int slot, unsigned int unitId, const char* model, const char* label, unsigned int status = 1,
                unsigned int headAmp = 1) {
        write(7, "Status", "Dante/InputPort/Patch/Status", KVariant(status), {0, slot, 0, 0});
        write(7, "Status", "Dante/InputPort/Patch/UnitID", KVariant(unitId), {0, slot, 0, 0});
        write(7, "Status", "Dante/InputPort/Patch/ModelName", KVariant(model, 32), {0, slot, 0, 0});
        write(7, "Status", "Dante/InputPort/Patch/DeviceLabel", KVariant(label, 32), {0, slot, 0, 0});
        write(7, "Status", "Dante/RemoteDevice/HeadAmp/Enable", KVariant(headAmp), {0, slot, 0, 0});
    }
    // Writes a row as slot, unit ID and label, followed by each further slot after a plus sign.
    // "2:3:Stage-Left+5+9" is unit 3 at slot 2, seen again at slots 5 and 9.
    static std::vector<std::string> rowsOf(const IoDeviceItemCacheList& list) {
        std::vector<std::string> out;
        for (const IoDeviceItemCache& r : list) {
            std::string s = std::to_string(r.slot) + ":" + std::to_string(r.unitId) + ":" + r.deviceLabel.toStdString();
            for (uint32_t o : r.otherSlots) s += "+" + std::to_string(o);
            out.push_back(s);
        }
        return out;
    }
    IoDeviceItemCacheList list{16, IoDeviceItemCacheList::DATE_MMDDYYYY, IoDeviceItemCacheList::TIME_24HOUR};
};

TEST_F(IoDeviceListTest, OneRowPerDeviceAtItsFirstSlot) {
    // Before the first reload the list already holds the 16 rows asked for in its constructor,
    // without an owner. A reload with no device patched removes them.
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[0].owner, nullptr);
    EXPECT_TRUE(list[0].otherSlots.isEmpty());
    ASSERT_EQ(list.reload(), 0);
    EXPECT_TRUE(list.empty());

    // The same unit ID, model and label at three slots make one device, listed at the lowest slot.
    // Slot 6 differs in the label alone and gets a row of its own.
    for (unsigned int slot : {2u, 5u, 9u}) device(slot, 3, "Rio1608", "Stage-Left");
    device(6, 3, "Rio1608", "Stage-Right");
    // Neither of these may appear: the first has status 0, the second has a status but its head
    // amps are not enabled.
    device(11, 1, "Rio3224", "Off", 0, 1);
    device(12, 1, "Rio3224", "NoHA", 2, 0);
    write(7, "Status", "Dante/RemoteDevice/FirmwareVersion", KVariant("V4.1", 16), {0, 2, 0});
    ASSERT_EQ(list.reload(), 0);
    EXPECT_EQ(rowsOf(list), (std::vector<std::string>{"2:3:Stage-Left+5+9", "6:3:Stage-Right"}));
    EXPECT_EQ(list[0].modelName, QStringLiteral("Rio1608"));
    EXPECT_EQ(list[0].firmwareVersion, QStringLiteral("V4.1"));
    EXPECT_EQ(list[0].owner, &list);
    // Being seen at further slots does not set this flag, though compareByStatus ranks rows by it.
    EXPECT_FALSE(list[0].duplicate);
    EXPECT_EQ(&list.ioDeviceItemCache(2), &IoDeviceItemCacheList::nullItemCache());

    // A copy keeps the other slots.
    const IoDeviceItemCache copy = list[0];
    EXPECT_EQ(copy.otherSlots, (QList<uint32_t>{5, 9}));
}

TEST_F(IoDeviceListTest, SortsByUnitIdAndKnowsItsOwnLabel) {
    write(7, "Status", "Dante/Config/DeviceLabel", KVariant("RV8-Main", 32), {0, 0, 0});
    device(0, 7, "Rio", "Far");
    device(1, 2, "Rio", "RV8-Main");
    // Differs from the console's own label in case alone, so it shows that the label is compared
    // exactly.
    device(2, 5, "Rio", "rv8-main");
    device(3, 5, "Tio", "Near");
    ASSERT_EQ(list.pushSortKey(IoDeviceItemCacheList::SORT_STATUS, false), 0);
    ASSERT_EQ(list.reload(), 0);
    ASSERT_EQ(list.size(), 4u);
    // Reload keeps the slot order even with a sort key pushed: index 1 is still slot 1 here. The
    // rows move only when sort() is called.
    EXPECT_TRUE(list[1].isSelf);
    EXPECT_FALSE(list[2].isSelf);
    EXPECT_FALSE(list[0].isSelf);
    ASSERT_EQ(list.sort(), 0);
    // All four rows have status 1 and none is a duplicate, so the unit ID decides: 7, 2, 5, 5
    // becomes 2 first and 7 last.
    EXPECT_EQ(list.front().unitId, 2u);
    EXPECT_EQ(list.back().unitId, 7u);
    ASSERT_EQ(list.pushSortKey(IoDeviceItemCacheList::SORT_STATUS, true), 0);
    ASSERT_EQ(list.sort(), 0);
    EXPECT_EQ(list.front().unitId, 7u);
    EXPECT_EQ(list.back().unitId, 2u);
    EXPECT_EQ(list.getSortModeEnum(), 0u);

    // The status order: not duplicate, then a device, then the unit ID.
    IoDeviceItemCache a, b;
    // By unit ID alone b would go first, 1 against 9. A result of 1 puts a first, so the next two
    // checks prove that the duplicate flag and the missing device outrank the ID.
    a.status = 1;
    a.unitId = 9;
    b.status = 1;
    b.unitId = 1;
    b.duplicate = true;
    EXPECT_EQ(IoDeviceItemCacheList::compareByStatus(a, b), 1);
    b.duplicate = false;
    b.status = 0;
    EXPECT_EQ(IoDeviceItemCacheList::compareByStatus(a, b), 1);
    // Status 1 and 2 both count as a device, so the difference between them is ignored and b goes
    // ahead by its lower ID. With equal IDs the rows tie.
    b.status = 2;
    EXPECT_EQ(IoDeviceItemCacheList::compareByStatus(a, b), -1);
    b.unitId = 9;
    EXPECT_EQ(IoDeviceItemCacheList::compareByStatus(a, b), 0);
    EXPECT_EQ(list.sortCore(1, false, a, b, true), 0);
}

}  // namespace
