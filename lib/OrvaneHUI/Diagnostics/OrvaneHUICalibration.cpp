#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"

namespace ORVANE {

kerr_t OrvaneHUICalibration::setSubCPU(OrvaneHUISubCPU* subCpu) {
    m_SubCpu = subCpu;
    return 0;
}

kerr_t OrvaneHUICalibration::setupCalibrationData() { return 0; }

kerr_t OrvaneHUICalibration::calibrationExec(int id, unsigned int) {
    m_LastCommand = id;
    return 0;
}

kerr_t OrvaneHUICalibration::onCalibTimer(unsigned int) { return 0; }

}  // namespace ORVANE
