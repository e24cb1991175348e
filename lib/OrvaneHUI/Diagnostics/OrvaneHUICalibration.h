// Calibration of the nine motor faders of the panel board "PNFD" (the master
// fader and the eight strip faders). The maintenance screen and this object
// meet in one byte, "/Volatile/FaderCalib/Progress": the screen writes
// commands as odd values, this object answers with even states. Two
// procedures: the AD calibration (raw position readings at four reference
// points) and the motor calibration (aging, the smallest duty that moves
// each fader per direction, travel-time measurement). Results live in the
// "Calibration" field and are loaded into the fader position converter and
// the fader controllers at every start.
//
// The operator selects faders with the SEL keys; results show on the SEL,
// CUE and ON LEDs of each strip. Reports of the board (fader positions,
// status bits, travel times) are outside input: every index is checked.
//
// Threads: the panel thread only (progress notifications, element reports
// and onCalibTimer all arrive there); no lock.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUICALIBRATION_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUICALIBRATION_H

#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderParam.h"
#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIObject.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneHUISubCPU;

typedef unsigned int FADER_CALIB_PHASE;  // dump(): 2 AD results, 3 motor results
typedef unsigned int CalibrationEventID;

class OrvaneHUICalibration : public HUISYSTEM::HUIObject,
                             public HUISYSTEM::IHUIElementObserver,
                             public OrvaneHUIFaderParam {
public:
    enum : unsigned int { FADER_COUNT = 9, AD_POINT_COUNT = 4, ADDRESS_COUNT = 11 };
    // Indices of the calibration parameters.
    enum : unsigned int {
        CALIB_FACTORY = 0,
        CALIB_SELECTED = 1,
        CALIB_UP_DUTY = 2,
        CALIB_DOWN_DUTY = 3,
        CALIB_UP_MAX_DUTY = 4,
        CALIB_DOWN_MAX_DUTY = 5,
        CALIB_POSITION1 = 6,
        CALIB_IS_NG = 10,
    };
    enum : unsigned int { CMD_CALIB = 71, CMD_CALIB_EXIT = 72 };
    enum : unsigned int { ALL_FADERS = 0xFFFFFFFF };
    enum : unsigned int {
        PHASE_IDLE = 0,
        PHASE_UPPER_STANDBY = 1,
        PHASE_AD = 2,
        PHASE_MOTOR = 3,
        PHASE_LOWER_STANDBY = 4,
        PHASE_SPEED = 5,
    };
    enum : unsigned int {
        STEP = 24,
        BACK_OFF = 120,
        DUTY_LIMIT = 50,
        POLL_PERIOD_MS = 250,
        AGING_CYCLES = 20,
        AGING_TARGET_UP = 1003,
        AGING_TARGET_DOWN = 20,
        AGING_CHECK_DISTANCE = 50,
        AGING_SUSPECT_LIMIT = 3,
        SPEED_TOLERANCE_MS = 30,
        STANDBY_UP = 1010,
        STANDBY_DOWN = 10,
        PAUSE_MS = 5000,
    };
    static const Expression::ColorFormat SEL_ON_COLOR = 0x00FF0000;
    static const Expression::ColorFormat RESULT_ON_COLOR = 0x003FFF01;

    typedef FaderToolTimer<OrvaneHUICalibration> Timer;
    typedef Timer::Callback TimerCallback;
    typedef FaderElementState tagElementState_t;

    OrvaneHUICalibration();
    ~OrvaneHUICalibration() override;

    // HUIObject
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    void dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                     unsigned long size, unsigned int reason) override;
    bool evaluateParameterAddress(const HUISYSTEM::HUIObject&, HUISYSTEM::HUIString&) const override { return true; }
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override { return 0; }
    // IHUIElementObserver
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& element) override;
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }

    // The handler of the observed progress parameter.
    kerr_t progressChanged(const ModelFramework::IModelData& data);

    kerr_t setSubCPU(OrvaneHUISubCPU* subCpu);
    OrvaneHUISubCPU* findSubCPU(const HUISYSTEM::HUIString& name) const;
    kerr_t setCurrentHUIObject(HUISYSTEM::HUIObject* parent);
    kerr_t setModelDataCollection(ModelFramework::IModelDataCollection* collection);
    kerr_t setParameterNameFaderCalibProgress();
    kerr_t setFaderCalibProgress(unsigned char value);
    virtual kerr_t calibrationExec(int command, unsigned int argument);
    kerr_t initialize(bool wakeUp);
    kerr_t finalize(bool keepObservers);
    virtual kerr_t setupCalibrationData();
    kerr_t restorFaderCalibrationData();
    kerr_t registElementObserver(HUISYSTEM::IHUIElementObserver* observer);
    kerr_t unregistElementObserver(HUISYSTEM::IHUIElementObserver* observer);

    // Timer: the panel system drives it in operation mode 3.
    kerr_t setTimerInfo(unsigned int periodMs, bool oneShot, TimerCallback callback);
    kerr_t startTimer();
    kerr_t stopTimer();
    virtual kerr_t onCalibTimer(unsigned int nowMs);

    // Elements.
    HUISYSTEM::IFaderElement* getFaderElement(const HUISYSTEM::HUIString& name);
    HUISYSTEM::ISwitchElement* findSwitchElement(HUISYSTEM::IHUIElement& element, tagElementState_t* state);
    HUISYSTEM::IFaderElement* findFaderElement(HUISYSTEM::IHUIElement& element, tagElementState_t* state);
    kerr_t elementSecondObserver(const HUISYSTEM::HUIString& name, HUISYSTEM::IHUIElementObserver* observer,
                                 unsigned char registerIt);
    kerr_t secondObserverManage(HUISYSTEM::IHUIElementObserver* observer, unsigned char registerIt);
    kerr_t selectChStrip(HUISYSTEM::ISwitchElement* key, tagElementState_t* state);
    kerr_t changeFaderChStripStatus(HUISYSTEM::IFaderElement* fader, tagElementState_t* state);

    // LEDs.
    kerr_t allLedOff();
    kerr_t setSelSwitchLed(const char* selName, unsigned char productLimit, bool on);
    kerr_t setFaderCalibrationResultLed(unsigned int fader, bool on, bool skip, int which);
    kerr_t setFaderCalibrationResultLedBlink(unsigned int fader, bool on, bool skip, int which);
    kerr_t indivLedColor(const HUISYSTEM::HUIString& name, const Expression::ColorFormat& colour);
    kerr_t indivLedBlink(const HUISYSTEM::HUIString& name, const Expression::ColorFormat& colour);
    kerr_t setChStripLedOff();

    // Stored parameters.
    kerr_t setFaderCalibAddressList();
    kerr_t setFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant value);
    // Fails also when the parameter has no value.
    kerr_t getFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant& out);
    kerr_t updateResult();

    // Steps of the control.
    kerr_t initializeCalibExec();
    kerr_t executionFaderCalibration();
    kerr_t enter();
    kerr_t enterRestart();
    kerr_t clearFaderStatus();
    static unsigned int getPanelCpuIndex();

    // AD calibration and the stored calibration.
    kerr_t adCalibration();
    kerr_t updateStatusForADCalib(HUISYSTEM::IFaderElement* fader, tagElementState_t* state);
    kerr_t reflectionADCalibData();
    kerr_t initializeWakeUp();
    kerr_t readFaderCalibInfoMMS();
    kerr_t apply();
    kerr_t applyDefault();
    kerr_t clearFactory();
    kerr_t setMinPowtoMMS(unsigned short upDuty, unsigned short downDuty, unsigned int fader);
    kerr_t setMaxPowtoMMS(unsigned short upMaxDuty, unsigned short downMaxDuty, unsigned int fader);
    kerr_t dump(FADER_CALIB_PHASE phase);
    kerr_t dumpCalibInfoMMS();

    // Motor calibration.
    kerr_t start(int procedure);
    kerr_t agingTimer();
    kerr_t motorCalibratingTimer();
    kerr_t moveStandbyPositionPollingTimer();
    kerr_t collectionMeasTimer();
    kerr_t agingFader(bool first);
    kerr_t motorCalibration(bool first);
    kerr_t motorCalibrationPostProcess(bool first);
    bool collectionFaderMeasSpeed();
    kerr_t updateMotorCalibProgress();
    kerr_t updateStatusForMotorCalib(HUISYSTEM::IFaderElement* fader, tagElementState_t* state);
    kerr_t updateStausForFaderMeasSpeed(HUISYSTEM::IFaderElement* fader, tagElementState_t* state);
    kerr_t moveStandbyPositionAllFader(int position, unsigned char driveMode);
    kerr_t moveFaderForMinuteness(bool force);
    kerr_t setMotorCalibrationPosAndTimer(unsigned char direction, int position, int phase, unsigned int periodMs,
                                          INDIVIDUAL_PARAM_TYPE type, TimerCallback callback);
    bool isSuccessMotorCalibrationFader(unsigned int& doneCount);
    bool isRetryMotorCalibrationFader(unsigned int& result);
    kerr_t clearFaderMoveStatus(unsigned int fader);
    kerr_t stop(CalibrationEventID event);

    // Parameter blocks.
    kerr_t setIndividualParameters(INDIVIDUAL_PARAM_TYPE type, bool storeDuties, unsigned int fader);
    kerr_t setIndividualParametersCollection(INDIVIDUAL_PARAM_TYPE type, unsigned int fader);
    kerr_t setIndividualParametersPostCalib();
    kerr_t setFinishIndividualParameters();
    kerr_t setStartUpIndividualParameters();

    // State, for the dumps, the diagnostics and tests.
    std::vector<FaderCalibRecord>& faders() { return m_faders; }
    std::vector<SelKeyEntry>& selList() { return m_selList; }
    unsigned int calibType() const { return m_calibType; }
    unsigned int phase() const { return m_phase; }
    int adStep() const { return m_adStep; }
    unsigned int direction() const { return m_direction; }
    unsigned char progress() const { return m_progress; }
    unsigned int selectedCount() const { return m_selectedCount; }
    unsigned int restartState() const { return m_restartState; }
    bool isMaintenance() const { return m_maintenance; }
    bool isApplied() const { return m_applied; }
    const Timer& timer() const { return m_timer; }
    bool isProgressObserved() const { return m_progressData != nullptr; }
    int lastCommand() const { return m_lastCommand; }

private:
    // Arms the timer: period, start now, repeating, running.
    void armTimer(unsigned int periodMs, TimerCallback callback);
    bool isSelected(unsigned int fader) const { return fader < m_selList.size() && m_selList[fader].selected; }
    FaderCalibRecord* recordOf(const HUISYSTEM::IFaderElement* element);
    void sendBlock(FaderCalibRecord& record, unsigned char* block);
    void buildIndividualBlock(INDIVIDUAL_PARAM_TYPE type, unsigned char up, unsigned char down, bool format1,
                              unsigned char* block) const;
    void abortMotorCalibration();
    void finishMotorCalibration();
    void resetProcedure();
    void releaseProgress();
    void writeOrBreak(unsigned int fader, unsigned int index, const KVariant& value, kerr_t& last);

    unsigned int m_calibType = 0;
    unsigned int m_phase = PHASE_IDLE;
    int m_adStep = -1;
    unsigned int m_direction = 0;
    int m_agingCount = 0;
    unsigned int m_agingToggle = 0;
    unsigned int m_postCount = 0;
    bool m_speedDone[2] = {false, false};
    bool m_applied = false;
    Timer m_timer;
    std::vector<SelKeyEntry> m_selList;
    std::vector<FaderCalibRecord> m_faders;
    std::vector<MMSFUNC::MMSAddress> m_addressList;
    HUISYSTEM::HUIObject* m_currentObject = nullptr;
    ModelFramework::IModelDataCollection* m_collection = nullptr;
    ModelFramework::IModelData* m_progressData = nullptr;
    unsigned char m_progress = 0;
    unsigned int m_selectedCount = 0;
    unsigned int m_motorProgressCount = 0;
    bool m_maintenance = false;
    unsigned int m_restartState = 0;
    unsigned int m_timerTicks = 0;
    int m_lastCommand = -1;
    std::vector<OrvaneHUISubCPU*> m_subCpus;
};

}  // namespace ORVANE

#endif
