// Elements that take one observer, entities that record their
// connections, a view holder that records its requests, and a system set
// up as the console sets it up (shown, its queue on a mutex).
#ifndef UI_HUISYSTEM_SYSTEM_TESTS_SYSTEM_FAKES_H
#define UI_HUISYSTEM_SYSTEM_TESTS_SYSTEM_FAKES_H

#include <string>
#include <vector>

#include "Expression/ExpressionCollection.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "UI/HUISystem/System/HUISystem.h"
#include "UI/HUISystem/System/HUIView.h"

namespace paneltest {

// Has room for one observer: the same one may register again, but a different one gets ERR_FATAL
// while the place is taken. An entity that takes over an element therefore has to wait until the
// previous holder has unregistered. Tests read observer directly to see who holds the element.
struct OneObserverElement : HUISYSTEM::IUnknownElement {
    HUISYSTEM::IHUIElementObserver* observer = nullptr;
    kerr_t queryInterface(const char*, HUISYSTEM::IHUIElement*& out) override {
        // The out pointer is cleared before the failure is returned, so a caller that ignores the
        // result is left with null and not with an old pointer.
        out = nullptr;
        return HUISYSTEM::ERR_FATAL;
    }
    kerr_t registerObserver(HUISYSTEM::IHUIElementObserver& o) override {
        if (observer && observer != &o) return HUISYSTEM::ERR_FATAL;
        observer = &o;
        return 0;
    }
    kerr_t unregisterObserver(HUISYSTEM::IHUIElementObserver& o) override {
        // Only the current holder can let go. A call from another observer, or one made while the
        // element is free, fails and leaves the pointer as it was.
        if (observer != &o) return HUISYSTEM::ERR_FATAL;
        observer = nullptr;
        return 0;
    }
    kerr_t registerSecondObserver(HUISYSTEM::IHUIElementObserver&) override { return 0; }
    kerr_t unregisterSecondObserver(HUISYSTEM::IHUIElementObserver&) override { return 0; }
};

class RecordingEntity : public HUISYSTEM::HUIEntity {
public:
    explicit RecordingEntity(HUISYSTEM::HUIView* view) : HUIEntity(view) {}
    // Leaves the stack before the object dies, so that the stack keeps no pointer to it. The
    // result is dropped because a test may already have taken the entity out or ended its stack.
    ~RecordingEntity() override { (void)unregist(); }
    kerr_t elementsMoved(const std::vector<HUISYSTEM::IUnknownElement*>& e) override {
        // Stores true when the first element handed over is non-null, and false for an empty list
        // or a null first element, so moves reads as a history of gains and losses.
        moves.push_back(!e.empty() && e[0] != nullptr);
        return 0;
    }
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) override {
        changedSlots.push_back(slot);
        return 0;
    }
    // Has the shape of a model-value-changed handler. The answer decides what follows: true ends
    // the change here, false lets it go on to modelValueChanged().
    bool consume(HUISYSTEM::HUIObject&, unsigned int, const ModelFramework::IModelData&) {
        ++offered;
        return consumeAnswer;
    }
    std::vector<bool> moves;
    std::vector<unsigned int> changedSlots;
    int offered = 0;
    bool consumeAnswer = true;
};

// A view with no behaviour of its own; made alone it brings its own info.
struct PlainViewInfo {
    HUISYSTEM::ViewInfo plainInfo{"plain"};
};
// PlainViewInfo has to stay the first base: bases are built in the order listed, and HUIView is
// given a reference to plainInfo, which must exist by then.
class PlainView : private PlainViewInfo, public HUISYSTEM::HUIView {
public:
    explicit PlainView(HUISYSTEM::HUIObject* parent) : HUIView(plainInfo, parent) {}
    PlainView(HUISYSTEM::ViewInfo& info, HUISYSTEM::HUIObject* parent) : HUIView(info, parent) {}
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool&) override { return 0; }
};

class RecordingHolder : public HUISYSTEM::ViewHolder {
public:
    RecordingHolder(const char* name, std::vector<std::string>& log) : ViewHolder(name, true), m_Log(log) {}
    HUISYSTEM::HUIView* createInstance(HUISYSTEM::HUIObject* parent) override {
        return new PlainView(viewInfo(), parent);
    }
    kerr_t refreshView(const HUISYSTEM::HUIOptions& options) override {
        // A refresh with n = 3 on holder "Page" logs "Page refresh 3"; without the option it logs
        // -1. The entry is written before the base class runs, so it appears even when the refresh
        // itself fails.
        auto it = options.find(HUISYSTEM::HUIString("n"));
        m_Log.push_back(std::string(name().c_str()) + " refresh " +
                        std::to_string(it == options.end() ? -1 : it->second.toInt32()));
        return ViewHolder::refreshView(options);
    }
    bool canClose() const override { return !refuseClose; }
    bool refuseClose = false;

private:
    std::vector<std::string>& m_Log;
};

// A parameter that only holds a value.
struct FixedValue : ModelFramework::IModelData {
    explicit FixedValue(const KVariant& v) : current(v) {}
    unsigned int state() const override { return ModelFramework::STATE_PARAMETER; }
    bool isUserLevelPermitted(unsigned char) const override { return true; }
    unsigned int valueType(unsigned int* = nullptr) const override { return 0; }
    const char* address(unsigned int* = nullptr) const override { return "/Fixed"; }
    unsigned int addressSize(unsigned int* = nullptr) const override { return 7; }
    kerr_t chVector(std::vector<unsigned int>&) const override { return 0; }
    // Stores the value as given, without holding it to the 0 to 100 that the minimum and maximum
    // report, and ignores the tag.
    kerr_t setValue(const KVariant& v, unsigned char) override {
        current = v;
        return 0;
    }
    KVariant value(bool = false, unsigned char* tag = nullptr, unsigned int* = nullptr) const override {
        if (tag) *tag = 0;
        return current;
    }
    KVariant defaultValue(unsigned int* = nullptr) const override { return KVariant(0); }
    KVariant nominalValue(unsigned int* = nullptr) const override { return KVariant(0); }
    KVariant minimumValue(unsigned int* = nullptr) const override { return KVariant(0); }
    KVariant maximumValue(unsigned int* = nullptr) const override { return KVariant(100); }
    unsigned int scalingValue(unsigned int* = nullptr) const override { return 1; }
    KVariant stepValue(unsigned int* = nullptr) const override { return KVariant(1); }
    unsigned int kind(unsigned int* = nullptr) const override { return 0; }
    kerr_t registerObserver(ModelFramework::IModelDataObserver&) override { return 0; }
    kerr_t unregisterObserver(ModelFramework::IModelDataObserver&) override { return 0; }
    kerr_t release() override { return 0; }
    kerr_t lock() override { return 0; }
    kerr_t unlock() override { return 0; }
    KVariant current;
};

struct WakeCounter : HUISYSTEM::IHUIEventObserver {
    int wakes = 0;
    void onSentHUIEvent() override { ++wakes; }
};

class TestSystem : public HUISYSTEM::HUISystem {
public:
    kerr_t addHolder(HUISYSTEM::ViewHolder* holder) {
        // A holder already registered under this name is deleted first, so pointers to it are dead
        // after this call. The new holder must be another object, made with new.
        delete viewRegistry()[holder->name()];
        viewRegistry()[holder->name()] = holder;
        // Initialising gives the holder its link to the system, without which it can't make or
        // open a view.
        return holder->initialize(*this);
    }
};

}  // namespace paneltest

#endif
