// The recorder, console-link and parameter-store modules on a console over a
// fake channel: the recorder host of this build fails every request, no
// "Sync" thread or facade registry exists, so the rows answer as absent.
#include <gtest/gtest.h>

#include <string>

#include "dbgc/config/dbgc_MmsWords.h"
#include "dbgc/config/dbgc_modules.h"
#include "dbgc/console/tests/fake_channel.h"
#include "dbgc/dbgc_output.h"

namespace {

// The code 0x80000000 is printed twice, in hex and as a signed 32-bit number, where the top bit
// alone makes -2147483648.
const char* const kError = "Error: Module=%s, ResultCode=-2147483648(0x80000000)\n";

std::string errorLine(const char* module) {
    char text[128];
    snprintf(text, sizeof text, kError, module);
    return text;
}

class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertion stops a case whose console did not come up. What starting it printed is
        // then taken off the channel, so the first run() sees only its own line's output.
        ASSERT_EQ(0, console.initialize(owner, channel, DBGC::gDebugModuleTable, DBGC::getDebugModuleTableSize()));
        channel.take();
    }
    // What the line printed after its echo, without the prompt.
    std::string run(const std::string& text) {
        channel.type(text + "\r");
        std::string out = channel.take();
        const std::string echo = text + "\r\n";
        // The echo goes only where it stands whole at the start, and the output is cut at the last
        // prompt. What is left is the module's own text, so a command that succeeds quietly gives
        // "".
        if (out.compare(0, echo.size(), echo) == 0) out.erase(0, echo.size());
        const size_t prompt = out.rfind("Top>");
        if (prompt != std::string::npos) out.erase(prompt);
        return out;
    }
    // The console is given references to the owner and the channel. Members are destroyed in
    // reverse order, so declaring it last makes it go while both still exist.
    dbgctest::NullOwner owner;
    dbgctest::FakeChannel channel;
    DBGC::DebugConsole console;
};

TEST_F(Modules, RecorderRowsReportTheAbsentHost) {
    struct Case {
        const char* line;
        std::string printed;
    } cases[] = {
        {"/RecPlay ls", "[dbg] requestGetFileList failed\n" + errorLine("RecPlay")},
        {"/RecPlay pos 1500", "[dbg] requestSetPlayPosition 1500 failed\n" + errorLine("RecPlay")},
        {"/RecPlay play song.wav 0", "[dbg] requestPlay failed\n" + errorLine("RecPlay")},
        {"/RecPlay set_mode test", errorLine("RecPlay")},
        {"/RecPlay dbg_get overrun extra", "[dbg] unknown command\n" + errorLine("RecPlay")},
        {"/RecPlay dbg_get sideways", "[dbg] invalid parameter\n" + errorLine("RecPlay")},
        {"/RecPlay get_failure_flag", "[dbg] getFailureFlag 0x0\n" + errorLine("RecPlay")},
        {"/RecPlay rm", errorLine("RecPlay")},
        // The absent host's data model is an empty one: no version known yet.
        {"/RecPlay version", "\nBoot : V?.???\nProg : V?.???\n"},
    };
    // The whole output is compared, so one line too many fails a row. Rows without the error line,
    // such as the version row, also assert that the command succeeded.
    for (const Case& c : cases) EXPECT_EQ(c.printed, run(c.line)) << c.line;
    const std::string help = run("/RecPlay help");
    EXPECT_EQ(0u, help.find("format xxx          : \n"));
    EXPECT_NE(std::string::npos, help.find("userflag xxx flag   : xxx = short_name, flag=uint32_t\n"));
}

TEST_F(Modules, ConsoleLinkRowsThatSendNothing) {
    struct Case {
        const char* line;
        std::string printed;
    } cases[] = {
        {"/Sync setinterface 0", ""},            // out of range: nothing sent, success
        {"/Sync setinterface 9999", ""},
        {"/Sync connect Console1 up", errorLine("Sync")},  // no such direction
        {"/Sync connect Console1", errorLine("Sync")},
        {"/Sync libsync", errorLine("Sync")},
        {"/Sync frobnicate", errorLine("Sync")},
    };
    // An empty expectation means that the command reported success, not merely that it was quiet,
    // since a failing row would print the error line.
    for (const Case& c : cases) EXPECT_EQ(c.printed, run(c.line)) << c.line;
    EXPECT_NE(std::string::npos, run("/Sync help").find("[sw]=\"on\" or \"off\"\n"));
}

// A word is a path, a colon and up to five indexes. In the last row 99999999999 is above 32 bits
// and must stop at 0xFFFFFFFF; wrapping round would give 1215752191.
TEST(MmsWords, AddressWords) {
    struct Case {
        const char* word;
        const char* path;
        unsigned int count;
        unsigned int first;
    } cases[] = {
        {"InputChannel/PEQ/Bank/Band/Gain:40,0,1,3,0", "InputChannel/PEQ/Bank/Band/Gain", 5, 40},
        {"Addr:0", "Addr", 1, 0},
        {"Addr:7 x 9", "Addr", 2, 7},
        {"Addr:", "Addr", 0, 0},
        {"Addr", "Addr", 0, 0},
        {"Addr:1,2,3,4,5,6", "Addr", 0, 0},  // a sixth index: none used
        {"Addr:99999999999", "Addr", 1, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        DBGC::MmsAddressWord a;
        DBGC::parseMmsAddressWord(c.word, a);
        EXPECT_STREQ(c.path, a.path) << c.word;
        EXPECT_EQ(c.count, a.count) << c.word;
        // The first index is compared even where the count is 0, so a word with no usable index
        // must leave 0 there: "Addr:1,2,3,4,5,6" gives 0, not the 1 it begins with.
        EXPECT_EQ(c.first, a.indexes[0]) << c.word;
    }
    const std::string longPath(200, 'x');
    DBGC::MmsAddressWord a;
    DBGC::parseMmsAddressWord(longPath.c_str(), a);
    // A path of 200 characters is cut to 120 and must still end in a terminator, because the
    // string is built from it without a length.
    EXPECT_EQ(120u, std::string(a.path).size());
}

TEST(MmsWords, OptionLettersTakeTheFollowingWordsInOrder) {
    const char* const set[] = {"-Fad", "mixing", "Addr:0", "-5", "rest"};
    // One object serves all three parses, so each parse must replace the results of the one
    // before: 'a' first holds "Addr:0" and then "InputChannel/PEQ/Bank".
    DBGC::MmsOptionWords o;
    DBGC::parseMmsOptionWords(5, set, nullptr, o);
    EXPECT_STREQ("mixing", DBGC::mmsOption(o, 'F'));
    EXPECT_STREQ("Addr:0", DBGC::mmsOption(o, 'a'));
    EXPECT_STREQ("-5", DBGC::mmsOption(o, 'd')) << "a value may begin with a minus";
    // The option word and its three values make four; "rest" belongs to no letter and is left for
    // the caller.
    EXPECT_EQ(4u, o.consumed);

    const char* const prm[] = {"-ar", "InputChannel/PEQ/Bank"};
    // The function names the letters that take a value. With a null pointer, as above, each of the
    // letters took the next word.
    DBGC::parseMmsOptionWords(2, prm, [](char l) { return l == 'a' || l == 'F'; }, o);
    EXPECT_STREQ("InputChannel/PEQ/Bank", DBGC::mmsOption(o, 'a'));
    EXPECT_TRUE(DBGC::hasMmsOption(o, 'r'));
    // A letter without a value is present but has a null value, so a null from mmsOption alone
    // does not show that the letter is missing.
    EXPECT_EQ(nullptr, DBGC::mmsOption(o, 'r'));

    const char* const many[] = {"-abcdefghijk"};
    DBGC::parseMmsOptionWords(1, many, nullptr, o);
    // The word holds eleven letters, a to k, and only eight are counted.
    EXPECT_EQ(8u, o.count);
}

TEST_F(Modules, MmsWithoutARegistryAnswersWithoutAFacade) {
    // Its own texts go to the process-wide debug output, not to this console.
    EXPECT_EQ(errorLine("Mms"), run("/Mms get Foo"));
    EXPECT_EQ(errorLine("Mms"), run("/Mms import -a X"));
    EXPECT_EQ(errorLine("Mms"), run("/Mms set"));
    EXPECT_EQ("", run("/Mms facade"));
    EXPECT_EQ("", run("/Mms get ?"));
    // An unknown word is a success for this module, unlike for RecPlay and Sync, where it gives
    // the error line.
    EXPECT_EQ("", run("/Mms nosuch"));
}

}  // namespace
