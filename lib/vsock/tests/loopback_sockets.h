// Plain blocking loopback sockets for the far side of the socket tests and
// the socket benchmark; free of the test framework so that both can use them.
#ifndef VSOCK_TESTS_LOOPBACK_SOCKETS_H
#define VSOCK_TESTS_LOOPBACK_SOCKETS_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdint.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "vsock/tests/test_ports.h"

namespace vsocktest {

inline sockaddr_in loopbackAddress(uint16_t port) {
    sockaddr_in sa;
    memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return sa;
}

// A loopback port of the tests' range (test_ports.h) that nothing holds
// right now, for the benchmarks. Another program may take it before it is
// used: a test owns its port instead (RefusingPort, plainListener,
// onFreePort).
inline uint16_t freePort(int type = SOCK_STREAM) {
    return takeTestPort([type](uint16_t port) {
        const int fd = socket(AF_INET, type, 0);
        const sockaddr_in sa = loopbackAddress(port);
        const bool free = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0;
        if (fd >= 0) close(fd);
        return free;
    });
}

inline uint16_t localPort(int fd) {
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    return ntohs(sa.sin_port);
}

// A loopback TCP port kept bound, never listening, while this lives: a
// connect to it is refused, and no other socket can take the port meanwhile.
class RefusingPort {
public:
    RefusingPort() : m_fd(socket(AF_INET, SOCK_STREAM, 0)) {
        const sockaddr_in sa = loopbackAddress(0);
        bind(m_fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
        m_port = localPort(m_fd);
    }
    ~RefusingPort() { close(m_fd); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    uint16_t port() const { return m_port; }

private:
    int m_fd;
    uint16_t m_port;
};

// Runs `open(port)` on this process's next ports of the tests' range until
// it answers other than `inUse` (a port another socket holds): the open, the
// product's own bind, is the take, so no other program can come between a
// look at the port and its bind. The port used is left in *port (0 when
// every try met a held port); the last answer is returned.
template <class Open>
auto onFreePort(long inUse, uint16_t* port, Open open) {
    decltype(open(uint16_t{0})) r{};
    *port = takeTestPort([&](uint16_t p) {
        r = open(p);
        return r != inUse;
    });
    return r;
}

inline int plainListener(uint16_t* port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const sockaddr_in sa = loopbackAddress(0);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    *port = localPort(fd);
    return fd;
}

inline int plainConnect(uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in sa = loopbackAddress(port);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

inline int plainUdp(uint16_t* port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    const sockaddr_in sa = loopbackAddress(0);
    bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    if (port != nullptr) *port = localPort(fd);
    return fd;
}

inline bool sendTo(int fd, uint16_t port, const void* data, size_t len) {
    const sockaddr_in sa = loopbackAddress(port);
    return sendto(fd, data, len, 0, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == (ssize_t)len;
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

}  // namespace vsocktest

#endif
