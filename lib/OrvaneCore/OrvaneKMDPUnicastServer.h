// Streams the meter pool to one peer that asked for meters: which
// categories go out (current values, and peak holds where the pool says so),
// how each is encoded, and the wake-up of the owning thread when a packet has
// gone. Built and run by the console's remote-control server thread.
#ifndef ORVANECORE_ORVANEKMDPUNICASTSERVER_H
#define ORVANECORE_ORVANEKMDPUNICASTSERVER_H

#include <stdint.h>

#include <atomic>
#include <vector>

#include "KMDP/KMDPServer.h"
#include "OrvaneCore/OrvaneMeterPool.h"

namespace ORVANE {

class OrvaneKMDPUnicastServer : public KMDP::IServerMeterDataAccessor {
public:
    enum : unsigned int { CATEGORY_ALL = 97, DEFAULT_PORT = 50272, MIN_INTERVAL_MS = 30 };

    explicit OrvaneKMDPUnicastServer(OrvaneMeterPool& pool = OrvaneMeterPool::getInstance());
    ~OrvaneKMDPUnicastServer() override;

    kerr_t initialize(unsigned int eventId, const char* localAddress, const KMDP::SendProductId& productId,
                      const char* productName, const char* destinationAddress, unsigned int port,
                      unsigned int duration);
    kerr_t initialize(unsigned int eventId, const char* localAddress, const KMDP::SendProductId& productId,
                      const char* productName, const char* destinationAddress, unsigned int duration) {
        return initialize(eventId, localAddress, productId, productName, destinationAddress, DEFAULT_PORT,
                          duration);
    }
    kerr_t finalize();

    kerr_t startMeter(unsigned int category, unsigned int intervalMs);
    kerr_t startMeterAll(unsigned int intervalMs);
    kerr_t stopMeter(unsigned int category);
    kerr_t stopMeterAll() { return stopMeter(CATEGORY_ALL); }
    kerr_t run(unsigned int flags);

    bool isSentEvent() const { return m_EventSent; }
    bool isInitialized() const { return m_Initialized; }
    bool isSendingMeter() const { return !m_Categories.empty(); }
    unsigned int duration() const { return m_Duration; }
    unsigned int destination() const { return m_Port; }
    const std::vector<unsigned int>& categories() const { return m_Categories; }
    const KMDP::KMDPServer& protocolServer() const { return m_Server; }

    kerr_t encodeMeterPacket(KMDP::IMeterBuffer& buffer, const KMDP::MeterId& id, uint32_t offset,
                             uint32_t count) override;
    void issueEvent(KMDP::ISSUE_EVENT_TYPE type) override;

private:
    void startCategory(unsigned int category, unsigned int intervalMs);

    OrvaneMeterPool& m_Pool;
    KMDP::KMDPServer m_Server;
    uint16_t m_TaskId = 0;
    unsigned int m_EventId = 0;
    std::atomic<bool> m_EventSent{false};  // set from the socket task
    bool m_Initialized = false;
    unsigned int m_Duration = 0;
    unsigned int m_Port = 0;
    std::vector<unsigned int> m_Categories;
};

}  // namespace ORVANE

#endif
