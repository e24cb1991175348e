/*
 * Turns a key's contact into steps through a list of parameter states and shows the current state
 * on the key's LED. A key report enters updateElement(), passes the input lock and account guards,
 * and lets the button type choose a state, which changeState() writes to the value slot with the
 * panel origin. Change reports arrive in modelValueChanged(), which keeps the value in m_Current.
 * The state index is not stored: getCurrentState() derives it from m_Current, so the order in
 * which states are added matters, and state 0 serves as off. Listeners, a timer and a model
 * observer follow these steps.
 */
#include "UI/HUIEntity/HUISwitch.h"

#include <string.h>

#include <algorithm>

#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "UI/HUISystem/System/HUIView.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "klib/klib_cfg.h"

namespace HUISYSTEM {

namespace {

const Expression::ColorFormat kLedOn = 0xFFFFFFFFu;
// KVariant kinds (getType()).
enum : int { kSwitchInt = 0, kSwitchUInt = 1, kSwitchText = 2, kSwitchFloat = 3 };

bool isInteger(const KVariant& v) {
    return v.getType() == kSwitchInt || v.getType() == kSwitchUInt;
}

// The rows of the key-press table of the device-health store.
struct KeyRows {
    // The index of a name is its row in the store, so the order must stay as it is. Row 0 is
    // Touch&Turn, Sel takes 1 to 9, Cue 10 to 18, On 19 to 27, the single keys 28 to 34 and
    // UDefKey 35 to 40.
    std::vector<std::string> names;
    KeyRows() {
        names.push_back("PNFD/Touch&Turn");
        for (const char* kind : {"Sel", "Cue", "On"}) {
            for (int i = 1; i <= 8; ++i) names.push_back(std::string("PNFD/") + kind + std::to_string(i));
            names.push_back(std::string("PNFD/") + kind + "Master");
        }
        for (const char* name : {"PNFD/Home", "PNFD/Input1", "PNFD/Input2", "PNFD/StIn", "PNFD/Output", "PNFD/Custom1",
                                 "PNFD/Custom2"})
            names.push_back(name);
        for (int i = 1; i <= 6; ++i) names.push_back("PNFD/UDefKey" + std::to_string(i));
    }
};

}  // namespace

// The table is built on the first call. The names are shorter than 32 characters, so the
// comparison covers their end too: "PNFD/Sel10" does not match "PNFD/Sel1".
int HUISwitch::keyLogRow(const char* key) {
    static const KeyRows rows;
    if (!key) return -1;
    for (size_t r = 0; r < rows.names.size(); ++r)
        if (strncmp(key, rows.names[r].c_str(), 32) == 0) return (int)r;
    return -1;
}

HUISwitch::HUISwitch(HUIView* view) : HUIEntity(view) {}

HUISwitch::~HUISwitch() {
    // Leave the stack while this object's own hooks still run.
    (void)unregist();
    if (m_TimerObserver) (void)deleteTimer(m_TimerId, false);
}

// pressedEvent() and releasedEvent() give the types their meaning; type 1 writes no state and only
// reports to listeners.
kerr_t HUISwitch::setButtonType(ButtonType type) {
    if (type < 0 || type > 3) return ERR;
    m_ButtonType = type;
    return RES_NONE;
}

kerr_t HUISwitch::setKindOfLED(unsigned char kind) {
    if (m_Led) (void)m_Led->setLedCtrlGoup(kind);
    return RES_NONE;
}

// States are searched in the order they were added, so range states (exactMatch false) must be
// added with rising values.
kerr_t HUISwitch::addState(const KVariant& value, Expression::ColorFormat colour, bool exactMatch) {
    State s;
    s.value = value;
    s.colour = colour;
    s.exactMatch = exactMatch;
    m_States.push_back(s);
    return RES_NONE;
}

kerr_t HUISwitch::addState(const KVariant& value, const LEDStateInfo& info) {
    State s;
    s.value = value;
    s.colour = info.colour;
    s.exactMatch = info.exactMatch;
    s.blinkType = info.blinkType;
    m_States.push_back(s);
    return RES_NONE;
}

kerr_t HUISwitch::clearStates() {
    m_States.clear();
    return RES_NONE;
}

// A listener added twice is told twice, and unsetEventListener() removes one entry per call.
kerr_t HUISwitch::setEventListener(IHUISwitchEventListener* listener) {
    if (!listener) return ERR;
    if (m_Listeners.size() >= MAX_LISTENERS) {
        K_LOG("[E] HUISwitch::setEventListener - more than %u listeners\n", (unsigned)MAX_LISTENERS);
        return ERR;
    }
    m_Listeners.push_back(listener);
    return RES_NONE;
}

kerr_t HUISwitch::unsetEventListener(IHUISwitchEventListener* listener) {
    auto it = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
    if (it != m_Listeners.end()) m_Listeners.erase(it);
    return RES_NONE;
}

kerr_t HUISwitch::setEnabled(bool enabled) {
    if (enabled == m_Enabled) return RES_NONE;
    m_Enabled = enabled;
    return update(true, false, 0);
}

kerr_t HUISwitch::setInputLockFlagAddress(HUIString& address, unsigned int) {
    (void)setParameterName(address, SLOT_INPUT_LOCK, false);
    (void)refreshAddress(false, 0);
    // Reads the lock at once, so it holds before the first change report arrives.
    if (ModelFramework::IModelData* d = modelData(SLOT_INPUT_LOCK))
        m_InputLock = ParameterAccessor::value(d, nullptr).toInt32() != 0;
    return RES_NONE;
}

// A name that cannot be set counts as account 0. For the first account that turns the account lock
// off; for the second, functions 3 to 5 still lock while the first is not 0.
kerr_t HUISwitch::setUserAccountAddress(SwFunction function, HUIString& first, HUIString& second) {
    m_Function = function;
    if (setParameterName(first, SLOT_ACCOUNT_A, false) < 0)
        m_AccountA = 0;
    else if (ModelFramework::IModelData* d = modelData(SLOT_ACCOUNT_A))
        m_AccountA = (unsigned char)ParameterAccessor::value(d, nullptr).toUInt32();
    if (setParameterName(second, SLOT_ACCOUNT_B, false) < 0)
        m_AccountB = 0;
    else if (ModelFramework::IModelData* d = modelData(SLOT_ACCOUNT_B))
        m_AccountB = (unsigned char)ParameterAccessor::value(d, nullptr).toUInt32();
    return RES_NONE;
}

// Adds the timer for a non-null observer; timerEvent() later starts and stops it when the two
// reasons given here occur.
kerr_t HUISwitch::registTimerEventObserver(IHUISwitchTimerObserver* observer, unsigned int interval,
                                           unsigned int timerId, bool oneShot, SwitchReason startReason,
                                           SwitchReason stopReason) {
    m_TimerObserver = observer;
    m_TimerInterval = interval;
    m_TimerId = timerId;
    m_TimerOneShot = oneShot;
    m_StartReason = startReason;
    m_StopReason = stopReason;
    if (observer) return addTimer(timerId, interval, oneShot);
    return RES_NONE;
}

kerr_t HUISwitch::unregistTimerEventObserver() {
    (void)deleteTimer(m_TimerId, false);
    m_TimerObserver = nullptr;
    return RES_NONE;
}

kerr_t HUISwitch::registerModelChangedObserver(IHUISwitchModelValueChangedObserver* observer) {
    m_ModelObserver = observer;
    return RES_NONE;
}

kerr_t HUISwitch::unregisterModelChangedObserver() {
    m_ModelObserver = nullptr;
    return RES_NONE;
}

// Returns the first matching state, or -1. A range state's value is its inclusive upper end: with
// range states 0, 50 and 100, a value of 30 gives state 1, 50 also gives 1, and 120 gives -1.
int HUISwitch::getCurrentState() const {
    const int n = (int)m_States.size();
    if (isInteger(m_Current)) {
        const bool isSigned = m_Current.getType() == kSwitchInt;
        for (int i = 0; i < n; ++i) {
            const KVariant& sv = m_States[i].value;
            if (m_States[i].exactMatch) {
                if (m_Current == sv) return i;
                // The parameter and the state may hold different integer kinds, so they are
                // compared once more in the kind of the current value.
                if (isInteger(sv) && (isSigned ? sv.toInt32() == m_Current.toInt32()
                                               : sv.toUInt32() == m_Current.toUInt32()))
                    return i;
            } else if (isSigned ? m_Current.toInt32() <= sv.toInt32() : m_Current.toUInt32() <= sv.toUInt32()) {
                return i;
            }
        }
        return -1;
    }
    // Text has no ranges: it is compared for equality whatever exactMatch says.
    if (m_Current.getType() == kSwitchText) {
        for (int i = 0; i < n; ++i)
            if (m_States[i].value == m_Current) return i;
        return -1;
    }
    if (m_Current.getType() == kSwitchFloat) {
        for (int i = 0; i < n; ++i) {
            // Exact matching is not supported for floats; such a state stops a debug build and is
            // skipped.
            if (m_States[i].exactMatch) {
                K_DBGBRK();
                continue;
            }
            if (m_States[i].value.toFloat() >= m_Current.toFloat()) return i;
        }
    }
    return -1;
}

// A value that matches no state counts as off, as state 0 does.
bool HUISwitch::isOnState() const {
    const int s = getCurrentState();
    return s != -1 && s != 0;
}

// A first account of 0 switches the lock off. Otherwise the function decides which second account
// locks the key: with function 0 only 2 does, with function 2 any but 0, and function 5 locks
// whatever it is.
bool HUISwitch::isUserAccountLock() const {
    if (m_AccountA == 0) return false;
    switch (m_Function) {
    case 0:
        return m_AccountB == 2;
    case 1:
        return m_AccountB == 1;
    case 2:
        return m_AccountB != 0;
    case 3:
    case 4:
        return m_AccountB == 0;
    case 5:
        return true;
    default:
        return false;
    }
}

void HUISwitch::tellListeners(SwitchReason reason) {
    // Works on a copy, so a listener may add or remove listeners during the call. One removed in
    // this round can still be called, so it must stay alive until the round ends.
    const std::vector<IHUISwitchEventListener*> listeners = m_Listeners;
    for (IHUISwitchEventListener* l : listeners) (void)l->entityChanged(*this, reason);
}

kerr_t HUISwitch::timerEvent(SwitchReason reason) {
    if (!m_TimerObserver) return RES_NONE;
    // If both reasons are the same, the start wins and the timer is not stopped here.
    if (reason == m_StartReason)
        (void)getTimer(m_TimerId)->start();
    else if (reason == m_StopReason)
        (void)getTimer(m_TimerId)->stop();
    return RES_NONE;
}

// Listeners and timer are told before the parameter is written, so a listener asking for the
// current state still gets the old one. An index outside the list, such as 1 when only one state
// was added, returns ERR before anyone is told.
kerr_t HUISwitch::changeState(int state) {
    if (state < 0 || state >= (int)m_States.size()) return ERR;
    // Tells releasedEvent() that this press has already switched, so its release must not switch
    // back.
    m_ChangedDuringPress = true;
    tellListeners(IHUISwitchEventListener::REASON_STATE);
    (void)timerEvent(IHUISwitchEventListener::REASON_STATE);
    ModelFramework::IModelData* d = modelData(SLOT_VALUE);
    if (!d) return ERR;
    return ParameterAccessor::setValue(d, m_States[state].value, ParameterAccessor::PANEL_ORIGIN);
}

kerr_t HUISwitch::pressedEvent() {
    const int s = getCurrentState();
    switch (m_ButtonType) {
    case 0:
    case 2:
        // Types 0 and 2 only switch on here. If a later state is already active, the press writes
        // nothing.
        if (s == -1 || s == 0) return changeState(1);
        return RES_NONE;
    case 3:
        // Steps round the list: with three states 0, 1, 2 and back to 0. An unmatched value (-1)
        // also leads to state 0.
        return changeState(s + 1 >= (int)m_States.size() ? 0 : s + 1);
    default:
        return RES_NONE;
    }
}

kerr_t HUISwitch::releasedEvent() {
    kerr_t r = RES_NONE;
    // Type 0 toggles over two presses: the first switches on when pressed, the second finds the
    // state on and switches off when released.
    if (m_ButtonType == 0 && !m_ChangedDuringPress && isOnState()) r = changeState(0);
    // Cleared last, because changeState(0) above sets it again.
    m_ChangedDuringPress = false;
    return r;
}

// Acts like the key going down, but without the lock checks, and listeners hear of it only if the
// state changes.
kerr_t HUISwitch::press() {
    if (m_Pressed) return RES_NONE;
    m_Pressed = true;
    (void)pressedEvent();
    return update(true, false, 0);
}

kerr_t HUISwitch::release() {
    if (!m_Pressed) return RES_NONE;
    m_Pressed = false;
    (void)releasedEvent();
    return update(false, false, 0);
}

// A slot without a model keeps the value it last had.
void HUISwitch::rereadGuards() {
    if (ModelFramework::IModelData* d = modelData(SLOT_INPUT_LOCK))
        m_InputLock = ParameterAccessor::value(d, nullptr).toInt32() != 0;
    if (ModelFramework::IModelData* d = modelData(SLOT_ACCOUNT_A))
        m_AccountA = (unsigned char)ParameterAccessor::value(d, nullptr).toUInt32();
    if (ModelFramework::IModelData* d = modelData(SLOT_ACCOUNT_B))
        m_AccountB = (unsigned char)ParameterAccessor::value(d, nullptr).toUInt32();
}

kerr_t HUISwitch::updateElement(IHUIElement& element) {
    // A report from the switch's own LED is accepted and ignored; an element that is neither the
    // key nor the LED is an error.
    if (m_Led && static_cast<IHUIElement*>(m_Led) == &element) return RES_NONE;
    if (!m_Key || static_cast<IHUIElement*>(m_Key) != &element) return ERR_FATAL;
    // While locked, the report is dropped before the contact is read, so m_Pressed and
    // m_PressedPhysically stay as they were.
    if (m_InputLock || isUserAccountLock()) return RES_NONE;
    unsigned int status = 0;
    const bool down = m_Key->isConducted(&status);
    // The status is unsigned, but error codes are negative, hence the cast before the test.
    if ((kerr_t)status < 0) return ERR_FATAL;
    // Stored before the comparison, because press() may already have set m_Pressed and showState()
    // needs the real contact.
    m_PressedPhysically = down;
    if (down == m_Pressed) return RES_NONE;
    m_TimeStamp = m_Key->timestamp(nullptr);
    // The press reloads, so the LED takes up a value just written without waiting for its change
    // report. The release repaints from m_Current alone.
    if (down) {
        m_Pressed = true;
        (void)pressedEvent();
        (void)update(true, false, 0);
    } else {
        m_Pressed = false;
        (void)releasedEvent();
        (void)update(false, false, 0);
    }
    if (m_Listeners.empty()) return RES_NONE;
    const SwitchReason reason = down ? IHUISwitchEventListener::REASON_PRESSED : IHUISwitchEventListener::REASON_RELEASED;
    tellListeners(reason);
    (void)timerEvent(reason);
    return RES_NONE;
}

kerr_t HUISwitch::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // Guard changes take effect at the next key report; the LED and the model observer are not
    // involved.
    if (slot == SLOT_ACCOUNT_A || slot == SLOT_ACCOUNT_B || slot == SLOT_INPUT_LOCK) {
        const KVariant v = ParameterAccessor::value(&data, nullptr);
        if (slot == SLOT_ACCOUNT_A) m_AccountA = (unsigned char)v.toUInt32();
        if (slot == SLOT_ACCOUNT_B) m_AccountB = (unsigned char)v.toUInt32();
        if (slot == SLOT_INPUT_LOCK) m_InputLock = v.toInt32() != 0;
        return RES_NONE;
    }
    Expression::PrmAttribute attribute;
    bool fromPanel = false;
    unsigned char origin = 0;
    const KVariant v = ParameterAccessor::getModelContents(attribute, fromPanel, &data, &origin);
    // A change from elsewhere ends a press in progress.
    if (origin != ParameterAccessor::PANEL_ORIGIN && m_ButtonType != 1) m_Pressed = m_ChangedDuringPress = false;
    // An unchanged value is not repainted, but the model observer below is told all the same.
    if (v != m_Current) {
        m_Current = v;
        (void)update(false, false, 0);
    }
    if (m_ModelObserver) (void)m_ModelObserver->modelChanged(this, slot, data);
    return RES_NONE;
}

// The caller must have checked m_Led. Blink types 6 to 10 run as a one-shot and start only while
// the key is held down, so a change made elsewhere does not set them off; the LED is then left as
// it is.
void HUISwitch::showState(const State& s) {
    if (s.blinkType == 0) {
        (void)m_Led->setLedBlink(0, false);
        (void)m_Led->setColor(s.colour);
    } else if (s.blinkType >= 6 && s.blinkType <= 10) {
        if (m_PressedPhysically) (void)m_Led->setLedBlink(s.blinkType, true);
    } else {
        (void)m_Led->setLedBlink(s.blinkType, false);
    }
}

kerr_t HUISwitch::update(bool reload, bool, UpdateFactor) {
    // Without an LED, or while hidden, a reload reads nothing either; m_Current then follows
    // change reports alone.
    if (!m_Led || !isVisible()) return RES_NONE;
    if (reload) {
        m_Current = ParameterAccessor::value(modelData(SLOT_VALUE), nullptr);
        rereadGuards();
    }
    const int s = getCurrentState();
    if (s >= 0) {
        const State& st = m_States[s];
        if (m_Enabled) {
            showState(st);
        } else if (st.blinkType == 0) {
            (void)m_Led->setColor(0);
        } else {
            (void)m_Led->setLedBlink(0, false);
        }
        return RES_NONE;
    }
    // No state matches from here on. An enabled LED falls back to the look of state 0, and
    // ERR_FATAL tells the caller about the mismatch; press(), release(), setEnabled() and reset()
    // pass it on.
    if (!m_Enabled) {
        (void)m_Led->setLedBlink(0, false);
        (void)m_Led->setColor(0);
        return ERR_FATAL;
    }
    if (m_States.empty()) return ERR_FATAL;
    const State& first = m_States[0];
    if (first.blinkType == 0) {
        (void)m_Led->setLedBlink(0, false);
        (void)m_Led->setColor(first.colour);
    } else {
        (void)m_Led->setLedBlink(first.blinkType, false);
    }
    return ERR_FATAL;
}

// Leaves m_Current and the states alone, so the next update() that paints can replace the forced
// look.
kerr_t HUISwitch::forceLEDOnOff(bool on) {
    if (m_Led) (void)m_Led->setColor(on ? kLedOn : 0);
    return RES_NONE;
}

kerr_t HUISwitch::forceLEDBlink(bool on, ILEDElement::LedBlinkType type, bool oneShot) {
    if (m_Led) (void)m_Led->setLedBlink(on ? type : 0, on ? oneShot : false);
    return RES_NONE;
}

kerr_t HUISwitch::forceLEDProperty(unsigned int period, unsigned char fadeSwitch) {
    // A period of 500 gives 20. The quotient fits the byte for periods from 40 (250) upwards, and
    // above 10000 it is 0.
    if (m_Led) (void)m_Led->setFadeInOutSetting(period != 0 ? (unsigned char)(10000 / period) : 0, fadeSwitch);
    return RES_NONE;
}

// Expects the key as element 0 and the LED as element 1; either may be missing. A press in
// progress is dropped without a release event, and the observer's timer is stopped.
kerr_t HUISwitch::elementsMoved(const std::vector<IUnknownElement*>& elements) {
    m_Pressed = m_ChangedDuringPress = false;
    m_Key = nullptr;
    m_Led = nullptr;
    if (m_TimerObserver) (void)getTimer(m_TimerId)->stop();
    if (elements.empty()) return RES_NONE;
    IHUIElement* found = nullptr;
    if (elements[0] && elements[0]->queryInterface("ISwitchElement", found) == RES_NONE)
        m_Key = static_cast<ISwitchElement*>(found);
    if (elements.size() > 1 && elements[1] && elements[1]->queryInterface("ILEDElement", found) == RES_NONE)
        m_Led = static_cast<ILEDElement*>(found);
    // Only the physical contact is taken over. m_Pressed stays false, so a key held during the
    // move counts as pressed at its next report.
    m_PressedPhysically = m_Key ? m_Key->isConducted(nullptr) : false;
    rereadGuards();
    (void)update(true, false, 0);
    return RES_NONE;
}

kerr_t HUISwitch::onTimer(unsigned int, unsigned int) {
    if (m_TimerObserver) (void)m_TimerObserver->onTimerOfSwitch(this);
    return RES_NONE;
}

// Drops the listeners, so owners must register again, but keeps the states, the timer observer and
// the model observer.
kerr_t HUISwitch::reset() {
    m_ButtonType = 1;
    m_Pressed = m_ChangedDuringPress = false;
    m_TimeStamp = 0;
    m_Enabled = false;
    m_Current = KVariant(0);
    m_Listeners.clear();
    return update(true, false, 0);
}

kerr_t HUISwitch::requestLogging(IHUIElement& element) {
    if (!m_Key || static_cast<IHUIElement*>(m_Key) != &element) return RES_NONE;
    // Keys outside the table are not logged. "PNFD/Cue3", for example, is stored under row 12.
    const int row = keyLogRow(elementKey().c_str());
    if (row < 0) return RES_NONE;
    (void)V2I::getV2iDataAccessor().setV2iParameter(V2I_SOURCE_PANEL, V2I_KEY_PRESSES, (unsigned int)row, 0, 1);
    return RES_NONE;
}

}  // namespace HUISYSTEM
