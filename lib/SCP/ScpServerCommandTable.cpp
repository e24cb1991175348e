#include "SCP/ScpServerCommandTable.h"

#include "SCP/ScpHeap.h"
#include "SCP/ScpServerCommands.h"
#include "SCP/ScpServerSnapshotCommands.h"
#include "SCP/ScpServerDeviceCommands.h"
#include "SCP/ScpServerParameterCommands.h"

namespace SCP {

int32_t IScpServerCommandFactory::destroy(ScpServerCommand* command) const {
    if (command == nullptr) return SCP_E_INTERNAL;
    return scpDeleteObject(command) < 0 ? SCP_E_INTERNAL : 0;
}

namespace {

template <class T>
class TableFactoryOf : public IScpServerCommandFactory {
public:
    explicit TableFactoryOf(const char* label) : m_label(label) {}
    const char* getCommandName() const override { return T::getCommandName(); }
    ScpServerCommand* create() const override { return scpNew<T>(m_label); }

private:
    const char* m_label;
};

const TableFactoryOf<ScpServerCommandSET> g_scpFactorySET("ScpServerCommandSET");
const TableFactoryOf<ScpServerCommandSETN> g_scpFactorySETN("ScpServerCommandSETN");
const TableFactoryOf<ScpServerCommandSETR> g_scpFactorySETR("ScpServerCommandSETR");
const TableFactoryOf<ScpServerCommandSETT> g_scpFactorySETT("ScpServerCommandSETT");
const TableFactoryOf<ScpServerCommandGET> g_scpFactoryGET("ScpServerCommandGET");
const TableFactoryOf<ScpServerCommandGETN> g_scpFactoryGETN("ScpServerCommandGETN");
const TableFactoryOf<ScpServerCommandGETT> g_scpFactoryGETT("ScpServerCommandGETT");
const TableFactoryOf<ScpServerCommandPRMINFO> g_scpFactoryPRMINFO("ScpServerCommandPRMINFO");
const TableFactoryOf<ScpServerCommandPRMNUM> g_scpFactoryPRMNUM("ScpServerCommandPRMNUM");
const TableFactoryOf<ScpServerCommandMTRSTART> g_scpFactoryMTRSTART("ScpServerCommandMTRSTART");
const TableFactoryOf<ScpServerCommandMTRSTOP> g_scpFactoryMTRSTOP("ScpServerCommandMTRSTOP");
const TableFactoryOf<ScpServerCommandMTRINFO> g_scpFactoryMTRINFO("ScpServerCommandMTRINFO");
const TableFactoryOf<ScpServerCommandMTRNUM> g_scpFactoryMTRNUM("ScpServerCommandMTRNUM");
const TableFactoryOf<ScpServerCommandSSCURRENT> g_scpFactorySSCURRENT("ScpServerCommandSSCURRENT");
const TableFactoryOf<ScpServerCommandSSRECALL> g_scpFactorySSRECALL("ScpServerCommandSSRECALL");
const TableFactoryOf<ScpServerCommandSSUPDATE> g_scpFactorySSUPDATE("ScpServerCommandSSUPDATE");
const TableFactoryOf<ScpServerCommandSSINFO> g_scpFactorySSINFO("ScpServerCommandSSINFO");
const TableFactoryOf<ScpServerCommandSSNUM> g_scpFactorySSNUM("ScpServerCommandSSNUM");
const TableFactoryOf<ScpServerCommandSSCURRENT_EX> g_scpFactorySSCURRENT_EX("ScpServerCommandSSCURRENT_EX");
const TableFactoryOf<ScpServerCommandSSRECALL_EX> g_scpFactorySSRECALL_EX("ScpServerCommandSSRECALL_EX");
const TableFactoryOf<ScpServerCommandSSUPDATE_EX> g_scpFactorySSUPDATE_EX("ScpServerCommandSSUPDATE_EX");
const TableFactoryOf<ScpServerCommandSSINFO_EX> g_scpFactorySSINFO_EX("ScpServerCommandSSINFO_EX");
const TableFactoryOf<ScpServerCommandSSNUM_EX> g_scpFactorySSNUM_EX("ScpServerCommandSSNUM_EX");
const TableFactoryOf<ScpServerCommandSSRECALLT_EX> g_scpFactorySSRECALLT_EX("ScpServerCommandSSRECALLT_EX");
const TableFactoryOf<ScpServerCommandSSCURRENTT_EX> g_scpFactorySSCURRENTT_EX("ScpServerCommandSSCURRENTT_EX");
const TableFactoryOf<ScpServerCommandSSUPDATET_EX> g_scpFactorySSUPDATET_EX("ScpServerCommandSSUPDATET_EX");
const TableFactoryOf<ScpServerCommandSSINFOT_EX> g_scpFactorySSINFOT_EX("ScpServerCommandSSINFOT_EX");
const TableFactoryOf<ScpServerCommandEVENT> g_scpFactoryEVENT("ScpServerCommandEVENT");
const TableFactoryOf<ScpServerCommandDEVSTATUS> g_scpFactoryDEVSTATUS("ScpServerCommandDEVSTATUS");
const TableFactoryOf<ScpServerCommandDEVINFO> g_scpFactoryDEVINFO("ScpServerCommandDEVINFO");
const TableFactoryOf<ScpServerCommandDEVMODE> g_scpFactoryDEVMODE("ScpServerCommandDEVMODE");
const TableFactoryOf<ScpServerCommandSCPMODE> g_scpFactorySCPMODE("ScpServerCommandSCPMODE");
const TableFactoryOf<ScpServerCommandLISTITEMNUM> g_scpFactoryLISTITEMNUM("ScpServerCommandLISTITEMNUM");
const TableFactoryOf<ScpServerCommandLISTITEM> g_scpFactoryLISTITEM("ScpServerCommandLISTITEM");
const TableFactoryOf<ScpServerCommandAPPLYUPDATE> g_scpFactoryAPPLYUPDATE("ScpServerCommandAPPLYUPDATE");
const TableFactoryOf<ScpServerCommandIDENTIFY> g_scpFactoryIDENTIFY("ScpServerCommandIDENTIFY");
const TableFactoryOf<ScpServerCommandINITIALIZE> g_scpFactoryINITIALIZE("ScpServerCommandINITIALIZE");
const TableFactoryOf<ScpServerCommandREBOOT> g_scpFactoryREBOOT("ScpServerCommandREBOOT");
const TableFactoryOf<ScpServerCommandTIMESYNC> g_scpFactoryTIMESYNC("ScpServerCommandTIMESYNC");
const TableFactoryOf<ScpServerCommandFOPENR> g_scpFactoryFOPENR("ScpServerCommandFOPENR");
const TableFactoryOf<ScpServerCommandFOPENW> g_scpFactoryFOPENW("ScpServerCommandFOPENW");
const TableFactoryOf<ScpServerCommandFCLOSE> g_scpFactoryFCLOSE("ScpServerCommandFCLOSE");
const TableFactoryOf<ScpServerCommandFABORT> g_scpFactoryFABORT("ScpServerCommandFABORT");
const TableFactoryOf<ScpServerCommandFREAD> g_scpFactoryFREAD("ScpServerCommandFREAD");
const TableFactoryOf<ScpServerCommandFWRITE> g_scpFactoryFWRITE("ScpServerCommandFWRITE");

const IScpServerCommandFactory* const g_scpCommandTable[] = {
    &g_scpFactorySET, &g_scpFactorySETN, &g_scpFactorySETR, &g_scpFactorySETT, &g_scpFactoryGET,
    &g_scpFactoryGETN, &g_scpFactoryGETT, &g_scpFactoryPRMINFO, &g_scpFactoryPRMNUM, &g_scpFactoryMTRSTART,
    &g_scpFactoryMTRSTOP, &g_scpFactoryMTRINFO, &g_scpFactoryMTRNUM, &g_scpFactorySSCURRENT, &g_scpFactorySSRECALL,
    &g_scpFactorySSUPDATE, &g_scpFactorySSINFO, &g_scpFactorySSNUM, &g_scpFactorySSCURRENT_EX,
    &g_scpFactorySSRECALL_EX, &g_scpFactorySSUPDATE_EX, &g_scpFactorySSINFO_EX, &g_scpFactorySSNUM_EX,
    &g_scpFactorySSRECALLT_EX, &g_scpFactorySSCURRENTT_EX, &g_scpFactorySSUPDATET_EX, &g_scpFactorySSINFOT_EX,
    &g_scpFactoryEVENT, &g_scpFactoryDEVSTATUS, &g_scpFactoryDEVINFO, &g_scpFactoryDEVMODE, &g_scpFactorySCPMODE,
    &g_scpFactoryLISTITEMNUM, &g_scpFactoryLISTITEM, &g_scpFactoryAPPLYUPDATE, &g_scpFactoryIDENTIFY,
    &g_scpFactoryINITIALIZE, &g_scpFactoryREBOOT, &g_scpFactoryTIMESYNC, &g_scpFactoryFOPENR, &g_scpFactoryFOPENW,
    &g_scpFactoryFCLOSE, &g_scpFactoryFABORT, &g_scpFactoryFREAD, &g_scpFactoryFWRITE, nullptr,
};

}  // namespace

const IScpServerCommandFactory* const* getScpServerCommandTable() { return g_scpCommandTable; }

}  // namespace SCP
