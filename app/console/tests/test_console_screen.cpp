// The program in its console role as a user starts it, in a network
// namespace of its own: its screen at start; the service threads the
// switches start, each over its emulated board, answering a request of its
// own and stopping with the program; the register bus's trace of writes;
// the self-diagnosis run through the diagnosis console, its screens and its
// provisioning server.
#include <arpa/inet.h>
#include <netinet/in.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console_process.h"
#include "klib/tests/output_folder.h"

using namespace onlinetest;

namespace {

const char kScreenInside[] = "RV8_CONSOLE_SCREEN_INSIDE";
const char kNoImage[] = "[W] StyleCollection::getImage - no image";

// Width and height of a PNG file from its header; 0 x 0 when it is none.
std::pair<unsigned, unsigned> pngSize(const std::string& path) {
    const std::string bytes = readAll(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        return (unsigned)(unsigned char)bytes[at] << 24 | (unsigned)(unsigned char)bytes[at + 1] << 16 |
               (unsigned)(unsigned char)bytes[at + 2] << 8 | (unsigned)(unsigned char)bytes[at + 3];
    };
    return {be32(16), be32(20)};
}

// The threads the switches start (the stand-in DSP with the FPGA's), and
// the provisioning server the diagnosis thread starts in self-diagnosis.
const char* const kServiceThreads[] = {"HUI", "MIDI", "FPGA", "DSP", "Dante", "RecPlay", "Diag"};

// A line client of the diagnosis console (TCP 50001 on the loopback).
class DiagConsoleClient {
public:
    ~DiagConsoleClient() {
        if (m_fd >= 0) close(m_fd);
    }
    bool connect() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(50001);
        (void)inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    // A command as typed, its line ended by a carriage return.
    bool type(const std::string& command) {
        const std::string l = command + "\r";
        return ::send(m_fd, l.data(), l.size(), MSG_NOSIGNAL) == (ssize_t)l.size();
    }
    // Waits at most ms for text to have come; everything so far in seen().
    bool waitFor(const std::string& text, int ms) {
        return waitUntil([&] { return m_Seen.find(text) != std::string::npos; }, ms, [&] { take(); });
    }
    const std::string& seen() const { return m_Seen; }

private:
    void take() {
        pollfd p{m_fd, POLLIN, 0};
        while (poll(&p, 1, 0) == 1) {
            char b[1024];
            const ssize_t n = recv(m_fd, b, sizeof b, 0);
            if (n <= 0) return;
            m_Seen.append(b, (size_t)n);
        }
    }
    int m_fd = -1;
    std::string m_Seen;
};

// Where a picture of the screen is kept for a look after the run.
std::string picture(const char* name) {
    return klibtest::runOutputFolder(RV8_TEST_OUTPUT_DIR) + "/" + name + ".png";
}

// The lines of the output that name a register write, and whether each is
// exactly the trace line of one write.
std::vector<std::string> registerWriteLines(const std::string& log, bool& wellFormed) {
    static const std::regex kTrace("write regAddress:0x[0-9a-f]{4} regData:0x[0-9a-f]{4}");
    std::vector<std::string> lines;
    wellFormed = true;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find("regAddress") == std::string::npos) continue;
        lines.push_back(line);
        wellFormed = wellFormed && std::regex_match(line, kTrace);
    }
    return lines;
}

bool closedCleanly(const std::string& log, const char* thread) {
    return log.find(std::string("AbstractThread[") + thread + "] - onChangeStatus(CLOSED)") != std::string::npos;
}

void startScreen() {
    ConsoleProcess console;
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    EXPECT_EQ(console.ask("views"), "OK View_Overview View_ToolBar View_SystemMessage");
    const std::string png = picture("console_home");
    EXPECT_EQ(console.ask("grab " + png), "OK 800x480");
    EXPECT_EQ(pngSize(png), std::make_pair(800u, 480u));
    // Switched off, none of the service threads runs.
    for (const char* name : kServiceThreads) EXPECT_EQ(console.ask(std::string("thread ") + name), "ERR no such thread") << name;
    EXPECT_EQ(console.ask("thread MacBarServer"), "ERR no such thread");
    EXPECT_EQ(console.ask("thread GUIBridge"), "OK running");
    EXPECT_EQ(console.stop(), 0) << console.log();
    EXPECT_EQ(console.log().find(kNoImage), std::string::npos) << console.log();
    bool wellFormed = false;
    EXPECT_TRUE(registerWriteLines(console.log(), wellFormed).empty()) << "no register bus without UseFPGA";
}

void servicesSide() {
    ConsoleProcess console;
    for (const char* on : {"UseHUI = 1", "UseMIDI = 1", "UseFPGA = 1", "UseDante = 1", "UseRecPlay = 1", "UseDiag = 1"})
        console.addSetting(on);
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(console.waitReady()) << console.log();
    for (const char* name : kServiceThreads) EXPECT_EQ(console.ask(std::string("thread ") + name), "OK running") << name;

    // What each answers. The panel: the emulated board found at start.
    EXPECT_EQ(console.sysinfo("PanelState/PNFD"), "2");
    // The stand-in DSP: ready for the FPGA's clock changes.
    EXPECT_EQ(console.sysinfo("DSPState"), "2");
    // The recorder page has its host's list to show.
    ASSERT_EQ(console.ask("tap View_ToolBar Recorder"), "OK");
    EXPECT_TRUE(waitUntil([&] { return console.ask("views").find("View_ServiceRecorder") != std::string::npos; }, 10000))
        << console.ask("views");
    EXPECT_EQ(console.ask("grab " + picture("console_recorder")), "OK 800x480");

    DiagConsoleClient diag;
    ASSERT_TRUE(diag.connect());
    ASSERT_TRUE(diag.waitFor("####--- RV8/8S Diagnostics ---###", 5000)) << diag.seen();
    ASSERT_TRUE(diag.type("DIAG_START"));
    ASSERT_TRUE(waitUntil([&] { return console.sysinfo("RunMode") == "2"; }, 10000)) << diag.seen();
    struct Request {
        const char* command;
        const char* answer;  // the thread that answers it
    } requests[] = {
        {"FPGA_COMM", "PASS: FPGA_COMM"},                        // "FPGA" over the register bus
        {"USB_TO_HOST", "PASS: USB_TO_HOST USB CONNECTED"},      // "MIDI" over the emulated bridge
        {"VER_RECORDER", "VER_RECORDER V1.06"},                  // the board "RecPlay" asked at start
    };
    for (const Request& r : requests) {
        ASSERT_TRUE(diag.type(r.command));
        EXPECT_TRUE(diag.waitFor(r.answer, 15000)) << r.command << "\n" << diag.seen();
    }
    // Self-diagnosis: its screen at its own size, the provisioning server,
    // and the touch test the diagnosis thread asks the screen for.
    EXPECT_TRUE(waitUntil([&] { return console.ask("views").find("View_Diag") != std::string::npos; }, 10000));
    const std::string png = picture("console_diag");
    EXPECT_EQ(console.ask("grab " + png), "OK 1024x600");
    EXPECT_EQ(console.ask("thread MacBarServer"), "OK running");
    EXPECT_TRUE(waitUntil([&] { return tcpListening(50003, console.pid()); }, 10000));
    ASSERT_TRUE(diag.type("TOUCH"));
    ASSERT_TRUE(waitUntil([&] { return console.ask("views").find("View_DiagTouch") != std::string::npos; }, 10000))
        << console.ask("views");
    // Its verdict keys in the corners of the 1024 x 600 screen.
    EXPECT_EQ(console.ask("widget View_DiagTouch PASS").compare(0, 32, "OK 959 5 60 48 shown=1 enabled=1"), 0);
    EXPECT_EQ(console.ask("grab " + picture("console_diag_touch")), "OK 1024x600");
    ASSERT_EQ(console.ask("tap View_DiagTouch PASS"), "OK");
    EXPECT_TRUE(diag.waitFor("PASS: TOUCH", 10000)) << diag.seen();
    // EXIT on the start screen ends the diagnosis: back to the home screen.
    ASSERT_EQ(console.ask("tap View_Diag 910 104"), "OK");
    EXPECT_TRUE(waitUntil([&] { return console.sysinfo("RunMode") == "0"; }, 10000));
    EXPECT_TRUE(waitUntil([&] { return console.ask("thread MacBarServer") == "ERR no such thread"; }, 10000));
    // The window takes the home screen's size on the GUI thread's next
    // turns, after the run mode and the threads have gone back.
    std::string grabbed;
    EXPECT_TRUE(waitUntil([&] { return (grabbed = console.ask("grab " + picture("console_after_diag"))) ==
                                       "OK 800x480"; }, 10000))
        << grabbed;

    EXPECT_EQ(console.stop(), 0) << console.log();
    const std::string log = console.log();
    for (const char* name : kServiceThreads) EXPECT_TRUE(closedCleanly(log, name)) << name;
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot open the panel port"), std::string::npos);
    EXPECT_EQ(log.find("CommPortMac::open - serial open error"), std::string::npos);

    // Every register write is one line of its own on standard output: the
    // start-up state among them, each input's gain at its lowest.
    bool wellFormed = false;
    const std::vector<std::string> writes = registerWriteLines(log, wellFormed);
    EXPECT_TRUE(wellFormed) << log;
    std::string missing;
    for (const char* line : {"write regAddress:0x0100 regData:0x0001", "write regAddress:0x011e regData:0x0001",
                             "write regAddress:0x0240 regData:0x0000"})
        if (std::find(writes.begin(), writes.end(), line) == writes.end()) missing += std::string(line) + "\n";
    EXPECT_EQ(missing, "") << log;
}

}  // namespace

TEST(ConsoleScreen, StartsOnTheHomeScreenWithEveryImageAndNoServiceThread) {
    runInOwnNetwork(kScreenInside, "ConsoleScreen.StartsOnTheHomeScreenWithEveryImageAndNoServiceThread", startScreen);
}

TEST(ConsoleScreen, EachSwitchedServiceThreadAnswersAndStops) {
    runInOwnNetwork(kScreenInside, "ConsoleScreen.EachSwitchedServiceThreadAnswersAndStops", servicesSide);
}
