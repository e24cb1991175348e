// The touch-panel application: event records decoded into the slots of the
// served touch ids and forwarded as touch points to the object named
// "GUISystem", which here collects the posted touch-panel events.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <vector>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/PLIO/AppTouchPanel/AppTouchPanel.h"
#include "oswrap/oswrap.h"

using PLIO::AppTouchPanel;
using UIWidgets::HUITouchPoint;

namespace {

QCoreApplication& touchPanelApp() {
    static int argc = 1;
    static char name[] = "plio_touchpanel_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

class GuiRoot : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() != UIWidgets::HUITouchPanelEvent::PATouchPanel) return QObject::event(e);
        posted.push_back(static_cast<UIWidgets::HUITouchPanelEvent*>(e)->points());
        return true;
    }
    std::vector<UIWidgets::HUITouchPointMap> posted;
};

class AppTouchPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)oswrap_init();
        oswrap_test_Freeze1ms(1);
        root.setObjectName("GUISystem");
        root.setParent(&touchPanelApp());
    }
    void TearDown() override {
        root.setParent(nullptr);
        oswrap_test_Freeze1ms(0);
    }
    void receive(AppTouchPanel& app, const std::vector<unsigned char>& payload) {
        unsigned long length = 0;
        unsigned char status = 0;
        unsigned char out[16];
        (void)app.event(out, sizeof out, length, payload.data(), payload.size(), status);
        EXPECT_EQ(length, 0u);
        EXPECT_EQ(status, 0);
    }
    GuiRoot root;
};

const std::vector<unsigned char> kTouchId3 = {0x10, 0x13, 0x80, 0x04, 0x00, 0x40, 0x00, 0x00, 0x01, 0x00};

}  // namespace

TEST_F(AppTouchPanelTest, ARecordIsStoredAndPostedAsOnePoint) {
    AppTouchPanel app(4);
    ASSERT_NE(app.getElement(3), nullptr);
    receive(app, kTouchId3);
    const AppTouchPanel::TouchEvent* e = app.touchEvent(3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, 1);
    EXPECT_EQ(e->status, 0);
    EXPECT_EQ(e->x, 0x800);
    EXPECT_EQ(e->y, 0x400);
    EXPECT_EQ(e->z, 0x40);
    EXPECT_EQ(e->time, 256u);
    ASSERT_EQ(root.posted.size(), 1u);
    ASSERT_EQ(root.posted[0].size(), 1);
    const HUITouchPoint& p = root.posted[0].first();
    EXPECT_EQ(p.id(), 3);
    EXPECT_EQ(p.status(), HUITouchPoint::Status1);
    EXPECT_NEAR(p.x(), 2048.0 / 4095.0, 1e-9);
    EXPECT_EQ(p.value(), 256u);
}

TEST_F(AppTouchPanelTest, KindsMapToStatusesAndKindThreeIsOnlyStored) {
    const struct {
        unsigned char first;
        int posted;
        HUITouchPoint::TouchStatus status;
    } cases[] = {{0x03, 1, HUITouchPoint::Released}, {0x23, 1, HUITouchPoint::Status2}, {0x33, 0, HUITouchPoint::Released}};
    for (const auto& c : cases) {
        AppTouchPanel app(4);
        ASSERT_NE(app.getElement(3), nullptr);
        root.posted.clear();
        std::vector<unsigned char> payload = kTouchId3;
        payload[1] = c.first;
        receive(app, payload);
        EXPECT_EQ(app.touchEvent(3)->kind, (c.first >> 4) & 3) << (int)c.first;
        ASSERT_EQ((int)root.posted.size(), c.posted) << (int)c.first;
        if (c.posted) EXPECT_EQ(root.posted[0].first().status(), c.status) << (int)c.first;
    }
}

TEST_F(AppTouchPanelTest, IncompleteRecordsUnservedIdsAndOtherCommandsReachNothing) {
    AppTouchPanel app(4);
    ASSERT_NE(app.getElement(3), nullptr);
    std::vector<unsigned char> twoRecords = kTouchId3;
    twoRecords.insert(twoRecords.end(), {0x11, 0x10, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00});  // 8 bytes only
    ASSERT_EQ(twoRecords.size(), 18u);
    receive(app, twoRecords);
    ASSERT_EQ(root.posted.size(), 1u);
    EXPECT_EQ(root.posted[0].size(), 1) << "the incomplete second record is dropped";

    // A fresh application each: a held point is posted again by every send.
    AppTouchPanel otherCommand(4), unserved(4);
    ASSERT_NE(otherCommand.getElement(3), nullptr);
    ASSERT_NE(unserved.getElement(3), nullptr);
    root.posted.clear();
    std::vector<unsigned char> other = kTouchId3;
    other[0] = 0x11;
    receive(otherCommand, other);
    EXPECT_EQ(otherCommand.touchEvent(3)->status, 0xFF) << "nothing stored";
    other = kTouchId3;
    other[1] = 0x12;  // id 2: no slot
    receive(unserved, other);
    EXPECT_TRUE(root.posted.empty());
    EXPECT_EQ(unserved.touchEvent(2), nullptr);
}

TEST_F(AppTouchPanelTest, TheSenderTakesTheApplicationsCount) {
    // A sender bound at construction would keep touch ids 0 to 3.
    AppTouchPanel app(8);
    ASSERT_NE(app.getElement(6), nullptr);
    std::vector<unsigned char> payload = kTouchId3;
    payload[1] = 0x16;
    receive(app, payload);
    ASSERT_EQ(root.posted.size(), 1u);
    EXPECT_EQ(root.posted[0].first().id(), 6);
}

TEST_F(AppTouchPanelTest, ElementsByIdAndSettingsWithoutEffect) {
    AppTouchPanel app(2);
    HUISYSTEM::AppTouchPanelElement* three = app.getElement(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(app.getElement(3), three);
    EXPECT_EQ(app.getElement(16), nullptr);
    ASSERT_NE(app.getElement(0), nullptr);
    EXPECT_EQ(app.getElement(1), nullptr) << "no free slot";
    EXPECT_FALSE(app.setTouchSensitivity(0, 3));
    EXPECT_EQ(app.getTouchSensitivity(0), 0);
    unsigned long x = 7, y = 7;
    EXPECT_FALSE(app.getTouchPanelCordinate(0, &x, &y));
    EXPECT_EQ(x, 7u);
}
