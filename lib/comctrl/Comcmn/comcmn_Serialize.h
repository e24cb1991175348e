// Byte stuffing: data framed as S, the data with every S, E and X byte
// replaced by X and its code, then E; the six bytes come with every call
// (table[0] S, [1] E, [2] X, [3] the code of S, [4] of E, [5] of X). Whole
// frames or piece by piece with a resumable decoder; and a 16-bit byte sum.
//
// Every function takes the size of its output and never writes past it;
// results are byte counts or, negative, 0x80000001 for a bad argument.
#ifndef COMCTRL_COMCMN_COMCMN_SERIALIZE_H
#define COMCTRL_COMCMN_COMCMN_SERIALIZE_H

#include <stdint.h>

#include "klib/klib_status.h"

enum ComcmnDecodeState : uint32_t {
    COMCMN_STATE_SEEK = 0,     // looking for S
    COMCMN_STATE_FRAME = 1,    // inside a frame
    COMCMN_STATE_END = 2,      // a frame has just ended (seeks again on the next call)
    COMCMN_STATE_ESCAPE = 3,   // an escape byte was read, its code is awaited
};

// The whole frame; 0x80000001 (nothing written) when it does not fit.
kerr_t comcmn_serialize(uint8_t* out, uint32_t outCapacity, const uint8_t* data, uint32_t length,
                        const uint8_t table[6]);
// The frame size with or without S and E (withStart, withEnd 0 or 1).
kerr_t comcmn_getSerializeDataSize(const uint8_t* data, uint32_t length, uint32_t withStart, uint32_t withEnd,
                                   uint32_t* size, const uint8_t table[6]);
// Encodes as much as fits, never half an escape; taken counts the input
// bytes encoded plus one when E was written (length + 1: the frame is complete).
kerr_t comcmn_serializeInput(uint8_t* out, uint32_t outCapacity, uint32_t* taken, const uint8_t* data,
                             uint32_t length, uint32_t withStart, uint32_t withEnd, const uint8_t table[6]);
// Decodes the inside of one frame; the output must hold length bytes.
kerr_t comcmn_deserialize(uint8_t* out, uint32_t outCapacity, const uint8_t* data, uint32_t length,
                          const uint8_t table[6]);
// Decodes a byte stream piece by piece; state carries over between calls.
kerr_t comcmn_deserializeInput(uint8_t* out, uint32_t outCapacity, uint32_t* taken, const uint8_t* data,
                               uint32_t length, uint32_t* state, const uint8_t table[6]);
kerr_t comcmn_getCheckSum(uint16_t* sum, const uint8_t* data, uint32_t length);

#endif
