/*
 * Keeps the settings and channel values of a touch scanner in step with its messages and the
 * elements. A setter or eventReset sets bits in m_Pending; eventCommunication takes the mutex,
 * lets eventSend clear one bit and write one message, then lets eventRecv store values and set
 * changed marks. The update methods deliver marked values and clear the marks, so several changes
 * between two updates arrive as the latest value only. eventSend and eventRecv take no lock
 * themselves and rely on their caller for it.
 */
#include "UI/PLIO/App/AppTouch.h"

#include <algorithm>
#include <new>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"

namespace PLIO {

AppTouch::AppTouch(unsigned char count, unsigned char scanChannels)
    : AbstractApp(APP_TOUCH), m_ScanChannelCount(scanChannels ? scanChannels : 32), m_Touches(count) {
    // With count 40 and scanChannels 0 the initialiser picks 32 and this raises it to 40.
    if (count > m_ScanChannelCount) m_ScanChannelCount = count;
}

AppTouch::~AppTouch() {
    for (Touch& t : m_Touches) delete t.element;
}

// Stores the value and marks it even if it is unchanged; the message goes out in a later exchange
// that offers an output area.
bool AppTouch::setADThreshold(unsigned char value) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_AdThreshold = value;
    m_Pending |= PENDING_AD_THRESHOLD;
    return true;
}

bool AppTouch::setOnOffThreshold(unsigned char value) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_OnOffThreshold = value;
    m_Pending |= PENDING_ONOFF_THRESHOLD;
    return true;
}

bool AppTouch::setObserver(IAppTouchDiagnosticsObserver* observer, unsigned long long value, bool adMode) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Observer = observer;
    m_ObserverValue = value;
    const unsigned char wanted = observer && adMode ? MODE_AD : MODE_SWITCH;
    // An unchanged mode sends nothing. A changed one counts at once, so eventRecv ignores messages
    // of the former mode even before the new mode has been sent.
    if (wanted != m_Mode) {
        m_Mode = wanted;
        m_Pending |= PENDING_MODE;
        (void)updatePanel();
    }
    return true;
}

AppTouch::Touch* AppTouch::findTouch(std::vector<Touch>& touches, unsigned char id) {
    if (id == NoAssign) return nullptr;
    Touch key;
    key.id = id;
    auto it = std::lower_bound(touches.begin(), touches.end(), key, compare);
    return it != touches.end() && it->id == id ? &*it : nullptr;
}

HUISYSTEM::AppTouchElement* AppTouch::getElement(unsigned char id) {
    if (id == NoAssign) return nullptr;
    // Asking again for a served id hands back the same element, which stays owned by this object.
    if (Touch* served = findTouch(m_Touches, id)) return served->element;
    // Free slots sort last: the first one after the used ones.
    auto freeSlot = std::find_if(m_Touches.begin(), m_Touches.end(), [](const Touch& t) { return t.id == NoAssign; });
    if (freeSlot == m_Touches.end()) return nullptr;
    HUISYSTEM::AppTouchElement* element = new (std::nothrow) HUISYSTEM::AppTouchElement();
    if (!element) return nullptr;
    freeSlot->id = id;
    freeSlot->element = element;
    freeSlot->changed = false;
    freeSlot->value = 0;
    std::sort(m_Touches.begin(), m_Touches.end(), compare);
    return element;
}

bool AppTouch::eventReset(bool) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Pending = PENDING_ALL;
    (void)updatePanel();
    return true;
}

bool AppTouch::eventSend(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    struct Setting {
        unsigned char bit, command, value;
        kerr_t (*build)(plio_u8*, plio_len, plio_len*, plio_u8);
    };
    // Table order is sending order: after a reset the mode message takes m_Pending from 0x1F to
    // 0x1E, and the fifth call brings it to 0.
    const Setting settings[] = {
        {PENDING_MODE, CMD_MODE, m_Mode, PLIOTouch_SetMode},
        {PENDING_SCAN_CHANNELS, CMD_SCAN_CHANNELS, m_ScanChannelCount, PLIOTouch_SetScanChannelCount},
        {PENDING_AD_THRESHOLD, CMD_AD_THRESHOLD, m_AdThreshold, PLIOTouch_SetADThreshold},
        {PENDING_ONOFF_THRESHOLD, CMD_ONOFF_THRESHOLD, m_OnOffThreshold, PLIOTouch_SetSwOnOffThreshold},
        {PENDING_OFF_DELAY, CMD_OFF_DELAY, m_OffDelayCount, PLIOTouch_SetSwOffDelayCount},
    };
    for (const Setting& s : settings) {
        if (!(m_Pending & s.bit)) continue;
        // Cleared even when the area is too small: the setting is not retried.
        m_Pending &= (unsigned char)~s.bit;
        plio_len written = 0;
        if (capacity < 1 || s.build(out + 1, capacity - 1, &written, s.value) != 0) return false;
        out[0] = s.command;
        outLength = written + 1;
        return true;
    }
    return true;
}

bool AppTouch::eventRecv(const unsigned char* data, unsigned long length) {
    if (!data) return false;
    // Both kinds of message end up in the same value field, so only the kind that fits the current
    // mode is accepted.
    const bool states = length > 0 && data[0] == CMD_SWITCH_STATES && m_Mode == MODE_SWITCH;
    const bool adValues = length > 0 && data[0] == CMD_AD_VALUES && m_Mode == MODE_AD;
    // Pairs start after the command byte. A length of 4 holds one pair, at 1 and 2, and the odd
    // last byte is ignored.
    for (unsigned long offset = 1; (states || adValues) && offset + 2 <= length; offset += 2) {
        plio_len consumed = 0;
        plio_u8 id = 0, value = 0;
        const kerr_t r = states ? PLIOTouch_GetSwState(data + offset, length - offset, &consumed, &id, &value)
                                : PLIOTouch_GetADValue(data + offset, length - offset, &consumed, &id, &value);
        if (r != 0) break;
        Touch* t = findTouch(m_Touches, id);
        if (!t) continue;
        t->value = value;
        t->changed = true;
    }
    (void)updateElement();
    return true;
}

bool AppTouch::eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                  const unsigned char* in, unsigned long inLength, unsigned char& status) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (out) (void)eventSend(out, capacity, outLength);
    if (in) (void)eventRecv(in, inLength);
    // Bit 0x01 reports that settings still wait for a further exchange.
    if (m_Pending) status |= 0x01;
    return true;
}

bool AppTouch::eventUpdateElement() {
    for (Touch& t : m_Touches) {
        if (!t.changed || !t.element) continue;
        // A touch and its release between two updates leave value 0, so the element hears only the
        // release.
        t.element->notify(t.value != 0);
        t.changed = false;
    }
    return true;
}

bool AppTouch::eventUpdateElementForSupervisor() {
    // Without an observer the marks wait for the end of supervisor mode.
    if (!m_Observer) return false;
    for (Touch& t : m_Touches) {
        if (!t.changed || !t.element) continue;
        m_Observer->onTouchChanged(m_ObserverValue, t.id, m_Mode == MODE_AD, t.value);
        t.changed = false;
    }
    return true;
}

}  // namespace PLIO
