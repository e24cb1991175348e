// What the screen shows against what the program draws, on a real X server (the
// test runs on an X server of its own; the programs it starts show their
// windows there), in both roles, each in a network of its own: every registered
// page opened over the home screen and closed again, pages stacked as a user
// stacks them (a test page over the About page, the monitor over the overview,
// the input page while the selected channel and a pan move), and after each
// step the window's pixels read from the server equal the program's own render
// (the hook's grab). A widget that leaves part of itself unpainted shows
// whatever lay there before on the screen (a closed page, a mark since moved)
// and something else in the render: that difference never goes, while live
// parts (meters, blinking frames, slides) meet their render within moments, or
// go on changing on the screen where they differ from it. The pages are split
// into batches, one program start each. The console's window, asked to close by
// a window manager or interrupted (Ctrl+C), ends as the hook's "quit" ends it.
#include <signal.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "console_process.h"
#include "klib/tests/output_folder.h"
#include "x_display.h"

using namespace onlinetest;

namespace {

const char kInside[] = "RV8_SCREEN_TRUTH_INSIDE";
// Batches of the registered pages, each one program start, of a size that
// runs in well under 30 s under the sanitizers on two loaded cores (the
// editor's pages cost about twice the console's).
constexpr int kConsoleBatches = 8;
constexpr int kEditorBatches = 20;

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The views shown now, bottom to top; empty when the hook did not answer.
std::vector<std::string> shownViews(ProgramProcess& p) {
    std::vector<std::string> v = words(p.ask("views"));
    if (v.empty() || v[0] != "OK") return {};
    v.erase(v.begin());
    return v;
}

bool shows(ProgramProcess& p, const std::string& view) {
    const std::vector<std::string> v = shownViews(p);
    return std::find(v.begin(), v.end(), view) != v.end();
}

uint pictureKey(const QImage& image) {
    return qHash(QByteArray::fromRawData(reinterpret_cast<const char*>(image.constBits()), (int)image.sizeInBytes()));
}

// The pixels that differ and their bounding box.
struct Difference {
    long pixels = -1;  // -1: sizes differ
    QRect box;
};

// Calls at(x, y) for each pixel where a and b (of one size) differ, until it
// returns false; false when it was stopped.
template <typename At>
bool forEachDifferentPixel(const QImage& a, const QImage& b, At at) {
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (la[x] != lb[x] && !at(x, y)) return false;
    }
    return true;
}

Difference differenceOf(const QImage& a, const QImage& b) {
    Difference d;
    if (a.size() != b.size()) return d;
    d.pixels = 0;
    (void)forEachDifferentPixel(a, b, [&d](int x, int y) {
        ++d.pixels;
        d.box |= QRect(x, y, 1, 1);
        return true;
    });
    return d;
}

// Marks in `live` the pixels where b differs from a (pictures of one size).
void markChanges(const QImage& a, const QImage& b, std::vector<bool>& live) {
    if (a.isNull() || a.size() != b.size()) return;
    live.resize((size_t)a.width() * (size_t)a.height(), false);
    (void)forEachDifferentPixel(a, b, [&](int x, int y) {
        live[(size_t)y * (size_t)a.width() + (size_t)x] = true;
        return true;
    });
}

// Whether a and b (of one size) differ somewhere, and only at pixels marked
// in `live`.
bool differsOnlyWhereLive(const QImage& a, const QImage& b, const std::vector<bool>& live) {
    if (a.isNull() || a.size() != b.size() || live.size() != (size_t)a.width() * (size_t)a.height()) return false;
    bool differs = false;
    return forEachDifferentPixel(a, b, [&](int x, int y) {
               differs = true;
               return (bool)live[(size_t)y * (size_t)a.width() + (size_t)x];
           }) &&
           differs;
}

// A program's window on the server and the pictures to hold against it.
class Screen {
public:
    Screen(ProgramProcess& program, const std::string& name, const std::string& scratch)
        : m_Program(program), m_Name(name), m_Render(scratch + "/render.png") {}

    // The window shown (at most 30 s after the start).
    bool find() {
        return waitUntil([this] { return (m_Window = m_X.windowOf(m_Program.pid())) != 0; }, 30000);
    }
    XDisplay& display() { return m_X; }
    xcb_window_t window() const { return m_Window; }

    // Within a few seconds the server shows a picture the program renders:
    // read from the server, rendered, read again, until one read equals one
    // render. A failure keeps the closest pair in the output folder.
    testing::AssertionResult showsRender(const std::string& step) {
        QSet<uint> screens, renders;
        QImage bestScreen, bestRender;
        Difference best;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        do {
            const QImage before = m_X.picture(m_Window);
            if (m_Program.ask("grab " + m_Render).compare(0, 3, "OK ") != 0)
                return testing::AssertionFailure() << step << ": the program rendered nothing";
            const QImage render = QImage(QString::fromStdString(m_Render)).convertToFormat(QImage::Format_RGB32);
            const QImage after = m_X.picture(m_Window);
            if (before.isNull() || after.isNull() || render.isNull())
                return testing::AssertionFailure() << step << ": no picture of the window";
            if (before == render || after == render) return matched(step, render);
            renders.insert(pictureKey(render));
            screens.insert(pictureKey(before));
            screens.insert(pictureKey(after));
            if (renders.contains(pictureKey(before)) || renders.contains(pictureKey(after)) ||
                screens.contains(pictureKey(render)))
                return matched(step, after);
            const Difference d = differenceOf(after, render);
            if (best.pixels < 0 || (d.pixels >= 0 && d.pixels < best.pixels)) {
                best = d;
                bestScreen = after;
                bestRender = render;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < until);
        QImage live;
        if (differsOnlyInLiveParts(live)) return matched(step, live);
        const std::string dir = klibtest::runOutputFolder(RV8_TEST_OUTPUT_DIR) + "/" + m_Name;
        (void)!system(("mkdir -p '" + dir + "'").c_str());
        (void)bestScreen.save(QString::fromStdString(dir + "/" + step + "-screen.png"));
        (void)bestRender.save(QString::fromStdString(dir + "/" + step + "-render.png"));
        return testing::AssertionFailure()
               << step << ": the screen never showed what the program renders; at best " << best.pixels
               << " pixels differ, within (" << best.box.x() << "," << best.box.y() << " " << best.box.width() << "x"
               << best.box.height() << "); pictures in " << dir;
    }

    // The steps whose screen met a render.
    int steps() const { return m_Steps; }

private:
    // A part that animates on its own (a pulse fading every 100 ms) meets
    // its render only when no frame of it falls between a read and the
    // render, which a loaded machine may never give. So the step's last look
    // reads the screen around one render, 200 ms apart, until a read differs
    // from the render only at pixels that changed between the reads: the
    // pixels seen changing are waited for, not a count of reads, since a
    // starved program may draw no frame of the pulse for a while. Stale
    // pixels (a part left unpainted) never change on the screen, so they
    // still fail, once 10 s have passed. The read that passed goes to screen.
    bool differsOnlyInLiveParts(QImage& screen) {
        std::vector<QImage> reads{m_X.picture(m_Window)};
        if (m_Program.ask("grab " + m_Render).compare(0, 3, "OK ") != 0) return false;
        const QImage render = QImage(QString::fromStdString(m_Render)).convertToFormat(QImage::Format_RGB32);
        std::vector<bool> live;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            reads.push_back(m_X.picture(m_Window));
            markChanges(reads[reads.size() - 2], reads.back(), live);
            for (const QImage& read : reads)
                if (differsOnlyWhereLive(read, render, live)) {
                    screen = read;
                    return true;
                }
        }
        return false;
    }

    // With RV8_SCREEN_TRUTH_KEEP set, every step's screen is kept in the
    // output folder, to be looked at.
    testing::AssertionResult matched(const std::string& step, const QImage& screen) {
        ++m_Steps;
        if (getenv("RV8_SCREEN_TRUTH_KEEP") != nullptr) {
            const std::string dir = klibtest::runOutputFolder(RV8_TEST_OUTPUT_DIR) + "/" + m_Name;
            (void)!system(("mkdir -p '" + dir + "'").c_str());
            (void)screen.save(QString::fromStdString(dir + "/" + step + ".png"));
        }
        return testing::AssertionSuccess();
    }

    ProgramProcess& m_Program;
    std::string m_Name;
    std::string m_Render;
    XDisplay m_X;
    xcb_window_t m_Window = 0;
    int m_Steps = 0;
};

// The views of the start, opened again where a step closed one of them (as
// the HOME key brings the home screen back).
void restore(ProgramProcess& p, Screen& s, const std::vector<std::string>& home, const std::string& after) {
    bool reopened = false;
    for (const std::string& v : home)
        if (!shows(p, v)) {
            EXPECT_EQ(p.ask("open " + v), "OK") << v << " after " << after;
            reopened = true;
        }
    if (reopened) EXPECT_TRUE(s.showsRender(after + "-home"));
}

// Each page of the batch opened over the home screen, then closed. A page
// that does not show without what it is opened from (a channel of a kind
// this console has not, a list entry) is still a step: what its attempt
// left is compared too.
void walkPages(ProgramProcess& p, Screen& s, int batch, int batches) {
    const std::vector<std::string> home = shownViews(p);
    ASSERT_FALSE(home.empty());
    std::vector<std::string> pages = words(p.ask("pages"));
    ASSERT_GT(pages.size(), 1u);
    ASSERT_EQ(pages[0], "OK");
    pages.erase(pages.begin());
    ASSERT_TRUE(s.showsRender("start"));
    size_t walked = 0;
    for (size_t i = (size_t)batch; i < pages.size(); i += (size_t)batches, ++walked) {
        const std::string& page = pages[i];
        SCOPED_TRACE(page);
        const std::string opened = p.ask("open " + page);
        EXPECT_TRUE(opened == "OK" || opened == "ERR not shown") << opened;
        EXPECT_TRUE(s.showsRender(page + "-opened"));
        EXPECT_EQ(p.ask("close " + page), "OK");
        EXPECT_TRUE(waitUntil([&] { return !shows(p, page); }, 10000)) << p.ask("views");
        EXPECT_TRUE(s.showsRender(page + "-closed"));
        restore(p, s, home, page);
    }
    std::printf("%zu of %zu pages walked, %d steps on the screen as rendered\n", walked, pages.size(), s.steps());
}

void startConsole(ConsoleProcess& c) {
    c.useDisplay();
    ASSERT_TRUE(c.start("RV8S"));
    ASSERT_TRUE(c.waitReady()) << c.log();
}

void startEditor(EditorProcess& e) {
    e.useDisplay();
    ASSERT_TRUE(e.start());
    ASSERT_TRUE(e.waitReady()) << e.log();
}

void consolePages(int batch) {
    ConsoleProcess c;
    ASSERT_NO_FATAL_FAILURE(startConsole(c));
    Screen s(c, "console" + std::to_string(batch), c.root());
    ASSERT_TRUE(s.find()) << "no window of the console on the display";
    walkPages(c, s, batch, kConsoleBatches);
    EXPECT_EQ(c.stop(), 0) << c.log();
}

void editorPages(int batch) {
    EditorProcess e;
    ASSERT_NO_FATAL_FAILURE(startEditor(e));
    Screen s(e, "editor" + std::to_string(batch), e.dataFolder(""));
    ASSERT_TRUE(s.find()) << "no window of the editor on the display";
    walkPages(e, s, batch, kEditorBatches);
    EXPECT_EQ(e.stop(), 0) << e.log();
}

// Pages opened in turn, each over the one before, then closed from the top.
void stack(ProgramProcess& p, Screen& s, const std::vector<const char*>& pages) {
    for (const char* page : pages) {
        ASSERT_EQ(p.ask(std::string("open ") + page), "OK") << page;
        EXPECT_TRUE(s.showsRender(std::string(page) + "-over"));
    }
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        ASSERT_EQ(p.ask(std::string("close ") + *it), "OK");
        EXPECT_TRUE(waitUntil([&] { return !shows(p, *it); }, 10000)) << *it;
        EXPECT_TRUE(s.showsRender(std::string(*it) + "-gone"));
    }
}

// The selected channel, as the hook reads and writes it.
const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";

void consoleStackedPages() {
    ConsoleProcess c;
    ASSERT_NO_FATAL_FAILURE(startConsole(c));
    Screen s(c, "console-stacked", c.root());
    ASSERT_TRUE(s.find());
    ASSERT_TRUE(s.showsRender("start"));
    // A test page over the About page over the SETUP menu; the monitor, the
    // meters and the scene list over the overview.
    ASSERT_NO_FATAL_FAILURE(stack(c, s, {"View_SettingMenu", "View_SettingAbout", "View_TestFader"}));
    ASSERT_NO_FATAL_FAILURE(stack(c, s, {"View_ServiceMonitor"}));
    ASSERT_NO_FATAL_FAILURE(stack(c, s, {"View_ServiceMeter", "View_ServiceScene"}));
    // The input page with its navigation strip while the selected channel
    // steps through the first eight and the first channel's pan moves.
    const std::string first = c.ask(std::string("get ") + kSelected);
    ASSERT_EQ(first.compare(0, 3, "OK "), 0) << first;
    ASSERT_EQ(c.ask("open View_SelChInput"), "OK");
    EXPECT_TRUE(s.showsRender("input"));
    const unsigned long selected = std::stoul(first.substr(3));
    for (unsigned long ch = 1; ch < 8; ++ch) {
        ASSERT_EQ(c.ask(std::string("set ") + kSelected + " " + std::to_string(selected + (ch << 20))), "OK");
        EXPECT_TRUE(s.showsRender("input-channel" + std::to_string(ch + 1)));
    }
    ASSERT_EQ(c.ask(std::string("set ") + kSelected + " " + std::to_string(selected)), "OK");
    for (const char* pan : {"0", "63", "-63", "20"}) {
        const std::string set = c.ask(std::string("set /Mixing/InputChannel:0/ToStereo:0/Pan:0 ") + pan);
        ASSERT_EQ(set, "OK") << pan;
        EXPECT_TRUE(s.showsRender(std::string("input-pan") + pan));
    }
    ASSERT_EQ(c.ask("close View_SelChInput"), "OK");
    EXPECT_TRUE(waitUntil([&] { return !shows(c, "View_SelChInput"); }, 10000));
    EXPECT_TRUE(s.showsRender("input-gone"));
    EXPECT_EQ(c.stop(), 0) << c.log();
}

// A window manager's close request and Ctrl+C end the console as "quit"
// does: the loop ends, everything is taken down, exit status 0.
enum class Ending { CloseRequest, Interrupt };

void consoleEnds(Ending how) {
    ConsoleProcess c;
    ASSERT_NO_FATAL_FAILURE(startConsole(c));
    Screen s(c, "console-ends", c.root());
    ASSERT_TRUE(s.find());
    if (how == Ending::CloseRequest)
        ASSERT_TRUE(s.display().askToClose(s.window()));
    else
        ASSERT_EQ(kill(c.pid(), SIGINT), 0);
    EXPECT_TRUE(waitUntil([&] { return !c.running(); }, 30000)) << "still running; " << c.log();
    EXPECT_EQ(c.stop(), 0) << c.log();
}

// Skipped where no display is given (the program run by hand); under CTest
// every case has an X server of its own, and one it cannot reach fails it.
void needDisplay() {
    if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display: run under scripts/tests/own-display";
    ASSERT_TRUE(XDisplay().ok()) << "the X display " << getenv("DISPLAY") << " cannot be reached";
}

class ScreenBatch : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { needDisplay(); }
};

class ConsoleScreen : public ScreenBatch {};
class EditorScreen : public ScreenBatch {};

// The namespace's run of one case: this program again with only it.
std::string caseName() {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(t->test_suite_name()) + "." + t->name();
}

int g_Batch = 0;
void consolePagesOfBatch() { consolePages(g_Batch); }
void editorPagesOfBatch() { editorPages(g_Batch); }

}  // namespace

TEST_P(ConsoleScreen, EveryPageOpenedAndClosedShowsWhatTheConsoleDraws) {
    g_Batch = GetParam();
    runInOwnNetwork(kInside, caseName().c_str(), consolePagesOfBatch);
}

TEST_P(EditorScreen, EveryPageOpenedAndClosedShowsWhatTheEditorDraws) {
    g_Batch = GetParam();
    runInOwnNetwork(kInside, caseName().c_str(), editorPagesOfBatch);
}

INSTANTIATE_TEST_SUITE_P(Batch, ConsoleScreen, ::testing::Range(0, kConsoleBatches));
INSTANTIATE_TEST_SUITE_P(Batch, EditorScreen, ::testing::Range(0, kEditorBatches));

TEST(ConsoleScreenStacked, PagesOverPagesAndMovingMarksShowWhatTheConsoleDraws) {
    needDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    runInOwnNetwork(kInside, "ConsoleScreenStacked.PagesOverPagesAndMovingMarksShowWhatTheConsoleDraws",
                    consoleStackedPages);
}

TEST(ConsoleWindow, ACloseRequestEndsTheConsoleAsQuitDoes) {
    needDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    runInOwnNetwork(kInside, "ConsoleWindow.ACloseRequestEndsTheConsoleAsQuitDoes",
                    [] { consoleEnds(Ending::CloseRequest); });
}

TEST(ConsoleWindow, CtrlCEndsTheConsoleAsQuitDoes) {
    needDisplay();
    if (IsSkipped() || HasFatalFailure()) return;
    runInOwnNetwork(kInside, "ConsoleWindow.CtrlCEndsTheConsoleAsQuitDoes", [] { consoleEnds(Ending::Interrupt); });
}
