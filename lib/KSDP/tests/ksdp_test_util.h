// Helpers of the discovery tests: setup records, raw datagrams and a
// subscriber that records what the discovery task reports.
#ifndef KSDP_TESTS_KSDP_TEST_UTIL_H
#define KSDP_TESTS_KSDP_TEST_UTIL_H

#include <string.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "KSDP/ksdp.h"
#include "KSDP/ksdp_packet.h"

namespace ksdptest {

inline netc_addr ipv4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    netc_addr x;
    memset(&x, 0, sizeof x);
    x.family = NETC_AF_INET;
    x.addr[0] = a;
    x.addr[1] = b;
    x.addr[2] = c;
    x.addr[3] = d;
    return x;
}

// A service record; the name and data stay owned by the caller.
struct Service {
    std::string name;
    std::vector<uint8_t> data;
    _T_KSDP_NETWORK_SETUP_PROPERTY p;

    Service(uint8_t role, const std::string& serviceName, netc_addr local, netc_addr mask, uint16_t port,
            uint32_t interval = 5000, std::vector<uint8_t> area = {})
        : name(serviceName), data(std::move(area)) {
        memset(&p, 0, sizeof p);
        p.role = role;
        p.localAddr = local;
        p.netmask = mask;
        p.port = port;
        p.nameLength = (uint8_t)name.size();
        p.name = reinterpret_cast<const uint8_t*>(name.data());
        p.interval = interval;
        p.dataLength = (uint16_t)data.size();
        p.data = data.data();
    }
    Service(const Service&) = delete;
};

inline std::vector<uint8_t> exInfo(const char* maker, const char* product, const char* host, const char* unit) {
    const char* texts[4] = {maker, product, host, unit};
    std::vector<uint8_t> out(1024);
    const kerr_t n = ksdp_buildExInfo(out.data(), (uint32_t)out.size(), texts);
    out.resize(n > 0 ? (size_t)n : 0);
    return out;
}

// A datagram as a peer would send it.
inline std::vector<uint8_t> packet(uint8_t flags, netc_addr announced, const std::string& name,
                                   const std::vector<uint8_t>& data = {}) {
    std::vector<uint8_t> out(KSDP_PACKET_MAX);
    const uint8_t mac[6] = {0};
    const kerr_t n = ksdp_buildPacket(out.data(), (uint32_t)out.size(), (flags & 0x80) ? 1 : 2, 0, flags & 0x0F,
                                      &announced, mac, reinterpret_cast<const uint8_t*>(name.data()),
                                      (uint32_t)name.size(), data.data(), (uint32_t)data.size());
    out.resize(n > 0 ? (size_t)n : 0);
    return out;
}

struct Report {
    std::string name;
    uint8_t enabled;
    uint8_t role;
    uint8_t status;
    netc_addr addr;
    netc_addr source;
    std::vector<uint8_t> data;
};

// Every report of the subscriber callback, in order (it runs in the
// discovery task, or in the subscribing thread for the first reports).
class Reports {
public:
    static Reports& instance() {
        static Reports r;
        return r;
    }
    static uint32_t callback(_KSDP_HOST_INFO* h, uint8_t enabled) {
        Reports& r = instance();
        {
            std::lock_guard<std::mutex> lock(r.m_mutex);
            r.m_reports.push_back(Report{std::string(reinterpret_cast<const char*>(h->name), h->nameLength), enabled,
                                         h->role, h->status, h->addr, h->sourceAddr,
                                         std::vector<uint8_t>(h->data, h->data + h->dataLength)});
        }
        r.m_cv.notify_all();
        return 0;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.clear();
    }
    std::vector<Report> all() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    // Waits (at most ms) until n reports have arrived.
    bool waitCount(size_t n, int ms = 5000) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_reports.size() >= n; });
    }
    // Waits (at most ms) until a report from the one at index `from` on matches.
    bool waitFor(size_t from, const std::function<bool(const Report&)>& match, int ms = 5000) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            for (size_t i = from; i < m_reports.size(); ++i)
                if (match(m_reports[i])) return true;
            return false;
        });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Report> m_reports;
};

}  // namespace ksdptest

#endif
