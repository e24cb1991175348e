// The channel ON key: blinking for muting groups and DCAs, the temporary
// exemption, sends-on-fader bindings and the shared blink timer.
#include "Expression/ExpressionCollection.h"
#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "common_widgets_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::OrvaneChOnBlinkTimer;
using ORVANE::Widget_FaderOnButton;

namespace {

// Look 0 is red and look 1 green. Pure colours make a blended pixel easy to work out, as the test
// of the disabled send does.
QVector<UIWidgets::PaintStateInfo> looks() {
    QVector<UIWidgets::PaintStateInfo> states(2);
    states[0].imageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR;
    states[0].background = "#ff0000";
    states[1].imageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR;
    states[1].background = "#00ff00";
    return states;
}

// Two separate switches: the first is the channel's own ON state, the second its temporary
// exemption from mute groups. Pressing a muted key must change the second and leave the first
// alone.
const char kOn0[] = "/Mixing/InputChannel:0/Fader:0/On:0";
const char kTempOff0[] = "/Volatile/MuteTemporaryOff:0/InputChannel:0/On:0";

class OnKey : public commonwidgets::CommonWidgets {
protected:
    // Without a parent of its own the key goes under the host. The caller owns the raw pointer as
    // well and may delete it first. The size of 60 x 30 puts the centre at (30, 15), where the
    // face is probed later.
    Widget_FaderOnButton* key(const OrvaneChInfo& ch, Widget_FaderOnButton::Behavior behaviour,
                              UIWidgets::PAWidget* parent = nullptr) {
        Widget_FaderOnButton* k = new Widget_FaderOnButton(parent ? parent : host.get(), ch, looks(), behaviour, 0);
        k->resize(60, 30);
        k->show();
        return k;
    }
    // Both calls must return 0 even when the key ignores the press, so a test has to read the
    // parameter to learn whether a tap did anything.
    static void tap(Widget_FaderOnButton& k) {
        ASSERT_EQ(k.press(), 0);
        ASSERT_EQ(k.release(), 0);
    }
};

TEST_F(OnKey, MuteGroupBlinkAndTemporaryExemption) {
    host->show();
    ASSERT_GE(write(kOn0, KVariant((unsigned char)1)), 0);
    ASSERT_GE(write("/Mixing/InputChannel:0/MuteGroup:3/Assign:0", KVariant((unsigned char)1)), 0);
    Widget_FaderOnButton* k = key(OrvaneChInfo(3, 0, false), Widget_FaderOnButton::BEHAVIOR_MUTE_DCA);
    EXPECT_EQ(k->objectName(), QString("Widget_FaderOnButton"));
    // Being assigned to group 3 is not enough: the key blinks only once the master of that group
    // is on as well.
    EXPECT_FALSE(k->isBlink()) << "master of group 3 off";
    // The master goes on: the change reaches the key through the store.
    ASSERT_GE(write("/Setup/MuteMaster:3/On:0", KVariant((unsigned char)1)), 0);
    EXPECT_TRUE(k->isMuteOn());
    EXPECT_TRUE(k->isBlink());
    EXPECT_TRUE(k->blinkRegistered());
    // A timer id other than 0 means that the shared timer runs. The key registers with it when it
    // starts to blink.
    EXPECT_NE(OrvaneChOnBlinkTimer::getInstance()->timerId(), 0);

    // A press exempts the channel: no blink, the key shows the exemption.
    tap(*k);
    // The tap changes the store through the key itself. notifyAll() comes before the checks so
    // that this change has reached its listeners.
    notifyAll();
    EXPECT_EQ(read(kTempOff0).toUInt32(), 1u);
    EXPECT_EQ(read(kOn0).toUInt32(), 1u) << "the channel itself stays on";
    EXPECT_FALSE(k->isBlink());
    EXPECT_FALSE(k->blinkRegistered());
    EXPECT_EQ(k->lookIndex(), 1);
    // This was the only blinking key, so taking it off the list also stops the timer.
    EXPECT_EQ(OrvaneChOnBlinkTimer::getInstance()->timerId(), 0);
    // A second press ends it.
    tap(*k);
    notifyAll();
    EXPECT_EQ(read(kTempOff0).toUInt32(), 0u);
    EXPECT_TRUE(k->isBlink());
    // Switched off, a muted channel does not blink.
    ASSERT_GE(write(kOn0, KVariant((unsigned char)0)), 0);
    // The master and the assignment are unchanged, so the channel still counts as muted. Blinking
    // needs the channel's own ON as well, because it marks a channel that is on but silenced.
    EXPECT_FALSE(k->isBlink());
    EXPECT_FALSE(k->blinkRegistered());
    // Deleting the key must leave none behind in the shared timer, which outlives the test.
    delete k;
    EXPECT_EQ(OrvaneChOnBlinkTimer::getInstance()->keyCount(), 0);
}

TEST_F(OnKey, MuteSafeAndGroupsOfOtherChannels) {
    host->show();
    // Only masters 0 and 5 are switched on. A channel assigned to group 1 therefore shows that an
    // assignment without its master does not mute.
    for (int g : {0, 5}) ASSERT_GE(write(QString("/Setup/MuteMaster:%1/On:0").arg(g).toLatin1(), KVariant((unsigned char)1)), 0);
    const struct {
        OrvaneChInfo ch;
        const char* assign;
        // Channel 2 is assigned to group 0, whose master is on, and is still not muted, because
        // its safe switch overrides the group.
        const char* safe;
        bool muted;
    } kCases[] = {
        {OrvaneChInfo(3, 1, false), "/Mixing/InputChannel:1/MuteGroup:5/Assign:0", nullptr, true},
        {OrvaneChInfo(3, 2, false), "/Mixing/InputChannel:2/MuteGroup:0/Assign:0", "/Setup/MuteSafe:0/InputChannel:2/On:0", false},
        {OrvaneChInfo(5, 0, false), "/Mixing/StInChannel:0/MuteGroup:0/Assign:0", nullptr, true},
        {OrvaneChInfo(6, 1, false), "/Mixing/FxRtnChannel:1/MuteGroup:5/Assign:0", nullptr, true},
        {OrvaneChInfo(6, 2, false), "/Mixing/FxRtnChannel:2/MuteGroup:1/Assign:0", nullptr, false},  // master off
        {OrvaneChInfo(9, 0, false), nullptr, nullptr, false},  // an AUX has no mute groups
    };
    for (const auto& row : kCases) {
        if (row.assign) ASSERT_GE(write(row.assign, KVariant((unsigned char)1)), 0);
        if (row.safe) ASSERT_GE(write(row.safe, KVariant((unsigned char)1)), 0);
        // The key is created after the writes for its row, so it has to find the state on
        // construction, and it is gone before the next row starts.
        std::unique_ptr<Widget_FaderOnButton> k(key(row.ch, Widget_FaderOnButton::BEHAVIOR_MUTE_DCA));
        EXPECT_EQ(k->isMuteOn(), row.muted) << row.ch.toString(4);
        EXPECT_EQ(k->isMuteSafe(), row.safe != nullptr) << row.ch.toString(4);
    }
    EXPECT_EQ(Widget_FaderOnButton::getMuteGroup(4), 0);
    EXPECT_EQ(Widget_FaderOnButton::getMuteGroup(6), 1);
    EXPECT_EQ(Widget_FaderOnButton::getMuteGroup(16), 2);
}

TEST_F(OnKey, OlderFamilyDCAOffBlinksAndIgnoresPresses) {
    commonwidgets::setProduct(ORVANE::PRODUCT_ZO5);
    ASSERT_EQ(OrvaneChInfo::getDCAChNum(), 8);
    // This store stands in for the fixture's own and offers just the parameters added below. The
    // collections are declared before the box and the key, so they are destroyed last and the
    // widgets do not outlive what they read.
    rig::ScriptedCollection older("/Mixing");
    Expression::ExpressionCollection expressions;
    older.add(kOn0, KVariant(1u));
    // The channel belongs to DCA 2 alone, and DCA 2 is the only one that is off, so no other DCA
    // can be the cause of the blinking.
    for (int d = 0; d < 8; ++d) {
        older.add(QString("/Mixing/InputChannel:0/DCAGroup:%1/Assign:0").arg(d).toStdString(), KVariant(d == 2 ? 1u : 0u));
        older.add(QString("/Mixing/DCA:%1/Fader:0/On:0").arg(d).toStdString(), KVariant(d == 2 ? 0u : 1u));
    }
    UIWidgets::PAWidget box;
    (void)box.setCollections(&older, &expressions);
    box.show();
    std::unique_ptr<Widget_FaderOnButton> k(key(OrvaneChInfo(3, 0, false), Widget_FaderOnButton::BEHAVIOR_MUTE_DCA, &box));
    EXPECT_TRUE(k->isDCAChOff());
    EXPECT_TRUE(k->isBlink());
    EXPECT_EQ(k->flags() & Widget_FaderOnButton::FLAG_DCA_OFF, Widget_FaderOnButton::FLAG_DCA_OFF);
    // While blinking the key alternates between its looks by the timer's phase, which may be
    // either one at this moment; hence the comparison with the phase and not with a fixed look.
    EXPECT_EQ(k->lookIndex(), OrvaneChOnBlinkTimer::getInstance()->phase() ? 1 : 0) << "the shared phase";
    tap(*k);
    EXPECT_EQ(older.find(kOn0)->current.toUInt32(), 1u) << "presses are ignored";
    EXPECT_TRUE(k->isBlink());
    // The DCA on again: the key is a plain switch.
    ASSERT_EQ(older.find("/Mixing/DCA:2/Fader:0/On:0")->setValue(KVariant(1u), 0), 0);
    // In this test the key is told to read its parameters again by an explicit refreshEvent()
    // after a value has been set in the scripted store.
    ASSERT_EQ(k->refreshEvent(), 0);
    EXPECT_FALSE(k->isBlink());
    tap(*k);
    // The same tap that was ignored before now switches the channel from 1 to 0.
    EXPECT_EQ(older.find(kOn0)->current.toUInt32(), 0u);

    // This platform's products have no DCAs.
    for (ORVANE::ProductType p : {ORVANE::PRODUCT_RV8, ORVANE::PRODUCT_RV8S}) {
        commonwidgets::setProduct(p);
        ASSERT_EQ(older.find("/Mixing/DCA:2/Fader:0/On:0")->setValue(KVariant(0u), 0), 0);
        ASSERT_EQ(older.find(kOn0)->setValue(KVariant(1u), 0), 0);
        ASSERT_EQ(k->refreshEvent(), 0);
        EXPECT_FALSE(k->isDCAChOff()) << p;
        EXPECT_FALSE(k->isBlink()) << p;
    }
}

TEST_F(OnKey, SendsOnFaderBindings) {
    // Target numbers run on across the kinds of bus: 3 is ToMix:2, 10 is ToStMix:2, 15 and 16 are
    // ToFX:0 and 1, 17 and 18 are ToMatrix:0 and 1. Targets 0 and 19 leave an input on its own ON.
    // So does a target the channel does not send to, such as 5 for an AUX or 17 for the monitor.
    const struct {
        ORVANE::ProductType product;
        OrvaneChInfo ch;
        unsigned target;
        const char* address;
        bool disabled;
    } kCases[] = {
        {ORVANE::PRODUCT_RV8S, OrvaneChInfo(6, 0, false), 15, "/Mixing/FxRtnChannel:0/ToFX:0/On:0", false},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(6, 0, false), 16, "/Mixing/FxRtnChannel:0/ToFX:1/On:0", false},
        {ORVANE::PRODUCT_ZO5, OrvaneChInfo(6, 0, false), 15, "/Mixing/FxRtnChannel:0/ToFX:0/On:0", true},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(9, 0, false), 17, "/Mixing/Mix:0/ToMatrix:0/On:0", false},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(9, 0, false), 5, "/Mixing/Mix:0/Fader:0/On:0", false},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(3, 1, false), 3, "/Mixing/InputChannel:1/ToMix:2/On:0", false},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(3, 1, false), 10, "/Mixing/InputChannel:1/ToStMix:2/On:0", false},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(3, 1, false), 18, "/Mixing/InputChannel:1/ToMatrix:1/On:0", false},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(3, 1, false), 19, "/Mixing/InputChannel:1/Fader:0/On:0", false},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(3, 1, false), 0, "/Mixing/InputChannel:1/Fader:0/On:0", false},
        {ORVANE::PRODUCT_RV8, OrvaneChInfo(11, 0, false), 17, "/Setup/Monitor:0/Out:0/On:0", false},
    };
    host->show();
    for (const auto& row : kCases) {
        // Product and target are set before the key is created, as the binding is checked right
        // after construction.
        commonwidgets::setProduct(row.product);
        ASSERT_GE(write("/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0", KVariant((unsigned char)row.target)), 0);
        std::unique_ptr<Widget_FaderOnButton> k(key(row.ch, Widget_FaderOnButton::BEHAVIOR_SENDS_ON_FADER));
        const QString what = QString("product %1, %2, target %3").arg(row.product).arg(row.ch.toString(4).c_str()).arg(row.target);
        EXPECT_EQ(k->parameterName(0), QString(row.address)) << qPrintable(what);
        // A disabled send is still bound to its address; only its use is blocked. That is why the
        // address is checked for the disabled row too.
        EXPECT_EQ(k->sendDisabled(), row.disabled) << qPrintable(what);
        EXPECT_EQ(k->isEnabled(), !row.disabled) << qPrintable(what);
        if (!row.disabled) continue;
        EXPECT_EQ(k->lookIndex(), 1) << qPrintable(what);
        // Disabled: look 1 at 0.3 over "#444444".
        const QImage face = rig::grabWidget(*k, outputDir(), "on_key_send_disabled");
        const QColor c(face.pixel(30, 15));
        // Look 1 is pure green and adds nothing to red, which leaves 0.7 x 68 = 47.6. Green comes
        // to 47.6 + 0.3 x 255 = 124.1. The tolerance of 3 allows for rounding in the blend.
        EXPECT_NEAR(c.red(), 0.7 * 0x44, 3) << qPrintable(what);
        EXPECT_NEAR(c.green(), 0.7 * 0x44 + 0.3 * 255, 3) << qPrintable(what);
        const unsigned before = read(row.address).toUInt32();
        tap(*k);
        EXPECT_EQ(read(row.address).toUInt32(), before) << "a disabled send ignores presses";
    }
}

TEST_F(OnKey, SharedTimerRunsWhileAnyKeyBlinks) {
    host->show();
    OrvaneChOnBlinkTimer* timer = OrvaneChOnBlinkTimer::getInstance();
    // The timer is shared by the whole process, so the counts below hold only if no key from an
    // earlier test is still registered.
    ASSERT_EQ(timer->keyCount(), 0);
    ASSERT_GE(write("/Setup/MuteMaster:1/On:0", KVariant((unsigned char)1)), 0);
    for (int ch : {4, 5}) {
        ASSERT_GE(write(QString("/Mixing/InputChannel:%1/Fader:0/On:0").arg(ch).toLatin1(), KVariant((unsigned char)1)), 0);
        ASSERT_GE(write(QString("/Mixing/InputChannel:%1/MuteGroup:1/Assign:0").arg(ch).toLatin1(), KVariant((unsigned char)1)), 0);
    }
    std::unique_ptr<Widget_FaderOnButton> a(key(OrvaneChInfo(3, 4, false), Widget_FaderOnButton::BEHAVIOR_MUTE_DCA));
    std::unique_ptr<Widget_FaderOnButton> b(key(OrvaneChInfo(3, 5, false), Widget_FaderOnButton::BEHAVIOR_MUTE_DCA));
    ASSERT_TRUE(a->isBlink() && b->isBlink());
    EXPECT_EQ(timer->keyCount(), 2);
    // The id is kept to show later that the timer went on running and was not stopped and started
    // again when one of the keys left.
    const int id = timer->timerId();
    EXPECT_NE(id, 0);
    // The phase turns and every key repaints in it.
    const bool phase = timer->phase();
    // The phase turns only while events are processed, so the test pumps them until it changes and
    // fails if that takes too long.
    ASSERT_TRUE(rig::pumpUntil([&] { return timer->phase() != phase; }, 10000));
    EXPECT_EQ(a->lookIndex(), timer->phase() ? 1 : 0);
    tap(*a);
    notifyAll();
    EXPECT_FALSE(a->isBlink());
    EXPECT_EQ(timer->keyCount(), 1);
    EXPECT_EQ(timer->timerId(), id) << "one key still blinks";
    // With the second key exempted the list is empty, and the timer must stop although both keys
    // still exist.
    tap(*b);
    notifyAll();
    EXPECT_EQ(timer->keyCount(), 0);
    EXPECT_EQ(timer->timerId(), 0);
}

}  // namespace
