// The panel's share of the console's self-diagnosis. The diagnostics
// framework numbers its commands by their row in its table; the panel system
// hands each request meant for "HUI" to diagExec and each final result to
// diagReply. Visual checks (every LED in one colour, a chase over a group of
// LEDs, the backlight ramp) leave the verdict to the operator; the key, knob
// and motor-fader tests and the connection, port and file commands answer
// PASS or FAIL themselves through DiagAccessor::replyDiagResult.
//
// Between DIAG_START and DIAG_END this object is second observer of the
// PNFD board's keys, knob and faders: the tests see every change, and the
// knob and the user keys reach the GUI as panel events.
//
// Threads: the panel thread only; no lock.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIDIAGNOSTICS_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIDIAGNOSTICS_H

#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIPanelNames.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIObject.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneHUISubCPU;

class OrvaneHUIDiagnostics : public HUISYSTEM::HUIObject, public HUISYSTEM::IHUIElementObserver {
public:
    // The framework's command ids handled here.
    enum Command : int {
        CMD_PNFD_CONNECT = 9,
        CMD_BACKLIGHT = 33,
        CMD_SW_PNFD = 35,
        CMD_SW_PNC = 36,
        CMD_SW_KNOB = 37,
        CMD_ALL_LEDS = 38,
        CMD_ORANGE_LEDS = 39,
        CMD_GREEN_LEDS = 40,
        CMD_WHITE_LEDS = 41,
        CMD_BLUE_LEDS = 42,
        CMD_LED_PNFD = 43,
        CMD_LED_PNC = 44,
        CMD_ENC_PNFD = 45,
        CMD_FD_TOTAL = 46,
        CMD_DBG_CALIB = 71,
        CMD_DBG_CALIB_EXIT = 72,
        CMD_PRODUCT_RV8 = 73,
        CMD_PRODUCT_RV8S = 74,
        CMD_PRODUCT_TESTER = 75,
        CMD_PRODUCT_UNKNOWN = 76,
        CMD_I2C_ENABLE = 77,
        CMD_I2C_DISABLE = 78,
        CMD_DIAG_INIT = 0x7FFFFFFF,
        CMD_DIAG_START = 0x7FFFFFFE,
        CMD_ABORT = 0x7FFFFFFD,
        CMD_DIAG_END = 0x7FFFFFFB,
        CMD_NONE = 0xFFFF,
    };
    enum : unsigned int {
        CHASE_PERIOD_MS = 200,
        BACKLIGHT_PERIOD_MS = 40,
        FADER_START_MS = 3000,
        FADER_MOVE_MS = 2000,
        FADER_NEXT_MS = 20,
        FADER_TEST_COUNT = 9,
        KNOB_THRESHOLD = 24,
        NO_LED = 544,
    };
    // Panel ids of the GUI events.
    enum : uint32_t { PANEL_ID_TOUCH_AND_TURN = 0x20080000, PANEL_ID_USER_KEY1 = 0xB0000 };
    // Indices of the calibration address list.
    enum : unsigned int { CALIB_UP_DUTY = 0, CALIB_DOWN_DUTY = 1, CALIB_UP_MAX_DUTY = 2, CALIB_DOWN_MAX_DUTY = 3 };

    struct KeyTestRecord {
        std::string keyPath;
        std::string ledPath;
        bool pending = true;
        bool pressed = false;
    };
    struct KnobTestRecord {
        HUISYSTEM::IEncoderElement* encoder = nullptr;
        std::string ledPath;
        int threshold = KNOB_THRESHOLD;
        int total = 0;
        unsigned char state = 0;  // 0 waits for turns up, 1 for turns down, 2 done
    };
    struct FaderTestRecord {
        HUISYSTEM::IFaderElement* fader = nullptr;
        std::string faderPath;
        std::string ledPath;
        int top = 1003;
        int bottom = 20;
        unsigned short status = 0;
        bool passed = false;
        bool nextMoveUp = true;
        bool downStatusReceived = false;
    };
    struct LcdRecord {
        std::string path;
        unsigned char brightness = 0;
    };

    OrvaneHUIDiagnostics();
    ~OrvaneHUIDiagnostics() override;

    // HUIObject
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    void dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                     unsigned long size, unsigned int reason) override;
    bool evaluateParameterAddress(const HUISYSTEM::HUIObject&, HUISYSTEM::HUIString&) const override { return true; }
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override { return 0; }
    // IHUIElementObserver: a test step, then the panel event.
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& element) override;
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }

    kerr_t setSubCPU(OrvaneHUISubCPU* subCpu);
    OrvaneHUISubCPU* findSubCPU(const HUISYSTEM::HUIString& name) const;
    // Sets the parent and collects the LED list (once the sub-CPU is set).
    kerr_t setCurrentHUIObject(HUISYSTEM::HUIObject* parent);
    virtual kerr_t diagExec(int id, unsigned int sequence);
    virtual kerr_t diagReply(int id, unsigned int sequence);
    virtual kerr_t onDiagTimer(unsigned int now);

    // LEDs.
    kerr_t allLEDOff();
    kerr_t allLedSpecColor(const Expression::ColorFormat& colour);
    kerr_t allLedBlinkState(HUISYSTEM::ILEDElement::LedBlinkType blink);
    kerr_t allLeds();
    kerr_t redLeds();
    kerr_t orangeLeds();
    kerr_t greenLeds();
    kerr_t blueLeds();
    kerr_t whiteLeds();
    kerr_t indivLedColor(const HUISYSTEM::HUIString& path, const Expression::ColorFormat& colour);
    kerr_t setLEDBlink(const HUISYSTEM::HUIString& path, HUISYSTEM::ILEDElement::LedBlinkType blink);
    kerr_t setLEDForDiagTest(const char* const* paths, unsigned int count);
    unsigned short getLedType(const HUISYSTEM::HUIString& path) const;
    HUISYSTEM::ILEDElement* findLed(const HUISYSTEM::HUIString& path) const;
    HUISYSTEM::ILcdcElement* findLCD(const HUISYSTEM::HUIString& path) const;
    kerr_t initLCDBackLight();
    kerr_t lcdBacklight();
    kerr_t ledPNC();
    kerr_t ledPNFD();
    kerr_t setLEDTimerInfo(const char* const* list, unsigned int n, unsigned int prefixIndex,
                           unsigned int stepsPerColour);
    kerr_t lightInOrder();

    // Timer: the panel system drives it in operation mode 2.
    kerr_t setTimerInfo(unsigned int periodMs, bool skip);
    kerr_t startTimer();
    kerr_t stopTimer();

    // Commands.
    kerr_t sendPassFail(unsigned char pass);
    kerr_t pnfdConnect();
    kerr_t resumeCommPort();
    kerr_t pauseCommPort();
    kerr_t deleteUpdateFile();
    kerr_t writeProduct(const HUISYSTEM::HUIString&) { return 0; }

    kerr_t registElementObserver(HUISYSTEM::IHUIElementObserver* observer);
    kerr_t unregistElementObserver(HUISYSTEM::IHUIElementObserver* observer);
    kerr_t secondObserverManage(HUISYSTEM::IHUIElementObserver* observer, unsigned char registerIt);
    kerr_t elementSecondObserver(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElementObserver* observer,
                                 unsigned char registerIt);

    // The key, knob and fader tests.
    kerr_t switchPNFD();
    kerr_t switchPNC();
    kerr_t switchKNOB();
    kerr_t encoderPNFD();
    kerr_t faderTOTAL();
    kerr_t switchDiagExec(HUISYSTEM::IHUIElement& element);
    kerr_t encoderDiagExec(HUISYSTEM::IHUIElement& element);
    kerr_t faderDiagExec(HUISYSTEM::IHUIElement& element);
    kerr_t faderTimer();
    kerr_t sendFaderError();
    kerr_t sendPanelEvent(HUISYSTEM::IHUIElement& element);
    bool isOnOffOtherSwitch() const;
    kerr_t setIndividualParameters(HUISYSTEM::IFaderElement* fader, unsigned int index, bool format1);
    static const unsigned char* getIndivParamDiag(bool format1);
    static kerr_t setMinPow(unsigned char* block, unsigned char down, unsigned short value, bool format1);
    static kerr_t getMinPow(const unsigned char* block, unsigned char down, unsigned char* out, bool format1);
    static kerr_t setMaxPow(unsigned char* block, unsigned char down, unsigned short value, bool format1);
    kerr_t setIndivFaderPosition(HUISYSTEM::IFaderElement* fader, unsigned int position, unsigned char mode);
    kerr_t setFaderCalibAddressList();
    kerr_t getFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant& value) const;
    kerr_t setFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant value) const;
    HUISYSTEM::ISwitchElement* findSwitch(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElement& element) const;
    HUISYSTEM::IEncoderElement* findEncoder(const HUISYSTEM::HUIString& path) const;
    HUISYSTEM::IFaderElement* findFader(const HUISYSTEM::HUIString& path) const;

    // State, for the panel system and tests.
    const std::vector<HUISYSTEM::ILEDElement*>& leds() const { return m_leds; }
    int currentCommand() const { return m_currentCommand; }
    unsigned int sequence() const { return m_sequence; }
    bool isTimerRunning() const { return m_timerRunning; }
    int timerCommand() const { return m_timerCommand; }
    const std::vector<KeyTestRecord>& keyRecords() const { return m_keyRecords; }
    const std::vector<FaderTestRecord>& faderRecords() const { return m_faderRecords; }

private:
    void sendResult(int result, const char* text = nullptr);
    void setKeyTest(const char* const* paths, unsigned int count);
    void armTimer(unsigned int periodMs, bool skip);
    void observeElements(bool on);
    HUISYSTEM::HUIString chasePath(unsigned int index) const;
    void advanceChase();

    int m_currentCommand = -1;
    unsigned int m_sequence = 0;
    unsigned int m_timerPeriod = 10;
    unsigned int m_timerStart = 0;
    bool m_skip = false;
    bool m_timerRunning = false;
    int m_timerCommand = CMD_NONE;
    // Chase over a list of LED names.
    const char* const* m_chaseList = nullptr;
    unsigned int m_chaseCount = 0;
    unsigned int m_chaseIndex = 0;
    unsigned int m_chasePrefix = 0;
    unsigned int m_chaseStepsPerColour = 0;
    unsigned char m_chaseColour = 0;
    unsigned char m_chaseStep = 0;
    std::vector<HUISYSTEM::ILEDElement*> m_leds;
    std::vector<KeyTestRecord> m_keyRecords;
    bool m_otherKeyHeld = false;
    std::vector<KnobTestRecord> m_knobRecords;
    unsigned char m_faderDone = 0;
    unsigned char m_faderIndex = 0;
    unsigned char m_faderCount = 0;
    bool m_expectingStatus = false;
    std::vector<FaderTestRecord> m_faderRecords;
    std::vector<MMSFUNC::MMSAddress> m_calibAddresses;
    UIWidgets::HUIEventSender m_eventSender;
    std::vector<LcdRecord> m_lcdRecords;
    std::vector<OrvaneHUISubCPU*> m_subCpus;
    bool m_observing = false;
};

}  // namespace ORVANE

#endif
