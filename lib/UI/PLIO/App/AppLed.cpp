#include "UI/PLIO/App/AppLed.h"

#include <math.h>

#include <algorithm>
#include <new>

#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"
#include "klib/klib_cfg.h"

namespace PLIO {

namespace {

const kerr_t kRefused = (kerr_t)0x80000000;
const kerr_t kFull = (kerr_t)0x80000001;

struct BlinkShape {
    unsigned int pattern;
    bool limited;
    unsigned char repeat;
};
// Step s lights the LEDs when bit 31 - s is set.
const BlinkShape kBlinkShapes[AppLed::BLINK_TYPES] = {
    {0xFFC00000u, false, 0}, {0xF83E0000u, false, 0}, {0xFF000000u, true, 8},
    {0xF0F00000u, false, 0}, {0xCC000000u, false, 0},
};

}  // namespace

AppLed::AppLed(unsigned long maxLeds, unsigned long maxLedElements, unsigned long maxLedsElements)
    : AbstractApp(APP_LED), m_MaxLeds(maxLeds), m_MaxLedElements(maxLedElements), m_MaxLedsElements(maxLedsElements) {
    for (unsigned int k = 0; k < GROUP_COUNT; ++k)
        m_Groups[k].level8 = (unsigned char)(255.0 * pow((double)k / 237.0, 2.2));
    for (unsigned int t = 0; t < BLINK_TYPES; ++t) initBlinkObject(m_BlinkObjects[t], (LedBlinkType)(t + 1));
}

AppLed::~AppLed() {
    for (HUISYSTEM::AppLedElement* e : m_LedElements) delete e;
    for (HUISYSTEM::AppLedsElement* e : m_LedsElements) delete e;
    for (Led* led : m_Leds) delete led;
    for (LedBlinkObject* o : m_OneShots) delete o;
}

void AppLed::initBlinkObject(LedBlinkObject& object, LedBlinkType type) {
    object.phase = true;
    object.restState = false;
    if (type >= 1 && type <= BLINK_TYPES) {
        const BlinkShape& shape = kBlinkShapes[type - 1];
        object.pattern = shape.pattern;
        object.limited = shape.limited;
        object.repeat = shape.repeat;
    } else {
        object.pattern = 0;
    }
}

bool AppLed::hasRecord(unsigned short id) const {
    Led key;
    key.id = id;
    return std::binary_search(m_Leds.begin(), m_Leds.end(), &key, compare);
}

bool AppLed::addRecords(const std::vector<unsigned short>& ids) {
    std::vector<Led*> made;
    for (unsigned short id : ids) {
        Led* led = new (std::nothrow) Led;
        if (!led) {
            for (Led* l : made) delete l;
            return false;
        }
        led->id = id;
        made.push_back(led);
    }
    m_Leds.insert(m_Leds.end(), made.begin(), made.end());
    std::sort(m_Leds.begin(), m_Leds.end(), compare);
    return true;
}

HUISYSTEM::AppLedElement* AppLed::getElement(unsigned short ledType, unsigned short led1, unsigned short led2,
                                             unsigned short led3) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    std::vector<unsigned short> ids;
    for (unsigned short id : {led1, led2, led3})
        if (id != 0xFFFF) ids.push_back(id);
    if (ids.empty()) return nullptr;
    if (m_Leds.size() + ids.size() > m_MaxLeds || m_LedElements.size() >= m_MaxLedElements) {
        K_DBGBRK();
        return nullptr;
    }
    for (unsigned short id : ids)
        if (hasRecord(id)) return nullptr;
    HUISYSTEM::AppLedElement* element = new (std::nothrow) HUISYSTEM::AppLedElement(this);
    if (!element || !addRecords(ids)) {
        delete element;
        return nullptr;
    }
    (void)element->setup(ledType, led1, led2, led3);
    m_LedElements.push_back(element);
    return element;
}

HUISYSTEM::AppLedsElement* AppLed::getElement(unsigned short ledType, unsigned short led0, unsigned short led1,
                                              unsigned short led2, unsigned short led3, unsigned short led4,
                                              unsigned short led5, unsigned short led6, unsigned short led7) {
    const unsigned short ids[8] = {led0, led1, led2, led3, led4, led5, led6, led7};
    return getElement(ledType, 8, ids, nullptr);
}

HUISYSTEM::AppLedsElement* AppLed::getElement(unsigned short ledType, unsigned long count, const unsigned short* leds,
                                              const unsigned short* subLeds) {
    const unsigned long asked = (leds ? count : 0) + (subLeds ? count : 0);
    if (m_Leds.size() + asked > m_MaxLeds || m_LedsElements.size() >= m_MaxLedsElements) {
        K_DBGBRK();
        return nullptr;
    }
    std::vector<unsigned short> ids;
    for (const unsigned short* list : {leds, subLeds}) {
        if (!list) continue;
        for (unsigned long i = 0; i < count; ++i) {
            if (list[i] == 0xFFFF) continue;
            if (hasRecord(list[i]) || std::find(ids.begin(), ids.end(), list[i]) != ids.end()) return nullptr;
            ids.push_back(list[i]);
        }
    }
    HUISYSTEM::AppLedsElement* element = new (std::nothrow) HUISYSTEM::AppLedsElement(this);
    if (!element || !addRecords(ids)) {
        delete element;
        return nullptr;
    }
    (void)element->setup(ledType, leds, subLeds, count);
    m_LedsElements.push_back(element);
    return element;
}

HUISYSTEM::AppLedsElement* AppLed::getElement(unsigned short ledType, std::vector<HUISYSTEM::IUnknownElement*> parts) {
    if (m_LedsElements.size() >= m_MaxLedsElements) {
        K_DBGBRK();
        return nullptr;
    }
    HUISYSTEM::AppLedsElement* element = new (std::nothrow) HUISYSTEM::AppLedsElement(this);
    if (!element) return nullptr;
    (void)ledType;
    (void)element->setup(parts);
    m_LedsElements.push_back(element);
    return element;
}

AppLed_PrivateInterface::Led* AppLed::ledIdToObject(unsigned short id) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (Led* led : m_Leds)
        if (led->id == id) return led;
    if (id != 0xFFFF) K_DBGBRK();
    return nullptr;
}

kerr_t AppLed::setLight(Led* led, bool on) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!led || isSupervisorModeHeld()) return kRefused;
    if (on != ((led->flags & Led::LIT) != 0)) {
        led->flags = (unsigned char)((led->flags & ~Led::LIT) | (on ? Led::LIT : 0) | Led::SEND_LIGHT);
        m_SendFlags |= FLAG_LIGHT;
    }
    return 0;
}

bool AppLed::light(Led* led) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return led && (led->flags & Led::LIT);
}

kerr_t AppLed::setRate(Led* led, unsigned char rate) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!led || isSupervisorModeHeld()) return kRefused;
    if (led->rate != rate) {
        led->rate = rate;
        led->flags |= Led::SEND_RATE;
        m_SendFlags |= FLAG_RATE | FLAG_GROUPS;
    }
    return 0;
}

unsigned char AppLed::rate(Led* led) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return led ? led->rate : 0;
}

kerr_t AppLed::setBrightness(Led* led, unsigned short brightness) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!led || isSupervisorModeHeld()) return kRefused;
    if (led->brightness != brightness) {
        led->brightness = brightness;
        led->flags |= Led::SEND_BRIGHTNESS;
        m_SendFlags |= FLAG_BRIGHTNESS;
    }
    return 0;
}

unsigned short AppLed::brightness(Led* led) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return led ? led->brightness : 0;
}

kerr_t AppLed::setSubbrightness(Led* led, unsigned short brightness) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!led || isSupervisorModeHeld()) return kRefused;
    if (led->subbrightness != brightness) {
        led->subbrightness = brightness;
        led->flags |= Led::SEND_SUB;
        m_SendFlags |= FLAG_SUB;
    }
    return 0;
}

unsigned short AppLed::subbrightness(Led* led) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return led ? led->subbrightness : 0;
}

kerr_t AppLed::setGroupValue(unsigned long index, unsigned short value) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (index < GROUP_COUNT) {
        m_Groups[index].level8 = (unsigned char)(value >> 4);
        m_Groups[index].level12 = value;
        if (m_Groups[index].useCount < 0xFFFF) ++m_Groups[index].useCount;
        m_SendFlags |= FLAG_GROUPS;
    }
    return 0;
}

unsigned short AppLed::groupValue(unsigned long index) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return index < GROUP_COUNT ? m_Groups[index].level8 : 0;
}

kerr_t AppLed::setFadeInOut(Led* led, unsigned char fadeSwitch, unsigned char fadeValue) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!led) return kRefused;
    if (led->fadeSwitch != fadeSwitch || led->fadeValue != fadeValue) {
        led->fadeSwitch = fadeSwitch;
        led->fadeValue = fadeValue;
        led->flags |= Led::SEND_FADE;
        m_SendFlags |= FLAG_FADE;
    }
    return 0;
}

kerr_t AppLed::setLEDBlinkSequence(Led* led, LedBlinkType type, bool oneShot) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!led) return kRefused;
    if (type == led->blinkType && oneShot == led->oneShot) return 0;
    if (oneShot) {
        led->oneShot = true;
        createOneShotBlinkObject(led, type);
        return 0;
    }
    led->oneShot = led->blinkActive = type == 0;
    if (led->blinkType >= 1 && led->blinkType <= BLINK_TYPES) {
        std::vector<Led*>& members = m_BlinkObjects[led->blinkType - 1].members;
        members.erase(std::remove(members.begin(), members.end(), led), members.end());
    }
    led->blinkType = type;
    if (type >= 1 && type <= BLINK_TYPES) {
        m_BlinkObjects[type - 1].members.push_back(led);
        m_BlinkObjects[type - 1].restState = (led->flags & Led::LIT) != 0;
    }
    return 0;
}

kerr_t AppLed::setLEDFunction(unsigned char a, unsigned char b) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_LedFunction = (unsigned char)(a | (b << 1));
    m_SendFlags |= FLAG_FUNCTION;
    return 0;
}

bool AppLed::setLightForSupervisor(Led* led, bool on, unsigned char) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!led || !isSupervisorModeHeld()) return false;
    led->flags = (unsigned char)((led->flags & ~Led::LIT) | (on ? Led::LIT : 0) | Led::SEND_LIGHT | Led::SEND_RATE);
    m_SendFlags |= FLAG_LIGHT | FLAG_RATE | FLAG_GROUPS;
    return true;
}

bool AppLed::setOverallBrightness(float brightness, unsigned char currentSetting) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (brightness < 0.0f) brightness = 0.0f;
    if (brightness > 1.0f) brightness = 1.0f;
    if (brightness != m_Factor) {
        m_Factor = brightness;
        m_SendFlags |= FLAG_RATE | FLAG_GROUPS;
    }
    const unsigned char current = (unsigned char)((currentSetting >> 2) & 0x3F);
    if (current != m_Current) {
        m_Current = current;
        m_SendFlags |= FLAG_CURRENT;
    }
    return true;
}

bool AppLed::getOverallBrightness(float* brightness, unsigned char* current) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (brightness) *brightness = m_Factor;
    if (current) *current = (unsigned char)(m_Current * 255 / 63);
    return true;
}

void AppLed::checkUpdate() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (m_SendFlags & 0x3F) (void)updatePanel();
}

unsigned char AppLed::sendFlags() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_SendFlags;
}

unsigned long AppLed::oneShotCount() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_OneShots.size();
}

// ---------------------------------------------------------------- blinking

void AppLed::createOneShotBlinkObject(Led* led, LedBlinkType type) {
    for (LedBlinkObject* o : m_OneShots) {
        if (o->finished || std::find(o->members.begin(), o->members.end(), led) == o->members.end()) continue;
        led->blinkActive = true;
        o->step = 0;
        return;
    }
    LedBlinkObject* o = new (std::nothrow) LedBlinkObject;
    if (!o) return;
    initBlinkObject(*o, type);
    if (type >= 1 && type <= BLINK_TYPES) o->restState = (led->flags & Led::LIT) != 0;
    o->members.push_back(led);
    m_OneShots.push_back(o);
    led->oneShot = true;
    led->blinkActive = true;
}

void AppLed::destroyOneShotBlinkObject(LedBlinkObject* object) {
    if (std::find(m_OneShots.begin(), m_OneShots.end(), object) != m_OneShots.end()) object->finished = true;
}

void AppLed::ledBlinkToggle(LedBlinkObject* object, unsigned int) {
    for (Led* led : object->members) (void)setLight(led, object->phase);
    object->phase = !object->phase;
}

void AppLed::ledBlinkSequencer(LedBlinkObject* object, unsigned int, bool oneShotObject) {
    const unsigned char s = object->step;
    const unsigned int last = object->limited ? 2u * object->repeat : 18u;
    object->step = (unsigned char)(s < last ? s + 1 : 0);
    if (!object->members.empty()) {
        object->phase = s < 32 && ((object->pattern >> (31 - s)) & 1u) != 0;
        for (Led* led : object->members) {
            if (led->blinkActive)
                (void)setLight(led, object->phase);
            else if (!object->phase)
                led->blinkActive = true;
        }
    }
    if (object->step != 0) return;
    for (Led* led : object->members) {
        if (led->oneShot && led->blinkActive) {
            led->blinkActive = false;
            (void)setLight(led, object->restState);
            if (oneShotObject) destroyOneShotBlinkObject(object);
        } else {
            led->blinkActive = true;
        }
    }
}

void AppLed::ledBlinkSequencerForOneShot(unsigned int now) {
    for (LedBlinkObject* o : m_OneShots) ledBlinkSequencer(o, now, true);
}

kerr_t AppLed::onSyncTimer(unsigned int now) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (LedBlinkObject& o : m_BlinkObjects) ledBlinkSequencer(&o, now, false);
    ledBlinkSequencerForOneShot(now);
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();) {
        if (!(*it)->finished) {
            ++it;
            continue;
        }
        // The LED is free for a later one-shot.
        for (Led* led : (*it)->members) led->oneShot = false;
        delete *it;
        it = m_OneShots.erase(it);
    }
    return 0;
}

// ---------------------------------------------------------------- exchange

bool AppLed::eventReset(bool) {
    m_SendFlags = 0xFF;
    m_GroupResume = 0;
    for (Led* led : m_Leds) led->flags |= Led::SEND_ALL;
    for (HUISYSTEM::AppLedElement* e : m_LedElements) (void)e->reset();
    for (HUISYSTEM::AppLedsElement* e : m_LedsElements) (void)e->reset();
    (void)updatePanel();
    return true;
}

bool AppLed::buildMessage(unsigned char flag, unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    unsigned long at = 1;
    bool complete = true;
    kerr_t r = 0;
    // By reference: the call that fills it is its sibling argument, and the
    // order in which arguments are evaluated is the compiler's.
    auto put = [&](kerr_t result, const plio_len& written) -> bool {
        if (result == kFull) {
            complete = false;
            return false;
        }
        if (result != 0) {
            r = result;
            return false;
        }
        at += written;
        return true;
    };
    switch (flag) {
    case FLAG_BRIGHTNESS:
    case FLAG_SUB: {
        const bool main = flag == FLAG_BRIGHTNESS;
        const unsigned char mark = main ? Led::SEND_BRIGHTNESS : Led::SEND_SUB;
        out[0] = 0x10;
        for (Led* led : m_Leds) {
            if (led->id > MAX_SENT_ID || !(led->flags & mark)) continue;
            plio_len w = 0;
            if (!put(PLIOLed_SetEachBrightness(out + at, capacity - at, &w, led->id,
                                               main ? led->brightness : led->subbrightness, main),
                     w))
                break;
            led->flags &= (unsigned char)~mark;
        }
        break;
    }
    case FLAG_GROUPS: {
        out[0] = 0x17;
        unsigned int k = m_GroupResume;
        for (; k < GROUP_COUNT; ++k) {
            if (m_Groups[k].useCount == 0) continue;
            plio_len w = 0;
            if (!put(PLIOLed_SetGroupBrightness12bit(out + at, capacity - at, &w, (plio_u8)k, m_Groups[k].level12), w))
                break;
        }
        // A table larger than one message goes on in the next.
        m_GroupResume = complete ? 0 : k;
        break;
    }
    case FLAG_RATE:
        out[0] = 0x13;
        for (Led* led : m_Leds) {
            if (led->id > MAX_SENT_ID || !(led->flags & Led::SEND_RATE)) continue;
            plio_len w = 0;
            if (!put(PLIOLed_AssignGroup(out + at, capacity - at, &w, led->id, led->rate), w)) break;
            led->flags &= (unsigned char)~Led::SEND_RATE;
        }
        break;
    case FLAG_LIGHT: {
        out[0] = 0x14;
        size_t i = 0;
        while (i < m_Leds.size()) {
            if (m_Leds[i]->id > MAX_SENT_ID) {
                ++i;
                continue;
            }
            const unsigned int block = m_Leds[i]->id >> 3;
            size_t end = i;
            bool changed = false;
            unsigned char mask = 0;
            for (; end < m_Leds.size() && m_Leds[end]->id <= MAX_SENT_ID && (m_Leds[end]->id >> 3) == block; ++end) {
                changed = changed || (m_Leds[end]->flags & Led::SEND_LIGHT);
                if (m_Leds[end]->flags & Led::LIT) mask |= (unsigned char)(1u << (m_Leds[end]->id & 7));
            }
            if (changed) {
                plio_len w = 0;
                if (!put(PLIOLed_ChangeLed(out + at, capacity - at, &w, (plio_u8)block, mask), w)) break;
                for (size_t j = i; j < end; ++j) m_Leds[j]->flags &= (unsigned char)~Led::SEND_LIGHT;
            }
            i = end;
        }
        break;
    }
    case FLAG_CURRENT: {
        out[0] = 0x11;
        plio_len w = 0;
        (void)put(PLIOLed_SetBrightness(out + at, capacity - at, &w, m_Current), w);
        break;
    }
    case FLAG_FADE:
        out[0] = 0x15;
        for (Led* led : m_Leds) {
            if (led->id > MAX_SENT_ID || !(led->flags & Led::SEND_FADE)) continue;
            plio_len w = 0;
            if (!put(PLIOLed_FadeInOutSlope(out + at, capacity - at, &w, (plio_u8)(led->fadeSwitch & 3), led->id,
                                            led->fadeValue),
                     w))
                break;
            led->flags &= (unsigned char)~Led::SEND_FADE;
        }
        break;
    case FLAG_FUNCTION: {
        out[0] = 0x16;
        plio_len w = 0;
        (void)put(PLIOLed_SetLEDFunction(out + at, capacity - at, &w, m_LedFunction), w);
        break;
    }
    default:
        return false;
    }
    if (r != 0) return false;
    if (complete) m_SendFlags &= (unsigned char)~flag;
    if (at > 1) outLength = at;
    return true;
}

bool AppLed::eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                const unsigned char*, unsigned long, unsigned char& status) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    status |= 0x01;
    if (!out || capacity == 0) return true;
    static const unsigned char kOrder[] = {FLAG_BRIGHTNESS, FLAG_SUB, FLAG_GROUPS, FLAG_RATE,
                                           FLAG_LIGHT,      FLAG_CURRENT, FLAG_FADE, FLAG_FUNCTION};
    for (unsigned char flag : kOrder) {
        if (!(m_SendFlags & flag)) continue;
        if (!buildMessage(flag, out, capacity, outLength)) return false;
        break;
    }
    if (m_SendFlags == 0) status &= (unsigned char)~0x01;
    return true;
}

}  // namespace PLIO
