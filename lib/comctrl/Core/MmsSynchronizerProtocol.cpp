/*
 * Builds and reads the messages with which two parameter stores are compared and kept equal. An
 * encoder writes a header with a fixed item count, appends the typed items in order and closes the
 * message with finish; a decoder checks the frame with begin and then walks one cursor over the
 * same items in the same order. Both sides must therefore agree on item order and type. The two
 * set messages share their first seven items through setHead and setDecodeHead. No state is kept
 * between calls: a failing step stops the chain, and its negative code is handed to the caller.
 */
#include "comctrl/Core/MmsSynchronizerProtocol.h"

#include <stdlib.h>
#include <string.h>

#include "MMS/CollectionTagInfo.h"
#include "MMS/DataAccessor.h"
#include "comctrl/Core/ComControlShared_p.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "klib/klib_md5.h"

namespace ComControl {

namespace {

typedef MmsSynchronizerProtocol MmsProto;
// Longest text address accepted, counted without its NUL; it also sets the size of the stack copy
// in addText.
constexpr uint32_t kTextAddressMax = MmsProto::kMaxLevels * MmsProto::kNameSize;

// A text item of at most maxChars characters, its NUL always included.
kerr_t addText(uint8_t* buffer, uint32_t capacity, uint32_t* position, const char* text, uint32_t maxChars) {
    // The extra byte holds the NUL when the text fills the whole limit. A caller must not pass a
    // maxChars above kTextAddressMax, or the copy would run past this array.
    char copy[kTextAddressMax + 1];
    // A longer text is cut silently, and a null one becomes an empty string, which still goes out
    // as one element, the NUL.
    const uint32_t n = text != nullptr ? (uint32_t)strnlen(text, maxChars) : 0;
    if (n != 0) memcpy(copy, text, n);
    copy[n] = 0;
    return cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_TEXT, copy, n + 1);
}

kerr_t addU8(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint8_t value) {
    return cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_U8, &value, 1);
}

kerr_t addU32(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint32_t value) {
    return cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_U32, &value, 1);
}

// The length is reported only on success, so after an error the caller's variable keeps its old
// value and the buffer may hold a half-built message.
kerr_t finish(uint8_t* buffer, uint32_t position, uint32_t* length) {
    kerr_t r = cnpMakeFinish(buffer, &position);
    if (r < 0) return r;
    if (length != nullptr) *length = position;
    return 0;
}

// The length field must be covered by what was received.
kerr_t begin(const uint8_t* message, uint32_t length, cnpGetHndl* cursor) {
    if (message == nullptr) return CNP_E_ARG;
    // The four bytes after the first hold the length of what follows these five bytes: a field of
    // 20 needs at least 25 received bytes. The sum is made in 64 bits, because a field near
    // 0xFFFFFFFF would wrap in 32 bits and pass. Surplus bytes behind the message are accepted.
    if (length < CNP_HEADER_SIZE || (uint64_t)Utility::toUint(message + 1, 4) + 5 > length) {
        K_LOG_PEER("[E] MmsSynchronizerProtocol (Error:message length)\n");
        return CNP_E_MALFORMED;
    }
    return cnpGetResetData(message, cursor);
}

// Type and element count of the next item, when its head lies inside.
bool peek(const uint8_t* message, const cnpGetHndl& c, uint8_t* type, uint32_t* count) {
    // An item head is one type byte and a four-byte count. The cursor is not moved, so the same
    // item can still be read afterwards; on false the two outputs are untouched and the caller
    // must supply its own defaults.
    if (c.index >= c.count || (uint64_t)c.offset + 5 > c.end) return false;
    *type = message[c.offset];
    *count = Utility::toUint(message + c.offset + 1, 4);
    return true;
}

// No copy is made here: the caller gets the pointer that cnpGetDataPtr delivers. A null text
// argument checks and skips the item.
kerr_t readText(const uint8_t* message, cnpGetHndl* c, const char** text) {
    const uint8_t* p = nullptr;
    kerr_t r = cnpGetDataPtr(message, c, true, &p, nullptr);
    if (r < 0) return r;
    if (text != nullptr) *text = (const char*)p;
    return 0;
}

// The value goes through a local, so the caller's variable changes only on success. With a null
// pointer the item is still read, which is how a decoder steps over one it does not need.
kerr_t readU32(const uint8_t* message, cnpGetHndl* c, uint32_t* value) {
    uint32_t v = 0;
    kerr_t r = cnpGetDataValue(message, c, CNP_TYPE_U32, &v, 1);
    if (r < 0) return r;
    if (value != nullptr) *value = v;
    return 0;
}

kerr_t readU8(const uint8_t* message, cnpGetHndl* c, uint8_t* value) {
    uint8_t v = 0;
    kerr_t r = cnpGetDataValue(message, c, CNP_TYPE_U8, &v, 1);
    if (r < 0) return r;
    if (value != nullptr) *value = v;
    return 0;
}

kerr_t readBytes(const uint8_t* message, cnpGetHndl* c, const uint8_t** bytes, uint32_t* size) {
    uint8_t type = 0;
    uint32_t n = 0;
    // An item of another type is refused before its count is taken as a byte count. If no head is
    // left, peek gives false and cnpGetDataPtr decides on the error.
    if (peek(message, *c, &type, &n) && type != CNP_TYPE_U8) {
        K_LOG_PEER("[E] MmsSynchronizerProtocol (Error:block type)\n");
        return CNP_E_MALFORMED;
    }
    const uint8_t* p = nullptr;
    kerr_t r = cnpGetDataPtr(message, c, false, &p, &n);
    if (r < 0) return r;
    *bytes = p;
    *size = n;
    return 0;
}

// For messages that carry a command and no items, so neither an item count nor a call of finish is
// needed.
kerr_t simpleMmsCommand(uint8_t* buffer, uint32_t capacity, uint32_t command, uint32_t* length) {
    if (buffer == nullptr) return kFail;
    uint32_t position = 0;
    kerr_t r = cnpMakeSimpleCommand(buffer, capacity, &position, command);
    if (r < 0) return r;
    if (length != nullptr) *length = position;
    return 0;
}

// Only the frame is checked. No expected command is passed in, so the caller must have chosen the
// decoder by the command beforehand.
kerr_t simpleDecode(const uint8_t* message, uint32_t length) {
    cnpGetHndl c;
    return begin(message, length, &c);
}

// Items 1 to 7 of the set messages.
kerr_t setHead(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint32_t command, uint8_t items,
               uint32_t factor, const char* syncName, const char* rootName, const char* textAddress,
               const uint32_t* fastAddress, const uint32_t* indices, uint32_t levels) {
    // The caller's item count covers the whole message, not just this head: 7 + 1 value = 8 for a
    // single change, 7 + block + filter = 9 for a block. Adding an item here means raising both
    // numbers and extending setDecodeHead.
    if (buffer == nullptr || syncName == nullptr || levels > MmsProto::kMaxLevels) return CNP_E_ARG;
    // With levels 0 the message addresses a whole root and all address pointers may be null.
    // Otherwise the indices and at least one form of the address are required.
    if (levels != 0 && ((textAddress == nullptr && fastAddress == nullptr) || indices == nullptr)) return CNP_E_ARG;
    kerr_t r = cnpMakeHeaderAndCommand(buffer, capacity, position, command, items);
    // Always zero; setDecodeHead reads this item and drops its value.
    if (r >= 0) r = addU8(buffer, capacity, position, 0);
    if (r >= 0) r = addText(buffer, capacity, position, syncName, MmsProto::kNameSize - 1);
    if (r >= 0) {
        // A null root name becomes a text item without elements, unlike an empty name, which
        // addText sends as a single NUL. The item is present in both cases, so the positions of
        // the later ones hold.
        if (rootName != nullptr)
            r = addText(buffer, capacity, position, rootName, MmsProto::kNameSize - 1);
        else
            r = cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_TEXT, nullptr, 0);
    }
    if (r >= 0) {
        const uint16_t l = (uint16_t)levels;
        r = cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_U16, &l, 1);
    }
    if (r >= 0) {
        // The text form wins if both are given. There is no separate marker for the form: the
        // receiver tells them apart by the type of this item.
        if (textAddress != nullptr)
            r = addText(buffer, capacity, position, textAddress, kTextAddressMax);
        else
            r = cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_U32, fastAddress, levels);
    }
    if (r >= 0) r = cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_U32, indices, levels);
    if (r >= 0) r = addU32(buffer, capacity, position, factor);
    return r;
}

// The address and index arrays are filled while parsing, so they may already be changed when an
// error is returned. The remaining outputs are written at the end, after every check has passed.
kerr_t setDecodeHead(const uint8_t* message, uint32_t length, cnpGetHndl* c, uint32_t* factor, const char** syncName,
                     const char** rootName, const char** textAddress, uint32_t* fastAddress, uint32_t* indices,
                     uint32_t* levels, uint32_t maxLevels) {
    kerr_t r = begin(message, length, c);
    if (r < 0) return r;
    const char* sync = nullptr;
    const char* root = nullptr;
    const char* text = nullptr;
    uint16_t count = 0;
    if ((r = readU8(message, c, nullptr)) < 0) return r;
    if ((r = readText(message, c, &sync)) < 0) return r;
    if ((r = readText(message, c, &root)) < 0) return r;
    if ((r = cnpGetDataValue(message, c, CNP_TYPE_U16, &count, 1)) < 0) return r;
    uint8_t type = 0;
    uint32_t fastCount = 0, indexCount = 0;
    // The type decides how the address is read, so it is looked at before the cursor moves on.
    // Type 0 for a missing item leads into the numeric branch, where the read reports the failure.
    if (!peek(message, *c, &type, &fastCount)) type = 0;
    // Types 0x30 to 0x3F take the text path; anything else must be the numeric form.
    if ((type & 0xF0) == 0x30) {
        if ((r = readText(message, c, &text)) < 0) return r;
    } else {
        // The array is needed only if the sender used numbers, so a caller that passes null can
        // still decode messages with a text address.
        if (fastAddress == nullptr) return CNP_E_ARG;
        if ((r = cnpGetDataValue(message, c, CNP_TYPE_U32, fastAddress, maxLevels)) < 0) return r;
        // maxLevels tells the read how much room the array has, not how many elements are
        // expected. The count taken by peek is what shows a mismatch, such as 3 levels sent with 2
        // address elements.
        if (count != fastCount) {
            K_LOG_PEER("[E] MmsSynchronizerProtocol (Error:address levels %u, address %u)\n", (unsigned)count,
                       (unsigned)fastCount);
            return CNP_E_MALFORMED;
        }
    }
    // The count must be fetched before the read below moves the cursor past this item.
    if (!peek(message, *c, &type, &indexCount)) indexCount = 0;
    if (indices == nullptr) return CNP_E_ARG;
    if ((r = cnpGetDataValue(message, c, CNP_TYPE_U32, indices, maxLevels)) < 0) return r;
    // For a text address this is the only check of the level count. It guarantees that the levels
    // handed out fit the caller's arrays and that each level has its index.
    if (count > maxLevels || count != indexCount) {
        K_LOG_PEER("[E] MmsSynchronizerProtocol (Error:address levels %u, indices %u)\n", (unsigned)count,
                   (unsigned)indexCount);
        return CNP_E_MALFORMED;
    }
    uint32_t f = 0;
    if ((r = readU32(message, c, &f)) < 0) return r;
    if (factor != nullptr) *factor = f;
    if (syncName != nullptr) *syncName = sync;
    if (rootName != nullptr) *rootName = root;
    if (textAddress != nullptr) *textAddress = text;
    if (levels != nullptr) *levels = count;
    return 0;
}

// 0xFF marks a character that is no hex digit, a NUL or a dash included; the caller tests for
// values above 15.
uint8_t hexValue(char c) {
    if (c >= '0' && c <= '9') return (uint8_t)(c - '0');
    if (c >= 'a' && c <= 'f') return (uint8_t)(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return (uint8_t)(c - 'A' + 10);
    return 0xFF;
}

// Folds an empty name into null, so the facade sees a single form of "no root named".
const char* rootOrFirst(const char* root) { return root != nullptr && root[0] != 0 ? root : nullptr; }

}  // namespace

// Exports the root into a temporary image and derives both digests from it. The layout digest is
// the identifier in the export header, turned from text into bytes; the content digest is an MD5
// over the whole image, header included. On failure both outputs may be unset or partly written
// and must not be used.
kerr_t MmsProto::computeDigests(DeviceControl::IFacade* facade, const char* rootName, uint8_t layout[16],
                         uint8_t content[16]) {
    if (facade == nullptr) return kFail;
    const char* root = rootOrFirst(rootName);
    uint32_t size = 0;
    // An image smaller than the export header cannot carry the identifier, so it is refused before
    // memory is taken.
    if (facade->getExportDataSize(&size, root, nullptr, 0, 0) < 0 || size < sizeof(MMS::T_EXPORT_TAG)) return kFail;
    uint8_t* image = (uint8_t*)malloc(size);
    if (image == nullptr) return kFail;
    kerr_t result = kFail;
    uint32_t written = 0;
    MMS::T_EXPORT_TAG header;
    unsigned char order = 0;
    // Both the header reader and the MD5 below work with the length really written, not the
    // announced size, so bytes that the export left unset never enter a digest.
    if (facade->exportData(image, &written, size, root, nullptr, 0, nullptr, 0, 0, 0, 0, 0, nullptr) >= 0 &&
        written <= size && MMS::ExportDataAnalyzer::readExportTagHeader(&header, &order, image, written) >= 0) {
        result = 0;
        for (int i = 0; i < 16 && result == 0; ++i) {
            // Two characters make one byte: 'A' and '3' give 10 << 4 | 3 = 0xA3. A single bad
            // digit fails the whole computation and ends the loop.
            const uint8_t hi = hexValue(header.uuid[2 * i]), lo = hexValue(header.uuid[2 * i + 1]);
            if (hi > 15 || lo > 15) result = kFail;
            layout[i] = (uint8_t)(hi << 4 | lo);
        }
        if (result == 0) {
            KLIB_MD5_CTX md5;
            klib_MD5Init(&md5);
            klib_MD5Update(&md5, image, written);
            klib_MD5Final(content, &md5);
        }
    }
    // Every path after the allocation comes through here, so a new early return above would leak
    // the image.
    free(image);
    return result;
}

// The direction travels as one byte, 0x80 for fromTarget and 0 otherwise; a null name is sent as
// an empty one.
kerr_t MmsProto::Encode_AssociationBeginRequest(uint8_t* buffer, uint32_t capacity, const char* name, bool fromTarget,
                                         uint32_t* length) {
    if (buffer == nullptr) return CNP_E_ARG;
    uint32_t position = 0;
    kerr_t r = cnpMakeHeaderAndCommand(buffer, capacity, &position, CMD_ASSOCIATION_BEGIN_REQUEST, 2);
    if (r >= 0) r = addText(buffer, capacity, &position, name, kNameSize - 1);
    if (r >= 0) r = addU8(buffer, capacity, &position, fromTarget ? 0x80 : 0x00);
    return r < 0 ? r : finish(buffer, position, length);
}

kerr_t MmsProto::Decode_AssociationBeginRequest(const uint8_t* message, uint32_t length, const char** name,
                                         bool* fromTarget) {
    cnpGetHndl c;
    kerr_t r = begin(message, length, &c);
    const char* n = nullptr;
    uint8_t flag = 0;
    if (r >= 0) r = readText(message, &c, &n);
    if (r >= 0) r = readU8(message, &c, &flag);
    if (r < 0) return r;
    // Only the two values the encoder writes are accepted, so a damaged byte is not taken for a
    // direction.
    if (flag != 0x80 && flag != 0) {
        K_LOG_PEER("[E] Decode_AssociationBeginRequest (Error:direction %u)\n", (unsigned)flag);
        return CNP_E_MALFORMED;
    }
    if (name != nullptr) *name = n;
    if (fromTarget != nullptr) *fromTarget = flag == 0x80;
    return 0;
}

kerr_t MmsProto::Encode_AssociationTellParameter(uint8_t* buffer, uint32_t capacity, DeviceControl::IFacade* facade,
                                          const char* rootName, uint32_t* length) {
    if (buffer == nullptr) return kFail;
    uint8_t layout[16], content[16];
    // Done before the first byte is written, so a root that cannot be exported leaves the buffer
    // untouched.
    if (computeDigests(facade, rootName, layout, content) < 0) return kFail;
    uint32_t position = 0;
    kerr_t r = cnpMakeHeaderAndCommand(buffer, capacity, &position, CMD_ASSOCIATION_TELL_PARAMETER, 4);
    if (r >= 0) r = addU8(buffer, capacity, &position, 0);
    if (r >= 0) r = addText(buffer, capacity, &position, rootName, kNameSize - 1);
    if (r >= 0) r = cnpMakeAddPrmTypeAndData(buffer, capacity, &position, CNP_TYPE_U8, layout, 16);
    if (r >= 0) r = cnpMakeAddPrmTypeAndData(buffer, capacity, &position, CNP_TYPE_U8, content, 16);
    return r < 0 ? r : finish(buffer, position, length);
}

// Compares the peer's digests with those of the local root of the same name. Both results start as
// false, so "differs" stands whenever the comparison is not reached. The root name is handed out
// before the digests are read and is therefore available even if a later step fails.
kerr_t MmsProto::Decode_AssociationTellParameter(const uint8_t* message, uint32_t length, DeviceControl::IFacade* facade,
                                          const char** rootName, bool* layoutSame, bool* contentSame) {
    if (layoutSame != nullptr) *layoutSame = false;
    if (contentSame != nullptr) *contentSame = false;
    cnpGetHndl c;
    kerr_t r = begin(message, length, &c);
    const char* root = nullptr;
    if (r >= 0) r = readU8(message, &c, nullptr);
    if (r >= 0) r = readText(message, &c, &root);
    if (r < 0) return r;
    if (rootName != nullptr) *rootName = root;
    // A message without a root name is accepted as it is: its digests are not read and both
    // results stay false.
    if (root == nullptr || root[0] == 0) return 0;
    uint8_t peerLayout[16] = {}, peerContent[16] = {};
    if ((r = cnpGetDataValue(message, &c, CNP_TYPE_U8, peerLayout, 16)) < 0) return r;
    if ((r = cnpGetDataValue(message, &c, CNP_TYPE_U8, peerContent, 16)) < 0) return r;
    if (facade == nullptr) return kFail;
    // A root this store does not have (or cannot export) differs in both.
    uint32_t size = 0;
    if (facade->getExportDataSize(&size, root, nullptr, 0, 0) < 0) return 0;
    uint8_t layout[16], content[16];
    // The root answered the size query just above, so a failure here is reported as an error and
    // not as a difference.
    if (computeDigests(facade, root, layout, content) < 0) return kFail;
    // The two results are independent: the same structure with one changed value gives layoutSame
    // true and contentSame false.
    if (layoutSame != nullptr) *layoutSame = memcmp(layout, peerLayout, 16) == 0;
    if (contentSame != nullptr) *contentSame = memcmp(content, peerContent, 16) == 0;
    return 0;
}

kerr_t MmsProto::Encode_AssociationTellParameterAnswer(uint8_t* buffer, uint32_t capacity, const char* rootName,
                                                bool layoutSame, bool contentSame, uint32_t* length) {
    if (buffer == nullptr) return kFail;
    uint32_t position = 0;
    kerr_t r = cnpMakeHeaderAndCommand(buffer, capacity, &position, CMD_ASSOCIATION_TELL_PARAMETER_ANSWER, 4);
    if (r >= 0) r = addU32(buffer, capacity, &position, 0);
    if (r >= 0) r = addText(buffer, capacity, &position, rootName, kNameSize - 1);
    // The sense is inverted on the wire: 0 means same and 1 means different. The decoder turns it
    // back and takes any value other than 0 as different.
    if (r >= 0) r = addU8(buffer, capacity, &position, layoutSame ? 0 : 1);
    if (r >= 0) r = addU8(buffer, capacity, &position, contentSame ? 0 : 1);
    return r < 0 ? r : finish(buffer, position, length);
}

// All four items are read before any output is set, so the caller gets a complete answer or none.
kerr_t MmsProto::Decode_AssociationTellParameterAnswer(const uint8_t* message, uint32_t length, uint32_t* result,
                                                const char** rootName, bool* layoutSame, bool* contentSame) {
    cnpGetHndl c;
    kerr_t r = begin(message, length, &c);
    uint32_t res = 0;
    const char* root = nullptr;
    uint8_t layoutDiffers = 1, contentDiffers = 1;
    if (r >= 0) r = readU32(message, &c, &res);
    if (r >= 0) r = readText(message, &c, &root);
    if (r >= 0) r = readU8(message, &c, &layoutDiffers);
    if (r >= 0) r = readU8(message, &c, &contentDiffers);
    if (r < 0) return r;
    if (result != nullptr) *result = res;
    if (rootName != nullptr) *rootName = root;
    if (layoutSame != nullptr) *layoutSame = layoutDiffers == 0;
    if (contentSame != nullptr) *contentSame = contentDiffers == 0;
    return 0;
}

// These four messages consist of their command alone; their meaning lies entirely in when they are
// sent.
kerr_t MmsProto::Encode_AssociationTellComplete(uint8_t* b, uint32_t cap, uint32_t* l) {
    return simpleMmsCommand(b, cap, CMD_ASSOCIATION_TELL_COMPLETE, l);
}
kerr_t MmsProto::Encode_AssociationTellCompleteAnswer(uint8_t* b, uint32_t cap, uint32_t* l) {
    return simpleMmsCommand(b, cap, CMD_ASSOCIATION_TELL_COMPLETE_ANSWER, l);
}
kerr_t MmsProto::Encode_AssociationEnd(uint8_t* b, uint32_t cap, uint32_t* l) { return simpleMmsCommand(b, cap, CMD_ASSOCIATION_END, l); }
kerr_t MmsProto::Encode_AssociationEndAnswer(uint8_t* b, uint32_t cap, uint32_t* l) {
    return simpleMmsCommand(b, cap, CMD_ASSOCIATION_END_ANSWER, l);
}
// The matching decoders check the frame and deliver nothing, so the return code is their whole
// result.
kerr_t MmsProto::Decode_AssociationTellComplete(const uint8_t* m, uint32_t l) { return simpleDecode(m, l); }
kerr_t MmsProto::Decode_AssociationTellCompleteAnswer(const uint8_t* m, uint32_t l) { return simpleDecode(m, l); }
kerr_t MmsProto::Decode_AssociationEnd(const uint8_t* m, uint32_t l) { return simpleDecode(m, l); }
kerr_t MmsProto::Decode_AssociationEndAnswer(const uint8_t* m, uint32_t l) { return simpleDecode(m, l); }

// Sends one value after the common head. The item type follows the type of the variant, so the
// receiver can rebuild text, unsigned and signed values without asking its store.
kerr_t MmsProto::Encode_SetParameter(uint8_t* buffer, uint32_t capacity, const KVariant& value, uint32_t factor,
                              const char* syncName, const char* rootName, const char* textAddress,
                              const uint32_t* fastAddress, const uint32_t* indices, uint32_t levels,
                              uint32_t* length) {
    uint32_t position = 0;
    kerr_t r = setHead(buffer, capacity, &position, CMD_SET_PARAMETER, 8, factor, syncName, rootName, textAddress,
                       fastAddress, indices, levels);
    if (r < 0) return r;
    bool ok = false;
    switch (value.getType()) {
    case 2: {
        // The text does not go through addText, whose limit is meant for names and addresses and
        // would cut a long value.
        const char* text = value.toString(&ok);
        const uint32_t n = value.getStringLength(&ok);
        r = cnpMakeAddPrmTypeAndData(buffer, capacity, &position, CNP_TYPE_TEXT, text, n);
        break;
    }
    case 1: {
        const uint32_t v = value.toUInt32(&ok);
        r = cnpMakeAddPrmTypeAndData(buffer, capacity, &position, CNP_TYPE_U32, &v, 1);
        break;
    }
    case 0: {
        // The signed value travels as its 32-bit pattern, -1 as 0xFFFFFFFF; the item type S32
        // alone tells it from an unsigned number.
        const uint32_t v = (uint32_t)value.toInt32(&ok);
        r = cnpMakeAddPrmTypeAndData(buffer, capacity, &position, CNP_TYPE_S32, &v, 1);
        break;
    }
    default:
        // By now the head is already in the buffer, but the length is not set, so nothing must be
        // sent after this return.
        return kFail;
    }
    return r < 0 ? r : finish(buffer, position, length);
}

kerr_t MmsProto::Decode_SetParameter(const uint8_t* message, uint32_t length, KVariant* value, uint32_t* factor,
                              const char** syncName, const char** rootName, const char** textAddress,
                              uint32_t* fastAddress, uint32_t* indices, uint32_t* levels, uint32_t maxLevels) {
    cnpGetHndl c;
    kerr_t r = setDecodeHead(message, length, &c, factor, syncName, rootName, textAddress, fastAddress, indices,
                             levels, maxLevels);
    if (r < 0) return r;
    // Takes the value if the caller wants none, so the value item is still read and its errors are
    // still returned. The head's outputs are already set by then, even if this last step fails.
    KVariant scratch;
    return cnpGetDataValueForSetPrm(message, &c, value != nullptr ? value : &scratch);
}

// Exports a collection, or a whole root at levels 0, straight into the message and appends the
// filter. The image is not built in a second buffer, so capacity must hold head, image and filter
// together.
kerr_t MmsProto::Encode_SetParameterBlock(uint8_t* buffer, uint32_t capacity, DeviceControl::IFacade* facade,
                                   const uint8_t* filter, uint32_t filterSize, uint32_t factor, const char* syncName,
                                   const char* rootName, const char* textAddress, const uint32_t* fastAddress,
                                   const uint32_t* indices, uint32_t levels, uint32_t* length) {
    if (facade == nullptr) return kFail;
    uint32_t position = 0;
    kerr_t r = setHead(buffer, capacity, &position, CMD_SET_PARAMETER_BLOCK, 9, factor, syncName, rootName,
                       textAddress, fastAddress, indices, levels);
    if (r < 0) return r;
    const char* root = rootOrFirst(rootName);
    // Measured with the same limit that addText uses, so the exported address is the one written
    // into the head.
    const uint32_t textLength = textAddress != nullptr ? (uint32_t)strnlen(textAddress, kTextAddressMax) : 0;
    uint32_t n = 0;
    // The form is chosen in the order text, numbers, whole root. The export further down must
    // branch the same way, or the size asked for would belong to another range than the data.
    if (textAddress != nullptr)
        r = facade->getExportDataSize(&n, root, textAddress, textLength, 0);
    else if (levels != 0)
        r = facade->getExportDataSizeFast(&n, root, fastAddress, levels, 0);
    else
        r = facade->getExportDataSize(&n, root, nullptr, 0, 0);
    if (r < 0) return kFail;
    // Five bytes are the item's own head: at position 60 an image of 1000 bytes needs a capacity
    // of 1065. The sum is made in 64 bits, so a huge size cannot wrap and pass.
    if ((uint64_t)position + 5 + n > capacity) return CNP_E_ROOM;
    // The item head is written by hand because its data is not there yet; the export fills it in
    // place behind these five bytes.
    buffer[position] = CNP_TYPE_U8;
    (void)Utility::fromUint(buffer + position + 1, 4, n);
    uint32_t written = 0;
    uint8_t* image = buffer + position + 5;
    if (textAddress != nullptr)
        r = facade->exportData(image, &written, n, root, textAddress, textLength, indices, levels, 0, 0, 0, 0,
                               nullptr);
    else if (levels != 0)
        r = facade->exportDataFast(image, &written, n, root, fastAddress, indices, levels, 0, 0, 0, 0, nullptr);
    else
        r = facade->exportData(image, &written, n, root, nullptr, 0, nullptr, 0, 0, 0, 0, 0, nullptr);
    // The count n is already in the item head. An export of another length would make the receiver
    // look for the filter at the wrong place, so it is refused.
    if (r < 0 || written != n) return kFail;
    position += 5 + n;
    // Without a filter an empty item is still added, because the header announced nine items and
    // the decoder reads the filter unconditionally.
    r = cnpMakeAddPrmTypeAndData(buffer, capacity, &position, CNP_TYPE_U8, filter, filter != nullptr ? filterSize : 0);
    return r < 0 ? r : finish(buffer, position, length);
}

// The block message for a complete root: no address and levels 0, which selects the whole-root
// export.
kerr_t MmsProto::Encode_AssociationSetParameter(uint8_t* buffer, uint32_t capacity, DeviceControl::IFacade* facade,
                                         const uint8_t* filter, uint32_t filterSize, uint32_t factor,
                                         const char* syncName, const char* rootName, uint32_t* length) {
    return Encode_SetParameterBlock(buffer, capacity, facade, filter, filterSize, factor, syncName, rootName, nullptr,
                                    nullptr, nullptr, 0, length);
}

// Reads the common head, then image and filter. The head's outputs may already be set when one of
// these two is malformed, so they count only if the call succeeds. The image is not examined here.
kerr_t MmsProto::Decode_SetParameterBlock(const uint8_t* message, uint32_t length, const uint8_t** block,
                                   uint32_t* blockSize, const uint8_t** filter, uint32_t* filterSize,
                                   uint32_t* factor, const char** syncName, const char** rootName,
                                   const char** textAddress, uint32_t* fastAddress, uint32_t* indices,
                                   uint32_t* levels, uint32_t maxLevels) {
    cnpGetHndl c;
    kerr_t r = setDecodeHead(message, length, &c, factor, syncName, rootName, textAddress, fastAddress, indices,
                             levels, maxLevels);
    const uint8_t* b = nullptr;
    const uint8_t* f = nullptr;
    uint32_t bs = 0, fs = 0;
    if (r >= 0) r = readBytes(message, &c, &b, &bs);
    if (r >= 0) r = readBytes(message, &c, &f, &fs);
    if (r < 0) return r;
    if (block != nullptr) *block = b;
    if (blockSize != nullptr) *blockSize = bs;
    if (filter != nullptr) *filter = f;
    if (filterSize != nullptr) *filterSize = fs;
    return 0;
}

// Derives a buffer size from the largest root export: with a largest image of 1000 bytes it
// returns 2 * 1000 + 255 = 2255. A store without roots gives 255, while 0 means that the size
// could not be determined.
uint32_t MmsProto::getMaxBufferSize(DeviceControl::IFacade* facade) {
    if (facade == nullptr) return 0;
    uint32_t roots = 0;
    if (facade->getRootNum(&roots) < 0) return 0;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < roots; ++i) {
        char name[kNameSize] = {};
        uint32_t size = 0;
        // The name must be fetched first, as the size query uses it. One root that fails makes the
        // whole result 0, since a maximum over the others could be too small.
        if (facade->getRootIdentifier(name, i) < 0 || facade->getExportDataSize(&size, name, nullptr, 0, 0) < 0)
            return 0;
        if (size > largest) largest = size;
    }
    return 2 * largest + 255;
}

}  // namespace ComControl
