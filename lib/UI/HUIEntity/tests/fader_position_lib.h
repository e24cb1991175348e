// The fader position library as the panel logic provides it, for the
// entity tests: the panel I/O fader law, strip n under index n + 1 and the
// master under 0; and a straight library that converts nothing.
#ifndef UI_HUIENTITY_TESTS_FADER_POSITION_LIB_H
#define UI_HUIENTITY_TESTS_FADER_POSITION_LIB_H

#include <vector>

#include "UI/HUIEntity/HUIFader.h"
#include "UI/PLIO/PLIOFaderLaw.h"

namespace ORVANE {

class OrvaneHUIFaderPositionLib : public HUISYSTEM::IFaderPositionLib {
public:
    OrvaneHUIFaderPositionLib() { (void)fad_correct_init(nullptr); }
    kerr_t initializeLibrary(unsigned char*, unsigned int) override { return 0; }
    unsigned short internalDataToFader(int linear, int index, unsigned short value) override {
        return fad_dt2ad(linear, index, value);
    }
    unsigned short faderDataToInternal(int linear, int index, unsigned short value) override {
        return faddis_ad2dt(linear, index, value);
    }
    kerr_t setFaderADSurveyData(int index, unsigned short const* points) override {
        return fad_setadsurvey(index, points);
    }
};

}  // namespace ORVANE

namespace fadertest {

struct StraightPositionLib : HUISYSTEM::IFaderPositionLib {
    std::vector<int> indexes;
    kerr_t initializeLibrary(unsigned char*, unsigned int) override { return 0; }
    unsigned short internalDataToFader(int, int index, unsigned short value) override {
        indexes.push_back(index);
        return value;
    }
    unsigned short faderDataToInternal(int, int index, unsigned short value) override {
        indexes.push_back(index);
        return value;
    }
    kerr_t setFaderADSurveyData(int, unsigned short const*) override { return 0; }
};

}  // namespace fadertest

#endif
