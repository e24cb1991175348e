// The switch application: parsing key records, the queue of changes and
// its delivery to the keys' elements or to a diagnostics observer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/PLIO/App/AppSwitch.h"
#include "UI/PLIO/tests/plio_test_apps.h"
#include "UI/PLIO/tests/plio_test_util.h"

using PLIO::AppSwitch;

namespace {

struct KeyLog : HUISYSTEM::IHUIElementObserver {
    std::vector<std::string> seen;
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& e) override {
        const bool on = static_cast<HUISYSTEM::ISwitchElement&>(e).isConducted(nullptr);
        seen.push_back(on ? "on" : "off");
        return 0;
    }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override {
        seen.push_back("log");
        return 0;
    }
};

struct DiagLog : PLIO::IAppSwitchDiagnosticsObserver {
    std::vector<std::string> seen;
    void onSwitchOn(unsigned long long v, unsigned char id) override {
        seen.push_back("on " + std::to_string(v) + " " + std::to_string(id));
    }
    void onSwitchOff(unsigned long long v, unsigned char id) override {
        seen.push_back("off " + std::to_string(v) + " " + std::to_string(id));
    }
};

void receive(AppSwitch& app, const std::vector<unsigned char>& payload) {
    unsigned long length = 0;
    unsigned char status = 0;
    ASSERT_EQ(app.event(nullptr, 0, length, payload.data(), payload.size(), status), 0);
    EXPECT_EQ(length, 0u) << "the switch application sends nothing";
}

}  // namespace

TEST(AppSwitch, ParsesRecordsOfRegisteredKeysAndAsksForAnElementUpdate) {
    AppSwitch app(4);
    pliotest::CountingUpdater updater;
    ASSERT_TRUE(app.initialize(&updater, nullptr));
    ASSERT_NE(app.getElement(7), nullptr);
    ASSERT_NE(app.getElement(5), nullptr);

    receive(app, {0x10, 0x05, 0x01, 0x07});
    ASSERT_EQ(app.cueCount(), 1u) << "the trailing single byte is no record";
    EXPECT_EQ(app.cue(0).target->id, 5);
    EXPECT_TRUE(app.cue(0).on);
    EXPECT_EQ(updater.element, 1);
    ASSERT_TRUE(app.notifyUpdateElement());

    receive(app, {0x10});
    EXPECT_EQ(app.cueCount(), 0u);
    EXPECT_EQ(updater.element, 2) << "a bare command still asks";
    ASSERT_TRUE(app.notifyUpdateElement());
    receive(app, {0x11, 0x05, 0x01});
    receive(app, {});
    EXPECT_EQ(updater.element, 2) << "other commands are ignored";
    receive(app, {0x10, 0x09, 0x01, 0x05, 0x00});
    EXPECT_EQ(app.cueCount(), 1u) << "an unknown key is skipped";
}

// The sub-CPU's version of an application resets it (and so do a start and
// the end of supervisor mode); a key pressed just before still reaches its
// element, at the next delivery.
TEST(AppSwitch, AKeyPressedAsTheApplicationIsResetStillReachesItsElement) {
    AppSwitch app(2);
    pliotest::CountingUpdater updater;
    ASSERT_TRUE(app.initialize(&updater, nullptr));
    HUISYSTEM::AppSwitchElement* key = app.getElement(5);
    ASSERT_NE(key, nullptr);
    KeyLog log;
    ASSERT_EQ(key->registerObserver(log), 0);
    for (const bool byEvent : {false, true}) {
        SCOPED_TRACE(byEvent ? "the reset before the next record" : "a reset of the stack");
        log.seen.clear();
        receive(app, {0x10, 0x05, byEvent ? (unsigned char)0x00 : (unsigned char)0x01});
        if (byEvent) {
            // Leaving supervisor mode resets at the next exchange, which
            // brings nothing for this key.
            ASSERT_EQ(app.setSupervisorMode(true), 1);
            ASSERT_EQ(app.setSupervisorMode(false), 0);
            receive(app, {0x11});
        } else {
            ASSERT_EQ(app.reset(), 0);
        }
        ASSERT_TRUE(app.notifyUpdateElement());
        ASSERT_FALSE(log.seen.empty());
        EXPECT_EQ(log.seen.back(), byEvent ? "off" : "on");
    }
}

TEST(AppSwitch, SlotsServeEachKeyOnce) {
    AppSwitch app(2);
    EXPECT_EQ(app.getElement(0xFF), nullptr);
    EXPECT_NE(app.getElement(3), nullptr);
    EXPECT_EQ(app.getElement(3), nullptr);
    EXPECT_NE(app.getElement(1), nullptr);
    EXPECT_EQ(app.getElement(2), nullptr) << "no free slot";
    AppSwitch none(0);
    EXPECT_EQ(none.getElement(0), nullptr);
}

TEST(AppSwitch, DeliversInOrderToElementsOrToTheDiagnosticsObserver) {
    AppSwitch app(2);
    HUISYSTEM::AppSwitchElement* key = app.getElement(5);
    ASSERT_NE(key, nullptr);
    KeyLog entity;
    ASSERT_EQ(key->registerObserver(entity), 0);
    receive(app, {0x10, 0x05, 0x01, 0x05, 0x00});
    ASSERT_TRUE(app.eventUpdateElement());
    EXPECT_EQ(entity.seen, (std::vector<std::string>{"log", "on", "off"}));
    EXPECT_EQ(app.cueCount(), 0u);

    DiagLog diag;
    ASSERT_EQ(app.setSupervisorMode(true), 1);
    receive(app, {0x10, 0x05, 0x01});
    ASSERT_TRUE(app.notifyUpdateElement());
    EXPECT_EQ(app.cueCount(), 0u) << "no observer: discarded";
    ASSERT_TRUE(app.setObserver(&diag, 42));
    receive(app, {0x10, 0x05, 0x01, 0x05, 0x00});
    ASSERT_TRUE(app.notifyUpdateElement());
    EXPECT_EQ(diag.seen, (std::vector<std::string>{"on 42 5", "off 42 5"}));
    EXPECT_EQ(entity.seen.size(), 4u) << "only the press log reached the entity";
}

TEST(AppSwitch, AFullQueueKeepsEveryKeysLastState) {
    pliotest::PlioLogCapture log;
    AppSwitch app(40);
    std::vector<HUISYSTEM::AppSwitchElement*> keys;
    for (unsigned char id = 0; id < 40; ++id) keys.push_back(app.getElement(id));
    std::vector<unsigned char> payload = {0x10};
    for (unsigned char id = 0; id < 31; ++id) payload.insert(payload.end(), {id, 0x01});
    payload.insert(payload.end(), {0x00, 0x00});  // key 0 released: 32 cues
    payload.insert(payload.end(), {0x01, 0x00});  // key 1 released: merged into its cue
    payload.insert(payload.end(), {0x27, 0x01});  // key 39 pressed: key 0's press makes room
    receive(app, payload);
    EXPECT_EQ(app.cueCount(), 32u);
    ASSERT_TRUE(app.eventUpdateElement());
    EXPECT_FALSE(keys[0]->isConducted(nullptr));
    EXPECT_FALSE(keys[1]->isConducted(nullptr)) << "the release was not lost";
    EXPECT_TRUE(keys[2]->isConducted(nullptr));
    EXPECT_TRUE(keys[39]->isConducted(nullptr));
    int warnings = 0;
    for (const std::string& line : log.lines()) warnings += line.find("queue full") != std::string::npos;
    EXPECT_EQ(warnings, 2);
}
