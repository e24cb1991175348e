// A serial port inside the process, for running the console's serial-line
// clients on a computer without the hardware. What a client sends goes, as a
// Qt signal carrying the bytes, to an emulated device (port 5: the recorder
// board); the device's answers come back the same way into a receive ring
// and are read as if they had arrived on the line.
//
// Threads: clients call the ICommPort operations; the worker "CommPortMac"
// empties the send ring towards the device (a locked hand-over to the
// device's thread) and makes every observer call; the device's answers come
// in on the device's thread (onComReceive), and those that found no room are
// moved on the port's own QThread once a read made room. One mutex guards
// both rings, the bytes waiting for room and the pipe ends; the pipes never
// block their writers.
#ifndef ORVANEGUI_EMULATION_COMPORT_COMMPORTMACEMU_H
#define ORVANEGUI_EMULATION_COMPORT_COMMPORTMACEMU_H

#include <pthread.h>
#include <stdint.h>

#include <atomic>
#include <deque>

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QVector>

#include "OrvaneGUI/Emulation/ComPort/U2SPacketReader.h"
#include "OrvaneGUI/GUIHandOver.h"
#include "TMS/KDataStream.h"
#include "UI/PLIO/ComPort/ICommPort.h"

namespace COMM {

class CommPortMacEmu : public QObject, public ICommPort {
    Q_OBJECT

public:
    enum : unsigned int {
        RING_SIZE = 8192,
        STAGING_SIZE = 4096,
        SEND_WORK_SIZE = 512,
        RECPLAY_PORT = 5,
        TRIGGER_COUNT = 4,
    };

    explicit CommPortMacEmu(unsigned int port);
    ~CommPortMacEmu() override;

    // The name "QVector<uint8_t>" for queued connections; once per process.
    static void registerVectorType();

    kerr_t setObserver(ICommPortObserver& observer) override;
    kerr_t open(unsigned int port, unsigned int baudRate) override;
    kerr_t open(unsigned int port) { return open(port, 921600); }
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

    unsigned int portNumber() const { return m_Port; }

    // Lock and unlock of the ring mutex, failures logged; 0.
    kerr_t enterCriticalSection();
    kerr_t leaveCriticalSection();
    // One wake-up byte to (or from) a pipe end; 0.
    static kerr_t setEvent(int fd);
    static kerr_t resetEvent(int fd);

signals:
    void comSend(QVector<uint8_t> data);
    // Bytes for the port's thread to take as if the device had sent them.
    void comWaitReceive(QVector<uint8_t> data);
    void setComPortObserver();

public slots:
    // Bytes from the device; a vector that finds no room waits, whole and in
    // order with the ones behind it, until a read makes room.
    void onComReceive(QVector<uint8_t> rcvData);

private:
    enum Pipe { PIPE_RECEIVE, PIPE_SEND, PIPE_TRIGGER, PIPE_QUIT, PIPE_COUNT };

    static void* threadEntry(void* self);
    void loop();
    // Hands the send ring to the device; true when bytes remain.
    bool sendQueuedMessage();
    // Queues a frame for the device and wakes the worker.
    kerr_t queueForDevice(const unsigned char* bytes, unsigned int n);
    // Moves waiting device vectors into the receive ring while they fit;
    // true when any moved. Under the mutex.
    bool moveWaiting();
    // Asks for the waiting vectors to be moved when a read made room.
    void kickWaiting(bool madeRoom);
    // One byte to the write end of a pipe, under the mutex.
    void wake(Pipe pipe);
    void closePipes();

    const unsigned int m_Port;
    std::atomic<ICommPortObserver*> m_Observer{nullptr};
    pthread_t m_Worker = 0;
    std::atomic<bool> m_HasWorker{false};
    struct ThreadStart {
        const char* name;
        CommPortMacEmu* owner;
    } m_Start;
    int m_Pipes[PIPE_COUNT][2];
    KLIB::KDataStream<unsigned char> m_SendRing;
    KLIB::KDataStream<unsigned char> m_ReceiveRing;
    pthread_mutex_t m_Mutex;
    std::deque<QVector<uint8_t>> m_Waiting;
    std::atomic<bool> m_Triggers[TRIGGER_COUNT];
    U2SPacketReader m_Reader;
    unsigned char m_Staging[STAGING_SIZE];
    std::atomic<ICommPortPacketChecker*> m_Checker{nullptr};
    std::atomic<bool> m_Display{false};
    // Asks the port's thread to move the bytes waiting for room.
    ORVANE::GUIHandOver<QVector<uint8_t>>* m_Retry = nullptr;
    // What the worker hands to the device (port 5), in the device's thread.
    QPointer<ORVANE::GUIHandOver<QVector<uint8_t>>> m_ToDevice;
    QThread m_Thread;
};

}  // namespace COMM

#endif
