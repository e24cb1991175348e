// File transfer messages (protocol 2): five request and answer pairs that
// start a push, ask for a pull, carry chunks of at most 2048 bytes, cancel
// and remove. Every message begins with the answer code, the tag, the
// association name and the path. Decoded texts point into the message.
// Stateless.
#ifndef COMCTRL_CORE_FILETRANSFERERPROTOCOL_H
#define COMCTRL_CORE_FILETRANSFERERPROTOCOL_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace ComControl {

// All methods are static, so both ends of a link build and parse through the same pairs. Results
// are negative on failure; an encoder writes length only on success, and a decoder given another
// message's command returns 0x80000005. The caller keeps ownership of all buffers.
class FileTransfererProtocol {
public:
    // The middle byte numbers the pair and the low byte tells request (01) from answer (10):
    // 0x020301 carries a chunk, 0x020310 answers it. The values are the wire format, so both ends
    // must change together.
    enum : uint32_t {
        CMD_START_SEND = 0x020101,
        CMD_START_SEND_ANSWER = 0x020110,
        CMD_REQ_SEND = 0x020201,
        CMD_REQ_SEND_ANSWER = 0x020210,
        CMD_SEND = 0x020301,
        CMD_SEND_ANSWER = 0x020310,
        CMD_CANCEL = 0x020401,
        CMD_CANCEL_ANSWER = 0x020410,
        CMD_REMOVE = 0x020501,
        CMD_REMOVE_ANSWER = 0x020510,
    };
    // Characters without the NUL, so a receiver needs 24 bytes; FileTransferer sizes its name
    // buffer as kMaxName + 1. Encoding a longer name fails.
    static constexpr uint32_t kMaxName = 23;
    // With its NUL a path fills 256 bytes, which is FileTransferer::kPathSize; raise the two
    // together.
    static constexpr uint32_t kMaxPath = 255;
    // FileTransferer takes its own chunk limit from here, and getMaxBufferSize has to grow with
    // it.
    static constexpr uint32_t kChunk = 2048;

    // The size announced here is the total of the file, not that of a chunk.
    static kerr_t Encode_StartSend(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                   const char* path, uint32_t fileSize, uint32_t tag);
    // The texts are valid only while the message buffer is, so copy what must outlive the call. An
    // output that is not wanted may be null.
    static kerr_t Decode_StartSend(const uint8_t* message, uint32_t length, const char** name, const char** path,
                                   uint32_t* fileSize, uint32_t* tag);

    // Name, path and tag are given again in an answer, because it has the same four leading items
    // as its request.
    static kerr_t Encode_StartSendAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                         const char* path, uint32_t tag, uint32_t answer);
    static kerr_t Encode_ReqSendAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                       const char* path, uint32_t tag, uint32_t answer);
    static kerr_t Encode_CancelAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                      const char* path, uint32_t tag, uint32_t answer);
    static kerr_t Encode_RemoveAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                      const char* path, uint32_t tag, uint32_t answer);
    static kerr_t Decode_StartSendAnswer(const uint8_t* message, uint32_t length, const char** name,
                                         const char** path, uint32_t* tag, uint32_t* answer);
    static kerr_t Decode_ReqSendAnswer(const uint8_t* message, uint32_t length, const char** name,
                                       const char** path, uint32_t* tag, uint32_t* answer);
    static kerr_t Decode_CancelAnswer(const uint8_t* message, uint32_t length, const char** name, const char** path,
                                      uint32_t* tag, uint32_t* answer);
    static kerr_t Decode_RemoveAnswer(const uint8_t* message, uint32_t length, const char** name, const char** path,
                                      uint32_t* tag, uint32_t* answer);

    static kerr_t Encode_ReqSend(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                 const char* path, uint32_t tag);
    static kerr_t Encode_Cancel(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                const char* path, uint32_t tag);
    static kerr_t Encode_Remove(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                const char* path, uint32_t tag);
    // The request decoders offer no answer output: the item is in the message but is read and
    // dropped.
    static kerr_t Decode_ReqSend(const uint8_t* message, uint32_t length, const char** name, const char** path,
                                 uint32_t* tag);
    static kerr_t Decode_Cancel(const uint8_t* message, uint32_t length, const char** name, const char** path,
                                uint32_t* tag);
    static kerr_t Decode_Remove(const uint8_t* message, uint32_t length, const char** name, const char** path,
                                uint32_t* tag);

    // The last mark is given by the caller and not derived from dataLength, so a file whose size
    // is a multiple of 2048 needs no empty chunk after it.
    static kerr_t Encode_Send(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                              const char* path, uint32_t offset, const uint8_t* data, uint32_t dataLength, bool last,
                              uint32_t tag);
    // data is null for a chunk without bytes; last may be null.
    static kerr_t Decode_Send(const uint8_t* message, uint32_t length, const char** name, const char** path,
                              uint32_t* offset, const uint8_t** data, uint32_t* dataLength, bool* last,
                              uint32_t* tag);
    // Offset and chunkLength name the chunk that is answered, beside the code for it.
    static kerr_t Encode_SendAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                                    const char* path, uint32_t offset, uint32_t chunkLength, uint32_t tag,
                                    uint32_t answer);
    static kerr_t Decode_SendAnswer(const uint8_t* message, uint32_t length, const char** name, const char** path,
                                    uint32_t* offset, uint32_t* chunkLength, uint32_t* tag, uint32_t* answer);

    // Sized by the chunk message: 2048 data bytes, 24 for the name and 256 for the path make 2328,
    // which leaves 60 for the header, the item prefixes and the four numbers.
    static uint32_t getMaxBufferSize() { return 2388; }
};

}  // namespace ComControl

#endif
