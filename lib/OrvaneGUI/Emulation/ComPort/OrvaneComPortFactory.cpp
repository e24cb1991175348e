#include "OrvaneGUI/Emulation/ComPort/OrvaneComPortFactory.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <new>

#include <QMetaObject>
#include <QThread>

#include "OrvaneGUI/Emulation/ComPort/CommPortMacEmu.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// How long a client thread waits for the board's thread to make its port.
constexpr int kMakeWaitMs = 10000;

// A port made on the board's thread for a client that may stop waiting.
struct PendingPort {
    unsigned int number = 0;
    COMM::ICommPort* port = nullptr;
    bool done = false;
    bool abandoned = false;
};

// The clients' requests, handed to the board's thread through this lock
// rather than through the posted call's captures: Qt's event queue orders
// those too, but under a lock of its own that the thread checker does not
// see, so every field a request carries is read under this one.
struct PortRequests {
    std::mutex lock;
    std::condition_variable made;
    std::deque<std::shared_ptr<PendingPort>> waiting;
};

PortRequests& portRequests() {
    static PortRequests requests;
    return requests;
}

// On the board's thread: makes the port of every request still waited for.
void makeRequestedPorts() {
    PortRequests& requests = portRequests();
    std::unique_lock<std::mutex> lock(requests.lock);
    while (!requests.waiting.empty()) {
        const std::shared_ptr<PendingPort> pending = std::move(requests.waiting.front());
        requests.waiting.pop_front();
        if (pending->abandoned) continue;
        const unsigned int number = pending->number;
        lock.unlock();
        COMM::ICommPort* made = new (std::nothrow) COMM::CommPortMacEmu(number);
        lock.lock();
        if (pending->abandoned) {
            lock.unlock();
            delete made;
            lock.lock();
            continue;
        }
        pending->port = made;
        pending->done = true;
        requests.made.notify_all();
    }
}

}  // namespace

COMM::ICommPort* makeCommPort(unsigned int port) {
    if (port != COMM::CommPortMacEmu::RECPLAY_PORT) {
        K_DBGBRK();
        return nullptr;
    }
    OrvaneGUIRecPlayComPort* board = OrvaneGUIRecPlayComPort::getInstance();
    if (QThread::currentThread() == board->thread()) return new (std::nothrow) COMM::CommPortMacEmu(port);
    // The port's hand-overs to the board belong to the board's thread: it is
    // made there, and this client waits for it.
    PortRequests& requests = portRequests();
    std::shared_ptr<PendingPort> pending = std::make_shared<PendingPort>();
    pending->number = port;
    std::unique_lock<std::mutex> lock(requests.lock);
    requests.waiting.push_back(pending);
    lock.unlock();
    (void)QMetaObject::invokeMethod(board, [] { makeRequestedPorts(); }, Qt::QueuedConnection);
    lock.lock();
    if (!requests.made.wait_for(lock, std::chrono::milliseconds(kMakeWaitMs), [&] { return pending->done; })) {
        pending->abandoned = true;
        K_LOG("[E] makeCommPort - the recorder board's thread made no port %u in time\n", port);
        return nullptr;
    }
    return pending->port;
}

}  // namespace ORVANE
