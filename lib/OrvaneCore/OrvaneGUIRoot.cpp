/*
 * Publishes one root pointer between threads by release store and acquire load; null until a root
 * registers.
 */
#include "OrvaneCore/OrvaneGUIRoot.h"

#include <atomic>

namespace ORVANE {

namespace {
std::atomic<IOrvaneGUIRoot*> g_root{nullptr};
}

IOrvaneGUIRoot* orvaneGUIRoot() { return g_root.load(std::memory_order_acquire); }

void setOrvaneGUIRoot(IOrvaneGUIRoot* root) { g_root.store(root, std::memory_order_release); }

}  // namespace ORVANE
