// What the widget tests share: the application, a scripted parameter
// collection with a linear expression for kind 0, a root widget holding
// both, and mouse events sent the way the touch screen delivers them
// (ignored ones go on to the parent), with the test clock moved for moves.
#ifndef UI_GUIWIDGET_TESTS_WIDGETFIXTURE_H
#define UI_GUIWIDGET_TESTS_WIDGETFIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QMouseEvent>

#include "Expression/DefaultExpression.h"
#include "oswrap/oswrap.h"
#include "Expression/ExpressionCollection.h"
#include "RigApp.h"
#include "RigLog.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace widgettest {

// Records the fineness and degrees it is asked for.
class RecordingExpression : public Expression::DefaultExpression {
public:
    RecordingExpression() : DefaultExpression(30, 330) {}
    kerr_t incDec(KVariant& out, const KVariant& in, const Expression::PrmAttribute& a, int32_t steps,
                  uint32_t speed, uint32_t fineness) const override {
        finenesses.push_back(fineness);
        return DefaultExpression::incDec(out, in, a, steps, speed, fineness);
    }
    kerr_t fromDegree(KVariant& out, uint32_t angle, const Expression::PrmAttribute& a) const override {
        degrees.push_back((int)angle);
        return DefaultExpression::fromDegree(out, angle, a);
    }
    mutable std::vector<uint32_t> finenesses;
    mutable std::vector<int> degrees;
};

class WidgetTest : public ::testing::Test {
protected:
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;

    // Gestures measure their durations on the millisecond counter: only the
    // test moves it, so a drag of 100 ms is 100 ms however busy the machine.
    struct FrozenClock {
        FrozenClock() { oswrap_test_Freeze1ms(1); }
        ~FrozenClock() { oswrap_test_Freeze1ms(0); }
    } frozenClock;

    WidgetTest() {
        (void)expressions.add(0, &linear);
        root.setCollections(&models, &expressions);
        root.resize(800, 480);
        root.setDebuggable(false);
    }

    // A parameter of kind 0 (the linear expression) named after its number.
    rig::ScriptedModelData& param(int value, int minimum, int maximum) {
        rig::ScriptedModelData& d = models.add("/Scripted/P:0/V:" + std::to_string(++m_Count), KVariant(value));
        d.minimum = minimum;
        d.maximum = maximum;
        return d;
    }
    static QString addressOf(rig::ScriptedModelData& d) { return QString::fromLatin1(d.address()); }
    void bind(UIWidgets::PAWidget& w, rig::ScriptedModelData& d) { w.setParameterName(addressOf(d), 0, false); }

    static void send(QWidget& w, QEvent::Type type, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(pos), QPointF(w.mapToGlobal(pos)), button, buttons, mods);
        QApplication::sendEvent(&w, &e);
    }
    static void press(QWidget& w, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        send(w, QEvent::MouseButtonPress, pos, mods);
    }
    // Moves are throttled to one per 30 ms of the clock: this one passes.
    static void move(QWidget& w, QPoint pos, uint32_t advance = 30) {
        rig::advanceMs(advance);
        send(w, QEvent::MouseMove, pos);
    }
    static void release(QWidget& w, QPoint pos) { send(w, QEvent::MouseButtonRelease, pos); }
    // Lets Qt timers (scroll waits, momentum, animations) run for about ms.
    static void runFor(int ms) { (void)rig::pumpUntil([] { return false; }, ms); }

    rig::LogCapture logs;
    rig::ScriptedCollection models{"/Scripted"};
    Expression::ExpressionCollection expressions;
    RecordingExpression linear;
    UIWidgets::PAWidget root;

private:
    int m_Count = 0;
};

}  // namespace widgettest

#endif
