// The parametric EQ over stores from the installed descriptors: a page that
// expands "#SEL_CH" for the thumbnail, a selected-channel screen holding the
// panel, tagged writes (the change factor the panel keys use), and readers
// of what the draw recorder kept.
#ifndef ORVANEGUI_TESTS_PEQ_FIXTURE_H
#define ORVANEGUI_TESTS_PEQ_FIXTURE_H

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleEQ.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigDraw.h"
#include "common_widgets_fixture.h"

namespace peqtest {

// The thumbnail's container: "#SEL_CH" is its channel's address.
class ThumbPage : public UIWidgets::PAWidget {
public:
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QStringLiteral("#SEL_CH"), QString::fromStdString(channel.toString(0)));
        return true;
    }
    ORVANE::OrvaneChInfo channel{ORVANE::OrvaneChInfo::CH_CAT_INPUT, 0, false};
};

// The selected-channel screen: the panel expands "#SEL_CH" itself.
class SelChScreen : public ORVANE::OrvaneView {
public:
    SelChScreen(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) { resize(800, 434); }
    bool isCurrentFocusedView() const override { return focusView; }
    bool focusView = true;
};

class Peq : public commonwidgets::CommonWidgets {
protected:
    void SetUp() override {
        commonwidgets::CommonWidgets::SetUp();
        if (HasFatalFailure()) return;
        // The value texts and the logarithmic frequency scale.
        static const Expression::ExpressionKindTable kinds;
        ASSERT_GE(kinds.registerKinds(models->expressions), 0);
        qRegisterMetaType<uint8_t>("uint8_t");
    }
    void TearDown() override {
        commonwidgets::CommonWidgets::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_NONE);
    }
    static void setApplication(ORVANE::ApplicationType type) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(type);
    }
    // A write that carries a change factor, as the panel's ON keys make it.
    kerr_t writeTagged(const QString& address, const KVariant& value, unsigned char factor) {
        ModelFramework::TempModelData data;
        kerr_t rc = host->modelData(data, address);
        if (rc >= 0 && data.isValid()) rc = data.setValue(value, factor);
        notifyAll();
        return rc;
    }
    kerr_t write(const QString& address, const KVariant& value) {
        return commonwidgets::CommonWidgets::write(address.toLatin1().constData(), value);
    }
    void activate() {
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
    }
    static std::vector<rig::DrawCall> callsOf(const rig::DrawRecorder& device, rig::DrawCall::Kind kind) {
        std::vector<rig::DrawCall> out;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // The path's point at x (NaN when it has none there).
    static double yAt(const QPainterPath& path, double x) {
        for (int i = 0; i < path.elementCount(); ++i)
            if (qAbs(path.elementAt(i).x - x) < 1e-9) return path.elementAt(i).y;
        return std::nan("");
    }
};

// The panel on a selected-channel screen, shown in the active window.
class PeqPanel : public Peq {
protected:
    void SetUp() override {
        Peq::SetUp();
        if (HasFatalFailure()) return;
        setApplication(ORVANE::APPLICATION_EDITOR);
        screen = new SelChScreen(info, host.get());
        panel = new ORVANE::Widget_SelChModuleEQ(screen);
        panel->resize(472, 334);
        activate();
    }
    // Binds the panel to a channel; the EQ becomes the current module.
    void bind(ORVANE::OrvaneChInfo channel) {
        ASSERT_GE(write(QString("/ConsoleStatus/GUI:0/Module:0"), KVariant(7u)), 0);
        ASSERT_EQ(panel->setChInfo(channel), 0);
        base = QString::fromStdString(channel.toString(0)) + "/PEQ:0";
        notifyAll();
    }
    kerr_t set(const char* path, const KVariant& v) { return write(base + path, v); }
    KVariant get(const char* path) const { return read((base + path).toLatin1().constData()); }
    UIWidgets::PAButton* key(const char* name) const {
        return panel->findChild<UIWidgets::PAButton*>(QLatin1String(name));
    }
    bool shown(const char* name) const {
        const QWidget* w = panel->findChild<QWidget*>(QLatin1String(name));
        return w != nullptr && w->isVisibleTo(panel);
    }
    bool focusOn(QWidget* w) {
        return rig::pumpUntil([&] { return w != nullptr && w->hasFocus(); }, 5000);
    }
    // A bell band at a frequency (tenths of Hz) and gain (hundredths of dB).
    void bell(const char* band, unsigned tenths, int centi) {
        const QString b = QString("/Bank:0/%1:0").arg(band);
        ASSERT_GE(write(base + b + "/Type:0", KVariant(0u)), 0);
        ASSERT_GE(write(base + b + "/Frequency:0", KVariant(tenths)), 0);
        ASSERT_GE(write(base + b + "/Gain:0", KVariant(centi)), 0);
    }
    UIWidgets::ViewInfo info{"LayerMain", "View_SelChView"};
    SelChScreen* screen = nullptr;
    ORVANE::Widget_SelChModuleEQ* panel = nullptr;
    QString base;
};

}  // namespace peqtest

#endif
