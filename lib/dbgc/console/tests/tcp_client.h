// A plain TCP client of the tests: reads until a text shows up or time runs out.
#ifndef DBGC_CONSOLE_TESTS_TCP_CLIENT_H
#define DBGC_CONSOLE_TESTS_TCP_CLIENT_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "vsock/tests/loopback_sockets.h"

namespace dbgctest {

// A free loopback TCP port of the tests' range, found and let go: another
// program may take it before it is bound (the console benchmark's; the
// tests take theirs through the console's own start).
inline uint16_t freeTcpPort() { return vsocktest::freePort(SOCK_STREAM); }

inline bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class TcpClient {
public:
    ~TcpClient() { close(); }
    bool connect(uint16_t port, const char* address = "127.0.0.1") {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        inet_pton(AF_INET, address, &sa.sin_addr);
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    }
    void close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    void write(const std::string& s) { (void)::send(m_fd, s.data(), s.size(), MSG_NOSIGNAL); }
    // Reads until `text` is in what was received (true) or the peer closes or
    // time runs out (false).
    bool readUntil(const std::string& text, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (received.find(text) == std::string::npos) {
            if (!readSome(end)) return false;
        }
        return true;
    }
    // True when the peer closed the connection in time.
    bool readUntilClosed(int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (readSome(end)) {
        }
        return m_closed;
    }
    std::string received;

private:
    bool readSome(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, (int)left.count()) != 1) return false;
        char buf[512];
        const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
        if (n <= 0) {
            m_closed = true;
            return false;
        }
        received.append(buf, (size_t)n);
        return true;
    }
    int m_fd = -1;
    bool m_closed = false;
};

}  // namespace dbgctest

#endif
