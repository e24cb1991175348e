// The history and statistics files: alternate names written in turn, the
// newer one read at start, the line format both ways, and the power-on
// count of a restart.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "OrvaneV2I/ModelEventHandler.h"
#include "OrvaneV2I/ModelParameterApp.h"
#include "v2i_folder_fixture.h"
#include "v2i_history_fixture.h"

namespace {

using namespace v2ifiles;
using V2I::ModelParameterApp;

// Three fixed columns, then one id:n:n column for each header call of a save cycle. Lines in the
// files end with a comma; the same header as a list item has none.
const char kSensorHeader[] = "UUID,AbsTime,RelTime,20001:0:0,20028:0:0,";

// The helpers drive the parameter object in the order a save needs: start, entries, finish.
// Nothing is looked up on disk before the finish call.
class V2iHistoryFiles : public HistoryFixture {
protected:
    // One sensor save cycle of the parameter object with two values.
    static void saveSensors(ModelParameterApp& app, unsigned uuid, int a, int b, bool header) {
        EXPECT_EQ(0, app.onStartSavingSensorHistory());
        // The columns need to be given only once per object: the second save of the first case
        // passes false, and its file still starts with the full header.
        if (header) {
            EXPECT_EQ(0, app.onSaveSensorHistoryHeaderInfo(20001, 0, 0));
            EXPECT_EQ(0, app.onSaveSensorHistoryHeaderInfo(20028, 0, 0));
        }
        // The second argument is the position among the header columns, not an id: 0 is the value
        // under 20001:0:0, 1 the one under 20028:0:0.
        EXPECT_EQ(0, app.onSaveSensorHistory(uuid, 0, KVariant(a)));
        EXPECT_EQ(0, app.onSaveSensorHistory(uuid, 1, KVariant(b)));
        EXPECT_EQ(0, app.onFinishSavingSensorHistory());
    }
    static void saveFault(ModelParameterApp& app, unsigned uuid, unsigned status, const char* supplement = "") {
        V2I::AdditionalInfo info = eventInfo(supplement);
        EXPECT_EQ(0, app.onStartSavingFaultStatusHistory());
        // Count goes in before severity here, while the file has severity first: 1, 2 is written
        // as "2,1". The type is written in decimal, so 0x80060000 becomes 2147876864.
        EXPECT_EQ(0, app.onSaveFaultStatusHistory(uuid, 0x80060000u, 1, 2, status, info));
        EXPECT_EQ(0, app.onFinishSavingFaultStatusHistory());
    }
    // Only text ended by a newline counts as a line, and an empty line counts too: "a\nb\n\n"
    // gives "a", "b" and "". Text after the last newline is dropped.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n') {
                out.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        return out;
    }
    WorkingFolder folder;
};

// Save 1 goes to file 0 and save 2 to file 1. The second object reads file 1 as the newer, so its
// own first save has to go to file 0, leaving the file it started from intact.
TEST_F(V2iHistoryFiles, SavesAlternateAndARestartReadsTheNewer) {
    {
        ModelParameterApp app;
        ASSERT_EQ(0, app.setModelHistoryDataList(&list()));
        saveSensors(app, 1, 2500, -3, true);
        EXPECT_TRUE(WorkingFolder::exists("velmor/v2i/sensor0.csv"));
        EXPECT_FALSE(WorkingFolder::exists("velmor/v2i/sensor1.csv"));
        saveSensors(app, 2, 2600, -4, false);
        const std::vector<std::string> written = lines(WorkingFolder::read("velmor/v2i/sensor1.csv"));
        // Header, rows 1 and 2, and the empty line: a save writes the whole list, not just the row
        // added since the last one.
        ASSERT_EQ(4u, written.size());
        EXPECT_EQ(kSensorHeader, written[0]);
        // The test passes no time for a sensor row, so only the UUID and the century of the time
        // stamp can be checked.
        EXPECT_EQ(0u, written[2].find("2,20")) << written[2];
        // The expected tail ",2600,-4," is 9 characters long.
        EXPECT_EQ(",2600,-4,", written[2].substr(written[2].size() - 9));
        EXPECT_EQ("", written[3]) << "an empty line after fewer than 256 rows";
    }
    // Two saves this close together could get equal file times; explicit stamps make file 1 the
    // newer one beyond doubt.
    WorkingFolder::stamp("velmor/v2i/sensor0.csv", 0);
    WorkingFolder::stamp("velmor/v2i/sensor1.csv", 1);
    // The list belongs to the fixture and outlives the first object. Without emptying it, the old
    // rows could pass for rows read from the file.
    emptyLists();
    ModelParameterApp restarted;
    ASSERT_EQ(0, restarted.setModelHistoryDataList(&list()));
    // The header counts as an entry: 1 + 2 rows.
    EXPECT_EQ(3u, list().getSensorHistoryNum());
    unsigned fault = 9, sensor = 9;
    ASSERT_EQ(0, restarted.getLatestHistoryUUID(fault, sensor));
    EXPECT_EQ(2u, sensor);
    const std::string kept = WorkingFolder::read("velmor/v2i/sensor1.csv");
    saveSensors(restarted, 3, 2700, -5, true);
    EXPECT_EQ(kept, WorkingFolder::read("velmor/v2i/sensor1.csv"));
    // Header, the two rows read back, the new row 3 and the empty line.
    EXPECT_EQ(5u, lines(WorkingFolder::read("velmor/v2i/sensor0.csv")).size());
}

TEST_F(V2iHistoryFiles, OnlyTheSecondFaultFileIsReadAndTheNextSaveWritesTheFirst) {
    WorkingFolder::write("velmor/v2i/fault1.csv",
                         "UUID,AbsTime,RelTime,Type,Severity,Count,Status,Supplement,\n"
                         "4,20240102T030405,3+120,2147876864,2,1,SR,fan,\n\n");
    ModelParameterApp app;
    ASSERT_EQ(0, app.setModelHistoryDataList(&list()));
    EXPECT_EQ(2u, list().getFaultHistoryNum());
    // The index names the file the next save writes. File 1 was read, so it is 0.
    EXPECT_EQ(0u, app.faultFileIndex());
    // A cycle without entries writes nothing and keeps the index.
    EXPECT_EQ(0, app.onStartSavingFaultStatusHistory());
    EXPECT_EQ(0, app.onFinishSavingFaultStatusHistory());
    EXPECT_FALSE(WorkingFolder::exists("velmor/v2i/fault0.csv"));
    EXPECT_EQ(0u, app.faultFileIndex());
    saveFault(app, 5, 1, "battery");
    const std::vector<std::string> written = lines(WorkingFolder::read("velmor/v2i/fault0.csv"));
    ASSERT_EQ(4u, written.size());
    EXPECT_EQ("UUID,AbsTime,RelTime,Type,Severity,Count,Status,Supplement,", written[0]);
    // A row that was read is written again character for character, although the list shows the
    // type in hexadecimal and the file holds it in decimal.
    EXPECT_EQ("4,20240102T030405,3+120,2147876864,2,1,SR,fan,", written[1]);
    // The event's own time stamp, not the time of the save.
    EXPECT_EQ("5,20240102T030405,3+120,2147876864,2,1,SO,battery,", written[2]);
}

TEST_F(V2iHistoryFiles, ImportedLinesBecomeRows) {
    // The table fixes how lenient the reader is: empty lines and a carriage return are skipped,
    // the last line needs no newline, and a sensor line without a value gives no row. The type may
    // be decimal or 0x and is shown as eight hex digits, so 0x10 becomes 00000010. A quoted "a,b"
    // is one field and, as a severity, reads 0; the unknown status "open" becomes empty text.
    struct Case {
        const char* file;
        const char* text;
        // Without the header, which is why the check below adds 1.
        unsigned rows;
        const char* firstRow;  // as the list's item text gives it
    } cases[] = {
        {"sensor0.csv", "h\n7,20240102T030405,3+120,15,-2,\n", 1, "7,20240102T030405,3+120,15,-2"},
        {"sensor0.csv", "h\n8,,2+9,1,\r\n", 1, "8,,2+9,1"},
        {"sensor0.csv", "h\n\n\n9,20240102T030405,3+1,5", 1, "9,20240102T030405,3+1,5"},
        {"sensor0.csv", "h\n9,20240102T030405,3+1,\n", 0, nullptr},
        {"fault0.csv", "h\n3,20240102T030405,3+120,5,2,1,SR,text,\n", 1, "3,20240102T030405,3+120,00000005,2,1,SR,text"},
        {"fault0.csv", "h\n3,20240102T030405,3+120,0x10,2,1,open,\n", 1, "3,20240102T030405,3+120,00000010,2,1,,"},
        {"fault0.csv", "h\n3,20240102T030405,3+120,5,\"a,b\",1,O,\n", 1, "3,20240102T030405,3+120,00000005,0,1,O,"},
        // A field too long ends the import; rows before it stay.
        {"fault0.csv", "h\n1,20240102T030405,3+120,5,2,1,O,\n2,20240102T030405,3+120,123456789012345678901234,2,1,O,\n",
         1, "1,20240102T030405,3+120,00000005,2,1,O,"},
    };
    for (const Case& c : cases) {
        // Rows and both files must go before each case: binding the list loads what is in the
        // folder, so a leftover of the case before would be counted.
        emptyLists();
        (void)unlink("velmor/v2i/sensor0.csv");
        (void)unlink("velmor/v2i/fault0.csv");
        WorkingFolder::write(std::string("velmor/v2i/") + c.file, c.text);
        ModelParameterApp app;
        ASSERT_EQ(0, app.setModelHistoryDataList(&list()));
        const bool sensor = c.file[0] == 's';
        EXPECT_EQ(c.rows + 1, sensor ? list().getSensorHistoryNum() : list().getFaultHistoryNum()) << c.text;
        if (c.firstRow == nullptr) continue;
        V2I::ModelEventHandler handler;
        ASSERT_EQ(0, handler.setModelHistoryDataList(&list()));
        SCP::ScpString name(64, "test");
        (void)name.assignLatin1(sensor ? "V2I:/dev/history/sensor" : "V2I:/dev/history/fault");
        unsigned first = 0, last = 0, count = 0;
        // Items are addressed by UUID, not by position, so the UUID of the first row has to be
        // asked for first.
        ASSERT_EQ(0, handler.onListItemNumEvent(name, count, first, last));
        KVariant item;
        bool changed = false;
        ASSERT_EQ(0, handler.onListItemEvent(name, first, item, changed)) << c.text;
        EXPECT_STREQ(c.firstRow, item.toString()) << c.text;
    }
}

// Commas, quotes and newlines are also the separators of the file, so a supplement holding them
// survives only if writer and reader agree on the quoting.
TEST_F(V2iHistoryFiles, SupplementsComeBackWholeAfterARestart) {
    // Each character of this text clashes with the quoting, at the greatest length the list is
    // seen to keep.
    const std::string full(127, '"');
    const char* const supplements[] = {"fan", "fan, left", "say \"hi\"", "two\nlines", "\"", full.c_str()};
    {
        ModelParameterApp app;
        ASSERT_EQ(0, app.setModelHistoryDataList(&list()));
        EXPECT_EQ(0, app.onStartSavingFaultStatusHistory());
        unsigned uuid = 1;
        // All six entries belong to one cycle, so they end up together in fault0.csv with UUIDs 1
        // to 6.
        for (const char* text : supplements) {
            V2I::AdditionalInfo info = eventInfo(text);
            EXPECT_EQ(0, app.onSaveFaultStatusHistory(uuid++, 0x80060000u, 1, 2, 1, info));
        }
        EXPECT_EQ(0, app.onFinishSavingFaultStatusHistory());
    }
    EXPECT_NE(std::string::npos, WorkingFolder::read("velmor/v2i/fault0.csv").find(",SO,fan,\n"))
        << "a plain text is written as it stands";
    emptyLists();
    ModelParameterApp restarted;
    ASSERT_EQ(0, restarted.setModelHistoryDataList(&list()));
    ASSERT_EQ(std::size(supplements) + 1, list().getFaultHistoryNum());
    V2I::ModelEventHandler handler;
    ASSERT_EQ(0, handler.setModelHistoryDataList(&list()));
    SCP::ScpString name(64, "test");
    (void)name.assignLatin1("V2I:/dev/history/fault");
    unsigned first = 0, last = 0, count = 0;
    ASSERT_EQ(0, handler.onListItemNumEvent(name, count, first, last));
    for (unsigned i = 0; i < std::size(supplements); ++i) {
        KVariant item;
        bool changed = false;
        ASSERT_EQ(0, handler.onListItemEvent(name, first + i, item, changed));
        const std::string text = item.toString();
        const std::string expected = std::string(",SO,") + supplements[i];
        // The sizes are unsigned: with a shorter text the subtraction below would wrap and substr
        // would throw.
        ASSERT_GE(text.size(), expected.size());
        EXPECT_EQ(expected, text.substr(text.size() - expected.size())) << i;
    }
}

TEST_F(V2iHistoryFiles, StatisticsExportsGoToTheFileNotImported) {
    std::vector<uint8_t> image(store.getExportDataSize());
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(0, store.exportStatisticsData(image.data(), (uint32_t)image.size()));
    // Only file 1 exists, and it is shorter than the image: the rest reads 0.
    WorkingFolder::write("velmor/v2i/statistics1.dat", std::string((const char*)image.data(), image.size()));
    // 9 is no file index, so it shows whether the import has set the value.
    unsigned next = 9;
    EXPECT_EQ(0, V2I::importStatisticsData(&next));
    EXPECT_EQ(0u, next);
    ModelParameterApp app;
    // The import is a free function and the parameter object keeps an index of its own, so the
    // result has to be handed over before the first export.
    app.setStatisticsFileIndex(next);
    EXPECT_EQ(0, app.onExportStatisticsData(image.data(), (unsigned)image.size()));
    EXPECT_TRUE(WorkingFolder::exists("velmor/v2i/statistics0.dat"));
    EXPECT_EQ(1u, app.statisticsFileIndex());

    (void)unlink("velmor/v2i/statistics0.dat");
    (void)unlink("velmor/v2i/statistics1.dat");
    next = 9;
    // With neither file there, the import fails and leaves the caller's index as it was.
    EXPECT_EQ((kerr_t)0x80000004, V2I::importStatisticsData(&next));
    EXPECT_EQ(9u, next);
}

TEST_F(V2iHistoryFiles, EveryStartCountsOnePowerOn) {
    ASSERT_EQ(0, store.startStatistics());
    KVariant count;
    ASSERT_EQ(0, store.getV2iParameter(255, 121, 0, 0, count));
    // Compared relative to this value, so the case does not depend on what the store counted
    // before.
    const unsigned before = count.toUInt32();
    for (unsigned start = 1; start <= 2; ++start) {
        // Each call stands for one start of the device: two calls in one process must give before
        // + 1 and before + 2.
        EXPECT_EQ(0, V2I::initializeStatisticsData());
        ASSERT_EQ(0, store.getV2iParameter(255, 121, 0, 0, count));
        EXPECT_EQ(before + start, count.toUInt32());
    }
}

}  // namespace
