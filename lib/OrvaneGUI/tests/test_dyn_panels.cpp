// The compressor and gate panels on input channel 0: their layout as drawn,
// the threshold handle dragged through the curve (threshold or one-knob
// depth), the ON key's selection of the handle, the one-knob confirmation
// and its rights, the gate type with its addresses, menu and curve, and the
// GR meter's binding.
#include <mutex>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleComp.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGate.h"
#include "OrvaneGUI/Common/Widget_AbstractCurve.h"
#include "OrvaneGUI/Common/Widget_GateCurve.h"
#include "OrvaneGUI/Common/Widget_ParameterLabel.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneWarningTable.h"
#include "RigConsole.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"
#include "warning_recorder.h"
#include "WMSG/WarningMessage.h"
#include "dynamics_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_SelChModuleComp;
using ORVANE::Widget_SelChModuleGate;

namespace {

const char kCh0[] = "/Mixing/InputChannel:0";
// Completes a path below input channel 0. Callers that need a C string use the temporary within
// the same expression.
std::string at(const char* path) { return std::string(kCh0) + path; }

// Refuses user level 4 on any channel and permits all other levels, so just one kind of operation
// is blocked.
struct NoDynamicsRight : ORVANE::IChannelRights {
    bool isPermitted(const OrvaneChInfo&, ORVANE::ChannelUserLevel level) const override { return level != 4; }
};

class Panels : public dynamicstest::Dynamics {
protected:
    // Builds a panel on the shared screen and sets its channel last, once it has its size and is
    // visible. EXPECT is used because an ASSERT cannot leave a function that returns a value.
    template <class P>
    P* make() {
        P* p = new P(screen);
        p->resize(250, 220);
        p->show();
        EXPECT_EQ(p->setChInfo(OrvaneChInfo(3, 0, false)), 0);
        return p;
    }
    // A press on the graph, held past the 100 ms press timer, then moves.
    static void drag(ORVANE::Widget_SelChModuleGateComp& p, std::initializer_list<int> dxs) {
        UIWidgets::PABase* g = p.graphBase();
        const QPoint start(70, 80);
        mouse(g, QEvent::MouseButtonPress, start);
        // The moves start only after the pending press has been resolved, otherwise they would
        // arrive before the panel treats the press as a hold.
        ASSERT_TRUE(rig::pumpUntil([&] { return !p.isPressPending(); }, 2000));
        // The offsets add up and y stays the same: {-10, -10} moves from x 70 to 60 and then to
        // 50, and the release happens at the last position.
        int x = start.x();
        for (int dx : dxs) {
            rig::advanceMs(40);
            x += dx;
            mouse(g, QEvent::MouseMove, QPoint(x, start.y()));
        }
        rig::advanceMs(40);
        mouse(g, QEvent::MouseButtonRelease, QPoint(x, start.y()));
    }
    // The value is in hundredths of a dB, as stored in the model, not the whole dB the curve
    // reports.
    int threshold() { return read(at("/Comp:0/Bank:0/Compressor:0/Threshold:0").c_str()).toInt32(); }
    unsigned depth() { return read(at("/Comp:0/Bank:0/OneKnob:0/Depth:0").c_str()).toUInt32(); }
};

TEST_F(Panels, CompressorLayoutAsDrawn) {
    Widget_SelChModuleComp* p = make<Widget_SelChModuleComp>();
    EXPECT_EQ(p->objectName(), QString("Widget_SelChModuleComp"));
    EXPECT_EQ(p->moduleType(), 7);
    EXPECT_EQ(p->viewName(), QString("View_SelChComp"));
    // The children are found by object name at any depth, and each rectangle is relative to that
    // child's own parent.
    const struct {
        const char* name;
        QRect geometry;
    } kChildren[] = {
        {"Dyn2On", QRect(3, 5, 66, 42)},     {"ButtonOneKnob", QRect(78, 5, 50, 42)},
        {"GraphBase", QRect(5, 51, 150, 160)}, {"GRScale", QRect(160, 51, 23, 158)},
        {"OpenBtn", QRect(137, 13, 40, 38)},  {"OpenBtnWrapper", QRect(128, 0, 58, 51)},
    };
    for (const auto& c : kChildren) {
        UIWidgets::PAWidget* w = p->findChild<UIWidgets::PAWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    }
    UIWidgets::PAButton* on = p->findChild<UIWidgets::PAButton*>("Dyn2On");
    EXPECT_EQ(on->title(), QString("DYN 2"));
    EXPECT_EQ(on->writeOption(), 0x25);
    ASSERT_NE(p->handle(), nullptr);
    EXPECT_EQ(p->handle()->size(), QSize(72, 45));
    EXPECT_EQ(p->handle()->objectName(), QString("Thresh_Widget_SelChModuleComp"));
    ASSERT_NE(p->curve(), nullptr);
    EXPECT_EQ(p->curve()->geometry(), QRect(0, 6, 150, 149));
    EXPECT_TRUE(p->curve()->hasGraphCache());
    const char* kTitles[] = {"THRESH", "RATIO", "ATTACK", "RELEASE", "O.GAIN"};
    ASSERT_EQ(p->parameterLabels().size(), 5);
    for (int i = 0; i < 5; ++i) {
        ORVANE::Widget_ParameterLabel* l = p->parameterLabels()[i];
        // The labels are 39 pixels high at a pitch of 41, which leaves 2 pixels between them. The
        // fifth starts at 8 + 4 * 41 = 172.
        EXPECT_EQ(l->geometry(), QRect(190, 8 + 41 * i, 54, 39)) << kTitles[i];
        EXPECT_EQ(l->title(), QString(kTitles[i]));
        EXPECT_EQ(l->objectName(), QString("Widget_SelChModuleComp_") + kTitles[i]);
        EXPECT_NE(l->modelData(0), nullptr) << kTitles[i];
    }
    // Threshold 0 dB: the handle centred on the curve's threshold point.
    const QPointF t = p->curve()->getThresholdPos();
    // The threshold point is in the curve's coordinates, while the handle is placed in the graph
    // base, where the curve starts 6 pixels down. 36 and 22 are half of the handle's 72 x 45,
    // rounded down.
    EXPECT_EQ(p->handle()->pos(), QPoint((int)(t.x() - 36), (int)(t.y() + 6 - 22)));

    const QImage image = rig::grabWidget(*p, dir(), "comp_panel_input0");
    // The graph base starts at y 51 and the curve at 51 + 6 = 57, so y 53 shows the bare base and
    // y 60 below already shows the curve's background.
    EXPECT_EQ(image.pixel(10, 53), QColor(Qt::black).rgba()) << "graph base above the curve";
    EXPECT_EQ(image.pixel(6, 60), colour(":/SelChView/GateComp/gatecomp_graph_bg"));
    EXPECT_EQ(image.pixel(161, 52), colour(":/SelChView/GateComp/meter_selch_standard_text_scale"));
    // x 157 is in the gap between the graph base, which ends before 155, and the scale starting at
    // 160.
    EXPECT_EQ(image.pixel(157, 100), QColor(Qt::black).rgba()) << "behind the GR scale";
    EXPECT_EQ(image.pixel(5, 8), colour(":/Common/Button/bt_off"));
    EXPECT_EQ(image.pixel(80, 7), colour(":/SelChView/EQ/1knob_btn_off_default"));
    EXPECT_EQ(image.pixel(246, 100), QColor("#2b2b2b").rgba());
}

TEST_F(Panels, CompressorHandleDragWritesThroughTheCurve) {
    Widget_SelChModuleComp* p = make<Widget_SelChModuleComp>();
    // Starting from -20 dB leaves room to move in both directions.
    ASSERT_GE(write(at("/Comp:0/Bank:0/Compressor:0/Threshold:0").c_str(), KVariant((int32_t)-2000)), 0);
    drag(*p, {3});
    EXPECT_EQ(threshold(), -2000) << "under 5 pixels nothing moves";
    EXPECT_TRUE(p->handle()->hasFocus()) << "the press grabbed the handle";
    drag(*p, {-300});
    // 300 pixels is twice the width of the curve, so the result is the lower end of the range, -54
    // dB, and not the distance travelled.
    EXPECT_EQ(threshold(), -5400);
    // The handle is placed from the curve's threshold, so the change has to be delivered before
    // the two positions are compared.
    notifyAll();
    const QPointF t = p->curve()->getThresholdPos();
    EXPECT_EQ(p->handle()->x(), (int)(t.x() - 36)) << "snapped to the curve";
    drag(*p, {300});
    EXPECT_EQ(threshold(), 0);
    drag(*p, {-10, -10});
    // Kept for the one-knob part below, where the same drags must leave the threshold at this
    // value.
    const int step = threshold();
    EXPECT_LT(step, 0);
    // The exact value depends on the pixel scale, so the test asks only for a negative value in
    // steps of 100.
    EXPECT_EQ(step % 100, 0) << "whole dB";

    // One-knob on: the handle sets the depth, the threshold stays.
    ASSERT_GE(write(at("/Comp:0/Bank:0/OneKnob:0/On:0").c_str(), KVariant(1u)), 0);
    for (auto* l : p->parameterLabels()) EXPECT_FALSE(l->isEnabled());
    // A depth of 50 lies between both ends, so the drags to 0 and to 100 each have to change
    // something.
    ASSERT_GE(write(at("/Comp:0/Bank:0/OneKnob:0/Depth:0").c_str(), KVariant(50u)), 0);
    drag(*p, {300});
    EXPECT_EQ(depth(), 0u) << "the top ratio counts as the whole span";
    drag(*p, {-600});
    // The depth runs against the threshold's direction: dragging to the right lowers it to 0 and
    // dragging to the left raises it to 100.
    EXPECT_EQ(depth(), 100u);
    EXPECT_EQ(threshold(), step);
    ASSERT_GE(write(at("/Comp:0/Bank:0/OneKnob:0/On:0").c_str(), KVariant(0u)), 0);
    for (auto* l : p->parameterLabels()) EXPECT_TRUE(l->isEnabled());
}

TEST_F(Panels, OnKeySelectsTheHandleOnlyWithItsOwnFactor) {
    Widget_SelChModuleComp* p = make<Widget_SelChModuleComp>();
    UIWidgets::PAButton* on = p->findChild<UIWidgets::PAButton*>("Dyn2On");
    QTest::mouseClick(on, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    notifyAll();
    EXPECT_EQ(read(at("/Comp:0/On:0").c_str()).toUInt32(), 1u);
    ASSERT_TRUE(focusOn(p->handle()));
    // Focus is what selects the handle. The selection also starts the focus animation checked
    // next.
    EXPECT_EQ(p->selectedHandle(), p->handle());
    EXPECT_EQ(p->focusTimeLine().state(), QTimeLine::Running);
    EXPECT_EQ(p->grMeter()->stateBar().background, QString(":/SelChView/GateComp/meter_selch_gr_fg"));

    p->handle()->clearFocus();
    // Losing the focus clears the selection through the event loop. This has to be finished before
    // the second half, or an old selection could be taken for a new one.
    ASSERT_TRUE(rig::pumpUntil([&] { return p->selectedHandle() == nullptr; }, 2000));
    ASSERT_GE(write(at("/Comp:0/On:0").c_str(), KVariant(0u)), 0);
    EXPECT_EQ(p->grMeter()->stateBar().background, QString(":/SelChView/GateComp/meter_selch_gr_fg_off"));
    // This time the value changes through the model and not through the key, so the change does
    // not carry the key's factor.
    ASSERT_GE(write(at("/Comp:0/On:0").c_str(), KVariant(1u)), 0);
    // Posted events are handled first, so a focus change still waiting in the queue could not be
    // missed by the checks below.
    rig::pumpPosted();
    EXPECT_FALSE(p->handle()->hasFocus()) << "factor 0 selects nothing";
    EXPECT_EQ(p->selectedHandle(), nullptr);
}

TEST_F(Panels, OneKnobConfirmationAndRights) {
    rig::RigConsole console(&models->collection());
    rig::HookHolder& dialog = console.addView("View_ConfirmCompOneKnob", "LayerConfirmation", true);
    Widget_SelChModuleComp* p = make<Widget_SelChModuleComp>();
    UIWidgets::PAButton* key = p->findChild<UIWidgets::PAButton*>("ButtonOneKnob");
    const std::string oneKnob = at("/Comp:0/Bank:0/OneKnob:0/On:0");

    // Switching on asks; nothing changes.
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    // Both queues are emptied before reading, so a 0 below means that nothing was written and not
    // that a write is still under way.
    notifyAll();
    rig::pumpPosted();
    EXPECT_EQ(read(oneKnob.c_str()).toUInt32(), 0u);
    EXPECT_EQ(console.recorder().requests, QStringList{"open:View_ConfirmCompOneKnob"});
    EXPECT_EQ(read("/ConsoleStatus/GUI:0/Module:0").toUInt32(), 7u) << "the compressor made current";
    ASSERT_NE(dialog.view(), nullptr);
    // The dialog is told which parameter is meant, the same address the key is bound to.
    EXPECT_EQ(dialog.view()->lastOptions.value("_ModelAdrs").toString(), QString::fromStdString(oneKnob));

    // Switching off happens at once.
    ASSERT_GE(write(oneKnob.c_str(), KVariant(1u)), 0);
    // The list still holds the earlier open request and is cleared, so an empty list below means
    // that switching off asked nothing.
    console.recorder().requests.clear();
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    notifyAll();
    rig::pumpPosted();
    EXPECT_EQ(read(oneKnob.c_str()).toUInt32(), 0u);
    EXPECT_TRUE(console.recorder().requests.isEmpty());

    // Without the right: one warning, the key and the parameter stay.
    guitest::WarningRecorder warnings;
    NoDynamicsRight rights;
    WMSG::WarningMessageTableStatic table;
    unsigned int rows = 0;
    const WMSG::WarningMessage* messages = ORVANE::getWarningMessageTable(rows);
    // The table is filled before the manager gets it, and the callback is registered after that.
    // The table, the recorder and the rights object are all locals, so each is taken out of use
    // again right after the click.
    ASSERT_EQ(table.initialize("JPN", messages, rows), 0);
    ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&table), 0);
    ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
    ORVANE::IChannelRights* previous = ORVANE::setChannelRights(&rights);
    QTest::mouseClick(key, Qt::LeftButton, Qt::NoModifier, QPoint(25, 20));
    notifyAll();
    rig::pumpPosted();
    (void)ORVANE::setChannelRights(previous);
    (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
    (void)WMSG::WarningManager::getInstance()->finalize();
    EXPECT_EQ(read(oneKnob.c_str()).toUInt32(), 0u);
    // The key has to show the parameter's real state and must not stay lit after the refused
    // press.
    EXPECT_EQ(key->currentState(), 0);
    // Comparing the whole list also catches a warning that is given twice.
    EXPECT_EQ(warnings.all(), std::vector<std::string>{"WMID_PERMISSION_DENIED"});
    EXPECT_TRUE(console.recorder().requests.isEmpty()) << "no dialog";
}

TEST_F(Panels, GateTypeRebindsAndTheMenuWritesIt) {
    Widget_SelChModuleGate* p = make<Widget_SelChModuleGate>();
    EXPECT_EQ(p->objectName(), QString("Widget_SelChModuleGate"));
    EXPECT_EQ(p->moduleType(), 6);
    EXPECT_EQ(p->findChild<UIWidgets::PAButton*>("Dyn1On")->title(), QString("DYN 1"));
    auto* curve = qobject_cast<ORVANE::Widget_GateCurve*>(p->curve());
    ASSERT_NE(curve, nullptr);
    const std::string type = at("/Gate:0/Bank:0/Type:0");
    EXPECT_TRUE(p->isGateType());
    EXPECT_EQ(p->addressCache(2).evaluatedAddress, QString::fromStdString(at("/Gate:0/Bank:0/Gate:0/Threshold:0")));

    // Writing the type moves the threshold and range addresses from the Gate branch to the Ducking
    // branch, and the labels and the curve follow.
    ASSERT_GE(write(type.c_str(), KVariant("DUCKING", 20)), 0);
    EXPECT_FALSE(p->isGateType());
    EXPECT_EQ(p->getGateTypeMenuIndex(), 1u);
    EXPECT_EQ(p->addressCache(2).evaluatedAddress, QString::fromStdString(at("/Gate:0/Bank:0/Ducking:0/Threshold:0")));
    EXPECT_EQ(p->addressCache(3).evaluatedAddress, QString::fromStdString(at("/Gate:0/Bank:0/Ducking:0/Range:0")));
    const char* kTitles[] = {"THRESH", "RANGE", "ATTACK", "HOLD", "DECAY"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(p->parameterLabels()[i]->title(), QString(kTitles[i]));
        EXPECT_TRUE(p->parameterLabels()[i]->addressCache(0).evaluatedAddress.contains("/Ducking:0/")) << kTitles[i];
    }
    EXPECT_EQ(curve->type(), ORVANE::Widget_GateCurve::type_ducking);
    EXPECT_EQ(curve->title(), QString("Duck"));
    // The gate and the ducker each have their own threshold, so this value shows that the curve
    // now reads the other branch.
    EXPECT_EQ(curve->threshold(), -26) << "the ducker's default";

    p->onSelectTypePopupMenu(0);
    notifyAll();
    EXPECT_STREQ(read(type.c_str()).toString(), "GATE");
    EXPECT_EQ(curve->type(), ORVANE::Widget_GateCurve::type_gate);
    EXPECT_TRUE(curve->title().isEmpty());
    // The menu has rows 0 and 1 only, so index 2 must leave the type as it was.
    p->onSelectTypePopupMenu(2);
    notifyAll();
    EXPECT_STREQ(read(type.c_str()).toString(), "GATE") << "other rows ignored";

    // Without a button there is nothing to place the menu under, so none is created.
    p->showTypePopupMenu(nullptr);
    EXPECT_EQ(p->popupMenu(), nullptr);
    p->showTypePopupMenu(p->findChild<UIWidgets::PAButton*>("Dyn1On"));
    ORVANE::Widget_PopupMenu* menu = p->popupMenu();
    ASSERT_NE(menu, nullptr);
    // The menu belongs to the screen and not to the panel, so it may reach beyond the panel's
    // edges. Its expected position is therefore mapped to the screen.
    EXPECT_EQ(menu->parentWidget(), screen);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->frameRect().size(), QSize(200, 132));
    // The menu is centred below the key: the middle of 3 and 68 is 35, and half the menu's width
    // of 200 is taken off, which gives x -65 in the panel.
    EXPECT_EQ(menu->frameRect().topLeft(), p->mapTo(screen, QPoint((3 + 68) / 2 - 100, 46)));
    EXPECT_EQ(menu->nozzleType(), ORVANE::Widget_PopupMenu::NOZZLE_TOP);
    EXPECT_EQ(menu->nozzleOffset(), 91);
    EXPECT_EQ(menu->table()->selected(), 0u);
    EXPECT_EQ(menu->titles(), (QStringList{"Gate", "Ducking"}));
    (void)rig::grabWidget(*screen, dir(), "gate_type_menu");
    (void)menu->table()->setSelected(1, false);
    // The release is the step that picks the row, and the type is read back after the
    // notification.
    menu->cellReleased(1);
    notifyAll();
    EXPECT_STREQ(read(type.c_str()).toString(), "DUCKING");
}

TEST_F(Panels, GateThresholdClampedAndMetersBound) {
    Widget_SelChModuleGate* p = make<Widget_SelChModuleGate>();
    const std::string thresh = at("/Gate:0/Bank:0/Gate:0/Threshold:0");
    ASSERT_GE(write(thresh.c_str(), KVariant((int32_t)-4000)), 0);
    drag(*p, {300});
    EXPECT_EQ(read(thresh.c_str()).toInt32(), 0) << "held at the top of the range";
    drag(*p, {-300});
    // The gate's range ends at -72 dB, lower than the -54 dB where the compressor's drag stopped.
    EXPECT_EQ(read(thresh.c_str()).toInt32(), -7200);

    ORVANE::Widget_Meter* gr = p->grMeter();
    ASSERT_NE(gr, nullptr);
    EXPECT_FALSE(gr->showPeak());
    EXPECT_EQ(gr->meterAccessor().point(), 12u);
    EXPECT_EQ(gr->meterAccessor().category(), ORVANE::OrvaneMeterPool::getCategory(0, 12));
    ASSERT_NE(p->meterAccessor(0), nullptr);
    // Accessors 0 and 2 are the module's input and output, on either side of the gain reduction at
    // 12. The compressor further down uses 15, 17 and 18, five higher in each case.
    EXPECT_EQ(p->meterAccessor(0)->point(), 10u);
    EXPECT_EQ(p->meterAccessor(2)->point(), 13u);
    EXPECT_EQ(p->meterAccessor(1), nullptr) << "partners only on the older family's stereo bus";

    ASSERT_EQ(p->setChInfo(OrvaneChInfo(9, 2, false)), 0);
    EXPECT_EQ(gr->meterAccessor().kind(), 3u);
    EXPECT_EQ(gr->meterAccessor().index(), 2u);
    // Changing to a DCA succeeds although it has no such meters. The GR meter keeps the binding of
    // the previous channel, while the input accessor is dropped.
    ASSERT_EQ(p->setChInfo(OrvaneChInfo(7, 0, false)), 0);
    EXPECT_EQ(gr->meterAccessor().kind(), 3u) << "a DCA leaves the binding";
    EXPECT_EQ(gr->meterAccessor().index(), 2u);
    EXPECT_EQ(p->meterAccessor(0), nullptr);

    Widget_SelChModuleComp* comp = make<Widget_SelChModuleComp>();
    EXPECT_EQ(comp->grMeter()->meterAccessor().point(), 17u);
    EXPECT_EQ(comp->meterAccessor(0)->point(), 15u);
    EXPECT_EQ(comp->meterAccessor(2)->point(), 18u);

    // The level dot from the input (18 dB low) and output meters.
    feedMeter(0, 15, 0, 126 - 30);
    feedMeter(0, 18, 0, 126 - 20);
    ASSERT_EQ(comp->updateMeter(), 0);
    // A fed value of 126 stands for 0 dB here, so 96 is read as -30 and 106 as -20.
    EXPECT_EQ(comp->curve()->inputMeterLevel(), -30);
    EXPECT_EQ(comp->curve()->outputMeterLevel(), -20);
}

}  // namespace
