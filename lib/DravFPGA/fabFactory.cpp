/*
 * Creates the FPGA hardware objects through virtual methods, so a factory set by install can
 * replace them; current picks that one or the built-in default.
 */
#include "DravFPGA/fabFactory.h"

#include <atomic>
#include <new>

namespace ORVANE {

namespace {

std::atomic<fabFactory*> g_fabInstalledFactory{nullptr};

}  // namespace

fabCtrl* fabFactory::createCtrl() { return new (std::nothrow) fabCtrl(); }
fabPatch* fabFactory::createPatch() { return new (std::nothrow) fabPatch(); }
fabHeadAmp* fabFactory::createHeadAmp() { return new (std::nothrow) fabHeadAmp(); }
fabDiag* fabFactory::createDiag() { return new (std::nothrow) fabDiag(); }
fabUpdate* fabFactory::createUpdate() { return new (std::nothrow) fabUpdate(); }

fabFactory& fabFactory::current() {
    static fabFactory defaults;
    // Acquire pairs with the release in install's exchange, so a thread that sees the pointer also
    // sees the finished factory.
    fabFactory* installed = g_fabInstalledFactory.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : defaults;
}

fabFactory* fabFactory::install(fabFactory* factory) {
    return g_fabInstalledFactory.exchange(factory, std::memory_order_acq_rel);
}

}  // namespace ORVANE
