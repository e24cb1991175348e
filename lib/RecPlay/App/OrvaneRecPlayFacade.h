// The recorder as the rest of the console core reaches it: the glue that
// initialises, drives and finalises the process's one host, and the facade
// that hands out the host (always) and its data (only once the recorder
// thread has initialised it; null otherwise, as in the editor).
#ifndef RECPLAY_APP_ORVANERECPLAYFACADE_H
#define RECPLAY_APP_ORVANERECPLAYFACADE_H

#include <stdint.h>

#include "RecPlay/Core/RecPlayHost.h"

namespace COMM {
class ICommPort;
}

namespace ORVANE {

// Refused while ready. On failure the host is released and no mutex is kept.
uint32_t initializeRecPlay(COMM::ICommPort& port, unsigned songFileLimit);
uint32_t finalizeRecPlay();
// 0x80000000 while not ready.
uint32_t onReceiveRecPlay();
uint32_t onTimerRecPlay();
uint32_t onRunModeChangeRecPlay(unsigned mode);
uint32_t onDspStateChangeRecPlay(unsigned state);
uint32_t onLockFsChangeRecPlay(unsigned value);
uint32_t onRecFormatStateChangeRecPlay(unsigned state);
uint32_t requestDiagRecPlay(int id, unsigned sequenceNo);
uint32_t replyDiagRecPlay(int id, unsigned sequenceNo, int32_t result);
bool isRecPlayReady();

// Made on the stack or held as a member, asked and dropped.
class OrvaneRecPlayFacade {
public:
    virtual ~OrvaneRecPlayFacade() {}
    // The process's host: the built-in one unless a test set another; null
    // only while a test has taken it away.
    RecPlay::ExclusiveRecPlayHost* getHost() const;
    // The host's data; null without a host or before it is initialised.
    RecPlay::IRecPlayData* getData() const;
    // Installs the host the facade hands out (null: none); the previous one.
    static RecPlay::ExclusiveRecPlayHost* setHost(RecPlay::ExclusiveRecPlayHost* host);
    // The one host the glue initialises and drives.
    static RecPlay::ExclusiveRecPlayHost& builtInHost();
};

// Where the recorder thread gets its serial port: null until the port
// factory installs its maker. Returns the previous maker.
typedef COMM::ICommPort* (*RecPlayCommPortMaker)(unsigned port);
RecPlayCommPortMaker setRecPlayCommPortMaker(RecPlayCommPortMaker maker);
RecPlayCommPortMaker getRecPlayCommPortMaker();

// Told RECPLAY_CALLBACK_STORAGE_CONNECT when the USB storage comes or goes
// (the recorder file list registers itself). Returns the previous one.
RecPlay::IRecPlayCallback* setRecPlayStorageObserver(RecPlay::IRecPlayCallback* observer);
RecPlay::IRecPlayCallback* getRecPlayStorageObserver();

}  // namespace ORVANE

#endif
