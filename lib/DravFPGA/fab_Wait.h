// The FPGA thread's blocking waits (the self-test's settling times, the
// update's configuration wait). A test installs a hook that records them
// instead of sleeping, and may change the simulated hardware meanwhile.
#ifndef DRAVFPGA_FAB_WAIT_H
#define DRAVFPGA_FAB_WAIT_H

namespace FAB_WAIT {

class IWaitHook {
public:
    virtual ~IWaitHook() {}
    virtual void waited(unsigned int ms) = 0;
};

// Returns the previous hook; null sleeps again. The hook must outlive its
// installation.
IWaitHook* setWaitHook(IWaitHook* hook);

// Blocks the calling thread for ms milliseconds (or tells the hook).
void waitMs(unsigned int ms);

}  // namespace FAB_WAIT

#endif
