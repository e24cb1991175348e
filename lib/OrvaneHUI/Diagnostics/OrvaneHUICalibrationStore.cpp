// The AD calibration and the stored calibration: surveys at four reference
// points, loading the "Calibration" field into the position converter and
// the fader controllers, storing results and defaults, device-log dumps.
#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"
#include "OrvaneHUI/OrvaneHUIFaderPositionLib.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Fractions of the travel, and the positions commanded for them.
const float kAdPoints[OrvaneHUICalibration::AD_POINT_COUNT] = {0.0f, 0.4117647f, 0.7647059f, 1.01f};

// Rounds to the nearest unit: 411.76 becomes 412 and 764.7 becomes 765, while the last point gives
// 1010.
int adPosition(unsigned int point) { return (int)((double)(kAdPoints[point] * 1000.0f) + 0.5); }

// Indexed by step: 0 to 3 for the moves to the four points, 4 for the evaluation.
const unsigned char kAdProgress[5] = {20, 40, 60, 80, 90};

// Used whenever a stored value cannot be read, whatever the fader's format.
const unsigned char kFallbackDuty = 86;
const unsigned char kFallbackMaxDuty = 153;

// The order fixes the fader index shared by the records, the selection and the storage.
const char* const kStoreFaderNames[OrvaneHUICalibration::FADER_COUNT] = {
    "FaderMaster", "Fader1", "Fader2", "Fader3", "Fader4", "Fader5", "Fader6", "Fader7", "Fader8"};

}  // namespace

// Each call moves on to the next reference point and returns 1 while steps remain; in between,
// updateStatusForADCalib() files the readings under m_adStep. Starting from -1 the targets are 0,
// 412, 765 and 1010, and the fifth call evaluates the survey.
kerr_t OrvaneHUICalibration::adCalibration() {
    if (m_calibType != 1 || m_adStep > 3) return KERR_FAIL;
    const int next = m_adStep + 1;
    const int target = next < 4 ? adPosition((unsigned int)next) : 0;
    kerr_t last = 0;
    for (unsigned int f = 0; f < m_faders.size(); ++f)
        if (isSelected(f) && m_faders[f].element) last = m_faders[f].element->setPosition(target, 2, true, false);
    m_adStep = next;
    (void)setFaderCalibProgress(kAdProgress[next]);
    if (m_adStep < 4) return 1;

    // The surveys go to the library before initializeLibrary() fills the flags. These become
    // isLinear, without which apply() does not store a survey.
    for (unsigned int f = 0; f < m_faders.size(); ++f)
        if (isSelected(f) && m_faders[f].element) (void)m_faders[f].element->setCalibratePoints(kAdPoints, AD_POINT_COUNT);
    (void)reflectionADCalibData();
    unsigned char flags[33] = {0};
    (void)OrvaneHUIFaderPositionLib::getInstance()->initializeLibrary(flags, sizeof flags);
    for (unsigned int f = 0; f < FADER_COUNT && f < m_faders.size(); ++f)
        if (isSelected(f)) m_faders[f].isLinear = flags[f] != 0;
    for (unsigned int f = 0; f < m_faders.size(); ++f)
        if (isSelected(f) && m_faders[f].element) last = m_faders[f].element->setPosition(2, 2, true, false);
    // Count and direction 0 are the condition on which start(2) begins with aging.
    m_adStep = 0;
    m_direction = 0;
    m_agingCount = 0;
    return last;
}

kerr_t OrvaneHUICalibration::updateStatusForADCalib(HUISYSTEM::IFaderElement* fader, tagElementState_t*) {
    FaderCalibRecord* r = recordOf(fader);
    if (!r) return 0;
    // Outside 0 to 3 the step is no valid index into adSurvey, so the report is dropped.
    if (m_adStep < 0 || m_adStep > 3) return 0;
    unsigned int error = 0;
    const unsigned int bits = fader->status(&error);
    if (error != 0) return (kerr_t)error;
    unsigned int positionError = 0;
    const unsigned int position = fader->currentPosition(&positionError);
    // A failed position read keeps the previous survey value, though the status is still taken
    // over and the error returned.
    if (positionError == 0) r->adSurvey[m_adStep] = (unsigned short)position;
    r->elementStatus = (unsigned short)bits;
    return (kerr_t)positionError;
}

kerr_t OrvaneHUICalibration::reflectionADCalibData() {
    // Type 1 passes on the surveys of the selected faders, type 0 those of all faders that have an
    // element; higher types leave the library unchanged.
    if (m_calibType > 1) return 0;
    OrvaneHUIFaderPositionLib* lib = OrvaneHUIFaderPositionLib::getInstance();
    for (unsigned int f = 0; f < FADER_COUNT && f < m_faders.size(); ++f) {
        if (!m_faders[f].element) continue;
        if (m_calibType == 1 && !isSelected(f)) continue;
        (void)lib->setFaderADSurveyData((int)f, m_faders[f].adSurvey);
    }
    return 0;
}

kerr_t OrvaneHUICalibration::initializeWakeUp() {
    // Without clearing, a second call would append records and break the match between index and
    // name. Results held in the old records are lost.
    m_faders.clear();
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        FaderCalibRecord record;
        record.element = getFaderElement(HUISYSTEM::HUIString("PNFD/") + kStoreFaderNames[f]);
        m_faders.push_back(record);
    }
    (void)setFaderCalibAddressList();
    return 0;
}

kerr_t OrvaneHUICalibration::readFaderCalibInfoMMS() {
    // Carries the code of the latest read only, so the return value does not reveal earlier
    // failures.
    kerr_t last = 0;
    auto readByte = [&](unsigned int f, unsigned int index, unsigned char fallback) {
        KVariant v;
        last = getFaderCalibrationInfoMMS(f, index, v);
        return last < 0 ? fallback : (unsigned char)v.toUInt32();
    };
    for (unsigned int f = 0; f < FADER_COUNT && f < m_faders.size(); ++f) {
        FaderCalibRecord& r = m_faders[f];
        KVariant factory;
        last = getFaderCalibrationInfoMMS(f, CALIB_FACTORY, factory);
        // Without the factory flag a fader gets the fallback duties whatever else is stored. Only
        // the low byte of the flag counts.
        if (last < 0 || (unsigned char)factory.toUInt32() == 0) {
            r.factoryCalibrated = 0;
            r.upDuty = r.downDuty = kFallbackDuty;
            r.upMaxDuty = r.downMaxDuty = kFallbackMaxDuty;
            continue;
        }
        r.factoryCalibrated = 1;
        r.upDuty = readByte(f, CALIB_UP_DUTY, kFallbackDuty);
        r.downDuty = readByte(f, CALIB_DOWN_DUTY, kFallbackDuty);
        r.upMaxDuty = readByte(f, CALIB_UP_MAX_DUTY, kFallbackMaxDuty);
        // A maximum has to lie above its minimum. With an up duty of 90 and a stored up maximum of
        // 80, the stored down maximum is tried, and if that is not above 90 either, 153 is taken.
        if (r.upMaxDuty <= r.upDuty) {
            r.upMaxDuty = readByte(f, CALIB_DOWN_MAX_DUTY, kFallbackMaxDuty);
            if (r.upMaxDuty <= r.upDuty) r.upMaxDuty = kFallbackMaxDuty;
        }
        r.downMaxDuty = readByte(f, CALIB_DOWN_MAX_DUTY, kFallbackMaxDuty);
        // Relies on upMaxDuty having been settled just above.
        if (r.downMaxDuty <= r.downDuty) r.downMaxDuty = r.upMaxDuty;
    }
    for (unsigned int f = 0; f < FADER_COUNT && f < m_faders.size(); ++f) {
        for (unsigned int p = 0; p < AD_POINT_COUNT; ++p) {
            KVariant v;
            last = getFaderCalibrationInfoMMS(f, CALIB_POSITION1 + p, v);
            // Surveys are loaded for faders without the factory flag too; an unreadable point
            // keeps its earlier value.
            if (last >= 0) m_faders[f].adSurvey[p] = (unsigned short)v.toUInt32();
        }
    }
    return last;
}

// Stores the results of the selected faders and deselects each complete one, so that a further run
// covers just the rest. m_restartState ends at 1 if at least one was incomplete.
kerr_t OrvaneHUICalibration::apply() {
    m_applied = true;
    m_restartState = 0;
    kerr_t last = 0;
    for (unsigned int f = 0; f < FADER_COUNT && f < m_faders.size(); ++f) {
        if (!isSelected(f)) continue;
        FaderCalibRecord& r = m_faders[f];
        bool adGood = true;
        // In maintenance the survey is neither stored nor required, so the motor result alone
        // decides.
        if (!m_maintenance) {
            if (r.isLinear) {
                for (unsigned int p = 0; p < AD_POINT_COUNT; ++p)
                    writeOrBreak(f, CALIB_POSITION1 + p, KVariant((unsigned int)r.adSurvey[p]), last);
            } else {
                // Good duties are still stored below, but the fader stays selected.
                adGood = false;
            }
        }
        if (!r.agingErr && r.isCalibration) {
            last = setMinPowtoMMS(r.upDuty, r.downDuty, f);
            last = setMaxPowtoMMS(r.upMaxDuty, r.downMaxDuty, f);
            if (adGood) {
                // Written after the survey and the duties, because readFaderCalibInfoMMS() uses
                // the stored duties once this flag is set.
                if (!r.factoryCalibrated) writeOrBreak(f, CALIB_FACTORY, KVariant((unsigned char)1), last);
                r.factoryCalibrated = 1;
                m_selList[f].selected = false;
                continue;
            }
        }
        m_restartState = 1;
    }
    return last;
}

// The duties are converted into the stored form here, and the casts keep only their low 8 bits.
kerr_t OrvaneHUICalibration::setMinPowtoMMS(unsigned short upDuty, unsigned short downDuty, unsigned int fader) {
    kerr_t last = 0;
    writeOrBreak(fader, CALIB_UP_DUTY, KVariant(convertDutyToValue((unsigned char)upDuty)), last);
    writeOrBreak(fader, CALIB_DOWN_DUTY, KVariant(convertDutyToValue((unsigned char)downDuty)), last);
    return last;
}

kerr_t OrvaneHUICalibration::setMaxPowtoMMS(unsigned short upMaxDuty, unsigned short downMaxDuty,
                                            unsigned int fader) {
    kerr_t last = 0;
    // The maxima are not converted, since collectionFaderMeasSpeed() already keeps them in the
    // stored form. A 0 is replaced by 153.
    writeOrBreak(fader, CALIB_UP_MAX_DUTY, KVariant((unsigned char)(upMaxDuty ? upMaxDuty : kFallbackMaxDuty)), last);
    writeOrBreak(fader, CALIB_DOWN_MAX_DUTY, KVariant((unsigned char)(downMaxDuty ? downMaxDuty : kFallbackMaxDuty)),
                 last);
    return last;
}

kerr_t OrvaneHUICalibration::applyDefault() {
    kerr_t last = 0;
    for (unsigned int f = 0; f < FADER_COUNT && f < m_faders.size(); ++f) {
        if (!isSelected(f)) continue;
        const bool format1 = m_faders[f].faderType != 0;
        unsigned char upMin = 0, downMin = 0, upMax = 0, downMax = 0;
        (void)getPwmDutyDefaultValue(upMin, downMin, upMax, downMax, format1);
        writeOrBreak(f, CALIB_UP_DUTY, KVariant(upMin), last);
        writeOrBreak(f, CALIB_DOWN_DUTY, KVariant(downMin), last);
        writeOrBreak(f, CALIB_UP_MAX_DUTY, KVariant(upMax), last);
        writeOrBreak(f, CALIB_DOWN_MAX_DUTY, KVariant(upMax), last);
    }
    for (unsigned int f = 0; f < FADER_COUNT && f < m_faders.size(); ++f) {
        if (!isSelected(f)) continue;
        // The default readings are the commanded positions themselves: 0, 412, 765 and 1010.
        for (unsigned int p = 0; p < AD_POINT_COUNT; ++p)
            writeOrBreak(f, CALIB_POSITION1 + p, KVariant((unsigned int)adPosition(p)), last);
    }
    return last;
}

// Covers all faders, selected or not. The duties remain stored, but the next
// readFaderCalibInfoMMS() passes over them and takes the fallbacks; until then factoryCalibrated
// in the records keeps its value.
kerr_t OrvaneHUICalibration::clearFactory() {
    kerr_t last = 0;
    for (unsigned int f = 0; f < FADER_COUNT; ++f) writeOrBreak(f, CALIB_FACTORY, KVariant((unsigned char)0), last);
    return last;
}

// Logs the values held in memory for the selected faders; phases other than 2 and 3 log nothing.
kerr_t OrvaneHUICalibration::dump(FADER_CALIB_PHASE phase) {
    if (phase == 2) {
        K_LOG("*****   AD calibration dump   *****\n");
        K_LOG("ch    -\xE2\x88\x9E     -20dB      0dB     +10dB\n");
        for (unsigned int f = 0; f < m_faders.size(); ++f) {
            if (!isSelected(f)) continue;
            const unsigned short* s = m_faders[f].adSurvey;
            K_LOG("%d      %d       %d      %d       %d\n", (int)f, (int)s[0], (int)s[1], (int)s[2], (int)s[3]);
        }
    } else if (phase == 3) {
        K_LOG("\n");
        K_LOG("*****   motor calibration pwm duty dump   *****\n");
        K_LOG("ch    UP duty%%( /256 )  speed(ms)  DOWN duty%% ( /256 )  speed(ms)\n");
        for (unsigned int f = 0; f < m_faders.size(); ++f) {
            if (!isSelected(f)) continue;
            const FaderCalibRecord& r = m_faders[f];
            K_LOG("%d     %d%%( %d )       %d(ms)         %d%%( %d )       %d(ms)\n", (int)f, (int)r.upDuty,
                  (int)convertDutyToValue((unsigned char)r.upDuty), (int)r.moveTime[0], (int)r.downDuty,
                  (int)convertDutyToValue((unsigned char)r.downDuty), (int)r.moveTime[1]);
        }
    }
    return 0;
}

kerr_t OrvaneHUICalibration::dumpCalibInfoMMS() {
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        KVariant factory;
        // An unreadable flag counts as not calibrated, and the fader is left out.
        if (getFaderCalibrationInfoMMS(f, CALIB_FACTORY, factory) < 0 || factory.toUInt32() == 0) continue;
        KVariant v;
        if (getFaderCalibrationInfoMMS(f, CALIB_UP_DUTY, v) >= 0)
            K_LOG("#%d motor up   pwm duty = %d%%(%xh)\n", (int)f, (int)convertValueToDuty((unsigned char)v.toUInt32()),
                  v.toUInt32());
        if (getFaderCalibrationInfoMMS(f, CALIB_DOWN_DUTY, v) >= 0)
            K_LOG("#%d motor down pwm duty = %d%%(%xh)\n", (int)f,
                  (int)convertValueToDuty((unsigned char)v.toUInt32()), v.toUInt32());
    }
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        KVariant factory;
        if (getFaderCalibrationInfoMMS(f, CALIB_FACTORY, factory) < 0 || factory.toUInt32() == 0) continue;
        unsigned int readings[AD_POINT_COUNT] = {0, 0, 0, 0};
        for (unsigned int p = 0; p < AD_POINT_COUNT; ++p) {
            KVariant v;
            if (getFaderCalibrationInfoMMS(f, CALIB_POSITION1 + p, v) < 0) continue;
            readings[p] = v.toUInt32();
            // This does more than log: readings from the storage replace the surveys in memory. An
            // unreadable point is logged as 0 and leaves the record alone.
            if (f < m_faders.size()) m_faders[f].adSurvey[p] = (unsigned short)readings[p];
        }
        K_LOG("%d      %d       %d      %d       %d\n", (int)f, (int)readings[0], (int)readings[1], (int)readings[2],
              (int)readings[3]);
    }
    return 0;
}

}  // namespace ORVANE
