// A byte channel for the provisioning server without a socket: the test
// queues input, the server's answers collect in `sent`.
#ifndef MACBARSERVER_TESTS_MACBAR_TEST_IO_H
#define MACBARSERVER_TESTS_MACBAR_TEST_IO_H

#include <string>

#include "MacBarServer/MacBarServer.h"

namespace macbartest {

class BufferIO : public DBGC::IDebugConsoleLowIO {
public:
    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback& callback) override {
        m_Callback = &callback;
        return failInitialize ? (kerr_t)0x80000000 : 0;
    }
    kerr_t finalize() override { return 0; }
    int pollChar() override { return 0; }
    kerr_t receive(unsigned char* buffer, unsigned int size, unsigned int* received) override {
        unsigned int n = 0;
        while (n < size && !input.empty()) {
            buffer[n++] = (unsigned char)input[0];
            input.erase(0, 1);
        }
        if (received) *received = n;
        return 0;
    }
    // Takes at most `chunk` bytes a call, to make the server send the rest.
    kerr_t send(const unsigned char* data, unsigned int length, unsigned int* taken) override {
        const unsigned int n = length < chunk ? length : chunk;
        sent.append(reinterpret_cast<const char*>(data), n);
        if (taken) *taken = n;
        return 0;
    }
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override {
        if (m_Callback && !input.empty()) m_Callback->onLowIOReceived(*this);
        return 0;
    }
    kerr_t describePeer(char* text, unsigned int size) override {
        snprintf(text, size, "%s", "10.0.0.9:4000");
        return 0;
    }
    std::string take() {
        std::string out;
        out.swap(sent);
        return out;
    }

    std::string input;
    std::string sent;
    unsigned int chunk = 1000;
    bool failInitialize = false;

private:
    DBGC::IDebugConsoleLowIOCallback* m_Callback = nullptr;
};

class NoCallback : public MACBAR::IMacBarServerCallback {
public:
    kerr_t onMacBarServerWakeup(MACBAR::MacBarServer&) override {
        ++wakeups;
        return 0;
    }
    int wakeups = 0;
};

}  // namespace macbartest

#endif
