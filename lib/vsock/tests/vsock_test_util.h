// Helpers of the socket-layer tests: the OS wrapper and the socket
// module started once per program, a recorder of socket completions, plain
// loopback sockets for the far side, and bounded waits.
#ifndef VSOCK_TESTS_VSOCK_TEST_UTIL_H
#define VSOCK_TESTS_VSOCK_TEST_UTIL_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "oswrap/oswrap.h"
#include "vsock/vsock.h"

namespace vsocktest {

// Starts the OS wrapper and the socket module before the first test and ends
// them after the last.
class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(oswrap_init(), 0);
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    }
    void TearDown() override {
        EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        EXPECT_EQ(oswrap_exit(), 0);
    }
};

struct Completion {
    int32_t id;
    uint32_t event;
    int32_t result;
};

// Every completion of every socket, in order of arrival. The callback runs in
// the socket task (or in the task that closes a socket).
class Recorder {
public:
    static Recorder& instance() {
        static Recorder r;
        return r;
    }

    static int32_t callback(int32_t id, netc_sock_cb_prm* prm) {
        Recorder& r = instance();
        {
            std::lock_guard<std::mutex> lock(r.m_mutex);
            r.m_events.push_back(Completion{id, prm->event, prm->result});
        }
        r.m_cv.notify_all();
        return 0;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }

    std::vector<Completion> events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    // Waits (at most 5 s) for a completion of that socket and event that has
    // not been taken yet, and takes it.
    bool take(int32_t id, uint32_t event, int32_t* result, int waitMs = 5000) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            for (auto it = m_events.begin(); it != m_events.end(); ++it) {
                if (it->id == id && it->event == event) {
                    if (result != nullptr) *result = it->result;
                    m_events.erase(it);
                    return true;
                }
            }
            if (m_cv.wait_until(lock, until) == std::cv_status::timeout) return false;
        }
    }

    // Waits (at most 5 s) for the oldest completion not taken yet.
    bool takeAny(Completion* out, int waitMs = 5000) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_cv.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !m_events.empty(); }))
            return false;
        *out = m_events.front();
        m_events.erase(m_events.begin());
        return true;
    }

    size_t count(int32_t id, uint32_t event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t n = 0;
        for (const auto& e : m_events)
            if (e.id == id && e.event == event) ++n;
        return n;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Completion> m_events;
};

inline netc_addr loopback() {
    netc_addr a;
    memset(&a, 0, sizeof a);
    a.family = NETC_AF_INET;
    a.addr[0] = 127;
    a.addr[3] = 1;
    return a;
}

inline netc_endpoint loopbackEndpoint(uint16_t port) {
    netc_endpoint e;
    memset(&e, 0, sizeof e);
    e.port = port;
    e.addr = loopback();
    return e;
}

inline netc_sock_option recordingOption() {
    netc_sock_option o;
    memset(&o, 0, sizeof o);
    o.flags = NETC_CB_OPTION;
    o.callback = &Recorder::callback;
    return o;
}

inline netc_sock_param param(int32_t kind, uint16_t port) {
    netc_sock_param p;
    memset(&p, 0, sizeof p);
    p.kind = kind;
    p.port = port;
    p.addr = loopback();
    return p;
}

inline kerr_t createSocket(int32_t kind, uint16_t port) {
    const netc_sock_param p = param(kind, port);
    const netc_sock_option o = recordingOption();
    return vsock_wrappedSocketCreateSock(&p, &o);
}

// A loopback port that nothing listens on right now.
inline uint16_t freePort(int type = SOCK_STREAM) {
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in sa;
    memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    close(fd);
    return ntohs(sa.sin_port);
}

inline uint16_t localPort(int fd) {
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    return ntohs(sa.sin_port);
}

// Plain blocking sockets for the far side of a test.
inline int plainListener(uint16_t* port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa;
    memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    *port = localPort(fd);
    return fd;
}

inline int plainConnect(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa;
    memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline int plainUdp(uint16_t* port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa;
    memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    if (port != nullptr) *port = localPort(fd);
    return fd;
}

inline bool sendTo(int fd, uint16_t port, const void* data, size_t len) {
    sockaddr_in sa;
    memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return sendto(fd, data, len, 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == (ssize_t)len;
}

// Reads exactly len bytes (each read bounded by 5 s).
inline bool readAll(int fd, void* buffer, size_t len) {
    uint8_t* p = static_cast<uint8_t*>(buffer);
    while (len > 0) {
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 5000) <= 0) return false;
        const ssize_t n = recv(fd, p, len, 0);
        if (n <= 0) return false;
        p += n;
        len -= (size_t)n;
    }
    return true;
}

// Polls `done` for up to `ms` real milliseconds.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace vsocktest

#endif
