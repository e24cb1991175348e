// A model data for the expressions' tests: a settable state, one value with
// its attributes, counted references and observers, and a way to report a
// change to whoever observes it.
#ifndef V2ISERVER_UIEXPRESSIONS_TESTS_FAKE_MODEL_DATA_H
#define V2ISERVER_UIEXPRESSIONS_TESTS_FAKE_MODEL_DATA_H

#include <algorithm>
#include <vector>

#include "V2IServer/UIExpressions/UIExpressionInterfaces.h"

namespace uiexprtest {

class FakeModelData : public UIComponents::IModelData {
public:
    int32_t state() const override { return stateValue; }
    int valueType(unsigned) const override { return current.getType(); }
    kerr_t reserved0() override { return 0; }
    kerr_t reserved1() override { return 0; }
    kerr_t setValue(const KVariant& v) override {
        current = v;
        ++writes;
        return 0;
    }
    const KVariant& value(unsigned, unsigned) const override { return current; }
    const KVariant& defaultValue(unsigned) const override { return defaultV; }
    const KVariant& nominalValue(unsigned) const override { return nominal; }
    const KVariant& minimumValue(unsigned) const override { return minimum; }
    const KVariant& maximumValue(unsigned) const override { return maximum; }
    kerr_t registerObserver(UIComponents::IModelDataObserver& o) override {
        observers.push_back(&o);
        return 0;
    }
    kerr_t unregisterObserver(UIComponents::IModelDataObserver& o) override {
        auto it = std::find(observers.begin(), observers.end(), &o);
        if (it == observers.end()) return (kerr_t)0x80000002;
        observers.erase(it);
        return 0;
    }
    kerr_t release() override {
        --references;
        return 0;
    }
    // What the data tells its observers (a copy: one may go away meanwhile).
    void report(unsigned kind) {
        const std::vector<UIComponents::IModelDataObserver*> now = observers;
        for (auto* o : now) (void)o->dataChanged(*this, kind);
    }

    int32_t stateValue = 0;
    int references = 1;  // the one handed to the expression
    int writes = 0;
    KVariant current = KVariant(0);
    KVariant defaultV = KVariant(7);
    KVariant nominal = KVariant(8);
    KVariant minimum = KVariant(-100);
    KVariant maximum = KVariant(100);
    std::vector<UIComponents::IModelDataObserver*> observers;
};

}  // namespace uiexprtest

#endif
