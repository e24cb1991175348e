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

struct OneObserverElement : HUISYSTEM::IUnknownElement {
    HUISYSTEM::IHUIElementObserver* observer = nullptr;
    kerr_t queryInterface(const char*, HUISYSTEM::IHUIElement*& out) override {
        out = nullptr;
        return HUISYSTEM::ERR_FATAL;
    }
    kerr_t registerObserver(HUISYSTEM::IHUIElementObserver& o) override {
        if (observer && observer != &o) return HUISYSTEM::ERR_FATAL;
        observer = &o;
        return 0;
    }
    kerr_t unregisterObserver(HUISYSTEM::IHUIElementObserver& o) override {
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
    ~RecordingEntity() override { (void)unregist(); }
    kerr_t elementsMoved(const std::vector<HUISYSTEM::IUnknownElement*>& e) override {
        moves.push_back(!e.empty() && e[0] != nullptr);
        return 0;
    }
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) override {
        changedSlots.push_back(slot);
        return 0;
    }
    bool consume(HUISYSTEM::HUIObject&, unsigned int, const ModelFramework::IModelData&) {
        ++offered;
        return consumeAnswer;
    }
    std::vector<bool> moves;
    std::vector<unsigned int> changedSlots;
    int offered = 0;
    bool consumeAnswer = true;
};

class RecordingHolder : public HUISYSTEM::ViewHolder {
public:
    RecordingHolder(const char* name, std::vector<std::string>& log) : ViewHolder(name, true), m_Log(log) {}
    HUISYSTEM::HUIView* createInstance(HUISYSTEM::HUIObject* parent) override {
        return new HUISYSTEM::HUIView(parent);
    }
    kerr_t refreshView(const HUISYSTEM::HUIOptions& options) override {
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

struct WakeCounter : HUISYSTEM::IHUIEventObserver {
    int wakes = 0;
    void onSentHUIEvent() override { ++wakes; }
};

class TestSystem : public HUISYSTEM::HUISystem {
public:
    kerr_t addHolder(HUISYSTEM::ViewHolder* holder) {
        delete viewRegistry()[holder->name()];
        viewRegistry()[holder->name()] = holder;
        return holder->initialize(*this);
    }
};

}  // namespace paneltest

#endif
