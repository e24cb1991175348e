// The client's meter commands against a recording meter reporter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SCP/ScpClientMeterCommands.h"
#include "SCP/ScpSessionData.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;

namespace {

// Keeps the last values, index and attributes reported, plus a call counter that shows whether a
// line got through at all. The index 2 given out by the address lookup differs from the initial
// lastIndex of 0, so a test can tell that the looked-up index was passed on.
class ClientMeterRecorder : public ScpMeterReporter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address) override {
        index = 2;
        // compare is used as a yes/no test here: non-zero means the address matches, the reverse
        // of std::string::compare.
        return address.compare(0, "MTR:In") ? 0 : SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t reportMeters(uint8_t, const uint8_t* values, uint32_t count, uint32_t index) const override {
        // Copies the bytes, since the command that passed them is gone by the time the test looks
        // at them.
        reported.assign(values, values + count);
        ++calls;
        lastIndex = index;
        return 0;
    }
    // The index is ignored and lastIndex stays untouched, so an mtrinfo line cannot be what sets
    // it.
    int32_t reportAttrib(uint8_t, const ScpMeterAttrib& attrib, uint32_t) const override {
        type = attrib.type;
        num = attrib.num;
        ++calls;
        return 0;
    }
    int32_t reportMeterStart(uint8_t, uint32_t index) const override {
        lastIndex = index;
        ++calls;
        return 0;
    }
    mutable std::vector<uint8_t> reported;
    mutable int calls = 0;
    mutable uint32_t lastIndex = 0;
    mutable ScpMeterAttrib::Type type = ScpMeterAttrib::TYPE_RAW;
    mutable uint32_t num = 0;
};

class ScpClientMeters : public ::testing::Test {
protected:
    void SetUp() override {
        reporter.meter = &meters;
        reporter.session = &session;
    }
    template <class Command>
    int32_t receive(const std::string& line) {
        // The larger token limit is needed for long meter lines: 151 values after four leading
        // words make 155 tokens, and a decoder built without an argument keeps 63.
        ScpDecoderRAW d(SCP_MAX_CLIENT_TOKENS);
        // A meter line can run to hundreds of characters, so the failure message shows its first
        // 40.
        EXPECT_EQ(feed(d, line), 3) << line.substr(0, 40);
        Command c;
        return c.receive(1, d.getKeyTable(), d.getDataTable(), reporter);
    }
    ClientMeterRecorder meters;
    ScpSessionData session;
    ScpInfoReporter reporter;
};

// Builds a notification with the given number of "01" values after its four leading words.
std::string mtrLine(int values) {
    std::string line = "NOTIFY mtr MTR:In level";
    for (int i = 0; i < values; ++i) line += " 01";
    return line + "\n";
}

}  // namespace

TEST_F(ScpClientMeters, MeterLinesReachTheReporterAsBytes) {
    EXPECT_EQ(receive<ScpClientCommandMTR>("NOTIFY mtr MTR:In level 0a 12c ff\n"), 0);
    // Values are hexadecimal and cut to their low byte: 0a is 10, 12c is 300 and leaves 300 - 256
    // = 44, ff is 255.
    EXPECT_EQ(meters.reported, (std::vector<uint8_t>{10, 44, 255}));
    EXPECT_EQ(meters.lastIndex, 2u);
    EXPECT_EQ(receive<ScpClientCommandMTR>(mtrLine(150)), 0);
    EXPECT_EQ(meters.reported.size(), 150u);
    // Reset so that the zero checks below cover the refused lines alone. 150 values are the most a
    // line may carry; with 151 the whole line is refused and nothing is reported.
    meters.calls = 0;
    EXPECT_EQ(receive<ScpClientCommandMTR>(mtrLine(151)), SCP_E_WRONG_FORMAT);
    EXPECT_EQ(meters.calls, 0);
    EXPECT_EQ(receive<ScpClientCommandMTR>("NOTIFY mtr MTR:In\n"), SCP_E_WRONG_FORMAT);
    // An unknown address is no error for mtr: the line is passed over with 0 and no report.
    EXPECT_EQ(receive<ScpClientCommandMTR>("NOTIFY mtr MTR:Other level 01\n"), 0);
    EXPECT_EQ(meters.calls, 0);
    // A level line without values is valid and reports a count of 0, which empties the 150 values
    // kept from before.
    EXPECT_EQ(receive<ScpClientCommandMTR>("NOTIFY mtr MTR:In level\n"), 0);
    EXPECT_TRUE(meters.reported.empty());
}

TEST_F(ScpClientMeters, InfoTypesAndStartedMeters) {
    EXPECT_EQ(receive<ScpClientCommandMTRINFO>("OK mtrinfo 0 \"MTR:In\" 8 vu\n"), 0);
    EXPECT_EQ(meters.type, ScpMeterAttrib::TYPE_VU);
    EXPECT_EQ(meters.num, 8u);
    // An unknown type word falls back to TYPE_LEVEL, not to the recorder's initial TYPE_RAW, so
    // the line did reach the reporter.
    EXPECT_EQ(receive<ScpClientCommandMTRINFO>("OK mtrinfo 0 \"MTR:In\" 8 loud\n"), 0);
    EXPECT_EQ(meters.type, ScpMeterAttrib::TYPE_LEVEL);
    EXPECT_EQ(receive<ScpClientCommandMTRINFO>("OK mtrinfo -1 \"MTR:In\" 8 vu\n"), SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(receive<ScpClientCommandMTRSTART>("OK mtrstart MTR:In 100\n"), 0);
    EXPECT_EQ(meters.lastIndex, 2u);
    // Unlike mtr, mtrstart returns the lookup's error for an unknown address, and it refuses
    // notifications.
    EXPECT_EQ(receive<ScpClientCommandMTRSTART>("OK mtrstart MTR:Other\n"), SCP_E_UNKNOWN_ADDRESS);
    EXPECT_EQ(receive<ScpClientCommandMTRSTART>("NOTIFY mtrstart MTR:In\n"), SCP_E_WRONG_FORMAT);
    ScpClientCommandMTRSTART start;
    ScpOutputStream out;
    ASSERT_EQ(out.initialize(0, 1000), 0);
    // The second argument of set becomes the last number on the line, the same place where the
    // answer above carries its 100.
    ASSERT_EQ(start.set("MTR:In", 100), 0);
    EXPECT_EQ(start.makeCommand(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(scptest::streamText(out), "mtrstart MTR:In 100\n");
}
