// The panel's share of the console's self-diagnosis. Here: the sub-CPUs it
// tests, the LED list of the PNFD board and turning every LED off; the
// command sequences of the diagnostics console grow in diagExec.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIDIAGNOSTICS_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIDIAGNOSTICS_H

#include <vector>

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIObject.h"

namespace ORVANE {

class OrvaneHUISubCPU;

// The 40 LED names of the PNFD board.
extern const char* const OrvaneLedTable_PNFD[40];

class OrvaneHUIDiagnostics : public HUISYSTEM::HUIObject {
public:
    OrvaneHUIDiagnostics() : HUIObject(nullptr) {}
    ~OrvaneHUIDiagnostics() override {}

    kerr_t setSubCPU(OrvaneHUISubCPU* subCpu);
    // Sets the parent and collects the LED list (once the sub-CPU is set).
    kerr_t setCurrentHUIObject(HUISYSTEM::HUIObject* parent);
    virtual kerr_t diagExec(int id, unsigned int sequence);
    virtual kerr_t diagReply(int id, unsigned int sequence);
    virtual kerr_t onDiagTimer(unsigned int now);
    // Every LED of the list off, then none blinking.
    kerr_t allLEDOff();

    const std::vector<HUISYSTEM::ILEDElement*>& leds() const { return m_Leds; }
    int lastCommand() const { return m_LastCommand; }

private:
    std::vector<OrvaneHUISubCPU*> m_SubCpus;
    std::vector<HUISYSTEM::ILEDElement*> m_Leds;
    int m_LastCommand = -1;
};

}  // namespace ORVANE

#endif
