// The factory test of the eight channel-strip motor faders ("PNFD8_4/Fader1"
// to "Fader8"): the selected faders are aged up and down for a number of
// cycles, then each makes one measured travel upwards and one downwards
// under a fixed drive duty and a time-out, and is judged. Settings come from
// "Iqcparam.ini" (section "Setting") in the current folder.
//
// The outside party drives the test through the progress parameter
// "/Volatile/FaderCalib:0/Progress:0": 211 opens (the panel system calls
// VFaderIQCExec(158)), 213 starts, 250 closes (VFaderIQCExec(159)); this
// object answers 212 (ready), 214 (aging), 215 (pause), 220 (measuring)
// and 230 (finished). The operator selects faders with their SEL keys while
// idle; afterwards a failed fader stays selected with its SEL LED lit, and
// its CUE (upward) or ON (downward; blinking: aging) LED tells why. The
// results go to "/Volatile/FaderCalib:0/Fader:N/isNG:0", N = 0 to 7 being
// the position in the group, as the outside party reads them.
//
// Threads: the panel thread only (progress notifications, element reports
// and onVFaderIQCTimer all arrive there); no lock.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIFADERIQC_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIFADERIQC_H

#include <string>
#include <vector>

#include "FileCache/IniFile.h"
#include "MMSFunc/MMSAddress.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderParam.h"
#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIObject.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneHUISubCPU;

typedef unsigned int VFaderIQCEventID;
enum VFADER_INDIVIDUAL_PARAM_TYPE : unsigned int { VFADER_PARAM_DEFAULT = 0, VFADER_PARAM_DRIVE = 1 };

class OrvaneHUIFaderIQC : public HUISYSTEM::HUIObject, public HUISYSTEM::IHUIElementObserver {
public:
    enum : unsigned int {
        FADER_COUNT = 8,
        ALL_FADERS = 0xFFFFFFFF,
        FIRST_STRIP = 25,  // strips 1 to 32 over the four groups: this group's first
        GROUP = 3,         // "PNFD8_4/"
    };
    enum : int { CMD_OPEN = 158, CMD_CLOSE = 159 };
    enum : VFaderIQCEventID { EVENT_STOP = 122, EVENT_STOP_RESULTS = 123 };
    enum Mode : unsigned int { MODE_IDLE = 0, MODE_STANDBY = 1, MODE_AGING = 2, MODE_MEASURING = 3 };
    enum : unsigned char {
        PROGRESS_OPEN = 211,
        PROGRESS_READY = 212,
        PROGRESS_START = 213,
        PROGRESS_AGING = 214,
        PROGRESS_PAUSE = 215,
        PROGRESS_MEASURING = 220,
        PROGRESS_FINISHED = 230,
        PROGRESS_CLOSE = 250,
    };
    // Indices of the result addresses.
    enum : unsigned int { RESULT_SELECTED = 0, RESULT_IS_NG = 1 };
    enum : int {
        TOP = 1003,
        AGING_BOTTOM = 20,
        STANDBY = 10,
        PUSH_TOP = 1015,
        AGING_CHECK_DISTANCE = 50,
        AGING_SUSPECT_LIMIT = 3,
    };
    // Reports of a fader element.
    enum : unsigned int { STATUS_ARRIVED = 0x10, STATUS_TIME = 0x20, STATUS_FAILED = 0x08, STATUS_ERROR = 0x80,
                          STATUS_OTHER = 0x100 };
    static const Expression::ColorFormat SEL_ON_COLOR = 0x00FF0000;
    static const Expression::ColorFormat RESULT_ON_COLOR = 0x003FFF01;

    typedef FaderToolTimer<OrvaneHUIFaderIQC> Timer;
    typedef Timer::Callback TimerCallback;
    typedef FaderElementState tagElementState_t;
    struct FaderIQCRecord {
        int targetPosition = 0;
        unsigned short elementStatus = 0;
        unsigned short errorCount[2] = {0, 0};
        unsigned int moveResult[2] = {0, 0};  // 0 none yet, 1 arrived, 2 failed or timed out, 4 other report
        HUISYSTEM::IFaderElement* element = nullptr;
        unsigned int moveTime[2] = {0, 0};
        unsigned char isNG = 0;
        unsigned char agingSuspectCount = 0;
        unsigned char agingErr = 0;

        // Every field 0 but the element.
        void clear() {
            FaderIQCRecord cleared;
            cleared.element = element;
            *this = cleared;
        }
    };

    OrvaneHUIFaderIQC();
    ~OrvaneHUIFaderIQC() override;

    // HUIObject: the progress, the drive duty and the "Selected" parameters.
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    // IHUIElementObserver: the SEL keys and the faders of the group.
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& element) override;
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }

    kerr_t setSubCPU(OrvaneHUISubCPU* subCpu);
    kerr_t setCurrentHUIObject(HUISYSTEM::HUIObject* parent);
    // 158 opens, 159 closes; the argument is not used.
    virtual kerr_t VFaderIQCExec(int command, unsigned int argument);
    kerr_t initialize();
    kerr_t finalize();
    kerr_t executionVFaderIQCCheck();
    kerr_t enter();
    kerr_t setModelDataCollection(ModelFramework::IModelDataCollection* collection);
    kerr_t setFaderCalibProgress(unsigned char value);
    kerr_t setMotorDriveDuty(unsigned char duty);
    kerr_t registElementObserver(HUISYSTEM::IHUIElementObserver* observer);
    kerr_t unregistElementObserver(HUISYSTEM::IHUIElementObserver* observer);

    // Timer: the panel system drives it in operation mode 5.
    kerr_t setTimerInfo(unsigned int periodMs, bool oneShot, TimerCallback callback);
    kerr_t startTimer();
    kerr_t stopTimer();
    virtual kerr_t onVFaderIQCTimer(unsigned int nowMs);
    kerr_t stop(VFaderIQCEventID id);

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
    kerr_t setSelSwitchLed(const char* selName, unsigned char group, bool on);
    kerr_t setVFaderIQCCheckResultLed(unsigned int strip, bool on, int which);
    kerr_t setVFaderIQCCheckResultLedBlink(unsigned int strip, bool on, int which);
    kerr_t indivLedColor(const HUISYSTEM::HUIString& name, const Expression::ColorFormat& colour);
    kerr_t indivLedBlink(const HUISYSTEM::HUIString& name, const Expression::ColorFormat& colour);
    kerr_t setChStripSelLedOff();

    // Stored parameters.
    kerr_t setVFaderIQCAddressList();
    static kerr_t createTargetAddress(std::string& out, unsigned int fader);
    kerr_t setVFaderIQCInfoMMS(unsigned int fader, unsigned int index, KVariant value);
    kerr_t getVFaderIQCInfoMMS(unsigned int fader, unsigned int index, KVariant& out);
    kerr_t setResultToMMS();

    // Aging and measurement.
    kerr_t start();
    kerr_t clearFaderStatus();
    kerr_t agingVFader(bool first);
    kerr_t measurmentVFader(bool first);
    kerr_t agingTimer();
    kerr_t standbyMeasTimer();
    kerr_t collectionMeasTimer();
    kerr_t updateStatusForMeasVFader(HUISYSTEM::IFaderElement* fader, tagElementState_t* state);
    kerr_t updateStausForFaderMeasSpeed(HUISYSTEM::IFaderElement* fader, tagElementState_t* state);
    kerr_t judgementMoveStatus(unsigned char direction, bool& anyFailed);
    kerr_t moveStandbyPositionAllFader(int position, unsigned char mode);

    // Fader parameter blocks, in the format the sub-CPU's fader application
    // takes (format 0 without a sub-CPU).
    kerr_t setCommonParameters(unsigned int kind, unsigned short value, bool fromCurrent);
    kerr_t setIndividualParameters(VFADER_INDIVIDUAL_PARAM_TYPE type, unsigned int index, bool all);
    kerr_t initComParam();
    const unsigned short* getComParam(unsigned char type) const;
    const unsigned char* getIndivParam(unsigned char type) const;
    kerr_t getConstPow(const unsigned char* block, unsigned char direction, unsigned char* out) const;
    kerr_t getMinPow(const unsigned char* block, unsigned char direction, unsigned char* out) const;
    kerr_t getMaxPow(const unsigned char* block, unsigned char direction, unsigned char* out) const;
    kerr_t setConstPow(unsigned char* block, unsigned char direction, unsigned short value) const;
    kerr_t setMinPow(unsigned char* block, unsigned char direction, unsigned short value) const;
    kerr_t setMaxPow(unsigned char* block, unsigned char direction, unsigned short value) const;
    kerr_t setHoldPow(unsigned char* block, unsigned char direction, unsigned short value) const;
    kerr_t getMaxSpeed(const unsigned short* words, unsigned short* out) const;
    // The test's own conversions (not the calibration's): duty in per cent
    // to drive value 0 to 255 rounding up, and back to the nearest per cent.
    static unsigned char convertDutyToValue(unsigned char duty);
    static unsigned char convertValueToDuty(unsigned char value);

    // State, for the panel system and tests.
    bool isOpen() const { return m_open; }
    bool isFormat1() const;
    unsigned int agingCount() const { return m_agingCount; }
    unsigned int driveTimeout() const { return m_driveTimeout; }
    unsigned short driveDuty() const { return m_driveDuty; }
    unsigned short maxSpeed() const { return m_maxSpeed; }
    unsigned short maxDutyValue() const { return m_maxDutyValue; }
    unsigned int agingInterval() const { return m_agingInterval; }
    unsigned short startPoint() const { return m_startPoint; }
    unsigned int postAgingTime() const { return m_postAgingTime; }
    unsigned int mode() const { return m_mode; }
    int agingCycles() const { return m_agingCycles; }
    unsigned char progress() const { return m_progress; }
    const Timer& timer() const { return m_timer; }
    const std::vector<SelKeyEntry>& selList() const { return m_selList; }
    const std::vector<FaderIQCRecord>& faders() const { return m_faders; }
    const unsigned short* commonParam() const { return m_commonParam; }

private:
    void readSettings();
    void armTimer(unsigned int periodMs, TimerCallback callback);
    bool isSelected(unsigned int fader) const { return fader < m_selList.size() && m_selList[fader].selected; }
    // Selected, not out of the run after the aging, and with an element.
    bool takesPart(unsigned int fader) const;
    FaderIQCRecord* recordOf(const HUISYSTEM::IFaderElement* element, unsigned int* index = nullptr);
    void moveTo(int position, unsigned char mode);
    void clearSelectedRecords();
    void writeOrBreak(unsigned int fader, unsigned int index, const KVariant& value, kerr_t& last);
    void releaseModelData();
    void sendBlock(unsigned int fader, unsigned char* block);

    // Settings.
    unsigned int m_agingCount = 0;
    unsigned int m_driveTimeout = 0;
    unsigned short m_driveDuty = 0;
    unsigned short m_maxSpeed = 0;
    unsigned short m_maxDutyValue = 0;
    unsigned int m_agingInterval = 0;
    unsigned short m_startPoint = 0;
    unsigned int m_postAgingTime = 0;
    // Run state.
    unsigned int m_mode = MODE_IDLE;
    unsigned int m_direction = 0;
    int m_agingCycles = 0;
    unsigned int m_agingToggle = 0;
    unsigned int m_measCount = 0;
    Timer m_timer;
    std::vector<SelKeyEntry> m_selList;
    std::vector<FaderIQCRecord> m_faders;
    std::vector<MMSFUNC::MMSAddress> m_addressList;
    HUISYSTEM::HUIObject* m_currentObject = nullptr;
    ModelFramework::IModelDataCollection* m_collection = nullptr;
    ModelFramework::IModelData* m_progressData = nullptr;
    ModelFramework::IModelData* m_driveDutyData = nullptr;
    ModelFramework::IModelData* m_selectedData[FADER_COUNT] = {};
    unsigned char m_progress = 0;
    unsigned char m_prevProgress = 0;
    OrvaneHUISubCPU* m_subCpu = nullptr;
    unsigned short m_commonParam[FADER_COMMON_PARAM_COUNT] = {};
    FILECACHE::IniFile m_ini;
    bool m_open = false;
    bool m_observing = false;
};

}  // namespace ORVANE

#endif
