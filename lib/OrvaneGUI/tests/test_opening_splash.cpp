// The opening splash: a black screen (with its text off the editor) that
// reports the GUI up 200 ms after it opened, or the slide show of the
// opening pictures with its banded fade, reported 200 ms after it ended;
// without the bridge the report is retried.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "OrvaneGUI/Main/View_OpeningSplash.h"
#include "gui_root_fixture.h"

namespace {

using ORVANE::View_OpeningSplash;

// The application type and the opening path belong to a singleton and outlast the test, so
// TearDown puts both back.
class SplashTest : public guiroot::GUIRootTest {
protected:
    bool withSystemInfo() const override { return true; }
    void SetUp() override {
        guiroot::GUIRootTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(system->start(TMS::AbstractMessage::getNullDataMap()), 0);
        // Kept by the test itself, because open() reads the view out of it.
        holder.reset(new UIWidgets::DefaultViewHolder<View_OpeningSplash>(nullptr, "LayerLogin", "View_OpeningSplash",
                                                                          false));
        ASSERT_EQ(root->addViewHolder(*holder), 0);
    }
    // The order matters: the view is closed and its posted events run while root still exists,
    // then the base is torn down, and only then does the holder go, which the root was given by
    // reference.
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerLogin"), QString());
        rig::pumpPosted();
        GUIRootTest::TearDown();
        holder.reset();
        // slides fills only after writeSlides has saved and replaced the path, so an empty list
        // means there is nothing to put back.
        if (!slides.isEmpty()) ORVANE::OrvaneProductInfo::getInstance()->test_SetOpeningContentsPath(previousOpening);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    }
    // A failed read and a report not yet made both give 0, so the tests wait for 1.
    unsigned int guiState() {
        KVariant v;
        return system->getSysParam(v, "GUIState", 0) == 0 ? v.toUInt32() : 0;
    }
    // Null means that openView failed or that the holder has no view of this type; the tests
    // assert on it before using the view.
    View_OpeningSplash* open() {
        if (root->openView(QStringLiteral("View_OpeningSplash"), {}) != 0) return nullptr;
        return qobject_cast<View_OpeningSplash*>(holder->instance());
    }
    // Three slides in an opening folder of the test's own, the second
    // unreadable.
    void writeSlides() {
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        ASSERT_TRUE(opening.isValid());
        // The old path has to be read before the next line replaces it.
        previousOpening = info->openingContentsPath();
        info->test_SetOpeningContentsPath(opening.path().toStdString());
        // The invalid colour marks the slide that gets text instead of a picture.
        const QColor colours[3] = {QColor("#c03030"), QColor(), QColor("#3030c0")};
        for (int i = 0; i < 3; ++i) {
            // The names run 60.png, 61.png, 62.png, so name order is also the order in which they
            // are written.
            const QString path = opening.filePath(QStringLiteral("%1.png").arg(60 + i));
            slides << path;
            if (!colours[i].isValid()) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                // The file exists under a .png name, so it is still listed as a slide, but no
                // image can be decoded from it.
                f.write("not a picture");
                continue;
            }
            QImage im(800, 480, QImage::Format_RGB32);
            im.fill(colours[i]);
            ASSERT_TRUE(im.save(path, "PNG"));
        }
    }

    std::unique_ptr<UIWidgets::DefaultViewHolder<View_OpeningSplash>> holder;
    // Removes its folder when the fixture is destroyed, which is after TearDown has put the old
    // path back.
    QTemporaryDir opening;
    std::string previousOpening;
    QStringList slides;
};

TEST_F(SplashTest, TheEditorShowsBlackAndReportsAfter200ms) {
    QElapsedTimer clock;
    // Started before the view opens, so the measured time cannot be shorter than the view's own
    // wait.
    clock.start();
    View_OpeningSplash* splash = open();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(800, 480));
    EXPECT_TRUE(splash->contents().isEmpty());
    ASSERT_TRUE(rig::pumpUntil([&] { return guiState() == 1; }, 5000));
    // 50 ms below the nominal 200, as room for a timer that fires early; the 5000 ms above only
    // limit the wait on a slow machine.
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_EQ(splash->finishTimerId(), 0) << "reported once";
    // Recorded draw calls reveal text even if it were drawn black on black, which the pixel check
    // below could not see.
    rig::DrawRecorder device(QSize(800, 480));
    splash->render(&device);
    for (const rig::DrawCall& c : device.calls) EXPECT_NE(c.kind, rig::DrawCall::Text);
    EXPECT_TRUE(rig::allPixels(splash->grab().toImage(), QRect(0, 0, 800, 480), QColor(Qt::black)));
}

TEST_F(SplashTest, TheIqcScreenSaysItIsStartingUp) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FADER_IQC);
    View_OpeningSplash* splash = open();
    ASSERT_NE(splash, nullptr);
    rig::DrawRecorder device(QSize(800, 480));
    splash->render(&device);
    // The colour is checked only inside the matching branch, so the flag is needed to fail when
    // the text is not drawn at all.
    bool seen = false;
    for (const rig::DrawCall& c : device.calls)
        if (c.kind == rig::DrawCall::Text && c.text == QLatin1String("KR is Starting Up...")) {
            seen = true;
            EXPECT_EQ(c.pen.color(), QColor("#bebebe"));
        }
    EXPECT_TRUE(seen);
}

TEST_F(SplashTest, SlidesFadeInBandsAndTheEndIsReported) {
    writeSlides();
    if (HasFatalFailure()) return;
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    View_OpeningSplash* splash = open();
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->contents(), slides) << "the folder's pictures in name order";
    // Three slides of 1500 ms make 4500 ms: slide 0 starts at 0, slide 1 at 1500 and slide 2 at
    // 3000. The unreadable one keeps its share of the time.
    EXPECT_EQ(splash->timeLine().duration(), splash->contents().size() * 1500);
    EXPECT_FALSE(splash->isLoaded(1)) << "unreadable";
    QTimeLine& line = splash->timeLine();
    // While paused, the time line moves only when at() sets it, so each grabbed picture belongs to
    // an exact time.
    line.setPaused(true);
    auto at = [&](int ms) {
        line.setCurrentTime(ms);
        return splash->grab().toImage();
    };
    const QRgb red = QColor("#c03030").rgb(), blue = QColor("#3030c0").rgb(), black = QColor(Qt::black).rgb();
    // 400 ms into slide 1. A fade is complete after 300, so nothing of the red slide may be left.
    QImage im = at(1500 + 400);
    EXPECT_EQ(im.pixel(400, 240), black) << "black in the unreadable slide's place";
    // In each group of three rows one more row turns to the new slide with every 100 ms: none at
    // 50, the first at 100, two at 200, all at 300. What lies beneath is black, since slide 1
    // could not be loaded.
    const struct {
        int into;
        QRgb rows[3];  // rows 3k, 3k + 1, 3k + 2
    } fades[] = {{50, {black, black, black}},
                 {100, {blue, black, black}},
                 {200, {blue, blue, black}},
                 {300, {blue, blue, blue}}};
    for (const auto& f : fades) {
        im = at(3000 + f.into);
        // k picks the top, the middle and the bottom of the screen; 3 * 159 + 2 = 479 is the last
        // row.
        for (int r = 0; r < 3; ++r)
            for (int k : {0, 80, 159}) EXPECT_EQ(im.pixel(10, 3 * k + r), f.rows[r]) << f.into << " ms row " << 3 * k + r;
    }
    im = at(100);
    EXPECT_EQ(im.pixel(10, 0), red);
    EXPECT_EQ(im.pixel(10, 1), black) << "the first slide fades in over black";
    (void)rig::savePng(at(3000 + 200), rig::outputDir(), "splash_fade");

    // The end: reported about 200 ms later.
    EXPECT_EQ(guiState(), 0u);
    // QTimeLine stops by itself at its duration only in the Running state, so the pause has to end
    // before the jump.
    line.setPaused(false);
    QElapsedTimer clock;
    line.setCurrentTime(line.duration());
    // The jump has already ended the show when the clock starts, a delay for which the bound of
    // 150 leaves room.
    clock.start();
    ASSERT_EQ(line.state(), QTimeLine::NotRunning);
    EXPECT_EQ(splash->cacheTimerId(), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return guiState() == 1; }, 5000));
    EXPECT_GE(clock.elapsed(), 150);
}

TEST(SplashWithoutBridge, TheReportIsRetried) {
    (void)rig::app();
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    rig::RigConsole console;
    // Declared after console and so destroyed before it; the view is closed at the end while both
    // still exist.
    UIWidgets::DefaultViewHolder<View_OpeningSplash> holder(nullptr, "LayerLogin", "View_OpeningSplash", false);
    ASSERT_EQ(console.system().addViewHolder(holder), 0);
    ASSERT_EQ(console.system().openView(QStringLiteral("View_OpeningSplash"), {}), 0);
    auto* splash = qobject_cast<View_OpeningSplash*>(holder.instance());
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->notifyOpeningFinished(), (kerr_t)0x80000000);
    // A report that got through leaves the id at 0, as in the editor test, so a nonzero id means
    // another attempt is still to come.
    const int timer = splash->finishTimerId();
    EXPECT_NE(timer, 0);
    // A while of the retry timer's rounds: what is shown is that it keeps
    // retrying.
    QElapsedTimer t;
    t.start();
    (void)rig::pumpUntil([&] { return t.elapsed() > 500; }, 2000);
    EXPECT_EQ(splash->finishTimerId(), timer) << "still retrying";
    ASSERT_EQ(console.system().closeView(QStringLiteral("LayerLogin"), QString()), 0);
}

}  // namespace
