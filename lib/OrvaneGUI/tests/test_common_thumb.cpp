// The module thumbnail base: focus and selected frames with their blink and
// rounded corners, the channel view's frames, the body cache, meter-only
// repaints and opening the module page.
#include <functional>
#include <vector>

#include <QApplication>
#include <QScreen>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "RigConsole.h"
#include "common_widgets_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_AbstractModuleThumb;

namespace {

const char kThumbFocus[] = ":/ModuleThumb/thumb_frame_focus";
const char kThumbFocusRound[] = ":/ModuleThumb/thumb_frame_focus_round";
const char kThumbSelected[] = ":/ModuleThumb/thumb_frame_selected";

// Records the paint hooks; its meter is a fixed rectangle.
class HookThumb : public Widget_AbstractModuleThumb {
public:
    HookThumb(QWidget* parent, const char* view) : Widget_AbstractModuleThumb(parent, 0) {
        m_ViewName = QString::fromLatin1(view);
        resize(97, 62);
    }
    const QRect meter{60, 10, 8, 40};
    QStringList calls;
    bool isExactMatchMeter(const QRegion& region) override { return region == QRegion(meter); }
    kerr_t paintMeter(QPainter&) override {
        calls << "meter";
        return 0;
    }
    kerr_t paintBody(QPainter&) override {
        calls << "body";
        return 0;
    }
    kerr_t paintThumbnailFrame(QPainter& p) override {
        calls << "frame";
        return Widget_AbstractModuleThumb::paintThumbnailFrame(p);
    }
};

class Thumb : public commonwidgets::CommonWidgets {
protected:
    HookThumb* make(const char* view = "View_SelChEQ") { return new HookThumb(host.get(), view); }
    // Shown in the active window, so that Qt's focus is real.
    void activate() {
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
    }
    static QImage paint(QWidget& w, const QRegion& region = QRegion()) {
        QImage image(w.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        w.render(&image, QPoint(), region.isEmpty() ? QRegion(w.rect()) : region);
        return image;
    }
    static QRgb colour(const char* path) { return rig::placeholderColour(QString::fromLatin1(path)).rgba(); }
};

TEST_F(Thumb, FocusFrameIsSteadySelectedFrameBlinks) {
    activate();
    HookThumb* t = make();
    t->show();
    ASSERT_EQ(t->setFocus(), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return t->hasFocus(); }, 5000));
    EXPECT_EQ(t->frameOpacity(), 1.0);
    const QImage focused = rig::grabWidget(*t, outputDir(), "thumb_focused");
    EXPECT_EQ(focused.pixel(5, 30), colour(kThumbFocus)) << "the focus frame, fully opaque";
    EXPECT_EQ(focused.pixel(50, 2), colour(kThumbFocus));
    EXPECT_NE(focused.pixel(0, 30), colour(kThumbFocus)) << "narrowed by a pixel at each side";

    // Selected: Qt's sine over 2000 ms takes the frame to 30 % and back.
    ASSERT_EQ(t->setSelected(true), 0);
    ASSERT_EQ(t->blinkTimeLine().state(), QTimeLine::Running);
    const struct {
        int ms;
        double opacity;
    } kBlink[] = {{500, 0.65}, {1000, 0.3}, {1500, 0.65}, {0, 1.0}, {60, 1.0}};
    for (const auto& row : kBlink) {
        t->blinkTimeLine().setCurrentTime(row.ms);
        EXPECT_NEAR(t->frameOpacity(), row.opacity, 0.01) << row.ms << " ms";
    }
    // 0.95 and above read fully opaque.
    t->blinkTimeLine().setCurrentTime(100);
    EXPECT_EQ(t->frameOpacity(), 1.0) << "0.3 + 0.7 x (1 - 0.0245) is above 0.95";
    t->blinkTimeLine().setCurrentTime(200);
    EXPECT_LT(t->frameOpacity(), 0.95);
    t->blinkTimeLine().setCurrentTime(1000);
    ASSERT_EQ(t->setSelected(false), 0);
    EXPECT_EQ(t->blinkTimeLine().state(), QTimeLine::NotRunning);
    EXPECT_EQ(t->frameOpacity(), 1.0) << "deselecting resets at once";
    ASSERT_EQ(t->blinkFrame(true), 0);
    EXPECT_EQ(t->blinkTimeLine().state(), QTimeLine::Running);
    ASSERT_EQ(t->blinkFrame(false), 0);
    EXPECT_EQ(t->frameOpacity(), 1.0);

    // Neither focused nor selected: no frame at all.
    t->clearFocusWithChildren();
    ASSERT_FALSE(t->hasFocus());
    const QImage plain = paint(*t);
    EXPECT_EQ(plain.pixel(5, 30), QColor(Qt::black).rgba());
}

// A selected thumbnail that takes or loses the focus shows the focus frame
// or the selected one at once, on screen, also with the blink held (whose
// ticks would otherwise draw the frame again).
TEST_F(Thumb, AFocusMoveRedrawsTheFrameWithTheBlinkHeld) {
    activate();
    HookThumb* t = make();
    QWidget* other = new QWidget(host.get());
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 100, 20, 20);
    other->show();
    t->show();
    ASSERT_EQ(t->setSelected(true), 0);
    ASSERT_EQ(t->setEnableBlink(false), 0);
    t->blinkTimeLine().setPaused(true);
    t->blinkTimeLine().setCurrentTime(0);  // at full opacity: the frame's own colour
    // What the window shows at the frame's left edge.
    auto shown = [&] {
        rig::pumpPosted();
        const QPoint at = t->mapTo(host.get(), QPoint(5, 30));
        return host->screen()->grabWindow(host->winId()).toImage().pixel(at);
    };
    const struct {
        const char* step;
        std::function<void()> act;
        const char* frame;
    } kSteps[] = {
        {"selected", [] {}, kThumbSelected},
        {"focused", [&] { (void)t->setFocus(); }, kThumbFocus},
        {"focus elsewhere", [&] { other->setFocus(Qt::OtherFocusReason); }, kThumbSelected},
        {"focused again", [&] { (void)t->setFocus(); }, kThumbFocus},
    };
    for (const auto& step : kSteps) {
        step.act();
        ASSERT_TRUE(rig::pumpUntil([&] { return t->hasFocus() == (step.frame == kThumbFocus); }, 5000)) << step.step;
        EXPECT_EQ(shown(), colour(step.frame)) << step.step;
    }
}

// A frame drawn from its kept picture is the one composed afresh, for each
// kind, set of corners and blink opacity.
TEST_F(Thumb, KeptFramesDrawAsFreshlyComposedOnes) {
    activate();
    HookThumb* t = make();
    t->show();
    ASSERT_EQ(t->setSelected(true), 0);
    t->blinkTimeLine().setPaused(true);
    struct Case {
        unsigned corners;
        bool focus;
        int ms;
    };
    std::vector<Case> cases;
    for (unsigned corners : {0u, 3u, 12u})
        for (bool focus : {false, true})
            for (int ms : {0, 500, 1000}) cases.push_back({corners, focus, ms});
    auto paintCase = [&](const Case& c) {
        (void)t->setRoundedCorner(c.corners);
        if (c.focus)
            (void)t->setFocus();
        else
            t->clearFocus();
        EXPECT_TRUE(rig::pumpUntil([&] { return t->hasFocus() == c.focus; }, 5000));
        t->blinkTimeLine().setCurrentTime(c.ms);
        return paint(*t);
    };
    // The first pass composes and keeps, the second draws what was kept.
    std::vector<QImage> kept;
    for (int pass = 0; pass < 2; ++pass)
        for (const Case& c : cases) {
            const QImage image = paintCase(c);
            if (pass == 1) kept.push_back(image);
        }
    for (size_t i = 0; i < cases.size(); ++i) {
        Widget_AbstractModuleThumb::dropKeptFrames();
        EXPECT_EQ(paintCase(cases[i]), kept[i]) << "corners " << cases[i].corners << (cases[i].focus ? " focus" : " selected")
                                                << " at " << cases[i].ms << " ms";
    }
}

TEST_F(Thumb, RoundedCornersClipTheFrame) {
    activate();
    HookThumb* t = make();
    t->show();
    (void)t->setFocus();
    ASSERT_TRUE(rig::pumpUntil([&] { return t->hasFocus(); }, 5000));
    const int W = t->width();
    struct Probe {
        QPoint at;
        const char* expected;  // null: neither frame nor corner
    };
    const struct {
        unsigned corners;
        std::vector<Probe> probes;
    } kCases[] = {
        {0, {{{5, 5}, kThumbFocus}, {{W - 5, 5}, kThumbFocus}, {{5, 58}, kThumbFocus}}},
        {3,
         {{{0, 5}, nullptr},
          {{1, 0}, kThumbFocusRound},
          {{9, 9}, kThumbFocusRound},
          {{10, 5}, kThumbFocus},
          {{W - 10, 0}, kThumbFocusRound},
          {{W - 2, 9}, kThumbFocusRound},
          {{W - 1, 5}, nullptr},
          {{W - 11, 5}, kThumbFocus},
          {{5, 10}, kThumbFocus},
          {{5, 58}, kThumbFocus}}},
        {12, {{{5, 5}, kThumbFocus}, {{5, 58}, kThumbFocusRound}, {{W - 5, 58}, kThumbFocusRound}}},
    };
    for (const auto& row : kCases) {
        ASSERT_EQ(t->setRoundedCorner(row.corners), 0);
        const QImage image = rig::grabWidget(*t, outputDir(), QString("thumb_corners_%1").arg(row.corners));
        for (const Probe& probe : row.probes) {
            const QRgb pixel = image.pixel(probe.at);
            if (probe.expected != nullptr)
                EXPECT_EQ(pixel, colour(probe.expected)) << "corners " << row.corners << " at " << probe.at.x() << ","
                                                         << probe.at.y();
            else
                EXPECT_TRUE(pixel != colour(kThumbFocus) && pixel != colour(kThumbFocusRound))
                    << "corners " << row.corners << " at " << probe.at.x() << "," << probe.at.y();
        }
    }
}

TEST_F(Thumb, CacheMeterRegionAndChannelViewFrames) {
    HookThumb* t = make();
    ASSERT_EQ(t->refreshCache(), (kerr_t)0x80000000) << "no cache yet";
    ASSERT_EQ(t->setEnableCache(true), 0);
    ASSERT_EQ(t->setEnableCache(true), 0) << "a second on keeps the pixmap";
    int backgrounds = 0;
    QObject::connect(t, &Widget_AbstractModuleThumb::paintBackground, t,
                     [&](Widget_AbstractModuleThumb&, QPainter&) { ++backgrounds; });
    (void)paint(*t);
    (void)paint(*t);
    EXPECT_EQ(t->calls, (QStringList{"body", "frame", "meter", "frame", "meter"})) << "the body renders once";
    EXPECT_EQ(backgrounds, 1);
    ASSERT_EQ(t->refreshCache(), 0);
    t->calls.clear();
    (void)paint(*t);
    EXPECT_EQ(t->calls, (QStringList{"body", "frame", "meter"}));

    // Exactly the meter's region draws what lies under the meter too (the
    // cached body and the frame), as any other region: the screen keeps
    // nothing beneath an opaque widget.
    t->calls.clear();
    (void)paint(*t, QRegion(t->meter));
    EXPECT_EQ(t->calls, (QStringList{"frame", "meter"}));
    t->calls.clear();
    (void)paint(*t, QRegion(t->meter.adjusted(0, 0, 1, 0)));
    EXPECT_EQ(t->calls, (QStringList{"frame", "meter"})) << "any other region: cache, frame and meter";
    // Without a cache the body is drawn again under the meter.
    ASSERT_EQ(t->setEnableCache(false), 0);
    t->calls.clear();
    (void)paint(*t, QRegion(t->meter));
    EXPECT_EQ(t->calls, (QStringList{"body", "frame", "meter"}));
    ASSERT_EQ(t->setEnableCache(true), 0);

    // The channel view ignores the cache and draws the frame itself.
    ASSERT_EQ(t->setThumbnailType(Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW), 0);
    EXPECT_TRUE(t->isChViewMode());
    QList<double> selectFrames;
    int focusFrames = 0;
    QObject::connect(t, &Widget_AbstractModuleThumb::paintSelectFrameEvent, t,
                     [&](Widget_AbstractModuleThumb&, QPainter& p) { selectFrames << p.opacity(); });
    QObject::connect(t, &Widget_AbstractModuleThumb::paintFocusFrameEvent, t,
                     [&](Widget_AbstractModuleThumb&, QPainter&) { ++focusFrames; });
    ASSERT_EQ(t->setSelected(true), 0);
    t->blinkTimeLine().setCurrentTime(1000);
    t->calls.clear();
    (void)paint(*t);
    (void)paint(*t);
    EXPECT_EQ(t->calls, (QStringList{"body", "meter", "body", "meter"}));
    ASSERT_EQ(selectFrames.size(), 2);
    EXPECT_NEAR(selectFrames[0], 0.3, 0.01) << "the view paints at the blink's opacity";
    EXPECT_EQ(focusFrames, 0);

    // A parameter change marks the cache dirty.
    ASSERT_EQ(t->setThumbnailType(Widget_AbstractModuleThumb::THUMBNAIL_TYPE_SEL_CH), 0);
    host->show();  // hidden widgets hear no changes
    t->show();
    (void)paint(*t);
    t->calls.clear();
    t->setParameterName(QStringLiteral("/ConsoleStatus/GUI:0/Module:0"), 0, false);
    ASSERT_GE(write("/ConsoleStatus/GUI:0/Module:0", KVariant(9u)), 0);
    (void)paint(*t);
    EXPECT_EQ(t->calls, (QStringList{"body", "frame", "meter"}));
    ASSERT_EQ(t->setEnableCache(false), 0);
    EXPECT_FALSE(t->hasCache());
}

// Paints its body in one colour, with a mark in each rounded corner as a bar
// draws its frame into the picture; "clear" leaves a pixel of each corner
// transparent.
class BodyThumb : public HookThumb {
public:
    // Not opaque: the grey ground shows where the picture leaves it clear
    // (an opaque widget lays black there first).
    explicit BodyThumb(QWidget* parent) : HookThumb(parent, "View_SelChEQ") { (void)setOpaquePaint(false); }
    QColor body = Qt::darkCyan;
    bool clear = false;
    kerr_t paintBody(QPainter& p) override {
        (void)HookThumb::paintBody(p);
        p.fillRect(rect(), body);
        if (clear) {
            p.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QPoint& at : {rect().topLeft(), rect().topRight(), rect().bottomLeft(), rect().bottomRight()})
                p.fillRect(QRect(at, QSize(1, 1)), Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        if (roundedCorner() & 1) p.fillRect(QRect(0, 0, 6, 6), Qt::yellow);
        if (roundedCorner() & 2) p.fillRect(QRect(width() - 6, 0, 6, 6), Qt::magenta);
        return 0;
    }
    // On a grey ground, so that a lost alpha channel shows.
    QImage paintOnGrey() {
        QImage image(size(), QImage::Format_ARGB32);
        image.fill(Qt::gray);
        render(&image, QPoint(), QRegion(rect()), QWidget::DrawChildren);
        return image;
    }
    // What a picture with an alpha channel, body over clear, draws there.
    QImage composed() {
        QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            (void)paintBody(p);
        }
        QImage image(size(), QImage::Format_ARGB32);
        image.fill(Qt::gray);
        QPainter(&image).drawImage(0, 0, picture);
        return image;
    }
};

// The cached picture draws what a picture with an alpha channel draws,
// whether it covers the thumbnail (then kept without alpha), is translucent
// or leaves pixels clear; a picture put by for other corners comes back only
// while nothing changed.
TEST_F(Thumb, CachedPictureDrawsAsWithAlphaAndComesBackWithItsCorners) {
    const struct {
        const char* name;
        QColor body;
        bool clear;
    } kBodies[] = {{"opaque", QColor(20, 120, 140), false},
                   {"translucent", QColor(20, 120, 140, 128), false},
                   {"corners clear", QColor(20, 120, 140), true}};
    for (const auto& row : kBodies) {
        SCOPED_TRACE(row.name);
        BodyThumb* t = new BodyThumb(host.get());
        t->body = row.body;
        t->clear = row.clear;
        ASSERT_EQ(t->setEnableCache(true), 0);
        const QImage drawn = t->paintOnGrey(), blitted = t->paintOnGrey();
        const QImage expected = t->composed();
        EXPECT_EQ(drawn, expected) << "the paint that fills the cache";
        EXPECT_EQ(blitted, expected) << "the cache drawn again";
        delete t;
    }

    BodyThumb* t = new BodyThumb(host.get());
    ASSERT_EQ(t->setEnableCache(true), 0);
    const auto fresh = [&] {
        const QImage kept = paint(*t);
        (void)t->refreshCache();
        const QImage drawn = paint(*t);
        EXPECT_EQ(kept, drawn) << "corners " << t->roundedCorner();
        return drawn;
    };
    const QImage square = paint(*t);
    ASSERT_EQ(t->changeCachedCorners(1), 0);
    EXPECT_NE(fresh(), square);
    ASSERT_EQ(t->changeCachedCorners(2), 0);
    t->calls.clear();
    (void)paint(*t);
    EXPECT_EQ(t->calls, (QStringList{"body", "frame", "meter"})) << "new corners are drawn";
    ASSERT_EQ(t->changeCachedCorners(1), 0);
    t->calls.clear();
    const QImage back = paint(*t);
    EXPECT_EQ(t->calls, (QStringList{"frame", "meter"})) << "back to corners it was drawn with";
    EXPECT_EQ(back, fresh());
    // A change while the picture is put by: it is drawn again.
    ASSERT_EQ(t->changeCachedCorners(2), 0);
    (void)paint(*t);
    t->body = Qt::darkRed;
    (void)t->refreshCache();
    ASSERT_EQ(t->changeCachedCorners(1), 0);
    t->calls.clear();
    const QImage changed = paint(*t);
    EXPECT_EQ(t->calls, (QStringList{"body", "frame", "meter"}));
    EXPECT_EQ(changed.pixel(40, 30), QColor(Qt::darkRed).rgba());
    EXPECT_EQ(changed, fresh());
    // Put by without a paint in between: the one drawn last comes back.
    ASSERT_EQ(t->changeCachedCorners(0), 0);
    ASSERT_EQ(t->changeCachedCorners(1), 0);
    t->calls.clear();
    EXPECT_EQ(paint(*t), changed);
    EXPECT_EQ(t->calls, (QStringList{"frame", "meter"}));
}

TEST_F(Thumb, OpenViewPostsThePageWithTheOverviewsScroll) {
    HookThumb* eq = make("View_SelChEQ");
    HookThumb* unnamed = make("");
    EXPECT_EQ(eq->openView(), (kerr_t)0x80000000) << "no GUI root";
    {
        rig::RigConsole console(&models->collection());
        rig::HookHolder& overview = console.addView("View_Overview", "LayerMain", true);
        rig::HookHolder& page = console.addView("View_SelChEQ", "LayerMain", true);
        overview.viewInfo().setViewMemory(QStringLiteral("_ChBarScroll"), 120);
        QMap<QString, QVariant> options;
        options["_ScrollVertical"] = 7;
        options["_Band"] = 2;
        ASSERT_EQ(eq->setViewOptions(options), 0);
        EXPECT_EQ(unnamed->openView(), (kerr_t)0x80000000);
        console.recorder().requests.clear();
        ASSERT_EQ(eq->openView(), 0);
        EXPECT_TRUE(console.recorder().requests.isEmpty()) << "posted, not sent";
        rig::pumpPosted();
        EXPECT_EQ(console.recorder().requests, QStringList{"open:View_SelChEQ"});
        ASSERT_NE(page.view(), nullptr);
        EXPECT_EQ(page.view()->lastOptions.value("_ScrollVertical"), QVariant(120));
        EXPECT_EQ(page.view()->lastOptions.value("_Band"), QVariant(2));
        EXPECT_EQ(eq->viewOptions().value("_ScrollVertical"), QVariant(7)) << "the thumbnail's own map is kept";
    }
    {
        rig::RigConsole console(&models->collection());
        rig::HookHolder& page = console.addView("View_SelChEQ", "LayerMain", true);
        (void)eq->setViewOptions(QMap<QString, QVariant>());
        ASSERT_EQ(eq->openView(), 0);
        rig::pumpPosted();
        ASSERT_NE(page.view(), nullptr);
        EXPECT_FALSE(page.view()->lastOptions.contains("_ScrollVertical")) << "no overview, no scroll";
    }
}

}  // namespace
