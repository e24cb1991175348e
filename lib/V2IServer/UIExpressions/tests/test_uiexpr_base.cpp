// The expressions' common base: which names each class answers, observers
// that come and go during a notification, binding to model data and the
// two ways an expression ends its own life.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "V2IServer/UIExpressions/DefaultExpression.h"
#include "V2IServer/UIExpressions/EnumerateExpression.h"
#include "V2IServer/UIExpressions/MixingExpressions.h"
#include "fake_model_data.h"

using namespace UIExpressions;
using uiexprtest::FakeModelData;

namespace {

// These tests drive expressions from outside: FakeModelData stands for the bound value, Observer
// logs the events it gets and can act from inside the call, and DestroyCounter tells when an
// expression has ended. A change travels from data.report through the expression's dataChanged to
// its observers. Expressions made with new are ended by release or by a notification and not by
// delete, so a test must not touch one after that point. Those on the stack must not get a
// reported change while they have no observers, since that ends an expression.
struct DestroyCounter : IExpressionDestroyObserver {
    void expressionDestroyed(IUnknownExpression&) override { ++destroyed; }
    int destroyed = 0;
};

struct Observer : IExpressionObserver {
    // The event is stored before onChange runs, so a callback that unregisters its own observer
    // still leaves the event in the log.
    void expressionChanged(IUnknownExpression& e, int event) override {
        events.push_back(event);
        // Calling an empty std::function throws, and several observers here set no callback.
        if (onChange) onChange(e);
    }
    std::vector<int> events;
    std::function<void(IUnknownExpression&)> onChange;
};

TEST(UIExprBase, EachClassAnswersItsInterfacesByExactName) {
    const char* const kNames[7] = {"IParameterExpression_v0", "IPositionExpression_v0",  "IDegreeExpression_v0",
                                   "IIncDecExpression_v0",    "ITextExpression_v0",      "IIndicatorExpression_v0",
                                   "ITextValueExpression_v0"};
    struct Row {
        const char* what;
        std::function<AbstractExpression*()> make;
        // answers[n] belongs to kNames[n]; the gain row, for example, refuses names 1, 5 and 6:
        // position, indicator and text value.
        bool answers[7];
    } kRows[] = {
        {"default", [] { return new DefaultExpression(nullptr); }, {1, 0, 1, 1, 1, 1, 1}},
        {"enumerate", [] { return new FaultStatusEnumExpression(nullptr); }, {1, 1, 1, 1, 1, 0, 0}},
        {"gain", [] { return new PEQGainExpression(nullptr); }, {1, 0, 1, 1, 1, 0, 0}},
        {"pan", [] { return new PanExpression(nullptr); }, {1, 0, 1, 1, 1, 1, 0}},
        {"send", [] { return new SendLevelExpression(nullptr); }, {1, 1, 1, 1, 1, 0, 0}},
    };
    for (const Row& r : kRows) {
        AbstractExpression* e = r.make();
        for (int n = 0; n < 7; ++n) {
            // Starts as a non-null marker, so the null check after a refused name passes only if
            // queryInterface cleared the pointer itself.
            IExpression* out = reinterpret_cast<IExpression*>(1);
            const kerr_t rc = e->queryInterface(kNames[n], out);
            EXPECT_EQ(rc, r.answers[n] ? 0 : kUnsupported) << r.what << " " << kNames[n];
            EXPECT_EQ(out != nullptr, r.answers[n]) << r.what << " " << kNames[n];
        }
        IExpression* out = reinterpret_cast<IExpression*>(1);
        EXPECT_EQ(e->queryInterface("IValueExpression_v0", out), kUnsupported) << r.what;
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(e->queryInterface("itextexpression_v0", out), kUnsupported) << r.what;
        EXPECT_EQ(e->queryInterface(nullptr, out), kBadArgument) << r.what;
        EXPECT_EQ(e->release(), 0);  // no observer: gone
    }
    // The pointer is the interface itself.
    DefaultExpression d(nullptr);
    IExpression* text = nullptr;
    ASSERT_EQ(d.queryInterface("ITextExpression_v0", text), 0);
    // The cross-cast from IExpression must land on the ITextExpression_v0 part of d itself, not on
    // a helper object.
    EXPECT_EQ(dynamic_cast<ITextExpression_v0*>(text), static_cast<ITextExpression_v0*>(&d));
}

TEST(UIExprBase, RegisteringTwiceCountsOnce) {
    DefaultExpression e(nullptr);
    Observer o;
    EXPECT_EQ(e.registerObserver(o), 0);
    EXPECT_EQ(e.registerObserver(o), 0);
    EXPECT_EQ(e.unregisterObserver(o), 0);
    // The second registration was accepted but not counted, so one unregister removes the observer
    // and the next finds nothing. The expression is still used after losing its last observer:
    // leaving outside a notification does not end it.
    EXPECT_EQ(e.unregisterObserver(o), kBadArgument);
    DestroyCounter other;
    EXPECT_EQ(e.clearDestroyObserver(other), kBadArgument);
}

TEST(UIExprBase, ObserversLeavingDuringANotification) {
    DestroyCounter destroyed;
    auto* e = new DefaultExpression(&destroyed);
    FakeModelData data;
    UIComponents::IModelData* models[] = {&data};
    // An array gives ascending addresses, which makes obs[0] run first; two separate variables
    // would leave the order open.
    Observer obs[2];  // called in address order
    ASSERT_EQ(e->registerObserver(obs[0]), 0);
    ASSERT_EQ(e->registerObserver(obs[1]), 0);
    // Binding notifies with event 1.
    ASSERT_EQ(e->setModel(models, 1), 0);
    EXPECT_EQ(obs[0].events, std::vector<int>{1});
    EXPECT_EQ(obs[1].events, std::vector<int>{1});

    // The first lets the second go: the second is not called any more.
    bool dropSecond = true;
    obs[0].onChange = [&](IUnknownExpression& x) {
        // The callback stays installed for the report of kind 16 below. Without this guard it
        // would unregister obs[1] again, which is answered with kBadArgument.
        if (!dropSecond) return;
        dropSecond = false;
        EXPECT_EQ(x.unregisterObserver(obs[1]), 0);
    };
    data.report(1);
    EXPECT_EQ(obs[0].events, (std::vector<int>{1, 1}));
    EXPECT_EQ(obs[1].events, std::vector<int>{1});

    // Attribute changes come as event 3, other kinds not at all.
    data.report(16);
    data.report(2);
    EXPECT_EQ(obs[0].events, (std::vector<int>{1, 1, 3}));

    // The last observer leaves from inside its call: the expression goes
    // when that notification ends, giving its model data back.
    dropSecond = false;
    // obs[1] has already left, so obs[0] is the last one and its leaving empties the list while
    // the expression is still notifying.
    obs[0].onChange = [&](IUnknownExpression& x) { EXPECT_EQ(x.unregisterObserver(obs[0]), 0); };
    data.report(1);
    // The four events are 1 from binding, 1 and 3 from the earlier reports, and the 1 in which the
    // observer left.
    EXPECT_EQ(obs[0].events.size(), 4u);
    EXPECT_EQ(destroyed.destroyed, 1);
    EXPECT_EQ(data.references, 0);
    EXPECT_TRUE(data.observers.empty());
}

TEST(UIExprBase, ABoundExpressionWithoutObserversEndsAtTheFirstChange) {
    // Both kinds that would reach observers, value change 1 and attribute change 16, end the
    // expression. Each needs a new one, because the previous is gone.
    for (unsigned kind : {1u, 16u}) {
        DestroyCounter destroyed;
        auto* e = new PanExpression(&destroyed);
        FakeModelData data;
        UIComponents::IModelData* models[] = {&data};
        ASSERT_EQ(e->setModel(models, 1), 0);
        EXPECT_EQ(destroyed.destroyed, 0) << "no notification without observers";
        // The fake passes kind 7 on to dataChanged like the others, so it is the expression that
        // disregards it and stays alive.
        data.report(7);
        EXPECT_EQ(destroyed.destroyed, 0) << "kind 7 tells nobody";
        data.report(kind);
        EXPECT_EQ(destroyed.destroyed, 1) << kind;
        EXPECT_EQ(data.references, 0);
    }
}

TEST(UIExprBase, BindingRefusalsAndRebinding) {
    DefaultExpression e(nullptr);
    // A value other than 0, so the check below shows that getModelSize writes the count.
    unsigned long count = 9;
    UIComponents::IModelData* out[2] = {nullptr, nullptr};
    EXPECT_EQ(e.getModelArry(out, 0), kBadArgument) << "capacity 0, nothing bound";
    EXPECT_EQ(e.getModelSize(count), 0);
    EXPECT_EQ(count, 0u);

    // Not bindable: refused and given back at once.
    FakeModelData refused;
    refused.stateValue = 19;
    UIComponents::IModelData* bad[] = {&refused};
    EXPECT_EQ(e.setModel(bad, 1), kBadArgument);
    // setModel takes over the reference it is handed even when it refuses: the count drops from 1
    // to 0.
    EXPECT_EQ(refused.references, 0);
    EXPECT_TRUE(refused.observers.empty());
    EXPECT_EQ(e.getModelSize(count), 0);
    EXPECT_EQ(count, 0u);

    // The same data bound again stays alive (one reference handed over each time).
    FakeModelData data;
    UIComponents::IModelData* models[] = {&data};
    ASSERT_EQ(e.setModel(models, 1), 0);
    // Stands for the second reference handed over. The count goes from 1 to 2, then back to 1 when
    // the first binding is given up; without this line it would end at 0 with the data still
    // bound.
    ++data.references;
    ASSERT_EQ(e.setModel(models, 1), 0);
    EXPECT_EQ(data.references, 1);
    EXPECT_EQ(data.observers.size(), 1u);
    EXPECT_EQ(e.getModelArry(out, 1), 0);
    EXPECT_EQ(out[0], &data);
    EXPECT_EQ(e.state(0), 0);
    // With one entry bound, index 1 is out of range: state gives -1, value an invalid variant and
    // setValue an error.
    EXPECT_EQ(e.state(1), -1);
    EXPECT_FALSE(e.value(1).isValid());
    EXPECT_EQ(e.setValue(KVariant(1), 1), kBadArgument);

    // No entries: the old data is given back and the binding refused.
    EXPECT_EQ(e.setModel(nullptr, 0), kBadArgument);
    EXPECT_EQ(data.references, 0);
    EXPECT_TRUE(data.observers.empty());
    EXPECT_EQ(e.getModelSize(count), 0);
    EXPECT_EQ(count, 0u);
    // Called directly, as data has no observer left to report to. A bound expression without
    // observers would end on kind 1; here the call is refused and e stays usable.
    EXPECT_EQ(e.dataChanged(data, 1), kBadArgument) << "no longer bound";
}

TEST(UIExprBase, BoundValuesThroughTheParameterInterface) {
    // The data outlives the expressions bound to it.
    FakeModelData data, level;
    DefaultExpression e(nullptr);
    unsigned handle = 0;
    EXPECT_EQ(e.getHandle(handle, 0), kBadArgument) << "nothing bound";
    EXPECT_EQ(e.setHandle(1, 0), kBadArgument);
    data.current = KVariant(-5);
    UIComponents::IModelData* models[] = {&data};
    ASSERT_EQ(e.setModel(models, 1), 0);
    // Kind 0 reads the current value, 1 the default, 2 the minimum, 3 the maximum and 4 the
    // nominal value. Negative numbers travel as the same bits in an unsigned handle, so -5 is
    // expected as 4294967291.
    const struct {
        unsigned kind;
        unsigned handle;
    } kReads[] = {{0, (unsigned)-5}, {1, 7}, {2, (unsigned)-100}, {3, 100}, {4, 8}};
    for (const auto& r : kReads) {
        ASSERT_EQ(e.getHandle(handle, r.kind), 0) << r.kind;
        EXPECT_EQ(handle, r.handle) << r.kind;
    }
    EXPECT_EQ(e.getHandle(handle, 5), kUnsupported);
    // The fake stores the value without reporting a change; a report would end e, which has no
    // observers.
    EXPECT_EQ(e.setHandle(42, 0), 0);
    EXPECT_EQ(data.current.toUInt32(), 42u);
    // For kind 3 the handle 0 is not used: the maximum, 100, is what gets written.
    EXPECT_EQ(e.setHandle(0, 3), 0);
    EXPECT_EQ(data.current.toInt32(), 100);
    data.stateValue = 1;  // not writable
    EXPECT_EQ(e.setHandle(1, 0), kBadArgument);
    EXPECT_EQ(data.current.toInt32(), 100);

    // The mixing expressions give their constants for kinds 1 to 4.
    SendLevelExpression send(nullptr);
    UIComponents::IModelData* levels[] = {&level};
    ASSERT_EQ(send.setModel(levels, 1), 0);
    ASSERT_EQ(send.getHandle(handle, 2), 0);
    EXPECT_EQ((int)handle, SendLevelExpression::Minimum);
    ASSERT_EQ(send.setHandle(0, 3), 0);
    // The fake's own maximum is 100, so the 1000 written here can only come from the expression's
    // constants.
    EXPECT_EQ(level.current.toInt32(), 1000);
}

}  // namespace
