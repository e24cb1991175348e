// The picture, screen and touch test pages: the pictures of a scratch
// "Images" folder and their order, a file that does not decode, the empty
// folder and the close corner; the seven screen patterns, their steps and
// the moving bars' timer; the touch page's dots, coordinates box, grid and
// keys; every page over the whole screen when opened in its layer.
#include <functional>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTouchEvent>

#include "OrvaneGUI/CheckPages/View_TestImageViewer.h"
#include "OrvaneGUI/CheckPages/View_TestLcd.h"
#include "OrvaneGUI/CheckPages/View_TestTouchDraw.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "check_pages_fixture.h"

using ORVANE::View_TestImageViewer;
using ORVANE::View_TestLcd;
using ORVANE::View_TestTouchDraw;

namespace {

// ------------------------------------------------------------ picture page

// Each case in a scratch current directory of its own.
class CheckImageViewerTest : public checkpages::CheckPagesTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Scratch.isValid());
        m_Previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_Scratch.path()));
        CheckPagesTest::SetUp();
    }
    void TearDown() override {
        CheckPagesTest::TearDown();
        (void)QDir::setCurrent(m_Previous);
    }
    QString images() const { return QDir(m_Scratch.path()).filePath(QStringLiteral("Images")); }
    void picture(const char* name, const QColor& colour, QSize size = QSize(800, 480)) {
        ASSERT_TRUE(QDir().mkpath(images()));
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = images() + "/" + QLatin1String(name);
        ASSERT_TRUE(image.save(path, path.endsWith(QLatin1String("jpg")) ? "JPG" : "PNG")) << name;
    }
    void junk(const char* name) {
        ASSERT_TRUE(QDir().mkpath(images()));
        QFile f(images() + "/" + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\x89PNG but nothing more");
    }
    static bool near(const QColor& a, const QColor& b) {
        return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
    }
    QColor shown(View_TestImageViewer& v, const char* name, QPoint at = QPoint(300, 300)) {
        return grab(v, name).pixelColor(at);
    }

private:
    QTemporaryDir m_Scratch;
    QString m_Previous;
};

const QColor kPictureA("#c03020"), kPictureB("#2080c0"), kPictureC("#30a040");

}  // namespace

TEST_F(CheckImageViewerTest, PicturesInNameOrderWrapBothWays) {
    picture("c.png", kPictureC);
    picture("a.png", kPictureA);
    picture("b.jpg", kPictureB);
    View_TestImageViewer* v = open<View_TestImageViewer>("View_TestImageViewer");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), QSize(800, 480));
    QStringList names;
    for (const QString& f : v->imageFiles()) {
        EXPECT_TRUE(QFileInfo(f).isAbsolute()) << qPrintable(f);
        names << QFileInfo(f).fileName();
    }
    EXPECT_EQ(names, (QStringList{"a.png", "b.jpg", "c.png"}));
    EXPECT_TRUE(near(shown(*v, "image_viewer_a"), kPictureA));
    const struct {
        int x;
        int index;
        QColor colour;
    } taps[] = {{399, 2, kPictureC}, {400, 0, kPictureA}, {799 - 80 - 1, 1, kPictureB}, {0, 0, kPictureA}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.x);
        tap(*v, QPoint(t.x, 300));
        EXPECT_EQ(v->currentIndex(), t.index);
        EXPECT_TRUE(near(shown(*v, "image_viewer_step"), t.colour));
    }
    // The corner closes and changes nothing; the key is invisible over the picture.
    (void)takeRequests();
    EXPECT_EQ(v->closeButton()->geometry(), QRect(720, 0, 80, 80));
    EXPECT_TRUE(near(shown(*v, "image_viewer_corner", QPoint(760, 40)), kPictureA));
    tap(*v, QPoint(760, 40));
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("close:LayerHelp/")));
    EXPECT_TRUE(helpView().isEmpty());
    EXPECT_EQ(v->currentIndex(), 0);
    // Opened again it shows what it showed last.
    tap(*v, QPoint(500, 300));
    ASSERT_EQ(console->system().openView(QStringLiteral("View_TestImageViewer"), {}), 0);
    rig::pumpPosted();
    EXPECT_EQ(v->currentIndex(), 1);
    EXPECT_TRUE(near(shown(*v, "image_viewer_reopened"), kPictureB));
}

TEST_F(CheckImageViewerTest, OnlyPngAndJpegFilesWhateverTheirCase) {
    picture("b.PNG", kPictureB);
    picture("a.jpg", kPictureA);
    picture("c.bmp", kPictureC);
    picture("d.jpeg", kPictureC);
    ASSERT_TRUE(QDir().mkpath(images() + "/e.png"));
    View_TestImageViewer* v = open<View_TestImageViewer>("View_TestImageViewer");
    ASSERT_NE(v, nullptr);
    QStringList names;
    for (const QString& f : v->imageFiles()) names << QFileInfo(f).fileName();
    EXPECT_EQ(names, (QStringList{"a.jpg", "b.PNG"}));
}

TEST_F(CheckImageViewerTest, FileThatDoesNotDecodeShowsBlackAndTheNextTapMovesOn) {
    picture("a.png", kPictureA);
    junk("b.png");
    picture("c.png", kPictureC, QSize(200, 100));
    View_TestImageViewer* v = open<View_TestImageViewer>("View_TestImageViewer");
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->imageFiles().size(), 3);
    tap(*v, QPoint(600, 300));
    EXPECT_EQ(v->currentIndex(), 1);
    EXPECT_TRUE(v->currentImage().isNull());
    const QImage black = grab(*v, "image_viewer_corrupt");
    EXPECT_TRUE(rig::allPixels(black, QRect(0, 0, 800, 480), QColor(Qt::black)));
    tap(*v, QPoint(600, 300));
    EXPECT_EQ(v->currentIndex(), 2);
    const QImage small = grab(*v, "image_viewer_small");
    EXPECT_TRUE(near(small.pixelColor(199, 99), kPictureC)) << "a small picture stands top left";
    EXPECT_EQ(small.pixelColor(200, 99), QColor(Qt::black));
    EXPECT_EQ(small.pixelColor(199, 100), QColor(Qt::black));
}

TEST_F(CheckImageViewerTest, EmptyOrMissingFolderNamesTheFolderAndTheCornerReadsClose) {
    for (bool made : {true, false}) {
        SCOPED_TRACE(made);
        if (made) ASSERT_TRUE(QDir().mkpath(images()));
        junk("readme.txt");
        if (!made) ASSERT_TRUE(QDir(images()).removeRecursively());
        holders.clear();
        View_TestImageViewer* v = open<View_TestImageViewer>("View_TestImageViewer");
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->imageFiles().isEmpty());
        EXPECT_EQ(v->loadImage(1), (kerr_t)0x80000000);
        // The folder's picture, as the page's default pen and font write it.
        QPixmap expected(800, 480);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.drawText(expected.rect(), Qt::AlignCenter,
                       QStringLiteral("no image data in \n") + QDir(images()).absolutePath() + "/");
        }
        EXPECT_EQ(v->currentImage().toImage(), expected.toImage());
        tap(*v, QPoint(100, 100));
        EXPECT_EQ(v->currentImage().toImage(), expected.toImage()) << "a tap changes nothing";
        const QImage shot = grab(*v, "image_viewer_empty");
        int ink = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 720; x < 800; ++x) ink += shot.pixelColor(x, y).lightness() < 128;
        EXPECT_GT(ink, 10) << "Close is written in the corner";
        EXPECT_EQ(shot.pixelColor(730, 5), QColor(Qt::white));
        (void)takeRequests();
        tap(*v, QPoint(760, 40));
        EXPECT_TRUE(takeRequests().contains(QStringLiteral("close:LayerHelp/")));
        ASSERT_TRUE(QDir(images()).removeRecursively());
    }
}

// --------------------------------------------------------------- LCD page

namespace {

class CheckLcdPageTest : public checkpages::CheckPagesTest {
protected:
    void SetUp() override {
        CheckPagesTest::SetUp();
        if (HasFatalFailure()) return;
        page = open<View_TestLcd>("View_TestLcd");
        ASSERT_NE(page, nullptr);
        page->installEventFilter(&paints);
    }
    void TearDown() override {
        if (page) page->removeEventFilter(&paints);
        CheckPagesTest::TearDown();
    }
    // Steps to a pattern by right-half taps.
    void stepTo(int pattern) {
        for (int i = 0; i < 7 && page->pattern() != pattern; ++i) tap(*page, QPoint(600, 300));
        ASSERT_EQ(page->pattern(), pattern);
    }
    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Paint;
            return false;
        }
        int count = 0;
    };
    static QColor barColour(int phase) {
        static const Qt::GlobalColor cycle[8] = {Qt::white, Qt::gray,   Qt::black,   Qt::blue,
                                                 Qt::green, Qt::yellow, Qt::magenta, Qt::red};
        return QColor(cycle[((unsigned)phase) % 8u]);
    }
    void expectBars(const QImage& shot, int counter) {
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(shot.pixelColor(50 * i, 240), barColour(counter + i)) << "bar " << i;
            EXPECT_EQ(shot.pixelColor(50 * i + 49, 479), barColour(counter + i)) << "bar " << i;
        }
    }

    View_TestLcd* page = nullptr;
    PaintCounter paints;
};

}  // namespace

TEST_F(CheckLcdPageTest, TapsStepThroughTheSevenPatternsBothWays) {
    EXPECT_EQ(page->size(), QSize(800, 480));
    EXPECT_EQ(page->pattern(), 0);
    const struct {
        int x;
        int pattern;
    } taps[] = {{399, 6}, {400, 0}, {799 - 81, 1}, {0, 0}, {200, 6}, {600, 0}};
    for (const auto& t : taps) {
        tap(*page, QPoint(t.x, 300));
        EXPECT_EQ(page->pattern(), t.pattern) << t.x;
    }
    // The corner closes and never steps.
    EXPECT_EQ(page->closeButton()->geometry(), QRect(720, 0, 80, 80));
    (void)takeRequests();
    tap(*page, QPoint(760, 40));
    EXPECT_EQ(page->pattern(), 0);
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("close:LayerHelp/")));
    EXPECT_TRUE(helpView().isEmpty());
}

TEST_F(CheckLcdPageTest, RampRunsWhiteToBlack) {
    const QImage shot = grab(*page, "lcd_ramp");
    ASSERT_EQ(shot.size(), QSize(800, 480));
    EXPECT_GT(shot.pixelColor(2, 240).lightness(), 245);
    EXPECT_LT(shot.pixelColor(797, 240).lightness(), 10);
    int last = 256;
    for (int x = 2; x < 798; x += 50) {
        const int l = shot.pixelColor(x, 240).lightness();
        EXPECT_LE(l, last) << x;
        last = l;
    }
    EXPECT_EQ(shot.pixelColor(400, 10), shot.pixelColor(400, 470)) << "the same down every column";
}

TEST_F(CheckLcdPageTest, MovingBarsRunOnTheTimerOnlyWhileTheyShow) {
    stepTo(1);
    EXPECT_FALSE(page->timer().isActive());
    const QImage still = grab(*page, "lcd_bars");
    expectBars(still, 0);
    // One tick moves every colour one bar to the left.
    page->onTimer();
    const QImage ticked = grab(*page, "lcd_bars_ticked");
    for (int i = 0; i + 1 < 16; ++i)
        EXPECT_EQ(ticked.pixelColor(50 * i, 240), still.pixelColor(50 * (i + 1), 240)) << i;
    EXPECT_EQ(ticked.pixelColor(750, 240), still.pixelColor(0, 240)) << "the first colour comes round";

    rig::pumpPosted();  // the repaint the tick above asked for
    paints.count = 0;
    const int entered = page->counter();
    tap(*page, QPoint(600, 300));
    ASSERT_EQ(page->pattern(), 2);
    EXPECT_TRUE(page->timer().isActive());
    EXPECT_EQ(page->timer().interval(), 30);
    // Unless a tick came while the tap was handled, nothing was painted yet.
    if (page->counter() == entered) EXPECT_EQ(paints.count, 0) << "entering waits for the first tick";
    for (int tick = 0; tick < 3; ++tick) {
        const int before = page->counter();
        paints.count = 0;
        ASSERT_TRUE(rig::pumpUntil([&] { return page->counter() > before && paints.count > 0; }, 3000));
        expectBars(grab(*page, "lcd_moving_bars"), page->counter());
    }
    // Leaving stops the timer and repaints; the still bars keep the phase.
    paints.count = 0;
    tap(*page, QPoint(100, 300));
    ASSERT_EQ(page->pattern(), 1);
    EXPECT_FALSE(page->timer().isActive());
    EXPECT_GT(paints.count, 0);
    const int phase = page->counter();
    expectBars(grab(*page, "lcd_bars_phase"), phase);

    // Closing in pattern 2 stops the timer; it opens still, until a tap.
    tap(*page, QPoint(600, 300));
    ASSERT_TRUE(page->timer().isActive());
    ASSERT_EQ(console->system().closeView(QStringLiteral("LayerHelp"), QString()), 0);
    EXPECT_FALSE(page->timer().isActive());
    ASSERT_EQ(console->system().openView(QStringLiteral("View_TestLcd"), {}), 0);
    rig::pumpPosted();
    EXPECT_EQ(page->pattern(), 2);
    EXPECT_FALSE(page->timer().isActive());
}

TEST_F(CheckLcdPageTest, FontSheetRowsNamesAndSample) {
    stepTo(3);
    const QImage shot = grab(*page, "lcd_fonts");
    auto inkIn = [&](QRect r) {
        int n = 0, left = -1;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (shot.pixelColor(x, y).lightness() < 128) {
                    ++n;
                    if (left < 0) left = x;
                }
        return std::make_pair(n, left);
    };
    for (int row = 0; row < 16; ++row) {
        SCOPED_TRACE(row);
        const int y = 30 * row;
        const auto name = inkIn(QRect(0, y, 50, 30));
        if (row <= 8)
            EXPECT_GT(name.first, 10) << "named";
        else
            EXPECT_EQ(name.first, 0) << "no name";
        const auto sample = inkIn(QRect(50, y, 750, 30));
        EXPECT_GT(sample.first, 40);
        EXPECT_GE(sample.second, 50);
        EXPECT_LT(sample.second, 62) << "the sample starts at x 50";
    }
    EXPECT_EQ(shot.pixelColor(799, 479), QColor(Qt::white));
}

TEST_F(CheckLcdPageTest, IconsInTheirThreeSizesTheTenthBlueAgain) {
    QStringList names;
    ASSERT_EQ(ORVANE::OrvaneGUIHelper::getChIconNames(names), 0);
    ASSERT_GT(names.size(), 10);
    auto colourOf = [](const char* name) {
        QColor c;
        EXPECT_EQ(ORVANE::OrvaneGUIHelper::getChColor(c, QLatin1String(name), ORVANE::OrvaneGUIHelper::CH_COLOR_NORMAL),
                  0);
        return c;
    };
    const QColor blue = colourOf("Blue"), orange = colourOf("Orange"), unknown = colourOf("Unknown");
    ASSERT_NE(blue, unknown);
    for (int pattern = 4; pattern <= 6; ++pattern) {
        SCOPED_TRACE(pattern);
        stepTo(pattern);
        const char* shotName = pattern == 4 ? "lcd_icons_small" : pattern == 5 ? "lcd_icons" : "lcd_icons_large";
        const QImage shot = grab(*page, shotName);
        QPixmap icon;
        const auto type = (ORVANE::OrvaneGUIHelper::ChIconType)(pattern - 4);
        ASSERT_EQ(ORVANE::OrvaneGUIHelper::getChIcon(icon, names[0], type), 0);
        const QSize s = icon.size();
        ASSERT_FALSE(s.isEmpty());
        const int perRow = 800 / s.width();
        // The icon's right column carries its full alpha: the colour itself.
        auto iconPixel = [&](int k) {
            const QPoint at((k % perRow + 1) * s.width() - 1, (k / perRow) * s.height() + s.height() / 2);
            return shot.pixelColor(at);
        };
        EXPECT_EQ(iconPixel(0), blue);
        EXPECT_EQ(iconPixel(1), orange);
        EXPECT_EQ(iconPixel(8), unknown) << "a name outside the list";
        EXPECT_EQ(iconPixel(9), blue) << "the tenth icon";
        const int rows = (names.size() + perRow - 1) / perRow;
        if (rows * s.height() < 480) EXPECT_EQ(shot.pixelColor(799, 479), QColor(Qt::black));
    }
}

// ------------------------------------------------------------- touch page

namespace {

class CheckTouchPageTest : public checkpages::CheckPagesTest {
protected:
    void SetUp() override {
        CheckPagesTest::SetUp();
        if (HasFatalFailure()) return;
        page = open<View_TestTouchDraw>("View_TestTouchDraw");
        ASSERT_NE(page, nullptr);
    }
    // One touch event with points (id, position, state).
    struct Point {
        int id;
        QPointF at;
        Qt::TouchPointState state;
    };
    void touch(QEvent::Type type, std::initializer_list<Point> points) {
        static QTouchDevice* const device = QTest::createTouchDevice();
        QList<QTouchEvent::TouchPoint> list;
        Qt::TouchPointStates states;
        for (const Point& p : points) {
            QTouchEvent::TouchPoint tp(p.id);
            tp.setPos(p.at);
            tp.setScreenPos(page->mapToGlobal(p.at.toPoint()));
            tp.setState(p.state);
            list << tp;
            states |= p.state;
        }
        // The widget takes one update every 30 ms of the panel clock.
        rig::advanceMs(40);
        QTouchEvent e(type, device, Qt::NoModifier, states, list);
        (void)QApplication::sendEvent(page, &e);
        rig::pumpPosted();
    }
    QColor at(QPoint p) const { return page->drawing().toImage().pixelColor(p); }
    // The coordinates box as the page writes it.
    static QImage box(const QString& text) {
        const QRect at(360, 5, 80, 30);
        QPixmap pm(800, 480);
        pm.fill(Qt::white);
        QPainter p(&pm);
        p.setPen(QColor(Qt::gray));
        p.drawText(at, Qt::AlignCenter, text);
        p.end();
        return pm.toImage().copy(at).convertToFormat(QImage::Format_RGB32);
    }
    QImage shownBox() const {
        return page->drawing().toImage().copy(360, 5, 80, 30).convertToFormat(QImage::Format_RGB32);
    }
    bool blank() const {
        const QImage d = page->drawing().toImage();
        return rig::allPixels(d, d.rect(), QColor(Qt::white));
    }

    View_TestTouchDraw* page = nullptr;
};

}  // namespace

TEST_F(CheckTouchPageTest, TouchPointsDrawDotsInTheirColoursAndTheBoxFollows) {
    EXPECT_EQ(page->size(), QSize(800, 480));
    ASSERT_TRUE(blank());
    touch(QEvent::TouchBegin, {{1, QPointF(400.7, 240.9), Qt::TouchPointPressed}});
    EXPECT_EQ(at(QPoint(400, 240)), QColor(Qt::green));
    QRect dot;
    const QImage d = page->drawing().toImage();
    for (int y = 220; y < 260; ++y)
        for (int x = 380; x < 420; ++x)
            if (d.pixelColor(x, y) == QColor(Qt::green)) dot |= QRect(x, y, 1, 1);
    EXPECT_GE(dot.width(), 9);
    EXPECT_TRUE(QRect(QPoint(394, 234), QPoint(405, 245)).contains(dot)) << "a 10 x 10 dot around the point";
    EXPECT_EQ(shownBox(), box(QStringLiteral("(400,240)"))) << "cut to whole pixels";
    EXPECT_NE(shownBox(), box(QStringLiteral("(401,241)")));

    const struct {
        int id;
        QPoint p;
        QColor colour;
    } points[] = {{2, {100, 100}, Qt::magenta}, {3, {160, 100}, Qt::black}, {4, {220, 100}, Qt::cyan},
                  {5, {280, 100}, Qt::red},     {6, {340, 100}, Qt::yellow}, {7, {400, 100}, Qt::blue},
                  {0, {460, 100}, Qt::blue}};
    for (const auto& p : points) {
        touch(QEvent::TouchUpdate, {{p.id, QPointF(p.p), Qt::TouchPointMoved}});
        EXPECT_EQ(at(p.p), p.colour) << p.id;
        EXPECT_EQ(shownBox(), box(QStringLiteral("(%1,%2)").arg(p.p.x()).arg(p.p.y()))) << p.id;
    }
    // A point that has not moved draws nothing; a released one draws.
    touch(QEvent::TouchUpdate, {{1, QPointF(600, 300), Qt::TouchPointStationary},
                                {2, QPointF(640, 300), Qt::TouchPointReleased}});
    EXPECT_EQ(at(QPoint(600, 300)), QColor(Qt::white));
    EXPECT_EQ(at(QPoint(640, 300)), QColor(Qt::magenta));
    EXPECT_EQ(shownBox(), box(QStringLiteral("(640,300)")));
    // A dot at the edge draws what falls on the page.
    touch(QEvent::TouchEnd, {{1, QPointF(799, 0), Qt::TouchPointReleased}});
    EXPECT_EQ(at(QPoint(799, 0)), QColor(Qt::green));
    (void)grab(*page, "touch_dots");
}

TEST_F(CheckTouchPageTest, MouseDragsBlueAndTheKeysDrawNoDot) {
    const QPoint from(100, 300);
    mouse(*page, QEvent::MouseButtonPress, from);
    for (int dx : {30, 60}) {
        rig::advanceMs(40);  // the widget takes one move every 30 ms
        mouse(*page, QEvent::MouseMove, from + QPoint(dx, 0));
    }
    mouse(*page, QEvent::MouseButtonRelease, from + QPoint(90, 0));
    for (int dx : {0, 30, 60}) EXPECT_EQ(at(from + QPoint(dx, 0)), QColor(Qt::blue)) << dx;
    EXPECT_EQ(at(from + QPoint(90, 0)), QColor(Qt::white)) << "a release draws nothing";
    EXPECT_EQ(shownBox(), box(QStringLiteral("(160,300)")));

    const struct {
        const char* name;
        QRect geometry;
    } keys[] = {{"Clear", QRect(5, 5, 50, 40)}, {"Back", QRect(745, 5, 50, 40)}};
    const QImage shot = grab(*page, "touch_keys");
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        UIWidgets::PAButton* key = page->findChild<UIWidgets::PAButton*>(QLatin1String(k.name));
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->geometry(), k.geometry);
        EXPECT_EQ(shot.pixelColor(k.geometry.topLeft() + QPoint(2, 2)), QColor(0xa9, 0xa9, 0xa9));
        int white = 0;
        for (int y = k.geometry.top(); y <= k.geometry.bottom(); ++y)
            for (int x = k.geometry.left(); x <= k.geometry.right(); ++x)
                white += shot.pixelColor(x, y) == QColor(Qt::white);
        EXPECT_GT(white, 10) << "the key's name in white";
    }
    (void)takeRequests();
    tap(*page, QPoint(770, 25));
    EXPECT_EQ(at(QPoint(770, 25)), QColor(Qt::white)) << "Back draws no dot";
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("close:LayerHelp/")));
    EXPECT_TRUE(helpView().isEmpty());
    EXPECT_FALSE(blank()) << "closing keeps the drawing";
}

TEST_F(CheckTouchPageTest, GridStaysAfterClearWhichEmptiesDrawingAndBox) {
    touch(QEvent::TouchBegin, {{1, QPointF(300, 200), Qt::TouchPointPressed}});
    ASSERT_FALSE(blank());
    tap(*page, QPoint(30, 25));
    EXPECT_TRUE(blank()) << "no dot under Clear, no dot, no box";
    const QImage shot = grab(*page, "touch_cleared");
    const QColor grey(Qt::gray);
    std::vector<int> vertical, horizontal;
    for (int x = 0; x < 800; ++x)
        if (shot.pixelColor(x, 250) == grey) vertical.push_back(x);
    for (int y = 0; y < 480; ++y)
        if (shot.pixelColor(300, y) == grey) horizontal.push_back(y);
    EXPECT_EQ(vertical, (std::vector<int>{40, 100, 160, 220, 280, 340, 400, 460, 520, 580, 640, 700, 760}));
    EXPECT_EQ(horizontal, (std::vector<int>{0, 60, 120, 180, 240, 300, 360, 420}));
    EXPECT_EQ(shot.pixelColor(300, 470), QColor(Qt::white));
}

// ------------------------------------------------------------ on the screen

// Each page opened in the help layer covers the whole screen, again when
// opened again: the layer leaves room for the tool bar, the pages are drawn
// for all 480 rows.
namespace {
class CheckPagesOnScreenTest : public checkpages::CheckPagesTest {};
}  // namespace

TEST_F(CheckPagesOnScreenTest, EveryPageOpensOverTheWholeScreen) {
    const struct {
        const char* name;
        std::function<UIWidgets::View*(const char*)> open;
    } pages[] = {
        {"View_TestFader", [this](const char* n) -> UIWidgets::View* { return open<ORVANE::View_TestFader>(n); }},
        {"View_TestImageViewer", [this](const char* n) -> UIWidgets::View* { return open<View_TestImageViewer>(n); }},
        {"View_TestLcd", [this](const char* n) -> UIWidgets::View* { return open<View_TestLcd>(n); }},
        {"View_TestTouchDraw", [this](const char* n) -> UIWidgets::View* { return open<View_TestTouchDraw>(n); }},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        UIWidgets::View* page = p.open(p.name);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->parentWidget(), nullptr);
        EXPECT_EQ(page->parentWidget()->size(), QSize(800, 480));
        for (int opening = 0; opening < 2; ++opening) {
            EXPECT_EQ(page->geometry(), QRect(0, 0, 800, 480)) << opening;
            ASSERT_EQ(console->system().closeView(QStringLiteral("LayerHelp"), QString()), 0);
            ASSERT_EQ(console->system().openView(QLatin1String(p.name), {}), 0);
            rig::pumpPosted();
        }
        if (QLatin1String(p.name) == QLatin1String("View_TestFader")) {
            // The strip's names, its lowest row, on the screen itself.
            const QImage screen = grab(*page->parentWidget(), "screen_fader_page");
            int white = 0;
            for (int y = 450; y < 475; ++y)
                for (int x = 26; x < 84; ++x) white += screen.pixelColor(x, y) == QColor(Qt::white);
            EXPECT_GT(white, 10) << "CH 1 shows under the first column";
        }
        ASSERT_EQ(console->system().closeView(QStringLiteral("LayerHelp"), QString()), 0);
    }
}
