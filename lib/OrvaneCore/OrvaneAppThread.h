// Base of the application's own threads: turns the thread system's callbacks
// into the application's vocabulary (parameter-store state, run mode and the
// numbered wake-up events of the store and the list managers), each into its
// own hook that does nothing by default, and owns the thread's facade
// collection, built while the parameter store reports state 1.
#ifndef ORVANECORE_ORVANEAPPTHREAD_H
#define ORVANECORE_ORVANEAPPTHREAD_H

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "TMS/AbstractThread.h"
#include "TMS/SystemThread.h"

namespace ORVANE {

// "MMSState": 0 not built, 1 built and registered, 2 being finalised.
typedef unsigned int MMSSTAT;
typedef unsigned int RUNMODE;

// Wake-up events (bits of sendEvent), shared by every thread of the program
// whatever its base; 10 to 15 are reserved, 16 and above belong to the
// receiving thread. Event 0 is the store's: the fields' wake-up
// (MMSWakeupFunction) sends it to each subscriber of a changed root.
enum OrvaneThreadEvent : unsigned int {
    EVENT_MMS_PARAM_CHANGED = 0,
    EVENT_RECALLED = 1,
    EVENT_SCENE_LIST_CHANGED = 2,
    EVENT_LIBRARY_LIST_CHANGED = 3,
    EVENT_FILE_LIST_CHANGED = 4,
    EVENT_PROJECT_CHANGED = 5,
    EVENT_MEMORY_INITIALIZED = 6,
    EVENT_IP_ADDRESS_CHANGED = 7,
    EVENT_USER_LEVEL_CHANGED = 8,
    EVENT_DANTE_LIBRARY_LIST_CHANGED = 9,
    EVENT_LOCAL_FIRST = 16,
    EVENT_V2I_SERVER_WAKEUP = 18,
};

class OrvaneAppThread : public TMS::AbstractThread {
public:
    // The argument goes to the thread base unchanged (its message-queue depth).
    explicit OrvaneAppThread(unsigned int queueDepth);

    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    ~OrvaneAppThread() override;

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;
    kerr_t onReceiveEvent(unsigned int event) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onWakeup() override;
    kerr_t onFinalize() override;

    // Called with the run mode when "RunMode" or "ProductState" changed and
    // the product state is 1.
    virtual kerr_t onChangeRunMode(RUNMODE mode);
    // Builds the facades in state 1 and releases them in state 2.
    virtual kerr_t onChangeMMSStatus(MMSSTAT state);
    // For the thread that publishes "MMSState" 1: its facades are built
    // before the state goes out, as state 1 would build them, so that no
    // edit another thread makes once it sees the state goes unseen here.
    kerr_t buildFacadesBeforeStateOne();
    virtual kerr_t onChangeMMSParam();
    virtual kerr_t onRecalled();
    virtual kerr_t onSceneListChanged();
    virtual kerr_t onLibraryListChanged();
    virtual kerr_t onDanteLibraryListChanged();
    virtual kerr_t onFileListChanged();
    virtual kerr_t onProjectChanged();
    virtual kerr_t onMemoryInitialized();
    virtual kerr_t onIPAddressChanged();
    virtual kerr_t onUserLevelChanged();
    virtual kerr_t onReceiveLocalEvent(unsigned int event);

    IOrvaneFacadeCollection& facades() { return *m_Facades; }

private:
    unsigned int m_ProductState;
    unsigned int m_RunMode;
    MMSSTAT m_MMSState;
    bool m_FacadesAhead;  // built by buildFacadesBeforeStateOne, state 1 not seen yet
    IOrvaneFacadeCollection* m_Facades;
};

// Declares the 15 system-information items on the root thread; the status of
// addSystemInfo.
kerr_t registSystemInfo(TMS::SystemThread& root);

// The wake-up callback of the device-health report server: sends event 18
// to the thread of the task; 0.
kerr_t V2iServerWakeupFunction(unsigned short taskId, unsigned char kind, unsigned int a, unsigned int b,
                               unsigned int c);

}  // namespace ORVANE

#endif
