// Views and their holders: the open, refresh and close sequences with their
// failing steps, kept and recreated views, the view memory, the recall
// factor that reaches every binding below a view, and the parent check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/PLIO/tests/plio_test_util.h"
#include "panel_models.h"
#include "system_fakes.h"

using namespace HUISYSTEM;

namespace {

// Logs its hooks; a hook named in failing answers ERR_FATAL.
class ScriptedView : public HUIView {
public:
    ScriptedView(ViewInfo& info, HUIObject* parent) : HUIView(info, parent) { ++created; }
    // The holder creates the views, so a test can't pass them a log. The members are therefore
    // shared by all instances, and the fixture resets them before each test.
    static int created;
    static std::vector<std::string> log;
    static std::string failing;

    kerr_t faderMoved(const HUIFader&, bool&) override { return RES_NONE; }
    kerr_t eventOpen(const HUIOptions&) override { return hook("open"); }
    kerr_t eventRefresh() override { return hook("refresh"); }
    kerr_t eventOpened() override { return hook("opened"); }
    kerr_t eventClose() override { return hook("close"); }
    kerr_t eventClosed() override { return hook("closed"); }
    kerr_t eventNotification(const HUIOptions&) override { return hook("notification"); }

private:
    kerr_t hook(const char* name) {
        // The sign tells whether the view was shown while the hook ran. The entry is made before
        // the answer is chosen, so a failing hook is logged too.
        log.push_back(name + std::string(isShown() ? "+" : "-"));
        return failing == name ? ERR_FATAL : RES_NONE;
    }
};
int ScriptedView::created = 0;
std::vector<std::string> ScriptedView::log;
std::string ScriptedView::failing;

// Records the factor of every update it gets.
class FactorObject : public HUIObject {
public:
    explicit FactorObject(HUIObject* parent) : HUIObject(parent) {}
    kerr_t update(bool reload, bool whole, UpdateFactor factor) override {
        // Only updates with both flags set are recorded. The call isn't passed on to children, so
        // a factor seen by a child comes from the caller's own walk through the tree.
        if (reload && whole) factors.push_back(factor);
        return RES_NONE;
    }
    std::vector<unsigned int> factors;
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptedView::created = 0;
        ScriptedView::log.clear();
        ScriptedView::failing.clear();
        ASSERT_EQ(system.initialize(mutex, 10, wake, panel.collection, panel.expressions), 0);
        (void)system.show();
        ASSERT_EQ(_registElements("PNFD", "Home", {&key}), 0);
    }
    void TearDown() override { (void)_unregistElements("PNFD"); }

    // The system's registry takes the holder. The returned pointer is good until another holder is
    // added under the same name, which deletes this one.
    DefaultViewHolder<ScriptedView>* add(const char* name, bool keep) {
        auto* holder = new DefaultViewHolder<ScriptedView>(name, keep);
        (void)system.addHolder(holder);
        return holder;
    }

    PNLMutex mutex{"ViewTest"};
    paneltest::WakeCounter wake;
    paneltest::PanelModels panel{{}};
    paneltest::TestSystem system;
    paneltest::OneObserverElement key;
};

}  // namespace

TEST_F(ViewTest, ASecondOpenFindsTheViewAndRunsTheWholeSequenceAgain) {
    auto* holder = add("Layer", true);
    ASSERT_EQ(system.openView("Layer", {}), RES_NONE);
    HUIView* first = holder->view();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isShown());
    // The view is still hidden during open and refresh, and is shown before opened runs. A failure
    // in one of the first two therefore never puts it on the screen.
    EXPECT_EQ(ScriptedView::log, (std::vector<std::string>{"open-", "refresh-", "opened+"}));

    ScriptedView::log.clear();
    ASSERT_EQ(system.openView("Layer", {}), RES_NONE);
    EXPECT_EQ(holder->view(), first);
    EXPECT_EQ(ScriptedView::created, 1);
    // Opening again skips no step. All three hooks see a shown view, because it wasn't hidden in
    // between.
    EXPECT_EQ(ScriptedView::log, (std::vector<std::string>{"open+", "refresh+", "opened+"}));

    ScriptedView::log.clear();
    ASSERT_EQ(system.closeView("Layer"), RES_NONE);
    // The view is hidden between the two hooks: close can still work with a visible view, closed
    // can't.
    EXPECT_EQ(ScriptedView::log, (std::vector<std::string>{"close+", "closed-"}));
    EXPECT_EQ(holder->view(), first) << "kept by its holder";
    EXPECT_FALSE(first->isShown());
}

// The memory belongs to the view info, which the holder keeps. The view only refers to it, so a
// value stored through the first view is read through the second.
TEST_F(ViewTest, WithoutKeepInstanceACloseDeletesTheViewButNotItsMemory) {
    auto* holder = add("Popup", false);
    ASSERT_EQ(system.openView("Popup", {}), RES_NONE);
    ASSERT_EQ(holder->view()->viewInfo().setViewMemory("Page", KVariant(3)), RES_NONE);
    ASSERT_EQ(system.closeView("Popup"), RES_NONE);
    EXPECT_EQ(holder->view(), nullptr);
    EXPECT_EQ(system.refreshView("Popup", {}), ERR) << "no view to refresh";
    EXPECT_EQ(system.notification({}, "Popup"), ERR);

    ASSERT_EQ(system.openView("Popup", {}), RES_NONE);
    EXPECT_EQ(ScriptedView::created, 2);
    EXPECT_EQ(holder->view()->viewInfo().getViewMemory("Page").toInt32(), 3);
    // Compares addresses: the new view uses the holder's own info and not a copy.
    EXPECT_EQ(&holder->view()->viewInfo(), &holder->viewInfo());
}

TEST_F(ViewTest, AKeyNeverStoredIsAddedInvalid) {
    ViewInfo info("Any");
    EXPECT_EQ(info.getViewMemory("Missing").getType(), 5);
    // The getter returns a reference to the stored entry and adds the entry if the key is new, so
    // assigning to the result is enough to store a value.
    info.getViewMemory("Missing") = KVariant(7u);
    EXPECT_EQ(info.getViewMemory("Missing").toUInt32(), 7u) << "the returned value is the stored one";
    ASSERT_EQ(info.setViewMemory("Missing", KVariant(8u)), RES_NONE);
    EXPECT_EQ(info.getViewMemory("Missing").toUInt32(), 8u);
}

// The factor becomes 1 only for a "_Reason" that holds the text "Recall". Another text, a value
// that isn't a string and a missing option all give 0.
TEST_F(ViewTest, OnlyARecallReasonRefreshesWithFactorOne) {
    struct Case {
        const char* name;
        HUIOptions options;
        unsigned int factor;
    };
    HUIOptions recall, bookmark, number;
    recall[HUIString("_Reason")] = KVariant();
    (void)recall[HUIString("_Reason")].setString("Recall", 16);
    bookmark[HUIString("_Reason")] = KVariant();
    (void)bookmark[HUIString("_Reason")].setString("Bookmark", 16);
    number[HUIString("_Reason")] = KVariant(1);
    const Case cases[] = {{"recall", recall, 1}, {"bookmark", bookmark, 0}, {"number", number, 0}, {"none", {}, 0}};

    auto* holder = add("Layer", true);
    ASSERT_EQ(system.openView("Layer", {}), RES_NONE);
    // Both objects are attached after the open, so they see only the refreshes below. The leaf
    // hangs one level deeper to show that the factor goes past the view's direct children.
    FactorObject section(holder->view());
    FactorObject leaf(&section);
    for (const Case& c : cases) {
        section.factors.clear();
        leaf.factors.clear();
        ASSERT_EQ(system.refreshView("Layer", c.options), RES_NONE) << c.name;
        // The comparison is with a list of one, so an object updated twice in one refresh would
        // fail here as well.
        EXPECT_EQ(section.factors, std::vector<unsigned int>{c.factor}) << c.name;
        EXPECT_EQ(leaf.factors, std::vector<unsigned int>{c.factor}) << c.name;
    }
}

TEST_F(ViewTest, AFailingStepGivesFatalAndLeavesTheViewAsItStood) {
    // A failing step undoes nothing that came before it. "open" and "refresh" fail before the view
    // is shown, "opened" after it; "close" fails before the view is hidden, "closed" after it.
    struct Case {
        const char* failing;
        bool closing;
        bool shownAfter;
        bool connectedAfter;
    } cases[] = {
        {"open", false, false, false},   {"refresh", false, false, false}, {"opened", false, true, true},
        {"close", true, true, true},     {"closed", true, false, false},
    };
    for (const Case& c : cases) {
        pliotest::PlioLogCapture capture;
        // Adding under the same name deletes the holder of the previous round, so each case starts
        // with a fresh holder and an unopened view.
        auto* holder = add("Layer", true);
        // Creates the view without opening it, which lets the entity be attached while the view is
        // still hidden.
        ASSERT_EQ(holder->getViewInstance(), RES_NONE);
        paneltest::RecordingEntity entity(holder->view());
        ASSERT_EQ(entity.initialize("PNFD/Home", 1), RES_NONE);
        // A closing case needs an open view first. This has to come before failing is set, so that
        // the hooks succeed.
        if (c.closing) ASSERT_EQ(holder->openView({}), RES_NONE) << c.failing;
        ScriptedView::failing = c.failing;
        // The number of breaks is taken just before the call, so only those reported by the
        // failing step count.
        const size_t before = capture.breaks();
        EXPECT_EQ(c.closing ? holder->closeView() : holder->openView({}), ERR_FATAL) << c.failing;
        EXPECT_GT(capture.breaks(), before) << c.failing;
        EXPECT_EQ(holder->view()->isShown(), c.shownAfter) << c.failing;
        EXPECT_EQ(entity.isConnected(), c.connectedAfter) << c.failing;
        // Checks the same fact from the element's side: the entity's own state and the element's
        // observer must agree.
        EXPECT_EQ(key.observer != nullptr, c.connectedAfter) << c.failing;
        ScriptedView::failing.clear();
        (void)entity.unregist();
    }
}

TEST_F(ViewTest, AHolderWithoutParentOrViewRefuses) {
    // This holder was never initialised with a system, so it has no parent to hang a view on and
    // each operation ends with ERR.
    DefaultViewHolder<ScriptedView> alone("Alone", true);
    EXPECT_EQ(alone.getViewInstance(), ERR);
    EXPECT_EQ(alone.openView({}), ERR);
    EXPECT_EQ(alone.refreshView({}), ERR);
    EXPECT_EQ(alone.closeView(), ERR);
    EXPECT_EQ(alone.notification({}), ERR);
    // This one has a parent, so what fails here is the creation of the view and not the missing
    // link.
    ViewHolder plain("Plain", true);
    ASSERT_EQ(plain.initialize(system), RES_NONE);
    EXPECT_EQ(plain.getViewInstance(), ERR) << "the base creates nothing";
}

TEST_F(ViewTest, AViewOnlyHangsBelowAViewOrTheSystem) {
    pliotest::PlioLogCapture capture;
    ViewInfo info("Inner");
    ScriptedView outer(info, &system);
    paneltest::RecordingEntity entity(&outer);
    HUIObject plain(&outer);
    ScriptedView underView(info, &outer);
    EXPECT_EQ(underView.parent(), &outer);
    EXPECT_EQ(capture.breaks(), 0u);
    // An entity and a plain object are both refused although each hangs below a view itself: what
    // counts is the parent's own kind. The cast gives both list entries the same type.
    for (HUIObject* wrong : {static_cast<HUIObject*>(&entity), &plain}) {
        ScriptedView detached(info, wrong);
        EXPECT_EQ(detached.parent(), nullptr);
        // The refusal must hold from both sides. Left in the child list, the view would remain
        // there as a dangling pointer after its destruction.
        EXPECT_EQ(std::count(wrong->children().begin(), wrong->children().end(), &detached), 0);
    }
    // One break for each of the two wrong parents, and none for the accepted ones above.
    EXPECT_EQ(capture.breaks(), 2u);
}

TEST_F(ViewTest, NotificationAndConditionsGoThroughTheSystem) {
    auto* holder = add("Layer", true);
    ASSERT_EQ(system.openView("Layer", {}), RES_NONE);
    ScriptedView::log.clear();
    // With false as the last argument the event isn't queued: the hook has run by the time the
    // call returns, without a drain.
    EXPECT_EQ(system.sendNotificationEvent({}, "Layer", false), RES_NONE);
    EXPECT_EQ(ScriptedView::log, std::vector<std::string>{"notification+"});
    ScriptedView::failing = "notification";
    // The hook answers ERR_FATAL, but the system reports a plain ERR to its caller.
    EXPECT_EQ(system.notification({}, "Layer"), ERR);
    bool found = false;
    EXPECT_EQ(holder->view()->getCondition("Any", &found).getType(), 5);
    // Only serves as a pointer that isn't null and is never dereferenced. It shows that a failed
    // lookup clears the out parameter.
    UIComponents::IUIComponent* component = reinterpret_cast<UIComponents::IUIComponent*>(this);
    EXPECT_EQ(holder->view()->getComponent(component, "None"), ERR);
    EXPECT_EQ(component, nullptr);
}
