// The requester side of the command repository.
//
// A requester either reserves a slot (takeContents), fills its contents and
// turns it into a request (drive) or gives it back (abort), or adds a request
// in one step (sendFile, sendHash, receiveFile, receiveHash, sendEvent). Once
// woken for its owner id it finds its finished command (search), reads it
// (refer, watch) and frees the slot (release).
//
// The pointers handed out by refer, watch and takeContents point into the
// table and are used without the repository's lock: a requester fills only
// the contents of a slot it reserved and reads a slot once it is finished,
// when nobody changes it any more. Whoever reads a slot that the other side
// may still change (the worker reading the action that a cancel rewrites)
// holds the repository's mutex, which its creator handed in, around the read.
#ifndef TCM_ICOMMUNICATOR_H
#define TCM_ICOMMUNICATOR_H

#include <stdint.h>

#include "TCM/TCMTypes.h"

namespace TCM {

class ICommunicator {
public:
    virtual ~ICommunicator() {}

    // The command part (action, flag, contents) of a slot.
    virtual kerr_t refer(const T_COMMAND_INFO** info, unsigned int slot) const = 0;
    // Reserves the first free slot for the owner (state 1) and hands out its
    // number and its contents to fill. 0x80000007 when every slot is in use.
    virtual kerr_t takeContents(unsigned int* slot, T_COMMAND_CONTENTS** contents, unsigned int ownerId) = 0;
    // Turns the owner's reserved slot into a request and wakes the worker.
    virtual kerr_t drive(CATEGORY_TCM_ACTION action, unsigned int slot, unsigned int ownerId, uint8_t flag) = 0;
    // Gives the owner's reserved slot back.
    virtual kerr_t abort(unsigned int slot, unsigned int ownerId) = 0;
    // One-step requests; the slot output may be null. The path is at most 255
    // characters.
    virtual kerr_t sendFile(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) = 0;
    virtual kerr_t sendHash(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) = 0;
    virtual kerr_t receiveFile(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) = 0;
    virtual kerr_t receiveHash(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) = 0;
    // An event: a name of 1 to 23 characters and a text of at most 255.
    virtual kerr_t sendEvent(unsigned int targetId, const char* name, const char* text, unsigned int ownerId) = 0;
    // Asks the worker to cancel the owner's requested or running command: the
    // slot is queued again with action 5.
    virtual kerr_t cancel(unsigned int slot, unsigned int ownerId) = 0;
    // The first slot, in slot order, of the owner that completed or failed.
    virtual kerr_t search(unsigned int* slot, unsigned int ownerId) const = 0;
    // The progress (state, done, total) of a slot.
    virtual kerr_t watch(const T_COMMAND_PROGRESS** progress, unsigned int slot) const = 0;
    // Frees the owner's completed or failed slot; 0 also when it frees nothing.
    virtual kerr_t release(unsigned int slot, unsigned int ownerId) = 0;
};

}  // namespace TCM

#endif
