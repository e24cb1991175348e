// The interfaces between the serial port wrapper, its sub-ports, the frame
// layer of each sub-CPU and the applications, and the application ids of
// the PLIO protocol.
//
// A PLIO frame: sub-CPU address, payload length N (0 to 255), application
// id, N payload bytes. Frames to the panel go one per U2S frame; from the
// panel several may stand in one U2S payload.
#ifndef UI_PLIO_PLIOINTERFACES_H
#define UI_PLIO_PLIOINTERFACES_H

#include "klib/klib_status.h"

namespace PLIO {

enum ApplicationId : unsigned char {
    APP_VERSION = 0x00,  // carries the sub-CPU's protocol version
    APP_CONTROL = 0x01,
    APP_MINILCD = 0x10,
    APP_METER = 0x20,
    APP_LED = 0x40,
    APP_SWITCH = 0x41,
    APP_ENCODER = 0x42,
    APP_TOUCH = 0x43,
    APP_VOLUME = 0x44,
    APP_EBUS_S = 0x45,
    APP_EBUS_L = 0x46,
    APP_FADER_OLD = 0x47,
    APP_TOUCHPANEL = 0x48,
    APP_HEADAMP = 0x50,
    APP_LCD = 0x80,
    APP_OLED = 0x90,
    APP_FADER = 0xC7,
};

// The six-character name of an application id, null for an unknown id.
const char* applicationName(unsigned char id);

enum : unsigned int {
    PLIO_HEADER_SIZE = 3,
    PLIO_MAX_PAYLOAD = 255,
};

class CoreStack;

// An application as the frame layer sees it.
class IAppStack {
public:
    virtual kerr_t setCoreStack(CoreStack* stack) = 0;
    virtual unsigned char application() const = 0;
    virtual kerr_t reset() = 0;
    // out (capacity bytes, null while the line is busy) receives the next
    // command, in (null when none) is a received payload. status bit 0 set
    // by the application keeps it queued; bit 1 is the frame layer's busy.
    virtual kerr_t event(unsigned char* out, unsigned long capacity, unsigned long& outLength, const unsigned char* in,
                         unsigned long inLength, unsigned char& status) = 0;
    virtual ~IAppStack() {}
};

class IUnderPortObserver {
public:
    enum : unsigned int { EVENT_INPUT = 1, EVENT_SENT = 2, EVENT_RESET = 3 };
    virtual kerr_t event(unsigned int code) = 0;
    virtual ~IUnderPortObserver() {}
};

// One sub-port: a one-frame mailbox each way between the wrapper and a
// frame layer.
class IUnderPort {
public:
    virtual kerr_t setObserver(IUnderPortObserver* observer) = 0;
    // 0 done, 1 pending (more input needed), 0x80000000 failure.
    virtual kerr_t readBuf(unsigned char* dst, unsigned long length) = 0;
    // 1 accepted (the frame must stay unchanged until sent), 0x80000000
    // while a frame is pending.
    virtual kerr_t writeBuf(const unsigned char* frame, unsigned long length) = 0;
    virtual bool getSendBuffer(const unsigned char** frame, unsigned long* length) = 0;
    virtual ~IUnderPort() {}
};

// The wrapper as a sub-port sees it.
class IU2SPort_PrivateInterface {
public:
    virtual bool readRequest() = 0;
    virtual bool writeRequest() = 0;
    virtual ~IU2SPort_PrivateInterface() {}
};

// The panel system as the wrapper sees it.
class ICommPortWrapperObserver {
public:
    virtual ~ICommPortWrapperObserver() {}
    // On the reader thread: the applications may queue their updates now.
    virtual kerr_t onUpdatePanelRequested() = 0;
    virtual kerr_t onCommPortWrapperEvent(unsigned int) { return 0; }
};

// A source of synthetic frames, split and routed as if received.
class IDummyPLIOEvent {
public:
    virtual ~IDummyPLIOEvent() {}
    virtual kerr_t makePLIOPacket(unsigned char* buf, unsigned int size, unsigned int& length) = 0;
};

}  // namespace PLIO

#endif
