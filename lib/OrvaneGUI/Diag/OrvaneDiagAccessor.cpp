/*
 * Passes the GUI's command lookups and diagnostic replies on to DiagFramework::DiagAccessor,
 * through one static object that install() hands to GUIDiagAccessor.
 */
#include "OrvaneGUI/Diag/OrvaneDiagAccessor.h"

#include "DiagFramework/DiagFramework.h"

namespace ORVANE {

unsigned int OrvaneDiagAccessor::getCommandId(const char* name) {
    const int32_t id = DiagFramework::DiagAccessor::getCommandId(name);
    // Tested before the cast: an id of -2 would otherwise become 0xFFFFFFFE and pass for a
    // command.
    return id < 0 ? DiagFramework::GUIDiagAccessor::UNKNOWN : (unsigned int)id;
}

kerr_t OrvaneDiagAccessor::replyDiagResult(int id, unsigned int sequence, DiagFramework::DiagResult result,
                                           const char* text) {
    return DiagFramework::DiagAccessor::replyDiagResult((int32_t)id, sequence, (DiagFramework::DiagResult)result,
                                                        text);
}

OrvaneDiagAccessor& OrvaneDiagAccessor::instance() {
    static OrvaneDiagAccessor accessor;
    return accessor;
}

DiagFramework::IDiagAccessor* OrvaneDiagAccessor::install() {
    return DiagFramework::GUIDiagAccessor::setAccessor(&instance());
}

}  // namespace ORVANE
