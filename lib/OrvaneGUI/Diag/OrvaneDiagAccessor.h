// The GUI's view of the diagnostic framework: its command table and its
// replies, installed over DiagFramework::GUIDiagAccessor so that the GUI
// bridge knows every command (not only the control commands) and its
// replies reach the thread "Diag".
#ifndef ORVANEGUI_DIAG_ORVANEDIAGACCESSOR_H
#define ORVANEGUI_DIAG_ORVANEDIAGACCESSOR_H

#include "OrvaneGUI/OrvaneGUIServices.h"

namespace ORVANE {

class OrvaneDiagAccessor : public DiagFramework::IDiagAccessor {
public:
    // 0xFFFFFFFF for a name the framework does not know.
    unsigned int getCommandId(const char* name) override;
    kerr_t replyDiagResult(int id, unsigned int sequence, DiagFramework::DiagResult result, const char* text) override;

    // The process's instance, installed; returns the accessor it replaced.
    static DiagFramework::IDiagAccessor* install();
    static OrvaneDiagAccessor& instance();
};

}  // namespace ORVANE

#endif
