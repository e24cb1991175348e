// The messages of parameter synchronisation (protocol 1): one encoder and
// one decoder per message, the two digests by which both ends compare a root
// without sending it, and the receive-buffer size a field needs. Stateless.
#ifndef COMCTRL_CORE_MMSSYNCHRONIZERPROTOCOL_H
#define COMCTRL_CORE_MMSSYNCHRONIZERPROTOCOL_H

#include <stdint.h>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace DeviceControl {
// Only pointers to IFacade appear in the declarations below, so the forward declaration is enough
// and includers do not pull in the facade's own header.
class IFacade;
}

namespace ComControl {

// Every method is static: an encoder writes into the caller's buffer, bounded by capacity, and
// hands back the message size through length, while a decoder reads a const message and delivers
// its results through pointers. Success or failure travels in the kerr_t return, so check it
// before using an output.
class MmsSynchronizerProtocol {
public:
    // An answer shares its request's number except for the low byte, 0x01 in the request and 0x10
    // in the answer: 0x010401 is answered by 0x010410, and 0x011001 by 0x011010. The begin request
    // and the two set commands have no answer in this list.
    enum : uint32_t {
        CMD_ASSOCIATION_BEGIN_REQUEST = 0x010101,
        CMD_ASSOCIATION_TELL_COMPLETE = 0x010401,
        CMD_ASSOCIATION_TELL_COMPLETE_ANSWER = 0x010410,
        CMD_ASSOCIATION_END = 0x010501,
        CMD_ASSOCIATION_END_ANSWER = 0x010510,
        CMD_ASSOCIATION_TELL_PARAMETER = 0x011001,
        CMD_ASSOCIATION_TELL_PARAMETER_ANSWER = 0x011010,
        CMD_SET_PARAMETER = 0x011101,
        CMD_SET_PARAMETER_BLOCK = 0x011401,
    };
    // The Set decoders take the array size as a separate maxLevels argument, so a caller that
    // sizes fastAddress and indices with this constant passes the same number, 5, there too.
    static constexpr uint32_t kMaxLevels = 5;
    static constexpr uint32_t kNameSize = 24;

    static kerr_t Encode_AssociationBeginRequest(uint8_t* buffer, uint32_t capacity, const char* name,
                                                 bool fromTarget, uint32_t* length);
    static kerr_t Decode_AssociationBeginRequest(const uint8_t* message, uint32_t length, const char** name,
                                                 bool* fromTarget);

    static kerr_t Encode_AssociationTellParameter(uint8_t* buffer, uint32_t capacity, DeviceControl::IFacade* facade,
                                                  const char* rootName, uint32_t* length);
    // The receiver does the comparing: it passes its own facade, and layoutSame and contentSame
    // tell how its root stands against the sender's digests. The two flags then go back through
    // Encode_AssociationTellParameterAnswer, which therefore needs no facade.
    static kerr_t Decode_AssociationTellParameter(const uint8_t* message, uint32_t length,
                                                  DeviceControl::IFacade* facade, const char** rootName,
                                                  bool* layoutSame, bool* contentSame);
    static kerr_t Encode_AssociationTellParameterAnswer(uint8_t* buffer, uint32_t capacity, const char* rootName,
                                                        bool layoutSame, bool contentSame, uint32_t* length);
    static kerr_t Decode_AssociationTellParameterAnswer(const uint8_t* message, uint32_t length, uint32_t* result,
                                                        const char** rootName, bool* layoutSame, bool* contentSame);

    // These four messages take no arguments beyond the buffer, so their decoders have no outputs:
    // the return value alone tells whether the bytes are the expected message.
    static kerr_t Encode_AssociationTellComplete(uint8_t* buffer, uint32_t capacity, uint32_t* length);
    static kerr_t Encode_AssociationTellCompleteAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length);
    static kerr_t Encode_AssociationEnd(uint8_t* buffer, uint32_t capacity, uint32_t* length);
    static kerr_t Encode_AssociationEndAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length);
    static kerr_t Decode_AssociationTellComplete(const uint8_t* message, uint32_t length);
    static kerr_t Decode_AssociationTellCompleteAnswer(const uint8_t* message, uint32_t length);
    static kerr_t Decode_AssociationEnd(const uint8_t* message, uint32_t length);
    static kerr_t Decode_AssociationEndAnswer(const uint8_t* message, uint32_t length);

    // Exactly one of textAddress and fastAddress (neither for levels 0).
    static kerr_t Encode_SetParameter(uint8_t* buffer, uint32_t capacity, const KVariant& value, uint32_t factor,
                                      const char* syncName, const char* rootName, const char* textAddress,
                                      const uint32_t* fastAddress, const uint32_t* indices, uint32_t levels,
                                      uint32_t* length);
    // Names and the text address point into the message (null when absent).
    // fastAddress and indices hold maxLevels elements.
    static kerr_t Decode_SetParameter(const uint8_t* message, uint32_t length, KVariant* value, uint32_t* factor,
                                      const char** syncName, const char** rootName, const char** textAddress,
                                      uint32_t* fastAddress, uint32_t* indices, uint32_t* levels,
                                      uint32_t maxLevels);
    static kerr_t Encode_SetParameterBlock(uint8_t* buffer, uint32_t capacity, DeviceControl::IFacade* facade,
                                           const uint8_t* filter, uint32_t filterSize, uint32_t factor,
                                           const char* syncName, const char* rootName, const char* textAddress,
                                           const uint32_t* fastAddress, const uint32_t* indices, uint32_t levels,
                                           uint32_t* length);
    // Takes the arguments of Encode_SetParameterBlock less the address, indices and levels, so it
    // can name a root but no place below it.
    static kerr_t Encode_AssociationSetParameter(uint8_t* buffer, uint32_t capacity, DeviceControl::IFacade* facade,
                                                 const uint8_t* filter, uint32_t filterSize, uint32_t factor,
                                                 const char* syncName, const char* rootName, uint32_t* length);
    // No destination buffers are passed for block and filter, so they come back as pointers with
    // sizes, not copies; the message has to stay in place while they are used.
    static kerr_t Decode_SetParameterBlock(const uint8_t* message, uint32_t length, const uint8_t** block,
                                           uint32_t* blockSize, const uint8_t** filter, uint32_t* filterSize,
                                           uint32_t* factor, const char** syncName, const char** rootName,
                                           const char** textAddress, uint32_t* fastAddress, uint32_t* indices,
                                           uint32_t* levels, uint32_t maxLevels);

    static uint32_t getMaxBufferSize(DeviceControl::IFacade* facade);

    // Layout digest (the structure checksum of the export header) and
    // content digest (MD5 of the whole export image) of a root.
    static kerr_t computeDigests(DeviceControl::IFacade* facade, const char* rootName, uint8_t layout[16],
                                 uint8_t content[16]);
};

}  // namespace ComControl

#endif
