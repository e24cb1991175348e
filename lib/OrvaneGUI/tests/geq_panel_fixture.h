// The graphic-EQ panel and thumbnail over fields from the installed
// descriptors, registered with a broker (the panel's link control and start
// bands use the family's field collection), on a selected-channel screen
// that holds the focus, under an application type.
#ifndef ORVANEGUI_TESTS_GEQ_PANEL_FIXTURE_H
#define ORVANEGUI_TESTS_GEQ_PANEL_FIXTURE_H

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "Expression/ExpressionCollection.h"
#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGEQ.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace geqpanel {

using namespace ORVANE;

// Places a real panel on a screen that reports itself as focused, inside a host widget which
// carries the model collection and the expressions. The set-up prepares the fields, cores and
// host; build then chooses the application type and bus and creates the panel. Tests drive it with
// mouse, key and encoder events or by model writes, and compare gains read back from the models.
// The host owns the screen and, through it, the panel, so destroying the host clears the whole
// tree.
constexpr unsigned kConsoleSetupField = 15;

class Screen : public OrvaneView {
public:
    Screen(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) { resize(800, 434); }
    // There is no GUI root here to grant focus, so the screen answers for itself; the panel then
    // finds itself on a focused view.
    bool isCurrentFocusedView() const override { return true; }
};

class GeqPanel : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ASSERT_GT(images, 0);
        product()->test_SetProductType(PRODUCT_RV8);
        OrvaneChInfo::test_ResetProductType();
        for (const char* name : {"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup", "Volatile"}) {
            MMS::IField* f = console.field(name);
            ASSERT_NE(f, nullptr) << name;
            ASSERT_GE(f->subscribe(6, kGui, 1, false), 0);
            cores.emplace_back(new ModelFramework::ModelCore(*f, true, nullptr, kGui));
            const std::string model = std::string("/") + name;
            ASSERT_GE(collection.addModelName(model.c_str()), 0);
            ASSERT_GE(collection.installModel(*cores.back(), model.c_str()), 0);
        }
        // Static, so the table outlives the expression collection of each test that registers from
        // it.
        static const Expression::ExpressionKindTable kinds;
        ASSERT_GE(kinds.registerKinds(expressions), 0);
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&collection, &expressions);
        host->resize(800, 480);
        screen = new Screen(info, host.get());
    }
    void TearDown() override {
        // Deletes the screen and the panel too, as Qt children, before the models they are bound
        // to are uninstalled.
        host.reset();
        for (auto& c : cores) (void)collection.uninstallModel(*c);
        product()->test_SetApplicationType(APPLICATION_NONE);
        product()->test_SetProductType(PRODUCT_NONE);
        OrvaneChInfo::test_ResetProductType();
    }
    static OrvaneProductInfo* product() { return OrvaneProductInfo::getInstance(); }

    // The panel on mix 3 (or another bus), shown in the active window, the
    // graphic EQ the current module.
    void build(ApplicationType type, OrvaneChInfo bus = OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 3, 0)) {
        // Set before the panel is constructed, so that choices made in its constructor see the
        // right application type.
        product()->test_SetApplicationType(type);
        channel = bus;
        write("/ConsoleStatus/GUI:0/Module:0", KVariant(4u));
        panel = new Widget_SelChModuleGEQ(screen);
        panel->resize(250, 205);
        host->show();
        QApplication::setActiveWindow(host.get());
        // Qt gives keyboard focus only inside the active window, and activation may arrive late;
        // going on without it would make the focus checks fail for the wrong reason.
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
        ASSERT_EQ(panel->setChInfo(bus), 0);
        notify();
    }
    void notify() {
        for (auto& c : cores) (void)c->notify();
        rig::pumpPosted();
    }
    // An address that cannot be resolved, or that gives invalid data, ends in 0x80000000. The
    // cores are notified in either case, so after a successful write the panel can be checked at
    // once.
    kerr_t write(const char* address, const KVariant& v, unsigned char factor = 0) {
        ModelFramework::TempModelData d;
        kerr_t rc = host->modelData(d, QString::fromLatin1(address));
        if (rc >= 0 && d.isValid()) rc = d.setValue(v, factor);
        else rc = (kerr_t)0x80000000;
        notify();
        return rc;
    }
    KVariant read(const char* address) const { return host->modelValue(QString::fromLatin1(address)); }
    // A negative mix stands for the channel under test: band(5) on aux 3 gives
    // "/Mixing/Mix:3/GEQ:0/Band:5/Gain:0".
    std::string band(unsigned b, int mix = -1) const {
        return "/Mixing/Mix:" + std::to_string(mix < 0 ? channel.getId() : mix) + "/GEQ:0/Band:" + std::to_string(b) +
               "/Gain:0";
    }
    void setGain(unsigned b, int centi, unsigned char factor = 0, int mix = -1) {
        ASSERT_GE(write(band(b, mix).c_str(), KVariant(centi), factor), 0);
    }
    int gain(unsigned b) const { return read(band(b).c_str()).toInt32(); }
    unsigned startBand(const char* bus, unsigned index) {
        // Reads the field itself and not the model, so the result shows what was really stored
        // there. The index fills the third place of the vector.
        MMSFUNC::MMSAddress a(&console.collection, kConsoleSetupField, "ConsoleSetup", bus);
        (void)a.setChVector(0, 0, index, 0, 0);
        return a.getValue().toUInt32();
    }
    void scroll(int offset) { panel->faderScroll()->setOffsetValue(offset); }
    bool focusOn(QWidget* w) {
        // A null widget is not an error: the wait runs its full 5000 ms and then returns false.
        return rig::pumpUntil([&] { return w != nullptr && w->hasFocus(); }, 5000);
    }
    void mouse(QEvent::Type type, int x) {
        // Follows Qt's convention: a press names the left button and holds it, a move names none
        // but still holds it, and a release names it with nothing held. A drag is therefore a
        // press, some moves and a release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(x, 12), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        (void)QApplication::sendEvent(panel->graphOverview(), &e);
    }
    static void panelKey(QWidget* to, unsigned element, QEvent::Type type) {
        // The element fills the upper 16 bits: 0x2008 gives 0x20080000, the id that turn uses.
        UIWidgets::HUIButtonEvent e(UIWidgets::PanelId(element << 16), type);
        (void)QApplication::sendEvent(to, &e);
    }
    static void turn(QWidget* to, int ticks) {
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0x20080000u), ticks, 1, false);
        (void)QApplication::sendEvent(to, &e);
    }

    static constexpr unsigned kGui = 0x40000000u;
    mmsfunctest::Console console{mmsfunctest::Descriptors::Installed,
                                 {"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup", "Volatile"}};
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> cores;
    ModelFramework::ModelCoreCollection collection;
    Expression::ExpressionCollection expressions;
    std::unique_ptr<UIWidgets::PAWidget> host;
    // The screen is constructed from this by reference, so it is a member and outlives the screen,
    // which goes in TearDown.
    UIWidgets::ViewInfo info{"LayerMain", "View_SelChView"};
    // Neither this pointer nor the panel's owns its widget; both dangle once the host is reset.
    Screen* screen = nullptr;
    Widget_SelChModuleGEQ* panel = nullptr;
    OrvaneChInfo channel{OrvaneChInfo::CH_CAT_AUX, 3, 0};
};

}  // namespace geqpanel

#endif
