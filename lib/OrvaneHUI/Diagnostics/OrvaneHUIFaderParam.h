// The motor-fader controller's parameter blocks, shared by the calibration,
// the debug fader tools, the diagnostics fader test and the factory fader
// test: the 23-byte individual block per fader (format 1 for the current
// fader application, format 0 for the older one), the 38-byte common block,
// the constant tables they start from, the per-fader calibration record and
// the conversions between duty percentages and drive values (0 to 255).
//
// Format 1 individual block: bytes 0 to 10 govern upward moves, 11 to 21
// downward moves, byte 22 both. Per direction: 0 maximum power, 3 silent
// power, 6 minimum power, 9 hold power, 10 constant power; the others are
// derived from the maximum or minimum power (indivParamCoef). Format 0:
// minimum power up at 4 and 6, down at 11 and 13, maximum power up at 10,
// down at 17, constant power at 0.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIFADERPARAM_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIFADERPARAM_H

#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/PanelTimerController.h"
#include "UI/HUISystem/System/HUIString.h"
#include "klib/KVariant.h"

namespace ORVANE {

enum : unsigned int {
    FADER_INDIV_PARAM_SIZE = 23,
    FADER_INDIV_PARAM_COEF_COUNT = 22,
    FADER_COMMON_PARAM_COUNT = 19,
    FADER_COMMON_PARAM_BYTES = 38,
};

// Minimum-power entries of the Default and Motor tables (format 1 bytes 6
// and 17, format 0 bytes 4 and 11) are duties in per cent; every other
// entry is a drive value.
extern const unsigned char individualParameter_Default1[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_Motor1[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_Diag1[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_Debug1[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_IQCDefault1[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_IQC1[FADER_INDIV_PARAM_SIZE];
// Format 0: 18 significant bytes, the rest 0.
extern const unsigned char individualParameter_Default0[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_Motor0[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_Diag0[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_Debug0[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_IQCDefault0[FADER_INDIV_PARAM_SIZE];
extern const unsigned char individualParameter_IQC0[FADER_INDIV_PARAM_SIZE];
// Per cent of the maximum or minimum power for format-1 bytes 0 to 21.
extern const unsigned short indivParamCoef[FADER_INDIV_PARAM_COEF_COUNT];

extern const unsigned short commonParameter_Default1[FADER_COMMON_PARAM_COUNT];
extern const unsigned short commonParameter_IQC1[FADER_COMMON_PARAM_COUNT];
extern const unsigned short commonParameter_Default0[FADER_COMMON_PARAM_COUNT];
extern const unsigned short commonParameter_IQC0[FADER_COMMON_PARAM_COUNT];

// The kinds of block the calibration sends.
enum INDIVIDUAL_PARAM_TYPE : unsigned int {
    INDIV_PARAM_DEFAULT = 0,  // minimum powers from the duties, the rest from the table
    INDIV_PARAM_AGING = 1,    // hold and maximum power at 153
    INDIV_PARAM_MOTOR = 2,    // every power of a direction at its trial duty
    INDIV_PARAM_DRIVE = 3,    // a sure move: silent and hold power at the maximum power
};

// Where a panel element found by name stands: its group, its sub-index and
// its fader number ("Unknown", -1, -1 until found).
struct FaderElementState {
    const char* group = "Unknown";
    int subIndex = -1;
    int fader = -1;
};

// The timer of a fader tool (calibration, factory test), run by the panel
// system's periodic step: the callback runs once the period has passed
// since the start, which then moves to that moment.
template <class Owner>
struct FaderToolTimer {
    typedef kerr_t (Owner::*Callback)();
    unsigned int period = 0;
    unsigned int start = 0;
    bool oneShot = false;
    bool running = false;
    Callback callback = nullptr;

    // Period, start, one-shot flag and callback; the running flag stays.
    void set(unsigned int periodMs, bool once, Callback what, unsigned int now) {
        period = periodMs;
        start = now;
        oneShot = once;
        callback = what;
    }
    // 0x80000000 without a callback; fired (when given) counts the runs.
    kerr_t tick(Owner& owner, unsigned int now, unsigned int* fired = nullptr) {
        if (!callback) return (kerr_t)0x80000000;
        if (running && HUISYSTEM::diffTime(now, start) >= period) {
            start = now;
            if (fired) ++*fired;
            (void)(owner.*callback)();
        }
        if (oneShot) running = false;
        return 0;
    }
};

// The stored calibration of a fader in the field "Calibration" (8), in the
// order the fader tools index it; each list adds its own last entry.
struct FaderCalibAddressRow {
    unsigned int field;
    const char* root;
    const char* path;
};
enum : unsigned int { FADER_CALIB_ROW_COUNT = 10 };
extern const FaderCalibAddressRow faderCalibAddressRows[FADER_CALIB_ROW_COUNT];

// Binds the list to the rows in order; the first row that fails to bind
// empties it again (0x80000000).
kerr_t bindFaderCalibAddresses(std::vector<MMSFUNC::MMSAddress>& list, const FaderCalibAddressRow* const* rows,
                               unsigned int count);

// A copy of entry index of the list aimed at the fader on a level: the
// value read (failing for an index outside the list, a refused aim or read,
// or no value), or the value written with the change factor.
kerr_t getFaderCalibValue(const std::vector<MMSFUNC::MMSAddress>& list, unsigned int index, unsigned int level,
                          unsigned int fader, KVariant& out);
kerr_t setFaderCalibValue(const std::vector<MMSFUNC::MMSAddress>& list, unsigned int index, unsigned int level,
                          unsigned int fader, const KVariant& value, unsigned char factor);

// One SEL key of the calibration's selection.
struct SelKeyEntry {
    HUISYSTEM::HUIString name;
    bool selected = false;
};

// One motor fader under calibration. Duties are per cent while a motor
// calibration runs and drive values when loaded from the stored calibration.
struct FaderCalibRecord {
    unsigned char faderType = 1;  // block format
    unsigned char factoryCalibrated = 0;
    unsigned char retrying = 0;
    int targetPosition = 0;
    unsigned short elementStatus = 0;
    unsigned short adSurvey[4] = {0, 0, 0, 0};
    unsigned short upDuty = 0;
    unsigned short downDuty = 0;
    unsigned short errorCount[2] = {0, 0};
    unsigned int moveResult[2] = {0, 0};  // 0 running, 1 done, 2 timed out, 3 error, 5 failed or excluded
    bool isLinear = false;
    bool isCalibration = false;
    HUISYSTEM::IFaderElement* element = nullptr;
    unsigned int moveTime[2] = {0, 0};
    unsigned short upMaxDuty = 0;
    unsigned short downMaxDuty = 0;
    unsigned int pollCount = 0;
    unsigned char agingSuspectCount = 0;
    bool agingErr = false;

    // Every field 0 but the format and the element.
    void clear() {
        FaderCalibRecord cleared;
        cleared.faderType = faderType;
        cleared.element = element;
        *this = cleared;
    }
};

// The block layout and the conversions; no state.
class OrvaneHUIFaderParam {
public:
    enum : unsigned char { DIRECTION_UP = 0, DIRECTION_DOWN = 1 };

    // Duty (per cent) to drive value: duty x 2.56 rounded half up, minus 1;
    // 0 stays 0.
    static unsigned char convertDutyToValue(unsigned char duty);
    // Drive value to duty, rounded to the nearest per cent.
    static unsigned char convertValueToDuty(unsigned char value);
    // The base table of a block kind: Motor for INDIV_PARAM_MOTOR, Default otherwise.
    static const unsigned char* getIndivParam(unsigned char type, bool format1);

    static kerr_t getMinPow(const unsigned char* block, unsigned char direction, unsigned char* out, bool format1);
    static kerr_t getMaxPow(const unsigned char* block, unsigned char direction, unsigned char* out, bool format1);
    static kerr_t setMinPow(unsigned char* block, unsigned char direction, unsigned short value, bool format1);
    static kerr_t setMaxPow(unsigned char* block, unsigned char direction, unsigned short value, bool format1);
    // Format 1 only.
    static kerr_t setHoldPow(unsigned char* block, unsigned char direction, unsigned short value, bool format1);
    static kerr_t setSilentPow(unsigned char* block, unsigned char direction, unsigned short value, bool format1);
    // Format 0 has one constant power for both directions.
    static kerr_t setConstPow(unsigned char* block, unsigned char direction, unsigned short value, bool format1);
    // Format 1 only: the bytes derived from the minimum / maximum power.
    static kerr_t setMinPowRelatedParam(unsigned char* block, unsigned char direction, unsigned short minPower,
                                        bool format1);
    static kerr_t setMaxPowRelatedParam(unsigned char* block, unsigned char direction, unsigned short maxPower,
                                        bool format1);
    // The Default table's minimum powers as drive values and its maximum powers.
    static kerr_t getPwmDutyDefaultValue(unsigned char& upMin, unsigned char& downMin, unsigned char& upMax,
                                         unsigned char& downMax, bool format1);
    // Polls of 250 ms before a move times out: (drive time-out / 2) / 125 + 1
    // of the Default common table.
    static kerr_t getDefaultDriveTimeoutInterval(unsigned int* polls, bool format1);
};

}  // namespace ORVANE

#endif
