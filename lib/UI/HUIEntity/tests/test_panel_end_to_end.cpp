// The panel end to end over the simulated sub-CPU, set up as the console's
// panel logic does it: the control, switch and fader applications first,
// the others once the sub-CPU reports its applications started; a base
// layer view, kept by its holder, with a key, a fader, an encoder, an LED
// ring and an LCD control; the touch panel's points reach the object named
// "GUISystem".
#include <gtest/gtest.h>

#include <string.h>

#include <QCoreApplication>

#include <memory>
#include <vector>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUIEntity/Element/AppFaderElement.h"
#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUIEntity/Element/AppMiniLcdElement.h"
#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/HUIEntity/HUIEncoder.h"
#include "UI/HUIEntity/HUIFader.h"
#include "UI/HUIEntity/HUILcdCtrl.h"
#include "UI/HUIEntity/HUILed.h"
#include "UI/HUIEntity/HUISwitch.h"
#include "UI/HUIEntity/tests/fader_position_lib.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"
#include "UI/PLIO/App/AppEncoder.h"
#include "UI/PLIO/App/AppFader.h"
#include "UI/PLIO/App/AppLcd.h"
#include "UI/PLIO/App/AppLed.h"
#include "UI/PLIO/App/AppMiniLcd.h"
#include "UI/PLIO/App/AppSwitch.h"
#include "UI/PLIO/App/AppTouch.h"
#include "UI/PLIO/App/AppVolume.h"
#include "UI/PLIO/AppControl.h"
#include "UI/PLIO/AppTouchPanel/AppTouchPanel.h"
#include "UI/PLIO/tests/emulator/PLIOPanelRig.h"

using namespace HUISYSTEM;
using plioemu::Bytes;

namespace {

const char kPanelKey[] = "/Mixing/InputChannel:0/Fader:0/On:0";
const char kPanelFader[] = "/Mixing/InputChannel:4/Fader:0/Level:0";
const char kPanelEncoder[] = "/Mixing/InputChannel:6/Fader:0/Level:0";
// The byte given to the fader with its strip number. It comes back as the origin of the parameter
// writes the fader makes, which is how the test tells them from other writes.
const unsigned char kPanelStrip = 0x35;

// Returns the one application object, making it on the first call if none exists. Qt keeps
// references to argc and argv for the application's whole life, so they are static rather than
// local.
QCoreApplication& panelApp() {
    static int argc = 1;
    static char name[] = "panel_end_to_end_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

// Stands in for the GUI's root object: it keeps the points of each touch-panel event so that a
// test can look at them after the turn.
class PanelGuiRoot : public QObject {
public:
    bool event(QEvent* e) override {
        // Posted from the serial reader thread: the hand-over's other half.
        UIWidgets::acceptPostedEvents();
        // The cast below relies on this type check. Other events take QObject's usual path.
        if (e->type() != UIWidgets::HUITouchPanelEvent::PATouchPanel) return QObject::event(e);
        points.push_back(static_cast<UIWidgets::HUITouchPanelEvent*>(e)->points());
        return true;
    }
    std::vector<UIWidgets::HUITouchPointMap> points;
};

// The base layer: its entities are built with it and take their elements
// when it is shown.
class TestLayer : public HUIView {
public:
    // The constructor's arguments have no place for the library, so it comes in through this
    // static. SetUp must set it before the layer is opened, because the constructor passes it to
    // the fader.
    static ORVANE::OrvaneHUIFaderPositionLib* library;

    // Builds the entities with their parameters and element names. The names must match those
    // SetUp registers under PNFD, or the isConnected checks fail.
    TestLayer(ViewInfo& info, HUIObject* parent) : HUIView(info, parent) {
        key.reset(new HUISwitch(this));
        (void)key->addState(KVariant(0u), 0, false);
        (void)key->addState(KVariant(1u), 0xFFFFFFFFu, false);
        (void)key->setParameterName(kPanelKey, 0, false);
        (void)key->initialize("PNFD/SelMaster", 1);
        (void)key->setEnabled(true);
        fader.reset(new HUIFader(this));
        (void)fader->setFaderPositionLib(library);
        (void)fader->setChStripNo(4, kPanelStrip);
        (void)fader->setParameterName(kPanelFader, 0, false);
        (void)fader->initialize("PNFD/Fader5", 1);
        encoder.reset(new HUIEncoder(this));
        (void)encoder->setParameterName(kPanelEncoder, 0, false);
        (void)encoder->initialize("PNFD/Knob4", 1);
        // The ring is given no parameter; the tests only check that it gets its element.
        ring.reset(new HUIIndicator(this));
        (void)ring->initialize("PNFD/Ring", 1);
        (void)ring->setEnabled(true);
        // Follows the same parameter as the key, so one parameter serves two entities in this
        // layer.
        lcd.reset(new HUILcdCtrl(this));
        lcd->setEnabled(true);
        (void)lcd->setParameterName(kPanelKey, 0, false);
        (void)lcd->initialize("PNFD/Lcd", 1);
    }
    // Accepts the move and leaves the flag as the caller set it.
    kerr_t faderMoved(const HUIFader&, bool&) override { return RES_NONE; }

    // The entities were built with this view as parent. As members of the derived class they are
    // destroyed before the HUIView part, so their parent outlives them.
    std::unique_ptr<HUISwitch> key;
    std::unique_ptr<HUIFader> fader;
    std::unique_ptr<HUIEncoder> encoder;
    std::unique_ptr<HUIIndicator> ring;
    std::unique_ptr<HUILcdCtrl> lcd;
};
ORVANE::OrvaneHUIFaderPositionLib* TestLayer::library = nullptr;

struct KnobWatch : IHUIElementObserver {
    std::vector<int> values;
    kerr_t elementStateChanged(IHUIElement& e) override {
        // The downcast holds because SetUp registers this observer on a volume element and nowhere
        // else.
        values.push_back(static_cast<AppVolumeElement&>(static_cast<IUnknownElement&>(e)).value());
        return 0;
    }
    kerr_t elementRequestLogging(IHUIElement&) override { return 0; }
};

class PanelEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emulator.ok());
        ASSERT_TRUE(models.ok());
        root.setObjectName("GUISystem");
        root.setParent(&panelApp());
        touchPanel.reset(new PLIO::AppTouchPanel(4));
        TestLayer::library = &library;

        const unsigned short ringLeds[4] = {30, 31, 32, 33};
        // The key and the LED share one name, so the single switch entity in the layer both reads
        // the key and lights the LED.
        ASSERT_EQ(_registElements("PNFD", "SelMaster", {keys.getElement(5), leds.getElement(1, 20, 0xFFFF, 0xFFFF)}), 0);
        // Kept so that a test can read the raw position, apart from the parameter the fader entity
        // writes.
        faderElement = faders.getElement(4);
        ASSERT_EQ(_registElements("PNFD", "Fader5", {faderElement}), 0);
        // Encoder 3 is the one named by the second byte of the encoder record 0x10 3 2 in the test
        // below.
        ASSERT_EQ(_registElements("PNFD", "Knob4", {encoders.getElement(3, 0, 1)}), 0);
        ASSERT_EQ(_registElements("PNFD", "Ring", {leds.getElement(1, 4, ringLeds, nullptr)}), 0);
        ASSERT_EQ(_registElements("PNFD", "Lcd", {lcds.getElement(0)}), 0);
        ASSERT_NE(touchPanel->getElement(2), nullptr);
        AppVolumeElement* knob = volumes.getElement(1);
        ASSERT_NE(knob, nullptr);
        ASSERT_EQ(knob->registerObserver(knobWatch), 0);
        ASSERT_TRUE(miniLcd.activateLcd(0, 1, 2, 128, 64));
        display = miniLcd.getLcdElement(0, 0, 1, 0, 0, 128, 64);
        ASSERT_NE(display, nullptr);

        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        ModelFramework::IModelData* d = nullptr;
        // The key's parameter is set to 0 before the layer opens, so a press has to turn it to 1.
        ASSERT_GE(models.collection.getModelData(d, kPanelKey, strlen(kPanelKey)), 0);
        ASSERT_GE(d->setValue(KVariant(0u), 0), 0);
        (void)d->release();
        models.notify();
        faders.initParam(true);
        // The console's order: control, switch and fader, the rest once started.
        ASSERT_EQ(rig.start({&control, &keys, &faders}, {&control, &keys}), 0);
        // The remaining applications may start only after the sub-CPU has reported this bit, so
        // the turns run until it shows up in the control status.
        ASSERT_TRUE(pumpUntil([&] { return (control.status() & PLIO::AppControl::STATUS_APPS_STARTED) != 0; }));
        ASSERT_EQ(rig.startFunction({&leds, &encoders, &touches, &lcds, touchPanel.get(), &volumes, &miniLcd}), 0);
        faders.addFilter(0x88);

        // The system is handed this pointer and the fixture never deletes it; the copy kept here
        // serves to look at the view.
        holder = new DefaultViewHolder<TestLayer>("baseLayer", true);
        ASSERT_EQ(system.addHolder(holder), 0);
        ASSERT_EQ(system.sendOpenViewEvent("baseLayer", {}, false), 0);
        (void)system.show();
        // The view exists only after the open event above. The cast holds because this holder is
        // made for TestLayer.
        layer = static_cast<TestLayer*>(holder->view());
        ASSERT_TRUE(pumpUntil([&] { return leds.sendFlags() == 0; })) << "the start-up state went out";
    }
    // The port closes first and the system is finalized while the element names are still
    // registered. The root then leaves the application's object tree, since the application
    // outlives this fixture.
    void TearDown() override {
        rig.closePort();
        (void)system.finalize();
        (void)_unregistElements("PNFD");
        root.setParent(nullptr);
    }
    // The panel thread's turns, the clock held, until cond.
    bool pumpUntil(const std::function<bool()>& cond) {
        // The order within a turn matters: model notices come first so that entities can react,
        // then the posted events, then the LED check, which can send what the notices changed. The
        // condition comes last and sees the whole turn's results.
        return rig.pumpUntil([&] {
            models.notify();
            // The touch-panel events were posted from the reader thread.
            QCoreApplication::sendPostedEvents();
            leds.checkUpdate();
            (void)faders.onSyncTimer(0);
            return cond();
        });
    }
    // Looks through everything recorded for the application so far, so a match may be older than
    // the step just taken.
    bool sentTo(unsigned char app, const Bytes& payload) {
        for (const Bytes& b : emulator.payloadsOf(app))
            if (b == payload) return true;
        return false;
    }
    // Returns -99999 when the address gives no data, a value none of the tests expects, so a wrong
    // address fails the comparison instead of looking like 0. Data that was obtained is released
    // before returning.
    int valueOf(const char* address) {
        ModelFramework::IModelData* d = nullptr;
        if (models.collection.getModelData(d, address, strlen(address)) < 0 || !d) return -99999;
        const int v = d->value(false, nullptr).toInt32();
        (void)d->release();
        return v;
    }

    plioemu::SubCpuEmulator emulator;
    // The console's eight applications and the volume and mini-LCD ones.
    plioemu::PanelRig rig{emulator, 0, 10};
    PLIO::AppControl control;
    PLIO::AppSwitch keys{8};
    PLIO::AppFader faders{8};
    PLIO::AppLed leds{16, 8, 2};
    PLIO::AppEncoder encoders{2};
    PLIO::AppTouch touches{8, 0};
    PLIO::AppLcd lcds{1};
    PLIO::AppVolume volumes{3};
    PLIO::AppMiniLcd miniLcd{1, 0, 1};
    std::unique_ptr<PLIO::AppTouchPanel> touchPanel;
    PanelGuiRoot root;
    KnobWatch knobWatch;
    AppMiniLcdElement* display = nullptr;
    AppFaderElement* faderElement = nullptr;
    ORVANE::OrvaneHUIFaderPositionLib library;
    paneltest::PanelModels models;
    PNLMutex mutex{"PanelEndToEnd"};
    paneltest::WakeCounter wake;
    // Declared after the models, mutex and wake counter it was initialized with, so it is
    // destroyed before them.
    paneltest::TestSystem system;
    DefaultViewHolder<TestLayer>* holder = nullptr;
    TestLayer* layer = nullptr;
};

}  // namespace

TEST_F(PanelEndToEndTest, StartsInTheConsolesOrderAndShowsTheBaseLayer) {
    const std::vector<Bytes> control4 = {{0x01, 0x00}, {0x08, 0xFF}, {0x04, 0x00}, {0x06, 0x41}};
    ASSERT_TRUE(emulator.waitFor([&] { return emulator.payloadsOf(0x01).size() >= control4.size(); }));
    // One snapshot supplies both iterators of the comparison below. The wait above guarantees at
    // least four entries, which begin() + 4 needs, and later control frames do not affect the
    // result.
    const std::vector<Bytes> sent = emulator.payloadsOf(0x01);
    EXPECT_EQ(std::vector<Bytes>(sent.begin(), sent.begin() + 4), control4) << "start-up, then the versions";
    // The later applications' first frames come after the start.
    EXPECT_TRUE(pumpUntil([&] { return sentTo(0x43, {0x17, 0x01}); })) << "the touch scanner's last setting";
    EXPECT_TRUE(emulator.waitFor([&] { return sentTo(0x10, {0xFE, 'N', 'o', 'r', 'm'}); }));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isShown());
    // From here on the checks show that each entity's name found a registered element when the
    // layer was shown.
    EXPECT_TRUE(layer->key->isConnected());
    EXPECT_TRUE(layer->fader->isConnected());
    EXPECT_TRUE(layer->encoder->isConnected());
    EXPECT_TRUE(layer->ring->isConnected());
    EXPECT_TRUE(layer->lcd->isConnected());

    // A mini display's text reaches the sub-CPU.
    ASSERT_EQ(display->createItem(0, 1, 0, 0, 64, 16), 0);
    // Draws into item 0, which the line above created as type 1, text.
    ASSERT_EQ(display->drawText(0, "CH 1", 0, 0, 0), 0);
    EXPECT_TRUE(pumpUntil([&] { return emulator.miniLcdText(0, 1) == "CH 1"; }));
}

TEST_F(PanelEndToEndTest, RecordsFromTheSubCpuReachTheirEntitiesAndTheGui) {
    // A key press lights its LED (LED 20: block 2, bit 4).
    emulator.sendPlio(0x41, {0x10, 0x05, 0x01});
    // The key's parameter was set to 0 in SetUp, so 1 can only come from the press.
    ASSERT_TRUE(pumpUntil([&] { return valueOf(kPanelKey) == 1; }));
    unsigned char origin = 0;
    (void)layer->key->modelData(0)->value(false, &origin);
    EXPECT_EQ(origin, 0x90);
    EXPECT_TRUE(pumpUntil([&] { return sentTo(0x40, {0x14, 0x02, 0x10}); }));

    // A fader record writes its parameter with the strip's origin byte; the
    // first report may be the echo of the move the opening refresh started.
    emulator.sendPlio(0xC7, {0x10, 4, 0, 0x02, 0xA0});
    // The last two bytes are the position, high byte first: 0x02 and 0xA0 make 0x2A0. This first
    // record only settles the fader; the parameter is checked with the next one.
    ASSERT_TRUE(pumpUntil([&] { return faderElement->currentPosition(nullptr) == 0x2A0; }));
    emulator.sendPlio(0xC7, {0x10, 4, 0, 0x01, 0x00});
    // Lives outside the condition so that a failed wait can print the last position read.
    unsigned int position = 0;
    ASSERT_TRUE(pumpUntil(
        [&] {
            ModelFramework::IModelData* d = nullptr;
            if (models.collection.getModelData(d, kPanelFader, strlen(kPanelFader)) < 0 || !d) return false;
            // Reads the position on a scale of 1024 and overwrites origin, which still held the
            // key's 0x90. Requiring both the strip's byte and the converted 0x100 rules out a
            // value left by the 0x2A0 record.
            position = ParameterAccessor::position(d, nullptr, 1024, nullptr, &origin);
            (void)d->release();
            // Through the strip's fader law: raw 0x100 is not position 0x100.
            return origin == kPanelStrip && position == library.faderDataToInternal(0, 5, 0x100);
        }))
        << position;

    // An encoder record steps its parameter.
    const int before = valueOf(kPanelEncoder);
    // Encoder 3 moves by 2. The expected value is relative to the one read just before, so the
    // parameter's starting level does not matter.
    emulator.sendPlio(0x42, {0x10, 3, 2});
    EXPECT_TRUE(pumpUntil([&] { return valueOf(kPanelEncoder) == before + 2; }));

    // A touch-panel record reaches the GUI root as a point.
    emulator.sendTouchPanel({plioemu::touchPanelRecord(2, 1, 0, 0x800, 0x400, 0x40, 256)});
    ASSERT_TRUE(pumpUntil([&] { return !root.points.empty(); }));
    // The id is the first argument of the record, 2, which is also the touch element SetUp asked
    // for.
    EXPECT_EQ(root.points[0].first().id(), 2);

    // A knob value reaches its element.
    emulator.sendVolumes({{1, 0x55}});
    ASSERT_TRUE(pumpUntil([&] { return !knobWatch.values.empty(); }));
    // Compares the whole list, so a second report or another value would fail too.
    EXPECT_EQ(knobWatch.values, std::vector<int>{0x55});
    EXPECT_EQ(volumes.volume(1), 0x55);
}

TEST_F(PanelEndToEndTest, ClosingTheBaseLayerGivesTheElementsToTheNextEntity) {
    // A lower layer's key waits under the base layer's on the same element.
    paneltest::PlainView lower(&system);
    (void)lower.show();
    HUISwitch lowerKey(&lower);
    // Initialization succeeds although the element is taken: the key is queued for it and stays
    // unconnected until the base layer lets go.
    ASSERT_EQ(lowerKey.initialize("PNFD/SelMaster", 0), 0);
    EXPECT_FALSE(lowerKey.isConnected());
    ASSERT_EQ(system.sendCloseViewEvent("baseLayer", false), 0);
    // The view object survives the close, so the layer pointer may still be used in the checks
    // that follow.
    EXPECT_EQ(holder->view(), layer) << "kept by its holder";
    EXPECT_FALSE(layer->key->isConnected());
    EXPECT_TRUE(lowerKey.isConnected());
    // Opening again takes the element back from the lower key, so ownership follows the layer on
    // top and not the order of registration.
    ASSERT_EQ(system.sendOpenViewEvent("baseLayer", {}, false), 0);
    EXPECT_TRUE(layer->key->isConnected());
    EXPECT_FALSE(lowerKey.isConnected());
    (void)lowerKey.unregist();
}
