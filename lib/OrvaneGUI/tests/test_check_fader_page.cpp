// The fader test page: its rows and the strip's columns by tag, what is
// bound and what stays unbound on this console, the keys, readouts and
// faders on the live store, the pan bars' drawing and encoder steps, the
// strip's grid and the BACK key.
#include "OrvaneGUI/CheckPages/View_TestFader.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "check_pages_fixture.h"
#include "oswrap/tests/held_clock.h"

using ORVANE::View_TestFader;
using UIWidgets::PAButton;
using UIWidgets::PALabel;
using UIWidgets::PAScrollArea;
using UIWidgets::PAWidget;

namespace {

class CheckFaderPageTest : public checkpages::CheckPagesTest {
protected:
    void SetUp() override {
        CheckPagesTest::SetUp();
        if (HasFatalFailure()) return;
        page = open<View_TestFader>("View_TestFader");
        ASSERT_NE(page, nullptr);
        area = page->findChild<PAScrollArea*>(QStringLiteral("BASE_MAIN"));
        ASSERT_NE(area, nullptr);
        content = area->findChild<PAWidget*>(QStringLiteral("BASE_MAIN_CONTENT"));
        ASSERT_NE(content, nullptr);
    }

    // The six controls of a column, in the order the strip makes them.
    struct Column {
        PAButton* on = nullptr;
        PAWidget* pan = nullptr;
        PALabel* readout = nullptr;
        ORVANE::Widget_Slider* fader = nullptr;
        PAButton* nominal = nullptr;
        PALabel* name = nullptr;
    };
    Column column(unsigned tag) const {
        Column c;
        for (QObject* o : content->children()) {
            PAWidget* w = qobject_cast<PAWidget*>(o);
            if (w == nullptr || w->tag() != tag) continue;
            const QString n = w->objectName();
            if (n == QLatin1String("PAN"))
                c.pan = w;
            else if (n == QLatin1String("NOMINAL"))
                c.nominal = qobject_cast<PAButton*>(w);
            else if (n == QLatin1String("NAME"))
                c.name = qobject_cast<PALabel*>(w);
            else if (auto* s = qobject_cast<ORVANE::Widget_Slider*>(w))
                c.fader = s;
            else if (auto* b = qobject_cast<PAButton*>(w))
                c.on = b;
            else if (auto* l = qobject_cast<PALabel*>(w))
                c.readout = l;
        }
        return c;
    }
    // The pan bar alone, as drawn now.
    QImage panImage(unsigned tag, const char* name) { return grab(*column(tag).pan, name); }
    // The columns of a grabbed pan bar whose middle row has the colour.
    static std::vector<int> columnsIn(const QImage& bar, const QColor& colour) {
        std::vector<int> xs;
        for (int x = 0; x < bar.width(); ++x)
            if (bar.pixelColor(x, bar.height() / 2) == colour) xs.push_back(x);
        return xs;
    }
    void settle() { ASSERT_TRUE(rig::pumpUntil([&] { return !area->isAnimating(); }, 3000)); }

    View_TestFader* page = nullptr;
    PAScrollArea* area = nullptr;
    PAWidget* content = nullptr;
};

const QColor kNamedDarkGray(0xa9, 0xa9, 0xa9);

}  // namespace

TEST_F(CheckFaderPageTest, TopRowsHeaderAndBackKey) {
    EXPECT_EQ(page->objectName(), QStringLiteral("View_TestFader"));
    EXPECT_EQ(page->size(), QSize(800, 480)) << "the page keeps the screen's size in any help layer";
    PAWidget* top = page->findChild<PAWidget*>(QStringLiteral("BASE_TOP"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->geometry(), QRect(0, 50, 620, 50));
    EXPECT_EQ(area->geometry(), QRect(0, 0, 620, 480));
    EXPECT_EQ(area->scrollType(), Qt::Horizontal);
    EXPECT_EQ(area->gridSize(), 592u);
    EXPECT_EQ(area->adjustDuration(), 50u);
    EXPECT_EQ(content->geometry(), QRect(0, 0, 4764, 480));
    EXPECT_EQ(area->contentWidget(), content);
    // The strip lies over the header where they overlap.
    QWidget* atHeader = page->childAt(100, 75);
    ASSERT_NE(atHeader, nullptr);
    EXPECT_TRUE(atHeader == area || area->isAncestorOf(atHeader));

    const QList<PALabel*> labels = top->findChildren<PALabel*>();
    ASSERT_EQ(labels.size(), 3);
    const struct {
        QRect geometry;
        const char* title;
    } header[] = {{QRect(12, 4, 215, 40), ""}, {QRect(16, 14, 80, 24), ""}, {QRect(128, 14, 90, 24), "SEND TO"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(labels[i]->geometry(), header[i].geometry) << i;
        EXPECT_EQ(labels[i]->title(), QLatin1String(header[i].title)) << i;
        EXPECT_STREQ(labels[i]->backgroundState().background, "#666666") << i;
        EXPECT_EQ(labels[i]->titleColor(), QColor(Qt::white)) << i;
    }

    PAButton* back = page->findChild<PAButton*>(QStringLiteral("BACK"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->geometry(), QRect(745, 5, 50, 40));
    const QImage shot = grab(*page, "fader_page");
    ASSERT_EQ(shot.size(), QSize(800, 480));
    EXPECT_EQ(shot.pixelColor(746, 6), kNamedDarkGray) << "the named colour, not Qt::darkGray";
    int white = 0;
    for (int y = 5; y < 45; ++y)
        for (int x = 745; x < 795; ++x) white += shot.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_GT(white, 20) << "BACK is written on the key";
    EXPECT_EQ(shot.pixelColor(10, 240), QColor(Qt::black)) << "the strip's ground";
    EXPECT_EQ(shot.pixelColor(610, 300), QColor(Qt::black));
}

TEST_F(CheckFaderPageTest, StripHoldsSixGroupsOfSixtyTwoByTag) {
    const QObjectList rows = content->children();
    ASSERT_EQ(rows.size(), 372);
    for (int i = 0; i < rows.size(); ++i) {
        PAWidget* w = qobject_cast<PAWidget*>(rows[i]);
        ASSERT_NE(w, nullptr) << i;
        EXPECT_EQ(w->tag(), (unsigned)(i % 62)) << i;
        const int group = i / 62;
        const bool kindOk =
            group == 0   ? qobject_cast<PAButton*>(w) && w->objectName().isEmpty()
            : group == 1 ? w->objectName() == QLatin1String("PAN")
            : group == 2 ? qobject_cast<PALabel*>(w) && w->objectName().isEmpty()
            : group == 3 ? qobject_cast<ORVANE::Widget_Slider*>(w) != nullptr
            : group == 4 ? qobject_cast<PAButton*>(w) && w->objectName() == QLatin1String("NOMINAL")
                         : qobject_cast<PALabel*>(w) && w->objectName() == QLatin1String("NAME");
        EXPECT_TRUE(kindOk) << "row " << i << " in group " << group;
    }
}

TEST_F(CheckFaderPageTest, ColumnsByTagWithTheirNodesNamesAndBindings) {
    const struct {
        unsigned tag;
        int x;
        const char* node;
        const char* name;
        bool bound;  // on, level, fader
        bool pan;
    } columns[] = {
        {0, 28, "/Mixing/InputChannel:0", "CH 1", true, true},
        {15, 1138, "/Mixing/InputChannel:15", "CH 16", true, true},
        {16, 1212, "/Mixing/InputChannel:16", "CH 17", false, false},
        {39, 2914, "/Mixing/InputChannel:39", "CH 40", false, false},
        {40, 2988, "/Mixing/StInChannel:0", "STIN L", true, true},
        {41, 3062, "/Mixing/StInChannel:1", "STIN R", true, true},
        {42, 3136, "/Mixing/StInChannel:2", "STIN ??", false, false},
        {43, 3210, "/Mixing/StInChannel:3", "STIN ??", false, false},
        {44, 3432, "/Mixing/Stereo:0", "STEREO L", true, false},
        {45, 3506, "/Mixing/Stereo:1", "STEREO R", true, false},
        {46, 3580, "/Mixing/Mix:0", "AUX 1", true, true},
        {51, 3950, "/Mixing/Mix:5", "AUX 6", true, true},
        {52, 4024, "/Mixing/Mix:6", "AUX 7", false, false},
        {53, 4098, "/Mixing/Mix:7", "AUX 8", false, false},
        {54, 4172, "/Mixing/StMix:0", "AUX 9", false, false},
        {61, 4690, "/Mixing/StMix:7", "AUX 16", false, false},
    };
    for (const auto& row : columns) {
        SCOPED_TRACE(row.tag);
        const Column c = column(row.tag);
        ASSERT_TRUE(c.on && c.pan && c.readout && c.fader && c.nominal && c.name);
        const int x = row.x;
        EXPECT_EQ(c.on->geometry(), QRect(x, 10, 54, 40));
        EXPECT_EQ(c.pan->geometry(), QRect(x + 2, 65, 49, 17));
        EXPECT_EQ(c.readout->geometry(), QRect(x + 2, 90, 49, 20));
        EXPECT_EQ(c.fader->geometry(), QRect(x + 2, 115, 44, 270));
        EXPECT_EQ(c.nominal->geometry(), QRect(x, 395, 54, 40));
        EXPECT_EQ(c.name->geometry(), QRect(x - 2, 450, 58, 25));
        const QString node = QLatin1String(row.node);
        EXPECT_EQ(c.on->parameterName(0), node + "/Fader:0/On:0");
        EXPECT_EQ(c.pan->parameterName(0), node + "/ToStereo:0/Pan:0");
        EXPECT_EQ(c.readout->parameterName(0), node + "/Fader:0/Level:0");
        EXPECT_EQ(c.fader->parameterName(0), node + "/Fader:0/Level:0");
        EXPECT_EQ(c.nominal->parameterName(0), node + "/Fader:0/Level:0");
        EXPECT_TRUE(c.name->parameterList().isEmpty());
        EXPECT_EQ(c.name->title(), QLatin1String(row.name));
        EXPECT_EQ(QString::fromStdString(page->chInfo(row.tag).toString(4)), QLatin1String(row.name));
        EXPECT_EQ(c.on->modelData(0) != nullptr, row.bound);
        EXPECT_EQ(c.readout->modelData(0) != nullptr, row.bound);
        EXPECT_EQ(c.fader->modelData(0) != nullptr, row.bound);
        EXPECT_EQ(c.nominal->modelData(0) != nullptr, row.bound);
        EXPECT_EQ(c.pan->modelData(0) != nullptr, row.pan);
        if (!row.pan) {
            const QImage bar = panImage(row.tag, "fader_page_unbound_pan");
            EXPECT_TRUE(rig::allPixels(bar, bar.rect(), QColor(Qt::darkGray))) << "only the grey fill";
        }
    }
    EXPECT_FALSE(page->chInfo(62).isValid());
}

TEST_F(CheckFaderPageTest, LevelWrittenThroughTheStoreMovesKnobAndReadout) {
    const Column c = column(0);
    ASSERT_TRUE(c.fader && c.readout);
    const QString level = QStringLiteral("/Mixing/InputChannel:0/Fader:0/Level:0");
    const unsigned top = c.fader->resolution();
    ASSERT_GT(top, 100u);
    const struct {
        int value;
        const char* text;
        bool atBottom, atTop;
    } steps[] = {{-32768, "-\u221e", true, false}, {0, "0.00", false, false}, {1000, "10.00", false, true}};
    std::vector<unsigned> positions;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.value);
        ASSERT_GE(write(level, KVariant(s.value)), 0);
        EXPECT_EQ(c.readout->shownText(), QString::fromUtf8(s.text));
        const unsigned p = c.fader->position();
        if (s.atBottom) EXPECT_EQ(p, 0u);
        if (s.atTop) EXPECT_EQ(p, top);
        positions.push_back(p);
    }
    EXPECT_LT(positions[0], positions[1]);
    EXPECT_LT(positions[1], positions[2]);
    (void)grab(*page, "fader_page_levels");
    EXPECT_EQ(column(1).readout->shownText(), QString::fromUtf8("-\u221e")) << "the next column keeps its own";
}

TEST_F(CheckFaderPageTest, OnKeyTogglesAndNominalWritesZeroToItsLevelOnly) {
    const QString ch0 = QStringLiteral("/Mixing/InputChannel:0");
    const QString ch1 = QStringLiteral("/Mixing/InputChannel:1");
    ASSERT_GE(write(ch0 + "/Fader:0/Level:0", KVariant(-1500)), 0);
    ASSERT_GE(write(ch0 + "/ToStereo:0/Pan:0", KVariant(12)), 0);
    ASSERT_GE(write(ch1 + "/Fader:0/Level:0", KVariant(-700)), 0);
    const Column c = column(0);
    ASSERT_TRUE(c.on && c.nominal);
    const QPoint onAt = c.on->mapTo(page, c.on->rect().center());
    ASSERT_EQ(read(ch0 + "/Fader:0/On:0").toUInt32(), 1u);
    const QRgb lit = rig::placeholderColour(QStringLiteral(":/Common/Button/bt_main_on")).rgb();
    const QRgb dark = rig::placeholderColour(QStringLiteral(":/Common/Button/bt_main_off")).rgb();
    EXPECT_EQ(grab(*c.on, "fader_page_on_lit").pixel(3, 3), lit);
    for (unsigned expected : {0u, 1u}) {
        tap(*page, onAt);
        notify();
        EXPECT_EQ(read(ch0 + "/Fader:0/On:0").toUInt32(), expected);
        EXPECT_EQ(grab(*c.on, "fader_page_on_key").pixel(3, 3), expected ? lit : dark);
    }

    tap(*page, c.nominal->mapTo(page, c.nominal->rect().center()));
    notify();
    const KVariant written = read(ch0 + "/Fader:0/Level:0");
    EXPECT_EQ(written.toInt32(), 0);
    EXPECT_EQ(read(ch0 + "/ToStereo:0/Pan:0").toInt32(), 12) << "the pan is not touched";
    EXPECT_EQ(read(ch0 + "/Fader:0/On:0").toUInt32(), 1u) << "the ON state is not touched";
    EXPECT_EQ(read(ch1 + "/Fader:0/Level:0").toInt32(), -700) << "the next column keeps its level";
    EXPECT_EQ(c.readout->shownText(), QStringLiteral("0.00"));
    EXPECT_EQ(grab(*c.nominal, "fader_page_nominal").pixel(3, 3), dark);
    EXPECT_TRUE(takeRequests().filter(QStringLiteral("close:")).isEmpty());
}

TEST_F(CheckFaderPageTest, PanPointerRedAtCentreWhiteElsewhereGreenFrameWithFocus) {
    const QString pan = QStringLiteral("/Mixing/InputChannel:0/ToStereo:0/Pan:0");
    const struct {
        int value;
        QColor pointer;
        int from, to;  // where the pointer's middle column lies
    } values[] = {{0, Qt::red, 20, 28}, {-63, Qt::white, 0, 2}, {63, Qt::white, 45, 48}, {1, Qt::white, 20, 28}};
    for (const auto& v : values) {
        SCOPED_TRACE(v.value);
        ASSERT_GE(write(pan, KVariant(v.value)), 0);
        const QImage bar = panImage(0, "fader_page_pan");
        const std::vector<int> xs = columnsIn(bar, v.pointer);
        ASSERT_FALSE(xs.empty());
        EXPECT_LE(xs.size(), 3u);
        EXPECT_EQ(xs.back() - xs.front() + 1, (int)xs.size()) << "one line";
        const int middle = (xs.front() + xs.back()) / 2;
        EXPECT_GE(middle, v.from);
        EXPECT_LE(middle, v.to);
        for (int y = 0; y < bar.height(); ++y) EXPECT_EQ(bar.pixelColor(xs.front(), y), v.pointer) << y;
        EXPECT_EQ(bar.pixelColor(v.value < 0 ? 40 : 8, 8), QColor(Qt::darkGray));
        EXPECT_NE(bar.pixelColor(0, 8), QColor(Qt::green)) << "no frame without focus";
    }
    PAWidget* bar = column(0).pan;
    bar->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(bar->hasFocus());
    const QImage framed = panImage(0, "fader_page_pan_focused");
    for (QPoint p : {QPoint(0, 8), QPoint(1, 8), QPoint(47, 8), QPoint(10, 0), QPoint(10, 1), QPoint(10, 15)})
        EXPECT_EQ(framed.pixelColor(p), QColor(Qt::green)) << p.x() << "," << p.y();
    EXPECT_EQ(framed.pixelColor(10, 8), QColor(Qt::darkGray)) << "no fill";
}

TEST_F(CheckFaderPageTest, EncoderStepsThePanFineWithTheFlagNormalWithout) {
    const QString address = QStringLiteral("/Mixing/InputChannel:2/ToStereo:0/Pan:0");
    PAWidget* bar = column(2).pan;
    ASSERT_NE(bar, nullptr);
    const struct {
        bool flag;
        uint32_t fineness;
    } turns[] = {{true, 1u}, {false, 2u}};
    for (const auto& t : turns) {
        SCOPED_TRACE(t.flag);
        pan.finenesses.clear();
        const int before = read(address).toInt32();
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0x20080000u), 1, 1, t.flag);
        (void)QApplication::sendEvent(bar, &e);
        notify();
        EXPECT_EQ(pan.finenesses, std::vector<uint32_t>{t.fineness});
        EXPECT_GT(read(address).toInt32(), before);
    }
    // A bar without a parameter takes the turn and changes nothing.
    pan.finenesses.clear();
    UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0x20080000u), 3, 1, false);
    EXPECT_TRUE(QApplication::sendEvent(column(16).pan, &e));
    EXPECT_TRUE(pan.finenesses.empty());
}

TEST_F(CheckFaderPageTest, StripComesToRestOnEightColumnPages) {
    // A flick is told from a drag by the time its moves take on the
    // millisecond counter: held, only the case moves it.
    oswraptest::HeldClock clock;
    const struct {
        int start;
        int drag;
        bool quick;
        int rest;
    } gestures[] = {
        {0, -200, true, 592},     // a flick turns one page
        {592, 200, true, 0},      // and back
        {592, -400, false, 1184}, // a slow drag rests on the nearest page
        {1184, -250, false, 1184},
        {4144, -200, true, 4144}, // the last page the strip reaches
    };
    for (const auto& g : gestures) {
        SCOPED_TRACE(g.start);
        area->setOffsetValue(g.start);
        ASSERT_EQ(area->offsetValue(), g.start);
        const QPoint from(400, 240);
        mouse(*area, QEvent::MouseButtonPress, from);
        for (int step = 1; step <= 4; ++step) {
            rig::advanceMs(g.quick ? 30 : 200);
            mouse(*area, QEvent::MouseMove, from + QPoint(g.drag * step / 4, 0));
        }
        rig::advanceMs(g.quick ? 10 : 200);
        mouse(*area, QEvent::MouseButtonRelease, from + QPoint(g.drag, 0));
        settle();
        EXPECT_EQ(area->offsetValue(), g.rest);
        EXPECT_EQ(area->offsetValue() % 592, 0);
    }
    // The stereo buses after their two empty columns, scrolled into view.
    area->setOffsetValue(2960);
    const QImage shot = grab(*page, "fader_page_scrolled");
    const Column stereo = column(44);
    EXPECT_EQ(stereo.on->mapTo(page, QPoint(0, 0)), QPoint(3432 - 2960, 10));
    EXPECT_EQ(shot.pixelColor(3432 - 2960 - 60, 30), QColor(Qt::black)) << "an empty column";
}

TEST_F(CheckFaderPageTest, BackPostsTheCloseOfTheHelpLayer) {
    ASSERT_EQ(helpView(), QStringLiteral("View_TestFader"));
    (void)takeRequests();
    tap(*page, QPoint(770, 25));
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("close:LayerHelp/")));
    EXPECT_TRUE(helpView().isEmpty());
}
