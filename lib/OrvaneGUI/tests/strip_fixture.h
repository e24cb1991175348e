// The strip thumbnails (sends, routing, fader, delay, automixer, effect,
// DCA, name plate, library) over fields from the installed descriptors,
// registered with a broker so that the thumbnails' own parameter-store
// addresses and link control read the same fields as their bindings, on a
// screen that expands "#SEL_CH" to a chosen channel and holds the focus.
#ifndef ORVANEGUI_TESTS_STRIP_FIXTURE_H
#define ORVANEGUI_TESTS_STRIP_FIXTURE_H

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

#include "Expression/ExpressionCollection.h"
#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_Events.h"

namespace striptest {

using namespace ORVANE;

class Screen : public OrvaneView {
public:
    Screen(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) { resize(800, 480); }
    bool isCurrentFocusedView() const override { return true; }
    // Rewrites the address in place, at every occurrence of the marker, and reports success even
    // when there is none to replace. A new value of channel counts from the next evaluation on.
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QStringLiteral("#SEL_CH"), QString::fromStdString(channel.toString(0)));
        return true;
    }
    OrvaneChInfo channel{OrvaneChInfo::CH_CAT_INPUT, 0, false};
};

class Strip : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        // Static, so the images are registered once per process; later tests only check the stored
        // count again.
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ASSERT_GT(images, 0);
        setProduct(PRODUCT_RV8);
        for (const char* name : kFields) {
            MMS::IField* f = console.field(name);
            ASSERT_NE(f, nullptr) << name;
            ASSERT_GE(f->subscribe(6, kGui, 1, false), 0);
            // The core uses the same kGui id as the subscription. Its model name is the field name
            // behind a slash, so "Mixing" is reached under "/Mixing".
            cores.emplace_back(new ModelFramework::ModelCore(*f, true, nullptr, kGui));
            const std::string model = std::string("/") + name;
            ASSERT_GE(collection.addModelName(model.c_str()), 0);
            ASSERT_GE(collection.installModel(*cores.back(), model.c_str()), 0);
        }
        // Static, so that the table outlives each test's expressions collection, which is filled
        // from it.
        static const Expression::ExpressionKindTable kinds;
        ASSERT_GE(kinds.registerKinds(expressions), 0);
        (void)OrvaneMeterPool::getInstance().clearAllData();
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&collection, &expressions);
        host->resize(800, 480);
        // host is the parent and deletes the screen, so this pointer must not be used once
        // TearDown has reset host.
        screen = new Screen(info, host.get());
        host->show();
        QApplication::setActiveWindow(host.get());
        // Activation may need the event loop to run, so the test waits for it, up to 5 seconds.
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
    }
    void TearDown() override {
        // The widgets go first, because host was given the collection; then the models are
        // uninstalled while their cores still exist.
        host.reset();
        for (auto& c : cores) (void)collection.uninstallModel(*c);
        (void)OrvaneMeterPool::getInstance().clearAllData();
        setProduct(PRODUCT_NONE);
    }
    static void setProduct(ProductType type) {
        OrvaneProductInfo::getInstance()->test_SetProductType(type);
        OrvaneChInfo::test_ResetProductType();
    }
    void notify() {
        // All cores are notified before the posted events run, so work queued for one field is
        // handled after the others have been told too.
        for (auto& c : cores) (void)c->notify();
        rig::pumpPosted();
    }
    kerr_t write(const QString& address, const KVariant& v, unsigned char factor = 0) {
        ModelFramework::TempModelData d;
        kerr_t rc = host->modelData(d, address);
        // A failed lookup and an invalid model both end as 0x80000000, which replaces the lookup's
        // own code. The notification below goes out in either case.
        if (rc >= 0 && d.isValid())
            rc = d.setValue(v, factor);
        else
            rc = (kerr_t)0x80000000;
        notify();
        return rc;
    }
    KVariant read(const QString& address) const { return host->modelValue(address); }
    static void feedMeter(unsigned kind, unsigned point, unsigned index, uint8_t byte) {
        // A failure here leaves only this helper; the calling test goes on unless it checks for
        // it.
        ASSERT_GE(OrvaneMeterPool::getInstance().setData(OrvaneMeterPool::getCategory(kind, point), index, byte, false),
                  0);
    }
    static bool turn(QWidget* w, unsigned element, int ticks) {
        // The element number goes above the low 16 bits: element 3 gives the panel id 0x30000.
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(element << 16), ticks, 1, false);
        return QApplication::sendEvent(w, &e);
    }
    static QRgb colour(const QString& path) { return rig::placeholderColour(path).rgba(); }
    QString dir() const { return rig::outputDir() + "/strip_thumbs"; }

    static constexpr unsigned kGui = 0x40000000u;
    static constexpr const char* kFields[8] = {"Mixing", "Processing", "FX",       "ConsoleSetup",
                                               "ConsoleStatus", "Setup", "Volatile", "StaticSetup"};
    // Declared before cores and therefore destroyed after them, since the cores are built on its
    // fields.
    mmsfunctest::Console console{mmsfunctest::Descriptors::Installed,
                                 {"Mixing", "Processing", "FX", "ConsoleSetup", "ConsoleStatus", "Setup", "Volatile",
                                  "StaticSetup"}};
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> cores;
    ModelFramework::ModelCoreCollection collection;
    Expression::ExpressionCollection expressions;
    std::unique_ptr<UIWidgets::PAWidget> host;
    UIWidgets::ViewInfo info{"LayerMain", "View_SelChView"};
    Screen* screen = nullptr;
};

// A thumbnail that counts the paints of its body.
template <class Thumb>
class CountingBody : public Thumb {
public:
    using Thumb::Thumb;
    kerr_t paintBody(QPainter& p) override {
        // Counted before the body is painted, so a paint that returns an error counts too.
        ++bodies;
        return Thumb::paintBody(p);
    }
    int bodies = 0;
};

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        // One total for all the watched widgets together; returning false lets the event go on, so
        // they still paint as usual.
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// The primitives a thumbnail's body draws.
inline std::vector<rig::DrawCall> bodyCalls(ORVANE::Widget_AbstractModuleThumb& t) {
    rig::DrawRecorder device(t.size());
    {
        // The inner scope ends the painter before the recorded calls are read. Calling paintBody
        // directly keeps out whatever else the thumbnail paints around its body.
        QPainter p(&device);
        (void)t.paintBody(p);
    }
    return device.calls;
}

}  // namespace striptest

#endif
