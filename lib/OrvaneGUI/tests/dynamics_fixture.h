// The dynamics widgets (popup menu, gate curve, parameter label, compressor
// and gate panels, dynamics thumbnails) over stores from the installed
// descriptors, inside a selected-channel screen that expands "#SEL_CH" to
// input channel 0 and holds the focus.
#ifndef ORVANEGUI_TESTS_DYNAMICS_FIXTURE_H
#define ORVANEGUI_TESTS_DYNAMICS_FIXTURE_H

#include <QApplication>
#include <QtTest/QTest>

#include "Expression/ExpressionKindTable.h"
#include "MeterPool/MeterPool.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/OrvaneView.h"
#include "common_widgets_fixture.h"

namespace dynamicstest {

class SelChScreen : public ORVANE::OrvaneView {
public:
    SelChScreen(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
        setObjectName(QStringLiteral("View_SelChView"));
        resize(800, 434);
    }
    bool isCurrentFocusedView() const override { return true; }
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QStringLiteral("#SEL_CH"), QStringLiteral("/Mixing/InputChannel:0"));
        return true;
    }
};

class Dynamics : public commonwidgets::CommonWidgets {
protected:
    void SetUp() override {
        commonwidgets::CommonWidgets::SetUp();
        if (HasFatalFailure()) return;
        // The GUI root's value expressions: texts, knob steps, ratios.
        static const Expression::ExpressionKindTable kinds;
        ASSERT_EQ(kinds.registerKinds(models->expressions), 0);
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        screen = new SelChScreen(info, host.get());
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
    }
    void TearDown() override {
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        commonwidgets::CommonWidgets::TearDown();
    }
    // One byte into a pool element.
    static void feedMeter(unsigned kind, unsigned point, unsigned index, uint8_t byte) {
        ASSERT_GE(ORVANE::OrvaneMeterPool::getInstance().setData(ORVANE::OrvaneMeterPool::getCategory(kind, point),
                                                                 index, byte, false),
                  0);
    }
    // A mouse event as the window hands it on, the left button held while moving.
    static void mouse(QWidget* w, QEvent::Type type, const QPoint& at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
        (void)QApplication::sendEvent(w, &e);
    }
    static QRgb colour(const char* path) { return rig::placeholderColour(QString::fromLatin1(path)).rgba(); }
    bool focusOn(QWidget* w) {
        return rig::pumpUntil([&] { return w->hasFocus(); }, 5000);
    }
    QString dir() const { return rig::outputDir() + "/dynamics"; }

    UIWidgets::ViewInfo info{"LayerMain", "View_SelChView"};
    SelChScreen* screen = nullptr;
};

}  // namespace dynamicstest

#endif
