// The discovery services of this unit: the services it announces (responder)
// or listens for (listener), their setup records and the extra information
// they carry (maker, product, host and unit names), and the hosts found,
// turned into service records. The editor's link thread uses the listener
// for the consoles' "_kpax-rv" service; console-side servers the responder.
// Several threads of one unit may share a wrapper: each service keeps the
// host name and addresses set before it was added, and the library stays up
// until the last user has finalised.
#ifndef ORVANECORE_ORVANEKSDP_H
#define ORVANECORE_ORVANEKSDP_H

#include <stdint.h>

#include <mutex>
#include <string>
#include <vector>

#include "KSDP/ksdp.h"
#include "klib/klib_status.h"

namespace ORVANE {

// Told of every host event of the discovery library. Runs under the
// library's lock: hand the event on, never call back into discovery.
class IOrvaneKSDPCallback {
public:
    virtual ~IOrvaneKSDPCallback() = default;
    virtual void onKSDPHostEvent(const _KSDP_HOST_INFO& host, uint8_t event) = 0;
};

// The discovery library's calls, replaceable for tests.
struct OrvaneKSDPApi {
    kerr_t (*startup)(void);
    kerr_t (*cleanup)(void);
    kerr_t (*setup)(int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY* setup);
    kerr_t (*clear)(int32_t id);
    kerr_t (*changeStatus)(int32_t id, uint8_t status);
    kerr_t (*subscribe)(ksdp_subscriber_fn callback);
    kerr_t (*getNumOfHost)(uint32_t* count);
    kerr_t (*getHostInfo)(uint32_t index, _KSDP_HOST_INFO* host);
};
// The previous table; null puts the library's own calls back.
const OrvaneKSDPApi* setKSDPApi(const OrvaneKSDPApi* api);

class OrvaneKSDPAbstract {
public:
    enum : uint16_t { KSDP_PORT = 54330 };
    enum : uint32_t { KSDP_PERIOD_MS = 5000 };

    struct ServiceInfo {
        std::string type;
        std::string name;
        std::string role;
        int32_t handle = -1;  // -1: not set up
        // What the service announces, as set when it was added.
        std::string hostName;
        uint8_t mac[6] = {};
        std::string address = "0.0.0.0";
        std::string mask = "0.0.0.0";
    };

    OrvaneKSDPAbstract();
    virtual ~OrvaneKSDPAbstract();
    OrvaneKSDPAbstract(const OrvaneKSDPAbstract&) = delete;
    OrvaneKSDPAbstract& operator=(const OrvaneKSDPAbstract&) = delete;

    virtual uint8_t role() const { return KSDP_ROLE_RESPONDER; }

    // A later user joins when it names the same maker and product (one unit
    // announces one identity); each user finalises once, with the callback
    // it gave.
    kerr_t initialize(const char* makerName, const char* productName, IOrvaneKSDPCallback* callback);
    kerr_t finalize(IOrvaneKSDPCallback* callback = nullptr);

    kerr_t addService(const char* type, const char* name, const char* role);
    kerr_t removeService(const char* type, const char* name, const char* role);
    // Index of the service, or -1.
    int find(const char* type, const char* name, const char* role) const;
    // Sets up the services not yet set up.
    kerr_t start();
    kerr_t start(const char* type, const char* name, const char* role);
    // Every service, whoever added it.
    kerr_t stop();
    kerr_t stop(const char* type, const char* name, const char* role);
    kerr_t refresh();
    kerr_t setSessionEmpty(const char* type, const char* name, bool empty, const char* role);

    // For the services added after: a user sets them, then adds its
    // service, inside the critical section.
    kerr_t setMACAddress(const unsigned char* mac, unsigned int length);
    kerr_t setIPAddress(const char* address, const char* mask);
    kerr_t setHostName(const char* name);
    kerr_t setUnitName(const char* name);

    std::vector<ServiceInfo> services() const;
    // The bytes announced with a service: each of the four texts as a length
    // byte and at most 255 bytes.
    std::vector<uint8_t> extraInformation(const ServiceInfo& service) const;

protected:
    kerr_t setupService(ServiceInfo& service);
    int findLocked(const char* type, const char* name, const char* role) const;

    // The wrapper's own state, apart from the users' critical section: the
    // server threads mark their entries full while another thread adds its.
    mutable std::mutex m_Lock;
    unsigned int m_Users = 0;
    std::vector<IOrvaneKSDPCallback*> m_Callbacks;
    std::vector<ServiceInfo> m_Services;
    std::string m_IPAddress = "0.0.0.0";
    std::string m_SubnetMask = "0.0.0.0";
    uint8_t m_MAC[6] = {};
    std::string m_MakerName;
    std::string m_ProductName;
    std::string m_HostName;
    std::string m_UnitName;
};

class OrvaneKSDPListener : public OrvaneKSDPAbstract {
public:
    struct ServiceRecord {
        std::string type;
        std::string address;
        uint8_t mac[6] = {};
        std::string makerName;
        std::string productName;
        std::string hostName;
        std::string unitName;
        uint8_t status = 0;
        // Its datagrams heard since it took its place, counted up to 2.
        uint8_t heard = 0;
    };

    static OrvaneKSDPListener& getInstance();
    uint8_t role() const override { return KSDP_ROLE_LISTENER; }
    kerr_t enterCriticalSection();
    kerr_t leaveCriticalSection();
    // The hosts found announcing the type (every host for a null type).
    kerr_t getServices(std::vector<ServiceRecord>& records, const char* type);
    // A console this unit linked to (its IPv4 address): its hosts keep their
    // places in a full discovery table (ksdp_keepHost).
    kerr_t keepHost(const char* address);

    // Tests build their own.
    OrvaneKSDPListener();
    ~OrvaneKSDPListener() override;

private:
    // Its own lock, not one of the thread system's semaphores: the
    // singletons live for the whole process, while the thread system's
    // objects are cleared each time a thread tree ends, and an id kept past
    // that would name whatever object was made next. A section is entered
    // and left on one thread.
    std::mutex m_Section;
};

class OrvaneKSDPResponder : public OrvaneKSDPAbstract {
public:
    static OrvaneKSDPResponder& getInstance();
    kerr_t enterCriticalSection();
    kerr_t leaveCriticalSection();

    OrvaneKSDPResponder();
    ~OrvaneKSDPResponder() override;

private:
    // Its own lock, not one of the thread system's semaphores: the
    // singletons live for the whole process, while the thread system's
    // objects are cleared each time a thread tree ends, and an id kept past
    // that would name whatever object was made next. A section is entered
    // and left on one thread.
    std::mutex m_Section;
};

}  // namespace ORVANE

#endif
