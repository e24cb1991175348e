// Motor-fader calibration, opened and closed through the progress parameter.
// Here: the sub-CPU, the parent object and the command entry; the
// calibration sequences grow in calibrationExec and onCalibTimer.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUICALIBRATION_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUICALIBRATION_H

#include "UI/HUISystem/System/HUIObject.h"

namespace ORVANE {

class OrvaneHUISubCPU;

class OrvaneHUICalibration : public HUISYSTEM::HUIObject {
public:
    OrvaneHUICalibration() : HUIObject(nullptr) {}
    ~OrvaneHUICalibration() override {}

    kerr_t setSubCPU(OrvaneHUISubCPU* subCpu);
    kerr_t setCurrentHUIObject(HUISYSTEM::HUIObject* parent) { return setParent(parent); }
    virtual kerr_t setupCalibrationData();
    virtual kerr_t calibrationExec(int id, unsigned int sequence);
    virtual kerr_t onCalibTimer(unsigned int now);

    int lastCommand() const { return m_LastCommand; }
    OrvaneHUISubCPU* subCpu() const { return m_SubCpu; }

private:
    OrvaneHUISubCPU* m_SubCpu = nullptr;
    int m_LastCommand = -1;
};

}  // namespace ORVANE

#endif
