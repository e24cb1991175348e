// Messages of the console link: a 9-byte header (version 0x11, big-endian
// length of what follows the length field, 24-bit command, item count) and
// typed items (type byte whose low nibble is the element width, big-endian
// element count, the elements big-endian). Builders write at a position and
// advance it; readers walk a caller-owned cursor and never read past the end
// the length field claims (matched against the real length by cnpGetCommand).
#ifndef COMCTRL_CORE_COMCTRL_CONSOLENETWORKPROTOCOL_H
#define COMCTRL_CORE_COMCTRL_CONSOLENETWORKPROTOCOL_H

#include <stdint.h>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace ComControl {

enum : kerr_t {
    CNP_E_ARG = (kerr_t)0x80000001,
    CNP_E_ROOM = (kerr_t)0x80000003,
    CNP_E_MALFORMED = (kerr_t)0x80000004,
};

enum : uint8_t {
    CNP_VERSION = 0x11,
    CNP_HEADER_SIZE = 9,
    CNP_TYPE_U8 = 0x11,
    CNP_TYPE_U16 = 0x12,
    CNP_TYPE_U32 = 0x14,
    CNP_TYPE_S8 = 0x21,
    CNP_TYPE_S16 = 0x22,
    CNP_TYPE_S32 = 0x24,
    CNP_TYPE_TEXT = 0x31,
};

// Change-origin codes on the wire and the origin received changes are
// written with.
enum : uint32_t { ORIGIN_ECHO = 0xA0, ORIGIN_SERVER = 0xA1, ORIGIN_LINK = 0xF0 };

struct cnpGetHndl {
    uint8_t index;     // items already read
    uint8_t count;     // the message's item count
    uint32_t offset;   // next unread item
    uint32_t end;      // length field + 5
};

kerr_t cnpMakeHeaderAndCommand(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint32_t command,
                               uint8_t itemCount);
kerr_t cnpMakeSimpleCommand(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint32_t command);
kerr_t cnpMakeFinish(uint8_t* buffer, const uint32_t* position);
kerr_t cnpMakeAddPrmTypeAndData(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint8_t type,
                                const void* data, uint32_t count);
kerr_t cnpMakeAddData(uint8_t* buffer, uint32_t capacity, uint32_t* position, const uint8_t* values, uint32_t count);
kerr_t cnpMakeAddData(uint8_t* buffer, uint32_t capacity, uint32_t* position, const uint16_t* values,
                      uint32_t count);
kerr_t cnpMakeAddData(uint8_t* buffer, uint32_t capacity, uint32_t* position, const uint32_t* values,
                      uint32_t count);

kerr_t cnpGetCommand(const uint8_t* message, uint32_t length, uint8_t expectedVersion, uint32_t* command,
                     uint8_t* version);
kerr_t cnpGetResetData(const uint8_t* message, cnpGetHndl* cursor);
// out holds capacity elements of the target type's width, host order.
kerr_t cnpGetDataValue(const uint8_t* message, cnpGetHndl* cursor, uint8_t targetType, void* out, uint32_t capacity);
kerr_t cnpGetDataValueForSetPrm(const uint8_t* message, cnpGetHndl* cursor, KVariant* value);
kerr_t cnpGetDataPtr(const uint8_t* message, cnpGetHndl* cursor, bool mustBeText, const uint8_t** pointer,
                     uint32_t* count);
kerr_t cnpGetAnswer(kerr_t code);
uint32_t get1msCount();

class Utility {
public:
    static uint32_t toUint(const uint8_t* bytes, uint32_t size);
    static int32_t toInt(const uint8_t* bytes, uint32_t size);
    static float toFloat(const uint8_t* bytes);
    static kerr_t fromUint(uint8_t* bytes, uint32_t size, uint32_t value);
    static kerr_t fromInt(uint8_t* bytes, uint32_t size, int32_t value);
    static kerr_t fromFloat(uint8_t* bytes, float value);
};

class FactorConverter {
public:
    struct ConvertedInfoOnSend {
        uint32_t factor;
    };
    struct ConvertedInfoOnReceive {
        uint8_t apply;
        uint8_t factor;
        uint64_t value;
        uint8_t serverSide;
    };
    static void mmsFactorToCommFactor(ConvertedInfoOnSend* info, bool isServer, uint32_t ownFactor,
                                      uint32_t changeFactor);
    static void commFactorToMmsFactor(ConvertedInfoOnReceive* info, bool isServer, uint32_t ownFactor,
                                      uint32_t commFactor);
    static uint32_t commFactorForSetParamBlock(bool isServer, uint32_t factor);
};

}  // namespace ComControl

#endif
