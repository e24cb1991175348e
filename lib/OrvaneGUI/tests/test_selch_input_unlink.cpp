// Gain Unlink of the input page: momentary on the console, latching in the
// editor, never left set on a channel the user has left, and the touch
// translation of the stereo gain sliders in the editor.
#include "selch_input_fixture.h"

namespace selchinputtest {
namespace {

class GainUnlink : public SelChInputTest {
protected:
    // Every unlink flag of the inputs, stereo inputs and effect returns set
    // now, by node.
    std::vector<std::string> setFlags() {
        std::vector<std::string> out;
        const struct {
            const char* node;
            int count;
        } kinds[] = {{"InputChannel", 16}, {"StInChannel", 2}, {"FxRtnChannel", 4}};
        for (const auto& k : kinds)
            for (int i = 0; i < k.count; ++i) {
                const std::string node = std::string(k.node) + ":" + std::to_string(i);
                if (unlinkFlag(node.c_str()) != 0) out.push_back(node);
            }
        return out;
    }
    typedef std::vector<std::string> Flags;
};

TEST_F(GainUnlink, ConsoleKeyIsSetWhileHeld) {
    useFirmware();
    linkInputs(2, true);
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* k = p->gainUnlinkKey();
    ASSERT_TRUE(k != nullptr && k->isVisible());
    EXPECT_EQ(k->parameterName(0), QString("/Volatile/#SEL_GAINLINK/GainUnlink"));
    EXPECT_EQ(bound(k), QString("/Volatile/InputChannel:3/GainUnlink"));
    QTest::mousePress(k, Qt::LeftButton);
    settle();
    EXPECT_EQ(setFlags(), Flags{"InputChannel:3"});
    EXPECT_EQ(p->gainUnlinkOwner(), ch(C::CH_CAT_INPUT, 3));
    // Held while the selection moves to the other side: the flag moves along.
    select(ch(C::CH_CAT_INPUT, 2));
    EXPECT_EQ(setFlags(), Flags{"InputChannel:2"});
    QTest::mouseRelease(k, Qt::LeftButton);
    settle();
    EXPECT_EQ(setFlags(), Flags{});
}

TEST_F(GainUnlink, EditorKeyLatchesAndFollowsOnlyItsPair) {
    linkInputs(2, true);
    linkInputs(4, true);
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* k = p->gainUnlinkKey();
    ASSERT_NE(k, nullptr);

    click(k);
    EXPECT_EQ(setFlags(), Flags{"InputChannel:3"});
    EXPECT_EQ(k->currentState(), 1);
    // To the other side: still unlinked, on that side's flag only.
    select(ch(C::CH_CAT_INPUT, 2));
    EXPECT_EQ(setFlags(), Flags{"InputChannel:2"});
    EXPECT_EQ(k->currentState(), 1);
    EXPECT_EQ(p->gainUnlinkOwner(), ch(C::CH_CAT_INPUT, 2));
    // Another pair: off everywhere.
    select(ch(C::CH_CAT_INPUT, 4));
    EXPECT_EQ(setFlags(), Flags{});
    EXPECT_EQ(k->currentState(), 0);
    select(ch(C::CH_CAT_INPUT, 3));
    EXPECT_EQ(setFlags(), Flags{});

    // The second click clears it.
    click(k);
    EXPECT_EQ(setFlags(), Flags{"InputChannel:3"});
    click(k);
    EXPECT_EQ(setFlags(), Flags{});

    // A covering layer's opening clears it; its closing does not set it again.
    click(k);
    ASSERT_EQ(setFlags(), Flags{"InputChannel:3"});
    ASSERT_GE(root->openView(QStringLiteral("View_TestLibrary"), UIWidgets::ViewOptions()), 0);
    settle();
    EXPECT_EQ(setFlags(), Flags{});
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();
    EXPECT_EQ(setFlags(), Flags{});

    // And so does leaving the page.
    click(k);
    ASSERT_EQ(setFlags(), Flags{"InputChannel:3"});
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    settle();
    EXPECT_EQ(setFlags(), Flags{});
}

TEST_F(GainUnlink, NotificationsThatLeaveTheFlag) {
    linkInputs(2, true);
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    click(p->gainUnlinkKey());
    const struct {
        const char* type;
        const char* layer;
        const char* openClose;
    } kept[] = {{"_PageChanged", "LayerIncoming", "_Closed"},
                {"_PageChanged", "LayerConfirmation", "_Opened"},
                {"_Other", "LayerService", "_Opened"}};
    for (const auto& n : kept) {
        UIWidgets::ViewOptions o;
        o.insert("_NotificationType", QString::fromLatin1(n.type));
        o.insert("_LayerName", QString::fromLatin1(n.layer));
        o.insert("_OpenClose", QString::fromLatin1(n.openClose));
        (void)p->eventNotification(o);
        settle();
        EXPECT_EQ(setFlags(), Flags{"InputChannel:3"}) << n.type << " " << n.layer << " " << n.openClose;
    }
}

TEST_F(GainUnlink, KeyAddressByChannelKind) {
    const struct {
        OrvaneChInfo channel;
        const char* address;
    } cases[] = {{ch(C::CH_CAT_INPUT, 4), "/Volatile/InputChannel:4/GainUnlink"},
                 {ch(C::CH_CAT_STIN, 1), "/Volatile/StInChannel:1/GainUnlink"},
                 {ch(C::CH_CAT_FX_RTN, 2), "/Volatile/FxRtnChannel:2/GainUnlink"},
                 {ch(C::CH_CAT_AUX, 0), ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Page::generateGainUnlinkMMSAddress(c.channel), QString(c.address)) << c.address;
    Page* p = openInput(ch(C::CH_CAT_STIN, 1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(bound(p->gainUnlinkKey()), QString("/Volatile/StInChannel:1/GainUnlink"));
    click(p->gainUnlinkKey());
    EXPECT_EQ(setFlags(), Flags{"StInChannel:1"});
}

TEST_F(GainUnlink, EditorTouchOnAStereoSliderBecomesMouseInput) {
    linkInputs(2, true);
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    UIWidgets::PASlider2* right = p->slider(Page::BASE_CH_STEREO_R);
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->objectName(), QString("ipt_slider_st_r"));
    static QTouchDevice* device = QTest::createTouchDevice();  // Qt keeps it registered
    const QString gain = bound(right);
    ASSERT_FALSE(gain.isEmpty());
    // The knob at the left end, under the first touch.
    write(gain.toLatin1().constData(), KVariant((int16_t)-9600));
    const KVariant before = read(gain.toLatin1().constData());

    // Records what reaches the slider as mouse input.
    struct MouseLog : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove ||
                e->type() == QEvent::MouseButtonRelease) {
                auto* m = static_cast<QMouseEvent*>(e);
                if (m->button() == Qt::LeftButton || (m->buttons() & Qt::LeftButton)) types << e->type();
                spontaneous = spontaneous || e->spontaneous();
            }
            return false;
        }
        QList<QEvent::Type> types;
        bool spontaneous = false;
    } log;
    right->installEventFilter(&log);

    // Key off: the slider's own handling, not the page's.
    bool consumed = true;
    QList<QTouchEvent::TouchPoint> points;
    QTouchEvent::TouchPoint pt(1);
    pt.setScenePos(QPointF(right->mapTo(right->window(), QPoint(40, 23))));
    pt.setState(Qt::TouchPointPressed);
    points << pt;
    QTouchEvent begin(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, points);
    p->touchGainSlider(right, begin, consumed);
    EXPECT_FALSE(consumed);
    EXPECT_TRUE(log.types.isEmpty());

    click(p->gainUnlinkKey());
    ASSERT_EQ(p->gainUnlinkKey()->currentState(), 1);
    // Point 0 is never taken.
    QTouchEvent::TouchPoint zero(0);
    zero.setScenePos(pt.scenePos());
    QTouchEvent zeroBegin(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, {zero});
    consumed = true;
    p->touchGainSlider(right, zeroBegin, consumed);
    EXPECT_FALSE(consumed);

    // Point 1: press, move, release as left-button mouse input; it moves.
    QTest::touchEvent(right->window(), device).press(1, QPoint(22, 23), (QWidget*)right);
    QTest::touchEvent(right->window(), device).move(1, QPoint(200, 23), (QWidget*)right);
    QTest::touchEvent(right->window(), device).release(1, QPoint(200, 23), (QWidget*)right);
    settle();
    EXPECT_EQ(log.types,
              (QList<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease}));
    EXPECT_FALSE(log.spontaneous);
    EXPECT_TRUE(right->hasFocus());
    EXPECT_NE(read(gain.toLatin1().constData()), before) << "the drag moved the gain";
    right->removeEventFilter(&log);
}

}  // namespace
}  // namespace selchinputtest

namespace selchinputtest {
namespace {

// Which sliders translate touches: the stereo ones, in the editor only.
class TouchWiring : public GainUnlink {
protected:
    void check(bool editor) {
        if (!editor) useFirmware();
        linkInputs(2, true);
        Page* p = openInput(ch(C::CH_CAT_INPUT, 2));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(named<UIWidgets::PAWidget>("ContentsBaseStereo")->isVisible());
        EXPECT_EQ(focused(), QString("ipt_slider_st_l"));
        for (unsigned side = 0; side < Page::BASE_CH_NUM; ++side) {
            const bool touches = (p->slider(side)->delegateBits() & UIWidgets::PAWidget::DelegateTouch) != 0;
            EXPECT_EQ(touches, editor && side != Page::BASE_CH_MONO) << editor << " side " << side;
        }
    }
};
TEST_F(TouchWiring, Editor) { check(true); }
TEST_F(TouchWiring, Firmware) { check(false); }

}  // namespace
}  // namespace selchinputtest
