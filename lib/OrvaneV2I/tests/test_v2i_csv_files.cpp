// The history CSV texts over SCP file transfer: what a reader is served,
// chunk by chunk, the shared text tables, uploads that change nothing, and
// the paths that are not histories.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "OrvaneV2I/ModelFileAccess.h"
#include "SCP/ScpTypes.h"
#include "SCP/ScpUtil.h"
#include "v2i_history_fixture.h"

namespace {

using namespace v2ifiles;
using V2I::ModelFileAccess;
using V2I::V2iFileFstream;

const char kSensorCsv[] = "V2I:/dev/history/sensor.csv";
const char kFaultCsv[] = "V2I:/dev/history/fault.csv";
const char kFaultHeader[] = "UUID,AbsTime,RelTime,Type,Severity,Count,Status,Supplement\n";

// getline drops the line ends and makes no extra line after a final one, so a header alone counts
// as one line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

class V2iCsvFiles : public HistoryFixture {
protected:
    // Each file gets an access object of its own, while the reports of all files collect in the
    // one callback.
    std::unique_ptr<V2iFileFstream> open(const char* path) {
        return std::unique_ptr<V2iFileFstream>(
            V2iFileFstream::createInstance(0, Path(path), 7, &callback, ModelFileAccess::make()));
    }
    // The whole text of a history file as a reader gets it.
    std::string fetch(const char* path) {
        // The data arrives through the callback's reports and not from read() itself, so each
        // chunk is taken from the latest report. size() is used after openRead, which makes the
        // text.
        auto file = open(path);
        EXPECT_EQ(0, file->openRead());
        std::string text;
        for (uint32_t offset = 0; offset < file->size(); offset += V2iFileFstream::kChunkSize) {
            // Not compared with 0, because a short last chunk answers 1.
            EXPECT_GE(file->read(offset, V2iFileFstream::kChunkSize), 0);
            text += callback.reports.back().data;
        }
        // Closing gives the shared texts back; left open, they would be served to the next reader
        // and hide newer rows.
        EXPECT_EQ(0, file->close());
        return text;
    }
    RecordingCallback callback;
};

TEST_F(V2iCsvFiles, AnEmptyFaultHistoryServesItsHeader) {
    EXPECT_EQ(kFaultHeader, fetch(kFaultCsv));
    // The sensor header has one column for each sensor address after the three common ones.
    EXPECT_EQ("UUID,AbsTime,RelTime,20001:0:0,20028:0:0\n", fetch(kSensorCsv));
}

TEST_F(V2iCsvFiles, ASensorHistoryOf150RowsServesTheFirst99) {
    // The values follow from the UUID, so a shifted row shows: UUID 99 must give 2599 and -99.
    for (unsigned uuid = 1; uuid <= 150; ++uuid) addSensorRow(uuid, 2500 + (int)uuid, -(int)uuid);
    const std::vector<std::string> lines = linesOf(fetch(kSensorCsv));
    // The header and 99 rows; the 51 newer rows are not served.
    ASSERT_EQ(100u, lines.size());
    EXPECT_EQ("1,20240102T030405,2+60,2501,-1", lines[1]);
    EXPECT_EQ("99,20240102T030405,2+60,2599,-99", lines[99]);
}

TEST_F(V2iCsvFiles, ChunksOf512JoinToTheTextAndTheLastIsShort) {
    for (unsigned uuid = 1; uuid <= 40; ++uuid) addFaultRow(uuid, 1 + uuid % 3, "supply low");
    auto file = open(kFaultCsv);
    ASSERT_EQ(0, file->openRead());
    ASSERT_EQ(1u, callback.reports.size());
    const Report opened = callback.reports[0];
    ASSERT_GT(opened.size, 1024u);
    ASSERT_NE(0u, opened.size % 512) << "the fixture wants a short last chunk";
    std::string text;
    for (uint32_t offset = 0; offset < opened.size; offset += 512) {
        // A chunk reaching past the end answers 1. With a size of 1500 the chunks at 0 and 512
        // answer 0, and the one at 1024 answers 1 because 1536 is past the end.
        const int32_t expected = offset + 512 > opened.size ? 1 : 0;
        EXPECT_EQ(expected, file->read(offset, 512)) << offset;
        EXPECT_EQ(expected, callback.reports.back().status);
        text += callback.reports.back().data;
    }
    EXPECT_EQ(opened.size, text.size());
    // The checksum reported at opening covers the whole text, so a reader can check the joined
    // chunks against it.
    EXPECT_EQ(opened.checksum, SCP::scp_calcChecksum((const uint8_t*)text.data(), (uint32_t)text.size()));
    EXPECT_EQ(kFaultHeader, linesOf(text)[0] + "\n");
    // UUID 2 was added with 1 + 2 % 3 = 3, which is served as the status "O".
    EXPECT_EQ("2,20240102T030405,3+120,80060000,2,1,O,supply low", linesOf(text)[2]);

    const size_t told = callback.reports.size();
    EXPECT_EQ(SCP::SCP_E_INTERNAL, file->read(opened.size, 512));
    EXPECT_EQ(told, callback.reports.size()) << "a read at the end is not reported";
    // A request for more than one chunk is cut to 512 bytes and answers 1, although more text
    // follows.
    EXPECT_EQ(1, file->read(0, 1000));
    EXPECT_EQ(512u, callback.reports.back().length);
    EXPECT_EQ(0, file->close());
    EXPECT_EQ("close", callback.reports.back().kind);
    // A session's end aborts unreported; a client's abort is answered.
    for (bool notify : {false, true}) {
        auto again = open(kFaultCsv);
        ASSERT_EQ(0, again->openRead());
        const size_t before = callback.reports.size();
        EXPECT_EQ(0, again->abort(notify));
        EXPECT_EQ(before + (notify ? 1 : 0), callback.reports.size());
        // The count of users returns to 0 with and without a report, so an aborted reader does not
        // hold the texts.
        EXPECT_EQ(0u, ModelFileAccess::getEntityRefCount(ModelFileAccess::FILE_FAULT));
    }
}

TEST_F(V2iCsvFiles, OtherPathsAreUnknown) {
    // Paths must match exactly: a missing or added ending, another case, a detour through ".." and
    // an empty path are all refused.
    for (const char* path : {"V2I:/dev/history/sensor", "V2I:/dev/history/fault.csv.bak", "v2i:/dev/history/fault.csv",
                             "V2I:/dev/history/../history/fault.csv", ""}) {
        auto file = open(path);
        EXPECT_FALSE(file->fileExists()) << path;
        EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, file->openRead()) << path;
        EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, file->openWrite(10, 0)) << path;
        // A refused opening shows in the return value alone and reaches no callback.
        EXPECT_TRUE(callback.reports.empty()) << path;
    }
    EXPECT_EQ(0u, ModelFileAccess::getEntityRefCount(ModelFileAccess::FILE_FAULT));
}

TEST_F(V2iCsvFiles, AWrittenCsvIsCheckedAndChangesNoHistory) {
    addFaultRow(1);
    const std::string upload = std::string(kFaultHeader) + "9,20250101T000000,1+1,80010000,1,1,SO,\n";
    const uint16_t sum = SCP::scp_calcChecksum((const uint8_t*)upload.data(), (uint32_t)upload.size());
    struct Case {
        uint16_t announced;
        // A sum that is off by one is noticed at closing, not while writing.
        int32_t closed;
    } cases[] = {{sum, 0}, {(uint16_t)(sum + 1), SCP::SCP_E_CHECKSUM_ERROR}};
    for (const Case& c : cases) {
        callback.reports.clear();
        auto file = open(kFaultCsv);
        ASSERT_EQ(0, file->openWrite((uint32_t)upload.size(), c.announced));
        ASSERT_EQ(0, file->write(0, (uint32_t)upload.size(), (const uint8_t*)upload.data()));
        // The announced size is used up, so a byte behind it is refused outright, while the write
        // from offset 4 below overlaps the end and is clipped. The first case still closes with 0,
        // so neither spoils the upload.
        EXPECT_EQ(SCP::SCP_E_INTERNAL, file->write((uint32_t)upload.size(), 1, (const uint8_t*)"x"));
        EXPECT_EQ(SCP::SCP_E_CLIPPED, file->write(4, (uint32_t)upload.size(), (const uint8_t*)upload.data()));
        EXPECT_EQ(0, file->close());
        EXPECT_EQ("close", callback.reports.back().kind);
        EXPECT_EQ(c.closed, callback.reports.back().status);
        // The same number is expected whether the sum matched or not, as a written file does not
        // reach the history.
        EXPECT_EQ(2u, list().getFaultHistoryNum());
    }
    // An announced size past any history text is taken only up to one: the
    // rest cannot be written and the file cannot match.
    callback.reports.clear();
    auto huge = open(kFaultCsv);
    ASSERT_EQ(0, huge->openWrite(1u << 30, 0));
    ModelFileAccess access;
    // The capacity is the first offset outside the buffer, so a single byte written there must
    // fail although 1 GiB was announced.
    const uint32_t room = access.textCapacity(ModelFileAccess::FILE_FAULT);
    EXPECT_EQ(SCP::SCP_E_INTERNAL, huge->write(room, 1, (const uint8_t*)"x"));
    EXPECT_EQ(0, huge->close());
    EXPECT_EQ(SCP::SCP_E_CHECKSUM_ERROR, callback.reports.back().status);
    // The upload raised no text table for good: the next reader sees a new row.
    addFaultRow(2);
    // The header and both rows: the uploads must not have left old texts in use.
    EXPECT_EQ(3u, linesOf(fetch(kFaultCsv)).size());
}

TEST_F(V2iCsvFiles, ReadersOfOneHistoryShareItsTextsUntilBothAreDone) {
    addSensorRow(1, 10, 20);
    auto first = open(kSensorCsv);
    ASSERT_EQ(0, first->openRead());
    const uint32_t firstSize = callback.reports.back().size;
    // Added while the first reader holds the texts, so the second reader must be served the same
    // size as the first.
    addSensorRow(2, 11, 21);
    auto second = open(kSensorCsv);
    ASSERT_EQ(0, second->openRead());
    EXPECT_EQ(2u, ModelFileAccess::getEntityRefCount(ModelFileAccess::FILE_SENSOR));
    // The second reader's row 2 has no texts of its own while the first holds them.
    EXPECT_EQ(firstSize, callback.reports.back().size);
    // The texts are released with the last of the two closings; the fetch below then builds new
    // ones and shows the header and both rows.
    EXPECT_EQ(0, first->close());
    EXPECT_EQ(0, second->close());
    EXPECT_EQ(0u, ModelFileAccess::getEntityRefCount(ModelFileAccess::FILE_SENSOR));
    EXPECT_EQ(3u, linesOf(fetch(kSensorCsv)).size());
    // A file dropped while open gives its texts back too.
    { auto dropped = open(kSensorCsv); ASSERT_EQ(0, dropped->openRead()); }
    // Destroying an open file must lower the count just as closing it does.
    EXPECT_EQ(0u, ModelFileAccess::getEntityRefCount(ModelFileAccess::FILE_SENSOR));
}

TEST_F(V2iCsvFiles, LongTextsAreCutToTheirCellAndAllRowsFit) {
    // Longer than a cell: 128 characters go in and the row below must carry 99.
    const std::string supplement(128, 's');
    for (unsigned uuid = 1; uuid <= 120; ++uuid) addFaultRow(uuid, 1, supplement.c_str());
    const std::vector<std::string> lines = linesOf(fetch(kFaultCsv));
    // The cut supplements alone take 99 times 99, or 9801 bytes, so a text limited to 8192 would
    // lose rows.
    ASSERT_EQ(100u, lines.size()) << "99 rows of long supplements are more than 8192 bytes";
    EXPECT_EQ("1,20240102T030405,3+120,80060000,2,1,SO," + std::string(99, 's'), lines[1]);
    // Position 0 means the line begins with "99,", so the last line is the row of UUID 99.
    EXPECT_EQ(0u, lines[99].find("99,"));
}

TEST_F(V2iCsvFiles, FileCacheAndStreamKeepTheirBounds) {
    V2I::FileCache cache;
    // A cache takes nothing before reserve has given it room.
    EXPECT_EQ(kFail, cache.put((const uint8_t*)"a", 1));
    ASSERT_EQ(0, cache.reserve(8));
    EXPECT_EQ(0, cache.put((const uint8_t*)"abcdefgh", 8));
    // With 8 of 8 bytes used there is no room for one more; the refused put must leave the used
    // size at 8.
    EXPECT_TRUE(cache.isFull(1));
    EXPECT_EQ(kFail, cache.put((const uint8_t*)"i", 1));
    EXPECT_EQ(8u, cache.getUsedSize());

    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/v2i_stream_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string path = std::string(folder) + "/s.txt";
    V2I::ModelFileStream out;
    EXPECT_EQ(V2I::ModelFileStream::E_STATE, out.write("x", 1));
    ASSERT_EQ(0, out.open(path.c_str(), V2I::ModelFileStream::FLAGS_WRITE));
    // Opening a stream that is already open is refused and must not disturb the first opening,
    // whose writes follow.
    EXPECT_EQ(V2I::ModelFileStream::E_STATE, out.open(path.c_str(), V2I::ModelFileStream::FLAGS_WRITE));
    // Texts and numbers are joined without separators, so the file holds "abcd7-3".
    out << "ab" << std::string("cd") << (uint32_t)7 << (int32_t)-3;
    EXPECT_EQ(0, out.close());
    V2I::ModelFileStream in;
    // Flags that ask for neither reading nor writing are refused, and the stream can still be
    // opened properly afterwards.
    EXPECT_EQ(V2I::ModelFileStream::E_ARGUMENT, in.open(path.c_str(), 0));
    ASSERT_EQ(0, in.open(path.c_str(), V2I::ModelFileStream::FLAGS_READ));
    // Skips up to 100 characters and stops after the first 'c', which it consumes, so "d7-3" is
    // left.
    EXPECT_EQ(0, in.ignore(100, 'c'));
    char buffer[10] = {};
    uint32_t got = 0;
    // Asking for 10 bytes with 4 left is no error: the answer is 0, got holds 4 and the end is
    // flagged.
    EXPECT_EQ(0, in.read(buffer, 10, &got));
    EXPECT_EQ("d7-3", std::string(buffer, got));
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(0, in.close());
    (void)unlink(path.c_str());
    (void)rmdir(folder);
}

}  // namespace
