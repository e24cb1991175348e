// The provisioning server's line and word rules and its commands, over a
// byte channel without a socket (the socket end to end is macbar_end_to_end).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "MacBarServer/macbar_Store.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "TMS/tests/tms_test_util.h"
#include "macbar_test_io.h"

using namespace MACBAR;

namespace {

// Fixture that runs a real server on an in-memory channel and a fresh folder. The server is
// declared after the channel and callback it gets by reference, so it is destroyed before them.
class MacBarServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->initialize();
        char pattern[] = "/tmp/macbarsrv-XXXXXX";
        // mkdtemp fills in the X characters in place, so the pattern has to be a writable array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        info->test_SetStaticDataPath(m_Root);
        // Product and sheet version decide how many addresses a write may ask for; this pair takes
        // 2, the count the command table uses.
        info->test_SetProductType(ORVANE::PRODUCT_RV8);
        info->test_SetSheetVersion("30");
        ASSERT_EQ(server.initialize(callback, io), 0);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
        // The product info is one shared instance that outlives the test, so its path must not
        // stay on the deleted folder.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStaticDataPath(".");
    }
    // Adds bytes, lets the server parse them once and returns what it wrote. parse() returns 0
    // even when the answer is NG, and "" means that nothing was answered.
    std::string feed(const std::string& bytes) {
        io.input += bytes;
        EXPECT_EQ(server.parse(), 0);
        return io.take();
    }
    std::string m_Root;
    macbartest::BufferIO io;
    macbartest::NoCallback callback;
    MacBarServer server;
    tmstest::LogCapture log;
};

TEST_F(MacBarServerTest, CommandsAnswerOneLineWithoutLineEnd) {
    // The rows share one server and one folder, so their order matters: MACADR GET is refused
    // until the WRITE 2 row has run and again after CLEAR 1.
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {
        {"proname get\n", "OK:RV8        END>"},
        {"PRONAME\n", "NG: END>"},
        {"ESERI GET\n", "NG: END>"},
        {"MACADR GET\n", "NG: END>"},
        {"MACADR WRITE 2 0200000012FF\n", "OK: END>"},
        {"MACADR WRITE 0 0200000012FF\n", "NG: END>"},
        {"MACADR WRITE x 0200000012FF\n", "NG: END>"},
        {"MACADR WRITE 2\n", "NG: END>"},
        {"macadr get ;x\n", "OK:0200000012FF END>"},
        {"MACADR CLEAR\n", "NG: END>"},
        {"MACADR CLEAR 1\n", "OK: END>"},
        {"MACADR GET\n", "NG: END>"},
        {"ESERI WRITE abcdefghij012345 extra\n", "OK: END>"},
        {"eseri get\n", "OK:ABCDEFGHIJ012345 END>"},
        {"ESERI WRITE\n", "NG: END>"},
        {"ESERI CLEAR\n", "OK: END>"},
        {"ESERI GET\n", "NG: END>"},
        {"HELLO\n", "NG: END>"},
        {"# MACADR CLEAR 1\n", ""},
        {"   \t \n", ""},
        {":x\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(feed(c.line), c.answer) << c.line;
    EXPECT_FALSE(std::filesystem::exists(m_Root + "/MACAddress.env"));
    // The log keeps the line as typed, so the serial appears in lower case although it is stored
    // in upper case. The clear line has two blanks before "from".
    EXPECT_EQ(log.count("MACADR WRITE 2 0200000012FF from 10.0.0.9:4000"), 1);
    EXPECT_EQ(log.count("MACADR CLEAR 1  from 10.0.0.9:4000"), 1);
    EXPECT_EQ(log.count("ESERI WRITE abcdefghij012345 extra from 10.0.0.9:4000"), 1);
}

TEST_F(MacBarServerTest, NineteenWordsRunAndTwentyAreRefused) {
    std::string words19 = "PRONAME GET", words20;
    // Two words are there already and the loop adds 17, which makes 19.
    for (int i = 2; i < 19; ++i) words19 += " w";
    words20 = words19 + " w";
    EXPECT_EQ(feed(words19 + "\n"), "OK:RV8        END>");
    EXPECT_EQ(feed(words20 + "\n"), "NG: END>");
    // Quoted blanks stay inside their word.
    EXPECT_EQ(feed("PRONAME \"GET x\"\n"), "NG: END>");
}

TEST_F(MacBarServerTest, LineEndsEditingAndLimits) {
    // CR LF is one end; an empty line does not stop the reading.
    EXPECT_EQ(feed("PRONAME GET\r\nMACADR CLEAR 1\r\n"), "OK:RV8        END>OK: END>");
    EXPECT_EQ(feed("PRONAME GET\r\rMACADR CLEAR 1\n\nPRONAME GET\n"), "OK:RV8        END>OK: END>OK:RV8        END>");
    // A command split anywhere waits for its end.
    EXPECT_EQ(feed("PRONA"), "");
    // Neither part has a line end yet, so nothing is answered.
    EXPECT_EQ(feed("ME G"), "");
    EXPECT_EQ(feed("ET\r"), "OK:RV8        END>");
    EXPECT_EQ(feed("\nPRONAME GET\n"), "OK:RV8        END>") << "the LF of the CR LF split off";
    // The backspace takes back the X, leaving GET.
    EXPECT_EQ(feed("PRONAME GEX\bT\n"), "OK:RV8        END>");
    // DEL removes the second T, and the two control characters add nothing to the word.
    EXPECT_EQ(feed("PRONAME GETT\x7f\x01\x1b\n"), "OK:RV8        END>");
    EXPECT_EQ(feed("\b\b\bPRONAME GET\n"), "OK:RV8        END>");
    // 80 characters are kept, the rest of the line is dropped.
    EXPECT_EQ(feed("PRONAME GET" + std::string(69, ' ') + "XYZ\n"), "OK:RV8        END>");
    // 7 + 72 = 79 characters come before GET, so just its G fits into the 80.
    EXPECT_EQ(feed("PRONAME" + std::string(72, ' ') + "GET\n"), "NG: END>");
}

TEST_F(MacBarServerTest, OutputSendsWhatTheChannelLeftAndTheNameIsCut) {
    io.chunk = 3;
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    // The padding is one blank shorter than for RV8, so both answers have the same length.
    EXPECT_EQ(feed("PRONAME GET\n"), "OK:RV8S       END>");
    EXPECT_EQ(server.output("%s", "abcdefghijk"), 0);
    EXPECT_EQ(io.take(), "abcdefghijk");
    // A call without words fails and writes nothing, whereas an unknown command is answered with
    // NG.
    EXPECT_EQ(server.runCommand(0, nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(io.take(), "");
}

TEST_F(MacBarServerTest, InitializeReportsAChannelThatFails) {
    macbartest::BufferIO broken;
    broken.failInitialize = true;
    MacBarServer other;
    EXPECT_EQ(other.initialize(callback, broken), (kerr_t)0x80000000);
    EXPECT_EQ(log.count("[E] MacBarServer::initialize - Cannot initialize 'Low-level I/O'!\n"), 1);
    // A server that was not initialized has no channel, so both entry points must fail.
    MacBarServer none;
    EXPECT_EQ(none.parse(), (kerr_t)0x80000000);
    EXPECT_EQ(none.run(), (kerr_t)0x80000000);
}

}  // namespace
