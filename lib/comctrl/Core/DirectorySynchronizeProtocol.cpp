/*
 * Writes and reads the directory synchronisation messages through one shared layout of three
 * items: answer, tag, name. Encode and Decode must keep that same order, and each stops at its
 * first error.
 */
#include "comctrl/Core/DirectorySynchronizeProtocol.h"

#include "comctrl/Core/MessageItems_p.h"

namespace ComControl {

typedef DirectorySynchronizeProtocol DirProto;

namespace {
// Splits the command into protocol, message and kind: 0x040210 gives 4, 2 and 0x10 and passes,
// while 0x040401 fails on message 4.
bool isDirCommand(uint32_t command) {
    const uint32_t message = (command >> 8) & 0xFF, kind = command & 0xFF;
    return (command >> 16) == 4 && message >= 1 && message <= 3 && (kind == 0x01 || kind == 0x10);
}
}  // namespace

kerr_t DirProto::Encode(uint8_t* buffer, uint32_t capacity, uint32_t* length, uint32_t command, const char* name,
                 uint32_t tag, uint32_t answer) {
    if (buffer == nullptr || !isDirCommand(command)) return CNP_E_ARG;
    uint32_t position = 0;
    kerr_t r = cnpMakeHeaderAndCommand(buffer, capacity, &position, command, 3);
    if (r >= 0) r = items::addU32(buffer, capacity, &position, answer);
    if (r >= 0) r = items::addU32(buffer, capacity, &position, tag);
    if (r >= 0) r = items::addText(buffer, capacity, &position, name, kMaxName);
    return r < 0 ? r : items::finish(buffer, position, length);
}

// After a failure the outputs not yet reached are left unwritten, so callers must check the result
// before using them.
kerr_t DirProto::Decode(const uint8_t* message, uint32_t length, uint32_t command, const char** name, uint32_t* tag,
                 uint32_t* answer) {
    cnpGetHndl c;
    kerr_t r = items::open(message, length, command, &c);
    if (r >= 0) r = items::readU32(message, &c, answer);
    if (r >= 0) r = items::readU32(message, &c, tag);
    if (r >= 0) r = items::readText(message, &c, name);
    return r;
}

}  // namespace ComControl
