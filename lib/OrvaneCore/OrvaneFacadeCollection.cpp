#include "OrvaneCore/OrvaneFacadeCollection.h"

#include <atomic>
#include <new>

namespace ORVANE {

namespace {

// Holds no facades: there is no registry to obtain them from.
class EmptyFacadeCollection : public IOrvaneFacadeCollection {
public:
    kerr_t initialize(const char*, TMS::ThreadLogger*) override { return 0; }
    kerr_t buildFacade(bool, unsigned int, unsigned int, bool) override { return (kerr_t)0x80000000; }
    kerr_t releaseFacade() override { return 0; }
};

std::atomic<IOrvaneFacadeCollectionFactory*> g_Factory{nullptr};

}  // namespace

IOrvaneFacadeCollectionFactory* setFacadeCollectionFactory(IOrvaneFacadeCollectionFactory* factory) {
    return g_Factory.exchange(factory, std::memory_order_acq_rel);
}

IOrvaneFacadeCollection* createFacadeCollection() {
    IOrvaneFacadeCollection* collection = nullptr;
    if (IOrvaneFacadeCollectionFactory* factory = g_Factory.load(std::memory_order_acquire))
        collection = factory->createFacadeCollection();
    if (collection == nullptr) collection = new EmptyFacadeCollection();
    return collection;
}

}  // namespace ORVANE
