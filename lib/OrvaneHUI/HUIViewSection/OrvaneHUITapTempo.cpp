/*
 * Measures the tempo from key taps and flashes the registered keys at that tempo. A press reaches
 * entityChanged(), which averages the recent gaps into the key's record and, when there is a main
 * key, writes the result to the interval parameter. Changes of that parameter come back through
 * modelValueChanged() into the records. The blink timer's count drives the LEDs through onTimer(),
 * which also drops taps that are too old. The records are owned here, the keys are not, so a key
 * must be unregistered before it is destroyed if this object lives on.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUITapTempo.h"

#include <stdint.h>

#include <new>

#include "UI/HUISystem/PanelTimerController.h"
#include "UI/HUISystem/System/ParameterAccessor.h"

namespace ORVANE {

namespace {

const char kTapInterval[] = "/ConsoleSetup/Tap:0/Interval:0";
const char kTapBlink[] = "/ConsoleSetup/Preference:0/TapBlink:0/On:0";
const unsigned int kDefaultInterval = 500;

unsigned int valueOf(const ModelFramework::IModelData* data) {
    return HUISYSTEM::ParameterAccessor::value(data, nullptr).toUInt32();
}

}  // namespace

OrvaneHUITapTempo::OrvaneHUITapTempo(HUISYSTEM::HUIObject* parent) : HUIObject(parent) {}

OrvaneHUITapTempo::~OrvaneHUITapTempo() {
    // The keys may be gone already: only the records go.
    for (auto& entry : m_Keys) delete entry.second;
    m_Keys.clear();
    m_MainRecord = nullptr;
    m_MainKey = nullptr;
    if (getHUISystem()) (void)deleteTimer(BLINK_TIMER_ID, false);
}

kerr_t OrvaneHUITapTempo::initialize() {
    (void)setParameterName(HUISYSTEM::HUIString(kTapInterval), SLOT_INTERVAL, false);
    (void)setParameterName(HUISYSTEM::HUIString(kTapBlink), SLOT_BLINK, false);
    // Read once here so that the blink setting holds before its first change is reported.
    if (ModelFramework::IModelData* blink = modelData(SLOT_BLINK)) m_BlinkOn = valueOf(blink) != 0;
    // Without a panel system there is no timer, and initialize() still returns 0.
    if (getHUISystem() && addTimer(BLINK_TIMER_ID, BLINK_TIMER_MS, false) >= 0) {
        if (HUISYSTEM::IObjectTimer* timer = getTimer(BLINK_TIMER_ID)) (void)timer->start();
    }
    return 0;
}

const huiIntervalInfo_t* OrvaneHUITapTempo::record(const HUISYSTEM::HUISwitch* key) const {
    auto it = m_Keys.find(const_cast<HUISYSTEM::HUISwitch*>(key));
    return it == m_Keys.end() ? nullptr : it->second;
}

// A null key or one already registered is ignored, so its record and tap history survive a second
// call. An interval of 0 or a missing parameter starts the record at 500.
kerr_t OrvaneHUITapTempo::registTapTempo(HUISYSTEM::HUISwitch* key, bool main) {
    ModelFramework::IModelData* intervalData = modelData(SLOT_INTERVAL);
    const unsigned int interval = intervalData ? valueOf(intervalData) : 0;
    if (!key || m_Keys.count(key)) return 0;
    huiIntervalInfo_t* record = new (std::nothrow) huiIntervalInfo_t;
    if (record) {
        record->interval = interval != 0 ? interval : kDefaultInterval;
        record->main = main;
        m_Keys[key] = record;
        (void)key->setEventListener(this);
    }
    (void)key->forceLEDProperty(0, 0);
    if (main && record) {
        m_MainRecord = record;
        m_MainKey = key;
    }
    return 0;
}

kerr_t OrvaneHUITapTempo::unregistTapTempo(HUISYSTEM::HUISwitch* key) {
    if (!key) return 0;
    (void)key->unsetEventListener(this);
    auto it = m_Keys.find(key);
    if (it == m_Keys.end()) return 0;
    // The main pointers are cleared before the record is deleted, because refresh(),
    // modelValueChanged() and onTimer() use them without a lookup in m_Keys.
    if (it->second == m_MainRecord) {
        m_MainRecord = nullptr;
        m_MainKey = nullptr;
    }
    delete it->second;
    m_Keys.erase(it);
    (void)key->forceLEDOnOff(false);
    (void)key->forceLEDProperty(100, 3);
    return 0;
}

// Pulls both parameters again, but hands the interval only to the main record; modelValueChanged()
// is what spreads it to the other keys.
kerr_t OrvaneHUITapTempo::refresh() {
    ++m_Refreshes;
    if (ModelFramework::IModelData* blink = modelData(SLOT_BLINK)) m_BlinkOn = valueOf(blink) != 0;
    ModelFramework::IModelData* interval = modelData(SLOT_INTERVAL);
    if (interval && m_MainRecord) m_MainRecord->interval = valueOf(interval);
    return 0;
}

kerr_t OrvaneHUITapTempo::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    if (slot == SLOT_BLINK) {
        m_BlinkOn = valueOf(&data) != 0;
    } else if (slot == SLOT_INTERVAL) {
        const unsigned int interval = valueOf(&data);
        for (auto& entry : m_Keys)
            if (!entry.second->main) entry.second->interval = interval;
        if (m_MainRecord) m_MainRecord->interval = interval;
    }
    return 0;
}

// Presses at 1000, 1500 and 2020 give gaps of 500 and 520 and a mean of 510, which is then limited
// to the parameter's range. The first press only sets the starting time and leaves the interval as
// it was.
kerr_t OrvaneHUITapTempo::entityChanged(const HUISYSTEM::HUISwitch& key, SwitchReason reason) {
    if (reason != REASON_PRESSED) return 0;
    auto it = m_Keys.find(const_cast<HUISYSTEM::HUISwitch*>(&key));
    if (it == m_Keys.end()) return 0;
    ModelFramework::IModelData* data = modelData(SLOT_INTERVAL);
    if (!data) return 0;
    huiIntervalInfo_t* record = it->second;
    // The unsigned difference stays right across one wrap of the clock: 100 minus 0xFFFFFF9C gives
    // 200. It means nothing until the key has been tapped, hence the test of tapped below.
    const unsigned int d = key.timeStamp() - record->lastTap;
    const unsigned int maximum = data->maximumValue().toUInt32();
    // The key's first tap, or the first after a pause, has no gap before it.
    if (!record->tapped || d >= maximum) {
        m_RingIndex = 0;
        for (unsigned int& gap : m_Ring) gap = 0;
        m_IntervalCount = 0;
    } else {
        m_Ring[m_RingIndex] = d;
        m_RingIndex = (m_RingIndex + 1) % RING;
        if (m_IntervalCount < RING) ++m_IntervalCount;
        unsigned int sum = 0;
        // m_RingIndex already points past the newest gap, so k = 1 picks the gap just stored and
        // larger k go back in time. Adding RING keeps the index from dropping below zero: at index
        // 0, k = 1 reads slot RING - 1.
        for (unsigned int k = 1; k <= m_IntervalCount; ++k) sum += m_Ring[(m_RingIndex + RING - k) % RING];
        const unsigned int mean = sum / m_IntervalCount;
        const unsigned int minimum = data->minimumValue().toUInt32();
        record->interval = mean < minimum ? minimum : mean > maximum ? maximum : mean;
        // Without a main key the new interval stays in the tapped key's record.
        if (m_MainKey) (void)data->setValue(KVariant(record->interval), 0);
    }
    record->lastTap = key.timeStamp();
    record->tapped = true;
    return 0;
}

// Clears the tapped mark while the pause can still be measured. After a very long pause the 32-bit
// difference in entityChanged() would have wrapped and could pass for a short gap.
void OrvaneHUITapTempo::forgetPausedTaps() {
    ModelFramework::IModelData* data = modelData(SLOT_INTERVAL);
    if (!data) return;
    const unsigned int maximum = data->maximumValue().toUInt32();
    const unsigned int now = HUISYSTEM::PanelTimerController::getTimeTick();
    for (auto& entry : m_Keys) {
        huiIntervalInfo_t* record = entry.second;
        if (record->tapped && now - record->lastTap >= maximum) record->tapped = false;
    }
}

kerr_t OrvaneHUITapTempo::onTimer(unsigned int id, unsigned int count) {
    if (id != BLINK_TIMER_ID) return 0;
    forgetPausedTaps();
    for (auto& entry : m_Keys)
        if (!entry.second->main) (void)tapTempoLedCtrl(entry.first, entry.second, count);
    // The loop leaves out records marked main, so the main key is driven once per tick, through
    // its own pointers.
    if (m_MainKey) (void)tapTempoLedCtrl(m_MainKey, m_MainRecord, count);
    return 0;
}

// Starts a flash when a beat is due and ends it after FLASH_MS. An interval of 0, which the
// parameter may deliver, is turned away first because the beat count divides by it.
kerr_t OrvaneHUITapTempo::tapTempoLedCtrl(HUISYSTEM::HUISwitch* key, huiIntervalInfo_t* record, unsigned int count) {
    if (!key || !record || record->interval == 0) return 0;
    // Periods since the last beat, modulo 2^32 as the timer's count runs;
    // their milliseconds in 64 bits, which a count far from the beat exceeds.
    const unsigned int since = count - record->lastBeat;
    const uint64_t elapsed = (uint64_t)since * BLINK_TIMER_MS;
    if (elapsed >= record->interval) {
        const uint64_t beats = elapsed / record->interval;
        // Less than two intervals late, the beat is set to the present count. Further behind, it
        // moves on by whole intervals: with interval 500 and 1700 ms elapsed, three beats have
        // passed and the new beat lies 1500 ms after the old one.
        const unsigned int beat =
            beats < 2 ? count : record->lastBeat + (unsigned int)(record->interval * beats / BLINK_TIMER_MS);
        record->lastBeat = record->flashStart = beat;
        record->flashOn = true;
        // With blinking switched off only the LED is skipped; the beat is still advanced, so
        // switching it on again resumes in step.
        if (m_BlinkOn) (void)key->forceLEDOnOff(true);
    } else if (record->flashOn && (count - record->flashStart) * 10 >= FLASH_MS) {
        record->flashOn = false;
        (void)key->forceLEDOnOff(false);
    }
    return 0;
}

}  // namespace ORVANE
