// The channel-strip tests' rig: strips bound to the "PNFD" keys and faders
// of the simulated board under a running panel system, keys pressed by
// switch frames from the board, a recording SEL listener, and a scripted
// store of an older-family console (which has DCAs) for the DCA cases.
#ifndef ORVANEHUI_TESTS_STRIP_FIXTURE_H
#define ORVANEHUI_TESTS_STRIP_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "OrvaneHUI/HUIViewSection/OrvaneHUIChStrip.h"
#include "UI/GUISystem/tests/rig/RigModels.h"
#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "panel_fixture.h"

namespace huitest {

class RecordingSelListener : public ORVANE::IOrvaneHUIChStripSelChEventListener {
public:
    struct Call {
        unsigned int packed;
        unsigned int strip;
        int pressed;  // -1 for a selection request
    };
    kerr_t selSWStateChanged(const ORVANE::OrvaneChInfo& channel, unsigned int strip, bool pressed) override {
        calls.push_back({channel.toData(), strip, pressed ? 1 : 0});
        return 0;
    }
    kerr_t selChMemoryChange(const ORVANE::OrvaneChInfo* channel, unsigned int strip) override {
        calls.push_back({channel ? channel->toData() : 0u, strip, -1});
        return 0;
    }
    std::vector<Call> calls;
};

// The older family's node of the DCA assignment ("/Mixing/InputChannel/
// DCAGroup/Assign") is the scripted node of its parameters.
class OlderFamilyStore : public rig::ScriptedCollection {
public:
    OlderFamilyStore() : rig::ScriptedCollection("/Mixing") {}
    kerr_t stringToNumber(unsigned int* address, unsigned long capacity, const char* text,
                          unsigned long length) override {
        std::string t(text, length);
        const std::string leaf = "/Assign";
        if (t.size() > leaf.size() && t.compare(t.size() - leaf.size(), leaf.size(), leaf) == 0)
            t.resize(t.size() - leaf.size());
        return rig::ScriptedCollection::stringToNumber(address, capacity, t.c_str(), t.size());
    }
};

class StripTest : public PanelStoreTest {
protected:
    void SetUp() override {
        PanelStoreTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startRunning());
        ASSERT_NO_FATAL_FAILURE(bindStore());
        ASSERT_EQ(system->onChangeRunMode(0), 0);
    }
    void TearDown() override {
        strips.clear();
        boxes.clear();
        if (m_OlderFamily) info()->test_SetProductType(ORVANE::PRODUCT_RV8S);
        if (m_OlderFamily) ORVANE::OrvaneChInfo::test_ResetProductType();
        PanelStoreTest::TearDown();
    }

    // A strip as the channel-strip section sets it up, then shown channel.
    ORVANE::OrvaneHUIChStrip& strip(unsigned int n, const ORVANE::OrvaneChInfo& channel,
                                    ModelFramework::IModelDataCollection* store = nullptr) {
        HUISYSTEM::HUIObject* parent = system.get();
        if (store) {
            boxes.emplace_back(new HUISYSTEM::HUIObject(system.get()));
            (void)boxes.back()->setCollections(store, system->expressionCollection());
            parent = boxes.back().get();
        }
        strips.emplace_back(new ORVANE::OrvaneHUIChStrip());
        ORVANE::OrvaneHUIChStrip& s = *strips.back();
        (void)s.setParent(parent);
        (void)s.setEventListerner(&listener);
        (void)s.setChStripNo(ORVANE::OrvaneHUIChStrip::KIND_CHANNEL_STRIP, n);
        (void)s.initialize();
        const std::string k = std::to_string(n + 1);
        (void)s.setSELInfo(channel, ("PNFD/Sel" + k).c_str());
        (void)s.setCueInfo(channel, ("PNFD/Cue" + k).c_str());
        (void)s.setOnInfo(channel, ("PNFD/On" + k).c_str());
        (void)s.update(true, false, 0);
        (void)s.setFaderInfo(channel, ("PNFD/Fader" + k).c_str());
        (void)s.setChInfo(channel, false, true);
        return s;
    }

    enum Key : unsigned char { SEL = 0, CUE = 1, ON = 2 };
    // Presses or releases a strip key on the board and waits until the
    // strip's key entity took it in.
    void key(ORVANE::OrvaneHUIChStrip& s, Key which, bool down) {
        const unsigned char number = (unsigned char)(8 * s.stripNo() + which);
        HUISYSTEM::HUISwitch& k = which == SEL ? s.selKey() : which == CUE ? s.cueKey() : s.onKey();
        emulator.sendPlio(0x41, {0x10, number, (unsigned char)(down ? 1 : 0)});
        ASSERT_TRUE(waitReal([&] {
            tick();
            return k.isPressedPhisicaly() == down;
        })) << "key "
            << (int)number;
    }
    void tap(ORVANE::OrvaneHUIChStrip& s, Key which) {
        ASSERT_NO_FATAL_FAILURE(key(s, which, true));
        ASSERT_NO_FATAL_FAILURE(key(s, which, false));
    }
    // Writes through the panel's store and lets the model cores notify.
    void set(const std::string& address, const KVariant& value) {
        ASSERT_NO_FATAL_FAILURE(write(address.c_str(), value));
        (void)system->onChangeMMSParam();
    }
    void select(const ORVANE::OrvaneChInfo& channel) {
        set("/ConsoleSetup/Common:0/SelectedCH:0", KVariant(channel.toData()));
    }

    // "D" dark, "L" lit, "B<type>" blinking, "-" no LED.
    // The first element under path that answers the interface, or none.
    static HUISYSTEM::IHUIElement* element(const std::string& path, const char* interfaceName) {
        HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(HUISYSTEM::HUIString(path.c_str()));
        if (!stack) return nullptr;
        for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
            HUISYSTEM::IHUIElement* found = nullptr;
            if (e && e->queryInterface(interfaceName, found) >= 0 && found) return found;
        }
        return nullptr;
    }
    static std::string look(const std::string& path) {
        HUISYSTEM::IHUIElement* found = element(path, "ILEDElement");
        if (!found) return "-";
        auto* led = dynamic_cast<HUISYSTEM::AppLedElement*>(static_cast<HUISYSTEM::ILEDElement*>(found));
        if (!led) return "-";
        for (unsigned int c = 0; c < HUISYSTEM::AppLedElement::SLOT_COUNT; ++c) {
            const int blink = led->getLedInfo((HUISYSTEM::ILEDElement::LED_ELEMENT_INDIV_COLOR)c).blinkType;
            if (blink != 0) return "B" + std::to_string(blink);
        }
        return led->color(nullptr) != 0 ? "L" : "D";
    }
    // Whether the board's key under path is down as its element holds it: a
    // locked key's entity ignores the element, which still follows the board.
    static bool conducted(const std::string& path) {
        HUISYSTEM::IHUIElement* found = element(path, "ISwitchElement");
        unsigned int status = 0;
        return found && static_cast<HUISYSTEM::ISwitchElement*>(found)->isConducted(&status);
    }
    static std::string selLook(const ORVANE::OrvaneHUIChStrip& s) {
        return look("PNFD/Sel" + std::to_string(s.stripNo() + 1));
    }
    static std::string onLook(const ORVANE::OrvaneHUIChStrip& s) {
        return look("PNFD/On" + std::to_string(s.stripNo() + 1));
    }

    // Switches to an older-family product with 8 DCAs for this test.
    void olderFamily() {
        info()->test_SetProductType(ORVANE::PRODUCT_ZO5);
        // The view layer has read the channel counts of this product already.
        ORVANE::OrvaneChInfo::test_ResetProductType();
        m_OlderFamily = true;
    }

    RecordingSelListener listener;
    std::vector<std::unique_ptr<ORVANE::OrvaneHUIChStrip>> strips;
    std::vector<std::unique_ptr<HUISYSTEM::HUIObject>> boxes;

private:
    bool m_OlderFamily = false;
};

}  // namespace huitest

#endif
