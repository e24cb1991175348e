// An SCP client on the loopback interface, for the end-to-end test against
// scp_loopback_host: one device connection that negotiates devinfo, a
// keep-alive of 10000 ms and the host's meter, then reports what reaches its
// models. One thread serves the socket and the 30 ms timer.
//
// Usage: scp_loopback_client <port>. Prints, a line each:
//   negotiated keepalive <ms>     the negotiation ended
//   meter <count> <values...>     a meter line reached the meter reporter
//   value <x> <y> <value> <origin> a parameter value reached the model
// Ends at "quit" or the end of standard input.
#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "SCP/ScpClient.h"
#include "TMS/AbstractThread.h"
#include "TMS/SystemThread.h"
#include "vsock/VComTcpClientSocket.h"
#include "vsock/vsock.h"

namespace {

using Clock = std::chrono::steady_clock;
std::mutex g_print;

// The lock covers both the text and the flush, so a line stays whole whichever thread prints it.
// std::endl flushes, so a test reading through a pipe gets each line at once.
void say(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_print);
    std::cout << line << std::endl;
}

// The only meter address known here is index 0, so the methods that take an index ignore it.
class DeviceMeters : public SCP::ScpMeterReporter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        index = 0;
        // A true compare means a match, the reverse of strcmp. The index is already 0 on a
        // mismatch too, so a caller must go by the status.
        return address.compare(0, "MTR:Host", 1) ? 0 : SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t) override { return address.assignLatin1("MTR:Host"); }
    // std::to_string promotes each byte to int, so levels are printed as numbers and not as
    // characters: the bytes 10, 44 and 255 give "meter 3 10 44 255".
    int32_t reportMeters(uint8_t, const uint8_t* values, uint32_t count, uint32_t) const override {
        std::string line = "meter " + std::to_string(count);
        for (uint32_t i = 0; i < count; ++i) line += " " + std::to_string(values[i]);
        say(line);
        return 0;
    }
};

class DeviceModel : public SCP::ScpParameter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        index = 0;
        return address.compare(0, "TEST:Level", 1) ? 0 : SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t) override { return address.assignLatin1("TEST:Level"); }
    // Describes five x positions in a single y row, whatever the index, since the model has one
    // address.
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t) override {
        attrib.xnum = 5;
        attrib.ynum = 1;
        return 0;
    }
    // Nothing is stored: the printed line is the whole effect, and 0 accepts every value. The
    // origin goes through std::to_string so that it appears as a number.
    int32_t setValue(uint8_t origin, uint32_t, uint32_t x, uint32_t y, const KVariant& value) override {
        say("value " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(value.toInt32()) + " " +
            std::to_string(origin));
        return 0;
    }
};

// devinfo, scpmode keepalive 10000, mtrstart of meter 0 every 100 ms.
class DeviceSequence : public SCP::IScpConnectSequence {
public:
    // Must equal the number of cases in getCommand, which answers -1 for an index of 3 or more.
    uint32_t getCommandNum() const override { return 3; }
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t index) const override {
        // Clears the caller's item first, because each case fills only the fields it needs.
        // Without this, a reused item could carry "keepalive" and "10000" from step 1 into the
        // meter step.
        item = SCP::ScpSequenceItem();
        switch (index) {
        case 0:
            item.command = SCP::SCP_SEQ_DEVINFO;
            item.firstText = "productname";
            return 0;
        case 1:
            item.command = SCP::SCP_SEQ_SCPMODE;
            item.firstText = "keepalive";
            item.secondText = "10000";
            return 0;
        case 2:
            item.command = SCP::SCP_SEQ_MTRSTART;
            item.firstNumber = 0;
            item.secondNumber = 100;
            return 0;
        default: return -1;
        }
    }
};

class DeviceObserver : public SCP::IScpSynchronizeObserver {
public:
    // Prints the interval held in the session data, not the 10000 that was asked for, so the line
    // shows what the session ended up with. It prints 0 while the client pointer is unset.
    void onNegotiated(SCP::IScpClient&) override {
        const uint32_t ms = client ? client->core().sessionData().getKeepAliveInterval() : 0;
        say("negotiated keepalive " + std::to_string(ms));
    }
    void onAssociated(SCP::IScpClient&) override {}
    SCP::ScpClient* client = nullptr;
};

// Brings all socket and client work into one thread: wakeup only posts an event, and the handler
// in onEvent then runs the callbacks here.
class ClientThread : public TMS::AbstractThread, public VCOM::IVComWakeupFunction {
public:
    ClientThread() : AbstractThread(8) {}
    ~ClientThread() override { (void)release(); }
    kerr_t wakeup(uint16_t, VCOM::IVCom&) override { return sendEvent(0); }
    // Set and cleared only inside bodies passed to call, so it changes in the same thread that
    // invokes it and needs no lock.
    std::function<void()> onEvent;

    // Runs body in this thread and returns once it has ended. There is a single slot, so calls
    // must not overlap, and a call from the thread itself would wait for itself forever.
    void call(std::function<void()> body) {
        std::atomic<bool> done{false};
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The wrapper refers to body and done on the caller's stack. They stay valid because
            // the caller polls done and cannot leave before it is set.
            run = [&] {
                body();
                done = true;
            };
        }
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, 0x5C0E);
        (void)sendMessageWithWaiting(m);
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

protected:
    // The event number does not matter: a socket wakeup (0) and a tick (1) run the same handler.
    kerr_t onReceiveEvent(unsigned int) override {
        if (onEvent) onEvent();
        return 0;
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage&) override {
        std::function<void()> body;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Swapping empties the slot, so a body runs once, and it runs after the lock is
            // released.
            body.swap(run);
        }
        if (body) body();
        return 0;
    }

private:
    std::mutex mutex;
    std::function<void()> run;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const uint16_t port = (uint16_t)atoi(argv[1]);
    TMS::TMSystem system;
    if (vsock_wrappedSocketInitModule() != 0) return 1;
    DeviceMeters meters;
    DeviceModel model;
    SCP::ScpDeviceReporter device;
    DeviceSequence sequence;
    DeviceObserver observer;
    VCOM::VComTcpClientSocket socket;
    SCP::IScpClient* client = nullptr;
    ClientThread thread;
    if (thread.initialize("scpClient", 0, 0, 20000, 20000, 50, 100, TMS::AbstractMessage::getNullDataMap()) != 0 ||
        thread.start(TMS::AbstractMessage::getNullDataMap()) != 0)
        return 1;
    bool ok = false;
    Clock::time_point nextTimer = Clock::now();
    // Set-up happens in the client thread, the one that later serves the client. Any early return
    // leaves ok false, and main then exits with 1.
    thread.call([&] {
        client = SCP::createScpClient(0);
        if (!client) return;
        // Set before the client starts, because onNegotiated reads this pointer.
        observer.client = static_cast<SCP::ScpClient*>(client);
        if (client->initialize(nullptr, socket, &observer, device, model, meters) != 0) return;
        if (socket.start(5, thread) < 0) return;
        if (client->start(&sequence) != 0) return;
        const VCOM::VComSocketAddress loopback(4, "127.0.0.1");
        const kerr_t r = socket.connect(loopback, loopback, port);
        ok = r >= 0;
        thread.onEvent = [&] {
            (void)socket.runCallback(*client);
            const Clock::time_point now = Clock::now();
            // The next due time counts from now, so late rounds are not made up: a timer due at 30
            // ms but run at 37 ms is next due at 67 ms.
            if (now >= nextTimer) {
                (void)client->onTimer();
                nextTimer = now + std::chrono::milliseconds(30);
            }
        };
    });
    if (!ok) return 1;

    std::atomic<bool> running{true};
    // Without these ticks an idle socket would cause no events, and the client's timer would not
    // run.
    std::thread ticker([&] {
        while (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            (void)thread.sendEvent(1);
        }
    });
    std::string line;
    while (std::getline(std::cin, line))
        if (line == "quit") break;
    // The ticker is joined before the thread is released, so no tick is sent to a released thread.
    running = false;
    ticker.join();
    thread.call([&] {
        // Cleared first, so that a later event cannot reach the stopped socket or the destroyed
        // client.
        thread.onEvent = nullptr;
        (void)socket.stop();
        (void)SCP::destroyScpClient(client);
    });
    (void)thread.release();
    (void)vsock_wrappedSocketEndModule();
    return 0;
}
