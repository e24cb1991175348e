/*
 * Binds a strip's fader, its ON key and the strip object itself to one gain parameter, whose
 * address is derived from the band info. A change of that parameter arrives in
 * modelValueChanged(), which copies it into the band info and then tells the listener. The copy is
 * what updateFaderLockStatus() judges by when it pins or frees the fader, while faderMoved() asks
 * the link control for free bands and may refuse the move. Strip number and sheet index must be
 * set before initialize(), which builds the entity names and the fader's key number from them.
 * Band info and listener are borrowed and are not deleted here.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIGEQBand.h"

#include <stdio.h>

#include <new>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneHUI/OrvaneHUIFaderPositionLib.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const kerr_t kGEQBandError = (kerr_t)0x80000000u;
const char kGEQBandConsoleLock[] = "/Volatile/ConsoleLock:0/Lock:0";
const Expression::ColorFormat kGEQBandLit = 0xFFFFFFFFu;
const int kGEQBandCategoryAux = 9;
const int kGEQBandCategoryStereo = 13;
const int kGEQBandMaskAux = 0x280BC;
const int kGEQBandMaskStereo = 0x280B8;

// A serial per strip keeps the time-out ids apart from one another.
unsigned int g_GEQBandsConstructed = 0;

// The first strip gets 0x7001. The mask keeps the serial inside the low 12 bits, so the 4096th
// gets 0x7000 and the 4097th gets 0x7001 again.
unsigned int nextTimeoutId() { return OrvaneHUIGEQBand::TIMEOUT_TIMER_BASE | (++g_GEQBandsConstructed & 0xFFFu); }

// Turns the one-based channel number into a category with a zero-based index: 3 becomes index 2 of
// the aux category, 10 becomes index 1 of the stereo category. For other numbers it returns false
// and leaves out untouched.
bool geqChannelInfo(GEQBandChannel channel, OrvaneChInfo& out) {
    const unsigned int c = (unsigned int)channel;
    if (c >= 1 && c <= 8) {
        out.set(kGEQBandCategoryAux, (int)c - 1, kGEQBandMaskAux);
        return true;
    }
    if (c == 9 || c == 10) {
        out.set(kGEQBandCategoryStereo, (int)c - 9, kGEQBandMaskStereo);
        return true;
    }
    return false;
}

}  // namespace

OrvaneHUIGEQBand::OrvaneHUIGEQBand()
    : HUISYSTEM::HUIObject(nullptr),
      m_Sel(nullptr),
      m_Cue(nullptr),
      m_Indicator(nullptr),
      m_On(nullptr),
      m_Led(nullptr),
      m_Fader(nullptr),
      m_TimeoutTimerId(nextTimeoutId()) {
    (void)m_Fader.setFaderPositionLib(OrvaneHUIFaderPositionLib::getInstance());
    // The allocation may yield null without throwing, so faderMoved() tests the pointer before
    // each use.
    m_LinkControl = new (std::nothrow) OrvaneMMSLinkControl();
    if (m_LinkControl) (void)m_LinkControl->initialize(m_Fields);
}

// A null band or parent is reported but does not stop construction. Without a band gainAddress()
// is empty, and setBandInfo() can supply one later.
OrvaneHUIGEQBand::OrvaneHUIGEQBand(OrvaneGEQBandInfo* info, HUISYSTEM::HUIObject* parent) : OrvaneHUIGEQBand() {
    if (!info) printf("[E] OrvaneHUIGEQBand::OrvaneHUIGEQBand() - invalid band info\n");
    if (!parent) printf("[E] OrvaneHUIGEQBand::OrvaneHUIGEQBand() - invalid parent\n");
    m_Info = info;
    if (parent) (void)setParent(parent);
}

OrvaneHUIGEQBand::~OrvaneHUIGEQBand() {
    (void)stopTimeoutTimer();
    // The link control was initialized with m_Fields, so it is deleted here in the body, before
    // the members are destroyed.
    delete m_LinkControl;
    m_LinkControl = nullptr;
}

kerr_t OrvaneHUIGEQBand::setStripNo(unsigned int strip) {
    m_StripNo = strip;
    return 0;
}

// Sheets count from 1 to 4; a number outside is refused and the earlier one stays.
kerr_t OrvaneHUIGEQBand::setSheetID(unsigned int sheet) {
    if (sheet < 1 || sheet > 4) return kGEQBandError;
    m_SheetID = sheet;
    return 0;
}

// Runs from 1 to 8. The number becomes the suffix of the entity names, such as PNFD/Sel3, so a
// change after initialize() does not rename anything.
kerr_t OrvaneHUIGEQBand::setIndexInSheet(unsigned int index) {
    if (index < 1 || index > 8) return kGEQBandError;
    m_IndexInSheet = index;
    return 0;
}

kerr_t OrvaneHUIGEQBand::setEventListener(IOrvaneHUIGEQBandEventListener* listener) {
    m_Listener = listener;
    return 0;
}

// Channel 3 with band ID 5 gives /Mixing/Mix:2/GEQ:0/Band:5/Gain:0, and channel 10 gives
// /Mixing/Stereo:1 with the same tail. The channel ranges must match those of geqChannelInfo().
// Callers take an empty string to mean that there is nothing to bind.
std::string OrvaneHUIGEQBand::gainAddress() const {
    if (!m_Info) return std::string();
    const unsigned int c = (unsigned int)m_Info->getChannel();
    const std::string band = "/GEQ:0/Band:" + std::to_string(m_Info->getBandID()) + "/Gain:0";
    if (c >= 1 && c <= 8) return "/Mixing/Mix:" + std::to_string(c - 1) + band;
    if (c == 9 || c == 10) return "/Mixing/Stereo:" + std::to_string(c - 9) + band;
    return std::string();
}

// Gives the key a single dark state and no listener, so entityChanged() is not set up to hear from
// SEL or CUE.
void OrvaneHUIGEQBand::setupKey(HUISYSTEM::HUISwitch& key, const char* prefix) {
    (void)key.initialize((prefix + std::to_string(m_IndexInSheet)).c_str(), 0);
    (void)key.setParent(this);
    (void)key.setButtonType(1);
    (void)key.setKindOfLED(1);
    HUISYSTEM::HUIString lock(kGEQBandConsoleLock);
    (void)key.setInputLockFlagAddress(lock, 0);
    (void)key.clearStates();
    (void)key.addState(KVariant(0), 0, true);
    (void)key.setEnabled(true);
}

// Adds to whatever states the key has, so both callers clear them first; otherwise each rebinding
// would add the three again.
void OrvaneHUIGEQBand::addOnStates() {
    (void)m_On.addState(KVariant(-10), kGEQBandLit, false);
    (void)m_On.addState(KVariant(0), 0, true);
    (void)m_On.addState(KVariant(1500), kGEQBandLit, false);
}

void OrvaneHUIGEQBand::setupOnKey() {
    (void)m_On.initialize(("PNFD/On" + std::to_string(m_IndexInSheet)).c_str(), 0);
    (void)m_On.setParent(this);
    (void)m_On.setButtonType(1);
    (void)m_On.setEnabled(true);
    (void)m_On.setKindOfLED(1);
    (void)m_On.setEventListener(this);
    HUISYSTEM::HUIString lock(kGEQBandConsoleLock);
    (void)m_On.setInputLockFlagAddress(lock, 0);
    (void)m_On.clearStates();
    const std::string address = gainAddress();
    // Without an address the key is left with no states; updateObserveTarget(), which initialize()
    // runs later, then disables it.
    if (address.empty()) return;
    addOnStates();
    (void)m_On.setParameterName(HUISYSTEM::HUIString(address.c_str()), 0, false);
    (void)m_On.setEnabled(true);
}

// Copies the value of the fader's parameter into the band info, and does nothing without a band or
// a bound parameter. The value is read as signed and then cast, so a cut of -10 is handed over as
// 0xFFFFFFF6 and still differs from zero.
void OrvaneHUIGEQBand::gainFromFader() {
    ModelFramework::IModelData* d = m_Fader.modelData(0);
    if (m_Info && d) (void)m_Info->setGain((unsigned int)HUISYSTEM::ParameterAccessor::value(d, nullptr).toInt32());
}

// The key number is the strip number plus 97: strip 0 gives 97 and strip 47 gives 144.
void OrvaneHUIGEQBand::setupFader() {
    (void)m_Fader.initialize(("PNFD/Fader" + std::to_string(m_IndexInSheet)).c_str(), 0);
    (void)m_Fader.setParent(this);
    m_Fader.setEventListener(this);
    (void)m_Fader.setChStripNo(m_StripNo, (unsigned char)(m_StripNo + PANEL_FACTOR));
    HUISYSTEM::HUIString lock(kGEQBandConsoleLock);
    (void)m_Fader.setInputLockFlagAddress(lock);
    const std::string address = gainAddress();
    if (m_Info && !address.empty()) {
        (void)m_Fader.setParameterName(HUISYSTEM::HUIString(address.c_str()), 0, false);
        gainFromFader();
    }
    m_Fader.setTimeOutCancel(true);
}

// Moves the strip object, the fader and the ON key to the current band together. The strip's own
// binding uses slot 0, the only slot modelValueChanged() accepts.
kerr_t OrvaneHUIGEQBand::updateObserveTarget() {
    const std::string address = gainAddress();
    if (address.empty()) {
        (void)m_On.setEnabled(false);
        return 0;
    }
    const HUISYSTEM::HUIString name(address.c_str());
    (void)setParameterName(name, 0, false);
    (void)m_Fader.setParameterName(name, 0, false);
    (void)m_On.clearStates();
    addOnStates();
    (void)m_On.setParameterName(name, 0, false);
    (void)m_On.setEnabled(true);
    return 0;
}

// May run once until finalize() clears the flag. The children are set up before
// updateObserveTarget() binds them, and the full update comes last so that it works on bound
// entities.
kerr_t OrvaneHUIGEQBand::initialize() {
    if (m_Initialized) {
        printf("[E] OrvaneHUIGEQBand::initialize() - already initialized\n");
        return kGEQBandError;
    }
    setupKey(m_Sel, "PNFD/Sel");
    setupKey(m_Cue, "PNFD/Cue");
    setupOnKey();
    setupFader();
    (void)updateObserveTarget();
    m_Initialized = true;
    (void)update(true, false, 0);
    return 0;
}

kerr_t OrvaneHUIGEQBand::finalize() {
    m_Initialized = false;
    return 0;
}

// A null band is refused and the present one stays. Passing the same band again skips the
// rebinding and at most refreshes.
kerr_t OrvaneHUIGEQBand::setBandInfo(OrvaneGEQBandInfo* info, bool refresh) {
    if (!info) {
        printf("[E] OrvaneHUIGEQBand::setBandInfo() - invalid band info\n");
        return kGEQBandError;
    }
    if (info != m_Info) {
        m_Fader.setTimeOutCancel(true);
        m_Info = info;
        (void)updateObserveTarget();
        gainFromFader();
    }
    if (refresh) (void)update(true, false, 0);
    return 0;
}

// Records the gain in the band info, then writes it to the fader's parameter. With no parameter
// bound, only the record changes and the result is 0.
kerr_t OrvaneHUIGEQBand::setGain(int gain) {
    if (!m_Info) {
        printf("[E] OrvaneHUIGEQBand::setGain() - no band info\n");
        return kGEQBandError;
    }
    (void)m_Info->setGain((unsigned int)gain);
    ModelFramework::IModelData* d = m_Fader.modelData(0);
    if (!d) return 0;
    return d->setValue(KVariant(gain), 0);
}

// Ends the pin and clears m_FaderHeld in one place, so the flag and the fader's default position
// change together.
void OrvaneHUIGEQBand::releaseFader() {
    (void)m_Fader.clearDefaultPosition();
    (void)m_Fader.update(true, false, 0);
    m_FaderHeld = false;
}

// Pins only a band whose recorded gain is 0. While hold stays true, a repeated call frees a pinned
// fader whose gain has left 0, and without hold a pinned fader is freed whatever its gain. Other
// combinations change nothing, so the call may be repeated freely.
kerr_t OrvaneHUIGEQBand::updateFaderLockStatus(bool hold) {
    if (!m_Info) return 0;
    if (hold && !m_FaderHeld) {
        if (m_Info->getGain() == 0) {
            (void)m_Fader.setDefaultMMSPosition(KVariant(0));
            m_FaderHeld = true;
        }
    } else if (hold) {
        if (m_Info->getGain() != 0) releaseFader();
    } else if (m_FaderHeld) {
        releaseFader();
    }
    return 0;
}

kerr_t OrvaneHUIGEQBand::update(bool full, bool onlyModel, UpdateFactor) {
    if (!isVisible()) return 0;
    // The gain is fetched before the onlyModel exit, so a model-only update still refreshes the
    // band info.
    if (full && m_Info && m_Info->getChannel() != GEQ_BAND_CHANNEL_NONE) gainFromFader();
    if (onlyModel) return 0;
    (void)m_Sel.update(full, false, 0);
    (void)m_Cue.update(full, false, 0);
    (void)m_Indicator.update(full, false, 0);
    (void)m_Fader.update(full, false, 0);
    return 0;
}

// The gain is recorded before the listener is told, so a listener that reads the band in
// geinChanged() finds the new value. The change also ends a running time-out timer.
kerr_t OrvaneHUIGEQBand::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    if (slot != 0) {
        printf("[E] OrvaneHUIGEQBand::modelValueChanged() - invalid modelNo [%d]\n", (int)slot);
        klib_cfg_dbgbrk(__FILE__, __LINE__);
        return 0;
    }
    (void)stopTimeoutTimer();
    if (!m_Info) return 0;
    (void)m_Info->setGain((unsigned int)HUISYSTEM::ParameterAccessor::value(&data, nullptr).toInt32());
    if (m_Listener) (void)m_Listener->geinChanged();
    return 0;
}

kerr_t OrvaneHUIGEQBand::entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) {
    if (&entity != &m_On) {
        printf("[E] OrvaneHUIGEQBand::entityChanged(SW) - invalid SW\n");
        klib_cfg_dbgbrk(__FILE__, __LINE__);
        return 0;
    }
    switch (reason) {
    case REASON_PRESSED:
        // The strip does not touch the gain itself; it hands its band to the listener, which
        // decides.
        if (m_Listener && m_Info) (void)m_Listener->notifyNominalFunction(m_Info);
        break;
    case REASON_STATE:
    case REASON_RELEASED:
        break;
    default:
        printf("[E] OrvaneHUIGEQBand::entityChanged(SW) - invalid reason [%d]\n", (int)reason);
        break;
    }
    return 0;
}

// Nothing to do beyond the identity check, since gain changes come in through modelValueChanged().
kerr_t OrvaneHUIGEQBand::entityChanged(const HUISYSTEM::HUIFader& entity, FaderReason) {
    if (&entity != &m_Fader) {
        printf("[E] OrvaneHUIGEQBand::entityChanged() - invalid Fader\n");
        klib_cfg_dbgbrk(__FILE__, __LINE__);
    }
    return 0;
}

// Refuses only when no band is free and this one is flat. With no free band but a gain of 300 the
// move passes, because the band is already in use. With a free band, a pinned fader is released
// instead.
kerr_t OrvaneHUIGEQBand::faderMoved(const HUISYSTEM::HUIFader&, bool& refuse) {
    refuse = false;
    if (!m_LinkControl || !m_Info) return 0;
    OrvaneChInfo channel(-1, -1, false);
    if (!geqChannelInfo(m_Info->getChannel(), channel)) return 0;
    unsigned int available = 0;
    // A failed query counts as one free band, so a failure never blocks the fader.
    if (m_LinkControl->getAvailableBands(channel, &available) < 0) available = 1;
    ModelFramework::IModelData* d = modelData(0);
    if (!d) return 0;
    const int gain = HUISYSTEM::ParameterAccessor::value(d, nullptr).toInt32();
    if (available == 0 && gain == 0) {
        refuse = true;
    } else if (available != 0 && m_FaderHeld) {
        // A band out of sight went flat: nothing told the section, so the
        // pin goes now and the section frees the others.
        releaseFader();
        if (m_Listener) (void)m_Listener->geinChanged();
    }
    return 0;
}

kerr_t OrvaneHUIGEQBand::onTimer(unsigned int, unsigned int) { return 0; }

kerr_t OrvaneHUIGEQBand::startTimeoutTimer() {
    if (!getHUISystem()) return kGEQBandError;
    (void)stopTimeoutTimer();
    if (addTimer(m_TimeoutTimerId, TIMEOUT_TIMER_MS, true) < 0) return kGEQBandError;
    // Set only after the timer was added, since stopTimeoutTimer() relies on it to know whether
    // there is one to delete.
    m_TimeoutRunning = true;
    if (HUISYSTEM::IObjectTimer* timer = getTimer(m_TimeoutTimerId)) (void)timer->start();
    return 0;
}

kerr_t OrvaneHUIGEQBand::stopTimeoutTimer() {
    if (m_TimeoutRunning && getHUISystem()) (void)deleteTimer(m_TimeoutTimerId, false);
    m_TimeoutRunning = false;
    return 0;
}

}  // namespace ORVANE
