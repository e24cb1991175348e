#include "comctrl/Core/EventMessengerProtocol.h"

#include <string.h>

#include "comctrl/Core/ComControlShared_p.h"
#include "comctrl/Core/MessageItems_p.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"

namespace ComControl {

namespace {

typedef EventMessengerProtocol EventProto;
constexpr kerr_t kNoField = (kerr_t)0x80000002;
constexpr kerr_t kBadChar = (kerr_t)0x80000004;

kerr_t encode(uint8_t* buffer, uint32_t capacity, uint32_t* length, uint32_t command, uint32_t result,
              uint32_t tag, const char* name, const char* text) {
    if (buffer == nullptr || name == nullptr || text == nullptr) return kArg;
    uint32_t position = 0;
    kerr_t r = cnpMakeHeaderAndCommand(buffer, capacity, &position, command, 4);
    if (r >= 0) r = items::addU32(buffer, capacity, &position, result);
    if (r >= 0) r = items::addU32(buffer, capacity, &position, tag);
    if (r >= 0) r = items::addText(buffer, capacity, &position, name, EventProto::kMaxName);
    if (r >= 0) r = items::addText(buffer, capacity, &position, text, EventProto::kMaxText);
    return r < 0 ? r : items::finish(buffer, position, length);
}

kerr_t decode(const uint8_t* message, uint32_t length, uint32_t command, uint32_t* result, uint32_t* tag,
              const char** name, const char** text) {
    cnpGetHndl c;
    kerr_t r = items::open(message, length, command, &c);
    if (r >= 0) r = items::readU32(message, &c, result);
    if (r >= 0) r = items::readU32(message, &c, tag);
    if (r >= 0) r = items::readText(message, &c, name);
    if (r >= 0) r = items::readText(message, &c, text);
    return r;
}

bool isSeparator(char c) { return c == ' ' || c == '\t'; }

bool isKeyChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// The escape letter of a character that must be escaped, else 0.
char escapeOf(char c) {
    switch (c) {
    case ':': return ':';
    case ' ': return ' ';
    case '\\': return '\\';
    case '\t': return 't';
    case '\n': return 'n';
    case '\r': return 'r';
    default: return 0;
    }
}

// Escapes source into buffer from *position; 0x80000003 once the buffer is
// full. The position is what was written, also on failure.
kerr_t escapeInto(char* buffer, uint32_t bufferLength, uint32_t* position, const char* source,
                  uint32_t sourceLength) {
    for (uint32_t i = 0; sourceLength == 0 || i < sourceLength; ++i) {
        const char c = source[i];
        if (c == 0) break;
        const char e = escapeOf(c);
        if (e != 0) {
            buffer[(*position)++] = '\\';
            if (*position >= bufferLength) return kRoom;
            buffer[(*position)++] = e;
        } else {
            buffer[(*position)++] = c;
        }
        if (*position >= bufferLength) return kRoom;
    }
    return 0;
}

}  // namespace

kerr_t EventProto::Encode_Event(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name, const char* text,
                       uint32_t tag) {
    return encode(buffer, capacity, length, CMD_EVENT, 0, tag, name, text);
}

kerr_t EventProto::Decode_Event(const uint8_t* message, uint32_t length, IEventExecutor* executor, uint32_t id,
                       uint32_t* tag, const char** name, const char** text) {
    uint32_t t = 0;
    const char *n = nullptr, *x = nullptr;
    kerr_t r = decode(message, length, CMD_EVENT, nullptr, &t, &n, &x);
    if (r < 0) return r;
    if (tag != nullptr) *tag = t;
    if (name != nullptr) *name = n;
    if (text != nullptr) *text = x;
    if (executor == nullptr) return (kerr_t)0x80000000;
    return executor->execute(id, n, x);
}

kerr_t EventProto::Encode_EventAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, uint32_t tag, const char* name,
                             const char* text, uint32_t result) {
    return encode(buffer, capacity, length, CMD_EVENT_ANSWER, result, tag, name, text);
}

kerr_t EventProto::Decode_EventAnswer(const uint8_t* message, uint32_t length, uint32_t* tag, const char** name,
                             const char** text, uint32_t* result) {
    return decode(message, length, CMD_EVENT_ANSWER, result, tag, name, text);
}

kerr_t EventProto::GetAnswerSize(uint32_t* size, uint8_t version, const uint8_t* message, uint32_t length) {
    if (size == nullptr) return kArg;
    uint32_t command = 0;
    kerr_t r = cnpGetCommand(message, length, version, &command, nullptr);
    if (r < 0) return r;
    if (command == CMD_EVENT_ANSWER) {
        *size = 0;
        return 0;
    }
    if (command != CMD_EVENT) return items::kWrongCommand;
    const char *n = nullptr, *x = nullptr;
    r = decode(message, length, CMD_EVENT, nullptr, nullptr, &n, &x);
    if (r < 0) return r;
    *size = kFixedSize + (uint32_t)strlen(n) + 1 + (uint32_t)strlen(x) + 1;
    return 0;
}

kerr_t EventProto::Reply(uint8_t* buffer, uint32_t capacity, uint32_t* length, const uint8_t* message,
                uint32_t messageLength, uint32_t result) {
    uint32_t tag = 0;
    const char *n = nullptr, *x = nullptr;
    if (decode(message, messageLength, CMD_EVENT, nullptr, &tag, &n, &x) < 0) return 0;
    return Encode_EventAnswer(buffer, capacity, length, tag, n, x, result);
}

// ---------------------------------------------------------------- event text

kerr_t evtpEncodeKey(char* buffer, uint32_t bufferLength, const char* key, uint32_t* length) {
    if (buffer == nullptr || key == nullptr || bufferLength == 0) return kArg;
    uint32_t n = 0;
    for (; key[n] != 0; ++n)
        if (!isKeyChar(key[n])) return kBadChar;
    if (n > bufferLength - 1) n = bufferLength - 1;
    memcpy(buffer, key, n);
    buffer[n] = ':';
    if (length != nullptr) *length = n + 1;
    return 0;
}

kerr_t evtpEncodeString(char* buffer, uint32_t bufferLength, const char* key, const char* value, uint32_t* length) {
    return evtpEncodeStringEx(buffer, bufferLength, key, value, 0, length);
}

kerr_t evtpEncodeStringEx(char* buffer, uint32_t bufferLength, const char* key, const char* value,
                          uint32_t valueLength, uint32_t* length) {
    if (value == nullptr) return kArg;
    uint32_t position = 0;
    kerr_t r = evtpEncodeKey(buffer, bufferLength, key, &position);
    if (r < 0) return r;
    if (length != nullptr) *length = position;
    if (position >= bufferLength) return kArg;
    r = escapeInto(buffer, bufferLength, &position, value, valueLength);
    if (length != nullptr) *length = position;
    if (r < 0) return r;
    // Room for a separator and a terminator must remain.
    return position + 1 < bufferLength ? 0 : kRoom;
}

kerr_t evtpAttachEscapeSequence(char* buffer, uint32_t bufferLength, const char* source, uint32_t sourceLength,
                                uint32_t* length) {
    if (buffer == nullptr || source == nullptr || bufferLength == 0) return kArg;
    uint32_t position = 0;
    kerr_t r = escapeInto(buffer, bufferLength, &position, source, sourceLength);
    if (length != nullptr) *length = position;
    return r;
}

kerr_t evtpParseCommand(const char** key, uint32_t* keyLength, const char** value, uint32_t* valueLength,
                        const char* text, uint32_t textLength, uint32_t* next) {
    if (text == nullptr) return kArg;
    // The end of the given length; a NUL always ends the text too.
    auto atEnd = [&](uint32_t i) { return textLength != 0 && i >= textLength; };
    auto setNext = [&](uint32_t i) {
        if (next != nullptr) *next = i;
    };
    uint32_t i = 0;
    while (!atEnd(i) && isSeparator(text[i])) ++i;
    if (atEnd(i)) {
        setNext(i);
        return kRoom;
    }
    const uint32_t keyStart = i;
    bool invalid = false;
    while (!atEnd(i) && text[i] != 0 && text[i] != ':') {
        if (isSeparator(text[i])) invalid = true;
        ++i;
    }
    if (key != nullptr) *key = text + keyStart;
    if (keyLength != nullptr) *keyLength = i - keyStart;
    setNext(i);
    if (atEnd(i) || text[i] == 0 || invalid) return kNoField;

    const uint32_t valueStart = ++i;
    bool escaped = false;
    for (; !atEnd(i) && text[i] != 0; ++i) {
        const char c = text[i];
        if (c == '\\') {
            escaped = !escaped;
        } else if (isSeparator(c) && !escaped) {
            break;
        } else {
            escaped = false;
        }
    }
    if (escaped) {
        setNext(valueStart);
        return kBadChar;
    }
    if (value != nullptr) *value = text + valueStart;
    if (valueLength != nullptr) *valueLength = i - valueStart;
    while (!atEnd(i) && isSeparator(text[i])) ++i;
    setNext(i);
    return 0;
}

kerr_t evtpRemoveEscapeSequence(char* buffer, uint32_t bufferLength, const char* value, uint32_t valueLength,
                                uint32_t* length) {
    if (buffer == nullptr || value == nullptr || bufferLength == 0) return kArg;
    uint32_t position = 0;
    bool marked = false;
    kerr_t r = 0;
    for (uint32_t i = 0; valueLength == 0 || i < valueLength; ++i) {
        char c = value[i];
        if (c == 0) break;
        if (!marked && c == '\\') {
            marked = true;
            continue;
        }
        if (marked) {
            if (c == 't') c = '\t';
            else if (c == 'n') c = '\n';
            else if (c == 'r') c = '\r';
            marked = false;
        }
        buffer[position++] = c;
        if (position >= bufferLength) {
            r = kRoom;
            break;
        }
    }
    if (length != nullptr) *length = position;
    return r;
}

}  // namespace ComControl
