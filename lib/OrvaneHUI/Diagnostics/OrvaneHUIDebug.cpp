#include "OrvaneHUI/Diagnostics/OrvaneHUIDebug.h"

namespace ORVANE {

kerr_t OrvaneHUIDebug::setSubCPU(OrvaneHUISubCPU* subCpu) {
    if (subCpu) m_SubCpus.push_back(subCpu);
    return 0;
}

kerr_t OrvaneHUIDebug::setFaderControlType(bool connected) {
    m_FaderControlType = connected;
    return 0;
}

kerr_t OrvaneHUIDebug::debugExec(const char* command, const char*, const char*, const char*) {
    m_LastCommand = command ? command : "";
    return 0;
}

kerr_t OrvaneHUIDebug::onTimer(unsigned int) { return 0; }

}  // namespace ORVANE
