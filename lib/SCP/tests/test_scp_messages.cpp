/*
 * Follows whole messages in both directions. A decoder splits text into keys and values, receive
 * fills a command's elements from them and calls run, and makeReply writes the elements out again
 * as RAW or JSON. Notifications use the same kind of element list but go outward only, without a
 * run. The type bits given with each element decide in which direction it takes part, and a reply
 * is possible only after the command has run. Failures are checked for leaving no partial text in
 * the stream.
 */
#include <gtest/gtest.h>

#include <string>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpServerCommand.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;
using scptest::streamText;

namespace {

// A "set"-shaped word whose run answers what the test asks.
class MessagesSetCommand : public ScpServerCommand {
public:
    // The order of appending is the order of the arguments on a raw line. The first four elements
    // are read from the request and repeated in the reply (0x03); text has only the reply bit
    // (0x02), so a request without it is complete. The members already exist here, as their
    // initialisers run before this body.
    MessagesSetCommand() {
        (void)m_command.set("set");
        (void)m_elements.append(&address, 0x03);
        (void)m_elements.append(&x, 0x03);
        (void)m_elements.append(&y, 0x03);
        (void)m_elements.append(&param, 0x03);
        (void)m_elements.append(&text, 0x02);
    }
    // Fills the reply's text, which the request does not supply. The returned answer comes back
    // from receive, and the counter shows whether the command got this far.
    int32_t run(uint8_t, ScpInfoAccessor&) override {
        ++runs;
        (void)text.set("-10.00");
        return answer;
    }
    ScpElementAlNum address{"address"};
    ScpElementInteger x{"x"};
    ScpElementInteger y{"y"};
    ScpElementParameter param{"param"};
    ScpElementString text{"text"};
    int32_t answer = 0;
    int runs = 0;
};

class MessagesNotification : public ScpServerNotification {
public:
    MessagesNotification() {
        (void)m_command.set("set");
        (void)m_elements.append(&address, 0x04);
        (void)m_elements.append(&x, 0x04);
    }
    // Both elements carry the bit 0x04, which marks them as part of a notification instead of a
    // request or reply.
    ScpElementAlNum address{"address"};
    ScpElementSubAddress x{"x"};
};

class ScpMessages : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(out.initialize(0, 1000), 0); }
    // Decodes one message and runs the command on it.
    int32_t receive(ScpAbstractDecoder& d, const std::string& message, ScpServerCommand& c) {
        // Stops short of nothing but a complete message: 3 means the decoder has one ready, and
        // its tables are read right after.
        EXPECT_EQ(feed(d, message), 3) << message;
        ScpInfoAccessor accessor;
        return c.receive(0, d.getKeyTable(), d.getDataTable(), accessor);
    }
    ScpOutputStream out;
};

}  // namespace

TEST_F(ScpMessages, ErrorMessagesInBothForms) {
    struct Case {
        ScpFormat format;
        int32_t id;
        const char* word;
        std::string bytes;
    } cases[] = {
        {SCP_FORMAT_RAW, (int32_t)0x80000001, nullptr, "ERROR unknown UnknownCommand\n"},
        {SCP_FORMAT_JSON, (int32_t)0x80000001, nullptr,
         "{\"report\":\"ERROR\",\"command\":\"unknown\",\"errorid\":\"UnknownCommand\"}\n"},
        {SCP_FORMAT_RAW, (int32_t)0x80000020, "get", "ERROR get InternalError\n"},
        {SCP_FORMAT_RAW, (int32_t)0x80000007, "unknown", "ERROR unknown TooLongCommand\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScpServerError::makeError(c.format, SCP_ENCODING_ASCII, out, c.id, c.word), 0);
        EXPECT_EQ(streamText(out), c.bytes);
    }
    out.clear();
    // A non-negative id is no error and is refused without output; the stream was cleared just
    // before so that the zero count proves it.
    EXPECT_EQ(ScpServerError::makeError(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, out, 3, "get"), (int32_t)0x80000000);
    EXPECT_EQ(out.count(), 0u);
    ScpOutputStream tiny;
    // Ten bytes cannot hold the message. The stream must end up empty, since a piece of a line
    // would run into whatever is sent next.
    ASSERT_EQ(tiny.initialize(0, 10), 0);
    EXPECT_EQ(ScpServerError::makeError(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, tiny, (int32_t)0x80000001, nullptr),
              (int32_t)0x80000000);
    EXPECT_EQ(tiny.count(), 0u);
}

TEST_F(ScpMessages, RawSetRepliesOkOrOkm) {
    ScpDecoderRAW d;
    MessagesSetCommand set;
    set.answer = 1;
    // The 1 that run returns comes back through receive and, passed to makeReply, selects OKm; 0
    // selects OK and 3 is refused. The same filled elements can be written repeatedly, here in
    // both forms.
    ASSERT_EQ(receive(d, "set MIXER:Current/InCh/Fader/Level 0 0 -1000\n", set), 1);
    ASSERT_EQ(set.makeReply(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, out, 1), 0);
    EXPECT_EQ(streamText(out), "OKm set MIXER:Current/InCh/Fader/Level 0 0 -1000 \"-10.00\"\n");
    ASSERT_EQ(set.makeReply(SCP_FORMAT_JSON, SCP_ENCODING_ASCII, out, 0), 0);
    EXPECT_EQ(streamText(out),
              "{\"report\":\"OK\",\"command\":\"set\",\"address\":\"MIXER:Current/InCh/Fader/Level\",\"x\":0,"
              "\"y\":0,\"param\":-1000,\"text\":\"-10.00\"}\n");
    EXPECT_EQ(set.makeReply(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, out, 3), (int32_t)0x80000003);
    ScpOutputStream tiny;
    ASSERT_EQ(tiny.initialize(0, 20), 0);
    // A reply that outgrows the stream has a code of its own and leaves nothing behind.
    EXPECT_EQ(set.makeReply(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, tiny, 0), (int32_t)0x8000000D);
    EXPECT_EQ(tiny.count(), 0u);
}

TEST_F(ScpMessages, MissingOrBadArgumentsAreWrongFormatWithoutRun) {
    // In turn: the last argument is missing, y is not a number, and there are no arguments. Each
    // must be caught before run, so that a command does not act on half its input.
    const char* lines[] = {"set MIXER:Current/InCh/Fader/Level 0 0\n", "set a 0 zero 5\n", "set\n"};
    for (const char* line : lines) {
        ScpDecoderRAW d;
        MessagesSetCommand set;
        EXPECT_EQ(receive(d, line, set), (int32_t)0x80000003) << line;
        EXPECT_EQ(set.runs, 0) << line;
        // A command that did not run has no reply.
        EXPECT_EQ(set.makeReply(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, out, 0), (int32_t)0x80000003);
    }
}

TEST_F(ScpMessages, JsonNamesArgumentsByExactKey) {
    {
        ScpDecoderJSON d;
        MessagesSetCommand set;
        // JSON arguments are found by key, so their order is free: y comes before x here and each
        // still gets its own value.
        ASSERT_EQ(receive(d, "{\"param\":5,\"y\":1,\"command\":\"set\",\"x\":2,\"address\":\"A\"}", set), 0);
        EXPECT_EQ(set.x.get(), 2);
        EXPECT_EQ(set.y.get(), 1);
        EXPECT_EQ(set.param.get().toInt32(), 5);
        EXPECT_EQ(scptest::text(set.address.get()), "A");
    }
    {
        // "xx" is not "x": the missing key leaves x unset.
        ScpDecoderJSON d;
        MessagesSetCommand set;
        EXPECT_EQ(receive(d, "{\"command\":\"set\",\"address\":\"A\",\"xx\":7,\"y\":0,\"param\":1}", set),
                  (int32_t)0x80000003);
        EXPECT_EQ(set.runs, 0);
        EXPECT_FALSE(set.x.isSet());
    }
    {
        // An array value keeps the keys after it on their own values.
        ScpDecoderJSON d;
        MessagesSetCommand set;
        // The array holds two values under one key. Counting them as separate entries would shift
        // the pairing, and x would no longer read 3.
        ASSERT_EQ(receive(d, "{\"command\":\"set\",\"list\":[1,2],\"address\":\"A\",\"x\":3,\"y\":4,\"param\":5}",
                          set),
                  0);
        EXPECT_EQ(set.x.get(), 3);
        EXPECT_EQ(set.param.get().toInt32(), 5);
    }
}

TEST_F(ScpMessages, NotificationsAndOverride) {
    MessagesNotification n;
    // The elements have no values yet, so there is nothing to announce and the call is refused.
    EXPECT_EQ(n.makeNotification(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, out), (int32_t)0x80000003);
    (void)n.address.set("TEST:Level");
    n.x.setOriginMode(SCP_ORIGIN_ONE);
    // With origin one, the stored index 2 is written as 3 in both forms.
    n.x.set(2);
    ASSERT_EQ(n.makeNotification(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, out), 0);
    EXPECT_EQ(streamText(out), "NOTIFY set TEST:Level 3\n");
    ASSERT_EQ(n.makeNotification(SCP_FORMAT_JSON, SCP_ENCODING_ASCII, out), 0);
    EXPECT_EQ(streamText(out), "{\"report\":\"NOTIFY\",\"command\":\"set\",\"address\":\"TEST:Level\",\"x\":3}\n");

    // An error wins over a success from either side, and of two successes the larger stays, so 1
    // survives a later 0. For two different errors the row shows 0x80000005 giving way to
    // 0x80000003; it does not settle whether position or value decides.
    struct Case {
        int32_t current, candidate, result;
    } cases[] = {{(int32_t)0x80000005, (int32_t)0x80000003, (int32_t)0x80000003},
                 {1, 0, 1},
                 {(int32_t)0x80000003, 2, (int32_t)0x80000003},
                 {0, (int32_t)0x80000005, (int32_t)0x80000005},
                 {(int32_t)0x80000003, (int32_t)0x80000003, (int32_t)0x80000003},
                 {0, 2, 2}};
    for (const Case& c : cases) EXPECT_EQ(ScpServerCommand::overrideError(c.current, c.candidate), c.result);
}

TEST_F(ScpMessages, MoveReadSectionBounds) {
    ScpDecoderRAW d;
    ASSERT_EQ(feed(d, "a b\n"), 3);
    ScpUnicodeStringTable noKeys;
    // With an empty key table the argument is found by its position. The line has tokens 0 and 1,
    // so index 1 moves the read position there, while 2 and 64 are out of range and refused.
    EXPECT_EQ(ScpServerCommand::moveReadSection(noKeys, "x", 1, d.getDataTable()), 0);
    EXPECT_EQ(d.getDataTable().currentIndex(), 1u);
    EXPECT_EQ(ScpServerCommand::moveReadSection(noKeys, "x", 2, d.getDataTable()), (int32_t)0x80000002);
    EXPECT_EQ(ScpServerCommand::moveReadSection(noKeys, "x", 64, d.getDataTable()), (int32_t)0x80000002);
}
