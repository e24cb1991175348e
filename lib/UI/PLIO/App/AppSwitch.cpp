/*
 * Turns switch state messages into cues and plays them back to elements or an observer. Slots in
 * m_Switches stay sorted by id with the free ones, id 0xFF, at the end, so getElement sorts after
 * a registration and find can use a binary search. eventCommunication passes the changes of known
 * keys to queue, and one of the two update methods later walks m_Cues from the oldest on and
 * empties it. Cues point into m_Switches, so elements must be registered before key changes are
 * queued.
 */
#include "UI/PLIO/App/AppSwitch.h"

#include <algorithm>
#include <new>

#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/HUISystem/PanelTimerController.h"
#include "UI/PLIO/PLIOPacket.h"
#include "klib/klib_cfg.h"

namespace PLIO {

AppSwitch::AppSwitch(unsigned long count) : AbstractApp(APP_SWITCH), m_Switches(count) {}

AppSwitch::~AppSwitch() {
    for (Switch& s : m_Switches) delete s.element;
}

AppSwitch::Switch* AppSwitch::find(unsigned char id) {
    Switch key;
    key.id = id;
    auto it = std::lower_bound(m_Switches.begin(), m_Switches.end(), key, compare);
    // Free slots carry 0xFF too, so the test against NoAssign keeps a search for 0xFF from
    // returning one. With ids 2, 5, 0xFF a search for 3 lands on 5 and gives null.
    return it != m_Switches.end() && it->id == id && id != NoAssign ? &*it : nullptr;
}

HUISYSTEM::AppSwitchElement* AppSwitch::getElement(unsigned char id) {
    if (id == NoAssign || find(id)) return nullptr;
    auto freeSlot = std::find_if(m_Switches.begin(), m_Switches.end(), [](const Switch& s) { return s.id == NoAssign; });
    if (freeSlot == m_Switches.end()) return nullptr;
    HUISYSTEM::AppSwitchElement* element = new (std::nothrow) HUISYSTEM::AppSwitchElement();
    if (!element) return nullptr;
    freeSlot->element = element;
    freeSlot->id = id;
    std::sort(m_Switches.begin(), m_Switches.end(), compare);
    return element;
}

bool AppSwitch::setObserver(IAppSwitchDiagnosticsObserver* observer, unsigned long long value) {
    m_Observer = observer;
    m_ObserverValue = value;
    return true;
}

bool AppSwitch::requestLogging(const EventCue* cue) {
    if (cue && cue->target && cue->on && cue->target->element) (void)cue->target->element->requestLogging();
    return true;
}

void AppSwitch::queue(Switch& target, bool on, unsigned int timestamp) {
    if (m_CueCount < CUE_CAPACITY) {
        m_Cues[m_CueCount++] = {&target, on, timestamp};
        return;
    }
    // Full: merge into the key's last cue, so its final state still arrives.
    for (unsigned int i = m_CueCount; i-- > 0;) {
        if (m_Cues[i].target != &target) continue;
        K_LOG("[W] AppSwitch::eventCommunication - queue full, key %u merged\n", (unsigned)target.id);
        m_Cues[i].on = on;
        m_Cues[i].timestamp = timestamp;
        return;
    }
    // No cue of this key: make room by dropping the oldest cue of a key
    // that has a later one.
    for (unsigned int i = 0; i < m_CueCount; ++i) {
        bool superseded = false;
        for (unsigned int j = i + 1; j < m_CueCount && !superseded; ++j) superseded = m_Cues[j].target == m_Cues[i].target;
        if (!superseded) continue;
        K_LOG("[W] AppSwitch::eventCommunication - queue full, a change of key %u dropped\n",
              (unsigned)m_Cues[i].target->id);
        // With key 3 at places 0 and 7 and a new key 9, place 0 goes, places 1 to 31 move down by
        // one and the new cue takes 31, so the other cues keep their order.
        for (unsigned int k = i + 1; k < m_CueCount; ++k) m_Cues[k - 1] = m_Cues[k];
        m_Cues[m_CueCount - 1] = {&target, on, timestamp};
        return;
    }
    // Reached when the 32 cues belong to 32 different keys, none of them this one.
    K_LOG("[E] AppSwitch::eventCommunication - queue full, change of key %u lost\n", (unsigned)target.id);
}

bool AppSwitch::eventCommunication(unsigned char*, unsigned long, unsigned long&, const unsigned char* in,
                                   unsigned long inLength, unsigned char&) {
    if (!in || inLength == 0 || in[0] != CMD_SWITCH_STATES) return true;
    unsigned long offset = 1;
    while (offset < inLength) {
        plio_len consumed = 0;
        plio_u8 id = 0, state = 0;
        // A failed parse ends the message, but changes queued before it are kept and still
        // announced below.
        if (PLIOSwitch_StateChanged(in + offset, inLength - offset, &consumed, &id, &state) != 0) break;
        // A reported length of 0 still moves on by 2 bytes, so the loop comes to an end.
        offset += consumed ? consumed : 2;
        Switch* target = find(id);
        if (!target) continue;
        queue(*target, state != 0, HUISYSTEM::PanelTimerController::getTimeTick());
    }
    (void)updateElement();
    return true;
}

bool AppSwitch::eventUpdateElement() {
    for (unsigned int i = 0; i < m_CueCount; ++i) {
        const EventCue& c = m_Cues[i];
        if (!c.target || !c.target->element) continue;
        if (c.on) (void)c.target->element->requestLogging();
        c.target->element->notify(c.on, c.timestamp);
    }
    m_CueCount = 0;
    return true;
}

// Empties the queue even without an observer, so these key changes are not replayed to the
// elements afterwards.
bool AppSwitch::eventUpdateElementForSupervisor() {
    if (m_Observer) {
        for (unsigned int i = 0; i < m_CueCount; ++i) {
            const EventCue& c = m_Cues[i];
            if (!c.target || !c.target->element) continue;
            if (c.on) (void)c.target->element->requestLogging();
            if (c.on)
                m_Observer->onSwitchOn(m_ObserverValue, c.target->id);
            else
                m_Observer->onSwitchOff(m_ObserverValue, c.target->id);
        }
    }
    m_CueCount = 0;
    return true;
}

}  // namespace PLIO
