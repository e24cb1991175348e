// One microcontroller of the top panel ("PNFD"): owns the PLIO application
// stack that talks to it over the panel's serial link, registers the board's
// elements under "<name>/<element>" from its assignment table, and offers
// the panel system, the firmware update, calibration, debug and diagnostics
// the few operations they need of the sub-CPU.
//
// Threads: the panel thread; the PLIO applications also run on the serial
// reader, so element take-in and panel hand-over hold the one application
// mutex of the PLIO layer.
#ifndef ORVANEHUI_ORVANEHUISUBCPU_H
#define ORVANEHUI_ORVANEHUISUBCPU_H

#include <array>
#include <atomic>

#include "OrvaneHUI/OrvaneHUIElementsAssign.h"
#include "UI/PLIO/AppControl.h"
#include "klib/klib_status.h"

namespace HUISYSTEM {
class ISwitchElement;
class PanelTimerController;
}  // namespace HUISYSTEM

namespace PLIO {
class AppEncoder;
class AppFader;
class AppLcd;
class AppLed;
class AppSwitch;
class AppTouch;
class AppTouchPanel;
class CommPortWrapperForUnderPort;
class CoreStack;
class IAbstractAppUpdater;
}  // namespace PLIO

namespace ORVANE {

// The sizes of a sub-CPU's applications.
struct SubCPUInfo {
    unsigned int ledMax;
    unsigned int ledElementMax;
    unsigned int ledsElementMax;
    unsigned int switchCount;
    unsigned int encoderCount;
    unsigned int faderCount;
    unsigned int touchCount;
    unsigned int lcdCount;
    unsigned int touchPanelCount;
};

// "PNFD": the switch count is the table's keys plus one.
extern const SubCPUInfo gPNFD_Info;

// Splits a sub-CPU version byte into major, minor and sub.
void exchangeVersion(unsigned char version, int* major, int* minor, int* sub);

class OrvaneHUISubCPU : public PLIO::IUpdateObserver {
public:
    enum : unsigned char { PLIO_ID_FADER = 0xC7 };
    enum : unsigned short { FADER_FILTER_DEFAULT = 0x88 };

    OrvaneHUISubCPU() {}
    ~OrvaneHUISubCPU() override;
    OrvaneHUISubCPU(const OrvaneHUISubCPU&) = delete;
    OrvaneHUISubCPU& operator=(const OrvaneHUISubCPU&) = delete;

    bool eventUpdate(PLIO::AppControl& control, unsigned int status) override;

    kerr_t initialize(const char* name, unsigned char key1, unsigned char key2, unsigned char address,
                      const SubCPUInfo& info, const HUIElementsAssign& assign, PLIO::IAbstractAppUpdater& updater,
                      PLIO::CommPortWrapperForUnderPort& wrapper, HUISYSTEM::PanelTimerController* timers);
    kerr_t startFunction(PLIO::IAbstractAppUpdater& updater);
    kerr_t finalize();
    kerr_t unregistElements(const char* name);
    static HUISYSTEM::ISwitchElement* getSwitchElementDirectory(const char* path);

    bool isInitialized() const { return m_Initialized; }
    bool isConnected() const;
    bool isApplicationStarted() const;
    unsigned char version(unsigned char* mode) const;
    bool isNewFaderAppVersion() const;
    unsigned char cpuId() const { return m_Key[2]; }
    const char* cpuName() const { return m_Name; }

    kerr_t plioStart();
    kerr_t plioSendFunctionVersionRequest();
    kerr_t restartSubCPU();
    kerr_t onReceiveSubCPUEvent();
    kerr_t notifyUpdatePanel();
    kerr_t run();
    kerr_t onSyncTimer(unsigned int now, unsigned char phase);

    static unsigned short exchangeBrightnessToGroupValue(unsigned char group, unsigned char level);
    kerr_t setLEDBrightness(unsigned char group, unsigned char level, bool lightUp);
    kerr_t setSubLightUp(bool on);
    kerr_t setLedFadeInOut(bool on);
    kerr_t setCurrent(unsigned char value);
    kerr_t setLCDBrightness(unsigned char value);
    kerr_t setFaderCommonParameter(unsigned short* values, unsigned char count);
    kerr_t initFaderParamApp();
    kerr_t getSubCPUCondition();
    kerr_t startApplication();
    kerr_t stopApplication();
    kerr_t pauseApplication();
    kerr_t pauseCommPort();
    kerr_t resumeCommPort();
    kerr_t onEnterDiagMode();
    kerr_t onExitDiagMode();
    kerr_t setPowerSave(bool on);
    bool isPowerSave() const { return m_PowerSave; }

    // Firmware update.
    bool firmwareUpdateRequired(unsigned int fileVersion) const;
    bool firmwareUpdate(const unsigned char* image, unsigned long length);
    unsigned long firmwareUpdateRemainSize() const;
    bool isFirmwareUpdateComplete() const;
    bool isReadyForRestart() const { return m_ReadyForRestart; }
    unsigned char getFirmwareUpdateCount() const { return m_UpdateCount; }

    PLIO::AppLed* ledApp() const { return m_Led; }
    PLIO::AppFader* faderApp() const { return m_Fader; }
    PLIO::AppControl* controlApp() const { return m_Control; }

private:
    enum : unsigned int { APPLICATION_COUNT = 8 };

    void registElements(const HUIElementsAssign& assign);
    // The order in which the applications take their element and panel
    // turns.
    std::array<PLIO::AbstractApp*, APPLICATION_COUNT> applications() const;

    const char* m_Name = nullptr;
    unsigned char m_Key[3] = {0, 0, 0};
    PLIO::AppControl* m_Control = nullptr;
    PLIO::AppLed* m_Led = nullptr;
    PLIO::AppSwitch* m_Switch = nullptr;
    PLIO::AppEncoder* m_Encoder = nullptr;
    PLIO::AppFader* m_Fader = nullptr;
    PLIO::AppTouch* m_Touch = nullptr;
    PLIO::AppLcd* m_Lcd = nullptr;
    PLIO::AppTouchPanel* m_TouchPanel = nullptr;
    PLIO::CoreStack* m_Stack = nullptr;
    PLIO::CommPortWrapperForUnderPort* m_Wrapper = nullptr;
    HUISYSTEM::PanelTimerController* m_Timers = nullptr;
    // Read by the serial reader's hand-over as well.
    std::atomic<bool> m_Initialized{false};
    unsigned char m_UpdateCount = 0;
    bool m_PowerSave = false;
    bool m_ReadyForRestart = false;
};

}  // namespace ORVANE

#endif
