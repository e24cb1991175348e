// The toolbar as the switchboard of the service pages: its buttons as laid
// out, the road of a tab press to the page and back, the veto, the dimmed
// tabs of the editor, the indicators and the recorder state.
#include <QSignalSpy>

#include "toolbar_fixture.h"

namespace {

using namespace toolbartest;

// The veto cases write both addresses before the press, so a refusal depends on what the store
// holds when the tab is pressed.
const char kLock[] = "/Volatile/ConsoleLock:0/Lock:0";
const char kUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

// The pixmaps drawn, by their top-left corner.
std::vector<QPoint> pixmapCorners(const std::vector<rig::DrawCall>& calls) {
    // Images count as pixmaps here, and a call without rectangles is skipped because there would
    // be no rects[0] to read. The drawing order is kept, so a comparison with a list of points
    // checks the order too.
    std::vector<QPoint> out;
    for (const rig::DrawCall& c : calls)
        if ((c.kind == rig::DrawCall::Pixmap || c.kind == rig::DrawCall::Image) && !c.rects.empty())
            out.push_back(c.rects[0].topLeft().toPoint());
    return out;
}

// What the widget draws, as calls.
std::vector<rig::DrawCall> rendered(QWidget& w) {
    // The recorder has the size of the widget, so corners come out in the widget's own
    // coordinates: an icon at the top left of a button reads (0, 0), wherever the button stands in
    // the strip. The calls are returned by copy, as the device ends with this function.
    rig::DrawRecorder device(w.size());
    w.render(&device);
    return device.calls;
}

// The table and the total of eleven belong together: a new button needs a row here and a higher
// count below, or the count fails.
TEST_F(ToolBarTest, ButtonsAsTheTableLaysThemOut) {
    // A tab has two states, 0 and its own number, and an indicator has one. Number 3 has no
    // button: Meter ends at x 540 (245 + 295) and Recorder starts at 589, so the values go from 2
    // straight to 4.
    const struct {
        const char* name;
        QRect geometry;
        const char* address;
        bool clickable;
        int type;
        std::vector<unsigned int> values;
    } rows[] = {
        {"Scene", QRect(1, 0, 244, 45), kServicesTab, true, PAButton::Toggle, {0, 1}},
        {"Meter", QRect(245, 0, 295, 45), kServicesTab, true, PAButton::Toggle, {0, 2}},
        {"Recorder", QRect(589, 0, 50, 45), kServicesTab, true, PAButton::Toggle, {0, 4}},
        {"Monitor", QRect(639, 0, 50, 45), kServicesTab, true, PAButton::Toggle, {0, 5}},
        {"System", QRect(689, 0, 50, 45), kServicesTab, true, PAButton::Toggle, {0, 6}},
        {"AccountAndMessage", QRect(738, 0, 50, 45), kServicesTab, true, PAButton::Toggle, {0, 7}},
        // Not clickable in the editor.
        {"Access", QRect(551, 1, 42, 14), "/Status/USBStorage:0/ConnectStatus:0", false, PAButton::Push, {0}},
        {"Oscillator", QRect(551, 16, 42, 14), "/Volatile/Oscillator:0/On:0", false, PAButton::Push, {0}},
        {"DAWRemote", QRect(551, 31, 42, 14), "/ConsoleStatus/DAWRemote:0/OnLine:0", false, PAButton::Push, {0}},
        {"Cue", QRect(644, 0, 40, 14), "/Volatile/Cue:0/ActiveCategory:0", false, PAButton::Push, {0}},
        {"CpuMeter", QRect(599, 0, 130, 20), "", false, PAButton::Push, {0}},
    };
    ASSERT_EQ(toolbar()->size(), QSize(800, 46));
    // findChildren searches the whole tree below the toolbar, so a button nested in another child
    // would be counted as well.
    EXPECT_EQ(toolbar()->findChildren<PAButton*>().size(), 11);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PAButton* b = button(r.name);
        // Fatal on purpose: the lines after it go through the pointer.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->geometry(), r.geometry);
        EXPECT_EQ(b->parameterName(0), QString(r.address));
        EXPECT_EQ(b->clickable(), r.clickable);
        EXPECT_EQ((int)b->buttonType(), r.type);
        EXPECT_TRUE(b->title().isEmpty());
        ASSERT_EQ(b->stateCount(), (unsigned int)r.values.size());
    }
    EXPECT_TRUE(button("Meter")->opaquePaint());
    const QImage strip = rig::grabWidget(*toolbar(), rig::outputDir(), "toolbar_editor");
    EXPECT_EQ(strip.size(), QSize(800, 46));
}

// The tab value in the store links button and page. A press writes it, the toolbar answers with an
// open request, and closing the layer writes 0 back. The factor stored beside the value tells the
// writers apart: 0 for a press, kTabFactor for the close.
TEST_F(ToolBarTest, AMeterTabPressOpensThePageWhichClosesItsLayerOnTheWayBack) {
    click(button("Meter"));
    // Starts at 0xFF so that the 0 expected below can only come from the store, not from the
    // initial value.
    unsigned char factor = 0xFF;
    EXPECT_EQ(tab(&factor), 2u);
    EXPECT_EQ(factor, 0);
    // The requests are collected only after the pending work has run. The open must then appear
    // exactly once.
    settle();
    QStringList requests = takeRequests();
    EXPECT_EQ(count(requests, "open:View_ServiceMeter"), 1) << requests.join(' ').toStdString();
    ASSERT_NE(meterPage->page(), nullptr);
    // The request is there before the page shows, so visibility is waited for, up to 3000 ms,
    // rather than read at once.
    ASSERT_TRUE(rig::pumpUntil([&] { return meterPage->page()->isVisible(); }, 3000));
    // The page records itself (the same value: the store keeps the press's
    // factor); nothing opens twice.
    EXPECT_EQ(tab(), 2u);
    settle();
    requests = takeRequests();
    EXPECT_EQ(requests.filter(QStringLiteral("open:")), QStringList()) << requests.join(' ').toStdString();

    // Back with an empty stack: the layer closes, the close clears the tab.
    click(meterPage->page()->rightButton());
    // The close request and the cleared tab are both results of the click on the right button, so
    // the pending work has to run before either is read.
    settle();
    requests = takeRequests();
    EXPECT_TRUE(requests.contains("close:LayerService/")) << requests.join(' ').toStdString();
    EXPECT_EQ(tab(&factor), 0u);
    // This factor marks the 0 as written by the closing page. A press that puts the tab out leaves
    // factor 0, as the end of this test shows.
    EXPECT_EQ(factor, View_AbstractService::kTabFactor);
    EXPECT_EQ(requests.filter(QStringLiteral("open:")), QStringList());

    // A press on the lit tab writes 0 at its release, which closes the page.
    click(button("Meter"));
    settle();
    ASSERT_TRUE(rig::pumpUntil([&] { return meterPage->page()->isVisible(); }, 3000));
    settle();
    (void)takeRequests();
    PAButton* meter = button("Meter");
    rig::advanceMs(1000);
    // Press and release are sent separately, unlike in click(), so that the value between them can
    // be read: the tab must still hold 2 there and drop to 0 only with the release.
    QTest::mousePress(meter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(tab(), 2u) << "still lit while pressed";
    QTest::mouseRelease(meter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(tab(&factor), 0u);
    EXPECT_EQ(factor, 0);
    settle();
    EXPECT_TRUE(takeRequests().contains("close:LayerService/"));
}

// Calls updateLayerService directly, to see its answer as well as its request. Value 3 lies
// between the tabs but has no page, so it gives an error and no request. Value 0 is valid and
// closes the layer.
TEST_F(ToolBarTest, TabValuesWithoutAPageOpenNothing) {
    const struct {
        unsigned int value;
        kerr_t answer;
        const char* request;
    } cases[] = {{3, (kerr_t)0x80000000, nullptr},
                 {0, 0, "close:LayerService/"},
                 {5, 0, "open:View_ServiceMonitor"},
                 {6, 0, "open:View_SettingMenu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Whatever requests the write itself may raise are dropped before the direct call, so the
        // list compared below holds that call's requests alone.
        write(kServicesTab, KVariant(c.value));
        (void)takeRequests();
        EXPECT_EQ(toolbar()->updateLayerService(), c.answer);
        const QStringList requests = takeRequests();
        // The whole list is compared, so a second request beside the expected one would fail the
        // case too.
        EXPECT_EQ(requests, c.request ? QStringList{c.request} : QStringList()) << requests.join(' ').toStdString();
    }
    // A page that records itself with factor 34 opens nothing.
    write(kServicesTab, KVariant(5u), View_AbstractService::kTabFactor);
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList());
    // Beyond the tabs (the store takes no 8): no page.
    for (unsigned int v : {3u, 8u, 200u}) EXPECT_TRUE(View_ToolBar::servicePageName(v).isEmpty()) << v;
}

// The fixture's own application type is used here. The console class further down overrides it and
// expects the opposite for the Recorder tab, for Access at 3 and for a Cue category above 0.
TEST_F(ToolBarTest, EditorTabsDimmedAccessNeverLitCueLit) {
    for (const char* name : {"Recorder", "AccountAndMessage"}) {
        PAButton* b = button(name);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled()) << name;
        // A dimmed tab is known by a black rectangle drawn at opacity 0.7. Every call is looked
        // at, so the veil may come at any point of the painting, and the small tolerance absorbs
        // floating-point rounding.
        bool veiled = false;
        for (const rig::DrawCall& c : rendered(*b))
            if (c.kind == rig::DrawCall::Rects && c.brush.color() == QColor(Qt::black) && qAbs(c.opacity - 0.7) < 1e-6)
                veiled = true;
        EXPECT_TRUE(veiled) << name;
    }
    EXPECT_TRUE(button("Monitor")->isEnabled());
    EXPECT_TRUE(pixmapCorners(rendered(*button("Monitor"))).empty()) << "an enabled tab paints nothing";
    // 3 is the value that lights Access on the console, which makes it the telling one to try
    // here.
    write("/Status/USBStorage:0/ConnectStatus:0", KVariant(3u));
    EXPECT_TRUE(pixmapCorners(rendered(*button("Access"))).empty());
    // Category 0 is dark and the other two tried are lit, whatever their number. On the console
    // category 2 draws nothing.
    const struct {
        int category;
        bool lit;
    } cues[] = {{0, false}, {1, true}, {5, true}};
    for (const auto& c : cues) {
        write("/Volatile/Cue:0/ActiveCategory:0", KVariant(c.category));
        EXPECT_EQ(pixmapCorners(rendered(*button("Cue"))).size(), c.lit ? 1u : 0u) << c.category;
    }
}

// The first icon, at x 590, needs data, state 2 and a fitting mode: mode 2, or mode 3 with ios 2.
// The second, at x 624, joins it when the transport is 1 or 2. Without the first there is no
// second: mode 3 with ios 1 and transport 1 draws nothing.
TEST_F(ToolBarTest, RecorderIconsFollowModeTransportAndConnection) {
    const struct {
        bool data;
        uint32_t state, mode, ios, transport;
        std::vector<QPoint> icons;
    } cases[] = {
        {true, 2, 2, 0, 1, {QPoint(590, 28), QPoint(624, 28)}},
        {true, 2, 2, 0, 2, {QPoint(590, 28), QPoint(624, 28)}},
        {true, 2, 2, 0, 0, {QPoint(590, 28)}},
        {true, 2, 3, 2, 0, {QPoint(590, 28)}},
        {true, 2, 3, 1, 1, {}},
        {true, 1, 2, 0, 1, {}},
        {false, 2, 2, 0, 1, {}},
    };
    // The connection status stays the same for all cases, so a difference between them comes from
    // the recorder's values alone.
    write("/Status/USBStorage:0/ConnectStatus:0", KVariant(1u));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " ios " << c.ios << " transport " << c.transport);
        recorder.withData = c.data;
        // The order matters: the recorder's values first, then the news to the file list, then the
        // painting. Painting earlier would still meet the device of the case before.
        recorder.set(c.state, c.mode, c.ios, c.transport);
        // The file list keeps the device as the host's news tells it.
        (void)ORVANE::RecorderItemCacheList::getInstance().changeConnectDeviceEvent();
        // paintRecorder is called on a device of the strip's size, so the corners are strip
        // coordinates and no button's drawing gets into the list.
        rig::DrawRecorder device(QSize(800, 46));
        {
            // The painter has a block of its own so that it ends before the calls are read and
            // before the device goes away.
            QPainter p(&device);
            (void)toolbar()->paintRecorder(p);
        }
        EXPECT_EQ(pixmapCorners(device.calls), c.icons);
    }
    // The host's news repaints the strip (from any thread: a queued update).
    // The toolbar listens (a second registration is refused); the file list
    // may listen too when it was built over this host.
    EXPECT_TRUE(RecPlay::RECPLAY_FAILED(recorder.registCallback(*toolbar())));
    // The spy is set up after the cases, so their repaints are not counted. Of the seven kinds
    // sent below, four lead to a signal and the other three must stay silent.
    QSignalSpy spy(toolbar(), &View_ToolBar::updated);
    for (uint32_t kind : {1u, 2u, 3u, 4u, 5u, 6u, 7u})
        (void)recorder.notifyCallbacks((RecPlay::RECPLAY_CALLBACK_TYPE)kind);
    EXPECT_EQ(spy.count(), 4);
}

// The application type is the only difference from the base fixture, so a result that differs from
// the editor tests comes from it.
class ConsoleToolBarTest : public ToolBarTest {
protected:
    ORVANE::ApplicationType applicationType() const override { return ORVANE::APPLICATION_FIRMWARE; }
};

// Oscillator is written 1 and then 0, which also checks that a lit indicator goes out again.
// Access takes the opposite way, 2 and then 3.
TEST_F(ConsoleToolBarTest, IndicatorsShowTheirStates) {
    const struct {
        const char* child;
        const char* address;
        unsigned int value;
        bool lit;
    } cases[] = {
        {"Access", "/Status/USBStorage:0/ConnectStatus:0", 2, false},
        {"Access", "/Status/USBStorage:0/ConnectStatus:0", 3, true},
        {"Oscillator", "/Volatile/Oscillator:0/On:0", 1, true},
        {"Oscillator", "/Volatile/Oscillator:0/On:0", 0, false},
        {"DAWRemote", "/ConsoleStatus/DAWRemote:0/OnLine:0", 1, true},
        {"Cue", "/Volatile/Cue:0/ActiveCategory:0", 2, false},
    };
    // The values written stay in the store from case to case. That does no harm, because a case
    // renders only the button it names.
    for (const auto& c : cases) {
        write(c.address, KVariant(c.value));
        EXPECT_EQ(pixmapCorners(rendered(*button(c.child))), c.lit ? std::vector<QPoint>{QPoint(0, 0)}
                                                                   : std::vector<QPoint>{})
            << c.child << " " << c.value;
    }
    EXPECT_TRUE(button("Recorder")->isEnabled());
}

// A console locked, user 1 or a start-up login pending: no tab moves.
struct VetoCase {
    ORVANE::ApplicationType app;
    unsigned int lock, user;
    // A pending login replaces the user given above: the test then writes user 2, so the field
    // user has no effect in such a case.
    bool pendingLogin;
    bool refused;
};

// The parameter comes in through WithParamInterface because the base fixture is already a
// googletest fixture. GetParam works only while a test instance exists, which holds for both
// overrides.
class ToolBarVetoTest : public ToolBarTest, public ::testing::WithParamInterface<VetoCase> {
protected:
    ORVANE::ApplicationType applicationType() const override { return GetParam().app; }
    // The user level is global state, set up by the cases with a pending login. It is ended after
    // every case, before the fixture takes down the rest, so that no login stays pending for the
    // next test.
    void TearDown() override {
        (void)ORVANE::finalizeUserLevel();
        ToolBarTest::TearDown();
    }
};

TEST_P(ToolBarVetoTest, RefusesEachPressWithOneWarning) {
    const VetoCase& c = GetParam();
    write(kLock, KVariant(c.lock));
    write(kUser, KVariant(c.user));
    if (c.pendingLogin) {
        // The current user has a password: the console starts locked for
        // the login.
        write(kUser, KVariant(2u));
        // The password belongs to account 2, the current user written just before. Both must be in
        // the store before initializeUserLevel, which derives the pending login from them. The
        // length 6 leaves out the closing zero.
        write("/Security/UserAccount:0/RV8:0/Account:2/Password:0", KVariant("s3cret", 6));
        ASSERT_EQ(ORVANE::initializeUserLevel(), 0);
        ASSERT_TRUE(ORVANE::needStartupLogin());
    }
    (void)warnings.take();
    (void)takeRequests();
    // Warnings and requests of the preparation have been dropped by now, so what is read below
    // comes from this press.
    click(button("Meter"));
    settle();
    if (c.refused) {
        EXPECT_EQ(tab(), 0u);
        EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_LOGIN_ERROR|Operation ignored, you are not logged-in."});
        EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList());
        // A second press on another tab: its warning must come anew, neither swallowed after the
        // first nor doubled.
        click(button("System"));
        EXPECT_EQ(warnings.take().size(), 1u) << "one warning per press";
        EXPECT_EQ(tab(), 0u);
    } else {
        EXPECT_EQ(tab(), 2u);
        EXPECT_TRUE(warnings.take().empty());
    }
}

// Lock and user count on the console only: the editor with both at 1 lets the press through. A
// pending login refuses on either application. The console row with everything at 0 shows that the
// console alone is no reason to refuse.
INSTANTIATE_TEST_SUITE_P(Cases, ToolBarVetoTest,
                         ::testing::Values(VetoCase{ORVANE::APPLICATION_FIRMWARE, 1, 0, false, true},
                                           VetoCase{ORVANE::APPLICATION_FIRMWARE, 0, 1, false, true},
                                           VetoCase{ORVANE::APPLICATION_FIRMWARE, 0, 0, true, true},
                                           VetoCase{ORVANE::APPLICATION_FIRMWARE, 0, 0, false, false},
                                           VetoCase{ORVANE::APPLICATION_EDITOR, 1, 1, false, false},
                                           VetoCase{ORVANE::APPLICATION_EDITOR, 0, 0, true, true}));

}  // namespace
