// A raw peer of the console's link for the tests of its role: frames out and
// in (port name, length, payload), its registration as a client, keep-alives,
// the start of a directory's synchronisation, and file pushes into a
// directory of the console and removals from it, as any peer may send them.
// Frames may be sent from two threads (a keep-alive beside a push); what is
// received is read by one.
#ifndef APP_CONSOLE_TESTS_LINK_TEST_PEER_H
#define APP_CONSOLE_TESTS_LINK_TEST_PEER_H

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OrvaneCore/OrvaneEventMaker.h"
#include "comctrl/Core/DirectorySynchronizeProtocol.h"
#include "comctrl/Core/EventMessengerProtocol.h"
#include "comctrl/Core/FileTransfererProtocol.h"

namespace onlinetest {

class LinkTestPeer {
public:
    ~LinkTestPeer() {
        if (m_Fd >= 0) close(m_Fd);
    }
    // To the link at `to`, from the address given.
    bool connect(const char* from, uint16_t port = 50368, const char* to = "127.0.0.1") {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return false;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        (void)inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        (void)inet_pton(AF_INET, to, &a.sin_addr);
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd);
            return false;
        }
        m_Fd = fd;
        return true;
    }
    bool sendFrame(const char* port, const uint8_t* payload, uint32_t n) {
        if (m_Fd < 0) return false;
        std::lock_guard<std::mutex> hold(m_Sending);
        std::vector<uint8_t> f(8, 0);
        memcpy(f.data(), port, strnlen(port, 4));
        for (int i = 0; i < 4; ++i) f[4 + i] = (uint8_t)(n >> (24 - 8 * i));
        f.insert(f.end(), payload, payload + n);
        size_t at = 0;
        while (at < f.size()) {
            pollfd p{m_Fd, POLLOUT, 0};
            if (poll(&p, 1, 5000) <= 0) return false;
            const ssize_t sent = ::send(m_Fd, f.data() + at, f.size() - at, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            at += (size_t)sent;
        }
        return true;
    }
    bool event(const std::string& name, const std::string& fields) {
        std::vector<uint8_t> m(4096);
        uint32_t n = 0;
        if (ComControl::EventMessengerProtocol::Encode_Event(m.data(), (uint32_t)m.size(), &n, name.c_str(),
                                                             fields.c_str(), 0) != 0)
            return false;
        return sendFrame("EEVT", m.data(), n);
    }
    // "SetClientType" as a mobile app brings it, without any password (or
    // as the type given, for the direction given: 1 sends its memories to
    // the console, 2 takes the console's).
    bool registerClient(ORVANE::OrvaneEventMaker::ClientType type = ORVANE::OrvaneEventMaker::CLIENT_MIRELO,
                        int direction = 2) {
        std::string name, fields;
        return ORVANE::OrvaneEventMaker::setClientTypeEvent(name, fields, type, direction) == 0 && event(name, fields);
    }
    bool keepAlive() { return event("KeepAlive", ""); }
    // Waits for the console's event of that name (the events before it are
    // dropped); false when none came within ms.
    bool eventArrives(const std::string& name, int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        std::vector<uint8_t> payload;
        for (;;) {
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                 until - std::chrono::steady_clock::now())
                                 .count();
            if (left <= 0 || !frame("EEVT", payload, left)) return false;
            if (std::search(payload.begin(), payload.end(), name.begin(), name.end()) != payload.end()) return true;
        }
    }
    // Announces that this peer pushes the directory ("S_A", "SceneA", ...).
    bool startDirSync(const char* port, const char* directory) {
        uint8_t m[64];
        uint32_t n = 0;
        return ComControl::DirectorySynchronizeProtocol::Encode_StartDirSync(m, sizeof m, &n, directory, 0xF0) == 0 &&
               sendFrame((std::string("D") + port).c_str(), m, n);
    }
    // Asks the console to push the directory to this peer.
    bool reqDirSync(const char* port, const char* directory) {
        uint8_t m[64];
        uint32_t n = 0;
        return ComControl::DirectorySynchronizeProtocol::Encode_ReqDirSync(m, sizeof m, &n, directory, 0xF0) == 0 &&
               sendFrame((std::string("D") + port).c_str(), m, n);
    }
    // Asks the console to remove a file of the directory; its answer code,
    // or 0xFFFFFFFF when it never answered.
    uint32_t remove(const char* port, const char* directory, const std::string& path) {
        using FT = ComControl::FileTransfererProtocol;
        std::vector<uint8_t> m(FT::getMaxBufferSize()), reply;
        uint32_t n = 0, answer = 0xFFFFFFFF, tag = 0;
        if (FT::Encode_Remove(m.data(), (uint32_t)m.size(), &n, directory, path.c_str(), 1) != 0 ||
            !sendFrame(port, m.data(), n) || !frame(port, reply, 10000))
            return 0xFFFFFFFF;
        const char *name = nullptr, *answered = nullptr;
        if (FT::Decode_RemoveAnswer(reply.data(), (uint32_t)reply.size(), &name, &answered, &tag, &answer) != 0)
            return 0xFFFFFFFF;
        return answer;
    }

    // The next frame on the port within ms (frames of other ports are
    // dropped); false when none came or the link closed.
    bool frame(const char* port, std::vector<uint8_t>& payload, int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            while (m_In.size() >= 8) {
                const uint32_t n = (uint32_t)m_In[4] << 24 | (uint32_t)m_In[5] << 16 | (uint32_t)m_In[6] << 8 | m_In[7];
                if (m_In.size() < 8 + (size_t)n) break;
                const bool wanted = strncmp(reinterpret_cast<const char*>(m_In.data()), port, 4) == 0;
                if (wanted) payload.assign(m_In.begin() + 8, m_In.begin() + 8 + n);
                m_In.erase(m_In.begin(), m_In.begin() + 8 + n);
                if (wanted) return true;
            }
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                 until - std::chrono::steady_clock::now())
                                 .count();
            pollfd p{m_Fd, POLLIN, 0};
            if (left <= 0 || poll(&p, 1, left) <= 0) return false;
            uint8_t b[65536];
            const ssize_t got = recv(m_Fd, b, sizeof b, 0);
            if (got <= 0) {
                m_Closed = true;
                return false;
            }
            m_In.insert(m_In.end(), b, b + got);
        }
    }
    // True once the console has closed the link; false after ms.
    bool closedWithin(int ms) {
        std::vector<uint8_t> ignored;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!m_Closed && std::chrono::steady_clock::now() < until) (void)frame("----", ignored, 100);
        return m_Closed;
    }

    // Pushes size bytes as the file path into the directory whose transferer
    // port and name are given; the console's answer code (0 taken, else why
    // not), or 0xFFFFFFFF when it never answered. taken, when given, runs
    // once the console has taken the push, before the first chunk; bytes,
    // when given, are the file (else size filler bytes).
    uint32_t push(const char* port, const char* directory, const std::string& path, uint32_t size,
                  const std::function<void()>& taken = nullptr, const std::string* bytes = nullptr) {
        using FT = ComControl::FileTransfererProtocol;
        std::vector<uint8_t> m(FT::getMaxBufferSize()), reply;
        uint32_t n = 0;
        if (FT::Encode_StartSend(m.data(), (uint32_t)m.size(), &n, directory, path.c_str(), size, 1) != 0 ||
            !sendFrame(port, m.data(), n))
            return 0xFFFFFFFF;
        uint32_t answer = 0xFFFFFFFF, tag = 0;
        const char *name = nullptr, *answered = nullptr;
        // The console may ask for the first chunk ("Send" with offset 0)
        // once it has taken the push.
        if (!frame(port, reply, 10000) ||
            FT::Decode_StartSendAnswer(reply.data(), (uint32_t)reply.size(), &name, &answered, &tag, &answer) != 0)
            return 0xFFFFFFFF;
        if (answer != 0) return answer;
        if (taken) taken();
        std::vector<uint8_t> chunk(FT::kChunk, 0x5A);
        for (uint32_t offset = 0; offset < size || size == 0;) {
            const uint32_t len = size - offset < FT::kChunk ? size - offset : FT::kChunk;
            const bool last = offset + len == size;
            if (bytes != nullptr) chunk.assign(bytes->begin() + offset, bytes->begin() + offset + len);
            if (FT::Encode_Send(m.data(), (uint32_t)m.size(), &n, directory, path.c_str(), offset, chunk.data(), len,
                                last, tag) != 0 ||
                !sendFrame(port, m.data(), n))
                return 0xFFFFFFFF;
            uint32_t at = 0, taken = 0;
            bool answeredChunk = false;
            while (!answeredChunk) {
                if (!frame(port, reply, 10000)) return 0xFFFFFFFF;
                answeredChunk = FT::Decode_SendAnswer(reply.data(), (uint32_t)reply.size(), &name, &answered, &at,
                                                      &taken, &tag, &answer) == 0;
            }
            if (answer != 0) return answer;
            offset += len;
            if (size == 0) break;
        }
        return 0;
    }

private:
    std::atomic<int> m_Fd{-1};
    std::mutex m_Sending;
    bool m_Closed = false;
    std::vector<uint8_t> m_In;
};

// Keeps the peers given to it alive, as clients do, from a thread of its
// own every period, however slowly the test runs (sending on a closed link
// only fails). A peer taken back may be freed at once.
class LinkKeeper {
public:
    explicit LinkKeeper(int periodMs) : m_PeriodMs(periodMs), m_Thread([this] { run(); }) {}
    ~LinkKeeper() {
        m_Done = true;
        m_Thread.join();
    }
    void keep(LinkTestPeer& peer) {
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Live.push_back(&peer);
    }
    void release(LinkTestPeer& peer) {
        std::lock_guard<std::mutex> hold(m_Mutex);
        m_Live.erase(std::remove(m_Live.begin(), m_Live.end(), &peer), m_Live.end());
    }

private:
    void run() {
        while (!m_Done) {
            {
                std::lock_guard<std::mutex> hold(m_Mutex);
                for (LinkTestPeer* p : m_Live) (void)p->keepAlive();
            }
            for (int i = 0; i < m_PeriodMs / 10 && !m_Done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    const int m_PeriodMs;
    std::mutex m_Mutex;
    std::vector<LinkTestPeer*> m_Live;
    std::atomic<bool> m_Done{false};
    std::thread m_Thread;
};

}  // namespace onlinetest

#endif
