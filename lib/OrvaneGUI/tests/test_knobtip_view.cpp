// The knob tip inside the console GUI root, opened by the root's user-knob
// routing in "LayerKnobTip" at the bottom of the screen, over "ConsoleSetup"
// with the user-defined knobs: its panels per bank, the slide up and back,
// the channel-select turn that keeps it out of sight, and its closing.
#include <QMouseEvent>
#include <QPointer>

#include "Expression/ExpressionKindTable.h"
#include "OrvaneGUI/Common/Widget_KnobTipItem.h"
#include "OrvaneGUI/Main/View_UserDefinedKnobTip.h"
#include "panel_keys_fixture.h"
#include "ud_controls_descriptors.h"

namespace knobtipviewtest {
namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::View_UserDefinedKnobTip;
using ORVANE::Widget_KnobTipItem;
using panelkeys::kUserKnob;

const QPoint kShown(0, 376), kHidden(0, 480);
const char kTipSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";

std::string knobNode(unsigned bank, unsigned knob, const char* item) {
    return "/ConsoleSetup/UserDefinedKnobs:0/Bank:" + std::to_string(bank) + "/Knob:" + std::to_string(knob) + "/" +
           item + ":0";
}

class KnobTipView : public panelkeys::PanelKeysTest {
protected:
    std::string descriptorDir(const std::string& field) const override {
        if (field == "ConsoleSetup") return udpagestest::udControlsDescriptorDir();
        return PanelKeysTest::descriptorDir(field);
    }
    UIWidgets::ViewHolder& knobTipHolder() override { return tipHolder; }
    QRect tipLayerRect() const override { return QRect(0, 376, 800, 104); }

    void SetUp() override {
        ASSERT_FALSE(udpagestest::udControlsDescriptorDir().empty());
        PanelKeysTest::SetUp();
        if (HasFatalFailure()) return;
        // The parameters' value expressions, as the running root registers them.
        static const Expression::ExpressionKindTable kinds;
        auto* expressions = const_cast<Expression::IExpressionCollection*>(root->expressionCollection());
        ASSERT_NE(expressions, nullptr);
        if (expressions->size() == 0) ASSERT_GE(kinds.registerKinds(*expressions), 0);
        // Bank 0: EQ Q, channel select, an assignment no row knows, none.
        assign(0, 0, "SELECTED CH", "EQ Q");
        assign(0, 1, "CH SELECT", "INC/DEC");
        assign(0, 2, "RTA OFFSET", "BOGUS");
        assign(1, 0, "MONITOR LEVEL", "");
        assign(1, 2, "BRIGHTNESS", "PANEL");
        select(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 5, false));
    }
    void TearDown() override {
        closeAll();
        (void)rig::pumpUntil([&] { return tip() == nullptr || !tip()->isVisible(); }, 2000);
        PanelKeysTest::TearDown();
    }

    void writeModel(const std::string& address, const KVariant& value) {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        ModelFramework::IModelDataCollection* models = root->modelDataCollection();
        ASSERT_NE(models, nullptr);
        ASSERT_GE(models->getModelData(raw, address.c_str(), (unsigned long)address.size() + 1), 0) << address;
        ASSERT_GE(d.initialize(raw), 0);
        ASSERT_GE(d.setValue(value, 0), 0) << address;
        settle();
    }
    void assign(unsigned bank, unsigned knob, const char* function, const char* parameter1) {
        writeModel(knobNode(bank, knob, "Function"), KVariant(function, 32));
        writeModel(knobNode(bank, knob, "Parameter1"), KVariant(parameter1, 32));
    }
    void select(const OrvaneChInfo& channel) { writeModel(kTipSelected, KVariant(channel.toData())); }
    OrvaneChInfo selected() { return OrvaneChInfo(root->getModelValue(QLatin1String(kTipSelected)).toUInt32()); }
    View_UserDefinedKnobTip* tip() { return static_cast<View_UserDefinedKnobTip*>(tipHolder.instance()); }
    bool shown() { return root->viewLayer(QStringLiteral("LayerKnobTip")).viewName() == "View_UserDefinedKnobTip"; }
    // Opens it by knob k's turn or press and lets the slide end.
    View_UserDefinedKnobTip* openBy(unsigned k, bool turn) {
        if (turn)
            EXPECT_TRUE(console->sendEncoder(kUserKnob | k, 1));
        else
            EXPECT_TRUE(send(kUserKnob | k));
        rig::pumpPosted();
        View_UserDefinedKnobTip* v = tip();
        if (v == nullptr) return nullptr;
        EXPECT_TRUE(rig::pumpUntil([&] { return v->slideAnimation().state() == QAbstractAnimation::Stopped; }, 2000));
        rig::pumpPosted();
        return v;
    }
    bool waitClosed(int ms) {
        return rig::pumpUntil([&] { return !shown() && tip() != nullptr && !tip()->isVisible(); }, ms);
    }

    UIWidgets::DefaultViewHolder<View_UserDefinedKnobTip> tipHolder{nullptr, "LayerKnobTip",
                                                                    "View_UserDefinedKnobTip", true};
};

TEST_F(KnobTipView, APressSlidesItUpWithAPanelPerKnob) {
    View_UserDefinedKnobTip* v = openBy(3, false);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(shown());
    EXPECT_EQ(v->size(), QSize(800, 104));
    EXPECT_EQ(v->slideAnimation().duration(), 200);
    EXPECT_EQ(v->pos(), kShown);
    EXPECT_TRUE(v->isPoppedUp());
    struct Row {
        const char* object;  // null: no panel
        const char* title;
        int x;
    } rows[] = {{"Widget_KnobTipItemEQQ", "EQ Q", 31},
                {"Widget_KnobTipItemSelChIncDec", "CH Select", 219},
                {nullptr, nullptr, 407},
                {"Widget_KnobTipItem", "No Assign", 595}};
    for (unsigned k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Widget_KnobTipItem* p = v->panel(k);
        if (rows[k].object == nullptr) {
            EXPECT_EQ(p, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->objectName(), QString(rows[k].object));
        EXPECT_EQ(p->title(), QString(rows[k].title));
        EXPECT_EQ(p->geometry(), QRect(rows[k].x, 19, 180, 85));
        EXPECT_EQ(p->knobIndex(), k);
        EXPECT_TRUE(p->isVisible());
    }
    EXPECT_EQ(v->panel(0)->slider()->addressCache(0).evaluatedAddress,
              QString("/Mixing/InputChannel:5/PEQ:0/Bank:0/BandL:0/Q:0"));
    EXPECT_FALSE(v->panel(3)->isEnable());
    EXPECT_NE(v->closeTimerId(), 0);
    EXPECT_FALSE(rig::grabWidget(*v, rig::outputDir(), QStringLiteral("knobtip_view")).isNull());

    // A touch closes it: it slides back down.
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &up);
    ASSERT_TRUE(waitClosed(2000));
    EXPECT_EQ(v->pos(), kHidden);
}

TEST_F(KnobTipView, AChannelSelectTurnOpensItOutOfSightUntilAnotherKnobActs) {
    View_UserDefinedKnobTip* v = openBy(1, true);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(shown());
    EXPECT_FALSE(v->isPoppedUp());
    EXPECT_EQ(v->pos(), kHidden);
    EXPECT_EQ(selected(), OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 6, false)) << "the opening turn moved it once";
    // Further turns go to the panel; the tip stays hidden.
    EXPECT_TRUE(console->sendEncoder(kUserKnob | 1, -1));
    settle();
    EXPECT_EQ(selected(), OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 5, false));
    EXPECT_EQ(v->slideAnimation().state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(v->pos(), kHidden);
    // A turn of another function slides it up.
    const QString q = QStringLiteral("/Mixing/InputChannel:5/PEQ:0/Bank:0/BandL:0/Q:0");
    const uint32_t before = root->getModelValue(q).toUInt32();
    EXPECT_TRUE(console->sendEncoder(kUserKnob | 0, 1));
    EXPECT_TRUE(v->isPoppedUp());
    ASSERT_TRUE(rig::pumpUntil([&] { return v->slideAnimation().state() == QAbstractAnimation::Stopped; }, 2000));
    EXPECT_EQ(v->pos(), kShown);
    EXPECT_NE(root->getModelValue(q).toUInt32(), before);
}

TEST_F(KnobTipView, AnyPressShowsItAndAMidSlideCloseReverses) {
    // Hidden by a channel-select turn; a press of a knob without a panel shows it.
    View_UserDefinedKnobTip* v = openBy(1, true);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(send(kUserKnob | 2));
    EXPECT_TRUE(v->isPoppedUp());
    ASSERT_TRUE(rig::pumpUntil([&] { return v->pos() == kShown; }, 2000));
    ASSERT_TRUE(rig::pumpUntil([&] { return v->slideAnimation().state() == QAbstractAnimation::Stopped; }, 2000));

    // A close while it slides up turns it back from where it stands: the
    // open posted, the slide is put half way (a wait for real time to bring
    // it there could find it at its end on a slow machine), and no timer
    // runs before the close. A slow slide, so that the way back is seen.
    closeAll();
    ASSERT_TRUE(waitClosed(2000));
    v->slideAnimation().setDuration(2000);
    EXPECT_TRUE(send(kUserKnob | 0));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(v->slideAnimation().state(), QAbstractAnimation::Running);
    v->slideAnimation().setCurrentTime(1000);
    const int reached = v->pos().y();
    ASSERT_GT(reached, kShown.y()) << "still sliding";
    ASSERT_LT(reached, kHidden.y());
    ASSERT_EQ(root->closeView(QStringLiteral("LayerKnobTip"), QString()), UIWidgets::RES_NONE);
    EXPECT_EQ(v->slideAnimation().direction(), QAbstractAnimation::Backward);
    int lowest = reached;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            lowest = std::min(lowest, v->pos().y());
            return v->slideAnimation().state() == QAbstractAnimation::Stopped;
        },
        2000));
    EXPECT_GE(lowest, reached - 20) << "it turned back instead of reaching the top";
    EXPECT_EQ(v->pos(), kHidden);
    EXPECT_FALSE(v->isVisible());
}

// The tip's own 3 s timer runs in real time (the view takes no clock of the
// test's): the case waits real time around it, with the margins below.
TEST_F(KnobTipView, ClosesThreeSecondsAfterTheLastEventAPanelGot) {
    View_UserDefinedKnobTip* v = openBy(0, false);
    ASSERT_NE(v, nullptr);
    // Wait a while, then feed knob A's panel: that restarts the 3000 ms.
    QElapsedTimer t;
    t.start();
    (void)rig::pumpUntil([&] { return t.elapsed() > 1500; }, 3000);
    ASSERT_TRUE(shown());
    EXPECT_TRUE(console->sendEncoder(kUserKnob | 0, 1));
    QElapsedTimer sinceLast;
    sinceLast.start();
    // Knob C has no panel: its events do not prolong the tip (had they, it
    // would close 2850 ms after them at the earliest: a coarse timer may
    // fire 5% early).
    (void)rig::pumpUntil([&] { return sinceLast.elapsed() > 2000; }, 3000);
    EXPECT_TRUE(console->sendEncoder(kUserKnob | 2, 1));
    EXPECT_TRUE(send(kUserKnob | 2, UIWidgets::HUIButtonEvent::ButtonRelease));
    ASSERT_TRUE(rig::pumpUntil([&] { return !shown(); }, 5000));
    const qint64 after = sinceLast.elapsed();
    EXPECT_GE(after, 2800);
    EXPECT_LT(after, 4500);
}

TEST_F(KnobTipView, ABankChangeRebuildsEveryPanelAndParameter2None) {
    View_UserDefinedKnobTip* v = openBy(0, false);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->addressCache(View_UserDefinedKnobTip::functionSlot(2)).evaluatedAddress,
              QString("/ConsoleSetup/UserDefinedKnobs:0/Bank:0/Knob:2/Function:0"));
    // Parameter2 of a knob keeps its panel.
    QPointer<Widget_KnobTipItem> first = v->panel(0);
    writeModel(knobNode(0, 0, "Parameter2"), KVariant("12", 32));
    EXPECT_EQ(v->panel(0), first.data());
    EXPECT_FALSE(first.isNull());
    // A new Function rebuilds that knob's panel only.
    QPointer<Widget_KnobTipItem> second = v->panel(1);
    assign(0, 0, "SELECTED CH", "HPF");
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(v->panel(0)->objectName(), QString("Widget_KnobTipItemHPF"));
    EXPECT_FALSE(second.isNull());

    QPointer<Widget_KnobTipItem> old[4];
    for (unsigned k = 0; k < 4; ++k) old[k] = v->panel(k);
    writeModel("/ConsoleSetup/UserDefinedKnobs:0/BankSelect:0", KVariant((uint8_t)1));
    EXPECT_EQ(v->addressCache(View_UserDefinedKnobTip::functionSlot(2)).evaluatedAddress,
              QString("/ConsoleSetup/UserDefinedKnobs:0/Bank:1/Knob:2/Function:0"));
    for (unsigned k = 0; k < 4; ++k) EXPECT_TRUE(old[k].isNull()) << k;
    ASSERT_NE(v->panel(0), nullptr);
    EXPECT_EQ(v->panel(0)->title(), QString("Monitor"));
    ASSERT_NE(v->panel(2), nullptr);
    EXPECT_EQ(v->panel(2)->title(), QString("Panel"));
    EXPECT_EQ(v->panel(1)->title(), QString("No Assign"));
    EXPECT_EQ(v->constructKnobTipItem(4), (kerr_t)0x80000000);
    EXPECT_FALSE(v->isPopupKnob(4));
    writeModel("/ConsoleSetup/UserDefinedKnobs:0/BankSelect:0", KVariant((uint8_t)0));
}

}  // namespace
}  // namespace knobtipviewtest
