// The health CSV document and the history texts: serialising and parsing,
// time stamps both ways, column tags and cell texts, the seconds counter and
// the alternating file names.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "V2IServer/utility/V2iCsvFile.h"
#include "V2IServer/utility/V2iUtil.h"
#include "oswrap/oswrap.h"
#include "v2i_fixture.h"

namespace {

using V2I::V2iCsvFile;
using V2I::V2iLineData;
namespace Util = V2I::Util;

constexpr kerr_t kCsvFail = (kerr_t)0x80000000;

V2iLineData lineOf(std::initializer_list<const char*> cells) {
    // The line does not record how many cells were filled, so callers pass the count to addLine
    // separately.
    V2iLineData line;
    uint32_t i = 0;
    for (const char* c : cells) line[i++] = c;
    return line;
}

std::string textOf(const V2iCsvFile& csv) {
    const char* text = nullptr;
    uint32_t length = 0;
    bool reading = false;
    EXPECT_EQ(0, csv.getInfo(text, length, reading));
    // Built from the reported length, so the comparison does not rely on a terminating zero.
    return std::string(text, length);
}

// A document written in and parsed.
void parse(V2iCsvFile& csv, const std::string& text) {
    // The document is created with exactly the length of the text and with the flag false, which
    // lets setArea write into it. The size is passed by reference and comes back as the number of
    // characters taken. A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(0, csv.create("in", (uint32_t)text.size(), false));
    uint32_t size = (uint32_t)text.size();
    ASSERT_EQ(0, csv.setArea(text.data(), 0, size));
    ASSERT_EQ(text.size(), size);
}

std::string cell(const V2iCsvFile& csv, uint32_t row, uint32_t column) {
    const char* text = nullptr;
    EXPECT_EQ(0, csv.getElement(row, column, text));
    // A null cell gets its own text so that it cannot pass for an empty one.
    return text != nullptr ? text : "(null)";
}

TEST(V2iCsv, SerialisesCellsJoinedAndLinesEnded) {
    // A null cell in the middle vanishes with its separator, giving "a,c". A null in the last
    // place leaves the separator before it and no line end, giving "a,b,".
    const struct {
        std::vector<std::vector<const char*>> lines;
        const char* text;
    } cases[] = {
        {{{"UUID", "AbsTime"}, {"1", "20240102T030405"}}, "UUID,AbsTime\n1,20240102T030405\n"},
        {{{"a", nullptr, "c"}}, "a,c\n"},
        {{{"a", "b", nullptr}}, "a,b,"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        V2iCsvFile csv;
        ASSERT_EQ(0, csv.create("out", 64, true));
        for (const auto& cells : c.lines) {
            V2iLineData line;
            for (uint32_t i = 0; i < cells.size(); ++i) line[i] = cells[i];
            csv.addLine(line, (uint32_t)cells.size());
        }
        EXPECT_EQ(0, csv.serialize());
        EXPECT_EQ(c.text, textOf(csv));
    }
    V2iCsvFile csv;
    ASSERT_EQ(0, csv.create("out", 64, true));
    csv.addLine(lineOf({"UUID", "AbsTime"}), 2);
    csv.addLine(lineOf({"1", "20240102T030405"}), 2);
    ASSERT_EQ(0, csv.serialize());
    // 13 characters for the first line and 18 for the second, line ends included; no terminator is
    // counted.
    EXPECT_EQ(31u, textOf(csv).size());
}

TEST(V2iCsv, AFullBufferEndsSerialisingAtTheNextLine) {
    V2iCsvFile csv;
    // The first line needs six characters, "ab,cd" and its line end. Four fit, so "cd" is cut in
    // the middle, the second line adds nothing and the call reports failure.
    ASSERT_EQ(0, csv.create("out", 4, true));
    csv.addLine(lineOf({"ab", "cd"}), 2);
    csv.addLine(lineOf({"ef"}), 1);
    EXPECT_EQ(kCsvFail, csv.serialize());
    EXPECT_EQ("ab,c", textOf(csv));
}

TEST(V2iCsv, ParsesWholeLinesOnly) {
    V2iCsvFile csv;
    // The trailing "c" has no line end and is dropped, yet parsing succeeds.
    parse(csv, "a,b\nc");
    ASSERT_EQ(0, csv.deserialize());
    ASSERT_EQ(1u, csv.getLineNum());
    ASSERT_EQ(2u, csv.getElementNum(0));
    EXPECT_EQ("a", cell(csv, 0, 0));
    EXPECT_EQ("b", cell(csv, 0, 1));

    V2iCsvFile cr;
    // Only the newline ends a line: a carriage return stays in the cell. A lone comma makes two
    // empty cells, not null ones.
    parse(cr, "x\r\n,\n");
    ASSERT_EQ(0, cr.deserialize());
    ASSERT_EQ(2u, cr.getLineNum());
    EXPECT_EQ("x\r", cell(cr, 0, 0));
    EXPECT_EQ(2u, cr.getElementNum(1));
    EXPECT_EQ("", cell(cr, 1, 1));
}

TEST(V2iCsv, ParsedCellsKeepTheirTerminatorAndLinesTheirLimit) {
    V2iCsvFile csv;
    parse(csv, std::string(200, 'x') + ",y\n");
    ASSERT_EQ(0, csv.deserialize());
    // A parsed cell holds at most 127 characters. The other 73 are dropped and do not spill into
    // the next cell, which still reads "y".
    EXPECT_EQ(std::string(127, 'x'), cell(csv, 0, 0));
    EXPECT_EQ("y", cell(csv, 0, 1));

    std::string wide;
    for (int i = 0; i < 300; ++i) wide += i ? ",c" : "c";
    V2iCsvFile many;
    parse(many, wide + "\n");
    // Of the 300 cells the first 256 are kept. The call fails, but the shortened line stays in the
    // document, so a caller must check the result and not just the line count.
    EXPECT_EQ(kCsvFail, many.deserialize());
    ASSERT_EQ(1u, many.getLineNum());
    EXPECT_EQ(256u, many.getElementNum(0));
}

TEST(V2iCsv, AreasFollowTheLengthAndTheReadFlag) {
    V2iCsvFile csv;
    const char* text = nullptr;
    uint32_t size = 4;
    EXPECT_EQ(kCsvFail, csv.getArea(text, 0, size));
    ASSERT_EQ(0, csv.create("out", 16, true));
    // A second create is refused until destroy has been called.
    EXPECT_EQ(kCsvFail, csv.create("again", 16, true));
    csv.addLine(lineOf({"ab"}), 1);
    ASSERT_EQ(0, csv.serialize());
    size = 10;
    // "ab" and its line end make three characters. Reading at offset 3, the very end, succeeds
    // with size 0; offset 4 is past it and fails.
    EXPECT_EQ(0, csv.getArea(text, 3, size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(kCsvFail, csv.getArea(text, 4, size));
    // The document was created with the flag true, for serialising, so text cannot be written into
    // it.
    EXPECT_EQ(kCsvFail, csv.setArea("zz", 0, size));
    EXPECT_EQ(0, csv.destroy());
    EXPECT_EQ(kCsvFail, csv.destroy());
    EXPECT_EQ(0u, csv.getLineNum());
}

TEST(V2iCsv, LineAndCellEditsStayInRange) {
    V2iCsvFile csv;
    EXPECT_EQ(1u, csv.addEmptyLine(2));
    EXPECT_EQ(2u, csv.addLine(lineOf({"a", "b"}), 2));
    EXPECT_EQ(0, csv.insertLine(0, lineOf({"first"}), 1));
    // Three lines exist now, at 0 to 2. insertLine needs an existing position, so appending is
    // left to addLine.
    EXPECT_EQ(kCsvFail, csv.insertLine(3, lineOf({"x"}), 1));
    // addLine returns the new number of lines, while here 2 is the position of the new cell.
    EXPECT_EQ(2u, csv.addElement(2, "c"));
    EXPECT_EQ(0, csv.insertElement(2, 0, "z"));
    EXPECT_EQ(kCsvFail, csv.insertElement(2, 4, "z"));
    // The cells went from a, b, c to z, a, b, c; removing position 1 takes out "a" and moves "b"
    // into its place.
    EXPECT_EQ(0, csv.deleteElement(2, 1));
    EXPECT_EQ("z", cell(csv, 2, 0));
    EXPECT_EQ("b", cell(csv, 2, 1));
    EXPECT_EQ(kCsvFail, csv.setElement(5, 0, "q"));
    V2iLineData out;
    EXPECT_EQ(0, csv.getLine(1, out));
    // The lines are now "first", the empty one and the edited one, so position 1 is the empty
    // line, whose cells read as null.
    EXPECT_EQ(nullptr, out[0]);
    EXPECT_EQ(0, csv.deleteLine(0));
    EXPECT_EQ(kCsvFail, csv.deleteLine(2));
    EXPECT_EQ(0u, csv.getElementNum(9));
    EXPECT_EQ(2u, csv.getLineNum());
}

TEST(V2iTimeStamp, MakesBothTexts) {
    KVariant absolute, relative;
    // The valid field is 0 here, so the absolute text stays empty while the relative one is still
    // made.
    V2I::DateTime t{};
    t.powerOnCount = 3;
    t.relativeSeconds = 120;
    EXPECT_GE(Util::makeTimeStamp(absolute, relative, t), 0);
    EXPECT_STREQ("", absolute.toString());
    EXPECT_STREQ("3+120", relative.toString());
    // The year counts from 1900 and the month from 0, so 124 and 0 give "202401".
    t = V2I::DateTime{1, 65535, 4294967295u, 124, 0, 2, 3, 4, 5};
    EXPECT_GE(Util::makeTimeStamp(absolute, relative, t), 0);
    EXPECT_STREQ("20240102T030405", absolute.toString());
    // The seconds are printed as a signed number: 4294967295 becomes -1. Parsing turns it back
    // into the same value, so the round trip below loses nothing.
    EXPECT_STREQ("65535+-1", relative.toString());
    V2I::DateTime back{};
    EXPECT_EQ(0, Util::resolveTimeStamp(&back, absolute.toString(), relative.toString()));
    EXPECT_EQ(std::make_tuple(1, 65535, 4294967295u, 124, 0, 2, 3, 4, 5),
              std::make_tuple((int)back.valid, (int)back.powerOnCount, back.relativeSeconds, (int)back.year,
                              (int)back.month, (int)back.day, (int)back.hour, (int)back.minute, (int)back.second));
}

// An out-of-range hour or minute becomes 0, month 13 January and day 32 the 1st, and the call
// still succeeds. Day 30 of February is kept, so the length of the month is not considered. A
// missing T or a month of 00 does fail, with valid at 0, but the fields read up to then stay in
// the result.
TEST(V2iTimeStamp, ResolvesAndMendsFieldsOutOfRange) {
    const struct {
        const char* absolute;
        kerr_t result;
        int valid, year, month, day, hour, minute;
    } cases[] = {
        {"20240230T250000", 0, 1, 124, 1, 30, 0, 0},
        {"20241301T000000", 0, 1, 124, 0, 1, 0, 0},
        {"20241232T236161", 0, 1, 124, 11, 1, 23, 0},
        {"20240102 030405", kCsvFail, 0, 124, 0, 2, 0, 0},
        {"20240002T030405", kCsvFail, 0, 124, 0, 0, 0, 0},
        {"1800", kCsvFail, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        V2I::DateTime t{};
        EXPECT_EQ(c.result, Util::resolveTimeStamp(&t, c.absolute, nullptr)) << c.absolute;
        EXPECT_EQ(c.valid, t.valid) << c.absolute;
        EXPECT_EQ(c.year, t.year) << c.absolute;
        EXPECT_EQ(c.month, t.month) << c.absolute;
        EXPECT_EQ(c.day, t.day) << c.absolute;
        EXPECT_EQ(c.hour, t.hour) << c.absolute;
        EXPECT_EQ(c.minute, t.minute) << c.absolute;
    }
    V2I::DateTime t{};
    // Without the plus sign the call fails, although the count before it has already been stored.
    EXPECT_EQ(kCsvFail, Util::resolveTimeStamp(&t, nullptr, "12"));
    EXPECT_EQ(12u, t.powerOnCount);
    EXPECT_EQ(0, Util::resolveTimeStamp(&t, nullptr, "7+99"));
    EXPECT_EQ(99u, t.relativeSeconds);
}

TEST(V2iHistoryTexts, TagsAndCellsOfBothHistories) {
    auto store = v2itest::makeStore();
    char buffer[32];
    EXPECT_EQ(0, Util::getSensorHistoryTag(buffer, sizeof buffer, 1, *store));
    EXPECT_STREQ("AbsTime", buffer);
    EXPECT_EQ(0, Util::getSensorHistoryTag(buffer, sizeof buffer, 3, *store));
    EXPECT_STREQ("20001:0:0", buffer);
    // The store gives five sensor columns, 0 to 4, so 5 is the first without a tag. The fault
    // history has eight, 0 to 7.
    EXPECT_EQ(kCsvFail, Util::getSensorHistoryTag(buffer, sizeof buffer, 5, *store));
    EXPECT_EQ(5u, Util::getSensorHistoryColumnNum(*store));
    EXPECT_EQ(kCsvFail, Util::getFaultHistoryTag(buffer, sizeof buffer, 8));
    EXPECT_EQ(0, Util::getFaultHistoryTag(buffer, sizeof buffer, 7));
    EXPECT_STREQ("Supplement", buffer);

    // Column 3 is written in hexadecimal without a prefix, and column 6 turns a code into letters:
    // 2 into "SR", 0 into an empty text. Column 8 lies past the last tag but still returns 0.
    const struct {
        unsigned column;
        KVariant value;
        const char* text;
    } faults[] = {
        {0, KVariant(7u), "7"},          {3, KVariant(0x80030001u), "80030001"}, {6, KVariant(2u), "SR"},
        {6, KVariant(0u), ""},           {6, KVariant(4u), "-"},                 {1, KVariant(5u), "-"},
        {7, KVariant("low", 4), "low"},  {8, KVariant(1u), "-"},
    };
    for (const auto& f : faults) {
        // The buffer starts as "-", so a case expecting that text passes whether the call writes
        // it or leaves the buffer alone.
        strcpy(buffer, "-");
        unsigned length = 99;
        EXPECT_EQ(0, Util::makeFaultDataStr(buffer, sizeof buffer, length, f.column, f.value)) << f.column;
        EXPECT_STREQ(f.text, buffer) << f.column;
    }
    unsigned length = 0;
    EXPECT_EQ(0, Util::makeSensorDataStr(buffer, sizeof buffer, length, KVariant(-25)));
    EXPECT_STREQ("-25", buffer);
    // The length leaves out the terminating zero.
    EXPECT_EQ(3u, length);
    EXPECT_EQ(kCsvFail, Util::makeSensorDataStr(buffer, sizeof buffer, length, KVariant()));

    KVariant out;
    EXPECT_EQ(0, Util::convertToCommunicationSensorData(out, 3, KVariant(2500), *store));
    // Column 3 passes its value on unscaled, 2500 staying 2500.
    EXPECT_EQ(2500, out.toInt32());
    EXPECT_EQ(kCsvFail, Util::convertToCommunicationSensorData(out, 9, KVariant(1), *store));
}

TEST(V2iHistoryTexts, AlternateNamesToggle) {
    unsigned toggle = 0;
    EXPECT_EQ("sensor0.csv", Util::createAlternateFileName(&toggle, "sensor.csv"));
    EXPECT_EQ("sensor1.csv", Util::createAlternateFileName(&toggle, "sensor.csv"));
    // Any nonzero toggle counts as 1, so 5 gives the digit 1 and returns to 0. A name without an
    // extension gets the digit at its end.
    toggle = 5;
    EXPECT_EQ("fault1", Util::createAlternateFileName(&toggle, "fault"));
    EXPECT_EQ(0u, toggle);
    // The digit goes before the dot of the file name, not the one in the directory "a.b".
    EXPECT_EQ("./a.b/c0.dat", Util::createAlternateFileName(&toggle, "./a.b/c.dat"));
    EXPECT_EQ("", Util::createAlternateFileName(nullptr, "x"));
}

TEST(V2iHistoryTexts, SecondsCounterCarriesTheRemainder) {
    oswrap_test_Freeze1ms(1);
    // The counter is the process's and keeps what an earlier case left over:
    // the held clock steps a millisecond at a time to its next second, where
    // nothing is left over.
    const unsigned before = Util::get1SecCount();
    unsigned start = before;
    for (int ms = 0; ms < 1000 && start == before; ++ms) {
        oswrap_test_Advance1ms(1);
        start = Util::get1SecCount();
    }
    ASSERT_EQ(before + 1, start);
    oswrap_test_Advance1ms(2500);
    // 2500 ms add two seconds and leave 500 ms over. With the next 600 ms that makes 1100, one
    // more second; if the rest were lost, 600 ms alone would add none.
    EXPECT_EQ(start + 2, Util::get1SecCount());
    oswrap_test_Advance1ms(600);
    EXPECT_EQ(start + 3, Util::get1SecCount());
    // Lets the clock run again, as the freeze would otherwise last into later tests of the same
    // process.
    oswrap_test_Freeze1ms(0);
}

}  // namespace
