// The stand-ins a link component needs in a fuzz target: a port that takes
// every request and a state observer that hears nothing.
#ifndef FUZZ_FUZZ_COMCTRL_DOUBLES_H
#define FUZZ_FUZZ_COMCTRL_DOUBLES_H

#include "comctrl/Core/IPort.h"
#include "comctrl/Core/UnitComponent.h"

namespace fuzzcomctrl {

struct Port : ComControl::IPort {
    kerr_t expandBufferSize(uint32_t) override { return 0; }
    kerr_t writeRequest(const char*) override { return 0; }
};

struct Observer : ComControl::IUnitComponentObserver {
    void notify(const ComControl::UnitComponent&) override {}
};

}  // namespace fuzzcomctrl

#endif
