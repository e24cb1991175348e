#include "OrvaneGUI/Emulation/ComPort/OrvaneComPortFactory.h"

#include <chrono>
#include <condition_variable>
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
    std::mutex lock;
    std::condition_variable made;
    COMM::ICommPort* port = nullptr;
    bool done = false;
    bool abandoned = false;
};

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
    std::shared_ptr<PendingPort> pending = std::make_shared<PendingPort>();
    (void)QMetaObject::invokeMethod(
        board,
        [pending, port] {
            COMM::ICommPort* made = new (std::nothrow) COMM::CommPortMacEmu(port);
            std::lock_guard<std::mutex> lock(pending->lock);
            if (pending->abandoned) {
                delete made;
                return;
            }
            pending->port = made;
            pending->done = true;
            pending->made.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock<std::mutex> lock(pending->lock);
    if (!pending->made.wait_for(lock, std::chrono::milliseconds(kMakeWaitMs), [&] { return pending->done; })) {
        pending->abandoned = true;
        K_LOG("[E] makeCommPort - the recorder board's thread made no port %u in time\n", port);
        return nullptr;
    }
    return pending->port;
}

}  // namespace ORVANE
