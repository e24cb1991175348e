// The toolbar's fields: the scene number steady or blinking with its title
// on one line or two, the channel meters from the meter pool at their
// places, the CPU load from "/proc/stat" and the clock.
#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFontMetrics>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/MeterWalk.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "klib/OSSupportTime.h"
#include "oswrap/oswrap.h"
#include "toolbar_fixture.h"

namespace {

using namespace toolbartest;
using ORVANE::OrvaneMeterPool;

// The scene field is decided by these two values. It shows the selected number, or the last one
// when nothing is selected, and it blinks only while a selected number differs from the last.
const char kLastScene[] = "/Setup/Scene:0/LastScene:0";
const char kSelectedScene[] = "/ConsoleSetup/Scene:0/SelectedScene:0";
const char kInputPoint[] = "/Setup/Meter:0/Input:0/Point:0";

// The length is passed without the terminating zero, so "" becomes a text of length 0, which the
// scene cases use for "no number".
KVariant sceneName(const char* s) { return KVariant(s, (unsigned int)strlen(s)); }

// Renders the widget into a recording device and keeps only its text calls, in the order they were
// drawn. They are copied out because the recorder ends with this function.
std::vector<rig::DrawCall> texts(QWidget& w) {
    rig::DrawRecorder device(w.size());
    w.render(&device);
    std::vector<rig::DrawCall> out;
    for (const rig::DrawCall& c : device.calls)
        if (c.kind == rig::DrawCall::Text) out.push_back(c);
    return out;
}

// Matches the whole text, not a part of it, and gives null when nothing matches. The pointer leads
// into the caller's vector, so that vector has to be a named one, and a pointer from before it is
// assigned again must not be used.
const rig::DrawCall* findText(const std::vector<rig::DrawCall>& calls, const QString& t) {
    for (const rig::DrawCall& c : calls)
        if (c.text == t) return &c;
    return nullptr;
}

// Walks the number through its states by writing the two scene values, then holds the blink at a
// known phase to check the opacity drawn, and at last ends it with a recall.
TEST_F(ToolBarTest, SceneNumberSteadyBlinkingOrUnknown) {
    const struct {
        const char* last;
        const char* selected;
        const char* shown;
        bool blinking;
    } cases[] = {
        {"", "", "???", false},
        {"A05", "", "A05", false},
        {"A05", "A07", "A07", true},
        {"B12", "B12", "B12", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The last scene has to be written first: a new last scene is also taken as the selected
        // one, so the other order would overwrite the selected number of the case. For "A05" and
        // "A07" the second write makes the two differ, and the blinking starts.
        write(kLastScene, sceneName(c.last));
        write(kSelectedScene, sceneName(c.selected));
        EXPECT_EQ(toolbar()->sceneText(), QString(c.shown));
        EXPECT_EQ(toolbar()->sceneBlink().state() == QTimeLine::Running, c.blinking);
    }
    // Blinking on the 2000 ms sine between opacity 0.3 and 1.
    EXPECT_EQ(toolbar()->sceneBlink().duration(), 2000);
    // The sine curve runs from 0 up to 1 at half time and back to 0, so one pass of the time line
    // is a full fade out and in, without a jump when it starts over.
    EXPECT_EQ(toolbar()->sceneBlink().easingCurve().type(), QEasingCurve::SineCurve);
    write(kLastScene, sceneName("A05"));
    write(kSelectedScene, sceneName("A07"));
    // Near the start of the curve the number is almost opaque and a steady one would look the
    // same. From 0.2 on the opacity is at most about 0.8 * 0.7 + 0.3 = 0.86, clearly apart from 1.
    ASSERT_TRUE(rig::pumpUntil([&] { return toolbar()->sceneBlink().currentValue() > 0.2; }, 3000));
    rig::DrawRecorder device(QSize(244, 45));
    {
        QPainter p(&device);
        toolbar()->paintSceneField(p, QRect(0, 0, 244, 45));
    }
    // Read after the painting with no events handled in between. The time line moves on only
    // through timer events, so this is the value the field was painted with.
    const double v = toolbar()->sceneBlink().currentValue();
    bool seen = false;
    for (const rig::DrawCall& c : device.calls)
        if (c.kind == rig::DrawCall::Text && c.text == "A07") {
            seen = true;
            // Value 0 gives opacity 1, value 0.5 gives 0.65 and value 1 gives 0.3.
            EXPECT_NEAR(c.opacity, (1 - v) * 0.7 + 0.3, 1e-6);
        }
    EXPECT_TRUE(seen);

    // A recall takes the last scene as the selected one: steady again.
    UIWidgets::ViewOptions recalled;
    recalled.insert(QStringLiteral("_NotificationType"), QStringLiteral("_Recalled"));
    ASSERT_EQ(root->sendNotificationEvent(recalled, "LayerToolBar", "View_ToolBar", false), 0);
    EXPECT_EQ(toolbar()->sceneText(), QString("A05"));
    EXPECT_NE(toolbar()->sceneBlink().state(), QTimeLine::Running);
    EXPECT_EQ(read(kSelectedScene).toString(), std::string("A05"));
    // Kept in a named vector because the pointer found next leads into it.
    const std::vector<rig::DrawCall> steady = texts(*button("Scene"));
    const rig::DrawCall* number = findText(steady, "A05");
    ASSERT_NE(number, nullptr);
    EXPECT_DOUBLE_EQ(number->opacity, 1.0);
    // A new last scene is selected with it.
    write(kLastScene, sceneName("A09"));
    EXPECT_EQ(read(kSelectedScene).toString(), std::string("A09"));
}

// The title gets 131 pixels a line. A short one is drawn whole; one that doesn't fit is cut in two
// at the character count of its elided form, and that form itself only serves for counting.
TEST_F(ToolBarTest, TitleOnOneLineOrSplitAfterItsElidedLength) {
    // The widths measured here stand for the drawn ones only as long as this is the font the field
    // draws its title with.
    const QFont font = UIWidgets::StyleCollection::getInstance().getFont(12);
    const QFontMetrics metrics(font);
    QString shortTitle = "Intro";
    QString longTitle = "Intro";
    while (metrics.horizontalAdvance(longTitle) <= 2 * 131) longTitle += " and more";
    ASSERT_LE(metrics.horizontalAdvance(shortTitle), 131);
    // The keys put 0 before a number of bank A and 1 before one of bank B. The long title goes
    // with the scene whose flag is true, so the same scene later serves for the protection mark.
    sceneLists.scenes["0A05"] = {1, longTitle.toStdString(), true};
    sceneLists.scenes["1B02"] = {2, shortTitle.toStdString(), false};
    write(kLastScene, sceneName("B02"));
    std::vector<rig::DrawCall> calls = texts(*button("Scene"));
    EXPECT_NE(findText(calls, shortTitle), nullptr);
    EXPECT_NE(findText(calls, "SCENE"), nullptr);

    write(kLastScene, sceneName("A05"));
    calls = texts(*button("Scene"));
    // The count includes the ellipsis. If the elided form were "Intro and m" and a one-character
    // ellipsis, 12 characters, the first line would be the first 12 of the full title, "Intro and
    // mo": a letter stands where the ellipsis was.
    const QString elided = metrics.elidedText(longTitle, Qt::ElideRight, 131);
    // If nothing had been elided, the search for the first line would look for the whole title and
    // prove no split.
    ASSERT_NE(elided, longTitle);
    const rig::DrawCall* first = findText(calls, longTitle.left(elided.length()));
    EXPECT_NE(first, nullptr) << "first line: " << longTitle.left(elided.length()).toStdString();
    EXPECT_EQ(findText(calls, longTitle), nullptr);
    // The protected scene's mark, and none for a number of no bank.
    rig::DrawRecorder device(QSize(244, 45));
    {
        QPainter p(&device);
        toolbar()->paintSceneField(p, QRect(0, 0, 244, 45));
    }
    // The mark is known by its place alone, a picture with its top left corner at (219, 21). The
    // scene shown is still A05, the protected one.
    bool lock = false;
    for (const rig::DrawCall& c : device.calls)
        if (c.kind == rig::DrawCall::Pixmap && c.rects[0].topLeft() == QPointF(219, 21)) lock = true;
    EXPECT_TRUE(lock);
}

class ToolBarMeterTest : public ToolBarTest {
protected:
    // The meter pool is shared by the whole process, so levels set here would otherwise be found
    // by the tests that run later. They are cleared before the base fixture takes its own parts
    // down.
    void TearDown() override {
        (void)OrvaneMeterPool::getInstance().clearAllData();
        ToolBarTest::TearDown();
    }
};

TEST_F(ToolBarMeterTest, PositionsOfTheConsole) {
    // Gives n places beginning at from: range(11, 7, 8) is 11, 18 and so on to 60. The second
    // input group starts at 73, which leaves 13 pixels instead of 7 between the two groups of
    // eight. The two sides of a stereo pair are 5 apart.
    auto range = [](int from, int step, int n) {
        QList<int> l;
        for (int i = 0; i < n; ++i) l << from + step * i;
        return l;
    };
    EXPECT_EQ(toolbar()->inputX(), range(11, 7, 8) + range(73, 7, 8));
    EXPECT_EQ(toolbar()->stInX(), (QList<int>{135, 140}));
    EXPECT_EQ(toolbar()->fxReturnX(), (QList<int>{147, 152, 159, 164}));
    EXPECT_EQ(toolbar()->fxBusX(), (QList<int>{187, 194}));
    EXPECT_EQ(toolbar()->auxX(), range(207, 7, 6));
    EXPECT_EQ(toolbar()->stereoX(), (QList<int>{255, 260}));
    EXPECT_EQ(toolbar()->matrixX(), (QList<int>{272, 279}));
}

// One setting moves the inputs, the ST IN and the FX returns together: settings 0, 1 and 2 select
// the pool's points 2, 19 and 20 for each of the three.
TEST_F(ToolBarMeterTest, MeteringPointsChooseTheCategories) {
    const struct {
        int setting;
        unsigned int point;
        kerr_t answer;
    } cases[] = {{0, 2, 0}, {1, 19, 0}, {2, 20, 0}};
    for (const auto& c : cases) {
        write(kInputPoint, KVariant(c.setting));
        EXPECT_EQ(toolbar()->inputCategory(), OrvaneMeterPool::getCategory(0, c.point)) << c.setting;
        EXPECT_EQ(toolbar()->stInCategory(), OrvaneMeterPool::getCategory(1, c.point)) << c.setting;
        EXPECT_EQ(toolbar()->fxReturnCategory(), OrvaneMeterPool::getCategory(2, c.point)) << c.setting;
    }
    EXPECT_EQ(toolbar()->auxExtCategory(), (unsigned int)OrvaneMeterPool::CATEGORY_NONE);
    const unsigned int before = toolbar()->inputCategory();
    write(kInputPoint, KVariant(3));
    // The check makes sense only if the parameter really took the 3. If it did, no category
    // belongs to it: the call answers with an error and the meters stay on the category they had.
    if (read(kInputPoint).toUInt32() == 3) {
        EXPECT_EQ(toolbar()->setMeterCategory(), (kerr_t)0x80000000);
        EXPECT_EQ(toolbar()->inputCategory(), before);
    }
}

// Sets four input levels and reads the bars back pixel by pixel. The cases take both ends of the
// bar, a value in between, and the one value that lights the over lamp: 126 fills the bar without
// it, 127 fills it and lights it.
TEST_F(ToolBarMeterTest, BarsAndOverLampsFromThePool) {
    write(kInputPoint, KVariant(0));
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    const unsigned int category = toolbar()->inputCategory();
    ASSERT_NE(pool.getMeterInfo(category), nullptr);
    const struct {
        unsigned int channel;
        uint8_t value;
        int lit;  // rows from the bottom
        bool over;
    } cases[] = {{0, 126, 32, false}, {1, 127, 32, true}, {2, 65, 0, false}, {3, 100, 12, false}};
    for (const auto& c : cases) ASSERT_EQ(pool.setData(category, c.channel, c.value, false), 0);
    const QImage field = rig::grabWidget(*button("Meter"), rig::outputDir(), "toolbar_meters");
    const QRgb lit = rig::placeholderColour(":/ToolBar/toolbar_meter_mono").rgba();
    const QRgb unlit = rig::placeholderColour(":/ToolBar/toolbar_meter_mono_off").rgba();
    const QRgb over = rig::placeholderColour(":/ToolBar/toolbar_meter_over_mono").rgba();
    const QRgb overOff = rig::placeholderColour(":/ToolBar/toolbar_meter_over_mono_off").rgba();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const int x = toolbar()->inputX()[(int)c.channel];
        // The bar covers rows 12 to 43, 32 in all, and fills from the bottom. With 12 lit rows the
        // limit is 44 - 12 = 32, so rows 32 to 43 are lit; with 0 the limit is 44 and none is.
        for (int y = 12; y <= 43; ++y)
            ASSERT_EQ(field.pixel(x + 2, y), y >= 44 - c.lit ? lit : unlit) << "row " << y;
        EXPECT_EQ(field.pixel(x, 5), c.over ? over : overOff);
    }
    // This column lies between the last FX return bar at 164 and the first FX bus bar at 187,
    // where no meter is drawn.
    EXPECT_EQ(field.pixel(177, 20), QColor("#787878").rgba());
}

TEST_F(ToolBarMeterTest, ATickRepaintsTheFieldOnlyWhenAMeterMoved) {
    write(kInputPoint, KVariant(0));
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    const unsigned int category = toolbar()->inputCategory();
    ASSERT_NE(pool.getMeterInfo(category), nullptr);
    struct Counter : QObject {
        // Returning false passes the event on, so the counting doesn't disturb the painting or the
        // ticks. The timer count takes in every timer of the watched object, not just the one for
        // the meters.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints;
            if (e->type() == QEvent::Timer) ++ticks;
            return false;
        }
        int paints = 0;
        int ticks = 0;
    } onField, onToolbar;
    UIWidgets::PAButton* field = button("Meter");
    ASSERT_NE(field, nullptr);
    field->installEventFilter(&onField);
    toolbar()->installEventFilter(&onToolbar);
    // The first tick may repaint whatever the pool holds. Two ticks are let pass and the repaints
    // they posted are handled before the counting starts from 0, so that a late first paint isn't
    // taken for a needless one.
    ASSERT_TRUE(rig::pumpUntil([&] { return onToolbar.ticks >= 2; }, 5000));
    rig::pumpPosted();
    onField.paints = onToolbar.ticks = 0;
    ASSERT_TRUE(rig::pumpUntil([&] { return onToolbar.ticks >= 4; }, 5000));
    rig::pumpPosted();
    EXPECT_EQ(onField.paints, 0) << "no meter moved";
    // Nothing asks for a repaint here; the next tick has to notice the changed level in the pool
    // by itself.
    ASSERT_EQ(pool.setData(category, 2u, (uint8_t)100, false), 0);
    EXPECT_TRUE(rig::pumpUntil([&] { return onField.paints > 0; }, 5000)) << "a meter moved";
    field->removeEventFilter(&onField);
    toolbar()->removeEventFilter(&onToolbar);
}

// The gate of the bars', the strips' and the toolbar's meter ticks.
TEST(MeterWalkTest, SkippedWhileThePoolStandsAndWalkedWhileALevelFallsOrAPeakExpires) {
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    // CATEGORY_NUM stands for "none found yet". The loop ends at the first category that fits, and
    // the assertion after it catches the case where none does.
    unsigned int category = OrvaneMeterPool::CATEGORY_NUM;
    for (unsigned int c = 0; c < OrvaneMeterPool::CATEGORY_NUM && category == OrvaneMeterPool::CATEGORY_NUM; ++c) {
        const METERPOOL::MeterPool::MeterInfo* s = pool.getMeterInfo(c);
        if (s != nullptr && s->keepsHolds() && s->type() == METERPOOL::METER_TYPE_LEVEL && s->count() > 0) category = c;
    }
    ASSERT_LT(category, (unsigned int)OrvaneMeterPool::CATEGORY_NUM) << "a level meter with held peaks";
    const METERPOOL::MeterPool::MeterInfo* slot = pool.getMeterInfo(category);
    // due() answers whether something has changed since it was last asked, and asking uses the
    // change up. That is why most of the checks come in pairs, a true followed by a false.
    MeterWalk walk;
    EXPECT_TRUE(walk.due()) << "the first tick walks";
    EXPECT_FALSE(walk.due()) << "nothing moved";
    ASSERT_EQ(pool.setData(category, 0u, (uint8_t)120, false), 0);
    EXPECT_TRUE(walk.due()) << "a level rose";
    EXPECT_FALSE(walk.due());
    // Silence from the console: the level falls step by step, each step a walk.
    int steps = 0;
    // Writing 0 doesn't drop the level to 0 at once; each write takes it down a step. The limit of
    // 200 ends the loop if a level should never reach the bottom.
    for (; steps < 200 && slot->getData(0) > 0; ++steps) {
        ASSERT_EQ(pool.setData(category, 0u, (uint8_t)0, false), 0);
        EXPECT_TRUE(walk.due()) << "falling, step " << steps;
    }
    EXPECT_GT(steps, 1);
    // The level is at 0 already, so this write moves nothing, while the peak of 120 is still held.
    // A write alone must not cause a walk.
    ASSERT_EQ(pool.setData(category, 0u, (uint8_t)0, false), 0);
    EXPECT_FALSE(walk.due()) << "fallen; the peak is still held";
    EXPECT_EQ(slot->getHoldData(0), 120);
    // Goes 50 past the hold time, so the expiry doesn't hang on the exact limit. After the next
    // write the held peak reads 0, and that counts as a change though the level itself stayed at
    // 0.
    oswrap_test_Advance1ms(slot->holdTime() + 50);
    ASSERT_EQ(pool.setData(category, 0u, (uint8_t)0, false), 0);
    EXPECT_EQ(slot->getHoldData(0), 0);
    EXPECT_TRUE(walk.due()) << "the held peak expired";
    EXPECT_FALSE(walk.due());
    // A meter pointed elsewhere, and the walker's own binding, walk again.
    Widget_Meter::OrvaneMeterAccessor accessor(0, OrvaneMeterPool::METERING_POINT_POST_ON, 0);
    EXPECT_TRUE(walk.due());
    accessor.set(0, OrvaneMeterPool::METERING_POINT_POST_ON, 1);
    EXPECT_TRUE(walk.due()) << "a meter reads another channel";
    EXPECT_FALSE(walk.due());
    EXPECT_TRUE(walk.due(7)) << "another binding";
    EXPECT_FALSE(walk.due(7));
}

// The load is the busy share of the time between two samples in whole percent, cut down, not
// rounded. It stays -1 until there are two samples to compare.
TEST(ToolBarCpu, LoadFromTwoSamples) {
    typedef View_ToolBar::CpuLoadSampler S;
    auto line = [](qint64 user, qint64 system, qint64 idle, bool iowait = true) {
        QByteArray l = "cpu  " + QByteArray::number(user) + " 0 " + QByteArray::number(system) + " " +
                       QByteArray::number(idle);
        if (iowait) l += " 0 0 0";
        return View_ToolBar::splitCpuStatLine(l + "\n");
    };
    S s;
    View_ToolBar::updateCpuLoad(s, line(100, 100, 800));
    EXPECT_EQ(s.load, -1) << "the first sample only stores";
    // The steps build on each other, each measured from the sample before it. From 100, 100, 800
    // to 400, 100, 1500 the busy time grows by 300 and the idle time by 700, which gives 300 /
    // 1000 = 30. In the step past 2^31 busy grows by 2147483247 and idle by 2147484647; their sum
    // no longer fits 32 bits, and the share just under a half becomes 49.
    const struct {
        QList<QByteArray> next;
        int load;
    } steps[] = {
        {line(400, 100, 1500), 30},
        {line(400, 100, 1500), 30},          // no time passed: kept
        {line(1400, 100, 1500), 100},
        {line(1400, 100, 2500), 0},          // under 1 %: still a load
        // Past 2^31: a little more idle than busy.
        {line(0x7FFFFFFFLL + 1000, 100, 2500 + 0x7FFFFFFFLL + 1000), 49},
        {line(100, 100, 100), 49},  // the counters went back: kept
        {View_ToolBar::splitCpuStatLine("cpu  1 2\n"), 49},
    };
    for (const auto& st : steps) {
        View_ToolBar::updateCpuLoad(s, st.next);
        EXPECT_EQ(s.load, st.load) << st.next.join(' ').toStdString();
    }
    // Garbage counts 0; the load stays inside 0..100.
    S g;
    View_ToolBar::updateCpuLoad(g, View_ToolBar::splitCpuStatLine("cpu  x y z 5 0\n"));
    View_ToolBar::updateCpuLoad(g, View_ToolBar::splitCpuStatLine("cpu  9 9 9 x 0\n"));
    // -1 is allowed as well, for the case that the two samples give no load at all.
    EXPECT_GE(g.load, -1);
    EXPECT_LE(g.load, 100);
}

// The stored load is in tenths of a percent and the text cuts the last digit off, padding the
// number to three places. The colour changes at 600 and at 900, so 599 still shows as a white 59.
TEST_F(ToolBarTest, CpuFieldColoursAndPublishing) {
    const struct {
        int stored;
        const char* text;
        QColor colour;
    } cases[] = {{599, "CPU:  59", Qt::white},
                 {600, "CPU:  60", Qt::yellow},
                 {899, "CPU:  89", Qt::yellow},
                 {900, "CPU:  90", Qt::red},
                 {1000, "CPU: 100", Qt::red}};
    for (const auto& c : cases) {
        write(View_ToolBar::kCpuLoadAddress, KVariant(c.stored));
        const std::vector<rig::DrawCall> calls = texts(*button("CpuMeter"));
        ASSERT_EQ(calls.size(), 1u) << c.stored;
        EXPECT_EQ(calls[0].text, QString(c.text));
        EXPECT_EQ(calls[0].pen.color(), c.colour) << c.stored;
    }
    EXPECT_NE(toolbar()->cpuTimerId(), 0);

    // Samples from a file the test writes; none without the file.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString dir = scratch.path();
    const QString stat = dir + "/stat";
    // The file is closed when the lambda ends, so its text is written out before the next tick
    // reads it. Truncating leaves nothing of the sample before.
    auto sample = [&](const char* line) {
        QFile f(stat);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(line);
    };
    // The path is set for the class, not for this toolbar, and would stay in force for later
    // tests. The old one is kept here and put back at the end.
    const QString previous = View_ToolBar::setCpuStatPath(dir + "/none");
    // 123 is a mark: if a tick without a file wrote anything, it would be gone. Two ticks are made
    // because a first sample wouldn't publish a load anyway.
    write(View_ToolBar::kCpuLoadAddress, KVariant(123));
    EXPECT_EQ(toolbar()->tickCpuLoad(), 0);
    EXPECT_EQ(toolbar()->tickCpuLoad(), 0);
    EXPECT_EQ(read(View_ToolBar::kCpuLoadAddress).toInt32(), 123) << "no file: nothing written";
    (void)View_ToolBar::setCpuStatPath(stat);
    sample("cpu  100 0 100 800 0 0 0\nintr 1\n");
    EXPECT_EQ(toolbar()->tickCpuLoad(), 0);
    // Against the sample before, 300 of 1000 units were busy. That is 30 percent, published as
    // 300.
    sample("cpu  400 0 100 1500 0 0 0\nintr 1\n");
    EXPECT_EQ(toolbar()->tickCpuLoad(), 0);
    EXPECT_EQ(read(View_ToolBar::kCpuLoadAddress).toInt32(), 300);
    (void)View_ToolBar::setCpuStatPath(previous);
}

class ToolBarWithoutCpuTest : public ToolBarTest {
protected:
    bool useCpuLoad() const override { return false; }
};

TEST_F(ToolBarWithoutCpuTest, TheCpuFieldIsHiddenAndNothingSamples) {
    // Asks whether the field would be seen if the toolbar were, so the answer tells of the field
    // itself and not of a toolbar that isn't on screen.
    EXPECT_FALSE(button("CpuMeter")->isVisibleTo(toolbar()));
    EXPECT_EQ(toolbar()->cpuSampler(), nullptr);
    EXPECT_EQ(toolbar()->cpuTimerId(), 0);
    // Leaving out the CPU load must not take the meters' timer with it.
    EXPECT_NE(toolbar()->meterTimerId(), 0);
    EXPECT_EQ(toolbar()->tickCpuLoad(), (kerr_t)0x80000000);
}

TEST_F(ToolBarTest, ClockInTwelveAndTwentyFourHours) {
    // Format 1 is the twelve-hour clock and 0 the twenty-four-hour one. Hour 0 becomes 12 AM, 12
    // stays 12 PM and 21 becomes 9 PM; minutes and seconds have two digits, the hour has no
    // leading zero.
    const struct {
        unsigned int h, m, s, format;
        const char* text;
    } cases[] = {{21, 5, 7, 1, "9:05:07 PM"}, {21, 5, 7, 0, "21:05:07"}, {0, 0, 9, 1, "12:00:09 AM"},
                 {12, 30, 0, 1, "12:30:00 PM"}, {13, 1, 1, 1, "1:01:01 PM"}, {0, 0, 0, 0, "0:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(View_ToolBar::clockText(c.h, c.m, c.s, c.format), QString(c.text));
    // Drawn from the process clock (held where it is set) and the format
    // setting.
    rig::HeldLocalClock held;
    // With the clock held, the time drawn is exactly the one set, however long the steps up to the
    // painting take.
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2024, 5, 6, 21, 5, 7), 0);
    write("/StaticSetup/DateTime:0/TimeFormat:0", KVariant(1u));
    rig::DrawRecorder device(QSize(200, 30));
    {
        QPainter p(&device);
        QColor white(Qt::white);
        EXPECT_EQ(toolbar()->paintClock(p, white), 0);
    }
    bool seen = false;
    for (const rig::DrawCall& c : device.calls)
        if (c.kind == rig::DrawCall::Text && c.text == QLatin1String("9:05:07 PM")) seen = true;
    EXPECT_TRUE(seen);
}

}  // namespace
