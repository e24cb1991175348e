// Directory synchronisation messages (protocol 4): start pushing, ask the
// peer to push, finish, and their answers. Each carries the answer code,
// the tag and the sender's directory name. Stateless.
#ifndef COMCTRL_CORE_DIRECTORYSYNCHRONIZEPROTOCOL_H
#define COMCTRL_CORE_DIRECTORYSYNCHRONIZEPROTOCOL_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace ComControl {

class DirectorySynchronizeProtocol {
public:
    enum : uint32_t {
        CMD_START_DIR_SYNC = 0x040101,
        CMD_START_DIR_SYNC_ANSWER = 0x040110,
        CMD_REQ_DIR_SYNC = 0x040201,
        CMD_REQ_DIR_SYNC_ANSWER = 0x040210,
        CMD_FINISH_DIR_SYNC = 0x040301,
        CMD_FINISH_DIR_SYNC_ANSWER = 0x040310,
    };
    static constexpr uint32_t kMaxName = 23;

    // One encoder and decoder for all six: requests carry answer 0.
    static kerr_t Encode(uint8_t* buffer, uint32_t capacity, uint32_t* length, uint32_t command, const char* name,
                         uint32_t tag, uint32_t answer);
    static kerr_t Decode(const uint8_t* message, uint32_t length, uint32_t command, const char** name,
                         uint32_t* tag, uint32_t* answer);

    static kerr_t Encode_StartDirSync(uint8_t* b, uint32_t c, uint32_t* l, const char* name, uint32_t tag) {
        return Encode(b, c, l, CMD_START_DIR_SYNC, name, tag, 0);
    }
    static kerr_t Encode_ReqDirSync(uint8_t* b, uint32_t c, uint32_t* l, const char* name, uint32_t tag) {
        return Encode(b, c, l, CMD_REQ_DIR_SYNC, name, tag, 0);
    }
    static kerr_t Encode_FinishDirSync(uint8_t* b, uint32_t c, uint32_t* l, const char* name, uint32_t tag) {
        return Encode(b, c, l, CMD_FINISH_DIR_SYNC, name, tag, 0);
    }
    static uint32_t getMaxBufferSize() { return 56; }
};

}  // namespace ComControl

#endif
