// The selected-channel container, its navigation strip and the placeholder
// page inside the console GUI root, over the overview's fixture (installed
// descriptors, product type 6, copy buffer, rights double), with recording
// views for what the container opens by name (the knob tip in "LayerHelp",
// the editor's menu bar in "LayerEditorMenu", a context menu) and the
// options of every open request.
#ifndef ORVANEGUI_TESTS_SELCH_FIXTURE_H
#define ORVANEGUI_TESTS_SELCH_FIXTURE_H

#include <QList>
#include <QPair>

#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleAbstract.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "UI/GUISystem/gui_Events.h"
#include "overview_fixture.h"

namespace selchtest {

using namespace overviewtest;
using ORVANE::View_SelChNavigation;
using ORVANE::View_SelChView;

// The options of every open request that reaches the GUI root.
class OpenOptionsRecorder : public QObject {
public:
    explicit OpenOptionsRecorder(QObject& target) { target.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == UIWidgets::GUIOpenViewEvent::EventTypeOpenView) {
            auto* o = static_cast<UIWidgets::GUIOpenViewEvent*>(e);
            opens << qMakePair(o->viewName(), o->options());
        }
        return false;
    }
    // The options of the last open of view; empty when none.
    UIWidgets::ViewOptions last(const QString& view) const {
        for (int i = opens.size() - 1; i >= 0; --i)
            if (opens[i].first == view) return opens[i].second;
        return UIWidgets::ViewOptions();
    }
    int count(const QString& view) const {
        int n = 0;
        for (const auto& o : opens) n += o.first == view ? 1 : 0;
        return n;
    }
    QList<QPair<QString, UIWidgets::ViewOptions>> opens;
};

// Counts the panel key events that reach a widget.
class KeyCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == UIWidgets::HUIButtonEvent::ButtonPress || e->type() == UIWidgets::HUIButtonEvent::ButtonRelease)
            reached << watched;
        return false;
    }
    QList<QObject*> reached;
};

class SelChTest : public OverviewTest {
protected:
    void SetUp() override {
        OverviewTest::SetUp();
        if (HasFatalFailure()) return;
        knobTip = &console->addView("View_UserDefinedKnobTip", "LayerHelp", true);
        editorMenu = &console->addView("View_EditorMenu", "LayerEditorMenu", true);
        contextMenu = &console->addView("View_TestContextMenu", "LayerContextMenu", false);
        ASSERT_GE(root->openView(QStringLiteral("View_EditorMenu"), UIWidgets::ViewOptions()), 0);
        opens.reset(new OpenOptionsRecorder(*root));
        write(kHomeMode, KVariant(3u));
    }
    void TearDown() override {
        opens.reset();
        (void)root->closeView(QStringLiteral("LayerEditorMenu"), QString());
        (void)root->closeView(QStringLiteral("LayerHelp"), QString());
        (void)root->closeView(QStringLiteral("LayerContextMenu"), QString());
        OverviewTest::TearDown();
    }

    static void useFirmware() {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    }

    // Opens the container on a channel and lets the strip's slide end.
    View_SelChView* openSelCh(const OrvaneChInfo& channel, UIWidgets::ViewOptions options = UIWidgets::ViewOptions()) {
        select(channel);
        if (root->openView(QStringLiteral("View_SelChView"), options) < 0) return nullptr;
        settle();
        View_SelChView* v = container();
        if (v == nullptr) return nullptr;
        if (RecordingNavigation* nav = strip())
            EXPECT_TRUE(rig::pumpUntil(
                [&] { return nav->slideAnimation().state() == QAbstractAnimation::Stopped; }, 3000));
        rig::pumpPosted();
        return v;
    }

    unsigned int module() { return read(kModule).toUInt32(); }
    ORVANE::panelLEDStatus shiftLed() {
        ORVANE::panelLEDStatus s = 99;
        (void)ORVANE::OrvaneHUILEDAccessor::getLEDStatus("Shift", s, 0);
        return s;
    }
    static UIWidgets::HUIButtonEvent key(unsigned int function, QEvent::Type type = UIWidgets::HUIButtonEvent::ButtonPress) {
        return UIWidgets::HUIButtonEvent(UIWidgets::PanelId(function << 16), type);
    }

    rig::HookHolder* knobTip = nullptr;
    rig::HookHolder* editorMenu = nullptr;
    rig::HookHolder* contextMenu = nullptr;
    std::unique_ptr<OpenOptionsRecorder> opens;
};

}  // namespace selchtest

#endif
