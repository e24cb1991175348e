// The panel keys the GUI root answers itself (HOME, MENU, LIBRARY, SHIFT,
// FX EDIT) and the routing of panel events aimed at the root by run mode.
#include "RigLog.h"
#include "panel_keys_fixture.h"

using namespace panelkeys;
using ORVANE::View_Overview;
using UIWidgets::HUIButtonEvent;

namespace {

// Compared with the sent and posted lists joined together, this proves both empty at once, because
// the join is empty only when each part is.
const QStringList none;

// List equality includes the order, so an expected list must name its requests in the order they
// were recorded.
QStringList list(std::initializer_list<const char*> items) {
    QStringList out;
    for (const char* i : items) out << QLatin1String(i);
    return out;
}

}  // namespace

// Each row builds a screen state, presses HOME once and checks four effects: the close sent at
// once, the open that is posted, whether the main view got the key, and whether sends on fader was
// cleared. In the rows, a key delivered to the main view goes with no open and an untouched sends
// on fader. For example, the overview under an upper layer in mode 1 gets the key with overview
// mode 0, but with overview mode 1 it does not, and sends on fader goes to 0.
TEST_F(PanelKeysTest, HomeChoosesItsTargetByMainViewUpperLayersModeAndOverviewMode) {
    struct Case {
        const char* main;  // null: nothing in the main layer
        bool closed;       // an upper layer shows a view
        // Written to kHomeMode just before the key is sent.
        unsigned int mode;
        // Stored in the overview's view memory as the enum type. The value 1 is
        // OVERVIEW_MODE_FADER.
        int overviewMode;
        // Handed to setLastHomeViewName before the press. One row fills it: View_SelChInput under
        // an upper layer in mode 4, where HOME opens View_SelChView.
        const char* lastHome;
        const char* posted;  // the open HOME posts; null: none
        bool delivered;      // the key went to the main view
        bool sendsOff;       // sends on fader written 0
    } cases[] = {
        {"View_Overview", false, 0, 0, "", nullptr, true, false},
        {"View_Overview", false, 6, 1, "", nullptr, true, false},
        {"View_Overview", false, 4, 0, "", "View_SelChView", false, true},
        {"View_Overview", true, 1, 0, "", nullptr, true, false},
        {"View_Overview", true, 1, 1, "", nullptr, false, true},
        {"View_Overview", true, 3, 0, "", "View_SelChView", false, true},
        {"View_Overview", true, 5, 0, "", nullptr, false, true},
        // Back from a help page in mode 0: only the fader display stays put.
        {"View_Overview", true, 0, 1, "", nullptr, true, false},
        {"View_Overview", true, 0, 0, "", nullptr, false, true},
        {"View_SelChView", false, 2, 0, "", "View_Overview", false, true},
        {"View_SelChView", false, 3, 0, "", nullptr, false, true},
        {"View_SelChView", true, 1, 0, "", "View_Overview", false, true},
        {"View_SelChView", true, 4, 0, "", nullptr, false, true},
        {"View_SelChInput", false, 3, 0, "", "View_SelChView", false, true},
        {"View_SelChInput", true, 4, 0, "View_SelChView", "View_SelChView", false, true},
        {"View_SelChInput", false, 5, 0, "", nullptr, false, true},
        {nullptr, false, 0, 0, "", "View_Overview", false, true},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.main ? c.main : "<none>") + (c.closed ? " closed" : "") +
                                  " mode " + std::to_string(c.mode) + " overview " +
                                  std::to_string(c.overviewMode);
        // The rows share one root, so the views of the previous row have to go before the next
        // state is built.
        closeAll();
        overview.viewInfo().setViewMemory(QStringLiteral("_OverviewMode"),
                                          QVariant::fromValue((View_Overview::OverviewMode)c.overviewMode));
        // The scroll position and the channel info are remembered here so that a row whose HOME
        // opens the overview can find 120 and 7 again in the options of that open.
        overview.viewInfo().setViewMemory(QStringLiteral("_ChBarScroll"), 120);
        overview.viewInfo().setViewMemory(QStringLiteral("_ChInfo"), 7u);
        if (c.main) open(c.main);
        // One view on LayerService is enough to make the main view covered. It is also the view
        // named in the expected close request.
        if (c.closed) open("View_ServiceEQ");
        (void)root->setLastHomeViewName(QLatin1String(c.lastHome));
        setValue(kHomeMode, c.mode);
        // A start value other than 0 lets the check at the end of the row tell a written 0 from a
        // value nobody touched.
        setValue(kSendsOnFader, 5);
        // The row without a main view has no probe, so the delivery check is skipped there.
        Recording* probe = c.main ? recording(c.main) : nullptr;
        // Drops whatever the view recorded while it was being opened, so that just the HOME key
        // can appear in the list.
        if (probe) probe->received.clear();

        // HOME is consumed in each row, also when it neither opens a view nor reaches one.
        const Requests r = requests([&] { EXPECT_TRUE(send(kHome)) << label; });
        // The upper layer is closed by a direct request, while the open that may follow is posted.
        // The two lists keep these apart, so a close that became posted would fail here.
        EXPECT_EQ(r.sent, c.closed ? list({"close:LayerService/View_ServiceEQ"}) : none) << label;
        const QStringList posted = c.posted ? QStringList{QStringLiteral("open:") + QLatin1String(c.posted)} : none;
        EXPECT_EQ(r.posted, posted) << label;
        if (probe)
            EXPECT_EQ(probe->received, c.delivered ? std::vector<std::string>{"press:40000"}
                                                   : std::vector<std::string>{})
                << label;
        // The value either drops to 0 or keeps the 5 from the setup. No other result is accepted.
        EXPECT_EQ(value(kSendsOnFader), c.sendsOff ? 0u : 5u) << label;
        // This applies to rows that start from another main view or from none. The overview is
        // opened with the options kept in its view memory, not with defaults.
        if (c.posted && std::string(c.posted) == "View_Overview") {
            // The overview comes back where it was.
            EXPECT_EQ(view(overview)->lastOptions.value("_ScrollVertical"), QVariant(120)) << label;
            EXPECT_EQ(view(overview)->lastOptions.value("_ChInfo"), QVariant(7u)) << label;
        }
    }
}

// In mode 0 a press over the overview closes the upper layer whichever overview mode is stored, as
// the table above shows. The state is chosen so that a hold, repeat or release wrongly taken for a
// press would show up as a close request.
TEST_F(PanelKeysTest, HomeHeldRepeatedOrReleasedDoesNothing) {
    open("View_Overview");
    open("View_ServiceEQ");
    setValue(kHomeMode, 0);
    setValue(kSendsOnFader, 5);
    for (QEvent::Type type : {HUIButtonEvent::ButtonHold, HUIButtonEvent::ButtonRepeat, HUIButtonEvent::ButtonRelease}) {
        // The event is still consumed. Doing nothing does not mean passing it on.
        const Requests r = requests([&] { EXPECT_TRUE(send(kHome, type)); });
        EXPECT_EQ(r.sent + r.posted, none) << type;
        EXPECT_TRUE(view(overview)->received.empty()) << type;
        EXPECT_EQ(value(kSendsOnFader), 5u) << type;
    }
    // Checked after the three events, so none of them may have closed the layer.
    EXPECT_EQ(root->viewLayer("LayerService").viewName(), "View_ServiceEQ");
}

// A console course without the main layer.
TEST(PanelKeysWithoutMainLayer, HomeStillClosesTheSixUpperLayers) {
    (void)rig::app();
    rig::LogCapture logs;
    // Locals are destroyed in reverse order, so the holders, layers, course and window declared
    // below go before the root they were registered with.
    ORVANE::OrvaneGUISystem root;
    UIWidgets::Window window(800, 480, root);
    UIWidgets::ViewCourse course;
    ASSERT_EQ(course.initialize(QStringLiteral("MainCourse"), &window.centralPAWidget()), 0);
    // LayerMain is left out on purpose of the test: HOME has to close these six without finding a
    // main layer to look at.
    const char* layers[] = {"LayerHelp", "LayerIncoming", "LayerChView", "LayerLibrary", "LayerLibrarySub",
                            "LayerService"};
    // The course and the root are given references, so these two vectors own the layers and
    // holders and keep them alive to the end of the test.
    std::vector<std::unique_ptr<UIWidgets::ViewLayer>> owned;
    std::vector<std::unique_ptr<Holder<ScreenProbe>>> holders;
    for (const char* l : layers) {
        owned.emplace_back(new UIWidgets::ViewLayer);
        (void)owned.back()->initialize(QLatin1String(l), QString(), 0, 46, 800, 434);
        (void)course.addLayer(*owned.back());
    }
    ASSERT_EQ(root.addCourse(course), 0);
    for (const char* l : layers) {
        static std::vector<std::string> names;
        names.push_back(std::string("View_In") + l);
        holders.emplace_back(new Holder<ScreenProbe>(nullptr, l, names.back().c_str(), true));
        ASSERT_EQ(root.addViewHolder(*holders.back()), 0);
        ASSERT_EQ(root.openView(QString::fromStdString(names.back()), {}), 0);
    }
    UIWidgets::HUIButtonEvent press(UIWidgets::PanelId(kHome), HUIButtonEvent::ButtonPress);
    // sendEvent returns after the handler has run, and the layers are checked without pumping
    // posted events. The closes must therefore happen inside the key handling.
    EXPECT_TRUE(QCoreApplication::sendEvent(&root, &press));
    for (const char* l : layers) EXPECT_TRUE(root.viewLayer(QLatin1String(l)).viewName().isEmpty()) << l;
    (void)root.finalize();
    rig::pumpPosted();
}

// The key works as a toggle on presses. Both directions are posted: the first press opens the menu
// view, the second closes its layer.
TEST_F(PanelKeysTest, MenuOpensTheContextMenuOfTheCurrentScreenThenClosesIt) {
    open("View_SelChInput");
    // Makes the probe screen offer a context menu. Without it the menu holder refuses to open,
    // which is tried at the end.
    view(selIn)->withMenu = true;
    Requests r = requests([&] { EXPECT_TRUE(send(kMenu)); });
    EXPECT_EQ(r.posted, list({"open:View_ContextMenu"}));
    // The posted open has already taken effect here, without a further pump in the test.
    EXPECT_EQ(root->viewLayer("LayerContextMenu").viewName(), "View_ContextMenu");
    auto* menu = static_cast<ORVANE::View_ContextMenu*>(menuView.instance());
    ASSERT_NE(menu, nullptr);
    // The addresses are compared: the menu view must show the very menu object of the current
    // screen.
    EXPECT_EQ(menu->menu(), &view(selIn)->getContextMenu());

    EXPECT_TRUE(send(kMenu, HUIButtonEvent::ButtonRelease));
    rig::pumpPosted();
    EXPECT_EQ(root->viewLayer("LayerContextMenu").viewName(), "View_ContextMenu") << "a release does nothing";
    // Forgets the requests of the opening, so that what is recorded from here on belongs to the
    // second press.
    console->recorder().requests.clear();
    EXPECT_TRUE(send(kMenu));
    // Straight after the key the recorder is still empty. The close appears once the posted events
    // are pumped, and a check for the closed layer before that would fail.
    EXPECT_TRUE(console->recorder().requests.isEmpty()) << "posted";
    rig::pumpPosted();
    EXPECT_TRUE(console->recorder().requests.contains("close:LayerContextMenu/"));
    EXPECT_TRUE(root->viewLayer("LayerContextMenu").viewName().isEmpty());
    // The view instance outlives the closing of its layer, but it must let go of the menu, which
    // belongs to the screen.
    EXPECT_EQ(menu->menu(), nullptr);

    // A screen without a menu of its own: the holder refuses, nothing shows.
    view(selIn)->withMenu = false;
    // A refused menu still counts as a handled key.
    EXPECT_TRUE(send(kMenu));
    rig::pumpPosted();
    EXPECT_TRUE(root->viewLayer("LayerContextMenu").viewName().isEmpty());
    // This is true although the screen has no menu at this point. The function does not ask the
    // screen for one, so a true result is no promise that MENU will show something.
    EXPECT_TRUE(root->isContextMenuAvailable()) << "unlocked, not the guest";
    closeAll();
    EXPECT_FALSE(root->isContextMenuAvailable()) << "no screen";
}

// The rack page is a service page: opening and closing it tidies the entry,
// library and help layers itself. Those are the page's requests, not the key's.
static QStringList withoutRackTidyUp(QStringList requests) {
    // The close of LayerService is not in this list, so the request the keys themselves make for
    // the rack page survives the filter. Tests that expect the library layer to be closed by the
    // key must compare the unfiltered list.
    for (const char* own : {"close:LayerIncoming/", "close:LayerLibrary/", "close:LayerHelp/"})
        requests.removeAll(QLatin1String(own));
    return requests;
}

// Covers three presses: with the rack page shown, with the library shown, and with a library that
// refuses to open.
TEST_F(PanelKeysTest, LibraryOnTheRackPageOpensTheLibraryForItsEffectThenClosesTheRack) {
    open("View_Overview");
    UIWidgets::ViewOptions unit2;
    // Unit ids count from 0, so id 1 is the second unit.
    unit2["_SelectedChannel"] = ORVANE::OrvaneChInfo(15, 1, true).toData();
    open("View_ServiceFx", unit2);
    const Requests r = requests([&] { EXPECT_TRUE(send(kLibrary)); });
    // The library is opened by a direct request and the rack page closed by a posted one, so the
    // rack page is still there when the library takes over its channel.
    EXPECT_EQ(r.sent, list({"open:View_ServiceLibrary"})) << "at once";
    EXPECT_EQ(withoutRackTidyUp(r.posted), list({"close:LayerService/"}));
    ASSERT_NE(library->view(), nullptr);
    const UIWidgets::ViewOptions& o = library->view()->lastOptions;
    EXPECT_EQ(o.value("_SelectedChannel"), QVariant(ORVANE::OrvaneChInfo(15, 1, true).toData()));
    // The rack page is named as the current view and also for the right button, and the library
    // has both names although the rack page itself is closed by now.
    EXPECT_EQ(o.value("_RightButton"), QVariant("View_ServiceFx"));
    EXPECT_EQ(o.value("_CurrentView"), QVariant("View_ServiceFx"));
    EXPECT_TRUE(root->viewLayer("LayerService").viewName().isEmpty());

    // LIBRARY again closes the library.
    const Requests again = requests([&] { EXPECT_TRUE(send(kLibrary)); });
    // Here the close of the library layer is the result under test, so the list is compared
    // without the filter.
    EXPECT_EQ(again.posted, list({"close:LayerLibrary/"}));
    EXPECT_TRUE(root->viewLayer("LayerLibrary").viewName().isEmpty());

    // A library holder that refuses: nothing opens, nothing closes.
    open("View_ServiceFx", unit2);
    library->allowOpen = false;
    // The rack page is closed only if the library opened. Otherwise the key is consumed and the
    // user keeps the page.
    const Requests refused = requests([&] { EXPECT_TRUE(send(kLibrary)); });
    EXPECT_EQ(refused.sent + refused.posted, none);
}

// The unit is in the low bits of the key. If the rack page already shows that unit, the key closes
// it, otherwise it opens the page for the unit. With unit 1 shown, key 0 reopens the page for unit
// 0 and the status becomes 1. The last two rows send ids that are consumed without a request.
TEST_F(PanelKeysTest, FxEditTogglesTheRackPageOfItsUnit) {
    // Gives the packed channel value in the form in which the page receives it in its options.
    auto unit = [](int id) { return QVariant(ORVANE::OrvaneChInfo(15, id, true).toData()); };
    struct Case {
        int shown;  // the unit the rack page shows; -1: no rack page
        uint32_t key;
        QStringList posted;
        int opened;  // the unit the rack page was opened with; -1: none
    } cases[] = {
        {0, kFxEdit | 0, list({"close:LayerService/"}), -1},
        {1, kFxEdit | 0, list({"open:View_ServiceFx"}), 0},
        {-1, kFxEdit | 1, list({"open:View_ServiceFx"}), 1},
        {1, kFxEdit | 1, list({"close:LayerService/"}), -1},
        {0, kFxEdit | 2, none, -1},
        {0, 0x00000100, none, -1},
    };
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.shown) + " key " + std::to_string(c.key);
        closeAll();
        // The rack page lives on another layer, so the overview stays below it in each row.
        open("View_Overview");
        if (c.shown >= 0) {
            UIWidgets::ViewOptions o;
            o["_SelectedChannel"] = unit(c.shown);
            open("View_ServiceFx", o);
            // The status is the unit id plus one: 1 for unit 0, 2 for unit 1.
            EXPECT_EQ(root->getFxEDITStatus(), (unsigned int)c.shown + 1) << label;
        }
        // Removes the options of the setup's own open, so that those read below can come from the
        // key alone. The page has no instance before its first open, hence the test for null.
        if (view(rack)) view(rack)->lastOptions.clear();
        const Requests r = requests([&] { EXPECT_TRUE(send(c.key)); });
        // Closing or reopening the rack page adds its own closes to the list. Without the filter
        // the rows would not match.
        EXPECT_EQ(withoutRackTidyUp(r.posted), c.posted) << label;
        if (c.opened >= 0) {
            const UIWidgets::ViewOptions& o = view(rack)->lastOptions;
            EXPECT_EQ(o.value("_SelectedChannel"), unit(c.opened)) << label;
            EXPECT_EQ(o.value("_Factor"), QVariant(35)) << label;
            EXPECT_EQ(o.value("_Reason"), QVariant("Bookmark")) << label;
            EXPECT_EQ(root->getFxEDITStatus(), (unsigned int)c.opened + 1) << label;
        }
    }
}

// SHIFT is not interpreted by the root. The topmost screen gets press and release, and its answer
// is handed back as the result of the event.
TEST_F(PanelKeysTest, ShiftGoesToTheCurrentScreenWithEveryEventType) {
    open("View_Overview");
    open("View_ServiceEQ");
    // An answer of false can be told from the true that the root gives for keys it consumes
    // itself.
    view(serviceEq)->answer = false;
    EXPECT_FALSE(send(kShift));
    EXPECT_FALSE(send(kShift, HUIButtonEvent::ButtonRelease));
    EXPECT_EQ(view(serviceEq)->received, (std::vector<std::string>{"press:70000", "release:70000"}));
    EXPECT_TRUE(view(overview)->received.empty());
}

// Goes through run modes 1, 2 and 3 in turn. In the first two the events go to the screen of that
// mode, or are consumed while it is not open. In mode 3 they are consumed even though the earlier
// screens are still open.
TEST_F(PanelKeysTest, MaintenanceAndDiagnosisTakeEveryPanelEventOfTheirRunMode) {
    open("View_Overview");
    // HOME in normal operation could write 0 here, so the value 5 at the end of mode 1 shows that
    // its usual handling was skipped.
    setValue(kSendsOnFader, 5);
    publish({{"RunMode", 1}});
    ASSERT_EQ(root->runMode(), 1u);
    // No maintenance screen yet: consumed, and HOME does nothing.
    EXPECT_TRUE(send(kHome));
    EXPECT_TRUE(console->sendEncoder(kUserKnob | 1, 2));
    open("View_Maintenance");
    // The false has to come back through the root, which proves that the result is the screen's
    // and not a fixed one.
    view(maintenance)->answer = false;
    EXPECT_FALSE(send(kHome));
    EXPECT_FALSE(console->sendEncoder(kUserKnob | 1, 2));
    // The record holds the kind of event, the ticks for an encoder and the panel id in hex. Key
    // and knob arrive unchanged and in order.
    EXPECT_EQ(view(maintenance)->received, (std::vector<std::string>{"press:40000", "tick:2:c0001"}));
    EXPECT_TRUE(view(overview)->received.empty());
    EXPECT_EQ(value(kSendsOnFader), 5u);

    publish({{"RunMode", 2}});
    EXPECT_TRUE(send(kMenu)) << "no diagnosis screen: consumed";
    open("View_Diag");
    // With both diagnosis screens open the upper one alone gets the key.
    open("View_DiagUpper");
    EXPECT_TRUE(send(kMenu));
    EXPECT_EQ(view(diagUpper)->received, (std::vector<std::string>{"press:60000"}));
    EXPECT_TRUE(view(diag)->received.empty()) << "the upper one only";

    // Firmware update: everything consumed, nothing happens.
    publish({{"RunMode", 3}});
    const Requests r = requests([&] {
        EXPECT_TRUE(send(kHome));
        EXPECT_TRUE(send(kMenu));
        EXPECT_TRUE(console->sendEncoder(kUserKnob | 1, 1));
    });
    EXPECT_EQ(r.sent + r.posted, none);
    // One event from mode 2 and two from mode 1, as before: the three events sent in mode 3
    // reached neither screen.
    EXPECT_EQ(view(diagUpper)->received.size(), 1u);
    EXPECT_EQ(view(maintenance)->received.size(), 2u);
}

// The first turn must not be lost when it opens the tip, so the event is passed along in the
// options. Later events go to the tip itself.
TEST_F(PanelKeysTest, TheUserKnobBringsUpItsTipWhichThenTakesTheKnob) {
    using UIWidgets::HUIEncoderEvent;
    Requests r = requests([&] { EXPECT_TRUE(console->sendEncoder(kUserKnob | 1, 3)); });
    EXPECT_EQ(r.posted, list({"open:View_UserDefinedKnobTip"}));
    ASSERT_NE(view(knobTip), nullptr);
    // A copy, since the tip is opened again further down with other options.
    UIWidgets::ViewOptions o = view(knobTip)->lastOptions;
    EXPECT_EQ(o.value("_EncoderEvtType"), QVariant((unsigned int)HUIEncoderEvent::EncoderTick));
    // The low bits of the panel id give the knob index, so kUserKnob | 1 arrives as 1.
    EXPECT_EQ(o.value("_EncoderIndex"), QVariant(1u));
    EXPECT_EQ(o.value("_EncoderDelta"), QVariant(3));

    // While the tip is up it gets the knob directly.
    view(knobTip)->answer = false;
    EXPECT_FALSE(console->sendEncoder(kUserKnob | 1, -2));
    EXPECT_FALSE(send(kUserKnob | 1));
    // Turns keep their sign, and the push of the knob takes the same path as its turns.
    EXPECT_EQ(view(knobTip)->received, (std::vector<std::string>{"tick:-2:c0001", "press:c0001"}));

    // A push of the knob while no tip is shown: the same open, without a delta.
    closeAll();
    r = requests([&] { EXPECT_TRUE(send(kUserKnob | 2)); });
    EXPECT_EQ(r.posted, list({"open:View_UserDefinedKnobTip"}));
    o = view(knobTip)->lastOptions;
    EXPECT_EQ(o.value("_EncoderEvtType"), QVariant((unsigned int)HUIButtonEvent::ButtonPress));
    EXPECT_EQ(o.value("_EncoderIndex"), QVariant(2u));
    // The missing key tells a push from a turn. A delta of 0 would not be the same.
    EXPECT_FALSE(o.contains("_EncoderDelta"));
}

// Neither press nor release of these ids may fall through to the current screen, even though
// nobody acts on them.
TEST_F(PanelKeysTest, UserKeysWithoutAKeyManagerAreConsumed) {
    open("View_Overview");
    const Requests r = requests([&] {
        for (uint32_t id : {kUserKey | 0, kUserKey | 3, 0x000F0001u})
            for (QEvent::Type t : {HUIButtonEvent::ButtonPress, HUIButtonEvent::ButtonRelease})
                EXPECT_TRUE(send(id, t));
    });
    EXPECT_EQ(r.sent + r.posted, none);
    EXPECT_TRUE(view(overview)->received.empty());
}

TEST_F(PanelKeysTest, SelectedChannelStepsAndWraps) {
    const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
    // Starts from whatever channel is selected in the data instead of assuming one.
    ORVANE::OrvaneChInfo first(value(kSelected));
    ASSERT_TRUE(first.isValid());
    // The expected neighbour comes from the channel type's own increment, so the test holds no
    // numbering of its own.
    ORVANE::OrvaneChInfo next = first;
    (void)next.incId();
    EXPECT_EQ(root->incDecSelectedCh(true), 0);
    EXPECT_EQ(value(kSelected), next.toData());
    EXPECT_EQ(root->incDecSelectedCh(false), 0);
    EXPECT_EQ(value(kSelected), first.toData());
    (void)root->releaseModelCore();
    // Must stay last: once the model core is released the selection can no longer be read, and the
    // step reports the error code.
    EXPECT_EQ(root->incDecSelectedCh(true), (kerr_t)0x80000000) << "unreadable";
}

TEST(OverviewMode, ReadFromTheViewMemoryByTypeOrConversion) {
    (void)rig::app();
    // The memory holds a QVariant, so the enum must be registered as a meta type under its fully
    // qualified name.
    const int type = qMetaTypeId<View_Overview::OverviewMode>();
    EXPECT_EQ(QMetaType::type("ORVANE::View_Overview::OverviewMode"), type);
    struct Case {
        QVariant stored;
        int mode;
    } cases[] = {
        {QVariant(), 0},
        {QVariant::fromValue(View_Overview::OVERVIEW_MODE_FADER), 1},
        {QVariant(1), 1},
        {QVariant(1u), 1},
        {QVariant(QStringLiteral("fader")), 0},
    };
    // Integers are accepted in place of the enum, so both 1 and 1u give 1. A text that is no
    // number and a missing entry both fall back to 0.
    for (const Case& c : cases) {
        UIWidgets::ViewInfo info("LayerMain", "View_Overview");
        // The invalid variant is not stored at all, so its row tests a memory without the entry.
        if (c.stored.isValid()) info.setViewMemory(QStringLiteral("_OverviewMode"), c.stored);
        EXPECT_EQ(View_Overview::overviewModeOf(info), c.mode) << c.stored.typeName();
    }
}

// Shows the two ways of having no effect: a DCA leaves the channel out of the options and the
// library opens, while an input channel makes the exchange fail and stops the key.
TEST_F(PanelKeysTest, LibraryOnTheEffectPageTakesTheEffectOfItsModuleOnly) {
    const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
    open("View_SelChFx");
    // A DCA selected: no effect to name, the library still opens.
    setValue(kSelected, ORVANE::OrvaneChInfo(7, 0, true).toData());
    Requests r = requests([&] { EXPECT_TRUE(send(kLibrary)); });
    EXPECT_EQ(r.sent, list({"open:View_ServiceLibrary"}));
    ASSERT_NE(library->view(), nullptr);
    EXPECT_FALSE(library->view()->lastOptions.contains("_SelectedChannel"));
    EXPECT_EQ(library->view()->lastOptions.value("_CurrentView"), QVariant("View_SelChFx"));
    (void)root->closeView("LayerLibrary", QString());

    // An input selected on a page that shows no effect module: no library.
    setValue(kSelected, ORVANE::OrvaneChInfo(3, 0, true).toData());
    QMap<QString, QVariant> options;
    // The failure is checked directly first, because the key itself reports nothing but a consumed
    // event.
    EXPECT_EQ(root->exchangeChInfoToFx(options), (kerr_t)0x80000000);
    r = requests([&] { EXPECT_TRUE(send(kLibrary)); });
    EXPECT_EQ(r.sent + r.posted, none);
}

TEST_F(PanelKeysTest, FxEditOnTheOlderFamilyReturnsToTheBookmarkedScreen) {
    const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
    const char kModule[] = "/ConsoleStatus/GUI:0/Module:0";
    // This family has the effect page in place of the rack page: the key below opens View_SelChFx
    // and no service view.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZO5);
    open("View_Overview");
    // Kept from before the first press, because the effect's unit replaces the selection further
    // down.
    const unsigned int selected = value(kSelected);
    Requests r = requests([&] { EXPECT_TRUE(send(kFxEdit | 1)); });
    EXPECT_EQ(r.posted, list({"open:View_SelChFx"}));
    ASSERT_NE(view(selChFx), nullptr);
    const UIWidgets::ViewOptions o = view(selChFx)->lastOptions;
    EXPECT_EQ(o.value("_SelectedChannel"), QVariant(ORVANE::OrvaneChInfo(15, 1, true).toData()));
    EXPECT_EQ(o.value("_FxKind"), QVariant(3u));
    EXPECT_EQ(o.value("_Factor"), QVariant(35));
    EXPECT_EQ(value(kModule), 8u);

    // The effect page selects its unit; the same key again goes back.
    setValue(kSelected, ORVANE::OrvaneChInfo(15, 1, true).toData());
    // On this family the status follows from the effect page and the selected channel: unit id 1
    // gives 2.
    EXPECT_EQ(root->getFxEDITStatus(), 2u);
    // The overview still holds the options of its first open, which must not be mistaken for those
    // of the return.
    view(overview)->lastOptions.clear();
    r = requests([&] { EXPECT_TRUE(send(kFxEdit | 1)); });
    EXPECT_EQ(r.posted, list({"open:View_Overview"}));
    EXPECT_EQ(view(overview)->lastOptions.value("_Reason"), QVariant("Bookmark"));
    // The way back carries the channel that was selected when the effect page was opened, not the
    // effect unit selected since.
    EXPECT_EQ(view(overview)->lastOptions.value("_SelectedChannel").toUInt(), selected);
    EXPECT_EQ(value(kModule), 0x7FFFFFFFu);
}
