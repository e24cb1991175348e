#include "UI/PLIO/AppTouchPanel/AppTouchPanel.h"

#include <algorithm>
#include <new>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"

namespace PLIO {

AppTouchPanel::AppTouchPanel(unsigned long count) : AbstractApp(APP_TOUCHPANEL), m_TouchEvents(count) {
    (void)m_Sender.initialize(0, (uint8_t)(count > 0xFF ? 0xFF : count), 4096, 4096, 256);
}

AppTouchPanel::~AppTouchPanel() {
    for (TouchEvent& e : m_TouchEvents) delete e.element;
}

AppTouchPanel::TouchEvent* AppTouchPanel::findTouchEvent(std::vector<TouchEvent>& events, unsigned char id) {
    if (id == NoAssign) return nullptr;
    TouchEvent key;
    key.id = id;
    auto it = std::lower_bound(events.begin(), events.end(), key, compare);
    return it != events.end() && it->id == id ? &*it : nullptr;
}

HUISYSTEM::AppTouchPanelElement* AppTouchPanel::getElement(unsigned char id) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (id > MAX_TOUCH_ID) return nullptr;
    if (TouchEvent* served = findTouchEvent(m_TouchEvents, id)) return served->element;
    auto freeSlot =
        std::find_if(m_TouchEvents.begin(), m_TouchEvents.end(), [](const TouchEvent& e) { return e.id == NoAssign; });
    if (freeSlot == m_TouchEvents.end()) return nullptr;
    HUISYSTEM::AppTouchPanelElement* element =
        new (std::nothrow) HUISYSTEM::AppTouchPanelElement(id, static_cast<AppTouchPanel_PrivateInterface*>(this));
    if (!element) return nullptr;
    freeSlot->element = element;
    freeSlot->id = id;
    std::sort(m_TouchEvents.begin(), m_TouchEvents.end(), compare);
    return element;
}

const AppTouchPanel::TouchEvent* AppTouchPanel::touchEvent(unsigned char id) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return findTouchEvent(m_TouchEvents, id);
}

bool AppTouchPanel::eventCommunication(unsigned char*, unsigned long, unsigned long&, const unsigned char* in,
                                       unsigned long inLength, unsigned char&) {
    if (in) (void)eventRecv(in, inLength);
    return true;
}

kerr_t AppTouchPanel::eventRecv(const unsigned char* data, unsigned long length) {
    if (!data || length == 0 || data[0] != CMD_TOUCH_EVENTS) return 0;
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (unsigned long offset = 1; offset + 9 <= length; offset += 9) {
        plio_len consumed = 0;
        // The builder's "kind" is the record's top two bits (its status),
        // its "state" the two below (the record's kind).
        plio_u8 status = 0, id = 0, kind = 0, z = 0;
        plio_u16 x = 0, y = 0;
        uint32_t time = 0;
        if (PLIOTouchPanel_GetTouchEvent(data + offset, length - offset, &consumed, &status, &id, &kind, &x, &y, &z,
                                         &time) != 0)
            break;
        TouchEvent* e = findTouchEvent(m_TouchEvents, id);
        if (!e) continue;
        e->status = status;
        e->id = id;
        e->kind = (signed char)kind;
        e->x = x > 4095 ? 4095 : x;
        e->y = y > 4095 ? 4095 : y;
        e->z = z;
        e->time = time;
        static const UIWidgets::HUITouchPoint::TouchStatus kByKind[3] = {
            UIWidgets::HUITouchPoint::Released, UIWidgets::HUITouchPoint::Status1, UIWidgets::HUITouchPoint::Status2};
        if (kind <= 2) (void)m_Sender.setTouchPoint(id, kByKind[kind], e->x, e->y, e->z, e->time);
    }
    (void)m_Sender.send();
    (void)updateElement();
    return 0;
}

}  // namespace PLIO
