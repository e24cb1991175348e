// The serial-port interfaces of the panel I/O: a port, the observer it tells
// of sent and arrived data, triggers and errors, and the packet display a
// port may be given. Results are 0, or 0x80000000 (negative) on failure.
#ifndef UI_PLIO_COMPORT_ICOMMPORT_H
#define UI_PLIO_COMPORT_ICOMMPORT_H

#include "klib/klib_status.h"

namespace COMM {

class ICommPortObserver {
public:
    enum ErrorCode : unsigned int {
        ERROR_NONE = 0,
        ERROR_OPEN = 1,
        ERROR_SEND = 2,
        ERROR_RECEIVE = 3,
        ERROR_OVERFLOW = 4,
    };
    virtual ~ICommPortObserver() {}
    virtual kerr_t onCommPortSent(unsigned int port) = 0;
    // May be called in the port's own context: an observer only posts work.
    virtual kerr_t onCommPortReceived(unsigned int port) = 0;
    virtual kerr_t onCommPortTriggered(unsigned int port, unsigned int trigger) = 0;
    virtual kerr_t onCommPortError(unsigned int port, ErrorCode code) = 0;
};

class ICommPortPacketChecker {
public:
    virtual ~ICommPortPacketChecker() {}
    virtual kerr_t initDisplayPacket() = 0;
    virtual kerr_t displayPacket(const unsigned char* data, unsigned int length, bool display, bool sent,
                                 char* label) = 0;
};

class ICommPort {
public:
    virtual ~ICommPort() {}
    virtual kerr_t setObserver(ICommPortObserver& observer) = 0;
    virtual kerr_t open(unsigned int port, unsigned int baudRate) = 0;
    virtual kerr_t close() = 0;
    virtual bool isOpened() const = 0;
    // Framed by the port's own line protocol.
    virtual kerr_t send(const unsigned char* data, unsigned int length, unsigned int& sent) = 0;
    // The bytes go to the line as they are.
    virtual kerr_t sendRaw(const unsigned char* data, unsigned int length, unsigned int& sent) = 0;
    virtual kerr_t receive(unsigned char* buffer, unsigned int room, unsigned int& received) = 0;
    // Reads no more than `room` bytes.
    virtual kerr_t receiveRaw(unsigned char* buffer, unsigned int room, unsigned int& received) = 0;
    virtual kerr_t userTrigger(unsigned int trigger) = 0;
    virtual kerr_t displayPacket(bool on) = 0;
    virtual kerr_t setPacketChecker(ICommPortPacketChecker* checker) = 0;
    virtual kerr_t pauseDevice() = 0;
    virtual kerr_t resumeDevice() = 0;
};

}  // namespace COMM

#endif
