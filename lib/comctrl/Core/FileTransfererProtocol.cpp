/*
 * Builds and parses the file transfer messages as a fixed run of typed items. An encoder writes
 * the header and the four common items through head, appends the items of its own message and lets
 * items::finish fill in the length; a decoder walks the same order through readHead with a cursor
 * that stays in place for the items that follow. Encoder and decoder must therefore agree on
 * order, types and item count, and a change to one needs the same change in the other. The first
 * failing step stops the chain and its negative code is what the caller gets.
 */
#include "comctrl/Core/FileTransfererProtocol.h"

#include "comctrl/Core/MessageItems_p.h"

namespace ComControl {

namespace {

// The short name lets the definitions below and the limits in head refer to the class without its
// full name.
typedef FileTransfererProtocol FileProto;

// Header and the four common items; the caller adds the message's own.
kerr_t head(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint32_t command, uint8_t itemCount,
            uint32_t answer, uint32_t tag, const char* name, const char* path) {
    // Checked here because all encoders pass through head, so none of them needs its own test for
    // a null buffer.
    if (buffer == nullptr) return CNP_E_ARG;
    // The item count goes into the header before any item is written, so the caller must add
    // exactly itemCount - 4 items after head returns. A start-send passes 5 and adds one, a chunk
    // passes 7 and adds three.
    kerr_t r = cnpMakeHeaderAndCommand(buffer, capacity, position, command, itemCount);
    if (r >= 0) r = items::addU32(buffer, capacity, position, answer);
    if (r >= 0) r = items::addU32(buffer, capacity, position, tag);
    if (r >= 0) r = items::addText(buffer, capacity, position, name, FileProto::kMaxName);
    if (r >= 0) r = items::addText(buffer, capacity, position, path, FileProto::kMaxPath);
    return r;
}

// Serves the messages that have nothing beyond the common items, hence the count of 4. On failure
// length is left untouched, because items::finish is then not reached.
kerr_t simpleFileCommand(uint8_t* buffer, uint32_t capacity, uint32_t* length, uint32_t command, const char* name,
              const char* path, uint32_t tag, uint32_t answer) {
    uint32_t position = 0;
    kerr_t r = head(buffer, capacity, &position, command, 4, answer, tag, name, path);
    return r < 0 ? r : items::finish(buffer, position, length);
}

// Leaves the cursor behind the path, so a caller with more items goes on reading from c. Output
// pointers may be null, in which case the item is still read and stepped over. After a failure the
// outputs read before it may already be set, so callers must look at the result first.
kerr_t readHead(const uint8_t* message, uint32_t length, uint32_t command, cnpGetHndl* c, uint32_t* answer,
                uint32_t* tag, const char** name, const char** path) {
    kerr_t r = items::open(message, length, command, c);
    if (r >= 0) r = items::readU32(message, c, answer);
    if (r >= 0) r = items::readU32(message, c, tag);
    if (r >= 0) r = items::readText(message, c, name);
    if (r >= 0) r = items::readText(message, c, path);
    return r;
}

// The cursor is local and dropped, since these messages end with the path.
kerr_t decodeSimple(const uint8_t* message, uint32_t length, uint32_t command, const char** name,
                    const char** path, uint32_t* tag, uint32_t* answer) {
    cnpGetHndl c;
    return readHead(message, length, command, &c, answer, tag, name, path);
}

}  // namespace

// The answer item is sent as 0: requests carry it too, so that the head has one layout for
// requests and answers.
kerr_t FileProto::Encode_StartSend(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name, const char* path,
                           uint32_t fileSize, uint32_t tag) {
    uint32_t position = 0;
    kerr_t r = head(buffer, capacity, &position, CMD_START_SEND, 5, 0, tag, name, path);
    if (r >= 0) r = items::addU32(buffer, capacity, &position, fileSize);
    return r < 0 ? r : items::finish(buffer, position, length);
}

// The null given for the answer makes readHead skip that item; the file size is the fifth item and
// is read only if the head was good.
kerr_t FileProto::Decode_StartSend(const uint8_t* message, uint32_t length, const char** name, const char** path,
                           uint32_t* fileSize, uint32_t* tag) {
    cnpGetHndl c;
    kerr_t r = readHead(message, length, CMD_START_SEND, &c, nullptr, tag, name, path);
    if (r >= 0) r = items::readU32(message, &c, fileSize);
    return r;
}

// The answers to start-send, request-send, cancel and remove differ in nothing but the command
// code, so they share one encoder and one decoder, and a change in simpleFileCommand changes all
// of them on the wire.
kerr_t FileProto::Encode_StartSendAnswer(uint8_t* b, uint32_t cap, uint32_t* l, const char* n, const char* p, uint32_t tag,
                                 uint32_t answer) {
    return simpleFileCommand(b, cap, l, CMD_START_SEND_ANSWER, n, p, tag, answer);
}
kerr_t FileProto::Encode_ReqSendAnswer(uint8_t* b, uint32_t cap, uint32_t* l, const char* n, const char* p, uint32_t tag,
                               uint32_t answer) {
    return simpleFileCommand(b, cap, l, CMD_REQ_SEND_ANSWER, n, p, tag, answer);
}
kerr_t FileProto::Encode_CancelAnswer(uint8_t* b, uint32_t cap, uint32_t* l, const char* n, const char* p, uint32_t tag,
                              uint32_t answer) {
    return simpleFileCommand(b, cap, l, CMD_CANCEL_ANSWER, n, p, tag, answer);
}
kerr_t FileProto::Encode_RemoveAnswer(uint8_t* b, uint32_t cap, uint32_t* l, const char* n, const char* p, uint32_t tag,
                              uint32_t answer) {
    return simpleFileCommand(b, cap, l, CMD_REMOVE_ANSWER, n, p, tag, answer);
}
// The command given here is compared with the one in the message: handing in a request-send answer
// gives 0x80000005 and leaves the outputs unset.
kerr_t FileProto::Decode_StartSendAnswer(const uint8_t* m, uint32_t l, const char** n, const char** p, uint32_t* tag,
                                 uint32_t* answer) {
    return decodeSimple(m, l, CMD_START_SEND_ANSWER, n, p, tag, answer);
}
kerr_t FileProto::Decode_ReqSendAnswer(const uint8_t* m, uint32_t l, const char** n, const char** p, uint32_t* tag,
                               uint32_t* answer) {
    return decodeSimple(m, l, CMD_REQ_SEND_ANSWER, n, p, tag, answer);
}
kerr_t FileProto::Decode_CancelAnswer(const uint8_t* m, uint32_t l, const char** n, const char** p, uint32_t* tag,
                              uint32_t* answer) {
    return decodeSimple(m, l, CMD_CANCEL_ANSWER, n, p, tag, answer);
}
kerr_t FileProto::Decode_RemoveAnswer(const uint8_t* m, uint32_t l, const char** n, const char** p, uint32_t* tag,
                              uint32_t* answer) {
    return decodeSimple(m, l, CMD_REMOVE_ANSWER, n, p, tag, answer);
}

// The last argument is the answer item, fixed at 0 as in the other requests.
kerr_t FileProto::Encode_ReqSend(uint8_t* b, uint32_t cap, uint32_t* l, const char* n, const char* p, uint32_t tag) {
    return simpleFileCommand(b, cap, l, CMD_REQ_SEND, n, p, tag, 0);
}
kerr_t FileProto::Encode_Cancel(uint8_t* b, uint32_t cap, uint32_t* l, const char* n, const char* p, uint32_t tag) {
    return simpleFileCommand(b, cap, l, CMD_CANCEL, n, p, tag, 0);
}
kerr_t FileProto::Encode_Remove(uint8_t* b, uint32_t cap, uint32_t* l, const char* n, const char* p, uint32_t tag) {
    return simpleFileCommand(b, cap, l, CMD_REMOVE, n, p, tag, 0);
}
// The null drops the answer item, which has no meaning in a request.
kerr_t FileProto::Decode_ReqSend(const uint8_t* m, uint32_t l, const char** n, const char** p, uint32_t* tag) {
    return decodeSimple(m, l, CMD_REQ_SEND, n, p, tag, nullptr);
}
kerr_t FileProto::Decode_Cancel(const uint8_t* m, uint32_t l, const char** n, const char** p, uint32_t* tag) {
    return decodeSimple(m, l, CMD_CANCEL, n, p, tag, nullptr);
}
kerr_t FileProto::Decode_Remove(const uint8_t* m, uint32_t l, const char** n, const char** p, uint32_t* tag) {
    return decodeSimple(m, l, CMD_REMOVE, n, p, tag, nullptr);
}

kerr_t FileProto::Encode_Send(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name, const char* path,
                      uint32_t offset, const uint8_t* data, uint32_t dataLength, bool last, uint32_t tag) {
    // Null data is accepted only with a length of 0, which allows a chunk without bytes, such as
    // the single last chunk of an empty file. A length of 2049 is refused before anything is
    // written.
    if (dataLength > kChunk || (data == nullptr && dataLength != 0)) return CNP_E_ARG;
    uint32_t position = 0;
    // Seven items: the four common ones, then offset, bytes and the last mark.
    kerr_t r = head(buffer, capacity, &position, CMD_SEND, 7, 0, tag, name, path);
    if (r >= 0) r = items::addU32(buffer, capacity, &position, offset);
    if (r >= 0) r = items::addBytes(buffer, capacity, &position, data, dataLength);
    // The mark travels as a 16-bit 1 or 0.
    if (r >= 0) r = items::addU16(buffer, capacity, &position, last ? 1 : 0);
    return r < 0 ? r : items::finish(buffer, position, length);
}

kerr_t FileProto::Decode_Send(const uint8_t* message, uint32_t length, const char** name, const char** path,
                      uint32_t* offset, const uint8_t** data, uint32_t* dataLength, bool* last, uint32_t* tag) {
    cnpGetHndl c;
    // The block and the mark are read into locals because items::readBytes writes through its
    // pointers without a null test; that is what lets a caller pass null for data, dataLength or
    // last.
    const uint8_t* d = nullptr;
    uint32_t n = 0;
    uint16_t flag = 0;
    kerr_t r = readHead(message, length, CMD_SEND, &c, nullptr, tag, name, path);
    if (r >= 0) r = items::readU32(message, &c, offset);
    if (r >= 0) r = items::readBytes(message, &c, &d, &n);
    if (r >= 0) r = items::readU16(message, &c, &flag);
    // The three outputs below are set only once all seven items were read, while name, path, tag
    // and offset may be set already when a later item fails.
    if (r < 0) return r;
    if (data != nullptr) *data = d;
    if (dataLength != nullptr) *dataLength = n;
    // Any nonzero value counts as the last chunk, not just 1.
    if (last != nullptr) *last = flag != 0;
    return 0;
}

kerr_t FileProto::Encode_SendAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                            const char* path, uint32_t offset, uint32_t chunkLength, uint32_t tag, uint32_t answer) {
    uint32_t position = 0;
    // Six items: the common four with the real answer code, then the offset and the length of the
    // chunk that is answered.
    kerr_t r = head(buffer, capacity, &position, CMD_SEND_ANSWER, 6, answer, tag, name, path);
    if (r >= 0) r = items::addU32(buffer, capacity, &position, offset);
    if (r >= 0) r = items::addU32(buffer, capacity, &position, chunkLength);
    return r < 0 ? r : items::finish(buffer, position, length);
}

kerr_t FileProto::Decode_SendAnswer(const uint8_t* message, uint32_t length, const char** name, const char** path,
                            uint32_t* offset, uint32_t* chunkLength, uint32_t* tag, uint32_t* answer) {
    cnpGetHndl c;
    // Unlike in Decode_Send the answer is passed on here, since the sender needs the code.
    kerr_t r = readHead(message, length, CMD_SEND_ANSWER, &c, answer, tag, name, path);
    if (r >= 0) r = items::readU32(message, &c, offset);
    if (r >= 0) r = items::readU32(message, &c, chunkLength);
    return r;
}

}  // namespace ComControl
