// The system-message bar: its place and slide in "LayerSysMessage", the
// reversal in mid-flight, what it draws for a pending warning, and the touch
// that cancels it.
#include <cmath>

#include <QMouseEvent>
#include <QSignalSpy>

#include "OrvaneGUI/View_SystemMessage.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "WMSG/WarningManager.h"
#include "gui_root_fixture.h"

using guiroot::GUIRootTest;
using ORVANE::View_SystemMessage;

namespace {

class SystemMessageTest : public GUIRootTest {
protected:
    void SetUp() override {
        GUIRootTest::SetUp();
        if (HasFatalFailure()) return;
        holder.reset(new UIWidgets::DefaultViewHolder<View_SystemMessage>(nullptr, "LayerSysMessage",
                                                                         "View_SystemMessage", true));
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        console->window().show();
        ASSERT_EQ(root->openView("View_SystemMessage", UIWidgets::ViewOptions()), 0);
        bar = static_cast<View_SystemMessage*>(holder->instance());
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        (void)root->finalize();
        holder.reset();
        GUIRootTest::TearDown();
    }
    bool settledAt(int y) {
        return rig::pumpUntil(
            [&] {
                return bar->pos().y() == y && bar->positionAnimation().state() == QAbstractAnimation::Stopped;
            },
            5000);
    }
    void raise(const char* id) {
        ASSERT_EQ(WMSG::requestWarningMessage(id), 0);
        ASSERT_EQ(root->updateWarningMessage(), 0);
    }

    std::unique_ptr<UIWidgets::DefaultViewHolder<View_SystemMessage>> holder;
    View_SystemMessage* bar = nullptr;
};

}  // namespace

TEST_F(SystemMessageTest, SlidesInOnANoticeAndOutWhenNothingIsLeft) {
    EXPECT_EQ(bar->size(), QSize(764, 53));
    EXPECT_EQ(bar->pos(), QPoint(18, 479));
    EXPECT_EQ(bar->opacity(), 0.0);

    raise("WMID_OPERATION_FAILED");
    EXPECT_EQ(bar->positionAnimation().state(), QAbstractAnimation::Running);
    ASSERT_TRUE(settledAt(427));
    EXPECT_EQ(bar->pos().x(), 18);
    EXPECT_EQ(bar->opacity(), 1.0);
    (void)rig::grabWidget(console->mainWidget(), rig::outputDir(), "system_message_in");

    // A second notice while fully in changes nothing.
    bar->notifiedMessage();
    EXPECT_EQ(bar->positionAnimation().state(), QAbstractAnimation::Stopped);

    ASSERT_EQ(WMSG::WarningManager::getInstance()->cancelPriorMessage(), 0);
    ASSERT_EQ(root->updateWarningMessage(), 0);
    ASSERT_TRUE(settledAt(479));
    EXPECT_EQ(bar->opacity(), 0.0);
    // Already out: nothing restarts.
    bar->closeMessage();
    EXPECT_EQ(bar->positionAnimation().state(), QAbstractAnimation::Stopped);
}

TEST_F(SystemMessageTest, ANoticeDuringTheSlideOutTurnsItAroundInPlace) {
    bar->notifiedMessage();
    ASSERT_TRUE(settledAt(427));
    bar->closeMessage();
    ASSERT_EQ(bar->positionAnimation().state(), QAbstractAnimation::Running);
    // Part way out, put there: a wait for real time to bring it there could
    // find it at its end on a slow machine. Nothing runs before the notice.
    bar->positionAnimation().setCurrentTime(View_SystemMessage::kAnimationMs / 2);
    const int turnedAt = bar->pos().y();
    ASSERT_GT(turnedAt, 427);
    ASSERT_LT(turnedAt, 479);
    bar->notifiedMessage();
    EXPECT_EQ(bar->positionAnimation().direction(), QAbstractAnimation::Forward);
    int lowest = turnedAt;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            lowest = std::max(lowest, bar->pos().y());
            return bar->positionAnimation().state() == QAbstractAnimation::Stopped;
        },
        5000));
    EXPECT_EQ(bar->pos().y(), 427);
    // It never went down further than a frame's worth from where it turned.
    EXPECT_LE(lowest, turnedAt + 8);
}

TEST_F(SystemMessageTest, DrawsTheLevelIconAndTheTextAndATouchCancelsIt) {
    raise("WMID_OPERATION_FAILED");  // level 3: display type 1
    ASSERT_TRUE(settledAt(427));
    rig::DrawRecorder recorder(QSize(764, 53));
    bar->render(&recorder);
    bool icon = false;
    bool text = false;
    for (const rig::DrawCall& c : recorder.calls) {
        if (c.kind == rig::DrawCall::Pixmap && !c.rects.empty() && c.rects[0].size() == QSizeF(30, 30)) {
            icon = true;
            EXPECT_EQ(c.rects[0].topLeft(), QPointF(17, 10));
        }
        if (c.kind == rig::DrawCall::Text && c.text == "Operation Failed!") {
            text = true;
            EXPECT_EQ(c.pen.color(), QColor("#dddddd"));
            ASSERT_FALSE(c.points.empty());
            EXPECT_GE(c.points[0].x(), 57);
            EXPECT_LT(c.points[0].x(), 60);
        }
    }
    EXPECT_TRUE(icon);
    EXPECT_TRUE(text);
    const QImage image = rig::grabWidget(*bar, rig::outputDir(), "system_message_warning");
    // The warning icon's colour inside its place.
    EXPECT_EQ(image.pixelColor(17 + 15, 10 + 15), QColor("#e0a000"));
    EXPECT_STREQ(bar->messageText(), "Operation Failed!");
    EXPECT_EQ(bar->messageLevel(), 3u);

    // A later raise replaces the shown one; a touch cancels it.
    QMouseEvent press(QEvent::MouseButtonRelease, QPointF(100, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    char id[40];
    EXPECT_LT(WMSG::WarningManager::getInstance()->getPriorMessageId(id, sizeof id), 0);
    // The bar waits for the root's word.
    EXPECT_EQ(bar->pos().y(), 427);
}

// The warnings the console sends when it turns an editor's memories down
// are drawn whole, in one line inside the bar.
TEST_F(SystemMessageTest, TheConsolesRefusalsAreDrawnWhole) {
    struct Refusal {
        const char* text;
        const char* picture;
    };
    for (const Refusal& r : {Refusal{"Sync Error! [Console memories changed. Connect again]", "console_changed"},
                             Refusal{"Sync Error! [Last link's end counted late. Connect again]", "link_end_late"}}) {
        const char* text = r.text;
        SCOPED_TRACE(text);
        ASSERT_EQ(WMSG::requestWarningString("WMID_SYNC_ERROR", text), 0);
        ASSERT_EQ(root->updateWarningMessage(), 0);
        ASSERT_TRUE(settledAt(427));
        rig::DrawRecorder recorder(QSize(764, 53));
        bar->render(&recorder);
        bool drawn = false;
        for (const rig::DrawCall& c : recorder.calls) {
            if (c.kind != rig::DrawCall::Text || c.text != text) continue;
            drawn = true;
            ASSERT_FALSE(c.points.empty());
            const double right = c.points[0].x() + QFontMetricsF(c.font).horizontalAdvance(c.text);
            EXPECT_LE(right, 764 - 8) << "the text runs out of the bar";
        }
        EXPECT_TRUE(drawn);
        (void)rig::grabWidget(*bar, rig::outputDir(), QStringLiteral("system_message_") + QLatin1String(r.picture));
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        ASSERT_EQ(root->updateWarningMessage(), 0);
    }
}

// In the editor a click on the bar while it tells a notice reaches the key
// under it (a store or recall right after going online); a warning still
// takes the touch that cancels it.
TEST_F(SystemMessageTest, ANoticeInTheEditorLetsTheClickThrough) {
    bar->setNoticesPassClicks(true);
    QWidget key(bar->parentWidget());
    key.setGeometry(bar->x() + 100, 427, 120, 53);
    key.show();
    bar->raise();
    raise("WMID_EDITOR_CONNECTED");  // level 1: a notice
    ASSERT_TRUE(settledAt(427));
    (void)rig::grabWidget(*bar, rig::outputDir(), "system_message_notice");
    const QPoint onKey = key.geometry().center();
    EXPECT_EQ(bar->parentWidget()->childAt(onKey), &key);

    ASSERT_EQ(WMSG::WarningManager::getInstance()->cancelPriorMessage(), 0);
    raise("WMID_OPERATION_FAILED");  // level 3: a warning
    (void)rig::grabWidget(*bar, rig::outputDir(), "system_message_warning_over_key");
    EXPECT_EQ(bar->parentWidget()->childAt(onKey), bar);
}

TEST_F(SystemMessageTest, OpacityChangesOnlyOnADifferentValue) {
    QSignalSpy changed(bar, &View_SystemMessage::opacityChanged);
    bar->setOpacity(0.0);
    EXPECT_EQ(changed.count(), 0);
    bar->setOpacity(0.5);
    EXPECT_EQ(changed.count(), 1);
    bar->setOpacity(std::nan(""));
    bar->setOpacity(std::nan(""));
    EXPECT_EQ(changed.count(), 3);
}

TEST(SystemMessageText, CutsToAtMost127BytesAndNeverInsideACharacter) {
    struct Case {
        std::string text;
        size_t kept;
    } cases[] = {
        {std::string(200, 'a'), 127},
        {std::string(127, 'a'), 127},
        {std::string(126, 'a') + "\xc3\xa9", 126},           // a 2-byte character across the cut
        {std::string(125, 'a') + "\xe2\x82\xac", 125},       // 3 bytes
        {std::string(125, 'a') + "\xc3\xa9" + "b", 127},     // ends exactly before the cut
        {"SCENE #12 Recalled", 18},
        {"", 0},
    };
    for (const Case& c : cases) {
        char out[128];
        memset(out, 'x', sizeof out);
        EXPECT_EQ(View_SystemMessage::copyUtf8Prefix(out, sizeof out, c.text.c_str()), c.kept) << c.text.size();
        EXPECT_EQ(std::string(out), c.text.substr(0, c.kept));
    }
}
