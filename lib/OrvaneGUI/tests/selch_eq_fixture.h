// The parametric EQ page inside the console GUI root, over the selected-
// channel fixture (installed descriptors, copy buffer, rights double): the
// real page holds "View_SelChEQ", the one-knob confirmation is a recording
// view, and helpers open the page on a channel, press on its graph and send
// panel keys as the GUI root receives them.
#ifndef ORVANEGUI_TESTS_SELCH_EQ_FIXTURE_H
#define ORVANEGUI_TESTS_SELCH_EQ_FIXTURE_H

#include <QPainter>
#include <QtTest/QTest>

#include "Expression/ExpressionKindTable.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Main/view_SelChEQ.h"
#include "RigDraw.h"
#include "selch_fixture.h"

namespace selcheqtest {

using ORVANE::View_SelChEQ;
using namespace selchtest;

class EqPage : public SelChTest {
protected:
    UIWidgets::ViewHolder* makeEQPage() override {
        return new UIWidgets::DefaultViewHolder<View_SelChEQ>(nullptr, "LayerMain", "View_SelChEQ", true);
    }
    void SetUp() override {
        SelChTest::SetUp();
        if (HasFatalFailure()) return;
        confirmOneKnob = &console->addView("View_ConfirmEQOneKnob", "LayerConfirmation", false);
        // The value texts, steps and scales the GUI root registers when its thread starts.
        static const Expression::ExpressionKindTable kinds;
        auto* expressions = const_cast<Expression::IExpressionCollection*>(root->expressionCollection());
        ASSERT_GE(kinds.registerKinds(*expressions), 0);
    }
    void TearDown() override {
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        SelChTest::TearDown();
    }

    View_SelChEQ* page() const { return qobject_cast<View_SelChEQ*>(eqPage->instance()); }
    // Opens the page on a channel and waits until it has the channel and
    // its remembered band handle has the focus (when the channel has one).
    View_SelChEQ* openEQ(const OrvaneChInfo& channel) {
        select(channel);
        base = QString::fromStdString(channel.toString(0));
        if (root->openView(QStringLiteral("View_SelChEQ"), UIWidgets::ViewOptions()) < 0) return nullptr;
        settle();
        View_SelChEQ* p = page();
        if (p == nullptr) return nullptr;
        EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible() && p->chInfo() == channel; }, 5000))
            << p->isVisible() << " " << p->chInfo().getCategory() << "/" << p->chInfo().getId() << " "
            << root->viewLayer(QStringLiteral("LayerMain")).viewName().toStdString();
        rig::pumpPosted();
        settle();
        return p;
    }
    // A parameter of the page's channel ("/PEQ:0/On:0").
    void set(const char* path, const KVariant& value, unsigned char origin = 0) {
        write((base + path).toLatin1().constData(), value, origin);
    }
    KVariant get(const char* path) { return read((base + path).toLatin1().constData()); }
    UIWidgets::PAButton* key(const char* name) const {
        return page()->findChild<UIWidgets::PAButton*>(QLatin1String(name));
    }
    bool shown(const char* name) const {
        const QWidget* w = page()->findChild<QWidget*>(QLatin1String(name));
        return w != nullptr && w->isVisibleTo(page());
    }
    UIWidgets::PAButton* h(unsigned tag) const { return page()->handle(tag); }
    bool focusOn(QWidget* w) {
        return rig::pumpUntil([&] { return w != nullptr && w->hasFocus(); }, 5000);
    }
    bool selects(QWidget* w) {
        return rig::pumpUntil([&] { return w != nullptr && page()->selectedHandle() == w; }, 5000);
    }
    // A band at a frequency (tenths of Hz), gain (hundredths of dB) and type.
    void band(const char* name, unsigned tenths, int centi, unsigned type = 0) {
        const QByteArray b = QByteArray("/PEQ:0/Bank:0/") + name + ":0";
        set((b + "/Type:0").constData(), KVariant(type));
        set((b + "/Frequency:0").constData(), KVariant(tenths));
        set((b + "/Gain:0").constData(), KVariant(centi));
    }
    unsigned assign() { return read("/ConsoleStatus/GUI:0/View_SelChEQ:0/KnobAssign:0").toUInt32(); }
    void setAssign(unsigned v) { write("/ConsoleStatus/GUI:0/View_SelChEQ:0/KnobAssign:0", KVariant(v)); }

    // Mouse events on the graph, as Qt hands them on from the handles.
    void press(const QPoint& at) {
        QTest::mousePress(page()->graph(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void pressAndWait(const QPoint& at) {
        press(at);
        rig::advanceMs(110);
        rig::pumpPosted();
    }
    void moveTo(const QPoint& at) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page()->graph(), &e);
        settle();
    }
    void release(const QPoint& at) {
        QTest::mouseRelease(page()->graph(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
    void tap(const QPoint& at) {
        press(at);
        release(at);
    }
    // The handle's centre in graph coordinates.
    static QPoint centre(const QWidget* w) { return w->pos() + QPoint(41, 44); }

    // Panel keys as the editor posts them: SHIFT to the GUI root, the knob
    // and its push switch to the main course's focus widget.
    static constexpr uint32_t kShift = 7u << 16;
    static constexpr uint32_t kKnob = (2u << 28) | (1u << 24) | (8u << 16);
    void panelKey(uint32_t id, QEvent::Type type) {
        (void)console->sendButton(id, type);
        settle();
    }
    void turn(int ticks) {
        (void)console->sendEncoder(kKnob, ticks);
        settle();
    }

    static std::vector<rig::DrawCall> callsOf(const rig::DrawRecorder& device, rig::DrawCall::Kind kind) {
        std::vector<rig::DrawCall> out;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }

    QString base;
    rig::HookHolder* confirmOneKnob = nullptr;
};

}  // namespace selcheqtest

#endif
