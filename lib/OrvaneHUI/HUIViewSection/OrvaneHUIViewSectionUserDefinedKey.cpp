/*
 * Sends the user-defined keys to the GUI as panel events and keeps the tap tempo informed which
 * keys tap. Outside DAW mode entityChanged sends press and release at once, and onTimerOfSwitch
 * adds hold and repeat. In DAW mode a press first waits in m_Pending until the pair timer ends, so
 * that two neighbouring keys can become one pair event; m_ActivePairs remembers which keys were
 * sent that way until they are released. The bank and DAW parameters decide the mode, and each
 * change of them runs the tap tempo rule over the keys again.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionUserDefinedKey.h"

#include <string.h>

#include <new>
#include <string>

#include "FxAPI/fxapi_FxModelAccess.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUITapTempo.h"
#include "UI/HUISystem/System/ParameterAccessor.h"

namespace ORVANE {

namespace {

const char kUdKeyTapInterval[] = "/ConsoleSetup/Tap:0/Interval:0";
const char kUdKeySelectedBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kUdKeyDAWKeys[] = "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/Enable:0";
const char kUdKeyConsoleLock[] = "/Volatile/ConsoleLock:0/Lock:0";
const char kUdKeyCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kUdKeyPanelAccess[] = "/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/UserDefinedKeys:0";
const char kUdKeyTapFunction[] = "TAP TEMPO";
const unsigned int kUdKeyRemoteBank = 6;
const unsigned int kUdKeyLedStates = 12;
// Pair events use the ids after the six keys: keys 0 and 1 give 6, keys 2 and 3 give 7, keys 4 and
// 5 give 8.
const unsigned int kUdKeyPairIds = 6;
const HUISYSTEM::HUISwitch::SwFunction kUdKeyAccountFunction = 3;

using ButtonEvent = UIWidgets::HUIEventSenderCore::ButtonEventType;

// Both bits of the pair the key belongs to. Index 3 is rounded down to 2, and 3u << 2 is 0x0C,
// keys 2 and 3.
unsigned int pairMaskOf(unsigned int index) { return 3u << (index / 2 * 2); }

std::string functionAddress(unsigned int index) {
    return "/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:" + std::to_string(index) + "/Function:0";
}

}  // namespace

OrvaneHUIViewSectionUserDefinedKey::OrvaneHUIViewSectionUserDefinedKey(HUISYSTEM::HUIObject* parent)
    : IHUIViewSection(parent), m_TapKey(nullptr) {}

OrvaneHUIViewSectionUserDefinedKey::~OrvaneHUIViewSectionUserDefinedKey() {
    (void)finalize();
    // The tap tempo outlives the section; the TAP key does not.
    if (m_TapTempo) (void)m_TapTempo->unregistTapTempo(&m_TapKey);
}

// Must come before initialize, which registers the TAP key only if the object is already set. The
// object is borrowed.
kerr_t OrvaneHUIViewSectionUserDefinedKey::setTapTempoObject(OrvaneHUITapTempo* tapTempo) {
    m_TapTempo = tapTempo;
    return 0;
}

// Null for an unknown index and also when the key itself could not be allocated.
HUISYSTEM::HUISwitch* OrvaneHUIViewSectionUserDefinedKey::key(unsigned int index) const {
    auto it = m_Keys.find(index);
    return it == m_Keys.end() ? nullptr : it->second->key;
}

// Keys are told apart by address, so this works only for the switches held in m_Keys; the TAP key
// yields null.
OrvaneHUIViewSectionUserDefinedKey::SW_INFO* OrvaneHUIViewSectionUserDefinedKey::recordOf(
    const HUISYSTEM::HUISwitch& entity) const {
    for (const auto& entry : m_Keys)
        if (entry.second->key == &entity) return entry.second;
    return nullptr;
}

void OrvaneHUIViewSectionUserDefinedKey::setupKey(SW_INFO& record) {
    HUISYSTEM::HUISwitch& key = *record.key;
    // The index counts from 0, but the element names count from 1: index 0 is UDefKey1. The hold
    // timer's id is offset by the index as well, so that the keys' timers stay distinct.
    const unsigned int i = record.keyIndex;
    (void)key.initialize(("PNFD/UDefKey" + std::to_string(i + 1)).c_str(), 0);
    (void)key.setParent(this);
    (void)key.setEventListener(this);
    (void)key.registTimerEventObserver(this, HOLD_TIMER_MS, PAIR_TIMER_ID + i + 1, false,
                                       HUISYSTEM::IHUISwitchEventListener::REASON_PRESSED,
                                       HUISYSTEM::IHUISwitchEventListener::REASON_RELEASED);
    (void)key.setButtonType(1);
    (void)key.clearStates();
    // State 0 is dark, state 1 is lit without blinking, and states 2 to 11 are lit with blink
    // types 1 to 10.
    for (unsigned int v = 0; v < kUdKeyLedStates; ++v) {
        HUISYSTEM::LEDStateInfo info;
        info.colour = v == 0 ? 0 : 0xFFFFFFFFu;
        info.exactMatch = true;
        info.blinkType = v >= 2 ? (HUISYSTEM::ILEDElement::LedBlinkType)(v - 1) : 0;
        (void)key.addState(KVariant((int)v), info);
    }
    const std::string led = "/ConsoleStatus/PanelLEDState:0/Bank:" + std::to_string(m_KeyBank) +
                            "/UserDefinedKey:" + std::to_string(i);
    (void)key.setParameterName(HUISYSTEM::HUIString(led.c_str()), 0, false);
    (void)key.setEnabled(true);
    (void)key.setKindOfLED(1);
    HUISYSTEM::HUIString lock(kUdKeyConsoleLock);
    (void)key.setInputLockFlagAddress(lock, 0);
    HUISYSTEM::HUIString user(kUdKeyCurrentUser);
    HUISYSTEM::HUIString access(kUdKeyPanelAccess);
    (void)key.setUserAccountAddress(kUdKeyAccountFunction, user, access);
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::initialize() {
    for (unsigned int i = 0; i < KEYS; ++i) {
        SW_INFO* record = new (std::nothrow) SW_INFO;
        if (!record) continue;
        record->keyIndex = i;
        // The record is stored even if this allocation fails, so code that walks m_Keys has to
        // check the key before using it.
        record->key = new (std::nothrow) HUISYSTEM::HUISwitch(nullptr);
        m_Keys[i] = record;
    }
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    // Other product types keep their key records, but these get no panel element and no function
    // parameter; updateTapTempo then passes them over.
    if (type == 5 || type == 6) {
        for (auto& entry : m_Keys) {
            if (!entry.second->key) continue;
            setupKey(*entry.second);
            (void)setParameterName(HUISYSTEM::HUIString(functionAddress(entry.first).c_str()), entry.first, false);
        }
    }
    (void)m_TapKey.initialize("PNFD/Tap", 0);
    (void)m_TapKey.setParent(this);
    (void)m_TapKey.setButtonType(0);
    (void)m_TapKey.clearStates();
    (void)m_TapKey.addState(KVariant(0), 0, true);
    (void)m_TapKey.setEnabled(false);
    (void)m_TapKey.setKindOfLED(1);
    // The TAP key is registered whatever functions the user-defined keys have, and stays so in DAW
    // mode.
    if (m_TapTempo) (void)m_TapTempo->registTapTempo(&m_TapKey, true);

    (void)setParameterName(HUISYSTEM::HUIString(kUdKeyTapInterval), SLOT_INTERVAL, false);
    // Drops the effects of an earlier initialize, so that a second call does not leave four in the
    // list.
    for (FXAPI::FxModelAccess* fx : m_Effects) delete fx;
    m_Effects.clear();
    for (unsigned int slot = 0; slot < 2; ++slot) {
        FXAPI::FxModelAccess* fx = new (std::nothrow) FXAPI::FxModelAccess();
        if (!fx) continue;
        (void)fx->initialize(modelDataCollection());
        (void)fx->changeFxId(false, slot, false);
        m_Effects.push_back(fx);
    }
    (void)setParameterName(HUISYSTEM::HUIString(kUdKeySelectedBank), SLOT_SELECTED_BANK, false);
    (void)setParameterName(HUISYSTEM::HUIString(kUdKeyDAWKeys), SLOT_DAW_KEYS, false);
    // The result is remembered because restartPairTimer and finalize may touch the timer only if
    // it was really added.
    if (getHUISystem()) m_PairTimerAdded = addTimer(m_PairTimerId, PAIR_TIMER_MS, true) >= 0;
    return 0;
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::finalize() {
    // The tap tempo must let go of the keys before they are deleted below, or it would keep
    // pointers to freed switches.
    for (auto& entry : m_Keys)
        if (m_TapTempo && entry.second->key) (void)m_TapTempo->unregistTapTempo(entry.second->key);
    for (FXAPI::FxModelAccess* fx : m_Effects) delete fx;
    m_Effects.clear();
    for (auto& entry : m_Keys) {
        delete entry.second->key;
        delete entry.second;
    }
    m_Keys.clear();
    if (m_PairTimerAdded && getHUISystem()) (void)deleteTimer(m_PairTimerId, false);
    // Together with the emptied containers this makes a second call harmless; the destructor calls
    // finalize again.
    m_PairTimerAdded = false;
    return 0;
}

// The remote bank switches DAW mode on even when the DAW keys parameter is off.
bool OrvaneHUIViewSectionUserDefinedKey::getDAWModeEnable() const {
    return m_DAWKeys || m_SelectedBank == kUdKeyRemoteBank;
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::sendSwitchEvent(unsigned int group, unsigned int index, ButtonEvent type) {
    // The group goes into the upper 16 bits and the index into the lower: group 2, index 7 gives
    // 131079. A value of 256 or more in either is sent as kNone.
    const uint32_t id = group >= 256 || index >= 256 ? UIWidgets::PanelId::kNone : group * 65536u + index;
    return m_Sender.sendButtonEvent(UIWidgets::PanelId(id), (unsigned)type);
}

// Stopping first makes the window run its full length from the latest key event.
void OrvaneHUIViewSectionUserDefinedKey::restartPairTimer() {
    if (!m_PairTimerAdded) return;
    if (HUISYSTEM::IObjectTimer* timer = getTimer(m_PairTimerId)) {
        (void)timer->stop();
        (void)timer->start();
    }
}

void OrvaneHUIViewSectionUserDefinedKey::releaseInDAWMode(unsigned int index) {
    const unsigned int bit = 1u << index;
    const unsigned int mask = pairMaskOf(index);
    // The first key of a pair to come up releases the whole pair. Its partner keeps its bit, so
    // its own release later takes the second branch and is swallowed.
    if ((m_ActivePairs & mask) == mask) {
        (void)sendSwitchEvent(PANEL_ID_GROUP, kUdKeyPairIds + index / 2, UIWidgets::HUIEventSenderCore::Release);
        m_ActivePairs &= ~bit;
    } else if (m_ActivePairs & bit) {
        m_ActivePairs &= ~bit;
    } else {
        // The key came up before the window ended, so its press has not been sent yet. It goes out
        // now, ahead of the release, and a short tap still gives a full press and release.
        if (m_Pending & bit) {
            (void)sendSwitchEvent(PANEL_ID_GROUP, index, UIWidgets::HUIEventSenderCore::Press);
            m_Pending &= ~bit;
        }
        (void)sendSwitchEvent(PANEL_ID_GROUP, index, UIWidgets::HUIEventSenderCore::Release);
    }
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) {
    SW_INFO* record = recordOf(entity);
    if (!record || record->keyIndex >= KEYS) return 0;
    // In DAW mode a press is only noted, since a partner key may follow before the window ends.
    if (getDAWModeEnable()) {
        if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_PRESSED) {
            m_Pending |= 1u << record->keyIndex;
            restartPairTimer();
            return 0;
        }
        if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_RELEASED) releaseInDAWMode(record->keyIndex);
        // Other keys may still be waiting after this release; they get a fresh window.
        if (m_Pending != 0) restartPairTimer();
        return 0;
    }
    if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_PRESSED) {
        (void)sendSwitchEvent(record->panelIdGroup, record->keyIndex, UIWidgets::HUIEventSenderCore::Press);
    } else if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_RELEASED) {
        (void)sendSwitchEvent(record->panelIdGroup, record->keyIndex, UIWidgets::HUIEventSenderCore::Release);
        // The next press must count its ticks from zero, or hold would not be sent again.
        record->holdCount = 0;
    }
    return 0;
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::onTimerOfSwitch(HUISYSTEM::HUISwitch* entity) {
    // DAW mode has no hold or repeat events, and the count stands still meanwhile.
    if (!entity || getDAWModeEnable()) return 0;
    SW_INFO* record = recordOf(*entity);
    if (!record) return 0;
    // Hold is sent on one tick only, by the test for equality. After REPEAT_AFTER ticks each even
    // tick sends a repeat, so repeats come at half the timer's rate.
    const unsigned int n = ++record->holdCount;
    if (n == HOLD_COUNT)
        (void)sendSwitchEvent(record->panelIdGroup, record->keyIndex, UIWidgets::HUIEventSenderCore::Hold);
    else if (n > REPEAT_AFTER && n % 2 == 0)
        (void)sendSwitchEvent(record->panelIdGroup, record->keyIndex, UIWidgets::HUIEventSenderCore::Repeat);
    return 0;
}

void OrvaneHUIViewSectionUserDefinedKey::pairWindowEnded() {
    // The mask must equal one pair exactly. Pending 0x0C becomes pair event 7, but 0x07 is no
    // pair, so keys 0, 1 and 2 are sent singly below.
    const unsigned int pairs[] = {0x03, 0x0C, 0x30};
    for (unsigned int p = 0; p < 3; ++p) {
        if (m_Pending != pairs[p]) continue;
        (void)sendSwitchEvent(PANEL_ID_GROUP, kUdKeyPairIds + p, UIWidgets::HUIEventSenderCore::Press);
        // Marks both keys, so that releaseInDAWMode ends the pair instead of sending single
        // releases.
        m_ActivePairs |= pairs[p];
        m_Pending = 0;
        return;
    }
    for (unsigned int i = 0; i < KEYS; ++i) {
        if (!(m_Pending & 1u << i)) continue;
        (void)sendSwitchEvent(PANEL_ID_GROUP, i, UIWidgets::HUIEventSenderCore::Press);
        // A key sent singly must not be taken for part of a pair on release, so both bits of its
        // pair are cleared.
        m_ActivePairs &= ~pairMaskOf(i);
    }
    m_Pending = 0;
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::onTimer(unsigned int id, unsigned int) {
    if (id == m_PairTimerId) pairWindowEnded();
    return 0;
}

// Registers the key as a tap key only outside DAW mode and while its function text is exactly TAP
// TEMPO. A missing text counts as another function, and then the key is unregistered.
void OrvaneHUIViewSectionUserDefinedKey::applyTapKeyRule(unsigned int index) {
    HUISYSTEM::HUISwitch* k = key(index);
    if (!k || !m_TapTempo) return;
    const KVariant function = HUISYSTEM::ParameterAccessor::value(modelData(index), nullptr);
    const char* text = function.toString();
    const bool tap = text && strcmp(text, kUdKeyTapFunction) == 0;
    if (getDAWModeEnable() || !tap)
        (void)m_TapTempo->unregistTapTempo(k);
    else
        (void)m_TapTempo->registTapTempo(k, false);
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::updateTapTempo() {
    // Keys without a bound function parameter are left alone.
    for (unsigned int i = 0; i < KEYS; ++i)
        if (modelData(i)) applyTapKeyRule(i);
    return 0;
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::refreshFxType() {
    for (FXAPI::FxModelAccess* fx : m_Effects) (void)fx->refreshFxType();
    return 0;
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const KVariant value = HUISYSTEM::ParameterAccessor::value(&data, nullptr);
    if (slot < KEYS) {
        applyTapKeyRule(slot);
    } else if (slot == SLOT_INTERVAL) {
        for (FXAPI::FxModelAccess* fx : m_Effects) {
            unsigned int id = 0;
            // An effect that has no Tempo parameter fails the conversion and is passed over; the
            // others take the new interval.
            if (fx->convertAddress(id, "Tempo") >= 0) (void)fx->setValue(id, KVariant((int)value.toUInt32()), 0, true);
        }
    } else if (slot == SLOT_SELECTED_BANK) {
        // The member has to be set before updateTapTempo, which asks getDAWModeEnable for the
        // mode.
        m_SelectedBank = (unsigned char)value.toUInt32();
        (void)updateTapTempo();
    } else if (slot == SLOT_DAW_KEYS) {
        m_DAWKeys = value.toUInt32() != 0;
        (void)updateTapTempo();
    }
    return 0;
}

kerr_t OrvaneHUIViewSectionUserDefinedKey::update(bool full, bool, UpdateFactor) {
    if (!full) return 0;
    // initialize only binds these two parameters, so a full update is what first reads them. If
    // one is not available, the value held so far stays.
    if (ModelFramework::IModelData* bank = modelData(SLOT_SELECTED_BANK))
        m_SelectedBank = (unsigned char)HUISYSTEM::ParameterAccessor::value(bank, nullptr).toUInt32();
    if (ModelFramework::IModelData* daw = modelData(SLOT_DAW_KEYS))
        m_DAWKeys = HUISYSTEM::ParameterAccessor::value(daw, nullptr).toUInt32() != 0;
    (void)updateTapTempo();
    return refreshFxType();
}

}  // namespace ORVANE
