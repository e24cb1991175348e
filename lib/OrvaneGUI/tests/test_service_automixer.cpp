// The automixer page: its strips on their own channels, the group keys and
// pull-downs, the weight bar and LED, the ON keys and their one blink timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "service_pages_fixture.h"

namespace {

using namespace servicepages;
using ORVANE::OrvaneAutomixerChOnBlinkTimer;

// Opens the automixer page on a simulated console, writes parameters to the store or taps widgets,
// and then compares store values, widget state and painted pixels. SetUp puts the two group
// bypasses and the On and Group parameters of channels 0 to 7 at 0, so each case starts with its
// keys off and in group a. The strips are looked up by channel through strip(), and parameters are
// addressed through automixerAddress(). The blink timer is one object for the whole process, so
// user counts are compared as absolute numbers and a case has to start with none.
const char kAutomixerBypassA[] = "/Setup/Automixer:0/Master:0/Bypass:0";
const char kAutomixerBypassB[] = "/Setup/Automixer:0/Master:1/Bypass:0";

// Puts the leaf, such as "On:0", behind the input channel's own address. The string is returned by
// value, so a caller may pass its c_str() straight to write() or read(), but must not keep that
// pointer beyond the statement.
std::string automixerAddress(int id, const char* leaf) {
    return OrvaneChInfo(C::CH_CAT_INPUT, id, false).toString(0) + "/AutoMixer:0/" + leaf;
}

class AutomixerPageTest : public ServicePagesTest {
protected:
    // The base SetUp has to run first, because the writes need what it builds. A fatal failure
    // inside it returns from the base function only, so it is checked here before anything is
    // written.
    void SetUp() override {
        ServicePagesTest::SetUp();
        if (HasFatalFailure()) return;
        write(kAutomixerBypassA, KVariant(0u));
        write(kAutomixerBypassB, KVariant(0u));
        for (int id = 0; id < 8; ++id) {
            write(automixerAddress(id, "On:0").c_str(), KVariant(0u));
            write(automixerAddress(id, "Group:0").c_str(), KVariant(0u));
        }
    }
    // Searches by channel id, not by list position, and does not look at the category. It returns
    // nullptr when no strip has the id, so callers assert the result before relying on it. The
    // page must be open, because automixer() is dereferenced.
    Widget_AutoMixerChBase* strip(int id) const {
        for (Widget_AutoMixerChBase* s : automixer()->strips())
            if (s->chInfo().getId() == id) return s;
        return nullptr;
    }
    static OrvaneAutomixerChOnBlinkTimer& timer() { return *OrvaneAutomixerChOnBlinkTimer::getInstance(); }
};

TEST_F(AutomixerPageTest, StripsStandOnTheirOwnChannels) {
    // Input 5 is selected before the page opens, so the address checks below would fail if the
    // strips followed the selected channel instead of their own.
    write(kSelected, KVariant(OrvaneChInfo(C::CH_CAT_INPUT, 5, false).toData()));
    View_ServiceAutoMixer* page = openAutomixer();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(800, 434));
    EXPECT_EQ(read("/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0").toUInt32(), 0u);
    const QList<Widget_AutoMixerChBase*> strips = page->strips();
    ASSERT_EQ(strips.size(), 8);
    ASSERT_EQ(page->weightLabelList().size(), 8);
    for (int n = 0; n < 8; ++n) {
        Widget_AutoMixerChBase* s = strip(n);
        ASSERT_NE(s, nullptr) << n;
        // With a step of 80 and a width of 78 there are 2 pixels between strips. The last one, n =
        // 7, covers x 654 to 731 and so ends left of the bypass key at 736.
        EXPECT_EQ(s->pos(), QPoint(94 + 80 * n, 76)) << n;
        EXPECT_EQ(s->size(), QSize(78, 340));
        // The label list has to be in channel order, since the focus checks index it by channel.
        EXPECT_EQ(page->weightLabelList()[n], s->weightLabel()) << n;
        ASSERT_NE(s->onButton(), nullptr);
        EXPECT_EQ(evaluated(*s->onButton(), 0), QString::fromStdString(automixerAddress(n, "On:0"))) << n;
        EXPECT_EQ(evaluated(*s->weightLabel(), 0), QString::fromStdString(automixerAddress(n, "Weight:0"))) << n;
        // Only the outer plates follow the page's rounded frame.
        EXPECT_EQ(s->namePlate()->roundedCorner(), n == 0 ? 4u : n == 7 ? 8u : 0u) << n;
    }

    // The bypass keys: painted by the page, toggled by a release.
    EXPECT_EQ(View_ServiceAutoMixer::bypassImageRect(QSize(52, 52)), QRect(4, 9, 44, 34));
    PAButton* bypassB = page->findChild<PAButton*>(QStringLiteral("ButtonGroupBypassB"));
    ASSERT_NE(bypassB, nullptr);
    EXPECT_EQ(bypassB->geometry(), QRect(736, 258, 52, 52));
    tapWidget(*bypassB);
    settle();
    EXPECT_EQ(read(kAutomixerBypassB).toUInt32(), 1u);
    // The point (6, 11) lies 2 pixels inside the image's corner at (4, 9), so it hits the key's
    // picture and not the margin around it.
    EXPECT_TRUE(paintedAs(*bypassB, QPoint(6, 11), ":/Common/Button/bt_small_on"));
    tapWidget(*bypassB);
    settle();
    EXPECT_EQ(read(kAutomixerBypassB).toUInt32(), 0u);
    EXPECT_TRUE(paintedAs(*bypassB, QPoint(6, 11), ":/Common/Button/bt_small_off"));

    EXPECT_EQ(shot(*page, "automixer"), QSize(800, 434));
    // "Automix\nGain": two lines, baselines 14 apart, right-aligned in x 25..84.
    const QImage image = page->grab().toImage();
    // Collects the rows that hold text. Each row is compared with its own pixel at x 5, so a
    // background that changes from row to row is not taken for ink. The scan runs on to x 89, past
    // the allowed edge at 84, so that text standing out too far is noticed.
    std::vector<int> inkRows;
    int right = -1;
    for (int y = 140; y < 200; ++y) {
        const QRgb background = image.pixel(5, y);
        bool ink = false;
        for (int x = 25; x < 90; ++x)
            if (image.pixel(x, y) != background) {
                ink = true;
                right = std::max(right, x);
            }
        if (ink) inkRows.push_back(y);
    }
    std::vector<int> bottoms;
    // Takes the last row of each unbroken run, which is the baseline because neither word has a
    // letter reaching below it. For example, ink in rows 150 to 159 and 164 to 173 gives 159 and
    // 173, which are 14 apart.
    for (size_t i = 0; i < inkRows.size(); ++i)
        if (i + 1 == inkRows.size() || inkRows[i + 1] != inkRows[i] + 1) bottoms.push_back(inkRows[i]);
    // Exactly two runs are required before bottoms[1] may be read; lines that touch would merge
    // into one run.
    ASSERT_EQ(bottoms.size(), 2u);
    EXPECT_EQ(bottoms[1] - bottoms[0], 14);
    // A few pixels are allowed on the left because a glyph's ink need not reach the edge of its
    // box; nothing may pass x 84.
    EXPECT_GE(right, 78);
    EXPECT_LE(right, 84);
    QString title;
    (void)page->getBookmarkTitle(title);
    EXPECT_EQ(title, QString("AUTOMIXER"));
}

TEST_F(AutomixerPageTest, DefaultFocusWeightKeyboardAndClosing) {
    // An input that has a strip gets the focus on its own weight. A stereo input, and input 12
    // beyond the eight strips, fall back to the first weight.
    const struct {
        OrvaneChInfo selected;
        int weight;
    } kFocus[] = {{OrvaneChInfo(C::CH_CAT_INPUT, 4, false), 4},
                  {OrvaneChInfo(C::CH_CAT_STIN, 0, false), 0},
                  {OrvaneChInfo(C::CH_CAT_INPUT, 12, false), 0}};
    View_ServiceAutoMixer* page = openAutomixer();
    ASSERT_NE(page, nullptr);
    // Qt gives a widget the keyboard focus only inside the active window, so without this call the
    // hasFocus() checks could not succeed.
    QApplication::setActiveWindow(&console->window());
    for (const auto& f : kFocus) {
        write(kSelected, KVariant(f.selected.toData()));
        // setDefaultFocus() answers 0 while the page is the focused view and a negative value
        // otherwise, so the focus is awaited in the first case only.
        if (page->isCurrentFocusedView()) {
            EXPECT_EQ(page->setDefaultFocus(), 0);
            EXPECT_TRUE(rig::pumpUntil([&] { return page->weightLabelList()[f.weight]->hasFocus(); }, 2000))
                << f.selected.getCategory() << ":" << f.selected.getId();
        } else {
            EXPECT_LT(page->setDefaultFocus(), 0);
        }
    }

    // A touch on a focused weight opens its keyboard; closing the page closes it.
    Widget_FocusableLabel* weight = strip(2)->weightLabel();
    weight->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(rig::pumpUntil([&] { return weight->hasFocus(); }, 2000));
    tapWidget(*weight);
    settle();
    ASSERT_NE(weightKeyboard->view(), nullptr);
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerLibrarySub")).viewName(), QString("View_KeyboardAutoMixerWeight"));
    // The keyboard learns through this option which parameter to edit. It has to be the touched
    // strip's weight, although input 12 is the selected channel at this point.
    EXPECT_EQ(weightKeyboard->view()->lastOptions.value("_MMSAddress").toString(),
              QString::fromStdString(automixerAddress(2, "Weight:0")));
    (void)root->closeView(QStringLiteral("LayerLibrary"), QString());
    settle();
    EXPECT_TRUE(root->viewLayer(QStringLiteral("LayerLibrarySub")).viewName().isEmpty());
}

TEST_F(AutomixerPageTest, TheChannelViewThumbnailOpensThePage) {
    chviewtest::View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    ORVANE::Widget_AbstractModuleThumb* thumb = nullptr;
    // The thumbnail is picked by its tag, so its place in the list does not matter.
    for (auto* t : v->subThumbnails())
        if (t->tag() == 20) thumb = t;
    ASSERT_NE(thumb, nullptr);
    emit thumb->pressed(thumb);
    settle();
    // The page is looked for after the second press; the first one is settled on its own before
    // it.
    emit thumb->pressed(thumb);
    settle();
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerLibrary")).viewName(), QString("View_ServiceAutoMixerDrav"));
    // The automixer opens in a layer of its own, so the channel view stays open beneath
    // LayerLibrary.
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerChView")).viewName(), QString("View_ChView"));
}

TEST_F(AutomixerPageTest, GroupKeyPullDownAndBackground) {
    View_ServiceAutoMixer* page = openAutomixer();
    ASSERT_NE(page, nullptr);
    Widget_AutoMixerChBase* s = strip(3);
    ASSERT_NE(s, nullptr);
    const std::string group = automixerAddress(3, "Group:0");
    // Group 1 comes first because SetUp leaves the group at 0: both writes are then real changes,
    // and the title and background have to follow in both directions.
    const struct {
        unsigned int value;
        const char* title;
        const char* background;
    } kGroups[] = {{1, "b", ":/Service/AutoMixer/automixer_bg_green"},
                   {0, "a", ":/Service/AutoMixer/automixer_bg_gray"}};
    for (const auto& g : kGroups) {
        write(group.c_str(), KVariant(g.value));
        EXPECT_EQ(s->groupButton()->title(), QString(g.title)) << g.value;
        EXPECT_TRUE(paintedAs(*s, QPoint(40, 30), g.background)) << g.value;
    }
    // The store holds only 0 and 1; any other value reads as no group.
    EXPECT_EQ(Widget_AutoMixerChBase::getGroupName(5), QString("?"));
    EXPECT_EQ(Widget_AutoMixerChBase::getGroupName(-1), QString("?"));
    write(group.c_str(), KVariant(0u));
    tapWidget(*s->groupButton());
    ASSERT_NE(s->groupPopup(), nullptr);
    EXPECT_TRUE(s->groupPopup()->isVisible());
    const QPoint key = s->groupButton()->mapTo(page, QPoint(0, 0));
    // QRect built from two points includes both corners, so the pull-down is 100 wide and 132
    // high. Its last row, y - 1, touches the top of the key.
    EXPECT_EQ(s->groupPopup()->frameRect(), QRect(QPoint(key.x() - 20, key.y() - 132), QPoint(key.x() + 79, key.y() - 1)));
    // Emitting the signal takes the path of a choice in the list: the strip writes the index to
    // its channel's Group parameter, and the key's title follows from there.
    emit s->groupPopup()->selected(1);
    settle();
    EXPECT_EQ(read(group.c_str()).toUInt32(), 1u);
    EXPECT_EQ(s->groupButton()->title(), QString("b"));
    s->groupPopup()->hide();
}

TEST_F(AutomixerPageTest, WeightBarLedAndGainMeter) {
    // The scale runs from -3000 up to the maximum, over 88 rows. With a maximum of 1000, the
    // weight -1000 is halfway and gives row 44, while -9000 is held at the bottom row 87 like
    // -3000. A maximum of -3000 leaves no range to divide by, and the result is -1.
    const struct {
        int weight, maximum, top;
    } kBars[] = {{1000, 1000, 0}, {-3000, 1000, 87}, {-9000, 1000, 87}, {-1000, 1000, 44}, {0, -3000, -1}};
    for (const auto& b : kBars)
        EXPECT_EQ(Widget_AutoMixerChBase::weightBarTop(b.weight, b.maximum, 88), b.top) << b.weight << "/" << b.maximum;
    // The three ranges cover all 256 byte values without a gap. As the signed reading of the byte
    // would suggest, 0x80 is the low end and 0x7F the high one.
    const struct {
        unsigned int from, to;
        const char* image;
    } kLeds[] = {{0x80, 0xA4, ":/Service/AutoMixer/automixer_led_level_base"},
                 {0xA5, 0xFF, ":/Service/AutoMixer/automixer_led_level_green"},
                 {0x00, 0x7F, ":/Service/AutoMixer/automixer_led_level_red"}};
    // The counter is wider than a byte on purpose: an 8-bit one would wrap at 0xFF, and the loop
    // for the green range would not end.
    for (const auto& l : kLeds)
        for (unsigned int b = l.from; b <= l.to; ++b)
            ASSERT_STREQ(Widget_AutoMixerChBase::LevelMeter::ledImage((uint8_t)b), l.image) << b;

    View_ServiceAutoMixer* page = openAutomixer();
    ASSERT_NE(page, nullptr);
    Widget_AutoMixerChBase* s = strip(1);
    ASSERT_NE(s->gainMeter(), nullptr);
    // SetUp left the channel off, so the greyed background is expected until On is written.
    EXPECT_STREQ(s->gainMeter()->stateBar().background, ":/Service/AutoMixer/automixer_gain_lvlmtr_value_dis");
    write(automixerAddress(1, "On:0").c_str(), KVariant(1u));
    EXPECT_STREQ(s->gainMeter()->stateBar().background, ":/Service/AutoMixer/automixer_gain_lvlmtr_value");
    EXPECT_EQ(s->gainMeter()->meterAccessor().index(), 1u);
    EXPECT_EQ(s->levelMeter()->geometry(), QRect(33, 40, 14, 8));

    // The bar painted at the weight's maximum fills the whole column.
    ModelFramework::IModelData* weight = s->weightBar()->modelData(0);
    ASSERT_NE(weight, nullptr);
    // The maximum is taken from the parameter itself, so the bar is full whatever range the store
    // gives the weight.
    write(automixerAddress(1, "Weight:0").c_str(), weight->maximumValue());
    const QImage bar = s->weightBar()->grab().toImage();
    // With the bar's top at row 0, the first and last of the 88 rows both belong to it; the bar
    // has a different grey at each end.
    EXPECT_EQ(bar.pixelColor(10, 0), QColor("#808080"));
    EXPECT_EQ(bar.pixelColor(10, 87), QColor("#6e6e6e"));
}

TEST_F(AutomixerPageTest, OnKeysBlinkByOneTimer) {
    View_ServiceAutoMixer* page = openAutomixer();
    ASSERT_NE(page, nullptr);
    // The counts below are absolute, so a user left behind by an earlier case would falsify them.
    ASSERT_EQ(timer().userCount(), 0);
    ASSERT_FALSE(timer().isRunning());
    Widget_AutomixerOnButton* key0 = strip(0)->onButton();

    // On, group a bypassed: blinks; group b, not bypassed: steady; off: never.
    write(automixerAddress(0, "On:0").c_str(), KVariant(1u));
    write(kAutomixerBypassA, KVariant(1u));
    EXPECT_TRUE(key0->isBlink());
    EXPECT_TRUE(timer().isRunning());
    // Moving the channel to group b makes its blinking depend on the other bypass, which is 0. The
    // key was the timer's last user, so the timer stops too.
    write(automixerAddress(0, "Group:0").c_str(), KVariant(1u));
    EXPECT_FALSE(key0->isBlink());
    EXPECT_FALSE(timer().isRunning());
    write(kAutomixerBypassB, KVariant(1u));
    write(automixerAddress(0, "On:0").c_str(), KVariant(0u));
    EXPECT_FALSE(key0->isBlink());
    // Back to group a, whose bypass is still 1 from above. That is why the three keys switched on
    // next blink without another bypass write.
    write(kAutomixerBypassB, KVariant(0u));
    write(automixerAddress(0, "Group:0").c_str(), KVariant(0u));

    // Three blinking keys share one timer; it stops with the last.
    for (int id : {0, 1, 2}) write(automixerAddress(id, "On:0").c_str(), KVariant(1u));
    EXPECT_EQ(timer().userCount(), 3);
    EXPECT_TRUE(timer().isRunning());
    // A refresh evaluates keys that already blink. If it registered them again, the count could
    // not return to 0 when they go off, and the timer would run on.
    EXPECT_EQ(page->eventRefresh(), 0);
    EXPECT_EQ(timer().userCount(), 3) << "a second refresh counts nothing";
    for (int id : {0, 1}) write(automixerAddress(id, "On:0").c_str(), KVariant(0u));
    EXPECT_TRUE(timer().isRunning());
    write(automixerAddress(2, "On:0").c_str(), KVariant(0u));
    EXPECT_FALSE(timer().isRunning());
    EXPECT_EQ(timer().userCount(), 0);

    // A release toggles the key's own channel.
    Widget_AutomixerOnButton* key5 = strip(5)->onButton();
    tapWidget(*key5);
    settle();
    EXPECT_EQ(read(automixerAddress(5, "On:0").c_str()).toUInt32(), 1u);
    EXPECT_EQ(read(automixerAddress(4, "On:0").c_str()).toUInt32(), 0u);

    // Disabled: dark grey under the key at 30 per cent.
    const QColor face = key5->grab().toImage().pixelColor(2, 2);
    key5->setEnabled(false);
    const QColor seen = key5->grab().toImage().pixelColor(2, 2);
    // The dark grey as the screen's colour tone paints it.
    QImage toned(4, 4, QImage::Format_ARGB32);
    {
        // The painter lives in its own block because it has to end before the image is read.
        QPainter p(&toned);
        UIWidgets::DrawHelper::fillRect(p, toned.rect(), QColor("#444444"));
    }
    const QColor grey = toned.pixelColor(1, 1);
    // The key keeps 30 per cent of its face over 70 per cent grey: a face value of 200 over a grey
    // of 60 gives 60 + 42 = 102. The tolerance of 2 absorbs rounding.
    EXPECT_NEAR(seen.red(), grey.red() * 0.7 + face.red() * 0.3, 2.0);
    EXPECT_NEAR(seen.green(), grey.green() * 0.7 + face.green() * 0.3, 2.0);
    key5->setEnabled(true);
}

TEST_F(AutomixerPageTest, DeletingABlinkingPageStopsTheTimer) {
    View_ServiceAutoMixer* page = openAutomixer();
    ASSERT_NE(page, nullptr);
    write(kAutomixerBypassA, KVariant(1u));
    for (int id : {3, 6}) write(automixerAddress(id, "On:0").c_str(), KVariant(1u));
    ASSERT_EQ(timer().userCount(), 2);
    (void)root->closeView(QStringLiteral("LayerLibrary"), QString());
    settle();
    // The timer outlives the page, so the keys have to give up their registration when they are
    // destroyed; otherwise the count would stay at 2 and the timer would go on ticking for deleted
    // keys.
    delete page;
    EXPECT_EQ(timer().userCount(), 0);
    EXPECT_FALSE(timer().isRunning());
}

}  // namespace
