/*
 * Turns movements and presses of the user-defined knobs and the Touch&Turn knob into GUI panel
 * events. It joins the knobs' elements as a second observer; a changed element is then traced back
 * to its knob by searching the entity stack of each knob path, and the knob's index selects the
 * panel id to send. Other observers can be put on the same elements through the same registration
 * path. The last press state is kept per knob, so that a turn can be sent together with it.
 */
#include "OrvaneHUI/OrvaneHUIPanelEventForGUI.h"

#include <vector>

#include "UI/HUISystem/System/HUIEntity.h"

namespace ORVANE {

const char* const SubCpuTable[] = {"PNFD/"};
const char* const OrvaneEncoderTable_USERKEY[] = {"UDefKnobA", "UDefKnobB", "UDefKnobC", "UDefKnobD"};

namespace {

// Indexed like elementPath: index 2 is "PNFD/UDefKnobC" with id 0xC0002, index 4 is
// "PNFD/Touch&Turn" with id 0x20080000. A change of order has to be made in both.
const unsigned int kKnobPanelIds[OrvaneHUIPanelEventForGUI::KNOB_COUNT] = {0xC0000, 0xC0001, 0xC0002, 0xC0003,
                                                                           0x20080000};

// Returns the element as Interface only if it belongs to the stack at path, which is decided by
// comparing pointers. The name must be that of Interface, because the static_cast is not checked
// at run time.
template <class Interface>
Interface* findInterface(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElement& element, const char* name) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(path);
    if (!stack) return nullptr;
    const std::vector<HUISYSTEM::IUnknownElement*> elements = stack->elements();
    for (HUISYSTEM::IUnknownElement* e : elements) {
        HUISYSTEM::IHUIElement* found = nullptr;
        if (!e || e->queryInterface(name, found) < 0 || !found) continue;
        if (found == &element) return static_cast<Interface*>(found);
    }
    return nullptr;
}

}  // namespace

OrvaneHUIPanelEventForGUI::OrvaneHUIPanelEventForGUI() {}

// The panel system deletes this object before it finalises its elements:
// without leaving them here they would keep reporting to a freed observer.
OrvaneHUIPanelEventForGUI::~OrvaneHUIPanelEventForGUI() { (void)endSendEvent(); }

HUISYSTEM::HUIString OrvaneHUIPanelEventForGUI::elementPath(unsigned int index) {
    HUISYSTEM::HUIString path(SubCpuTable[0]);
    path += HUISYSTEM::HUIString(index < 4 ? OrvaneEncoderTable_USERKEY[index] : "Touch&Turn");
    return path;
}

unsigned int OrvaneHUIPanelEventForGUI::panelId(unsigned int index) {
    return index < KNOB_COUNT ? kKnobPanelIds[index] : 0xFFFFFFFFu;
}

kerr_t OrvaneHUIPanelEventForGUI::startSendEvent() {
    m_Sending = true;
    return secondObserverManage(*this, 1);
}

kerr_t OrvaneHUIPanelEventForGUI::endSendEvent() {
    m_Sending = false;
    return secondObserverManage(*this, 0);
}

// Puts another observer on the same knobs. Like this object, it has to be taken off again before
// it is freed.
kerr_t OrvaneHUIPanelEventForGUI::registElementObserver(HUISYSTEM::IHUIElementObserver& observer) {
    return secondObserverManage(observer, 1);
}

kerr_t OrvaneHUIPanelEventForGUI::unregistElementObserver(HUISYSTEM::IHUIElementObserver& observer) {
    return secondObserverManage(observer, 0);
}

kerr_t OrvaneHUIPanelEventForGUI::secondObserverManage(HUISYSTEM::IHUIElementObserver& observer, unsigned char regist) {
    for (unsigned int i = 0; i < KNOB_COUNT; ++i) (void)elementSecondObserver(elementPath(i), observer, regist);
    return 0;
}

// Only a regist of exactly 1 registers; any other value unregisters. A path without an entity
// stack is skipped and still gives 0.
kerr_t OrvaneHUIPanelEventForGUI::elementSecondObserver(const HUISYSTEM::HUIString& path,
                                                        HUISYSTEM::IHUIElementObserver& observer,
                                                        unsigned char regist) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(path);
    if (!stack) return 0;
    // The loop runs over its own vector, so it is not disturbed if a call changes the stack's
    // list.
    const std::vector<HUISYSTEM::IUnknownElement*> elements = stack->elements();
    for (HUISYSTEM::IUnknownElement* e : elements) {
        if (!e) continue;
        if (regist == 1)
            (void)e->registerSecondObserver(observer);
        else
            (void)e->unregisterSecondObserver(observer);
    }
    return 0;
}

HUISYSTEM::IEncoderElement* OrvaneHUIPanelEventForGUI::findEncoder(const HUISYSTEM::HUIString& path,
                                                                   HUISYSTEM::IHUIElement& element) {
    return findInterface<HUISYSTEM::IEncoderElement>(path, element, "IEncoderElement");
}

HUISYSTEM::ISwitchElement* OrvaneHUIPanelEventForGUI::findSwitch(const HUISYSTEM::HUIString& path,
                                                                 HUISYSTEM::IHUIElement& element) {
    return findInterface<HUISYSTEM::ISwitchElement>(path, element, "ISwitchElement");
}

// Tries the knobs in index order and stops at the first whose stack holds the element, leaving
// m_Encoder or m_Switch set for the steps below.
kerr_t OrvaneHUIPanelEventForGUI::elementStateChanged(HUISYSTEM::IHUIElement& element) {
    unsigned int index = KNOB_COUNT;
    for (unsigned int i = 0; i < KNOB_COUNT; ++i) {
        const HUISYSTEM::HUIString path = elementPath(i);
        m_Encoder = findEncoder(path, element);
        m_Switch = findSwitch(path, element);
        if (m_Encoder || m_Switch) {
            index = i;
            break;
        }
    }
    // The element belongs to none of the knobs, so nothing is sent.
    if (index == KNOB_COUNT) return 0;
    unsigned int id = 0xFFFFFFFFu;
    id = panelId(index);
    // Stored before sending, since both events below read it. When only the encoder matches, the
    // value from the knob's last switch change stays: press, then turn, and the turn goes out as
    // pressed.
    if (m_Switch) m_Pressed[index] = m_Switch->isConducted(nullptr);
    // The encoder is tested first, so an element that matches as both sends one encoder event and
    // no button event.
    if (m_Encoder) {
        const int ticks = m_Encoder->lastticks(nullptr);
        const unsigned int speed = m_Encoder->lastspeed(nullptr);
        (void)m_Sender.sendEncoderEvent(UIWidgets::PanelId(id), ticks, speed, m_Pressed[index], false);
    } else if (m_Switch) {
        (void)m_Sender.sendButtonEvent(UIWidgets::PanelId(id),
                                       m_Pressed[index] ? UIWidgets::HUIEventSenderCore::Press
                                                        : UIWidgets::HUIEventSenderCore::Release,
                                       false);
    }
    return 0;
}

}  // namespace ORVANE
