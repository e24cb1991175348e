// The console thread "Bex" that controls the external devices over SCP: it
// owns the client controller and turns the thread's callbacks into calls on
// it, on the "RV8" product only. A 100 ms timer drives the controller's
// cycle; store changes are passed on at once and then at most once per
// 50 ms; in a run mode other than 0 ticks, local events and recalls are
// dropped.
#ifndef ORVANEBEX_ORVANEBEXTHREAD_H
#define ORVANEBEX_ORVANEBEXTHREAD_H

#include "OrvaneBex/OrvaneScpClientApps/ScpClientController.h"
#include "OrvaneCore/OrvaneAppThread.h"

namespace ORVANE {

class OrvaneBexThread : public OrvaneAppThread {
public:
    enum : unsigned int {
        PRODUCT_TYPE = 6,
        CYCLE_MS = 100,
        FOLLOW_UP_MS = 50,
    };

    OrvaneBexThread();
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    ~OrvaneBexThread() override;

    // From the IP-address watcher.
    kerr_t onChangeIPAddress(const char* name, unsigned int flags);

    // Read on the thread only (tests run code there).
    ScpClientController& controller() { return m_controller; }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onFinalize() override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override;
    kerr_t onSceneListChanged() override;
    kerr_t onLibraryListChanged() override;
    kerr_t onFileListChanged() override;
    kerr_t onProjectChanged() override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;

    // One pass over the store changes.
    virtual kerr_t runChangePass() { return m_controller.onReceiveLocalEvent(ScpClientController::EVENT_MMS_CHANGED); }

private:
    bool isProduct() const;
    bool isRunning() const { return m_runMode == 0; }

    unsigned int m_runMode = 0;
    ScpClientController m_controller;
};

}  // namespace ORVANE

#endif
