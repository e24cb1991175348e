// The pooled strip unit over the installed descriptors: layout widths, the
// jump to the selected channel's page, in-place bank switches that move
// strips instead of making them, empty lists, the master unit's fallback,
// the still drag release, meter ticks for the strips in view, and bank
// switches whose frames draw moved strips from their pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "editor_strip_fixture.h"
#include "widget_EditorChStrip.h"
#include "widget_EditorChStripSlider.h"
#include "widget_EditorChStripUnit.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_EditorChStrip;
using ORVANE::Widget_EditorChStripUnit;
using editorstrips::packedCh;
typedef OrvaneChInfo C;
typedef QVector<Widget_EditorChStripUnit::StripChInfo> StripList;

const char kUnitSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";

StripList inputs(int first, int count) {
    StripList out;
    for (int i = 0; i < count; ++i) out.push_back({OrvaneChInfo(C::CH_CAT_INPUT, first + i, false), (uint8_t)(97 + i)});
    return out;
}

class StripUnit : public editorstrips::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        if (HasFatalFailure()) return;
        unit = new Widget_EditorChStripUnit(nullptr, true);
        (void)unit->setParent(host.get());
        unit->setGeometry(0, 0, 436, 302);
        unit->show();
    }
    void mouse(QWidget* w, QEvent::Type type, int x) {
        const QPointF at(x, 100);
        QMouseEvent e(type, at, w->mapToGlobal(at.toPoint()), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        (void)QApplication::sendEvent(w, &e);
    }
    // The bounding box of the pixels where the window, as the last frame
    // left it, differs from a fresh paint of it in which no strip of the row
    // draws its picture; null when they agree.
    QRect staleAgainstFreshPaint() {
        QWidget& window = *host->window();
        QWindow* handle = window.windowHandle();
        QScreen* screen = handle != nullptr ? handle->screen() : nullptr;
        if (screen == nullptr) return QRect(0, 0, -2, -2);
        const QImage after = screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        for (Widget_EditorChStrip* strip : unit->strips()) strip->lookChanged();
        QImage fresh(after.size(), QImage::Format_RGB32);
        fresh.fill(Qt::magenta);
        window.render(&fresh);
        if (after.size() != fresh.size()) return after.rect();
        QRect stale;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != fresh.pixel(x, y)) stale |= QRect(x, y, 1, 1);
        return stale;
    }
    static std::string describe(const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
    Widget_EditorChStripUnit* unit = nullptr;
};

TEST(StripUnitLayout, ContentWidths) {
    EXPECT_EQ(Widget_EditorChStripUnit::contentWidth(5, true), 280);
    EXPECT_EQ(Widget_EditorChStripUnit::contentWidth(8, false), 416);
    EXPECT_EQ(Widget_EditorChStripUnit::contentWidth(9, true), 860);
    EXPECT_EQ(Widget_EditorChStripUnit::contentWidth(16, true), 860);
}

TEST_F(StripUnit, SelectedChannelsPageAndInPlaceSwitches) {
    // One strip per channel of the product, and one empty strip.
    const size_t pooled = unit->poolSize();
    EXPECT_TRUE(unit->pooled(FaderBank::AbstractChStripCollection::noneChInfo()));
    ASSERT_EQ(unit->setChStripInfo(inputs(0, 16)), 0);
    EXPECT_EQ(unit->poolSize(), pooled - 16);
    EXPECT_EQ(unit->content()->size(), QSize(860, 292));
    EXPECT_EQ(unit->strips()[13]->x(), 52 * 13 + 8 + 10);
    EXPECT_EQ(unit->strips()[3]->factor(), 100);
    EXPECT_TRUE(unit->meterTimerRunning());
    rig::grabWidget(*unit, outputDir(), "strip_unit_inputs");

    ASSERT_EQ(write(kUnitSelected, KVariant(packedCh(C::CH_CAT_INPUT, 13))), 0);
    EXPECT_EQ(unit->scrollArea()->offsetValue(), 424);
    unit->scrollArea()->setOffsetValue(0);
    ASSERT_EQ(write(kUnitSelected, KVariant(packedCh(C::CH_CAT_INPUT, 7))), 0);
    EXPECT_EQ(unit->scrollArea()->offsetValue(), 0);

    // 16 to 16: the offset stays, and a channel moved from 12 to 3 keeps its strip.
    ASSERT_EQ(write(kUnitSelected, KVariant(packedCh(C::CH_CAT_INPUT, 13))), 0);
    EXPECT_EQ(unit->scrollArea()->offsetValue(), 424);
    Widget_EditorChStrip* twelve = unit->strips()[12];
    StripList next = inputs(0, 16);
    next[3] = {OrvaneChInfo(C::CH_CAT_INPUT, 12, false), 7};
    next[12] = {OrvaneChInfo(C::CH_CAT_INPUT, 3, false), 8};
    ASSERT_EQ(unit->setChStripInfo(next), 0);
    EXPECT_EQ(unit->strips()[3], twelve);
    EXPECT_EQ(twelve->factor(), 7);
    EXPECT_EQ(twelve->x(), 52 * 3 + 10);
    EXPECT_EQ(unit->strips()[12]->chInfo(), OrvaneChInfo(C::CH_CAT_INPUT, 3, false));
    EXPECT_EQ(unit->scrollArea()->offsetValue(), 424);
    EXPECT_EQ(unit->poolSize(), pooled - 16);

    // An empty list stores everything, scrolls home and stops the meters,
    // also when it follows another empty list.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(unit->setChStripInfo({}), 0);
        EXPECT_TRUE(unit->strips().isEmpty());
        EXPECT_EQ(unit->poolSize(), pooled);
        EXPECT_EQ(unit->scrollArea()->offsetValue(), 0);
        EXPECT_FALSE(unit->meterTimerRunning()) << round;
    }
}

TEST_F(StripUnit, MasterFallbackAndTicksInView) {
    StripList master = {{FaderBank::AbstractChStripCollection::noneChInfo(), 1},
                        {OrvaneChInfo(C::CH_CAT_FX_RTN, 0, false), 2},
                        {OrvaneChInfo(C::CH_CAT_FX_RTN, 2, false), 3},
                        {OrvaneChInfo(C::CH_CAT_STEREO, 0, false), 4}};
    ASSERT_EQ(write(kUnitSelected, KVariant(packedCh(C::CH_CAT_INPUT, 5))), 0);
    ASSERT_EQ(unit->setChStripInfo(master), 0);
    EXPECT_EQ(unit->findSelChIndex(), -1);
    Widget_EditorChStripUnit masterUnit(host.get(), false);
    masterUnit.setUnitType(Widget_EditorChStripUnit::UNIT_MASTER_STRIP);
    masterUnit.setGeometry(0, 0, 260, 302);
    masterUnit.show();
    ASSERT_EQ(masterUnit.setChStripInfo(master), 0);
    EXPECT_EQ(masterUnit.findSelChIndex(), 1);
    // The last place is a strip of its own, not the pooled stereo strip.
    EXPECT_TRUE(masterUnit.pooled(OrvaneChInfo(C::CH_CAT_STEREO, 0, false)));

    // Meter ticks reach the strips in view only.
    ASSERT_EQ(unit->setChStripInfo(inputs(0, 16)), 0);
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    const unsigned int category = ORVANE::OrvaneMeterPool::getCategory(0, 19);
    ASSERT_GE(pool.setData(category, 0u, (uint8_t)100, false), 0);
    ASSERT_GE(pool.setData(category, 15u, (uint8_t)100, false), 0);
    ASSERT_EQ(unit->updateMeter(), 0);
    EXPECT_FALSE(unit->strips()[0]->fader()->meterRegion().isEmpty());
    EXPECT_TRUE(unit->strips()[15]->fader()->meterRegion().isEmpty());
}

TEST_F(StripUnit, AStillReleaseNeitherFlingsNorSnaps) {
    ASSERT_EQ(unit->setChStripInfo(inputs(0, 16)), 0);
    UIWidgets::PAScrollArea* area = unit->scrollArea();
    mouse(area, QEvent::MouseButtonPress, 300);
    mouse(area, QEvent::MouseMove, 200);
    EXPECT_EQ(area->offsetValue(), 100);
    mouse(area, QEvent::MouseButtonRelease, 230);
    EXPECT_FALSE(area->isPressed());
    EXPECT_FALSE(area->isAnimating());
    EXPECT_EQ(area->offsetValue(), 100);
}

// A switch draws moved strips from their pictures: what the window then
// shows must be what a fresh paint of every strip draws, also for strips
// whose name, level, on state or meter changed while they stood out of view,
// and for a strip changed in view just before it moved.
TEST_F(StripUnit, EveryBankSwitchLeavesTheRowAsAFreshPaintDrawsIt) {
    const char* const names[] = {"Kick", "Snare", "HiHat", "Tom1", "Tom2", "OH-L", "OH-R", "Bass",
                                 "Gtr1", "Gtr2", "Keys", "Vox1", "Vox2", "Vox3", "Sax", "Tpt"};
    const auto at = [](int ch, const char* rest) { return "/Mixing/InputChannel:" + std::to_string(ch) + rest; };
    for (int ch = 0; ch < 16; ++ch) {
        ASSERT_EQ(write(at(ch, "/Label:0/Name:0").c_str(), KVariant(names[ch], (unsigned)strlen(names[ch]))), 0);
        ASSERT_EQ(write(at(ch, "/Fader:0/Level:0").c_str(), KVariant((int32_t)(-300 * ch))), 0);
        ASSERT_EQ(write(at(ch, "/Fader:0/On:0").c_str(), KVariant((uint32_t)(ch % 3 != 0))), 0);
    }
    StripList swapped;
    for (int i = 0; i < 16; ++i) swapped.push_back({OrvaneChInfo(C::CH_CAT_INPUT, (i + 8) % 16, false), 97});
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    const unsigned int meters = ORVANE::OrvaneMeterPool::getCategory(0, 19);
    // Each step changes something, then switches; the channel changed is out
    // of view before the switch and in view after it, or in view before.
    const struct {
        const char* what;
        int ch;
        std::string address;
        KVariant value;
    } steps[] = {
        {"first round, no pictures yet", -1, "", KVariant()},
        {"pictures only", -1, "", KVariant()},
        {"a name out of view", 3, at(3, "/Label:0/Name:0"), KVariant("Floor", 5)},
        {"a level out of view", 12, at(12, "/Fader:0/Level:0"), KVariant((int32_t)-4000)},
        {"an on state out of view", 5, at(5, "/Fader:0/On:0"), KVariant((uint32_t)1)},
        {"a meter out of view", -2, "", KVariant()},
        {"a name in view just before the move", 1, at(1, "/Label:0/Name:0"), KVariant("Rim", 3)},
        {"pictures again", -1, "", KVariant()},
    };
    ASSERT_EQ(unit->setChStripInfo(inputs(0, 16)), 0);
    QApplication::processEvents();
    bool flip = false;
    unsigned int fromPictures = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.ch >= 0) ASSERT_EQ(write(step.address.c_str(), step.value), 0);
        // Input 10 stands out of view before this switch on every second one.
        if (step.ch == -2) ASSERT_GE(pool.setData(meters, flip ? 2u : 10u, (uint8_t)110, false), 0);
        flip = !flip;
        ASSERT_EQ(unit->setChStripInfo(flip ? swapped : inputs(0, 16)), 0);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        unsigned int pictures = 0;
        for (Widget_EditorChStrip* strip : unit->strips()) pictures += strip->picturePaints();
        const QRect stale = staleAgainstFreshPaint();
        EXPECT_TRUE(stale.isNull()) << "stale: " << describe(stale);
        fromPictures = pictures;
    }
    // The 8 strips in view came from their pictures on most switches.
    EXPECT_GE(fromPictures, 8u * 3);
    // Pictures are taken of strips painted whole, and a change makes a
    // strip's picture stale until it is painted whole again.
    Widget_EditorChStrip* first = unit->strips()[0];
    ASSERT_TRUE(first->pictureCurrent());
    ASSERT_EQ(write(at(first->chInfo().getId(), "/Label:0/Name:0").c_str(), KVariant("Lead", 4)), 0);
    EXPECT_FALSE(first->pictureCurrent());
}

// A switch to other channels parks the strips that leave the shown row:
// they stay shown out of view, keep hearing their channels and come back
// drawn from their pictures. What changed while they stood parked must show
// after the switch back, as a fresh paint draws it; so must what changed
// while the whole row was hidden, which unparks them.
TEST_F(StripUnit, ParkedStripsComeBackShowingWhatChangedWhileOutOfTheRow) {
    const auto input = [](int ch, const char* rest) { return "/Mixing/InputChannel:" + std::to_string(ch) + rest; };
    for (int ch = 0; ch < 8; ++ch) {
        const std::string name = "In" + std::to_string(ch);
        ASSERT_EQ(write(input(ch, "/Label:0/Name:0").c_str(), KVariant(name.c_str(), (unsigned)name.size())), 0);
        ASSERT_EQ(write(input(ch, "/Fader:0/Level:0").c_str(), KVariant((int32_t)(-500 * ch))), 0);
    }
    StripList buses;
    for (int i = 0; i < 6; ++i) buses.push_back({OrvaneChInfo(C::CH_CAT_AUX, i, false), (uint8_t)(97 + i)});
    for (int i = 0; i < 2; ++i) buses.push_back({OrvaneChInfo(C::CH_CAT_MATRIX, i, false), (uint8_t)(103 + i)});
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    const unsigned int meters = ORVANE::OrvaneMeterPool::getCategory(0, 19);
    // Each step changes something (input 6's meter, or a parameter), then
    // switches. "pictures" is how many strips in view at least must come
    // from their pictures: the reuse must happen, or the compare proves
    // nothing.
    const struct {
        const char* what;
        std::string address;
        KVariant value;
        bool meter, hideRow, toBuses;
        unsigned int pictures;
    } steps[] = {
        {"buses out of the hidden pool", "", KVariant(), false, false, true, 0},
        {"inputs back from parking", "", KVariant(), false, false, false, 8},
        {"buses back from parking", "", KVariant(), false, false, true, 8},
        {"a name while parked", input(3, "/Label:0/Name:0"), KVariant("Floor", 5), false, false, false, 7},
        {"to the buses", "", KVariant(), false, false, true, 8},
        {"a level while parked", input(2, "/Fader:0/Level:0"), KVariant((int32_t)-4000), false, false, false, 7},
        {"to the buses again", "", KVariant(), false, false, true, 8},
        {"an on state while parked", input(5, "/Fader:0/On:0"), KVariant((uint32_t)0), false, false, false, 7},
        {"a bus name while parked", "/Mixing/Mix:2/Label:0/Name:0", KVariant("Wedge", 5), false, false, true, 7},
        {"the selected channel while parked", kUnitSelected, KVariant(packedCh(C::CH_CAT_INPUT, 4)), false, false,
         false, 6},
        {"to the buses before the meter", "", KVariant(), false, false, true, 8},
        {"a meter while parked", "", KVariant(), true, false, false, 7},
        {"a bus name while the row was hidden", "/Mixing/Mix:4/Label:0/Name:0", KVariant("Fill", 4), false, true, true, 0},
    };
    ASSERT_EQ(unit->setChStripInfo(inputs(0, 16)), 0);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    std::map<const Widget_EditorChStrip*, unsigned int> painted;
    QVector<Widget_EditorChStrip*> busStrips;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.hideRow) {
            unit->hide();
            for (Widget_EditorChStrip* strip : busStrips) EXPECT_FALSE(unit->isParked(strip));
        }
        if (!step.address.empty()) ASSERT_EQ(write(step.address.c_str(), step.value), 0);
        if (step.meter) ASSERT_GE(pool.setData(meters, 6u, (uint8_t)110, false), 0);
        if (step.hideRow) unit->show();
        const QVector<Widget_EditorChStrip*> before = unit->strips();
        ASSERT_EQ(unit->setChStripInfo(step.toBuses ? buses : inputs(0, 16)), 0);
        if (step.toBuses) busStrips = unit->strips();
        // The strips that left the shown row stand parked, shown and quiet;
        // the shown ones hear.
        for (Widget_EditorChStrip* strip : before)
            if (!unit->strips().contains(strip))
                EXPECT_TRUE(unit->isParked(strip) && strip->isVisible() && strip->quiet());
        for (Widget_EditorChStrip* strip : unit->strips()) EXPECT_FALSE(strip->quiet());
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        unsigned int pictures = 0;
        for (Widget_EditorChStrip* strip : unit->strips()) {
            pictures += strip->picturePaints() - painted[strip];
            painted[strip] = strip->picturePaints();
        }
        EXPECT_GE(pictures, step.pictures);
        const QRect stale = staleAgainstFreshPaint();
        EXPECT_TRUE(stale.isNull()) << "stale: " << describe(stale);
    }
}

}  // namespace
