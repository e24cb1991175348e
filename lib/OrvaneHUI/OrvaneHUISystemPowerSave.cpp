// LED brightness and power saving of the panel system: the brightness banks
// and panel assistance drive the LED groups; after the selected bank's idle
// time the panel runs its LEDs at a third and says so to its view and the
// console status, until the next panel operation.
#include "ModelFramework/IModelData.h"
#include "OrvaneHUI/OrvaneHUISystem.h"
#include "TMS/ObjectTimer.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

// Binds the panel's brightness and power-saving settings to parameter slots and turns their values
// into LED levels and a power-saving state. bindParameters fills the slots the other methods read
// through modelData, so until it has run they find no bank, level or status there.
// powerSaveTransition compares the time since the last panel operation with the idle limit, and
// onUserOperationDetected restarts that time. Both switch through onChangePowerSaveMode, which
// passes the new state to the sub-CPU, the view and the console status.
const char kPanelProgressAddress[] = "/Volatile/FaderCalib:0/Progress:0";
const char kPanelBrightnessBank0[] = "/StaticSetup/Brightness:0/Bank:0/PanelBrightness:0";
const char kPanelBrightnessBank1[] = "/StaticSetup/Brightness:0/Bank:1/PanelBrightness:0";
const char kPanelBrightnessSelect[] = "/StaticSetup/Brightness:0/Select:0";
const char kPanelPowerSaveBank0[] = "/StaticSetup/Brightness:0/Bank:0/PowerSavingSecond:0";
const char kPanelPowerSaveBank1[] = "/StaticSetup/Brightness:0/Bank:1/PowerSavingSecond:0";
const char kPanelPowerSaveStatus[] = "/ConsoleStatus/Brightness:0/PowerSaving:0";
const char kPanelAssistance[] = "/ConsoleSetup/Preference:0/PanelAssistance:0/On:0";

// Sorts an idle time into the kind shown to the view and the status: 65535 gives 0 (never), 600
// gives 1, and 1800 or more gives 2. A time of 0 seconds is also kind 1, so it counts as enabled.
unsigned int powerSaveKindOf(unsigned short seconds) {
    if (seconds == 0xFFFF) return 0;
    return seconds < 1800 ? 1 : 2;
}

}  // namespace

void OrvaneHUISystem::bindParameters() {
    (void)setParameterName(kPanelProgressAddress, PARAM_PROGRESS, false);
    (void)setParameterName(kPanelBrightnessBank0, PARAM_BRIGHTNESS_BANK0, true);
    (void)setParameterName(kPanelBrightnessBank1, PARAM_BRIGHTNESS_BANK1, true);
    (void)setParameterName(kPanelAssistance, PARAM_PANEL_ASSISTANCE, true);
    (void)setParameterName(kPanelBrightnessSelect, PARAM_BRIGHTNESS_SELECT, true);
    // Must follow the binding of the select slot, which decides whose idle time is bound.
    bindPowerSaveSeconds(true);
    (void)setParameterName(kPanelPowerSaveStatus, PARAM_POWER_SAVE_STATUS, true);
    // The status starts at 0 to match m_InPowerSave, which is false at construction.
    if (ModelFramework::IModelData* status = modelData(PARAM_POWER_SAVE_STATUS))
        (void)status->setValue(KVariant((int32_t)0), 0);
}

// Points the one idle-time slot at the selected bank's setting, then caches the seconds and their
// kind. Any selection other than 0 means bank 1; without selection data the last known bank stays
// in use.
void OrvaneHUISystem::bindPowerSaveSeconds(bool update) {
    if (ModelFramework::IModelData* select = modelData(PARAM_BRIGHTNESS_SELECT))
        m_SelectedBank = (unsigned char)select->value(false, nullptr, nullptr).toUInt32();
    (void)setParameterName(m_SelectedBank == 0 ? kPanelPowerSaveBank0 : kPanelPowerSaveBank1,
                           PARAM_POWER_SAVE_SECONDS, update);
    if (ModelFramework::IModelData* seconds = modelData(PARAM_POWER_SAVE_SECONDS)) {
        m_PowerSaveSeconds = (unsigned short)seconds->value(false, nullptr, nullptr).toUInt32();
        m_PowerSaveKind = powerSaveKindOf(m_PowerSaveSeconds);
    }
}

// Sends the selected bank's level and the panel assistance flag to LED groups 1 and 4; the
// arguments are ignored. Without selection data bank 0's level is used, and without level data the
// LEDs are left as they are.
kerr_t OrvaneHUISystem::update(bool, bool, UpdateFactor) {
    ModelFramework::IModelData* assistance = modelData(PARAM_PANEL_ASSISTANCE);
    const bool lightUp = assistance && assistance->value(false, nullptr, nullptr).toUInt32() != 0;
    unsigned int levelIndex = PARAM_BRIGHTNESS_BANK0;
    if (ModelFramework::IModelData* select = modelData(PARAM_BRIGHTNESS_SELECT)) {
        m_SelectedBank = (unsigned char)select->value(false, nullptr, nullptr).toUInt32();
        levelIndex = m_SelectedBank == 0 ? PARAM_BRIGHTNESS_BANK0 : PARAM_BRIGHTNESS_BANK1;
    }
    ModelFramework::IModelData* level = modelData(levelIndex);
    if (!level) return 0;
    const unsigned char value = (unsigned char)level->value(false, nullptr, nullptr).toUInt32();
    (void)m_SubCPU.setLEDBrightness(1, value, lightUp);
    (void)m_SubCPU.setLEDBrightness(4, value, lightUp);
    return 0;
}

kerr_t OrvaneHUISystem::onPowerSaveModeSettingChanged(const ModelFramework::IModelData* data) {
    if (!data) return (kerr_t)0x80000000;
    const unsigned short seconds = (unsigned short)data->value(false, nullptr, nullptr).toUInt32();
    // An unchanged time leaves the kind and any running power saving alone.
    if (seconds == m_PowerSaveSeconds) return 0;
    m_PowerSaveSeconds = seconds;
    if (seconds == POWER_SAVE_NEVER) {
        // Kind 0 first: the view and the status then read "off".
        m_PowerSaveKind = 0;
        // Power saving has to end here, because onUserOperationDetected does nothing once the kind
        // is 0.
        if (m_InPowerSave) (void)onChangePowerSaveMode(false);
    } else {
        m_PowerSaveKind = powerSaveKindOf(seconds);
    }
    return 0;
}

kerr_t OrvaneHUISystem::onUserOperationDetected(unsigned int now) {
    m_LastOperation = now;
    if (m_PowerSaveKind != 0 && m_InPowerSave) (void)onChangePowerSaveMode(false);
    return 0;
}

kerr_t OrvaneHUISystem::powerSaveTransition(unsigned int now) {
    // The first call only starts the idle count; otherwise it would run from the initial 0 and
    // could switch at once.
    if (!m_TimeValid) {
        m_LastOperation = now;
        m_TimeValid = true;
        return 0;
    }
    // The limit is in seconds and the clock in milliseconds: with 600 set, the switch comes once
    // more than 600000 ms have passed.
    if (m_PowerSaveKind != 0 && !m_InPowerSave &&
        TMS::diffTime(now, m_LastOperation) > (unsigned int)m_PowerSaveSeconds * 1000u)
        (void)onChangePowerSaveMode(true);
    return 0;
}

kerr_t OrvaneHUISystem::onChangePowerSaveMode(bool on) {
    m_InPowerSave = on;
    // A sub-CPU with version 0 is not told, yet the state, view and status still change.
    if (m_SubCPU.version(nullptr) != 0) (void)m_SubCPU.setPowerSave(on);
    (void)update(false, false, 0);
    HUISYSTEM::HUIOptions options;
    options[HUISYSTEM::HUIString("PowerSaveMode")] = on ? KVariant(m_PowerSaveKind) : KVariant((int32_t)0);
    (void)sendNotificationEvent(options, HUISYSTEM::HUIString("baseLayer"), true);
    if (ModelFramework::IModelData* status = modelData(PARAM_POWER_SAVE_STATUS))
        (void)status->setValue(KVariant(on ? m_PowerSaveKind : 0u), 0);
    K_LOG("[i] OrvaneHUISystem::onChangePowerSaveMode(%d)\n", on ? 1 : 0);
    return 0;
}

}  // namespace ORVANE
