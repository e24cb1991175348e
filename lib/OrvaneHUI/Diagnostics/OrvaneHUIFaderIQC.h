// The factory motor-fader test, opened and closed through the progress
// parameter. Here: the sub-CPU, the parent object and the command entry;
// the test grows in VFaderIQCExec and onVFaderIQCTimer.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIFADERIQC_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIFADERIQC_H

#include "UI/HUISystem/System/HUIObject.h"

namespace ORVANE {

class OrvaneHUISubCPU;

class OrvaneHUIFaderIQC : public HUISYSTEM::HUIObject {
public:
    OrvaneHUIFaderIQC() : HUIObject(nullptr) {}
    ~OrvaneHUIFaderIQC() override {}

    kerr_t setSubCPU(OrvaneHUISubCPU* subCpu);
    kerr_t setCurrentHUIObject(HUISYSTEM::HUIObject* parent) { return setParent(parent); }
    virtual kerr_t VFaderIQCExec(int id, unsigned int sequence);
    virtual kerr_t onVFaderIQCTimer(unsigned int now);

    int lastCommand() const { return m_LastCommand; }
    OrvaneHUISubCPU* subCpu() const { return m_SubCpu; }

private:
    OrvaneHUISubCPU* m_SubCpu = nullptr;
    int m_LastCommand = -1;
};

}  // namespace ORVANE

#endif
