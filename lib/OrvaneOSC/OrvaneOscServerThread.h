// "OSCServer": the console's OSC service on UDP port 49900, four client
// slots. It carries its own SCP mapping objects (parameter model over the
// store, device controller, meter map) behind the OSC adaptors, and drives
// the OSC server from the loop it shares with "SCPServer"
// (OrvaneSCPServiceThread: socket wake-ups, event 16; change checks, event 17
// then every 50 ms while a backlog remains; the server's 30 ms tick; the
// scene and project messages of "DeviceControl").
// It listens on every interface until the console's address changes, then
// on that address; a listen address set in "LinkListenAddress" holds the
// bind. Senders outside "LinkAcceptedPeers" (the gate of every server of the
// console) get no slot. A client's scene store or recall is answered when
// "DeviceControl" reports its end ("Re:Scene").
#ifndef ORVANEOSC_ORVANEOSCSERVERTHREAD_H
#define ORVANEOSC_ORVANEOSCSERVERTHREAD_H

#include <stdint.h>

#include <string>

#include "OSCServer/OscCore/OscServer.h"
#include "OrvaneOSC/OrvaneOscAdaptors.h"
#include "OrvaneSCP/OrvaneSCPPeerGate.h"
#include "OrvaneSCP/OrvaneSCPServiceThread.h"
#include "klib/klib_loglimit.h"
#include "vsock/IPv4Address.h"

namespace ORVANE {

// The console's peer gate for datagrams; refused senders are logged at most
// once a period.
class OrvaneOscPeerGate : public KOSC::IOscPeerFilter {
public:
    OrvaneSCPPeerGate& gate() { return m_Gate; }
    bool acceptPeer(const VCOM::VComSocketAddress& address, uint16_t port) override;

private:
    OrvaneSCPPeerGate m_Gate;
    KLIB::LogLimiter m_RefusedLog{10000};
};

class OrvaneOscServerThread : public OrvaneSCPServiceThread {
public:
    static constexpr uint16_t OSC_PORT = 49900;
    static constexpr uint8_t CLIENT_NUM = 4;
    enum : unsigned int {
        TIMER_RESTART = 2,
    };

    OrvaneOscServerThread();
    ~OrvaneOscServerThread() override;

    // Unicast meters go to SCP sessions only: an OSC client's user id is no
    // SCP session, so "MIXER:KMDP/Unicast" is refused here.
    int32_t requestMeter(uint8_t session, const std::string& operation, uint32_t target, uint32_t interval,
                         uint32_t duration, uint32_t destination) override;
    int32_t restartOscServerModule();

    // Tests: what the loop holds.
    KOSC::IOscServer* oscServer() const { return m_pServer; }
    std::string boundAddress() const { return m_BoundAddress.get(); }
    uint32_t retryCount() const { return m_RetryCount; }
    uint32_t parameterCount() { return m_OscParameter.getAddressNum(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    kerr_t onIPAddressChanged() override;
    kerr_t onFinalize() override;

    void onSocketActivity() override;
    void onServerTick() override;
    bool serverIdle() const override;
    bool hasServer() const override { return m_pServer != nullptr; }
    int32_t reportSceneChange(uint8_t factor, const SCP::ScpString& category, uint32_t index, const char* name,
                              SceneChange change) override;
    void reportProjectLoaded(const SCP::ScpString& category) override;
    int32_t onLocalCommand(const char* command, const TMS::AbstractMessage& message) override;

private:
    int32_t initializeServer(const std::string& address);

    KOSC::IOscServer* m_pServer = nullptr;
    OrvaneOscDeviceController m_OscDeviceController;
    OrvaneOscParameter m_OscParameter;
    OrvaneOscMeter m_OscMeter;
    OrvaneOscFactorConverter m_FactorConverter;
    OSSUPPORT::IPv4Address m_BoundAddress;
    uint32_t m_RetryCount = 0;
    // False after a failed bind: nothing is served until one succeeds.
    bool m_Bound = false;
    // A listen address of the settings: never rebound.
    bool m_HoldBind = false;
    OrvaneOscPeerGate m_Gate;
};

}  // namespace ORVANE

#endif
