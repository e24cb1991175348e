// The console role's screen under Xvfb as a user works it, by taps through
// the test hook, in a network namespace of its own: every toolbar tab and
// every SETUP key opens its page (or is hidden where the product has none),
// with the recorder switched off and on; the test pages and the help
// language page from the About page's debug mode; the self-diagnosis's motor
// fader test run alone to its verdict on the emulated panel; the program as
// the factory's fader test, its test mode opened on request. No debug break
// and no missing image on the way.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_process.h"

using namespace onlinetest;

namespace {

const char kInside[] = "RV8_CONSOLE_PAGES_INSIDE";

bool shows(ConsoleProcess& c, const std::string& view) {
    const std::string views = c.ask("views") + " ";
    return views.find(" " + view + " ") != std::string::npos;
}

// A parameter's value through the hook, empty when unreadable.
std::string valueOf(ConsoleProcess& c, const std::string& address) {
    const std::string a = c.ask("get " + address);
    return a.compare(0, 3, "OK ") == 0 ? a.substr(3) : std::string();
}

bool waitShown(ConsoleProcess& c, const std::string& view, bool shown = true) {
    return waitUntil([&] { return shows(c, view) == shown; }, 10000);
}

// The log has no debug break and no picture asked for that is not there.
void expectCleanLog(const std::string& log) {
    EXPECT_EQ(log.find("K_DBGBRK"), std::string::npos) << log;
    EXPECT_EQ(log.find("[W] StyleCollection::getImage - no image"), std::string::npos) << log;
}

// The console up under Xvfb with the given [Setting] lines.
void startConsole(ConsoleProcess& c, const std::vector<const char*>& settings, const char* model = "RV8S") {
    for (const char* s : settings) c.addSetting(s);
    c.useXvfb();
    ASSERT_TRUE(c.start(model));
    ASSERT_TRUE(c.waitReady()) << c.log();
}

struct Tab {
    const char* key;
    const char* page;
};

// The toolbar's service tabs and their pages.
const Tab kTabs[] = {
    {"Scene", "View_ServiceScene"},   {"Meter", "View_ServiceMeter"},   {"Recorder", "View_ServiceRecorder"},
    {"Monitor", "View_ServiceMonitor"}, {"System", "View_SettingMenu"}, {"AccountAndMessage", "View_SettingLogin"},
};

void tabsOpenTheirPages(bool recorder) {
    ConsoleProcess c;
    ASSERT_NO_FATAL_FAILURE(startConsole(c, recorder ? std::vector<const char*>{"UseRecPlay = 1"}
                                                     : std::vector<const char*>{}));
    for (const Tab& t : kTabs) {
        SCOPED_TRACE(t.key);
        ASSERT_EQ(c.ask(std::string("tap View_ToolBar ") + t.key), "OK");
        EXPECT_TRUE(waitShown(c, t.page)) << c.ask("views");
        // The page's own back key closes it.
        ASSERT_EQ(c.ask(std::string("tap ") + t.page + " RightButton"), "OK");
        EXPECT_TRUE(waitShown(c, t.page, false)) << c.ask("views");
    }
    // A second press on a lit tab closes its page.
    for (int press = 0; press < 2; ++press) ASSERT_EQ(c.ask("tap View_ToolBar Monitor"), "OK");
    EXPECT_TRUE(waitShown(c, "View_ServiceMonitor", false)) << c.ask("views");
    // The recorder page without its recorder says so where the transport is.
    ASSERT_EQ(c.ask("tap View_ToolBar Recorder"), "OK");
    ASSERT_TRUE(waitShown(c, "View_ServiceRecorder"));
    const std::string message = c.ask("widget View_ServiceRecorder BASE_MESSAGE");
    const std::string transport = c.ask("widget View_ServiceRecorder BASE_CONTROLLER");
    if (recorder) {
        EXPECT_NE(transport.find("shown=1"), std::string::npos) << transport;
        // The input/output page with its meters and their over marks.
        ASSERT_EQ(c.ask("tap View_ServiceRecorder INPUTOUTPUT_BUTTON"), "OK");
        EXPECT_TRUE(waitUntil([&] { return c.ask("widget View_ServiceRecorder BASE_INPUTOUTPUT").find("shown=1") !=
                                           std::string::npos; },
                              10000));
    } else {
        EXPECT_NE(message.find("shown=1 enabled=1 text=Recorder is switched off."), std::string::npos) << message;
        EXPECT_NE(transport.find("shown=0"), std::string::npos) << transport;
    }
    EXPECT_EQ(c.ask("grab " + c.root() + "/recorder.png").compare(0, 3, "OK "), 0);
    EXPECT_EQ(c.stop(), 0) << c.log();
    expectCleanLog(c.log());
}

// The SETUP keys of this platform's layout: the key's name or its centre,
// and the page it opens.
struct Key {
    const char* tap;  // "NAME" or "X Y" in the menu's coordinates
    const char* page;
};

const Key kSetupKeys[] = {
    {"SaveLoad", "View_SettingSaveLoad"},
    {"Preference", "View_SettingPreference"},
    {"UserDefined", "View_SettingUserDefined"},
    {"CustomFaderBank", "View_SettingFaderBank"},
    {"Wordclock", "View_SettingWordClock"},
    {"Bus", "View_SettingBus"},
    {"Patch", "View_SettingPatch"},
    {"ChLink", "View_SettingChLink"},
    {"MIDI", "View_SettingMIDI"},
    {"477 227", "View_SettingRecallSafe"},       // "Recall Safe"
    {"584 227", "View_SettingMuteGroupAssign"},  // "Mute Group"
    {"+48VMaster", "View_ConfirmPhantomMaster"},
    {"InsertActive", "View_ConfirmInsertActive"},
    {"Brightness", "View_SettingBrightness"},
    {"Network", "View_SettingNetwork"},
    {"Time", "View_SettingDateTime"},
    {"Log", "View_SettingLog"},
    {"About", "View_SettingAbout"},
};

// Back from a page to the menu by the page's own key, as a user goes back:
// a question's Cancel once it has slid in (a tap below the screen meets
// nothing).
void leave(ConsoleProcess& c, const char* page) {
    for (const char* back : {"RightButton", "CancelButton"}) {
        const std::string key = std::string(page) + " " + back;
        if (c.ask("widget " + key).compare(0, 3, "OK ") != 0) continue;
        EXPECT_TRUE(waitUntil([&] { return c.ask("tap " + key) == "OK"; }, 10000)) << c.ask("widget " + key);
        break;
    }
    EXPECT_TRUE(waitShown(c, page, false)) << page << " " << c.ask("views");
    EXPECT_TRUE(waitShown(c, "View_SettingMenu")) << c.ask("views");
}

void setupKeysOpenTheirPages(const char* model) {
    ConsoleProcess c;
    ASSERT_NO_FATAL_FAILURE(startConsole(c, {}, model));
    ASSERT_EQ(c.ask("tap View_ToolBar System"), "OK");
    ASSERT_TRUE(waitShown(c, "View_SettingMenu"));
    for (const Key& k : kSetupKeys) {
        SCOPED_TRACE(k.page);
        ASSERT_EQ(c.ask(std::string("tap View_SettingMenu ") + k.tap), "OK");
        EXPECT_TRUE(waitShown(c, k.page)) << c.ask("views");
        leave(c, k.page);
    }
    // Dante Setup is the RV8's alone; this platform has no OMNI OUT, Slot or
    // Help key.
    const std::string dante = c.ask("widget View_SettingMenu Dante");
    if (std::string(model) == "RV8") {
        EXPECT_NE(dante.find("shown=1"), std::string::npos) << dante;
        ASSERT_EQ(c.ask("tap View_SettingMenu Dante"), "OK");
        EXPECT_TRUE(waitShown(c, "View_SettingDanteSetup")) << c.ask("views");
        leave(c, "View_SettingDanteSetup");
    } else {
        EXPECT_NE(dante.find("shown=0"), std::string::npos) << dante;
    }
    for (const char* absent : {"Slot", "Help"})
        EXPECT_EQ(c.ask(std::string("widget View_SettingMenu ") + absent), "ERR no such widget") << absent;
    // Console Lock, last: it locks the screen.
    ASSERT_EQ(c.ask("tap View_SettingMenu ConsoleLock"), "OK");
    EXPECT_TRUE(waitShown(c, "View_Lock")) << c.ask("views");
    EXPECT_EQ(c.stop(), 0) << c.log();
    expectCleanLog(c.log());
}

// SETUP > About, the version number pressed ten times: the debug mode's keys.
void enterDebugMode(ConsoleProcess& c) {
    ASSERT_EQ(c.ask("tap View_ToolBar System"), "OK");
    ASSERT_TRUE(waitShown(c, "View_SettingMenu"));
    ASSERT_EQ(c.ask("tap View_SettingMenu About"), "OK");
    ASSERT_TRUE(waitShown(c, "View_SettingAbout"));
    for (int i = 0; i < 10; ++i) ASSERT_EQ(c.ask("tap View_SettingAbout about_version_system"), "OK");
    ASSERT_TRUE(waitUntil([&] { return c.ask("widget View_SettingAbout FaderTestButton").find("shown=1") !=
                                       std::string::npos; },
                          10000))
        << c.ask("widget View_SettingAbout FaderTestButton");
}

void testPagesByTaps() {
    ConsoleProcess c;
    ASSERT_NO_FATAL_FAILURE(startConsole(c, {}));
    ASSERT_NO_FATAL_FAILURE(enterDebugMode(c));
    struct Page {
        const char* key;
        const char* page;
        const char* close;  // what closes it: a key's name or a point
    } pages[] = {
        {"FaderTestButton", "View_TestFader", "BACK"},
        {"ImageViewerButton", "View_TestImageViewer", "760 40"},
        {"LcdTestButton", "View_TestLcd", "760 40"},
        {"TouchDrawButton", "View_TestTouchDraw", "Back"},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.page);
        ASSERT_EQ(c.ask(std::string("tap View_SettingAbout ") + p.key), "OK");
        ASSERT_TRUE(waitShown(c, p.page)) << c.ask("views");
        EXPECT_EQ(c.ask("grab " + c.root() + "/" + p.page + ".png"), "OK 800x480");
        // Each closes the help layer and leaves the About page as it was.
        ASSERT_EQ(c.ask(std::string("tap ") + p.page + " " + p.close), "OK");
        EXPECT_TRUE(waitShown(c, p.page, false)) << c.ask("views");
        EXPECT_TRUE(shows(c, "View_SettingAbout"));
    }
    // The help language page, and its Next to the tutorial.
    ASSERT_EQ(c.ask("tap View_SettingAbout HelpLanguageButton"), "OK");
    ASSERT_TRUE(waitShown(c, "View_HelpLanguage")) << c.ask("views");
    ASSERT_EQ(c.ask("tap View_HelpLanguage ShowHelp"), "OK");
    EXPECT_TRUE(waitShown(c, "View_HelpTutorial")) << c.ask("views");
    EXPECT_EQ(c.stop(), 0) << c.log();
    expectCleanLog(c.log());
}

// The diagnosis console's line client, enough to enter self-diagnosis.
bool diagnosisStart() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(50001);
    (void)inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    const bool ok = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                    send(fd, "DIAG_START\r", 11, MSG_NOSIGNAL) == 11;
    if (fd >= 0) close(fd);
    return ok;
}

// PN, CLEAR, only 11:FADER ticked, PLAY: the motor fader test runs alone
// and its verdict reaches the screen (the emulated panel's motors arrive).
void faderTestAlone() {
    ConsoleProcess c;
    ASSERT_NO_FATAL_FAILURE(startConsole(c, {"UseHUI = 1", "UseDiag = 1"}));
    ASSERT_TRUE(waitUntil([&] { return c.sysinfo("PanelState/PNFD") == "2"; }, 10000));
    ASSERT_TRUE(waitUntil([&] { return tcpListening(50001, c.pid()); }, 10000));
    ASSERT_TRUE(diagnosisStart());
    ASSERT_TRUE(waitShown(c, "View_Diag"));
    // The start screen's PN key, then CLEAR and the FADER target on the main
    // screen (the self-diagnosis screen's own coordinates).
    ASSERT_EQ(c.ask("tap View_Diag 181 512"), "OK");
    ASSERT_TRUE(waitUntil([&] { return valueOf(c, "/Diagnostics/Control:0/TargetCategory:10") == "2"; }, 10000));
    ASSERT_EQ(c.ask("tap View_Diag 205 133"), "OK");  // CLEAR
    ASSERT_TRUE(waitUntil([&] { return valueOf(c, "/Diagnostics/Command:46/Target:0") == "0"; }, 10000));
    ASSERT_EQ(c.ask("tap View_Diag 384 382"), "OK");  // 11:FADER's target
    EXPECT_TRUE(waitUntil([&] { return valueOf(c, "/Diagnostics/Command:46/Target:0") == "1"; }, 10000))
        << "ticking the category ticks its command";
    ASSERT_EQ(c.ask("tap View_Diag 869 93"), "OK");  // PLAY
    EXPECT_TRUE(waitUntil([&] { return valueOf(c, "/Diagnostics/Command:46/Result:0") == "1"; }, 25000))
        << valueOf(c, "/Diagnostics/Command:46/Result:0");
    EXPECT_EQ(c.log().find("Skip command:FD_TOTAL"), std::string::npos);
    EXPECT_EQ(c.ask("grab " + c.root() + "/fader_test.png"), "OK 1024x600");
    EXPECT_EQ(c.stop(), 0) << c.log();
    expectCleanLog(c.log());
}

// The same program as the factory's motor fader test: the test mode opens
// and closes on the progress requests written from outside.
void factoryFaderTestOpens() {
    ConsoleProcess c;
    c.setApplicationType("FADER_IQC");
    ASSERT_NO_FATAL_FAILURE(startConsole(c, {"UseHUI = 1"}));
    ASSERT_TRUE(waitUntil([&] { return c.sysinfo("PanelState/PNFD") == "2"; }, 10000));
    const std::string progress = "/Volatile/FaderCalib/Progress";
    ASSERT_EQ(c.ask("set " + progress + " 211"), "OK");
    EXPECT_TRUE(waitUntil([&] { return valueOf(c, progress) == "212"; }, 10000)) << valueOf(c, progress);
    EXPECT_TRUE(waitUntil([&] { return access((c.root() + "/run/Iqcparam.ini").c_str(), F_OK) == 0; }, 10000));
    ASSERT_EQ(c.ask("set " + progress + " 250"), "OK");
    EXPECT_EQ(c.stop(), 0) << c.log();
    expectCleanLog(c.log());
}

// A press held on the first channel's name plate of the home screen opens
// the channel's view, as a finger held there does (the channel is the one
// selected at the start): the hook's press, like a real one, makes the
// window the active one, without which the plate never has the focus it
// is given.
void aHeldNamePlateOpensTheChannelView() {
    ConsoleProcess c;
    ASSERT_NO_FATAL_FAILURE(startConsole(c, {}));
    ASSERT_TRUE(waitShown(c, "View_Overview")) << c.ask("views");
    // The veil of the screen's fade-in takes presses until it has gone.
    ASSERT_TRUE(waitUntil([&] { return c.ask("widget View_Overview FloatingWidget").find(" shown=0 ") != std::string::npos; },
                          10000));
    ASSERT_EQ(c.ask("hold View_Overview 60 386 600"), "OK");
    EXPECT_TRUE(waitShown(c, "View_ChView")) << c.ask("views");
    EXPECT_EQ(c.stop(), 0) << c.log();
    expectCleanLog(c.log());
}

}  // namespace

TEST(ConsolePages, AHeldNamePlateOpensTheChannelView) {
    runInOwnNetwork(kInside, "ConsolePages.AHeldNamePlateOpensTheChannelView", aHeldNamePlateOpensTheChannelView);
}

TEST(ConsolePages, ToolbarTabsOpenTheirPagesWithTheRecorderOff) {
    runInOwnNetwork(kInside, "ConsolePages.ToolbarTabsOpenTheirPagesWithTheRecorderOff", [] { tabsOpenTheirPages(false); });
}

TEST(ConsolePages, ToolbarTabsOpenTheirPagesWithTheRecorderOn) {
    runInOwnNetwork(kInside, "ConsolePages.ToolbarTabsOpenTheirPagesWithTheRecorderOn", [] { tabsOpenTheirPages(true); });
}

TEST(ConsolePages, SetupKeysOpenTheirPagesOnTheRV8S) {
    runInOwnNetwork(kInside, "ConsolePages.SetupKeysOpenTheirPagesOnTheRV8S", [] { setupKeysOpenTheirPages("RV8S"); });
}

TEST(ConsolePages, SetupKeysOpenTheirPagesOnTheRV8) {
    runInOwnNetwork(kInside, "ConsolePages.SetupKeysOpenTheirPagesOnTheRV8", [] { setupKeysOpenTheirPages("RV8"); });
}

TEST(ConsolePages, TestPagesOpenFromTheAboutPagesDebugMode) {
    runInOwnNetwork(kInside, "ConsolePages.TestPagesOpenFromTheAboutPagesDebugMode", testPagesByTaps);
}

TEST(ConsolePages, TheMotorFaderTestRunsAloneToItsVerdict) {
    runInOwnNetwork(kInside, "ConsolePages.TheMotorFaderTestRunsAloneToItsVerdict", faderTestAlone);
}

TEST(ConsolePages, TheFactoryFaderTestOpensOnItsRequest) {
    runInOwnNetwork(kInside, "ConsolePages.TheFactoryFaderTestOpensOnItsRequest", factoryFaderTestOpens);
}
