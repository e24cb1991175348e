// The input widgets (gain finder, head-amp gain thumbnails and blocks, input
// panels and thumbnails) of this platform over fields from the installed
// descriptors, on a selected-channel screen that holds the focus; the older
// family's over a scripted collection under product type 1, since its
// head-amp control and slot status are not authored for this platform.
#ifndef ORVANEGUI_TESTS_INPUT_FIXTURE_H
#define ORVANEGUI_TESTS_INPUT_FIXTURE_H

#include "Expression/ExpressionKindTable.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigModels.h"
#include "common_widgets_fixture.h"

namespace inputtest {

class Screen : public ORVANE::OrvaneView {
public:
    Screen(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) { resize(800, 434); }
    bool isCurrentFocusedView() const override { return true; }
};

// The thumbnail's container: "#SEL_CH" is its channel's address.
class Container : public UIWidgets::PAWidget {
public:
    using PAWidget::PAWidget;
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QStringLiteral("#SEL_CH"), QString::fromStdString(channel.toString(0)));
        return true;
    }
    ORVANE::OrvaneChInfo channel{ORVANE::OrvaneChInfo::CH_CAT_INPUT, 0, false};
};

inline unsigned builtIn(unsigned port) { return ORVANE::PatchValue(0, 10, 0, 0, port).toData(); }
inline unsigned usb(unsigned port) { return ORVANE::PatchValue(0, 11, 0, 0, port).toData(); }
inline unsigned dante(unsigned port) { return ORVANE::PatchValue(0, 12, 0, 0, port).toData(); }

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        commonwidgets::setProduct(ORVANE::PRODUCT_RV8);
        models.reset(new rig::DescriptorModels({"Mixing", "Processing", "Setup", "Status", "ConsoleStatus"}));
        ASSERT_TRUE(models->ok());
        static const Expression::ExpressionKindTable kinds;
        ASSERT_GE(kinds.registerKinds(models->expressions), 0);
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&models->collection(), &models->expressions);
        host->resize(800, 480);
        screen = new Screen(info, host.get());
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
    }
    void TearDown() override {
        host.reset();
        models.reset();
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        commonwidgets::setProduct(ORVANE::PRODUCT_NONE);
    }
    void activate() {
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
    }
    void notify() {
        for (const char* f : {"Mixing", "Processing", "Setup", "Status", "ConsoleStatus"})
            (void)models->core(f).notify();
        rig::pumpPosted();
    }
    kerr_t write(const char* address, const KVariant& v) {
        const kerr_t rc = host->setModelValue(QString::fromLatin1(address), v);
        notify();
        return rc;
    }
    KVariant read(const char* address) const { return host->modelValue(QString::fromLatin1(address)); }
    static void feed(unsigned category, unsigned index, uint8_t byte) {
        ASSERT_GE(ORVANE::OrvaneMeterPool::getInstance().setData(category, index, byte, false), 0);
    }

    std::unique_ptr<rig::DescriptorModels> models;
    std::unique_ptr<UIWidgets::PAWidget> host;
    UIWidgets::ViewInfo info{"LayerMain", "View_SelChView"};
    Screen* screen = nullptr;
};

// The older family: every parameter its widgets read, scripted.
class OlderInput : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        commonwidgets::setProduct(ORVANE::PRODUCT_ZO5);
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&scripted, &expressions);
        host->resize(800, 480);
    }
    void TearDown() override {
        host.reset();
        commonwidgets::setProduct(ORVANE::PRODUCT_NONE);
    }
    rig::ScriptedModelData& add(const std::string& address, const KVariant& v) { return scripted.add(address, v); }
    void set(const std::string& address, const KVariant& v) {
        rig::ScriptedModelData* d = scripted.find(address);
        ASSERT_NE(d, nullptr) << address;
        ASSERT_GE(d->setValue(v, 0), 0);
        scripted.notify();
        rig::pumpPosted();
    }

    rig::ScriptedCollection scripted{"/"};
    Expression::ExpressionCollection expressions;
    std::unique_ptr<UIWidgets::PAWidget> host;
};

}  // namespace inputtest

#endif
