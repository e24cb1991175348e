#include "OrvaneHUI/Diagnostics/OrvaneHUIDiagnostics.h"

#include <string>

#include "UI/HUISystem/System/HUIEntity.h"

namespace ORVANE {

const char* const OrvaneLedTable_PNFD[40] = {
    "Sel1",      "Sel2",      "Sel3",     "Sel4",   "Sel5",    "Sel6",     "Sel7",     "Sel8",
    "Cue1",      "Cue2",      "Cue3",     "Cue4",   "Cue5",    "Cue6",     "Cue7",     "Cue8",
    "On1",       "On2",       "On3",      "On4",    "On5",     "On6",      "On7",      "On8",
    "SelMaster", "CueMaster", "OnMaster", "Input1", "Input2",  "StIn",     "Output",   "Custom1",
    "Custom2",   "Home",      "UDefKey1", "UDefKey2", "UDefKey3", "UDefKey4", "UDefKey5", "UDefKey6"};

kerr_t OrvaneHUIDiagnostics::setSubCPU(OrvaneHUISubCPU* subCpu) {
    if (subCpu) m_SubCpus.push_back(subCpu);
    return 0;
}

kerr_t OrvaneHUIDiagnostics::setCurrentHUIObject(HUISYSTEM::HUIObject* parent) {
    (void)setParent(parent);
    if (m_SubCpus.empty() || !m_SubCpus.front()) return 0;
    m_Leds.clear();
    for (const char* name : OrvaneLedTable_PNFD) {
        HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(HUISYSTEM::HUIString("PNFD/") + name);
        if (!stack) continue;
        for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
            HUISYSTEM::IHUIElement* led = nullptr;
            if (e && e->queryInterface("ILEDElement", led) >= 0 && led) {
                m_Leds.push_back(static_cast<HUISYSTEM::ILEDElement*>(led));
                break;
            }
        }
    }
    return 0;
}

kerr_t OrvaneHUIDiagnostics::diagExec(int id, unsigned int) {
    m_LastCommand = id;
    return 0;
}

kerr_t OrvaneHUIDiagnostics::diagReply(int, unsigned int) { return 0; }

kerr_t OrvaneHUIDiagnostics::onDiagTimer(unsigned int) { return 0; }

kerr_t OrvaneHUIDiagnostics::allLEDOff() {
    for (HUISYSTEM::ILEDElement* led : m_Leds) (void)led->setColor(0);
    for (HUISYSTEM::ILEDElement* led : m_Leds) (void)led->setLedBlink(0, false);
    return 0;
}

}  // namespace ORVANE
