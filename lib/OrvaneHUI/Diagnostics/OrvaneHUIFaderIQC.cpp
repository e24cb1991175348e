#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderIQC.h"

namespace ORVANE {

kerr_t OrvaneHUIFaderIQC::setSubCPU(OrvaneHUISubCPU* subCpu) {
    m_SubCpu = subCpu;
    return 0;
}

kerr_t OrvaneHUIFaderIQC::VFaderIQCExec(int id, unsigned int) {
    m_LastCommand = id;
    return 0;
}

kerr_t OrvaneHUIFaderIQC::onVFaderIQCTimer(unsigned int) { return 0; }

}  // namespace ORVANE
