// Helpers of the link tests: a log backend that keeps the device-log lines,
// a fake connection that hands out scripted bytes in chosen pieces and
// records what is sent, and an observer double for the stream.
#ifndef COMCTRL_CORE_TESTS_COMCTRL_TEST_UTIL_H
#define COMCTRL_CORE_TESTS_COMCTRL_TEST_UTIL_H

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "comctrl/Core/EventMessengerProtocol.h"
#include "comctrl/Core/IPort.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "vsock/IVCom.h"

namespace comctrltest {

typedef std::vector<uint8_t> Bytes;

class LogCapture : public KLIB::ILogBackend {
public:
    // The peer statements' limiters forget the lines of earlier cases, which
    // would hold back a line of the same statement this case looks for.
    LogCapture() {
        KLIB::LogLimiter::test_Forget();
        m_Previous = KLIB::SetLogBackend(this);
    }
    ~LogCapture() override { (void)KLIB::SetLogBackend(m_Previous); }
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char* format, va_list args) override {
        char line[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        vsnprintf(line, sizeof line, format, args);
#pragma GCC diagnostic pop
        lines.push_back(line);
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
    bool contains(const std::string& text) const {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    KLIB::ILogBackend* m_Previous;
};

// A connection whose receive side serves queued pieces (one piece per call
// at most) and whose send side keeps everything.
class FakeVCom : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return 0; }
    int32_t numOfConnection() override { return connected ? 1 : 0; }
    int32_t capacityOfConnection() override { return 1; }
    IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return sendRoom; }
    bool isConnected() override { return connected; }
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        length = 0;
        if (!connected) return VCOM::VCOM_E_STATE;
        if (pieces.empty()) return 0;
        Bytes& p = pieces.front();
        length = (uint32_t)std::min<size_t>(size, p.size());
        memcpy(buffer, p.data(), length);
        p.erase(p.begin(), p.begin() + length);
        if (p.empty()) pieces.pop_front();
        return 0;
    }
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override {
        taken = std::min(length, sendRoom);
        sent.insert(sent.end(), (const uint8_t*)data, (const uint8_t*)data + taken);
        return taken == length ? 0 : VCOM::VCOM_E_PARTIAL;
    }
    kerr_t disconnect() override {
        connected = false;
        ++disconnects;
        return 0;
    }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }

    // Queues bytes as pieces of at most `piece` bytes (0: one piece).
    void feed(const Bytes& bytes, size_t piece = 0) {
        if (piece == 0) piece = bytes.size() ? bytes.size() : 1;
        for (size_t i = 0; i < bytes.size(); i += piece)
            pieces.emplace_back(bytes.begin() + i, bytes.begin() + std::min(bytes.size(), i + piece));
    }

    std::deque<Bytes> pieces;
    Bytes sent;
    uint32_t sendRoom = 15000;
    bool connected = true;
    int disconnects = 0;
};

// Records every delivery; answers what `reply` says.
class RecordingObserver : public ComControl::IPortObserver {
public:
    kerr_t event(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override {
        *length = 0;
        if (in != nullptr) {
            if (holds > 0) {
                --holds;
                *flags |= ComControl::PORT_FLAG_HOLD;
                return 0;
            }
            received.emplace_back(in, in + inLength);
        } else {
            ++sendCalls;
        }
        if (result < 0) return result;
        if (!toSend.empty() && out != nullptr) {
            if (toSend.front().size() > capacity) return (kerr_t)0x80000001;
            memcpy(out, toSend.front().data(), toSend.front().size());
            *length = (uint32_t)toSend.front().size();
            toSend.pop_front();
            if (!toSend.empty()) *flags |= ComControl::PORT_FLAG_MORE;
        }
        return 0;
    }
    std::vector<Bytes> received;
    std::deque<Bytes> toSend;
    int holds = 0;
    int sendCalls = 0;
    kerr_t result = 0;
};

inline Bytes frame(const char* port, const Bytes& payload) {
    Bytes f(8, 0);
    memcpy(f.data(), port, strnlen(port, 4));
    const uint32_t l = (uint32_t)payload.size();
    f[4] = (uint8_t)(l >> 24);
    f[5] = (uint8_t)(l >> 16);
    f[6] = (uint8_t)(l >> 8);
    f[7] = (uint8_t)l;
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}

inline Bytes payload(size_t n, uint8_t seed) {
    Bytes b(n);
    for (size_t i = 0; i < n; ++i) b[i] = (uint8_t)(seed + i);
    return b;
}

// An event message of exactly `size` bytes, its text grown to fill it: far
// beyond what the encoder builds (1023 characters), as a hostile peer sends.
inline Bytes eventOfSize(const char* name, uint32_t size) {
    Bytes m(256);
    uint32_t n = 0;
    if (ComControl::EventMessengerProtocol::Encode_Event(m.data(), (uint32_t)m.size(), &n, name, "", 0) < 0 || size < n)
        return {};
    m.resize(n);
    // The text item ends the message: type, count 1, the terminating zero.
    const uint32_t text = size - n;
    const uint32_t count = text + 1;
    for (int i = 0; i < 4; ++i) m[n - 5 + i] = (uint8_t)(count >> (24 - 8 * i));
    m.insert(m.end() - 1, text, 'k');
    const uint32_t body = (uint32_t)m.size() - 5;
    for (int i = 0; i < 4; ++i) m[1 + i] = (uint8_t)(body >> (24 - 8 * i));
    return m;
}

}  // namespace comctrltest

#endif
