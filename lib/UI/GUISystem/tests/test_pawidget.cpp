// Parameter slots, macro and local-collection binding, change notification,
// delegation and the mouse timing of the parameter-attached widget base.
#include <gtest/gtest.h>

#include "RigApp.h"
#include "RigLog.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/held_clock.h"

using namespace UIWidgets;

namespace {

// Exercises PAWidget, whose numbered slots each tie a parameter address to model data or to a
// model node. An address may pass through an ancestor's macro expansion, then it is looked up in
// the collections taken from the parent, and changes come back through the collection's notify().
// Scripted collections stand in for the models and count observers, uses and locks, so a binding
// that is not released shows up. Probe records what reaches the handlers, and a held millisecond
// clock decides which mouse and touch events fall inside a time limit. The last test repeats the
// basic path on a real ModelCore.
const char kSelCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// Replaces "#SEL_CH" by the selected channel's node, as a channel view does.
class ChannelView : public PAWidget {
public:
    using PAWidget::PAWidget;
    // With channel 3, "#SEL_CH/Fader:0/Level:0" becomes "/Mixing/InputCh:3/Fader:0/Level:0". An
    // address without the macro passes through unchanged.
    bool evaluateParameterAddress(const PAWidget&, QString& address) const override {
        address.replace("#SEL_CH", QString("/Mixing/InputCh:%1").arg(channel));
        return true;
    }
    // Changing this rebinds nothing by itself; refreshAddress() has to follow.
    int channel = 3;
};

// Counts the calls that get past the filtering in PAWidget. A handler that stays at its old count
// means the event was consumed, throttled or turned into another one.
class Probe : public PAWidget {
public:
    using PAWidget::PAWidget;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override {
        // Noted before the base class runs, so the order of the entries is the order of the
        // reports.
        changes.push_back(index);
        return PAWidget::modelValueChanged(index, data);
    }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void touchBeginEvent(QTouchEvent* e) override { e->accept(); }
    void touchUpdateEvent(QTouchEvent* e) override {
        e->accept();
        ++touchUpdates;
    }
    std::vector<unsigned> changes;
    int presses = 0, doubleClicks = 0, moves = 0, touchUpdates = 0;
};

// Holds the millisecond clock still, so only the test's own steps move it
// (a loaded machine would otherwise add real time between two events).
struct FrozenClock {
    FrozenClock() { oswrap_test_Freeze1ms(1); }
    // Releasing in the destructor also covers a test that leaves early on a failed assertion.
    ~FrozenClock() { oswrap_test_Freeze1ms(0); }
};

class PAWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        models.add(kSelCh, KVariant(5u));
        // The 7 is the parameter's kind. It matches the key under which the expression is added
        // below, and that is how a slot finds its expression.
        models.add("/Mixing/InputCh:3/Fader:0/Level:0", KVariant(10), 7);
        models.add("/Mixing/InputCh:4/Fader:0/Level:0", KVariant(20), 7);
        local.add("/Local/Page:0/Mode:0", KVariant(1u));
        ASSERT_EQ(expressions.add(7, &someExpression()), 0);
        root.setCollections(&models, &expressions);
    }
    static const Expression::IExpression& someExpression() {
        // Only its identity matters here.
        static const char storage[sizeof(void*) * 4] = {};
        return *reinterpret_cast<const Expression::IExpression*>(storage);
    }
    // Members are constructed in the order they are declared and before SetUp() runs, so creating
    // the application there would come too late for root.
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;  // widgets below need the application
    rig::LogCapture logs;
    rig::ScriptedCollection models{"/Models"};
    rig::ScriptedCollection local{"/Local"};
    Expression::ExpressionCollection expressions;
    // Declared last and so destroyed first, while the collections it was given still exist.
    ChannelView root;
};

}  // namespace

TEST_F(PAWidgetTest, AtMostFortySlots) {
    Probe w(&root);
    // Naming slot 39 creates the slots below it too, with empty names, which gives 40 in all.
    w.setParameterName(kSelCh, 39, false);
    EXPECT_EQ(w.slotCount(), 40u);
    EXPECT_EQ(w.parameterList().size(), 40);
    EXPECT_TRUE(w.parameterName(0).isEmpty());
    EXPECT_EQ(w.modelValueUInt(39), 5u);
    Probe other(&root);
    // Index 40 is one past the limit: the call is logged as a break and creates no slot, not even
    // the lower ones.
    other.setParameterName(kSelCh, 40, false);
    EXPECT_EQ(other.slotCount(), 0u);
    EXPECT_TRUE(other.parameterList().isEmpty());
    EXPECT_GE(logs.breaksFrom("gui_PAWidget"), 1u);
    EXPECT_TRUE(other.parameterName(3).isNull());
    EXPECT_EQ(other.expression(3), nullptr);
    // Slot 3 was never created, so there is nothing to attach an expression to.
    EXPECT_EQ(other.setExpression(nullptr, 3, false), ERR_OUT_OF_RANGE);
}

TEST_F(PAWidgetTest, SlotNamesBindAsTheirAddressSays) {
    struct Case {
        const char* name;
        bool bound;
        unsigned value;
    } cases[] = {
        {"#SEL_CH/Fader:0/Level:0", true, 10},     // expanded by an ancestor
        {kSelCh, true, 5},                           // plain address
        {"#NOBODY/Fader:0/Level:0", false, 0},     // unclaimed macro: looked up unchanged
        {"$/ConsoleSetup/Common:0/SelectedCH:0", false, 0},  // "$" without a local collection
        {"/Mixing/InputCh:9/Fader:0/Level:0", false, 0},     // unknown address
        {"", false, 0},                              // empty: the slot exists, unbound
    };
    for (const Case& c : cases) {
        Probe w(&root);
        w.setParameterName(c.name, 0, false);
        // The slot exists whether or not its address could be bound; reads from an unbound slot
        // give 0 and false.
        EXPECT_EQ(w.slotCount(), 1u) << c.name;
        EXPECT_EQ(w.modelData(0) != nullptr, c.bound) << c.name;
        EXPECT_EQ(w.modelValueUInt(0), c.value) << c.name;
        EXPECT_EQ(w.modelValueBool(0), c.value != 0) << c.name;
    }
    Probe w(&root);
    // A null string differs from the empty one in the table, which does create a slot.
    w.setParameterName(QString(), 0, false);
    EXPECT_EQ(w.slotCount(), 0u) << "a null name changes nothing";
    w.setParameterName("#SEL_CH/Fader:0/Level:0", 0, false);
    EXPECT_EQ(w.expression(0), &someExpression()) << "the expression of the parameter's kind";
}

TEST_F(PAWidgetTest, LocalCollectionsServeDollarAddressesOfDescendants) {
    Probe w(&root);
    w.setParameterName("$/Local/Page:0/Mode:0", 0, false);
    EXPECT_EQ(w.modelData(0), nullptr);
    ASSERT_EQ(root.setLocalCollections(&local, nullptr), RES_NONE);
    EXPECT_EQ(w.modelData(0), nullptr) << "the ancestor re-applies only its own slots";
    // Naming the slot again looks the address up afresh. Without its leading "$" it is found in
    // the local collection, which holds 1.
    w.setParameterName("$/Local/Page:0/Mode:0", 0, false);
    EXPECT_EQ(w.modelValueUInt(0), 1u);
    // A failure recorded by refreshAddress waits for a new expansion.
    Probe late(&root);
    ASSERT_EQ(root.setLocalCollections(nullptr, nullptr), RES_NONE);
    late.setParameterName("$/Local/Page:0/Mode:0", 0, false);
    (void)late.refreshAddress(false);
    // Even a local collection set on the widget itself does not revive the slot, because the
    // recorded failure is not retried.
    ASSERT_EQ(late.setLocalCollections(&local, nullptr), RES_NONE);
    EXPECT_EQ(late.modelData(0), nullptr);
    EXPECT_EQ(w.localExpressionCollection(), &expressions) << "the outermost widget's when none is local";
}

TEST_F(PAWidgetTest, RefreshAddressRebindsWhenTheMacroChanges) {
    Probe w(&root);
    w.setParameterName("#SEL_CH/Fader:0/Level:0", 0, false);
    rig::ScriptedModelData* ch3 = models.find("/Mixing/InputCh:3/Fader:0/Level:0");
    EXPECT_EQ(ch3->observers.size(), 1u);
    root.channel = 4;
    // Called on the ancestor, yet it is the descendant's slot that is expanded again and moves
    // from channel 3 to channel 4.
    ASSERT_EQ(root.refreshAddress(false), RES_NONE);
    EXPECT_EQ(w.modelValueInt(0), 20);
    EXPECT_EQ(ch3->observers.size(), 0u) << "the old binding is released";
    // Removing the observer is not enough; the data itself has to be given back as well, or its
    // use count would stay above 0.
    EXPECT_EQ(ch3->uses, 0);
}

TEST_F(PAWidgetTest, ChangesReachTheWidgetOnlyWhileVisibleAndForReasonOne) {
    // On the heap, because the test deletes it halfway to see what its destructor releases.
    Probe* w = new Probe(&root);
    // The widget is shown, but its parent is not, so Qt still counts it as not visible.
    w->show();
    w->setParameterName(kSelCh, 0, false);
    // A write only marks the change; the observers hear of it when notify() runs.
    ASSERT_EQ(w->setModelValue(KVariant(6u), 0), 0);
    models.notify();
    EXPECT_TRUE(w->changes.empty()) << "hidden";
    root.show();
    ASSERT_EQ(w->setModelValue(KVariant(7u), 0), 0);
    models.notify(ModelFramework::REASON_DETACHED);
    EXPECT_TRUE(w->changes.empty()) << "reason other than 1";
    ASSERT_EQ(w->setModelValue(KVariant(8u), 0), 0);
    models.notify();
    // One entry only: the changes dropped earlier are not made up for once the widget is visible.
    EXPECT_EQ(w->changes, std::vector<unsigned>({0}));

    // A delegate that leaves consumed true takes the change over.
    int delegated = 0;
    bool take = true;
    // The signal comes before modelValueChanged(). Its last argument is a reference through which
    // the slot decides whether that handler still runs.
    QObject::connect(w, &PAWidget::delegateModelValueChanged,
                     [&](PAWidget*, unsigned, const ModelFramework::IModelData&, bool& consumed) {
                         ++delegated;
                         consumed = take;
                     });
    ASSERT_EQ(w->setModelValue(KVariant(9u), 0), 0);
    models.notify();
    EXPECT_EQ(delegated, 1);
    // Still the single entry from before: the consumed change never reached the handler.
    EXPECT_EQ(w->changes.size(), 1u);
    take = false;
    ASSERT_EQ(w->setModelValue(KVariant(10u), 0), 0);
    models.notify();
    EXPECT_EQ(w->changes.size(), 2u);
    // The destructor has to drop both the observer and the use of the data; otherwise the model
    // would go on calling a dead widget.
    delete w;
    EXPECT_EQ(models.find(kSelCh)->observers.size(), 0u);
    EXPECT_EQ(models.find(kSelCh)->uses, 0);
}

TEST_F(PAWidgetTest, NodeSlotsHearChangesWithinTheNode) {
    root.show();
    Probe w(&root);
    w.show();
    // Without instance numbers the address names a node, not a parameter, so the slot observes the
    // Fader of the input channels and holds no model data.
    w.setParameterName("/Mixing/InputCh/Fader", 0, false);
    EXPECT_EQ(w.modelData(0), nullptr);
    EXPECT_EQ(models.nodeObserverCount(), 1u);
    rig::ScriptedModelData* level = models.find("/Mixing/InputCh:4/Fader:0/Level:0");
    ASSERT_EQ(level->setValue(KVariant(21), 0), 0);
    models.notify();
    // The change to channel 4's level is reported under the index of the slot that holds the node.
    EXPECT_EQ(w.changes, std::vector<unsigned>({0}));
    // Whatever locks were taken on the data during the report have been given back.
    EXPECT_EQ(level->locks, 0);
    EXPECT_EQ(w.handleNodeChanged(models, nullptr, 0, 1), ERR_OUT_OF_RANGE);
}

// A quiet tree stays shown and drops its reports, noting its slots; woken,
// each widget is told once of each slot noted (however often it changed),
// with the value of now, and of each node report; nothing else. A widget
// below a plain QWidget is quieted too.
TEST_F(PAWidgetTest, AQuietTreeIsToldOnWakingOfEachSlotChangedMeanwhile) {
    root.show();
    Probe* top = new Probe(&root);
    QWidget* plain = new QWidget(top);
    Probe* below = new Probe(plain);
    Probe* node = new Probe(top);
    // Qt keeps a child hidden when it is added to a parent already on screen, so each widget is
    // shown explicitly; hidden ones would drop the reports for the wrong reason.
    for (QWidget* w : {(QWidget*)top, plain, (QWidget*)below, (QWidget*)node}) w->show();
    top->setParameterName(kSelCh, 0, false);
    top->setParameterName("/Mixing/InputCh:3/Fader:0/Level:0", 1, false);
    (void)below->setCollections(&models, &expressions);
    below->setParameterName("/Mixing/InputCh:4/Fader:0/Level:0", 0, false);
    node->setParameterName("/Mixing/InputCh/Fader", 0, false);
    std::vector<KVariant> told;
    QObject::connect(top, &PAWidget::delegateModelValueChanged,
                     [&](PAWidget*, unsigned, const ModelFramework::IModelData& data, bool& consumed) {
                         told.push_back(data.value());
                         // Left unconsumed, so the same report reaches modelValueChanged() and
                         // both records can be compared.
                         consumed = false;
                     });
    EXPECT_FALSE(top->setQuiet(true)) << "nothing noted";
    // Quiet is not hidden: the widgets stay on screen and only their reports stop.
    for (Probe* p : {top, below, node}) EXPECT_TRUE(p->quiet() && p->isVisible());
    ASSERT_EQ(top->setModelValue(KVariant(6u), 0), 0);
    models.notify();
    // Slot 0 changes a second time, in a separate notify(), which must still lead to a single
    // report on waking.
    ASSERT_EQ(top->setModelValue(KVariant(7u), 0), 0);
    ASSERT_EQ(below->setModelValue(KVariant(21), 0), 0);
    models.notify();
    for (Probe* p : {top, below, node}) EXPECT_TRUE(p->changes.empty());
    EXPECT_TRUE(told.empty());

    // The result says whether something was noted during the quiet time; here both slots and the
    // node slot have changes waiting.
    EXPECT_TRUE(top->setQuiet(false));
    EXPECT_EQ(top->changes, std::vector<unsigned>({0})) << "the level of input 3 did not change";
    ASSERT_EQ(told.size(), 1u);
    // The value is read at waking, so the 6 in between is never seen.
    EXPECT_EQ(told[0].toUInt32(), 7u);
    EXPECT_EQ(below->changes, std::vector<unsigned>({0}));
    // The node slot heard of channel 4's level, the same change that below reports for its own
    // slot.
    EXPECT_EQ(node->changes, std::vector<unsigned>({0}));
    for (Probe* p : {top, below, node}) EXPECT_FALSE(p->quiet());
    EXPECT_FALSE(top->setQuiet(true)) << "told once";
    // Nothing changed in this second quiet spell, so waking returns false and the notes already
    // told are not replayed.
    EXPECT_FALSE(top->setQuiet(false));
    EXPECT_EQ(top->changes.size(), 1u);

    // Awake, it hears again.
    ASSERT_EQ(below->setModelValue(KVariant(22), 0), 0);
    models.notify();
    EXPECT_EQ(below->changes, std::vector<unsigned>({0, 0}));
    EXPECT_EQ(node->changes, std::vector<unsigned>({0, 0}));
}

TEST_F(PAWidgetTest, WritesReportTheModelsRefusal) {
    Probe w(&root);
    w.setParameterName(kSelCh, 0, false);
    models.find(kSelCh)->refuseWrites = true;
    EXPECT_LT(w.setModelValue(KVariant(1u), 0), 0);
    // The slot is checked before the model is involved, hence the plain ERR in place of the
    // model's own refusal.
    EXPECT_EQ(w.setModelValue(KVariant(1u), 5), ERR) << "no such slot";
    EXPECT_EQ(w.setModelValue("/Nowhere:0", KVariant(1u)), ERR);
    // The refused writes left the old value, and reading by address needs no slot.
    EXPECT_EQ(w.modelValue(QString(kSelCh)).toUInt32(), 5u);
    KVariant nominal = models.find(kSelCh)->nominalValue();
    EXPECT_FALSE(nominal.isValid());
}

TEST_F(PAWidgetTest, ConsumingMouseDelegateHidesTheEvent) {
    root.show();
    Probe w(&root);
    bool take = true;
    QObject::connect(&w, &PAWidget::delegateMouseEvent, [&](PAWidget*, QMouseEvent&, bool& consumed) {
        consumed = take;
    });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The event counts as handled even though the widget's own handler did not run.
    EXPECT_TRUE(QCoreApplication::sendEvent(&w, &press));
    EXPECT_EQ(w.presses, 0);
    take = false;
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_EQ(w.presses, 1);
    // Only the mouse signal has a connection, so no other delegate bit is set.
    EXPECT_EQ(w.delegateBits(), (uint32_t)PAWidget::DelegateMouse);
}

TEST_F(PAWidgetTest, MovesAreThrottledToOneIn30Ms) {
    const FrozenClock clock;
    root.show();
    Probe w(&root);
    // A drag: moves without a button reach only widgets that track the mouse.
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
    EXPECT_EQ(w.moves, 1);
    rig::advanceMs(20);
    // A dropped move is still reported as handled, so Qt does not pass it on to the parent.
    EXPECT_TRUE(QCoreApplication::sendEvent(&w, &move));
    EXPECT_EQ(w.moves, 1) << "20 ms after the last delivered move";
    // The limit counts from the last move delivered, not from the dropped one: 20 + 10 = 30 ms.
    rig::advanceMs(10);
    QCoreApplication::sendEvent(&w, &move);
    EXPECT_EQ(w.moves, 2) << "30 ms after it";
}

TEST_F(PAWidgetTest, DoubleClickEmulation) {
    const FrozenClock clock;
    root.show();
    Probe w(&root);
    w.doubleClickEmulation = true;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2.5, 3.4), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Events sent directly are plain presses, which Qt does not turn into double clicks. Any
    // double click counted here comes from the widget.
    QCoreApplication::sendEvent(&w, &press);
    rig::advanceMs(QApplication::doubleClickInterval() / 2);
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_EQ(w.presses, 1);
    EXPECT_EQ(w.doubleClicks, 1);
    // No time has passed since the double click, yet this press does not pair with it.
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_EQ(w.presses, 2) << "a third press starts over";
    // A gap of exactly the interval already counts as too long.
    rig::advanceMs(QApplication::doubleClickInterval());
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_EQ(w.presses, 3) << "outside the interval";
}

TEST_F(PAWidgetTest, ThrottlesAndDoubleClicksHoldWhereverTheCounterStands) {
    root.show();
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QTouchEvent begin(QEvent::TouchBegin), touch(QEvent::TouchUpdate);
    // A widget's first move and touch update, then one `step` later.
    struct Row {
        const char* name;
        uint32_t start, step;
        bool secondPasses;
    };
    // Starting at 0xFFFFFFFF - 19, a step of 40 ms wraps the counter to 20; subtracting as
    // unsigned still gives 40, so the second event passes. A step of 20 lands on 0 and is still
    // too early. The first row guards the first event: measured from an assumed last time of 0, a
    // reading of 5 would wrongly look like only 5 ms.
    const Row rows[] = {
        {"the counter reads 5", 5, 30, true},
        {"the second 40 ms later, past the wrap", 0xFFFFFFFFu - 19, 40, true},
        {"the second 20 ms later, at the wrap", 0xFFFFFFFFu - 19, 20, false},
        {"the second 40 ms later, past the signed half", 0x7FFFFFFFu - 19, 40, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        oswraptest::HeldClock clock(r.start);
        // A fresh widget for each row, so no earlier event time carries over from another start
        // value.
        Probe w(&root);
        w.setAttribute(Qt::WA_AcceptTouchEvents);
        QCoreApplication::sendEvent(&w, &begin);  // Qt hands on the updates of an accepted touch only
        QCoreApplication::sendEvent(&w, &move);
        QCoreApplication::sendEvent(&w, &touch);
        EXPECT_EQ(w.moves, 1);
        EXPECT_EQ(w.touchUpdates, 1);
        clock.advance(r.step);
        QCoreApplication::sendEvent(&w, &move);
        QCoreApplication::sendEvent(&w, &touch);
        // Moves and touch updates are throttled separately but by the same limit: each of them
        // passes once even though both arrive at the same reading.
        EXPECT_EQ(w.moves, r.secondPasses ? 2 : 1);
        EXPECT_EQ(w.touchUpdates, r.secondPasses ? 2 : 1);
    }

    // A single press is a press also just after the counter read 0, and
    // after a double click.
    const uint32_t interval = (uint32_t)QApplication::doubleClickInterval();
    // With an interval of 400 ms the counter starts 200 before the wrap and reads 200 at the first
    // press. A widget that took 0 for the time of an earlier press would see a gap of 200 and
    // report a double click.
    oswraptest::HeldClock clock(0u - interval / 2);
    Probe w(&root);
    w.doubleClickEmulation = true;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    clock.advance(interval);  // the counter reads interval / 2
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_EQ(w.presses, 1);
    EXPECT_EQ(w.doubleClicks, 0) << "the widget's first press";
    clock.advance(interval / 8);
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_EQ(w.doubleClicks, 1);
    // The third press lies within the interval of both earlier ones, so only forgetting the pair
    // makes it a press again.
    clock.advance(interval / 8);
    QCoreApplication::sendEvent(&w, &press);
    EXPECT_EQ(w.presses, 2) << "after a double click";
    EXPECT_EQ(w.doubleClicks, 1);
}

TEST_F(PAWidgetTest, UnclickableWidgetLeavesMouseEventsToItsParent) {
    root.show();
    Probe parent(&root);
    Probe* child = new Probe(&parent);
    child->setClickable(false);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(child, &press);
    EXPECT_EQ(child->presses, 0);
    EXPECT_EQ(parent.presses, 1) << "left unaccepted, so Qt hands it to the parent";
}

TEST_F(PAWidgetTest, FindChildByTagLooksAtDirectChildrenOnly) {
    Probe parent(&root);
    Probe* child = new Probe(&parent);
    Probe* grandchild = new Probe(child);
    child->setTag(0x21);
    grandchild->setTag(0x22);
    // Tags are compared under the mask: 0x21 & 0xF0 is 0x20, so the child matches whatever its low
    // four bits hold.
    EXPECT_EQ(parent.findChildByTag(0x20, 0xF0), child);
    child->setTag(0x11);
    // The child now gives 0x10, while the grandchild's 0x22 would match under the mask but is not
    // searched.
    EXPECT_EQ(parent.findChildByTag(0x20, 0xF0), nullptr);
    // A widget without any slot answers reads with zero, false and an invalid value instead of
    // failing.
    Probe unbound(&root);
    EXPECT_EQ(unbound.modelValueUInt(0), 0u);
    EXPECT_FALSE(unbound.modelValueBool(0));
    EXPECT_FALSE(unbound.modelValue(0).isValid());
}

TEST_F(PAWidgetTest, ChildrenTakeTheirParentsCollections) {
    Probe w(&root);
    EXPECT_EQ(w.modelDataCollection(), &models);
    PAWidget orphan;
    // The name is kept although there is no collection to look it up in yet.
    orphan.setParameterName(kSelCh, 0, false);
    EXPECT_EQ(orphan.modelData(0), nullptr);
    (void)orphan.setParent(&root);
    EXPECT_EQ(orphan.modelDataCollection(), &models);
    EXPECT_EQ(orphan.modelValueUInt(0), 5u) << "names bind once collections arrive";
    (void)orphan.setParent(nullptr);
}

TEST(PAWidgetModelCoreTest, BindsAndHearsARealModelCore) {
    (void)rig::app();
    rig::DescriptorModels real({"Mixing"});
    ASSERT_TRUE(real.ok());
    // Declared after the models, so it is destroyed first and can still release its bindings.
    Probe w;
    (void)w.setCollections(&real.collection(), &real.expressions);
    w.setParameterName("/Mixing/InputChannel:3/Delay:0/Time:0", 0, false);
    w.setParameterName("/Mixing/InputChannel/Delay", 1, false);
    ASSERT_NE(w.modelData(0), nullptr);
    EXPECT_EQ(w.modelData(1), nullptr) << "a node slot holds no model data";
    // A widget without a parent is its own window, so showing it is enough to let changes through.
    w.show();
    EXPECT_GE(w.setModelValue(KVariant(2000u), 0), 0);
    EXPECT_EQ(w.modelValueUInt(0), 2000u);
    // As with the scripted collection, the write reaches the widget only when the core is told to
    // notify.
    EXPECT_EQ(real.core("Mixing").notify(), 0);
    ASSERT_FALSE(w.changes.empty()) << "the core's notify reaches the widget";
    // Only the first entry is pinned: slot 1 observes the node around the same parameter and may
    // add its own report.
    EXPECT_EQ(w.changes[0], 0u);
    EXPECT_EQ(w.modelValue(QString("/Mixing/InputChannel:3/Delay:0/Time:0")).toUInt32(), 2000u);
}
