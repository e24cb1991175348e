/*
 * Keeps two process-wide pointers, the developer window factory and the diagnostic accessor, which
 * are installed from outside and may be null. The setters swap a pointer atomically and return the
 * old one without deleting it. The acquire loads pair with the release in the exchange, so a
 * thread that sees an object also sees what was written to it before.
 */
#include "OrvaneGUI/OrvaneGUIServices.h"

#include <string.h>

#include <atomic>

namespace ORVANE {

namespace {
std::atomic<IOrvaneDeveloperWindowFactory*> g_DeveloperWindows{nullptr};
}

IOrvaneDeveloperWindowFactory* setDeveloperWindowFactory(IOrvaneDeveloperWindowFactory* factory) {
    return g_DeveloperWindows.exchange(factory, std::memory_order_acq_rel);
}

IOrvaneDeveloperWindowFactory* developerWindowFactory() {
    return g_DeveloperWindows.load(std::memory_order_acquire);
}

}  // namespace ORVANE

namespace DiagFramework {

namespace {
std::atomic<IDiagAccessor*> g_Accessor{nullptr};
}

unsigned int GUIDiagAccessor::getCommandId(const char* name) {
    if (IDiagAccessor* a = g_Accessor.load(std::memory_order_acquire)) return a->getCommandId(name);
    if (name == nullptr) return UNKNOWN;
    if (strcmp(name, "DIAG_INIT") == 0) return DIAG_INIT;
    if (strcmp(name, "DIAG_START") == 0) return DIAG_START;
    if (strcmp(name, "ABORT") == 0) return ABORT;
    if (strcmp(name, "DIAG_END") == 0) return DIAG_END;
    return UNKNOWN;
}

kerr_t GUIDiagAccessor::replyDiagResult(int id, unsigned int sequence, DiagResult result, const char* text) {
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // exchanges it in between.
    IDiagAccessor* a = g_Accessor.load(std::memory_order_acquire);
    return a ? a->replyDiagResult(id, sequence, result, text) : KERR_FAIL;
}

IDiagAccessor* GUIDiagAccessor::setAccessor(IDiagAccessor* accessor) {
    return g_Accessor.exchange(accessor, std::memory_order_acq_rel);
}

}  // namespace DiagFramework
