// The rig of the panel view tests: the panel system running against the
// simulated board with the console's fields, an object named "GUISystem"
// that keeps the panel events the GUI would get, and board keys and knob
// turns that wait until the panel has taken them in.
#ifndef ORVANEHUI_TESTS_VIEW_FIXTURE_H
#define ORVANEHUI_TESTS_VIEW_FIXTURE_H

#include <vector>

#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneHUI/OrvaneHUISubCPU.h"
#include "OrvaneHUI/OrvaneHUIViewLayerBase.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "UI/PLIO/CommPortWrapperForUnderPort.h"
#include "gui_recorder.h"
#include "panel_fixture.h"

namespace huitest {

inline HUISYSTEM::ILEDElement* ledOf(const char* path) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(HUISYSTEM::HUIString(path));
    if (!stack) return nullptr;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        HUISYSTEM::IHUIElement* led = nullptr;
        if (e && e->queryInterface("ILEDElement", led) >= 0 && led) return static_cast<HUISYSTEM::ILEDElement*>(led);
    }
    return nullptr;
}

class PanelViewTest : public PanelStoreTest {
protected:
    void SetUp() override {
        (void)qtApp();
        UIWidgets::HUIEventSenderCore::getInstance().test_reset();
        ASSERT_EQ(UIWidgets::HUIEventSenderCore::getInstance().initialize(&gui, 0), 0);
        PanelStoreTest::SetUp();
    }
    void TearDown() override {
        (void)FaderBank::DCAChList::getInstance()->finalize();
        PanelStoreTest::TearDown();
        UIWidgets::HUIEventSenderCore::getInstance().test_reset();
    }
    // The panel running, its parameters bound (unless a case did that to
    // set the store up first), in the given run mode; the DCA list on the
    // same store, as the console binds it.
    void startPanel(unsigned int runMode = 0) {
        if (!system) {
            ASSERT_NO_FATAL_FAILURE(startRunning());
            ASSERT_NO_FATAL_FAILURE(bindStore());
        }
        ASSERT_EQ(FaderBank::DCAChList::getInstance()->initialize(), 0);
        ASSERT_EQ(FaderBank::DCAChList::getInstance()->setModelDataCollection(system->modelDataCollection()), 0);
        ASSERT_EQ(system->onChangeRunMode(runMode), 0);
        pump();
    }
    // A board key by its switch number, until the panel has it.
    void key(const char* path, unsigned char number, bool down) {
        HUISYSTEM::ISwitchElement* element = ORVANE::OrvaneHUISubCPU::getSwitchElementDirectory(path);
        ASSERT_NE(element, nullptr) << path;
        ASSERT_NE(element->isConducted(nullptr), down) << path << " is already so";
        emulator.sendPlio(0x41, {0x10, number, (unsigned char)(down ? 1 : 0)});
        ASSERT_TRUE(waitReal([&] {
            tick(0);
            return element->isConducted(nullptr) == down;
        })) << path;
        tick(0);
        (void)system->onChangeMMSParam();
    }
    static HUISYSTEM::IEncoderElement* encoderOf(const char* path) {
        HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(HUISYSTEM::HUIString(path));
        if (!stack) return nullptr;
        for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
            HUISYSTEM::IHUIElement* found = nullptr;
            if (e && e->queryInterface("IEncoderElement", found) >= 0 && found)
                return static_cast<HUISYSTEM::IEncoderElement*>(found);
        }
        return nullptr;
    }
    // Clicks of a board encoder at a sub-CPU address; with a listener the
    // wait ends when "GUISystem" got something, else after a short while
    // of panel ticks (nothing may come).
    void turn(unsigned char number, signed char clicks, bool expectEvent = true, uint8_t address = 48,
              ORVANE::OrvaneHUISubCPU* board = nullptr) {
        QCoreApplication::sendPostedEvents(&gui);
        const size_t before = gui.got.size();
        emulator.sendPlio({{address, 0x42, {0x10, number, (unsigned char)clicks}}});
        auto step = [&] {
            tick(0);
            // The panel system hands the serial turns to its own board
            // only; a second board takes them here, under the wrapper's
            // guard as the port's reader thread would.
            if (board) {
                PLIO::CommPortWrapperForUnderPort::SetupLock guard(*system->wrapper());
                (void)board->notifyUpdatePanel();
                (void)board->onReceiveSubCPUEvent();
                (void)board->run();
            }
            QCoreApplication::sendPostedEvents(&gui);
        };
        if (expectEvent) {
            ASSERT_TRUE(waitReal([&] {
                step();
                return gui.got.size() != before;
            })) << "encoder " << (int)number;
        } else {
            // 300 ms of steps show that no event comes (a span, not a wait
            // for something).
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (std::chrono::steady_clock::now() < until) {
                step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    }
    // Ticks of the panel thread's 10 ms timer; the parameter changes of
    // each tick reach their observers as the thread's change event does.
    void run(unsigned int ms) {
        for (unsigned int t = 0; t < ms; t += 10) {
            tick(10);
            (void)system->onChangeMMSParam();
        }
    }

    // A write as another part of the console makes it; the panel hears of
    // it on its next tick.
    void set(const char* address, const KVariant& value) {
        ASSERT_NO_FATAL_FAILURE(write(address, value));
        (void)system->onChangeMMSParam();
    }
    // The change factor of the datum's last write.
    unsigned char originOf(const char* address) {
        ModelFramework::IModelData* d = nullptr;
        if (system->modelDataCollection()->getModelData(d, address, strlen(address)) < 0 || !d) return 0;
        Expression::PrmAttribute attribute;
        bool fromPanel = false;
        unsigned char origin = 0;
        (void)HUISYSTEM::ParameterAccessor::getModelContents(attribute, fromPanel, d, &origin);
        (void)d->release();
        return origin;
    }

    ORVANE::OrvaneHUIViewLayerBase* layer() {
        HUISYSTEM::ViewHolder* holder = system->viewHolder(HUISYSTEM::HUIString("baseLayer"));
        return holder ? static_cast<ORVANE::OrvaneHUIViewLayerBase*>(holder->view()) : nullptr;
    }
    static bool lit(const char* path) {
        HUISYSTEM::ILEDElement* led = ledOf(path);
        return led && led->color(nullptr) != 0;
    }

    GuiRecorder gui;
};

}  // namespace huitest

#endif
