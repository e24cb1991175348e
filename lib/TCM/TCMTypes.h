// The command table shared by requesting tasks and the communication worker:
// one slot per transfer command, its actions, states and result codes.
#ifndef TCM_TCMTYPES_H
#define TCM_TCMTYPES_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace TCM {

enum : kerr_t {
    TCM_OK = 0,
    TCM_COMPLETED = 1,                       // update/complete: the command is complete
    TCM_E_GENERAL = (kerr_t)0x80000000,      // a trigger failed
    TCM_E_ARG = (kerr_t)0x80000002,          // null output, slot not below the count, owner 0, bad action
    TCM_E_NOMEM = (kerr_t)0x80000003,        // no memory at initialisation
    TCM_E_STATE = (kerr_t)0x80000004,        // not initialised, or initialised twice
    TCM_E_CONDITION = (kerr_t)0x80000005,    // slot not in the needed state or not of the owner
    TCM_E_NO_ITEM = (kerr_t)0x80000007,      // no free slot, nothing queued, nothing finished
    TCM_E_TEXT = (kerr_t)0x8000000A,         // a command text was not copied
};

enum CATEGORY_TCM_ACTION : uint32_t {
    TCM_ACTION_NONE = 0,
    TCM_ACTION_SEND = 1,  // a file, or an event when a name is given
    TCM_ACTION_RECEIVE_FILE = 2,
    TCM_ACTION_SEND_HASH = 3,
    TCM_ACTION_RECEIVE_HASH = 4,
    TCM_ACTION_CANCEL = 5,
};

enum : uint32_t {
    TCM_STATE_FREE = 0,
    TCM_STATE_RESERVED = 1,
    TCM_STATE_REQUESTED = 2,
    TCM_STATE_RUNNING = 3,
    TCM_STATE_COMPLETED = 4,
    TCM_STATE_FAILED = 5,
};

constexpr unsigned int TCM_NAME_SIZE = 24;   // at most 23 characters and NUL
constexpr unsigned int TCM_TEXT_SIZE = 256;  // at most 255 characters and NUL

struct T_COMMAND_CONTENTS {
    uint32_t targetId;
    char name[TCM_NAME_SIZE];  // an event name; empty otherwise
    char text[TCM_TEXT_SIZE];  // a file path, or the event text
};

struct T_COMMAND_INFO {
    CATEGORY_TCM_ACTION action;
    uint32_t flag;  // 8 bits held in 32; stored and reported only
    T_COMMAND_CONTENTS contents;
};

struct T_COMMAND_PROGRESS {
    uint32_t state;
    uint32_t done;   // progress so far, in the worker's unit
    uint32_t total;  // progress at which the command is complete; 0 until start
};

struct T_REPOSITORY_ITEM {
    uint32_t ownerId;  // the requesting task; never 0 while the slot is in use
    T_COMMAND_INFO command;
    T_COMMAND_PROGRESS progress;
};
static_assert(sizeof(T_REPOSITORY_ITEM) == 4 + 8 + 4 + 24 + 256 + 12, "slot layout");

}  // namespace TCM

#endif
