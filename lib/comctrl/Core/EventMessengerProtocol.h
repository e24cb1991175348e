// Events of the console link (protocol 3): a named request with a short
// text of KEY:VALUE fields, and its answer, which repeats name and text.
// The evtp functions build and read those texts: values are escaped so that
// a colon, a space, a backslash, a tab, a line feed or a carriage return
// survives inside a field. Stateless.
#ifndef COMCTRL_CORE_EVENTMESSENGERPROTOCOL_H
#define COMCTRL_CORE_EVENTMESSENGERPROTOCOL_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace ComControl {

// Runs a received event; a negative result means it was not executed (and
// is not answered).
class IEventExecutor {
public:
    virtual kerr_t execute(uint32_t id, const char* name, const char* text) = 0;
    virtual ~IEventExecutor() = default;
};

class EventMessengerProtocol {
public:
    enum : uint32_t { CMD_EVENT = 0x030101, CMD_EVENT_ANSWER = 0x030110 };
    static constexpr uint32_t kMaxName = 23;
    static constexpr uint32_t kMaxText = 1023;
    // Header and the four item heads: what an event costs besides its texts.
    static constexpr uint32_t kFixedSize = 37;

    static kerr_t Encode_Event(uint8_t* buffer, uint32_t capacity, uint32_t* length, const char* name,
                               const char* text, uint32_t tag);
    // Decodes and runs the executor: its result, or the decoder's error.
    static kerr_t Decode_Event(const uint8_t* message, uint32_t length, IEventExecutor* executor, uint32_t id,
                               uint32_t* tag, const char** name, const char** text);
    static kerr_t Encode_EventAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, uint32_t tag,
                                     const char* name, const char* text, uint32_t result);
    static kerr_t Decode_EventAnswer(const uint8_t* message, uint32_t length, uint32_t* tag, const char** name,
                                     const char** text, uint32_t* result);
    // The size of the answer an Event needs; 0 for an EventAnswer.
    static kerr_t GetAnswerSize(uint32_t* size, uint8_t version, const uint8_t* message, uint32_t length);
    // The answer to an Event message with the given result; nothing (0) for
    // a message that is not a decodable Event.
    static kerr_t Reply(uint8_t* buffer, uint32_t capacity, uint32_t* length, const uint8_t* message,
                        uint32_t messageLength, uint32_t result);
    static uint32_t getMaxBufferSize() { return kFixedSize + (kMaxName + 1) + (kMaxText + 1); }
};

// Source lengths of 0 mean up to the NUL; nothing writes a terminator.
// 0x80000001 missing argument, 0x80000002 no KEY:VALUE field here,
// 0x80000003 buffer too small or nothing but separators left,
// 0x80000004 a key character other than letters and digits, or a value
// ending in a lone backslash.
kerr_t evtpEncodeKey(char* buffer, uint32_t bufferLength, const char* key, uint32_t* length);
kerr_t evtpEncodeString(char* buffer, uint32_t bufferLength, const char* key, const char* value, uint32_t* length);
kerr_t evtpEncodeStringEx(char* buffer, uint32_t bufferLength, const char* key, const char* value,
                          uint32_t valueLength, uint32_t* length);
kerr_t evtpAttachEscapeSequence(char* buffer, uint32_t bufferLength, const char* source, uint32_t sourceLength,
                                uint32_t* length);
// key and value point into text (the value still escaped); next is the
// offset of the following field.
kerr_t evtpParseCommand(const char** key, uint32_t* keyLength, const char** value, uint32_t* valueLength,
                        const char* text, uint32_t textLength, uint32_t* next);
kerr_t evtpRemoveEscapeSequence(char* buffer, uint32_t bufferLength, const char* value, uint32_t valueLength,
                                uint32_t* length);

}  // namespace ComControl

#endif
