// The panel's debug commands, typed at the debug console's "HUI" module and
// handed over by the panel system as a word with up to three parameters:
// LEDs lit by path, colour or the status cycle of a user key, a stress test
// of LEDs and the master fader, a test image loaded into a sub-CPU, the
// sub-CPUs' versions, the master fader's drive duty, moves and aging, and
// dumps of the stored fader calibration. Results go to the device log.
//
// Between START and END the interpreter is second observer of its element
// set (the keys, knobs and master fader of the PNFD board); it takes the
// reports over without acting on them, so the panel's own objects stay still.
//
// Threads: the panel thread only (debugExec from the message handling,
// onTimer from the 10 ms run); no lock. The packet toggle, the LED status
// step, the stress position and the image buffer are process-wide: there is
// one interpreter.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIDEBUG_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIDEBUG_H

#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIString.h"
#include "fsw/fsw.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneHUISubCPU;

// Sends a reply to the debug console: user message 0x20000001 with
// "CommandName", "Result" and "Message" to "DebugConsole"; the send status.
kerr_t sendDebugReplyMessage(const char* commandName, unsigned int result, const char* message);

class OrvaneHUIDebug : public HUISYSTEM::IHUIElementObserver {
public:
    enum Mode : int {
        MODE_NONE = 0,
        MODE_LED = 1,
        MODE_FADER = 2,
        MODE_MOTOR = 3,
        MODE_AGING = 4,
        MODE_TAIKYU = 5,
        MODE_STRESS = 6,
        MODE_UPDATE = 7,
        MODE_LIGHTUP = 8,
        MODE_VERSION = 9,
    };
    enum : unsigned int {
        IMAGE_BUFFER_SIZE = 524288,  // the appended checksum byte included
        CALIB_ADDRESS_COUNT = 11,
        CALIB_PROGRESS = 10,
        FADER_TOP = 1003,
        FADER_BOTTOM = 20,
        TAIKYU_MOVES = 200000,
    };
    // The calibration address list: the rows the fader tools share (their
    // indices as the calibration names them), then CALIB_PROGRESS.
    // The fader number of the total aging counter.
    enum : unsigned int { AGING_TOTAL_FADER = 32 };

    OrvaneHUIDebug() {}
    ~OrvaneHUIDebug() override;
    OrvaneHUIDebug(const OrvaneHUIDebug&) = delete;
    OrvaneHUIDebug& operator=(const OrvaneHUIDebug&) = delete;

    // IHUIElementObserver: the reports are only taken away from the panel.
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement&) override { return 0; }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }

    kerr_t setSubCPU(OrvaneHUISubCPU* subCpu);
    kerr_t setFaderControlType(bool format1);
    // One command word; null parameters count as empty. Always 0.
    virtual kerr_t debugExec(const char* command, const char* p1, const char* p2, const char* p3);
    virtual kerr_t onTimer(unsigned int now);

    kerr_t registElementObserver(HUISYSTEM::IHUIElementObserver* observer);
    kerr_t unregistElementObserver(HUISYSTEM::IHUIElementObserver* observer);
    kerr_t secondObserverManage(HUISYSTEM::IHUIElementObserver* observer, unsigned char registerIt);
    kerr_t elementSecondObserver(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElementObserver* observer,
                                 unsigned char registerIt);

    HUISYSTEM::ILEDElement* findLed(const HUISYSTEM::HUIString& path) const;
    HUISYSTEM::IFaderElement* findFaderElement(const HUISYSTEM::HUIString& path) const;
    HUISYSTEM::ILcdcElement* findLCD(const HUISYSTEM::HUIString& path) const;
    kerr_t allLedSpecColor(const Expression::ColorFormat& colour);
    kerr_t indivLedColor(const HUISYSTEM::HUIString& path, const Expression::ColorFormat& colour);
    kerr_t setLEDBrightness(const HUISYSTEM::HUIString& path, unsigned short level,
                            HUISYSTEM::ILEDElement::LED_ELEMENT_INDIV_COLOR colour);

    // The command handlers.
    kerr_t execLEDDebug(const char* p1, const char* p2, const char* p3);
    kerr_t initPanelElement();
    kerr_t initStressCheck() { return initPanelElement(); }
    kerr_t execStressDebug();
    kerr_t stressCheckOnTimer();
    kerr_t execUpdateDebug(const char* p1, const char* p2);
    kerr_t execLightUp();
    kerr_t initLCDBackLight();
    kerr_t execVersion();
    static void exchangeVersion(unsigned char version, int* major, int* minor, int* sub);
    kerr_t execFaderMaxSpeed(const char* p1);
    kerr_t execWriteProduct(const HUISYSTEM::HUIString&) { return 0; }

    // Fader tools and calibration dumps.
    kerr_t execFaderMoveDebug(const char* p1, const char* p2);
    kerr_t execMotorDebug(const char* p1);
    kerr_t execAgingFaderDebug(const char* p1);
    kerr_t execTaikyuDebug();
    kerr_t execFaderDebugDump(const char* p1);
    // The master fader to the top (direction 0) or the bottom.
    kerr_t moveFader(unsigned char direction, unsigned char flags);
    // Every fader of the stress list to the position.
    kerr_t moveFader(int position, unsigned char, unsigned char flags);
    kerr_t moveFaderForPos(unsigned int position);
    kerr_t moveFaderOnTimer();
    // The debug block with the duty's constant power to the master fader.
    kerr_t setIndividualParameters(unsigned char duty);
    const unsigned char* getIndivParamDebug() const;
    kerr_t setConstPow(unsigned char* block, unsigned char down, unsigned short value) const;
    static unsigned char convertDutyToValue(unsigned char duty);
    static unsigned char convertValueToDuty(unsigned char value);
    kerr_t setFaderCalibAddressList();
    kerr_t getFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant& value) const;
    kerr_t setFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant value) const;
    static unsigned int getPanelCpuIndex();
    kerr_t dumpCalibInfoMMS();
    kerr_t dumpAgingCount();

    // State, for the panel system and tests.
    bool isStarted() const { return m_started; }
    int mode() const { return m_mode; }
    bool isTimerRunning() const { return m_timerRunning; }
    unsigned char direction() const { return m_direction; }
    unsigned char pwmDuty() const { return m_pwmDuty; }
    bool faderControlType() const { return m_faderControlType; }
    const std::vector<HUISYSTEM::ILEDElement*>& meterLeds() const { return m_meterLeds; }
    const std::vector<HUISYSTEM::IFaderElement*>& stressFaders() const { return m_stressFaders; }
    static bool packetToggle();
    // The process-wide state back to its start values (tests).
    static void test_resetProcessState();

private:
    // Registers this interpreter on its element set at most once.
    void observeElements(bool on);
    void dumpFaderDuties(unsigned int fader, bool withHex, kerr_t& last);
    void dumpFaderPositions(unsigned int fader, kerr_t& last);
    // Fader numbers of the dumped panel blocks: first and end, empty when none.
    static void dumpedFaders(unsigned int& first, unsigned int& end);
    bool anyUpdateRunning() const;

    bool m_started = false;
    unsigned int m_timerPeriod = 0;
    unsigned int m_lastTick = 0;
    bool m_timerRunning = false;
    int m_mode = MODE_NONE;
    unsigned char m_direction = 1;
    unsigned char m_pwmDuty = 0;
    int m_agingCounter = -1;
    unsigned int m_agingMax = 0;
    std::vector<MMSFUNC::MMSAddress> m_calibAddresses;
    std::vector<HUISYSTEM::ILEDElement*> m_meterLeds;
    std::vector<HUISYSTEM::IFaderElement*> m_stressFaders;
    fsw_FileHandle m_imageFile = FSW_NO_FILE;
    std::vector<OrvaneHUISubCPU*> m_subCpus;
    bool m_faderControlType = false;
    bool m_observing = false;
};

}  // namespace ORVANE

#endif
