// The DAW-remote view: its layout, its keys' status and events, the jog
// encoding, giving way to the home view and the fader bank it restores.
#include <QCoreApplication>

#include "RigLog.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "daw_remote_fixture.h"

namespace dawtest {
namespace {

// Opens the DAW remote view in a test rig, acts on it with key presses, panel events and parameter
// writes, then checks geometry, parameters, key states or the events sent out. Much of the traffic
// runs through the parameter tree: a test writes a status or a setting and reads back how the view
// answered. Closing the view and giving way to the home view are pumped through the event loop
// before their outcome is read. DawRemoteTest covers the view without a MIDI thread, where a touch
// logs a break; DawMidiTest has a receiving side and waits for the events before comparing them.
TEST_F(DawRemoteTest, LayoutRowsByTag) {
    View_DAWRemote* v = openDaw();
    ASSERT_NE(v, nullptr);
    struct Row {
        // Rectangles are relative to the parent, as QWidget::geometry() gives them: tag 10 at x
        // 140 inside tag 8 at x 172 stands at 312 in the view. A parent of 0 means the view
        // itself.
        unsigned tag, parent;
        QRect rect;
    } rows[] = {
        {0, 0, {0, 0, 800, 434}},       {1, 0, {61, 131, 497, 42}},     {2, 1, {0, 0, 82, 42}},
        {3, 1, {83, 0, 82, 42}},        {4, 1, {166, 0, 82, 42}},       {5, 1, {249, 0, 82, 42}},
        {6, 1, {332, 0, 82, 42}},       {7, 1, {415, 0, 82, 42}},       {8, 0, {172, 131, 280, 42}},
        {9, 8, {0, 0, 140, 42}},        {10, 8, {140, 0, 140, 42}},     {11, 0, {599, 131, 82, 42}},
        {12, 0, {682, 131, 82, 42}},    {13, 0, {219, 230, 183, 13}},   {14, 0, {195, 252, 227, 44}},
        {15, 0, {192, 300, 237, 16}},   {16, 0, {488, 232, 74, 42}},    {17, 0, {488, 271, 74, 42}},
        {18, 0, {70, 229, 53, 17}},     {19, 0, {62, 342, 66, 58}},     {20, 0, {128, 342, 66, 58}},
        {21, 0, {194, 342, 66, 58}},    {22, 0, {334, 342, 74, 58}},    {23, 0, {408, 342, 74, 58}},
        {24, 0, {260, 342, 74, 58}},    {25, 0, {482, 342, 74, 58}},    {26, 0, {72, 286, 48, 42}},
        {27, 0, {65, 262, 60, 24}},     {28, 0, {639, 229, 107, 17}},   {29, 0, {619, 286, 70, 42}},
        {30, 0, {690, 286, 70, 42}},    {31, 0, {619, 358, 70, 42}},    {32, 0, {690, 358, 70, 42}},
    };
    for (const Row& r : rows) {
        UIWidgets::PAWidget* w = byTag(r.tag);
        ASSERT_NE(w, nullptr) << r.tag;
        EXPECT_EQ(w->geometry(), r.rect) << r.tag;
        QWidget* expectedParent = r.parent == 0 ? static_cast<QWidget*>(v) : byTag(r.parent);
        // Tag 0 is the view, whose own parent lies outside this table and is not compared.
        if (r.tag != 0) {
            EXPECT_EQ(w->parentWidget(), expectedParent) << r.tag;
        }
    }
    EXPECT_FALSE(byTag(18)->clickable()) << "the online lamp";
    // The other tests rely on this index order, with 3 for STOP, 4 for PLAY and 7 for the key
    // tagged 26. It differs from the order on screen, where LOOP at x 260 stands between FF at 194
    // and STOP at 334.
    const char* const order[] = {"RTZ", "REW", "FF", "STOP", "PLAY", "LOOP", "REC", "REC_RDY_ALL"};
    const unsigned tags[] = {19, 20, 21, 22, 23, 24, 25, 26};
    for (unsigned i = 0; i < 8; ++i) {
        ASSERT_NE(v->transportButton(i), nullptr) << order[i];
        EXPECT_EQ(v->transportButton(i)->tag(), tags[i]) << order[i];
    }
    const QImage image = v->grab().toImage();
    // A grabbed image is measured in device pixels, so this size holds for a device pixel ratio of
    // 1.
    EXPECT_EQ(image.size(), QSize(800, 434));
    EXPECT_FALSE(rig::savePng(image, rig::outputDir(), QStringLiteral("daw_remote")).isEmpty());
}

TEST_F(DawRemoteTest, AutomationKeysWriteTheirFunction) {
    ASSERT_NE(openDaw(), nullptr);
    struct Case {
        unsigned mode, tag, written;
    } cases[] = {{0, 4, 4}, {0, 2, 2}, {0, 7, 7}, {1, 9, 2}, {1, 10, 5}, {0, 11, 0}, {0, 12, 1}};
    for (const Case& c : cases) {
        // The mode goes first: it decides which strip of keys is visible, and a change to mode 1
        // can itself reset the function, which would spoil the start value written next.
        write(kDawMode, KVariant(c.mode));
        // The start value must differ from the expected one, or a dead key would pass. Key 11
        // writes 0 and so starts from 3; the others write 1 or more and start from 0.
        write(kFunction, KVariant(c.tag == 11 ? 3u : 0u));
        UIWidgets::PAWidget* key = byTag(c.tag);
        ASSERT_NE(key, nullptr) << c.tag;
        ASSERT_TRUE(key->isVisible()) << c.tag;
        press(*key);
        release(*key);
        settle();
        EXPECT_EQ(read(kFunction).toUInt32(), c.written) << c.tag;
    }
}

TEST_F(DawRemoteTest, KeysShowTheStatusTheMidiSideWrites) {
    View_DAWRemote* v = openDaw();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->transportButton(4), nullptr);
    EXPECT_EQ(v->transportButton(4)->currentState(), 0);
    // No key is touched in this test: the state has to come from the status parameter alone.
    write("/ConsoleStatus/DAWRemote:0/Transport:0/Play:0", KVariant(1u));
    EXPECT_EQ(v->transportButton(4)->currentState(), 1) << "PLAY";
    write("/ConsoleStatus/DAWRemote:0/Switch:0/ChannelUp:0", KVariant(1u));
    EXPECT_EQ(v->switchButton(3)->currentState(), 1);
    write("/ConsoleStatus/DAWRemote:0/Encoder:0/Shuttle:0", KVariant(1u));
    EXPECT_EQ(v->encoderButton(1)->currentState(), 1);
    write("/ConsoleStatus/DAWRemote:0/OnLine:0", KVariant(1u));
    // The cast gives null if the widget with tag 18 is not a PAButton, which the assertion then
    // reports.
    auto* online = qobject_cast<UIWidgets::PAButton*>(byTag(18));
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(online->currentState(), 1);
}

TEST_F(DawRemoteTest, JogStateFollowsTicksSpeedAndFineness) {
    // The expected states are 64 plus the distance for forward turns, the bare distance for
    // backward turns and 64 for none, where distance is ticks times the step for the speed, at
    // most 63. So 3 ticks at speed 10 give 64 + 30 = 94, 7 ticks give 70, capped to 63, hence 127,
    // and -7 ticks give 63. Speed 0 steps like speed 1, and 99 like speed 10.
    struct Case {
        int ticks;
        unsigned speed;
        bool fine;
        int32_t state;
    } cases[] = {{1, 0, false, 65},  {1, 1, false, 65}, {-1, 1, false, 1},  {3, 10, false, 94},
                 {7, 10, false, 127}, {2, 10, true, 74}, {-7, 10, false, 63}, {0, 5, false, 64},
                 {1, 8, false, 70},  {1, 8, true, 67},  {1, 99, false, 74}};
    for (const Case& c : cases)
        EXPECT_EQ(View_DAWRemote::jogState(c.ticks, c.speed, c.fine), c.state)
            << c.ticks << " at " << c.speed << (c.fine ? " fine" : "");
    // Steps for speeds 1 to 10, so speed s is at index s - 1. Speed 8 steps 6 normally and 3 when
    // fine, which is where 70 and 67 in the table above come from.
    const unsigned normalSteps[10] = {1, 1, 2, 2, 3, 4, 4, 6, 7, 10};
    const unsigned fineSteps[10] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 5};
    for (unsigned s = 1; s <= 10; ++s) {
        EXPECT_EQ(View_DAWRemote::speedToDelta(s, Expression::FINENESS_NORMAL).first, normalSteps[s - 1]) << s;
        EXPECT_EQ(View_DAWRemote::speedToDelta(s, Expression::FINENESS_FINE).first, fineSteps[s - 1]) << s;
    }
}

TEST_F(DawRemoteTest, OpeningSwitchesSendsOnFaderOffAndClosesTheNavigationStrip) {
    ASSERT_GE(root->openView(QStringLiteral("View_SelChNavigation"), {}), 0);
    rig::pumpPosted();
    // A value other than 0 is needed beforehand, or the reset on opening could not be seen.
    write(kSendsOnFader, KVariant(3u));
    write(kBank, KVariant(6u));
    ASSERT_NE(openDaw(), nullptr);
    EXPECT_EQ(read(kSendsOnFader).toUInt32(), 0u);
    EXPECT_TRUE(root->viewLayer("LayerNavigation").viewName().isEmpty());
    // The view's own reset of sends on fader to 0 must not count as a reason to give way.
    EXPECT_FALSE(homeShown());
}

TEST_F(DawRemoteTest, GivesWayToTheHomeView) {
    enum Act { SENDS_ON_FADER, BANK, PANEL_KEY };
    struct Case {
        const char* what;
        Act act;
        unsigned value;
        bool leaves;
    } cases[] = {
        {"sends on fader 4", SENDS_ON_FADER, 4, true}, {"bank 3", BANK, 3, true},
        {"bank 6 again", BANK, 6, false},              {"HOME", PANEL_KEY, 0x00040000u, true},
        {"another key", PANEL_KEY, 0x00050000u, false},
    };
    for (const Case& c : cases) {
        (void)root->closeView("LayerMain", QString());
        rig::pumpPosted();
        // The bank case before may have left bank 3, so each case starts again from bank 6, the
        // one the remote stays open on.
        write(kBank, KVariant(6u));
        ASSERT_NE(openDaw(), nullptr) << c.what;
        if (c.act == SENDS_ON_FADER) write(kSendsOnFader, KVariant(c.value));
        if (c.act == BANK) write(kBank, KVariant(c.value));
        if (c.act == PANEL_KEY) {
            // sendEvent() is synchronous and does not take ownership, so the event can live on the
            // stack.
            UIWidgets::HUIButtonEvent e(UIWidgets::PanelId(c.value), UIWidgets::HUIButtonEvent::ButtonPress);
            EXPECT_TRUE(QCoreApplication::sendEvent(view(), &e)) << "every panel key is handled";
        }
        // The change of view is checked only after posted events have run, as it need not be
        // complete when the write or the key event returns.
        rig::pumpPosted();
        settle();
        EXPECT_EQ(homeShown(), c.leaves) << c.what;
    }
}

TEST_F(DawRemoteTest, ClosingRestoresThePreviousBankOnlyFromTheRemoteBank) {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_PreFaderBankNo"), QVariant(2u));
    struct Case {
        // Closing on bank 6 brings back bank 2 from the options. If bank 3 was chosen meanwhile,
        // that choice stands and 2 must not overwrite it.
        unsigned bankAtClose, after;
    } cases[] = {{6, 2}, {3, 3}};
    for (const Case& c : cases) {
        // The first case ends on bank 2, so the remote bank has to be set again before the view is
        // opened.
        write(kBank, KVariant(6u));
        View_DAWRemote* v = openDaw(options);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->preFaderBankNo(), 2u);
        if (c.bankAtClose != 6) {
            // Away from the remote bank the view leaves on its own first.
            write(kBank, KVariant(c.bankAtClose));
        }
        (void)root->closeView("LayerMain", QString());
        rig::pumpPosted();
        settle();
        EXPECT_EQ(read(kBank).toUInt32(), c.after) << c.bankAtClose;
    }
}

TEST_F(DawRemoteTest, AutomationKeysFollowTheDawMode) {
    View_DAWRemote* v = openDaw();
    ASSERT_NE(v, nullptr);
    struct Case {
        // Function 4 has no key in mode 1 and falls back to 0. Functions 5 and 1 survive, since
        // keys 10 and 12 write them in that mode.
        unsigned mode, function, functionAfter;
    } cases[] = {{0, 4, 4}, {1, 4, 0}, {1, 5, 5}, {1, 1, 1}, {0, 6, 6}};
    for (const Case& c : cases) {
        // Going back to mode 0 first lets the function be set before the switch under test; in
        // mode 1 a value such as 4 might not last until then.
        write(kDawMode, KVariant(0u));
        write(kFunction, KVariant(c.function));
        write(kDawMode, KVariant(c.mode));
        ASSERT_GE(v->eventRefresh(), 0);
        settle();
        const bool first = c.mode == 0;
        EXPECT_EQ(v->autoModeBase()->isVisible(), first) << c.mode;
        EXPECT_EQ(v->autoModeBase2()->isVisible(), !first) << c.mode;
        EXPECT_EQ(v->transportButton(7)->isVisible(), first) << "All";
        EXPECT_EQ(byTag(27)->isVisible(), first) << "Rec/Rdy";
        EXPECT_EQ(read(kFunction).toUInt32(), c.functionAfter) << c.mode << " " << c.function;
    }
}

TEST_F(DawRemoteTest, CaptionsFollowTheDawDisplay) {
    View_DAWRemote* v = openDaw();
    ASSERT_NE(v, nullptr);
    struct Case {
        unsigned timeCode, feet, beats;
        // Time code wins over feet and feet over beats, so {0, 1, 1} shows "Feet". With no flag
        // set the caption is "Time Code" as well.
        const char* caption;
    } cases[] = {{0, 0, 1, "Beats"}, {0, 0, 0, "Time Code"}, {0, 1, 1, "Feet"}, {1, 1, 1, "Time Code"}};
    for (const Case& c : cases) {
        write("/ConsoleStatus/DAWRemote:0/TimeCode:0/TimeCode:0", KVariant(c.timeCode));
        write("/ConsoleStatus/DAWRemote:0/TimeCode:0/Feet:0", KVariant(c.feet));
        write("/ConsoleStatus/DAWRemote:0/TimeCode:0/Beats:0", KVariant(c.beats));
        EXPECT_EQ(v->timeCodeModeText(), c.caption);
    }
    write("/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/KeyMode1_2:0", KVariant(0u));
    EXPECT_EQ(v->modeText(), "Bank");
    write("/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/KeyMode1_2:0", KVariant(1u));
    EXPECT_EQ(v->modeText(), "Channel");
    EXPECT_EQ(QApplication::focusWidget(), v->timeCodeLabel()) << "the time display holds the focus";
}

// Qt's debug lines, kept while installed.
QStringList* g_dawDebugLines = nullptr;
// qInstallMessageHandler() takes a plain function that cannot capture, hence the global pointer.
// The message type is ignored, so warnings are kept as well as debug lines, and nothing is passed
// on to the previous handler.
void dawDebugHandler(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (g_dawDebugLines != nullptr) g_dawDebugLines->push_back(text);
}

TEST_F(DawRemoteTest, WithoutMidiThreadEachTouchOnlyBreaks) {
    View_DAWRemote* v = openDaw();
    ASSERT_NE(v, nullptr);
    QStringList lines;
    // The pointer refers to a local list and must be cleared before the test returns. An ASSERT
    // between installing and restoring the handler would return early and leave it dangling.
    g_dawDebugLines = &lines;
    QtMessageHandler previous = qInstallMessageHandler(dawDebugHandler);
    rig::LogCapture log;
    press(*v->transportButton(3));
    release(*v->transportButton(3));
    press(*v->switchButton(0));
    (void)qInstallMessageHandler(previous);
    g_dawDebugLines = nullptr;
    // One record for each of the three touches: press, release and press.
    EXPECT_EQ(log.breaks(), std::vector<std::string>(3, "lib/OrvaneGUI/Main/view_DAWRemote:908"));
    EXPECT_FALSE(lines.join('\n').contains("sendMessage Fail")) << lines.join('\n').toStdString();
}

TEST_F(DawMidiTest, KeyTouchesAndTurnsBecomeDawEvents) {
    View_DAWRemote* v = openDaw();
    ASSERT_NE(v, nullptr);
    rig::LogCapture log;
    press(*v->transportButton(3));
    release(*v->transportButton(3));
    press(*v->encoderButton(0));
    // The arguments are ticks, speed and fineness, as for jogState(): 3 ticks at speed 10 become
    // the 94 expected below.
    UIWidgets::HUIEncoderEvent turn(UIWidgets::PanelId(0x00010000u), 3, 10, false);
    EXPECT_TRUE(QCoreApplication::sendEvent(v, &turn));
    // The events are gathered on the receiving side, so the list is compared only once all four
    // have arrived.
    ASSERT_TRUE(waitForEvents(4));
    EXPECT_EQ(events(), std::vector<std::string>({"STOP:1", "STOP:0", "SCRUB:1", "JOG_DIAL:94"}));
    EXPECT_EQ(v->transportButton(3)->currentState(), 0) << "a touch does not light the key";
    EXPECT_EQ(log.breaksFrom("view_DAWRemote"), 0u);
}

TEST_F(DawMidiTest, AFullQueueDropsJogTicksAndHoldsKeyEventsInOrder) {
    View_DAWRemote* v = openDaw();
    ASSERT_NE(v, nullptr);
    // Without a full queue the press would go straight out and nothing would be left pending.
    ASSERT_TRUE(fillQueue());
    press(*v->transportButton(4));
    UIWidgets::HUIEncoderEvent turn(UIWidgets::PanelId(0x00010000u), 1, 1, false);
    EXPECT_TRUE(QCoreApplication::sendEvent(v, &turn));
    // The release comes while its press is still held, so it has to queue up behind it and not
    // overtake it.
    release(*v->transportButton(4));
    // Both held, none sent yet: a waiting send would have given up on them.
    EXPECT_EQ(v->pendingKeyEvents(), 2);
    letGo();
    // Held events leave while this thread pumps its loop, so pending must reach 0 before it makes
    // sense to wait for their arrival.
    ASSERT_TRUE(rig::pumpUntil([&] { return v->pendingKeyEvents() == 0; }, 5000));
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events(), std::vector<std::string>({"PLAY:1", "PLAY:0"})) << "the tick was dropped";
}

}  // namespace
}  // namespace dawtest
