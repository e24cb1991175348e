// The console label's shortening and ticker, and the fader strip: its
// layout, meters, CUE key, scene fades and the monitor strip.
#include <QFontMetrics>

#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbFader.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "strip_fixture.h"

using namespace striptest;

namespace {

class Fader : public Strip {
protected:
    // Makes a shown strip for the channel, owned by the screen. The screen is given the channel
    // first so that both agree.
    Widget_ModuleThumbFader* fader(const OrvaneChInfo& ch) {
        screen->channel = ch;
        auto* t = new Widget_ModuleThumbFader(screen);
        t->show();
        EXPECT_EQ(t->setChInfo(ch), 0);
        return t;
    }
};

TEST_F(Fader, LabelShortensAndScrolls) {
    Widget_Label label(host.get());
    label.resize(100, 20);
    (void)label.setTitleFontId(2);
    // The same font id as the label's title, so widths measured here hold for the label.
    const QFontMetrics metrics(UIWidgets::StyleCollection::getInstance().getFont(2));
    // A title about 120 pixels wide.
    QString title;
    while (metrics.horizontalAdvance(title) < 120) title += QLatin1Char('W');
    const int w = metrics.horizontalAdvance(title);
    ASSERT_EQ(label.setTitle(title), 0);
    // One round of the ticker is the title and a gap of 50 pixels, at 50 ms a pixel: a width of
    // 120 gives 170 pixels and 8500 ms.
    EXPECT_EQ(label.period(), w + 50);
    EXPECT_EQ(label.ticker().duration(), (w + 50) * 50);
    EXPECT_TRUE(label.elidedTitle().endsWith(".."));
    EXPECT_LE(metrics.horizontalAdvance(label.elidedTitle()), 100);
    EXPECT_EQ(label.stopAnimation(), (kerr_t)0x80000000) << "not running";
    EXPECT_EQ(label.startAnimation(Widget_Label::ANIMATION_SCROLL), 0);
    EXPECT_TRUE(label.isAnimating());
    EXPECT_EQ(label.startAnimation(Widget_Label::ANIMATION_SCROLL), (kerr_t)0x80000000) << "running";
    // Setting the position of a running ticker moves it without stopping it.
    EXPECT_EQ(label.setTimeLineValue(1.5), 0);
    EXPECT_TRUE(label.isAnimating()) << "goes on from there";
    EXPECT_EQ(label.stopAnimation(), 0);
    // A negative position is accepted and becomes 0.
    EXPECT_EQ(label.setTimeLineValue(-1), 0);
    EXPECT_DOUBLE_EQ(label.getTimeLineValue(), 0.0);

    // The title that fits never scrolls.
    Widget_Label fits(host.get());
    fits.resize(100, 20);
    ASSERT_EQ(fits.setTitle(QStringLiteral("ab")), 0);
    EXPECT_TRUE(fits.elidedTitle().isEmpty());
    // Succeeds although nothing starts, so a caller has to ask isAnimating() to know whether the
    // title moves.
    EXPECT_EQ(fits.startAnimation(Widget_Label::ANIMATION_SCROLL), 0);
    EXPECT_FALSE(fits.isAnimating());
    EXPECT_EQ(fits.animationType(), Widget_Label::ANIMATION_NONE);
}

TEST_F(Fader, LayoutOfTheStrip) {
    Widget_ModuleThumbFader* t = fader(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    EXPECT_EQ(t->size(), QSize(97, 403));
    ASSERT_NE(t->onKey(), nullptr);
    EXPECT_EQ(t->onKey()->geometry(), QRect(15, 7, 66, 42));
    EXPECT_EQ(t->findChild<QWidget*>("BaseFaderOn"), nullptr) << "the placeholder is replaced";
    EXPECT_EQ(t->levelLabel()->geometry(), QRect(15, 52, 66, 18));
    EXPECT_EQ(t->cueKey()->geometry(), QRect(15, 267, 66, 42));
    // The fader reaches from y 60 to 270 and so overlaps the label above and the CUE key below by
    // a few pixels.
    EXPECT_EQ(t->fader()->geometry(), QRect(33, 60, 44, 210));
    EXPECT_EQ(t->findChild<Widget_Meter*>("FaderMeterL")->geometry(), QRect(14, 104, 6, 143));
    EXPECT_EQ(t->findChild<Widget_Meter*>("FaderMeterR")->geometry(), QRect(24, 104, 6, 143));
    const QImage image = rig::grabWidget(*t, dir(), "fader_input0");
    EXPECT_EQ(image.size(), QSize(97, 403));
}

TEST_F(Fader, MetersOfMonoAndLinkedChannels) {
    ASSERT_GE(write("/Setup/Meter:0/Input:0/Point:0", KVariant(1u)), 0);
    Widget_ModuleThumbFader* mono = fader(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    // A mono channel has the right meter alone, and the region to repaint is that meter's
    // rectangle only.
    EXPECT_EQ(mono->leftMeter(), nullptr);
    ASSERT_NE(mono->rightMeter(), nullptr);
    EXPECT_EQ(mono->rightMeter()->objectName(), QString("FaderMeterR"));
    EXPECT_EQ(mono->rightMeter()->meterAccessor().point(), (OrvaneMeterPool::METERING_POINT)19);
    EXPECT_EQ(mono->rightMeter()->meterAccessor().index(), 0u);
    EXPECT_EQ(mono->meterRegion(), QRegion(QRect(24, 104, 6, 143)));

    // A stereo input pair: the lower id on the left, whichever strip.
    for (int id : {0, 1}) {
        Widget_ModuleThumbFader* t = fader(OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, id, false));
        ASSERT_NE(t->leftMeter(), nullptr) << id;
        ASSERT_NE(t->rightMeter(), nullptr) << id;
        EXPECT_EQ(t->leftMeter()->meterAccessor().index(), 0u) << id;
        EXPECT_EQ(t->rightMeter()->meterAccessor().index(), 1u) << id;
        EXPECT_EQ(t->leftMeter()->meterAccessor().kind(), (OrvaneMeterPool::METER_KIND)1);
    }
}

TEST_F(Fader, CueAndSceneFades) {
    Widget_ModuleThumbFader* t = fader(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    EXPECT_EQ(t->cueKey()->addressCache(0).evaluatedAddress, QString("/Volatile/Cue:0/InputChannel:0/On:0"));
    ASSERT_EQ(t->cueKey()->press(), 0);
    // The CUE value is checked only after a full press and release.
    ASSERT_EQ(t->cueKey()->release(), 0);
    notify();
    EXPECT_EQ(read("/Volatile/Cue:0/InputChannel:0/On:0").toUInt32(), 1u);

    const QString level = "/Mixing/InputChannel:0/Fader:0/Level:0";
    const QString fading = "/ConsoleStatus/Fading:0/InputChannel:0/Level:0";
    EXPECT_EQ(t->fader()->addressCache(0).evaluatedAddress, level);
    // The fading level is written before the fade is switched on, so the strip finds -1200 as soon
    // as it changes address.
    ASSERT_GE(write(fading, KVariant((int32_t)-1200)), 0);
    ASSERT_GE(write("/ConsoleStatus/Fading:0/InputChannel:0/On:0", KVariant(1u)), 0);
    EXPECT_TRUE(t->isFading());
    // During a fade the fader and the level label are both bound to the fading address instead of
    // the channel's own level.
    EXPECT_EQ(t->fader()->addressCache(0).evaluatedAddress, fading);
    EXPECT_EQ(t->levelLabel()->addressCache(0).evaluatedAddress, fading);
    // Moving the fader during the fade sets the real level.
    ASSERT_GE(t->fader()->setModelValue(KVariant((int32_t)-600), 0), 0);
    // The strip acts on this signal: it carries the fader's value to the real level, although the
    // fader is bound to the fading address at that moment.
    emit t->fader()->positionChanged();
    notify();
    EXPECT_EQ(read(level).toInt32(), -600);
    ASSERT_GE(write("/ConsoleStatus/Fading:0/InputChannel:0/On:0", KVariant(0u)), 0);
    EXPECT_FALSE(t->isFading());
    // The end of the fade binds the fader to the real level again.
    EXPECT_EQ(t->fader()->addressCache(0).evaluatedAddress, level);
}

TEST_F(Fader, MonitorStrip) {
    Widget_ModuleThumbFader* t = fader(OrvaneChInfo(OrvaneChInfo::CH_CAT_MONITOR, 0, false));
    EXPECT_FALSE(t->cueKey()->isVisibleTo(t));
    EXPECT_EQ(t->levelAddress(), QString("/Setup/Monitor:0/Level:0/Level:0"));
    // A monitor has no fading address, so its fader stays on the one level address.
    EXPECT_TRUE(t->fadingAddress().isEmpty());
    EXPECT_EQ(t->fader()->addressCache(0).evaluatedAddress, QString("/Setup/Monitor:0/Level:0/Level:0"));
    ASSERT_NE(t->leftMeter(), nullptr);
    EXPECT_EQ(t->leftMeter()->meterAccessor().point(), (OrvaneMeterPool::METERING_POINT)19);
}

}  // namespace
