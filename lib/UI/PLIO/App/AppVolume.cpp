/*
 * Keeps the last value of each volume knob, with the knob's index as its place in m_Volumes, so no
 * search or sorting is needed. eventCommunication stores the pairs and sets their changed marks
 * under the mutex, then asks for an update; the update methods pass marked values to the elements
 * and clear the marks. Without an element a mark stays set, and the value can still be read
 * through volume.
 */
#include "UI/PLIO/App/AppVolume.h"

#include <new>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"

namespace PLIO {

AppVolume::AppVolume(unsigned char count) : AbstractApp(APP_VOLUME), m_Volumes(count) {}

AppVolume::~AppVolume() {
    for (Volume& v : m_Volumes) delete v.element;
}

HUISYSTEM::AppVolumeElement* AppVolume::getElement(unsigned long index) {
    if (index >= m_Volumes.size()) return nullptr;
    Volume& v = m_Volumes[index];
    if (v.element) return v.element;
    // A value received before the element existed is forgotten here, so the element first hears of
    // the next one.
    v.changed = false;
    v.value = 0;
    v.element = new (std::nothrow) HUISYSTEM::AppVolumeElement();
    return v.element;
}

bool AppVolume::setObserver(IAppVolumeDiagnosticsObserver* observer, unsigned long long value) {
    m_Observer = observer;
    m_ObserverValue = value;
    return true;
}

unsigned char AppVolume::volume(unsigned char index) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return index < m_Volumes.size() ? m_Volumes[index].value : 0;
}

bool AppVolume::eventCommunication(unsigned char*, unsigned long, unsigned long&, const unsigned char* in,
                                   unsigned long inLength, unsigned char&) {
    if (!in || inLength == 0 || in[0] != CMD_VALUES) return true;
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (unsigned long offset = 1; offset + 2 <= inLength; offset += 2) {
        plio_len consumed = 0;
        plio_u8 index = 0, value = 0;
        if (PLIOVolume_GetValue(in + offset, inLength - offset, &consumed, &index, &value) != 0) break;
        // An index beyond the knobs is skipped, and later pairs in the message still count.
        if (index >= m_Volumes.size()) continue;
        m_Volumes[index].value = value;
        m_Volumes[index].changed = true;
    }
    (void)updateElement();
    return true;
}

bool AppVolume::eventUpdateElement() {
    for (Volume& v : m_Volumes) {
        if (!v.changed || !v.element) continue;
        v.element->notify(v.value);
        v.changed = false;
    }
    return true;
}

bool AppVolume::eventUpdateElementForSupervisor() {
    for (unsigned long i = 0; i < m_Volumes.size(); ++i) {
        Volume& v = m_Volumes[i];
        if (!v.changed || !v.element) continue;
        // The observer is optional here: without one the element is still told and the mark
        // cleared.
        if (m_Observer) m_Observer->onVolumeChanged(m_ObserverValue, i, v.value);
        v.element->notify(v.value);
        v.changed = false;
    }
    return true;
}

}  // namespace PLIO
