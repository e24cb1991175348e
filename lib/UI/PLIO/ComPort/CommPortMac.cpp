/*
 * Moves U2S frames between callers and a serial line, with one poll loop that waits on the device
 * and on three wake-up pipes. Outgoing data is framed, put into a ring under the transmit mutex
 * and announced by a byte in a pipe; the loop then takes it out in blocks and writes it. For
 * arriving data the loop only tells the observer, whose receive call reads the device, fills the
 * byte queue and runs the frame scan. The scan state outlives a call, so a frame may arrive in
 * pieces. Closing joins the loop's thread before the descriptors are released.
 */
#include "UI/PLIO/ComPort/CommPortMac.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <mutex>
#include <new>

#include "UI/PLIO/ComPort/u2s_ComHandler.h"
#include "klib/klib_cfg.h"
#include "klib/klib_heap.h"

namespace COMM {

namespace {

enum : unsigned int { kCommPortDeviceSlots = 16, kCommPortDevicePathMax = 256 };

std::mutex g_CommPortDeviceGuard;
// Zeroed at program start, and an empty first byte means that no path is set for that number.
char g_CommPortDevices[kCommPortDeviceSlots][kCommPortDevicePathMax];

// Matches the rate exactly: 9600 gives B9600, while 14400 is not in the table, so the result is
// false and speed keeps its old value.
bool commPortSpeed(unsigned int baudRate, speed_t& speed) {
    static const struct {
        unsigned int rate;
        speed_t speed;
    } kCommPortSpeeds[] = {{110, B110},       {300, B300},       {1200, B1200},     {2400, B2400},
                           {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
                           {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800},
                           {921600, B921600}};
    for (const auto& entry : kCommPortSpeeds) {
        if (entry.rate != baudRate) continue;
        speed = entry.speed;
        return true;
    }
    return false;
}

const kerr_t kCommPortFail = (kerr_t)0x80000000;

}  // namespace

kerr_t setCommPortDevice(unsigned int port, const char* path) {
    if (port >= kCommPortDeviceSlots) return kCommPortFail;
    const size_t length = path ? strlen(path) : 0;
    if (length >= kCommPortDevicePathMax) return kCommPortFail;
    std::lock_guard<std::mutex> lock(g_CommPortDeviceGuard);
    // Clearing the whole slot removes a longer earlier path and also supplies the terminator,
    // since at most 255 bytes are copied.
    memset(g_CommPortDevices[port], 0, kCommPortDevicePathMax);
    if (length > 0) memcpy(g_CommPortDevices[port], path, length);
    return 0;
}

kerr_t getCommPortDevice(unsigned int port, char* out, unsigned int size) {
    if (!out || size == 0) return kCommPortFail;
    std::lock_guard<std::mutex> lock(g_CommPortDeviceGuard);
    // A number above 15 is no error here: the range test comes first, so the table is not touched
    // and the default path is used.
    const char* path = port < kCommPortDeviceSlots && g_CommPortDevices[port][0] != 0 ? g_CommPortDevices[port]
                                                                                        : COMMPORT_DEFAULT_DEVICE;
    const size_t length = strlen(path);
    // The terminator is copied as well, so a path of 10 characters needs a size of at least 11.
    if (length >= size) return kCommPortFail;
    memcpy(out, path, length + 1);
    return 0;
}

ICommPort* makeCommPort(unsigned int port) { return new (std::nothrow) CommPortMac(port); }

CommPortMac::CommPortMac(unsigned int port) : m_Port(port), m_Thread(), m_Start{"CommPortMac", this} {
    // -1 marks an end that is not open; wakePipe and closePipes both skip it.
    for (auto& pipe : m_Pipes) pipe[0] = pipe[1] = -1;
    memset(&m_SavedSettings, 0, sizeof m_SavedSettings);
    for (auto& trigger : m_Triggers) trigger.store(false);
    (void)pthread_mutexattr_init(&m_TxMutexAttr);
    // Error checking, so that a relock or a foreign unlock is reported.
    (void)pthread_mutexattr_settype(&m_TxMutexAttr, PTHREAD_MUTEX_ERRORCHECK);
    (void)pthread_mutex_init(&m_TxMutex, &m_TxMutexAttr);
    if (KLIB::IHeapManager* heap = KLIB::GetHeapManager(0)) {
        m_TxQueue = (unsigned char*)heap->allocateMemory(TX_QUEUE_SIZE, false, "CommPortMac");
        // Without the memory the capacity stays 0, so queueBytes refuses every send before it
        // would reach the modulo by the capacity.
        if (m_TxQueue) m_TxCapacity = TX_QUEUE_SIZE;
    }
    m_RxQueue = new (std::nothrow) CQueBuf(0, 0);
    resetScan();
}

CommPortMac::~CommPortMac() {
    // Cleared before the reader is joined, so that it starts no further observer calls while close
    // waits for it.
    m_Observer.store(nullptr);
    (void)close();
    // The reader has ended: nothing uses the queues any more.
    delete m_RxQueue;
    m_RxQueue = nullptr;
    (void)pthread_mutex_destroy(&m_TxMutex);
    (void)pthread_mutexattr_destroy(&m_TxMutexAttr);
    if (m_TxQueue) {
        if (KLIB::IHeapManager* heap = KLIB::GetHeapManager(0)) (void)heap->freeMemory(m_TxQueue, false);
        m_TxQueue = nullptr;
    }
}

// Only the address is kept: the observer must stay alive until it is replaced or the port has been
// destroyed.
kerr_t CommPortMac::setObserver(ICommPortObserver& observer) {
    m_Observer.store(&observer);
    return 0;
}

kerr_t CommPortMac::setAttribute(int fd, unsigned int baudRate) {
    speed_t speed = B0;
    // An unlisted rate leaves fd as it is and still returns 0; open has already refused such rates
    // before it calls this.
    if (!commPortSpeed(baudRate, speed)) return 0;
    struct termios settings;
    memset(&settings, 0, sizeof settings);
    settings.c_iflag = IGNBRK | IGNPAR;
    settings.c_oflag = 0;
    // Eight data bits, no parity and one stop bit, with the modem control lines ignored. Together
    // with the zero output and local flags the bytes pass unchanged, without echo or line editing.
    settings.c_cflag = CS8 | CREAD | CLOCAL;
    settings.c_lflag = 0;
    // With both values 0 a read returns at once with what has arrived, even if that is nothing, so
    // reading does not hold up the reader thread.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    (void)cfsetispeed(&settings, speed);
    (void)cfsetospeed(&settings, speed);
    (void)tcflush(fd, TCIFLUSH);
    (void)tcsetattr(fd, TCSANOW, &settings);
    return 0;
}

// The port argument is not used; the device follows from the number given to the constructor.
// Fails while a reader thread exists, so an open port must be closed before it can be opened
// again.
kerr_t CommPortMac::open(unsigned int, unsigned int baudRate) {
    if (m_HasThread.load()) return kCommPortFail;
    speed_t speed = B0;
    if (!commPortSpeed(baudRate, speed)) return kCommPortFail;

    char path[kCommPortDevicePathMax];
    if (getCommPortDevice(m_Port, path, sizeof path) != 0) path[0] = 0;
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The settings are saved before setAttribute changes them, because close writes them back to
    // the device.
    if (fd < 0 || tcgetattr(fd, &m_SavedSettings) != 0) {
        if (fd >= 0) (void)::close(fd);
        K_LOG("[E] CommPortMac::open - serial open error.\n");
        return kCommPortFail;
    }
    (void)setAttribute(fd, baudRate);
    m_Device.store(fd);
    // A plain int is enough for the reader's copy: it is set before the thread is created and
    // changed again only after the join.
    m_LoopDevice = fd;
    m_DeviceFailed = false;
    resetScan();

    for (auto& pipe : m_Pipes) {
        // Non-blocking ends: a wake-up never blocks its writer, and the
        // reader empties a pipe in one go.
        if (pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            // Marks the failed pair as not open, so that close releases just the pairs made before
            // it.
            pipe[0] = pipe[1] = -1;
            K_LOG("[E] CommPortMac::open - pipe open error.\n");
            (void)close();
            return kCommPortFail;
        }
    }
    if (pthread_create(&m_Thread, nullptr, &CommPortMac::threadEntry, &m_Start) != 0) {
        K_LOG("[E] CommPortMac::open - cannot create thread'!\n");
        (void)close();
        return kCommPortFail;
    }
    m_HasThread.store(true);
    return 0;
}

// Also cleans up after an open that failed halfway: without a thread the join is skipped and only
// the device and pipes are released. Since it waits for the reader to end, it belongs on another
// thread than the reader.
kerr_t CommPortMac::close() {
    if (m_HasThread.load()) {
        wakePipe(m_Pipes[PIPE_QUIT][1]);
        (void)pthread_join(m_Thread, nullptr);
        m_HasThread.store(false);
    }
    // The exchange lets just one caller see the descriptor; a repeated close gets -1 and skips the
    // release.
    const int fd = m_Device.exchange(-1);
    if (fd >= 0) {
        (void)tcflush(fd, TCIOFLUSH);
        (void)tcsetattr(fd, TCSANOW, &m_SavedSettings);
        (void)::close(fd);
        closePipes();
    }
    m_LoopDevice = -1;
    return 0;
}

bool CommPortMac::isOpened() const { return m_HasThread.load(); }

void CommPortMac::closePipes() {
    for (auto& pipe : m_Pipes) {
        for (int& end : pipe) {
            if (end >= 0) (void)::close(end);
            end = -1;
        }
    }
}

// One byte is enough to make poll return. A full pipe refuses the write, which does no harm, as
// the bytes already in it wake the reader anyway.
void CommPortMac::wakePipe(int fd) {
    if (fd < 0) return;
    const unsigned char byte = 0;
    ssize_t put;
    do {
        put = write(fd, &byte, 1);
    } while (put < 0 && errno == EINTR);
}

void CommPortMac::wakeReaderAfterForeignRead() {
    // The reader stopped watching the device until this read: a wake-up
    // without a trigger flag lets it watch again.
    if (m_HasThread.load() && !pthread_equal(pthread_self(), m_Thread)) wakePipe(m_Pipes[PIPE_TRIGGER][1]);
}

// Ends when the non-blocking read finds the pipe empty, so many wake-ups collapse into one pass of
// the loop.
void CommPortMac::drainPipe(int fd) {
    unsigned char bytes[64];
    while (read(fd, bytes, sizeof bytes) > 0) {
    }
}

// The start record is a member of the port, so it remains valid for as long as the thread runs.
void* CommPortMac::threadEntry(void* start) {
    ThreadStart* record = static_cast<ThreadStart*>(start);
    (void)pthread_setname_np(pthread_self(), record->name);
    (void)record->owner->loop();
    return nullptr;
}

kerr_t CommPortMac::loop() {
    if (m_LoopDevice < 0) return kCommPortFail;
    bool waitFailed = false;
    bool deviceStopped = false;
    // The observer left the device unread (it waits for a trigger of its
    // own): polled again after the next wake-up through a pipe.
    bool deviceIdle = false;
    for (;;) {
        struct pollfd fds[4];
        nfds_t count = 0;
        // The positions are noted while the array is filled. The device comes last because it is
        // left out on some passes, and deviceAt stays -1 then.
        const int quitAt = (int)count;
        fds[count++] = {m_Pipes[PIPE_QUIT][0], POLLIN, 0};
        const int sendAt = (int)count;
        fds[count++] = {m_Pipes[PIPE_SEND][0], POLLIN, 0};
        const int triggerAt = (int)count;
        fds[count++] = {m_Pipes[PIPE_TRIGGER][0], POLLIN, 0};
        int deviceAt = -1;
        if (!deviceStopped && !deviceIdle) {
            deviceAt = (int)count;
            fds[count++] = {m_LoopDevice, POLLIN, 0};
        }
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR) continue;
            // Logged once per run of failures: the wait is retried at once.
            if (!waitFailed) K_LOG("[E] CommPortMac::loop - select error!\n");
            waitFailed = true;
            continue;
        }
        waitFailed = false;
        // Looked at before the other entries, so a pass that sees the quit byte sends nothing more
        // and makes no observer call.
        if (fds[quitAt].revents != 0) {
            drainPipe(fds[quitAt].fd);
            break;
        }
        if (deviceAt >= 0 && fds[deviceAt].revents != 0) {
            if ((fds[deviceAt].revents & POLLIN) != 0) {
                const unsigned int reads = m_ReadCount;
                if (ICommPortObserver* observer = m_Observer.load()) (void)observer->onCommPortReceived(m_Port);
                // An unchanged count means nobody has started a read since the call. The data
                // would then make poll return again at once, so the device is left out until a
                // pipe wakes the loop.
                deviceIdle = reads == m_ReadCount;
            }
            // A hung-up or failing device would wake every wait: stop
            // polling it instead of spinning and logging each pass.
            if ((fds[deviceAt].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 || m_DeviceFailed) {
                deviceStopped = true;
                K_LOG("[E] CommPortMac::loop - device hung up, no longer read.\n");
            }
        }
        // Comes after the device step, so a wake-up seen in the same pass overrides the idle mark
        // just set.
        if (fds[sendAt].revents != 0 || fds[triggerAt].revents != 0) deviceIdle = false;
        if (fds[sendAt].revents != 0) {
            // Emptied before the queue is looked at: bytes queued later bring a new wake-up and
            // are not missed.
            drainPipe(fds[sendAt].fd);
            if (sendQueuedMessage()) {
                // The port wakes itself for the rest instead of looping here, which gives quit,
                // device and triggers a turn between two blocks.
                wakePipe(m_Pipes[PIPE_SEND][1]);
            } else if (ICommPortObserver* observer = m_Observer.load()) {
                (void)observer->onCommPortSent(m_Port);
            }
        }
        if (fds[triggerAt].revents != 0) {
            drainPipe(fds[triggerAt].fd);
            if (ICommPortObserver* observer = m_Observer.load()) {
                for (unsigned int n = 0; n < TRIGGER_COUNT; ++n)
                    if (m_Triggers[n].exchange(false)) (void)observer->onCommPortTriggered(m_Port, n);
            }
        }
    }
    return 0;
}

// The flag is set before the wake-up, and the reader empties the pipe before it takes the flags,
// so a trigger is not lost between the two. Calls with the same number that come before the reader
// runs merge into one callback.
kerr_t CommPortMac::userTrigger(unsigned int trigger) {
    if (trigger >= TRIGGER_COUNT) return kCommPortFail;
    m_Triggers[trigger].store(true);
    wakePipe(m_Pipes[PIPE_TRIGGER][1]);
    return 0;
}

kerr_t CommPortMac::displayPacket(bool on) {
    m_Display.store(on);
    return 0;
}

// Null turns the packet display off. The checker is not owned, and each user loads the pointer
// once, so its test and its call see the same object.
kerr_t CommPortMac::setPacketChecker(ICommPortPacketChecker* checker) {
    m_Checker.store(checker);
    return 0;
}

// Lock errors are only logged; the result is 0 in every case.
kerr_t CommPortMac::enterCriticalSection() {
    const int r = pthread_mutex_lock(&m_TxMutex);
    if (r == EDEADLK) K_LOG("[E] CommPortMac::enterCriticalSection - mutex is already used!\n");
    if (r == EINVAL) K_LOG("[E] CommPortMac::enterCriticalSection - mutex is not initialized!\n");
    return 0;
}

kerr_t CommPortMac::leaveCriticalSection() {
    const int r = pthread_mutex_unlock(&m_TxMutex);
    if (r == EINVAL) K_LOG("[E] CommPortMac::enterCriticalSection - mutex is not initialized!\n");
    if (r == EPERM) K_LOG("[E] CommPortMac::enterCriticalSection - mutex is not used!\n");
    return 0;
}

bool CommPortMac::queueBytes(const unsigned char* data, unsigned int length) {
    // The count never exceeds the capacity, so the subtraction cannot wrap. With 1000 of 1024
    // bytes used, a frame of 30 is refused whole, because half a frame on the line would be
    // useless.
    if (m_TxCapacity - m_TxCount < length) return false;
    for (unsigned int i = 0; i < length; ++i) {
        m_TxQueue[m_TxWrite] = data[i];
        m_TxWrite = (m_TxWrite + 1) % m_TxCapacity;
    }
    m_TxCount += length;
    return true;
}

// Success means that the frame is queued, not that it has left the device. The value in sent is
// the payload length without the framing; when the first check fails, sent is not written.
kerr_t CommPortMac::send(const unsigned char* data, unsigned int length, unsigned int& sent) {
    if (length == 0 || !data || m_Device.load() < 0) return kCommPortFail;
    unsigned char frame[FRAME_BUFFER_SIZE];
    unsigned short frameLength = 0;
    bool queued = false;
    (void)enterCriticalSection();
    if (length <= 0xFFFF && u2s_ComHandler().exchangePacketToU2S(data, (unsigned short)length, frame, sizeof frame,
                                                                  &frameLength, 3) == 0) {
        if (ICommPortPacketChecker* checker = m_Checker.load()) {
            // A local array, because displayPacket takes its label as a pointer to non-const char.
            char label[] = "[TX] ";
            (void)checker->displayPacket(data, length, m_Display.load(), false, label);
        }
        queued = queueBytes(frame, frameLength);
    }
    (void)leaveCriticalSection();
    if (!queued) {
        sent = 0;
        return kCommPortFail;
    }
    // Done after the mutex is released, so that the woken reader does not run straight into a held
    // lock.
    wakePipe(m_Pipes[PIPE_SEND][1]);
    sent = length;
    return 0;
}

kerr_t CommPortMac::sendRaw(const unsigned char* data, unsigned int length, unsigned int& sent) {
    if (length == 0 || !data || m_Device.load() < 0) return kCommPortFail;
    (void)enterCriticalSection();
    // Shares the ring and the mutex with send, so raw bytes never land inside a queued frame.
    const bool queued = queueBytes(data, length);
    (void)leaveCriticalSection();
    if (!queued) {
        sent = 0;
        return kCommPortFail;
    }
    wakePipe(m_Pipes[PIPE_SEND][1]);
    sent = length;
    return 0;
}

// The mutex is held to empty the ring into m_TxBlock and again to look for more, but not during
// the write, so senders need not wait for a slow line. m_TxBlock needs no lock, as only the reader
// thread uses it.
bool CommPortMac::sendQueuedMessage() {
    (void)enterCriticalSection();
    unsigned int n = 0;
    while (n < TX_BLOCK_SIZE && m_TxCount > 0) {
        m_TxBlock[n++] = m_TxQueue[m_TxRead];
        m_TxRead = (m_TxRead + 1) % m_TxCapacity;
        --m_TxCount;
    }
    (void)leaveCriticalSection();
    unsigned int done = 0;
    // The device may accept just part of a block: if 300 of 1000 bytes go out, the next write
    // starts at offset 300 with 700 left.
    while (done < n) {
        const ssize_t put = write(m_LoopDevice, m_TxBlock + done, n - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            K_LOG("[E] CommPortMac::sendQueuedMessage - unexpected error (errno = %d)!\n", errno);
            break;
        }
        done += (unsigned int)put;
    }
    (void)enterCriticalSection();
    const bool more = m_TxCount > 0;
    (void)leaveCriticalSection();
    return more;
}

kerr_t CommPortMac::receiveRaw(unsigned char* buffer, unsigned int room, unsigned int& received) {
    const int fd = m_Device.load();
    if (room == 0 || !buffer || fd < 0) return kCommPortFail;
    // Counted before the read and whatever its outcome, since the loop compares this number to
    // learn whether the observer took up the data.
    ++m_ReadCount;
    const ssize_t got = read(fd, buffer, room);
    wakeReaderAfterForeignRead();
    if (got < 0) {
        received = 0;
        if (errno == EAGAIN) {
            K_LOG("[E] CommPortMac::loop - socket is not nonblocking!\n");
        } else if (errno != EINTR) {
            K_LOG("[E] CommPortMac::loop - unexpected error!\n");
            // Makes the loop stop polling the device; an interrupted or empty read does not set
            // it, as a later read may still succeed.
            m_DeviceFailed = true;
        }
        return kCommPortFail;
    }
    received = (unsigned int)got;
    return 0;
}

kerr_t CommPortMac::receive(unsigned char* buffer, unsigned int room, unsigned int& received) {
    const int fd = m_Device.load();
    if (room == 0 || !buffer || fd < 0) return kCommPortFail;
    // The unfinished frame left in the scan buffer (under 512 bytes) joins
    // what is read now: reading that much less keeps every payload of this
    // pass inside the caller's room.
    unsigned int readMax = room > 2 * SCAN_BUFFER_SIZE ? room - SCAN_BUFFER_SIZE : room;
    // The queue takes a chunk whole or not at all, so no more is read than it has room for. If it
    // is full, the read is skipped and the scan works on what is already queued.
    if (m_RxQueue && readMax > (unsigned int)m_RxQueue->room()) readMax = (unsigned int)m_RxQueue->room();
    ++m_ReadCount;
    ssize_t got = 0;
    if (readMax > 0) got = read(fd, buffer, readMax);
    wakeReaderAfterForeignRead();
    if (got < 0) {
        received = 0;
        if (errno == EAGAIN) {
            K_LOG("[E] CommPortMac::receive - socket is not nonblocking!\n");
        } else if (errno != EINTR) {
            K_LOG("[E] CommPortMac::receive - unexpected error!\n");
            m_DeviceFailed = true;
        }
        return kCommPortFail;
    }
    // The same buffer serves as input and output. This works because receiveBytes copies all the
    // raw bytes into the queue before the first payload is written back.
    return receiveBytes(buffer, (unsigned int)got, buffer, room, received);
}

kerr_t CommPortMac::receiveBytes(const unsigned char* bytes, unsigned int n, unsigned char* buf, unsigned int size,
                                 unsigned int& got) {
    if (m_RxQueue && bytes && n > 0) (void)m_RxQueue->Que(bytes, (int)n);
    return plioPacketManage(buf, size, got);
}

// Runs the scan until the queue is empty and appends the payloads to buf one after another, with
// nothing between them to show where a frame ended.
kerr_t CommPortMac::plioPacketManage(unsigned char* buf, unsigned int size, unsigned int& got) {
    got = 0;
    if (!m_RxQueue) return 0;
    for (;;) {
        unsigned char port = 0;
        if (checkU2SPacket(&port) != 0) {
            // A bad or oversized frame ends only itself: the frames behind
            // it in the queue are delivered now, not at the next read.
            if (m_RxQueue->GetQueCount() == 0) break;
            continue;
        }
        (void)getU2SPayload(m_Payload, &m_PayloadLength);
        if (port != 0) {
            // A payload that does not fit is cut: with a size of 100 and 90 bytes used, a payload
            // of 20 gives 10. Later frames are still taken from the queue and shown to the
            // checker.
            const unsigned int room = size - got;
            const unsigned int n = m_PayloadLength < room ? m_PayloadLength : room;
            if (buf && n > 0) memcpy(buf + got, m_Payload, n);
            got += n;
            if (ICommPortPacketChecker* checker = m_Checker.load()) {
                char label[] = "[RX] ";
                (void)checker->displayPacket(m_Payload, m_PayloadLength, m_Display.load(), false, label);
            }
        } else {
            // Frames with port byte 0 are printed and not delivered, so they do not add to got.
            printf("P-U2S Command.[");
            for (unsigned int i = 0; i < m_PayloadLength; ++i) printf("  0x%02x", m_Payload[i]);
            printf("]\n");
            fflush(stdout);
        }
    }
    return 0;
}

// Leaves m_Scan and the m_Found fields alone, because getU2SPayload reads them after the scan has
// been reset. 0xFFFF means no header yet; it cannot be a real position in a buffer of 512 bytes.
void CommPortMac::resetScan() {
    m_Phase = SCAN_SEEKING;
    m_Sum = 0;
    m_ScanAt = 0;
    m_EndAt = 0;
    m_HeaderAt = 0xFFFF;
}

kerr_t CommPortMac::checkU2SPacket(unsigned char* port) {
    if (!m_RxQueue) return kCommPortFail;
    for (;;) {
        unsigned char byte = 0;
        // An empty queue returns without a reset, so the next call goes on inside the same frame.
        // The code equals that of a bad frame; plioPacketManage tells them apart by the queue
        // count.
        if (!m_RxQueue->DequeByte(byte)) return kCommPortFail;
        const uint16_t at = m_ScanAt;
        m_Scan[at] = byte;
        // 1 while the frame goes on; 0 or a failure once it has ended.
        kerr_t result = 1;
        switch (m_Phase) {
        case SCAN_SEEKING:
            if (m_HeaderAt == 0xFFFF) {
                // The header may follow stray bytes: in "xxU2S" it is found at position 2, and all
                // later positions are counted from there.
                if (at >= 2 && m_Scan[at - 2] == 'U' && m_Scan[at - 1] == '2' && m_Scan[at] == 'S')
                    m_HeaderAt = (uint16_t)(at - 2);
            } else if (at == m_HeaderAt + 4) {
                m_Phase = SCAN_HEADER_FOUND;
            }
            break;
        case SCAN_HEADER_FOUND:
            m_FramePort = m_Scan[m_HeaderAt + 3];
            m_FrameLength = (uint16_t)(m_Scan[m_HeaderAt + 4] << 8 | m_Scan[at]);
            // The length counts payload and checksum: with the header at 0 and a length of 3, at
            // is 5 and the frame ends at 8. A sum past 65535 wraps to a position already passed,
            // so such a frame ends at the buffer limit instead.
            m_EndAt = (uint16_t)(at + m_FrameLength);
            m_Phase = SCAN_READING;
            // A length of 0 leaves no room for the checksum: no frame.
            if (m_FrameLength == 0) result = kCommPortFail;
            break;
        case SCAN_READING:
            // Payload and checksum add up to 0 modulo 256 in a good frame: 0x01 + 0x02 + 0xFD is
            // 0x100, which leaves 0.
            m_Sum = (uint8_t)(m_Sum + byte);
            if (at == m_EndAt) {
                m_Phase = SCAN_FINISHED;
                result = m_Sum == 0 ? 0 : kCommPortFail;
                if (result == 0) {
                    *port = m_FramePort;
                    m_FoundHeader = m_HeaderAt;
                    m_FoundLength = m_FrameLength;
                }
            }
            break;
        default:
            break;
        }
        ++m_ScanAt;
        // Stray bytes before the header use up the same 512 bytes, so this limits noise and frame
        // together.
        if (result == 1 && m_ScanAt >= SCAN_BUFFER_SIZE) result = kCommPortFail;
        if (result != 1) {
            resetScan();
            return result;
        }
    }
}

// Must be called before the next checkU2SPacket, which overwrites the scan buffer from its start.
// The length field includes the checksum, hence one byte less; a field of 1 gives an empty
// payload.
kerr_t CommPortMac::getU2SPayload(unsigned char* dst, unsigned short* length) {
    const unsigned short n = m_FoundLength > 0 ? (unsigned short)(m_FoundLength - 1) : 0;
    if (dst && n > 0) memcpy(dst, m_Scan + m_FoundHeader + u2s_ComHandler::U2S_HEADER_SIZE, n);
    if (length) *length = n;
    return 0;
}

int CommPortMac::headerSearchInBuffer(const unsigned char* buf, unsigned short length) {
    return buf && length >= 3 && buf[0] == 'U' && buf[1] == '2' && buf[2] == 'S' ? 1 : 2;
}

}  // namespace COMM
