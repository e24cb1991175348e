// The panel's debug commands from the debug console ("HUI" module). Here:
// the sub-CPUs and the fader control type; the commands grow in debugExec.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIDEBUG_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIDEBUG_H

#include <string>
#include <vector>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneHUISubCPU;

class OrvaneHUIDebug {
public:
    OrvaneHUIDebug() {}
    virtual ~OrvaneHUIDebug() {}

    kerr_t setSubCPU(OrvaneHUISubCPU* subCpu);
    kerr_t setFaderControlType(bool connected);
    virtual kerr_t debugExec(const char* command, const char* p1, const char* p2, const char* p3);
    virtual kerr_t onTimer(unsigned int now);

    bool faderControlType() const { return m_FaderControlType; }
    const std::string& lastCommand() const { return m_LastCommand; }

private:
    std::vector<OrvaneHUISubCPU*> m_SubCpus;
    bool m_FaderControlType = false;
    std::string m_LastCommand;
};

}  // namespace ORVANE

#endif
