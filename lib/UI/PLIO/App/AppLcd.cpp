#include "UI/PLIO/App/AppLcd.h"

#include <algorithm>
#include <new>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"

namespace PLIO {

AppLcd::AppLcd(unsigned long count)
    : AbstractApp(APP_LCD), m_LcdCount(count), m_Lcds(count), m_Elements(count, nullptr) {}

AppLcd::~AppLcd() {
    for (HUISYSTEM::AppLcdElement* e : m_Elements) delete e;
}

AppLcd::LCD* AppLcd::find(unsigned short id) {
    if (id == NoAssign) return nullptr;
    LCD key;
    key.id = id;
    auto it = std::lower_bound(m_Lcds.begin(), m_Lcds.end(), key, compare);
    return it != m_Lcds.end() && it->id == id ? &*it : nullptr;
}

HUISYSTEM::AppLcdElement* AppLcd::getElement(unsigned short id) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (id == NoAssign || find(id)) return nullptr;
    auto freeRecord = std::find_if(m_Lcds.begin(), m_Lcds.end(), [](const LCD& l) { return l.id == NoAssign; });
    auto freeElement = std::find(m_Elements.begin(), m_Elements.end(), nullptr);
    if (freeRecord == m_Lcds.end() || freeElement == m_Elements.end()) return nullptr;
    HUISYSTEM::AppLcdElement* element =
        new (std::nothrow) HUISYSTEM::AppLcdElement(id, static_cast<AppLcd_PrivateInterface*>(this));
    if (!element) return nullptr;
    *freeElement = element;
    freeRecord->id = id;
    std::sort(m_Lcds.begin(), m_Lcds.end(), compare);
    (void)element->setBrightness(find(id)->brightness);
    return element;
}

kerr_t AppLcd::setLcdBackLight(unsigned long id, unsigned char brightness) {
    if (id >= m_LcdCount) return KERR_FAIL;
    HUISYSTEM::PNLMutexLocker lock(mutex());
    LCD* lcd = find((unsigned short)id);
    if (!lcd) return KERR_FAIL;
    if (brightness != lcd->brightness) {
        lcd->brightness = brightness;
        m_SendPending = true;
        (void)updatePanel();
    }
    return KERR_OK;
}

bool AppLcd::setLcdBackLight(unsigned char brightness) {
    (void)static_cast<AppLcd_PrivateInterface*>(this)->setLcdBackLight(0ul, brightness);
    return false;
}

bool AppLcd::eventReset(bool) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // A reconnected sub-CPU gets its back light again.
    m_SendPending = true;
    (void)updatePanel();
    return true;
}

bool AppLcd::eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                const unsigned char*, unsigned long, unsigned char& status) {
    status |= 0x01;
    if (!out || capacity == 0) return true;
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (m_SendPending) {
        out[0] = CMD_BRIGHTNESS;
        unsigned long used = 1;
        bool full = false;
        for (const LCD& l : m_Lcds) {
            if (l.id != 0 || m_LcdCount == 0) continue;
            plio_len written = 0;
            if (PLIOLcdBackLigth_SetBrightness(out + used, capacity - used, &written, l.brightness) != 0) {
                full = true;
                break;
            }
            used += written;
        }
        if (!full) m_SendPending = false;
        if (used > 1) outLength = used;
    }
    status &= (unsigned char)~0x01;
    return true;
}

bool AppLcd::sendPending() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_SendPending;
}

}  // namespace PLIO
