// System information stores: declaration, typed writes with clamping, dirty
// flags, overwrites between stores and from staged writes, and the log output.
#include "TMS/SystemInfo.h"
#include "tms_test_util.h"

#include <atomic>
#include <thread>

using TMS::SystemInfo;
using TMS::SystemInfoLocalData;
using TMS::SystemInfoNodeStruct;
using tmstest::RecordingThread;

namespace {

// Drives SystemInfo stores from declaration to output: initialize with a mutex, declare items with
// addParams, write and read values by name and index, and carry them to another store with
// overwrite. A store refuses reads until a declaration or an overwrite has succeeded as a whole.
// Each value has its own dirty flag, set by a write and read through isChanged and output. The
// table gives name, number of values, attribute, type, minimum, maximum and first value, with the
// limits as text; for a string the maximum is a length.
const SystemInfoNodeStruct kTable[] = {
    {"MMSState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "3", "0"},
    {"Level", 1, 0, TMS::SYSINFO_TYPE_INT32, "-10", "10", "-1"},
    {"Pair", 2, 7, TMS::SYSINFO_TYPE_UINT32, "0", "0xFFFF", "5"},
    {"Title", 1, 0, TMS::SYSINFO_TYPE_STRING, nullptr, "8", "Untitled"},
};
constexpr unsigned int kTableSize = sizeof kTable / sizeof kTable[0];

class SysInfoTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        // The base comes up first and goes down last, so the mutex and the use of the stores lie
        // inside whatever it sets up.
        TmsTest::SetUp();
        m_mutex = new TMS::TMSMutex("SysInfoTest");
        m_info.initialize(*m_mutex);
        m_other.initialize(*m_mutex);
    }
    void TearDown() override {
        // The stores are members and outlive TearDown, so they are released here, before the mutex
        // they were given is deleted.
        m_info.release();
        m_other.release();
        delete m_mutex;
        TmsTest::TearDown();
    }
    unsigned int value(const SystemInfo& info, const char* name, unsigned int index = 0) {
        KVariant v;
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value; a failed read is reported and the case goes on.
        EXPECT_EQ(info.getParam(v, name, index), 0) << name;
        return v.toUInt32();
    }

    TMS::TMSMutex* m_mutex = nullptr;
    SystemInfo m_info;
    SystemInfo m_other;
};

TEST_F(SysInfoTest, ReadsBeforeAndAfterDeclaring) {
    // v starts out valid, so the checks below show that a failed read invalidates it instead of
    // leaving the old 5.
    KVariant v(5);
    EXPECT_EQ(m_info.getParam(v, "MMSState", 0), (kerr_t)0x80000000);
    EXPECT_FALSE(v.isValid());
    ASSERT_EQ(m_info.addParams(kTable, kTableSize), 0);
    EXPECT_EQ(m_info.getParam(v, "Unknown", 0), (kerr_t)0x80000009);
    EXPECT_FALSE(v.isValid());
    // Pair has two values, so index 2 is the first past the end. It gives the code of an unknown
    // name; a null name gives another.
    EXPECT_EQ(m_info.getParam(v, "Pair", 2), (kerr_t)0x80000009);
    EXPECT_EQ(m_info.getParam(v, nullptr, 0), (kerr_t)0x80000002);
    EXPECT_EQ(value(m_info, "Pair", 1), 5u);
    ASSERT_EQ(m_info.getParam(v, "Level", 0), 0);
    EXPECT_EQ(v.toInt32(), -1);
    ASSERT_EQ(m_info.getParam(v, "Title", 0), 0);
    EXPECT_STREQ(v.toString(), "Untitled");

    TMS::SystemInfoParamAttr attr;
    ASSERT_EQ(m_info.getParamAttr(attr, "Pair"), 0);
    EXPECT_EQ(attr.arraySize, 2u);
    EXPECT_EQ(attr.attribute, 7u);
    EXPECT_EQ(attr.maximum.toUInt32(), 0xFFFFu);
}

TEST_F(SysInfoTest, DeclarationKeepsTheFirstAndStopsAtABadRecord) {
    const SystemInfoNodeStruct twice[] = {
        {"A", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "9", "1"},
        {"A", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "9", "2"},
        {"B", 1, 0, 0, "0", "9", "3"},
        {"C", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "9", "4"},
    };
    // The third record has type 0 and fails the whole call, so even A, declared before it, cannot
    // be read. The first two records alone succeed, and A keeps the 1 of its first declaration.
    EXPECT_EQ(m_info.addParams(twice, 4), (kerr_t)0x80000002);
    KVariant v;
    EXPECT_EQ(m_info.getParam(v, "A", 0), (kerr_t)0x80000000);  // the store stays invalid
    EXPECT_EQ(m_other.addParams(twice, 2), 0);
    EXPECT_EQ(value(m_other, "A"), 1u);
    EXPECT_EQ(m_info.addParams(nullptr, 1), (kerr_t)0x80000002);
    EXPECT_EQ(m_info.addParams(twice, 0), (kerr_t)0x80000002);
}

TEST_F(SysInfoTest, WritesAreTypedAndClamped) {
    ASSERT_EQ(m_info.addParams(kTable, kTableSize), 0);
    struct Case {
        const char* name;
        KVariant value;
        kerr_t result;
        int expected;
    };
    // The order matters: all cases write to one store, and a refused write expects the value left
    // by an earlier one. Level stays 4 after the float, and MMSState stays 3 after the text.
    const Case cases[] = {
        {"MMSState", KVariant(2u), 0, 2},   {"MMSState", KVariant(9u), 0, 3},
        {"MMSState", KVariant(-1), 0, 3},   // read as unsigned 0xFFFFFFFF, clamped
        {"Level", KVariant(-50), 0, -10},   {"Level", KVariant(4u), 0, 4},
        {"Level", KVariant(1.0f), (kerr_t)0x80000002, 4},
        {"MMSState", KVariant("1", 10), (kerr_t)0x80000002, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_info.setParam(c.name, 0, c.value), c.result) << c.name;
        KVariant v;
        ASSERT_EQ(m_info.getParam(v, c.name, 0), 0);
        // One path serves both types: -10 reads as 0xFFFFFFF6 unsigned, and the cast to int brings
        // back -10.
        EXPECT_EQ((int)v.toUInt32(), c.expected) << c.name;
    }
    EXPECT_EQ(m_info.setParam("Title", 0, "A much longer title"), 0);
    KVariant t;
    ASSERT_EQ(m_info.getParam(t, "Title", 0), 0);
    EXPECT_STREQ(t.toString(), "A much l");
    EXPECT_EQ(m_info.setParam("Title", 0, KVariant(1)), (kerr_t)0x80000002);
    EXPECT_EQ(m_info.setParam("Nope", 0, KVariant(1)), (kerr_t)0x80000009);
    EXPECT_EQ(m_info.setParam("Pair", 2, KVariant(1u)), (kerr_t)0x80000009);

    const KVariant three[3] = {KVariant(1u), KVariant(2u), KVariant(3u)};
    // Three values meet an item of two: the first two are written, the third is dropped and the
    // result is still 0. Only the start index is refused when it lies past the end.
    EXPECT_EQ(m_info.setParamArray("Pair", 0, three, 3), 0);
    EXPECT_EQ(value(m_info, "Pair", 0), 1u);
    EXPECT_EQ(value(m_info, "Pair", 1), 2u);
    EXPECT_EQ(m_info.setParamArray("Pair", 2, three, 3), (kerr_t)0x80000009);
}

TEST_F(SysInfoTest, DirtyFlagsTellWhatChanged) {
    ASSERT_EQ(m_info.addParams(kTable, kTableSize), 0);
    // An unknown name counts as changed, a null name does not, and a freshly declared value starts
    // without a mark.
    EXPECT_TRUE(m_info.isChanged("Unknown", 0, true));
    EXPECT_FALSE(m_info.isChanged(nullptr, 0, true));
    EXPECT_FALSE(m_info.isChanged("MMSState", 0, true));
    ASSERT_EQ(m_info.setParam("MMSState", 0, KVariant(1u)), 0);
    KVariant v;
    // The last argument decides whether the look takes the mark away: with false it stays, so the
    // next call, with true, still sees the change and the one after it does not.
    EXPECT_TRUE(m_info.isChanged(v, "MMSState", 0, false));
    EXPECT_EQ(v.toUInt32(), 1u);
    EXPECT_TRUE(m_info.isChanged("MMSState", 0, true));
    EXPECT_FALSE(m_info.isChanged("MMSState", 0, true));
    // A write of the same value still marks it.
    ASSERT_EQ(m_info.setParam("MMSState", 0, KVariant(1u)), 0);
    EXPECT_EQ(m_info.clearDirty("MMSState"), 0);
    EXPECT_FALSE(m_info.isChanged("MMSState", 0, false));
}

TEST_F(SysInfoTest, OverwriteCopiesChangesAndRefusesMismatches) {
    ASSERT_EQ(m_info.addParams(kTable, kTableSize), 0);
    EXPECT_EQ(m_other.overwrite(m_other), (kerr_t)0x80000002);
    EXPECT_EQ(m_info.overwrite(m_other), (kerr_t)0x80000003);  // source not valid
    // Missing items arrive as copies, every value dirty.
    ASSERT_EQ(m_other.overwrite(m_info), 0);
    EXPECT_TRUE(m_other.isChanged("Level", 0, true));
    ASSERT_EQ(m_info.setParam("Pair", 1, KVariant(9u)), 0);
    // The first overwrite marked the values that arrived; without this, Pair 0 would still read as
    // changed and the check could not tell that marks are set per value.
    m_other.clearDirty();
    ASSERT_EQ(m_other.overwrite(m_info), 0);
    EXPECT_FALSE(m_other.isChanged("Pair", 0, false));
    EXPECT_TRUE(m_other.isChanged("Pair", 1, false));
    EXPECT_EQ(value(m_other, "Pair", 1), 9u);

    // An item of another shape leaves the target invalid.
    SystemInfo wrong;
    wrong.initialize(*m_mutex);
    // Only the number of values differs from Pair in kTable, 3 against 2, and that alone makes the
    // shapes clash.
    const SystemInfoNodeStruct other[] = {{"Pair", 3, 7, TMS::SYSINFO_TYPE_UINT32, "0", "0xFFFF", "5"}};
    ASSERT_EQ(wrong.addParams(other, 1), 0);
    EXPECT_EQ(m_other.overwrite(wrong), (kerr_t)0x80000002);
    KVariant v;
    EXPECT_EQ(m_other.getParam(v, "Pair", 0), (kerr_t)0x80000000);
    // The invalid state is not final: a matching overwrite makes the store readable again.
    EXPECT_EQ(m_other.overwrite(m_info), 0);
    EXPECT_EQ(value(m_other, "Pair", 1), 9u);
}

// A thread reads its copy while its owner overwrites it from the parent: the
// read waits for the copy and gives a value, never an error (a reader that
// took a change mark and then failed to read the value lost the change).
TEST_F(SysInfoTest, AReadDuringAnOverwriteGetsAValue) {
    const SystemInfoNodeStruct table[] = {
        {"MMSState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "3", "0"},
        // Wide, so that each overwrite takes a while.
        {"Wide", 20000, 0, TMS::SYSINFO_TYPE_UINT32, "0", "9", "0"},
    };
    ASSERT_EQ(m_other.addParams(table, 2), 0);
    // The copy has a mutex of its own, so its reader competes with the overwrite into the copy and
    // not with the writes to m_other.
    TMS::TMSMutex ownMutex("SysInfoCopy");
    SystemInfo copy;
    copy.initialize(ownMutex);
    ASSERT_EQ(copy.overwrite(m_other), 0);
    unsigned int reads = 0, failed = 0;
    // Rounds of a fresh owner: the two threads fall into step in different
    // ways, and only some of them read while a copy is being made.
    for (int round = 0; round < 20; ++round) {
        std::atomic<bool> done{false};
        std::thread owner([&] {
            // 1 + i % 2 gives 1, 2, 1, 2, so each overwrite has a new value to carry.
            for (unsigned int i = 0; i < 40; ++i) {
                (void)m_other.setParam("MMSState", 0, KVariant(1u + i % 2));
                (void)copy.overwrite(m_other);
            }
            done = true;
        });
        while (!done) {
            KVariant v;
            ++reads;
            // Failures are counted, not asserted: leaving the loop early would destroy a
            // std::thread that is not joined, which ends the process.
            if (copy.getParam(v, "MMSState", 0) != 0) ++failed;
        }
        owner.join();
    }
    EXPECT_EQ(failed, 0u) << "of " << reads << " reads";
    copy.release();
}

TEST_F(SysInfoTest, StagedValuesArriveUnclampedAndUnknownNamesAreReported) {
    ASSERT_EQ(m_info.addParams(kTable, kTableSize), 0);
    SystemInfoLocalData staged;
    std::string name = "MMSState";
    EXPECT_EQ(staged.setParam(name.c_str(), 0, KVariant(77u)), 0);
    name = "garbage";  // the entry keeps its own copy of the name
    // Entries are matched by text, so this replaces the 77 and getParamNum counts two entries,
    // this one and Undeclared.
    EXPECT_EQ(staged.setParam("MMSState", 0, KVariant(8u)), 0);
    // The staging object knows no declarations and accepts the name; the error comes only with the
    // overwrite below.
    EXPECT_EQ(staged.setParam("Undeclared", 0, KVariant(1u)), 0);
    EXPECT_EQ(staged.setParam(nullptr, 0, KVariant(1u)), (kerr_t)0x80000002);
    EXPECT_EQ(staged.getParamNum(), 2u);
    // One unknown name makes the result an error, yet the known entry is still applied: MMSState
    // becomes 8, although its declared maximum is 3.
    EXPECT_EQ(m_info.overwrite(staged), (kerr_t)0x80000002);
    EXPECT_EQ(value(m_info, "MMSState"), 8u);
    EXPECT_TRUE(m_info.isChanged("MMSState", 0, false));
}

TEST_F(SysInfoTest, OutputWritesChangedItemsIntoTheCallersLog) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Writer"), 0);
    ASSERT_EQ(t.start(TMS::AbstractMessage::getNullDataMap()), 0);
    const SystemInfoNodeStruct wide[] = {{"Wide", 20, 0, TMS::SYSINFO_TYPE_UINT32, "0", "4000000000", "3000000000"}};
    ASSERT_EQ(m_info.addParams(kTable, kTableSize), 0);
    ASSERT_EQ(m_info.addParams(wide, 1), 0);
    ASSERT_EQ(m_info.setParam("Pair", 1, KVariant(7u)), 0);
    // Drops what start and setup have logged, so the list compared below holds only the lines of
    // output.
    m_log.clear();
    // output writes to the log of the thread that calls it, so it has to run inside t.
    t.runInThread([this] { EXPECT_EQ(m_info.output(true), 0); });
    std::vector<std::string> lines;
    for (const std::string& l : m_log.texts()) lines.push_back(l);
    // Pair is the one item with a change. It is printed whole, and the star follows the changed
    // value.
    EXPECT_EQ(lines, (std::vector<std::string>{"    [Pair] = 5 7*\n"}));

    m_log.clear();
    ASSERT_EQ(m_info.setParam("Title", 0, "Show"), 0);
    t.runInThread([this] { EXPECT_EQ(m_info.output(false), 0); });
    lines = m_log.texts();
    // Indexes up to 5 are read below, so fewer lines must end the case here.
    ASSERT_GE(lines.size(), 6u);
    // Items come in the order of their names, not of their declaration: Level is printed before
    // MMSState.
    EXPECT_EQ(lines[0], "    [Level] = -1\n");
    EXPECT_EQ(lines[1], "    [MMSState] = 0\n");
    EXPECT_EQ(lines[3], "    [Title] = \"Show\"*\n");
    // Twenty long values wrap onto lines indented like the head.
    EXPECT_EQ(lines[4].rfind("    [Wide] = 3000000000 3000000000", 0), 0u);
    // The head, four spaces, [Wide] and an equals sign after a space, is 4 + 6 + 2 = 12 wide, so
    // the values line up below each other.
    EXPECT_EQ(lines[5].rfind(std::string(12, ' ') + " 3000000000", 0), 0u);
    size_t values = 0;
    for (size_t i = 4; i < lines.size(); ++i) {
        // A value takes 11 characters with its space, so twenty need 220 and cannot fit into one
        // line of 127.
        EXPECT_LE(lines[i].size(), 127u);
        EXPECT_EQ(lines[i].back(), '\n');
        for (size_t p = lines[i].find("3000000000"); p != std::string::npos; p = lines[i].find("3000000000", p + 1))
            ++values;
    }
    // Exactly twenty hits over all the lines show that wrapping neither drops, repeats nor splits
    // a value.
    EXPECT_EQ(values, 20u);
}

}  // namespace
