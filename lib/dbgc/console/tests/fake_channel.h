// A channel fed by the test: typed bytes wait until the console reads them,
// everything sent is kept as one text.
#ifndef DBGC_CONSOLE_TESTS_FAKE_CHANNEL_H
#define DBGC_CONSOLE_TESTS_FAKE_CHANNEL_H

#include <string>

#include "dbgc/console/DebugConsole.h"

namespace dbgctest {

class FakeChannel : public DBGC::IDebugConsoleLowIO {
public:
    // The callback is kept and the call counted before the forced failure, so a failed start still
    // leaves the callback set until finalize. On success onLowIOPrepared runs inside this call, so
    // what the console sends from it is in sent_ before this returns.
    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback& callback) override {
        m_callback = &callback;
        ++initializeCalls;
        if (failInitialize) return (kerr_t)0x80000000;
        callback.onLowIOPrepared(*this);
        return 0;
    }
    kerr_t finalize() override {
        m_callback = nullptr;
        ++finalizeCalls;
        return 0;
    }
    int pollChar() override { return 0; }
    // Moves m_pos past the bytes handed over and leaves input itself whole. With nothing left to
    // read it succeeds with a count of 0.
    kerr_t receive(unsigned char* buffer, unsigned int size, unsigned int* received) override {
        if (!buffer || size == 0) return (kerr_t)0x80000000;
        unsigned int n = 0;
        while (n < size && m_pos < input.size()) buffer[n++] = (unsigned char)input[m_pos++];
        *received = n;
        return 0;
    }
    kerr_t send(const unsigned char* data, unsigned int size, unsigned int* sent) override {
        // A takeLimit of 0 means no limit. With 7, a send of 20 bytes keeps and reports 7, and the
        // sender must come back with the other 13.
        const unsigned int n = takeLimit && size > takeLimit ? takeLimit : size;
        sent_.append(reinterpret_cast<const char*>(data), n);
        *sent = n;
        return 0;
    }
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override {
        if (m_callback) m_callback->onLowIOReceived(*this);
        return 0;
    }

    // Types the bytes and lets the console read them.
    void type(const std::string& bytes) {
        input += bytes;
        (void)runCallback();
    }
    // The text sent since the last take.
    std::string take() {
        std::string s;
        s.swap(sent_);
        return s;
    }

    std::string input;
    std::string sent_;
    unsigned int takeLimit = 0;
    bool failInitialize = false;
    int initializeCalls = 0;
    int finalizeCalls = 0;

private:
    // Null before initialize and after finalize; runCallback then reaches nobody and still returns
    // 0.
    DBGC::IDebugConsoleLowIOCallback* m_callback = nullptr;
    size_t m_pos = 0;
};

class NullOwner : public DBGC::IDebugConsoleCallback {
public:
    kerr_t onDebugConsoleWakeup(DBGC::DebugConsole&) override {
        ++wakeups;
        return 0;
    }
    int wakeups = 0;
};

}  // namespace dbgctest

#endif
