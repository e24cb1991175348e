/*
 * Carries bytes between client calls and an emulated device through two rings, with one pipe per
 * kind of event to wake a worker thread. Outgoing data goes from send() or sendRaw() through
 * queueForDevice() and the worker's loop() to the comSend signal. Incoming data enters at
 * onComReceive(), moves into the receive ring and is announced to the observer, which fetches it
 * with receive() or receiveRaw(). Sending and reading fail until open() has started the worker.
 * The observer and checker are borrowed pointers and must outlive their use here.
 */
#include "OrvaneGUI/Emulation/ComPort/CommPortMacEmu.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>

#include <QMetaType>

#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort.h"
#include "UI/PLIO/ComPort/u2s_ComHandler.h"
#include "klib/klib_cfg.h"

namespace COMM {

namespace {

// The top bit makes the code negative, which the "< 0" tests on results rely on.
const kerr_t kPortFail = (kerr_t)0x80000000;
// `send` wraps panel payloads for this bridge port.
const unsigned char kPanelBridgePort = 3;

}  // namespace

void CommPortMacEmu::registerVectorType() {
    // The static local makes the registration run once, even when several threads get here
    // together.
    static const int id = qRegisterMetaType<QVector<uint8_t>>("QVector<uint8_t>");
    (void)id;
}

CommPortMacEmu::CommPortMacEmu(unsigned int port) : m_Port(port), m_Start{"CommPortMac", this} {
    registerVectorType();
    // -1 marks a pipe end that is not open; setEvent() and resetEvent() skip it, so a wake-up
    // before open() does nothing.
    for (auto& p : m_Pipes) p[0] = p[1] = -1;
    for (auto& t : m_Triggers) t.store(false);
    memset(m_Staging, 0, sizeof m_Staging);
    (void)m_SendRing.initialize(0, RING_SIZE);
    (void)m_ReceiveRing.initialize(0, RING_SIZE);
    (void)pthread_mutex_init(&m_Mutex, nullptr);
    if (port == RECPLAY_PORT) {
        ORVANE::OrvaneGUIRecPlayComPort* board = ORVANE::OrvaneGUIRecPlayComPort::getInstance();
        // The bytes cross to the board's thread through a locked queue, the
        // board's answers come in under the ring mutex: both hand-overs are
        // ones a race detector sees, which Qt's event queue is not.
        m_ToDevice = new ORVANE::GUIHandOver<QVector<uint8_t>>(
            *board, [board](QVector<uint8_t>& bytes) { board->onGuiReceive(bytes); });
        // The hand-over is also the context object of the connection, so deleting it ends the
        // connection that captured its raw pointer. The direct call runs on the worker, which only
        // posts the bytes.
        connect(this, &CommPortMacEmu::comSend, m_ToDevice.data(),
                [handOver = m_ToDevice.data()](QVector<uint8_t> bytes) { handOver->post(bytes); },
                Qt::DirectConnection);
        connect(board, &ORVANE::OrvaneGUIRecPlayComPort::guiSend, this, &CommPortMacEmu::onComReceive,
                Qt::DirectConnection);
        connect(this, &CommPortMacEmu::setComPortObserver, board, &ORVANE::OrvaneGUIRecPlayComPort::onSetObserver,
                Qt::QueuedConnection);
        board->setComPortObject(this);
    }
    connect(this, &CommPortMacEmu::comWaitReceive, this, &CommPortMacEmu::onComReceive, Qt::QueuedConnection);
    // Retries of bytes that waited for room run on the port's thread; a child,
    // so it moves there with the port.
    m_Retry = new ORVANE::GUIHandOver<QVector<uint8_t>>(*this, [this](QVector<uint8_t>& bytes) { onComReceive(bytes); });
    // From here queued slots of this object run on m_Thread, so it is started only after the
    // connections and the retry hand-over exist.
    moveToThread(&m_Thread);
    m_Thread.start(QThread::InheritPriority);
}

CommPortMacEmu::~CommPortMacEmu() {
    // The port's own thread stops first, so no queued slot or retry runs during the teardown. The
    // mutex goes last, because close() still locks it.
    m_Thread.quit();
    (void)m_Thread.wait();
    // A pass of the worker may still hold the old pointer; close() waits for that pass by joining
    // the thread.
    m_Observer.store(nullptr);
    (void)close();
    // Bytes still queued for the device die with the queue.
    if (m_ToDevice) m_ToDevice->deleteLater();
    (void)pthread_mutex_destroy(&m_Mutex);
}

kerr_t CommPortMacEmu::enterCriticalSection() {
    const int r = pthread_mutex_lock(&m_Mutex);
    if (r == EDEADLK) {
        K_LOG("[E] CommPortMacEmu::enterCriticalSection - mutex is already used!\n");
    } else if (r != 0) {
        K_LOG("[E] CommPortMacEmu::enterCriticalSection - mutex is not initialized!\n");
    }
    return 0;
}

kerr_t CommPortMacEmu::leaveCriticalSection() {
    if (pthread_mutex_unlock(&m_Mutex) != 0)
        K_LOG("[E] CommPortMacEmu::leaveCriticalSection - mutex is not held or not initialized!\n");
    return 0;
}

kerr_t CommPortMacEmu::setEvent(int fd) {
    const unsigned char b = 1;
    // A full pipe already holds a wake-up.
    if (fd >= 0) (void)!write(fd, &b, 1);
    return 0;
}

// One byte is taken per call, so further wake-ups stay in the pipe and poll() returns again at
// once. The read end does not block when the pipe is empty.
kerr_t CommPortMacEmu::resetEvent(int fd) {
    unsigned char b = 0;
    if (fd >= 0) (void)!read(fd, &b, 1);
    return 0;
}

// The lock keeps the descriptor from being closed and reused between its lookup and the write.
// Code that already holds the mutex calls setEvent() directly, since this would lock it a second
// time.
void CommPortMacEmu::wake(Pipe pipe) {
    (void)enterCriticalSection();
    (void)setEvent(m_Pipes[pipe][1]);
    (void)leaveCriticalSection();
}

kerr_t CommPortMacEmu::setObserver(ICommPortObserver& observer) {
    m_Observer.store(&observer);
    emit setComPortObserver();
    return 0;
}

// Both parameters are ignored: the port number is the one given to the constructor, and there is
// no line speed to set.
kerr_t CommPortMacEmu::open(unsigned int, unsigned int) {
    if (m_HasWorker.load()) return kPortFail;
    int made[PIPE_COUNT][2];
    bool ok = true;
    // The send-event pipe first, as the worker wakes on it most.
    const Pipe order[PIPE_COUNT] = {PIPE_SEND, PIPE_RECEIVE, PIPE_TRIGGER, PIPE_QUIT};
    for (auto& p : made) p[0] = p[1] = -1;
    for (Pipe p : order) {
        if (ok && pipe2(made[p], O_NONBLOCK | O_CLOEXEC) != 0) ok = false;
    }
    (void)enterCriticalSection();
    // The ends are stored even after a failure, so that close() can release the pipes that were
    // made before it.
    memcpy(m_Pipes, made, sizeof m_Pipes);
    // Bytes the device sent before the port was open (its start-up notice)
    // are told to the observer as soon as the worker runs.
    if (ok && m_ReceiveRing.count() > 0) (void)setEvent(m_Pipes[PIPE_RECEIVE][1]);
    (void)leaveCriticalSection();
    if (!ok) {
        K_LOG("[E] CommPortMacEmu::open - pipe open error.\n");
        (void)close();
        return kPortFail;
    }
    if (pthread_create(&m_Worker, nullptr, &CommPortMacEmu::threadEntry, &m_Start) != 0) {
        K_LOG("[E] CommPortMac::open - cannot create thread'!\n");
        m_Worker = 0;
        (void)close();
        return kPortFail;
    }
    m_HasWorker.store(true);
    return 0;
}

// The start record is a member of the port, so it stays valid for as long as the worker runs.
// Linux accepts thread names of up to 15 characters.
void* CommPortMacEmu::threadEntry(void* start) {
    ThreadStart* s = static_cast<ThreadStart*>(start);
    (void)pthread_setname_np(pthread_self(), s->name);
    s->owner->loop();
    return nullptr;
}

// Waits for the worker, so it must not be called from an observer callback, which runs on that
// very thread. The rings keep their contents; received bytes left over are announced by the next
// open().
kerr_t CommPortMacEmu::close() {
    if (m_HasWorker.load()) {
        (void)setEvent(m_Pipes[PIPE_QUIT][1]);
        (void)pthread_join(m_Worker, nullptr);
        m_Worker = 0;
        m_HasWorker.store(false);
    }
    closePipes();
    return 0;
}

void CommPortMacEmu::closePipes() {
    int old[PIPE_COUNT][2];
    (void)enterCriticalSection();
    // The ends are swapped for -1 under the mutex and closed after it, so a writer holding the
    // lock sees either a live descriptor or -1.
    memcpy(old, m_Pipes, sizeof old);
    for (auto& p : m_Pipes) p[0] = p[1] = -1;
    (void)leaveCriticalSection();
    for (auto& p : old) {
        for (int fd : p) {
            if (fd >= 0) (void)::close(fd);
        }
    }
}

bool CommPortMacEmu::isOpened() const { return m_HasWorker.load(); }

void CommPortMacEmu::loop() {
    for (;;) {
        struct pollfd fds[PIPE_COUNT];
        for (int p = 0; p < PIPE_COUNT; ++p) {
            fds[p].fd = m_Pipes[p][0];  // fixed while the worker runs
            fds[p].events = POLLIN;
            // Cleared so that a poll() that fails, for example through a signal, leaves no branch
            // to take and the loop just polls again.
            fds[p].revents = 0;
        }
        if (poll(fds, PIPE_COUNT, -1) < 0 && errno != EINTR) K_LOG("[E] CommPortMacEmu::loop - select error!\n");
        // Quitting comes first: sends and triggers pending in the same pass are not handled.
        if (fds[PIPE_QUIT].revents & POLLIN) {
            (void)resetEvent(fds[PIPE_QUIT].fd);
            return;
        }
        ICommPortObserver* observer = m_Observer.load();
        // In each branch the wake-up is consumed before the work, so an event arriving during the
        // callback leaves a new byte and another pass.
        if (fds[PIPE_RECEIVE].revents & POLLIN) {
            (void)resetEvent(fds[PIPE_RECEIVE].fd);
            if (observer) (void)observer->onCommPortReceived(m_Port);
        }
        if (fds[PIPE_SEND].revents & POLLIN) {
            (void)resetEvent(fds[PIPE_SEND].fd);
            if (sendQueuedMessage()) {
                wake(PIPE_SEND);
            } else if (observer) {
                (void)observer->onCommPortSent(m_Port);
            }
        }
        if (fds[PIPE_TRIGGER].revents & POLLIN) {
            (void)resetEvent(fds[PIPE_TRIGGER].fd);
            if (observer) {
                for (unsigned int i = 0; i < TRIGGER_COUNT; ++i) {
                    // Testing and clearing in one step merges repeats: a trigger raised twice
                    // before this pass gives one call, while one raised during the callback is
                    // kept for the next pass.
                    if (m_Triggers[i].exchange(false)) (void)observer->onCommPortTriggered(m_Port, i);
                }
            }
        }
    }
}

bool CommPortMacEmu::sendQueuedMessage() {
    QVector<uint8_t> bytes;
    bool left = false;
    (void)enterCriticalSection();
    const uint32_t n = m_SendRing.count();
    if (n) {
        bytes.resize((int)n);
        (void)m_SendRing.popBlock(bytes.data(), n);
    }
    left = m_SendRing.count() != 0;
    (void)leaveCriticalSection();
    // Emitted after unlocking, so that a directly connected slot may call back into the port.
    // Frame borders are not kept: queued frames of 20 and 30 bytes leave as one vector of 50.
    if (!bytes.isEmpty()) emit comSend(bytes);
    return left;
}

kerr_t CommPortMacEmu::queueForDevice(const unsigned char* bytes, unsigned int n) {
    (void)enterCriticalSection();
    // All or nothing: with 10 bytes free, a frame of 11 is refused and no part of it queued.
    // Subtracting, instead of adding n to the count, cannot overflow.
    const bool fits = n <= m_SendRing.capacity() - m_SendRing.count();
    if (fits) {
        (void)m_SendRing.pushBlock(bytes, n);
        (void)setEvent(m_Pipes[PIPE_SEND][1]);
    }
    (void)leaveCriticalSection();
    return fits ? 0 : kPortFail;
}

kerr_t CommPortMacEmu::sendRaw(const unsigned char* data, unsigned int length, unsigned int& sent) {
    sent = 0;
    if (length == 0 || !data || !isOpened()) return kPortFail;
    if (queueForDevice(data, length) < 0) return kPortFail;
    sent = length;
    return 0;
}

kerr_t CommPortMacEmu::send(const unsigned char* data, unsigned int length, unsigned int& sent) {
    sent = 0;
    if (length == 0 || !data || !isOpened()) return kPortFail;
    // The frame must fit the work buffer with its overhead; this limit also keeps the cast to
    // unsigned short below lossless.
    if (length > SEND_WORK_SIZE - u2s_ComHandler::U2S_OVERHEAD) return kPortFail;
    unsigned char frame[SEND_WORK_SIZE];
    unsigned short framed = 0;
    if (u2s_ComHandler().exchangePacketToU2S(data, (unsigned short)length, frame, sizeof frame, &framed,
                                             kPanelBridgePort) < 0)
        return kPortFail;
    if (ICommPortPacketChecker* checker = m_Checker.load()) {
        char label[] = "[TX] ";
        (void)checker->displayPacket(data, length, m_Display.load(), false, label);
    }
    if (queueForDevice(frame, framed) < 0) return kPortFail;
    // Reports the payload length, not the longer framed length that went into the ring.
    sent = length;
    return 0;
}

bool CommPortMacEmu::moveWaiting() {
    bool moved = false;
    while (!m_Waiting.empty()) {
        const QVector<uint8_t>& next = m_Waiting.front();
        const uint32_t n = (uint32_t)next.size();
        // Stops at the first vector that does not fit, even if a later one would, to keep the
        // order. With 100 bytes free and 60, 70 and 10 waiting, only the 60 move.
        if (n > m_ReceiveRing.capacity() - m_ReceiveRing.count()) break;
        if (n) (void)m_ReceiveRing.pushBlock(next.constData(), n);
        m_Waiting.pop_front();
        moved = true;
    }
    return moved;
}

void CommPortMacEmu::onComReceive(QVector<uint8_t> rcvData) {
    (void)enterCriticalSection();
    // Behind anything still waiting, so that nothing overtakes it.
    if (!rcvData.isEmpty()) m_Waiting.push_back(rcvData);
    // An empty vector, as kickWaiting() posts, adds nothing and only retries the move.
    if (moveWaiting()) (void)setEvent(m_Pipes[PIPE_RECEIVE][1]);
    (void)leaveCriticalSection();
}

// Call it without the mutex, which it takes itself. The move is posted, not done here, so the
// reader does not do that work.
void CommPortMacEmu::kickWaiting(bool madeRoom) {
    if (!madeRoom) return;
    (void)enterCriticalSection();
    const bool waiting = !m_Waiting.empty();
    (void)leaveCriticalSection();
    if (waiting) m_Retry->post(QVector<uint8_t>());
}

kerr_t CommPortMacEmu::receiveRaw(unsigned char* buffer, unsigned int room, unsigned int& received) {
    received = 0;
    if (room == 0 || !buffer || !isOpened()) return kPortFail;
    (void)enterCriticalSection();
    received = m_ReceiveRing.popBlock(buffer, room);
    (void)leaveCriticalSection();
    kickWaiting(received != 0);
    return 0;
}

// The staging buffer and the packet reader are used outside the mutex, so only one thread at a
// time may call this. Finding no new bytes counts as success with received at 0.
kerr_t CommPortMacEmu::receive(unsigned char* buffer, unsigned int room, unsigned int& received) {
    received = 0;
    if (room == 0 || !buffer || !isOpened()) return kPortFail;
    memset(m_Staging, 0, sizeof m_Staging);
    (void)enterCriticalSection();
    // One call takes at most STAGING_SIZE bytes, so a fuller ring needs further calls.
    const uint32_t moved = m_ReceiveRing.popBlock(m_Staging, STAGING_SIZE);
    (void)leaveCriticalSection();
    kickWaiting(moved != 0);
    if (moved == 0) return 0;
    // Bytes that find the scan queue full are lost, as on a line.
    (void)m_Reader.append(m_Staging, moved);
    received = m_Reader.deliver(buffer, room, m_Checker.load(), m_Display.load());
    return 0;
}

kerr_t CommPortMacEmu::userTrigger(unsigned int trigger) {
    if (trigger >= TRIGGER_COUNT) return kPortFail;
    // The flag is set before the wake-up, so the worker finds it when it runs.
    m_Triggers[trigger].store(true);
    wake(PIPE_TRIGGER);
    return 0;
}

kerr_t CommPortMacEmu::displayPacket(bool on) {
    m_Display.store(on);
    return 0;
}

kerr_t CommPortMacEmu::setPacketChecker(ICommPortPacketChecker* checker) {
    m_Checker.store(checker);
    return 0;
}

}  // namespace COMM
