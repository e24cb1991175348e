// The serial port over a POSIX serial device: U2S framing on the way out, a
// frame scan on the way in, and one reader thread "CommPortMac" that alone
// reads and writes the device and makes every observer call.
//
// Threads: send, sendRaw and userTrigger may be called from any thread; they
// touch only the transmit queue (under the transmit mutex) and the trigger
// flags, then wake the reader through a pipe. receive and receiveRaw are for
// the observer, called on the reader thread from onCommPortReceived or on the
// one thread it hands the reading to (the reader then waits for that read
// before it watches the device again).
#ifndef UI_PLIO_COMPORT_COMMPORTMAC_H
#define UI_PLIO_COMPORT_COMMPORTMAC_H

#include <pthread.h>
#include <stdint.h>
#include <termios.h>

#include <atomic>

#include "UI/PLIO/ComPort/CQueBuf.h"
#include "UI/PLIO/ComPort/ICommPort.h"

namespace COMM {

// The device node a port number opens: the path set for it, else
// COMMPORT_DEFAULT_DEVICE. Paths are kept per port number (0 to 15) for the
// life of the process; a null or empty path returns the number to the
// default. 0, 0x80000000 for a number above 15 or a path of 256 or more.
#define COMMPORT_DEFAULT_DEVICE "/dev/cu.usbmodem1a13331"
kerr_t setCommPortDevice(unsigned int port, const char* path);
// Copies the path of the port number into out (size bytes); 0, or
// 0x80000000 when it does not fit.
kerr_t getCommPortDevice(unsigned int port, char* out, unsigned int size);

// A port for that number, owned by the caller; null when memory is short.
ICommPort* makeCommPort(unsigned int port);

class CommPortMac : public ICommPort {
public:
    enum : unsigned int {
        TX_QUEUE_SIZE = 1024,
        TX_BLOCK_SIZE = 1024,
        FRAME_BUFFER_SIZE = 512,
        SCAN_BUFFER_SIZE = 512,
        TRIGGER_COUNT = 5,
    };
    enum ScanPhase : uint8_t { SCAN_SEEKING = 0, SCAN_HEADER_FOUND = 1, SCAN_READING = 2, SCAN_FINISHED = 3 };

    explicit CommPortMac(unsigned int port);
    ~CommPortMac() override;
    CommPortMac(const CommPortMac&) = delete;
    CommPortMac& operator=(const CommPortMac&) = delete;

    kerr_t setObserver(ICommPortObserver& observer) override;
    kerr_t open(unsigned int port, unsigned int baudRate) override;
    kerr_t close() override;
    bool isOpened() const override;
    kerr_t send(const unsigned char* data, unsigned int length, unsigned int& sent) override;
    kerr_t sendRaw(const unsigned char* data, unsigned int length, unsigned int& sent) override;
    kerr_t receive(unsigned char* buffer, unsigned int room, unsigned int& received) override;
    kerr_t receiveRaw(unsigned char* buffer, unsigned int room, unsigned int& received) override;
    kerr_t userTrigger(unsigned int trigger) override;
    kerr_t displayPacket(bool on) override;
    kerr_t setPacketChecker(ICommPortPacketChecker* checker) override;
    kerr_t pauseDevice() override { return 0; }
    kerr_t resumeDevice() override { return 0; }

    // Applies open's terminal settings to fd; 0.
    kerr_t setAttribute(int fd, unsigned int baudRate);
    kerr_t enterCriticalSection();
    kerr_t leaveCriticalSection();
    // Reader side of transmission: one block from the queue to the device;
    // true when bytes remain queued.
    bool sendQueuedMessage();
    // One scan over the receive queue: 0 and the port byte when a whole frame
    // with a good checksum is in the scan buffer, else 0x80000000.
    kerr_t checkU2SPacket(unsigned char* port);
    // The receive path after the device read: n bytes as if read, then the
    // payloads of every whole frame into buf (size bytes); 0. Bytes that do
    // not fit the receive queue are dropped. For the reader thread (and for
    // driving the scanner without a device).
    kerr_t receiveBytes(const unsigned char* bytes, unsigned int n, unsigned char* buf, unsigned int size,
                        unsigned int& got);
    // The payloads of the whole frames queued into buf (size bytes); 0.
    kerr_t plioPacketManage(unsigned char* buf, unsigned int size, unsigned int& got);
    kerr_t getU2SPayload(unsigned char* dst, unsigned short* length);
    // 1 when buf begins with "U2S", else 2.
    static int headerSearchInBuffer(const unsigned char* buf, unsigned short length);

    unsigned int portNumber() const { return m_Port; }

private:
    enum Pipe { PIPE_SEND, PIPE_TRIGGER, PIPE_QUIT, PIPE_COUNT };
    struct ThreadStart {
        const char* name;
        CommPortMac* owner;
    };

    static void* threadEntry(void* self);
    kerr_t loop();
    // All or nothing into the transmit queue, under the transmit mutex.
    bool queueBytes(const unsigned char* data, unsigned int length);
    static void wakePipe(int fd);
    static void drainPipe(int fd);
    void wakeReaderAfterForeignRead();
    void closePipes();
    void resetScan();

    const unsigned int m_Port;
    std::atomic<ICommPortObserver*> m_Observer{nullptr};
    pthread_t m_Thread;
    std::atomic<bool> m_HasThread{false};
    ThreadStart m_Start;
    std::atomic<int> m_Device{-1};
    int m_LoopDevice = -1;
    // A read of the device failed: the reader stops polling it.
    std::atomic<bool> m_DeviceFailed{false};
    // Reads of the device, by the observer or by the thread it posted to.
    std::atomic<unsigned int> m_ReadCount{0};
    int m_Pipes[PIPE_COUNT][2];
    // Transmit ring, its memory from the global heap.
    unsigned char* m_TxQueue = nullptr;
    unsigned int m_TxCapacity = 0;
    unsigned int m_TxCount = 0;
    unsigned int m_TxWrite = 0;
    unsigned int m_TxRead = 0;
    unsigned char m_TxBlock[TX_BLOCK_SIZE];
    struct termios m_SavedSettings;
    pthread_mutex_t m_TxMutex;
    pthread_mutexattr_t m_TxMutexAttr;
    std::atomic<bool> m_Triggers[TRIGGER_COUNT];
    CQueBuf* m_RxQueue = nullptr;
    unsigned char m_Payload[FRAME_BUFFER_SIZE];
    uint16_t m_PayloadLength = 0;
    unsigned char m_Scan[SCAN_BUFFER_SIZE];
    uint16_t m_FrameLength = 0;
    uint16_t m_HeaderAt = 0;
    uint8_t m_Phase = SCAN_SEEKING;
    uint8_t m_Sum = 0;
    uint16_t m_ScanAt = 0;
    uint16_t m_EndAt = 0;
    uint8_t m_FramePort = 0;
    // The frame found last: where its header stood and its length field.
    uint16_t m_FoundHeader = 0;
    uint16_t m_FoundLength = 0;
    std::atomic<ICommPortPacketChecker*> m_Checker{nullptr};
    std::atomic<bool> m_Display{false};
};

}  // namespace COMM

#endif
