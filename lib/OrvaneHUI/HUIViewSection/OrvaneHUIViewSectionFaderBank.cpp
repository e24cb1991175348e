/*
 * Turns key presses into a selected bank after a short settling time. entityChanged only collects
 * pressed keys as bits in m_Held and restarts the bank timer; onTimer then judges the collected
 * mask and writes the bank through setFaderBankMode. The parameter written there is the one the
 * keys are bound to for their LEDs, so no LED is switched directly. A change of the current user
 * arrives in modelValueChanged and can move the bank without a key press.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionFaderBank.h"

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/HUISystem/System/HUISystem.h"
#include "UI/HUISystem/System/ParameterAccessor.h"

namespace ORVANE {

namespace {

const char kSelectedBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kBankConsoleLock[] = "/Volatile/ConsoleLock:0/Lock:0";
const char kBankCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kBankPanelAccess[] = "/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/FaderBank:0";
const unsigned int kBankRemote = 6;
// Bits 4 and 5 of m_Held, 16 + 32: exactly the two custom keys and no other.
const unsigned int kBothCustomKeys = 48;

struct BankKey {
    const char* element;
    unsigned char ledKind;
    HUISYSTEM::HUISwitch::SwFunction function;
    // Bit n lit at selected bank n.
    unsigned int litBanks;
};

// A row's position is the key's bit in m_Held and also its bank number, so the order must not
// change. Bank 6 has no key of its own and lights both custom keys.
const BankKey kBankKeys[OrvaneHUIViewSectionFaderBank::BANK_KEYS] = {
    {"PNFD/Input1", 1, 2, 1u << 0},
    {"PNFD/Input2", 1, 2, 1u << 1},
    {"PNFD/StIn", 1, 2, 1u << 2},
    {"PNFD/Output", 1, 2, 1u << 3},
    {"PNFD/Custom1", 4, 0, 1u << 4 | 1u << 6},
    {"PNFD/Custom2", 4, 1, 1u << 5 | 1u << 6},
};

}  // namespace

OrvaneHUIViewSectionFaderBank::OrvaneHUIViewSectionFaderBank(HUISYSTEM::HUIObject* parent)
    : IHUIViewSection(parent),
      m_Keys{HUISYSTEM::HUISwitch{nullptr}, HUISYSTEM::HUISwitch{nullptr}, HUISYSTEM::HUISwitch{nullptr},
             HUISYSTEM::HUISwitch{nullptr}, HUISYSTEM::HUISwitch{nullptr}, HUISYSTEM::HUISwitch{nullptr},
             HUISYSTEM::HUISwitch{nullptr}} {}

kerr_t OrvaneHUIViewSectionFaderBank::initialize() {
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    if (type != 5 && type != 6) return HUISYSTEM::ERR;
    for (unsigned int k = 0; k < BANK_KEYS; ++k) {
        HUISYSTEM::HUISwitch& key = m_Keys[k];
        (void)key.initialize(kBankKeys[k].element, 0);
        (void)key.setParent(this);
        (void)key.setEventListener(this);
        (void)key.setButtonType(1);
        (void)key.setEnabled(true);
        (void)key.clearStates();
        // One LED state for each bank from 0 to 6. For Custom2 the mask is 32 + 64, so banks 5 and
        // 6 give the lit state and the others the dark one.
        for (int bank = 0; bank <= (int)kBankRemote; ++bank)
            (void)key.addState(KVariant(bank), (kBankKeys[k].litBanks >> bank & 1u) ? 0xFFFFFFFFu : 0u, true);
        (void)key.setKindOfLED(kBankKeys[k].ledKind);
        (void)key.setParameterName(HUISYSTEM::HUIString(kSelectedBank), 0, true);
        HUISYSTEM::HUIString lock(kBankConsoleLock);
        (void)key.setInputLockFlagAddress(lock, 0);
        HUISYSTEM::HUIString user(kBankCurrentUser);
        HUISYSTEM::HUIString access(kBankPanelAccess);
        (void)key.setUserAccountAddress(kBankKeys[k].function, user, access);
    }
    (void)setParameterName(HUISYSTEM::HUIString(kBankCurrentUser), 0, false);
    (void)setParameterName(HUISYSTEM::HUIString(kBankPanelAccess), 1, false);
    // Read here because onTimer needs the user for the remote bank before a change of user has
    // been reported.
    m_CurrentUser = (unsigned char)HUISYSTEM::ParameterAccessor::value(modelData(0), nullptr).toUInt32();
    if (getHUISystem()) (void)addTimer(m_TimerId, BANK_TIMER_MS, true);
    return 0;
}

kerr_t OrvaneHUIViewSectionFaderBank::finalize() {
    if (getHUISystem()) (void)deleteTimer(m_TimerId, false);
    return 0;
}

kerr_t OrvaneHUIViewSectionFaderBank::entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) {
    unsigned int k = 0;
    while (k < BANK_KEYS && &m_Keys[k] != &entity) ++k;
    if (k == BANK_KEYS) return 0;
    if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_RELEASED) {
        // One release drops all collected keys, so a custom key that stays down must be pressed
        // again before it counts for a pair.
        m_Held = 0;
    } else if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_PRESSED) {
        m_Held |= 1u << k;
        if (getHUISystem()) {
            // Each press starts the wait anew, which gives a second custom key time to join the
            // first in the mask.
            HUISYSTEM::IObjectTimer* timer = getTimer(m_TimerId);
            (void)timer->stop();
            (void)timer->start();
        }
    }
    return 0;
}

kerr_t OrvaneHUIViewSectionFaderBank::onTimer(unsigned int id, unsigned int) {
    if (id != m_TimerId) return 0;
    // The mask is kept after a single key's bank is written, so a second key can still complete
    // the pair: Custom1 gives 16 and bank 4, Custom2 added gives 48 and, for user 0, bank 6.
    const unsigned int held = m_Held;
    for (unsigned int k = 0; k < BANK_KEYS; ++k)
        if (held == 1u << k) return setFaderBankMode(k);
    if (held == kBothCustomKeys) {
        if (m_CurrentUser == 0) (void)setFaderBankMode(kBankRemote);
        return 0;
    }
    // Other combinations, such as Input1 with Input2 (mask 3), select nothing and are forgotten.
    m_Held = 0;
    return 0;
}

kerr_t OrvaneHUIViewSectionFaderBank::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // Slot 1, the access level, does not act by itself; its value is read when the user changes.
    if (slot != 0) return 0;
    m_CurrentUser = (unsigned char)HUISYSTEM::ParameterAccessor::value(&data, nullptr).toUInt32();
    if (m_CurrentUser != 1) return 0;
    ModelFramework::IModelData* access = modelData(1);
    if (!access) return 0;
    const unsigned int p = HUISYSTEM::ParameterAccessor::value(access, nullptr).toUInt32();
    switch (p) {
    case 0: {
        // Level 0 leaves the guest on the current bank unless that is the remote bank.
        const unsigned int bank = HUISYSTEM::ParameterAccessor::value(m_Keys[0].modelData(0), nullptr).toUInt32();
        if (bank == kBankRemote) (void)setFaderBankMode(0);
        break;
    }
    case 1:
    case 3:
        (void)setFaderBankMode(4);
        break;
    case 2:
        (void)setFaderBankMode(5);
        break;
    default:
        break;
    }
    return 0;
}

kerr_t OrvaneHUIViewSectionFaderBank::setFaderBankMode(unsigned int bank) {
    // The first key's binding serves for writing, as the keys share the selected-bank address.
    ModelFramework::IModelData* selected = m_Keys[0].modelData(0);
    if (selected) (void)HUISYSTEM::ParameterAccessor::setValue(selected, KVariant(bank), 0);
    return 0;
}

}  // namespace ORVANE
