// Low-level input and output of the debug console (its window and its TCP
// connection). The debug output writes through `send` and `flush` only; it
// keeps pointers to registered outputs and never owns or deletes them.
#ifndef DBGC_IDEBUGCONSOLELOWIO_H
#define DBGC_IDEBUGCONSOLELOWIO_H

#include "klib/klib_status.h"

namespace DBGC {

class IDebugConsoleLowIO;

// What an output calls back.
class IDebugConsoleLowIOCallback {
public:
    virtual ~IDebugConsoleLowIOCallback() = default;
    // The output has something pending; any thread.
    virtual void onLowIOWakeup(IDebugConsoleLowIO& io) = 0;
    // The output has become usable (a client connected, the window attached).
    virtual void onLowIOPrepared(IDebugConsoleLowIO& io) = 0;
    // Input bytes are waiting.
    virtual void onLowIOReceived(IDebugConsoleLowIO& io) = 0;
};

class IDebugConsoleLowIO {
public:
    virtual ~IDebugConsoleLowIO() = default;
    virtual kerr_t initialize(IDebugConsoleLowIOCallback& callback) = 0;
    virtual kerr_t finalize() = 0;
    virtual int pollChar() = 0;
    virtual kerr_t receive(unsigned char* buffer, unsigned int size, unsigned int* received) = 0;
    // Takes up to `length` bytes of text and writes how many it took; a
    // negative status when it cannot take the text.
    virtual kerr_t send(const unsigned char* data, unsigned int length, unsigned int* taken) = 0;
    // Pushes out what `send` buffered.
    virtual kerr_t flush() = 0;
    // Calls back pending events on the caller's thread.
    virtual kerr_t runCallback() = 0;
    // The connected peer as text ("address:port"); an output without peers,
    // or without a connection now, gives an empty text and 0x80000000.
    virtual kerr_t describePeer(char* text, unsigned int size) {
        if (text != nullptr && size > 0) text[0] = '\0';
        return (kerr_t)0x80000000;
    }
    // Ends the current connection and keeps listening; 0x80000000 when the
    // output has none.
    virtual kerr_t disconnectPeer() { return (kerr_t)0x80000000; }
};

}  // namespace DBGC

#endif
