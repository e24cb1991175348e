// The client's command and notification bases: request lines, decoding of
// incoming lines, answer words, read positions, combined results, and the
// parameter notifications.
#include <gtest/gtest.h>

#include <string>

#include "SCP/ScpClientCommand.h"
#include "SCP/ScpSessionData.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;
using scptest::streamText;

namespace {

// A get-shaped command: address, x and y out, a value in.
class ClientBaseGet : public ScpClientCommand {
public:
    // The append order is the order of the arguments on a raw line. The last element lacks
    // SCP_CLIENT_REQUEST, so makeCommand leaves it out, while decode still reads it as the fourth
    // argument.
    ClientBaseGet() {
        (void)m_command.set("get");
        (void)m_elements.append(&address, SCP_CLIENT_REQUEST | SCP_CLIENT_INCOMING | SCP_CLIENT_JSON);
        (void)m_elements.append(&x, SCP_CLIENT_REQUEST | SCP_CLIENT_INCOMING | SCP_CLIENT_JSON);
        (void)m_elements.append(&y, SCP_CLIENT_REQUEST | SCP_CLIENT_INCOMING | SCP_CLIENT_JSON);
        (void)m_elements.append(&param, SCP_CLIENT_INCOMING | SCP_CLIENT_JSON);
    }
    // The strings given to the elements are the keys of the JSON line; a raw line carries the
    // values alone and relies on their order.
    ScpElementAlNum address{"address"};
    ScpElementSubAddress x{"x"};
    ScpElementSubAddress y{"y"};
    ScpElementParameter param{"param"};
};

// Gives the same answers for every index and cell, so in an expected line the address and value
// come from here, and x and y from the call under test.
class ClientBaseModel : public ScpParameter {
public:
    int32_t getAddress(ScpString& text, uint32_t) override { return text.assignLatin1("TEST:Level"); }
    // The value is written even when failValue makes the call fail, so a caller has to look at the
    // result and not at the value.
    int32_t getValue(KVariant& value, uint8_t, uint32_t, uint32_t, uint32_t) override {
        value = 42;
        return failValue;
    }
    // Half the resolution makes the session's setting visible in the line: 1000 gives 500.
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, uint8_t, uint32_t, uint32_t, uint32_t) override {
        ratio = resolution / 2;
        return 0;
    }
    int32_t failValue = 0;
};

class ScpClientBases : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(out.initialize(0, 1000), 0); }
    ScpOutputStream out;
};

}  // namespace

TEST_F(ScpClientBases, RequestLineCarriesTheWordAndItsArgumentsOnly) {
    ClientBaseGet get;
    // No argument has been set yet. The request is refused before a byte is written, which the
    // count of 0 confirms.
    EXPECT_EQ(get.makeCommand(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), SCP_E_WRONG_FORMAT);
    EXPECT_EQ(out.count(), 0u);
    ASSERT_EQ(get.address.set("MIXER:Current/InCh/Fader/Level"), 0);
    ASSERT_EQ(get.x.set(0), 0);
    ASSERT_EQ(get.y.set(0), 0);
    EXPECT_EQ(get.makeCommand(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(streamText(out), "get MIXER:Current/InCh/Fader/Level 0 0\n");
    // The stream still holds the raw line from the call before. The expected text is the JSON line
    // alone, so makeCommand starts the stream over instead of appending.
    EXPECT_EQ(get.makeCommand(SCP_FORMAT_JSON, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(streamText(out),
              "{\"report\":\"\",\"command\":\"get\",\"address\":\"MIXER:Current/InCh/Fader/Level\",\"x\":0,\"y\":0}\n");
    // The raw line is 39 bytes long with its line feed, so a stream of 10 cannot hold it and the
    // call reports the clipping.
    ScpOutputStream small;
    ASSERT_EQ(small.initialize(0, 10), 0);
    EXPECT_EQ(get.makeCommand(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, small), SCP_E_CLIPPED);
}

TEST_F(ScpClientBases, AnswerWordsAndReadPositions) {
    // The answer word is matched whole and in either case: "okm" is RESULT_OKM, but "OKmore" is no
    // answer word and gets type 0. An empty line counts as an error answer. NOTIFY alone selects
    // the notification elements.
    struct Case {
        std::string line;
        ScpClientCommand::ScpResultId id;
        uint8_t type;
    } cases[] = {
        {"OK get a 0 0 1\n", ScpClientCommand::RESULT_OK, SCP_CLIENT_JSON},
        {"okm set a 0 0 1\n", ScpClientCommand::RESULT_OKM, SCP_CLIENT_JSON},
        {"OKmore set\n", ScpClientCommand::RESULT_NONE, 0},
        {"error set WrongFormat\n", ScpClientCommand::RESULT_ERROR, SCP_CLIENT_JSON},
        {"NOTIFY set a 0 0 1\n", ScpClientCommand::RESULT_NOTIFY, SCP_CLIENT_NOTIFY},
        {"\n", ScpClientCommand::RESULT_ERROR, SCP_CLIENT_JSON},
    };
    for (const Case& c : cases) {
        ScpDecoderRAW d;
        ASSERT_EQ(feed(d, c.line), 3) << c.line;
        EXPECT_EQ(ScpClientCommand::getResultId(d.getKeyTable(), d.getDataTable()), c.id) << c.line;
        EXPECT_EQ(ScpClientCommand::getElementType(d.getKeyTable(), d.getDataTable()), c.type) << c.line;
    }
    ScpDecoderRAW raw;
    ASSERT_EQ(feed(raw, "OK get a 0\n"), 3);
    // A raw line is read by position. "OK get a 0" has tokens 0 to 3, so position 4 fails and
    // leaves the index at 1, while position 3 moves it there. The key "x" plays no part.
    raw.getDataTable().setCurrentIndex(1);
    EXPECT_EQ(ScpClientCommand::moveReadSection(raw.getKeyTable(), "x", 4, raw.getDataTable()), (int32_t)0x80000002);
    EXPECT_EQ(raw.getDataTable().currentIndex(), 1u);
    EXPECT_EQ(ScpClientCommand::moveReadSection(raw.getKeyTable(), "x", 3, raw.getDataTable()), 0);
    EXPECT_EQ(raw.getDataTable().currentIndex(), 3u);
    ScpDecoderJSON json;
    ASSERT_EQ(feed(json, "{\"result\":\"OK\",\"command\":\"get\",\"address\":\"a\"}"), 3);
    EXPECT_EQ(ScpClientCommand::getResultId(json.getKeyTable(), json.getDataTable()), ScpClientCommand::RESULT_OK);
    json.getDataTable().setCurrentIndex(1);
    // A JSON line is read by key. A missing key is no error here: the call returns 0 and the index
    // stays where it was, unlike a raw position past the end.
    EXPECT_EQ(ScpClientCommand::moveReadSection(json.getKeyTable(), "nothere", 2, json.getDataTable()), 0);
    EXPECT_EQ(json.getDataTable().currentIndex(), 1u);
}

TEST_F(ScpClientBases, DecodeReadsIncomingElementsAndCombinesResults) {
    ClientBaseGet get;
    ScpDecoderRAW d;
    ASSERT_EQ(feed(d, "OK get TEST:Level 3 0 42\n"), 3);
    EXPECT_EQ(get.decode(d.getKeyTable(), d.getDataTable()), 0);
    EXPECT_TRUE(get.isOK(SCP_CLIENT_INCOMING));
    EXPECT_EQ(get.x.get(), 3);
    EXPECT_EQ(get.param.get().toInt32(), 42);
    // The same command object is decoded again, with y missing from the line. The address is kept
    // although the decode fails, and y no longer counts as set, so the 0 from the first line does
    // not linger.
    ScpDecoderRAW shortLine;
    ASSERT_EQ(feed(shortLine, "OK get TEST:Level 3\n"), 3);
    EXPECT_EQ(get.decode(shortLine.getKeyTable(), shortLine.getDataTable()), SCP_E_WRONG_FORMAT);
    EXPECT_TRUE(get.address.isSet());
    EXPECT_FALSE(get.y.isSet());
    // A candidate of 0 never replaces the current result, not even a positive one such as 1. An
    // error replaces 0, and between these two errors SCP_E_WRONG_FORMAT wins in either order.
    struct Case {
        int32_t current, candidate, combined;
    } cases[] = {
        {1, 0, 1},
        {0, SCP_E_UNKNOWN_ADDRESS, SCP_E_UNKNOWN_ADDRESS},
        {SCP_E_WRONG_FORMAT, SCP_E_UNKNOWN_ADDRESS, SCP_E_WRONG_FORMAT},
        {SCP_E_UNKNOWN_ADDRESS, SCP_E_WRONG_FORMAT, SCP_E_WRONG_FORMAT},
    };
    for (const Case& c : cases) EXPECT_EQ(get.overrideError(c.current, c.candidate), c.combined);
    ScpInfoReporter reporter;
    // ClientBaseGet overrides neither run nor notify, so the base's own refusal is what comes
    // back.
    EXPECT_EQ(get.run(0, reporter), SCP_E_INTERNAL);
    EXPECT_EQ(get.notify(0, reporter), SCP_E_INTERNAL);
}

TEST_F(ScpClientBases, ParameterNotificationsAreRequestShapedLines) {
    ClientBaseModel model;
    ScpSessionData session;
    ASSERT_EQ(session.setResolution(1000), 0);
    ScpClientNotificationSETN setn;
    EXPECT_EQ(setn.makeNotification(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), SCP_E_WRONG_FORMAT);
    // Index 0 is turned into its address by the model, cell 1, 2 is copied from the call, and the
    // ratio is 1000 / 2 = 500.
    ASSERT_EQ(setn.set(3, model, session, 0, 1, 2), 0);
    EXPECT_EQ(setn.makeNotification(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(streamText(out), "setn TEST:Level 1 2 500\n");
    ScpClientNotificationSET set;
    ASSERT_EQ(set.set(3, model, 0, 4, 0), 0);
    // A failing read keeps what the last fill left.
    model.failValue = SCP_E_UNKNOWN_ADDRESS;
    // The failed call asks for x 5, yet the line made afterwards still shows x 4. A refused fill
    // therefore leaves the earlier notification whole instead of mixing old and new arguments.
    EXPECT_EQ(set.set(3, model, 0, 5, 0), SCP_E_UNKNOWN_ADDRESS);
    EXPECT_EQ(set.makeNotification(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(streamText(out), "set TEST:Level 4 0 42\n");
    ScpClientNotificationSSRECALL_EX recall;
    ASSERT_EQ(recall.set("scene_a", 12), 0);
    EXPECT_EQ(recall.makeNotification(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(streamText(out), "ssrecall_ex scene_a 12\n");
}

// A reporter derived from these bases may override just the calls it cares about, since the
// inherited ones answer 0, which callers take as success.
TEST_F(ScpClientBases, BaseReportersAcceptEverything) {
    ScpDeviceReporter device;
    ScpMeterReporter meter;
    ScpString text(8, "test");
    ScpMeterAttrib attrib;
    const uint8_t values[2] = {1, 2};
    const int32_t results[] = {
        device.initialize(),
        device.reportDeviceInfo(0, text, text),
        device.reportDeviceStatus(0, text, text),
        device.changeDeviceMode(0, text),
        device.runEvent(0, text, text),
        device.onHeartbeat(0),
        device.setListItemNum(text, 1, 0, 0),
        device.setListItem(text, 0, KVariant(1)),
        meter.initialize(),
        meter.reportMeterStart(0, 1),
        meter.reportMeterStop(0, 1),
        meter.reportMeters(0, values, 2, 1),
        meter.reportAttrib(0, attrib, 1),
        meter.reportAddressNum(0, 3),
    };
    for (int32_t r : results) EXPECT_EQ(r, 0);
}
