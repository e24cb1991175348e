// Entity stacks: which entity holds the shared elements as entities come,
// go, show and hide; the process-wide registry of stacks by key.
#include <gtest/gtest.h>

#include "panel_models.h"
#include "system_fakes.h"

using namespace HUISYSTEM;
using paneltest::OneObserverElement;
using paneltest::RecordingEntity;

namespace {

// Members are built from top to bottom and destroyed in reverse, so the views go before the system
// that is their parent, and the system before the models and mutex it was given.
class EntityStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 10 is the room in the event queue: with ten events waiting, the next one is refused.
        ASSERT_EQ(system.initialize(mutex, 10, wake, models, expressions), 0);
        (void)system.show();
        // Only entities below a shown view can hold the elements, so both views are shown before a
        // test adds an entity.
        viewA.show();
        viewB.show();
        ASSERT_EQ(_registElements("PNFD", "Home", {&key, &led}), 0);
    }
    // The registry of stacks outlives the fixture. Without this, the stack would keep pointers to
    // key and led after they are destroyed, and the next test would find them.
    void TearDown() override { (void)_unregistElements("PNFD"); }

    // The key is the group and the name joined by a slash. The result is dereferenced unchecked,
    // so call this only while "PNFD/Home" is registered.
    HUIEntityStack& stack() { return *_getEntityStack("PNFD/Home"); }

    PNLMutex mutex{"StackTest"};
    paneltest::WakeCounter wake;
    // No fields: the system only needs a collection to count as initialised.
    paneltest::PanelModels panel{{}};
    ModelFramework::IModelDataCollection& models = panel.collection;
    Expression::ExpressionCollection& expressions = panel.expressions;
    paneltest::TestSystem system;
    paneltest::PlainView viewA{&system}, viewB{&system};
    OneObserverElement key, led;
};

}  // namespace

TEST_F(EntityStackTest, EqualPrioritiesPutTheLaterFirst) {
    RecordingEntity first(&viewA), later(&viewB);
    ASSERT_EQ(first.initialize("PNFD/Home", 5), 0);
    EXPECT_TRUE(first.isConnected());
    // With equal priorities the newcomer goes in front of those already there, so it takes both
    // elements from first at once.
    ASSERT_EQ(later.initialize("PNFD/Home", 5), 0);
    EXPECT_TRUE(later.isConnected());
    EXPECT_FALSE(first.isConnected());
    EXPECT_EQ(stack().entities().front(), &later);
    EXPECT_EQ(key.observer, static_cast<IHUIElementObserver*>(&later));
    // An entity that loses the elements keeps one place for each of them, here two for key and
    // led, and both are set to null.
    EXPECT_EQ(first.elements(), (std::vector<IUnknownElement*>{nullptr, nullptr}));
}

TEST_F(EntityStackTest, AHigherPriorityTakesTheElementsAndRegistersOnce) {
    RecordingEntity low(&viewA), high(&viewB);
    ASSERT_EQ(low.initialize("PNFD/Home", 3), 0);
    ASSERT_EQ(high.initialize("PNFD/Home", 7), 0);
    EXPECT_TRUE(high.isConnected());
    EXPECT_EQ(led.observer, static_cast<IHUIElementObserver*>(&high));
    // The entity is already in the stack, so nothing is added and the elements aren't handed over
    // again. That is why moves still holds a single true below.
    EXPECT_EQ(stack().registEntity(high), RES_IGNORED);
    EXPECT_EQ(stack().entities().size(), 2u);
    EXPECT_EQ(high.moves, (std::vector<bool>{true}));
}

TEST_F(EntityStackTest, HidingOrRemovingTheTopHandsTheElementsOn) {
    RecordingEntity low(&viewA), high(&viewB);
    ASSERT_EQ(low.initialize("PNFD/Home", 3), 0);
    ASSERT_EQ(high.initialize("PNFD/Home", 7), 0);
    // Hiding a view doesn't take its entity out of the stack. The entity is passed over, and the
    // next one with a shown view gets the elements.
    ASSERT_EQ(viewB.hide(), 0);
    EXPECT_TRUE(low.isConnected());
    EXPECT_FALSE(high.isConnected());
    ASSERT_EQ(viewA.hide(), 0);
    EXPECT_FALSE(low.isConnected()) << "nobody visible, nobody connected";
    EXPECT_EQ(key.observer, nullptr);
    // The lower entity's view comes back first, so showing viewB also has to take the elements
    // away from an entity that is connected.
    ASSERT_EQ(viewA.show(), 0);
    ASSERT_EQ(viewB.show(), 0);
    EXPECT_TRUE(high.isConnected()) << "showing it again takes them back";
    ASSERT_EQ(high.unregist(), 0);
    EXPECT_TRUE(low.isConnected()) << "removing the top connects the next at once";
}

TEST_F(EntityStackTest, RegisteringAgainReplacesTheElementsAndKeepsTheEntities) {
    RecordingEntity e(&viewA);
    ASSERT_EQ(e.initialize("PNFD/Home", 1), 0);
    OneObserverElement other;
    // The stack's list shrinks from two elements to one, but the connected entity isn't moved
    // over: it stays the observer of key until something reconnects it.
    ASSERT_EQ(_registElements("PNFD", "Home", {&other}), 0);
    EXPECT_EQ(stack().entities().size(), 1u);
    EXPECT_EQ(stack().elements(), (std::vector<IUnknownElement*>{&other}));
    EXPECT_EQ(key.observer, static_cast<IHUIElementObserver*>(&e)) << "not reconnected";
}

// The three groups are prefixes of one another, so a removal that only compared leading characters
// would take PNFDX along with PNFD. The match has to cover the whole group name up to the slash.
TEST_F(EntityStackTest, RemovingAGroupTakesItsKeysOnly) {
    OneObserverElement x;
    // One element may be listed in several stacks. Only "PNFD/Sel1" gets an entity here, so x
    // never has two observers competing for it.
    ASSERT_EQ(_registElements("PNFD", "Sel1", {&x}), 0);
    ASSERT_EQ(_registElements("PNFDX", "Sel1", {&x}), 0);
    ASSERT_EQ(_registElements("PNF", "Sel1", {&x}), 0);
    RecordingEntity e(&viewA);
    ASSERT_EQ(e.initialize("PNFD/Sel1", 1), 0);
    ASSERT_TRUE(e.isConnected());

    ASSERT_EQ(_unregistElements("PNFDX"), 0);
    EXPECT_NE(_getEntityStack("PNFD/Home"), nullptr);
    EXPECT_NE(_getEntityStack("PNFD/Sel1"), nullptr);
    EXPECT_EQ(_getEntityStack("PNFDX/Sel1"), nullptr);
    ASSERT_EQ(_unregistElements("PNFD"), 0);
    EXPECT_EQ(_getEntityStack("PNFD/Home"), nullptr);
    EXPECT_EQ(_getEntityStack("PNFD/Sel1"), nullptr);
    EXPECT_NE(_getEntityStack("PNF/Sel1"), nullptr);
    EXPECT_FALSE(e.isConnected()) << "the stack's end disconnects its entities";
    EXPECT_EQ(e.entityStack(), nullptr);
    EXPECT_EQ(x.observer, nullptr);
    EXPECT_EQ(_getEntityStack(""), nullptr);
    (void)_unregistElements("PNF");
}

TEST_F(EntityStackTest, ElevenQueuedRefreshesRunTenInOrder) {
    std::vector<std::string> log;
    ASSERT_EQ(system.addHolder(new paneltest::RecordingHolder("Page", log)), 0);
    ASSERT_EQ(system.openView("Page", {}), 0);
    // Drops whatever opening the view logged, so that the log counts the queued refreshes alone.
    log.clear();
    for (int i = 0; i < 10; ++i) {
        HUIOptions options;
        // Numbers each request, so the log shows the order in which they ran as well as how many
        // there were.
        options[HUIString("n")] = KVariant(i);
        ASSERT_EQ(system.sendRefreshViewEvent("Page", options, true), 0) << i;
    }
    // This event has no "n" and would log -1 if it ran. The observer is woken for each send,
    // accepted or not: 10 + 1 = 11.
    EXPECT_EQ(system.sendRefreshViewEvent("Page", {}, true), ERR_IGNORED);
    EXPECT_EQ(wake.wakes, 11) << "the refused one woke the panel thread too";
    EXPECT_TRUE(log.empty()) << "nothing runs before the panel thread drains";
    // One call empties the queue, running all ten requests in the order they were sent.
    ASSERT_EQ(system.onReceiveHUIEvent(), 0);
    ASSERT_EQ(log.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(log[i], "Page refresh " + std::to_string(i));
}

TEST_F(EntityStackTest, ViewOperationsByName) {
    std::vector<std::string> log;
    auto* refusing = new paneltest::RecordingHolder("B", log);
    refusing->refuseClose = true;
    ASSERT_EQ(system.addHolder(new paneltest::RecordingHolder("A", log)), 0);
    ASSERT_EQ(system.addHolder(refusing), 0);
    // For a name that isn't registered, opening and notifying are errors, while closing counts as
    // done because nothing is open.
    EXPECT_EQ(system.openView("Missing", {}), ERR);
    EXPECT_EQ(system.closeView("Missing"), RES_NONE);
    EXPECT_EQ(system.notification({}, "Missing"), ERR);
    ASSERT_EQ(system.openView("A", {}), 0);
    ASSERT_EQ(system.openView("B", {}), 0);
    EXPECT_TRUE(system.viewHolder("A")->view()->isShown());
    // The refusal of B, given by canClose(), doesn't stop the loop over the holders: A is closed
    // all the same, and the refusal only shows in the result.
    EXPECT_EQ(system.closeView(""), ERR) << "one holder refused";
    EXPECT_FALSE(system.viewHolder("A")->view()->isShown()) << "the others still close";
    EXPECT_TRUE(system.viewHolder("B")->view()->isShown());
    // The close is accepted but never drained. finalize() discards it, a second finalize() reports
    // that there is nothing to end, and later sends are refused.
    EXPECT_EQ(system.sendCloseViewEvent("A", true), 0);
    EXPECT_EQ(system.finalize(), 0) << "queued events are dropped unrun";
    EXPECT_EQ(system.finalize(), ERR);
    EXPECT_EQ(system.sendOpenViewEvent("A", {}, true), ERR) << "not initialised";
}
