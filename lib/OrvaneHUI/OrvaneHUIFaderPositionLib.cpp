/*
 * Passes fader position conversions and calibration surveys straight on to the panel I/O fader law
 * functions; the one shared object holds no data of its own.
 */
#include "OrvaneHUI/OrvaneHUIFaderPositionLib.h"

#include "UI/PLIO/PLIOFaderLaw.h"

namespace ORVANE {

OrvaneHUIFaderPositionLib* OrvaneHUIFaderPositionLib::getInstance() {
    // Never destroyed: faders may convert while the process ends.
    static OrvaneHUIFaderPositionLib* instance = new OrvaneHUIFaderPositionLib();
    return instance;
}

kerr_t OrvaneHUIFaderPositionLib::initializeLibrary(unsigned char* flags, unsigned int) {
    // Success is 1 here, not the 0 that setFaderADSurveyData returns, so callers must not test
    // both results the same way.
    return fad_correct_init(flags) ? 1 : 0;
}

unsigned short OrvaneHUIFaderPositionLib::internalDataToFader(int mode, int fader, unsigned short value) {
    return fad_dt2ad(mode, fader, value);
}

unsigned short OrvaneHUIFaderPositionLib::faderDataToInternal(int mode, int fader, unsigned short position) {
    return faddis_ad2dt(mode, fader, position);
}

kerr_t OrvaneHUIFaderPositionLib::setFaderADSurveyData(int fader, const unsigned short* survey) {
    (void)fad_setadsurvey(fader, survey);
    return 0;
}

}  // namespace ORVANE
