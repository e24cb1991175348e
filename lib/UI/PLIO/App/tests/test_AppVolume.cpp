// The volume application: knob records, their delivery to the elements
// (also in supervisor mode, after the diagnostics observer) and the last
// value of each knob.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/PLIO/App/AppVolume.h"
#include "UI/PLIO/tests/plio_test_apps.h"

using PLIO::AppVolume;

namespace {

struct KnobLog : HUISYSTEM::IHUIElementObserver {
    std::vector<int> seen;
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& e) override {
        seen.push_back(static_cast<HUISYSTEM::AppVolumeElement&>(static_cast<HUISYSTEM::IUnknownElement&>(e)).value());
        return 0;
    }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }
};

struct KnobDiag : PLIO::IAppVolumeDiagnosticsObserver {
    std::vector<std::string> seen;
    void onVolumeChanged(unsigned long long v, unsigned long long index, unsigned char data) override {
        seen.push_back(std::to_string(v) + " " + std::to_string(index) + " " + std::to_string(data));
    }
};

class AppVolumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.initialize(&updater, nullptr));
        for (unsigned long i = 0; i < 3; ++i) {
            HUISYSTEM::AppVolumeElement* e = app.getElement(i);
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(e->registerObserver(logs[i]), 0);
        }
    }
    void receive(const std::vector<unsigned char>& payload) {
        unsigned long length = 0;
        unsigned char status = 0;
        unsigned char out[16];
        (void)app.event(out, sizeof out, length, payload.data(), payload.size(), status);
        EXPECT_EQ(length, 0u) << "it never sends";
        EXPECT_EQ(status, 0);
    }
    void deliver() { (void)app.notifyUpdateElement(); }

    AppVolume app{3};
    pliotest::CountingUpdater updater;
    KnobLog logs[3];
};

}  // namespace

TEST_F(AppVolumeTest, AKnobValueIsDeliveredOnceAndKept) {
    receive({0x10, 0x02, 0x7F});
    EXPECT_EQ(app.volume(2), 127);
    deliver();
    deliver();
    EXPECT_EQ(logs[2].seen, std::vector<int>{127});
    EXPECT_EQ(app.volume(2), 127);
    EXPECT_EQ(app.volume(200), 0);
}

TEST_F(AppVolumeTest, RecordsOutOfRangeOrIncompleteChangeNothingButAskForAnUpdate) {
    const struct {
        std::vector<unsigned char> payload;
        int requests;
    } cases[] = {{{0x10, 0x05, 0x10}, 1}, {{0x10, 0x01}, 1}, {{0x11, 0x01, 0x10}, 0}};
    for (const auto& c : cases) {
        const int before = updater.element;
        receive(c.payload);
        EXPECT_EQ(updater.element - before, c.requests);
        deliver();
        for (const KnobLog& l : logs) EXPECT_TRUE(l.seen.empty());
    }
    EXPECT_EQ(app.volume(1), 0);
}

TEST_F(AppVolumeTest, TheLastOfSeveralValuesGoesOnce) {
    receive({0x10, 0x01, 0x20, 0x01, 0x30, 0x02});
    deliver();
    EXPECT_EQ(logs[1].seen, std::vector<int>{0x30});
    EXPECT_TRUE(logs[2].seen.empty()) << "the trailing byte is no record";
}

TEST_F(AppVolumeTest, SupervisorModeTellsTheObserverAndTheElement) {
    KnobDiag diag;
    ASSERT_TRUE(app.setObserver(&diag, 9));
    ASSERT_EQ(app.setSupervisorMode(true), 1);
    receive({0x10, 0x00, 0x05});
    deliver();
    EXPECT_EQ(diag.seen, std::vector<std::string>{"9 0 5"});
    EXPECT_EQ(logs[0].seen, std::vector<int>{5});
}

TEST(AppVolume, ElementsByIndex) {
    AppVolume app(2);
    HUISYSTEM::AppVolumeElement* first = app.getElement(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(app.getElement(1), first);
    EXPECT_EQ(app.getElement(2), nullptr);
    unsigned long length = 0;
    unsigned char status = 0;
    const unsigned char payload[] = {0x10, 0x00, 0x44};
    (void)app.event(nullptr, 0, length, payload, sizeof payload, status);
    (void)app.getElement(0);
    (void)app.notifyUpdateElement();
    EXPECT_EQ(app.volume(0), 0) << "creating the element clears its record";
}

// A knob turned just before a reset of the application (its version from
// the sub-CPU) still reaches its element.
TEST_F(AppVolumeTest, AKnobTurnedAsTheApplicationIsResetStillReachesItsElement) {
    receive({0x10, 0x01, 0x40});
    ASSERT_EQ(app.reset(), 0);
    deliver();
    EXPECT_EQ(logs[1].seen, std::vector<int>{0x40});
}
