// The loop that the console's two remote-control servers ("SCPServer" and
// "OSCServer") run over the store: the SCP mapping objects (parameter model
// over the store with the console's tables and adaptors, device controller,
// meter map) started and stopped with the store, socket wake-ups (event 16)
// with the messages a command's own work sends held back until the socket
// work is done, change checks (event 17, then every 50 ms while a backlog
// remains), the server's 30 ms tick, and the scene and project messages of
// "DeviceControl" read into a scene change for the server to report. Each
// server thread adds its socket, its server and what it reports.
#ifndef ORVANESCP_ORVANESCPSERVICETHREAD_H
#define ORVANESCP_ORVANESCPSERVICETHREAD_H

#include <stdint.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneSCP/OrvaneSCPDeviceController.h"
#include "OrvaneSCP/OrvaneSCPMeter.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "OrvaneSCP/OrvaneSCPSnapshotAdaptor.h"
#include "SCP/ScpAttrib.h"
#include "SCPMMS/scpmms_ScpParameter.h"
#include "TMS/AbstractMessage.h"
#include "vsock/IVCom.h"

namespace ORVANE {

// The servers' change wake-up: posts event 17 to the thread of the task; 0.
uint32_t ServiceChangeWakeupFunction(uint16_t taskId, uint8_t factor, uint32_t index, uint32_t x, uint32_t y);

class OrvaneSCPServiceThread : public OrvaneAppThread,
                               public VCOM::IVComWakeupFunction,
                               public IOrvaneSCPMeterRequester {
public:
    enum : unsigned int {
        TIMER_SERVER = 0,
        TIMER_DIRTY = 1,
        EVENT_SOCKET = 16,
        EVENT_CHECK_DIRTY = 17,
    };
    // What a scene message of "DeviceControl" reports.
    enum SceneChange { SCENE_RECALL_START, SCENE_RECALL_END, SCENE_STORED, SCENE_EDITED };

    ~OrvaneSCPServiceThread() override;

    kerr_t wakeup(uint16_t taskId, VCOM::IVCom& socket) override;

protected:
    // `factors` maps the store's factors to the server's clients (a member of
    // the server thread, used only once the thread runs); `label` names the
    // thread's texts.
    OrvaneSCPServiceThread(SCPMMS::IFactorConverter& factors, const char* label);

    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;

    // The server's tick and change timers (not started: the change timer
    // runs while a backlog remains).
    void addServiceTimers();
    // Runs the socket's work with the messages sent meanwhile held back, then
    // handles those in order.
    template <typename Work>
    void holdMessagesDuring(Work work) {
        m_InSocketActivity = true;
        work();
        m_InSocketActivity = false;
        replayHeldMessages();
    }

    // What each server does: its socket's work (event 16), its tick, whether
    // it has a server to report to, a local command other than "Scene" and
    // "LoadProject", and the reports of a scene change and of a loaded
    // project (once for each bank's category; name is the scene's number in
    // two digits). The status each report gives back is the message's.
    virtual void onSocketActivity() = 0;
    virtual void onServerTick() = 0;
    // No peer is there for the server's tick to watch: the tick stops until
    // the socket stirs again.
    virtual bool serverIdle() const { return false; }
    virtual bool hasServer() const = 0;
    virtual int32_t onLocalCommand(const char* command, const TMS::AbstractMessage& message);
    virtual int32_t reportSceneChange(uint8_t factor, const SCP::ScpString& category, uint32_t index,
                                      const char* name, SceneChange change) = 0;
    virtual void reportProjectLoaded(const SCP::ScpString& category) = 0;

    const char* label() const { return m_Label; }
    // The text of a message's item ("" and present false when it has none).
    static std::string messageText(const TMS::AbstractMessage& message, const char* item, bool& present);

    OrvaneSCPDeviceController m_DeviceController;
    SCPMMS::ScpParameterForMMS m_Parameter;
    OrvaneSCPMeter m_Meter;
    OrvaneSCPFacadeCollectionWrapper m_FacadeWrapper;
    OrvaneSCPSnapshotAdaptor m_SnapshotAdaptor;

private:
    kerr_t onReceiveLocalMessage(const TMS::AbstractMessage& message);
    int32_t onSceneMessageReceived(const TMS::AbstractMessage& message);
    int32_t onProjectMessageReceived(const TMS::AbstractMessage& message);
    void replayHeldMessages();
    void checkDirty();

    SCPMMS::IFactorConverter& m_Factors;
    const char* m_Label;
    // A command's own work can send this thread a message from its own task
    // (a recall's scene notice), which would arrive in the middle of the
    // command's answer: such messages wait until the socket work is done.
    bool m_InSocketActivity = false;
    std::vector<TMS::AbstractMessage> m_Deferred;
};

}  // namespace ORVANE

#endif
