/*
 * Drives a DebugConsole through FakeChannel: typed bytes go in, and the reply text, the current
 * module and the words a module received are checked. The fixture Console attaches a new console
 * to a table of three modules for each of its tests. Thread and Scene store their words through
 * record in file-wide variables, which a test reads once the line has run. Replies include the
 * echo of what was typed, so the expected texts begin with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbgc/console/DebugConsole.h"
#include "dbgc/console/tests/fake_channel.h"

using DBGC::DebugConsole;
using DBGC::StringElement;
using dbgctest::FakeChannel;

namespace {

std::vector<std::string> gArgs;
unsigned int gArgc = 0;
bool gLastAbsent = false;

// Copies the words, because a StringElement owns no text. It also reads argv[argc], so the console
// must supply one element beyond the count, and that one is expected to be absent.
void record(unsigned int argc, const StringElement* argv) {
    gArgs.clear();
    gArgc = argc;
    for (unsigned int i = 0; i < argc; ++i) gArgs.push_back(argv[i].c_str());
    gLastAbsent = argv[argc].c_str() == nullptr;
}

kerr_t threadModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    record(argc, argv);
    // Typing "Thread" alone is expected to answer with just the prompt, so this failure would
    // surface as an error line if switching ran the module without words.
    if (argc == 0) return (kerr_t)0x80000000;
    if (argv[0] == "tlist") {
        c.output("  [ ThreadName ] [TaskID] [LogSize] [ElapseCount] [Status]\n");
        return 0;
    }
    if (argv[0] == "tlog") return (kerr_t)0x80000000;
    return 0;
}

kerr_t sceneModule(DebugConsole&, unsigned int argc, const StringElement* argv) {
    record(argc, argv);
    return 0;
}

// currentModule returns an index into this table, with Top at 0. The count of 3 given to
// initialize must follow the number of entries.
const DBGC::DBG_MODULE_INFO kTable[] = {
    {"Top", DBGC::dbgTopModule, "top"},
    {"Thread", threadModule, "threads"},
    {"Scene", sceneModule, "scenes"},
};

class Console : public ::testing::Test {
protected:
    void SetUp() override {
        gArgs.clear();
        gArgc = 0;
        ASSERT_EQ(0, console.initialize(owner, channel, kTable, 3));
        // The banner goes out during initialize; dropping it here lets the first reply of a test
        // start with its own echo.
        channel.take();
    }
    // Types a line ended by CR and returns all that was sent back.
    std::string line(const std::string& text) {
        channel.type(text + "\r");
        return channel.take();
    }

    // Owner and channel are declared before the console and so are destroyed after it. The console
    // is given both by reference, and a test may end with it still attached.
    dbgctest::NullOwner owner;
    FakeChannel channel;
    DebugConsole console;
};

TEST(DebugConsoleAttach, BannerAndPromptOnPrepareAndRefusedArguments) {
    dbgctest::NullOwner owner;
    FakeChannel channel;
    DebugConsole console;
    // These refused calls meet a console without a channel. The initialize that follows on the
    // same object shows that they leave it usable.
    EXPECT_LT(console.initialize(owner, channel, kTable, 0), 0);
    EXPECT_LT(console.initialize(owner, channel, nullptr, 3), 0);
    EXPECT_LT(console.output("x"), 0);
    EXPECT_LT(console.run(), 0);
    EXPECT_LT(console.finalize(), 0);
    ASSERT_EQ(0, console.initialize(owner, channel, kTable, 3));
    const std::string banner = channel.take();
    EXPECT_EQ(0u, banner.find("\n== VELMOR RV8 Debug Monitor\n==\n== Boot Loader Version : \n"));
    EXPECT_NE(std::string::npos, banner.find("== [?]  Help Display\n\nTop>"));
    FakeChannel other;
    EXPECT_LT(console.initialize(owner, other, kTable, 3), 0) << "already attached";
    EXPECT_EQ(0, console.finalize());
    EXPECT_EQ(1, channel.finalizeCalls);

    FakeChannel failing;
    failing.failInitialize = true;
    EXPECT_LT(console.initialize(owner, failing, kTable, 3), 0);
    EXPECT_TRUE(console.isAttached()) << "a failed channel stays attached until finalize";
    EXPECT_EQ(0, console.finalize());
}

TEST_F(Console, ModuleSwitchingAndAbsolutePaths) {
    // The rows share one console and run in order, so each starts in the module the row before it
    // left. A plain module name switches and ignores the rest of the line: "thread tlist" prints
    // no list. With a slash, "/thread tlist" runs the command and stays in Top. An error line
    // repeats the module name as typed, hence THREAD.
    struct Case {
        const char* typed;
        const char* reply;  // after the echoed line and CR LF
        const char* module;
    } cases[] = {
        {"Thread", "Thread>", "Thread"},
        {"..", "Top>", "Top"},
        {"thread tlist", "Thread>", "Thread"},
        {"..", "Top>", "Top"},
        {"/thread tlist", "  [ ThreadName ] [TaskID] [LogSize] [ElapseCount] [Status]\nTop>", "Top"},
        {"/nosuchmodule x", "Error: command not found!\nTop>", "Top"},
        {"/", "Top>", "Top"},
        {"scene ; comment", "Scene>", "Scene"},
        {"; thread", "Scene>", "Scene"},
        {"restart", "Top>", "Top"},
        {"Thread", "Thread>", "Thread"},
        {"tlog DebugConsole 5 2", "Error: Module=Thread, ResultCode=-2147483648(0x80000000)\nThread>", "Thread"},
        {"/THREAD tlog", "Error: Module=THREAD, ResultCode=-2147483648(0x80000000)\nThread>", "Thread"},
        {"log extra", "Error: argument\nThread>", "Thread"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.typed) + "\r\n" + c.reply, line(c.typed)) << c.typed;
        EXPECT_STREQ(c.module, kTable[console.currentModule()].name) << c.typed;
    }
}

TEST_F(Console, WordSplittingQuotesAndLimits) {
    line("Scene");
    // The empty quoted word is dropped, so four words arrive rather than five.
    line("store 1 \"my title\" \"\" x");
    EXPECT_EQ((std::vector<std::string>{"store", "1", "my title", "x"}), gArgs);
    EXPECT_TRUE(gLastAbsent);
    // Everything from the quoted # onwards is lost, the later b included.
    line("a \"#quoted\" b");
    EXPECT_EQ((std::vector<std::string>{"a"}), gArgs);
    line("/thread   a  b");  // a typed tab never reaches the line
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), gArgs);

    std::string words19, words20;
    for (int i = 0; i < 19; ++i) words19 += "w ";
    words20 = words19 + "w";
    gArgs.clear();
    line(words19);
    EXPECT_EQ(19u, gArgc);
    gArgs.clear();
    // Cleared so that a count of 0 after the refused line of twenty words shows that the module
    // was not called.
    gArgc = 0;
    EXPECT_EQ(words20 + "\r\nError: too many parameters\nScene>", line(words20));
    EXPECT_EQ(0u, gArgc);
}

TEST_F(Console, LineEditing) {
    // The 81st character is echoed and dropped; backspace then removes the 80th.
    const std::string eighty(80, 'a');
    channel.type(eighty + "b");
    EXPECT_EQ(eighty + "b", channel.take());
    EXPECT_EQ(eighty, console.line());
    channel.type("\x7f");
    EXPECT_EQ("\b \b", channel.take());
    EXPECT_EQ(std::string(79, 'a'), console.line());
    // Sends the CR that ends the 79 characters still waiting, so the next checks begin with an
    // empty line.
    line("");
    // Backspace on an empty line echoes nothing; control bytes echo but are dropped.
    channel.type("\b\x01x\x08\x08");
    // Of the three backspaces only the second finds a character, and erases the x. The first and
    // the last meet an empty line, since \x01 was echoed but not stored.
    EXPECT_EQ("\x01x\b \b", channel.take());
    EXPECT_EQ("", console.line());
    // CR LF: the line runs at CR, the LF ends an empty line and prints one more prompt.
    channel.type("Thread\r\n");
    EXPECT_EQ("Thread\r\nThread>\nThread>", channel.take());
}

TEST_F(Console, HistoryRecall) {
    EXPECT_EQ("!!\r\nTop>", line("!!")) << "nothing run yet recalls an empty line";
    line("Thread");
    line("tlist");
    // Recall puts the last line back for editing without running it. The empty line sent
    // afterwards adds just the CR that runs it, so that reply starts with CR LF and does not echo
    // tlist again.
    EXPECT_EQ("!!\r\nThread>tlist", line("!!"));
    EXPECT_EQ("tlist", console.line());
    EXPECT_EQ("\r\n  [ ThreadName ] [TaskID] [LogSize] [ElapseCount] [Status]\nThread>", line(""));
}

// A new client starts with an empty history: "!!" does not give it what the
// client before typed, nor a half-typed line.
TEST_F(Console, NewClientStartsWithAnEmptyHistory) {
    line("Thread");
    line("secret-password");
    channel.type("half");
    // Calling the hook by hand plays a new client on a channel that stays attached. History and
    // the half-typed line go, but the current module stays, as the Thread prompt below shows.
    console.onLowIOPrepared(channel);
    channel.take();
    EXPECT_EQ("", console.line());
    EXPECT_EQ("!!\r\nThread>", line("!!"));
    EXPECT_EQ(std::string::npos, channel.take().find("secret"));
}

TEST_F(Console, TopHelpListsEveryModuleAndOutputCutsLongTexts) {
    const std::string help = line("?");
    EXPECT_NE(std::string::npos, help.find("Top Command help -----------------\n"));
    EXPECT_NE(std::string::npos, help.find("Thread      threads\n"));
    EXPECT_NE(std::string::npos, help.find("Scene       scenes\n\nTop>"));
    // In Top an unknown word gets the prompt alone, unlike an unknown module after a slash, which
    // gets an error.
    EXPECT_EQ("x\r\nTop>", line("x"));

    // With 7 bytes taken at a time, the 255 characters need at least 37 sends: 36 of 7 and one of
    // 3.
    channel.takeLimit = 7;
    const std::string longText(300, 'z');
    EXPECT_EQ(0, console.output("%s", longText.c_str()));
    EXPECT_EQ(std::string(255, 'z'), channel.take()) << "cut at 255 and sent in pieces";
}

TEST_F(Console, WakeupGoesToTheOwner) {
    console.onLowIOWakeup(channel);
    EXPECT_EQ(1, owner.wakeups);
    EXPECT_EQ(0, console.finalize());
    // The index can still be read after finalize and is 0, the entry Top.
    EXPECT_EQ(0u, console.currentModule());
}

}  // namespace
