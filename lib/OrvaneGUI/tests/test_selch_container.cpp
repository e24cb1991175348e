// The selected-channel container: what it shows per channel, the current
// module, thumbnail presses, opening rules, the home key, keys, meters,
// the Shift LED and notifications.
#include <functional>
#include <map>
#include <string>

#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "Expression/ExpressionKindTable.h"
#include "OrvaneGUI/Common/SelChModule/PanelPicture.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleEQ.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGEQ.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGateComp.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleInput.h"
#include "OrvaneGUI/Common/Widget_AbstractCurve.h"
#include "OrvaneGUI/Common/Widget_ParameterLabel.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_GainFinder.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneInsertActiveOnBlinkTimer.h"
#include "UI/GUIWidget/gui_PAMeter.h"
#include "page_paint_check.h"
#include "selch_fixture.h"

namespace selchtest {
namespace {

typedef View_SelChView V;

class SelChContainer : public SelChTest {
protected:
    // The console window as the screen shows it.
    QImage grab() {
        QWidget& window = console->window();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The navigation strip's channel bar, or null.
    ORVANE::Widget_ChBar* stripBar() { return strip() != nullptr ? strip()->chBar() : nullptr; }
    // The window as a fresh paint of every widget draws it: a repaint of the
    // window alone leaves its opaque descendants as they stand.
    QImage grabFresh() {
        QWidget& window = console->window();
        for (QWidget* w : window.findChildren<QWidget*>()) w->update();
        window.repaint();
        return grab();
    }
    // Into the store only: the views hear it at the root's next dispatch.
    void store(const std::string& at, const KVariant& value) {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        ASSERT_GE(root->modelDataCollection()->getModelData(raw, at.c_str(), (unsigned long)at.size() + 1), 0) << at;
        ASSERT_GE(d.initialize(raw), 0);
        ASSERT_GE(d.setValue(value, 0), 0) << at;
    }
};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
    int count = 0;
};

// Visible panels and own thumbnails by index, as bit sets.
unsigned visiblePanels(const V& v) {
    unsigned bits = 0;
    for (uint32_t i = 0; i < V::MODULE_SELCH_NUM; ++i)
        if (v.selChModule((V::MODULE_SELCH_TYPE)i) != nullptr && v.selChModule((V::MODULE_SELCH_TYPE)i)->isVisible())
            bits |= 1u << i;
    return bits;
}
unsigned visibleThumbs(const V& v) {
    unsigned bits = 0;
    for (uint32_t i = 0; i < V::MODULE_THUMB_NUM; ++i)
        if (v.ownThumb((V::MODULE_THUMB_TYPE)i) != nullptr && v.ownThumb((V::MODULE_THUMB_TYPE)i)->isVisible())
            bits |= 1u << i;
    return bits;
}

TEST_F(SelChContainer, ShowsThePanelsAndThumbnailsOfTheChannelAtTheirPlaces) {
    struct Case {
        int category, id;
        unsigned panels, thumbs;
        const char* picture;
    } cases[] = {
        {C::CH_CAT_INPUT, 0, 0x0F, 0x7, "selch_input1"},  // input, EQ, gate, comp; automixer, delay, insert
        {C::CH_CAT_INPUT, 8, 0x0F, 0x6, nullptr},         // no automixer above id 7
        {C::CH_CAT_AUX, 0, 0x1A, 0x6, "selch_aux1"},      // EQ, comp, GEQ; delay, insert
    };
    for (const Case& c : cases) {
        V* v = openSelCh(ch(c.category, c.id));
        ASSERT_NE(v, nullptr);
        const std::string label = ch(c.category, c.id).toString(5);
        EXPECT_EQ(v->geometry(), QRect(0, 46, 800, 434)) << label;
        EXPECT_EQ(visiblePanels(*v), c.panels) << label;
        EXPECT_EQ(visibleThumbs(*v), c.thumbs) << label;
        for (uint32_t i = 0; i < V::MODULE_SELCH_NUM; ++i)
            if (auto* p = v->selChModule((V::MODULE_SELCH_TYPE)i))
                EXPECT_EQ(p->geometry(), V::selChModuleRect((V::MODULE_SELCH_TYPE)i)) << label << " panel " << i;
        for (uint32_t i = 0; i < V::MODULE_THUMB_NUM; ++i)
            if (auto* t = v->ownThumb((V::MODULE_THUMB_TYPE)i))
                EXPECT_EQ(t->geometry(), V::thumbRect((V::MODULE_THUMB_TYPE)i)) << label << " thumb " << i;
        EXPECT_EQ(v->activeModules().size(), __builtin_popcount(c.panels)) << label;
        if (c.picture != nullptr) {
            QImage screen = console->window().grab(QRect(0, 0, 800, 480)).toImage();
            EXPECT_FALSE(rig::savePng(screen, rig::outputDir(), QString::fromLatin1(c.picture)).isEmpty());
        }
    }
    EXPECT_EQ(V::selChModuleRect(V::MODULE_SELCH_INPUT), QRect(108, 0, 229, 89));
    EXPECT_EQ(V::selChModuleRect(V::MODULE_SELCH_EQ), QRect(108, 91, 443, 335));
    EXPECT_EQ(V::selChModuleRect(V::MODULE_SELCH_GATE), QRect(553, 0, 244, 212));
    EXPECT_EQ(V::selChModuleRect(V::MODULE_SELCH_COMP), QRect(553, 214, 244, 212));
    EXPECT_EQ(V::selChModuleRect(V::MODULE_SELCH_GEQ), QRect(553, 0, 244, 212));
    EXPECT_EQ(V::thumbRect(V::MODULE_THUMB_AUTOMIXER), QRect(259, 0, 77, 89));
    EXPECT_EQ(V::thumbRect(V::MODULE_THUMB_DELAY), QRect(339, 0, 84, 89));
    EXPECT_EQ(V::thumbRect(V::MODULE_THUMB_INSERT), QRect(425, 0, 83, 89));
}

TEST_F(SelChContainer, ACorrectsTheCurrentModuleWhenTheChannelLacksIt) {
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    struct Case {
        unsigned before;
        int category, id;
        unsigned after;
    } cases[] = {
        {0, C::CH_CAT_FX_BUS, 0, 21},       // no panel or thumbnail, the library
        {0, C::CH_CAT_DCA, 0, 0x7FFFFFFF},  // nothing present
        {0, C::CH_CAT_AUX, 0, 3},
        {7, C::CH_CAT_INPUT, 1, 7},  // a present module stays
        {22, C::CH_CAT_AUX, 1, 22},  // the insert is bit 20
    };
    for (const Case& c : cases) {
        select(ch(C::CH_CAT_INPUT, 0));
        write(kModule, KVariant(c.before));
        select(ch(c.category, c.id));
        EXPECT_EQ(module(), c.after) << ch(c.category, c.id).toString(5);
    }
    select(ch(C::CH_CAT_FX_BUS, 0));
    EXPECT_EQ(visiblePanels(*v), 0u);
    EXPECT_EQ(visibleThumbs(*v), 0u);
    EXPECT_EQ(v->rtaOffset(), nullptr);  // the editor has no RTA label
}

TEST_F(SelChContainer, TheConsoleHidesTheRTALabelForAnFXBus) {
    useFirmware();
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->rtaOffset(), nullptr);
    EXPECT_EQ(v->rtaOffset()->geometry(), QRect(511, 0, 39, 89));
    EXPECT_TRUE(v->rtaOffset()->isVisible());
    select(ch(C::CH_CAT_FX_BUS, 0));
    EXPECT_EQ(module(), 21u);
    EXPECT_FALSE(v->rtaOffset()->isVisible());
}

TEST_F(SelChContainer, AFirstPressSelectsTheDelayThumbnailAndASecondOpensItsPage) {
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    write(kModule, KVariant(0u));
    ORVANE::Widget_AbstractModuleThumb* delay = v->ownThumb(V::MODULE_THUMB_DELAY);
    ASSERT_NE(delay, nullptr);
    EXPECT_FALSE(delay->isSelected());
    v->pressedModuleThumb(delay);
    settle();
    EXPECT_EQ(module(), 18u);
    EXPECT_TRUE(delay->isSelected());
    EXPECT_EQ(delay->openCount(), 0);
    EXPECT_FALSE(v->ownThumb(V::MODULE_THUMB_AUTOMIXER)->isSelected());
    v->pressedModuleThumb(delay);
    EXPECT_EQ(delay->openCount(), 1);
    EXPECT_EQ(module(), 18u);
}

TEST_F(SelChContainer, CanOpenByTheRawHomeKeyModeOrABookmark) {
    View_SelChView::ViewHolder_SelChView& holder = *selChView;
    const UIWidgets::ViewOptions none;
    UIWidgets::ViewOptions bookmark;
    bookmark[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
    const struct {
        unsigned raw;
        bool plain;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {40, true}};
    for (const auto& c : cases) {
        write(kHomeMode, KVariant(c.raw));
        EXPECT_EQ(holder.canOpen(none), c.plain) << c.raw;
        EXPECT_TRUE(holder.canOpen(bookmark)) << c.raw;
    }
    // Without a model collection nothing forbids the open.
    UIWidgets::NullGUISystem nothing;
    View_SelChView::ViewHolder_SelChView bare(nullptr, "LayerMain", "View_SelChView", true);
    ASSERT_EQ(bare.initialize(nothing), 0);
    EXPECT_TRUE(bare.canOpen(none));
}

TEST_F(SelChContainer, TheEditorTakesModeFiveForTheStripsAndRefreshGoesToTheOverview) {
    write(kHomeMode, KVariant(5u));
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 2));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->homeKeyMode(), 0u);
    ASSERT_GE(opens->count(QStringLiteral("View_Overview")), 1);
    EXPECT_EQ(opens->last(QStringLiteral("View_Overview")).value(QStringLiteral("_ChInfo")).toUInt(),
              ch(C::CH_CAT_INPUT, 2).toData());
}

TEST_F(SelChContainer, HomeOpensTheOverviewOnlyForModesFourToSixAndIsAlwaysConsumed) {
    useFirmware();
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    KeyCounter counter;
    for (ORVANE::Widget_SelChModuleAbstract* p : v->activeModules()) p->installEventFilter(&counter);
    const struct {
        unsigned mode;
        bool overview;
    } cases[] = {{3, false}, {4, true}, {5, true}, {6, true}};
    for (const auto& c : cases) {
        write(kHomeMode, KVariant(c.mode));
        write(kSendsOnFader, KVariant(3u));
        opens->opens.clear();
        UIWidgets::HUIButtonEvent home = key(4);
        EXPECT_TRUE(v->panelButtonPress(&home)) << c.mode;
        rig::pumpPosted();
        EXPECT_EQ(opens->count(QStringLiteral("View_Overview")), c.overview ? 1 : 0) << c.mode;
        EXPECT_EQ(read(kSendsOnFader).toUInt32(), c.overview ? 0u : 3u) << c.mode;
    }
    EXPECT_TRUE(counter.reached.isEmpty());
    for (ORVANE::Widget_SelChModuleAbstract* p : v->activeModules()) p->removeEventFilter(&counter);
}

TEST_F(SelChContainer, ABookmarkOpenStaysUntilTheModeChanges) {
    write(kHomeMode, KVariant(0u));
    UIWidgets::ViewOptions bookmark;
    bookmark[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0), bookmark);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isBookmarkOpen());
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerMain")).viewName(), QStringLiteral("View_SelChView"));
    (void)root->refreshView(QStringLiteral("View_SelChView"));
    settle();
    EXPECT_EQ(opens->count(QStringLiteral("View_Overview")), 0);
    write(kHomeMode, KVariant(1u));
    EXPECT_EQ(opens->count(QStringLiteral("View_Overview")), 1);
}

TEST_F(SelChContainer, OpeningTellsTheStripAndClosesTheKnobTip) {
    ASSERT_GE(root->openView(QStringLiteral("View_UserDefinedKnobTip"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    (void)takeRequests();
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("close:LayerHelp/View_UserDefinedKnobTip")));
    RecordingNavigation* nav = strip();
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->opens.size(), 1);
    EXPECT_EQ(View_SelChNavigation::viewTypeOf(nav->opens[0].value(QStringLiteral("ViewType"))),
              View_SelChNavigation::SELCH_VIEW);
    EXPECT_EQ(nav->opens[0].value(QStringLiteral("ViewType")).userType(),
              qMetaTypeId<View_SelChNavigation::VIEWTYPE>());
    // A second open only notifies the strip, which stands open.
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    settle();
    ASSERT_GE(root->openView(QStringLiteral("View_SelChView"), UIWidgets::ViewOptions()), 0);
    settle();
    EXPECT_EQ(nav->opens.size(), 1);
    bool told = false;
    for (const UIWidgets::ViewOptions& n : nav->notifications)
        told = told || View_SelChNavigation::viewTypeOf(n.value(QStringLiteral("ViewType"))) == View_SelChNavigation::SELCH_VIEW;
    EXPECT_TRUE(told);
}

TEST_F(SelChContainer, KeysReachTheCurrentPanelAndTheFocusedThumbnail) {
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    write(kModule, KVariant(3u));
    KeyCounter counter;
    for (ORVANE::Widget_SelChModuleAbstract* p : v->activeModules()) p->installEventFilter(&counter);
    for (ORVANE::Widget_AbstractModuleThumb* t : v->moduleThumbs()) t->installEventFilter(&counter);
    UIWidgets::HUIButtonEvent press = key(7), release = key(7, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_TRUE(v->panelButtonPress(&press));
    EXPECT_TRUE(v->panelButtonRelease(&release));
    ASSERT_EQ(counter.reached.size(), 2);
    EXPECT_EQ(counter.reached[0], v->selChModule(V::MODULE_SELCH_EQ));
    EXPECT_EQ(counter.reached[1], v->selChModule(V::MODULE_SELCH_EQ));
    // A focused thumbnail hears the keys as well.
    counter.reached.clear();
    ORVANE::Widget_AbstractModuleThumb* delay = v->ownThumb(V::MODULE_THUMB_DELAY);
    v->pressedModuleThumb(delay);
    settle();
    if (delay->hasFocus()) {
        EXPECT_TRUE(v->panelButtonPress(&press));
        EXPECT_TRUE(counter.reached.contains(delay));
    }
    EXPECT_TRUE(v->panelButtonPress(nullptr));
    EXPECT_TRUE(v->panelEncoderTick(nullptr));
    for (ORVANE::Widget_SelChModuleAbstract* p : v->activeModules()) p->removeEventFilter(&counter);
    for (ORVANE::Widget_AbstractModuleThumb* t : v->moduleThumbs()) t->removeEventFilter(&counter);
}

TEST_F(SelChContainer, OneTimerDrivesTheMetersWhichAreHiddenBesideTheGainFinders) {
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    int hidden = 0;
    for (UIWidgets::PAMeter* m : v->findChildren<UIWidgets::PAMeter*>()) {
        if (qobject_cast<ORVANE::Widget_GainFinder*>(m) != nullptr) {
            EXPECT_NE(m->interval(), UIWidgets::PAMeter::IntervalDisable);
            continue;
        }
        // The panels show the meters they draw (gain reduction) themselves.
        hidden += m->isVisible() ? 0 : 1;
        EXPECT_EQ(m->interval(), UIWidgets::PAMeter::IntervalDisable) << m->objectName().toStdString();
    }
    EXPECT_GT(hidden, 0);
    EXPECT_NE(v->meterTimerId(), 0);
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    settle();
    EXPECT_EQ(v->meterTimerId(), 0);
}

TEST_F(SelChContainer, CloseAndOpenedLibraryPagesSwitchTheShiftLedOffWhileShown) {
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(v, nullptr);
    UIWidgets::ViewOptions page;
    page[QStringLiteral("_NotificationType")] = QStringLiteral("_PageChanged");
    page[QStringLiteral("_LayerName")] = QStringLiteral("LayerLibrary");
    page[QStringLiteral("_OpenClose")] = QStringLiteral("_Opened");
    const struct {
        const char* layer;
        const char* openClose;
        unsigned led;
    } cases[] = {{"LayerLibrary", "_Opened", 0}, {"LayerChView", "_Opened", 0}, {"LayerLibrary", "_Closed", 1},
                 {"LayerConfirmation", "_Opened", 1}};
    for (const auto& c : cases) {
        (void)ORVANE::OrvaneHUILEDAccessor::setLEDStatus("Shift", 1, 0);
        page[QStringLiteral("_LayerName")] = QString::fromLatin1(c.layer);
        page[QStringLiteral("_OpenClose")] = QString::fromLatin1(c.openClose);
        (void)v->eventNotification(page);
        EXPECT_EQ(shiftLed(), c.led) << c.layer << c.openClose;
    }
    (void)ORVANE::OrvaneHUILEDAccessor::setLEDStatus("Shift", 1, 0);
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    settle();
    EXPECT_EQ(shiftLed(), 0u);
    EXPECT_FALSE(v->isShown());
    // Between a close and the next refresh page changes are ignored.
    (void)ORVANE::OrvaneHUILEDAccessor::setLEDStatus("Shift", 1, 0);
    page[QStringLiteral("_LayerName")] = QStringLiteral("LayerLibrary");
    page[QStringLiteral("_OpenClose")] = QStringLiteral("_Opened");
    (void)v->eventNotification(page);
    EXPECT_EQ(shiftLed(), 1u);
}

TEST_F(SelChContainer, GEQOnFaderMovesTheGraphicEQPanelToItsStartBand) {
    V* v = openSelCh(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(v, nullptr);
    auto* geq = qobject_cast<ORVANE::Widget_SelChModuleGEQ*>(v->selChModule(V::MODULE_SELCH_GEQ));
    ASSERT_NE(geq, nullptr);
    ASSERT_TRUE(v->activeModules().contains(geq));
    ORVANE::Widget_SelChModuleGEQ alone(nullptr);
    alone.resize(geq->size());
    ASSERT_EQ(alone.setStartBand(4), 0);
    ASSERT_NE(geq->highlightRect().x(), alone.highlightRect().x());
    UIWidgets::ViewOptions n;
    n[QStringLiteral("_NotificationType")] = QStringLiteral("_GEQOnFader");
    n[QStringLiteral("_StartBand")] = 4u;
    (void)v->eventNotification(n);
    EXPECT_EQ(geq->highlightRect().x(), alone.highlightRect().x());
}

// A selection repaints only what the new channel changes: what the window
// then shows must be what a fresh paint of it draws and, in the container's
// place, what painting it from nothing draws (every pixel painted by some
// widget), for every panel, thumbnail and the strip, between channels of one
// kind and of two kinds (a strip bar kept from before included).
TEST_F(SelChContainer, EverySelectionLeavesTheWindowAsAFreshPaintDrawsIt) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), input2 = ch(C::CH_CAT_INPUT, 1);
    const OrvaneChInfo aux1 = ch(C::CH_CAT_AUX, 0), aux2 = ch(C::CH_CAT_AUX, 1);
    // The channels apart in what their panels and thumbnails draw.
    const struct {
        OrvaneChInfo channel;
        const char* name;
        int32_t threshold, level, frequency;  // frequency 0: none
        unsigned peqOn, compOn, compOneKnob;
    } channels[] = {{input1, "Kick", -1200, -500, 200, 1u, 1u, 0u},
                    {input2, "Snare", -3000, 0, 900, 0u, 0u, 1u},
                    {aux1, "Wedge", -2000, -1500, 0, 1u, 0u, 0u},  // no high-pass filter
                    {aux2, "IEM", -500, -3000, 0, 0u, 1u, 1u}};
    for (const auto& c : channels) {
        const std::string at = c.channel.toString(0);
        write((at + "/Label:0/Name:0").c_str(), KVariant(c.name, 64));
        write((at + "/Comp:0/Bank:0/Compressor:0/Threshold:0").c_str(), KVariant(c.threshold));
        write((at + "/Fader:0/Level:0").c_str(), KVariant(c.level));
        if (c.frequency != 0) write((at + "/PEQ:0/Bank:0/HPF:0/Frequency:0").c_str(), KVariant(c.frequency));
        write((at + "/PEQ:0/On:0").c_str(), KVariant(c.peqOn));
        write((at + "/Comp:0/On:0").c_str(), KVariant(c.compOn));
        write((at + "/Comp:0/Bank:0/OneKnob:0/On:0").c_str(), KVariant(c.compOneKnob));
    }
    ASSERT_NE(openSelCh(input1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    int step = 0;
    for (const OrvaneChInfo& next : {input2, aux1, input1, aux1, aux2, input2, input1}) {
        SCOPED_TRACE(next.toString(0));
        select(next);
        settle();
        QCoreApplication::sendPostedEvents();  // what is still to paint
        ASSERT_EQ(container()->chInfo(), next);
        const QImage shown = grab();
        EXPECT_FALSE(rig::savePng(shown, rig::outputDir(), QStringLiteral("selch_selection_%1").arg(++step)).isEmpty());
        // The container painted from nothing, over two colours: a pixel that
        // an opaque widget leaves unpainted shows whatever was drawn there
        // before, which a repaint into the same backing store keeps as well.
        const QRect place(container()->mapTo(&window, QPoint(0, 0)), container()->size());
        const QImage drawn = pagepaint::renderOver(window, place, Qt::magenta);
        EXPECT_EQ(pagepaint::difference(drawn, pagepaint::renderOver(window, place, Qt::cyan), window, place.topLeft()), "")
            << "painted by no widget";
        EXPECT_EQ(pagepaint::difference(shown.copy(place), drawn, window, place.topLeft()), "")
            << "not what a paint from nothing draws";
        // The whole window painted again, into the same backing store.
        EXPECT_EQ(pagepaint::difference(shown, grabFresh(), window), "") << "left unpainted by the selection's repaint";
    }
}

// Curves, labels, the EQ graph and thumbnails keep pictures and skip
// repaints when a rebinding leaves what they draw alike: after a selection
// each must show what it draws for the new channel with every cached picture
// thrown away and drawn again (a stale cache survives a plain repaint).
TEST_F(SelChContainer, EachPanelShowsTheNewChannelsValuesAfterASelection) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), input2 = ch(C::CH_CAT_INPUT, 1), input3 = ch(C::CH_CAT_INPUT, 2);
    const OrvaneChInfo aux1 = ch(C::CH_CAT_AUX, 0);
    // The channels differ in the compressor's threshold and ratio (curve and
    // labels), the EQ's high-pass filter and the send to FX 1 (the strip bar's
    // FX 1 thumbnail) and the input's patch source (the input panel's own
    // text), except input 1 and input 3: a selection between those
    // two leaves every picture as it was. The inputs have their high-pass on;
    // AUX 1 has none, but a low-pass in band H.
    const struct {
        OrvaneChInfo channel;
        int32_t threshold;
        unsigned ratio;
        int32_t frequency, fxSend;
        unsigned sourcePort;  // 0: no source written
    } channels[] = {{input1, -1200, 40, 200, -1000, 3},
                    {input2, -3000, 10, 900, -4000, 9},
                    {input3, -1200, 40, 200, -1000, 3},
                    {aux1, -2000, 20, 0, 0, 0}};
    for (const auto& c : channels) {
        const std::string at = c.channel.toString(0);
        if (c.sourcePort != 0)
            write((at + "/Patch:0/Source:0").c_str(), KVariant(ORVANE::PatchValue(0, 12, 0, 0, c.sourcePort).toData()));
        write((at + "/Comp:0/Bank:0/Compressor:0/Threshold:0").c_str(), KVariant(c.threshold));
        write((at + "/Comp:0/Bank:0/Compressor:0/Ratio:0").c_str(), KVariant((unsigned char)c.ratio));
        write((at + "/Comp:0/On:0").c_str(), KVariant(1u));
        if (c.frequency != 0) {
            write((at + "/PEQ:0/Bank:0/HPF:0/Frequency:0").c_str(), KVariant(c.frequency));
            write((at + "/PEQ:0/Bank:0/HPF:0/On:0").c_str(), KVariant((unsigned char)1));
        } else {
            write((at + "/PEQ:0/Bank:0/BandH:0/Type:0").c_str(), KVariant((unsigned char)2));
            write((at + "/PEQ:0/Bank:0/BandH:0/LPFOn:0").c_str(), KVariant((unsigned char)1));
        }
        write((at + "/PEQ:0/On:0").c_str(), KVariant(1u));
        if (c.fxSend != 0) {
            write((at + "/ToFX:0/Level:0").c_str(), KVariant(c.fxSend));
            write((at + "/ToFX:0/On:0").c_str(), KVariant(1u));
        }
    }
    V* v = openSelCh(input1);
    ASSERT_NE(v, nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    auto* comp = qobject_cast<ORVANE::Widget_SelChModuleGateComp*>(v->selChModule(V::MODULE_SELCH_COMP));
    ASSERT_NE(comp, nullptr);
    ASSERT_FALSE(comp->findChildren<ORVANE::Widget_AbstractCurve*>().isEmpty());
    ASSERT_FALSE(comp->parameterLabels().isEmpty());
    auto thresholdOf = [&](const OrvaneChInfo& channel) {
        for (const auto& c : channels)
            if (c.channel == channel) return c.threshold;
        return 0;
    };
    auto fxSendOf = [&](const OrvaneChInfo& channel) {
        for (const auto& c : channels)
            if (c.channel == channel) return c.fxSend;
        return 0;
    };
    auto sourcePortOf = [&](const OrvaneChInfo& channel) {
        for (const auto& c : channels)
            if (c.channel == channel) return c.sourcePort;
        return 0u;
    };
    auto* inputPanel = qobject_cast<ORVANE::Widget_SelChModuleInput_DRAV*>(v->selChModule(V::MODULE_SELCH_INPUT));
    ASSERT_NE(inputPanel, nullptr);
    auto* eqPanel = qobject_cast<ORVANE::Widget_SelChModuleEQ*>(v->selChModule(V::MODULE_SELCH_EQ));
    ASSERT_NE(eqPanel, nullptr);
    ASSERT_NE(eqPanel->graphCache(), nullptr);
    OrvaneChInfo last = input1;
    for (const OrvaneChInfo& next : {input2, input1, input3, aux1, input1}) {
        SCOPED_TRACE(next.toString(0));
        // The widgets checked: visible curves, parameter labels, EQ graphs,
        // input panels and thumbnails of the container and the strip.
        QList<QWidget*> checked;
        auto collect = [&](QWidget* top) {
            for (QWidget* w : top->findChildren<QWidget*>())
                if (qobject_cast<ORVANE::Widget_AbstractCurve*>(w) || qobject_cast<ORVANE::Widget_ParameterLabel*>(w) ||
                    qobject_cast<ORVANE::Widget_AbstractModuleThumb*>(w) ||
                    qobject_cast<ORVANE::Widget_SelChModuleInputCommon*>(w))
                    checked << w;
            for (auto* eq : top->findChildren<ORVANE::Widget_SelChModuleEQ*>())
                if (eq->graph() != nullptr) checked << eq->graph();
        };
        const QImage before = grab();
        const QImage curvesBefore = eqPanel->graphCache()->toImage();
        select(next);
        settle();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(container()->chInfo(), next);
        const QImage shown = grab();
        checked.clear();
        collect(container());
        if (strip() != nullptr) collect(strip());
        // Every picture drawn again from the values, then the window.
        for (QWidget* w : checked) {
            if (auto* curve = qobject_cast<ORVANE::Widget_AbstractCurve*>(w)) (void)curve->refreshGraphCache();
            if (auto* thumb = qobject_cast<ORVANE::Widget_AbstractModuleThumb*>(w)) thumb->refreshPicture();
        }
        for (ORVANE::Widget_SelChModuleAbstract* panel : container()->activeModules())
            if (auto* eq = qobject_cast<ORVANE::Widget_SelChModuleEQ*>(panel)) (void)eq->refreshContents();
        window.repaint();
        const QImage fresh = grab();
        ASSERT_EQ(shown.size(), fresh.size());
        for (QWidget* w : checked) {
            if (!w->isVisible()) continue;
            const QRect r = QRect(w->mapTo(&window, QPoint(0, 0)), w->size()) & shown.rect();
            QRect stale;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (shown.pixel(x, y) != fresh.pixel(x, y)) stale |= QRect(x, y, 1, 1);
            EXPECT_TRUE(stale.isNull()) << w->metaObject()->className() << " " << w->objectName().toStdString()
                                        << " shows another channel's values at " << stale.x() << "," << stale.y()
                                        << " " << stale.width() << "x" << stale.height();
        }
        // The check above compared pictures that had to change: the
        // compressor's curve moved with its threshold.
        QWidget* curve = comp->findChildren<ORVANE::Widget_AbstractCurve*>().first();
        const QRect r(curve->mapTo(&window, QPoint(0, 0)), curve->size());
        if (thresholdOf(next) != thresholdOf(last) && last.getCategory() == next.getCategory())
            EXPECT_NE(before.copy(r), shown.copy(r)) << "the fixture's channels draw the same curve";
        // So did the input panel's source text.
        if (sourcePortOf(next) != sourcePortOf(last) && last.getCategory() == next.getCategory()) {
            const QRect t(inputPanel->mapTo(&window, inputPanel->sourceRect().topLeft()), inputPanel->sourceRect().size());
            EXPECT_NE(before.copy(t), shown.copy(t)) << "the fixture's channels draw the same source";
        }
        // So did the strip bar's FX 1 thumbnail, which draws the send, where
        // the bar was rebound to the new channel.
        if (fxSendOf(next) != fxSendOf(last) && last.getCategory() == next.getCategory()) {
            ORVANE::Widget_ChBar* bar = stripBar();
            ASSERT_NE(bar, nullptr);
            ORVANE::Widget_AbstractModuleThumb* fx = nullptr;
            for (auto* t : bar->findChildren<ORVANE::Widget_AbstractModuleThumb*>())
                if (t->tag() == ORVANE::MODULE_FX1 && t->isVisible()) fx = t;
            ASSERT_NE(fx, nullptr);
            const QRect t(fx->mapTo(&window, QPoint(0, 0)), fx->size());
            EXPECT_NE(before.copy(t), shown.copy(t)) << "the fixture's channels draw the same FX 1 thumbnail";
        }
        // Between kinds one pass filter went and another came.
        if (last.getCategory() != next.getCategory())
            EXPECT_NE(curvesBefore, eqPanel->graphCache()->toImage()) << "the fixture's channels draw the same EQ";
        last = next;
    }
}

// A bar kept hidden while another kind is selected hears no reports: when it
// comes back, each thumbnail whose values changed meanwhile must draw them,
// and the others may keep their pictures. Both bars are kept in turn: the
// input bar's FX 1, AUX and Assign thumbnails and its name plate, the AUX
// bar's plate.
TEST_F(SelChContainer, AKeptBarDrawsWhatChangedWhileItWasHidden) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), aux1 = ch(C::CH_CAT_AUX, 0);
    const std::string in = input1.toString(0), out = aux1.toString(0);
    write((in + "/ToFX:0/Level:0").c_str(), KVariant(-1000));
    write((in + "/ToFX:0/On:0").c_str(), KVariant(1u));
    write((in + "/ToMix:0/Level:0").c_str(), KVariant(-6000));
    write((in + "/MuteGroup:0/Assign:0").c_str(), KVariant(0u));
    write((in + "/Label:0/Name:0").c_str(), KVariant("Kick", 64));
    write((out + "/Label:0/Name:0").c_str(), KVariant("Wedge", 64));
    ASSERT_NE(openSelCh(input1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    select(aux1);
    settle();
    select(input1);
    settle();
    QCoreApplication::sendPostedEvents();
    const struct {
        OrvaneChInfo kept, shown;
        std::vector<std::pair<std::string, KVariant>> writes;
        std::vector<unsigned> changed;  // the thumbnails that must draw anew
    } legs[] = {
        {input1,
         aux1,
         {{in + "/ToFX:0/Level:0", KVariant(-4000)},
          {in + "/ToMix:0/Level:0", KVariant(0)},
          {in + "/MuteGroup:0/Assign:0", KVariant(1u)},
          {in + "/Label:0/Name:0", KVariant("Snare", 64)}},
         {ORVANE::MODULE_FX1, ORVANE::MODULE_AUX, ORVANE::MODULE_NAME_PLATE}},
        {aux1, input1, {{out + "/Label:0/Name:0", KVariant("Drums", 64)}}, {ORVANE::MODULE_NAME_PLATE}},
    };
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.kept.toString(0));
        if (container()->chInfo() != leg.kept) {
            select(leg.kept);
            settle();
            QCoreApplication::sendPostedEvents();
        }
        ORVANE::Widget_ChBar* bar = stripBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->channel(), leg.kept);
        const QImage before = grab();
        auto rectOf = [&](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()) & before.rect(); };

        select(leg.shown);
        settle();
        ASSERT_FALSE(bar->isVisible());
        for (const auto& w : leg.writes) write(w.first.c_str(), w.second);
        settle();
        select(leg.kept);
        settle();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(strip()->chBar(), bar);
        ASSERT_TRUE(bar->isVisible());
        const QImage shown = grab();
        for (auto* t : bar->findChildren<ORVANE::Widget_AbstractModuleThumb*>())
            for (unsigned tag : leg.changed)
                if (t->tag() == tag)
                    EXPECT_NE(before.copy(rectOf(t)), shown.copy(rectOf(t)))
                        << t->objectName().toStdString() << " still draws the old values";
        for (auto* t : bar->findChildren<ORVANE::Widget_AbstractModuleThumb*>()) (void)t->refreshCache();
        window.repaint();
        const QImage fresh = grab();
        for (auto* t : bar->findChildren<ORVANE::Widget_AbstractModuleThumb*>()) {
            if (!t->isVisible()) continue;
            EXPECT_EQ(shown.copy(rectOf(t)), fresh.copy(rectOf(t)))
                << t->metaObject()->className() << " " << t->objectName().toStdString() << " keeps a stale picture";
        }
    }
}

// The container's automixer, delay and insert thumbnails are rebound on
// every selection and repaint only when what they draw differs from their
// last paint, once: after a value of the other channel changed unheard, and
// after one of the shown channel was heard and drawn by a label alone, each
// must show what a fresh paint draws.
TEST_F(SelChContainer, ItsThumbnailsRepaintOnceWhenWhatTheyDrawChanged) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), input2 = ch(C::CH_CAT_INPUT, 1), aux1 = ch(C::CH_CAT_AUX, 0);
    write("/ConsoleStatus/GUI:0/Module:0", KVariant(3u));  // the EQ: no blinking thumbnail frame
    ASSERT_NE(openSelCh(input1), nullptr);
    ASSERT_FALSE(ORVANE::OrvaneInsertActiveOnBlinkTimer::getInstance()->isBlink());
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    // Paints of each thumbnail's body, a meter's own repaint left out.
    struct BodyPaints : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* t = qobject_cast<ORVANE::Widget_AbstractModuleThumb*>(o);
            if (e->type() == QEvent::Paint && t != nullptr &&
                !t->isExactMatchMeter(static_cast<QPaintEvent*>(e)->region()))
                ++count[t];
            return false;
        }
        std::map<QObject*, int> count;
    } paints;
    ORVANE::Widget_AbstractModuleThumb* thumbs[V::MODULE_THUMB_NUM];
    for (uint32_t i = 0; i < V::MODULE_THUMB_NUM; ++i) {
        thumbs[i] = container()->ownThumb((V::MODULE_THUMB_TYPE)i);
        ASSERT_NE(thumbs[i], nullptr);
        thumbs[i]->installEventFilter(&paints);
    }
    const auto selectNow = [&](const OrvaneChInfo& c) {
        store(kSelected, KVariant(c.toData()));
        (void)root->onChangeMMSParam();
        rig::pumpPosted();
    };
    const auto at = [](const OrvaneChInfo& c, const char* tail) { return c.toString(0) + tail; };
    const char kTime[] = "/Delay:0/Time:0", kWeight[] = "/AutoMixer:0/Weight:0",
               kReturn[] = "/Insert:0/Module:0/Patch:0/Source:0";
    const struct {
        V::MODULE_THUMB_TYPE thumb;
        const char* tail;
        KVariant a, b;
    } cases[] = {
        {V::MODULE_THUMB_DELAY, kTime, KVariant(0u), KVariant(4800u)},
        {V::MODULE_THUMB_AUTOMIXER, kWeight, KVariant(0), KVariant(-1500)},
        {V::MODULE_THUMB_INSERT, kReturn, KVariant(ORVANE::PatchValue(0, 10, 0, 0, 4).toData()),
         KVariant(ORVANE::PatchValue(0, 10, 0, 0, 5).toData())},
        {V::MODULE_THUMB_INSERT, "/Insert:0/On:0", KVariant(0u), KVariant(1u)},
    };
    // Steps: writes before the selection; painted: the thumbnail that paints
    // (once), the others paint not at all; -1: any.
    struct Step {
        std::vector<std::pair<std::string, KVariant>> writes;
        OrvaneChInfo next;
        int painted;
    };
    std::vector<Step> steps;
    for (const auto& c : cases) {
        steps.push_back({{{at(input1, c.tail), c.a}, {at(input2, c.tail), c.a}}, input2, -1});
        steps.push_back({{}, input1, -1});
        steps.push_back({{}, input2, V::MODULE_THUMB_NUM});  // nothing differs
        steps.push_back({{}, input1, V::MODULE_THUMB_NUM});
        steps.push_back({{{at(input2, c.tail), c.b}}, input2, (int)c.thumb});  // the other channel's, unheard
        // The shown one's heard; the other one's set unheard to what the
        // thumbnail drew whole before.
        steps.push_back({{{at(input2, c.tail), c.a}, {at(input1, c.tail), c.b}}, input1, (int)c.thumb});
        steps.push_back({{{at(input1, c.tail), c.a}}, input2, -1});  // equal again for the next case
    }
    // Between kinds: the delay time of the bus, and the automixer back with
    // what changed while it was hidden.
    steps.push_back({{{at(aux1, kTime), KVariant(2400u)}}, aux1, -1});
    steps.push_back({{{at(input1, kWeight), KVariant(-3000)}}, input1, -1});
    steps.push_back({{{at(aux1, kTime), KVariant(4800u)}}, aux1, -1});
    for (const Step& s : steps) {
        SCOPED_TRACE(s.next.toString(0) + (s.writes.empty() ? std::string() : " after " + s.writes.back().first));
        for (const auto& w : s.writes) write(w.first.c_str(), w.second);
        settle();
        const QImage before = grab();
        paints.count.clear();
        selectNow(s.next);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(container()->chInfo(), s.next);
        const QImage shown = grab();
        for (uint32_t i = 0; i < V::MODULE_THUMB_NUM; ++i) {
            ORVANE::Widget_AbstractModuleThumb* t = thumbs[i];
            const int n = paints.count[t];
            EXPECT_LE(n, 1) << t->objectName().toStdString() << " painted more than once";
            if (s.painted >= 0) EXPECT_EQ(n, s.painted == (int)i ? 1 : 0) << t->objectName().toStdString();
            if (s.painted == (int)i && t->isVisible()) {
                const QRect r(t->mapTo(&window, QPoint(0, 0)), t->size());
                EXPECT_FALSE(before.copy(r) == shown.copy(r)) << t->objectName().toStdString() << " drew what it drew before";
            }
        }
        // Drawn afresh into a picture of its own: a repaint of the window
        // leaves opaque widgets nobody marked as they are.
        const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (ORVANE::Widget_AbstractModuleThumb* t : thumbs) {
            if (!t->isVisible()) continue;
            const QRect r(t->mapTo(&window, QPoint(0, 0)), t->size());
            EXPECT_TRUE(shown.copy(r) == fresh.copy(r)) << t->objectName().toStdString() << " keeps a stale picture";
        }
    }
    // The meters the insert and automixer draw read another level for the
    // next input: they show it with the selection, not at their next tick.
    select(input1);
    typedef ORVANE::OrvaneMeterPool Pool;
    Pool& pool = Pool::getInstance();
    const auto category = [](unsigned kind, unsigned point) {
        return Pool::getCategory((Pool::METER_KIND)kind, (Pool::METERING_POINT)point);
    };
    ASSERT_GE(pool.setData(category(0, 21), 1u, (uint8_t)200, false), 0);   // input 2's insert send
    ASSERT_GE(pool.setData(category(25, 23), 1u, (uint8_t)200, false), 0);  // input 2's automixer gain
    selectNow(input2);
    const QImage shown = grab();
    const QImage fresh = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    (void)pool.clearAllData();
    ASSERT_EQ(container()->chInfo(), input2);
    for (ORVANE::Widget_AbstractModuleThumb* t : {thumbs[V::MODULE_THUMB_INSERT], thumbs[V::MODULE_THUMB_AUTOMIXER]}) {
        const QRect r(t->mapTo(&window, QPoint(0, 0)), t->size());
        EXPECT_TRUE(shown.copy(r) == fresh.copy(r)) << t->objectName().toStdString() << " shows the other input's meter";
    }
}

// The Output thumbnail finds its port by a search of the output patch, not
// through values of its own slots: after a repatch of its bus, on screen or
// while its bar was kept hidden, it must name the port as a fresh paint does.
// The name changes with the first port, with a second one ("+") and with
// the row the port is in.
TEST_F(SelChContainer, TheOutputThumbnailNamesThePortARepatchGivesItsBus) {
    const OrvaneChInfo aux1 = ch(C::CH_CAT_AUX, 0), input1 = ch(C::CH_CAT_INPUT, 0);
    ORVANE::PatchValue source;
    ASSERT_EQ(ORVANE::OrvaneGUIHelper::getOutputPatchValue(aux1, 0, source), 0);
    const unsigned feed = source.toData();
    const auto patchOf = [](const char* row, int port) {
        return std::string("/Processing/") + row + ":0/OutputPort:" + std::to_string(port) + "/Patch:0/Source:0";
    };
    const auto omni = [&](int port) { return patchOf("Omni", port); };
    const auto dante = [&](int port) { return patchOf("Dante", port); };
    const std::string rec = "/Setup/Recorder:0/Record:0/OutputPort:1/Patch:0/Source:0";
    write(omni(2).c_str(), KVariant(feed));
    ASSERT_NE(openSelCh(aux1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    ORVANE::Widget_ChBar* bar = stripBar();
    ASSERT_NE(bar, nullptr);
    ORVANE::Widget_AbstractModuleThumb* out = nullptr;
    for (auto* t : bar->thumbnails())
        if (t->tag() == ORVANE::MODULE_OUTPUT) out = t;
    ASSERT_NE(out, nullptr);
    ASSERT_TRUE(out->visibleRegion().contains(QRect(8, 23, out->width() - 16, 15))) << "the port text is off screen";
    const QRect r(out->mapTo(&window, QPoint(0, 0)), out->size());
    // A raw write and its report at once, as the console delivers them.
    const auto writeNow = [&](const std::string& at, unsigned value) {
        store(at, KVariant(value));
        (void)root->onChangeMMSParam();
    };
    const struct {
        const char* what;
        bool hidden;  // written while another kind is selected
        std::vector<std::pair<std::string, unsigned>> patches;
    } legs[] = {
        {"to another port", false, {{omni(2), 0u}, {omni(5), feed}}},
        {"and a second port", false, {{dante(3), feed}}},
        {"first port gone while hidden", true, {{omni(5), 0u}}},
        {"to the recorder while hidden", true, {{dante(3), 0u}, {rec, feed}}},
        {"a second port while hidden", true, {{omni(2), feed}}},
        {"unpatched", false, {{omni(2), 0u}, {rec, 0u}}},
    };
    QImage before = grab();
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.what);
        if (leg.hidden) {
            select(input1);
            ASSERT_FALSE(out->isVisible());
        }
        for (const auto& p : leg.patches) writeNow(p.first, p.second);
        settle();
        if (leg.hidden) select(aux1);
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(strip()->chBar(), bar);
        ASSERT_TRUE(out->isVisible());
        const QImage shown = grab();
        EXPECT_NE(before.copy(r), shown.copy(r)) << "the thumbnail still names the port before the repatch";
        (void)out->refreshCache();
        window.repaint();
        EXPECT_EQ(shown.copy(r), grab().copy(r)) << "the thumbnail is not what a fresh paint draws";
        before = shown;
    }
}

// The gate panel comes back from a bus's graphic EQ drawing its kept picture
// only while everything it draws stands as it was: a value of its channel
// changed while it was away, and another input, must show as a fresh paint
// draws them.
TEST_F(SelChContainer, AGatePanelBackFromAnotherKindShowsWhatChangedWhileAway) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), input2 = ch(C::CH_CAT_INPUT, 1), aux1 = ch(C::CH_CAT_AUX, 0);
    const auto threshold = [](const OrvaneChInfo& c) { return c.toString(0) + "/Gate:0/Bank:0/Gate:0/Threshold:0"; };
    write(threshold(input1).c_str(), KVariant(-1000));
    write(threshold(input2).c_str(), KVariant(-5000));
    write("/ConsoleStatus/GUI:0/Module:0", KVariant(3u));  // the EQ, which both kinds have
    ASSERT_NE(openSelCh(input1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    ORVANE::Widget_SelChModuleAbstract* gate = container()->selChModule(V::MODULE_SELCH_GATE);
    ASSERT_NE(gate, nullptr);
    auto* kept = gate->findChild<ORVANE::PanelPicture*>();
    ASSERT_NE(kept, nullptr);
    const QRect gateRect(gate->mapTo(&window, QPoint(0, 0)), gate->size());
    // A raw write and its reports at once, as the console delivers them: no
    // paint comes between the store's new value and the views hearing it.
    const auto writeNow = [&](const std::string& at, const KVariant& value) {
        store(at, value);
        (void)root->onChangeMMSParam();
    };
    const auto selectNow = [&](const OrvaneChInfo& c) {
        writeNow(kSelected, KVariant(c.toData()));
        settle();
    };
    const struct {
        OrvaneChInfo next;
        int writeInput1;  // written to input 1's threshold while the bus is shown, 0: none
        bool fromPicture;
    } steps[] = {{aux1, 0, false}, {input1, 0, true},        // nothing changed: the picture
                 {aux1, -3000, false}, {input1, 0, false},   // changed while away
                 {aux1, 0, false}, {input2, 0, false},       // another input
                 {aux1, 0, false}, {input2, 0, true}};
    QImage before = grab();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.next.toString(0));
        const unsigned paints = kept->picturePaints();
        selectNow(s.next);
        if (s.writeInput1 != 0) {
            write(threshold(input1).c_str(), KVariant(s.writeInput1));
            settle();
        }
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(container()->chInfo(), s.next);
        const QImage shown = grab();
        EXPECT_EQ(kept->picturePaints() - paints, s.fromPicture ? 1u : 0u);
        if (s.next.getCategory() == C::CH_CAT_INPUT) {
            ASSERT_TRUE(gate->isVisible());
            if (!s.fromPicture)
                EXPECT_NE(before.copy(gateRect), shown.copy(gateRect)) << "the gate still draws what it drew before";
            before = shown;
        }
        window.repaint();
        const QImage fresh = grab();
        EXPECT_EQ(shown.copy(gateRect), fresh.copy(gateRect)) << "the gate panel is not what a fresh paint draws";
        EXPECT_EQ(shown, fresh) << "the window is not what a fresh paint draws";
    }

    // A report reaches the panel after it was shown again and before its
    // paint: the paint finds the new value and paints the panel.
    gate->hide();
    gate->show();
    writeNow(threshold(input2), KVariant(-2000));
    const unsigned paints = kept->picturePaints();
    settle();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(kept->picturePaints() - paints, 0u);
    const QImage shown = grab();
    EXPECT_NE(before.copy(gateRect), shown.copy(gateRect)) << "the gate still draws the threshold before the report";
    window.repaint();
    EXPECT_EQ(shown, grab()) << "the window is not what a fresh paint draws";
}

// Selected back to the kind it belongs to, standing as drawn, the gate
// panel is to draw its picture alone (neither it nor its parts paint). A
// value of its channel written before that paint shows all the same: heard
// before the paint, the panel paints anew (a threshold moves its handle,
// which ends the plan; the ON key only repaints, which the paint finds);
// heard after it, the panel either finds that a part's cached value no
// longer matches its slot and paints anew, or draws its picture and the
// parts repaint when the report comes: what shows in the end is checked.
TEST_F(SelChContainer, AGatePanelToBeDrawnFromItsPictureShowsAValueWrittenBeforeThatPaint) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), aux1 = ch(C::CH_CAT_AUX, 0);
    const std::string gateAt = input1.toString(0) + "/Gate:0";
    write((gateAt + "/Bank:0/Gate:0/Threshold:0").c_str(), KVariant(-1000));
    write((gateAt + "/On:0").c_str(), KVariant(0u));
    write("/ConsoleStatus/GUI:0/Module:0", KVariant(3u));  // the EQ, which both kinds have
    ASSERT_NE(openSelCh(input1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    ORVANE::Widget_SelChModuleAbstract* gate = container()->selChModule(V::MODULE_SELCH_GATE);
    ASSERT_NE(gate, nullptr);
    auto* kept = gate->findChild<ORVANE::PanelPicture*>();
    ASSERT_NE(kept, nullptr);
    const QRect gateRect(gate->mapTo(&window, QPoint(0, 0)), gate->size());
    constexpr unsigned kEitherWay = ~0u;
    const struct {
        const char* at;  // under the gate
        KVariant value;
        bool heardFirst;    // reported before the paint
        unsigned pictures;  // drawn from the picture
    } cases[] = {
        {"/Bank:0/Gate:0/Threshold:0", KVariant(-3000), true, 0u},
        {"/On:0", KVariant(1u), true, 0u},
        {"/Bank:0/Gate:0/Threshold:0", KVariant(-4500), false, kEitherWay},
        {"/On:0", KVariant(0u), false, kEitherWay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.at) + (c.heardFirst ? ", heard before the paint" : ", heard after it"));
        select(aux1);
        select(input1);
        settle();
        QCoreApplication::sendPostedEvents();
        const QImage before = grab();
        select(aux1);
        settle();
        QCoreApplication::sendPostedEvents();
        const unsigned paints = kept->picturePaints();
        store(kSelected, KVariant(input1.toData()));
        (void)root->onChangeMMSParam();
        ASSERT_TRUE(gate->isVisible());
        store(gateAt + c.at, c.value);
        if (c.heardFirst) (void)root->onChangeMMSParam();
        QCoreApplication::sendPostedEvents();
        if (c.pictures != kEitherWay) EXPECT_EQ(kept->picturePaints() - paints, c.pictures);
        if (!c.heardFirst) (void)root->onChangeMMSParam();
        settle();
        QCoreApplication::sendPostedEvents();
        const QImage shown = grab();
        EXPECT_NE(before.copy(gateRect), shown.copy(gateRect)) << "the gate still draws what it drew";
        EXPECT_EQ(shown, grabFresh()) << "the window is not what a fresh paint draws";
    }
}

// Rebound to another input and hidden before any paint (two selections in
// one batch), the gate panel comes back for the input its picture shows
// bound to that input again: its slots must not go on reading the other.
TEST_F(SelChContainer, AGatePanelReboundAndHiddenBeforeAPaintIsBoundAgainWhenItComesBack) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), input2 = ch(C::CH_CAT_INPUT, 1), aux1 = ch(C::CH_CAT_AUX, 0);
    write("/ConsoleStatus/GUI:0/Module:0", KVariant(3u));  // the EQ, which both kinds have
    ASSERT_NE(openSelCh(input1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    ORVANE::Widget_SelChModuleAbstract* gate = container()->selChModule(V::MODULE_SELCH_GATE);
    ASSERT_NE(gate, nullptr);
    select(aux1);
    select(input1);
    settle();
    QCoreApplication::sendPostedEvents();
    for (const OrvaneChInfo& c : {input2, aux1}) {
        store(kSelected, KVariant(c.toData()));
        (void)root->onChangeMMSParam();
    }
    settle();
    QCoreApplication::sendPostedEvents();
    select(input1);
    settle();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(gate->chInfo(), input1);
    write((input1.toString(0) + "/Gate:0/Bank:0/Gate:0/Threshold:0").c_str(), KVariant(-4000));
    settle();
    QCoreApplication::sendPostedEvents();
    const QImage shown = grab();
    EXPECT_EQ(shown, grabFresh()) << "the window is not what a fresh paint draws";
}

// The EQ panel, shown for both kinds, keeps the graph picture it showed
// before: selected back and forth between two kinds, the two pictures trade
// places without drawing, but only while the channel's EQ stands as its
// picture was drawn. A gain changed while the other kind was shown (the
// panel, bound to that one, did not hear it) must be drawn.
TEST_F(SelChContainer, AnEQGraphBackFromAnotherKindShowsWhatChangedWhileAway) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), aux1 = ch(C::CH_CAT_AUX, 0);
    const auto gain = [](const OrvaneChInfo& c) { return c.toString(0) + "/PEQ:0/Bank:0/Band:0/Gain:0"; };
    write(gain(input1).c_str(), KVariant(600));
    write(gain(aux1).c_str(), KVariant(-600));
    write("/ConsoleStatus/GUI:0/Module:0", KVariant(3u));
    ASSERT_NE(openSelCh(input1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    auto* eq = qobject_cast<ORVANE::Widget_SelChModuleEQ*>(container()->selChModule(V::MODULE_SELCH_EQ));
    ASSERT_NE(eq, nullptr);
    ASSERT_NE(eq->graph(), nullptr);
    ASSERT_NE(eq->graphCache(), nullptr);
    // What the graph draws from the values its slots hold now.
    const auto freshCurves = [&] {
        QPixmap fresh(eq->graphCache()->size());
        fresh.fill(Qt::transparent);
        QPainter painter(&fresh);
        (void)eq->drawGraph(painter);
        painter.end();
        return fresh.toImage();
    };
    select(aux1);
    select(input1);
    const struct {
        OrvaneChInfo next;
        const OrvaneChInfo* writeTo;  // written once the channel is shown, or null
        int value;
        bool drawn;  // the selection draws the curves anew
    } steps[] = {
        {aux1, nullptr, 0, false},  {input1, nullptr, 0, false},  // traded
        {aux1, &input1, -900, false}, {input1, nullptr, 0, true},  // changed while away
        // Changed while shown: the redraw it heard put the input's picture by.
        {aux1, &aux1, 300, false},   {input1, nullptr, 0, true},
        {aux1, nullptr, 0, false},  {input1, nullptr, 0, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.next.toString(0));
        const unsigned redraws = eq->graphRedraws();
        select(s.next);
        settle();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(container()->chInfo(), s.next);
        EXPECT_EQ(eq->graphRedraws() - redraws, s.drawn ? 1u : 0u);
        EXPECT_EQ(eq->graphCache()->toImage(), freshCurves()) << "the graph keeps another picture than its values";
        const QImage shown = grab();
        EXPECT_EQ(shown, grabFresh()) << "the window is not what a fresh paint draws";
        if (s.writeTo != nullptr) {
            const unsigned before = eq->graphRedraws();
            write(gain(*s.writeTo).c_str(), KVariant(s.value));
            // Heard by the panel bound to that channel, drawn at the graph's tick.
            if (*s.writeTo == s.next) ASSERT_TRUE(rig::pumpUntil([&] { return eq->graphRedraws() > before; }, 3000));
            settle();
        }
    }
}

// A value written before a paint of the panel and reported only in the batch
// that selects a channel of the other kind: the panel hides without hearing
// it, though the paint saw it in the store. Back for the same channel, the
// panel must draw the value as a rebinding draws it, not its old picture.
TEST_F(SelChContainer, APanelBackAfterAReportItMissedDrawsTheValueItsPaintSaw) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), aux1 = ch(C::CH_CAT_AUX, 0);
    const std::string in = input1.toString(0), bus = aux1.toString(0);
    write("/ConsoleStatus/GUI:0/Module:0", KVariant(3u));  // the EQ, which both kinds have
    ASSERT_NE(openSelCh(input1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    const struct {
        V::MODULE_SELCH_TYPE panel;
        OrvaneChInfo kept, other;
        std::string at;
        KVariant before, after;
    } cases[] = {
        {V::MODULE_SELCH_GATE, input1, aux1, in + "/Gate:0/Bank:0/Gate:0/Threshold:0", KVariant(-1000), KVariant(-4000)},
        {V::MODULE_SELCH_GATE, input1, aux1, in + "/Gate:0/Bank:0/Gate:0/Range:0", KVariant(-5600), KVariant(-2000)},
        {V::MODULE_SELCH_GATE, input1, aux1, in + "/Gate:0/On:0", KVariant(0u), KVariant(1u)},
        {V::MODULE_SELCH_GATE, input1, aux1, in + "/Gate:0/Bank:0/Type:0", KVariant("GATE", 20), KVariant("DUCKING", 20)},
        {V::MODULE_SELCH_GEQ, aux1, input1, bus + "/GEQ:0/Band:0/Gain:0", KVariant(0), KVariant(-900)},
        {V::MODULE_SELCH_GEQ, aux1, input1, bus + "/GEQ:0/On:0", KVariant(0u), KVariant(1u)},
    };
    // With nothing written, the graphic EQ comes back from its picture (the
    // first return after opening lays the panel out); the gate's own case
    // stands above.
    {
        const auto& c = cases[4];
        auto* kept = container()->selChModule(c.panel)->findChild<ORVANE::PanelPicture*>();
        ASSERT_NE(kept, nullptr);
        unsigned paints = 0;
        for (int trip = 0; trip < 2; ++trip) {
            if (container()->chInfo() != c.kept) select(c.kept);
            select(c.other);
            paints = kept->picturePaints();
            select(c.kept);
            QCoreApplication::sendPostedEvents();
        }
        EXPECT_EQ(kept->picturePaints() - paints, 1u);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        ORVANE::Widget_SelChModuleAbstract* panel = container()->selChModule(c.panel);
        ASSERT_NE(panel, nullptr);
        write(c.at.c_str(), c.before);
        if (container()->chInfo() != c.kept) select(c.kept);
        settle();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(panel->isVisible());
        panel->repaint();
        const QRect r(panel->mapTo(&window, QPoint(0, 0)), panel->size());
        const QImage before = grab().copy(r);

        store(c.at, c.after);
        panel->repaint();  // sees the new value, draws the old one
        store(kSelected, KVariant(c.other.toData()));
        (void)root->onChangeMMSParam();
        settle();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(container()->chInfo(), c.other);
        ASSERT_FALSE(panel->isVisible());
        select(c.kept);
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(panel->isVisible());
        const QImage shown = grab().copy(r);
        EXPECT_NE(before, shown) << "the panel still draws the value before the write";

        (void)panel->setChInfo(c.kept);
        settle();
        panel->repaint();
        EXPECT_EQ(shown, grab().copy(r)) << "the panel is not what a rebinding draws";
    }
}

// A value that a plain part alone draws (a dynamics label: no curve, handle
// or meter look of the panel follows it), changed while a bus is shown: the
// gate panel back for its input must draw it, not its kept picture.
TEST_F(SelChContainer, AGatePanelBackDrawsALabelsValueChangedWhileAway) {
    const OrvaneChInfo input1 = ch(C::CH_CAT_INPUT, 0), aux1 = ch(C::CH_CAT_AUX, 0);
    const std::string gate = input1.toString(0) + "/Gate:0/Bank:0/Gate:0/";
    // The value texts the labels draw, as the GUI root registers them when its thread starts.
    static const Expression::ExpressionKindTable kinds;
    ASSERT_GE(kinds.registerKinds(*const_cast<Expression::IExpressionCollection*>(root->expressionCollection())), 0);
    write("/ConsoleStatus/GUI:0/Module:0", KVariant(3u));  // the EQ, which both kinds have
    ASSERT_NE(openSelCh(input1), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    ORVANE::Widget_SelChModuleAbstract* panel = container()->selChModule(V::MODULE_SELCH_GATE);
    ASSERT_NE(panel, nullptr);
    auto* kept = panel->findChild<ORVANE::PanelPicture*>();
    ASSERT_NE(kept, nullptr);
    const QRect r(panel->mapTo(&window, QPoint(0, 0)), panel->size());
    const auto selectNow = [&](const OrvaneChInfo& c) {
        store(kSelected, KVariant(c.toData()));
        (void)root->onChangeMMSParam();
        settle();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(container()->chInfo(), c);
    };
    // With nothing changed the panel comes back from its picture.
    selectNow(aux1);
    unsigned paints = kept->picturePaints();
    selectNow(input1);
    ASSERT_EQ(kept->picturePaints() - paints, 1u);

    const struct {
        const char* at;
        KVariant value;
    } cases[] = {{"Attack:0", KVariant(60)}, {"Hold:0", KVariant(500000)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        const QImage before = grab().copy(r);
        selectNow(aux1);
        write((gate + c.at).c_str(), c.value);
        settle();
        paints = kept->picturePaints();
        selectNow(input1);
        ASSERT_TRUE(panel->isVisible());
        const QImage shown = grab().copy(r);
        EXPECT_EQ(kept->picturePaints() - paints, 0u) << "drawn from the picture of the value before";
        EXPECT_NE(before, shown) << "the gate panel still draws the value before the write";
        EXPECT_EQ(shown, grabFresh().copy(r)) << "the gate panel is not what a fresh paint draws";
    }
}

// The bar's frames (selected, focused) are drawn over the thumbnails'
// pictures; a move of the current module, a selection and a press on the bar
// must leave each thumbnail as a fresh paint draws it.
TEST_F(SelChContainer, TheBarsFramesFollowTheModuleTheSelectionAndAPress) {
    ASSERT_NE(openSelCh(ch(C::CH_CAT_INPUT, 0)), nullptr);
    QWidget& window = console->window();
    ASSERT_NE(window.screen(), nullptr);
    ORVANE::Widget_ChBar* bar = stripBar();
    ASSERT_NE(bar, nullptr);
    auto thumb = [&](unsigned tag) -> ORVANE::Widget_AbstractModuleThumb* {
        for (auto* t : bar->thumbnails())
            if (t->tag() == tag) return t;
        return nullptr;
    };
    ASSERT_NE(thumb(ORVANE::MODULE_FX1), nullptr);
    ASSERT_NE(thumb(ORVANE::MODULE_FX2), nullptr);
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"FX 1 the current module", [&] { write(kModule, KVariant((unsigned)ORVANE::MODULE_FX1)); }},
        {"input 2 selected", [&] { select(ch(C::CH_CAT_INPUT, 1)); }},
        {"FX 2 pressed on the bar", [&] { emit thumb(ORVANE::MODULE_FX2)->pressed(thumb(ORVANE::MODULE_FX2)); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        settle();
        QCoreApplication::sendPostedEvents();
        const QImage shown = grab();
        window.repaint();
        const QImage fresh = grab();
        for (auto* t : bar->thumbnails()) {
            if (!t->isVisible()) continue;
            const QRect r = QRect(t->mapTo(&window, QPoint(0, 0)), t->size()) & shown.rect();
            EXPECT_EQ(shown.copy(r), fresh.copy(r)) << t->objectName().toStdString() << " shows a stale frame";
        }
    }
    // The focus gone from the selected thumbnail and given back by the
    // container's notice: its frame is drawn again, not just its focus moved
    // (the blink, which would repaint it anyway, held).
    ORVANE::Widget_AbstractModuleThumb* fx2 = thumb(ORVANE::MODULE_FX2);
    ASSERT_TRUE(fx2->isSelected());
    ASSERT_EQ(bar->setEnableFrameBlink(false), 0);
    fx2->clearFocus();
    fx2->repaint();
    PaintCounter paints;
    fx2->installEventFilter(&paints);
    ASSERT_EQ((*container()).setDefaultFocus(), 0);
    settle();
    QCoreApplication::sendPostedEvents();
    fx2->removeEventFilter(&paints);
    EXPECT_TRUE(fx2->hasFocus());
    EXPECT_GT(paints.count, 0) << "the focus frame was not drawn";
}

// A change of kind repaints the background only where the two pictures
// differ.
TEST(SelChBackground, DifferingRegionIsWhereThePicturesDiffer) {
    QImage base(40, 20, QImage::Format_RGB32);
    base.fill(QColor(30, 30, 30));
    QImage spot = base, rows = base;
    spot.setPixel(7, 3, qRgb(200, 0, 0));
    for (int x = 5; x < 30; ++x) rows.setPixel(x, 10, qRgb(0, 0, 200));
    rows.setPixel(0, 19, qRgb(0, 200, 0));
    rows.setPixel(39, 19, qRgb(0, 200, 0));
    QImage clear(40, 20, QImage::Format_ARGB32);
    clear.fill(QColor(30, 30, 30));  // the same colours in another format
    QImage wide(50, 10, QImage::Format_RGB32);
    wide.fill(Qt::black);
    const struct {
        const char* name;
        const QImage& other;
        QRegion expected;
    } cases[] = {
        {"alike", base, QRegion()},
        {"other format, same colours", clear, QRegion()},
        {"one pixel", spot, QRegion(7, 3, 1, 1)},
        {"runs", rows, QRegion(5, 10, 25, 1) | QRegion(0, 19, 40, 1)},
        {"other size", wide, QRegion(0, 0, 40, 20) | QRegion(0, 0, 50, 10)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(V::differingRegion(base, c.other), c.expected) << c.name;
        EXPECT_EQ(V::differingRegion(c.other, base), c.expected) << c.name;
    }
}

TEST_F(SelChContainer, ExpandsSelChAndNamesItsBookmark) {
    V* v = openSelCh(ch(C::CH_CAT_INPUT, 2));
    ASSERT_NE(v, nullptr);
    QString a = QStringLiteral("#SEL_CH/A:0|#SEL_CH/B:0");
    (void)v->evaluateParameterAddress(*v, a);
    const QString address = QString::fromStdString(ch(C::CH_CAT_INPUT, 2).toString(0));
    EXPECT_EQ(a, address + "/A:0|" + address + "/B:0");
    QString title;
    (void)v->getBookmarkTitle(title);
    EXPECT_EQ(title, QStringLiteral("SELCHVIEW"));
    EXPECT_EQ(v->objectName(), QStringLiteral("View_SelChView"));
}

}  // namespace
}  // namespace selchtest

