/*
 * Keeps one process-wide broker pointer, not owned, published and read with release and acquire
 * ordering.
 */
#include "MMSFunc/FieldBroker.h"

#include <atomic>

namespace MMSFUNC {

namespace {
std::atomic<IFieldBroker*> g_Broker{nullptr};
}

IFieldBroker* getFieldBroker() { return g_Broker.load(std::memory_order_acquire); }

IFieldBroker* setFieldBroker(IFieldBroker* broker) { return g_Broker.exchange(broker, std::memory_order_acq_rel); }

}  // namespace MMSFUNC
