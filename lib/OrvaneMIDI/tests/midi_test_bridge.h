// The USB-to-host MIDI bridge of the handler tests, on the master side of a
// pseudo-terminal pair whose slave the port under test opens: it records the
// bytes the host writes and writes bytes of its own.
#ifndef ORVANEMIDI_TESTS_MIDI_TEST_BRIDGE_H
#define ORVANEMIDI_TESTS_MIDI_TEST_BRIDGE_H

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace miditest {

typedef std::vector<unsigned char> LineBytes;

// The constructor opens the pair and starts a reader thread that appends to m_Received under
// m_Lock. If openpty fails, no thread starts and m_Master stays -1, which ok() reports; check it
// before using path().
class MidiBridge {
public:
    MidiBridge() {
        char name[128] = {0};
        if (openpty(&m_Master, &m_Slave, name, nullptr, nullptr) != 0) return;
        m_Path = name;
        struct termios raw;
        if (tcgetattr(m_Slave, &raw) == 0) {
            // Raw mode keeps the terminal layer from echoing or translating bytes, which would
            // corrupt binary MIDI.
            cfmakeraw(&raw);
            (void)tcsetattr(m_Slave, TCSANOW, &raw);
        }
        m_Reader = std::thread([this] {
            unsigned char buffer[1024];
            while (!m_Stop) {
                struct pollfd fd = {m_Master, POLLIN, 0};
                // The 5 ms timeout bounds how long the thread takes to notice m_Stop when the line
                // is idle.
                if (poll(&fd, 1, 5) <= 0) continue;
                const ssize_t got = read(m_Master, buffer, sizeof buffer);
                if (got <= 0) continue;
                std::lock_guard<std::mutex> lock(m_Lock);
                m_Received.insert(m_Received.end(), buffer, buffer + got);
            }
        });
    }
    ~MidiBridge() {
        m_Stop = true;
        // Join before closing, or the reader could poll a closed descriptor.
        if (m_Reader.joinable()) m_Reader.join();
        if (m_Master >= 0) (void)close(m_Master);
        if (m_Slave >= 0) (void)close(m_Slave);
    }
    MidiBridge(const MidiBridge&) = delete;
    MidiBridge& operator=(const MidiBridge&) = delete;

    bool ok() const { return m_Master >= 0; }
    const std::string& path() const { return m_Path; }
    void send(const LineBytes& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            // A write may take part of the data, so the rest is retried; an error drops the
            // remainder silently.
            const ssize_t put = write(m_Master, bytes.data() + done, bytes.size() - done);
            if (put <= 0) return;
            done += (size_t)put;
        }
    }
    // Returns a copy of everything since construction; reading does not clear it.
    LineBytes received() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Received;
    }

private:
    int m_Master = -1;
    int m_Slave = -1;
    std::string m_Path;
    std::atomic<bool> m_Stop{false};
    std::thread m_Reader;
    mutable std::mutex m_Lock;
    LineBytes m_Received;
};

}  // namespace miditest

#endif
