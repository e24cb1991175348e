#include <gtest/gtest.h>

#include <string>

#include "SCP/ScpInterfaces.h"
#include "SCP/ScpServerCommands.h"
#include "SCP/ScpSessionData.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;
using scptest::streamText;

namespace {

// Two meter addresses, "MTR:A" and "MTR:B" (any letter case).
class SessionMeters : public ScpMeter {
public:
    uint32_t getAddressNum() override { return 2; }
    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address) override {
        if (address.compare(0, "MTR:A", 1)) index = 0;
        else if (address.compare(0, "MTR:B", 1)) index = 1;
        else if (address.compare(0, "MTR:C", 1)) index = 5;  // beyond the session's table
        else return SCP_E_UNKNOWN_ADDRESS;
        return 0;
    }
    int32_t getAddress(ScpString& address, uint32_t index) override {
        return address.assignLatin1(index == 0 ? "MTR:A" : "MTR:B");
    }
};

class ScpSession : public ::testing::Test {
protected:
    void SetUp() override {
        oswrap_test_Freeze1ms(1);
        ASSERT_EQ(out.initialize(0, 1000), 0);
        ASSERT_EQ(session.initialize(2), 0);
        ASSERT_EQ(session.start(), 0);
        accessor.session = &session;
        accessor.meter = &meters;
    }
    void TearDown() override { oswrap_test_Freeze1ms(0); }

    // One raw or JSON line through the session's decoder and a command; the
    // answer as the server would build it.
    template <class Command>
    std::string answer(const std::string& line) {
        ScpAbstractDecoder* d = session.decoderPtr();
        EXPECT_EQ(feed(*d, line), 3) << line;
        Command c;
        const int32_t r = c.receive(0, d->getKeyTable(), d->getDataTable(), accessor);
        if (r < 0) (void)ScpServerError::makeError(session.getScpFormat(), session.getEncoding(), out, r,
                                                  Command::getCommandName());
        else (void)c.makeReply(session.getScpFormat(), session.getEncoding(), out, (uint32_t)r);
        d->clearAll();
        session.releaseRetiredDecoder();
        return streamText(out);
    }

    ScpSessionData session;
    SessionMeters meters;
    ScpInfoAccessor accessor;
    ScpOutputStream out;
};

}  // namespace

TEST_F(ScpSession, InitializeGivesTheDefaults) {
    ScpSessionData fresh;
    EXPECT_EQ(fresh.getScpFormat(), SCP_FORMAT_NONE);
    EXPECT_EQ(fresh.start(), (int32_t)0x80000000);
    EXPECT_EQ(fresh.initialize(0), (int32_t)0x80000000);
    ASSERT_EQ(fresh.initialize(1), 0);
    EXPECT_EQ(fresh.initialize(1), (int32_t)0x80000000);
    EXPECT_FALSE(fresh.isEnabled());
    EXPECT_EQ(fresh.getScpFormat(), SCP_FORMAT_RAW);
    EXPECT_EQ(fresh.getEncoding(), SCP_ENCODING_ASCII);
    EXPECT_EQ(fresh.getValueType(), SCP_VALUE_RAW);
    EXPECT_EQ(fresh.getResolution(), 1000u);
    EXPECT_EQ(fresh.getKeepAliveInterval(), 0u);
    EXPECT_FALSE(fresh.isKeepAliveTimeout());
    EXPECT_EQ(fresh.setKeepAliveTimerReset(), (int32_t)0x80000000);
    EXPECT_EQ(fresh.setEncoding(2), (int32_t)0x80000004);
    EXPECT_EQ(fresh.setResolution(99), (int32_t)0x80000004);
    EXPECT_EQ(fresh.setKeepAliveInterval(1999), (int32_t)0x80000004);
}

TEST_F(ScpSession, ScpmodeAnswers) {
    struct Case {
        std::string line;
        std::string reply;
    } cases[] = {
        {"scpmode resolution 99\n", "ERROR scpmode InvalidArgument\n"},
        {"scpmode resolution 0100\n", "OK scpmode resolution 100\n"},
        {"scpmode resolution 123456789012345\n", "ERROR scpmode InternalError\n"},
        {"scpmode resolution \"\"\n", "ERROR scpmode InternalError\n"},
        {"scpmode resolution x100\n", "ERROR scpmode InvalidArgument\n"},
        {"scpmode format JSON\n", "ERROR scpmode InvalidArgument\n"},
        {"scpmode Format json\n", "ERROR scpmode InvalidArgument\n"},
        {"scpmode keepalive 999\n", "ERROR scpmode InvalidArgument\n"},
        {"scpmode encoding utf8\n", "OK scpmode encoding utf8\n"},
        {"scpmode valuetype normalized\n", "OK scpmode valuetype normalized\n"},
        {"scpmode sstype text\n", "OK scpmode sstype text\n"},
        {"scpmode format\n", "ERROR scpmode WrongFormat\n"},
        {"scpmode colour red\n", "ERROR scpmode InvalidArgument\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(answer<ScpServerCommandSCPMODE>(c.line), c.reply) << c.line;
    EXPECT_EQ(session.getResolution(), 100u);
    EXPECT_EQ(session.getEncoding(), SCP_ENCODING_UTF8);
    EXPECT_EQ(session.getValueType(), SCP_VALUE_NORMALIZED);
    EXPECT_EQ(session.getSsNotifyType(), SCP_SSNOTIFY_TEXT);
}

TEST_F(ScpSession, KeepAliveSupervisesTwiceTheAnnouncedPeriod) {
    EXPECT_EQ(answer<ScpServerCommandSCPMODE>("scpmode keepalive 1500\n"), "OK scpmode keepalive 1500\n");
    EXPECT_EQ(session.getKeepAliveInterval(), 3000u);
    oswrap_test_Advance1ms(2999);
    EXPECT_FALSE(session.isKeepAliveTimeout());
    EXPECT_EQ(session.setKeepAliveTimerReset(), 0);
    oswrap_test_Advance1ms(2999);
    EXPECT_FALSE(session.isKeepAliveTimeout());
    oswrap_test_Advance1ms(1);
    EXPECT_TRUE(session.isKeepAliveTimeout());
    EXPECT_EQ(session.stop(), 0);
    EXPECT_EQ(session.getKeepAliveInterval(), 0u);
    EXPECT_FALSE(session.isKeepAliveTimeout());
}

TEST_F(ScpSession, FormatChangeAnswersInJsonAndKeepsTheOldDecoderForItsMessage) {
    ScpAbstractDecoder* raw = session.decoderPtr();
    ASSERT_EQ(feed(*raw, "scpmode format json\n"), 3);
    ScpServerCommandSCPMODE c;
    ASSERT_EQ(c.receive(0, raw->getKeyTable(), raw->getDataTable(), accessor), 0);
    EXPECT_NE(session.decoderPtr(), raw);
    EXPECT_EQ(session.getScpFormat(), SCP_FORMAT_JSON);
    // The reply is built in the new form; the old decoder's tables still hold the line.
    ASSERT_EQ(c.makeReply(session.getScpFormat(), session.getEncoding(), out, 0), 0);
    EXPECT_EQ(streamText(out), "{\"report\":\"OK\",\"command\":\"scpmode\",\"tag\":\"format\",\"data\":\"json\"}\n");
    EXPECT_EQ(scptest::token(raw->getDataTable(), 0), "scpmode");
    raw->clearAll();
    session.releaseRetiredDecoder();
    EXPECT_EQ(answer<ScpServerCommandSCPMODE>("{\"command\":\"scpmode\",\"tag\":\"format\",\"data\":\"raw\"}"),
              "OK scpmode format raw\n");
    // A session that ends mid-line starts the next one with an empty raw decoder.
    ASSERT_EQ(feed(*session.decoderPtr(), "scpmode for"), 0);
    EXPECT_EQ(session.stop(), 0);
    EXPECT_EQ(session.decoderPtr()->getDataTable().size(), 0u);
    EXPECT_EQ(session.getScpFormat(), SCP_FORMAT_RAW);
}

TEST_F(ScpSession, MeterSubscriptionsDueEveryIntervalForTenSeconds) {
    EXPECT_EQ(answer<ScpServerCommandMTRSTART>("mtrstart mtr:b 100\n"), "OK mtrstart MTR:B\n");
    EXPECT_EQ(answer<ScpServerCommandMTRSTART>("mtrstart MTR:A\n"), "ERROR mtrstart WrongFormat\n");
    EXPECT_EQ(answer<ScpServerCommandMTRSTART>("mtrstart MTR:A -1\n"), "ERROR mtrstart InvalidArgument\n");
    EXPECT_EQ(answer<ScpServerCommandMTRSTART>("mtrstart MTR:X 100\n"), "ERROR mtrstart UnknownAddress\n");
    EXPECT_EQ(answer<ScpServerCommandMTRSTART>("mtrstart MTR:C 100\n"), "ERROR mtrstart UnknownAddress\n");
    EXPECT_EQ(answer<ScpServerCommandMTRSTOP>("mtrstop MTR:A\n"), "OK mtrstop MTR:A\n");

    uint32_t dueCount = 0;
    for (int ms = 0; ms < 12000; ms += 10) {
        oswrap_test_Advance1ms(10);
        session.resetMeterStatusIterator();
        uint32_t index = 9, interval = 0;
        bool due = false;
        while (session.popMeterStatus(index, interval, due) == 0) {
            EXPECT_EQ(index, 1u);
            EXPECT_EQ(interval, 100u);
            if (due) ++dueCount;
        }
    }
    // Due about every 100 ms for the 10 s after the start, then gone.
    EXPECT_GE(dueCount, 99u);
    EXPECT_LE(dueCount, 100u);
    session.resetMeterStatusIterator();
    uint32_t index = 0, interval = 0;
    bool due = true;
    EXPECT_EQ(session.popMeterStatus(index, interval, due), (int32_t)0x80000000);
    EXPECT_FALSE(due);
}

TEST_F(ScpSession, RepeatedStartKeepsASubscriptionAlive) {
    ASSERT_EQ(session.setMeterStart(0, 50), 0);
    ASSERT_EQ(session.setMeterStart(1, 50), 0);
    for (int i = 0; i < 5; ++i) {
        oswrap_test_Advance1ms(4000);
        ASSERT_EQ(session.setMeterStart(1, 50), 0);
    }
    session.resetMeterStatusIterator();
    uint32_t index = 0, interval = 0;
    bool due = false;
    ASSERT_EQ(session.popMeterStatus(index, interval, due), 0);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(session.popMeterStatus(index, interval, due), (int32_t)0x80000000);
    EXPECT_EQ(session.setMeterStop(0), 0);  // no subscription: still fine
    EXPECT_EQ(session.setMeterStop(2), (int32_t)0x80000005);
    EXPECT_EQ(session.setMeterStart(2, 50), (int32_t)0x80000005);
}
