// A plain SCP client of a server on 127.0.0.1 for the tests of the servers
// and of the console role: lines out, lines in, and whether the server
// closed the connection.
#ifndef SCP_TESTS_SCP_LINE_CLIENT_H
#define SCP_TESTS_SCP_LINE_CLIENT_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "vsock/tests/test_ports.h"

namespace scptest {

using ScpClock = std::chrono::steady_clock;

// A UDP socket on a free port of 127.0.0.1 (of the tests' range, never one
// the console's servers bind) for what a server sends a client apart from
// its lines (meters); -1 when none can be had.
inline int udpReceiver(uint16_t& port) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return -1;
    port = vsocktest::takeTestPort([fd](uint16_t candidate) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(candidate);
        (void)inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        return bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    });
    if (port == 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One SCP client: lines out, lines in.
class ScpLineClient {
public:
    ~ScpLineClient() {
        if (m_fd >= 0) close(m_fd);
    }
    // To the port on 127.0.0.1, from the address given (any when null).
    bool connect(const char* from = nullptr, uint16_t port = 49280) {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        if (m_fd < 0) return false;
        if (from != nullptr) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            (void)inet_pton(AF_INET, from, &local.sin_addr);
            if (bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return false;
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        (void)inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    bool send(const std::string& line) {
        const std::string l = line + "\n";
        return ::send(m_fd, l.data(), l.size(), MSG_NOSIGNAL) == (ssize_t)l.size();
    }
    // The next line that begins with prefix, waiting at most ms; lines before
    // it are kept in seen.
    bool waitLine(const std::string& prefix, int ms, std::string* out = nullptr) {
        const auto until = ScpClock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            for (size_t i = 0; i < m_lines.size(); ++i)
                if (m_lines[i].compare(0, prefix.size(), prefix) == 0) {
                    if (out != nullptr) *out = m_lines[i];
                    m_lines.erase(m_lines.begin() + (long)i);
                    return true;
                }
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(until - ScpClock::now()).count();
            if (left <= 0 || !read(left)) return false;
        }
    }
    // Sends the line and gives the answer to it ("OK word ..." or "ERROR
    // word ..."), empty when none came within ms.
    std::string ask(const std::string& line, int ms = 5000) {
        if (!send(line)) return std::string();
        return answer(line.substr(0, line.find(' ')), ms);
    }
    // The next answer to the word ("OK word ..." or "ERROR word ..."), empty
    // when none came within ms.
    std::string answer(const std::string& word, int ms = 5000) {
        const auto until = ScpClock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            for (size_t i = 0; i < m_lines.size(); ++i)
                for (const char* kind : {"OK ", "ERROR "}) {
                    const std::string prefix = kind + word;
                    const std::string& l = m_lines[i];
                    if (l.compare(0, prefix.size(), prefix) == 0 && (l.size() == prefix.size() || l[prefix.size()] == ' ')) {
                        const std::string out = l;
                        m_lines.erase(m_lines.begin() + (long)i);
                        return out;
                    }
                }
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(until - ScpClock::now()).count();
            if (left <= 0 || !read(left)) return std::string();
        }
    }
    // The lines that came until one beginning with prefix (that one last),
    // in order, taken from the lines kept; empty when it did not come
    // within ms.
    std::vector<std::string> linesUntil(const std::string& prefix, int ms) {
        const auto until = ScpClock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            for (size_t i = 0; i < m_lines.size(); ++i)
                if (m_lines[i].compare(0, prefix.size(), prefix) == 0) {
                    std::vector<std::string> out(m_lines.begin(), m_lines.begin() + (long)i + 1);
                    m_lines.erase(m_lines.begin(), m_lines.begin() + (long)i + 1);
                    return out;
                }
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(until - ScpClock::now()).count();
            if (left <= 0 || !read(left)) return {};
        }
    }
    // Every line that comes within ms (the connection is read that long),
    // after the ones kept; the kept lines are taken.
    std::vector<std::string> linesWithin(int ms) {
        const auto until = ScpClock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(until - ScpClock::now()).count();
            if (left <= 0 || m_closed) break;
            (void)read(left);
        }
        std::vector<std::string> out;
        out.swap(m_lines);
        return out;
    }
    // Sends raw bytes as they stand.
    bool sendRaw(const std::string& bytes) {
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == (ssize_t)bytes.size();
    }
    // Shuts the sending side: the server sees the end of the client's lines.
    bool halfClose() { return shutdown(m_fd, SHUT_WR) == 0; }
    // True when the server closed the connection within ms.
    bool closedWithin(int ms) {
        const auto until = ScpClock::now() + std::chrono::milliseconds(ms);
        while (!m_closed) {
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(until - ScpClock::now()).count();
            if (left <= 0) return false;
            (void)read(left);
        }
        return true;
    }
    std::vector<std::string> m_lines;
    size_t received = 0;

private:
    bool read(int ms) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char b[4096];
        const ssize_t n = recv(m_fd, b, sizeof b, 0);
        if (n <= 0) {
            m_closed = true;
            return false;
        }
        received += (size_t)n;
        m_partial.append(b, (size_t)n);
        for (size_t nl; (nl = m_partial.find('\n')) != std::string::npos;) {
            m_lines.push_back(m_partial.substr(0, nl));
            m_partial.erase(0, nl + 1);
        }
        return true;
    }
    int m_fd = -1;
    bool m_closed = false;
    std::string m_partial;
};

}  // namespace scptest

#endif
